/*
 * Passes vibration requests to the device plug-in; while no plug-in object could be made, each
 * call tries again and otherwise does nothing.
 */
#include "client/app/VibrationManager.h"

using Bridge = platform::DeviceBridge;

void VibrationManager::Vibrate(long long milliseconds, int amplitude) {
    if (!m_Vibrator) m_Vibrator = Bridge::CallStatic(kPLUGIN_CLASS, "instantiate");
    if (m_Vibrator) Bridge::CallMethod(m_Vibrator, "vibrate", {std::to_string(milliseconds), std::to_string(amplitude)});
}

void VibrationManager::DisposeObject() {
    m_Vibrator = {};
    SingletonGameObject<VibrationManager>::DisposeObject();
}
