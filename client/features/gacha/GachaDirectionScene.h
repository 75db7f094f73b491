#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

class GachaSignboard;
class GachaSignboardEffect;

namespace engine {
class CameraBrain;
class CanvasGroup;
class ParticleSystem;
class PlayableDirector;
class TargetGroup;
class Template;
class TimelineAsset;
class VirtualCamera;
} // namespace engine

// Directs the draw presentation of the gacha's camera scene: one signboard per
// drawn character, some first showing a lower grade and jumping up to the real
// one; at the end (or on skip) the scene switches off and the gacha screen
// opens the results.
class GachaDirectionScene : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaDirectionScene")
    struct BoomEffect {
        kGRADE Fake = kGRADE::None;
        kGRADE Real = kGRADE::None;
        // The effect's template for that pair; none in the per-draw entries.
        std::shared_ptr<const engine::Template> Effect;
    };
    static constexpr int BasisPoint = 10000;
    static constexpr double EndSignboardDirectionTime = 19.0;
    static constexpr double kSTART_TIME = 1.0 / 120.0;
    static constexpr float kSKIP_FADE_SECONDS = 1;
    static constexpr float kZOOM_BLEND_SECONDS = 0.2f;
    static constexpr const char* kTHUNDER_GROUP = "SSR_ThunderBG";

    static GachaDirectionScene* Instance();
    // The grade a board shows first for a drawn grade and a draw r in 0..9999.
    static kGRADE ShownGrade(kGRADE real, int r, int fromRToSSR, int fromSRToSSR, int fromRToSR);

    void UpdateResult(const std::vector<ViewRewardItem>& rewards);
    void SetActiveScene(bool active);
    bool IsActive() const;
    bool IsZoomedSignboard() const;

    // Timeline signals.
    void OnStartSignboardDirection();
    void OnPauseTimeline();
    void ResetLightningGround() { SetLightningGround(true); }
    void OnEndTimeline();
    void OnTouchSkip();

    void EnableLightningGround();
    void ZoomSignboard(GachaSignboard* signboard);
    void ZoomOutSignboard();

    const std::vector<ViewRewardItem>& Rewards() const { return m_Rewards; }
    int PlayCount() const { return m_PlayCount; }
    bool IsTimelineEnded() const { return m_IsTimelineEnded; }
    const std::vector<BoomEffect>& SignboardDatas() const { return m_SignboardDatas; }
    // Effects made so far, per (shown, real) pair: what the pool reuses.
    int CreatedEffects() const { return m_CreatedEffects; }
    size_t PooledEffects(kGRADE fake, kGRADE real) const;
    bool IsThunderMuted() const;
    // The jump draws (0..9999); by default the looks' own generator.
    void SetJumpDraw(std::function<int()> draw) { m_JumpDraw = std::move(draw); }

    engine::Ref<engine::SceneObject> m_RootOfScene;
    engine::Ref<engine::PlayableDirector> m_Timeline;
    engine::Ref<engine::ParticleSystem> m_LightningGroundEffect;
    engine::Ref<engine::CanvasGroup> m_SkipButton;
    engine::Ref<engine::CameraBrain> m_CinemachineBrain;
    engine::Ref<engine::VirtualCamera> m_ZoomTargetCamera;
    engine::Ref<engine::TargetGroup> m_ZoomTargetGroup;
    std::vector<BoomEffect> m_BoomEffects;
    std::vector<engine::Ref<GachaSignboard>> m_Signboards;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine SignboardDirection();
    void SetLightningGround(bool isMute);
    GachaSignboardEffect* TakeEffect(const BoomEffect& data, GachaSignboard& signboard);

    std::vector<ViewRewardItem> m_Rewards;
    std::vector<BoomEffect> m_SignboardDatas;
    std::map<std::pair<kGRADE, kGRADE>, std::deque<engine::Ref<GachaSignboardEffect>>> m_SignboardEffects;
    // The boards in result order, after the shuffle.
    std::vector<engine::Ref<GachaSignboard>> m_ShownSignboards;
    bool m_IsTimelineEnded = false;
    int m_PlayCount = 0;
    int m_CreatedEffects = 0;
    std::function<int()> m_JumpDraw;
    engine::RoutineHandle m_SignboardRoutine;
    engine::TweenerPtr m_SkipFade;
};

// Builds the content of the gacha's camera scene (the game's wiring hands it
// to the scene registry).
void BuildGachaCamScene();
