/*
 * Builds the story mode's screens, slots and effects in code and registers the builders as
 * templates. A builder receives an empty root, mostly together with the component it serves, adds
 * the child objects and stores references to them in the component's fields, along with timings,
 * positions and clips. RegisterStoryTemplates at the end ties the builders to a canvas tag or a
 * resource path. The character slots and the illustrations share BuildCharacterSlotBase, which has
 * to run first because they hang their graphics under the roots it creates.
 */
#include "client/story/StoryTemplates.h"

#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/story/Background.h"
#include "client/story/Character.h"
#include "client/story/CharacterEmotion.h"
#include "client/story/Cutscene.h"
#include "client/story/ScreenEffect.h"
#include "client/story/ScreenParticle.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "client/story/StoryCharacterSlotUI.h"
#include "client/story/StoryCharacterSlotSprite2D.h"
#include "client/story/FloatingText.h"
#include "client/story/Log.h"
#include "client/story/Select.h"
#include "client/story/StoryEnding.h"
#include "client/story/Script.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryTitle.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/StoryCharacterIllust.h"

namespace {
// The sprite the mosaic covers draw with.
constexpr const char* kMOSAIC_COVER = "MosaicCover";
using Brackwen::StoryMode::Background;
using Brackwen::StoryMode::BackgroundSlot;
using Brackwen::StoryMode::FloatingText;
using Brackwen::StoryMode::Log;
using Brackwen::StoryMode::LogSlot;
using Brackwen::StoryMode::Script;
using Brackwen::StoryMode::Select;
using Brackwen::StoryMode::SelectSlot;
using Brackwen::StoryMode::StoryEnding;
using Brackwen::StoryMode::StoryModeButtons;
using Brackwen::StoryMode::StoryTitle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

constexpr float kBUTTONS_APPEARANCE_SECONDS = 0.3f;
constexpr float kBUTTONS_AUTO_CLICK_SECONDS = 0.3f;
constexpr float kBUTTONS_AUTO_LOOP_SECONDS = 1.0f;
constexpr float kTITLE_BEGIN_SECONDS = 1.5f;
// Has to stay below the title clip's length of 1.5 seconds, or the clip ends before the event's
// time comes.
constexpr float kTITLE_PARTICLE_AT = 0.5f;
// Serves both as the clip's length and as the time of its end event, so changing it moves the two
// together.
constexpr float kENDING_SHOW_SECONDS = 2.5f;
constexpr float kSCRIPT_TYPING_LOOP_SECONDS = 0.6f;
constexpr float kSELECT_SHOW_SECONDS = 0.25f;
constexpr float kSELECT_HIDE_SECONDS = 0.25f;
// Long enough for the other buttons (three at most in the sample) to hide first.
constexpr float kSELECT_SELECTED_SECONDS = 0.8f;
// Counted from the start of the selected clip. With a wait of 0.15 before each of three other
// buttons and 0.25 for the hide clip, the last is gone at 0.05 + 3 * 0.15 + 0.25 = 0.75 seconds,
// inside the clip's 0.8.
constexpr float kSELECT_HIDE_OTHERS_AT = 0.05f;
constexpr float kLOG_SHOW_SECONDS = 0.2f;
constexpr int kTEXT_LOG_TITLE = 300131;
constexpr int kTEXT_LOG_CLOSE = 300132;



// Creates a text child, centred and white; callers that need another alignment or colour set it
// afterwards, as BuildScript does for the name. A textId of 0 binds no bundle text, which is meant
// for labels whose string is set at run time.
engine::Text* Label(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize, int textId) {
    engine::Text* text = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    text->SetColor({1, 1, 1, 1});
    if (textId != 0) TMPExtension::SetBundleText(text, textId);
    return text;
}


// Four buttons in a row at the top right: view, automatic mode, backlog, skip.
void BuildButtons(SceneObject& root, StoryModeButtons& buttons) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // The toggle's listener keeps this Ref and not the reference parameter, so it does nothing
    // once the component is gone.
    engine::Ref<StoryModeButtons> self(&buttons);
    SceneObject* group = UIPinned(t, "ButtonGroup", {1, 1}, {620, 90}, {-30, -24});
    buttons.m_ButtonGroup = group->AddComponent<engine::CanvasGroup>();
    Transform* g = group->GetTransform();
    constexpr Vector2 kBUTTON{140, 70};
    // The pivot on the left edge makes x the button's left side. Steps of 160 leave 20 between
    // buttons 140 wide, and the last one spans 480 to 620, which is exactly the group's width;
    // another button needs a wider group.
    auto button = [&](const char* name, float x, int textId) {
        SceneObject* obj = UIPinned(g, name, {0, 0.5f}, kBUTTON, {x, 0});
        obj->GetTransform()->SetPivot({0, 0.5f});
        obj->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.12f, 0.7f});
        Label(obj->GetTransform(), "Text", kBUTTON, {0, 0}, 30, textId);
        return obj;
    };
    buttons.m_ViewButton = button("View", 0, StoryModeButtons::kTEXT_VIEW)->AddComponent<engine::Button>();
    auto* toggle = button("Auto", 160, StoryModeButtons::kTEXT_AUTO)->AddComponent<engine::Toggle>();
    // Ties the animation to the toggle itself, apart from the owner-keyed listeners, so it follows
    // the toggle even when no scene has subscribed.
    toggle->OnValueChanged().AddPersistentListener([self](bool isOn) {
        if (StoryModeButtons* b = self.Get()) b->OnToggleAuto(isOn);
    });
    buttons.m_AutoModeToggle = toggle;
    buttons.m_LogButton = button("Log", 320, StoryModeButtons::kTEXT_LOG)->AddComponent<engine::Button>();
    buttons.m_SkipButton = button("Skip", 480, StoryModeButtons::kTEXT_SKIP)->AddComponent<engine::Button>();
    buttons.m_OnLogTween = UIChild(g, "OnLogTween", {0, 0})->AddComponent<DOTweenAnimationArray>();
    buttons.m_OffLogTween = UIChild(g, "OffLogTween", {0, 0})->AddComponent<DOTweenAnimationArray>();
    // The clips take their names from the component's own fields, the same ones it later plays and
    // stops them by. The first two run once; the loop clip goes on until OnToggleAuto stops it.
    buttons.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(buttons.m_AnimationAppearance, kBUTTONS_APPEARANCE_SECONDS, engine::kWRAP_MODE::Once),
                     engine::AnimationClip::Create(buttons.m_AnimationAutoClick, kBUTTONS_AUTO_CLICK_SECONDS, engine::kWRAP_MODE::Once),
                     engine::AnimationClip::Create(buttons.m_AnimationAutoLoop, kBUTTONS_AUTO_LOOP_SECONDS, engine::kWRAP_MODE::Loop)});
}

