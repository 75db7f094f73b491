/*
 * Works out hits, criticals, damage, mental damage and healing, and says whether an attack may be
 * made now. A hit goes through BattleFormulaDmageHelper, which draws miss and critical, and then
 * CalculateDamage, which applies the stats, the skill's power and the weakness. The constants come
 * from a static cache of configuration values, filled on first use and shared by all battles. The
 * ByDraw functions take the random number as a parameter, so the rules stay apart from the
 * battle's random generator.
 */
#include "client/battle/BattleFormulaHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Helper {

std::map<std::string, float> BattleFormulaHelper::configValues;
bool BattleFormulaHelper::s_Loaded = false;

namespace {

// A quotient whose divisor is 0 is dropped: the term reads 0 rather than
// turning the damage into an infinity.
double Quotient(double value, double divisor) { return divisor == 0 ? 0 : value / divisor; }

// Units that are not the player's fight at skill level 1, and a player's level of 0 also counts as
// 1, so the level terms of the damage formula never vanish for want of a level.
int SkillLevel(const UnitBase& attacker, kSkillType type) {
    if (!attacker.isPlayer) return 1;
    const int level = UnitBase::GetEsperDataSkillLevel(attacker.m_Cuid, type);
    return level == 0 ? 1 : level;
}

const char* GaugeKey(UltimateGaugeChargeType type) {
    switch (type) {
    case UltimateGaugeChargeType::NormalAttack: return "UltimateGaugeChargeValue_1";
    case UltimateGaugeChargeType::ActiveSkillUse: return "UltimateGaugeChargeValue_2";
    case UltimateGaugeChargeType::GuidingSkillUse: return "UltimateGaugeChargeValue_3";
    case UltimateGaugeChargeType::PlayerAttack: return "UltimateGaugeChargeValue_4";
    case UltimateGaugeChargeType::PlayerHit: return "UltimateGaugeChargeValue_5";
    case UltimateGaugeChargeType::EnemyKill: return "UltimateGaugeChargeValue_6";
    case UltimateGaugeChargeType::Tutorial: return "UltimateGaugeValue";
    }
    // Reached only by a value outside the enum; UltimateGauge then leaves the unit alone.
    return nullptr;
}

void ShowRefusal() {
    UIToastCanvas::Instance()->ShowToast(BattleFormulaHelper::kATTACK_REFUSED_TEXT, false);
}

} // namespace

// Refills the cache from the tables. A key without a value is logged and stays absent rather than
// stored as 0, which lets a reader choose its own default. The cache counts as loaded even then,
// so EnsureLoaded does not try again.
void BattleFormulaHelper::LoadConfigValues() {
    configValues.clear();
    const TableManager* tables = TableManager::Instance();
    for (const char* key : kCONFIG_KEYS) {
        const ConfigData* row = tables->GetConfigKeyData(key);
        if (!row || row->ConfigValue.empty()) {
            engine::Log::Error(std::string("[BattleFormulaHelper] no configuration value ") + key + ": it reads 0");
            continue;
        }
        configValues[key] = row->ConfigValue[0].Value;
    }
    s_Loaded = true;
}

void BattleFormulaHelper::EnsureLoaded() {
    if (!s_Loaded) LoadConfigValues();
}

float BattleFormulaHelper::ConfigValue(const std::string& key) {
    EnsureLoaded();
    auto it = configValues.find(key);
    return it == configValues.end() ? 0.0f : it->second;
}

bool BattleFormulaHelper::IsMissByDraw(double hit, double avd, float draw) {
    // Hit 95 against avoidance 10 leaves a chance of 85: a draw of 85 still hits, 85.1 misses. At
    // 100 or more no draw from 0 to 100 can miss.
    const double chance = std::clamp(hit - avd, 0.0, 100.0);
    return draw > chance;
}

bool BattleFormulaHelper::IsCriticalByDraw(double cri, int draw) {
    // The fraction is cut before the comparison: a rate of 2500.9 is critical on a draw of 2500
    // but not on 2501. Against draws from 0 to 10000 that is about one hit in four. NaN counts as
    // 0.
    const double truncated = std::isnan(cri) ? 0 : std::trunc(cri);
    return truncated >= draw;
}

