/*
 * Holds the runtime pose of a skeleton and measures the box around what it shows. Local bone
 * values are turned into world matrices by UpdateWorldTransform, and the bounds code then runs the
 * visible region corners through those matrices. Two caches save work: each bone keeps its local
 * matrix, and each slot keeps the corners of its region. A kept box is measured late, on first
 * demand or just before the bones or cached corners it depends on change.
 */
#include "engine/spine/Skeleton.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::spine {

void Bone::SetToSetupPose() {
    X = m_Data->X;
    Y = m_Data->Y;
    Rotation = m_Data->Rotation;
    ScaleX = m_Data->ScaleX;
    ScaleY = m_Data->ScaleY;
}

// The angle of the bone's transformed x axis, from -180 to 180 degrees, with parent rotation and
// scale included.
float Bone::WorldRotationX() const { return std::atan2(m_C, m_A) * kRad2Deg; }

Vector2 Bone::LocalToWorld(Vector2 local) const {
    return {m_A * local.x + m_B * local.y + m_WorldX, m_C * local.x + m_D * local.y + m_WorldY};
}

Vector2 Bone::WorldToLocal(Vector2 world) const {
    float det = m_A * m_D - m_B * m_C;
    // A bone scaled to nothing on an axis has no inverse, so the result is the zero vector instead
    // of a division by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    float x = world.x - m_WorldX;
    float y = world.y - m_WorldY;
    return {(x * m_D - y * m_B) / det, (y * m_A - x * m_C) / det};
}

void Slot::SetToSetupPose() {
    m_Color = m_Data->SetupColor;
    m_AttachmentName = m_Data->AttachmentName;
    // Only the flag is dropped. The old region and corners stay, so a kept box still owed is
    // measured from the look it was kept with.
    m_Shown.Valid = false;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    for (const auto& bd : m_Data->Bones()) {
        auto bone = std::make_unique<Bone>();
        bone->m_Data = &bd;
        if (bd.Parent >= 0) {
            // Parents must precede their children in the data, since the parent is looked up among
            // the bones already built. The bones are held by unique_ptr, so these raw pointers
            // survive growth of the vector.
            bone->m_Parent = m_Bones[static_cast<std::size_t>(bd.Parent)].get();
            bone->m_Parent->m_Children.push_back(bone.get());
        }
        m_Bones.push_back(std::move(bone));
    }
    for (const auto& sd : m_Data->Slots()) {
        auto slot = std::make_unique<Slot>();
        slot->m_Data = &sd;
        slot->m_Bone = m_Bones[static_cast<std::size_t>(sd.Bone)].get();
        m_Slots.push_back(std::move(slot));
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    for (const auto& b : m_Bones)
        if (b->Name() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    for (const auto& s : m_Slots)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::string Skeleton::SkinName() const { return m_Skin ? m_Skin->Name() : std::string(); }

bool Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        // Without a skin, attachments still resolve through the data's default skin.
        m_Skin = nullptr;
        return true;
    }
    const spine::Skin* skin = m_Data->FindSkin(name);
    if (!skin) {
        Log::Error("Skeleton '" + m_Data->Name() + "' has no skin named '" + std::string(name) + "'");
        return false;
    }
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const spine::Skin* skin) { m_Skin = skin; }

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    // A name missing from the chosen skin falls through to the default skin, so a skin needs to
    // hold only what it changes.
    if (m_Skin)
        if (const Attachment* a = m_Skin->GetAttachment(slotIndex, name)) return a;
    if (const spine::Skin* fallback = m_Data->DefaultSkin()) return fallback->GetAttachment(slotIndex, name);
    return nullptr;
}

const Attachment* Skeleton::GetAttachment(const Slot& slot) const {
    return GetAttachment(slot.Data().Index, slot.AttachmentName());
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : m_Bones) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : m_Slots) s->SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // An owed box must be measured while the bones still have the pose it was kept for.
    SettleKeptBounds();
    UpdateWorlds();
}

void Skeleton::UpdateWorldTransformAndKeepBounds() {
    // The box kept before is replaced, so it need not be worked out first.
    m_KeptOwed = false;
    UpdateWorlds();
    KeepBounds();
}

