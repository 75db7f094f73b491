/*
 * Checks the order and timing of behaviour callbacks, and what creation, activation, moves and
 * destruction do to objects and components. Recorder behaviours append "id.Callback" entries to
 * one global list, which tests clear at chosen points and compare with an exact sequence after
 * stepping frames. Two tests make long pseudo-random runs and compare the engine with a simple
 * model computed on the side. The rest cover templates, lookups, delayed calls and Ref, the handle
 * that turns empty once its target is destroyed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Shared by all recorders, so entries from different objects keep their true relative order. It
// outlives each test and has to be emptied between them.
std::vector<std::string> g_Calls;

class Recorder : public Behaviour {
public:
    std::string m_Id = "?";
    std::function<void(Recorder&)> m_OnUpdate;

protected:
    void Awake() override { g_Calls.push_back(m_Id + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Id + ".OnEnable"); }
    void Start() override { g_Calls.push_back(m_Id + ".Start"); }
    void Update() override {
        g_Calls.push_back(m_Id + ".Update");
        // The hook runs after the ".Update" entry is written, so whatever it triggers appears
        // behind that entry in the list.
        if (m_OnUpdate) m_OnUpdate(*this);
    }
    void LateUpdate() override { g_Calls.push_back(m_Id + ".LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(m_Id + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(m_Id + ".OnDestroy"); }
};

Recorder* Add(SceneObject* o, const std::string& id) {
    // Awake runs inside AddComponent, before the id could be set; a template
    // build shows the id in Awake, so the plain path names "?".
    auto* r = o->AddComponent<Recorder>();
    // On an inactive object Awake has not run yet, so the id set here does show in it later, as in
    // "c.Awake".
    r->m_Id = id;
    return r;
}

class LifecycleTest : public EngineTest {
protected:
    // The base set-up has to be called by hand because this override replaces it. Clearing
    // afterwards also drops anything recorded while it ran.
    void SetUp() override {
        EngineTest::SetUp();
        g_Calls.clear();
    }
};
} // namespace

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
    auto* a = Add(SceneObject::Create("a"), "a");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    // Waking and enabling happen at once, but Start waits for the first frame.
    EXPECT_FALSE(a->HasStarted());
    g_Calls.clear();
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangesFollowTheHierarchy) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    // Switched off before the recorder is added, so adding it calls nothing.
    child->SetActive(false);
    Add(child, "c");
    EXPECT_TRUE(g_Calls.empty()) << "an inactive object wakes only when activated";

    // The parent goes off before the child goes on, so the child's own flag turns while its
    // hierarchy flag stays false and no callback is due.
    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_Calls.clear();

    parent->SetActive(false);
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.OnDisable"})) << "no per-frame calls while inactive";
    g_Calls.clear();

    parent->SetActive(true);
    Frame();
    // No frame ran during the first active spell, so Start is still owed and comes now. Awake
    // already ran and is not repeated.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

// Through a long run of activations and moves, every object's hierarchy flag is its own flag and
// its ancestors', and the calls are those of the objects whose flag turned, in tree order.
TEST_F(LifecycleTest, HierarchyFlagsAndCallsFollowEveryActivationAndMove) {
    // Three roots, the rest under earlier objects: chains and branches.
    const int parents[] = {-1, -1, -1, 0, 3, 4, 1, 6, 6, 5, 2, 10};
    constexpr uint32_t kCOUNT = std::size(parents);
    std::vector<SceneObject*> objects;
    // Each entry is the index of an object made earlier, so the lookup is already filled.
    // Following the entries back from 9 gives the chain o0, o3, o4, o5, o9.
    for (int p : parents) {
        Transform* parent = p < 0 ? nullptr : objects[static_cast<size_t>(p)]->GetTransform();
        objects.push_back(SceneObject::Create("o" + std::to_string(objects.size()), parent));
        Add(objects.back(), std::to_string(objects.size() - 1));
    }
    // Works the flag out from scratch by walking up to the root, without relying on the value the
    // engine keeps.
    auto expectedFlag = [](const SceneObject* o) {
        for (; o; o = o->ParentObject())
            if (!o->ActiveSelf()) return false;
        return true;
    };
    // Lists a subtree with parents before children by inserting each object's children right
    // behind it while walking. From o1 the list grows from {1} to {1, 6} to {1, 6, 7, 8}. The loop
    // uses an index because inserting can move the storage and invalidate iterators.
    auto preorder = [](SceneObject* top) {
        std::vector<SceneObject*> order{top};
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& children = order[i]->GetTransform()->Children();
            std::vector<SceneObject*> kids;
            for (Transform* c : children) kids.push_back(c->GetSceneObject());
            order.insert(order.begin() + static_cast<long>(i) + 1, kids.begin(), kids.end());
        }
        return order;
    };
    // Drops the wake-up entries of the build, so each step sees only its own calls.
    g_Calls.clear();
    // A fixed seed repeats the same steps on every run, so a failure can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of this kind of generator repeat after short
        // cycles. The multiplication wraps, which is well defined for unsigned values.
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 200; ++step) {
        SceneObject* target = objects[next(kCOUNT)];
        std::vector<bool> before;
        for (SceneObject* o : objects) before.push_back(o->ActiveInHierarchy());
        std::string what;
        // About two steps in three switch an object and the others move one. Setting a flag to the
        // value it already has is included and must cause no calls.
        if (next(3) != 0) {
            const bool active = next(2) == 0;
            what = target->Name() + (active ? " on" : " off");
            target->SetActive(active);
        } else {
            SceneObject* under = objects[next(kCOUNT)];
            // Moving an object under itself or its own descendant would close a loop in the tree,
            // so such a pick becomes a move to the root.
            const bool toRoot = under == target || under->GetTransform()->IsChildOf(target->GetTransform());
            what = target->Name() + " under " + (toRoot ? "the scene" : under->Name());
            target->GetTransform()->SetParent(toRoot ? nullptr : under->GetTransform());
        }
        std::vector<std::string> expectedCalls;
        // Only the target and what lies below it can change, so this walk yields the expected
        // calls in order. A move leaves the subtree's inner shape alone, so walking it afterwards
        // gives the right order.
        for (SceneObject* o : preorder(target)) {
            const size_t i = static_cast<size_t>(std::find(objects.begin(), objects.end(), o) - objects.begin());
            EXPECT_EQ(o->ActiveInHierarchy(), expectedFlag(o)) << what << ": " << o->Name();
            if (o->ActiveInHierarchy() != before[i])
                expectedCalls.push_back(std::to_string(i) + (o->ActiveInHierarchy() ? ".OnEnable" : ".OnDisable"));
        }
        // Covers the objects outside the moved subtree too, whose flags must not have been
        // touched.
        for (SceneObject* o : objects) EXPECT_EQ(o->ActiveInHierarchy(), expectedFlag(o)) << what << ": " << o->Name();
        EXPECT_EQ(g_Calls, expectedCalls) << what;
        g_Calls.clear();
    }
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCalls) {
    auto* a = Add(SceneObject::Create("a"), "a");
    // Gets Start out of the way first, so the final list holds just the two switches and shows
    // that the frame between them added nothing.
    Frame();
    g_Calls.clear();
    a->SetEnabled(false);
    Frame();
    a->SetEnabled(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* a = Add(SceneObject::Create("a"), "a");
    g_Calls.clear();
    // Empty until the first update fills it, which limits the hook to a single addition over both
    // frames.
    Ref<Recorder> added;
    a->m_OnUpdate = [&](Recorder& self) {
        if (!added) {
            added = Add(self.GetSceneObject(), "b");
        }
    };
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Start", "a.Update", "?.Awake", "?.OnEnable", "a.LateUpdate"}));
    g_Calls.clear();
    Frame();
    // The new component's Start comes ahead of all updates of the frame, including those of the
    // older one.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsRefUntilEndOfFrameImmediateDoesNot) {
    auto* b = Add(SceneObject::Create("b"), "b");
    SceneObject* host = SceneObject::Create("host");
    auto* a = Add(host, "a");
    Frame();
    g_Calls.clear();

    // The raw pointers will dangle once their targets go, so the hooks and the final checks go
    // through these Refs.
    Ref<SceneObject> hostRef(host);
    Ref<Recorder> bRef(b);
    bool sawHostDuringFrame = false;
    b->m_OnUpdate = [&](Recorder&) {
        Object::Destroy(hostRef.Get());
        // Both parts matter: the Ref still reaches the object, and the object already knows that
        // it is due to go.
        sawHostDuringFrame = hostRef && hostRef->IsDestroyPending();
    };
    a->m_OnUpdate = [&](Recorder&) { Object::DestroyImmediate(bRef.Get()); };
    Frame();
    EXPECT_TRUE(sawHostDuringFrame) << "a deferred destroy leaves the object alive until the end of the frame";
    EXPECT_FALSE(hostRef) << "and gone after it";
    EXPECT_FALSE(bRef);
    // b destroys a's object for the end of the frame; a then destroys b at once,
    // so b misses its late update while a still gets its own.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.Update", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentDuringUpdateAndDestroyInsideOnDestroy) {
    SceneObject* o = SceneObject::Create("o");
    auto* a = Add(o, "a");
    auto* b = Add(o, "b");
    Frame();
    g_Calls.clear();
    // The destroy is deferred, so b still gets its update and late update in this frame and leaves
    // after them. Only one more frame is stepped, so the hook does not run again with b gone.
    a->m_OnUpdate = [&](Recorder&) { Object::Destroy(b); };
    Frame();
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "b.OnDisable", "b.OnDestroy"}));
}

namespace {
class PlainPart : public Component {};
} // namespace

// Each kind of component, destroyed at the end of the frame or at once: a transform stays with
// one error, a plain component goes quietly, a behaviour goes with its last callbacks.
TEST_F(LifecycleTest, EveryComponentButTheTransformCanBeDestroyed) {
    enum class kPART { Transform, Plain, Behaviour };
    // Calls lists what may be recorded after the destroy request. A deferred destroy lets the
    // behaviour finish the frame first, while an immediate one goes straight to the last two
    // callbacks.
    struct Case {
        kPART Part;
        bool Immediate;
        int Errors;
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        {kPART::Transform, false, 1, {}},
        {kPART::Transform, true, 1, {}},
        {kPART::Plain, false, 0, {}},
        {kPART::Plain, true, 0, {}},
        {kPART::Behaviour, false, 0, {"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        {kPART::Behaviour, true, 0, {"r.OnDisable", "r.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("o");
        Ref<SceneObject> owner(o);
        // The casts give the branches a common type, as Transform and PlainPart pointers do not
        // convert to each other.
        Component* part = c.Part == kPART::Transform ? static_cast<Component*>(o->GetTransform())
                          : c.Part == kPART::Plain   ? static_cast<Component*>(o->AddComponent<PlainPart>())
                                                     : Add(o, "r");
        Ref<Component> ref(part);
        // Counted with the new part included, so a successful destroy must leave exactly one
        // fewer.
        const size_t count = o->Components().size();
        // Lets Start and a first round of updates pass before the list is cleared, so they do not
        // mix with the calls under test.
        Frame();
        g_Calls.clear();
        LogCapture log;
        if (c.Immediate)
            Object::DestroyImmediate(part);
        else
            Object::Destroy(part);
        // Also run after an immediate destroy, to show that no call arrives late.
        Frame();
        const std::string what = std::to_string(static_cast<int>(c.Part)) + (c.Immediate ? " at once" : " deferred");
        EXPECT_EQ(log.Count(kLOG_LEVEL::Error), c.Errors) << what;
        ASSERT_TRUE(owner) << what;
        EXPECT_EQ(static_cast<bool>(ref), c.Part == kPART::Transform) << what;
        EXPECT_EQ(o->Components().size(), c.Part == kPART::Transform ? count : count - 1) << what;
        EXPECT_EQ(o->GetTransform()->GetSceneObject(), o) << what;
        EXPECT_EQ(g_Calls, c.Calls) << what;
        Object::DestroyImmediate(o);
    }
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParentAndDestroyChildren) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* c1 = SceneObject::Create("c1", root->GetTransform());
    SceneObject* c2 = SceneObject::Create("c2", root->GetTransform());
    Ref<SceneObject> r1(c1), r2(c2), rr(root);
    SceneObject::DestroyChildren(root->GetTransform());
    // DestroyChildren is deferred like Destroy, so both children still count until the frame ends.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2);
    Frame();
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r2);

    // The inner call runs first and makes "mid", so "deep" lies two levels under the root and the
    // destroy has to go beyond direct children.
    SceneObject* deep = SceneObject::Create("deep", SceneObject::Create("mid", root->GetTransform())->GetTransform());
    Ref<SceneObject> rd(deep);
    Object::DestroyImmediate(root);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rd);
    Object::Destroy(rd.Get()); // on a destroyed target: nothing happens
    Frame();
}

// Objects made and destroyed in mixed order, subtrees and single leaves, at once and deferred:
// the world's count is always the number of objects a Ref still reaches, and each destroyed
// object takes exactly its own subtree with it.
TEST_F(LifecycleTest, TheWorldKeepsEveryLiveObjectThroughMixedDestruction) {
    // Objects that exist before the run are counted once here and added to each later comparison.
    const size_t baseline = World::Get().ObjectCount();
    std::vector<Ref<SceneObject>> refs;
    uint32_t seed = 777;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // Entries are never removed from refs. A destroyed object's Ref turns empty and adds nothing
    // to the count.
    auto alive = [&refs] {
        size_t n = 0;
        for (auto& r : refs) n += r ? 1 : 0;
        return n;
    };
    for (int step = 0; step < 300; ++step) {
        std::vector<SceneObject*> live;
        for (auto& r : refs)
            if (r) live.push_back(r.Get());
        // Creates when nothing is alive, and otherwise about two times in three, so the population
        // tends to grow and trees become deep enough to matter.
        if (live.empty() || next(3) != 0) {
            Transform* parent = live.empty() || next(4) == 0 ? nullptr : live[next(static_cast<uint32_t>(live.size()))]->GetTransform();
            refs.emplace_back(SceneObject::Create("o" + std::to_string(step), parent));
        } else {
            SceneObject* doomed = live[next(static_cast<uint32_t>(live.size()))];
            // Collected before the destroy, while the hierarchy can still be asked, and held as
            // Refs because raw pointers could not be checked afterwards.
            std::vector<Ref<SceneObject>> below;
            for (SceneObject* o : live)
                if (o != doomed && o->GetTransform()->IsChildOf(doomed->GetTransform())) below.emplace_back(o);
            const size_t before = alive();
            if (next(2) == 0) {
                Object::DestroyImmediate(doomed);
            } else {
                Object::Destroy(doomed);
                Frame();
            }
            // With 10 alive and 3 below the chosen one, 6 must remain: more would mean a survivor
            // in the subtree, fewer a loss outside it.
            EXPECT_EQ(alive(), before - 1 - below.size()) << "step " << step;
            for (auto& b : below) EXPECT_FALSE(b) << "step " << step;
        }
        // Stops the test at the first mismatch, since all later counts would be off as well.
        ASSERT_EQ(World::Get().ObjectCount(), baseline + alive()) << "step " << step;
    }
    for (auto& r : refs) {
        if (r) {
            EXPECT_EQ(r->GetTransform()->GetSceneObject(), r.Get());
        }
    }
}

TEST_F(LifecycleTest, TemplateCopiesWakeAfterTheWholeBuild) {
    // The ids are set after AddComponent and still show up in the Awake entries below, because a
    // template's components wake only once this function has finished.
    Resources::RegisterTemplate("Prefabs/Test/Panel", [](SceneObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->m_Id = "root";
        auto* child = SceneObject::Create("Child", root.GetTransform());
        child->AddComponent<Recorder>()->m_Id = "child";
        auto* hidden = SceneObject::Create("Hidden", root.GetTransform());
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>()->m_Id = "hidden";
    });
    SceneObject* parent = SceneObject::Create("parent");
    auto t = Resources::Load("Prefabs/Test/Panel");
    ASSERT_NE(t, nullptr);
    SceneObject* copy = Instantiate(*t, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    EXPECT_EQ(parent->GetTransform()->GetChild(0), copy->GetTransform());
    // "hidden" is missing since its object was switched off during the build. Each parent is fully
    // awake and enabled before its child.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_NE(copy->GetTransform()->Find("Hidden"), nullptr);
    // The search skips inactive objects unless true is passed, so the hidden recorder is found
    // only by the second call.
    EXPECT_EQ(copy->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(copy->GetComponentsInChildren<Recorder>(true).size(), 3u);

    SceneObject* second = Instantiate(*t, parent->GetTransform());
    EXPECT_NE(second, copy);
    EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 1);
}

TEST_F(LifecycleTest, UnknownTemplateAndSceneGiveNothingAndOneError) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("Prefabs/Nope"), nullptr);
    EXPECT_EQ(Instantiate(std::string("Prefabs/Nope2")), nullptr);
    // One error comes from each of the two failed lookups, and none is reported twice.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 2);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root->GetTransform());
    SceneObject* b = SceneObject::Create("B", a->GetTransform());
    b->SetTag("Player");
    Add(b, "b");
    EXPECT_EQ(SceneObject::Find("B"), b);
    EXPECT_EQ(SceneObject::Find("Root/A/B"), b);
    // A path has to name every level, and B lies under A, so leaving A out finds nothing. A bare
    // name is found at any depth.
    EXPECT_EQ(SceneObject::Find("Root/B"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), b);
    EXPECT_EQ(FindObjectOfType<Recorder>()->GetSceneObject(), b);
    // Hides b as well: its own flag stays on, but the searches go by the state of the whole
    // hierarchy.
    a->SetActive(false);
    EXPECT_EQ(SceneObject::Find("B"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->GetSceneObject(), b);
    // The search upwards begins at the object itself, so b's own transform is the answer and not
    // that of A.
    EXPECT_EQ(b->GetComponentInParent<Transform>(true), b->GetTransform());
}

TEST_F(LifecycleTest, DelayedCallsRunOnScaledTimeAndCancel) {
    auto* a = Add(SceneObject::Create("a"), "a");
    int fired = 0, named = 0;
    a->Invoke("tick", [&] { ++fired; }, 0.5f);
    // Registers the action under a name so that it can be invoked by name alone, while "tick"
    // brings its function along.
    a->RegisterAction("Named", [&] { ++named; });
    a->Invoke("Named", 0.25f);
    EXPECT_TRUE(a->IsInvoking("tick"));
    Engine::StepFrames(12, 1.0f / 60.0f); // 0.2 s
    EXPECT_EQ(named, 0);
    // 18 frames in all make 0.3 s, past the 0.25 s of "Named" but short of the 0.5 s of "tick".
    Engine::StepFrames(6, 1.0f / 60.0f); // 0.3 s
    EXPECT_EQ(named, 1);
    Time::SetTimeScale(0);
    Engine::StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0) << "paused time holds delayed calls back";
    Time::SetTimeScale(1);
    // "tick" still has about 0.2 s to go, so without the cancel it would fire within the next 60
    // frames.
    a->CancelInvoke();
    Engine::StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    LogCapture log;
    a->Invoke("Missing", 0.1f);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
}

TEST_F(LifecycleTest, AnUnknownActionIsReportedOncePerName) {
    // Behaviours call their actions every frame; a typo must not flood the log.
    auto* a = Add(SceneObject::Create("a"), "a");
    auto* b = Add(SceneObject::Create("b"), "b");
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        a->Invoke("Missing", 0.1f);
        // Shares its report with the Invoke above: the same name on the same behaviour is logged
        // once, whichever call meets it first.
        EXPECT_FALSE(a->CallAction("Missing"));
        a->Invoke("Other", 0.1f);
        b->Invoke("Missing", 0.1f);
    }
    EXPECT_EQ(log.CountContaining("Missing"), 2) << "once on each behaviour";
    EXPECT_EQ(log.CountContaining("Other"), 1);
    // A name that was not found is not queued, so nothing is left waiting to fire.
    EXPECT_FALSE(a->IsInvoking("Missing"));
}

namespace {
// True when a call of IsAlive with a P compiles, which lets a test assert that some argument types
// are rejected without failing to build.
template <typename P>
concept AliveTakes = requires(P p) { IsAlive(p); };
} // namespace

TEST_F(LifecycleTest, OnlyARefTellsADestroyedObject) {
    EXPECT_FALSE(AliveTakes<const SceneObject*>) << "a raw pointer cannot tell a destroyed object";
    EXPECT_TRUE(AliveTakes<Ref<SceneObject>>);
    Ref<SceneObject> ref(SceneObject::Create("doomed"));
    EXPECT_TRUE(IsAlive(ref));
    Object::Destroy(ref.Get());
    // A pending destroy still counts as alive, and only the end of the frame empties the Ref.
    EXPECT_TRUE(IsAlive(ref)) << "until the end of the frame";
    Frame();
    EXPECT_FALSE(IsAlive(ref));
}
