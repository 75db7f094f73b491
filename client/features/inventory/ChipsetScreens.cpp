/*
 * Runs the chipset picker with its detail panel, the odds popup, and the functions that open these
 * screens. The picker collects the chipsets that fit one esper slot, sorts, filters and perhaps
 * reverses them, and binds them to recycled cells; touching a cell sets the selection and refills
 * the panel, whose button sends the equip request and updates DataManager. Initialization has to
 * come before UpdateUI, since it installs the cell template, the rules and the callbacks. The odds
 * popup works apart from this, turning table ratios into texts for cells that already exist.
 */
#include "client/features/inventory/ChipsetScreens.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/SoundData.h"
#include "client/features/inventory/ChipsetUpgrade.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/AppEventManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

namespace {

constexpr int kSOUND_TOUCH_SLOT = 2;
constexpr int kSOUND_CLOSE = 5;
constexpr int kUPGRADE_STRING = 359002;
constexpr int kOPTION_STRING = 315021;

using T = SortingHelper::kSORTING_TYPE;

// Does nothing when the reference is unset or its object is gone, so a layout lacking an optional
// part still updates the rest.
void ShowObj(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
using sceneobjects::SetText;

// Gives 0 for a missing key, a negative index or one past the end, so a caller cannot tell an
// absent value from a configured 0. With no Item_Chipset_MaxLevel, for example, a chipset of level
// 0 or more counts as being at its maximum.
int ConfigInt(const std::string& key, int index) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row || index < 0 || index >= static_cast<int>(row->ConfigValue.size())) return 0;
    return row->ConfigValue[static_cast<size_t>(index)].ToInt();
}

// The group comes from the table row for the tid, not from the record; a tid without a row yields
// None.
ChipsetData::kTYPE_GROUP GroupOf(const UserChipsetData& chipset) {
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset.tid);
    return row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
}

// The chipset in an esper's slot (from 1); none for an empty or missing slot.
std::string SlotChipsetId(const UserEsperData* esper, int slot) {
    // Slot 1 reads element 0. With two entries in the list, slots 0 and 3 both give the empty id,
    // which callers treat as nothing worn.
    if (!esper || slot < 1 || slot > static_cast<int>(esper->equipChipsetList.size())) return {};
    return esper->equipChipsetList[static_cast<size_t>(slot - 1)];
}

// Compares ids, not pointers, because a refresh can bring a new record object for the same
// chipset. A null or an element of another kind never matches, so two nulls count as different.
bool SameChipset(const UserElementData* a, const UserElementData* b) {
    const auto* x = dynamic_cast<const UserChipsetData*>(a);
    const auto* y = dynamic_cast<const UserChipsetData*>(b);
    return x && y && x->chipsetId == y->chipsetId;
}

// Expects a number already multiplied by 100: Calculate passes 12.5 for a share of 0.125. The
// pattern keeps at most three decimals.
std::string Percent(double share) { return platform::Format("{0:#0.###}%", {share}); }

} // namespace

// ---- Rules --------------------------------------------------------------------------

ChipsetInventorySortingRule::ChipsetInventorySortingRule()
    : TableSortingRule({Option(51203, {T::ChipsetLevel, T::ChipsetOptionStat, T::ChipsetOptionStat, T::ChipsetObtainDate})}) {}

void ChipsetInventorySortingRule::UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param) {
    if (!GetCurrentSortingData() || tabItemDatas.empty()) return;
    // The span only views the selection held by param, so it must not be kept beyond this call. It
    // stays empty when no filter is selected.
    std::span<const FilteringData* const> selection;
    if (param.selectedOption) selection = *param.selectedOption;
    SortingHelper::SortChipsetEquipPopup(tabItemDatas, selection, param.esperIndex.value_or(0));
}

// ---- Openers --------------------------------------------------------------------------

void OpenChipsetProbPopup(ChipsetData::kTYPE_GROUP group) {
    // The group is captured by value because the callback may run after this function has
    // returned.
    PrefabCreator::CreateOrGetBundleSUI<ChipsetProbPopup>([group](ChipsetProbPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(group);
    });
}

