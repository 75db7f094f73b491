/*
 * Gives the UI input tests a ready scene and a shared record of events. Recorder components append
 * each event they receive to one log under the name of their object, and tests compare that log or
 * count entries in it. UITest builds the event system and the canvas and empties the log around
 * each test. Entries are told apart by object name alone, so recorders in one test need different
 * names.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

// Every event any recorder received, as "object:event", in order.
inline std::vector<std::string>& EventLog() {
    // Built on the first call. The function is inline, so all test files that include this header
    // share the one log.
    static std::vector<std::string> log;
    return log;
}

inline int CountEvents(const std::string& entry) {
    int n = 0;
    // Matches the whole entry: counting "Ok:click" does not pick up "Ok:clicked".
    for (auto& e : EventLog()) n += e == entry;
    return n;
}

class ClickRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        // Overwritten by each click, so it holds the count of the latest one only.
        LastClickCount = e.ClickCount;
        Note("click");
    }
    int LastClickCount = 0;

protected:
    void Note(const char* what) { EventLog().push_back(Name() + ":" + what); }
};

class HoverRecorder : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void OnPointerEnter(engine::PointerEventData&) override { EventLog().push_back(Name() + ":enter"); }
    void OnPointerExit(engine::PointerEventData&) override { EventLog().push_back(Name() + ":exit"); }
};

class DragRecorder : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IScrollHandler {
public:
    // Sum of the deltas passed to OnDrag. The begin and end events add nothing to it, and nothing
    // here sets it back to zero.
    engine::Vector2 Travelled;
    void OnBeginDrag(engine::PointerEventData&) override { EventLog().push_back(Name() + ":begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        Travelled += e.Delta;
        EventLog().push_back(Name() + ":drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { EventLog().push_back(Name() + ":end"); }
    void OnScroll(engine::PointerEventData& e) override {
        // The cast cuts towards zero: 1.0 is logged as "scroll1", -1.0 as "scroll-1" and 0.5 as
        // "scroll0".
        EventLog().push_back(Name() + ":scroll" + std::to_string(static_cast<int>(e.ScrollDelta.y)));
    }
};

class SelectRecorder : public engine::Behaviour, public engine::ISelectHandler, public engine::IDeselectHandler {
public:
    void OnSelect(engine::PointerEventData&) override { EventLog().push_back(Name() + ":select"); }
    void OnDeselect(engine::PointerEventData&) override { EventLog().push_back(Name() + ":deselect"); }
};

// An overlay canvas over the default 1920 x 1080 screen and an event system.
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied after the base set-up, so nothing logged before this point counts towards the
        // test.
        EventLog().clear();
        m_EventSystem = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        m_Canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        EventLog().clear();
        EngineTest::TearDown();
    }

    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI(name);
        auto* canvas = obj->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        obj->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    // A rectangle with an image, centred at the offset from its parent's centre.
    static engine::SceneObject* MakeImage(const std::string& name, engine::Transform* parent,
                                          engine::Vector2 offset = {}, engine::Vector2 size = {200, 100}) {
        // With the default size and an offset of (0, -200) on an unscaled root canvas, the image
        // covers x 860 to 1060 and y 290 to 390.
        engine::SceneObject* obj = engine::SceneObject::CreateUI(name, parent);
        obj->GetTransform()->SetAnchoredPosition(offset);
        obj->GetTransform()->SetSizeDelta(size);
        obj->AddComponent<engine::Image>();
        return obj;
    }
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 offset = {},
                                      engine::Vector2 size = {200, 100}) {
        auto* button = MakeImage(name, parent, offset, size)->AddComponent<engine::Button>();
        // The name is captured by value because the listener outlives this call. It logs "clicked"
        // where ClickRecorder logs "click", so a button's press and a plain pointer click on one
        // object stay distinct.
        button->OnClick().AddListener([name] { EventLog().push_back(name + ":clicked"); });
        return button;
    }
    // Usable only after SetUp has created the canvas.
    engine::Transform* Root() const { return m_Canvas->GetTransform(); }
    // Half of the 1920 x 1080 screen, in pixels.
    static engine::Vector2 Centre() { return {960, 540}; }

    engine::EventSystem* m_EventSystem = nullptr;
    engine::Canvas* m_Canvas = nullptr;
};
