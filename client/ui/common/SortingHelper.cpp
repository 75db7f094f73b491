/*
 * Orders lists of espers, guides, chipsets and items by turning each entry into comparable
 * SortValues. A sort key is a function from an entry to a value, kept in a table that GetSortFunc
 * builds once. Smaller values come first, so keys that want the highest first return negated
 * numbers. StableOrder computes all values before it compares any, and ties pass to the next key
 * and finally to the input order. The popup sorts put keys of their own, such as being equipped on
 * the current esper, ahead of the general ones. Absent table rows are logged once per message and
 * do not stop a sort.
 */
#include "client/ui/common/SortingHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SDebug.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/ui/common/SortingData.h"
#include "engine/Engine.h"
#include "platform/TextUtil.h"

using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;
using KeyFunc = SortingHelper::KeyFunc;
using kFILTER_TYPE = FilteringHelper::kFILTER_TYPE;

// Key functions run for each entry of each sort, so one absent row would otherwise fill the log.
// The set remembers the messages already written.
void LogListRuleOnce(const std::string& message) {
    static std::unordered_set<std::string> logged;
    // The comma expression registers the hook while the static is initialised, which happens once.
    // Clearing the set at an engine reset lets the same message appear again afterwards.
    static const bool hooked = (engine::Engine::AddResetHook([] { logged.clear(); }), true);
    (void)hooked;
    if (logged.insert(message).second) SDebug::LogWarning(message);
}

// ---- Values ---------------------------------------------------------------------

SortValue SortValue::Double(double value) {
    // A NaN has no place in an order; it ranks like a value that cannot be read.
    if (std::isnan(value)) return Unknown();
    SortValue result(kKIND::Double);
    result.m_Double = value;
    return result;
}

SortValue SortValue::Text(std::string value) {
    SortValue result(kKIND::Text);
    result.m_Text = std::move(value);
    return result;
}

int SortValue::Compare(const SortValue& a, const SortValue& b, std::string_view locale) {
    // Values of different kinds are never compared by content; the order of the kinds decides. Int
    // 0 and Double 0 are therefore not a tie, and a key that returns two kinds splits a mixed list
    // into groups.
    if (a.m_Kind != b.m_Kind) return a.m_Kind < b.m_Kind ? -1 : 1;
    switch (a.m_Kind) {
    case kKIND::Missing:
    // Two values without content tie, so the next key decides between them.
    case kKIND::Unknown: return 0;
    case kKIND::Bool:
    case kKIND::Int:
    // Comparing instead of subtracting keeps the result right for values far apart, where a
    // difference could overflow.
    case kKIND::Enum: return a.m_Int < b.m_Int ? -1 : a.m_Int > b.m_Int ? 1 : 0;
    // Double() turns NaN away, so these comparisons always give a consistent order, which the sort
    // depends on.
    case kKIND::Double: return a.m_Double < b.m_Double ? -1 : a.m_Double > b.m_Double ? 1 : 0;
    case kKIND::Text: return platform::CompareCulture(a.m_Text, b.m_Text, locale);
    }
    return 0;
}

