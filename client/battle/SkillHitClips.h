#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/battle/UnitBase.h"
#include "client/foundation/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/timeline/PlayableBehaviour.h"


// Where a skill's main clip stands in its timeline; the first one frames the targets.
enum class kTIMELINE { None = 0, First = 1, Middle = 2, End = 3 };
BRACKWEN_ENUM_NAMES(kTIMELINE, None, First, Middle, End)

// What the two skeleton clips of an ultimate share: the caster they were
// re-targeted to when the graph was built, its skeleton, the animation the
// clip plays, and the once-per-play hit near the clip's end.
class SpineSkillClip : public engine::PlayableBehaviour {
public:
    engine::Ref<engine::SceneObject> obj;
    engine::Ref<engine::spine::SkeletonAnimation> skeletonAnimation;
    std::string animationReference;
    engine::Ref<engine::SceneObject> effectPrefab;
    std::string boneName = "root";
    engine::Ref<engine::SceneObject> HudObj;
    bool hasExecuted = false;
    engine::Ref<engine::SceneObject> effectInstance;

    // The acting unit the clip was built for, or null.
    UnitBase* Caster() const { return m_Caster.Get(); }
    // Takes the acting unit of the character manager, when there is one, as the
    // clip's object and its model's world skeleton as the clip's skeleton.
    void Retarget();
    // The effect instance follows the skeleton's position, offset by (-3, +5, 0).
    void UpdateEffectPosition();

    void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
    void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, engine::Object* playerData) override;
    // The hit, at most once per play.
    virtual void ExecuteSkillEvent() = 0;

protected:
    // Seconds before the clip's end at which the hit fires.
    virtual double HitLeadTime() const = 0;
    // Work done on every processed frame before the hit check.
    virtual void EveryFrame() {}

private:
    engine::Ref<UnitBase> m_Caster;
};

// The main clip: the skill's animation, and one hit per target 0.1 s before its end.
class SpineAnimationPosition : public SpineSkillClip {
public:
    static constexpr double kHIT_LEAD_TIME = 0.1;

    kTIMELINE timeLineStart = kTIMELINE::None;

    void ExecuteSkillEvent() override;

protected:
    double HitLeadTime() const override { return kHIT_LEAD_TIME; }
    // The camera's shot of the targets, for the first clip of an enemy-targeted skill.
    virtual void FrameTargets();
};

// The closing clip: the closing animation, the HP bars kept on the monsters, and
// the ultimate's final hit per target 0.5 s before its end.
class SpineAnimationPositionEnd : public SpineSkillClip {
public:
    static constexpr double kHIT_LEAD_TIME = 0.5;

    void ExecuteSkillEvent() override;

protected:
    double HitLeadTime() const override { return kHIT_LEAD_TIME; }
    void EveryFrame() override;

private:
    // Everything the bars' placement reads (UnitBase::UpdateHpBarPositionOnce): the placements
    // of every transform, the two cameras' mappings and pixel rectangles, and each monster's
    // bar, mark, model and bones.
    struct FollowInputs {
        uint64_t placements = 0;
        engine::Camera* main = nullptr;
        uint64_t mainMapping = 0;
        engine::Rect mainPixels{};
        engine::Camera* ui = nullptr;
        uint64_t uiMapping = 0;
        float uiNear = 0;
        engine::Rect uiPixels{};
        std::vector<UnitBase::HpBarInputs> units;
        bool SameAs(const FollowInputs& other) const;
    };
    void ReadFollowInputs(FollowInputs& into) const;
    // The inputs of the last placement that moved nothing: the same inputs place the bars
    // where they stand.
    FollowInputs m_Settled;
    bool m_IsSettled = false;
    FollowInputs m_Reading;
};

// A clip's serialised settings, read from its payload: "animationReference",
// "boneName", "timeLineStart" (a kTIMELINE name or number; main clips only) and
// the exposed references "obj", "effectPrefab" and "HudObj" (names the director
// resolves).
struct SpineSkillClipAsset {
    std::string obj;
    std::string animationReference;
    std::string effectPrefab;
    std::string boneName = "root";
    std::string HudObj;
    kTIMELINE timeLineStart = kTIMELINE::None;
    bool hasExecuted = false;

    // False, with the reason, for a payload field of the wrong type or an unknown timeLineStart.
    static bool FromClip(const engine::TimelineClip& clip, SpineSkillClipAsset& asset, std::string& error);
    // Resolves the references through the director, copies the fields into the
    // behaviour and re-targets it.
    void ApplyTo(SpineSkillClip& clip, const engine::ClipCreateContext& context) const;
};

// The track kinds of the skill timelines.
class SkillHitClips {
public:
    static constexpr const char* kMAIN_TRACK_KIND = "SpineAnimationTrack";
    static constexpr const char* kEND_TRACK_KIND = "SpineAnimationTrackEnd";

    // Registers both kinds with the engine's timelines; again is harmless.
    static void Register();
};
