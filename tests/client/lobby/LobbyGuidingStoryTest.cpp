/*
 * Checks the lobby's list of guiding stories through the lobby screen itself, with the tables and
 * server answers scripted. The fixture loads a small roster before each test, and Open supplies
 * the player's data ahead of the lobby scene. A touch on the lobby then opens the list: the tables
 * decide which rows it holds, and ownership decides whether touching a row opens its story.
 * Screens and sounds are read back through shared singletons, so the order of touches inside a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/features/collection/CollectionStorySideSlot.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/lobby/LobbyUI.h"
#include "engine/core/Log.h"
#include "support/ScriptedNetwork.h"

namespace {

class LobbyGuidingStoryTest : public LobbyReopenTest {
protected:
    // Turns the log echo off for the test. TearDown turns it on again as its last step, so the
    // base class's teardown is not echoed either.
    void SetUp() override {
        LobbyReopenTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // Two espers in service, one not, and an enemy.
        LoadBundles({{"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1}, {"Index": 10102, "Type": 1}, {"Index": 20001, "Type": 2},
                                  {"Index": 10103, "Type": 1}])"},
                     {kCHARACTER, R"([{"Index": 10101, "IsService": true}, {"Index": 10102, "IsService": true},
                                      {"Index": 20001, "IsService": true}, {"Index": 10103, "IsService": false}])"},
                     {kBUNDLE_TEXT, R"([{"Index": 330221, "SoundID": 0, "Script": {"English": "You do not have this esper yet."}}])"}});
        // Reads the text table out of the bundle loaded just above, so it has to follow
        // LoadBundles.
        TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json");
    }
    void TearDown() override {
        LobbyReopenTest::TearDown();
        engine::Log::SetEchoToStderr(true);
    }
    // Parses the player's data before the scene loads, so the lobby is built with its player
    // known. Gives null when the load fails, which is why callers assert on the result first.
    LobbyUI* Open() {
        // Owns 10101 and the out-of-service 10103.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "guide-list", "level": 3, "nickname": "Wren"}, "tutorialList": [],
                "esperList": [{"esperId": "E1", "tid": 10101, "promotion": 1}, {"esperId": "E3", "tid": 10103}]})"));
        if (!Load(kSCENE::Lobby)) return nullptr;
        return UIInstanceManager::Instance()->GetObject<LobbyUI>();
    }
    static int LastUISound() { return SoundManager::Instance()->UIPlayer()->GetKey(); }

    ScriptedNetwork m_Network;
};

TEST_F(LobbyGuidingStoryTest, OnlyEspersInServiceAreListedAndOnlyOwnedOnesOpen) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchGuidingStory();
    auto* list = UIInstanceManager::Instance()->GetObject<LobbyGuidingStory>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->GetSceneObject()->ActiveSelf());
    std::vector<int> rows;
    for (const ActorData* actor : list->Rows()) rows.push_back(actor->Index);
    // 10101 is in service and owned, 10102 is in service but not owned, and both are listed. 20001
    // is in service but has Type 2, and 10103 is owned but out of service, so both drop out.
    EXPECT_EQ(rows, (std::vector<int>{10101, 10102})) << "no enemy, nothing out of service even when owned";
    Frame();
    ASSERT_EQ(list->m_Scroll->LiveCells().size(), 2u);
    auto* owned = list->m_Scroll->LiveCells()[0]->GetComponent<CollectionStorySideSlot>();
    auto* missing = list->m_Scroll->LiveCells()[1]->GetComponent<CollectionStorySideSlot>();
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(missing, nullptr);

    // The esper that is not owned goes first: once the other touch has created GuidingStory, the
    // null check below could no longer hold.
    missing->OnTouch();
    EXPECT_EQ(LastUISound(), 13);
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<GuidingStory>(), nullptr);

    owned->OnTouch();
    EXPECT_EQ(LastUISound(), 2);
    GuidingStory* story = UIInstanceManager::Instance()->GetObject<GuidingStory>();
    ASSERT_NE(story, nullptr);
    ASSERT_NE(story->Esper(), nullptr);
    EXPECT_EQ(story->Esper()->Index, 10101);
    EXPECT_EQ(story->CallType(), GuidingStory::kCALL_TYPE::Lobby);
}

TEST_F(LobbyGuidingStoryTest, BackHidesTheListAndTellsTheWaitingLobbyHomeEscapesEverything) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchGuidingStory();
    auto* list = UIInstanceManager::Instance()->GetObject<LobbyGuidingStory>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> tops;
    // Added only after the list has opened, so the first name recorded comes from the hide. The
    // callback captures a local vector and has to be removed before the test returns.
    UIOrderManager::Instance()->OnChangedTopShow.Add(this, [&](SUI* top) { tops.push_back(top ? top->GetSceneObject()->Name() : "none"); });
    list->OnEscapeEvent();
    EXPECT_EQ(LastUISound(), 7);
    EXPECT_FALSE(list->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<LobbyGuidingStory>(), list) << "hidden, still registered";
    EXPECT_EQ(tops, (std::vector<std::string>{"LobbyUI(Clone)"})) << "the hide is a change of the top screen";

    // The old pointer is used on purpose: reopening must show the same hidden list again.
    lobby->OnTouchGuidingStory();
    EXPECT_TRUE(list->GetSceneObject()->ActiveSelf());
    list->OnTouchHome();
    EXPECT_FALSE(list->GetSceneObject()->ActiveSelf());
    UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
}

} // namespace
