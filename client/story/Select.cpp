/*
 * Offers the branches of a choice point as pooled buttons, reveals them one by one and reports the
 * step at which the chosen one continues. UpdateUI has to come before Show, which returns at once
 * without buttons, and before AddOnSelect, which reaches just the buttons present at that moment.
 * A touch locks the screen and plays the selected clip; the actions registered in Awake then hide
 * the other buttons and finish the chosen one. Buttons address the screen through
 * UIInstanceManager messages, and the screen hears the choice through each button's OnSelected
 * event.
 */
#include "client/story/Select.h"

#include <string>
#include <utility>

#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Log.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"

namespace Brackwen::StoryMode {

// ---- SelectSlot ---------------------------------------------------------------------------

void SelectSlot::Awake() {
    RegisterAction(kHIDE_OTHER_SLOTS_ACTION, [this] { HideOtherSlots(); });
    RegisterAction(kEND_SELECT_ACTION, [this] { OnEndSelectAnimation(); });
    RegisterAction(kEND_HIDE_ACTION, [this] { OnEndHideAnimation(); });
}

void SelectSlot::UpdateSlot(const StoryData& storyData, engine::Transform* parent) {
    m_StoryData = storyData;
    const std::string text = storyData.Script.Script();
    if (engine::Text* on = m_SlotTextOn.Get()) on->SetText(text);
    if (engine::Text* normal = m_SlotTextDefault.Get()) normal->SetText(text);
    if (parent) CacheTransform()->SetParent(parent, false);
}

void SelectSlot::Show() {
    SBehaviour::Show();
    if (engine::SceneObject* on = m_SelectRootOn.Get()) on->SetActive(false);
    if (engine::SceneObject* normal = m_SelectRootDefult.Get()) normal->SetActive(true);
    // The hide clip is settled before the appear clip is sampled, so the appear clip's first frame
    // decides anything both of them animate.
    FinishAnimation(m_AnimationHide);
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        AnimationExtension::SampleFirstFrame(*animation, m_AnimationShow);
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    }
}

void SelectSlot::OnTouch() {
    // Without a row, before UpdateSlot or after disposal, a touch does nothing.
    if (!m_StoryData) return;
    if (Log* log = UIInstanceManager::Instance()->GetObject<Log>()) log->AddLogData(m_StoryData->Script);
    if (engine::SceneObject* on = m_SelectRootOn.Get()) on->SetActive(true);
    if (engine::SceneObject* normal = m_SelectRootDefult.Get()) normal->SetActive(false);
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationSelected);
    // Goes to the screen because the lock must cover all the buttons: no second branch can be
    // touched while this one plays its clip.
    UIInstanceManager::Instance()->Notify<Select>(Select::kNOTIFY::DisableInteractable);
}

void SelectSlot::HideOtherSlots() { UIInstanceManager::Instance()->SendObject<Select>(Select::kNOTIFY::HideOtherSlots, this); }

void SelectSlot::PlayHidingAnimation() {
    FinishAnimation(m_AnimationShow);
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
}

void SelectSlot::FinishAnimation(const std::string& name) {
    engine::Animation* animation = m_RootAnimation.Get();
    if (!animation || !animation->HasClip(name)) return;
    animation->Stop(name);
    AnimationExtension::SampleLastFrame(*animation, name);
}

void SelectSlot::OnEndSelectAnimation() {
    if (!m_StoryData || m_IsInPool) return;
    // Worked out before the listeners run, since a disposal by one of them drops the row.
    const int next = StoryManager::Instance()->NextIndex(m_StoryData->Index);
    engine::Ref<SelectSlot> self(this);
    // A listener may dispose this button (the director releases every button).
    engine::Event<int> listeners = std::exchange(OnSelected, {});
    // The listeners were moved into a local, so a disposal that clears OnSelected in the middle of
    // the call leaves this list intact, and a repeated end action finds nobody to tell.
    listeners.Invoke(next);
    if (SelectSlot* slot = self.Get(); slot && !slot->m_IsInPool) slot->DisposeObject();
}

void SelectSlot::OnEndHideAnimation() {
    if (m_IsInPool) return;
    DisposeObject();
}

