#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class kBATTERY_STATUS { Unknown, Charging, Discharging, NotCharging, Full };

// Device services the game reads or writes: the system clipboard, the battery
// and the accelerometer. Headless, they hold what tests (or the runner) set;
// Engine::Reset restores the defaults (empty clipboard, battery unknown at -1,
// the device lying flat: acceleration (0, 0, -1) in g).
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

    static void ResetToDefaults();
};

} // namespace engine
