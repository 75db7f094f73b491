/*
 * Sends the tutorial save request, whose one body field is the group enum cast to a plain int.
 */
#include "client/data/tables/DialogueTables.h"
#include "client/services/net/NetworkManager.h"

void NetworkManager::ReqTutorialSave(TutorialDialogueData::kTUTORIAL_GROUP groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kTUTORIAL_SAVE);
    record->AddBody("groupId", static_cast<int>(groupId));
    RequestSilence(record, Merged(std::move(callback)));
}
