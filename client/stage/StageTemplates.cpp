/*
 * Builds the stage screens, their popups and their pooled pieces in code, and registers the
 * builders as templates. A builder gets a bare root and the component that will run it, makes the
 * children, and stores the ones the component needs in its public fields. Clips are made next to
 * the objects they move and find them by child name, while their end events carry the names that
 * the components listen for. Small helpers for labels, buttons, fades, tween groups and reward
 * rows are shared by the builders. RegisterStageHubTemplates at the end ties the builders to their
 * types.
 */
#include "client/stage/StageTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/ui/common/TutorialButton.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/stage/AutoModeItemSelectPopup.h"
#include "client/stage/AutoModePopup.h"
#include "client/stage/AutoModeProgress.h"
#include "client/stage/AutoModeRewardPopup.h"
#include "client/stage/DailyDungeonTemplates.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageRewardInformaiton.h"
#include "client/stage/StageSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/tween/TweenAnimation.h"
#include "client/services/sound/SoundJukebox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Lengths in seconds. Fade puts its event at the length it is given, and the line's show clip does
// the same by hand, so a changed length moves the event with it.
constexpr float kCLIP_SECONDS = 0.3f;
constexpr float kNODE_SHOW_SECONDS = 0.4f;
constexpr float kLINE_SHOW_SECONDS = 0.5f;
constexpr float kUNLOCK_SECONDS = 0.8f;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text = {}, engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Left) {
    // Text comes before alignment in this wrapper, the reverse of PinnedLabel, so that a caption
    // can be given without naming an alignment. A label whose text is filled in later passes {} to
    // reach the alignment.
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK_DARK, text);
}

using templatebricks::Picture;

SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap));
    // The caption keeps 8 units clear on each side: a 120 x 110 button gets a 104 x 94 label. An
    // empty caption adds no label, which leaves room for buttons that bring their own faces.
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{16, 16}, {0, 0}, 34, caption, engine::kTEXT_ALIGNMENT::Center);
    return button;
}

// Names a button for the tutorial steps that point at it.
SceneObject* TutorialMarker(SceneObject* button, const char* key) {
    auto* marker = button->AddComponent<TutorialButton>();
    marker->Key = key;
    // Looked up on the same object, so the marker has to be put on something that already is a
    // button. Returning the object lets the call wrap Tappable directly.
    marker->Button = button->GetComponent<engine::Button>();
    return button;
}

using templatebricks::Call;

// Clips: a fade of the root's canvas group (in or out), optionally calling `event` at its end.
std::shared_ptr<engine::AnimationClip> Fade(const std::string& name, float seconds, float from, float to, const char* event = nullptr,
                                            const std::string& path = "") {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    // Linear, so a 0.3 second fade from 1 to 0 stands at 0.5 after 0.15 seconds. The object at the
    // path needs a canvas group for the alpha to act on; an empty path means the object that
    // carries the clips.
    clip->SetCurve(path, "m_Alpha", engine::AnimationCurve::Linear(0, from, seconds, to));
    // Fired at the clip's last moment, so a screen that closes on it is not cut off while still
    // visible.
    if (event) clip->AddEvent(engine::AnimationEvent(seconds, event));
    return clip;
}

std::shared_ptr<engine::AnimationClip> Scale(const std::string& name, float seconds, float from, float to, const std::string& path = "") {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    // Width and height share one curve, so the shape keeps its proportions; depth is not touched.
    clip->SetCurve(path, "m_LocalScale.x", engine::AnimationCurve::Linear(0, from, seconds, to));
    clip->SetCurve(path, "m_LocalScale.y", engine::AnimationCurve::Linear(0, from, seconds, to));
    return clip;
}

// A tween group of a screen: its tweens sit on a holder object of their own and
// aim at the components they move, fade or grow.
struct TweenStep {
    // The steps are filled by position in the braces below, so the order of these fields is part
    // of how they are used; a new field belongs at the end.
    engine::kTWEEN_ANIMATION_TYPE Type;
    engine::Component* Target;
    float Seconds;
    // The type decides which end value counts: the fades here give EndFloat, while the scale,
    // punch and position steps give EndV3 and pass 0 for the float.
    float EndFloat = 0;
    engine::Vector3 EndV3 = {1, 1, 1};
    // When set, the end value is where the tween starts and the target's present value is where it
    // ends.
    bool From = false;
    engine::kEASE Ease = engine::kEASE::OutQuad;
};

DOTweenAnimationArray* Tweens(Transform* parent, const char* name, std::initializer_list<TweenStep> steps) {
    SceneObject* holder = UIChild(parent, name, {0, 0});
    for (const TweenStep& step : steps) {
        auto* tween = holder->AddComponent<engine::TweenAnimation>();
        tween->m_AnimationType = step.Type;
        tween->m_Target = engine::Ref<engine::Component>(step.Target);
        tween->m_Duration = step.Seconds;
        tween->m_EndValueFloat = step.EndFloat;
        tween->m_EndValueV3 = step.EndV3;
        tween->m_IsFrom = step.From;
        tween->m_EaseType = step.Ease;
        // Neither made nor started on their own: the tweens wait until their owner plays the
        // group, or the opening and closing tweens of a popup would run together.
        tween->m_AutoGenerate = false;
        tween->m_AutoPlay = false;
    }
    auto* group = holder->AddComponent<DOTweenAnimationArray>();
    // Reset runs after the loop, when every tween is already on the holder beside the group.
    group->Reset();
    return group;
}

// A popup's opening: the veil fades in while the panel grows from 90 %; its closing fades it all out.
constexpr float kPOPUP_TWEEN_SECONDS = 0.2f;
DOTweenAnimationArray* BeginTween(SceneObject& root, SceneObject& panel) {
    // The opening and closing tweens must fade the same canvas group, so whichever is built second
    // finds the one the first added.
    auto* group = root.GetComponent<engine::CanvasGroup>();
    if (!group) group = root.AddComponent<engine::CanvasGroup>();
    // Both steps run from their given values: alpha from 0 to what the root has, and the panel
    // from 0.9 to its built scale. OutBack carries the panel slightly past full size before it
    // settles.
    return Tweens(root.GetTransform(), "BeginTween",
                  {{engine::kTWEEN_ANIMATION_TYPE::Fade, group, kPOPUP_TWEEN_SECONDS, 0, {}, true},
                   {engine::kTWEEN_ANIMATION_TYPE::Scale, panel.GetTransform(), kPOPUP_TWEEN_SECONDS, 0, {0.9f, 0.9f, 1}, true,
                    engine::kEASE::OutBack}});
}
DOTweenAnimationArray* EndTween(SceneObject& root) {
    auto* group = root.GetComponent<engine::CanvasGroup>();
    if (!group) group = root.AddComponent<engine::CanvasGroup>();
    // Starts from whatever alpha the root has at that moment, so closing during the opening does
    // not jump to full brightness first.
    return Tweens(root.GetTransform(), "EndTween", {{engine::kTWEEN_ANIMATION_TYPE::Fade, group, kPOPUP_TWEEN_SECONDS, 0}});
}

// A row of reward cells that scrolls sideways inside `view`: a clear hit area and a
// content box stretched to the view's height that grows with its cells.
engine::ScrollRect* RewardRow(SceneObject& view, float spacing) {
    // Fully transparent but still a target for touches, so a drag that begins in a gap between
    // cells scrolls the row too.
    view.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    SceneObject* content = UIChild(view.GetTransform(), "Content", {});
    Transform* c = content->GetTransform();
    // Fixed to the view's left edge and pivoted there, so added cells extend the row to the right
    // and leave the first one in place. With both vertical anchors at the ends, a height delta of
    // 0 means the view's full height.
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    // The group spaces the cells but leaves their sizes alone; the fitter then takes the sum as
    // the width. Three cells of 100 with a spacing of 16 make a content 332 wide, which is what
    // the scroll range is worked out from.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    return scroll;
}

// ---- Chapter list ----------------------------------------------------------

constexpr Vector2 kCARD_SIZE{1760, 250};

