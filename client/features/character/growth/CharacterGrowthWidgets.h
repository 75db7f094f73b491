#pragma once
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterInformationStatUpgradeSlot;
class UserEntityData;
class UserEsperData;

// The before and after previews of the growth screens. Each draws from the record
// and the planned amount it is given and keeps nothing between calls.

// Level and cap now, and after the planned levels.
class CharacterInformationUpgradeLevel {
public:
    engine::Ref<engine::Text> m_TextOfBeforeLevel;
    engine::Ref<engine::SceneObject> m_ObjectOfArrow;
    engine::Ref<engine::SceneObject> m_ObjectOfAfterLevel;
    engine::Ref<engine::Text> m_TextOfAfterLevel;
    void UpdateUI(const UserEsperData& data, int level);
};

// Level over the cap of the current step, and over the cap of the next one.
class CharacterInformationPromotionLevel {
public:
    engine::Ref<engine::Text> m_TextOfBeforeLevel;
    engine::Ref<engine::Text> m_TextOfAfterLevel;
    void UpdateUI(const UserEsperData& data);
};

// The exp bar of the current level with the planned exp laid under it.
class CharacterInformationUpgradeExp {
public:
    engine::Ref<engine::Image> m_ImageOfPreview;
    engine::Ref<engine::Image> m_ImageOfCurrent;
    engine::Ref<engine::Text> m_TextOfExp;
    engine::Ref<engine::SceneObject> m_ObjectOfPlusExp;
    engine::Ref<engine::Text> m_TextOfPlus;
    void UpdateUI(const UserEsperData& data, int plusExp);
};

// HP, BP, ATK, DEF and SPD now and after the planned levels.
class CharacterInformationLevelUpStat {
public:
    static constexpr kSTAT kORDER[] = {kSTAT::HP, kSTAT::BP, kSTAT::ATK, kSTAT::DEF, kSTAT::SPD};
    std::vector<engine::Ref<CharacterInformationStatUpgradeSlot>> m_ListOfUpgradeStatSlot;
    void UpdateUI(const UserEsperData& data, int level);
};

// HP, BP, ATK, DEF and SPD at the current step and at the next, at the current level.
class CharacterInformationPromotionStat {
public:
    std::vector<engine::Ref<CharacterInformationStatUpgradeSlot>> m_ListOfUpgradeStatSlot;
    void UpdateUI(const UserEsperData& data, bool isWithGuide, bool isWithChipset);
};

class CharacterInformationSkillPoint {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfSkillPoint;
    engine::Ref<engine::Text> m_TextOfSkillPoint;
    void UpdateUI(const UserEsperData& data, kSkillType skillType);
};

// A skill's description at its level, or at the next one (hidden past the maximum).
class CharacterInformationSkillDesc {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfSkillDesc;
    engine::Ref<engine::Text> m_TextOfSkillDesc;
    void UpdateUI(const UserEsperData& data, kSkillType skillType, bool isNextDesc);
};

// A guide's limit-break count now and with the planned steps, never past 6.
class CharacterInformationUpgradeLimitBreak {
public:
    static constexpr int kMAX_LIMITBREAK = 6;
    engine::Ref<engine::Image> m_ImageOfGuideLimitBreak;
    engine::Ref<engine::Text> m_TextOfBeforeLimitBreak;
    engine::Ref<engine::SceneObject> m_ObjectOfArrow;
    engine::Ref<engine::Text> m_TextOfAfterLimitBreak;
    engine::Ref<engine::Text> m_TextOfAddLimitBreak;
    void UpdateUI(const UserEntityData& itemData, int addLimitBreak);
};

// The skill's maximum level: the two values of its "Skill_MaxLevel_{0:D2}" row.
int SkillMaxLevel(kSkillType skillType);
