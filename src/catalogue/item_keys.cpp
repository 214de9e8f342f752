/*
 * Builds both kinds of key in the buffer overloads; the string-returning ones call them with a
 * local buffer, so each format is written once.
 */
#include "catalogue/item_keys.h"

namespace atelier {
namespace {

std::string_view stemOf(std::string_view thumbnail) {
    return thumbnail.substr(0, thumbnail.find('_'));
}

}  // namespace

std::string thumbnailStem(std::string_view thumbnail) {
    return std::string(stemOf(thumbnail));
}

std::string purchaseKey(std::string_view thumbnail, std::string_view user) {
    std::string key;
    purchaseKey(thumbnail, user, key);
    return key;
}

std::string newItemKey(std::string_view thumbnail) {
    std::string key;
    newItemKey(thumbnail, key);
    return key;
}

std::string_view purchaseKey(std::string_view thumbnail, std::string_view user, std::string& buffer) {
    // The stem is a view into the thumbnail, so neither argument may point into the buffer, which
    // is cleared before they are appended.
    const std::string_view stem = stemOf(thumbnail);
    buffer.clear();
    buffer.reserve(stem.size() + 1 + user.size());
    buffer.append(stem).append("_").append(user);
    return buffer;
}

std::string_view newItemKey(std::string_view thumbnail, std::string& buffer) {
    buffer.clear();
    buffer.reserve(3 + thumbnail.size());
    // Suffix included: "top3_a.png" and "top3_b.png" have separate keys here.
    buffer.append("new").append(thumbnail);
    return buffer;
}

}  // namespace atelier
