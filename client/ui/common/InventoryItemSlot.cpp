/*
 * Draws one owned record in a square cell and turns pointer events on it into taps, holds or list
 * drags. Both fills end in the same redraw, which stores the shared record first, because the
 * icon, text, colour and mark steps read it back and branch on its runtime type. Pointer handling
 * shares three flags and one timer: a press arms the tap, the timer turns it into a hold, and a
 * drag cancels either. The template built at the end creates the child objects and hands their
 * references to the slot.
 */
#include "client/ui/common/InventoryItemSlot.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/ScrollRect.h"

namespace {
// An unset reference is skipped, so a template may leave out parts it does not need. Members write
// ::Show, since the plain name would find the inherited Show() first.
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
void Size(engine::Image* image, float side) {
    if (image) image->GetTransform()->SetSizeDelta({side, side});
}
// Gives the text index of the item's name, or 0 when the table has no such row.
int ItemName(int index) {
    const Item* row = TableManager::Instance()->GetItem(index);
    return row ? row->Index_Name : 0;
}
} // namespace

// A null record is allowed: the casts in the steps then give null, so the text is emptied, the
// grade falls to None and the record's marks go off, while the icon picture stays as it was.
void InventoryItemSlot::UpdateUI(std::shared_ptr<UserElementData> itemData, kTEXT_OPTION option) {
    m_Data = std::move(itemData);
    UpdateItemIcon();
    UpdateItemText(option);
    UpdateGradient();
    UpdateEntity();
    Show();
}

// The slot type only selects this overload; its value is not read. The count text is emptied here
// because the common fill does not write it.
void InventoryItemSlot::UpdateUI(std::shared_ptr<UserElementData> data, kSLOT_TYPE) {
    m_OnTouchCallback = nullptr;
    m_OnTouchMinusCallback = nullptr;
    IsSelect(false);
    IsSelected(false);
    IsMinus(false);
    UpdateCountText("");
    UpdateUI(std::move(data), kTEXT_OPTION::Default);
}

void InventoryItemSlot::Refresh() {
    // The record is passed by value, so the fill moves from a copy and not from m_Data itself. A
    // cell last filled with the Count option goes back to the default text.
    UpdateUI(m_Data, kTEXT_OPTION::Default);
}

std::string InventoryItemSlot::Text() const {
    const engine::Text* t = m_TextOfInfo.Get();
    return t ? t->GetText() : std::string();
}

void InventoryItemSlot::SetText(const std::string& text) { Write(m_TextOfInfo, text); }

// Espers, guides, chipsets and plain items share one icon image, so each branch sets its own size.
// A cell that showed an esper at 120 and then gets a plain item must go down to 80, or the item
// would be drawn too large.
void InventoryItemSlot::UpdateItemIcon() {
    TableManager* tables = TableManager::Instance();
    engine::Image* icon = m_ImageOfItemIcon.Get();
    if (const auto* esper = dynamic_cast<const UserEsperData*>(m_Data.get())) {
        ResourcesLoad::UpdateCollectionCharacterListIcon(icon, esper->INDEX());
        Size(icon, 120);
    } else if (const auto* guide = dynamic_cast<const UserGuideData*>(m_Data.get())) {
        ResourcesLoad::UpdateInventoryGuideImage(icon, guide->INDEX(), true);
        Size(icon, 100);
    } else if (const auto* chipset = dynamic_cast<const UserChipsetData*>(m_Data.get())) {
        ResourcesLoad::UpdateItemImage(icon, chipset->INDEX(), false);
        Size(icon, 100);
    } else if (const auto* item = dynamic_cast<const UserItemData*>(m_Data.get())) {
        const Item* row = tables->GetItem(item->INDEX());
        const Item::kITEM_TYPE type = row ? row->ItemType : Item::kITEM_TYPE::None;
        // The two flags cannot both be true, so one of the three icon objects is switched on and
        // the picture is loaded into that one. Only the plain icon is resized; the frame icons
        // keep their template size.
        const bool profile = type == Item::kITEM_TYPE::ProfileFrame;
        const bool frame = type == Item::kITEM_TYPE::IllustFrame;
        ::Show(m_ObjectOfProfileFrameIcon, profile);
        ::Show(m_ObjectOfFrameIcon, frame);
        ::Show(m_ObjectOfItemIcon, !profile && !frame);
        if (profile) {
            ResourcesLoad::UpdateItemImage(m_ImageOfProfileFrameIcon.Get(), item->INDEX());
        } else if (frame) {
            ResourcesLoad::UpdateItemImage(m_ImageOfFrameIcon.Get(), item->INDEX());
        } else {
            ResourcesLoad::UpdateItemImage(icon, item->INDEX(), false);
            Size(icon, 80);
        }
    }
}

