/*
 * Builds the lobby's change panel and the templates of its list slots in code: objects, layout,
 * captions and handlers. BuildChangePanel makes the shell, then the four setting bodies through
 * SettingBody, and last the tab toggles, whose handlers call OnTab on those bodies and so need
 * them to exist. Within a body one toggle group holds the random and nothing toggles, and the
 * background and music slots join it when their lists are filled, so one choice replaces another.
 * Handlers hold their target through engine::Ref and do nothing once it yields null. The panel and
 * its setting bodies start inactive.
 */
#include "client/lobby/customisation/CustomisationTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Brackwen::Lobby {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using GROUP = BookData::LOBBY_BACKGROUND_GROUP;

// Durations for the two fades BuildChangePanel gives the panel: alpha to 1 on show, to 0 on hide.
constexpr float kPANEL_SHOW_SECONDS = 0.25f;
constexpr float kPANEL_HIDE_SECONDS = 0.2f;

// Text ids, turned into strings by Caption while the panel is being built. A caption is therefore
// fixed at build time, and a label built here does not look its id up again.
constexpr int kTEXT_TITLE = 352001;
constexpr int kTEXT_TAB_CHARACTER = 352002;
constexpr int kTEXT_TAB_ILLUST = 352003;
constexpr int kTEXT_TAB_BACKGROUND = 352004;
constexpr int kTEXT_TAB_MUSIC = 352005;
constexpr int kTEXT_ESPERS = 352006;
constexpr int kTEXT_GUIDES = 352007;
constexpr int kTEXT_RANDOM = 352008;
constexpr int kTEXT_NOTHING = 352009;
constexpr int kTEXT_STORY = 352010;
constexpr int kTEXT_BATTLE = 352011;
constexpr int kTEXT_ETC = 352012;
constexpr int kTEXT_APPLY = 352013;
constexpr int kTEXT_APPLIED = 352014;

using templatebricks::Caption;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Center, const std::string& text = {}, engine::Color colour = UIPalette::kINK_DARK_BLUE) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, colour, text, false);
}

// A coloured, optionally captioned badge that ignores raycasts, so its image does not take the tap
// meant for the slot or button it lies on. The caption box is inset by 8 by 4: a 44 by 44 mark
// gets a 36 by 40 label. With an empty caption no label object is made, as with the standing's
// arrow.
SceneObject* Mark(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, engine::Color colour,
                  const std::string& caption = {}) {
    SceneObject* mark = UIPinned(parent, name, corner, size, position);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    if (!caption.empty()) Label(mark->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{8, 4}, {}, 26, Align::Center, caption,
                                UIPalette::kPAPER);
    return mark;
}

// A push button with an optional caption inset by 12 by 8, so the 280 by 96 apply button gets a
// 268 by 88 label. SettingBody writes that same size out by hand for the grey overlay, to make
// both captions line up; change them together.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), UIPalette::kPAPER);
    if (!caption.empty()) Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {}, 30, Align::Center, caption);
    return button;
}

// A toggle with a pale face, an accent check while on and a caption.
engine::Toggle* ToggleButton(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position,
                             const std::string& caption, engine::ToggleGroup* group, std::function<void(bool)> changed) {
    SceneObject* root = UIPinned(parent, name, corner, size, position);
    root->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* toggle = root->AddComponent<engine::Toggle>();
    // The check: an accent bar along the foot of the face.
    SceneObject* check = UIPinned(root->GetTransform(), "Check", UIAnchor::kBOTTOM, {size.x - 16, 10}, {0, 6});
    // The bar is 16 narrower than the face, 184 on a 200 wide toggle. It ignores raycasts so that
    // taps on it still reach the toggle's own image.
    auto* checkImage = check->AddComponent<engine::Image>();
    checkImage->SetColor(UIPalette::kBLUE);
    checkImage->SetRaycastTarget(false);
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(checkImage));
    if (!caption.empty()) Label(root->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {}, 30, Align::Center, caption);
    if (group) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    // The listener is added last, after the check graphic and the group are set, so nothing done
    // while building the toggle can call it. An empty function is accepted and adds no listener; a
    // caller can still add its own later, as the spine and illustration settings do on their
    // nothing toggle.
    if (changed) toggle->OnValueChanged().AddListener(std::move(changed));
    return toggle;
}

