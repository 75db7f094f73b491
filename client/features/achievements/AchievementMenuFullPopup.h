#pragma once
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class RedDotManualComponent;

// One large category button of the achievement menu.
class AchievementMenuButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AchievementMenuButton")
    using kCATEGORY = AchievementsData::kCATEGORY;

    // Shared by every button; the open menu listens.
    static engine::Event<kCATEGORY>& OnSelected();

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    engine::Ref<RedDotManualComponent> m_RedDot;

    void UpdateButton(const AchievementsData& data);
    void OnTouch();
    void ShowAnimation();
    bool IsPlayAnimation() const;
    void DisposeObject() override;

    kCATEGORY Category() const { return m_Category; }

private:
    kCATEGORY m_Category = kCATEGORY::None;
};

// The achievement menu: one button per category, each opening the achievement
// screen on it; leaving that screen with back brings the menu back.
class AchievementMenuFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AchievementMenuFullPopup")
    using kCATEGORY = AchievementsData::kCATEGORY;
    static constexpr int kPOOL_COUNT = 4;
    static constexpr int kSOUND_ESCAPE = 7;

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::CanvasGroup> m_CanvasGroupOfRoot;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    // Touches on the buttons wait while they come in.
    engine::Ref<engine::CanvasGroup> m_CanvasGroupOfSlot;
    // Between two buttons' entrances, in sixtieths of a second.
    float m_MenuButtonAnimDelay = 4;

    void Awake() override;
    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;

    void UpdateUI(kCATEGORY category);
    using SUI::UpdateUI;
    void ShowPopupAnimation();
    void ShowButtonAnimation();
    void OnTouchBack();
    void OnTouchHome();

    const std::vector<engine::Ref<AchievementMenuButton>>& Buttons() const { return m_Buttons; }
    int ShowAnimations() const { return m_ShowAnimations; }

    // Registers the templates of the menu, its button, the achievement screen, its row and its tab.
    static void RegisterTemplate();

private:
    void OnHideAnimationEnd();

    std::vector<engine::Ref<AchievementMenuButton>> m_Buttons;
    int m_ShowAnimations = 0;
    bool m_IsSubscribed = false;
};
