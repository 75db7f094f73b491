/*
 * Plays the caster's animation in a skill timeline and fires the hits near the clip's end.
 * MakeClip reads the payload into a SpineSkillClipAsset, ApplyTo copies that into a behaviour, and
 * Retarget then puts the acting unit in place of the authored object. During play OnBehaviourPlay
 * arms the hit and starts the animation, while ProcessFrame does the per-frame work and calls
 * ExecuteSkillEvent once the remaining time has fallen to the lead. The two clip types differ in
 * lead, camera calls and collision call; hasExecuted holds both to one hit per play.
 */
#include "client/battle/SkillHitClips.h"

#include <cstring>
#include <vector>

#include "client/battle/BattleLog.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonData.h"

namespace {

// A remaining time within rounding of the lead counts as reached: frame times add up inexactly.
constexpr double kTIME_EPSILON = 1e-6;

// The present units of the character manager's target list, in order.
std::vector<UnitBase*> ListedTargets() {
    // A separate vector, so the hit loops do not walk the manager's own list while their collision
    // calls run.
    std::vector<UnitBase*> targets;
    if (!CharacterManager::HasInstance()) return targets;
    for (const auto& ref : CharacterManager::Instance()->m_TargetUnitList)
        if (ref) targets.push_back(ref.Get());
    return targets;
}

// An absent or null key is a success that leaves out untouched, so the caller's default survives.
// A value of another type fails and sets error.
bool ReadString(const nlohmann::ordered_json& payload, const char* key, std::string& out, std::string& error) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

// ---- Shared -------------------------------------------------------------------------

void SpineSkillClip::Retarget() {
    // Each early return leaves the caster, object and skeleton as they were; a clip that never
    // found an acting unit has a null caster and fires no hits.
    if (!CharacterManager::HasInstance() || !GameInfoBase::HasInstance()) return;
    UnitBase* actor = CharacterManager::Instance()->UnitisActionTurn();
    if (!actor) return;
    m_Caster = actor;
    obj = actor->GetSceneObject();
    // A unit without a model or skeleton keeps the skeleton the clip already had, such as the one
    // bound to the track.
    if (UnitSpineModel* model = actor->m_UnitSpineModel.Get())
        if (engine::spine::SkeletonAnimation* skeleton = model->GetSkeletonAnimation()) skeletonAnimation = skeleton;
}

void SpineSkillClip::UpdateEffectPosition() {
    engine::SceneObject* effect = effectInstance.Get();
    engine::spine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!effect || !skeleton || !skeleton->IsValid() || !skeleton->Skeleton()->FindBone(boneName)) return;
    effect->GetTransform()->SetPosition(skeleton->GetTransform()->Position() + engine::Vector3(-3, 5, 0));
}

void SpineSkillClip::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
    // Re-arms the hit for this play. It comes before the returns below, so a clip with no skeleton
    // or animation can still hit.
    hasExecuted = false;
    engine::spine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || animationReference.empty()) return;
    if (!skeleton->IsValid()) skeleton->Initialize(false);
    // A skeleton without the clip's animation plays nothing; the hit still fires.
    if (!skeleton->IsValid() || !skeleton->SkeletonDataAsset() ||
        !skeleton->SkeletonDataAsset()->FindAnimation(animationReference))
        return;
    skeleton->AnimationState()->SetAnimation(0, animationReference, false);
}

void SpineSkillClip::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, engine::Object* playerData) {
    // Fallback for a clip that got no skeleton when it was built; one already set is not replaced
    // by the track's binding.
    if (!skeletonAnimation)
        if (auto* bound = dynamic_cast<engine::spine::SkeletonAnimation*>(playerData)) skeletonAnimation = bound;
    EveryFrame();
    if (hasExecuted) return;
    // A 2.0 s clip with a lead of 0.1 s fires on the first processed frame at or after 1.9 s. A
    // clip shorter than its lead fires on its first frame.
    if (playable.GetDuration() - playable.GetTime() <= HitLeadTime() + kTIME_EPSILON) ExecuteSkillEvent();
}

// ---- Main clip ----------------------------------------------------------------------

void SpineAnimationPosition::FrameTargets() {
    if (timeLineStart != kTIMELINE::First || !CharacterManager::HasInstance()) return;
    const SkillData* skill = CharacterManager::Instance()->m_skillData;
    // The skill pointer is tested before its fields are read. A wide skill gets the
    // multiple-target shot, any other the single-target one.
    if (!skill || !CharacterManager::IsEnemyTargetType(skill->Target) || !CameraManager::HasInstance()) return;
    if (skill->IsWide != 0) CameraManager::Instance()->SetSkillMultipleTargetCamera(false);
    else CameraManager::Instance()->SetSkillTargetCamera(true);
}

