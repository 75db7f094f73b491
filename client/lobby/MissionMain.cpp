/*
 * Draws the daily or weekly mission list and redraws it as achievement data comes in. UpdateUI is
 * the centre: it sets the contents type, the bonus mission and the sorted rows, which the scroll
 * list's fill callback then reads by index. Show subscribes to changes of the top screen; when
 * this screen becomes the top one, it asks the server for the achievements, and the answer runs
 * UpdateUI again. The show clip's events block touches, reveal the rows in turn and release the
 * touches.
 */
#include "client/lobby/MissionMain.h"

#include "client/data/tables/MissionTables.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/ui/common/MissionListSlot.h"
#include "client/services/net/NetworkManager.h"
#include "engine/scene/Resources.h"

namespace {
using kCONTENTS_TYPE = MissionData::kCONTENTS_TYPE;

// The rows are taken by value because the routine goes on running after its caller has returned.
// Each row is looked up again when its turn comes; one that is gone by then is skipped but still
// uses up its interval.
engine::Routine RevealRows(std::vector<engine::Ref<MissionListSlot>> rows, float interval) {
    for (const engine::Ref<MissionListSlot>& row : rows) {
        if (MissionListSlot* slot = row.Get()) slot->ShowAnimation();
        co_await engine::WaitSeconds(interval);
    }
}

// Takes a snapshot of the cells the list has live right now, not of the whole mission list. Cells
// without a MissionListSlot are left out, and a null list gives no rows.
std::vector<engine::Ref<MissionListSlot>> LiveRows(engine::RecyclingScrollList* list) {
    std::vector<engine::Ref<MissionListSlot>> rows;
    if (!list) return rows;
    for (engine::SceneObject* cell : list->LiveCells())
        if (MissionListSlot* slot = cell->GetComponent<MissionListSlot>()) rows.emplace_back(slot);
    return rows;
}
} // namespace

const MissionData* MissionMain::BonusMission(kCONTENTS_TYPE contentsType) {
    TableManager* tables = TableManager::Instance();
    switch (contentsType) {
    case kCONTENTS_TYPE::DailyMission:
        return tables->GetMissionData(kMISSION_GROUP1::Mission, kMISSION_GROUP2::DailyMissionComplete, kMISSION_GROUP3::All);
    case kCONTENTS_TYPE::WeeklyMission:
        return tables->GetMissionData(kMISSION_GROUP1::Mission, kMISSION_GROUP2::WeeklyMissionComplete, kMISSION_GROUP3::All);
    default: return nullptr;
    }
}

void MissionMain::Initialization() {
    SUI::Initialization();
    // The clips reach these handlers by name, so a name changed here must change in the clips'
    // events as well.
    RegisterAction("OnAnimationStart", [this] { OnAnimationStart(); });
    RegisterAction("UpdateSlotAnimation", [this] { UpdateSlotAnimation(); });
    RegisterAction("OnAnimationEnd", [this] { OnAnimationEnd(); });
    RegisterAction(kHIDE_END_ACTION, [this] { Hide(); });
    if (engine::RecyclingScrollList* list = m_ScrollOfMission.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfMissionSlot)) list->SetCellTemplate(*tmpl);
}

void MissionMain::Notify(const std::any& notice) {
    m_Notices.Record(notice);
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    // A claim keeps the scroll position, so the player is not thrown back to the first row after
    // taking a reward.
    if (value && *value == kNOTIFY::ReceivedReward) RefreshFromServer(true);
}

void MissionMain::UpdateUI(kCONTENTS_TYPE contentsType) {
    m_ContentsType = contentsType;
    m_BonusMissionData = BonusMission(contentsType);
    std::vector<int> exclude;
    // The bonus mission is drawn in its own slot; without this exclusion it could appear among the
    // rows too.
    if (m_BonusMissionData) exclude.push_back(m_BonusMissionData->MissionClassID);
    m_Missions = MissionData::BasicSorting(TableManager::Instance()->GetMissionDatas(contentsType, exclude));
    if (engine::RecyclingScrollList* list = m_ScrollOfMission.Get()) {
        list->ClearCells();
        // The list keeps the callback after UpdateUI returns, so the callback holds a reference
        // that it checks on each fill instead of a bare pointer to the screen.
        engine::Ref<MissionMain> self(this);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            MissionMain* screen = self.Get();
            MissionListSlot* slot = cell ? cell->GetComponent<MissionListSlot>() : nullptr;
            // With 5 missions, indexes 0 to 4 are drawn, while -1 and 5 leave the cell as it is.
            if (!screen || !slot || index < 0 || index >= static_cast<int>(screen->m_Missions.size())) return;
            cell->SetName("Mission_" + std::to_string(index));
            slot->UpdateUI(*screen->m_Missions[static_cast<size_t>(index)]);
            cell->SetActive(true);
        });
        // The count comes before the refill, so that the cells are laid out for the new list.
        // m_Missions has already been replaced above, so the callback reads the new rows.
        list->SetTotalCount(static_cast<int>(m_Missions.size()));
        list->RefillCells(0);
    }
    UpdateBonusMission();
    UpdateTabs();
}

