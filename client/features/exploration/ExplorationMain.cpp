/*
 * Runs the exploration screen: a row of pooled area buttons plus the two batch actions, receive
 * all and automatic formation. Initialization builds the buttons once; after that Refresh makes
 * each one re-read its state and then recomputes the covers over the batch buttons, which also
 * decide whether a touch is accepted. A button reports its reward state through the static
 * OnRewardState, and the screen answers by checking all records again. Touching an unlocked area
 * hides this screen behind the detail popup, whose OnEscape brings it back and refreshes it. While
 * every area is blocked, a routine waits for the first to come free.
 */
#include "client/features/exploration/ExplorationMain.h"

#include <algorithm>
#include <limits>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/story/StoryManager.h"
#include "engine/core/Time.h"

namespace {
void Toast(int textId) { UIToastCanvas::Instance()->ShowToast(textId, false); }
void Sound(int key) { SoundManager::Instance()->PlayUI(key); }
using sceneobjects::SetActive;
} // namespace

// ---- Area button ------------------------------------------------------------------

void ExplorationMainButton::UpdateUI(const ExploreData& data) {
    Data = &data;
    if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(data.Index_DESC));
    if (engine::Image* picture = m_MainImage.Get()) {
        engine::Transform* frame = picture->GetSceneObject()->GetTransform();
        // The frame's size is measured once, before SetNativeSize overwrites it below. Measured
        // again on a reused button, it would give the previous picture's native size; 0 by 0
        // stands for not measured yet.
        if (m_ImageSize.x == 0 && m_ImageSize.y == 0) m_ImageSize = frame->SizeDelta();
        picture->SetSprite(StoryManager::Instance()->BackgroundSprite(data.SlotResource));
        if (picture->GetSprite()) {
            picture->SetNativeSize();
            const engine::Vector2 native = frame->SizeDelta();
            // Covers the frame: the larger of the two ratios.
            const float scale = native.x > 0 && native.y > 0 ? std::max(m_ImageSize.x / native.x, m_ImageSize.y / native.y) : 1;
            // A 400x300 frame with a 200x100 picture has ratios 2 and 3; scale 3 makes it 600x300,
            // which fills the height and overhangs the sides. With the smaller ratio a strip would
            // stay bare.
            frame->SetLocalScale({scale, scale, 1});
        }
    }
    // The old icons go back before new ones are taken, so a second UpdateUI does not add a second
    // set.
    ReturnRewardItems();
    engine::ScrollRect* rewards = m_RewardScroll.Get();
    for (const ExploreData::RewardData& reward : data.BasicReward) {
        auto* icon = Pooling::Instance()->Pop<ExplorationRewardItem>(rewards && rewards->Content() ? rewards->Content() : CacheTransform());
        if (!icon) continue;
        icon->SetScale(m_RewardSlotScale);
        icon->UpdateRewardSlot(reward);
        icon->Show();
        m_RewardItems.emplace_back(icon);
    }
    if (rewards) rewards->SetHorizontalNormalizedPosition(0);
    UpdateState();
}

// Holds what changes during play: lock, timer and reward mark. Refresh calls this alone and so
// leaves the picture and the reward icons untouched.
void ExplorationMainButton::UpdateState() {
    if (!Data) return;
    SetActive(m_RootLock, !Data->IsUnlock());
    if (const ContentsData* contents = TableManager::Instance()->GetContentsData(Data->ContentUnlock))
        if (engine::Text* text = m_UnlockConditionText.Get(); text && !contents->Value.empty())
            text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_UNLOCK_CONDITION, {contents->Value[0].Value}));
    if (ExplorationTimer* timer = m_ExplorationTimer.Get()) {
        timer->TryProcessTimer(Data);
        engine::Ref<ExplorationMainButton> self(this);
        // Assigned, not added, so repeated refreshes leave one handler. It holds a Ref and looks
        // the button up when the timer completes, so a button that is gone by then is skipped.
        timer->OnCompleteExplore = [self](const ExploreData& area) {
            if (ExplorationMainButton* button = self.Get()) button->UpdateRewardState(area);
        };
    }
    // Also checked at once, since an exploration may already be finished when the button is drawn.
    UpdateRewardState(*Data);
}

