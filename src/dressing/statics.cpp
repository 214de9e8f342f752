/*
 * Puts the dressing's static state back by resetting HidePartOfGirl.
 */
#include "dressing/statics.h"

#include "dressing/hide_part_of_girl.h"

namespace atelier {

void resetDressingStatics() {
    HidePartOfGirl::reset();
}

}  // namespace atelier
