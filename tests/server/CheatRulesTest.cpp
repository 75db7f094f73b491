// The developer cheats over HTTP: refused by a server that does not run for
// development, carried out by one that does.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RuleFixture.h"
#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"
#include "server/JsonFiles.h"

namespace {

using servertest::Answer;
using servertest::JSONNode;

// One cheat request: the path and the JSON body sent to it. Both point at string literals, so an
// entry owns nothing.
struct CheatCall {
    const char* Path;
    const char* Body;
};

// The calls shared by the refusal test and the development test, so a cheat added here is covered
// by both. The bodies have to be valid for the sample content, and the development test runs them
// in this order on one account. initUser stands last because it starts that account over.
const std::vector<CheatCall>& EveryCheat() {
    static const std::vector<CheatCall> kCalls = {
        {"cheat/itemAdd", R"({"tid":1001001,"count":5})"},
        {"cheat/esperAdd", R"({"tid":10105})"},
        {"cheat/esperAddAll", "{}"},
        {"cheat/guideAdd", R"({"tid":20103,"count":1})"},
        {"cheat/guideAddAll", "{}"},
        {"cheat/chipsetAdd", R"({"tid":40101,"count":2})"},
        {"cheat/mailAdd", R"({"mailIndex":1,"rewardData":[],"startDate":0,"endDate":0,"message":{}})"},
        {"cheat/stageClear", R"({"stageId":101001})"},
        {"cheat/passExpAdd", R"({"passId":1,"level":1})"},
        {"cheat/guideStoryOpenAll", "{}"},
        {"cheat/userLevelUp", "{}"},
        {"cheat/explorationCompleteAll", "{}"},
        {"cheat/tutorialCompleteAll", "{}"},
        {"cheat/rewindAttendance", R"({"groupId":1})"},
        {"cheat/returnUserAttendance", R"({"groupId":5})"},
        {"cheat/initUser", "{}"},
    };
    return kCalls;
}

// Uses the rule fixture unchanged, so its server runs without the Development option.
class CheatRefusedTest : public servertest::RuleFixture {};

TEST_F(CheatRefusedTest, EveryCheatIsRefusedOutsideDevelopmentAndChangesNothing) {
    // The whole player state is compared as text, which also catches a change in a member that no
    // single check names.
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    for (const CheatCall& call : EveryCheat()) {
        const Answer answer = Call(call.Path, call.Body);
        EXPECT_FALSE(answer.Success()) << call.Path;
        // The exact code matters: a body turned down by validation would fail too, but would not
        // show that the cheat is closed outside development.
        EXPECT_EQ(answer.Code(), server::kERROR_DEVELOPMENT_ONLY) << call.Path;
    }
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before);
}

// Runs each test against a server started with Development on, and adds helpers that look records
// up in the stored lists by tid or groupId.
class CheatRulesTest : public servertest::RuleFixture {
protected:
    // Stands in for the base set-up instead of extending it. The order is fixed: the sign-in needs
    // the running server, and Call and Member need the token and user id set here.
    void SetUp() override {
        server::GameServerOptions options = Options();
        options.Development = true;
        ASSERT_TRUE(StartServer(std::move(options))) << m_Server->LastError();
        m_Token = SignIn();
        m_UserId = UserOf("vt-user-0001");
        // Every board the sign-in opens has its record.
        ASSERT_TRUE(Call("event/getAttendanceList").Success());
    }

    // Each comparison adds 0 or 1, so the result counts repeated records too; a member without
    // records gives 0.
    size_t CountTid(const std::string& member, int64_t tid) {
        size_t count = 0;
        for (const JSONNode& record : Member(member).Children()) count += record["tid"].AsLong() == tid;
        return count;
    }
    // Repeated records collapse into one tid here, so a test that must rule out duplicates
    // compares counts as well.
    std::set<int64_t> Tids(const std::string& member) {
        std::set<int64_t> tids;
        for (const JSONNode& record : Member(member).Children()) tids.insert(record["tid"].AsLong());
        return tids;
    }
    // Gives the first record of the group, or an empty node when there is none, which a caller can
    // tell by IsNone.
    JSONNode Board(int64_t groupId) {
        for (const JSONNode& record : Member("attendanceList").Children())
            if (record["groupId"].AsLong() == groupId) return record;
        return {};
    }
};

