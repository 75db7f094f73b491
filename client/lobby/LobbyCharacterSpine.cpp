/*
 * Shows a skeleton figure in the lobby, fades it in and out, and answers taps or idle time with a
 * random table line made of a face, a body animation and bubble text. UpdateCharacter supplies the
 * index and skeleton data that the other methods read, so it has to run before a tap can find the
 * character's lines. Speech starts timed routines that bring the figure back to idle, and Hide
 * cancels them if they still run. Update measures how long the lobby goes without interaction and
 * then speaks one idle line.
 */
#include "client/lobby/LobbyCharacterSpine.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyPointerActivity.h"
#include "client/lobby/LobbyUI.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/tween/TweenEngine.h"

namespace {
constexpr float kFADE_SECONDS = 0.5f;
constexpr float kRECT_SCALE = 1.2f;
constexpr float kBACK_IDLE_LEAD = 0.1f;
constexpr const char* kTOUCH_ANIMATION = "Touch_01";

// Both 0 and -1 stand for no character, and DOFade refuses a fade-in for either.
bool IsEmptyIndex(int index) { return index == 0 || index == -1; }

} // namespace

void LobbyCharacterSpine::Initialize(LobbyCharacterSpeechBubble* bubble) {
    m_SpeechBubble = bubble;
    m_LastInteraction = static_cast<float>(engine::Time::UnscaledTime());
    IsNeedLeavingTrigger = true;
}

bool LobbyCharacterSpine::HasData() const {
    const auto* skeleton = m_Skeleton.Get();
    return skeleton && skeleton->SkeletonDataAsset();
}

bool LobbyCharacterSpine::IsInteractable() const {
    const auto* graphic = m_InteractableGraphic.Get();
    return graphic && graphic->RaycastTarget();
}

void LobbyCharacterSpine::SetIsInteractable(bool value) {
    if (auto* graphic = m_InteractableGraphic.Get()) graphic->SetRaycastTarget(value);
}

void LobbyCharacterSpine::PlayIdle(int face, bool preventTrackTime) {
    if (auto* skeleton = m_Skeleton.Get(); skeleton && skeleton->IsValid())
        SpineAnimationExtension::PlayLDAnimation(*skeleton, face, SpineAnimationExtension::kBODY_TRACK_DEFAULT, preventTrackTime, true);
}

void LobbyCharacterSpine::UpdateCharacter(int characterIndex, std::shared_ptr<const engine::spine::SkeletonData> data) {
    m_CharacterIndex = characterIndex;
    engine::spine::SkeletonGraphic* skeleton = m_Skeleton.Get();
    // The skeleton keeps the previous character's asset here, so DOFade(0) can still fade the old
    // figure out; a skeleton that holds no asset is hidden at once.
    if (!data || !skeleton) {
        DOFade(0);
        return;
    }
    // Comparing assets skips the rebuild, so a second call with the same data leaves the running
    // animation and the bubble alone.
    if (skeleton->SkeletonDataAsset() != data) {
        skeleton->SetSkeletonDataAsset(data);
        SpineAnimationExtension::SetSkinFromUserSetting(*skeleton, characterIndex);
        skeleton->Initialize(true);
        PlayIdle(0, false);
        if (auto* bubble = m_SpeechBubble.Get()) bubble->SetHideState();
    }
    DOFade(1);
    // Only the touch surface takes touches, never the figure itself.
    skeleton->SetRaycastTarget(false);
    for (LobbyCharacterBoundingBox* zone : {m_BoundingChest.Get(), m_BoundingLowerBody.Get()})
        if (zone) zone->RefreshBounding(data);
    StartRoutine(FitRect());
    IsNeedLeavingTrigger = true;
}

engine::Routine LobbyCharacterSpine::FitRect() {
    co_await engine::NextFrame();
    // Looked up after the wait, since the skeleton may have gone during that frame.
    engine::spine::SkeletonGraphic* skeleton = m_Skeleton.Get();
    if (!skeleton || !skeleton->MatchRectTransformWithBounds()) co_return;
    engine::Transform* rect = skeleton->GetSceneObject()->GetTransform();
    // The factor applies to the size just matched to the bounds: 500 x 1000 becomes 600 x 1200.
    engine::Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({size.x * kRECT_SCALE, size.y * kRECT_SCALE});
}

