#pragma once
#include <map>
#include <string>

#include "client/battle/BattleTypes.h"
#include "client/data/tables/SkillTables.h"

class UnitBase;

// What charges an ultimate gauge; each names its configuration row.
enum class UltimateGaugeChargeType {
    NormalAttack = 1, ActiveSkillUse = 2, GuidingSkillUse = 3, PlayerAttack = 4, PlayerHit = 5, EnemyKill = 6,
    Tutorial = 9999
};

namespace Helper {

// The rules of one hit: miss, critical, damage, weakness, mental damage, the
// chance that an effect sticks and the ultimate gauge. The constants come from
// the configuration table, read once; the rolls draw from the shared generator
// and each has a form that takes the draw, so the rule itself can be checked.
class BattleFormulaHelper {
public:
    // The keys read, in order. A key the table lacks is logged once and reads 0.
    static constexpr const char* kCONFIG_KEYS[] = {
        "DMG_ATK_Value_1", "DMG_Enemy_DEF_Value_1", "DMG_Enemy_DEF_Value_2", "DMG_AVD_Value_1", "DMG_Weak_Value_1",
        "STAT_CRI_Value_2", "DMG_DEF_Value_1", "DMG_DEF_Value_2", "DMG_HP_Value_1", "DMG_HP_Value_2",
        "DMG_SPD_Value_1", "DMG_SPD_Value_2", "DMG_MNT_Value_1", "DMG_MNT_Value_2", "STAT_EFTHIT_Value_1"};
    static constexpr int kATTACK_REFUSED_TEXT = 357059;

    // The first value of each key's row; keys the table lacks are absent.
    static std::map<std::string, float> configValues;

    // (Re)reads every key from the configuration table.
    static void LoadConfigValues();
    // The loaded value, 0 for a key the table lacks.
    static float ConfigValue(const std::string& key);

    // The hit's damage after rolling miss and critical; `damageType` gets the outcome.
    static int BattleFormulaDmageHelper(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData,
                                        kGameDamageType& damageType);
    static bool MissDmageHelper(UnitBase* atkActorData, UnitBase* defActorData);
    static bool CriticalDmageHelper(const std::map<kSTAT, double>& atkStats, const std::map<kSTAT, double>& defStats);
    // The damage for the type given, truncated toward zero, held to 0 ... int max.
    static int DmageHelper(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData, kGameDamageType& damageType);
    // Never negative, never NaN; may turn the type into its weakness variant.
    static float CalculateDamage(int skillIndex, UnitBase* atkActorData, UnitBase* defActorData,
                                 kGameDamageType& damageType);
    // Players are never weak. With `isAttack` a weak hit switches the attacker to
    // its element's weakness skill and fires that skill's after-action buffs.
    static bool isWeakCheck(UnitBase* atkActorData, UnitBase* defActorData, bool isAttack);
    static void UltimateGauge(UltimateGaugeChargeType type, UnitBase* unitData);
    static bool GetEffectHitChance(UnitBase* caster, UnitBase* target);
    // Reads the unit it is given, as the callers pass it: the attacker.
    static float CalculateMentalDamage(UnitBase* target, const SkillData* skillData);
    static float CalculateMentalHeal(UnitBase* target, float guideHealPercent);
    // Whether a skill button may start an action now; a refusal in an action turn shows a toast.
    static bool IsAttackCheck();
    // The same; `refusalShown` tells whether it showed its refusal toast.
    static bool IsAttackCheck(bool& refusalShown);

    // ---- The rolls as functions of their draw ------------------------------
    // Chance HIT - AVD held to 0 ... 100; `draw` is a float in [0, 100].
    static bool IsMissByDraw(double hit, double avd, float draw);
    // CRI in 1/10000 against an integer draw in [0, 9999].
    static bool IsCriticalByDraw(double cri, int draw);
    // The effect chance in percent, held to 0 ... 100.
    static float EffectHitChance(double casterEftHit, double targetEftRes);
    static bool IsEffectHitByDraw(float chance, float draw);

private:
    static void EnsureLoaded();
    static bool s_Loaded;
};

} // namespace Helper
