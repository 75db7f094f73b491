/*
 * Applies the queue once at start, so later changes to the field do not reach the material.
 */
#include "client/services/render/SpriteRenderQueue.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

void SpriteRenderQueue::Start() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->GetMaterial()->SetRenderQueue(renderQueue);
}
