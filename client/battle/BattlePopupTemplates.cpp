/*
 * Builds the object trees of the battle's popups in code: pause, order information and challenge
 * reward, plus the challenge panel that sits inside the HUD. Each builder creates child nodes
 * under a root, adds their components and stores references to them in the fields of the popup's
 * own component, which works through those fields later. RegisterBattlePopupTemplates ties the
 * popup builders to their templates and has to register the small pieces (order slot, skill entry,
 * weakness icon) before the popups that load them. BuildBattleHudChallenge is called directly with
 * a parent instead and returns its panel hidden. Challenge templates from elsewhere join in
 * through a hook that SetChallengeTemplateRegistrar fills.
 */
#include "client/battle/BattlePopupTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

using templatebricks::Node;

using templatebricks::Hidden;

// The raycast target is off, so a picture laid over a button does not take its touches. Images
// that have to be touchable are added directly with AddComponent instead.
engine::Image* AddImage(Transform* parent, const char* name, Vector2 size) {
    engine::Image* image = Node(parent, name, size)->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// A bar that is cut off horizontally by its fill amount. It starts full at 1; a caller that wants
// an empty bar sets 0 afterwards, as the reward gauge does.
engine::Image* AddFill(Transform* parent, const char* name, Vector2 size) {
    engine::Image* image = AddImage(parent, name, size);
    image->SetType(engine::kIMAGE_TYPE::Filled);
    image->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    image->SetFillAmount(1);
    return image;
}

// The font size follows from the box height: 30 gives 24, 36 gives 28 (28.8 rounded down), and 50
// would give 40 but is held at 36. Changing a label's height therefore changes its letters too, up
// to that limit.
engine::Text* AddText(Transform* parent, const char* name, Vector2 size = {300, 30}) {
    engine::Text* text = Node(parent, name, size)->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    // A label's letters take most of its box's height, never more than the default size.
    text->SetFontSize(std::min(36.0f, std::floor(size.y * 0.8f)));
    return text;
}

// A vertical scroll view; its content is returned.
Transform* AddScroll(Transform* parent, const char* name, Vector2 size, engine::Ref<engine::ScrollRect>& field) {
    // Three levels are needed: the scroll object takes the drag, the viewport cuts off what lies
    // outside it, and the content is what moves. Callers add their rows to the returned content,
    // never to the scroll object, or the rows would neither scroll nor be clipped.
    SceneObject* scrollObject = Node(parent, name, size);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    SceneObject* viewport = Node(scrollObject->GetTransform(), "Viewport");
    // Anchors on opposite corners tie the viewport to the scroll object's size instead of giving
    // it one of its own.
    viewport->GetTransform()->SetAnchorMin({0, 0});
    viewport->GetTransform()->SetAnchorMax({1, 1});
    viewport->AddComponent<engine::Image>()->SetRaycastTarget(false);
    viewport->AddComponent<engine::Mask>();
    SceneObject* content = Node(viewport->GetTransform(), "Content", {size.x, size.y});
    // The layout group stacks whatever is added to the content, 8 apart, so the rows need no
    // positions.
    content->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    scroll->SetViewport(viewport->GetTransform());
    scroll->SetContent(content->GetTransform());
    // The ScrollRect goes out through the reference parameter because the return value is already
    // used for the content.
    field = scroll;
    return content->GetTransform();
}

// Adds a button that calls a member function of the owner. The button keeps an engine::Ref and
// looks the owner up at each tap, so a tap after the owner is gone does nothing; a captured raw
// pointer would dangle.
template <typename T>
void Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, T& owner, void (T::*handler)()) {
    engine::Ref<T> self(&owner);
    UIButtonChild(parent, name, size, position, [self, handler] {
        if (T* p = self.Get()) (p->*handler)();
    });
}

