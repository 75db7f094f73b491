#pragma once
#include <functional>
#include <memory>

#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/ui/common/CharacterInformationButton.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/CharacterInformationPopups.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/ui/common/ChipsetModules.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

class ActorData;
class UserChipsetData;
class UserCharacterData;
class UserEntityData;
class UserEsperData;
class UserGuideData;

// The right tab reaches the controls of whichever page is shown through these.
class ILevelTextWriter {
public:
    virtual ~ILevelTextWriter() = default;
    virtual void UpdateLevelText(int currentLevel, int maxLevel, bool isMaxLevel) = 0;
};
class IUpgradeButtonActiver {
public:
    virtual ~IUpgradeButtonActiver() = default;
    virtual void SetActiveUpgradeButton(bool isActive) = 0;
};
class IPreviewButtonActiver {
public:
    virtual ~IPreviewButtonActiver() = default;
    virtual void SetActivePreviewButton(bool isActive) = 0;
};
class ILockButtonActiver {
public:
    virtual ~ILockButtonActiver() = default;
    virtual void SetActiveLockButton(bool isActive) = 0;
};

// The base of the right tab's pages. The guide, chipset and memory imprint
// pages draw a caption of the record until their own widgets join them.
class CharacterInformationPage : public SBehaviour {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfPage;
    engine::Ref<engine::Text> m_TextOfCaption;
    // The player's esper, a preview record, or null (nothing selected).
    virtual void UpdateUI(std::shared_ptr<const UserEntityData> data);
    void SetActive(bool isActive);
    const std::shared_ptr<const UserEntityData>& Data() const { return m_Data; }

protected:
    void Caption(const std::string& text);
    std::shared_ptr<const UserEntityData> m_Data;
};

// The esper tab's page: name, favourite, team, stars, element, level and
// stats, and the main action button (growth, or the team-formation choices).
class CharacterInformationDetailPage : public CharacterInformationPage, public ILevelTextWriter,
                                       public IPreviewButtonActiver, public IUpgradeButtonActiver {
public:
    using kSTATE = OverviewRuleForFormation::kSTATE;
    CharacterInformationName m_EsperName;
    CharacterInformationFavorite m_EsperFavorite;
    InventoryGuideTeamType m_EsperTeamType;
    CharacterInformationPromotion m_EsperPromotion;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationLevel m_EsperLevel;
    CharacterInformationStat m_EsperStat;
    CharacterInformationButton m_EsperUpgradeButton;
    engine::Ref<engine::SceneObject> m_UpgradeButton;
    engine::Ref<engine::SceneObject> m_PreviewButton;
    engine::Ref<engine::Button> PromotionButton;
    engine::Ref<engine::Button> FavoriteButton;
    engine::Ref<engine::Button> TypeButton;
    engine::Ref<engine::Button> StatInfoButton;
    std::vector<engine::Ref<engine::SceneObject>> m_NeedEsperButtons;

    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void InitUpgradeButton(std::function<void()> levelUpCallback, std::function<void()> promotionCallback);
    void InitFormationEquipButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                                  std::function<void(const UserEntityData*, kSTATE)> onTouchCallback);
    void SetFavoriteCallback(std::function<void()> callback) { m_EsperFavorite.SetFavoriteCallback(std::move(callback)); }
    void SetActiveFavorite(bool isActive) { m_EsperFavorite.SetActive(isActive); }
    void UpdateLevelText(int currentLevel, int maxLevel, bool isMaxLevel) override;
    void SetActivePreviewButton(bool isActive) override;
    void SetActiveUpgradeButton(bool isActive) override;

    void OnTouchFavorite();
    void OnTouchElemental();
    void OnTouchPreview();
    void OnTouchStat();
    void OnTouchUpgrade();

    // The main action button's rectangle, for the team-formation overview's copy.
    engine::Transform* UpgradeButton() const { return m_EsperUpgradeButton.GetRectTransform(); }
    const UserEsperData* Esper() const;
    // The level text last written, as the right tab's preview sets it.
    int Level() const { return m_Level; }
    int LevelCap() const { return m_LevelCap; }
    bool IsMaxLevel() const { return m_IsMaxLevel; }

