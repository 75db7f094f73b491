/*
 * Shows a horizontal row of pooled item slots, lets the player pick one and reports the pick once.
 * UpdateSelectPopup fills the row, and a frame later a routine settles whether it scrolls and
 * which arrows show. A slot turned on raises the event shared by the slots, which reaches
 * OnSelectedItem; that stores the id and starts a short sequence ending in OnEscapeEvent.
 * OnEscapeEvent reports the stored id and destroys the popup, so a pick and the back key leave by
 * the same path.
 */
#include "client/stage/AutoModeItemSelectPopup.h"

#include "client/data/tables/ItemTables.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

// ---- AutoModeItemSlot -------------------------------------------------------------

void AutoModeItemSlot::UpdateItemSlot(int itemID, engine::ToggleGroup* toggleGroup) {
    m_ItemID = itemID;
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(toggleGroup));
    const Item* row = TableManager::Instance()->GetItem(itemID);
    // An id without a table row gives an empty name, so a reused slot does not keep the text of
    // its last item.
    if (engine::Text* name = m_ItemName.Get()) name->SetText(row ? TextManager::Instance()->GetBundleText(row->Index_Name) : "");
    if (ExplorationRewardItem* icon = m_ItemSlot.Get()) icon->UpdateRewardSlot({itemID, kREWARD_TYPE::Item, 0});
}

// Turning off just restores the unselected look. Turning on reports the id first, then restarts
// the select animation from its first frame.
void AutoModeItemSlot::OnToggle(bool isOn) {
    if (!isOn) {
        PoseUnselected();
        return;
    }
    OnSelectItem.Invoke(m_ItemID);
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationSelect)) {
        animation->Stop();
        AnimationExtension::SampleFirstFrame(*animation, m_AnimationSelect);
        animation->Play(m_AnimationSelect);
    }
}

// The first frame of the select animation doubles as the unselected look, so no separate clip is
// needed.
void AutoModeItemSlot::PoseUnselected() {
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationSelect)) {
        animation->Stop();
        AnimationExtension::SampleFirstFrame(*animation, m_AnimationSelect);
    }
}

void AutoModeItemSlot::DisposeObject() {
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Switched off without notification, so returning a slot to the pool does not run through
        // OnToggle.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(nullptr);
    }
    PoseUnselected();
    m_ItemID = 0;
    SBehaviour::DisposeObject();
    // Last, because from here on the pool may hand the slot out again; its state must be reset by
    // now.
    Pooling::Instance()->Push<AutoModeItemSlot>(this);
}

// ---- AutoModeItemSelectPopup -------------------------------------------------------

void AutoModeItemSelectPopup::Initialization() {
    SUI::Initialization();
    engine::Ref<AutoModeItemSelectPopup> self(this);
    // The event is static and outlives the popup, so the handler goes through a reference that is
    // checked on each call, and DisposeObject removes it by the same owner key.
    AutoModeItemSlot::OnSelectItem.AddUnique(this, [self](int itemID) {
        if (AutoModeItemSelectPopup* popup = self.Get()) popup->OnSelectedItem(itemID);
    });
    PrefabCreator::CreatePoolBundle<AutoModeItemSlot>(kPOOL_SIZE);
    if (engine::ScrollRect* scroll = m_ItemScroll.Get()) {
        // A short row still spans the view, so its slots sit where the layout centres them.
        engine::Transform* content = scroll->Content();
        engine::Transform* view = scroll->Viewport();
        if (content && view) {
            auto* element = content->GetSceneObject()->GetComponent<engine::LayoutElement>();
            if (!element) element = content->GetSceneObject()->AddComponent<engine::LayoutElement>();
            // A row narrower than the view becomes exactly as wide as it. UpdateScrollActive
            // compares with a strict "greater than", so such a row stays unscrollable.
            element->SetMinWidth(view->GetRect().width);
        }
        scroll->OnValueChanged().AddListener(this, [self](engine::Vector2 position) {
            if (AutoModeItemSelectPopup* popup = self.Get()) popup->OnScrolled(position);
        });
    }
}

void AutoModeItemSelectPopup::Show() {
    SUI::Show();
    if (DOTweenAnimationArray* begin = m_BeginTween.Get()) begin->CreateAndPlayVOID();
    // Each arrow shows the look of its state at once.
    for (auto [arrow, state] : {std::pair{&m_ArrowTweenRight, m_RightArrowState}, std::pair{&m_ArrowTweenLeft, m_LeftArrowState}})
        for (ArrowTween& tween : *arrow)
            if (tween.State == state && tween.Animation) {
                tween.Animation->CreateAndPlayVOID();
                // Completed right after it starts, so the arrow jumps to the end of its animation
                // instead of playing it on opening.
                tween.Animation->DOComplete(true);
            }
}

void AutoModeItemSelectPopup::UpdateSelectPopup(const std::vector<int>& itemIDs) {
    // The old slots go back first, so a second call replaces the row instead of adding to it.
    DisposeSlots();
    engine::ScrollRect* scroll = m_ItemScroll.Get();
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    for (int id : itemIDs) {
        AutoModeItemSlot* slot = content ? Pooling::Instance()->Pop<AutoModeItemSlot>(content) : nullptr;
        // Without a scroll content or a pooled slot the row ends here, and ItemIDs then returns
        // fewer ids than were passed in.
        if (!slot) break;
        slot->UpdateItemSlot(id, m_ItemToggleGroup.Get());
        slot->Show();
        m_ItemSlots.emplace_back(slot);
    }
    if (scroll) {
        // While scrolling is disabled OnScrolled returns at once, so moving the row to its start
        // cannot change the arrows before the width is known.
        scroll->SetEnabled(false);
        scroll->SetHorizontalNormalizedPosition(-0.00001f);
    }
    StartRoutine(UpdateScrollActive());
}

