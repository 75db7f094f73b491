#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/battle/BattleTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonGraphic.h"

class UISpineCharacter;
class UnitBase;
namespace engine {
class Renderer;
}

// One skeletal character: a monster's world skeleton on the battle field, or a
// HUD picture's (world or UI) skeleton. It plays animations by unit state, by
// monster type and by large-character state, runs a face track, switches skins
// and finds the bones other parts attach to. Skeleton data is loaded once per
// (side, character number) for the whole process.
class UnitSpineModel : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UnitSpineModel")

    static constexpr int kSORTING_ORDER = 15;
    static constexpr const char* kROOT_BONE = "root";
    static constexpr const char* kMID_BONE = "Mid_B";
    static constexpr const char* kESPER_HEAD_BONE = "Head_B";
    static constexpr const char* kMONSTER_HEAD_BONE = "UI_B";

    engine::Ref<UISpineCharacter> m_UISpineCharacter;
    engine::Ref<engine::spine::SkeletonAnimation> m_skeletonAnimation;
    engine::Ref<engine::spine::SkeletonGraphic> m_skeletonGraphic;
    engine::Ref<engine::Renderer> m_SkeletonAnimationRenderer;
    std::string m_characterName;

    void Init(UnitBase* _ParentUnit);
    UnitBase* GetUnit() const { return m_ParentUnit.Get(); }
    void SetSortingOrder(int number);

    // The world skeleton component (fetched from the object when not set), or null.
    engine::spine::SkeletonAnimation* GetSkeletonAnimation() const;
    engine::spine::SkeletonGraphic* GetSkeletonGraphic() const;
    // The skeleton operations act on: the world skeleton when it has one, else the UI skeleton.
    engine::spine::SkeletonPlayer* GetPlayer() const;

    void SetAnimation(const std::string& animName, bool loop, float trackTime);
    // Loads the battle unit's skeleton and puts it in its idle.
    void SetAnimation(UnitBase* unitData);
    // Loads a large character for the HUD.
    void SetLDAnimation(bool isPlayer, const std::string& characterName, int characterNumber);
    void SetAnimationChange(kUnitState type);
    // Plays the state once (looping for Idle), then returns to the type's idle.
    void SetAnimationMonsterChange(kUnitState state);
    void SetLDAnimationChange(kLDUnitState type, int index);

    // Names; nullopt where the table has none.
    static std::optional<std::string> GetAnimationName(kUnitState state, const std::string& characterName);
    static std::string GetMonsterAnimationName(kUnitState state, int type);
    static std::optional<std::string> GetMonsterAnimationName(kUnitState state, const std::string& number);
    static std::string GetLDAnimationName(kLDUnitState state, int number);

    // Idle on track 0 and the face once on track 1, which is cleared when it completes.
    void SetFaceAnimation(kLDUnitState faceState, int characterIndex);
    void ClearFaceTrack();
    void ClearFaceAnimation() { ClearFaceTrack(); }
    void SetSkinChange(const std::string& skinName);

    // The posed skeleton's bone, or null.
    engine::spine::Bone* FindBone(std::string_view name) const;
    engine::spine::Bone* GetRootBone() const { return FindBone(kROOT_BONE); }
    engine::spine::Bone* GetMidBone() const { return FindBone(kMID_BONE); }
    // "Head_B" for an esper's model, "UI_B" for a monster's.
    engine::spine::Bone* GetHeadBone() const;
    // World position of a bone: the skeleton object's transform applied to the bone's world point.
    engine::Vector3 BoneWorldPosition(const engine::spine::Bone& bone) const;

    // Empties the skeleton-data cache shared by every model.
    static void ClearSkeletonCache();
    static size_t SkeletonCacheSize() { return s_SkeletonDataCache.size(); }

private:
    using CacheKey = std::pair<bool, int>;
    // The cached data, loaded on a miss; null when nothing loads.
    static std::shared_ptr<const engine::spine::SkeletonData> LoadSkeletonData(bool isPlayer, int characterNumber);
    // Plays `name` on track 0 and, unless it loops, `idle` looping once it completes.
    void PlayOnceThenIdle(const std::string& name, bool loop, const std::string& idle);
    // A fresh skeleton of the data, or the same skeleton reset to its setup pose.
    static void AssignData(engine::spine::SkeletonPlayer& player, const std::shared_ptr<const engine::spine::SkeletonData>& data,
                           std::optional<int> userSkinCharacter);

    static inline std::map<CacheKey, std::shared_ptr<const engine::spine::SkeletonData>> s_SkeletonDataCache;
    engine::Ref<UnitBase> m_ParentUnit;
};
