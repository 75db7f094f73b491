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
    R"("attackWeakness":{"total":3,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":120,"totalHP":900})";

// The clear data of a battle: `weak` weakness hits, `turns` rounds, `deaths` espers lost, `kills` monsters felled.
std::string Battle(int64_t weak, int64_t turns, int64_t deaths, int64_t kills = 3) {
    return R"({"deathFriendly":)" + std::to_string(deaths) + R"(,"clearTurn":)" + std::to_string(turns) + R"(,"killMonster":)" +
           std::to_string(kills) + R"(,"maxHeal":0,"maxDamage":120,"maxDebuffTurn":0,"maxBuffTurn":0,)"
           R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},"attackWeakness":{"total":)" +
           std::to_string(weak) + R"(,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":0,"totalHP":0})";
}

class StageRulesTest : public RuleFixture {
protected:
    Answer Enter(int64_t stageId) {
        return Game("stage/enter", m_Token, R"({"stageId":)" + std::to_string(stageId) + R"(,"formationNum":0,"isNPC":false})");
    }
    Answer End(int64_t stageId, bool isClear, const std::string& clearData = kCLEAR_DATA) {
        return Game("stage/end", m_Token,
                    R"({"stageId":)" + std::to_string(stageId) + R"(,"isClear":)" + (isClear ? "true" : "false") +
                        R"(,"clearData":)" + clearData + "}");
    }
    Answer Play(int64_t stageId, const std::string& clearData) {
        Answer enter = Enter(stageId);
        if (!enter.Success()) return enter;
        return End(stageId, true, clearData);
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
        const char* slots;  // "" for a refusal
    };
    // A number never saved holds no esper: the battle is refused.
    const Case cases[] = {{2, "[10102,10101,0,501]"}, {0, "[10101,0,0,0]"}, {1, ""}};
    for (const Case& c : cases) {
        Answer enter = Game("stage/enter", m_Token,
                            R"({"stageId":101002,"formationNum":)" + std::to_string(c.formationNum) + R"(,"isNPC":false})");
        if (!*c.slots) {
            EXPECT_EQ(enter.Code(), server::kERROR_VALIDATION) << c.formationNum;
            continue;
        }
        ASSERT_TRUE(enter.Success()) << enter.Response.Body;
        EXPECT_EQ(enter.Data()["currentFormation"].ToString(), c.slots) << c.formationNum;
    }
}

} // namespace

namespace {

// Cleared with every goal, long ago: 101006 ends chapter 1, which opens its hard stages.
std::string ClearedRecords(std::initializer_list<int64_t> stageIds) {
    std::string list = "[";
    for (int64_t id : stageIds) {
        if (list.size() > 1) list += ",";
        list += R"({"tid":)" + std::to_string(id) +
                R"(,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000})";
    }
    return list + "]";
}

} // namespace

TEST_F(StageRulesTest, AHardStageIsLockedUntilItsChapterIsClearedThenLimitedPerGameDay) {
    EXPECT_EQ(Enter(102002).Code(), server::kERROR_STAGE_NOT_OPEN) << "chapter 1 is not cleared";
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":102002,"sweepCount":1})").Code(), server::kERROR_STAGE_NOT_OPEN);
    SetMember("stageList", ClearedRecords({101006, 102002}));
    Give({{kSTAMINA, 500}});

    for (int clear = 1; clear <= 3; ++clear) {
        ASSERT_TRUE(Enter(102002).Success()) << clear;
        Answer end = End(102002, true);
        ASSERT_TRUE(end.Success()) << end.Response.Body;
        const JSONNode today = end.Data()["todayStageClearList"];
        ASSERT_EQ(today.Count(), 1);
        EXPECT_EQ(today[0]["stageId"].AsLong(), 102002);
        EXPECT_EQ(today[0]["clearCount"].AsLong(), clear);
    }
    const int64_t stamina = Held(kSTAMINA);
    EXPECT_EQ(Enter(102002).Code(), server::kERROR_LIMIT_REACHED);
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":102002,"sweepCount":1})").Code(), server::kERROR_LIMIT_REACHED);
    EXPECT_EQ(Held(kSTAMINA), stamina) << "a refused entry costs nothing";
    EXPECT_TRUE(Enter(101002).Success()) << "a stage without a limit is not held back";

    Advance(86400000);
    ASSERT_TRUE(Enter(102002).Success()) << "the next game day gives the clears back";
    Answer end = End(102002, true);
    ASSERT_TRUE(end.Success());
    ASSERT_EQ(end.Data()["todayStageClearList"].Count(), 1) << "yesterday's records are dropped";
    EXPECT_EQ(end.Data()["todayStageClearList"][0]["clearCount"].AsLong(), 1);
}

