/*
 * Lists, claims, locks, reads and removes mail. Apart from claiming a whole tab, which first looks
 * at the mails stored on the client, the methods send their request without a local check.
 */
#include "client/data/player/DataManager.h"
#include "client/data/tables/MissionTables.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

namespace {

constexpr int kMAIL_TAB_NORMAL = 0;

// Tab 0 takes every mail that is not of the Character type, and any other tab number takes the
// Character mails, so each mail belongs to tab 0 or to the rest, never to both.
bool IsMailOfTab(const UserMailData& mail, int mailTab) {
    const bool isCharacter = mail.type == MailData::kTYPE::Character;
    return mailTab == kMAIL_TAB_NORMAL ? !isCharacter : isCharacter;
}

} // namespace

void NetworkManager::ReqMailList(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_LIST), Merged(std::move(callback)));
}

void NetworkManager::ReqMailRewardAll(int mailTab, OnRequestHandler callback) {
    bool hasMail = false;
    // A missing mail list counts as having no mail. The test sees only what the client has stored,
    // so a mail that has not been loaded yet does not count.
    if (auto mails = DataManager::Instance()->GetMailDatas())
        for (const auto& [id, mail] : *mails)
            if (mail && IsMailOfTab(*mail, mailTab)) {
                hasMail = true;
                break;
            }
    if (!hasMail) {
        // Nothing to claim is reported as an error with an empty object, before this method
        // returns. Callers must be ready for a callback that runs inside their own call.
        if (callback) callback(JSONNode::Parse("{}"), true);
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_REWARD_ALL);
    record->AddBody("mailTab", mailTab);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqMailReward(const std::string& mailId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_REWARD);
    record->AddBody("mailId", mailId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqMailLock(const std::string& mailId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_LOCK);
    record->AddBody("mailId", mailId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqMailRemove(const std::string& mailId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_REMOVE);
    record->AddBody("mailId", mailId);
    Request(record, Merged(std::move(callback)));
}

// Sent even when the tab is empty on the client, unlike the claim of a whole tab.
void NetworkManager::ReqMailRemoveAll(int mailTab, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_REMOVE_ALL);
    record->AddBody("mailTab", mailTab);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqMailRead(const std::string& mailId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kMAIL_READ);
    record->AddBody("mailId", mailId);
    Request(record, Merged(std::move(callback)));
}
