/*
 * Lets the player add stickers to a panel and move, turn, resize, mirror or delete them. The panel
 * copies its template and tracks the active sticker, whose edit buttons it shows while hiding the
 * previous one's. A sticker handles drags on its body itself, while StickerHandle forwards presses
 * and drags on a handle to the rotate or resize methods. Each gesture records its starting state
 * on the press, and the drag computes from that state, so the press must come first. Moves, turns
 * and resizes all end by measuring the turned corners in panel space and pushing the sticker back
 * inside.
 */
#include "client/features/widgets/StickerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

void StickerPanel::OnTouchStickerButton() {
    if (!m_StickerPrefab) {
        engine::Log::Error("StickerPanel: no sticker template");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(*m_StickerPrefab, CacheTransform());
    Sticker* st = copy ? copy->GetComponent<Sticker>() : nullptr;
    if (!st) {
        engine::Log::Error("StickerPanel: the template " + m_StickerPrefab->Path() + " holds no sticker");
        // A copy without a Sticker would stay on the panel with nothing to control it, so it is
        // removed again.
        if (copy) engine::Object::Destroy(copy);
        return;
    }
    copy->GetTransform()->SetAsLastSibling();
    // The canvas is passed on before the sticker is activated, which spares it the search in
    // EventCanvas when the panel has one.
    st->m_Canvas = m_Canvas;
    copy->SetActive(true);
    SetActiveSticker(st);
}

void StickerPanel::SetActiveSticker(Sticker* st) {
    Sticker* previous = _active.Get();
    // The same sticker may be passed again: its buttons may have been hidden by a press elsewhere,
    // which leaves _active unchanged, and this call brings them back.
    if (previous && previous != st) previous->SetButtonsVisible(false);
    _active = st;
    if (st) st->SetButtonsVisible(true);
}

engine::Transform* Sticker::Root() const {
    engine::SceneObject* root = m_Sticker.Get();
    return root ? root->GetTransform() : GetTransform();
}

engine::Transform* Sticker::Panel() const { return Root()->Parent(); }

void Sticker::Awake() {
    engine::Transform* root = Root();
    // The size is read before the anchors move, because the rectangle depends on them. With both
    // anchors at one point the size delta is the size itself, which the resize code relies on, and
    // the centred pivot makes the Root's position its middle, which rotation and resizing measure
    // from.
    const engine::Vector2 size = root->RectSize();
    const engine::Vector2 centre{0.5f, 0.5f};
    root->SetAnchorMin(centre);
    root->SetAnchorMax(centre);
    root->SetPivot(centre);
    root->SetSizeDelta({std::fabs(size.x), std::fabs(size.y)});
    const engine::Vector3 scale = root->LocalScale();
    // Negative scales are made positive on the Root and the picture alike, so a sticker starts
    // unmirrored; later mirroring flips the picture alone and leaves the Root's bounds as they
    // are.
    root->SetLocalScale({std::fabs(scale.x), std::fabs(scale.y), 1});
    if (engine::Image* image = m_StickerImage.Get()) {
        engine::Transform* picture = image->GetTransform();
        picture->SetAnchorMin({0, 0});
        picture->SetAnchorMax({1, 1});
        picture->SetOffsetMin({0, 0});
        picture->SetOffsetMax({0, 0});
        const engine::Vector3 s = picture->LocalScale();
        picture->SetLocalScale({std::fabs(s.x), std::fabs(s.y), 1});
    }
}

// Hides the edit buttons when a press lands outside both the sticker and its buttons. The buttons
// are tested separately because they need not be children of the Root.
void Sticker::Update() {
    if (!ButtonsVisible() || !engine::Input::GetMouseButtonDown(0)) return;
    bool inside = false;
    // Every element under the pointer counts, not only the topmost.
    if (engine::EventSystem::Current())
        for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::MousePosition()))
            if (IsOnStickerOrButtons(hit.GameObject.Get())) {
                inside = true;
                break;
            }
    if (!inside) SetButtonsVisible(false);
}

