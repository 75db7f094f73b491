/*
 * Moves the client between scenes behind a loading screen, and also loads scenes additively or
 * unloads them without one. A faded load runs as a routine: it shows the screen, waits, loads the
 * scene with its activation held back, fills the gauge, runs the begin handlers and then releases
 * the scene while the fade-out plays. Completion of the operation and the events of the fade-out
 * clip drive the rest through callback lists, some emptied after one run and some kept.
 * m_IsLoading, m_Operation and m_FadeRoutine describe the one faded load that may run at a time.
 * The loader's overlay camera must be stacked on each new main camera.
 */
#include "client/app/SceneLoader.h"

#include "client/foundation/ui/TemplateLayout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/LoadingTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/services/render/URPCameraStackComponent.h"
#include "client/foundation/text/FontInitializer.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
engine::SceneObject* Child(const char* name, engine::SceneObject& parent) {
    return engine::SceneObject::CreateUI(name, parent.GetTransform());
}

// A text without a FontInitializer keeps its font, and null is accepted, so callers need not check
// first.
void RefreshFont(engine::Text* text) {
    if (!text) return;
    if (auto* font = text->GetSceneObject()->GetComponent<FontInitializer>())
        font->UpdateFont(LocalizationSettings::GetCurrentLanguage());
}
} // namespace

// An instance that has already passed Awake wins, however it was made; only without one is the
// template registered and the prefab singleton created.
SceneLoader* SceneLoader::Instance() {
    if (SceneLoader* live = s_Instance.Get()) return live;
    if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
    if (!m_Singleton) m_Singleton = std::make_unique<PrefabSingleton<SceneLoader>>(kPREFAB_PATH);
    return m_Singleton->Instance();
}

void SceneLoader::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        // The loader and its animator sit on the root, while the visible parts hang under the
        // camera object. Switching that object off hides the screen without stopping the fade
        // events or the routines.
        auto* loader = root.AddComponent<SceneLoader>();
        // The fade layer fades in, holds, and fades out reporting GettingLight half-way.
        auto* animator = root.AddComponent<engine::Animator>();
        animator->AddState("Idle", 1.0f, true);
        animator->AddState("FadeIn", 0.25f);
        auto fadeOut = std::make_shared<engine::AnimationClip>("FadeOut", 0.5f);
        // The last field is the IntParameter that the action registered in Awake passes to
        // OnFadeOutAnimation. Both events share one action name and differ only in this number.
        // The End event sits at 0.5 s, the clip's full length.
        fadeOut->AddEvent({0.25f, kFADE_OUT_ACTION, {}, 0, static_cast<int>(kFADE_OUT_EVENT::GettingLight)});
        fadeOut->AddEvent({0.5f, kFADE_OUT_ACTION, {}, 0, static_cast<int>(kFADE_OUT_EVENT::End)});
        animator->AddState("FadeOut", fadeOut);
        animator->AddTransition("", loader->m_TriggerOfFadeIn, "FadeIn");
        animator->AddTransition("", loader->m_TriggerOfFadeOut, "FadeOut");
        animator->SetNextState("FadeOut", "Idle");
        loader->m_FadeAnimator = animator;

        // The loader's camera object carries the loading screen: both show only during a load.
        engine::SceneObject* cameraObject = engine::SceneObject::Create("LoaderCamera");
        cameraObject->GetTransform()->SetParent(root.GetTransform(), false);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetRenderType(engine::kCAMERA_RENDER_TYPE::Overlay);
        loader->m_Camera = camera;
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("LoadingCanvas", cameraObject->GetTransform());
        canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
        // The loading picture fills the screen, the tip and the gauge across its bottom.
        using namespace UIAnchor;
        using kALIGN = engine::kTEXT_ALIGNMENT;
        engine::SceneObject* fadeRoot = Child("FadeOut", *canvasObject);
        UIStretch(fadeRoot->GetTransform());
        loader->m_RootOfFadeOut = fadeRoot;
        // The built-in picture, tip and gauge get a parent of their own under the fade root, so
        // that ReplaceLoadingScreen can switch them off together and put another screen beside
        // them.
        engine::SceneObject* screens = Child("LoadingScreens", *fadeRoot);
        UIStretch(screens->GetTransform());
        loader->m_RootOfLoadingScreens = screens;
        engine::SceneObject* background = Child("Background", *screens);
        UIStretch(background->GetTransform());
        loader->m_LoadingBG = background->AddComponent<engine::Image>();
        loader->m_LoadingBGPrettier = background->AddComponent<PrettySizeMaker>();
        loader->m_TextOfTipTitle =
            UITextStyle(UIPlace(Child("TipTitle", *screens), kBOTTOM, {1800, 50}, {0, 190})->AddComponent<engine::Text>(), 36, kALIGN::Left, false);
        loader->m_TextOfTipInfo =
            UITextStyle(UIPlace(Child("TipInfo", *screens), kBOTTOM, {1800, 110}, {0, 70})->AddComponent<engine::Text>(), 30, kALIGN::TopLeft);
        auto* gauge = UIPlace(Child("Gauge", *screens), kBOTTOM, {1800, 20}, {0, 36})->AddComponent<engine::Image>();
        gauge->SetType(engine::kIMAGE_TYPE::Filled);
        gauge->SetFillAmount(0);
        loader->m_LoadingGauge = gauge;
        // The template starts hidden; LoadScene switches the object on, and the End event, a
        // cancel or a failed load switches it off.
        cameraObject->SetActive(false);
    });
}

