#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/UserPassData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/PassTables.h"
#include "client/features/shop/ShopElements.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class EventTab;
class MissionListSlot;
class RedDotManualComponent;
class SeasonPassRewardSlot;

// The season pass page of the event screen, for one pass group: the reward
// track (one row per level, single claims, claim all, the milestone slot)
// and the missions page, the level and experience display, the premium and
// level purchases, and the countdowns to the end of the pass and to the next
// daily mission reset. The end of the pass while the page is open restarts the
// game to the title.
class SeasonPass_Base : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPass_Base")
    enum class kNOTIFY { LevelUp = 0 };
    static constexpr int64_t kMsPerDay = 86400000;
    static constexpr int64_t kMsPerHour = 3600000;
    static constexpr int kTEXT_WEEKLY_CAPPED = 353022;
    static constexpr int kTEXT_PREMIUM_OWNED = 353026;
    static constexpr int kTEXT_EXCEEDING = 317106;
    static constexpr int kLOCAL_TEXT_ENDED = 1202;
    static constexpr int kTEXT_REMAIN_DAYS = 348003;
    static constexpr int kTEXT_REMAIN_DAYS_HOURS = 348004;
    static constexpr int kTEXT_REMAIN_HOURS_MINUTES = 348005;
    static constexpr int kTEXT_REMAIN_MINUTES_SECONDS = 348006;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr float kTICK_SECONDS = 1.0f;
    static constexpr float kTOP_CHANGE_DELAY = 0.1f;
    static constexpr int kMISSION_POOL = 6;
    static constexpr int kGROUP_TAB_POOL = 6;
    static constexpr const char* kSLOT_TEMPLATE = "Prefabs/SeasonPass/SeasonPassRewardSlot";

    // What claim all would take: the summed rewards of the levels that fit, the
    // last of those levels, and whether a level that does not fit stopped it.
    struct ClaimAllPreview {
        std::vector<ViewRewardItem> Rewards;
        int MaxClaimableLevel = 0;
        bool HasBlocked = false;
    };

    // ---- Template parts -------------------------------------------------
    std::vector<engine::Ref<EventTab>> m_GroupTabs;
    std::string m_GroupTabPrefab;
    engine::Ref<engine::SceneObject> RewardPage, RewardOn, RewardOff, MissionPage, MissionOn, MissionOff;
    engine::Ref<engine::Transform> m_MissionSlotContainer;
    engine::Ref<engine::Button> m_MissionAllButton;
    engine::Ref<engine::Text> m_DailyMissionTimeText;
    engine::Ref<engine::Text> m_QuantityText;
    engine::Ref<engine::Image> m_ProductImage;
    // Writes the two above by the premium product's payment type.
    engine::Ref<ShopElementPrice> m_PremiumPrice;
    engine::Ref<engine::SceneObject> m_PremiumPassButton;
    engine::Ref<engine::SceneObject> m_MissionPremiumPassButton;
    engine::Ref<engine::SceneObject> m_PremiumLock;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Text> m_LevelProgressText;
    engine::Ref<engine::Image> m_LevelGauge;
    engine::Ref<engine::Button> m_LevelBuyButton;
    engine::Ref<engine::Text> m_WeeklyText;
    engine::Ref<engine::Text> m_TimeText;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::Image> m_BGImage, m_LevelImage, m_ExpImage;
    engine::Ref<RedDotManualComponent> m_RewardRedDot, m_MissionRedDot;
    engine::Ref<engine::Button> m_RewardAllButton;
    engine::Ref<SeasonPassRewardSlot> m_SpecialSlot;
    engine::Ref<engine::RecyclingScrollList> m_RewardLoop;
    std::string m_SlotTemplate = kSLOT_TEMPLATE;

    // ---- The page ---------------------------------------------------------
    void Show() override;
    void BuildByEventUI(int groupId);
    void OnTouchRewardTab();
    void OnTouchMissionTab();
    void OnTouchMissionAll();
    void OnTouchPremiumPass();
    void OnTouchBuyLevel();
    void OnTouch1Currency();
    void OnTouch2Currency();
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    void DisposeObject() override;
    void TryShowPendingLevelUp();

    int GetCurrentSelectedGroupId();
    int GetCurrentPassLevel(int groupId) const;
    void RefreshPassProgress(int groupId);
    void HandlePassChanged(int groupId, std::shared_ptr<UserPassData::UserPassInfo> info);
    void UpdatePassEXPUI(int groupId);
    void RefreshCurrentGroupPassUI();
    void UpdatePremium(int groupId);
    void StartTimeTick(bool showPass, bool showDaily, int groupId);

    // ---- The reward track -----------------------------------------------
    void BuildRewardSlots(int groupId);
    void ApplySlotsState(int groupId);
    void RefreshRewardAllButton(int groupId);
    bool HasAnyClaimable(int groupId) const;
    void OnTouchRewardAll();
    void OnRewardScrollChanged(engine::Vector2 position);
    void UpdateSpecialFromScroll(int groupId);
    void ApplySpecialFromLevel(int groupId, int level);
    ClaimAllPreview BuildClaimAllPreview(int groupId) const;

    // The remaining-time text of the pass and the daily reset.
    static std::string FormatRemain(int64_t milliseconds);
    // Milliseconds from `now` to the next daily reset at HHMM `resetTime`; a full
    // day at the reset moment itself.
    static int64_t DailyRemain(int64_t now, int resetTime);

    // The pass group built; 0 before the first build.
    int GroupId() const { return m_GroupId; }
    bool IsMissionTab() const { return m_IsMissionTab; }
    bool IsTicking() const { return m_TimeCoroutine != nullptr; }
    std::optional<int> PendingLevelUp() const { return m_PendingLevelUpLevel; }
    // How many pending level-ups were shown.
    int ShownLevelUpCount() const { return m_ShownLevelUpCount; }
    const std::vector<engine::Ref<MissionListSlot>>& MissionSlots() const { return m_MissionSlots; }

    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPage(bool mission);
    const PassGroupData* FindGroup(int groupId) const;
    void BindCell(int index, engine::SceneObject* cell);
    void BuildMissionSlots(int groupId);
    void RebuildMissionLayout();
    void ReturnMissionSlots();
    void OnMissionChanged();
    void OnTopChanged(SUI* top);
    void RefreshGroupDisplays(int groupId);
    void UpdateWeekly(int groupId);
    void UpdateTimes(int64_t now);
    void ClaimAllAnswered(int groupId, const ClaimAllPreview& preview, bool isError);
    void EnsureSlotTemplate();
    engine::Routine TimeTick();
    engine::Routine BuildMissionsNextFrame();
    engine::Routine AfterTopChange();
    engine::Routine SpecialAfterScroll();

    int m_GroupId = 0;
    const PassGroupData* m_Group = nullptr;
    std::vector<const PassGroupData*> m_CachedGroups;
    std::vector<engine::Ref<MissionListSlot>> m_MissionSlots;
    bool m_MissionFirstOpen = true;
    bool m_IsMissionTab = false;
    std::map<int, int> m_LastLevel;
    std::optional<int> m_PendingLevelUpGroupId;
    std::optional<int> m_PendingLevelUpLevel;
    int m_ShownLevelUpCount = 0;
    engine::RoutineHandle m_TimeCoroutine;
    bool m_TickPassRemain = false;
    bool m_TickDailyMission = false;
    int m_TickPassGroupId = 0;
    std::string m_CachedPassRemainText;
    std::string m_CachedDailyRemainText;
    std::vector<const PassData*> m_Rows;
    bool m_RewardPrefabInitialized = false;
    bool m_Subscribed = false;
    bool m_SpecialRefreshQueued = false;
};
