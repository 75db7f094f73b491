#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/foundation/core/SimpleTypeName.h"
#include "client/foundation/fsm/BaseState.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"

// A finite-state machine whose states are components of the owner's object.
// A change is a handshake: the current state is asked to exit and given a
// callback; the callback makes the next state current and asks it to enter,
// with a second callback that unlocks the machine. While locked, every change
// request is refused. A change requested from a state's own entry work (after
// its base entry step) runs at once, nested.
//
// The machine holds weak handles to its states: a state destroyed behind its
// back is refused as a target, or skipped with a warning where the change has
// already begun. Callbacks kept by a state after the machine is gone do nothing.
template <typename EVENT, typename STATE, typename PARENT>
class FSM : public IEventHandler {
public:
    using State = BaseState<PARENT>;
    using Action = std::function<void()>;

    explicit FSM(PARENT parent) : mParent(std::move(parent)) { Initialize(); }
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // Fresh empty tables (also after a release); the current key and the flags stay.
    void Initialize() {
        StateMap.clear();
        TransitionMap.clear();
        m_Released = false;
    }

    // Registers the state under the key and hands it the owner. A key is
    // registered once; a second registration is refused.
    void AddState(STATE _state, State* _stateinterface) {
        if (!_stateinterface || m_Released) return;
        if (FindState(_state)) {
            engine::Log::Error("[FSM] state registered twice: " + GetSimpleTypeName(typeid(*_stateinterface)));
            return;
        }
        StateMap.push_back({_state, engine::Ref<State>(_stateinterface), GetSimpleTypeName(typeid(*_stateinterface))});
        _stateinterface->OnInitialize(mParent);
    }

    bool HasState(STATE state) const { return FindState(state) != nullptr; }

    // The state registered under the current key; null when none (or destroyed).
    State* Current() const {
        const StateEntry* entry = FindState(m_CurrentState);
        return entry ? entry->Object.Get() : nullptr;
    }

    STATE Current_State() const { return m_CurrentState; }
    void SetCurrent_State(STATE value) { m_CurrentState = value; }

    bool IsEnable() const { return EnableFlag; }

    bool IsEnabled() const override { return m_IsEnabled; }
    void SetIsEnabled(bool enabled) override { m_IsEnabled = enabled; }

    // Enabling disables every state directly and enters the current one with
    // no callback; disabling exits the current one with no callback.
    void Enable(bool flag) {
        if (flag == EnableFlag) return;
        EnableFlag = flag;
        if (flag) {
            for (const StateEntry& entry : StateMap)
                if (State* state = entry.Object.Get()) state->SetEnabled(false);
            if (const StateEntry* current = FindState(m_CurrentState)) Enter(*current, nullptr);
        } else if (const StateEntry* current = FindState(m_CurrentState)) {
            Exit(*current, nullptr);
        }
    }

    // Enabled: a change to the state. Disabled: the state becomes current with
    // no exit or entry, then the machine is enabled.
    void Enable(STATE state) {
        if (EnableFlag) {
            ChangeStateByState(state);
            return;
        }
        m_CurrentState = state;
        Enable(true);
    }

    // A repeated event of a source state keeps its first target.
    void RegistEvent(STATE _state, EVENT _event, STATE _targetstate) {
        if (m_Released) return;
        TransitionEntry* table = FindTransitions(_state);
        if (!table) {
            TransitionMap.push_back({_state, {}});
            table = &TransitionMap.back();
        }
        for (const auto& [event, target] : table->Events)
            if (event == _event) return;
        table->Events.emplace_back(_event, _targetstate);
    }

    // The first event leading from one state to the other; the zero value when none.
    EVENT GetEvent(STATE _BaseState, STATE _TargetState) const {
        if (const TransitionEntry* table = FindTransitions(_BaseState))
            for (const auto& [event, target] : table->Events)
                if (target == _TargetState) return event;
        return EVENT{};
    }

    // Whether the current state has a transition for the event leading elsewhere.
    bool CheckEvent(EVENT _event) const {
        const STATE* target = FindTarget(m_CurrentState, _event);
        return target && *target != m_CurrentState;
    }

    // When EVENT and STATE are one type the two forms cannot be told apart;
    // such a machine changes by ChangeStateByState. (Templates, because clang
    // refuses two constrained members that instantiate to one signature.)
    template <typename E = EVENT, int = 0>
        requires(!std::is_same_v<E, STATE>)
    bool ChangeState(std::type_identity_t<E> _event) {
        return ChangeByEvent(_event);
    }
    template <typename S = STATE>
        requires(!std::is_same_v<S, EVENT>)
    bool ChangeState(std::type_identity_t<S> _state) {
        return ChangeStateByState(_state);
    }

    // True when the change has started (the current state was asked to exit);
    // false, with no effect at all, when it was refused.
    bool ChangeStateByState(STATE _state) {
        if (isEntering || m_Released || _state == m_CurrentState) return false;
        const StateEntry* next = FindState(_state);
        const StateEntry* current = FindState(m_CurrentState);
        if (!next || !current || !next->Object || !current->Object) return false;

        isEntering = true;
        StateEntry nextEntry = *next;
        std::weak_ptr<char> life = m_Life;
        current->Object->OnExit([this, life, _state, nextEntry] {
            if (life.expired()) return;
            if (!nextEntry.Object) {
                engine::Log::Warning("[FSM] nextState destroyed before enter.");
                isEntering = false;
                return;
            }
            m_CurrentState = _state;
            Enter(nextEntry, UnlockCallback());
        });
        return true;
    }

