/*
 * Shows the items that would pass their holding limit as a horizontal row of pooled slots, each
 * opening an item popup when touched. RegisterTemplate builds the slot and popup templates in code
 * and wires their buttons. Initialization prepares the slot pool, and UpdateExessList then returns
 * the old slots, takes one per id and sets up scrolling. Closing plays the end fade and destroys
 * the popup when it completes, and disposing the popup gives its slots back to the pool first.
 */
#include "client/stage/AutoModeItemExcessPopup.h"

#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

void ExcessItemSlot::UpdateUI(int itemID) {
    // Kept even when there is no image, because OnTouch opens the popup from this id.
    m_ItemID = itemID;
    if (engine::Image* image = m_ImageOfItem.Get()) ResourcesLoad::UpdateItemImage(image, itemID);
}

void ExcessItemSlot::OnTouch() {
    // The callback captures a copy of the id and not the slot, since a pooled slot can be disposed
    // or given another item.
    const int itemID = m_ItemID;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemID](ItemInfoPopup* popup) {
        popup->UpdateUI(itemID);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void ExcessItemSlot::DisposeObject() {
    // Cleared before the slot enters the pool, so its next user doesn't find the old item.
    m_ItemID = 0;
    SBehaviour::DisposeObject();
    Pooling::Instance()->Push<ExcessItemSlot>(this);
}

namespace {
// A fade of `group` to `alpha` (from it when `from`), as a tween group on its own holder.
DOTweenAnimationArray* FadeTween(engine::Transform* parent, const char* name, engine::CanvasGroup* group, float alpha, bool from) {
    engine::SceneObject* holder = engine::SceneObject::CreateUI(name, parent);
    auto* fade = holder->AddComponent<engine::TweenAnimation>();
    fade->m_AnimationType = engine::kTWEEN_ANIMATION_TYPE::Fade;
    fade->m_Target = engine::Ref<engine::Component>(group);
    fade->m_Duration = 0.2f;
    fade->m_EndValueFloat = alpha;
    fade->m_IsFrom = from;
    // Generation and autoplay are off, so the fade runs when the popup asks for it in Show or
    // OnEscapeEvent, not when the object appears.
    fade->m_AutoGenerate = false;
    fade->m_AutoPlay = false;
    auto* tweens = holder->AddComponent<DOTweenAnimationArray>();
    tweens->Reset();
    return tweens;
}
} // namespace

void AutoModeItemExcessPopup::RegisterTemplate() {
    const std::string& slotPath = PrefabPaths::GetPath<ExcessItemSlot>();
    // The slot template is registered only when its path is still free, while the popup template
    // below is registered at each call.
    if (!engine::Resources::HasTemplate(slotPath))
        engine::Resources::RegisterTemplate(slotPath, [](engine::SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.GetTransform()->SetSizeDelta({150, 150});
            root.AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.88f, 1});
            engine::SceneObject* icon = engine::SceneObject::CreateUI("Icon", root.GetTransform());
            icon->GetTransform()->SetSizeDelta({130, 130});
            auto* image = icon->AddComponent<engine::Image>();
            // The icon covers most of the slot, so it lets touches through to the button on the
            // root.
            image->SetRaycastTarget(false);
            auto* slot = root.AddComponent<ExcessItemSlot>();
            slot->m_ImageOfItem = image;
            // The listener holds a reference that can become empty, so a click after the slot is
            // destroyed does nothing.
            engine::Ref<ExcessItemSlot> self(slot);
            root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
                if (ExcessItemSlot* s = self.Get()) s->OnTouch();
            });
        });
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<AutoModeItemExcessPopup>(), [](engine::SceneObject& root) {
        engine::Transform* t = root.GetTransform();
        t->SetIsRect(true);
        // Anchors at opposite corners with no extra size stretch the root over its whole parent,
        // which lets the dark image cover everything behind the panel.
        t->SetAnchorMin({0, 0});
        t->SetAnchorMax({1, 1});
        t->SetSizeDelta({0, 0});
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        auto* popup = root.AddComponent<AutoModeItemExcessPopup>();
        popup->ParentCanvasTag = kTAG::PopupCanvas;
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel", t);
        panel->GetTransform()->SetSizeDelta({1100, 460});
        panel->AddComponent<engine::Image>()->SetColor({0.96f, 0.95f, 0.92f, 1});
        engine::SceneObject* title = engine::SceneObject::CreateUI("Title", panel->GetTransform());
        title->GetTransform()->SetSizeDelta({1000, 70});
        title->GetTransform()->SetAnchoredPosition({0, 170});
        auto* text = title->AddComponent<engine::Text>();
        text->SetFontSize(38);
        text->SetColor({0.1f, 0.1f, 0.12f, 1});
        text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        text->SetText("These items would pass their holding limit.");
        engine::SceneObject* view = engine::SceneObject::CreateUI("ItemScroll", panel->GetTransform());
        view->GetTransform()->SetSizeDelta({1000, 180});
        view->GetTransform()->SetAnchoredPosition({0, 20});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", view->GetTransform());
        engine::Transform* c = content->GetTransform();
        // Anchored and pivoted at the middle of the left edge, so the content grows to the right
        // as slots are added.
        c->SetAnchorMin({0, 0.5f});
        c->SetAnchorMax({0, 0.5f});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({0, 160});
        auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(10);
        // The row only positions its slots, which keep their own width of 150. With a spacing of
        // 10, six slots take 6 * 150 + 5 * 10 = 950 and fit the view's 1000, while seven take
        // 1110.
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        // The content has no width of its own, so the fitter takes it from the row; the scroll
        // range depends on this.
        content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
        // Added empty here; UpdateExessList sets its minimum width once the viewport is known.
        content->AddComponent<engine::LayoutElement>();
        scroll->SetContent(c);
        popup->m_ItemScroll = scroll;
        engine::SceneObject* close = engine::SceneObject::CreateUI("Close", panel->GetTransform());
        close->GetTransform()->SetSizeDelta({300, 90});
        close->GetTransform()->SetAnchoredPosition({0, -160});
        close->AddComponent<engine::Image>();
        engine::SceneObject* caption = engine::SceneObject::CreateUI("Label", close->GetTransform());
        caption->GetTransform()->SetSizeDelta({280, 70});
        auto* label = caption->AddComponent<engine::Text>();
        label->SetFontSize(36);
        label->SetColor({0.1f, 0.1f, 0.12f, 1});
        label->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        // The caption lies over the button and would otherwise take its touches.
        label->SetRaycastTarget(false);
        label->SetText("OK");
        engine::Ref<AutoModeItemExcessPopup> self(popup);
        close->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            // The close button and the escape event share one path, so both get the fade and the
            // guard against closing twice.
            if (AutoModeItemExcessPopup* p = self.Get()) p->OnEscapeEvent();
        });
        // Both fades drive this one group on the root, so the background and the panel fade
        // together.
        auto* group = root.AddComponent<engine::CanvasGroup>();
        // Both calls pass alpha 0: the begin fade runs from 0 up to the group's alpha, the end
        // fade from the current alpha down to 0.
        popup->m_BeginTween = FadeTween(t, "BeginTween", group, 0, true);
        popup->m_EndTween = FadeTween(t, "EndTween", group, 0, false);
    });
}

