#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/SkillTables.h"

struct SortingData;
struct FilteringData;

// One value a sort key gives an entry. Values of one kind compare by their
// own order (false before true, texts by the game language's collation,
// enumerations by number); Missing comes before every value and Unknown (an
// entry whose table row is absent) after every value.
class SortValue {
public:
    enum class kKIND : uint8_t { Missing = 0, Bool, Int, Enum, Double, Text, Unknown };

    SortValue() = default;
    static SortValue Missing() { return SortValue(); }
    static SortValue Unknown() { return SortValue(kKIND::Unknown); }
    static SortValue Bool(bool value) { return SortValue(kKIND::Bool, value ? 1 : 0); }
    static SortValue Int(int64_t value) { return SortValue(kKIND::Int, value); }
    static SortValue Double(double value);
    static SortValue Text(std::string value);
    template <typename E>
        requires std::is_enum_v<E>
    static SortValue Enum(E value) {
        return SortValue(kKIND::Enum, static_cast<int64_t>(value));
    }

    kKIND Kind() const { return m_Kind; }
    int64_t IntValue() const { return m_Int; }
    double DoubleValue() const { return m_Double; }
    const std::string& TextValue() const { return m_Text; }

    // Negative, zero or positive; `locale` is an ICU locale name.
    static int Compare(const SortValue& a, const SortValue& b, std::string_view locale);
    bool operator==(const SortValue& other) const { return Compare(*this, other, {}) == 0; }

private:
    explicit SortValue(kKIND kind, int64_t value = 0) : m_Kind(kind), m_Int(value) {}

    kKIND m_Kind = kKIND::Missing;
    int64_t m_Int = 0;
    double m_Double = 0;
    std::string m_Text;
};

// Puts the player's espers, guides, chipsets and items in order: a key table
// turning each sort key into a value per entry, and a stable multi-key sort,
// every key ascending (keys that put larger values first give them negated).
class SortingHelper {
public:
    enum class kSORTING_TYPE : int32_t {
        Index = 0, ItemGrade = 1, MaterialExp = 2, MaterialPromotion = 3, MaterialSkill = 4, MaterialElemental = 5,
        EsperCurrentHave = 6, EsperGrade = 7, EsperFavorite = 8, EsperLevel = 9, EsperElemental = 10,
        EsperFormation = 11, EsperFormationNumber = 12, EsperTeam = 13, EsperName = 14,
        EsperStatATK = 15, EsperStatDEF = 16, EsperStatHP = 17, EsperStatSPD = 18, EsperStatBP = 19,
        EsperStatCRI = 20, EsperStatCRI_DMG = 21, EsperStatEFT_HIT = 22, EsperStatEFT_RES = 23, EsperStatHIT = 24,
        EsperStatAVD = 25,
        EsperStatATK_WithOutGuide = 26, EsperStatDEF_WithOutGuide = 27, EsperStatHP_WithOutGuide = 28,
        EsperStatSPD_WithOutGuide = 29, EsperStatBP_WithOutGuide = 30, EsperStatCRI_WithOutGuide = 31,
        EsperStatCRI_DMG_WithOutGuide = 32, EsperStatEFT_HIT_WithOutGuide = 33, EsperStatEFT_RES_WithOutGuide = 34,
        EsperStatHIT_WithOutGuide = 35, EsperStatAVD_WithOutGuide = 36,
        GuideCurrentHave = 37, GuideGrade = 38, GuideEquipped = 39, GuideLevel = 40, GuideTeam = 41, GuideName = 42,
        GuideStatATK = 43, GuideStatDEF = 44, GuideStatHP = 45, GuideStatSPD = 46, GuideStatBP = 47,
        GuideStatCRI = 48, GuideStatCRI_DMG = 49, GuideStatEFT_HIT = 50, GuideStatEFT_RES = 51, GuideStatHIT = 52,
        GuideStatAVD = 53,
        GuidePromotion = 54, GuideLimitBreak = 55, GuideLock = 56, GuideCurrentEquipped = 57,
        GuideCurrentNotEquipped = 58, GuidePairGuideGrade = 59,
        ChipsetEquipEsper = 60, ChipsetLevel = 61, ChipsetNoneEquipEsper = 62, ChipsetLock = 63,
        ChipsetObtainDate = 64, ChipsetMainStat = 65, ChipsetOptionStat = 66,
        ItemTypeAscending = 67, ItemTypeDescending = 68, ItemTypeBanner = 69,
    };
    static constexpr int kSORTING_TYPE_COUNT = 70;

    using KeyFunc = std::function<SortValue(const UserElementData&)>;