float BattleFormulaHelper::EffectHitChance(double casterEftHit, double targetEftRes) {
    EnsureLoaded();
    auto base = configValues.find("STAT_EFTHIT_Value_1");
    // A base of 20 with effect hit 50 against resistance 30 gives 40. The result is held between 0
    // and 100, and NaN becomes 0 because clamp would let it through.
    const double chance = (base == configValues.end() ? 0.0 : base->second) + casterEftHit - targetEftRes;
    return static_cast<float>(std::clamp(std::isnan(chance) ? 0.0 : chance, 0.0, 100.0));
}

// The chance itself still lands: at 40, a draw of 40 hits and 40.1 does not.
bool BattleFormulaHelper::IsEffectHitByDraw(float chance, float draw) { return draw <= chance; }

bool BattleFormulaHelper::MissDmageHelper(UnitBase* atkActorData, UnitBase* defActorData) {
    if (!atkActorData || !defActorData) return false;
    return IsMissByDraw(atkActorData->GetFinalStat(kSTAT::HIT), defActorData->GetFinalStat(kSTAT::AVD),
                        engine::Random::Battle().Range(0.0f, 100.0f));
}

bool BattleFormulaHelper::CriticalDmageHelper(const std::map<kSTAT, double>& atkStats,
                                              const std::map<kSTAT, double>& defStats) {
    auto cri = atkStats.find(kSTAT::CRI);
    return IsCriticalByDraw(cri == atkStats.end() ? 0 : cri->second, engine::Random::Battle().Range(0, 10000));
}

int BattleFormulaHelper::BattleFormulaDmageHelper(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData,
                                                  kGameDamageType& damageType) {
    if (!atkActorData || !defActorData) return 0;
    // Of the two units' current stats only the attacker's critical rate decides here: it is
    // read alone rather than copying every stat of both units for each hit.
    const double critical = atkActorData->GetFinalStat(kSTAT::CRI);
    // The miss is drawn first and the critical only when the hit did not miss, so a miss takes one
    // number from the battle's generator and any other hit two. Changing this order changes every
    // later draw of the same random sequence.
    if (MissDmageHelper(atkActorData, defActorData)) damageType = kGameDamageType::Miss;
    else damageType = IsCriticalByDraw(critical, engine::Random::Battle().Range(0, 10000)) ? kGameDamageType::Critical : kGameDamageType::Normal;
    return DmageHelper(skillIndex, atkActorData, defActorData, damageType);
}

int BattleFormulaHelper::DmageHelper(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData,
                                     kGameDamageType& damageType) {
    return UnitBase::TruncateToInt(CalculateDamage(skillIndex, atkActorData, defActorData, damageType));
}

