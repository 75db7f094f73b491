#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/battle/BattleTypes.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/ui/Text.h"

struct CharacterData;
class UnitBase;
class UnitSpineModel;

// A standing picture: a skeletal model drawn into a render texture whose alpha
// fades. Fades are numbered; a fade that is no longer the newest stops and
// leaves the alpha alone. It also carries the standing graphic that other
// screens show.
class UISpineCharacter : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UISpineCharacter")

    static constexpr int kDEFAULT_STANDING_POS = -130;
    static constexpr int kCOSTUME_STANDING_POS = 10;
    static constexpr const char* kANIMATION_FACE_CONTAINS = "Face";

    engine::Ref<UnitSpineModel> m_UnitSpineModel;
    engine::Ref<engine::spine::SkeletonRenderTexture> skeletonRenderTexture;
    engine::Ref<engine::spine::SkeletonRenderTextureFadeout> skeletonRenderTextureFadeout;
    engine::Ref<engine::spine::SkeletonGraphic> m_CharacterStanding;
    const CharacterData* m_Data = nullptr;
    UserCharacterData::kCLASS m_classType = UserCharacterData::kCLASS::None;
    // Draw with the engine's main camera rather than the battle's UI camera.
    bool mainCamera = false;
    int fadeToken = 0;

    void InitSetEsperData(UnitBase* unitBase);
    // Only for a unit with a guide: the guide's large character, faded in.
    void InitSetGuideData(UnitBase* unitBase);
    void SetCamera(bool camera);
    void AlphaFadeIn(float duration) { StartFade(0, 1, duration); }
    void AlphaFadeOut(float duration) { StartFade(1, 0, duration); }
    void StartFade(float from, float to, float duration);
    // Ends any fade; the picture is transparent until the next one.
    void PrepareForNewCharacter();
    // The character row of that index among the rows of the picture's class.
    const CharacterData* GetCharacterDataByIndex(int index) const;
    UnitSpineModel* GetUnitSpineModel() const { return m_UnitSpineModel.Get(); }
    float Alpha() const;

    void ClearFace();
    void PlayAnimation(const std::string& animName, bool loop, float trackTime);
    void PlayFace(kLDUnitState faceAnimName, int characterNumber);
    void ClearFaceAfterDelay(float delay);
    void SetRenderAndFadeoutActive(bool active);

    // The standing graphic of the other screens.
    void UpdateFace(int index);
    void UpdateCostume(int index) {}
    // The collection's position kind: Default 0, anything else custom.
    void UpdatePosition(int posType);
    void UpdateCharacterStanding(std::shared_ptr<const engine::spine::SkeletonData> skeletonData);
    // 1-based position of each animation with "Face" in its name, to that name.
    std::map<int, std::string> GetSpineAnimationName() const;

    // The number a guide's large character goes by: the first run of digits of
    // its first picture's skeleton path.
    static std::optional<int> FirstDigitRun(std::string_view path);

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    void EnsureRenderComponents();
    void SetAlpha(float alpha);
    engine::Routine FadeAlphaCoroutine(float from, float to, float duration, int token);
    engine::Routine ClearFaceRoutine(float delay);
    engine::Routine StandingRoutine();

    engine::RoutineHandle fadeCoroutine;
    engine::RoutineHandle faceCoroutine;
};

// The show and hide clips of one HUD picture and its speech bubble. One clip
// routine at a time: a new clip stops the previous one without its callback.
class UISpineCharacterAnim : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UISpineCharacterAnim")
    using Action = std::function<void()>;

    engine::Ref<engine::Animation> anim;
    engine::Ref<UISpineCharacter> uiSpineCharacter;
    engine::Ref<engine::SceneObject> SpeechBubble;
    engine::Ref<engine::Text> m_SpeechBubbleText;

    // Activates the picture and fades it in over 1 s while its show clip plays.
    void BattleEsperShow(bool isEsper, Action onComplete);
    // Fades the picture out over 1 s while its hide clip plays; the object stays active.
    void BattleEsperHide(bool isEsper, Action onComplete);
    void SetSpeechBubbleText(const std::string& text);
    void BattleSpeechBubbleShow(Action onComplete);
    void BattleSpeechBubbleHide(Action onComplete);
    // On an inactive picture: a warning, and the callback at once.
    void PlayAnimationWithCallback(const std::string& animName, Action onComplete);

protected:
    bool WantsUpdate() const override { return false; }

private:
    void PlayClip(const std::string& animName, Action onComplete);
    engine::Routine PlayAnimationCoroutine(std::string animName, Action onComplete);

    engine::RoutineHandle currentAnimRoutine;
};
