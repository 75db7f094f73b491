/*
 * Saves one formation: its number, name and member list go out together, so a caller changing only
 * the name still has to pass the whole member list.
 */
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqUpdateFormation(int formationArrayIndex, const std::vector<int>& formation,
                                        const std::string& formationName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHANGE_FORMATION);
    record->AddBody("num", formationArrayIndex);
    record->AddBody("name", formationName);
    JSONNode form = JSONNode::NewArray();
    for (int value : formation) form.Add(value);
    record->AddBody("form", form);
    RequestSilence(record, Merged(std::move(callback)));
}
