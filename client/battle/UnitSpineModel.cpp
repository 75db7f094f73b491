/*
 * Drives the spine skeleton of one unit, either as a world object or as a UI graphic. SetAnimation
 * and SetLDAnimation load the skeleton data through a shared cache, assign it and in most cases
 * start the idle animation; the change methods then turn a state into an animation name and play
 * it. Names are checked against the skeleton first, so an absent animation leaves the current one
 * running. One-shot animations return to idle through a completion handler. Init should come
 * before monster animations and bone lookups, as these read the parent unit.
 */
#include "client/battle/UnitSpineModel.h"

#include "client/battle/UnitBase.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "platform/Format.h"

namespace {

using engine::spine::SkeletonPlayer;

// States without a case yield no name, and SetAnimationChange then leaves the current animation
// alone.
std::optional<std::string> AnimationKey(kUnitState state) {
    switch (state) {
    case kUnitState::Idle: return "Idle";
    case kUnitState::IdleBurst: return "IdleBurst";
    case kUnitState::Move: return "Move";
    case kUnitState::Attack: return "NormalAttack";
    case kUnitState::Skill: return "ActiveSkill_1";
    case kUnitState::UltimateSkill: return "UltimateSkill";
    case kUnitState::Struck: return "Struck";
    case kUnitState::Guard: return "Guard";
    case kUnitState::Guiding: return "Guiding";
    default: return std::nullopt;
    }
}

std::optional<std::string> MonsterFormat(kUnitState state) {
    switch (state) {
    case kUnitState::Idle: return "{0}_Idle";
    case kUnitState::Attack:
    case kUnitState::Struck: return "{0}_Struck";
    default: return std::nullopt;
    }
}

bool IsNumberedMonsterType(int type) { return type == 1 || type == 2 || type == 4; }

// Validity is tested first because the skeleton is only there to be read once the player is
// initialised.
bool HasAnimation(const SkeletonPlayer& player, const std::string& name) {
    return player.IsValid() && player.Skeleton()->Data().FindAnimation(name) != nullptr;
}

} // namespace

void UnitSpineModel::Init(UnitBase* _ParentUnit) {
    m_ParentUnit = _ParentUnit;
    if (!m_SkeletonAnimationRenderer) m_SkeletonAnimationRenderer = GetComponent<engine::Renderer>();
    if (!m_skeletonGraphic) m_skeletonGraphic = GetComponent<engine::spine::SkeletonGraphic>();
    SetSortingOrder(kSORTING_ORDER);
}

void UnitSpineModel::SetSortingOrder(int number) {
    if (engine::Renderer* renderer = m_SkeletonAnimationRenderer.Get()) renderer->SetSortingOrder(number);
    if (engine::spine::SkeletonGraphic* graphic = GetSkeletonGraphic())
        if (engine::Canvas* canvas = graphic->GetComponentInParent<engine::Canvas>()) canvas->SetSortingOrder(number);
}

// Prefers the stored reference and otherwise looks the component up on each call. Being const, it
// does not store what it finds.
engine::spine::SkeletonAnimation* UnitSpineModel::GetSkeletonAnimation() const {
    if (m_skeletonAnimation) return m_skeletonAnimation.Get();
    return GetComponent<engine::spine::SkeletonAnimation>();
}

engine::spine::SkeletonGraphic* UnitSpineModel::GetSkeletonGraphic() const {
    if (m_skeletonGraphic) return m_skeletonGraphic.Get();
    return GetComponent<engine::spine::SkeletonGraphic>();
}

// The world skeleton goes before the UI one, and a component that is not yet initialised is passed
// over. A non-null result therefore always has a valid skeleton.
SkeletonPlayer* UnitSpineModel::GetPlayer() const {
    if (engine::spine::SkeletonAnimation* world = GetSkeletonAnimation(); world && world->IsValid()) return world;
    if (engine::spine::SkeletonGraphic* ui = GetSkeletonGraphic(); ui && ui->IsValid()) return ui;
    return nullptr;
}

std::shared_ptr<const engine::spine::SkeletonData> UnitSpineModel::LoadSkeletonData(bool isPlayer, int characterNumber) {
    const CacheKey key{isPlayer, characterNumber};
    if (auto it = s_SkeletonDataCache.find(key); it != s_SkeletonDataCache.end()) return it->second;
    std::shared_ptr<const engine::spine::SkeletonData> data = ResourcesLoad::LoadSpineCharacterLD(isPlayer, characterNumber);
    // A failed load is not cached, so the next request tries again instead of getting null for
    // good.
    if (data) s_SkeletonDataCache.emplace(key, data);
    return data;
}

// Skeletons already in use keep their data alive through their own shared pointers; only later
// loads have to read it again.
void UnitSpineModel::ClearSkeletonCache() { s_SkeletonDataCache.clear(); }