void SceneLoader::Awake() {
    // The first loader awake holds the slot, and OnDestroy clears it only for that one, so the end
    // of a second loader does not unregister the first.
    if (!s_Instance) s_Instance = this;
    RegisterAction(kFADE_OUT_ACTION, [this] {
        const engine::AnimationEvent* event = engine::AnimationEvent::Current();
        OnFadeOutAnimation(event ? event->IntParameter : -1);
    });
}

void SceneLoader::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// For the one-shot lists: a handler has to be added again for each load, and one added while the
// list is running is cleared with the rest.
void SceneLoader::RunOnce(engine::Event<>& list) {
    list.Invoke();
    list.Clear();
}

// ---- Faded load --------------------------------------------------------------

bool SceneLoader::LoadScene(kSCENE loadScene) {
    // A new request replaces a running load instead of being refused. The one-shot lists are left
    // alone here, so handlers already waiting run for the new scene.
    if (m_IsLoading) {
        engine::Log::Info("scene load: the running load gives way to " + EnumToString(loadScene));
        StopRunningLoad();
    }
    m_IsLoading = true;
    engine::Log::Info("scene load: " + EnumToString(loadScene) + " begins");
    // Stacks the loader's camera on the current main camera, without which the overlay would not
    // be drawn over the old scene.
    AddURPCameraStack();
    if (engine::Camera* camera = m_Camera.Get()) camera->GetSceneObject()->SetActive(true);
    SetTip(loadScene);
    // The loader is passed as a parameter, not captured: the lambda is a temporary that is gone
    // before the routine resumes, while parameters are copied into the coroutine's frame. The wait
    // puts the resizing after SetTip's change of picture.
    StartRoutine([](SceneLoader* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        if (PrettySizeMaker* prettier = self->m_LoadingBGPrettier.Get()) prettier->MakePrettySize();
    }(this));
    m_FadeRoutine = StartRoutine(LoadSceneWithFade(loadScene));
    return true;
}

// During the fade-in wait there is no operation yet, and stopping the routine is enough. Later the
// held operation must be cancelled too. m_IsLoading is cleared by hand because the completion
// handler that normally does it will not run.
void SceneLoader::StopRunningLoad() {
    if (m_FadeRoutine) StopRoutine(m_FadeRoutine);
    m_FadeRoutine = nullptr;
    // Never activated, its completion handler never runs.
    if (m_Operation) engine::SceneManager::CancelLoad(m_Operation);
    m_Operation.reset();
    m_IsLoading = false;
}

// Unlike a replacement, a cancel also drops the waiting end and fade-out handlers and hides the
// screen. m_IsLoading ends when the new scene is active, so a cancel during the rest of the
// fade-out changes nothing.
void SceneLoader::CancelLoad() {
    if (!m_IsLoading) return;
    engine::Log::Info("scene load: the running load is cancelled");
    StopRunningLoad();
    SceneLoadEndCallback.Clear();
    OnSceneFadeOutGettingLight.Clear();
    OnSceneFadeOutEnd.Clear();
    if (engine::Camera* camera = m_Camera.Get()) camera->GetSceneObject()->SetActive(false);
}