void InventoryItemSlot::UpdateItemText(kTEXT_OPTION option) {
    TextManager* texts = TextManager::Instance();
    const auto* esper = dynamic_cast<const UserEsperData*>(m_Data.get());
    const auto* guide = dynamic_cast<const UserGuideData*>(m_Data.get());
    const auto* chipset = dynamic_cast<const UserChipsetData*>(m_Data.get());
    const auto* item = dynamic_cast<const UserItemData*>(m_Data.get());
    switch (option) {
    case kTEXT_OPTION::Default:
        if (esper || guide)
            SetText(texts->GetBundleTextFormating(kLEVEL_STRING, {esper ? esper->LEVEL() : guide->LEVEL()}));
        else if (chipset)
            SetText(texts->GetBundleTextFormating(kPLUS_STRING, {chipset->LEVEL()}));
        else
            SetText(item ? std::to_string(item->count) : std::string());
        break;
    // Items read the same under both options: a count of 30 is written as "30" either way. The
    // option matters for espers, guides and chipsets, which show their level by default.
    case kTEXT_OPTION::Count:
        if (esper) SetText(std::to_string(esper->count_C));
        else if (guide) SetText(std::to_string(guide->count_C));
        else if (chipset) SetText(std::to_string(chipset->count_C));
        else SetText(item ? std::to_string(item->count) : std::string());
        break;
    }
    // The guide screen's cell writes its name and level apart.
    Write(m_TextOfName, guide ? texts->GetBundleText(guide->NAME_INDEX()) : item ? texts->GetBundleText(ItemName(item->tid)) : std::string());
    // A guide at level 12 gives "Lv.12" and an item with a count of 30 gives "x30". Other kinds
    // write an empty string, so a reused cell does not keep the last entry's text.
    Write(m_TextOfLevel, guide ? "Lv." + std::to_string(guide->level) : item ? "x" + std::to_string(item->count) : std::string());
}

void InventoryItemSlot::UpdateGradient() {
    TableManager* tables = TableManager::Instance();
    // Stays None when there is no record or no table row, and the colours are still written, so a
    // reused cell never keeps the previous record's grade.
    kGRADE grade = kGRADE::None;
    if (const auto* esper = dynamic_cast<const UserEsperData*>(m_Data.get())) {
        if (const ActorData* row = tables->GetActorData(esper->INDEX())) grade = row->Grade;
    } else if (const auto* guide = dynamic_cast<const UserGuideData*>(m_Data.get())) {
        if (const GuideData* row = tables->GetGuideData(guide->INDEX())) grade = row->Grade;
    } else if (const auto* chipset = dynamic_cast<const UserChipsetData*>(m_Data.get())) {
        // A chipset's grade comes from an item row, looked up by the chipset index and not by an
        // item index.
        if (const Item* row = tables->GetItemByChipsetIndex(chipset->INDEX())) grade = row->Grade;
    } else if (const auto* item = dynamic_cast<const UserItemData*>(m_Data.get())) {
        if (const Item* row = tables->GetItem(item->INDEX())) grade = row->Grade;
    }
    if (UIGradient* gradient = m_GradientOfBG.Get()) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(grade);
        gradient->ColorA = colors.first.ToColor();
        gradient->ColorB = colors.second.ToColor();
        // Switched off and on so that the graphic rebuilds with the new colours.
        gradient->SetEnabled(false);
        gradient->SetEnabled(true);
        gradient->SetVerticesDirty();
    }
    // Kept outside the gradient check, so a cell without a gradient still gets its grade lines
    // coloured.
    const engine::Color line = ColorHelper::InventorySlotLineColor(grade);
    for (const auto& ref : m_ImageOfLineGradeDeco)
        if (engine::Image* image = ref.Get()) image->SetColor(line);
}

