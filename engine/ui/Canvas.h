#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class CanvasScaler;
class Graphic;
class SceneObject;

enum class kRENDER_MODE { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in overlay mode spans the screen: its
// rectangle is the screen size divided by the scale factor, and its world
// space is screen pixels. In camera mode it stands at the camera's plane
// distance and world points go through the camera. A nested canvas takes the
// sorting of its root unless it overrides sorting.
class Canvas : public Behaviour {
public:
    ~Canvas() override;

    kRENDER_MODE RenderMode() const { return m_RenderMode; }
    void SetRenderMode(kRENDER_MODE mode);
    // The camera of a camera-mode canvas; null means overlay behaviour.
    Camera* WorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Ref<Camera> camera);
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) {
        m_PlaneDistance = d;
        SettingChanged();
    }

    // Of the root canvas (a nested canvas reports its root's).
    float ScaleFactor() const;
    void SetScaleFactor(float scale);
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }

    // The value set on this canvas.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool v) { m_OverrideSorting = v; }
    bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool v) { m_PixelPerfect = v; }

    // The canvas whose sorting applies here: this one when it is a root or
    // overrides sorting, else its parent canvas's sorting canvas.
    const Canvas* SortingCanvas() const;
    // The sorting order that applies to what this canvas draws.
    int EffectiveSortingOrder() const { return SortingCanvas()->m_SortingOrder; }
    bool IsRootCanvas() const;
    // The outermost active canvas above this one (itself when it is a root).
    Canvas* RootCanvas() const;
    // The nearest active and enabled canvas above this object (not itself).
    Canvas* ParentCanvas() const;

    // The screen rectangle the canvas covers, in pixels.
    Rect PixelRect() const;

    // Every active and enabled canvas, in hierarchy order.
    static std::vector<Canvas*> ActiveCanvases();
    // Every canvas that has woken and is not destroyed, in the order they woke, whatever
    // its state now: a few to look through where the scenes hold thousands of objects.
    static const std::vector<Canvas*>& WokenCanvases();
    // Sizes root canvases to the screen, applies scalers and runs the layout pass over what changed.
    static void ForceUpdateCanvases();
    // Installs the frame's canvas and layout pass (once; it survives Engine::Reset).
    static void EnsureFrameUpdate();
    // Sizes one root canvas to the screen (does nothing on a nested canvas).
    void UpdateRootRect();
    // The scaler on this object, as GetComponent<CanvasScaler>() finds it.
    CanvasScaler* Scaler() const;
    // Ticks at every change of a canvas's or a scaler's settings.
    static uint64_t SettingChanges() { return s_SettingChanges; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    friend class CanvasScaler;
    static inline uint64_t s_SettingChanges = 0;
    void SettingChanged() {
        m_Inputs.Valid = false;
        ++s_SettingChanges;
    }
    // Sizes every root canvas that is active and enabled.
    static void UpdateRootRects();

    kRENDER_MODE m_RenderMode = kRENDER_MODE::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
    int m_SortingOrder = 0;
    std::string m_SortingLayerName = "Default";
    bool m_OverrideSorting = false;
    bool m_PixelPerfect = false;
    // The last scaler lookup and the object's component changes it saw.
    mutable CanvasScaler* m_Scaler = nullptr;
    mutable uint64_t m_ScalerSeen = UINT64_MAX;

    // What the last sizing of a root canvas read, with the transform clock after it wrote: while
    // all of it holds and no transform it reads or wrote moved, sizing again writes what is there.
    struct RootSizing {
        uint64_t Stamp = 0;
        Vector2 Screen;
        float Scale = 0;
        kRENDER_MODE Mode = kRENDER_MODE::WorldSpace;
        const Camera* WorldCamera = nullptr;
        float PlaneDistance = 0;
        Rect CameraRect;
        float CameraAspect = 0;
        bool CameraOrthographic = false;
        float CameraHalfHeight = 0;
        float CameraFieldOfView = 0;
        // Bit for bit: a zero's sign reaches the placement.
        bool SameAs(const RootSizing& o) const;
    };
    bool SizedAsBefore(RootSizing& now, const Camera* camera) const;
    void SizeRoot(Transform* t, Camera* camera);
    RootSizing m_Sized;

    // What the last sizing depended on besides its own settings (a setter clears it) and the
    // placements: while the tree, the scaler's and the camera's settings and the screen stay,
    // it would find the same root, scaler, camera and factor.
    struct SizingInputs {
        bool Valid = false;
        bool Sized = false; // a root that is not in world space
        uint64_t Tree = 0;
        const CanvasScaler* Scaler = nullptr;
        uint64_t ScalerChanges = 0;
        Vector2 Screen;
        const Camera* WorldCamera = nullptr;
        uint64_t CameraChanges = 0;
    };
    bool InputsUnchanged() const;
    SizingInputs m_Inputs;
};

enum class kSCALE_MODE { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class kSCREEN_MATCH_MODE { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Behaviour {
public:
    kSCALE_MODE UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(kSCALE_MODE m) { Set(m_ScaleMode, m); }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 r) { Set(m_ReferenceResolution, r); }
    kSCREEN_MATCH_MODE ScreenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(kSCREEN_MATCH_MODE m) { Set(m_MatchMode, m); }
    // 0 matches width, 1 matches height.
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float m) { Set(m_Match, Clamp01(m)); }
    // For constant pixel size.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float s) { Set(m_ScaleFactor, s); }
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { Set(m_ReferencePixelsPerUnit, v); }
    // Ticks at every setting written.
    uint64_t Changes() const { return m_Changes; }

    // The scale factor for the current screen.
    float ComputeScaleFactor() const;
    // Writes the scale factor to the canvas on this object.
    void Handle();

private:
    kSCALE_MODE m_ScaleMode = kSCALE_MODE::ConstantPixelSize;
    Vector2 m_ReferenceResolution{800, 600};
    kSCREEN_MATCH_MODE m_MatchMode = kSCREEN_MATCH_MODE::MatchWidthOrHeight;
    float m_Match = 0;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
    uint64_t m_Changes = 0;

    template <typename T>
    void Set(T& field, T value) {
        field = value;
        ++m_Changes;
        ++Canvas::s_SettingChanges;
    }
};

// One graphic under a screen point. Depth grows with drawing order inside the
// canvas, so the greater depth is on top.
struct GraphicHit {
    Graphic* Target = nullptr;
    int Depth = 0;
};

// Finds the graphics of its canvas under a screen point. Child canvases with a
// raycaster of their own are left to it.
class GraphicRaycaster : public Behaviour {
public:
    bool IgnoreReversedGraphics() const { return m_IgnoreReversed; }
    void SetIgnoreReversedGraphics(bool v) { m_IgnoreReversed = v; }

    Canvas* GetCanvas() const;
    // The camera screen points go through: the canvas's camera in camera mode, else null.
    Camera* EventCamera() const;
    // Appends the hits under the point, topmost first. Skips inactive objects,
    // disabled graphics, graphics that are not raycast targets, those in a
    // group that does not block raycasts and those clipped away by a mask.
    void Raycast(Vector2 screenPoint, std::vector<GraphicHit>& hits) const;

private:
    bool m_IgnoreReversed = true;
};

// Fades, disables or makes transparent to raycasts everything below it.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = Clamp01(a); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_BlocksRaycasts = v; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_IgnoreParentGroups = v; }

    // What the enabled groups on the object and above it allow, stopping at a
    // group that ignores its parents.
    static bool AllowsInteraction(const SceneObject* obj);
    static bool AllowsRaycasts(const SceneObject* obj);
    static float CombinedAlpha(const SceneObject* obj);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