void OpenChipsetUpgrade(const std::shared_ptr<UserChipsetData>& chipset, std::function<void()> onClosed) {
    if (!chipset) return;
    // With a maximum of 10, a level 9 chipset opens on Levelup and a level 10 one on Option.
    const auto tab = chipset->level < ConfigInt("Item_Chipset_MaxLevel", 0) ? ChipsetUpgrade::kTAB_TYPE::Levelup
                                                                             : ChipsetUpgrade::kTAB_TYPE::Option;
    // The callback captures this shared pointer, which keeps the record alive until the screen has
    // been created and filled.
    std::shared_ptr<const UserChipsetData> shown = chipset;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetUpgrade>([tab, shown, onClosed](ChipsetUpgrade* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateUI(tab, shown);
        // CreateOrGet may hand back a screen that is already open; an empty onClosed then leaves
        // its present callback in place.
        if (onClosed) screen->SetDisposeCallback(onClosed);
    });
}

// ---- Right panel --------------------------------------------------------------------

void ChipsetInventoryRightTab::InitButton(std::function<int()> pairingEsperIndex) {
    // Resolved afresh on each use instead of once here, so the button follows a later change of
    // esper. Without an index source the result is null and the actions stop early.
    auto esperOf = [pairingEsperIndex]() -> std::shared_ptr<UserEsperData> {
        return pairingEsperIndex ? DataManager::Instance()->GetEsperData(pairingEsperIndex()) : nullptr;
    };
    // Holds a plain pointer to the panel, so the panel must stay at the same address for as long
    // as the button states exist.
    auto slotOf = [this]() { return m_SelectChipsetSlotIndex ? m_SelectChipsetSlotIndex() : 0; };
    auto worn = [esperOf, slotOf]() { return SlotChipsetId(esperOf().get(), slotOf()); };
    auto shown = [](const UserEntityData* d) { return dynamic_cast<const UserChipsetData*>(d); };
    // Drops earlier states so that a second InitButton call replaces them instead of adding
    // duplicates.
    m_ChipsetEquipButton.ClearState();
    // For non-empty ids, exactly one of the three conditions holds while a chipset is shown. With
    // "A" worn, showing "A" offers release and showing "B" offers replace; with nothing worn,
    // either offers equip. A null entry matches none of them.
    m_ChipsetEquipButton.AddState(
        [worn, shown](const UserEntityData* d) { return shown(d) && shown(d)->chipsetId == worn(); }, true,
        TextManager::Instance()->GetBundleText(kRELEASE_STRING), [this, esperOf, slotOf, worn](const UserEntityData*) {
            std::shared_ptr<UserEsperData> esper = esperOf();
            if (!esper) return;
            // Read once, so that the request and the local update refer to the same slot.
            const int slot = slotOf();
            // worn() looks the id up in the esper's list, so the request has to be built before
            // the next call passes an empty id for that slot. No reply callback is given: local
            // data changes without waiting for the server.
            NetworkManager::Instance()->ReqEsperEquipChipset(esper->esperId, worn(), slot, nullptr);
            DataManager::Instance()->SetEsperEquipChipset(esper->tid, slot, "");
            m_ChipsetData = nullptr;
        });
    // Shared by replace and equip, because both send the same request: the new id for the slot,
    // without releasing the old chipset first.
    auto put = [esperOf, slotOf](const UserEntityData* d) {
        std::shared_ptr<UserEsperData> esper = esperOf();
        const auto* chipset = dynamic_cast<const UserChipsetData*>(d);
        if (!esper || !chipset) return;
        const int slot = slotOf();
        // A copy of the id, so the calls below do not depend on the record d points to staying
        // unchanged.
        const std::string id = chipset->chipsetId;
        NetworkManager::Instance()->ReqEsperEquipChipset(esper->esperId, id, slot, nullptr);
        DataManager::Instance()->SetEsperEquipChipset(esper->tid, slot, id);
        AppEventManager::CharacterAppEvent(AppEventManager::kCHAR_SUFFIX::CHIPSET, esper->tid);
    };
    m_ChipsetEquipButton.AddState([worn, shown](const UserEntityData* d) { return shown(d) && shown(d)->chipsetId != worn() && !worn().empty(); },
                                  true, TextManager::Instance()->GetBundleText(kREPLACE_STRING), put);
    m_ChipsetEquipButton.AddState([worn, shown](const UserEntityData* d) { return shown(d) && worn().empty(); }, true,
                                  TextManager::Instance()->GetBundleText(kEQUIP_STRING), put);
}

