/*
 * Shows a battle character as a Spine picture drawn through a render texture whose alpha is faded,
 * and plays the show, hide and speech-bubble clips that go with it. Both InitSet methods record
 * the character class, call PrepareForNewCharacter to stop a running fade and hide the old
 * picture, then load the model; an esper appears at once and a guide fades in. Fades share
 * fadeCoroutine and fadeToken, and the newest one wins. A separate standing graphic has its own
 * skeleton data and stays hidden until it is fitted to its bounds. UISpineCharacterAnim runs one
 * clip at a time and starts the picture's fade alongside it.
 */
#include "client/battle/UISpineCharacter.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "client/battle/CameraManager.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonData.h"

namespace {
constexpr float kGUIDE_FADE_IN = 0.25f;
constexpr const char* kSTANDING_BODY = "Idle";
} // namespace

// ---- Picture --------------------------------------------------------------------

void UISpineCharacter::Awake() {
    EnsureRenderComponents();
    SetAlpha(0);
}

void UISpineCharacter::OnEnable() { SetCamera(mainCamera); }

// Finds or adds the two render components and enables them. It can be called repeatedly, and the
// methods that prepare or fade a picture do so rather than rely on Awake having run.
void UISpineCharacter::EnsureRenderComponents() {
    engine::SceneObject* object = GetSceneObject();
    if (!skeletonRenderTexture) {
        skeletonRenderTexture = object->GetComponent<engine::spine::SkeletonRenderTexture>();
        if (!skeletonRenderTexture) skeletonRenderTexture = object->AddComponent<engine::spine::SkeletonRenderTexture>();
    }
    if (!skeletonRenderTextureFadeout) {
        skeletonRenderTextureFadeout = object->GetComponent<engine::spine::SkeletonRenderTextureFadeout>();
        if (!skeletonRenderTextureFadeout) {
            // Manual before it wakes, so that it never starts a fade of its own.
            auto* fade = object->AddComponent<engine::spine::SkeletonRenderTextureFadeout>();
            fade->SetManualControl(true);
            skeletonRenderTextureFadeout = fade;
        }
    }
    // Repeated for a component that was already on the object, so that only this class's own fade
    // changes the alpha.
    skeletonRenderTextureFadeout->SetManualControl(true);
    skeletonRenderTexture->SetEnabled(true);
    skeletonRenderTextureFadeout->SetEnabled(true);
}

void UISpineCharacter::SetAlpha(float alpha) {
    if (skeletonRenderTexture) skeletonRenderTexture->SetAlpha(alpha);
}

float UISpineCharacter::Alpha() const { return skeletonRenderTexture ? skeletonRenderTexture->Alpha() : 0; }

void UISpineCharacter::SetCamera(bool camera) {
    if (!skeletonRenderTexture) return;
    engine::Camera* target = nullptr;
    if (camera) target = engine::Camera::Main();
    else if (CameraManager::HasInstance()) target = CameraManager::Instance()->GetUICamera();
    skeletonRenderTexture->SetTargetCamera(target);
}

void UISpineCharacter::PrepareForNewCharacter() {
    if (fadeCoroutine) StopRoutine(fadeCoroutine);
    fadeCoroutine.reset();
    // Makes a fade still holding the older token stop writing alpha, even if it gets to run once
    // more.
    ++fadeToken;
    EnsureRenderComponents();
    SetAlpha(0);
    if (engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get()) standing->SetColor({1, 1, 1, 0});
}

void UISpineCharacter::InitSetEsperData(UnitBase* unitBase) {
    if (!unitBase) return;
    m_classType = UserCharacterData::kCLASS::Esper;
    PrepareForNewCharacter();
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) {
        model->Init(unitBase);
        model->SetLDAnimation(true, unitBase->m_CharacterName, unitBase->m_Cuid);
    }
    // The lookup filters by m_classType, so the class has to be set before this point.
    m_Data = GetCharacterDataByIndex(unitBase->m_Cuid);
    SetAlpha(1);
}