void SceneLoader::SetTip(kSCENE scene) {
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    // A row of the pack tables takes its texts and picture from the packs, a built-in row takes
    // them from the local texts and resources; the two sources must not be mixed, as the ids
    // belong to their own table.
    if (const LoadingData* data = tables->GetRandomLoadingData(scene)) {
        if (engine::Text* title = m_TextOfTipTitle.Get()) title->SetText(texts->GetBundleText(data->Title_DESC));
        RefreshFont(m_TextOfTipTitle.Get());
        UpdateLoadingInfoFormat(*data, true);
        // The folder "a/b" and the path "c" give "a/b/c", with forward slashes on each platform.
        // If the picture cannot be loaded, the image keeps the one it had.
        const std::string path = (std::filesystem::path(data->FolderPath) / data->Path).generic_string();
        if (engine::Image* bg = m_LoadingBG.Get())
            if (auto sprite = ResourceManager::Instance()->LoadBundle<engine::Sprite>(kBUNDLE::Backgrounds, path, ".png"))
                bg->SetSprite(std::move(sprite));
        return;
    }
    // Before the packs (or without a row for the scene): the built-in tips.
    const LoadingData* data = tables->GetRandomLocalLoadingData();
    // With no built-in row either, the screen keeps its last tip and picture.
    if (!data) return;
    if (engine::Text* title = m_TextOfTipTitle.Get()) title->SetText(texts->GetLocalText(data->Title_DESC));
    RefreshFont(m_TextOfTipTitle.Get());
    UpdateLoadingInfoFormat(*data, false);
    const std::string path = (std::filesystem::path(data->FolderPath) / data->Path).generic_string();
    engine::Log::Info("scene load: local loading background " + path);
    if (engine::Image* bg = m_LoadingBG.Get())
        if (auto sprite = ResourceManager::LoadResource<engine::Sprite>(path)) bg->SetSprite(std::move(sprite));
}

void SceneLoader::UpdateLoadingInfoFormat(const LoadingData& data, bool isBundle) {
    engine::Text* info = m_TextOfTipInfo.Get();
    RefreshFont(info);
    if (!info) return;
    TextManager* texts = TextManager::Instance();
    auto format = [&](std::initializer_list<platform::FormatArg> args) {
        return isBundle ? texts->GetBundleTextFormating(data.Info_DESC, args) : texts->GetLocalTextFormating(data.Info_DESC, args);
    };
    // Only the first entry of the config value is read. A missing row or an empty list counts as
    // 0, which the reset-time branch shows as "0".
    auto firstValue = [](const char* key) -> double {
        const ConfigData* row = TableManager::Instance()->GetConfigKeyData(key);
        return row && !row->ConfigValue.empty() ? row->ConfigValue.front().Number() : 0.0;
    };
    // The two lists hold indices of the loading rows whose info text has a place for a value; a
    // row in neither list is shown as plain text.
    const auto in = [&](const std::vector<int>& list) { return std::ranges::find(list, data.Index) != list.end(); };
    if (in(m_ListOfResetTimeConfig)) {
        // The reset time is HHmm; only a whole hour is shown.
        const auto value = static_cast<long long>(firstValue("ResetTime"));
        // 1300 leaves no remainder and gives "13"; 1330 leaves 30 and puts an empty string into
        // the text.
        info->SetText(format({value % 100 == 0 ? std::to_string(value / 100) : std::string()}));
    } else if (in(m_ListOfMissionResetTimeConfig)) {
        const auto day = static_cast<kDAY_TYPE>(static_cast<int>(firstValue("MissionResetDay")));
        info->SetText(format({texts->GetDayTypeText(day)}));
    } else {
        info->SetText(isBundle ? texts->GetBundleText(data.Info_DESC) : texts->GetLocalText(data.Info_DESC));
    }
}

