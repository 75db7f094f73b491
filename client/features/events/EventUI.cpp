/*
 * Runs the event screen: it builds a column of tabs for the open season passes, roulettes and
 * attendance boards and shows one page for the selected tab. Selecting code just switches a toggle
 * on; the listener attached in CreateTab then calls OnTabChanged, which calls LoadPage to request
 * data where needed and fill a cached page. RebuildEventTabs has to run before a selection,
 * because it refills the toggle maps and the tab list that selection reads. Shortcuts leave
 * one-shot values that OnEnable or the pass response uses up.
 */
#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/PassTables.h"
#include "client/features/events/EventDailyReward.h"
#include "client/features/events/EventScreens.h"
#include "client/features/roulette/Roulette.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "platform/Format.h"

namespace {
constexpr const char* kUNNAMED_GROUP = "Group {0}";

// Maps a tab category to the event table's type. There is no default case, so a compiler with
// switch warnings on can point out a category added without a mapping; a value outside the enum
// ends as None.
EventData::kEVENT_TYPE KindOf(EventTab::EventCategory category) {
    switch (category) {
    case EventTab::EventCategory::SeasonPass: return EventData::kEVENT_TYPE::Pass;
    case EventTab::EventCategory::Roulette: return EventData::kEVENT_TYPE::Roulette;
    case EventTab::EventCategory::Attendance: return EventData::kEVENT_TYPE::Attendance;
    }
    return EventData::kEVENT_TYPE::None;
}

using sceneobjects::SetActive;
} // namespace

// ---- Tab --------------------------------------------------------------------

void EventTab::Init(int groupId, int badgeId) {
    m_GroupId = groupId;
    if (RedDotManualComponent* badge = m_RedDot.Get()) badge->Initialize({badgeId});
}

// Switches the parent of the "on" label rather than the label itself, so everything grouped under
// that parent appears and disappears with it.
void EventTab::ShowOn(bool on) {
    if (engine::Text* label = m_OnText.Get()) label->GetTransform()->Parent()->GetSceneObject()->SetActive(on);
}

// Both labels get the same text, so the wording stays the same when the tab changes between its on
// and off looks.
void EventTab::SetText(const std::string& label) {
    if (engine::Text* off = m_OffText.Get()) off->SetText(label);
    if (engine::Text* on = m_OnText.Get()) on->SetText(label);
}

// ---- The tab column ---------------------------------------------------------------

std::vector<EventUI::EventTabStruct> EventUI::CollectEventTabs(int64_t nowKst) {
    struct Entry {
        int Sort;
        int Index;
        EventTabStruct Tab;
    };
    const TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    std::vector<Entry> entries;
    // A group becomes a tab when the event table has a row for it, since that row supplies the
    // sort keys. An open group without a row is dropped silently.
    const auto add = [&](EventCategory category, int group, std::string label) {
        const EventData* row = tables->GetEventDataByType(KindOf(category), group);
        if (row) entries.push_back({row->Sort, row->Index, {category, group, std::move(label)}});
    };
    for (const PassGroupData* pass : tables->GetAllPassGroups()) {
        if (!pass || !tables->IsContentOpen(EventData::kEVENT_TYPE::Pass, pass->PassGroup, nowKst)) continue;
        add(EventCategory::SeasonPass, pass->PassGroup, texts->GetBundleText(pass->PassGroup_DESC));
    }
    for (const RouletteGroupData* roulette : tables->GetAllRouletteGroups()) {
        if (!roulette || !tables->IsContentOpen(EventData::kEVENT_TYPE::Roulette, roulette->RouletteGroup, nowKst)) continue;
        // A roulette with description index 0 has no text to look up and gets a generated label,
        // so group 7 reads "Group 7".
        add(EventCategory::Roulette, roulette->RouletteGroup,
            roulette->Index_DESC != 0 ? texts->GetBundleText(roulette->Index_DESC)
                                      : platform::Format(kUNNAMED_GROUP, {roulette->RouletteGroup}));
    }
    for (const AttendanceGroupData* board : tables->GetOpenAttendanceGroups())
        if (board) add(EventCategory::Attendance, board->Index, texts->GetBundleText(board->Index_DESC));
    // Orders by Sort, then by Index among equal Sort values, across all three categories. Entries
    // (Sort 2, Index 10), (1, 30) and (1, 20) come out as (1, 20), (1, 30), (2, 10). CreateTab
    // runs in this order, so it also decides which tab becomes the default.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        return a.Sort != b.Sort ? a.Sort < b.Sort : a.Index < b.Index;
    });
    std::vector<EventTabStruct> tabs;
    for (Entry& entry : entries) tabs.push_back(std::move(entry.Tab));
    return tabs;
}

