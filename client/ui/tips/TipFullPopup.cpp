/*
 * Drives the tips browser from opening to delayed closing. Every opening ends in UpdateUI, which
 * stores the requested topic and page as pending values and starts a category switch;
 * GroupSwitchFlow then has PlayContentChange rebuild the topic slots and use up those values.
 * Selecting a topic fills m_PagedTips, and text, image and indicators follow from that list and
 * m_CurrentPage, so both must be set before the refresh calls. Flags guard the timed routines: a
 * category press during a switch is kept for later, while a page button press during the input
 * lock is dropped.
 */
#include "client/ui/tips/TipFullPopup.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/LoadingTables.h"
#include "client/ui/tips/TipRules.h"
#include "client/ui/tips/TipWidgets.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/ui/LayoutRebuilder.h"

void TipFullPopup::Show() { UpdateUI(0, std::nullopt, std::nullopt, 0, true, true); }

void TipFullPopup::OpenAt(int listGroupDesc, int pageIndex) {
    UpdateUI(0, std::nullopt, listGroupDesc, pageIndex, true, true);
}

void TipFullPopup::OpenByTipIndex(int tipIndex) {
    for (const TipListData* row : TableManager::Instance()->GetAllTipListData())
        if (row && row->Index == tipIndex) {
            // Page 0 is just a start value here: UpdateUI finds the row again by tipIndex and
            // replaces it with the tip's own position.
            UpdateUI(row->TipGroup, tipIndex, row->ListGroup_DESC, 0, true, true);
            return;
        }
    UpdateUI(0, std::nullopt, std::nullopt, 0, true, true);
}

void TipFullPopup::UpdateUI(int groupId, std::optional<int> tipIndex, std::optional<int> listGroupDesc, int pageIndex,
                            bool ensureShown, bool playShowAnim) {
    // Every opening reads the range, so that a shortcut opening first hides the same tips.
    InitPlatformLock();
    if (m_Closing) {
        // Reopened while it was closing: the browser stays, in the sorting list it left, and takes touches again.
        if (m_DestroyRoutine) StopRoutine(m_DestroyRoutine);
        std::vector<SUI*> listed = UIOrderManager::Instance()->GetList(ParentCanvasTag);
        // The search keeps the browser from being registered twice if it is already back in the
        // list.
        if (std::find(listed.begin(), listed.end(), this) == listed.end()) UIOrderManager::Instance()->RegisterSUI(this);
        SetBlocksTouches(true);
    }
    m_DestroyRoutine = nullptr;
    m_Closing = false;
    if (ensureShown) SBehaviour::Show();
    // Marks this as an opening. OnClickGroupButton then accepts even the category already shown,
    // GroupSwitchFlow skips its first wait and the content clip, and ListSwitchAnim records the
    // slot without a fade.
    m_FirstInitialized = false;
    if (playShowAnim) PlayClip(m_AnimationShow);
    if (!Pooling::Instance()->HasKey<TipListSlot>()) Pooling::Instance()->Create<TipListSlot>(m_TipListSlotPrefab, 5);

    // Kept for PlayContentChange, since the slots to select from are rebuilt there and not here.
    m_PendingListGroupDesc = listGroupDesc;
    m_PendingPageIndex = std::max(0, pageIndex);
    // A tip index overrides the topic and page passed in; an index that no row has leaves them as
    // they were.
    if (tipIndex) {
        std::vector<const TipListData*> rows = TableManager::Instance()->GetAllTipListData();
        auto found = std::find_if(rows.begin(), rows.end(), [&](const TipListData* r) { return r && r->Index == *tipIndex; });
        if (found != rows.end()) {
            m_PendingListGroupDesc = (*found)->ListGroup_DESC;
            m_PendingPageIndex = std::max(0, TipRules::PositionInTopic(rows, **found));
        }
    }
    // An opening re-aims the browser at once: a switch still running would keep it waiting
    // and, for the same category, drop the topic asked for.
    if (m_GroupSwitchRoutine) StopRoutine(m_GroupSwitchRoutine);
    // A stopped routine never reaches its own cleanup, so its flag and its queued press are reset
    // here. With the flag left on, the OnClickGroupButton call below would just queue the
    // category.
    m_GroupSwitchRoutine = nullptr;
    m_IsGroupSwitching = false;
    m_PendingGroupId.reset();
    StartRoutine(ShowGroupsFlow());
    OnClickGroupButton(groupId);
}

