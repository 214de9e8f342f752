// registerAnimationTypes: makes "AnimationPlayer" and "Animator" nameable in scene files.
//
//   <component type="AnimationPlayer" clip="Anim/panel_in" playAutomatically="false">
//     <clips><item value="Anim/panel_out"/></clips>
//     <clip name="hop" length="0.5"> ... </clip>         inline clips are added to the player
//   </component>
//   <component type="Animator" controller="Anim/intro"/>  or an inline <controller> element
//
// <clips> may hold inline <clip> elements as well. An inline clip needs a name (players play clips
// by name) and becomes the default clip when the player has none yet. A clip that does not read,
// or a path that names no clip, is reported with its file and line and left out.
#pragma once

namespace atelier {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& registry);

}  // namespace atelier
