/*
 * Switches a director to one unmuted root track: the mutes and the wrap mode are set first, then
 * the graph is rebuilt, played and evaluated.
 */
#include "client/ui/common/TimeLineHelper.h"

void TimeLineHelper::SetPlayableDirector(engine::PlayableDirector* playableDirector, const std::string& activeTrackName,
                                         bool isNormal) {
    if (!playableDirector) return;
    if (!isNormal) {
        playableDirector->SetTime(0);
        playableDirector->Stop();
        playableDirector->Evaluate();
        playableDirector->Play();
    }
    const auto& timeline = playableDirector->PlayableAsset();
    // A looping call on a director whose graph is not valid yet skips this loop and leaves the
    // mutes as they were.
    if (timeline && playableDirector->IsGraphValid())
        for (const auto& track : timeline->GetRootTracks()) track->SetMuted(track->Name() != activeTrackName);
    playableDirector->SetExtrapolationMode(isNormal ? engine::kDIRECTOR_WRAP_MODE::Loop
                                                    : engine::kDIRECTOR_WRAP_MODE::None);
    playableDirector->RebuildGraph();
    playableDirector->Play();
    playableDirector->Evaluate();
}
