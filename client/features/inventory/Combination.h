/*
 * Declares the crafting screen, its side panel and a popup for a made item. Combination owns the
 * selection and the rows of the open sub-category, while CombinationRightTab holds the recipe on
 * display and the count to make. The screen pushes an item into the panel through UpdateUI, and
 * the panel finds its screen again through its parents after a successful make. Recipes are passed
 * around as plain pointers obtained from the table manager.
 */
#pragma once
#include <any>
#include <climits>
#include <memory>
#include <vector>

#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class InventoryItemSlot;
class UIGradient;
class UserElementData;
class UserItemData;
struct MakeItemData;

namespace engine {
class RecyclingScrollList;
}

// The crafting panel of the selected item: what it is, its materials with what
// the player has and needs, the count to make, the cost and the make button.
class CombinationRightTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CombinationRightTab")
    static constexpr int kTEXT_OWNED = 350023;
    // UpdateAllUI picks between these two by whether held is below need, and fills either with
    // {held, need} in that order.
    static constexpr int kTEXT_SHORT = 311007;
    static constexpr int kTEXT_ENOUGH = 51100;
    static constexpr int kTEXT_MAKE_QTY = 325031;
    static constexpr int kSOUND_REFUSED = 13;
    // About 0.3, applied over the grade color of the decoration images.
    static constexpr float kDECO_ALPHA = 76.0f / 255.0f;
    // Used for the cost text when the player holds less of the cost item than the whole batch
    // needs.
    static constexpr const char* kCOST_SHORT_COLOR = "D93131";
    static constexpr const char* kCOST_COLOR = "FFFFFF";

    InventoryItemName m_ItemName;
    InventoryItemDesc m_ItemDesc;
    engine::Ref<engine::Text> m_TextOfItemQty;
    engine::Ref<engine::Image> m_ImageOfItemIcon;
    engine::Ref<UIGradient> m_GradientOfBG;
    std::vector<engine::Ref<engine::Image>> m_ListOfDeco;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotContent;
    // Filled at run time by UpdateUI and emptied by ReleaseSlots. It can be shorter than the
    // recipe's material list, so the two must not be indexed together.
    std::vector<engine::Ref<InventoryItemSlot>> m_ListOfItemSlot;
    engine::Ref<engine::Slider> m_SliderOfMake;
    engine::Ref<engine::Text> m_TextOfMakeQty;
    engine::Ref<engine::Text> m_TextOfMinimumQty;
    engine::Ref<engine::Text> m_TextOfMaximumQty;
    // These five locks are state as well as decoration: each touch handler returns early while its
    // own lock is active.
    engine::Ref<engine::SceneObject> m_ObjectOfMinimumLock;
    engine::Ref<engine::SceneObject> m_ObjectOfMinusLock;
    engine::Ref<engine::SceneObject> m_ObjectOfPlusLock;
    engine::Ref<engine::SceneObject> m_ObjectOfMaximumLock;
    engine::Ref<engine::SceneObject> m_ObjectOfMakeLock;
    engine::Ref<engine::SceneObject> m_ObjectOfCost;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;

    // Switches the panel to another item and rebuilds the material slots. The count is taken as
    // given, without a check against the limit.
    void UpdateUI(const std::shared_ptr<UserItemData>& data, int makeQty);
    // The most that the materials allow (the cost aside); int max without materials.
    int GetMaxMakeQty() const;
    // Needs no panel, so the limit of any recipe can be asked for.
    static int GetMaxMakeQty(const MakeItemData& row);

    void OnTouchMinimum();
    void OnTouchMinus();
    void OnTouchPlus();
    void OnTouchMaximum();
    // Receives fractions, since the slider is not limited to whole numbers.
    void OnSliderValueChanged(float value);
    void OnTouchMake();

    const MakeItemData* Data() const { return m_Data; }
    int MakeQty() const { return m_MakeQty; }
    void DisposeObject() override;

private:
    // Redraws what depends on the count and leaves the slots themselves in place; it has to follow
    // every change of m_MakeQty.
    void UpdateAllUI();
    void ReleaseSlots();
    static bool IsShown(const engine::Ref<engine::SceneObject>& lock);

    // Not owned, and null until UpdateUI finds a recipe or after DisposeObject.
    const MakeItemData* m_Data = nullptr;
    // Can exceed the limit: with materials for none it still stands at 1, and the make lock blocks
    // the request.
    int m_MakeQty = 1;
};

// The crafting screen: the craftable items of one sub-category in a list and
// the panel of the selected one.
class Combination : public SUI {
public:
    BRACKWEN_CLASS_NAME("Combination")
    enum class kNOTIFY { Refresh = 0 };
    static constexpr int TipListIndex = 343104;
    static constexpr int TipPageIndex = 0;
    static constexpr int kSOUND_SELECT = 2;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr const char* kSHOW_ANIMATION = "UI_Combination_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_Combination_Hide";
    // Name of the action that closes the screen after the hide clip; it has to match the name the
    // animation sends.
    static constexpr const char* kHIDE_END_ACTION = "OnHideEnd";

    engine::Ref<CombinationRightTab> m_RightTab;
    engine::Ref<engine::Text> m_TextOfSubCategory;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::Animation> m_Animation;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    using SUI::UpdateUI;
    void UpdateUI(int main, int sub);
    // Opens the sub-category of a recipe with its item selected.
    void UpdateUI(int itemIndex);
    // Does not redraw by itself, so a call that fills the list has to follow.
    void ForceSelectByTid(int tid);

    void OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();

    const std::shared_ptr<UserItemData>& CurrentSelectData() const { return m_CurrentSelectData; }
    const std::vector<const MakeItemData*>& Rows() const { return m_Rows; }
    int MainGroup() const { return m_MainGroup; }
    int SubGroup() const { return m_SubGroup; }
    std::vector<InventoryItemSlot*> LiveSlots() const;

    static void RegisterTemplate();

private:
    // Fills one cell of the list, and also the panel if the row is the selected one.
    void BindSlot(int index, InventoryItemSlot* slot);
    static std::shared_ptr<UserItemData> ItemOf(int tid);

    // Replaced on each UpdateUI(main, sub); list indices refer to positions in here.
    std::vector<const MakeItemData*> m_Rows;
    // Null means no choice yet, in which case the first row is selected as it is bound.
    std::shared_ptr<UserItemData> m_CurrentSelectData;
    // The groups shown last, read again on a Refresh notice.
    int m_MainGroup = 0;
    int m_SubGroup = 0;
};

// A made item and its count; no screen of this edition opens it.
class CombinationCompletePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CombinationCompletePopup")
    engine::Ref<InventoryItemSlot> m_Slot;
    engine::Ref<engine::Text> m_TextOfQty;
    void UpdateUI(const std::shared_ptr<UserItemData>& data);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    static void RegisterTemplate();
};
