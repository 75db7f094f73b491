/*
 * Groups the rewards of a claim by area and shows a pooled row for each group. UpdateUI fills
 * m_Rows first, builds the visible rows from it, then starts the opening animation and resets the
 * scroll position. Repeat reads the areas back from the visible rows, hands them to the batch
 * popup and closes this one. Initialization sets up the pools that the rows and their member icons
 * are taken from.
 */
#include "client/features/exploration/ExplorationRewardPopup.h"

#include <algorithm>

#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationSettingListSlot.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/ExplorationClaim.h"

void ExplorationRewardPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<ExplorationSettingListSlot>(kROW_POOL);
    PrefabCreator::CreatePoolBundle<ExplorationCharacterListSlot>(kMEMBER_POOL);
}

void ExplorationRewardPopup::UpdateUI(const std::vector<ViewRewardItem>& viewRewards) {
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    ClearRows();
    for (const ViewRewardItem& reward : viewRewards) {
        // Rewards for areas 5, 2, 5 give two rows: 5 with two rewards, then 2 with one.
        auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return r.step == reward.step; });
        // The iterator has to be the one insert returns, because growing the vector invalidates
        // earlier ones.
        if (row == m_Rows.end()) row = m_Rows.insert(m_Rows.end(), Row{reward.step, {}});
        row->rewards.push_back(reward);
    }
    engine::ScrollRect* scroll = m_ExplorationScroll.Get();
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : CacheTransform();
    for (const Row& row : m_Rows) {
        auto* slot = Pooling::Instance()->Pop<ExplorationSettingListSlot>(content);
        // Without a slot the fill stops, while m_Rows still holds all the groups.
        if (!slot) break;
        slot->GetSceneObject()->SetName("Row_" + std::to_string(row.step));
        slot->UpdateResultUI(row.step, row.rewards, ExplorationClaim::RecordBeforeMerge(row.step));
        slot->Show();
        m_ExplorationList.emplace_back(slot);
    }
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && !m_AnimationShow.empty()) {
        animation->Stop();
        animation->Play(m_AnimationShow);
    }
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
    if (IsActiveAndEnabled()) StartRoutine(ScrollToTop());
}

// The rows' layout settles a frame later; the list starts at its top again then.
engine::Routine ExplorationRewardPopup::ScrollToTop() {
    co_await engine::NextFrame();
    if (engine::ScrollRect* scroll = m_ExplorationScroll.Get()) scroll->SetVerticalNormalizedPosition(0);
}

void ExplorationRewardPopup::OnTouchRepeat() {
    std::vector<int> areas;
    // A row whose area has no table entry carries a null Data and is left out of the repeat.
    for (const auto& slot : m_ExplorationList)
        if (const ExplorationSettingListSlot* row = slot.Get(); row && row->Data) areas.push_back(row->Data->Index);
    // The areas are captured by value, so the callback needs nothing from this popup, which is
    // closed right below.
    PrefabCreator::CreateBundleSUI<ExplorationSettingPopup>([areas](ExplorationSettingPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->SettingByUserdata(areas);
        popup->Show();
    });
    OnEscapeEvent();
}

void ExplorationRewardPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<ExplorationRewardPopup>();
}

// Runs before a new fill and at disposal. The groups and the visible rows are dropped together, so
// Rows() does not describe rows that have gone back to the pool.
void ExplorationRewardPopup::ClearRows() {
    m_Rows.clear();
    for (const auto& slot : m_ExplorationList)
        if (ExplorationSettingListSlot* row = slot.Get()) row->DisposeObject();
    m_ExplorationList.clear();
}

void ExplorationRewardPopup::DisposeObject() {
    ClearRows();
    SUI::DisposeObject();
}
