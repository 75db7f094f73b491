/*
 * Drives ParticleSystem frame by frame and checks live counts, particle state and stop notices
 * against values worked out by hand. Most tests take a silent system from MakeSystem, set its
 * rate, duration or lifetimes, start it with Play or feed it with Emit, and then advance time with
 * Frame. The m_Stops counter links the systems to the checks, as the handler added in MakeSystem
 * raises it. The last tests cover the registry of live instances, the stop actions, and calls that
 * spread to child systems and through UIParticle.
 */
#include <vector>

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/scene/LiveInstances.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Steps of 1/8 s are exact in binary, so counts do not drift.
constexpr float kSTEP = 0.125f;

class ParticleTest : public EngineTest {
protected:
    // Adding the component starts it playing, so it is stopped and cleared before a test
    // configures it. Tests that need emission over time must call Play themselves. The handler
    // captures the fixture, so it may only run while the fixture lives.
    ParticleSystem* MakeSystem(const char* name = "Effect", Transform* parent = nullptr) {
        auto* ps = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->Stop(false, kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);  // it played on awake
        ps->SetPlayOnAwake(false);
        // Stopped is raised under this action. A test that picks another action, as the Disable
        // and Destroy one does, sees m_Stops stay at 0.
        ps->SetStopAction(kPARTICLE_STOP_ACTION::Callback);
        ps->Stopped.Add([this](ParticleSystem*) { ++m_Stops; });
        return ps;
    }
    // Shared by all systems a test makes, so with several of them it holds the sum of their stops.
    int m_Stops = 0;
};

TEST_F(ParticleTest, PlaysOnAwakeByDefault) {
    auto* ps = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    Frame(1.0f / 3.0f);
    EXPECT_GT(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, LiveCountDecaysAndTheStopCallbackFiresOnceAfterTheLastParticle) {
    ParticleSystem* ps = MakeSystem();
    ps->SetLoop(false);
    ps->SetDuration(0.25f);
    // With no emission over time, the five particles from Emit are the only ones to count.
    ps->SetRateOverTime(0);
    ps->Play();
    for (int i = 1; i <= 5; ++i) {
        EmitParams p;
        // Lifetimes run from 0.125 to 0.625 s, so exactly one particle reaches its end in each of
        // the first five frames.
        p.StartLifetime = kSTEP * static_cast<float>(i);
        ps->Emit(p, 1);
    }
    std::vector<int> counts;
    std::vector<int> stops;
    for (int i = 0; i < 8; ++i) {
        Frame(kSTEP);
        counts.push_back(ps->ParticleCount());
        stops.push_back(m_Stops);
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 0, 0, 0}));
    // The 0.25 s duration is over after two frames, but the stop waits for the fifth, when the
    // last particle dies. The later ones show it is not repeated.
    EXPECT_EQ(stops, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmitsAtItsRateForTheDurationThenDiesOut) {
    ParticleSystem* ps = MakeSystem();
    ps->SetLoop(false);
    ps->SetDuration(1.0f);
    ps->SetRateOverTime(8);
    ps->SetStartLifetime(0.5f);
    ps->SetStartSpeed(2);
    ps->Play();
    std::vector<int> counts;
    std::vector<bool> emitting;
    for (int i = 0; i < 14; ++i) {
        Frame(kSTEP);
        counts.push_back(ps->ParticleCount());
        emitting.push_back(ps->IsEmitting());
    }
    // Rate 8 at 1/8 s gives one particle a frame, and 0.5 s of life is four frames. The count
    // climbs to 4, holds while births match deaths, and falls after the eighth and last birth,
    // reaching 0 in the twelfth frame.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_TRUE(emitting[6]);
    // Index 7 is the eighth frame, where time reaches the full second. That frame still emits its
    // particle, yet emission already reads as over.
    EXPECT_FALSE(emitting[7]);
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(m_Stops, 1);
}

TEST_F(ParticleTest, ParticlesMoveAtTheStartSpeedOrTheirOwnVelocity) {
    ParticleSystem* ps = MakeSystem();
    ps->SetStartSpeed(2);
    // Nothing calls Play here: emitted particles are simulated in a stopped system too.
    ps->Emit(1);
    EmitParams p;
    p.Position = Vector3{1, 2, 0};
    p.Velocity = Vector3{4, 0, 0};
    p.StartSize = 20;
    ps->Emit(p, 1);
    Frame(0.25f);
    ASSERT_EQ(ps->ParticleCount(), 2);
    // The start speed acts along +z, giving 2 * 0.25 = 0.5. The second particle's own velocity
    // replaces it: x goes from 1 to 1 + 4 * 0.25 = 2 and z stays 0.
    EXPECT_EQ(ps->GetParticles()[0].Position, (Vector3{0, 0, 0.5f}));
    EXPECT_EQ(ps->GetParticles()[1].Position, (Vector3{2, 2, 0}));
    EXPECT_EQ(ps->GetParticles()[1].StartSize, 20);
}

