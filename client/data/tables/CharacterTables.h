#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

// Affiliation of espers and guides.
enum class kTEAM_TYPE { None = 0, CommandoRegiment = 1, Taeul = 2, DaybreakDragon = 3, NewTiger = 4, Wanderer = 5, ResearchInstitute = 6 };
BRACKWEN_ENUM_NAMES(kTEAM_TYPE, None, CommandoRegiment, Taeul, DaybreakDragon, NewTiger, Wanderer, ResearchInstitute)

// The hit reaction of a unit when struck.
enum class kDamagedType { AllyCommon = 1, EnemySkin = 10, EnemyFluid = 11, EnemyInsect = 12, EnemyIron = 13 };

// The shared face of the esper and guide rows.
class UserCharacterData {
public:
    using kCLASS = UserCharacterDataKeys::kCLASS;

    virtual ~UserCharacterData() = default;
    virtual int INDEX() const = 0;
    virtual kGRADE GRADE() const = 0;
    virtual kCLASS CLASS() const = 0;
    virtual std::string IMAGE_PATH() const = 0;
    // Text id of the display name: the name of the character row of INDEX;
    // 0 when the character table has no such row.
    virtual int NAME_INDEX() const;
    // Whether the character has no standing skeleton in the Character pack.
    bool IsNoSkeletonData() const;
    // The asset path layer above the tables looks the skeleton up by the
    // playable character's index; the runner's wiring installs it. Without it
    // no skeleton is found.
    static void SetSkeletonDataLookup(std::function<bool(int playableCharacterIndex)> isNoSkeletonData);

protected:
    UserCharacterData() = default;
    UserCharacterData(const UserCharacterData&) = default;
    UserCharacterData(UserCharacterData&&) = default;
    UserCharacterData& operator=(const UserCharacterData&) = default;
    UserCharacterData& operator=(UserCharacterData&&) = default;
};

// The six skill ids of a character, 0 for none.
struct ActorBaseSkillGroup {
    int NormalAttack = 0;
    int Active1S = 0;
    int Active2S = 0;
    int Active3S = 0;
    int Ultimate = 0;
    int Passive = 0;
    BRACKWEN_FIELDS(NormalAttack, Active1S, Active2S, Active3S, Ultimate, Passive)

    // The six ids in slot order, zeros included.
    std::array<int, 6> AllSkill() const { return {NormalAttack, Active1S, Active2S, Active3S, Ultimate, Passive}; }
};

// The actor table: espers and enemy monsters. Every row reports class Esper.
class ActorData : public UserCharacterData {
public:
    enum class kTYPE { Esper = 1, Enemy = 2 };
    struct GachaReward {
        int Reward = 0;
        BRACKWEN_FIELDS(Reward)
    };

    int Index = 0;
    kTYPE Type{};
    kGRADE Grade = kGRADE::None;
    kELEMENTAL Elemental = kELEMENTAL::None;
    int GrowType = 0;
    kTEAM_TYPE TeamType = kTEAM_TYPE::None;
    int MaxUpStat = 0;
    std::vector<GachaReward> ActorGachaReward;
    int MaxUpReward = 0;
    int MaxUpMaterial = 0;
    int SkillUpGroup = 0;
    std::string Prefab;
    kDamagedType DamagedType{};
    std::string IconPath;
    std::string PlayerIcon;
    std::string OrderActionIcon;
    int ActorLevelLimitID = 0;
    int AIGroupID = 0;
    ::StatValueGroup StatValueGroup;
    ActorBaseSkillGroup BaseSkillGroup;
    int Atk = 0;
    int Def = 0;
    int Hp = 0;
    BRACKWEN_FIELDS(Index, Type, Grade, Elemental, GrowType, TeamType, MaxUpStat, ActorGachaReward, MaxUpReward,
                    MaxUpMaterial, SkillUpGroup, Prefab, DamagedType, IconPath, PlayerIcon, OrderActionIcon,
                    ActorLevelLimitID, AIGroupID, StatValueGroup, BaseSkillGroup, Atk, Def, Hp)

    int INDEX() const override { return Index; }
    kGRADE GRADE() const override { return Grade; }
    kCLASS CLASS() const override { return kCLASS::Esper; }
    std::string IMAGE_PATH() const override { return IconPath; }

    // Normal: NormalAttack, Active: Active1S, Special: Ultimate,
    // Passive_Always: Passive; 0 for every other kind.
    int GetSkillGroup(kSkillType type) const;
};

// The skill-upgrade cost table.
struct ActorSkillup {
    struct SkillUpIndexQtyData {
        int Index = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(Index, Qty)
    };