template <typename T, typename F>
std::function<void(bool)> OnToggle(T& target, F f) {
    // Captures a Ref instead of the bare reference, because the toggle may outlive its target.
    // When the Ref no longer yields an object the change is dropped.
    engine::Ref<T> self(&target);
    return [self, f](bool isOn) {
        if (T* t = self.Get()) f(*t, isOn);
    };
}

template <typename T, typename F>
std::function<void()> OnTap(T& target, F f) {
    // The same guard as OnToggle, for handlers that take no value: the target is looked up at each
    // tap and a missing one is ignored.
    engine::Ref<T> self(&target);
    return [self, f] {
        if (T* t = self.Get()) f(*t);
    };
}

// A vertical grid that scrolls, filling `parent` between the options row and the apply row.
engine::ScrollRect* SlotGrid(Transform* parent, Vector2 cell, int columns) {
    SceneObject* view = UIChild(parent, "SlotList", {});
    // 120 is kept free at the foot and at the top. The options row is 90 high and the apply row
    // 96, so both fit outside the list.
    UIStretch(view->GetTransform(), {0, 120}, {0, -120});
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.06f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    SceneObject* content = UIChild(view->GetTransform(), "Content", {});
    Transform* c = content->GetTransform();
    // Anchored to the top edge across the full width with the pivot at the top, so the content
    // grows downwards as rows are added. The width follows the view, and the size fitter sets the
    // height from the grid's preferred size; without that the scroll view would have no extent to
    // scroll over.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({16, 16});
    grid->SetConstraint(engine::kGRID_CONSTRAINT::FixedColumnCount);
    // The column count is fixed, so the caller must choose cells that fit. The settings area is
    // 1180 - 40 - 40 = 1100 wide: five cells of 200 with four gaps of 16 take 1064, and three of
    // 340 with two gaps take 1052.
    grid->SetConstraintCount(columns);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    return scroll;
}

// What every tab holds: its slot group with the random and nothing toggles
// (options row, right end), the list, and the apply row.
template <typename Setting>
Setting* SettingBody(Transform* parent, const char* name, Vector2 cell, int columns) {
    SceneObject* root = UIChild(parent, name, {});
    UIStretch(root->GetTransform());
    auto* setting = root->AddComponent<Setting>();
    Transform* r = root->GetTransform();
    auto* group = root->AddComponent<engine::ToggleGroup>();
    // Lets the group stand with no toggle on, which happens while a list is being swapped. The
    // settings hand this same group to their slots when they fill the list.
    group->SetAllowSwitchOff(true);
    setting->m_SlotToggleGroup = group;
    setting->m_RandomSlotToggle = ToggleButton(r, "Random", UIAnchor::kTOP_RIGHT, {200, 90}, {-220, 0}, Caption(kTEXT_RANDOM), group,
                                               OnToggle(*setting, [](Setting& s, bool on) { s.OnToggleRandom(on); }));
    // No handler is given here. The spine and illustration builders add theirs afterwards, while
    // the background and music settings just read this toggle's state. Random sits 220 to the
    // left: the 200 of this toggle plus a gap of 20.
    setting->m_SelectNothingToggle = ToggleButton(r, "Nothing", UIAnchor::kTOP_RIGHT, {200, 90}, {0, 0}, Caption(kTEXT_NOTHING), group, nullptr);
    setting->m_SlotScrollRect = SlotGrid(r, cell, columns);
    setting->m_ApplyButton = Tappable(r, "Apply", UIAnchor::kBOTTOM_RIGHT, {280, 96}, {0, 0},
                                      OnTap(*setting, [](Setting& s) { s.OnTouchApply(); }), Caption(kTEXT_APPLY));
    // The button, this grey overlay and the applied mark share one 280 by 96 rectangle in the
    // corner. The latter two start hidden, which leaves the plain button as the initial look; the
    // setting keeps references to all three so that it can switch between them.
    SceneObject* overlay = UIPinned(r, "ApplyDeactive", UIAnchor::kBOTTOM_RIGHT, {280, 96}, {0, 0});
    overlay->AddComponent<engine::Image>()->SetColor(UIPalette::kGREY_VEIL);
    Label(overlay->GetTransform(), "Label", UIAnchor::kCENTER, {268, 88}, {}, 30, Align::Center, Caption(kTEXT_APPLY), UIPalette::kPAPER);
    overlay->SetActive(false);
    setting->m_ApplyButtonDeactive = overlay;
    SceneObject* applied = Mark(r, "Applied", UIAnchor::kBOTTOM_RIGHT, {280, 96}, {0, 0}, UIPalette::kGREEN, Caption(kTEXT_APPLIED));
    applied->SetActive(false);
    setting->m_AppliedRoot = applied;
    // Starts inactive on purpose: the music setting's OnTab returns early when its object is
    // already active, so a body built active would skip filling its list on the first visit.
    root->SetActive(false);
    return setting;
}

