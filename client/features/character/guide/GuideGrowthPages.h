#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/CharacterInformationButton.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterInformationUpgradeMaterialSlot;
class InventoryItemSlot;

// Level after the material: "Lv. now/limit", emphasised once a level is gained.
class GuideUpgradeLevel {
public:
    engine::Ref<engine::Text> m_TextOfLevel;
    void UpdateUI(const UserGuideData& guide, int plusLevel);
};

// The experience bar of the current level with the material's share over it.
class GuideUpgradeExp {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfExp;
    engine::Ref<engine::Image> m_ImageOfPreview;
    engine::Ref<engine::Image> m_ImageOfCurrent;
    engine::Ref<engine::Text> m_TextOfExp;
    void UpdateUI(const UserGuideData& guide, int plusExp);
};

class GuideUpgradePlusLevel {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfPlusLevel;
    engine::Ref<engine::Text> m_TextOfLevel;
    void UpdateUI(const UserGuideData& guide, int plusLevel);
};

// HP, ATK and DEF gained by the levels (or by one more promotion at the same level).
class GuideUpgradeStatValue {
public:
    static constexpr int kADD_STAT_STRING = 321001;
    engine::Ref<engine::SceneObject> m_ObjectOfStat;
    // HP, ATK, DEF.
    std::vector<engine::Ref<engine::Text>> m_ListOfStat;
    void UpdateUI(const UserGuideData& guide, bool isPromotion, int plusLevel);
};

// One star per promotion step: earned ones opaque, the one being earned highlighted.
class GuideUpgradePromotion {
public:
    static constexpr int kACTIVE_ALPHA = 255;
    static constexpr int kDISABLE_ALPHA = 76;
    static constexpr const char* kUPGRADE_COLOR = "FF9F49";
    std::vector<engine::Ref<engine::Image>> m_ListOfStarImage;
    void UpdateUI(const UserGuideData& guide);
};

// The level limit before and after the promotion.
class GuideUpgradePromotionLevel {
public:
    static constexpr int kLEVEL_STRING = 322008;
    engine::Ref<engine::Text> m_TextOfBefore;
    engine::Ref<engine::Text> m_TextOfAfter;
    void UpdateUI(const UserGuideData& guide);
};

// What the level-up and limit-break pages share: the screen's selection and
// callbacks, the register button and the material slots.
class GuideMaterialPage : public GuideInformationPage {
public:
    using Selection = UserList<UserElementData>;
    using EntryCallback = std::function<void(const std::shared_ptr<UserElementData>&)>;
    static constexpr int kREGISTER_STRING = 310006;
    static constexpr int kUNREGISTER_STRING = 310007;

    CharacterInformationButton m_GuideRegisterItemButton;
    std::vector<engine::Ref<InventoryItemSlot>> m_ListOfMaterialSlot;

    void InitLevelUpItemList(std::function<Selection()> itemListFunc) { m_UpgradeItemListFunc = std::move(itemListFunc); }
    void InitSlotCallback(EntryCallback onMinusCallback) { m_OnSlotMinusCallback = std::move(onMinusCallback); }
    void InitOnTouchRegisterItem(std::function<void()> onAddAll, std::function<void()> onRemoveAll) {
        m_OnAddAllItemCallback = std::move(onAddAll);
        m_OnRemoveAllItemCallback = std::move(onRemoveAll);
    }
    void InitOnTouchUpgradeCallback(std::function<void()> callback) { m_OnUpgradeCallback = std::move(callback); }
    void InitButton();
    void OnTouchRegisterItem();
    const UserGuideData* Guide() const;

protected:
    Selection CurrentSelection() const { return m_UpgradeItemListFunc ? m_UpgradeItemListFunc() : Selection(); }
    void UpdateMaterialSlots(const Selection& selection);

    std::function<Selection()> m_UpgradeItemListFunc;
    EntryCallback m_OnSlotMinusCallback;
    std::function<void()> m_OnAddAllItemCallback;
    std::function<void()> m_OnRemoveAllItemCallback;
    std::function<void()> m_OnUpgradeCallback;
};

// Feeds the guide with experience items and other guides.
class GuideInformationLevelUpPage : public GuideMaterialPage {
public:
    static constexpr int kTEXT_LIMIT_BREAK = 320000;
    GuideUpgradeLevel m_GuideUpgradeLevel;
    GuideUpgradeExp m_GuideUpgradeExp;
    GuideUpgradePlusLevel m_GuideUpgradePlusLevel;
    GuideUpgradeStatValue m_GuideUpgradeStat;
    engine::Ref<engine::Text> m_TextOfLimitBreak;
    engine::Ref<engine::SceneObject> m_ObjectOfCost;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;
    engine::Ref<engine::SceneObject> m_ObjectOfButtonLock;

    void UpdateUI(std::shared_ptr<UserElementData> data) override;
    // Levels the experience would add, never past the limit of the current promotion.
    int CalculateLevel(int exp) const;
    static int CalculateCost(const Selection& selection);
    // The item index of the currency that pays the cost.
    static int CostItemIndex();
    void OnTouchCost();
    void OnTouchLevelUp();
    bool IsButtonLocked() const;
    bool IsRequested() const { return m_IsRequested; }

private:
    void UpdateCost(const Selection& selection);
    void SendLevelUp(Selection selection);
    bool m_IsRequested = false;
};

// Raises the guide's limit break with other copies of it.
class GuideInformationLimitBreakPage : public GuideMaterialPage {
public:
    static constexpr int kLEVEL_STRING = 359004;
    engine::Ref<engine::Text> m_TextOfLevel;
    CharacterInformationUpgradeLimitBreak m_GuideLimitBreak;
    InventoryGuideDesc m_GuideDesc;
    engine::Ref<engine::SceneObject> m_ObjectOfLimitBreakLock;

    void UpdateUI(std::shared_ptr<UserElementData> data) override;
    void UpdateMaterialSlot(const Selection& selection) { UpdateMaterialSlots(selection); }
    void UpdateLimitBreakButton(const Selection& selection);
    void OnTouchLimitBreak();
    bool IsButtonLocked() const;
    // The limit breaks the selection adds: one per copy and the copies' own.
    static int Gain(const Selection& selection);

private:
    bool m_IsRequested = false;
};

// Previews the next promotion and sends it.
class GuideInformationPromotionPage : public GuideInformationPage {
public:
    static constexpr int kTEXT_LIMIT_BREAK = 320000;
    static constexpr int kCOUNT_STRING = 51100;
    static constexpr int kCOUNT_SHORT_STRING = 311007;
    static constexpr const char* kCOST_SHORT_COLOR = "#FA3737";
    static constexpr const char* kCOST_COLOR = "#FFFFFF";
    GuideUpgradePromotion m_GuideUpgradePromotion;
    GuideUpgradePromotionLevel m_GuideUpgradePromotionLevel;
    GuideUpgradeStatValue m_GuideUpgradeStatValue;
    engine::Ref<engine::Text> m_TextOfLimitBreak;
    InventoryGuideDesc m_GuideDesc;
    std::vector<engine::Ref<CharacterInformationUpgradeMaterialSlot>> m_ListOfMaterialSlots;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;
    engine::Ref<engine::SceneObject> m_ObjectOfUpgradeLock;

    void UpdateUI(std::shared_ptr<UserElementData> data) override;
    void OnTouchCost();
    void OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchUpgrade();
    bool IsButtonLocked() const;
    const UserGuideData* Guide() const;

private:
    void UpdateSlots();
    void UpdateCost();
    void UpdateLock();
};