TEST_F(StageRulesTest, SweepsNeedEveryGoalAndStopAtTheClearsLeftToday) {
    SetMember("stageList", R"([{"tid":101002,"star":"101","starCount":2,"firstClearDate":1000,"purposeAllClearDate":0}])");
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":101002,"sweepCount":1})").Code(), server::kERROR_NOT_CLEARED)
        << "one goal is missing";
    SetMember("stageList", ClearedRecords({101001, 101006, 102002}));
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":101001,"sweepCount":1})").Code(), server::kERROR_NOT_AVAILABLE)
        << "a story stage gives no normal clear";
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":102002,"sweepCount":0})").Code(), server::kERROR_VALIDATION);
    Give({{kSTAMINA, 500}});

    const int64_t stamina = Held(kSTAMINA);
    Answer sweep = Call("stage/sweep", R"({"stageId":102002,"sweepCount":5})");
    ASSERT_TRUE(sweep.Success()) << sweep.Response.Body;
    EXPECT_EQ(sweep.Data()["clearCount"].AsInt(), 3) << "capped at the daily limit";
    EXPECT_EQ(Held(kSTAMINA), stamina - 36);
    EXPECT_EQ(sweep.Data()["getExp"].AsInt(), 3 * 20) << "three clears of the stage's account experience";
    EXPECT_EQ(sweep.Data()["todayStageClearList"][0]["clearCount"].AsInt(), 3);
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":102002,"sweepCount":1})").Code(), server::kERROR_LIMIT_REACHED);
}

TEST_F(StageRulesTest, ATargetSweepNeedsAStageThatOffersItAndOneOfItsRewards) {
    SetMember("stageList", ClearedRecords({101002, 101003}));
    Give({{kSTAMINA, 500}});
    EXPECT_EQ(Call("stage/sweepItem", R"({"stageId":101002,"targetId":1002001,"targetCount":1})").Code(),
              server::kERROR_VALIDATION)
        << "gems are no normal-clear reward";
    EXPECT_EQ(Call("stage/sweepItem", R"({"stageId":101003,"targetId":1001001,"targetCount":1})").Code(),
              server::kERROR_VALIDATION)
        << "the stage has no target mode";
    const int64_t gold = Held(kGOLD);
    Answer sweep = Call("stage/sweepItem", R"({"stageId":101002,"targetId":1001001,"targetCount":5})");
    ASSERT_TRUE(sweep.Success()) << sweep.Response.Body;
    EXPECT_EQ(sweep.Data()["clearCount"].AsInt(), 1) << "one clear gives 1000 gold";
    EXPECT_EQ(Held(kGOLD), gold + 1000);
}

