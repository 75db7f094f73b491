#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterInformationStatUpgradeSlot;
class CharacterInformationSkillStatUpgradeSlot;
class CharacterInformationUpgradeMaterialSlot;
class UserElementData;
class UserItemData;
struct SkillData;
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

// The skill's figures at its level and the next: the level, each buff's chance
// and value that grow with the level, and the skill points it gives or takes.
class CharacterInformationSkillLevelUpStat {
public:
    struct Row {
        std::string Type, Before, After;
        bool operator==(const Row&) const = default;
    };
    static constexpr const char* kCAPTION_LEVEL = "Skill level";
    static constexpr const char* kCAPTION_PROBABILITY = "Chance";
    static constexpr const char* kCAPTION_VALUE = "Effect";
    static constexpr const char* kCAPTION_SP_GAIN = "SP gained";
    static constexpr const char* kCAPTION_SP_USE = "SP spent";
    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    std::vector<engine::Ref<CharacterInformationSkillStatUpgradeSlot>> m_ListOfSkillStatUpgradeSlot;
    void UpdateUI(const UserEsperData& data, kSkillType skillType);
    // The rows for a skill at `level`; the after column stays empty at `maxLevel`.
    static std::vector<Row> BuildRows(const SkillData& skill, int level, int maxLevel);
};

// Three chosen-material slots over a list the owner keeps: a touch adds one, the
// minus takes one back, through the owner's callbacks.
class CharacterInformationUpgradeSlotGroup {
public:
    using SlotCallback = std::function<void(std::shared_ptr<UserElementData>)>;
    std::vector<engine::Ref<CharacterInformationUpgradeMaterialSlot>> m_ListOfExpItemSlot;
    SlotCallback m_OnStackCallback;
    SlotCallback m_OnMinusCallback;
    std::function<std::vector<std::shared_ptr<UserItemData>>()> m_UpgradeItemListFunc;
    void InitSlotCallback(SlotCallback onStackCallback, SlotCallback onMinusCallback,
                          std::function<std::vector<std::shared_ptr<UserItemData>>()> expItemList);
    void UpdateUI(const UserEntityData* data);
    void OnTouchSlotEvent(std::shared_ptr<UserElementData> item);
    void OnTouchSlotMinusEvent(std::shared_ptr<UserElementData> item);

private:
    void AfterTouch(const std::shared_ptr<UserElementData>& item, const SlotCallback& callback, bool isMinus);
};

// A guide's limit-break count now and with the planned steps, the latter never
// shown past kMAX_LIMITBREAK (the steps a player can plan stop at the
// configuration's top already).
class CharacterInformationUpgradeLimitBreak {
public:
    static constexpr int kMAX_LIMITBREAK = 6;
    // The top step of the configuration; 0 without its row.
    static int MaxLimitBreak();
    engine::Ref<engine::Image> m_ImageOfGuideLimitBreak;
    engine::Ref<engine::Text> m_TextOfBeforeLimitBreak;
    engine::Ref<engine::SceneObject> m_ObjectOfArrow;
    engine::Ref<engine::Text> m_TextOfAfterLimitBreak;
    engine::Ref<engine::Text> m_TextOfAddLimitBreak;
    void UpdateUI(const UserEntityData& itemData, int addLimitBreak);
};

// The skill's maximum level: the two values of its "Skill_MaxLevel_{0:D2}" row.
int SkillMaxLevel(kSkillType skillType);
