/*
 * Checks 2D overlap tests, raycasts and rigidbody motion against geometry worked out by hand. The
 * collider tests place boxes under turned and stretched parents, then ask either the collider
 * itself or the Physics2D queries, which search the colliders in the scene. The rigidbody tests
 * set a velocity, advance time with Frame and compare world positions, with motion coming in fixed
 * steps rather than once a frame. Results that pass through rotations or summed steps are compared
 * with a small tolerance.
 */
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Physics2DTest : public EngineTest {
protected:
    // A box whose world area is x in [9.5, 10.5], y in [0, 4]: a parent at (10, 0) turned 90
    // degrees and stretched twice along its own x, and a child box of size (2, 1) offset by (1, 0).
    BoxCollider2D* MakeTurnedBox() {
        // In the child's space the box spans x 0 to 2 and y -0.5 to 0.5. The stretch makes x 0 to
        // 4, the quarter turn maps (x, y) to (-y, x), and the parent's position adds 10 to x.
        auto* parent = SceneObject::Create("Monster");
        parent->GetTransform()->SetPosition({10, 0, 0});
        parent->GetTransform()->SetEulerAngles({0, 0, 90});
        parent->GetTransform()->SetLocalScale({2, 1, 1});
        auto* box = SceneObject::Create("Model", parent->GetTransform())->AddComponent<BoxCollider2D>();
        box->SetOffset({1, 0});
        box->SetSize({2, 1});
        return box;
    }
};

// A world point and whether the box from MakeTurnedBox should contain it; the edge counts as
// inside.
struct PointCase {
    Vector2 Point;
    bool Inside;
};

TEST_F(Physics2DTest, BoxPointTestFollowsTheParentsRotationAndScale) {
    BoxCollider2D* box = MakeTurnedBox();
    const PointCase cases[] = {
        {{10, 2}, true},   {{10, 3.9f}, true},  {{9.6f, 0.1f}, true}, {{10.5f, 4}, true},  // on the corner
        {{10, 4.1f}, false}, {{10.6f, 2}, false}, {{10, -0.1f}, false}, {{11, 1}, false},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(box->OverlapPoint(c.Point), c.Inside) << c.Point.x << ", " << c.Point.y;
        // The box is the only collider the test makes, so the scene query must return it for the
        // inside points and something else, such as null, for the others.
        EXPECT_EQ(Physics2D::OverlapPoint(c.Point) == box, c.Inside) << c.Point.x << ", " << c.Point.y;
    }
    // Bounds are in world space, so the 4 units of height come from the box's stretched local x.
    Rect bounds = box->Bounds();
    EXPECT_NEAR(bounds.x, 9.5f, 1e-4f);
    EXPECT_NEAR(bounds.yMax(), 4.0f, 1e-4f);
}

TEST_F(Physics2DTest, SkewedBoxUnderATurnedChildIsAParallelogram) {
    // A parent stretched along x holding a child turned 45 degrees: the child's square becomes
    // a rhombus wider than it is tall.
    auto* parent = SceneObject::Create("Stretch");
    parent->GetTransform()->SetLocalScale({2, 1, 1});
    auto* child = SceneObject::Create("Turned", parent->GetTransform());
    child->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto* box = child->AddComponent<BoxCollider2D>();
    // Half a side is about 0.707, so the corners lie 1 from the centre. The 45 degree turn puts
    // them on the axes and the parent's stretch then doubles x.
    box->SetSize({std::sqrt(2.0f), std::sqrt(2.0f)});
    // Corners at (+-2, 0) and (0, +-1).
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0}));
    EXPECT_TRUE(box->OverlapPoint({0, 0.9f}));
    // A point is inside when |x| / 2 + |y| is at most 1. Here it is 0.5 + 0.6 = 1.1, outside the
    // rhombus though within its bounding rectangle; the next point gives 0.9.
    EXPECT_FALSE(box->OverlapPoint({1.0f, 0.6f}));
    EXPECT_TRUE(box->OverlapPoint({1.0f, 0.4f}));
}