StageChapterSlot::SlotTitle Title(Transform* parent, StageChapterSlot::SlotTitleType type) {
    const bool oneLine = type == StageChapterSlot::SlotTitleType::OneLine;
    SceneObject* root = UIPinned(parent, oneLine ? "TitleOneLine" : "TitleTwoLine", {0, 0.5f}, {1100, 160}, {560, 0});
    StageChapterSlot::SlotTitle title;
    title.Type = type;
    title.Root = root;
    Transform* r = root->GetTransform();
    // The one-line form lets a layout group set Head and Tail side by side. The two-line form pins
    // Head to the top and Tail to the bottom: 70 and 80 high in a box of 160, which leaves 10
    // between them.
    if (oneLine) {
        auto* row = root->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        row->SetChildControlHeight(false);
        row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
        title.Head = Label(r, "Head", {0, 0.5f}, {520, 80}, {0, 0}, 52);
        title.Tail = Label(r, "Tail", {0, 0.5f}, {560, 80}, {0, 0}, 52);
    } else {
        title.Head = Label(r, "Head", {0, 1}, {1100, 70}, {0, 0}, 44);
        title.Tail = Label(r, "Tail", {0, 0}, {1100, 80}, {0, 0}, 56);
    }
    return title;
}

void BuildChapterSlot(SceneObject& root, StageChapterSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta(kCARD_SIZE);
    auto* touch = root.AddComponent<engine::Image>();
    touch->SetColor(UIPalette::kPAPER_BRIGHT);
    // The root's show fade acts on this group; the unlock fade acts on the one that the open look
    // gets below.
    root.AddComponent<engine::CanvasGroup>();
    auto* button = root.AddComponent<engine::Button>();
    button->OnClick().AddListener(Call(slot, [](StageChapterSlot& s) { s.OnTouch(); }));
    slot.m_Button = button;
    slot.m_AnimationShow = "StageChapterSlot_Show";
    slot.m_AnimationUnlock = "StageChapterSlot_Unlock";
    // Both clips report their end to the slot. The unlock clip's path "OpenSlot" must stay equal
    // to the name given to the open look further down, as that name is how the clip finds it.
    slot.m_RootAnimation = UIClips(root, {Fade(slot.m_AnimationShow, kCLIP_SECONDS, 0, 1, StageChapterSlot::kEVENT_END_SHOW),
                                        Fade(slot.m_AnimationUnlock, kUNLOCK_SECONDS, 0, 1, StageChapterSlot::kEVENT_END_UNLOCK, "OpenSlot")});

    // Builds either state of the card from one layout. The open look gets a canvas group for the
    // unlock fade and both title forms; the locked one gets a lock picture and a thumbnail at 0.4
    // alpha.
    auto look = [r](const char* name, bool open) {
        StageChapterSlot::ChapterSlot chapter;
        SceneObject* lookRoot = UIChild(r, name, {});
        UIStretch(lookRoot->GetTransform());
        if (open) lookRoot->AddComponent<engine::CanvasGroup>();
        chapter.m_Root = lookRoot;
        Transform* l = lookRoot->GetTransform();
        chapter.Thumbnail = Picture(l, "Thumbnail", {0, 0.5f}, {400, 226}, {12, 0}, {1, 1, 1, open ? 1.0f : 0.4f});
        chapter.Index = Label(l, "Index", {0, 0.5f}, {120, 100}, {430, 0}, 72, {}, engine::kTEXT_ALIGNMENT::Center);
        if (open) {
            chapter.Title.push_back(Title(l, StageChapterSlot::SlotTitleType::OneLine));
            chapter.Title.push_back(Title(l, StageChapterSlot::SlotTitleType::TwoLine));
        } else {
            Picture(l, "Lock", {1, 0.5f}, {120, 120}, {-60, 0}, UIPalette::kINK_DARK);
        }
        return chapter;
    };
    slot.m_OpenSlot = look("OpenSlot", true);
    slot.m_LockSlot = look("LockSlot", false);
    // The layout group exists on the one-line title alone, so it is looked up by type and not by
    // its place in the list.
    if (const auto* oneLine = slot.m_OpenSlot.GetTitle(StageChapterSlot::SlotTitleType::OneLine))
        slot.m_OpenSlotOneLineTitleLayout = oneLine->Root->GetComponent<engine::HorizontalLayoutGroup>();
    // A hidden text with the title's box of 1100 x 160 and the one-line font size of 52, wrapping
    // on, so a title breaks in it as it would in that space. Change these numbers together with
    // the ones in Title.
    engine::Text* simulate = Label(r, "LineCountSimulate", {0, 0.5f}, {1100, 160}, {560, 0}, 52);
    simulate->SetEnableWordWrapping(true);
    simulate->GetSceneObject()->SetActive(false);
    slot.m_LineCountSimulateText = simulate;
}

SceneObject* Body(Transform* parent, const char* name) {
    SceneObject* body = UIChild(parent, name, {});
    // The margins keep a page clear of the rest of the hub: the tabs end at x 40 + 320 = 360, so
    // 400 on the left; the header buttons end 30 + 110 = 140 below the top, so 170 there.
    UIStretch(body->GetTransform(), {400, 40}, {-40, -170});
    return body;
}

void BuildChapterList(SceneObject& root, StageChapterListFullPopup& hub) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0.85f, 0.86f, 0.88f, 1});
    // Needed by the two clips below, which fade the whole screen through it.
    root.AddComponent<engine::CanvasGroup>();
    hub.m_AnimationShow = "StageChapterListFullPopup_Show";
    hub.m_AnimationHide = "StageChapterListFullPopup_Hide";
    // Hiding alone carries an event: the hub has to learn when it is out of sight, while nothing
    // is told of the end of showing.
    hub.m_RootAnimation = UIClips(root, {Fade(hub.m_AnimationShow, kCLIP_SECONDS, 0, 1),
                                       Fade(hub.m_AnimationHide, kCLIP_SECONDS, 1, 0, StageChapterListFullPopup::kEVENT_END_HIDE)});

    Tappable(r, "Back", {0, 1}, {120, 110}, {40, -30}, Call(hub, [](StageChapterListFullPopup& h) { h.OnTouchBack(); }), "<");
    Tappable(r, "Home", {0, 1}, {120, 110}, {180, -30}, Call(hub, [](StageChapterListFullPopup& h) { h.OnTouchHome(); }), "H");
    Label(r, "Title", {0, 1}, {600, 90}, {340, -40}, 56, "Stages");

    // The tabs down the left, each with its off and on look.
    const struct {
        const char* Name;
        const char* Caption;
        StageChapterListFullPopup::kSTAGE_TYPE Type;
    } tabs[] = {{"Tab_Chapter", "Story", StageChapterListFullPopup::kSTAGE_TYPE::Chapter},
                {"Tab_DailyDungeon", "Daily", StageChapterListFullPopup::kSTAGE_TYPE::DailyDungeon},
                {"Tab_ChallengeDungeon", "Challenge", StageChapterListFullPopup::kSTAGE_TYPE::ChallengeDungeon},
                {"Tab_Event", "Event", StageChapterListFullPopup::kSTAGE_TYPE::Event}};
    for (int i = 0; i < 4; ++i) {
        // Copied out of the array because the touch callback outlives this function and the local
        // table with it.
        const auto type = tabs[i].Type;
        // The challenge tab's touch is bound to its contents group at initialisation.
        std::function<void()> tap;
        if (type != StageChapterListFullPopup::kSTAGE_TYPE::ChallengeDungeon)
            tap = Call(hub, [type](StageChapterListFullPopup& h) { h.OnTouchTab(static_cast<int>(type)); });
        // The tabs step down by 150 and are 130 high, so their tops lie at -180, -330, -480 and
        // -630 with 20 between them. The challenge tab passes an empty callback.
        SceneObject* button = Tappable(r, tabs[i].Name, {0, 1}, {320, 130}, {40, -180 - i * 150.0f}, std::move(tap));
        Transform* b = button->GetTransform();
        StageChapterListFullPopup::StageToggle toggle;
        toggle.StageType = type;
        // Off and On both fill the button, with On above it, so switching needs just the two
        // active flags. The label is made after them and so is drawn over either.
        engine::Image* off = Picture(b, "Off", {0.5f, 0.5f}, {320, 130}, {0, 0}, {0.7f, 0.72f, 0.76f, 1});
        engine::Image* on = Picture(b, "On", {0.5f, 0.5f}, {320, 130}, {0, 0}, {0.98f, 0.8f, 0.3f, 1});
        Label(b, "Label", {0.5f, 0.5f}, {300, 80}, {0, 0}, 40, tabs[i].Caption, engine::kTEXT_ALIGNMENT::Center);
        on->GetSceneObject()->SetActive(false);
        toggle.OffObject = off->GetSceneObject();
        toggle.OnObject = on->GetSceneObject();
        hub.m_ButtonList.push_back(toggle);
        if (type == StageChapterListFullPopup::kSTAGE_TYPE::ChallengeDungeon) hub.m_ChallengeButton = button;
    }

    // The chapter page: a vertical list of cards.
    SceneObject* chapters = Body(r, "MainChapterList");
    auto* list = chapters->AddComponent<MainChapterList>();
    list->m_ChapterScroll = UIScrollColumn(*chapters, 30, engine::kTEXT_ANCHOR::UpperCenter);
    // Each page starts off, so that none shows before the hub has chosen a tab.
    chapters->SetActive(false);
    hub.m_MainStagePopup = list;

    SceneObject* daily = Body(r, "DailyDungeonList");
    hub.m_DailyDungeonPopup = daily->AddComponent<DailyDungeonList>();
    // The page's own builder fills it, but the object and component are made here, so the hub
    // holds the reference whatever the builder puts inside.
    BuildDailyDungeonList(*daily, *hub.m_DailyDungeonPopup);
    daily->SetActive(false);
    SceneObject* challenge = Body(r, "ChallengeDungeon");
    hub.m_ChallengeDungeonPopup = challenge->AddComponent<ChallengeDungeon>();
    BuildChallengeDungeon(*challenge, *hub.m_ChallengeDungeonPopup);
    challenge->SetActive(false);
}

