/*
 * Runs the exploration detail screen: the area list, the chosen area's formation, its timer and
 * preview, and the buttons to start, give up and claim. Choosing or refreshing an area goes
 * through OnChangedSelectSlot, which reads the area's state from DataManager, fills the formation
 * slots and ends in OnChangedFormations. That method derives the condition icons, the preview and
 * the bonus from the slots. Edits by picker or auto formation change the slots locally and call it
 * directly; OnTouchExplore then sends the result. Callbacks hold an engine::Ref to the popup and
 * check it, since they may run after it is gone.
 */
#include "client/features/exploration/ExplorationDetailPopup.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/exploration/ExplorationDetailSlots.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/scene/Resources.h"

namespace {
void Toast(int textId) { UIToastCanvas::Instance()->ShowToast(textId, false); }
void Sound(int key) { SoundManager::Instance()->PlayUI(key); }
using sceneobjects::SetActive;
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }

// The list's cell index, its total count and the scroll position all refer to places in this
// vector, so they have to be taken from here to agree on the order.
std::vector<const ExploreData*> UnlockedAreas() {
    std::vector<const ExploreData*> areas;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(false)) areas.push_back(area);
    return areas;
}

int FormationSize() {
    const ConfigData* row = nullptr;
    // At least one slot, even when the table yields 0 or less.
    return std::max(1, TableManager::Instance()->ExploreFormationMin(row));
}
} // namespace

// ---- Rules -------------------------------------------------------------------------

