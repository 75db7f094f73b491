/*
 * Fills a vertical strip of recycled esper cells and keeps one esper selected across refills.
 * InitRule picks the rule object that supplies the actors and has to run before UpdateScroll,
 * which asks that rule for the list and binds the cells through a fill callback. The selection
 * lives in m_CurrentActorData and not in a cell, because cells are reused for other rows; the
 * select methods store it and then switch on the matching live cell, if there is one. OnToggleSlot
 * passes a cell's selection out to the list's callback and to the static event.
 */
#include "client/features/formation/CharacterInformationEsperList.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/features/formation/OverviewRule.h"
#include "engine/core/Log.h"

namespace {
// Scales byte channels to the engine's 0 to 1 floats, so 51 becomes 0.2 and 255 becomes 1.
engine::Color ToColor(const char* hex, std::uint8_t alpha) {
    const engine::Color32 c = ColorHelper::HexToColor(hex, alpha);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void Apply(UIGradient* gradient, engine::Color a, engine::Color b) {
    if (!gradient) return;
    gradient->ColorA = a;
    gradient->ColorB = b;
    // Off and on again, so that the new colours apply at once.
    gradient->SetEnabled(false);
    gradient->SetEnabled(true);
    gradient->SetVerticesDirty();
}

using sceneobjects::SetActive;
} // namespace

// Cell

void CharacterInformationEsperListSlot::UpdateUI(engine::ToggleGroup* group, const ActorData* actorData) {
    // m_Data and m_IsEmptyEsper have to be set before the Update calls below, which read both.
    m_Data = actorData;
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    m_IsEmptyEsper = BattleReadySlot::IsEmptyActor(actorData);
    UpdateFaceChip();
    UpdateGradient();
    UpdateFavorit();
    UpdateElemental();
    UpdateRedDot();
}

bool CharacterInformationEsperListSlot::IsOn() const {
    engine::Toggle* toggle = m_Toggle.Get();
    return toggle && toggle->IsOn();
}

void CharacterInformationEsperListSlot::SetIsOn(bool isOn) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(isOn);
}

// Swaps the empty and filled roots, and loads a face only for a real esper.
void CharacterInformationEsperListSlot::UpdateFaceChip() {
    SetActive(m_RootEmpty, m_IsEmptyEsper);
    SetActive(m_RootFill, !m_IsEmptyEsper);
    if (!m_IsEmptyEsper && m_Data) ResourcesLoad::UpdateEsperListSlot(m_ImageOfCharacter.Get(), m_Data->Index);
}

// Only SSR and SR have colours. Any other grade, an empty cell or null data gets fully transparent
// gradients, so a reused cell doesn't keep the colours of its last esper.
void CharacterInformationEsperListSlot::UpdateGradient() {
    const kGRADE grade = m_Data && !m_IsEmptyEsper ? m_Data->Grade : kGRADE::None;
    const engine::Color clear{0, 0, 0, 0};
    if (grade == kGRADE::SSR) {
        Apply(m_GradientOfStroke.Get(), ToColor(kGRADIENT_STROKE_SSR.ColorA, kGRADIENT_STROKE_SSR.AlphaA),
              ToColor(kGRADIENT_STROKE_SSR.ColorB, kGRADIENT_STROKE_SSR.AlphaB));
        Apply(m_GradientOfBGGradient.Get(), ToColor(kGRADIENT_BG_SSR.ColorA, kGRADIENT_BG_SSR.AlphaA),
              ToColor(kGRADIENT_BG_SSR.ColorB, kGRADIENT_BG_SSR.AlphaB));
    } else if (grade == kGRADE::SR) {
        Apply(m_GradientOfStroke.Get(), ToColor(kGRADIENT_STROKE_SR.ColorA, kGRADIENT_STROKE_SR.AlphaA),
              ToColor(kGRADIENT_STROKE_SR.ColorB, kGRADIENT_STROKE_SR.AlphaB));
        Apply(m_GradientOfBGGradient.Get(), ToColor(kGRADIENT_BG_SR.ColorA, kGRADIENT_BG_SR.AlphaA),
              ToColor(kGRADIENT_BG_SR.ColorB, kGRADIENT_BG_SR.AlphaB));
    } else {
        Apply(m_GradientOfStroke.Get(), clear, clear);
        Apply(m_GradientOfBGGradient.Get(), clear, clear);
    }
}

void CharacterInformationEsperListSlot::UpdateFavorit() {
    SetActive(m_ObjectOfFavorite, m_Data && !m_IsEmptyEsper && DataManager::Instance()->IsFavoriteEsper(m_Data->Index));
}

