/*
 * Turns keyboard, mouse and touch feeds into a per-frame state that the getters read. The feed
 * functions append to one queue in g_State; BeginFrame clears the last frame's marks, then applies
 * feeds in order until one has to wait. The event system runs straight after it and so works from
 * the new state. The first feed registers this with the engine, and an engine reset empties the
 * state but keeps the registration.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/Engine.h"
#include "engine/input/EventSystem.h"

namespace engine {
namespace {
constexpr int kKEYS = static_cast<int>(kKEY_CODE::Count);
constexpr int kBUTTONS = 3;

enum class kFEED { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel };

// One queued change. Depending on Kind, Code is a key index, a button or a finger id, and Position
// is a screen point or, for Scroll, the wheel movement.
struct Feed {
    kFEED Kind;
    int Code = 0;
    Vector2 Position;
};

struct State {
    std::array<bool, kKEYS> Keys{}, KeysDown{}, KeysUp{};
    std::array<bool, kBUTTONS> Mouse{}, MouseDown{}, MouseUp{};
    Vector2 MousePosition, ScrollDelta;
    bool MousePresent = false;
    bool AnyKeyDown = false;
    std::vector<Touch> Touches;
    // The first finger down also works the left mouse button, as phones do.
    int PrimaryFinger = -1;
    std::deque<Feed> Queue;
    // Some feed was applied in the last frame: its down and up marks are still to be cleared.
    bool Applied = false;
};

State g_State;
bool g_Registered = false;
bool g_InFrame = false;

// Gives -1 for None, Count and values outside the enum; any other result can index the key arrays
// unchecked.
int KeyIndex(kKEY_CODE key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKEYS ? i : -1;
}

Touch* FindTouch(int fingerId) {
    for (Touch& t : g_State.Touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

void Queue(Feed feed) {
    Input::EnsureRegistered();
    g_State.Queue.push_back(feed);
}

// Applies one feed; false when it would be a second change of the same key,
// button or touch in this frame and must wait for the next.
bool Apply(const Feed& f, std::array<bool, kKEYS>& keyChanged, std::array<bool, kBUTTONS>& buttonChanged,
           std::vector<int>& touchChanged) {
    // Returning true consumes the feed, even one that changes nothing, such as a press of a key
    // already down. Returning false leaves it at the front of the queue, so the feeds behind it
    // wait too and their order is kept.
    State& s = g_State;
    switch (f.Kind) {
    case kFEED::KeyDown:
    case kFEED::KeyUp: {
        bool down = f.Kind == kFEED::KeyDown;
        if (s.Keys[f.Code] == down) return true;
        // Press, release, press queued together take three frames: down, up, down. Merged into one
        // frame, a press and release would leave the key up and GetKey would miss it.
        if (keyChanged[f.Code]) return false;
        keyChanged[f.Code] = true;
        s.Keys[f.Code] = down;
        (down ? s.KeysDown : s.KeysUp)[f.Code] = true;
        if (down) s.AnyKeyDown = true;
        return true;
    }
    case kFEED::MouseMove:
        s.MousePosition = f.Position;
        s.MousePresent = true;
        return true;
    case kFEED::MouseDown:
    case kFEED::MouseUp: {
        bool down = f.Kind == kFEED::MouseDown;
        s.MousePresent = true;
        if (s.Mouse[f.Code] == down) return true;
        if (buttonChanged[f.Code]) return false;
        buttonChanged[f.Code] = true;
        s.Mouse[f.Code] = down;
        (down ? s.MouseDown : s.MouseUp)[f.Code] = true;
        if (down) s.AnyKeyDown = true;
        return true;
    }
    case kFEED::Scroll:
        s.ScrollDelta += f.Position;
        s.MousePresent = true;
        return true;
    case kFEED::TouchBegin: {
        if (FindTouch(f.Code)) return true;
        if (std::find(touchChanged.begin(), touchChanged.end(), f.Code) != touchChanged.end()) return false;
        touchChanged.push_back(f.Code);
        s.Touches.push_back(Touch{f.Code, f.Position, {}, kTOUCH_PHASE::Began, 1});
        s.AnyKeyDown = true;
        // A finger landing while another is primary leaves the mouse state alone. MousePresent is
        // not set here, since no mouse feed arrived.
        if (s.PrimaryFinger < 0) {
            s.PrimaryFinger = f.Code;
            s.MousePosition = f.Position;
            // Skipped when a real mouse already holds the left button or changed it in this frame,
            // so the button changes at most once a frame.
            if (!s.Mouse[0] && !buttonChanged[0]) {
                buttonChanged[0] = true;
                s.Mouse[0] = s.MouseDown[0] = true;
            }
        }
        return true;
    }
    case kFEED::TouchMove:
    case kFEED::TouchEnd:
    case kFEED::TouchCancel: {
        Touch* t = FindTouch(f.Code);
        if (!t || t->Phase == kTOUCH_PHASE::Ended || t->Phase == kTOUCH_PHASE::Canceled) return true;
        // A new touch shows Began for a whole frame; a move or end queued along with the begin is
        // applied in the next one.
        if (t->Phase == kTOUCH_PHASE::Began) return false;
        bool primary = f.Code == s.PrimaryFinger;
        if (f.Kind == kFEED::TouchMove) {
            // Moves within one frame add up: x going from 10 to 14 and then to 20 gives a delta of
            // 10.
            t->DeltaPosition += f.Position - t->Position;
            t->Position = f.Position;
            t->Phase = kTOUCH_PHASE::Moved;
            if (primary) s.MousePosition = f.Position;
            return true;
        }
        // The touch stays listed for this frame, with its last position, so readers can see how it
        // finished.
        t->Phase = f.Kind == kFEED::TouchEnd ? kTOUCH_PHASE::Ended : kTOUCH_PHASE::Canceled;
        if (primary) {
            // A finger still down does not take over the mouse; the next new touch becomes
            // primary.
            s.PrimaryFinger = -1;
            if (s.Mouse[0] && !buttonChanged[0]) {
                buttonChanged[0] = true;
                s.Mouse[0] = false;
                s.MouseUp[0] = true;
            }
        }
        return true;
    }
    }
    return true;
}
} // namespace

bool Input::GetKey(kKEY_CODE key) { int i = KeyIndex(key); return i >= 0 && g_State.Keys[i]; }
bool Input::GetKeyDown(kKEY_CODE key) { int i = KeyIndex(key); return i >= 0 && g_State.KeysDown[i]; }
bool Input::GetKeyUp(kKEY_CODE key) { int i = KeyIndex(key); return i >= 0 && g_State.KeysUp[i]; }

bool Input::AnyKey() {
    return std::find(g_State.Keys.begin(), g_State.Keys.end(), true) != g_State.Keys.end() ||
           std::find(g_State.Mouse.begin(), g_State.Mouse.end(), true) != g_State.Mouse.end();
}
bool Input::AnyKeyDown() { return g_State.AnyKeyDown; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kBUTTONS && g_State.Mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kBUTTONS && g_State.MouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kBUTTONS && g_State.MouseUp[b]; }
Vector2 Input::MousePosition() { return g_State.MousePosition; }
Vector2 Input::MouseScrollDelta() { return g_State.ScrollDelta; }
bool Input::MousePresent() { return g_State.MousePresent; }

int Input::TouchCount() { return static_cast<int>(g_State.Touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return {};
    return g_State.Touches[index];
}
// Refers to the live list, which BeginFrame edits; copy it to keep touches beyond the frame.
const std::vector<Touch>& Input::Touches() { return g_State.Touches; }

void Input::PressKey(kKEY_CODE key) {
    if (int i = KeyIndex(key); i >= 0) Queue({kFEED::KeyDown, i, {}});
}
void Input::ReleaseKey(kKEY_CODE key) {
    if (int i = KeyIndex(key); i >= 0) Queue({kFEED::KeyUp, i, {}});
}
void Input::SetMousePosition(Vector2 p) { Queue({kFEED::MouseMove, 0, p}); }
void Input::PressMouseButton(int b) {
    if (b >= 0 && b < kBUTTONS) Queue({kFEED::MouseDown, b, {}});
}
void Input::ReleaseMouseButton(int b) {
    if (b >= 0 && b < kBUTTONS) Queue({kFEED::MouseUp, b, {}});
}
void Input::Scroll(Vector2 delta) { Queue({kFEED::Scroll, 0, delta}); }
void Input::BeginTouch(int id, Vector2 p) { Queue({kFEED::TouchBegin, id, p}); }
void Input::MoveTouch(int id, Vector2 p) { Queue({kFEED::TouchMove, id, p}); }
void Input::EndTouch(int id) { Queue({kFEED::TouchEnd, id, {}}); }
void Input::CancelTouch(int id) { Queue({kFEED::TouchCancel, id, {}}); }

void Input::BeginFrame() {
    State& s = g_State;
    // Only feeds and touches change the state from one frame to the next.
    if (!s.Applied && s.Touches.empty() && s.Queue.empty()) return;
    // Set again below only if a feed is consumed. After the last feed one more frame therefore
    // gets past the early return and wipes the down and up marks.
    s.Applied = false;
    s.KeysDown.fill(false);
    s.KeysUp.fill(false);
    s.MouseDown.fill(false);
    s.MouseUp.fill(false);
    s.ScrollDelta = {};
    s.AnyKeyDown = false;
    std::erase_if(s.Touches, [](const Touch& t) {
        return t.Phase == kTOUCH_PHASE::Ended || t.Phase == kTOUCH_PHASE::Canceled;
    });
    // Has to come before the feeds: Apply holds back moves and ends for a touch still in Began.
    for (Touch& t : s.Touches) {
        t.Phase = kTOUCH_PHASE::Stationary;
        t.DeltaPosition = {};
    }
    std::array<bool, kKEYS> keyChanged{};
    std::array<bool, kBUTTONS> buttonChanged{};
    std::vector<int> touchChanged;
    // The first feed is never held back, as nothing is marked changed yet and no touch is left in
    // Began, so the queue cannot get stuck.
    while (!s.Queue.empty()) {
        if (!Apply(s.Queue.front(), keyChanged, buttonChanged, touchChanged)) break;
        s.Applied = true;
        s.Queue.pop_front();
    }
}

void Input::EnsureRegistered() {
    if (g_Registered) return;
    // Clear leaves this flag alone, so a reset does not lead to the systems being added twice.
    g_Registered = true;
    Engine::AddSystem(kFRAME_PHASE::BeforeUpdate, [] {
        g_InFrame = true;
        BeginFrame();
        EventSystem::ProcessFrame();
    });
    Engine::AddSystem(kFRAME_PHASE::EndOfFrame, [] { g_InFrame = false; });
    Engine::AddResetHook([] {
        Clear();
        EventSystem::ClearState();
    });
}

bool Input::InFrame() { return g_InFrame; }

// Held keys and buttons vanish without an up mark, and InFrame drops in case the reset happens
// within a frame.
void Input::Clear() {
    g_State = State{};
    g_InFrame = false;
}

} // namespace engine
