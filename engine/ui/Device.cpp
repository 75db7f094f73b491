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
};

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
void Device::SetBatteryLevel(float level) { State().Battery = level < 0 ? -1.0f : std::min(level, 1.0f); }
kBATTERY_STATUS Device::BatteryStatus() { return State().Status; }
void Device::SetBatteryStatus(kBATTERY_STATUS status) { State().Status = status; }
Vector3 Device::Acceleration() { return State().Acceleration; }
void Device::SetAcceleration(Vector3 g) { State().Acceleration = g; }
void Device::ResetToDefaults() { State() = DeviceState{}; }

} // namespace engine
