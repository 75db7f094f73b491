/*
 * Loads the level tables into the stores of TableManager and answers lookups on them, along with
 * the promotion getters of LevelLimit. Esper, guide and chipset levels are found in two steps,
 * first by grade or type and then by level, while account levels sit in one flat dictionary. Chat
 * levels are kept as a sorted list per group, and the chat queries depend on that sorting. The
 * loads have to run before the queries can find a row.
 */
#include "client/data/tables/LevelTables.h"

#include <algorithm>
#include <list>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "platform/Format.h"

int ChatLevelData::TotalExpInt() const { return platform::ParseInt(TotalExp); }

int ChatLevelData::NeedExpInt() const { return platform::ParseInt(NeedExp); }

namespace {
// Element promotion - 1 of the bonus arrays of slot `index`, or null.
template <typename T>
const T* Bonus(const std::vector<T>& slot1, const std::vector<T>& slot2, const std::vector<T>& slot3, int promotion,
               int index) {
    // Promotions count from 1 here: promotion 2 with index 3 reads element 1 of slot3. Rejecting
    // values below 1 first also keeps the cast to size_t from wrapping a negative number.
    if (promotion < 1 || index < 1 || index > 3) return nullptr;
    const std::vector<T>& slot = index == 1 ? slot1 : index == 2 ? slot2 : slot3;
    return static_cast<size_t>(promotion) <= slot.size() ? &slot[static_cast<size_t>(promotion - 1)] : nullptr;
}
} // namespace

// The promotion is the element number itself, because element 0 is the cap before the first
// promotion. Seven elements therefore serve promotions 0 to 6.
int LevelLimit::GetAscendCount(int promotion) const {
    if (promotion < 0 || static_cast<size_t>(promotion) >= LimitLevel.size()) return 0;
    return LimitLevel[static_cast<size_t>(promotion)].AscendCount;
}

// Shifted by one against GetAscendCount: promotion 1 reads element 0, and the last valid promotion
// equals the array's size.
int LevelLimit::GetCostGroup(int promotion) const {
    if (promotion < 1 || static_cast<size_t>(promotion) > AscendCostGroup.size()) return 0;
    return AscendCostGroup[static_cast<size_t>(promotion - 1)].Value;
}

kSTAT LevelLimit::GetStatType(int promotion, int index) const {
    const auto* bonus = Bonus(AddStatType1, AddStatType2, AddStatType3, promotion, index);
    return bonus ? bonus->StatType : kSTAT::None;
}

kVALUE_TYPE LevelLimit::GetValueType(int promotion, int index) const {
    const auto* bonus = Bonus(AddValueType1, AddValueType2, AddValueType3, promotion, index);
    return bonus ? bonus->ValueType : kVALUE_TYPE{};
}

// Stat, value type and amount lie in parallel arrays that are bounds-checked separately, so a
// shorter amount array gives 0 even where GetStatType finds a stat.
int LevelLimit::GetStatValue(int promotion, int index) const {
    const auto* bonus = Bonus(AddStatValue1, AddStatValue2, AddStatValue3, promotion, index);
    return bonus ? bonus->StatValue : 0;
}

// Clearing the chat store destroys the rows that GetChatLevels and GetChatLevelRow point into, so
// such pointers must not be kept past this call.
void TableManager::ReleaseLevelDatas() {
    m_Stores->m_DictOfActorLevelData.clear();
    m_Stores->m_DictOfGuideLevelData.clear();
    m_Stores->m_DictOfChipsetLevelData.clear();
    m_Stores->m_DictOfChatLevel.clear();
}

void TableManager::LoadLevelDatas() {
    LoadDataToDict(m_PathOfActorLevel, m_Stores->m_DictOfActorLevelData);
    LoadDataToDict(m_PathOfGuideLevel, m_Stores->m_DictOfGuideLevelData);
    LoadChipsetLevelDataToDict();
    // Account rows are keyed by Index, yet GetAccountLevelData looks them up by level and
    // AccountMaxLevel returns the highest key. Index must therefore equal the level in this table.
    LoadDataToDict(m_PathOfAccountLevel, m_Stores->m_DictOfAccountLevelData, [](const LevelData& row) { return row.Index; });
    LoadChatLevelDatas();
}

void TableManager::LoadChipsetLevelDataToDict() {
    LoadDataToNestedDict(
        m_PathOfChipsetLevel, m_Stores->m_DictOfChipsetLevelData, [](const ChipsetLevelData& row) { return row.ChipsetTypeGroup; },
        [](const ChipsetLevelData& row) { return row.Level; });
}

