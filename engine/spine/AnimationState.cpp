/*
 * Plays animations on numbered tracks and poses a Skeleton from them. A track holds its current
 * entry; m_Next links lead to what is queued after it, and m_MixingFrom links to what it is fading
 * out from. Update moves the clocks, hands over to queued entries and calls the listeners, while
 * Apply only reads the entries and writes bones, so it belongs after Update. Listeners may replace
 * or clear a track in the middle of an update, so the stepping code asks IsCurrent after calling
 * them and stops when its entry has lost the track.
 */
#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {

namespace {
// A frame that passes more loops than this skips the rest; their listeners would only stall it.
constexpr long long kMAX_LOOPS_PER_UPDATE = 10000;

// Turns the shorter way round. From 350 to 10 the difference of -340 becomes 20, so halfway is
// 360; the result is not wrapped. After fmod the difference is within one turn, so a single
// correction is enough.
float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}

// std::fmod(x, d) for x >= 0 and d > 0, without its slow general path where the quotient is
// small: x less whole d is exact in double (n * d and the difference each fit), and a quotient
// rounded up or down is put right by one d either way, also exactly.
float LoopTime(float x, float d) {
    if (x < d) return x;
    const double dd = d;
    // Below 2^29 the whole quotient has at most 29 bits and d has 24, so their product fits the 53
    // bits of a double. The negated test also sends a NaN to fmod.
    if (!(static_cast<double>(x) < dd * 536870912.0)) return std::fmod(x, d);
    // For x = 7.5 and d = 2, n is 3 and the remainder 1.5.
    const double n = std::floor(static_cast<double>(x) / dd);
    double r = static_cast<double>(x) - n * dd;
    if (r < 0) r += dd;
    else if (r >= dd) r -= dd;
    return static_cast<float>(r);
}

// Needs at least one key and keys sorted by time; the callers test for empty lists. Outside the
// keys the first or last value holds. Between a key of 10 at time 1 and one of 20 at time 3, time
// 1.5 gives t = 0.25 and 12.5.
template <class Key, class Get>
float Sample(const std::vector<Key>& keys, float time, Get get) {
    if (time <= keys.front().Time) return get(keys.front());
    if (time >= keys.back().Time) return get(keys.back());
    // The time lies strictly between the first and last key here, so next is neither the beginning
    // nor the end, and prev exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    auto prev = next - 1;
    float span = next->Time - prev->Time;
    float t = span > 0 ? (time - prev->Time) / span : 1;
    return get(*prev) + (get(*next) - get(*prev)) * t;
}
} // namespace

// With a duration of 2, a track time of 5 reads as 1 when looping and holds at 2 when not. A
// looping time of exactly 2 is already 0 again.
float TrackEntry::AnimationTime() const {
    float d = m_Animation->Duration();
    if (m_Loop && d > 0) return LoopTime(std::max(0.0f, m_TrackTime), d);
    return std::clamp(m_TrackTime, 0.0f, d);
}

// Collects every bone that any animation of the data moves, without repeats, for Apply to reset
// before it poses.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    std::set<int> bones;
    for (const auto& animation : m_Data->Animations())
        for (const BoneTimeline& t : animation->BoneTimelines()) bones.insert(t.Bone);
    m_AnimatedBones.assign(bones.begin(), bones.end());
}

AnimationState::~AnimationState() {
    // Entries refer to each other through their queue and mix links; break them.
    for (auto& entry : m_Tracks)
        for (auto e = entry; e;) {
            auto next = std::move(e->m_MixingFrom);
            e->m_Next.reset();
            e = std::move(next);
        }
}

const Animation* AnimationState::Resolve(std::string_view name) const {
    const Animation* animation = m_Data->FindAnimation(name);
    if (!animation)
        Log::Error("Skeleton '" + m_Data->Name() + "' has no animation named '" + std::string(name) + "'");
    return animation;
}

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0) return true;
    Log::Error("Animation track " + std::to_string(track) + " does not exist");
    return false;
}