engine::Routine AutoModeItemSelectPopup::UpdateScrollActive() {
    co_await engine::NextFrame();
    engine::ScrollRect* scroll = m_ItemScroll.Get();
    if (!scroll) co_return;
    engine::Transform* content = scroll->Content();
    const engine::Transform* view = scroll->Viewport();
    // The width is read just below, so the layout has to be brought up to date first.
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    scroll->SetEnabled(content && view && content->GetRect().width > view->GetRect().width);
    // Called by hand because the arrows must be right before the player has scrolled at all.
    OnScrolled(scroll->NormalizedPosition());
}

bool AutoModeItemSelectPopup::IsScrollable() const { return m_ItemScroll && m_ItemScroll->Enabled(); }

// An arrow is active while there is more row on its side. At x = 0 just the right one is active,
// at 0.4 both are, and at 1 just the left one. A row that does not scroll leaves both states as
// they were.
void AutoModeItemSelectPopup::OnScrolled(engine::Vector2 scroll) {
    if (!IsScrollable()) return;
    EnterState(m_ArrowTweenRight, m_RightArrowState, scroll.x < 1 ? kARROW_ACTIVE::Active : kARROW_ACTIVE::Inactive);
    EnterState(m_ArrowTweenLeft, m_LeftArrowState, scroll.x > 0 ? kARROW_ACTIVE::Active : kARROW_ACTIVE::Inactive);
}

void AutoModeItemSelectPopup::EnterState(std::vector<ArrowTween>& arrow, kARROW_ACTIVE& current, kARROW_ACTIVE state) {
    // Scrolling calls this again and again; without this check the animation would restart on each
    // call.
    if (current == state) return;
    // Animations of both states are finished before the new one starts, so two of them never drive
    // the arrow together.
    for (ArrowTween& tween : arrow)
        if (tween.Animation) tween.Animation->DOComplete(true);
    for (ArrowTween& tween : arrow)
        if (tween.State == state && tween.Animation) tween.Animation->CreateAndPlayVOID();
    current = state;
}

void AutoModeItemSelectPopup::OnSelectedItem(int itemID) {
    if (m_Closing) return;
    m_SelectItemID = itemID;
    // Blocks further touches on the row while the closing sequence runs, so the choice cannot
    // change under it.
    if (engine::ScrollRect* scroll = m_ItemScroll.Get())
        if (auto* group = scroll->GetSceneObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(false);
    // Id 0 means no item, so there is no choice to show and the popup closes without the delay.
    if (itemID == 0) {
        OnEscapeEvent();
        return;
    }
    // The choice shows for a moment before the popup goes.
    engine::Ref<AutoModeItemSelectPopup> self(this);
    m_CloseSequence = engine::TweenEngine::CreateSequence();
    if (DOTweenAnimationArray* select = m_OnSelectTween.Get())
        if (engine::SequencePtr played = select->CreateAndPlay()) m_CloseSequence->Append(played);
    // The pause follows the select animation; without one, the popup still waits kCLOSE_DELAY, 0.1
    // seconds, before it closes.
    m_CloseSequence->AppendInterval(kCLOSE_DELAY);
    m_CloseSequence->AppendCallback([self] {
        if (AutoModeItemSelectPopup* popup = self.Get()) popup->OnEscapeEvent();
    });
    // Ties the sequence to the scene object, so it does not outlive the popup.
    m_CloseSequence->SetLink(GetSceneObject());
}

void AutoModeItemSelectPopup::OnEscapeEvent() {
    UpdateUI(false, false);
    if (m_Closing) return;
    // Set before the event is raised, so a listener that leads back here cannot report the id a
    // second time.
    m_Closing = true;
    // The back key may arrive during the delay after a choice; the pending close is dropped and
    // that choice is reported now.
    if (m_CloseSequence) m_CloseSequence->Kill();
    m_CloseSequence.reset();
    OnSelectItem.Invoke(m_SelectItemID);
    const auto destroy = [] { UIInstanceManager::Instance()->Destroy<AutoModeItemSelectPopup>(); };
    engine::SequencePtr end = m_EndTween ? m_EndTween->CreateAndPlay() : nullptr;
    if (end) end->OnComplete(destroy);
    else destroy();
}

void AutoModeItemSelectPopup::DisposeSlots() {
    // The pointers are copied and the member list emptied first, so the popup no longer lists a
    // slot that is being returned to the pool.
    std::vector<AutoModeItemSlot*> slots = ItemSlots();
    m_ItemSlots.clear();
    for (AutoModeItemSlot* slot : slots) slot->DisposeObject();
}

void AutoModeItemSelectPopup::DisposeObject() {
    SUI::DisposeObject();
    AutoModeItemSlot::OnSelectItem.Remove(this);
    if (engine::ScrollRect* scroll = m_ItemScroll.Get()) scroll->OnValueChanged().RemoveListeners(this);
    DisposeSlots();
}

std::vector<int> AutoModeItemSelectPopup::ItemIDs() const {
    std::vector<int> ids;
    for (AutoModeItemSlot* slot : ItemSlots()) ids.push_back(slot->ItemID());
    return ids;
}

std::vector<AutoModeItemSlot*> AutoModeItemSelectPopup::ItemSlots() const {
    std::vector<AutoModeItemSlot*> slots;
    // Slots whose object has gone are skipped, so callers can use each pointer without a null
    // check.
    for (const auto& slot : m_ItemSlots)
        if (slot) slots.push_back(slot.Get());
    return slots;
}
