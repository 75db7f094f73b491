/*
 * These tests decide what is open to a player: events by date and by time of day, contents by
 * unlock conditions, and the buttons that lead to them. The fixture loads events, chapters, unlock
 * rows and their texts before each test; a test then moves the clock or changes the player's
 * records and asks again. Event dates are Korean wall time, and a time passed in directly is
 * compared as such, while the server clock is set in UTC. Button binding joins the parts, as it
 * takes the unlock row, checks its condition and shows, hides or explains.
 */
#include <gtest/gtest.h>

#include <functional>

#include "client/data/tables/GameDataFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "platform/DateTime.h"
#include "client/data/tables/ContentsTables.h"

namespace {

using kEVENT_TYPE = EventData::kEVENT_TYPE;
using kCONDITION = ContentsGroupData::kCONDITION;
using kGROUP_TYPE = ContentsGroupData::kCONTENTS_TYPE;

// Gives the milliseconds of the written wall clock, with no zone applied, so the caller decides
// whether it stands for Korean time or UTC. The text must fit the pattern, as the result is used
// straight away.
int64_t Date(const char* text) { return platform::DateTime::ParseExact(text, "yyyyMMddHHmm")->ToEpochMilliseconds(); }

class ContentsTablesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Chapter 1's spots are listed out of spot order: the last spot is 102's.
        LoadBundles({{kCHAPTER, R"([{"Index": 1, "StageMainGroup": 1}])"},
                     {kSTAGE_GROUP, R"([{"Index": 2, "StageMainGroup": 1, "StageSubGroup": 2, "StageNormal": 102, "StageHard": 202},
                                        {"Index": 1, "StageMainGroup": 1, "StageSubGroup": 1, "StageNormal": 101, "StageHard": 201}])"},
                     {kEVENT, R"([{"Index": 1, "EventType": 11, "EventTypeValue": 1, "OpenDate": "202501010900", "CloseDate": "202501312359"},
                                  {"Index": 2, "EventType": 2, "EventTypeValue": 301, "OpenDate": "202502010000", "CloseDate": "202502010000"},
                                  {"Index": 3, "EventType": 3, "EventTypeValue": 7, "OpenDate": "202501010000", "CloseDate": "202501020000"},
                                  {"Index": 4, "EventType": 3, "EventTypeValue": 7, "OpenDate": "202503010000", "CloseDate": "202503020000"},
                                  {"Index": 5, "EventType": 1, "EventTypeValue": 1, "OpenDate": "2025-01-01", "CloseDate": "202512312359"}])"},
                     {kCONTENTS_GROUP_LIST, R"([{"Index": 3, "ContentsType": 3, "UnlockCondition": 1, "Value": [{"Value": 5}], "UnlockCondition_DESC": 900},
                                                {"Index": 18, "ContentsType": 3, "UnlockCondition": 999, "UnlockCondition_DESC": 901},
                                                {"Index": 17, "ContentsType": 2, "UnlockCondition": 1, "Value": [{"Value": 3}]},
                                                {"Index": 2, "ContentsType": 1},
                                                {"Index": 23, "ContentsType": 0}])"},
                     {kCONTENTS, R"([{"Index": 1002, "ContentsType": 1, "UnlockCondition": 11, "Value": [{"Value": 102}], "UnlockCondition_DESC": 902}])"}});
        // The numbers are those in UnlockCondition_DESC: 900 for group row 3, 901 for group row 18
        // and 902 for contents row 1002. Text 901 has a placeholder although its row has no value
        // to put there.
        LoadTexts({{900, "Reach level {0}."}, {901, "Coming in a later update {0}."}, {902, "Clear stage {0}-{1}."}});
    }

    // Passing false leaves the Button component out, for the case where binding finds nothing to
    // bind.
    static engine::SceneObject* MakeButton(bool withButton = true) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI("ContentButton");
        if (withButton) obj->AddComponent<engine::Button>();
        return obj;
    }
};

