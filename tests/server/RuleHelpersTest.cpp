#include "RuleFixture.h"

using namespace servertest;

namespace {

constexpr int64_t kTOKEN = 9001001;

class RuleHelpersTest : public RuleFixture {};

// Draws and spins keep one history per banner or roulette, newest first, of
// the hundred newest entries.
TEST_F(RuleHelpersTest, AHistoryKeepsTheNewestHundredEntriesOfItsIdOnly) {
    struct Case {
        const char* Name;
        const char* Member;
        const char* Path;
        const char* Body;
        const char* RecordPath;
        const char* RecordBody;
        const char* Answered;
    };
    const Case cases[] = {
        {"draws", "_gachaRecord", "gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1})", "gacha/drawRecord", R"({"gachaId":1})",
         "drawLog"},
        {"spins", "_rouletteLog", "roulette/spin", R"({"rouletteId":1,"isPity":false,"rouletteCount":1})", "roulette/spinRecord",
         R"({"rouletteId":1})", "spinLog"},
    };
    Give({{kTOKEN, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A full history of id 1, its entries dated 100 (newest) down to 1, and one entry of id 2.
        JSONNode full = JSONNode::NewArray();
        for (int64_t date = 100; date >= 1; --date) {
            JSONNode entry = JSONNode::NewObject();
            entry.Set("createDate", date);
            full.Add(entry);
        }
        JSONNode histories = JSONNode::Parse(R"({"2": [{"createDate": 7}]})");
        histories.Set("1", full);
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, c.Member, histories));

        Answer done = Call(c.Path, c.Body);
        ASSERT_TRUE(done.Success()) << done.Response.Body;
        Answer record = Call(c.RecordPath, c.RecordBody);
        ASSERT_TRUE(record.Success()) << record.Response.Body;
        const JSONNode history = record.Data()[c.Answered];
        ASSERT_EQ(history.Count(), 100);
        EXPECT_EQ(history[0]["createDate"].AsLong(), m_Now.load()) << "the new entry comes first";
        EXPECT_EQ(history[1]["createDate"].AsLong(), 100);
        EXPECT_EQ(history[99]["createDate"].AsLong(), 2) << "the oldest entry is dropped";
        EXPECT_EQ(Member(c.Member)["2"].ToString(), R"([{"createDate":7}])") << "another id's history is left alone";
    }
}

} // namespace
