#include "client/battle/UISpineCharacter.h"

#include <algorithm>

#include "client/battle/UnitSpineModel.h"
#include "engine/core/Time.h"
#include "engine/spine/SkeletonRenderTexture.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void UISpineCharacter::StartFade(float from, float to, float duration) {
    if (m_FadeRoutine) StopRoutine(m_FadeRoutine);
    m_FadeRoutine = StartRoutine(Fade(from, to, duration));
}

engine::Routine UISpineCharacter::Fade(float from, float to, float duration) {
    float elapsed = 0;
    ApplyAlpha(from);
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        ApplyAlpha(from + (to - from) * std::min(elapsed / duration, 1.0f));
    }
    ApplyAlpha(to);
    m_FadeRoutine.reset();
}

void UISpineCharacter::ApplyAlpha(float alpha) {
    m_Alpha = alpha;
    if (UnitSpineModel* model = m_UnitSpineModel.Get())
        if (auto* texture = model->GetComponent<engine::spine::SkeletonRenderTexture>()) texture->SetAlpha(alpha);
}

void UISpineCharacterAnim::BattleEsperShow(bool isEsper, Action onComplete) {
    PlayAnimationWithCallback(isEsper ? "UI_BattleEsper_Show" : "UI_BattleGuide_Show", std::move(onComplete));
}

void UISpineCharacterAnim::BattleEsperHide(bool isEsper, Action onComplete) {
    PlayAnimationWithCallback(isEsper ? "UI_BattleEsper_Hide" : "UI_BattleGuide_Hide", std::move(onComplete));
}

void UISpineCharacterAnim::SetSpeechBubbleText(const std::string& text) {
    if (engine::Text* label = m_SpeechBubbleText.Get()) label->SetText(text);
}

void UISpineCharacterAnim::BattleSpeechBubbleShow(Action onComplete) {
    if (SpeechBubble) SpeechBubble->SetActive(true);
    PlayAnimationWithCallback("UI_Battle_SpeechBubble_Show", std::move(onComplete));
}

void UISpineCharacterAnim::BattleSpeechBubbleHide(Action onComplete) {
    engine::Ref<engine::SceneObject> bubble = SpeechBubble;
    PlayAnimationWithCallback("UI_Battle_SpeechBubble_Hide", [bubble, onComplete] {
        if (bubble) bubble->SetActive(false);
        if (onComplete) onComplete();
    });
}

void UISpineCharacterAnim::PlayAnimationWithCallback(const std::string& animName, Action onComplete) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        engine::Log::Warning("[UISpineCharacterAnim] '" + GetSceneObject()->Name() + "' 비활성 상태에서 " + animName +
                             " 실행 불가 → 콜백만 호출");
        if (onComplete) onComplete();
        return;
    }
    if (currentAnimRoutine) StopRoutine(currentAnimRoutine);
    currentAnimRoutine = StartRoutine(PlayAnimationCoroutine(animName, std::move(onComplete)));
}

engine::Routine UISpineCharacterAnim::PlayAnimationCoroutine(std::string animName, Action onComplete) {
    engine::Animation* player = anim.Get();
    const bool playing = player && player->Play(animName) && player->IsPlaying(animName);
    if (!playing) {
        co_await engine::NextFrame();
    } else {
        auto clip = player->GetClip(animName);
        co_await engine::WaitSeconds(clip ? clip->Length() : 0);
    }
    currentAnimRoutine.reset();
    if (onComplete) onComplete();
}
