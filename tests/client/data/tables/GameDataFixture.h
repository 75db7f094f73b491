/*
 * Gives table tests a player to fill and a network they control. The static helpers write straight
 * into the player held by DataManager and create the player and the list they need on first use,
 * so they can be called in any order. Sent requests wait in m_Network: a test inspects them
 * through Pending and then replies with Answer. The path constants serve as keys for LoadBundles,
 * and LoadTexts supplies the sentences that names and descriptions are built from.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableFixture.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/net/NetworkManager.h"
#include "platform/JSONNode.h"
#include "support/ScriptedNetwork.h"

// Table tests that also need a player: the store holds a fresh UserData the
// helpers fill, and requests wait on an in-process transport until answered by hand.
class GameDataTest : public TablesTest {
protected:
    // Holding starts before the test body runs, so no request is answered before the test has
    // looked at it.
    void SetUp() override {
        TablesTest::SetUp();
        m_Network.HoldRequests();
    }

    static constexpr const char* kITEM = "Scripts/Table/Item";
    static constexpr const char* kCHARGING_PERIOD = "Scripts/Table/ChargingPeriod";
    static constexpr const char* kREWARD = "Scripts/Table/Reward";
    static constexpr const char* kREWARD_GROUP = "Scripts/Table/RewardGroup";
    static constexpr const char* kSTAGE = "Scripts/Table/StageSequence";
    static constexpr const char* kCHAPTER = "Scripts/Table/ChapterGroup";
    static constexpr const char* kSTAGE_GROUP = "Scripts/Table/StageGroup";
    static constexpr const char* kCONTENTS = "Scripts/Table/ContentsList";
    static constexpr const char* kCONTENTS_GROUP_LIST = "Scripts/Table/ContentsGroupList";
    static constexpr const char* kEVENT = "Scripts/Table/EventList";
    static constexpr const char* kCHALLENGE_BOSS = "Scripts/Table/ChallengeBoss";
    static constexpr const char* kSTAMINA_CHARGE = "Scripts/Table/StaminaCharge";
    static constexpr const char* kDUNGEON_SUB_GROUP = "Scripts/Table/DungeonSubGroup";

    // Creates the player only when the store has none, so successive helpers fill the same one.
    // Take the reference again after the store has been given another player.
    static UserData& User() {
        DataManager* store = DataManager::Instance();
        if (!store->UserData()) store->SetUserData(std::make_shared<UserData>());
        return *store->UserData();
    }
    // Replaces the entry with a new object, so the count is absolute: SetItem(2, 90) followed by
    // SetItem(2, 0) leaves 0, not 90.
    static void SetItem(int itemId, int count) {
        UserData& user = User();
        if (!user.itemList) user.itemList = std::make_shared<UserMap<int, UserItemData>>();
        auto item = std::make_shared<UserItemData>(itemId);
        item->count = count;
        (*user.itemList)[itemId] = item;
    }
    // The default date is 1, so a stage set without a date still carries a non-zero first clear.
    static void SetClear(int stageId, int starCount, int64_t firstClearDate = 1) {
        UserData& user = User();
        if (!user.stageInfoList) user.stageInfoList = std::make_shared<UserMap<int, UserStageDataNew::stageInfo>>();
        auto info = std::make_shared<UserStageDataNew::stageInfo>();
        info->tid = stageId;
        info->starCount = starCount;
        info->firstClearDate = firstClearDate;
        (*user.stageInfoList)[stageId] = info;
    }
    // Today's clears live in a list of their own. Setting them does not mark the stage as cleared,
    // so a test that needs both also calls SetClear.
    static void SetTodayClears(int stageId, int clearCount) {
        UserData& user = User();
        if (!user.todayStageClearList)
            user.todayStageClearList = std::make_shared<UserMap<int, UserStageDataNew::todayStageClear>>();
        auto today = std::make_shared<UserStageDataNew::todayStageClear>();
        today->stageId = stageId;
        today->clearCount = clearCount;
        (*user.todayStageClearList)[stageId] = today;
    }
    // Changes the level in place and keeps the other fields of userInfo, unlike the item and stage
    // helpers, which put in a new object.
    static void SetLevel(int level) {
        UserData& user = User();
        if (!user.userInfo) user.userInfo = std::make_shared<UserInfoData>();
        user.userInfo->level = level;
    }
    static void SetStaminaUpdateDate(int64_t date) {
        UserData& user = User();
        if (!user.userState) user.userState = std::make_shared<UserStateData>();
        user.userState->staminaUpdateDate = date;
    }

    static NetworkManager& Network() { return *NetworkManager::Instance(); }
    static platform::JSONNode J(const std::string& text) {
        platform::JSONNode node;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A bad text
        // fails the test, but the test goes on with whatever node is returned.
        EXPECT_TRUE(platform::JSONNode::TryParse(text, node, &error)) << error << " in " << text;
        return node;
    }
    // The requests sent and not yet answered, oldest first.
    std::vector<platform::HttpRequest> Pending() const { return m_Network.Pending(); }
    // Answers the oldest waiting request and lets its callback run.
    void Answer(const std::string& data, bool isError = false) { m_Network.Answer(data, isError); }
    static std::string Path(const platform::HttpRequest& request) { return ScriptedNetwork::Path(request); }
    static platform::JSONNode Body(const platform::HttpRequest& request) { return ScriptedNetwork::Body(request); }

    // Built together with the fixture object, so it exists before SetUp runs and each test starts
    // with its own.
    ScriptedNetwork m_Network;

    // Bundle texts in English, the fixture's language.
    static void LoadTexts(std::initializer_list<std::pair<int, std::string>> texts) {
        platform::JSONNode table = platform::JSONNode::NewArray();
        // The pair {600, "Gem"} becomes an entry with Index 600, SoundID 0 and a nested Script
        // object whose English field is "Gem".
        for (const auto& [index, english] : texts) {
            platform::JSONNode entry = platform::JSONNode::NewObject();
            entry.Set("Index", index);
            entry.Set("SoundID", 0);
            platform::JSONNode script = platform::JSONNode::NewObject();
            script.Set("English", english);
            entry.Set("Script", script);
            table.Add(entry);
        }
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on without the texts.
        ASSERT_TRUE(TextManager::Instance()->ParseJsonToDictionary(table.ToString(), TextManager::kTEXT_TYPE::Bundle,
                                                                   true, false));
    }
};
