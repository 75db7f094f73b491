/*
 * Sends simulated touches, mouse moves and wheel steps through the event system and checks which
 * object receives what. The tests build small hierarchies, act through InputDriver or directly
 * through Input, and then read press counts or the event log that the recorder components share.
 * InputDriver is given a target by path or reference, but the event goes to whatever is on top at
 * that point, which several cases rely on. After a direct call to Input, a Frame() has to run
 * before the event system acts on it.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

// Adds nothing to UITest; it only gives these tests a suite name of their own.
class EventSystemTest : public UITest {};

TEST_F(EventSystemTest, BlockingImageInFrontTakesTheTap) {
    Button* button = MakeButton("Ok", Root());
    // Created after the button, so it is drawn over it. It is shifted by 50 but 400 wide, and so
    // still covers the button's centre.
    SceneObject* blocker = MakeImage("Blocker", Root(), {50, 0}, {400, 300});
    // The result tells that the path was found, not that the button got the tap: it is true here
    // although the press count stays 0.
    ASSERT_TRUE(InputDriver::Tap("Canvas/Ok"));
    EXPECT_EQ(button->PressCount(), 0) << "the centre of the button is under the blocker";

    // The count is never set back, so each of the three ways to take the blocker out adds one
    // press: 1, 2, 3.
    blocker->GetComponent<Image>()->SetRaycastTarget(false);
    InputDriver::Tap("Canvas/Ok");
    EXPECT_EQ(button->PressCount(), 1);

    blocker->GetComponent<Image>()->SetRaycastTarget(true);
    blocker->SetActive(false);
    InputDriver::Tap("Canvas/Ok");
    EXPECT_EQ(button->PressCount(), 2) << "an inactive blocker blocks nothing";

    blocker->SetActive(true);
    blocker->GetComponent<Image>()->SetEnabled(false);
    InputDriver::Tap("Canvas/Ok");
    EXPECT_EQ(button->PressCount(), 3) << "nor does a disabled image";
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrPassTaps) {
    struct Case {
        bool Interactable, BlocksRaycasts, GroupEnabled;
        // The press counts expected after a single tap aimed at the inner button.
        int Inside, Behind;
    };
    const Case cases[] = {
        {true, true, true, 1, 0},
        {false, true, true, 0, 0}, // the tap lands in the group and does nothing
        {true, false, true, 0, 1}, // the group lets the tap through to what is behind
        {false, false, false, 1, 0}, // a disabled group has no say
    };
    for (const Case& c : cases) {
        UITest::SetUp(); // a fresh world per case
        // Has to come before the panel: as the earlier sibling it lies underneath, where only a
        // tap let through by the group can reach it.
        Button* behind = MakeButton("Behind", Root());
        SceneObject* panel = SceneObject::CreateUI("Panel", Root());
        panel->GetTransform()->SetSizeDelta({600, 400});
        auto* group = panel->AddComponent<CanvasGroup>();
        group->SetInteractable(c.Interactable);
        group->SetBlocksRaycasts(c.BlocksRaycasts);
        group->SetEnabled(c.GroupEnabled);
        Button* inside = MakeButton("Inside", panel->GetTransform());
        InputDriver::Tap(Ref<SceneObject>(inside->GetSceneObject()));
        // The message prints the three flags as digits, so a failure in the third case shows 101.
        EXPECT_EQ(inside->PressCount(), c.Inside) << c.Interactable << c.BlocksRaycasts << c.GroupEnabled;
        EXPECT_EQ(behind->PressCount(), c.Behind) << c.Interactable << c.BlocksRaycasts << c.GroupEnabled;
    }
}

TEST_F(EventSystemTest, NothingReachesTheUIWhileTheEventSystemIsDisabled) {
    Button* button = MakeButton("Ok", Root());
    // Logs whatever hover events reach it, so an empty log below shows that hovering is off as
    // well as clicking.
    auto* hover = button->GetSceneObject()->AddComponent<HoverRecorder>();
    (void)hover;
    m_EventSystem->SetEnabled(false);
    InputDriver::Tap("Canvas/Ok");
    InputDriver::DragAt(Centre(), Centre() + Vector2{30, 0}, 3);
    EXPECT_EQ(button->PressCount(), 0);
    EXPECT_TRUE(EventLog().empty());

    m_EventSystem->SetEnabled(true);
    InputDriver::Tap("Canvas/Ok");
    EXPECT_EQ(button->PressCount(), 1);

    // A press in progress when the system goes off is dropped: no click on release.
    Input::BeginTouch(0, Centre());
    // The press is taken in this frame, while the system is on. The system is then off for one
    // frame with the finger still down, and the release comes only after it is back on.
    Frame();
    m_EventSystem->SetEnabled(false);
    Frame();
    m_EventSystem->SetEnabled(true);
    Input::EndTouch(0);
    Frame();
    EXPECT_EQ(button->PressCount(), 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, TopmostHitWinsBySortingOrderThenSiblingOrder) {
    // Created first but sorted above: the higher sorting order wins.
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", 1);
    Button* a = MakeButton("A", high->GetTransform());
    Button* b = MakeButton("B", low->GetTransform());
    InputDriver::TapAt(Centre());
    EXPECT_EQ(a->PressCount(), 1);
    EXPECT_EQ(b->PressCount(), 0);

    // Now 0 against Low's 1, so the order turns around.
    high->SetSortingOrder(0);
    InputDriver::TapAt(Centre());
    EXPECT_EQ(b->PressCount(), 1);

    // Same sorting: later in the hierarchy is drawn over.
    high->SetSortingOrder(1);
    InputDriver::TapAt(Centre());
    EXPECT_EQ(b->PressCount(), 2);

    // Inside one canvas: the later sibling is on top, until it moves first.
    Button* first = MakeButton("First", Root());
    Button* second = MakeButton("Second", Root());
    // Both canvases go beneath the root canvas so that its buttons are hit first. Their equal
    // order keeps B over A.
    low->SetSortingOrder(-10);
    high->SetSortingOrder(-10);
    // The two buttons lie in the same place, so a tap aimed at First lands on Second.
    InputDriver::Tap("Canvas/First");
    EXPECT_EQ(second->PressCount(), 1);
    EXPECT_EQ(first->PressCount(), 0);
    second->GetTransform()->SetAsFirstSibling();
    InputDriver::Tap("Canvas/First");
    EXPECT_EQ(first->PressCount(), 1);

    // Lists every hit from top to bottom: First over Second since the move, then B over A, because
    // Low is the later of two canvases with equal order.
    auto hits = EventSystem::RaycastAll(Centre());
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.GameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "B", "A"}));
}

TEST_F(EventSystemTest, NestedCanvasSortsByItsOverrideOrElseByHierarchy) {
    SceneObject* under = MakeImage("Under", Root());
    SceneObject* nestedObj = SceneObject::CreateUI("Nested", Root());
    // Anchors from 0 to 1 with no size delta stretch the nested canvas over its whole parent, so
    // its content lies at the centre with the other two images.
    nestedObj->GetTransform()->SetAnchorMin({0, 0});
    nestedObj->GetTransform()->SetAnchorMax({1, 1});
    nestedObj->GetTransform()->SetSizeDelta({0, 0});
    auto* nested = nestedObj->AddComponent<Canvas>();
    nestedObj->AddComponent<GraphicRaycaster>();
    // Sits between Under and Over in the hierarchy, so the name on top tells which ordering was
    // applied.
    MakeImage("Inner", nestedObj->GetTransform());
    SceneObject* over = MakeImage("Over", Root());
    (void)under;
    (void)over;

    // Casts anew on each call. No frame runs between a change of sorting and the question, so the
    // raycast has to use the current order. Something must be hit at the centre, as the result is
    // dereferenced.
    auto topName = [&] { return EventSystem::RaycastTop(Centre())->Name(); };
    EXPECT_EQ(topName(), "Over") << "without an override the nested canvas draws in hierarchy order";
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(3);
    EXPECT_EQ(topName(), "Inner");
    // Below the root canvas's own order, so Inner falls behind even Under, which comes before it
    // in the hierarchy.
    nested->SetSortingOrder(-3);
    EXPECT_EQ(topName(), "Over");
    EXPECT_EQ(EventSystem::RaycastAll(Centre()).back().GameObject->Name(), "Inner");
}

TEST_F(EventSystemTest, ClickGoesToTheObjectThatTookBothDownAndUp) {
    Button* left = MakeButton("Left", Root(), {-300, 0});
    Button* right = MakeButton("Right", Root(), {300, 0});
    // Child graphics without handlers pass the events to the button.
    MakeImage("Label", left->GetTransform(), {}, {100, 50});
    InputDriver::Tap("Canvas/Left/Label");
    EXPECT_EQ(left->PressCount(), 1);

    // Uses Input directly because the finger has to go down and up in different places, which a
    // tap can't do.
    Input::BeginTouch(0, Centre() + Vector2{-300, 0});
    Frame();
    EXPECT_TRUE(left->IsPressed());
    Input::MoveTouch(0, Centre() + Vector2{300, 0});
    Frame();
    Input::EndTouch(0);
    Frame();
    // Left had only the down and Right only the up, so neither may count a press.
    EXPECT_EQ(left->PressCount(), 1);
    EXPECT_EQ(right->PressCount(), 0);
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(EventSystemTest, AQuickSecondTapOnTheSameObjectCountsTwo) {
    auto* a = MakeImage("A", Root(), {-300, 0})->AddComponent<ClickRecorder>();
    auto* b = MakeImage("B", Root(), {300, 0})->AddComponent<ClickRecorder>();
    InputDriver::Tap("Canvas/A");
    // Follows the first tap with no extra time stepped in between, so it counts as the second of a
    // pair.
    InputDriver::Tap("Canvas/A");
    EXPECT_EQ(a->LastClickCount, 2);
    InputDriver::Tap("Canvas/B");
    EXPECT_EQ(b->LastClickCount, 1) << "another object starts over";
    // Lets the time allowed for a double tap run out, so the next tap on the same object counts
    // from one again.
    Engine::StepSeconds(1);
    InputDriver::Tap("Canvas/B");
    EXPECT_EQ(b->LastClickCount, 1) << "too slow for a double tap";
}

TEST_F(EventSystemTest, HandlersBubbleToTheNearestActiveAncestor) {
    SceneObject* outer = MakeImage("Outer", Root(), {}, {600, 400});
    auto* outerRec = outer->AddComponent<ClickRecorder>();
    SceneObject* middle = MakeImage("Middle", outer->GetTransform(), {}, {400, 300});
    auto* middleRec = middle->AddComponent<ClickRecorder>();
    MakeImage("Leaf", middle->GetTransform(), {}, {100, 100});
    (void)outerRec;

    InputDriver::Tap("Canvas/Outer/Middle/Leaf");
    // The leaf has no handler, so the events climb to Middle and stop there; Outer has a recorder
    // too but hears nothing.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Middle:down", "Middle:up", "Middle:click"}));

    EventLog().clear();
    // Only the recorder is switched off. The leaf is still what gets hit, but the climb now passes
    // Middle and ends at Outer.
    middleRec->SetEnabled(false);
    InputDriver::Tap("Canvas/Outer/Middle/Leaf");
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Outer:down", "Outer:up", "Outer:click"}));
}

TEST_F(EventSystemTest, DragPassesToTheEnclosingScrollViewAndCancelsTheClick) {
    SceneObject* list = MakeImage("List", Root(), {}, {800, 800});
    // The list handles drags and the row handles presses, so one gesture has to be split between
    // two objects.
    auto* scroll = list->AddComponent<DragRecorder>();
    Button* row = MakeButton("Row", list->GetTransform(), {}, {600, 100});

    // Along the row, so that the finger lifts over it.
    InputDriver::Drag("Canvas/List/Row", {200, 0}, 5);
    // The finger lifts 200 from the row's centre, within its half width of 300, so only the drag
    // can have prevented the click.
    EXPECT_EQ(row->PressCount(), 0) << "a drag is no click";
    EXPECT_FALSE(row->IsPressed()) << "the row got its up when the drag began";
    EXPECT_EQ(CountEvents("List:begin"), 1);
    EXPECT_GE(CountEvents("List:drag"), 1);
    EXPECT_EQ(CountEvents("List:end"), 1);
    EXPECT_FLOAT_EQ(scroll->Travelled.x, 200.0f);
    EXPECT_FLOAT_EQ(scroll->Travelled.y, 0.0f);

    // A move under the drag threshold stays a tap.
    EventLog().clear();
    InputDriver::Drag("Canvas/List/Row", {5, 0}, 2);
    // Five units stay below the threshold: the list sees no begin and the row gets its click.
    EXPECT_EQ(row->PressCount(), 1);
    EXPECT_EQ(CountEvents("List:begin"), 0);
}

TEST_F(EventSystemTest, DraggingARowMovesTheScrollRectContent) {
    SceneObject* view = MakeImage("View", Root(), {}, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::CreateUI("Content", view->GetTransform());
    content->GetTransform()->SetSizeDelta({600, 2000});
    scroll->SetContent(content->GetTransform());
    scroll->SetHorizontal(false);
    // With no limits and no inertia the content neither springs back nor glides on after the
    // release, so the distance can be checked exactly.
    scroll->SetMovementType(kMOVEMENT_TYPE::Unrestricted);
    scroll->SetInertia(false);
    Button* row = MakeButton("Row", content->GetTransform(), {}, {600, 100});
    Vector2 start = content->GetTransform()->AnchoredPosition();

    // Five steps of (8, 60). The drag begins on the first one, which leaves 4 x 60 = 240 to move
    // the content.
    InputDriver::Drag(Ref<SceneObject>(row->GetSceneObject()), {40, 300}, 5);
    Vector2 moved = content->GetTransform()->AnchoredPosition() - start;
    // The content follows the finger from where the drag began: the first of the five steps.
    EXPECT_NEAR(moved.y, 240.0f, 1e-3);
    EXPECT_EQ(moved.x, 0.0f) << "horizontal scrolling is off";
    EXPECT_EQ(row->PressCount(), 0);
    EXPECT_FALSE(scroll->IsDragging());

    // Aimed at the object and not at a fixed point, so the tap follows the row to its new place,
    // 240 from the old one.
    InputDriver::Tap(Ref<SceneObject>(row->GetSceneObject()));
    EXPECT_EQ(row->PressCount(), 1) << "the row still clicks where it moved to";
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
    // Wide enough to hold both children at -300 and 300, so moving between them never leaves the
    // panel.
    SceneObject* panel = MakeImage("Panel", Root(), {}, {1000, 400});
    panel->AddComponent<HoverRecorder>();
    MakeImage("A", panel->GetTransform(), {-300, 0})->AddComponent<HoverRecorder>();
    MakeImage("B", panel->GetTransform(), {300, 0})->AddComponent<HoverRecorder>();

    Input::SetMousePosition(Centre() + Vector2{-300, 0});
    Frame();
    EXPECT_TRUE(m_EventSystem->IsPointerOverGameObject());
    Input::SetMousePosition(Centre() + Vector2{300, 0});
    Frame();
    // A corner of the screen outside the panel, so both B and the panel must be left.
    Input::SetMousePosition({5, 5});
    Frame();
    // Entering runs from the child up to the panel. Going from A to B touches only the children,
    // as the panel is a parent of both; its exit comes last, when the pointer leaves it.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit",
                                                    "Panel:exit"}));
    EXPECT_FALSE(m_EventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, WheelScrollGoesToTheScrollHandlerUnderThePointer) {
    SceneObject* list = MakeImage("List", Root(), {}, {800, 800});
    list->AddComponent<DragRecorder>();
    MakeButton("Row", list->GetTransform(), {}, {600, 100});
    ASSERT_TRUE(InputDriver::Scroll("Canvas/List/Row", {0, 3}));
    // The row has no scroll handler, so the event climbs to the list. The number in the entry is
    // the vertical amount.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"List:scroll3"}));
}

TEST_F(EventSystemTest, SelectionMovesWithSelectAndClearsOnPressElsewhere) {
    SceneObject* field = MakeImage("Field", Root(), {-300, 0});
    field->AddComponent<SelectRecorder>();
    SceneObject* other = MakeImage("Other", Root(), {300, 0});
    other->AddComponent<SelectRecorder>();

    m_EventSystem->SetSelectedGameObject(field);
    // Selecting what is already selected must log nothing, which the single Field:select below
    // confirms.
    m_EventSystem->SetSelectedGameObject(field);
    m_EventSystem->SetSelectedGameObject(other);
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), other);
    // The old object is told of its loss before the new one is told of its selection.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Field:select", "Field:deselect", "Other:select"}));

    EventLog().clear();
    InputDriver::Tap("Canvas/Other");
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), other) << "pressing the selection keeps it";
    // Nothing lies at this corner, so the press clears the selection and tells the old object.
    InputDriver::TapAt({10, 10});
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Other:deselect"}));

    m_EventSystem->SetSelectedGameObject(field);
    m_EventSystem->SetEnabled(false);
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), nullptr) << "switching the system off clears the selection";
}

// A handler that tears down the UI (and the event system) while an event runs.
class Demolisher : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    // A handle and not a pointer, so it reads as null once the target is gone. The tests point it
    // at a parent, at the handler's own object and at the event system's object.
    Ref<SceneObject> Victim;
    // Destroys already on the press when true. When false, only the click does it.
    bool OnDown = false;
    void OnPointerDown(PointerEventData&) override {
        // Takes effect before it returns. If Victim is this object or a parent of it, this handler
        // is gone afterwards, so no member may be used after the call.
        if (OnDown) Object::DestroyImmediate(Victim.Get());
    }
    void OnPointerClick(PointerEventData& e) override {
        // The check that follows reads only the event, never a member, since this handler may just
        // have been destroyed.
        Object::DestroyImmediate(Victim.Get());
        EXPECT_FALSE(e.PointerPress) << "the event's handles read as null once their target is gone";
    }
};

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheEventHolds) {
    SceneObject* panel = MakeImage("Panel", Root(), {}, {600, 400});
    panel->AddComponent<HoverRecorder>();
    SceneObject* button = MakeImage("Close", panel->GetTransform());
    auto* d = button->AddComponent<Demolisher>();
    // The parent of the clicked object, so the click handler takes itself down together with the
    // hovered panel.
    d->Victim = panel;
    LogCapture log;
    EXPECT_TRUE(InputDriver::Tap("Canvas/Panel/Close"));
    EXPECT_EQ(SceneObject::Find("Canvas/Panel"), nullptr);
    // With the path gone there is nothing to aim at, so the tap reports failure and logs it.
    EXPECT_FALSE(InputDriver::Tap("Canvas/Panel/Close"));
    EXPECT_EQ(log.CountContaining("Canvas/Panel/Close"), 1) << "a missing path logs once per tap";

    // A down handler that destroys its own object: no click, no up, nothing touched afterwards.
    SceneObject* self = MakeImage("Self", Root());
    self->AddComponent<HoverRecorder>();
    auto* s = self->AddComponent<Demolisher>();
    // The object disappears while its press is being delivered, so the rest of the tap has to cope
    // without a pressed object.
    s->OnDown = true;
    s->Victim = self;
    EXPECT_TRUE(InputDriver::Tap("Canvas/Self"));
    EXPECT_EQ(SceneObject::Find("Canvas/Self"), nullptr);

    // Destroying the event system itself in the middle of a press.
    SceneObject* trap = MakeImage("Trap", Root());
    auto* t = trap->AddComponent<Demolisher>();
    t->OnDown = true;
    // The system is destroyed inside its own dispatch of the down event.
    t->Victim = m_EventSystem->GetSceneObject();
    InputDriver::Tap("Canvas/Trap");
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_TRUE(InputDriver::Tap("Canvas/Trap")) << "a tap with no event system reaches nothing, quietly";
    // The one error is that of the missing path above. None of the destructions, nor the tap
    // without an event system, may add another.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
}