// A straight line from one alpha to the other over the clip's length: 0 to 1 fades in, 1 to 0
// fades out.
std::shared_ptr<engine::AnimationClip> FadeClip(const char* name, float length, float from, float to) {
    auto clip = engine::AnimationClip::Create(name, length);
    clip->SetCurve("", "m_Alpha", engine::AnimationCurve::Linear(0, from, length, to));
    return clip;
}

// ---- Pause popup ----------------------------------------------------------------------

void BuildPause(SceneObject& root, UIBattleHudPause& pause) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({1280, 720});
    // The group whose alpha the show and hide clips at the end of this builder change, so that the
    // popup fades as a whole.
    root.AddComponent<engine::CanvasGroup>();
    pause.m_StageInfoText = AddText(t, "StageInfo", {800, 40});
    SceneObject* purposes = Node(t, "Purposes", {800, 200}, {0, 180});
    purposes->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4);
    // Each pass adds one entry to both lists, so the same index means the same row in
    // m_StagePurPoseObject and m_StagePurPose. Keep the two pushes together.
    for (int i = 0; i < kPAUSE_PURPOSE_ROWS; ++i) {
        const std::string name = "Purpose_" + std::to_string(i);
        SceneObject* row = Node(purposes->GetTransform(), name.c_str(), {800, 36});
        pause.m_StagePurPoseObject.push_back(row);
        pause.m_StagePurPose.push_back(AddText(row->GetTransform(), "Text", {760, 36}));
    }
    // One table row per volume: the node's name, where to store the slider and its value label,
    // and the height on screen. The pointers lead to the popup's own fields, so a single loop body
    // can fill all three pairs.
    struct Volume {
        const char* name;
        engine::Ref<engine::Slider>* slider;
        engine::Ref<engine::Text>* value;
        float y;
    };
    // The rows are 40 high and 50 apart, which leaves a gap of 10 between them.
    for (const Volume& v : {Volume{"MasterVolume", &pause.m_MasterVolumeSlider, &pause.m_MasterVolumeValue, 0},
                            Volume{"BGMVolume", &pause.m_BGMVolumeSlider, &pause.m_BGMVolumeValue, -50},
                            Volume{"SFXVolume", &pause.m_SFXVolumeSlider, &pause.m_SFXVolumeValue, -100}}) {
        SceneObject* row = Node(t, v.name, {800, 40}, {0, v.y});
        auto* slider = Node(row->GetTransform(), "Slider", {600, 40})->AddComponent<engine::Slider>();
        // The range is set before the value, so the starting value already lies inside it. The
        // default is also the maximum, so every slider starts at its right end.
        slider->SetMinValue(0);
        slider->SetMaxValue(UIBattleHudPause::kVOLUNE_DEFAULT);
        slider->SetWholeNumbers(true);
        // Set without notifying, so that building the popup does not count as the player changing
        // the volume.
        slider->SetValueWithoutNotify(UIBattleHudPause::kVOLUNE_DEFAULT);
        *v.slider = slider;
        *v.value = AddText(row->GetTransform(), "Value", {80, 40});
    }
    // The same scheme as Volume, with a horizontal offset because the toggles stand side by side.
    struct Skip {
        const char* name;
        engine::Ref<engine::Toggle>* toggle;
        float x;
    };
    for (const Skip& s : {Skip{"UltimateSkillSkip", &pause.m_UltimateSkillSkipToggle, -300},
                          Skip{"GuidingSkip", &pause.m_GuidingSkipToggle, 0},
                          Skip{"StorySkip", &pause.m_StorySkipToggle, 300}}) {
        // Toggles 200 wide with centres 300 apart leave 100 between neighbours.
        SceneObject* toggle = Node(t, s.name, {200, 40}, {s.x, -170});
        // Not made with AddImage, which would switch off the raycast target and leave the toggle
        // with nothing to hit.
        toggle->AddComponent<engine::Image>();
        *s.toggle = toggle->AddComponent<engine::Toggle>();
    }
    Tap(t, "ReStart", {240, 70}, {-150, -280}, pause, &UIBattleHudPause::OnTouchGameReStart);
    Tap(t, "GameEnd", {240, 70}, {150, -280}, pause, &UIBattleHudPause::OnTouchGameEnd);
    auto* clips = root.AddComponent<engine::Animation>();
    // Both clips wait to be played by name; with automatic play on, the popup could start fading
    // without being asked.
    clips->SetPlayAutomatically(false);
    clips->AddClip(FadeClip("BattleHud_Pause_Show", kPAUSE_POPUP_CLIP_LENGTH, 0, 1));
    clips->AddClip(FadeClip("BattleHud_Pause_Hide", kPAUSE_POPUP_CLIP_LENGTH, 1, 0));
    pause.m_Amimation = clips;
}