void AutoModeItemExcessPopup::Initialization() {
    SUI::Initialization();
    // UpdateExessList pops its slots from this pool, so it has to exist before the first list is
    // shown.
    PrefabCreator::CreatePoolLocal<ExcessItemSlot>(1);
}

void AutoModeItemExcessPopup::Show() {
    SUI::Show();
    if (DOTweenAnimationArray* begin = m_BeginTween.Get()) begin->CreateAndPlayVOID();
}

void AutoModeItemExcessPopup::DisposeSlots() {
    std::vector<ExcessItemSlot*> slots = ItemSlots();
    // The list is emptied before the slots are disposed, so it doesn't name slots that are already
    // back in the pool. The local copy holds only those still alive.
    m_ItemSlots.clear();
    for (ExcessItemSlot* slot : slots) slot->DisposeObject();
}

void AutoModeItemExcessPopup::DisposeObject() {
    // Slots sit under the popup's content, so they are returned before the popup itself is
    // disposed.
    DisposeSlots();
    SUI::DisposeObject();
}

void AutoModeItemExcessPopup::UpdateExessList(const std::vector<int>& itemIds) {
    m_ItemIds = itemIds;
    // The comparison is strict: exactly kSCROLL_SLOT_COUNT items stay fixed, and one more turns
    // scrolling on.
    m_IsScrollable = static_cast<int>(m_ItemIds.size()) > kSCROLL_SLOT_COUNT;
    // Falls back to a search of the children, inactive ones included, when the template set no
    // scroll.
    engine::ScrollRect* scroll = m_ItemScroll ? m_ItemScroll.Get() : GetComponentInChildren<engine::ScrollRect>(true);
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    // Returning the old slots first lets the loop take them again and keeps a second call from
    // adding to the previous row.
    DisposeSlots();
    for (int id : m_ItemIds) {
        ExcessItemSlot* slot = content ? Pooling::Instance()->Pop<ExcessItemSlot>(content) : nullptr;
        // Without a content or a slot from the pool the row ends early; m_ItemIds still holds the
        // full list.
        if (!slot) break;
        slot->UpdateUI(id);
        slot->Show();
        m_ItemSlots.emplace_back(slot);
    }
    if (scroll) {
        if (content)
            if (auto* element = content->GetSceneObject()->GetComponent<engine::LayoutElement>())
                element->SetMinWidth(scroll->Viewport() ? scroll->Viewport()->GetRect().width : 0);
        // A reused popup may still be scrolled from the last list, so it goes back to the left
        // end.
        scroll->SetHorizontalNormalizedPosition(0);
        scroll->SetEnabled(m_IsScrollable);
    }
}

std::vector<ExcessItemSlot*> AutoModeItemExcessPopup::ItemSlots() const {
    std::vector<ExcessItemSlot*> slots;
    for (const auto& slot : m_ItemSlots)
        if (slot) slots.push_back(slot.Get());
    return slots;
}

void AutoModeItemExcessPopup::OnEscapeEvent() {
    UpdateUI(false, false);
    // Further presses during the end fade return here, so the fade isn't restarted and the destroy
    // isn't requested twice.
    if (m_Closing) return;
    m_Closing = true;
    // Captures nothing and finds the popup by type, so the callback holds no pointer to this
    // object.
    const auto destroy = [] { UIInstanceManager::Instance()->Destroy<AutoModeItemExcessPopup>(); };
    engine::SequencePtr end = m_EndTween ? m_EndTween->CreateAndPlay() : nullptr;
    // Without an end fade there is no completion to wait for, so the popup is destroyed right
    // away.
    if (end) end->OnComplete(destroy);
    else destroy();
}
