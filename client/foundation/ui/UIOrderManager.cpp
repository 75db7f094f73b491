/*
 * Keeps one list per canvas in ascending SortingOrder and moves the screens' transforms to match.
 * The back of a list is its top, so top searches run in reverse. PlaceAsOnly, an insertion at the
 * end and UnRegisterSUI enclose their change in BeginChangeTopShowSUI and EndChangeTopShowSUI,
 * which compare the display's top before and after. Lists exist only for the tags given to
 * Initilaization, so it must run before screens register.
 */
#include "client/foundation/ui/UIOrderManager.h"

#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"

void UIOrderManager::InitilaizeDictionary() { m_DictOfCanvasSUI.clear(); }

void UIOrderManager::Initilaization(const std::vector<kTAG>& canvasTags) {
    InitilaizeDictionary();
    // Indexing creates the empty list; ListOf only finds and never adds one.
    for (kTAG tag : canvasTags) m_DictOfCanvasSUI[tag];
}

UIOrderManager::SUIList* UIOrderManager::ListOf(kTAG tag) {
    auto it = m_DictOfCanvasSUI.find(tag);
    // The map's iterators expose the value as const through second; value() gives the changeable
    // list.
    return it == m_DictOfCanvasSUI.end() ? nullptr : &it.value();
}

std::vector<SUI*> UIOrderManager::GetList(kTAG canvasTag) const {
    std::vector<SUI*> out;
    auto it = m_DictOfCanvasSUI.find(canvasTag);
    if (it == m_DictOfCanvasSUI.end()) return out;
    for (auto& r : it->second)
        if (r) out.push_back(r.Get());
    return out;
}

void UIOrderManager::PlaceAsOnly(SUI* instance, SUIList& list) {
    BeginChangeTopShowSUI();
    list.push_back(instance);
    // Children of the canvas that are not in the list stay after this screen.
    instance->CacheTransform()->SetAsFirstSibling();
    EndChangeTopShowSUI();
}

void UIOrderManager::RegisterSUI(SUI* instance) {
    if (!instance) return;
    // Copies made by CreatePrefabSUI alone are not in the registry and so are not sorted.
    if (!UIInstanceManager::Instance()->IsRegisteredScreen(instance)) return;
    SUIList* list = ListOf(instance->ParentCanvasTag);
    if (!list) {
        engine::Log::Error("screen " + instance->Name() + " belongs to canvas " + EnumToString(instance->ParentCanvasTag) +
                           ", which this scene did not set up; it is not sorted");
        return;
    }
    // Dead entries go first, so a list holding nothing else counts as empty.
    std::erase_if(*list, [](const engine::Ref<SUI>& r) { return !r; });
    if (list->empty()) {
        PlaceAsOnly(instance, *list);
        return;
    }
    PlaceSUIInRightOrder(instance, *list, list->begin());
}

void UIOrderManager::PlaceSUIInRightOrder(SUI* instance, SUIList& listOfSUI, SUIList::iterator beginIndexNode) {
    if (listOfSUI.empty()) {
        PlaceAsOnly(instance, listOfSUI);
        return;
    }
    SUI* last = listOfSUI.back().Get();
    // An equal order goes after the older screens: a new 5 joining 0, 5 becomes the last and so
    // the top.
    if (!last || instance->SortingOrder >= last->SortingOrder) {
        BeginChangeTopShowSUI();
        instance->CacheTransform()->SetAsLastSibling();
        listOfSUI.push_back(instance);
        EndChangeTopShowSUI();
        return;
    }
    // With orders 0, 10, 20, a new 10 passes 0 and 10 and stops at 20, giving 0, 10, 10, 20. Dead
    // entries are stepped over.
    auto node = beginIndexNode;
    while (node != listOfSUI.end() && (!*node || instance->SortingOrder >= (*node)->SortingOrder)) ++node;
    auto inserted = listOfSUI.insert(node, instance);
    auto next = std::next(inserted);
    if (next == listOfSUI.end() || !*next) return;
    engine::Transform* mine = instance->CacheTransform();
    engine::Transform* theirs = (*next)->CacheTransform();
    // A difference of 1 means the screen already sits directly before its successor.
    if (theirs->GetSiblingIndex() - mine->GetSiblingIndex() == kNOT_NEED_PLACE_BEFORE) return;
    // From index 1 with the successor at 4, taking the screen out moves the successor to 3, so the
    // target is 3. From index 6 it stays 4.
    int target = theirs->GetSiblingIndex();
    // Moving down past the successor's slot shifts it by one.
    if (mine->Parent() == theirs->Parent() && mine->GetSiblingIndex() < target) --target;
    mine->SetSiblingIndex(target);
}

