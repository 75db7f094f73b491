/*
 * Decides which canvas a graphic belongs to, whether a tap may reach it and whether a mask
 * applies, by walking from object to parent. It also handles the graphic's colours and its private
 * material copy. ContainsScreenPoint tests the rectangle and Raycast tests what lies around it, so
 * a hit needs both.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::SetAlpha(float a) {
    Color c = m_Color;
    c.a = a;
    SetColor(c);
}

std::shared_ptr<Material> Graphic::GetMaterialInstance() {
    // The first call copies the shared material, so edits do not reach other users of it; later
    // calls return that same copy. With no material the result is null.
    if (!m_Material || m_OwnMaterial) return m_Material;
    auto copy = std::make_shared<Material>(*m_Material);
    copy->SetName(m_Material->Name() + " (Instance)");
    m_Material = std::move(copy);
    m_OwnMaterial = true;
    return m_Material;
}

Canvas* Graphic::GetCanvas() const {
    for (const SceneObject* o = GetSceneObject(); o; o = o->ParentObject()) {
        // Inactive objects are skipped, not treated as the end, so the nearest enabled canvas on
        // an active object wins.
        if (!o->ActiveInHierarchy()) continue;
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    }
    return nullptr;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetTransform(), screenPoint, eventCamera,
                                                              {-m_RaycastPadding.x, -m_RaycastPadding.y,
                                                               -m_RaycastPadding.z, -m_RaycastPadding.w});
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const SceneObject* o = GetSceneObject(); o; o = o->ParentObject()) {
        bool stop = false;
        for (auto& comp : o->Components()) {
            Component* c = comp.get();
            if (c->IsDestroyPending()) continue;
            if (auto* canvas = ComponentCast<Canvas>(c)) {
                // Only noted here, so the remaining components on this object are still checked
                // before the walk ends.
                if (canvas->Enabled() && canvas->OverrideSorting()) stop = true;
            } else if (auto* group = ComponentCast<CanvasGroup>(c)) {
                if (!group->Enabled() || ignoreParentGroups) continue;
                if (!group->BlocksRaycasts()) return false;
                // Set after the group's own test, so this group still counts and the ones above it
                // do not. A blocking group that ignores its parents therefore passes beneath one
                // that blocks nothing. Masks are checked regardless.
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
            } else if (auto* mask = ComponentCast<Mask>(c)) {
                if (!mask->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            } else if (auto* rectMask = ComponentCast<RectMask2D>(c)) {
                if (!rectMask->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            }
        }
        if (stop) break;
    }
    return true;
}

// The unnamed arguments are unused and the colour takes effect at once. It goes to the renderer
// colour, leaving m_Color as it was.
void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
    if (!useAlpha) target.a = m_RendererColor.a;
    m_RendererColor = target;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { m_RendererColor.a = alpha; }

bool MaskableGraphic::IsMasked() const {
    if (!m_Maskable) return false;
    // Starts at the parent, so a mask on the graphic's own object does not count.
    for (const SceneObject* o = GetSceneObject()->ParentObject(); o; o = o->ParentObject()) {
        for (Mask* m : o->GetComponents<Mask>())
            if (m->IsActiveAndEnabled()) return true;
        for (RectMask2D* m : o->GetComponents<RectMask2D>())
            if (m->IsActiveAndEnabled()) return true;
    }
    return false;
}

} // namespace engine