// May be called again on a pooled button: the early return keeps it from being pushed twice.
// MarkTaken lifts the flag for the next use.
void SelectSlot::DisposeObject() {
    OnSelected.Clear();
    m_StoryData.reset();
    if (m_IsInPool) return;
    m_IsInPool = true;
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Stop();
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<SelectSlot>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- Select -------------------------------------------------------------------------------

std::vector<SelectSlot*> Select::Slots() const {
    // A Ref that no longer yields a button is left out, so callers can use the pointers without a
    // null check.
    std::vector<SelectSlot*> slots;
    for (const auto& ref : m_SelectSlots)
        if (SelectSlot* slot = ref.Get()) slots.push_back(slot);
    return slots;
}

void Select::Initialization() {
    SUI::Initialization();
    UpdateUI(false, false);
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(false);
}

// Appends to the buttons already held: with two present, the next is named Choice3. DisposeObject
// is what empties the list.
void Select::UpdateUI(const std::vector<StoryData>& selectDatas) {
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(true);
    Pooling* pooling = Pooling::Instance();
    if (!pooling->HasKey<SelectSlot>()) PrefabCreator::CreatePoolBundle<SelectSlot>(static_cast<int>(selectDatas.size()));
    engine::VerticalLayoutGroup* group = m_SelectSlotLayoutGroup.Get();
    engine::Transform* parent = group ? group->GetSceneObject()->GetTransform() : CacheTransform();
    engine::Ref<Select> self(this);
    for (const StoryData& row : selectDatas) {
        SelectSlot* slot = pooling->Pop<SelectSlot>(parent);
        if (!slot) {
            engine::Log::Error("no choice button template at " + PrefabPaths::GetPath<SelectSlot>());
            break;
        }
        // Needed before anything else uses the button: while the pool flag is set, ShowSlots
        // passes it over and DisposeObject does not return it.
        slot->MarkTaken();
        // Named by position, so that a scenario or a developer can point at one.
        slot->CacheGameObject()->SetName("Choice" + std::to_string(m_SelectSlots.size() + 1));
        slot->UpdateSlot(row, parent);
        // Keeps the layout in row order, whatever order the pool hands its buttons out in.
        slot->CacheTransform()->SetAsLastSibling();
        slot->Hide();
        // Captures a Ref and not the bare pointer, so a button that outlives the screen calls
        // nothing.
        slot->OnSelected.AddUnique(this, [self](int next) {
            if (Select* select = self.Get()) select->OnSelectSlot(next);
        });
        m_SelectSlots.emplace_back(slot);
    }
    m_IsEnableSelect = !m_SelectSlots.empty();
}

void Select::SetTouchable(bool touchable) {
    if (engine::CanvasGroup* group = m_SlotsRoot.Get()) {
        group->SetInteractable(touchable);
        group->SetBlocksRaycasts(touchable);
    }
}

void Select::Show() {
    if (Slots().empty()) return;
    SUI::Show();
    SetTouchable(true);
    // A reveal still under way is stopped first, or two routines would show the same buttons at
    // different times.
    if (m_ShowRoutine) StopRoutine(m_ShowRoutine);
    // Hidden again before they reappear from the first (after view mode, say).
    for (SelectSlot* slot : Slots()) slot->Hide();
    m_ShowRoutine = StartRoutine(ShowSlots());
}

engine::Routine Select::ShowSlots() {
    // Works on a copy because DisposeObject can empty the member list during a wait. With an
    // interval of 0.2 the third button appears after about 0.6 seconds.
    const std::vector<engine::Ref<SelectSlot>> slots = m_SelectSlots;
    for (const auto& ref : slots) {
        co_await engine::WaitSeconds(m_IntervalSlotShowing);
        if (SelectSlot* slot = ref.Get(); slot && !slot->IsInPool()) slot->Show();
    }
    // Cleared at the end so that Show and DisposeObject do not stop a routine that has already
    // finished.
    m_ShowRoutine = nullptr;
}

void Select::AddOnSelect(const void* owner, SelectSlot::OnSelectHandler handler) {
    for (SelectSlot* slot : Slots()) slot->OnSelected.AddUnique(owner, handler);
}

void Select::RemoveOnSelect(const void* owner) {
    for (SelectSlot* slot : Slots()) slot->OnSelected.Remove(owner);
}

// Called through OnSelected when the chosen button ends, not on the touch, so IsEnableSelect stays
// true while the selected clip plays.
void Select::OnSelectSlot(int) { m_IsEnableSelect = false; }

void Select::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // foreign notices are ignored.
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    if (value && *value == kNOTIFY::DisableInteractable) SetTouchable(false);
}

void Select::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* value = std::any_cast<kNOTIFY>(&message);
    if (!value || *value != kNOTIFY::HideOtherSlots) return;
    if (auto* chosen = dynamic_cast<SelectSlot*>(obj)) StartRoutine(HideOtherSlots(engine::Ref<SelectSlot>(chosen)));
}

engine::Routine Select::HideOtherSlots(engine::Ref<SelectSlot> chosen) {
    const std::vector<engine::Ref<SelectSlot>> slots = m_SelectSlots;
    // Goes from the last button to the first and passes the chosen one without waiting. With three
    // buttons, the first chosen and an interval of 0.1, the third starts to hide after 0.1 seconds
    // and the second after 0.2.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if (it->Get() == chosen.Get()) continue;
        co_await engine::WaitSeconds(m_IntervalSlotHiding);
        if (SelectSlot* slot = it->Get(); slot && !slot->IsInPool()) slot->PlayHidingAnimation();
    }
}

void Select::DisposeObject() {
    if (m_ShowRoutine) StopRoutine(m_ShowRoutine);
    m_ShowRoutine = nullptr;
    // The list is emptied before the buttons are disposed, so Slots() reports none from here on.
    const std::vector<engine::Ref<SelectSlot>> slots = std::exchange(m_SelectSlots, {});
    for (const auto& ref : slots)
        if (SelectSlot* slot = ref.Get()) slot->DisposeObject();
    m_IsEnableSelect = false;
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(false);
    SUI::DisposeObject();
}

} // namespace Brackwen::StoryMode