void UnitSpineModel::AssignData(SkeletonPlayer& player, const std::shared_ptr<const engine::spine::SkeletonData>& data,
                                std::optional<int> userSkinCharacter) {
    // When the player already shows this data, resetting the pose is enough and the costly rebuild
    // is skipped. The skin is then left as it is.
    if (player.SkeletonDataAsset() == data && player.IsValid()) {
        player.ClearState();
        player.Skeleton()->SetToSetupPose();
    } else {
        player.ClearState();
        player.SetSkeletonDataAsset(data);
        // The skin is chosen before Initialize, so the skeleton is built with it.
        if (userSkinCharacter) SpineAnimationExtension::SetSkinFromUserSetting(player, *userSkinCharacter);
        player.Initialize(true);
    }
    player.SetLoop(true);
}

void UnitSpineModel::SetAnimation(const std::string& animName, bool loop, float trackTime) {
    SkeletonPlayer* player = GetPlayer();
    if (!player || !HasAnimation(*player, animName)) return;
    if (auto entry = player->AnimationState()->SetAnimation(0, animName, loop)) entry->SetTrackTime(trackTime);
}

void UnitSpineModel::SetAnimation(UnitBase* unitData) {
    if (!unitData) return;
    m_characterName = unitData->m_CharacterName;
    auto data = LoadSkeletonData(unitData->isPlayer, unitData->m_resourceID);
    if (!data) return;
    const std::optional<int> userSkin = unitData->isPlayer ? std::optional<int>(unitData->m_resourceID) : std::nullopt;
    if (engine::spine::SkeletonAnimation* world = GetSkeletonAnimation()) {
        AssignData(*world, data, userSkin);
        // A player unit in the world stops here without starting an animation. Monsters go on to
        // the skin named by their resource type and then to idle.
        if (unitData->isPlayer) return;
        if (!unitData->m_ActorResourceType.empty()) SetSkinChange(unitData->m_ActorResourceType);
        SetAnimationMonsterChange(kUnitState::Idle);
        return;
    }
    if (engine::spine::SkeletonGraphic* ui = GetSkeletonGraphic()) {
        AssignData(*ui, data, userSkin);
        if (HasAnimation(*ui, "Idle")) ui->AnimationState()->SetAnimation(0, "Idle", true);
    }
}

void UnitSpineModel::SetLDAnimation(bool isPlayer, const std::string& characterName, int characterNumber) {
    m_characterName = characterName;
    auto data = LoadSkeletonData(isPlayer, characterNumber);
    if (!data) return;
    if (engine::spine::SkeletonAnimation* world = GetSkeletonAnimation()) {
        world->ClearState();
        world->SetSkeletonDataAsset(data);
        SpineAnimationExtension::SetSkinFromUserSetting(*world, characterNumber);
        world->Initialize(true);
        // Initialisation can fail, and the skeleton and its animations must not be touched in that
        // case.
        if (!world->IsValid()) return;
        world->SetLoop(true);
        SetLDAnimationChange(kLDUnitState::Idle, characterNumber);
        return;
    }
    if (engine::spine::SkeletonGraphic* ui = GetSkeletonGraphic()) {
        ui->ClearState();
        ui->SetSkeletonDataAsset(data);
        SpineAnimationExtension::SetSkinFromUserSetting(*ui, characterNumber);
        ui->Initialize(true);
        if (!ui->IsValid()) return;
        ui->SetLoop(true);
        if (HasAnimation(*ui, "Idle")) ui->AnimationState()->SetAnimation(0, "Idle", true);
    }
}

void UnitSpineModel::SetAnimationChange(kUnitState type) {
    const std::optional<std::string> name = GetAnimationName(type, m_characterName);
    if (!name) return;
    SetAnimation(*name, type == kUnitState::Idle, 0);
}

// Plays an animation on track 0 and, unless it loops, queues the return to idle by a handler. If
// the skeleton has no idle animation, no handler is added and the last pose stays.
void UnitSpineModel::PlayOnceThenIdle(const std::string& name, bool loop, const std::string& idle) {
    SkeletonPlayer* player = GetPlayer();
    if (!player || !HasAnimation(*player, name)) return;
    std::shared_ptr<engine::spine::TrackEntry> entry = player->AnimationState()->SetAnimation(0, name, loop);
    if (!entry || loop || !HasAnimation(*player, idle)) return;
    // The handler holds a weak style reference and tests it, because the model may be gone by the
    // time the animation ends.
    engine::Ref<UnitSpineModel> self = this;
    entry->Complete().Add(this, [self, idle](engine::spine::TrackEntry& done) {
        // Removing the handler first makes it run once only, before idle replaces the entry on the
        // track.
        done.Complete().Remove(self.Get());
        if (UnitSpineModel* model = self.Get())
            if (SkeletonPlayer* current = model->GetPlayer()) current->AnimationState()->SetAnimation(0, idle, true);
    });
}

void UnitSpineModel::SetAnimationMonsterChange(kUnitState state) {
    const int type = m_ParentUnit ? m_ParentUnit->m_MonsterType : 0;
    PlayOnceThenIdle(GetMonsterAnimationName(state, type), state == kUnitState::Idle,
                     GetMonsterAnimationName(kUnitState::Idle, type));
}