// `damageType` goes both ways: the caller passes Normal, Critical or Miss, and a weak target turns
// it into the matching weakness kind. Other kinds pass through with a factor of 1. The result is
// never negative or infinite.
float BattleFormulaHelper::CalculateDamage(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData,
                                           kGameDamageType& damageType) {
    if (!atkActorData || !defActorData || !atkActorData->actorDataInfo) return 0;
    const TableManager* tables = TableManager::Instance();
    const SkillData* skill = tables->GetSkillData(skillIndex);
    // A weakness skill has its damage worked out from the attacker's normal attack, so both the
    // power and the skill level below are that skill's.
    if (skill && skill->Type == kSkillType::Weak)
        skill = tables->GetSkillData(atkActorData->actorDataInfo->BaseSkillGroup.NormalAttack);
    if (!skill) return 0;
    const double level = SkillLevel(*atkActorData, skill->Type);
    const bool weak = isWeakCheck(atkActorData, defActorData, false);
    const Skill_Power& power = skill->SkillPower;

    const double atk = atkActorData->GetFinalStat(kSTAT::ATK);
    // Used by the growth types that scale with DEF, HP or SPD. The level part is a flat addition
    // here: ATK 1000, multiplier 1.5, level 3 and 10 per level give 1530.
    const double scaled = atk * power.HpMultiplierDmg + level * power.HpEquation;
    double base = 0;
    switch (atkActorData->actorDataInfo->GrowType) {
    case 2: case 12:
        // The growth stat is measured against a configured reference: DEF 500 with a reference of
        // 1000 and a second value of 2 leaves `scaled` unchanged. A missing reference reads 0 and
        // makes the base 0.
        base = scaled * Quotient(atkActorData->GetFinalStat(kSTAT::DEF), ConfigValue("DMG_DEF_Value_1")) *
               ConfigValue("DMG_DEF_Value_2");
        break;
    case 3: case 13:
        base = scaled * Quotient(atkActorData->GetFinalStat(kSTAT::HP), ConfigValue("DMG_HP_Value_1")) *
               ConfigValue("DMG_HP_Value_2");
        break;
    case 4: case 14:
        base = scaled * Quotient(atkActorData->GetFinalStat(kSTAT::SPD), ConfigValue("DMG_SPD_Value_1")) *
               ConfigValue("DMG_SPD_Value_2");
        break;
    case 1: case 5: case 11: case 15: case 16: case 17:
        // For these types the level part is multiplied by ATK as well: ATK 1000, multiplier 1.5,
        // level 3 and 0.1 per level give 1800 before the configured factor.
        base = atk * (power.HpMultiplierDmg + level * power.HpEquation) * ConfigValue("DMG_ATK_Value_1");
        break;
    default: base = 0; break;
    }

    const double def = defActorData->GetFinalStat(kSTAT::DEF);
    // The share taken off grows with DEF but flattens out: with values of 1 and 1000, DEF 1000
    // leaves 0.5 of the damage and DEF 3000 leaves 0.25.
    const double defence = ConfigValue("DMG_Enemy_DEF_Value_1") - Quotient(def, def + ConfigValue("DMG_Enemy_DEF_Value_2"));

    const double weakFactor = ConfigValue("DMG_Weak_Value_1");
    double factor = 1;
    switch (damageType) {
    case kGameDamageType::Normal:
        if (weak) {
            factor = weakFactor;
            damageType = kGameDamageType::Weakness;
        }
        break;
    case kGameDamageType::Critical:
        factor = atkActorData->GetFinalStat(kSTAT::CRI_DMG) * ConfigValue("STAT_CRI_Value_2");
        if (weak) {
            factor *= weakFactor;
            damageType = kGameDamageType::CriticalWeakness;
        }
        break;
    case kGameDamageType::Miss:
        // A miss is scaled by a configured factor rather than set to 0, and the skill's true
        // damage is still added to it below.
        factor = ConfigValue("DMG_AVD_Value_1");
        if (weak) {
            factor *= weakFactor;
            damageType = kGameDamageType::MissWeakness;
        }
        break;
    default: break;
    }

    // True damage is added last, so neither defence nor the critical, miss or weakness factor
    // touches it: base 1000, defence 0.5, factor 1.5 and true damage 20 give 770.
    const double result = base * defence * factor + (power.HpTrueDmg + level * power.HpTrueEquation);
    // Positive infinity becomes the largest float; negative infinity and NaN become 0, as NaN is
    // not greater than 0.
    if (!std::isfinite(result)) return result > 0 ? std::numeric_limits<float>::max() : 0.0f;
    return static_cast<float>(std::clamp(result, 0.0, static_cast<double>(std::numeric_limits<float>::max())));
}