// ---- Chapter map -----------------------------------------------------------

constexpr Vector2 kNODE_SIZE{220, 220};

StageSlotObject* NodeLook(Transform* parent, const char* name, engine::Color colour, float size) {
    SceneObject* look = UIChild(parent, name, {size, size});
    auto* object = look->AddComponent<StageSlotObject>();
    auto* frame = Picture(look->GetTransform(), "Frame", {0.5f, 0.5f}, {size, size}, {0, 0}, colour);
    // The slot's root has a button but no picture, so the frame of the look on show is what
    // receives the tap. It is also the graphic that ApplyLook hands to the button.
    frame->SetRaycastTarget(true);
    object->TargetGraphic = frame;
    object->m_StageNumberText = Label(look->GetTransform(), "Number", {0.5f, 0.5f}, {size - 20, 70}, {0, 0}, 44, {}, engine::kTEXT_ALIGNMENT::Center);
    // All looks start hidden; StageSlot::ApplyLook turns on the one that fits the stage.
    look->SetActive(false);
    return object;
}

StageAchieveGoalBadge* Badges(Transform* parent) {
    SceneObject* root = UIPinned(parent, "ClearBadge", {0.5f, 0}, {240, 110}, {0, -120});
    auto* badge = root->AddComponent<StageAchieveGoalBadge>();
    auto row = [&](const char* name, float y, std::vector<engine::Ref<engine::Image>>& images) {
        SceneObject* r = UIChild(root->GetTransform(), name, {220, 48}, {0, y});
        // Three pictures at x -56, 0 and 56; at 44 wide they stand 12 apart. The index runs from
        // left to right, and the list keeps that order for the badge.
        for (int i = 0; i < 3; ++i) images.emplace_back(Picture(r->GetTransform(), ("Badge" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {44, 44}, {(i - 1) * 56.0f, 0}, {1, 1, 1, 1}));
        return r;
    };
    // The rows sit 28 above and below the middle and are 48 high, which leaves 8 between them. The
    // same block serves the map's nodes and the information popup.
    badge->m_BadgeRootNormal = row("Normal", 28, badge->m_StageBadgeNormal);
    badge->m_BadgeRootHard = row("Hard", -28, badge->m_StageBadgeHard);
    return badge;
}

void BuildStageSlot(SceneObject& root, StageSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta(kNODE_SIZE);
    slot.SelfRectTransform = r;
    // The show clips fade this group, so the look, the badges and the lines hung under the look
    // appear together.
    root.AddComponent<engine::CanvasGroup>();
    auto* button = root.AddComponent<engine::Button>();
    button->OnClick().AddListener(Call(slot, [](StageSlot& s) { s.OnTouch(); }));
    slot.m_Button = button;
    // One look for each kind of stage, at 180, 150 and 220 across. StageSlot compares the current
    // look with these references to choose a clip, so the three must be different objects.
    slot.m_StageMain = NodeLook(r, "StageMain", {0.35f, 0.55f, 0.9f, 1}, 180);
    slot.m_StageSub = NodeLook(r, "StageSub", {0.55f, 0.8f, 0.55f, 1}, 150);
    slot.m_StageLast = NodeLook(r, "StageLast", {0.85f, 0.3f, 0.3f, 1}, 220);
    slot.m_ClearBadge = Badges(r);
    SceneObject* divide = Picture(r, "BadgeDivideLine", {0.5f, 0}, {200, 4}, {0, -120}, UIPalette::kINK_DARK)->GetSceneObject();
    // Off until UpdateSlot finds that the stage has both a normal and a hard side to part.
    divide->SetActive(false);
    slot.m_BadgeDivideLine = divide;
    slot.m_AnimationMainStageShow = "StageSlot_MainStageShow";
    slot.m_AnimationSubStageShow = "StageSlot_SubStageShow";
    slot.m_AnimationLastStageShow = "StageSlot_LastStageShow";
    slot.m_AnimationSelectOn = "StageSlot_SelectOn";
    slot.m_AnimationSelectOff = "StageSlot_SelectOff";
    // The three show clips are the same fade under separate names, because StageSlot asks for one
    // by look. SelectOff starts at the 1.12 where SelectOn ends and finishes at 1, the size that
    // DisposeObject samples when a slot goes back to the pool.
    slot.m_RootAnimation = UIClips(root, {Fade(slot.m_AnimationMainStageShow, kNODE_SHOW_SECONDS, 0, 1),
                                        Fade(slot.m_AnimationSubStageShow, kNODE_SHOW_SECONDS, 0, 1),
                                        Fade(slot.m_AnimationLastStageShow, kNODE_SHOW_SECONDS, 0, 1),
                                        Scale(slot.m_AnimationSelectOn, 0.15f, 1, 1.12f), Scale(slot.m_AnimationSelectOff, 0.15f, 1.12f, 1)});
}

void BuildLineConnect(SceneObject& root, StageLineConnect& line) {
    Transform* r = root.GetTransform();
    // The line's own object has no size: LinkConnector puts it at its parent's anchor point and
    // places the three pieces on their own.
    r->SetSizeDelta({0, 0});
    line.m_SelfRectTransform = r;
    // Both clips reach this object by the name "Root", so a rename has to be made in their paths
    // as well.
    SceneObject* pieces = UIChild(r, "Root", {16, 16});
    line.m_ConnectorRoot = pieces->GetTransform();
    Transform* p = pieces->GetTransform();
    // The order is fixed by StageLineConnect, which reads index 0 as the start cap, 1 as the line
    // and 2 as the end cap. The start cap stays in the middle of the look the line hangs under;
    // the other two are placed by LinkConnector.
    line.m_Connectors[0] = Picture(p, "From", {0.5f, 0.5f}, {24, 24}, {0, 0}, {1, 1, 1, 1});
    line.m_Connectors[1] = Picture(p, "Line", {0.5f, 0.5f}, {100, 16}, {0, 0}, {1, 1, 1, 1});
    line.m_Connectors[2] = Picture(p, "Next", {0.5f, 0.5f}, {64, 64}, {0, 0}, {1, 1, 1, 1});
    line.m_ConnectorSpriteBorder = 8;
    // Puts the middle of the end cap 110 left of the target look's middle. That is right on the
    // edge of the 220 wide last look and 20 outside the edge of the 180 wide main look.
    line.m_GapOfNextNode = {-110, 0};
    line.m_AnimationSelect = "StageLineConnect_Select";
    line.m_AnimationShow = "StageLineConnect_Show";
    auto show = Scale(line.m_AnimationShow, kLINE_SHOW_SECONDS, 0, 1, "Root");
    // Comes at the moment the line reaches full size, so the next node begins to show just as the
    // line arrives at it.
    show->AddEvent(engine::AnimationEvent(kLINE_SHOW_SECONDS, StageLineConnect::kEVENT_SHOW_NEXT_SLOT));
    auto select = engine::AnimationClip::Create(line.m_AnimationSelect, 0.3f, engine::kWRAP_MODE::Once);
    // A pulse in thickness: 1 at the start, 1.5 after 0.15 seconds and 1 again at 0.3. It ends as
    // it began, which is why StageLineConnect::SetSelect has nothing to play when a selection is
    // removed.
    select->SetCurve("Root", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.15f, 1.5f}, {0.3f, 1}}));
    line.m_RootAnimation = UIClips(root, {show, select});
}

