/*
 * Fills the monthly package slots and plays their stamps. MonthlyPopup pairs slots with boards by
 * position, and a slot keeps a pointer to its board. Its state is not stored: GetState works it
 * out from the board and the player's attendance record on each call, so drawing, touch and stamp
 * follow the current data. A stamp ends in OnDoneAnimationCallback, which notifies
 * MonthlyPackagePopup. UpdateUI has to run before ShowAnimation, because a slot without a board
 * counts as inactive.
 */
#include "client/features/events/MonthlyPopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/events/AttendanceScreens.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/RewardItem.h"

namespace {
using sceneobjects::SetActive;
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
} // namespace

void MonthlyPackageSlot::Awake() {
    SBehaviour::Awake();
    // The callback is looked up by name, so whatever signals the end of the stamp has to use
    // exactly this string.
    RegisterAction(kDONE_ANIMATION_END, [this] { OnDoneAnimationCallback(); });
}

AttendanceListData::Reward MonthlyPackageSlot::PackageReward(const AttendanceGroupData& board) {
    const std::vector<AttendanceListData>* rows = TableManager::Instance()->GetAttendanceLists(board.Index);
    if (!rows || rows->empty()) return {kREWARD_TYPE::Item, 0, 0};
    // The first day is the row with the smallest Value, whatever the table order: rows 3, 1, 2
    // give the row with 1.
    const AttendanceListData& first = *std::ranges::min_element(*rows, {}, &AttendanceListData::Value);
    if (first.RewardItem.empty()) return {kREWARD_TYPE::Item, 0, 0};
    return first.RewardItem.front();
}

int MonthlyPackageSlot::RebuyLimit(const AttendanceGroupData& board) {
    const TableManager* tables = TableManager::Instance();
    const ShopData* product = tables->GetShopData(board.ProductID);
    if (!product) return 0;
    // The first attendance content with a reward period decides; later ones are not looked at.
    for (const ShopProductListData& content : tables->GetShopProductContents(product->ProductListGroup))
        if (content.RewardType == ShopProductListData::kREWARD_TYPE::Attendance && content.IsRewardPeriod) return content.RewardPeriod.Limited;
    return 0;
}

void MonthlyPackageSlot::UpdateUI(const AttendanceGroupData& board) {
    // Has to be set before GetState below, which reads the board from m_Data.
    m_Data = &board;
    TextManager* texts = TextManager::Instance();
    Write(m_TextOfTitle, texts->GetBundleText(board.Index_DESC));
    const AttendanceListData::Reward reward = PackageReward(board);
    if (RewardItem* item = m_RewardItem.Get()) item->UpdateRewardSlot(reward.ItemID, reward.Qty, reward.RewardType, kDECO_ALPHA);
    if (GetState() == kSTATE::Active) {
        SetActive(m_RootOfRewardDone, true);
        SetActive(m_RootOfPurchaseArrow, false);
        if (engine::Text* inducement = m_TextOfInducement.Get()) inducement->GetSceneObject()->SetActive(false);
        const int limit = RebuyLimit(board);
        int remaining = 0;
        // Called for the days it writes into remaining; its return value is not used.
        DataManager::Instance()->IsLimitAttendanceEnd(board.Index, 0, limit, remaining);
        // A package with no end set has no days to count down.
        remaining = std::max(remaining, 0);
        Write(m_TextOfState, texts->GetBundleTextFormating(kTEXT_REMAIN, {remaining}));
        // Without an attendance content there is no limit to count against.
        const bool rebuy = limit > 0 && remaining >= limit;
        SetActive(m_RootOfRebuy, rebuy);
        // With a limit of 5 and 8 days left the text gets 3. At 5 days left it gets 0, and at 4
        // the rebuy block is hidden.
        if (rebuy) Write(m_TextOfRebuyDate, texts->GetBundleTextFormating(kTEXT_REBUY, {remaining - limit}));
        return;
    }
    // Both branches set the same objects, so a slot redrawn after its package ran out keeps
    // nothing from the active look.
    SetActive(m_RootOfRewardDone, false);
    SetActive(m_RootOfRebuy, false);
    Write(m_TextOfState, texts->GetBundleText(kTEXT_INACTIVE));
    SetActive(m_RootOfPurchaseArrow, true);
    Write(m_TextOfInducement, texts->GetBundleTextFormating(kTEXT_INDUCEMENT, {texts->GetBundleText(board.Index_DESC), texts->GetItemName(reward.ItemID)}));
    if (engine::Text* inducement = m_TextOfInducement.Get()) inducement->GetSceneObject()->SetActive(true);
}

MonthlyPackageSlot::kSTATE MonthlyPackageSlot::GetState() const {
    if (!m_Data) return kSTATE::Inactive;
    auto record = DataManager::Instance()->GetAttendanceData(m_Data->Index);
    if (!record) return kSTATE::Inactive;
    // An endDate of 0 means no end. A package whose end equals the current time still counts as
    // active.
    if (record->endDate != 0 && record->endDate < ServerClock::GetUniversalTime()) return kSTATE::Inactive;
    return kSTATE::Active;
}

void MonthlyPackageSlot::OnTouchEvent() {
    if (GetState() == kSTATE::Active) return;
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // This slot may sit inside the popup being destroyed. The lines after it use just constants
    // and singletons, so they do not need the slot to survive.
    if (screens->GetObject<MonthlyPackagePopup>()) screens->Destroy<MonthlyPackagePopup>();
    else screens->Notify<DailyReward>(DailyReward::kNOTIFY::OnTouchHome);
    const std::vector<int> args{kMONTHLY_PAGE};
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    if (shortcuts->IsValidShortcut(kSHOP_SCENE, args)) shortcuts->MoveToAcquireLocation(kSHOP_SCENE, args);
}

void MonthlyPackageSlot::ShowAnimation(int groupId) {
    if (GetState() == kSTATE::Inactive) return;
    // A groupId of 0 addresses every active slot. A slot that is inactive or belongs to another
    // board returns without a notice, so nobody should wait for one from it.
    if (groupId != 0 && (!m_Data || groupId != m_Data->Index)) return;
    engine::Animation* animation = m_Animation.Get();
    // Without its clip the stamp ends at once.
    if (!animation || !animation->GetClip(m_AnimationDone)) return OnDoneAnimationCallback();
    AnimationExtension::PlayNaturally(*animation, m_AnimationDone);
}

void MonthlyPackageSlot::OnDoneAnimationCallback() {
    // Sent once per finished stamp: with groupId 0 and three active slots the popup gets three
    // notices.
    UIInstanceManager::Instance()->Notify<MonthlyPackagePopup>(MonthlyPackagePopup::kNOTIFY::FinishSlotAnimation);
}

void MonthlyPopup::UpdatePopup() {
    const std::vector<const AttendanceGroupData*> boards = TableManager::Instance()->GetMonthlyAttendanceList();
    for (size_t i = 0; i < m_ListOfMonthlyPackageSlot.size(); ++i) {
        MonthlyPackageSlot* slot = m_ListOfMonthlyPackageSlot[i].Get();
        // Skipping a missing slot still uses up its position, so the board at that index is not
        // moved to the next slot.
        if (!slot) continue;
        // A slot with no package to show would only show its template.
        const bool shown = i < boards.size() && boards[i];
        slot->GetSceneObject()->SetActive(shown);
        if (shown) slot->UpdateUI(*boards[i]);
    }
}

void MonthlyPopup::ShowRewardAnimation(int groupId) {
    for (const auto& ref : m_ListOfMonthlyPackageSlot)
        if (MonthlyPackageSlot* slot = ref.Get()) slot->ShowAnimation(groupId);
}
