#include "server/PublisherLedger.h"

#include "server/Secrets.h"

namespace server {

bool PublisherLedger::Load(const platform::JSONNode& document, std::string* error) {
    platform::JSONNode accounts = document["accounts"];
    if (!accounts.IsArray()) {
        if (error) *error = "the publisher ledger has no \"accounts\" array";
        return false;
    }
    for (const auto& account : accounts.Children()) {
        if (!account["uid"].IsString() || account["uid"].Text().empty() || !account["token"].IsString() ||
            account["token"].Text().empty()) {
            if (error) *error = "a publisher account lacks its \"uid\" or \"token\"";
            return false;
        }
        Set(account["uid"].Value(), account["token"].Text(), account["coins"].AsLong(), account["isGuest"].AsBool());
    }
    return true;
}

void PublisherLedger::Set(std::string uid, std::string_view token, int64_t coins, bool isGuest) {
    std::lock_guard lock(m_Mutex);
    m_Accounts[std::move(uid)] = Entry{SecretDigest(token), coins, isGuest};
}

bool PublisherLedger::Remove(std::string_view uid) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Accounts.find(uid);
    if (it == m_Accounts.end()) return false;
    m_Accounts.erase(it);
    return true;
}

std::optional<PublisherAccount> PublisherLedger::Get(std::string_view uid) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Accounts.find(uid);
    if (it == m_Accounts.end()) return std::nullopt;
    return PublisherAccount{it->first, it->second.Coins, it->second.IsGuest};
}

bool PublisherLedger::SetCoins(std::string_view uid, int64_t coins) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Accounts.find(uid);
    if (it == m_Accounts.end()) return false;
    it->second.Coins = coins;
    return true;
}

bool PublisherLedger::Check(std::string_view uid, std::string_view token) const {
    if (uid.empty() || token.empty()) return false;
    std::string digest = SecretDigest(token);
    std::lock_guard lock(m_Mutex);
    auto it = m_Accounts.find(uid);
    return it != m_Accounts.end() && it->second.TokenDigest == digest;
}

} // namespace server