TEST_F(ContentsTablesTest, WindowEndsAreBothOpen) {
    // The same texts as in event row 1, so the cases below stand one millisecond outside and
    // exactly on each end. Both ends belong to the window.
    const int64_t open = Date("202501010900");
    const int64_t close = Date("202501312359");
    struct Case {
        int64_t Now;
        bool Open;
    };
    for (const Case& c : {Case{open - 1, false}, Case{open, true}, Case{close, true}, Case{close + 1, false}})
        EXPECT_EQ(Tables().IsContentOpen(kEVENT_TYPE::Seasonal, 1, c.Now), c.Open) << c.Now - open;
    // Opening and closing at the same minute is never open.
    EXPECT_FALSE(Tables().IsContentOpen(kEVENT_TYPE::Pass, 301, Date("202502010000")));
    // A date that does not read gives no window, not one from 1970.
    EXPECT_FALSE(Tables().IsContentOpen(kEVENT_TYPE::Attendance, 1, Date("202506010000")));
    // No row has value 2, and an event without a row is closed even at a moment when value 1 is
    // open.
    EXPECT_FALSE(Tables().IsContentOpen(kEVENT_TYPE::Seasonal, 2, open));
}

TEST_F(ContentsTablesTest, NineInTheMorningInKoreaOpensAtMidnightUtc) {
    // Event row 1 opens at 09:00 in Korea, which is 00:00 UTC on the same day, as Korea is nine
    // hours ahead. One millisecond earlier the list must be empty; reading the row's date as UTC
    // would open it nine hours late.
    DataManager::Instance()->SetServerDT(Date("202501010000") - 1);
    EXPECT_TRUE(Tables().GetOpenEvents(kEVENT_TYPE::Seasonal).empty());
    DataManager::Instance()->SetServerDT(Date("202501010000"));
    ASSERT_EQ(Tables().GetOpenEvents(kEVENT_TYPE::Seasonal).size(), 1u);
    EXPECT_EQ(Tables().GetOpenEvents(kEVENT_TYPE::Seasonal)[0]->Index, 1);
}

TEST_F(ContentsTablesTest, RepeatedEventKeyLastWinsInTheIndexFirstInTheScan) {
    // The key joins the type's number and the value, so Pass, which is 2, with 301 gives "2:301".
    EXPECT_EQ(TableManager::MakeEventKey(kEVENT_TYPE::Pass, 301), "2:301");
    ASSERT_NE(Tables().GetEvent(kEVENT_TYPE::Roulette, 7), nullptr);
    // Rows 3 and 4 both have type 3 and value 7. The keyed lookup holds the later row, while the
    // scan below stops at the earlier one, so the two methods can't be swapped for each other.
    EXPECT_EQ(Tables().GetEvent(kEVENT_TYPE::Roulette, 7)->Index, 4);
    ASSERT_NE(Tables().GetEventDataByType(kEVENT_TYPE::Roulette, 7), nullptr);
    EXPECT_EQ(Tables().GetEventDataByType(kEVENT_TYPE::Roulette, 7)->Index, 3);
    EXPECT_EQ(Tables().GetEventDataByType(kEVENT_TYPE::Roulette, 8), nullptr);
    // Both rows follow the later row's window.
    EXPECT_TRUE(Tables().IsContentOpen(kEVENT_TYPE::Roulette, 7, Date("202503011200")));
    // Noon on 1 January lies inside row 3's own window, but the answer goes by row 4, which opens
    // in March.
    EXPECT_FALSE(Tables().IsContentOpen(kEVENT_TYPE::Roulette, 7, Date("202501011200")));
}

