/*
 * Writes an outfit as lines of text and reads such text back. Reading refuses the whole text for
 * its size or first line; after that readSlotLine either stores a line in the snapshot or returns
 * the reason it was skipped, which is logged. Only the form is checked, so a key that was read may
 * still match no catalogue item.
 */
#include "dressing/outfit_text.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

constexpr std::string_view kFirstLine = "atelier-look 1";
constexpr size_t kLongestKey = 64;
constexpr int kLoggedProblems = 5;
constexpr std::string_view kBagHolder = "bag-holder";

// The ranges are compared directly, so a byte above 127 is refused whether char is signed or not.
// A space is refused too, since it separates the fields.
bool isKey(std::string_view key) {
    if (key.empty() || key.size() > kLongestKey) return false;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Why the line names no slot, or empty when it was taken into `outfit`.
std::string readSlotLine(std::string_view line, OutfitSnapshot& outfit) {
    const std::vector<std::string> fields = split(line, " ");
    // Tested before the three-field check, which would refuse this two-field line. If the line is
    // repeated, the last one wins.
    if (fields.size() == 2 && fields[0] == kBagHolder) {
        if (fields[1] != "HolderTorbicaRame" && fields[1] != "HolderTorbicaRuka")
            return "names no bag holder";
        outfit.bagHolder = fields[1];
        return {};
    }
    if (fields.size() != 3) return "is not \"slot key shown|hidden\"";
    const std::optional<int> slot = parseInt(fields[0]);
    if (!slot || *slot < 0 || *slot >= Parser::kSlotCount) return "names no layer slot";
    if (!isKey(fields[1])) return "has no item key";
    if (fields[2] != "shown" && fields[2] != "hidden") return "says neither shown nor hidden";
    OutfitSlot& entry = outfit.slots[size_t(*slot)];
    // isKey refuses empty keys, so a filled item means the slot was already read; the first line
    // for a slot wins.
    if (!entry.item.empty()) return "repeats a slot";
    entry = {fields[1], fields[2] == "shown"};
    return {};
}

}  // namespace

// An outfit with no items gives just the first line, which reads back as an empty outfit.
std::string outfitToText(const OutfitSnapshot& outfit) {
    std::string text = std::string(kFirstLine) + "\n";
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        const OutfitSlot& entry = outfit.slots[size_t(slot)];
        if (entry.item.empty()) continue;
        text += str(slot, " ", entry.item, entry.shown ? " shown" : " hidden", "\n");
    }
    if (!outfit.bagHolder.empty()) text += str(kBagHolder, " ", outfit.bagHolder, "\n");
    return text;
}

std::optional<OutfitSnapshot> outfitFromText(std::string_view text, std::string_view source) {
    if (text.size() > kMostOutfitTextBytes) {
        log::warn(str("look: ", source, " holds ", text.size(), " bytes, more than a look can; not read"));
        return std::nullopt;
    }
    const std::vector<std::string> lines = split(text, "\n");
    if (lines.empty() || trim(lines.front()) != kFirstLine) {
        log::warn(str("look: ", source, " does not start with \"", kFirstLine, "\"; not read"));
        return std::nullopt;
    }
    OutfitSnapshot outfit;
    int problems = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = trim(lines[i]);
        if (line.empty()) continue;
        const std::string problem = readSlotLine(line, outfit);
        // The count goes up only for a bad line. The sixth makes it 6, above the limit of 5, so it
        // and later ones are skipped without a log line.
        if (problem.empty() || ++problems > kLoggedProblems) continue;
        log::warn(
            str("look: ", source, " line ", i + 1, " \"", printable(line), "\" ", problem, "; skipped"));
    }
    return outfit;
}

}  // namespace atelier