void TableManager::LoadChatLevelDatas() {
    // Rows are appended below, so loading again without this clear would double each group.
    m_Stores->m_DictOfChatLevel.clear();
    for (ChatLevelData& row : GetBundleJson<ChatLevelData>(m_PathOfChatLevel)) {
        const int group = row.ChatGroup;
        m_Stores->m_DictOfChatLevel[group].push_back(std::move(row));
    }
    for (auto it = m_Stores->m_DictOfChatLevel.begin(); it != m_Stores->m_DictOfChatLevel.end(); ++it) {
        std::vector<ChatLevelData>& levels = it.value();
        // GetChatMaxLevel takes the last row as the highest level, which holds just after this
        // sort. Rows of equal level keep their table order, and GetChatLevelRow returns the first
        // of them.
        std::stable_sort(levels.begin(), levels.end(),
                         [](const ChatLevelData& a, const ChatLevelData& b) { return a.Level < b.Level; });
    }
}

const LevelData* LevelQueries::GetLevelData(const UserCharacterData& data, int level) const {
    switch (data.CLASS()) {
    case UserCharacterData::kCLASS::Guide: return GetGuideLevelData(data.GRADE(), level);
    case UserCharacterData::kCLASS::Esper: return GetActorLevelData(data.GRADE(), level);
    default: return nullptr;
    }
}

// Checks the grade before the level, so an unknown grade gives null without a second lookup.
const ActorLevelData* LevelQueries::GetActorLevelData(kGRADE grade, int level) const {
    const auto* levels = Find(Stores()->m_DictOfActorLevelData, grade);
    return levels ? Find(*levels, level) : nullptr;
}

const GuideLevelData* LevelQueries::GetGuideLevelData(kGRADE grade, int level) const {
    const auto* levels = Find(Stores()->m_DictOfGuideLevelData, grade);
    return levels ? Find(*levels, level) : nullptr;
}

const ChipsetLevelData* LevelQueries::GetChipsetLevelData(ChipsetData::kTYPE_GROUP type, int level) const {
    const auto* levels = Find(Stores()->m_DictOfChipsetLevelData, type);
    return levels ? Find(*levels, level) : nullptr;
}

std::optional<int> LevelQueries::GetActorNeedExp(kGRADE grade, int level) const {
    const ActorLevelData* row = GetActorLevelData(grade, level);
    return row ? std::optional<int>(row->NeedExp) : std::nullopt;
}

std::optional<int> LevelQueries::GetGuideNeedExp(kGRADE grade, int level) const {
    const GuideLevelData* row = GetGuideLevelData(grade, level);
    return row ? std::optional<int>(row->NeedExp) : std::nullopt;
}

int LevelQueries::GetAccountNeedExp(int level) const {
    const LevelData* row = GetAccountLevelData(level);
    // The 1 stands in for an absent row alone; a row whose NeedExp is 0 still returns 0.
    return row ? row->NeedExp : 1;
}

// Scans all keys and so needs no order in the dictionary.
int LevelQueries::AccountMaxLevel() const {
    int maxLevel = 0;
    for (const auto& [level, row] : Stores()->m_DictOfAccountLevelData) maxLevel = std::max(maxLevel, level);
    return maxLevel;
}

const ChatLevelData* LevelQueries::GetChatLevelRow(int chatGroup, int level) const {
    const std::vector<ChatLevelData>* levels = GetChatLevels(chatGroup);
    if (!levels) return nullptr;
    for (const ChatLevelData& row : *levels)
        if (row.Level == level) return &row;
    return nullptr;
}

int LevelQueries::GetChatMaxLevel(int chatGroup) const {
    const std::vector<ChatLevelData>* levels = GetChatLevels(chatGroup);
    return levels && !levels->empty() ? levels->back().Level : 0;
}

// Matches by Index, not by address. In a chain of three, the third product gives 3 and so does a
// product outside the chain, so the result alone cannot tell them apart; an empty chain gives 0.
int LevelQueries::GetShopStepLevel(const ShopData& shopData) const {
    const std::list<const ShopData*>& chain = Tables().GetShopStepDatas(shopData);
    int position = 1;
    for (const ShopData* step : chain) {
        if (step->Index == shopData.Index) return position;
        ++position;
    }
    return static_cast<int>(chain.size());
}

const LevelData* LevelQueries::GetAccountLevelData(int level) const {
    return Find(Stores()->m_DictOfAccountLevelData, level);
}
std::vector<const LevelData*> LevelQueries::GetAccountLevelDatas() const {
    return Values(Stores()->m_DictOfAccountLevelData);
}
// Points at the stored list without copying it.
const std::vector<ChatLevelData>* LevelQueries::GetChatLevels(int chatGroup) const {
    return Find(Stores()->m_DictOfChatLevel, chatGroup);
}
