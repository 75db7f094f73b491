#pragma once
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/story/UIBaseStory.h"
#include "engine/spine/Skeleton.h"
#include "engine/tween/Tween.h"

class CharacterEmotion;

namespace Brackwen::StoryMode {

BRACKWEN_ENUM_NAMES(CharacterData::kEFFECT, None, FadeOut, FadeIn, Zoom, BlackOut, BlackIn, Black, Deactive, MoveFromTo, MoveTo,
                    MoveOutsideVer, MoveOutsideHor, ShakeJump, ShakeNormal, Reset, ScaleMoveRotate)

// A character slot drawn by a renderer in the world: the layer numbers their drawing order.
class IStoryCharacterSortingOrder {
public:
    virtual ~IStoryCharacterSortingOrder() = default;
    virtual int SortingOrder() const = 0;
    virtual void SetSortingOrder(int value) = 0;
};

// What a character's censored look was last built from, and the skeleton
// slots that make it: a silhouette ("_Prevent" bones) and a cover ("Cut_Prevent").
class CensoredRemember {
public:
    std::string Identifier;
    bool IsCensored = false;
    std::vector<engine::spine::Slot*> SilhouetteSlots;
    std::vector<engine::spine::Slot*> CutsceneSlots;

    // False only for the same identifier applied with the same censoring.
    bool IsDiffierent(const DirectionData& characterData) const;
    // A new identifier takes the skeleton's silhouette and cover slots, once.
    void SetData(const DirectionData& characterData, const engine::spine::Skeleton* skeleton);
    void Clear();
};

// One character on the story screen: its records of a step are loaded by the
// kind (skeleton, standing picture, illustration), placed, and their effects
// played as one step sequence plus the off-screen move routines. The wrappers
// are, outermost first: Zoom, MoveFromTo, ShakeJump, ShakeNormal, ScaleMoveRotate.
class StoryCharacterSlot : public DirectionSlot<CharacterData, CharacterData::kEFFECT> {
public:
    using kEFFECT = CharacterData::kEFFECT;
    using kTYPE = CharacterData::kTYPE;
    enum class kTWEEN_WAY { In = 0, Out = 1 };
    enum class kTWEEN_BLACK { In = 0, Out = 1, Deactive = 2, Active = 3 };
    static constexpr float kFADE_OUT = 0.0f;
    static constexpr float kFADE_IN = 1.0f;
    static constexpr float kBLACK_OUT = 0.0f;
    static constexpr float kBLACK_IN = 1.0f;
    static constexpr float kOUTSIDE_OFFSET = 128;
    static const std::set<kEFFECT> kCENSORED_PASS_EFFECT;

    struct SpineLoadData {
        bool IsPlayable = false;
        int CharacterIndex = 0;
        int AnimationNumber = 0;
        bool operator==(const SpineLoadData&) const = default;
    };
    struct ScaleData {
        kTYPE Type = kTYPE::Default;
        float Scale = 0;
    };

    // Values of the slot's template.
    engine::Ref<engine::Transform> m_ShakeTweenHelper;
    engine::kEASE m_ShakeTweenEase = engine::kEASE::OutQuad;
    float m_DeactiveBrightness = 0.5f;
    std::vector<PositionData> m_StandingPositions;
    std::vector<PositionData> m_GuidingPositions;
    std::vector<PositionData> m_MonsterPositions;
    engine::Ref<engine::SceneObject> m_SkeletonRootObject;
    std::vector<ScaleData> m_Scales;

    CensoredRemember m_CensoredData;

    StoryCharacterSlot();

    engine::Transform* ScenarioValueTransform() const { return m_RootTransform.Get(); }
    engine::Transform* Wrapper(kEFFECT effect) const;
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 value);
    float Rotation() const;
    void SetRotation(float degrees);
    float Scale() const;
    void SetScale(float value);
    const SpineLoadData& SkeletonLoadData() const { return m_SkeletonLoadData; }
    void SetSkeletonLoadData(SpineLoadData value) { m_SkeletonLoadData = value; }

    void Show() override;
    void DisposeObject() override;

    // The layer's call for a step: emotions of the last step let go, the base update, the record's emotion.
    virtual void UpdateUI(const std::vector<CharacterData>& directionDatas, engine::Transform* emotionRoot);
    void UpdateUI(const std::vector<CharacterData>& directionDatas) override;
    void FinishDirection() override;
    bool IsEnableDirection() const override;
    void InitializeTween() override;

