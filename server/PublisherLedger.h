#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/GameServer.h"

namespace server {

// The publisher's side of sign-in: which token belongs to which publisher uid
// (kept as a digest), and the coins of each account. Thread-safe.
class PublisherLedger {
public:
    // Reads {"accounts": [{"uid", "token", "coins", "isGuest"}]}; false with a reason.
    bool Load(const platform::JSONNode& document, std::string* error);
    void Set(std::string uid, std::string_view token, int64_t coins, bool isGuest);
    bool Remove(std::string_view uid);
    std::optional<PublisherAccount> Get(std::string_view uid) const;
    bool SetCoins(std::string_view uid, int64_t coins);
    // False for an empty or unknown uid and for any other token.
    bool Check(std::string_view uid, std::string_view token) const;

private:
    struct Entry {
        std::string TokenDigest;
        int64_t Coins = 0;
        bool IsGuest = false;
    };
    mutable std::mutex m_Mutex;
    std::map<std::string, Entry, std::less<>> m_Accounts;
};

} // namespace server
