#include "browser/statics.h"

#include "browser/horizontal_multy_scroll.h"

namespace atelier {

void resetBrowserStatics() {
    HorizontalMultyScroll::OnClicked.clear();
}

}  // namespace atelier
