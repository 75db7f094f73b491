/*
 * Plays the reveal of drawn rewards on a set of signboards and builds the scene it runs in.
 * UpdateResult gives each reward a shown grade beside its real one, deals the rewards out to
 * shuffled boards and restarts the timeline. Signals on that timeline call back into the scene:
 * one starts a routine that reveals the boards in turn, another holds the timeline until that
 * routine seeks past the board section and resumes it. The end signal and the skip button meet in
 * OnEndTimeline, which hides the scene and hands over to the gacha screen. Particle effects are
 * pooled by (shown, real) pair: UpdateResult takes them out and SetActiveScene(false) puts them
 * back.
 */
#include "client/features/gacha/GachaDirectionScene.h"

#include <algorithm>
#include <string>

#include "client/data/tables/CharacterTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaSceneActivation.h"
#include "client/features/gacha/GachaSignboard.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Presentation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {
// Holds the instance behind Instance(): set in Awake, emptied in OnDestroy. As a function-local
// static it is constructed on first use, so it does not depend on initialisation order between
// source files.
engine::Ref<GachaDirectionScene>& CurrentDirection() {
    static engine::Ref<GachaDirectionScene> current;
    return current;
}

// Swaps each position with a uniformly random one of the whole list.
template <typename T>
void HardSuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    // The index is used as drawn, so this relies on Range leaving out its upper bound. An empty
    // list never enters the loop.
    for (int i = 0; i < count; ++i) std::swap(list[i], list[engine::Presentation::Range(0, count)]);
}
} // namespace

GachaDirectionScene* GachaDirectionScene::Instance() { return CurrentDirection().Get(); }

// Picks the grade a board pretends to have before its reveal. The SSR chances are stacked bands of
// a single draw: with fromSRToSSR = 3000 and fromRToSSR = 2000, r from 0 to 2999 shows SR, 3000 to
// 4999 shows R, and 5000 up shows SSR. An SR reward has the one band below fromRToSR. Any other
// grade is shown as it is, so a board never promises more than it holds.
kGRADE GachaDirectionScene::ShownGrade(kGRADE real, int r, int fromRToSSR, int fromSRToSSR, int fromRToSR) {
    if (real == kGRADE::SR && r < fromRToSR) return kGRADE::R;
    if (real == kGRADE::SSR) {
        if (r < fromSRToSSR) return kGRADE::SR;
        if (r < fromSRToSSR + fromRToSSR) return kGRADE::R;
    }
    return real;
}

void GachaDirectionScene::Awake() {
    CurrentDirection() = engine::Ref<GachaDirectionScene>(this);
    if (engine::PlayableDirector* timeline = m_Timeline.Get()) timeline->SetTime(kSTART_TIME);
    engine::Ref<GachaDirectionScene> self(this);
    // The listener is keyed by this, which is how OnDestroy finds it again. It goes through a Ref
    // so that a scene already gone is skipped.
    GachaSignboard::OnLightningEffect().Add(this, [self] {
        if (GachaDirectionScene* scene = self.Get()) scene->EnableLightningGround();
    });
    if (GachaSceneActivation* activation = GachaSceneActivation::Instance()) activation->SetDirectionScene(this);
}

void GachaDirectionScene::OnDestroy() {
    GachaSignboard::OnLightningEffect().Remove(this);
    // Cleared only while it still names this scene; if another one has run Awake in the meantime,
    // its registration stays. The activation object below is treated the same way.
    if (CurrentDirection().Get() == this) CurrentDirection() = {};
    if (GachaSceneActivation* activation = GachaSceneActivation::Instance(); activation && activation->DirectionScene() == this)
        activation->SetDirectionScene(nullptr);
}

bool GachaDirectionScene::IsActive() const {
    engine::SceneObject* root = m_RootOfScene.Get();
    return root && root->ActiveInHierarchy();
}

bool GachaDirectionScene::IsZoomedSignboard() const {
    const engine::VirtualCamera* camera = m_ZoomTargetCamera.Get();
    const engine::TargetGroup* group = m_ZoomTargetGroup.Get();
    // ZoomSignboard and ZoomOutSignboard switch these two objects together, so their active flags
    // are the zoom state and no separate flag has to be kept in step.
    return camera && group && camera->GetSceneObject()->ActiveSelf() && group->GetSceneObject()->ActiveSelf();
}

