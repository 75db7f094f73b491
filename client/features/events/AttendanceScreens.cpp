/*
 * Runs the attendance screen and its column of tabs, one board shown at a time. Initialization
 * makes the slot pools; Initialize then fetches the current boards, builds the tabs and selects
 * the first. A tab that turns on sends itself to the screen as a message, and the screen shows
 * either the monthly or the daily view for the tab's board. The screen remembers the board on show
 * and ignores a repeated request for it, so that memory must be cleared before the same board can
 * be filled again.
 */
#include "client/features/events/AttendanceScreens.h"

#include "client/data/tables/MissionTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"

namespace {
constexpr int kTAB_POOL = 2;
}

// ---- Tabs -------------------------------------------------------------------

void DailyRewardTab::UpdateTab(const AttendanceGroupData& board) {
    m_GroupData = &board;
    GetSceneObject()->SetName("Tab_" + std::to_string(board.Index));
    const std::string title = TextManager::Instance()->GetBundleText(board.Index_DESC);
    if (engine::Text* off = m_TextOfTitleOff.Get()) off->SetText(title);
    if (engine::Text* on = m_TextOfTitleOn.Get()) on->SetText(title);
    // A reused tab may still show the look of its last selection, so it is matched to the toggle's
    // present state.
    ShowOn(IsOn());
}

void DailyRewardTab::ShowOn(bool on) {
    // The highlight is the parent object of the "on" label, so the whole group is switched and not
    // just the text.
    if (engine::Text* label = m_TextOfTitleOn.Get()) label->GetTransform()->Parent()->GetSceneObject()->SetActive(on);
}

void DailyRewardTab::OnToggle(bool on) {
    // The tab being switched off sends nothing; only the newly selected one reports to the screen.
    if (!on) return;
    UIInstanceManager::Instance()->SendObject<DailyReward>(DailyReward::kRECEIVE::UpdateTab, this);
}

void DailyRewardTab::DisposeObject() {
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Cleared without notification, so returning a tab does not select a board. Leaving the
        // group keeps a pooled tab from taking part in the next selection.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(nullptr);
    }
    m_GroupData = nullptr;
    // The pool is held weakly; if it is already gone, the tab is destroyed instead.
    if (auto pool = m_Pool.lock()) pool->Push(this);
    else engine::Object::Destroy(GetSceneObject());
    SBehaviour::DisposeObject();
}

void DailyRewardLeftTab::DisposeTabs() {
    // The list is moved out first, so the loop does not depend on m_Toggles while tabs are being
    // disposed.
    std::vector<engine::Ref<DailyRewardTab>> tabs = std::move(m_Toggles);
    m_Toggles.clear();
    for (const auto& ref : tabs)
        if (DailyRewardTab* tab = ref.Get()) tab->DisposeObject();
    m_IsToggleCreated = false;
}

void DailyRewardLeftTab::CreateToggleTabs(const std::vector<const AttendanceGroupData*>& boards) {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    engine::Transform* content = scroll ? scroll->Content() : CacheTransform();
    if (!m_Pool) m_Pool = std::make_shared<SimplePool<DailyRewardTab>>(
                      Pooling::LoadTemplate(PrefabPaths::GetPath<DailyRewardTab>(), true), content, kTAB_POOL, true);
    if (m_IsToggleCreated && m_Toggles.size() == boards.size()) return;
    DisposeTabs();
    bool hasMonthly = false;
    for (const AttendanceGroupData* board : boards) {
        if (!board) continue;
        // One tab stands for every monthly package.
        if (board->IsShopProduct) {
            if (hasMonthly) return;
            hasMonthly = true;
        }
        DailyRewardTab* tab = m_Pool->Pop();
        if (!tab) return;
        tab->SetPool(m_Pool);
        tab->CacheTransform()->SetParent(content, false);
        tab->CacheTransform()->SetAsLastSibling();
        tab->SetGroup(m_ToggleGroup.Get());
        tab->UpdateTab(*board);
        m_Toggles.emplace_back(tab);
    }
    m_IsToggleCreated = true;
}

