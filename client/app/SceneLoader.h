#pragma once
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/render/Camera.h"

class URPCameraStackComponent;

// Owns every change of scene. Here only its overlay-camera registry: cameras
// registered for stacking on the main camera, in ascending order.
class SceneLoader : public SingletonGameObject<SceneLoader> {
public:
    // Registers the component and appends the cameras of the registered ones, in
    // order, then the loader's own camera, to the main camera's overlay stack
    // (cameras already there stay where they are).
    void AddStackableCamera(URPCameraStackComponent* camera);
    // Forgets the component and applies the list again; nothing is taken off the stack.
    void RemoveStackableCamera(URPCameraStackComponent* camera);

    // The loader's own overlay camera, stacked last.
    void SetCamera(engine::Camera* camera) { m_Camera = camera; }
    engine::Camera* GetCamera() const { return m_Camera.Get(); }
    std::vector<URPCameraStackComponent*> StackableCameras() const;

private:
    void SortAndApply();

    std::vector<engine::Ref<URPCameraStackComponent>> m_ListOfStackableCameras;
    engine::Ref<engine::Camera> m_Camera;
};
