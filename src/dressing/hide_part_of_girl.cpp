/*
 * Loads a map from model name to covered body parts and keeps a hide count for each part found
 * under the doll. Disable and Enable share one path: look up the model's parts, shift their counts
 * by +1 or -1, then set the active state of the parts from the counts. The rules must be loaded
 * before garments change, because a model without a rule changes no count.
 */
#include "dressing/hide_part_of_girl.h"

#include <pugixml.hpp>

#include <algorithm>

#include "dressing/body_parts.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "game_services/game_engine.h"

namespace atelier {

const std::array<std::string_view, 45> HidePartOfGirl::arrPartsName = kBodyPartNames;

namespace {

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 1;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(text.size()));
    return int(std::count(text.begin(), end, '\n')) + 1;
}

void findBody() {
    // Only a successful search is kept, so a body that was not found is looked for again on the
    // next call.
    if (HidePartOfGirl::bodyGirl) return;
    Engine* engine = gameEngine();
    if (engine) HidePartOfGirl::bodyGirl = engine->scene().find(HidePartOfGirl::imeObjektaDevojke);
}

}  // namespace

bool HidePartOfGirl::XmlModelsPart(std::string_view text, std::string_view sourceName) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    pugi::xml_node root = document.document_element();
    if (!parsed || !root) {
        log::error(str("HidePartOfGirl: ", sourceName, ":", lineAt(text, parsed.offset), ": ",
                       parsed ? "no root element" : parsed.description(), "; no hiding rules"));
        return false;
    }
    for (const pugi::xml_node& model : root.children("model")) {
        std::vector<std::string> parts;
        for (const pugi::xml_node& part : model.children("partToHide"))
            parts.emplace_back(part.attribute("name").value());
        std::string name = model.attribute("name").value();
        // emplace leaves an existing entry as it is and reports false, so loading the same rules
        // again without reset() also stops here.
        if (!dicModelsPart.emplace(name, std::move(parts)).second) {
            log::error(str("HidePartOfGirl: ", sourceName, ":", lineAt(text, model.offset_debug()),
                           ": model \"", name, "\" is named twice; the rules stop here"));
            return false;
        }
    }
    log::info("Zavrsavamo XmlModelsPart");
    return true;
}

void HidePartOfGirl::Disable(std::string_view name) {
    setActivePartForModel(name, +1);
}

void HidePartOfGirl::Enable(std::string_view name) {
    setActivePartForModel(name, -1);
}

// The pointer stays valid while more rules are added, since a std::map does not move its entries;
// reset() ends it.
const std::vector<std::string>* HidePartOfGirl::getListOfModelsPart(std::string_view model) {
    auto found = dicModelsPart.find(model);
    return found == dicModelsPart.end() ? nullptr : &found->second;
}

void HidePartOfGirl::setActivePartForModel(std::string_view name, int delta) {
    const std::vector<std::string>* parts = getListOfModelsPart(name);
    if (!parts) {
        log::info(str("Ne postoji model sa ovim imenom ", name));
        return;
    }
    // Two garments over one part take its count from 0 to 2; removing one leaves 1 and the part
    // hidden, removing the other shows it.
    for (const std::string& partName : *parts) {
        findBody();
        // A rule may name a part that the doll lacks: there is no count to change, so it is passed over.
        if (PartGirl* part = getPartGirl(partName)) part->numOfHide += delta;
    }
    checkAtiveSet();
}

PartGirl* HidePartOfGirl::getPartGirl(std::string_view name) {
    if (!dicPartsGirl) {
        // The table is built once, so the doll must be in the scene by then: a part not found now
        // stays out until reset().
        dicPartsGirl.emplace();
        for (std::string_view partName : arrPartsName) {
            findBody();
            SceneObject* child = bodyGirl ? bodyGirl->findChild(partName) : nullptr;
            if (!child) {
                log::warn(str("Ne postoji tempChild ------ ", partName));
                continue;
            }
            dicPartsGirl->emplace(std::string(partName), PartGirl{child, std::string(partName), 0});
        }
    }
    auto found = dicPartsGirl->find(name);
    return found == dicPartsGirl->end() ? nullptr : &found->second;
}

void HidePartOfGirl::checkAtiveSet() {
    // There is no table until a rule has named a part, so nothing needs setting.
    if (!dicPartsGirl) return;
    for (std::string_view partName : arrPartsName) {
        auto found = dicPartsGirl->find(partName);
        if (found == dicPartsGirl->end()) continue;
        // Parts that this garment does not cover are set too, so one switched off elsewhere comes
        // back while its count is 0.
        found->second.partObject->setActive(found->second.numOfHide == 0);
    }
}

void HidePartOfGirl::reset() {
    dicModelsPart.clear();
    // This pointer and those in dicPartsGirl refer to objects of the old scene, so both are
    // dropped before the next run.
    bodyGirl = nullptr;
    imeObjektaDevojke = "Devojka_Telo_Smooth_Renamed";
    dicPartsGirl.reset();
}

}  // namespace atelier