void SpineAnimationPosition::ExecuteSkillEvent() {
    if (hasExecuted) return;
    // Set before the work, so a play without a caster is spent too and the warning below is not
    // repeated on each later frame.
    hasExecuted = true;
    if (CameraManager::HasInstance()) CameraManager::Instance()->Set2DUICameraView(true);
    FrameTargets();
    UnitBase* caster = Caster();
    const std::vector<UnitBase*> targets = ListedTargets();
    if (caster) BattleLog::Instance()->Clip("main", *caster, targets);
    if (!caster) {
        engine::Log::Warning("[SpineAnimationPosition] no acting unit: the clip fires no hits");
        return;
    }
    for (UnitBase* target : targets) CharacterManager::Instance()->CollisionWithDelay(caster, target, false, false);
}

// ---- Closing clip -------------------------------------------------------------------

bool SpineAnimationPositionEnd::FollowInputs::SameAs(const FollowInputs& other) const {
    // Compares the bits, not the values: a NaN matches itself, and 0 differs from -0. A needless
    // mismatch costs one more placement of the bars.
    auto sameRect = [](const engine::Rect& a, const engine::Rect& b) { return std::memcmp(&a, &b, sizeof(engine::Rect)) == 0; };
    return placements == other.placements && main == other.main && mainMapping == other.mainMapping &&
           sameRect(mainPixels, other.mainPixels) && ui == other.ui && uiMapping == other.uiMapping &&
           std::memcmp(&uiNear, &other.uiNear, sizeof(float)) == 0 && sameRect(uiPixels, other.uiPixels) && units == other.units;
}

// Needs a live CharacterManager, which EveryFrame checks first. A missing camera is recorded as
// null with zeroed values, so its appearance or loss also counts as a change.
void SpineAnimationPositionEnd::ReadFollowInputs(FollowInputs& into) const {
    into.placements = engine::Transform::PlacementClock();
    into.main = engine::Camera::Main();
    into.mainMapping = into.main ? into.main->MappingChanges() : 0;
    into.mainPixels = into.main ? into.main->PixelRect() : engine::Rect{};
    into.ui = CameraManager::HasInstance() ? CameraManager::Instance()->GetUICamera() : nullptr;
    into.uiMapping = into.ui ? into.ui->MappingChanges() : 0;
    into.uiNear = into.ui ? into.ui->NearClipPlane() : 0;
    into.uiPixels = into.ui ? into.ui->PixelRect() : engine::Rect{};
    // The vector is emptied and refilled, which lets its storage serve again on later frames.
    into.units.clear();
    for (const auto& unit : CharacterManager::Instance()->m_UnitList)
        if (unit && !unit->isPlayer) into.units.push_back(unit->HpBarPositionInputs());
}

void SpineAnimationPositionEnd::EveryFrame() {
    if (!CharacterManager::HasInstance()) return;
    // Off, a timeline runs all its frames within one: most find the bars where the last one left them.
    ReadFollowInputs(m_Reading);
    if (m_IsSettled && m_Reading.SameAs(m_Settled)) return;
    // Say the first placement moves the bars and the clock goes from 40 to 43: not settled. The
    // next frame reads 43, moves nothing and settles on that reading. A third frame that still
    // reads 43, with the other inputs equal, returns early.
    const uint64_t before = engine::Transform::PlacementClock();
    for (UnitBase* monster : CharacterManager::Instance()->GetAllUnitIsPlayer(false)) monster->UpdateHpBarPositionOnce();
    // A placement that moved nothing read what it leaves: the same inputs give the same bars again.
    m_IsSettled = engine::Transform::PlacementClock() == before;
    // The swap keeps the reading without copying its unit list; the old one left in m_Reading is
    // overwritten on the next frame.
    if (m_IsSettled) std::swap(m_Settled, m_Reading);
}

