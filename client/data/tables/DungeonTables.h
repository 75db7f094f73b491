#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// The top level of the daily dungeon's menu.
class DungeonGroupData {
public:
    using KDUNGEON_GROUP = DungeonGroupDataKeys::KDUNGEON_GROUP;

    int Index = 0;
    int Index_DESC = 0;
    KDUNGEON_GROUP DungeonGroup = KDUNGEON_GROUP::None;
    BRACKWEN_FIELDS(Index, Index_DESC, DungeonGroup)
};

// What a group of daily-dungeon stages yields.
class DungeonMainGroupData {
public:
    using kMAIN_GROUP = DungeonMainGroupDataKeys::kMAIN_GROUP;
    struct ShowItemData {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    int Index_DESC = 0;
    DungeonGroupData::KDUNGEON_GROUP DungeonGroup = DungeonGroupData::KDUNGEON_GROUP::None;
    kMAIN_GROUP MainGroup = kMAIN_GROUP::None;
    std::string ShowItem;
    std::string PrefabSlot;
    int PrefabSlot_DESC = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, DungeonGroup, MainGroup, ShowItem, PrefabSlot, PrefabSlot_DESC)
};

// A sub-group of a main group (one per affiliation for promotion and skill materials).
class DungeonSubGroupData {
public:
    using kSUB_GROUP = DungeonSubGroupDataKeys::kSUB_GROUP;

    int Index = 0;
    int DungeonInfo_DESC = 0;
    DungeonMainGroupData::kMAIN_GROUP MainGroup = DungeonMainGroupData::kMAIN_GROUP::None;
    kSUB_GROUP SubGroup = kSUB_GROUP::None;
    kTEAM_TYPE ConditionTeam = kTEAM_TYPE::None;
    std::vector<DungeonMainGroupData::ShowItemData> ShowItem;
    std::string PrefabBanner;
    BRACKWEN_FIELDS(Index, DungeonInfo_DESC, MainGroup, SubGroup, ConditionTeam, ShowItem, PrefabBanner)
};

// A numbered step of a daily-dungeon sub-group.
class DungeonStageGroupData : public StageGroupData {
public:
    int Index = 0;
    DungeonSubGroupData::kSUB_GROUP SubGroup = DungeonSubGroupData::kSUB_GROUP::None;
    int StageID = 0;
    int StageStep = 0;
    BRACKWEN_FIELDS(Index, SubGroup, StageID, StageStep)

    int INDEX() const override { return Index; }
    int MAIN_GROUP() const override { return 0; }
    int SUB_GROUP() const override { return static_cast<int>(SubGroup); }
    std::vector<int> STAGE() const override { return {StageID}; }
    bool IsNormalBattle() const override { return true; }
    bool IsHardBattle() const override { return false; }
    // Text 316025 with the step number.
    std::string GetStageNumberText() const override;
};

// One season of the challenge boss.
class ChallengeBossData {
public:
    struct GroupData {
        int Group = 0;
        BRACKWEN_FIELDS(Group)
    };
    struct RewardItemData {
        kREWARD_TYPE RewardType = kREWARD_TYPE::Item;
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };

    int Index = 0;
    int Season = 0;
    int BossActorID = 0;
    int BossDesc = 0;
    int StageSeqID = 0;
    // "yyyyMMddHHmm", Korean time, both ends inclusive.
    std::string ChallengeStartDay;
    std::string ChallengeEndDay;
    std::vector<GroupData> ChallengeDamageID;
    // Text ids of the grade names, grade 1 first.
    std::vector<GroupData> GradeGroup;
    // Per grade, grade 1 first: the most boss hit points left, in percent, that still reaches it.
    std::vector<GroupData> HpGroup;
    std::vector<RewardItemData> RewardItemGroup1;
    std::vector<RewardItemData> RewardItemGroup2;
    std::vector<RewardItemData> RewardItemGroup3;
    std::vector<RewardItemData> RewardItemGroup4;
    BRACKWEN_FIELDS(Index, Season, BossActorID, BossDesc, StageSeqID, ChallengeStartDay, ChallengeEndDay,
                    ChallengeDamageID, GradeGroup, HpGroup, RewardItemGroup1, RewardItemGroup2, RewardItemGroup3,
                    RewardItemGroup4)

    // 100 for grade 0; the grade's threshold otherwise (0 past the list).
    int GetHpGroup(int index) const;
    // Grades 1 to 4; null otherwise.
    const std::vector<RewardItemData>* GetReward(int index) const;
    // The four reward groups in grade order.
    std::vector<const std::vector<RewardItemData>*> GetRewards() const;
    // The first entry of grade 1 that is not gold; 0 when there is none.
    int RewardItemID() const;
    // The non-gold quantity of every grade reached with that much boss HP left.
    int RewardItemQty(double leftHpPercent) const;
    // "None" for grade 0; the grade's name text otherwise (empty past the list).
    std::string GetGradeString(int index) const;
};

// A damage rule of the challenge that favours some espers, elements or affiliations.
class ChallengeDamageData {
public:
    enum class kCHALLENGE_FRIEND_TYPE {
        None = 0,
        Esper_Formation = 101,
        Esper_Attack = 102,
        Elemental_Formation = 201,
        Team_Formation = 202,
        Elemental_Attack = 211,
        Team_Attack = 212,
    };
    enum class kTARGET_TYPE {
        None = 0,
        Me = 1,
        MainPlayerInsideMe = 2,
        MainPlayerOutMe = 3,
        MainPlayerAll = 4,
        HpLowMainPlayer = 11,
        HpHighMainPlayer = 12,
        AtkLowMainPlayer = 13,
        AtkHighMainPlayer = 14,
        Enemy = 21,
        EnemyAll = 22,
        EnemyBoss = 23,
        HpLowEnemy = 31,
        HpHighEnemy = 32,
        AtkLowEnemy = 33,
        AtkHighEnemy = 34,
    };

    int Index = 0;
    int Challenge_Desc = 0;
    kCHALLENGE_FRIEND_TYPE ChallengeFriendType = kCHALLENGE_FRIEND_TYPE::None;
    int ChallengeFriendValue = 0;
    kTARGET_TYPE TargetType = kTARGET_TYPE::None;
    int ConditionalType = 0;
    // A stat code the struck unit must carry; 0 for none.
    int ConditionalBuff = 0;
    // 1 a damage bonus (hundredths), 2 a debuff chance bonus (1/10000).
    int OutputType = 0;
    int OutputTarget = 0;
    int OutputBuffid = 0;
    int OutputvalueType = 0;
    int OutputValue = 0;
    BRACKWEN_FIELDS(Index, Challenge_Desc, ChallengeFriendType, ChallengeFriendValue, TargetType, ConditionalType,
                    ConditionalBuff, OutputType, OutputTarget, OutputBuffid, OutputvalueType, OutputValue)
};