// Reports the live tabs in creation order, reading each label back from the "on" text; a tab
// without that text gives an empty label.
std::vector<EventUI::EventTabStruct> EventUI::Tabs() const {
    std::vector<EventTabStruct> tabs;
    for (const auto& ref : m_Tabs) {
        EventTab* tab = ref.Get();
        if (!tab) continue;
        tabs.push_back({tab->Category(), tab->GroupId(), tab->m_OnText ? tab->m_OnText->GetText() : std::string()});
    }
    return tabs;
}

void EventUI::RebuildEventTabs(int64_t nowKst) {
    engine::Transform* root = m_EventTabsRoot.Get();
    if (!root) return;
    // The selection must be forgotten along with the old tabs. If the same category and group were
    // picked again after the rebuild, OnTabChanged would take it for a repeat and load no page.
    m_CurrentSelection.reset();
    engine::ToggleGroup* group = root->GetSceneObject()->GetComponent<engine::ToggleGroup>();
    if (!group) group = root->GetSceneObject()->AddComponent<engine::ToggleGroup>();
    group->SetAllowSwitchOff(false);
    m_ToggleGroup = group;
    m_DefaultToggleByCategory.clear();
    m_DefaultToggles.clear();
    m_ToggleMapByCategoryAndGroup.clear();
    m_GroupToggles.clear();
    m_DefaultSeasonPassToggle = nullptr;
    m_DefaultRouletteToggle = nullptr;
    m_DefaultAttendanceToggle = nullptr;
    // Destruction is immediate so that the old toggles have left the hierarchy before
    // EnsureFirstTab gathers every toggle under the root. With a deferred destroy they would still
    // be found there and put back into the group.
    for (const auto& ref : m_Tabs)
        if (EventTab* tab = ref.Get()) engine::Object::DestroyImmediate(tab->GetSceneObject());
    m_Tabs.clear();
    for (const EventTabStruct& entry : CollectEventTabs(nowKst)) CreateTab(entry);
}

void EventUI::CreateTab(const EventTabStruct& entry) {
    if (!m_TabPrefab) return;
    engine::SceneObject* copy = engine::Instantiate(*m_TabPrefab, m_EventTabsRoot.Get());
    EventTab* tab = copy ? copy->GetComponent<EventTab>() : nullptr;
    if (!tab) return;
    // Indexed by the numeric value of the category, so the order here must follow the enum.
    // Roulette group 7 yields an object named "Roulette_7".
    static constexpr const char* kNAMES[] = {"Pass_", "Roulette_", "Attendance_"};
    copy->SetName(kNAMES[static_cast<int>(entry.Category)] + std::to_string(entry.GroupId));
    tab->SetCategory(entry.Category);
    const EventData* row = TableManager::Instance()->GetEventDataByType(KindOf(entry.Category), entry.GroupId);
    tab->Init(entry.GroupId, row ? row->Index : 0);
    m_Tabs.emplace_back(tab);
    engine::Toggle* toggle = copy->GetComponentInChildren<engine::Toggle>(true);
    if (!toggle) return;
    // The copied toggle is cleared and switched off without notifying before it joins the group,
    // and its listener is attached last. Setting up a tab therefore can't start a page load.
    toggle->OnValueChanged().RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(m_ToggleGroup);
    // The first tab created for a category becomes its default, which SelectInternal falls back to
    // when no group is given or the group has no tab.
    auto& first = m_DefaultToggleByCategory[entry.Category];
    if (!first) {
        first = toggle;
        m_DefaultToggles.emplace_back(toggle);
    }
    m_ToggleMapByCategoryAndGroup[{entry.Category, entry.GroupId}] = toggle;
    m_GroupToggles.emplace_back(toggle);
    tab->SetText(entry.Label);
    tab->ShowOn(false);
    if (entry.Category == EventCategory::SeasonPass && !m_DefaultSeasonPassToggle) m_DefaultSeasonPassToggle = toggle;
    if (entry.Category == EventCategory::Roulette && !m_DefaultRouletteToggle) m_DefaultRouletteToggle = toggle;
    if (entry.Category == EventCategory::Attendance && !m_DefaultAttendanceToggle) m_DefaultAttendanceToggle = toggle;
    // The listener holds engine references and checks them on each call, because the toggle may
    // fire when the tab or the screen is already gone.
    engine::Ref<EventUI> self(this);
    engine::Ref<EventTab> look(tab);
    const EventCategory category = entry.Category;
    const int groupId = entry.GroupId;
    toggle->OnValueChanged().AddListener([self, look, category, groupId](bool on) {
        if (EventTab* t = look.Get()) t->ShowOn(on);
        if (EventUI* screen = self.Get()) screen->OnTabChanged(category, groupId, on);
    });
}