void CharacterInformationEsperListSlot::UpdateElemental() {
    SetActive(m_ElementalRoot, !m_IsEmptyEsper);
    if (!m_IsEmptyEsper && m_Data) ResourcesLoad::UpdateElementalIcon(m_ImageOfElemental.Get(), m_Data->Elemental, true);
}

void CharacterInformationEsperListSlot::UpdateRedDot() {
    RedDotManualComponent* badge = m_RedDot.Get();
    if (!badge) return;
    CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>();
    // The badge is live only while the character screen exists and runs the Default rule.
    // Otherwise its listener is dropped as well as its visuals, because a reused cell may still
    // listen for the esper it showed before.
    if (!screen || screen->Rule() != CharacterInformation::kRULE::Default || !m_Data || m_IsEmptyEsper) {
        badge->ClearListener();
        badge->UpdateVisuals(false);
        return;
    }
    badge->Initialize({static_cast<int64_t>(m_Data->Index)});
}

// Depends on both flags, so it has to run after UpdateUI and SetFormationSlot. An empty cell in a
// formation row stays visible as an empty frame; an empty cell in any other row is collapsed.
void CharacterInformationEsperListSlot::UpdateVisible() {
    if (m_IsEmptyEsper && !m_IsFormationSlot) MakeInvisible();
    else MakeVisible();
}

void CharacterInformationEsperListSlot::MakeVisible() {
    engine::Transform* rect = m_RectTransform ? m_RectTransform.Get() : CacheTransform();
    rect->SetLocalScale(engine::Vector3::One());
    rect->SetSizeDelta(m_DefaultRectSize);
}

// Shrinks the cell to nothing instead of deactivating it, so its object stays active and
// OnDisable, which would restore the size, isn't triggered.
void CharacterInformationEsperListSlot::MakeInvisible() {
    engine::Transform* rect = m_RectTransform ? m_RectTransform.Get() : CacheTransform();
    rect->SetLocalScale({0, 0, 0});
    rect->SetSizeDelta({0, 0});
}

// Restores scale and size, so a cell that was collapsed is not still collapsed at its next use.
void CharacterInformationEsperListSlot::OnDisable() { MakeVisible(); }

void CharacterInformationEsperListSlot::OnToggleSlot(bool isOn) {
    // A selected cell takes no touches, so touching it again can't switch it off; the target
    // returns when the toggle goes off.
    if (engine::Graphic* target = m_RaycastTarget.Get()) target->SetRaycastTarget(!isOn);
    if (!isOn) return;
    // The local copy gives both listeners the same actor, even if the callback rebinds this cell
    // and changes m_Data.
    const ActorData* data = m_Data;
    if (m_OnSlotCallback) m_OnSlotCallback(data);
    OnSelected.Invoke(data);
}

// List

CharacterInformationEsperList::~CharacterInformationEsperList() = default;

