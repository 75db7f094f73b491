/*
 * Uses structs without data members as named scopes for enumerations and small rows, so a name
 * such as kTYPE can mean one set of codes for loading screens and another for gachas. Enumerators
 * carry explicit numbers, often with gaps between families, so an addition does not shift the
 * others. The enums are scoped, so codes of different sets do not mix without a cast. Some sets
 * have no zero entry, so a value-initialised code is not always a named one.
 */
#pragma once
// The nested codes and small records that the table store's queries take and
// return, apart from their families so that the store's header names them
// without every table: each record class names its own as a member alias
// (`EventData::kEVENT_TYPE` is `EventDataKeys::kEVENT_TYPE`).
#include <tsl/ordered_map.h>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/TutorialKeys.h"
#include "platform/RecordMapping.h"

// Item id to quantity, in the order the items were added.
using ItemQuantities = tsl::ordered_map<int, int>;

struct UserCharacterDataKeys {
    enum class kCLASS { None = 0, Esper = 1, Guide = 2 };
};

// There is no entry for 0, so a value-initialised kCHAR_TEXT_TYPE equals none of these and falls
// to a switch's default.
struct CharacterTextDataKeys {
    enum class kCHAR_TEXT_TYPE {
        LobbyTouch = 1, LobbyPeriod = 2, LobbyChestTouch = 3, LobbyLowerBodyTouch = 4, UltimateSkillTouch = 10,
        GuidingNoMatched = 11, GuidingMatched1 = 12, GuidingMatched2 = 13, GuidingMatchedBP = 14,
        GuidingMatched_OutControl = 15, Gacha_Script = 21
    };
};

// An alias, not a second enum: the groups are defined once in TutorialKeys, and values pass
// between the two names without a cast.
struct TutorialDialogueDataKeys {
    using kTUTORIAL_GROUP = TutorialKeys::kGROUP;
};

struct ChipsetDataKeys {
    enum class kTYPE_GROUP { None = 0, Atk = 1, Def = 2, Hp = 3 };
};

struct LoadingDataKeys {
    enum class kTYPE { Lobby = 1, InGame = 2, Story = 3, Title = 4 };
};

struct StageSeqDataKeys {
    enum class kTYPE { MainNormal = 1, MainHard = 2, Daily = 101, Challenge = 201, Event = 501 };
};

// ProbSet starts with zeros throughout, so a default-made set names list 0 with no probability.
struct GachaDataKeys {
    enum class kTYPE { Newbie = 1, Always = 2, PickUpEsper = 3, PickUpGuide = 4 };
    struct ProbSet {
        int List = 0;
        int Prob = 0;
        int Prob10th = 0;
        int ProbPity = 0;
        BRACKWEN_FIELDS(List, Prob, Prob10th, ProbPity)
    };
};

struct MissionDataKeys {
    enum class kCONTENTS_TYPE {
        None = 0, DailyMission = 1, WeeklyMission = 2, ChallengeDungeonMission = 5, UserAchievement = 10,
        FosterAchievement = 11, BattleAchievement = 12, ItemAchievement = 13, EventMission = 100
    };
};

struct AttendanceGroupDataKeys {
    enum class kATTENDANCE_TYPE { Always = 1, Monthly = 2, Event = 3, NewUser = 4, ReturnUser = 5 };
};

// A default-made Reward already has the type Item, so the type alone does not tell an unfilled
// reward from a real one; its ItemID and Qty are 0.
struct AttendanceListDataKeys {
    struct Reward {
        kREWARD_TYPE RewardType = kREWARD_TYPE::Item;
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };
};

struct BookDataKeys {
    enum class LOBBY_BACKGROUND_GROUP { None = 0, StoryBackground = 1, Battle = 2, Etc = 3, StoryCutscene = 4 };
    enum class LOBBY_CHARACTER { All = 1, Spine = 11, Illust = 21 };
};

