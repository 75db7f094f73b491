/*
 * Builds the filter popup's templates in code and runs its toggles. UpdateUI pops one group per
 * titled entry list and one slot per choice, then lights the slots that match the current
 * selection. A touched slot flips its own look first and then tells the popup, which adds the
 * choice to its working list or takes it out. Confirm hands that list to the opener and closes;
 * escape or a touch on the background closes without reporting. Disposal returns slots and groups
 * to their pools, so each slot must drop its callbacks and data before it is reused.
 */
#include "client/ui/common/InventoryFilteringPopup.h"

#include <algorithm>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableTypes.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

namespace {
using kFILTER = FilteringHelper::kFILTER_TYPE;


// Both layout kinds are set up through their common base, which is why one branch of the choice is
// cast. With size control and forced expansion off, children keep the sizes given in their own
// builders and are only placed 8 units apart.
void AddLayout(engine::SceneObject& obj, bool vertical) {
    engine::HorizontalOrVerticalLayoutGroup* layout =
        vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(obj.AddComponent<engine::VerticalLayoutGroup>())
                 : obj.AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(8);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
}

void BuildGroup(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({900, 100});
    auto* group = root.AddComponent<InventoryFilteringGroup>();
    group->m_TextOfTitle = UIChild(root.GetTransform(), "Title", {880, 30}, {0, 35})->AddComponent<engine::Text>();
    engine::SceneObject* content = UIChild(root.GetTransform(), "Content", {880, 64}, {0, -16});
    AddLayout(*content, false);
    group->m_ObjectOfContent = content;
}

void BuildSlot(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({160, 60});
    auto* slot = root.AddComponent<InventoryFilteringSlot>();
    root.AddComponent<engine::Image>();
    engine::Ref<InventoryFilteringSlot> self(slot);
    root.AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (InventoryFilteringSlot* s = self.Get()) s->OnTouch();
    });
    engine::SceneObject* on = UIChild(root.GetTransform(), "On", {160, 60});
    // The lit overlay covers the whole slot, so it is taken out of touch detection and the
    // button's own image on the root receives the touch.
    on->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_ObjectOfOn = on;
    // A slot carries two bodies, a plain title and an icon with a narrower title. UpdateUI shows
    // exactly one of them.
    engine::SceneObject* single = UIChild(root.GetTransform(), "Single", {160, 60});
    slot->m_ObjectOfSingle = single;
    slot->m_TextOfSingleRule = UIChild(single->GetTransform(), "Title", {150, 60})->AddComponent<engine::Text>();
    engine::SceneObject* withIcon = UIChild(root.GetTransform(), "Group", {160, 60});
    slot->m_ObjectOfGroup = withIcon;
    slot->m_ImageIcon = UIChild(withIcon->GetTransform(), "Icon", {48, 48}, {-50, 0})->AddComponent<engine::Image>();
    slot->m_ImageIcon->SetRaycastTarget(false);
    slot->m_TextOfGroupRule = UIChild(withIcon->GetTransform(), "Title", {100, 60}, {25, 0})->AddComponent<engine::Text>();
}

void BuildPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    // Anchors at the parent's opposite corners with a zero size delta stretch the popup over its
    // whole parent.
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<InventoryFilteringPopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;
    engine::Ref<InventoryFilteringPopup> self(popup);
    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>();
    // Touching outside the window cancels: OnEscapeEvent doesn't raise the filter callback, so the
    // working selection is dropped.
    background->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (InventoryFilteringPopup* p = self.Get()) p->OnEscapeEvent();
    });
    engine::SceneObject* window = UIChild(t, "Window", {960, 700});
    window->AddComponent<engine::Image>();
    engine::Transform* w = window->GetTransform();
    popup->m_TextOfTitle = UIChild(w, "Title", {880, 50}, {0, 320})->AddComponent<engine::Text>();
    popup->m_TextOfTitle->SetText("Filter");
    engine::SceneObject* content = UIChild(w, "Content", {920, 520}, {0, 20});
    AddLayout(*content, true);
    popup->m_ObjectOfContent = content;
    // The outer lambda captures by reference because it is used only within this function. The
    // listener runs later, so it copies the popup reference and the handler.
    auto button = [&](const char* name, engine::Vector2 position, void (InventoryFilteringPopup::*handler)()) {
        engine::SceneObject* obj = UIChild(w, name, {260, 70}, position);
        obj->AddComponent<engine::Image>();
        obj->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self, handler] {
            if (InventoryFilteringPopup* p = self.Get()) (p->*handler)();
        });
    };
    button("ResetButton", {-150, -305}, &InventoryFilteringPopup::OnTouchDeSelectAll);
    button("ConfirmButton", {150, -305}, &InventoryFilteringPopup::OnTouchConfirm);
}

// Both ends are included, and the test relies on the numbering of kFILTER_TYPE: LIMIT_BREAK_6 to
// LIMIT_BREAK_0 covers 5 to 11. A kind inserted into a range would be treated as one of its
// members.
bool Between(kFILTER type, kFILTER first, kFILTER last) {
    return static_cast<int>(type) >= static_cast<int>(first) && static_cast<int>(type) <= static_cast<int>(last);
}
} // namespace

