// MainClass as scene files name it: the fields the scene sets, and the methods that clips, delayed
// calls and buttons reach by name.
#include "catalogue/main_class.h"
#include "catalogue/register_types.h"
#include "engine/anim/animation_clip.h"
#include "engine/scene/type_registry.h"

namespace atelier {

// Binds the names that data uses to the members of MainClass, so the strings and the C++
// identifiers are separate contracts. Renaming a member needs only its pointer changed here, while
// changing a string breaks whatever still looks up the old one; odd spellings such as
// "lisCategoryButtons" and "ClearAllBackgrpunds" therefore have to stay. Members left out, such as
// currentCategory, IzaberiItem and WearOutfit, are not reachable by name through this registration
// and are used from C++ only.
void registerMainClassType(TypeRegistry& registry) {
    // One chained expression on the added type. The entries under routine are the members that
    // return a Routine, and those under method return void, so a member whose return type changes
    // between the two has to move to the other call.
    registry.add<MainClass>("MainClass")
        .field("clip", &MainClass::clip)
        .field("listSceneObject", &MainClass::listSceneObject)
        .field("lisCategoryButtons", &MainClass::lisCategoryButtons)
        .field("listBackgrounds", &MainClass::listBackgrounds)
        .field("listParticles", &MainClass::listParticles)
        .field("go_InAppButton", &MainClass::go_InAppButton)
        .field("go_LeftMain", &MainClass::go_LeftMain)
        .field("go_TrailCategory", &MainClass::go_TrailCategory)
        .field("keyboardText", &MainClass::keyboardText)
        .routine("ReadXMLItem", &MainClass::ReadXMLItem)
        .routine("ReadXMLHideItem", &MainClass::ReadXMLHideItem)
        .routine("ReadTxtItemDressed", &MainClass::ReadTxtItemDressed)
        .method("SetResetDugmiciAccessories", &MainClass::SetResetDugmiciAccessories)
        .method("ClearAllBackgrpunds", &MainClass::ClearAllBackgrpunds)
        .method("sinhronizedTimesAnimation", &MainClass::sinhronizedTimesAnimation)
        .method("setAllSpeed", &MainClass::setAllSpeed)
        .method("ZoomGirlIn", &MainClass::ZoomGirlIn)
        .method("ZoomGirlOut", &MainClass::ZoomGirlOut)
        .method("GetInApp_Jar", &MainClass::GetInApp_Jar)
        .method("itemClecked", &MainClass::itemClecked)
        .routine("UbaciKategoriju", &MainClass::UbaciKategoriju)
        .method("ResetCategory", &MainClass::ResetCategory)
        .method("showInApp", &MainClass::showInApp)
        .method("PlayVideoV4VC", &MainClass::PlayVideoV4VC)
        .routine("FreeCoinsAnimacijaLoop", &MainClass::FreeCoinsAnimacijaLoop)
        .routine("ScreenshotEncode", &MainClass::ScreenshotEncode)
        .method("SaveToGallery", &MainClass::SaveToGallery)
        .method("ShareTo", &MainClass::ShareTo)
        .routine("CloseOkvirSlike", &MainClass::CloseOkvirSlike)
        .method("CloseGallery", &MainClass::CloseGallery)
        .method("ShowPostText", &MainClass::ShowPostText)
        .method("ShowTastature", &MainClass::ShowTastature)
        .method("PostaviText", &MainClass::PostaviText);
}

}  // namespace atelier