void Skeleton::UpdateWorlds() {
    for (auto& bone : m_Bones) {
        // Sine and cosine are recomputed only when rotation or scale changed. Comparing bits makes
        // an unchanged NaN count as equal, while 0 and -0 count as different, which costs just one
        // recomputation. X and Y are left out because they do not enter the local matrix.
        const uint32_t of[3] = {std::bit_cast<uint32_t>(bone->Rotation), std::bit_cast<uint32_t>(bone->ScaleX),
                                std::bit_cast<uint32_t>(bone->ScaleY)};
        if (!bone->m_LocalKnown || of[0] != bone->m_LocalOf[0] || of[1] != bone->m_LocalOf[1] || of[2] != bone->m_LocalOf[2]) {
            float r = bone->Rotation * kDeg2Rad;
            // Rotation 90 with ScaleX 2 and ScaleY 1 gives, up to rounding, a matrix with rows (0,
            // -1) and (2, 0).
            bone->m_La = std::cos(r) * bone->ScaleX;
            bone->m_Lb = -std::sin(r) * bone->ScaleY;
            bone->m_Lc = std::sin(r) * bone->ScaleX;
            bone->m_Ld = std::cos(r) * bone->ScaleY;
            std::copy(std::begin(of), std::end(of), bone->m_LocalOf);
            bone->m_LocalKnown = true;
        }
        const float la = bone->m_La, lb = bone->m_Lb, lc = bone->m_Lc, ld = bone->m_Ld;
        // The parent's world values are already new here, because parents come earlier in the
        // list.
        if (const Bone* p = bone->m_Parent) {
            bone->m_A = p->m_A * la + p->m_B * lc;
            bone->m_B = p->m_A * lb + p->m_B * ld;
            bone->m_C = p->m_C * la + p->m_D * lc;
            bone->m_D = p->m_C * lb + p->m_D * ld;
            bone->m_WorldX = p->m_A * bone->X + p->m_B * bone->Y + p->m_WorldX;
            bone->m_WorldY = p->m_C * bone->X + p->m_D * bone->Y + p->m_WorldY;
        } else {
            // Root bones take the skeleton's own scale and position; the others inherit them
            // through their parent. ScaleX multiplies the whole x row, so a negative value mirrors
            // the finished pose.
            bone->m_A = la * ScaleX;
            bone->m_B = lb * ScaleX;
            bone->m_C = lc * ScaleY;
            bone->m_D = ld * ScaleY;
            bone->m_WorldX = bone->X * ScaleX + X;
            bone->m_WorldY = bone->Y * ScaleY + Y;
        }
    }
}

void Skeleton::KeepBounds() {
    m_KeptOwed = false;
    // Fixes now which regions the box covers; the corner arithmetic waits until SettleKeptBounds,
    // as the bones hold still until the next world update.
    LookUpShown();
    m_KeptOwed = true;
}

Rect Skeleton::KeptBounds() const {
    SettleKeptBounds();
    return m_Kept;
}

void Skeleton::SettleKeptBounds() const {
    if (!m_KeptOwed) return;
    m_KeptOwed = false;
    BoundsOfShown(m_Kept);
}

bool Skeleton::GetBounds(Rect& bounds) const {
    // Must come before LookUpShown, which may overwrite the corners an owed box still needs.
    SettleKeptBounds();
    LookUpShown();
    return BoundsOfShown(bounds);
}

void Skeleton::LookUpShown() const {
    for (const auto& slot : m_Slots) {
        Slot::Shown& shown = slot->m_Shown;
        // The cached look holds while the slot is valid, the skin is the same and the skin edit
        // count has not moved.
        if (shown.Valid && shown.Skin == m_Skin && shown.SkinEdits == Skin::Edits()) continue;
        // Stored before the lookup with a null region, so a slot showing no region is cached too
        // and skipped by BoundsOfShown.
        shown = {true, m_Skin, Skin::Edits(), nullptr, {}};
        const Attachment* a = GetAttachment(*slot);
        if (a && a->Type == kATTACHMENT_TYPE::Region) {
            shown.Region = a;
            float r = a->Rotation * kDeg2Rad;
            float cs = std::cos(r), sn = std::sin(r);
            float hw = a->Width / 2, hh = a->Height / 2;
            const Vector2 corners[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
            for (int i = 0; i < 4; ++i) {
                const Vector2 c = corners[i];
                // Rotates the corner, then shifts it. With Width 4, Height 2, Rotation 90 and
                // position (10, 0), corner (-2, -1) lands at (11, -2).
                shown.Corners[i] = {a->X + c.x * cs - c.y * sn, a->Y + c.x * sn + c.y * cs};
            }
        }
    }
}

bool Skeleton::BoundsOfShown(Rect& bounds) const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const auto& slot : m_Slots) {
        const Slot::Shown& shown = slot->m_Shown;
        if (!shown.Region) continue;
        for (Vector2 local : shown.Corners) {
            Vector2 w = slot->GetBone().LocalToWorld(local);
            minX = std::min(minX, w.x);
            minY = std::min(minY, w.y);
            maxX = std::max(maxX, w.x);
            maxY = std::max(maxY, w.y);
        }
        any = true;
    }
    // With no region shown the extremes are still at their start values, so an empty Rect is
    // returned instead.
    bounds = any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
    return any;
}

} // namespace engine::spine