// Each mark is written in both outcomes, on or off, because the cell may last have shown a record
// of another kind.
void InventoryItemSlot::UpdateEntity() {
    const auto* esper = dynamic_cast<const UserEsperData*>(m_Data.get());
    const auto* guide = dynamic_cast<const UserGuideData*>(m_Data.get());
    const auto* chipset = dynamic_cast<const UserChipsetData*>(m_Data.get());
    if (esper || guide) {
        const int limitBreak = esper ? esper->LIMIT_BREAK() : guide->LIMIT_BREAK();
        ResourcesLoad::UpdateInventoryLimitBreakIcon(m_ImageOfLimitBreak.Get(), limitBreak);
        ::Show(m_ObjectOfLimitBreak, limitBreak > 0);
    } else {
        ::Show(m_ObjectOfLimitBreak, false);
    }
    if (guide || chipset) {
        // The picture is requested even when no esper is equipped; the flag below then hides it.
        ResourcesLoad::UpdateInventoryPairEsperImage(m_ImageOfEsperIcon.Get(),
                                                     guide ? guide->GetEquipEsperIndex() : chipset->GetEquipEsperIndex());
        const bool equipped = guide ? !guide->IsEsperEmpty() : !chipset->IsEsperEmpty();
        ::Show(m_ObjectOfEsperIcon, equipped);
        ::Show(m_ObjectOfEquip, equipped);
    } else {
        ::Show(m_ObjectOfEsperIcon, false);
        ::Show(m_ObjectOfEquip, false);
    }
    // The lock state is read through the entity type, but the kind test beside it limits the mark
    // to espers, guides and chipsets.
    const auto* entity = dynamic_cast<const UserEntityData*>(m_Data.get());
    ::Show(m_ObjectOfLock, (esper || guide || chipset) && entity && entity->IS_LOCK());
}

// The flag is kept apart from the object, so the getter answers correctly even when the template
// has no such mark.
void InventoryItemSlot::IsSelect(bool isOn) {
    m_IsSelect = isOn;
    ::Show(m_ObjectOfSelect, isOn);
}

void InventoryItemSlot::IsSelected(bool isOn) {
    m_IsSelected = isOn;
    ::Show(m_ObjectOfSelected, isOn);
}

// Either object may be unset: the template below fills only m_ObjectOfIconMinus, and the other
// reference is skipped.
void InventoryItemSlot::IsMinus(bool isOn) {
    m_IsMinus = isOn;
    ::Show(m_ObjectOfIconMinus, isOn);
    ::Show(m_ObjectOfMinus, isOn);
}

void InventoryItemSlot::IsPlus(bool isOn) {
    m_IsPlus = isOn;
    ::Show(m_ObjectOfIconPlus, isOn);
}

// The receiver gets the stored record, which is null if the cell was never filled or was filled
// with null.
void InventoryItemSlot::Raise(const Callback& callback) const {
    if (callback) callback(m_Data);
}

void InventoryItemSlot::OnTouchSlot() { Raise(m_OnTouchCallback); }
void InventoryItemSlot::OnTouchMinus() { Raise(m_OnTouchMinusCallback); }
void InventoryItemSlot::OnTouchPlus() { Raise(m_OnTouchPlusCallback); }
void InventoryItemSlot::OnSlotPointerDown() { Raise(m_OnPointerDownCallback); }
void InventoryItemSlot::OnSlotPointerUp() { Raise(m_OnPointerUpCallback); }

// Reaching the need exactly counts as enough: 5 of 5 takes the enough text, 4 of 5 the short one.
// It writes the same field as the fill, so call it after UpdateUI or Refresh, which would
// overwrite it.
void InventoryItemSlot::SetSpendingQTYText(int current, int need) {
    SetText(TextManager::Instance()->GetBundleTextFormating(current >= need ? kENOUGH_QTY_STRING : kSHORT_QTY_STRING, {current, need}));
}

void InventoryItemSlot::UpdateCountText(const std::string& text) {
    m_CountText = text;
    Write(m_TextOfCount, text);
}

void InventoryItemSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    StopHoldTimer();
    m_OnTouchCallback = nullptr;
    m_OnPointerDownCallback = nullptr;
    m_OnPointerCancelCallback = nullptr;
    m_OnPointerUpCallback = nullptr;
    m_OnTouchMinusCallback = nullptr;
    m_OnTouchPlusCallback = nullptr;
    // Comes last, so the cell enters the pool with its timer stopped and its callbacks, with
    // whatever they captured, already released.
    Pooling::Instance()->Push<InventoryItemSlot>(this);
}

void InventoryItemSlot::OnDisable() {
    // A parked or hidden cell keeps no hold under way.
    StopHoldTimer();
    // With both flags down, a release that still arrives raises neither the tap nor the end of a
    // hold.
    m_IsActionActive = false;
    m_IsClickEnabled = false;
}

// May be called with no timer running; the handle is empty afterwards in either case.
void InventoryItemSlot::StopHoldTimer() {
    if (m_ClickDisableCoroutine) StopRoutine(m_ClickDisableCoroutine);
    m_ClickDisableCoroutine.reset();
}

