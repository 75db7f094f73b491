/*
 * Presses the automatic formation button and checks the team it picks, the guides it hands out and
 * the requests that follow. Espers and guides are given to the player as a server answer, the
 * button changes the local team and links at once, and the network holds its requests until a test
 * answers them. The team is saved first and the guide pairs follow once that save is accepted.
 * Refusing either request has to put the links back.
 */
#include "client/stage/StageFixture.h"

#include "client/data/player/UserFormationData.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadySlot.h"
#include "support/ScriptedNetwork.h"

namespace {

constexpr int kAUTO_PLAIN_STAGE = 101002;  // no guests
constexpr int kAUTO_GUEST_STAGE = 101003;  // slot 4 is the guest of esper 10104

// Serves for espers and for guides. A pair is written on both sides, in the esper's record and in
// the guide's, because Player copies the links as they are given; an empty link means unpaired.
struct OwnedRecord {
    std::string Id;
    int Tid;
    int Level;
    std::string Link;  // the esper's guide or the guide's esper
};

} // namespace

class AutoFormationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        RegisterCharacterScreens();
        // The current formation index and the ready formation are kept outside the fixture, so
        // both are set here to keep one test's team out of the next.
        DataManager::Instance()->SetCurrentFormationIndex(0);
        UserFormationData::SetReadyFormation(nullptr);
    }
    // The popup goes first and gets a frame before the ready formation it displays is cleared; the
    // base fixture is taken down last.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
        UserFormationData::SetReadyFormation(nullptr);
        StageTest::TearDown();
    }

    // Writes the player as JSON and passes it through the parser that reads user data, so the
    // links arrive in the same form as in a server answer. The stage list is empty: no stage
    // counts as cleared, and a stage with a guest is therefore played with it.
    static void Player(const std::vector<OwnedRecord>& espers, const std::vector<OwnedRecord>& guides, const std::string& form = "[0, 0, 0, 0]") {
        std::string esperList, guideList;
        // The comma goes in front of a record once the list has content, so an empty vector gives
        // an empty JSON list.
        for (const OwnedRecord& e : espers)
            esperList += (esperList.empty() ? "" : ",") + std::string(R"({"esperId": ")") + e.Id + R"(", "tid": )" +
                         std::to_string(e.Tid) + R"(, "level": )" + std::to_string(e.Level) + R"(, "equipGuideId": ")" + e.Link +
                         R"(", "skillLevel": [1, 1, 1, 1]})";
        for (const OwnedRecord& g : guides)
            guideList += (guideList.empty() ? "" : ",") + std::string(R"({"guideId": ")") + g.Id + R"(", "tid": )" +
                         std::to_string(g.Tid) + R"(, "level": )" + std::to_string(g.Level) + R"(, "equipEsperId": ")" + g.Link + R"("})";
        // Formations in an answer are merged into those already held, so a team from an earlier
        // player would survive without this reset.
        User().formationInfoList.reset();
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 30}, "stageList": [], "esperList": [)" + esperList + R"(], "guideList": [)" +
            guideList + R"(], "formationList": [{"num": 0, "name": "Main", "form": )" + form + "}]}"));
    }

    // The popup is filled with its stage before it is shown, and one frame runs before the pointer
    // is handed out. A popup that was not created comes back as null.
    BattleReadyPopup* Open(int stage) {
        const StageSeqData* row = Tables().GetStageSeqData(stage);
        PrefabCreator::CreateBundleSUI<BattleReadyPopup>([row](BattleReadyPopup* ready) {
            UIOrderManager::Instance()->SetTopSUI(ready);
            ready->UpdatePopup(row);
            ready->Show();
        });
        Frame(1.0f / 60);
        return Get<BattleReadyPopup>();
    }

    // Lists what has been sent so far, answered or not, in the order of sending.
    static std::vector<std::string> Paths(const ScriptedNetwork& network) {
        std::vector<std::string> out;
        for (const auto& request : network.Sent()) {
            const std::string path = ScriptedNetwork::Path(request);
            // The search starts at position 5, behind the second slash, and finds the third:
            // "/api/v1/battle/changeFormation" becomes "battle/changeFormation".
            out.push_back(path.substr(path.find('/', 5) + 1));
        }
        return out;
    }
    // The pairs of a guide-pair request as "esper:guide".
    static std::vector<std::string> Pairs(const platform::HttpRequest& request) {
        // A pair without a guide keeps its colon, so an esper that was left bare reads "E2:".
        std::vector<std::string> out;
        for (const platform::JSONNode& pair : ScriptedNetwork::Body(request)["pairList"].Children())
            out.push_back(pair["esperId"].Value() + ":" + pair["guideId"].Value());
        return out;
    }
    // Reads the esper's side of a link and the next helper the guide's side; the two are stored
    // apart and have to be checked apart. The id must be one that was handed to Player.
    static std::string GuideOf(const std::string& esper) { return DataManager::Instance()->GetEsperData(esper)->equipGuideId; }
    static std::string EsperOf(const std::string& guide) { return DataManager::Instance()->GetGuideData(guide)->equipEsperId; }
    // Reads the slots of the popup and not the formation, so the result shows what was drawn. A
    // slot without an actor and one with the empty placeholder both give 0.
    static std::vector<int> Shown(const BattleReadyPopup& ready) {
        std::vector<int> ids;
        for (BattleReadySlot* slot : ready.BattleReadySlots()) {
            const ActorData* actor = slot->GetActorData();
            ids.push_back(!actor || BattleReadySlot::IsEmptyActor(actor) ? 0 : actor->Index);
        }
        return ids;
    }
};