// Full screen: a dark backdrop, the chapter line above the stage's title.
void BuildTitle(SceneObject& root) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // The component is added here because BuildTitle receives the bare root: it is registered by
    // resource path, unlike the screens whose builder is handed its component.
    auto* title = root.AddComponent<StoryTitle>();
    SceneObject* backdrop = UIChild(t, "Background", {0, 0});
    UIStretch(backdrop->GetTransform());
    backdrop->AddComponent<engine::Image>()->SetColor({0.02f, 0.02f, 0.05f, 1});
    // Both labels pass text id 0, since their strings depend on the stage or on UpdateEnterTitle.
    title->m_ChapterTitle = Label(t, "ChapterTitle", {900, 70}, {0, 80}, 40, 0);
    title->m_StoryTitle = Label(t, "StoryTitle", {1500, 110}, {0, -20}, 64, 0);
    SceneObject* particle = UIChild(t, "Particle", {800, 200}, {0, -20});
    title->m_RootParticle = particle->AddComponent<engine::ParticleSystem>();
    // Inactive at first, so nothing of it shows during the opening of the title clip.
    particle->SetActive(false);
    auto begin = engine::AnimationClip::Create(title->m_BeginAnimation, kTITLE_BEGIN_SECONDS, engine::kWRAP_MODE::Once);
    // The event is added before the clip is handed to the root animation; at 0.5 seconds it fires
    // a third of the way into the clip.
    begin->AddEvent(engine::AnimationEvent(kTITLE_PARTICLE_AT, StoryTitle::kPLAY_PARTICLE_ACTION));
    title->m_RootAnimation = UIClips(root, {begin});
}

// Full screen and tappable: "to be continued" across the middle.
void BuildEnding(SceneObject& root, StoryEnding& ending) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    engine::Ref<StoryEnding> self(&ending);
    // The button is created without a size and stretched over the screen just below, so a tap
    // anywhere reaches OnTouch. Its own image doubles as the dark backdrop.
    SceneObject* touch = UIButtonChild(t, "Touch", {0, 0}, {0, 0}, [self] {
        if (StoryEnding* e = self.Get()) e->OnTouch();
    });
    UIStretch(touch->GetTransform());
    touch->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Label(t, "Text", {1200, 120}, {0, 0}, 60, StoryEnding::kTEXT_ENDING);
    auto show = engine::AnimationClip::Create(ending.m_AnimationShow, kENDING_SHOW_SECONDS, engine::kWRAP_MODE::Once);
    // Placed at the very end of the clip, so the end action comes only after the whole card has
    // played.
    show->AddEvent(engine::AnimationEvent(kENDING_SHOW_SECONDS, StoryEnding::kEND_SHOW_ACTION));
    ending.m_RootAnimation = UIClips(root, {show});
}
// The talk box across the bottom of the screen: the speaker's small face at
// its left, the name above the line. It lies on the middle story canvas, so
// that a tap on it is a screen tap.
void BuildScript(SceneObject& root, Script& script) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // Order 1 is shared with the background, character, cutscene and screen effect layers, which
    // is what lets them run beside the typing line. A box that fades out is given order 0 instead,
    // the order of the floating caption.
    script.m_DefaultDirectionOrder = 1;
    script.m_DirectionOrderOverrides = {{static_cast<int>(Brackwen::StoryMode::ScriptData::kBOX_EFFECT::FadeOut), 0}};
    script.m_TypingDelay = 0.025f;
    script.m_TypingEndDelay = 1;
    script.m_IsEndTypingDelay = false;
    script.m_WobbleForce = 1.5f;
    script.m_DefaultDuration = 0.4f;
    // Equal to the width of FaceImage built below; a change to one calls for the same change to
    // the other.
    script.m_FaceMaxWidth = 150;

    SceneObject* box = UIChild(t, "Box", {0, 230});
    Transform* b = box->GetTransform();
    b->SetAnchorMin({0, 0});
    b->SetAnchorMax({1, 0});
    b->SetPivot({0.5f, 0});
    // The x anchors lie on both screen edges, so the delta is added to the screen's width: -120
    // leaves 60 free on each side. The y anchors coincide, so 230 is the plain height, and the
    // pivot at the bottom puts the box's lower edge 24 above the screen's.
    b->SetSizeDelta({-120, 230});
    b->SetAnchoredPosition({0, 24});
    box->AddComponent<engine::Image>()->SetColor({0.04f, 0.04f, 0.08f, 0.82f});
    // The group sits on the box and not on the root, so its opacity covers the background, face,
    // name and line together.
    script.m_RootCanvasGroup = box->AddComponent<engine::CanvasGroup>();

    SceneObject* face = UIPinned(b, "Face", {0, 0.5f}, {170, 170}, {24, 0});
    script.m_FaceRoot = face;
    // At 150 inside a root of 170 the picture leaves a border of 10 on each side.
    SceneObject* faceImage = UIChild(face->GetTransform(), "FaceImage", {150, 150});
    script.m_FaceImage = faceImage->AddComponent<engine::Image>();

    engine::Text* name = Label(b, "Name", {520, 56}, {0, 0}, 34, 0);
    Transform* n = name->GetSceneObject()->GetTransform();
    // With anchor and pivot both at the top left, the position below is the offset of the text's
    // own corner from the box's corner: 220 to the right, clear of the face, and 14 down.
    n->SetAnchorMin({0, 1});
    n->SetAnchorMax({0, 1});
    n->SetPivot({0, 1});
    n->SetAnchoredPosition({220, -14});
    name->SetAlignment(engine::kTEXT_ALIGNMENT::Left);
    name->SetColor({1, 0.85f, 0.55f, 1});
    script.m_TextOfName = name;

    engine::Text* line = Label(b, "Script", {0, 140}, {0, 0}, 30, 0);
    Transform* l = line->GetSceneObject()->GetTransform();
    l->SetAnchorMin({0, 0});
    l->SetAnchorMax({1, 0});
    l->SetPivot({0, 0});
    // The left edge starts at 220 like the name's, and the delta of -260 therefore leaves 40 free
    // at the right. Vertically the line reaches up to 18 + 140 = 158, just under the name, whose
    // lower edge is at 230 - 14 - 56 = 160. A larger name or line needs a taller box.
    l->SetSizeDelta({-260, 140});
    l->SetAnchoredPosition({220, 18});
    line->SetAlignment(engine::kTEXT_ALIGNMENT::TopLeft);
    script.m_TextOfScript = line;

    script.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(script.m_AnimationTyping, kSCRIPT_TYPING_LOOP_SECONDS, engine::kWRAP_MODE::Loop)});
}

