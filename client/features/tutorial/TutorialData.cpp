/*
 * Supplies the tools that tutorial steps are built from: waits for a press or a condition, a timed
 * search for a target, click and loader hooks, saving and screen geometry. What a step hooks is
 * recorded in three lists that ReleaseHooks empties, so closures holding the step do not outlast
 * it; routines given to StartDetached are the exception. Waiting is done by routines that test
 * once a frame, and a target found late has to ask for a redraw. Calls that steer the run are
 * passed on to the TutorialManager.
 */
#include "client/features/tutorial/TutorialData.h"

#include <algorithm>

#include "client/app/SceneLoader.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/StageFullPopup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

// True just in the frame a press begins, so a finger still held from the step before does not
// count. Among touches only the first is looked at.
bool PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).Phase == engine::kTOUCH_PHASE::Began;
}

engine::Routine WaitForPress(std::function<void()> callback) {
    while (!PrimaryPointerWentDown()) co_await engine::NextFrame();
    if (callback) callback();
}

engine::Routine WaitForCondition(std::function<bool()> condition, std::function<void()> continuation) {
    while (!condition()) co_await engine::NextFrame();
    if (continuation) continuation();
}

// Looks before it checks the clock, so there is one more look once the time is up. With frames of
// 0.5 seconds `waited` reaches 5.0 after ten frames, and an eleventh look comes before the run
// ends.
engine::Routine SeekTarget(std::function<engine::Transform*()> find, std::function<void(engine::Transform&)> found, int stepId) {
    float waited = 0;
    while (true) {
        if (engine::Transform* target = find()) {
            found(*target);
            // The step was drawn without its target while the search ran, so what `found` filled
            // in needs a redraw to show.
            if (TutorialManager::HasInstance()) TutorialManager::Instance()->RedrawCurrentStep();
            co_return;
        }
        if (waited >= TutorialData::kTARGET_SEARCH_SECONDS) break;
        co_await engine::NextFrame();
        // Unscaled time keeps the limit running while game time is slowed or paused.
        waited += engine::Time::UnscaledDeltaTime();
    }
    engine::Log::Error("tutorial: step " + std::to_string(stepId) + " found no target on screen; the tutorial ends");
    if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
}

} // namespace

TutorialData::~TutorialData() { ReleaseHooks(); }

// May be called repeatedly, as the lists are empty afterwards. Buttons and loaders are tested
// first because they can be gone before the step is.
void TutorialData::ReleaseHooks() {
    for (ClickHook& hook : m_Clicks)
        if (engine::Button* button = hook.Button.Get()) button->OnClick().RemoveListener(hook.Id);
    m_Clicks.clear();
    for (LoaderHook& hook : m_LoaderHooks)
        if (SceneLoader* loader = hook.Loader.Get()) (loader->*hook.List).Remove(this);
    m_LoaderHooks.clear();
    for (engine::RoutineHandle& routine : m_Routines) engine::RoutineRunner::Stop(routine);
    m_Routines.clear();
}

// A loader hook that has fired keeps its record until ReleaseHooks, so the loader's own list
// decides whether it still counts. Finished routines can linger in the same way, hence the
// IsRunning test; a click hook erases its own record.
size_t TutorialData::HookCount() const {
    size_t count = m_Clicks.size();
    for (const LoaderHook& hook : m_LoaderHooks)
        if (SceneLoader* loader = hook.Loader.Get(); loader && (loader->*hook.List).Contains(this)) ++count;
    for (const engine::RoutineHandle& routine : m_Routines)
        if (routine && routine->IsRunning()) ++count;
    return count;
}

void TutorialData::TutorialSave(kGROUP group, std::function<void()> callback) {
    // Read before the callback is moved into the lambda, since a moved-from function can no longer
    // tell. Without a callback a failed save leaves the run going.
    const bool waits = static_cast<bool>(callback);
    NetworkManager::Instance()->ReqTutorialSave(group, [callback = std::move(callback), waits, group](const platform::JSONNode&, bool isError) {
        if (!isError) {
            if (callback) callback();
            return;
        }
        // The request layer has shown its error. A group that waits on its save would
        // otherwise keep the runner playing with nothing on screen; the next start
        // replays it from its first step.
        if (waits && TutorialManager::HasInstance()) {
            engine::Log::Warning("tutorial: group " + std::to_string(static_cast<int>(group)) + " was not saved; the tutorial ends");
            TutorialManager::Instance()->DisposeObject();
        }
    });
}

