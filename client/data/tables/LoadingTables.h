#pragma once
#include <string>
#include <vector>

#include "client/data/tables/SceneKind.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// A loading-screen picture with its caption. Pack rows picture from the
// "Backgrounds" pack with pack texts; built-in rows from the built-in
// resources with local texts.
struct LoadingData {
    using kTYPE = LoadingDataKeys::kTYPE;

    int Index = 0;
    kTYPE LoadingType{};
    std::string FolderPath;
    std::string Path;
    int Title_DESC = 0;
    int Info_DESC = 0;
    BRACKWEN_FIELDS(Index, LoadingType, FolderPath, Path, Title_DESC, Info_DESC)

    // The scene the picture belongs to; Title for any other type.
    kSCENE GetSceneType() const;
};

struct TipGroupData {
    int Index = 0;
    int TipGroup = 0;
    int TipGroup_DESC = 0;
    BRACKWEN_FIELDS(Index, TipGroup, TipGroup_DESC)
};

struct TipImageDesc {
    int ImgDesc = 0;
    BRACKWEN_FIELDS(ImgDesc)
};
struct TipTextDesc {
    int Desc = 0;
    BRACKWEN_FIELDS(Desc)
};

// One tip of a tip group: its pictures and pages of text.
struct TipListData {
    int Index = 0;
    int TipGroup = 0;
    int ListGroup = 0;
    int ListGroup_DESC = 0;
    std::vector<TipImageDesc> TipImg_DESC;
    std::vector<TipTextDesc> Tip_DESC;
    BRACKWEN_FIELDS(Index, TipGroup, ListGroup, ListGroup_DESC, TipImg_DESC, Tip_DESC)
};

// A navigation target that other tables name by SceneID.
struct SceneData {
    enum class kCONTENTS_GROUP {
        None = 0, Lobby = 1, Campaign = 2, DailyDungeon = 3, Challenge = 4, CharacterInformation = 5, Inventory = 6,
        Gacha = 7, MakeItem = 8, Mission = 9, Explore = 10, Shop = 11, GuidingStory = 12, Collection = 13,
        Achievement = 14, Mail = 15, Roulette = 16, AIChatting = 17, Help = 18, Attendance = 19, SeasonPass = 20
    };

    int Index = 0;
    int Index_DESC = 0;
    int SceneType = 0;
    kCONTENTS_GROUP ContentsGroup = kCONTENTS_GROUP::None;
    int SceneGroup1 = 0;
    int SceneGroup2 = 0;
    int SceneGroup3 = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, SceneType, ContentsGroup, SceneGroup1, SceneGroup2, SceneGroup3)
};