// ---- Categories ----

void TipFullPopup::OnClickGroupButton(int groupId) {
    static const std::map<int, int> kTITLES{{0, kTOTAL}, {1, kBATTLE}, {2, kSYSTEM}};
    // Title and tab change at the press, before the list does. An id outside 0 to 2 leaves the
    // title as it is.
    if (auto it = kTITLES.find(groupId); it != kTITLES.end())
        if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(it->second));
    if (TipLeftTab* tab = m_LeftTab.Get()) tab->SetByGroupId(groupId);
    // During a switch the list still shows the category switched from: a press of that one
    // is a request too, so the last press always wins.
    if (m_IsGroupSwitching) {
        m_PendingGroupId = groupId;
        return;
    }
    if (groupId == m_CurrentGroup && m_FirstInitialized) return;
    if (m_GroupSwitchRoutine) StopRoutine(m_GroupSwitchRoutine);
    m_GroupSwitchRoutine = StartRoutine(GroupSwitchFlow(groupId));
}

// Runs one category switch: shut the buttons, rebuild the list, refresh the page, wait, reopen the
// buttons, then serve a press made meanwhile. The handle is kept in m_GroupSwitchRoutine so that
// UpdateUI can stop it at either wait.
engine::Routine TipFullPopup::GroupSwitchFlow(int next) {
    m_IsGroupSwitching = true;
    SetGroupButtonsInteractable(false);
    // Compared again after the rebuild: if another switch has taken a newer number by then, this
    // one ends without touching the page.
    const int version = ++m_GroupSwitchVersion;
    // Read once at the start, because the flag is set further down and the steps in between must
    // agree on it.
    const bool first = !m_FirstInitialized;
    if (!first) co_await engine::WaitSeconds(0.12);
    PlayContentChange(next);
    if (m_GroupSwitchVersion != version) co_return;
    if (!first) PlayAnimation(m_ContentChange, nullptr);
    ShowCurrentPageText();
    UpdateIndicators();
    UpdateTipImageByCurrentTip();
    // No clip plays on an opening, so the content is made visible directly, also when an earlier
    // topic fade left it at alpha 0. The flag is set after the rebuild so that toggles switched on
    // there do not start a fade.
    if (first) {
        ShowContent();
        m_FirstInitialized = true;
    }
    co_await engine::WaitSeconds(0.2);
    m_IsGroupSwitching = false;
    SetGroupButtonsInteractable(true);
    // Taken and cleared before the next switch starts, so it is served once. If a switch to 1 is
    // running and 2 and then 0 are pressed, 0 alone follows; if the last press is 1 again, nothing
    // follows.
    std::optional<int> pending = m_PendingGroupId;
    m_PendingGroupId.reset();
    m_GroupSwitchRoutine = nullptr;
    if (pending && *pending != next) m_GroupSwitchRoutine = StartRoutine(GroupSwitchFlow(*pending));
}

// Brings in the category buttons: all are hidden and shut, the layout is rebuilt, and after the
// waits they appear and play their clips.
engine::Routine TipFullPopup::ShowGroupsFlow() {
    auto group = [](engine::SceneObject* obj) {
        auto* fade = obj->GetComponent<engine::CanvasGroup>();
        return fade ? fade : obj->AddComponent<engine::CanvasGroup>();
    };
    for (engine::Ref<engine::SceneObject>& ref : m_GroupButtons) {
        engine::SceneObject* obj = ref.Get();
        if (!obj) continue;
        if (!obj->ActiveSelf()) obj->SetActive(true);
        // Disabled while the button is hidden, so that its clip starts from the second loop, once
        // the button can be seen.
        if (auto* animation = obj->GetComponent<engine::Animation>()) animation->SetEnabled(false);
        engine::CanvasGroup* fade = group(obj);
        fade->SetAlpha(0);
        fade->SetInteractable(false);
        fade->SetBlocksRaycasts(false);
    }
    if (engine::Transform* container = m_GroupContainer.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // Both waits keep the buttons invisible until the end of the next frame, so the rebuilt layout
    // is in place before they appear.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    for (engine::Ref<engine::SceneObject>& ref : m_GroupButtons) {
        engine::SceneObject* obj = ref.Get();
        if (!obj) continue;
        engine::CanvasGroup* fade = group(obj);
        fade->SetAlpha(1);
        // A switch still running keeps the buttons shut until it ends.
        fade->SetInteractable(!m_IsGroupSwitching);
        fade->SetBlocksRaycasts(!m_IsGroupSwitching);
        if (auto* animation = obj->GetComponent<engine::Animation>()) {
            animation->SetEnabled(true);
            animation->Play();
        }
    }
}