void UISpineCharacter::InitSetGuideData(UnitBase* unitBase) {
    const GuideData* guide = unitBase ? unitBase->GetGuideData() : nullptr;
    // Leaves before anything is touched, so a unit without guide data keeps the picture shown so
    // far.
    if (!guide) return;
    m_classType = UserCharacterData::kCLASS::Guide;
    PrepareForNewCharacter();
    const CharacterData* row = TableManager::Instance()->GetCharacterData(guide->GuideGroupID);
    std::optional<int> number;
    // The model needs a character number, which is read out of the first resource's Spine path. If
    // there is no row, resource or number, the model is left as it was and the fade still runs.
    if (row && !row->ResourceImg.empty()) number = FirstDigitRun(row->ResourceImg.front().Spine);
    if (number)
        if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetLDAnimation(true, unitBase->m_CharacterName, *number);
    StartFade(0, 1, kGUIDE_FADE_IN);
}

// Reads the first unbroken run of digits and ignores later ones: "a/120_b3" gives 120. A path
// without digits gives no value.
std::optional<int> UISpineCharacter::FirstDigitRun(std::string_view path) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto begin = std::find_if(path.begin(), path.end(), digit);
    if (begin == path.end()) return std::nullopt;
    const auto end = std::find_if_not(begin, path.end(), digit);
    // A run too long for an int is no character number.
    int value = 0;
    for (auto it = begin; it != end; ++it) {
        // Checks before multiplying, so the int never overflows. With 214748364 so far, a 7 is
        // accepted and gives 2147483647, while an 8 lowers the limit to 214748363 and the run is
        // refused.
        if (value > (std::numeric_limits<int>::max() - (*it - '0')) / 10) return std::nullopt;
        value = value * 10 + (*it - '0');
    }
    return value;
}

const CharacterData* UISpineCharacter::GetCharacterDataByIndex(int index) const {
    TableManager* tables = TableManager::Instance();
    for (const CharacterData* row : tables->GetCharacterDatas()) {
        if (row->Index != index) continue;
        if (m_classType == UserCharacterData::kCLASS::Guide && row->Type == CharacterData::kTYPE::Guide) return row;
        if (m_classType == UserCharacterData::kCLASS::Esper && row->Type == CharacterData::kTYPE::Actor) {
            // An Actor row alone is not enough for an esper: the actor table must also list the
            // same index with the Esper type. A row that fails this is passed over and the search
            // goes on.
            const ActorData* actor = tables->GetActorData(row->Index);
            if (actor && actor->Type == ActorData::kTYPE::Esper) return row;
        }
    }
    return nullptr;
}

void UISpineCharacter::StartFade(float from, float to, float duration) {
    if (fadeCoroutine) StopRoutine(fadeCoroutine);
    // Taking a new token retires the earlier fade, and the routine gets its own copy to compare
    // with the shared one.
    const int token = ++fadeToken;
    fadeCoroutine = StartRoutine(FadeAlphaCoroutine(from, to, duration, token));
}

engine::Routine UISpineCharacter::FadeAlphaCoroutine(float from, float to, float duration, int token) {
    EnsureRenderComponents();
    SetAlpha(from);
    co_await engine::EndOfFrame();
    // With a length of 0 the loop is skipped, which also avoids the division, and the final alpha
    // is set right after the end of the frame.
    const double length = engine::Presentation::Seconds(duration);
    double elapsed = 0;
    while (elapsed < length && token == fadeToken) {
        elapsed += engine::Time::DeltaTime();
        // Linear from one alpha to the other: 0.1 of a 0.25 length, fading 0 to 1, gives 0.4. The
        // clamp stops a long last frame from overshooting.
        SetAlpha(from + (to - from) * static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0)));
        co_await engine::NextFrame();
    }
    // A superseded fade must neither write its final alpha nor clear the handle, which by now
    // belongs to the newer fade.
    if (token == fadeToken) {
        SetAlpha(to);
        fadeCoroutine.reset();
    }
}

