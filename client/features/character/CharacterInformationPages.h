#pragma once
#include <functional>
#include <memory>

#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ActorData;
class UserCharacterData;
class UserEntityData;
class UserEsperData;
class UserGuideData;

// The pages of the right tab and the widgets of the centre, in the form the
// screen drives them: each keeps what it was last asked to draw and shows it
// as a caption. Their inner drawing joins with the pages' own work.

// Writes a level against a cap.
class ILevelTextWriter {
public:
    virtual ~ILevelTextWriter() = default;
    virtual void SetLevelText(int level, int levelCap, bool isMaxLevel) = 0;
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

// The base of the right tab's pages.
class CharacterInformationPage : public SBehaviour {
public:
    engine::Ref<engine::Text> m_TextOfCaption;
    // Null for a character the player does not own.
    virtual void UpdateUI(std::shared_ptr<const UserEntityData> data);
    const std::shared_ptr<const UserEntityData>& Data() const { return m_Data; }

protected:
    void Caption(const std::string& text);
    std::shared_ptr<const UserEntityData> m_Data;
};

class CharacterInformationDetailPage : public CharacterInformationPage, public ILevelTextWriter,
                                       public IUpgradeButtonActiver, public IPreviewButtonActiver {
public:
    using kSTATE = OverviewRuleForFormation::kSTATE;
    engine::Ref<engine::SceneObject> m_ObjectOfFavorite;
    engine::Ref<engine::SceneObject> m_ObjectOfUpgradeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfPreviewButton;
    std::function<void()> m_OnLevelUpEvent;
    std::function<void()> m_OnPromotionEvent;
    std::function<bool(const UserEntityData*, kSTATE)> m_OnUpdateEquipEvent;
    std::function<void(const UserEntityData*, kSTATE)> m_OnTouchEquipEvent;
    std::function<void()> m_FavoriteCallback;

    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void InitUpgradeButton(std::function<void()> onLevelUpEvent, std::function<void()> onPromotionEvent);
    void InitFormationEquipButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                                  std::function<void(const UserEntityData*, kSTATE)> onTouchCallback);
    void SetActiveFavorite(bool isActive);
    void SetLevelText(int level, int levelCap, bool isMaxLevel) override;
    void SetActiveUpgradeButton(bool isActive) override;
    void SetActivePreviewButton(bool isActive) override;
    // The growth button: in a formation, the first state that applies; else level-up.
    void OnTouchUpgrade();
    int Level() const { return m_Level; }
    int LevelCap() const { return m_LevelCap; }
    bool IsMaxLevel() const { return m_IsMaxLevel; }

private:
    int m_Level = 0;
    int m_LevelCap = 0;
    bool m_IsMaxLevel = false;
};

class CharacterInformationGuidePage : public CharacterInformationPage, public ILevelTextWriter,
                                      public IUpgradeButtonActiver, public IPreviewButtonActiver,
                                      public ILockButtonActiver {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfUpgradeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfPreviewButton;
    engine::Ref<engine::SceneObject> m_ObjectOfLockButton;
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void SetLevelText(int level, int levelCap, bool isMaxLevel) override;
    void SetActiveUpgradeButton(bool isActive) override;
    void SetActivePreviewButton(bool isActive) override;
    void SetActiveLockButton(bool isActive) override;
    int Level() const { return m_Level; }
    int LevelCap() const { return m_LevelCap; }

private:
    int m_Level = 0;
    int m_LevelCap = 0;
};

class CharacterInformationNonePage : public CharacterInformationPage {};

class CharacterInformationChipsetPage : public CharacterInformationPage {
public:
    int m_CurrentSelectChipsetSlotIndex = 1;
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
};

class CharacterInformationMemoryImprintPage : public CharacterInformationPage {
public:
    std::function<void()> m_MemoryImprintCallback;
    std::function<void()> m_FavoriteCallback;
    void UpdateUI(std::shared_ptr<const UserEntityData> data) override;
    void OnTouchUpgrade() {
        if (m_MemoryImprintCallback) m_MemoryImprintCallback();
    }
};

// The guide card of the centre's Esper page.
class GuideCardSlot : public SBehaviour {};

