#pragma once
#include "engine/core/Math.h"

namespace engine {

// The device screen in pixels, origin bottom-left. Tests and the runner set it;
// Engine::Reset restores the defaults (1920 x 1080, full screen, the whole screen safe).
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size();
    // Non-positive sizes are ignored. The safe area is clipped to the new size.
    static void SetResolution(int width, int height);
    // The same with the window mode; non-positive sizes change nothing.
    static void SetResolution(int width, int height, bool fullScreen);
    // False in a window.
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static float Dpi();
    static void SetDpi(float dpi);
    static void ResetToDefaults();
};

} // namespace engine
