#pragma once
#include <functional>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/ui/common/SortingData.h"
#include "engine/ui/Text.h"

// One option of the sort popup.
class InventorySortingSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventorySortingSlot")
    static constexpr int kSOUND_SELECT = 17;

    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::Text> m_TextOfSingleRule;

    static void RegisterTemplate();

    void UpdateUI(const std::string& title, int type);
    void UpdateOnOff(bool isOn);
    void SetCallback(std::function<void(int)> selectCallback) { m_SelectCallback = std::move(selectCallback); }
    void OnTouch();
    void DisposeObject() override;

    int Type() const { return m_Type; }
    bool IsOn() const;

private:
    int m_Type = 0;
    std::function<void(int)> m_SelectCallback;
};

// The single-choice list of a sort rule's options; the choice reaches the
// opener only on confirm, as one of the option objects it was given, which the
// opener may keep as its current option: the options must outlive the popup
// (a rule's own options do).
class InventorySortingPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventorySortingPopup")
    static constexpr int kSOUND_CLOSE = 5;

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfContent;

    static void RegisterTemplate();

    void Initialization() override;
    void UpdateUI(const std::vector<SortingData>& sortingDatas, int currentType);
    // Marks the first option titled like currentType, else option 0.
    void UpdateUI(const std::vector<SortingData>& sortingDatas, const SortingData& currentType);
    using SUI::UpdateUI;
    void SetSortingCallback(std::function<void(const SortingData&)> callback) { m_SortingCallback = std::move(callback); }
    void OnSlotSelectEvent(int type);
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    int CurrentType() const { return m_CurrentType; }
    std::vector<InventorySortingSlot*> Slots() const;

private:
    int m_CurrentType = 0;
    std::vector<const SortingData*> m_SortingTypes;
    std::function<void(const SortingData&)> m_SortingCallback;
    std::vector<engine::Ref<InventorySortingSlot>> m_ListOfSortingSlot;
    bool m_IsDisposed = false;
};
