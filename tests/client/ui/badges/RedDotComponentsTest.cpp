/*
 * Runs the badge components against a live RedDotManager and checks when their image goes on and
 * off. The fixture loads a small key tree, and Make builds a sleeping owner with a hidden image.
 * The tests wake the owner in most cases, change node states through SetState and read the image
 * back. They also check that a component which is rebound or destroyed leaves no handler on the
 * node or event it listened to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "engine/core/Event.h"
#include "support/EngineTest.h"

namespace {

class RedDotComponentsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RedDotTreeConfig config;
        config.nodes = {{"Mail", ""}, {"Mail.Normal", "Mail"}, {"Character", ""}, {"Character.Slot_{0}", "Character"},
                        {"Character.Slot_{0}.Book_{1}", "Character.Slot_{0}"}};
        Badges().Initialization(config);
    }
    void TearDown() override {
        // The manager is a singleton and would carry lit nodes into the next test, so it goes
        // before the engine is torn down.
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        EngineTest::TearDown();
    }
    static RedDotManager& Badges() { return *RedDotManager::Instance(); }

    // An owner object, made inactive so that its component's fields are set
    // before it wakes, with one badge image below it.
    template <typename T>
    T* Make(engine::SceneObject*& image) {
        engine::SceneObject* owner = engine::SceneObject::Create("Owner");
        owner->SetActive(false);
        image = engine::SceneObject::Create("RedDot");
        image->GetTransform()->SetParent(owner->GetTransform(), false);
        image->SetActive(false);
        T* component = owner->AddComponent<T>();
        component->m_RedDotImage.emplace_back(image);
        return component;
    }
};

TEST_F(RedDotComponentsTest, AReusedManualCellFollowsOnlyItsNewKey) {
    engine::SceneObject* image = nullptr;
    auto* cell = Make<RedDotManualComponent>(image);
    cell->m_RedDotKey = "Character.Slot_{0}";
    cell->GetSceneObject()->SetActive(true);

    cell->Initialize({5});
    Badges().SetState("Character.Slot_5", true);
    EXPECT_TRUE(image->ActiveSelf());
    cell->Initialize({6});
    EXPECT_FALSE(image->ActiveSelf()) << "the new key's state";
    // Slot_5 is still lit, and lighting a lit key raises no change, so it is switched off first to
    // make the second call a real one.
    Badges().SetState("Character.Slot_5", false);
    Badges().SetState("Character.Slot_5", true);
    EXPECT_FALSE(image->ActiveSelf()) << "the old key no longer reaches the cell";
    EXPECT_EQ(cell->BoundKey(), "Character.Slot_6");

    // Ids whose key matches no template: the badge keeps what it showed, and the old node lets go.
    Badges().SetState("Character.Slot_6", true);
    cell->m_RedDotKey = "Nowhere.Slot_{0}";
    cell->Initialize({1});
    EXPECT_TRUE(image->ActiveSelf());
    Badges().SetState("Character.Slot_6", false);
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_TRUE(Badges().FindNode("Character.Slot_6")->OnStateChanged.Empty());

    // A destroyed cell hides its badge and leaves no handler behind.
    cell->m_RedDotKey = "Character.Slot_{0}";
    cell->Initialize({7});
    engine::Object::DestroyImmediate(cell->GetSceneObject());
    EXPECT_TRUE(Badges().FindNode("Character.Slot_7")->OnStateChanged.Empty());
}

TEST_F(RedDotComponentsTest, AnAutomaticBadgeFollowsItsKeyOnlyWhileEnabled) {
    engine::SceneObject* image = nullptr;
    auto* badge = Make<RedDotAutomaticComponent>(image);
    badge->m_RedDotKey = "Mail";
    // Mail becomes lit through its child before the owner wakes. No change follows, so the badge
    // has to read the node's state on enabling.
    Badges().SetState("Mail.Normal", true);
    badge->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(image->ActiveSelf()) << "the current state on enabling";

    badge->SetEnabled(false);
    EXPECT_FALSE(image->ActiveSelf()) << "disabled while the node stays lit";
    Badges().SetState("Mail.Normal", false);
    Badges().SetState("Mail.Normal", true);
    EXPECT_FALSE(image->ActiveSelf());
    badge->SetEnabled(true);
    EXPECT_TRUE(image->ActiveSelf());
    Badges().SetState("Mail.Normal", false);
    EXPECT_FALSE(image->ActiveSelf());

    // A key without a template leaves the images alone.
    engine::SceneObject* other = nullptr;
    auto* unknown = Make<RedDotAutomaticComponent>(other);
    // Make leaves the image hidden. It is shown here so that hiding it after a failed lookup would
    // be noticed.
    other->SetActive(true);
    unknown->m_RedDotKey = "Nowhere";
    unknown->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_TRUE(unknown->BoundKey().empty());
}

TEST_F(RedDotComponentsTest, AConditionalBadgeFollowsTheOwnersValueAndTheLitLeaves) {
    engine::SceneObject* image = nullptr;
    auto* badge = Make<RedDotConditionalComponent>(image);
    badge->GetSceneObject()->SetActive(true);
    int shown = 5;
    engine::Event<int> selected;
    Badges().SetState("Character.Slot_5.Book_1", true);
    // The callbacks read the owner's value, add a handler, remove it, test a lit leaf's ids
    // against the value and turn a key into ids. Character.Slot_5.Book_1 gives {5, 1}, so front()
    // is 5 and equals shown. The event's own address is the owner under which the handler is added
    // and removed.
    badge->Initialize<int, int>(
        [&shown] { return shown; }, [&selected](std::function<void(int)> handler) { selected.Add(&selected, std::move(handler)); },
        [&selected](std::function<void(int)>) { selected.Remove(&selected); },
        [](const std::vector<int64_t>& ids, const int& value) { return ids.front() == value; }, RedDotManager::GetIdsFromKey);
    EXPECT_TRUE(image->ActiveSelf());

    // The getter and the event argument must agree, so both become 6. The one lit leaf still has 5
    // as its first id.
    shown = 6;
    selected.Invoke(6);
    EXPECT_FALSE(image->ActiveSelf()) << "an esper without a lit key";
    // No Invoke is needed: the new leaf's ids {6, 2} match the value 6.
    Badges().SetState("Character.Slot_6.Book_2", true);
    EXPECT_TRUE(image->ActiveSelf()) << "a change of the lit leaves re-tests";
    Badges().SetState("Character.Slot_6.Book_2", false);
    EXPECT_FALSE(image->ActiveSelf());
    shown = 5;
    selected.Invoke(5);
    EXPECT_TRUE(image->ActiveSelf());

    // The callbacks hold the locals by reference, so the component is destroyed while they are
    // still alive.
    engine::Object::DestroyImmediate(badge->GetSceneObject());
    EXPECT_TRUE(selected.Empty()) << "the owner's event lets go";
    Badges().SetState("Character.Slot_5.Book_1", false); // reaches no destroyed component
}

TEST_F(RedDotComponentsTest, AConditionalBadgeThatNeverWokeLeavesEveryListWhenItsOwnerGoes) {
    engine::SceneObject* image = nullptr;
    auto* badge = Make<RedDotConditionalComponent>(image);
    int asked = 0;
    engine::Event<int> selected;
    // The owner is never activated, so the subscriptions made here must be undone by destruction
    // alone.
    badge->Initialize<int, int>(
        [&asked] { return ++asked; }, [&selected](std::function<void(int)> handler) { selected.Add(&selected, std::move(handler)); },
        [&selected](std::function<void(int)>) { selected.Remove(&selected); },
        [](const std::vector<int64_t>&, const int&) { return false; }, RedDotManager::GetIdsFromKey);
    // Initialize may itself ask for the value, so the count is taken after it.
    const int before = asked;
    engine::Object::DestroyImmediate(badge->GetSceneObject());
    EXPECT_TRUE(selected.Empty());
    Badges().SetState("Character.Slot_5.Book_1", true);
    EXPECT_EQ(asked, before) << "the lit leaves no longer reach it";
}

} // namespace
