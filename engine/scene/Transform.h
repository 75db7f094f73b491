#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale in a parent's space, the ordered children, and
// the rectangle fields the UI needs. For an object with IsRect() its local
// position follows from its anchors inside the parent's rectangle.
class Transform : public Component {
public:
    // What changed on a transform that a layout may depend on.
    enum class kCHANGE { Size, Scale, Children, Active, Components };
    // The UI installs one observer (its layout marks); the scene layer only reports.
    using ChangeObserver = void (*)(Transform*, kCHANGE);
    static void SetChangeObserver(ChangeObserver observer) { s_Observer = observer; }
    void NotifyChange(kCHANGE change) {
        if (s_Observer) s_Observer(this, change);
    }
    // State the layout pass keeps for this object; dropped when its components change.
    std::shared_ptr<void>& LayoutData() { return m_LayoutData; }

    // A clock that ticks at every change of any transform's parent or local placement (position,
    // rotation, scale, rectangle fields): what reads a world placement can keep its answer while
    // PlacementUnchangedSince(the clock when it read) holds.
    static uint64_t PlacementClock() { return s_PlacementClock; }
    // True when neither this transform nor any above it changed after the clock read `stamp`.
    bool PlacementUnchangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->m_Parent)
            if (t->m_PlacementChangedAt > stamp) return false;
        return true;
    }

    // A clock that ticks at every change that can make a path of names (Find) lead elsewhere: a
    // transform made or destroyed, a child added, removed, moved or reordered, an object renamed.
    // What keeps a path's answer can use it while the clock reads as when it looked.
    static uint64_t PathClock() { return s_PathClock; }
    // Called by whatever renames an object or edits a list of children other than through here.
    static void NotePathChange() { ++s_PathClock; }

    Transform() { NotePathChange(); }
    ~Transform() override { NotePathChange(); }

    Transform* Parent() const { return m_Parent; }
    // keepWorld keeps the world position, rotation and scale.
    void SetParent(Transform* parent, bool keepWorld = true);
    void DetachChildren();
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* Root();
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;

    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { Place(m_LocalRotation, q); }
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetLocalPosition(LocalPosition() + delta); }

    // Rectangle fields.
    bool IsRect() const { return m_IsRect; }
    void SetIsRect(bool rect);
    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 RectSize() const;
    float RectWidth() const { return RectSize().x; }
    float RectHeight() const { return RectSize().y; }
    void SetSizeWithCurrentAnchors(int axis, float size);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    friend class SceneObject;
    friend class World;
    Vector2 ParentRectSize() const;
    Vector2 ParentPivotOffset() const;
    Vector2 AnchorReference() const;
    void RemoveFromParentList();

    void SetSizeFields(Vector2 sizeDelta, Vector2 anchoredPosition);
    void PlacementChanged() { m_PlacementChangedAt = ++s_PlacementClock; }
    // Writes a placement field; the clock ticks when its bits change (a write of the same value,
    // as a follower does every frame, keeps what was read from it).
    template <typename T>
    void Place(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        PlacementChanged();
    }

    static inline ChangeObserver s_Observer = nullptr;
    static inline uint64_t s_PlacementClock = 0;
    static inline uint64_t s_PathClock = 0;
    uint64_t m_PlacementChangedAt = ++s_PlacementClock;
    std::shared_ptr<void> m_LayoutData;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
    bool m_IsRect = false;
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100, 100};
    float m_PositionZ = 0;
};

} // namespace engine
