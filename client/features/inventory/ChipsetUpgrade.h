#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/features/inventory/ChipsetOptionPages.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/ChipsetModules.h"

class CommonAssetSlot;
class InventoryItemSlot;
class UserChipsetData;
class UserItemData;
namespace engine {
class Animation;
}

// One tab button of the upgrade screen; the two later tabs open from a level.
class ChipsetUpgradeLeftTabSlot {
public:
    ChipsetUpgradeTab m_TabType = ChipsetUpgradeTab::Levelup;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::Text> m_TextOfLock;
    std::function<void(ChipsetUpgradeTab)> m_Callback;

    bool IsLocked() const;
    // A touch of the switched-on button.
    void OnTouch(bool isOn);
};

class ChipsetUpgradeLeftTab {
public:
    static constexpr int kOPTION_LOCK_STRING = 315031;
    static constexpr int kOVERCLOCK_LOCK_STRING = 315032;
    std::vector<ChipsetUpgradeLeftTabSlot> m_ListOfTabSlots;

    void InitOnTouchCallback(std::function<void(ChipsetUpgradeTab)> callback);
    void UpdateLock(const UserChipsetData& data);
    // Switches the marks to `type`; a locked slot keeps its look.
    void UpdateUI(ChipsetUpgradeTab type);
    ChipsetUpgradeLeftTabSlot* Slot(ChipsetUpgradeTab type);
    // The level a tab opens from (0 for the level-up tab).
    static int OpenLevel(ChipsetUpgradeTab type);
};

// The chipset picture and, on the level-up tab, its level and the preview of the chosen exp.
class ChipsetUpgradeCenterTab {
public:
    engine::Ref<engine::Image> m_ImageOfChipset;
    engine::Ref<engine::SceneObject> m_ObjectOfLevelup;
    engine::Ref<engine::Text> m_TextOfCurrentLevel, m_TextOfMaxLevel, m_TextOfCurrentExp, m_TextOfMaxExp;
    engine::Ref<engine::Image> m_ImageOfCurrentExp;
    engine::Ref<engine::Text> m_TextOfNextMaxLevel;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfNextLevelObjects;
    engine::Ref<engine::Text> m_TextOfNextLevel, m_TextOfAddLevel;
    engine::Ref<engine::SceneObject> m_ObjectOfNextExp;
    engine::Ref<engine::Image> m_ImageOfNextExp;
    engine::Ref<engine::SceneObject> m_ObjectOfAddExp;
    engine::Ref<engine::Text> m_TextOfAddExp;

    void UpdateUI(std::shared_ptr<UserChipsetData> data, ChipsetUpgradeTab type);
    void UpdateExp(int add);
    // (level, exp) after adding `add` exp, never past the top level.
    static std::pair<int, int> CalculateNext(const UserChipsetData& data, int add);

private:
    void UpdateFixedUpgradeUI();
    std::shared_ptr<UserChipsetData> m_Data;
};

// The exp materials of a level-up: three cells, the cost and the gain.
class ChipsetUpgradeLevelupPage {
public:
    static constexpr const char* kGRADE_R_ITEM = "Item_Exp_Chipset_1";
    static constexpr const char* kGRADE_SR_ITEM = "Item_Exp_Chipset_2";
    static constexpr const char* kGRADE_SSR_ITEM = "Item_Exp_Chipset_3";
    static constexpr int kCOUNT_STRING = 51100;
    static constexpr int kAUTO_STRING = 310006;
    static constexpr int kCLEAR_STRING = 310007;
    static constexpr int kPLUS_MAIN_STAT_STRING = 311017;

    engine::Ref<engine::SceneObject> m_Object;
    ChipsetSubOptionModule m_SubOptionModule;
    std::vector<engine::Ref<InventoryItemSlot>> m_ListOfItemSlots;
    engine::Ref<engine::SceneObject> m_ObjectOfLevelUp;
    engine::Ref<engine::SceneObject> m_ObjectOfMaxLevel;
    engine::Ref<engine::Text> m_TextOfRegister;
    engine::Ref<engine::SceneObject> m_ObjectOfCost;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfLevelUpCost;
    engine::Ref<engine::SceneObject> m_ObjectOfLevelupButtonLock;
    engine::Ref<engine::SceneObject> m_ObjectOfPlusMainStat;
    engine::Ref<engine::Text> m_TextOfPlusMainStat;
    std::function<void(int)> m_ExpItemCallback;
    // Run with (before, after, answer) once a level-up was answered without error.
    std::function<void(int, int, const platform::JSONNode&)> m_OnLevelUp;