void BuildStageMap(SceneObject& root, StageFullPopup& map) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::CanvasGroup>();
    map.m_AnimationShow = "StageFullPopup_Show";
    map.m_AnimationHide = "StageFullPopup_Hide";
    map.m_RootAnimation = UIClips(root, {Fade(map.m_AnimationShow, kCLIP_SECONDS, 0, 1),
                                       Fade(map.m_AnimationHide, kCLIP_SECONDS, 1, 0, StageFullPopup::kEVENT_END_HIDE)});

    // The pictures are drawn for the basic 1560 x 720 screen and scaled to cover the phone's.
    SceneObject* background = UIChild(r, "BackgroundRoot", {1560, 720});
    // Makes the 1560 x 720 picture cover 2340 x 1080.
    background->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
    map.m_BackgroundRoot = background->GetTransform();
    map.m_BackgroundMoveArea = 0.5f;
    auto* picture = UIChild(background->GetTransform(), "Background", {1560, 720})->AddComponent<engine::Image>();
    picture->SetRaycastTarget(false);
    map.m_BackgroundImage = picture;

    SceneObject* view = UIChild(r, "StageScroll", {});
    // The scroll leaves room for the bars: the navigation takes 20 + 120 = 140 at the bottom, and
    // the top bar is 130 high with 20 more below it.
    UIStretch(view->GetTransform(), {0, 140}, {0, -150});
    // Takes the drags that start between nodes, where there is nothing else to touch.
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The content stops where the finger leaves it, so no glide carries it on after a drag.
    scroll->SetInertia(false);
    // The map keeps its own limits: nothing past the rightmost node on show.
    scroll->SetMovementType(engine::kMOVEMENT_TYPE::Unrestricted);
    // Begins one basic screen wide and tied to the left edge, so any extra width given to it later
    // extends the map to the right.
    SceneObject* content = UIChild(view->GetTransform(), "Content", {StageFullPopup::kBASIC_SCREEN_WIDTH, 0});
    Transform* c = content->GetTransform();
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({StageFullPopup::kBASIC_SCREEN_WIDTH, 0});
    scroll->SetContent(c);
    map.m_StageScroll = scroll;

    SceneObject* top = UIChild(r, "TopBar", {0, 130});
    top->GetTransform()->SetAnchorMin({0, 1});
    top->GetTransform()->SetAnchorMax({1, 1});
    top->GetTransform()->SetPivot({0.5f, 1});
    // With the anchors at both top corners, a width delta of 0 means the full width of the screen
    // and 130 is the plain height.
    top->GetTransform()->SetSizeDelta({0, 130});
    top->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.75f});
    Transform* t = top->GetTransform();
    Tappable(t, "Back", {0, 1}, {120, 110}, {40, -10}, Call(map, [](StageFullPopup& m) { m.OnTouchBack(); }), "<");
    TutorialMarker(Tappable(t, "Home", {0, 1}, {120, 110}, {180, -10}, Call(map, [](StageFullPopup& m) { m.OnTouchHome(); }), "H"),
                   TutorialKeys::kKEY_HOME_STAGEMAP_BUTTON);
    map.m_StageChapterNumber = Label(t, "ChapterNumber", {0, 1}, {120, 100}, {330, -15}, 64, {}, engine::kTEXT_ALIGNMENT::Center);
    map.m_StageChapterTitle = Label(t, "ChapterTitle", {0, 1}, {900, 100}, {470, -15}, 52);
    Tappable(t, "Help", {1, 1}, {110, 110}, {-40, -10}, Call(map, [](StageFullPopup& m) { m.OnTouchHelp(); }), "?");
    const CommonAssetSlot::kASSETS assets[] = {CommonAssetSlot::kASSETS::Stamina, CommonAssetSlot::kASSETS::Gold};
    for (int i = 0; i < 2; ++i) {
        SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), t);
        // When no object comes back for the slot's path, the bar is simply left without that slot
        // and the rest of the map is still built.
        if (!made) continue;
        Transform* at = made->GetTransform();
        at->SetAnchorMin({1, 1});
        at->SetAnchorMax({1, 1});
        at->SetPivot({1, 1});
        // Counted from the right edge, where the help button takes 40 + 110 = 150: Stamina goes at
        // -190 and Gold at -570, to its left.
        at->SetAnchoredPosition({-190 - i * 380.0f, -20});
        if (auto* slot = made->GetComponent<CommonAssetSlot>()) {
            slot->SetAssetType(assets[i]);
            map.m_AssetSlots.emplace_back(slot);
        }
    }

    // The navigation along the bottom edge: left end, middle, right end.
    SceneObject* row = UIChild(r, "Navigation", {700, 120});
    row->GetTransform()->SetAnchorMin({0.5f, 0});
    row->GetTransform()->SetAnchorMax({0.5f, 0});
    row->GetTransform()->SetPivot({0.5f, 0});
    row->GetTransform()->SetAnchoredPosition({0, 20});
    // How far along the map a button leads, from the left end at 0 to the right end at 1. The same
    // number is given to the touch and kept in the record, so the icon and the jump stay in
    // agreement.
    const float progresses[] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        // Copied into the callback by value, as the array is gone once the screen is built.
        const float progress = progresses[i];
        SceneObject* button = Tappable(row->GetTransform(), ("Navigation" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {120, 120},
                                       {(i - 1) * 240.0f, 0}, Call(map, [progress](StageFullPopup& m) { m.OnTouchNavigation(progress); }));
        StageFullPopup::StageNavigation navigation;
        navigation.Progress = progress;
        // The button's own picture is kept here, with a separate one for the icon on top, so the
        // map can change the two independently.
        navigation.Button = button->GetComponent<engine::Image>();
        navigation.Icon = Picture(button->GetTransform(), "Icon", {0.5f, 0.5f}, {64, 64}, {0, 0}, {1, 1, 1, 1});
        map.m_Navigations.push_back(navigation);
    }
}

// ---- Popups ----------------------------------------------------------------

SceneObject* Panel(SceneObject& root, Vector2 size) {
    // The root covers the whole screen with a dark veil, which also catches touches meant for what
    // lies behind the popup. The veil takes the root's one picture, so callers must not add
    // another to the root; they add their canvas group to it instead.
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* panel = UIChild(root.GetTransform(), "Panel", size);
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER_BRIGHT);
    return panel;
}

// A tab of the information popup, off until the popup turns one on.
engine::Toggle* InformationTab(Transform* parent, const char* name, Vector2 position, const std::string& caption,
                               engine::ToggleGroup* group, std::function<void(bool)> changed) {
    SceneObject* tab = UIPinned(parent, name, {0, 1}, {220, 80}, position);
    tab->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.88f, 1});
    auto* toggle = tab->AddComponent<engine::Toggle>();
    // Set without notice and before the listener is added, so building a tab cannot reach the
    // popup as if the player had chosen it.
    toggle->SetIsOnWithoutNotify(false);
    // Sharing one group makes the tabs exclude each other: turning one on turns the other off, and
    // both then report a change.
    toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    toggle->OnValueChanged().AddListener(std::move(changed));
    tab->AddComponent<ToggleJukebox>();
    Label(tab->GetTransform(), "Label", {0.5f, 0.5f}, {200, 64}, {0, 0}, 34, caption, engine::kTEXT_ALIGNMENT::Center);
    return toggle;
}