void UIOrderManager::UnRegisterSUI(SUI* instance) {
    SUIList* list = ListOf(instance->ParentCanvasTag);
    if (!list || list->empty()) return;
    // Must precede the removal, since it records the top to compare with.
    BeginChangeTopShowSUI();
    list->remove_if([instance](const engine::Ref<SUI>& r) { return r.Get() == instance || !r; });
    EndChangeTopShowSUI();
}

void UIOrderManager::UpdateSortingOrder(SUI* instance, int newSortingOrder) {
    SUIList* list = ListOf(instance->ParentCanvasTag);
    if (!list) return;
    // Taken out before its order changes; otherwise the list would hold the screen twice and, for
    // a while, be out of order.
    list->remove_if([instance](const engine::Ref<SUI>& r) { return r.Get() == instance || !r; });
    instance->SortingOrder = newSortingOrder;
    if (list->empty())
        PlaceAsOnly(instance, *list);
    else
        PlaceSUIInRightOrder(instance, *list, list->begin());
}

void UIOrderManager::UpdateSortingOrder(SUI* instance, int newSortingOrder, kTAG newParentCanvas) {
    // Needs the old tag, so it comes before ParentCanvasTag is overwritten.
    if (SUIList* old = ListOf(instance->ParentCanvasTag))
        old->remove_if([instance](const engine::Ref<SUI>& r) { return r.Get() == instance || !r; });
    instance->ParentCanvasTag = newParentCanvas;
    instance->SortingOrder = newSortingOrder;
    if (engine::Transform* canvas = UIInstanceManager::Instance()->GetCanvasTransform(newParentCanvas)) {
        instance->CacheTransform()->SetParent(canvas, true);
        // A starting place only; the sorting below moves the screen before its successor or to the
        // end.
        instance->CacheTransform()->SetAsFirstSibling();
    }
    SUIList* list = ListOf(newParentCanvas);
    if (!list) {
        engine::Log::Error("canvas " + EnumToString(newParentCanvas) + " was not set up; the screen is not sorted");
        return;
    }
    if (list->empty())
        PlaceAsOnly(instance, *list);
    else
        PlaceSUIInRightOrder(instance, *list, list->begin());
}

void UIOrderManager::SetTopSUI(SUI* target) {
    if (!target) return;
    SUI* top = GetTopSUI(target->ParentCanvasTag, false);
    // With the top at 30, a target at 10 gets 31 and goes to the end. A target already on top
    // keeps its order, so repeated calls do not drive the number up. Inactive screens count here.
    if (top && top != target) UpdateSortingOrder(target, top->SortingOrder + 1);
}

SUI* UIOrderManager::GetTopSUI(kTAG canvasTag, bool ignoreDeactive) const {
    auto it = m_DictOfCanvasSUI.find(canvasTag);
    if (it == m_DictOfCanvasSUI.end()) return nullptr;
    const SUIList& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        SUI* s = r->Get();
        if (!s || !s->IsTopCheckable) continue;
        if (ignoreDeactive && !s->GetSceneObject()->ActiveInHierarchy()) continue;
        return s;
    }
    return nullptr;
}

SUI* UIOrderManager::GetTopSUI(bool ignoreDeactive) const {
    // The first canvas, in the manager's order, that has a top screen decides.
    for (kTAG tag : CanvasManager::Instance()->GetAllCanvasTag(true))
        if (SUI* s = GetTopSUI(tag, ignoreDeactive)) return s;
    return nullptr;
}

// A stack, so brackets can nest, each end matching its own begin. A recorded screen that is
// destroyed meanwhile reads back as none.
void UIOrderManager::BeginChangeTopShowSUI() { m_BeginTopShowSUI.emplace_back(GetTopSUI(true)); }

void UIOrderManager::EndChangeTopShowSUI() {
    if (m_BeginTopShowSUI.empty()) return;
    SUI* now = GetTopSUI(true);
    SUI* before = m_BeginTopShowSUI.back().Get();
    // Popped before the event is raised, so a listener can open a bracket of its own.
    m_BeginTopShowSUI.pop_back();
    if (now != before) OnChangedTopShow.Invoke(now);
}

void UIOrderManager::DisposeObject() {
    // Empties the lists but keeps the canvas entries, so screens can register again without a new
    // Initilaization.
    for (auto it = m_DictOfCanvasSUI.begin(); it != m_DictOfCanvasSUI.end(); ++it) it.value().clear();
    m_BeginTopShowSUI.clear();
}