UserList<UserEsperData> ExplorationDetailPopup::OrderCandidates(const UserList<UserEsperData>& espers, const std::set<int>& formation,
                                                                int slotEsper, const ExploreData& area) {
    DataManager* store = DataManager::Instance();
    TableManager* tables = TableManager::Instance();
    auto key = [&](const std::shared_ptr<UserEsperData>& esper) {
        // An esper without an actor row gets grade 0 and no matches, which puts it behind the
        // graded ones of its group.
        const ActorData* actor = tables->GetActorData(esper->tid);
        const bool element = actor && area.CheckElementalCondition(*actor);
        const bool team = actor && area.CheckTeamCondition(*actor);
        const int grade = actor ? static_cast<int>(actor->Grade) : 0;
        // Tuples compare from left to right and false sorts before true. Formation members come
        // first, with the touched slot's own esper last among them, then espers that are not
        // exploring, then higher grades, and only then matching element and team. So a grade 3
        // without a match stands before a grade 2 with both. The tid settles what is left, which
        // keeps the order the same between calls.
        return std::tuple(!formation.contains(esper->tid), esper->tid == slotEsper, store->IsExploringEsper(esper->tid), -grade, !element,
                          !team, esper->tid);
    };
    UserList<UserEsperData> ordered;
    // Null entries are dropped here because the key reads through the pointer.
    for (const auto& esper : espers)
        if (esper) ordered.push_back(esper);
    std::stable_sort(ordered.begin(), ordered.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    return ordered;
}

// Takes a position counted from 0 and returns a normalized scroll value from 0 to 1. For 10 areas
// of height 100 and spacing 10, v is 4, first is 650 and second is 1530. Position 5 then gives
// 100/650*4 + 10/1530*4, about 0.64.
float ExplorationDetailPopup::ScrollPosition(int position, int count, float h, float s) {
    const float n = static_cast<float>(count);
    const float v = std::clamp(n * 0.5f, 2.0f, 4.0f);
    // One less than the position, so the area before the chosen one stays in view. Position 0
    // gives -1 and is clamped to 0 below.
    const float k = static_cast<float>(position - 1);
    const float first = (n - v) * (h + s) - s;
    const float second = (n + v) * (h + s) - s;
    // A list no longer than the view leaves nothing to scroll; there the
    // formula would divide by zero (two to four areas) or turn backwards (one).
    if (first <= 0 || second <= 0) return 0;
    const float p = h / first * k + s / second * k;
    // The finite check comes first because std::clamp would let a NaN through.
    return std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : 0.0f;
}

// Takes the factor, not the bonus: 1.05 gives 5, where a plain cast would cut 4.9999952 down to 4.
// A factor below 1 gives a negative percentage.
int ExplorationDetailPopup::BonusPercent(float conditionBuff) {
    // In single precision 1.05 - 1 is 0.049999952: round before showing it.
    return static_cast<int>(std::lround((conditionBuff - 1.0f) * 100.0f));
}

// ---- Creation ----------------------------------------------------------------------

template <typename T>
T* ExplorationDetailPopup::TakeIcon(std::vector<engine::Ref<T>>& pool, const std::string& path, engine::Transform* layout, bool reuse) {
    // An icon counts as free while its scene object is inactive. A caller has to activate the icon
    // it gets before asking again, or the next call returns the same one.
    if (reuse)
        for (const auto& icon : pool)
            if (T* free = icon.Get(); free && !free->GetSceneObject()->ActiveSelf()) return free;
    std::shared_ptr<const engine::Template> tmpl = path.empty() ? nullptr : engine::Resources::Load(path);
    T* icon = tmpl && layout ? engine::Instantiate<T>(*tmpl, layout) : nullptr;
    // A missing path, template or layout ends here, and callers then leave that icon out.
    if (!icon) return nullptr;
    // New icons start inactive and so enter the pool as free.
    icon->GetSceneObject()->SetActive(false);
    pool.emplace_back(icon);
    return icon;
}

void ExplorationDetailPopup::Initialization() {
    SUI::Initialization();
    engine::Ref<ExplorationDetailPopup> self(this);
    if (engine::RecyclingScrollList* list = m_ExplorationScroll.Get()) {
        if (auto cell = engine::Resources::Load(m_ExplorationSlot)) list->SetCellTemplate(*cell);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            ExplorationDetailPopup* popup = self.Get();
            auto* slot = cell ? cell->GetComponent<ExplorationListSlot>() : nullptr;
            if (!popup || !slot) return;
            // Read again on each fill, since the areas may have changed after the total count was
            // set; the range check below covers an index that no longer exists.
            const std::vector<const ExploreData*> areas = UnlockedAreas();
            if (index < 0 || index >= static_cast<int>(areas.size())) return;
            cell->SetName("Area_" + std::to_string(areas[index]->Index));
            slot->UpdateUI(*areas[index]);
            // Recycled cells may carry the selection of their former area, so it is set both ways.
            // For the current area this raises OnSelectSlot, which is how filling the list also
            // sets m_CurrentExploreSlot.
            slot->OnTouch(areas[index] == popup->m_CurrentExploreData);
        });
    }
    // Reuse is off here: with it on, each call would find the first inactive icon again and the
    // pool would stay at one.
    for (int i = 0; i < kICON_POOL; ++i) {
        TakeIcon(m_ElementalPool, m_ElementalPrefab, m_ElementalLayout.Get(), false);
        TakeIcon(m_TeamPool, m_TeamPrefab, m_TeamLayout.Get(), false);
    }
    // The event is static and shared by all list cells. Removing first keeps a single handler if
    // the popup is initialized again.
    ExplorationListSlot::OnSelectSlot.Remove(this);
    ExplorationListSlot::OnSelectSlot.Add(this, [self](ExplorationListSlot* cell) {
        if (ExplorationDetailPopup* popup = self.Get()) popup->OnChangedSelectSlot(cell);
    });

    engine::Transform* layout = m_EsperFormationLayout.Get() ? m_EsperFormationLayout.Get() : CacheTransform();
    const int size = FormationSize();
    // Slots already in m_Formation count towards the size. If one cannot be created the formation
    // stays shorter, which is why later loops run over m_Formation.size() and not FormationSize().
    while (static_cast<int>(m_Formation.size()) < size) {
        auto* slot = PrefabCreator::CreateBundle<ExplorationDetailCharacterSlot>(layout);
        if (!slot) break;
        m_Formation.emplace_back(slot);
    }
    for (size_t i = 0; i < m_Formation.size(); ++i) {
        ExplorationDetailCharacterSlot* slot = m_Formation[i].Get();
        slot->GetSceneObject()->SetName("Slot_" + std::to_string(i));
        slot->OnSelectSlot.Add(this, [self](int slotIndex, int esperIndex) {
            if (ExplorationDetailPopup* popup = self.Get()) popup->OnTouchEsperSlot(slotIndex, esperIndex);
        });
    }

    // The picker is set up in a callback, so m_GridListPopup may still be empty when a slot is
    // touched; the touch handlers check for that.
    PrefabCreator::CreateOrGetBundleSUI<CharacterGridListPopup>([self](CharacterGridListPopup* grid) {
        ExplorationDetailPopup* popup = self.Get();
        if (!popup) return;
        popup->m_GridListPopup = grid;
        grid->Initialze(CharacterGridListPopup::kRULE::Explore);
        grid->m_SlotAction = popup->PickerAction();
        grid->Hide();
    });

    // When the timer runs out, rereading the area swaps the buttons to match its new state.
    if (ExplorationTimer* timer = m_ExplorationTimer.Get())
        timer->OnCompleteExplore = [self](const ExploreData&) {
            if (ExplorationDetailPopup* popup = self.Get()) popup->Reread();
        };
    if (ExplorationPreview* preview = m_ExplorationPreview.Get()) preview->IsUsingRewardSlotTag = true;
}

