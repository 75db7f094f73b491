/*
 * Runs the archive's character grid: a bottom bar for sorting, filtering and order, the cells, and
 * the popup that joins them. The popup owns the rules and the row list, while the bar fetches the
 * rules through getters and reports choices through callbacks. Each choice is stored first and
 * then goes back through UpdateUI, which rebuilds the rows from the tables, filters, sorts and
 * perhaps reverses them, and refills the list. Touching a cell opens the viewer on its row.
 * Callbacks hold engine::Ref handles and check them on each call, since the bar or popup may be
 * gone by then.
 */
#include "client/features/collection/CollectionCharacterList.h"

#include <algorithm>
#include <cmath>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"

namespace {
using sceneobjects::SetActive;
} // namespace

// ---- Bottom tab ------------------------------------------------------------

void CollectionCharacterListBottomTab::InitSortingCallback(SortingCallback callback) {
    engine::Ref<CollectionCharacterListBottomTab> self(this);
    // Wraps the given callback so that the label is set even when that callback is empty. The bar
    // is looked up through the handle on each call.
    m_SortingCallback = [self, callback = std::move(callback)](const SortingData* option) {
        if (CollectionCharacterListBottomTab* bar = self.Get()) bar->SetLabel(option);
        if (callback) callback(option);
    };
}

void CollectionCharacterListBottomTab::SetLabel(const SortingData* option) {
    // A null option clears the label instead of leaving the old title.
    if (engine::Text* label = m_TextOfSortingType.Get()) label->SetText(option ? option->title : std::string());
}

void CollectionCharacterListBottomTab::UpdateUI() {
    // Only the picture of the arrow is reset: the order callback is not called, so the screen's
    // own order flag stays as it was.
    ResetOrderImage();
    const CollectionSortingRule* rule = m_SortingFunc ? m_SortingFunc() : nullptr;
    SetLabel(rule ? rule->GetCurrentSortingData() : nullptr);
}

void CollectionCharacterListBottomTab::ResetOrderImage() {
    if (engine::Image* arrow = m_ImageOfOrder.Get()) arrow->GetTransform()->SetLocalEulerAngles({0, 0, kORDER_NORMAL});
}

float CollectionCharacterListBottomTab::OrderAngle() const {
    engine::Image* arrow = m_ImageOfOrder.Get();
    return arrow ? arrow->GetTransform()->LocalEulerAngles().z : kORDER_NORMAL;
}

void CollectionCharacterListBottomTab::OnTouchOrder() {
    engine::Image* arrow = m_ImageOfOrder.Get();
    if (!arrow) return;
    engine::Transform* t = arrow->GetTransform();
    // From the normal 180 a press turns the arrow to 0, which is reported below as reversed.
    t->SetLocalEulerAngles({0, 0, t->LocalEulerAngles().z == 0 ? kORDER_NORMAL : kORDER_REVERSE});
    if (!m_OrderCallback) return;
    // A rotation read back through a quaternion may come out as 359.99 or -0.01.
    const long rounded = std::lround(t->LocalEulerAngles().z) % 360;
    // Rounding comes first and the remainder second: 359.99 becomes 360 and then 0, -0.01 becomes
    // 0, and 180 stays 180, which reports false.
    m_OrderCallback(rounded == 0);
}

void CollectionCharacterListBottomTab::OnTouchSort() {
    CollectionSortingRule* rule = m_SortingFunc ? m_SortingFunc() : nullptr;
    // Without options there is nothing to list, and the fallback to the first option further down
    // needs at least one.
    if (!rule || rule->GetAllSortingData().empty()) return;
    engine::Ref<CollectionCharacterListBottomTab> self(this);
    PrefabCreator::CreateBundleSUI<InventorySortingPopup>([self](InventorySortingPopup* popup) {
        CollectionCharacterListBottomTab* bar = self.Get();
        // The popup arrives through a callback, so the bar and its rule are fetched again here
        // instead of reusing the pointer from the touch.
        const CollectionSortingRule* now = bar && bar->m_SortingFunc ? bar->m_SortingFunc() : nullptr;
        if (!now || now->GetAllSortingData().empty()) return;
        UIOrderManager::Instance()->SetTopSUI(popup);
        const std::vector<SortingData>& options = now->GetAllSortingData();
        const SortingData* current = now->GetCurrentSortingData();
        // With no current option the popup starts on the first one, which the check above
        // guarantees to exist.
        popup->UpdateUI(options, current ? *current : options.front());
        popup->SetSortingCallback([self](const SortingData& chosen) {
            CollectionCharacterListBottomTab* tab = self.Get();
            const CollectionSortingRule* rule = tab && tab->m_SortingFunc ? tab->m_SortingFunc() : nullptr;
            if (!rule) return;
            // The rule keeps its option by address: only one of its own options is taken.
            for (const SortingData& option : rule->GetAllSortingData())
                if (&option == &chosen && tab->m_SortingCallback) tab->m_SortingCallback(&option);
        });
    });
}

