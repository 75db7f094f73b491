/*
 * Implements what components and behaviours do themselves, and forwards the rest. Name, tag and
 * transform come from the owning scene object, with empty or null answers while there is none.
 * Enabled changes go to World, routines to RoutineScheduler and delayed calls to
 * BehaviourScheduler, with the behaviour passed as owner so that its work can be found and
 * stopped. Named actions live in a table created on demand.
 */
#include "engine/scene/Component.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform* Component::GetTransform() const { return m_SceneObject ? m_SceneObject->GetTransform() : nullptr; }

const std::string& Component::Tag() const {
    // A static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return m_SceneObject ? m_SceneObject->Tag() : none;
}

const std::string& Component::Name() const {
    static const std::string none;
    return m_SceneObject ? m_SceneObject->Name() : none;
}

void Component::SetName(std::string name) {
    if (m_SceneObject) m_SceneObject->SetName(std::move(name));
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    // Stored before World is told, so that whatever reacts reads the new value; the early return
    // above keeps repeated calls from notifying again.
    m_Enabled = enabled;
    World::TreeChanged();
    if (GetSceneObject()) World::Get().OnBehaviourEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const { return ActiveAndEnabled(*this); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object has to be active; a disabled behaviour may still start routines.
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object " + Name());
        return nullptr;
    }
    // Set first because the first step runs inside Start, and the destructor relies on this flag
    // if that step ends the behaviour.
    m_HasStartedRoutines = true;
    return RoutineScheduler::Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle) handle->Stop();
}

void Behaviour::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }

// Defined ahead of the constructor and destructor, since the unique_ptr member needs the complete
// type to delete it.
struct Behaviour::ActionTable {
    std::unordered_map<std::string, std::function<void()>> Actions;
    std::unordered_set<std::string> ReportedUnknown;
};

Behaviour::Behaviour() : Component(kKIND::Behaviour) {}
// Routines end with their owner, however it goes.
Behaviour::~Behaviour() {
    if (m_HasStartedRoutines) RoutineScheduler::StopAllOf(this);
}

// The pointer leads into the table, so callers copy the function before anything can replace it.
const std::function<void()>* Behaviour::FindAction(const std::string& name) {
    if (!m_ActionTable) m_ActionTable = std::make_unique<ActionTable>();
    auto it = m_ActionTable->Actions.find(name);
    if (it != m_ActionTable->Actions.end()) return &it->second;
    if (m_ActionTable->ReportedUnknown.insert(name).second) Log::Error("no action named " + name + " on " + Name());
    return nullptr;
}

// The name is resolved now, not when the call falls due: registering another action under it later
// leaves the pending call unchanged.
void Behaviour::Invoke(const std::string& actionName, float seconds) {
    if (const auto* action = FindAction(actionName)) BehaviourScheduler::Get().AddInvoke(this, actionName, *action, seconds, 0);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> action, float seconds) {
    BehaviourScheduler::Get().AddInvoke(this, name, std::move(action), seconds, 0);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> action, float seconds, float repeatRate) {
    // A repeat of zero would mark a one-time call in the scheduler, so rates of zero or less
    // become a tiny interval, which in practice means one call per pass.
    BehaviourScheduler::Get().AddInvoke(this, name, std::move(action), seconds, repeatRate > 0 ? repeatRate : 0.0001f);
}

void Behaviour::CancelInvoke() { BehaviourScheduler::Get().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { BehaviourScheduler::Get().CancelInvokes(this, &name); }
bool Behaviour::IsInvoking(const std::string& name) const { return BehaviourScheduler::Get().IsInvoking(this, name); }

void Behaviour::RegisterAction(const std::string& name, std::function<void()> action) {
    if (!m_ActionTable) m_ActionTable = std::make_unique<ActionTable>();
    m_ActionTable->Actions[name] = std::move(action);
}

bool Behaviour::HasAction(const std::string& name) const {
    return m_ActionTable && m_ActionTable->Actions.count(name) != 0;
}

// True means the name is registered, even if the function stored under it is empty and nothing
// runs.
bool Behaviour::CallAction(const std::string& name) {
    const auto* found = FindAction(name);
    if (!found) return false;
    auto action = *found; // the action may register or replace actions
    if (action) action();
    return true;
}

} // namespace engine