namespace {

// These casts return null for an entry of another type. Lists may mix types, so each key below
// decides what such an entry is worth.
const UserEsperData* AsEsper(const UserElementData& entry) { return dynamic_cast<const UserEsperData*>(&entry); }
const UserGuideData* AsGuide(const UserElementData& entry) { return dynamic_cast<const UserGuideData*>(&entry); }
const UserChipsetData* AsChipset(const UserElementData& entry) { return dynamic_cast<const UserChipsetData*>(&entry); }
const UserItemData* AsItem(const UserElementData& entry) { return dynamic_cast<const UserItemData*>(&entry); }

// Scores are computed in 64 bits and pinned to the int range here, so an extreme score lands at
// the end of the order instead of wrapping round to the other side.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

TableManager& Tables() { return *TableManager::Instance(); }

// Callers have to handle null: the log entry is the one thing this adds to the table lookup.
// GuideRow and ItemRow work the same way.
const ActorData* ActorRow(int index) {
    const ActorData* row = Tables().GetActorData(index);
    if (!row) LogListRuleOnce("List rules: no esper row " + std::to_string(index));
    return row;
}

const GuideData* GuideRow(int index) {
    const GuideData* row = Tables().GetGuideData(index);
    if (!row) LogListRuleOnce("List rules: no guide row " + std::to_string(index));
    return row;
}

const Item* ItemRow(int index) {
    const Item* row = Tables().GetItem(index);
    if (!row) LogListRuleOnce("List rules: no item row " + std::to_string(index));
    return row;
}

// The first value of a configuration row, truncated; nothing (logged) when the row or its value is absent.
std::optional<int> ConfigFirstValue(const std::string& key) {
    const ConfigData* row = Tables().GetConfigData(key);
    if (!row || row->ConfigValue.empty()) {
        LogListRuleOnce("List rules: no configuration row \"" + key + "\"");
        return std::nullopt;
    }
    return row->ConfigValue.front().ToInt();
}

// An absent row gives no value instead of 0. The sort keys can then rank it as Unknown, while
// CalculateEsperStat turns it into 0.
std::optional<double> EsperStat(const UserEsperData& esper, kSTAT stat, bool isWithGuide) {
    const ActorData* row = ActorRow(esper.tid);
    if (!row) return std::nullopt;
    return StateHelper::StateSingleDouble(*row, esper.level, esper.promotion, esper.limitBreak, stat, isWithGuide, true);
}

std::optional<double> GuideStat(const UserGuideData& guide, kSTAT stat) {
    const GuideData* row = GuideRow(guide.tid);
    if (!row) return std::nullopt;
    return StateHelper::StateGuideDouble(row, guide.promotion, guide.level, stat);
}

// The current formation's four slot values; empty before the player's data arrived.
std::vector<int> FormationSlots(std::optional<int> formationIndex) {
    DataManager* store = DataManager::Instance();
    if (!store->UserData()) return {};
    // A formation that cannot be found counts as empty, so no entry is a member of it.
    return store->GetFormationDatas(formationIndex).value_or(std::vector<int>{});
}

// The position of the first match, or -1 when there is none. With slots 5, 9, 7, 0 the index 9
// gives 1 and the index 4 gives -1.
int SlotOf(const std::vector<int>& slots, int index) {
    auto it = std::find(slots.begin(), slots.end(), index);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

// Puts the larger stat first: 1500 becomes -1500 and sorts before -1200. A stat that could not be
// computed stays Unknown and is not mistaken for 0.
SortValue Negated(std::optional<double> value) { return value ? SortValue::Double(-*value) : SortValue::Unknown(); }

// The table is indexed by the enumerator's value. A key left out would be an empty function, which
// throws when called, so a new enumerator needs an entry here.
std::array<KeyFunc, SortingHelper::kSORTING_TYPE_COUNT> BuildKeyTable() {
    std::array<KeyFunc, SortingHelper::kSORTING_TYPE_COUNT> table;
    auto set = [&table](kSORTING_TYPE type, KeyFunc key) { table[static_cast<size_t>(type)] = std::move(key); };
    const KeyFunc zero = [](const UserElementData&) { return SortValue::Int(0); };

    set(kSORTING_TYPE::Index, [](const UserElementData& e) { return SortValue::Int(e.INDEX()); });
    set(kSORTING_TYPE::ItemGrade, [](const UserElementData& e) {
        const Item* row = ItemRow(e.INDEX());
        return row ? SortValue::Int(-static_cast<int>(row->Grade)) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::MaterialExp, [](const UserElementData& e) { return SortValue::Int(SortingHelper::ExpItemSort(e)); });
    // These keys give each entry the same value, so they never separate two entries and leave the
    // decision to the keys after them.
    for (kSORTING_TYPE type : {kSORTING_TYPE::MaterialPromotion, kSORTING_TYPE::MaterialSkill,
                               kSORTING_TYPE::MaterialElemental, kSORTING_TYPE::GuidePairGuideGrade,
                               kSORTING_TYPE::ChipsetEquipEsper, kSORTING_TYPE::ChipsetNoneEquipEsper,
                               kSORTING_TYPE::ChipsetObtainDate})
        set(type, zero);

    // Espers.
    set(kSORTING_TYPE::EsperCurrentHave, [](const UserElementData& e) {
        // Owned espers get 0 and the others 1, so the owned ones lead. Other yes-or-no keys below
        // use the same pair.
        return SortValue::Int(DataManager::Instance()->GetEsperData(e.INDEX()) ? 0 : 1);
    });
    set(kSORTING_TYPE::EsperGrade, [](const UserElementData& e) {
        const ActorData* row = ActorRow(e.INDEX());
        return row ? SortValue::Int(-static_cast<int>(row->Grade)) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::EsperFavorite, [](const UserElementData& e) {
        const UserEsperData* esper = AsEsper(e);
        return esper ? SortValue::Int(esper->IS_FAVORITE() ? 0 : 1) : SortValue::Missing();
    });
    set(kSORTING_TYPE::EsperLevel, [](const UserElementData& e) {
        const UserEsperData* esper = AsEsper(e);
        return esper ? SortValue::Int(-esper->LEVEL()) : SortValue::Missing();
    });
    set(kSORTING_TYPE::EsperElemental, [](const UserElementData& e) {
        const ActorData* row = ActorRow(e.INDEX());
        return row ? SortValue::Int(static_cast<int>(row->Elemental)) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::EsperFormation, [](const UserElementData& e) {
        return SortValue::Int(SlotOf(FormationSlots(std::nullopt), e.INDEX()) >= 0 ? 0 : 1);
    });
    set(kSORTING_TYPE::EsperFormationNumber, [](const UserElementData& e) {
        // Members sort by slot from 0 up. An entry outside the formation gets -1, which is smaller
        // than any slot, so an earlier key has to separate members from the rest if they are to
        // lead.
        return SortValue::Int(SlotOf(FormationSlots(std::nullopt), e.INDEX()));
    });
    set(kSORTING_TYPE::EsperTeam, [](const UserElementData& e) {
        if (!AsEsper(e)) return SortValue::Enum(kTEAM_TYPE::None);
        const ActorData* row = ActorRow(e.INDEX());
        return row ? SortValue::Enum(row->TeamType) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::EsperName, [](const UserElementData& e) {
        // A number and a text are different kinds, so entries that are not espers stay together
        // instead of mixing with the names.
        if (!AsEsper(e)) return SortValue::Int(0);
        const ActorData* row = ActorRow(e.INDEX());
        return row ? SortValue::Text(TextManager::Instance()->GetBundleText(row->NAME_INDEX())) : SortValue::Unknown();
    });
    // The enumerators of each stat block must be consecutive and follow StatKeysOrder, because the
    // key is found by adding the position to the block's first one. Position 2 is HP, so
    // EsperStatATK plus 2 becomes the HP key. Reordering either side alone would attach stats to
    // the wrong keys.
    const auto& stats = SortingHelper::StatKeysOrder();
    for (size_t i = 0; i < stats.size(); ++i) {
        const kSTAT stat = stats[i];
        for (bool withGuide : {true, false}) {
            const int first = static_cast<int>(withGuide ? kSORTING_TYPE::EsperStatATK : kSORTING_TYPE::EsperStatATK_WithOutGuide);
            set(static_cast<kSORTING_TYPE>(first + static_cast<int>(i)), [stat, withGuide](const UserElementData& e) {
                const UserEsperData* esper = AsEsper(e);
                // Other entries get a Double as well, so they compare by number with the espers.
                // Their 0 comes after any positive stat, which has become negative.
                return esper ? Negated(EsperStat(*esper, stat, withGuide)) : SortValue::Double(0);
            });
        }
        set(static_cast<kSORTING_TYPE>(static_cast<int>(kSORTING_TYPE::GuideStatATK) + static_cast<int>(i)),
            [stat](const UserElementData& e) {
                const UserGuideData* guide = AsGuide(e);
                return guide ? Negated(GuideStat(*guide, stat)) : SortValue::Double(0);
            });
    }

    // Guides.
    set(kSORTING_TYPE::GuideCurrentHave, [](const UserElementData& e) {
        return SortValue::Int(DataManager::Instance()->HasGuide(e.INDEX()) ? 0 : 1);
    });
    set(kSORTING_TYPE::GuideGrade, [](const UserElementData& e) {
        if (!AsGuide(e)) return SortValue::Int(0);
        const GuideData* row = GuideRow(e.INDEX());
        return row ? SortValue::Int(-static_cast<int>(row->Grade)) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::GuideEquipped, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        // Guides on an esper come first. An entry that is no guide gets 0 too and stands with
        // them.
        return SortValue::Int(guide && guide->IsEsperEmpty() ? 1 : 0);
    });
    set(kSORTING_TYPE::GuideLevel, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        return SortValue::Int(guide ? -guide->LEVEL() : 0);
    });
    set(kSORTING_TYPE::GuideTeam, [](const UserElementData& e) {
        if (!AsGuide(e)) return SortValue::Enum(kTEAM_TYPE::None);
        const GuideData* row = GuideRow(e.INDEX());
        return row ? SortValue::Enum(row->TeamType) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::GuideName, [](const UserElementData& e) {
        if (!AsGuide(e)) return SortValue::Int(0);
        const GuideData* row = GuideRow(e.INDEX());
        return row ? SortValue::Text(TextManager::Instance()->GetBundleText(row->NAME_INDEX())) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::GuidePromotion, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        return SortValue::Int(guide ? -guide->PROMOTION() : 0);
    });
    set(kSORTING_TYPE::GuideLimitBreak, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        return SortValue::Int(guide ? -guide->LIMIT_BREAK() : 0);
    });
    set(kSORTING_TYPE::GuideLock, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        // False sorts before true, so unlocked guides come ahead of locked ones.
        return guide ? SortValue::Bool(guide->IS_LOCK()) : SortValue::Int(0);
    });
    set(kSORTING_TYPE::GuideCurrentEquipped, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        // Equipped guides give false and lead. The next key is the reverse for guides, but an
        // entry that is no guide stands with the unequipped ones under both.
        return SortValue::Bool(!guide || guide->equipEsperId.empty());
    });
    set(kSORTING_TYPE::GuideCurrentNotEquipped, [](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        return SortValue::Bool(guide && !guide->equipEsperId.empty());
    });

    // Chipsets.
    set(kSORTING_TYPE::ChipsetLevel, [](const UserElementData& e) {
        // The cast goes to the wider entity type, not to chipsets, so other entries that derive
        // from it are ordered by their level too.
        const auto* entity = dynamic_cast<const UserEntityData*>(&e);
        return SortValue::Int(entity ? -entity->LEVEL() : 0);
    });
    set(kSORTING_TYPE::ChipsetLock, [](const UserElementData& e) {
        const auto* entity = dynamic_cast<const UserEntityData*>(&e);
        return entity ? SortValue::Bool(entity->IS_LOCK()) : SortValue::Int(0);
    });
    set(kSORTING_TYPE::ChipsetMainStat, [](const UserElementData& e) { return SortValue::Int(SortingHelper::ChipsetMainStatSort(e)); });
    set(kSORTING_TYPE::ChipsetOptionStat, [](const UserElementData& e) { return SortValue::Int(SortingHelper::ChipsetOptionStatSort(e)); });

    // Items.
    set(kSORTING_TYPE::ItemTypeAscending, [](const UserElementData& e) {
        const Item* row = ItemRow(e.INDEX());
        // The negation puts the highest item type value first; ItemTypeDescending puts the lowest
        // first.
        return row ? SortValue::Int(-static_cast<int>(row->ItemType)) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::ItemTypeDescending, [](const UserElementData& e) {
        const Item* row = ItemRow(e.INDEX());
        return row ? SortValue::Enum(row->ItemType) : SortValue::Unknown();
    });
    set(kSORTING_TYPE::ItemTypeBanner, [](const UserElementData& e) {
        const Item* row = ItemRow(e.INDEX());
        // A banner gives true and therefore comes after the other items.
        return row ? SortValue::Bool(row->ItemType == Item::kITEM_TYPE::Banner) : SortValue::Unknown();
    });
    return table;
}

// ---- Chipset options ------------------------------------------------------------

using OptionPair = std::pair<kSTAT, kVALUE_TYPE>;

// The stat and value type each option choice stands for.
std::optional<OptionPair> PairOfChoice(kFILTER_TYPE type) {
    // A choice is a stat together with a value type. The last four stats have a Rage choice alone.
    // Anything else, such as a grade choice, gives nothing, and SortChipset then logs and ignores
    // it.
    switch (type) {
    case kFILTER_TYPE::OPTION_ATK_ADD: return OptionPair{kSTAT::ATK, kVALUE_TYPE::Add};
    case kFILTER_TYPE::OPTION_ATK_RAGE: return OptionPair{kSTAT::ATK, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_DEF_ADD: return OptionPair{kSTAT::DEF, kVALUE_TYPE::Add};
    case kFILTER_TYPE::OPTION_DEF_RAGE: return OptionPair{kSTAT::DEF, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_HP_ADD: return OptionPair{kSTAT::HP, kVALUE_TYPE::Add};
    case kFILTER_TYPE::OPTION_HP_RAGE: return OptionPair{kSTAT::HP, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_SPD_ADD: return OptionPair{kSTAT::SPD, kVALUE_TYPE::Add};
    case kFILTER_TYPE::OPTION_SPD_RAGE: return OptionPair{kSTAT::SPD, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_BP_ADD: return OptionPair{kSTAT::BP, kVALUE_TYPE::Add};
    case kFILTER_TYPE::OPTION_BP_RAGE: return OptionPair{kSTAT::BP, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_CRI_RAGE: return OptionPair{kSTAT::CRI, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_CRI_DMG_RAGE: return OptionPair{kSTAT::CRI_DMG, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_EFT_HIT_RAGE: return OptionPair{kSTAT::EFT_HIT, kVALUE_TYPE::Rage};
    case kFILTER_TYPE::OPTION_EFT_RES_RAGE: return OptionPair{kSTAT::EFT_RES, kVALUE_TYPE::Rage};
    default: return std::nullopt;
    }
}

// One sub-option slot as the chipset order reads it: nothing for an empty slot
// or one whose option row is absent.
struct SlotOption {
    const ChipsetOptionGroupData* group = nullptr;
    int value = 0;
};

std::array<SlotOption, 3> SlotOptions(const UserChipsetData& chipset) {
    std::array<SlotOption, 3> slots;
    for (int n = 1; n <= 3; ++n) {
        const int optionTid = chipset.GetOptionTid(n);
        if (optionTid == 0) continue;
        const ChipsetOptionGroupData* group = Tables().GetChipsetOptionGroupData(optionTid);
        if (!group) LogListRuleOnce("List rules: no chipset option row " + std::to_string(optionTid));
        // The chipset numbers its slots from 1 and the array from 0. The value is stored even when
        // the option row is absent, so readers must test group first, as Matches and OptionRank
        // do.
        slots[static_cast<size_t>(n - 1)] = SlotOption{group, chipset.GetOptionValue(n)};
    }
    return slots;
}

// Both halves must agree: a slot with ATK as Add does not match a choice of ATK as Rage.
bool Matches(const SlotOption& slot, const OptionPair& pair) {
    return slot.group && slot.group->SubStatType == pair.first && slot.group->SubValueType == pair.second;
}

// Pick-up order first, then the smaller value; an empty slot after every option.
int OptionRank(const SlotOption& slot) {
    if (!slot.group) return INT_MAX;
    const ChipsetPickupOptionData* pickup = Tables().GetChipsetPickupOptionData(slot.group->SubStatType, slot.group->SubValueType);
    if (!pickup) {
        LogListRuleOnce("List rules: no chipset pick-up row for stat " + std::to_string(static_cast<int>(slot.group->SubStatType)) +
                        " and value type " + std::to_string(static_cast<int>(slot.group->SubValueType)));
        return INT_MAX;
    }
    // The pick-up order leads as long as values stay below 10000. Order 3 with value 250 gives
    // 30250, and even 39999 stays under the 40000 where order 4 begins.
    return ClampToInt(int64_t{pickup->Sort} * 10000 + slot.value);
}

} // namespace

// ---- Key table ------------------------------------------------------------------

const KeyFunc& SortingHelper::GetSortFunc(kSORTING_TYPE type) {
    // The table is built at the first call and lives until the program ends, so references
    // returned from here can be kept.
    static const std::array<KeyFunc, kSORTING_TYPE_COUNT> m_DictionaryOfSortFunc = BuildKeyTable();
    // A negative enumerator becomes a huge unsigned number, so the single comparison below catches
    // values on both sides of the range. Such a key returns Unknown for each entry and changes no
    // order.
    const auto position = static_cast<size_t>(type);
    if (position >= m_DictionaryOfSortFunc.size()) {
        static const KeyFunc unknown = [](const UserElementData&) { return SortValue::Unknown(); };
        LogListRuleOnce("List rules: sort key " + std::to_string(static_cast<int>(type)) + " does not exist");
        return unknown;
    }
    return m_DictionaryOfSortFunc[position];
}

const std::array<kSTAT, 11>& SortingHelper::StatKeysOrder() {
    // The positions run from 0 for ATK to 10 for AVD and serve as offsets into the stat
    // enumerators in BuildKeyTable.
    static const std::array<kSTAT, 11> stats{kSTAT::ATK, kSTAT::DEF, kSTAT::HP, kSTAT::SPD, kSTAT::BP, kSTAT::CRI,
                                             kSTAT::CRI_DMG, kSTAT::EFT_HIT, kSTAT::EFT_RES, kSTAT::HIT, kSTAT::AVD};
    return stats;
}

std::string SortingHelper::CollationLocale() {
    const std::string language = LocalizationSettings::GetCurrentLanguage();
    if (language == "Korean") return "ko";
    if (language == "English") return "en";
    if (language == "Japanese") return "ja";
    // A plain "Chinese" is collated like the simplified script; the traditional script has its own
    // order.
    if (language == "ChineseSimplified" || language == "Chinese") return "zh-Hans";
    if (language == "ChineseTraditional") return "zh-Hant";
    return {};
}

// Returns positions, not entries: a result of 2, 0, 1 means the third entry comes first. The input
// stays as it is, and the caller has to apply the order.
std::vector<uint32_t> SortingHelper::StableOrder(std::span<const UserElementData* const> entries,
                                                 std::span<const KeyFunc* const> keys) {
    const size_t count = entries.size();
    const size_t width = keys.size();
    // One row per entry, one column per key: with three keys, key 1 of entry 2 is at 2 * 3 + 1 =
    // 7. Computing the values first means each key runs once per entry and cannot change its
    // answer during the sort.
    std::vector<SortValue> values(count * width);
    bool hasText = false;
    for (size_t i = 0; i < count; ++i) {
        for (size_t k = 0; k < width; ++k) {
            SortValue& value = values[i * width + k];
            // A hole in the list has no value to give; it goes last.
            value = entries[i] ? (*keys[k])(*entries[i]) : SortValue::Unknown();
            hasText = hasText || value.Kind() == SortValue::kKIND::Text;
        }
    }
    // The language matters to text values alone, so it is looked up just when a key produced one.
    const std::string locale = hasText ? CollationLocale() : std::string();

    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const SortValue* left = &values[a * width];
        const SortValue* right = &values[b * width];
        for (size_t k = 0; k < width; ++k) {
            const int result = SortValue::Compare(left[k], right[k], locale);
            if (result != 0) return result < 0;
        }
        // Entries equal in all keys count as equal, and the stable sort then keeps them in input
        // order.
        return false;
    });
    return order;
}

// ---- Sorts ----------------------------------------------------------------------

void SortingHelper::Sort(UserList<UserElementData>& itemDatas, const SortingData& sortingData) {
    Sort<UserElementData>(itemDatas, std::span<const kSORTING_TYPE>(sortingData.types));
}

void SortingHelper::Sort(UserList<UserItemData>& itemDatas, std::span<const kSORTING_TYPE> sortingTypes) {
    if (sortingTypes.empty()) return;
    UserList<UserItemData> sorted = itemDatas;
    // The explicit template argument matters: without it the call would choose this very overload
    // and recurse without end. The sort works on a copy, and the list receives the finished order
    // afterwards.
    Sort<UserItemData>(sorted, sortingTypes);
    std::copy(sorted.begin(), sorted.end(), itemDatas.begin());
}

// The guide worn by this esper comes first, then the guides paired with the esper, then the order
// of the chosen option.
void SortingHelper::SortGuideEquipPopup(UserList<UserElementData>& itemDatas, int esperIndex, const SortingData& sortingData) {
    std::unordered_set<int> pairGuides;
    for (const GuideData* row : Tables().GetPairGuideData(esperIndex))
        if (row) pairGuides.insert(row->Index);

    const KeyFunc ownGuide = [esperIndex](const UserElementData& e) {
        const UserGuideData* guide = AsGuide(e);
        // The equipped esper is asked for its index just when there is one. A guide on another
        // esper gets 1, like an unequipped guide.
        return SortValue::Int(guide && !guide->IsEsperEmpty() && guide->GetEquipEsperIndex() == esperIndex ? 0 : 1);
    };
    std::vector<KeyFunc> secondary;
    secondary.reserve(sortingData.types.size() + 1);
    // The set is captured by reference, which holds because the sort finishes before this function
    // returns.
    secondary.push_back([&pairGuides](const UserElementData& e) { return SortValue::Int(pairGuides.contains(e.INDEX()) ? 0 : 1); });
    for (kSORTING_TYPE type : sortingData.types) secondary.push_back(GetSortFunc(type));
    Sort(itemDatas, ownGuide, secondary);
}

void SortingHelper::SortChipsetEquipPopup(UserList<UserElementData>& itemDatas,
                                          std::span<const FilteringData* const> selectedOption, int esperIndex) {
    const KeyFunc onThisEsper = [esperIndex](const UserElementData& e) {
        const UserChipsetData* chipset = AsChipset(e);
        return SortValue::Int(chipset && !chipset->IsEsperEmpty() && chipset->GetEquipEsperIndex() == esperIndex ? 0 : 1);
    };
    // SortChipset receives a pointer to a local key, so it must not keep that pointer beyond the
    // call.
    SortChipset(itemDatas, selectedOption, &onThisEsper);
}

// Sorts by the optional first key, then the sum of the selected options, then the level, then the
// best remaining option. Sum and level are negated, so high values lead; the option rank is not,
// so the smallest rank leads.
void SortingHelper::SortChipset(UserList<UserElementData>& itemDatas, std::span<const FilteringData* const> selectedOption,
                                const KeyFunc* firstCompare) {
    std::vector<OptionPair> selected;
    for (const FilteringData* choice : selectedOption) {
        if (!choice) continue;
        if (auto pair = PairOfChoice(choice->type))
            selected.push_back(*pair);
        else
            LogListRuleOnce("List rules: the chipset order ignores the choice of kind " +
                            std::to_string(static_cast<int>(choice->type)) + ", which is no option choice");
    }

    const KeyFunc selectedSum = [&selected](const UserElementData& e) {
        const UserChipsetData* chipset = AsChipset(e);
        if (selected.empty() || !chipset) return SortValue::Int(0);
        int64_t sum = 0;
        // A slot counts once even if several choices match it. With ATK Add and SPD Add selected,
        // slots of ATK Add 30, SPD Add 12 and HP Add 100 sum to 42, so the key is -42.
        for (const SlotOption& slot : SlotOptions(*chipset))
            if (std::any_of(selected.begin(), selected.end(), [&](const OptionPair& pair) { return Matches(slot, pair); }))
                sum += slot.value;
        return SortValue::Int(-sum);
    };
    const KeyFunc level = [](const UserElementData& e) {
        const UserChipsetData* chipset = AsChipset(e);
        return SortValue::Int(chipset ? -chipset->level : 0);
    };
    // The best of the options the selection leaves out: with one choice the
    // options of other kinds, with several every option.
    const KeyFunc bestOther = [&selected](const UserElementData& e) {
        const UserChipsetData* chipset = AsChipset(e);
        if (!chipset) return SortValue::Int(0);
        int best = INT_MAX;
        for (const SlotOption& slot : SlotOptions(*chipset)) {
            // An empty slot matches no choice and is considered too, but its rank is INT_MAX and
            // cannot improve the best. A chipset without a usable option therefore ends up last
            // under this key.
            const bool considered = selected.empty() || std::any_of(selected.begin(), selected.end(), [&](const OptionPair& pair) {
                                        return !Matches(slot, pair);
                                    });
            if (considered) best = std::min(best, OptionRank(slot));
        }
        return SortValue::Int(best);
    };

    // With a first key the selected sum moves back to second place; otherwise it is the primary
    // key itself. The order of the rest is the same in both cases.
    if (firstCompare) {
        const KeyFunc rest[] = {selectedSum, level, bestOther};
        Sort(itemDatas, *firstCompare, rest);
    } else {
        const KeyFunc rest[] = {level, bestOther};
        Sort(itemDatas, selectedSum, rest);
    }
}

void SortingHelper::SortEsperSelectPopup(UserList<UserElementData>& itemDatas, int currentFormationIndex,
                                         std::span<const kSORTING_TYPE> sortingTypes) {
    // The formation is read once, so all entries are judged against the same slots.
    const std::vector<int> slots = FormationSlots(currentFormationIndex);
    const KeyFunc member = [&slots](const UserElementData& e) { return SortValue::Bool(SlotOf(slots, e.INDEX()) >= 0); };
    std::vector<KeyFunc> secondary;
    secondary.push_back([&slots](const UserElementData& e) {
        const int slot = SlotOf(slots, e.INDEX());
        // Members are ordered by slot. The others share Missing and tie here, which leaves them to
        // the key added below.
        return slot >= 0 ? SortValue::Int(slot) : SortValue::Missing();
    });
    // Just the first of the given types is used; further ones have no effect on this order.
    if (!sortingTypes.empty()) secondary.push_back(GetSortFunc(sortingTypes.front()));
    Sort(itemDatas, member, secondary);
}

// ---- Value functions ------------------------------------------------------------

double SortingHelper::CalculateEsperStat(const UserElementData& itemData, kSTAT stat, bool isWithGuide) {
    // The plain stat, not negated as in the sort keys. Another entry type and an absent esper row
    // both give 0, so a caller cannot tell these cases from a real 0.
    const UserEsperData* esper = AsEsper(itemData);
    return esper ? EsperStat(*esper, stat, isWithGuide).value_or(0) : 0;
}

double SortingHelper::CalculateGuideStat(const UserElementData& itemData, kSTAT stat) {
    const UserGuideData* guide = AsGuide(itemData);
    return guide ? GuideStat(*guide, stat).value_or(0) : 0;
}

int SortingHelper::ExpItemSort(const UserElementData& itemData) {
    if (!AsItem(itemData)) return 0;
    // Chipset materials stop at 3: a fourth chipset row is never read.
    static const std::array<std::string, 11> kKEYS{
        "Item_Exp_Guide_1", "Item_Exp_Actor_1", "Item_Exp_Chipset_1", "Item_Exp_Guide_2", "Item_Exp_Actor_2",
        "Item_Exp_Chipset_2", "Item_Exp_Guide_3", "Item_Exp_Actor_3", "Item_Exp_Chipset_3", "Item_Exp_Guide_4",
        "Item_Exp_Actor_4"};
    for (const std::string& key : kKEYS) {
        std::optional<int> itemIndex = ConfigFirstValue(key);
        // An experience item returns its own negated code, so these items precede the rest and
        // higher codes lead: -1203 comes before -1201, and anything else gives 0. The sequence of
        // the keys above does not affect the result.
        if (itemIndex && *itemIndex == itemData.INDEX()) return -*itemIndex;
    }
    return 0;
}

int SortingHelper::ChipsetMainStatSort(const UserElementData& data) {
    const UserChipsetData* chipset = AsChipset(data);
    if (!chipset) return 0;
    // The main stat takes two lookups: the chipset's row gives its type group, and the group with
    // the current level gives the stat and its value. If either row is absent the result is 0,
    // which sorts after any positive score once that is negated.
    const ChipsetData* row = Tables().GetChipsetData(chipset->INDEX());
    if (!row) {
        LogListRuleOnce("List rules: no chipset row " + std::to_string(chipset->INDEX()));
        return 0;
    }
    const ChipsetLevelData* levelRow = Tables().GetChipsetLevelData(row->ChipsetTypeGroup, chipset->LEVEL());
    if (!levelRow) {
        LogListRuleOnce("List rules: no chipset level row for type group " +
                        std::to_string(static_cast<int>(row->ChipsetTypeGroup)) + " at level " + std::to_string(chipset->LEVEL()));
        return 0;
    }
    // The stat type leads and the value decides within it, as long as values stay below 10000.
    // Type 2 with value 350 gives -20350. The 64-bit product keeps a large type from overflowing
    // before the clamp.
    return ClampToInt(-(int64_t{static_cast<int>(levelRow->MainStatType)} * 10000 + levelRow->MainValue));
}

int SortingHelper::ChipsetOptionStatSort(const UserElementData& data) {
    const UserChipsetData* chipset = AsChipset(data);
    if (!chipset) return 0;
    static const std::array<std::string, 3> kOPEN_KEYS{"Item_Chipset_SubOpenLv_1", "Item_Chipset_SubOpenLv_2",
                                                       "Item_Chipset_SubOpenLv_3"};
    int64_t best = 0;
    for (int n = 1; n <= 3; ++n) {
        std::optional<int> openLevel = ConfigFirstValue(kOPEN_KEYS[static_cast<size_t>(n - 1)]);
        // Without its opening level a slot counts as closed, and so do the later ones.
        if (!openLevel || chipset->LEVEL() < *openLevel) break;
        const int optionTid = chipset->GetOptionTid(n);
        if (optionTid == 0) {
            LogListRuleOnce("List rules: an open chipset sub-option slot holds no option");
            // An open slot without an option is passed over, and the later slots are still read.
            continue;
        }
        const ChipsetOptionGroupData* group = Tables().GetChipsetOptionGroupData(optionTid);
        if (!group) {
            LogListRuleOnce("List rules: no chipset option row " + std::to_string(optionTid));
            continue;
        }
        // Stat type leads, then value type, then the value, provided values stay below 50000. Stat
        // 2 with value type 1 and value 40 scores 200040; with value type 2 it scores 250040.
        const int64_t score = int64_t{static_cast<int>(group->SubStatType)} * 100000 +
                              int64_t{static_cast<int>(group->SubValueType) - 1} * 50000 + chipset->GetOptionValue(n);
        best = std::max(best, score);
    }
    // Just the best slot counts, not the sum. A chipset with no readable open option keeps 0 and
    // comes after those with a positive score.
    return ClampToInt(-best);
}