    // The key function of a sort key; every member has one.
    static const KeyFunc& GetSortFunc(kSORTING_TYPE type);
    // The stats of the stat keys, in key order (ATK to AVD).
    static const std::array<kSTAT, 11>& StatKeysOrder();

    // Orders the list stably by the primary key, then each secondary key, all
    // ascending; every key is evaluated once per entry. The caller's list is
    // replaced by a new one.
    template <typename T>
    static void Sort(std::vector<std::shared_ptr<T>>& itemDatas, const KeyFunc& primaryKeySelector,
                     std::span<const KeyFunc> secondaryKeySelectors = {}) {
        std::vector<const KeyFunc*> keys{&primaryKeySelector};
        for (const KeyFunc& key : secondaryKeySelectors) keys.push_back(&key);
        Reorder(itemDatas, keys);
    }
    // The same with keys from the key table; an empty list of keys leaves the list as it is.
    template <typename T>
    static void Sort(std::vector<std::shared_ptr<T>>& itemDatas, std::span<const kSORTING_TYPE> sortingTypes) {
        if (sortingTypes.empty()) return;
        std::vector<const KeyFunc*> keys;
        keys.reserve(sortingTypes.size());
        for (kSORTING_TYPE type : sortingTypes) keys.push_back(&GetSortFunc(type));
        Reorder(itemDatas, keys);
    }
    // By the option's keys in order.
    static void Sort(UserList<UserElementData>& itemDatas, const SortingData& sortingData);
    // Item stacks: the new order is written into the caller's own list, place by place.
    static void Sort(UserList<UserItemData>& itemDatas, std::span<const kSORTING_TYPE> sortingTypes);

    // The equip page's guides: the guide on that esper first, then its pair
    // guides, then the rest, each band by the option's keys.
    static void SortGuideEquipPopup(UserList<UserElementData>& itemDatas, int esperIndex, const SortingData& sortingData);
    // The equip page's chipsets: those on that esper first, then SortChipset's order.
    static void SortChipsetEquipPopup(UserList<UserElementData>& itemDatas,
                                      std::span<const FilteringData* const> selectedOption, int esperIndex);
    // Chipsets by the sum of their selected options (largest first), their
    // level (highest first) and their best other option (by the pick-up
    // order); `firstCompare`, when given, decides before all of these. An empty
    // selection is no selection.
    static void SortChipset(UserList<UserElementData>& itemDatas, std::span<const FilteringData* const> selectedOption,
                            const KeyFunc* firstCompare = nullptr);
    // Espers outside formation `currentFormationIndex` first, then its members
    // in slot order, then by the first of the keys (the others are not read).
    static void SortEsperSelectPopup(UserList<UserElementData>& itemDatas, int currentFormationIndex,
                                     std::span<const kSORTING_TYPE> sortingTypes);

    // Value functions of the key table. 0 for an entry of another kind.
    static double CalculateEsperStat(const UserElementData& itemData, kSTAT stat, bool isWithGuide);
    static double CalculateGuideStat(const UserElementData& itemData, kSTAT stat);
    // The negated item index of an experience material (the items the
    // "Item_Exp_Guide_1" to _4, "Item_Exp_Actor_1" to _4 and
    // "Item_Exp_Chipset_1" to _3 rows name); 0 for anything else.
    static int ExpItemSort(const UserElementData& itemData);
    // -(main stat code x 10000 + main value); 0 when a row is absent.
    static int ChipsetMainStatSort(const UserElementData& data);
    // -(best score of the open sub options); slots open in order, so the
    // first closed slot ends the search. 0 with no open slot.
    static int ChipsetOptionStatSort(const UserElementData& data);

    // The collation locale of the game language (ICU name; "" for the root collation).
    static std::string CollationLocale();

private:
    template <typename T>
    static void Reorder(std::vector<std::shared_ptr<T>>& itemDatas, std::span<const KeyFunc* const> keys) {
        std::vector<const UserElementData*> entries;
        entries.reserve(itemDatas.size());
        for (const auto& entry : itemDatas) entries.push_back(entry.get());
        const std::vector<uint32_t> order = StableOrder(entries, keys);
        std::vector<std::shared_ptr<T>> sorted;
        sorted.reserve(itemDatas.size());
        for (uint32_t position : order) sorted.push_back(itemDatas[position]);
        itemDatas = std::move(sorted);
    }
    // The positions of the entries in sorted order.
    static std::vector<uint32_t> StableOrder(std::span<const UserElementData* const> entries,
                                             std::span<const KeyFunc* const> keys);
};

// Logs a problem with the game data once until the engine is reset, so that
// a sort over a whole collection does not repeat it per entry.
void LogListRuleOnce(const std::string& message);
