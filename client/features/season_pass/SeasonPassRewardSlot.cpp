/*
 * Shows one level of the pass track with its free and paid rewards, and claims them. UpdateUI
 * fills in the rewards and hides the state marks; RefreshByLevel then sets locks, claimable marks
 * and done marks from the current level and the functions given to BindClaimContext. A touch on a
 * claim cover leads to Claim, which checks the item limits, asks the server, and on success
 * records the claim through the bound functions and opens the reward popup. RefreshByLevel relies
 * on what UpdateUI stored, so UpdateUI comes first.
 */
#include "client/features/season_pass/SeasonPassRewardSlot.h"

#include "client/data/tables/ItemTables.h"
#include "client/data/tables/PassTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/RewardItem.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void SetShown(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->GetSceneObject()->SetActive(on);
}
template <typename T>
void SetShown(const std::vector<engine::Ref<T>>& list, size_t i, bool on) {
    // The cells, covers, marks and locks are separate lists that may differ in length; an index
    // past the end of one is ignored, so callers can walk them together.
    if (i < list.size()) SetShown(list[i], on);
}

// Every reward of the track is shown and claimed as an item, whatever its row says.
std::vector<ViewRewardItem> AsItems(const std::vector<PassData::RewardItemData>& rewards) {
    std::vector<ViewRewardItem> items;
    for (const PassData::RewardItemData& reward : rewards) {
        ViewRewardItem item;
        item.rewardType = kREWARD_TYPE::Item;
        item.tid = reward.ItemID;
        item.count = reward.Qty;
        items.push_back(item);
    }
    return items;
}

void OpenRewardPopup(std::vector<ViewRewardItem> rewards) {
    // The callback owns its own copy of the list, so the rewards remain valid whenever the popup
    // is ready to take them.
    PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards = std::move(rewards)](CommonRewardPopup* popup) {
        popup->UpdatePopupSorting(rewards);
        popup->Show();
    });
}

} // namespace

// Leaves the slot in a neutral state: rewards visible, but no lock, mark or cover. The claim state
// appears with the next RefreshByLevel.
void SeasonPassRewardSlot::UpdateUI(const PassData& row) {
    m_level = row.Level;
    m_isPoint = row.IsPoint == 1;
    m_FreeRewards = AsItems(row.FreeReward);
    m_PaidRewards = AsItems(row.PaidReward);
    m_hasFreeReward = !m_FreeRewards.empty();
    m_paidCount = static_cast<int>(m_PaidRewards.size());
    if (engine::Text* text = m_LevelText.Get()) text->SetText(platform::Format("{0}", {m_level}));

    if (RewardItem* free = m_FreeRewardItem.Get()) {
        free->GetSceneObject()->SetActive(m_hasFreeReward);
        // The single free cell shows the first reward of the row; a claim still covers the whole
        // list.
        if (m_hasFreeReward) free->UpdateRewardSlot(m_FreeRewards[0].tid, m_FreeRewards[0].count, kREWARD_TYPE::Item, kDECO_ALPHA);
    }
    for (size_t i = 0; i < m_PaidRewardItems.size(); ++i) {
        RewardItem* cell = m_PaidRewardItems[i].Get();
        if (!cell) continue;
        const bool has = i < m_PaidRewards.size();
        // Cells beyond the row's rewards are switched off, and PaidCellInUse later reads this same
        // switch. With 2 rewards and 3 cells, the third goes dark and is passed over in
        // RefreshByLevel.
        cell->GetSceneObject()->SetActive(has);
        if (has) cell->UpdateRewardSlot(m_PaidRewards[i].tid, m_PaidRewards[i].count, kREWARD_TYPE::Item, kDECO_ALPHA);
    }

    for (const auto* obj : {&m_FreeActive, &m_FreeActiveBack, &m_FreeDone, &m_FreeDoneBack, &m_PaidLockBack, &m_PaidActiveBack, &m_PaidDoneBack})
        SetShown(*obj, false);
    for (size_t i = 0; i < m_PaidActiveMarks.size(); ++i) SetShown(m_PaidActiveMarks, i, false);
    for (size_t i = 0; i < m_PaidDoneMarks.size(); ++i) SetShown(m_PaidDoneMarks, i, false);
    for (size_t i = 0; i < m_PaidLock.size(); ++i) SetShown(m_PaidLock, i, false);
    SetShown(m_FreeClaimCover, false);
    for (size_t i = 0; i < m_PaidClaimCovers.size(); ++i) SetShown(m_PaidClaimCovers, i, false);
}

