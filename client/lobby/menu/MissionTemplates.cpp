/*
 * Builds the mission screen and its rows in code and registers both as templates. BuildRow makes a
 * row with one button per state and BuildScreen makes the tabs, the bonus mission, the scrolling
 * list and the show and hide clips; both hand their parts to the fields of MissionListSlot and
 * MissionMain. The screen creates a row of its own for the bonus mission, so the row's template
 * must be in place before a screen is built. Taps and tab changes run through references that are
 * checked first.
 */
#include "client/lobby/menu/MissionTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/lobby/MissionMain.h"
#include "client/ui/common/MissionListSlot.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using kBUTTON_STATE = MissionListSlot::kBUTTON_STATE;

// Clip names serve twice, for creating the clip and as the name stored in the slot or screen to
// play it by, so both uses take the same constant.
constexpr const char* kROW_SHOW_CLIP = "UI_MissionSlot_Show";
constexpr const char* kSHOW_CLIP = "UI_Mission_Show";
constexpr const char* kHIDE_CLIP = "UI_Mission_Hide";
constexpr float kSHOW_SECONDS = 0.3f;
constexpr float kHIDE_SECONDS = 0.2f;
constexpr int kTEXT_TITLE = 49211;
constexpr int kTEXT_DAILY = 356001;
constexpr int kTEXT_WEEKLY = 58112;
constexpr int kTEXT_CLAIM_ALL = 347007;
constexpr int kTEXT_CLAIM = 347009;
constexpr int kTEXT_GO = 49215;
constexpr int kTEXT_CLAIMED = 49216;
constexpr int kTEXT_IN_PROGRESS = 49217;

using templatebricks::Caption;

// Ink-coloured text pinned to a corner, from {0, 0} at the bottom left to {1, 1} at the top right;
// offsets from the top or the right are negative.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK, text);
}

// The caption's label is 12 by 8 smaller than the button, so a face of 260 by 100 leaves 248 by 92
// for its words. An empty caption adds no label.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption, engine::Color colour = UIPalette::kPAPER) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{12, 8}, {0, 0}, 28, Align::Center, caption);
    return button;
}

using templatebricks::Call;

// A row: description and gauge on the left, rewards in the middle, the state's button on the right.
void BuildRow(SceneObject& root, MissionListSlot& slot) {
    // The widths fill the 1700 from left to right without overlap: description up to 784, rewards
    // from 820 to 1380, button from 1416 to 1676.
    Transform* r = root.GetTransform();
    r->SetSizeDelta({1700, 150});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    slot.m_TextOfDesc = Label(r, "Desc", {0, 1}, {760, 60}, {24, -14}, 30);
    SceneObject* gaugeBG = UIPinned(r, "GaugeBG", {0, 0}, {560, 28}, {24, 24});
    gaugeBG->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    SceneObject* gauge = UIChild(gaugeBG->GetTransform(), "Gauge", {});
    auto* fill = UIFill(gauge, UIPalette::kBLUE);
    // Filled horizontally, so the slot can show progress by the image's fill amount while the bar
    // keeps its size.
    fill->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    slot.m_ImageOfGauge = fill;
    slot.m_TextOfGauge = Label(r, "GaugeText", {0, 0}, {180, 40}, {600, 18}, 26);
    SceneObject* rewards = UIPinned(r, "Rewards", {0, 0.5f}, {560, 120}, {820, 0});
    // Left empty here; only the parent for the reward icons is handed over.
    slot.m_RewardSlotContent = rewards->GetTransform();
    // One look of the button on the right: the state it belongs to, its name, caption and colour,
    // and what a tap does.
    struct Face {
        kBUTTON_STATE state;
        const char* name;
        int caption;
        engine::Color colour;
        std::function<void()> tap;
    };
    // A new state needs an entry here, or the slot has no button to show for it. InProgress has no
    // action, while Received keeps one, so a tap on a claimed mission still reaches the slot.
    const Face faces[] = {
        {kBUTTON_STATE::InProgress, "InProgress", kTEXT_IN_PROGRESS, UIPalette::kPANEL_LIGHT, nullptr},
        {kBUTTON_STATE::Movement, "Movement", kTEXT_GO, UIPalette::kPAPER, Call(slot, [](MissionListSlot& s) { s.OnTouchShortcut(); })},
        {kBUTTON_STATE::Receive, "Receive", kTEXT_CLAIM, UIPalette::kGOLD, Call(slot, [](MissionListSlot& s) { s.OnTouchReceive(); })},
        {kBUTTON_STATE::Received, "Received", kTEXT_CLAIMED, UIPalette::kPANEL_LIGHT, Call(slot, [](MissionListSlot& s) { s.OnTouchReceived(); })},
    };
    for (const Face& face : faces) {
        // All faces lie on the same spot. An entry without an action gets an empty function, so
        // the button is always given something it can call.
        SceneObject* button = Tappable(r, face.name, {1, 0.5f}, {260, 100}, {-24, 0}, face.tap ? face.tap : [] {}, Caption(face.caption), face.colour);
        // Hidden until the slot activates the one that matches its state.
        button->SetActive(false);
        slot.m_Buttons.push_back({face.state, button});
    }
    slot.m_ShowAnimationName = kROW_SHOW_CLIP;
    slot.m_Animation = UIClips(root, {engine::AnimationClip::Create(kROW_SHOW_CLIP, 0.2f)});
}

