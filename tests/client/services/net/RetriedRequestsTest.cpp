// A request that changes the player's data, whose first answer is lost, is
// sent again by the error popup's retry with the same key; the local server
// answers the retry from the first answer and applies nothing twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/services/net/NetFixture.h"
#include "engine/core/Log.h"
#include "platform/publisher/VantrelSDK.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"

namespace {

using CF = CloudFunctionsAPI;
using platform::JSONNode;

constexpr int64_t kGEM = 1002001;

// A clear that meets every goal of the sample stages, so that the stage can be swept after it.
constexpr const char* kCLEAR_DATA =
    R"({"deathFriendly":0,"clearTurn":5,"killMonster":3,"maxHeal":0,"maxDamage":120,"maxDebuffTurn":0,"maxBuffTurn":0,)"
    R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
    R"("attackWeakness":{"total":3,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":120,"totalHP":900})";

// Runs the client against a GameServer started inside the test, signed in as one sample player.
// State() and Set() reach that player's record directly on the server, without a request, so a
// test can prepare the record and compare it before and after.
class RetriedRequestsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server::GameServerOptions options = testsupport::WallServerOptions();
        options.Development = true;
        options.Seed = 11;
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start(options)) << m_Server->LastError();
        ASSERT_TRUE(localserver::AimAt(*m_Server));
        ASSERT_TRUE(localserver::SignIn(*m_Server));
        m_UserId = m_Server->UserIdOfPublisher("vt-user-0001").value_or("");
        ASSERT_FALSE(m_UserId.empty());
    }
    // googletest calls TearDown even when an assertion ended SetUp early. m_Server is created
    // before the first assertion there, so the pointer can be used here in that case too.
    void TearDown() override {
        m_Server->Stop();
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }
    // The whole player record as text, so a difference in any member counts as a change, not only
    // in the one the request is about.
    std::string State() const { return m_Server->PlayerState(m_UserId).ToString(); }
    // Replaces one top-level member of the player's record with the parsed JSON. A failed
    // assertion leaves only this function, as googletest's fatal failures do; the calling test
    // goes on with the failure recorded.
    void Set(const std::string& member, const std::string& json) {
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, member, JSONNode::Parse(json))) << member;
    }
    // Sends and waits for the callback; no popup is left open.
    Call Send(std::shared_ptr<NetworkManager::RequestData> record) {
        // The recorder writes into this local vector, so the wait covers both the callback and an
        // idle network before the function returns. If the wait gives up, the failure is recorded
        // and a default Call comes back.
        std::vector<Call> calls;
        Net().Request(std::move(record), Recorder(calls));
        EXPECT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
        return calls.empty() ? Call{} : calls[0];
    }

    std::unique_ptr<server::GameServer> m_Server;
    std::string m_UserId;
};

// Counts without overlap, since the search resumes behind each hit: "aa" is found twice in "aaaa".
// The part must not be empty, because an empty one is found again at the same position and the
// loop would not end. The test asserts a non-empty key before it gets here.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// One request of the table, filled by position, so a row that needs RequestId but no Setup writes
// nullptr in between. Function refers to the CloudFunctionsAPI constant itself, and its address
// later marks the endpoint as covered.
struct Row {
    const CF::FunctionData& Function;
    std::string Body;
    // Run on the server before the request; may be empty.
    std::function<void()> Setup;
    // The body also names its request by "requestId", the request's key.
    bool RequestId = false;
    // False for the one endpoint without a rule, which changes nothing.
    bool Changes = true;
};