void ChipsetInventoryRightTab::UpdateUI(std::shared_ptr<UserChipsetData> chipset) {
    m_ChipsetData = std::move(chipset);
    const int slot = m_SelectChipsetSlotIndex ? m_SelectChipsetSlotIndex() : 0;
    // Valid through the whole method because m_ChipsetData owns the record. When it is null the
    // widgets still receive the null, while the upgrade button keeps its last caption.
    const UserChipsetData* data = m_ChipsetData.get();
    m_ChipsetIcon.UpdateUI(data);
    m_ChipsetName.UpdateUI(data, 0);
    m_ChipsetLevel.UpdateUI(data);
    m_ChipsetDesc.UpdateUI(data);
    m_ChipsetLock.UpdateUI(data);
    m_MainOption.UpdateUI(data, slot);
    m_SubOption.UpdateUI(data);
    m_ChipsetEquipButton.UpdateUI(data);
    if (data)
        SetText(m_ButtonText, TextManager::Instance()->GetBundleText(data->level < ConfigInt("Item_Chipset_MaxLevel", 0) ? kUPGRADE_STRING
                                                                                                                       : kOPTION_STRING));
}

void ChipsetInventoryRightTab::OnTouchLock() { m_ChipsetLock.OnTouch(m_ChipsetData.get()); }

void ChipsetInventoryRightTab::OnTouchInfo() {
    if (m_ChipsetData) OpenChipsetProbPopup(GroupOf(*m_ChipsetData));
}

void ChipsetInventoryRightTab::OnTouchEquip() {
    // The record may leave the panel inside the action: keep it alive to the end.
    std::shared_ptr<UserChipsetData> shown = m_ChipsetData;
    if (!shown) return;
    m_ChipsetEquipButton.OnTouch(shown.get());
    // Evaluates the states again for the same record, now against the updated slot: after an equip
    // the worn id equals the shown one, so the release state applies.
    m_ChipsetEquipButton.UpdateUI(shown.get());
    // Initialization points this at a callback that destroys the screen owning this panel, so it
    // must remain the last statement. It also runs when the action stopped early for want of an
    // esper.
    if (m_OnEquipDone) m_OnEquipDone();
}

// A null record is fine here, as OpenChipsetUpgrade returns at once for it.
void ChipsetInventoryRightTab::OnTouchUpgrade() { OpenChipsetUpgrade(m_ChipsetData, m_OnUpgradeClosed); }

// ---- Screen --------------------------------------------------------------------------

void ChipsetInventory::Initialization() {
    // The callbacks below capture this reference and call Get before use, so one that fires after
    // the screen is gone does nothing instead of reaching freed memory.
    engine::Ref<ChipsetInventory> self(this);
    // A template already present on the list is kept; the prefab is loaded only when there is
    // none.
    if (engine::RecyclingScrollList* scroll = m_ScrollOfChipsetslot.Get(); scroll && !scroll->HasCellTemplate())
        if (std::shared_ptr<const engine::Template> cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>()))
            scroll->SetCellTemplate(*cell);
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        bottom->m_IsChipset = true;
        bottom->m_FilterCallback = [self](std::shared_ptr<const FilteringSelection> selection) {
            if (ChipsetInventory* s = self.Get()) s->OnFilterEvent(std::move(selection));
        };
        bottom->InitSortingCallback([self](const SortingData* option) {
            if (ChipsetInventory* s = self.Get()) s->OnSortEvent(option);
        });
        bottom->m_OrderCallback = [self](bool isReverse) {
            if (ChipsetInventory* s = self.Get()) s->OnOrderEvent(isReverse);
        };
        // The rule is looked up at call time because it does not exist yet: it is created further
        // down, and until then this returns null.
        bottom->m_SortingFunc = [self]() -> InventorySortingRule* {
            ChipsetInventory* s = self.Get();
            return s ? s->m_SortingRule.get() : nullptr;
        };
        bottom->m_FilteringFunc = [self]() -> InventoryFilteringRule* {
            ChipsetInventory* s = self.Get();
            return s ? s->m_FilteringRule.get() : nullptr;
        };
    }
    m_RightTab.InitSelectChipsetSlotIndexFunc([self] {
        ChipsetInventory* s = self.Get();
        return s ? s->m_SelectedChipsetSlotIndex : 0;
    });
    m_RightTab.InitButton([self] {
        ChipsetInventory* s = self.Get();
        return s ? s->EsperIndex() : 0;
    });
    m_RightTab.m_OnUpgradeClosed = [self] {
        if (ChipsetInventory* s = self.Get()) s->Notify(kNOTIFY::Refresh);
    };
    m_RightTab.m_OnEquipDone = [self] {
        // Destroy picks the screen by type, so the test on self stops a callback left over from a
        // dead screen from closing a newer one.
        if (self.Get()) UIInstanceManager::Instance()->Destroy<ChipsetInventory>();
    };
    // OnEscapeEvent returns once the hide clip has started, which leaves the actual destroy to
    // this action. Its name is matched as a string and must not drift from the one used to raise
    // it.
    RegisterAction("OnHideAnimationEnd", [self] {
        if (ChipsetInventory* s = self.Get()) s->OnHideAnimationEnd();
    });
    m_SortingRule = std::make_unique<ChipsetInventorySortingRule>();
    m_FilteringRule = std::make_unique<ChipsetInventorFilteringRule>();
    m_IsOrderReverse = false;
    SUI::Initialization();
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(kSHOW_ANIMATION))
        AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
}