// The animation is kept by address. Those found by name live in m_Data, which this state holds;
// one passed in by reference must outlive the entry.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->m_Animation = &animation;
    entry->m_TrackIndex = track;
    entry->m_Loop = loop;
    entry->m_MixDuration = m_DefaultMix;
    return entry;
}

// The test after listener calls: false once the entry has been replaced or its track cleared.
bool AnimationState::IsCurrent(int track, const TrackEntry* entry) const {
    return track >= 0 && track < TrackCount() && m_Tracks[static_cast<std::size_t>(track)].get() == entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    // Looked up before the track is touched, so an unknown name leaves what is playing as it was.
    const Animation* animation = Resolve(animationName);
    return animation ? SetAnimation(track, *animation, loop) : nullptr;
}

// Replaces the current entry and drops its queue. Start is not fired here: the new entry begins in
// the next update that reaches its track.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    if (track >= TrackCount()) m_Tracks.resize(static_cast<std::size_t>(track) + 1);
    auto entry = NewEntry(track, animation, loop);
    std::shared_ptr<TrackEntry> current = std::move(m_Tracks[static_cast<std::size_t>(track)]);
    // In place before any listener is called, so a listener already sees the new entry as current.
    m_Tracks[static_cast<std::size_t>(track)] = entry;
    if (!current) return entry;
    current->m_Next.reset();
    if (!current->m_Started) {
        // It never played, so nothing of it shows: fade from what it was fading from instead.
        entry->m_MixingFrom = std::move(current->m_MixingFrom);
        FireEnd(*current);
        return entry;
    }
    // The old entry keeps its own fade, so quick changes build a chain in which several entries
    // fade together.
    entry->m_MixingFrom = current;
    current->m_Interrupt.Invoke(*current);
    m_Interrupt.Invoke(*current);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* animation = Resolve(animationName);
    return animation ? AddAnimation(track, *animation, loop, delay) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    return Queue(track, animation, loop, delay, m_DefaultMix);
}

// A queued entry's delay is a point on the track time of the entry before it. With nothing on the
// track the new entry becomes current, and the delay is a wait that UpdateTrack counts down.
std::shared_ptr<TrackEntry> AnimationState::Queue(int track, const Animation& animation, bool loop, float delay,
                                                  float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* last = track < TrackCount() ? m_Tracks[static_cast<std::size_t>(track)].get() : nullptr;
    if (!last) {
        auto entry = SetAnimation(track, animation, loop);
        entry->SetMixDuration(mixDuration);
        entry->m_Delay = std::max(0.0f, delay);
        return entry;
    }
    while (last->m_Next) last = last->m_Next.get();
    auto entry = NewEntry(track, animation, loop);
    entry->SetMixDuration(mixDuration);
    if (delay <= 0) {
        float d = last->AnimationDuration();
        float complete = d;
        // A loop is waited out to the end of its current pass: with a duration of 2 and a track
        // time of 4.5, that is 2 * (2 + 1) = 6. With a mix of 0.2 and a delay of 0 the entry then
        // starts at 5.8, so the fade ends with the loop.
        if (last->m_Loop && d > 0) complete = d * (std::floor(std::max(0.0f, last->m_TrackTime) / d) + 1);
        delay = std::max(0.0f, complete - entry->m_MixDuration + delay);
    }
    entry->m_Delay = delay;
    last->m_Next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = SetAnimation(track, Animation::Empty(), false);
    if (entry) {
        entry->SetMixDuration(mixDuration);
        // Lets UpdateTrack clear the track once the fade to nothing is over.
        entry->m_TrackEnd = entry->m_MixDuration;
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    // The mix duration goes into Queue instead of being set afterwards, because a delay of zero or
    // less is worked out from it.
    auto entry = Queue(track, Animation::Empty(), false, delay, mixDuration);
    if (entry) entry->m_TrackEnd = entry->m_MixDuration;
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int i = 0; i < TrackCount(); ++i)
        if (m_Tracks[static_cast<std::size_t>(i)]) SetEmptyAnimation(i, mixDuration);
}

