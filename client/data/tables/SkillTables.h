/*
 * Defines the row types of the skill, buff, effect and stat tables with the numeric codes their
 * columns hold. A SkillData row carries its damage terms in a Skill_Power and its attached buffs
 * as a vector, and computes its own description arguments from both. Stat codes tie the rest
 * together: they key the stat table, classify a BuffData row and select a field of StatValueGroup.
 * Each row type lists its table columns in BRACKWEN_FIELDS.
 */
#pragma once
#include <string>
#include <vector>

#include "client/data/tables/SkillFireTypes.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/Format.h"
#include "platform/RecordMapping.h"

// Stat codes. Base stats sit on the hundreds. From ATK to BP the variants
// above a base are AddUp, AddDown, RageUp, RageDown; from CRI to AVD they are
// AddUp, RageUp, AddDown, RageDown.
enum class kSTAT {
    // The same offset means different things in the two groups: ATK + 2 is AddATKDown, but CRI + 2
    // is RageCRIUp. Code that derives a variant from a base has to check which group the base
    // belongs to.
    None = 0,
    ATK = 100, AddATKUp = 101, AddATKDown = 102, RageATKUp = 103, RageATKDown = 104,
    DEF = 200, AddDEFUp = 201, AddDEFDown = 202, RageDEFUp = 203, RageDEFDown = 204,
    // HP and BP are the two stats with recovery codes, at offsets 5 to 7 after the usual four
    // variants.
    HP = 300, AddHPUp = 301, AddHPDown = 302, RageHPUp = 303, RageHPDown = 304, AddHPRecovery = 305, RageHPRecovery = 306,
    HPRecoveryUnable = 307,
    SPD = 400, AddSPDUp = 401, AddSPDDown = 402, RageSPDUp = 403, RageSPDDown = 404,
    BP = 500, AddBPUp = 501, AddBPDown = 502, RageBPUp = 503, RageBPDown = 504, AddBPRecovery = 505, RageBPRecovery = 506,
    BPRecoveryUnable = 507,
    CRI = 600, AddCRIUp = 601, RageCRIUp = 602, AddCRIDown = 603, RageCRIDown = 604,
    CRI_DMG = 700, AddCRI_DMGUp = 701, RageCRI_DMGUp = 702, AddCRI_DMGDown = 703, RageCRI_DMGDown = 704,
    EFT_HIT = 800, AddEFT_HITUp = 801, RageEFT_HITUp = 802, AddEFT_HITDown = 803, RageEFT_HITDown = 804,
    EFT_RES = 900, AddEFT_RESUp = 901, RageEFT_RESUp = 902, AddEFT_RESDown = 903, RageEFT_RESDown = 904,
    HIT = 1000, AddHITUp = 1001, RageHITUp = 1002, AddHITDown = 1003, RageHITDown = 1004,
    AVD = 1100, AddAVDUp = 1101, RageAVDUp = 1102, AddAVDDown = 1103, RageAVDDown = 1104,
    // From here on the codes are effects and states, not base stats with variants, so a multiple
    // of one hundred no longer implies a base stat. StatValueGroup::GetStatValue returns 0 for
    // them.
    UltimateGaugeIncrease = 1200, UltimateGaugeDecrease = 1201,
    SPIncrease = 1300, SPDecrease = 1301, SPRecoveryBlocked = 1302,
    WeaknessHitBoost = 1400, WeaknessHitMutation = 1401, WeaknessHitNature = 1402, WeaknessHitDamage = 1403,
    WeaknessHitControl = 1404, WeaknessHitDistortion = 1405, WeaknessHitManipulation = 1406,
    FrenzyBoost = 1500, FrenzyMutation = 1501, FrenzyNature = 1502, FrenzyDamage = 1503, FrenzyControl = 1504,
    FrenzyDistortion = 1505, FrenzyManipulation = 1506,
    BuffUsageBlocked = 1600, BuffRemoveOne = 1601, BuffRemoveAll = 1602, BuffEffectExtend = 1603, BuffEffectReduce = 1604,
    DebuffRemoveOne = 1700, DebuffRemoveAll = 1701, DebuffEffectExtend = 1702, DebuffEffectReduce = 1703,
    WeakEffectExtend = 1800, WeakEffectReduce = 1801,
    Stun = 1900, Immunity = 2000, Silence = 2100, GuideBlocked = 2200, GuideSuccess = 2201, GuideFailure = 2202,
    Undying = 2300, Invincibility = 2400, Counterattack = 2500, Lifesteal = 2600, Burn = 2700, Bleeding = 2800,
    Poison = 2900, Freeze = 3000, Smoke = 3100, Indomitable = 3200, Vitality = 3300, Encroachment = 3500
};

