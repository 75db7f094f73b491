/*
 * Lays mosaic quads over chosen slots of a spine skeleton and keeps them in place as it animates.
 * A mosaic component lets its setting pick the slots by name, takes a pooled quad for each and
 * starts it; the quad subscribes to the skeleton's update event and measures its slot again with
 * CoveredArea at each call. World quads turn the area into a renderer scale, canvas quads into a
 * rect size and an offset. Stopping hides the quads but keeps them for a replay, while disposal
 * unsubscribes them and gives them up.
 */
#include "client/story/SkeletonMosaic.h"

#include <algorithm>
#include <limits>
#include <regex>

#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "engine/core/Log.h"

namespace {

// Casts across from the component held in m_Skeleton to its player side; null in gives null out,
// so a skeleton that is gone needs no separate test.
engine::spine::SkeletonPlayer* PlayerOf(engine::Behaviour* component) { return dynamic_cast<engine::spine::SkeletonPlayer*>(component); }

} // namespace

void MosaicSlot::CoveredArea(const engine::spine::Skeleton& skeleton, const engine::spine::Slot& slot, engine::Vector2& centre,
                             engine::Vector2& size) {
    // Both results are zeroed first, so a slot without an attachment, or a polygon without
    // vertices, yields an empty area at the origin.
    centre = {};
    size = {};
    const engine::spine::Attachment* a = skeleton.GetAttachment(slot);
    if (!a) return;
    const engine::spine::Bone& bone = slot.GetBone();
    if (a->Type == engine::spine::kATTACHMENT_TYPE::Region) {
        const float r = a->Rotation * 3.14159265358979f / 180;
        const float cs = std::cos(r), sn = std::sin(r), hw = a->Width / 2, hh = a->Height / 2;
        const engine::Vector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        engine::Vector2 sum;
        // Each corner is turned by the attachment's own rotation, shifted by its offset and then
        // taken through the bone. The mean of the four is the centre; the size below stays the
        // attachment's plain width and height.
        for (engine::Vector2 c : corners) sum = sum + bone.LocalToWorld({a->X + c.x * cs - c.y * sn, a->Y + c.x * sn + c.y * cs});
        centre = sum * 0.25f;
        size = {a->Width, a->Height};
        return;
    }
    if (a->Vertices.empty()) return;
    // Starts from the opposite extremes, so the first vertex replaces both. Vertices reaching from
    // (10, 0) to (30, 8) give a size of (20, 8) and a centre of (20, 4).
    engine::Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (engine::Vector2 v : a->Vertices) {
        const engine::Vector2 w = bone.LocalToWorld(v);
        low = {std::min(low.x, w.x), std::min(low.y, w.y)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y)};
    }
    size = high - low;
    centre = low + size * 0.5f;
}

void MosaicSlot::Subscribe(engine::spine::SkeletonPlayer& skeleton) {
    // Drops the former skeleton first, so a reused quad does not follow two at once.
    Unsubscribe();
    m_Skeleton = dynamic_cast<engine::Behaviour*>(&skeleton);
    skeleton.UpdateComplete().Add(this, [this](engine::spine::SkeletonPlayer& s) { OnSkeletonAnimationUpdated(s); });
}

void MosaicSlot::Unsubscribe() {
    // The handler is keyed by this quad and can be removed only from a player that still exists;
    // otherwise dropping the reference is enough.
    if (engine::spine::SkeletonPlayer* player = PlayerOf(m_Skeleton.Get())) player->UpdateComplete().Remove(this);
    m_Skeleton.Reset();
}

void MosaicSlot::DisposeObject() {
    Parent = nullptr;
    SBehaviour::DisposeObject();
}