std::function<void(const ActorData*)> ExplorationDetailPopup::PickerAction() {
    engine::Ref<ExplorationDetailPopup> self(this);
    return [self](const ActorData* esper) {
        if (ExplorationDetailPopup* popup = self.Get()) popup->OnTouchEsperGridSlot(esper);
    };
}

void ExplorationDetailPopup::DisposeObject() {
    // Done before the cells are cleared, so no selection event reaches the popup while it is being
    // taken apart.
    ExplorationListSlot::OnSelectSlot.Remove(this);
    StopExploreBlocking();
    m_CurrentExploreData = nullptr;
    m_CurrentExploreSlot = {};
    if (engine::RecyclingScrollList* list = m_ExplorationScroll.Get()) {
        list->ClearCells();
        if (engine::Transform* content = list->Content())
            for (ExplorationListSlot* cell : content->GetSceneObject()->GetComponentsInChildren<ExplorationListSlot>(true)) cell->DisposeObject();
    }
    if (ExplorationPreview* preview = m_ExplorationPreview.Get()) preview->DisposeObject();
    SUI::DisposeObject();
}

// The static event outlives this popup, so the handler is also removed when the object is
// destroyed without DisposeObject.
void ExplorationDetailPopup::OnDestroy() { ExplorationListSlot::OnSelectSlot.Remove(this); }

void ExplorationDetailPopup::Hide() {
    // A countdown that ends by itself swaps the button texts back. Stopping it early skips that
    // step, so it is done here.
    if (m_ExploreBlocking) {
        StopExploreBlocking();
        if (engine::Text* label = m_ButtonExploreText.Get()) label->GetSceneObject()->SetActive(true);
        if (engine::Text* countdown = m_ButtonExploreBlockText.Get()) countdown->GetSceneObject()->SetActive(false);
    }
    if (ExplorationPreview* preview = m_ExplorationPreview.Get()) preview->RewardSlotSetDirty();
    SUI::Hide();
}

// ---- Opening and refreshing --------------------------------------------------------

bool ExplorationDetailPopup::CanOpen(const ExploreData& area) {
    // The refusal is already shown and heard from here, so a caller just has to test the result.
    if (area.IsUnlock()) return true;
    Toast(kTEXT_LOCKED);
    Sound(kSOUND_REFUSED);
    return false;
}

void ExplorationDetailPopup::UpdateUI(const ExploreData& selectExplore) {
    // Set before the list is filled, because the fill callback compares each area with it to find
    // the selected cell.
    m_CurrentExploreData = &selectExplore;
    // Cleared so that the check after RefillCells can tell whether the chosen area's cell was
    // built. If it was, its selection has already refreshed the whole detail side.
    m_CurrentExploreSlot = {};
    const std::vector<const ExploreData*> areas = UnlockedAreas();
    if (engine::RecyclingScrollList* list = m_ExplorationScroll.Get()) {
        list->SetTotalCount(static_cast<int>(areas.size()));
        list->RefillCells(0);
    }
    // Without a list (or with the area not in it) the area is still shown.
    if (!m_CurrentExploreSlot) Reread();
    UpdateExploringCount();
    if (IsActiveAndEnabled()) {
        // An earlier scroll still waiting for its second step would pull the list back to the
        // former area.
        if (m_ScrollToSlot) StopRoutine(m_ScrollToSlot);
        m_ScrollToSlot = StartRoutine(ScrollToSlot(selectExplore.Index));
    }
    TutorialHooks::StartTutorialGroup(static_cast<TutorialKeys::kGROUP>(kTUTORIAL_GROUP));
}