void CollectionCharacterListBottomTab::OnTouchFilter() {
    CollectionFilteringRule* rule = m_FilteringFunc ? m_FilteringFunc() : nullptr;
    if (!rule) return;
    engine::Ref<CollectionCharacterListBottomTab> self(this);
    PrefabCreator::CreateBundleSUI<InventoryFilteringPopup>([self](InventoryFilteringPopup* popup) {
        CollectionCharacterListBottomTab* bar = self.Get();
        // Fetched anew for the same reason as in OnTouchSort: the rule seen at the touch may no
        // longer be there.
        const CollectionFilteringRule* now = bar && bar->m_FilteringFunc ? bar->m_FilteringFunc() : nullptr;
        if (!now) return;
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(*now->GetAllFilteringData(), now->GetCurrentFilteringData().get(), false);
        popup->SetFilterCallback([self](std::shared_ptr<FilteringSelection> selection) {
            CollectionCharacterListBottomTab* tab = self.Get();
            // The selection is handed on as a shared pointer to const, so the receiver shares
            // ownership but cannot alter it.
            if (tab && tab->m_FilterCallback) tab->m_FilterCallback(std::move(selection));
        });
    });
}

// ---- Cell ------------------------------------------------------------------

bool CollectionCharacterListSlot::IsLocked() const {
    // Read from the lock object itself and not from a stored flag, so it reflects the last
    // UpdateUI; a cell without a lock object counts as unlocked.
    engine::SceneObject* lock = m_ObjectOfLock.Get();
    return lock && lock->ActiveSelf();
}

void CollectionCharacterListSlot::UpdateUI(const CharacterData* data) {
    // Stored before the null check: a null row leaves the cell's look unchanged, but a later touch
    // then reports null, which OnSlotTouchEvent ignores.
    m_Data = data;
    if (!data) return;
    const bool isActor = data->Type == CharacterData::kTYPE::Actor;
    const ActorData* actor = isActor ? TableManager::Instance()->GetActorData(data->Index) : nullptr;
    // Rows that are not actors, and actors without a table entry, have no grade of their own and
    // take the colours of grade value 1.
    const kGRADE grade = actor ? actor->Grade : static_cast<kGRADE>(1);
    const auto [first, second] = ColorHelper::GradeToSlotColor(grade);
    const bool locked = !IsCollectionCharacterOwned(*data);

    engine::Color deco = second.ToColor();
    // Only the alpha is replaced, with 76/255 or about 0.3; the hue remains that of the grade's
    // second colour.
    deco.a = kDECO_ALPHA;
    for (const auto& image : m_ListOfDecoImage)
        if (engine::Image* i = image.Get()) i->SetColor(deco);
    if (engine::Text* name = m_TextOfName.Get()) name->SetText(TextManager::Instance()->GetBundleText(data->Name_DESC));
    ResourcesLoad::UpdateCollectionCharacterListIcon(m_ImageOfCharacter.Get(), data->Index);

    SetActive(m_ObjectOfElemental, isActor);
    if (UIGradient* gradient = m_GradientOfSlot.Get()) {
        gradient->ColorA = first.ToColor();
        gradient->ColorB = second.ToColor();
        // The two colours are plain fields, so the gradient has to be told to rebuild its vertices
        // or the cell would keep its former colours.
        gradient->SetVerticesDirty();
    }
    SetActive(m_ObjectOfGrade, isActor);
    SetActive(m_ObjectOfLock, locked);
    if (actor) {
        engine::Image* gradeImage = m_ImageOfGrade.Get();
        // The icon is sized by the height of its own rectangle, or 0 when there is no image.
        ResourcesLoad::UpdateActorGradeImage(gradeImage, actor->Grade,
                                             gradeImage ? gradeImage->GetSceneObject()->GetTransform()->SizeDelta().y : 0);
        ResourcesLoad::UpdateElementalIcon(m_ImageOfElemental.Get(), actor->Elemental, true);
    }
}

void CollectionCharacterListSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Data);
}

// ---- Screen ----------------------------------------------------------------

void CollectionCharacterListPopup::Initialization() {
    SUI::Initialization();
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    if (CollectionCharacterListBottomTab* bar = m_BottomTab.Get()) {
        engine::Ref<CollectionCharacterListPopup> self(this);
        bar->InitFilteringCallback([self](std::shared_ptr<const FilteringSelection> selection) {
            if (auto* s = self.Get()) s->OnFilterEvent(std::move(selection));
        });
        bar->InitSortingCallback([self](const SortingData* option) {
            if (auto* s = self.Get()) s->OnSortEvent(option);
        });
        bar->InitOrderCallback([self](bool isReverse) {
            if (auto* s = self.Get()) s->OnOrderEvent(isReverse);
        });
        // These getters lend the popup's rules without giving up ownership. They return null until
        // InitSortFilter has built the rules, so the bar checks the result at every use.
        bar->InitCurrnetSortingCallback([self]() -> CollectionSortingRule* {
            auto* s = self.Get();
            return s ? s->m_SortingRule.get() : nullptr;
        });
        bar->InitCurrnetFilteringCallback([self]() -> CollectionFilteringRule* {
            auto* s = self.Get();
            return s ? s->m_FilteringRule.get() : nullptr;
        });
    }
    // The template is set here, ahead of any RefillCells, because the list needs it to make cells.
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfCharacterSlot)) list->SetCellTemplate(*tmpl);
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->PlayAndSample(m_AnimationNameShow);
}

void CollectionCharacterListPopup::UpdateUI(UserCharacterData::kCLASS tabType) {
    // Must be stored first: both InitSortFilter and UpdateSlots choose by this field.
    m_TabType = tabType;
    if (engine::Text* title = m_TextOfTitle.Get())
        title->SetText(TextManager::Instance()->GetBundleText(tabType == UserCharacterData::kCLASS::Esper ? kESPER_STRING : kGUIDE_STRING));
    InitSortFilter();
    UpdateSlots();
}

void CollectionCharacterListPopup::InitSortFilter() {
    // Rules are built once and then kept. The filter, sort and order events all come back through
    // UpdateUI, and building new rules there would throw away the choice just made.
    if (m_SortingRule && m_FilteringRule) return;
    if (m_TabType == UserCharacterData::kCLASS::Esper) {
        m_FilteringRule = std::make_unique<CollectionEsperFilteringRule>();
        m_SortingRule = std::make_unique<CollectionEsperSortingRule>();
    } else {
        m_FilteringRule = std::make_unique<CollectionGuideFilteringRule>();
        m_SortingRule = std::make_unique<CollectionGuideSortingRule>();
    }
    // Runs after both rules exist because the bar reads its label from the sorting rule through
    // the getter. As it happens only on the first build, later refreshes leave the arrow where the
    // player put it.
    if (CollectionCharacterListBottomTab* bar = m_BottomTab.Get()) bar->UpdateUI();
}

