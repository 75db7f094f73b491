#pragma once
// The rebuy cases of a monthly package, read from one file by the shop's tests
// and the server's, so that both sides refuse the same purchases.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/BuildPaths.h"
#include "platform/JSONNode.h"

namespace testsupport {

struct MonthlyRebuyCase {
    std::string Name;
    // Whole days and hours the package's board still runs; none without a board.
    std::optional<int> Days;
    int Hours = 0;
    bool Refused = false;
    // The board's end seen from `now` (epoch milliseconds).
    int64_t EndDate(int64_t now) const { return now + (Days.value_or(0) * 24LL + Hours) * 3600000LL; }
};

struct MonthlyRebuyCases {
    int Basic = 0;
    int Limited = 0;
    std::vector<MonthlyRebuyCase> Cases;
};

inline MonthlyRebuyCases ReadMonthlyRebuyCases() {
    std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/tests/support/monthly-rebuy-cases.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const platform::JSONNode root = platform::JSONNode::Parse(text.str());
    MonthlyRebuyCases cases;
    cases.Basic = root["basic"].AsInt();
    cases.Limited = root["limited"].AsInt();
    for (const platform::JSONNode& entry : root["cases"].Children()) {
        MonthlyRebuyCase c;
        c.Name = entry["name"].Value();
        if (entry["days"].IsInteger()) c.Days = entry["days"].AsInt();
        c.Hours = entry["hours"].AsInt();
        c.Refused = entry["refused"].AsBool();
        cases.Cases.push_back(c);
    }
    return cases;
}

} // namespace testsupport
