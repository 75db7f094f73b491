#pragma once
#include <map>
#include <string>
#include <vector>

#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/story/UIBaseStory.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Brackwen::StoryMode {

BRACKWEN_ENUM_NAMES(BackgroundData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Flicker, Zoom, Zoom3Step, HorizontalRotate,
                    VerticalRotate, Reset, LookLeft, LookRight, ZoomWithMove, Shake)

// One full-screen background picture and its transitions. The zoom, turn,
// pan, move and reset tween the ZoomWithMove wrapper; the shake tweens the
// Shake wrapper inside it.
class BackgroundSlot : public DirectionSlot<BackgroundData, BackgroundData::kEFFECT> {
public:
    BRACKWEN_CLASS_NAME("StoryMode.BackgroundSlot")
    using kEFFECT = BackgroundData::kEFFECT;
    enum class kTWEEN_WAY { In = 0, Out = 1 };
    enum class kLOOK_DIRECTION { Right = -1, Center = 0, Left = 1 };
    static constexpr float kFADE_OUT = 0.0f;
    static constexpr float kFADE_IN = 1.0f;
    static constexpr int kZOOM_3STEP = 3;

    int m_ShakeCount = 10;
    engine::Ref<engine::Image> Image;
    engine::Ref<PrettySizeMaker> PrettySize;

    BackgroundSlot();

    // The records of one background for a step; their effects play together.
    void UpdateUI(const std::vector<BackgroundData>& directionDatas) override;
    // Anchors the wrappers over their parents once the chain is built.
    void InitializeTween() override;
    // Nothing for an empty name or the picture already shown.
    void UpdateSprite(const std::string& imageName);
    void MakePrettySize();
    void SlotCopyFrom(const BackgroundSlot& otherSlot);
    // Resets the look and the wrappers, then back to the pool.
    void DisposeObject() override;

    engine::Transform* Wrapper(kEFFECT effect) const;
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 value);
    float Rotation() const;
    void SetRotation(float degrees);
    float Scale() const;
    void SetScale(float value);

    engine::TweenPtr DOFadeOut(const BackgroundData& data);
    engine::TweenPtr DOFadeIn(const BackgroundData& data);
    engine::TweenPtr DOZoom(const BackgroundData& data);
    engine::TweenPtr DORotate(const BackgroundData& data, engine::Vector3 rotation);
    engine::TweenPtr DOLook(const BackgroundData& data, kLOOK_DIRECTION lookDirection, float duration = -1);
    engine::SequencePtr DOFade(const BackgroundData& data, engine::kEASE ease, kTWEEN_WAY firstFade);
    engine::SequencePtr DOFlicker(const BackgroundData& data);
    engine::SequencePtr DOZoom3Step(const BackgroundData& data, engine::kEASE ease);
    engine::SequencePtr DOReset(const BackgroundData& data, engine::kEASE ease);
    engine::SequencePtr DOZoomWithMove(const BackgroundData& data, engine::kEASE ease);
    engine::SequencePtr DOShake(const BackgroundData& data, engine::kEASE ease);
    engine::Vector3 GetLookPosition(const BackgroundData& data, kLOOK_DIRECTION direction) const;

private:
    void SetFitter(bool enabled);
};

// The backgrounds of a step, each kept in its slot for as long as the steps
// name its identifier; the shading overlay stays above them.
class Background : public UIBaseStory {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Background")
    engine::Ref<engine::Transform> m_RootTransform;
    engine::Ref<engine::Transform> m_ShadowGradient;

    void Initialization() override;
    std::type_index DirectionEnumType() const override { return typeid(BackgroundData::kEFFECT); }
    int DirectionIntValue(const StoryData& data) const override { return data.Bg.empty() ? 0 : data.Bg.front().Effect; }
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    void MakeInitialState() override { DisposeBackgroundSlot(); }
    void DisposeBackgroundSlot();
    // Ends the wait for this layer; the slots' transitions go on.
    void FinishDirection() override;
    // Keeps the slots, empties their pictures.
    void Hide() override;
    void DisposeObject() override;
    bool TryGetSlot(const std::string& identifier, BackgroundSlot*& slot) const;
    // The slots in drawing order, bottom first.
    std::vector<BackgroundSlot*> Slots() const;

private:
    engine::Routine FinishCheck();

    std::map<std::string, engine::Ref<BackgroundSlot>> m_Slots;
};

} // namespace Brackwen::StoryMode