size_t GachaDirectionScene::PooledEffects(kGRADE fake, kGRADE real) const {
    // Looks up with find because operator[] would add an empty queue, which a const method cannot
    // do. The count is of queued references, including ones whose effect is gone, since TakeEffect
    // drops those only when it meets them at the front.
    const auto it = m_SignboardEffects.find({fake, real});
    return it == m_SignboardEffects.end() ? 0 : it->second.size();
}

bool GachaDirectionScene::IsThunderMuted() const {
    const engine::PlayableDirector* timeline = m_Timeline.Get();
    const engine::TrackAsset* track = timeline && timeline->PlayableAsset() ? timeline->PlayableAsset()->FindTrack(kTHUNDER_GROUP) : nullptr;
    // A missing timeline, asset or track counts as muted.
    return !track || track->Muted();
}

// Prepares and starts one play. The boards' effects come out of the pool here and return to it
// only through SetActiveScene(false).
void GachaDirectionScene::UpdateResult(const std::vector<ViewRewardItem>& rewards) {
    m_Rewards = rewards;
    ++m_PlayCount;
    // Reopens OnEndTimeline, which runs once per play.
    m_IsTimelineEnded = false;
    m_SignboardDatas.clear();
    int fromRToSSR = 0, fromSRToSSR = 0, fromRToSR = 0;
    TableManager::Instance()->Gacha_Jump_Chance(fromRToSSR, fromSRToSSR, fromRToSR);

    if (engine::CanvasGroup* skip = m_SkipButton.Get()) {
        // A fade left from an earlier play would go on driving the same alpha, so it is stopped
        // first. InQuart keeps the button faint for long: halfway through, alpha is 0.5^4, about
        // 0.06.
        if (m_SkipFade) m_SkipFade->Kill();
        skip->SetAlpha(0);
        m_SkipFade = engine::DOFade(skip, 1, kSKIP_FADE_SECONDS);
        m_SkipFade->SetEase(engine::kEASE::InQuart);
    }

    for (const ViewRewardItem& result : rewards) {
        // One draw is made per reward, whatever its grade. m_JumpDraw, when set, replaces the
        // random source, which makes the disguises predictable.
        const int r = m_JumpDraw ? m_JumpDraw() : engine::Presentation::Range(0, BasisPoint);
        const UserCharacterData* character = result.ToCharacterData();
        // A reward that yields no character is treated as grade R.
        const kGRADE real = character ? character->GRADE() : kGRADE::R;
        m_SignboardDatas.push_back({ShownGrade(real, r, fromRToSSR, fromSRToSSR, fromRToSR), real, {}});
    }
    // Looks at the shown grade, not the real one: lighting the ground for a disguised SSR would
    // give it away before its board opens.
    if (std::ranges::any_of(m_SignboardDatas, [](const BoomEffect& data) { return data.Fake == kGRADE::SSR; })) EnableLightningGround();

    // Only the boards are shuffled. Reward i goes to whichever board now stands at index i, and
    // m_ShownSignboards is filled in the same order, so the reveal follows the reward order while
    // jumping about the screen.
    HardSuffle(m_Signboards);
    m_ShownSignboards.clear();
    engine::Ref<GachaDirectionScene> self(this);
    for (size_t i = 0; i < m_Signboards.size(); ++i) {
        GachaSignboard* signboard = m_Signboards[i].Get();
        if (!signboard) continue;
        // Boards beyond the number of rewards stay hidden: a single draw shows one board and
        // switches the other nine off.
        if (i >= m_SignboardDatas.size()) {
            signboard->GetSceneObject()->SetActive(false);
            continue;
        }
        const BoomEffect& data = m_SignboardDatas[i];
        signboard->SetEffect(TakeEffect(data, *signboard));
        signboard->UpdateUI(data.Fake, data.Real, [self](GachaSignboard* board) {
            if (GachaDirectionScene* scene = self.Get()) scene->ZoomSignboard(board);
        });
        signboard->GetSceneObject()->SetActive(true);
        m_ShownSignboards.push_back(m_Signboards[i]);
    }

    if (engine::PlayableDirector* timeline = m_Timeline.Get()) {
        // Stops and rewinds first, since the timeline may still stand paused or partway through
        // from the last play.
        timeline->Stop();
        timeline->SetTime(kSTART_TIME);
        timeline->Play();
    }
}

