#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace Brackwen::StoryMode {

// The buttons over a story: view (the scene without the talk box), automatic
// mode, backlog and skip.
class StoryModeButtons : public SUI {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryModeButtons")
    enum class kNOTIFY { ShowButtons = 0, HideButtons = 1, DisableSkip = 2, ShownLog = 3, HiddenLog = 4 };
    // The labels' pack texts.
    static constexpr int kTEXT_VIEW = 300101;
    static constexpr int kTEXT_AUTO = 300102;
    static constexpr int kTEXT_LOG = 300103;
    static constexpr int kTEXT_SKIP = 300104;

    engine::Ref<engine::Button> m_ViewButton;
    engine::Ref<engine::Toggle> m_AutoModeToggle;
    engine::Ref<engine::Button> m_LogButton;
    engine::Ref<engine::Button> m_SkipButton;
    engine::Ref<engine::CanvasGroup> m_ButtonGroup;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationAppearance = "StoryModeButtons_Appearance";
    std::string m_AnimationAutoClick = "StoryModeButtons_AutoClick";
    std::string m_AnimationAutoLoop = "StoryModeButtons_AutoLoop";
    engine::Ref<DOTweenAnimationArray> m_OnLogTween;
    engine::Ref<DOTweenAnimationArray> m_OffLogTween;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    // Listeners go to the controls' own events, keyed by their owner.
    void AddOnView(const void* owner, std::function<void()> listener);
    void RemoveOnView(const void* owner);
    void AddOnAuto(const void* owner, std::function<void(bool)> listener);
    void RemoveOnAuto(const void* owner);
    void AddOnLog(const void* owner, std::function<void()> listener);
    void RemoveOnLog(const void* owner);
    void AddOnSkip(const void* owner, std::function<void()> listener);
    void RemoveOnSkip(const void* owner);

    // Shown once the loading fade-out starts to brighten.
    void Initialization() override;
    using SUI::UpdateUI;
    void Show() override;
    void OnToggleAuto(bool isOn);
    void Notify(const std::any& notice) override;
    void DisposeObject() override;

private:
    void OnShowLog();
    void OnHideLog();
};

} // namespace Brackwen::StoryMode
