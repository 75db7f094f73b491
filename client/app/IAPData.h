#pragma once
#include <cstdint>
#include <string>

// One recorded store purchase.
struct IAPData {
    // Nothing fills it.
    std::string PID;
    // Purchase time, epoch milliseconds; 0 when absent.
    int64_t DT = 0;
    std::string TRANSACTION_ID;
};