// Tells whether the target is weak to the attacker's element; player units never are. With
// `isAttack` it also changes the attacker's skill and triggers buffs, so CalculateDamage passes
// false to stay free of side effects.
bool BattleFormulaHelper::isWeakCheck(UnitBase* atkActorData, UnitBase* defActorData, bool isAttack) {
    if (!atkActorData || !defActorData || defActorData->isPlayer || !atkActorData->actorDataInfo) return false;
    const kELEMENTAL element = atkActorData->actorDataInfo->Elemental;
    const bool weak = std::any_of(defActorData->m_Weak.begin(), defActorData->m_Weak.end(),
                                  [element](const SpawnerMonData::Weakness& entry) { return entry.Elemental == element; });
    if (weak && isAttack) {
        // Without the element's weakness skill the hit stays as it is.
        const SkillData* weakSkill = TableManager::Instance()->GetSkillData(static_cast<int>(element) + 99);
        if (weakSkill && weakSkill->Index > 0) {
            // Set before the trigger, so the attacker already carries the weakness skill's index
            // while the buffs run; its skill type stays that of the original skill.
            atkActorData->m_SkillIndex = weakSkill->Index;
            BuffManager::Instance()->TriggerBuffsByStage(atkActorData, defActorData, atkActorData->m_SkillType,
                                                         BuffManager::SkillFireType::AfterAction, 0);
        }
    }
    return weak;
}

void BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType type, UnitBase* unitData) {
    const char* key = GaugeKey(type);
    if (!key || !unitData) return;
    // Read straight from the table rather than from the cache, so a missing row leaves the gauge
    // untouched instead of passing 0.
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row || row->ConfigValue.empty()) {
        engine::Log::Warning(std::string("[BattleFormulaHelper] no configuration value ") + key);
        return;
    }
    unitData->SetUltimateGaugeValue(row->ConfigValue[0].Value);
}

bool BattleFormulaHelper::GetEffectHitChance(UnitBase* caster, UnitBase* target) {
    if (!caster || !target) return false;
    const float chance = EffectHitChance(caster->GetFinalStat(kSTAT::EFT_HIT), target->GetFinalStat(kSTAT::EFT_RES));
    return IsEffectHitByDraw(chance, engine::Random::Battle().Range(0.0f, 100.0f));
}

float BattleFormulaHelper::CalculateMentalDamage(UnitBase* target, const SkillData* skillData) {
    if (!target || !skillData) return 0;
    EnsureLoaded();
    // A missing factor counts as 1 here, where ConfigValue would give 0 and wipe out the
    // multiplied part. With factor 1, ATK 200, multiplier 0.5 and true damage 10 the result is
    // 110.
    auto factor = configValues.find("DMG_MNT_Value_1");
    const double value = (factor == configValues.end() ? 1.0 : factor->second) * target->GetFinalStat(kSTAT::ATK) *
                             skillData->SkillPower.MentalMultiplierDmg +
                         skillData->SkillPower.MentalTrueDmg;
    return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

float BattleFormulaHelper::CalculateMentalHeal(UnitBase* target, float guideHealPercent) {
    if (!target) return 0;
    // The percentage is of the unit's BP stat: 25 percent of 80 heals 20.
    return static_cast<float>(guideHealPercent * 0.01 * target->GetFinalStat(kSTAT::BP));
}

bool BattleFormulaHelper::IsAttackCheck() {
    bool refusalShown = false;
    return IsAttackCheck(refusalShown);
}

// `refusalShown` tells the caller whether a toast has already explained the refusal, as some
// refusals are silent.
bool BattleFormulaHelper::IsAttackCheck(bool& refusalShown) {
    refusalShown = false;
    GameState::GameFsm* fsm = GameStateManager::HasInstance() ? GameStateManager::Instance()->GetStateFSM() : nullptr;
    if (!fsm) {
        ShowRefusal();
        refusalShown = true;
        return false;
    }
    CharacterManager* characters = CharacterManager::Instance();
    if (fsm->Current_State() == kGameState::ActionTurn && !characters->m_TargetUnitList.empty() &&
        GameInfoBase::Instance()->GetActionTurn()) {
        if (characters->GetUnitActionTurn()) return true;
        ShowRefusal();
        refusalShown = true;
        return false;
    }
    // Reached outside the action turn, without targets, or when GetActionTurn() is false. Only an
    // acting unit with an Active or Guiding skill and an empty target list passes; a refusal here
    // shows no toast.
    UnitBase* actor = characters->GetUnitActionTurn();
    return characters->m_TargetUnitList.empty() && actor &&
           (actor->m_SkillType == kSkillType::Active || actor->m_SkillType == kSkillType::Guiding);
}

} // namespace Helper