TEST_F(CheatRulesTest, EveryCheatIsCarriedOutInDevelopment) {
    // The state carries over from call to call, so each cheat also has to work on an account the
    // earlier ones have changed.
    for (const CheatCall& call : EveryCheat()) {
        const Answer answer = Call(call.Path, call.Body);
        EXPECT_TRUE(answer.Success()) << call.Path << " " << answer.Response.Body;
    }
}

TEST_F(CheatRulesTest, ItemGrantsStayWithinTheHoldingLimitAndTakeOnlyPlainItems) {
    // Starting from 95, a grant of 4 just reaches the limit of 99 and one more is refused. The
    // cases depend on this order.
    Give({{1012001, 95}});
    // Code is 0 for a call that should succeed. Held is the amount expected afterwards, or -1
    // where the row does not check it.
    struct Case {
        const char* Body;
        int Code;
        int64_t Tid;
        int64_t Held;
    };
    const Case cases[] = {
        {R"({"tid":1012001,"count":4})", 0, 1012001, 99},
        {R"({"tid":1012001,"count":1})", server::kERROR_LIMIT_REACHED, 1012001, 99},
        {R"({"tid":1001001,"count":1000000})", 0, 1001001, -1},
        {R"({"tid":1001001,"count":1000001})", server::kERROR_VALIDATION, 1001001, -1},
        {R"({"tid":1001001,"count":0})", server::kERROR_VALIDATION, 1001001, -1},
        {R"({"tid":40101,"count":1})", server::kERROR_VALIDATION, 40101, 0},
        {R"({"tid":1111001,"count":1})", server::kERROR_VALIDATION, 1111001, 0},
        {R"({"tid":555,"count":1})", server::kERROR_VALIDATION, 555, 0},
    };
    // Gold is checked by difference. Of its three rows only the one granting 1000000, the largest
    // count accepted, may add anything; 1000001 and 0 are refused.
    const int64_t gold = Held(1001001);
    for (const Case& c : cases) {
        const Answer answer = Call("cheat/itemAdd", c.Body);
        // A success is mapped to 0 so that granted and refused rows can share one comparison.
        EXPECT_EQ(answer.Success() ? 0 : answer.Code(), c.Code) << c.Body;
        if (c.Held >= 0) {
            EXPECT_EQ(Held(c.Tid), c.Held) << c.Body;
        }
    }
    EXPECT_EQ(Held(1001001), gold + 1000000);
}

TEST_F(CheatRulesTest, CharacterAndChipsetGrantsAddRecordsOfTheirKind) {
    // Counted beforehand so that the test holds whatever the new player already owns.
    const size_t guides = CountTid("guideList", 20103), chipsets = CountTid("chipsetList", 40201);
    ASSERT_TRUE(Call("cheat/guideAdd", R"({"tid":20103,"count":2})").Success());
    EXPECT_EQ(CountTid("guideList", 20103), guides + 2);
    const Answer chipset = Call("cheat/chipsetAdd", R"({"tid":40201,"count":3})");
    ASSERT_TRUE(chipset.Success()) << chipset.Response.Body;
    EXPECT_EQ(CountTid("chipsetList", 40201), chipsets + 3);
    // The answer carries the player's complete chipset list, not just the three added.
    EXPECT_EQ(chipset.Data()["chipsetList"].Count(), Member("chipsetList").Count());
    EXPECT_EQ(Call("cheat/esperAdd", R"({"tid":19001})").Code(), server::kERROR_VALIDATION) << "an enemy is no esper";
    // An item's tid is refused just as the enemy's is: each grant takes only tids of its own kind.
    EXPECT_EQ(Call("cheat/chipsetAdd", R"({"tid":1001001,"count":1})").Code(), server::kERROR_VALIDATION);

    ASSERT_TRUE(Call("cheat/esperAddAll").Success());
    ASSERT_TRUE(Call("cheat/guideAddAll").Success());
    // A set cannot show a character granted twice, which is why the esper list is also counted
    // before and after a second run below.
    EXPECT_EQ(Tids("esperList"), (std::set<int64_t>{10101, 10102, 10103, 10104, 10105, 10106, 10107, 10108}));
    EXPECT_EQ(Tids("guideList"), (std::set<int64_t>{20101, 20102, 20103, 20104, 20105, 20106}));
    const size_t espers = Member("esperList").Count();
    ASSERT_TRUE(Call("cheat/esperAddAll").Success());
    EXPECT_EQ(Member("esperList").Count(), espers) << "an owned esper is not granted again";
}

