#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kSTAMINA = 1011001;
constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr const char* kCLEAR_DATA =
    R"({"deathFriendly":0,"clearTurn":5,"killMonster":3,"maxHeal":0,"maxDamage":120,"maxDebuffTurn":0,"maxBuffTurn":0,)"
    R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
    R"("attackWeakness":{"total":0,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":120,"totalHP":900})";

class StageRulesTest : public RuleFixture {
protected:
    Answer Enter(int64_t stageId) {
        return Game("stage/enter", m_Token, R"({"stageId":)" + std::to_string(stageId) + R"(,"formationNum":0,"isNPC":false})");
    }
    Answer End(int64_t stageId, bool isClear) {
        return Game("stage/end", m_Token,
                    R"({"stageId":)" + std::to_string(stageId) + R"(,"isClear":)" + (isClear ? "true" : "false") +
                        R"(,"clearData":)" + kCLEAR_DATA + "}");
    }
};

TEST_F(StageRulesTest, AStageIsPaidOnEntryAndRewardsTheFirstClearOnceThenTheNormalClear) {
    const int64_t stamina = Held(kSTAMINA), gold = Held(kGOLD), gems = Held(kGEM);
    Answer enter = Enter(101002);
    ASSERT_TRUE(enter.Success()) << enter.Response.Body;
    EXPECT_TRUE(enter.Data()["currentFormation"].IsArray()) << "the formation's slots, as the client reads them";
    // The client replaces its item list with the answer's: every stack comes back.
    EXPECT_EQ(enter.Data()["itemList"].Count(), Member("itemList").Count());
    EXPECT_EQ(Held(kSTAMINA), stamina - 6);

    Answer first = End(101002, true);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(first.Data()["stageList"][0]["tid"].AsLong(), 101002);
    EXPECT_EQ(Rewarded(first, kGEM), 70) << "first clear 50 and all purposes 20";
    EXPECT_EQ(Held(kGEM), gems + 70);
    EXPECT_EQ(Held(kGOLD), gold);

    Answer again = End(101002, true);
    EXPECT_EQ(again.Code(), server::kERROR_NO_ENTRY) << "one end per entry";

    ASSERT_TRUE(Enter(101002).Success());
    Answer second = End(101002, true);
    ASSERT_TRUE(second.Success()) << second.Response.Body;
    EXPECT_EQ(Rewarded(second, kGEM), 0);
    EXPECT_EQ(Rewarded(second, kGOLD), 1000);
    EXPECT_EQ(Held(kGOLD), gold + 1000);
    EXPECT_EQ(Held(kSTAMINA), stamina - 12);

    ASSERT_TRUE(Enter(101002).Success());
    Answer giveUp = End(101002, false);
    ASSERT_TRUE(giveUp.Success());
    EXPECT_EQ(giveUp.Data()["viewRewardList"].Children().size(), 0u) << "nothing for a give-up";
    EXPECT_EQ(Held(kGOLD), gold + 1000);
}

TEST_F(StageRulesTest, EndsAndSweepsAreRefusedWithoutTheirPreconditionAndChangeNothing) {
    const int64_t stamina = Held(kSTAMINA);
    EXPECT_EQ(End(101002, true).Code(), server::kERROR_NO_ENTRY);
    ASSERT_TRUE(Enter(101002).Success());
    EXPECT_EQ(End(101003, true).Code(), server::kERROR_NO_ENTRY) << "the entry is of another stage";
    EXPECT_EQ(Game("stage/sweep", m_Token, R"({"stageId":101003,"sweepCount":1})").Code(), server::kERROR_NOT_CLEARED);
    EXPECT_EQ(Enter(999999).Code(), server::kERROR_STAGE_NOT_OPEN);
    EXPECT_EQ(Game("stage/enter", m_Token, R"({"stageId":"101002","formationNum":0,"isNPC":false})").Code(),
              server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kSTAMINA), stamina - 6);
}

TEST_F(StageRulesTest, ASweepStopsWhenTheCostRunsOut) {
    ASSERT_TRUE(Enter(101002).Success());
    ASSERT_TRUE(End(101002, true).Success());
    const int64_t stamina = Held(kSTAMINA), gold = Held(kGOLD);
    Answer sweep = Game("stage/sweep", m_Token, R"({"stageId":101002,"sweepCount":3})");
    ASSERT_TRUE(sweep.Success()) << sweep.Response.Body;
    EXPECT_EQ(sweep.Data()["clearCount"].AsInt(), 3);
    EXPECT_FALSE(sweep.Data()["isStop"].AsBool());
    EXPECT_EQ(Held(kSTAMINA), stamina - 18);
    EXPECT_EQ(Held(kGOLD), gold + 3000);

    const int64_t left = Held(kSTAMINA);
    Answer long_ = Game("stage/sweep", m_Token, R"({"stageId":101002,"sweepCount":100})");
    ASSERT_TRUE(long_.Success());
    EXPECT_EQ(long_.Data()["clearCount"].AsLong(), left / 6);
    EXPECT_TRUE(long_.Data()["isStop"].AsBool());
    EXPECT_EQ(long_.Data()["stopError"].AsInt(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Held(kSTAMINA), left % 6);

    Answer target = Game("stage/sweepItem", m_Token, R"({"stageId":101002,"targetId":1001001,"targetCount":1})");
    EXPECT_EQ(target.Code(), server::kERROR_NOT_ENOUGH) << "not one repetition can be paid";
}

TEST_F(StageRulesTest, CheatsNeedADevelopmentServer) {
    Answer cheat = Game("cheat/itemAdd", m_Token, R"({"tid":1001001,"count":5})");
    EXPECT_EQ(cheat.Code(), server::kERROR_DEVELOPMENT_ONLY);
}

TEST_F(StageRulesTest, TheEntryAnswersTheSlotsOfTheFormationOfThatNumber) {
    // Formations are stored in the order they were first saved, not by number.
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [10101, 0, 0, 0]},
                                   {"num": 2, "name": "", "form": [10102, 10101, 0, 501]}])");
    struct Case {
        int formationNum;
        const char* slots;  // "" for none
    };
    const Case cases[] = {{2, "[10102,10101,0,501]"}, {0, "[10101,0,0,0]"}, {1, ""}};
    for (const Case& c : cases) {
        Answer enter = Game("stage/enter", m_Token,
                            R"({"stageId":101002,"formationNum":)" + std::to_string(c.formationNum) + R"(,"isNPC":false})");
        ASSERT_TRUE(enter.Success()) << enter.Response.Body;
        const JSONNode slots = enter.Data()["currentFormation"];
        if (*c.slots) EXPECT_EQ(slots.ToString(), c.slots) << c.formationNum;
        else EXPECT_TRUE(slots.IsNone()) << c.formationNum;
    }
}

} // namespace