// The weekday and the time must both fit: Tuesday from 0900 to 1800 is closed at noon on a Monday.
// When the close is earlier than the open, the window runs over midnight, so 2200 to 0200 holds at
// 23:00 and at 01:00 but not at 12:00. The date in 1969 has a negative millisecond count, for
// which a plain remainder would give the wrong weekday.
TEST_F(ContentsTablesTest, DayWindowByWeekdayAndTime) {
    struct Case {
        kDAY_TYPE Day;
        const char* Open;
        const char* Close;
        const char* Now;
        bool Within;
    };
    // 2025-01-06 was a Monday.
    const Case cases[] = {
        {kDAY_TYPE::AllDay, "", "", "202501061200", true},
        {kDAY_TYPE::Monday, "", "", "202501061200", true},
        {kDAY_TYPE::Tuesday, "", "", "202501061200", false},
        {kDAY_TYPE::Sunday, "", "", "202501052359", true},
        {kDAY_TYPE::Sunday, "", "", "196912281200", true}, // before 1970
        {kDAY_TYPE::AllDay, "0900", "1800", "202501060900", true},
        {kDAY_TYPE::AllDay, "0900", "1800", "202501061800", true},
        {kDAY_TYPE::AllDay, "0900", "1800", "202501061801", false},
        {kDAY_TYPE::AllDay, "0900", "1800", "202501060859", false},
        {kDAY_TYPE::AllDay, "2200", "0200", "202501062300", true},
        {kDAY_TYPE::AllDay, "2200", "0200", "202501060100", true},
        {kDAY_TYPE::AllDay, "2200", "0200", "202501061200", false},
        {kDAY_TYPE::AllDay, "0000", "2599", "202501062359", true}, // held to 23:59
        {kDAY_TYPE::AllDay, "9am", "1800", "202501062300", true},  // unreadable: all day
        {kDAY_TYPE::Tuesday, "0900", "1800", "202501061200", false},
    };
    for (const Case& c : cases) {
        // A row built by hand needs no table, and its opening and closing dates stay unset because
        // this check looks at the day fields.
        EventData row;
        row.DayType = c.Day;
        row.DayOpenTime = c.Open;
        row.DayCloseTime = c.Close;
        EXPECT_EQ(row.IsWithinDayWindow(Date(c.Now)), c.Within)
            << static_cast<int>(c.Day) << " " << c.Open << "-" << c.Close << " at " << c.Now;
    }
}