    void UpdateUI(std::shared_ptr<UserChipsetData> data);
    void OnTouchItemSlotEvent(const std::shared_ptr<UserElementData>& entry);
    void OnTouchMinusEvent(const std::shared_ptr<UserElementData>& entry);
    void OnTouchAutoRegister();
    void OnTouchCost();
    void OnTouchLevelup();

    int CalculateExp() const;
    int64_t CalculateLevelUpCost() const;
    // (levels gained, exp left) for `exp` more.
    std::pair<int, int> CalculateNextLevel(int exp) const;
    bool IsValidAddItem() const;
    bool IsButtonLocked() const;
    const std::vector<std::shared_ptr<UserItemData>>& Materials() const { return m_Materials; }
    // The exp one material gives, by its item grade.
    static int ExpOf(int itemId);

private:
    void InitSlot();
    void DrawCell(size_t n);
    void UpdateCost();
    void UpdateRegister();
    int IndexOf(const std::shared_ptr<UserElementData>& entry) const;

    std::shared_ptr<UserChipsetData> m_Data;
    std::vector<std::shared_ptr<UserItemData>> m_Materials;
};

// The level-up result: the levels and main stat before and after.
class ChipsetLevelUPPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetLevelUPPopup")
    engine::Ref<engine::Text> m_BeforeLevel, m_AfterLevel, m_StatName, m_StatBefore, m_StatAfter;
    engine::Ref<engine::Image> m_ImageOfStatIcon, m_ImageOfChipset;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_Show = "UI_ChipsetLevelUPPopup";

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(int before, int after, const UserChipsetData& data);
    void SetClosedCallback(std::function<void()> callback) { m_OnClosed = std::move(callback); }
    void OnClickWholePopup();
    void OnEndAnimation();
    void OnEscapeEvent() override { OnClickWholePopup(); }
    bool AnimEnded() const { return m_AnimEnded; }

private:
    std::function<void()> m_OnAnimationEnd;
    std::function<void()> m_OnClosed;
    bool m_AnimEnded = false;
};

// The chipset upgrade screen: level-up, sub-option locks and re-rolls, overclock.
class ChipsetUpgrade : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetUpgrade")
    using kTAB_TYPE = ChipsetUpgradeTab;
    enum class kNOTIFY { Refresh = 0 };
    static constexpr int TipListIndex = 343102;
    static constexpr int TipPageIndex = 0;
    static constexpr const char* kSHOW_ANIMATION = "UI_ChipUpgrade_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_ChipUpgrade_Hide";

    ChipsetUpgradeLeftTab m_LeftTab;
    ChipsetUpgradeCenterTab m_CenterTab;
    // The right tab: the chipset, its lock and the three pages.
    ChipsetSlotIconModule m_ChipsetIcon;
    ChipsetNameModule m_ChipsetName;
    ChipsetMainOptionModule m_ChipsetMainOption;
    InventoryItemLock m_ChipsetLock;
    engine::Ref<engine::SceneObject> m_ObjectOfLevelUpCost;
    ChipsetUpgradeLevelupPage m_LevelupPage;
    ChipsetUpgradeOptionPage m_OptionPage;
    ChipsetUpgradeOverclock m_OverclockPage;
    engine::Ref<CommonAssetSlot> m_AssetSlot;
    engine::Ref<engine::Animation> m_Animation;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(kTAB_TYPE type, std::shared_ptr<const UserChipsetData> data);
    void Notify(const std::any& notice) override;
    void OnTouchLeftTabEvent(kTAB_TYPE type);
    void OnTouchExpItemEvent(int exp);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();
    void OnTouchLock();
    void OnTouchInfo();
    void OnEscapeEvent() override;
    void DisposeObject() override;
    static void RegisterTemplate();

    kTAB_TYPE TabType() const { return m_TabType; }
    std::shared_ptr<const UserChipsetData> Data() const { return m_Data; }

private:
    void OnLevelUp(int before, int after, const platform::JSONNode& answer);

    std::shared_ptr<UserChipsetData> m_Data;
    kTAB_TYPE m_TabType = kTAB_TYPE::Levelup;
    bool m_IsButtonEscape = false;
};