// Particles of mixed lifetimes die in any order: the living keep their order, each aged and moved
// by every step it lived through.
TEST_F(ParticleTest, TheDeadDropOutAndTheLivingKeepTheirOrderAndMotion) {
    ParticleSystem* ps = MakeSystem();
    const std::vector<float> lifetimes = {0.5f, 2, 0.25f, 1, 3, 0.125f, 2.5f};
    for (size_t i = 0; i < lifetimes.size(); ++i) {
        EmitParams p;
        p.Position = Vector3{static_cast<float>(i), 0, 0};
        // Each particle gets its own speed, i + 1, so a position paired with the wrong particle
        // after a removal would show.
        p.Velocity = Vector3{0, static_cast<float>(i + 1), 0};
        p.StartLifetime = lifetimes[i];
        ps->Emit(p, 1);
    }
    // 24 steps are 3 s, the longest lifetime in the list, so nothing is left after the loop.
    for (int step = 1; step <= 24; ++step) {
        Frame(kSTEP);
        const float age = kSTEP * static_cast<float>(step);
        // Rebuilds the expected survivors in emission order. A particle whose age equals its
        // lifetime counts as dead: after two steps (0.25 s) places 2 and 5 are gone and 0, 1, 3,
        // 4, 6 remain.
        std::vector<size_t> living;
        for (size_t i = 0; i < lifetimes.size(); ++i)
            if (lifetimes[i] - age > 0) living.push_back(i);
        // Must be fatal, because the loop below indexes the particles by the expected count.
        ASSERT_EQ(static_cast<size_t>(ps->ParticleCount()), living.size()) << "after " << age << " s";
        for (size_t k = 0; k < living.size(); ++k) {
            const size_t i = living[k];
            const Particle& particle = ps->GetParticles()[k];
            EXPECT_EQ(particle.StartLifetime, lifetimes[i]) << "after " << age << " s, place " << k;
            EXPECT_FLOAT_EQ(particle.RemainingLifetime, lifetimes[i] - age);
            EXPECT_EQ(particle.Position, (Vector3{static_cast<float>(i), static_cast<float>(i + 1) * age, 0}));
        }
    }
    EXPECT_EQ(ps->ParticleCount(), 0);
}

// The live list is swept only when some object ended since the last sweep: every way an instance
// ends, it drops out at the next frame's tick, and the living stay in the order they woke.
TEST_F(ParticleTest, TheLiveListDropsEveryEndedSystemAtTheNextTick) {
    auto listed = [] {
        std::vector<ParticleSystem*> out;
        for (const auto& ref : LiveInstances<ParticleSystem>::All())
            if (ref) out.push_back(ref.Get());
        return out;
    };
    // Counts the entries whose system has ended as well, which is what shows when the sweep
    // happens. The other lambda leaves them out.
    auto listedWithDead = [] { return LiveInstances<ParticleSystem>::All().size(); };
    // Runs a tick before the baseline is read, so that entries of systems already ended do not
    // drop out later and upset the differences.
    Frame();
    const size_t before = listedWithDead();
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* c = MakeSystem("C");
    SceneObject* holder = SceneObject::Create("Holder");
    ParticleSystem* d = MakeSystem("D", holder->GetTransform());
    Frame();
    EXPECT_EQ(listedWithDead(), before + 4);
    Frame();
    EXPECT_EQ(listedWithDead(), before + 4) << "a frame with no end keeps the list";
    // Destroys the component alone, and deferred: this frame's tick runs before the system ends,
    // so only the frame after it can sweep the entry.
    Object::Destroy(b);
    Frame();
    EXPECT_EQ(listedWithDead(), before + 4) << "a deferred destroy ends the system at the end of its frame";
    Frame();
    EXPECT_EQ(listedWithDead(), before + 3);
    Object::DestroyImmediate(c->GetSceneObject());
    Frame();
    EXPECT_EQ(listedWithDead(), before + 2) << "an object destroyed at once drops out at the next tick";
    Object::DestroyImmediate(holder);
    Frame();
    EXPECT_EQ(listedWithDead(), before + 1) << "so does one under a destroyed parent";
    const std::vector<ParticleSystem*> living = listed();
    ASSERT_FALSE(living.empty());
    // The systems that woke after this one have all ended, so it must be last, whatever was listed
    // before the test.
    EXPECT_EQ(living.back(), a);
    (void)d;
}

