#pragma once
#include <cstdint>
#include <string>

namespace server {

// One movement of a publisher account's coins.
struct CoinMovement {
    int64_t Change = 0;
    // The balance after it.
    int64_t Balance = 0;
    // "seed" (the content's publisher file), "set" (a test's or developer's
    // setting), or the request that moved it ("shop/purchase 1005").
    std::string Reason;
    int64_t At = 0;
};

} // namespace server