// Builds one tappable character position, with a plus sign for when it is empty and an arrow for
// when it is selected. The index is stored on the standing and must match its place in
// m_CharacterStandings. The whole object starts inactive, as do the plus and the arrow.
ChangeCharacterStanding* Standing(Transform* parent, const char* name, int index, float x) {
    // Pivot at the foot's middle, as the lobby's characters have it: a character brought here stands centred.
    SceneObject* root = UIPinned(parent, name, UIAnchor::kBOTTOM_LEFT, {420, 880}, {x, 60});
    root->GetTransform()->SetPivot({0.5f, 0});
    auto* empty = root->AddComponent<engine::Image>();
    empty->SetColor({1, 1, 1, 0.12f});
    auto* standing = root->AddComponent<ChangeCharacterStanding>();
    standing->m_StandingIndex = index;
    standing->m_EmptyImage = empty;
    auto* button = root->AddComponent<engine::Button>();
    // The faint image doubles as the button's graphic, which gives the full 420 by 880 area
    // something to tap even when no character is there.
    button->SetTargetGraphic(engine::Ref<engine::Graphic>(empty));
    button->OnClick().AddListener(OnTap(*standing, [](ChangeCharacterStanding& s) { s.OnTouch(); }));
    standing->m_Button = button;
    SceneObject* emptyRoot = UIChild(root->GetTransform(), "Empty", {160, 160});
    Label(emptyRoot->GetTransform(), "Plus", UIAnchor::kCENTER, {160, 160}, {}, 120, Align::Center, "+", UIPalette::kPAPER);
    emptyRoot->SetActive(false);
    standing->m_EmptyRoot = emptyRoot;
    SceneObject* arrow = Mark(root->GetTransform(), "SelectedArrow", UIAnchor::kTOP, {90, 50}, {0, 40}, UIPalette::kBLUE);
    // Pivot at the arrow's foot, so its offset of 40 is measured from the standing's top edge to
    // the lower end of the arrow.
    arrow->GetTransform()->SetPivot({0.5f, 0});
    arrow->SetActive(false);
    standing->m_SelectedArrow = arrow;
    root->SetActive(false);
    return standing;
}

void BuildSpineSetting(Transform* settings, ChangePanel& panel, Transform* panelRoot) {
    auto* spine = SettingBody<LobbySpineSetting>(settings, "SpineSetting", {200, 250}, 5);
    Transform* r = spine->CacheTransform();
    // An object that just carries the toggle group of the two class lists. The toggles themselves
    // hang from the body, as membership comes from SetGroup and not from the parent. Keeping this
    // group apart from the slot group means that changing between the lists does not switch off
    // the chosen slot.
    SceneObject* lists = UIChild(r, "ClassLists", {});
    auto* classGroup = lists->AddComponent<engine::ToggleGroup>();
    spine->m_EsperPanelToggle = ToggleButton(r, "EsperList", UIAnchor::kTOP_LEFT, {220, 90}, {0, 0}, Caption(kTEXT_ESPERS), classGroup,
                                             OnToggle(*spine, [](LobbySpineSetting& s, bool on) { s.OnTabChangedEsper(on); }));
    spine->m_GuidePanelToggle = ToggleButton(r, "GuideList", UIAnchor::kTOP_LEFT, {220, 90}, {240, 0}, Caption(kTEXT_GUIDES), classGroup,
                                             OnToggle(*spine, [](LobbySpineSetting& s, bool on) { s.OnTabChangedGuide(on); }));
    spine->m_SelectNothingToggle->OnValueChanged().AddListener(OnToggle(*spine, [](LobbySpineSetting& s, bool on) { s.OnToggleEmpty(on); }));
    // The standings mark the lobby positions left of the panel.
    spine->m_CharacterStandings = {Standing(panelRoot, "Standing0", 0, 360), Standing(panelRoot, "Standing1", 1, 820)};
    panel.m_CharacterSetting = spine;
}