void TutorialData::MoveToNext() { TutorialManager::Instance()->MoveToNext(); }

void TutorialData::SkipTo(int targetID) { TutorialManager::Instance()->SkipTo(targetID); }

void TutorialData::SetButtonAllActiveInScene(bool isOn) { TutorialManager::Instance()->SetButtonAllActiveInScene(isOn); }

void TutorialData::SetStageFullPopupScrollActive(bool isOn) {
    if (!UIInstanceManager::HasInstance()) return;
    UIInstanceManager::Instance()->Notify<StageFullPopup>(isOn ? StageFullPopup::kNOTIFY::ActiveScroll : StageFullPopup::kNOTIFY::DisableScroll);
}

engine::Rect TutorialData::GetScreenRectFromRectTransform(const engine::Transform* target) {
    if (!target) return {};
    engine::Vector3 corners[4];
    target->GetWorldCorners(corners);
    // Stays null for an overlay canvas, whose corners are already in screen pixels; other canvases
    // are projected through their own camera.
    engine::Camera* camera = nullptr;
    if (auto* canvas = target->GetSceneObject()->GetComponentInParent<engine::Canvas>())
        if (canvas->RenderMode() != engine::kRENDER_MODE::ScreenSpaceOverlay) camera = canvas->WorldCamera();
    // Corner 0 is bottom left and corner 2 top right, which is enough for an upright element.
    // Points (100, 50) and (300, 130) give {100, 50, 200, 80}.
    const engine::Vector2 bottomLeft = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 topRight = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

engine::Vector2 TutorialData::GetBubbleScreenPoint(engine::Vector2 screenPoint) {
    TutorialManager* runner = TutorialManager::Instance();
    engine::Transform* rect = runner ? runner->CanvasRect() : nullptr;
    engine::Vector2 local;
    if (!rect) return local;
    engine::Camera* camera = runner->Canvas() ? runner->Canvas()->WorldCamera() : nullptr;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local);
    return local;
}

void TutorialData::OnScreenTouch(std::function<void()> callback) { TrackRoutine(engine::RoutineRunner::Start(WaitForPress(std::move(callback)))); }

void TutorialData::Watch(std::function<bool()> condition, std::function<void()> continuation) {
    TrackRoutine(engine::RoutineRunner::Start(WaitForCondition(std::move(condition), std::move(continuation))));
}

// When the target is there at once, `found` runs before this returns and no redraw is asked for.
// Callers therefore have to clear their fields and lock buttons before the call, not after it.
void TutorialData::Seek(std::function<engine::Transform*()> find, std::function<void(engine::Transform&)> found) {
    if (engine::Transform* target = find()) {
        found(*target);
        return;
    }
    TrackRoutine(engine::RoutineRunner::Start(SeekTarget(std::move(find), std::move(found), ID())));
}

void TutorialData::HookClick(engine::Button& button, std::function<void()> handler) {
    // The id is known only once AddListener has returned, yet the handler needs it to remove
    // itself, so the two share it through a pointer.
    auto id = std::make_shared<int>(0);
    *id = button.OnClick().AddListener([this, id, handler = std::move(handler)] {
        std::erase_if(m_Clicks, [&](const ClickHook& hook) {
            if (hook.Id != *id) return false;
            if (engine::Button* b = hook.Button.Get()) b->OnClick().RemoveListener(hook.Id);
            return true;
        });
        handler();
    });
    m_Clicks.push_back({&button, *id});
}

void TutorialData::HookLoader(engine::Event<> SceneLoader::*list, std::function<void()> handler) {
    SceneLoader* loader = SceneLoader::Instance();
    (loader->*list).Add(this, std::move(handler));
    // Keeps the member pointer along with the loader, so that ReleaseHooks can reach the same list
    // again.
    m_LoaderHooks.push_back({loader, list});
}

void TutorialData::StartDetached(engine::Routine routine) { engine::RoutineRunner::Start(std::move(routine)); }

void TutorialData::TrackRoutine(engine::RoutineHandle handle) {
    // Clears out finished routines, so the list does not grow with each new wait. A routine that
    // ended at once, say because the press came in this very frame, is not stored at all.
    std::erase_if(m_Routines, [](const engine::RoutineHandle& r) { return !r || !r->IsRunning(); });
    if (handle && handle->IsRunning()) m_Routines.push_back(std::move(handle));
}