private:
    int m_Level = 0;
    int m_LevelCap = 0;
    bool m_IsMaxLevel = false;
};

// The guide equipped on the esper shown (or a guide record given directly, as
// the preview draws it), and the ways to the guide information screen.
class CharacterInformationGuidePage : public CharacterInformationPage, public ILevelTextWriter,
                                      public IUpgradeButtonActiver, public IPreviewButtonActiver,
                                      public ILockButtonActiver {
public:
    CharacterInformationName m_GuideName;
    CharacterInformationSubName m_GuideSubName;
    CharacterInformationLock m_GuideLock;
    InventoryGuideTeamType m_GuideTeamType;
    CharacterInformationPromotion m_GuidePromotion;
    CharacterInformationLevel m_GuideLevel;
    CharacterInformationLimitBreak m_GuideLimitBreak;
    CharacterInformationStat m_GuideStat;
    CharacterInformationUnEquip m_GuideUnEquip;
    CharacterInformationEquip m_GuideEquip;
    InventoryGuideDesc m_GuideDesc;
    // The upgrade button's caption and the limit-break button, labelled and shown by the guide's growth.
    engine::Ref<engine::Text> m_TextOfUpgradeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfLimitBreakButton;
    engine::Ref<engine::SceneObject> m_ObjectOfUpgradeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfPreviewButton;
    engine::Ref<engine::SceneObject> m_ObjectOfLockButton;
    // Measures the page's content; held off while the content is redrawn.
    engine::Ref<engine::ContentSizeFitter> m_LayoutSizeFitter;

    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void UpdateLevelText(int currentLevel, int maxLevel, bool isMaxLevel) override;
    void SetActiveUpgradeButton(bool isActive) override;
    void SetActivePreviewButton(bool isActive) override;
    void SetActiveLockButton(bool isActive) override;
    void OnTouchLock();
    void OnTouchPreview();
    void OnTouchChange();
    void OnTouchEquipGuide();
    void OnTouchUpgrade();
    void OnTouchLimitBreak();
    int Level() const { return m_Level; }
    int LevelCap() const { return m_LevelCap; }
    const std::shared_ptr<const UserGuideData>& GuideData() const { return m_GuideData; }
    const std::shared_ptr<const UserEsperData>& EsperData() const { return m_EsperData; }

private:
    void Redraw();
    std::shared_ptr<const UserGuideData> m_GuideData;
    std::shared_ptr<const UserEsperData> m_EsperData;
    int m_Level = 0;
    int m_LevelCap = 0;
};

class CharacterInformationNonePage : public CharacterInformationPage {
public:
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void OnTouchEquipGuide() {}
    const std::shared_ptr<const UserEsperData>& EsperData() const { return m_EsperData; }

private:
    std::shared_ptr<const UserEsperData> m_EsperData;
};

// The chipset in the slot picked on the centre tab, and its equip, upgrade and removal.
class CharacterInformationChipsetPage : public CharacterInformationPage {
public:
    ChipsetSlotIconModule m_ChipsetIcon;
    ChipsetNameModule m_ChipsetName;
    ChipsetLevelModule m_ChipsetLevel;
    ChipsetDescModule m_ChipsetDesc;
    InventoryItemLock m_ChipsetLock;
    ChipsetMainOptionModule m_MainOption;
    ChipsetSubOptionModule m_SubOption;
    engine::Ref<engine::SceneObject> m_ButtonOfOne;
    engine::Ref<engine::SceneObject> m_ButtonOfThree;
    // Counted from 1; set by the screen before each redraw.
    int m_CurrentSelectChipsetSlotIndex = 1;

    // `data` must be the player's esper.
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void SetCurrentSelectChipsetSlotIndex(int index) { m_CurrentSelectChipsetSlotIndex = index; }
    void OnTouchLock();
    void OnTouchInfo();
    void OnTouchEquip();
    void OnTouchUnEquip();
    void OnTouchUpgrade();
    const std::shared_ptr<const UserChipsetData>& ChipsetData() const { return m_ChipsetData; }

private:
    std::shared_ptr<const UserEsperData> m_EsperData;
    std::shared_ptr<const UserChipsetData> m_ChipsetData;
};

