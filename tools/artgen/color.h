// Colours of the generated art: straight (not premultiplied) RGBA in 0..1, in the same sRGB space
// as the catalogue's item colours, with the few mixes the painters use.
#pragma once
#include <algorithm>
#include <cstdint>

namespace atelier::artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgb(int hex, float alpha = 1) {
    return {float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f,
            alpha};
}

inline Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Rgba lighter(Rgba c, float t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
inline Rgba darker(Rgba c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
inline Rgba times(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba times(Rgba x, Rgba y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
inline float luminance(Rgba c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline std::uint8_t toByte(float v) {
    return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// An outline that reads on both light and dark fills: darker for light colours, lighter for dark.
inline Rgba inkFor(Rgba fill) {
    return luminance(fill) > 0.25f ? darker(fill, 0.45f) : lighter(fill, 0.35f);
}

}  // namespace atelier::artgen