// The mark is read from the player's records, not from the timer, so the timer's completion and a
// plain refresh take the same path.
void ExplorationMainButton::UpdateRewardState(const ExploreData& data) {
    SetActive(m_RootComplete, DataManager::Instance()->IsExplorationRewardable(data.Index));
    OnRewardState.Invoke(data);
}

void ExplorationMainButton::OnEnable() {
    // Data is still null when Initialization shows a button before its first UpdateUI, and after
    // DisposeObject.
    if (ExplorationTimer* timer = m_ExplorationTimer.Get(); timer && Data) timer->TryProcessTimer(Data);
}

void ExplorationMainButton::OnTouch() {
    if (!Data) return;
    if (!Data->IsUnlock()) {
        Toast(kTEXT_LOCKED);
        Sound(kSOUND_REFUSED);
        return;
    }
    Sound(kSOUND_TOUCH);
    engine::Ref<ExplorationMainButton> self(this);
    // The row is captured instead of read from the button later, because DisposeObject may have
    // cleared Data by the time the popup is ready.
    const ExploreData* area = Data;
    PrefabCreator::CreateOrGetBundleSUI<ExplorationDetailPopup>([self, area](ExplorationDetailPopup* popup) {
        UIInstanceManager::Instance()->Hide<ExplorationMain>();
        ExplorationMainButton* button = self.Get();
        // The popup is reused, so this button's earlier listener is removed first; otherwise
        // opening the same area twice could run the handler twice on one escape.
        popup->OnEscape.Remove(button);
        if (button)
            popup->OnEscape.Add(button, [self] {
                if (ExplorationMainButton* b = self.Get()) b->OnEscapeDetailPopup();
            });
        popup->Show();
        popup->UpdateUI(*area);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void ExplorationMainButton::OnEscapeDetailPopup() {
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // Show has to come before the notice: Refresh does nothing while the screen is inactive.
    screens->Show<ExplorationMain>();
    screens->Notify<ExplorationMain>(ExplorationMain::kNOTI::Refresh);
}

void ExplorationMainButton::ReturnRewardItems() {
    for (const auto& item : m_RewardItems)
        if (ExplorationRewardItem* icon = item.Get()) icon->DisposeObject();
    m_RewardItems.clear();
}

void ExplorationMainButton::DisposeObject() {
    ReturnRewardItems();
    if (ExplorationTimer* timer = m_ExplorationTimer.Get()) timer->StopTimer();
    // Cleared before the button enters the pool, so that the next OnEnable does not start a timer
    // for the old area.
    Data = nullptr;
    Pooling::Instance()->Push<ExplorationMainButton>(this);
}

// ---- Screen ------------------------------------------------------------------------

void ExplorationMain::Initialization() {
    SUI::Initialization();
    engine::Ref<ExplorationMain> self(this);
    // Removing first keeps a single listener if Initialization runs again. The listener must be in
    // place before the loop below, where each UpdateUI already raises the event.
    ExplorationMainButton::OnRewardState.Remove(this);
    ExplorationMainButton::OnRewardState.Add(this, [self](const ExploreData& area) {
        if (ExplorationMain* screen = self.Get()) screen->CheckAnyReward(&area);
    });
    PrefabCreator::CreatePoolBundle<ExplorationMainButton>(kPOOL_COUNT);
    PrefabCreator::CreatePoolBundle<ExplorationRewardItem>(kPOOL_COUNT);
    engine::ScrollRect* scroll = m_MainButtonScroll.Get();
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : CacheTransform();
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(true)) {
        auto* button = Pooling::Instance()->Pop<ExplorationMainButton>(content);
        if (!button) break;
        button->GetSceneObject()->SetName("Area_" + std::to_string(area->Index));
        button->Show();
        button->UpdateUI(*area);
        m_MainButtons.emplace_back(button);
    }
}

void ExplorationMain::DisposeObject() {
    // The wait ends first, then the buttons return to the pool while the screen still exists. The
    // static event would otherwise go on holding this screen's listener.
    StopWaiting();
    for (const auto& button : m_MainButtons)
        if (ExplorationMainButton* b = button.Get()) b->DisposeObject();
    m_MainButtons.clear();
    ExplorationMainButton::OnRewardState.Remove(this);
    SUI::DisposeObject();
}

void ExplorationMain::OnDestroy() { ExplorationMainButton::OnRewardState.Remove(this); }

// The engine stops an inactive screen's routines; the next check may start a new wait.
void ExplorationMain::OnDisable() {
    m_WaitForUnblocking.reset();
    // If the flag stayed set, CheckCanExplore would take the stopped wait for a running one and
    // never start another.
    m_IsWaiting = false;
}

void ExplorationMain::Notify(const std::any& notice) {
    m_Notices.Record(notice);
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // foreign notices are recorded and otherwise ignored.
    const kNOTI* value = std::any_cast<kNOTI>(&notice);
    if (value && *value == kNOTI::Refresh) Refresh();
}

void ExplorationMain::UpdateUI() {
    // Only a full update rewinds the list; a Refresh notice leaves the player's scroll position
    // alone.
    if (engine::ScrollRect* scroll = m_MainButtonScroll.Get()) scroll->SetHorizontalNormalizedPosition(0);
    Refresh();
}

void ExplorationMain::Refresh() {
    // A notice that arrives while the screen is hidden is dropped, not queued, so whoever shows it
    // again must send Refresh afterwards.
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    for (const auto& button : m_MainButtons)
        if (ExplorationMainButton* b = button.Get()) b->UpdateState();
    CheckAnyReward(nullptr);
    CheckCanExplore();
}

// The area passed in is not used: one area without a reward says nothing about the others, so all
// records are read. With no records the cover is shown.
void ExplorationMain::CheckAnyReward(const ExploreData*) {
    bool any = false;
    if (auto records = DataManager::Instance()->GetExplorationDataAll())
        for (const auto& [step, record] : *records) any = any || (record && record->IsRewardable());
    SetActive(m_DeactiveButtonReceive, !any);
}

void ExplorationMain::CheckCanExplore() {
    DataManager* store = DataManager::Instance();
    // Stays true when there are no areas at all, so the cover is shown then too.
    bool allBlocked = true;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(false))
        if (store->IsReadyNewExplore(area->Index)) allBlocked = false;
    SetActive(m_DeactiveButtonAutoFormation, allBlocked);
    // A wait is of use only while every area is blocked. One at a time is enough, and an inactive
    // screen cannot run it.
    if (!allBlocked || m_IsWaiting || !IsActiveAndEnabled()) return;
    // Set before the start because the routine may finish inside StartRoutine and clear the flag;
    // set afterwards, it would stay true with nothing running.
    m_IsWaiting = true;
    engine::RoutineHandle handle = StartRoutine(WaitForUnblocking());
    // A wait with nothing to wait for ends before StartRoutine returns.
    if (m_IsWaiting) m_WaitForUnblocking = std::move(handle);
}

engine::Routine ExplorationMain::WaitForUnblocking() {
    DataManager* store = DataManager::Instance();
    float wait = std::numeric_limits<float>::max();
    bool anyUnlocked = false;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(false)) {
        anyUnlocked = true;
        const float block = store->GetExploreBlockTime(area->Index);
        // A block time of 0 is no block and must not win the minimum, so it counts as the largest
        // float. Times of 0, 90 and 30 give a wait of 30; if all are 0 there is nothing to wait
        // for.
        wait = std::min(wait, block == 0 ? std::numeric_limits<float>::max() : block);
    }
    if (anyUnlocked && wait != std::numeric_limits<float>::max()) {
        float waited = 0;
        while (waited < wait) {
            co_await engine::NextFrame();
            waited += engine::Time::DeltaTime();
        }
    }
    // Cleared before the check below, which returns early while a wait is marked as running.
    m_IsWaiting = false;
    m_WaitForUnblocking.reset();
    // Checks again only after a real wait; if areas are still blocked, that starts the next one.
    // Without the condition, a routine with nothing to wait for and CheckCanExplore would call
    // each other endlessly.
    if (anyUnlocked && wait != std::numeric_limits<float>::max()) CheckCanExplore();
}