// ---- Selection -----------------------------------------------------------------

void EventUI::OnTabChanged(EventCategory category, int groupId, bool on) {
    // Moving between tabs reports one toggle going off and another going on; the off report has
    // done its work once the listener has changed the tab's look.
    if (!on) return;
    if (m_CurrentSelection && *m_CurrentSelection == std::pair{category, groupId}) return;
    SoundManager::Instance()->PlayUI(kSOUND_TAB);
    // The selection and category are stored before the calls below, since UpdateTipButton reads
    // both.
    m_CurrentSelection = {category, groupId};
    m_CurrentCategory = category;
    SetActive(m_PassContentRoot, category == EventCategory::SeasonPass);
    SetActive(m_RouletteContentRoot, category == EventCategory::Roulette);
    SetActive(m_AttendanceContentRoot, category == EventCategory::Attendance);
    UpdateTipButton();
    LoadPage(category, groupId);
}

// Selects the first live tab by switching every toggle off and then that one on. The full reset
// guarantees a real off-to-on change, which is what makes the listener run and the page load.
void EventUI::EnsureFirstTab() {
    engine::ToggleGroup* group = m_ToggleGroup.Get();
    engine::Transform* root = m_EventTabsRoot.Get();
    if (!group || !root) return;
    engine::Toggle* first = nullptr;
    for (const auto& ref : m_Tabs) {
        EventTab* tab = ref.Get();
        if (!tab) continue;
        first = tab->GetSceneObject()->GetComponentInChildren<engine::Toggle>(true);
        break;
    }
    if (!first) return;
    // A group that forbids switching off would keep one toggle on, so the ban is lifted while all
    // are cleared and restored before the first is switched on.
    group->SetAllowSwitchOff(true);
    for (engine::Toggle* toggle : root->GetSceneObject()->GetComponentsInChildren<engine::Toggle>(true)) {
        toggle->SetGroup(group);
        toggle->SetIsOn(false);
    }
    group->SetAllowSwitchOff(false);
    first->SetIsOn(true);
}

// Returns false when neither the group nor its category has a toggle, which tells SelectDeferred
// to try again. Without a toggle group it returns true, so no retry is made.
bool EventUI::SelectInternal(EventCategory category, std::optional<int> groupId) {
    engine::ToggleGroup* group = m_ToggleGroup.Get();
    if (!group) return true;
    engine::Toggle* found = nullptr;
    if (groupId) {
        auto it = m_ToggleMapByCategoryAndGroup.find({category, *groupId});
        if (it != m_ToggleMapByCategoryAndGroup.end()) found = it->second.Get();
    }
    if (!found) {
        auto it = m_DefaultToggleByCategory.find(category);
        if (it != m_DefaultToggleByCategory.end()) found = it->second.Get();
    }
    if (!found) return false;
    group->SetAllowSwitchOff(true);
    // The wanted toggle is left alone here, unlike in EnsureFirstTab. If it is already on, it sees
    // no change and its page isn't loaded again.
    for (engine::Toggle* toggle : group->Toggles())
        if (toggle != found) toggle->SetIsOn(false);
    group->SetAllowSwitchOff(false);
    found->SetIsOn(true);
    return true;
}

