#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/JSONNode.h"

namespace server {

// The server's own copy of the game tables, read from the sample world's
// source files; it shares nothing with the client's table store. Read-only once
// loaded.
class ServerTables {
public:
    // Reads every <folder>/<Name>.json (an array of row objects). False with a
    // reason when the folder or a file cannot be read.
    bool Load(const std::string& folder, std::string* error);

    bool HasTable(std::string_view table) const;
    // The row whose "Index" is `index`; None when absent.
    platform::JSONNode Row(std::string_view table, int64_t index) const;
    bool HasRow(std::string_view table, int64_t index) const { return !Row(table, index).IsNone(); }
    // Every row, in file order.
    const std::vector<platform::JSONNode>& Rows(std::string_view table) const;

private:
    struct Table {
        std::vector<platform::JSONNode> Rows;
        std::unordered_map<int64_t, size_t> ByIndex;
    };
    std::unordered_map<std::string, Table> m_Tables;
};

} // namespace server