// Sets every toggle silently and reports the match once at the end, so the screen gets one message
// however many toggles changed. A board without a tab turns all tabs off and sends nothing.
void DailyRewardLeftTab::SelectTab(const AttendanceGroupData& board) {
    DailyRewardTab* selected = nullptr;
    for (const auto& ref : m_Toggles) {
        DailyRewardTab* tab = ref.Get();
        if (!tab) continue;
        const bool on = tab->GroupData() && tab->GroupData()->Index == board.Index;
        if (engine::Toggle* toggle = tab->m_Toggle.Get()) toggle->SetIsOnWithoutNotify(on);
        tab->ShowOn(on);
        if (on) selected = tab;
    }
    if (selected) selected->OnToggle(true);
}

void DailyRewardLeftTab::ToggleOffAll() {
    for (const auto& ref : m_Toggles)
        if (DailyRewardTab* tab = ref.Get(); tab && tab->m_Toggle) {
            tab->m_Toggle->SetIsOnWithoutNotify(false);
            tab->ShowOn(false);
        }
}

void DailyRewardLeftTab::DisposeObject() {
    DisposeTabs();
    SBehaviour::DisposeObject();
}

// ---- The screen ---------------------------------------------------------------

void DailyReward::Initialization() {
    SUI::Initialization();
    AttendancePopup::CreatePools();
}

void DailyReward::Show() {
    // The begin and end calls must stay paired around the base call, here and in Hide.
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Show();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void DailyReward::Hide() {
    if (DailyRewardLeftTab* tabs = m_LeftTab.Get()) tabs->ToggleOffAll();
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Hide();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void DailyReward::Initialize() {
    m_ListOfAttendanceData = TableManager::Instance()->GetCurrentDefaultAttendanceList();
    // Without this reset, ReceiveObject would take the first board for the one already on show and
    // skip filling it.
    m_Data = nullptr;
    DailyRewardLeftTab* tabs = m_LeftTab.Get();
    if (!tabs) return;
    tabs->CreateToggleTabs(m_ListOfAttendanceData);
    if (!m_ListOfAttendanceData.empty()) tabs->SelectTab(*m_ListOfAttendanceData.front());
}

void DailyReward::ReceiveObject(const std::any& message, SBehaviour* obj) {
    // The pointer form of any_cast gives null for a message of another type instead of throwing,
    // so foreign messages are ignored.
    const auto* kind = std::any_cast<kRECEIVE>(&message);
    auto* tab = dynamic_cast<DailyRewardTab*>(obj);
    if (!kind || *kind != kRECEIVE::UpdateTab || !tab || !tab->GroupData()) return;
    const AttendanceGroupData* board = tab->GroupData();
    if (m_Data && m_Data->Index == board->Index) return;
    m_Data = board;
    if (engine::SceneObject* monthly = m_RootOfMonthly.Get()) monthly->SetActive(board->IsShopProduct);
    if (engine::SceneObject* daily = m_RootOfDaily.Get()) daily->SetActive(!board->IsShopProduct);
    if (board->IsShopProduct) {
        m_MonthlyPopup.UpdatePopup();
        return;
    }
    m_DailyPopup.UpdatePopup(*board);
    // Has to follow UpdatePopup, which hides the next-day mark on each slot it fills.
    m_DailyPopup.ShowNextDayAnimation();
}

void DailyReward::Notify(const std::any& notice) {
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (kind && *kind == kNOTIFY::OnTouchHome) OnTouchHome();
}

void DailyReward::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
    // The screen stays made; a later opening shows it again.
    m_Data = nullptr;
    Hide();
}

void DailyReward::OnTouchHome() {
    // Closes this screen through the normal escape path first, then the call below deals with the
    // others.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void DailyReward::FixedUpdate() {
    if (m_DailyPopup.IsActiveRemainTime()) m_DailyPopup.UpdateRemainTime();
}

void DailyReward::DisposeObject() {
    // The day slots go back to their pools before the base class disposes of the screen.
    m_DailyPopup.DisposePopup();
    m_ListOfAttendanceData.clear();
    m_Data = nullptr;
    SUI::DisposeObject();
}
