#pragma once
#include "engine/routine/Routine.h"
#include "engine/ui/RecyclingScrollList.h"

class LoopScrollRectExtension {
public:
    // Starts WaitMakeScrollable on the list itself.
    static void MakeScrollable(engine::RecyclingScrollList& loopScroll);
    // One frame later keeps the content's size-limited fitter at least the
    // viewport's size, 2 taller, so that the list drags however few rows it holds.
    static engine::Routine WaitMakeScrollable(engine::RecyclingScrollList* loopScroll);
};