void TipFullPopup::SetGroupButtonsInteractable(bool on) {
    for (engine::Ref<engine::SceneObject>& ref : m_GroupButtons) {
        engine::SceneObject* obj = ref.Get();
        if (!obj) continue;
        auto* fade = obj->GetComponent<engine::CanvasGroup>();
        // The fade group is added where a button has none, so this also works before
        // ShowGroupsFlow has reached that button.
        if (!fade) fade = obj->AddComponent<engine::CanvasGroup>();
        fade->SetInteractable(on);
        fade->SetBlocksRaycasts(on);
    }
    for (engine::Ref<engine::Button>* button : {&m_AllButton, &BattleButton, &SystemButton})
        if (engine::Button* b = button->Get()) b->SetInteractable(on);
}

// ---- Topic list ----

void TipFullPopup::PlayContentChange(int tipGroupId) {
    m_CurrentGroup = tipGroupId;
    for (engine::Ref<TipListSlot>& ref : m_ListSlots)
        if (TipListSlot* slot = ref.Get()) {
            // Switched off silently, so that clearing the old list does not select anything.
            slot->SetIsOnSilently(false);
            // Forget the owner and the listener before parking: a parked slot is never disposed.
            slot->ResetForPool();
            Pooling::Instance()->Push<TipListSlot>(slot);
        }
    m_ListSlots.clear();
    // The old slot is now in the pool and may come back for another topic; ListSwitchFlow must not
    // play an off animation on it.
    m_CurrentOnSlot = nullptr;

    std::vector<const TipListData*> rows = TipRules::SortedRows(TableManager::Instance()->GetAllTipListData(), tipGroupId);
    engine::Transform* content = m_ListScroll.Get() ? m_ListScroll.Get()->Content() : nullptr;
    for (int topic : TipRules::Topics(rows, [this](int index) { return IsHiddenIndex(index); })) {
        // Without a scroll view the slots go under the browser's own transform.
        TipListSlot* slot = Pooling::Instance()->Pop<TipListSlot>(content ? content : CacheTransform());
        if (!slot) continue;
        // Shown before its toggle is set: the toggle's lock needs a live routine.
        slot->Show();
        const std::string label = TextManager::Instance()->GetBundleText(topic);
        slot->Initialize(label, m_ListToggle.Get(), false, topic, this);
        slot->SetText(label);
        slot->SetListGroupDesc(topic);
        // Named by place, so that a scenario or a tutorial step finds the n-th topic.
        slot->GetSceneObject()->SetName("Slot_" + std::to_string(m_ListSlots.size()));
        // Added after the naming above, which uses the size as the slot's place: the first slot is
        // Slot_0.
        m_ListSlots.push_back(slot);
    }
    if (engine::ToggleGroup* group = m_ListToggle.Get()) group->SetAllTogglesOff(true);

    if (m_PendingListGroupDesc) {
        const int topic = *m_PendingListGroupDesc;
        // Used up before the search, so a later category switch starts at its first topic instead
        // of jumping back to this one.
        m_PendingListGroupDesc.reset();
        auto found = std::find_if(m_ListSlots.begin(), m_ListSlots.end(),
                                  [&](const engine::Ref<TipListSlot>& s) { return s.Get() && s.Get()->ListGroupDesc() == topic; });
        if (found != m_ListSlots.end()) {
            if (engine::Toggle* toggle = found->Get()->SlotToggle.Get()) toggle->SetIsOn(true);
            OnSelectListGroup(topic);
            // Set after OnSelectListGroup, which puts the page back to 0. With 3 pages a request
            // for page 7 becomes 2; the inner max keeps the upper bound at 0 when there are no
            // pages.
            m_CurrentPage = std::clamp(m_PendingPageIndex, 0, std::max(PageCount() - 1, 0));
            ShowCurrentPageText();
            // Built again because OnSelectListGroup made the indicators while the page was still
            // 0.
            RebuildIndicators(PageCount());
            UpdateIndicators();
            UpdateTipImageByCurrentTip();
        }
    } else if (m_ListSlots.empty()) {
        // A category without topics drops the pages of the previous one, so the page count, text
        // and indicators become empty together.
        m_PagedTips.clear();
        if (engine::Text* detail = m_DetailText.Get()) detail->SetText("");
        RebuildIndicators(0);
        UpdateTipImageByCurrentTip();
    } else {
        TipListSlot* first = m_ListSlots.front().Get();
        if (engine::Toggle* toggle = first->SlotToggle.Get()) toggle->SetIsOn(true);
        OnSelectListGroup(first->ListGroupDesc());
        m_CurrentPage = 0;
        ShowCurrentPageText();
        RebuildIndicators(PageCount());
        UpdateIndicators();
        UpdateTipImageByCurrentTip();
    }
    for (engine::Ref<TipListSlot>& ref : m_ListSlots)
        if (TipListSlot* slot = ref.Get()) slot->Show();
}

