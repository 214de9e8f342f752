#include "screen/register_types.h"

#include "engine/scene/type_registry.h"
#include "screen/intro.h"
#include "screen/intro_animation.h"
#include "screen/look_offer.h"
#include "screen/looks_panel.h"
#include "screen/wardrobe.h"

namespace atelier {

void registerScreenTypes(TypeRegistry& registry) {
    registry.add<Intro>("Intro");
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
    registry.add<LooksPanel>("LooksPanel")
        .method("Open", &LooksPanel::Open)
        .method("Close", &LooksPanel::Close);
}

}  // namespace atelier