struct EventDataKeys {
    enum class kEVENT_TYPE { None = 0, Attendance = 1, Pass = 2, Roulette = 3, Dungeon = 10, Seasonal = 11 };
};

// Esper and Guide are 2 and 3 here but 1 and 2 in UserCharacterDataKeys::kCLASS, so converting
// between the two needs a mapping, not a cast.
struct DungeonGroupDataKeys {
    enum class KDUNGEON_GROUP { None = 0, Gold = 1, Esper = 2, Guide = 3 };
};

// Apart from Gold, the tens digit follows the character kind: 11 to 13 are for espers, 21 and 22
// for guides.
struct DungeonMainGroupDataKeys {
    enum class kMAIN_GROUP { None = 0, Gold = 1, EsperExp = 11, EsperPromotion = 12, EsperSkill = 13, GuideExp = 21, GuidePromotion = 22 };
};

// For the team entries the tens digit is the family (1 esper promotion, 2 esper skill, 3 guide
// promotion) and the units digit the team, so 24 is EsperSkillTeam4. The numbers are unrelated to
// kMAIN_GROUP: 11 is EsperExp there and EsperPromotionTeam1 here.
struct DungeonSubGroupDataKeys {
    enum class kSUB_GROUP {
        None = 0,
        Gold = 1,
        EsperExp = 2,
        GuideExp = 3,
        EsperPromotionTeam1 = 11,
        EsperPromotionTeam2 = 12,
        EsperPromotionTeam3 = 13,
        EsperPromotionTeam4 = 14,
        EsperPromotionTeam5 = 15,
        EsperPromotionTeam6 = 16,
        EsperSkillTeam1 = 21,
        EsperSkillTeam2 = 22,
        EsperSkillTeam3 = 23,
        EsperSkillTeam4 = 24,
        EsperSkillTeam5 = 25,
        EsperSkillTeam6 = 26,
        GuidePromotionTeam1 = 31,
        GuidePromotionTeam2 = 32,
        GuidePromotionTeam3 = 33,
        GuidePromotionTeam4 = 34,
        GuidePromotionTeam5 = 35,
        GuidePromotionTeam6 = 36,
    };
};

struct StaminaChargeDataKeys {
    enum class kGROUP { None = 0, Stamina = 1, DungeonTicket = 2, AIChattingTicket = 3 };
};

// The numbers run in families, such as 1201 to 1206 for esper materials and 1211 to 1212 for guide
// materials, but a range is no full test of kind: tickets are found both among 1004 to 1015 and at
// 1301 to 1303.
struct ItemKeys {
    enum class kITEM_TYPE {
        None = 0,
        Gold = 1001,
        Gem = 1002,
        Crystal = 1003,
        EsperGachaTicket = 1004,
        GuideGachaTicket = 1005,
        StandardGachaTicket = 1006,
        Mileage = 1007,
        OverclockCircuit = 1008,
        Stamina = 1011,
        DailyDungeonTicket = 1012,
        ChallengeDungeonTicket = 1013,
        ArenaTicket = 1014,
        ChattingTicket = 1015,
        Roulette = 1017,
        Chipset = 1101,
        Guide = 1111,
        EsperExpMaterial = 1201,
        EsperPromotionMaterial1 = 1202,
        EsperPromotionMaterial2 = 1203,
        EsperLimitBreakMaterial = 1204,
        EsperSkillMaterial1 = 1205,
        EsperSkillMaterial2 = 1206,
        GuideExpMaterial = 1211,
        GuidePromotionMaterial = 1212,
        ChipsetExpMaterial = 1221,
        EsperDesignatedTicket = 1301,
        GuideDesignatedTicket = 1302,
        ChipsetGachaTicket = 1303,
        Banner = 1401,
        ProfileFrame = 1402,
        IllustFrame = 1403,
        CharacterSticker = 1501,
        BackgroundSticeker = 1502,
        LobbyBackground = 1511,
        StickerPack = 8001,
        Event = 9001,
    };
};