// Hands out an effect for the pair, parented to the board and centred on it. A queued one is
// reused first; otherwise the first matching template is instantiated. The new effect passes
// through the queue too, so both paths leave by the same pop. Returns null when no template fits
// the pair. m_CreatedEffects counts only new instances, not reuses.
GachaSignboardEffect* GachaDirectionScene::TakeEffect(const BoomEffect& data, GachaSignboard& signboard) {
    auto& queue = m_SignboardEffects[{data.Fake, data.Real}];
    while (!queue.empty() && !queue.front().Get()) queue.pop_front();
    if (queue.empty()) {
        for (const BoomEffect& entry : m_BoomEffects) {
            if (entry.Fake != data.Fake || entry.Real != data.Real || !entry.Effect) continue;
            engine::SceneObject* copy = engine::Instantiate(*entry.Effect, signboard.GetTransform());
            copy->GetTransform()->SetLocalPosition({});
            if (auto* effect = copy->GetComponent<GachaSignboardEffect>()) {
                queue.emplace_back(effect);
                ++m_CreatedEffects;
            }
            break;
        }
    } else {
        queue.front()->GetTransform()->SetParent(signboard.GetTransform(), false);
        queue.front()->GetTransform()->SetLocalPosition({});
    }
    if (queue.empty()) return nullptr;
    GachaSignboardEffect* effect = queue.front().Get();
    queue.pop_front();
    return effect;
}

// Hiding also takes the play apart: effects go back to their pools and the reveal routine is
// stopped. Showing merely switches the root on; UpdateResult is what starts a play.
void GachaDirectionScene::SetActiveScene(bool active) {
    if (!active) {
        for (const engine::Ref<GachaSignboard>& board : m_Signboards) {
            GachaSignboard* signboard = board.Get();
            if (!signboard || !signboard->Effect()) continue;
            // The pool key is read back from the board, so its two grades must still be the ones
            // its effect was taken for; otherwise the effect would later turn up under the wrong
            // pair.
            const std::pair<kGRADE, kGRADE> pair{signboard->FakeGrade(), signboard->RealGrade()};
            m_SignboardEffects[pair].emplace_back(signboard->TakeEffect());
        }
        if (m_SignboardRoutine) StopRoutine(m_SignboardRoutine);
        m_SignboardRoutine = nullptr;
    }
    if (engine::SceneObject* root = m_RootOfScene.Get()) root->SetActive(active);
}

void GachaDirectionScene::OnStartSignboardDirection() {
    // A routine still running from before would reveal boards alongside the new one.
    if (m_SignboardRoutine) StopRoutine(m_SignboardRoutine);
    m_SignboardRoutine = StartRoutine(SignboardDirection());
}

// Reveals the shown boards one after another while the timeline stands paused, then sends the
// timeline on. The zoom on a board lasts until the next turn begins, so each board stays framed
// for a moment after its reveal.
engine::Routine GachaDirectionScene::SignboardDirection() {
    // Works on a copy because the routine is suspended at each wait, and UpdateResult may clear
    // and refill m_ShownSignboards in between.
    const std::vector<engine::Ref<GachaSignboard>> boards = m_ShownSignboards;
    for (const engine::Ref<GachaSignboard>& board : boards) {
        co_await engine::Presentation::Wait(0.1);
        if (IsZoomedSignboard()) {
            ZoomOutSignboard();
            const engine::CameraBrain* brain = m_CinemachineBrain.Get();
            // Lets the camera blend back to the wide view before the next board starts. With a
            // blend time of 0.5 the wait is 0.6 seconds; without a brain it is 0.1.
            co_await engine::Presentation::Wait((brain ? brain->DefaultBlendTime() : 0) + 0.1);
        }
        // Resolved only after the waits, during which the board may have gone.
        GachaSignboard* signboard = board.Get();
        if (!signboard) continue;
        engine::RoutineHandle reveal = signboard->PlayDirection();
        co_await reveal;
    }
    co_await engine::Presentation::Wait(0.6);
    ZoomOutSignboard();
    // Cleared before the timeline resumes, so that nothing the timeline triggers afterwards tries
    // to stop this routine while it is finishing.
    m_SignboardRoutine = nullptr;
    if (engine::PlayableDirector* timeline = m_Timeline.Get()) {
        // Seeks past the section the boards replaced, then lifts the pause made by
        // OnPauseTimeline.
        timeline->SetTime(EndSignboardDirectionTime);
        timeline->Resume();
    }
}

