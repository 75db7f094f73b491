/*
 * Drives a duration stepper and a row of pooled reward icons for one area and team. The
 * four-argument UpdateUI stores the area and the team, then hands the step to the one-argument
 * UpdateUI, which clamps it, writes the hours and recalculates the rewards. The stepper's touch
 * handlers enter at that second stage, so they work on the stored area and team and yield no
 * rewards until an area has been set. UpdateRewardSlot and SetTimeText can also be called alone by
 * a caller that already knows the rewards and the step.
 */
#include "client/features/exploration/ExplorationPreview.h"

#include <algorithm>

#include "client/data/tables/ExplorationUtil.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/ui/common/RewardItem.h"

void ExplorationPreview::UpdateUI(int timeIndex, const ExploreData& exploreData, const std::vector<const ActorData*>& formation,
                                  bool rewardSlotAnimation) {
    // Compared before m_ExploreData is overwritten below: a new area forgets the played mark, the
    // same area keeps it.
    if (!m_ExploreData || m_ExploreData->Index != exploreData.Index) m_PlayExploreReward.reset();
    m_Formation = formation;
    m_ExploreData = &exploreData;
    // Emptying the step defeats the early return in UpdateUI(int); without it a changed team on an
    // unchanged step would keep the old rewards.
    m_TimeIndex.reset();
    UpdateUI(timeIndex);
    // The icons have just been rebuilt, so they are put in the animation's end pose, which is what
    // stays when no animation is wanted.
    for (const auto& item : m_RewardItems)
        if (RewardItem* icon = item.Get()) icon->SampleLastFrame(kANIMATION_REWARD_ON);
    if (!rewardSlotAnimation) return;
    // The rewards light up once the team fills every formation slot.
    const ConfigData* row = nullptr;
    const int size = TableManager::Instance()->ExploreFormationMin(row);
    // Null entries are empty slots and do not count: with a size of 3, a team of two espers and
    // one null gives 2 and takes the else branch.
    const auto members = std::count_if(m_Formation.begin(), m_Formation.end(), [](const ActorData* esper) { return esper != nullptr; });
    if (size > 0 && members >= size) {
        // Already played for this area: the icons stay in the end pose sampled above. The else
        // branch keeps the mark, so taking a member out and putting one back does not replay the
        // animation.
        if (m_PlayExploreReward == exploreData.Index) return;
        m_PlayExploreReward = exploreData.Index;
        for (const auto& item : m_RewardItems)
            if (RewardItem* icon = item.Get()) icon->PlayAnimation(kANIMATION_REWARD_ON);
    } else {
        for (const auto& item : m_RewardItems)
            if (RewardItem* icon = item.Get()) icon->SampleFirstFrame(kANIMATION_REWARD_ON);
    }
}

void ExplorationPreview::UpdateUI(int timeIndex) {
    const int last = TableManager::Instance()->MaxExploreTimeIndex();
    // With a last step of 3, a request for 4 becomes 3 and one for -1 becomes 0, so the touch
    // handlers can add or subtract without checking.
    const int slot = std::clamp(timeIndex, 0, last);
    if (m_TimeIndex == slot) return;
    m_TimeIndex = slot;
    SetTimeText(slot);
    if (engine::Button* increase = m_IncreaseButton.Get()) increase->SetInteractable(slot != last);
    if (engine::Button* decrease = m_DecreaseButton.Get()) decrease->SetInteractable(slot != 0);
    UpdateExploreReward(m_Formation);
}

void ExplorationPreview::SetTimeText(int timeIndex) {
    const ConfigData* row = nullptr;
    const int hours = TableManager::Instance()->ExploreTime(timeIndex, row);
    if (engine::Text* text = m_TimeText.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_HOURS, {hours}));
}

void ExplorationPreview::UpdateExploreReward(const std::vector<const ActorData*>& formation) {
    if (!m_ExploreData) return;
    float buff = 0;
    const std::vector<std::pair<int, int>> rewards = ExplorationUtil::CalcExploreReward(m_ExploreData->Index, TimeIndex(), formation, buff);
    m_ConditionBuff = buff;
    // One null is enough to mark all the rewards as inactive; an empty list holds no null and
    // leaves them active.
    const bool isDeactiveReward = std::any_of(formation.begin(), formation.end(), [](const ActorData* esper) { return esper == nullptr; });
    UpdateRewardSlot(rewards, isDeactiveReward);
}

void ExplorationPreview::UpdateRewardSlot(const std::vector<std::pair<int, int>>& rewards, bool isDeactiveReward) {
    // The old icons go back first, so a call replaces the row instead of adding to it.
    ReturnRewardItems();
    for (const auto& [itemID, count] : rewards) {
        RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(m_RewardLayout.Get() ? m_RewardLayout.Get() : CacheTransform());
        if (!icon) continue;
        if (IsUsingRewardSlotTag) icon->SetActiveTag(isDeactiveReward ? RewardItem::kTAG::DoneBG : RewardItem::kTAG::Effect);
        icon->SetScale(m_RewardSlotScale);
        icon->UpdateRewardSlot(itemID, count, kREWARD_TYPE::Item, kREWARD_DECO_ALPHA);
        icon->Show();
        m_RewardItems.emplace_back(icon);
    }
}

void ExplorationPreview::OnTouchIncreaseTimeIndex() { UpdateUI(TimeIndex() + 1); }
void ExplorationPreview::OnTouchDecreaseTimeIndex() { UpdateUI(TimeIndex() - 1); }

// Lets the animation play again for the same area at the next full update with a complete team.
void ExplorationPreview::RewardSlotSetDirty() { m_PlayExploreReward.reset(); }

void ExplorationPreview::SetInteractable(bool isInteractable) {
    for (engine::Button* button : {m_IncreaseButton.Get(), m_DecreaseButton.Get()})
        if (button) button->SetInteractable(isInteractable);
}

void ExplorationPreview::SetButtonActive(bool isActive) {
    for (engine::Button* button : {m_IncreaseButton.Get(), m_DecreaseButton.Get()})
        if (button) button->GetSceneObject()->SetActive(isActive);
}

void ExplorationPreview::ReturnRewardItems() {
    for (const auto& item : m_RewardItems)
        if (RewardItem* icon = item.Get()) icon->DisposeObject();
    m_RewardItems.clear();
}

void ExplorationPreview::DisposeObject() {
    m_ConditionBuff = 0;
    ReturnRewardItems();
    // A result row hides the stepper buttons; showing them here keeps that from carrying over to
    // the next use.
    SetButtonActive(true);
    SBehaviour::DisposeObject();
}
