/*
 * Finds the cameras in the scene, keeps each one's overlay stack and converts points between
 * world, viewport and screen space. The conversions are built in layers: the target's size and the
 * viewport give PixelRect, which gives the aspect unless one is set, and HalfHeightAt adds the
 * projection. Screen conversions go through viewport fractions, where (0, 0) is the bottom left
 * and (1, 1) the top right. Cameras enter a shared list on construction and leave it on
 * destruction, which lets Main usually skip the walk over the scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Every camera alive, in the order they were made. Never destroyed: cameras the
// world frees at exit still take themselves off it.
std::vector<Camera*>& LiveCameras() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
} // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::~Camera() { std::erase(LiveCameras(), this); }

Camera* Camera::Main() {
    // Asked every frame by whatever follows the view, and there are a few cameras
    // among thousands of objects: the cameras themselves tell whether one of them
    // is the answer, and only two or more need the scene order of the walk.
    // Outside a template build (whose objects have not woken) the checks are the
    // walk's own, so both find the same cameras.
    if (!World::Get().Building()) {
        Camera* found = nullptr;
        int count = 0;
        for (Camera* c : LiveCameras()) {
            // Cameras are listed from construction on, so one without an object has to be passed
            // over.
            const SceneObject* o = c->GetSceneObject();
            if (!o || !c->Enabled() || c->IsDestroyPending() || !o->ActiveInHierarchy() || !o->CompareTag(kMAIN_CAMERA_TAG) ||
                !World::Get().InOpenScene(o))
                continue;
            found = c;
            if (++count > 1) break;
        }
        // No match is also a final answer: null is returned without the walk.
        if (count <= 1) return found;
    }
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->GetSceneObject()->CompareTag(kMAIN_CAMERA_TAG)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto cameras = FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->m_Depth < b->m_Depth; });
    return cameras;
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (std::isfinite(halfHeight)) m_OrthographicSize = halfHeight;
    // Ticks even when the value was refused. Whoever compares the counter may recompute for
    // nothing but misses no change.
    ++m_MappingChanges;
}

void Camera::SetFieldOfView(float degrees) {
    // Below 180 degrees the half angle stays under 90, where the tangent would blow up; above 0
    // the view keeps some height.
    if (std::isfinite(degrees)) m_FieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
    ++m_MappingChanges;
}

void Camera::SetAspect(float aspect) {
    if (std::isfinite(aspect) && aspect > 0) m_Aspect = aspect;
    ++m_MappingChanges;
}

float Camera::Aspect() const {
    // Zero stands for not set, which works because SetAspect takes only positive values.
    if (m_Aspect > 0) return m_Aspect;
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

std::vector<Camera*> Camera::CameraStack() const {
    std::vector<Camera*> out;
    for (auto& c : m_Stack)
        if (c) out.push_back(c.Get());
    return out;
}

bool Camera::StackContains(const Camera* camera) const {
    if (!camera) return false;
    // Null was turned away above, so it cannot match an entry whose camera is gone.
    return std::any_of(m_Stack.begin(), m_Stack.end(), [camera](const Ref<Camera>& c) { return c.Get() == camera; });
}

bool Camera::AppendToStack(Camera* camera) {
    if (!camera || camera == this || camera->m_RenderType != kCAMERA_RENDER_TYPE::Overlay) {
        Log::Warning("Camera '" + Name() + "': only another overlay camera can join its stack");
        return false;
    }
    if (StackContains(camera)) return false;
    // Entries of destroyed cameras are swept out when the stack is edited; the const readers only
    // skip them.
    std::erase_if(m_Stack, [](const Ref<Camera>& c) { return !c; });
    m_Stack.emplace_back(camera);
    return true;
}

bool Camera::RemoveFromStack(const Camera* camera) {
    auto before = m_Stack.size();
    std::erase_if(m_Stack, [camera](const Ref<Camera>& c) { return !c || c.Get() == camera; });
    return camera && m_Stack.size() < before;
}

Vector2 Camera::TargetSize() const {
    if (m_TargetTexture) return {static_cast<float>(m_TargetTexture->Width()), static_cast<float>(m_TargetTexture->Height())};
    return Screen::Size();
}

Rect Camera::PixelRect() const {
    Vector2 size = TargetSize();
    float x0 = Clamp01(m_Viewport.x), y0 = Clamp01(m_Viewport.y);
    float x1 = Clamp01(m_Viewport.xMax()), y1 = Clamp01(m_Viewport.yMax());
    // Both edges are clamped, so a viewport hanging over the target is cut, not shifted: x -0.25
    // with width 1 on an 800 pixel target gives x 0 and width 600. The max turns a negative extent
    // into an empty rectangle.
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

RenderTextureDescriptor Camera::TargetDescriptor() const {
    RenderTextureDescriptor d = m_TargetTexture ? m_TargetTexture->Descriptor()
                                                : RenderTextureDescriptor{0, 0, kRENDER_TEXTURE_FORMAT::ARGB32, 24, 1};
    // Replaces the 0 by 0 placeholder of the screen case, and narrows a texture's size to the part
    // the viewport covers.
    d.Width = PixelWidth();
    d.Height = PixelHeight();
    return d;
}

// The rectangle itself stays fractional; only the counts are rounded, halves upwards. Half of an
// 801 pixel target is 400.5 wide and reports 401.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::HalfHeightAt(float distance) const {
    // A perspective view grows with distance: 60 degrees at distance 10 gives 10 * tan(30), about
    // 5.77. An orthographic one is the same at every distance.
    return m_Orthographic ? m_OrthographicSize : distance * std::tan(m_FieldOfView * kDeg2Rad * 0.5f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = GetTransform();
    // The offset from the camera, turned into its own axes: x right, y up, z forward. A point
    // behind the camera has a negative z, which is returned as it is.
    Vector3 view = t->Rotation().Inverse() * (world - t->Position());
    float halfH = HalfHeightAt(view.z);
    float halfW = halfH * Aspect();
    // A perspective view has no height at the camera's own plane, so the point reads as the centre
    // instead of being divided by zero.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, view.z};
    return {view.x / (2 * halfW) + 0.5f, view.y / (2 * halfH) + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Transform* t = GetTransform();
    float halfH = HalfHeightAt(viewport.z);
    float halfW = halfH * Aspect();
    // Undoes WorldToViewportPoint. With orthographic size 5 and aspect 2, viewport (1, 0.5, 10)
    // becomes (10, 0, 10) in the camera's axes, the middle of the right edge.
    Vector3 view{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    // An empty rectangle has no fractions to give, so the point falls on the centre of that axis.
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

// The same arithmetic as ScreenToWorldPoint and ViewportToWorldPoint, step for step, so each
// point comes out bit for bit as it would alone.
void Camera::ScreenToWorldPoints(const Vector3* screen, Vector3* world, size_t count) const {
    // The first point is read before the loop, so an empty batch has to leave here.
    if (count == 0) return;
    const Rect r = PixelRect();
    // Aspect() of the rectangle already at hand.
    const float aspect = m_Aspect > 0 ? m_Aspect : r.height > 0 ? r.width / r.height : 1.0f;
    const Transform* t = GetTransform();
    const Vector3 position = t->Position();
    const Quaternion rotation = t->Rotation();
    float distance = screen[0].z;
    float halfH = HalfHeightAt(distance);
    for (size_t i = 0; i < count; ++i) {
        // Copied before world[i] is written, so both pointers may name the same array.
        const Vector3 s = screen[i];
        const float vx = r.width > 0 ? (s.x - r.x) / r.width : 0.5f;
        const float vy = r.height > 0 ? (s.y - r.y) / r.height : 0.5f;
        // The half height is kept from the previous point; a run of points at one depth computes
        // the tangent once.
        if (s.z != distance) halfH = HalfHeightAt(distance = s.z);
        const float halfW = halfH * aspect;
        const Vector3 view{(vx - 0.5f) * 2 * halfW, (vy - 0.5f) * 2 * halfH, s.z};
        world[i] = position + rotation * view;
    }
}

} // namespace engine