void ExplorationDetailPopup::Notify(const std::any& notice) {
    m_Notices.Record(notice);
    // The pointer form of any_cast yields null for a notice of another type instead of throwing.
    const kNOTI* value = std::any_cast<kNOTI>(&notice);
    // A hidden popup just records the notice; UpdateUI reads everything again when it opens.
    if (value && *value == kNOTI::Refresh && GetSceneObject()->ActiveInHierarchy()) ForceUpdateUI();
}

void ExplorationDetailPopup::ForceUpdateUI() {
    // Reread covers the chosen area alone. The title counts exploring areas across the list, so it
    // needs its own update after a start, a give-up or a claim.
    Reread();
    UpdateExploringCount();
}

void ExplorationDetailPopup::Reread() {
    // Cells are recycled, so the remembered one may show another area by now. Without comparing
    // Data, a refresh would switch the popup to that area.
    if (ExplorationListSlot* cell = m_CurrentExploreSlot.Get(); cell && cell->Data == m_CurrentExploreData)
        OnChangedSelectSlot(cell);
    else if (m_CurrentExploreData) {
        // The chosen area's cell is not built (scrolled away or no list): read the area itself.
        ExplorationListSlot* none = nullptr;
        OnChangedSelectSlot(none);
    }
}

void ExplorationDetailPopup::UpdateExploringCount() {
    if (engine::Text* title = m_ExplorationScrollTitle.Get())
        title->SetText(TextManager::Instance()->GetBundleTextFormating(
            kTEXT_EXPLORING_COUNT, {DataManager::Instance()->GetExploringCount(), static_cast<int>(UnlockedAreas().size())}));
}

engine::Routine ExplorationDetailPopup::ScrollToSlot(int areaIndex) {
    engine::RecyclingScrollList* list = m_ExplorationScroll.Get();
    if (!list) co_return;
    const std::vector<const ExploreData*> areas = UnlockedAreas();
    int position = 0;
    while (position < static_cast<int>(areas.size()) && areas[position]->Index != areaIndex) ++position;
    float height = list->CellSize().y;
    // With no cell height to go by, a temporary instance of the slot template supplies it and is
    // destroyed at once.
    if (height == 0)
        if (auto cell = engine::Resources::Load(m_ExplorationSlot))
            if (engine::SceneObject* probe = engine::Instantiate(*cell, nullptr)) {
                height = probe->GetTransform()->SizeDelta().y;
                engine::Object::DestroyImmediate(probe);
            }
    const float p = ScrollPosition(position, static_cast<int>(areas.size()), height, list->Spacing().y);
    list->SetVerticalNormalizedPosition(p);
    co_await engine::NextFrame();
    // The position is set a second time one frame later, in case the list's layout moved it after
    // the refill. The list is fetched again because it may be gone after the wait.
    if (engine::RecyclingScrollList* again = m_ExplorationScroll.Get()) again->SetVerticalNormalizedPosition(p);
    m_ScrollToSlot.reset();
}

// ---- Choosing an area --------------------------------------------------------------

