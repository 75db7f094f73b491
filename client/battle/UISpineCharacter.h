#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class UnitSpineModel;

// A standing picture of the HUD: the skeletal model it shows.
class UISpineCharacter : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UISpineCharacter")

    engine::Ref<UnitSpineModel> m_UnitSpineModel;

    UnitSpineModel* GetUnitSpineModel() const { return m_UnitSpineModel.Get(); }

    void AlphaFadeIn(float duration) { StartFade(0, 1, duration); }
    void AlphaFadeOut(float duration) { StartFade(1, 0, duration); }
    // The model's render texture goes from one alpha to the other over the seconds.
    void StartFade(float from, float to, float duration);
    float Alpha() const { return m_Alpha; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine Fade(float from, float to, float duration);
    void ApplyAlpha(float alpha);

    float m_Alpha = 1;
    engine::RoutineHandle m_FadeRoutine;
};

// The show and hide clips of one HUD picture and its speech bubble. Every
// operation calls back exactly once, also when its clip is missing or the
// picture is inactive; a new clip stops the previous one without its callback.
class UISpineCharacterAnim : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UISpineCharacterAnim")
    using Action = std::function<void()>;

    engine::Ref<engine::Animation> anim;
    engine::Ref<UISpineCharacter> uiSpineCharacter;
    engine::Ref<engine::SceneObject> SpeechBubble;
    engine::Ref<engine::Text> m_SpeechBubbleText;

    void BattleEsperShow(bool isEsper, Action onComplete);
    void BattleEsperHide(bool isEsper, Action onComplete);
    void SetSpeechBubbleText(const std::string& text);
    void BattleSpeechBubbleShow(Action onComplete);
    void BattleSpeechBubbleHide(Action onComplete);
    void PlayAnimationWithCallback(const std::string& animName, Action onComplete);

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine PlayAnimationCoroutine(std::string animName, Action onComplete);

    engine::RoutineHandle currentAnimRoutine;
};
