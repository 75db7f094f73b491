/*
 * Builds the widget trees of the settings screen and its four popups in code.
 * RegisterSettingTemplates hands one builder per popup class to RegisterScreenTemplate; a builder
 * gets the root object and the popup instance, creates the objects below the root and stores the
 * ones the popup needs in its m_ fields. Small helpers for labels, buttons, panels and rows keep
 * sizes and colours alike. Nothing here reads or saves a setting: labels for values start empty,
 * and taps go back to the popup through Call.
 */
#include "client/lobby/menu/SettingTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/lobby/menu/SettingFullPopup.h"
#include "client/lobby/menu/SettingPopups.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

// Length of both the show and the hide clip and also the time of the hide event, so a change here
// keeps the event on the last moment of the hide clip.
constexpr float kCLIP_SECONDS = 0.2f;

// Text ids, turned into words by Caption when a screen is built. Several serve more than one
// widget, so a changed id shows in each place: kTEXT_RESTORE labels four restore buttons, and
// kTEXT_RESET is the account button, the title of both reset popups and the hint of the first
// one's input field.
constexpr int kTEXT_TITLE = 346401, kTEXT_ACCOUNT = 346402, kTEXT_SOUND = 346403, kTEXT_DISPLAY = 346404, kTEXT_STORY = 346405,
              kTEXT_SYSTEM = 346406, kTEXT_ALARM = 346407, kTEXT_COPY = 346408, kTEXT_LINK = 346409, kTEXT_LINKED = 346410,
              kTEXT_COUPON = 346411, kTEXT_RESET = 346412, kTEXT_ADS = 346413, kTEXT_MASTER = 346414, kTEXT_BGM = 346415,
              kTEXT_SFX = 346416, kTEXT_VOICE = 346417, kTEXT_RESTORE = 346418, kTEXT_GRAPHIC = 346419, kTEXT_CENSOR = 346420,
              kTEXT_LANGUAGE = 346421, kTEXT_SCRIPT_SPEED = 346422, kTEXT_PAGE_SPEED = 346423, kTEXT_AUTO_LOCK = 346424,
              kTEXT_ULTIMATE = 346425, kTEXT_GUIDING = 346426, kTEXT_STORY_SKIP = 346427, kTEXT_NIGHT = 346428,
              kTEXT_STAMINA = 346429, kTEXT_EXPLORATION = 346430, kTEXT_SEASON_START = 346431, kTEXT_SEASON_END = 346432,
              kTEXT_EVENT = 346433, kTEXT_CS = 346434, kTEXT_TERMS = 346435, kTEXT_PRIVACY = 346436, kTEXT_CHAT = 346437,
              kTEXT_FORUM = 346438, kTEXT_COUPON_HINT = 346439, kTEXT_SEND = 346440, kTEXT_RESET_GUIDE = 346441,
              kTEXT_RESET_WARNING = 346442, kTEXT_RESET_CONFIRM = 346443, kTEXT_ADS_DAY = 346444, kTEXT_CLOSE = 346445,
              kTEXT_LOGOUT = 358501;

using templatebricks::Caption;

// With the default empty string the label is left blank for the popup to fill in, as with the UID,
// the version and the slider values.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK, text);
}

// Raycasts are off unless asked for, so a decorative fill doesn't take a press meant for the
// widget around it. The screen background and the popup shade do ask for them.
engine::Image* Fill(SceneObject* object, engine::Color colour, bool raycast = false) {
    UIStretch(object->GetTransform());
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// A label is made only when `caption` isn't empty, so a caller may leave it out and place its own
// labels in the button, as the account link does. The returned object is the button itself, from
// which callers fetch the Button component.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}, engine::Color colour = UIPalette::kPAPER) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    // The text area is 12 by 8 units smaller than the button: a 200 by 60 button gets 188 by 52.
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{12, 8}, {0, 0}, 26, Align::Center, caption);
    return button;
}

using templatebricks::Call;

