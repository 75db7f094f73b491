/*
 * Stores process-wide values in inline static members, so all units that include the header share
 * one copy. The setters store what they are given without checking it. Quit only records a request
 * and an exit code, which the loop's owner has to read.
 */
#pragma once
#include <string>

namespace engine {

// Process-wide settings and state the game reads from its host.
class Application {
public:
    static int TargetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }
    // The screen never dims while this is set.
    static bool NeverSleep() { return s_NeverSleep; }
    static void SetNeverSleep(bool v) { s_NeverSleep = v; }
    static bool IsFocused() { return s_Focused; }
    static bool IsPaused() { return s_Paused; }
    // Separate from QuitRequested: Quit does not set this.
    static bool IsQuitting() { return s_Quitting; }
    static bool QuitRequested() { return s_QuitRequested; }
    // When Quit is called more than once, the last code wins.
    static int QuitExitCode() { return s_QuitExitCode; }
    // The runner ends the loop after the current frame.
    static void Quit(int exitCode = 0) { s_QuitRequested = true; s_QuitExitCode = exitCode; }
    // The reference follows later SetPersistentDataPath calls; copy the string to keep a value.
    static const std::string& PersistentDataPath() { return s_PersistentDataPath; }
    static void SetPersistentDataPath(std::string path) { s_PersistentDataPath = std::move(path); }
    static const std::string& Version() { return s_Version; }
    static void SetVersion(std::string v) { s_Version = std::move(v); }
    static const std::string& PlatformName() { return s_Platform; }
    static void SetPlatformName(std::string p) { s_Platform = std::move(p); }

private:
    // Focus, pause and quitting have no public setter; Engine can write them as a friend.
    friend class Engine;
    static inline int s_TargetFrameRate = -1;
    static inline bool s_NeverSleep = false;
    static inline bool s_Focused = true;
    static inline bool s_Paused = false;
    static inline bool s_Quitting = false;
    static inline bool s_QuitRequested = false;
    static inline int s_QuitExitCode = 0;
    static inline std::string s_PersistentDataPath = ".";
    static inline std::string s_Version = "0.0.0";
    static inline std::string s_Platform = "Android";
};

} // namespace engine