// The choices in a column at the middle of the screen, over a light shade
// that keeps taps from reaching the story while they are offered.
void BuildSelect(SceneObject& root, Select& select) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    select.m_IntervalSlotShowing = 0.2f;
    select.m_IntervalSlotHiding = 0.15f;
    // The panel is a child, so switching it on and off leaves the root with the Select component
    // active.
    SceneObject* panel = UIChild(t, "Root", {0, 0});
    UIStretch(panel->GetTransform());
    panel->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
    select.m_Root = panel;
    // Three choices fit: 3 * 90 for the slots and 2 * 30 for the spacing make 330 of the 380. Four
    // would take 450 and reach past this area.
    SceneObject* slots = UIChild(panel->GetTransform(), "Slots", {1000, 380}, {0, 60});
    slots->GetTransform()->SetAnchorMin({0.5f, 0.5f});
    slots->GetTransform()->SetAnchorMax({0.5f, 0.5f});
    select.m_SlotsRoot = slots->AddComponent<engine::CanvasGroup>();
    auto* layout = slots->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    // With control and expansion both off, the layout group only places the slots; each keeps the
    // 900 by 90 that BuildSelectSlot gives it.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    select.m_SelectSlotLayoutGroup = layout;
    // Starts inactive, because the full-screen shade takes taps as long as it is active.
    panel->SetActive(false);
}

// One choice: a dark bar with the line, and a gold bar for the chosen look.
void BuildSelectSlot(SceneObject& root, SelectSlot& slot) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({900, 90});
    // Fully transparent, it is there for the button: it gives taps a target over the whole row,
    // whichever of the two looks is showing.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    engine::Ref<SelectSlot> self(&slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (SelectSlot* s = self.Get()) s->OnTouch();
    });
    // Builds one look of the choice, a stretched bar with its own text, and returns both. The two
    // looks exist side by side and are swapped by activating one, so the choice's line has to be
    // written to both texts.
    auto look = [&](const char* name, engine::Color bar, engine::Color ink) {
        SceneObject* obj = UIChild(t, name, {0, 0});
        UIStretch(obj->GetTransform());
        obj->AddComponent<engine::Image>()->SetColor(bar);
        engine::Text* text = Label(obj->GetTransform(), "Text", {860, 76}, {0, 0}, 32, 0);
        text->SetColor(ink);
        return std::pair{obj, text};
    };
    auto [normal, normalText] = look("Default", {0.06f, 0.07f, 0.12f, 0.88f}, {1, 1, 1, 1});
    auto [on, onText] = look("On", {0.93f, 0.78f, 0.42f, 0.95f}, {0.1f, 0.08f, 0.04f, 1});
    slot.m_SelectRootDefult = normal;
    slot.m_SlotTextDefault = normalText;
    slot.m_SelectRootOn = on;
    slot.m_SlotTextOn = onText;
    on->SetActive(false);
    // The chosen slot's clip times the whole closing: its first event tells the other slots to
    // hide, its second, at the clip's end, completes the choice.
    auto selected = engine::AnimationClip::Create(slot.m_AnimationSelected, kSELECT_SELECTED_SECONDS, engine::kWRAP_MODE::Once);
    selected->AddEvent(engine::AnimationEvent(kSELECT_HIDE_OTHERS_AT, SelectSlot::kHIDE_OTHER_SLOTS_ACTION));
    selected->AddEvent(engine::AnimationEvent(kSELECT_SELECTED_SECONDS, SelectSlot::kEND_SELECT_ACTION));
    // Raises its event at the end of the clip, so a slot reports itself hidden only when it no
    // longer shows. The show clip carries no event.
    auto hide = engine::AnimationClip::Create(slot.m_AnimationHide, kSELECT_HIDE_SECONDS, engine::kWRAP_MODE::Once);
    hide->AddEvent(engine::AnimationEvent(kSELECT_HIDE_SECONDS, SelectSlot::kEND_HIDE_ACTION));
    slot.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(slot.m_AnimationShow, kSELECT_SHOW_SECONDS, engine::kWRAP_MODE::Once), hide, selected});
}

// The backlog over everything: a dark sheet, its title, the list of lines and a close button.
void BuildLog(SceneObject& root, Log& log) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // The close button's callback can be called late, so it goes through a Ref and not through the
    // reference parameter.
    engine::Ref<Log> self(&log);
    SceneObject* sheet = UIChild(t, "Sheet", {0, 0});
    UIStretch(sheet->GetTransform());
    sheet->AddComponent<engine::Image>()->SetColor({0.02f, 0.02f, 0.05f, 0.97f});
    engine::Text* title = Label(t, "Title", {500, 60}, {0, 0}, 36, kTEXT_LOG_TITLE);
    Transform* tt = title->GetSceneObject()->GetTransform();
    // Anchor and pivot at the top centre turn the position into a distance of 24 from the screen's
    // upper edge, whatever its height.
    tt->SetAnchorMin({0.5f, 1});
    tt->SetAnchorMax({0.5f, 1});
    tt->SetPivot({0.5f, 1});
    tt->SetAnchoredPosition({0, -24});
    // The offset of -30, -24 is meant from the screen's top right corner; the anchors and pivot
    // set right after this make it so.
    SceneObject* close = UIButtonChild(t, "Close", {160, 60}, {-30, -24}, [self] {
        if (Log* l = self.Get()) l->Close();
    });
    Transform* ct = close->GetTransform();
    ct->SetAnchorMin({1, 1});
    ct->SetAnchorMax({1, 1});
    ct->SetPivot({1, 1});
    close->GetComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.28f, 0.95f});
    Label(ct, "Text", {160, 60}, {0, 0}, 28, kTEXT_LOG_CLOSE);

    SceneObject* view = UIChild(t, "Scroll", {1300, 580}, {0, -40});
    view->GetTransform()->SetAnchorMin({0.5f, 0.5f});
    view->GetTransform()->SetAnchorMax({0.5f, 0.5f});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    SceneObject* viewport = UIChild(view->GetTransform(), "Viewport", {0, 0});
    UIStretch(viewport->GetTransform());
    // The mask below needs a graphic to clip with, hence an image; an opacity of 0.01 keeps it
    // practically invisible over the sheet.
    viewport->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    viewport->AddComponent<engine::Mask>();
    list->SetViewport(viewport->GetTransform());
    SceneObject* content = UIChild(viewport->GetTransform(), "Content", {1300, 0});
    Transform* c = content->GetTransform();
    // Stretched across the viewport and hung from its top edge: with the pivot at the top, a
    // growing height extends the content downwards and the first line stays in place.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 0});
    list->SetContent(c);
    // The same 1200 by 120 as the root in BuildLogSlot. The width is the scroll area's 1300 less
    // the two side paddings of 50, so the three numbers change together. Lines that do not wrap
    // follow each other every 120 + 12 = 132 units.
    list->SetCellSize({1200, 120});
    list->SetSpacing({0, 12});
    list->SetPadding({50, 50, 8, 8});
    log.m_ScrollRect = list;
    log.m_RootAnimation = UIClips(root, {engine::AnimationClip::Create(log.m_AnimationShow, kLOG_SHOW_SECONDS, engine::kWRAP_MODE::Once)});
}