void MosaicSlot::CheckSlotCovered() {
    // Without an owner or a manager the renderer keeps its present state.
    if (!Parent || !StoryMosaicCoverManager::HasInstance()) return;
    StoryMosaicCoverManager& manager = *StoryMosaicCoverManager::Instance();
    const engine::Rect& screen = manager.ScreenBounds();
    const std::array<engine::Vector2, 4> corners = WorldCorners();
    auto offScreen = [&](engine::Vector2 p) {
        // Left and lower edges count as on the screen, right and upper edges as off it.
        return p.x < screen.x || p.x >= screen.x + screen.width || p.y < screen.y || p.y >= screen.y + screen.height;
    };
    bool covered = false;
    // An owner at alpha 0.15 counts as faded out; at 0.2 the search is skipped and the mosaic
    // stays on.
    if (Parent->Alpha() <= 0.15f)
        for (IStoryMosaicCoverable* c : manager.MosaicParents()) {
            if (c == Parent || c->Alpha() < 0.7f) continue;
            engine::BoxCollider2D* box = c->CoverBox();
            // One picture has to hold all the corners that are on the screen; two pictures
            // covering half each do not add up. A picture without a box can still pass if every
            // corner is off the screen.
            covered = std::all_of(corners.begin(), corners.end(),
                                  [&](engine::Vector2 p) { return (box && box->OverlapPoint(p)) || offScreen(p); });
            if (covered) break;
        }
    if (engine::SceneObject* renderer = m_MosaicRenderer.Get()) renderer->SetActive(!covered);
}

// ---- World skeleton quads ------------------------------------------------------------------

std::array<engine::Vector2, 4> SkeletonAnimationMosaicSlot::WorldCorners() const {
    engine::BoxCollider2D* box = Box.Get();
    if (!box) return {};
    // An offset of (1, 0) and a size of (4, 2) give local corners from (-1, -1) to (3, 1), which
    // the transform then takes into the world.
    const engine::Vector2 o = box->Offset(), h = box->Size() * 0.5f;
    engine::Transform* t = box->GetTransform();
    auto at = [&](float x, float y) { return static_cast<engine::Vector2>(t->TransformPoint({o.x + x, o.y + y, 0})); };
    return {at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)};
}

void SkeletonAnimationMosaicSlot::PlayMosaic(engine::spine::SkeletonPlayer& skeleton, engine::spine::Slot& targetSlot) {
    Show();
    // The slot remains the skeleton's property, so this pointer is good only as long as the
    // skeleton keeps it. It is set before subscribing because an update without it returns early.
    m_ShowingSlot = &targetSlot;
    if (engine::SceneObject* renderer = m_MosaicRenderer.Get()) renderer->SetName(targetSlot.Name());
    Subscribe(skeleton);
}

// Slot and subscription are kept, so a later Show is enough to bring the quad back.
void SkeletonAnimationMosaicSlot::StopMosaic() { Hide(); }

void SkeletonAnimationMosaicSlot::OnSkeletonAnimationUpdated(engine::spine::SkeletonPlayer& skeleton) {
    if (!m_ShowingSlot || !skeleton.Skeleton()) return;
    engine::Vector2 centre, size;
    CoveredArea(*skeleton.Skeleton(), *m_ShowingSlot, centre, size);
    if (engine::SceneObject* renderer = m_MosaicRenderer.Get()) {
        renderer->GetTransform()->SetLocalScale({size.x * m_MosaicScale.x, size.y * m_MosaicScale.y, m_MosaicScale.z});
        // The centre is in the skeleton's space but is set as a local position, so the renderer's
        // parent has to share that space.
        renderer->GetTransform()->SetLocalPosition({centre.x, centre.y, 0});
    }
    CheckSlotCovered();
}

