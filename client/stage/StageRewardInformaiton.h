/*
 * Declares the popup that shows a stage's rewards split into groups, and the pooled row that shows
 * one group as a title over a strip of reward cells. The popup keeps its rows, and a row its
 * cells, through engine references; the accessors hand out plain pointers. The popup can be filled
 * from a stage index or from three numbers, one for each group.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "client/ui/common/StageAchieveGoalElement.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/RewardItem.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// One reward group of a stage in the reward information popup. Pooled.
class StageRewardScroll : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageRewardScroll")
    static constexpr float kDECO_ALPHA = 0.2f;

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    // Plain pointers that the row does not own, so the reward data must outlive the row's use of
    // it.
    std::vector<const RewardData*> m_RewardDatas;

    // Read back from the label itself, so there is no second copy to keep in step; with no label
    // set it gives an empty string and the setter does nothing.
    std::string TitleText() const { return m_TitleText ? m_TitleText->GetText() : std::string(); }
    void SetTitleText(const std::string& value) {
        if (engine::Text* text = m_TitleText.Get()) text->SetText(value);
    }

    void UpdateReward(kSTAGE_REWARD_GROUPS rewardDivision, const std::vector<const RewardData*>& rewards, bool isObtained);
    std::vector<RewardItem*> Cells() const;
    kSTAGE_REWARD_GROUPS Division() const { return m_Division; }
    void DisposeObject() override;

    // The tag of a group's rewards: Done once received, else Achieve3Star for
    // the all-goals group and Normal for the others.
    static RewardItem::kTAG TagOf(kSTAGE_REWARD_GROUPS division, bool isObtained);

private:
    void ClearCells();

    std::vector<engine::Ref<RewardItem>> m_Cells;
    kSTAGE_REWARD_GROUPS m_Division = kSTAGE_REWARD_GROUPS::First_Clear;
};

// The popup listing a stage's reward groups: all goals, first clear, every clear.
class StageRewardInformaiton : public SUI {
public:
    BRACKWEN_CLASS_NAME("StageRewardInformaiton")
    static constexpr const char* kEVENT_END_HIDE = "OnEndHideAnimation";
    static const std::map<kSTAGE_REWARD_GROUPS, int>& kREWARD_TITLE();

    engine::Ref<engine::ScrollRect> m_RootRewardScroll;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::Animation> m_RooAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;

    void Initialization() override;
    void Show() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;
    void UpdateReward(int stageIndex);
    // The order here is first clear, all goals, every clear, which is not the order in which the
    // groups are listed above. All three are plain ints, so swapped arguments still compile.
    void UpdateReward(int firstClear, int purposeAllClear, int normalClear);

    std::vector<StageRewardScroll*> RewardScrolls() const;

protected:
    void Awake() override;

private:
    void ClearScrolls();

    std::vector<engine::Ref<StageRewardScroll>> m_RewardScrolls;
    int m_StageIndex = 0;
};