// How a stat bonus applies: Add is a flat amount, the others a rate in 1/10000.
enum class kVALUE_TYPE { Add = 1, Rage = 2, AddMinus = 3, RageMinus = 4 };

// One element of a per-step stat bonus: three parallel arrays of these.
struct AddStatType {
    kSTAT StatType = kSTAT::None;
    BRACKWEN_FIELDS(StatType)
};
struct AddValueType {
    // The braces initialise this to 0, which is none of the named kinds, so a default element is
    // neither Add nor Rage.
    kVALUE_TYPE ValueType{};
    BRACKWEN_FIELDS(ValueType)
};
struct AddStatValue {
    int StatValue = 0;
    BRACKWEN_FIELDS(StatValue)
};

// The eleven base stats of a character at its base level.
struct StatValueGroup {
    int AtkValue = 0;
    int DefValue = 0;
    int HpValue = 0;
    int SpdValue = 0;
    // Read through kSTAT::BP; the field and the code have different names.
    int MntValue = 0;
    int CriValue = 0;
    int CriDmgValue = 0;
    int EftHitValue = 0;
    int EftResValue = 0;
    int HitValue = 0;
    int AvdValue = 0;
    // A new base stat needs its field, an entry in this list and a case in GetStatValue; without
    // the case, the lookup falls to the default and gives 0.
    BRACKWEN_FIELDS(AtkValue, DefValue, HpValue, SpdValue, MntValue, CriValue, CriDmgValue, EftHitValue, EftResValue,
                    HitValue, AvdValue)

    // The field of a base stat; 0 for every other code, variants included.
    int GetStatValue(kSTAT stat) const;
};

// The stat table: a stat code's name and description.
struct StatData {
    // Also the key of the stat dictionary, after a cast to int.
    kSTAT Index = kSTAT::None;
    int Index_DESC = 0;
    int Desc_DESC = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, Desc_DESC)
};

