/*
 * Forwards local-notification requests to a Java plug-in object through the device bridge.
 * Initialization must run first: it fetches the plug-in instance that the set and cancel calls
 * use.
 */
#include "client/app/LocalPushManager.h"

using Bridge = platform::DeviceBridge;

void LocalPushManager::Initialization(const std::string& packageName) {
    m_Activity = Bridge::CurrentActivity();
    m_PlugIn = Bridge::CallStatic(kPLUGIN_CLASS, "Instance");
    if (m_PlugIn) Bridge::CallMethod(m_PlugIn, "Initialization", {packageName});
}

void LocalPushManager::LocalPushSetting(const std::string& localPushName, const std::string& localPushText, int localPushId, int localPushSecond) {
    if (!m_PlugIn) return;
    // All arguments travel as text, so the id and the delay in seconds are converted here.
    Bridge::CallMethod(m_PlugIn, "LocalPushSetting",
                       {"Activity", localPushName, localPushText, std::to_string(localPushId), std::to_string(localPushSecond)});
}

void LocalPushManager::LocalPushCancel(int localPushId) {
    if (!m_PlugIn) return;
    Bridge::CallMethod(m_PlugIn, "LocalPushCancel", {"Activity", std::to_string(localPushId)});
}