// Slots switching off are ignored, because the flow of the slot switching on also handles the one
// it replaces. During an opening the slot is just remembered. One fade runs at a time, since two
// would share m_CurrentOnSlot and the content's alpha.
void TipFullPopup::ListSwitchAnim(TipListSlot* slot, bool isOn) {
    if (!isOn) return;
    if (!m_FirstInitialized) {
        m_CurrentOnSlot = slot;
        return;
    }
    if (!m_IsAnimSequencing) StartRoutine(ListSwitchFlow(slot));
}

// Fades from one topic to the next in two steps of 0.2 seconds: the new slot lights up while the
// content is hidden, then the old slot goes out and the content returns. The slot comes as a
// reference because it is used again after the waits.
engine::Routine TipFullPopup::ListSwitchFlow(engine::Ref<TipListSlot> next) {
    m_IsAnimSequencing = true;
    HideContent();
    if (TipListSlot* n = next.Get()) {
        n->PlayOnAnim();
        n->ApplyVisual(true);
    }
    co_await engine::WaitSeconds(0.2);
    TipListSlot* previous = m_CurrentOnSlot.Get();
    if (previous && previous != next.Get()) previous->PlayOffAnim();
    co_await engine::WaitSeconds(0.2);
    // Read again after the wait: a category rebuild in between clears m_CurrentOnSlot and parks
    // the slot that was fetched earlier.
    previous = m_CurrentOnSlot.Get();
    if (previous && previous != next.Get()) previous->ApplyVisual(false);
    engine::Ref<TipFullPopup> self(this);
    PlayAnimation(m_ContentChange, [self] {
        if (TipFullPopup* p = self.Get()) {
            p->ShowCurrentPageText();
            p->UpdateIndicators();
            p->UpdateTipImageByCurrentTip();
            p->ShowContent();
        }
    });
    // Without the clip nothing would call back: show the content now.
    engine::Animation* animation = m_Animation.Get();
    // Runs the callback stored just above, with the same effect as the end of the clip.
    if (!animation || !animation->HasClip(m_ContentChange)) OnEndAnimation();
    // Changed last, so that until here m_CurrentOnSlot means the slot being left.
    m_CurrentOnSlot = next;
    m_IsAnimSequencing = false;
}

void TipFullPopup::OnSelectListGroup(int listGroupDesc) {
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_ContentChange.empty()) animation->Stop(m_ContentChange);
    PrepareTipPages(listGroupDesc);
    ShowCurrentPageText();
}

