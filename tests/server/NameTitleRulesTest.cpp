/*
 * Checks renaming and title slots through two small request helpers, Rename and Title. Each table
 * row sends its requests in order, and the stored player is read afterwards, so a refusal must
 * also leave name, gems or titles untouched.
 */
#include "RuleFixture.h"

#include <vector>

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kMINUTE = 60 * 1000;
constexpr int64_t kTITLE_A = 1401001;
constexpr int64_t kTITLE_B = 1401002;
// Never given to the player, so asking for it has to fail as not owned.
constexpr int64_t kTITLE_NOT_HELD = 1401004;

class NameTitleRulesTest : public RuleFixture {
protected:
    Answer Rename(const std::string& name) { return Call("game/changeName", R"({"name":")" + name + R"("})"); }
    Answer Title(int64_t titleId, int slot) {
        return Call("game/changeTitle", R"({"titleId":)" + std::to_string(titleId) + R"(,"slotNumber":)" + std::to_string(slot) + "}");
    }
    // Reads the whole userState and replaces just its title list, because the member is written
    // back as one piece.
    void SetTitles(int64_t first, int64_t second) {
        JSONNode state = Member("userState");
        JSONNode list = JSONNode::NewArray();
        list.Add(first);
        list.Add(second);
        state.Set("titleList", list);
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userState", state));
    }
};

TEST_F(NameTitleRulesTest, ARenameWithinTheCooldownIsRefusedAndCostsNothing) {
    // The sample sets 300 gems and 60 minutes.
    Give({{kGEM, 900}});
    ASSERT_TRUE(Rename("Tamsin").Success());
    EXPECT_EQ(Held(kGEM), 600);
    struct Step {
        int64_t Wait;
        const char* Name;
        bool Taken;
    };
    // The waits add up: 0 ms, then 3599999 ms, then 1 ms more, which is exactly 60 minutes and is
    // taken. The refused tries in between do not restart the cooldown, but the accepted one does,
    // so Wren is refused a minute later.
    const Step steps[] = {{0, "Sorrel", false}, {60 * kMINUTE - 1, "Sorrel", false}, {1, "Sorrel", true}, {kMINUTE, "Wren", false}};
    for (const Step& step : steps) {
        Advance(step.Wait);
        const Answer answer = Rename(step.Name);
        if (step.Taken) {
            EXPECT_TRUE(answer.Success()) << step.Wait << answer.Response.Body;
        } else {
            EXPECT_EQ(answer.Code(), server::kERROR_NOT_AVAILABLE) << step.Wait;
        }
    }
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "Sorrel");
    // Two accepted renames at 300 each leave 300 of the 900 gems.
    EXPECT_EQ(Held(kGEM), 300) << "refused renames cost nothing";
}

TEST_F(NameTitleRulesTest, TitleRequestsEndAsTheClientShowsThem) {
    Give({{kTITLE_A, 1}, {kTITLE_B, 1}});
    struct Request {
        int64_t TitleId;
        int Slot;
    };
    struct Case {
        const char* Name;
        int64_t First, Second;
        std::vector<Request> Requests;
        const char* Titles;
        int Code;  // of the last request; 0: taken
    };
    // Placing a title in the slot it already holds takes it off. So (A, 0) goes from [A,0] to
    // [0,0], and the second request puts A into slot 1.
    const Case cases[] = {
        {"the only first title taken off", kTITLE_A, 0, {{kTITLE_A, 0}}, "[0,0]", 0},
        {"(A, 0) swapped", kTITLE_A, 0, {{kTITLE_A, 0}, {kTITLE_A, 1}}, "[0,1401001]", 0},
        {"(A, B) swapped", kTITLE_A, kTITLE_B, {{kTITLE_B, 0}, {kTITLE_A, 1}}, "[1401002,1401001]", 0},
        {"a second title placed", kTITLE_A, 0, {{kTITLE_B, 1}}, "[1401001,1401002]", 0},
        {"a title not held", kTITLE_A, 0, {{kTITLE_NOT_HELD, 1}}, "[1401001,0]", server::kERROR_NOT_OWNED},
        {"an item that is no title", kTITLE_A, 0, {{kGEM, 1}}, "[1401001,0]", server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTitles(c.First, c.Second);
        Answer last;
        // Only the last answer is judged; a failure earlier in the row would show in the final
        // titles.
        for (const Request& request : c.Requests) last = Title(request.TitleId, request.Slot);
        if (c.Code == 0) {
            EXPECT_TRUE(last.Success()) << last.Response.Body;
            EXPECT_EQ(last.Data()["userState"]["titleList"].ToString(), c.Titles) << "the answer holds the titles";
        } else {
            EXPECT_EQ(last.Code(), c.Code);
        }
        // Compared for refused requests too, which must leave both slots as they were set.
        EXPECT_EQ(Member("userState")["titleList"].ToString(), c.Titles);
    }
}

} // namespace
