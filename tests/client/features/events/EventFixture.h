/*
 * Shared base for the event tests, built on the shop fixture. SetUp registers the event templates,
 * fixes the server clock and gives the user an empty attendance map. The helpers then build table
 * rows as JSON text for LoadBundles and put player records into that map. A derived fixture that
 * loads its own tables has to set the clock again afterwards.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/features/events/AttendanceScreens.h"
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/events/EventDailyReward.h"
#include "client/features/events/EventScreens.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/features/shop/ShopFixture.h"
#include "platform/DateTime.h"

// The shop's world with the attendance and event templates, a fixed server clock
// and helpers for boards, their days and the player's records of them.
class EventTest : public ShopTest {
protected:
    static constexpr int64_t kHOUR = 3600LL * 1000;
    static constexpr const char* kATTENDANCE_GROUP = "Scripts/Table/AttendanceGroup";
    static constexpr const char* kATTENDANCE_LIST = "Scripts/Table/AttendanceList";

    void SetUp() override {
        ShopTest::SetUp();
        DailyRewardFullPopup::RegisterTemplate();
        DailyReward::RegisterTemplate();
        EventUI::RegisterTemplate();
        MonthlyPackagePopup::RegisterTemplate();
        SetNowUtc(Utc(2026, 6, 1, 0, 0));
        User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
    }

    // The parts must form a real date, because the result is dereferenced directly.
    static int64_t Utc(int year, int month, int day, int hour, int minute) {
        return platform::DateTime::FromParts(year, month, day, hour, minute)->ToEpochMilliseconds();
    }
    static void SetNowUtc(int64_t utc) { ServerClock::SetServerDT(utc); }
    // Stores the record under its group, replacing an earlier one. The returned pointer shares the
    // stored object, so later changes to it reach the user's data.
    static std::shared_ptr<UserAttendanceInfo> Record(int group, int nowCount, int64_t createDate = 0, int64_t endDate = 0) {
        auto record = std::make_shared<UserAttendanceInfo>();
        record->groupId = group;
        record->nowCount = nowCount;
        record->createDate = createDate;
        record->endDate = endDate;
        (*User().attendanceList)[group] = record;
        return record;
    }
    // Day rows 1..days of a board, each with `qty` gold.
    static std::string Days(int group, int days, int qty = 100) {
        std::string rows;
        for (int day = 1; day <= days; ++day) {
            if (!rows.empty()) rows += ",";
            // Indexes stay unique across boards while a board has fewer than 1000 days: day 30 of
            // board 2 is 2030. The quantity grows with the day, so a qty of 100 gives 300 on day
            // 3.
            rows += R"({"Index": )" + std::to_string(group * 1000 + day) + R"(, "AttendanceGroupID": )" + std::to_string(group) +
                    R"(, "Value": )" + std::to_string(day) + R"(, "RewardItem": [{"RewardType": 3, "ItemID": 1001001, "Qty": )" +
                    std::to_string(qty * day) + "}]}";
        }
        return rows;
    }
    // The index also serves as the sort value. Extra fields are ready JSON members without a
    // leading comma, which is added here.
    static std::string Board(int index, int type, const std::string& fields = {}) {
        return R"({"Index": )" + std::to_string(index) + R"(, "Index_DESC": 58901, "AttendanceType": )" + std::to_string(type) +
               R"(, "RepeatType": 1, "Sort": )" + std::to_string(index) + (fields.empty() ? "" : ", " + fields) + "}";
    }
    static std::string Text(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }
    static void CloseRewardPopup() {
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        Frame();
    }
};
