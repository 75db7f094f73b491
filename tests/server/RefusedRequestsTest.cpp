/*
 * Sends one account a table of bad requests and checks two things for each: the error code, and
 * that the player's whole state reads the same before and after. The account is prepared once,
 * with two guides for the limit break case. Because a refusal may change nothing, the cases share
 * that state and do not depend on their order.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

// Requests the client never sends are refused with a clear error and leave
// every stored member as it was.
class RefusedRequestsTest : public RuleFixture {};

TEST_F(RefusedRequestsTest, WhatTheScreensCannotSendIsRefusedAndChangesNothing) {
    // A guide at limit break 3 and a copy that was itself broken twice: 3 + 1 + 2 passes the top of 5.
    SetMember("guideList", R"([
        {"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":3,"promotion":0,"equipEsperId":""},
        {"guideId":"G0002","tid":20101,"isLock":false,"level":1,"exp":0,"limitBreak":2,"promotion":0,"equipEsperId":""}])");
    struct Case {
        const char* Name;
        const char* Path;
        const char* Body;
        int Code;
    };
    // `lobbyCharacter` is a flat list of triples: random flag, class, character id. Nine numbers
    // are thus three characters, [0,0,10101] has no class and [2,1,10101] has a flag that is
    // neither 0 nor 1. The codes tell the reasons apart: a malformed request gives
    // kERROR_VALIDATION, while a well-formed one that the account's progress, holdings or limits
    // forbid gets a code of its own. In the pair list one wrong slot is enough to refuse the whole
    // request.
    const Case cases[] = {
        {"an exploration area locked until level 30", "exploration/start",
         R"({"explorationStepInfoList":[{"step":4,"explorationTimeStep":0,"form":[10101,10102]}]})", server::kERROR_STAGE_NOT_OPEN},
        {"an exploration team past the popup's two slots", "exploration/start",
         R"({"explorationStepInfoList":[{"step":3,"explorationTimeStep":0,"form":[10101,10102,10103]}]})", server::kERROR_VALIDATION},
        {"a defence chipset in an attack slot", "esper/equipChipset", R"({"esperId":"E0001","chipsetId":"C0003","slotNumber":1})",
         server::kERROR_VALIDATION},
        {"an attack chipset in an HP slot of a pair list", "esper/equipChipsetPairs",
         R"({"pairList":[{"slotNumber":1,"chipsetId":"C0001"},{"slotNumber":6,"chipsetId":"C0002"}],"esperId":"E0001"})",
         server::kERROR_VALIDATION},
        {"a tutorial group no table knows", "tutorial/save", R"({"groupId":1234})", server::kERROR_VALIDATION},
        {"the lobby's image type 1", "game/updateLobby",
         R"({"lobbyImageType":1,"lobbyCharacter":[],"lobbyBackground":[0,5002],"lobbyBGM":0})", server::kERROR_VALIDATION},
        {"three lobby characters", "game/updateLobby",
         R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10101,0,1,10102,0,1,10103],"lobbyBackground":[0,5002],"lobbyBGM":0})",
         server::kERROR_VALIDATION},
        {"an illustration mode without its picture", "game/updateLobby",
         R"({"lobbyImageType":21,"lobbyCharacter":[],"lobbyBackground":[0,5002],"lobbyBGM":0})", server::kERROR_VALIDATION},
        {"a random pick the player does not own", "game/updateLobby",
         R"({"lobbyImageType":11,"lobbyCharacter":[1,1,10199],"lobbyBackground":[0,5002],"lobbyBGM":0})", server::kERROR_NOT_OWNED},
        {"a character of no class", "game/updateLobby",
         R"({"lobbyImageType":11,"lobbyCharacter":[0,0,10101],"lobbyBackground":[0,5002],"lobbyBGM":0})", server::kERROR_VALIDATION},
        {"a random flag of 2", "game/updateLobby",
         R"({"lobbyImageType":11,"lobbyCharacter":[2,1,10101],"lobbyBackground":[0,5002],"lobbyBGM":0})", server::kERROR_VALIDATION},
        {"a limit break past the top", "guide/limitBreak", R"({"guideId":"G0001","useGuideList":["G0002"]})",
         server::kERROR_LIMIT_REACHED},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that a change is reported under the request that made it
        // and not again under those that follow.
        const std::string before = m_Server->PlayerState(m_UserId).ToString();
        Answer answer = Call(c.Path, c.Body);
        // EXPECT and not ASSERT, so one wrong code does not hide the remaining cases. The body is
        // printed because it shows what the server answered instead.
        EXPECT_EQ(answer.Code(), c.Code) << c.Name << ": " << answer.Response.Body;
        EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before) << c.Name;
    }
}

} // namespace
