/*
 * Shows a sort rule's options as a list of pooled slots and hands the confirmed one to the opener.
 * UpdateUI pops one slot per option and gives it the option's index; a touched slot reports that
 * index, and the popup remembers it as the current choice. Only OnTouchConfirm calls the opener's
 * callback, while the background and the escape event close without it. Each way out goes through
 * UIInstanceManager's Destroy, and DisposeObject returns the slots to their pool. Templates must
 * be registered before the popup or its slots are created from them.
 */
#include "client/ui/common/InventorySortingPopup.h"

#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace {

void BuildSortingSlot(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({600, 70});
    auto* slot = root.AddComponent<InventorySortingSlot>();
    root.AddComponent<engine::Image>();
    // The click handler holds a Ref and not the raw pointer, so a click that arrives after the
    // slot is gone does nothing.
    engine::Ref<InventorySortingSlot> self(slot);
    root.AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (InventorySortingSlot* s = self.Get()) s->OnTouch();
    });
    engine::SceneObject* on = UIChild(root.GetTransform(), "On", {600, 70});
    // The highlight covers the whole slot; without raycasts it lets pointer hits through to the
    // image beneath it.
    on->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_ObjectOfOn = on;
    slot->m_TextOfSingleRule = UIChild(root.GetTransform(), "Title", {560, 60})->AddComponent<engine::Text>();
}

void BuildSortingPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    // Anchors from 0 to 1 with a zero size delta stretch the root over its parent, whatever the
    // screen size. The background below is laid out the same way.
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<InventorySortingPopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;
    engine::Ref<InventorySortingPopup> self(popup);
    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>();
    // A click outside the window takes the escape path, so the choice made so far is dropped.
    background->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (InventorySortingPopup* p = self.Get()) p->OnEscapeEvent();
    });
    engine::SceneObject* window = UIChild(t, "Window", {680, 620});
    window->AddComponent<engine::Image>();
    engine::Transform* w = window->GetTransform();
    popup->m_TextOfTitle = UIChild(w, "Title", {600, 60}, {0, 270})->AddComponent<engine::Text>();
    popup->m_TextOfTitle->SetText("Sort");
    engine::SceneObject* content = UIChild(w, "Content", {620, 420}, {0, 20});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    popup->m_ObjectOfContent = content;
    engine::SceneObject* confirm = UIChild(w, "ConfirmButton", {260, 80}, {0, -260});
    confirm->AddComponent<engine::Image>();
    confirm->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (InventorySortingPopup* p = self.Get()) p->OnTouchConfirm();
    });
}
} // namespace

// The HasTemplate check allows repeated calls; the popup's own RegisterTemplate also comes through
// here.
void InventorySortingSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventorySortingSlot>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildSortingSlot);
}

// type is the option's index in the popup's list, handed back unchanged by OnTouch. The highlight
// is reset because a pooled slot may still be lit from its last use; the popup lights the current
// one afterwards.
void InventorySortingSlot::UpdateUI(const std::string& title, int type) {
    m_Type = type;
    if (engine::Text* text = m_TextOfSingleRule.Get()) text->SetText(title);
    UpdateOnOff(false);
    Show();
}

void InventorySortingSlot::UpdateOnOff(bool isOn) {
    if (engine::SceneObject* on = m_ObjectOfOn.Get()) on->SetActive(isOn);
}

bool InventorySortingSlot::IsOn() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }

// The highlight must come last. The callback makes the popup switch off its current slot, and when
// the player touches the slot that is already current, that is this one: it goes off and then on
// again. The sound plays only if the slot was off before the touch.
void InventorySortingSlot::OnTouch() {
    if (!IsOn()) SoundManager::Instance()->PlayUI(kSOUND_SELECT, true);
    if (m_SelectCallback) m_SelectCallback(m_Type);
    UpdateOnOff(true);
}

void InventorySortingSlot::DisposeObject() {
    // The callback captures the popup, so it is dropped before the slot goes back to the pool,
    // where it can outlive that popup.
    m_SelectCallback = nullptr;
    Pooling::Instance()->Push<InventorySortingSlot>(this);
    SBehaviour::DisposeObject();
}

void InventorySortingPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventorySortingPopup>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildSortingPopup);
    InventorySortingSlot::RegisterTemplate();
}

// UpdateUI pops its slots from this pool, so it has to exist first.
void InventorySortingPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<InventorySortingSlot>(1);
}

// Keeps pointers to the caller's option objects, not copies, so that confirm can return the very
// same object. A currentType outside the list, such as -1, lights no slot, and confirm then just
// closes.
void InventorySortingPopup::UpdateUI(const std::vector<SortingData>& sortingDatas, int currentType) {
    m_SortingTypes.clear();
    for (const SortingData& option : sortingDatas) m_SortingTypes.push_back(&option);
    m_CurrentType = currentType;
    engine::SceneObject* content = m_ObjectOfContent.Get();
    for (size_t i = 0; i < m_SortingTypes.size(); ++i) {
        InventorySortingSlot* slot = Pooling::Instance()->Pop<InventorySortingSlot>(content ? content->GetTransform() : CacheTransform());
        if (!slot) continue;
        const int index = static_cast<int>(i);
        slot->UpdateUI(m_SortingTypes[i]->title, index);
        // Capturing this holds because DisposeObject disposes the slots, which clears their
        // callbacks.
        slot->SetCallback([this](int type) { OnSlotSelectEvent(type); });
        // Has to follow the slot's UpdateUI, which switches the highlight off.
        slot->UpdateOnOff(index == m_CurrentType);
        m_ListOfSortingSlot.push_back(slot);
    }
}

// Compares titles, so currentType may be a copy and need not be an element of sortingDatas. An
// empty list yields index 0, which the range check in OnTouchConfirm then rejects.
void InventorySortingPopup::UpdateUI(const std::vector<SortingData>& sortingDatas, const SortingData& currentType) {
    int current = 0;
    for (size_t i = 0; i < sortingDatas.size(); ++i)
        if (sortingDatas[i].title == currentType.title) {
            current = static_cast<int>(i);
            break;
        }
    UpdateUI(sortingDatas, current);
}

// Only switches the previous slot off; the touched slot lights itself once this returns. The
// opener hears nothing yet.
void InventorySortingPopup::OnSlotSelectEvent(int type) {
    if (m_CurrentType >= 0 && m_CurrentType < static_cast<int>(m_ListOfSortingSlot.size()))
        if (InventorySortingSlot* slot = m_ListOfSortingSlot[m_CurrentType].Get()) slot->UpdateOnOff(false);
    m_CurrentType = type;
}

// The callback runs before the popup is destroyed, while the stored options and the callback
// itself still exist.
void InventorySortingPopup::OnTouchConfirm() {
    if (m_SortingCallback && m_CurrentType >= 0 && m_CurrentType < static_cast<int>(m_SortingTypes.size()))
        m_SortingCallback(*m_SortingTypes[m_CurrentType]);
    OnEscapeEvent();
}

void InventorySortingPopup::OnEscapeEvent() {
    UIInstanceManager::Instance()->Destroy<InventorySortingPopup>();
    // The sound id is a static constant, so reading it after Destroy touches no member of the
    // popup.
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE, true);
}

void InventorySortingPopup::DisposeObject() {
    // Makes a repeated call do nothing, so the slots are pushed to the pool only once.
    if (m_IsDisposed) return;
    m_IsDisposed = true;
    for (InventorySortingSlot* slot : Slots()) slot->DisposeObject();
    m_ListOfSortingSlot.clear();
    SUI::DisposeObject();
}

// Refs whose slot is gone are skipped, so a position in the result need not equal the option's
// index.
std::vector<InventorySortingSlot*> InventorySortingPopup::Slots() const {
    std::vector<InventorySortingSlot*> out;
    for (const auto& slot : m_ListOfSortingSlot)
        if (slot) out.push_back(slot.Get());
    return out;
}