void ExplorationMain::StopWaiting() {
    if (m_WaitForUnblocking) StopRoutine(m_WaitForUnblocking);
    m_WaitForUnblocking.reset();
    m_IsWaiting = false;
}

// Takes the best espers for one area out of esperDatas and returns them. The rest stay in the
// list, so a caller can pass it on for another area without using an esper twice. The result is
// shorter than the formation size when too few are left.
UserList<UserEsperData> ExplorationMain::MakeAutoFormation(UserList<UserEsperData>& esperDatas, const ExploreData& exploreData) {
    const ConfigData* row = nullptr;
    // A negative setting is raised to 0 first; converted directly to size_t it would become a huge
    // size.
    const auto size = static_cast<size_t>(std::max(0, TableManager::Instance()->ExploreFormationMin(row)));
    struct Entry {
        std::shared_ptr<UserEsperData> esper;
        const ActorData* actor;
    };
    std::vector<Entry> entries;
    for (const auto& esper : esperDatas)
        if (esper) entries.push_back({esper, TableManager::Instance()->GetActorData(esper->tid)});
    // Lower keys come first, and false sorts before true, hence the negations. Element outranks
    // team, then grade and level from high to low, then tid from low to high. Of two espers with
    // the right element, a grade 2 in the right team beats a grade 3 outside it. An esper without
    // a table row counts as no match and grade 0.
    auto key = [&exploreData](const Entry& e) {
        const bool element = e.actor && exploreData.CheckElementalCondition(*e.actor);
        const bool team = e.actor && exploreData.CheckTeamCondition(*e.actor);
        const int grade = e.actor ? static_cast<int>(e.actor->Grade) : 0;
        return std::tuple(!element, !team, -grade, -e.esper->level, e.esper->tid);
    };
    std::stable_sort(entries.begin(), entries.end(), [&key](const Entry& a, const Entry& b) { return key(a) < key(b); });
    UserList<UserEsperData> chosen, rest;
    // With size 3 and five entries, the first three are chosen and two are left over. The
    // leftovers keep this area's sorted order, not the order they came in.
    for (const Entry& e : entries) (chosen.size() < size ? chosen : rest).push_back(e.esper);
    esperDatas = std::move(rest);
    return chosen;
}

