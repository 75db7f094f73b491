#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class RewardItem;

// One day of an attendance board: its number, its reward, the stamp once the
// day was taken and the mark of the next day.
class DailyRewardSlotBase : public SBehaviour {
public:
    static constexpr int kTEXT_DAY = 342000;
    static constexpr const char* kDONE_ANIMATION_END = "OnDoneAnimationCallback";

    engine::Ref<engine::Text> m_TextOfDay;
    engine::Ref<engine::SceneObject> m_RootOfDone;
    engine::Ref<engine::SceneObject> m_RootOfNextDay;
    engine::Ref<engine::Animation> m_AnimationOfDone;
    std::string m_AnimationReward;
    const AttendanceListData* m_Data = nullptr;
    int m_CurrentValue = 0;
    int m_LastValue = 0;

    void UpdateUI(const AttendanceListData& row, int currentValue, int lastValue);
    virtual void UpdateReward() = 0;
    void ShowDoneAnimation();
    void ShowNextRewardAnimation();
    // End of the stamp clip: the day's rewards in the reward popup.
    void OnDoneAnimationCallback();
    std::vector<ViewRewardItem> ConvertViewRewardItem() const;

    int Value() const { return m_Data ? m_Data->Value : 0; }

protected:
    void Awake() override;
    // The first reward of the day; all zero when the day has none.
    AttendanceListData::Reward FirstReward() const;
};

class DailyRewardSlot : public DailyRewardSlotBase {
public:
    BRACKWEN_CLASS_NAME("DailyRewardSlot")
    static constexpr float kDECO_ALPHA = 0.2f;
    engine::Ref<RewardItem> m_RewardItem;
    void UpdateReward() override;
    static void RegisterTemplate();
};

// The last day of a board, drawn larger.
class DailyRewardSlot_Special : public DailyRewardSlotBase {
public:
    BRACKWEN_CLASS_NAME("DailyRewardSlot_Special")
    engine::Ref<engine::Image> m_ImageOfRewardIcon;
    engine::Ref<engine::SceneObject> m_RootOfRewardQty;
    engine::Ref<engine::Text> m_TextOfRewardQty;
    void UpdateReward() override;
    void OnTouchReward();
    static void RegisterTemplate();
};

// The board view the attendance screens hold: title, background, reset hour,
// the day slots and, for boards with an end, the time left.
class AttendancePopup {
public:
    static constexpr int kTEXT_RESET_TIME = 342009;
    static constexpr int kTEXT_DAYS = 348003;
    static constexpr int kTEXT_DAYS_HOURS = 348004;
    static constexpr int kTEXT_HOURS_MINUTES = 348005;
    static constexpr int kTEXT_MINUTES_SECONDS = 348006;
    static constexpr int64_t kKST_OFFSET = 32400000;

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Image> m_ImageOfBackground;
    engine::Ref<engine::SceneObject> m_RootOfRemainTime;
    engine::Ref<engine::Text> m_TextOfRemainTime;
    engine::Ref<engine::HorizontalLayoutGroup> m_RewardSlotLayout;
    engine::Ref<engine::ScrollRect> m_RewardScrollRect;
    engine::Ref<engine::Text> m_TextOfResetTime;
    const AttendanceGroupData* m_Data = nullptr;
    std::vector<engine::Ref<DailyRewardSlotBase>> m_ListOfRewardSlot;

    void UpdatePopup(const AttendanceGroupData& group);
    void UpdateRemainTime();
    // Stamps the current day; false when the board has no slot for it.
    bool ShowRewardAnimation();
    void ShowNextDayAnimation();
    void DisposePopup();
    bool IsActiveRemainTime() const { return m_IsActiveRemainTime; }
    int64_t CloseDate() const { return m_CloseDate; }

    // The day a count of check-ins stands on: repeating counts start over after the last day.
    static int CurrentValue(int nowCount, int lastValue);
    // The time-left text of a number of milliseconds.
    static std::string RemainText(int64_t milliseconds);
    // Makes the slot pools the board draws from (five plain days, one last day).
    static void CreatePools();

private:
    void UpdateReward();
    void UpdateScroll(int index, float width);
    void UpdateRemainRoot();
    DailyRewardSlotBase* CurrentSlot() const;

    bool m_IsActiveRemainTime = false;
    int64_t m_CloseDate = 0;
};
