#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

// Drives the player's gestures for tests and the runner, as a finger would:
// each gesture feeds the input and steps the engine the frames it takes, so
// it has run (clicks delivered, handlers called) when the call returns.
// Gestures aimed at an object touch the centre of its rectangle on screen,
// and whatever is on top there takes them. They are refused (one error, false)
// inside a frame, and for a path or object that is missing, destroyed or
// inactive, or not on a canvas.
class InputDriver {
public:
    // The length of each frame the gestures step.
    static float FrameSeconds();
    static void SetFrameSeconds(float seconds);
    // What steps one frame of a gesture: the engine by FrameSeconds when none
    // is set. A runner sets its own frame, so that a gesture's frames are
    // paced and move the game's clock like every other frame it steps.
    static void SetFrameStep(std::function<void()> step);

    // A path as SceneObject::Find takes it ("Canvas/Panel/OkButton").
    static bool Tap(std::string_view path);
    static bool Tap(const Ref<SceneObject>& target);
    static bool TapAt(Vector2 screenPoint);

    // Presses, keeps the finger down for the seconds, then lifts it.
    static bool PressAndHold(std::string_view path, float seconds);
    static bool PressAndHold(const Ref<SceneObject>& target, float seconds);
    static bool PressAndHoldAt(Vector2 screenPoint, float seconds);

    // Presses at one point, moves to the other over the frames, lifts.
    static bool Drag(std::string_view path, Vector2 screenDelta, int frames = 10);
    static bool Drag(const Ref<SceneObject>& target, Vector2 screenDelta, int frames = 10);
    static bool DragAt(Vector2 from, Vector2 to, int frames = 10);

    // Turns the mouse wheel over the object for one frame (y up positive).
    static bool Scroll(std::string_view path, Vector2 delta);
    static bool Scroll(const Ref<SceneObject>& target, Vector2 delta);
    static bool ScrollAt(Vector2 screenPoint, Vector2 delta);

    // Types into the input field that holds the selection (else the focused
    // one); false (one error) when there is none.
    static bool TypeText(std::string_view text);

    // Presses and releases a key over two frames: down reads true in the first.
    static bool PressKey(kKEY_CODE key);
    static bool PressBack() { return PressKey(kKEY_CODE::Escape); }

    // The centre of the object's rectangle in screen pixels, after a layout
    // pass; false when it has no rectangle or no canvas above it.
    static bool ScreenCenterOf(const SceneObject* obj, Vector2& screenPoint);
};

} // namespace engine