UserList<UserElementData> ChipsetInventory::Candidates() const {
    // The slot number is part of the key, so slot 2 reads "Item_Chipset_SlotType_2". The
    // configured number is cast straight to the enum and has to agree with its values.
    const auto group = static_cast<ChipsetData::kTYPE_GROUP>(ConfigInt("Item_Chipset_SlotType_" + std::to_string(m_SelectedChipsetSlotIndex), 0));
    UserList<UserElementData> list;
    for (const auto& chipset : DataManager::Instance()->GetChipsetDatas())
        if (chipset && GroupOf(*chipset) == group) list.push_back(chipset);
    return list;
}

void ChipsetInventory::UpdateUI(int esperIndex, int selectedSlotIndex) {
    m_EsperIndex = esperIndex;
    m_SelectedChipsetSlotIndex = selectedSlotIndex;
    m_Esper = DataManager::Instance()->GetEsperData(esperIndex);
    // Only a warning: the screen carries on with no worn chipset, and BindSlot then preselects the
    // first cell.
    if (!m_Esper) engine::Log::Warning("chipset inventory: esper " + std::to_string(esperIndex) + " is not owned");
    const std::string worn = SlotChipsetId(m_Esper.get(), selectedSlotIndex);
    m_Chipset = worn.empty() ? nullptr : DataManager::Instance()->GetChipsetData(worn);

    const ConfigData* config = nullptr;
    const int most = TableManager::Instance()->ChipsetMaxStack(config);
    SetText(m_TopTab.m_TextOfAmountType, TextManager::Instance()->GetBundleText(kAMOUNT_TYPE_STRING));
    // Counts every owned chipset, not just those fitting this slot.
    SetText(m_TopTab.m_TextOfAmountValue,
            platform::Format("{0}/{1}", {static_cast<int>(DataManager::Instance()->GetChipsetDatas().size()), most}));

    // Tests the list before filtering, so a filter that hides everything leaves the page up with
    // an empty list. Clearing m_ListedItems makes BindSlot reject any index still asked for.
    if (Candidates().empty()) {
        ShowObj(m_ObjectOfNone, true);
        ShowObj(m_ObjectOfPage, false);
        m_ListedItems.clear();
        return;
    }
    ShowObj(m_ObjectOfPage, true);
    ShowObj(m_ObjectOfNone, false);
    using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) bottom->UpdateUI({kBUTTON::Sort, kBUTTON::Filter});
    m_RightTab.UpdateUI(m_Chipset);
    UpdateSlots();
}

void ChipsetInventory::UpdateSlots() {
    // Starts from the full candidate list each time. Filtering the previous result would lose
    // entries for good, and reversing it again would flip the order back.
    m_ListedItems = Candidates();
    SortingParam param;
    if (m_FilteringRule) param.selectedOption = m_FilteringRule->GetCurrentFilteringData();
    param.esperIndex = EsperIndex();
    if (m_SortingRule) m_SortingRule->UpdateSorting(m_ListedItems, param);
    if (m_FilteringRule) m_FilteringRule->UpdateFiltering(m_ListedItems);
    // Runs last so that it flips the finished order, tie-breaks included: A, B, C becomes C, B, A.
    if (m_IsOrderReverse) std::reverse(m_ListedItems.begin(), m_ListedItems.end());

    engine::RecyclingScrollList* scroll = m_ScrollOfChipsetslot.Get();
    if (!scroll) return;
    scroll->ClearCells();
    engine::Ref<ChipsetInventory> self(this);
    // Has to be set before RefillCells, which makes the list request its cells and so leads to
    // BindSlot.
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        ChipsetInventory* s = self.Get();
        if (!s || !cell) return;
        cell->SetName("ChipsetSlot_" + std::to_string(index));
        s->BindSlot(index, cell->GetComponent<InventoryItemSlot>());
    });
    scroll->SetTotalCount(static_cast<int>(m_ListedItems.size()));
    scroll->RefillCells(0);
}