TEST_F(ParticleTest, LoopingGoesOnUntilStoppedAndThenLivesOut) {
    ParticleSystem* ps = MakeSystem();
    ps->SetDuration(0.5f);
    ps->SetRateOverTime(8);
    ps->SetStartLifetime(0.5f);
    ps->Play();
    // 40 steps are 5 s, ten rounds of the 0.5 s duration. The count settles at rate times
    // lifetime, 8 * 0.5 = 4.
    for (int i = 0; i < 40; ++i) Frame(kSTEP);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(m_Stops, 0);

    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The four particles were born one step apart, so they die one a frame: three frames leave
    // one, and the fourth brings the stop.
    for (int i = 0; i < 3; ++i) Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(m_Stops, 0);
    Frame(kSTEP);
    EXPECT_EQ(m_Stops, 1);

    // Stop with clearing ends the play at the next frame.
    ps->Play();
    Frame(kSTEP);
    ps->Stop(true, kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
    // Clearing empties the system at once, while the stop notice comes only with the next frame.
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frame(kSTEP);
    EXPECT_EQ(m_Stops, 2);
    for (int i = 0; i < 5; ++i) Frame(kSTEP);
    EXPECT_EQ(m_Stops, 2);
}

TEST_F(ParticleTest, PauseAndTimeScaleHoldTheSimulationUnlessUnscaled) {
    ParticleSystem* ps = MakeSystem();
    ps->SetRateOverTime(8);
    ps->SetStartLifetime(10);
    ps->Play();
    Frame(kSTEP);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 1);
    // The paused frame adds neither a particle nor time, so the clock still shows the single step
    // before the pause.
    EXPECT_EQ(ps->Time(), kSTEP);

    ps->Play();  // resumes
    Time::SetTimeScale(0);
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 1);
    ps->SetUseUnscaledTime(true);
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 2);
    // Double speed turns one 1/8 s frame into 1/4 s of simulation, so two particles are born and
    // the count goes from 2 to 4.
    ps->SetSimulationSpeed(2);
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleTest, StartDelayHoldsEmissionAndEmissionSwitchStopsNewParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->SetStartDelay(0.25f);
    ps->SetRateOverTime(8);
    ps->Play();
    Frame(kSTEP);
    Frame(kSTEP);
    // Two steps use up the 0.25 s delay without a particle, though the system already counts as
    // playing. The third step emits the first one.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 1);

    ps->SetEmissionEnabled(false);
    Frame(kSTEP);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_TRUE(ps->IsEmitting());  // still inside its emission time
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeSystem();
    ps->SetMaxParticles(10);
    ps->Emit(2000);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->SetMaxParticles(3);
    // Lowering the cap trims the particles already alive, without waiting for a frame. A negative
    // cap acts as zero.
    EXPECT_EQ(ps->ParticleCount(), 3);
    ps->SetMaxParticles(-5);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(-1);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem* disable = MakeSystem("Disable");
    ParticleSystem* destroy = MakeSystem("Destroy");
    disable->SetStopAction(kPARTICLE_STOP_ACTION::Disable);
    destroy->SetStopAction(kPARTICLE_STOP_ACTION::Destroy);
    // The Ref turns false once the object is destroyed, so it can be tested after the frame, when
    // the raw pointer may no longer be used.
    Ref<SceneObject> destroyed(destroy->GetSceneObject());
    for (ParticleSystem* ps : {disable, destroy}) {
        ps->SetLoop(false);
        ps->SetDuration(0.125f);
        ps->SetRateOverTime(0);
        ps->Play();
    }
    Frame(kSTEP);
    EXPECT_FALSE(disable->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(m_Stops, 0);
}

TEST_F(ParticleTest, ChildrenFollowAndTheCanvasRendererPassesCallsOn) {
    ParticleSystem* root = MakeSystem("Root");
    ParticleSystem* child = MakeSystem("Child", root->GetTransform());
    ParticleSystem* grandchild = MakeSystem("Grandchild", child->GetTransform());
    root->Play();
    EXPECT_TRUE(child->IsPlaying() && grandchild->IsPlaying());
    // With false the call stays on the root, so the children keep playing through this pair.
    // Without an argument it reaches every level below.
    root->Play(false);
    root->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    root->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());

    auto* ui = root->GetSceneObject()->AddComponent<UIParticle>();
    ui->RefreshParticles();
    ASSERT_EQ(ui->Particles().size(), 3u);
    // The entry stays in the renderer's list as a dead one, which is why the size is still 3 at
    // the end. The null passed to AddParticle adds nothing.
    Object::DestroyImmediate(grandchild->GetSceneObject());
    ui->Play();  // the destroyed entry is skipped
    EXPECT_TRUE(root->IsPlaying() && child->IsPlaying());
    ui->Pause();
    EXPECT_TRUE(child->IsPaused());
    ui->Play();
    ui->Stop();
    EXPECT_TRUE(root->IsStopped());
    ui->AddParticle(nullptr);
    EXPECT_EQ(ui->Particles().size(), 3u);
}

} // namespace
