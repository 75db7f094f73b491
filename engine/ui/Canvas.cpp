/*
 * Fits root canvases to the screen or a camera's view, works out scale factors, combines group
 * settings up the parent chain and gathers the graphics under a screen point. A waking canvas
 * joins a shared list and makes sure the two frame passes are installed; both walk that list and
 * size the roots on it. Repeated work is avoided at three levels by comparing change counters: the
 * whole pass, one canvas's inputs, and the transform writes. A setter that affects sizing
 * therefore has to tick its counter before it sizes again, or the change goes unnoticed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Canvases that have woken, for the frame's pass (which needs no hierarchy order).
// Never destroyed: the world, made before it, destroys its canvases at exit after it.
std::vector<Canvas*>& AllCanvases() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

// What the last full pass over the canvases saw. A pass that changed neither the tree nor any
// placement and read no camera drawing into a texture leaves every canvas as sizing it again
// would; while the tree, the placements, the settings, the screen and those cameras stay as they
// were after it, so does the next pass, and it is skipped.
struct RootPass {
    bool Quiet = false;
    uint64_t Tree = 0;
    uint64_t Placements = 0;
    uint64_t Settings = 0;
    Vector2 ScreenSize;
    std::vector<std::pair<const Camera*, uint64_t>> Cameras;

    bool Unchanged() const {
        if (!Quiet || Tree != World::TreeChanges() || Placements != Transform::PlacementClock() ||
            Settings != Canvas::SettingChanges() || ScreenSize != Screen::Size())
            return false;
        // Reached only when the tree counter still matches, so the stored camera pointers are not
        // read after a counted change of the tree.
        for (const auto& [camera, changes] : Cameras)
            if (camera->MappingChanges() != changes) return false;
        return true;
    }
};
RootPass& LastRootPass() {
    static auto* pass = new RootPass();
    return *pass;
}

// Asked for every parent of every canvas twice a frame: no list of them is made.
Canvas* EnabledCanvasOn(const SceneObject* obj) {
    for (const auto& component : obj->Components())
        if (auto* c = ComponentCast<Canvas>(component.get()); c && !component->IsDestroyPending() && c->Enabled()) return c;
    return nullptr;
}
} // namespace

void Canvas::UpdateRootRects() {
    RootPass& pass = LastRootPass();
    if (pass.Unchanged()) return;
    // Read before the sizing so that the pass's own writes show up as a difference below. If the
    // placement clock goes from 40 to 43 during the loop, the pass is not quiet and the next one
    // walks the canvases again.
    const uint64_t tree = World::TreeChanges(), placements = Transform::PlacementClock(), settings = SettingChanges();
    pass.Cameras.clear();
    bool targets = false;
    auto& canvases = AllCanvases();
    // Indexed, with the size read anew at each step, so a canvas appended during the loop cannot
    // leave it with a dangling iterator.
    for (size_t i = 0; i < canvases.size(); ++i)
        if (Canvas* c = canvases[i]; !c->IsDestroyPending() && c->IsActiveAndEnabled()) {
            c->UpdateRootRect();
            // Only a root sized through a camera has one recorded here; overlay, world-space and
            // nested canvases leave it null.
            if (const Camera* camera = c->m_Inputs.Sized ? c->m_Inputs.WorldCamera : nullptr) {
                pass.Cameras.emplace_back(camera, camera->MappingChanges());
                targets = targets || camera->TargetTexture();
            }
        }
    pass.Quiet = !targets && tree == World::TreeChanges() && placements == Transform::PlacementClock() &&
                 settings == SettingChanges();
    pass.Tree = tree;
    pass.Placements = placements;
    pass.Settings = settings;
    pass.ScreenSize = Screen::Size();
}

// The static initialiser runs once, so each waking canvas can call this without adding the systems
// again.
void Canvas::EnsureFrameUpdate() {
    // Root canvases follow the screen before anything reads them in a frame,
    // and again after late updates together with the layout pass.
    static bool installed = [] {
        LayoutRebuilder::EnsureObserving();
        Engine::AddSystem(kFRAME_PHASE::BeforeUpdate, [] { UpdateRootRects(); });
        Engine::AddSystem(kFRAME_PHASE::AfterLateUpdate, [] { Canvas::ForceUpdateCanvases(); });
        return true;
    }();
    (void)installed;
}

// Pairs with the push in Awake. The list holds raw pointers that the frame passes dereference, so
// a canvas must leave it before its memory goes. Erasing is harmless for a canvas that never woke.
Canvas::~Canvas() { std::erase(AllCanvases(), this); }

void Canvas::Awake() {
    EnsureFrameUpdate();
    AllCanvases().push_back(this);
    if (!GetTransform()->IsRect()) GetTransform()->SetIsRect(true);
}

// Sized at once, so a root enabled in mid-frame does not wait for the next pass to get its
// rectangle.
void Canvas::OnEnable() { UpdateRootRect(); }

void Canvas::SetRenderMode(kRENDER_MODE mode) {
    m_RenderMode = mode;
    SettingChanged();
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
    m_WorldCamera = std::move(camera);
    SettingChanged();
    UpdateRootRect();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root && root != this ? root->m_ScaleFactor : m_ScaleFactor;
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative values; SizeRoot
    // divides by this factor. On a screen-space root with an enabled scaler, the sizing below
    // replaces the value with the scaler's own.
    if (!(scale > 0)) return;
    m_ScaleFactor = scale;
    SettingChanged();
    UpdateRootRect();
}

Canvas* Canvas::ParentCanvas() const {
    // Inactive objects and disabled canvases are passed over, but the climb goes on above them. A
    // canvas whose only parent canvas is disabled thus counts as a root.
    for (SceneObject* o = GetSceneObject()->ParentObject(); o; o = o->ParentObject())
        if (o->ActiveInHierarchy())
            if (Canvas* c = EnabledCanvasOn(o)) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->m_OverrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root->m_RenderMode == kRENDER_MODE::WorldSpace) {
        // Two opposite corners span the rectangle. Projection can swap their order on either axis,
        // so the minimum and the absolute difference keep the origin at the lower values and the
        // size from going negative.
        Vector3 corners[4];
        GetTransform()->GetWorldCorners(corners);
        Vector2 a = RectTransformUtility::WorldToScreenPoint(root->WorldCamera(), corners[0]);
        Vector2 b = RectTransformUtility::WorldToScreenPoint(root->WorldCamera(), corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

CanvasScaler* Canvas::Scaler() const {
    // Looked up twice a frame on every root canvas: the answer stands while no component came or
    // went and the scaler found is not on its way out (one that is stays so, and hides no other).
    const SceneObject* obj = GetSceneObject();
    if (!obj) return nullptr;
    // The counter is compared first: once a component has left the object it differs, and the
    // cached pointer is replaced without being dereferenced.
    if (m_ScalerSeen != obj->ComponentChanges() || (m_Scaler && m_Scaler->IsDestroyPending())) {
        m_Scaler = obj->GetComponent<CanvasScaler>();
        m_ScalerSeen = obj->ComponentChanges();
    }
    return m_Scaler;
}

bool Canvas::RootSizing::SameAs(const RootSizing& o) const {
    // Comparing bytes also makes a NaN equal to the same NaN, where == would force a new sizing
    // each time. Stamp is left out of the comparison because it marks when the sizing happened,
    // not what it read.
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return same(Screen, o.Screen) && same(Scale, o.Scale) && Mode == o.Mode && WorldCamera == o.WorldCamera &&
           same(PlaneDistance, o.PlaneDistance) && same(CameraRect, o.CameraRect) && same(CameraAspect, o.CameraAspect) &&
           CameraOrthographic == o.CameraOrthographic && same(CameraHalfHeight, o.CameraHalfHeight) &&
           same(CameraFieldOfView, o.CameraFieldOfView);
}

// Sized every frame twice: the writes below are a function of what this compares, so they are
// skipped while it all reads the same and neither this transform, the camera's, nor any above
// them changed since.
bool Canvas::SizedAsBefore(RootSizing& now, const Camera* camera) const {
    // Filled in completely whatever the result, because the caller stores it as the new record
    // when it has to size. Without a camera the camera fields keep their defaults and so compare
    // equal.
    now.Screen = Screen::Size();
    now.Scale = m_ScaleFactor;
    now.Mode = m_RenderMode;
    now.WorldCamera = camera;
    now.PlaneDistance = m_PlaneDistance;
    if (camera) {
        now.CameraRect = camera->PixelRect();
        now.CameraAspect = camera->Aspect();
        now.CameraOrthographic = camera->Orthographic();
        now.CameraHalfHeight = camera->OrthographicSize();
        now.CameraFieldOfView = camera->FieldOfView();
    }
    // A zero stamp means this canvas has not been sized yet.
    return m_Sized.Stamp != 0 && now.SameAs(m_Sized) && GetTransform()->PlacementUnchangedSince(m_Sized.Stamp) &&
           (!camera || camera->GetTransform()->PlacementUnchangedSince(m_Sized.Stamp));
}

bool Canvas::InputsUnchanged() const {
    const SizingInputs& in = m_Inputs;
    if (!in.Valid || in.Tree != World::TreeChanges()) return false;
    // A nested or world-space canvas wrote nothing, so the screen, scaler and camera do not matter
    // to it. A change of mode clears Valid through the setter.
    if (!in.Sized) return true;
    if (in.Scaler && in.Scaler->Changes() != in.ScalerChanges) return false;
    if (in.Screen != Screen::Size()) return false;
    const Camera* camera = in.WorldCamera;
    if (camera && (camera->MappingChanges() != in.CameraChanges || camera->TargetTexture())) return false;
    return GetTransform()->PlacementUnchangedSince(m_Sized.Stamp) &&
           (!camera || camera->GetTransform()->PlacementUnchangedSince(m_Sized.Stamp));
}

void Canvas::UpdateRootRect() {
    if (InputsUnchanged()) return;
    SizingInputs in;
    in.Valid = true;
    in.Tree = World::TreeChanges();
    if (!IsRootCanvas() || m_RenderMode == kRENDER_MODE::WorldSpace) {
        m_Inputs = in;
        return;
    }
    Transform* t = GetTransform();
    if (auto* scaler = Scaler(); scaler && scaler->Enabled()) {
        // Assigned directly because SetScaleFactor would invalidate the inputs and call this
        // method again, without end. It would also tick the settings counter and keep the pass
        // from ever being quiet.
        m_ScaleFactor = scaler->ComputeScaleFactor();
        in.Scaler = scaler;
        in.ScalerChanges = scaler->Changes();
    }
    Camera* camera = m_RenderMode == kRENDER_MODE::ScreenSpaceCamera ? WorldCamera() : nullptr;
    RootSizing now;
    if (!SizedAsBefore(now, camera)) {
        SizeRoot(t, camera);
        // Taken after SizeRoot, so that the canvas's own writes do not count as movement at the
        // next check.
        now.Stamp = Transform::PlacementClock();
        m_Sized = now;
    }
    // Recorded even when the writes were skipped, which lets the cheaper InputsUnchanged answer
    // next time.
    in.Sized = true;
    in.Screen = now.Screen;
    in.WorldCamera = camera;
    in.CameraChanges = camera ? camera->MappingChanges() : 0;
    m_Inputs = in;
}

void Canvas::SizeRoot(Transform* t, Camera* camera) {
    if (!t->IsRect()) t->SetIsRect(true);
    Vector2 screen = Screen::Size();
    float s = m_ScaleFactor;
    // With both anchors at the same point the size delta is the whole size, independent of any
    // parent rectangle.
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({0, 0});
    t->SetPivot({0.5f, 0.5f});
    // The division here and the scale set below cancel out: a 1920x1080 screen with s = 2 gives a
    // 960x540 rectangle, which covers 1920x1080 again once scaled by 2.
    t->SetSizeDelta(screen / s);
    if (camera) {
        // The canvas stands in front of the camera; its screen centre maps to
        // the camera's view centre at the plane distance, and one pixel up to the
        // world's units per pixel there (as RectTransformUtility's
        // ScreenPointToCameraPlane and CameraUnitsPerPixel give them, in one pass).
        const Vector3 points[3] = {{screen.x / 2, screen.y / 2, m_PlaneDistance}, {0, 0, m_PlaneDistance}, {0, 1, m_PlaneDistance}};
        Vector3 world[3];
        camera->ScreenToWorldPoints(points, world, 3);
        const float pixel = Vector3::Distance(world[1], world[2]);
        // A degenerate camera can map both pixels to one point; falling back to 1 keeps the canvas
        // from being scaled to nothing.
        const float unitsPerPixel = pixel > 0 ? pixel : 1.0f;
        t->SetPosition(world[0]);
        t->SetRotation(camera->GetTransform()->Rotation());
        // If 1080 pixels show 10 world units, one pixel is about 0.00926 units. With s = 2 the
        // rectangle is 540 high and its scale about 0.0185, which makes 10 units again.
        t->SetLocalScale({unitsPerPixel * s, unitsPerPixel * s, unitsPerPixel * s});
        return;
    }
    // Clears a rotation copied from the camera by an earlier camera-mode sizing.
    t->SetLocalRotation(Quaternion::Identity());
    t->SetPosition({screen.x / 2, screen.y / 2, 0});
    t->SetLocalScale({s, s, s});
}

std::vector<Canvas*> Canvas::ActiveCanvases() { return FindObjectsOfType<Canvas>(); }

const std::vector<Canvas*>& Canvas::WokenCanvases() { return AllCanvases(); }

void Canvas::ForceUpdateCanvases() {
    // Roots come first so that the layout pass sees their current rectangles; dirty texts follow
    // once layout is done.
    UpdateRootRects();
    LayoutRebuilder::RebuildMarked();
    Text::UpdateDirtyTexts();
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (m_ScaleMode) {
    case kSCALE_MODE::ConstantPixelSize:
    case kSCALE_MODE::ConstantPhysicalSize:
        return m_ScaleFactor > 0 ? m_ScaleFactor : 1.0f;
    case kSCALE_MODE::ScaleWithScreenSize:
        break;
    }
    // Guards the divisions below; an unusable reference resolution means no scaling.
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) return 1.0f;
    Vector2 screen = Screen::Size();
    float rw = screen.x / m_ReferenceResolution.x;
    float rh = screen.y / m_ReferenceResolution.y;
    switch (m_MatchMode) {
    // For a reference of 800x600 on a 1600x900 screen the ratios are 2 and 1.5. Expand takes 1.5,
    // giving a canvas of about 1067x600 that contains the reference; Shrink takes 2, giving
    // 800x450 that fits inside it.
    case kSCREEN_MATCH_MODE::Expand: return std::min(rw, rh);
    case kSCREEN_MATCH_MODE::Shrink: return std::max(rw, rh);
    case kSCREEN_MATCH_MODE::MatchWidthOrHeight: break;
    }
    // Averaged in log space so that doubling one axis and halving the other cancel out.
    float logW = std::log2(rw), logH = std::log2(rh);
    // With ratios 2 and 1.5 and a match of 0.5, the logs 1 and 0.585 average to 0.792, and the
    // factor is about 1.73, the geometric mean.
    return std::pow(2.0f, logW + (logH - logW) * m_Match);
}

void CanvasScaler::Handle() {
    // This also applies the factor of a disabled scaler, which UpdateRootRect passes over.
    if (auto* c = GetComponent<Canvas>()) c->SetScaleFactor(ComputeScaleFactor());
}

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->ParentObject())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            // Tested before the ignore flag, so a group that ignores its parents still applies its
            // own setting. A null object, or one with no enabled group above it, is allowed.
            if (!g->m_Interactable) return false;
            if (g->m_IgnoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->ParentObject())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->m_BlocksRaycasts) return false;
            if (g->m_IgnoreParentGroups) return true;
        }
    return true;
}

float CanvasGroup::CombinedAlpha(const SceneObject* obj) {
    float alpha = 1;
    for (const SceneObject* o = obj; o; o = o->ParentObject())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            alpha *= g->m_Alpha;
            // Returns after multiplying in this group's alpha: 0.5 inside a parent of 0.5 gives
            // 0.25, but 0.5 if the inner group ignores its parents.
            if (g->m_IgnoreParentGroups) return alpha;
        }
    return alpha;
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    if (!c) return nullptr;
    Canvas* root = c->RootCanvas();
    // Null makes callers treat points as plain screen pixels; a camera-mode or world-space root
    // with no camera set gives null as well.
    return root->RenderMode() == kRENDER_MODE::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

namespace {
void CollectHits(const SceneObject* obj, const GraphicRaycaster* self, Vector2 point, Camera* cam, bool ignoreReversed,
                 int& depth, std::vector<GraphicHit>& hits) {
    if (!obj->ActiveInHierarchy()) return;
    for (Graphic* g : obj->GetComponents<Graphic>()) {
        // Counted before the filters, so the depth is the graphic's place in the walk, parents
        // before children and earlier siblings before later ones, whether or not others are hit.
        ++depth;
        if (!g->Enabled() || !g->RaycastTarget()) continue;
        // The z of the turned forward axis tells which way the graphic faces: turned 60 degrees
        // about y it is 0.5 and stays, turned 120 degrees it is -0.5 and is skipped.
        if (ignoreReversed && (g->GetTransform()->Rotation() * Vector3{0, 0, 1}).z <= 0) continue;
        if (!g->ContainsScreenPoint(point, cam)) continue;
        if (!g->Raycast(point, cam)) continue;
        hits.push_back({g, depth});
    }
    for (Transform* child : obj->GetTransform()->Children()) {
        const SceneObject* co = child->GetSceneObject();
        if (!co->ActiveInHierarchy()) continue;
        // The whole subtree is left out, which avoids reporting its graphics twice. A disabled
        // raycaster claims nothing, so the graphics below it are collected here.
        if (auto* other = co->GetComponent<GraphicRaycaster>(); other && other != self && other->Enabled() &&
                                                                  co->GetComponent<Canvas>())
            continue;
        CollectHits(co, self, point, cam, ignoreReversed, depth, hits);
    }
}
} // namespace

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<GraphicHit>& hits) const {
    if (!IsActiveAndEnabled()) return;
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->Enabled()) return;
    Camera* cam = EventCamera();
    // Only points used without a camera are checked against the pixel rectangle; with one, each
    // graphic decides for itself.
    if (Rect px = canvas->PixelRect(); !cam && !px.Contains(screenPoint)) return;
    // Sorted apart from the caller's list, so hits already there from other canvases keep their
    // places. Depths 1, 4 and 6 are appended as 6, 4, 1.
    std::vector<GraphicHit> found;
    int depth = 0;
    CollectHits(GetSceneObject(), this, screenPoint, cam, m_IgnoreReversed, depth, found);
    std::stable_sort(found.begin(), found.end(), [](const GraphicHit& a, const GraphicHit& b) { return a.Depth > b.Depth; });
    hits.insert(hits.end(), found.begin(), found.end());
}

} // namespace engine