void SeasonPassRewardSlot::BindClaimContext(std::function<bool(int)> isFreeClaimed, std::function<bool(int, int)> isPaidClaimed,
                                            std::function<bool()> hasPremium, std::function<void(int)> claimFree,
                                            std::function<void(int)> claimPaid) {
    // Any of these may be left empty, as they are tested before use: without them nothing counts
    // as claimed, the premium track counts as not owned, and a successful claim is not recorded
    // locally.
    m_isFreeClaimed = std::move(isFreeClaimed);
    m_isPaidClaimed = std::move(isPaidClaimed);
    m_hasPremium = std::move(hasPremium);
    m_claimFree = std::move(claimFree);
    m_claimPaid = std::move(claimPaid);
}

bool SeasonPassRewardSlot::PaidCellInUse(size_t i) const {
    // Both bounds are needed, since a row may have more rewards than the slot has cells, or fewer.
    if (static_cast<int>(i) >= m_paidCount || i >= m_PaidRewardItems.size()) return false;
    const RewardItem* cell = m_PaidRewardItems[i].Get();
    return cell && cell->GetSceneObject()->ActiveSelf();
}

void SeasonPassRewardSlot::RefreshByLevel(int currentLevel) {
    // The slot's own level counts as reached: level 5 is open at a current level of 5 and closed
    // at 4.
    const bool reached = m_level <= currentLevel;
    const bool freeClaimed = m_isFreeClaimed && m_isFreeClaimed(m_level);
    SetShown(m_FreeActive, reached && m_hasFreeReward && !freeClaimed);
    SetShown(m_FreeActiveBack, reached && m_hasFreeReward && !freeClaimed);
    SetShown(m_FreeDone, m_hasFreeReward && freeClaimed);
    SetShown(m_FreeDoneBack, m_hasFreeReward && freeClaimed);
    if (engine::Button* cover = m_FreeClaimCover.Get()) {
        // This method runs repeatedly on the same slot, so old listeners are dropped first;
        // otherwise one touch would send several claims.
        cover->OnClick().RemoveAllListeners();
        const bool claimable = m_hasFreeReward && !freeClaimed && reached;
        cover->GetSceneObject()->SetActive(claimable);
        if (claimable) {
            engine::Ref<SeasonPassRewardSlot> self(this);
            cover->OnClick().AddListener([self] {
                if (SeasonPassRewardSlot* slot = self.Get()) slot->OpenClaimPopup_Free();
            });
        }
    }

    const bool premium = m_hasPremium && m_hasPremium();
    bool anyClaimable = false, anyClaimed = false;
    // Runs to the longest of the three lists, so that surplus covers and locks are hidden too.
    // With 2 cells, 3 covers and 1 lock there are 3 rounds, and the last only hides.
    const size_t cells = std::max({m_PaidRewardItems.size(), m_PaidClaimCovers.size(), m_PaidLock.size()});
    for (size_t i = 0; i < cells; ++i) {
        SetShown(m_PaidActiveMarks, i, false);
        SetShown(m_PaidDoneMarks, i, false);
        SetShown(m_PaidClaimCovers, i, false);
        SetShown(m_PaidLock, i, false);
        if (!PaidCellInUse(i)) continue;
        // The missing premium track outweighs the level: the cell shows its lock whether or not
        // the level is reached, and no cover is offered.
        if (!premium) {
            SetShown(m_PaidLock, i, true);
            continue;
        }
        const bool claimed = m_isPaidClaimed && m_isPaidClaimed(m_level, static_cast<int>(i));
        // A cell that is neither reached nor claimed matches neither branch and stays without a
        // mark.
        if (reached && !claimed) {
            SetShown(m_PaidActiveMarks, i, true);
            if (i < m_PaidClaimCovers.size())
                if (engine::Button* cover = m_PaidClaimCovers[i].Get()) {
                    cover->OnClick().RemoveAllListeners();
                    cover->GetSceneObject()->SetActive(true);
                    engine::Ref<SeasonPassRewardSlot> self(this);
                    // Copied into the listener because the loop variable is gone by the time of
                    // the touch.
                    const int index = static_cast<int>(i);
                    cover->OnClick().AddListener([self, index] {
                        if (SeasonPassRewardSlot* slot = self.Get()) slot->OpenClaimPopup_Paid(index);
                    });
                }
            anyClaimable = true;
        } else if (claimed) {
            SetShown(m_PaidDoneMarks, i, true);
            anyClaimed = true;
        }
    }
    SetShown(m_PaidLockBack, !premium);
    SetShown(m_PaidActiveBack, premium && anyClaimable);
    // The done background waits until nothing is left to claim: with one cell claimed and one
    // still claimable, the active background is shown instead.
    SetShown(m_PaidDoneBack, premium && anyClaimed && !anyClaimable);
}

