#pragma once
#include "engine/core/Math.h"

class ColorExtension {
public:
    // The value of the colour in the hue-saturation-value model: its largest component.
    static float GetBrightness(const engine::Color& rgb);
    // Same hue and saturation with the given value; opaque, not clamped.
    static engine::Color PreviewBrightness(const engine::Color& rgb, float brightness);
};

class RectExtension {
public:
    // Component-wise sum of position and size.
    static engine::Rect Sum(const engine::Rect& a, const engine::Rect& b);
};
