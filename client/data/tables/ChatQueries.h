#pragma once
#include <vector>

#include "client/data/tables/TableQuery.h"

struct ChatGroupData;

// The queries of the chat groups.
class ChatQueries : public TableQuery<ChatQueries> {
public:
    // Sorted by Index.
    const std::vector<ChatGroupData>* GetChatGroupMembers(int groupId) const;
    // Ascending.
    std::vector<int> GetAllChatGroupIds() const;
};