TEST_F(CheatRulesTest, TestMailsFollowTheirTemplateOrTheCustomPeriodAndTexts) {
    // Two entries for the same language; only one of them may reach the mail, hence the single
    // text expected in the second case.
    const std::string texts = R"("msgInfoList":[{"LANGUAGE":"Korean","MESSAGE":"본문","TITLE":"제목"},)"
                              R"({"LANGUAGE":"Korean","MESSAGE":"again","TITLE":"again"}],"IsTemplate":false,"mailIndex":2)";
    // A request and the mail it should leave: its period, whether it still uses the template's
    // texts, and how many texts of its own it carries.
    struct Case {
        std::string Body;
        int64_t Start;
        int64_t End;
        bool IsTemplate;
        size_t Texts;
    };
    // Read once, since nothing in this test moves the clock. A period of 0 to 0 starts now and
    // lasts 2592000000 ms, which is 30 days.
    const int64_t now = m_Now.load();
    // The cases separate period from texts: the first takes both from the template, the second
    // replaces both, and the third sets its own dates but keeps the template's texts.
    const Case cases[] = {
        {R"({"mailIndex":1,"rewardData":[{"RewardType":3,"ItemID":1001001,"Qty":1},{"RewardType":3,"ItemID":1001001,"Qty":1}],)"
         R"("startDate":0,"endDate":0,"message":{}})",
         now, now + 2592000000, true, 0},
        {R"({"mailIndex":2,"rewardData":[],"startDate":1767225600000,"endDate":1767312000000,"message":{)" + texts + "}}",
         1767225600000, 1767312000000, false, 1},
        {R"({"mailIndex":2,"rewardData":[],"startDate":1767225600000,"endDate":1767312000000,"message":{}})", 1767225600000,
         1767312000000, true, 0},
    };
    for (const Case& c : cases) {
        const size_t before = Member("mailList").Count();
        const Answer answer = Call("cheat/mailAdd", c.Body);
        ASSERT_TRUE(answer.Success()) << c.Body << " " << answer.Response.Body;
        const JSONNode mails = Member("mailList");
        ASSERT_EQ(mails.Count(), before + 1) << c.Body;
        // A new mail is appended, so the old count is its index.
        const JSONNode mail = mails[static_cast<int>(before)];
        EXPECT_EQ(mail["startDate"].AsLong(), c.Start) << c.Body;
        EXPECT_EQ(mail["endDate"].AsLong(), c.End) << c.Body;
        EXPECT_EQ(mail["message"]["isTemplate"].AsBool(), c.IsTemplate) << c.Body;
        EXPECT_EQ(mail["message"]["msgInfoList"].Count(), c.Texts) << c.Body;
        EXPECT_EQ(answer.Data()["mailList"].Count(), mails.Count());
    }
    // Each of the three cases added one mail, so the first case's mail is third from the end. Its
    // two equal rewards must not be merged.
    EXPECT_EQ(Member("mailList")[static_cast<int>(Member("mailList").Count() - 3)]["rewardData"].Count(), 2u)
        << "a reward picked twice is sent twice";
    const size_t before = Member("mailList").Count();
    // Each body has one thing wrong: an unknown mail index, an unknown item, a quantity of 0, or
    // an end before its start. None may add a mail.
    for (const char* refused : {
             R"({"mailIndex":99,"rewardData":[],"startDate":0,"endDate":0,"message":{}})",
             R"({"mailIndex":1,"rewardData":[{"RewardType":3,"ItemID":555,"Qty":1}],"startDate":0,"endDate":0,"message":{}})",
             R"({"mailIndex":1,"rewardData":[{"RewardType":3,"ItemID":1001001,"Qty":0}],"startDate":0,"endDate":0,"message":{}})",
             R"({"mailIndex":1,"rewardData":[],"startDate":2000,"endDate":1000,"message":{}})",
         })
        EXPECT_EQ(Call("cheat/mailAdd", refused).Code(), server::kERROR_VALIDATION) << refused;
    EXPECT_EQ(Member("mailList").Count(), before);
}

