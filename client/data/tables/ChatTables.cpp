/*
 * Keeps the chat group table in the store and answers queries on it. Loading gathers the rows by
 * their Group number and sorts the members of each group, so GetChatGroupMembers can hand out a
 * stored list as it is. That pointer refers into the store and must not be kept across a release
 * or another load.
 */
#include "client/data/tables/ChatTables.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

void TableManager::ReleaseChatDatas() { m_Stores->m_DictOfChatGroup.clear(); }

void TableManager::LoadChatDatas() {
    m_Stores->m_DictOfChatGroup.clear();
    for (ChatGroupData& row : GetBundleJson<ChatGroupData>(m_PathOfChatGroup)) {
        const int group = row.Group;
        m_Stores->m_DictOfChatGroup[group].push_back(std::move(row));
    }
    for (auto it = m_Stores->m_DictOfChatGroup.begin(); it != m_Stores->m_DictOfChatGroup.end(); ++it) {
        std::vector<ChatGroupData>& members = it.value();
        // Members that share an Index may end up in either order, as std::sort is not stable.
        std::sort(members.begin(), members.end(),
                  [](const ChatGroupData& a, const ChatGroupData& b) { return a.Index < b.Index; });
    }
    // Replaces what the level tables' load built.
    LoadChatLevelDatas();
}

std::vector<int> ChatQueries::GetAllChatGroupIds() const {
    std::vector<int> ids;
    ids.reserve(Stores()->m_DictOfChatGroup.size());
    for (const auto& [group, members] : Stores()->m_DictOfChatGroup) ids.push_back(group);
    // Sorted here so that the result does not depend on the map's own order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

const std::vector<ChatGroupData>* ChatQueries::GetChatGroupMembers(int groupId) const {
    return Find(Stores()->m_DictOfChatGroup, groupId);
}
