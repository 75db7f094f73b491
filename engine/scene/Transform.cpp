#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
Vector3 Div(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// An object is listed once: the scan stops there and the rest moves up in one block, which
// keeps destroying a long list of siblings in order from costing a full pass per object.
template <typename T>
void EraseOnce(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
} // namespace

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[index];
}

void Transform::RemoveFromParentList() {
    NotePathChange();
    SceneObject* obj = GetSceneObject();
    if (m_Parent) {
        EraseOnce(m_Parent->m_Children, this);
        m_Parent = nullptr;
    } else if (obj->m_Scene) {
        EraseOnce(obj->m_Scene->m_Roots, obj);
        obj->m_Scene = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == m_Parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    SceneObject* obj = GetSceneObject();
    Scene* scene = obj->GetScene();
    if (m_Parent) m_Parent->NotifyChange(kCHANGE::Children);
    RemoveFromParentList();
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(this);
        NotePathChange();
    } else {
        Scene* target = scene ? scene : SceneManager::GetActiveScene();
        obj->m_Scene = target;
        if (target) target->m_Roots.push_back(obj);
    }
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        m_LocalScale = m_Parent ? Div(ws, m_Parent->LossyScale()) : ws;
    }
    if (m_Parent) m_Parent->NotifyChange(kCHANGE::Children);
    PlacementChanged();
    NotifyChange(kCHANGE::Size);
    World::Get().OnParentChanged(obj);
}

void Transform::DetachChildren() {
    auto children = m_Children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (m_Parent) {
        list = &m_Parent->m_Children;
    } else if (Scene* s = GetSceneObject()->m_Scene) {
        for (SceneObject* r : s->m_Roots) roots.push_back(r->GetTransform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    NotePathChange();
    if (m_Parent) {
        auto& list = m_Parent->m_Children;
        auto at = std::find(list.begin(), list.end(), this) - list.begin();
        std::erase(list, this);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
        if (at != index) m_Parent->NotifyChange(kCHANGE::Children);
    } else if (Scene* s = GetSceneObject()->m_Scene) {
        auto& list = s->m_Roots;
        std::erase(list, GetSceneObject());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, GetSceneObject());
    }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->m_Children)
            if (c->GetSceneObject()->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == parent) return true;
    return false;
}

Vector2 Transform::ParentRectSize() const {
    if (!m_Parent || !m_Parent->m_IsRect) return {};
    return m_Parent->RectSize();
}

Vector2 Transform::ParentPivotOffset() const {
    if (!m_Parent || !m_Parent->m_IsRect) return {};
    Rect r = m_Parent->GetRect();
    return {r.x, r.y};
}

Vector2 Transform::AnchorReference() const {
    Vector2 ps = ParentRectSize();
    Vector2 a = m_AnchorMin + Vector2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return ParentPivotOffset() + Vector2::Scale(a, ps);
}

Vector3 Transform::LocalPosition() const {
    if (!m_IsRect) return m_LocalPosition;
    Vector2 p = AnchorReference() + m_AnchoredPosition;
    return {p.x, p.y, m_PositionZ};
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!m_IsRect) {
        Place(m_LocalPosition, p);
        return;
    }
    Place(m_AnchoredPosition, Vector2(p.x, p.y) - AnchorReference());
    Place(m_PositionZ, p.z);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = LocalPosition() + m_LocalRotation * Vector3::Scale(m_LocalScale, local);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    return Div(m_LocalRotation.Inverse() * (inParent - LocalPosition()), m_LocalScale);
}

Vector3 Transform::Position() const { return m_Parent ? m_Parent->TransformPoint(LocalPosition()) : LocalPosition(); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const { return m_Parent ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation; }

void Transform::SetRotation(Quaternion q) { Place(m_LocalRotation, m_Parent ? m_Parent->Rotation().Inverse() * q : q); }

Vector3 Transform::LossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::SetIsRect(bool rect) {
    if (rect == m_IsRect) return;
    Vector3 lp = LocalPosition();
    m_IsRect = rect;
    PlacementChanged();
    SetLocalPosition(lp);
    NotifyChange(kCHANGE::Size);
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == m_LocalScale) return;
    m_LocalScale = s;
    PlacementChanged();
    NotifyChange(kCHANGE::Scale);
}

// Position alone moves no layout (a group places its children anew); size, anchors and pivot do.
void Transform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    m_AnchorMin = v;
    PlacementChanged();
    NotifyChange(kCHANGE::Size);
}
void Transform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    m_AnchorMax = v;
    PlacementChanged();
    NotifyChange(kCHANGE::Size);
}
void Transform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    m_Pivot = v;
    PlacementChanged();
    NotifyChange(kCHANGE::Size);
}
void Transform::SetAnchoredPosition(Vector2 v) { Place(m_AnchoredPosition, v); }
void Transform::SetSizeDelta(Vector2 v) { SetSizeFields(v, m_AnchoredPosition); }

void Transform::SetSizeFields(Vector2 sizeDelta, Vector2 anchoredPosition) {
    Place(m_AnchoredPosition, anchoredPosition);
    if (sizeDelta == m_SizeDelta) return;
    m_SizeDelta = sizeDelta;
    PlacementChanged();
    NotifyChange(kCHANGE::Size);
}

Vector2 Transform::OffsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }
Vector2 Transform::OffsetMax() const { return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot); }

void Transform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    SetSizeFields(m_SizeDelta - offset, m_AnchoredPosition + Vector2::Scale(offset, Vector2::One() - m_Pivot));
}

void Transform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    SetSizeFields(m_SizeDelta + offset, m_AnchoredPosition + Vector2::Scale(offset, m_Pivot));
}

Vector2 Transform::RectSize() const {
    return m_SizeDelta + Vector2::Scale(m_AnchorMax - m_AnchorMin, ParentRectSize());
}

Rect Transform::GetRect() const {
    Vector2 s = RectSize();
    return {-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 ps = ParentRectSize();
    Vector2 sd = m_SizeDelta;
    if (axis == 0)
        sd.x = size - (m_AnchorMax.x - m_AnchorMin.x) * ps.x;
    else
        sd.y = size - (m_AnchorMax.y - m_AnchorMin.y) * ps.y;
    SetSizeFields(sd, m_AnchoredPosition);
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

} // namespace engine
