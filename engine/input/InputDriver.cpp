/*
 * Plays user gestures by queueing input feeds and running whole frames between them, so each call
 * returns after the UI has had its chance to react. A gesture given a path finds the object, turns
 * it into a screen point and ends in the variant that takes a point. Touch gestures share one
 * finger, scrolling uses the mouse, and typing hands its text straight to an input field. As the
 * calls run frames themselves, they are refused inside one.
 */
#include "engine/input/InputDriver.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
constexpr int kFINGER = 0;
float g_FrameSeconds = 1.0f / 60.0f;
std::function<void()> g_FrameStep;

// Returns true when the caller has to give up. Running a frame from within a frame would re-enter
// the engine's step.
bool Refuse(std::string_view what) {
    if (!Input::InFrame()) return false;
    Log::Error("InputDriver: " + std::string(what) + " cannot run inside a frame");
    return true;
}

// Only a warning: the gesture still runs, and code that reads Input directly still sees it.
void WarnWithoutEventSystem() {
    if (!EventSystem::Current()) Log::Warning("InputDriver: there is no event system; the UI receives nothing");
}

Canvas* CanvasAbove(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->ParentObject())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

// The screen point of a gesture's target; logs and fails when there is none.
bool Locate(const Ref<SceneObject>& target, std::string_view what, Vector2& point) {
    SceneObject* obj = target.Get();
    if (!obj) {
        Log::Error("InputDriver: " + std::string(what) + " aimed at a destroyed or missing object");
        return false;
    }
    if (!obj->ActiveInHierarchy()) {
        Log::Error("InputDriver: " + std::string(what) + " aimed at the inactive object " + obj->Name());
        return false;
    }
    if (!InputDriver::ScreenCenterOf(obj, point)) {
        Log::Error("InputDriver: " + std::string(what) + " aimed at " + obj->Name() + ", which is not on a canvas");
        return false;
    }
    return true;
}

Ref<SceneObject> FindPath(std::string_view path, std::string_view what) {
    SceneObject* obj = SceneObject::Find(path);
    if (!obj) Log::Error("InputDriver: " + std::string(what) + ": no active object at " + std::string(path));
    return obj;
}

void Frame() {
    // A custom step replaces the engine's and is not given g_FrameSeconds; it has to advance the
    // frame itself, or the queued feeds stay unapplied.
    if (g_FrameStep) g_FrameStep();
    else Engine::Step(g_FrameSeconds);
}

// Whole frames until at least the seconds of unscaled time passed.
void FramesFor(float seconds) {
    // The small tolerance keeps rounding from adding a frame: five steps of 0.1 s that sum to
    // slightly under 0.5 still count as 0.5.
    const double end = Time::UnscaledTime() + seconds - 1e-6;
    while (Time::UnscaledTime() < end) {
        const double before = Time::UnscaledTime();
        Frame();
        // A step that moves no time would never reach the end.
        if (!(Time::UnscaledTime() > before)) return;
    }
}
} // namespace

float InputDriver::FrameSeconds() { return g_FrameSeconds; }
void InputDriver::SetFrameSeconds(float seconds) {
    if (seconds > 0) g_FrameSeconds = seconds;
}
void InputDriver::SetFrameStep(std::function<void()> step) { g_FrameStep = std::move(step); }

bool InputDriver::ScreenCenterOf(const SceneObject* obj, Vector2& screenPoint) {
    if (!obj || !obj->GetTransform()->IsRect()) return false;
    Canvas* canvas = CanvasAbove(obj);
    if (!canvas) return false;
    // Where the player sees it: after the layout the next drawing would use.
    Canvas::ForceUpdateCanvases();
    // A nested canvas is drawn through its root, so the root decides the camera; an overlay root
    // uses none.
    Canvas* root = canvas->RootCanvas();
    Camera* camera = root->RenderMode() == kRENDER_MODE::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
    Vector3 corners[4];
    obj->GetTransform()->GetWorldCorners(corners);
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    screenPoint = RectTransformUtility::WorldToScreenPoint(camera, centre);
    return true;
}

bool InputDriver::Tap(std::string_view path) {
    if (Refuse("a tap")) return false;
    Ref<SceneObject> target = FindPath(path, "tap");
    return target && Tap(target);
}

bool InputDriver::Tap(const Ref<SceneObject>& target) {
    Vector2 p;
    // Refuse is tested first because Locate forces a canvas update, which should not happen in a
    // refused call.
    if (Refuse("a tap") || !Locate(target, "a tap", p)) return false;
    return TapAt(p);
}

