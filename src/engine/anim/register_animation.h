// registerAnimationTypes: makes "AnimationPlayer" and "Animator" nameable in scene files.
//
//   <component type="AnimationPlayer" clip="Anim/panel_in" playAutomatically="false">
//     <clips><item value="Anim/panel_out"/></clips>
//     <clip name="hop" length="0.5"> ... </clip>         inline clips are added to the player
//   </component>
//   <component type="Animator" controller="Anim/intro"/>  or an inline <controller> element
//
// An inline clip becomes the default clip when the player has none yet.
#pragma once

namespace atelier {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& registry);

}  // namespace atelier
