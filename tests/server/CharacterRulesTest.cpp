/*
 * Checks the calls that flag characters, guides and chipsets and that equip them. Equipment is
 * stored as a link on both sides: the esper names what it holds, and the guide or chipset names
 * its holder, so the tests read both ends after each move. One piece has at most one holder, and
 * equipping it elsewhere clears the old place. Naming a piece already held in the same place takes
 * it off instead. The tests start from the fixture's records, among them espers E0001 and E0002,
 * guide G0001 and chipset C0001.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

class CharacterRulesTest : public RuleFixture {};

TEST_F(CharacterRulesTest, FlagsChangeOwnedRecordsOnly) {
    // Member, IdKey and Id locate the stored record after the call, and Flag is the field that
    // must have become true. A Code of 0 marks a call that must succeed.
    struct Case {
        const char* Path;
        const char* Body;
        const char* Member;
        const char* IdKey;
        const char* Id;
        const char* Flag;
        int Code;
    };
    // The refusals cover an id nobody owns, an id that exists but belongs to another list (esper
    // E0001 given as a guide), and a flag sent as the number 1 instead of a boolean.
    const Case cases[] = {
        {"esper/updateFavorite", R"({"esperId":"E0002","isFavorite":true})", "esperList", "esperId", "E0002", "isFavorite", 0},
        {"esper/updateLock", R"({"esperId":"E0001","isLock":true})", "esperList", "esperId", "E0001", "isLock", 0},
        {"guide/updateFavorite", R"({"guideId":"G0001","isFavorite":true})", "guideList", "guideId", "G0001", "isFavorite", 0},
        {"guide/updateLock", R"({"guideId":"G0001","isLock":true})", "guideList", "guideId", "G0001", "isLock", 0},
        {"chipset/updateLock", R"({"chipsetId":"C0001","isLock":true})", "chipsetList", "chipsetId", "C0001", "isLock", 0},
        {"esper/updateLock", R"({"esperId":"E0009","isLock":true})", "esperList", "esperId", "E0009", "isLock", server::kERROR_NOT_OWNED},
        {"guide/updateLock", R"({"guideId":"E0001","isLock":true})", "guideList", "guideId", "E0001", "isLock", server::kERROR_NOT_OWNED},
        {"chipset/updateLock", R"({"chipsetId":"C0001","isLock":1})", "chipsetList", "chipsetId", "C0001", "isLock", server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) {
        Answer answer = Call(c.Path, c.Body);
        // For a refused call only the code is compared, as the record may not exist.
        if (c.Code != 0) {
            EXPECT_EQ(answer.Code(), c.Code) << c.Body;
            continue;
        }
        ASSERT_TRUE(answer.Success()) << c.Body << answer.Response.Body;
        EXPECT_TRUE(Record(c.Member, c.IdKey, c.Id)[c.Flag].AsBool()) << c.Body;
        EXPECT_EQ(answer.Data()[c.Member].Count(), Member(c.Member).Count()) << "the whole list is answered";
    }
}

TEST_F(CharacterRulesTest, AGuideTakenFromAnotherEsperLeavesIt) {
    // The test needs the guide to start on E0001; without that there would be no old holder to
    // clear.
    ASSERT_EQ(Esper("E0001")["equipGuideId"].Value(), "G0001");
    Answer moved = Call("esper/equipGuide", R"({"esperId":"E0002","guideId":"G0001"})");
    ASSERT_TRUE(moved.Success()) << moved.Response.Body;
    EXPECT_EQ(Esper("E0002")["equipGuideId"].Value(), "G0001");
    EXPECT_EQ(Esper("E0001")["equipGuideId"].Value(), "") << "one esper per guide";
    EXPECT_EQ(Guide("G0001")["equipEsperId"].Value(), "E0002");

    // Pairs apply in order: the guide goes back, then comes off again.
    Answer pairs = Call("esper/equipGuidePairs",
                        R"({"pairList":[{"esperId":"E0001","guideId":"G0001"},{"esperId":"E0001","guideId":""}]})");
    ASSERT_TRUE(pairs.Success()) << pairs.Response.Body;
    // Both espers end up empty. E0002 lost the guide to the first pair and E0001 to the second,
    // whose empty guide id means taking off whatever is held.
    EXPECT_EQ(Esper("E0001")["equipGuideId"].Value(), "");
    EXPECT_EQ(Esper("E0002")["equipGuideId"].Value(), "");
    EXPECT_EQ(Guide("G0001")["equipEsperId"].Value(), "");

    const std::string espers = Member("esperList").ToString();
    // The first pair is valid and would put the free guide on E0001; the second names a guide that
    // is not owned. The unchanged list shows that the first pair was not kept.
    EXPECT_EQ(Call("esper/equipGuidePairs", R"({"pairList":[{"esperId":"E0001","guideId":"G0001"},{"esperId":"E0002","guideId":"G0404"}]})").Code(),
              server::kERROR_NOT_OWNED);
    EXPECT_EQ(Member("esperList").ToString(), espers) << "a refused list changes none of its pairs";
}

// Equipping works as a switch: the same request sent three times would take the guide off, put it
// on and take it off again. Both ends of the link must follow each time.
TEST_F(CharacterRulesTest, NamingTheGuideTheEsperHoldsTakesItOff) {
    ASSERT_EQ(Esper("E0001")["equipGuideId"].Value(), "G0001");
    Answer removed = Call("esper/equipGuide", R"({"esperId":"E0001","guideId":"G0001"})");
    ASSERT_TRUE(removed.Success()) << removed.Response.Body;
    EXPECT_EQ(Esper("E0001")["equipGuideId"].Value(), "");
    EXPECT_EQ(Guide("G0001")["equipEsperId"].Value(), "");
    // The next call with the same guide pairs it again.
    ASSERT_TRUE(Call("esper/equipGuide", R"({"esperId":"E0001","guideId":"G0001"})").Success());
    EXPECT_EQ(Esper("E0001")["equipGuideId"].Value(), "G0001");
    EXPECT_EQ(Guide("G0001")["equipEsperId"].Value(), "E0001");
}

TEST_F(CharacterRulesTest, AChipsetMovesBetweenSlotsAndEspers) {
    ASSERT_TRUE(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":1})").Success());
    // Slot numbers in requests count from 1 while the stored list counts from 0, so slot 1 is
    // entry 0.
    EXPECT_EQ(Esper("E0001")["equipChipsetList"][0].Value(), "C0001");
    EXPECT_EQ(Chipset("C0001")["equipEsperId"].Value(), "E0001");

    // The chipset changes esper and slot in one call: it leaves entry 0 of E0001 and lands in
    // entry 1 of E0002.
    Answer moved = Call("esper/equipChipsetPairs", R"({"pairList":[{"slotNumber":2,"chipsetId":"C0001"}],"esperId":"E0002"})");
    ASSERT_TRUE(moved.Success()) << moved.Response.Body;
    EXPECT_EQ(Esper("E0001")["equipChipsetList"][0].Value(), "");
    EXPECT_EQ(Esper("E0002")["equipChipsetList"][1].Value(), "C0001");
    EXPECT_EQ(Chipset("C0001")["equipEsperId"].Value(), "E0002");

    EXPECT_EQ(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":7})").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0404","slotNumber":1})").Code(), server::kERROR_NOT_OWNED);
    // Neither the slot out of range nor the unknown chipset disturbed the existing holder.
    EXPECT_EQ(Chipset("C0001")["equipEsperId"].Value(), "E0002");
}

TEST_F(CharacterRulesTest, NamingTheChipsetASlotHoldsTakesItOffWhileAnotherSlotStillMovesIt) {
    ASSERT_TRUE(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":1})").Success());
    // Same esper, same chipset, same slot: this is the one combination that takes the chipset off.
    Answer off = Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":1})");
    ASSERT_TRUE(off.Success()) << off.Response.Body;
    EXPECT_EQ(Esper("E0001")["equipChipsetList"][0].Value(), "");
    EXPECT_EQ(Chipset("C0001")["equipEsperId"].Value(), "") << "the chipset is free again";

    ASSERT_TRUE(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":1})").Success());
    // The esper already holds this chipset, but in slot 1. Naming slot 2 moves it, so the switch
    // must compare the slot and not just the holder.
    ASSERT_TRUE(Call("esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":2})").Success());
    EXPECT_EQ(Esper("E0001")["equipChipsetList"][0].Value(), "");
    EXPECT_EQ(Esper("E0001")["equipChipsetList"][1].Value(), "C0001");
    // The holder stays E0001 throughout a move between its own slots; clearing the old slot must
    // not clear this link.
    EXPECT_EQ(Chipset("C0001")["equipEsperId"].Value(), "E0001");
}

} // namespace