engine::Routine InventoryItemSlot::DisableClickAfterDelay() {
    co_await engine::WaitSeconds(kHOLD_SECONDS);
    // The routine drops its own handle before raising the callback. If the callback disables or
    // disposes the cell, StopHoldTimer then finds nothing to stop, instead of stopping the routine
    // that is still running.
    m_ClickDisableCoroutine.reset();
    if (m_IsDragging) co_return;
    // The flags change before the callback, and they decide what the release means. Let go at 0.3
    // s, the click flag is still set and it is a tap; at 0.8 s only the action flag is set and the
    // hold ends.
    m_IsClickEnabled = false;
    m_IsActionActive = true;
    OnSlotPointerDown();
}

// The search starts at the parent, so a scroll component on the cell itself is not found. A
// recycling list anywhere above wins, even over a scroll view that is nearer.
engine::SceneObject* InventoryItemSlot::GetParentScrollObject() const {
    engine::SceneObject* self = GetSceneObject();
    if (!self) return nullptr;
    if (auto* list = self->ParentObject() ? self->ParentObject()->GetComponentInParent<engine::RecyclingScrollList>(true) : nullptr)
        return list->GetSceneObject();
    if (auto* view = self->ParentObject() ? self->ParentObject()->GetComponentInParent<engine::ScrollRect>(true) : nullptr)
        return view->GetSceneObject();
    return nullptr;
}

// H is deduced from the method pointer, so callers name only the handler method. Without a scroll
// object above the cell the event is dropped.
template <typename H>
void InventoryItemSlot::PassDragEvent(engine::PointerEventData& eventData, void (H::*method)(engine::PointerEventData&)) const {
    if (engine::SceneObject* parent = GetParentScrollObject()) engine::ExecuteEvents::Execute<H>(parent, eventData, method);
}

void InventoryItemSlot::OnPointerDown(engine::PointerEventData& eventData) {
    m_IsActionActive = false;
    m_IsDragging = false;
    m_IsClickEnabled = true;
    // A timer left from an earlier press must not run on. If that press began 0.3 s before this
    // one, its timer would turn the new press into a hold after only 0.2 s.
    StopHoldTimer();
    m_ClickDisableCoroutine = StartRoutine(DisableClickAfterDelay());
    PassDragEvent(eventData, &engine::IPointerDownHandler::OnPointerDown);
}

void InventoryItemSlot::OnPointerUp(engine::PointerEventData& eventData) {
    // After a drag the release is neither tap nor hold end. The dragging flag stays set until the
    // next press clears it.
    if (!m_IsDragging) {
        StopHoldTimer();
        // At most one of the two flags is set: the press sets the first, and the timer clears it
        // as it sets the second.
        if (m_IsClickEnabled) OnTouchSlot();
        else if (m_IsActionActive) OnSlotPointerUp();
        m_IsActionActive = false;
        m_IsClickEnabled = false;
    }
    PassDragEvent(eventData, &engine::IPointerUpHandler::OnPointerUp);
}

void InventoryItemSlot::OnBeginDrag(engine::PointerEventData& eventData) {
    m_IsDragging = true;
    StopHoldTimer();
    // A hold that has already been reported ends with the cancel callback in place of pointer-up,
    // since the release after a drag is skipped.
    if (m_IsActionActive) {
        Raise(m_OnPointerCancelCallback);
        m_IsActionActive = false;
    }
    m_IsClickEnabled = false;
    // The list takes the rest of the drag.
    if (engine::SceneObject* parent = GetParentScrollObject()) eventData.PointerDrag = parent;
    // Changing the drag target does not redirect the event being handled now, so the list is given
    // its begin event here.
    PassDragEvent(eventData, &engine::IBeginDragHandler::OnBeginDrag);
}

// Outside a list this finds no target, so the drag moves nothing, though its start has already
// cancelled the tap or hold.
void InventoryItemSlot::OnDrag(engine::PointerEventData& eventData) { PassDragEvent(eventData, &engine::IDragHandler::OnDrag); }

void InventoryItemSlot::OnEndDrag(engine::PointerEventData& eventData) { PassDragEvent(eventData, &engine::IEndDragHandler::OnEndDrag); }