TEST_F(CheatRulesTest, InitUserStartsTheAccountOverAndKeepsItsSignIn) {
    // Taken before the reset, because the user id has to survive it.
    const JSONNode userInfo = Member("userInfo");
    // Gold and a level are added first so that the reset has something to undo.
    ASSERT_TRUE(Call("cheat/itemAdd", R"({"tid":1001001,"count":777})").Success());
    ASSERT_TRUE(Call("cheat/userLevelUp").Success());
    const Answer answer = Call("cheat/initUser");
    ASSERT_TRUE(answer.Success()) << answer.Response.Body;
    EXPECT_EQ(Member("userInfo")["userId"].Value(), userInfo["userId"].Value());
    EXPECT_EQ(Member("userInfo")["level"].AsLong(), 1);
    JSONNode newPlayer;
    // The new player's sample file is the yardstick, so the test follows the sample when its
    // starting items change.
    ASSERT_TRUE(server::ReadJsonFile(server::SampleContentFolder() + "/server/new-player.json", newPlayer, nullptr));
    EXPECT_EQ(Member("itemList").ToString(), newPlayer["itemList"].ToString());
    EXPECT_EQ(answer.Data()["itemList"].ToString(), newPlayer["itemList"].ToString()) << "the client takes the fresh lists";
    EXPECT_TRUE(Call("users/startGameInit").Success()) << "the same session goes on";
}

