/*
 * Shows the rewards of one stage as up to three titled rows, one for each reward group, built from
 * pooled objects. StageRewardInformaiton looks up the stage's groups and what the player has
 * received, then fills one StageRewardScroll per group, which in turn fills itself with RewardItem
 * cells. Both clear their old children before adding new ones, so they can be updated repeatedly.
 */
#include "client/stage/StageRewardInformaiton.h"

#include <algorithm>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"

// ---- StageRewardScroll ----------------------------------------------------

RewardItem::kTAG StageRewardScroll::TagOf(kSTAGE_REWARD_GROUPS division, bool isObtained) {
    // Received wins over the group. First_Clear has no tag of its own here and shares Normal.
    if (isObtained) return RewardItem::kTAG::Done;
    return division == kSTAGE_REWARD_GROUPS::Purpose_Allclear ? RewardItem::kTAG::Achieve3Star : RewardItem::kTAG::Normal;
}

void StageRewardScroll::ClearCells() {
    // The pointers are copied out and the member list emptied before anything is disposed, so
    // m_Cells never holds cells that are being disposed.
    std::vector<RewardItem*> cells = Cells();
    m_Cells.clear();
    GameManager::DisposeObjectList(&cells);
}

std::vector<RewardItem*> StageRewardScroll::Cells() const {
    std::vector<RewardItem*> out;
    // Skips references whose cell no longer exists, so the result can be shorter than m_Cells.
    for (const auto& cell : m_Cells)
        if (RewardItem* c = cell.Get()) out.push_back(c);
    return out;
}

void StageRewardScroll::UpdateReward(kSTAGE_REWARD_GROUPS rewardDivision, const std::vector<const RewardData*>& rewards, bool isObtained) {
    m_Division = rewardDivision;
    m_RewardDatas = rewards;
    // Old cells go before new ones are requested; otherwise a reused row would show the rewards of
    // its last group as well.
    ClearCells();
    PrefabCreator::CreatePoolBundle<RewardItem>(static_cast<int>(rewards.size()));
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    // Falls back to the row's own transform when there is no scroll or it has no content.
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : CacheTransform();
    const RewardItem::kTAG tag = TagOf(rewardDivision, isObtained);
    for (const RewardData* row : m_RewardDatas) {
        // Null rows get no cell, so cell positions can differ from positions in m_RewardDatas.
        if (!row) continue;
        RewardItem* cell = Pooling::Instance()->Pop<RewardItem>(content);
        if (!cell) break;
        cell->UpdateRewardSlot(row->Item.ItemID, row->Item.Qty, kREWARD_TYPE::Item, kDECO_ALPHA);
        cell->SetActiveTag(tag);
        cell->Show();
        m_Cells.emplace_back(cell);
    }
    // A pooled row may still be scrolled from its last use, so it is put back to the start.
    if (scroll) scroll->SetHorizontalNormalizedPosition(0);
}

void StageRewardScroll::DisposeObject() {
    ClearCells();
    SBehaviour::DisposeObject();
    // Comes last, since a row in the pool can be handed out again and must already be empty by
    // then.
    Pooling::Instance()->Push<StageRewardScroll>(this);
}

// ---- StageRewardInformaiton -----------------------------------------------

const std::map<kSTAGE_REWARD_GROUPS, int>& StageRewardInformaiton::kREWARD_TITLE() {
    // Text ids of the row titles. UpdateReward reads them with at(), which throws on a missing
    // key, so a group added to its order list needs an entry here too.
    static const std::map<kSTAGE_REWARD_GROUPS, int> titles{{kSTAGE_REWARD_GROUPS::Purpose_Allclear, 357007},
                                                            {kSTAGE_REWARD_GROUPS::First_Clear, 357008},
                                                            {kSTAGE_REWARD_GROUPS::Normal_Clear, 357009}};
    return titles;
}

void StageRewardInformaiton::Awake() {
    RegisterAction(kEVENT_END_HIDE, [] { UIInstanceManager::Instance()->Destroy<StageRewardInformaiton>(); });
}