void ExplorationMain::Show() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
}

void ExplorationMain::Hide() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
    // The next Refresh after the screen is shown starts a new wait if every area is still blocked.
    StopWaiting();
}

void ExplorationMain::OnEscapeEvent() {
    Hide();
    Sound(kSOUND_CLOSE);
}

void ExplorationMain::OnTouchBack() { OnEscapeEvent(); }

void ExplorationMain::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void ExplorationMain::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void ExplorationMain::OnTouchReceiveAll() {
    // The cover set by CheckAnyReward is the gate here. If the cover object is absent the touch
    // goes on, and the empty check further down stops a request without steps.
    if (engine::SceneObject* cover = m_DeactiveButtonReceive.Get(); cover && cover->ActiveSelf()) {
        Toast(kTEXT_NOTHING_TO_RECEIVE);
        return;
    }
    std::vector<int> steps;
    if (auto records = DataManager::Instance()->GetExplorationDataAll())
        for (const auto& [step, record] : *records)
            if (record && record->IsRewardable()) steps.push_back(record->step);
    if (steps.empty()) return;
    // The reply handler holds nothing of this screen, so it can arrive after the screen has
    // closed. The red dot is updated only on success.
    NetworkManager::Instance()->ReqExploreReward(steps, [](const platform::JSONNode&, bool isError) {
        if (!isError) RedDotManager::Instance()->LocalRedDot(RedDotManager::Exploration);
    });
}

void ExplorationMain::OnTouchAutoFormation() {
    if (engine::SceneObject* cover = m_DeactiveButtonAutoFormation.Get(); cover && cover->ActiveSelf()) {
        Sound(kSOUND_REFUSED);
        Toast(kTEXT_NO_AREA_READY);
        return;
    }
    const ConfigData* row = nullptr;
    const int size = TableManager::Instance()->ExploreFormationMin(row);
    // At least one formation's worth of espers must be at home: with a minimum of 3 and 2 free,
    // the touch is refused before the popup is created.
    if (static_cast<int>(DataManager::Instance()->NoExploringEspers().size()) < size) {
        Sound(kSOUND_REFUSED);
        Toast(kTEXT_TOO_FEW_ESPERS);
        return;
    }
    Sound(kSOUND_BATCH);
    PrefabCreator::CreateBundleSUI<ExplorationSettingPopup>([](ExplorationSettingPopup* popup) {
        // The automatic setting is made before Show, so the popup does not appear unfilled.
        popup->SettingByAutomatic();
        popup->Show();
    });
}
