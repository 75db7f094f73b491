#include "client/app/SceneLoader.h"

#include <algorithm>

#include "client/foundation/render/URPCameraStackComponent.h"

void SceneLoader::AddStackableCamera(URPCameraStackComponent* camera) {
    if (!camera) return;
    m_ListOfStackableCameras.emplace_back(camera);
    SortAndApply();
}

void SceneLoader::RemoveStackableCamera(URPCameraStackComponent* camera) {
    std::erase_if(m_ListOfStackableCameras, [camera](const auto& ref) { return !ref || ref.Get() == camera; });
    SortAndApply();
}

std::vector<URPCameraStackComponent*> SceneLoader::StackableCameras() const {
    std::vector<URPCameraStackComponent*> list;
    for (const auto& ref : m_ListOfStackableCameras)
        if (ref) list.push_back(ref.Get());
    return list;
}

void SceneLoader::SortAndApply() {
    std::erase_if(m_ListOfStackableCameras, [](const auto& ref) { return !ref; });
    std::stable_sort(m_ListOfStackableCameras.begin(), m_ListOfStackableCameras.end(),
                     [](const auto& a, const auto& b) { return a->Order < b->Order; });
    engine::Camera* main = engine::Camera::Main();
    // Only a base camera carries the pipeline's overlay stack.
    if (!main || main->RenderType() != engine::kCAMERA_RENDER_TYPE::Base) return;
    for (const auto& ref : m_ListOfStackableCameras)
        if (engine::Camera* overlay = ref->StackableCamera.Get(); overlay && !main->StackContains(overlay))
            main->AppendToStack(overlay);
    if (engine::Camera* own = m_Camera.Get(); own && !main->StackContains(own)) main->AppendToStack(own);
}
