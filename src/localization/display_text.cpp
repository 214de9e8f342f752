/*
 * Shapes Arabic for drawing and keeps a bounded table from display forms back to their source
 * texts. Once a form is dropped from the table, it counts as never shaped and logical returns it
 * unchanged.
 */
#include "localization/display_text.h"

#include <deque>
#include <unordered_map>

#include "engine/text/arabic_shaper.h"

namespace atelier {
namespace {

// Far more than the twenty texts and the labels fitted from them; the oldest go first.
constexpr size_t kRemembered = 2048;

struct Memory {
    std::unordered_map<std::string, std::string> logicalOf;
    // Each key of the map once, oldest first.
    std::deque<std::string> order;
};

Memory& memory() {
    static Memory m;
    return m;
}

}  // namespace

std::string DisplayText::shape(std::string_view logical) {
    std::string shown = shapeArabic(logical, false, false);
    remember(shown, std::string(logical));
    return shown;
}

std::string DisplayText::shapeRows(std::string_view logicalRows, bool rightToLeft) {
    return shapeArabic(logicalRows, false, false, rightToLeft);
}

void DisplayText::remember(std::string shown, std::string logical) {
    Memory& m = memory();
    auto [at, added] = m.logicalOf.insert_or_assign(shown, std::move(logical));
    // A known form takes the new source text but keeps its place in the queue, so no key is queued
    // twice.
    if (!added) return;
    m.order.push_back(std::move(shown));
    if (m.order.size() <= kRemembered) return;
    // The 2049th form pushes out the oldest; the map entry goes first, while its key is still in
    // the queue.
    m.logicalOf.erase(m.order.front());
    m.order.pop_front();
}

std::string DisplayText::logical(std::string_view shown) {
    const Memory& m = memory();
    auto found = m.logicalOf.find(std::string(shown));
    return found == m.logicalOf.end() ? std::string(shown) : found->second;
}

bool DisplayText::isShaped(std::string_view shown) {
    return memory().logicalOf.count(std::string(shown)) > 0;
}

}  // namespace atelier