// A guide's pairing with the esper that holds it, as a colour.
class CharacterInformationPairLabel {
public:
    static constexpr const char* kDEFAULT_COLOR = "#6D6D6D";
    static constexpr const char* kPAIR_COLOR = "#ED2D5E";
    engine::Ref<engine::Image> m_ImageOfPairLabel;
    void UpdateUI(const UserGuideData* guide);
};

// The memory imprint page of the right tab: the esper's summary and the summed
// bonuses of every step it has.
class CharacterInformationMemoryImprintPage : public CharacterInformationPage {
public:
    CharacterInformationName m_EsperName;
    CharacterInformationFavorite m_EsperFavorite;
    CharacterInformationPromotion m_EsperPromotion;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationLevel m_EsperLevel;
    CharacterInformationMemoryImprintStat m_EsperMemoryImprintStat;
    std::function<void()> m_MemoryImprintCallback;
    std::function<void()> m_FavoriteCallback;

    void InitMemoryImprintButton(std::function<void()> callback) { m_MemoryImprintCallback = std::move(callback); }
    void SetFavoriteCallback(std::function<void()> callback) { m_FavoriteCallback = std::move(callback); }
    // Anything but an esper is ignored.
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void OnTouchFavorite();
    void OnTouchElemental();
    void OnTouchPreview();
    void OnTouchMemoryImprint();
    void OnTouchUpgrade() { OnTouchMemoryImprint(); }
};

// The memory imprint upgrade page laid over the screen; open while active. It
// shows the step selected on the centre tab and buys the esper's next step.
class CharacterInformationMemoryImprintUpgradePage : public SBehaviour {
public:
    static constexpr int kTEXT_SHORT = 311007;
    static constexpr int kTEXT_COUNT = 51100;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kTUTORIAL_GROUP = 1200;

    engine::Ref<engine::Text> m_TextOfCaption;
    CharacterInformationName m_EsperName;
    CharacterInformationFavorite m_EsperFavorite;
    CharacterInformationPromotion m_EsperPromotion;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationLevel m_EsperLevel;
    CharacterInformationMemoryImprintIsLock m_MemoryImprintIsLock;
    CharacterInformationMemoryImprintStat m_EsperMemoryImprintStat;
    engine::Ref<engine::SceneObject> m_ObjectOfUpgradeMemoryImprint;
    engine::Ref<CharacterInformationUpgradeMaterialSlot> m_ItemSlotOfMaterial;
    engine::Ref<engine::SceneObject> m_ObjectOfMemoryImprintLock;
    engine::Ref<engine::SceneObject> m_ObjectOfMaxMemoryImprint;
    std::function<void()> m_LimitBreakCallback;
    // Counted from 1.
    int m_SelectLimitBreak = 0;

    void InitOnTouchLimitBreakCallback(std::function<void()> callback) { m_LimitBreakCallback = std::move(callback); }
    void UpdateSelectSlot(int step) { m_SelectLimitBreak = step; }
    void UpdateUI(std::shared_ptr<const UserEsperData> esper);
    void UpdateUI();
    void OnTouchFavorite();
    void OnTouchElemental();
    void OnTouchPreview();
    void OnTouchMemoryImprint();
    void OnTouchConfirm() { OnTouchMemoryImprint(); }
    void OnSlotTouchEvent();
    // The screen's answer to the request the page asked for: a success shows the
    // result drawn from the record as it stood when the step was bought.
    void OnLimitBreakAnswer(bool isError);

    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }
    int Draws() const { return m_Draws; }
    bool IsRequested() const { return m_RequestedData != nullptr; }
    bool IsButtonLocked() const;

private:
    int Owned() const;
    std::shared_ptr<const UserEsperData> m_Data;
    std::shared_ptr<const UserEsperData> m_RequestedData;
    int m_Draws = 0;
};

// Registers the pooled rows' templates (once).
void RegisterCharacterInformationRowTemplates();