void CharacterInformationEsperList::InitRule(kRULE rule, const std::vector<std::any>& args) {
    // The callbacks below hold a Ref and look the list up again when they run, so they do nothing
    // once the list is gone.
    engine::Ref<CharacterInformationEsperList> self(this);
    PrefabCreator::CreateOrGetBundleSUI<CharacterGridListPopup>([self, rule](CharacterGridListPopup* grid) {
        CharacterInformationEsperList* list = self.Get();
        if (!list) return;
        list->m_GridListPopup = grid;
        grid->Initialze(rule);
        grid->Hide();
        // Replaces any earlier action on the popup. The list's callback is read at the moment of
        // the touch, so it may be set after InitRule.
        grid->m_SlotAction = [self](const ActorData* actor) {
            if (CharacterInformationEsperList* l = self.Get())
                if (l->m_OnEsperGridListSlotCallback) l->m_OnEsperGridListSlotCallback(actor);
        };
        UIOrderManager::Instance()->SetTopSUI(grid);
    });
    // The old rule is released before it is destroyed, and before the new one is built on the same
    // grid.
    if (m_OverviewRule) m_OverviewRule->Release();
    m_OverviewRule.reset();
    CharacterGridListPopup* grid = m_GridListPopup.Get();
    switch (rule) {
    case kRULE::Default: m_OverviewRule = std::make_unique<OverviewRuleForLobby>(grid); break;
    case kRULE::Formation: {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. So {3,
        // true} gives 3 and true, {3} gives 3 and false, and a first argument that isn't exactly
        // an int gives 0.
        const int* num = args.size() > 0 ? std::any_cast<int>(&args[0]) : nullptr;
        const bool* background = args.size() > 1 ? std::any_cast<bool>(&args[1]) : nullptr;
        m_OverviewRule = std::make_unique<OverviewRuleForFormation>(grid, num ? *num : 0, background && *background);
        break;
    }
    case kRULE::Preview: {
        // The stored type has to be exactly const GachaData*; a plain GachaData* doesn't match and
        // is taken as null.
        const GachaData* const* gacha = args.empty() ? nullptr : std::any_cast<const GachaData*>(&args[0]);
        m_OverviewRule = std::make_unique<OverviewRuleForPreview>(grid, gacha ? *gacha : nullptr);
        break;
    }
    default:
        // The old rule is already gone here, so the list is left without one and UpdateScroll does
        // nothing until a valid InitRule.
        engine::Log::Error("the esper list takes no rule " + std::to_string(static_cast<int>(rule)));
        return;
    }
    m_OverviewRule->Initialze();
}

void CharacterInformationEsperList::UpdateUI() {
    UpdateScroll();
    SelectCurrentEsper();
}

// Rebuilds the strip from the current rule and returns to the first row. When the list is
// inactive, or has no rule, scroll or template path, it returns early and the previous actors stay
// in m_ActorDatas.
void CharacterInformationEsperList::UpdateScroll() {
    engine::RecyclingScrollList* scroll = m_CharacterScroll.Get();
    if (!GetSceneObject()->ActiveInHierarchy() || !m_OverviewRule || !scroll || m_CharacterScrollSlot.empty()) return;
    m_ActorDatas.clear();
    m_OverviewRule->RefreshVerticalScroll(m_ActorDatas);
    scroll->ClearCells();
    // The template is loaded once and kept by the scroll. If loading fails, m_ActorDatas already
    // holds the new actors but no cells are filled.
    if (!scroll->HasCellTemplate()) {
        auto tmpl = engine::Resources::Load(m_CharacterScrollSlot);
        if (!tmpl) return;
        scroll->SetCellTemplate(*tmpl);
    }
    engine::Ref<CharacterInformationEsperList> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CharacterInformationEsperList* list = self.Get();
        // The row is checked against the list as it is now, since the callback may run long after
        // this method has returned.
        if (!list || !cell || index < 0 || index >= static_cast<int>(list->m_ActorDatas.size())) return;
        auto* slot = cell->GetComponent<CharacterInformationEsperListSlot>();
        if (!slot) return;
        const ActorData* esper = list->m_ActorDatas[static_cast<size_t>(index)];
        // Named by row, so that a cell can be found by its place in the list.
        cell->SetName("EsperSlot_" + std::to_string(index));
        slot->UpdateUI(list->m_ScrollToggleGroup.Get(), esper);
        // Set before the toggle is touched below, because OnToggleSlot calls it when the cell is
        // switched on.
        slot->SetOnSlotCallback(list->m_OnSlotCallback);
        slot->SetFormationSlot(list->m_FormationSlots.contains(index));
        // Compared by Index and not by pointer, so a different ActorData object for the same esper
        // still counts as current.
        const bool isCurrent = list->m_CurrentActorData && esper && list->m_CurrentActorData->Index == esper->Index;
        if (isCurrent) slot->SetIsOn(true);
        else if (slot->IsOn()) {
            // A reused cell may still be on from its last row. It is switched off silently, so
            // OnToggleSlot doesn't get to restore the raycast target and the next line does it.
            if (engine::Toggle* toggle = slot->m_Toggle.Get()) toggle->SetIsOnWithoutNotify(false);
            if (engine::Graphic* target = slot->m_RaycastTarget.Get()) target->SetRaycastTarget(true);
        }
    });
    // The fill callback and the count both have to be in place before RefillCells, which binds the
    // cells.
    scroll->SetTotalCount(static_cast<int>(m_ActorDatas.size()));
    scroll->RefillCells(0);
    // Runs after the refill, when each live cell has its empty and formation flags.
    for (CharacterInformationEsperListSlot* slot : LiveSlots()) slot->UpdateVisible();
    SetActive(m_RootOfGridButton, !m_ActorDatas.empty());
}

