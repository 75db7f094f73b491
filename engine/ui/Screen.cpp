/*
 * Holds the screen's size, safe area, DPI and window mode in one state shared by all callers. The
 * state and its reset hook are created on first use. Size and safe area changes go through
 * clipping, so the safe area stays within the current resolution.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {
namespace {
// These initialisers are the defaults that every reset restores. Safe matches Width and Height, so
// the first resolution change sees a full safe area.
struct ScreenState {
    int Width = 1920;
    int Height = 1080;
    Rect Safe{0, 0, 1920, 1080};
    float Dpi = 320;
    bool FullScreen = true;
};

ScreenState& State() {
    static ScreenState state;
    // The static initialiser runs once, so the reset hook is registered a single time however
    // often the state is read.
    static bool hooked = [] {
        Engine::AddResetHook([] { state = ScreenState{}; });
        return true;
    }();
    (void)hooked;
    return state;
}

// Clamps the edges rather than the size: x = 1800, width 400 on a 1920 screen becomes width 120. A
// rectangle wholly outside collapses to zero size.
Rect ClipTo(Rect r, int w, int h) {
    float x0 = std::clamp(r.x, 0.0f, static_cast<float>(w));
    float y0 = std::clamp(r.y, 0.0f, static_cast<float>(h));
    float x1 = std::clamp(r.xMax(), x0, static_cast<float>(w));
    float y1 = std::clamp(r.yMax(), y0, static_cast<float>(h));
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

int Screen::Width() { return State().Width; }
int Screen::Height() { return State().Height; }
Vector2 Screen::Size() {
    const ScreenState& s = State();
    return {static_cast<float>(s.Width), static_cast<float>(s.Height)};
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    auto& s = State();
    // Compared before the size is overwritten: a safe area covering the old screen grows with the
    // new one, while a custom one is only clipped.
    bool wasFull = s.Safe == Rect{0, 0, static_cast<float>(s.Width), static_cast<float>(s.Height)};
    s.Width = width;
    s.Height = height;
    s.Safe = wasFull ? Rect{0, 0, static_cast<float>(width), static_cast<float>(height)} : ClipTo(s.Safe, width, height);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // The inner overload returns nothing, so without this check a rejected size would still change
    // the window mode.
    if (width <= 0 || height <= 0) return;
    SetResolution(width, height);
    State().FullScreen = fullScreen;
}

bool Screen::FullScreen() { return State().FullScreen; }
void Screen::SetFullScreen(bool fullScreen) { State().FullScreen = fullScreen; }

Rect Screen::SafeArea() { return State().Safe; }
void Screen::SetSafeArea(Rect area) { State().Safe = ClipTo(area, State().Width, State().Height); }
float Screen::Dpi() { return State().Dpi; }
void Screen::SetDpi(float dpi) { State().Dpi = dpi; }
void Screen::ResetToDefaults() { State() = ScreenState{}; }

} // namespace engine