// One backlog line: the speaker's mark and name above the line, which wraps.
void BuildLogSlot(SceneObject& root, LogSlot& slot) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({1200, 120});
    // Hung from the top centre, so that a row which grows for a wrapped line extends downwards.
    t->SetAnchorMin({0.5f, 1});
    t->SetAnchorMax({0.5f, 1});
    t->SetPivot({0.5f, 1});
    slot.m_ThisRectTransform = t;
    // The part of the row that is not the line's text: 44 above it and 6 below it, which is the
    // row's 120 less the text's 70.
    slot.m_SlotSizeOffset = 50;
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.05f});
    SceneObject* mark = UIPinned(t, "Mike", {0, 1}, {26, 26}, {16, -12});
    slot.m_MikeIcon = mark->AddComponent<engine::Image>();
    mark->GetComponent<engine::Image>()->SetColor({0.93f, 0.78f, 0.42f, 1});
    engine::Text* name = Label(t, "Name", {500, 36}, {0, 0}, 26, 0);
    Transform* n = name->GetSceneObject()->GetTransform();
    n->SetAnchorMin({0, 1});
    n->SetAnchorMax({0, 1});
    n->SetPivot({0, 1});
    n->SetAnchoredPosition({56, -6});
    name->SetAlignment(engine::kTEXT_ALIGNMENT::Left);
    name->SetColor({1, 0.85f, 0.55f, 1});
    slot.m_TextOfName = name;
    // Starts at x 56 under the name and ends at 56 + 1120 = 1176, leaving 24 at the row's right.
    // The name takes 6 to 42 from the top, so the line at 44 clears it.
    engine::Text* line = Label(t, "Script", {1120, 70}, {0, 0}, 24, 0);
    Transform* l = line->GetSceneObject()->GetTransform();
    l->SetAnchorMin({0, 1});
    l->SetAnchorMax({0, 1});
    l->SetPivot({0, 1});
    l->SetAnchoredPosition({56, -44});
    line->SetAlignment(engine::kTEXT_ALIGNMENT::TopLeft);
    slot.m_TextOfScript = line;
}

// The caption at the top left, on a dark band.
void BuildFloatingText(SceneObject& root, FloatingText& caption) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // Order 0 keeps the caption apart from the layers of order 1 that run with the talk box.
    caption.m_DefaultDirectionOrder = 0;
    SceneObject* band = UIPinned(t, "Band", {0, 1}, {600, 60}, {30, -30});
    band->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // Slightly smaller than the band, 570 by 54 in 600 by 60, so the text keeps a margin of 15 at
    // the sides and 3 above and below.
    engine::Text* text = Label(band->GetTransform(), "Caption", {570, 54}, {0, 0}, 30, 0);
    text->SetAlignment(engine::kTEXT_ALIGNMENT::Left);
    caption.m_ScriptText = text;
}

// The backgrounds' root over the whole screen, the shading overlay above them.
void BuildBackground(SceneObject& root, Background& background) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // With the talk box: a line types while its background changes.
    background.m_DefaultDirectionOrder = 1;
    SceneObject* slots = UIChild(t, "Root", {0, 0});
    UIStretch(slots->GetTransform());
    background.m_RootTransform = slots->GetTransform();
    // The overlay lies under the same root as the backgrounds, so it darkens them only while it
    // comes after them in sibling order. The component keeps its transform for that reason.
    SceneObject* shadow = UIChild(slots->GetTransform(), "ShadowGradient", {0, 0});
    UIStretch(shadow->GetTransform());
    shadow->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
    background.m_ShadowGradient = shadow->GetTransform();
}

// One background: the content root holds the picture, which covers the screen keeping its aspect.
void BuildBackgroundSlot(SceneObject& root, BackgroundSlot& slot) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    slot.m_DefaultDuration = 1;
    slot.m_DefaultTweenEase = engine::kEASE::InOutSine;
    // The content root stands between slot and picture because the fitter decides the picture's
    // size: movement and scaling of the content are not undone by it.
    SceneObject* content = UIChild(t, "Content", {0, 0});
    UIStretch(content->GetTransform());
    slot.m_RootTransform = content->GetTransform();
    SceneObject* picture = UIChild(content->GetTransform(), "Image", {0, 0});
    UIStretch(picture->GetTransform());
    slot.Image = picture->AddComponent<engine::Image>();
    // Enlarges the picture until it covers the parent and lets the excess stick out. In a parent
    // of 1920 by 1080, a 4:3 picture becomes 1920 by 1440 and loses 180 at the top and at the
    // bottom.
    picture->AddComponent<engine::AspectRatioFitter>()->SetAspectMode(engine::kASPECT_MODE::EnvelopeParent);
    slot.PrettySize = picture->AddComponent<PrettySizeMaker>();
}

// The characters' layer: illustrations on the back story canvas; the skeletons,
// standing pictures and emotion effects under roots that leave for the world.
void BuildCharacter(SceneObject& root, Brackwen::StoryMode::Character& layer) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    // With the talk box: a character moves while its line types.
    layer.m_DefaultDirectionOrder = 1;
    SceneObject* illustrations = UIChild(t, "Root", {0, 0});
    UIStretch(illustrations->GetTransform());
    layer.m_Root = illustrations->GetTransform();
    // Made with SceneObject::Create and not with UIChild, as these two roots do not stay in the
    // canvas layout.
    layer.m_EmotionRoot = SceneObject::Create("StoryCharacterEmotionRoot", t)->GetTransform();
    layer.m_CharacterRoot = SceneObject::Create("StoryCharacterRoot", t)->GetTransform();
}

// An emotion effect shown on a character: its particles, played once or looping.
void BuildEmotion(SceneObject& root, bool looping) {
    // The particle system sits on a child, apart from the root that carries the emotion and its
    // followers.
    auto* particle = SceneObject::Create("Particle", root.GetTransform())->AddComponent<engine::ParticleSystem>();
    particle->SetDuration(looping ? 1.0f : 0.8f);
    particle->SetLoop(looping);
    particle->SetStartLifetime(0.6f);
    // Activating the effect alone does not start its particles; they have to be played explicitly.
    particle->SetPlayOnAwake(false);
    auto* emotion = root.AddComponent<CharacterEmotion>();
    emotion->IsLooping = looping;
    emotion->BoneName = "Head";
    emotion->Reset();
    // There is one follower for each kind of skeleton, world and canvas, and both start disabled
    // because the effect has nothing to follow yet. BuildCharacterSlotSprite2D uses the same
    // effect on a picture that has no bones at all.
    auto* follower = root.AddComponent<engine::spine::BoneFollower>();
    follower->SetEnabled(false);
    emotion->m_BoneFollower = follower;
    auto* followerUI = root.AddComponent<engine::spine::BoneFollower>();
    followerUI->SetEnabled(false);
    emotion->m_BoneFollowerUI = followerUI;
}

