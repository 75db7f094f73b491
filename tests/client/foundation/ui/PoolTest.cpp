#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SimplePool.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Slot : public SBehaviour {};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterTemplate("Prefabs/Test/Slot", [](SceneObject& root) { root.AddComponent<Slot>(); });
        m_Template = Resources::Load("Prefabs/Test/Slot");
        auto* canvas = SceneObject::CreateUI("UICanvas");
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
    parent->SetLocalScale({3, 3, 3});
    parent->SetLocalPosition({50, 0, 0});
    size_t before = World::Get().ObjectCount();
    Slot* slot = pooling->Pop<Slot>(parent);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(World::Get().ObjectCount(), before + 1);
    EXPECT_FALSE(slot->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(slot->GetTransform()->Parent(), parent);
    EXPECT_EQ(slot->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(slot->GetTransform()->LocalScale(), Vector3(1, 1, 1));

    pooling->SetDefaultParent(kTAG::UICanvas);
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
    Slot* c = pooling->Pop<Slot>();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(PoolTest, ClearDestroysParkedCopiesAndLeavesTakenOnes) {
    Pooling* pooling = Pooling::Instance();
    pooling->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Slot", false), 3);
    Ref<Slot> taken = pooling->Pop<Slot>(m_Canvas);
    Pool* pool = nullptr;
    pooling->TryGetValue<Slot>(pool);
    Ref<SceneObject> parked = pool->Pop(nullptr);
    pooling->Push(parked->GetComponent<Slot>());
    pooling->Clear<Slot>();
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
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    pool.Push(std::vector<Slot*>{a, b});
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool.Pop(), b);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_NE(pool.Pop(), nullptr) << "an empty pool makes one more";
}

TEST_F(PoolTest, PoolsKeepTheirTemplateWhenItsPathIsRegisteredAgain) {
    auto version = [](const char* mark) {
        return [mark](SceneObject& root) {
            root.AddComponent<Slot>();
            SceneObject::Create(mark, root.GetTransform());
        };
    };
    Resources::RegisterTemplate("Prefabs/Test/Versioned", version("first"));
    Pooling::Instance()->Create<Slot>(Pooling::LoadTemplate("Prefabs/Test/Versioned", false), 0);
    Pooling::Instance()->Create("versioned", Pooling::LoadTemplate("Prefabs/Test/Versioned", false), 0);
    SimplePool<Slot> simple(Resources::Load("Prefabs/Test/Versioned"), m_Canvas, 0, false);
    // Registering again (a second RegisterFoundationTemplates, for one) must not pull the
    // template out from under the pools made before.
    Resources::RegisterTemplate("Prefabs/Test/Versioned", version("second"));

    Slot* pooled = Pooling::Instance()->Pop<Slot>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_NE(pooled->GetTransform()->Find("first"), nullptr);
    SceneObject* plain = Pooling::Instance()->Pop("versioned", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetTransform()->Find("first"), nullptr);
    Slot* simpleCopy = simple.Pop();
    ASSERT_NE(simpleCopy, nullptr);
    EXPECT_NE(simpleCopy->GetTransform()->Find("first"), nullptr);

    PrefabSingleton<Slot> single("Prefabs/Test/Versioned");
    ASSERT_NE(single.Instance(), nullptr);
    EXPECT_NE(single.Instance()->GetTransform()->Find("second"), nullptr) << "a new load finds the new template";
}

TEST_F(PoolTest, TemplatePathsByClass) {
    EXPECT_EQ(PrefabPaths::Count(), 241u);
    EXPECT_EQ(PrefabPaths::GetPath("StaminaChargePopup"), "Prefabs/Common/StageSteminaChargePopup_Design");
    EXPECT_EQ(PrefabPaths::GetPath("UIToastCanvas"), "Prefabs/ToastMessage/ToastCanvas");
    EXPECT_EQ(PrefabPaths::GetPath("StoryMode.StoryTitle"), "Prefabs/Story/Title");
    EXPECT_EQ(PrefabPaths::GetPath<Slot>(), "") << "a class without a template gives the empty path";
}
