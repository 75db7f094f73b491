/*
 * Runs two per-frame material effects on a renderer: one lowers "_Fade" to 0 and then restores the
 * original materials, the other raises "_DissolveAmount" to 1 and leaves its copies in place. Both
 * first swap the renderer's shared materials for copies of one dissolve material, then start a
 * routine that writes the progress to those copies and yields once per step. With the presentation
 * off, a single step reaches the end value.
 */
#include "client/battle/DissolveController.h"

#include <algorithm>

#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace {
// One frame of a fade that takes `duration`: all of it at once with the presentation off.
float FadeStep(float left, float duration) {
    // Returning all that is left lands the fade on 0 in one step; the duration test also keeps the
    // division below away from zero.
    if (!engine::Presentation::Enabled() || duration <= 0) return left;
    // With a duration of 2 and a frame of 0.5 seconds the step is 0.25, so four such frames take
    // the fade from 1 to 0.
    return engine::Time::DeltaTime() / duration;
}
} // namespace

// ---- Fade out ---------------------------------------------------------------------

void DissolveController::OnEnable() {
    // Must come before SetDissolveMaterial: once the copies are in place, the renderer no longer
    // lists the materials to restore.
    if (engine::Renderer* renderer = skeletonRenderer.Get()) originalMaterials = renderer->SharedMaterials();
    if (isDissovle) SetDissolveMaterial();
}

void DissolveController::SetDissolveMaterial() {
    engine::Renderer* renderer = skeletonRenderer.Get();
    if (!renderer || !dissolveMaterial) return;
    dissolveAmount = 1;
    std::vector<std::shared_ptr<engine::Material>> copies;
    for (const auto& replaced : renderer->SharedMaterials()) {
        auto copy = std::make_shared<engine::Material>(*dissolveMaterial);
        // An empty material slot still gets a copy, without a texture, so the new list keeps the
        // length and order of the old one.
        copy->SetMainTexture(replaced ? replaced->MainTexture() : nullptr);
        copy->SetFloat(kFADE, 1);
        copies.push_back(std::move(copy));
    }
    renderer->SetSharedMaterials(std::move(copies));
    StartRoutine(FadeRoutine());
}

void DissolveController::SetDissolveAmount(float amount) {
    if (engine::Renderer* renderer = skeletonRenderer.Get())
        for (const auto& material : renderer->SharedMaterials())
            if (material) material->SetFloat(kFADE, amount);
}

void DissolveController::RestoreOriginalMaterials() {
    if (engine::Renderer* renderer = skeletonRenderer.Get()) renderer->SetSharedMaterials(originalMaterials);
}

engine::Routine DissolveController::FadeRoutine() {
    while (dissolveAmount > 0) {
        // The clamp keeps a long last frame from pushing the fade below 0.
        dissolveAmount = std::clamp(dissolveAmount - FadeStep(dissolveAmount, dissolveDuration), 0.0f, 1.0f);
        SetDissolveAmount(dissolveAmount);
        co_await engine::Presentation::Wait(0);
    }
    RestoreOriginalMaterials();
    SetEnabled(false);
}

// ---- Dissolve in ------------------------------------------------------------------

void SpineDissolveEffect::Start() {
    if (!dissolveMaterial) return;
    engine::Material& material = *dissolveMaterial;
    // The settings go onto the dissolve material itself first, so every copy made below starts
    // with them and with an amount of 0.
    material.SetTexture("_MainTex", mainTexture);
    material.SetTexture("_MaskTex", maskTexture);
    material.SetTexture("_NoiseTex", noiseTexture);
    material.SetColor("_Color", engine::Color::White());
    material.SetFloat("_Alpha_TightenEdge", 50);
    material.SetFloat("_Alpha_RangeOffset", 0);
    material.SetFloat("_DissolveLine_Width", 0.05f);
    material.SetFloat("_DissolveLine_TightenEdge", 0);
    material.SetFloat(kDISSOLVE_AMOUNT, 0);
    engine::spine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    engine::Renderer* renderer = skeleton ? skeleton->GetComponent<engine::Renderer>() : nullptr;
    if (renderer) {
        std::vector<std::shared_ptr<engine::Material>> copies;
        for (const auto& replaced : renderer->SharedMaterials()) {
            auto copy = std::make_shared<engine::Material>(material);
            copy->SetMainTexture(replaced ? replaced->MainTexture() : nullptr);
            // Recorded before the move on the next line empties the pointer. Only a weak reference
            // is kept here, so SetAmount skips a copy that has since been released.
            m_Copies.push_back(copy);
            copies.push_back(std::move(copy));
        }
        renderer->SetSharedMaterials(std::move(copies));
    }
    StartRoutine(DissolveRoutine());
}

void SpineDissolveEffect::SetAmount(float amount) {
    dissolveMaterial->SetFloat(kDISSOLVE_AMOUNT, amount);
    for (const auto& weak : m_Copies)
        if (auto copy = weak.lock()) copy->SetFloat(kDISSOLVE_AMOUNT, amount);
}

engine::Routine SpineDissolveEffect::DissolveRoutine() {
    float elapsed = 0;
    while (elapsed < dissolveDuration) {
        elapsed += engine::Presentation::Enabled() ? engine::Time::DeltaTime() : dissolveDuration;
        SetAmount(std::clamp(elapsed / dissolveDuration, 0.0f, 1.0f));
        co_await engine::Presentation::Wait(0);
    }
    // Sets the end value even when the duration is 0 or less, where the loop, and its division,
    // never runs.
    SetAmount(1);
}
