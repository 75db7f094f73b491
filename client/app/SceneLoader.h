#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

class URPCameraStackComponent;
class PrettySizeMaker;
struct LoadingData;
class ActorData;
class ChapterGroupData;
namespace engine {
class Animator;
class Image;
class Text;
} // namespace engine

// Owns every change of scene: a faded load behind a loading screen with a tip,
// an additive load on top of the current scene, an unload, and the handler
// lists screens register on to act around a load. It also keeps the main
// camera's overlay stack.
class SceneLoader : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/SceneLoader";
    // The progress at which a load held back from activation is complete.
    static constexpr float kPROGRESS_MAX = 0.9f;
    // Tip rows whose body shows the daily reset hour, and the mission reset day.
    static inline const std::vector<int> m_ListOfResetTimeConfig{20004, 20016};
    static inline const std::vector<int> m_ListOfMissionResetTimeConfig{20005};
    // The action the fade-out clip calls, with the event in its integer parameter.
    static constexpr const char* kFADE_OUT_ACTION = "OnFadeOutAnimation";
    enum class kFADE_OUT_EVENT { GettingLight = 0, End = 1 };

    static SceneLoader* Instance();
    static bool HasInstance() { return static_cast<bool>(s_Instance); }
    static void RegisterTemplate();

    // One-shot lists run and are emptied (handlers added while they run go
    // with them); the Infinity lists persist.
    engine::Event<> SceneLoadBeginCallback;
    engine::Event<> SceneLoadEndCallback;
    engine::Event<> SceneLoadEndCallbackInfinity;
    engine::Event<> OnSceneUnloaded;
    engine::Event<> OnSceneFadeOutGettingLight;
    engine::Event<> OnSceneFadeOutEnd;
    engine::Event<> OnSceneFadeOutEndInfinity;
    engine::Event<> OnSceneFadeInBeginInfinity;

    // A faded change of scene. A faded load still running gives way to it: that
    // load's scene never activates and the handler lists run once, for the load
    // that completes. True: the load has started (a scene missing from the build
    // ends it with an error).
    bool LoadScene(kSCENE loadScene);
    // Stops the running faded load, if any: its scene never activates, and the
    // one-shot end and fade-out handlers registered for it are dropped. The begin
    // handlers stay: they concern leaving the current scene, which stays current.
    void CancelLoad();
    // On top of the open scenes, without loading screen, fade or begin handlers.
    void LoadSceneAdditives(kSCENE loadScene);
    void UnloadScene(kSCENE scene, std::function<void()> callback = nullptr);
    bool IsLoading() const { return m_IsLoading; }
    // The faded load's scene operation from its start to its completion, else null.
    const engine::AsyncOperationPtr& CurrentOperation() const { return m_Operation; }

    // Shows the caller's object in place of the standard loading screens until reverted.
    void ReplaceLoadingScreen(engine::SceneObject* loadingScreen);
    void RevertLoadingScreen();

    void AddStackableCamera(URPCameraStackComponent* camera);
    void RemoveStackableCamera(URPCameraStackComponent* camera);
    void OnFadeOutAnimation(int state);

    // Screens reopened after the next load completes: each adds one-shot
    // handlers, so two registrations before a load both act, in their order.
    void RegistCallbackShowStage(int stageMainGroup);
    void RegistCallbackShowDailyDungeon(DungeonSubGroupData::kSUB_GROUP stageSubGroup);
    void RegistCallbackShowChallengeDungeon(std::function<void()> callback);
    void RegistCallbackShowCollectionChapterStory(const ChapterGroupData* chapterGroup);
    void RegistCallbackShowCollectionGuidingStory(const ActorData* esper);
    void RegistCallbackShowCharacterInformation();
    void RegistCallbackShowCharacterInformationGuidingStory(const ActorData* esper);
    void RegistCallbackShowLobbyGuidingStory(const ActorData* esper);

    // Those screens live above the app shell, so the game's wiring sets how each
    // reopening adds its handlers; without it that reopening adds none.
    struct ReopenScreens {
        std::function<void(SceneLoader&, int)> ShowStage;
        std::function<void(SceneLoader&, DungeonSubGroupData::kSUB_GROUP)> ShowDailyDungeon;
        std::function<void(SceneLoader&, std::function<void()>)> ShowChallengeDungeon;
        std::function<void(SceneLoader&, const ChapterGroupData*)> ShowCollectionChapterStory;
        std::function<void(SceneLoader&, const ActorData*)> ShowCollectionGuidingStory;
        std::function<void(SceneLoader&)> ShowCharacterInformation;
        std::function<void(SceneLoader&, const ActorData*)> ShowCharacterInformationGuidingStory;
        std::function<void(SceneLoader&, const ActorData*)> ShowLobbyGuidingStory;
    };
    static void SetReopenScreens(ReopenScreens screens);

    // The tip body of a loading row from the pack texts (isBundle) or the local ones.
    void UpdateLoadingInfoFormat(const LoadingData& data, bool isBundle);

    // The loader's own overlay camera, stacked last.
    void SetCamera(engine::Camera* camera) { m_Camera = camera; }
    engine::Camera* GetCamera() const { return m_Camera.Get(); }
    std::vector<URPCameraStackComponent*> StackableCameras() const;

    // Set by the template.
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Image> m_LoadingGauge;
    engine::Ref<engine::Image> m_LoadingBG;
    engine::Ref<PrettySizeMaker> m_LoadingBGPrettier;
    engine::Ref<engine::Text> m_TextOfTipTitle;
    engine::Ref<engine::Text> m_TextOfTipInfo;
    engine::Ref<engine::Animator> m_FadeAnimator;
    std::string m_TriggerOfFadeIn = "FadeIn";
    std::string m_TriggerOfFadeOut = "FadeOut";
    engine::Ref<engine::SceneObject> m_RootOfFadeOut;
    engine::Ref<engine::SceneObject> m_RootOfLoadingScreens;
    float m_FadeInHoldingTime = 0.3f;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    static void RunOnce(engine::Event<>& list);
    void SetTip(kSCENE scene);
    engine::Routine LoadSceneWithFade(kSCENE loadScene);
    engine::Routine LoadAdditive(kSCENE loadScene);
    engine::Routine Unload(kSCENE scene, std::function<void()> callback);
    void AddURPCameraStack();

    std::vector<engine::Ref<URPCameraStackComponent>> m_OtherCameras;
    engine::Ref<engine::SceneObject> m_ReplacedLoadingScreen;
    void StopRunningLoad();

    bool m_IsLoading = false;
    engine::AsyncOperationPtr m_Operation;
    engine::RoutineHandle m_FadeRoutine;

    static inline engine::Ref<SceneLoader> s_Instance;
    static inline std::unique_ptr<PrefabSingleton<SceneLoader>> m_Singleton;
};
