/*
 * Creates scene objects, switches them on and off, runs their lifecycle callbacks and destroys
 * them. Objects live in one owned array, while behaviours sit in a second list whose indices they
 * carry themselves. An activation change sets the flags of a whole subtree before any callback
 * runs, then goes through Wake or Sleep. Destruction, queued or immediate, ends in DestroyNow.
 * Callbacks can destroy or toggle objects, so the loops that make them work on lists of Refs and
 * test each one again before use.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// Counts up from 1 across scene objects and components alike, in order of construction.
int g_NextInstanceId = 1;
}

// The handle points back at the object, and a Ref outlives the object by way of it; it has to
// exist before anything takes a Ref to this.
Object::Object(kKIND kind) : m_InstanceId(g_NextInstanceId++), m_Kind(kind), m_Handle(std::allocate_shared<LifeHandle>(PoolAllocator<LifeHandle>())) {
    m_Handle->Target = this;
}

// DestroyNow ends the handles of a dying subtree before it deletes anything, so End can be reached
// a second time here.
Object::~Object() {
    if (m_Handle) m_Handle->End();
}

// Only queues: the object stays usable until ProcessDestroyQueue runs. Null is ignored.
void Object::Destroy(Object* obj) {
    if (obj) World::Get().QueueDestroy(obj);
}

// The callbacks run and the memory is released before this returns, so a raw pointer to the object
// must not be used afterwards.
void Object::DestroyImmediate(Object* obj) {
    if (obj) World::Get().DestroyNow(obj);
}

World& World::Get() {
    static World world;
    return world;
}

// The list is emptied before the first delete, so a destructor that looks at the world finds no
// half-deleted objects in it. Children need no walk, as they are in the same flat list.
World::~World() {
    for (SceneObject* o : std::exchange(m_Objects, {})) delete o;
}

// The transform is put in place by hand instead of through OnComponentAttached, and is the first
// component. Only a root gets m_Scene here; an object with a parent is found through its root, as
// InOpenScene does.
SceneObject* World::NewObject(std::string name, Transform* parent, bool rect) {
    auto* obj = new SceneObject();
    obj->m_WorldSlot = static_cast<uint32_t>(m_Objects.size());
    m_Objects.push_back(obj);
    obj->m_Name = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform->m_SceneObject = obj;
    transform->m_IsRect = rect;
    obj->m_Transform = transform.get();
    // The transform and the first component in one block of the same size class as one.
    obj->m_Components.reserve(2);
    obj->m_Components.push_back(std::move(transform));
    ++obj->m_ComponentChanges;
    TreeChanged();
    if (parent) {
        obj->m_Transform->m_Parent = parent;
        parent->m_Children.push_back(obj->m_Transform);
        // The new object has no behaviours to wake, so copying the parent's flag is enough and no
        // refresh is needed.
        obj->m_ActiveInHierarchy = parent->GetSceneObject()->m_ActiveInHierarchy;
        parent->NotifyChange(Transform::kCHANGE::Children);
    } else {
        // A creation scene that is set wins over the active one. With neither, the object joins no
        // list of roots and InOpenScene answers false for it.
        Scene* scene = m_CreationScene ? m_CreationScene : SceneManager::GetActiveScene();
        obj->m_Scene = scene;
        if (scene) scene->m_Roots.push_back(obj);
    }
    return obj;
}

void World::OnComponentAttached(SceneObject* obj, Component* comp) {
    comp->m_SceneObject = obj;
    if (obj->m_Transform && comp != obj->m_Transform) obj->m_Transform->NotifyChange(Transform::kCHANGE::Components);
    auto* b = ComponentCast<Behaviour>(comp);
    if (!b) return;
    // The index is the behaviour's place in m_Behaviours; Compact renumbers it, and -1 marks a
    // behaviour that destruction has taken over.
    b->m_WorldIndex = static_cast<int>(m_Behaviours.size());
    m_Behaviours.push_back(b);
    BehaviourScheduler::Get().List(b);
    // During a build the waking is left to EndBuild, and on an inactive object to the refresh that
    // activates it.
    if (!Building() && obj->m_ActiveInHierarchy) Wake(b);
}

bool World::InOpenScene(const SceneObject* obj) const {
    const SceneObject* root = nullptr;
    for (const SceneObject* o = obj; o; o = o->ParentObject()) {
        if (o->m_BeingDestroyed) return false;
        root = o;
    }
    if (!root || !root->m_Scene) return false;
    for (Scene* s : SceneManager::OpenScenes())
        if (s == root->m_Scene) return true;
    return false;
}

// Awake runs once in a behaviour's life, OnEnable once per stretch of being active, and Start is
// only queued for RunStarts. Calling this on a behaviour that is already awake and enabled does
// nothing.
void World::Wake(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (!b->m_Awoken) {
        // Set before the call, so a callback that toggles the object and gets back here does not
        // run Awake twice.
        b->m_Awoken = true;
        b->Awake();
        if (!ref) return;
    }
    SceneObject* obj = b->m_SceneObject;
    // Read after Awake, which may have disabled the behaviour or its object; OnEnable is then left
    // for a later Wake.
    if (b->m_Enabled && obj->m_ActiveInHierarchy && !b->m_OnEnableCalled && !obj->m_BeingDestroyed) {
        b->m_OnEnableCalled = true;
        b->OnEnable();
        if (!ref) return;
        if (!b->m_Started && !b->m_StartQueued) {
            b->m_StartQueued = true;
            m_PendingStart.push_back(ref);
        }
    }
}

// OnDisable answers an earlier OnEnable, so a behaviour that was never enabled gets none. Clearing
// the flag first keeps a nested call from repeating it.
void World::Sleep(Behaviour* b) {
    if (b->m_OnEnableCalled) {
        b->m_OnEnableCalled = false;
        b->OnDisable();
    }
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    BehaviourScheduler::Get().RefreshRuns(b);
    if (!b->m_SceneObject->m_ActiveInHierarchy || Building()) return;
    if (b->m_Enabled)
        Wake(b);
    else
        Sleep(b);
}

// Puts a parent before its children; DestroyNow reads the list backwards to free children first.
void World::Collect(SceneObject* obj, std::vector<SceneObject*>& out) {
    out.push_back(obj);
    for (Transform* child : obj->m_Transform->m_Children) Collect(child->GetSceneObject(), out);
}

namespace {
// Lists a refresh fills and empties, kept for the next: a callback may refresh again while one
// is in use, so each takes its own from the spares and gives it back empty.
template <typename T>
class SpareList {
public:
    SpareList() {
        if (!Spares().empty()) {
            m_List = std::move(Spares().back());
            Spares().pop_back();
        }
    }
    ~SpareList() {
        // Clearing keeps the capacity, which is what makes the spare worth returning.
        m_List.clear();
        Spares().push_back(std::move(m_List));
    }
    SpareList(const SpareList&) = delete;
    SpareList& operator=(const SpareList&) = delete;
    std::vector<T>& operator*() { return m_List; }

private:
    static std::vector<std::vector<T>>& Spares() {
        // One pool per element type, allocated and not deleted, so it is still there for a list
        // used during static destruction.
        static auto* spares = new std::vector<std::vector<T>>();
        return *spares;
    }
    std::vector<T> m_List;
};

// The behaviours of the object and of every object below it, in tree order.
void CollectBehaviours(SceneObject* obj, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : obj->Components())
        if (auto* b = ComponentCast<Behaviour>(c.get())) out.emplace_back(b);
    for (Transform* child : obj->GetTransform()->Children()) CollectBehaviours(child->GetSceneObject(), out);
}
} // namespace

void World::RefreshFlags(SceneObject* o, bool parentActive, std::vector<std::pair<Ref<SceneObject>, bool>>& changed) {
    const bool now = o->m_ActiveSelf && parentActive;
    // Every flag below follows its parent's: where one stays, the objects below it stay too.
    if (now == o->m_ActiveInHierarchy) return;
    o->m_ActiveInHierarchy = now;
    TreeChanged();
    // The new value is stored with the object so that RefreshHierarchy can tell when a callback
    // has changed the flag again.
    changed.emplace_back(Ref<SceneObject>(o), now);
    for (auto& c : o->m_Components)
        if (auto* b = ComponentCast<Behaviour>(c.get())) BehaviourScheduler::Get().RefreshRuns(b);
    for (Transform* child : o->m_Transform->m_Children) RefreshFlags(child->GetSceneObject(), now, changed);
}

void World::RefreshHierarchy(SceneObject* obj) {
    // Flags first for the whole subtree, then callbacks in tree order.
    SpareList<std::pair<Ref<SceneObject>, bool>> changedList;
    auto& changed = *changedList;
    const SceneObject* parent = obj->ParentObject();
    RefreshFlags(obj, !parent || parent->m_ActiveInHierarchy, changed);
    // Nothing changes when, for instance, an object is switched on below an inactive parent; then
    // there is neither a notification nor a callback.
    if (changed.empty()) return;
    obj->m_Transform->NotifyChange(Transform::kCHANGE::Active);
    if (Building()) return;
    SpareList<Ref<Behaviour>> behaviourList;
    auto& behaviours = *behaviourList;
    for (auto& [ref, now] : changed) {
        SceneObject* o = ref.Get();
        // An earlier callback may have destroyed this object or switched it back, and the nested
        // refresh has then dealt with it.
        if (!o || o->m_ActiveInHierarchy != now) continue;
        behaviours.clear();
        for (auto& c : o->m_Components)
            if (auto* b = ComponentCast<Behaviour>(c.get())) behaviours.emplace_back(b);
        for (auto& br : behaviours) {
            Behaviour* b = br.Get();
            if (!b || o->m_ActiveInHierarchy != now) continue;
            if (now) {
                Wake(b);
            } else {
                Sleep(b);
                // Routines stop when the object goes inactive, not when a behaviour is merely
                // disabled: OnBehaviourEnabledChanged calls Sleep alone. OnDisable may have
                // destroyed b, hence the test.
                if (br) RoutineScheduler::StopAllOf(b);
            }
        }
    }
}

void World::OnSelfActiveChanged(SceneObject* obj) { RefreshHierarchy(obj); }
void World::OnParentChanged(SceneObject* obj) {
    // A move counts as a tree change even where no active flag changes and RefreshFlags does not
    // tick.
    TreeChanged();
    RefreshHierarchy(obj);
}

void World::EndBuild(SceneObject* root) {
    if (root) m_BuildRoots.emplace_back(root);
    // Builds nest and only the outermost wakes anything: at depth 2 the inner end leaves 1 and
    // keeps its root listed, and the outer end reaches 0 and wakes both.
    if (--m_BuildDepth > 0) return;
    auto roots = std::move(m_BuildRoots);
    m_BuildRoots.clear();
    SpareList<Ref<Behaviour>> behaviourList;
    auto& behaviours = *behaviourList;
    for (auto& r : roots)
        if (r) CollectBehaviours(r.Get(), behaviours);
    for (auto& br : behaviours)
        if (Behaviour* b = br.Get(); b && b->m_SceneObject->m_ActiveInHierarchy) Wake(b);
    // Give the roots' room back unless a callback left a build open.
    roots.clear();
    if (m_BuildRoots.empty()) m_BuildRoots.swap(roots);
}

void World::QueueDestroy(Object* obj) {
    // A second request for the same object is dropped, so it is queued once.
    if (obj->m_DestroyPending) return;
    if (obj->m_Kind == Object::kKIND::Component && dynamic_cast<Transform*>(obj)) {
        Log::Error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    obj->m_DestroyPending = true;
    TreeChanged();
    m_DestroyQueue.emplace_back(obj);
}

void World::ProcessDestroyQueue() {
    // Destroying can queue more; carry those out in the same pass.
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) {
        // Copied out first, since a callback may grow the queue and move its storage. The Ref is
        // empty when an earlier entry, such as a parent, already took the object along.
        Object* obj = m_DestroyQueue[i].Get();
        if (obj) DestroyNow(obj);
    }
    m_DestroyQueue.clear();
}

void World::DestroyNow(Object* obj) {
    TreeChanged();
    if (obj->m_Kind != Object::kKIND::SceneObject) {
        auto* comp = static_cast<Component*>(obj);
        if (obj->m_Kind == Object::kKIND::Component && dynamic_cast<Transform*>(comp)) {
            Log::Error("a Transform cannot be destroyed; destroy its object instead");
            return;
        }
        SceneObject* owner = comp->m_SceneObject;
        Ref<Component> ref(comp);
        if (auto* b = ComponentCast<Behaviour>(comp)) {
            if (b->m_WorldIndex < 0) return; // already on its way out
            int index = b->m_WorldIndex;
            // Marked before the callbacks, so a behaviour that destroys itself again from
            // OnDisable returns at the check above.
            b->m_WorldIndex = -1;
            Sleep(b);
            if (b->m_Awoken) b->OnDestroy();
            RoutineScheduler::StopAllOf(b);
            BehaviourScheduler::Get().CancelInvokes(b, nullptr);
            Unlist(b, index);
        }
        // The callbacks may have destroyed the whole object; then owner is gone too and must not
        // be touched.
        if (!ref) return;
        auto& comps = owner->m_Components;
        auto it = std::find_if(comps.begin(), comps.end(), [comp](auto& c) { return c.get() == comp; });
        if (it != comps.end()) {
            // Taken out of the list before it dies, so its destructor sees the owner without it.
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
            ++owner->m_ComponentChanges;
            TreeChanged();
            dying.reset();
            owner->m_Transform->NotifyChange(Transform::kCHANGE::Components);
        }
        return;
    }
    auto* so = static_cast<SceneObject*>(obj);
    if (so->m_BeingDestroyed) return;
    SpareList<SceneObject*> subtreeList;
    auto& subtree = *subtreeList;
    Collect(so, subtree);
    // The whole subtree is marked before any callback: Wake then calls no OnEnable in it, and
    // InOpenScene stops reporting it.
    for (SceneObject* o : subtree) o->m_BeingDestroyed = true;
    SpareList<Ref<Behaviour>> behaviourList;
    auto& behaviours = *behaviourList;
    for (SceneObject* o : subtree)
        for (auto& c : o->m_Components)
            if (auto* b = ComponentCast<Behaviour>(c.get())) behaviours.emplace_back(b);
    // Separate passes, so every OnDisable comes before the first OnDestroy while the subtree's
    // objects are still in place.
    for (auto& br : behaviours)
        if (Behaviour* b = br.Get()) Sleep(b);
    for (auto& br : behaviours)
        if (Behaviour* b = br.Get(); b && b->m_Awoken && b->m_WorldIndex >= 0) {
            b->m_Awoken = false;
            b->OnDestroy();
        }
    for (auto& br : behaviours)
        if (Behaviour* b = br.Get()) {
            RoutineScheduler::StopAllOf(b);
            BehaviourScheduler::Get().CancelInvokes(b, nullptr);
            Unlist(b, b->m_WorldIndex);
            b->m_WorldIndex = -1;
        }
    // Children created during the callbacks above go too.
    subtree.clear();
    Collect(so, subtree);
    for (SceneObject* o : subtree)
        for (auto& c : o->m_Components)
            if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->m_WorldIndex >= 0) {
                RoutineScheduler::StopAllOf(b);
                BehaviourScheduler::Get().CancelInvokes(b, nullptr);
                Unlist(b, b->m_WorldIndex);
                b->m_WorldIndex = -1;
            }
    if (Transform* parent = so->m_Transform->m_Parent) parent->NotifyChange(Transform::kCHANGE::Children);
    so->m_Transform->RemoveFromParentList();
    for (SceneObject* o : subtree) {
        // All handles end before the first delete, so a destructor cannot reach a dying neighbour
        // through a Ref.
        o->m_Handle->End();
        for (auto& c : o->m_Components) c->m_Handle->End();
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Free(*it);
}

void World::Free(SceneObject* obj) {
    const uint32_t slot = obj->m_WorldSlot;
    // An object that is not in the slot it names is left alone.
    if (slot >= m_Objects.size() || m_Objects[slot] != obj) return;
    SceneObject* last = m_Objects.back();
    // The last object fills the gap: with five objects, freeing slot 1 moves the one in slot 4
    // there and leaves four. Freeing the last one writes it over itself and pops it.
    m_Objects[slot] = last;
    last->m_WorldSlot = slot;
    m_Objects.pop_back();
    // The children were freed before their parent, so these pointers are stale by now.
    obj->m_Transform->m_Children.clear();
    delete obj;
}

void World::DestroySceneObjects(Scene* scene) {
    // Copied, because destroying a root edits the scene's own list; the Refs cover a root
    // destroyed by another's callbacks.
    auto roots = scene->m_Roots;
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) DestroyNow(r.Get());
    scene->m_Roots.clear();
}

// Repeats until nothing is pending, so a behaviour made and woken inside a Start gets its own
// Start in the same call.
void World::RunStarts() {
    while (!m_PendingStart.empty()) {
        auto batch = std::move(m_PendingStart);
        m_PendingStart.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared before the checks: one skipped here because it is disabled is queued again
            // by its next Wake.
            b->m_StartQueued = false;
            if (b->m_Started || b->m_WorldIndex < 0) continue;
            if (!b->m_Enabled || !b->m_SceneObject->m_ActiveInHierarchy) continue;
            b->m_Started = true;
            BehaviourScheduler::Get().RefreshRuns(b);
            b->Start();
        }
    }
}

// Leaves a null in place of erasing, so the other behaviours' indices and any loop over the list
// stay valid until Compact. An index that is -1 or no longer matches b leaves the list untouched.
void World::Unlist(Behaviour* b, int worldIndex) {
    if (worldIndex >= 0 && worldIndex < static_cast<int>(m_Behaviours.size()) && m_Behaviours[worldIndex] == b) {
        m_Behaviours[worldIndex] = nullptr;
        m_FirstHole = std::min(m_FirstHole, static_cast<size_t>(worldIndex));
    }
    BehaviourScheduler::Get().Unlist(b);
}

void World::Broadcast(const std::function<void(Behaviour*)>& call) {
    // A snapshot: behaviours that a call adds are not reached, and ones it destroys are skipped.
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : m_Behaviours)
        if (b && b->m_Awoken && b->IsActiveAndEnabled()) all.emplace_back(b);
    for (auto& r : all)
        if (r) call(r.Get());
}

// Closes the gaps and keeps the order. From A, null, B, null, C with the first hole at 1, B moves
// to 1, C to 2, and the size becomes 3.
void World::Compact() {
    if (m_FirstHole >= m_Behaviours.size()) return;
    size_t out = m_FirstHole;
    m_FirstHole = SIZE_MAX;
    for (size_t i = out; i < m_Behaviours.size(); ++i) {
        if (!m_Behaviours[i]) continue;
        m_Behaviours[out] = m_Behaviours[i];
        m_Behaviours[out]->m_WorldIndex = static_cast<int>(out);
        ++out;
    }
    m_Behaviours.resize(out);
}

void World::Reset() {
    m_DestroyQueue.clear();
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* o : m_Objects)
        if (!o->m_Transform->m_Parent) roots.emplace_back(o);
    for (auto& r : roots)
        if (r) DestroyNow(r.Get());
    // Whatever the callbacks left behind goes without callbacks.
    for (SceneObject* o : std::exchange(m_Objects, {})) delete o;
    TreeChanged();
    // The behaviours have been deleted with their objects, so the entries are dropped without
    // being read.
    m_Behaviours.clear();
    m_FirstHole = SIZE_MAX;
    m_PendingStart.clear();
    m_BuildDepth = 0;
    m_CreationScene = nullptr;
}

} // namespace engine