void UnitSpineModel::SetLDAnimationChange(kLDUnitState type, int index) {
    PlayOnceThenIdle(GetLDAnimationName(type, index), type == kLDUnitState::Idle,
                     GetLDAnimationName(kLDUnitState::Idle, index));
}

std::optional<std::string> UnitSpineModel::GetAnimationName(kUnitState state, const std::string& characterName) {
    const std::optional<std::string> key = AnimationKey(state);
    if (!key) return std::nullopt;
    return platform::Format(*key, {characterName});
}

// Types 1, 2 and 4 carry a two-digit prefix: type 2 gives 02_Idle for Idle, while type 3 gives
// plain Idle. An attack has no animation of its own and uses Struck, so type 2 attacking plays
// 02_Struck.
std::string UnitSpineModel::GetMonsterAnimationName(kUnitState state, int type) {
    const std::string stateName = EnumToString(state);
    if (!IsNumberedMonsterType(type)) return state == kUnitState::Attack ? "Struck" : stateName;
    switch (state) {
    case kUnitState::Idle:
    case kUnitState::Struck: return platform::Format("0{0}_{1}", {type, stateName});
    case kUnitState::Attack: return platform::Format("0{0}_Struck", {type});
    default: return stateName;
    }
}

// Here the number is text and goes in as it stands, so "07" with Idle gives 07_Idle. States
// without a format give no name.
std::optional<std::string> UnitSpineModel::GetMonsterAnimationName(kUnitState state, const std::string& number) {
    const std::optional<std::string> format = MonsterFormat(state);
    if (!format) return std::nullopt;
    return platform::Format(*format, {number});
}

// The enum's text itself serves as the format string, with the number filled in wherever it has a
// placeholder.
std::string UnitSpineModel::GetLDAnimationName(kLDUnitState state, int number) {
    return platform::Format(EnumToString(state), {number});
}

void UnitSpineModel::SetFaceAnimation(kLDUnitState faceState, int characterIndex) {
    SkeletonPlayer* player = GetPlayer();
    const std::string idle = GetLDAnimationName(kLDUnitState::Idle, characterIndex);
    const std::string face = GetLDAnimationName(faceState, characterIndex);
    if (!player || !HasAnimation(*player, idle) || !HasAnimation(*player, face)) return;
    engine::spine::AnimationState* state = player->AnimationState();
    state->SetAnimation(0, idle, true);
    // The face plays on track 1 over the idle body on track 0, so both are seen at once. It runs
    // once, and the handler below clears its track.
    std::shared_ptr<engine::spine::TrackEntry> entry = state->SetAnimation(1, face, false);
    if (!entry) return;
    engine::Ref<UnitSpineModel> self = this;
    entry->Complete().Add(this, [self](engine::spine::TrackEntry& done) {
        done.Complete().Remove(self.Get());
        if (UnitSpineModel* model = self.Get()) model->ClearFaceTrack();
    });
}

void UnitSpineModel::ClearFaceTrack() {
    // Both skeletons are cleared, not just the one GetPlayer would choose.
    for (SkeletonPlayer* player : {static_cast<SkeletonPlayer*>(GetSkeletonAnimation()), static_cast<SkeletonPlayer*>(GetSkeletonGraphic())})
        if (player && player->IsValid()) player->AnimationState()->ClearTrack(1);
}

void UnitSpineModel::SetSkinChange(const std::string& skinName) {
    SkeletonPlayer* player = GetPlayer();
    if (!player) return;
    engine::spine::Skeleton* skeleton = player->Skeleton();
    if (skeleton->SkinName() == skinName) return;
    if (!skeleton->SetSkin(skinName)) return;
    // Slots still hold attachments of the old skin until they are reset. The reset also undoes
    // what the animation had set on them, so the current animation is applied again right after.
    skeleton->SetSlotsToSetupPose();
    player->AnimationState()->Apply(*skeleton);
}

engine::spine::Bone* UnitSpineModel::FindBone(std::string_view name) const {
    SkeletonPlayer* player = GetPlayer();
    return player ? player->Skeleton()->FindBone(name) : nullptr;
}

// Player units and monsters name their head bone differently; without a parent unit the monster
// name is used.
engine::spine::Bone* UnitSpineModel::GetHeadBone() const {
    const bool esper = m_ParentUnit && m_ParentUnit->isPlayer;
    return FindBone(esper ? kESPER_HEAD_BONE : kMONSTER_HEAD_BONE);
}

// Bone coordinates are relative to the skeleton, so the model's transform is applied to them. With
// the model at (10, 0, 0) and scale 2, a bone at (1, 3) ends up at (12, 6, 0).
engine::Vector3 UnitSpineModel::BoneWorldPosition(const engine::spine::Bone& bone) const {
    return GetTransform()->TransformPoint(engine::Vector3(bone.WorldX(), bone.WorldY(), 0));
}