enum class kSkillType { None = 0, Normal = 1, Active = 2, Special = 3, Passive_Always = 4, Passive_SelfTurn = 5, Guiding = 6, Burst = 7, Weak = 8 };
enum class kAttackType { None = 0, Sword = 1, Blunt = 2, Pierce = 3, Projectile = 4, Support = 5 };
// The numbers are grouped with gaps: codes up to 14 pick from the unit's own side, and 21 and up
// pick enemies. Groups 11 to 14 and 31 to 34 choose by lowest or highest HP or attack, in the same
// order.
enum class TargetType {
    None = 0, Self = 1, SelfIncludedAllies = 2, SelfExcludedAllies = 3, AllAllies = 4, SelectedAlly = 5, RandomAlly = 6,
    LowestHPAlly = 11, HighestHPAlly = 12, LowestAttackAlly = 13, HighestAttackAlly = 14,
    AttackingEnemy = 21, AllEnemies = 22, BossEnemy = 23, SelectedEnemy = 24, RandomEnemy = 25,
    LowestHPEnemy = 31, HighestHPEnemy = 32, LowestAttackEnemy = 33, HighestAttackEnemy = 34
};
// Within 101 to 109, 201 to 209 and 211 to 219 the last digit names the same kind of event: 107 is
// a critical hit taken, 207 a critical attack and 217 the moment after one. In the 401, 411 and
// 421 groups the last digit runs buff, debuff, specific buff, specific debuff.
enum class kConditionalType {
    None = 0,
    WaveStart = 1, TurnStart = 2, TurnEndSelf = 3, TurnEndAll = 4,
    OnHit = 101, NormalAttackHit = 102, SkillAttackHit = 103, UltimateHit = 104, HitThenTargetDies = 105,
    HitWithAnyTargetBelow50 = 106, CriticalHitTaken = 107, HitMissed = 108, WeakpointHitTaken = 109,
    OnAttack = 201, NormalAttack = 202, ActiveSkillUse = 203, UltimateAttack = 204, AttackThenTargetDies = 205,
    AttackWithAnyTargetBelow50 = 206, CriticalAttack = 207, AttackMissed = 208, WeakpointAttack = 209,
    AfterAttack = 211, AfterNormalAttack = 212, AfterSkillAttack = 213, AfterUltimateAttack = 214,
    AfterAttackThenTargetDies = 215, AfterAttackWithAnyTargetBelow50 = 216, AfterCriticalAttack = 217,
    AfterAttackMissed = 218, AfterWeakpointAttack = 219,
    AfterNormalAttackUse = 301, AfterSkillUse = 302, AfterUltimateUse = 303, AfterNonAttackSkillUse = 304,
    WhenCurrentTargetBelow50 = 305,
    WhenAttackingEnemyWithBuff = 401, WhenAttackingEnemyWithDebuff = 402, WhenAttackingEnemyWithSpecificBuff = 403,
    WhenAttackingEnemyWithSpecificDebuff = 404,
    WhenAttackedAllyOrSelfWithBuff = 411, WhenAttackedAllyOrSelfWithDebuff = 412,
    WhenAttackedAllyOrSelfWithSpecificBuff = 413, WhenAttackedAllyOrSelfWithSpecificDebuff = 414,
    WhenAnyHasBuff = 421, WhenAnyHasDebuff = 422, WhenAnyHasSpecificBuff = 423, WhenAnyHasSpecificDebuff = 424
};

// The damage terms of a skill.
struct Skill_Power {
    // A ratio, which the description multiplies by 100: 1.5 is shown as 150. HpTrueDmg is a plain
    // amount and is passed on unscaled.
    float HpMultiplierDmg = 0;
    float HpTrueDmg = 0;
    // The gain per level of the ratio above; HpTrueEquation is the same for the plain amount.
    float HpEquation = 0;
    float HpTrueEquation = 0;
    // The three Mental terms are not among the description arguments.
    float MentalMultiplierDmg = 0;
    float MentalTrueDmg = 0;
    float MentalEquation = 0;
    BRACKWEN_FIELDS(HpMultiplierDmg, HpTrueDmg, HpEquation, HpTrueEquation, MentalMultiplierDmg, MentalTrueDmg,
                    MentalEquation)
};

// One buff a skill attaches.
struct Buff {
    // This order matches the variants of CRI to AVD, not those of ATK to BP: 2 is RageUp here,
    // while ATK + 2 is AddATKDown. Adding this number to a base code is therefore wrong for the
    // first group.
    enum class kVALUE { None = 0, AddUp = 1, RageUp = 2, AddDown = 3, RageDown = 4 };
    enum class kDURATION { None = 0, Immediately = 1, Turn = 2, Wave = 3, Stage = 4 };

