// Fabric patterns for "GenTextures/": tileable grey pictures that the garment's material tints with
// the item colour (the shader multiplies them), so white is the item's own colour and darker greys
// are its shades. A texture name picks its pattern by the words in it ("Stripes", "PolkaDots",
// "DenimDark"); a name with no known word still gets a pattern, always the same one for that name.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace atelier::artgen {

// Every pattern the painter knows, by its own name.
const std::vector<std::string>& patternNames();

// The pattern that a texture name is painted with.
std::string patternFor(std::string_view textureName);

// An RGB picture of size x size pixels that repeats seamlessly on both axes. `shift` starts the
// tile that many tiles further along both axes: a seamless pattern then gives the same picture,
// only moved.
Image makePattern(std::string_view textureName, int size = 256, float shift = 0);

// The pattern as the garment's texture: RGBA, its alpha the fabric's roughness (255 fully matte)
// for the lit shader; satin and sequins glossy, denim, knit and velvet rough.
Image withGloss(const Image& pattern, std::string_view textureName);

// Whether the fabric's threads, stitches or grain stand out of its surface (denim, knit, leather,
// corduroy, tweed, herringbone, the plain weave); printed patterns lie flat.
bool hasRelief(std::string_view textureName);

// The pattern's relief as the garment texture's normal map ("<name>_Normal"): RGB, x along the
// picture's width, y towards its top, z out of the cloth, each from -1 to 1 as 0 to 255. It tiles
// as the pattern does and matches it pixel for pixel. Flat (128, 128, 255) for a fabric without
// relief.
Image makeRelief(const Image& pattern, std::string_view textureName);

// A normal map in that form from a height field that tiles (`heightAt` is asked one pixel past each
// edge and wraps): the slopes are central differences times `gain`.
Image normalsFromHeights(int width, int height, float gain, const std::function<float(int, int)>& heightAt);

}  // namespace atelier::artgen
