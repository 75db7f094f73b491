/*
 * Carries a tooltip over to the popup canvas once the anchor's centre has been traced from world
 * space to the screen and from there into that canvas's rectangle. A missing object or canvas, or
 * a failed projection, ends the work before the tooltip is touched, so it is either moved and
 * reset as a whole or left where it was.
 */
#include "client/foundation/ui/PopUPHelper.h"

#include "client/foundation/ui/CanvasManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
engine::Canvas* PopupCanvas() {
    // The search by tag name below serves when there is no manager or it has no canvas for the
    // tag.
    if (CanvasManager::HasInstance())
        if (engine::Canvas* c = CanvasManager::Instance()->GetCanvas(kTAG::PopupCanvas)) return c;
    engine::SceneObject* obj = engine::SceneObject::Find(EnumToString(kTAG::PopupCanvas));
    return obj ? obj->GetComponent<engine::Canvas>() : nullptr;
}

// No camera for an overlay canvas; else its own camera or the main one.
engine::Camera* EventCamera(const engine::Canvas* canvas) {
    if (canvas->RenderMode() == engine::kRENDER_MODE::ScreenSpaceOverlay) return nullptr;
    if (engine::Camera* c = canvas->WorldCamera()) return c;
    return engine::Camera::Main();
}
} // namespace

void PopUPHelper::CenterTooltipOn(engine::Transform* anchor, engine::Transform* tooltip, engine::Vector2 pixelOffset) {
    if (!anchor || !tooltip) return;
    // The anchor's canvas and the popup canvas may render differently, so each conversion below
    // takes the camera of its own canvas.
    engine::Canvas* anchorCanvas = anchor->GetSceneObject()->GetComponentInParent<engine::Canvas>();
    engine::Canvas* popupCanvas = PopupCanvas();
    if (!anchorCanvas || !popupCanvas) return;

    engine::Vector3 world = anchor->TransformPoint(engine::Vector3(anchor->GetRect().center()));
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(EventCamera(anchorCanvas), world);
    engine::Transform* popupRect = popupCanvas->GetTransform();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(popupRect, screen, EventCamera(popupCanvas), local))
        return;

    // The world pose is not kept, and scale, rotation, anchors and pivot are all overwritten, so
    // nothing from the old parent shifts the result.
    tooltip->SetParent(popupRect, false);
    tooltip->SetLocalScale(engine::Vector3::One());
    tooltip->SetLocalRotation(engine::Quaternion::Identity());
    tooltip->SetAnchorMin({0.5f, 0.5f});
    tooltip->SetAnchorMax({0.5f, 0.5f});
    tooltip->SetPivot({0.5f, 0.5f});
    tooltip->SetAnchoredPosition({0, 0});
    tooltip->SetAsLastSibling();
}