bool Sticker::IsOnStickerOrButtons(const engine::SceneObject* obj) const {
    if (!obj) return false;
    return obj->GetTransform()->IsChildOf(Root()) || IsUnderButtons(obj);
}

bool Sticker::IsUnderButtons(const engine::SceneObject* obj) const {
    const engine::SceneObject* buttons = m_Buttons.Get();
    return obj && buttons && obj->GetTransform()->IsChildOf(buttons->GetTransform());
}

void Sticker::SetButtonsVisible(bool visible) {
    if (engine::SceneObject* buttons = m_Buttons.Get()) buttons->SetActive(visible);
}

bool Sticker::ButtonsVisible() const {
    const engine::SceneObject* buttons = m_Buttons.Get();
    return buttons && buttons->ActiveSelf();
}

void Sticker::OnTouchSticker() {
    engine::Transform* parent = Root()->Parent();
    StickerPanel* panel = parent ? parent->GetSceneObject()->GetComponentInParent<StickerPanel>(true) : nullptr;
    if (panel) panel->SetActiveSticker(this);
}

void Sticker::OnTouchChangeButton() {
    engine::Image* image = m_StickerImage.Get();
    if (!image) return;
    engine::Vector3 scale = image->GetTransform()->LocalScale();
    scale.x = -scale.x;
    image->GetTransform()->SetLocalScale(scale);
}

void Sticker::OnTouchDeleteButton() {
    engine::SceneObject* root = m_Sticker.Get();
    engine::Object::Destroy(root ? root : GetSceneObject());
}

engine::Canvas* Sticker::EventCanvas() {
    if (!m_Canvas) m_Canvas = GetSceneObject()->GetComponentInParent<engine::Canvas>(true);
    return m_Canvas.Get();
}

// Gives the camera for converting between screen and canvas points. The root canvas decides the
// mode, and null is the answer for an overlay canvas or when there is no canvas at all.
engine::Camera* Sticker::EventCamera() {
    engine::Canvas* canvas = EventCanvas();
    if (!canvas) return nullptr;
    if (engine::Canvas* root = canvas->RootCanvas()) canvas = root;
    if (canvas->RenderMode() == engine::kRENDER_MODE::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera() ? canvas->WorldCamera() : engine::Camera::Main();
}

engine::Vector2 Sticker::RootScreenCentre() { return engine::RectTransformUtility::WorldToScreenPoint(EventCamera(), Root()->Position()); }

bool Sticker::PointerInPanel(engine::Vector2 screen, engine::Vector2& local) {
    engine::Transform* panel = Panel();
    return panel && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, screen, EventCamera(), local);
}

float Sticker::RootAngle() const { return Root()->LocalEulerAngles().z; }

void Sticker::SetRootAngle(float degrees) {
    engine::Vector3 e = Root()->LocalEulerAngles();
    e.z = degrees;
    Root()->SetLocalEulerAngles(e);
}

engine::Vector2 Sticker::RootPosition() const {
    const engine::Vector3 p = Root()->LocalPosition();
    return {p.x, p.y};
}

void Sticker::SetRootPosition(engine::Vector2 p) {
    const engine::Vector3 old = Root()->LocalPosition();
    Root()->SetLocalPosition({p.x, p.y, old.z});
}

float Sticker::PointerAngle(engine::Vector2 screen) const {
    const engine::Vector2 d = screen - m_CenterScreen;
    return std::atan2(d.y, d.x) * kRAD_TO_DEG;
}

