#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/TableFixture.h"
#include "platform/DateTime.h"
#include "client/data/tables/GachaTables.h"

// The table store over test tables, with an account whose records a test
// fills, and the server clock set by hand.
class CommerceTablesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ResetPlayer();
    }
    void TearDown() override {
        ResetPlayer();
        TablesTest::TearDown();
    }

    static void ResetPlayer() {
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
    }

    // An account with an id, an info and a state record.
    static UserData& Player() {
        DataManager& store = *DataManager::Instance();
        if (!store.UserData()) {
            auto user = std::make_shared<UserData>();
            user->userInfo = std::make_shared<UserInfoData>();
            user->userInfo->userId = "commerce-test";
            user->userState = std::make_shared<UserStateData>();
            store.SetUserData(user);
        }
        return *store.UserData();
    }

    // Korean wall time as epoch milliseconds of that wall clock.
    static int64_t Kst(int year, int month, int day, int hour = 0, int minute = 0) {
        return platform::DateTime::FromParts(year, month, day, hour, minute)->ToEpochMilliseconds();
    }
    // Sets the server clock so that now is that Korean time.
    static void SetNowKst(int64_t kst) { DataManager::Instance()->SetServerDT(platform::KoreanToUtcTime(kst)); }

    // The rows' Index values, in list order.
    template <typename Row>
    static std::vector<int> Indexes(const std::vector<const Row*>& rows) {
        std::vector<int> out;
        for (const Row* row : rows) out.push_back(row->Index);
        return out;
    }

    // A JSON array text of the rows.
    static std::string Rows(std::initializer_list<nlohmann::json> rows) { return nlohmann::json(rows).dump(); }

    static constexpr const char* kSHOP = "Scripts/Table/Shop";
    static constexpr const char* kSHOP_FLASH_SALE = "Scripts/Table/ShopFlashSale";
    static constexpr const char* kGACHA = "Scripts/Table/GachaData";
    static constexpr const char* kGACHA_LIST = "Scripts/Table/GachaListData";
    static constexpr const char* kGACHA_POPUP = "Scripts/Table/GachaPopupData";
    static constexpr const char* kPASS_GROUP = "Scripts/Table/PassGroup";
    static constexpr const char* kPASS_LIST = "Scripts/Table/PassList";
    static constexpr const char* kMISSION = "Scripts/Table/Mission";
    static constexpr const char* kATTENDANCE_GROUP = "Scripts/Table/AttendanceGroup";
    static constexpr const char* kEVENT = "Scripts/Table/EventList";
    static constexpr const char* kBOOK = "Scripts/Table/Book";
};