// ---- Model ------------------------------------------------------------------------

void UISpineCharacter::ClearFace() {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->ClearFaceAnimation();
}

void UISpineCharacter::PlayAnimation(const std::string& animName, bool loop, float trackTime) {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetAnimation(animName, loop, trackTime);
}

void UISpineCharacter::PlayFace(kLDUnitState faceAnimName, int characterNumber) {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetFaceAnimation(faceAnimName, characterNumber);
}

void UISpineCharacter::ClearFaceAfterDelay(float delay) { StartRoutine(ClearFaceRoutine(delay)); }

engine::Routine UISpineCharacter::ClearFaceRoutine(float delay) {
    co_await engine::Presentation::Wait(delay);
    ClearFace();
}

void UISpineCharacter::SetRenderAndFadeoutActive(bool) { EnsureRenderComponents(); }

// ---- Standing graphic ---------------------------------------------------------------

void UISpineCharacter::UpdateFace(int index) {
    if (engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get())
        SpineAnimationExtension::PlayLDAnimation(*standing, index, kSTANDING_BODY, false, true);
}

void UISpineCharacter::UpdatePosition(int posType) {
    engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get();
    if (!standing) return;
    engine::Transform* rect = standing->GetTransform();
    const engine::Vector2 at = rect->AnchoredPosition();
    // Only x depends on posType: 0 takes the default place and any other value the costume place.
    // The y already set is kept.
    rect->SetAnchoredPosition({static_cast<float>(posType == 0 ? kDEFAULT_STANDING_POS : kCOSTUME_STANDING_POS), at.y});
}

void UISpineCharacter::UpdateCharacterStanding(std::shared_ptr<const engine::spine::SkeletonData> skeletonData) {
    engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get();
    if (!standing) return;
    // Hidden while the skeleton is swapped, so that the new one is not seen at the old one's size.
    // StandingRoutine makes it visible again.
    standing->SetColor({0, 0, 0, 0});
    standing->SetSkeletonDataAsset(std::move(skeletonData));
    standing->Initialize(true);
    SpineAnimationExtension::PlayLDAnimation(*standing, 0, kSTANDING_BODY, false, true);
    StartRoutine(StandingRoutine());
}

engine::Routine UISpineCharacter::StandingRoutine() {
    co_await engine::NextFrame();
    if (engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get()) {
        // Fitted a frame after the pose was started, and before the colour is restored, so the
        // first visible frame already has the right bounds.
        standing->MatchRectTransformWithBounds();
        standing->SetColor({1, 1, 1, 1});
    }
}

// Maps the face animations to their one-based place among all animations of the skeleton, not
// among the faces. If only the second and fifth are faces, the keys are 2 and 5. Without a
// standing graphic or skeleton data the map is empty.
std::map<int, std::string> UISpineCharacter::GetSpineAnimationName() const {
    std::map<int, std::string> names;
    engine::spine::SkeletonGraphic* standing = m_CharacterStanding.Get();
    if (!standing || !standing->SkeletonDataAsset()) return names;
    const auto& animations = standing->SkeletonDataAsset()->Animations();
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i]->Name().find(kANIMATION_FACE_CONTAINS) != std::string::npos)
            names[static_cast<int>(i) + 1] = animations[i]->Name();
    return names;
}

// ---- Clips --------------------------------------------------------------------------

void UISpineCharacterAnim::BattleEsperShow(bool isEsper, Action onComplete) {
    if (currentAnimRoutine) StopRoutine(currentAnimRoutine);
    currentAnimRoutine.reset();
    UISpineCharacter* picture = uiSpineCharacter.Get();
    if (picture && picture->GetSceneObject()->ActiveInHierarchy()) picture->StartFade(0, 1, 0);
    // Switched on first because a show normally starts from a hidden object. That is also why it
    // goes straight to PlayClip, without the check for an inactive object.
    GetSceneObject()->SetActive(true);
    if (picture) picture->StartFade(0, 1, 1);
    PlayClip(isEsper ? "UI_BattleEsper_Show" : "UI_BattleGuide_Show", std::move(onComplete));
}

