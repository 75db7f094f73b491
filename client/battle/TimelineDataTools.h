#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

// The records a timeline is described by when written to or read from a data
// file, and the two developer components that would do it (both do nothing).
struct ClipData {
    std::string clipName;
    std::string clipType;
    std::string animationPath;
    engine::Vector3 position;
    engine::Quaternion rotation;
    double startTime = 0;
    double duration = 0;
    double endTime = 0;
};
struct TrackData {
    std::string trackName;
    std::string trackType;
    std::vector<ClipData> clips;
};
struct TimelineData {
    std::vector<TrackData> tracks;
};

class TimelineSaverTool : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TimelineSaverTool")
    engine::Ref<engine::PlayableDirector> director;
    std::shared_ptr<engine::TimelineAsset> timelineAsset;
    std::string fileName = "timelineData.json";

    void SaveTimeline() {}

protected:
    bool WantsUpdate() const override { return false; }
};

class TimelineLoader : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TimelineLoader")
    // The loader's own copies of the records.
    using ClipData = ::ClipData;
    using TrackData = ::TrackData;
    using TimelineData = ::TimelineData;

    engine::Ref<engine::PlayableDirector> director;
    std::string fileName = "timelineData";

    void LoadTimeline() {}

protected:
    bool WantsUpdate() const override { return false; }
};