// The centre: the standing character or its illustration, the guide card,
// chipset slots and memory imprint steps.
class CharacterInformationCenterTab : public SBehaviour {
public:
    using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
    engine::Ref<engine::Text> m_TextOfCaption;
    engine::Ref<GuideCardSlot> m_GuideCardOfEsperTab;
    std::function<void(int)> m_OnChangeChipsetSlotSelect;
    std::function<void(int)> m_OnChangeMemoryImprintSlotSelect;
    std::function<bool()> m_IsValidMemoryImprintTouch;

    // Draws the esper (an empty page for the empty-slot stand-in or none) for the tab.
    void UpdateUI(const ActorData* actor, kTAB_TYPE tab);
    void UpdateChipsetPage(const ActorData* actor);
    void ShowMemoryImprintPage();
    void UpdateGuideUI(std::shared_ptr<const UserGuideData> guide);
    void SetPreviewMode(bool isPreview) { m_IsPreview = isPreview; }
    bool IsPreviewMode() const { return m_IsPreview; }
    void SetActiveGuideCard(bool isActive);
    // Back to the standing character from the illustration.
    void ShowStanding() { m_IsIllust = false; }
    void ToggleIllust() { m_IsIllust = !m_IsIllust; }
    bool IsIllust() const { return m_IsIllust; }
    // A touch on a memory imprint step counts only while the upgrade page is open.
    void OnTouchMemoryImprintStep(int step);
    void DisposeObject() override;

    const ActorData* Actor() const { return m_Actor; }
    kTAB_TYPE Tab() const { return m_Tab; }
    bool IsEmptyPage() const { return m_IsEmptyPage; }
    int Draws() const { return m_Draws; }
    const std::shared_ptr<const UserGuideData>& PreviewGuide() const { return m_PreviewGuide; }
    bool IsDisposed() const { return m_IsDisposed; }

private:
    const ActorData* m_Actor = nullptr;
    kTAB_TYPE m_Tab = kTAB_TYPE::Esper;
    bool m_IsPreview = false;
    bool m_IsIllust = false;
    bool m_IsEmptyPage = false;
    bool m_IsDisposed = false;
    int m_Draws = 0;
    std::shared_ptr<const UserGuideData> m_PreviewGuide;
};

// The level-up and skill level-up page laid over the screen; open while active.
class CharacterInformationUpgradePage : public SBehaviour {
public:
    engine::Ref<engine::Text> m_TextOfCaption;
    std::function<void()> m_OnUpgradeEndEvent;
    std::function<void(kSkillType)> m_OnSkillUpgradeEvent;
    void InitButton() {}
    void UpdateLevelUp(std::shared_ptr<const UserEsperData> esper);
    void UpdateSkill(std::shared_ptr<const UserEsperData> esper, kSkillType skillType);
    bool IsSkill() const { return m_IsSkill; }
    kSkillType SkillType() const { return m_SkillType; }
    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }

private:
    std::shared_ptr<const UserEsperData> m_Data;
    bool m_IsSkill = false;
    kSkillType m_SkillType = kSkillType::None;
};

// The memory imprint upgrade page laid over the screen; open while active.
class CharacterInformationMemoryImprintUpgradePage : public SBehaviour {
public:
    engine::Ref<engine::Text> m_TextOfCaption;
    std::function<void()> m_LimitBreakCallback;
    int m_SelectLimitBreak = 0;
    void UpdateUI(std::shared_ptr<const UserEsperData> esper);
    void UpdateUI();
    void OnTouchConfirm() {
        if (m_LimitBreakCallback) m_LimitBreakCallback();
    }
    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }
    int Draws() const { return m_Draws; }

private:
    std::shared_ptr<const UserEsperData> m_Data;
    int m_Draws = 0;
};

// Pooled description rows of the memory imprint pages and stat rows of the
// skill level-up page.
class MemoryImprintDescSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("MemoryImprintDescSlot")
};
class CharacterInformationSkillStatUpgradeSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationSkillStatUpgradeSlot")
};

// Registers the pooled rows' templates (once).
void RegisterCharacterInformationRowTemplates();