TEST_F(ContentsTablesTest, UnlockConditionTable) {
    struct Case {
        const char* Name;
        kGROUP_TYPE Type;
        kCONDITION Condition;
        // Copied into the row's Value list in this order: the level, stage, chapter or owned id
        // first, then the star count where the condition has one.
        std::vector<int> Values;
        // Sets up the records that the condition reads, and must run before the row is checked.
        std::function<void()> Player;
        bool Achieved;
    };
    const auto none = [] {};
    // The chapter cases use the stage groups from SetUp. Stage 102 is the last spot by its
    // StageSubGroup of 2, although its row is listed first, so clearing 101 is not enough. Stars
    // are added up over the chapter's stages: 15 + 14 = 29 misses 30, and 15 + 15 meets it. A
    // required count of 0 still asks for at least one star. Normal and hard stars are kept apart,
    // so three on 101 do not help 201's two reach 3.
    const Case cases[] = {
        {"close overrides no condition", kGROUP_TYPE::Close, kCONDITION::No, {}, none, false},
        {"close overrides a met level", kGROUP_TYPE::Close, kCONDITION::MoreThanLevel, {1}, [] { SetLevel(9); }, false},
        {"no condition", kGROUP_TYPE::AlwaysOpen, kCONDITION::No, {}, none, true},
        {"level below", kGROUP_TYPE::AlwaysOpen, kCONDITION::MoreThanLevel, {5}, [] { SetLevel(4); }, false},
        {"level reached", kGROUP_TYPE::ConditionOpenDim, kCONDITION::MoreThanLevel, {5}, [] { SetLevel(5); }, true},
        {"level without a value", kGROUP_TYPE::AlwaysOpen, kCONDITION::MoreThanLevel, {}, [] { SetLevel(5); }, false},
        {"stage without a record", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageClear, {101}, none, false},
        {"stage record never cleared", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageClear, {101}, [] { SetClear(101, 0, 0); }, false},
        {"stage cleared", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageClear, {101}, [] { SetClear(101, 1); }, true},
        {"stars short", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageAchieve, {101, 3}, [] { SetClear(101, 2); }, false},
        {"stars met", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageAchieve, {101, 3}, [] { SetClear(101, 3); }, true},
        {"stars without a count", kGROUP_TYPE::AlwaysOpen, kCONDITION::StageAchieve, {101}, [] { SetClear(101, 3); }, false},
        {"chapter: first spot only", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterClear, {1}, [] { SetClear(101, 3); }, false},
        {"chapter: last spot", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterClear, {1}, [] { SetClear(102, 1); }, true},
        {"chapter that is absent", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterClear, {9}, [] { SetClear(102, 1); }, false},
        {"any star, none", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterNormalAchievedCount, {1, 0}, [] { SetClear(201, 3); }, false},
        {"any star", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterNormalAchievedCount, {1, 0}, [] { SetClear(102, 1); }, true},
        {"29 of 30 stars", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterNormalAchievedCount, {1, 30},
         [] { SetClear(101, 15); SetClear(102, 14); }, false},
        {"30 stars", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterNormalAchievedCount, {1, 30},
         [] { SetClear(101, 15); SetClear(102, 15); }, true},
        {"hard stars count hard stages", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterHardAchievedCount, {1, 3},
         [] { SetClear(101, 3); SetClear(201, 2); }, false},
        {"hard stars", kGROUP_TYPE::AlwaysOpen, kCONDITION::ChapterHardAchievedCount, {1, 3},
         [] { SetClear(201, 2); SetClear(202, 1); }, true},
        {"esper owned", kGROUP_TYPE::AlwaysOpen, kCONDITION::HavingEsper, {10101},
         [] {
             // The esper list is keyed by the esper's number, and an empty record under 10101 is
             // enough to count as owned.
             User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
             (*User().esperList)[10101] = std::make_shared<UserEsperData>();
         },
         true},
        {"esper not owned", kGROUP_TYPE::AlwaysOpen, kCONDITION::HavingEsper, {10102}, none, false},
        {"guide owned", kGROUP_TYPE::AlwaysOpen, kCONDITION::HavingGuide, {20101},
         [] {
             // The guide list is keyed by a text id, so ownership can't be read from the key and
             // has to come from the record's tid.
             User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
             auto guide = std::make_shared<UserGuideData>();
             guide->tid = 20101;
             (*User().guideList)["g-1"] = guide;
         },
         true},
        {"a later update", kGROUP_TYPE::ConditionOpenDim, kCONDITION::Update, {}, none, false},
    };
    for (const Case& c : cases) {
        // A new account for each case keeps earlier clears from leaking in. Without it, stage 102
        // cleared in a chapter case would satisfy "any star, none", which expects false.
        DataManager::Instance()->SetUserData(std::make_shared<UserData>());
        c.Player();
        ContentsGroupData row;
        row.ContentsType = c.Type;
        row.UnlockCondition = c.Condition;
        for (int value : c.Values) row.Value.push_back({value});
        EXPECT_EQ(row.IsAchieved(), c.Achieved) << c.Name;
    }
}

TEST_F(ContentsTablesTest, MissingRowsUnlockAndMessagesFormat) {
    // An id without a row counts as unlocked, for contents and for groups alike, and has no
    // message to show.
    EXPECT_TRUE(Tables().IsUnlockConditionAchieved(4040));
    EXPECT_TRUE(Tables().IsUnlockGroupConditionAchieved(4040));
    std::string message;
    EXPECT_FALSE(Tables().TryGetContentsUnlockMessage(4040, message));
    EXPECT_FALSE(Tables().IsUnlockConditionAchieved(1002));
    ASSERT_TRUE(Tables().TryGetContentsUnlockMessage(1002, message));
    // Row 1002 asks for stage 102. The text shows it as chapter and spot, 1 and 2 from
    // StageMainGroup and StageSubGroup, and not as the raw stage number.
    EXPECT_EQ(message, "Clear stage 1-2.");
    SetClear(102, 1);
    EXPECT_TRUE(Tables().IsUnlockConditionAchieved(1002));
}