bool InputDriver::TapAt(Vector2 p) {
    if (Refuse("a tap")) return false;
    WarnWithoutEventSystem();
    // The finger can be reused right after an earlier gesture, because BeginFrame removes ended
    // touches before it applies new feeds. True means the gesture was played, not that some object
    // took it.
    Input::BeginTouch(kFINGER, p);
    Frame();
    Input::EndTouch(kFINGER);
    Frame();
    return true;
}

bool InputDriver::PressAndHold(std::string_view path, float seconds) {
    if (Refuse("a press")) return false;
    Ref<SceneObject> target = FindPath(path, "press");
    return target && PressAndHold(target, seconds);
}

bool InputDriver::PressAndHold(const Ref<SceneObject>& target, float seconds) {
    Vector2 p;
    if (Refuse("a press") || !Locate(target, "a press", p)) return false;
    return PressAndHoldAt(p, seconds);
}

bool InputDriver::PressAndHoldAt(Vector2 p, float seconds) {
    if (Refuse("a press")) return false;
    WarnWithoutEventSystem();
    Input::BeginTouch(kFINGER, p);
    Frame();
    // The frame above already counts towards the hold. With 0.1 s frames, a 0.5 s hold runs that
    // one and four more, then releases; a hold of one frame or less equals a tap.
    if (seconds > g_FrameSeconds) FramesFor(seconds - g_FrameSeconds);
    Input::EndTouch(kFINGER);
    Frame();
    return true;
}

bool InputDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    if (Refuse("a drag")) return false;
    Ref<SceneObject> target = FindPath(path, "drag");
    return target && Drag(target, delta, frames);
}

bool InputDriver::Drag(const Ref<SceneObject>& target, Vector2 delta, int frames) {
    Vector2 p;
    if (Refuse("a drag") || !Locate(target, "a drag", p)) return false;
    return DragAt(p, p + delta, frames);
}

bool InputDriver::DragAt(Vector2 from, Vector2 to, int frames) {
    if (Refuse("a drag")) return false;
    WarnWithoutEventSystem();
    if (frames < 1) frames = 1;
    Input::BeginTouch(kFINGER, from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1 because the touch already began at from. Four frames from x 0 to 100 move to
        // 25, 50, 75 and 100, so the release happens exactly at the target. The cast avoids an
        // integer division that would give 0 until the last step.
        Input::MoveTouch(kFINGER, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        Frame();
    }
    Input::EndTouch(kFINGER);
    Frame();
    return true;
}

bool InputDriver::Scroll(std::string_view path, Vector2 delta) {
    if (Refuse("a scroll")) return false;
    Ref<SceneObject> target = FindPath(path, "scroll");
    return target && Scroll(target, delta);
}

bool InputDriver::Scroll(const Ref<SceneObject>& target, Vector2 delta) {
    Vector2 p;
    if (Refuse("a scroll") || !Locate(target, "a scroll", p)) return false;
    return ScrollAt(p, delta);
}

bool InputDriver::ScrollAt(Vector2 p, Vector2 delta) {
    if (Refuse("a scroll")) return false;
    WarnWithoutEventSystem();
    // Both feeds are applied in the same frame, the position first, so the wheel movement lands at
    // p. The mouse counts as present from then on.
    Input::SetMousePosition(p);
    Input::Scroll(delta);
    Frame();
    return true;
}

bool InputDriver::TypeText(std::string_view text) {
    if (Refuse("typing")) return false;
    EventSystem* es = EventSystem::Current();
    SceneObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    // A field on the selected object wins over a focused one; if it is inactive, typing fails
    // without trying others.
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // A field focused by a tap holds the keyboard even when it is not the selection.
    if (!field)
        for (InputField* f : FindObjectsOfType<InputField>())
            if (f->IsFocused()) {
                field = f;
                break;
            }
    if (!field || !field->IsActiveAndEnabled()) {
        Log::Error("InputDriver: typing needs a selected or focused input field");
        return false;
    }
    field->AppendTextFromInput(text);
    Frame();
    return true;
}

bool InputDriver::PressKey(kKEY_CODE key) {
    if (Refuse("a key press")) return false;
    // Separate frames let game code see the down mark in the first and the up mark in the second.
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    Frame();
    return true;
}

} // namespace engine