void StageRewardInformaiton::Initialization() {
    SUI::Initialization();
    // Three rows cover the largest case, one for each reward group.
    PrefabCreator::CreatePoolBundle<StageRewardScroll>(3);
}

void StageRewardInformaiton::Show() {
    SBehaviour::Show();
    if (engine::Animation* animation = m_RooAnimation.Get(); animation && animation->HasClip(m_AnimationShow))
        animation->Play(m_AnimationShow);
}

void StageRewardInformaiton::UpdateReward(int stageIndex) {
    // Must be set before the overload below runs, because that reads m_StageIndex to find the
    // groups already received.
    m_StageIndex = stageIndex;
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stageIndex);
    const StageRewardData groups = stage ? stage->RewardGroup : StageRewardData{};
    UpdateReward(groups.FirstClear, groups.PurposeAllclear, groups.NormalClear);
}

void StageRewardInformaiton::ClearScrolls() {
    std::vector<StageRewardScroll*> scrolls = RewardScrolls();
    m_RewardScrolls.clear();
    // The rows are disposed here, and each one clears its cells and returns itself to the pool.
    GameManager::DisposeObjectList(&scrolls);
}

std::vector<StageRewardScroll*> StageRewardInformaiton::RewardScrolls() const {
    std::vector<StageRewardScroll*> out;
    for (const auto& scroll : m_RewardScrolls)
        if (StageRewardScroll* s = scroll.Get()) out.push_back(s);
    return out;
}

void StageRewardInformaiton::UpdateReward(int firstClear, int purposeAllClear, int normalClear) {
    ClearScrolls();
    std::deque<kSTAGE_REWARD_GROUPS> notYet;
    std::deque<kSTAGE_REWARD_GROUPS> rewarded;
    DataManager::Instance()->GetStageRewardGroups(m_StageIndex, notYet, rewarded);
    // The row order is fixed: all purposes first, then first clear, then normal clear. Received
    // groups keep their place and only change their tag.
    const std::pair<kSTAGE_REWARD_GROUPS, int> order[] = {{kSTAGE_REWARD_GROUPS::Purpose_Allclear, purposeAllClear},
                                                          {kSTAGE_REWARD_GROUPS::First_Clear, firstClear},
                                                          {kSTAGE_REWARD_GROUPS::Normal_Clear, normalClear}};
    engine::ScrollRect* root = m_RootRewardScroll.Get();
    engine::Transform* content = root && root->Content() ? root->Content() : CacheTransform();
    TableManager* tables = TableManager::Instance();
    for (const auto& [division, groupId] : order) {
        // An id of 0 means the stage has no such group, so it gets neither a row nor a title.
        if (groupId == 0) continue;
        StageRewardScroll* scroll = Pooling::Instance()->Pop<StageRewardScroll>(content);
        if (!scroll) break;
        scroll->Show();
        const bool obtained = std::find(rewarded.begin(), rewarded.end(), division) != rewarded.end();
        scroll->UpdateReward(division, tables->GetRewardDatas(groupId), obtained);
        scroll->SetTitleText(TextManager::Instance()->GetBundleText(kREWARD_TITLE().at(division)));
        m_RewardScrolls.emplace_back(scroll);
    }
}

void StageRewardInformaiton::OnEscapeEvent() {
    engine::Animation* animation = m_RooAnimation.Get();
    // A second escape during the hide animation is ignored, so the clip does not start over.
    if (animation && animation->IsPlaying(m_AnimationHide)) return;
    // With no clip to raise the end event registered in Awake, the popup is destroyed directly.
    if (!animation || !animation->HasClip(m_AnimationHide)) {
        UIInstanceManager::Instance()->Destroy<StageRewardInformaiton>();
        return;
    }
    animation->Play(m_AnimationHide);
    UpdateUI(false, false);
    // Stops the popup from catching touches while it is fading out.
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetBlocksRaycasts(false);
}

void StageRewardInformaiton::DisposeObject() {
    // The rows sit under this popup, so they are returned to the pool before the popup itself is
    // disposed.
    ClearScrolls();
    SUI::DisposeObject();
}
