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

}  // namespace atelier