// A dark veil over a button that shows while the entry checks fail; the button still answers.
SceneObject* DisableCover(Transform* button) {
    SceneObject* cover = UIChild(button, "DisableCover", {});
    UIStretch(cover->GetTransform());
    auto* veil = cover->AddComponent<engine::Image>();
    veil->SetColor({0, 0, 0, 0.45f});
    // Touches pass through the veil to the button, so the popup still gets the tap and can answer
    // it while the cover is showing.
    veil->SetRaycastTarget(false);
    cover->SetActive(false);
    return cover;
}

void BuildInformation(SceneObject& root, StageInformationPopup& popup) {
    SceneObject* panel = Panel(root, {1300, 760});
    panel->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_STAGE_INFORMATION_RECT;
    Transform* p = panel->GetTransform();
    // Must be on the root before the clips run, since their empty path points at the root's own
    // alpha.
    root.AddComponent<engine::CanvasGroup>();
    popup.m_AnimationShow = "StageInformationPopup_Show";
    popup.m_AnimationHide = "StageInformationPopup_Hide";
    popup.m_RootAnimation = UIClips(root, {Fade(popup.m_AnimationShow, kCLIP_SECONDS, 0, 1),
                                         Fade(popup.m_AnimationHide, kCLIP_SECONDS, 1, 0, StageInformationPopup::kEVENT_END_HIDE)});
    popup.m_StageNumberText = Label(p, "StageNumber", {0, 1}, {200, 90}, {60, -50}, 56);
    popup.m_StageTitleText = Label(p, "StageTitle", {0, 1}, {760, 90}, {280, -50}, 48);
    SceneObject* badges = UIChild(p, "BadgeArea", {300, 130}, {0, 120});
    popup.m_Badge = Badges(badges->GetTransform());
    // No stale badge shows before the popup is filled.
    popup.m_Badge->GetSceneObject()->SetActive(false);
    // Closing goes through the same method as the escape event, so there is a single way out of
    // the popup to maintain. The close buttons of the popups below do the same.
    Tappable(p, "Close", {1, 1}, {100, 100}, {-20, -20}, Call(popup, [](StageInformationPopup& s) { s.OnEscapeEvent(); }), "X");

    auto* tabs = panel->AddComponent<engine::ToggleGroup>();
    popup.m_NormalStageToggle = InformationTab(p, "NormalToggle", {60, -160}, "Normal", tabs,
                                               [self = engine::Ref<StageInformationPopup>(&popup)](bool on) {
                                                   if (auto* s = self.Get()) s->OnToggleNormal(on);
                                               });
    popup.m_HardStageToggle = InformationTab(p, "HardToggle", {300, -160}, "Hard", tabs,
                                             [self = engine::Ref<StageInformationPopup>(&popup)](bool on) {
                                                 if (auto* s = self.Get()) s->OnToggleHard(on);
                                             });

    if (SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), p)) {
        Transform* at = made->GetTransform();
        at->SetAnchorMin({1, 1});
        at->SetAnchorMax({1, 1});
        at->SetPivot({1, 1});
        at->SetAnchoredPosition({-140, -170});
        if (auto* slot = made->GetComponent<CommonAssetSlot>()) {
            slot->SetAssetType(CommonAssetSlot::kASSETS::Stamina);
            popup.m_StaminaAsset = slot;
        }
    }

    SceneObject* limit = UIPinned(p, "ClearLimit", {0, 1}, {520, 60}, {60, -260});
    popup.m_ClearLimitRoot = limit;
    // The limit's text is a count over the daily limit; its caption stands beside it.
    Label(limit->GetTransform(), "Caption", {0, 0.5f}, {320, 56}, {0, 0}, 34, "Clears left today");
    popup.m_ClearLimitText = Label(limit->GetTransform(), "Text", {0, 0.5f}, {180, 56}, {330, 0}, 34);

    // The rewards of the tab, one row of cells.
    SceneObject* rewards = UIPinned(p, "Rewards", {0, 0}, {1180, 200}, {60, 170});
    // The popup keeps the content box and not the scroll itself, because the cells are placed
    // under the content.
    popup.m_RewardContent = RewardRow(*rewards, 16)->Content();
    Tappable(p, "RewardInfo", {1, 1}, {100, 80}, {-40, -260}, Call(popup, [](StageInformationPopup& s) { s.OnTouchReward(); }), "i");

    // The cost, left of the buttons.
    SceneObject* cost = UIPinned(p, "EntryCurrency", {0, 0}, {420, 90}, {60, 40});
    popup.m_EntryCurrencyRoot = cost;
    popup.m_EntryCurrencyIcon = Picture(cost->GetTransform(), "Icon", {0, 0.5f}, {72, 72}, {0, 0}, {1, 1, 1, 1});
    popup.m_EntryCurrencyText = Label(cost->GetTransform(), "Name", {0, 0.5f}, {240, 60}, {84, 0}, 32);
    popup.m_EntryCurrencyQtyText = Label(cost->GetTransform(), "Qty", {0, 0.5f}, {90, 60}, {330, 0}, 36);

    // Lies to the left of the entry button: that one covers 40 to 320 from the right edge, and
    // this one starts at 340, which leaves 20 between them.
    SceneObject* sweep = Tappable(p, "SweepButton", {1, 0}, {260, 110}, {-340, 30},
                                  Call(popup, [](StageInformationPopup& s) { s.OnTouchSweep(); }), "Sweep");
    popup.m_SweepButton = sweep->GetComponent<engine::Button>();
    popup.m_SweepButtonDisableCover = DisableCover(sweep->GetTransform());
    // Hidden from the start, so sweeping is not on offer before the popup has decided that the
    // stage allows it.
    sweep->SetActive(false);

    // Made without a caption because it has two faces, a blue one for normal and a red one for
    // hard, each with its own label. The popup keeps both roots and both pictures, so that it can
    // switch the face and the button's graphic together.
    SceneObject* entry = Tappable(p, "EntryButton", {1, 0}, {280, 110}, {-40, 30},
                                  Call(popup, [](StageInformationPopup& s) { s.OnTouchEntry(); }));
    popup.m_EntryButton = entry->GetComponent<engine::Button>();
    TutorialMarker(entry, TutorialKeys::kKEY_ENTER_STAGE_BUTTON);
    SceneObject* normal = UIChild(entry->GetTransform(), "NormalRoot", {});
    UIStretch(normal->GetTransform());
    popup.m_ButtonRootNormal = normal;
    popup.m_TargetGraphicNormal = normal->AddComponent<engine::Image>();
    popup.m_TargetGraphicNormal->SetColor({0.25f, 0.55f, 0.95f, 1});
    Label(normal->GetTransform(), "Label", {0.5f, 0.5f}, {260, 90}, {0, 0}, 40, "Start", engine::kTEXT_ALIGNMENT::Center);
    SceneObject* hard = UIChild(entry->GetTransform(), "HardRoot", {});
    UIStretch(hard->GetTransform());
    popup.m_ButtonRootHard = hard;
    popup.m_TargetGraphicHard = hard->AddComponent<engine::Image>();
    popup.m_TargetGraphicHard->SetColor({0.85f, 0.25f, 0.25f, 1});
    Label(hard->GetTransform(), "Label", {0.5f, 0.5f}, {260, 90}, {0, 0}, 40, "Start", engine::kTEXT_ALIGNMENT::Center);
    // Added after both faces, so the veil is drawn over whichever one is on.
    popup.m_EntryButtonDisableCover = DisableCover(entry->GetTransform());
}

