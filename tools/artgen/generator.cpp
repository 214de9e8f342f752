/*
 * Plans, paints and writes the art files of the asset library. planOutputs gathers names from the
 * catalogue, the scenes and the built-in lists, and Planner turns each into a path with a function
 * that will make its bytes; nothing is painted at that stage. generateAll then runs those
 * functions on two threads, and only after both have finished does the calling thread compare and
 * write the results. Stale files are removed last, because that step needs the complete list of
 * planned paths. The fabric cache is the one piece of changing state that the painting functions
 * share.
 */
#include "tools/artgen/generator.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/image/wav.h"
#include "engine/io/files.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/face_art.h"
#include "tools/artgen/flags.h"
#include "tools/artgen/interface_art.h"
#include "tools/artgen/patterns.h"
#include "tools/artgen/scene_references.h"
#include "tools/artgen/skin_detail.h"
#include "tools/artgen/sounds.h"
#include "tools/artgen/thumbnails.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace fs = std::filesystem;
namespace {

using Bytes = std::vector<std::uint8_t>;

// Folders that hold nothing but this generator's output, so stale files there can go. The
// interface folder is shared with hand-written materials and sprites: only its pictures are ours.
struct OwnFolder {
    const char* name;
    std::vector<std::string_view> extensions;
};
const std::vector<OwnFolder> ownFolders = {{"GenTextures", {".png"}}, {"SminkaTexture", {".png"}},
                                           {"Thumbnails", {".png"}},  {"ThumbMaterial", {".mat.xml"}},
                                           {"Backgrounds", {".png"}}, {"Sounds", {".wav"}},
                                           {"UI", {".png"}}};

// Fabric patterns are painted once and shared by the texture file and every thumbnail that uses them.
class FabricCache {
public:
    // Two steps keep the lock short. The mutex guards only the map, while the painting runs under
    // the slot's own once flag. Threads that want the same fabric wait for a single painting, and
    // threads that want different fabrics do not hold each other up. Should the painting throw,
    // the flag stays unset and the next caller tries again.
    std::shared_ptr<const Image> get(const std::string& name) {
        std::shared_ptr<Slot> slot;
        {
            std::lock_guard lock(mutex_);
            auto& s = slots_[name];
            if (!s) s = std::make_shared<Slot>();
            slot = s;
        }
        std::call_once(slot->once, [&] { slot->image = std::make_shared<const Image>(makePattern(name)); });
        return slot->image;
    }

private:
    struct Slot {
        std::once_flag once;
        std::shared_ptr<const Image> image;
    };
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Slot>> slots_;
};

Bytes png(const Image& image) {
    return encodePng(image);
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Works in one pass, so the ampersand of an entity just written is not escaped again. Apostrophes
// may stay as they are because thumbnailMaterial puts its attributes in double quotes.
std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string thumbnailMaterial(const std::string& stem) {
    return "<material shader=\"Atelier/UnlitTransparent\" name=\"" + xmlEscaped(stem) + "\">\n" +
           "  <texture property=\"_MainTex\" path=\"Thumbnails/" + xmlEscaped(stem) + "\"/>\n" +
           "</material>\n";
}

// A name taken from a file or a scene becomes part of a file path: nothing may climb out of the folder.
bool safeName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "../a". A slash inside the name is
    // allowed and leads to a subfolder, which generateAll creates when it writes.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

std::vector<std::string> languageCodes(const fs::path& resources) {
    std::set<std::string> codes;
    std::error_code ec;
    // A missing XML folder sets the error code, the loop is skipped and the result is empty.
    for (auto it = fs::directory_iterator(resources / "XML", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.starts_with("Language_")) continue;
        const size_t dot = file.find('.');
        // The prefix has 9 characters, so "Language_srb.xml", with its dot at 12, gives 3
        // characters and the code "_srb". Without a dot the length is huge and substr takes all
        // that remains. The set merges files that share a code.
        codes.insert("_" + file.substr(9, dot - 9));
    }
    return {codes.begin(), codes.end()};
}

// Collects the outputs of one run. The Planner is gone before anything is painted, so the
// functions it stores own copies of what they need and share the fabric cache through a
// shared_ptr.
struct Planner {
    fs::path resources;
    std::shared_ptr<FabricCache> fabrics = std::make_shared<FabricCache>();
    std::vector<Output> outputs;
    std::set<std::string> planned;

    void add(std::string file, std::function<Bytes()> make) {
        // The first plan for a path wins and later ones are dropped. "Flag_en", for example, can
        // come from a language file, from the known codes and from a scene, yet is painted once.
        if (!planned.insert(file).second) return;
        outputs.push_back({std::move(file), std::move(make)});
    }

    void fabricsOf(const std::vector<CatalogueItem>& items) {
        std::vector<std::string> names = patternNames();
        for (const CatalogueItem& item : items) {
            if (usesFabricTexture(item)) names.push_back(item.texture);
        }
        for (const std::string& name : names) {
            if (!safeName(name)) continue;
            auto cache = fabrics;
            // The cache holds the plain pattern. Gloss and relief are derived from it for these
            // files, while the thumbnails take the pattern as it is.
            add("GenTextures/" + name + ".png",
                [cache, name] { return png(withGloss(*cache->get(name), name)); });
            if (hasRelief(name))
                add("GenTextures/" + name + "_Normal.png",
                    [cache, name] { return png(makeRelief(*cache->get(name), name)); });
        }
    }

    void facesOf(const std::vector<CatalogueItem>& items) {
        // The fixed pictures are planned first, so a catalogue texture with one of these names
        // cannot replace them.
        add("SminkaTexture/FaceDefault.png", [] { return png(makeBareFace()); });
        add("SminkaTexture/EyesDefault.png", [] { return png(makeEyes("EyesBrown", {1, 1, 1, 1})); });
        add("SminkaTexture/SkinDetail.png", [] { return png(makeSkinDetail()); });
        for (const CatalogueItem& item : items) {
            if (!usesFaceTexture(item) || !safeName(item.texture)) continue;
            const std::string name = item.texture;
            const Rgba color = item.color;
            // Slot 9 is make-up; whatever else uses a face texture is painted as eyes. If several
            // items share a texture, the colour of the first one counts.
            if (item.layerIndex == 9) {
                add("SminkaTexture/" + name + ".png", [name, color] { return png(makeMakeup(name, color)); });
            } else {
                add("SminkaTexture/" + name + ".png", [name, color] { return png(makeEyes(name, color)); });
            }
        }
    }

    void thumbnailsOf(const std::vector<CatalogueItem>& items) {
        for (const CatalogueItem& item : items) {
            const auto stem = thumbnailMaterialName(item.thumbnail);
            if (!stem || !safeName(*stem)) continue;
            auto cache = fabrics;
            const bool fabric = usesFabricTexture(item) && safeName(item.texture);
            // The item is captured by value because the catalogue is a local of planOutputs and no
            // longer exists when this runs.
            add("Thumbnails/" + *stem + ".png", [cache, item, fabric] {
                const auto pattern = fabric ? cache->get(item.texture) : nullptr;
                return png(makeThumbnail(item, pattern.get()));
            });
            add("ThumbMaterial/" + *stem + ".mat.xml", [s = *stem] { return text(thumbnailMaterial(s)); });
        }
    }

    // Interface names that ask for a painting rather than a button: the photo backgrounds and the
    // intro's backdrop.
    static bool isPainting(const std::string& name) {
        const std::string lower = lowerCase(name);
        // Without this, a name such as "IconBackground" would become a full painting instead of a
        // button.
        if (lower.starts_with("icon") || lower.starts_with("button")) return false;
        return hasWord(lower, {"background", "pozadina", "backdrop"});
    }

    void interfaceArt(const std::set<std::string>& references, const std::vector<std::string>& categories) {
        std::vector<std::string> names = standardInterfaceNames();
        // Languages without a painter of their own still get a file here, which makeFlag fills
        // with its pastel bands.
        for (const std::string& code : languageCodes(resources))
            names.push_back("Flag_" + code.substr(1));
        for (const std::string& code : knownFlagCodes())
            names.push_back("Flag_" + code.substr(1));
        for (const std::string& ref : references) {
            if (ref.starts_with("UI/")) names.push_back(ref.substr(3));
        }
        for (const std::string& name : names) {
            if (!safeName(name)) continue;
            // The flag test comes first. A bare "Flag" carries no code, so it falls through to the
            // next branch.
            if (auto code = flagCodeIn(name)) {
                add("UI/" + name + ".png", [c = *code] { return png(makeFlag(c)); });
            } else if (lowerCase(name) == "flag") {
                // The language button before a language is chosen shows the default's flag.
                add("UI/" + name + ".png", [] { return png(makeFlag("_en")); });
            } else if (isPainting(name)) {
                add("UI/" + name + ".png", [name] { return png(makeBackground(name)); });
            } else {
                add("UI/" + name + ".png",
                    [name, categories] { return png(makeInterfaceArt(name, categories)); });
            }
        }
    }

    void backgroundsOf(const std::set<std::string>& references) {
        std::vector<std::string> names = backgroundNames();
        for (const std::string& ref : references) {
            if (ref.starts_with("Backgrounds/")) names.push_back(ref.substr(12));
        }
        for (const std::string& name : names) {
            if (safeName(name))
                add("Backgrounds/" + name + ".png", [name] { return png(makeBackground(name)); });
        }
    }

    void soundsOf(const std::set<std::string>& references) {
        std::vector<std::string> names = soundNames();
        for (const std::string& ref : references) {
            if (ref.starts_with("Sounds/")) names.push_back(ref.substr(7));
        }
        for (const std::string& name : names) {
            if (safeName(name)) add("Sounds/" + name + ".wav", [name] { return encodeWav(makeSound(name)); });
        }
    }
};

// Compares sizes before reading, which settles most changes cheaply. A file that is missing or
// cannot be read counts as different, so it is written again.
bool sameBytes(const fs::path& file, const Bytes& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size()) return false;
    const auto existing = files::readBytes(file);
    return existing && *existing == bytes;
}

int removeStale(const fs::path& resources, const std::set<std::string>& planned) {
    int removed = 0;
    for (const OwnFolder& folder : ownFolders) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(resources / folder.name, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            // The generic form uses forward slashes on every platform, as the planned paths do;
            // otherwise the lookup below would miss and current files would be deleted.
            const std::string relative = fs::relative(it->path(), resources, ec).generic_string();
            if (planned.count(relative)) continue;
            const std::string file = it->path().filename().string();
            // Compares the end of the whole name, because a path's own extension for
            // "top3_a.mat.xml" would be just ".xml".
            const bool ours = std::any_of(folder.extensions.begin(), folder.extensions.end(),
                                          [&](std::string_view ext) { return file.ends_with(ext); });
            if (!ours) continue;
            std::error_code removeError;
            if (fs::remove(it->path(), removeError)) ++removed;
        }
    }
    return removed;
}

}  // namespace