void MissionMain::UpdateBonusMission() {
    MissionListSlot* bonus = m_BonusMissionSlot.Get();
    if (!bonus) return;
    // A contents type without a bonus mission hides the slot, so it cannot go on showing the
    // previous tab's bonus.
    bonus->GetSceneObject()->SetActive(m_BonusMissionData != nullptr);
    if (m_BonusMissionData) bonus->UpdateUI(*m_BonusMissionData);
}

void MissionMain::UpdateTabs() {
    for (const ToggleTab& tab : m_ToggleTabs) {
        engine::Toggle* toggle = tab.Toggle.Get();
        if (!toggle) continue;
        const bool on = tab.Tab == m_ContentsType;
        // Set without notifying, so that redrawing the tabs does not itself count as a touch on
        // one of them.
        toggle->SetIsOnWithoutNotify(on);
        if (engine::Graphic* mark = toggle->CheckGraphic()) mark->GetSceneObject()->SetActive(on);
    }
}

void MissionMain::Show() {
    UpdateTabs();
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    // The flag keeps a second Show without a Hide in between from adding the handler twice. Hide
    // and DisposeObject remove the handler and clear the flag together.
    if (!m_IsSubscribed) {
        engine::Ref<MissionMain> self(this);
        order->OnChangedTopShow.Add(this, [self](SUI* top) {
            if (MissionMain* screen = self.Get()) screen->OnChangedTopShow(top);
        });
        m_IsSubscribed = true;
    }
}

void MissionMain::Hide() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
    order->OnChangedTopShow.Remove(this);
    m_IsSubscribed = false;
}

void MissionMain::DisposeObject() {
    // Checked first so that disposal does not reach for a manager that does not exist.
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
    m_IsSubscribed = false;
    SUI::DisposeObject();
}

void MissionMain::OnChangedTopShow(SUI* top) {
    // The event reports whichever screen is now on top, so changes that concern other screens are
    // ignored.
    if (top != this) return;
    RefreshFromServer(false);
}

void MissionMain::RefreshFromServer(bool keepScroll) {
    engine::Ref<MissionMain> self(this);
    // The list is redrawn from the store's content, error or not.
    NetworkManager::Instance()->ReqAchievementListAll([self, keepScroll](const platform::JSONNode&, bool) {
        MissionMain* screen = self.Get();
        // The answer can arrive after the screen is gone.
        if (!screen) return;
        engine::RecyclingScrollList* list = screen->m_ScrollOfMission.Get();
        // Read before UpdateUI, which refills from row 0 and so loses the position. The value is a
        // fraction of the scroll range, so if the number of rows changes, the same value can land
        // on different rows.
        const float position = list ? list->VerticalNormalizedPosition() : 0;
        screen->UpdateUI(screen->m_ContentsType);
        if (keepScroll && list) list->SetNormalizedPosition({list->HorizontalNormalizedPosition(), position});
    });
}

void MissionMain::OnEscapeEvent() {
    // The hide clip ends by hiding the screen; without clips the screen hides at once.
    engine::Animation* animation = m_Animation.Get();
    // The clip is used only while the object is active in the hierarchy, because hiding then
    // depends on the clip reaching its end event.
    if (animation && !m_AnimationHide.empty() && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
    else
        Hide();
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
}

void MissionMain::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void MissionMain::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(kTIP_LIST_INDEX, kTIP_PAGE_INDEX);
    });
}

// A toggle also reports being switched off, and the tab already shown needs no redraw; moving from
// weekly to daily therefore runs UpdateUI once.
void MissionMain::OnTouchDailyMission(bool isOn) {
    if (isOn && m_ContentsType != kCONTENTS_TYPE::DailyMission) UpdateUI(kCONTENTS_TYPE::DailyMission);
}

void MissionMain::OnTouchWeeklyMission(bool isOn) {
    if (isOn && m_ContentsType != kCONTENTS_TYPE::WeeklyMission) UpdateUI(kCONTENTS_TYPE::WeeklyMission);
}

// Claims for the contents type on show only. The callback itself refreshes just the badge;
// redrawing the rows is left to the ReceivedReward notice that Notify handles.
void MissionMain::OnTouchReceiveAll() {
    NetworkManager::Instance()->ReqAchievementRewardAll(m_ContentsType, [](const platform::JSONNode&, bool) {
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
    });
}

// Pairs with OnAnimationEnd: touches stay blocked until that event runs, so a clip that raises
// this one must raise the other too.
void MissionMain::OnAnimationStart() {
    for (const auto& group : m_ArrayOfCanvasGroup)
        if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(false);
    for (const auto& row : LiveRows(m_ScrollOfMission.Get()))
        if (MissionListSlot* slot = row.Get()) slot->GetSceneObject()->SetActive(false);
}

// The default delay of 3 gives 3 / 60 = 0.05 seconds between rows, so the tenth row starts about
// 0.45 seconds after the first.
void MissionMain::UpdateSlotAnimation() { StartRoutine(RevealRows(LiveRows(m_ScrollOfMission.Get()), m_ListSlotAnimDelay / 60.0f)); }

void MissionMain::OnAnimationEnd() {
    for (const auto& group : m_ArrayOfCanvasGroup)
        if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(true);
}