void BuildIllustSetting(Transform* settings, ChangePanel& panel) {
    auto* illust = SettingBody<LobbyIllustSetting>(settings, "IllustSetting", {200, 250}, 5);
    illust->m_SelectNothingToggle->OnValueChanged().AddListener(OnToggle(*illust, [](LobbyIllustSetting& s, bool on) { s.OnToggleEmpty(on); }));
    panel.m_GachaIllustSetting = illust;
}

// Adds one toggle per background group to the common body. The tabs are looked up by their group
// value, so their order in m_Tabs does not matter, but each group must appear once: OnTab stops at
// the first match.
void BuildBackgroundSetting(Transform* settings, ChangePanel& panel) {
    auto* background = SettingBody<LobbyBackgroundSetting>(settings, "BackgroundSetting", {340, 250}, 3);
    Transform* r = background->CacheTransform();
    SceneObject* tabs = UIChild(r, "GroupTabs", {});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    group->SetAllowSwitchOff(true);
    // An invisible toggle standing for GROUP::None. LobbyBackgroundSetting::OnTab switches it on
    // when the tab closes, before it switches all of them off. It needs no handler because no list
    // belongs to it.
    engine::Toggle* none = ToggleButton(r, "NoGroup", UIAnchor::kTOP_LEFT, {10, 10}, {0, 0}, {}, group, nullptr);
    none->GetSceneObject()->SetActive(false);
    background->m_Tabs = {
        {GROUP::None, none},
        {GROUP::StoryBackground, ToggleButton(r, "StoryTab", UIAnchor::kTOP_LEFT, {200, 90}, {0, 0}, Caption(kTEXT_STORY), group,
                                              OnToggle(*background, [](LobbyBackgroundSetting& s, bool on) { s.OnPanelStoryTab(on); }))},
        {GROUP::Battle, ToggleButton(r, "BattleTab", UIAnchor::kTOP_LEFT, {200, 90}, {220, 0}, Caption(kTEXT_BATTLE), group,
                                     OnToggle(*background, [](LobbyBackgroundSetting& s, bool on) { s.OnPanelBattleTab(on); }))},
        {GROUP::Etc, ToggleButton(r, "EtcTab", UIAnchor::kTOP_LEFT, {200, 90}, {440, 0}, Caption(kTEXT_ETC), group,
                                  OnToggle(*background, [](LobbyBackgroundSetting& s, bool on) { s.OnPanelEtcTab(on); }))},
    };
    panel.m_BackgroundSetting = background;
}

// The music setting has one wide row per track. Its record player is a child of the body even
// though it is drawn outside it, so it can be seen just while the body is active as well.
void BuildBGMSetting(Transform* settings, ChangePanel& panel) {
    auto* music = SettingBody<LobbyBGMSetting>(settings, "BGMSetting", {1060, 160}, 1);
    Transform* r = music->CacheTransform();
    // The record player stands over the lobby, left of the panel.
    SceneObject* cd = UIPinned(r, "CDRoot", UIAnchor::kLEFT, {620, 620}, {-860, 0});
    cd->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.9f});
    SceneObject* cover = UIChild(cd->GetTransform(), "Cover", {420, 420});
    music->m_CDCoverImage = cover->AddComponent<engine::Image>();
    music->m_CDCoverImage->SetRaycastTarget(false);
    // These names must equal the clip names created below, since OnTab passes them to Play.
    music->m_CDShowAnimationName = "CDShow";
    music->m_CDHideAnimationName = "CDHide";
    music->m_RootAnimation = UIClips(*cd, {engine::AnimationClip::Create("CDShow", 0.2f), engine::AnimationClip::Create("CDHide", 0.2f)});
    // Rotation and track change are separate animations on their own objects, because OnBGMChanged
    // restarts both at once without touching the show and hide clips on the root.
    music->m_CDRotationAnimation = UIClips(*cover, {engine::AnimationClip::Create("CDRotation", 4.f)});
    music->m_CDChangeAnimation = UIClips(*UIChild(cd->GetTransform(), "Change", {10, 10}), {engine::AnimationClip::Create("CDChange", 0.3f)});
    cd->SetActive(false);
    music->m_CDRoot = cd;
    panel.m_BGMSetting = music;
}

