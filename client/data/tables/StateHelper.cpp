/*
 * Computes the stats of characters and guides and formats them as text. A character's stat is rate
 * * base + flat: the base comes from the level, Rage values add to a rate that starts at 1, and
 * Add values sum into flat. StateSingleDouble can include the guide and chipset found for the
 * actor, while NpcStat takes its guide from the spawner row and has no chipset part. Results are
 * cut off, not rounded to nearest, and the stat's kind decides how many digits stay.
 */
#include "client/data/tables/StateHelper.h"

#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelFormulaHelper.h"
#include "client/data/tables/TableManager.h"
#include "platform/Format.h"

namespace {

using LFH = LevelFormulaHelper;

bool IsWholeStat(kSTAT stat) {
    switch (stat) {
    case kSTAT::ATK:
    case kSTAT::DEF:
    case kSTAT::HP:
    case kSTAT::SPD:
    case kSTAT::BP: return true;
    default: return false;
    }
}

// Percent stats: hundredths of a percent to percent, one decimal kept.
double Round(double result, kSTAT stat) {
    // Both branches cut toward zero. A whole stat of 1234.9 becomes 1234; a percent stat of 1557
    // is 15.57 percent, becomes 155.7, is cut to 155 and ends as 15.5.
    if (IsWholeStat(stat)) return std::trunc(result);
    if (StateHelper::IsPercentStat(stat)) return std::trunc(result * 0.01 * 10) / 10;
    return result;
}

std::shared_ptr<UserGuideData> EquippedGuide(int esperIndex) {
    // Tested before Instance() so that stats can be computed without player data; the result is
    // then the same null as for an esper without a guide.
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* store = DataManager::Instance();
    const auto esper = store->GetEsperData(esperIndex);
    return esper && !esper->IsGuideEmpty() ? store->GetGuideData(esper->equipGuideId) : nullptr;
}

} // namespace

double StateHelper::StateSingleDouble(const ActorData& actorData, int level, int promotion, int limitBreak, kSTAT stat,
                                      bool isWithGuide, bool isWithChipset) {
    const int a = LFH::LevelStat(actorData, level, stat);

    // Rates add up and do not compound: promotion 0.2 and limit break 0.1 make 1.3, not 1.32. With
    // a base of 1000 and a flat of 50 the stat is 1350.
    double rate = (LFH::ActorPromotionStat(actorData, promotion, stat, kVALUE_TYPE::Rage) + 1) +
                  LFH::ActorLimitBreakStat(actorData, limitBreak, stat, kVALUE_TYPE::Rage);
    double flat = (LFH::ActorPromotionStat(actorData, promotion, stat, kVALUE_TYPE::Add) + 0) +
                  LFH::ActorLimitBreakStat(actorData, limitBreak, stat, kVALUE_TYPE::Add);
    if (isWithGuide) {
        // The local shared pointer keeps the guide alive while raw pointers to it are passed
        // below. They are null when no guide is equipped.
        const auto guide = EquippedGuide(actorData.Index);
        rate += LFH::GuidePromotionStat(guide.get(), stat, kVALUE_TYPE::Rage);
        flat += LFH::GuideLevelStat(guide.get(), stat) + LFH::GuidePromotionStat(guide.get(), stat, kVALUE_TYPE::Add);
    }
    if (isWithChipset) {
        rate += LFH::ChipsetLevelStat(actorData, stat, kVALUE_TYPE::Rage) +
                LFH::ChipsetOptionStat(actorData, stat, kVALUE_TYPE::Rage);
        flat += LFH::ChipsetLevelStat(actorData, stat, kVALUE_TYPE::Add) +
                LFH::ChipsetOptionStat(actorData, stat, kVALUE_TYPE::Add);
    }
    // Cutting happens once, on the full sum, so the fractions of the separate parts still count
    // together.
    return Round(rate * a + flat, stat);
}

double StateHelper::StateSingleDouble(const UserEsperData& userEsper, kSTAT stat) {
    const ActorData* actor = TableManager::Instance()->GetActorData(userEsper.tid);
    if (!actor) return 0;
    // The guide is looked up in the player's data by actor, not taken from userEsper, so a preview
    // switches equipment off to avoid showing what the player's own esper wears.
    const bool withEquipment = !userEsper.IsPreviewData;
    return StateSingleDouble(*actor, userEsper.level, userEsper.promotion, userEsper.limitBreak, stat, withEquipment,
                             withEquipment);
}

