#pragma once
#include "platform/RecordMapping.h"

// A line of a tutorial.
struct TutorialDialogueData {
    enum class kTUTORIAL_GROUP {
        None = 0, Trigger1_1 = 1, Trigger1_2 = 2, Trigger1_3 = 3, Trigger1_4 = 4, Trigger1_5 = 5, Trigger1_6 = 6,
        Trigger1_7 = 7, Trigger1_8 = 8, Trigger1_9 = 9, HardStage = 100, DailyDungeonGroup = 200,
        DailyDungeonStage = 300, ChallengeDungeon = 400, CharacterInfoGuide = 600, CharacterInfoSkill = 700,
        CharacterInfoChipset = 800, ChipsetLevelUp = 900, ChipsetOption = 1000, ChipsetOverclock = 1100,
        CharacterInfoMemoryImprint = 1200, InventoryDecomposition = 1300, Exploration = 1400, AIChatting = 1500,
        GuideLimitBreak = 1600
    };
    enum class kTRIGGER_TYPE { GameStart = 1, OnContent = 2 };
    enum class kPORTRAIT_TYPE { None = 0, Character = 1, Icon = 2, LightBulbOn = 3, LightBulbOff = 4 };

    int Index = 0;
    kTUTORIAL_GROUP Group = kTUTORIAL_GROUP::None;
    kTRIGGER_TYPE Trigger{};
    kPORTRAIT_TYPE PortraitType = kPORTRAIT_TYPE::None;
    int PortraitCharacter = 0;
    int Index_DESC = 0;
    BRACKWEN_FIELDS(Index, Group, Trigger, PortraitType, PortraitCharacter, Index_DESC)
};

// A speech bubble of the battle screen.
struct BubbleDialogueData {
    enum class kCLEAR_TYPE { None = 0, Time = 3 };

    int Index = 0;
    int Group = 0;
    int DialougeSort = 0;
    kCLEAR_TYPE ClearType = kCLEAR_TYPE::None;
    int ClearTypeValue = 0;
    int PortraitCharacter = 0;
    int DialougeString = 0;
    BRACKWEN_FIELDS(Index, Group, DialougeSort, ClearType, ClearTypeValue, PortraitCharacter, DialougeString)
};