// Builds one tab and adds its toggle to the screen's list. Only the On face belongs to the toggle,
// as its check graphic; the pale image on the tab itself shows when it is off.
SceneObject* Tab(Transform* parent, MissionMain& screen, const char* name, Vector2 position, int caption,
                 MissionData::kCONTENTS_TYPE type) {
    SceneObject* tab = UIPinned(parent, name, {0, 1}, {300, 90}, position);
    tab->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    auto* toggle = tab->AddComponent<engine::Toggle>();
    SceneObject* on = UIChild(tab->GetTransform(), "On", {});
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(UIFill(on, UIPalette::kBLUE)));
    Label(tab->GetTransform(), "Label", {0.5f, 0.5f}, {280, 70}, {0, 0}, 34, Align::Center, Caption(caption));
    engine::Ref<MissionMain> self(&screen);
    // Fires when the tab turns off as well as on, so the handlers get isOn and have to tell the
    // two apart. The type is captured by value to choose between them.
    toggle->OnValueChanged().AddListener([self, type](bool isOn) {
        MissionMain* s = self.Get();
        if (!s) return;
        if (type == MissionData::kCONTENTS_TYPE::DailyMission) s->OnTouchDailyMission(isOn);
        else s->OnTouchWeeklyMission(isOn);
    });
    screen.m_ToggleTabs.push_back({type, toggle});
    return tab;
}