    // A change by state without the checks for destroyed states.
    bool LogChangeState(STATE _state) {
        if (isEntering || m_Released || _state == m_CurrentState) return false;
        const StateEntry* next = FindState(_state);
        const StateEntry* current = FindState(m_CurrentState);
        if (!next || !current) return false;

        isEntering = true;
        StateEntry nextEntry = *next;
        StateEntry currentEntry = *current;
        std::weak_ptr<char> life = m_Life;
        Exit(currentEntry, [this, life, _state, nextEntry] {
            if (life.expired()) return;
            m_CurrentState = _state;
            Enter(nextEntry, UnlockCallback());
        });
        return true;
    }

    // Exits the current state, then releases (destroys) every state; every
    // later change is refused.
    void Release() {
        std::weak_ptr<char> life = m_Life;
        Action release = [this, life] {
            if (!life.expired()) ReleaseCb();
        };
        if (const StateEntry* current = FindState(m_CurrentState)) {
            StateEntry entry = *current;
            Exit(entry, std::move(release));
        } else {
            release();
        }
    }

    void ReleaseCb() {
        std::vector<StateEntry> states = std::move(StateMap);
        for (const StateEntry& entry : states)
            if (State* state = entry.Object.Get()) state->OnRelease();
        StateMap.clear();
        TransitionMap.clear();
        m_Released = true;
    }

    void OnEvent(IBaseEvent* evt) override {
        if (State* state = Current()) state->OnEvent(evt);
    }
    void InputEvent(POINTER_INFO ptr) {
        if (State* state = Current()) state->InputEvent(ptr);
    }
    void OnGUI_Dev() {
        if (State* state = Current()) state->Dev_OnGUI();
    }

private:
    struct StateEntry {
        STATE Key;
        engine::Ref<State> Object;
        // Kept for the warning about a state that is gone.
        std::string TypeName;
    };
    struct TransitionEntry {
        STATE Key;
        std::vector<std::pair<EVENT, STATE>> Events;
    };

    const StateEntry* FindState(STATE key) const {
        for (const StateEntry& entry : StateMap)
            if (entry.Key == key) return &entry;
        return nullptr;
    }
    const TransitionEntry* FindTransitions(STATE key) const {
        for (const TransitionEntry& entry : TransitionMap)
            if (entry.Key == key) return &entry;
        return nullptr;
    }
    TransitionEntry* FindTransitions(STATE key) {
        return const_cast<TransitionEntry*>(std::as_const(*this).FindTransitions(key));
    }
    const STATE* FindTarget(STATE source, EVENT event) const {
        if (const TransitionEntry* table = FindTransitions(source))
            for (const auto& [e, target] : table->Events)
                if (e == event) return &target;
        return nullptr;
    }

    bool ChangeByEvent(EVENT _event) {
        if (isEntering || m_Released) return false;
        const STATE* target = FindTarget(m_CurrentState, _event);
        if (!target || *target == m_CurrentState || !FindState(*target)) return false;
        const StateEntry* current = FindState(m_CurrentState);
        if (!current) return false;

        isEntering = true;
        StateEntry currentEntry = *current;
        std::weak_ptr<char> life = m_Life;
        Exit(currentEntry, [this, life, _event] {
            if (life.expired()) return;
            // The target is read again now, from the key that is current now.
            const STATE* nextKey = FindTarget(m_CurrentState, _event);
            const StateEntry* next = nextKey ? FindState(*nextKey) : nullptr;
            if (!next) {
                isEntering = false;
                return;
            }
            StateEntry nextEntry = *next;
            m_CurrentState = nextEntry.Key;
            Enter(nextEntry, UnlockCallback());
        });
        return true;
    }

    Action UnlockCallback() {
        std::weak_ptr<char> life = m_Life;
        return [this, life] {
            if (!life.expired()) isEntering = false;
        };
    }

    // A destroyed state is not entered, but the callback still runs so the
    // machine unlocks.
    static void Enter(const StateEntry& entry, Action callback) {
        if (State* state = entry.Object.Get()) {
            state->OnEnter(std::move(callback));
            return;
        }
        engine::Log::Warning("[FSM] OnEnter skipped: " + entry.TypeName + " destroyed.");
        if (callback) callback();
    }
    static void Exit(const StateEntry& entry, Action callback) {
        if (State* state = entry.Object.Get()) {
            state->OnExit(std::move(callback));
            return;
        }
        if (callback) callback();
    }

    PARENT mParent;
    STATE m_CurrentState{};
    bool isEntering = false;
    std::vector<TransitionEntry> TransitionMap;
    std::vector<StateEntry> StateMap;
    bool EnableFlag = false;
    bool m_IsEnabled = false;
    bool m_Released = false;
    std::shared_ptr<char> m_Life = std::make_shared<char>(0);
};