TEST_F(StageRulesTest, AnEntryWithGuestsAnswersTheGuestFourthAndRefusesAnEmptyTeam) {
    SetMember("stageList", R"([{"tid": 101001, "star": "", "firstClearDate": 1}, {"tid": 101002, "star": "", "firstClearDate": 1}])");
    struct Case {
        const char* Form;
        bool IsNPC;
        const char* LineUp;  // "" for a refusal
    };
    // 101003's fourth slot is the guest of NPC row 501 (esper 10104); 101002 has none.
    const Case cases[] = {
        {"[10101,10104,0,10102]", true, R"([10101,0,0,{"Actor_Id":10104,"Index":501,"NpcCha_Level":20,"NpcGuide_Id":20103,"NpcGuide_Level":10,"NpcGuide_Maxup":0}])"},
        {"[10101,10104,0,10102]", false, "[10101,10104,0,10102]"},
        {"[0,0,0,0]", true, R"([0,0,0,{"Actor_Id":10104,"Index":501,"NpcCha_Level":20,"NpcGuide_Id":20103,"NpcGuide_Level":10,"NpcGuide_Maxup":0}])"},
        {"[0,0,0,0]", false, ""},
    };
    for (const Case& c : cases) {
        SetMember("formationList", std::string(R"([{"num": 0, "name": "", "form": )") + c.Form + "}]");
        const int64_t stamina = Held(kSTAMINA);
        Answer enter = Game("stage/enter", m_Token, std::string(R"({"stageId":101003,"formationNum":0,"isNPC":)") + (c.IsNPC ? "true" : "false") + "}");
        const std::string at = std::string(c.Form) + (c.IsNPC ? " guests" : "");
        if (*c.LineUp == '\0') {
            EXPECT_EQ(enter.Code(), server::kERROR_VALIDATION) << at;
            EXPECT_EQ(Held(kSTAMINA), stamina) << "a refused entry costs nothing";
            continue;
        }
        ASSERT_TRUE(enter.Success()) << at << " " << enter.Response.Body;
        EXPECT_EQ(enter.Data()["currentFormation"].ToString(), c.LineUp) << at;
    }
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [0,0,0,0]}])");
    EXPECT_EQ(Game("stage/enter", m_Token, R"({"stageId":101002,"formationNum":0,"isNPC":true})").Code(), server::kERROR_VALIDATION)
        << "a stage without guests needs an esper of the player's";
}

// 101002's goals: 3 weakness hits or more, 10 rounds or fewer, no esper lost.
TEST_F(StageRulesTest, EachGoalIsJudgedFromTheClearDataAndStaysMetOnceMet) {
    struct Case {
        const char* Name;
        std::string ClearData;
        const char* Star;
    };
    const Case cases[] = {
        {"every goal", Battle(3, 10, 0), "111"},
        {"two weakness hits", Battle(2, 10, 0), "011"},
        {"eleven rounds", Battle(5, 11, 0), "101"},
        {"one esper lost", Battle(3, 4, 1), "110"},
        {"none", Battle(0, 30, 2), "000"},
    };
    Give({{kSTAMINA, 500}});
    for (const Case& c : cases) {
        SetMember("stageList", "[]");
        Answer end = Play(101002, c.ClearData);
        ASSERT_TRUE(end.Success()) << c.Name << " " << end.Response.Body;
        const JSONNode record = end.Data()["stageList"][0];
        EXPECT_EQ(record["star"].Text(), c.Star) << c.Name;
        EXPECT_EQ(record["purposeAllClearDate"].AsLong() != 0, std::string(c.Star) == "111") << c.Name;
    }
}

TEST_F(StageRulesTest, AMissedGoalHoldsBackTheAllGoalsRewardAndTheSweepUntilALaterClearMeetsIt) {
    Give({{kSTAMINA, 500}});
    const int64_t gems = Held(kGEM);
    // Won in 35 rounds, past the stage's round limit of 20: the clear stands, the round goal is missed.
    Answer first = Play(101002, Battle(4, 35, 0));
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGEM), 50) << "the first clear only";
    EXPECT_EQ(Member("stageList")[0]["star"].Text(), "101");
    EXPECT_EQ(Member("stageList")[0]["starCount"].AsLong(), 2);
    EXPECT_EQ(Member("stageList")[0]["purposeAllClearDate"].AsLong(), 0);
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":101002,"sweepCount":1})").Code(), server::kERROR_NOT_CLEARED);

    // A clear that meets only the missed goal adds it; the earlier ones stay.
    Answer second = Play(101002, Battle(0, 8, 2));
    ASSERT_TRUE(second.Success()) << second.Response.Body;
    EXPECT_EQ(Member("stageList")[0]["star"].Text(), "111");
    EXPECT_NE(Member("stageList")[0]["purposeAllClearDate"].AsLong(), 0);
    EXPECT_EQ(Rewarded(second, kGEM), 20) << "the all-goals reward, with the normal clear";
    EXPECT_EQ(Rewarded(second, kGOLD), 1000);

    Answer third = Play(101002, Battle(3, 5, 0));
    ASSERT_TRUE(third.Success());
    EXPECT_EQ(Rewarded(third, kGEM), 0) << "the all-goals reward is paid once";
    EXPECT_EQ(Held(kGEM), gems + 70);
    EXPECT_TRUE(Call("stage/sweep", R"({"stageId":101002,"sweepCount":1})").Success());
}