void BuildRewardScroll(SceneObject& root, StageRewardScroll& group) {
    Transform* r = root.GetTransform();
    // The height holds the title, 8 + 60, and the row of cells, 170 + 10, which makes 248 of the
    // 250. The column that stacks the groups needs this size to be set.
    r->SetSizeDelta({1240, 250});
    group.m_TitleText = Label(r, "Title", {0, 1}, {1200, 60}, {20, -8}, 38);
    SceneObject* view = UIPinned(r, "Rewards", {0, 0}, {1200, 170}, {20, 10});
    group.m_ScrollRect = RewardRow(*view, 20);
}

void BuildRewardInformation(SceneObject& root, StageRewardInformaiton& popup) {
    SceneObject* panel = Panel(root, {1400, 900});
    popup.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    popup.m_AnimationShow = "StageRewardInformaiton_Show";
    popup.m_AnimationHide = "StageRewardInformaiton_Hide";
    popup.m_RooAnimation = UIClips(root, {Fade(popup.m_AnimationShow, kCLIP_SECONDS, 0, 1),
                                        Fade(popup.m_AnimationHide, kCLIP_SECONDS, 1, 0, StageRewardInformaiton::kEVENT_END_HIDE)});
    Transform* p = panel->GetTransform();
    SceneObject* view = UIChild(p, "RewardScroll", {});
    // The top margin of 130 keeps the list below the close button, which reaches 20 + 100 = 120
    // down from the panel's top.
    UIStretch(view->GetTransform(), {40, 40}, {-40, -130});
    popup.m_RootRewardScroll = UIScrollColumn(*view, 20, engine::kTEXT_ANCHOR::UpperLeft);
    Tappable(p, "Close", {1, 1}, {100, 100}, {-20, -20}, Call(popup, [](StageRewardInformaiton& s) { s.OnEscapeEvent(); }), "X");
}

// ---- Sweep ----------------------------------------------------------------------

// A bar whose fill amount shows: it grows from the left over its track.
engine::Image* FilledBar(SceneObject& fill, engine::Color color) {
    auto* image = fill.AddComponent<engine::Image>();
    image->SetColor(color);
    // The fill amount has an effect on pictures of the Filled type alone. The object keeps its
    // full width and just part of it is drawn: at 0.25, the left quarter.
    image->SetType(engine::kIMAGE_TYPE::Filled);
    image->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    image->SetFillOrigin(0);
    return image;
}

AutoModeProgressGauage* Gauge(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
    SceneObject* root = UIChild(parent, name, size, position);
    root->AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
    auto* gauge = root->AddComponent<AutoModeProgressGauage>();
    // The root's own picture is the track, the fill covers it, and the number is made last so that
    // it stays readable over both.
    SceneObject* fill = UIChild(root->GetTransform(), "Fill", {});
    UIStretch(fill->GetTransform());
    engine::Image* image = FilledBar(*fill, {0.3f, 0.75f, 1, 1});
    image->SetRaycastTarget(false);
    gauge->m_Gauage = image;
    gauge->m_GauageValue = Label(root->GetTransform(), "Value", {0.5f, 0.5f}, size - Vector2{10, 10}, {0, 0}, fontSize, "0",
                                 engine::kTEXT_ALIGNMENT::Center);
    gauge->m_GauageValue->SetColor({1, 1, 1, 1});
    return gauge;
}

void BuildSweep(SceneObject& root, AutoModePopup& popup) {
    SceneObject* panel = Panel(root, {1100, 800});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 1}, {600, 80}, {50, -40}, 50, "Sweep");
    Tappable(p, "Close", {1, 1}, {100, 100}, {-20, -20}, Call(popup, [](AutoModePopup& s) { s.OnEscapeEvent(); }), "X");
    popup.m_MessageText = Label(p, "Message", {0, 1}, {1000, 90}, {50, -120}, 34);

    SceneObject* target = UIPinned(p, "TargetMode", {0, 1}, {1000, 120}, {50, -220});
    popup.m_TargetSweepModeRoot = target;
    SceneObject* toggleObject = UIPinned(target->GetTransform(), "TargetToggle", {0, 0.5f}, {300, 90}, {0, 0});
    toggleObject->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.88f, 1});
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    // Off before its listener exists, which agrees with the target slot hidden below: the popup
    // opens in the plain mode without being told of a change.
    toggle->SetIsOnWithoutNotify(false);
    toggle->OnValueChanged().AddListener([self = engine::Ref<AutoModePopup>(&popup)](bool on) {
        if (auto* s = self.Get()) s->OnToggleSweepMode(on);
    });
    Label(toggleObject->GetTransform(), "Label", {0.5f, 0.5f}, {280, 70}, {0, 0}, 32, "Target item", engine::kTEXT_ALIGNMENT::Center);
    popup.m_TargetSweepModeToggle = toggle;
    SceneObject* slot = UIPinned(target->GetTransform(), "TargetSlot", {0, 0.5f}, {500, 100}, {340, 0});
    popup.m_TargetSweepSlot = slot;
    SceneObject* item = UIPinned(slot->GetTransform(), "Item", {0, 0.5f}, {100, 100}, {0, 0});
    auto* icon = item->AddComponent<ExplorationRewardItem>();
    // Background and icon are separate, the background on the item's own object and the icon a
    // little smaller on top: 84 inside 100.
    icon->m_Background = item->AddComponent<engine::Image>();
    icon->m_Background->SetRaycastTarget(false);
    icon->m_ItemImage = Picture(item->GetTransform(), "Icon", {0.5f, 0.5f}, {84, 84}, {0, 0}, {1, 1, 1, 1});
    popup.m_TargetSweepSlotItem = icon;
    popup.m_TargetSweepSlotName = Label(slot->GetTransform(), "Name", {0, 0.5f}, {380, 70}, {120, 0}, 34);
    // Stays hidden together with the toggle being off; OnToggleSweepMode is what hears of the
    // change to the target mode.
    slot->SetActive(false);

    SceneObject* cost = UIPinned(p, "Currency", {0, 1}, {1000, 100}, {50, -360});
    popup.m_CurrencyIcon = Picture(cost->GetTransform(), "Icon", {0, 0.5f}, {80, 80}, {0, 0}, {1, 1, 1, 1});
    popup.m_CurrencyName = Label(cost->GetTransform(), "Name", {0, 0.5f}, {360, 70}, {100, 0}, 34);
    popup.m_CurrencyQtyBefore = Label(cost->GetTransform(), "Before", {0, 0.5f}, {200, 70}, {480, 0}, 38);
    Label(cost->GetTransform(), "Arrow", {0, 0.5f}, {60, 70}, {690, 0}, 38, ">", engine::kTEXT_ALIGNMENT::Center);
    popup.m_CurrencyQtyAfter = Label(cost->GetTransform(), "After", {0, 0.5f}, {200, 70}, {760, 0}, 38);

    SceneObject* counter = UIPinned(p, "Count", {0.5f, 0}, {760, 110}, {0, 160});
    const int changes[] = {-10, -1, 1, 10};
    // The small steps stand next to the number and the big ones outside. The number reaches 120 to
    // either side and the inner buttons begin at 200 - 55 = 145, so they do not overlap.
    const float xs[] = {-320, -200, 200, 320};
    for (int i = 0; i < 4; ++i) {
        const int change = changes[i];
        // to_string writes the minus sign itself, so a plus is added for positive steps alone,
        // giving "-10", "-1", "+1" and "+10". The caption is also part of the object's name and
        // keeps the four names apart.
        const std::string caption = (change > 0 ? "+" : "") + std::to_string(change);
        Tappable(counter->GetTransform(), ("Count" + caption).c_str(), {0.5f, 0.5f}, {110, 100}, {xs[i], 0},
                 Call(popup, [change](AutoModePopup& s) { s.OnTouchCount(change); }), caption);
    }
    popup.m_SweepRepeatText = Label(counter->GetTransform(), "Value", {0.5f, 0.5f}, {240, 100}, {0, 0}, 56, "1",
                                    engine::kTEXT_ALIGNMENT::Center);
    SceneObject* confirm = Tappable(p, "Confirm", {0.5f, 0}, {360, 110}, {0, 30},
                                    Call(popup, [](AutoModePopup& s) { s.OnTouchConfirm(); }), "Sweep");
    popup.m_ConfirmButton = confirm;
    // Built after the panel, which the opening scales. This call adds the root's canvas group and
    // the next one reuses it.
    popup.m_BeginTween = BeginTween(root, *panel);
    popup.m_EndTween = EndTween(root);
}

