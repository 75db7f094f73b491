#pragma once
#include <functional>
#include <string_view>

#include "client/foundation/core/Singleton.h"

// Start-up and the way back to the title. It lives for the whole process, so
// IsInit stays true through every restart.
class Initializer : public SingletonObject<Initializer> {
public:
    static constexpr const char* kSTRING_LOCAL_PATH = "Scripts/STRING_LOCAL";
    static constexpr const char* kSTRING_SERVERERROR_PATH = "Scripts/STRING_SERVERERROR";
    static constexpr const char* kSTRING_BUNDLE_PATH = "Scripts/STRING/STRING_BUNDLE";
    static constexpr const char* kSTRING_MAIN_STORY_PATH = "Scripts/STRING/STRING_STORY";
    static constexpr const char* kSTRING_GUIDING_STORY_PATH = "Scripts/STRING/STRING_GUIDE";
    static constexpr const char* kJSON = ".json";
    // The frame-rate target in force after start-up, whatever the settings name.
    static constexpr int kSTART_FRAME_RATE = 120;

    bool IsInit() const { return m_IsInit; }
    // A new run of the client in this process (the runner, tests): the next
    // title opening is a first start again.
    void ResetForNewRun() { m_IsInit = false; }

    // The first start of the process: every manager the title road needs.
    void InitializeDefault();
    // Touch effects and the badge tree; every later title opening runs only this.
    void InitializeAdditional();
    // The pack texts; false when one of them did not load.
    bool InitializeBundleRes();
    // Back to the title behind the loading screen; the managers are disposed
    // when its gauge is full, just before the title activates. Nothing while
    // an earlier restart's load is pending.
    void ReStart();
    int RestartCount() const { return m_RestartCount; }

    // The story player lives above the app shell: the game's wiring sets how a
    // restart disposes it, in its place among the clean-up steps.
    static void SetStoryCleanUp(std::function<void()> cleanUp);
    // What a DEV or QA build's restart does to the developer console, which lives with the tools.
    static void SetCheatConsoleDisposal(std::function<void()> dispose);
    // So does the badge tree: how the title's start builds it and a restart disposes it.
    static void SetBadgeTree(std::function<void()> initialization, std::function<void()> cleanUp);

    // Called with the name of each start-up and clean-up step as it runs; for tests.
    void SetStepObserver(std::function<void(std::string_view)> observer) { m_StepObserver = std::move(observer); }

private:
    void Step(std::string_view name) const {
        if (m_StepObserver) m_StepObserver(name);
    }
    void CleanUp();

    bool m_IsInit = false;
    int m_RestartCount = 0;
    std::function<void(std::string_view)> m_StepObserver;
};