// The heading takes the strip from 12 to 68 units below the top edge, so callers start their rows
// at about y -80. Its width leaves 20 units on either side: a 720 panel gives 680.
SceneObject* Panel(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, int title) {
    SceneObject* panel = UIPinned(parent, name, corner, size, position);
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(UIPalette::kPANEL_LIGHT);
    image->SetRaycastTarget(false);
    Label(panel->GetTransform(), "Title", {0, 1}, {size.x - 40, 56}, {20, -12}, 34, Align::Left, Caption(title));
    return panel;
}

// A caption on the left and a slider with its value on the right.
engine::Slider* SliderRow(Transform* parent, const char* name, float y, int caption, float min, float max, engine::Ref<engine::Text>& value) {
    // The parts share 680 units: caption 0 to 220, track 230 to 570, value in the last 90 from 590
    // on. Widening one means moving the next.
    SceneObject* row = UIPinned(parent, name, {0, 1}, {680, 64}, {20, y});
    Transform* r = row->GetTransform();
    Label(r, "Caption", {0, 0.5f}, {220, 56}, {0, 0}, 28, Align::Left, Caption(caption));
    SceneObject* track = UIPinned(r, "Slider", {0, 0.5f}, {340, 24}, {230, 0});
    track->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* slider = track->AddComponent<engine::Slider>();
    // Only the range is set here; the current value is left to the popup. With whole numbers, 0 to
    // 10 gives eleven positions and 1 to 5 gives five.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(true);
    SceneObject* fill = UIChild(track->GetTransform(), "Fill", {});
    Fill(fill, UIPalette::kBLUE);
    slider->SetFillRect(fill->GetTransform());
    // Goes out through the reference, straight into the popup's field, because the return value is
    // already taken by the slider.
    value = Label(r, "Value", {1, 0.5f}, {90, 56}, {0, 0}, 28, Align::Center);
    return slider;
}

// 330 wide so that two fit side by side in a 720 panel: the first covers x 20 to 350, the second
// 370 to 700.
engine::Toggle* ToggleRow(Transform* parent, const char* name, Vector2 position, int caption) {
    SceneObject* row = UIPinned(parent, name, {0, 1}, {330, 64}, position);
    Transform* r = row->GetTransform();
    row->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    // The component sits on the row and not on the small box, so that the whole 330 by 64 area can
    // act as the switch.
    auto* toggle = row->AddComponent<engine::Toggle>();
    SceneObject* box = UIPinned(r, "Box", {0, 0.5f}, {44, 44}, {10, 0});
    box->AddComponent<engine::Image>()->SetColor(UIPalette::kINK);
    SceneObject* check = UIChild(box->GetTransform(), "Check", {32, 32});
    auto* mark = check->AddComponent<engine::Image>();
    mark->SetColor(UIPalette::kBLUE);
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    Label(r, "Caption", {0, 0.5f}, {260, 56}, {64, 0}, 26, Align::Left, Caption(caption));
    return toggle;
}

// `rowOut` receives the whole line, caption included, for callers that show or hide it as one
// piece; the returned dropdown is only the box on the right. Callers without that need leave it
// null.
engine::Dropdown* DropdownRow(Transform* parent, const char* name, float y, int caption, std::vector<std::string> options,
                              SceneObject** rowOut = nullptr) {
    SceneObject* row = UIPinned(parent, name, {0, 1}, {680, 64}, {20, y});
    Label(row->GetTransform(), "Caption", {0, 0.5f}, {220, 56}, {0, 0}, 28, Align::Left, Caption(caption));
    SceneObject* box = UIPinned(row->GetTransform(), "Dropdown", {0, 0.5f}, {340, 56}, {230, 0});
    box->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(Label(box->GetTransform(), "Label", {0.5f, 0.5f}, {320, 50}, {0, 0}, 26, Align::Center));
    dropdown->AddOptions(options);
    if (rowOut) *rowOut = row;
    return dropdown;
}