TEST_F(Physics2DTest, RaycastAtAPointReturnsTheColliderNearestTheViewer) {
    BoxCollider2D* turned = MakeTurnedBox();
    auto* front = SceneObject::Create("Front")->AddComponent<BoxCollider2D>();
    // Both boxes cover (10, 2), so depth decides: z = -1 comes before the turned box at z = 0.
    front->GetTransform()->SetPosition({10, 2, -1});
    front->SetSize({0.5f, 0.5f});

    // A zero direction makes the ray a point test, which reports distance 0.
    RaycastHit2D hit = Physics2D::Raycast({10, 2}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider, front);
    EXPECT_EQ(hit.Distance, 0.0f);
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 2}).size(), 2u);
    // The front box reaches only from y 1.75 to 2.25, so at y = 3 just the turned one is hit.
    EXPECT_EQ(Physics2D::Raycast({10, 3}, {0, 0}).Collider, turned);

    front->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({10, 2}, {0, 0}).Collider, turned);
    turned->GetSceneObject()->SetLayer(5);
    // The mask has every bit but layer 5, where the turned box now is. The front box is already
    // disabled, so nothing is left to hit.
    EXPECT_FALSE(Physics2D::Raycast({10, 2}, {0, 0}, 0, ~(1 << 5)));
    turned->GetTransform()->Parent()->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({10, 2}, {0, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 2}), nullptr);
}

TEST_F(Physics2DTest, RaycastAlongADirectionFindsTheEntryPointAndNormal) {
    MakeTurnedBox();
    // The direction is not of unit length, yet the distance comes back in world units: 9.5 to the
    // left side, not 9.5 / 3. The normal points back toward the start of the ray.
    RaycastHit2D hit = Physics2D::Raycast({0, 2}, {3, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.Point.x, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.Normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 0, 1e-4f);

    hit = Physics2D::Raycast({10, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.Distance, 6, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 1, 1e-4f);

    // The side is 9.5 away, so a limit of 9 ends the ray short of it. The next two rays point away
    // from the box and pass above its top at y = 4.
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0}, 9.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN in the origin or the direction must give no hit, for the point form and the ray form
    // alike.
    EXPECT_FALSE(Physics2D::Raycast({nan, 2}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {nan, 0}));
}

TEST_F(Physics2DTest, RigidbodyMovesByItsVelocityEachFixedStep) {
    Time::SetFixedDeltaTime(0.02f);
    auto* projectile = SceneObject::Create("Projectile")->AddComponent<Rigidbody2D>();
    projectile->GetTransform()->SetPosition({0, 0, 3});
    projectile->SetVelocity({10, -5});

    Frame(0.1f);  // five fixed steps
    EXPECT_NEAR(projectile->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(projectile->Position().y, -0.5f, 1e-4f);
    // The velocity changes only x and y; the depth set on the transform is kept.
    EXPECT_EQ(projectile->GetTransform()->Position().z, 3.0f);

    Frame(0.01f);  // no fixed step yet
    EXPECT_NEAR(projectile->Position().x, 1.0f, 1e-4f);
    // The two halves of 0.01 s add up to one fixed step, so the remainder of a frame is carried
    // over. That step moves x by 10 * 0.02 = 0.2.
    Frame(0.01f);
    EXPECT_NEAR(projectile->Position().x, 1.2f, 1e-4f);

    Time::SetTimeScale(0);
    Frame(0.1f);
    EXPECT_NEAR(projectile->Position().x, 1.2f, 1e-4f);
    Time::SetTimeScale(1);

    projectile->SetSimulated(false);
    Frame(0.1f);
    EXPECT_NEAR(projectile->Position().x, 1.2f, 1e-4f);
    projectile->SetSimulated(true);
    projectile->SetBodyType(kRIGIDBODY_TYPE_2D::Static);
    projectile->SetVelocity({10, 0});
    Frame(0.1f);
    EXPECT_NEAR(projectile->Position().x, 1.2f, 1e-4f);
    // A static body neither moves nor reports the velocity it was given.
    EXPECT_EQ(projectile->Velocity(), Vector2{});
}

TEST_F(Physics2DTest, RigidbodyUnderAMovedParentMovesInTheWorld) {
    auto* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({5, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    auto* body = SceneObject::Create("Body", parent->GetTransform())->AddComponent<Rigidbody2D>();
    body->SetVelocity({1, 0});
    Frame(0.2f);  // ten fixed steps of the default 0.02 s
    // Velocity is in world units: 5 + 1 * 0.2 = 5.2. Applied in the parent's space, the scale of 2
    // would have given 5.4.
    EXPECT_NEAR(body->Position().x, 5.2f, 1e-4f);
}

} // namespace