void InventoryFilteringGroup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventoryFilteringGroup>();
    // The check makes repeated calls harmless, as the popup's own RegisterTemplate calls this one
    // each time.
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildGroup);
}

void InventoryFilteringGroup::UpdateUI(const std::string& titleText) {
    if (engine::Text* text = m_TextOfTitle.Get()) text->SetText(titleText);
    Show();
}

void InventoryFilteringGroup::DisposeObject() {
    Pooling::Instance()->Push<InventoryFilteringGroup>(this);
    SBehaviour::DisposeObject();
}

void InventoryFilteringSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventoryFilteringSlot>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildSlot);
}

// Keeps the pointer without copying the entry, so the entry must outlive the slot's use. Null data
// gives an empty title in the plain body, because the stand-by kind GRADE_SSR lies outside the
// limit break, team and element ranges.
void InventoryFilteringSlot::UpdateUI(const FilteringData* filterData) {
    m_Data = filterData;
    const std::string title = filterData ? filterData->title : std::string();
    const kFILTER type = filterData ? filterData->type : kFILTER::GRADE_SSR;
    if (engine::Text* text = m_TextOfSingleRule.Get())
        text->SetText(Between(type, kFILTER::LIMIT_BREAK_6, kFILTER::LIMIT_BREAK_0) ? title + kLIMIT_BREAK_SUFFIX : title);
    if (engine::Text* text = m_TextOfGroupRule.Get()) text->SetText(title);
    const bool withIcon = Between(type, kFILTER::TEAM_COMMANDO, kFILTER::ELEMENTAL_HANDLING);
    if (engine::SceneObject* obj = m_ObjectOfGroup.Get()) obj->SetActive(withIcon);
    if (engine::SceneObject* obj = m_ObjectOfSingle.Get()) obj->SetActive(!withIcon);
    // The filter kind is shifted to a 1-based element or team number: ELEMENTAL_NATURE is 20, so 1
    // + 20 - 18 = 3, and TEAM_TAEUL is 13, so 1 + 13 - 12 = 2. Both enums must keep the same order
    // as the filter kinds. Other kinds leave the icon alone, as its body is hidden.
    if (Between(type, kFILTER::ELEMENTAL_ENFORCE, kFILTER::ELEMENTAL_HANDLING))
        ResourcesLoad::UpdateElementalIcon(
            m_ImageIcon.Get(), static_cast<kELEMENTAL>(1 + static_cast<int>(type) - static_cast<int>(kFILTER::ELEMENTAL_ENFORCE)), true);
    else if (Between(type, kFILTER::TEAM_COMMANDO, kFILTER::TEAM_RESEARCH))
        ResourcesLoad::UpdateTeamIcon(m_ImageIcon.Get(),
                                      static_cast<kTEAM_TYPE>(1 + static_cast<int>(type) - static_cast<int>(kFILTER::TEAM_COMMANDO)));
    // A slot from the pool may still be lit from its last use, so it starts off; the popup lights
    // the chosen ones afterwards.
    UpdateOnOff(false);
    Show();
}

void InventoryFilteringSlot::UpdateOnOff(bool isOn) {
    if (engine::SceneObject* on = m_ObjectOfOn.Get()) on->SetActive(isOn);
}

// The overlay's active state is the toggle state itself; there is no separate flag to keep in
// step.
bool InventoryFilteringSlot::IsOn() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }

void InventoryFilteringSlot::SetCallback(Callback selectCallback, Callback deSelectCallback) {
    m_SelectCallback = std::move(selectCallback);
    m_DeSelectCallback = std::move(deSelectCallback);
}

void InventoryFilteringSlot::OnTouch() {
    const bool isOn = !IsOn();
    // The look changes before the callback so that the popup can undo it when it refuses the
    // choice.
    UpdateOnOff(isOn);
    const Callback& callback = isOn ? m_SelectCallback : m_DeSelectCallback;
    if (callback) callback(m_Data);
}

void InventoryFilteringSlot::DisposeObject() {
    // The callbacks capture the popup's raw `this`, so they are dropped before the slot enters the
    // pool, where it can outlive that popup.
    m_SelectCallback = nullptr;
    m_DeSelectCallback = nullptr;
    m_Data = nullptr;
    Pooling::Instance()->Push<InventoryFilteringSlot>(this);
    SBehaviour::DisposeObject();
}

void InventoryFilteringPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventoryFilteringPopup>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildPopup);
    InventoryFilteringGroup::RegisterTemplate();
    InventoryFilteringSlot::RegisterTemplate();
}

void InventoryFilteringPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<InventoryFilteringGroup>(1);
    PrefabCreator::CreatePoolBundle<InventoryFilteringSlot>(1);
}

