#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/ui/common/CharacterInformationButton.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class UserEsperData;

// The base of the guide screen's right-side pages, one per tab.
class GuideInformationPage : public SBehaviour {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfPage;
    engine::Ref<engine::Text> m_TextOfCaption;
    virtual void UpdateUI(std::shared_ptr<UserElementData> data);
    void SetActive(bool isActive);
    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }

protected:
    std::shared_ptr<UserElementData> m_Data;
};

// Pairs the shown guide with the screen's esper, replaces the esper's guide
// with it, or releases it.
class GuideInformationEquipPage : public GuideInformationPage {
public:
    enum class kPAIRING_STATE { Release = 0, Replace = 1, Equip = 2 };
    InventoryGuideTeamType m_GuideTeamTypeInfo;
    InventoryGuideLevelInfo m_GuideInfo;
    InventoryLimitBreakInfo m_GuideLimitBreakInfo;
    InventoryItemLock m_GuideLock;
    InventoryGuideDesc m_GuideDesc;
    InventoryEsperEquipped m_GuideEsperEquipped;
    CharacterInformationButton m_GuideEquipButton;

    void UpdateUI(std::shared_ptr<UserElementData> data) override;
    void InitButton(std::function<int()> pairingEsperIndex);
    void OnTouchPair();
    void OnTouchLock();
    void SetLockCallback(InventoryItemLock::Callback callback) { m_GuideLock.m_Callback = std::move(callback); }
    // For the guide and the esper of the pairing function; none without either.
    std::optional<kPAIRING_STATE> PairingState(const UserGuideData* guide) const;
    const UserGuideData* Guide() const;

private:
    void OnTouchPairing(kPAIRING_STATE state, const UserEntityData* data);
    std::shared_ptr<UserEsperData> PairingEsper() const;
    std::function<int()> m_PairingEsperIndex;
};

// The last touched list entry, guide or item.
class GuideInformationToolTipPage : public GuideInformationPage {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfItem;
    InventoryItemName m_ItemName;
    InventoryItemTypeInfo m_ItemTypeInfo;
    InventoryItemDesc m_ItemDesc;
    InventoryItemStory m_ItemStory;
    InventoryGetInfoContents m_GetInfoContents;
    engine::Ref<engine::SceneObject> m_ObjectOfGuide;
    InventoryItemName m_GuideName;
    InventoryGuideSubTitleInfo m_GuideSubTitle;
    InventoryGuideBannerInfo m_GuideBannerInfo;
    InventoryGuidePromotionInfo m_GuidePromotionInfo;
    InventoryGuideLevelInfo m_GuideLevelInfo;
    InventoryLimitBreakInfo m_GuideOverlapInfo;
    InventoryItemLock m_GuideLock;
    InventoryGuideDesc m_GuideDesc;

    void UpdateUI(std::shared_ptr<UserElementData> data) override;
    void OnTouchLock();
    void SetLockCallback(InventoryItemLock::Callback callback) { m_GuideLock.m_Callback = std::move(callback); }
    void OnTouchExit();
    void SetExitCallback(std::function<void(const std::shared_ptr<UserElementData>&)> callback) {
        m_ExitCallback = std::move(callback);
    }
    // The source rows back to their pool.
    void DisposeObject() override;

private:
    std::function<void(const std::shared_ptr<UserElementData>&)> m_ExitCallback;
};

class GuideInformationRightTab : public SBehaviour {
public:
    using kTAB_TYPE = GuideInformation::kTAB_TYPE;
    InventoryItemName m_GuideName;
    InventoryGuideSubTitleInfo m_GuideSubName;
    InventoryGuideBannerInfo m_GuideBannerInfo;
    CharacterInformationPromotion m_GuidePromotion;
    engine::Ref<engine::SceneObject> m_ObjectOfPreview;
    engine::Ref<engine::Text> m_TextOfPreview;
    // In tab order.
    std::vector<engine::Ref<GuideInformationPage>> m_ListOfGuidePage;
    engine::Ref<GuideInformationToolTipPage> m_ToolTipPage;

    void InitButton(std::function<int()> pairingEsperIndex);
    // To the lock controls of the Equip page and the tooltip page.
    void SetLockCallback(const InventoryItemLock::Callback& callback);
    // Anything but a guide leaves the tab as it is.
    void UpdateUI(kTAB_TYPE tabType, std::shared_ptr<UserElementData> data);
    // None hides the tooltip.
    void UpdateToolTip(std::shared_ptr<UserElementData> data);
    void OnTouchPreview();
    GuideInformationPage* Page(kTAB_TYPE tabType) const;
    GuideInformationEquipPage* EquipPage() const;
    kTAB_TYPE TabType() const { return m_TabType; }
    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }
    int Redraws() const { return m_Redraws; }

private:
    std::shared_ptr<UserElementData> m_Data;
    kTAB_TYPE m_TabType = kTAB_TYPE::Equip;
    int m_Redraws = 0;
};

// The guide count over the limit on Equip; nothing on the other tabs here.
class GuideInformationTopTab : public SBehaviour {
public:
    static constexpr const char* kCONFIG_GUIDE_MAX = "Item_MaxStack_Guide";
    engine::Ref<engine::SceneObject> m_ObjectOfAmount;
    engine::Ref<engine::Text> m_TextOfAmountType;
    engine::Ref<engine::Text> m_TextOfAmountValue;
    engine::Ref<engine::SceneObject> m_ObjectOfAsset;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    // The asset slots start following the player's currencies.
    void Initialize();
    void DisposeObject() override;
    void UpdateUI(GuideInformation::kTAB_TYPE tabType);
};
