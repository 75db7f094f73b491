/*
 * Loads the book rows, indexes the lobby backgrounds among them by group, and decides which are
 * open to the player. The index holds pointers into the book dictionary, so it is built after that
 * dictionary and cleared before it. Whether a row is open is worked out from the player's progress
 * at each query and never stored in the index. The group list and the random draw filter by it,
 * while the direct lookups do not.
 */
#include "client/data/tables/BookTables.h"

#include <string_view>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "engine/core/Random.h"
#include "platform/Format.h"

namespace {
// Tests the comma-separated parts from left to right and stops at the first success. Parts are not
// trimmed, and empty ones are tested too: "4,,7" yields "4", "" and "7", and an empty text yields
// one empty part.
template <typename F>
bool AnyPart(std::string_view text, F&& test) {
    for (;;) {
        const size_t comma = text.find(',');
        if (test(text.substr(0, comma))) return true;
        if (comma == std::string_view::npos) return false;
        text.remove_prefix(comma + 1);
    }
}
} // namespace

// One match is enough: "101,205" in Stage opens the row once either stage is cleared. Items are
// tried only if no stage matched, and a row with both texts empty stays closed.
bool BookData::IsOpenData() const {
    if (!Stage.empty() && AnyPart(Stage, [](std::string_view part) {
            int32_t stage = 0;
            // A part that is no number is passed over and does not end the search.
            return platform::TryParseInt(part, stage) && UserDataQuery::HasStageClear(stage);
        }))
        return true;
    if (ItemID.empty()) return false;
    return AnyPart(ItemID, [](std::string_view part) {
        const int id = platform::ParseInt(part);
        // The same id is tried as an item, an esper and a guide, since the list does not say which
        // kind it means.
        return UserDataQuery::GetUserItemQty(id) != 0 || UserDataQuery::HasEsper(id) || UserDataQuery::HasGuide(id);
    });
}

// ---- Book and lobby backgrounds -----------------------------------------------

void TableManager::ReleaseBookDatas() {
    // The index goes first because its pointers refer to rows of the dictionary cleared next.
    m_Stores->m_LobbyBackgroundDatas.clear();
    m_Stores->m_DictOfBookData.clear();
}

void TableManager::LoadBookDatas() {
    LoadDataToDict(m_PathOfBook, m_Stores->m_DictOfBookData, [](const BookData& row) { return row.Index; });
    LoadLobbyBackgroundDatas();
}

// Needs the book dictionary filled, and that dictionary must stay unchanged while the index is in
// use. Prevented rows are left out, so no background query can return them.
void TableManager::LoadLobbyBackgroundDatas() {
    m_Stores->m_LobbyBackgroundDatas.clear();
    for (const auto& [index, row] : m_Stores->m_DictOfBookData)
        if (row.IsLobbyBackGround && !row.IsPrevent) m_Stores->m_LobbyBackgroundDatas[row.LobbyBackGroundGroup].try_emplace(row.Index, &row);
}

// An empty list differs from nothing: it means the group has backgrounds but none is open yet.
std::optional<std::vector<const BookData*>> BookQueries::GetLobbyBackgroundDatas(BookData::LOBBY_BACKGROUND_GROUP group) const {
    auto it = Stores()->m_LobbyBackgroundDatas.find(group);
    if (it == Stores()->m_LobbyBackgroundDatas.end() || it->second.empty()) return std::nullopt;
    std::vector<const BookData*> open;
    for (const auto& [index, row] : it->second)
        if (row->IsOpenData()) open.push_back(row);
    return open;
}

const BookData* BookQueries::GetLobbyBackgroundRandomData(BookData::LOBBY_BACKGROUND_GROUP group,
                                                           BookData::LOBBY_CHARACTER charType, kELEMENTAL elemental) const {
    auto it = Stores()->m_LobbyBackgroundDatas.find(group);
    if (it == Stores()->m_LobbyBackgroundDatas.end()) return nullptr;
    std::vector<const BookData*> candidates;
    for (const auto& [index, row] : it->second)
        if (row->IsSuitable(charType, elemental) && row->IsOpenData()) candidates.push_back(row);
    // Returning null here also keeps the draw below from indexing an empty list.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const BookData* BookQueries::GetLobbyBackgroundData(BookData::LOBBY_BACKGROUND_GROUP group, int index) const {
    auto it = Stores()->m_LobbyBackgroundDatas.find(group);
    if (it == Stores()->m_LobbyBackgroundDatas.end()) return nullptr;
    auto row = it->second.find(index);
    return row == it->second.end() ? nullptr : row->second;
}

// Searches group by group, because the index is keyed by group first and the caller gives none.
const BookData* BookQueries::GetLobbyBackgroundData(int index) const {
    for (const auto& [group, rows] : Stores()->m_LobbyBackgroundDatas) {
        auto row = rows.find(index);
        if (row != rows.end()) return row->second;
    }
    return nullptr;
}

// The result may be a background the player has not opened; a caller that cares must ask
// IsOpenData itself.
const BookData* BookQueries::GetLobbyBackgroundData(BookData::LOBBY_CHARACTER charType, kELEMENTAL elemental) const {
    for (const auto& [group, rows] : Stores()->m_LobbyBackgroundDatas)
        for (const auto& [index, row] : rows)
            if (row->IsSuitable(charType, elemental)) return row;
    return nullptr;
}

const BookData* BookQueries::GetBookData(int index) const { return Find(Stores()->m_DictOfBookData, index); }
std::vector<const BookData*> BookQueries::GetBookDatas() const { return Values(Stores()->m_DictOfBookData); }
