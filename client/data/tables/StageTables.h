#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

namespace Brackwen::StageNodeTool {
class StageJsonData;
}

// The entry cost of a stage.
class StageReqData {
public:
    enum class kTYPE { Stamina = 0, DailyTicket = 1, ChallengeTicket = 2 };

    int ItemID = 0;
    int Value = 0;
    BRACKWEN_FIELDS(ItemID, Value)

    // DailyTicket for the daily dungeon ticket, Stamina for every other cost.
    kTYPE NeedType() const;
    int NeedCurrency() const { return Value; }
    bool IsFree() const { return ItemID == 0 && Value == 0; }
    // Whether the player holds at least Value of ItemID.
    bool IsHavingReqCurrency() const;
};

// The reward groups of a stage.
class StageRewardData {
public:
    // Selection flags, combined with FlagExtension::Add.
    enum class kGROUP { No = 1, FirstClear = 2, PurposeAllclear = 4, NormalClear = 8 };

    int FirstClear = 0;
    int PurposeAllclear = 0;
    int NormalClear = 0;
    BRACKWEN_FIELDS(FirstClear, PurposeAllclear, NormalClear)

    // Item code to total quantity over the chosen groups (first clear, normal
    // clear, all goals, a repeated group once), in order of first sight. Reward
    // kind and chance are not considered.
    ItemQuantities GetRewardItems(kGROUP group) const;
};

// One stage: a story, a battle, or a battle framed by stories.
class StageSeqData {
public:
    using kTYPE = StageSeqDataKeys::kTYPE;
    enum class kSTAGE_TYPE {
        MainStoryOnly = 1,
        MainStory_Battle = 2,
        Battle_MainStory = 3,
        MainStory_Battle_MainStory = 4,
        SideStory = 11,
        SideStory_Battle = 12,
        Battle_SideStory = 13,
        SideStory_Battle_SideStory = 14,
        BattleOnly = 21,
        BossBattle = 31,
        Dispatch = 101,
        Simulation = 201,
        Event = 501,
    };
    // The rule of one formation position.
    struct FormSlot {
        enum class kTYPE { User = 1, Experience = 2, Block = 3 };
        kTYPE Type = kTYPE::User;
        // For a trial slot, the lent character's row.
        int Value = 0;
        BRACKWEN_FIELDS(Type, Value)

        // Block for type 3; otherwise Experience when Value is set; otherwise User.
        kTYPE GetSlotRule() const;
    };
    struct StagePurpose {
        int Purpose = 0;
        BRACKWEN_FIELDS(Purpose)
    };
    struct TeamBuffSkill {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct TeamBuffDesc {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct StageSkill {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    int Index_DESC = 0;
    kTYPE BattleType = kTYPE::MainNormal;
    int BattleTypeValue = 0;
    int WaveCount = 0;
    int TurnCount = 0;
    bool IsBattle = false;
    bool IsBoss = false;
    bool IsItemSelectSweep = false;
    kSTAGE_TYPE StageType = kSTAGE_TYPE::MainStoryOnly;
    int SoundID = 0;
    std::string DirectionFile1;
    std::string DirectionFile2;
    // 0 for no limit.
    int DailyLimitCount = 0;
    bool IsActorChange = false;
    std::vector<FormSlot> Slot;
    int RewardAccountExp = 0;
    std::vector<StagePurpose> BattlePurposeID;
    StageRewardData RewardGroup;
    StageReqData Reqtype;
    kTEAM_TYPE DungeonConditionTeam = kTEAM_TYPE::None;
    bool IsTeamBuff = false;
    std::vector<TeamBuffSkill> TeamBuffSkillGroup;
    std::vector<TeamBuffDesc> TeamBuffInfo_DESC;
    std::vector<StageSkill> StageSkillGroup;
    int ContentUnlock = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, BattleType, BattleTypeValue, WaveCount, TurnCount, IsBattle, IsBoss,
                    IsItemSelectSweep, StageType, SoundID, DirectionFile1, DirectionFile2, DailyLimitCount,
                    IsActorChange, Slot, RewardAccountExp, BattlePurposeID, RewardGroup, Reqtype, DungeonConditionTeam,
                    IsTeamBuff, TeamBuffSkillGroup, TeamBuffInfo_DESC, StageSkillGroup, ContentUnlock)

    // MainHard for a hard stage, MainNormal for every other kind.
    kTYPE NormalOrHard() const { return BattleType == kTYPE::MainHard ? kTYPE::MainHard : kTYPE::MainNormal; }
    std::string BattleTypeText() const;
    bool IsCleared() const;
    // -1 and false without a daily limit; else the clears left today and true.
    bool TryGetRestClearCount(int& restClearCount) const;

    // Plays a story-only stage: the start request, the first story, the
    // second one when there is one, then the end request. `onError` runs when
    // the start is refused or fails, and nothing is played. `stageEndedCallback`
    // runs once the end request is answered, failed or not: the story is over
    // either way, and whether the stage counts as cleared is the player data's
    // to say.
    void StartScenarioStage(std::function<void()> onError, std::function<void()> stageEndedCallback) const;
    void OnEndScenarioStage(std::function<void()> stageEndedCallback) const;
    void ReqEndStage(std::function<void()> stageEndedCallback) const;