void TipFullPopup::SelectListByIndex(int index, bool gotoFirstPage, bool gotoLastPage) {
    // The page buttons have usually locked input already. With an m_InputDelay below the 0.2
    // seconds a page button waits, that lock is over by now and a new one starts here.
    if (!m_IsInputLocked) StartInputCoolDown();
    if (index < 0 || index >= static_cast<int>(m_ListSlots.size())) return;
    TipListSlot* slot = m_ListSlots[static_cast<size_t>(index)].Get();
    if (!slot) return;
    if (engine::Toggle* toggle = slot->SlotToggle.Get()) {
        // Set without notifying, because the fade and the topic selection are called directly
        // below; a notification would ask for them a second time.
        toggle->SetIsOnWithoutNotify(true);
        if (engine::ToggleGroup* group = m_ListToggle.Get()) group->NotifyToggleOn(toggle, false);
    }
    for (engine::Ref<TipListSlot>& other : m_ListSlots)
        if (other.Get() && other.Get() != slot) other.Get()->ApplyVisual(false);
    slot->ApplyVisual(true);
    ListSwitchAnim(slot, true);
    OnSelectListGroup(slot->ListGroupDesc());
    // The page is chosen after OnSelectListGroup, which resets it to 0. Going back into a topic
    // with 4 pages lands on page 3, its last one.
    if (gotoFirstPage) m_CurrentPage = 0;
    else if (gotoLastPage) m_CurrentPage = std::max(PageCount() - 1, 0);
    ShowCurrentPageText();
    UpdateIndicators();
    UpdateTipImageByCurrentTip();
}

// ---- Pages ----

void TipFullPopup::PrepareTipPages(int listGroupDesc) {
    m_PagedTips.clear();
    // Reads the rows with group 0 and not m_CurrentGroup, so a topic gets the same pages in
    // whichever category it is opened. Hidden tips get no page.
    for (const TipListData* row : TipRules::SortedRows(TableManager::Instance()->GetAllTipListData(), 0))
        if (row->ListGroup_DESC == listGroupDesc && !IsHiddenIndex(row->Index)) m_PagedTips.push_back({row});
    // Reset before the indicators are built, because RebuildIndicators passes m_CurrentPage on.
    m_CurrentPage = 0;
    RebuildIndicators(PageCount());
}

void TipFullPopup::ShowCurrentPageText() {
    // With no pages, or a page past the end, the text stays as it is.
    if (m_PagedTips.empty() || m_CurrentPage >= PageCount()) return;
    if (engine::Text* detail = m_DetailText.Get()) detail->SetText(TipRules::PageText(m_PagedTips[static_cast<size_t>(m_CurrentPage)]));
    UpdateTipImageByCurrentTip();
}

std::string TipFullPopup::FormatSpecial(int id) { return TipRules::FormatSpecial(id); }
bool TipFullPopup::IsSpecialTip(int id) { return TipRules::IsSpecialTip(id); }

void TipFullPopup::UpdateTipImageByCurrentTip() {
    TipImage* image = m_TipImage.Get();
    // The empty case has to leave before the clamp below, whose upper bound would be -1 and so lie
    // under its lower bound.
    if (!image || m_PagedTips.empty()) return;
    const auto& page = m_PagedTips[static_cast<size_t>(std::clamp(m_CurrentPage, 0, PageCount() - 1))];
    if (!page.empty()) image->ShowByIndex(page.front()->Index);
}

void TipFullPopup::RebuildIndicators(int count) {
    engine::Ref<TipFullPopup> self(this);
    // The handler holds a reference, as an indicator may be pressed after the browser is gone. A
    // press jumps straight to its page, without the input lock or the content clip; the image
    // follows through ShowCurrentPageText.
    tippages::Rebuild(m_PageIndicators, m_PageIndicatorPrefab, m_PageIndicatorParent.Get(), count, m_CurrentPage, [self](int page) {
        TipFullPopup* p = self.Get();
        if (!p) return;
        p->m_CurrentPage = page;
        p->ShowCurrentPageText();
        p->UpdateIndicators();
    });
}

void TipFullPopup::UpdateIndicators() { tippages::Mark(m_PageIndicators, m_CurrentPage); }

engine::Toggle* TipFullPopup::Indicator(int i) const {
    return i >= 0 && i < IndicatorCount() ? m_PageIndicators[static_cast<size_t>(i)].Get() : nullptr;
}

// ---- Paging ----

void TipFullPopup::StartInputCoolDown() {
    m_IsInputLocked = true;
    // Stops an earlier countdown, so that it cannot lift the new lock too early.
    if (m_InputRoutine) StopRoutine(m_InputRoutine);
    m_InputRoutine = StartRoutine(InputCoolDown());
}