void CollectionCharacterListPopup::UpdateSlots() {
    engine::RecyclingScrollList* list = m_ScrollRect.Get();
    // Cells are cleared before the rows, so a result with no rows leaves an empty grid when the
    // method returns early below.
    if (list) list->ClearCells();
    m_Rows.clear();
    for (const CharacterData* row : TableManager::Instance()->GetCharacterDatas(m_TabType)) {
        if (!row->IsService) continue;
        if (m_TabType == UserCharacterData::kCLASS::Esper) {
            const ActorData* actor = TableManager::Instance()->GetActorData(row->Index);
            // An esper needs a matching actor entry of type Esper; a guide is taken as soon as it
            // is in service.
            if (actor && actor->Type == ActorData::kTYPE::Esper) m_Rows.push_back(row);
        } else if (m_TabType == UserCharacterData::kCLASS::Guide) {
            m_Rows.push_back(row);
        }
    }
    // A missing or empty selection means no filter, so all the rows gathered above stay.
    if (m_FilteringRule && m_FilteringRule->GetCurrentFilteringData() && !m_FilteringRule->GetCurrentFilteringData()->empty())
        m_FilteringRule->UpdateFiltering(m_Rows);
    if (m_SortingRule) m_SortingRule->UpdateSorting(m_Rows);
    // Reversing alone would also put missing characters ahead of owned ones, so ownership is
    // restored afterwards. With A and B owned and C not, the order A, B, C reverses to C, B, A and
    // ends as B, A, C.
    if (m_IsOrderReverse && !m_Rows.empty()) {
        std::reverse(m_Rows.begin(), m_Rows.end());
        // Ownership is looked up once per row and kept beside it, so the comparisons during the
        // sort need no further lookups.
        std::vector<std::pair<bool, const CharacterData*>> keyed;
        for (const CharacterData* row : m_Rows) keyed.emplace_back(IsCollectionCharacterOwned(*row), row);
        // Stability matters: rows with equal ownership compare as equal and so keep their reversed
        // order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first && !b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) m_Rows[i] = keyed[i].second;
    }
    if (m_Rows.empty() || !list) return;
    engine::Ref<CollectionCharacterListPopup> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionCharacterListPopup* screen = self.Get();
        // The list asks by index, so the index is checked against the rows as they are now, not as
        // they were when the callback was set.
        if (!screen || !cell || index < 0 || index >= static_cast<int>(screen->m_Rows.size())) return;
        auto* slot = cell->GetComponent<CollectionCharacterListSlot>();
        if (!slot) return;
        // Named after the row, so that a script finds the character's cell.
        cell->SetName("Character_" + std::to_string(screen->m_Rows[index]->Index));
        slot->UpdateUI(screen->m_Rows[index]);
        // Set again on each fill, together with the row, because a recycled cell may have served
        // another character before.
        slot->SetCallback([self](const CharacterData* row) {
            if (auto* s = self.Get()) s->OnSlotTouchEvent(row);
        });
    });
    // The count has to be known before the refill, which asks for cells by index.
    list->SetTotalCount(static_cast<int>(m_Rows.size()));
    list->RefillCells();
}

void CollectionCharacterListPopup::OnFilterEvent(std::shared_ptr<const FilteringSelection> filterDatas) {
    // The selection goes to the rule before the refresh, because UpdateSlots reads it back from
    // there.
    if (m_FilteringRule) m_FilteringRule->SetFilteringData(std::move(filterDatas));
    UpdateUI(m_TabType);
}

void CollectionCharacterListPopup::OnSortEvent(const SortingData* sortingData) {
    // The option is passed by address and must belong to this rule's own list, which the bar makes
    // sure of before it calls.
    if (m_SortingRule) m_SortingRule->SetSortingData(sortingData);
    UpdateUI(m_TabType);
}

void CollectionCharacterListPopup::OnOrderEvent(bool isReverse) {
    // Kept outside the rules, so the direction survives a change of filter or sort option.
    m_IsOrderReverse = isReverse;
    UpdateUI(m_TabType);
}

void CollectionCharacterListPopup::OnSlotTouchEvent(const CharacterData* data) {
    if (!data) return;
    // The lambda captures only the row pointer, so the viewer can still be filled if this popup is
    // gone by the time it is created.
    PrefabCreator::CreateBundleSUI<CollectionCharacter>([data](CollectionCharacter* viewer) { viewer->UpdateUI(data); });
}

void CollectionCharacterListPopup::OnTouchHome() {
    // Closing starts here first; should EscapeTopAll reach this popup as well, the m_IsClosing
    // check turns the second call into nothing.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void CollectionCharacterListPopup::OnEscapeEvent() {
    if (m_IsClosing) return;
    m_IsClosing = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Stops the grid from taking touches while the hide clip plays, so no cell can open a viewer
    // from a closing screen.
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    // Tested first so that closing also works when the order manager does not exist.
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->UnRegisterSUI(this);
    engine::Animation* animation = m_RootAnimation.Get();
    // If the clip starts, destruction is left to the OnHideAnimationEnd action registered in
    // Initialization; otherwise it happens right away, or the popup would stay with its touches
    // blocked.
    if (!animation || !animation->PlayAndSample(m_AnimationNameHide)) OnHideAnimationEnd();
}

void CollectionCharacterListPopup::OnHideAnimationEnd() {
    UIInstanceManager::Instance()->Destroy<CollectionCharacterListPopup>();
}
