/*
 * Feeds keys, mouse buttons, wheel steps and touches into the static Input and checks what a game
 * reads over the frames that follow. What is fed shows in the next frame stepped, by Frame or by
 * an InputDriver gesture; down and up marks last for that frame, while held state stays until a
 * release or Engine::Reset. Some tests read after Frame has returned, others through an InputProbe
 * that samples from Update, in the middle of the frame.
 */
#include <functional>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

// Reads the input as game code does, from Update, once per frame.
class InputProbe : public Behaviour {
public:
    std::function<void()> Read;

protected:
    void Update() override {
        // Calling an empty std::function throws, so a probe without a reader does nothing.
        if (Read) Read();
    }
};

class InputTest : public EngineTest {
protected:
    // Callers capture their locals by reference, so the frames that run the reader must be stepped
    // inside the test body.
    InputProbe* Probe(std::function<void()> read) {
        auto* p = SceneObject::Create("Probe")->AddComponent<InputProbe>();
        p->Read = std::move(read);
        return p;
    }
};

TEST_F(InputTest, BackKeyReadsPressedForExactlyOneFrame) {
    int downFrames = 0, upFrames = 0, heldFrames = 0;
    Probe([&] {
        // A bool adds 0 or 1, so each sum is the number of frames in which the key read true.
        downFrames += Input::GetKeyDown(kKEY_CODE::Escape);
        upFrames += Input::GetKeyUp(kKEY_CODE::Escape);
        heldFrames += Input::GetKey(kKEY_CODE::Escape);
    });
    Frame();
    ASSERT_TRUE(InputDriver::PressBack());
    // PressBack has stepped its own frames already. These extra ones would push a count above 1 if
    // a mark stayed on.
    Engine::StepFrames(5);
    EXPECT_EQ(downFrames, 1);
    EXPECT_EQ(upFrames, 1);
    // Held is 1 and not 2 because GetKey already reads false in the frame that shows the release.
    EXPECT_EQ(heldFrames, 1);

    // Down and up fed before one frame still show as two frames.
    Input::PressKey(kKEY_CODE::LeftShift);
    Input::ReleaseKey(kKEY_CODE::LeftShift);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(kKEY_CODE::LeftShift));
    EXPECT_TRUE(Input::GetKey(kKEY_CODE::LeftShift));
    EXPECT_FALSE(Input::GetKeyUp(kKEY_CODE::LeftShift));
    // The release fed before the first frame takes effect only here, so code that reads once per
    // frame does not miss the press.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(kKEY_CODE::LeftShift));
    EXPECT_TRUE(Input::GetKeyUp(kKEY_CODE::LeftShift));
    EXPECT_FALSE(Input::GetKey(kKEY_CODE::LeftShift));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(kKEY_CODE::LeftShift));
}

TEST_F(InputTest, MouseButtonsWheelAndPositionPerFrame) {
    struct Row {
        bool Down[3], Held[3], Up[3];
        float Wheel;
    };
    std::vector<Row> rows;
    Probe([&] {
        // Value-initialised, so every flag starts false and the wheel at 0.
        Row r{};
        for (int b = 0; b < 3; ++b) {
            r.Down[b] = Input::GetMouseButtonDown(b);
            r.Held[b] = Input::GetMouseButton(b);
            r.Up[b] = Input::GetMouseButtonUp(b);
        }
        r.Wheel = Input::MouseScrollDelta().y;
        rows.push_back(r);
    });
    Input::SetMousePosition({10, 20});
    Input::PressMouseButton(1);
    Input::Scroll({0, 2});
    Input::Scroll({0, 1});
    Frame();
    Input::PressMouseButton(2);
    Frame();
    Input::ReleaseMouseButton(1);
    Input::ReleaseMouseButton(2);
    Frame();
    Frame();
    // One row per frame: button 1 pressed, button 2 pressed while 1 is held, both released,
    // nothing fed.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].Down[1] && rows[0].Held[1] && !rows[0].Up[1]);
    EXPECT_FLOAT_EQ(rows[0].Wheel, 3.0f) << "wheel steps of one frame add up";
    EXPECT_FLOAT_EQ(rows[1].Wheel, 0.0f) << "and last that frame only";
    EXPECT_TRUE(!rows[1].Down[1] && rows[1].Held[1] && rows[1].Down[2]);
    EXPECT_TRUE(rows[2].Up[1] && rows[2].Up[2] && !rows[2].Held[1] && !rows[2].Held[2]);
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(rows[3].Down[b] || rows[3].Held[b] || rows[3].Up[b]);
    EXPECT_FALSE(rows[0].Down[0] || rows[0].Held[0]);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    EXPECT_TRUE(Input::MousePresent());
    // A button number above or below the range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstWorksTheMouse) {
    // The finger id is chosen by the caller, while GetTouch takes an index: finger 3 is found at
    // index 0.
    Input::BeginTouch(3, {100, 100});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Began);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 3);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::MousePresent()) << "a finger is no mouse for the event system";

    Input::BeginTouch(4, {500, 500});
    // From (100, 100) to (130, 90) gives the delta (30, -10) checked below.
    Input::MoveTouch(3, {130, 90});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(30, -10));
    EXPECT_EQ(Input::GetTouch(1).Phase, kTOUCH_PHASE::Began);
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 90)) << "the first finger moves the mouse, the second does not";

    // Nothing is fed for this frame, so the phase falls back to Stationary and the delta to zero,
    // while the first finger still holds button 0.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Stationary);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::EndTouch(3);
    Input::CancelTouch(4);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2) << "ended touches stay for the frame they end in";
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, kTOUCH_PHASE::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).FingerId, 0) << "out of range reads a default touch";

    // A finger put down and lifted before one frame still begins first.
    Input::BeginTouch(1, {1, 1});
    Input::EndTouch(1);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Began);
    // The lift was queued behind the start and shows one frame later, as with the key pressed and
    // released before one frame.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, kTOUCH_PHASE::Ended);
}