// ---- Order information popup -------------------------------------------------------------

// One look of the column slot: portrait, inner line, background and dark cover.
SceneObject* BuildOrderInfoLook(Transform* parent, const char* name, UIBattleHudOrderInfoSlot& slot,
                                engine::Ref<SceneObject>& cover) {
    // Builds one of the slot's two looks. Background, face and inner line are appended to the
    // slot's lists, so the order in which the looks are built decides their index. The cover goes
    // to a separate field for each look.
    SceneObject* look = Node(parent, name, {93, 66});
    SceneObject* background = Node(look->GetTransform(), "Background", {93, 66});
    // The gradient has to share an object with the image it colours, so the background is made by
    // hand here and both components go on the same node.
    background->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot.m_OrderSlotBg.push_back(background->AddComponent<UIGradient>());
    slot.m_OrderSlotFace.push_back(AddImage(look->GetTransform(), "Face", {85, 62}));
    slot.m_SpriteInnerLine.push_back(AddImage(look->GetTransform(), "InnerLine", {93, 66}));
    // Added last so that it is drawn over the portrait and the line. It starts hidden and is black
    // at 60 percent, so the portrait still shows through.
    cover = Hidden(Node(look->GetTransform(), "BlackBG", {93, 66}));
    cover->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    return look;
}

// The column's slot, copied once for each entry. It starts with the Off look visible and the On
// look and all markers hidden.
void BuildOrderInfoSlot(SceneObject& root) {
    Transform* t = root.GetTransform();
    // The pieces registered by path make their own root a rect before sizing it; the screen
    // builders here only set a size.
    t->SetIsRect(true);
    t->SetSizeDelta({93, 66});
    // Alpha 0 makes the image invisible, while its raycast target is left on, unlike that of the
    // pictures made by AddImage.
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* slot = root.AddComponent<UIBattleHudOrderInfoSlot>();
    // On must be built before Off: in m_OrderSlotBg, m_OrderSlotFace and m_SpriteInnerLine index 0
    // is then the On look and index 1 the Off look. Swapping these two lines would swap the
    // indices without any compile error.
    slot->m_objOn = Hidden(BuildOrderInfoLook(t, "On", *slot, slot->m_SpriteBlackBGOn));
    slot->m_objOff = BuildOrderInfoLook(t, "Off", *slot, slot->m_SpriteBlackBGOff);
    slot->m_CurrentOrder = Hidden(Node(t, "CurrentOrder", {93, 66}));
    slot->PlayerTargetIocn = Hidden(Node(t, "PlayerTarget", {20, 20}));
    slot->EnemyTargetIocn = Hidden(Node(t, "EnemyTarget", {20, 20}));
}

// One row of the order popup's skill page, loaded there as m_SkillInfoOrigin. The root's height of
// 120 is the room a row has.
void BuildSkillEntry(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({600, 120});
    auto* entry = root.AddComponent<EnemySkillInformation>();
    entry->m_TextOrder = AddText(t, "Order", {40, 40});
    entry->m_TextName = AddText(t, "Name", {400, 40});
    entry->m_TextLevel = AddText(t, "Level", {100, 40});
}

