/*
 * Checks the growth rules of espers, guides and chipsets by sending requests such as
 * "esper/levelUp" and then reading the player's stored state. A test puts items or whole lists in
 * place with Give and SetMember, sends a request with Call, and compares Held, Esper, Guide,
 * Chipset or Member with the expected result. State lasts from one call to the next within a test,
 * so some tests build on what earlier calls left behind, while others replace the list before each
 * case. Many refusals are checked by their error code and also by the item list reading exactly as
 * before.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kESPER_EXP_1 = 120103; // 100 experience
constexpr int64_t kESPER_EXP_4 = 120110; // 500 experience
constexpr int64_t kPROMOTION_MATERIAL = 120106;
constexpr int64_t kCHIPSET_EXP_1 = 120105;
constexpr int64_t kCHIPSET_EXP_3 = 120115;

class GrowthRulesTest : public RuleFixture {
protected:
    // Puts tid and count into the body unchecked, so a count above what is held reaches the server
    // and the server has to refuse it. The id is pasted in without JSON escaping and must hold no
    // quotes or backslashes.
    Answer LevelUp(const std::string& esperId, int64_t tid, int64_t count) {
        return Call("esper/levelUp", R"({"esperId":")" + esperId + R"(","useItemList":[{"tid":)" + std::to_string(tid) +
                                         R"(,"count":)" + std::to_string(count) + "}]}");
    }
};

TEST_F(GrowthRulesTest, ALevelUpSpendsExactlyItsItemsAndIsRefusedWhenShort) {
    // Esper 10102 (grade 4) levels at 100, 300, 600 and 1000 total experience; its
    // cap is 20 (19000), where what is left over is dropped.
    struct Case {
        int64_t Tid, Count, Held;
        int Code;
        // Expected after the call. Exp is what remains above the threshold of the reached level,
        // not the running total: 500 experience passes 300 for level 3 and leaves 200.
        int64_t Level, Exp;
    };
    // The rows run on one esper and build on each other, so their order matters. Totals go 0, 500,
    // 600, 1100: level 3 with 200 left, level 4 with 0, level 5 with 100. Forty of the large
    // material then bring 20000 more, past 19000, so the esper stops at level 20 with 0.
    const Case cases[] = {
        {kESPER_EXP_1, 6, 5, server::kERROR_NOT_ENOUGH, 1, 0},
        {kESPER_EXP_1, 5, 5, 0, 3, 200},
        {kESPER_EXP_1, 1, 5, 0, 4, 0},
        {kGOLD, 1, 100000, server::kERROR_VALIDATION, 4, 0},
        {kESPER_EXP_4, 1, 1, 0, 5, 100},
        {kESPER_EXP_4, 40, 40, 0, 20, 0},
        {kESPER_EXP_1, 1, 1, server::kERROR_LIMIT_REACHED, 20, 0},
    };
    for (const Case& c : cases) {
        // Give sets the held count rather than adding to it: after the refused first row five are
        // still held, the second row gives five again and ends with none. The later rows give no
        // gold of their own and pay from what is already there.
        Give({{c.Tid, c.Held}});
        const std::string before = Member("itemList").ToString();
        Answer answer = LevelUp("E0002", c.Tid, c.Count);
        if (c.Code == 0) {
            ASSERT_TRUE(answer.Success()) << answer.Response.Body;
            EXPECT_EQ(Held(c.Tid), c.Held - c.Count);
            EXPECT_TRUE(answer.Data()["getItemList"].IsArray());
        } else {
            EXPECT_EQ(answer.Code(), c.Code) << c.Tid << " x" << c.Count;
            EXPECT_EQ(Member("itemList").ToString(), before) << "nothing spent";
        }
        EXPECT_EQ(Esper("E0002")["level"].AsInt(), c.Level) << c.Tid << " x" << c.Count;
        EXPECT_EQ(Esper("E0002")["exp"].AsInt(), c.Exp);
    }
    // One 120103 is still held from the refused last row, so the unknown id and not a shortage
    // gets this call refused.
    EXPECT_EQ(LevelUp("E0404", kESPER_EXP_1, 1).Code(), server::kERROR_NOT_OWNED);
}

TEST_F(GrowthRulesTest, ALevelUpChargesTheMaterialsGoldAndIsRefusedWhenShort) {
    // 120103 costs 10 gold, 120110 costs 100.
    struct Case {
        int64_t Tid, Count, Gold;
        bool Success;
    };
    // Five at 10 gold cost 50, so 49 is refused and 50 leaves nothing. Two at 100 cost 200, so 199
    // is refused and 500 leaves 300. The material itself is given in full each time, which leaves
    // gold as the only thing that can be short.
    const Case cases[] = {{kESPER_EXP_1, 5, 49, false}, {kESPER_EXP_1, 5, 50, true}, {kESPER_EXP_4, 2, 199, false}, {kESPER_EXP_4, 2, 500, true}};
    for (const Case& c : cases) {
        Give({{c.Tid, c.Count}, {kGOLD, c.Gold}});
        const std::string before = Member("itemList").ToString();
        const int levelBefore = Esper("E0002")["level"].AsInt();
        Answer answer = LevelUp("E0002", c.Tid, c.Count);
        if (c.Success) {
            ASSERT_TRUE(answer.Success()) << answer.Response.Body;
            EXPECT_EQ(Held(kGOLD), c.Gold - c.Count * (c.Tid == kESPER_EXP_1 ? 10 : 100));
            EXPECT_EQ(Held(c.Tid), 0);
            EXPECT_GT(Esper("E0002")["level"].AsInt(), levelBefore);
        } else {
            EXPECT_EQ(answer.Code(), server::kERROR_NOT_ENOUGH) << c.Tid << " x" << c.Count;
            EXPECT_EQ(Member("itemList").ToString(), before) << "nothing spent";
            EXPECT_EQ(Esper("E0002")["level"].AsInt(), levelBefore);
        }
    }
}

TEST_F(GrowthRulesTest, ASkillLevelStopsAtItsBaseCapUntilAnImprintStepRaisesIt) {
    // Normal skills cap at 10, one more level per imprint step, 15 at most.
    struct Case {
        int Level, LimitBreak;
        bool Success;
    };
    // The pairs sit on both sides of the cap of 10 plus LimitBreak: at 0 steps level 9 may rise
    // and 10 may not, at 1 step 10 may and 11 may not, at 5 steps 14 may and 15 may not.
    const Case cases[] = {{9, 0, true}, {10, 0, false}, {10, 1, true}, {11, 1, false}, {14, 5, true}, {15, 5, false}};
    for (const Case& c : cases) {
        // Replacing the esper for each row keeps a raised skill from carrying over. Only the first
        // of the four skill levels varies, the one that skillType 0 addresses. The plentiful items
        // given next leave the cap as the only reason for a refusal.
        SetMember("esperList", R"([{"esperId":"E0002","tid":10102,"level":1,"exp":0,"promotion":0,"limitBreak":)" +
                                   std::to_string(c.LimitBreak) + R"(,"skillLevel":[)" + std::to_string(c.Level) + R"(,1,1,1]}])");
        Give({{120101, 100}, {kGOLD, 100000}});
        Answer answer = Call("esper/skillUp", R"({"esperId":"E0002","skillType":0})");
        EXPECT_EQ(answer.Success(), c.Success) << c.Level << " +" << c.LimitBreak << " " << answer.Response.Body;
        EXPECT_EQ(Esper("E0002")["skillLevel"][0].AsInt(), c.Success ? c.Level + 1 : c.Level);
        if (!c.Success) {
            EXPECT_EQ(answer.Code(), server::kERROR_LIMIT_REACHED);
        }
    }
}

TEST_F(GrowthRulesTest, PromotionLimitBreakAndSkillUpPayTheirCosts) {
    // The esper is still at level 1 here, and a promotion needs the level cap of its present
    // stage, which is 20 at promotion 0.
    EXPECT_EQ(Call("esper/promotionUp", R"({"esperId":"E0002"})").Code(), server::kERROR_VALIDATION) << "below the cap";
    // 4000 gold for the materials (100 each), 10000 for the promotion, 2000 for the skill.
    Give({{kESPER_EXP_4, 40}, {kPROMOTION_MATERIAL, 5}, {130102, 1}, {120101, 4}, {kGOLD, 16000}});
    ASSERT_TRUE(LevelUp("E0002", kESPER_EXP_4, 40).Success());
    const int64_t gold = Held(kGOLD);
    Answer promotion = Call("esper/promotionUp", R"({"esperId":"E0002"})");
    ASSERT_TRUE(promotion.Success()) << promotion.Response.Body;
    EXPECT_EQ(Esper("E0002")["promotion"].AsInt(), 1);
    EXPECT_EQ(Held(kGOLD), gold - 10000);
    EXPECT_EQ(Held(kPROMOTION_MATERIAL), 0);
    // The esper is at level 20 and the promotion materials are used up, yet the answer is the
    // validation code and not the shortage code: the level rule decides first.
    EXPECT_EQ(Call("esper/promotionUp", R"({"esperId":"E0002"})").Code(), server::kERROR_VALIDATION) << "the new cap is 30";

    ASSERT_TRUE(Call("esper/limitBreak", R"({"esperId":"E0002"})").Success());
    EXPECT_EQ(Esper("E0002")["limitBreak"].AsInt(), 1);
    EXPECT_EQ(Held(130102), 0);
    EXPECT_EQ(Call("esper/limitBreak", R"({"esperId":"E0002"})").Code(), server::kERROR_NOT_ENOUGH);

    ASSERT_TRUE(Call("esper/skillUp", R"({"esperId":"E0002","skillType":0})").Success());
    EXPECT_EQ(Esper("E0002")["skillLevel"][0].AsInt(), 2);
    EXPECT_EQ(Held(120101), 0);
    EXPECT_EQ(Call("esper/skillUp", R"({"esperId":"E0002","skillType":0})").Code(), server::kERROR_NOT_ENOUGH);
    // The skillLevel list has four entries, so type 4 lies past the last one. The materials are
    // gone by now, and the answer is still the validation code.
    EXPECT_EQ(Call("esper/skillUp", R"({"esperId":"E0002","skillType":4})").Code(), server::kERROR_VALIDATION);
}

TEST_F(GrowthRulesTest, AGuideLevelUpEatsFreeGuidesOnly) {
    SetMember("guideList", R"([
        {"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":"E0001"},
        {"guideId":"G0002","tid":20104,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""},
        {"guideId":"G0003","tid":20104,"isLock":true,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""},
        {"guideId":"G0004","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""}])");
    // Left open after the key: each call appends its own array and the closing brace.
    const std::string body = R"({"guideId":"G0001","useItemList":[],"useGuideList":)";
    EXPECT_EQ(Call("guide/levelUp", body + R"(["G0003"]})").Code(), server::kERROR_NOT_OWNED) << "a locked guide";
    EXPECT_EQ(Call("guide/levelUp", body + R"(["G0001"]})").Code(), server::kERROR_NOT_OWNED) << "itself";
    EXPECT_EQ(Member("guideList").Count(), 4);
    // An R guide brings 500 experience: an SSR guide reaches level 3 (300) of 4 (600).
    Answer eaten = Call("guide/levelUp", body + R"(["G0002"]})");
    ASSERT_TRUE(eaten.Success()) << eaten.Response.Body;
    EXPECT_EQ(Guide("G0001")["level"].AsInt(), 3);
    EXPECT_EQ(Guide("G0001")["exp"].AsInt(), 200);
    EXPECT_TRUE(Guide("G0002").IsNone());
    EXPECT_EQ(eaten.Data()["guideList"].Count(), 3);

    EXPECT_EQ(Call("guide/limitBreak", R"({"guideId":"G0001","useGuideList":["G0003"]})").Code(), server::kERROR_NOT_OWNED);
    ASSERT_TRUE(Call("guide/limitBreak", R"({"guideId":"G0001","useGuideList":["G0004"]})").Success());
    EXPECT_EQ(Guide("G0001")["limitBreak"].AsInt(), 1);
    EXPECT_TRUE(Guide("G0004").IsNone());
}

TEST_F(GrowthRulesTest, AGuideLevelUpChargesItsItemsAndGuidesGoldAndIsRefusedWhenShort) {
    // Items 120104 (C, 100 gold each) and 120113 (SR, 500); an R guide (20104) costs 500.
    SetMember("guideList", R"([
        {"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""},
        {"guideId":"G0002","tid":20104,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""}])");
    // 2 x 100 for 120104, 500 for 120113 and 500 for the eaten guide make 1200, so the price
    // covers items and guides together.
    const std::string body =
        R"({"guideId":"G0001","useItemList":[{"tid":120104,"count":2},{"tid":120113,"count":1}],"useGuideList":["G0002"]})";
    Give({{120104, 2}, {120113, 1}, {kGOLD, 1199}});
    EXPECT_EQ(Call("guide/levelUp", body).Code(), server::kERROR_NOT_ENOUGH) << "1200 gold are due";
    EXPECT_EQ(Held(120104), 2) << "nothing spent";
    EXPECT_EQ(Member("guideList").Count(), 2);
    // Only the gold changes, from 1199 to 1200. That the same body now succeeds also shows that
    // the refused call left the items and G0002 usable.
    Give({{kGOLD, 1200}});
    Answer paid = Call("guide/levelUp", body);
    ASSERT_TRUE(paid.Success()) << paid.Response.Body;
    EXPECT_EQ(Held(kGOLD), 0);
    EXPECT_EQ(Held(120104), 0);
    EXPECT_EQ(Held(120113), 0);
    EXPECT_TRUE(Guide("G0002").IsNone());
}

TEST_F(GrowthRulesTest, AGuideLimitBreakAddsEachCopyAndItsOwnStepsUpToTheTop) {
    // The top step is 5.
    const struct {
        const char* Name;
        int Start;
        std::vector<int> Copies;
        int Code;
        int Reached;
    } cases[] = {
        {"one fresh copy", 0, {0}, 0, 1},
        {"a copy brings its own two steps", 1, {2}, 0, 4},
        {"the sum reaches the top", 1, {2, 0}, 0, 5},
        {"a copy's own steps would pass the top", 3, {2}, server::kERROR_LIMIT_REACHED, 3},
        {"more copies than steps left", 4, {0, 0}, server::kERROR_LIMIT_REACHED, 4},
    };
    // Reached is Start plus, for each copy, its own steps and one more. Start 1 with a copy at 2
    // gives 1 + 3 = 4, and a further fresh copy gives 5. Start 3 with the same copy would give 6,
    // and so would start 4 with two fresh ones; both pass 5, so the call is refused and Start
    // stays.
    for (const auto& c : cases) {
        std::string list = R"([{"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":)" +
                           std::to_string(c.Start) + R"(,"promotion":0,"equipEsperId":""})";
        std::string ids;
        for (size_t i = 0; i < c.Copies.size(); ++i) {
            const std::string id = "C" + std::to_string(i);
            list += R"(,{"guideId":")" + id + R"(","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":)" +
                    std::to_string(c.Copies[i]) + R"(,"promotion":0,"equipEsperId":""})";
            ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
        }
        SetMember("guideList", list + "]");
        Answer answer = Call("guide/limitBreak", R"({"guideId":"G0001","useGuideList":[)" + ids + "]}");
        EXPECT_EQ(answer.Code(), c.Code) << c.Name << ": " << answer.Response.Body;
        EXPECT_EQ(Guide("G0001")["limitBreak"].AsInt(), c.Reached) << c.Name;
        // Granted, the copies are gone and G0001 is left alone; refused, none of them may be
        // taken.
        EXPECT_EQ(Member("guideList").Count(), c.Code == 0 ? 1 : static_cast<int>(1 + c.Copies.size())) << c.Name;
    }
}

TEST_F(GrowthRulesTest, AGuideLimitBreakTakesAPairedCopyAndLeavesItsEsperWithoutAGuide) {
    // The pairing is stored on both sides, as equipEsperId in the guide and equipGuideId in the
    // esper, so the two lists must be set up to match. When the guide is used up the esper's side
    // has to be emptied too, or it would go on naming a guide that is no longer in the list.
    SetMember("guideList", R"([
        {"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":""},
        {"guideId":"G0002","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":0,"promotion":0,"equipEsperId":"E0002"}])");
    SetMember("esperList", R"([{"esperId":"E0001","tid":10101,"level":1,"exp":0,"equipGuideId":""},
        {"esperId":"E0002","tid":10102,"level":1,"exp":0,"equipGuideId":"G0002"}])");
    Answer answer = Call("guide/limitBreak", R"({"guideId":"G0001","useGuideList":["G0002"]})");
    ASSERT_TRUE(answer.Success()) << answer.Response.Body;
    EXPECT_EQ(Guide("G0001")["limitBreak"].AsInt(), 1);
    EXPECT_TRUE(Guide("G0002").IsNone());
    EXPECT_EQ(Esper("E0002")["equipGuideId"].Text(), "");
    EXPECT_EQ(answer.Data()["esperList"].Count(), 2) << "the client replaces its esper list with the answer's";
}

TEST_F(GrowthRulesTest, AChipsetOpensSubSlotsByLevelAndResetsKeepLockedOnes) {
    Give({{kCHIPSET_EXP_1, 5}, {kCHIPSET_EXP_3, 60}, {120202, 5}, {kGOLD, 1000000}});
    const std::string chipset = R"("chipsetId":"C0001")";
    EXPECT_EQ(Call("chipset/resetSubSlotRandom", "{" + chipset + "}").Code(), server::kERROR_VALIDATION) << "below level 9";
    ASSERT_TRUE(Call("chipset/levelUp", "{" + chipset + R"(,"useItemList":[{"tid":120105,"count":5}]})").Success());
    EXPECT_EQ(Chipset("C0001")["level"].AsInt(), 3);
    EXPECT_EQ(Chipset("C0001")["subSlotData"].Count(), 1) << "slot 1 opens at level 3";
    ASSERT_TRUE(Call("chipset/levelUp", "{" + chipset + R"(,"useItemList":[{"tid":120115,"count":60}]})").Success());
    EXPECT_EQ(Chipset("C0001")["level"].AsInt(), 15) << "the chipset cap";
    ASSERT_EQ(Chipset("C0001")["subSlotData"].Count(), 3);

    // Slot numbers in requests start at 1, while subSlotData is indexed from 0: slots 1 and 2 here
    // are entries 0 and 1 below.
    for (int slot : {1, 2})
        ASSERT_TRUE(Call("chipset/updateSubSlotLock", "{" + chipset + R"(,"slotNumber":)" + std::to_string(slot) + R"(,"isLock":true})").Success());
    // With two of three slots locked a third lock is refused, so a reset still has a slot it may
    // change.
    EXPECT_EQ(Call("chipset/updateSubSlotLock", "{" + chipset + R"(,"slotNumber":3,"isLock":true})").Code(), server::kERROR_LIMIT_REACHED);
    const JSONNode before = Chipset("C0001")["subSlotData"];
    const int64_t gems = Held(kGEM);
    ASSERT_TRUE(Call("chipset/resetSubSlotRandom", "{" + chipset + "}").Success());
    const JSONNode after = Chipset("C0001")["subSlotData"];
    // Only the locked slots are compared. What the free third slot holds after the reset is left
    // open.
    EXPECT_EQ(after[0].ToString(), before[0].ToString());
    EXPECT_EQ(after[1].ToString(), before[1].ToString());
    EXPECT_EQ(Held(kGEM), gems - 200) << "two locks cost the third lock price";
    EXPECT_EQ(Chipset("C0001")["resetCount"].AsInt(), 1);

    ASSERT_TRUE(Call("chipset/useGrantEssence", "{" + chipset + R"(,"slotNumber":3})").Success());
    EXPECT_EQ(Held(120202), 0);
    EXPECT_EQ(Chipset("C0001")["subSlotData"][2]["optionTid"].AsLong(), after[2]["optionTid"].AsLong()) << "the option stays";
}

TEST_F(GrowthRulesTest, AChipsetLevelUpChargesItsMaterialsPriceInGold) {
    // The rows' string values price the materials: 100, 1000 and 10000 gold.
    struct Case {
        const char* Items;
        int64_t Gold, Spent;
        int Code;
    };
    // 300 is 3 x 100, and 2100 is 100 + 2 x 1000 for a mixed list. The last row is one gold short
    // of 10000; its Spent is 0 because a refused call takes nothing.
    const Case cases[] = {
        {R"([{"tid":120105,"count":3}])", 300, 300, 0},
        {R"([{"tid":120105,"count":1},{"tid":120114,"count":2}])", 100000, 2100, 0},
        {R"([{"tid":120115,"count":1}])", 9999, 0, server::kERROR_NOT_ENOUGH},
    };
    for (const Case& c : cases) {
        Give({{kCHIPSET_EXP_1, 10}, {120114, 10}, {kCHIPSET_EXP_3, 10}, {kGOLD, c.Gold}});
        // A fresh level 1 chipset for each row, so experience from the row before cannot matter.
        SetMember("chipsetList", R"([{"chipsetId":"C0001","tid":40101,"level":1,"exp":0,"subSlotData":[]}])");
        const std::string before = Member("itemList").ToString();
        Answer answer = Call("chipset/levelUp", R"({"chipsetId":"C0001","useItemList":)" + std::string(c.Items) + "}");
        EXPECT_EQ(answer.Code(), c.Code) << c.Items << ": " << answer.Response.Body;
        EXPECT_EQ(Held(kGOLD), c.Gold - c.Spent) << c.Items;
        if (c.Code != 0) {
            EXPECT_EQ(Member("itemList").ToString(), before) << "nothing spent";
            EXPECT_EQ(Chipset("C0001")["level"].AsInt(), 1);
        }
    }
}

TEST_F(GrowthRulesTest, AResetCostsTheLockPriceOfOneMoreThanTheLocksAndGrantEssenceReachesTheTop) {
    // LockCost1..3 ask 50, 100 and 200 gems.
    for (const auto& [locks, price] : std::vector<std::pair<int, int64_t>>{{0, 50}, {1, 100}, {2, 200}}) {
        std::string slots;
        // Locks the first slots up to the number in locks: at 2, slots 1 and 2 are locked and slot
        // 3 is free.
        for (int i = 0; i < 3; ++i)
            slots += std::string(i ? "," : "") + R"({"optionTid":10101,"value":200,"isLock":)" + (i < locks ? "true" : "false") + "}";
        SetMember("chipsetList", R"([{"chipsetId":"C0001","tid":40101,"level":12,"exp":0,"resetCount":0,"subSlotData":[)" + slots + "]}]");
        Give({{kGEM, 1000}});
        ASSERT_TRUE(Call("chipset/resetSubSlotRandom", R"({"chipsetId":"C0001"})").Success()) << locks;
        EXPECT_EQ(Held(kGEM), 1000 - price) << locks << " locks";
    }

    // Option 10101 steps 200, 300, 400, 500; 20102 steps 8, 12, 16.
    SetMember("chipsetList", R"([{"chipsetId":"C0001","tid":40101,"level":12,"exp":0,"subSlotData":[)"
                             R"({"optionTid":10101,"value":300,"isLock":true},{"optionTid":20102,"value":16,"isLock":false}]}])");
    // Ten are given and one use takes five, so five remain for the refusals below, which therefore
    // cannot come from a shortage.
    Give({{120202, 10}});
    ASSERT_TRUE(Call("chipset/useGrantEssence", R"({"chipsetId":"C0001","slotNumber":1})").Success()) << "a locked option still rises";
    EXPECT_EQ(Chipset("C0001")["subSlotData"][0]["value"].AsLong(), 500);
    EXPECT_EQ(Chipset("C0001")["subSlotData"][0]["optionTid"].AsLong(), 10101);
    EXPECT_EQ(Held(120202), 5);
    // Slot 1 has just been raised from 300 past 400 to 500, and slot 2 was set up at 16, the last
    // step of its option, so both are refused.
    for (int slot : {1, 2}) {
        EXPECT_EQ(Call("chipset/useGrantEssence", R"({"chipsetId":"C0001","slotNumber":)" + std::to_string(slot) + "}").Code(),
                  server::kERROR_LIMIT_REACHED) << slot << " is at its top";
        EXPECT_EQ(Held(120202), 5) << "nothing paid";
    }
}

} // namespace
