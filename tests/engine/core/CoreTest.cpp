/*
 * Covers the engine's basic services: events, random streams, frame systems, cross-thread work and
 * the transform tree. Much of it concerns changes made while something is running, such as
 * handlers and systems that add or remove others from inside their own call. Frame runs one engine
 * frame, and the tests compare what ran before and after it. The transform tests check world and
 * local values against hand-computed geometry.
 */
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

class CoreTest : public EngineTest {};

TEST_F(CoreTest, EventsAddOnceRemoveByOwnerAndTolerateChangesWhileRaised) {
    Event<int> ev;
    int a = 0, b = 0, late = 0;
    int ownerA = 0, ownerB = 0;
    EXPECT_TRUE(ev.AddUnique(&ownerA, [&](int v) { a += v; }));
    // The owner's address is the key, so a second handler for it is refused; had it been added, a
    // would end at 101.
    EXPECT_FALSE(ev.AddUnique(&ownerA, [&](int v) { a += 100 * v; }));
    ev.Add(&ownerB, [&](int v) {
        b += v;
        // The handler for ownerA was added first and has already run, so removing it here doesn't
        // undo a == 1.
        ev.Remove(&ownerA);
        ev.Add(&ownerB, [&](int) { ++late; });
    });
    ev.Invoke(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0) << "handlers added during a raise wait for the next";
    // Removing by owner takes out both of its handlers, the original and the one added during the
    // raise, which leaves the event empty.
    ev.Remove(&ownerB);
    ev.Invoke(1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(ev.Empty());
}

TEST_F(CoreTest, RandomRangesAndSeeding) {
    std::set<int> seen;
    // With 2000 draws over four values, missing one of them is practically impossible, so the set
    // must end up with all four.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the upper bound is never drawn";
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(99);
    int first = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

// The battle's stream and the general one each follow their own seed: draws from one never
// move the other.
TEST_F(CoreTest, TheBattlesStreamAndTheGeneralOneDrawApart) {
    auto draws = [](RandomStream& stream) {
        std::vector<int> values;
        for (int i = 0; i < 6; ++i) values.push_back(stream.Range(0, 1000000));
        return values;
    };
    Random::Battle().Seed(21);
    const std::vector<int> battleAlone = draws(Random::Battle());
    Random::Seed(21);
    const std::vector<int> generalAlone = draws(Random::General());

    Random::Battle().Seed(21);
    Random::Seed(21);
    std::vector<int> battle, general;
    // The draws alternate, so a shared state would shift both sequences away from the ones drawn
    // alone.
    for (int i = 0; i < 6; ++i) {
        battle.push_back(Random::Battle().Range(0, 1000000));
        general.push_back(Random::Range(0, 1000000));
    }
    EXPECT_EQ(battle, battleAlone);
    EXPECT_EQ(general, generalAlone) << "the static draws are the general stream's";

    Random::Battle().Seed(21);
    Random::Seed(22);
    EXPECT_EQ(draws(Random::Battle()), battleAlone) << "seeding the general stream left the battle's alone";
}

// A system's tick may add systems and remove any, itself included, while the phase runs: the
// tick keeps its captured state to its end, systems added wait for the next frame, and one
// removed before its turn is skipped at once.
TEST_F(CoreTest, SystemsAddedOrRemovedDuringATickTakeEffectSafely) {
    std::vector<std::string> ran;
    std::vector<int> added;
    int self = 0, later = 0;
    const std::string label = "a label long enough to live outside the string's own buffer";
    // The label is copied into the closure while self is taken by reference, because the id is
    // assigned after the closure is made. If removal destroyed the running closure, the label
    // pushed at the end would be gone.
    self = Engine::AddSystem(kFRAME_PHASE::AfterUpdate, [&, label] {
        Engine::RemoveSystem(self);
        Engine::RemoveSystem(later);
        // So many additions are likely to make a growing container move its elements while one of
        // them is running.
        for (int i = 0; i < 64; ++i) added.push_back(Engine::AddSystem(kFRAME_PHASE::AfterUpdate, [&ran] { ran.push_back("added"); }));
        ran.push_back(label);
    });
    later = Engine::AddSystem(kFRAME_PHASE::AfterUpdate, [&ran] { ran.push_back("later"); });
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{label})
        << "a system that removes itself runs to the end with what it captured; the added ones wait "
           "for the next frame and the removed one is skipped";
    ran.clear();
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>(64, "added")) << "a removed system never runs again";
    // The added systems refer to the local vector, so they must be removed before it goes out of
    // scope.
    for (int token : added) Engine::RemoveSystem(token);
    ran.clear();
    Frame();
    EXPECT_TRUE(ran.empty());
}