// End fires once per entry, the entry's own listeners before the state's. The flag is set first,
// so a listener that clears tracks cannot fire it again.
void AnimationState::FireEnd(TrackEntry& entry) {
    if (entry.m_Ended) return;
    entry.m_Ended = true;
    entry.m_End.Invoke(entry);
    m_End.Invoke(entry);
}

// Takes the chain off the entry before firing, then ends it from the newest to the oldest. The
// local pointers keep each one alive through its listeners.
void AnimationState::EndMixingFrom(TrackEntry& entry) {
    std::shared_ptr<TrackEntry> from = std::move(entry.m_MixingFrom);
    while (from) {
        std::shared_ptr<TrackEntry> deeper = std::move(from->m_MixingFrom);
        FireEnd(*from);
        from = std::move(deeper);
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount()) return;
    // The slot is emptied first, so a listener finds the track free and may set a new animation on
    // it. Entries that were only queued are dropped without an End.
    std::shared_ptr<TrackEntry> current = std::move(m_Tracks[static_cast<std::size_t>(track)]);
    if (!current) return;
    current->m_Next.reset();
    FireEnd(*current);
    EndMixingFrom(*current);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
    while (!m_Tracks.empty() && !m_Tracks.back()) m_Tracks.pop_back();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < TrackCount() ? m_Tracks[static_cast<std::size_t>(track)] : nullptr;
}

void AnimationState::Update(float delta) {
    delta *= m_TimeScale;
    // The count is read on each pass, since a listener may add tracks.
    for (int i = 0; i < TrackCount(); ++i)
        if (m_Tracks[static_cast<std::size_t>(i)]) UpdateTrack(i, delta);
}

void AnimationState::Begin(const std::shared_ptr<TrackEntry>& entry) {
    entry->m_Started = true;
    // Tells the first FireTimeline that nothing has played yet, which lets a zero-length animation
    // complete without time passing.
    entry->m_Fresh = true;
    entry->m_Start.Invoke(*entry);
    m_Start.Invoke(*entry);
}

void AnimationState::UpdateTrack(int track, float delta) {
    // A copy of the pointer, so the entry survives a listener that clears the track.
    std::shared_ptr<TrackEntry> entry = m_Tracks[static_cast<std::size_t>(track)];
    // What it fades out from keeps its own clock while the mix runs.
    for (TrackEntry* from = entry->m_MixingFrom.get(); from; from = from->m_MixingFrom.get())
        from->m_TrackTime += delta * from->m_TimeScale;
    entry->m_MixTime += delta;

    // Time still to spend, before an entry's own time scale. A handover leaves the rest to the
    // next entry, so one update can run through several short ones.
    float real = delta;
    for (;;) {
        double step = static_cast<double>(real) * entry->m_TimeScale;
        if (!entry->m_Started) {
            // With the presentation off a queued entry starts without its wait.
            if (entry->m_Delay > 0 && !Presentation::Enabled()) entry->m_Delay = 0;
            if (entry->m_Delay > 0) {
                entry->m_Delay -= static_cast<float>(step);
                if (entry->m_Delay > 0) return;
                // What is left after the wait goes into playing: a delay of 0.5 and a step of 0.7
                // start the entry with 0.2.
                step = -entry->m_Delay;
                entry->m_Delay = 0;
            }
            Begin(entry);
            if (!IsCurrent(track, entry.get())) return;
        }
        double from = entry->m_TrackTime;
        std::shared_ptr<TrackEntry> next = entry->m_Next;
        // With the presentation off an entry that ends (or hands over) gets there in this update.
        if (!Presentation::Enabled()) {
            if (next) step = std::max(step, static_cast<double>(next->m_Delay) - from);
            else if (!entry->m_Loop) step = std::max(step, entry->m_Animation->Duration() - from);
        }
        // The time as it is stored: an end compared in finer steps could be passed unseen.
        double to = static_cast<float>(from + step);
        if (next && to >= next->m_Delay) {
            // An entry queued late can have a delay the track time has already passed; the switch
            // then happens at from, so time does not run backwards.
            double switchAt = std::max<double>(next->m_Delay, from);
            entry->m_TrackTime = static_cast<float>(switchAt);
            // Fires only up to the switch, though the clock then goes on to the full time because
            // the entry keeps moving while it fades.
            if (!FireTimeline(track, entry, from, switchAt)) return;
            entry->m_TrackTime = static_cast<float>(to);
            // Converted back to unscaled time. At scale 2, half a second takes the track from 1 to
            // 2; with the switch at 1.6, 0.4 is left on the track, or 0.2 for the next entry. A
            // scale of zero or less leaves nothing.
            float left = entry->m_TimeScale > 0 ? static_cast<float>((to - switchAt) / entry->m_TimeScale) : 0.0f;
            // The queued entry takes over where the one before it reached its start.
            entry->m_Next.reset();
            next->m_Delay = 0;
            next->m_MixingFrom = entry;
            next->m_MixTime = left;
            m_Tracks[static_cast<std::size_t>(track)] = next;
            entry->m_Interrupt.Invoke(*entry);
            m_Interrupt.Invoke(*entry);
            if (!IsCurrent(track, next.get())) return;
            Begin(next);
            if (!IsCurrent(track, next.get())) return;
            entry = std::move(next);
            real = left;
            continue;
        }
        // Stored before firing, so listeners read the new time and FireEvent can tell when one of
        // them changes it.
        entry->m_TrackTime = static_cast<float>(to);
        if (!FireTimeline(track, entry, from, to)) return;
        break;
    }

    if (entry->m_MixingFrom && !Presentation::Enabled()) entry->m_MixTime = std::max(entry->m_MixTime, entry->m_MixDuration);
    if (entry->m_MixingFrom && entry->m_MixTime >= entry->m_MixDuration) {
        EndMixingFrom(*entry);
        if (!IsCurrent(track, entry.get())) return;
    }
    // A queued entry or a fade still running keeps the track alive past its end.
    if (!entry->m_Next && !entry->m_MixingFrom && entry->m_TrackTime >= entry->m_TrackEnd) ClearTrack(track);
}

