/*
 * Runs the one-shot sign-in callbacks, then empties their list.
 */
#include "client/app/PlatformBase.h"

void PlatformBase::SignInCallback(bool isSuccess) {
    // A copy, because a callback that adds another could reallocate the list mid-loop.
    const std::vector<std::function<void(bool)>> callbacks = m_OnSignInCallbackOnce;
    for (const auto& callback : callbacks)
        if (callback) callback(isSuccess);
    m_OnSignInCallbackOnce.clear();
}
