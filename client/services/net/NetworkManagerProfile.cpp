/*
 * Sends the player's name, title, profile character and image changes. Each method fills a small
 * body and passes it to RequestSilence with the callback wrapped by Merged; values are not
 * validated here.
 */
#include "client/services/net/NetworkManager.h"

void NetworkManager::ReqSetName(const std::string& setName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_SET_NAME);
    record->AddBody("name", setName);
    RequestSilence(record, Merged(std::move(callback)));
}

// Has the same body as ReqSetName and differs only in the endpoint, so the caller must pick the
// right one.
void NetworkManager::ReqChangeName(const std::string& changeName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_NAME);
    record->AddBody("name", changeName);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeTitle(int titleId, int slotNumber, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_TITLE);
    record->AddBody("titleId", titleId);
    record->AddBody("slotNumber", slotNumber);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeProfile(int profileCharacterIndex, UserCharacterData::kCLASS profileCharacterType,
                                      OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_PROFILE);
    record->AddBody("profileCharacterIndex", profileCharacterIndex);
    // The enum travels as its number, so renumbering kCLASS would change what the server receives.
    record->AddBody("profileCharacterType", static_cast<int>(profileCharacterType));
    RequestSilence(record, Merged(std::move(callback)));
}

// Takes a book id, not the character index and type that ReqChangeProfile sends.
void NetworkManager::ReqChangeImage(int bookId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_IMAGE);
    record->AddBody("bookId", bookId);
    RequestSilence(record, Merged(std::move(callback)));
}