// Builds the screen from back to front. Only the row's template is used from outside; the parts
// that change later are stored in the screen's fields.
void BuildScreen(SceneObject& root, MissionMain& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), {0.2f, 0.22f, 0.27f, 1}, true);
    Tappable(r, "Back", {0, 1}, {150, 100}, {30, -24}, Call(screen, [](MissionMain& s) { s.OnEscapeEvent(); }), "<");
    Label(r, "Title", {0, 1}, {600, 100}, {210, -24}, 52, Align::Left, Caption(kTEXT_TITLE))->SetColor(UIPalette::kPAPER);
    Tappable(r, "Help", {1, 1}, {100, 100}, {-200, -24}, Call(screen, [](MissionMain& s) { s.OnTouchHelp(); }), "?");
    Tappable(r, "Home", {1, 1}, {150, 100}, {-30, -24}, Call(screen, [](MissionMain& s) { s.OnTouchHome(); }), "H");

    SceneObject* tabs = UIPinned(r, "Tabs", {0, 1}, {640, 90}, {40, -150});
    engine::Ref<engine::ToggleGroup> group(tabs->AddComponent<engine::ToggleGroup>());
    Tab(tabs->GetTransform(), screen, "DailyTab", {0, 0}, kTEXT_DAILY, MissionData::kCONTENTS_TYPE::DailyMission);
    Tab(tabs->GetTransform(), screen, "WeeklyTab", {320, 0}, kTEXT_WEEKLY, MissionData::kCONTENTS_TYPE::WeeklyMission);
    // Works through m_ToggleTabs, which the two Tab calls above have filled, so it has to come
    // after them. A tab added later than this loop would stay outside the group.
    for (const MissionMain::ToggleTab& tab : screen.m_ToggleTabs)
        if (engine::Toggle* toggle = tab.Toggle.Get()) toggle->SetGroup(group);
    Tappable(r, "ReceiveAll", {1, 1}, {300, 90}, {-40, -150}, Call(screen, [](MissionMain& s) { s.OnTouchReceiveAll(); }),
             Caption(kTEXT_CLAIM_ALL), UIPalette::kGOLD);

    // The bonus mission above the list.
    SceneObject* bonus = engine::Instantiate(PrefabPaths::GetPath<MissionListSlot>(), r);
    // If the row cannot be created, the gold frame is left out too and m_BonusMissionSlot stays
    // unset.
    if (bonus) {
        bonus->SetName("BonusMission");
        // The frame is 1740 by 170 and the row 1700 by 150, placed 10 lower. That leaves a gold
        // border of 20 at the sides and 10 above and below.
        UIPinned(r, "BonusFrame", {0.5f, 1}, {1740, 170}, {0, -260})->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
        Transform* b = bonus->GetTransform();
        b->SetAnchorMin({0.5f, 1});
        b->SetAnchorMax({0.5f, 1});
        b->SetPivot({0.5f, 1});
        b->SetAnchoredPosition({0, -270});
        // The frame was created after the row and would cover it, so the row is moved to the end.
        b->SetAsLastSibling();
        screen.m_BonusMissionSlot = bonus->GetComponent<MissionListSlot>();
    }

    SceneObject* panel = UIPinned(r, "ListPanel", {0.5f, 0}, {1740, 600}, {0, 30});
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    // The canvas group sits on the list panel, so it acts on the rows but not on the tabs, the
    // header or the bonus mission.
    screen.m_ArrayOfCanvasGroup.emplace_back(panel->AddComponent<engine::CanvasGroup>());
    SceneObject* view = UIChild(panel->GetTransform(), "MissionList", {});
    UIStretch(view->GetTransform(), {10, 10}, {-10, -10});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetVertical(true);
    list->SetHorizontal(false);
    // Has to match the size set in BuildRow. The view is 1720 by 580, and at 160 per row including
    // the gap it shows three whole rows and 100 of a fourth, which hints that the list goes on.
    list->SetCellSize({1700, 150});
    list->SetSpacing({0, 10});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    screen.m_ScrollOfMission = list;
    screen.m_ObjectOfMissionSlot = PrefabPaths::GetPath<MissionListSlot>();

    // The show clip hides the rows, reveals them one after another and lets touches through again at its end.
    auto show = engine::AnimationClip::Create(kSHOW_CLIP, kSHOW_SECONDS);
    // Events name their handler by string, so the compiler does not notice a renamed one. The rows
    // start at 0.05 s, after OnAnimationStart at 0 has prepared them.
    show->AddEvent(engine::AnimationEvent(0, "OnAnimationStart"));
    show->AddEvent(engine::AnimationEvent(0.05f, "UpdateSlotAnimation"));
    show->AddEvent(engine::AnimationEvent(kSHOW_SECONDS, "OnAnimationEnd"));
    auto hide = engine::AnimationClip::Create(kHIDE_CLIP, kHIDE_SECONDS);
    // Placed at the very end of the clip, so the screen's closing step comes only after the hide
    // has played out.
    hide->AddEvent(engine::AnimationEvent(kHIDE_SECONDS, MissionMain::kHIDE_END_ACTION));
    screen.m_AnimationShow = kSHOW_CLIP;
    screen.m_AnimationHide = kHIDE_CLIP;
    screen.m_Animation = UIClips(root, {show, hide});
}
} // namespace

void MissionListSlot::RegisterTemplate() { RegisterScreenTemplate<MissionListSlot>(kTAG::UICanvas, BuildRow); }

// Registers the row before the screen, because BuildScreen creates a row for the bonus mission.
void RegisterMissionTemplates() {
    MissionListSlot::RegisterTemplate();
    RegisterScreenTemplate<MissionMain>(kTAG::UICanvas, BuildScreen);
}
