/*
 * Drives the challenge and side-story calls through the rule fixture and checks both the answer
 * and the player's stored state after each one. A challenge runs as a pair: entering takes one
 * ticket and opens an entry, and ending it turns the reported damage and hit points into a grade,
 * pays for newly reached grades and closes the entry. Refused calls are checked for their code and
 * for leaving items untouched. Later tests follow the same fight into the achievement list, and
 * replace whole stored lists to set up the state a rule depends on.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kTICKET = 1013001;
constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;

// Builds the battle report the end call expects; only the turn count and the two totals vary. The
// totals are written without spaces after the colon, and TotalsThatAreNoNumbersAreRefused searches
// for exactly that text, so a change of spacing here breaks its replacements.
std::string ClearData(int64_t totalDamage, int64_t totalHP, int clearTurn = 12) {
    return R"({"deathFriendly":0,"clearTurn":)" + std::to_string(clearTurn) +
           R"(,"killMonster":1,"maxHeal":0,"maxDamage":500,"maxDebuffTurn":0,"maxBuffTurn":0,)"
           R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
           R"("attackWeakness":{"total":0,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":)" +
           std::to_string(totalDamage) + R"(,"totalHP":)" + std::to_string(totalHP) + "}";
}

class ChallengeRulesTest : public RuleFixture {
protected:
    Answer Enter() { return Call("battle/enterChallenge", R"({"challengeId":1,"formationNum":0,"isNPC":false})"); }
    // "isClear" stays false in every report, even when the damage equals the hit points, so the
    // grades the tests see come from the totals and not from that flag.
    Answer End(int64_t totalDamage, int64_t totalHP, int clearTurn = 12) {
        return Call("battle/endChallenge",
                    R"({"challengeId":1,"isClear":false,"clearData":)" + ClearData(totalDamage, totalHP, clearTurn) + "}");
    }
};

TEST_F(ChallengeRulesTest, AChallengeTakesATicketAndPaysTheGradesTheDamageReached) {
    // Hit-point grades 80/60/40/20 percent left; each grade reached above the
    // best one stored pays its group, once.
    struct Case {
        int64_t Damage;
        int Grade;
        int64_t Gold, Gems;
    };
    // Each damage is out of 1000 hit points. 100 leaves 90 percent, above the first mark, so grade
    // 0. 700 leaves 30 percent, which passes 80, 60 and 40: three groups pay together. Repeating
    // 700, or doing 600, reaches nothing new and pays nothing. 1000 leaves 0 percent and pays the
    // fourth group alone.
    const Case cases[] = {{100, 0, 0, 0}, {700, 3, 45000, 600}, {700, 3, 0, 0}, {600, 3, 0, 0}, {1000, 4, 5000, 50}};
    // Exactly one ticket per case, so the entry tried after the loop finds none left.
    Give({{kTICKET, 5}});
    for (const Case& c : cases) {
        // Balances are read anew for every case, before entering, so each difference covers one
        // entry and its end only.
        const int64_t gold = Held(kGOLD), gems = Held(kGEM), tickets = Held(kTICKET);
        Answer enter = Enter();
        ASSERT_TRUE(enter.Success()) << enter.Response.Body;
        EXPECT_TRUE(enter.Data()["currentFormation"].IsArray());
        EXPECT_EQ(Held(kTICKET), tickets - 1);
        Answer end = End(c.Damage, 1000);
        ASSERT_TRUE(end.Success()) << end.Response.Body;
        EXPECT_EQ(Held(kGOLD) - gold, c.Gold) << c.Damage;
        EXPECT_EQ(Held(kGEM) - gems, c.Gems) << c.Damage;
        // The amount reported in the answer has to agree with the change in the stored balance
        // checked above.
        EXPECT_EQ(Rewarded(end, kGOLD), c.Gold);
        EXPECT_EQ(end.Data()["challengeInfo"]["grade"].AsInt(), c.Grade) << "the best grade so far";
    }
    EXPECT_EQ(Member("challengeInfo")["grade"].AsInt(), 4);
    EXPECT_EQ(Member("challengeInfo")["maxDamage"].AsDouble(), 1000.0);

    // The loop's last entry was already closed by its own end, so this report has no entry to
    // belong to.
    EXPECT_EQ(End(1000, 1000).Code(), server::kERROR_NO_ENTRY) << "one end per entry";
    // The item list is kept as text before the refused entry, so that a change to any item would
    // show, not just one to the tickets.
    const JSONNode items = Member("itemList");
    EXPECT_EQ(Held(kTICKET), 0);
    EXPECT_EQ(Enter().Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Member("itemList").ToString(), items.ToString()) << "nothing changed";
    // No tickets are left here, yet the code names the unopened stage: the challenge is looked up
    // before the ticket is counted.
    EXPECT_EQ(Call("battle/enterChallenge", R"({"challengeId":9,"formationNum":0,"isNPC":false})").Code(), server::kERROR_STAGE_NOT_OPEN);
}

TEST_F(ChallengeRulesTest, ABattleThatUsedUpItsThirtyRoundsReportsTheThirtyFirst) {
    Give({{kTICKET, 2}});
    ASSERT_TRUE(Enter().Success());
    // Turn 31 is still accepted. 500 of 1000 leaves 50 percent, which passes the 80 and 60 marks
    // but not 40, hence grade 2.
    const Answer last = End(500, 1000, 31);
    ASSERT_TRUE(last.Success()) << last.Response.Body;
    EXPECT_EQ(last.Data()["challengeInfo"]["grade"].AsInt(), 2);
    // The first end closed its entry. A new one is opened so that the refusal below can only come
    // from the turn count.
    ASSERT_TRUE(Enter().Success());
    EXPECT_EQ(End(500, 1000, 32).Code(), server::kERROR_VALIDATION) << "past the round after the last";
}

TEST_F(ChallengeRulesTest, AGuidingStoryPaysItsRewardOnceAtThePositionThePromotionReached) {
    // 10101's row: its stories at positions 1 (stage 1010101) and 3 (1010102), an empty entry between.
    const auto espers = [](int promotion) {
        // The list holds this one esper and replaces the stored list entirely, so promotion is the
        // only thing that differs between the two uses.
        return R"([{"esperId":"E0001","tid":10101,"level":1,"exp":0,"limitBreak":0,"promotion":)" + std::to_string(promotion) + "}]";
    };
    SetMember("esperList", espers(2));
    // Tells whether the answer's stage list has a record for the given stage; an absent record
    // gives false.
    const auto recorded = [](const Answer& answer, int64_t stage) {
        for (const JSONNode& record : answer.Data()["stageList"].Children())
            if (record["tid"].AsLong() == stage) return true;
        return false;
    };
    const int64_t gems = Held(kGEM);
    Answer first = Call("stage/sideStoryReward", R"({"esperIndex":10101,"storyIndex":1})");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGEM), 20);
    EXPECT_EQ(Held(kGEM), gems + 20);
    EXPECT_TRUE(recorded(first, 1010101)) << "position 1 is the row's first entry";

    struct Case {
        const char* Body;
        int Code;
    };
    // These run after position 1 was claimed and while only 10101 is owned at promotion 2. The
    // rows for 10109 and 10105 therefore also show that a story that cannot be found is reported
    // as not open, ahead of the question of ownership. The last row sends the position as text,
    // which is refused as malformed.
    const Case refused[] = {
        {R"({"esperIndex":10101,"storyIndex":1})", server::kERROR_ALREADY_RECEIVED},
        {R"({"esperIndex":10101,"storyIndex":3})", server::kERROR_STAGE_NOT_OPEN},  // needs promotion 3
        {R"({"esperIndex":10101,"storyIndex":2})", server::kERROR_STAGE_NOT_OPEN},  // the empty entry
        {R"({"esperIndex":10101,"storyIndex":0})", server::kERROR_STAGE_NOT_OPEN},
        {R"({"esperIndex":10101,"storyIndex":4})", server::kERROR_STAGE_NOT_OPEN},
        {R"({"esperIndex":10109,"storyIndex":2})", server::kERROR_STAGE_NOT_OPEN},
        {R"({"esperIndex":10105,"storyIndex":3})", server::kERROR_STAGE_NOT_OPEN},  // 10105's empty third entry
        {R"({"esperIndex":10101,"storyIndex":"2"})", server::kERROR_VALIDATION},
    };
    for (const Case& c : refused) EXPECT_EQ(Call("stage/sideStoryReward", c.Body).Code(), c.Code) << c.Body;
    // Still only the 20 gems of the first claim: none of the refusals above paid.
    EXPECT_EQ(Held(kGEM), gems + 20);

    // Promotion 3 is all that changes, and the position refused above now pays.
    SetMember("esperList", espers(3));
    Answer third = Call("stage/sideStoryReward", R"({"esperIndex":10101,"storyIndex":3})");
    ASSERT_TRUE(third.Success()) << third.Response.Body;
    EXPECT_TRUE(recorded(third, 1010102));

    SetMember("esperList", "[]");
    EXPECT_EQ(Call("stage/sideStoryReward", R"({"esperIndex":10102,"storyIndex":2})").Code(), server::kERROR_NOT_OWNED)
        << "only an owned esper's story pays";
}

} // namespace

TEST_F(ChallengeRulesTest, AChallengeWithoutAnEsperIsRefusedBeforeItsTicketIsTaken) {
    Give({{kTICKET, 1}});
    // Zeros are empty slots, so this formation exists but has nobody in it.
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [0,0,0,0]}])");
    EXPECT_EQ(Enter().Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kTICKET), 1);
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [0,10101,0,0]}])");
    Answer enter = Enter();
    ASSERT_TRUE(enter.Success()) << enter.Response.Body;
    // The answer returns the formation with its empty slots kept in place.
    EXPECT_EQ(enter.Data()["currentFormation"].ToString(), "[0,10101,0,0]");
    EXPECT_EQ(Held(kTICKET), 0);
}

namespace {

TEST_F(ChallengeRulesTest, AFinishedChallengeRaisesTheSeasonsMissionsThatClaimAllThenPays) {
    Give({{kTICKET, 3}, {kGEM, 0}});
    // Finds the stored achievement record of a list group, read afresh at each call. A group with
    // no record yields an empty node, which the IsNone check below relies on.
    auto line = [this](int64_t listGroup) {
        for (const JSONNode& record : Member("achievementList").Children())
            if (record["listGroup"].AsLong() == listGroup) return record;
        return JSONNode();
    };
    // No damage reached no grade: the fight counts, the grade mission does not.
    ASSERT_TRUE(Enter().Success());
    // 100 of 1000 leaves 90 percent, so no grade is reached. The grade mission then has no record
    // at all, rather than one with value 0.
    ASSERT_TRUE(End(100, 1000).Success());
    EXPECT_EQ(line(50001)["value"].AsLong(), 1);
    EXPECT_TRUE(line(50002).IsNone());
    ASSERT_TRUE(Enter().Success());
    // 300 of 1000 leaves 70 percent, which passes only the 80 mark: grade 1, the value expected of
    // group 50002 below.
    Answer end = End(300, 1000);
    ASSERT_TRUE(end.Success()) << end.Response.Body;
    EXPECT_EQ(line(50001)["value"].AsLong(), 2);
    EXPECT_EQ(line(50002)["value"].AsLong(), 1) << "the season's best grade";
    EXPECT_TRUE(end.Data()["achievementList"].IsArray()) << "the raised lines are answered";

    // Read after the fight has ended, so that gems paid for the grade itself do not count towards
    // the missions' 30.
    const int64_t gems = Held(kGEM);
    Answer all = Call("achievement/getRewardAll", R"({"contentsType":5})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    EXPECT_EQ(Held(kGEM) - gems, 30);
    EXPECT_TRUE(line(50001)["isReward"].AsBool());
    EXPECT_TRUE(line(50002)["isReward"].AsBool());
}

// The battle's totals are numbers: as texts (or anything else) they are
// refused, pay nothing and leave the entry open.
TEST_F(ChallengeRulesTest, TotalsThatAreNoNumbersAreRefused) {
    // A single ticket is enough because the refused reports must not close the entry; the valid
    // report at the end uses the same one.
    Give({{kTICKET, 1}, {kGOLD, 0}});
    ASSERT_TRUE(Enter().Success());
    const std::string numbers = ClearData(1000, 1000);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{R"("totalHP":1000)", R"("totalHP":"1000")"},
                                                                                  {R"("totalDamage":1000)", R"("totalDamage":"1000")"},
                                                                                  {R"("totalDamage":1000)", R"("totalDamage":true)"},
                                                                                  {R"("totalHP":1000)", R"("totalHP":null)"}}) {
        std::string clearData = numbers;
        // The text to replace must be present: find would otherwise return npos and replace would
        // throw. Only one total is spoiled per round, since each starts from a fresh copy of the
        // valid report.
        clearData.replace(clearData.find(from), from.size(), to);
        SCOPED_TRACE(to);
        EXPECT_EQ(Call("battle/endChallenge", R"({"challengeId":1,"isClear":false,"clearData":)" + clearData + "}").Code(),
                  server::kERROR_VALIDATION);
        EXPECT_EQ(Held(kGOLD), 0);
    }
    // The entry survived four refusals, and the full damage now earns all four grades.
    const Answer end = End(1000, 1000);
    ASSERT_TRUE(end.Success()) << end.Response.Body;
    EXPECT_EQ(end.Data()["challengeInfo"]["grade"].AsInt(), 4);
}

} // namespace
