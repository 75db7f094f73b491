#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

// Fades a sprite in when enabled; fading out deactivates the object.
class FadeInAlpha : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float fadeDuration = 1;
    float targetAlpha = 110.0f / 255.0f;

    void StartFadeIn();
    void StartFadeOut();
    // The renderer colour's alpha; red, green and blue kept.
    void SetAlpha(float alpha);

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
};
