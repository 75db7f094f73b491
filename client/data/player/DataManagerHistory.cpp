/*
 * Reads roulette results, gacha draws and chat messages out of server answers and looks up the
 * stored roulette and gacha records. The three roulette readers build on one another and store
 * nothing: the totals come from the pair list, and the pair list from the full record. The gacha
 * and chat readers write into UserData, creating it and their map when absent. Both collect the
 * answer's elements before they touch the old entries, so a member that is not a list leaves the
 * stored history as it was.
 */
#include "client/data/player/DataManager.h"
#include "engine/core/Log.h"

using platform::JSONNode;

// True means the object was there, not that it held pairs: a missing or unreadable pair list still
// gives true with an empty list. The record is reset first, so values from an earlier call never
// show through.
bool DataManager::TryParseRouletteReceived(const JSONNode& answer, UserRouletteInfo& info) const {
    info = UserRouletteInfo{};
    if (answer.IsNull()) return false;
    JSONNode received = answer["receivedRewardInfo"];
    if (received.IsNull()) return false;
    info.tid = received["tid"].AsInt();
    info.spinCount = received["spinCount"].AsInt();
    info.pityCount = received["pityCount"].AsInt();
    info.createDate = received["createDate"].AsLong();
    info.updateDate = received["updateDate"].AsLong();

    // The pairs come as a JSON text in some answers and as an array in others.
    JSONNode member = received["receivedRewardInfo"];
    JSONNode pairs;
    // The inner member has the same name as the object around it. Text that does not parse to an
    // array leaves `pairs` at None, and the array test below then decides.
    if (!member.Text().empty()) {
        JSONNode parsed;
        if (JSONNode::TryParse(member.Text(), parsed) && parsed.IsArray()) pairs = parsed;
    }
    if (pairs.IsNone() && member.IsArray()) pairs = member;
    if (pairs.IsNone()) return true;
    pairs.ForEachElement([&](const JSONNode& pair) {
        info.list.emplace_back(pair["index"].AsInt(), pair["count"].AsInt());
        return true;
    });
    return true;
}

std::vector<std::pair<int, int>> DataManager::ParseRouletteReceived(const JSONNode& answer) const {
    UserRouletteInfo info;
    if (!TryParseRouletteReceived(answer, info)) return {};
    // The move is needed because a member of a local is otherwise copied on return.
    return std::move(info.list);
}

tsl::ordered_map<int, int> DataManager::ParseRouletteReceivedMap(const JSONNode& answer) const {
    tsl::ordered_map<int, int> totals;
    // A new index starts at 0, so the pairs (3,1), (5,2), (3,4) give 3 -> 5 and 5 -> 2, in
    // first-seen order.
    for (const auto& [index, count] : ParseRouletteReceived(answer)) totals[index] += count;
    return totals;
}

std::shared_ptr<UserRouletteInfo> DataManager::GetRouletteInfo(int rouletteId) const {
    if (m_UserData && m_UserData->rouletteInfo) {
        auto it = m_UserData->rouletteInfo->find(rouletteId);
        if (it != m_UserData->rouletteInfo->end() && it->second) return it->second;
    }
    return std::make_shared<UserRouletteInfo>();
}

std::shared_ptr<UserList<UserGachaRecord>> DataManager::ParseToGachaRecord(int gachaIndex, JSONNode node) {
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->gachaRecord) m_UserData->gachaRecord = std::make_shared<UserMap<int, UserList<UserGachaRecord>>>();
    auto& records = *m_UserData->gachaRecord;
    auto it = records.find(gachaIndex);
    // A null entry counts as absent. The banner gets its empty history here even when the answer
    // turns out to have no "drawLog".
    if (it == records.end() || !it->second) {
        records.insert_or_assign(gachaIndex, std::make_shared<UserList<UserGachaRecord>>());
        it = records.find(gachaIndex);
    }
    std::shared_ptr<UserList<UserGachaRecord>> history = it->second;

    JSONNode drawLog = node.Remove("drawLog");
    if (drawLog.IsNull()) return history;
    std::vector<JSONNode> elements;
    if (!PlayerRecordReader::Elements(drawLog, elements)) {
        engine::Log::Warning("\"drawLog\" is not a list; the stored draw history is kept");
        return history;
    }
    // The list is emptied and refilled in place, so whoever already holds this pointer sees the
    // new draws. An element that cannot be read is left out and the rest are kept.
    history->clear();
    for (const JSONNode& element : elements) {
        auto record = std::make_shared<UserGachaRecord>();
        if (PlayerRecordReader::Read(element, *record)) history->push_back(std::move(record));
    }
    return history;
}

std::shared_ptr<const UserGachaInfo> DataManager::GetGachaInfo(int gachaIndex) const {
    if (m_UserData && m_UserData->gachaInfo) {
        auto it = m_UserData->gachaInfo->find(gachaIndex);
        if (it != m_UserData->gachaInfo->end() && it->second) return it->second;
    }
    // The shared default is handed out without ownership; it lives for the process.
    return std::shared_ptr<const UserGachaInfo>(std::shared_ptr<const UserGachaInfo>(), &UserGachaInfo::Default());
}

void DataManager::ParseToChatMessages(int groupId, const JSONNode& messages) {
    if (messages.IsNull()) return;
    std::vector<JSONNode> elements;
    if (!PlayerRecordReader::Elements(messages, elements)) {
        engine::Log::Warning("chat messages are not a list; the stored messages are kept");
        return;
    }
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->aichatMessages) m_UserData->aichatMessages = std::make_shared<UserMap<int, UserList<UserChatListInfo>>>();
    // Built aside and then swapped in, unlike the gacha history: a holder of the old list keeps
    // the old messages and must fetch the group again.
    auto list = std::make_shared<UserList<UserChatListInfo>>();
    for (const JSONNode& element : elements) {
        auto message = std::make_shared<UserChatListInfo>();
        if (!PlayerRecordReader::Read(element, *message)) continue;
        list->push_back(std::move(message));
    }
    m_UserData->aichatMessages->insert_or_assign(groupId, std::move(list));
}
