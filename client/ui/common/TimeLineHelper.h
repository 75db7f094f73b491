#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/timeline/PlayableDirector.h"

// Plays one of a timeline's alternative root tracks (a camera direction, a cut-in group) alone.
class TimeLineHelper : public engine::Behaviour {
public:
    // Set in the object template; SetPlayableDirector takes its name from the caller.
    std::string trackName;

    // Unmutes only the root track named exactly `activeTrackName` and plays: looping from the
    // current time when `isNormal`, else once from time 0. The mute flags are only rewritten
    // once the director has built its graph (always so when not `isNormal`, which restarts it).
    static void SetPlayableDirector(engine::PlayableDirector* playableDirector, const std::string& activeTrackName,
                                    bool isNormal);

protected:
    bool WantsUpdate() const override { return false; }
};