    virtual engine::Vector3 BoneWorldPosition(const std::string& bone) const = 0;
    virtual void PlayLDAnimation(int face, const std::string& body) = 0;
    virtual void PlayGuidingAnimation(const CharacterData& characterData) = 0;
    virtual void PlayStandingSpine(int /*index*/) {}
    virtual void SetSkeletonScale(float scale) = 0;
    virtual float GetSkeletonScale() const = 0;
    virtual engine::Routine SetSkeletonFullScreen() = 0;
    virtual void SetSkeletonTimeScale(float timeScale) = 0;
    virtual void SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData> data) = 0;
    virtual engine::Color GetSkeletonColor() const = 0;
    virtual void SetSkeletonColor(engine::Color color) = 0;
    virtual float GetSkeletonAlpha() const = 0;
    virtual void SetSkeletonAlpha(float alpha) = 0;
    virtual engine::Vector2 GetSkeletonPivot() const = 0;
    virtual engine::Vector2 GetSkeletonSize() const = 0;
    virtual engine::Transform* GetSkeletonTransform() const = 0;
    virtual void CopyOtherCharacterSlot(StoryCharacterSlot* characterSlot) = 0;
    virtual float SlotScaling() const = 0;
    virtual void SetSkeletonSkin(const std::string& /*skinName*/) {}

    void UpdateSkeletonData();
    void UpdateGuidingData();
    void UpdateScenarioValue(const CharacterData& data);
    void UpdateDirection();
    bool IsNeedEnableRenderTexture() const;

    engine::TweenPtr DOFade(const CharacterData& data, kTWEEN_WAY way);
    engine::TweenPtr DOZoom(const CharacterData& data);
    engine::TweenPtr DOMoveFromTo(const CharacterData& data);
    // Null when the character is placed at once (or the number names no position).
    engine::TweenPtr DOMoveTo(const CharacterData& data);
    // A duration below 0 means the record's own Duration.
    engine::SequencePtr DOBlack(const CharacterData& data, kTWEEN_BLACK way, engine::kEASE tweenEase, float duration = -1);
    engine::SequencePtr DOShakeJump(const CharacterData& data);
    engine::SequencePtr DONormalShake(const CharacterData& data);
    engine::SequencePtr DOReset(const CharacterData& data);
    engine::SequencePtr DOScaleMoveRotate(const CharacterData& data);
    // Started at once; with a duration of 0 the character is placed at the end and no routine runs.
    engine::RoutineHandle DOMoveToOutside(const CharacterData& data, engine::Vector2 direction);
    engine::TweenPtr DOFadeSkeleton(engine::Color endColor, float duration);
    engine::TweenPtr DOColorSkeleton(engine::Color endColor, float duration);

    std::vector<CharacterEmotion*> Emotions() const;
    std::vector<CharacterEmotion*> LoopingEmotions() const;

protected:
    // The move's end for the time t of its duration; the wrapper is placed there.
    struct OutsideMove {
        engine::Vector2 Direction;
        engine::Vector2 Size;
        engine::Vector2 CanvasSize;
        engine::Vector3 GraphicScale;
        float ZoomScale = 1;
        engine::Vector2 From;
        float Duration = 0;
    };
    void PlaceOutside(const OutsideMove& move, float t);
    engine::Routine RunOutside(int id, OutsideMove move);
    OutsideMove MakeOutsideMove(const CharacterData& data, engine::Vector2 direction) const;
    void StartFullScreen();
    void ReleaseEmotions();

    std::vector<engine::Ref<CharacterEmotion>> m_Emotions;
    std::vector<engine::Ref<CharacterEmotion>> m_LoopingEmotions;
    // The finishing action of every off-screen move still running, in start order, with its routine.
    struct CompleteAction {
        int Id = 0;
        std::function<void()> Action;
    };
    std::list<CompleteAction> m_CoroutineCompleteActions;
    std::map<int, engine::RoutineHandle> m_Coroutines;
    int m_NextActionId = 0;
    SpineLoadData m_SkeletonLoadData;
};

} // namespace Brackwen::StoryMode