TEST_F(ContentsTablesTest, DimButtonStaysVisibleAndExplainsUntilMet) {
    SetLevel(1);
    engine::SceneObject* button = MakeButton();
    int templateClicks = 0;
    // Stands for a click handler that the button already carried before it was bound. The count
    // staying at 0 below shows that binding keeps it from running.
    button->GetComponent<engine::Button>()->OnClick().AddPersistentListener([&] { ++templateClicks; });
    int clicks = 0;
    // This group's row has type 3 and needs level 5. That type leaves the button in place while
    // locked, where type 2 hides it.
    Tables().BindContentButton(button, kCONTENTS_GROUP::DailyDungeon, [&] { ++clicks; });
    EXPECT_TRUE(button->ActiveSelf());
    {
        engine::LogCapture log;
        // The locked button still takes the press. It logs the reason, with the row's value 5
        // filled in, in place of running the handler.
        EXPECT_TRUE(button->GetComponent<engine::Button>()->Press());
        EXPECT_TRUE(log.Contains("Reach level 5."));
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(templateClicks, 0);

    SetLevel(5);
    // Binding the same button again replaces the earlier binding: the level message no longer
    // appears, and one press adds exactly one click.
    Tables().BindContentButton(button, kCONTENTS_GROUP::DailyDungeon, [&] { ++clicks; });
    {
        engine::LogCapture log;
        button->GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(log.Contains("Reach level"));
    }
    EXPECT_EQ(clicks, 1);

    // A later update shows its text as written.
    Tables().BindContentButton(button, kCONTENTS_GROUP::AIChatting, [&] { ++clicks; });
    // The row behind this button has condition 999 and no value, so {0} is left in the text. The
    // click count stays at 1, which shows that the handler bound before it is gone too.
    engine::LogCapture log;
    button->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(log.Contains("Coming in a later update {0}."));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ContentsTablesTest, ButtonVisibilityByType) {
    SetLevel(1);
    struct Case {
        kCONTENTS_GROUP Group;
        bool Visible;
    };
    // At level 1, Campaign has no condition and shows, while Exploration waits for level 3 and is
    // hidden. One group row, of type 0, is left for the last two cases, so at least one of them
    // has no row at all. A missing row hides the button, although the unlock check by itself
    // counts a missing row as met.
    for (const Case& c : {Case{kCONTENTS_GROUP::Campaign, true}, Case{kCONTENTS_GROUP::Exploration, false},
                          Case{kCONTENTS_GROUP::PairRoom, false}, Case{kCONTENTS_GROUP::Mail, false}}) {
        engine::SceneObject* button = MakeButton();
        Tables().BindContentButton(button, c.Group, nullptr);
        EXPECT_EQ(button->ActiveSelf(), c.Visible) << EnumToString(c.Group);
    }
    // Level 3 is exactly what Exploration asks for, so the button that was hidden above now shows.
    SetLevel(3);
    engine::SceneObject* shown = MakeButton();
    Tables().BindContentButton(shown, kCONTENTS_GROUP::Exploration, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(shown->GetComponent<engine::Button>()->Press()); // no onClick given: nothing runs

    engine::LogCapture log;
    // Campaign was visible above with a Button, so the object being inactive here comes from the
    // missing component and not from the unlock row.
    engine::SceneObject* bare = MakeButton(false);
    Tables().BindContentButton(bare, kCONTENTS_GROUP::Campaign, nullptr);
    EXPECT_FALSE(bare->ActiveSelf());
    EXPECT_TRUE(log.Contains("BindContentButton: Button 없음 -> Campaign"));
}

} // namespace
