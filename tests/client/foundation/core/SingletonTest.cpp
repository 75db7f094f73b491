/*
 * Checks how a single-instance component is found, created, reduced to one and rebuilt, and how
 * GameManager counts frame time and disposes lists. Instance() is the way in: it returns a
 * component already in the world, or makes one in the persistent scene. Liveness is read through
 * Ref handles and time advances through Frame(), so a test decides when a frame ends.
 */
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Manager : public SingletonGameObject<Manager> {
public:
    int m_Value = 0;
};

class SingletonTest : public EngineTest {};
} // namespace

TEST_F(SingletonTest, FindsAnExistingInstanceOrCreatesExactlyOne) {
    auto* placed = SceneObject::Create("placed")->AddComponent<Manager>();
    size_t objects = World::Get().ObjectCount();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(World::Get().ObjectCount(), objects);
    // Without the reset, the placed component would still be found and the creating path below
    // would not run.
    Engine::Reset();

    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject()->Name(), "(anonymous namespace).Manager");
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(made->GetSceneObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SingletonTest, ADuplicateRemovesItsOwnObjectAtTheEndOfTheFrame) {
    Manager* first = Manager::Instance();
    // A Ref turns false once its target is destroyed, so the duplicate can be checked after the
    // frame without touching a dead pointer.
    Ref<SceneObject> dup(SceneObject::Create("dup"));
    dup->AddComponent<Manager>();
    EXPECT_TRUE(dup);
    Frame();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, DisposeThenInstanceGivesAFreshOne) {
    Manager* first = Manager::Instance();
    first->m_Value = 7;
    Ref<Manager> ref(first);
    first->DisposeObject();
    EXPECT_FALSE(ref) << "disposal destroys at once";
    Manager* second = Manager::Instance();
    EXPECT_EQ(second->m_Value, 0);
}

TEST_F(SingletonTest, PrefabSingletonIsRebuiltWhenItsCopyDied) {
    // The template sets 3 where the class default is 0, so a 3 shows that the component came from
    // the template.
    Resources::RegisterTemplate("Prefabs/Singleton/TestManager", [](SceneObject& root) { root.AddComponent<Manager>()->m_Value = 3; });
    PrefabSingleton<Manager> holder("Prefabs/Singleton/TestManager");
    Manager* a = holder.Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Value, 3);
    Object::DestroyImmediate(a->GetSceneObject());
    Manager* b = holder.Instance();
    ASSERT_NE(b, nullptr) << "a holder whose copy was destroyed builds a new one";
    EXPECT_EQ(b->m_Value, 3);
}

TEST_F(SingletonTest, GameManagerTickSkipsLongFramesAndCountsTimeAwayOnce) {
    GameManager* gm = GameManager::Instance();
    Frame(0.1f); // Start
    gm->ClearTick();
    Frame(0.5f); // above the maximum frame of 1/3 s
    // The long frame is dropped whole, not cut down to 1/3 s, so the tick stays 0.
    EXPECT_FLOAT_EQ(gm->GetTick(), 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(gm->GetTick(), 0.25f);

    gm->ClearTick();
    Engine::SetApplicationFocus(false);
    Frame(90.0f); // the time away arrives as one long frame
    Engine::SetApplicationFocus(true);
    // A repeat with no focus loss in between must add nothing; counting the 90 s twice would read
    // 180.
    Engine::SetApplicationFocus(true);
    EXPECT_NEAR(gm->GetTick(), 90.0f, 1e-3);
}

namespace {
struct Disposable : SBehaviour {
    std::vector<int>* Log = nullptr;
    int Id = 0;
    void DisposeObject() override { Log->push_back(Id); }
};
} // namespace

TEST_F(SingletonTest, DisposeObjectListDisposesEachInOrderAndEmptiesTheList) {
    std::vector<int> log;
    std::vector<Disposable*> list;
    for (int i = 1; i <= 3; ++i) {
        auto* d = SceneObject::Create("d")->AddComponent<Disposable>();
        d->Log = &log;
        d->Id = i;
        list.push_back(d);
    }
    // nullptr gives no type to deduce, hence the explicit argument; a null list is accepted.
    GameManager::DisposeObjectList<Disposable>(nullptr);
    GameManager::DisposeObjectList(&list);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());
}
