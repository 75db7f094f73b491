/*
 * Start records each layer's rest position and sends it left; each finished move then starts the
 * opposite one, so the swing runs as a chain of tweens without per-frame updates.
 */
#include "client/foundation/ui/ParallaxBackground.h"

#include "engine/tween/TweenShortcuts.h"

void ParallaxBackground::Start() {
    initialPositions.clear();
    for (const BackgroundSettings& layer : backgrounds)
        initialPositions.push_back(layer.background ? layer.background->LocalPosition() : engine::Vector3{});
    for (int i = 0; i < static_cast<int>(backgrounds.size()); ++i) StartBackgroundMovement(i);
}

void ParallaxBackground::StartBackgroundMovement(int index) { MoveTo(index, true); }

void ParallaxBackground::MoveTo(int index, bool toLeft) {
    if (index < 0 || index >= static_cast<int>(backgrounds.size()) || index >= static_cast<int>(initialPositions.size()))
        return;
    const BackgroundSettings& layer = backgrounds[static_cast<size_t>(index)];
    engine::Transform* t = layer.background.Get();
    if (!t) return;
    // Both ends are measured from the rest position, so the swing doesn't drift. From x 10 with
    // distance 2 and the default directions, it goes to 8, then 12, then 8.
    engine::Vector3 end = initialPositions[static_cast<size_t>(index)] +
                          (toLeft ? layer.leftDirection : layer.rightDirection) * layer.moveDistance;
    auto tween = engine::DOLocalMove(t, end, layer.speed);
    if (layer.easeType != engine::kEASE::Unset) tween->SetEase(layer.easeType);
    tween->SetLink(this);
    engine::Ref<ParallaxBackground> self = this;
    tween->OnComplete([self, index, toLeft] {
        if (!self) return;
        if (toLeft)
            self->MoveTo(index, false);
        else
            self->StartBackgroundMovement(index);
    });
}