TEST_F(StageRulesTest, ARefusedEndChangesNothingAndLeavesTheEntryForTheRetry) {
    // 101002's two waves place five monsters.
    struct Case {
        const char* Name;
        std::string ClearData;
    };
    const Case cases[] = {
        {"no clear data", "null"},
        {"a negative round count", Battle(3, -1, 0)},
        {"a negative weakness count", Battle(-3, 5, 0)},
        {"a round count as text", R"({"deathFriendly":0,"clearTurn":"5","killMonster":3,"maxHeal":0,"maxDamage":1})"},
        {"more kills than the waves hold", Battle(3, 5, 0, 6)},
        {"more deaths than a line-up holds", Battle(3, 5, 6)},
    };
    const int64_t stamina = Held(kSTAMINA);
    ASSERT_TRUE(Enter(101002).Success());
    const JSONNode before = m_Server->PlayerState(m_UserId);
    for (const Case& c : cases) {
        EXPECT_EQ(End(101002, true, c.ClearData).Code(), server::kERROR_VALIDATION) << c.Name;
        EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before.ToString()) << c.Name;
    }
    Answer retry = End(101002, true, Battle(3, 40, 0, 5));
    ASSERT_TRUE(retry.Success()) << retry.Response.Body;
    EXPECT_EQ(Held(kSTAMINA), stamina - 6) << "one entry paid once";
    EXPECT_FALSE(Member("stageList")[0].IsNone());
}

// The account level table: 200 to level 2, 400 more to 3, 600 to 4, 800 to 5, ...; level 30 is the top.
TEST_F(StageRulesTest, AccountExperienceRaisesTheLevelByTheTableAndLevelFiveOpensItsContents) {
    struct Case {
        int64_t Level, Exp, Clears;
        int64_t AfterLevel, AfterExp;
    };
    // 201001 gives 700 account experience a clear, swept here.
    const Case cases[] = {
        {28, 0, 1, 28, 700},  {2, 0, 1, 3, 300},   {1, 0, 1, 3, 100},  {1, 150, 1, 3, 250},
        {4, 300, 1, 5, 200}, {1, 0, 3, 5, 100},   {29, 5500, 1, 30, 0}, {30, 0, 1, 30, 0},
    };
    SetMember("stageList", ClearedRecords({101005, 201001}));
    for (const Case& c : cases) {
        SetMember("userInfo", R"({"userId":"u","level":)" + std::to_string(c.Level) + R"(,"exp":)" + std::to_string(c.Exp) + "}");
        Give({{kSTAMINA, 500}});
        Answer sweep = Call("stage/sweep", R"({"stageId":201001,"sweepCount":)" + std::to_string(c.Clears) + "}");
        ASSERT_TRUE(sweep.Success()) << sweep.Response.Body;
        const std::string at = std::to_string(c.Level) + "/" + std::to_string(c.Exp) + " + " + std::to_string(c.Clears * 700);
        EXPECT_EQ(sweep.Data()["userInfo"]["level"].AsLong(), c.AfterLevel) << at;
        EXPECT_EQ(sweep.Data()["userInfo"]["exp"].AsLong(), c.AfterExp) << at;
        EXPECT_EQ(Member("userInfo")["level"].AsLong(), c.AfterLevel) << at;
    }

    // The daily dungeon's contents open at level 5.
    SetMember("userInfo", R"({"userId":"u","level":4,"exp":790})");
    EXPECT_EQ(Enter(301001).Code(), server::kERROR_STAGE_NOT_OPEN);
    Give({{kSTAMINA, 500}});
    Answer up = Play(101002, Battle(3, 5, 0));
    ASSERT_TRUE(up.Success()) << up.Response.Body;
    EXPECT_EQ(up.Data()["userInfo"]["level"].AsLong(), 5);
    EXPECT_TRUE(Enter(301001).Success());
}

