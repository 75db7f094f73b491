/*
 * Tests the animation component: when clip events fire, how states start, stop and fade, and which
 * objects the curves pose. Most tests share one object carrying a Receiver and an Animation. They
 * step the engine by fixed times and then read a log in which each event is written with its frame
 * number, so one comparison checks order, count and timing. Later tests register property setters
 * of their own that note what was posed, and change names, parents, clips or registrations between
 * frames. Those setters stay registered after a test, which is why their records are static and
 * their property names are numbered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Receives clip events as actions and records them with the frame they came in.
class Receiver : public Behaviour {
public:
    // Points at a list owned by the test; while it is null, events are handled but not recorded.
    std::vector<std::string>* Log = nullptr;
    std::function<void()> OnUpdate;
    // Registers a handler that writes a line such as Hit@2, or Hit@2(crit,7) when the event has a
    // string parameter. Listening again under a name replaces the earlier handler, which lets a
    // test add an extra action to a name AddClip has already registered.
    void Listen(const std::string& name, std::function<void()> extra = nullptr) {
        RegisterAction(name, [this, name, extra] {
            const AnimationEvent* e = AnimationEvent::Current();
            std::string line = name + "@" + std::to_string(Time::FrameCount());
            if (e && !e->StringParameter.empty())
                line += "(" + e->StringParameter + "," + std::to_string(e->IntParameter) + ")";
            if (Log) Log->push_back(line);
            // The extra action runs last: it may destroy this receiver, and nothing after it
            // touches a member.
            if (extra) extra();
        });
    }

protected:
    void Update() override {
        if (OnUpdate) OnUpdate();
    }
};

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = SceneObject::Create("panel");
        m_Receiver = m_Object->AddComponent<Receiver>();
        m_Receiver->Log = &m_Log;
        m_Anim = m_Object->AddComponent<Animation>();
    }

    // Adds a clip to the shared animation and a plain handler for each of its events. Events added
    // to the clip later get no handler from here, and a clip added under a name already in use
    // takes the place of the old one.
    std::shared_ptr<AnimationClip> AddClip(const std::string& name, float length, kWRAP_MODE wrap,
                                           std::vector<AnimationEvent> events = {}) {
        auto clip = AnimationClip::Create(name, length, wrap);
        clip->SetEvents(std::move(events));
        m_Anim->AddClip(clip);
        for (const auto& e : clip->Events()) m_Receiver->Listen(e.FunctionName);
        return clip;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // The @ belongs to the comparison, so a name that merely starts with the prefix is not
        // counted.
        for (const auto& l : m_Log)
            if (l.rfind(prefix + "@", 0) == 0) ++n;
        return n;
    }

    SceneObject* m_Object = nullptr;
    Receiver* m_Receiver = nullptr;
    Animation* m_Anim = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(AnimationTest, EventsFireOnceInOrderWhenALongFrameJumpsPastThem) {
    AddClip("attack", 1, kWRAP_MODE::Once, {{0.2f, "Hit"}, {0.5f, "Swing"}, {1.0f, "End"}});
    ASSERT_TRUE(m_Anim->Play("attack"));
    Engine::Step(0.1f);
    EXPECT_TRUE(m_Log.empty());
    // The limit is raised so that the two-second step is not cut short. The clip goes from 0.1 s
    // to beyond its end in one frame, and all three events fall on frame 2.
    Time::SetMaximumDeltaTime(5);
    Engine::Step(2.0f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Hit@2", "Swing@2", "End@2"}));
    EXPECT_FALSE(m_Anim->IsPlaying("attack"));
    Engine::StepFrames(10, 0.1f);
    EXPECT_EQ(m_Log.size(), 3u);
}

TEST_F(AnimationTest, EndEventFiresOnTheFrameTheClipEnds) {
    AddClip("show", 1, kWRAP_MODE::Once, {{1.0f, "End"}});
    m_Anim->Play("show");
    // Quarters of a second add up exactly in floating point, so the fourth step lands on 1.0 and
    // not just beside it.
    Engine::StepFrames(3, 0.25f);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Anim->IsPlaying("show"));
    Engine::StepFrames(1, 0.25f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"End@4"});
    EXPECT_FALSE(m_Anim->IsPlaying("show"));
    EXPECT_FLOAT_EQ(m_Anim->GetState("show")->Time(), 0); // stopping rewinds
}

TEST_F(AnimationTest, WrapModesFireEventsOncePerPass) {
    struct Case {
        kWRAP_MODE Wrap;
        int Early, Last; // fires of the events at 0.25 and at the end
        bool StillPlaying;
    };
    const Case cases[] = {
        {kWRAP_MODE::Once, 1, 1, false},
        {kWRAP_MODE::ClampForever, 1, 1, true},
        {kWRAP_MODE::Loop, 3, 2, true},     // 0.25, 1.25, 2.25 and 1, 2
        {kWRAP_MODE::PingPong, 3, 1, true}, // 0.25, 1.75, 2.25; the turn at 1 once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Wrap));
        m_Log.clear();
        AddClip("clip", 1, c.Wrap, {{0.25f, "Early"}, {1.0f, "Last"}});
        m_Anim->Play("clip");
        // Ten steps of 0.25 s make 2.5 s, two and a half lengths of the clip, enough to tell the
        // modes apart.
        Engine::StepFrames(10, 0.25f);
        EXPECT_EQ(Count("Early"), c.Early);
        EXPECT_EQ(Count("Last"), c.Last);
        EXPECT_EQ(m_Anim->IsPlaying("clip"), c.StillPlaying);
        // The modes that do not end by themselves are stopped here, so the next case plays from
        // zero.
        m_Anim->Stop();
    }
}

TEST_F(AnimationTest, EventAtTimeZeroFiresWhenPlayStartsAndOnEveryLoop) {
    AddClip("idle", 0.5f, kWRAP_MODE::Loop, {{0.0f, "Begin"}});
    m_Anim->Play("idle");
    Engine::StepFrames(5, 0.25f); // 1.25 s: starts at 0, 0.5 and 1.0
    // After each frame the clip stands at 0.25, 0.5, 0.75, 1.0 and 1.25 s, so the passes begun at
    // 0.5 and 1.0 are reported on frames 2 and 4.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Begin@1", "Begin@2", "Begin@4"}));
}

// Animations advance in the order they were made, whichever order their clips started in: one
// started by a handler during the pass is met in it when it comes later, the next frame when it
// came earlier, and one made during the pass waits for the next frame. Stopping and playing again
// keeps an animation's place.
TEST_F(AnimationTest, AnimationsAdvanceInTheOrderTheyWereMade) {
    std::vector<Animation*> anims;
    // Makes object i with a looping clip whose event at time zero is called A and the number. The
    // event comes on the first frame the animation advances after being played, so the log shows
    // the order of advancing.
    auto make = [&](int i) {
        SceneObject* o = SceneObject::Create("a" + std::to_string(i));
        auto* receiver = o->AddComponent<Receiver>();
        receiver->Log = &m_Log;
        auto* anim = o->AddComponent<Animation>();
        auto clip = AnimationClip::Create("loop", 1, kWRAP_MODE::Loop);
        clip->AddEvent({0.0f, "A" + std::to_string(i)});
        anim->AddClip(clip);
        anims.push_back(anim);
        return receiver;
    };
    std::vector<Receiver*> receivers;
    for (int i = 0; i < 4; ++i) receivers.push_back(make(i));
    for (int i = 0; i < 4; ++i)
        receivers[i]->Listen("A" + std::to_string(i), i != 1 ? std::function<void()>{} : [&] {
            // The handler fires again when animation 1 is replayed further down; the fifth
            // animation must be made only once.
            if (anims.size() > 4) return;
            anims[2]->Play("loop");
            anims[0]->Play("loop");
            make(4)->Listen("A4");
            anims[4]->Play("loop");
        });
    // Played as 3 then 1, but 1 was made first and advances first. Its handler starts 2, still
    // ahead in the same pass, 0, already passed, and 4, which did not exist when the pass began.
    anims[3]->Play("loop");
    anims[1]->Play("loop");
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A1@1", "A2@1", "A3@1", "A0@2", "A4@2"}));

    m_Log.clear();
    // Animations 0 and 2 are left playing through all of this and serve as a check that the
    // others' stops do not touch them.
    for (int i : {3, 1, 4}) anims[i]->Stop();
    Engine::Step(0.1f);
    for (int i : {4, 3, 1}) anims[i]->Play("loop");
    Engine::Step(0.1f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A1@4", "A3@4", "A4@4"}));
    for (int i : {0, 2})
        EXPECT_NEAR(anims[i]->GetState("loop")->Time(), i == 0 ? 0.3f : 0.4f, 1e-5f);
}

TEST_F(AnimationTest, UnknownClipOrHandlerLogsOnceAndDoesNothing) {
    LogCapture logs;
    AddClip("loop", 0.25f, kWRAP_MODE::Loop);
    // The event is added to the clip directly, after AddClip has registered its handlers, so
    // nobody listens for it.
    m_Anim->GetClip("loop")->AddEvent({0.1f, "NobodyListens"});
    EXPECT_FALSE(m_Anim->Play("missing"));
    EXPECT_FALSE(m_Anim->Play("missing"));
    m_Anim->Stop("missing");
    m_Anim->CrossFade("missing");
    EXPECT_FALSE(m_Anim->IsPlaying());
    // Two plays, a stop and a cross-fade all asked for the missing clip, yet one line is logged.
    EXPECT_EQ(logs.CountContaining("missing"), 1);

    m_Anim->Play("loop");
    // 0.8 s of a 0.25 s loop passes the event at 0.1, 0.35 and 0.6 s: three fires with no handler
    // and one log line.
    Engine::StepFrames(8, 0.1f);
    EXPECT_EQ(logs.CountContaining("NobodyListens"), 1);
    EXPECT_TRUE(m_Anim->IsPlaying("loop"));
}

TEST_F(AnimationTest, EveryBehaviourWithTheHandlerReceivesTheEventAndItsArguments) {
    auto* second = m_Object->AddComponent<Receiver>();
    second->Log = &m_Log;
    second->Listen("Hit");
    auto clip = AddClip("attack", 1, kWRAP_MODE::Once);
    // The clip was added without events, so the first receiver has to be told to listen by hand.
    m_Receiver->Listen("Hit");
    m_Anim->Play("attack");
    Engine::Step(0.25f);
    // The clip stands at 0.25 s here, so an event placed at 0.5 s is still ahead and fires on
    // frame 2, once for each receiver.
    clip->AddEvent({0.5f, "Hit", "crit", 0, 7}); // added while playing
    Engine::StepFrames(2, 0.25f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Hit@2(crit,7)", "Hit@2(crit,7)"}));
    // The current event is set only while handlers run.
    EXPECT_EQ(AnimationEvent::Current(), nullptr);
}

TEST_F(AnimationTest, HandlersMayStopThePlayOrDestroyTheObject) {
    AddClip("a", 1, kWRAP_MODE::Once, {{0.2f, "Halt"}, {0.25f, "After"}});
    m_Receiver->Listen("Halt", [this] { m_Anim->Stop(); });
    m_Anim->Play("a");
    // One step passes both events, at 0.2 and 0.25 s. The first handler stops the play, and After
    // must not fire although its time was reached in the same step.
    Engine::Step(0.3f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Halt@1"});

    m_Log.clear();
    AddClip("gone", 1, kWRAP_MODE::Once, {{0.2f, "Drop"}, {0.25f, "After"}});
    // Here the clip whose events are being delivered is removed by its own handler.
    m_Receiver->Listen("Drop", [this] { m_Anim->RemoveClip("gone"); });
    m_Anim->Play("gone");
    Engine::Step(0.3f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Drop@2"});
    EXPECT_FALSE(m_Anim->HasClip("gone"));

    m_Log.clear();
    AddClip("b", 1, kWRAP_MODE::Once, {{0.2f, "Vanish"}, {0.25f, "After"}});
    // This case comes last because the object, and with it the animation and the receiver, is gone
    // afterwards. The frames that follow run without them.
    m_Receiver->Listen("Vanish", [this] { Object::DestroyImmediate(m_Object); });
    m_Anim->Play("b");
    Engine::Step(0.3f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Vanish@3"});
    Engine::StepFrames(3, 0.1f);
}

TEST_F(AnimationTest, PlayStopsItsLayerAndKeepsItsOwnTime) {
    AddClip("a", 2, kWRAP_MODE::Once);
    AddClip("b", 2, kWRAP_MODE::Once);
    AddClip("top", 2, kWRAP_MODE::Once);
    // A layer of its own lets top play beside the others: Play stops states of the same layer, and
    // those of other layers only with StopAll.
    m_Anim->GetState("top")->SetLayer(1);
    m_Anim->Play("a");
    m_Anim->Play("top");
    Engine::StepFrames(2, 0.25f);
    EXPECT_TRUE(m_Anim->IsPlaying("a"));
    m_Anim->Play("a"); // already playing: not rewound
    EXPECT_FLOAT_EQ(m_Anim->GetState("a")->Time(), 0.5f);
    m_Anim->Play("b");
    EXPECT_FALSE(m_Anim->IsPlaying("a"));
    EXPECT_TRUE(m_Anim->IsPlaying("top"));
    m_Anim->Play("b", kPLAY_MODE::StopAll);
    EXPECT_FALSE(m_Anim->IsPlaying("top"));

    // States in the order added, with their readings.
    auto states = m_Anim->States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]->Name(), "a");
    EXPECT_EQ(states[2]->Name(), "top");
    AnimationState* b = m_Anim->GetState("b");
    b->SetSpeed(2);
    Engine::StepFrames(2, 0.25f);
    // Two frames of 0.25 s at speed 2 advance the state by 1 s, half of its length of 2 s.
    EXPECT_FLOAT_EQ(b->Time(), 1);
    EXPECT_FLOAT_EQ(b->NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(b->Length(), 2);
    EXPECT_FLOAT_EQ(b->Weight(), 1);
    EXPECT_TRUE(b->Enabled());
    // Rewinding sets the time back but leaves the state enabled, unlike stopping.
    m_Anim->Rewind("b");
    EXPECT_FLOAT_EQ(b->Time(), 0);
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(m_Anim->HasClip("b"));
    EXPECT_FALSE(m_Anim->HasClip("c"));
    EXPECT_EQ(m_Anim->GetClip("c"), nullptr);
}

// The animation counts its enabled states instead of looking through them: whatever starts or
// stops a state, IsPlaying answers what the states themselves say, and a clip played after a
// quiet spell moves again.
TEST_F(AnimationTest, IsPlayingFollowsTheStatesThroughEveryWayTheyStartAndStop) {
    AddClip("a", 1, kWRAP_MODE::Once);
    AddClip("b", 5, kWRAP_MODE::Loop);
    AddClip("c", 5, kWRAP_MODE::Loop);
    struct Step {
        const char* What;
        std::function<void()> Change;
    };
    // Each step goes on from the state the previous one left, so their order matters. Starting a
    // state that already runs is among them, since counting it twice would leave the animation
    // playing after everything has stopped.
    const Step steps[] = {
        {"nothing played", [] {}},
        {"a played", [this] { m_Anim->Play("a"); }},
        {"a runs to its end", [] { Engine::StepFrames(5, 0.25f); }},
        {"b played, c enabled by its state", [this] {
             m_Anim->Play("b");
             // Enabling through the state goes round Play, and the count has to follow that too.
             m_Anim->GetState("c")->SetEnabled(true);
         }},
        {"c enabled again", [this] { m_Anim->GetState("c")->SetEnabled(true); }},
        {"a cross-faded in", [this] { m_Anim->CrossFade("a", 0.5f, kPLAY_MODE::StopAll); }},
        {"the fade done", [] { Engine::StepFrames(3, 0.25f); }},
        {"a removed while playing", [this] { m_Anim->RemoveClip("a"); }},
        {"b blended in", [this] { m_Anim->Blend("b", 0.5f, 0); }},
        {"b's state disabled", [this] { m_Anim->GetState("b")->SetEnabled(false); }},
        {"c played, then the component disabled", [this] {
             m_Anim->Play("c");
             m_Anim->SetEnabled(false);
         }},
        {"the component enabled, c played", [this] {
             m_Anim->SetEnabled(true);
             m_Anim->Play("c");
         }},
        {"c replaced while playing", [this] { m_Anim->AddClip(AnimationClip::Create("c", 2, kWRAP_MODE::Loop)); }},
        {"all stopped", [this] { m_Anim->Stop(); }},
        {"c played after the quiet spell", [this] { m_Anim->Play("c"); }},
    };
    // The reference answer, found by asking each state directly.
    auto anyEnabled = [this] {
        for (AnimationState* s : m_Anim->States())
            if (s->Enabled()) return true;
        return false;
    };
    for (const Step& step : steps) {
        step.Change();
        EXPECT_EQ(m_Anim->IsPlaying(), anyEnabled()) << step.What;
        // The frame after each change catches a count that goes wrong only when fades or clip ends
        // are worked out.
        Engine::StepFrames(1, 0.25f);
        EXPECT_EQ(m_Anim->IsPlaying(), anyEnabled()) << step.What << ", a frame later";
    }
    ASSERT_TRUE(m_Anim->IsPlaying("c"));
    // The clip was stopped and so rewound before this last play, and one frame of 0.25 s has run
    // since.
    EXPECT_FLOAT_EQ(m_Anim->GetState("c")->Time(), 0.25f) << "the clip played after a quiet spell advances";
}

TEST_F(AnimationTest, CrossFadeAndBlendMoveWeightsOverTheFade) {
    AddClip("a", 5, kWRAP_MODE::Loop);
    AddClip("b", 5, kWRAP_MODE::Loop);
    AddClip("c", 5, kWRAP_MODE::Loop);
    m_Anim->Play("a");
    m_Anim->CrossFade("b", 0.5f);
    Engine::StepFrames(1, 0.25f);
    // Half of the 0.5 s fade is over, so the weights have met in the middle. The next frame
    // completes it, and the clip faded out is stopped.
    EXPECT_FLOAT_EQ(m_Anim->GetState("a")->Weight(), 0.5f);
    EXPECT_FLOAT_EQ(m_Anim->GetState("b")->Weight(), 0.5f);
    Engine::StepFrames(1, 0.25f);
    EXPECT_FALSE(m_Anim->IsPlaying("a"));
    EXPECT_FLOAT_EQ(m_Anim->GetState("b")->Weight(), 1);
    // A fade of zero sets the weight at once, and blending, unlike cross-fading, leaves the other
    // clips playing.
    m_Anim->Blend("c", 0.4f, 0);
    EXPECT_FLOAT_EQ(m_Anim->GetState("c")->Weight(), 0.4f);
    EXPECT_TRUE(m_Anim->IsPlaying("b"));
    EXPECT_TRUE(m_Anim->IsPlaying("c"));
}

TEST_F(AnimationTest, CurvesPoseTheObjectWhenPlayedSampledAndBlended) {
    SceneObject* child = SceneObject::Create("Child", m_Object->GetTransform());
    auto move = AddClip("move", 1, kWRAP_MODE::Once);
    // An empty path means the animated object itself; other paths are looked up among its
    // children.
    move->SetCurve("", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
    move->SetCurve("Child", "m_LocalScale.y", AnimationCurve::Linear(0, 1, 1, 3));
    auto other = AddClip("other", 1, kWRAP_MODE::Once);
    other->SetCurve("", "m_LocalPosition.x", AnimationCurve::Constant(0, 1, 20));
    auto tint = AddClip("tint", 1, kWRAP_MODE::Once);
    tint->SetCurve("Child", "m_Color.a", AnimationCurve::Linear(0, 1, 1, 0));
    // No setter exists for this property. Sampling twice must warn once and still apply the clip's
    // other curve.
    tint->SetCurve("", "m_NoSuchProperty", AnimationCurve::Constant(0, 1, 1));
    auto* sprite = child->AddComponent<SpriteRenderer>();
    Transform* tr = m_Object->GetTransform();

    LogCapture logs;
    m_Anim->Sample("tint", 0.25f);
    // Alpha runs from 1 down to 0 over the second, so the later sample leaves it at 0.5.
    m_Anim->Sample("tint", 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f);
    EXPECT_EQ(logs.CountContaining("m_NoSuchProperty", kLOG_LEVEL::Warning), 1);

    // Halfway through, x has gone from 0 to 5 of 10 and the scale from 1 to 2 of 3. Sampling by
    // name poses the object without starting the clip.
    m_Anim->Sample("move", 0.5f);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().y, 2);
    EXPECT_FALSE(m_Anim->IsPlaying());

    m_Anim->PlayAndSample("move");
    // PlayAndSample poses the first frame at once, without waiting for the engine to step.
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 0);
    Engine::StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 2.5f);
    Engine::StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 10); // the end pose stays
    EXPECT_FALSE(m_Anim->IsPlaying());

    m_Anim->Play("move");
    m_Anim->Blend("other", 1, 0);
    m_Anim->Sample();
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 10); // (0 + 20) / 2
}

// A clip's curves reach the setter registered under their property as it is at each sample:
// one registered late, one registered again, curves removed, replaced or cleared.
TEST_F(AnimationTest, CurvesReachTheSetterTheirPropertyHasNow) {
    // The registered setters write here and can outlive the test body, so the list is static, and
    // it is cleared because a repeated run finds the old entries.
    static std::vector<std::string> applied;
    applied.clear();
    // Registrations outlive the test: each run of it in a process takes names of its own.
    static int run = 0;
    const std::string first = "test" + std::to_string(++run) + ".first", late = "test" + std::to_string(run) + ".late";
    // The tag names the registration, so the list shows whether the first or the repeated setter
    // for a property was called.
    auto recorder = [](std::string tag) {
        return [tag](SceneObject* o, float v) { applied.push_back(tag + ":" + o->Name() + "=" + std::to_string(static_cast<int>(v))); };
    };
    SceneObject::Create("child")->GetTransform()->SetParent(m_Object->GetTransform(), false);
    AnimationProperties::Register(first, recorder("first"));
    auto clip = AnimationClip::Create("pose", 1);
    clip->SetCurve("", first, AnimationCurve::Constant(0, 1, 1));
    // Nothing is registered under this property yet; the curve has to start working once a setter
    // appears.
    clip->SetCurve("child", late, AnimationCurve::Constant(0, 1, 2));
    m_Anim->AddClip(clip);
    LogCapture log;
    // The steps change one clip in turn. A curve replaced keeps its place in the order, setting an
    // empty curve removes it, and one added afterwards goes to the end.
    const struct {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Applied;
    } steps[] = {
        {"one known", [] {}, {"first:panel=1"}},
        {"the other registered", [&] { AnimationProperties::Register(late, recorder("late")); }, {"first:panel=1", "late:child=2"}},
        {"the first registered again", [&] { AnimationProperties::Register(first, recorder("again")); }, {"again:panel=1", "late:child=2"}},
        {"a curve replaced", [&] { clip->SetCurve("child", late, AnimationCurve::Constant(0, 1, 5)); }, {"again:panel=1", "late:child=5"}},
        {"a curve removed", [&] { clip->SetCurve("", first, AnimationCurve()); }, {"late:child=5"}},
        {"a curve added", [&] { clip->SetCurve("child", first, AnimationCurve::Constant(0, 1, 3)); }, {"late:child=5", "again:child=3"}},
        {"the curves cleared", [&] { clip->ClearCurves(); }, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        // The second pass samples with nothing changed and must give the same calls, so whatever
        // was worked out in the first pass still holds.
        for (int pass = 0; pass < 2; ++pass) {
            applied.clear();
            m_Anim->Sample("pose", 0.5f);
            EXPECT_EQ(applied, step.Applied);
        }
    }
    // The late property was sampled twice while unregistered, and the warning came only the first
    // time.
    EXPECT_EQ(log.CountContaining(late, kLOG_LEVEL::Warning), 1);
}

TEST_F(AnimationTest, DisablingStopsAndEnablingPlaysTheDefaultClip) {
    auto idle = AddClip("idle", 1, kWRAP_MODE::Loop);
    m_Anim->SetClip(idle);
    m_Anim->Play();
    Engine::StepFrames(2, 0.25f);
    // Deactivating the object stops the clip, and activating it starts the default clip from zero,
    // not from the 0.5 s it had reached.
    m_Object->SetActive(false);
    EXPECT_FALSE(m_Anim->IsPlaying());
    m_Object->SetActive(true);
    EXPECT_TRUE(m_Anim->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(m_Anim->GetState("idle")->Time(), 0);
    m_Anim->SetPlayAutomatically(false);
    m_Anim->SetEnabled(false);
    // With automatic playing switched off, enabling the component again leaves it silent.
    m_Anim->SetEnabled(true);
    EXPECT_FALSE(m_Anim->IsPlaying());
}

// Waits the clip's length, then reports whether the clip still plays.
Routine ReportAfter(Animation* anim, std::string clip, float seconds, int* result) {
    // The name is taken by value because the routine runs on after the call that started it;
    // result must point to something that lives until the wait is over.
    co_await WaitSeconds(seconds);
    *result = anim->IsPlaying(clip) ? 1 : 0;
}

TEST_F(AnimationTest, AWaitOfTheLengthFindsAOnceClipStoppedAndALoopStillPlaying) {
    AddClip("once", 1, kWRAP_MODE::Once);
    auto* loopObject = SceneObject::Create("loop");
    auto* loopAnim = loopObject->AddComponent<Animation>();
    loopAnim->AddClip(AnimationClip::Create("loop", 1, kWRAP_MODE::Loop));
    // -1 stays in place if a routine never reports, so it cannot be mistaken for stopped or
    // playing.
    int once = -1, loop = -1;
    bool started = false;
    // Clips and waits are started from inside an update, in the same frame, as a behaviour would
    // do it. The flag keeps later updates from starting them again.
    m_Receiver->OnUpdate = [&] {
        if (started) return;
        started = true;
        m_Anim->Play("once");
        loopAnim->Play("loop");
        RoutineRunner::Start(ReportAfter(m_Anim, "once", 1, &once));
        RoutineRunner::Start(ReportAfter(loopAnim, "loop", 1, &loop));
    };
    // Six frames make 1.5 s, enough for both one-second waits to finish.
    Engine::StepFrames(6, 0.25f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(loop, 1);
}

} // namespace

// A playing clip's curves reach, on every frame, the objects their paths name at that moment,
// through every change that can make a path lead elsewhere.
TEST_F(AnimationTest, CurvesFollowTheirPathsThroughEveryChangeOfNamesAndChildren) {
    static std::vector<SceneObject*> applied;
    static int run = 0;
    const std::string property = "test" + std::to_string(++run) + ".target";
    // Setters get the object a path led to, so recording pointers shows which of two namesakes was
    // reached.
    AnimationProperties::Register(property, [](SceneObject* o, float) { applied.push_back(o); });
    struct Tree {
        SceneObject *A, *B, *E, *Twin, *C;
    };
    // References tell which nodes a case has already destroyed when it is time to clean up.
    std::vector<Ref<SceneObject>> made;
    auto node = [&made](const char* name, SceneObject* parent) {
        made.emplace_back(SceneObject::Create(name, parent->GetTransform()));
        return made.back().Get();
    };
    // A/B exists twice, A/D and C/B lead nowhere at first, and the empty path is the animated
    // object. Changes can therefore make a path gain, lose or switch its target.
    const std::vector<std::string> paths = {"A/B", "A/D", "A", "", "C/B"};
    struct Case {
        const char* Change;
        std::function<void(Tree&, AnimationClip&)> Apply;
    };
    const Case cases[] = {
        {"nothing", [](Tree&, AnimationClip&) {}},
        {"the target renamed", [](Tree& t, AnimationClip&) { t.B->SetName("X"); }},
        {"a parent on the path renamed", [](Tree& t, AnimationClip&) { t.A->SetName("Z"); }},
        {"an object ahead renamed to the target's name", [](Tree& t, AnimationClip&) { t.E->SetName("B"); }},
        {"a missing object renamed into place", [](Tree& t, AnimationClip&) { t.E->SetName("D"); }},
        {"a missing object made", [&](Tree& t, AnimationClip&) { node("D", t.A); }},
        {"a namesake made and moved ahead", [&](Tree& t, AnimationClip&) { node("B", t.A)->GetTransform()->SetAsFirstSibling(); }},
        {"the second of two namesakes moved ahead", [](Tree& t, AnimationClip&) { t.Twin->GetTransform()->SetSiblingIndex(0); }},
        {"the target moved elsewhere", [](Tree& t, AnimationClip&) { t.B->GetTransform()->SetParent(t.C->GetTransform()); }},
        {"the target destroyed at once", [](Tree& t, AnimationClip&) { Object::DestroyImmediate(t.B); }},
        {"the target destroyed", [](Tree& t, AnimationClip&) { Object::Destroy(t.B); }},
        {"a parent on the path destroyed at once", [](Tree& t, AnimationClip&) { Object::DestroyImmediate(t.A); }},
        {"a parent on the path detached", [](Tree& t, AnimationClip&) { t.A->GetTransform()->SetParent(nullptr); }},
        {"a parent's children detached", [](Tree& t, AnimationClip&) { t.A->GetTransform()->DetachChildren(); }},
        {"a curve's path changed", [&](Tree&, AnimationClip& clip) {
             // Setting an empty curve takes the old path out; the same property is then given to
             // another object.
             clip.SetCurve("A/B", property, AnimationCurve());
             clip.SetCurve("A/E", property, AnimationCurve::Constant(0, 1, 1));
         }},
        {"the clip replaced", [&](Tree&, AnimationClip& clip) {
             auto copy = AnimationClip::Create("pose", 1, kWRAP_MODE::Loop);
             // The copy also redirects one path, so targets kept from the old clip would be the
             // wrong ones.
             for (const auto& c : clip.Curves()) copy->SetCurve(c.Path == "A" ? "A/E" : c.Path, c.Property, c.Curve);
             m_Anim->AddClip(copy, "pose");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        SceneObject* a = node("A", m_Object);
        Tree t{a, nullptr, nullptr, nullptr, nullptr};
        // Child order matters, as a lookup takes the first match: E stands ahead of B, and B hides
        // its twin until it is renamed, moved or destroyed.
        t.E = node("E", a);
        t.B = node("B", a);
        t.Twin = node("B", a);
        t.C = node("C", m_Object);
        auto clip = AnimationClip::Create("pose", 1, kWRAP_MODE::Loop);
        for (const auto& p : paths) clip->SetCurve(p, property, AnimationCurve::Constant(0, 1, 1));
        m_Anim->AddClip(clip);
        m_Anim->Play("pose");
        // Two frames pose the tree before the change, so that targets found earlier are there to
        // go stale.
        Engine::StepFrames(2);
        c.Apply(t, *clip);
        // The expected objects are looked up again for the second frame, so a change that takes
        // hold only after the first is followed as well.
        for (int frame = 0; frame < 2; ++frame) {
            // What the curves should reach: each path looked up now.
            std::vector<SceneObject*> expected;
            // The clip is fetched by name because the last case has put another one in its place.
            for (const auto& curve : m_Anim->GetClip("pose")->Curves())
                if (Transform* found = m_Object->GetTransform()->Find(curve.Path)) expected.push_back(found->GetSceneObject());
            applied.clear();
            Engine::StepFrames(1);
            EXPECT_EQ(applied, expected) << "frame " << frame;
        }
        m_Anim->Stop();
        m_Anim->RemoveClip("pose");
        // Children were made after their parents, so going backwards removes them first. Nodes a
        // case has detached or moved are covered too, and those already gone are skipped.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (*it) Object::DestroyImmediate(it->Get());
        made.clear();
    }
}

// The pose a clip ends on runs outside code (its setters) inside the advance: what it does to
// the object ends the advance there, and the clips after it no longer move or pose.
TEST_F(AnimationTest, AnEndPoseThatDeactivatesOrDestroysItsObjectEndsTheAdvance) {
    static std::function<void(SceneObject*)> onEnd;
    static int looped = 0;
    static int run = 0;
    const std::string ending = "test" + std::to_string(++run) + ".ending", looping = "test" + std::to_string(run) + ".looping";
    // The setter runs whatever the current case has put into onEnd, and does nothing while it is
    // empty.
    AnimationProperties::Register(ending, [](SceneObject* o, float) { if (onEnd) onEnd(o); });
    AnimationProperties::Register(looping, [](SceneObject*, float) { ++looped; });
    const struct {
        const char* Name;
        std::function<void(SceneObject*)> OnEnd;
        bool LoopPosed; // on the frame the first clip ends
    } cases[] = {
        {"nothing happens", [](SceneObject*) {}, true},
        {"the object deactivated", [](SceneObject* o) { o->SetActive(false); }, false},
        {"the object destroyed", [](SceneObject* o) { Object::DestroyImmediate(o); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject* obj = SceneObject::Create("posed");
        auto* anim = obj->AddComponent<Animation>();
        auto once = AnimationClip::Create("once", 0.5f, kWRAP_MODE::Once);
        once->SetCurve("", ending, AnimationCurve::Constant(0, 0.5f, 1));
        auto loop = AnimationClip::Create("loop", 1, kWRAP_MODE::Loop);
        loop->SetCurve("", looping, AnimationCurve::Constant(0, 1, 1));
        anim->AddClip(once);
        anim->AddClip(loop);
        // On the same layer, playing loop would stop once; on layer 1 both run, with the ending
        // clip handled first.
        anim->GetState("loop")->SetLayer(1);
        anim->Play("once");
        anim->Play("loop");
        onEnd = nullptr;
        Engine::Step(0.25f);
        // The count starts again here, so it covers just the frame in which the first clip ends.
        looped = 0;
        onEnd = c.OnEnd;
        Ref<SceneObject> ref(obj);
        // The step takes the first clip from 0.25 s to 0.75 s, past its end at 0.5 s, and the end
        // pose calls onEnd in the middle of the advance.
        Engine::Step(0.5f);
        EXPECT_EQ(looped > 0, c.LoopPosed);
        onEnd = nullptr;
        // Two more frames run to show that the engine carries on after the object was deactivated
        // or destroyed.
        Engine::StepFrames(2, 0.1f);
        if (ref) Object::DestroyImmediate(ref.Get());
    }
}

// However its clips start, stop, fade or leave, each frame advances and poses exactly the
// states enabled then, with more clips than fit in one machine word and fewer.
TEST_F(AnimationTest, EachFrameAdvancesAndPosesExactlyTheEnabledStates) {
    static std::vector<std::string> posed;
    static int run = 0;
    const std::string prefix = "test" + std::to_string(++run) + ".";
    // 70 is more than the 64 bits of a machine word. Removing c1, c5 and the ten clips c10 to c19
    // leaves 58, which fit in one.
    constexpr int kCLIPS = 70;
    for (int i = 0; i < kCLIPS; ++i) {
        const std::string name = "c" + std::to_string(i);
        AnimationProperties::Register(prefix + name, [name](SceneObject*, float) { posed.push_back(name); });
        auto clip = AnimationClip::Create(name, 1, kWRAP_MODE::Loop);
        clip->SetCurve("", prefix + name, AnimationCurve::Constant(0, 1, 1));
        m_Anim->AddClip(clip);
        // Clips are spread over four layers by their number: c0 and c64 are both on layer 0, so
        // playing c64 stops c0, while c62 on layer 2 is left alone.
        m_Anim->GetState(name)->SetLayer(i % 4);
    }
    // Removes the clips from the first number up to, but not including, the second.
    auto removeRange = [this](int from, int to) {
        for (int i = from; i < to; ++i) m_Anim->RemoveClip("c" + std::to_string(i));
    };
    // The steps build on one another, with one frame of 0.1 s after each. The 0.15 s cross-fade is
    // therefore still under way after its own step and done after the next.
    const struct {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"one played", [this] { m_Anim->Play("c0"); }},
        {"some on other layers", [this] { for (const char* n : {"c5", "c62", "c63", "c64", "c69"}) m_Anim->Play(n); }},
        {"one replacing its layer's", [this] { m_Anim->Play("c9"); }},
        {"one stopped", [this] { m_Anim->Stop("c62"); }},
        {"a cross-fade", [this] { m_Anim->CrossFade("c7", 0.15f); }},
        {"the fade done", [] {}},
        {"a blend in", [this] { m_Anim->Blend("c66", 1, 0); }},
        {"a state disabled by hand", [this] { m_Anim->GetState("c69")->SetEnabled(false); }},
        {"an early clip removed", [this] { m_Anim->RemoveClip("c1"); }},
        {"a playing clip removed", [this] { m_Anim->RemoveClip("c5"); }},
        {"down to one word", [&] { removeRange(10, 20); }},
        {"all stopped and one played", [this] { m_Anim->Stop(); m_Anim->Play("c64"); }},
        {"all stopped", [this] { m_Anim->Stop(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        // Times of the disabled states are noted before the frame, to show afterwards that none of
        // them moved.
        std::vector<std::pair<std::string, float>> before;
        for (AnimationState* s : m_Anim->States())
            if (!s->Enabled()) before.emplace_back(s->Name(), s->Time());
        std::vector<std::string> enabledBefore;
        for (AnimationState* s : m_Anim->States())
            if (s->Enabled()) enabledBefore.push_back(s->Name());
        posed.clear();
        Engine::Step(0.1f);
        std::vector<std::string> expected;
        for (AnimationState* s : m_Anim->States()) {
            // A state that is enabled but has no weight poses nothing, so it is not expected in
            // the list. The states are read after the frame because a fade may have stopped one
            // during it.
            if (s->Enabled() && s->Weight() > 0) expected.push_back(s->Name());
            if (std::find(enabledBefore.begin(), enabledBefore.end(), s->Name()) != enabledBefore.end() && s->Enabled()) {
                EXPECT_GT(s->Time(), 0.0f) << s->Name() << " did not advance";
            }
        }
        for (const auto& [name, time] : before) {
            // States that the frame itself enabled are left out, since their time may change.
            if (AnimationState* s = m_Anim->GetState(name); s && !s->Enabled()) {
                EXPECT_EQ(s->Time(), time) << name << " moved";
            }
        }
        // Both lists are sorted, so the order of posing is not checked, but a state posed twice or
        // missed still shows as a difference.
        std::sort(expected.begin(), expected.end());
        std::sort(posed.begin(), posed.end());
        EXPECT_EQ(posed, expected);
    }
}