// A bare picture with no component of its own; whoever copies it has to set the sprite.
void BuildWeaknessIcon(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({40, 40});
    root.AddComponent<engine::Image>()->SetRaycastTarget(false);
}

void BuildOrderInfoPopup(SceneObject& root, UIBattleHudOrderInfoPopup& popup) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({1280, 720});
    SceneObject* column = Node(t, "CurrentOrder", {93, 600}, {-560, 0});
    // The layout only places the slots and leaves their size alone, so each keeps the 93 by 66 of
    // its template. With a spacing of 4, eight slots take 556 of the column's 600, and a ninth
    // would reach 626.
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    popup.m_CurrentOrder = column->GetTransform();
    // Kept as the original to copy from; the column itself starts empty. The path must already be
    // registered when this builder runs.
    popup.m_OrderSlot = engine::Resources::Load(kORDER_INFO_SLOT_PATH);

    SceneObject* tabs = Node(t, "Tabs", {400, 60}, {0, 300});
    // Both tabs join this group, so turning one on turns the other off.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // The listeners capture this reference by value, since they outlive the builder. The tab
    // lambda itself may capture by reference because it is only called inside this function.
    engine::Ref<UIBattleHudOrderInfoPopup> self(&popup);
    auto tab = [&](const char* name, Vector2 position, void (UIBattleHudOrderInfoPopup::*handler)()) {
        SceneObject* obj = Node(tabs->GetTransform(), name, {180, 60}, position);
        obj->AddComponent<engine::Image>();
        auto* toggle = obj->AddComponent<engine::Toggle>();
        toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
        // A tab switch changes both toggles, so both listeners run. The check on the new value
        // lets only the tab that was turned on call its handler.
        toggle->OnValueChanged().AddListener([self, handler](bool on) {
            if (UIBattleHudOrderInfoPopup* p = self.Get(); p && on) (p->*handler)();
        });
        return toggle;
    };
    popup.m_InfoToggle = tab("InfoTab", {-100, 0}, &UIBattleHudOrderInfoPopup::OnTouchInfoTab);
    // The first tab is marked as on without calling OnTouchInfoTab while the popup is only half
    // built. It matches the pages below, where Info starts visible and Skill hidden; change them
    // together.
    popup.m_InfoToggle->SetIsOnWithoutNotify(true);
    popup.m_SkillInfoToggle = tab("SkillTab", {100, 0}, &UIBattleHudOrderInfoPopup::OnTouchSkillTab);

    SceneObject* info = Node(t, "Info", {900, 560}, {100, -20});
    popup.m_info = info;
    // This call also fills m_InfoScrollRect. Everything added to the page is stacked by the
    // content's layout in the order of the lines below, so moving a line moves the element on
    // screen.
    Transform* page = AddScroll(info->GetTransform(), "Scroll", {900, 560}, popup.m_InfoScrollRect);
    popup.m_characterStanding = AddImage(page, "Standing", {300, 400});
    popup.textName = AddText(page, "Name", {500, 40});
    popup.textLV = AddText(page, "Level", {200, 30});
    popup.textinfo = AddText(page, "Desc", {800, 120});
    SceneObject* hp = Node(page, "Hp", {500, 20});
    popup.m_hpImage = AddFill(hp->GetTransform(), "Fill", {500, 20});
    // The gradient goes on the fill's own object, so it colours only the filled part.
    popup.m_hpGradient = popup.m_hpImage->GetSceneObject()->AddComponent<UIGradient>();
    SceneObject* bp = Node(page, "Bp", {500, 14});
    popup.m_bpObj = bp;
    popup.m_bpImage = AddFill(bp->GetTransform(), "Fill", {500, 14});
    // The icons go into the inner row and not directly into this object, so the row can be emptied
    // and refilled while the whole block is shown or hidden through m_EnemyWeaknessObj.
    SceneObject* weakness = Hidden(Node(page, "Weakness", {400, 40}));
    popup.m_EnemyWeaknessObj = weakness;
    SceneObject* weakRow = Node(weakness->GetTransform(), "Root", {400, 40});
    weakRow->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
    popup.m_EnemyWeaknessRoot = weakRow->GetTransform();
    popup.m_EnemyWeaknessOrigin = engine::Resources::Load(kORDER_INFO_WEAKNESS_PATH);
    SceneObject* buffs = Hidden(Node(page, "Buff", {600, 40}));
    buffs->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
    popup.m_buffObj = buffs;
    // This path is not among those RegisterBattlePopupTemplates registers, so the buff template
    // needs its own registration before this builder runs.
    popup.m_BattleHudBuff = engine::Resources::Load(UIBattleHudBuff::kTEMPLATE_PATH);

    // Same size and place as the Info page: the two pages are meant to replace each other, so only
    // one of them starts visible.
    SceneObject* skill = Hidden(Node(t, "Skill", {900, 560}, {100, -20}));
    popup.m_skill = skill;
    popup.m_SkillInfoCanvasGroup = skill->AddComponent<engine::CanvasGroup>();
    // The returned content is not needed here, because the page starts empty and its rows can be
    // added through the content of m_SkillScrollRect.
    AddScroll(skill->GetTransform(), "Scroll", {900, 560}, popup.m_SkillScrollRect);
    popup.m_SkillInfoOrigin = engine::Resources::Load(kORDER_INFO_SKILL_PATH);

    Tap(t, "Close", {80, 80}, {580, 300}, popup, &UIBattleHudOrderInfoPopup::OnTouchEnd);
}

