/*
 * Row records of the tutorial and bubble dialogue tables. In both, Index is the key the loader
 * files a row under, and Group is the value the group queries filter on.
 */
#pragma once
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// A line of a tutorial.
struct TutorialDialogueData {
    using kTUTORIAL_GROUP = TutorialDialogueDataKeys::kTUTORIAL_GROUP;
    enum class kTRIGGER_TYPE { GameStart = 1, OnContent = 2 };
    enum class kPORTRAIT_TYPE { None = 0, Character = 1, Icon = 2, LightBulbOn = 3, LightBulbOff = 4 };

    int Index = 0;
    kTUTORIAL_GROUP Group = kTUTORIAL_GROUP::None;
    // Starts as 0, which is neither enumerator, so a row whose trigger was not set compares equal
    // to neither GameStart nor OnContent.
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
