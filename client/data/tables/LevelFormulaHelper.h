#pragma once
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"

class ActorData;
class GuideData;
struct ChipsetData;
class UserGuideData;
class UserChipsetData;

// The stats an esper or a guide has at a level, and the bonuses of
// promotion, limit break, chipset levels and chipset options, from the
// configuration, level-limit, max-up, chipset and guide tables. Nothing is
// cached. A configuration row a formula needs that is missing reads as zeros
// (reported once per key); a growth divisor of zero adds no growth.
class LevelFormulaHelper {
public:
    // The segmented level growth: (sum of the counting growth rows + base) x growth factor.
    // `configGrowType` holds {0} for the esper's growth type.
    static double LevelByState(const ActorData& actorData, int lv, int baseState, const std::string& configStatPreLevel,
                               const std::string& configStateConstant, const std::string& configGrowType);
    static double LevelAtkState(const ActorData& actorData, int lv);
    static double LevelDefState(const ActorData& actorData, int lv);
    static double LevelHpState(const ActorData& actorData, int lv);
    static double LevelBpState(const ActorData& actorData, int lv);
    static double LevelSpdState(const ActorData& actorData, int lv);
    // The level does not change these.
    static double LevelCriState(const ActorData& actorData, int lv);
    static double LevelCriDmgState(const ActorData& actorData, int lv);
    static double LevelEftHitState(const ActorData& actorData, int lv);
    static double LevelEftResState(const ActorData& actorData, int lv);
    static double LevelHitState(const ActorData& actorData, int lv);
    static double LevelAvdState(const ActorData& actorData, int lv);
    // The stat's value above, truncated toward zero; 0 for a stat without one.
    static int LevelStat(const ActorData& actorData, int level, kSTAT stat);
    // ATK, DEF, HP, SPD, BP, CRI, CRI_DMG, EFT_HIT, EFT_RES, HIT, AVD, each truncated toward zero.
    static std::vector<int> LevelState(const ActorData& actorData, int level);

    // Bonuses of every step up to the promotion (limit break) whose stat and
    // kind match: flat for Add, a rate in 1/10000 otherwise.
    static double ActorPromotionStat(const ActorData& actorData, int promotion, kSTAT statType, kVALUE_TYPE valueType);
    static double ActorLimitBreakStat(const ActorData& actorData, int limitBreak, kSTAT statType, kVALUE_TYPE valueType);

    // The guide's stat at a level, between the guide level-stat rows, scaled
    // by its grade, plus its own stat.
    static double GuideLevelStat(const GuideData& guideData, int lv, kSTAT statType);
    // The owned guide's row at its level; 0 for no guide.
    static double GuideLevelStat(const UserGuideData* userGuide, kSTAT statType);
    static double GuidePromotionStat(const GuideData& guideData, int promotion, kSTAT statType, kVALUE_TYPE valueType);
    static double GuidePromotionStat(const UserGuideData* userGuide, kSTAT statType, kVALUE_TYPE valueType);

    // The main options of the chipsets the owned esper wears; 0 when it is not owned.
    static double ChipsetLevelStat(const ActorData& actorData, kSTAT statType, kVALUE_TYPE valueType);
    static double ChipsetLevelStat(const ChipsetData& chipsetData, int lv, kSTAT statType, kVALUE_TYPE valueType);
    // The sub options of the chipsets the owned esper wears; 0 when it is not owned.
    static double ChipsetOptionStat(const ActorData& actorData, kSTAT statType, kVALUE_TYPE valueType);
    static double ChipsetOptionStat(const UserChipsetData& userChipset, kSTAT statType, kVALUE_TYPE valueType);
};