    // What a story-only stage needs of the layers above the tables: the stage
    // requests and the story player. The runner's wiring installs the battle
    // entry's; without them the start counts as failed and the end as done.
    struct ScenarioStagePlayer {
        // Sends the start (or end, cleared) request of the stage; the callback hears whether it failed.
        std::function<void(int index, std::function<void(bool isError)>)> ReqStageStart;
        std::function<void(int index, std::function<void(bool isError)>)> ReqStageEnd;
        // Enters the story file for the stage; the callback runs when the story ends.
        std::function<void(const StageSeqData& stage, const std::string& storyFile, std::function<void()> onEnd)> EnterStory;
    };
    static void SetScenarioStagePlayer(ScenarioStagePlayer player);
};

// One chapter, keyed by its chapter number.
class ChapterGroupData {
public:
    int Index = 0;
    int ChapterString = 0;
    int ChapterResource = 0;
    int ContentUnlock = 0;
    int StageMainGroup = 0;
    // The chapter's stage-map file.
    std::string StageNode;
    BRACKWEN_FIELDS(Index, ChapterString, ChapterResource, ContentUnlock, StageMainGroup, StageNode)

    // The stage map named by StageNode (client/data/tables/StageJsonData.h); nothing
    // when the pack has no such map or it does not read.
    std::optional<Brackwen::StageNodeTool::StageJsonData> StageNodeJson() const;
    // The asset path layer above the tables reads a map by its file name; the
    // runner's wiring installs it. Without it there is no map.
    static void SetStageMapReader(
        std::function<std::optional<Brackwen::StageNodeTool::StageJsonData>(const std::string& stageNodeFileName)> reader);

    // Labels of the stage-map editor.
    std::string EditorStringOfNode() const { return "<color=#8F8F8F>StageNode</color> " + StageNode; }
    std::string EditorStringOfMainGroup() const;
};

// One spot of a stage list: a chapter's spot or a daily-dungeon step.
class StageGroupData {
public:
    virtual ~StageGroupData() = default;
    virtual int INDEX() const = 0;
    virtual int MAIN_GROUP() const = 0;
    virtual int SUB_GROUP() const = 0;
    virtual std::vector<int> STAGE() const = 0;
    virtual bool IsNormalBattle() const = 0;
    virtual bool IsHardBattle() const = 0;
    virtual std::string GetStageNumberText() const = 0;

protected:
    StageGroupData() = default;
    StageGroupData(const StageGroupData&) = default;
    StageGroupData(StageGroupData&&) = default;
    StageGroupData& operator=(const StageGroupData&) = default;
    StageGroupData& operator=(StageGroupData&&) = default;
};

// A spot of a chapter, with its normal and hard stage.
class StageChapterGroupData : public StageGroupData {
public:
    struct BookOpenConditionStage {
        int ID = 0;
        BRACKWEN_FIELDS(ID)
    };

    int Index = 0;
    int StageMainGroup = 0;
    int StageSubGroup = 0;
    // 0 for none.
    int StageNormal = 0;
    int StageHard = 0;
    std::vector<BookOpenConditionStage> BookID;
    BRACKWEN_FIELDS(Index, StageMainGroup, StageSubGroup, StageNormal, StageHard, BookID)

    int INDEX() const override { return Index; }
    int MAIN_GROUP() const override { return StageMainGroup; }
    int SUB_GROUP() const override { return StageSubGroup; }
    std::vector<int> STAGE() const override { return {StageNormal, StageHard}; }
    bool IsNormalBattle() const override { return IsBattleStage(StageNormal); }
    bool IsHardBattle() const override { return IsBattleStage(StageHard); }
    // Text 357049 with the chapter and the spot number.
    std::string GetStageNumberText() const override;
    // The stage row's IsBattle; false when the row is absent.
    static bool IsBattleStage(int stageIndex);
    // Whether the spot offers its hard stage: the contents row whose id is the hard
    // stage's own id is unlocked (open when no such row exists). Not its ContentUnlock,
    // which guards the entry once the tab is offered.
    bool IsHardUnlocked() const;
};

// The battle statistics sent with the stage-end request, written with its
// keys in this order.
struct ClearData {
    struct EsperCount {
        int tid = 0;
        int count = 0;
        BRACKWEN_FIELDS(tid, count)
    };
    struct ElementalCount {
        int elemental = 0;
        int count = 0;
        BRACKWEN_FIELDS(elemental, count)
    };
    struct GuidingData {
        int total = 0;
        int pair = 0;
        std::vector<EsperCount> esper;
        BRACKWEN_FIELDS(total, pair, esper)
    };
    struct UltimateSkillData {
        int total = 0;
        std::vector<EsperCount> esper;
        BRACKWEN_FIELDS(total, esper)
    };
    struct AttackWeaknessData {
        int total = 0;
        std::vector<EsperCount> esper;
        std::vector<ElementalCount> elemental;
        BRACKWEN_FIELDS(total, esper, elemental)
    };

    int deathFriendly = 0;
    int clearTurn = 0;
    int killMonster = 0;
    int maxHeal = 0;
    int maxDamage = 0;
    int maxDebuffTurn = 0;
    int maxBuffTurn = 0;
    GuidingData guiding;
    UltimateSkillData ultimateSkill;
    AttackWeaknessData attackWeakness;
    bool isTeamBuff = false;
    double totalDamage = 0;
    double totalHP = 0;
    BRACKWEN_FIELDS(deathFriendly, clearTurn, killMonster, maxHeal, maxDamage, maxDebuffTurn, maxBuffTurn, guiding,
                    ultimateSkill, attackWeakness, isTeamBuff, totalDamage, totalHP)

    // Adds to the entry of that esper (element), making it on first sight.
    static void AddCount(std::vector<EsperCount>& list, int tid, int count);
    static void AddCount(std::vector<ElementalCount>& list, kELEMENTAL elemental, int count);
};
