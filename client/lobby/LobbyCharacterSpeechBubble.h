#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"

// The lobby's one speech bubble: every lobby character speaks into it, and a
// new line replaces the one on screen at once.
class LobbyCharacterSpeechBubble : public SBehaviour {
public:
    std::function<void()> OnSpeechEnd;
    engine::Ref<engine::Text> m_BubbleText;
    engine::Ref<engine::Text> m_BubbleName;
    engine::Ref<engine::TweenAnimation> m_TweenShow;
    engine::Ref<engine::TweenAnimation> m_TweenHide;

    void UpdateText(const std::string& name, const std::string& text);
    void SetHideState();
    float HoldTime() const;
    void OnHideTweenEnd();
    void DisposeObject() override;
    bool IsHolding() const { return m_HoldText && m_HoldText->IsRunning(); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine Hold(float seconds);
    void StopHold();

    engine::RoutineHandle m_HoldText;
};