// Six espers: the higher level first; 10103 and 10101 have the same attack
// at level 1 and 10103's defence puts it first, before the grade or the table
// id could. Couple guides go first, also one worn outside the team, never one
// a chosen esper already got; the rest take the left-overs, unworn ones first.
TEST_F(AutoFormationTest, TheStrongestFourTakeTheirCoupleGuidesThenTheLeftOversAndTheServerHearsBoth) {
    ScriptedNetwork network;
    // Held requests stay pending until they are answered, which lets the test look at the moment
    // between the save of the team and the guide pairs.
    network.HoldRequests();
    // Two guides are worn by espers who will not make the team: GA by E6 and GC by E4. GB and GD
    // are free.
    Player({{"E1", 10101, 1, ""}, {"E2", 10102, 2, ""}, {"E3", 10103, 1, ""}, {"E4", 10104, 1, "GC"}, {"E5", 10105, 1, ""},
            {"E6", 10106, 1, "GA"}},
           {{"GA", 20101, 1, "E6"}, {"GB", 20106, 1, ""}, {"GC", 20103, 1, "E4"}, {"GD", 20105, 1, ""}});
    auto stat = [](const std::string& esper, kSTAT which) {
        return SortingHelper::CalculateEsperStat(*DataManager::Instance()->GetEsperData(esper), which, false);
    };
    // These three checks guard the table values the expected order rests on. If a row changes, the
    // test stops here and not at an order that is hard to explain.
    ASSERT_EQ(stat("E1", kSTAT::ATK), stat("E3", kSTAT::ATK));
    ASSERT_LT(stat("E1", kSTAT::DEF), stat("E3", kSTAT::DEF));
    // Level 2 puts 10102 first and the tie above settles the next two places; this attack value is
    // what gives 10105 the fourth place over 10106.
    ASSERT_GT(stat("E5", kSTAT::ATK), stat("E6", kSTAT::ATK));
    BattleReadyPopup* ready = Open(kAUTO_PLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    ready->OnTouchAutoFormation();

    EXPECT_EQ(Shown(*ready), (std::vector<int>{10102, 10103, 10101, 10105})) << "redrawn at once";
    EXPECT_EQ(GuideOf("E2"), "GA") << "10102's couple guide, taken from 10106 outside the team";
    EXPECT_EQ(GuideOf("E6"), "");
    EXPECT_EQ(GuideOf("E1"), "GB") << "20101 would outrank 20106 but 10102 has it";
    EXPECT_EQ(GuideOf("E3"), "GD") << "no couple owned: the unworn left-over first";
    EXPECT_EQ(GuideOf("E5"), "GC");
    // Both sides of the link have moved: the guide names its new esper, and E4, who wore it, is
    // checked below to have none.
    EXPECT_EQ(EsperOf("GC"), "E5");
    EXPECT_EQ(GuideOf("E4"), "");

    ASSERT_EQ(Paths(network), std::vector<std::string>{"battle/changeFormation"}) << "the pairs wait for the team";
    const platform::JSONNode save = ScriptedNetwork::Body(network.Pending()[0]);
    EXPECT_EQ(save["form"].ToString(), "[10102,10103,10101,10105]");
    EXPECT_EQ(save["name"].Value(), "Main");
    EXPECT_EQ(save["num"].AsInt(), 0);
    // Accepting the team is what releases the request for the pairs.
    network.Answer(R"({"formationList": [{"num": 0, "name": "Main", "form": [10102, 10103, 10101, 10105]}]})");
    ASSERT_EQ(Paths(network), (std::vector<std::string>{"battle/changeFormation", "esper/equipGuidePairs"}));
    // The pairs come in the order they were made, couples first and left-overs after them. By slot
    // it would be E2, E3, E1, E5.
    EXPECT_EQ(Pairs(network.Pending()[0]), (std::vector<std::string>{"E2:GA", "E1:GB", "E3:GD", "E5:GC"}));
    network.Answer("{}");
}

// Three espers, two guides: 10101 takes its couple 20106 from 10102, 10103
// takes the guide 10101 let go, 10102 is left without one and the server is
// told so. A second press changes nothing and sends nothing; a refusal puts
// the links back as they were.
TEST_F(AutoFormationTest, AnEsperLeftWithoutAGuideIsSentEmptyASecondPressIsSilentAndARefusalRestoresTheLinks) {
    enum kFAIL { None, Formation, Pairs_ };
    // One pass with both requests accepted, one with the team refused and one with the pairs
    // refused. The set-up is repeated in the loop because a refusal changes what follows.
    for (kFAIL fail : {None, Formation, Pairs_}) {
        // The old popup is removed at the start of a pass and not at its end, since the refused
        // passes leave the loop body early.
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
        ScriptedNetwork network;
        network.HoldRequests();
        Player({{"E1", 10101, 1, "GA"}, {"E2", 10102, 1, "GB"}, {"E3", 10103, 1, ""}},
               {{"GA", 20104, 1, "E1"}, {"GB", 20106, 1, "E2"}});
        BattleReadyPopup* ready = Open(kAUTO_PLAIN_STAGE);
        ASSERT_NE(ready, nullptr);
        ready->OnTouchAutoFormation();
        // Three espers fill the first three places and the fourth stays 0. At equal level the
        // order is again settled by the stats, with 10103 ahead of 10101.
        EXPECT_EQ(Shown(*ready), (std::vector<int>{10103, 10101, 10102, 0}));
        EXPECT_EQ(GuideOf("E1"), "GB");
        EXPECT_EQ(GuideOf("E3"), "GA");
        EXPECT_EQ(GuideOf("E2"), "");
        ASSERT_EQ(network.Pending().size(), 1u);
        EXPECT_EQ(ScriptedNetwork::Body(network.Pending()[0])["form"].ToString(), "[10103,10101,10102,0]");
        // The second argument turns the answer into a refusal.
        network.Answer(R"({"formationList": [{"num": 0, "name": "Main", "form": [10103, 10101, 10102, 0]}]})", fail == Formation);
        if (fail == Formation) {
            EXPECT_EQ(network.Sent().size(), 1u) << "a refused team sends no pairs";
        } else {
            ASSERT_EQ(network.Pending().size(), 1u);
            // E2 has lost its guide to E1 and got none in return. Its pair is sent with an empty
            // guide so that the server drops the old link as well.
            EXPECT_EQ(Pairs(network.Pending()[0]), (std::vector<std::string>{"E1:GB", "E3:GA", "E2:"}));
            network.Answer("{}", fail == Pairs_);
        }
        // The same five links are expected after both kinds of refusal, even when the server had
        // already accepted the team before it turned down the pairs.
        if (fail != None) {
            EXPECT_EQ(GuideOf("E1"), "GA") << fail;
            EXPECT_EQ(GuideOf("E2"), "GB") << fail;
            EXPECT_EQ(GuideOf("E3"), "") << fail;
            EXPECT_EQ(EsperOf("GA"), "E1") << fail;
            EXPECT_EQ(EsperOf("GB"), "E2") << fail;
            continue;
        }
        // Reached when both requests were accepted. The best team and guides are already in place,
        // so pressing again finds no difference to send.
        const size_t sent = network.Sent().size();
        ready->OnTouchAutoFormation();
        EXPECT_EQ(network.Sent().size(), sent) << "nothing changed the second time";
        EXPECT_EQ(GuideOf("E1"), "GB");
        EXPECT_EQ(GuideOf("E3"), "GA");
    }
}

// Covers two edges of the choice: a player with no espers, and a player whose strongest esper
// already stands in the team as a guest.
TEST_F(AutoFormationTest, TheGuestsOwnEsperIsNeverChosenAndNoEspersLeaveTheTeamEmptyWithoutARequest) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player({}, {});
    BattleReadyPopup* ready = Open(kAUTO_PLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    ready->OnTouchAutoFormation();
    // The chosen team is four zeros and so was the saved one; without a difference there is
    // nothing to save.
    EXPECT_TRUE(network.Sent().empty()) << "no espers: no change and no pairs";
    EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), (std::vector<int>{0, 0, 0, 0}));
    UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
    Frame(1.0f / 60);

    // Level 40 would put 10104 first, but on this stage it is the esper lent as the guest and must
    // be passed over.
    Player({{"E4", 10104, 40, ""}, {"E1", 10101, 1, ""}}, {});
    ready = Open(kAUTO_GUEST_STAGE);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(ready->IsExperienceOrFirstEntry());
    ready->OnTouchAutoFormation();
    ASSERT_EQ(network.Pending().size(), 1u);
    // The guest's own place is saved as 0: slot 4 belongs to the stage, so no esper of the player
    // is put under it.
    EXPECT_EQ(ScriptedNetwork::Body(network.Pending()[0])["form"].ToString(), "[10101,0,0,0]")
        << "the strongest esper is the guest's own";
    network.Answer(R"({"formationList": [{"num": 0, "name": "Main", "form": [10101, 0, 0, 0]}]})");
}
