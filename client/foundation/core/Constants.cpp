/*
 * Answers whether characters are censored by asking a function installed at run time, held in one
 * function-local hook.
 */
#include "client/foundation/core/Constants.h"

#include "client/foundation/core/InstalledHook.h"

namespace {
InstalledHook<bool()>& CensorshipSetting() {
    static InstalledHook<bool()> hook("the censorship setting");
    return hook;
}
} // namespace

bool Constants::IsCensored() {
    // Get gives null until SetCensorshipSetting has installed a function.
    const auto* isCensored = CensorshipSetting().Get();
    return isCensored && (*isCensored)();
}

void Constants::SetCensorshipSetting(std::function<bool()> isCensored) { CensorshipSetting().Set(std::move(isCensored)); }