using templatebricks::FadeTween;

// The 200 by 250 size repeats the cell size given in BuildSpineSetting and BuildIllustSetting. The
// inner positions are laid out for it, so change the three together.
void CharacterSlotTemplate(SceneObject& root) {
    UIPlace(&root, UIAnchor::kTOP_LEFT, {200, 250});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* slot = root.AddComponent<ChangeCharacterSlot>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    SceneObject* frame = UIChild(root.GetTransform(), "Selected", {});
    // The frame fills the slot and serves as the check graphic, so the toggle shows it while on.
    // It is created before the face and the name, which keeps it behind them.
    engine::Image* frameImage = UIFill(frame, UIPalette::kBLUE);
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(frameImage));
    toggle->OnValueChanged().AddListener(OnToggle(*slot, [](ChangeCharacterSlot& s, bool on) { s.OnToggleSlot(on); }));
    slot->SelectToggle = toggle;
    SceneObject* face = UIPinned(root.GetTransform(), "Face", UIAnchor::kTOP, {180, 180}, {0, -10});
    slot->m_FaceImage = face->AddComponent<engine::Image>();
    slot->m_FaceImage->SetRaycastTarget(false);
    slot->m_NameText = Label(root.GetTransform(), "Name", UIAnchor::kBOTTOM, {192, 50}, {0, 6}, 26);
    SceneObject* applied = Mark(root.GetTransform(), "Applied", UIAnchor::kTOP_RIGHT, {44, 44}, {-4, -4}, UIPalette::kGREEN, "v");
    applied->SetActive(false);
    slot->m_Applicated = applied;
}

// Same build as the character slot, at the 340 by 250 cell of the background list. The 320 by 180
// thumbnail leaves a margin of 10 at either side and at the top.
void BackgroundSlotTemplate(SceneObject& root) {
    UIPlace(&root, UIAnchor::kTOP_LEFT, {340, 250});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* slot = root.AddComponent<ChangeBackgroundSlot>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    engine::Image* frameImage = UIFill(UIChild(root.GetTransform(), "Selected", {}), UIPalette::kBLUE);
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(frameImage));
    toggle->OnValueChanged().AddListener(OnToggle(*slot, [](ChangeBackgroundSlot& s, bool on) { s.OnToggleSlot(on); }));
    slot->SelectToggle = toggle;
    SceneObject* image = UIPinned(root.GetTransform(), "Thumbnail", UIAnchor::kTOP, {320, 180}, {0, -10});
    slot->m_SlotImage = image->AddComponent<engine::Image>();
    slot->m_SlotImage->SetRaycastTarget(false);
    slot->m_NameText = Label(root.GetTransform(), "Name", UIAnchor::kBOTTOM, {320, 50}, {0, 6}, 26);
    SceneObject* applied = Mark(root.GetTransform(), "Applied", UIAnchor::kTOP_RIGHT, {44, 44}, {-4, -4}, UIPalette::kGREEN, "v");
    applied->SetActive(false);
    // Hidden until ChangeBackgroundSlot::UpdateApplyState finds that this slot's background is the
    // saved one.
    slot->m_Applicated = applied;
}

