/*
 * Keeps the device's pretend state in one process-wide DeviceState that the static methods read
 * and write. Setters supply what later reads return, while vibrations, screenshots and field reads
 * are appended to logs in call order. A reset assigns a fresh DeviceState over the old one, so
 * values and logs go back together.
 */
#include "engine/ui/Device.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {
namespace {
struct DeviceState {
    std::string Clipboard;
    int ClipboardWrites = 0;
    float Battery = -1;
    kBATTERY_STATUS Status = kBATTERY_STATUS::Unknown;
    Vector3 Acceleration{0, 0, -1};
    std::string Model = "Headless";
    std::vector<VibrationRequest> Vibrations;
    std::vector<std::string> Screenshots;
    std::vector<StaticFieldQuery> FieldQueries;
    int ApiLevel = 33;
};

// The first call builds the state and registers the reset hook; the second static's initializer
// runs once, so later calls add no further hooks. An engine reset before that first call has
// nothing to undo.
DeviceState& State() {
    static DeviceState state;
    static bool hooked = [] {
        Engine::AddResetHook([] { state = DeviceState{}; });
        return true;
    }();
    (void)hooked;
    return state;
}
} // namespace

const std::string& Device::Clipboard() { return State().Clipboard; }

void Device::SetClipboard(std::string text) {
    State().Clipboard = std::move(text);
    ++State().ClipboardWrites;
}

int Device::ClipboardWriteCount() { return State().ClipboardWrites; }

float Device::BatteryLevel() { return State().Battery; }
// Any negative level collapses to the single unknown value and the top is capped: -0.3 is stored
// as -1, 1.7 as 1.
void Device::SetBatteryLevel(float level) { State().Battery = level < 0 ? -1.0f : std::min(level, 1.0f); }
kBATTERY_STATUS Device::BatteryStatus() { return State().Status; }
void Device::SetBatteryStatus(kBATTERY_STATUS status) { State().Status = status; }
Vector3 Device::Acceleration() { return State().Acceleration; }
void Device::SetAcceleration(Vector3 g) { State().Acceleration = g; }
const std::string& Device::DeviceModel() { return State().Model; }
void Device::SetDeviceModel(std::string model) { State().Model = std::move(model); }

void Device::Vibrate(int64_t milliseconds, int amplitude) { State().Vibrations.push_back({milliseconds, amplitude}); }
const std::vector<VibrationRequest>& Device::Vibrations() { return State().Vibrations; }

void Device::CaptureScreenshot(const std::string& path) { State().Screenshots.push_back(path); }
const std::vector<std::string>& Device::Screenshots() { return State().Screenshots; }

int Device::GetStaticIntField(const std::string& className, const std::string& fieldName, const std::string& signature) {
    // Recorded before the match, so reads that end in 0 are logged too.
    State().FieldQueries.push_back({className, fieldName, signature});
    // The three strings must match together: SDK_INT asked for with signature "J" reads 0.
    if (className == "android/os/Build$VERSION" && fieldName == "SDK_INT" && signature == "I") return State().ApiLevel;
    return 0;
}
const std::vector<StaticFieldQuery>& Device::StaticFieldQueries() { return State().FieldQueries; }
void Device::SetAndroidApiLevel(int level) { State().ApiLevel = level; }

void Device::ResetToDefaults() { State() = DeviceState{}; }

} // namespace engine
