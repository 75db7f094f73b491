/*
 * Drives a PlayableDirector over timelines built in code and compares what comes out, in order,
 * with an expected list of text lines. Signal reactions and a recording clip behaviour both append
 * to the fixture's log, so one list shows the order of calls across tracks. Time moves either
 * through Frame, which runs an engine frame, or through Advance, which steps the director directly
 * by any amount. The tests cover signals, wrap modes, clip callbacks, muting and the state events.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Gives each test its own object with a director on it and an empty log, since gtest builds a new
// fixture for every test.
class PlayableDirectorTest : public EngineTest {
protected:
    // The base class sets up first, before any scene object is created.
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = SceneObject::Create("Director");
        m_Director = m_Object->AddComponent<PlayableDirector>();
    }
    void TearDown() override {
        // The factory registered under this name captures local variables of a test by reference.
        // They are gone once the test body returns, so the factory is removed here, before the
        // base class tears down.
        TimelineTrackKinds::Unregister("TestTrack");
        EngineTest::TearDown();
    }

    // A receiver on the object that writes "<label>:<signal>" for each named signal.
    SignalReceiver* Listen(SceneObject* object, const std::string& label, std::initializer_list<const char*> signals) {
        auto* receiver = object->AddComponent<SignalReceiver>();
        // The label is copied into the reaction, but s is kept as a bare pointer. That holds for
        // the string literals passed here; a pointer into a temporary string would dangle by the
        // time the signal fires.
        for (const char* s : signals) receiver->AddReaction(s, [this, label, s] { m_Log.push_back(label + ":" + s); });
        return receiver;
    }

    SceneObject* m_Object = nullptr;
    PlayableDirector* m_Director = nullptr;
    // Cleared between the stages of a test so that each expected list covers one stage.
    std::vector<std::string> m_Log;
};

TEST_F(PlayableDirectorTest, DeliversEachSignalOnceInOrderAcrossLongFramesAndLoopWraps) {
    auto timeline = std::make_shared<TimelineAsset>("Cues");
    TrackAsset& cues = timeline->AddTrack("Cues", "SignalTrack");
    // The signals are added out of time order and on two tracks, yet are expected as A 0, B 0.5, C
    // 1, D 2. The last one, at 2.0, also sets the length of the timeline.
    cues.AddSignal(2.0, "D");
    cues.AddSignal(0.0, "A");
    cues.AddSignal(1.0, "C");
    TrackAsset& other = timeline->AddTrack("Other", "SignalTrack");
    other.AddSignal(0.5, "B");
    SceneObject* actor = SceneObject::Create("Actor");
    Listen(m_Object, "director", {"A", "C", "D"});
    Listen(actor, "actor", {"B"});

    m_Director->SetPlayableAsset(timeline);
    // Signals of this track go to the actor. The "Cues" track has no binding, and its signals
    // reach the receiver on the director's own object.
    m_Director->SetGenericBinding(&other, actor);
    m_Director->SetExtrapolationMode(kDIRECTOR_WRAP_MODE::Loop);
    m_Director->Play();
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"director:A", "actor:B"}));

    m_Log.clear();
    m_Director->Advance(2.0);  // 0.75 -> 2.75: the rest of this pass, the wrap, and into the next
    EXPECT_EQ(m_Log, (std::vector<std::string>{"director:C", "director:D", "director:A", "actor:B"}));
    // 0.75 + 2.0 is 2.75, and taking off one pass of 2 leaves 0.75.
    EXPECT_NEAR(m_Director->Time(), 0.75, 1e-9);

    m_Log.clear();
    // From 0.75 to 4.75 the time crosses the end twice, so every signal is due twice and the time
    // is back at 0.75.
    m_Director->Advance(4.0);  // two wraps in one frame
    EXPECT_EQ(m_Log, (std::vector<std::string>{"director:C", "director:D", "director:A", "actor:B", "director:C",
                                                "director:D", "director:A", "actor:B"}));

    // Held at the end, the signal at the very end fires once and nothing fires again.
    m_Log.clear();
    m_Director->SetExtrapolationMode(kDIRECTOR_WRAP_MODE::Hold);
    // From 0.75 this passes C and D and then stops at the end, 2.0, however large the step.
    m_Director->Advance(10.0);
    m_Director->Advance(1.0);
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"director:C", "director:D"}));
    EXPECT_DOUBLE_EQ(m_Director->Time(), 2.0);

    // Seeking back delivers nothing; playing on from there delivers what it passes.
    m_Log.clear();
    m_Director->SetTime(0.25);
    // Evaluate after SetTime applies the new time without playing through what lies between, so A
    // at 0 is not sent again. The next step, from 0.25 to 0.75, passes B at 0.5.
    m_Director->Evaluate();
    EXPECT_TRUE(m_Log.empty());
    m_Director->Advance(0.5);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"actor:B"}));
}

TEST_F(PlayableDirectorTest, WrapModes) {
    struct Case {
        kDIRECTOR_WRAP_MODE mode;
        kPLAY_STATE state;
        double time;
        int stopped;
    };
    // Twelve frames of 0.1 over a timeline of length 1 overshoot by 0.2: Hold stays at 1.0, Loop
    // lands at 0.2, and None stops, returns to 0 and raises Stopped once.
    const Case cases[] = {
        {kDIRECTOR_WRAP_MODE::Hold, kPLAY_STATE::Playing, 1.0, 0},
        {kDIRECTOR_WRAP_MODE::Loop, kPLAY_STATE::Playing, 0.2, 0},
        {kDIRECTOR_WRAP_MODE::None, kPLAY_STATE::Stopped, 0.0, 1},
    };
    for (const Case& c : cases) {
        auto timeline = std::make_shared<TimelineAsset>("One");
        timeline->SetFixedDuration(1.0);
        auto* director = SceneObject::Create("D")->AddComponent<PlayableDirector>();
        int stopped = 0;
        director->Stopped().Add([&](PlayableDirector&) { ++stopped; });
        director->SetExtrapolationMode(c.mode);
        director->Play(timeline);
        for (int i = 0; i < 12; ++i) Frame(0.1f);
        EXPECT_EQ(director->State(), c.state) << static_cast<int>(c.mode);
        // The tolerance absorbs rounding, since 0.1f is not exactly 0.1 and twelve steps add up
        // the error.
        EXPECT_NEAR(director->Time(), c.time, 1e-5) << static_cast<int>(c.mode);
        EXPECT_EQ(stopped, c.stopped) << static_cast<int>(c.mode);
        EXPECT_EQ(director->IsGraphValid(), c.state != kPLAY_STATE::Stopped);
    }
}

// Writes "<call> <clip> <time>" for every call it gets.
class RecordingBehaviour : public PlayableBehaviour {
public:
    // Both arguments are kept as references, so the log and the pointer variable must outlive the
    // behaviour.
    RecordingBehaviour(std::vector<std::string>& log, Object*& lastPlayerData) : m_Log(log), m_PlayerData(lastPlayerData) {}
    void OnBehaviourPlay(const Playable& p, const FrameData&) override { Write("play", p); }
    void OnBehaviourPause(const Playable& p, const FrameData&) override { Write("pause", p); }
    void ProcessFrame(const Playable& p, const FrameData&, Object* playerData) override {
        Write("frame", p);
        // Passes the last player data out to the test, which expects it to be the object bound to
        // the track.
        m_PlayerData = playerData;
    }
    // Writes no time, so destroy lines have two words where the others have three.
    void OnPlayableDestroy(const Playable& p) override { m_Log.push_back("destroy " + p.Clip().DisplayName); }

    Object* Target = nullptr;
    Object* BindingAtCreation = nullptr;

private:
    // Times are rounded to two decimals, which keeps small floating point errors out of the
    // compared text.
    void Write(const char* call, const Playable& p) {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", p.GetTime());
        m_Log.push_back(std::string(call) + " " + p.Clip().DisplayName + " " + time);
    }
    std::vector<std::string>& m_Log;
    Object*& m_PlayerData;
};

TEST_F(PlayableDirectorTest, CustomClipBehavioursGetPlayProcessAndPauseWithClipTimes) {
    Object* lastPlayerData = nullptr;
    std::vector<RecordingBehaviour*> made;
    // The factory runs once for each clip of an active track of this kind while the graph is
    // built. It must stay registered until then.
    TimelineTrackKinds::Register("TestTrack", [&](const ClipCreateContext& context) {
        auto behaviour = std::make_unique<RecordingBehaviour>(m_Log, lastPlayerData);
        // Clip B has no "target" in its payload, so the empty default is looked up and resolves to
        // null, while A resolves to the hero.
        behaviour->Target = context.Resolve(context.Clip.Payload.value("target", ""));
        behaviour->BindingAtCreation = context.Binding;
        // The raw pointer is noted before ownership passes to the caller. It is valid until Stop
        // destroys the behaviours.
        made.push_back(behaviour.get());
        return behaviour;
    });
    auto timeline = std::make_shared<TimelineAsset>("Skill");
    TrackAsset& actors = timeline->AddTrack("spine track", "TestTrack");
    actors.AddClip({"A", 0.5, 1.0, {{"target", "Hero"}}});
    actors.AddClip({"B", 1.0, 0.2});
    TrackAsset& muted = timeline->AddTrack("Muted", "TestTrack");
    muted.AddClip({"M", 0.0, 5.0});
    muted.SetMuted(true);
    timeline->AddTrack("Plain", "UnregisteredKind").AddClip({"P", 0.0, 5.0});

    SceneObject* hero = SceneObject::Create("Hero");
    SceneObject* skeleton = SceneObject::Create("Skeleton");
    // References and bindings are set before Play, because the factory reads them while the clips
    // are being created.
    m_Director->SetReferenceValue("Hero", hero);
    m_Director->SetPlayableAsset(timeline);
    m_Director->SetGenericBinding(&actors, skeleton);
    m_Director->SetTimeUpdateMode(kDIRECTOR_UPDATE_MODE::Manual);
    m_Director->Play();
    // Four clips exist, but the one on the muted track and the one of an unregistered kind get no
    // behaviour, which leaves A and B.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(m_Director->GetClipBehaviours().size(), 2u);
    EXPECT_EQ(made[0]->Target, hero);
    EXPECT_EQ(made[1]->Target, nullptr);
    EXPECT_EQ(made[0]->BindingAtCreation, skeleton);

    m_Director->Advance(0.25);
    EXPECT_TRUE(m_Log.empty());
    // The director is now at 0.75. A starts at 0.5, so its own time is 0.25.
    m_Director->Advance(0.5);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"play A 0.25", "frame A 0.25"}));
    EXPECT_EQ(lastPlayerData, skeleton);

    // One long frame: A ends inside it, B lies wholly inside it; both still get their last frame.
    m_Log.clear();
    // The step goes from 0.75 to 1.75. A ends at 1.5 and gets its last frame at 1.00; B runs from
    // 1.0 to 1.2, so it is started, processed at 0.20 and paused within the same step.
    m_Director->Advance(1.0);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"frame A 1.00", "pause A 1.00", "play B 0.00", "frame B 0.20",
                                                "pause B 0.20"}));

    m_Log.clear();
    // The step to 0.7 puts A at 0.20. After the pause, A is played again with the next step, at
    // 0.30, not at the moment of Resume. Stop pauses the running clip first and then destroys both
    // behaviours, including B, which was not playing.
    m_Director->SetTime(0.6);
    m_Director->Advance(0.1);
    m_Director->Pause();
    m_Director->Advance(0.1);  // paused: no time passes
    m_Director->Resume();
    m_Director->Advance(0.1);
    m_Director->Stop();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"play A 0.20", "frame A 0.20", "pause A 0.20", "play A 0.30",
                                                "frame A 0.30", "pause A 0.30", "destroy A", "destroy B"}));
    EXPECT_FALSE(m_Director->IsGraphValid());
}

TEST_F(PlayableDirectorTest, EventsStatesMutingAndAListenerThatStops) {
    LogCapture capture;
    int played = 0, paused = 0, stopped = 0;
    m_Director->Played().Add([&](PlayableDirector&) { ++played; });
    m_Director->Paused().Add([&](PlayableDirector&) { ++paused; });
    m_Director->Stopped().Add([&](PlayableDirector&) { ++stopped; });

    // Without a timeline Play leaves the director stopped and logs one warning. It raises no
    // Played event either, as the count of 1 further down shows.
    m_Director->Play();
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Stopped);
    EXPECT_EQ(capture.Count(kLOG_LEVEL::Warning), 1);

    // One track per camera direction; all but the chosen one are muted and the graph rebuilt.
    auto timeline = std::make_shared<TimelineAsset>("Camera");
    timeline->AddTrack("Battle_Start_Up", "SignalTrack").AddSignal(0.5, "Intro");
    timeline->AddTrack("Battle_Normal", "SignalTrack").AddSignal(0.5, "Normal");
    timeline->AddTrack("Battle_Normal", "SignalTrack").AddSignal(0.5, "Halt");
    // Two tracks share the name "Battle_Normal", so this one is picked by its index.
    timeline->GetRootTracks()[1]->AddSignal(0.6, "AfterHalt");
    auto* receiver = Listen(m_Object, "cam", {"Intro", "Normal", "AfterHalt"});
    // Calls Stop from within the delivery of a signal, while the director is still working through
    // the signals of that step.
    receiver->AddReaction("Halt", [this] {
        m_Log.push_back("cam:Halt");
        m_Director->Stop();
    });
    m_Director->Play(timeline);
    for (const auto& track : timeline->GetRootTracks()) track->SetMuted(track->Name() != "Battle_Start_Up");
    // The tracks were muted after Play had built the graph, so it is rebuilt to take that in.
    // Rebuilding does not count as another Played.
    m_Director->RebuildGraph();
    EXPECT_EQ(played, 1);
    for (int i = 0; i < 5; ++i) Frame(0.2f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"cam:Intro"}));

    m_Director->Pause();
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Paused);
    double at = m_Director->Time();
    Frame(0.2f);
    EXPECT_DOUBLE_EQ(m_Director->Time(), at);
    m_Director->Resume();
    // Resume raises Played as well: one from Play, one from here.
    EXPECT_EQ(played, 2);
    EXPECT_EQ(paused, 1);

    // The listener of "Halt" stops the director: the later signal of that frame is not delivered.
    m_Log.clear();
    for (const auto& track : timeline->GetRootTracks()) track->SetMuted(track->Name() == "Battle_Start_Up");
    m_Director->Stop();
    EXPECT_EQ(stopped, 1);
    // The mute flags were changed while the director was paused, and this Play picks them up
    // without a call to RebuildGraph.
    m_Director->Play();
    m_Director->Advance(1.0);
    // "Normal" and "Halt" are both due at 0.5 and come in track order. "AfterHalt" at 0.6 lies
    // inside the same step of 1.0 but is dropped once the director has stopped.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"cam:Normal", "cam:Halt"}));
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Stopped);
    EXPECT_DOUBLE_EQ(m_Director->Time(), 0);
    EXPECT_EQ(stopped, 2);
    // Stopping a director that is already stopped raises no second event.
    m_Director->Stop();
    EXPECT_EQ(stopped, 2);
}

} // namespace
