/*
 * Checks how pools hand out, take back and drop copies of a template. Pooling keeps its pools by
 * class or by name and gives back the copy parked first, while SimplePool gives back the one
 * parked last; both make a new copy when none is parked. The template has to be registered before
 * it is loaded, and a pool then holds on to the one it was made with. The last test checks the
 * lookup from class names to template paths.
 */
#include <functional>
#include <memory>

#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SimplePool.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Has no behaviour of its own: its type is the key for the pools by class and the component that
// they and SimplePool return.
class Slot : public SBehaviour {};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterTemplate("Prefabs/Test/Slot", [](SceneObject& root) { root.AddComponent<Slot>(); });
        m_Template = Resources::Load("Prefabs/Test/Slot");
        auto* canvas = SceneObject::CreateUI("UICanvas");
        // The tag lets SetDefaultParent(kTAG::UICanvas) find this canvas later.
        canvas->SetTag("UICanvas");
        m_Canvas = canvas->GetTransform();
    }
    std::shared_ptr<const Template> m_Template;
    Transform* m_Canvas = nullptr;
};
} // namespace

TEST_F(PoolTest, AnEmptyPoolGrowsByOneAndHandsOutAResetInactiveCopy) {
    Pooling* pooling = Pooling::Instance();
    pooling->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Slot", false), 0);
    pooling->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Slot", false), 5); // exists: adds nothing
    Pool* pool = nullptr;
    ASSERT_TRUE(pooling->TryGetValue<Slot>(pool));
    EXPECT_EQ(pool->ParkedCount(), 0u);

    Transform* parent = SceneObject::Create("parent")->GetTransform();
    // With this parent a copy that kept its place in the world would show a local scale of 1/3 and
    // a shifted position, so the checks below prove that the local values are reset.
    parent->SetLocalScale({3, 3, 3});
    parent->SetLocalPosition({50, 0, 0});
    size_t before = World::Get().ObjectCount();
    Slot* slot = pooling->Pop<Slot>(parent);
    ASSERT_NE(slot, nullptr);
    // An empty pool makes exactly one copy for a request and no reserve.
    EXPECT_EQ(World::Get().ObjectCount(), before + 1);
    // A copy from a pool by class comes out inactive, so the caller can fill it before switching
    // it on.
    EXPECT_FALSE(slot->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(slot->GetTransform()->Parent(), parent);
    EXPECT_EQ(slot->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(slot->GetTransform()->LocalScale(), Vector3(1, 1, 1));

    pooling->SetDefaultParent(kTAG::UICanvas);
    // Without a parent argument the copy goes under the default parent set just before.
    Slot* other = pooling->Pop<Slot>();
    EXPECT_EQ(other->GetTransform()->Parent(), m_Canvas);
    EXPECT_EQ(pooling->Pop<PoolTest>(), nullptr) << "no pool of that class";
}

TEST_F(PoolTest, PoolingIsFirstInFirstOutAndParksACopyOnce) {
    Pooling* pooling = Pooling::Instance();
    pooling->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Slot", false), 0);
    Slot* a = pooling->Pop<Slot>();
    Slot* b = pooling->Pop<Slot>();
    pooling->Push(a);
    pooling->Push(b);
    LogCapture log;
    pooling->Push(a); // a second push would hand a to two owners later
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1);
    EXPECT_EQ(pooling->Pop<Slot>(), a);
    EXPECT_EQ(pooling->Pop<Slot>(), b);
    // The queue is empty again at this point. Had the second push of a been accepted, a would come
    // out here while its first taker still had it.
    Slot* c = pooling->Pop<Slot>();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(PoolTest, ClearDestroysParkedCopiesAndLeavesTakenOnes) {
    Pooling* pooling = Pooling::Instance();
    pooling->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Slot", false), 3);
    // A Ref turns false once its object is destroyed, so it can be tested after the clear, where a
    // raw pointer would dangle.
    Ref<Slot> taken = pooling->Pop<Slot>(m_Canvas);
    Pool* pool = nullptr;
    pooling->TryGetValue<Slot>(pool);
    // Takes a copy out just to get a Ref to it, then parks it again, so that the fate of a parked
    // copy can be watched.
    Ref<SceneObject> parked = pool->Pop(nullptr);
    pooling->Push(parked->GetComponent<Slot>());
    pooling->Clear<Slot>();
    // Gives the destruction a frame to take effect before the Refs are read.
    Frame();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(parked);
    EXPECT_FALSE(pooling->HasKey<Slot>());

    pooling->Create("unit", Pooling::LoadTemplate("Prefabs/Test/Slot", false), 1);
    SceneObject* unit = pooling->Pop("unit", nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->ActiveSelf()) << "plain objects come out active";
    EXPECT_EQ(pooling->Pop("nobody", nullptr), nullptr);
}

TEST_F(PoolTest, SimplePoolIsLastInFirstOut) {
    SimplePool<Slot> pool(m_Template, m_Canvas, 2, true);
    Slot* a = pool.Pop();
    Slot* b = pool.Pop();
    // SimplePool hands out active copies, unlike the pools by class, and switches them off when
    // they are pushed.
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    // The list is pushed in order, so b ends on top and comes out first.
    pool.Push(std::vector<Slot*>{a, b});
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool.Pop(), b);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_NE(pool.Pop(), nullptr) << "an empty pool makes one more";
}

TEST_F(PoolTest, PoolsKeepTheirTemplateWhenItsPathIsRegisteredAgain) {
    // Each builder holds a token, so the test can see whether its template is still alive.
    auto version = [](const char* mark, std::shared_ptr<int> token) {
        // The builder keeps its own copy of the token, so the token lives as long as the builder
        // does. The child named after the mark shows which version a copy was built from.
        return [mark, token](SceneObject& root) {
            root.AddComponent<Slot>();
            SceneObject::Create(mark, root.GetTransform());
        };
    };
    const std::string path = "Prefabs/Test/Versioned";
    struct Holder {
        const char* Name;
        // Makes the pool; then pops one copy from it, and drops it.
        std::function<void()> Make;
        std::function<SceneObject*()> Pop;
        std::function<void()> Drop;
    };
    // Declared before the holders because their functions capture it by reference and fill, use
    // and reset it.
    std::unique_ptr<SimplePool<Slot>> simple;
    const std::vector<Holder> holders = {
        {"pool by class", [&] { Pooling::Instance()->Create<Slot>(Pooling::LoadTemplate(path, false), 0); },
         [] { Slot* s = Pooling::Instance()->Pop<Slot>(); return s ? s->GetSceneObject() : nullptr; },
         [] { Pooling::Instance()->Clear<Slot>(); }},
        {"pool by key", [&] { Pooling::Instance()->Create("versioned", Pooling::LoadTemplate(path, false), 0); },
         [] { return Pooling::Instance()->Pop("versioned", nullptr); }, [] { Pooling::Instance()->Clear("versioned"); }},
        {"simple pool", [&] { simple = std::make_unique<SimplePool<Slot>>(Resources::Load(path), m_Canvas, 0, false); },
         [&] { Slot* s = simple->Pop(); return s ? s->GetSceneObject() : nullptr; }, [&] { simple.reset(); }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.Name);
        auto token = std::make_shared<int>(1);
        // Watches the token without keeping it alive.
        std::weak_ptr<int> firstAlive = token;
        // The token is moved in, so the test holds no reference of its own; otherwise it would
        // never expire.
        Resources::RegisterTemplate(path, version("first", std::move(token)));
        // The pools are made with no copies in reserve, so the Pop after the second registration
        // has to build from the template the pool holds.
        holder.Make();
        // Registering again (a second RegisterFoundationTemplates, for one) must not pull the
        // template out from under the pool made before.
        Resources::RegisterTemplate(path, version("second", nullptr));
        ASSERT_FALSE(firstAlive.expired()) << "the pool still holds the first template";
        SceneObject* copy = holder.Pop();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->GetTransform()->Find("first"), nullptr);
        holder.Drop();
        // The path now leads to the second template, so the pool was the last owner of the first
        // one.
        EXPECT_TRUE(firstAlive.expired()) << "and lets it go with the pool";
    }

    // Made after the last registration, so loading by path gives the second version.
    PrefabSingleton<Slot> single(path);
    ASSERT_NE(single.Instance(), nullptr);
    EXPECT_NE(single.Instance()->GetTransform()->Find("second"), nullptr) << "a new load finds the new template";
}

TEST_F(PoolTest, TemplatePathsByClass) {
    EXPECT_EQ(PrefabPaths::Count(), 253u);
    EXPECT_EQ(PrefabPaths::GetPath("CommonAssetSlot"), "Prefabs/Common/CommonAssetSlot");
    // A path cannot be worked out from the class name: folder and file name may both differ, as
    // here and in the next two lines. A class that is renamed needs its entry changed as well.
    EXPECT_EQ(PrefabPaths::GetPath("StaminaChargePopup"), "Prefabs/Common/StageSteminaChargePopup_Design");
    EXPECT_EQ(PrefabPaths::GetPath("UIToastCanvas"), "Prefabs/ToastMessage/ToastCanvas");
    EXPECT_EQ(PrefabPaths::GetPath("StoryMode.StoryTitle"), "Prefabs/Story/Title");
    EXPECT_EQ(PrefabPaths::GetPath<Slot>(), "") << "a class without a template gives the empty path";
}