// Puts on the claimed look directly, without asking the bound functions; a later RefreshByLevel
// works it out again from them, so the claim must be recorded there to last.
void SeasonPassRewardSlot::UpdateFreeDone() {
    SetShown(m_FreeClaimCover, false);
    SetShown(m_FreeActive, false);
    SetShown(m_FreeActiveBack, false);
    SetShown(m_FreeDone, true);
    SetShown(m_FreeDoneBack, true);
}

void SeasonPassRewardSlot::UpdatePaidDone() {
    for (size_t i = 0; i < m_PaidClaimCovers.size(); ++i) SetShown(m_PaidClaimCovers, i, false);
    for (size_t i = 0; i < m_PaidActiveMarks.size(); ++i) SetShown(m_PaidActiveMarks, i, false);
    for (size_t i = 0; i < m_PaidDoneMarks.size(); ++i) SetShown(m_PaidDoneMarks, i, true);
    SetShown(m_PaidActiveBack, false);
    SetShown(m_PaidLockBack, false);
    SetShown(m_PaidDoneBack, true);
}

// One reward over its limit is enough to refuse the whole claim, since a request covers the full
// list of a track. An empty list is never over the limit.
bool SeasonPassRewardSlot::IsOverLimit(const std::vector<ViewRewardItem>& rewards) {
    TableManager* tables = TableManager::Instance();
    for (const ViewRewardItem& reward : rewards)
        if (tables->IsWillExceeding(reward.tid, reward.count)) return true;
    return false;
}

void SeasonPassRewardSlot::OpenClaimPopup_Free() { Claim(false); }

// The index is not used: the request names only the level and the track, so a touch on any paid
// cover claims all paid rewards of the level.
void SeasonPassRewardSlot::OpenClaimPopup_Paid(int) { Claim(true); }

void SeasonPassRewardSlot::Claim(bool paid) {
    // A copy, because the answer may come after the slot is destroyed or filled with another row,
    // and the reward popup must still show what was claimed. The level is copied below for the
    // same reason.
    const std::vector<ViewRewardItem> rewards = paid ? m_PaidRewards : m_FreeRewards;
    if (rewards.empty()) return;
    if (IsOverLimit(rewards)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_EXCEEDING, false);
        return;
    }
    engine::Ref<SeasonPassRewardSlot> self(this);
    const int level = m_level;
    NetworkManager::Instance()->ReqPassReward(GroupId, level, paid, [self, paid, level, rewards](const platform::JSONNode&, bool isError) {
        // On an error the cover stays as it was, so the player can try the claim again.
        if (isError) return;
        if (SeasonPassRewardSlot* slot = self.Get()) {
            const auto& mark = paid ? slot->m_claimPaid : slot->m_claimFree;
            // Recorded before the popup opens, so that a refresh from then on can see the rewards
            // as claimed.
            if (mark) mark(level);
            if (paid)
                for (size_t i = 0; i < slot->m_PaidClaimCovers.size(); ++i) SetShown(slot->m_PaidClaimCovers, i, false);
            else
                SetShown(slot->m_FreeClaimCover, false);
        }
        // The red dot and the reward popup do not need the slot, so they follow even when it no
        // longer exists.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Pass);
        OpenRewardPopup(rewards);
    });
}