void GachaDirectionScene::OnPauseTimeline() {
    engine::PlayableDirector* timeline = m_Timeline.Get();
    // The time check stops a pause signal from holding the timeline again once the routine has
    // moved it past the board section, as nothing would resume it then.
    if (timeline && timeline->Time() < EndSignboardDirectionTime) timeline->Pause();
}

void GachaDirectionScene::OnTouchSkip() {
    // Pausing keeps the timeline from running on towards its later signals while the scene closes.
    // A second touch ends at the guard in OnEndTimeline.
    if (engine::PlayableDirector* timeline = m_Timeline.Get()) timeline->Pause();
    OnEndTimeline();
}

void GachaDirectionScene::OnEndTimeline() {
    if (m_IsTimelineEnded) return;
    // Set before the work below, so a skip and the end signal of the same play cannot show the
    // results twice.
    m_IsTimelineEnded = true;
    // The mute is stored on the timeline's track and would otherwise carry over into the next
    // play, even one without a shown SSR.
    SetLightningGround(true);
    ZoomOutSignboard();
    // The activation object takes the lead when there is one; the scene hides itself only in its
    // absence.
    if (GachaSceneActivation* activation = GachaSceneActivation::Instance()) activation->SetActiveScene(false);
    else SetActiveScene(false);
    for (const engine::Ref<GachaSignboard>& board : m_Signboards)
        if (GachaSignboard* signboard = board.Get()) signboard->GetSceneObject()->SetActive(false);
    // With the gacha screen gone there is no one to show the results to: they are dropped.
    Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>();
    if (!gacha) {
        m_Rewards.clear();
        return;
    }
    gacha->Show();
    gacha->Notify(Gacha::kNOTIFY::ShowGachaResult);
}

// Keeps the ground particles and the thunder track in step. Note the sense of the argument: true
// silences both, false starts both. Either may be missing without affecting the other.
void GachaDirectionScene::SetLightningGround(bool isMute) {
    if (engine::ParticleSystem* ground = m_LightningGroundEffect.Get()) {
        if (isMute) ground->Stop(true);
        else ground->Play(true);
    }
    engine::PlayableDirector* timeline = m_Timeline.Get();
    if (!timeline || !timeline->PlayableAsset()) return;
    if (engine::TrackAsset* track = timeline->PlayableAsset()->FindTrack(kTHUNDER_GROUP)) track->SetMuted(isMute);
}

// Unmutes the thunder in a timeline that may already be playing. The time is read first and
// restored after the rebuild so that the playhead stays put, and Evaluate then applies the new
// graph at that time.
void GachaDirectionScene::EnableLightningGround() {
    engine::PlayableDirector* timeline = m_Timeline.Get();
    const double time = timeline ? timeline->Time() : 0;
    SetLightningGround(false);
    if (!timeline) return;
    timeline->RebuildGraph();
    timeline->SetTime(time);
    timeline->Evaluate();
}

