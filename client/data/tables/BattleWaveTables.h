#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

class UserEsperData;
class UserGuideData;

// One wave of a battle stage.
struct BattleWaveData {
    struct PositionBySpawnerID {
        int Position = 0;
        BRACKWEN_FIELDS(Position)
    };

    int Index = 0;
    int StageID = 0;
    int WaveCount = 0;
    std::string StageBackground;
    int SpwawnerLV = 0;
    // Element i is formation position i: the monster-spawner id standing
    // there, 0 or an id without a row for an empty position.
    std::vector<PositionBySpawnerID> SpawnerID;
    bool IsBubbleDialogue = false;
    int BubbleDialogueGroup = 0;
    BRACKWEN_FIELDS(Index, StageID, WaveCount, StageBackground, SpwawnerLV, SpawnerID, IsBubbleDialogue,
                    BubbleDialogueGroup)
};

// A monster of a wave.
struct SpawnerMonData {
    struct SkillLevel {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct Weakness {
        kELEMENTAL Elemental = kELEMENTAL::None;
        BRACKWEN_FIELDS(Elemental)
    };

    int Index = 0;
    int ActorID = 0;
    // The art id used instead of ActorID for a boss or a monster of type 1.
    int ActorResourceID = 0;
    std::string ActorResourceType;
    bool IsBoss = false;
    int MonsterType = 0;
    std::vector<SkillLevel> ActiveSkillLevel;
    int PassiveSkillLevel = 0;
    std::vector<Weakness> Weak;
    BRACKWEN_FIELDS(Index, ActorID, ActorResourceID, ActorResourceType, IsBoss, MonsterType, ActiveSkillLevel,
                    PassiveSkillLevel, Weak)
};

// A character a stage lends for a trial slot, with its guide.
struct SpawnerNPCData {
    int Index = 0;
    int ActorID = 0;
    int NpcChaLevel = 0;
    int NpcChaAscend = 0;
    int NpcChaMaxup = 0;
    int NpcGuideID = 0;
    int NpcGuideLevel = 0;
    int NpcGuideAscend = 0;
    int NpcGuide_Maxup = 0;
    // The level of every skill of the esper.
    int NpcChaSkill = 0;
    BRACKWEN_FIELDS(Index, ActorID, NpcChaLevel, NpcChaAscend, NpcChaMaxup, NpcGuideID, NpcGuideLevel, NpcGuideAscend,
                    NpcGuide_Maxup, NpcChaSkill)

    // A new owned-esper (owned-guide) record standing for the character on each
    // read; it has no unique id.
    std::shared_ptr<UserEsperData> TempUserEsperData() const;
    std::shared_ptr<UserGuideData> TempUserGuideData() const;
};

// A battle goal whose completion earns a star.
struct BattlePurposeData {
    enum class kTYPE { WeakAttackCount = 1, TurnLimit = 2, FriendlyDeathCount = 3 };

    int Index = 0;
    // Formatted with Value as {0} when Value is 1 or more.
    int Index_DESC = 0;
    kTYPE Type{};
    int Value1 = 0;
    int Value = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, Type, Value1, Value)
};