namespace {

// Leaves the name, level, count, equip and second minus references unset; the fills skip them.
void BuildInventoryItemSlot(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({140, 140});
    auto* slot = root.AddComponent<InventoryItemSlot>();
    // The gradient recolours the background by grade; the plain colour is what shows without it.
    root.AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
    slot->m_GradientOfBG = root.AddComponent<UIGradient>();
    auto icon = [&](const char* name, engine::Vector2 size, engine::Ref<engine::SceneObject>& obj, engine::Ref<engine::Image>& image,
                    bool on) {
        engine::SceneObject* o = UIChild(t, name, size, {0, 10});
        obj = o;
        image = o->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        o->SetActive(on);
    };
    // The 80 is only a starting size, as UpdateItemIcon sets 80, 100 or 120 with each picture it
    // loads here.
    icon("ItemIcon", {80, 80}, slot->m_ObjectOfItemIcon, slot->m_ImageOfItemIcon, true);
    icon("FrameIcon", {110, 110}, slot->m_ObjectOfFrameIcon, slot->m_ImageOfFrameIcon, false);
    icon("ProfileFrameIcon", {110, 110}, slot->m_ObjectOfProfileFrameIcon, slot->m_ImageOfProfileFrameIcon, false);
    for (auto [name, edge] : {std::pair{"Line_Top", UIAnchor::kTOP}, {"Line_Bottom", UIAnchor::kBOTTOM}}) {
        auto* line = UIPlace(UIChild(t, name, {}), edge, {140, 3})->AddComponent<engine::Image>();
        line->SetRaycastTarget(false);
        // Collected so that UpdateGradient can recolour both lines in one loop.
        slot->m_ImageOfLineGradeDeco.emplace_back(line);
    }
    slot->m_TextOfInfo = UITextStyle(UIPlace(UIChild(t, "Info", {}), UIAnchor::kBOTTOM, {130, 30}, {0, 4})->AddComponent<engine::Text>(),
                                     22, engine::kTEXT_ALIGNMENT::Bottom, false);
    // Marks start hidden and ignore touches; UpdateEntity or the state setters switch them on.
    auto mark = [&](const char* name, engine::Vector2 anchor, engine::Vector2 size, engine::Color colour) {
        engine::SceneObject* o = UIPlace(UIChild(t, name, {}), anchor, size, {});
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(colour);
        image->SetRaycastTarget(false);
        o->SetActive(false);
        return o;
    };
    slot->m_ObjectOfLimitBreak = mark("LimitBreak", UIAnchor::kTOP_LEFT, {36, 36}, {0.9f, 0.7f, 0.2f, 1});
    slot->m_ImageOfLimitBreak = slot->m_ObjectOfLimitBreak->GetComponent<engine::Image>();
    slot->m_ObjectOfLock = mark("Lock", UIAnchor::kBOTTOM_LEFT, {30, 30}, {0.5f, 0.5f, 0.55f, 1});
    slot->m_ObjectOfEsperIcon = mark("EsperIcon", UIAnchor::kTOP_RIGHT, {40, 40}, {0.3f, 0.5f, 0.8f, 1});
    slot->m_ImageOfEsperIcon = slot->m_ObjectOfEsperIcon->GetComponent<engine::Image>();
    slot->m_ObjectOfSelect = mark("Select", UIAnchor::kCENTER, {140, 140}, {0.95f, 0.75f, 0.2f, 0.35f});
    slot->m_ObjectOfSelected = mark("Selected", UIAnchor::kCENTER, {60, 60}, {0.2f, 0.65f, 0.3f, 0.9f});
    // The click handlers hold this reference and not the raw pointer, so a click after the cell is
    // gone does nothing.
    engine::Ref<InventoryItemSlot> self(slot);
    auto button = [&](const char* name, engine::Vector2 anchor, void (InventoryItemSlot::*touch)()) {
        engine::SceneObject* o = mark(name, anchor, {40, 40}, {0.25f, 0.27f, 0.35f, 1});
        // Turned back on because mark() switches it off, and the button needs it to receive
        // clicks.
        o->GetComponent<engine::Image>()->SetRaycastTarget(true);
        o->AddComponent<engine::Button>()->OnClick().AddListener([self, touch] {
            if (InventoryItemSlot* s = self.Get()) (s->*touch)();
        });
        return o;
    };
    slot->m_ObjectOfIconMinus = button("Minus", UIAnchor::kTOP_RIGHT, &InventoryItemSlot::OnTouchMinus);
    slot->m_ObjectOfIconPlus = button("Plus", UIAnchor::kTOP_LEFT, &InventoryItemSlot::OnTouchPlus);
}

} // namespace

void InventoryItemSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventoryItemSlot>();
    // A template already registered under the path is kept, so this may be called repeatedly.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildInventoryItemSlot);
}
