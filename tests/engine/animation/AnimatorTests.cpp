/*
 * Drives an Animator on a scene object through fixed time steps and checks its current state, its
 * normalised time and the event it raises. The fixture builds a small graph of Idle, Show and
 * Hide, and the tests move through it by trigger, by Play or by disabling and enabling the
 * component. Expected times follow from step count, step size and state length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Listener : public Behaviour {};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = SceneObject::Create("popup");
        m_Animator = m_Object->AddComponent<Animator>();
        m_Animator->AddState("Idle", 2, true);
        auto hide = AnimationClip::Create("Hide", 1, kWRAP_MODE::Once);
        // The event sits at the very end of the one-second clip, so it is due only when Hide
        // completes.
        hide->AddEvent({1.0f, "OnEndHideAnimation"});
        m_Animator->AddState("Show", 0.5f);
        m_Animator->AddState("Hide", hide);
        m_Animator->AddTransition("", "Show", "Show");
        m_Animator->AddTransition("Show", "Hide", "Hide");
        // Gives Show a state to fall into when it ends. Hide gets none, which is why it holds its
        // end instead.
        m_Animator->SetNextState("Show", "Idle");
        auto* listener = m_Object->AddComponent<Listener>();
        // The clip event finds this action by name, so the string must match the one given to
        // AddEvent.
        listener->RegisterAction("OnEndHideAnimation", [this] { ++m_HideEnds; });
    }
    std::string Current() const { return m_Animator->GetCurrentAnimatorStateInfo().Name; }

    SceneObject* m_Object = nullptr;
    Animator* m_Animator = nullptr;
    int m_HideEnds = 0;
};

TEST_F(AnimatorTest, DefaultStateLengthAndNormalisedTime) {
    AnimatorStateInfo info = m_Animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.Length, 2);
    EXPECT_TRUE(info.Loop);
    Engine::StepFrames(5, 0.25f);
    // Five steps of 0.25 make 1.25 seconds, and 1.25 / 2 = 0.625 of the Idle loop.
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.625f);
    EXPECT_EQ(m_Animator->GetCurrentAnimatorStateInfo(3).Name, "");
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo(3).Length, 0);
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAStateEndsIntoItsNext) {
    m_Animator->SetTrigger("Hide"); // no transition from Idle: it waits
    Engine::Step(0.25f);
    EXPECT_EQ(Current(), "Idle");
    // A trigger without a matching transition stays set. Left alone, it would carry Show on to
    // Hide after the next trigger.
    m_Animator->ResetTrigger("Hide");
    m_Animator->SetTrigger("Show");
    Engine::Step(0.25f);
    EXPECT_EQ(Current(), "Show");
    EXPECT_FALSE(m_Animator->IsTriggerSet("Show"));
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f); // entered and advanced
    Engine::Step(0.25f); // Show reached its end
    EXPECT_EQ(Current(), "Idle");

    m_Animator->Play("Hide");
    // Three steps reach 0.75 of Hide, just short of the event; the fourth reaches 1.0 and raises
    // it.
    Engine::StepFrames(3, 0.25f);
    EXPECT_EQ(m_HideEnds, 0);
    Engine::Step(0.25f);
    EXPECT_EQ(m_HideEnds, 1);
    Engine::StepFrames(4, 0.25f);
    EXPECT_EQ(m_HideEnds, 1);
    EXPECT_EQ(Current(), "Hide"); // stays on its last frame
    EXPECT_GE(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndStartsOverWhenEnabled) {
    Engine::StepFrames(2, 0.25f);
    m_Animator->SetEnabled(false);
    Engine::StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.25f);
    m_Animator->Play("Show");
    m_Animator->SetEnabled(true);
    // Enabling goes back to the default state, so the Play made while disabled is lost.
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0);

    m_Animator->SetKeepStateOnDisable(true);
    Engine::StepFrames(2, 0.25f);
    m_Animator->SetEnabled(false);
    m_Animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.25f);
}

TEST_F(AnimatorTest, UnknownStateLogsOnce) {
    LogCapture logs;
    m_Animator->Play("Nope");
    m_Animator->Play("Nope");
    EXPECT_EQ(logs.CountContaining("Nope"), 1);
    EXPECT_EQ(Current(), "Idle");
}

} // namespace
