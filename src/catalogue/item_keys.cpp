#include "catalogue/item_keys.h"

#include "engine/core/text.h"

namespace atelier {

std::string thumbnailStem(std::string_view thumbnail) {
    return std::string(thumbnail.substr(0, thumbnail.find('_')));
}

std::string purchaseKey(std::string_view thumbnail, std::string_view user) {
    return str(thumbnailStem(thumbnail), "_", user);
}

std::string newItemKey(std::string_view thumbnail) {
    return str("new", thumbnail);
}

}  // namespace atelier
