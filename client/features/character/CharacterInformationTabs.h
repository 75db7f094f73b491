/*
 * Declares the interactive parts of the character screen: the tab selector with its slots, the
 * page host on the right, and the skill tab with its slots. A touched selector slot reports its
 * tab type through a stored callback, while the page host takes a tab type and a character record
 * and draws from the two. The skill tab repeats the pattern one level down, with skill types in
 * place of tab types. The public references are filled by the screen template, which has to run
 * before the update methods have anything to draw on.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

// One button of the tab selector.
class CharacterInformationLeftTabSlot : public SBehaviour {
public:
    using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
    // The two looks of one slot, laid over each other; the template starts a slot with one of them
    // shown and the other hidden.
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOn;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOff;
    kTAB_TYPE m_TabType = kTAB_TYPE::Esper;

    kTAB_TYPE TabType() const { return m_TabType; }
    void UpdateUI(bool isOn);
    // The callback is moved in and replaces one set earlier, so a slot reports to a single
    // receiver.
    void InitTouchCallback(std::function<void(kTAB_TYPE)> callback) { m_Callback = std::move(callback); }
    // Passed on only when on and while the screen plays no clip.
    void OnTouch(bool isOn);
    bool IsHighlighted() const { return m_IsOn; }

private:
    std::function<void(kTAB_TYPE)> m_Callback;
    bool m_IsOn = false;
};

class CharacterInformationLeftTab : public SBehaviour {
public:
    using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
    // The template fills this in the order Esper, Guide, Skill, Chipset, MemoryImprint. Slot is
    // asked by tab type, so callers need not rely on that order.
    std::vector<engine::Ref<CharacterInformationLeftTabSlot>> m_ListOfTabSlots;

    void InitOnTouchCallback(std::function<void(kTAB_TYPE)> callback);
    void UpdateUI(kTAB_TYPE tabType);
    void ShowTabOnly(const std::vector<kTAB_TYPE>& tabs);
    CharacterInformationLeftTabSlot* Slot(kTAB_TYPE tabType) const;
};

// Shows exactly one information page for the current tab and character, and
// builds the gacha preview.
class CharacterInformationRightTab : public SBehaviour, public IPreviewButtonActiver, public IUpgradeButtonActiver,
                                     public ILockButtonActiver {
public:
    using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
    using kSTATE = OverviewRuleForFormation::kSTATE;
    // Ties a character class to its two preview toggles. The template adds one entry for Esper and
    // one for Guide; the default None belongs to neither.
    struct PreviewToggle {
        UserCharacterData::kCLASS Class = UserCharacterData::kCLASS::None;
        engine::Ref<engine::Toggle> LevelToggle;
        engine::Ref<engine::Toggle> LimitBreakToggle;
    };

    engine::Ref<CharacterInformationDetailPage> m_EsperInfoPage;
    engine::Ref<CharacterInformationGuidePage> m_GuideInfoPage;
    engine::Ref<CharacterInformationNonePage> m_NoneEsperPage;
    engine::Ref<CharacterInformationChipsetPage> m_ChipsetPage;
    engine::Ref<CharacterInformationMemoryImprintPage> m_MemoryImprintPage;
    std::vector<PreviewToggle> m_PreviewToggles;

    void UpdateUI();
    void UpdateUI(kTAB_TYPE tabType);
    void UpdateUI(const UserCharacterData* data);
    void InitUpgradeButtons(std::function<void()> onLevelUpEvent, std::function<void()> onPromotionEvent);
    void InitMemoryImprintButtons(std::function<void()> onMemoryImprintEvent);
    void InitEquepButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                         std::function<void(const UserEntityData*, kSTATE)> onTouchCallback);
    void InitFavoriteCallback();
    void SetCurrentSelectChipsetSlotIndex(int index);
    void OffAllPage();
    void UpdatePreview();
    SBehaviour* GetInformationPage() const;
    void SetActiveFavButton(bool isActive);
    void SetActivePreviewButton(bool isActive) override;
    void SetActiveUpgradeButton(bool isActive) override;
    void SetActiveLockButton(bool isActive) override;
    bool IsMaxLevel() const;
    bool IsMaxLimit() const;

    kTAB_TYPE TabType() const { return m_TabType; }
    const UserCharacterData* Data() const { return m_Data; }
    int Redraws() const { return m_Redraws; }
    // The record the last preview drew.
    const std::shared_ptr<const UserEntityData>& PreviewRecord() const { return m_PreviewRecord; }

private:
    const PreviewToggle* FindPreviewToggle() const;
    // A plain pointer without ownership: the record has to outlive its use here. It is null until
    // a character has been given.
    const UserCharacterData* m_Data = nullptr;
    kTAB_TYPE m_TabType = kTAB_TYPE::Esper;
    int m_Redraws = 0;
    // Shared ownership keeps the drawn record alive after its maker lets go. PreviewRecord returns
    // a reference to this member, so copy the pointer to hold a record beyond a later preview.
    std::shared_ptr<const UserEntityData> m_PreviewRecord;
};

// One skill of the skill tab.
class CharacterInformationSkillSlot : public SBehaviour {
public:
    static constexpr int kSKILL_LEVEL_NAME_FORMAT = 313000;
    static constexpr int kTOUCH_SOUND = 2;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    engine::Ref<engine::Image> m_ImageOfSkillIconOff;
    engine::Ref<engine::Image> m_ImageOfSkillIconOn;
    // Further pictures of the skill's icon the slot's looks carry.
    std::vector<engine::Ref<engine::Image>> m_ImageOfSkillIcon;
    engine::Ref<engine::Image> m_ImageOfSkillIconMax;
    engine::Ref<engine::ParticleSystem> m_ParticleOfUpgrade;
    engine::Ref<engine::ParticleSystem> m_ParticleOfMax;
    // Level band marks: 2 to 9, 10 to 14, and 15.
    engine::Ref<engine::SceneObject> m_ObjectOf1, m_ObjectOf2, m_ObjectOf3;
    std::function<void()> m_OnTouch;
    // The band mark a skill level lights (1 to 3), 0 for none.
    static int LevelBand(int level);
    void UpdateUI(std::shared_ptr<const UserEsperData> esper, kSkillType skillType);
    void UpdateSelect(bool isSelect);
    // Plays the upgrade effect over the slot.
    void UpdateUpgrade();
    void OnTouchSlot();
    kSkillType SkillType() const { return m_SkillType; }
    bool IsSelected() const { return m_IsSelected; }

private:
    // None until the slot has been given a skill.
    kSkillType m_SkillType = kSkillType::None;
    bool m_IsSelected = false;
};

// The four skills of the esper shown.
class CharacterInformationSkillTab : public SBehaviour {
public:
    // The same order in which the template adds the skill slots, so index 2 is Special in both.
    // Reordering one side calls for the same change on the other.
    static constexpr kSkillType kSKILL_TYPES[] = {kSkillType::Normal, kSkillType::Active, kSkillType::Special,
                                                 kSkillType::Passive_Always};
    engine::Ref<engine::Image> m_ImageOfCharacterIcon;
    std::vector<engine::Ref<CharacterInformationSkillSlot>> m_ListOfSkillSlots;
    // Held by shared pointer, so the record stays alive while the tab refers to it.
    std::shared_ptr<const UserEsperData> m_Data;
    kSkillType m_SkillType = kSkillType::None;
    std::function<void(kSkillType)> m_SkillSelectChangeCallback;

    // Nothing for an esper the player does not own.
    void UpdateUI(const ActorData* data);
    void UpdateUI(std::shared_ptr<const UserEsperData> data);
    void UpdateUpgrade(kSkillType type);
    void UpdateSkillSlotNone();
    // A later call replaces the earlier callback; the tab keeps one listener for a change of
    // skill.
    void InitCurrentSelectSkillSlotIndex(std::function<void(kSkillType)> callback) {
        m_SkillSelectChangeCallback = std::move(callback);
    }
    void OnTouchPreview();

private:
    void Select(kSkillType type);
};
