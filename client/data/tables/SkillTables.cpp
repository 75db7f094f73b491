/*
 * Fills, empties and searches the dictionaries of skills, buffs, effects and stats, and turns a
 * skill row into its description. The TableManager methods load the rows into m_Stores, keyed by
 * Index, and the SkillQueries lookups read them back through Stores(), so a load has to come
 * before a row can be found. A description takes two steps: GetSkillDescArgs lists the numbers in
 * a fixed order, then GetSkillDesc passes them on with the text id.
 */
#include "client/data/tables/SkillTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/text/TextManager.h"

int StatValueGroup::GetStatValue(kSTAT stat) const {
    switch (stat) {
    case kSTAT::ATK: return AtkValue;
    case kSTAT::DEF: return DefValue;
    case kSTAT::HP: return HpValue;
    case kSTAT::SPD: return SpdValue;
    case kSTAT::BP: return MntValue;
    case kSTAT::CRI: return CriValue;
    case kSTAT::CRI_DMG: return CriDmgValue;
    case kSTAT::EFT_HIT: return EftHitValue;
    case kSTAT::EFT_RES: return EftResValue;
    case kSTAT::HIT: return HitValue;
    case kSTAT::AVD: return AvdValue;
    default: return 0;
    }
}

std::vector<platform::FormatArg> SkillData::GetSkillDescArgs(int level) const {
    std::vector<platform::FormatArg> args;
    // Buff number i, counted from zero, starts at position 7 + 6 * i, so with two buffs there are
    // 19 arguments and the second buff's value is at 15. Inserting or moving an argument shifts
    // what the templates refer to.
    args.reserve(7 + 6 * Buff.size());
    const float fLevel = static_cast<float>(level);
    args.emplace_back(static_cast<double>(ConditionalProb) * 0.01);
    args.emplace_back(static_cast<double>(ConditionalProbEquation) * 0.01);
    args.emplace_back(HitCount);
    args.emplace_back(SkillPower.HpMultiplierDmg * 100.0f);
    args.emplace_back(SkillPower.HpTrueDmg);
    // Growth is multiplied by the level itself, so level 1 already counts it once: an HpEquation
    // of 0.05 gives 20 at level 4.
    args.emplace_back(SkillPower.HpEquation * 100.0f * fLevel);
    args.emplace_back(SkillPower.HpTrueEquation * fLevel);
    for (const ::Buff& buff : Buff) {
        // Only a rate increase is shown as a percentage.
        const bool percent = buff.ValueType == Buff::kVALUE::RageUp;
        const float factor = percent ? 0.01f : 1.0f;
        const char* suffix = percent ? "%" : "";
        args.emplace_back(static_cast<double>(buff.AttachRate) * 0.01);
        args.emplace_back(static_cast<double>(buff.AttachRateEquation) * 0.01 * level);
        // A RageUp value of 1250 becomes 12.5 and prints as "12.5%"; a flat 30 prints as "30".
        args.emplace_back(platform::Format("{0:0.##}{1}", {buff.Value * factor, suffix}));
        args.emplace_back(platform::Format("{0}{1}", {buff.ValueEquation * factor * fLevel, suffix}));
        args.emplace_back(buff.Duration);
        args.emplace_back(buff.Durabillty);
    }
    return args;
}

std::string SkillData::GetSkillDesc(int level) const {
    const std::vector<platform::FormatArg> args = GetSkillDescArgs(level);
    return TextManager::Instance()->GetBundleTextFormating(Desc_DESC, std::span<const platform::FormatArg>(args));
}

void TableManager::ReleaseSkillDatas() {
    m_Stores->m_DictOfSkillData.clear();
    m_Stores->m_DictOfBuffData.clear();
    m_Stores->m_DictOfEffectData.clear();
}

void TableManager::LoadSkillDatas() {
    LoadDataToDict(m_PathOfSkillData, m_Stores->m_DictOfSkillData, [](const SkillData& row) { return row.Index; });
    LoadDataToDict(m_PathOfBuffData, m_Stores->m_DictOfBuffData, [](const BuffData& row) { return row.Index; });
    LoadDataToDict(m_PathOfEffectData, m_Stores->m_DictOfEffectData, [](const EffectData& row) { return row.Index; });
}

void TableManager::ReleaseStatDatas() { m_Stores->m_DictOfStatData.clear(); }

void TableManager::LoadStatDatas() {
    // The enum code is the key, so kSTAT::ATK is stored under 100, and the kSTAT overload of
    // GetStatData makes the same cast to find it.
    LoadDataToDict(m_PathOfStat, m_Stores->m_DictOfStatData, [](const StatData& row) { return static_cast<int>(row.Index); });
}

const SkillData* SkillQueries::GetSkillData(int index) const { return Find(Stores()->m_DictOfSkillData, index); }
const BuffData* SkillQueries::GetBuffData(int index) const { return Find(Stores()->m_DictOfBuffData, index); }
const EffectData* SkillQueries::GetEffectData(int index) const { return Find(Stores()->m_DictOfEffectData, index); }
const StatData* SkillQueries::GetStatData(int index) const { return Find(Stores()->m_DictOfStatData, index); }
const StatData* SkillQueries::GetStatData(kSTAT stat) const { return GetStatData(static_cast<int>(stat)); }