void GachaDirectionScene::ZoomSignboard(GachaSignboard* signboard) {
    if (!signboard) return;
    // The blend time stays in force after the zoom, so it also governs the way back, and
    // SignboardDirection reads it to know how long to wait.
    if (engine::CameraBrain* brain = m_CinemachineBrain.Get()) brain->SetDefaultBlendTime(kZOOM_BLEND_SECONDS);
    engine::TargetGroup* group = m_ZoomTargetGroup.Get();
    engine::VirtualCamera* camera = m_ZoomTargetCamera.Get();
    if (!group || !camera) return;
    // The group holds a single target that is overwritten from board to board. Adding a member
    // each time would make the camera frame all the boards zoomed so far.
    if (group->Targets().empty()) {
        group->AddMember(signboard->GetTransform(), 1, signboard->ZoomRadius);
    } else {
        group->Targets()[0].Object = engine::Ref<engine::Transform>(signboard->GetTransform());
        group->Targets()[0].Radius = signboard->ZoomRadius;
    }
    group->GetSceneObject()->SetActive(true);
    camera->GetSceneObject()->SetActive(true);
}

// Harmless when nothing is zoomed. The target stays in the group and is replaced by the next zoom.
void GachaDirectionScene::ZoomOutSignboard() {
    if (engine::VirtualCamera* camera = m_ZoomTargetCamera.Get()) camera->GetSceneObject()->SetActive(false);
    if (engine::TargetGroup* group = m_ZoomTargetGroup.Get()) group->GetSceneObject()->SetActive(false);
}

// ---- The scene ----------------------------------------------------------------

namespace {
constexpr int kSIGNBOARD_COUNT = 10;
constexpr double kTIMELINE_SECONDS = 21.0;
constexpr double kSIGNAL_START_SIGNBOARDS = 0.5;
// Has to come after the start signal: a paused timeline would not reach it, and only the routine
// started there resumes the timeline.
constexpr double kSIGNAL_PAUSE = 0.6;
constexpr double kSIGNAL_RESET_LIGHTNING = 19.2;
constexpr int kTEXT_SKIP = 300104;
constexpr float kBASE_BLEND_SECONDS = 0.5f;

const char* GradeName(kGRADE grade) { return grade == kGRADE::SSR ? "SSR" : grade == kGRADE::SR ? "SR" : "R"; }

// For example, SR shown over a real SSR gives "GachaCam/SignboardEffect_SR_SSR".
std::string EffectTemplatePath(kGRADE fake, kGRADE real) {
    return std::string("GachaCam/SignboardEffect_") + GradeName(fake) + "_" + GradeName(real);
}

// Builds a fresh asset on each call, so muting the thunder track in one scene does not touch
// another. The signal names must match the reactions added in BuildGachaCamScene, and the thunder
// track starts muted until a shown SSR or the lightning event enables it.
std::shared_ptr<engine::TimelineAsset> MakeTimeline() {
    auto asset = std::make_shared<engine::TimelineAsset>("GachaCam_Timeline");
    asset->SetFixedDuration(kTIMELINE_SECONDS);
    engine::TrackAsset& signals = asset->AddTrack("Signals", "SignalTrack");
    signals.AddSignal(kSIGNAL_START_SIGNBOARDS, "OnStartSignboardDirection");
    signals.AddSignal(kSIGNAL_PAUSE, "OnPauseTimeline");
    signals.AddSignal(kSIGNAL_RESET_LIGHTNING, "ResetLightningGround");
    signals.AddSignal(kTIMELINE_SECONDS, "OnEndTimeline");
    asset->AddTrack(GachaDirectionScene::kTHUNDER_GROUP, "ActivationTrack").SetMuted(true);
    return asset;
}
} // namespace

