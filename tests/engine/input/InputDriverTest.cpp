/*
 * Drives taps, holds, drags, scrolls, typing and the back key through InputDriver and checks what
 * the UI components, the log and the frame counter show afterwards. Each test builds its objects
 * under the UITest canvas, names them by a path such as "Canvas/Ok" or by a Ref, and reads press
 * counts, text or selection. Gestures step their own frames, so only the nesting test calls Frame
 * itself. The frame length and frame step are set through static calls on InputDriver, so the
 * tests that change them set them back.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"

using namespace engine;

class InputDriverTest : public UITest {};

// Remembers how long the pointer stayed down.
class HoldRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // -1 means the event has not come yet, which the hold test rules out for DownAt before it
    // compares the two.
    double DownAt = -1, UpAt = -1;
    void OnPointerDown(PointerEventData&) override { DownAt = Time::UnscaledTime(); }
    void OnPointerUp(PointerEventData&) override { UpAt = Time::UnscaledTime(); }
};

TEST_F(InputDriverTest, RefusesMissingDestroyedInactiveAndOffCanvasTargetsWithOneError) {
    Button* button = MakeButton("Ok", Root());
    // Created without a parent, so it lies under no canvas.
    SceneObject* loose = SceneObject::CreateUI("Loose");
    Ref<SceneObject> gone = MakeImage("Gone", Root());
    // The Ref is kept after its object is destroyed, so Tap and Drag below get a handle whose
    // target is gone.
    Object::DestroyImmediate(gone.Get());
    SceneObject* hidden = MakeImage("Hidden", Root());
    hidden->SetActive(false);

    LogCapture log;
    EXPECT_FALSE(InputDriver::Tap("Canvas/Nope"));
    EXPECT_FALSE(InputDriver::Tap(gone));
    EXPECT_FALSE(InputDriver::Tap(Ref<SceneObject>(hidden)));
    EXPECT_FALSE(InputDriver::Tap(Ref<SceneObject>(loose)));
    EXPECT_FALSE(InputDriver::PressAndHold("Canvas/Nope", 1));
    EXPECT_FALSE(InputDriver::Drag(gone, {10, 0}));
    EXPECT_FALSE(InputDriver::Scroll("Canvas/Nope", {0, 1}));
    // One error for each refused call: four taps, a hold, a drag and a scroll. Three of them, the
    // first tap, the hold and the scroll, use the path "Canvas/Nope".
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 7);
    EXPECT_EQ(log.CountContaining("Canvas/Nope"), 3);
    EXPECT_EQ(button->PressCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0) << "a refused gesture steps no frame";
}

TEST_F(InputDriverTest, GesturesAreRefusedInsideAFrame) {
    Button* button = MakeButton("Ok", Root());
    struct Nested : Behaviour {
        bool Result = true;
        // Update runs while Frame is stepping, so this tap comes from inside a frame. Result
        // starts as true, so a false can only come from the refusal.
        void Update() override { Result = InputDriver::Tap("Canvas/Ok"); }
    };
    auto* n = SceneObject::Create("Nested")->AddComponent<Nested>();
    LogCapture log;
    Frame();
    // Switched off before the tap below, because that tap steps frames and Update would ask for
    // another nested tap in each.
    n->SetEnabled(false);
    EXPECT_FALSE(n->Result);
    EXPECT_EQ(log.CountContaining("inside a frame"), 1);
    EXPECT_TRUE(InputDriver::Tap("Canvas/Ok"));
    EXPECT_EQ(button->PressCount(), 1);
}

TEST_F(InputDriverTest, PressAndHoldKeepsThePointerDownForTheSeconds) {
    auto* hold = MakeImage("Long", Root())->AddComponent<HoldRecorder>();
    // At 0.1 s a frame the 1.5 s hold spans 15 frame lengths.
    InputDriver::SetFrameSeconds(0.1f);
    ASSERT_TRUE(InputDriver::PressAndHold("Canvas/Long", 1.5f));
    // Set back ahead of ASSERT_GE, which leaves the test when it fails.
    InputDriver::SetFrameSeconds(1.0f / 60.0f);
    ASSERT_GE(hold->DownAt, 0);
    EXPECT_NEAR(hold->UpAt - hold->DownAt, 1.5, 1e-4);
}

// A frame step set by a runner steps every frame of every gesture, a hold's
// included, and the gestures still do what they do.
TEST_F(InputDriverTest, EveryGestureFrameGoesThroughTheFrameStepSet) {
    Button* button = MakeButton("Ok", Root());
    auto* hold = MakeImage("Long", Root(), {0, -200})->AddComponent<HoldRecorder>();
    int stepped = 0;
    // As a runner sets them: its own frame, and its length.
    InputDriver::SetFrameSeconds(0.05f);
    // The step holds a reference to the local counter, so it has to be cleared with nullptr before
    // this test returns.
    InputDriver::SetFrameStep([&stepped] {
        ++stepped;
        // The same 0.05 as given to SetFrameSeconds, so the frames counted for the hold and the
        // time they take agree.
        Engine::Step(0.05f);
    });
    const long long before = Time::FrameCount();
    EXPECT_TRUE(InputDriver::Tap("Canvas/Ok"));
    EXPECT_EQ(button->PressCount(), 1);
    EXPECT_TRUE(InputDriver::PressAndHold("Canvas/Long", 0.5f));
    EXPECT_NEAR(hold->UpAt - hold->DownAt, 0.5, 1e-4);
    EXPECT_TRUE(InputDriver::Drag("Canvas/Long", {5, 0}, 3));
    EXPECT_TRUE(InputDriver::PressBack());
    InputDriver::SetFrameStep(nullptr);
    InputDriver::SetFrameSeconds(1.0f / 60.0f);
    EXPECT_EQ(stepped, Time::FrameCount() - before) << "no frame stepped past the step that was set";
    // A tap takes 2 frames, down and up. The 0.5 s hold takes one to press, nine more held and one
    // to release, which puts the release 10 frames of 0.05 s after the press. The drag has its 3
    // moves between press and release, and the back key takes 2: 2 + 11 + 5 + 2 = 20.
    EXPECT_EQ(stepped, 2 + (1 + 9 + 1) + (1 + 3 + 1) + 2);
    EXPECT_TRUE(InputDriver::Tap("Canvas/Ok"));
    EXPECT_EQ(Time::FrameCount() - before, stepped + 2) << "without a step the engine steps the gesture";
}

TEST_F(InputDriverTest, TapsTheCentreOfARectangleUnderAScaledCanvas) {
    auto* scaler = m_Canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(kSCALE_MODE::ScaleWithScreenSize);
    // Half of 1920 x 1080 in both directions, so the scale is 2 and 100 units cover 200 pixels.
    scaler->SetReferenceResolution({960, 540});
    Canvas::ForceUpdateCanvases();
    Button* corner = MakeButton("Corner", Root(), {}, {100, 100});
    // Anchors and pivot at (1, 1) with no offset pin the button to the top right corner. It covers
    // x 1720 to 1920 and y 880 to 1080, with its centre at (1820, 980).
    corner->GetTransform()->SetAnchorMin({1, 1});
    corner->GetTransform()->SetAnchorMax({1, 1});
    corner->GetTransform()->SetPivot({1, 1});
    Vector2 p;
    ASSERT_TRUE(InputDriver::ScreenCenterOf(corner->GetSceneObject(), p));
    EXPECT_NEAR(p.x, 1920 - 100, 1e-3) << "100 units at scale 2 from the right edge";
    EXPECT_NEAR(p.y, 1080 - 100, 1e-3);
    InputDriver::Tap("Canvas/Corner");
    EXPECT_EQ(corner->PressCount(), 1);
    // x is 1710 here, 10 pixels left of the button's edge at 1720.
    InputDriver::TapAt({1920 - 210, 1080 - 100});
    EXPECT_EQ(corner->PressCount(), 1) << "just outside the scaled rectangle";
}

TEST_F(InputDriverTest, TypesIntoTheSelectedOrFocusedInputField) {
    SceneObject* nameObj = MakeImage("Name", Root(), {0, 200});
    auto* name = nameObj->AddComponent<InputField>();
    name->SetCharacterLimit(5);
    auto* pin = MakeImage("Pin", Root(), {0, -200})->AddComponent<InputField>();
    std::string changed;
    name->OnValueChanged().AddListener([&](const std::string& t) { changed = t; });

    LogCapture log;
    EXPECT_FALSE(InputDriver::TypeText("abc")) << "nothing holds the keyboard yet";
    EXPECT_EQ(log.CountContaining("typing"), 1);

    m_EventSystem->SetSelectedGameObject(nameObj);
    ASSERT_TRUE(InputDriver::TypeText("Hello, world"));
    EXPECT_EQ(name->GetText(), "Hello") << "typing keeps to the field's limit";
    EXPECT_EQ(changed, "Hello");
    EXPECT_EQ(pin->GetText(), "");

    // Drops both the selection and the focus, so the text typed below cannot reach this field by
    // either way.
    m_EventSystem->SetSelectedGameObject(nullptr);
    name->DeactivateInputField();
    ASSERT_TRUE(InputDriver::Tap("Canvas/Pin"));
    ASSERT_TRUE(InputDriver::TypeText("42"));
    EXPECT_EQ(pin->GetText(), "42");
    EXPECT_EQ(name->GetText(), "Hello");
}

TEST_F(InputDriverTest, TappingElsewhereDeselectsTheFocusedField) {
    auto* fieldObj = engine::SceneObject::CreateUI("Field", m_Canvas->GetTransform());
    // The field covers x -400 to -200 from the centre and the button 200 to 400, so neither tap
    // can hit the other.
    fieldObj->GetTransform()->SetAnchoredPosition({-300, 0});
    fieldObj->GetTransform()->SetSizeDelta({200, 60});
    fieldObj->AddComponent<engine::Image>();
    auto* field = fieldObj->AddComponent<engine::InputField>();
    auto* buttonObj = engine::SceneObject::CreateUI("Button", m_Canvas->GetTransform());
    buttonObj->GetTransform()->SetAnchoredPosition({300, 0});
    buttonObj->GetTransform()->SetSizeDelta({200, 60});
    buttonObj->AddComponent<engine::Image>();
    auto* button = buttonObj->AddComponent<engine::Button>();

    using engine::InputDriver;
    ASSERT_TRUE(InputDriver::Tap(engine::Ref<engine::SceneObject>(fieldObj)));
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), fieldObj);
    EXPECT_TRUE(field->IsSelected());
    ASSERT_TRUE(InputDriver::Tap(engine::Ref<engine::SceneObject>(buttonObj)));
    EXPECT_EQ(m_EventSystem->CurrentSelectedGameObject(), buttonObj);
    EXPECT_FALSE(field->IsSelected()) << "the field hears that it lost the selection";
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(button->IsSelected());
}
