#include "client/services/render/URPCameraStackComponent.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

struct StackHooks {
    URPCameraStackComponent::StackHook Add, Remove;
};

// Never destroyed: cameras still leave the stack while the last objects are torn down.
StackHooks& Hooks() {
    static StackHooks* hooks = new StackHooks;
    return *hooks;
}

// Without the app shell's hooks no camera is stacked (said once).
bool HasHook(const URPCameraStackComponent::StackHook& hook) {
    if (hook) return true;
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error("URPCameraStackComponent: no camera stack hooks are set; overlay cameras are not stacked");
    }
    return false;
}

} // namespace

void URPCameraStackComponent::SetStackHooks(StackHook add, StackHook remove) {
    Hooks().Add = std::move(add);
    Hooks().Remove = std::move(remove);
}

void URPCameraStackComponent::OnEnable() {
    if (HasHook(Hooks().Add)) Hooks().Add(this);
}

void URPCameraStackComponent::OnDisable() {
    if (HasHook(Hooks().Remove)) Hooks().Remove(this);
}
