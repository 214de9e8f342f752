/*
 * Static state outlives a scene, so a new run must clear it here.
 */
#include "browser/statics.h"

#include "browser/horizontal_multy_scroll.h"
#include "browser/item_filter.h"

namespace atelier {

void resetBrowserStatics() {
    HorizontalMultyScroll::OnClicked.clear();
    ItemFilter::reset();
}

}  // namespace atelier
