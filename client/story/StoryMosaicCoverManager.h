#pragma once
#include <set>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Math.h"

namespace engine {
class BoxCollider2D;
class Transform;
}

// A picture on the story screen that owns mosaics and may cover other ones.
class IStoryMosaicCoverable {
public:
    virtual ~IStoryMosaicCoverable() = default;
    // The picture's current opacity.
    virtual float Alpha() const = 0;
    // The area it covers; null covers nothing.
    virtual engine::BoxCollider2D* CoverBox() const = 0;
    virtual engine::Transform* CoverTransform() = 0;
};

// A pooled slot drawn through a render texture, rebuilt only after it was recycled.
class IPrepareRenderTexture {
public:
    virtual ~IPrepareRenderTexture() = default;
    virtual bool IsRecycled() const = 0;
    virtual void SetIsRecycled(bool value) = 0;
    virtual void PrepareRenderTexture() {}
};

// Keeps the story's coverable pictures and the screen's bounds in world units,
// which the mosaic quads are tested against.
class StoryMosaicCoverManager : public SingletonGameObject<StoryMosaicCoverManager> {
public:
    BRACKWEN_CLASS_NAME("StoryMosaicCoverManager")

    // The rectangle between the main camera's viewport corners at its near clip
    // distance; kept as it was without a main camera.
    void Initialize();
    // A set: registering twice keeps one entry. Coverables unregister when disposed.
    void Register(IStoryMosaicCoverable* coverable);
    void Unregister(IStoryMosaicCoverable* coverable);
    const std::set<IStoryMosaicCoverable*>& MosaicParents() const { return m_MosaicParents; }
    const engine::Rect& ScreenBounds() const { return m_ScreenBounds; }

private:
    std::set<IStoryMosaicCoverable*> m_MosaicParents;
    engine::Rect m_ScreenBounds;
};