void LobbyCharacterSpine::DOFade(float alpha) {
    // The index test guards only the fade-in. A fade-out with index 0 or -1 goes on, because the
    // previous figure may still be visible.
    if ((alpha == 1 && IsEmptyIndex(m_CharacterIndex)) || !HasData()) {
        // Nothing to fade; a character without data still leaves the stage.
        if (alpha == 0) {
            SetIsInteractable(false);
            Hide();
        }
        return;
    }
    // The former fade has to go first: two tweens would write the same alpha, and an unfinished
    // fade-out could still hide a figure that is fading in again.
    if (m_FadeTween) m_FadeTween->Kill();
    engine::Ref<engine::spine::SkeletonRenderTexture> texture = m_SkeletonRenderTeture;
    engine::Ref<LobbyCharacterSpine> self(this);
    if (texture.Get()) {
        m_FadeTween = engine::TweenEngine::To<float>(
            [texture] { return texture.Get() ? texture->Alpha() : 0.0f; },
            [texture](float a) {
                if (auto* t = texture.Get()) t->SetAlpha(a);
            },
            alpha, kFADE_SECONDS);
        m_FadeTween->SetEase(engine::kEASE::OutExpo);
    } else {
        // Without a render texture there is no alpha to animate; the null tween makes the fade-out
        // below hide the object directly.
        m_FadeTween = nullptr;
    }
    if (alpha != 0) {
        CacheGameObject()->SetActive(true);
        SetIsInteractable(true);
        return;
    }
    // Touches stop when the fade-out starts, while the object itself stays active until the tween
    // completes.
    SetIsInteractable(false);
    if (!m_FadeTween) {
        Hide();
        return;
    }
    m_FadeTween->OnComplete([self] {
        if (auto* s = self.Get()) s->Hide();
    });
}

// Index and count must both match, and the first match wins. An entry {1, 3, 250} answers 250 for
// (1, 3) but not for (1, 2), which gives 0 if no other entry fits.
float LobbyCharacterSpine::GetStandingPositionX(int index, int count) const {
    for (const StandingPosition& p : m_StandingPositions)
        if (p.Index == index && p.Count == count) return p.PosX;
    return 0;
}

void LobbyCharacterSpine::OnTouch(std::optional<engine::Vector2> screenPoint) {
    if (!IsInteractable()) return;
    if (!screenPoint) {
        // isFigureTapped stays false here, so the line plays with the default body instead of the
        // touch animation.
        Speech(kCHAR_TEXT_TYPE::LobbyTouch);
        return;
    }
    // The zones are in the canvas' world: the screen point through the canvas' camera (none for an overlay).
    engine::Camera* camera = nullptr;
    if (auto* canvas = CacheGameObject()->GetComponentInParent<engine::Canvas>();
        canvas && canvas->RenderMode() != engine::kRENDER_MODE::ScreenSpaceOverlay)
        camera = canvas->WorldCamera() ? canvas->WorldCamera() : engine::Camera::Main();
    // Preset so that world holds a defined value even if the conversion writes nothing.
    engine::Vector3 world{screenPoint->x, screenPoint->y, 0};
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(CacheTransform(), *screenPoint, camera, world);
    LobbyCharacterBoundingBox* chest = m_BoundingChest.Get();
    LobbyCharacterBoundingBox* lower = m_BoundingLowerBody.Get();
    // The chest is tested first, so a point inside both zones counts as a chest touch.
    if (chest && chest->IsOverlap(world)) Speech(kCHAR_TEXT_TYPE::LobbyChestTouch, true);
    else if (lower && lower->IsOverlap(world)) Speech(kCHAR_TEXT_TYPE::LobbyLowerBodyTouch, true);
    else Speech(kCHAR_TEXT_TYPE::LobbyTouch, true);
}

