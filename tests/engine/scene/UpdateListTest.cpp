/*
 * Checks which behaviours receive the per-frame callbacks, and in what order, when objects are
 * destroyed, disabled or enabled while the loop is running. Small behaviour classes append their
 * calls to one shared list, which the tests compare with the expected sequence after stepping
 * frames.
 */
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
std::vector<std::string> g_Calls;

// Classes that override some callbacks and not others, directly or through a base.
class OnlyUpdate : public Behaviour {
public:
    std::string m_Id;
    // Runs inside Update after the call is recorded, letting a test change other behaviours in
    // mid-loop.
    std::function<void()> m_During;

protected:
    void Update() override {
        g_Calls.push_back(m_Id + ".Update");
        if (m_During) m_During();
    }
};
class UpdateAndLate : public OnlyUpdate {
protected:
    void LateUpdate() override { g_Calls.push_back(m_Id + ".LateUpdate"); }
};
class OnlyFixed : public Behaviour {
protected:
    void FixedUpdate() override { g_Calls.push_back("fixed.FixedUpdate"); }
};
class OptedOut : public OnlyUpdate {
protected:
    // Update is still inherited, so only this answer keeps it from being called.
    bool WantsUpdate() const override { return false; }
};
class Quiet : public Behaviour {};

template <typename T>
T* Add(const std::string& id) {
    auto* b = SceneObject::Create(id)->AddComponent<T>();
    // Classes outside the OnlyUpdate family have no m_Id; if constexpr drops the assignment for
    // them, which otherwise would not compile.
    if constexpr (std::is_base_of_v<OnlyUpdate, T>) b->m_Id = id;
    return b;
}

class UpdateListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would carry calls over from the previous test.
        g_Calls.clear();
    }
};
} // namespace

TEST_F(UpdateListTest, EachCallbackReachesTheClassesThatOverrideIt) {
    Add<OnlyUpdate>("a");
    Add<UpdateAndLate>("b");
    Add<OnlyFixed>("fixed");
    Add<OptedOut>("out");
    Add<Quiet>("quiet");
    // The 0.02 second frame brings exactly one fixed step, which runs ahead of the updates.
    Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"fixed.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate"}));
}

TEST_F(UpdateListTest, DestroyedDuringTheLoopIsNeverCalledAndTheRestKeepTheirOrder) {
    auto* a = Add<OnlyUpdate>("a");
    auto* b = Add<UpdateAndLate>("b");
    Add<OnlyUpdate>("c");
    Frame();
    g_Calls.clear();
    Ref<UpdateAndLate> bRef(b);
    // b goes before its turn, so both its Update and its LateUpdate must be missing from this
    // frame.
    a->m_During = [&] { Object::DestroyImmediate(bRef->GetSceneObject()); };
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Update", "c.Update"}));
    // The hook must go before the next frame, as bRef no longer points to an object.
    a->m_During = nullptr;
    Add<OnlyUpdate>("d");
    g_Calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "a.Update", "c.Update", "d.Update"}));
}

TEST_F(UpdateListTest, DisabledAndReenabledWithinAFrameIsCalledAsUsual) {
    auto* a = Add<OnlyUpdate>("a");
    auto* b = Add<OnlyUpdate>("b");
    auto* c = Add<OnlyUpdate>("c");
    Frame();
    g_Calls.clear();
    a->m_During = [&] {
        b->SetEnabled(false);
        // Toggled before its turn, b must be called once: neither skipped nor listed twice.
        b->SetEnabled(true);
        c->SetEnabled(false);
    };
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Update", "b.Update"})) << "c was disabled before its turn";
    a->m_During = nullptr;
    c->SetEnabled(true);
    g_Calls.clear();
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}