    int Index = 0;
    int SkillUpGroup = 0;
    int SkillLevel = 0;
    std::vector<SkillUpIndexQtyData> NormalAttack;
    std::vector<SkillUpIndexQtyData> Active1S;
    std::vector<SkillUpIndexQtyData> Active2S;
    std::vector<SkillUpIndexQtyData> Active3S;
    std::vector<SkillUpIndexQtyData> Ultimate;
    std::vector<SkillUpIndexQtyData> Passive;
    BRACKWEN_FIELDS(Index, SkillUpGroup, SkillLevel, NormalAttack, Active1S, Active2S, Active3S, Ultimate, Passive)

    // The materials of the slot ActorData::GetSkillGroup picks; null for other kinds.
    const std::vector<SkillUpIndexQtyData>* GetSkillUpMaterial(kSkillType type) const;
};

// The limit-break bonus table: three bonus slots, each three parallel arrays
// indexed by limit-break step (element 0 is step 1).
struct ActorMaxup {
    int Index = 0;
    std::vector<::AddStatType> AddStatType_1;
    std::vector<::AddValueType> AddValueType_1;
    std::vector<::AddStatValue> AddStatValue_1;
    std::vector<::AddStatType> AddStatType_2;
    std::vector<::AddValueType> AddValueType_2;
    std::vector<::AddStatValue> AddStatValue_2;
    std::vector<::AddStatType> AddStatType_3;
    std::vector<::AddValueType> AddValueType_3;
    std::vector<::AddStatValue> AddStatValue_3;
    BRACKWEN_FIELDS(Index, AddStatType_1, AddValueType_1, AddStatValue_1, AddStatType_2, AddValueType_2, AddStatValue_2,
                    AddStatType_3, AddValueType_3, AddStatValue_3)

    // Step `limitBreak` of slot `index` (1 to 3). None (0) for step 0, a slot
    // outside 1 to 3, or a step beyond the slot's array.
    kSTAT GetStatType(int limitBreak, int index) const;
    kVALUE_TYPE GetValueType(int limitBreak, int index) const;
    int GetStatValue(int limitBreak, int index) const;
};

// The side-story table.
struct ActorSideStory {
    struct AscendPairSideStory {
        std::string AscendCount;
        int SideStoryDesc = 0;
        int BookID = 0;
        int SideStoryID = 0;
        int SideStoryInfoDesc = 0;
        BRACKWEN_FIELDS(AscendCount, SideStoryDesc, BookID, SideStoryID, SideStoryInfoDesc)
    };
    // A position (from 1) and its entry.
    using Entry = std::pair<int, const AscendPairSideStory*>;

    int Index = 0;
    std::vector<AscendPairSideStory> SideStoryIndex;
    BRACKWEN_FIELDS(Index, SideStoryIndex)

    // The entries that name a story ("0" and a stage id of 0 mark empty ones), in order.
    std::vector<Entry> GetActualSideStories() const;
    // Those at positions up to `promotion`.
    std::vector<Entry> GetOpenSideStories(int promotion) const;
    // Those whose stage the player has cleared.
    std::vector<Entry> GetReadSideStories() const;
};

enum class kValueConditionType { None = 0, HpPercent = 1, BpPercent = 2, SpAmount = 3, UltGaugePercent = 4, TurnCountUnder = 11, TurnCountOver = 12, CountUnder = 21, CountUpper = 22 };
enum class kInequalitySignType { None = 0, GreaterOrEqual = 1, LessOrEqual = 2, Greater = 3, Less = 4, Equal = 5 };
enum class kACTIONTYPE { None = 0, Normal = 1, Active = 2, Special = 3, Guiding = 4, RemoveBuff = 12, SkillByIndex = 13, MonsterDialogue = 21, ChallengeUINotification = 22 };

// The unit-AI table, grouped by AIGroupID; the battle's unit AI reads it.
struct ActorAI {
    int Index = 0;
    int AIGroupID = 0;
    int AIGroupSortType = 0;
    int AIGroupSortTypeValue = 0;
    int IsPlayer = 0;
    TargetType AITargetType = TargetType::None;
    kConditionalType AIConditionType = kConditionalType::None;
    kValueConditionType ValueConditionType = kValueConditionType::None;
    float ConditionTypeValue = 0;
    kInequalitySignType InequalitySignType = kInequalitySignType::None;
    kACTIONTYPE ActionType = kACTIONTYPE::None;
    int ActionValue = 0;
    TargetType ChangeTarget = TargetType::None;
    int TargetFit = 0;
    int RepeatCount = 0;
    int AIPassGroup = 0;
    int AIPassType = 0;
    BRACKWEN_FIELDS(Index, AIGroupID, AIGroupSortType, AIGroupSortTypeValue, IsPlayer, AITargetType, AIConditionType,
                    ValueConditionType, ConditionTypeValue, InequalitySignType, ActionType, ActionValue, ChangeTarget,
                    TargetFit, RepeatCount, AIPassGroup, AIPassType)
};