engine::Routine TipFullPopup::InputCoolDown() {
    co_await engine::WaitSeconds(m_InputDelay);
    m_IsInputLocked = false;
}

void TipFullPopup::OnClickNextPage() {
    if (m_IsInputLocked) return;
    StartInputCoolDown();
    StartRoutine(PageButtonFlow(m_NextButtonAnimation.Get(), true));
}

void TipFullPopup::OnClickPrevPage() {
    if (m_IsInputLocked) return;
    StartInputCoolDown();
    StartRoutine(PageButtonFlow(m_PrevButtonAnimation.Get(), false));
}

// Turns a page 0.2 seconds after the press, giving the button's clip time to be seen.
// m_IsTransitioning drops a second press in that time, which matters when m_InputDelay is shorter
// than the wait.
engine::Routine TipFullPopup::PageButtonFlow(engine::Animation* button, bool next) {
    if (m_IsTransitioning) co_return;
    m_IsTransitioning = true;
    if (button && !m_ButtonPageClip.empty()) button->Play(m_ButtonPageClip);
    co_await engine::WaitSeconds(0.2);
    // Played before the page changes: any callback still waiting runs first, on the old page, and
    // if the turn moves to another topic, its selection can stop this clip again.
    PlayAnimation(m_ContentChange, nullptr);
    if (next) NextPageAction();
    else PrevPageAction();
    ShowCurrentPageText();
    UpdateIndicators();
    m_IsTransitioning = false;
}

int TipFullPopup::OnSlotIndex() const {
    // Asks the toggles and not m_CurrentOnSlot, which still names the old slot until
    // ListSwitchFlow ends.
    for (size_t i = 0; i < m_ListSlots.size(); ++i)
        if (const TipListSlot* slot = m_ListSlots[i].Get(); slot && slot->IsOn()) return static_cast<int>(i);
    return -1;
}

void TipFullPopup::NextPageAction() {
    // With 3 pages, presses go 0, 1, 2 and then to page 0 of the next topic. On the last page of
    // the last topic nothing changes.
    if (m_CurrentPage + 1 < PageCount()) ++m_CurrentPage;
    else if (int on = OnSlotIndex(); on >= 0 && on + 1 < static_cast<int>(m_ListSlots.size()))
        SelectListByIndex(on + 1, true, false);
    UpdateTipImageByCurrentTip();
}

void TipFullPopup::PrevPageAction() {
    // The mirror case: from page 0 it goes to the last page of the topic above, and in the first
    // topic it stays.
    if (m_CurrentPage - 1 >= 0) --m_CurrentPage;
    else if (int on = OnSlotIndex(); on > 0) SelectListByIndex(on - 1, false, true);
    UpdateTipImageByCurrentTip();
}

// ---- Hidden tips ----

void TipFullPopup::InitPlatformLock() {
    const ConfigData* row = TableManager::Instance()->GetConfigData("Platform_Locked_Tip");
    // Both ends of the range are needed. With fewer values nothing is hidden, and the flag drops a
    // range read at an earlier opening.
    m_PlatformLockInited = row && row->ConfigValue.size() >= 2;
    if (!m_PlatformLockInited) return;
    m_LockMin = TipRules::RoundHalfEven(row->ConfigValue[0].Number());
    m_LockMax = TipRules::RoundHalfEven(row->ConfigValue[1].Number());
}

// Both ends belong to the range: with 100 to 120, tips 100 and 120 are hidden and 121 is shown.
bool TipFullPopup::IsHiddenIndex(int index) const { return m_PlatformLockInited && m_LockMin <= index && index <= m_LockMax; }

// ---- Content fades ----

void TipFullPopup::HideContent() {
    if (engine::CanvasGroup* page = m_Page.Get()) page->SetAlpha(0);
    if (engine::Text* text = m_TextTip.Get()) {
        // The text fades through the alpha of its own colour, so the colour is read, changed and
        // written back to keep its other channels.
        engine::Color c = text->GetColor();
        c.a = 0;
        text->SetColor(c);
    }
    if (engine::CanvasGroup* image = m_TipImageGroup.Get()) image->SetAlpha(0);
}

