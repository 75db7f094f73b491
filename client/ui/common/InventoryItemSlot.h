#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGradient;
class UserElementData;

// The one square cell of an owned thing (esper, guide, chipset or item): its
// icon, a short text, a background by grade and its marks, with four state
// marks its owner switches. A touch released within half a second is a tap;
// held longer it is a press-and-hold (pointer-down at 0.5 s, pointer-up at the
// release); a drag that starts on the cell scrolls the list that holds it.
class InventoryItemSlot : public SBehaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    BRACKWEN_CLASS_NAME("InventoryItemSlot")
    enum class kSLOT_TYPE { Default = 0 };
    enum class kTEXT_OPTION { Default = 0, Count = 1 };
    static constexpr int kLEVEL_STRING = 321009;
    static constexpr int kPLUS_STRING = 321001;
    static constexpr int kENOUGH_QTY_STRING = 311013;
    static constexpr int kSHORT_QTY_STRING = 311014;
    static constexpr float kHOLD_SECONDS = 0.5f;
    using Callback = std::function<void(const std::shared_ptr<UserElementData>&)>;

    engine::Ref<engine::SceneObject> m_ObjectOfItemIcon;
    engine::Ref<engine::Image> m_ImageOfItemIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfFrameIcon;
    engine::Ref<engine::Image> m_ImageOfFrameIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfProfileFrameIcon;
    engine::Ref<engine::Image> m_ImageOfProfileFrameIcon;
    engine::Ref<engine::Text> m_TextOfInfo;
    engine::Ref<UIGradient> m_GradientOfBG;
    std::vector<engine::Ref<engine::Image>> m_ImageOfLineGradeDeco;
    engine::Ref<engine::SceneObject> m_ObjectOfLimitBreak;
    engine::Ref<engine::Image> m_ImageOfLimitBreak;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfEsperIcon;
    engine::Ref<engine::Image> m_ImageOfEsperIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    engine::Ref<engine::SceneObject> m_ObjectOfSelected;
    engine::Ref<engine::SceneObject> m_ObjectOfIconMinus;
    engine::Ref<engine::SceneObject> m_ObjectOfIconPlus;

    // The guide screen's list cell writes the name and level apart and a
    // count of its own; its template sets these.
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfLevel;
    engine::Ref<engine::Text> m_TextOfCount;
    engine::Ref<engine::SceneObject> m_ObjectOfMinus;
    engine::Ref<engine::SceneObject> m_ObjectOfEquip;

    // Stores the record and redraws icon, text, grade colours and marks; the
    // state marks and callbacks stay as the owner left them.
    void UpdateUI(std::shared_ptr<UserElementData> itemData, kTEXT_OPTION option = kTEXT_OPTION::Default);
    // The guide screen's fill: a new entry starts with no marks and no callbacks.
    void UpdateUI(std::shared_ptr<UserElementData> data, kSLOT_TYPE type);
    // Draws the same record again with the default text.
    void Refresh();

    const std::shared_ptr<UserElementData>& ItemData() const { return m_Data; }
    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }
    std::string Text() const;
    void SetText(const std::string& text);

    bool IsSelect() const { return m_IsSelect; }
    void IsSelect(bool isOn);
    bool IsSelected() const { return m_IsSelected; }
    void IsSelected(bool isOn);
    bool IsMinus() const { return m_IsMinus; }
    void IsMinus(bool isOn);
    bool IsPlus() const { return m_IsPlus; }
    void IsPlus(bool isOn);
    bool IsSelectOn() const { return m_IsSelect; }
    bool IsSelectedOn() const { return m_IsSelected; }
    bool IsMinusOn() const { return m_IsMinus; }

    void SetOnTouchCallback(Callback callback) { m_OnTouchCallback = std::move(callback); }
    void SetOnTouchMinusCallback(Callback callback) { m_OnTouchMinusCallback = std::move(callback); }
    void SetOnMinusCallback(Callback callback) { SetOnTouchMinusCallback(std::move(callback)); }
    void SetOnTouchPlusCallback(Callback callback) { m_OnTouchPlusCallback = std::move(callback); }
    void SetOnPointerDownCallback(Callback callback) { m_OnPointerDownCallback = std::move(callback); }
    void SetOnPointerCancelCallback(Callback callback) { m_OnPointerCancelCallback = std::move(callback); }
    void SetOnPointerUpCallback(Callback callback) { m_OnPointerUpCallback = std::move(callback); }

    void OnTouchSlot();
    void OnTouch() { OnTouchSlot(); }
    void OnTouchMinus();
    void OnTouchPlus();
    void OnSlotPointerDown();
    void OnSlotPointerUp();

    // {0} current, {1} need: the enough text when current reaches need, else the short one.
    void SetSpendingQTYText(int current, int need);
    void UpdateCountText(const std::string& text);
    const std::string& CountText() const { return m_CountText; }

    // Clears the callbacks (not the marks or the record) and parks the cell.
    void DisposeObject() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The nearest recycling list above the cell, else the nearest scroll view; null with neither.
    engine::SceneObject* GetParentScrollObject() const;
    bool IsActionActive() const { return m_IsActionActive; }

    static void RegisterTemplate();

protected:
    void OnDisable() override;

private:
    void UpdateItemIcon();
    void UpdateItemText(kTEXT_OPTION option);
    void UpdateGradient();
    void UpdateEntity();
    void StopHoldTimer();
    engine::Routine DisableClickAfterDelay();
    void Raise(const Callback& callback) const;
    template <typename H>
    void PassDragEvent(engine::PointerEventData& eventData, void (H::*method)(engine::PointerEventData&)) const;

    std::shared_ptr<UserElementData> m_Data;
    Callback m_OnTouchCallback;
    Callback m_OnPointerDownCallback;
    Callback m_OnPointerCancelCallback;
    Callback m_OnPointerUpCallback;
    Callback m_OnTouchMinusCallback;
    Callback m_OnTouchPlusCallback;
    bool m_IsClickEnabled = false;
    bool m_IsActionActive = false;
    bool m_IsDragging = false;
    engine::RoutineHandle m_ClickDisableCoroutine;
    bool m_IsSelect = false;
    bool m_IsSelected = false;
    bool m_IsMinus = false;
    bool m_IsPlus = false;
    std::string m_CountText;
};
