#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/TableManager.h"
#include "client/foundation/core/EnumNames.h"
#include "client/data/tables/LanguageTexts.h"
#include "platform/RecordMapping.h"

class StageChapterGroupData;
namespace engine {
class SceneObject;
}

// Day of week of the event windows; AllDay for any day.
enum class kDAY_TYPE { Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7, AllDay = 8 };

// The content families of the lobby's and the chapter list's buttons.
enum class kCONTENTS_GROUP {
    None = 0,
    Battle = 1,
    Campaign = 2,
    DailyDungeon = 3,
    Simulation = 4,
    Mail = 5,
    Mission = 6,
    GuidingStory = 7,
    Esper = 8,
    Gacha = 9,
    Shop = 10,
    Inventory = 11,
    Combination = 12,
    Collections = 13,
    Achievement = 14,
    DailyReward = 15,
    Tip = 16,
    Exploration = 17,
    AIChatting = 18,
    Setting = 19,
    Notice = 20,
    Account = 21,
    Event = 22,
    PairRoom = 23,
};
BRACKWEN_ENUM_NAMES(kCONTENTS_GROUP, None, Battle, Campaign, DailyDungeon, Simulation, Mail, Mission, GuidingStory, Esper,
                    Gacha, Shop, Inventory, Combination, Collections, Achievement, DailyReward, Tip, Exploration,
                    AIChatting, Setting, Notice, Account, Event, PairRoom)

// The unlock condition of one content (a stage, a dungeon, an exploration slot).
class ContentsData {
public:
    enum class kCONTENTS_TYPE { Close = 0, AlwaysOpen = 1 };
    enum class kCONDITION {
        No = 0,
        MoreThanLevel = 1,
        StageClear = 11,
        StageAchieve = 12,
        ChapterClear = 20,
        ChapterNormalAchievedCount = 21,
        ChapterHardAchievedCount = 22,
        HavingEsper = 31,
        HavingGuide = 32,
    };
    struct ConditionValue {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    kCONTENTS_GROUP ContentsGroup = kCONTENTS_GROUP::None;
    kCONTENTS_TYPE ContentsType = kCONTENTS_TYPE::Close;
    std::string OpenDate;
    std::string CloseDate;
    std::string DayType;
    std::string DayOpenTime;
    std::string DayCloseTime;
    kCONDITION UnlockCondition = kCONDITION::No;
    std::vector<ConditionValue> Value;
    int UnlockCondition_DESC = 0;
    BRACKWEN_FIELDS(Index, ContentsGroup, ContentsType, OpenDate, CloseDate, DayType, DayOpenTime, DayCloseTime,
                    UnlockCondition, Value, UnlockCondition_DESC)

    // Whether the condition holds for the player now; never for a Close row.
    bool IsAchieved() const;
    // The stars earned over the chapter's stage-group rows, each row's stage
    // picked by `getStageIndex`; 0 for a chapter without rows.
    static int ChapterAchievedCount(int chapterIndex, const std::function<int(const StageChapterGroupData&)>& getStageIndex);
};

// The unlock condition and visibility of a content button; Index is a kCONTENTS_GROUP.
class ContentsGroupData {
public:
    enum class kCONTENTS_TYPE { Close = 0, AlwaysOpen = 1, ConditionOpenHide = 2, ConditionOpenDim = 3 };
    enum class kCONDITION {
        No = 0,
        MoreThanLevel = 1,
        StageClear = 11,
        StageAchieve = 12,
        ChapterClear = 20,
        ChapterNormalAchievedCount = 21,
        ChapterHardAchievedCount = 22,
        HavingEsper = 31,
        HavingGuide = 32,
        // Content announced for a later update; never met.
        Update = 999,
    };
    struct ConditionValue {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    kCONTENTS_GROUP ContentsGroup = kCONTENTS_GROUP::None;
    kCONTENTS_TYPE ContentsType = kCONTENTS_TYPE::Close;
    kCONDITION UnlockCondition = kCONDITION::No;
    std::vector<ConditionValue> Value;
    int UnlockCondition_DESC = 0;
    BRACKWEN_FIELDS(Index, ContentsGroup, ContentsType, UnlockCondition, Value, UnlockCondition_DESC)