std::vector<CharacterInformationEsperListSlot*> CharacterInformationEsperList::LiveSlots() const {
    std::vector<CharacterInformationEsperListSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_CharacterScroll.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<CharacterInformationEsperListSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

// Does nothing while the current esper has no live cell; the fill callback switches the cell on
// when its row is bound.
void CharacterInformationEsperList::SelectCurrentEsper() {
    if (CharacterInformationEsperListSlot* slot = GetCurrentVerticalSlot()) slot->SetIsOn(true);
}

void CharacterInformationEsperList::UpdateToSelectIndex(int selectIndex) {
    // Refreshed first, so that the index is checked against the new actors. An index out of range
    // still redraws the strip but keeps the old selection.
    UpdateScroll();
    if (selectIndex < 0 || selectIndex >= static_cast<int>(m_ActorDatas.size())) return;
    m_CurrentActorData = m_ActorDatas[static_cast<size_t>(selectIndex)];
    SelectCurrentEsper();
}

void CharacterInformationEsperList::UpdateToActorData(const ActorData* actorData) {
    // Stored without a check, unlike in SelectEsper, so it may be null or an esper that isn't in
    // the list.
    m_CurrentActorData = actorData;
    SelectCurrentEsper();
}

void CharacterInformationEsperList::UpdateFirstItem() {
    if (m_ActorDatas.empty()) return;
    m_CurrentActorData = m_ActorDatas.front();
    SelectCurrentEsper();
}

void CharacterInformationEsperList::SelectEsper(const ActorData* esperData) {
    if (!esperData) return;
    auto it = std::find_if(m_ActorDatas.begin(), m_ActorDatas.end(),
                           [esperData](const ActorData* a) { return a && a->Index == esperData->Index; });
    if (it == m_ActorDatas.end()) return;
    // Keeps the list's own pointer, not the caller's. An esper that isn't in the list leaves the
    // selection alone.
    m_CurrentActorData = *it;
    SelectCurrentEsper();
}

// Moves the strip only; the selection stays as it was.
void CharacterInformationEsperList::ScrollToEsper(const ActorData* esper) {
    if (!esper) return;
    auto it = std::find_if(m_ActorDatas.begin(), m_ActorDatas.end(),
                           [esper](const ActorData* a) { return a && a->Index == esper->Index; });
    if (it == m_ActorDatas.end()) return;
    if (engine::RecyclingScrollList* scroll = m_CharacterScroll.Get())
        scroll->ScrollToCell(static_cast<int>(it - m_ActorDatas.begin()));
}

void CharacterInformationEsperList::SetFormationSlots(const std::vector<int>& slotIndexes) {
    // Cells read these rows when they are filled, so a change shows at the next UpdateScroll.
    // Duplicates collapse in the set.
    m_FormationSlots = std::set<int>(slotIndexes.begin(), slotIndexes.end());
}

void CharacterInformationEsperList::OnTouchCharGridVlew() {
    if (!m_OverviewRule) return;
    CharacterInformationEsperListSlot* current = GetCurrentVerticalSlot();
    // Passes 0 when nothing is selected or the current esper has no live cell. The grid is laid
    // out before it is shown.
    m_OverviewRule->RefreshGridLayout(current && current->Data() ? current->Data()->Index : 0);
    if (CharacterGridListPopup* grid = m_GridListPopup.Get()) grid->Show();
}

CharacterInformationEsperListSlot* CharacterInformationEsperList::GetCurrentVerticalSlot() const {
    if (!m_CurrentActorData) return nullptr;
    for (CharacterInformationEsperListSlot* slot : LiveSlots())
        if (slot->Data() && slot->Data()->Index == m_CurrentActorData->Index) return slot;
    return nullptr;
}

// Gives a position among the live cells, not a row of m_ActorDatas. It is -1 without a current
// esper, and the live count when that esper has no live cell: with 8 live cells, 8 means not
// found.
int CharacterInformationEsperList::GetCurrentVerticalIndex() const {
    if (!m_CurrentActorData) return -1;
    const std::vector<CharacterInformationEsperListSlot*> slots = LiveSlots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->Data() && slots[i]->Data()->Index == m_CurrentActorData->Index) return static_cast<int>(i);
    return static_cast<int>(slots.size());
}

// Goes by the toggles and not by the current esper's Index, so it can differ from
// GetCurrentVerticalIndex. The -1 and not-found results are the same.
int CharacterInformationEsperList::GetSelectedVerticalIndex() const {
    if (!m_CurrentActorData) return -1;
    const std::vector<CharacterInformationEsperListSlot*> slots = LiveSlots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->IsOn()) return static_cast<int>(i);
    return static_cast<int>(slots.size());
}

void CharacterInformationEsperList::DisposeObject() {
    if (m_OverviewRule) m_OverviewRule->Release();
    m_OverviewRule.reset();
    SBehaviour::DisposeObject();
}
