#include "browser/statics.h"

#include "browser/horizontal_multy_scroll.h"
#include "browser/quad_item.h"

namespace atelier {

void resetBrowserStatics() {
    HorizontalMultyScroll::OnClicked.clear();
    QuadItem::buyText = "Buy";
}

}  // namespace atelier
