#pragma once
#include "engine/spine/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine::spine {

// A skeleton drawn by a canvas, on a UI object. Colour, raycast target and masking are the
// graphic's; the rectangle's size and pivot are its transform's. Like SkeletonAnimation it
// initialises itself when it wakes and advances in Update. Skeleton units are the rectangle's.
class SkeletonGraphic : public MaskableGraphic, public SkeletonPlayer {
public:
    // Sizes the rectangle to the skeleton's current bounds and puts the pivot on the skeleton's
    // origin. False, leaving the rectangle as it was, when the skeleton shows nothing.
    bool MatchRectTransformWithBounds();
    // Poses the skeleton as its state stands and rebuilds the mesh now.
    void Rebuild();

protected:
    void Awake() override;
    void Update() override;
    void OnMeshRefreshed() override { SetVerticesDirty(); }
};

} // namespace engine::spine
