#include "client/foundation/core/ColorExtension.h"

#include <algorithm>

float ColorExtension::GetBrightness(const engine::Color& rgb) { return std::max({rgb.r, rgb.g, rgb.b}); }

engine::Color ColorExtension::PreviewBrightness(const engine::Color& rgb, float brightness) {
    // For a fixed hue and saturation the components are proportional to the value.
    float value = GetBrightness(rgb);
    if (value <= 0) return {brightness, brightness, brightness, 1};
    float scale = brightness / value;
    return {rgb.r * scale, rgb.g * scale, rgb.b * scale, 1};
}

engine::Rect RectExtension::Sum(const engine::Rect& a, const engine::Rect& b) {
    return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
}