    bool IsAchieved() const;
    static int ChapterAchievedCount(int chapterIndex, const std::function<int(const StageChapterGroupData&)>& getStageIndex) {
        return ContentsData::ChapterAchievedCount(chapterIndex, getStageIndex);
    }
};

// A time window of an attendance board, a pass, a roulette, an event dungeon
// or a seasonal event; dates are Korean wall-clock time.
class EventData {
public:
    using kEVENT_TYPE = EventDataKeys::kEVENT_TYPE;
    struct ConditionValue {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct CharacterResourceData {
        int ActorID = 0;
        int GuideID = 0;
        BRACKWEN_FIELDS(ActorID, GuideID)
    };
    using TitleResourceData = LanguageTexts;
    struct StageNavigateData {
        int SceneID = 0;
        int Parameter1 = 0;
        int Parameter2 = 0;
        BRACKWEN_FIELDS(SceneID, Parameter1, Parameter2)
    };
    struct ShopNavigateData {
        int SceneID = 0;
        int Parameter1 = 0;
        int Parameter2 = 0;
        BRACKWEN_FIELDS(SceneID, Parameter1, Parameter2)
    };
    struct GachaNavigateData {
        int SceneID = 0;
        int Parameter1 = 0;
        int Parameter2 = 0;
        BRACKWEN_FIELDS(SceneID, Parameter1, Parameter2)
    };

    int Index = 0;
    int EventGroup = 0;
    kEVENT_TYPE EventType = kEVENT_TYPE::None;
    int EventTypeValue = 0;
    int Sort = 0;
    std::string OpenDate;
    std::string CloseDate;
    kDAY_TYPE DayType = kDAY_TYPE::AllDay;
    std::string DayOpenTime;
    std::string DayCloseTime;
    int UnlockCondition = 0;
    std::vector<ConditionValue> Value;
    int CurrencyItemID = 0;
    CharacterResourceData CharacterResource;
    TitleResourceData TitleResource;
    std::string BGResource;
    std::string SeasonalEventResource;
    StageNavigateData StageNavigate;
    ShopNavigateData ShopNavigate;
    GachaNavigateData GachaNavigate;
    BRACKWEN_FIELDS(Index, EventGroup, EventType, EventTypeValue, Sort, OpenDate, CloseDate, DayType, DayOpenTime,
                    DayCloseTime, UnlockCondition, Value, CurrencyItemID, CharacterResource, TitleResource, BGResource,
                    SeasonalEventResource, StageNavigate, ShopNavigate, GachaNavigate)

    // 0 for an empty text; otherwise "yyyyMMddHHmm" in milliseconds on the
    // Korean wall-clock scale (0, with a warning, when it does not read).
    static int64_t GetEpochDate(const std::string& dateString);
    bool OpenDateEpoch(int64_t& epochTime) const;
    bool CloseDateEpoch(int64_t& epochTime) const;
    // Whether `nowKst` falls on the row's day and inside its daily "HHmm"
    // window (both ends inclusive, wrapping past midnight).
    bool IsWithinDayWindow(int64_t nowKst) const;
};

// A banner of the lobby's banner strip.
struct BannerListData {
    struct BannerSceneParameter {
        int Value_1 = 0;
        int Value_2 = 0;
        BRACKWEN_FIELDS(Value_1, Value_2)
    };
    using BannerImageData = LanguageTexts;

    int Index = 0;
    std::string OpenDate;
    std::string CloseDate;
    std::string DayType;
    std::string DayOpenType;
    std::string DayCloseTime;
    int Sort = 0;
    int SceneID = 0;
    BannerSceneParameter SceneParameter;
    BannerImageData BannerImage;
    BRACKWEN_FIELDS(Index, OpenDate, CloseDate, DayType, DayOpenType, DayCloseTime, Sort, SceneID, SceneParameter,
                    BannerImage)
};
