/*
 * Sets an image's alpha and builds alpha flicker sequences from pairs of fades. FlikerCount turns
 * a float from content into a count that DOFliker can take, and both hold to the same upper limit.
 */
#include "client/foundation/ui/ImageExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

void ImageExtension::SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.GetColor();
    c.a = alpha;
    image.SetColor(c);
}

void ImageExtension::SetAlpha(engine::Image& image, std::uint8_t alpha) {
    engine::Color32 c = engine::Color32::FromColor(image.GetColor());
    c.a = alpha;
    image.SetColor(c.ToColor());
}

engine::SequencePtr ImageExtension::DOFliker(engine::Image& image, float to, int count, float duration, float holdingRatio) {
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->SetLink(&image);
    if (count <= 0) return sequence;
    count = std::min(count, kMAX_FLIKER_COUNT);
    // Read once while building, so each return fade goes back to the alpha the image had at the
    // call.
    float from = image.GetColor().a;
    int n = 2 * count;
    float fade = duration / static_cast<float>(n) * (1 - holdingRatio);
    // With count 2, duration 1 and holdingRatio 0.5 there are 4 slots of 0.25, giving a fade of
    // 0.125 and a hold of 0.125.
    float hold = duration / static_cast<float>(n) * holdingRatio;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            sequence->Append(engine::DOFade(&image, to, fade));
            sequence->AppendInterval(hold);
        } else {
            sequence->Append(engine::DOFade(&image, from, fade));
        }
    }
    return sequence;
}

int ImageExtension::FlikerCount(float value, const std::string& source) {
    // Written as a negation so that NaN also gives 0.
    if (!(value >= 1)) return 0;
    // Compared as a float, before the cast, because converting a float beyond int's range is
    // undefined.
    if (value > static_cast<float>(kMAX_FLIKER_COUNT)) {
        engine::Log::Warning(source + ": a flicker count of " + platform::FormatValue(value) + " is more than " +
                             std::to_string(kMAX_FLIKER_COUNT) + "; it flickers " + std::to_string(kMAX_FLIKER_COUNT) + " times");
        return kMAX_FLIKER_COUNT;
    }
    return static_cast<int>(value);
}
