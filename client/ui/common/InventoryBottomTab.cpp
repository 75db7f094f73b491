/*
 * Draws the bar's state and turns touches into callbacks; it never sorts or filters the list
 * itself. The sort and filter touches fetch the screen's rule through a function, open a popup on
 * it and pass the player's choice back. The rule is fetched again at each stage, because the popup
 * arrives through a callback and the list may have moved to another rule by then. The order and
 * select-all flags live in the bar and are flipped before their callbacks run.
 */
#include "client/ui/common/InventoryBottomTab.h"

#include <algorithm>

#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "client/ui/common/InventorySortingRule.h"

namespace {
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
} // namespace

// An index past the end of the button list, or an empty reference, counts as not shown.
bool InventoryBottomTab::IsShown(kBUTTON_TYPE button) const {
    const size_t index = static_cast<size_t>(button);
    engine::SceneObject* obj = index < m_ListOfButton.size() ? m_ListOfButton[index].Get() : nullptr;
    return obj && obj->ActiveSelf();
}

// Resets the order and the select-all check without raising their callbacks, so a screen that
// keeps its own copy of either must reset it too. The position in m_ListOfButton is cast to
// kBUTTON_TYPE, so the objects must be listed in enum order.
void InventoryBottomTab::UpdateUI(const std::vector<kBUTTON_TYPE>& buttons) {
    for (size_t i = 0; i < m_ListOfButton.size(); ++i)
        ShowObject(m_ListOfButton[i], std::find(buttons.begin(), buttons.end(), static_cast<kBUTTON_TYPE>(i)) != buttons.end());
    m_IsReverse = false;
    DrawOrder();
    m_IsSelectAll = false;
    ShowObject(m_ObjectOfSelectCheck, false);
    UpdateSortingTitle();
}

void InventoryBottomTab::UpdateSortingTitle() {
    engine::Text* title = m_TextOfSortingTitle.Get();
    if (!title) return;
    // With no function, no rule or no current option the title is emptied rather than left showing
    // an old one.
    const InventorySortingRule* rule = m_SortingFunc ? m_SortingFunc() : nullptr;
    const SortingData* current = rule ? rule->GetCurrentSortingData() : nullptr;
    title->SetText(current ? current->title : std::string());
}

void InventoryBottomTab::DrawOrder() {
    ShowObject(m_ObjectOfOrderDefault, !m_IsReverse);
    ShowObject(m_ObjectOfOrderReverse, m_IsReverse);
    if (engine::SceneObject* arrow = m_ImageOfOrder.Get()) arrow->GetTransform()->SetLocalEulerAngles({0, 0, m_IsReverse ? 0.0f : 180.0f});
}

void InventoryBottomTab::OnTouchSort() {
    InventorySortingRule* rule = m_SortingFunc ? m_SortingFunc() : nullptr;
    // Checked before the popup is requested, so that a list without options opens nothing.
    if (!rule || rule->GetAllSortingData().empty()) return;
    // The callbacks below can run after the bar is gone. They hold this reference instead of
    // `this` and stop when it yields null.
    engine::Ref<InventoryBottomTab> self(this);
    PrefabCreator::CreateOrGetBundleSUI<InventorySortingPopup>([self](InventorySortingPopup* popup) {
        // The rule is asked again here: the popup may be made after the list changed its rules.
        InventoryBottomTab* opener = self.Get();
        const InventorySortingRule* rule = opener && opener->m_SortingFunc ? opener->m_SortingFunc() : nullptr;
        if (!rule || rule->GetAllSortingData().empty()) return;
        UIOrderManager::Instance()->SetTopSUI(popup);
        const std::vector<SortingData>& options = rule->GetAllSortingData();
        const SortingData* current = rule->GetCurrentSortingData();
        // With no current option the first one is marked; front() is valid because an empty list
        // has already returned.
        popup->UpdateUI(options, current ? *current : options.front());
        popup->SetSortingCallback([self](const SortingData& chosen) {
            InventoryBottomTab* bar = self.Get();
            if (!bar) return;
            // The rule keeps its option by address: only an option of the rule in use now is taken.
            const InventorySortingRule* now = bar->m_SortingFunc ? bar->m_SortingFunc() : nullptr;
            if (!now) return;
            const SortingData* option = nullptr;
            for (const SortingData& o : now->GetAllSortingData())
                if (&o == &chosen) option = &o;
            if (!option) return;
            if (bar->m_SortingCallback) bar->m_SortingCallback(option);
            // The title is read back from the rule, so it must follow the callback, which is where
            // the screen can store the new option.
            bar->UpdateSortingTitle();
        });
    });
}

void InventoryBottomTab::OnTouchFilter() {
    InventoryFilteringRule* rule = m_FilteringFunc ? m_FilteringFunc() : nullptr;
    const FilteringGroups* groups = rule ? rule->GetAllFilteringData() : nullptr;
    if (!groups) return;
    engine::Ref<InventoryBottomTab> self(this);
    PrefabCreator::CreateOrGetBundleSUI<InventoryFilteringPopup>([self](InventoryFilteringPopup* popup) {
        InventoryBottomTab* opener = self.Get();
        const InventoryFilteringRule* now = opener && opener->m_FilteringFunc ? opener->m_FilteringFunc() : nullptr;
        const FilteringGroups* groups = now ? now->GetAllFilteringData() : nullptr;
        if (!groups) return;
        UIOrderManager::Instance()->SetTopSUI(popup);
        // The selection is passed as a plain pointer that the popup reads only during this call;
        // null means no filter is chosen yet.
        popup->UpdateUI(*groups, now->GetCurrentFilteringData().get(), opener->m_IsChipset);
        popup->SetFilterCallback([self](std::shared_ptr<FilteringSelection> selection) {
            InventoryBottomTab* bar = self.Get();
            if (bar && bar->m_FilterCallback) bar->m_FilterCallback(std::move(selection));
        });
    });
}

void InventoryBottomTab::OnTouchOrder() {
    m_IsReverse = !m_IsReverse;
    DrawOrder();
    if (m_OrderCallback) m_OrderCallback(m_IsReverse);
}

void InventoryBottomTab::OnTouchSelectAll() {
    m_IsSelectAll = !m_IsSelectAll;
    ShowObject(m_ObjectOfSelectCheck, m_IsSelectAll);
    // The callback with the state runs before the plain one, and IsSelectAll already returns the
    // new value in both.
    if (m_SelectAllStateCallback) m_SelectAllStateCallback(m_IsSelectAll);
    if (m_SelectAllCallback) m_SelectAllCallback();
}

void InventoryBottomTab::OnTouchDecomposition() {
    if (m_DecompositionCallback) m_DecompositionCallback();
}