void ExplorationDetailPopup::OnChangedSelectSlot(ExplorationListSlot* cell) {
    // A null cell means refreshing the current area without a cell to select.
    const ExploreData* area = cell ? cell->Data : m_CurrentExploreData;
    if (!area) return;
    // Has to run before m_CurrentExploreData changes, since the cell to deselect is found by the
    // old area.
    if (cell && area != m_CurrentExploreData)
        if (engine::RecyclingScrollList* list = m_ExplorationScroll.Get())
            for (engine::SceneObject* live : list->LiveCells())
                if (auto* other = live->GetComponent<ExplorationListSlot>(); other && other != cell && other->Data == m_CurrentExploreData)
                    other->OnTouch(false);
    // Area and cell are both stored before OnTouch(true) below. The nested call then finds the
    // area already current, skips the deselecting and does the actual refresh, while this outer
    // call returns.
    m_CurrentExploreData = area;
    if (cell) {
        m_CurrentExploreSlot = engine::Ref<ExplorationListSlot>(cell);
        // Selecting raises OnSelectSlot, which comes back here with the cell selected.
        if (!cell->IsSelected()) {
            cell->OnTouch(true);
            return;
        }
    }
    DataManager* store = DataManager::Instance();
    const int index = area->Index;
    if (engine::Text* title = m_ExplorationTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(area->Index_DESC));
    if (ExplorationTimer* timer = m_ExplorationTimer.Get()) {
        timer->StopTimer();
        timer->TryProcessTimer(area);
    }
    const bool exploring = store->IsExploring(index);
    const bool rewardable = store->IsExplorationRewardable(index);
    const std::vector<int> form = store->GetExploreFormation(index);
    for (size_t i = 0; i < m_Formation.size(); ++i) {
        ExplorationDetailCharacterSlot* slot = m_Formation[i].Get();
        if (!slot) continue;
        int esper = i < form.size() ? form[i] : 0;
        // An idle area still remembers its last formation, whose espers may now be exploring
        // elsewhere. With 101 and 102 saved and 102 away, the slots show 101 and an empty one.
        // Exploring and rewardable areas keep theirs, as those espers are their own.
        if (!exploring && !rewardable && esper != 0 && store->IsExploringEsper(esper)) esper = 0;
        slot->UpdateSlot(static_cast<int>(i), esper, *area);
        slot->Show();
    }
    // Neither flag set shows Explore, exploring alone shows Give up, and rewardable hides Give up
    // and shows Receive.
    SetActive(m_ButtonGiveup, exploring && !rewardable);
    SetActive(m_ButtonExplore, !exploring);
    SetActive(m_ButtonReceive, rewardable);
    SetActive(m_RewardableRoot, rewardable);
    // The two covers set here also serve as state: IsCovered and OnTouchAutoFormation read whether
    // they are active before allowing an edit.
    const bool editable = store->CanEditFormation(index);
    SetActive(m_DisableAutoFormation, !editable);
    SetActive(m_SlotBlackOverlay, !editable);
    // The running countdown may belong to the area chosen before, so it is stopped before a new
    // one starts.
    StopExploreBlocking();
    if (IsActiveAndEnabled()) {
        // Set before StartRoutine because the routine clears it on ending. Set afterwards, it
        // would mark a countdown that has already ended as running.
        m_IsBlockingRunning = true;
        engine::RoutineHandle handle = StartRoutine(ExploreBlocking(index));
        // A countdown with nothing to count ends before StartRoutine returns.
        if (m_IsBlockingRunning) m_ExploreBlocking = std::move(handle);
    }
    // True takes the time index stored for this area; the preview may still hold the one of the
    // area shown before.
    OnChangedFormations(true);
}

engine::Routine ExplorationDetailPopup::ExploreBlocking(int areaIndex) {
    UpdateExploreBlocking();
    engine::Text* label = m_ButtonExploreText.Get();
    engine::Text* countdown = m_ButtonExploreBlockText.Get();
    if (label) label->GetSceneObject()->SetActive(false);
    if (countdown) countdown->GetSceneObject()->SetActive(true);
    while (true) {
        // The rest is read anew on each step instead of being counted down here, so a changed
        // block time takes effect at once.
        const float rest = DataManager::Instance()->GetExploreBlockTime(areaIndex);
        if (rest <= 0) break;
        // Rounded down: 12.7 shows 12, and the last fraction of a second shows 0.
        if (engine::Text* text = m_ButtonExploreBlockText.Get())
            text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_RESTART_COUNTDOWN, {static_cast<int>(std::floor(rest))}));
        co_await engine::WaitFixedStep();
    }
    m_IsBlockingRunning = false;
    // Dropping the handle tells Hide and StopExploreBlocking that no countdown is left to stop.
    m_ExploreBlocking.reset();
    UpdateExploreBlocking();
    if (engine::Text* text = m_ButtonExploreBlockText.Get()) text->GetSceneObject()->SetActive(false);
    if (engine::Text* text = m_ButtonExploreText.Get()) text->GetSceneObject()->SetActive(true);
}

// Leaves the button texts as the countdown set them: Hide swaps them back itself, and a new
// countdown sets them again.
void ExplorationDetailPopup::StopExploreBlocking() {
    if (m_ExploreBlocking) StopRoutine(m_ExploreBlocking);
    m_ExploreBlocking.reset();
    m_IsBlockingRunning = false;
}

void ExplorationDetailPopup::UpdateExploreBlocking() {
    bool anyEmpty = false;
    // A slot whose object is missing counts as empty, just as OnTouchExplore treats it.
    for (const auto& slot : m_Formation) anyEmpty = anyEmpty || !slot || slot->EsperIndex() == 0;
    const bool blocked = m_CurrentExploreData && DataManager::Instance()->GetExploreBlockTime(m_CurrentExploreData->Index) != 0;
    // One object stands for two reasons, a restart wait and an empty slot, so it has to be updated
    // when either changes.
    SetActive(m_ButtonExploreBlockRoot, blocked || anyEmpty);
}

