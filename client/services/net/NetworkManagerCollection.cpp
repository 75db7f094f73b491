/*
 * Sends the esper and story indexes of a guiding story reward through RequestSilence, the caller's
 * callback wrapped by Merged.
 */
#include "client/services/net/NetworkManager.h"

void NetworkManager::ReqGuidingStoryReward(int esperIndex, int storyIndex, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_GUIDING_STORY_REWARD);
    record->AddBody("esperIndex", esperIndex);
    record->AddBody("storyIndex", storyIndex);
    RequestSilence(record, Merged(std::move(callback)));
}
