#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class kBATTERY_STATUS { Unknown, Charging, Discharging, NotCharging, Full };

struct VibrationRequest {
    int64_t Milliseconds = 0;
    int Amplitude = 0;
};

// A static field read through the Android bridge.
struct StaticFieldQuery {
    std::string ClassName, FieldName, Signature;
};

// Device services the game reads or writes: the system clipboard, the battery,
// the accelerometer, the vibrator, screen captures and the Android bridge's
// static fields. Headless, they hold what tests (or the runner) set and record
// what they were asked; Engine::Reset restores the defaults (empty clipboard,
// battery unknown at -1, the device lying flat: acceleration (0, 0, -1) in g,
// model "Headless", API level 33, nothing asked).
class Device {
public:
    static const std::string& Clipboard();
    static void SetClipboard(std::string text);
    // Writes so far, so a test can tell "copied the same text again" from "did not copy".
    static int ClipboardWriteCount();

    // 0..1, or -1 when unknown.
    static float BatteryLevel();
    static void SetBatteryLevel(float level);
    static kBATTERY_STATUS BatteryStatus();
    static void SetBatteryStatus(kBATTERY_STATUS status);

    static Vector3 Acceleration();
    static void SetAcceleration(Vector3 g);

    static const std::string& DeviceModel();
    static void SetDeviceModel(std::string model);

    // Nothing vibrates; requests are recorded in order.
    static void Vibrate(int64_t milliseconds, int amplitude);
    static const std::vector<VibrationRequest>& Vibrations();

    // Nothing is drawn, so nothing is written: the paths asked for are recorded.
    static void CaptureScreenshot(const std::string& path);
    static const std::vector<std::string>& Screenshots();

    // A static integer field of a native class. The build version's
    // ("android/os/Build$VERSION", "SDK_INT", "I") answers the API level; any
    // other reads 0, as a failed bridge call does. Every read is recorded.
    static int GetStaticIntField(const std::string& className, const std::string& fieldName, const std::string& signature);
    static const std::vector<StaticFieldQuery>& StaticFieldQueries();
    static void SetAndroidApiLevel(int level);

    static void ResetToDefaults();
};

} // namespace engine