void ChipsetInventory::BindSlot(int index, InventoryItemSlot* slot) {
    if (!slot || index < 0 || index >= static_cast<int>(m_ListedItems.size())) return;
    // A shared copy rather than a reference into the list, so the entry survives whatever the
    // selection below sets off.
    const std::shared_ptr<UserElementData> data = m_ListedItems[static_cast<size_t>(index)];
    slot->UpdateUI(data, InventoryItemSlot::kTEXT_OPTION::Default);
    engine::Ref<ChipsetInventory> self(this);
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& touched) {
        if (ChipsetInventory* s = self.Get()) s->OnTouchSlotEvent(touched);
    });
    // Cells are reused while scrolling, so the mark must be written both ways, or a reused cell
    // would keep the one from its former entry.
    if (m_SelectData) {
        slot->IsSelect(SameChipset(m_SelectData.get(), data.get()));
        return;
    }
    // Nothing chosen yet: the first cell for an empty slot, else the worn chipset's.
    const bool first = m_Chipset ? SameChipset(m_Chipset.get(), data.get()) : index == 0;
    // OnTouchSlotEvent fills m_SelectData, so cells bound later take the branch above and this
    // choice happens once. If the worn chipset is filtered out, no cell matches and the panel
    // keeps what UpdateUI gave it.
    if (first) {
        OnTouchSlotEvent(data);
        // Set explicitly, so the mark does not depend on this cell already being among the live
        // ones.
        slot->IsSelect(true);
    } else {
        slot->IsSelect(false);
    }
}

// Covers only the cells that exist at the moment; entries scrolled out of view get their mark from
// BindSlot when they are bound again.
std::vector<InventoryItemSlot*> ChipsetInventory::LiveSlots() const {
    std::vector<InventoryItemSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_ScrollOfChipsetslot.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

void ChipsetInventory::OnTouchSlotEvent(const std::shared_ptr<UserElementData>& entry) {
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH_SLOT);
    m_SelectData = entry;
    // The cast yields null for an element that is not a chipset, and the panel is then updated
    // with null.
    m_RightTab.UpdateUI(std::dynamic_pointer_cast<UserChipsetData>(entry));
    for (InventoryItemSlot* slot : LiveSlots()) slot->IsSelect(SameChipset(slot->Data().get(), entry.get()));
}

void ChipsetInventory::OnSortEvent(const SortingData* option) {
    if (m_SortingRule) m_SortingRule->SetSortingData(option);
    UpdateSlots();
}

void ChipsetInventory::OnFilterEvent(std::shared_ptr<const FilteringSelection> selection) {
    if (m_FilteringRule) m_FilteringRule->SetFilteringData(std::move(selection));
    UpdateSlots();
}

void ChipsetInventory::OnOrderEvent(bool isReverse) {
    m_IsOrderReverse = isReverse;
    UpdateSlots();
}

void ChipsetInventory::Notify(const std::any& notice) {
    // The pointer form of any_cast returns null for a notice of another type, where the value form
    // would throw.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::Refresh) return;
    const auto* selected = dynamic_cast<const UserChipsetData*>(m_SelectData.get());
    if (selected) {
        // Fetched again by id because the upgrade may have put a new record in place of the old
        // one. If the id is no longer found, the panel gets null while m_SelectData keeps the
        // earlier record.
        std::shared_ptr<UserChipsetData> merged = DataManager::Instance()->GetChipsetData(selected->chipsetId);
        m_RightTab.UpdateUI(merged);
        // selected points into the old m_SelectData, so it must not be used after this assignment,
        // which may release that record.
        if (merged) m_SelectData = merged;
    }
    UpdateSlots();
}

void ChipsetInventory::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void ChipsetInventory::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    engine::Animation* animation = m_Animation.Get();
    // Without the clip, or on an inactive object, the hide animation could not lead to
    // OnHideAnimationEnd, so the screen is then closed directly.
    if (animation && animation->HasClip(kHIDE_ANIMATION) && GetSceneObject()->ActiveInHierarchy()) {
        AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
        return;
    }
    OnHideAnimationEnd();
}

