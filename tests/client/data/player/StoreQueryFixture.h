#pragma once
#include <string>
#include <string_view>

#include "client/data/player/DataManager.h"
#include "client/data/player/PlayerTableLookup.h"
#include "client/data/tables/TableFixture.h"
#include "platform/JSONNode.h"

// A fresh store and empty tables; tests install the tables they need and
// merge a small player.
class StoreQueryTest : public TablesTest {
protected:
    static constexpr int64_t kDAY = 86400000;
    static constexpr int64_t kHOUR = 3600000;
    // 2027-03-01 03:00 UTC, 12:00 Korean time.
    static constexpr int64_t kNOW = 1803870000000;

    void SetUp() override {
        TablesTest::SetUp();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        ClearLookups();
        Store().SetServerDT(kNOW);
    }
    void TearDown() override {
        ClearLookups();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        TablesTest::TearDown();
    }

    static void ClearLookups() {
        PlayerTableLookup::SetRewardItemLookup(nullptr);
        PlayerTableLookup::SetPassLevelsLookup(nullptr);
        PlayerTableLookup::SetRoulettePoolLookup(nullptr);
    }

    static DataManager& Store() { return *DataManager::Instance(); }
    static const UserData& User() { return *DataManager::Instance()->UserData(); }

    static platform::JSONNode J(std::string_view text) {
        platform::JSONNode node;
        std::string error;
        EXPECT_TRUE(platform::JSONNode::TryParse(text, node, &error)) << error << " in " << text;
        return node;
    }
    static void Merge(std::string_view text) { Store().ParseToUserData(J(text)); }
};
