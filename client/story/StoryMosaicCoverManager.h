#pragma once
#include <set>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Math.h"

// Something on the story screen whose pictures a mosaic may have to cover.
class IStoryMosaicCoverable {
public:
    virtual ~IStoryMosaicCoverable() = default;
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