// A track row of 1060 by 160, as the cell in BuildBGMSetting. Along the foot the elapsed time
// takes 180 to 300, the bar 310 to 750 and the total time 800 to 920, with the state mark in the
// rest at the right.
void BGMSlotTemplate(SceneObject& root) {
    UIPlace(&root, UIAnchor::kTOP_LEFT, {1060, 160});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* slot = root.AddComponent<ChangeBGMSlot>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    SceneObject* frame = UIPinned(root.GetTransform(), "Selected", UIAnchor::kLEFT, {12, 160}, {0, 0});
    auto* frameImage = frame->AddComponent<engine::Image>();
    frameImage->SetColor(UIPalette::kBLUE);
    frameImage->SetRaycastTarget(false);
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(frameImage));
    toggle->OnValueChanged().AddListener(OnToggle(*slot, [](ChangeBGMSlot& s, bool on) { s.OnToggleSlot(on); }));
    slot->SelectToggle = toggle;
    Transform* r = root.GetTransform();
    SceneObject* jacket = UIPinned(r, "Jacket", UIAnchor::kLEFT, {136, 136}, {24, 0});
    slot->m_JacketImage = jacket->AddComponent<engine::Image>();
    slot->m_JacketImage->SetRaycastTarget(false);
    slot->m_TitleText = Label(r, "Title", UIAnchor::kTOP_LEFT, {560, 56}, {180, -16}, 34, Align::Left);
    slot->m_PlayTime = Label(r, "PlayTime", UIAnchor::kBOTTOM_LEFT, {120, 44}, {180, 16}, 28, Align::Left);
    slot->m_PlayTimeEnd = Label(r, "PlayTimeEnd", UIAnchor::kBOTTOM_RIGHT, {120, 44}, {-140, 16}, 28, Align::Right);
    SceneObject* bar = UIPinned(r, "PlayTimeSlider", UIAnchor::kBOTTOM_LEFT, {440, 16}, {310, 30});
    bar->AddComponent<engine::Image>()->SetColor(UIPalette::kGREY_VEIL);
    auto* slider = bar->AddComponent<engine::Slider>();
    // The bar shows playback and is not for seeking, so it takes no input;
    // ChangeBGMSlot::UpdateTime sets its value.
    slider->SetInteractable(false);
    SceneObject* fill = UIChild(bar->GetTransform(), "Fill", {});
    UIFill(fill, UIPalette::kBLUE);
    // A nub at the start: the bar shows where it begins at 00:00 too.
    fill->GetTransform()->SetSizeDelta({8, 0});
    slider->SetFillRect(engine::Ref<Transform>(fill->GetTransform()));
    slot->m_PlayTimeSlider = slider;
    SceneObject* playing = Mark(r, "Playing", UIAnchor::kRIGHT, {90, 90}, {-24, 0}, UIPalette::kBLUE, ">");
    slot->m_SoundPlayingAnimation = UIClips(*playing, {engine::AnimationClip::Create("Playing", 1.f)});
    // Playing and Paused share one place, and the slot shows one of them at a time. Playing is
    // hidden here and Paused left visible, the same state that SetStopState produces.
    playing->SetActive(false);
    slot->m_SoundPlayingAnimationRoot = playing;
    slot->m_SoundPauseRoot = Mark(r, "Paused", UIAnchor::kRIGHT, {90, 90}, {-24, 0}, UIPalette::kGREY_VEIL, "||");
    // Moved 130 in from the right: the state mark reaches 24 + 90 = 114 from that edge, so the two
    // do not overlap.
    SceneObject* applied = Mark(r, "Applied", UIAnchor::kTOP_RIGHT, {44, 44}, {-130, -8}, UIPalette::kGREEN, "v");
    applied->SetActive(false);
    slot->m_RootApplied = applied;
}

// Keeps a template that already exists under the path, so registering twice changes nothing and
// the first builder stays in force.
void Register(const std::string& path, std::function<void(SceneObject&)> build) {
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, std::move(build));
}

} // namespace

// Each template goes under the path PrefabPaths gives for its component type, so the builder
// paired with a type here must add that component to the root.
void RegisterCustomisationTemplates() {
    Register(PrefabPaths::GetPath<ChangeCharacterSlot>(), CharacterSlotTemplate);
    Register(PrefabPaths::GetPath<ChangeBackgroundSlot>(), BackgroundSlotTemplate);
    Register(PrefabPaths::GetPath<ChangeBGMSlot>(), BGMSlotTemplate);
}

