/*
 * Lets the player pick, move, turn, resize, mirror and delete a sticker while keeping its rotated
 * bounding box inside a panel. Enabled stickers register in the shared list s_All, through which
 * picking one hides the handles of the others. The handlers for a press record the starting angle,
 * distance or offset, and the drag handlers compute the new value from that start, so a press has
 * to come before its drag. Turning, resizing and restoring a state end in ClampInsidePanel, and
 * Capture and Apply convert between the live transform and a StickerState.
 */
#include "client/lobby/customisation/LobbySticker.h"

#include <algorithm>
#include <cmath>

#include "client/data/tables/ExploreTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/lobby/customisation/LobbyStickerSetting.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
constexpr float kDEG_TO_RAD = 1.0f / LobbySticker::kRAD_TO_DEG;
constexpr int kFIT_STEPS = 7;

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
} // namespace

engine::Transform* LobbySticker::Root() const {
    if (engine::SceneObject* root = m_Sticker.Get()) return root->GetTransform();
    // CacheTransform is not const, hence the cast; it is used when no separate root object is
    // assigned.
    return const_cast<LobbySticker*>(this)->CacheTransform();
}

engine::Transform* LobbySticker::Panel() const {
    // An assigned area wins; otherwise the root's parent is the limit. PanelRect handles the two
    // cases differently, since their coordinates differ.
    if (engine::Transform* panel = m_PanelArea.Get()) return panel;
    engine::Transform* root = Root();
    return root ? root->Parent() : nullptr;
}

void LobbySticker::OnEnable() {
    SBehaviour::OnEnable();
    // The search keeps a sticker from being listed twice, however often it is enabled.
    if (std::find(s_All.begin(), s_All.end(), this) == s_All.end()) s_All.push_back(this);
}

void LobbySticker::OnDisable() {
    std::erase(s_All, this);
    SBehaviour::OnDisable();
}

void LobbySticker::UpdateUI() {
    if (engine::Image* image = m_StickerImage.Get()) ResourcesLoad::UpdateItemImage(image, ItemId, false);
    // The baseline is taken once, after the image is set, because the sprite's proportions decide
    // the width. m_BaseSize is the size that scale 1 stands for, and ResizeTo multiplies its
    // height, so measuring it again after a resize would shift the meaning of every scale.
    if (!m_BaselineReady) {
        FitParentToImage(true);
        if (engine::Transform* root = Root()) m_BaseSize = root->SizeDelta();
        m_Aspect = CurrentAspect();
        m_Scale = 1;
        m_BaselineReady = true;
    }
}

// Gives the root the sprite's proportions, holding one side fixed. With keepHeight, a 200x100
// sprite on a root 60 high gets a width of 200 / 100 * 60 = 120. Without a sprite the size stays
// as it is, and lengths below 1 count as 1 to avoid dividing by zero.
void LobbySticker::FitParentToImage(bool keepHeight) {
    engine::Image* image = m_StickerImage.Get();
    engine::Transform* root = Root();
    if (!image || !image->GetSprite() || !root) return;
    const float w = static_cast<float>(image->GetSprite()->Width());
    const float h = static_cast<float>(image->GetSprite()->Height());
    const engine::Vector2 size = root->SizeDelta();
    if (keepHeight) {
        const float height = std::max(size.y, 1.0f);
        root->SetSizeDelta({w / std::max(h, 1.0f) * height, height});
    } else {
        const float width = std::max(size.x, 1.0f);
        root->SetSizeDelta({width, h / std::max(w, 1.0f) * width});
    }
}

float LobbySticker::CurrentAspect() const {
    const engine::Transform* root = Root();
    if (!root) return 1;
    return root->SizeDelta().x / std::max(root->SizeDelta().y, 1.0f);
}

void LobbySticker::SetEditable(bool editable) {
    m_Editable = editable;
    // Hiding the handles also puts the sticker back at its old place among its siblings.
    if (!editable) ShowButtons(false);
    // With the raycast target off, the image no longer catches touches, so they reach whatever
    // lies beneath.
    if (engine::Image* image = m_StickerImage.Get()) image->SetRaycastTarget(editable);
}

