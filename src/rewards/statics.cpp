/*
 * Empties the static tile list, which would otherwise outlive a run.
 */
#include "rewards/statics.h"

#include "rewards/pokloni.h"

namespace atelier {

void resetRewardsStatics() {
    Pokloni::listItem.clear();
}

}  // namespace atelier
