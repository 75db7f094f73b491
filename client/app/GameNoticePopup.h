#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct NotificationData;

// A pooled page dot of the notices popup.
class GameNoticeIndicatorSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GameNoticeIndicatorSlot")
    static constexpr const char* kENABLE_COLOR = "#4DDAB1";
    static constexpr const char* kDISABLE_COLOR = "#898989";
    int m_Index = 0;
    engine::Ref<engine::Image> m_Image;
    void SetCurrent(bool isCurrent);

protected:
    bool WantsUpdate() const override { return false; }
};

// The server notices, one page each: title, banner, end time, a "more info"
// link, page dots and arrows, and a check that hides them until the next daily
// reset. Invisible until every banner is ready; each opening is a new popup.
class GameNoticePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GameNoticePopup")
    static constexpr const char* kANIMATION_SHOW = "Common_Popup_Show";
    static constexpr const char* kANIMATION_HIDE = "Common_Popup_Hide";
    static constexpr const char* kENABLE_BUTTON_COLOR = "#FFFFFF";
    static constexpr const char* kDISABLE_BUTTON_COLOR = "#808080";
    static constexpr int kTIME_STAMP_FORMAT = 351004;
    static constexpr float kBACKGROUND_ALPHA = 0.003f;

    struct CoroutineDone {
        std::string name;
        bool isDone = false;
    };

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::SceneObject> m_RootOfTime;
    engine::Ref<engine::Text> m_TextOfTime;
    engine::Ref<engine::Image> m_ImageOfBanner;
    engine::Ref<engine::Transform> m_RootOfIndicator;
    engine::Ref<engine::SceneObject> m_MoreInfo;
    engine::Ref<engine::Image> m_ImageOfLeft;
    engine::Ref<engine::Image> m_ImageOfRight;
    engine::Ref<engine::Image> m_ImageOfBackground;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Animation> m_Animation;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI();
    void DisposeObject() override;
    void OnEscapeEvent() override;

    void OnTouchLeft();
    void OnTouchRight();
    void OnTouchMoreInfo();
    void OnTouchDontSee24Hour(bool isOn) { m_IsCheckIgnore24Hour = isOn; }
    void OnTouchClose();

    int CurrentIndex() const { return m_CurrentIndex; }
    bool IsLoadEnd() const { return m_IsLoadEnd; }
    // The number of notices paged through (one dot each).
    int ShownCount() const { return static_cast<int>(m_ListOfIndicatorSlot.size()); }
    const std::vector<engine::Ref<GameNoticeIndicatorSlot>>& IndicatorSlots() const { return m_ListOfIndicatorSlot; }

    static void RegisterTemplate();

private:
    std::vector<std::shared_ptr<NotificationData>> Notices() const;
    engine::Routine GetAllNoticeSprite();
    engine::Routine ShowBanner(std::string name);
    void GetNoticeSprite(const NotificationData& notice, std::function<void(std::shared_ptr<engine::Sprite>)> done);
    // Plays the named clip, or (without it) sets the alpha it would end at.
    void PlayClip(const char* name, float endAlpha);

    int m_CurrentIndex = -1;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> m_ListOfNoticeSprite;
    std::vector<engine::Ref<GameNoticeIndicatorSlot>> m_ListOfIndicatorSlot;
    std::vector<CoroutineDone> m_Loading;
    bool m_IsCheckIgnore24Hour = false;
    bool m_IsLoadEnd = false;
    bool m_IsLoading = false;
};