// What every character slot shares: the content root with the graphic's root,
// the jump helper, the named positions (reference-canvas pixels) and the scales.
void BuildCharacterSlotBase(SceneObject& root, Brackwen::StoryMode::StoryCharacterSlot& slot) {
    using Brackwen::StoryMode::PositionData;
    using kTYPE = Brackwen::StoryMode::CharacterData::kTYPE;
    using kPOSITION = PositionData::kPOSITION;
    slot.m_DefaultDuration = 0.5f;
    slot.m_DefaultTweenEase = engine::kEASE::InOutSine;
    slot.m_ShakeTweenEase = engine::kEASE::OutQuad;
    slot.m_DeactiveBrightness = 0.45f;
    Transform* t = root.GetTransform();
    // The graphic's root lies inside the content root, so the slot can move as a whole while the
    // graphic is scaled or offset on its own.
    SceneObject* content = SceneObject::Create("Content", t);
    slot.m_RootTransform = content->GetTransform();
    slot.m_SkeletonRootObject = SceneObject::Create("SkeletonRoot", content->GetTransform());
    // A sibling of the content and not its child: tweening the helper moves nothing visible by
    // itself, its value has to be carried over to the graphic.
    slot.m_ShakeTweenHelper = SceneObject::Create("ShakeTweenHelper", t)->GetTransform();
    const std::vector<PositionData> row = {{kPOSITION::Left, {-640, 0, 0}},     {kPOSITION::HalfLeft, {-320, 0, 0}},
                                           {kPOSITION::Center, {0, 0, 0}},      {kPOSITION::HalfRight, {320, 0, 0}},
                                           {kPOSITION::Right, {640, 0, 0}}};
    // Standing characters and monsters use the same row, 320 apart; each list gets its own copy.
    slot.m_StandingPositions = row;
    slot.m_MonsterPositions = row;
    // Guiding stories use a narrower row, 100 apart, so Right means 200 here and 640 in the other
    // two lists.
    slot.m_GuidingPositions = {{kPOSITION::Left, {-200, 0, 0}}, {kPOSITION::HalfLeft, {-100, 0, 0}}, {kPOSITION::Center, {0, 0, 0}},
                               {kPOSITION::HalfRight, {100, 0, 0}}, {kPOSITION::Right, {200, 0, 0}}};
    // Skeletons are measured in their own pixels, sprites in reference pixels: the skeleton types
    // carry the import scale that brings a skeleton to a sprite's size.
    slot.m_Scales = {{kTYPE::Default, 0.01f}, {kTYPE::StandingSpine, 0.01f}, {kTYPE::GuidingSpine, 1},
                     {kTYPE::GuidingIllust, 1}, {kTYPE::MonsterSpine, 0.008f}, {kTYPE::StandingSprite, 0.9f}};
}

void BuildCharacterSlot2D(SceneObject& root, Brackwen::StoryMode::StoryCharacterSlot2D& slot) {
    BuildCharacterSlotBase(root, slot);
    SceneObject* skeleton = SceneObject::Create("Skeleton", slot.m_SkeletonRootObject->GetTransform());
    slot.m_SkeletonAnimation = skeleton->AddComponent<engine::spine::SkeletonAnimation>();
    slot.m_MeshRenderer = skeleton->AddComponent<engine::Renderer>();
    slot.m_SkeletonRenderTexture = skeleton->AddComponent<engine::spine::SkeletonRenderTexture>();
    // Disabled at first, so the skeleton is drawn directly until the slot turns the texture on.
    slot.m_SkeletonRenderTexture->SetEnabled(false);
    slot.m_Box = skeleton->AddComponent<engine::BoxCollider2D>();
    auto* mosaic = SceneObject::Create("Mosaic", skeleton->GetTransform())->AddComponent<SkeletonAnimationMosaic>();
    auto setting = std::make_shared<SkeletonMosaicSetting>();
    // A regular expression that picks the skeleton slots to cover. BuildCutsceneSlot sets the same
    // one, so skeletons for either use have to follow one naming rule.
    setting->m_SlotRegex = "_Mosaic";
    mosaic->m_MosaicSetting = setting;
    // The mosaic starts inactive and covers nothing until the slot switches it on.
    mosaic->CacheGameObject()->SetActive(false);
    slot.m_MosaicRenderer = mosaic;
}

// The canvas skeleton: the graphic, drawn through its render texture while a step fades it.
void BuildCharacterSlotUI(SceneObject& root, Brackwen::StoryMode::StoryCharacterSlotUI& slot) {
    BuildCharacterSlotBase(root, slot);
    // The shared base creates plain transforms; on the canvas this one has to be a rect for the
    // sized child below to be laid out in it.
    slot.m_SkeletonRootObject->GetTransform()->SetIsRect(true);
    SceneObject* skeleton = UIChild(slot.m_SkeletonRootObject->GetTransform(), "Skeleton", {400, 800});
    slot.m_Skeleton = skeleton->AddComponent<engine::spine::SkeletonGraphic>();
    slot.m_SkeletonRenderTexture = skeleton->AddComponent<engine::spine::SkeletonRenderTexture>();
    slot.m_SkeletonRenderTexture->SetEnabled(false);
}

void BuildCharacterSlotSprite2D(SceneObject& root, Brackwen::StoryMode::StoryCharacterSlotSprite2D& slot) {
    BuildCharacterSlotBase(root, slot);
    SceneObject* sprite = SceneObject::Create("Sprite", slot.m_SkeletonRootObject->GetTransform());
    slot.m_Sprite = sprite->AddComponent<engine::SpriteRenderer>();
    auto* set = root.AddComponent<CharacterEmotionSet>();
    // The names and loop flags repeat those registered by path in RegisterStoryTemplates. A new
    // emotion has to be added in both places to be available both ways.
    for (const auto& [name, looping] : {std::pair{"Surprise", false}, std::pair{"Sweat", true}}) {
        SceneObject* effect = SceneObject::Create(name, slot.m_SkeletonRootObject->GetTransform());
        // A picture has no head bone to follow, so the effect gets a fixed place 700 above the
        // graphic root's origin.
        effect->GetTransform()->SetLocalPosition({0, 700, 0});
        BuildEmotion(*effect, looping);
        effect->SetActive(false);
        // The component looked up here was added by BuildEmotion above, so that call has to come
        // first.
        set->m_EmotionPairs.push_back({name, effect->GetComponent<CharacterEmotion>()});
    }
    slot.m_EmotionSet = set;
}