TEST_F(CoreTest, DispatcherRunsWorkFromOtherThreadsOnTheNextFrame) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) MainThreadDispatcher::Post([&] { ++ran; });
    });
    // Joining first guarantees that all hundred posts are queued. The work itself runs inside
    // Frame on this thread, so a plain int is enough for the count.
    worker.join();
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 100);
}

TEST_F(CoreTest, TransformParentingKeepsWorldPositionAndRectMath) {
    SceneObject* a = SceneObject::Create("a");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    a->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    SceneObject* b = SceneObject::Create("b");
    b->GetTransform()->SetPosition({10, 4, 0});
    // Keeping the world position means solving for the local one: (10, 4) minus the parent's (10,
    // 0) is (0, 4), turning back by 90 degrees gives (4, 0), and halving gives (2, 0).
    b->GetTransform()->SetParent(a->GetTransform(), true);
    Vector3 p = b->GetTransform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    Vector3 lp = b->GetTransform()->LocalPosition();
    EXPECT_NEAR(lp.x, 2, 1e-4) << "rotated 90 degrees and scaled by 2 in the parent";
    EXPECT_NEAR(lp.y, 0, 1e-4);
    // Without keeping the world position the local values stay, so the local x of 2 becomes the
    // world x.
    b->GetTransform()->SetParent(nullptr, false);
    EXPECT_NEAR(b->GetTransform()->Position().x, 2, 1e-4);

    SceneObject* canvas = SceneObject::CreateUI("canvas");
    canvas->GetTransform()->SetSizeDelta({800, 600});
    SceneObject* panel = SceneObject::CreateUI("panel", canvas->GetTransform());
    Transform* t = panel->GetTransform();
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    // With anchors stretched over the parent, the size delta is added to the parent's size: 800 -
    // 20 = 780 and 600 - 40 = 560.
    t->SetSizeDelta({-20, -40});
    t->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(t->RectWidth(), 780);
    EXPECT_FLOAT_EQ(t->RectHeight(), 560);
    // The left offset was already 10, half of the 20 taken off the width, so the width stays at
    // 780.
    t->SetOffsetMin({10, 10});
    EXPECT_EQ(t->OffsetMin(), Vector2(10, 10));
    EXPECT_FLOAT_EQ(t->RectWidth(), 780);
    Vector3 corners[4];
    t->GetWorldCorners(corners);
    // The canvas is centred on the origin, which puts its lower left corner at (-400, -300); the
    // offset moves the panel's corner inwards by 10 on both axes.
    EXPECT_NEAR(corners[0].x, -400 + 10, 1e-3);
    EXPECT_NEAR(corners[0].y, -300 + 10, 1e-3);
}

TEST_F(CoreTest, SiblingOrderAndFind) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root->GetTransform());
    SceneObject* b = SceneObject::Create("b", root->GetTransform());
    SceneObject* c = SceneObject::Create("c", b->GetTransform());
    // Moving a to the end shifts b to index 0 and leaves a at 1.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
    // A slash steps down one level per name, starting among the root's children; a name that isn't
    // there gives null.
    EXPECT_EQ(root->GetTransform()->Find("b/c"), c->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("b/x"), nullptr);
    b->GetTransform()->SetParent(c->GetTransform()); // a cycle is refused
    EXPECT_EQ(b->GetTransform()->Parent(), root->GetTransform());
}
