#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"

// One entry of the collection menu.
class CollectionMenuButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionMenuButton")
    // Which archive screen the button opens.
    enum class kTAB_TYPE { Esper = 0, Guide = 1, Story = 2, Illust = 3 };

    kTAB_TYPE m_TabType = kTAB_TYPE::Esper;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;

    void SetCallback(std::function<void(kTAB_TYPE)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    // Poses the show clip's first frame: the button waits hidden for its turn.
    void SampleShowAnimation();
    void PlayShowAnimation();

private:
    std::function<void(kTAB_TYPE)> m_Callback;
};

// The collection archive's menu: espers, guides, stories and illustrations.
class CollectionMenuFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionMenuFullPopup")
    using kTAB_TYPE = CollectionMenuButton::kTAB_TYPE;
    static constexpr int kSOUND_CLOSE = 7;

    std::vector<engine::Ref<CollectionMenuButton>> m_ListOfButton;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;
    std::string m_AnimationNameHide;
    float m_SlotBySlotInterval = 0;

    void Initialization() override;
    // Every opener calls it; the menu has nothing to refresh.
    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    void SlotTouchEvent(kTAB_TYPE tabType);
    void OnEscapeEvent() override;
    void OnTouchHome();
    // Animation events of the show and hide clips.
    void ShowCollectionMenuButtons();
    void OnHideAnimationEnd();

    int Updates() const { return m_Updates; }
    bool IsClosing() const { return m_IsClosing; }

private:
    engine::Routine ShowButtons();

    int m_Updates = 0;
    bool m_IsClosing = false;
};