// A mosaic quad over one skeleton slot: the quad and its covering box, a unit square scaled to the slot.
void BuildSkeletonMosaicSlot(SceneObject& root, SkeletonAnimationMosaicSlot& slot) {
    SceneObject* quad = SceneObject::Create("Quad", root.GetTransform());
    slot.m_MosaicRenderer = quad;
    slot.Box = quad->AddComponent<engine::BoxCollider2D>();
    // The cover itself: a unit square of coarse grey cells, over the skeleton.
    auto* cover = quad->AddComponent<engine::SpriteRenderer>();
    // At the usual 100 pixels per unit this sprite is one unit wide and high, so the quad's scale
    // is directly the covered size: a scale of 2 by 3 covers 2 by 3 units.
    cover->SetSprite(std::make_shared<engine::Sprite>(kMOSAIC_COVER, 100, 100));
    cover->SetColor({0.55f, 0.55f, 0.6f, 1});
    // One above the default order of 0, so the cover is drawn over a skeleton left at that
    // default.
    cover->SetSortingOrder(1);
}

void BuildImageMosaicSlot(SceneObject& root, ImageMosaicSlot& slot) {
    root.GetTransform()->SetIsRect(true);
    slot.m_RectTransform = root.GetTransform();
    // Here the root itself is what shows, sized as a rect, whereas the skeleton version scales a
    // separate quad.
    slot.m_MosaicRenderer = &root;
    auto* cover = root.AddComponent<engine::Image>();
    cover->SetSprite(std::make_shared<engine::Sprite>(kMOSAIC_COVER, 100, 100));
    cover->SetColor({0.55f, 0.55f, 0.6f, 1});
    // The cover must not take taps that are meant for what lies beneath it.
    cover->SetRaycastTarget(false);
}

// A guiding illustration across the screen: the picture with its four parts, the censored picture above it.
void BuildIllust(SceneObject& root, const std::string& name) {
    using Brackwen::StoryMode::StoryCharacterIllust;
    Transform* t = root.GetTransform();
    UIStretch(t);
    // Two classes share this short name. The leading colons pick the global one; without them the
    // using declaration above would select the story slot added next, and the illustration would
    // get that one twice.
    root.AddComponent<::StoryCharacterIllust>();
    auto* illust = root.AddComponent<StoryCharacterIllust>();
    BuildCharacterSlotBase(root, *illust);
    illust->Box = root.AddComponent<engine::BoxCollider2D>();
    Transform* graphicRoot = illust->m_SkeletonRootObject->GetTransform();
    // Has to be a rect before the pictures are placed, since they are laid out as canvas children
    // of it.
    graphicRoot->SetIsRect(true);
    SceneObject* picture = UIChild(graphicRoot, "Illust", {2340, 1080});
    auto* image = picture->AddComponent<engine::Image>();
    image->SetSprite(std::make_shared<engine::Sprite>(name, 2340, 1080));
    image->SetColor({0.86f, 0.8f, 0.92f, 1});
    illust->m_Illust = image;
    // Collects everything that is drawn, the picture, its four parts and the censored picture, six
    // in all, so a change of colour or opacity can reach each of them.
    illust->m_Graphics.emplace_back(image);
    const char* parts[] = {"PartA", "PartB", "PartC", "PartD"};
    // Above the talk box, which covers the picture's lower quarter.
    const Vector2 places[] = {{-520, 250}, {520, 250}, {-170, 120}, {170, 120}};
    for (int i = 0; i < 4; ++i) {
        SceneObject* part = UIChild(picture->GetTransform(), parts[i], {300, 260}, places[i]);
        auto* partImage = part->AddComponent<engine::Image>();
        // Gives the parts distinguishable tints: from the first to the last, red rises from 0.55
        // to 0.85 while blue falls from 0.7 to 0.4.
        partImage->SetColor({0.55f + 0.1f * i, 0.4f, 0.7f - 0.1f * i, 1});
        illust->m_Graphics.emplace_back(partImage);
        // The index is cast to the enum, so the Parts values have to run from 0 to 3 in the order
        // of the names above.
        illust->m_Parts.push_back({static_cast<StoryCharacterIllust::Parts>(i), part});
    }
    // Created after the picture and under the same parent, it is drawn on top and hides picture
    // and parts alike.
    SceneObject* prevented = UIChild(graphicRoot, "IllustPrevented", {2340, 1080});
    auto* preventedImage = prevented->AddComponent<engine::Image>();
    preventedImage->SetSprite(std::make_shared<engine::Sprite>(name + "_Prevent", 2340, 1080));
    preventedImage->SetColor({0.15f, 0.15f, 0.2f, 1});
    // Only the image is disabled and the object stays active, so showing the censored picture
    // takes no more than enabling the image.
    preventedImage->SetEnabled(false);
    illust->m_IllustPrevented = preventedImage;
    illust->m_Graphics.emplace_back(preventedImage);
}

// The cutscenes' layer: its root leaves for the world, where the slots draw;
// named positions in world units, a fifth of the screen's width apart.
void BuildCutscene(SceneObject& root, Brackwen::StoryMode::Cutscene& layer) {
    using kPOSITION = Brackwen::StoryMode::PositionData::kPOSITION;
    Transform* t = root.GetTransform();
    UIStretch(t);
    // With the talk box: a cutscene moves while its line types.
    layer.m_DefaultDirectionOrder = 1;
    // A plain transform, not a canvas rect, as the slots under it are placed in world units.
    layer.m_CutsceneRoot = SceneObject::Create("CutsceneRoot", t)->GetTransform();
    layer.m_Positions = {{kPOSITION::Left, {-6, 0, 0}}, {kPOSITION::HalfLeft, {-3, 0, 0}}, {kPOSITION::Center, {0, 0, 0}},
                         {kPOSITION::HalfRight, {3, 0, 0}}, {kPOSITION::Right, {6, 0, 0}}};
}