// ---- Challenge reward popup and buff tooltip ------------------------------------------------

void BuildChallengeReward(SceneObject& root, ChallengeRewardPopup& popup) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({1280, 720});
    // Held for the banner buttons below, which may be tapped at a time when the popup no longer
    // exists.
    engine::Ref<ChallengeRewardPopup> self(&popup);
    // The result under the banner: two backgrounds, the grade with its glow, the
    // percentage, the gauge with its grade points and what this battle earned.
    popup.m_ImageOfBG = {AddImage(t, "BG_01", {1280, 720}), AddImage(t, "BG_02", {1280, 360})};
    // The glow comes before the grade and shares its position, so it lies behind it. At 180
    // against 140 it shows 20 beyond the grade on each side.
    popup.m_ImageOfGradeBlur = AddImage(t, "GradeBlur", {180, 180});
    popup.m_ImageOfGradeBlur->GetTransform()->SetAnchoredPosition({-480, 160});
    popup.m_ImageOfGrade = AddImage(t, "Grade", {140, 140});
    popup.m_ImageOfGrade->GetTransform()->SetAnchoredPosition({-480, 160});
    popup.m_TextOfPercent = AddText(t, "Percent", {500, 60});
    popup.m_TextOfPercent->GetTransform()->SetAnchoredPosition({0, 180});
    popup.m_ImageOfGauge = AddFill(t, "Gauge", {900, 40});
    // AddFill leaves a bar full; the gauge has to start empty so that it can grow to the result.
    popup.m_ImageOfGauge->SetFillAmount(0);
    popup.m_ImageOfGauge->GetTransform()->SetAnchoredPosition({0, 40});
    // Anchors and pivot sit at the middle of the left edge, so the container starts exactly where
    // the gauge does and has the same width. A distance from the left then means the same on both:
    // half of the gauge is 450 of 900.
    SceneObject* points = Node(popup.m_ImageOfGauge->GetTransform(), "Points", {900, 40});
    points->GetTransform()->SetAnchorMin({0, 0.5f});
    points->GetTransform()->SetAnchorMax({0, 0.5f});
    points->GetTransform()->SetPivot({0, 0.5f});
    popup.m_ObjectOfPointContent = points->GetTransform();
    popup.m_NoRewardObj = Node(t, "NoReward", {600, 60}, {0, -150});
    AddText(popup.m_NoRewardObj->GetTransform(), "Text", {600, 50})->SetText("No new reward");
    popup.m_ImageOfReward = AddImage(t, "RewardItem", {100, 100});
    // The icon covers -170 to -70 and the count starts at -60, which leaves 10 between them. Both
    // share the height of the NoReward text and overlap its area, so the text and the pair are
    // alternatives.
    popup.m_ImageOfReward->GetTransform()->SetAnchoredPosition({-120, -150});
    popup.m_TextOfRewardCount = AddText(t, "RewardCount", {300, 50});
    popup.m_TextOfRewardCount->GetTransform()->SetAnchoredPosition({90, -150});
    // A hidden button over the whole screen, so a tap anywhere on the banner reaches
    // OnTouchWinLose. Tap cannot be used because it returns nothing, and the object is needed for
    // m_WinObj and m_LoseObj. The banners are made after the result pieces and therefore cover
    // them.
    auto banner = [&](const char* name) {
        return Hidden(UIButtonChild(t, name, {1280, 720}, {}, [self] {
            if (ChallengeRewardPopup* p = self.Get()) p->OnTouchWinLose();
        }));
    };
    popup.m_WinObj = banner("Win");
    popup.m_LoseObj = banner("Lose");
    AddText(popup.m_WinObj->GetTransform(), "Text", {600, 120})->SetText("VICTORY");
    AddText(popup.m_LoseObj->GetTransform(), "Text", {600, 120})->SetText("DEFEAT");
    Tap(t, "Leave", {240, 80}, {0, -300}, popup, &ChallengeRewardPopup::OnTouchGameEnd);
}