void SkeletonAnimationMosaicSlot::DisposeObject() {
    // Comes first so that no skeleton update reaches a quad waiting in the pool.
    Unsubscribe();
    m_ShowingSlot = nullptr;
    Parent = nullptr;
    SBehaviour::DisposeObject();
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<SkeletonAnimationMosaicSlot>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- Canvas quads --------------------------------------------------------------------------

std::array<engine::Vector2, 4> ImageMosaicSlot::WorldCorners() const {
    engine::Transform* rect = m_RectTransform.Get();
    if (!rect) return {};
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return {engine::Vector2{c[0].x, c[0].y}, engine::Vector2{c[1].x, c[1].y}, engine::Vector2{c[2].x, c[2].y},
            engine::Vector2{c[3].x, c[3].y}};
}

void ImageMosaicSlot::PlayMosaic(engine::spine::SkeletonPlayer& skeleton, engine::spine::Slot& targetSlot) {
    Show();
    m_ShowingSlot = &targetSlot;
    CacheGameObject()->SetName(targetSlot.Name());
    // A starting size that holds until the first skeleton update measures the slot.
    if (engine::Transform* rect = m_RectTransform.Get()) rect->SetSizeDelta({100, 100});
    Subscribe(skeleton);
}

void ImageMosaicSlot::StopMosaic() { Hide(); }

void ImageMosaicSlot::OnSkeletonAnimationUpdated(engine::spine::SkeletonPlayer& skeleton) {
    auto* owner = dynamic_cast<engine::Behaviour*>(&skeleton);
    if (!m_ShowingSlot || !skeleton.Skeleton() || !owner) return;
    engine::Vector2 centre, size;
    CoveredArea(*skeleton.Skeleton(), *m_ShowingSlot, centre, size);
    // Converts skeleton units to canvas units. At a local scale of 0.5, k is 50, so a 2 by 3 area
    // becomes 100 by 150 with a mosaic scale of 1.
    const float k = 100 * owner->GetTransform()->LocalScale().z;
    if (engine::Transform* rect = m_RectTransform.Get()) rect->SetSizeDelta({size.x * m_MosaicScale.x * k, size.y * m_MosaicScale.y * k});
    engine::Vector3 position{centre.x * k, centre.y * k, 0};
    // A canvas skeleton stands in the main UI canvas: the quad shifts by the room the skeleton's
    // scaled rect leaves there, weighed by how far its pivot is from the middle.
    const engine::Canvas* canvas = CanvasManager::HasInstance() ? CanvasManager::Instance()->GetCanvas(kTAG::UICanvas) : nullptr;
    if (canvas && dynamic_cast<engine::spine::SkeletonGraphic*>(&skeleton)) {
        const engine::Vector2 room = canvas->GetTransform()->SizeDelta();
        const engine::Transform* figure = owner->GetTransform();
        const engine::Vector2 extent = figure->SizeDelta(), pivot = figure->Pivot();
        const engine::Vector3 scale = figure->LocalScale();
        // With room 1920, a scaled width of 1000 and pivot 0.25 the shift is 920 * 0.25 = 230; a
        // middle pivot gives none.
        position.x += (room.x - extent.x * scale.x) * (0.5f - pivot.x);
        position.y += (room.y - extent.y * scale.y) * (0.5f - pivot.y);
    }
    if (engine::SceneObject* renderer = m_MosaicRenderer.Get()) renderer->GetTransform()->SetLocalPosition(position);
}

void ImageMosaicSlot::DisposeObject() {
    Unsubscribe();
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<ImageMosaicSlot>()) Pooling::Instance()->Push(this);
    if (engine::Transform* rect = m_RectTransform.Get()) {
        // Written after Push, so these neutral values stand whatever Push did to the transform,
        // and the next user does not inherit the last slot's size or place.
        rect->SetSizeDelta({1, 1});
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalRotation(engine::Quaternion::Identity());
        rect->SetLocalPosition({0, 0, 0});
    }
    m_ShowingSlot = nullptr;
    MosaicSlot::DisposeObject();
}

// ---- Settings and mosaics ------------------------------------------------------------------

