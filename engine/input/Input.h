#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class kKEY_CODE {
    None,
    Escape, // also the device's back key
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class kTOUCH_PHASE { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    kTOUCH_PHASE Phase = kTOUCH_PHASE::Began;
    int TapCount = 1;
};

// Keyboard, mouse and touch state as of the current frame. Feeds (from the
// input driver, the runner or a test) queue up and take effect when the next
// frame begins, so "pressed this frame" holds for exactly the frame after the
// feed; a key or button that changes twice before a frame begins keeps its
// second change for the frame after. The first finger down also works the
// left mouse button and the mouse position, as on a phone, without making
// the mouse present.
class Input {
public:
    static bool GetKey(kKEY_CODE key);
    static bool GetKeyDown(kKEY_CODE key);
    static bool GetKeyUp(kKEY_CODE key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // 0 left, 1 right, 2 middle; anything else reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // Wheel movement of this frame (y: up positive).
    static Vector2 MouseScrollDelta();
    // True once any mouse feed arrived; the event system tracks the mouse only then.
    static bool MousePresent();

    static int TouchCount();
    // A copy; out of range gives a default touch (and no crash).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Feeds.
    static void PressKey(kKEY_CODE key);
    static void ReleaseKey(kKEY_CODE key);
    static void SetMousePosition(Vector2 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void Scroll(Vector2 delta);
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);

    // Applies the queued feeds as a new frame's state; the input system calls it.
    static void BeginFrame();
    // Registers the per-frame input system and its reset hook (once).
    static void EnsureRegistered();
    // Inside a frame: from the input system's start to the end of the frame.
    static bool InFrame();
    // Forgets every state and queued feed.
    static void Clear();
};

} // namespace engine
