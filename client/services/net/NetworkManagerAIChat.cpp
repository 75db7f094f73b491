/*
 * Sends the AI chat requests and feeds their answers into the player data. Each call fills a
 * RequestData with the body fields for its endpoint and hands it to Request together with a
 * handler. Most calls let Merged build that handler; the group list and the chat list write their
 * own, because parts of their answers go to separate DataManager parsers. Those two handlers run
 * ParseToUserData first, then the chat parsers, then the caller's callback.
 */
#include "client/data/player/DataManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

namespace {

// The group list sits at the top of the answer or inside its "data" object.
JSONNode ChatGroupList(const JSONNode& answer) {
    // The top level wins when both places hold a list; "data" is read only if the first lookup
    // gives no array.
    JSONNode list = answer["chatGroupList"];
    if (!list.IsArray()) list = answer["data"]["chatGroupList"];
    // Can still be a non-array when neither place has the list, which is why the caller tests
    // IsArray again.
    return list;
}

} // namespace

// The characterId argument travels under the key "userCharacterId".
void NetworkManager::ReqAIChatOpen(int groupId, int characterId, const std::string& locale, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_OPEN);
    record->AddBody("groupId", groupId);
    record->AddBody("userCharacterId", characterId);
    record->AddBody("locale", locale);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqAIChatGetGroupList(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_GROUP_LIST),
            [callback = std::move(callback)](const JSONNode& node, bool isError) {
                // Runs on errors too, with isError passed along; the chat parsers below are
                // skipped in that case.
                ParseToUserData(node, isError, nullptr);
                if (!isError) {
                    DataManager* store = DataManager::Instance();
                    if (const JSONNode list = ChatGroupList(node); list.IsArray()) store->ParseToChatGroupList(list);
                    // Unlike the group list, this object is looked up at the top level only.
                    if (const JSONNode info = node["chatGroupInfo"]; info.IsObject()) store->ParseToChatGroupInfo(info);
                }
                if (callback) callback(node, isError);
            });
}

void NetworkManager::ReqAIChatGetChatList(int groupId, int page, const std::string& locale, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_CHAT_LIST);
    record->AddBody("groupId", groupId);
    record->AddBody("page", page);
    record->AddBody("locale", locale);
    // The handler keeps its own copy of groupId, since it runs after this method has returned.
    // Messages are stored under the requested group, not under an id read from the answer.
    Request(record, [groupId, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        // Without "messages" the answer says nothing about them: the stored ones stay.
        if (!isError && node.HasKey("messages")) DataManager::Instance()->ParseToChatMessages(groupId, node["messages"]);
        if (callback) callback(node, isError);
    });
}

// The text is sent as given, with no trimming or length check here.
void NetworkManager::ReqAIChatSend(int groupId, const std::string& message, const std::string& locale, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_SEND);
    record->AddBody("groupId", groupId);
    record->AddBody("message", message);
    record->AddBody("locale", locale);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqAIChatInit(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_INIT);
    record->AddBody("groupId", groupId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqAIChatSwap(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_SWAP);
    record->AddBody("groupId", groupId);
    Request(record, Merged(std::move(callback)));
}

// Names an existing message by chatId and carries no text of its own.
void NetworkManager::ReqAIChatRetry(int groupId, int chatId, const std::string& locale, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_RETRY);
    record->AddBody("groupId", groupId);
    record->AddBody("chatId", chatId);
    record->AddBody("locale", locale);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqAIChatGetReward(int groupId, int level, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kAICHAT_GETREWARD);
    record->AddBody("groupId", groupId);
    record->AddBody("level", level);
    Request(record, Merged(std::move(callback)));
}
