/*
 * Saves the lobby setup, reads the notification list and redeems coupons. The lobby is sent whole
 * each time, with characters, background and music, so a change to one part sends the others again
 * as they stand.
 */
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/BookTables.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqUpdateLobby(const UserLobbyData& lobbyData, OnRequestHandler callback) {
    using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_UPDATE_LOBBY);
    // A reference into the record, which the shared pointer keeps alive while the body is filled.
    JSONNode& body = record->m_BodyNode;
    body.Set("lobbyImageType", static_cast<int>(lobbyData.LobbyCharacterType()));
    // Stays an empty array for a type other than Illust and Spine, and the field is still sent.
    JSONNode characters = JSONNode::NewArray();
    if (lobbyData.LobbyCharacterType() == LOBBY_CHARACTER::Illust) {
        for (int value : lobbyData.LobbyCharacterIllust().GetEnumerator()) characters.Add(value);
    } else if (lobbyData.LobbyCharacterType() == LOBBY_CHARACTER::Spine) {
        // The slots are flattened into one array and empty ones leave no gap: with slots 1 and 3
        // filled, the values of 3 directly follow those of 1, so a position in the array does not
        // give the slot.
        for (const UserLobbyData::LobbyCharacter& slot : lobbyData.LobbyCharacters())
            if (!UserLobbyData::LobbyCharacter::IsEmpty(slot.Index))
                for (int value : slot.GetEnumerator()) characters.Add(value);
    }
    body.Set("lobbyCharacter", characters);
    JSONNode background = JSONNode::NewArray();
    for (int value : lobbyData.LobbyBackgroundData().GetEnumerator()) background.Add(value);
    body.Set("lobbyBackground", background);
    body.Set("lobbyBGM", lobbyData.LobbyBGMData().GetValue());
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqNotificationList(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kNOTIFICATION_LIST), Merged(std::move(callback)));
}

void NetworkManager::RequestCoupon(const std::string& couponCode, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCOUPONE);
    // The code goes out as passed, with no trimming or change of case here.
    record->AddBody("code", couponCode);
    Request(record, Merged(std::move(callback)));
}
