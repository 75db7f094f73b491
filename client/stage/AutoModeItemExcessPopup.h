#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

class DOTweenAnimationArray;

// One item of the excess list; touching it opens the item's information.
class ExcessItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExcessItemSlot")
    engine::Ref<engine::Image> m_ImageOfItem;

    void UpdateUI(int itemID);
    void OnTouch();
    // Back to the pool.
    void DisposeObject() override;
    int ItemID() const { return m_ItemID; }

private:
    int m_ItemID = 0;
};

// The popup that lists the items whose held count would pass their holding limit.
class AutoModeItemExcessPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AutoModeItemExcessPopup")
    // More slots than this make the list scroll.
    static constexpr int kSCROLL_SLOT_COUNT = 6;

    engine::Ref<engine::ScrollRect> m_ItemScroll;
    engine::Ref<DOTweenAnimationArray> m_BeginTween;
    engine::Ref<DOTweenAnimationArray> m_EndTween;

    // Registers the built-in templates of the popup and its slot.
    static void RegisterTemplate();

    void Initialization() override;
    void Show() override;
    void DisposeObject() override;

    // One slot per item code, the list back at its start; it scrolls only
    // with more than kSCROLL_SLOT_COUNT slots.
    void UpdateExessList(const std::vector<int>& itemIds);
    // Plays its way out and closes, once however often it is asked.
    void OnEscapeEvent() override;

    const std::vector<int>& ExcessItemIds() const { return m_ItemIds; }
    bool IsScrollable() const { return m_IsScrollable; }
    std::vector<ExcessItemSlot*> ItemSlots() const;

private:
    void DisposeSlots();

    std::vector<int> m_ItemIds;
    std::vector<engine::Ref<ExcessItemSlot>> m_ItemSlots;
    bool m_IsScrollable = false;
    bool m_Closing = false;
};
