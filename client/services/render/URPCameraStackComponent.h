#pragma once
#include <functional>

#include "client/foundation/core/SBehaviour.h"
#include "engine/render/Camera.h"

// Registers an overlay camera for stacking on the main camera while enabled.
class URPCameraStackComponent : public SBehaviour {
public:
    // Lower stacks first.
    int Order = 0;
    engine::Ref<engine::Camera> StackableCamera;

    // The scene loader keeps the stack; the app shell sets how a camera joins
    // and leaves it at start-up.
    using StackHook = std::function<void(URPCameraStackComponent* camera)>;
    static void SetStackHooks(StackHook add, StackHook remove);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
};
