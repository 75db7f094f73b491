/*
 * Runs the shortcut functions on real scene objects, widgets and materials and reads the animated
 * property back half way and at the end. The transform shortcuts share one table whose rows hold a
 * function that makes the tween and one that reads a single number. The other tests cover graphics
 * and text, targets that are destroyed, released or null, and shakes and punches that return to
 * their start. Time moves only when a test steps the engine, so the checks follow directly after
 * the steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ShortcutTest : public EngineTest {
protected:
    // Half a second, which is half of the one-second tweens used here; calling it twice finishes
    // them.
    static void Half() { Engine::StepFrames(2, 0.25f); }
};

TEST_F(ShortcutTest, TransformTweensReachHalfWayAndTheEnd) {
    // Read reduces vectors and angles to one float so that all rows share the same checks. Rect
    // selects a UI object, which the anchor and size shortcuts work on.
    struct Case {
        const char* Name;
        bool Rect;
        std::function<TweenerPtr(Transform*)> Make;
        std::function<float(Transform*)> Read;
        float Half, End;
    };
    auto x = [](Transform* t) { return t->Position().x; };
    // In the DOMove row the object starts at world x 100 because of its parent, so half way to 10
    // is 55; a move in local space would give other numbers. The DOAnchorPos row reads y - x to
    // check both axes at once: 40 + 20 = 60 at the end.
    const std::vector<Case> cases = {
        {"DOMove is in world space", false, [](Transform* t) { return DOMove(t, Vector3(10, 0, 0), 1); }, x, 55, 10},
        {"DOLocalMove", false, [](Transform* t) { return DOLocalMove(t, Vector3(0, 8, 0), 1); },
         [](Transform* t) { return t->LocalPosition().y; }, 4, 8},
        {"DOLocalMoveZ", false, [](Transform* t) { return DOLocalMoveZ(t, 4, 1); },
         [](Transform* t) { return t->LocalPosition().z; }, 2, 4},
        {"DOScale", false, [](Transform* t) { return DOScale(t, 3, 1); }, [](Transform* t) { return t->LocalScale().y; },
         2, 3},
        {"DOScaleX", false, [](Transform* t) { return DOScaleX(t, 0, 1); },
         [](Transform* t) { return t->LocalScale().x; }, 0.5f, 0},
        {"DOLocalRotate", false, [](Transform* t) { return DOLocalRotate(t, Vector3(0, 0, 90), 1); },
         [](Transform* t) { return t->LocalEulerAngles().z; }, 45, 90},
        {"DOLocalRotate turns the short way", false,
         [](Transform* t) {
             // Set before the tween is made, so the turn starts from 300. The short way to 20 is
             // 80 degrees through 360, with 340 in the middle; the long way would pass 160.
             t->SetLocalEulerAngles(Vector3(0, 0, 300));
             return DOLocalRotate(t, Vector3(0, 0, 20), 1);
         },
         [](Transform* t) { return t->LocalEulerAngles().z; }, 340, 20},
        {"DOAnchorPos", true, [](Transform* t) { return DOAnchorPos(t, Vector2(-20, 40), 1); },
         [](Transform* t) { return t->AnchoredPosition().y - t->AnchoredPosition().x; }, 30, 60},
        {"DOAnchorPosX", true, [](Transform* t) { return DOAnchorPosX(t, 50, 1); },
         [](Transform* t) { return t->AnchoredPosition().x; }, 25, 50},
        {"DOSizeDelta", true, [](Transform* t) { return DOSizeDelta(t, Vector2(300, 100), 1); },
         [](Transform* t) { return t->SizeDelta().x; }, 200, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        SceneObject* parent = c.Rect ? SceneObject::CreateUI("parent") : SceneObject::Create("parent");
        // The offset makes world and local positions differ, so a shortcut that mixes them up is
        // noticed.
        if (!c.Rect) parent->GetTransform()->SetLocalPosition(Vector3(100, 0, 0));
        SceneObject* obj = c.Rect ? SceneObject::CreateUI("obj", parent->GetTransform())
                                  : SceneObject::Create("obj", parent->GetTransform());
        Transform* t = obj->GetTransform();
        // The ease is set here for all rows, since the Half column assumes a linear course.
        auto tween = c.Make(t)->SetEase(kEASE::Linear);
        EXPECT_EQ(tween->Target(), t);
        Half();
        EXPECT_NEAR(c.Read(t), c.Half, 1e-3f);
        Half();
        EXPECT_NEAR(c.Read(t), c.End, 1e-3f);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(ShortcutTest, GraphicsGroupsFillsFontsAndCounters) {
    SceneObject* obj = SceneObject::CreateUI("widget");
    auto* image = obj->AddComponent<Image>();
    image->SetColor(Color{1, 0.5f, 0, 1});
    auto* group = obj->AddComponent<CanvasGroup>();
    SceneObject* label = SceneObject::CreateUI("label");
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    auto* sprite = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();

    // The fade and the fill run on the same image at the same time, and each must change only its
    // own property.
    DOFade(image, 0, 1)->SetEase(kEASE::Linear);
    DOFade(group, 0.5f, 1)->SetEase(kEASE::Linear);
    DOFillAmount(image, 0, 1)->SetEase(kEASE::Linear);
    DOFontSize(text, 40, 1)->SetEase(kEASE::Linear);
    DOCounter(text, 0, 2000, 1)->SetEase(kEASE::Linear);
    DOFade(sprite, 0, 1)->SetEase(kEASE::Linear);
    Half();
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.5f); // the colour itself is kept
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(text->FontSize(), 30);
    // Half of 2000, written with a thousands separator.
    EXPECT_EQ(text->GetText(), "1,000");
    Half();
    EXPECT_EQ(text->GetText(), "2,000");

    // The image's alpha is 0 after the fade, so this tween moves all four channels from where they
    // stand: red from 1 to 0 and alpha from 0 to 1 meet at 0.5.
    DOColor(image, Color{0, 0, 1, 1}, 1)->SetEase(kEASE::Linear);
    DOCounter(text, 1500, 0, 1, false)->SetEase(kEASE::Linear);
    Half();
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_EQ(text->GetText(), "750");
}

TEST_F(ShortcutTest, MaterialFloatStopsTouchingAReleasedMaterial) {
    auto material = std::make_shared<Material>("UI/Dissolve");
    material->SetFloat("_Progress", 1);
    auto t = DOFloat(material, 0, "_Progress", 1)->SetEase(kEASE::Linear);
    Half();
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.5f);
    // The test gives up its own reference while the tween is half way; the frames after it have to
    // run without the material.
    material.reset();
    Half();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(ShortcutTest, DestroyedWidgetsAreNeverTouched) {
    SceneObject* obj = SceneObject::CreateUI("gone");
    auto* image = obj->AddComponent<Image>();
    auto fade = DOFade(image, 0, 1);
    auto move = DOAnchorPos(obj->GetTransform(), Vector2(5, 5), 1);
    auto shake = DOShakePosition(obj->GetTransform(), 1, 3.0f);
    auto jump = DOLocalJump(obj->GetTransform(), Vector3(1, 0, 0), 2, 1, 1);
    Engine::Step(0.1f);
    Object::DestroyImmediate(obj);
    // Only 0.4 s of each one-second tween has passed by now, so being inactive cannot come from
    // having finished.
    Engine::StepFrames(3, 0.1f);
    for (const TweenPtr& t : std::vector<TweenPtr>{fade, move, shake, jump}) EXPECT_FALSE(t->IsActive());

    // A missing object gives a dead tween that chains safely.
    auto none = DOFade(static_cast<Image*>(nullptr), 0, 1)->SetEase(kEASE::InQuad)->SetLoops(3);
    EXPECT_FALSE(none->IsActive());
    EXPECT_FALSE(DOJump(nullptr, Vector3(), 1, 1, 1)->IsActive());
}

TEST_F(ShortcutTest, ShakeOfAPositionLeavesZAndReturns) {
    // A fixed seed makes the random shake the same on every run.
    Random::Seed(3);
    SceneObject* obj = SceneObject::Create("shaken");
    Transform* t = obj->GetTransform();
    t->SetLocalPosition(Vector3(1, 2, 3));
    bool moved = false;
    // The z check runs on every update, not just at the end. The lambda refers to locals, which is
    // fine because the shake finishes inside this test.
    DOShakePosition(t, 0.5f, 2.0f)->OnUpdate([&] {
        if (t->LocalPosition().x != 1) moved = true;
        EXPECT_FLOAT_EQ(t->LocalPosition().z, 3);
    });
    Engine::StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(moved);
    // Compared exactly: the position has to be the start value itself, with no remainder of the
    // shake.
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 3));

    auto punch = DOPunchScale(t, Vector3(0.2f, 0.2f, 0.2f), 0.5f);
    Engine::StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(punch->IsActive());
    EXPECT_NEAR(t->LocalScale().x, 1, 1e-5f);
}

} // namespace
