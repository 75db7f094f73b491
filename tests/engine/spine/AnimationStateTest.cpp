#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "SpineTestData.h"
#include "engine/core/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"

using namespace engine;
using namespace engine::spine;

namespace {

// Records what the state reports, as "<what> <animation>".
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        m_Data = spinetest::LoadSample();
        m_State = std::make_unique<AnimationState>(m_Data);
        auto record = [this](const char* what) {
            return [this, what](TrackEntry& e) { m_Log.push_back(std::string(what) + " " + e.AnimationName()); };
        };
        m_State->Start().Add(record("start"));
        m_State->Interrupt().Add(record("interrupt"));
        m_State->End().Add(record("end"));
        m_State->Complete().Add(record("complete"));
        m_State->Event().Add([this](TrackEntry& e, const AnimationEvent& ev) {
            m_Log.push_back("event " + ev.Name() + " " + e.AnimationName());
        });
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(m_Log.begin(), m_Log.end(), line));
    }

    std::shared_ptr<const SkeletonData> m_Data;
    std::unique_ptr<AnimationState> m_State;
    std::vector<std::string> m_Log;
};

TEST_F(AnimationStateTest, CompleteFiresOncePerLoopEvenWhenOneUpdatePassesSeveral) {
    auto idle = m_State->SetAnimation(0, "Idle", true);
    int entryCompletes = 0;
    idle->Complete().Add([&](TrackEntry&) { ++entryCompletes; });

    m_State->Update(0.25f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start Idle"}));
    m_Log.clear();
    // 0.25 -> 3.75 passes three loop ends, and the 0.5 event of four loops.
    m_State->Update(3.5f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"event step Idle", "complete Idle", "event step Idle", "complete Idle",
                                                "event step Idle", "complete Idle", "event step Idle"}));
    EXPECT_EQ(entryCompletes, 3);
    EXPECT_FLOAT_EQ(idle->TrackTime(), 3.75f);
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.75f);

    // Landing exactly on a loop end completes it once, not again on the next update.
    m_Log.clear();
    m_State->Update(0.25f);
    m_State->Update(0.25f);
    EXPECT_EQ(Count("complete Idle"), 1);

    // An animation that does not loop completes once, however far it runs.
    m_Log.clear();
    auto attack = m_State->SetAnimation(0, "Attack", false);
    m_State->Update(5);
    m_State->Update(5);
    EXPECT_EQ(Count("complete Attack"), 1);
    EXPECT_EQ(Count("event hit Attack"), 1);
    EXPECT_TRUE(attack->IsComplete());
    EXPECT_FLOAT_EQ(attack->AnimationTime(), 1);
    EXPECT_EQ(m_State->GetCurrent(0), attack);  // it holds its last pose on the track
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousOneCompletes) {
    auto attack = m_State->SetAnimation(0, "Attack", false);
    auto idle = m_State->AddAnimation(0, "Idle", true, 0);
    m_State->Update(0.6f);
    EXPECT_EQ(m_State->GetCurrent(0), attack);
    EXPECT_EQ(attack->Next(), idle.get());
    m_Log.clear();

    m_State->Update(0.6f);
    EXPECT_EQ(m_State->GetCurrent(0), idle);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"complete Attack", "interrupt Attack", "start Idle", "end Attack"}));
    // The time past Attack's end already counts for Idle.
    EXPECT_NEAR(idle->TrackTime(), 0.2f, 1e-5);
}