// `hideEvent` is a handler's name passed as plain text. The compiler can't check it against the
// popup's methods, so a renamed handler has to be changed here too.
void AddClips(SceneObject& root, const std::string& show, const std::string& hide, const char* hideEvent) {
    auto* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(engine::AnimationClip::Create(show, kCLIP_SECONDS, engine::kWRAP_MODE::Once));
    auto clip = engine::AnimationClip::Create(hide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // At 0.2 seconds the event falls on the very end of the hide clip, so the popup hears of it
    // when the animation has run out and not halfway through.
    clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, hideEvent));
    animation->AddClip(clip);
}

// Lays out three 720-wide panels: one 40 from the left edge, one centred, one 40 from the right.
// They stay clear of each other from a canvas width of 2240 upwards; at 2340 the gap between them
// is 50.
void BuildSettings(SceneObject& root, SettingFullPopup& s) {
    UIStretch(root.GetTransform());
    Transform* r = root.GetTransform();
    // Made first so that the other widgets lie over it. It takes raycasts, so a tap on an empty
    // place doesn't reach what is behind the screen.
    Fill(UIChild(r, "BG", {}), {0.2f, 0.22f, 0.27f, 1}, true);
    Tappable(r, "Back", {0, 1}, {150, 100}, {30, -24}, Call(s, [](SettingFullPopup& p) { p.OnTouchBack(); }), "<");
    Label(r, "Title", {0, 1}, {600, 100}, {210, -24}, 52, Align::Left, Caption(kTEXT_TITLE))->SetColor(UIPalette::kPAPER);

    // Left: the account and the sound.
    Transform* account = Panel(r, "Account", {0, 1}, {720, 880}, {40, -150}, kTEXT_ACCOUNT)->GetTransform();
    s.m_UIDText = Label(account, "UID", {0, 1}, {440, 56}, {20, -80}, 30);
    Tappable(account, "Copy", {1, 1}, {200, 60}, {-20, -78}, Call(s, [](SettingFullPopup& p) { p.OnTouchUIDCopyButton(); }), Caption(kTEXT_COPY));
    s.m_VersionText = Label(account, "Version", {0, 1}, {440, 50}, {20, -146}, 26);
    // This row and the next one share a single spot and would cover each other if both were shown,
    // so the popup gets a handle on each: this one alone, the other in a list.
    s.m_RootOfDefaultPlatform = UIPinned(account, "DefaultPlatform", {0, 1}, {680, 70}, {20, -210});
    SceneObject* vantrel = UIPinned(account, "VantrelPlatform", {0, 1}, {680, 70}, {20, -210});
    s.m_ListOfVantrelPlatform = {engine::Ref<SceneObject>(vantrel)};
    // Has no caption of its own because two labels take its place. Both lie in the middle of the
    // button, and LoginButton holds them as UnLinkedObject and LinkedObject.
    SceneObject* link = Tappable(vantrel->GetTransform(), "Link", {0, 0.5f}, {330, 64}, {0, 0},
                                 Call(s, [](SettingFullPopup& p) { p.OnTouchVantrelLink(); }));
    auto* button = link->AddComponent<LoginButton>();
    button->LoginType = kLOGIN_TYPE::Vantrel;
    button->ButtonRoot = link;
    button->UnLinkedObject = Label(link->GetTransform(), "UnLinked", {0.5f, 0.5f}, {310, 56}, {0, 0}, 26, Align::Center, Caption(kTEXT_LINK))->GetSceneObject();
    button->LinkedObject = Label(link->GetTransform(), "Linked", {0.5f, 0.5f}, {310, 56}, {0, 0}, 26, Align::Center, Caption(kTEXT_LINKED))->GetSceneObject();
    s.m_ListOfLoginButton = {engine::Ref<LoginButton>(button)};
    Tappable(vantrel->GetTransform(), "Logout", {1, 0.5f}, {330, 64}, {0, 0}, Call(s, [](SettingFullPopup& p) { p.OnTouchLogoutButton(); }),
             Caption(kTEXT_LOGOUT));
    // Three buttons of 215 units share the line: 20 to 235, 252 to 467 and 485 to 700.
    Tappable(account, "Coupon", {0, 1}, {215, 64}, {20, -290}, Call(s, [](SettingFullPopup& p) { p.OnTouchExchangeButton(); }), Caption(kTEXT_COUPON));
    Tappable(account, "DataReset", {0, 1}, {215, 64}, {252, -290}, Call(s, [](SettingFullPopup& p) { p.OnTouchDataResetButton(); }),
             Caption(kTEXT_RESET));
    Tappable(account, "Advertisement", {0, 1}, {215, 64}, {485, -290}, Call(s, [](SettingFullPopup& p) { p.OnTouchAdvertisement(); }),
             Caption(kTEXT_ADS));
    Label(account, "SoundTitle", {0, 1}, {680, 56}, {20, -380}, 34, Align::Left, Caption(kTEXT_SOUND));
    // A call fills two fields, the slider by its return value and the value label through the last
    // argument, so both must belong to the same volume.
    s.m_MasterVolumeSlider = SliderRow(account, "Master", -450, kTEXT_MASTER, 0, 10, s.m_MasterVolumeValue);
    s.m_BGMVolumeSlider = SliderRow(account, "BGM", -530, kTEXT_BGM, 0, 10, s.m_BGMVolumeValue);
    s.m_SFXVolumeSlider = SliderRow(account, "SFX", -610, kTEXT_SFX, 0, 10, s.m_SFXVolumeValue);
    s.m_VoiceVolumeSlider = SliderRow(account, "Voice", -690, kTEXT_VOICE, 0, 10, s.m_VoiceVolumeValue);
    Tappable(account, "VolumeRestore", {1, 0}, {200, 64}, {-20, 24}, Call(s, [](SettingFullPopup& p) { p.OnTouchVolumeRestore(); }),
             Caption(kTEXT_RESTORE));

    // Middle: display, language and story.
    Transform* display = Panel(r, "Display", {0.5f, 1}, {720, 880}, {0, -150}, kTEXT_DISPLAY)->GetTransform();
    s.m_GraphicDropdown = DropdownRow(display, "Graphic", -80, kTEXT_GRAPHIC, {"0", "1", "2", "3"});
    SceneObject* subway = UIPinned(display, "SubwayMode", {0, 1}, {680, 64}, {20, -160});
    // Parent of both the toggle and its restore button, so the pair can be hidden in one step.
    s.m_SubwayModeObject = subway;
    s.m_SubwayModeToggle = ToggleRow(subway->GetTransform(), "Toggle", {0, 0}, kTEXT_CENSOR);
    Tappable(subway->GetTransform(), "ScreenRestore", {1, 0.5f}, {200, 64}, {0, 0}, Call(s, [](SettingFullPopup& p) { p.OnTouchScreenRestore(); }),
             Caption(kTEXT_RESTORE));
    s.m_LanguageDropdown = DropdownRow(display, "Language", -240, kTEXT_LANGUAGE, {"0", "1", "2", "3", "4"});
    // The desktop options, hidden at opening in this edition.
    SceneObject* row = nullptr;
    // This row, the frame row, the window toggle and the DisplayOptions object share y -320 and
    // run into the story heading at -330, so they have room only while hidden. `row` is
    // overwritten by the next call and has to be stored before it.
    s.m_ResolutionDropdown = DropdownRow(display, "Resolution", -320, kTEXT_DISPLAY, {"1280x720", "1600x900", "1920x1080", "2340x1080"}, &row);
    s.m_ResolutionObject = row;
    s.m_FrameDropdown = DropdownRow(display, "Frame", -320, kTEXT_DISPLAY, {"30", "60", "90", "120", "144"}, &row);
    s.m_FrameObject = row;
    s.m_WindowModeToggle = ToggleRow(display, "WindowMode", {20, -320}, kTEXT_DISPLAY);
    s.m_DisplayObject = UIPinned(display, "DisplayOptions", {0, 1}, {680, 64}, {20, -320});
    Label(display, "StoryTitle", {0, 1}, {680, 56}, {20, -330}, 34, Align::Left, Caption(kTEXT_STORY));
    s.m_ScriptSpeedSlider = SliderRow(display, "ScriptSpeed", -400, kTEXT_SCRIPT_SPEED, 1, 5, s.m_ScriptSpeedValue);
    s.m_PageSpeedSlider = SliderRow(display, "PageSpeed", -480, kTEXT_PAGE_SPEED, 1, 5, s.m_PageSpeedValue);
    SceneObject* preview = UIPinned(display, "Preview", {0, 1}, {680, 200}, {20, -560});
    preview->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    // Aligned to the top left so that characters already shown stay in place while the text grows;
    // centred text would shift with each one.
    s.m_TypingLabel = Label(preview->GetTransform(), "Typing", {0.5f, 0.5f}, {640, 170}, {0, 0}, 28, Align::TopLeft);
    Tappable(display, "StoryRestore", {1, 0}, {200, 64}, {-20, 24}, Call(s, [](SettingFullPopup& p) { p.OnTouchStoryRestore(); }),
             Caption(kTEXT_RESTORE));

    // Right: system switches, notifications and the web pages.
    SceneObject* systemPanel = Panel(r, "System", {1, 1}, {720, 880}, {-40, -150}, kTEXT_SYSTEM);
    systemPanel->AddComponent<AlarmPlatformFilter>();
    Transform* system = systemPanel->GetTransform();
    s.m_AutoLockToggle = ToggleRow(system, "AutoLock", {20, -80}, kTEXT_AUTO_LOCK);
    s.m_UltimateSkipToggle = ToggleRow(system, "UltimateSkip", {370, -80}, kTEXT_ULTIMATE);
    s.m_GuidingSkipToggle = ToggleRow(system, "GuidingSkip", {20, -160}, kTEXT_GUIDING);
    s.m_StorySkipToggle = ToggleRow(system, "StorySkip", {370, -160}, kTEXT_STORY_SKIP);
    // Calls InitializeSystem itself, where the other restore buttons go through an OnTouch
    // handler, so a change to that method also changes what this button does.
    Tappable(system, "SystemRestore", {1, 1}, {200, 60}, {-20, -240}, Call(s, [](SettingFullPopup& p) { p.InitializeSystem(); }),
             Caption(kTEXT_RESTORE));
    Label(system, "AlarmTitle", {0, 1}, {440, 56}, {20, -320}, 34, Align::Left, Caption(kTEXT_ALARM));
    s.m_AlarmButton = UIPinned(system, "AlarmButton", {1, 1}, {200, 60}, {-20, -320});
    s.m_NightAlarmToggle = ToggleRow(system, "NightAlarm", {20, -390}, kTEXT_NIGHT);
    s.m_StaminaToggle = ToggleRow(system, "Stamina", {370, -390}, kTEXT_STAMINA);
    s.m_ExplorationEndToggle = ToggleRow(system, "ExplorationEnd", {20, -470}, kTEXT_EXPLORATION);
    s.m_SeasonStartToggle = ToggleRow(system, "SeasonStart", {370, -470}, kTEXT_SEASON_START);
    s.m_SeasonEndToggle = ToggleRow(system, "SeasonEnd", {20, -550}, kTEXT_SEASON_END);
    s.m_EventToggle = ToggleRow(system, "Event", {370, -550}, kTEXT_EVENT);
    // One button of the bottom line. The pointer to member lets a single loop build buttons that
    // differ only in name, caption and handler.
    struct Page {
        const char* Name;
        int Caption;
        void (SettingFullPopup::*Touch)();
    };
    const Page pages[] = {{"CS", kTEXT_CS, &SettingFullPopup::OnTouchCSButton},
                          {"Terms", kTEXT_TERMS, &SettingFullPopup::OnTouchServiceButton},
                          {"Privacy", kTEXT_PRIVACY, &SettingFullPopup::OnTouchPersonalButton},
                          {"Chat", kTEXT_CHAT, &SettingFullPopup::OnTouchVantrelDiscord},
                          {"Forum", kTEXT_FORUM, &SettingFullPopup::OnTouchVantrelForum}};
    float x = 20;
    for (const Page& page : pages) {
        // Copied out of the table because the tap comes after BuildSettings has returned, when
        // `pages` and `page` are gone. Capturing `page` by reference would leave the handler with
        // a dangling one.
        auto touch = page.Touch;
        Tappable(system, page.Name, {0, 0}, {128, 64}, {x, 24}, Call(s, [touch](SettingFullPopup& p) { (p.*touch)(); }), Caption(page.Caption));
        // 128 for the button and 8 for the gap. The fifth starts at 564 and ends at 692, inside
        // the 720 panel; a sixth would end at 828.
        x += 136;
    }
    // The clip names come from the popup's own m_Show and m_Hide, so these must hold their values
    // before the builder runs.
    AddClips(root, s.m_Show, s.m_Hide, "OnEscapeEvent");
}

