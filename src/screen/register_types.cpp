/*
 * Tells the type registry which components the screen has and which of their fields, methods and
 * routines can be reached by name. The strings are the link to data outside the code: renaming a
 * C++ member is harmless as long as its string stays, while changing a string breaks whatever
 * still uses the old one.
 */
#include "screen/register_types.h"

#include "engine/scene/type_registry.h"
#include "screen/focus_ring.h"
#include "screen/intro.h"
#include "screen/intro_animation.h"
#include "screen/look_offer.h"
#include "screen/looks_panel.h"
#include "screen/screen_layout.h"
#include "screen/settings_panel.h"
#include "screen/wardrobe.h"

namespace atelier {

void registerScreenTypes(TypeRegistry& registry) {
    registry.add<Intro>("Intro");
    registry.add<FocusRing>("FocusRing")
        .field("edges", &FocusRing::edges)
        .field("modalCameras", &FocusRing::modalCameras)
        .field("scrollingCameras", &FocusRing::scrollingCameras);
    registry.add<SettingsPanel>("SettingsPanel")
        .field("button", &SettingsPanel::button)
        .field("window", &SettingsPanel::window)
        .field("soundOn", &SettingsPanel::soundOn)
        .field("soundOff", &SettingsPanel::soundOff);
    registry.add<ScreenLayout>("ScreenLayout")
        .field("narrowestAspect", &ScreenLayout::narrowestAspect)
        .field("widenedCameras", &ScreenLayout::widenedCameras)
        .field("backdrops", &ScreenLayout::backdrops);
    registry.add<IntroAnimation>("IntroAnimation")
        .method("StartAnimation", &IntroAnimation::StartAnimation)
        .method("EndAnimation", &IntroAnimation::EndAnimation)
        .routine("WaitToDisable", &IntroAnimation::WaitToDisable);
    registry.add<Wardrobe>("Wardrobe")
        .field("seed", &Wardrobe::seed)
        .method("Undo", &Wardrobe::Undo)
        .method("Redo", &Wardrobe::Redo)
        .method("PutBack", &Wardrobe::PutBack)
        .method("Randomize", &Wardrobe::Randomize)
        .method("ToggleLocks", &Wardrobe::ToggleLocks);
    registry.add<LookOffer>("LookOffer").method("Skip", &LookOffer::Skip);
    // Only the calls without an argument are listed. Those that need a place, such as TapLook, are
    // made directly from the release dispatch.
    registry.add<LooksPanel>("LooksPanel")
        .method("Open", &LooksPanel::Open)
        .method("Close", &LooksPanel::Close);
}

}  // namespace atelier