// One cutscene: under the content root a picture, a video with its frame (one
// unit square) and a skeleton drawn through its render texture.
void BuildCutsceneSlot(SceneObject& root, Brackwen::StoryMode::CutsceneSlot& slot) {
    using kPOSITION = Brackwen::StoryMode::PositionData::kPOSITION;
    slot.m_DefaultDuration = 0.5f;
    slot.m_DefaultTweenEase = engine::kEASE::InOutSine;
    Transform* t = root.GetTransform();
    SceneObject* content = SceneObject::Create("Content", t);
    slot.m_RootTransform = content->GetTransform();
    // Picture, video and skeleton are siblings that all start inactive; the slot activates the
    // kind its cutscene needs.
    SceneObject* sprite = SceneObject::Create("Sprite", content->GetTransform());
    slot.m_Sprite = sprite->AddComponent<engine::SpriteRenderer>();
    sprite->SetActive(false);
    SceneObject* video = SceneObject::Create("Video", content->GetTransform());
    auto* player = video->AddComponent<engine::VideoPlayer>();
    // Activating the video object does not start playback by itself, so the slot can set the clip
    // first.
    player->SetPlayOnAwake(false);
    player->SetLooping(true);
    slot.m_Video = player;
    auto* frame = video->AddComponent<engine::SpriteRenderer>();
    frame->SetSprite(std::make_shared<engine::Sprite>("CutsceneVideoFrame", 100, 100));
    slot.m_VideoSprite = frame;
    video->SetActive(false);
    SceneObject* skeleton = SceneObject::Create("Spine", content->GetTransform());
    slot.m_Spine = skeleton->AddComponent<engine::spine::SkeletonAnimation>();
    slot.m_SpineRenderer = skeleton->AddComponent<engine::Renderer>();
    // Left enabled here, unlike in the character slots, since a cutscene's skeleton is drawn
    // through its texture throughout.
    slot.m_SpineRenderTexture = skeleton->AddComponent<engine::spine::SkeletonRenderTexture>();
    slot.m_SpineDefaultPosition = {0, 0, 0};
    auto* mosaic = SceneObject::Create("Mosaic", skeleton->GetTransform())->AddComponent<SkeletonAnimationMosaic>();
    auto setting = std::make_shared<SkeletonMosaicSetting>();
    setting->m_SlotRegex = "_Mosaic";
    mosaic->m_MosaicSetting = setting;
    mosaic->CacheGameObject()->SetActive(false);
    slot.m_MosaicRenderer = mosaic;
    skeleton->SetActive(false);
    slot.m_Box = root.AddComponent<engine::BoxCollider2D>();
    // The same five places as in BuildCutscene; keep the two lists equal, or a position name would
    // mean different places for the layer and the slot.
    slot.m_Positions = {{kPOSITION::Left, {-6, 0, 0}}, {kPOSITION::HalfLeft, {-3, 0, 0}}, {kPOSITION::Center, {0, 0, 0}},
                        {kPOSITION::HalfRight, {3, 0, 0}}, {kPOSITION::Right, {6, 0, 0}}};
}

// The screen effects' layer over the backgrounds and characters; its slots stretch over it.
void BuildScreenEffect(SceneObject& root, Brackwen::StoryMode::ScreenEffect& layer) {
    UIStretch(root.GetTransform());
    // With the talk box: a line types while the screen flashes.
    layer.m_DefaultDirectionOrder = 1;
}

// One whole-screen effect: the picture (with its gradient) over the screen,
// the slot's own volume, and the film bars across the top and the bottom.
void BuildScreenEffectSlot(SceneObject& root, Brackwen::StoryMode::ScreenEffectSlot& slot) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    slot.m_DefaultDuration = 1;
    slot.m_DefaultTweenEase = engine::kEASE::InOutSine;
    slot.m_BundleName = kBUNDLE::ScreenEffect;
    // The braces stand for the effect's name and the extension follows: a name such as Flash leads
    // to UI/Story/ScreenEffect/Flash.png.
    slot.m_BundlePath = "UI/Story/ScreenEffect/{0}";
    slot.m_FileExtension = ".png";
    slot.m_BounceCount = 8;
    slot.m_ShakeCount = 12;
    SceneObject* content = UIChild(t, "Content", {0, 0});
    UIStretch(content->GetTransform());
    slot.m_RootTransform = content->GetTransform();
    SceneObject* picture = UIChild(content->GetTransform(), "Image", {0, 0});
    UIStretch(picture->GetTransform());
    auto* image = picture->AddComponent<engine::Image>();
    // An enabled image without a sprite would cover the whole screen in plain white, so it stays
    // off until an effect needs it.
    image->SetEnabled(false);
    slot.m_Image = image;
    auto* gradient = picture->AddComponent<UIGradient>();
    gradient->SetEnabled(false);
    slot.m_Gradient = gradient;
    SceneObject* volume = SceneObject::Create("Volume", t);
    auto* v = volume->AddComponent<engine::Volume>();
    // Each slot gets a new profile, so changing the values of one effect leaves the other slots
    // alone.
    v->SetSharedProfile(std::make_shared<engine::VolumeProfile>("StoryScreenEffect"));
    slot.m_Volume = v;
    // Comes after the content among the root's children, so the bars are drawn over the effect's
    // picture.
    SceneObject* film = UIChild(t, "Film", {0, 0});
    UIStretch(film->GetTransform());
    slot.m_FilmRoot = film->GetTransform();
    // The value y serves as anchor and pivot at once. At 1 the bar hangs from the top edge and
    // grows downwards, at 0 it stands on the bottom edge and grows upwards, so setting the height
    // alone closes the film: 100 covers 100 units from that edge.
    auto bar = [&](const char* name, float y) {
        SceneObject* obj = UIChild(film->GetTransform(), name, {0, 0});
        Transform* b = obj->GetTransform();
        b->SetAnchorMin({0, y});
        b->SetAnchorMax({1, y});
        b->SetPivot({0.5f, y});
        b->SetSizeDelta({0, 0});
        auto* image = obj->AddComponent<engine::Image>();
        image->SetColor({0, 0, 0, 1});
        // Closed: no height, nothing drawn.
        image->SetEnabled(false);
        return b;
    };
    slot.m_FilmTop = bar("FilmTop", 1);
    slot.m_FilmBot = bar("FilmBot", 0);
}

// A screen particle effect: a root system with one child, played once or looping.
void BuildScreenParticle(SceneObject& root, bool looping) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->SetDuration(looping ? 1.0f : 0.6f);
    system->SetLoop(looping);
    system->SetStartLifetime(0.8f);
    // With a lifetime of 0.8 seconds, a looping effect settles at about 20 * 0.8 = 16 live
    // particles; the child below settles at 10 * 0.5 = 5.
    system->SetRateOverTime(20);
    system->SetPlayOnAwake(false);
    auto* spark = SceneObject::Create("Spark", root.GetTransform())->AddComponent<engine::ParticleSystem>();
    spark->SetDuration(looping ? 1.0f : 0.6f);
    spark->SetLoop(looping);
    spark->SetStartLifetime(0.5f);
    spark->SetRateOverTime(10);
    spark->SetPlayOnAwake(false);
    auto* renderer = spark->GetSceneObject()->AddComponent<engine::Renderer>();
    // A new material for each effect built: fading its _Opacity does not touch other effects on
    // screen. It starts at 1, fully visible.
    auto material = std::make_shared<engine::Material>();
    material->SetFloat("_Opacity", 1);
    renderer->SetSharedMaterial(material);
    auto* fading = spark->GetSceneObject()->AddComponent<ScreenParticleFading>();
    fading->OnFadedAction = ScreenParticleFading::FadedAction::Disposable;
    fading->Duration = 0.5f;
    fading->Reset();
    auto* particle = root.AddComponent<Brackwen::StoryMode::ScreenParticle>();
    particle->Reset();
    // Looping effects fade in; a burst appears at full strength, as it is over after 0.6 seconds
    // of emission.
    particle->StartFadeIn = looping;
}

} // namespace

