#pragma once
#include <list>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

// Keeps, per canvas, the registered screens in sorting order and the canvas's
// children in step with that order; answers which screen is on top.
class UIOrderManager : public SingletonGameObject<UIOrderManager> {
public:
    using SUIList = std::list<engine::Ref<SUI>>;
    static constexpr int kNOT_NEED_PLACE_BEFORE = 1;

    // Raised with the new top screen of the display (possibly none) when a
    // bracketed change altered it.
    engine::Event<SUI*> OnChangedTopShow;

    virtual void Initilaization(const std::vector<kTAG>& canvasTags);
    virtual void InitilaizeDictionary();
    virtual void UpdateSortingOrder(SUI* instance, int newSortingOrder);
    virtual void UpdateSortingOrder(SUI* instance, int newSortingOrder, kTAG newParentCanvas);
    virtual void RegisterSUI(SUI* instance);
    virtual void UnRegisterSUI(SUI* instance);
    virtual void PlaceSUIInRightOrder(SUI* instance, SUIList& listOfSUI, SUIList::iterator beginIndexNode);

    void SetTopSUI(SUI* target);
    template <typename T>
    void SetTopSUI();
    template <typename T>
    bool IsTopSUI();
    SUI* GetTopSUI(kTAG canvasTag, bool ignoreDeactive) const;
    SUI* GetTopSUI(bool ignoreDeactive) const;
    void BeginChangeTopShowSUI();
    void EndChangeTopShowSUI();
    void OnChangedTopShowSUI(SUI* instance) { OnChangedTopShow.Invoke(instance); }
    void DebugSUI() {}
    void DisposeObject() override;

    // The sorted list of one canvas, for inspection.
    std::vector<SUI*> GetList(kTAG canvasTag) const;

private:
    SUIList* ListOf(kTAG tag);
    void PlaceAsOnly(SUI* instance, SUIList& list);

    tsl::ordered_map<kTAG, SUIList> m_DictOfCanvasSUI;
    std::vector<engine::Ref<SUI>> m_BeginTopShowSUI;
};

#include "client/foundation/ui/UIInstanceManager.h"

template <typename T>
void UIOrderManager::SetTopSUI() {
    if (T* t = UIInstanceManager::Instance()->GetObject<T>()) SetTopSUI(t);
}

template <typename T>
bool UIOrderManager::IsTopSUI() {
    T* t = UIInstanceManager::Instance()->GetObject<T>();
    return t && GetTopSUI(t->ParentCanvasTag, true) == t;
}
