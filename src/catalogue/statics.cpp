/*
 * Calls the resets of three static stores, one after another, from one place.
 */
#include "catalogue/statics.h"

#include "catalogue/do_on_main_thread.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"

namespace atelier {

void resetCatalogueStatics() {
    Parser::reset();
    MyPlayer::reset();
    DoOnMainThread::reset();
}

}  // namespace atelier