std::vector<Output> planOutputs(const fs::path& resources, const fs::path& streaming) {
    const fs::path catalogueFile = streaming / "XML" / "FinishSingleApp1.xml";
    Catalogue catalogue;
    if (files::exists(catalogueFile)) {
        if (auto read = readCatalogue(catalogueFile)) catalogue = std::move(*read);
    } else {
        log::warn("artgen: no catalogue at " + catalogueFile.string() + "; only the standard art is made");
    }
    const std::set<std::string> references =
        sceneReferences({resources.parent_path() / "Scenes", resources}, {"UI/", "Backgrounds/", "Sounds/"});

    Planner plan;
    plan.resources = resources;
    plan.fabricsOf(catalogue.items);
    plan.facesOf(catalogue.items);
    plan.thumbnailsOf(catalogue.items);
    plan.interfaceArt(references, catalogue.categories);
    plan.backgroundsOf(references);
    plan.soundsOf(references);
    // A member is not moved implicitly on return, so without std::move the whole list would be
    // copied.
    return std::move(plan.outputs);
}

GenerateReport generateAll(const fs::path& resources, const fs::path& streaming) {
    const std::vector<Output> outputs = planOutputs(resources, streaming);
    // Sized in advance so that each thread writes to its own elements and needs no lock.
    std::vector<Bytes> made(outputs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Each increment hands out an index once. A thread stops at its first index past the end,
        // so five outputs and two threads leave the counter at 7.
        for (size_t i = next++; i < outputs.size(); i = next++)
            made[i] = outputs[i].make();
    };
    // Two painters: the build machine's cores are shared with the compilers.
    std::thread helper(worker);
    worker();
    // The results may be read only after this join.
    helper.join();

    GenerateReport report;
    std::set<std::string> planned;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const fs::path file = resources / outputs[i].file;
        // Recorded before the checks below, so when painting or writing fails, removeStale still
        // keeps the older file.
        planned.insert(outputs[i].file);
        report.files.push_back(outputs[i].file);
        if (made[i].empty()) {
            log::warn("artgen: nothing was painted for " + outputs[i].file);
            ++report.failed;
            continue;
        }
        if (sameBytes(file, made[i])) {
            ++report.unchanged;
            continue;
        }
        if (!files::createDirectories(file.parent_path()) || !files::writeAtomically(file, made[i])) {
            ++report.failed;
            continue;
        }
        ++report.written;
    }
    report.removed = removeStale(resources, planned);
    return report;
}

}  // namespace atelier::artgen