void ExplorationDetailPopup::ReturnIcons() {
    // Icons go back to the pool by being deactivated, not destroyed; that is the mark TakeIcon
    // looks for.
    for (const auto& icon : m_Elementals)
        if (auto* i = icon.Get()) i->GetSceneObject()->SetActive(false);
    for (const auto& icon : m_Teams)
        if (auto* i = icon.Get()) i->GetSceneObject()->SetActive(false);
    m_Elementals.clear();
    m_Teams.clear();
}

void ExplorationDetailPopup::OnChangedFormations(bool uesLastExploreTimeIndex) {
    const ExploreData* area = m_CurrentExploreData;
    if (!area) return;
    TableManager* tables = TableManager::Instance();
    // Rebuilt from the slots each time. The picker uses this set to tell who is taken, so this
    // method has to run after slots change.
    m_FormationHashSet.clear();
    std::set<kELEMENTAL> elements;
    std::set<kTEAM_TYPE> teams;
    std::vector<const ActorData*> rows;
    for (const auto& slot : m_Formation) {
        const ActorData* esper = slot && slot->EsperIndex() != 0 ? tables->GetActorData(slot->EsperIndex()) : nullptr;
        // Empty slots are added as null, which keeps rows in step with the slot positions for the
        // preview.
        rows.push_back(esper);
        if (!esper) continue;
        m_FormationHashSet.insert(esper->Index);
        elements.insert(esper->Elemental);
        teams.insert(esper->TeamType);
    }
    // Comes before icons are taken below. Otherwise those of the last pass would still be active,
    // and TakeIcon would create new ones.
    ReturnIcons();
    SetActive(m_ElementalDisabled, area->ElementalCondition.empty());
    for (const ExploreData::Condition& condition : area->ElementalCondition)
        if (auto* icon = TakeIcon(m_ElementalPool, m_ElementalPrefab, m_ElementalLayout.Get(), true)) {
            // One matching esper in the formation is enough to light a condition.
            icon->UpdateIcon(condition.Elemental(), elements.contains(condition.Elemental()));
            icon->GetSceneObject()->SetActive(true);
            // The pool hands icons out in its own order; moving each to the end lays them out in
            // the order of the conditions.
            icon->GetTransform()->SetAsLastSibling();
            m_Elementals.emplace_back(icon);
        }
    SetActive(m_TeamlDisabled, area->TeamCondition.empty());
    for (const ExploreData::Condition& condition : area->TeamCondition)
        if (auto* icon = TakeIcon(m_TeamPool, m_TeamPrefab, m_TeamLayout.Get(), true)) {
            icon->UpdateIcon(condition.Team(), teams.contains(condition.Team()));
            icon->GetSceneObject()->SetActive(true);
            icon->GetTransform()->SetAsLastSibling();
            m_Teams.emplace_back(icon);
        }
    DataManager* store = DataManager::Instance();
    if (ExplorationPreview* preview = m_ExplorationPreview.Get()) {
        // After an edit the time chosen in the preview is kept, so changing an esper does not
        // reset it.
        const int slot = uesLastExploreTimeIndex ? store->GetExplorationTimeIndex(area->Index) : preview->TimeIndex();
        preview->UpdateUI(slot, *area, rows, true);
        // Follows the preview's UpdateUI so that the lock has the last word.
        if (!store->CanEditFormation(area->Index)) preview->SetInteractable(false);
        // Read after the preview's update, since the factor depends on the rows just passed in. A
        // factor of 1 means no bonus and hides the tag.
        const float bonus = preview->ConditionBuff() - 1.0f;
        SetActive(m_BonusTagObject, bonus != 0);
        if (engine::Text* text = m_BonusTagText.Get(); text && bonus != 0)
            text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_BONUS, {BonusPercent(preview->ConditionBuff())}));
    }
    // The edit may have filled or emptied a slot, which changes whether exploring is blocked.
    UpdateExploreBlocking();
}

// ---- Editing the formation ---------------------------------------------------------

bool ExplorationDetailPopup::IsCovered() const {
    // The overlay set by OnChangedSelectSlot decides where the layout has one; otherwise
    // DataManager is asked directly.
    if (m_SlotBlackOverlay) return m_SlotBlackOverlay->ActiveSelf();
    return m_CurrentExploreData && !DataManager::Instance()->CanEditFormation(m_CurrentExploreData->Index);
}