double StateHelper::StateGuideDouble(const GuideData* guideData, int promotion, int level, kSTAT stat) {
    if (!guideData) return 0;
    // Only Add values count here. The guide's Rage values scale the wearer's base and enter
    // through StateSingleDouble.
    const double result = LFH::GuideLevelStat(*guideData, level, stat) + 0 +
                          LFH::GuidePromotionStat(*guideData, promotion, stat, kVALUE_TYPE::Add);
    return Round(result, stat);
}

double StateHelper::NpcStat(const SpawnerNPCData& npcData, kSTAT stat) {
    TableManager* tables = TableManager::Instance();
    const auto* actor = tables->GetCharacterInfoData<ActorData>(UserCharacterData::kCLASS::Esper, npcData.ActorID);
    if (!actor) return 0;
    // The guide is optional, unlike the actor: without a row its parts are simply left out.
    const auto* guide = tables->GetCharacterInfoData<GuideData>(UserCharacterData::kCLASS::Guide, npcData.NpcGuideID);

    const int a = LFH::LevelStat(*actor, npcData.NpcChaLevel, stat);
    double rate = (LFH::ActorPromotionStat(*actor, npcData.NpcChaAscend, stat, kVALUE_TYPE::Rage) + 1) +
                  LFH::ActorLimitBreakStat(*actor, npcData.NpcChaMaxup, stat, kVALUE_TYPE::Rage);
    double flat = (LFH::ActorPromotionStat(*actor, npcData.NpcChaAscend, stat, kVALUE_TYPE::Add) + 0) +
                  LFH::ActorLimitBreakStat(*actor, npcData.NpcChaMaxup, stat, kVALUE_TYPE::Add);
    if (guide) {
        rate += LFH::GuidePromotionStat(*guide, npcData.NpcGuideAscend, stat, kVALUE_TYPE::Rage);
        flat += LFH::GuideLevelStat(*guide, npcData.NpcGuideLevel, stat) +
                LFH::GuidePromotionStat(*guide, npcData.NpcGuideAscend, stat, kVALUE_TYPE::Add);
    }
    const double result = rate * a + flat;
    if (IsWholeStat(stat)) return std::trunc(result);
    // Unlike Round, this does not scale by 0.01, so the value keeps its unit: 1557.89 becomes
    // 1557.8.
    if (StateHelper::IsPercentStat(stat)) return std::trunc(result * 10) / 10;
    return result;
}

std::string StateHelper::StateGuideString(const UserGuideData* userGuide, kSTAT stat) {
    if (!userGuide) return "0";
    // A tid without a row gives null, which StateGuideDouble turns into 0.
    const GuideData* row = TableManager::Instance()->GetGuideData(userGuide->tid);
    return platform::FormatValue(StateGuideDouble(row, userGuide->promotion, userGuide->level, stat));
}

std::string StateHelper::AddRageValueToString(double value, kVALUE_TYPE valueType, bool isAddSign) {
    // The flag adds a different sign per type: a percent sign after a Rage value, where 1550 is
    // shown as 15.5, and a plus before an Add value.
    switch (valueType) {
    case kVALUE_TYPE::Rage: return platform::Format(isAddSign ? "{0}%" : "{0}", {value * 0.01});
    case kVALUE_TYPE::Add: return platform::Format(isAddSign ? "+{0}" : "{0}", {value});
    default: return platform::FormatValue(value);
    }
}

std::string StateHelper::StateString(const ActorData& actorData, int level) {
    // Level values only: promotion, limit break and equipment are not included.
    return "ATK : " + std::to_string(LFH::LevelStat(actorData, level, kSTAT::ATK)) +
           "\nDEF : " + std::to_string(LFH::LevelStat(actorData, level, kSTAT::DEF)) +
           "\nSPD : " + std::to_string(LFH::LevelStat(actorData, level, kSTAT::SPD)) +
           "\nHP : " + std::to_string(LFH::LevelStat(actorData, level, kSTAT::HP));
}

bool StateHelper::IsPercentStat(kSTAT stat) {
    // Round scales by 0.01 only for the stats listed here. A stat in neither this list nor
    // IsWholeStat passes through uncut, so a new stat needs a place in one of them if it is to be
    // trimmed.
    switch (stat) {
    case kSTAT::CRI:
    case kSTAT::CRI_DMG:
    case kSTAT::EFT_HIT:
    case kSTAT::EFT_RES:
    case kSTAT::HIT:
    case kSTAT::AVD: return true;
    default: return false;
    }
}
