// HidePartOfGirl: which body parts of the doll show under her clothes. The doll's body is cut into
// 45 part objects, direct children of the body object; a garment switches off the parts it covers
// so that they cannot show through. The rules (model name -> covered parts) come from
// "XML/Models.xml". Several garments can cover one part, so each part counts the garments that
// hide it and shows exactly when the count is back to 0. Counts are not clamped: taking off a
// garment that was never put on leaves its parts at -1, hidden until it goes on again.
//
// A run-long registry: the component only names it in the scene, its state and operations are
// static. reset() brings it back to the start of a run; the doll is found through gameEngine()
// (see game_services/game_engine.h). Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace atelier {

// One body part with its count of garments that hide it.
struct PartGirl {
    SceneObject* partObject = nullptr;
    std::string name;
    std::int32_t numOfHide = 0;
};

class HidePartOfGirl final : public ComponentBase<HidePartOfGirl> {
public:
    static constexpr std::string_view kModelsFile = "XML/Models.xml";

    static inline std::map<std::string, std::vector<std::string>, std::less<>> dicModelsPart;
    static inline SceneObject* bodyGirl = nullptr;  // found by name on first need
    static inline std::string imeObjektaDevojke = "Devojka_Telo_Smooth_Renamed";
    static const std::array<std::string_view, 45> arrPartsName;
    // The parts found under the doll, built on the first hiding call and kept for the run.
    static inline std::optional<std::map<std::string, PartGirl, std::less<>>> dicPartsGirl;

    // Loads the rules from the models file's text. A text that is not XML, or a model named a second
    // time, ends the load there (the rules before it stay) and gives false: the doll's scene
    // garments are then not hidden under.
    static bool XmlModelsPart(std::string_view text, std::string_view sourceName = kModelsFile);
    // The garment `name` goes on: every part it covers gets one more hider.
    static void Disable(std::string_view name);
    // The garment `name` comes off: every part it covers loses one hider.
    static void Enable(std::string_view name);
    // The parts that `model` covers, or none when the rules do not know it.
    static const std::vector<std::string>* getListOfModelsPart(std::string_view model);

    // Back to the state of a new run (tests run several games in one process).
    static void reset();

private:
    static void setActivePartForModel(std::string_view name, int delta);
    static PartGirl* getPartGirl(std::string_view name);
    static void checkAtiveSet();
};

}  // namespace atelier