// Snapshots of the player decide each row. The first request must change the record, unless
// Changes is false; after that neither the confirmed retry nor the same key with a changed body
// may alter it again.
TEST_F(RetriedRequestsTest, ALostAnswerIsRetriedAndAppliedOnceOnEveryEndpointThatChangesThePlayer) {
    // Plenty of every item the sample player holds, so that each request can pay.
    {
        JSONNode items = JSONNode::NewArray();
        for (const JSONNode& item : m_Server->PlayerState(m_UserId)["itemList"].Children()) {
            JSONNode rich = item.Clone();
            rich.Set("count", std::max<int64_t>(item["count"].AsLong(), item["tid"].AsLong() == kGEM ? 50000 : 500));
            items.Add(rich);
        }
        Set("itemList", items.ToString());
    }
    const std::string now = std::to_string(m_Server->Now());
    // Replaces the list with a single unclaimed achievement. Both claim rows run it, so the second
    // one finds something to claim although the first has just claimed the same group.
    const auto missions = [this, now] {
        Set("achievementList", R"([{"listGroup": 10001, "resetType": 1, "step": 1, "value": 1, "isReward": false, "updateDate": )" + now +
                                     R"(, "createDate": 1}])");
    };
    const auto unnamed = [this] {
        JSONNode userInfo = m_Server->PlayerState(m_UserId)["userInfo"].Clone();
        userInfo.Set("nickname", "");
        Set("userInfo", userInfo.ToString());
    };
    // Returns a setup that appends entries to the item list without looking for the tid, so an
    // item already held would be listed twice. The pairs are captured by value because the setup
    // runs later, in the row loop.
    const auto give = [this](std::vector<std::pair<int64_t, int64_t>> more) {
        return [this, more] {
            JSONNode items = m_Server->PlayerState(m_UserId)["itemList"].Clone();
            for (const auto& [tid, count] : more) {
                JSONNode item = JSONNode::NewObject();
                item.Set("tid", tid);
                item.Set("count", count);
                item.Set("updateDate", 0);
                items.Add(item);
            }
            Set("itemList", items.ToString());
        };
    };
    // One field of an owned record set: a level at its promotion's cap (20
    // before the first), a promotion that opens a story.
    const auto raise = [this](std::string member, std::string idKey, std::string id, std::string field, int64_t value) {
        return [this, member, idKey, id, field, value] {
            JSONNode records = JSONNode::NewArray();
            for (const JSONNode& record : m_Server->PlayerState(m_UserId)[member].Children()) {
                JSONNode copy = record.Clone();
                // The other records are copied unchanged, since Set() replaces the whole list and
                // a record left out would be lost to the player. An id that matches nothing
                // rewrites the list as it was, without a failure here.
                if (record[idKey].Value() == id) copy.Set(field, value);
                records.Add(copy);
            }
            Set(member, records.ToString());
        };
    };
    // Every tutorial group done but 1400.
    const auto tutorials = [this] {
        JSONNode groups = JSONNode::NewArray();
        for (const JSONNode& group : m_Server->PlayerState(m_UserId)["tutorialList"].Children())
            if (group["groupId"].AsLong() != 1400) groups.Add(group.Clone());
        Set("tutorialList", groups.ToString());
    };
    const auto affinity = [this] {
        Set("chatGroupList", R"([{"groupId": 1, "sessionId": "chat-1", "exp": 150, "level": 3, "reward": [2], "isInit": false,)"
                             R"( "userCharacterId": 10101, "locale": "English"}])");
    };
    // Puts the pass back to 250 exp and an empty reward list before each of the three pass rows,
    // so that what one row claimed or bought does not decide the next.
    const auto pass = [this] {
        Set("_passInfo", R"({"1": {"tid": 1, "exp": 250, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})");
    };

    // The order of the rows is part of the test, as the player's record is not reset between them.
    // A stage is entered, then ended with a clear, then swept; exploration steps 1 and 2 are
    // started before 1 is given up and 2 is collected; a chat group is opened before anything is
    // sent to it. A new row belongs where the record already meets its needs, or has to bring a
    // setup.
    const std::vector<Row> rows = {
        {CF::kGAME_UPDATE_LOBBY, R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10102],"lobbyBackground":[0,5008],"lobbyBGM":2002})"},
        {CF::kGAME_SET_NAME, R"({"name":"Mira"})", unnamed},
        {CF::kGAME_CHANGE_NAME, R"({"name":"Mirabel"})"},
        {CF::kGAME_CHANGE_TITLE, R"({"titleId":1401003,"slotNumber":1})", give({{1401003, 1}})},
        {CF::kGAME_CHANGE_PROFILE, R"({"profileCharacterIndex":10102,"profileCharacterType":1})"},
        {CF::kGAME_CHANGE_IMAGE, R"({"bookId":5009})"},
        {CF::kESPER_UPDATE_FAVORITE, R"({"esperId":"E0001","isFavorite":true})"},
        {CF::kESPER_UPDATE_LOCK, R"({"esperId":"E0001","isLock":true})"},
        {CF::kESPER_EQUIP_GUIDE, R"({"esperId":"E0002","guideId":"G0002"})"},
        {CF::kESPER_EQUIP_GUIDES, R"({"pairList":[{"esperId":"E0003","guideId":"G0004"}]})"},
        {CF::kESPER_EQUIP_CHIPSET, R"({"esperId":"E0001","chipsetId":"C0001","slotNumber":1})"},
        {CF::kESPER_EQUIP_CHIPSETS, R"({"pairList":[{"slotNumber":3,"chipsetId":"C0003"}],"esperId":"E0002"})"},
        {CF::kESPER_LEVEL_UP, R"({"esperId":"E0002","useItemList":[{"tid":120103,"count":1}]})"},
        {CF::kESPER_PROMOTION_UP, R"({"esperId":"E0002"})", raise("esperList", "esperId", "E0002", "level", 20)},
        {CF::kESPER_LIMITBREAK, R"({"esperId":"E0002"})", give({{130102, 1}})},
        {CF::kESPER_SKILL_UP, R"({"esperId":"E0002","skillType":0})"},
        {CF::kGUIDE_UPDATE_FAVORITE, R"({"guideId":"G0002","isFavorite":true})"},
        {CF::kGUIDE_LEVEL_UP, R"({"guideId":"G0001","useItemList":[{"tid":120104,"count":1}],"useGuideList":[]})"},
        {CF::kGUIDE_PROMOTION_UP, R"({"guideId":"G0001"})", raise("guideList", "guideId", "G0001", "level", 20)},
        {CF::kGUIDE_LIMITBREAK, R"({"guideId":"G0004","useGuideList":["G0005"]})"},
        {CF::kGUIDE_UPDATE_LOCK, R"({"guideId":"G0002","isLock":true})"},
        {CF::kCHIPSET_UPDATE_LOCK, R"({"chipsetId":"C0004","isLock":true})"},
        {CF::kCHIPSET_LEVEL_UP, R"({"chipsetId":"C0001","useItemList":[{"tid":120105,"count":5}]})"},
        {CF::kCHIPSET_USE_GRANT_ESSENCE, R"({"chipsetId":"C0006","slotNumber":1})"},
        {CF::kCHIPSET_RESET_SUBSLOT_RANDOM, R"({"chipsetId":"C0006"})"},
        {CF::kCHIPSET_RESET_SUBSLOT_TARGET, R"({"chipsetId":"C0006","targetOption":2,"targetValue":300})"},
        {CF::kCHIPSET_UPDATE_SUBSLOT_LOCK, R"({"chipsetId":"C0006","slotNumber":1,"isLock":true})"},
        {CF::kITEM_CHARGE, R"({"chargeGroup":1})"},
        {CF::kITEM_AUTO_CHARGE_STATE, "{}"},
        {CF::kITEM_ITEM_RESOLVE, R"({"itemType":1111,"resolveItemList":["G0006"]})"},
        {CF::kITEM_EXCHANGE, R"({"getItemId":1006001,"getCount":1})"},
        {CF::kITEM_MAKE, R"({"makeItemId":120108,"count":2})"},
        {CF::kCHANGE_FORMATION, R"({"num":1,"name":"Second","form":[10101,10102,0,0]})"},
        {CF::kSTAGE_ENTER, R"({"stageId":101002,"formationNum":0,"isNPC":false})"},
        {CF::kSTAGE_END, std::string(R"({"stageId":101002,"isClear":true,"clearData":)") + kCLEAR_DATA + "}"},
        {CF::kSTAGE_SWEEP_REPEAT, R"({"stageId":101002,"sweepCount":1})"},
        {CF::kSTAGE_SWEEP_TARGET, R"({"stageId":101002,"targetId":1001001,"targetCount":1})"},
        {CF::kSTAGE_GUIDING_STORY_REWARD, R"({"esperIndex":10101,"storyIndex":1})", raise("esperList", "esperId", "E0001", "promotion", 1)},
        {CF::kCHALLENGE_ENTER, R"({"challengeId":1,"formationNum":0,"isNPC":false})"},
        {CF::kCHALLENGE_END, std::string(R"({"challengeId":1,"isClear":true,"clearData":)") + kCLEAR_DATA + "}"},
        {CF::kGACHA_DRAW, R"({"gachaId":1,"isPity":false,"gachaCount":1})", nullptr, true},
        {CF::kACHIEVEMENT_REWARD, R"({"listGroup":10001})", missions},
        {CF::kACHIEVEMENT_REWARD_ALL, R"({"contentsType":1})", missions},
        {CF::kMAIL_READ, R"({"mailId":"M0002"})"},
        {CF::kMAIL_LOCK, R"({"mailId":"M0003"})"},
        {CF::kMAIL_REWARD, R"({"mailId":"M0001"})"},
        {CF::kMAIL_REMOVE, R"({"mailId":"M0004"})"},
        {CF::kMAIL_REWARD_ALL, R"({"mailTab":0})"},
        {CF::kMAIL_REMOVE_ALL, R"({"mailTab":0})"},
        {CF::kSHOP_PURCHASE, R"({"index":1001,"count":1,"platform":"Vantrel","receipt":"{}"})", nullptr, true},
        {CF::kSHOP_FLASH_SALE, R"({"index":2})"},
        {CF::kSHOP_CREATE_STEAM_SHOP, R"({"productId":1,"count":1,"description":"gems"})", nullptr, false, false},
        {CF::kATTENDANCE_UPDATE, "{}"},
        {CF::kEXPLORATION_START, R"({"explorationStepInfoList":[{"step":1,"explorationTimeStep":0,"form":[10101,10102]},)"
                                 R"({"step":2,"explorationTimeStep":0,"form":[10103,10104]}]})"},
        {CF::kEXPLORATION_GIVEUP, R"({"step":1})"},
        {CF::kCHEAT_EXPLORATION_ALL_COMPLETE, "{}"},
        {CF::kEXPLORATION_REWARD, R"({"stepList":[2]})"},
        {CF::kPASS_REWARD, R"({"passId":1,"level":1,"payType":0})", pass},
        {CF::kPASS_REWARD_ALL, R"({"passId":1})", pass},
        {CF::kPASS_BUY_LEVEL, R"({"passId":1,"level":1})", pass},
        {CF::kCOUPONE, R"({"code":"WELCOMEBRACKWEN"})"},
        {CF::kROULETTE_SPIN, R"({"rouletteId":1,"isPity":false,"rouletteCount":1})", nullptr, true},
        {CF::kROULETTE_EXCHANGE, R"({"rouletteId":1,"getCount":1})"},
        {CF::kTUTORIAL_SAVE, R"({"groupId":1400})", tutorials},
        {CF::kAICHAT_OPEN, R"({"groupId":1,"userCharacterId":10101,"locale":"English"})"},
        {CF::kAICHAT_SEND, R"({"groupId":1,"message":"Hi","locale":"English"})"},
        {CF::kAICHAT_SWAP, R"({"groupId":1})"},
        {CF::kAICHAT_RETRY, R"({"groupId":1,"locale":"English","chatId":1})"},
        {CF::kAICHAT_GETREWARD, R"({"groupId":1,"level":3})", affinity},
        {CF::kAICHAT_INIT, R"({"groupId":1})"},
        // The cheats last: they raise the account past what the rows above need.
        {CF::kCHEAT_ITEM_ADD, R"({"tid":1001001,"count":777})"},
        {CF::kCHEAT_ESPER_ADD, R"({"tid":10105})"},
        {CF::kCHEAT_ESPER_ALL_ADD, "{}"},
        {CF::kCHEAT_GUIDE_ADD, R"({"tid":20103,"count":2})"},
        {CF::kCHEAT_GUIDE_ALL_ADD, "{}"},
        {CF::kCHEAT_CHIPSET_ADD, R"({"tid":40201,"count":3})"},
        {CF::kCHEAT_MAIL_ADD, R"({"mailIndex":3,"rewardData":[{"RewardType":3,"ItemID":1001001,"Qty":5}],"startDate":0,"endDate":0,"message":{}})"},
        {CF::kCHEAT_STAGE_CLEAR, R"({"stageId":101003})"},
        {CF::kCHEAT_PASS_EXP_ADD, R"({"passId":1,"level":1})"},
        {CF::kCHEAT_GUIDE_STORY_OPEN_ALL, "{}"},
        {CF::kCHEAT_USER_LEVEL_UP, "{}"},
        {CF::kCHEAT_TUTORIAL_CLEAR, "{}", tutorials},
        {CF::kCHEAT_REWIND_ATTENDANCE, R"({"groupId":1})"},
        {CF::kCHEAT_RETURN_USER_ATTENDANCE, R"({"groupId":5})"},
        {CF::kUSER_INIT, "{}"},
        {CF::kCHEAT_INIT_USER, "{}"},
    };

    std::set<const CF::FunctionData*> covered;
    for (const Row& row : rows) {
        // Drops the ten characters of the version prefix, because the server's faults and request
        // log are addressed by the rest of the path.
        const std::string path = row.Function.API().substr(std::string("/api/v{0}/").size());
        SCOPED_TRACE(path);
        ASSERT_TRUE(row.Function.ChangesPlayerData());
        covered.insert(&row.Function);
        if (row.Setup) row.Setup();
        // Taken after the setup, so that its edits are not mistaken for the work of the request.
        const std::string before = State();

        auto record = Make(row.Function);
        record->SetBodyNode(JSONNode::Parse(row.Body));
        // Has to follow SetBodyNode(), which sets the body as a whole. The id in the body is the
        // same key that the header carries.
        if (row.RequestId) record->AddBody("requestId", record->IdempotencyKey());
        ASSERT_FALSE(record->IdempotencyKey().empty());
        // The log still holds earlier traffic, such as the refused request of the row before, and
        // the count of two below is meant for this row alone. The fault set next spoils one answer
        // only, so the retry gets through.
        m_Server->ClearRequestLog();
        m_Server->SetFault(path, {server::kFAULT::CutBody, 0, 0, 1});
        std::vector<Call> calls;
        engine::LogCapture log;
        Net().Request(record, Recorder(calls));
        ASSERT_TRUE(RunUntil([&] { return Popup().IsOpen(); })) << "the lost answer offers a retry";
        ASSERT_TRUE(TwoButtons()) << PopupMessage();
        // Read while the popup waits for the player, so it holds the effect of the first request
        // alone. The retry and the refused request are measured against it.
        const std::string once = State();
        if (row.Changes) {
            EXPECT_NE(once, before) << "the first request was carried out";
        }

        Popup().OnTouchConfirm();
        FinishHideClip();
        ASSERT_TRUE(RunUntil([&] { return calls.size() == 2 && Idle(); }));
        EXPECT_TRUE(calls[0].IsError);
        EXPECT_FALSE(calls[1].IsError) << calls[1].Node;
        EXPECT_FALSE(Popup().IsOpen());
        EXPECT_EQ(State(), once) << "the retry applied nothing";
        // The packet log shows the key where it shows every header (and the
        // body's id where the body names it), nowhere else.
        const std::string& key = record->IdempotencyKey();
        // The first counter takes the key anywhere in the log, the second only where it follows
        // the header's name or requestId. With the key in one header of each of the two sends both
        // are 2; one stray mention makes the first 3 and the comparison fails. The check for more
        // than zero is needed as well, since an empty log would also give equal counts.
        size_t shown = 0, asHeader = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            shown += Occurrences(entry.Message, key);
            asHeader += Occurrences(entry.Message, "\"" + std::string(CF::kIDEMPOTENCY_KEY_HEADER) + "\": \"" + key + "\"") +
                        Occurrences(entry.Message, "\"requestId\": \"" + key + "\"");
        }
        EXPECT_GT(asHeader, 0u) << "the packet log shows the request";
        EXPECT_EQ(shown, asHeader);
        const std::vector<server::LoggedRequest> sent = m_Server->RequestLog(path);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_TRUE(sent[0].HeaderIs(CF::kIDEMPOTENCY_KEY_HEADER, record->IdempotencyKey()));
        EXPECT_TRUE(sent[1].HeaderIs(CF::kIDEMPOTENCY_KEY_HEADER, record->IdempotencyKey())) << "the retry keeps the key";
        EXPECT_EQ(sent[0].Body, sent[1].Body);

        // The key again with another body: refused, nothing applied.
        auto other = record->Clone();
        // Cloned before the extra member is added, so that the body kept in the record stays as it
        // was sent.
        JSONNode changed = record->GetBodyNode().Clone();
        changed.Set("another", true);
        other->SetBodyNode(changed);
        other->IgnoreErrorPopup = true;
        EXPECT_TRUE(Send(other).IsError);
        EXPECT_EQ(State(), once);
    }

    // Every endpoint that changes the player's data is played above; the others only read.
    std::vector<std::string> missing;
    // Coverage goes by the address of the constant, so AllFunctions() has to list the same objects
    // that the rows name. A new endpoint that changes player data and has no row is reported here
    // by its path.
    for (const CF::FunctionData* function : CF::AllFunctions())
        if (function->ChangesPlayerData() && !covered.contains(function)) missing.push_back(function->API());
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

} // namespace
