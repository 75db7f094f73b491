#include "client/foundation/render/URPCameraStackComponent.h"

#include "client/app/SceneLoader.h"

void URPCameraStackComponent::OnEnable() { SceneLoader::Instance()->AddStackableCamera(this); }

void URPCameraStackComponent::OnDisable() {
    // Without a loader there is nothing to leave; making one while objects are torn down would be wrong.
    if (SceneLoader::HasInstance()) SceneLoader::Instance()->RemoveStackableCamera(this);
}