// Slots keep the addresses of the entries in `data`, and the working list holds the same
// addresses. The caller must keep the groups alive and unmoved while the popup is open.
void InventoryFilteringPopup::UpdateUI(const FilteringGroups& data, const FilteringSelection* currnetData, bool isChipset) {
    m_IsChipset = isChipset;
    engine::SceneObject* content = m_ObjectOfContent.Get();
    for (const auto& [title, entries] : data) {
        InventoryFilteringGroup* group = Pooling::Instance()->Pop<InventoryFilteringGroup>(content ? content->GetTransform() : CacheTransform());
        // When the pool yields no group, its entries are skipped too, since there is nothing to
        // hang their slots on.
        if (!group) continue;
        group->UpdateUI(title);
        m_ListOfFilteringGroupSlot.push_back(group);
        engine::SceneObject* groupContent = group->ObjectOfContent();
        for (const FilteringData& entry : entries) {
            InventoryFilteringSlot* slot =
                Pooling::Instance()->Pop<InventoryFilteringSlot>(groupContent ? groupContent->GetTransform() : group->CacheTransform());
            if (!slot) continue;
            slot->UpdateUI(&entry);
            slot->SetCallback([this](const FilteringData* d) { OnSlotSelectEvent(d); },
                              [this](const FilteringData* d) { OnSlotDeSelectEvent(d); });
            m_ListOfFilteringSlots.push_back(slot);
        }
    }
    if (!currnetData) return;
    for (InventoryFilteringSlot* slot : Slots()) {
        const FilteringData* own = slot->Data();
        if (!own) continue;
        // Matched by kind and not by address, so a selection made from another copy of the entries
        // still lights its slots. The slot's own pointer is then stored, because
        // OnSlotDeSelectEvent looks choices up by address.
        const bool chosen = std::any_of(currnetData->begin(), currnetData->end(),
                                        [own](const FilteringData* d) { return d && d->type == own->type; });
        if (!chosen) continue;
        slot->UpdateOnOff(true);
        m_ListOfFilterData->push_back(own);
    }
}

void InventoryFilteringPopup::OnSlotSelectEvent(const FilteringData* data) {
    // With three choices held, a fourth touch finds 3 >= 3 and is refused. Its slot has already
    // lit itself, so it is switched off again here; UpdateOnOff raises no callback, so the list
    // keeps its three entries.
    if (m_IsChipset && m_ListOfFilterData->size() >= kCHIPSET_LIMIT) {
        UIToastCanvas::Instance()->ShowToast(kCHIPSET_LIMIT_TOAST);
        for (InventoryFilteringSlot* slot : Slots())
            if (slot->Data() == data) slot->UpdateOnOff(false);
        return;
    }
    m_ListOfFilterData->push_back(data);
}

void InventoryFilteringPopup::OnSlotDeSelectEvent(const FilteringData* data) {
    auto it = std::find(m_ListOfFilterData->begin(), m_ListOfFilterData->end(), data);
    if (it != m_ListOfFilterData->end()) m_ListOfFilterData->erase(it);
}

void InventoryFilteringPopup::OnTouchDeSelectAll() {
    // Switching a slot off this way doesn't reach OnSlotDeSelectEvent, hence the separate clear of
    // the list.
    for (InventoryFilteringSlot* slot : Slots()) slot->UpdateOnOff(false);
    m_ListOfFilterData->clear();
}

void InventoryFilteringPopup::OnTouchConfirm() {
    // Must come before closing, because DisposeObject drops both the callback and the list.
    // Confirming with nothing chosen passes an empty list, not null.
    if (m_FilterCallback) m_FilterCallback(m_ListOfFilterData);
    OnEscapeEvent();
}

void InventoryFilteringPopup::OnEscapeEvent() {
    UIInstanceManager::Instance()->Destroy<InventoryFilteringPopup>();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE, true);
}

void InventoryFilteringPopup::DisposeObject() {
    // A second call returns here, so the base class is torn down only once.
    if (m_IsDisposed) return;
    m_IsDisposed = true;
    m_FilterCallback = nullptr;
    // The screen may keep the confirmed list; this popup lets go of it.
    m_ListOfFilterData = std::make_shared<FilteringSelection>();
    // Slots go before groups because they are parented to the groups' content. Both loops walk
    // copies made by Slots() and Groups(), and the member lists are emptied only afterwards.
    for (InventoryFilteringSlot* slot : Slots()) slot->DisposeObject();
    for (InventoryFilteringGroup* group : Groups()) group->DisposeObject();
    m_ListOfFilteringGroupSlot.clear();
    m_ListOfFilteringSlots.clear();
    SUI::DisposeObject();
}

// Returns a fresh list that leaves out references whose object is gone, so callers can use the
// pointers without a null test.
std::vector<InventoryFilteringSlot*> InventoryFilteringPopup::Slots() const {
    std::vector<InventoryFilteringSlot*> out;
    for (const auto& slot : m_ListOfFilteringSlots)
        if (slot) out.push_back(slot.Get());
    return out;
}

std::vector<InventoryFilteringGroup*> InventoryFilteringPopup::Groups() const {
    std::vector<InventoryFilteringGroup*> out;
    for (const auto& group : m_ListOfFilteringGroupSlot)
        if (group) out.push_back(group.Get());
    return out;
}
