#pragma once
#include <set>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class StageAchieveGoalBadge;
class CommonAssetSlot;

// The information of one stage group, opened from its node: its title,
// number, goal badges, cost, daily limit and rewards, the normal and hard tab,
// and the entry and sweep buttons behind the entry checks. Closing it tells
// the chapter map to deselect the node.
class StageInformationPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("StageInformationPopup")
    enum class kNOTIFY { RefreshAssetSlot = 2, UpdateTab = 4, EscapeImmediately = 8 };
    // Flags; Available and Unavailable are the three good and the three bad ones.
    enum StateForEntry : int {
        Default = 1,
        LessEntryCurrency = 2,
        LessClearChance = 4,
        EnoughClearChane = 8,
        EnoughClearCurrency = 16,
        ContentsUnlock = 32,
        ContentsLocked = 64,
        Available = 56,
        Unavailable = 70,
    };
    // Positions Min..Max of the reward list are the rows of group Division.
    struct RewardByRange {
        int Min = 0;
        int Max = -1;
        kSTAGE_REWARD_GROUPS Division{};
    };

    static constexpr int kTEXT_CLEAR_LIMIT = 51100;
    static constexpr int kTEXT_LIMIT_REACHED = 300001;
    static constexpr int kTEXT_ENTRY_COST = 357003;
    static constexpr int kTEXT_LOCKED = 357013;
    static constexpr int kSOUND_REFUSED = 13;
    // The event at the end of the hide animation.
    static constexpr const char* kEVENT_END_HIDE = "OnEndHideAnimation";

    engine::Ref<StageAchieveGoalBadge> m_Badge;
    engine::Ref<CommonAssetSlot> m_StaminaAsset;
    std::vector<engine::Ref<CommonAssetSlot>> m_OtherAssetSlots;
    engine::Ref<engine::Toggle> m_NormalStageToggle;
    engine::Ref<engine::Toggle> m_HardStageToggle;
    engine::Ref<engine::Text> m_StageTitleText;
    engine::Ref<engine::Text> m_StageNumberText;
    engine::Ref<engine::Button> m_SweepButton;
    engine::Ref<engine::SceneObject> m_SweepButtonDisableCover;
    engine::Ref<engine::SceneObject> m_EntryCurrencyRoot;
    engine::Ref<engine::Text> m_EntryCurrencyText;
    engine::Ref<engine::Text> m_EntryCurrencyQtyText;
    engine::Ref<engine::Image> m_EntryCurrencyIcon;
    engine::Ref<engine::Button> m_EntryButton;
    engine::Ref<engine::SceneObject> m_EntryButtonDisableCover;
    engine::Ref<engine::Image> m_TargetGraphicHard;
    engine::Ref<engine::SceneObject> m_ButtonRootHard;
    engine::Ref<engine::Image> m_TargetGraphicNormal;
    engine::Ref<engine::SceneObject> m_ButtonRootNormal;
    engine::Ref<engine::SceneObject> m_ClearLimitRoot;
    engine::Ref<engine::Text> m_ClearLimitText;
    engine::Ref<engine::Transform> m_RewardContent;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;

    void Awake() override;
    void Initialization() override;
    void Show() override;
    void UpdatePopup(const StageGroupData* data, bool onHardStage);
    void OnToggleNormal(bool isOn);
    void OnToggleHard(bool isOn);
    void OnTouchEntry();
    void OnTouchSweep();
    void OnTouchReward();
    bool CanEntry(const StageSeqData& seqData);
    bool HasExceedingItems(int stageIndex) const;
    // The reward groups the next clear of a stage can still give, as StageRewardData::kGROUP flags.
    static int NextClearGroups(int stageIndex);
    void Notify(const std::any& notice) override;
    // Plays the hide animation, whose end closes the popup; ignored while it plays.
    void OnEscapeEvent() override;
    void OnEndHideAnimation();
    void DisposeObject() override;

    const StageGroupData* GroupData() const { return m_Data; }
    StageSeqData::kTYPE CurrentMode() const { return m_CurrentMode; }
    // The stage of the tab on show; null when its row is absent.
    const StageSeqData* GetStageSeqData() const;
    int GroupIndex() const { return m_Data ? m_Data->INDEX() : 0; }
    int SeqIndex() const;
    engine::Toggle* HardToggle() const { return m_HardStageToggle.Get(); }
    int CurrentState() const { return m_CurrentState; }
    bool IsWaitForResponse() const { return m_IsWaitForResponse; }
    const std::vector<const RewardData*>& Rewards() const { return m_Rewards; }
    const std::vector<RewardByRange>& RewardRanges() const { return m_RewardRanges; }
    // The tag cell i of the reward list shows.
    int RewardTag(int index) const;

private:
    void UpdateTab();
    void UpdateEntryCurrency();
    void UpdateClearLimit(const StageSeqData& stage);
    void UpdateRewards(const StageSeqData& stage);
    void UpdateContentsUnlock(const StageSeqData& stage);
    void ApplyStateForEntry();
    void RefreshAssetSlots();
    void SetFlags(int clear, int set) { m_CurrentState = (m_CurrentState & ~clear) | set; }

    const StageGroupData* m_Data = nullptr;
    StageSeqData::kTYPE m_CurrentMode{};
    int m_CurrentState = Default;
    bool m_IsWaitForResponse = false;
    std::string m_ContentsLockedMessage;
    std::vector<const RewardData*> m_Rewards;
    std::vector<RewardByRange> m_RewardRanges;
    std::set<kSTAGE_REWARD_GROUPS> m_ObtainedGroup;
};
