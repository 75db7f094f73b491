#pragma once
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// An esper a guide pairs with.
struct CoupleActorData {
    int ID = 0;
    BRACKWEN_FIELDS(ID)
};
// The pair passive at the same position as its CoupleActorData; 0 or less for none.
struct CoupleSkillData {
    int Passive = 0;
    BRACKWEN_FIELDS(Passive)
};
struct BaseSkillGroup {
    int Guiding = 0;
    BRACKWEN_FIELDS(Guiding)
};

// The guide table. Its name is the name of the character row Index_DESC.
class GuideData : public UserCharacterData {
public:
    enum class kGUIDE_TYPE { ATK = 101, DEF = 102, BUF = 103, DEBUF = 104, BALANCE = 105 };
    static constexpr int kMINIMUM_LEVEL = 1;

    int Index = 0;
    int Index_DESC = 0;
    int GuideGroupID = 0;
    int GuideNickname = 0;
    kGRADE Grade = kGRADE::None;
    std::string Bundle;
    std::string IconPath;
    kTEAM_TYPE TeamType = kTEAM_TYPE::None;
    kGUIDE_TYPE GuideType{};
    kSTAT StatType1 = kSTAT::None;
    int StatValue1 = 0;
    kSTAT StatType2 = kSTAT::None;
    int StatValue2 = 0;
    kSTAT StatType3 = kSTAT::None;
    int StatValue3 = 0;
    int GuideLevelLimit = 0;
    std::vector<CoupleActorData> CoupleActorID;
    std::vector<CoupleSkillData> CoupleSkillID;
    ::BaseSkillGroup BaseSkillGroup;
    int GuidingSkill = 0;
    int GUIDEGachaReward = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, GuideGroupID, GuideNickname, Grade, Bundle, IconPath, TeamType, GuideType,
                    StatType1, StatValue1, StatType2, StatValue2, StatType3, StatValue3, GuideLevelLimit,
                    CoupleActorID, CoupleSkillID, BaseSkillGroup, GuidingSkill, GUIDEGachaReward)

    // Set by the battle to the level of the guide it equips; no table fills it.
    int GuideLevel = 0;

    int INDEX() const override { return Index; }
    kGRADE GRADE() const override { return Grade; }
    kCLASS CLASS() const override { return kCLASS::Guide; }
    std::string IMAGE_PATH() const override { return IconPath; }
    int NAME_INDEX() const override;

    // StatValue1 to StatValue3 of the first of StatType1 to StatType3 that is `stat`; 0 when none is.
    int GetStat(kSTAT stat) const;
    bool IsPairing(int esperIndex) const;
    // The pair passive of the first position, among those both lists hold,
    // that names the esper and grants a passive above 0; 0 when none does.
    int GetSingleCouplePassiveByMyRule(int cuid) const;
};

// The guide level-stat table: a guide's stats at a level, consumed in table
// order by the guide level formula.
struct GuideLevelGroup {
    int Index = 0;
    int Level = 0;
    ::StatValueGroup StatValueGroup;
    BRACKWEN_FIELDS(Index, Level, StatValueGroup)
};