void UISpineCharacterAnim::BattleEsperHide(bool isEsper, Action onComplete) {
    if (currentAnimRoutine) StopRoutine(currentAnimRoutine);
    currentAnimRoutine.reset();
    // An inactive picture is not faded. The clip below makes its own check on this object, and the
    // object is not switched off here when the clip ends.
    if (UISpineCharacter* picture = uiSpineCharacter.Get(); picture && picture->GetSceneObject()->ActiveInHierarchy())
        picture->StartFade(1, 0, 1);
    PlayAnimationWithCallback(isEsper ? "UI_BattleEsper_Hide" : "UI_BattleGuide_Hide", std::move(onComplete));
}

void UISpineCharacterAnim::SetSpeechBubbleText(const std::string& text) {
    if (engine::Text* label = m_SpeechBubbleText.Get()) label->SetText(text);
}

void UISpineCharacterAnim::BattleSpeechBubbleShow(Action onComplete) {
    // Activated before the clip starts. If a hide is still running, starting this clip stops its
    // routine, so the hide's callback cannot switch the bubble off afterwards.
    if (SpeechBubble) SpeechBubble->SetActive(true);
    PlayAnimationWithCallback("UI_Battle_SpeechBubble_Show", std::move(onComplete));
}

void UISpineCharacterAnim::BattleSpeechBubbleHide(Action onComplete) {
    // The callback captures the bubble's Ref rather than this object, and tests it again because
    // the bubble may be gone when the clip ends.
    engine::Ref<engine::SceneObject> bubble = SpeechBubble;
    PlayAnimationWithCallback("UI_Battle_SpeechBubble_Hide", [bubble, onComplete] {
        if (bubble) bubble->SetActive(false);
        if (onComplete) onComplete();
    });
}

// On an inactive object no clip is started, and onComplete is called before this method returns.
// Callers must therefore be ready for the callback to come immediately, and a sequence chained on
// it does not stall.
void UISpineCharacterAnim::PlayAnimationWithCallback(const std::string& animName, Action onComplete) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        engine::Log::Warning("[UISpineCharacterAnim] '" + GetSceneObject()->Name() + "' 비활성 상태에서 " + animName +
                             " 실행 불가 → 콜백만 호출");
        if (onComplete) onComplete();
        return;
    }
    PlayClip(animName, std::move(onComplete));
}

void UISpineCharacterAnim::PlayClip(const std::string& animName, Action onComplete) {
    // A new clip replaces the running one, and the stopped routine never reaches its onComplete. A
    // caller must not count on the callback if another clip may start meanwhile.
    if (currentAnimRoutine) StopRoutine(currentAnimRoutine);
    currentAnimRoutine = StartRoutine(PlayAnimationCoroutine(animName, std::move(onComplete)));
}

// Name and callback are taken by value, because the routine outlives the call that started it.
engine::Routine UISpineCharacterAnim::PlayAnimationCoroutine(std::string animName, Action onComplete) {
    engine::Animation* player = anim.Get();
    const bool playing = player && player->Play(animName) && player->IsPlaying(animName);
    if (!playing) {
        // A missing player or an unknown clip still completes one frame later, so the callback is
        // not lost.
        co_await engine::NextFrame();
    } else {
        auto clip = player->GetClip(animName);
        co_await engine::Presentation::Wait(clip ? clip->Length() : 0);
    }
    // Cleared before the callback, which may start the next clip and store a new handle. Clearing
    // afterwards would erase that handle, and the next clip could no longer be stopped.
    currentAnimRoutine.reset();
    if (onComplete) onComplete();
}