void ChipsetInventory::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<ChipsetInventory>(); }

void ChipsetInventory::DisposeObject() {
    m_Esper = nullptr;
    m_Chipset = nullptr;
    m_SelectData = nullptr;
    SUI::DisposeObject();
}

// ---- Odds -----------------------------------------------------------------------------

std::vector<const ChipsetOptionGroupData*> ChipsetProbPopup::GroupRows(ChipsetData::kTYPE_GROUP group) {
    // The group's number completes the key: group 3 reads "Item_ChipsetSubOptGroup_3". A missing
    // key gives 0 and so selects the rows whose SubGroup is 0.
    const int subGroup = ConfigInt("Item_ChipsetSubOptGroup_" + std::to_string(static_cast<int>(group)), 0);
    std::vector<const ChipsetOptionGroupData*> rows;
    for (const ChipsetOptionGroupData* row : TableManager::Instance()->GetChipsetOptionGroupDatas())
        if (row && row->SubGroup == subGroup) rows.push_back(row);
    return rows;
}

// A stat's chance is the sum of its ratios over the sum for the whole group. With two rows of
// ratios {30, 20} the total is 100: each stat gets 50%, the first step 30 * 2 / 100 = 60% and the
// second 40%.
ChipsetProbPopup::Odds ChipsetProbPopup::Calculate(const std::vector<const ChipsetOptionGroupData*>& rows) {
    Odds odds;
    double all = 0;
    for (const ChipsetOptionGroupData* row : rows)
        for (int ratio : row->GetAllSubValueRatio()) all += ratio;
    // Protects both the divisions by the total and rows.front() below. The empty result makes
    // UpdateUI hide the stat and option cells.
    if (rows.empty() || all <= 0) return odds;
    int number = 0;
    for (const ChipsetOptionGroupData* row : rows) {
        double sum = 0;
        for (int ratio : row->GetAllSubValueRatio()) sum += ratio;
        const StatData* stat = TableManager::Instance()->GetStatData(row->SubStatType);
        const std::string name = stat ? TextManager::Instance()->GetBundleText(stat->Index_DESC) : std::string();
        odds.Stats.push_back({++number, platform::Format(row->SubValueType == kVALUE_TYPE::Add ? "{0}+" : "{0}%", {name}),
                              Percent(sum / all * 100)});
    }
    const std::vector<int> firstRatios = rows.front()->GetAllSubValueRatio();
    for (size_t k = 0; k < firstRatios.size(); ++k) {
        OptionLine line;
        for (const ChipsetOptionGroupData* row : rows) {
            // A row with fewer steps adds no value to this line, and so does not count towards its
            // chance either.
            if (row->GetAllSubValueRatio().size() <= k) continue;
            // Steps are numbered from 1 in GetSubValue, while k counts from 0.
            const int value = row->GetSubValue(static_cast<int>(k) + 1);
            // Add prints a whole number, such as +12. Rage values are divided by 100, so 1250
            // reads 12.50%, and other kinds print as they are, so 12 reads 12.00%.
            const std::string text = row->SubValueType == kVALUE_TYPE::Add
                                         ? platform::Format("+{0}", {value})
                                         : platform::Format("{0:F2}%", {row->SubValueType == kVALUE_TYPE::Rage ? value / 100.0 : value});
            line.Values.push_back({row->SubStatType, row->SubValueType, text});
        }
        // Takes the first row's ratio for all rows that have this step, which relies on the rows
        // of a group sharing the same ratio per step.
        line.Prob = Percent(static_cast<double>(firstRatios[k]) * static_cast<double>(line.Values.size()) / all * 100);
        odds.Options.push_back(std::move(line));
    }
    return odds;
}