ChangePanel* BuildChangePanel(Transform* parent) {
    SceneObject* root = UIChild(parent, "ChangePanel", {});
    UIStretch(root->GetTransform());
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<ChangePanel>();
    panel->m_InteractCanvasGroup = group;
    panel->m_ShowTweens.emplace_back(FadeTween(*root, 1, kPANEL_SHOW_SECONDS));
    panel->m_HideTweens.emplace_back(FadeTween(*root, 0, kPANEL_HIDE_SECONDS));
    Transform* r = root->GetTransform();
    // Clear, over the whole lobby: the lobby's own controls take no taps while the panel is open.
    SceneObject* blocker = UIChild(r, "Blocker", {});
    panel->m_BlockingBackgrounds.emplace_back(UIFill(blocker, {0, 0, 0, 0.01f}, true));
    // It swallows the taps: a tap beside the column does nothing.
    blocker->AddComponent<engine::Button>();

    // The panel's column on the right; the lobby stays in view on the left.
    SceneObject* column = UIPinned(r, "Column", UIAnchor::kRIGHT, {1180, 1080}, {0, 0});
    column->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_DARK);
    Transform* c = column->GetTransform();
    Tappable(c, "Back", UIAnchor::kTOP_LEFT, {130, 90}, {24, -20}, OnTap(*panel, [](ChangePanel& p) { p.OnTouchBack(); }), "<");
    Label(c, "Title", UIAnchor::kTOP_LEFT, {700, 90}, {180, -20}, 44, Align::Left, Caption(kTEXT_TITLE), UIPalette::kPAPER);
    Tappable(c, "Home", UIAnchor::kTOP_RIGHT, {130, 90}, {-24, -20}, OnTap(*panel, [](ChangePanel& p) { p.OnTouchHome(); }), "H");

    SceneObject* tabRow = UIChild(c, "Tabs", {});
    auto* tabs = tabRow->AddComponent<engine::ToggleGroup>();
    tabs->SetAllowSwitchOff(true);
    // The off position of the tab row: an invisible toggle that is on from the start, so no
    // setting's tab begins selected. It is set without notifying, and the panel keeps it as
    // m_TabNothingToggle.
    engine::Toggle* nothing = ToggleButton(c, "NoTab", UIAnchor::kTOP_LEFT, {10, 10}, {0, 0}, {}, tabs, nullptr);
    nothing->GetSceneObject()->SetActive(false);
    nothing->SetIsOnWithoutNotify(true);
    panel->m_TabNothingToggle = nothing;

    SceneObject* settingsRoot = UIChild(c, "Settings", {});
    // Leaves 40 at either side, 30 at the foot and 250 at the top for the title and tab rows. Of
    // the 1180 by 1080 column that is an area of 1100 by 800.
    UIStretch(settingsRoot->GetTransform(), {40, 30}, {-40, -250});
    Transform* settings = settingsRoot->GetTransform();
    BuildSpineSetting(settings, *panel, r);
    BuildIllustSetting(settings, *panel);
    BuildBackgroundSetting(settings, *panel);
    BuildBGMSetting(settings, *panel);

    struct TabEntry {
        const char* Name;
        int Caption;
        ChangePanel::kTAB Tab;
        LobbySetting* Setting;
    };
    // Reads the settings out of the panel, so the four Build calls above have to come first: the
    // handler made in the loop dereferences the pointer. Holding them as LobbySetting lets one
    // handler serve all four tabs.
    const TabEntry entries[] = {
        {"SpineTab", kTEXT_TAB_CHARACTER, ChangePanel::kTAB::CharacterSpine, panel->m_CharacterSetting.Get()},
        {"IllustTab", kTEXT_TAB_ILLUST, ChangePanel::kTAB::CharacterIllust, panel->m_GachaIllustSetting.Get()},
        {"BackgroundTab", kTEXT_TAB_BACKGROUND, ChangePanel::kTAB::Background, panel->m_BackgroundSetting.Get()},
        {"MusicTab", kTEXT_TAB_MUSIC, ChangePanel::kTAB::BGM, panel->m_BGMSetting.Get()},
    };
    // Tabs are 260 wide at steps of 280, so they start at 40, 320, 600 and 880 and the last ends
    // at 1140, which leaves the same 40 at the right of the column.
    float x = 40;
    for (const TabEntry& entry : entries) {
        LobbySetting* setting = entry.Setting;
        engine::Toggle* toggle = ToggleButton(c, entry.Name, UIAnchor::kTOP_LEFT, {260, 96}, {x, -130}, Caption(entry.Caption), tabs,
                                              OnToggle(*setting, [](LobbySetting& s, bool on) { s.OnTab(on); }));
        // The link is kept both ways: the setting knows its tab toggle, and the panel can find the
        // tab's object by its kTAB value.
        setting->m_TabToggle = toggle;
        panel->m_SettingTabs.push_back({entry.Tab, engine::Ref<SceneObject>(toggle->GetSceneObject())});
        x += 280;
    }
    // Hidden after everything is attached; the caller gets a complete panel and decides when to
    // show it.
    root->SetActive(false);
    return panel;
}

} // namespace Brackwen::Lobby