void EventUI::SelectDeferred(EventCategory category, std::optional<int> groupId) {
    if (SelectInternal(category, groupId)) return;
    // The retry is a coroutine, which needs an active object to run on. It makes one further
    // attempt on the next frame and ignores that result.
    if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(SelectNextFrame(category, groupId));
}

engine::Routine EventUI::SelectNextFrame(EventCategory category, std::optional<int> groupId) {
    co_await engine::NextFrame();
    SelectInternal(category, groupId);
}

// Entry point for shortcuts. The target is also stored in m_ShortcutOnce, so an OnEnable that
// rebuilds the tabs can select it in place of the first tab. The mission request is kept for
// passes alone and overwritten on each pass shortcut.
void EventUI::Open(EventCategory category, std::optional<int> groupId, bool mission) {
    m_ShortcutOnce = ShortcutOnce{category, groupId, true};
    if (category != EventCategory::SeasonPass) return SelectDeferred(category, groupId);
    m_OpenPassMissionOnce = mission;
    SelectDeferred(category, groupId);
    SeasonPass_Base* pass = m_SeasonPass.Get();
    // If the pass page is already showing, the mission tab opens at once and the flag is cleared.
    // Otherwise the flag waits for the response handler in LoadPage.
    if (mission && pass && pass->GetSceneObject()->ActiveInHierarchy()) {
        pass->OnTouchMissionTab();
        m_OpenPassMissionOnce = false;
    }
}

// ---- Pages ---------------------------------------------------------------------

template <typename T>
T* EventUI::TakePage() {
    engine::Ref<T>* slot = nullptr;
    if constexpr (std::is_same_v<T, SeasonPass_Base>) slot = &m_SeasonPass;
    else if constexpr (std::is_same_v<T, Roulette>) slot = &m_Roulette;
    else slot = &m_EventDailyReward;
    if (T* page = slot->Get()) return page;
    T* page = PrefabCreator::CreateBundleSUI<T>();
    if (!page) return nullptr;
    // A page is part of the screen: the back key and the top screen stay the screen's.
    page->UpdateUI(false, false);
    if (engine::Transform* root = m_Root.Get()) page->CacheTransform()->SetParent(root, false);
    *slot = page;
    return page;
}

void EventUI::LoadPage(EventCategory category, int groupId) {
    engine::Ref<EventUI> self(this);
    switch (category) {
    case EventCategory::SeasonPass:
        // The page is built in the response handler, after the pass list request has been
        // answered. The screen may have been destroyed by then, so the handler goes through the
        // reference and gives up if it is empty.
        NetworkManager::Instance()->ReqPassListAll(groupId, [self, groupId](const platform::JSONNode&, bool) {
            EventUI* screen = self.Get();
            if (!screen) return;
            if (SeasonPass_Base* page = screen->TakePage<SeasonPass_Base>()) {
                screen->SetSibling(page->CacheTransform());
                page->Show();
                page->BuildByEventUI(groupId);
                if (screen->m_OpenPassMissionOnce) {
                    page->OnTouchMissionTab();
                    screen->m_OpenPassMissionOnce = false;
                }
            }
            DataManager::Instance()->TriggerPassChanged(groupId);
            RedDotManager::Instance()->LocalRedDot(RedDotManager::Pass);
        });
        return;
    case EventCategory::Roulette:
        // The roulette page is built straight away, with no request made here first.
        if (Roulette* page = TakePage<Roulette>()) {
            SetSibling(page->CacheTransform());
            page->Show();
            page->BuildByEventUI(groupId);
        }
        return;
    case EventCategory::Attendance:
        NetworkManager::Instance()->ReqAttendanceList([self, groupId](const platform::JSONNode&, bool) {
            EventUI* screen = self.Get();
            if (!screen) return;
            if (EventDailyReward* page = screen->TakePage<EventDailyReward>()) {
                screen->SetSibling(page->CacheTransform());
                page->Show();
                page->BuildByEventUI(groupId);
            }
        });
        return;
    }
}

