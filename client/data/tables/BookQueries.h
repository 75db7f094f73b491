#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"
#include "client/data/tables/TableTypes.h"

struct BookData;

// The queries of the book table and the lobby backgrounds built from it.
class BookQueries : public TableQuery<BookQueries> {
public:
    const BookData* GetBookData(int index) const;
    std::vector<const BookData*> GetBookDatas() const;
    // The open backgrounds of the group in table order; nothing when the group has none.
    std::optional<std::vector<const BookData*>> GetLobbyBackgroundDatas(BookDataKeys::LOBBY_BACKGROUND_GROUP group) const;
    // A uniformly drawn open background of the group that suits the mode and element.
    const BookData* GetLobbyBackgroundRandomData(BookDataKeys::LOBBY_BACKGROUND_GROUP group, BookDataKeys::LOBBY_CHARACTER charType,
                                                 kELEMENTAL elemental) const;
    // Open or not.
    const BookData* GetLobbyBackgroundData(BookDataKeys::LOBBY_BACKGROUND_GROUP group, int index) const;
    // In the first group that has it.
    const BookData* GetLobbyBackgroundData(int index) const;
    // The first background, group by group, that suits the mode and element.
    const BookData* GetLobbyBackgroundData(BookDataKeys::LOBBY_CHARACTER charType, kELEMENTAL elemental) const;
};
