#pragma once
#include <string>
#include <vector>

#include "client/data/tables/ChatRewardData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

class UserEsperData;
class UserGuideData;

// The base row of every level table.
class LevelData {
public:
    int Index = 0;
    int Level = 0;
    // Experience accumulated up to this level.
    int TotalExp = 0;
    // Experience needed for the next level.
    int NeedExp = 0;
    BRACKWEN_FIELDS(Index, Level, TotalExp, NeedExp)

    virtual ~LevelData() = default;
    LevelData() = default;
    LevelData(const LevelData&) = default;
    LevelData(LevelData&&) = default;
    LevelData& operator=(const LevelData&) = default;
    LevelData& operator=(LevelData&&) = default;

    virtual kGRADE GetGrade() const { return kGRADE::None; }
};

// Esper levels, by grade.
class ActorLevelData : public LevelData {
public:
    kGRADE GradeGroup = kGRADE::None;
    BRACKWEN_FIELDS(Index, Level, TotalExp, NeedExp, GradeGroup)

    kGRADE GetGrade() const override { return GradeGroup; }
};

// Guide levels, by grade.
class GuideLevelData : public LevelData {
public:
    kGRADE GradeGroup = kGRADE::None;
    BRACKWEN_FIELDS(Index, Level, TotalExp, NeedExp, GradeGroup)

    kGRADE GetGrade() const override { return GradeGroup; }
};

// Chipset levels, by chipset type: the main option's value at each level.
class ChipsetLevelData : public LevelData {
public:
    ChipsetData::kTYPE_GROUP ChipsetTypeGroup = ChipsetData::kTYPE_GROUP::None;
    kSTAT MainStatType = kSTAT::None;
    kVALUE_TYPE MainValueType{};
    int MainValue = 0;
    BRACKWEN_FIELDS(Index, Level, TotalExp, NeedExp, ChipsetTypeGroup, MainStatType, MainValueType, MainValue)
};

// An AI-chat affinity level of a chat pair group.
struct ChatLevelData {
    int Index = 0;
    int ChatGroup = 0;
    int Level = 0;
    // Decimal numbers written as text.
    std::string TotalExp;
    std::string NeedExp;
    ChatRewardData Reward;
    BRACKWEN_FIELDS(Index, ChatGroup, Level, TotalExp, NeedExp, Reward)

    // The texts as 32-bit integers; 0 when a text is not one.
    int TotalExpInt() const;
    int NeedExpInt() const;
    bool HasReward() const { return !Reward.RewardType.empty(); }
};

// The level caps, costs and stat bonuses of promotions, for espers and guides.
struct LevelLimit {
    struct AscendCountData {
        int AscendCount = 0;
        BRACKWEN_FIELDS(AscendCount)
    };
    struct CostGroupData {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    // Element 0 is the cap without promotion, the last the highest cap.
    std::vector<AscendCountData> LimitLevel;
    // Element 0 belongs to promotion 1, as in the bonus arrays.
    std::vector<CostGroupData> AscendCostGroup;
    std::vector<::AddStatType> AddStatType1;
    std::vector<::AddValueType> AddValueType1;
    std::vector<::AddStatValue> AddStatValue1;
    std::vector<::AddStatType> AddStatType2;
    std::vector<::AddValueType> AddValueType2;
    std::vector<::AddStatValue> AddStatValue2;
    std::vector<::AddStatType> AddStatType3;
    std::vector<::AddValueType> AddValueType3;
    std::vector<::AddStatValue> AddStatValue3;
    BRACKWEN_FIELDS(Index, LimitLevel, AscendCostGroup, AddStatType1, AddValueType1, AddStatValue1, AddStatType2,
                    AddValueType2, AddStatValue2, AddStatType3, AddValueType3, AddStatValue3)

    // The level cap at that promotion; 0 for a promotion the row does not reach.
    int GetAscendCount(int promotion) const;
    // 0 for promotion 0 and for a promotion the row does not reach.
    int GetCostGroup(int promotion) const;
    // Bonus `index` (1 to 3) of that promotion; None (0) for promotion 0, an
    // index outside 1 to 3 or a promotion the arrays do not reach.
    kSTAT GetStatType(int promotion, int index) const;
    kVALUE_TYPE GetValueType(int promotion, int index) const;
    int GetStatValue(int promotion, int index) const;
};
