// The saved outfit file: one line per layer slot, itemName + "###" + category + "\n", read back
// against the visible catalogue so that a damaged or outdated file never stalls the restore.
#include <filesystem>

#include "catalogue/game_engine.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"

namespace atelier {
namespace {

const struct_ItemDressed kEmptySlot{"null", 0};
// A damaged file can hold any number of bad lines: the first few repairs are logged one by one,
// the rest in one summary line.
constexpr int kLoggedRepairs = 5;

// Counts the repairs of one load and logs the first few.
class RepairLog {
public:
    void note(const std::string& line) {
        if (++count_ <= kLoggedRepairs) log::warn(line);
    }
    ~RepairLog() {
        if (count_ > kLoggedRepairs)
            log::warn(str("outfit: ... and ", grouped(count_ - kLoggedRepairs), " more lines ignored"));
    }

private:
    // 199983 as "199,983".
    static std::string grouped(long long n) {
        const std::string digits = std::to_string(n);
        std::string out;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    }
    long long count_ = 0;
};

// The item position of "item_<n>"; none for any other name.
std::optional<int> itemPosition(std::string_view itemName) {
    constexpr std::string_view prefix = "item_";
    if (!startsWith(itemName, prefix)) return std::nullopt;
    std::string_view digits = itemName.substr(prefix.size());
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || trim(digits) != digits)
        return std::nullopt;
    return parseInt(digits);
}

// Why the line cannot name a slot's content, or empty when it can.
std::string problemWith(const struct_ItemDressed& entry) {
    if (entry.itemName == "null") return {};
    auto position = itemPosition(entry.itemName);
    if (!position) return str("\"", entry.itemName, "\" is not an item name");
    if (entry.category < 0 || size_t(entry.category) >= Parser::listCategories.size())
        return str("there is no category ", entry.category);
    const auto& items = Parser::listCategories[size_t(entry.category)].listItems;
    if (*position < 0 || size_t(*position) >= items.size())
        return str("category ", entry.category, " has no item ", *position);
    return {};
}

struct_ItemDressed readLine(std::string_view line, int slot, RepairLog& repairs) {
    size_t split = line.find("###");
    if (split == std::string_view::npos) {
        repairs.note(
            str("outfit: slot ", slot, " \"", printable(line), "\" has no \"###\"; the slot stays empty"));
        return kEmptySlot;
    }
    auto category = parseInt(line.substr(split + 3));
    if (!category) {
        repairs.note(str("outfit: slot ", slot, " \"", printable(line),
                         "\" has no category number; the slot stays empty"));
        return kEmptySlot;
    }
    struct_ItemDressed entry{std::string(line.substr(0, split)), *category};
    if (std::string problem = problemWith(entry); !problem.empty()) {
        repairs.note(str("outfit: slot ", slot, " \"", printable(line), "\": ", printable(problem),
                         "; the slot stays empty"));
        return kEmptySlot;
    }
    return entry;
}

std::filesystem::path outfitPath() {
    Engine* engine = gameEngine();
    if (!engine) return {};
    return engine->paths().persistentData / std::string(Parser::kOutfitFile);
}

}  // namespace

void Parser::LoadListItem(std::string_view text) {
    RepairLog repairs;
    for (const std::string& piece : split(text, "\n")) {
        if (piece.empty()) continue;
        if (int(listItemDressed.size()) >= kSlotCount) {
            repairs.note(str("outfit: \"", printable(piece), "\" is past the last slot; skipped"));
            continue;
        }
        listItemDressed.push_back(readLine(piece, int(listItemDressed.size()), repairs));
    }
    if (int(listItemDressed.size()) < kSlotCount)
        log::warn(str("outfit: only ", listItemDressed.size(), " slots saved; the others stay empty"));
    while (int(listItemDressed.size()) < kSlotCount)
        listItemDressed.push_back(kEmptySlot);
}

void Parser::AddListItem(std::string name, std::int32_t cat, int index) {
    log::info(str("AddListItem(", name, ", ", cat, ", ", index, ") of ", listItemDressed.size()));
    if (index < 0 || size_t(index) >= listItemDressed.size()) {
        log::warn(str("outfit: no slot ", index, "; nothing saved"));
        return;
    }
    listItemDressed[size_t(index)] = {std::move(name), cat};
    SaveListItem();
}

std::string Parser::outfitText() {
    std::string text;
    for (const struct_ItemDressed& entry : listItemDressed)
        text += str(entry.itemName, "###", entry.category, "\n");
    return text;
}

bool Parser::SaveListItem() {
    std::filesystem::path path = outfitPath();
    if (path.empty()) {
        log::warn("outfit: no engine bound; the outfit is not saved");
        return false;
    }
    log::info(str("SaveListItem ", path.string()));
    // The in-memory list already holds the change; a failed write is logged by the file layer
    // and the next change, or SavingNotice's retry, writes the whole list again.
    outfitUnsaved = !files::writeAtomically(path, files::asBytes(outfitText()));
    return !outfitUnsaved;
}

}  // namespace atelier