// Finds the upright box around the four corners, so a turned sticker needs more room than its own
// size: a 100 by 100 square at 45 degrees measures about 141 by 141. The first corner seeds both
// results; without a panel the values stay in world space.
void Sticker::RootBoundsInPanel(engine::Vector2& min, engine::Vector2& max) const {
    engine::Vector3 corners[4];
    Root()->GetWorldCorners(corners);
    const engine::Transform* panel = Panel();
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = panel ? panel->InverseTransformPoint(corners[i]) : corners[i];
        if (i == 0) min = max = {p.x, p.y};
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

bool Sticker::IsInsidePanel() const {
    const engine::Transform* panel = Panel();
    if (!panel) return false;
    const engine::Rect r = panel->GetRect();
    engine::Vector2 min, max;
    RootBoundsInPanel(min, max);
    return min.x >= r.xMin() && min.y >= r.yMin() && max.x <= r.xMax() && max.y <= r.yMax();
}

engine::Vector2 Sticker::ClampPush(engine::Vector2 panelMin, engine::Vector2 panelMax, engine::Vector2 boundsMin, engine::Vector2 boundsMax) {
    // For a panel from -100 to 100, bounds of -120 to 20 give a push of 20, and bounds of 50 to
    // 130 give -30. Bounds wider than the panel cannot be cured by a push, so callers must shrink
    // the sticker or limit its turn.
    auto axis = [](float pMin, float pMax, float bMin, float bMax) { return std::max(0.0f, pMin - bMin) - std::max(0.0f, bMax - pMax); };
    return {axis(panelMin.x, panelMax.x, boundsMin.x, boundsMax.x), axis(panelMin.y, panelMax.y, boundsMin.y, boundsMax.y)};
}

void Sticker::ClampIntoPanel() {
    const engine::Transform* panel = Panel();
    if (!panel) return;
    const engine::Rect r = panel->GetRect();
    engine::Vector2 min, max;
    RootBoundsInPanel(min, max);
    const engine::Vector2 push = ClampPush({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, min, max);
    // A push shorter than 0.00001 is skipped, so rounding noise does not keep moving the sticker.
    if (push.x * push.x + push.y * push.y >= 1e-10f) SetRootPosition(RootPosition() + push);
}

void Sticker::FitIntoPanel() {
    const engine::Transform* panel = Panel();
    if (!panel) return;
    const engine::Vector2 panelSize = panel->RectSize();
    engine::Vector2 min, max;
    RootBoundsInPanel(min, max);
    const engine::Vector2 bounds = max - min;
    // A sticker of no width or height has nothing to fit (and would divide by zero).
    if (bounds.x <= 0 || bounds.y <= 0) return;
    // Takes the tighter axis and never enlarges. In a 400 by 300 panel, bounds of 500 by 200 give
    // 0.8, 1.5 and 1, so the size is multiplied by 0.8. One factor for both sides keeps the
    // proportions.
    const float k = std::min({panelSize.x / bounds.x, panelSize.y / bounds.y, 1.0f});
    if (k < 1) Root()->SetSizeDelta(Root()->SizeDelta() * k);
}

float Sticker::WrapSignedAngle(float degrees) {
    // fmod keeps the sign of its input, hence the added turn: -190 becomes 170, while 190 passes
    // unchanged and then becomes -170.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    return d > 180 ? d - 360 : d;
}

void Sticker::OnPointerDown(engine::PointerEventData& eventData) {
    OnTouchSticker();
    engine::Vector2 local;
    // Remembers how far the Root's position is from the grabbed point, so the sticker does not
    // jump under the pointer. A Root at (40, 0) pressed at (50, 10) stores (-10, -10); dragging to
    // (80, 10) then places it at (70, 0).
    if (PointerInPanel(eventData.Position, local)) m_DragOffset = RootPosition() - local;
}

void Sticker::OnBeginDrag(engine::PointerEventData& eventData) {
    // The pressed object is preferred, since the pointer may have left it by the time the drag
    // begins. A drag that started on the buttons must not move the sticker as well.
    const engine::SceneObject* pressed = eventData.PointerPressRaycast ? eventData.PointerPressRaycast.Get() : eventData.PointerCurrentRaycast.Get();
    m_DragIgnored = IsUnderButtons(pressed);
    if (m_DragIgnored) eventData.Use();
}

void Sticker::OnDrag(engine::PointerEventData& eventData) {
    if (m_DragIgnored) return;
    engine::Vector2 local;
    if (!PointerInPanel(eventData.Position, local)) return;
    SetRootPosition(local + m_DragOffset);
    ClampIntoPanel();
}

void Sticker::OnRotateDown(const engine::PointerEventData& eventData) {
    m_BaseZ = m_LastZ = RootAngle();
    // The centre is fixed for the whole gesture, so a clamp that shifts the sticker does not
    // disturb the measured angle.
    m_CenterScreen = RootScreenCentre();
    m_StartDeg = PointerAngle(eventData.Position);
}

void Sticker::OnRotateDrag(const engine::PointerEventData& eventData) {
    // The wrap handles the jump at 180 degrees: from a start of 170 to a pointer at -170 the
    // difference is -340, which becomes a turn of 20.
    const float d = WrapSignedAngle(PointerAngle(eventData.Position) - m_StartDeg);
    SetRootAngle(m_BaseZ + d);
    ClampIntoPanel();
    if (!IsInsidePanel()) {
        // When the wanted angle does not fit even after a push, the turn from the last accepted
        // angle is bisected. Seven rounds narrow it to 1/128 of the step, about 0.08 degrees for a
        // step of 10.
        const float step = WrapSignedAngle(m_BaseZ + d - m_LastZ);
        float lo = 0, hi = 1;
        for (int i = 0; i < kBISECTION_ROUNDS; ++i) {
            const float mid = (lo + hi) * 0.5f;
            const engine::Quaternion angle = Root()->LocalRotation();
            const engine::Vector2 position = RootPosition();
            SetRootAngle(m_LastZ + step * mid);
            ClampIntoPanel();
            if (IsInsidePanel()) lo = mid;
            else hi = mid;
            // Each trial is undone, position included, so that the clamp of one trial does not
            // affect the next.
            Root()->SetLocalRotation(angle);
            SetRootPosition(position);
        }
        // lo is the largest tried fraction that fitted, or 0, which returns to the last angle.
        SetRootAngle(m_LastZ + step * lo);
        ClampIntoPanel();
    }
    m_LastZ = RootAngle();
}

void Sticker::OnResizeDown(const engine::PointerEventData& eventData) {
    m_RootSize0 = Root()->RectSize();
    m_Center = RootScreenCentre();
    m_Dist0 = engine::Vector2::Distance(eventData.Position, m_Center);
}

void Sticker::OnResizeDrag(const engine::PointerEventData& eventData) {
    // A press almost on the centre gives no usable distance to divide by, so such a drag changes
    // nothing.
    if (m_Dist0 < 0.0001f) return;
    const float factor = std::clamp(engine::Vector2::Distance(eventData.Position, m_Center) / m_Dist0, kMIN_SCALE, kMAX_SCALE);
    Root()->SetSizeDelta(m_RootSize0 * factor);
    // Fitting comes before clamping, because a push can only bring the sticker inside once it is
    // small enough.
    FitIntoPanel();
    ClampIntoPanel();
}

Sticker* StickerHandle::Target() {
    // The parent search runs only while no target is set or found; after that the stored reference
    // is used.
    if (!m_Target) m_Target = GetSceneObject()->GetComponentInParent<Sticker>(true);
    return m_Target.Get();
}

void StickerHandle::OnPointerDown(engine::PointerEventData& eventData) {
    Sticker* st = Target();
    if (!st) return;
    if (m_Kind == kKIND::Rotate) st->OnRotateDown(eventData);
    else st->OnResizeDown(eventData);
}

void StickerHandle::OnDrag(engine::PointerEventData& eventData) {
    Sticker* st = Target();
    if (!st) return;
    if (m_Kind == kKIND::Rotate) st->OnRotateDrag(eventData);
    else st->OnResizeDrag(eventData);
}
