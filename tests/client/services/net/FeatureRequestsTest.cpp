/*
 * Checks the requests that game features send, the conditions that stop one before it leaves, and
 * what the answers store in the player's data. A test prepares tables and user data, calls a Req
 * method on Net(), inspects the waiting request through Pending and then answers it, which lets
 * the next one go out. A refused request leaves Pending empty but still reaches its callback, with
 * both IsError and IsNone set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/services/net/Receipt.h"
#include "client/app/VantrelManager.h"
#include "client/services/net/GoldenRequests.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/StaminaChargePopup.h"

namespace {

using golden::Golden;

class FeatureRequestsTest : public NetTest {
protected:
    static std::shared_ptr<UserGuideData> Guide(const std::string& id) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        return guide;
    }
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        return chipset;
    }
    static std::shared_ptr<UserItemData> Item(int tid, int count) {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        return item;
    }
    // Replaces the player's guide map instead of adding to it, so OwnGuides(12) after OwnGuides(2)
    // leaves 12 guides, g0 to g11. The local name is a reference, which makes the assignment
    // change the user data itself.
    static void OwnGuides(int count) {
        auto& guides = User().guideList;
        guides = std::make_shared<UserMap<std::string, UserGuideData>>();
        for (int i = 0; i < count; ++i) (*guides)["g" + std::to_string(i)] = Guide("g" + std::to_string(i));
    }
    // The one waiting request, answered with an empty success afterwards.
    platform::HttpRequest TakeOnly() {
        std::vector<platform::HttpRequest> pending = Pending();
        // An ASSERT can't be used in a function that returns a value, so the empty case is handled
        // by hand below to avoid calling front() on an empty list. The request is left waiting,
        // and the caller has to answer it.
        EXPECT_EQ(pending.size(), 1u);
        if (pending.empty()) return {};
        return pending.front();
    }
};

// Sends each row of the golden table and compares path, body, overlay, method and key. To cover a
// new operation, add a row to the table and not a test here.
TEST_F(FeatureRequestsTest, EveryOperationSendsItsPathBodyAndOverlay) {
    LoadBundles({{kSTAGE, R"([{"Index": 101001}])"},
                 {kCONFIG, R"([{"Index": 5, "ConfigKey": "Item_MaxStack_Guide", "ConfigValue": [{"Value": 500}], "StringValue": ""}])"}});
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token")), VantrelManager::kRESULT_TYPE::Success);
    auto characterMail = std::make_shared<UserMailData>();
    characterMail->mailId = "m-1";
    characterMail->type = MailData::kTYPE::Character;
    User().mailList = std::make_shared<UserMap<std::string, UserMailData>>();
    (*User().mailList)["m-1"] = characterMail;
    const golden::Context context;
    const std::vector<Golden> table = golden::Table(context);
    // Declared outside the loop so that a key repeated by any later row makes insert report false.
    std::set<std::string> seenKeys;
    for (const Golden& row : table) {
        SCOPED_TRACE(row.Name);
        row.Send(Net());
        const platform::HttpRequest request = TakeOnly();
        EXPECT_EQ(ScriptedNetwork::Path(request), row.Path);
        // A request that changes the player's data carries one key of its own.
        const std::vector<std::string> keys = request.HeaderValues(CloudFunctionsAPI::kIDEMPOTENCY_KEY_HEADER);
        // Worked out from the function list, not from the row. The prefix "/api/v{0}/" is 10
        // characters long, so "/api/v{0}/users/userInit" becomes "/api/v1/users/userInit" and can
        // be compared with the row's path. A path that matches no function counts as one that
        // changes nothing and must carry no key.
        bool changes = false;
        for (const CloudFunctionsAPI::FunctionData* function : CloudFunctionsAPI::AllFunctions())
            if (function->API().starts_with("/api/v{0}/") && "/api/v1/" + function->API().substr(10) == row.Path)
                changes = function->ChangesPlayerData();
        // Has to stop the test on a wrong count, because keys[0] is read next.
        ASSERT_EQ(keys.size(), changes ? 1u : 0u);
        if (changes) {
            EXPECT_FALSE(keys[0].empty());
            EXPECT_TRUE(seenKeys.insert(keys[0]).second) << "a key of its own";
        }
        if (row.HasRequestId) {
            // The key is new for each request, so a fixed golden body can't contain it. It is
            // compared with the header first and then removed, and the rest must equal the row.
            platform::JSONNode body = ScriptedNetwork::Body(request);
            EXPECT_EQ(body["requestId"].Text(), keys.at(0)) << "the body names the request by its key";
            body.Remove("requestId");
            EXPECT_EQ(body.ToString(), row.Body);
        } else {
            // A request without content counts as an empty body, which is how the table writes a
            // GET.
            EXPECT_EQ(request.Content.value_or(""), row.Body);
        }
        EXPECT_EQ(OverlayShown(), row.Overlay);
        EXPECT_EQ(request.Method, row.Body.empty() ? platform::kHTTP_METHOD::Get : platform::kHTTP_METHOD::Post);
        // Clears the way for the next row, as TakeOnly expects exactly one waiting request.
        Answer("{}");
    }
}

// The client compares the owned items with the entry cost before it sends anything. A shortage
// opens the charge popup for the missing item instead.
TEST_F(FeatureRequestsTest, EntryCostIsCheckedAgainstTheStageRowOrTheBossStageRow) {
    // Row 1 is a decoy with a cost of 99. The challenge below also has id 1, so a lookup by its
    // own id instead of its StageSeqID 7002 would find this row and refuse the entry even with
    // enough tickets.
    LoadBundles({{kSTAGE, R"([{"Index": 7001, "Reqtype": {"ItemID": 1011001, "Value": 6}},
                              {"Index": 7002, "Reqtype": {"ItemID": 1013001, "Value": 2}},
                              {"Index": 1, "Reqtype": {"ItemID": 1011001, "Value": 99}}])"},
                 {kCHALLENGE_BOSS, R"([{"Index": 1, "StageSeqID": 7002}])"}});
    // The charge popup is created from this prefab, so the test supplies a small one whose
    // template adds just the component.
    testpacks::Install(kBUNDLE::Prefabs, "prefabs",
                       {testpacks::Asset("Prefabs/Common/StageSteminaChargePopup_Design.prefab", engine::kASSET_KIND::Template,
                                         R"({"template": "StaminaChargePopupTest"})")});
    engine::Resources::RegisterTemplate("StaminaChargePopupTest",
                                        [](engine::SceneObject& root) { root.AddComponent<StaminaChargePopup>(); });
    std::vector<Call> calls;

    SetItem(1011001, 5);
    Net().ReqStageStart(7001, 2, true, Recorder(calls));
    EXPECT_TRUE(Pending().empty()) << "one short sends nothing";
    ASSERT_EQ(calls.size(), 1u);
    // Recorded without any answer from the network, so the refusal comes from the client itself.
    EXPECT_TRUE(calls[0].IsError && calls[0].IsNone);
    auto* popup = UIInstanceManager::Instance()->GetObject<StaminaChargePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentChargeType(), StaminaChargePopup::ChargeType::Stamina);
    // Removed so that the later lookup finds a popup opened by the challenge and not this one.
    UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();

    SetItem(1011001, 6);
    Net().ReqStageStart(7001, 2, true, Recorder(calls));
    ASSERT_EQ(Pending().size(), 1u) << "the exact amount is enough";
    EXPECT_EQ(*Pending()[0].Content, R"({"stageId":7001,"formationNum":2,"isNPC":true})");
    Answer("{}");

    // The challenge pays by its boss's stage row (7002), not the row of its own id (1).
    SetItem(1013001, 1);
    Net().ReqChallengeEnter(1, 0, false, Recorder(calls));
    EXPECT_TRUE(Pending().empty());
    popup = UIInstanceManager::Instance()->GetObject<StaminaChargePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentChargeType(), StaminaChargePopup::ChargeType::ChallengeTicket) << "a ticket shortage asks for tickets";
    UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();
    // Two tickets equal the cost in row 7002, so the entry goes through.
    SetItem(1013001, 2);
    Net().ReqChallengeEnter(1, 0, false, Recorder(calls));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(Pending()[0]), "/api/v1/battle/enterChallenge");
    EXPECT_FALSE(OverlayShown());
    Answer("{}");
}

// The limit is 12 guides. With 2 owned, a draw of 10 gives 12 and is sent; with 12 owned, even the
// pity draw would go over and is refused.
TEST_F(FeatureRequestsTest, DrawsBeyondTheGuideStorageAreRefusedWithTheConfiguredMessage) {
    // StringValue holds the id of the refusal message as text, so "48001" leads to the text loaded
    // on the next line.
    LoadBundles({{kCONFIG, R"([{"Index": 5, "ConfigKey": "Item_MaxStack_Guide", "ConfigValue": [{"Value": 12}], "StringValue": "48001"}])"}});
    LoadTexts({{48001, "Guide storage is full"}});
    OwnGuides(2);
    std::vector<Call> calls;
    Net().ReqGacha(100, 10, false, Recorder(calls));
    ASSERT_EQ(Pending().size(), 1u) << "owned plus draws equal to the limit is sent";
    Answer("{}");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].IsError);

    OwnGuides(12);
    Net().ReqGachaPity(100, Recorder(calls));
    EXPECT_TRUE(Pending().empty());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].IsError && calls[1].IsNone);
    auto* popup = UIInstanceManager::Instance()->GetObject<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOneButton());
    EXPECT_TRUE(popup->m_IsBackgroundEscape);
    EXPECT_EQ(popup->m_Message->GetText(), "Guide storage is full");
    popup->OnEscapeEvent();
    // The popup is still registered while its hide clip runs, so the lookup below would find it
    // without this.
    FinishHideClip();
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<CommonPopup>(), nullptr) << "the escape action closes it";
}

// The callback receives a list even when the request fails: the stored history if there is one,
// otherwise an empty list.
TEST_F(FeatureRequestsTest, DrawHistoryIsReplacedOnSuccessAndKeptOnError) {
    std::vector<size_t> sizes;
    // 99 stands for a null list, so a missing list can't be mistaken for an empty one.
    auto record = [&](std::shared_ptr<UserList<UserGachaRecord>> list) { sizes.push_back(list ? list->size() : 99); };
    Net().ReqGachaRecord(100, record);
    Answer(R"({"drawLog": [{"isPity": false, "drawCount": 10, "gachaList": [1, 2], "createDate": 5},
                           {"isPity": true, "drawCount": 1, "gachaList": [3], "createDate": 6}]})");
    Net().ReqGachaRecord(100, record);
    Answer("", true);
    EXPECT_FALSE(Popup().IsOpen()) << "no error popup for the history";
    Net().ReqGachaRecord(200, record);
    Answer("", true);
    // Draw 100 stores two records, its failed repeat hands back the same two, and draw 200, which
    // has no history, gives 0.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 0}));
    const auto& stored = *(*User().gachaRecord)[100];
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1]->isPity);
    EXPECT_EQ(stored[0]->gachaList, (std::vector<int>{1, 2}));
}

// The answer may list several stages, but just the one asked for is stored. The callback runs in
// all three cases: stage found, stage absent from the list, and request refused.
TEST_F(FeatureRequestsTest, CheatStageClearStoresOnlyTheRequestedStageThenCallsBack) {
    std::vector<Call> calls;
    Net().ReqCheatStageClear(101002, Recorder(calls));
    Answer(R"({"stageClearList": [{"tid": 101001, "star": 3}, {"tid": 101002, "star": 2}]})");
    ASSERT_EQ(calls.size(), 1u) << "the caller hears of the answer (the stage list's toast)";
    EXPECT_FALSE(calls[0].IsError);
    ASSERT_TRUE(User().stageInfoList);
    EXPECT_TRUE(User().stageInfoList->contains(101002));
    EXPECT_FALSE(User().stageInfoList->contains(101001)) << "only the requested stage is stored";

    Net().ReqCheatStageClear(101003, Recorder(calls));
    Answer(R"({"stageClearList": [{"tid": 101001, "star": 3}]})");
    // The one entry is still 101002 from the first request; neither 101001 nor 101003 was added.
    EXPECT_EQ(User().stageInfoList->size(), 1u) << "a list without the stage changes nothing";
    EXPECT_EQ(calls.size(), 2u);
    Net().ReqCheatStageClear(101004, Recorder(calls));
    Answer("{}", true);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[2].IsError) << "a refusal reaches the caller as one";
    EXPECT_EQ(User().stageInfoList->size(), 1u);
}

} // namespace
