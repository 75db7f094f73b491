/*
 * Declares the singleton that holds one Java object and forwards vibration requests to it.
 */
#pragma once
#include "client/foundation/core/Singleton.h"
#include "platform/device/DeviceBridge.h"

// The maker's vibration plug-in, created on first use.
class VibrationManager : public SingletonGameObject<VibrationManager> {
public:
    BRACKWEN_CLASS_NAME("VibrationManager")
    static constexpr const char* kPLUGIN_CLASS = "com.brackwen.vibration.Vibrator";

    void Vibrate(long long milliseconds, int amplitude);
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    // Empty until Vibrate first needs it and again after DisposeObject, so a later call creates it
    // anew.
    platform::DeviceBridge::JavaObject m_Vibrator;
};