// Has to run before the story's screens are created from their templates. The registrations by
// path look first whether the path is taken, so a repeated call keeps the template already there.
void RegisterStoryTemplates() {
    RegisterScreenTemplate<Brackwen::StoryMode::Character>(
        kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, Brackwen::StoryMode::Character&)>(BuildCharacter));
    RegisterScreenTemplate<Brackwen::StoryMode::StoryCharacterSlot2D>(
        kTAG::UICanvasStoryBackward,
        std::function<void(SceneObject&, Brackwen::StoryMode::StoryCharacterSlot2D&)>(BuildCharacterSlot2D));
    RegisterScreenTemplate<Brackwen::StoryMode::StoryCharacterSlotUI>(
        kTAG::UICanvasStoryBackward,
        std::function<void(SceneObject&, Brackwen::StoryMode::StoryCharacterSlotUI&)>(BuildCharacterSlotUI));
    RegisterScreenTemplate<Brackwen::StoryMode::StoryCharacterSlotSprite2D>(
        kTAG::UICanvasStoryBackward,
        std::function<void(SceneObject&, Brackwen::StoryMode::StoryCharacterSlotSprite2D&)>(BuildCharacterSlotSprite2D));
    // Emotions are effects without a canvas of their own, so they are registered by resource path,
    // the emotion folder plus the name, and not by type.
    for (const auto& [name, looping] : {std::pair{"Surprise", false}, std::pair{"Sweat", true}}) {
        const std::string path = std::string(Brackwen::StoryMode::CharacterData::EmotionFolder) + "/" + name;
        // The builder runs long after this loop, so it takes its own copy of the flag.
        if (!engine::Resources::HasTemplate(path))
            engine::Resources::RegisterTemplate(path, [loops = looping](SceneObject& root) { BuildEmotion(root, loops); });
    }
    for (const char* name : {"Illust_GuidingStory_10101_01", "Illust_GuidingStory_10105_01"}) {
        // The name is used twice: as the end of this path and, copied into the builder, as the
        // name of the sprites that BuildIllust creates.
        const std::string path = std::string(ResourcesLoad::PATH_PREFAB_STORY_CHARACTER_ILLUST) + "/" + name;
        if (!engine::Resources::HasTemplate(path))
            engine::Resources::RegisterTemplate(path, [name = std::string(name)](SceneObject& root) { BuildIllust(root, name); });
    }
    RegisterScreenTemplate<SkeletonAnimationMosaicSlot>(
        kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, SkeletonAnimationMosaicSlot&)>(BuildSkeletonMosaicSlot));
    RegisterScreenTemplate<ImageMosaicSlot>(kTAG::UICanvasStoryBackward,
                                            std::function<void(SceneObject&, ImageMosaicSlot&)>(BuildImageMosaicSlot));
    RegisterScreenTemplate<Brackwen::StoryMode::Cutscene>(
        kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, Brackwen::StoryMode::Cutscene&)>(BuildCutscene));
    RegisterScreenTemplate<Brackwen::StoryMode::CutsceneSlot>(
        kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, Brackwen::StoryMode::CutsceneSlot&)>(BuildCutsceneSlot));
    RegisterScreenTemplate<Brackwen::StoryMode::ScreenEffect>(
        kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, Brackwen::StoryMode::ScreenEffect&)>(BuildScreenEffect));
    RegisterScreenTemplate<Brackwen::StoryMode::ScreenEffectSlot>(
        kTAG::UICanvasStoryBackward,
        std::function<void(SceneObject&, Brackwen::StoryMode::ScreenEffectSlot&)>(BuildScreenEffectSlot));
    for (const auto& [name, looping] : {std::pair{"FX_Story_Snow", true}, std::pair{"FX_Story_Burst", false}}) {
        const std::string path = std::string(Brackwen::StoryMode::ScreenData::ParticleFolder) + "/" + name;
        if (!engine::Resources::HasTemplate(path))
            engine::Resources::RegisterTemplate(path, [loops = looping](SceneObject& root) { BuildScreenParticle(root, loops); });
    }
    // StoryScene lets presses on this canvas through, so the talk box and the caption do not stop
    // a tap from advancing the story.
    RegisterScreenTemplate<Script>(kTAG::UICanvasStoryMiddle, std::function<void(SceneObject&, Script&)>(BuildScript));
    RegisterScreenTemplate<StoryModeButtons>(kTAG::UICanvas, std::function<void(SceneObject&, StoryModeButtons&)>(BuildButtons));
    // On the interface canvas, where StoryScene ignores presses: the panel's shade keeps the story
    // still while choices are offered. The button row relies on the same rule.
    RegisterScreenTemplate<Select>(kTAG::UICanvas, std::function<void(SceneObject&, Select&)>(BuildSelect));
    RegisterScreenTemplate<SelectSlot>(kTAG::UICanvas, std::function<void(SceneObject&, SelectSlot&)>(BuildSelectSlot));
    // The popup canvas blocks story taps too, so scrolling or closing the backlog does not advance
    // the story behind it.
    RegisterScreenTemplate<Log>(kTAG::PopupCanvas, std::function<void(SceneObject&, Log&)>(BuildLog));
    RegisterScreenTemplate<LogSlot>(kTAG::PopupCanvas, std::function<void(SceneObject&, LogSlot&)>(BuildLogSlot));
    RegisterScreenTemplate<FloatingText>(kTAG::UICanvasStoryMiddle, std::function<void(SceneObject&, FloatingText&)>(BuildFloatingText));
    RegisterScreenTemplate<Background>(kTAG::UICanvasStoryBackward, std::function<void(SceneObject&, Background&)>(BuildBackground));
    RegisterScreenTemplate<BackgroundSlot>(kTAG::UICanvasStoryBackward,
                                           std::function<void(SceneObject&, BackgroundSlot&)>(BuildBackgroundSlot));
    RegisterScreenTemplate<StoryEnding>(kTAG::PopupCanvas, std::function<void(SceneObject&, StoryEnding&)>(BuildEnding));
    // Registered by its path without a canvas tag, because BuildTitle takes only the root and adds
    // the StoryTitle component itself.
    const std::string& title = PrefabPaths::GetPath<StoryTitle>();
    if (!engine::Resources::HasTemplate(title)) engine::Resources::RegisterTemplate(title, BuildTitle);
}
