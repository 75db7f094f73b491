#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
struct Ray {
    Vector3 Origin;
    Vector3 Direction;
};

float HalfHeightAt(const CameraView& v, float distance) {
    return v.Orthographic ? v.OrthographicSize : distance * std::tan(v.FieldOfView * 0.5f * kDeg2Rad);
}

Ray ScreenRay(Camera* camera, Vector2 screen) {
    CameraView v;
    if (!RectTransformUtility::GetCameraView(camera, v)) return {{screen.x, screen.y, -1e5f}, {0, 0, 1}};
    float halfH = v.PixelRect.height * 0.5f;
    Vector2 c = v.PixelRect.center();
    Vector2 n = halfH > 0 ? (screen - c) / halfH : Vector2{};
    if (v.Orthographic) {
        Vector3 offset{n.x * v.OrthographicSize, n.y * v.OrthographicSize, 0};
        return {v.Position + v.Rotation * offset, v.Rotation * Vector3{0, 0, 1}};
    }
    float t = HalfHeightAt(v, 1);
    return {v.Position, (v.Rotation * Vector3{n.x * t, n.y * t, 1}).Normalized()};
}
} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    CameraView v;
    if (!GetCameraView(camera, v)) return {world.x, world.y};
    Vector3 local = v.Rotation.Inverse() * (world - v.Position);
    float halfH = v.PixelRect.height * 0.5f;
    Vector2 c = v.PixelRect.center();
    float extent = HalfHeightAt(v, local.z);
    if (v.Orthographic) extent = v.OrthographicSize;
    if (!(extent > 0)) return c;
    return {c.x + local.x / extent * halfH, c.y + local.y / extent * halfH};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Transform* rect, Vector2 screen, Camera* camera,
                                                              Vector3& world) {
    if (!rect) return false;
    Ray ray = ScreenRay(camera, screen);
    Vector3 normal = rect->Rotation() * Vector3{0, 0, 1};
    float denom = Vector3::Dot(normal, ray.Direction);
    if (std::fabs(denom) < 1e-6f) return false;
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
    r = {r.x - padding.x, r.y - padding.y, r.width + padding.x + padding.z, r.height + padding.y + padding.w};
    return r.Contains(local);
}

bool RectTransformUtility::ScreenPointToCameraPlane(Camera* camera, Vector2 screen, float distance, Vector3& world) {
    CameraView v;
    if (!GetCameraView(camera, v)) return false;
    Ray ray = ScreenRay(camera, screen);
    Vector3 forward = v.Rotation * Vector3{0, 0, 1};
    float along = Vector3::Dot(forward, ray.Direction);
    if (along <= 1e-6f) return false;
    float t = (distance - Vector3::Dot(forward, ray.Origin - v.Position)) / along;
    world = ray.Origin + ray.Direction * t;
    return true;
}

float RectTransformUtility::CameraUnitsPerPixel(Camera* camera, float distance) {
    CameraView v;
    if (!GetCameraView(camera, v) || v.PixelRect.height <= 0) return 1.0f;
    return 2.0f * HalfHeightAt(v, distance) / v.PixelRect.height;
}

} // namespace engine
