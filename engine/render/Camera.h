#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class kCAMERA_CLEAR_FLAGS { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// A base camera draws on its own; overlay cameras draw on top of a base camera's stack.
enum class kCAMERA_RENDER_TYPE { Base, Overlay };
// What the camera is for; pipeline features skip preview and reflection cameras.
enum class kCAMERA_TYPE { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };

// A camera's settings and its screen mapping; nothing is drawn. The camera looks along its
// transform's +z, with +y up; its scale is ignored. Screen points are pixels from the bottom
// left of the target texture, or of the screen without one; their z is the distance in front
// of the camera.
class Camera : public Behaviour {
public:
    static constexpr const char* kMAIN_CAMERA_TAG = "MainCamera";

    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in scene order; or null.
    static Camera* Main();
    // Enabled cameras on active objects, by depth (scene order among equals).
    static std::vector<Camera*> AllCameras();

    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) {
        m_Orthographic = orthographic;
        ++m_MappingChanges;
    }
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight);
    float FieldOfView() const { return m_FieldOfView; }
    // Vertical, degrees; clamped to [0.00001, 179].
    void SetFieldOfView(float degrees);
    // Width over height: the pixel rectangle's unless set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() {
        m_Aspect = 0;
        ++m_MappingChanges;
    }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float d) { m_Near = d; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float d) { m_Far = d; }
    // One bit per object layer; all layers by default.
    int CullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    kCAMERA_CLEAR_FLAGS ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(kCAMERA_CLEAR_FLAGS flags) { m_ClearFlags = flags; }
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }
    // The part of the target used, in fractions of it.
    Rect ViewportRect() const { return m_Viewport; }
    void SetViewportRect(Rect r) {
        m_Viewport = r;
        ++m_MappingChanges;
    }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
        m_TargetTexture = std::move(texture);
        ++m_MappingChanges;
    }
    // Ticks at every change of the settings the screen mapping reads: projection, aspect, viewport
    // and target (not the target's own size, nor the screen's).
    uint64_t MappingChanges() const { return m_MappingChanges; }

    kCAMERA_TYPE CameraType() const { return m_CameraType; }
    void SetCameraType(kCAMERA_TYPE type) { m_CameraType = type; }
    kCAMERA_RENDER_TYPE RenderType() const { return m_RenderType; }
    void SetRenderType(kCAMERA_RENDER_TYPE type) { m_RenderType = type; }
    // The overlay cameras drawn over this base camera, in order; destroyed ones drop out.
    std::vector<Camera*> CameraStack() const;
    bool StackContains(const Camera* camera) const;
    // Adds an overlay camera at the end. False for a camera already there; false with a warning
    // for null, this camera or a base camera.
    bool AppendToStack(Camera* camera);
    bool RemoveFromStack(const Camera* camera);
    void ClearStack() { m_Stack.clear(); }

    // What the camera draws into: the target texture's description at the pixel size, or the
    // screen's (ARGB32, 24-bit depth, no multisampling).
    RenderTextureDescriptor TargetDescriptor() const;
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // ScreenToWorldPoint of each point, the camera's rectangle, pose and view read once.
    void ScreenToWorldPoints(const Vector3* screen, Vector3* world, size_t count) const;

private:
    Vector2 TargetSize() const;
    // Half the view's height at a distance in front.
    float HalfHeightAt(float distance) const;

    float m_Depth = 0;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_Aspect = 0;
    float m_Near = 0.3f;
    float m_Far = 1000;
    int m_CullingMask = -1;
    kCAMERA_CLEAR_FLAGS m_ClearFlags = kCAMERA_CLEAR_FLAGS::Skybox;
    Color m_Background{0.19f, 0.3f, 0.47f, 0};
    Rect m_Viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> m_TargetTexture;
    kCAMERA_TYPE m_CameraType = kCAMERA_TYPE::Game;
    kCAMERA_RENDER_TYPE m_RenderType = kCAMERA_RENDER_TYPE::Base;
    std::vector<Ref<Camera>> m_Stack;
    uint64_t m_MappingChanges = 0;
};

} // namespace engine
