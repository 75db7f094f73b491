/*
 * Loads a folder of JSON row arrays into memory and answers lookups from it. Load names each table
 * after its file without the extension and records where each "Index" stands in the row list; Row
 * and Rows afterwards only read that. An unknown table gives an empty result, not an error, so
 * HasTable is what tells it from a table lacking the row.
 */
#include "server/ServerTables.h"

#include <filesystem>

#include "server/JsonFiles.h"

namespace server {

using platform::JSONNode;

bool ServerTables::Load(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    m_Tables.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = "no table folder " + folder;
        return false;
    }
    // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception;
    // the check after the loop turns that into a failure.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        JSONNode rows;
        std::string reason;
        if (!ReadJsonFile(entry.path(), rows, &reason)) {
            if (error) *error = reason;
            return false;
        }
        if (!rows.IsArray()) {
            if (error) *error = "the table " + entry.path().string() + " is not an array of rows";
            return false;
        }
        Table& table = m_Tables[entry.path().stem().string()];
        rows.ForEachElement([&](const JSONNode& row) {
            // The position is taken before the row is appended, so the first row gets 0. emplace
            // keeps the first of two rows with the same index.
            if (row.IsObject() && row.HasKey("Index")) table.ByIndex.emplace(row["Index"].AsLong(), table.Rows.size());
            table.Rows.push_back(row);
            return true;
        });
    }
    if (ec) {
        if (error) *error = "cannot list " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

bool ServerTables::HasTable(std::string_view table) const { return m_Tables.count(std::string(table)) != 0; }

JSONNode ServerTables::Row(std::string_view table, int64_t index) const {
    auto it = m_Tables.find(std::string(table));
    if (it == m_Tables.end()) return {};
    auto row = it->second.ByIndex.find(index);
    return row == it->second.ByIndex.end() ? JSONNode() : it->second.Rows[row->second];
}

const std::vector<JSONNode>& ServerTables::Rows(std::string_view table) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<JSONNode> kNone;
    auto it = m_Tables.find(std::string(table));
    return it == m_Tables.end() ? kNone : it->second.Rows;
}

} // namespace server
