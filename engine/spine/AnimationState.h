#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class AnimationState;
class Skeleton;

// One animation playing (or queued) on a track of an animation state.
//
// Times are seconds. The track time counts from the moment the entry starts playing (after its
// delay), scaled by the entry's time scale. Complete fires each time the track time passes the end
// of a loop (once for an entry that does not loop), as many times as loops were passed, also when
// one update passes several. Timed events fire as the animation time passes them, on every loop.
class TrackEntry {
public:
    using Handler = engine::Event<TrackEntry&>;
    using EventHandler = engine::Event<TrackEntry&, const AnimationEvent&>;

    const spine::Animation& Animation() const { return *m_Animation; }
    const std::string& AnimationName() const { return m_Animation->Name(); }
    float AnimationDuration() const { return m_Animation->Duration(); }
    bool IsEmptyAnimation() const { return m_Animation == &spine::Animation::Empty(); }
    int TrackIndex() const { return m_TrackIndex; }
    // The text form of an entry is the name of its animation.
    const std::string& ToString() const { return AnimationName(); }

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    // Weight of this entry's pose over the tracks below it, 0 to 1.
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    // Seconds over which this entry fades in over the entry it replaced.
    float MixDuration() const { return m_MixDuration; }
    void SetMixDuration(float seconds) { m_MixDuration = seconds < 0 ? 0 : seconds; }
    float MixTime() const { return m_MixTime; }
    void SetMixTime(float seconds) { m_MixTime = seconds; }
    float TrackTime() const { return m_TrackTime; }
    void SetTrackTime(float seconds) { m_TrackTime = seconds; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // Before it starts: for a queued entry, the track time of the entry before it at which this
    // one takes over; for a current entry, seconds still to wait.
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    // The track is cleared once the track time reaches this (and nothing is queued or mixing).
    float TrackEnd() const { return m_TrackEnd; }
    void SetTrackEnd(float seconds) { m_TrackEnd = seconds; }

    bool HasStarted() const { return m_Started; }
    // The time inside the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // The track time reached the end of the animation at least once.
    bool IsComplete() const { return m_TrackTime >= m_Animation->Duration(); }

    // The entry queued after this one, or null.
    TrackEntry* Next() const { return m_Next.get(); }
    // The entry this one is fading in over, or null.
    TrackEntry* MixingFrom() const { return m_MixingFrom.get(); }

    // Start: the entry begins to play (at the first update after its delay). Interrupt: another
    // entry replaced it. End: it leaves the track for good (replaced and faded out, or cleared).
    Handler& Start() { return m_Start; }
    Handler& Interrupt() { return m_Interrupt; }
    Handler& End() { return m_End; }
    Handler& Complete() { return m_Complete; }
    EventHandler& Event() { return m_Event; }

private:
    friend class AnimationState;
    const spine::Animation* m_Animation = &spine::Animation::Empty();
    int m_TrackIndex = 0;
    bool m_Loop = false;
    float m_Alpha = 1;
    float m_MixDuration = 0;
    float m_MixTime = 0;
    float m_TrackTime = 0;
    float m_TimeScale = 1;
    float m_Delay = 0;
    float m_TrackEnd = std::numeric_limits<float>::max();
    bool m_Started = false;
    bool m_Fresh = true;
    bool m_Ended = false;
    std::shared_ptr<TrackEntry> m_Next;
    std::shared_ptr<TrackEntry> m_MixingFrom;
    Handler m_Start;
    Handler m_Interrupt;
    Handler m_End;
    Handler m_Complete;
    EventHandler m_Event;
};

// Plays animations of one skeleton's data on numbered tracks; higher tracks are applied over
// lower ones. Listeners run as things happen, during the calls that cause them (the entry's own
// listeners first, then the state's); a listener may set, queue or clear animations.
//
// Names are exact and case-sensitive. An unknown animation name, or a negative track, logs one
// error and leaves every track as it was; the call then returns null.
class AnimationState {
public:
    using Handler = TrackEntry::Handler;
    using EventHandler = TrackEntry::EventHandler;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const SkeletonData& Data() const { return *m_Data; }

    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // The mix duration new entries get.
    float DefaultMix() const { return m_DefaultMix; }
    void SetDefaultMix(float seconds) { m_DefaultMix = seconds < 0 ? 0 : seconds; }

    // Replaces the track's current entry (which is interrupted and faded out over the new entry's
    // mix duration) and drops what was queued on the track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const spine::Animation& animation, bool loop);
    // Queues after the last entry of the track (or plays at once on an empty track, after the
    // delay). delay > 0: seconds after the entry before it starts. delay <= 0: when the entry
    // before it completes (its next loop end if it loops) less the mix duration, plus the delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const spine::Animation& animation, bool loop, float delay);
    // Fades the track out to the setup pose over the mix duration; the track is empty after it.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);

    // Ends every entry at once (End fires) and empties the track list.
    void ClearTracks();
    void ClearTrack(int track);

    // The track's current entry, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Indexed by track; empty tracks below the highest one used hold null.
    const std::vector<std::shared_ptr<TrackEntry>>& Tracks() const { return m_Tracks; }
    int TrackCount() const { return static_cast<int>(m_Tracks.size()); }

    // Advances every track by the seconds (scaled by the state's time scale), starting queued
    // entries, finishing mixes and firing the listeners.
    void Update(float delta);
    // Poses the bones the data's animations key, from the tracks (the setup pose where no track
    // keys them). False when no entry was applied.
    bool Apply(Skeleton& skeleton) const;

    Handler& Start() { return m_Start; }
    Handler& Interrupt() { return m_Interrupt; }
    Handler& End() { return m_End; }
    Handler& Complete() { return m_Complete; }
    EventHandler& Event() { return m_Event; }

private:
    const spine::Animation* Resolve(std::string_view name) const;
    bool CheckTrack(int track) const;
    std::shared_ptr<TrackEntry> Queue(int track, const spine::Animation& animation, bool loop, float delay,
                                      float mixDuration);
    std::shared_ptr<TrackEntry> NewEntry(int track, const spine::Animation& animation, bool loop) const;
    bool IsCurrent(int track, const TrackEntry* entry) const;
    void UpdateTrack(int track, float delta);
    // Fires the events and completions between the two track times; false when a listener
    // replaced the entry or moved its time, so nothing more of it should run this update.
    bool FireTimeline(int track, const std::shared_ptr<TrackEntry>& entry, double from, double to);
    bool FireEvent(int track, const std::shared_ptr<TrackEntry>& entry, double to, const AnimationEvent& e);
    bool FireComplete(int track, const std::shared_ptr<TrackEntry>& entry, double to);
    void Begin(const std::shared_ptr<TrackEntry>& entry);
    void FireEnd(TrackEntry& entry);
    void EndMixingFrom(TrackEntry& entry);
    void ApplyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton) const;

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::shared_ptr<TrackEntry>> m_Tracks;
    std::vector<int> m_AnimatedBones;
    float m_TimeScale = 1;
    float m_DefaultMix = 0;
    Handler m_Start;
    Handler m_Interrupt;
    Handler m_End;
    Handler m_Complete;
    EventHandler m_Event;
};

} // namespace engine::spine
