/*
 * Lets the player browse the shop by narrowing a group to a major class, then to a sub class,
 * whose products fill a scrolling list. Tabs report a choice as a plain class number through
 * static callbacks, so they hold no pointer to the screen. Tabs, slots and the screen pass
 * ShopData rows around by raw pointer and own none of them, so the rows must outlive whatever
 * displays them. The screen keeps the classes it was asked for apart from the classes it is
 * currently on.
 */
#pragma once
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Forward declarations are enough here because these types appear only behind Ref, a pointer or a
// reference. Code that uses their members has to include their full headers.
class CommonAssetSlot;
class ShopData;
class ShopElementPrice;
class ShopElementPurchasePeriod;
class ToggleJukebox;

// A class tab of the shop: its toggle, its caption and the class's first product.
class ShopTabBase : public SBehaviour {
public:
    engine::Ref<engine::Toggle> m_TabToggle;
    engine::Ref<ToggleJukebox> m_ToggleSound;
    std::vector<engine::Ref<engine::Text>> m_MainText;

    // Keeps the row's address, not a copy, so a temporary must not be passed. An override has to
    // call this version or set m_Data itself, otherwise Data() still returns the previous row.
    virtual void UpdateToggle(const ShopData& row) { m_Data = &row; }
    // Pure virtual, so the base cannot be created alone; the major and the sub tab each supply
    // their own reaction to being switched.
    virtual void OnToggle(bool isOn) = 0;
    const ShopData* Data() const { return m_Data; }
    bool IsOn() const;
    // A switch made by code plays no sound.
    void IsOn(bool isOn);
    void SetToggleGroup(engine::ToggleGroup* group);

protected:
    void DisposeTab();
    // Null until a row is given through UpdateToggle, so a reader of Data() must expect null from
    // an unfilled tab.
    const ShopData* m_Data = nullptr;
};

class ShopTitleTab : public ShopTabBase {
public:
    BRACKWEN_CLASS_NAME("ShopTitleTab")
    static inline std::function<void(int)> OnSelectMajorClass;
    void UpdateToggle(const ShopData& row) override;
    void OnToggle(bool isOn) override;
    void DisposeObject() override;
};

class ShopSubtitleTab : public ShopTabBase {
public:
    BRACKWEN_CLASS_NAME("ShopSubtitleTab")
    static constexpr int kEND_DATE_TEXT = 333027;
    // Being static, this is one handler shared by the sub tabs, and a new assignment replaces the
    // old one. Calling it while unassigned throws std::bad_function_call.
    static inline std::function<void(int)> OnSelectSubClass;
    engine::Ref<engine::SceneObject> m_EndDateRoot;
    engine::Ref<engine::Text> m_EndDateText;
    void UpdateToggle(const ShopData& row) override;
    void OnToggle(bool isOn) override;
    void DisposeObject() override;
};

// One product of the shop's list.
class ShopItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ShopItemSlot")
    static constexpr int kSTEP_TEXT = 333007;
    static constexpr int kPERCENT_TEXT = 333008;

    engine::Ref<engine::Image> m_ProductImage;
    engine::Ref<engine::Text> m_ProductName;
    engine::Ref<engine::Image> m_ProductTagImage;
    engine::Ref<ShopElementPrice> m_Price;
    engine::Ref<engine::SceneObject> m_StepLabelRoot;
    engine::Ref<engine::Text> m_StepLabelText;
    engine::Ref<engine::SceneObject> m_PercentLabelRoot;
    engine::Ref<engine::Text> m_PercentText;
    engine::Ref<engine::SceneObject> m_PlusLabelRoot;
    engine::Ref<engine::Image> m_PlusLabelImage;
    engine::Ref<ShopElementPurchasePeriod> m_PurchasePeriod;
    engine::Ref<engine::SceneObject> m_SoldOutRoot;
    engine::Ref<engine::SceneObject> m_SoldOutStep;
    engine::Ref<engine::Text> m_SoldOutStepText;
    engine::Ref<engine::SceneObject> m_SoldOutPlusLabel;

    void UpdateSlot(const ShopData& row);
    void UpdatePrice();
    // Opens the product's buy popup; a product past its end leaves the list instead.
    void OnTouch();
    const ShopData* Data() const { return m_Data; }

private:
    // Not owned, and null until the slot has been given a row.
    const ShopData* m_Data = nullptr;
};

