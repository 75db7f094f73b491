#pragma once
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "client/data/tables/ConfigData.h"

// The read-only store of the game tables. Only the configuration lookups the
// foundation needs are here; the table loader fills the store.
class TableManager {
public:
    static TableManager* Instance();

    // The row stored under the key, or null.
    const ConfigData* GetConfigData(const std::string& configKey) const;

    // The daily reset as milliseconds after midnight, from "ResetTime" (HHMM in
    // its first value). Absent: `msec` is 0 and the result is null.
    const ConfigData* ResetTime(int64_t& msec) const;

private:
    tsl::ordered_map<std::string, ConfigData> m_DictOfConfigData;
};