// A centred box over a shade that takes the taps behind it.
Transform* PopupBox(SceneObject& root, Vector2 size, int title) {
    // The shade is made before the box so that the box and its buttons lie on top and still get
    // their taps. The box, not the root, is returned as the parent for the caller's widgets.
    UIStretch(root.GetTransform());
    Fill(UIChild(root.GetTransform(), "Shade", {}), UIPalette::kSHADE, true);
    SceneObject* box = UIChild(root.GetTransform(), "Box", size);
    box->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    Label(box->GetTransform(), "Title", {0.5f, 1}, {size.x - 60, 64}, {0, -20}, 38, Align::Center, Caption(title));
    return box->GetTransform();
}

// The typed text and the hint take up the same 690 by 64 area, so the input field is given both
// and can show one in place of the other. The hint gets its own grey to set it apart from typed
// text in ink.
engine::InputField* Input(Transform* parent, Vector2 position, int hint) {
    SceneObject* field = UIChild(parent, "Input", {720, 80}, position);
    field->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    auto* input = field->AddComponent<engine::InputField>();
    input->SetTextComponent(Label(field->GetTransform(), "Text", {0.5f, 0.5f}, {690, 64}, {0, 0}, 32));
    engine::Text* placeholder = Label(field->GetTransform(), "Placeholder", {0.5f, 0.5f}, {690, 64}, {0, 0}, 30, Align::Left, Caption(hint));
    placeholder->SetColor({0.45f, 0.45f, 0.5f, 1});
    input->SetPlaceholder(placeholder);
    return input;
}
} // namespace