void ExplorationDetailPopup::OnTouchEsperSlot(int slotIndex, int esperIndex) {
    if (!m_CurrentExploreData) return;
    if (IsCovered()) {
        Toast(kTEXT_FORMATION_LOCKED);
        Sound(kSOUND_REFUSED);
        return;
    }
    Sound(kSOUND_TOGGLE);
    // The picker reports just the chosen esper, so OnTouchEsperGridSlot takes the slot to fill
    // from here.
    m_SelectSlotIndex = slotIndex;
    DataManager* store = DataManager::Instance();
    UserList<UserEsperData> owned;
    if (auto espers = store->GetEsperDatas())
        for (const auto& [tid, esper] : *espers) owned.push_back(esper);
    const UserList<UserEsperData> candidates = OrderCandidates(owned, m_FormationHashSet, esperIndex, *m_CurrentExploreData);
    std::optional<int> preselected;
    // A filled slot preselects its own esper, an empty one the first candidate outside the
    // formation. With 101 and 102 placed and candidates 101, 102, 103, that is 103. If all are
    // placed, nothing is preselected.
    if (esperIndex != 0) preselected = esperIndex;
    else
        for (const auto& esper : candidates)
            if (!m_FormationHashSet.contains(esper->tid)) {
                preselected = esper->tid;
                break;
            }
    CharacterGridListPopup* grid = m_GridListPopup.Get();
    if (!grid) return;
    // The picker is obtained through CreateOrGet and may have been used under another rule, so
    // rule and action are set again on each opening.
    if (grid->Rule() != CharacterGridListPopup::kRULE::Explore) grid->Initialze(CharacterGridListPopup::kRULE::Explore);
    grid->m_SlotAction = PickerAction();
    grid->UpdateList(candidates, preselected);
    std::set<int> others = m_FormationHashSet;
    // The touched slot's esper is left out, so the picker is told just of those placed in the
    // other slots. For an empty slot this erases 0, which changes nothing.
    others.erase(esperIndex);
    grid->UpdateExploreFormation(others);
    UserList<UserElementData> order(candidates.begin(), candidates.end());
    // The ordering function ignores the list it is given and returns its own copy of the
    // candidates, so the order from OrderCandidates holds in the picker.
    grid->OrderThenBy([order](const UserList<UserElementData>&) { return order; });
    grid->Show();
    UIOrderManager::Instance()->SetTopSUI(grid);
}

void ExplorationDetailPopup::OnTouchEsperGridSlot(const ActorData* esper) {
    if (!esper || !m_CurrentExploreData) return;
    if (m_SelectSlotIndex < 0 || m_SelectSlotIndex >= static_cast<int>(m_Formation.size())) return;
    ExplorationDetailCharacterSlot* slot = m_Formation[m_SelectSlotIndex].Get();
    if (!slot) return;
    CharacterGridListPopup* grid = m_GridListPopup.Get();
    // Touching the esper already in the slot takes it out, provided its cell is switched on.
    // Otherwise the formation is just evaluated again.
    if (esper->Index == slot->EsperIndex()) {
        CharacterGridListSlot* cell = grid ? grid->Slot(esper->Index) : nullptr;
        if (cell && cell->IsOn()) {
            grid->SetEmptyToggle(true);
            cell->SetToggle(false);
            slot->UpdateSlot(m_SelectSlotIndex, 0, *m_CurrentExploreData);
        }
        OnChangedFormations(false);
        return;
    }
    // Keeps an esper from standing in two slots or in two explorations at once; such a touch is
    // ignored without a toast.
    if (m_FormationHashSet.contains(esper->Index) || DataManager::Instance()->IsExploringEsper(esper->Index)) return;
    slot->UpdateSlot(m_SelectSlotIndex, esper->Index, *m_CurrentExploreData);
    OnChangedFormations(false);
}

// ---- Buttons -----------------------------------------------------------------------