// The hook lives inside the function, so it is created at the first call, whichever of the setter
// and the registration comes first, and does not depend on the start-up order of globals.
InstalledHook<void()>& ChallengeTemplateRegistrar() {
    static InstalledHook<void()> hook("the challenge's templates");
    return hook;
}

} // namespace

// Builds the panel straight into the caller's tree. The root comes back hidden, so the caller or
// the panel has to show it; the returned component belongs to that root and lives as long as it
// does.
UIBattleHudChallenge* BuildBattleHudChallenge(Transform* parent, const std::string& name) {
    SceneObject* root = Hidden(Node(parent, name.c_str(), {1280, 720}));
    Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<UIBattleHudChallenge>();

    SceneObject* grade = Node(t, "ChallengeGrade", {160, 60}, {-500, 300});
    panel->ChallengeGrade = grade;
    SceneObject* gradeBg = Node(grade->GetTransform(), "Bg", {160, 60});
    gradeBg->AddComponent<engine::Image>()->SetRaycastTarget(false);
    panel->m_challengeGradeiconBg = gradeBg->AddComponent<UIGradient>();
    panel->m_challengeGradeicon = AddImage(grade->GetTransform(), "Icon", {48, 48});
    panel->TextGrade = AddText(grade->GetTransform(), "TextGrade", {100, 30});

    SceneObject* enforce = Node(t, "ChallengeEnforceInfoIcon", {48, 48}, {-400, 300});
    panel->ChallengeEnforceInfoIcon = enforce;
    // At 60 against the icon's 48 the effect reaches 6 past it on every side.
    panel->challengeEnforceInfoIconEffect = Hidden(Node(enforce->GetTransform(), "Effect", {60, 60}));
    SceneObject* toast = Hidden(Node(t, "ChallengeEnforceToastPopup", {600, 60}, {0, 200}));
    panel->ChallengeEnforceToastPopup = toast;
    panel->TextChallengeEnforceToastPopup = AddText(toast->GetTransform(), "Text", {580, 50});
    auto* toastClips = toast->AddComponent<engine::Animation>();
    toastClips->SetPlayAutomatically(false);
    // The clip runs from 1 to 0, so the toast appears at full strength and fades away. It is named
    // by kTOAST_CLIP, the constant to play it by, so the name is written in one place only.
    toastClips->AddClip(FadeClip(UIBattleHudChallenge::kTOAST_CLIP, kCHALLENGE_TOAST_CLIP_LENGTH, 1, 0));
    panel->m_ChallengeEnforceToastAnimation = toastClips;

    // The warning band across the full width. It has its own hidden state inside the hidden panel,
    // so showing the panel does not bring up the warning.
    SceneObject* allam = Hidden(Node(t, "ChallengeTurnAllam", {1280, 160}));
    panel->ChallengeTurnAllam = allam;
    Transform* a = allam->GetTransform();
    SceneObject* allamBg = Node(a, "Bg", {1280, 160});
    allamBg->AddComponent<engine::Image>()->SetRaycastTarget(false);
    panel->m_challengeTurnAllamBg = allamBg->AddComponent<UIGradient>();
    panel->m_challengeTurnAllamSpriteStroke = AddImage(a, "Stroke", {1280, 160});
    panel->m_challengeTurnAllamIcon = AddImage(a, "Icon", {80, 80});
    panel->SpriteLeftBar = AddImage(a, "LeftBar", {400, 8});
    panel->SpriteRightBar = AddImage(a, "RightBar", {400, 8});
    panel->TextWarning = AddText(a, "TextWarning", {300, 40});
    panel->TextName = AddText(a, "TextName", {300, 30});
    panel->TextContent = AddText(a, "TextContent", {800, 40});
    // Left and right grow together, so the same index gives a matching pair. The temporary name
    // strings live until the end of each push_back statement, long enough for the const char*
    // passed to AddImage.
    for (int i = 0; i < 3; ++i) {
        panel->LeftEffect.push_back(AddImage(a, ("LeftEffect_" + std::to_string(i)).c_str(), {40, 40}));
        panel->RightEffect.push_back(AddImage(a, ("RightEffect_" + std::to_string(i)).c_str(), {40, 40}));
    }
    return panel;
}