void SpineAnimationPositionEnd::ExecuteSkillEvent() {
    if (hasExecuted) return;
    hasExecuted = true;
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(true);
    UnitBase* caster = Caster();
    const std::vector<UnitBase*> targets = ListedTargets();
    if (caster) BattleLog::Instance()->Clip("end", *caster, targets);
    // Unlike the main clip, a missing caster does not return here, because the camera call at the
    // end must still be reached.
    if (!caster) engine::Log::Warning("[SpineAnimationPositionEnd] no acting unit: the clip fires no hits");
    else
        for (UnitBase* target : targets) CharacterManager::Instance()->CollisionWithDelayUltimateAttack(caster, target);
    // The skill camera ends whether or not anything was hit.
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetSkillTargetCameraDuration();
}

// ---- Assets and kinds -----------------------------------------------------------------

bool SpineSkillClipAsset::FromClip(const engine::TimelineClip& clip, SpineSkillClipAsset& asset, std::string& error) {
    // Starts from the defaults, so a payload that is not an object succeeds with them. On a
    // failure the fields read so far stay filled, and MakeClip resets them.
    asset = {};
    const auto& payload = clip.Payload;
    if (!payload.is_object()) return true;
    if (!ReadString(payload, "obj", asset.obj, error) || !ReadString(payload, "animationReference", asset.animationReference, error) ||
        !ReadString(payload, "effectPrefab", asset.effectPrefab, error) || !ReadString(payload, "boneName", asset.boneName, error) ||
        !ReadString(payload, "HudObj", asset.HudObj, error))
        return false;
    // A present but empty bone name would replace the default, so it is put back here.
    if (asset.boneName.empty()) asset.boneName = "root";
    auto start = payload.find("timeLineStart");
    if (start != payload.end() && !start->is_null()) {
        // Stays empty for an unknown name, a number without an enum name, or another type such as
        // 1.5 or true; 2 gives Middle. An absent or null field skips this block and leaves None.
        std::optional<kTIMELINE> value;
        if (start->is_string()) {
            value = EnumFromName<kTIMELINE>(start->get<std::string>());
        } else if (start->is_number_integer()) {
            const auto number = static_cast<kTIMELINE>(start->get<int>());
            if (EnumName(number)) value = number;
        }
        if (!value) {
            error = "\"timeLineStart\" is not a timeline position";
            return false;
        }
        asset.timeLineStart = *value;
    }
    return true;
}

void SpineSkillClipAsset::ApplyTo(SpineSkillClip& clip, const engine::ClipCreateContext& context) const {
    // An empty name gives null without asking the director, and so does a resolved object that is
    // not a SceneObject.
    auto resolve = [&context](const std::string& name) -> engine::SceneObject* {
        return name.empty() ? nullptr : dynamic_cast<engine::SceneObject*>(context.Resolve(name));
    };
    clip.obj = resolve(obj);
    clip.effectPrefab = resolve(effectPrefab);
    clip.HudObj = resolve(HudObj);
    clip.animationReference = animationReference;
    clip.boneName = boneName;
    clip.hasExecuted = hasExecuted;
    if (auto* bound = dynamic_cast<engine::spine::SkeletonAnimation*>(context.Binding)) clip.skeletonAnimation = bound;
    // Must come last: the acting unit's object and skeleton override the payload's obj and the
    // track's binding set above, which remain when no unit is acting.
    clip.Retarget();
}

namespace {

// Builds the behaviour for one timeline clip, with T choosing the main or the closing type.
template <typename T>
std::unique_ptr<engine::PlayableBehaviour> MakeClip(const engine::ClipCreateContext& context) {
    SpineSkillClipAsset asset;
    std::string error;
    if (!SpineSkillClipAsset::FromClip(context.Clip, asset, error)) {
        // The clip still fires its hit: an ultimate that never hits would hold the battle.
        engine::Log::Error("[SkillHitClips] clip \"" + context.Clip.DisplayName + "\" of " + context.Timeline.Name() + ": " +
                           error + "; its settings are left at their defaults");
        asset = {};
    }
    auto clip = std::make_unique<T>();
    asset.ApplyTo(*clip, context);
    // Resolved at compile time, because the closing clip has no timeLineStart member to assign.
    if constexpr (std::is_same_v<T, SpineAnimationPosition>) clip->timeLineStart = asset.timeLineStart;
    return clip;
}

} // namespace

void SkillHitClips::Register() {
    // Timeline clips of these kinds can be built once this has run; the kind strings must match
    // the track kinds in the timeline data.
    engine::TimelineTrackKinds::Register(kMAIN_TRACK_KIND, MakeClip<SpineAnimationPosition>);
    engine::TimelineTrackKinds::Register(kEND_TRACK_KIND, MakeClip<SpineAnimationPositionEnd>);
}
