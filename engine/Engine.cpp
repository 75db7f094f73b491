/*
 * Drives the game in single frames: each Step moves the clock, runs the phases in a fixed order,
 * then carries out deferred destruction and compacts the lists. The rest of the engine joins in
 * through lists held here: systems per phase, work for the end of the frame, and hooks for Reset.
 * Callbacks may add or remove entries while a frame runs, so removal is deferred while systems are
 * ticking, and queued work is moved out before it is called. Reset returns the engine to an empty
 * start but leaves systems and hooks registered.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourScheduler.h"
#include "engine/scene/Resources.h"
#include "engine/spine/SkeletonData.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Token 0 marks a removed system; real tokens count up from 1.
struct System {
    int Token;
    std::function<void()> Tick;
};
// One list per phase, in the order added. Each system has a place of its own, so that a tick runs
// in place while systems are added (the list may grow) or removed (only marked until the end).
constexpr size_t kPHASES = static_cast<size_t>(kFRAME_PHASE::EndOfFrame) + 1;
std::array<std::vector<std::unique_ptr<System>>, kPHASES> g_Systems;
bool g_SystemsRemoved = false;
std::vector<std::function<void()>> g_ResetHooks;
std::vector<std::function<void()>> g_EndOfFrame;
int g_NextToken = 1;
bool g_InEndOfFrame = false;
bool g_Initialised = false;

// A depth rather than a flag: a tick may itself lead to another RunSystems, and entries may be
// erased only once the outermost call has finished.
int g_RunningSystems = 0;

void EraseRemovedSystems() {
    for (auto& list : g_Systems) std::erase_if(list, [](const std::unique_ptr<System>& s) { return s->Token == 0; });
    g_SystemsRemoved = false;
}

// Systems added meanwhile wait for the next phase; removed ones stop now and are erased after.
void RunSystems(kFRAME_PHASE phase) {
    ++g_RunningSystems;
    const auto& list = g_Systems[static_cast<size_t>(phase)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (System& s = *list[i]; s.Token != 0 && s.Tick) s.Tick();
    if (--g_RunningSystems == 0 && g_SystemsRemoved) EraseRemovedSystems();
}

// Loaders of the asset kinds whose classes live above the pack layer.
void RegisterAssetLoaders() {
    Resources::RegisterTemplateAssetLoader();
    spine::RegisterSpineAssetLoaders();
    RegisterTimelineAssetLoaders();
}

// The flag is set before the work, and Reset sets it too, so the first Step after a Reset does not
// reset the scenes a second time.
void EnsureInitialised() {
    if (g_Initialised) return;
    g_Initialised = true;
    RegisterAssetLoaders();
    SceneManager::Reset();
}
} // namespace

void Engine::Step(float seconds) {
    EnsureInitialised();
    // The negated test also catches NaN, which fails every comparison; bad input becomes a frame
    // of zero length.
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    World& world = World::Get();
    BehaviourScheduler& scheduler = BehaviourScheduler::Get();
    Time::s_FrameCount++;
    Time::s_UnscaledDeltaTime = seconds;
    Time::s_UnscaledTime += seconds;
    // Only scaled time is capped. With a step of 0.5, a cap of 1/3 and scale 1, unscaled time
    // gains 0.5 but game time about 0.333.
    Time::s_DeltaTime = std::min(seconds, Time::s_MaximumDeltaTime) * Time::s_TimeScale;
    Time::s_Time += Time::s_DeltaTime;

    MainThreadDispatcher::Drain();
    SceneManager::Tick();
    RunSystems(kFRAME_PHASE::BeforeUpdate);
    world.RunStarts();

    Time::s_FixedAccumulator += Time::s_DeltaTime;
    float frameDelta = Time::s_DeltaTime;
    int steps = 0;
    // A delta of 0.05 with fixed steps of 0.02 gives two steps and carries 0.01 into the next
    // frame. The small tolerance keeps rounding from delaying a step that is due, and the test for
    // a positive step length prevents an endless loop.
    while (Time::s_FixedAccumulator + 1e-9 >= Time::s_FixedDeltaTime && Time::s_FixedDeltaTime > 0) {
        Time::s_FixedAccumulator -= Time::s_FixedDeltaTime;
        Time::s_FixedTime += Time::s_FixedDeltaTime;
        Time::s_InFixedStep = true;
        // Code in a fixed step reads the fixed length as its delta time; the frame's own value is
        // put back after the loop.
        Time::s_DeltaTime = Time::s_FixedDeltaTime;
        scheduler.RunFixedUpdate();
        RoutineScheduler::ResumeFixedWaits();
        Time::s_InFixedStep = false;
        world.RunStarts();
        // Time still owed after 1001 steps is dropped, so a tiny fixed step cannot stall the
        // frame.
        if (++steps > 1000) {
            Time::s_FixedAccumulator = 0;
            break;
        }
    }
    Time::s_DeltaTime = frameDelta;

    world.RunStarts();
    scheduler.RunUpdate();
    RoutineScheduler::ResumeFrameWaits();
    scheduler.RunInvokes();
    RunSystems(kFRAME_PHASE::AfterUpdate);
    scheduler.RunLateUpdate();
    RunSystems(kFRAME_PHASE::AfterLateUpdate);

    g_InEndOfFrame = true;
    RoutineScheduler::ResumeEndOfFrameWaits();
    // Work queued by the routines resumed just above still runs now; work queued from inside this
    // loop lands in the emptied list and waits for the next frame.
    auto work = std::move(g_EndOfFrame);
    g_EndOfFrame.clear();
    for (auto& w : work)
        if (w) w();
    RunSystems(kFRAME_PHASE::EndOfFrame);
    g_InEndOfFrame = false;

    world.ProcessDestroyQueue();
    world.Compact();
    scheduler.Compact();
}

void Engine::StepFrames(int frames, float secondsPerFrame) {
    for (int i = 0; i < frames; ++i) Step(secondsPerFrame);
}

// The small margin keeps rounding from adding a frame: 0.1 seconds in frames of 0.04 takes three.
// A frame length of zero or less would leave the clock standing, so it returns at once.
void Engine::StepSeconds(float seconds, float secondsPerFrame) {
    if (secondsPerFrame <= 0) return;
    double end = Time::UnscaledTime() + seconds - 1e-6;
    while (Time::UnscaledTime() < end) Step(secondsPerFrame);
}

int Engine::AddSystem(kFRAME_PHASE phase, std::function<void()> tick) {
    int token = g_NextToken++;
    g_Systems[static_cast<size_t>(phase)].push_back(std::make_unique<System>(System{token, std::move(tick)}));
    return token;
}

void Engine::RemoveSystem(int token) {
    if (token == 0) return;
    for (auto& list : g_Systems)
        for (auto& s : list)
            if (s->Token == token) {
                s->Token = 0;
                g_SystemsRemoved = true;
            }
    // Erasing during a tick could free the very function that is running, so in that case
    // RunSystems erases on its way out.
    if (g_RunningSystems == 0) EraseRemovedSystems();
}

int Engine::AddResetHook(std::function<void()> hook) {
    g_ResetHooks.push_back(std::move(hook));
    return static_cast<int>(g_ResetHooks.size());
}

void Engine::RunAtEndOfFrame(std::function<void()> work) {
    (void)g_InEndOfFrame;
    g_EndOfFrame.push_back(std::move(work));
}

namespace {
// The process may be killed while in the background: what the game wrote to the preference store
// is flushed whenever it leaves the foreground, after the handlers had their say.
void FlushPreferences() {
    if (Preferences::IsOpen()) Preferences::Save();
}
} // namespace

void Engine::SetApplicationFocus(bool focus) {
    // Set before the broadcast so that handlers already read the new state.
    Application::s_Focused = focus;
    World::Get().Broadcast([focus](Behaviour* b) { b->OnApplicationFocus(focus); });
    if (!focus) FlushPreferences();
}

void Engine::SetApplicationPause(bool pause) {
    Application::s_Paused = pause;
    World::Get().Broadcast([pause](Behaviour* b) { b->OnApplicationPause(pause); });
    if (pause) FlushPreferences();
}

// Sets the flag, tells the behaviours and saves; it does not itself stop the stepping.
void Engine::Quit() {
    Application::s_Quitting = true;
    World::Get().Broadcast([](Behaviour* b) { b->OnApplicationQuit(); });
    FlushPreferences();
}

// Routines and scenes are reset on both sides of the world's teardown, so whatever the teardown
// starts is dropped as well. The hooks run once the world has been reset but before the clock is
// zeroed, so they still read the old times.
void Engine::Reset() {
    g_Initialised = true;
    RegisterAssetLoaders();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    World::Get().Reset();
    BehaviourScheduler::Get().Reset();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    MainThreadDispatcher::Clear();
    g_EndOfFrame.clear();
    for (auto& h : g_ResetHooks)
        if (h) h();
    Time::s_DeltaTime = 0;
    Time::s_UnscaledDeltaTime = 0;
    Time::s_TimeScale = 1;
    Time::s_FixedDeltaTime = 0.02f;
    Time::s_MaximumDeltaTime = 1.0f / 3.0f;
    Time::s_FrameCount = 0;
    Time::s_Time = 0;
    Time::s_UnscaledTime = 0;
    Time::s_FixedTime = 0;
    Time::s_FixedAccumulator = 0;
    Application::s_Focused = true;
    Application::s_Paused = false;
    Application::s_Quitting = false;
    Application::s_QuitRequested = false;
    Application::s_QuitExitCode = 0;
}

} // namespace engine