TEST_F(StageRulesTest, TheGameStartAnswersTodaysClearsOnly) {
    SetMember("stageList", ClearedRecords({101006, 102002}));
    Give({{kSTAMINA, 500}});
    for (int clear = 0; clear < 3; ++clear) ASSERT_TRUE(Play(102002, Battle(3, 5, 0)).Success());
    EXPECT_EQ(Call("users/startGameInit").Data()["todayStageClearList"][0]["clearCount"].AsLong(), 3);
    EXPECT_EQ(Enter(102002).Code(), server::kERROR_LIMIT_REACHED);

    Advance(86400000);
    Answer start = Call("users/startGameInit");
    ASSERT_TRUE(start.Success()) << start.Response.Body;
    EXPECT_EQ(start.Data()["todayStageClearList"].ToString(), "[]");
    EXPECT_EQ(Member("todayStageClearList").ToString(), "[]") << "yesterday's records are dropped from the store";
    EXPECT_TRUE(Enter(102002).Success());
}

namespace {

constexpr int64_t kDUNGEON_TICKET = 1012001;
// 2026-01-01 09:00 Korean time; the game day turns at 05:00, twenty hours later.
constexpr int64_t kUNTIL_RESET = 20 * 3600000LL;

} // namespace

// "UserLevelUpReward" pays 50 gems a level; 201001 gives 700 account experience, 101002 gives 10.
TEST_F(StageRulesTest, EachLevelGainedPaysTheLevelUpRewardOnceInTheSameAnswer) {
    struct Case {
        const char* Name;
        int64_t Level, Exp, Stage, Clears, LevelAfter;
    };
    const Case cases[] = {
        {"2 to 3", 2, 390, 101002, 2, 3},
        {"1 to 3 at once", 1, 0, 201001, 1, 3},
        {"no level", 3, 0, 101002, 1, 3},
        {"at the top", 30, 0, 201001, 1, 30},
    };
    SetMember("stageList", ClearedRecords({101002, 101005, 201001}));
    for (const Case& c : cases) {
        SetMember("userInfo", R"({"userId":"u","level":)" + std::to_string(c.Level) + R"(,"exp":)" + std::to_string(c.Exp) + "}");
        Give({{kSTAMINA, 500}, {kGEM, 300}});
        Answer sweep = Call("stage/sweep", R"({"stageId":)" + std::to_string(c.Stage) + R"(,"sweepCount":)" + std::to_string(c.Clears) + "}");
        ASSERT_TRUE(sweep.Success()) << c.Name << " " << sweep.Response.Body;
        const int64_t paid = 50 * (c.LevelAfter - c.Level);
        EXPECT_EQ(sweep.Data()["userInfo"]["level"].AsLong(), c.LevelAfter) << c.Name;
        EXPECT_EQ(Held(kGEM), 300 + paid) << c.Name;
        int64_t answered = 0;
        for (const JSONNode& item : sweep.Data()["itemList"].Children())
            if (item["tid"].AsLong() == kGEM) answered = item["count"].AsLong();
        EXPECT_EQ(answered, 300 + paid) << c.Name << ": the answer's item list holds the reward";
    }

    // A won battle pays it too.
    SetMember("userInfo", R"({"userId":"u","level":2,"exp":395})");
    Give({{kGEM, 0}});
    Answer won = Play(101002, Battle(3, 5, 0));
    ASSERT_TRUE(won.Success()) << won.Response.Body;
    EXPECT_EQ(won.Data()["userInfo"]["level"].AsLong(), 3);
    EXPECT_EQ(Held(kGEM), 50);
}