void LobbySticker::ShowButtons(bool visible) {
    engine::SceneObject* buttons = m_Buttons.Get();
    engine::Transform* root = Root();
    if (!buttons || !root) return;
    if (visible) {
        if (!m_Editable) return;
        // A value of -1 means not picked. The index is recorded only on the first pick; a repeated
        // call would otherwise store the raised position and lose the original one.
        if (m_SiblingBeforePick < 0) m_SiblingBeforePick = root->GetSiblingIndex();
        buttons->SetActive(true);
        root->SetAsLastSibling();
        return;
    }
    buttons->SetActive(false);
    if (m_SiblingBeforePick >= 0) {
        root->SetSiblingIndex(m_SiblingBeforePick);
        m_SiblingBeforePick = -1;
    }
}

// Takes the first hit that belongs to a sticker, in the order the raycast returns them. Hits on
// other objects are skipped rather than ending the search, and null means no sticker lies under
// the point.
LobbySticker* LobbySticker::TopSticker(engine::Vector2 screenPosition) {
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPosition))
        if (engine::SceneObject* object = hit.GameObject.Get())
            if (LobbySticker* sticker = object->GetComponentInParent<LobbySticker>(true)) return sticker;
    return nullptr;
}

void LobbySticker::Update() {
    engine::SceneObject* buttons = m_Buttons.Get();
    if (!m_Editable) {
        if (buttons && buttons->ActiveSelf()) ShowButtons(false);
        return;
    }
    // Every editable sticker looks at the press; each comes to the same choice.
    engine::Vector2 at;
    if (engine::Input::GetMouseButtonDown(0)) at = engine::Input::MousePosition();
    else if (const auto& touches = engine::Input::Touches(); !touches.empty() && touches.front().Phase == engine::kTOUCH_PHASE::Began)
        at = touches.front().Position;
    else return;
    // A press beside every sticker gives null here, which deselects them all.
    ShowButtons(TopSticker(at));
}

void LobbySticker::ShowButtons(LobbySticker* target) {
    // While the editor asks something, the selection stays as it is.
    if (Brackwen::Lobby::LobbyStickerSetting::AnyPopupOpen()) return;
    // Walks a copy, so the loop stays valid should showing or hiding handles change s_All.
    const std::vector<LobbySticker*> all = s_All;
    // The others are hidden before the target is raised, so that the target remembers its true
    // index. With A at 0 and B at 1, picking A moves it to 1 and B to 0; restoring A first brings
    // B back to 1, and that is what B records.
    for (LobbySticker* sticker : all)
        if (sticker != target) sticker->ShowButtons(false);
    if (target && target->m_Editable) target->ShowButtons(true);
}

StickerState LobbySticker::Capture() const {
    StickerState state;
    state.ItemId = ItemId;
    if (const engine::Transform* root = Root()) {
        state.AnchoredPos = root->AnchoredPosition();
        state.SizeDelta = root->SizeDelta();
        state.RotationZ = root->LocalEulerAngles().z;
        state.SiblingIndex = root->GetSiblingIndex();
    }
    // Mirroring is held in the sign of the picture's x scale, not in the root.
    if (const engine::Image* image = m_StickerImage.Get()) state.FlipX = image->GetTransform()->LocalScale().x < 0;
    return state;
}

void LobbySticker::Apply(const StickerState& state) {
    ItemId = state.ItemId;
    engine::Transform* root = Root();
    if (!root) return;
    // Anchors and pivot come first because size and anchored position are measured against them.
    // Centred anchors are also what ToParent assumes, and the centred pivot is what lets Box take
    // the root's position as its centre.
    root->SetAnchorMin({0.5f, 0.5f});
    root->SetAnchorMax({0.5f, 0.5f});
    root->SetPivot({0.5f, 0.5f});
    root->SetSizeDelta(state.SizeDelta);
    root->SetLocalEulerAngles({0, 0, state.RotationZ});
    root->SetAnchoredPosition(state.AnchoredPos);
    root->SetSiblingIndex(std::max(state.SiblingIndex, 0));
    if (engine::Image* image = m_StickerImage.Get()) {
        engine::Transform* picture = image->GetTransform();
        const engine::Vector3 scale = picture->LocalScale();
        float x = std::fabs(scale.x);
        // A scale of almost zero has no usable sign to carry the mirroring, so it becomes 1.
        if (x < 0.0001f) x = 1;
        picture->SetLocalScale({state.FlipX ? -x : x, std::fabs(scale.y), 1});
    }
    // Shrinking precedes shifting, since a box larger than the panel cannot be brought inside by a
    // shift alone.
    FitInsidePanel();
    ClampInsidePanel();
    // The scale is read back from the fitted height, so a later resize starts from what is on
    // screen.
    m_Scale = m_BaseSize.y > 0.0001f ? root->SizeDelta().y / m_BaseSize.y : 1;
}