// Only registers; no widget is made here. The builders capture nothing and receive their popup as
// a parameter, so one registration serves any instance of the class. Settings goes on UICanvas,
// the other four on PopupCanvas.
void RegisterSettingTemplates() {
    RegisterScreenTemplate<SettingFullPopup>(kTAG::UICanvas, BuildSettings);
    RegisterScreenTemplate<RedeemCodePopup>(kTAG::PopupCanvas, [](SceneObject& root, RedeemCodePopup& p) {
        Transform* box = PopupBox(root, {860, 420}, kTEXT_COUPON);
        p.m_InputField = Input(box, {0, 30}, kTEXT_COUPON_HINT);
        // Close and Send are 300 wide and sit 170 to either side of the middle: -320 to -20 and 20
        // to 320, with 40 units between them. The two reset popups repeat this layout.
        Tappable(box, "Close", {0.5f, 0}, {300, 80}, {-170, 36}, Call(p, [](RedeemCodePopup& s) { s.OnTouchBack(); }), Caption(kTEXT_CLOSE),
                 UIPalette::kPANEL_LIGHT);
        SceneObject* send = Tappable(box, "Send", {0.5f, 0}, {300, 80}, {170, 36}, Call(p, [](RedeemCodePopup& s) { s.OnTouchCheckButton(); }),
                                     Caption(kTEXT_SEND), UIPalette::kBLUE);
        // Tappable returns the scene object, so the Button component is fetched from it for the
        // popup's field.
        p.m_CheckButton = send->GetComponent<engine::Button>();
    });
    RegisterScreenTemplate<DataResetPopup_1>(kTAG::PopupCanvas, [](SceneObject& root, DataResetPopup_1& p) {
        Transform* box = PopupBox(root, {860, 500}, kTEXT_RESET);
        Label(box, "Guide", {0.5f, 1}, {780, 60}, {0, -100}, 28, Align::Center, Caption(kTEXT_RESET_GUIDE));
        // The phrase comes from the popup class's own constant, so the text on display follows
        // that constant when it changes.
        Label(box, "Phrase", {0.5f, 1}, {780, 60}, {0, -160}, 34, Align::Center, Caption(DataResetPopup_1::kRESET_POPUP_CODE))->SetColor(UIPalette::kBLUE);
        p.m_InputField = Input(box, {0, -20}, kTEXT_RESET);
        Tappable(box, "Close", {0.5f, 0}, {300, 80}, {-170, 36}, Call(p, [](DataResetPopup_1& s) { s.OnTouchBack(); }),
                 Caption(kTEXT_CLOSE), UIPalette::kPANEL_LIGHT);
        SceneObject* check = Tappable(box, "Check", {0.5f, 0}, {300, 80}, {170, 36}, Call(p, [](DataResetPopup_1& s) { s.OnTouchCheckButton(); }),
                                      Caption(kTEXT_SEND), UIPalette::kBLUE);
        p.m_CheckButton = check->GetComponent<engine::Button>();
    });
    RegisterScreenTemplate<DataResetPopup_2>(kTAG::PopupCanvas, [](SceneObject& root, DataResetPopup_2& p) {
        Transform* box = PopupBox(root, {860, 420}, kTEXT_RESET);
        Label(box, "Warning", {0.5f, 0.5f}, {780, 140}, {0, 20}, 30, Align::Center, Caption(kTEXT_RESET_WARNING));
        Tappable(box, "Close", {0.5f, 0}, {300, 80}, {-170, 36}, Call(p, [](DataResetPopup_2& s) { s.OnTouchBack(); }),
                 Caption(kTEXT_CLOSE), UIPalette::kPANEL_LIGHT);
        // This second step has no input field: the tap goes straight to OnTouchConfirm.
        Tappable(box, "Confirm", {0.5f, 0}, {300, 80}, {170, 36}, Call(p, [](DataResetPopup_2& s) { s.OnTouchConfirm(); }),
                 Caption(kTEXT_RESET_CONFIRM), UIPalette::kBLUE);
    });
    RegisterScreenTemplate<AdvertisementPopup>(kTAG::PopupCanvas, [](SceneObject& root, AdvertisementPopup& p) {
        Transform* box = PopupBox(root, {760, 360}, kTEXT_ADS_DAY);
        p.m_DayText = Label(box, "Day", {0.5f, 0.5f}, {680, 70}, {0, 10}, 36, Align::Center);
        Tappable(box, "Close", {0.5f, 0}, {300, 80}, {0, 36}, Call(p, [](AdvertisementPopup& s) { s.OnTouchBack(); }), Caption(kTEXT_CLOSE),
                 UIPalette::kPANEL_LIGHT);
        // Of the four popups only this one gets show and hide clips. Its hide event is
        // OnHideAnimationEnd, where the settings screen uses OnEscapeEvent.
        AddClips(root, p.m_Show, p.m_Hide, "OnHideAnimationEnd");
    });
}
