/*
 * Measures the main camera's view as a world rectangle and keeps the registered pictures as raw
 * pointers it does not own, so each must be unregistered before it is destroyed.
 */
#include "client/story/StoryMosaicCoverManager.h"

#include <algorithm>

#include "engine/render/Camera.h"

void StoryMosaicCoverManager::Initialize() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float near = camera->NearClipPlane();
    const engine::Vector3 low = camera->ViewportToWorldPoint({0, 0, near});
    const engine::Vector3 high = camera->ViewportToWorldPoint({1, 1, near});
    // Minimum and absolute difference keep the size non-negative for swapped corners: x of 5 and
    // -5 gives a left edge of -5 and a width of 10.
    m_ScreenBounds = {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

void StoryMosaicCoverManager::Register(IStoryMosaicCoverable* coverable) {
    if (coverable) m_MosaicParents.insert(coverable);
}

void StoryMosaicCoverManager::Unregister(IStoryMosaicCoverable* coverable) { m_MosaicParents.erase(coverable); }