// ---- Keeping inside the panel ---------------------------------------------------------------

engine::Rect LobbySticker::Box() const {
    const engine::Transform* root = Root();
    if (!root) return {};
    const engine::Vector2 size = root->SizeDelta();
    const float z = root->LocalEulerAngles().z * kDEG_TO_RAD;
    const float c = std::fabs(std::cos(z)), s = std::fabs(std::sin(z));
    const float w = size.x * c + size.y * s, h = size.x * s + size.y * c;
    const engine::Vector2 centre = XY(root->LocalPosition());
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

engine::Rect LobbySticker::PanelRect() const {
    const engine::Transform* root = Root();
    const engine::Transform* panel = Panel();
    if (!root || !panel) return {};
    const engine::Transform* parent = root->Parent();
    // When the panel is the parent, its own rect is already in the space that Box uses. Otherwise
    // its corners are converted into the parent's space, and the upright box around them is taken.
    if (panel == parent || !parent) return panel->GetRect();
    engine::Vector3 corners[4];
    panel->GetWorldCorners(corners);
    engine::Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p = XY(parent->InverseTransformPoint(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool LobbySticker::IsInsidePanel() const {
    const engine::Rect box = Box(), panel = PanelRect();
    return box.xMin() >= panel.xMin() && box.yMin() >= panel.yMin() && box.xMax() <= panel.xMax() && box.yMax() <= panel.yMax();
}

void LobbySticker::ClampInsidePanel() {
    engine::Transform* root = Root();
    if (!root || !Panel()) return;
    const engine::Rect box = Box(), panel = PanelRect();
    // Works out the shift along one axis. For a box from 90 to 130 in a panel from 0 to 100 the
    // first step gives 0, the overflow is 30 and the shift is -30.
    auto axis = [](float boxMin, float boxMax, float panelMin, float panelMax) {
        float shift = std::max(panelMin - boxMin, 0.0f);
        // Measured after the first shift, so that a box too large to fit ends flush with the max edge.
        const float overflow = boxMax + shift - panelMax;
        if (overflow > 0) shift -= overflow;
        return shift;
    };
    const engine::Vector2 shift{axis(box.xMin(), box.xMax(), panel.xMin(), panel.xMax()), axis(box.yMin(), box.yMax(), panel.yMin(), panel.yMax())};
    // Differences this tiny are ignored, which avoids rewriting the position over rounding noise.
    if (shift.x * shift.x + shift.y * shift.y < 1e-10f) return;
    root->SetAnchoredPosition(root->AnchoredPosition() + shift);
}

void LobbySticker::FitInsidePanel() {
    engine::Transform* root = Root();
    if (!root || !Panel()) return;
    const engine::Rect box = Box(), panel = PanelRect();
    if (box.width <= 0 || box.height <= 0) return;
    // One factor for both sides keeps the proportions, and the cap at 1 means this never enlarges.
    // A box 400 wide in a panel 300 wide gives 0.75 if the height allows it. At a fixed angle the
    // box shrinks in step with the root's size, so one pass is enough.
    const float f = std::min({panel.width / box.width, panel.height / box.height, 1.0f});
    if (f < 1) root->SetSizeDelta(root->SizeDelta() * f);
}

// Maps an angle into the range above -180 up to and including 180: 190 becomes -170, and -90 goes
// through 270 back to -90. A difference of angles thereby becomes the shorter turn.
float LobbySticker::WrapAngle(float a) {
    a -= std::floor(a / 360.0f) * 360.0f;
    a = std::clamp(a, 0.0f, 360.0f);
    if (a > 180) a -= 360;
    return a;
}

// Searches by halving for the furthest turn from fromZ towards toZ that still fits once shifted.
// Seven steps narrow it to 1/128 of the turn, about 0.7 degrees for a turn of 90. lo moves only to
// fractions that passed the test, so if none passes the result is fromZ.
float LobbySticker::MaxFittingAngle(float fromZ, float toZ) {
    if (fromZ == toZ) return fromZ;
    engine::Transform* root = Root();
    if (!root) return fromZ;
    const engine::Vector2 position = root->AnchoredPosition();
    const engine::Vector3 rotation = root->LocalEulerAngles();
    const float d = WrapAngle(toZ - fromZ);
    float lo = 0, hi = 1;
    for (int i = 0; i < kFIT_STEPS; ++i) {
        const float mid = (lo + hi) / 2;
        root->SetLocalEulerAngles({0, 0, fromZ + d * mid});
        ClampInsidePanel();
        const bool inside = IsInsidePanel();
        // Each trial is undone, position included, so that the next one starts from the same place
        // and the caller finds the sticker unmoved.
        root->SetLocalEulerAngles(rotation);
        root->SetAnchoredPosition(position);
        (inside ? lo : hi) = mid;
    }
    return fromZ + d * lo;
}

void LobbySticker::RotateTo(float target) {
    engine::Transform* root = Root();
    if (!root) return;
    root->SetLocalEulerAngles({0, 0, target});
    ClampInsidePanel();
    if (IsInsidePanel()) {
        // m_LastZ keeps the last accepted angle, from which the search starts when a later target
        // does not fit.
        m_LastZ = root->LocalEulerAngles().z;
        return;
    }
    root->SetLocalEulerAngles({0, 0, MaxFittingAngle(m_LastZ, target)});
    ClampInsidePanel();
    m_LastZ = root->LocalEulerAngles().z;
    MarkEdited();
}

void LobbySticker::ResizeTo(float scale) {
    engine::Transform* root = Root();
    if (!root) return;
    const ConfigData* row = TableManager::Instance()->GetConfigData(kSIZE_CONFIG);
    // Entry 0 of the config row is the smallest scale and entry 2 the largest. A missing entry
    // counts as 1, so without the row the scale is held at 1.
    m_MinScale = row && row->ConfigValue.size() > 0 ? row->ConfigValue[0].Value : 1;
    m_MaxScale = row && row->ConfigValue.size() > 2 ? row->ConfigValue[2].Value : 1;
    // The upper bound is raised to the lower one if need be, because std::clamp requires ordered
    // bounds.
    scale = std::clamp(scale, m_MinScale, std::max(m_MinScale, m_MaxScale));
    const float height = m_BaseSize.y * scale;
    root->SetSizeDelta({m_Aspect * height, height});
    m_Scale = scale;
    FitInsidePanel();
    ClampInsidePanel();
    MarkEdited();
}

// ---- Handles and touches ---------------------------------------------------------------------

engine::Vector2 LobbySticker::CentreOnScreen() const {
    const engine::Transform* root = Root();
    return root ? engine::RectTransformUtility::WorldToScreenPoint(nullptr, root->Position()) : engine::Vector2{};
}

bool LobbySticker::ToParent(engine::Vector2 screen, engine::Vector2& local) const {
    const engine::Transform* root = Root();
    const engine::Transform* parent = root ? root->Parent() : nullptr;
    // Without a parent, or when the point cannot be projected, this returns false and callers
    // leave the drag offset or position alone.
    if (!parent || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, local)) return false;
    // Anchored positions count from the parent's centre, where the root's anchors sit.
    local = local - parent->GetRect().center();
    return true;
}

void LobbySticker::OnTouchSticker() {
    // Passing a sticker selects the overload that also hides every other sticker's handles.
    if (m_Editable) ShowButtons(this);
}

void LobbySticker::OnTouchChangeButton() {
    engine::Image* image = m_StickerImage.Get();
    if (!image) return;
    engine::Transform* picture = image->GetTransform();
    engine::Vector3 scale = picture->LocalScale();
    scale.x = -scale.x;
    picture->SetLocalScale(scale);
    MarkEdited();
}

void LobbySticker::OnTouchDeleteButton() {
    if (engine::Transform* root = Root()) engine::Object::Destroy(root->GetSceneObject());
    MarkEdited();
}

void LobbySticker::OnRotationDown(const engine::PointerEventData& data) {
    engine::Transform* root = Root();
    if (!m_Editable || !root) return;
    m_BaseZ = m_LastZ = root->LocalEulerAngles().z;
    // The centre is fixed for the whole gesture, because clamping may move the sticker during the
    // turn and would otherwise change the measured angle.
    m_CenterScreen = CentreOnScreen();
    m_StartDeg = std::atan2(data.Position.y - m_CenterScreen.y, data.Position.x - m_CenterScreen.x) * kRAD_TO_DEG;
    MarkEdited();
}

void LobbySticker::OnRotationDrag(const engine::PointerEventData& data) {
    if (!m_Editable) return;
    const float a = std::atan2(data.Position.y - m_CenterScreen.y, data.Position.x - m_CenterScreen.x) * kRAD_TO_DEG - m_StartDeg;
    // The turn counts from the press rather than the previous event, so errors do not add up. A
    // press at 170 degrees dragged to -170 differs by -340, which wraps to a turn of 20.
    RotateTo(m_BaseZ + WrapAngle(a));
}

void LobbySticker::OnSizeDown(const engine::PointerEventData& data) {
    engine::Transform* root = Root();
    if (!m_Editable || !root) return;
    m_RootSize0 = root->SizeDelta();
    m_Center = CentreOnScreen();
    m_Dist0 = (data.Position - m_Center).Magnitude();
    m_Aspect = CurrentAspect();
    m_StartScale = m_Scale;
    MarkEdited();
}

void LobbySticker::OnSizeDrag(const engine::PointerEventData& data) {
    // A press right on the centre leaves no distance to divide by, so the drag is ignored.
    if (!m_Editable || m_Dist0 < 0.0001f) return;
    // The scale follows the ratio of the distances: pressed 50 from the centre at scale 1.2 and
    // dragged to 75, it becomes 1.8 before the limits apply.
    ResizeTo(m_StartScale * (data.Position - m_Center).Magnitude() / m_Dist0);
}

bool LobbySticker::IsFromButtons(const engine::PointerEventData& data) const {
    const engine::SceneObject* buttons = m_Buttons.Get();
    if (!buttons) return false;
    // The object first pressed decides, so a drag begun on a handle still belongs to it after the
    // pointer has left; the current hit serves only when no press was recorded.
    const engine::SceneObject* hit = data.PointerPressRaycast.Get();
    if (!hit) hit = data.PointerCurrentRaycast.Get();
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
        if (t == buttons->GetTransform()) return true;
    return false;
}

void LobbySticker::OnPointerDown(engine::PointerEventData& data) {
    if (!m_Editable) return;
    ShowButtons(this);
    m_DragReady = false;
    engine::Vector2 local;
    if (engine::Transform* root = Root(); root && ToParent(data.Position, local)) m_DragOffset = root->AnchoredPosition() - local;
}

void LobbySticker::OnBeginDrag(engine::PointerEventData& data) {
    if (!m_Editable) return;
    ShowButtons(this);
    m_DragReady = false;
}

void LobbySticker::OnDrag(engine::PointerEventData& data) {
    engine::Transform* root = Root();
    // Drags that began on the handles are left out, so turning or resizing does not move the
    // sticker as well.
    if (!m_Editable || !root || IsFromButtons(data)) return;
    engine::Vector2 local;
    if (!ToParent(data.Position, local)) return;
    if (!m_DragReady) {
        // The first drag event fixes the offset between pointer and sticker, which keeps the
        // sticker from jumping to the pointer.
        m_DragOffset = root->AnchoredPosition() - local;
        m_DragReady = true;
    }
    root->SetAnchoredPosition(local + m_DragOffset);
    ClampInsidePanel();
    MarkEdited();
}