void LobbyCharacterSpine::Speech(kCHAR_TEXT_TYPE type, bool isFigureTapped) {
    const std::vector<CharacterTextData>* rows = TableManager::Instance()->GetCharacterTextDatas(m_CharacterIndex, type);
    // Without a row nothing is touched: a line that is still playing runs on with its own timers.
    if (!rows || rows->empty()) return;
    const CharacterTextData& row = (*rows)[engine::Random::Range(0, static_cast<int>(rows->size()))];
    engine::spine::SkeletonGraphic* skeleton = m_Skeleton.Get();
    if (skeleton && skeleton->IsValid()) {
        // Empties the tracks with no mix time, so the previous face or body does not blend into
        // the new line.
        skeleton->AnimationState()->SetEmptyAnimations(0);
        std::string body = SpineAnimationExtension::kBODY_TRACK_DEFAULT;
        bool loop = true;
        const bool isTouch = type == kCHAR_TEXT_TYPE::LobbyTouch || type == kCHAR_TEXT_TYPE::LobbyChestTouch ||
                             type == kCHAR_TEXT_TYPE::LobbyLowerBodyTouch;
        const engine::spine::Animation* touch = skeleton->SkeletonDataAsset()->FindAnimation(kTOUCH_ANIMATION);
        // The touch body answers a tap on the figure itself, never the greeting or an idle line.
        if (isTouch && touch && isFigureTapped) {
            // A second tap restarts the countdown; the first tap's routine would otherwise cut the
            // new touch animation short.
            engine::RoutineRunner::Stop(m_BackIdleAnimtion);
            m_BackIdleAnimtion = engine::RoutineRunner::Start(BackIdleAnimation(row.FaceChip, touch->Duration()));
            body = kTOUCH_ANIMATION;
            loop = false;
        }
        if (!isTouch) skeleton->SetLoop(true);
        SpineAnimationExtension::PlayLDAnimation(*skeleton, row.FaceChip, body, false, loop);
    }
    // A row without matching text changes only the animation: the bubble keeps its content and no
    // speech-end timer starts.
    if (row.MatchingText.empty()) return;
    TextManager* texts = TextManager::Instance();
    if (auto* bubble = m_SpeechBubble.Get())
        bubble->UpdateText(texts->GetBundleText(row.CharacterGroup), texts->GetBundleText(row.MatchingText[0].Text));
    // The earlier timer is dropped so that the new line gets its full holding time.
    engine::RoutineRunner::Stop(m_WaitForSpeechEnd);
    const ConfigData* config = nullptr;
    m_WaitForSpeechEnd = engine::RoutineRunner::Start(WaitForSpeechEnd(TableManager::Instance()->LobbyBubbleSpeechHolding(config)));
}

engine::Routine LobbyCharacterSpine::BackIdleAnimation(int face, float duration) {
    engine::Ref<LobbyCharacterSpine> self(this);
    // Returns to idle slightly before the touch animation ends: one of 2.0 seconds gives way after
    // 1.9. The row's face is kept; only the body changes back.
    co_await engine::WaitSeconds(duration - kBACK_IDLE_LEAD);
    if (LobbyCharacterSpine* s = self.Get()) {
        s->PlayIdle(face, false);
        s->m_BackIdleAnimtion.reset();
    }
}

engine::Routine LobbyCharacterSpine::WaitForSpeechEnd(float seconds) {
    engine::Ref<LobbyCharacterSpine> self(this);
    co_await engine::WaitSeconds(seconds);
    LobbyCharacterSpine* s = self.Get();
    if (!s) co_return;
    if (s->HasData()) {
        s->PlayIdle(0, true);
        // An inactive object gets no regular update, so the neutral pose is applied by hand.
        if (!s->CacheGameObject()->ActiveInHierarchy())
            if (auto* skeleton = s->m_Skeleton.Get(); skeleton && skeleton->IsValid()) skeleton->ApplyPose();
    }
    s->m_WaitForSpeechEnd.reset();
}

void LobbyCharacterSpine::StopFaceRoutines() {
    engine::RoutineRunner::Stop(m_WaitForSpeechEnd);
    engine::RoutineRunner::Stop(m_BackIdleAnimtion);
    m_WaitForSpeechEnd.reset();
    m_BackIdleAnimtion.reset();
}

void LobbyCharacterSpine::Hide() {
    CacheGameObject()->SetActive(false);
    // Has to be read before StopFaceRoutines, which resets both handles. An interrupted line is
    // followed by face 0, so the figure does not come back with its speaking face.
    const bool wasSpeaking = (m_WaitForSpeechEnd && m_WaitForSpeechEnd->IsRunning()) ||
                             (m_BackIdleAnimtion && m_BackIdleAnimtion->IsRunning());
    if (!wasSpeaking) return;
    StopFaceRoutines();
    PlayIdle(0, true);
}

void LobbyCharacterSpine::DisposeObject() {
    Hide();
    // Hide leaves the fade running, so it is ended here.
    if (m_FadeTween) m_FadeTween->Kill();
    SBehaviour::DisposeObject();
}

void LobbyCharacterSpine::Update() {
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>();
    const bool idle = IsInteractable() && lobby && UIOrderManager::Instance()->IsTopSUI<LobbyUI>() &&
                      !IsPointerUIActivityThisFrame() && !lobby->IsEnabledViewMode() && !lobby->AnyPanelEnabled();
    // A single busy frame restarts the whole wait; only an unbroken idle stretch counts.
    if (!idle) {
        m_LastInteraction = now;
        return;
    }
    const ConfigData* config = nullptr;
    // With a limit of 30 and a last interaction at 100, the line is due at 130. Clearing the flag
    // keeps it from repeating until UpdateCharacter or Initialize sets it again.
    if (IsNeedLeavingTrigger && now - m_LastInteraction >= TableManager::Instance()->LobbyBubbleSpeechLeaving(config)) {
        IsNeedLeavingTrigger = false;
        Speech(kCHAR_TEXT_TYPE::LobbyPeriod);
    }
}
