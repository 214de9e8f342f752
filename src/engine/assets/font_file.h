// Font files (".font.xml"): a chain of faces at one pixel size.
//
//   <font name="Regular" pixelSize="48">
//     <face family="Noto Sans"/>
//     <face family="Noto Sans CJK SC" language="zh-cn"/>
//     <face file="Fonts/Extra.ttf" index="0"/>
//   </font>
//
// A face file is absolute, or relative to the font file's folder, or else to the library root.
// The font's material is its own "Atelier/Text" material without a main texture: the renderer
// owns the glyph atlas and binds it.
//
// Faces given with a language are regional faces (the CJK collections draw the same code points
// in Japanese, Korean, Simplified or Traditional Chinese shapes). The library path
// "Fonts/Name@ja" asks for the font with those faces in the shapes of that language.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/data_node.h"

namespace atelier {

struct FontAsset;

// None, with `error` set, when the element is not a <font> or none of its faces loads.
std::shared_ptr<FontAsset> readFont(const DataNode& node, const std::filesystem::path& fontFolder,
                                    const std::filesystem::path& libraryRoot, std::string* error);

// The font with every face that names a language re-chosen for `language` ("ja", "ko", "zh-cn",
// "zh-tw"), under the same name; none when no face names another language (the font already
// serves it) or when none of the faces loads.
std::shared_ptr<FontAsset> regionalFont(const FontAsset& font, const std::string& language);

}  // namespace atelier