TEST_F(InputTest, ResetForgetsHeldAndQueuedInput) {
    Input::PressKey(kKEY_CODE::Escape);
    Input::BeginTouch(0, {1, 1});
    Frame();
    // Return is still queued when Reset runs, while Escape and the finger have been through a
    // frame and are held. Both kinds of state have to go.
    Input::PressKey(kKEY_CODE::Return);
    Engine::Reset();
    Frame();
    EXPECT_FALSE(Input::GetKey(kKEY_CODE::Escape));
    EXPECT_FALSE(Input::GetKeyDown(kKEY_CODE::Return));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(kKEY_CODE::None));
    EXPECT_FALSE(Input::GetKeyDown(kKEY_CODE::Count));
}

TEST_F(InputTest, AFrameMarkLastsOneFrameThoughNothingIsFedAfterIt) {
    // What one frame's feed marks, read over that frame and the quiet frames after it.
    struct Marks {
        bool KeyDown, KeyUp, MouseDown, MouseUp, AnyKeyDown;
        float Wheel;
        // Compares all members in turn, and lets whole vectors of Marks be compared below.
        bool operator==(const Marks&) const = default;
    };
    auto read = [] {
        // Filled by position, so the order must follow the members of Marks. The same goes for the
        // expected values in the table.
        return Marks{Input::GetKeyDown(kKEY_CODE::Return), Input::GetKeyUp(kKEY_CODE::Return), Input::GetMouseButtonDown(0),
                     Input::GetMouseButtonUp(0), Input::AnyKeyDown(), Input::MouseScrollDelta().y};
    };
    struct Case {
        const char* Feed;
        std::function<void()> Before; // fed and played out before the frame under test
        std::function<void()> Apply;
        Marks First;
    };
    const Marks none{};
    // Presses also set AnyKeyDown, releases and the wheel do not. A single touch reads as mouse
    // button 0.
    const Case cases[] = {
        {"key down", [] {}, [] { Input::PressKey(kKEY_CODE::Return); }, {true, false, false, false, true, 0}},
        {"key up", [] { Input::PressKey(kKEY_CODE::Return); }, [] { Input::ReleaseKey(kKEY_CODE::Return); }, {false, true, false, false, false, 0}},
        {"button down", [] {}, [] { Input::PressMouseButton(0); }, {false, false, true, false, true, 0}},
        {"button up", [] { Input::PressMouseButton(0); }, [] { Input::ReleaseMouseButton(0); }, {false, false, false, true, false, 0}},
        {"wheel", [] {}, [] { Input::Scroll({0, 2}); }, {false, false, false, false, false, 2}},
        {"touch", [] {}, [] { Input::BeginTouch(1, {5, 5}); }, {false, false, true, false, true, 0}},
        {"touch lifted", [] { Input::BeginTouch(1, {5, 5}); }, [] { Input::EndTouch(1); }, {false, false, false, true, false, 0}},
    };
    for (const Case& c : cases) {
        c.Before();
        // The marks left by Before have run out after two frames, so only its held state remains:
        // for "key up" the key is down, but no longer newly down.
        Engine::StepFrames(2);
        c.Apply();
        std::vector<Marks> seen;
        for (int f = 0; f < 3; ++f) {
            Frame();
            // Read after Frame has returned, so a mark is still visible between frames and it is
            // the next frame, even a quiet one, that has to clear it.
            seen.push_back(read());
        }
        EXPECT_EQ(seen, (std::vector<Marks>{c.First, none, none})) << c.Feed;
        // Without this the key held by one case would still be down when the next case presses it
        // again.
        Engine::Reset();
    }
}
