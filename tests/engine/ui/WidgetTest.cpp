/*
 * Checks how buttons, toggles, sliders and dropdowns change their values and which listeners hear
 * of it. Tests act through setters, Press or pointer handlers called directly, and listeners write
 * into local lists or counters that are then compared, so both the order and the absence of a call
 * can be seen. Frames are stepped only where the behaviour depends on them: a group's starting
 * state, press timing and delayed destruction.
 */
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LongPressButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

class WidgetTest : public UIFixture {
protected:
    // The listener is added last, so m_Changes holds only what happens after the setup. It logs
    // the name with + for on and - for off, which puts the changes of several toggles in one
    // ordered list.
    Toggle* MakeToggle(const std::string& name, ToggleGroup* group, bool on) {
        auto* t = MakeRect(name, Root(), {50, 50})->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->OnValueChanged().AddListener([this, name](bool v) { m_Changes.push_back(name + (v ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> m_Changes;
};

TEST_F(WidgetTest, ButtonRunsTemplateListenersFirstThenRuntimeOnesInOrder) {
    auto* button = MakeRect("Button", Root(), {100, 40})->AddComponent<Button>();
    std::vector<std::string> calls;
    button->OnClick().AddListener([&] { calls.push_back("run1"); });
    // Added between runtime listeners on purpose: the kind of listener must decide the order
    // first, and the order of adding only within a kind.
    button->OnClick().AddPersistentListener([&] { calls.push_back("tmpl1"); });
    int second = button->OnClick().AddListener([&] { calls.push_back("run2"); });
    button->OnClick().AddListener([&] { calls.push_back("run3"); });
    button->OnClick().AddPersistentListener([&] { calls.push_back("tmpl2"); });

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"tmpl1", "tmpl2", "run1", "run2", "run3"}));

    calls.clear();
    // The number returned by AddListener names one listener. A second removal finds nothing and
    // returns false, and the others keep their order.
    EXPECT_TRUE(button->OnClick().RemoveListener(second));
    EXPECT_FALSE(button->OnClick().RemoveListener(second));
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"tmpl1", "tmpl2", "run1", "run3"}));

    calls.clear();
    button->OnClick().RemoveAllListeners();
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"tmpl1", "tmpl2"})) << "template listeners survive RemoveAllListeners";
}

TEST_F(WidgetTest, ButtonIgnoresPressesWhenNotInteractableInactiveOrInADisabledGroup) {
    SceneObject* panel = MakeRect("Panel", Root(), {300, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* button = MakeRect("Button", panel->GetTransform(), {100, 40})->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    group->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    auto* inner = button->GetSceneObject()->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->Press()) << "a group that ignores its parents decides alone";
    inner->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    // The inner group is still set to not interactable, but a disabled group has no say, so the
    // outer one decides again. Both must be out of the way before the button's own flag can be
    // tested alone.
    inner->SetEnabled(false);
    group->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    button->SetInteractable(true);
    panel->SetActive(false);
    EXPECT_FALSE(button->Press());
    panel->SetActive(true);
    EXPECT_TRUE(button->Press());
    // Only the press under the inner group and the last one count; a refused press must not reach
    // the listener.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ListenerThatDestroysItsButtonLetsTheOthersRun) {
    auto* button = MakeRect("Button", Root(), {100, 40})->AddComponent<Button>();
    // The Ref turns false when the button is destroyed, whereas the plain pointer would go on
    // pointing at the dead object.
    Ref<Button> ref(button);
    int after = 0;
    // Destroys the button while its own event is still calling listeners, so the event must not
    // depend on the button to reach the next one.
    button->OnClick().AddListener([&] { Object::DestroyImmediate(ref->GetSceneObject()); });
    button->OnClick().AddListener([&] { ++after; });
    button->Press();
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 1);
}

TEST_F(WidgetTest, ExclusiveToggleGroupKeepsExactlyOneOn) {
    auto* group = MakeRect("Group", Root(), {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", group, true);
    Toggle* b = MakeToggle("b", group, false);
    Toggle* c = MakeToggle("c", group, false);

    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(m_Changes, (std::vector<std::string>{"a-", "b+"}));

    m_Changes.clear();
    b->SetIsOn(false);
    EXPECT_TRUE(b->IsOn()) << "the last one on cannot be switched off";
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});

    PointerEventData click;
    c->OnPointerClick(click);
    // The first click switches c on and b off. The second would switch c off, but it is now the
    // only one on, so the group keeps it.
    c->OnPointerClick(click);
    EXPECT_TRUE(c->IsOn());
    EXPECT_FALSE(b->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    group->SetAllowSwitchOff(true);
    c->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn()) << "a group that allows switching off may have none on";
}