void ExplorationDetailPopup::OnTouchAutoFormation() {
    if (!m_CurrentExploreData) return;
    // Auto formation has a cover of its own. The slot overlay is consulted just where the layout
    // lacks that cover.
    if (Shown(m_DisableAutoFormation) || (!m_DisableAutoFormation && IsCovered())) {
        Toast(kTEXT_FORMATION_LOCKED);
        Sound(kSOUND_REFUSED);
        return;
    }
    Sound(kSOUND_AUTO_FORMATION);
    UserList<UserEsperData> espers = DataManager::Instance()->NoExploringEspers();
    const UserList<UserEsperData> team = ExplorationMain::MakeAutoFormation(espers, *m_CurrentExploreData);
    // A team smaller than the formation empties the remaining slots: two espers for three slots
    // leave the third at 0.
    for (size_t i = 0; i < m_Formation.size(); ++i)
        if (ExplorationDetailCharacterSlot* slot = m_Formation[i].Get())
            slot->UpdateSlot(static_cast<int>(i), i < team.size() && team[i] ? team[i]->tid : 0, *m_CurrentExploreData);
    OnChangedFormations(false);
}

void ExplorationDetailPopup::OnTouchExplore() {
    if (!m_CurrentExploreData) return;
    std::vector<int> form;
    // Empty slots go in as 0 in slot order, so the search below finds them and the request keeps
    // each esper's position.
    for (const auto& slot : m_Formation) form.push_back(slot ? slot->EsperIndex() : 0);
    if (std::find(form.begin(), form.end(), 0) != form.end()) {
        Toast(kTEXT_EMPTY_SLOT);
        return;
    }
    if (Shown(m_ButtonExploreBlockRoot)) return;
    // Asked again from the data, because the block object may be missing from the layout or date
    // from an earlier update.
    if (DataManager::Instance()->GetExploreBlockTime(m_CurrentExploreData->Index) != 0) return;
    ExplorationPreview* preview = m_ExplorationPreview.Get();
    engine::Ref<ExplorationDetailPopup> self(this);
    NetworkManager::Instance()->ReqExploreStart(m_CurrentExploreData->Index, preview ? preview->TimeIndex() : 0, form,
                                                [self](const platform::JSONNode&, bool isError) {
                                                    ExplorationDetailPopup* popup = self.Get();
                                                    // A failed start leaves the slots as the player set
                                                    // them, so the formation is not lost.
                                                    if (isError || !popup) return;
                                                    popup->ForceUpdateUI();
                                                });
}

void ExplorationDetailPopup::OnTouchGiveup() {
    if (!m_CurrentExploreData) return;
    // Copied now, so the request goes to the area the player was asked about even if another one
    // is chosen before confirming.
    const int index = m_CurrentExploreData->Index;
    engine::Ref<ExplorationDetailPopup> self(this);
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, index](CommonPopup* popup) {
        Sound(kSOUND_POPUP);
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [self, index] {
                Sound(kSOUND_POPUP);
                // The error flag is ignored here: the popup is refreshed after a failed give-up
                // too.
                NetworkManager::Instance()->ReqExploreGiveup(index, [self](const platform::JSONNode&, bool) {
                    if (ExplorationDetailPopup* p = self.Get()) p->ForceUpdateUI();
                });
            },
            [] { Sound(kSOUND_POPUP); }, TextManager::Instance()->GetBundleText(kTEXT_GIVE_UP), std::nullopt, CommonPopupButton::kTYPE::Cancel,
            CommonPopupButton::kTYPE::Confirm);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void ExplorationDetailPopup::OnTouchReceive() {
    if (!m_CurrentExploreData) return;
    engine::Ref<ExplorationDetailPopup> self(this);
    NetworkManager::Instance()->ReqExploreReward({m_CurrentExploreData->Index}, [self](const platform::JSONNode&, bool isError) {
        if (isError) return;
        if (ExplorationDetailPopup* popup = self.Get()) popup->ForceUpdateUI();
        // Stands outside the popup check, so the badge is updated after a successful claim even if
        // the popup has been closed meanwhile.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Exploration);
    });
}

void ExplorationDetailPopup::OnEscapeEvent() {
    // The picker is a separate popup and would stay open over the closed screen if it were not
    // hidden here.
    if (CharacterGridListPopup* grid = m_GridListPopup.Get(); grid && grid->IsShowing()) grid->Hide();
    Hide();
    OnEscape.Invoke();
    Sound(kSOUND_CLOSE);
    SUI::OnEscapeEvent();
}

void ExplorationDetailPopup::OnTouchBack() { OnEscapeEvent(); }

void ExplorationDetailPopup::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void ExplorationDetailPopup::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}
