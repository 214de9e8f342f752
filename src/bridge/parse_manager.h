// ParseManager and DataClass: the game's slots for an online player database. This build keeps
// every player field on the device, so both are empty; the component stays on "FacebookManager"
// for the screens that expect it there.
#pragma once
#include "engine/scene/component.h"

namespace atelier {

class ParseManager final : public ComponentBase<ParseManager> {};

class DataClass {};

}  // namespace atelier