std::vector<engine::spine::Slot*> SkeletonMosaicSetting::GetMosaicSlote(const engine::spine::Skeleton& skeleton) const {
    std::vector<engine::spine::Slot*> slots;
    std::regex pattern;
    try {
        pattern = std::regex(m_SlotRegex, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error&) {
        engine::Log::Error("mosaic: the slot pattern \"" + m_SlotRegex + "\" is not a regular expression");
        return slots;
    }
    // Searches within the name and does not need a full match: "arm" picks both "Arm_L" and
    // "forearm". The pointers returned still belong to the skeleton.
    for (const auto& slot : skeleton.Slots())
        if (std::regex_search(slot->Name(), pattern)) slots.push_back(slot.get());
    return slots;
}

template <typename TSlot>
void SkeletonMosaicBase<TSlot>::PlayOn(engine::spine::SkeletonPlayer& skeleton, IStoryMosaicCoverable* parent) {
    PrefabCreator::CreatePoolBundle<TSlot>(2);
    // The same data asset means its quads exist already, so a replay takes no more from the pool.
    if (skeleton.SkeletonDataAsset() == m_SkeletonDataAsset || !skeleton.Skeleton() || !m_MosaicSetting) return;
    // Remembered only once the skeleton and the setting are both there, so a call made too early
    // can be repeated with effect.
    m_SkeletonDataAsset = skeleton.SkeletonDataAsset();
    for (engine::spine::Slot* slot : m_MosaicSetting->GetMosaicSlote(*skeleton.Skeleton())) {
        TSlot* quad = Pooling::Instance()->Pop<TSlot>(CacheTransform());
        if (!quad) continue;
        // Set before the quad starts, so its first cover check already knows the owner.
        quad->Parent = parent;
        quad->PlayMosaic(skeleton, *slot);
        m_Slots.emplace_back(quad);
    }
}

template <typename TSlot>
void SkeletonMosaicBase<TSlot>::StopMosaic() {
    Hide();
    for (const auto& quad : m_Slots)
        if (TSlot* q = quad.Get()) q->StopMosaic();
}

template <typename TSlot>
void SkeletonMosaicBase<TSlot>::DisposeObject() {
    // Forgetting the asset lets the next play fetch fresh quads; otherwise it would pass for a
    // replay with an empty list.
    m_SkeletonDataAsset.reset();
    for (const auto& quad : m_Slots)
        if (TSlot* q = quad.Get()) q->DisposeObject();
    m_Slots.clear();
    SBehaviour::DisposeObject();
}

// The template bodies live in this source file, so other sources can link only to the quad types
// instantiated here. A new quad type needs its own line.
template class SkeletonMosaicBase<SkeletonAnimationMosaicSlot>;
template class SkeletonMosaicBase<ImageMosaicSlot>;

void SkeletonAnimationMosaic::PlayMosaic(engine::spine::SkeletonAnimation& skeleton) {
    // Has to be read before PlayOn, which stores the asset and would make every play look like a
    // replay.
    const bool again = skeleton.SkeletonDataAsset() == m_SkeletonDataAsset;
    PlayOn(skeleton, Parent);
    // A replay shows the quads an earlier stop hid.
    if (again)
        for (const auto& quad : m_Slots)
            if (SkeletonAnimationMosaicSlot* q = quad.Get()) q->Show();
    Show();
}

void SkeletonGraphicMosaic::PlayMosaic(engine::spine::SkeletonGraphic& skeleton) {
    const bool again = skeleton.SkeletonDataAsset() == m_SkeletonDataAsset;
    // No owner is passed, so CheckSlotCovered returns at once for these quads.
    PlayOn(skeleton, nullptr);
    if (again)
        for (const auto& quad : m_Slots)
            if (ImageMosaicSlot* q = quad.Get()) q->Show();
    engine::Transform* t = CacheTransform();
    if (t->IsRect()) {
        // Both anchors go to the skeleton's pivot with no offset: a pivot of (0.5, 0) pins the
        // mosaic to the bottom middle of its parent.
        const engine::Vector2 pivot = skeleton.GetTransform()->Pivot();
        t->SetAnchorMin(pivot);
        t->SetAnchorMax(pivot);
        t->SetAnchoredPosition({0, 0});
    }
    Show();
}
