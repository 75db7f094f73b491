/*
 * Turns a screen pixel into a ray, meets that ray with the rectangle's plane, and carries the hit
 * into the rectangle's local space for the containment test. Each step builds on the one before
 * and passes its failure on as false, leaving the out parameter unwritten. The camera distance
 * helpers at the end skip the ray and ask the camera directly.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
struct Ray {
    Vector3 Origin;
    Vector3 Direction;
};

// Without a camera the ray runs straight into the screen at the pixel.
Ray ScreenRay(Camera* camera, Vector2 screen) {
    if (!camera) return {{screen.x, screen.y, -1e5f}, {0, 0, 1}};
    Vector3 nearPoint = camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClipPlane()});
    // A second point one unit deeper gives the direction from the camera's own projection, so the
    // ray needs no separate case per projection type.
    Vector3 farPoint = camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClipPlane() + 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}
} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Transform* rect, Vector2 screen, Camera* camera,
                                                              Vector3& world) {
    if (!rect) return false;
    Ray ray = ScreenRay(camera, screen);
    Vector3 normal = rect->Rotation() * Vector3{0, 0, 1};
    float denom = Vector3::Dot(normal, ray.Direction);
    // A ray almost parallel to the plane would make the division below blow up, so it counts as a
    // miss.
    if (std::fabs(denom) < 1e-6f) return false;
    // With no camera and an unrotated rectangle at z = 0, t is 1e5 and the hit is (screen.x,
    // screen.y, 0).
    float t = Vector3::Dot(normal, rect->Position() - ray.Origin) / denom;
    world = ray.Origin + ray.Direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screen, Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Transform* rect, Vector2 screen, Camera* camera,
                                                        Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect->GetRect();
    // The far sides grow by both paddings because the origin has moved too: x = -50, width 100
    // with left 10 and right 5 becomes x = -60, width 115.
    r = {r.x - padding.x, r.y - padding.y, r.width + padding.x + padding.z, r.height + padding.y + padding.w};
    return r.Contains(local);
}

bool RectTransformUtility::ScreenPointToCameraPlane(Camera* camera, Vector2 screen, float distance, Vector3& world) {
    if (!camera) return false;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return true;
}

float RectTransformUtility::CameraUnitsPerPixel(Camera* camera, float distance) {
    if (!camera) return 1.0f;
    const Vector3 screen[2] = {{0, 0, distance}, {0, 1, distance}};
    Vector3 world[2];
    camera->ScreenToWorldPoints(screen, world, 2);
    float d = Vector3::Distance(world[0], world[1]);
    // A zero distance falls back to 1, so the result is positive and can be divided by.
    return d > 0 ? d : 1.0f;
}

} // namespace engine