// Call SetChallengeTemplateRegistrar before this: the hook is read once, in the middle of the
// sequence, and the step is skipped if nothing has been set.
void RegisterBattlePopupTemplates() {
    // The pieces first: the popups' templates load them.
    engine::Resources::RegisterTemplate(kORDER_INFO_SLOT_PATH, BuildOrderInfoSlot);
    engine::Resources::RegisterTemplate(kORDER_INFO_SKILL_PATH, BuildSkillEntry);
    engine::Resources::RegisterTemplate(kORDER_INFO_WEAKNESS_PATH, BuildWeaknessIcon);
    RegisterScreenTemplate<UIBattleHudPause>(kTAG::PopupCanvas, std::function<void(SceneObject&, UIBattleHudPause&)>(BuildPause));
    RegisterScreenTemplate<UIBattleHudOrderInfoPopup>(
        kTAG::PopupCanvas, std::function<void(SceneObject&, UIBattleHudOrderInfoPopup&)>(BuildOrderInfoPopup));
    // The stage's challenge pieces: the reward popup's grade points, and the page its leave button returns to.
    if (const auto* registrar = ChallengeTemplateRegistrar().Get()) (*registrar)();
    RegisterScreenTemplate<ChallengeRewardPopup>(kTAG::PopupCanvas,
                                                 std::function<void(SceneObject&, ChallengeRewardPopup&)>(BuildChallengeReward));
    // Registered without a builder, so no child objects are added for it here.
    RegisterScreenTemplate<EnemySkillInfoBuffTooltip>(kTAG::PopupCanvas);
    CommonPopup::RegisterTemplate();
}

// The function is only stored; it runs at the next RegisterBattlePopupTemplates. Setting it after
// that call registers nothing until the registration runs again.
void SetChallengeTemplateRegistrar(std::function<void()> registrar) { ChallengeTemplateRegistrar().Set(std::move(registrar)); }