TEST_F(AnimationStateTest, QueueDelays) {
    struct Case {
        bool previousLoops;
        float playedBeforeQueueing;
        float delay;
        float takeOverAt;  // track time of the previous entry
    };
    const Case cases[] = {
        {false, 0.0f, 0.3f, 0.3f},   // a positive delay counts from the previous entry's start
        {false, 0.0f, -0.25f, 0.75f},  // a negative one ends before its completion
        {true, 1.4f, 0.0f, 2.0f},   // a looping one is followed at its next loop end
        {true, 0.2f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        AnimationState state(m_Data);
        auto first = state.SetAnimation(0, "Attack", c.previousLoops);
        state.Update(c.playedBeforeQueueing);
        auto queued = state.AddAnimation(0, "Idle", false, c.delay);
        float before = first->TrackTime();
        while (state.GetCurrent(0) == first && before < 10) {
            state.Update(0.05f);
            before = first->TrackTime();
        }
        ASSERT_EQ(state.GetCurrent(0), queued);
        EXPECT_NEAR(first->TrackTime() - queued->TrackTime(), c.takeOverAt, 1e-4)
            << "loops " << c.previousLoops << " delay " << c.delay;
    }

    // On an empty track the delay is simply waited out.
    auto late = m_State->AddAnimation(2, "Idle", true, 0.5f);
    m_State->Update(0.3f);
    EXPECT_FALSE(late->HasStarted());
    EXPECT_EQ(Count("start Idle"), 0);
    m_State->Update(0.3f);
    EXPECT_EQ(Count("start Idle"), 1);
    EXPECT_NEAR(late->TrackTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, SetEmptyWithAMixFadesOutAndLeavesTheTrackEmpty) {
    Skeleton skeleton(m_Data);
    Bone& hand = *skeleton.FindBone("hand");
    auto raise = m_State->SetAnimation(0, "Raise", true);
    m_State->Update(0.1f);
    m_State->Apply(skeleton);
    EXPECT_FLOAT_EQ(hand.Rotation, 90);

    auto empty = m_State->SetEmptyAnimation(0, 1.0f);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_EQ(empty->MixingFrom(), raise.get());
    m_State->Update(0.5f);
    m_State->Apply(skeleton);
    EXPECT_NEAR(hand.Rotation, 45, 1e-3);  // halfway back to the setup pose
    EXPECT_EQ(Count("end Raise"), 0);
    EXPECT_EQ(m_State->GetCurrent(0), empty);

    m_State->Update(0.6f);
    EXPECT_EQ(m_State->GetCurrent(0), nullptr);
    EXPECT_EQ(Count("end Raise"), 1);
    EXPECT_EQ(Count("end <empty>"), 1);
    m_State->Apply(skeleton);
    EXPECT_FLOAT_EQ(hand.Rotation, 0);

    // Without a mix the track is empty after the next update.
    m_State->SetAnimation(1, "Idle", true);
    m_State->Update(0.1f);
    m_State->SetEmptyAnimation(1, 0);
    m_State->Update(0.01f);
    EXPECT_EQ(m_State->GetCurrent(1), nullptr);
    EXPECT_EQ(Count("end Idle"), 1);
}

TEST_F(AnimationStateTest, AlphaAndTimeScale) {
    Skeleton skeleton(m_Data);
    auto raise = m_State->SetAnimation(1, "Raise", true);
    raise->SetAlpha(0.5f);
    raise->SetTimeScale(0.5f);
    m_State->SetTimeScale(2);
    m_State->Update(0.5f);
    EXPECT_FLOAT_EQ(raise->TrackTime(), 0.5f);
    m_State->Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->Rotation, 45);

    m_State->ClearTracks();
    EXPECT_EQ(m_State->TrackCount(), 0);
    EXPECT_EQ(Count("end Raise"), 1);
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackIsRefusedAndChangesNothing) {
    LogCapture log;
    auto idle = m_State->SetAnimation(0, "Idle", true);
    auto queued = m_State->AddAnimation(0, "Attack", false, 0);
    m_State->Update(0.2f);
    m_Log.clear();

    EXPECT_EQ(m_State->SetAnimation(0, "Walk", true), nullptr);
    EXPECT_EQ(m_State->AddAnimation(0, "idle", true, 0), nullptr);
    EXPECT_EQ(m_State->SetAnimation(3, "", true), nullptr);
    EXPECT_EQ(m_State->SetAnimation(-1, "Idle", true), nullptr);
    EXPECT_EQ(log.CountContaining("no animation named 'Walk'"), 1);
    EXPECT_EQ(log.CountContaining("no animation named 'idle'"), 1);
    EXPECT_EQ(log.CountContaining("track -1"), 1);

    EXPECT_EQ(m_State->GetCurrent(0), idle);
    EXPECT_EQ(idle->Next(), queued.get());
    EXPECT_EQ(m_State->TrackCount(), 1);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(AnimationStateTest, ListenerMayReplaceTheEntryMidUpdate) {
    // The "play once, then return to idle" pattern: the handler sets a new animation while the
    // state is still processing a frame that passes several loops.
    auto attack = m_State->SetAnimation(0, "Attack", true);
    attack->Complete().Add(attack.get(), [this, raw = attack.get()](TrackEntry&) {
        raw->Complete().Remove(raw);
        m_State->SetAnimation(0, "Idle", true);
    });
    m_State->Update(3.5f);
    EXPECT_EQ(Count("complete Attack"), 1);
    ASSERT_TRUE(m_State->GetCurrent(0));
    EXPECT_EQ(m_State->GetCurrent(0)->AnimationName(), "Idle");
    EXPECT_EQ(Count("interrupt Attack"), 1);

    m_State->Update(0.1f);
    EXPECT_EQ(Count("start Idle"), 1);
    EXPECT_EQ(Count("end Attack"), 1);
    EXPECT_EQ(Count("complete Attack"), 1);
}

TEST(AnimationStateSteps, AnEndReachedInSmallStepsCompletesOnce) {
    // Summed frame steps land a hair below or above the end; either way the end is passed once.
    for (const float duration : {0.3f, 0.4f, 0.7f, 1.1f}) {
        for (const float step : {0.05f, 1.0f / 60.0f, 0.1f}) {
            std::string error;
            auto data = SkeletonData::FromJson(R"({"bones": [{"name": "root"}], "animations": [{"name": "Once", "duration": )" +
                                                   std::to_string(duration) + "}]}",
                                               "Steps", error);
            ASSERT_NE(data, nullptr) << error;
            AnimationState state(data);
            int completes = 0;
            state.SetAnimation(0, "Once", false)->Complete().Add([&](TrackEntry&) { ++completes; });
            for (float t = 0; t < duration + 4 * step; t += step) state.Update(step);
            EXPECT_EQ(completes, 1) << duration << " in steps of " << step;
        }
    }
}

// A looping entry's animation time is its track time wrapped by the duration, bit for bit what
// std::fmod gives, for durations that are not exact in binary and times from the first loop to
// far past the millionth, on and beside the loop ends.
TEST(AnimationTimeTest, ALoopWrapsTheTrackTimeExactlyAsFmodDoes) {
    Log::SetEchoToStderr(false);
    std::string error;
    auto data = SkeletonData::FromJson(R"({"bones": [{"name": "root"}], "animations": [
        {"name": "a", "duration": 1}, {"name": "b", "duration": 0.1}, {"name": "c", "duration": 0.33333334},
        {"name": "d", "duration": 7.25}, {"name": "e", "duration": 0.0007}, {"name": "f", "duration": 1234.5678}]})",
                                       "Loops", error);
    ASSERT_TRUE(data) << error;
    AnimationState state(data);
    std::mt19937 rng(7);
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        auto entry = state.SetAnimation(0, name, true);
        const float d = entry->AnimationDuration();
        std::vector<float> times = {0, -0.0f, -1, d, 2 * d, 3 * d, 1e6f, 1e12f, 1e30f,
                                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
        for (int k = 1; k < 2000; k += 37) {
            const float end = static_cast<float>(k) * d;
            times.insert(times.end(), {end, std::nextafter(end, 0.0f), std::nextafter(end, 1e38f)});
        }
        for (float scale : {2.0f, 50.0f, 1e4f, 1e8f})
            for (int i = 0; i < 300; ++i) times.push_back(std::uniform_real_distribution<float>(0, scale * d)(rng));
        for (float t : times) {
            entry->SetTrackTime(t);
            const float expected = std::fmod(std::max(0.0f, t), d);
            const float got = entry->AnimationTime();
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected))
                << name << " at " << t << ": " << got << " vs " << expected;
        }
    }
    Log::SetEchoToStderr(true);
}

} // namespace
