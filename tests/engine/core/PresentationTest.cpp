/*
 * Checks that switching presentation off shortens what is shown without changing what happens. The
 * fixture starts a clip chain, a tween chain, a timeline and a skeleton track together, and their
 * callbacks write into one shared record, keyed by the kind of look. The main test does this
 * twice, over many frames and then within a single one, and requires equal records. The other
 * tests mark the limits: waits that belong to the rules keep their length, and random draws for
 * looks leave the shared generator alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/tween/TweenEngine.h"

namespace {

using Record = std::map<std::string, std::vector<std::string>>;

// A clip of the test kind writes what it is told into the record of "timeline".
class RecordingClip : public engine::PlayableBehaviour {
public:
    explicit RecordingClip(Record& record) : m_Record(record) {}
    void OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) override { m_Record["timeline"].push_back("play"); }
    void ProcessFrame(const engine::Playable& playable, const engine::FrameData&, engine::Object*) override {
        // A hit near the end, as the skill clips have: it must still fire.
        if (!m_Fired && playable.GetDuration() - playable.GetTime() <= 0.1) {
            m_Fired = true;
            m_Record["timeline"].push_back("hit");
        }
    }
    void OnBehaviourPause(const engine::Playable&, const engine::FrameData&) override { m_Record["timeline"].push_back("pause"); }

private:
    // Refers to the fixture's record, so the fixture has to outlive the clip.
    Record& m_Record;
    // ProcessFrame can run again after the hit, and this keeps it to one. In a clip 0.6 s long,
    // the hit falls due from 0.5 s on.
    bool m_Fired = false;
};

class Listener : public engine::Behaviour {
public:
    Record* record = nullptr;
    // The actions read the record pointer only when an event fires, so StartLooks can set it after
    // AddComponent.
    void Awake() override {
        RegisterAction("Mid", [this] { (*record)["clips"].push_back("A mid"); });
        RegisterAction("EndA", [this] {
            (*record)["clips"].push_back("A end");
            // A chain: the end of one clip plays the next.
            GetComponent<engine::Animation>()->Play("B");
        });
        RegisterAction("EndB", [this] { (*record)["clips"].push_back("B end"); });
    }
};

class PresentationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The factory captures the fixture, which is why TearDown unregisters it before the
        // fixture goes away.
        engine::TimelineTrackKinds::Register("RecordingTrack", [this](const engine::ClipCreateContext&) {
            return std::make_unique<RecordingClip>(record);
        });
    }
    void TearDown() override {
        engine::TimelineTrackKinds::Unregister("RecordingTrack");
        EngineTest::TearDown();
    }

    // Starts a clip chain, a tween chain, a timeline and a skeleton track, each of about a second.
    void StartLooks() {
        engine::SceneObject* clips = engine::SceneObject::Create("Clips");
        auto* listener = clips->AddComponent<Listener>();
        listener->record = &record;
        auto* animation = clips->AddComponent<engine::Animation>();
        // EndA lies exactly on the length of A, and EndB on that of B, so events on the last
        // instant have to fire. EndA starts B, which makes the chain 0.6 + 0.4 = 1 s long.
        auto a = engine::AnimationClip::Create("A", 0.6f);
        a->AddEvent({0.3f, "Mid"});
        a->AddEvent({0.6f, "EndA"});
        auto b = engine::AnimationClip::Create("B", 0.4f);
        b->AddEvent({0.4f, "EndB"});
        animation->AddClip(a);
        animation->AddClip(b);
        animation->Play("A");

        // StartLooks runs twice in one test. Without this the second run would begin at the 2 left
        // by the first.
        value = 0;
        // Takes 0.2 + 0.5 + 0.5 = 1.2 s in all. The second tween is created inside the first one's
        // completion and goes from 1 to 2. The recorded text holds the value at that moment, so
        // each tween must have reached its end value before its callback runs.
        engine::TweenEngine::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
            ->SetDelay(0.2f)
            ->OnComplete([this] {
                record["tweens"].push_back("first " + std::to_string(value));
                engine::TweenEngine::To<float>([this] { return value; }, [this](float v) { value = v; }, 2.0f, 0.5f)
                    ->OnComplete([this] { record["tweens"].push_back("second " + std::to_string(value)); });
            });

        auto timeline = std::make_shared<engine::TimelineAsset>("Looks");
        engine::TrackAsset& track = timeline->AddTrack("Track", "RecordingTrack");
        track.AddClip({"Clip", 0.2, 0.6});
        // Lies within the clip, so the record must show the signal between the clip's play and its
        // hit.
        track.AddSignal(0.5, "Flash");
        engine::SceneObject* holder = engine::SceneObject::Create("Timeline");
        holder->AddComponent<engine::SignalReceiver>()->AddReaction("Flash", [this] { record["timeline"].push_back("signal Flash"); });
        director = holder->AddComponent<engine::PlayableDirector>();
        // With this mode the director comes to a stop by itself, which AllEnded waits for.
        director->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
        // Subscribed before Play, so that a stop can't come before there is a listener.
        director->Stopped().Add([this](engine::PlayableDirector&) { record["timeline"].push_back("stopped"); });
        director->Play(timeline);

        std::string error;
        auto data = engine::spine::SkeletonData::FromJson(
            R"({"bones": [{"name": "root"}], "animations": [{"name": "Swing", "duration": 0.7}, {"name": "Rest", "duration": 0.3}]})",
            "Looks", error);
        // A fatal assertion returns from the function it stands in, so StartLooks has to return
        // void.
        ASSERT_NE(data, nullptr) << error;
        auto* skeleton = engine::SceneObject::Create("Skeleton")->AddComponent<engine::spine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(data);
        skeleton->Initialize(true);
        auto swing = skeleton->AnimationState()->SetAnimation(0, "Swing", false);
        swing->Complete().Add([this](engine::spine::TrackEntry&) { record["skeleton"].push_back("Swing complete"); });
        // Queued on the same track behind Swing, so the two last about 0.7 + 0.3 = 1 s and Rest
        // completes second.
        auto rest = skeleton->AnimationState()->AddAnimation(0, "Rest", false, 0);
        rest->Complete().Add([this](engine::spine::TrackEntry&) { record["skeleton"].push_back("Rest complete"); });
    }
    // The counts are the entries each look leaves when it has run to its end. A look that has not
    // called back yet has no list and counts as still running. The timeline is judged by the
    // director's state instead.
    bool AllEnded() const {
        auto has = [this](const char* look, size_t count) {
            auto it = record.find(look);
            return it != record.end() && it->second.size() >= count;
        };
        return has("clips", 3) && has("tweens", 2) && has("skeleton", 2) && director->State() == engine::kPLAY_STATE::Stopped;
    }

    // Order is kept within each kind of look but not between kinds, so the comparison of two runs
    // says nothing about how the looks interleave.
    Record record;
    float value = 0;
    engine::PlayableDirector* director = nullptr;
};

TEST_F(PresentationTest, SwitchedOffEveryLookEndsInTheFrameItStartsWithItsCallbacksInOrder) {
    engine::Presentation::SetEnabled(true);
    StartLooks();
    int frames = 0;
    // The limit only keeps a look that never ends from hanging the test. The longest look is the
    // tween chain with 1.2 s, about 72 frames at 60 fps.
    while (!AllEnded() && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(AllEnded());
    EXPECT_GT(frames, 60) << "at 60 fps the looks take their time";
    const Record shown = record;

    // Clears away the first run's objects. Since it also switches presentation on again,
    // SetEnabled(false) has to come after it.
    engine::Engine::Reset();
    EXPECT_TRUE(engine::Presentation::Enabled()) << "a reset switches it back on";
    record.clear();
    engine::Presentation::SetEnabled(false);
    StartLooks();
    Frame();
    EXPECT_TRUE(AllEnded()) << "one frame";
    // Compares the texts as well as their order, including the tween values.
    EXPECT_EQ(record, shown);
    EXPECT_EQ(shown.at("timeline"), (std::vector<std::string>{"play", "signal Flash", "hit", "pause", "stopped"}));
    EXPECT_EQ(shown.at("clips"), (std::vector<std::string>{"A mid", "A end", "B end"}));
    EXPECT_FLOAT_EQ(value, 2.0f);
}

// A routine of the engine's loop: waits are the game's rules, not looks.
class Waiter : public engine::Behaviour {
public:
    // Stays negative until the wait is over, as no real time since the start is below zero.
    double resumedAt = -1;
    engine::Routine Wait(double seconds) {
        co_await engine::WaitSeconds(seconds);
        resumedAt = engine::Time::TimeSinceStart();
    }
};

TEST_F(PresentationTest, SwitchedOffRuleWaitsKeepTheirTimesAndLookWaitsEndTheFrame) {
    engine::Presentation::SetEnabled(false);
    auto* waiter = engine::SceneObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(0.5));
    bool invoked = false;
    waiter->Invoke("Rule", [&invoked] { invoked = true; }, 0.5f);
    bool lookEnded = false;
    // A coroutine lambda keeps its captures in the lambda object and not in the coroutine, so it
    // needs a name here: a temporary would be gone by the time the routine resumes.
    auto look = [&lookEnded]() -> engine::Routine {
        co_await engine::Presentation::Wait(3);
        lookEnded = true;
    };
    engine::RoutineRunner::Start(look());
    // Even with presentation off the wait does not end inside Start; it takes until the next
    // frame.
    EXPECT_FALSE(lookEnded);
    Frame(0.1f);
    EXPECT_TRUE(lookEnded);
    // With the frame above this makes 0.4 s, still short of 0.5, so neither rule wait may have
    // ended. The fifth frame reaches 0.5 s.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_LT(waiter->resumedAt, 0);
    EXPECT_FALSE(invoked);
    Frame(0.1f);
    EXPECT_NEAR(waiter->resumedAt, 0.5, 1e-4);
    EXPECT_TRUE(invoked);
    EXPECT_DOUBLE_EQ(engine::Presentation::Seconds(2), 0);
}

TEST_F(PresentationTest, LooksDrawFromTheirOwnGeneratorAndLeaveTheSharedOneAsItWas) {
    engine::Random::Seed(77);
    std::vector<int> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(engine::Random::Range(0, 1000));

    engine::Random::Seed(77);
    std::vector<int> withLooks, looks;
    for (int i = 0; i < 8; ++i) {
        // The draws alternate, so a look that took its number from the shared generator would
        // shift the sequence in withLooks.
        looks.push_back(engine::Presentation::Range(-50, 1));
        withLooks.push_back(engine::Random::Range(0, 1000));
    }
    EXPECT_EQ(withLooks, alone);
    for (int draw : looks) {
        EXPECT_GE(draw, -50);
        // The upper bound is exclusive: Range(-50, 1) gives 0 at most.
        EXPECT_LE(draw, 0);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(engine::Presentation::Range(5, 5), 5);
    // The looks' sequence starts over with a reset, as the shared one does with its seed.
    engine::Engine::Reset();
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) again.push_back(engine::Presentation::Range(-50, 1));
    engine::Engine::Reset();
    std::vector<int> third;
    for (int i = 0; i < 8; ++i) third.push_back(engine::Presentation::Range(-50, 1));
    EXPECT_EQ(again, third);
}

} // namespace