void ChipsetProbPopup::UpdateUI(ChipsetData::kTYPE_GROUP group) {
    m_GroupType = group;
    const std::vector<const ChipsetOptionGroupData*> rows = GroupRows(group);
    m_Odds = Calculate(rows);
    // A cell's texts of kinds the group never rolls stay hidden.
    auto rolled = [&rows](const OptionValue& kind) {
        return std::any_of(rows.begin(), rows.end(), [&kind](const ChipsetOptionGroupData* r) {
            return r->SubStatType == kind.statType && r->SubValueType == kind.valueType;
        });
    };
    // The cells already exist, so surplus ones are switched off: with six cells and four stats,
    // the last two are hidden.
    for (size_t i = 0; i < m_StatCells.size(); ++i) {
        const StatCell& cell = m_StatCells[i];
        const bool on = i < m_Odds.Stats.size();
        // Toggles the parent of the number text to hide the whole line, so that text has to sit
        // directly under its line object.
        if (engine::Text* t = cell.m_TextOfNumber.Get()) t->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->SetActive(on);
        if (!on) continue;
        SetText(cell.m_TextOfNumber, std::to_string(m_Odds.Stats[i].Number));
        SetText(cell.m_TextOfOptionType, m_Odds.Stats[i].OptionType);
        SetText(cell.m_TextOfOptionProb, m_Odds.Stats[i].OptionProb);
    }
    for (size_t i = 0; i < m_OptionCells.size(); ++i) {
        OptionCell& cell = m_OptionCells[i];
        const bool on = i < m_Odds.Options.size();
        if (engine::Text* t = cell.m_TextOfProb.Get()) t->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->SetActive(on);
        if (!on) continue;
        SetText(cell.m_TextOfProb, m_Odds.Options[i].Prob);
        // Kinds and texts are paired by position, and the shorter list sets the limit.
        for (size_t j = 0; j < cell.m_Kinds.size() && j < cell.m_ListOfOptionValueText.size(); ++j) {
            const OptionValue& kind = cell.m_Kinds[j];
            const auto found = std::find_if(m_Odds.Options[i].Values.begin(), m_Odds.Options[i].Values.end(), [&kind](const OptionValue& v) {
                return v.statType == kind.statType && v.valueType == kind.valueType;
            });
            // A dash marks a kind that has no value at this step; a kind no row of the group rolls
            // is hidden altogether by the next line.
            SetText(cell.m_ListOfOptionValueText[j], found != m_Odds.Options[i].Values.end() ? found->text : std::string("-"));
            if (engine::Text* t = cell.m_ListOfOptionValueText[j].Get()) t->GetSceneObject()->SetActive(rolled(kind));
        }
    }
    for (const auto& [kind, title] : m_KindTitles) {
        engine::Text* text = title.Get();
        if (!text) continue;
        const StatData* stat = TableManager::Instance()->GetStatData(kind.statType);
        const std::string name = stat ? TextManager::Instance()->GetBundleText(stat->Index_DESC) : std::string();
        text->SetText(platform::Format(kind.valueType == kVALUE_TYPE::Add ? "{0}+" : "{0}%", {name}));
        text->GetSceneObject()->SetActive(rolled(kind));
    }
    // Each update goes back to the stat tab, which also ensures that just one of the two panes is
    // visible.
    OnTouchTab(kTAB_TYPE::Stat);
}

void ChipsetProbPopup::OnTouchTab(kTAB_TYPE tab) {
    ShowObj(m_ObjectOfStatProb, tab == kTAB_TYPE::Stat);
    ShowObj(m_ObjectOfOptionProb, tab == kTAB_TYPE::Option);
}

void ChipsetProbPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<ChipsetProbPopup>();
}

// ---- Item use popup -----------------------------------------------------------------------

namespace {
// A centred window with its title and a close button.
template <typename T>
void RegisterWindow(const char* title) {
    // T is the template parameter here and hides the file's alias of the same name. The title is
    // captured as a bare pointer, so pass a literal or another string that outlives the
    // registration.
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [title](engine::SceneObject& root, T& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        engine::SceneObject* window = UIChild(root.GetTransform(), "Window", {900, 600});
        UIPopupFrame(window->GetTransform());
        auto* label = UIChild(window->GetTransform(), "Title", {860, 60}, {0, 240})->AddComponent<engine::Text>();
        UITextStyle(label, 34);
        label->SetText(title);
        engine::Ref<T> self(&popup);
        engine::SceneObject* close = UIButtonChild(window->GetTransform(), "CloseButton", {200, 70}, {0, -240}, [self] {
            // Goes through OnEscapeEvent, so the button closes the popup the same way as the
            // escape event does.
            if (T* p = self.Get()) p->OnEscapeEvent();
        });
        auto* caption = UIChild(close->GetTransform(), "Label", {200, 70})->AddComponent<engine::Text>();
        UITextStyle(caption, 24);
        caption->SetText("Close");
    });
}
} // namespace