// 102002 allows three clears a game day; a sweep paid between an entry and its end takes the last one.
TEST_F(StageRulesTest, ClearsAndSweepsCountAgainstTheDailyLimitWhereTheyArePaid) {
    SetMember("stageList", ClearedRecords({101006, 102002}));
    Give({{kSTAMINA, 500}});
    ASSERT_TRUE(Play(102002, Battle(3, 5, 0)).Success());
    ASSERT_TRUE(Play(102002, Battle(3, 5, 0)).Success());
    ASSERT_TRUE(Enter(102002).Success()) << "one clear is left";
    Answer sweep = Call("stage/sweep", R"({"stageId":102002,"sweepCount":1})");
    ASSERT_TRUE(sweep.Success()) << sweep.Response.Body;
    EXPECT_EQ(sweep.Data()["clearCount"].AsInt(), 1);

    const JSONNode before = m_Server->PlayerState(m_UserId);
    EXPECT_EQ(End(102002, true, Battle(3, 5, 0)).Code(), server::kERROR_LIMIT_REACHED) << "the fourth clear of the day";
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before.ToString()) << "the refused end changes nothing";
    EXPECT_EQ(Member("todayStageClearList")[0]["clearCount"].AsLong(), 3);
    EXPECT_TRUE(End(102002, false, Battle(3, 5, 0)).Success()) << "a lost battle counts no clear";

    Advance(kUNTIL_RESET - 60000);
    EXPECT_EQ(Enter(102002).Code(), server::kERROR_LIMIT_REACHED) << "04:59 is still the same game day";
    EXPECT_EQ(Call("stage/sweep", R"({"stageId":102002,"sweepCount":1})").Code(), server::kERROR_LIMIT_REACHED);
    Advance(60000);
    ASSERT_TRUE(Enter(102002).Success()) << "05:00 gives the clears back";
    Answer end = End(102002, true, Battle(3, 5, 0));
    ASSERT_TRUE(end.Success()) << end.Response.Body;
    EXPECT_EQ(end.Data()["todayStageClearList"][0]["clearCount"].AsLong(), 1);
    Answer rest = Call("stage/sweep", R"({"stageId":102002,"sweepCount":5})");
    ASSERT_TRUE(rest.Success()) << rest.Response.Body;
    EXPECT_EQ(rest.Data()["clearCount"].AsInt(), 2);
}

// Sub group 1 of the daily dungeon holds the steps 301001, 301002 and 301003, opened at level 5.
TEST_F(StageRulesTest, ADailyDungeonStepOpensOnlyOnceTheStepsBeforeItAreCleared) {
    SetMember("userInfo", R"({"userId":"u","level":5,"exp":0})");
    Give({{kDUNGEON_TICKET, 5}});
    for (int64_t step : {301003, 301002}) {
        EXPECT_EQ(Enter(step).Code(), server::kERROR_STAGE_NOT_OPEN) << step;
        EXPECT_EQ(Call("stage/sweep", R"({"stageId":)" + std::to_string(step) + R"(,"sweepCount":1})").Code(), server::kERROR_STAGE_NOT_OPEN) << step;
    }
    EXPECT_EQ(Held(kDUNGEON_TICKET), 5) << "a refused entry costs no ticket";

    ASSERT_TRUE(Play(301001, Battle(3, 5, 0)).Success());
    EXPECT_EQ(Enter(301003).Code(), server::kERROR_STAGE_NOT_OPEN) << "301002 is not cleared";
    ASSERT_TRUE(Play(301002, Battle(3, 5, 0)).Success());
    EXPECT_TRUE(Enter(301003).Success());
    EXPECT_TRUE(Enter(302001).Success()) << "another sub group starts at its own first step";
}
