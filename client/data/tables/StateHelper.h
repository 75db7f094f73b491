#pragma once
#include <string>

#include "client/data/tables/SkillTables.h"

class ActorData;
class GuideData;
class UserEsperData;
class UserGuideData;
struct SpawnerNPCData;

// The final stats of espers, guides and a stage's lent characters, as the
// character screens show them and the battle sets its units up.
class StateHelper {
public:
    // ATK, DEF, HP, SPD and BP truncated toward zero; the percent stats (kept
    // in hundredths of a percent) in percent with one decimal, truncated.
    // The guide and chipsets are those the player has put on this esper.
    static double StateSingleDouble(const ActorData& actorData, int level, int promotion, int limitBreak, kSTAT stat,
                                    bool isWithGuide, bool isWithChipset);
    // An owned esper; a preview copy counts neither guide nor chipsets. 0 when
    // its actor row is missing.
    static double StateSingleDouble(const UserEsperData& userEsper, kSTAT stat);
    // 0 for no guide.
    static double StateGuideDouble(const GuideData* guideData, int promotion, int level, kSTAT stat);
    // The percent stats stay in hundredths of a percent, with one decimal.
    // 0 when the character's actor row is missing.
    static double NpcStat(const SpawnerNPCData& npcData, kSTAT stat);
    // "0" for no guide.
    static std::string StateGuideString(const UserGuideData* userGuide, kSTAT stat);
    // Rage: value / 100, with "%" when isAddSign; Add: with "+" when isAddSign.
    static std::string AddRageValueToString(double value, kVALUE_TYPE valueType, bool isAddSign);
    // ATK, DEF, SPD and HP at the level, one per line, for debugging.
    static std::string StateString(const ActorData& actorData, int level);
    // CRI, CRI_DMG, EFT_HIT, EFT_RES, HIT and AVD: the stats kept in hundredths of a percent.
    static bool IsPercentStat(kSTAT stat);
};
