#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "client/foundation/content/BundleKind.h"
#include "client/services/render/UIGradient.h"
#include "client/story/UIBaseStory.h"
#include "engine/render/Volume.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Brackwen::StoryMode {

class ScreenParticle;

// One whole-screen effect: a picture or colour plane, a gradient, a
// post-processing volume and the two film bars. The wrappers, outermost
// first: Slide, FlashOut, FocusLine, Shaking, Bounce, VerticalGradient; every
// layer of the nest fills the screen. Pooled.
class ScreenEffectSlot : public DirectionSlot<ScreenData, ScreenData::kEFFECT> {
public:
    BRACKWEN_CLASS_NAME("StoryMode.ScreenEffectSlot")
    using kEFFECT = ScreenData::kEFFECT;
    enum class kTWEEN_WAY { In = 0, Out = 1 };
    static constexpr float kLOOP = -1.0f;
    static constexpr int kLOOP_DURATION = 3600;
    static constexpr float kFADE_OUT = 0.0f;
    static constexpr float kFADE_IN = 1.0f;
    static constexpr float kFOCUS_LINE_ANIMATION = 0.06666667f;
    static constexpr float kDOSLIDE_OFFSET_DURATION = 0.55f;
    static constexpr float kDOSLIDE_FIRST_TWEEN = 0.3f;
    static constexpr float kDOSLIDE_LAST_TWEEN = 0.1f;

    // Values of the template.
    engine::Ref<engine::Image> m_Image;
    engine::Ref<UIGradient> m_Gradient;
    engine::Ref<engine::Volume> m_Volume;
    kBUNDLE m_BundleName = kBUNDLE::ScreenEffect;
    std::string m_BundlePath = "UI/Story/ScreenEffect/{0}";
    std::string m_FileExtension = ".png";
    engine::Ref<engine::Transform> m_FilmRoot;
    engine::Ref<engine::Transform> m_FilmTop;
    engine::Ref<engine::Transform> m_FilmBot;
    int m_BounceCount = 10;
    int m_ShakeCount = 10;

    std::optional<engine::Vector2> m_FilmRootSizeDelta;
    struct DefaultImage {
        engine::Vector2 AnchorMin{0, 0};
        engine::Vector2 AnchorMax{1, 1};
        engine::kIMAGE_TYPE Type = engine::kIMAGE_TYPE::Simple;
    } m_DefaultImage;
    bool m_IsFlashbackFilmOpend = false;

    ScreenEffectSlot();

    void UpdateUI(const std::vector<ScreenData>& records) override;
    void InitializeTween() override;
    void DisposeObject() override;

    engine::Transform* Wrapper(kEFFECT effect) const;
    void UpdateTexture(const ScreenData& record);
    static void SetImageFullScreen(engine::Image* image);
    void JoinDirectionSequence(const engine::TweenPtr& tween);
    static bool IsLooping(const ScreenData& record) { return record.Duration == kLOOP; }
    void OpenFilm(float duration, float bot, float top, engine::kEASE ease);
    void CloseFilm(float duration, engine::kEASE ease);
    // Seconds each move of a slide takes for a duration, by the screen's and the reference aspect ratios.
    static float SlideMoveSeconds(float duration, float screenAspect, float referenceAspect);
    // How often a focus line flips over t seconds: halves round to even.
    static int FocusLineFlips(float seconds);

    engine::TweenPtr DOFade(const ScreenData& record, kTWEEN_WAY way);
    engine::SequencePtr DOFade(const ScreenData& record, engine::kEASE ease, kTWEEN_WAY firstFade);
    engine::TweenPtr DOShake(const ScreenData& record);
    engine::SequencePtr DOBounce(const ScreenData& record);
    engine::SequencePtr DOFlashOut(const ScreenData& record);
    engine::SequencePtr DOFlicker(const ScreenData& record);
    engine::SequencePtr DOCinemaTone(const ScreenData& record);
    engine::SequencePtr DOFocusLine(const ScreenData& record);
    engine::SequencePtr DOSlide(const ScreenData& record);
    engine::SequencePtr DOVerticalGradient(const ScreenData& record);
    engine::SequencePtr DOFlashback(const ScreenData& record);
    engine::SequencePtr DOWhiteFlicker(const ScreenData& record);
    engine::SequencePtr DOCurtain(const ScreenData& record);

private:
    // The record's duration for its tweens: a looping record's effects take none.
    float TweenSeconds(const ScreenData& record) const;
    void NotifyProcessNext() const;

    engine::SequencePtr m_Film;
};

// The whole-screen effects and screen particles of a step. It may let the
// director go on before its effects end: a focus line at once, a looping
// effect after its first round, a slide as it starts to leave.
class ScreenEffect : public UIBaseStory, public INoWaitingForDirectionEnd {
public:
    BRACKWEN_CLASS_NAME("StoryMode.ScreenEffect")
    enum class kNOTIFY { ProcessNextDirection = 0, DisposeParticle = 1 };

    bool IsWaitingForEnd() const override { return m_IsWaitingForEnd; }
    int VignetteCount() const { return m_VignetteCount; }

    void Initialization() override;
    std::type_index DirectionEnumType() const override { return typeid(ScreenData::kEFFECT); }
    int DirectionIntValue(const StoryData& data) const override {
        return data.Screen_Effect.empty() ? 0 : data.Screen_Effect.front().Effect;
    }
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    // Slot scales back to one; running effects go on.
    void FinishDirection() override;
    void MakeInitialState() override;
    void Hide() override;
    void DisposeObject() override;
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    engine::Routine CheckFinishDirection();

    bool TryGetSlot(const std::string& identifier, ScreenEffectSlot*& slot) const;
    size_t SlotCount() const { return m_Slots.size(); }
    std::vector<ScreenParticle*> LoopParticles() const;
    std::vector<ScreenParticle*> ShotParticles() const;
    engine::Transform* ParticleRoot() const { return m_ParticleRoot.Get(); }

protected:
    void OnDestroy() override;

private:
    void StartParticle(const ScreenData& record);
    void DisposeSlots();

    bool m_IsWaitingForEnd = false;
    int m_VignetteCount = 0;
    std::map<std::string, engine::Ref<ScreenEffectSlot>> m_Slots;
    std::vector<engine::Ref<ScreenParticle>> m_LoopParticles;
    std::vector<engine::Ref<ScreenParticle>> m_ShotParticles;
    engine::Ref<engine::Transform> m_ParticleRoot;
    std::set<std::string> m_ReportedEmptyKeys;
};

} // namespace Brackwen::StoryMode