bool AnimationState::FireEvent(int track, const std::shared_ptr<TrackEntry>& entry, double to, const AnimationEvent& e) {
    entry->m_Event.Invoke(*entry, e);
    m_Event.Invoke(*entry, e);
    // False when a listener replaced the entry or moved its track time; the rest of the step is
    // then abandoned. The comparison uses the float that was stored, as to itself is a double.
    return IsCurrent(track, entry.get()) && entry->m_TrackTime == static_cast<float>(to);
}

bool AnimationState::FireComplete(int track, const std::shared_ptr<TrackEntry>& entry, double to) {
    entry->m_Complete.Invoke(*entry);
    m_Complete.Invoke(*entry);
    return IsCurrent(track, entry.get()) && entry->m_TrackTime == static_cast<float>(to);
}

// Fires what lies from from up to but not including to, so an event exactly at to waits for the
// next update and is not fired twice. Returns false when a listener took over and the caller must
// stop.
bool AnimationState::FireTimeline(int track, const std::shared_ptr<TrackEntry>& entry, double from, double to) {
    const std::vector<AnimationEvent>& events = entry->m_Animation->Events();
    const double d = entry->m_Animation->Duration();
    bool fresh = entry->m_Fresh;
    entry->m_Fresh = false;
    from = std::max(0.0, from);
    // A step backwards fires nothing and lets the update go on.
    if (to < from) return true;

    if (!entry->m_Loop || d <= 0) {
        // A zero-length loop completes on every update that advances it.
        bool completing = entry->m_Loop ? (to > from || fresh) : (from < d ? to >= d : (d == 0 && fresh));
        for (const AnimationEvent& e : events) {
            // Events at or past the end go out with the completion, as no half-open step would
            // take them in at the final time.
            bool inside = e.Time < d ? (e.Time >= from && e.Time < to) : completing;
            if (inside && !FireEvent(track, entry, to, e)) return false;
        }
        return !completing || FireComplete(track, entry, to);
    }

    // With a duration of 1, a step from 0.8 to 2.3 covers loop 0 from 0.8, all of loop 1 and loop
    // 2 up to 0.3, and completes twice.
    long long firstLoop = static_cast<long long>(std::floor(from / d));
    long long lastLoop = static_cast<long long>(std::floor(to / d));
    if (lastLoop - firstLoop > kMAX_LOOPS_PER_UPDATE) firstLoop = lastLoop - kMAX_LOOPS_PER_UPDATE;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        // When skipped loops have moved firstLoop forward, the difference is negative and the loop
        // plays from its beginning.
        double start = loop == firstLoop ? std::max(0.0, from - static_cast<double>(loop) * d) : 0.0;
        bool ends = loop < lastLoop;
        double end = ends ? d : to - static_cast<double>(loop) * d;
        for (const AnimationEvent& e : events) {
            // A loop that ends includes its last instant, so an event placed at the duration fires
            // just before the completion.
            bool inside = e.Time >= start && (ends ? e.Time <= end : e.Time < end);
            if (inside && !FireEvent(track, entry, to, e)) return false;
        }
        if (ends && !FireComplete(track, entry, to)) return false;
    }
    return true;
}

