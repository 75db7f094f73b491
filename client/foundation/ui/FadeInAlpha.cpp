/*
 * Runs alpha fades as routines that advance once a frame by the scaled frame time. Enabling
 * restarts the fade-in from zero; a fade-out ends by deactivating the object, so enabling it again
 * fades it in.
 */
#include "client/foundation/ui/FadeInAlpha.h"

#include "engine/core/Time.h"

void FadeInAlpha::Awake() { spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void FadeInAlpha::OnEnable() {
    if (!spriteRenderer) return;
    SetAlpha(0);
    StartFadeIn();
}

// One fade at a time: a fade started while the other runs takes over from it.
void FadeInAlpha::StartFadeIn() {
    StopAllRoutines();
    StartRoutine(FadeInRoutine());
}

void FadeInAlpha::StartFadeOut() {
    StopAllRoutines();
    StartRoutine(FadeOutRoutine());
}

void FadeInAlpha::SetAlpha(float alpha) {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    engine::Color c = renderer->GetColor();
    c.a = alpha;
    renderer->SetColor(c);
}

engine::Routine FadeInAlpha::FadeInRoutine() {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::DeltaTime();
        // With the defaults, 0.25 s gives 0.431 * 0.25, about 0.108. A duration of zero skips the
        // loop, so nothing is divided by it.
        SetAlpha(targetAlpha * engine::Clamp01(elapsed / fadeDuration));
        co_await engine::NextFrame();
    }
    SetAlpha(targetAlpha);
}

engine::Routine FadeInAlpha::FadeOutRoutine() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // Starting from the current alpha avoids a jump when a fade-in is interrupted.
    float from = renderer ? renderer->GetColor().a : 0;
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::DeltaTime();
        SetAlpha(from - from * engine::Clamp01(elapsed / fadeDuration));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
    // Last, so the sprite is already fully transparent when the object goes.
    GetSceneObject()->SetActive(false);
}