void EventUI::SetSibling(engine::Transform* page) {
    engine::Transform* root = m_Root.Get();
    if (page && root) {
        const int count = root->ChildCount();
        // Places the page just below the last m_FixedTop children of the root, which stay drawn
        // above it. The page itself is included in the count, hence the extra 1: with 5 children
        // and m_FixedTop 2 it goes to index 2, leaving 3 and 4 on top.
        page->SetSiblingIndex(count > m_FixedTop ? count - m_FixedTop - 1 : 0);
        // The pages loaded before lie wholly under this one: switched off, their
        // buttons take no taps meant for it and their tickers stop until their
        // tab shows them again (which builds them anew).
        auto cover = [page](engine::SceneObject* other) {
            if (other && other->GetTransform() != page) other->SetActive(false);
        };
        if (SeasonPass_Base* pass = m_SeasonPass.Get()) cover(pass->GetSceneObject());
        if (Roulette* roulette = m_Roulette.Get()) cover(roulette->GetSceneObject());
        if (EventDailyReward* daily = m_EventDailyReward.Get()) cover(daily->GetSceneObject());
    }
    UpdateTipButton();
}

void EventUI::UpdateTipButton() {
    const bool on = m_CurrentSelection && (m_CurrentCategory == EventCategory::SeasonPass || m_CurrentCategory == EventCategory::Roulette);
    SetActive(m_TipButton, on);
}

void EventUI::ClickBlock(bool on) { SetActive(m_ClickBlock, on); }

// ---- Showing and closing ----------------------------------------------------------

void EventUI::Initialization() {
    SUI::Initialization();
    RegisterAction(kHIDE_END_ACTION, [this] { OnEndAnimation(); });
}

void EventUI::Show() {
    // The begin and end calls must stay paired around the base call, here and in Hide; an early
    // return added between them would leave the change open.
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Show();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
    RebuildEventTabs(ServerClock::GetKST());
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_Show);
    EnsureFirstTab();
    UpdateTipButton();
    m_IsInitialized = true;
}

void EventUI::OnEnable() {
    SUI::OnEnable();
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_Show);
    // Until Show has completed once, building the tabs is left to Show. Later activations rebuild
    // them here, so groups that opened or closed in the meantime are picked up.
    if (!m_IsInitialized) return;
    RebuildEventTabs(ServerClock::GetKST());
    if (m_ToggleGroup) {
        if (m_ShortcutOnce && m_ShortcutOnce->Pending) {
            // Copied before the reset, which destroys the stored value; clearing it first also
            // means that the shortcut is used for one activation.
            const ShortcutOnce once = *m_ShortcutOnce;
            m_ShortcutOnce.reset();
            SelectDeferred(once.Category, once.GroupId);
        } else if (!m_Tabs.empty()) {
            EnsureFirstTab();
        }
    }
    UpdateTipButton();
}

void EventUI::Hide() {
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Hide();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void EventUI::OnTouchBack() {
    SoundManager::Instance()->PlayUI(kSOUND_BACK);
    // With no animation component there is nothing to play, so the closing step is called
    // directly.
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_Hide);
    else OnEndAnimation();
}

void EventUI::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_Hide);
    else OnEndAnimation();
}

void EventUI::OnTouchHome() {
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_Hide);
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void EventUI::OnTouchTip() {
    const int list = m_CurrentCategory == EventCategory::SeasonPass ? kTIP_LIST_PASS_INDEX
                     : m_CurrentCategory == EventCategory::Roulette ? kTIP_LIST_ROULETTE_INDEX
                                                                     : 0;
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([list](TipPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show(list, kTIP_PAGE_INDEX);
    });
}

// Switches the screen and its loaded pages off without destroying them, so TakePage can hand out
// the same instances next time.
void EventUI::OnEndAnimation() {
    GetSceneObject()->SetActive(false);
    if (SeasonPass_Base* pass = m_SeasonPass.Get()) pass->GetSceneObject()->SetActive(false);
    if (Roulette* roulette = m_Roulette.Get()) roulette->GetSceneObject()->SetActive(false);
    if (EventDailyReward* page = m_EventDailyReward.Get()) page->GetSceneObject()->SetActive(false);
}