// The body is suspended at each co_await, where StopRunningLoad can end it for good; code after a
// wait may therefore not run at all.
engine::Routine SceneLoader::LoadSceneWithFade(kSCENE loadScene) {
    const std::string name = EnumToString(loadScene);
    if (engine::Image* gauge = m_LoadingGauge.Get()) gauge->SetFillAmount(0);
    OnSceneFadeInBeginInfinity.Invoke();
    if (engine::Animator* animator = m_FadeAnimator.Get()) animator->SetTrigger(m_TriggerOfFadeIn);
    engine::Log::Info("scene load: " + name + " fade-in");
    // The old scene goes on running during this wait, which gives the fade-in time to cover it
    // before loading starts.
    co_await engine::WaitSeconds(m_FadeInHoldingTime);

    engine::AsyncOperationPtr operation =
        engine::SceneManager::LoadSceneAsync(static_cast<int>(loadScene), engine::kLOAD_SCENE_MODE::Single);
    if (!operation) {
        // Nothing to activate: close the loading screen again.
        engine::Log::Error("scene load: " + name + " is not a scene of the build");
        m_IsLoading = false;
        if (engine::Camera* camera = m_Camera.Get()) camera->GetSceneObject()->SetActive(false);
        co_return;
    }
    // Holding the activation keeps the old scene in place until the gauge is full and the begin
    // handlers have run.
    operation->SetAllowSceneActivation(false);
    m_Operation = operation;
    operation->OnCompleted([this, name](engine::AsyncOperation&) {
        // The state is cleared before any handler runs. An end handler may then call LoadScene
        // without its new load being taken for the old one, and the new routine handle is not
        // overwritten afterwards.
        m_IsLoading = false;
        m_Operation.reset();
        m_FadeRoutine = nullptr;
        engine::Log::Info("scene load: " + name + " active");
        RunOnce(SceneLoadEndCallback);
        SceneLoadEndCallbackInfinity.Invoke();
        // The new scene brings its own main camera, whose stack does not yet hold the overlays.
        AddURPCameraStack();
    });
    engine::Log::Info("scene load: " + name + " loading");
    // The held load counts as ready when its progress reaches kPROGRESS_MAX, compared with a
    // tolerance because both are floats. The gauge is scaled to that limit: half of kPROGRESS_MAX
    // fills half of it.
    while (std::fabs(operation->Progress() - kPROGRESS_MAX) > std::numeric_limits<float>::epsilon()) {
        if (engine::Image* gauge = m_LoadingGauge.Get())
            gauge->SetFillAmount(std::clamp(operation->Progress() / kPROGRESS_MAX, 0.0f, 1.0f));
        // A finished operation ends the loop even if its progress does not match the limit.
        if (operation->IsDone()) break;
        co_await engine::NextFrame();
    }
    // The loop can end before the gauge has been given its last value, so it is filled here.
    if (engine::Image* gauge = m_LoadingGauge.Get()) gauge->SetFillAmount(1);

    engine::Log::Info("scene load: " + name + " gauge full");
    RunOnce(SceneLoadBeginCallback);
    // A begin handler that started another load has stopped this one.
    if (m_Operation != operation) co_return;
    // The fade-out events are timed from this trigger, not from the scene's activation, so
    // handlers of the two may run in either order when the activation is slow.
    if (engine::Animator* animator = m_FadeAnimator.Get()) animator->SetTrigger(m_TriggerOfFadeOut);
    operation->SetAllowSceneActivation(true);
}

void SceneLoader::OnFadeOutAnimation(int state) {
    switch (static_cast<kFADE_OUT_EVENT>(state)) {
    case kFADE_OUT_EVENT::End:
        // The screen is hidden before the handlers run: one that starts another load switches the
        // camera on again, and hiding it afterwards would blank that load's screen.
        if (engine::Camera* camera = m_Camera.Get()) camera->GetSceneObject()->SetActive(false);
        engine::Log::Info("scene load: fade-out end");
        RunOnce(OnSceneFadeOutEnd);
        OnSceneFadeOutEndInfinity.Invoke();
        break;
    case kFADE_OUT_EVENT::GettingLight: RunOnce(OnSceneFadeOutGettingLight); break;
    default: break;
    }
}

// ---- Additive load and unload -----------------------------------------------

void SceneLoader::LoadSceneAdditives(kSCENE loadScene) { StartRoutine(LoadAdditive(loadScene)); }