// Tracks are applied in index order, each blending over the pose the lower ones left. Returns
// whether some track had an entry that started or is fading from another.
bool AnimationState::Apply(Skeleton& skeleton) const {
    // Every bone the data animates starts from its setup pose, so a track that was cleared or
    // faded out leaves no trace.
    for (int bone : m_AnimatedBones)
        if (bone < static_cast<int>(skeleton.Bones().size())) skeleton.Bones()[static_cast<std::size_t>(bone)]->SetToSetupPose();
    bool any = false;
    for (const auto& entry : m_Tracks)
        if (entry) {
            any = any || entry->m_Started || entry->m_MixingFrom;
            ApplyEntry(*entry, 1.0f, skeleton);
        }
    return any;
}

// Goes down the fade chain first, so the oldest entry is laid down and newer ones blend over it. A
// mix duration of zero shows the new entry fully at once.
void AnimationState::ApplyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton) const {
    if (!entry.m_Started) {
        // A delayed entry shows nothing yet; what it will replace keeps showing.
        if (entry.m_MixingFrom) ApplyEntry(*entry.m_MixingFrom, weight, skeleton);
        return;
    }
    float mix = entry.m_MixDuration > 0 ? std::min(1.0f, entry.m_MixTime / entry.m_MixDuration) : 1.0f;
    // With setup 0, an old value of 40, a new one of 80 and a mix of 0.25, the old entry brings
    // the bone to 30 and the new one moves it a quarter of the way on, to 42.5. The entry's
    // m_Alpha weighs only its own part.
    if (entry.m_MixingFrom) ApplyEntry(*entry.m_MixingFrom, weight * (1 - mix), skeleton);
    float w = weight * mix * entry.m_Alpha;
    // Comes after the recursion, so an entry at the very start of its mix still lets the old one
    // show.
    if (w <= 0) return;
    float time = entry.AnimationTime();
    for (const BoneTimeline& t : entry.m_Animation->BoneTimelines()) {
        // A skeleton with fewer bones than the animation expects is posed as far as it goes.
        if (t.Bone >= static_cast<int>(skeleton.Bones().size())) continue;
        Bone& bone = *skeleton.Bones()[static_cast<std::size_t>(t.Bone)];
        const BoneData& setup = bone.Data();
        if (!t.Rotate.empty()) {
            // Keys are offsets from the setup pose, here and for the translation below.
            float angle = setup.Rotation + Sample(t.Rotate, time, [](const auto& k) { return k.Angle; });
            bone.Rotation = LerpAngle(bone.Rotation, angle, w);
        }
        if (!t.Translate.empty()) {
            float x = setup.X + Sample(t.Translate, time, [](const auto& k) { return k.X; });
            float y = setup.Y + Sample(t.Translate, time, [](const auto& k) { return k.Y; });
            // Moves from the bone's present value, not from the setup pose, which is what lets
            // tracks and fades stack.
            bone.X += (x - bone.X) * w;
            bone.Y += (y - bone.Y) * w;
        }
    }
}

} // namespace engine::spine
