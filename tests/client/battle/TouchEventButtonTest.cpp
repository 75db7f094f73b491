/*
 * Feeds simulated touches to a press button and checks which reports it raises and in what order.
 * Each of the four events appends its word to one string, so a case compares the whole sequence at
 * once and an extra or missing report shows up. Input takes effect when a frame runs, and the
 * fixed frame length makes hold times exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/battle/TouchEventButton.h"
#include "engine/input/InputTestSupport.h"

namespace {

// One press button in the middle of the screen, on a clock of 1/64 s frames
// (exact in binary, so 45 frames are the first to reach 0.7 s).
class TouchEventButtonTest : public UITest {
public:
    // The long press limit lies between two frame counts: 44 frames are 0.6875 s and 45 are
    // 0.703125 s.
    static constexpr float kFRAME = 1.0f / 64;
    static constexpr int kFINGER = 0;

    void SetUp() override {
        UITest::SetUp();
        reports.clear();
        // The input driver gets the same frame length, so its holds, drags and taps run on the
        // clock the tests count in.
        engine::InputDriver::SetFrameSeconds(kFRAME);
        button = MakeImage("Button", Root())->AddComponent<TouchEventButton>();
        button->OnPress.Add([this] { Note("press"); });
        button->OnClick.Add([this] { Note("click"); });
        button->OnLongClick.Add([this] { Note("long"); });
        button->OnRelease.Add([this] { Note("release"); });
        Frame(kFRAME);
    }
    // Puts a space only between words, so the text equals the expected string with nothing to
    // trim.
    void Note(const char* what) { reports += reports.empty() ? what : std::string(" ") + what; }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(kFRAME);
    }
    static void Down(int finger, engine::Vector2 at = Centre()) {
        // The touch is only entered here; the frame after it lets the button see it. Move and Up
        // work the same way.
        engine::Input::BeginTouch(finger, at);
        Frame(kFRAME);
    }
    static void Move(int finger, engine::Vector2 to) {
        engine::Input::MoveTouch(finger, to);
        Frame(kFRAME);
    }
    static void Up(int finger) {
        engine::Input::EndTouch(finger);
        Frame(kFRAME);
    }
    // Held for `frames` frames after the one the finger lands in.
    void Hold(int frames) { ASSERT_TRUE(engine::InputDriver::PressAndHold(button->GetSceneObject(), (frames + 1) * kFRAME)); }

    TouchEventButton* button = nullptr;
    std::string reports;
};

TEST_F(TouchEventButtonTest, EachGestureReportsWhatAFingerMeant) {
    struct Case {
        const char* gesture;
        std::function<void(TouchEventButtonTest&)> play;
        const char* reports;
    };
    // Hold(45) reaches the limit, so a long press replaces both click and release, while Hold(44)
    // still ends as a click. A drag of 12 px keeps the click, and one more pixel drops click and
    // release alike.
    const Case cases[] = {
        {"held 0.7 s", [](TouchEventButtonTest& t) { t.Hold(45); }, "press long"},
        {"released at 0.69 s", [](TouchEventButtonTest& t) { t.Hold(44); }, "press click release"},
        {"dragged 12 px", [](TouchEventButtonTest& t) { engine::InputDriver::Drag(t.button->GetSceneObject(), {12, 0}, 1); },
         "press click release"},
        {"dragged 13 px", [](TouchEventButtonTest& t) { engine::InputDriver::Drag(t.button->GetSceneObject(), {13, 0}, 1); },
         "press"},
        {"slid off",
         [](TouchEventButtonTest&) {
             Down(kFINGER);
             Move(kFINGER, Centre() + engine::Vector2(400, 0));
             Up(kFINGER);
         },
         "press release"},
        {"a second finger",
         [](TouchEventButtonTest&) {
             Down(kFINGER);
             // The second finger lands and lifts without any report. The press belongs to the
             // first finger, and its lift brings the click.
             Down(kFINGER + 1);
             Up(kFINGER + 1);
             Up(kFINGER);
         },
         "press click release"},
        {"focus lost mid-press",
         [](TouchEventButtonTest&) {
             Down(kFINGER);
             // The press ends here with its release, so the lift that follows adds neither a click
             // nor a second release.
             engine::Engine::SetApplicationFocus(false);
             Up(kFINGER);
             engine::Engine::SetApplicationFocus(true);
         },
         "press release"},
        // The loss releases; a tap within 0.12 s is ignored, the next release
        // after that raises no click, the one after does.
        {"focus regained",
         [](TouchEventButtonTest& t) {
             engine::Engine::SetApplicationFocus(false);
             engine::Engine::SetApplicationFocus(true);
             engine::InputDriver::Tap(t.button->GetSceneObject());
             // Eight frames alone are 0.125 s, so the next tap falls outside the 0.12 s however
             // long the ignored tap took.
             Frames(8);
             engine::InputDriver::Tap(t.button->GetSceneObject());
             engine::InputDriver::Tap(t.button->GetSceneObject());
         },
         "release press release press click release"},
        {"disabled mid-press",
         [](TouchEventButtonTest& t) {
             Down(kFINGER);
             Frames(5);
             // Disabling drops the press without a release. Enabling again does not resume it: the
             // finger stays down well past 0.7 s, yet neither a long press nor a release is
             // reported.
             t.button->SetEnabled(false);
             t.button->SetEnabled(true);
             Frames(50);
             Up(kFINGER);
         },
         "press"},
    };
    for (const Case& c : cases) {
        // Every case gets a new button and an empty report string. This comes on top of the pair
        // that gtest runs around the test, so SetUp and TearDown must work when called repeatedly.
        SetUp();
        c.play(*this);
        // 50 frames are about 0.78 s, longer than a long press needs, so a press still being timed
        // would show up in the reports.
        Frames(50);
        EXPECT_EQ(reports, c.reports) << c.gesture;
        EXPECT_FALSE(button->IsPointerDown()) << c.gesture;
        TearDown();
    }
}

// Only the release path reads the flag: the finger's lift ends the press as a
// slide-off does, without a click.
TEST_F(TouchEventButtonTest, ANonInteractableButtonIsPressedButNeverClicked) {
    button->SetInteractable(false);
    engine::InputDriver::Tap(button->GetSceneObject());
    Frames(50);
    EXPECT_EQ(reports, "press release");
    button->SetInteractable(true);
    engine::InputDriver::Tap(button->GetSceneObject());
    // The string still holds the first tap's reports. The second tap adds a click, so the flag
    // takes effect again on the same button as soon as it is set back.
    EXPECT_EQ(reports, "press release press click release");
}

} // namespace
