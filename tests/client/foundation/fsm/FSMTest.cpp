/*
 * Drives a state machine through enabling, direct changes and events, using state components that
 * write their entry and exit into one trace. The tests compare that trace, the enabled flags and
 * the current key with the expected order. The fixture registers Idle, Run and Jump and leaves the
 * machine disabled until a test enables it. A state can hold back its exit callback, which stops a
 * change halfway. Tests use that gap to probe the locked machine, destroy a state or drop the
 * machine before the change resumes.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/fsm/FSM.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace {

// None is the zero value and is what GetEvent returns when no transition joins the two states.
enum class kEVENT { None, Go, Back, Jump };
// Idle has the value zero, so it is the state that Enable(true) enters. Unregistered is never
// passed to AddState and serves as a key the machine must refuse.
enum class kSTATE { Idle, Run, Jump, Unregistered };

// The machine passes its address to the states, which reach it through parent(). All states write
// to the same Trace, so the order across states can be compared.
struct Owner {
    std::vector<std::string> Trace;
};

// Records its own entry and exit work, which runs after the base step.
class TraceState : public BaseState<Owner*> {
public:
    std::string m_Label;
    // Runs after the "enter" line is written and may call the machine again; when empty it is
    // skipped.
    std::function<void()> m_EnterWork;
    // While true, OnExit neither runs the base exit nor writes an "exit" line, so the change in
    // progress waits.
    bool m_HoldExit = false;
    // Filled by a held exit. Calling it continues the change that the exit belongs to.
    Action m_HeldExit;

    void OnEnter(Action callback) override {
        // The base step has to come first: by the time the entry work runs, the machine must
        // accept a further change, as the nested test requires.
        BaseState::OnEnter(std::move(callback));
        parent()->Trace.push_back(m_Label + " enter");
        if (m_EnterWork) m_EnterWork();
    }
    void OnExit(Action callback) override {
        if (m_HoldExit) {
            // The base exit is bypassed on this path, so the state disables itself here.
            SetEnabled(false);
            m_HeldExit = std::move(callback);
            return;
        }
        // The base runs the callback before it returns, and the callback enters the next state.
        // The next state's "enter" line therefore lands in the trace before this state's "exit"
        // line.
        BaseState::OnExit(std::move(callback));
        parent()->Trace.push_back(m_Label + " exit");
    }
};

using Machine = FSM<kEVENT, kSTATE, Owner*>;

class FSMTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = engine::SceneObject::Create("unit");
        m_Machine = std::make_unique<Machine>(&m_Owner);
        // The order of this list fixes the indexes that Idle(), Run() and Jump() read from
        // m_States.
        for (auto [key, name] : {std::pair{kSTATE::Idle, "Idle"}, {kSTATE::Run, "Run"}, {kSTATE::Jump, "Jump"}}) {
            TraceState* state = m_Object->AddComponent<TraceState>();
            state->m_Label = name;
            m_Machine->AddState(key, state);
            m_States.push_back(state);
        }
    }
    // These accessors return plain pointers that are not cleared when a component is destroyed, so
    // do not use one after its state is gone.
    TraceState* Idle() const { return m_States[0]; }
    TraceState* Run() const { return m_States[1]; }
    TraceState* Jump() const { return m_States[2]; }
    std::vector<bool> EnabledFlags() const { return {Idle()->Enabled(), Run()->Enabled(), Jump()->Enabled()}; }

    // Declared before m_Machine and so destroyed after it, because the machine holds this object's
    // address.
    Owner m_Owner;
    engine::SceneObject* m_Object = nullptr;
    std::unique_ptr<Machine> m_Machine;
    std::vector<TraceState*> m_States;
};

TEST_F(FSMTest, EnablingEntersTheZeroStateOnceAndOnlyItIsEnabled) {
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{false, false, false})) << "a new state waits to be entered";
    EXPECT_EQ(Idle()->parent(), &m_Owner);
    m_Machine->Enable(true);
    // The machine is already enabled, so the second call must not enter Idle again; the trace
    // keeps one line.
    m_Machine->Enable(true);
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Idle enter"}));
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(m_Machine->Current(), Idle());

    m_Machine->Enable(false);
    m_Machine->Enable(false);
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Idle enter", "Idle exit"}));
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{false, false, false}));

    // On a disabled machine a state chosen by key is entered alone, nothing exits.
    m_Owner.Trace.clear();
    m_Machine->Enable(kSTATE::Jump);
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Jump enter"}));
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{false, false, true}));
}

TEST_F(FSMTest, RefusedChangesHaveNoEffect) {
    m_Machine->Enable(true);
    Idle()->m_HoldExit = true;
    // True means the change was accepted, not finished: Idle stays the current state until its
    // callback runs.
    ASSERT_TRUE(m_Machine->ChangeStateByState(kSTATE::Run)) << "the change starts; Idle keeps the exit callback";

    struct Case {
        const char* Name;
        kSTATE Target;
        // True uses the fixture's machine, which is stuck in the change from Idle to Run. False
        // uses a new machine with no change under way.
        bool Locked;
    };
    for (const Case& c : {Case{"same state", kSTATE::Idle, false}, Case{"unregistered key", kSTATE::Unregistered, false},
                          Case{"while entering", kSTATE::Jump, true}}) {
        SCOPED_TRACE(c.Name);
        std::optional<Machine> fresh;
        Machine* machine = m_Machine.get();
        if (!c.Locked) {
            // An idle machine of its own, so only the named reason can refuse.
            fresh.emplace(&m_Owner);
            TraceState* other = m_Object->AddComponent<TraceState>();
            other->m_Label = "Other";
            // Idle is the only key registered here and becomes current on enabling. That makes
            // kSTATE::Idle the same-state case and kSTATE::Unregistered a missing key.
            fresh->AddState(kSTATE::Idle, other);
            fresh->Enable(true);
            machine = &*fresh;
        }
        // Enabling the new machine wrote "Other enter", which must not count as an effect of the
        // refused change.
        m_Owner.Trace.clear();
        EXPECT_FALSE(machine->ChangeStateByState(c.Target));
        EXPECT_FALSE(machine->LogChangeState(c.Target));
        EXPECT_TRUE(m_Owner.Trace.empty());
    }
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Idle);

    // Once the held callback runs the change completes and the machine unlocks.
    m_Owner.Trace.clear();
    Idle()->m_HeldExit();
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Run);
    // There is no "Idle exit" line because the held path returned before writing one.
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Run enter"}));
    EXPECT_TRUE(m_Machine->ChangeStateByState(kSTATE::Jump));
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{false, false, true}));
}

TEST_F(FSMTest, AChangeFromEntryWorkRunsNestedBeforeTheOldStateFinishesExiting) {
    m_Machine->Enable(true);
    // Stays empty if the entry work never runs, which tells that case apart from a refused change.
    std::optional<bool> nested;
    Run()->m_EnterWork = [&] { nested = m_Machine->ChangeStateByState(kSTATE::Jump); };
    m_Owner.Trace.clear();
    EXPECT_TRUE(m_Machine->ChangeStateByState(kSTATE::Run));
    EXPECT_EQ(nested, true);
    // Idle's exit callback enters Run, whose entry work starts the change to Jump. Run's exit
    // callback then enters Jump, and the calls unwind from the inside out, so "Run exit" is
    // written before "Idle exit".
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Run enter", "Jump enter", "Run exit", "Idle exit"}));
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Jump);
    EXPECT_EQ(EnabledFlags(), (std::vector<bool>{false, false, true}));
}

TEST_F(FSMTest, AStateDestroyedBeforeItsEntryIsSkippedAndTheMachineUnlocks) {
    engine::LogCapture log;
    m_Machine->Enable(true);
    engine::Object::DestroyImmediate(Jump());
    EXPECT_FALSE(m_Machine->ChangeStateByState(kSTATE::Jump)) << "a destroyed target is refused";

    Idle()->m_HoldExit = true;
    ASSERT_TRUE(m_Machine->ChangeStateByState(kSTATE::Run));
    // The target existed when the change was accepted and disappears while Idle still holds the
    // callback, so the check has to be made again just before the entry.
    engine::Object::DestroyImmediate(Run());
    Idle()->m_HeldExit();
    EXPECT_EQ(log.CountContaining("[FSM] nextState destroyed before enter.", engine::kLOG_LEVEL::Warning), 1);
    // The key does not move to the lost state. Idle remains current although it is disabled, so
    // current and enabled can differ after a broken change.
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Idle);
    EXPECT_FALSE(Idle()->Enabled()) << "the exit already ran";

    // The event path has no such check: it enters and reports the state as skipped.
    Idle()->m_HoldExit = false;
    m_Machine->RegistEvent(kSTATE::Idle, kEVENT::Jump, kSTATE::Jump);
    // Being accepted also shows that the abandoned change left no lock behind.
    EXPECT_TRUE(m_Machine->ChangeState(kEVENT::Jump));
    EXPECT_EQ(log.CountContaining("[FSM] OnEnter skipped: TraceState destroyed.", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Jump);
    // One warning comes from each of the two paths; the refusal at the start of the test is
    // silent.
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 2) << "the machine writes nothing else";
}

TEST_F(FSMTest, CallbacksKeptPastTheMachineDoNothing) {
    m_Machine->Enable(true);
    Idle()->m_HoldExit = true;
    ASSERT_TRUE(m_Machine->ChangeStateByState(kSTATE::Run));
    // Idle still holds a callback made by the machine, so the callback outlives it and must notice
    // that the machine is gone.
    m_Machine.reset();
    Idle()->m_HeldExit();
    EXPECT_FALSE(Run()->Enabled());
}

TEST_F(FSMTest, EventTable) {
    m_Machine->RegistEvent(kSTATE::Idle, kEVENT::Go, kSTATE::Run);
    m_Machine->RegistEvent(kSTATE::Idle, kEVENT::Go, kSTATE::Jump); // the first target stays
    m_Machine->RegistEvent(kSTATE::Idle, kEVENT::Back, kSTATE::Idle);
    m_Machine->RegistEvent(kSTATE::Run, kEVENT::Back, kSTATE::Idle);
    m_Machine->Enable(true);

    EXPECT_EQ(m_Machine->GetEvent(kSTATE::Idle, kSTATE::Run), kEVENT::Go);
    // The second Go registration was ignored, so no event leads from Idle to Jump.
    EXPECT_EQ(m_Machine->GetEvent(kSTATE::Idle, kSTATE::Jump), kEVENT::None);
    EXPECT_EQ(m_Machine->GetEvent(kSTATE::Jump, kSTATE::Idle), kEVENT::None);
    EXPECT_FALSE(m_Machine->CheckEvent(kEVENT::Back)) << "a transition to the current state counts as absent";
    EXPECT_FALSE(m_Machine->ChangeState(kEVENT::Back));
    EXPECT_FALSE(m_Machine->ChangeState(kEVENT::Jump));
    EXPECT_TRUE(m_Machine->CheckEvent(kEVENT::Go));
    EXPECT_TRUE(m_Machine->ChangeState(kEVENT::Go));
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Run);
    EXPECT_TRUE(m_Machine->ChangeState(kSTATE::Jump)) << "the state form of ChangeState";
    EXPECT_EQ(m_Machine->Current_State(), kSTATE::Jump);
}

TEST_F(FSMTest, ReleaseDestroysEveryStateAndRefusesLaterChanges) {
    m_Machine->Enable(true);
    // The reference does not keep the state alive; it turns false once the state is destroyed.
    engine::Ref<TraceState> run(Run());
    m_Machine->Release();
    EXPECT_EQ(m_Owner.Trace, (std::vector<std::string>{"Idle enter", "Idle exit"}));
    EXPECT_FALSE(m_Machine->ChangeStateByState(kSTATE::Run));
    EXPECT_FALSE(m_Machine->LogChangeState(kSTATE::Run));
    EXPECT_FALSE(m_Machine->ChangeState(kEVENT::Go));
    EXPECT_FALSE(m_Machine->HasState(kSTATE::Idle));
    EXPECT_EQ(m_Machine->Current(), nullptr);
    // The check waits for a frame, so it does not depend on the states being destroyed inside
    // Release itself.
    Frame();
    EXPECT_FALSE(run) << "released states are destroyed";
    EXPECT_TRUE(engine::Ref<engine::SceneObject>(m_Object)) << "their object stays";
}

// Machines whose events and states share one enumeration change by state.
TEST_F(FSMTest, OneEnumerationForEventsAndStates) {
    // With one type for both parameters, an argument cannot tell an event from a state, so the
    // call names the state form explicitly.
    FSM<kSTATE, kSTATE, Owner*> machine(&m_Owner);
    TraceState* a = m_Object->AddComponent<TraceState>();
    TraceState* b = m_Object->AddComponent<TraceState>();
    a->m_Label = "A";
    b->m_Label = "B";
    machine.AddState(kSTATE::Idle, a);
    machine.AddState(kSTATE::Run, b);
    machine.Enable(true);
    EXPECT_TRUE(machine.ChangeStateByState(kSTATE::Run));
    EXPECT_EQ(machine.Current(), b);
}

} // namespace
