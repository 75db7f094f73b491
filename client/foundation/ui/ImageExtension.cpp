#include "client/foundation/ui/ImageExtension.h"

#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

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
    float from = image.GetColor().a;
    int n = 2 * count;
    float fade = duration / static_cast<float>(n) * (1 - holdingRatio);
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