TEST_F(WidgetTest, SettingWithoutNotificationRaisesNothingEvenForTheOthersInTheGroup) {
    auto* group = MakeRect("Group", Root(), {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", group, true);
    Toggle* b = MakeToggle("b", group, false);
    Toggle* lone = MakeToggle("lone", nullptr, false);

    // Switching b on also switches a off, and that side change must stay silent as well.
    b->SetIsOnWithoutNotify(true);
    lone->SetIsOnWithoutNotify(true);
    lone->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(lone->IsOn());
    EXPECT_TRUE(m_Changes.empty());

    lone->SetIsOn(true);
    EXPECT_TRUE(m_Changes.empty()) << "no change, no notification";
    lone->SetIsOn(false);
    EXPECT_EQ(m_Changes, std::vector<std::string>{"lone-"});
}

TEST_F(WidgetTest, GroupStartsWithItsFirstMemberOnWhenNoneIs) {
    auto* group = MakeRect("Group", Root(), {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", group, false);
    Toggle* b = MakeToggle("b", group, false);
    // Nothing is on until the group has run in a frame; it then picks the member that joined
    // first.
    Frame();
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndMovesItsFill) {
    SceneObject* obj = MakeRect("Slider", Root(), {200, 20});
    // With no size of its own, the fill's width is just the span between its anchors.
    SceneObject* fill = MakeRect("Fill", obj->GetTransform(), {0, 0});
    auto* slider = obj->AddComponent<Slider>();
    slider->SetFillRect(fill->GetTransform());
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(12);
    // The value is already 10, a whole number, so this adds no entry to the list.
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    slider->SetValueWithoutNotify(7);
    // 12 is clamped to 10 and 2.6 is rounded to 3; the silent 7 is missing here but still moves
    // the fill.
    EXPECT_EQ(seen, (std::vector<float>{10, 3}));
    EXPECT_FLOAT_EQ(slider->Value(), 7);
    EXPECT_FLOAT_EQ(fill->GetTransform()->AnchorMax().x, 0.7f);
    // The fill covers 7 of 10, so 0.7 * 200 = 140.
    EXPECT_FLOAT_EQ(fill->GetTransform()->RectWidth(), 140);
}

TEST_F(WidgetTest, DropdownClampsItsValueAndShowsTheChosenOption) {
    SceneObject* obj = MakeRect("Dropdown", Root(), {200, 40});
    auto* dropdown = obj->AddComponent<Dropdown>();
    Text* caption = MakeText("Label", obj->GetTransform(), {200, 40}, 20, "");
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid", "High"});
    std::vector<int> seen;
    dropdown->OnValueChanged().AddListener([&](int v) { seen.push_back(v); });

    dropdown->SetValue(5);
    // Three options make 2 the last index, so 5 ends there, and listeners get the clamped value.
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "High");
    // Silent for listeners, yet the caption must still follow.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->GetText(), "Low");
    dropdown->Show();
    // Choosing an option closes the list and notifies, which gives the second entry below.
    dropdown->SelectOption(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(WidgetTest, LongPressFiresOnceInUnscaledTimeAndSwallowsTheClick) {
    auto* button = MakeRect("Hold", Root(), {100, 40})->AddComponent<LongPressButton>();
    button->SetLongPressDuration(0.5f);
    int longPresses = 0, clicks = 0;
    button->OnLongPress().AddListener([&] { ++longPresses; });
    button->OnClick().AddListener([&] { ++clicks; });
    // Scaled time stands still from here on, so the press can only ripen in unscaled time.
    Time::SetTimeScale(0);

    PointerEventData e;
    button->OnPointerDown(e);
    // 20 frames of 0.02 make 0.4 s, short of the 0.5 s needed; ten more make 0.6 s and fire it.
    Engine::StepFrames(20, 0.02f);
    EXPECT_EQ(longPresses, 0);
    Engine::StepFrames(10, 0.02f);
    EXPECT_EQ(longPresses, 1);
    // Another 0.6 s of holding would be enough for a second long press, but one press may fire
    // only once.
    Engine::StepFrames(30, 0.02f);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 0);

    button->OnPointerDown(e);
    // Only 0.1 s, and the long press before it must not swallow this click too.
    Engine::StepFrames(5, 0.02f);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1) << "a short press is a click";
    EXPECT_EQ(longPresses, 1);
}

TEST_F(WidgetTest, WidgetsWhoseTargetsWereDestroyedLeaveThemAlone) {
    SceneObject* obj = MakeRect("Widgets", Root(), {200, 40});
    SceneObject* label = MakeRect("Label", obj->GetTransform(), {10, 10});
    SceneObject* fill = MakeRect("Fill", obj->GetTransform(), {10, 10});
    SceneObject* check = MakeRect("Check", obj->GetTransform(), {10, 10});
    // The group sits outside the widgets' parent, and the toggle is made under the root, so
    // destroying the group leaves the toggle alive.
    SceneObject* groupObj = MakeRect("Group", Root(), {10, 10});
    auto* text = label->AddComponent<Text>();
    auto* checkImage = check->AddComponent<Image>();

    auto* dropdown = MakeRect("Dropdown", obj->GetTransform(), {10, 10})->AddComponent<Dropdown>();
    dropdown->SetCaptionText(text);
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});
    auto* slider = MakeRect("Slider", obj->GetTransform(), {10, 10})->AddComponent<Slider>();
    slider->SetFillRect(fill->GetTransform());
    auto* button = MakeRect("Button", obj->GetTransform(), {10, 10})->AddComponent<Button>();
    button->SetTargetGraphic(checkImage);
    auto* group = groupObj->AddComponent<ToggleGroup>();
    Toggle* toggle = MakeToggle("t", group, false);
    // The button and the toggle share this image, so destroying one object takes the target from
    // both.
    toggle->SetCheckGraphic(checkImage);

    Object::Destroy(label);
    Object::Destroy(fill);
    Object::Destroy(check);
    Object::Destroy(groupObj);
    // Destroy takes effect later, so a frame has to pass before the targets are really gone.
    Frame();

    // Each call below would normally update a target that no longer exists. The values must change
    // all the same, and the lost references must read as null.
    dropdown->SetValue(1);
    slider->SetValue(0.5f);
    PointerEventData e;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    toggle->SetIsOn(true);
    // A group that forbids switching off would have refused this, since the toggle was the only
    // one on.
    toggle->SetIsOn(false);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(button->TargetGraphic(), nullptr);
    EXPECT_EQ(toggle->Group(), nullptr);
    EXPECT_FALSE(toggle->IsOn()) << "without its group the toggle switches freely";
}
