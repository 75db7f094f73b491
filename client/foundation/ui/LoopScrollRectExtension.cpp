/*
 * Gives a list's content a minimum size taken from its viewport, in a routine that the list itself
 * runs one frame after the request.
 */
#include "client/foundation/ui/LoopScrollRectExtension.h"

#include <cmath>
#include <limits>

#include "client/foundation/ui/ContentSizeFitterEx.h"

void LoopScrollRectExtension::MakeScrollable(engine::RecyclingScrollList& loopScroll) {
    loopScroll.StartRoutine(WaitMakeScrollable(&loopScroll));
}

engine::Routine LoopScrollRectExtension::WaitMakeScrollable(engine::RecyclingScrollList* loopScroll) {
    // The list can be destroyed during the wait, so it is held by a reference that is tested again
    // afterwards.
    engine::Ref<engine::RecyclingScrollList> list = loopScroll;
    co_await engine::NextFrame();
    if (!list || !list->Content() || !list->Viewport()) co_return;
    auto* fitter = list->Content()->GetSceneObject()->GetComponent<ContentSizeFitterEx>();
    if (!fitter) co_return;
    engine::Vector2 viewport = list->Viewport()->RectSize();
    // Halves go to the even neighbour.
    fitter->sizeMin = {std::nearbyint(viewport.x), std::nearbyint(viewport.y) + 2};
    // No upper limit: the content may grow with its rows.
    fitter->sizeMax = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
}