TEST_F(CheatRulesTest, ProgressCheatsClearStagesLevelsTutorialsAndExplorations) {
    // The answer lists just the stage cleared by this call, with a first clear date, and the
    // stored list holds it once.
    const Answer stage = Call("cheat/stageClear", R"({"stageId":101002})");
    ASSERT_TRUE(stage.Success()) << stage.Response.Body;
    ASSERT_EQ(stage.Data()["stageClearList"].Count(), 1u);
    EXPECT_EQ(stage.Data()["stageClearList"][0]["tid"].AsLong(), 101002);
    EXPECT_NE(stage.Data()["stageClearList"][0]["firstClearDate"].AsLong(), 0);
    EXPECT_EQ(CountTid("stageList", 101002), 1u);
    EXPECT_EQ(Call("cheat/stageClear", R"({"stageId":42})").Code(), server::kERROR_STAGE_NOT_OPEN);

    // The level is compared with what it was, because the stage cleared above might have changed
    // it.
    const int64_t level = Member("userInfo")["level"].AsLong();
    ASSERT_TRUE(Call("cheat/userLevelUp").Success());
    EXPECT_EQ(Member("userInfo")["level"].AsLong(), level + 1);

    ASSERT_TRUE(Call("cheat/passExpAdd", R"({"passId":1,"level":1})").Success());
    // Passes are stored under their id as text, so pass 1 is found at "1".
    EXPECT_EQ(Member("_passInfo")["1"]["exp"].AsLong(), 100) << "the first level's experience";
    EXPECT_EQ(Call("cheat/passExpAdd", R"({"passId":77,"level":1})").Code(), server::kERROR_NOT_AVAILABLE);

    // Group 1 is already done, so the cheat has to fill in the others without adding it again.
    SetMember("tutorialList", R"([{"groupId":1}])");
    ASSERT_TRUE(Call("cheat/tutorialCompleteAll").Success());
    std::set<int64_t> groups;
    for (const JSONNode& entry : Member("tutorialList").Children()) groups.insert(entry["groupId"].AsLong());
    // Every group of the sample's dialogue rows: the game-start ones and the feature screens' first explanations.
    EXPECT_EQ(groups, (std::set<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 200, 300, 400, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600}));
    // The set hides repeats, so the list's own length is compared with it.
    EXPECT_EQ(Member("tutorialList").Count(), groups.size()) << "no group twice";

    const int64_t now = m_Now.load();
    // Step 1 still has an hour to run and step 2 ended 5 ms ago. Only the first may be moved to
    // now; rewriting the second would change when it ended.
    SetMember("explorationList", R"([{"step":1,"timeStep":1,"form":[10101],"restartDate":0,"endDate":)" +
                                     std::to_string(now + 3600000) + R"(},{"step":2,"timeStep":0,"form":[],"restartDate":0,"endDate":)" +
                                     std::to_string(now - 5) + "}]");
    ASSERT_TRUE(Call("cheat/explorationCompleteAll").Success());
    EXPECT_EQ(Member("explorationList")[0]["endDate"].AsLong(), now) << "a running exploration ends now";
    EXPECT_EQ(Member("explorationList")[1]["endDate"].AsLong(), now - 5) << "an ended one is left alone";
}

TEST_F(CheatRulesTest, GuideStoriesOpenByPromotingTheirEspers) {
    ASSERT_TRUE(Call("cheat/guideStoryOpenAll").Success());
    // Counts the records checked, because without one of 10101 the loop would pass without testing
    // anything.
    int checked = 0;
    for (const JSONNode& esper : Member("esperList").Children()) {
        if (esper["tid"].AsLong() != 10101) continue;
        EXPECT_EQ(esper["promotion"].AsLong(), 3) << "both stories of 10101 open (the second at position 3)";
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(CheatRulesTest, AttendanceCheatsRewindABoardAndGiveAReturningPlayerBoard) {
    const JSONNode daily = Board(1);
    ASSERT_FALSE(daily.IsNone());
    // The list is replaced by one board that has checked in at this very moment, so it could not
    // count another day without the rewind.
    SetMember("attendanceList", R"([{"groupId":1,"rewardCount":1,"nowCount":1,"endDate":0,"lastAttendanceDate":)" +
                                    std::to_string(m_Now.load()) + R"(,"createDate":0}])");
    ASSERT_TRUE(Call("cheat/rewindAttendance", R"({"groupId":1})").Success());
    // The rewind takes off exactly one day and leaves the count alone; the attendance update that
    // follows raises it from 1 to 2.
    EXPECT_EQ(Board(1)["lastAttendanceDate"].AsLong(), m_Now.load() - server::kDAY_MS);
    const Answer update = Call("event/updateAttendance");
    ASSERT_TRUE(update.Success()) << update.Response.Body;
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 2) << "the rewound board checks in again";
    EXPECT_EQ(Call("cheat/rewindAttendance", R"({"groupId":2})").Code(), server::kERROR_NOT_OWNED) << "a board not bought";

    ASSERT_TRUE(Call("cheat/returnUserAttendance", R"({"groupId":5})").Success());
    EXPECT_EQ(Board(5)["nowCount"].AsLong(), 0);
    // Board 1 is a real board, but not one this cheat gives out.
    EXPECT_EQ(Call("cheat/returnUserAttendance", R"({"groupId":1})").Code(), server::kERROR_VALIDATION);
}

} // namespace
