/*
 * Shows the monthly package popup and, once the slot animation reports its end, opens a reward
 * popup listing what the packages gave. That report also sets m_IsFinishAnimation, which unlocks
 * the escape key.
 */
#include "client/features/events/MonthlyPackagePopup.h"

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/CommonRewardPopup.h"

void MonthlyPackagePopup::Initialization() {
    SUI::Initialization();
    m_Popup.UpdatePopup();
}

void MonthlyPackagePopup::ShowRewardAnimation(int groupId) { m_Popup.ShowRewardAnimation(groupId); }

void MonthlyPackagePopup::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing.
    // The flag makes a repeated finish notice harmless: a second reward popup isn't opened.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::FinishSlotAnimation || m_IsFinishAnimation) return;
    m_IsFinishAnimation = true;
    std::vector<ViewRewardItem> rewards;
    for (const AttendanceGroupData* board : m_ListOfRewardDatas) {
        if (!board) continue;
        const AttendanceListData::Reward reward = MonthlyPackageSlot::PackageReward(*board);
        // A package without a reward adds nothing; the others still show theirs.
        if (reward.ItemID == 0 || reward.Qty == 0) continue;
        ViewRewardItem view;
        view.rewardType = reward.RewardType;
        view.tid = reward.ItemID;
        view.count = reward.Qty;
        rewards.push_back(view);
    }
    // The list is captured by value, so the callback doesn't depend on this function's local
    // vector.
    PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* popup) {
        popup->UpdatePopupSorting(rewards);
        popup->Show();
    });
}

void MonthlyPackagePopup::OnEscapeEvent() {
    if (!m_IsFinishAnimation) return;
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<MonthlyPackagePopup>();
}