// The shop screen: major-class tabs, sub-class tabs under the chosen class and
// a horizontal list of its products. It is created once and hidden between uses.
class Shop : public SUI {
public:
    BRACKWEN_CLASS_NAME("Shop")
    enum class kNOTIFY { DisableShopItemSlot = 0, RefreshPrice = 1, Refresh = 2 };
    // The numbers run in the order the buy popup expects of its own asset slots: indexes 0 to 2
    // are currencies, 3 and 4 are chips. Inserting a value in the middle would shift that
    // boundary.
    enum class kASSET_SLOT { Gold = 0, Leptonium = 1, GreenLeptonium = 2, BlueChip = 3, PurpleChip = 4 };
    // Stands for "no group or class yet". INT_MIN is used so that 0 stays available as an ordinary
    // number.
    static constexpr int kDEFAULT_TAB = INT_MIN;
    // ShopBuyPopup::UpdatePopup compares CategoryNo with a literal 6 when it picks the chip slots,
    // so a change here has to be checked there too.
    static constexpr int kCHIP_SHOP_CLASS = 6;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr const char* kSHOW_CLIP = "Shop_Show";
    static constexpr const char* kHIDE_CLIP = "Shop_Hide";
    static constexpr const char* kHIDE_END_ACTION = "OnEndHideAnimation";

    // Raised whenever the shop starts hiding.
    engine::Event<> OnHidden;

    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::ToggleGroup> m_MajorClassToggle;
    engine::Ref<engine::Transform> m_MajorClassContents;
    engine::Ref<engine::ToggleGroup> m_SubClassToggle;
    engine::Ref<engine::Transform> m_SubClassContents;
    engine::Ref<engine::RecyclingScrollList> m_ProductScroll;
    engine::Ref<engine::Animation> m_RootAnimation;
    // Copies held by the instance, so one screen can play other clips while the default names stay
    // as they are.
    std::string m_AnimationShow = kSHOW_CLIP;
    std::string m_AnimationHide = kHIDE_CLIP;

    void Initialization() override;
    void DisposeObject() override;
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    // The shop of a group on the given classes; none: the group's first.
    void UpdateUI(int shopGroup, std::optional<int> selectMajorTab, std::optional<int> selectSubTab);
    using SUI::UpdateUI;
    void Show() override;
    void Hide() override;
    void OnEndHideAnimation();
    void OnEscapeEvent() override;
    // The back button takes the same path as the escape event, so both ways of leaving stay
    // identical.
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchHome();

    int ShopGroup() const { return m_ShopGroup; }
    // The classes the shop was last asked for.
    std::optional<int> MajorTab() const { return m_MajorTab; }
    std::optional<int> SubTab() const { return m_SubTab; }
    // Unlike MajorTab(), which is empty when no class was asked for, this returns kDEFAULT_TAB
    // while no class is current.
    int CurrentMajorClass() const { return m_CurrentMajorClass; }
    int CurrentSubClass() const { return m_CurrentSubClass; }
    const std::vector<const ShopData*>& ScrollShopDatas() const { return m_ScrollShopDatas; }
    const std::vector<engine::Ref<ShopTitleTab>>& MajorClassTabs() const { return m_MajorClassTabs; }
    const std::vector<engine::Ref<ShopSubtitleTab>>& SubClassTabs() const { return m_SubClassTabs; }

    // The listed products of a class in list order (Refresh rebuilds with it).
    static std::vector<const ShopData*> ListedProducts(int group, int major, int sub);

    static void RegisterTemplate();

private:
    void CreateMajorTab(int group, int selectMajor);
    void CreateSubTab(int major, int selectSub);
    void CreateProduct(int group, int major, int sub);
    void SetScrollItems();
    void OnSelectedMajorClass(int major);
    void OnSelectedSubClass(int sub);
    void ClearMajorTabs();
    void ClearSubTabs();

    NoticeLog<kNOTIFY> m_Notices;
    int m_ShopGroup = 0;
    std::optional<int> m_MajorTab;
    std::optional<int> m_SubTab;
    // Starts at INT_MIN while m_ShopGroup starts at 0, so on a new screen the two differ even when
    // the first group shown is 0.
    int m_CurrentShopGroup = kDEFAULT_TAB;
    int m_CurrentMajorClass = kDEFAULT_TAB;
    int m_CurrentSubClass = kDEFAULT_TAB;
    std::vector<const ShopData*> m_ScrollShopDatas;
    std::vector<engine::Ref<ShopTitleTab>> m_MajorClassTabs;
    std::vector<engine::Ref<ShopSubtitleTab>> m_SubClassTabs;
};