// Builds the whole scene in code and wires it up. Boards, zoom objects and lightning start
// inactive.
void BuildGachaCamScene() {
    engine::SceneObject* scene = engine::SceneObject::Create("GachaCam");
    scene->AddComponent<GachaSceneActivation>();
    engine::SceneObject* root = engine::SceneObject::Create("Root", scene->GetTransform());

    // Effects: one template per (shown, real) pair.
    std::vector<GachaDirectionScene::BoomEffect> booms;
    for (kGRADE fake : {kGRADE::R, kGRADE::SR, kGRADE::SSR})
        for (kGRADE real : {kGRADE::R, kGRADE::SR, kGRADE::SSR}) {
            // Relies on the enum values rising with the grade. Six of the nine pairs remain, the
            // same ones ShownGrade can produce from R, SR and SSR.
            if (static_cast<int>(real) < static_cast<int>(fake)) continue;
            const std::string path = EffectTemplatePath(fake, real);
            // A template already registered under this path is kept; the plain particle effect is
            // registered only where there is none.
            if (!engine::Resources::HasTemplate(path))
                engine::Resources::RegisterTemplate(path, [](engine::SceneObject& effect) {
                    effect.AddComponent<GachaSignboardEffect>()->m_RootParticle = effect.AddComponent<engine::ParticleSystem>();
                });
            booms.push_back({fake, real, engine::Resources::Load(path)});
        }

    // The camera: a base view over the boards and a zoom that frames one.
    engine::SceneObject* cameraObject = engine::SceneObject::Create("GachaCamera", root->GetTransform());
    cameraObject->AddComponent<engine::Camera>();
    auto* brain = cameraObject->AddComponent<engine::CameraBrain>();
    brain->SetDefaultBlendTime(kBASE_BLEND_SECONDS);
    engine::SceneObject* baseCamera = engine::SceneObject::Create("BaseCamera", root->GetTransform());
    baseCamera->GetTransform()->SetLocalPosition({0, 0, -10});
    baseCamera->AddComponent<engine::VirtualCamera>()->SetPriority(10);
    engine::SceneObject* groupObject = engine::SceneObject::Create("ZoomTargetGroup", root->GetTransform());
    auto* group = groupObject->AddComponent<engine::TargetGroup>();
    engine::SceneObject* zoomObject = engine::SceneObject::Create("ZoomCamera", root->GetTransform());
    zoomObject->GetTransform()->SetLocalPosition({0, 0, -5});
    auto* zoom = zoomObject->AddComponent<engine::VirtualCamera>();
    // Higher than the base camera's 10, so switching the zoom camera on or off is enough to change
    // the view.
    zoom->SetPriority(20);
    zoom->SetFollow(groupObject->GetTransform());
    zoom->SetLookAt(groupObject->GetTransform());
    groupObject->SetActive(false);
    zoomObject->SetActive(false);

    engine::SceneObject* ground = engine::SceneObject::Create("LightningGround", root->GetTransform());
    ground->GetTransform()->SetLocalPosition({0, -3, 0});
    auto* groundEffect = ground->AddComponent<engine::ParticleSystem>();

    // Ten boards in two rows of five.
    std::vector<engine::Ref<GachaSignboard>> boards;
    auto logo = std::make_shared<engine::AssetObject>("Tex_Gacha_Signboard_Logo");
    for (int i = 0; i < kSIGNBOARD_COUNT; ++i) {
        engine::SceneObject* boardObject = engine::SceneObject::Create("Signboard" + std::to_string(i + 1), root->GetTransform());
        // Board 7, for instance, lands in the lower row at x = -4 + 2 * 2 = 0, y = -1.3.
        boardObject->GetTransform()->SetLocalPosition({-4.0f + 2.0f * static_cast<float>(i % 5), i < 5 ? 1.3f : -1.3f, 0});
        auto* renderer = boardObject->AddComponent<engine::SpriteRenderer>();
        // Each board gets its own material, while the logo texture is shared by all of them.
        renderer->SetMaterial(std::make_shared<engine::Material>("Brackwen/Signboard", "Signboard"));
        auto* board = boardObject->AddComponent<GachaSignboard>();
        board->m_SignboardRenderer = renderer;
        board->m_EffectCenter = {0, 0, -0.1f};
        board->m_SignboardTexture = logo;
        board->ZoomRadius = 1.5f;
        engine::SceneObject* lightning = engine::SceneObject::Create("SSRLightning", boardObject->GetTransform());
        lightning->AddComponent<engine::ParticleSystem>();
        lightning->SetActive(false);
        board->m_SSRLightning = lightning;
        boardObject->SetActive(false);
        boards.emplace_back(board);
    }

    // The skip button over the scene.
    engine::SceneObject* ui = engine::SceneObject::CreateUI("GachaCamUI", root->GetTransform());
    ui->AddComponent<engine::Canvas>()->SetSortingOrder(50);
    auto* scaler = ui->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1560, 720});
    scaler->SetMatchWidthOrHeight(1);
    ui->AddComponent<engine::GraphicRaycaster>();
    // The boards' faces, laid out as the camera sees the boards.
    for (int i = 0; i < kSIGNBOARD_COUNT; ++i) {
        engine::SceneObject* face = engine::SceneObject::CreateUI("Board" + std::to_string(i + 1), ui->GetTransform());
        face->GetTransform()->SetSizeDelta({200, 260});
        // Same grid in canvas units: face 7 sits at (0, -150), under board 7 of the scene.
        face->GetTransform()->SetAnchoredPosition({-480.0f + 240.0f * static_cast<float>(i % 5), i < 5 ? 150.0f : -150.0f});
        auto* image = face->AddComponent<engine::Image>();
        image->SetColor({0.45f, 0.45f, 0.48f, 1});
        // Faces take no touches, so they cannot catch one meant for the skip button.
        image->SetRaycastTarget(false);
        face->SetActive(false);
        // Tied to the board itself, not to an index, so the pairing survives the shuffle in
        // UpdateResult.
        if (GachaSignboard* board = boards[i].Get()) board->m_BoardImage = image;
    }
    engine::SceneObject* skip = engine::SceneObject::CreateUI("Skip", ui->GetTransform());
    engine::Transform* skipRect = skip->GetTransform();
    skipRect->SetAnchorMin({1, 1});
    skipRect->SetAnchorMax({1, 1});
    skipRect->SetPivot({1, 1});
    skipRect->SetSizeDelta({160, 60});
    // Anchor and pivot share the same corner, so the offset is a margin of 20 units from both
    // edges.
    skipRect->SetAnchoredPosition({-20, -20});
    skip->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.92f, 1});
    auto* skipGroup = skip->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* label = engine::SceneObject::CreateUI("Text", skipRect);
    label->GetTransform()->SetSizeDelta({144, 52});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(TextManager::Instance()->GetBundleText(kTEXT_SKIP));
    text->SetFontSize(26);
    text->SetColor({0.1f, 0.1f, 0.12f, 1});
    text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    text->SetRaycastTarget(false);

    auto* timeline = root->AddComponent<engine::PlayableDirector>();
    timeline->SetPlayableAsset(MakeTimeline());
    timeline->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
    // Awake may run before m_Timeline is assigned further down and then skips its own SetTime; set
    // here, the start time holds either way.
    timeline->SetTime(GachaDirectionScene::kSTART_TIME);
    auto* receiver = root->AddComponent<engine::SignalReceiver>();

    // Sits on the scene object, not on the root, so that hiding the root in SetActiveScene does
    // not deactivate the object that has to show it again.
    auto* director = scene->AddComponent<GachaDirectionScene>();
    director->m_RootOfScene = root;
    director->m_Timeline = timeline;
    director->m_LightningGroundEffect = groundEffect;
    director->m_SkipButton = skipGroup;
    director->m_CinemachineBrain = brain;
    director->m_ZoomTargetCamera = zoom;
    director->m_ZoomTargetGroup = group;
    director->m_BoomEffects = std::move(booms);
    director->m_Signboards = std::move(boards);

    engine::Ref<GachaDirectionScene> self(director);
    // Turns a member function into a callback that does nothing once the scene is gone. The
    // timeline signals and the skip button share it.
    auto hook = [self](void (GachaDirectionScene::*signal)()) {
        return [self, signal] {
            if (GachaDirectionScene* d = self.Get()) (d->*signal)();
        };
    };
    receiver->AddReaction("OnStartSignboardDirection", hook(&GachaDirectionScene::OnStartSignboardDirection));
    receiver->AddReaction("OnPauseTimeline", hook(&GachaDirectionScene::OnPauseTimeline));
    receiver->AddReaction("ResetLightningGround", hook(&GachaDirectionScene::ResetLightningGround));
    receiver->AddReaction("OnEndTimeline", hook(&GachaDirectionScene::OnEndTimeline));
    skip->AddComponent<engine::Button>()->OnClick().AddListener(hook(&GachaDirectionScene::OnTouchSkip));
}
