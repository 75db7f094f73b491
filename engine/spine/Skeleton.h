#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class Skeleton;

// A bone of a skeleton instance: its local pose and, after UpdateWorldTransform, its place in
// the skeleton's space.
class Bone {
public:
    const BoneData& Data() const { return *m_Data; }
    const std::string& Name() const { return m_Data->Name; }
    Bone* Parent() const { return m_Parent; }
    const std::vector<Bone*>& Children() const { return m_Children; }

    // Local pose, relative to the parent.
    float X = 0;
    float Y = 0;
    float Rotation = 0;
    float ScaleX = 1;
    float ScaleY = 1;

    void SetToSetupPose();

    // World transform in the skeleton's space: [A B; C D] and the position.
    float A() const { return m_A; }
    float B() const { return m_B; }
    float C() const { return m_C; }
    float D() const { return m_D; }
    float WorldX() const { return m_WorldX; }
    float WorldY() const { return m_WorldY; }
    Vector2 WorldPosition() const { return {m_WorldX, m_WorldY}; }
    // Degrees of the bone's x axis in the skeleton's space.
    float WorldRotationX() const;
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;

private:
    friend class Skeleton;
    const BoneData* m_Data = nullptr;
    Bone* m_Parent = nullptr;
    std::vector<Bone*> m_Children;
    float m_A = 1, m_B = 0, m_C = 0, m_D = 1;
    float m_WorldX = 0, m_WorldY = 0;
    // The local matrix of the last world transform and the rotation and scales it was made from
    // (bit for bit): most bones keep them from frame to frame.
    bool m_LocalKnown = false;
    uint32_t m_LocalOf[3] = {};
    float m_La = 1, m_Lb = 0, m_Lc = 0, m_Ld = 1;
};

class Slot {
public:
    const SlotData& Data() const { return *m_Data; }
    const std::string& Name() const { return m_Data->Name; }
    Bone& GetBone() const { return *m_Bone; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    // The name of what the slot shows; empty for nothing.
    const std::string& AttachmentName() const { return m_AttachmentName; }
    void SetAttachmentName(std::string name) {
        m_AttachmentName = std::move(name);
        m_Shown.Valid = false;
    }
    void SetToSetupPose();

private:
    friend class Skeleton;
    const SlotData* m_Data = nullptr;
    Bone* m_Bone = nullptr;
    Color m_Color = Color::White();
    std::string m_AttachmentName;
    // What the slot shows, as the skeleton last looked it up: the attachment and its corners in the
    // bone's space, good while the name, the skin and every skin's attachments stay as they were.
    struct Shown {
        bool Valid = false;
        const spine::Skin* Skin = nullptr;
        uint64_t SkinEdits = 0;
        const Attachment* Region = nullptr;
        Vector2 Corners[4];
    };
    mutable Shown m_Shown;
};

// One posed copy of skeleton data: bones, slots, the chosen skin, a colour and a placement.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *m_Data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return m_Data; }

    // Parents before children, as in the data.
    const std::vector<std::unique_ptr<Bone>>& Bones() const { return m_Bones; }
    const std::vector<std::unique_ptr<Slot>>& Slots() const { return m_Slots; }
    Bone* RootBone() const { return m_Bones.front().get(); }
    // Exact, case-sensitive; null when absent.
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;

    // Null when no skin is set (attachments then come from the default skin alone).
    const spine::Skin* Skin() const { return m_Skin; }
    // The set skin's name, or empty.
    std::string SkinName() const;
    // False, with one error in the log, when the data has no skin of that name; the current skin
    // stays. An empty name sets no skin.
    bool SetSkin(std::string_view name);
    void SetSkin(const spine::Skin* skin);
    // The attachment a slot shows under the current skin, falling back on the default skin.
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    const Attachment* GetAttachment(const Slot& slot) const;

    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float X = 0;
    float Y = 0;
    float ScaleX = 1;
    float ScaleY = 1;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Computes every bone's world transform from the local poses.
    void UpdateWorldTransform();

    // The box around every region attachment shown, in the skeleton's space, from the last world
    // transform. False (and an empty box at the origin) when nothing is shown.
    bool GetBounds(Rect& bounds) const;

private:
    friend class SkeletonPlayer;
    // For the component that shows the skeleton: KeepBounds keeps the box GetBounds would give
    // now, KeptBounds reads it. The box is worked out when first read, or before anything it is
    // made of changes (the next world transform, or the next look-up of what the slots show),
    // whichever comes first. A box kept again replaces the one kept before.
    void KeepBounds();
    Rect KeptBounds() const;
    // UpdateWorldTransform, then KeepBounds.
    void UpdateWorldTransformAndKeepBounds();
    void UpdateWorlds();
    // Brings every slot's looked-up attachment up to date.
    void LookUpShown() const;
    // The box around the looked-up corners, from the world transforms.
    bool BoundsOfShown(Rect& bounds) const;
    void SettleKeptBounds() const;

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::unique_ptr<Bone>> m_Bones;
    std::vector<std::unique_ptr<Slot>> m_Slots;
    const spine::Skin* m_Skin = nullptr;
    Color m_Color = Color::White();
    mutable bool m_KeptOwed = false;
    mutable Rect m_Kept;
};

} // namespace engine::spine
