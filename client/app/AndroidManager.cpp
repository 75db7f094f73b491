/*
 * Forwards named calls to the Android activity and passes the answers back through two stored
 * callbacks, one for booleans and one for strings. The overloads narrow down to Call, and a
 * callback waits in its slot until the matching Receive method takes it. Initialization has to run
 * first, as it fetches the activity the calls go to.
 */
#include "client/app/AndroidManager.h"

#include "engine/core/Log.h"

using Bridge = platform::DeviceBridge;

void AndroidManager::Initialization() { m_JavaObject = Bridge::CurrentActivity(); }

bool AndroidManager::Call(const std::string& methodName, const std::vector<std::string>& args) {
    if (Bridge::CallMethod(m_JavaObject, methodName, args)) return true;
    if (m_Warned.insert(methodName).second) engine::Log::Warning("Android bridge: the call \"" + methodName + "\" failed");
    return false;
}

void AndroidManager::CallMethod(const std::string& methodName) { Call(methodName, {}); }
void AndroidManager::CallMethod(const std::string& methodName, const std::vector<std::string>& args) { Call(methodName, args); }
void AndroidManager::CallMethod(const std::string& methodName, const std::string& arg) { Call(methodName, {arg}); }
// The vector type is spelled out because a bare {} would fit the string overload equally well.
void AndroidManager::CallMethod(const std::string& methodName, BoolCallback callback) { CallMethod(methodName, std::vector<std::string>{}, std::move(callback)); }
void AndroidManager::CallMethod(const std::string& methodName, const std::string& arg, BoolCallback callback) {
    CallMethod(methodName, std::vector<std::string>{arg}, std::move(callback));
}
void AndroidManager::CallMethod(const std::string& methodName, StringCallback callback) { CallMethod(methodName, std::vector<std::string>{}, std::move(callback)); }
void AndroidManager::CallMethod(const std::string& methodName, const std::string& arg, StringCallback callback) {
    CallMethod(methodName, std::vector<std::string>{arg}, std::move(callback));
}

void AndroidManager::CallMethod(const std::string& methodName, const std::vector<std::string>& args, BoolCallback callback) {
    // Stored before the call, so an answer that arrives while the call is still running finds it.
    // One slot serves all boolean calls: a new one replaces a callback that is still waiting.
    m_ResultBoolean = std::move(callback);
    if (Call(methodName, args)) return;
    // The exchange empties the slot before the callback runs, so a callback that makes another
    // call can store its own without losing it.
    if (auto answer = std::exchange(m_ResultBoolean, nullptr)) answer(false);
}

void AndroidManager::CallMethod(const std::string& methodName, const std::vector<std::string>& args, StringCallback callback) {
    m_ResultString = std::move(callback);
    if (Call(methodName, args)) return;
    if (auto answer = std::exchange(m_ResultString, nullptr)) answer("");
}

void AndroidManager::ReceiveBooleanCallback(const std::string& result) {
    // Only the exact text "true" counts as true; "True" or "1" answers false.
    if (auto answer = std::exchange(m_ResultBoolean, nullptr)) answer(result == "true");
}

void AndroidManager::ReceiveStringCallback(const std::string& result) {
    if (auto answer = std::exchange(m_ResultString, nullptr)) answer(result);
}

void AndroidManager::RegistLocalPush(int uid, const std::string& title, const std::string& content, long long addSec) {
    // Numbers travel as text: uid 7 and addSec 60 go out as "7" and "60".
    Call("RegistLocalPush", {std::to_string(uid), title, content, std::to_string(addSec)});
}

void AndroidManager::UnregistLocalPush(int uid) { Call("UnregistLocalPush", {std::to_string(uid)}); }

// Without a fetched activity the answer is false and the bridge is not asked.
bool AndroidManager::IsInstalled(const std::string& bundleID) { return m_JavaObject && Bridge::HasLaunchIntent(bundleID); }
