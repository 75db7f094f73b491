/*
 * Drives skeletal animation tracks, fits visuals to a camera's view and recolours slots, keeping
 * no state of its own: whatever lasts between calls lives in the AnimationState, the transform or
 * the slots. Component overloads fetch the state, size or pivot and hand over to one overload that
 * does the work. A guiding call first folds finished tracks, then fades out what is left and
 * stacks the new animation on top, so the track list is its only memory of earlier calls. The
 * full-screen overloads differ just in where size, pivot and world scale come from.
 */
#include "client/services/render/SpineAnimationExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>

#include "engine/assets/AssetTypes.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace engine::spine;

namespace {
// An immediate switch: the runtime treats a mix this short as none.
constexpr float kIMMEDIATE_MIX = std::numeric_limits<float>::denorm_min();

std::shared_ptr<TrackEntry> TrackOf(const AnimationState& state, int track) { return state.GetCurrent(track); }

// An entry that is still fading out counts as live; it stops doing so once its track is given the
// empty animation.
bool IsLive(const std::shared_ptr<TrackEntry>& entry) { return entry && !entry->IsEmptyAnimation(); }
} // namespace

std::string SpineAnimationExtension::FaceName(int face) {
    // Widened before abs, because the smallest int has no positive counterpart in int. The sign
    // goes in front of the padding: 3 gives "Face_03", -4 gives "Face_-04", 120 gives "Face_120".
    std::string digits = std::to_string(std::abs(static_cast<long long>(face)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return std::string("Face_") + (face < 0 ? "-" : "") + digits;
}

void SpineAnimationExtension::PlayLDAnimation(SkeletonAnimation& skeleton, int face, const std::string& body,
                                              bool preventTrackTime, bool loop) {
    if (AnimationState* state = skeleton.AnimationState())
        PlayLDAnimation(*state, FaceName(face), body, preventTrackTime, loop);
}

void SpineAnimationExtension::PlayLDAnimation(SkeletonGraphic& skeleton, int face, const std::string& body,
                                              bool preventTrackTime, bool loop) {
    PlayLDAnimation(skeleton, FaceName(face), body, preventTrackTime, loop);
}

void SpineAnimationExtension::PlayLDAnimation(SkeletonGraphic& skeleton, const std::string& face, const std::string& body,
                                              bool preventTrackTime, bool loop) {
    if (AnimationState* state = skeleton.AnimationState()) PlayLDAnimation(*state, face, body, preventTrackTime, loop);
}

void SpineAnimationExtension::PlayLDAnimation(AnimationState& state, const std::string& face, const std::string& body,
                                              bool preventTrackTime, bool loop) {
    bool changed = false;
    for (int track = 0; track <= kBODY_TRACK_INDEX; ++track) {
        std::string name = track == 0 ? face : body;
        auto current = TrackOf(state, track);
        // Clearing the face does not count as a change, so on its own it never restarts the body.
        if (track == 0 && name.empty()) {
            state.SetEmptyAnimation(0, 0);
            continue;
        }
        // Only the body gets here with an empty name. Taking the current name makes the next test
        // skip the track; "Idle" is started only when the track holds no entry.
        if (name.empty()) name = current ? current->AnimationName() : kBODY_TRACK_DEFAULT;
        // A track already on this animation keeps its entry, including the loop flag it was
        // started with, even if `loop` now differs.
        if (current && current->AnimationName() == name) continue;
        if (auto entry = state.SetAnimation(track, name, loop)) {
            entry->SetAlpha(1);
            entry->SetMixDuration(kIMMEDIATE_MIX);
            changed = true;
        }
    }
    if (!changed || preventTrackTime) return;
    // Unchanged tracks are rewound too: going from "Face_01" to "Face_02" over a running "Idle"
    // also sends "Idle" back to time 0, which keeps face and body in step.
    for (const auto& entry : state.Tracks())
        if (entry) entry->SetTrackTime(0);
}

bool SpineAnimationExtension::HasFaceAnmation(const SkeletonData& data, int face) {
    return data.FindAnimation(FaceName(face)) != nullptr;
}

void SpineAnimationExtension::PlayGuidingAnimation(SkeletonAnimation& skeleton, const std::string& animation,
                                                   float transition, bool loop) {
    // The component is passed as the link, so the fades are tied to the object that owns the
    // state.
    if (AnimationState* state = skeleton.AnimationState())
        PlayGuidingAnimation(*state, animation, transition, loop, &skeleton);
}

void SpineAnimationExtension::PlayGuidingAnimation(SkeletonGraphic& skeleton, const std::string& animation,
                                                   float transition, bool loop) {
    if (AnimationState* state = skeleton.AnimationState())
        PlayGuidingAnimation(*state, animation, transition, loop, &skeleton);
}

// Moves the top animation down to track 0 and drops the rest, so repeated cross-fades reuse low
// track numbers. With tracks 0 to 2 in use and 0 and 1 finished, the animation on 2 continues on 0
// and the caller's next one goes on 1. With 8 tracks in use the fold happens even if lower ones
// still fade.
void SpineAnimationExtension::FoldGuidingTracks(AnimationState& state) {
    int n = state.TrackCount();
    if (n <= 2) return;
    auto top = TrackOf(state, n - 1);
    bool lowerIdle = true;
    for (int t = 0; t < n - 1 && lowerIdle; ++t) lowerIdle = !IsLive(TrackOf(state, t));
    // While lower tracks still fade they must stay below the top; past the limit
    // they are cut short rather than letting the track list grow.
    if (!lowerIdle && n < kGUIDING_TRACK_LIMIT) return;
    // Name, loop flag and time are read before the clear so that the new entry can carry on at the
    // same point. An empty or missing top leaves the name empty, and then the state is only
    // cleared.
    std::string name = IsLive(top) ? top->AnimationName() : std::string();
    bool loop = top && top->Loop();
    float time = top ? top->TrackTime() : 0.0f;
    state.ClearTracks();
    if (name.empty()) return;
    if (auto entry = state.SetAnimation(0, name, loop)) {
        // No mix and full alpha, since nothing remains below to blend with. A fade still running
        // on the old entry does not touch this new one.
        entry->SetMixDuration(kIMMEDIATE_MIX);
        entry->SetTrackTime(time);
        entry->SetAlpha(1);
    }
}

void SpineAnimationExtension::PlayGuidingAnimation(AnimationState& state, const std::string& animation, float transition,
                                                   bool loop, Object* link) {
    auto topEntry = TrackOf(state, std::max(state.TrackCount() - 1, 0));
    const std::string* current = topEntry ? &topEntry->AnimationName() : nullptr;
    const std::string* wanted = animation.empty() ? current : &animation;
    // Only the top track is compared, so asking again for the running animation does not restart
    // it, while one that is fading out below gets a new track. An empty request resolves to the
    // current name and ends here, also when there is no entry at all; past this line `wanted` is
    // not null.
    if (wanted == current || (wanted && current && *wanted == *current)) return;
    // Copied before the fold, which clears tracks and could release the entry whose name the
    // caller passed by reference.
    std::string name = *wanted;

    FoldGuidingTracks(state);
    // Counted again because the fold may have shortened the list.
    int n = state.TrackCount();
    for (int t = 0; t < n; ++t) {
        std::shared_ptr<TrackEntry> entry = TrackOf(state, t);
        if (!entry) continue;
        auto fade = TweenEngine::To<float>([entry] { return entry->Alpha(); }, [entry](float a) { entry->SetAlpha(a); },
                                           0.0f, transition);
        fade->SetEase(kEASE::OutSine);
        if (link) fade->SetLink(link);
        AnimationState* owner = &state;
        std::weak_ptr<TrackEntry> faded = entry;
        // The entry is looked up by identity, not by its old track number: a later fold may have
        // cleared that track or put another animation on it. If the entry is found, the empty
        // animation marks its track as idle for the next fold; if not, nothing happens.
        fade->OnComplete([owner, faded] {
            auto held = faded.lock();
            if (!held) return;
            for (int track = 0; track < owner->TrackCount(); ++track)
                if (owner->GetCurrent(track) == held) {
                    owner->SetEmptyAnimation(track, 0);
                    return;
                }
        });
    }
    // One above the highest track, but at least 1: counts of 0 and 1 both give track 1, a count of
    // 3 gives track 3.
    auto entry = state.SetAnimation(std::max(n - 1, 0) + 1, name, loop);
    if (!entry) return;
    // Starts invisible, so the animation does not show at full strength before the fade begins.
    entry->SetAlpha(0);
    auto fadeIn = TweenEngine::To<float>([entry] { return entry->Alpha(); }, [entry](float a) { entry->SetAlpha(a); }, 1.0f,
                                         transition);
    fadeIn->SetEase(kEASE::OutSine);
    if (link) fadeIn->SetLink(link);
}

// Unlike PlayLDAnimation, this leaves the entry's mix duration as the state sets it.
void SpineAnimationExtension::PlayMonsterAnimation(AnimationState& state, const std::string& body) {
    std::string name = body.empty() ? kBODY_TRACK_DEFAULT : body;
    auto current = TrackOf(state, 0);
    if (!current || current->AnimationName() != name) state.SetAnimation(0, name, true);
}

// The returned skin belongs to `data` and must not outlive it.
const Skin* SpineAnimationExtension::GetDefaultSkin(const SkeletonData& data) {
    if (const Skin* skin = data.FindSkin("cos_000")) return skin;
    if (const Skin* skin = data.FindSkin("default")) return skin;
    return data.Skins().empty() ? nullptr : data.Skins().front().get();
}

std::string SpineAnimationExtension::GetSkinFromUserSetting(const SkeletonData& data, int) {
    const Skin* skin = GetDefaultSkin(data);
    return skin ? skin->Name() : std::string();
}

void SpineAnimationExtension::SetSkinFromUserSetting(SkeletonPlayer& skeleton, int characterId) {
    if (const auto& data = skeleton.SkeletonDataAsset()) skeleton.SetInitialSkinName(GetSkinFromUserSetting(*data, characterId));
}

void SpineAnimationExtension::GetBounds(SkeletonAnimation& skeleton, Vector2& size, Vector2& pivot) {
    // Rebuilt first so that the bounds match the current pose.
    skeleton.RefreshMesh();
    Rect bounds = skeleton.MeshBounds();
    size = bounds.size();
    Vector2 centre = bounds.center();
    // The origin's share of the way from the lower edge: centre 1 and size 4 span -1 to 3, so 0.5
    // - 1/4 = 0.25. A result below 0 becomes 0, and a flat axis takes the middle.
    auto axis = [](float c, float s) { return s > 0 ? std::max(0.5f - c / s, 0.0f) : 0.5f; };
    pivot = {axis(centre.x, size.x), axis(centre.y, size.y)};
}

void SpineAnimationExtension::MakeFullScreen(Transform& transform, Vector2 size, Vector2 pivot, float toWorldScale,
                                             Camera* camera) {
    if (!camera) camera = Camera::Main();
    float width = size.x * toWorldScale, height = size.y * toWorldScale;
    // Written as !(x > 0) so that NaN is turned away along with zero and negative sizes, before
    // the divisions below.
    if (!camera || !(width > 0) || !(height > 0)) return;
    float h = 2 * camera->OrthographicSize();
    float w = h * camera->Aspect();
    // The larger ratio covers both axes, and the other one overflows. A 16 by 10 view over 8 by 4
    // bounds gives max(2, 2.5) = 2.5.
    float s = std::max(w / width, h / height);
    // Rounded up to a thousandth, never down, so that rounding cannot leave a gap at the edge:
    // 1.2341 becomes 1.235.
    s = std::ceil(s * 1000) / 1000;
    transform.SetLocalScale({s, s, s});
    // Shifts the pivot so that the middle of the bounds lands on the parent's origin. Width 8,
    // pivot 0.25 and scale 2.5 give 0.25 * -8 * 2.5 = -5. Dividing by toWorldScale undoes the
    // factor inside `width`, leaving the offset in the parent's units.
    float x = (0.5f - pivot.x) * -width * s / toWorldScale;
    float y = (0.5f - pivot.y) * -height * s / toWorldScale;
    if (transform.IsRect())
        transform.SetAnchoredPosition({x, y});
    else
        transform.SetLocalPosition({x, y, 0});
}

void SpineAnimationExtension::MakeFullScreen(SkeletonAnimation& skeleton, float toWorldScale, Camera* camera) {
    Vector2 size, pivot;
    GetBounds(skeleton, size, pivot);
    MakeFullScreen(*skeleton.GetTransform(), size, pivot, toWorldScale, camera);
}

namespace {
// The factor from canvas units to world units; 1 when the graphic has no canvas.
float RootCanvasScaleZ(const Graphic& graphic) {
    Canvas* canvas = graphic.GetCanvas();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    return root ? root->GetTransform()->LocalScale().z : 1.0f;
}
} // namespace

void SpineAnimationExtension::MakeFullScreenImmediately(SkeletonGraphic& skeleton, Camera* camera) {
    Transform* t = skeleton.GetTransform();
    MakeFullScreen(*t, t->SizeDelta(), t->Pivot(), RootCanvasScaleZ(skeleton), camera);
}

Routine SpineAnimationExtension::MakeFullScreen(SkeletonGraphic* skeleton, Camera* camera) {
    Ref<SkeletonGraphic> graphic = skeleton;
    Ref<Camera> chosen = camera;
    // Remembers whether a camera was given. If that camera is gone after the wait, the routine
    // stops instead of falling back to the main camera, which a null camera would mean.
    bool hadCamera = camera != nullptr;
    if (!graphic) co_return;
    // Size, pivot and scale are taken before the wait, so layout changes during that frame do not
    // affect the fit.
    Vector2 size = graphic->GetTransform()->SizeDelta();
    Vector2 pivot = graphic->GetTransform()->Pivot();
    float toWorldScale = RootCanvasScaleZ(*graphic);
    co_await NextFrame();
    if (!graphic || (hadCamera && !chosen)) co_return;
    MakeFullScreen(*graphic->GetTransform(), size, pivot, toWorldScale, chosen.Get());
}

void SpineAnimationExtension::MakeFullScreen(SpriteRenderer& sprite, Camera* camera) {
    const auto& s = sprite.GetSprite();
    if (!s) return;
    float ppu = sprite.PixelsPerUnit();
    // Pixels become world units here (1024 pixels at 100 per unit are 10.24), hence the world
    // scale of 1 below.
    Vector2 size{s->Width() / ppu, s->Height() / ppu};
    Vector2 pivot{s->PivotX(), s->PivotY()};
    MakeFullScreen(*sprite.GetTransform(), size, pivot, 1.0f, camera);
}

std::vector<Slot*> SpineAnimationExtension::SilhouetteSlots(const Skeleton& skeleton) {
    std::set<const Bone*> marked;
    // One pass is enough because Spine lists parents before their children: a marked bone marks
    // its child, which in turn marks the grandchild.
    for (const auto& bone : skeleton.Bones())
        if (bone->Name().find(kSILHOUETTE_BONE_NAME) != std::string::npos || (bone->Parent() && marked.contains(bone->Parent())))
            marked.insert(bone.get());
    std::vector<Slot*> slots;
    for (const auto& slot : skeleton.Slots())
        if (marked.contains(&slot->GetBone())) slots.push_back(slot.get());
    return slots;
}

std::vector<Slot*> SpineAnimationExtension::CutsceneSlots(const Skeleton& skeleton) {
    std::vector<Slot*> slots;
    // Matches on the slot's own name; unlike the silhouette, the bones play no part.
    for (const auto& slot : skeleton.Slots())
        if (slot->Name().find(kCUTIN_SLOT_NAME) != std::string::npos) slots.push_back(slot.get());
    return slots;
}

void SpineAnimationExtension::SetSilhouette(const std::vector<Slot*>& slots, bool makeCensored) {
    for (Slot* slot : slots)
        if (slot) slot->SetColor(makeCensored ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
}

void SpineAnimationExtension::SetCutscene(const std::vector<Slot*>& slots, bool makeCensored) {
    for (Slot* slot : slots)
        if (slot) slot->SetColor(makeCensored ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0});
}
