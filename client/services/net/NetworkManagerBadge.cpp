/*
 * Sends the type values of the mail, achievement and pass red dot entries as three arrays.
 */
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqRedDotList(const UserRedDotData& data, OnRequestHandler callback) {
    auto types = [](const std::vector<UserRedDotData::TypeEntry>& entries) {
        JSONNode values = JSONNode::NewArray();
        for (const UserRedDotData::TypeEntry& entry : entries) values.Add(entry.type);
        return values;
    };
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kREDDOT_LIST);
    record->AddBody("reddotMails", types(data.newMail));
    record->AddBody("reddotAchievements", types(data.newAchievement));
    record->AddBody("reddotPass", types(data.newPass));
    // The callback goes in without Merged, so the answer is handed directly to the caller's
    // handler.
    Request(record, std::move(callback));
}
