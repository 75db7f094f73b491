#pragma once
#include <string>
#include <string_view>

#include "client/data/player/StoreAccess.h"
#include "client/data/tables/TableFixture.h"
#include "platform/JSONNode.h"

// A fresh store and empty tables; tests install the tables they need and
// merge a small player.
class StoreQueryTest : public TablesTest, protected StoreAccess {
protected:
    static constexpr int64_t kDAY = 86400000;
    static constexpr int64_t kHOUR = 3600000;
    // 2027-03-01 03:00 UTC, 12:00 Korean time.
    static constexpr int64_t kNOW = 1803870000000;

    void SetUp() override {
        TablesTest::SetUp();
        ResetStore();
        Store().SetServerDT(kNOW);
    }
    void TearDown() override {
        ResetStore();
        TablesTest::TearDown();
    }

    static void Merge(std::string_view text) { Store().ParseToUserData(J(text)); }
};
