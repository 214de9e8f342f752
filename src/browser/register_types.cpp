/*
 * Enters the browser's components in the type registry, each with the fields, methods and routines
 * that can be reached by name. The names are plain strings beside member pointers, so renaming a
 * member does not change its registered name, and the compiler does not notice a caller whose
 * string no longer matches.
 */
#include "browser/register_types.h"

#include "browser/buy.h"
#include "browser/horizontal_multy_scroll.h"
#include "browser/item_filter_bar.h"
#include "browser/quad_item.h"
#include "browser/skroluj_predmete.h"
#include "engine/scene/type_registry.h"

namespace atelier {

void registerBrowserTypes(TypeRegistry& registry) {
    using List = HorizontalMultyScroll;
    // Two names need care: "setBuyFont" leads to setBuyFontAt, and "setScroll" is also the name
    // ItemFilterBar passes to startRoutine.
    registry.add<List>("HorizontalMultyScroll")
        .field("go_scrollHolder", &List::go_scrollHolder)
        .field("itemTemplate", &List::itemTemplate)
        .field("listScrollsObject", &List::listScrollsObject)
        .field("isVertical", &List::isVertical)
        .field("sizePoolOfScroll", &List::sizePoolOfScroll)
        .field("sizeOfSpaceBetweenItem", &List::sizeOfSpaceBetweenItem)
        .field("endOffset", &List::endOffset)
        .field("forcePower", &List::forcePower)
        .field("sizeOfAllItems", &List::sizeOfAllItems)
        .routine("setScroll", &List::setScroll)
        .method("resetBuyRendererInScrolls", &List::resetBuyRendererInScrolls)
        .method("setBuyFont", &List::setBuyFontAt)
        .method("PostaviScroll", &List::PostaviScroll)
        .method("reset", &List::reset);
    registry.add<QuadItem>("QuadItem")
        .method("KliknutAnimacijaGotova", &QuadItem::KliknutAnimacijaGotova)
        .method("resetBuy", &QuadItem::resetBuy)
        .method("setFontSize", &QuadItem::setFontSize);
    // KliknutAnimacijaGotova is registered for QuadItem as well; each entry is bound to its own
    // class's method.
    registry.add<Buy>("Buy")
        .method("KliknutAnimacijaGotova", &Buy::KliknutAnimacijaGotova)
        .method("SklanjaSeAnimacijaGotova", &Buy::SklanjaSeAnimacijaGotova)
        .routine("WaitForEndOfFrameRenderDisable", &Buy::WaitForEndOfFrameRenderDisable);
    // Callers ask for "setFont" and reach setFontAt, which takes a font path and not a loaded
    // font.
    registry.add<ItemFilterBar>("ItemFilterBar").method("setFont", &ItemFilterBar::setFontAt);
    registry.add<SkrolujPredmete>("SkrolujPredmete")
        .field("upperLimit", &SkrolujPredmete::upperLimit)
        .field("lowerLimit", &SkrolujPredmete::lowerLimit);
}

}  // namespace atelier
