#pragma once
#include <limits>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterSlot.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "client/story/UIBaseStory.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"

namespace Brackwen::StoryMode {

BRACKWEN_ENUM_NAMES(CutsceneData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Zoom, Zoom3Step, MoveFromTo, MoveTo,
                    MoveOutsideVer, MoveOutsideHor, ScaleMoveRotate, MoveFromTo_Always)

// One cutscene on screen: a still picture, a video or a skeleton, drawn in the
// world under the cutscene root. The wrappers, outermost first: MoveFromTo
// (its place), Zoom, ScaleMoveRotate (its turn). Pooled.
class CutsceneSlot : public DirectionSlot<CutsceneData, CutsceneData::kEFFECT>, public IPrepareRenderTexture, public IStoryMosaicCoverable {
public:
    BRACKWEN_CLASS_NAME("StoryMode.CutsceneSlot")
    using kEFFECT = CutsceneData::kEFFECT;
    using kTYPE = CutsceneData::kTYPE;
    enum class kTWEEN_WAY { In = 0, Out = 1 };
    static constexpr float kFADE_OUT = 0.0f;
    static constexpr float kFADE_IN = 1.0f;
    static constexpr int kZOOM_3STEP = 3;
    static const std::set<kEFFECT> kCENSORED_PASS_EFFECT;

    // Values of the template.
    engine::Ref<engine::SpriteRenderer> m_Sprite;
    engine::Ref<engine::VideoPlayer> m_Video;
    engine::Ref<engine::SpriteRenderer> m_VideoSprite;
    engine::Ref<engine::spine::SkeletonAnimation> m_Spine;
    engine::Ref<engine::Renderer> m_SpineRenderer;
    engine::Ref<engine::spine::SkeletonRenderTexture> m_SpineRenderTexture;
    engine::Vector3 m_SpineDefaultPosition;
    engine::Ref<SkeletonAnimationMosaic> m_MosaicRenderer;
    engine::Ref<engine::BoxCollider2D> m_Box;
    std::vector<PositionData> m_Positions;

    CensoredRemember m_CensoredData;

    CutsceneSlot();

    void UpdateUI(const std::vector<CutsceneData>& records) override;
    void InitializeTween() override;
    void DisposeObject() override;
    bool IsRecycled() const override { return m_IsRecycled; }
    void SetIsRecycled(bool value) override { m_IsRecycled = value; }
    void PrepareRenderTexture() override;
    float Alpha() const override { return GraphicColor().a; }
    engine::BoxCollider2D* CoverBox() const override { return m_Box.Get(); }
    engine::Transform* CoverTransform() override { return CacheTransform(); }

    void ReleaseCutscene();
    void MatchRectTransformWithMesh();
    void SetCurrentGraphicAlpha(float alpha);

    engine::Transform* Wrapper(kEFFECT effect) const;
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 value);
    int SortingOrder() const;
    void SetSortingOrder(int value);
    engine::Color GraphicColor() const;
    void SetGraphicColor(engine::Color color);
    engine::Transform* GraphicTransform() const;
    // In reference-canvas pixels.
    engine::Bounds GraphicBounds() const;
    // How often the render texture was rebuilt after a recycling.
    int RenderTextureBuilds() const { return m_RenderTextureBuilds; }
    // How often a video clip was loaded into the player.
    int VideoLoads() const { return m_VideoLoads; }

    engine::TweenPtr DOFade(const CutsceneData& record, kTWEEN_WAY way);
    engine::SequencePtr DOFade(const CutsceneData& record, engine::kEASE ease, kTWEEN_WAY firstFade);
    engine::TweenPtr DOZoom(const CutsceneData& record);
    engine::SequencePtr DOZoom3Step(const CutsceneData& record, engine::kEASE ease);
    engine::TweenPtr DOMoveFromTo(const CutsceneData& record);
    engine::TweenPtr DOMoveTo(const CutsceneData& record);
    engine::TweenPtr DOMoveToOutside(const CutsceneData& record, engine::Vector2 direction);
    engine::SequencePtr DOScaleMoveRotate(const CutsceneData& record);

private:
    void SetGraphic(const CutsceneData& record);
    void SetVideo(const CutsceneData& record);
    void SetSpine(const CutsceneData& record);
    void SetImage(const CutsceneData& record);
    void ShowOnly(engine::Component* shown);

    bool m_IsRecycled = false;
    int m_RenderTextureBuilds = 0;
    int m_VideoLoads = 0;
};

// The cutscenes of a step, each kept under its record identifier for as long
// as the steps name it, drawn in the order the step names them.
class Cutscene : public UIBaseStory {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Cutscene")

    // Values of the template.
    engine::Ref<engine::Transform> m_CutsceneRoot;
    std::vector<PositionData> m_Positions;

    // 10 over the reference height of the middle story canvas's scaler.
    static float CanvasScale();
    static float CanvasPPU();
    // How much larger the back story canvas is drawn than its reference size.
    static float MatchResolution();

    void Initialization() override;
    std::type_index DirectionEnumType() const override { return typeid(CutsceneData::kEFFECT); }
    int DirectionIntValue(const StoryData& data) const override { return data.Cutscene.empty() ? 0 : data.Cutscene.front().Effect; }
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    void MakeInitialState() override { DisposeCutsceneSlots(); }
    void DisposeCutsceneSlots();
    void FinishDirection() override;
    void Hide() override;
    void DisposeObject() override;
    bool TryGetSlot(const std::string& identifier, CutsceneSlot*& slot) const;
    size_t SlotCount() const { return m_Slots.size(); }
    engine::Routine CheckFinishDirection();

protected:
    void OnDestroy() override;

private:
    std::map<std::string, engine::Ref<CutsceneSlot>> m_Slots;
    static inline float m_CanvasPPU = std::numeric_limits<float>::lowest();
    static inline float m_MatchResolution = 0;
};

} // namespace Brackwen::StoryMode
