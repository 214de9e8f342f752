// Interface art under "UI/": buttons, panels, the coin, badges, icons and the photo frame, in one
// soft pastel look (rounded shapes, gentle gradients, a white rim and a soft shadow). A name picks
// its picture by its words ("ButtonRound", "PanelWide", "IconCamera", "BadgeNew"); an unknown name
// still gets a button or a panel, so every name the scene asks for resolves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace atelier::artgen {

// The pictures made on every run, whether a scene names them or not.
const std::vector<std::string>& standardInterfaceNames();

// The program's icon: the emblem alone on a transparent square of `size` pixels. "UI/AppIcon" is
// the window's icon at kWindowIconSize; the desktop's icon theme gets it at several sizes.
constexpr int kWindowIconSize = 256;
Image appIcon(int size);

// RGBA art for a name below "UI/" (the name without that prefix). "Category" + a number shows the
// catalogue's category of that position, so `categories` are the catalogue's category names in
// file order. "ButtonPill" is near white, for materials that tint it.
Image makeInterfaceArt(std::string_view name, const std::vector<std::string>& categories = {});

}  // namespace atelier::artgen