void BuildSweepProgress(SceneObject& root, AutoModeProgress& progress) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.1f, 0.95f});
    // Kept in a field because the closing tween at the end of this builder fades this same group.
    progress.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    Transform* r = root.GetTransform();
    Label(r, "Title", {0.5f, 1}, {900, 90}, {0, -60}, 56, "Sweeping", engine::kTEXT_ALIGNMENT::Center)->SetColor({1, 1, 1, 1});
    progress.m_ProgressGauage = Gauge(r, "MainGauge", {1200, 70}, {0, -300}, 44);
    SceneObject* column = UIChild(r, "Narration", {900, 250}, {-480, -110});
    // Nearly clear, but there for a reason: the mask beside it takes its shape from a picture on
    // the same object, and clips the lines that leave the box.
    column->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.04f});
    column->AddComponent<engine::Mask>();
    SceneObject* lines = UIChild(column->GetTransform(), "Content", {0, 0});
    Transform* l = lines->GetTransform();
    // The content hangs from the top of the box with no height of its own, so lines placed in it
    // count down from the top edge.
    l->SetAnchorMin({0, 1});
    l->SetAnchorMax({1, 1});
    l->SetPivot({0.5f, 1});
    l->SetSizeDelta({0, 0});
    l->SetAnchoredPosition({0, 0});
    auto* narration = column->AddComponent<AutoModeProgressScriptScroll>();
    narration->m_ScrollRoot = l;
    progress.m_LeftSideScroll = narration;
    // Two gauges of each kind: the round ones side by side at x -500 and -260, the sticks one over
    // the other at y 160 and 70. Both lists are filled in the same order, so an index means the
    // same place in each.
    for (int i = 0; i < 2; ++i) {
        progress.m_RoundGauages.emplace_back(Gauge(r, ("RoundGauge" + std::to_string(i)).c_str(), {180, 180}, {-500 + i * 240.0f, 120}, 48));
        progress.m_StickGauages.emplace_back(Gauge(r, ("StickGauge" + std::to_string(i)).c_str(), {420, 50}, {300, 160 - i * 90.0f}, 32));
    }

    // The monster stands on the right, over the stick gauges.
    SceneObject* enemy = UIChild(r, "Enemy", {360, 560}, {700, -60});
    // Anchored at its bottom middle, so a change in height keeps the feet where they are.
    enemy->GetTransform()->SetPivot({0.5f, 0});
    auto* skeleton = enemy->AddComponent<engine::spine::SkeletonGraphic>();
    skeleton->SetStartingAnimation("Idle");
    skeleton->SetLoop(true);
    skeleton->SetRaycastTarget(false);
    progress.m_EnemyImage = skeleton;

    // Banners at the bottom left slide in after the delay; their texts climb in turn.
    SceneObject* banners = UIChild(r, "Banners", {900, 140}, {-480, -440});
    auto* bannerGroup = banners->AddComponent<engine::CanvasGroup>();
    // The banners stay invisible until their tween runs, which fades them in to 1.
    bannerGroup->SetAlpha(0);
    const char* captions[] = {"Clearing the stage", "Gathering rewards"};
    for (int i = 0; i < 2; ++i) {
        SceneObject* banner = UIChild(banners->GetTransform(), ("Banner" + std::to_string(i)).c_str(), {880, 60}, {0, 35 - i * 70.0f});
        banner->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.08f});
        banner->AddComponent<engine::Mask>();
        engine::Text* text = Label(banner->GetTransform(), "Text", {0.5f, 0.5f}, {840, 50}, {0, 0}, 32, captions[i], engine::kTEXT_ALIGNMENT::Center);
        text->SetColor({1, 1, 1, 0.9f});
        auto* scroll = banner->AddComponent<AutoModeProgressTextScroll>();
        scroll->m_ScrollTarget = text->GetTransform();
        // The step equals the banner's height of 60. The text is 50 high, so at 60 or -60 it lies
        // wholly outside the mask and can be moved from the top end to the bottom one without
        // being seen.
        scroll->m_ScrollStep = 60;
        scroll->m_ScrollEnd = 60;
        scroll->m_ScrollRestart = -60;
        progress.m_LeftBottomScrolls.emplace_back(scroll);
    }
    // Fade goes on to its end value of 1, while the position step runs from its value: the banners
    // rise from y -480 to the -440 they were built at, 40 units in 0.3 seconds.
    progress.m_BannerTweenDelayedTweens.emplace_back(
        Tweens(r, "BannerTween", {{engine::kTWEEN_ANIMATION_TYPE::Fade, bannerGroup, 0.3f, 1},
                                  {engine::kTWEEN_ANIMATION_TYPE::AnchorPos, banners->GetTransform(), 0.3f, 0, {-480, -480, 0}, true}}));
    progress.m_EndTween = Tweens(r, "EndTween", {{engine::kTWEEN_ANIMATION_TYPE::Fade, progress.m_RootCanvasGroup.Get(), 0.3f, 0}});
}

