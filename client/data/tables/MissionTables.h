/*
 * Defines the rows of the mission, achievement, mail and attendance tables. BRACKWEN_FIELDS names
 * the members that take part in record mapping, so a new column needs both a member and an entry
 * there. A mission refers to a MissionClassID row for what is counted and, through ListGroup, to a
 * player record for how far the player has come. An attendance board is one AttendanceGroupData
 * row whose days are the AttendanceListData rows carrying its number.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// What a mission class counts: the subject, the action (numbered from 1 for
// each subject) and the filter (read together with the subject).
enum class kMISSION_GROUP1 {
    User = 1, Esper = 2, Guide = 3, Chipset = 4, Combination = 5, Sweep = 6, Battle = 7, Campaign = 8,
    DailyDungeon = 9, Simulation = 10, Explore = 11, Item = 12, Gacha = 13, Mission = 14
};
// Numbers repeat across subjects, so a value means something only beside its kMISSION_GROUP1: 2 is
// BattleHealing under Battle and UseItem under Item. Names with the same number compare equal and
// cannot be separate cases of one switch.
enum class kMISSION_GROUP2 {
    AccountLevelUp = 1, LoginCount = 2, CollectTitle = 3, CollectIllust = 4, GuidingStory = 5, CollectEsper = 6, CollectGuide = 7,
    EsperLevelUp = 1, EsperPromotion = 2, EsperSkillLevelUp = 3, EsperImprintMemory = 4,
    GuideLevelUp = 1, GuidePromotion = 2, GuideFusion = 3,
    ChipsetLevelUp = 1, ChipsetDecomposition = 2, ChipsetGrandEssence = 3, ChipsetReset = 4,
    Combination = 1,
    Sweep = 1,
    BattleKillEnemy = 1, BattleHealing = 2, BattleDamage = 3, BattleEnemyDebuff = 4, BattleFriendlyBuff = 5,
    BattleGuidingSkill = 6, BattleSpecialSkill = 7, BattleClear = 8, BattleWeaknessAttack = 9,
    UseNPC = 1, ClearNormalMode = 2, ClearHardMode = 3, ClearBossStage = 4,
    StageClear = 1, TeamBuff = 2,
    PlayChallengeBattle = 1, ChallengeBattleAchieve = 2, ScoreAchieve = 3,
    ExploreCount = 1,
    ShopPurchase = 1, UseItem = 2,
    AllTypeGacha = 1, LimitedGacha = 2, RegularGacha = 3,
    MissionComplete = 1, DailyMissionComplete = 2, WeeklyMissionComplete = 3
};
// Numbers are shared here too: 10 is MainStory, SpecificType, BattleTurn and SpecificChapter among
// others, and 32 is both SpecificChapterTeam and SpecificDungeonTeam. Two equal filters mean the
// same thing only if their subjects are equal as well.
enum class kMISSION_GROUP3 {
    None = 0, All = 1, Grade = 20, Team = 21, Elemental = 22, SpecificCharacter = 23, GradeTeam = 30, TeamElemental = 31,
    SpecificChapterTeam = 32, SpecificChapterElemental = 33, SpecificChapterTeamElemental = 34, SpecificStageTeam = 35,
    SpecificStageElemental = 36, SpecificStageTeamElemental = 37, MainStory = 10, GuidingStory = 11, SpecificType = 10,
    SpecificBattleContents = 10, BattleTurn = 10, BattleHealing = 11, BattleDamage = 12, EnemyDebuffDuration = 13,
    AlliesBuffDuration = 14, PairGuide = 15, SpecificChapter = 10, SpecificStage = 11, SpecificDungeon = 10,
    SpecificTeamDungeon = 11, SpecificDungeonTeam = 32, SpecificDungeonElemental = 33, SpecificDungeonTeamElemental = 34,
    SpecificSeason = 10, SimulationHealing = 11, SimulationDamage = 12, SimulationTurn = 13, SpecificItem = 10,
    SpecificGachaType = 10, ChapterTeam = 32, ChapterElemental = 33, ChapterTeamElemental = 34
};

// One daily, weekly, challenge, achievement or pass mission.
struct MissionData {
    using kCONTENTS_TYPE = MissionDataKeys::kCONTENTS_TYPE;
    // Achieve means the target is reached and the reward is still to be taken; Achieved means it
    // has been taken. The names differ by one letter, so a mix-up compiles without complaint.
    enum class kMISSION_STATE { InProgress = 0, Achieve = 1, Achieved = 2 };
    enum class kREWARD_TYPE { Actor = 1, Guide = 2, Item = 3, Chipset = 4 };

    struct ResetTypeData {
        kRESET_TYPE Type = kRESET_TYPE::None;
        std::string Value;
        BRACKWEN_FIELDS(Type, Value)
    };
    struct IntValue {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct RewardItemData {
        // Starts at 0, a number none of the names has, so an unset type differs from each named
        // one.
        kREWARD_TYPE RewardType{};
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };

    int Index = 0;
    // A plain number, so it can hold a pass's own list number as well as a kCONTENTS_TYPE value.
    // Read it through GetContentsType unless the written number itself is wanted, because 0 is
    // resolved there.
    int MissionContentsType = 0;
    std::vector<ResetTypeData> ResetType;
    // The Index of the class row. Inside this struct the name means this number and hides the type
    // of the same name.
    int MissionClassID = 0;
    std::vector<IntValue> MissionParameter;
    // The target counts as met when the record's value is equal or higher.
    int MissionClearCount = 0;
    // The player's achievement record that holds the progress.
    int ListGroup = 0;
    // Has to equal the step in the player's record before the mission can become claimable.
    int MissionStep = 0;
    int MissionTitle_DESC = 0;
    int Mission_DESC = 0;
    std::vector<RewardItemData> RewardItem;
    int SceneID = 0;
    std::vector<IntValue> SceneParameter;
    BRACKWEN_FIELDS(Index, MissionContentsType, ResetType, MissionClassID, MissionParameter, MissionClearCount, ListGroup,
                    MissionStep, MissionTitle_DESC, Mission_DESC, RewardItem, SceneID, SceneParameter)

    // The written list; for 0, EventMission while an open pass keeps its missions under 0.
    kCONTENTS_TYPE GetContentsType() const;
    kMISSION_STATE MissionState() const;
    // The state, the player's value and value / target (a target of 0 or
    // less counts as reached: progress 1).
    void MissionStates(kMISSION_STATE& state, float& progress, int& userMissionValue) const;
    // Claimable first, then in progress, then taken; ties by Index.
    static std::vector<const MissionData*> BasicSorting(const std::vector<const MissionData*>& collection);
};

// What a mission counts.
struct MissionClassID {
    enum class kSTATUS_TYPE { Stack = 1, Max = 2 };
    int Index = 0;
    kMISSION_GROUP1 MissionGroup1{};
    kMISSION_GROUP2 MissionGroup2{};
    kMISSION_GROUP3 MissionGroup3{};
    kSTATUS_TYPE MissionStatusType{};
    BRACKWEN_FIELDS(Index, MissionGroup1, MissionGroup2, MissionGroup3, MissionStatusType)
};

// An achievement tab.
struct AchievementsData {
    enum class kCATEGORY { None = 0, User = 1, Foster = 2, Battle = 3, Item = 4 };
    int Index = 0;
    kCATEGORY AchievementCategory = kCATEGORY::None;
    int Category_DESC = 0;
    std::string IconCategory;
    std::string IconTab;
    BRACKWEN_FIELDS(Index, AchievementCategory, Category_DESC, IconCategory, IconTab)
};

// A fixed mail text that server mails name by index.
struct MailData {
    enum class kTYPE {
        Purchase = 1, Exceeding = 2, Character = 3, Push = 4, Individual = 5, Coupon = 6, GachaDateEnd = 7,
        EventDateEnd = 8, ChallengeDateEnd = 9
    };
    int Index = 0;
    bool MailLock = false;
    kTYPE MailType{};
    int Character = 0;
    int MailName = 0;
    int MailTitle = 0;
    int MailText = 0;
    int64_t MailLifeTime = 0;
    BRACKWEN_FIELDS(Index, MailLock, MailType, Character, MailName, MailTitle, MailText, MailLifeTime)
};

// An attendance board.
struct AttendanceGroupData {
    using kATTENDANCE_TYPE = AttendanceGroupDataKeys::kATTENDANCE_TYPE;
    int Index = 0;
    int Index_DESC = 0;
    kATTENDANCE_TYPE AttendanceType{};
    int RepeatType = 0;
    // Works together with AttendanceType: GetMonthlyAttendanceList takes a sold board whatever its
    // type, and a Monthly board that is not sold never enters GetCurrentDefaultAttendanceList.
    bool IsShopProduct = false;
    int ProductID = 0;
    // Lower numbers come first. GetAvailableEventAttendance ignores it and goes by the configured
    // order of types.
    int Sort = 0;
    std::string ResourceImage;
    BRACKWEN_FIELDS(Index, Index_DESC, AttendanceType, RepeatType, IsShopProduct, ProductID, Sort, ResourceImage)

    // The board starts over after its last day.
    bool IsRepeat() const { return RepeatType == 1; }
};

// One day of a board.
struct AttendanceListData {
    using Reward = AttendanceListDataKeys::Reward;
    int Index = 0;
    // The Index of the board this day belongs to, and the key its day list is stored under.
    int AttendanceGroupID = 0;
    // The day number.
    int Value = 0;
    // One day can give several rewards, and GetAttendanceRewards keeps their order.
    std::vector<Reward> RewardItem;
    BRACKWEN_FIELDS(Index, AttendanceGroupID, Value, RewardItem)
};