// An additive load shows no screen and does not touch m_IsLoading, so it neither stops a faded
// load nor is stopped by one. It runs the same end lists as a faded load; if no operation starts,
// they are not run.
engine::Routine SceneLoader::LoadAdditive(kSCENE loadScene) {
    engine::AsyncOperationPtr operation =
        engine::SceneManager::LoadSceneAsync(static_cast<int>(loadScene), engine::kLOAD_SCENE_MODE::Additive);
    if (!operation) co_return;
    engine::Log::Info("scene load: " + EnumToString(loadScene) + " additive");
    co_await operation;
    RunOnce(SceneLoadEndCallback);
    SceneLoadEndCallbackInfinity.Invoke();
}

void SceneLoader::UnloadScene(kSCENE scene, std::function<void()> callback) { StartRoutine(Unload(scene, std::move(callback))); }

// The callback is taken by value, so it lives in the routine's frame across the wait. It runs even
// when there was nothing to unload, so a caller waiting for it is not left hanging; the one-shot
// list follows it.
engine::Routine SceneLoader::Unload(kSCENE scene, std::function<void()> callback) {
    engine::AsyncOperationPtr operation = engine::SceneManager::UnloadSceneAsync(EnumToString(scene));
    if (operation) co_await operation;
    engine::Log::Info("scene load: " + EnumToString(scene) + " unloaded");
    if (callback) callback();
    RunOnce(OnSceneUnloaded);
}

// ---- Loading screens ----------------------------------------------------------

void SceneLoader::ReplaceLoadingScreen(engine::SceneObject* loadingScreen) {
    // The caller passes a screen that is already active, since nothing here switches it on. It
    // becomes a sibling of the built-in screens, not their child, and so stays visible when they
    // are switched off.
    if (!loadingScreen) return;
    m_ReplacedLoadingScreen = loadingScreen;
    if (engine::SceneObject* root = m_RootOfFadeOut.Get()) {
        loadingScreen->GetTransform()->SetParent(root->GetTransform(), false);
        loadingScreen->GetTransform()->SetAsLastSibling();
    }
    if (engine::SceneObject* screens = m_RootOfLoadingScreens.Get()) screens->SetActive(false);
}

void SceneLoader::RevertLoadingScreen() {
    // The replacement is hidden but not destroyed and stays under the fade root; to use it again,
    // the caller has to activate it. Without a replacement this only shows the built-in screens.
    if (engine::SceneObject* replaced = m_ReplacedLoadingScreen.Get()) replaced->SetActive(false);
    m_ReplacedLoadingScreen.Reset();
    if (engine::SceneObject* screens = m_RootOfLoadingScreens.Get()) screens->SetActive(true);
}

// ---- Camera stack ---------------------------------------------------------------

void SceneLoader::AddStackableCamera(URPCameraStackComponent* camera) {
    if (!camera) return;
    m_OtherCameras.emplace_back(camera);
    // Dead references go before the sort, whose comparison dereferences both sides. The sort is
    // stable, so cameras of equal Order keep the order in which they were added.
    std::erase_if(m_OtherCameras, [](const auto& ref) { return !ref; });
    std::stable_sort(m_OtherCameras.begin(), m_OtherCameras.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
    AddURPCameraStack();
}

void SceneLoader::RemoveStackableCamera(URPCameraStackComponent* camera) {
    std::erase_if(m_OtherCameras, [camera](const auto& ref) { return !ref || ref.Get() == camera; });
    AddURPCameraStack();
}

// Leaves out cameras destroyed since the last sweep; the rest come in ascending Order.
std::vector<URPCameraStackComponent*> SceneLoader::StackableCameras() const {
    std::vector<URPCameraStackComponent*> list;
    for (const auto& ref : m_OtherCameras)
        if (ref) list.push_back(ref.Get());
    return list;
}

// Can be called at any time, as a camera already in the stack is not added twice. On a main camera
// with an empty stack the registered overlays go in by Order and the loader's own camera last,
// which draws the loading screen over them.
void SceneLoader::AddURPCameraStack() {
    engine::Camera* main = engine::Camera::Main();
    // Only a base camera carries the pipeline's overlay stack.
    if (!main || main->RenderType() != engine::kCAMERA_RENDER_TYPE::Base) return;
    for (const auto& ref : m_OtherCameras)
        if (ref)
            if (engine::Camera* overlay = ref->StackableCamera.Get(); overlay && !main->StackContains(overlay))
                main->AppendToStack(overlay);
    if (engine::Camera* own = m_Camera.Get(); own && !main->StackContains(own)) main->AppendToStack(own);
}