void BuildSweepReward(SceneObject& root, AutoModeRewardPopup& popup) {
    SceneObject* panel = Panel(root, {1300, 820});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0.5f, 1}, {800, 80}, {0, -40}, 50, "Sweep complete", engine::kTEXT_ALIGNMENT::Center);
    SceneObject* view = UIPinned(p, "RewardScroll", {0.5f, 1}, {1200, 200}, {0, -140});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Fixed at 200 high and centred on the left edge, unlike the content of RewardRow, which
    // stretches with its view; the view here is 200 high as well.
    SceneObject* content = UIChild(view->GetTransform(), "Content", {0, 200});
    Transform* c = content->GetTransform();
    c->SetAnchorMin({0, 0.5f});
    c->SetAnchorMax({0, 0.5f});
    c->SetPivot({0, 0.5f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Cells keep their own sizes and the fitter adds them up, so the content's width follows the
    // number of rewards.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    popup.m_RewardScroll = scroll;

    // One line for what the sweep cost: icon, name, amount and the number of runs, placed from
    // left to right by fixed offsets. A wider field has to push the ones after it.
    SceneObject* cost = UIPinned(p, "Consume", {0, 1}, {1200, 90}, {50, -380});
    popup.m_SweepConsumeItem = Picture(cost->GetTransform(), "Icon", {0, 0.5f}, {80, 80}, {0, 0}, {1, 1, 1, 1});
    popup.m_SweepConsumeItemTitle = Label(cost->GetTransform(), "Title", {0, 0.5f}, {420, 70}, {100, 0}, 34);
    popup.m_SweepConsumeAmount = Label(cost->GetTransform(), "Amount", {0, 0.5f}, {240, 70}, {540, 0}, 36);
    popup.m_SweepRepeatCount = Label(cost->GetTransform(), "Count", {0, 0.5f}, {300, 70}, {800, 0}, 36);

    SceneObject* exp = UIPinned(p, "Experience", {0, 1}, {1200, 160}, {50, -500});
    popup.m_Level = Label(exp->GetTransform(), "Level", {0, 1}, {240, 70}, {0, 0}, 40);
    popup.m_RewardExp = Label(exp->GetTransform(), "RewardExp", {0, 1}, {240, 70}, {260, 0}, 40);
    popup.m_NeedLevelupExp = Label(exp->GetTransform(), "NeedExp", {1, 1}, {300, 70}, {-20, 0}, 36);
    SceneObject* bar = UIPinned(exp->GetTransform(), "Gauge", {0, 0}, {1180, 40}, {0, 20});
    bar->AddComponent<engine::Image>()->SetColor({0.8f, 0.8f, 0.82f, 1});
    // The bar's own picture is the empty track; the green fill is stretched over it and shows as
    // much as its fill amount says.
    SceneObject* fill = UIChild(bar->GetTransform(), "Fill", {});
    UIStretch(fill->GetTransform());
    popup.m_ExpGauge = FilledBar(*fill, {0.3f, 0.75f, 0.35f, 1});
    Tappable(p, "Close", {0.5f, 0}, {320, 100}, {0, 30}, Call(popup, [](AutoModeRewardPopup& s) { s.OnEscapeEvent(); }), "OK");
}

// An arrow beside the item row: bright while the row can scroll its way, dim otherwise.
std::vector<AutoModeItemSelectPopup::ArrowTween> Arrow(Transform* parent, const char* name, Vector2 position, const char* caption) {
    SceneObject* arrow = UIChild(parent, name, {70, 120}, position);
    arrow->AddComponent<engine::Image>()->SetColor({0.3f, 0.32f, 0.4f, 1});
    auto* group = arrow->AddComponent<engine::CanvasGroup>();
    // Starts at the same 0.25 that the inactive tween fades to, so an arrow looks inactive before
    // either tween has run.
    group->SetAlpha(0.25f);
    // The arrow is a sign and not a button: touches on it go to what lies behind.
    group->SetBlocksRaycasts(false);
    Label(arrow->GetTransform(), "Label", {0.5f, 0.5f}, {60, 100}, {0, 0}, 56, caption, engine::kTEXT_ALIGNMENT::Center)->SetColor({1, 1, 1, 1});
    using kARROW = AutoModeItemSelectPopup::kARROW_ACTIVE;
    // Each state is paired with the tween that leads to it. Both fade the same group to a fixed
    // value, from whatever alpha it has, so changing state in the middle of a fade does not jump.
    return {{kARROW::Active, Tweens(arrow->GetTransform(), "ActiveTween", {{engine::kTWEEN_ANIMATION_TYPE::Fade, group, 0.2f, 1}})},
            {kARROW::Inactive, Tweens(arrow->GetTransform(), "InactiveTween", {{engine::kTWEEN_ANIMATION_TYPE::Fade, group, 0.2f, 0.25f}})}};
}

void BuildItemSelect(SceneObject& root, AutoModeItemSelectPopup& popup) {
    SceneObject* panel = Panel(root, {1000, 560});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0.5f, 1}, {800, 80}, {0, -40}, 46, "Choose the target item", engine::kTEXT_ALIGNMENT::Center);
    Tappable(p, "Close", {1, 1}, {100, 100}, {-20, -20}, Call(popup, [](AutoModeItemSelectPopup& s) { s.OnEscapeEvent(); }), "X");
    SceneObject* view = UIChild(p, "ItemScroll", {800, 320}, {0, -40});
    view->AddComponent<engine::Mask>();
    view->AddComponent<engine::CanvasGroup>();
    engine::ScrollRect* scroll = RewardRow(*view, 20);
    // RewardRow lines its cells up on the left; the choices here are centred instead, so the
    // shared helper's setting is replaced after the call.
    scroll->Content()->GetSceneObject()->GetComponent<engine::HorizontalLayoutGroup>()->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    auto* toggles = scroll->Content()->GetSceneObject()->AddComponent<engine::ToggleGroup>();
    // Lets the chosen toggle be turned off again, so having no item chosen is a state that the
    // popup has to handle.
    toggles->SetAllowSwitchOff(true);
    popup.m_ItemScroll = scroll;
    popup.m_ItemToggleGroup = toggles;
    // The item view reaches 400 to each side and an arrow is 70 wide about x 445, covering 410 to
    // 480: beside the row and still inside the panel's half width of 500.
    popup.m_ArrowTweenLeft = Arrow(p, "ArrowLeft", {-445, -40}, "<");
    popup.m_ArrowTweenRight = Arrow(p, "ArrowRight", {445, -40}, ">");
    // A punch swells the view by 0.06 and lets it swing back to its own scale, so it can be played
    // for each choice without the size drifting.
    popup.m_OnSelectTween = Tweens(p, "OnSelectTween", {{engine::kTWEEN_ANIMATION_TYPE::PunchScale, view->GetTransform(), 0.25f, 0, {0.06f, 0.06f, 0}}});
    popup.m_BeginTween = BeginTween(root, *panel);
    popup.m_EndTween = EndTween(root);
}

// A choice of the item row: the item's icon over its name; the chosen one grows a little.
void BuildItemSlot(SceneObject& root, AutoModeItemSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({220, 300});
    auto* frame = root.AddComponent<engine::Image>();
    frame->SetColor({0.88f, 0.88f, 0.9f, 1});
    auto* toggle = root.AddComponent<engine::Toggle>();
    // As with the other toggles, it is put in its off state before the listener is attached, so
    // building a slot reports no choice.
    toggle->SetIsOnWithoutNotify(false);
    // The slot is held through a reference that is checked when the toggle changes, so a late
    // change does not reach a slot that no longer exists.
    toggle->OnValueChanged().AddListener([self = engine::Ref<AutoModeItemSlot>(&slot)](bool on) {
        if (auto* s = self.Get()) s->OnToggle(on);
    });
    slot.m_Toggle = toggle;
    SceneObject* item = UIPinned(r, "Item", {0.5f, 1}, {180, 180}, {0, -14});
    auto* icon = item->AddComponent<ExplorationRewardItem>();
    icon->m_Background = item->AddComponent<engine::Image>();
    icon->m_Background->SetRaycastTarget(false);
    icon->m_ItemImage = Picture(item->GetTransform(), "Icon", {0.5f, 0.5f}, {150, 150}, {0, 0}, {1, 1, 1, 1});
    icon->m_ItemCount = Label(item->GetTransform(), "Count", {1, 0}, {160, 44}, {-8, 4}, 30, {}, engine::kTEXT_ALIGNMENT::Right);
    slot.m_ItemSlot = icon;
    slot.m_ItemName = Label(r, "Name", {0.5f, 0}, {210, 80}, {0, 10}, 28, {}, engine::kTEXT_ALIGNMENT::Center);
    slot.m_AnimationSelect = "AutoModeItemSlot_Select";
    // The path "Item" limits the growth to the icon with its count, from 1 to 1.08; the name below
    // and the frame keep their size. It must match the name of the child made above.
    slot.m_RootAnimation = UIClips(root, {Scale(slot.m_AnimationSelect, 0.2f, 1, 1.08f, "Item")});
}

template <typename T>
void RegisterPooled(void (*build)(SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // A type without a path cannot be registered, and a path that already has a template keeps it,
    // so running the registration again changes nothing.
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](SceneObject& root) {
        // The root has to be a rect before the builder runs, as the builders begin by setting its
        // size.
        root.GetTransform()->SetIsRect(true);
        // The component is added first so that the builder can fill its fields and bind callbacks
        // to it while it makes the children.
        build(root, *root.AddComponent<T>());
    });
}
} // namespace

// Ties each builder to its type. The chapter list and the map go on the UI canvas and the six
// popups on the popup canvas. The five pooled types have no canvas of their own, since they are
// placed under a parent on a screen, and so go through RegisterPooled. A new screen or piece of
// this area needs a line here as well as a builder.
void RegisterStageHubTemplates() {
    RegisterScreenTemplate<StageChapterListFullPopup>(kTAG::UICanvas, BuildChapterList);
    RegisterScreenTemplate<StageFullPopup>(kTAG::UICanvas, BuildStageMap);
    RegisterScreenTemplate<StageInformationPopup>(kTAG::PopupCanvas, BuildInformation);
    RegisterScreenTemplate<StageRewardInformaiton>(kTAG::PopupCanvas, BuildRewardInformation);
    RegisterScreenTemplate<AutoModePopup>(kTAG::PopupCanvas, BuildSweep);
    RegisterScreenTemplate<AutoModeProgress>(kTAG::PopupCanvas, BuildSweepProgress);
    RegisterScreenTemplate<AutoModeRewardPopup>(kTAG::PopupCanvas, BuildSweepReward);
    RegisterScreenTemplate<AutoModeItemSelectPopup>(kTAG::PopupCanvas, BuildItemSelect);
    RegisterPooled<StageChapterSlot>(BuildChapterSlot);
    RegisterPooled<StageSlot>(BuildStageSlot);
    RegisterPooled<StageLineConnect>(BuildLineConnect);
    RegisterPooled<StageRewardScroll>(BuildRewardScroll);
    RegisterPooled<AutoModeItemSlot>(BuildItemSlot);
    TipPopup::RegisterTemplate();
}