    int Index = 0;
    TargetType Target = TargetType::None;
    int TargetFit = 0;
    // In hundredths of a percent: 7500 is described as 75. AttachRateEquation has the same unit
    // and is multiplied by the level, so 250 adds 10 at level 4.
    float AttachRate = 0;
    float AttachRateEquation = 0;
    kVALUE ValueType = kVALUE::None;
    // The unit depends on ValueType: for RageUp the description divides by 100 and adds a percent
    // sign, for the other kinds it prints the number as stored.
    float Value = 0;
    float ValueEquation = 0;
    kDURATION DurationType = kDURATION::None;
    int Duration = 0;
    int Durabillty = 0;
    bool IsVisible = false;
    BRACKWEN_FIELDS(Index, Target, TargetFit, AttachRate, AttachRateEquation, ValueType, Value, ValueEquation,
                    DurationType, Duration, Durabillty, IsVisible)
};

// The skill table.
struct SkillData {
    int Index = 0;
    int Index_DESC = 0;
    // The id of the text template that GetSkillDesc fills.
    int Desc_DESC = 0;
    kAttackType AttackType = kAttackType::None;
    std::string IconPath;
    kSkillType Type = kSkillType::None;
    int Effect = 0;
    int Cutscene = 0;
    int ResourceSp = 0;
    int IsAttack = 0;
    kELEMENTAL Elemental = kELEMENTAL::None;
    TargetType Target = TargetType::None;
    int IsWide = 0;
    // In hundredths of a percent, like a buff's attach rate: 2500 is described as 25.
    int ConditionalProb = 0;
    float ConditionalProbEquation = 0;
    int ConditionalTarget = 0;
    kConditionalType ConditionalType = kConditionalType::None;
    int ConditionalBuff = 0;
    bool IsConditional = false;
    ::ActionSkillFireType ActionSkillFireType = ::ActionSkillFireType::None;
    ::SkillFireType SkillFireType = ::SkillFireType::None;
    int HitCount = 0;
    int DespelPriority = 0;
    Skill_Power SkillPower;
    // The field takes the name of its element type, so inside this struct the type has to be
    // written ::Buff. The two fire type fields above need the leading colons for the same reason.
    // An empty vector leaves just the seven skill arguments.
    std::vector<::Buff> Buff;
    BRACKWEN_FIELDS(Index, Index_DESC, Desc_DESC, AttackType, IconPath, Type, Effect, Cutscene, ResourceSp, IsAttack,
                    Elemental, Target, IsWide, ConditionalProb, ConditionalProbEquation, ConditionalTarget,
                    ConditionalType, ConditionalBuff, IsConditional, ActionSkillFireType, SkillFireType, HitCount,
                    DespelPriority, SkillPower, Buff)

    // The arguments of the description template for a skill level: seven for
    // the skill, then six per buff. Their widths matter for the printed text.
    std::vector<platform::FormatArg> GetSkillDescArgs(int level) const;
    // Text `Desc_DESC` filled with those arguments.
    std::string GetSkillDesc(int level) const;
};

// Where on a unit an effect attaches.
enum class kEffectSocketType { None = 0, Head = 1, Body = 2, Foot = 3 };

// The buff table.
struct BuffData {
    enum class kTYPE { Positive = 1, Negative = 2, Berserk = 3, DotHeal = 4, DotDamage = 5 };
    // A record with a single field, so that a buff can list several categories, or none.
    struct CategoryGroup {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    int Index_DESC = 0;
    // Starts at 0, which no kTYPE enumerator has, because the named values begin at 1.
    kTYPE BuffType{};
    kSTAT StatType = kSTAT::None;
    int BuffSort = 0;
    std::vector<::BuffData::CategoryGroup> CategoryType;
    bool IsSeperate = false;
    std::string IconPath;
    int EffectID = 0;
    kEffectSocketType Socket = kEffectSocketType::None;
    bool IsLoop = false;
    bool IsDispellImmune = false;
    BRACKWEN_FIELDS(Index, Index_DESC, BuffType, StatType, BuffSort, CategoryType, IsSeperate, IconPath, EffectID, Socket,
                    IsLoop, IsDispellImmune)
};

// The effect table: the template of a visual effect.
struct EffectData {
    int Index = 0;
    std::string FolderPath;
    std::string Path;
    BRACKWEN_FIELDS(Index, FolderPath, Path)
};