void TipFullPopup::ShowContent() {
    if (engine::CanvasGroup* page = m_Page.Get()) page->SetAlpha(1);
    if (engine::Text* text = m_TextTip.Get()) {
        engine::Color c = text->GetColor();
        c.a = 1;
        text->SetColor(c);
    }
    if (engine::CanvasGroup* image = m_TipImageGroup.Get()) image->SetAlpha(1);
}

// ---- Clips and closing ----

void TipFullPopup::PlayClip(const std::string& clip) {
    engine::Animation* animation = m_Animation.Get();
    // A missing animation, an empty name or an unknown clip is skipped without a sign to the
    // caller, so a caller that waits for the end must check for the clip itself, as ListSwitchFlow
    // does.
    if (animation && !clip.empty() && animation->HasClip(clip)) animation->Play(clip);
}

void TipFullPopup::PlayAnimation(const std::string& anim, std::function<void()> callback) {
    // A clip replaced before its end would drop the callback, and with it the content it shows.
    if (m_OnEndAnimation) OnEndAnimation();
    // Stored before the clip starts, so it is in place whenever the end is reported.
    m_OnEndAnimation = std::move(callback);
    PlayClip(anim);
}

void TipFullPopup::OnEndAnimation() {
    // Moved out and cleared before the call: a callback may start another clip with its own
    // callback, which must not be erased afterwards, and a second end then finds nothing to run.
    auto callback = std::move(m_OnEndAnimation);
    m_OnEndAnimation = nullptr;
    if (callback) callback();
}

// Starts the closing; UpdateUI can undo every step until the destruction. A second escape is
// ignored, so no second countdown starts whose handle would replace the first.
void TipFullPopup::OnEscapeEvent() {
    if (m_Closing) return;
    m_Closing = true;
    // The screen below is the top screen from now on: while the browser fades it lets every
    // touch through to it, so a tap on the menu that opens the browser reopens this one.
    UIOrderManager::Instance()->UnRegisterSUI(this);
    SetBlocksTouches(false);
    SoundManager::Instance()->PlayUI(7, true, false, std::nullopt);
    PlayClip(m_AnimationHide);
    m_DestroyRoutine = StartRoutine(DestroyLater());
}

void TipFullPopup::SetBlocksTouches(bool blocks) {
    // Without a fade group on the root this has no effect.
    if (engine::CanvasGroup* group = CacheGameObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(blocks);
}

engine::Routine TipFullPopup::DestroyLater() {
    // Leaves time for the hide clip, and is also the span in which UpdateUI can still keep the
    // browser.
    co_await engine::WaitSeconds(0.5);
    UIInstanceManager::Instance()->Destroy<TipFullPopup>();
}

void TipFullPopup::OnTouchHome() {
    // Goes first, so the browser has left the sorting list and is marked as closing before the
    // other screens are closed.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

// ---- Queries ----

std::vector<int> TipFullPopup::ListGroupDescs() const {
    std::vector<int> out;
    for (const engine::Ref<TipListSlot>& ref : m_ListSlots)
        if (const TipListSlot* slot = ref.Get()) out.push_back(slot->ListGroupDesc());
    return out;
}

std::optional<int> TipFullPopup::SelectedListGroupDesc() const {
    int on = OnSlotIndex();
    if (on < 0) return std::nullopt;
    // Needs no null check: OnSlotIndex returns the place of a slot it has just found alive and
    // switched on.
    return m_ListSlots[static_cast<size_t>(on)].Get()->ListGroupDesc();
}

const TipListData* TipFullPopup::CurrentTip() const {
    // Also covers a topic without pages, where page 0 already equals the count.
    if (m_CurrentPage < 0 || m_CurrentPage >= PageCount()) return nullptr;
    const auto& page = m_PagedTips[static_cast<size_t>(m_CurrentPage)];
    return page.empty() ? nullptr : page.front();
}

std::vector<TipListSlot*> TipFullPopup::ListSlots() const {
    // The pointers serve for immediate use: the next category switch parks these slots in the
    // pool, where they may be given another topic.
    std::vector<TipListSlot*> out;
    for (const engine::Ref<TipListSlot>& ref : m_ListSlots)
        if (TipListSlot* slot = ref.Get()) out.push_back(slot);
    return out;
}
