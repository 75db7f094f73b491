/*
 * Builds the exploration screens, popups and list cells in code and registers each builder, so the
 * objects are put together when a template is asked for. A builder receives an empty root, usually
 * with the component it serves, creates the child objects, and stores pointers to them in that
 * component's fields. Taps are bound to the component's own methods, so no game logic lives here.
 * Small helpers (labels, buttons, covers, strips, rows, bands) carry the shared layout rules.
 * RegisterExplorationTemplates is the single entry point and has to run before anything asks for
 * these templates by type or path.
 */
#include "client/features/exploration/ExplorationTemplates.h"

#include <functional>
#include <string>

#include "client/features/exploration/ExplorationDetailPopup.h"
#include "client/features/exploration/ExplorationDetailSlots.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/services/render/UIGradient.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/features/exploration/ExplorationRewardPopup.h"
#include "client/features/exploration/ExplorationSettingListSlot.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

// Text ids. Most are resolved through Caption while a template is being built, so the words are
// fixed at that moment. The two batch popups pass their title id to BatchPanel, which resolves it
// there.
constexpr int kTEXT_TITLE = 335001;
constexpr int kTEXT_RECEIVE_ALL = 335011;
constexpr int kTEXT_EXPLORE = 335012;
constexpr int kTEXT_GIVE_UP = 335013;
constexpr int kTEXT_RECEIVE = 335015;
constexpr int kTEXT_FORM_TEAM = 335017;
constexpr int kTEXT_RECOMMENDED = 335018;
constexpr int kTEXT_NONE = 335019;
constexpr int kTEXT_REPEAT = 335020;
constexpr int kTEXT_AUTO_FORMATION = 335007;
constexpr int kTEXT_COMPLETE = 335008;
constexpr int kTEXT_REWARDS = 335009;
constexpr int kTEXT_CLOSE = 335010;

// Used twice by BuildRewardPopup: to name the clip it creates and to tell the popup which clip to
// play. Sharing the constant keeps the two names equal.
constexpr const char* kREWARD_SHOW_CLIP = "ExplorationReward_Show";
// These three paths are both registered at the end of the file and stored in the detail popup's
// fields as the cells to create. A path changed in one place alone would leave the popup asking
// for a template that was not registered.
constexpr const char* kLIST_SLOT_TEMPLATE = "Prefabs/Exploration/Elements/ExplorationListSlot";
constexpr const char* kELEMENTAL_TEMPLATE = "Prefabs/Exploration/Elements/ExplorationRecommendElemental";
constexpr const char* kTEAM_TEMPLATE = "Prefabs/Exploration/Elements/ExplorationRecommendTeam";

using templatebricks::Caption;

// Takes alignment and text before colour, while PinnedLabel wants colour before text, so the
// arguments are reordered here. Callers that need a colour but have no text yet pass {} for the
// text; the component fills it in later.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}, engine::Color colour = UIPalette::kINK) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, colour, text);
}

// Returns the button's object, not its Button component, so callers can hide it, put a Cover on it
// or fetch the Button themselves.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption, engine::Color colour = UIPalette::kPAPER) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    // The label is 12 narrower and 8 shorter than the button: a 320 x 90 button gets a 308 x 82
    // label. With an empty caption no "Label" child is made, which lets BuildDetailPopup add its
    // own label to the Explore button and keep a pointer to it.
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{12, 8}, {0, 0}, 28, Align::Center, caption);
    return button;
}

using templatebricks::Call;

// A dark cover over its parent that takes the taps, so the button under it
// answers through the screen's refusal instead.
SceneObject* Cover(Transform* parent, const char* name) {
    SceneObject* cover = UIChild(parent, name, {});
    UIFill(cover, UIPalette::kCOVER_GREY, false);
    // Starts hidden, so a button is usable until its screen switches the cover on. Call this after
    // the parent's other children exist, because the cover has to come after whatever it hides.
    cover->SetActive(false);
    return cover;
}

// A horizontal strip that scrolls sideways, its cells laid out left to right.
engine::ScrollRect* Strip(SceneObject& view, float spacing) {
    // Alpha 0 keeps the strip from painting a background of its own; the image is there for the
    // mask and for dragging.
    view.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view.AddComponent<engine::Mask>();
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    SceneObject* content = UIChild(view.GetTransform(), "Content", {0, 0});
    Transform* c = content->GetTransform();
    // The content is anchored to the view's left edge over its full height, with the pivot on the
    // left. As it gets wider it grows to the right, and the first cell stays at the left edge. The
    // zero size delta means full view height and no width until the fitter sets one.
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    // With control and expansion off, cells keep the size their own builders gave them; otherwise
    // the group would stretch or squeeze them to fit the strip.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Sets the content's width to the sum of its cells and gaps, which gives the scroll its range.
    // Three cells of 72 with a spacing of 10 make 236. Without it the width would stay 0 and there
    // would be nothing to scroll.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    return scroll;
}

void BuildRewardItem(SceneObject& root, ExplorationRewardItem& item) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({72, 72});
    item.m_Background = root.AddComponent<engine::Image>();
    item.m_Background->SetColor(UIPalette::kPANEL_LIGHT);
    item.m_Button = root.AddComponent<engine::Button>();
    item.m_Button->OnClick().AddListener(Call(item, [](ExplorationRewardItem& i) { i.OnTouch(); }));
    auto* icon = UIChild(r, "Icon", {60, 60})->AddComponent<engine::Image>();
    // Pictures laid over a button are taken out of hit testing so that taps reach the button
    // beneath. The same is done for the other decorative images in this file.
    icon->SetRaycastTarget(false);
    item.m_ItemImage = icon;
    // The first entry spells out std::pair so the list has a type; the second converts to it. The
    // order matters to readers of m_DivideLines: index 0 is the top line, index 1 the bottom one.
    for (auto [name, edge] : {std::pair{"DivideLine_Top", UIAnchor::kTOP}, {"DivideLine_Bottom", UIAnchor::kBOTTOM}}) {
        auto* line = UIPlace(UIChild(r, name, {}), edge, {72, 2})->AddComponent<engine::Image>();
        line->SetRaycastTarget(false);
        item.m_DivideLines.push_back(line);
    }
}

// 360 x 460: the picture with its name and state on top, the rewards below.
void BuildButton(SceneObject& root, ExplorationMainButton& button) {
    // Down the 460 of height, the picture frame takes 10 to 310 and the reward strip 336 to 446,
    // leaving 14 below. Making either taller uses up the gap of 26 between them.
    Transform* r = root.GetTransform();
    r->SetSizeDelta({360, 460});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(button, [](ExplorationMainButton& b) { b.OnTouch(); }));

    SceneObject* frame = UIPinned(r, "ImageFrame", UIAnchor::kTOP, {340, 300}, {0, -10});
    frame->AddComponent<engine::Image>()->SetColor(UIPalette::kNIGHT);
    // Clips the frame's children to 340 x 300, so the picture, title band, timer and completion
    // badge cannot spill onto the card. Anything meant to stick out of the picture must be
    // parented to the root instead.
    frame->AddComponent<engine::Mask>();
    auto* picture = UIChild(frame->GetTransform(), "MainImage", {340, 300})->AddComponent<engine::Image>();
    picture->SetRaycastTarget(false);
    button.m_MainImage = picture;
    SceneObject* band = UIPinned(frame->GetTransform(), "TitleBand", UIAnchor::kTOP_LEFT, {340, 56}, {0, 0});
    band->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
    button.m_TitleText = Label(band->GetTransform(), "Title", UIAnchor::kLEFT, {320, 52}, {12, 0}, 24, Align::Left, {}, UIPalette::kPAPER);

    SceneObject* timer = UIPinned(frame->GetTransform(), "Timer", UIAnchor::kBOTTOM, {320, 64}, {0, 10});
    timer->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    auto* widget = timer->AddComponent<ExplorationTimer>();
    widget->m_TimeText = Label(timer->GetTransform(), "Time", UIAnchor::kTOP, {300, 36}, {0, -2}, 28, Align::Center, {}, UIPalette::kPAPER);
    SceneObject* gaugeBG = UIPinned(timer->GetTransform(), "GaugeBG", UIAnchor::kBOTTOM, {300, 14}, {0, 8});
    gaugeBG->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    auto* gauge = UIFill(UIChild(gaugeBG->GetTransform(), "Gauge", {}), UIPalette::kBLUE);
    // The gauge shows progress through its fill amount, which applies to a Filled image; left at
    // another type it would stay a full bar whatever the timer sets. The detail popup's gauge is
    // set up the same way.
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    widget->m_Gauges.push_back(gauge);
    // Timer and completion badge both start hidden, so a fresh card shows just picture, title and
    // rewards until the button's state is applied.
    timer->SetActive(false);
    button.m_ExplorationTimer = widget;

    SceneObject* complete = UIPinned(frame->GetTransform(), "Complete", UIAnchor::kCENTER, {220, 64}, {0, 0});
    complete->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
    Label(complete->GetTransform(), "Label", UIAnchor::kCENTER, {210, 56}, {0, 0}, 32, Align::Center, Caption(kTEXT_COMPLETE));
    complete->SetActive(false);
    button.m_RootComplete = complete;

    SceneObject* rewards = UIPinned(r, "RewardList", UIAnchor::kBOTTOM, {340, 110}, {0, 14});
    button.m_RewardScroll = Strip(*rewards, 10);
    button.m_RewardSlotScale = 1;

    // Added after the picture and rewards so that it lies over the whole card. The condition text
    // is a child of the cover and appears and disappears with it.
    SceneObject* lock = Cover(r, "Lock");
    // Unlike the other covers, this one lets taps through: a locked card still reaches
    // ExplorationMainButton::OnTouch, which therefore has to deal with the locked state itself.
    lock->GetComponent<engine::Image>()->SetRaycastTarget(false);
    button.m_UnlockConditionText = Label(lock->GetTransform(), "Condition", UIAnchor::kCENTER, {320, 120}, {0, 0}, 30, Align::Center, {},
                                         UIPalette::kPAPER);
    button.m_RootLock = lock;
}

void BuildScreen(SceneObject& root, ExplorationMain& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    // The background is the first child, so everything created after it is drawn on top.
    UIFill(UIChild(r, "BG", {}), {0.2f, 0.22f, 0.27f, 1}, true);
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {120, 80}, {20, -12}, Call(screen, [](ExplorationMain& s) { s.OnTouchBack(); }), "<");
    Label(r, "Title", UIAnchor::kTOP_LEFT, {500, 80}, {160, -12}, 44, Align::Left, Caption(kTEXT_TITLE), UIPalette::kPAPER);
    Tappable(r, "Help", UIAnchor::kTOP_RIGHT, {80, 80}, {-140, -12}, Call(screen, [](ExplorationMain& s) { s.OnTouchHelp(); }), "?");
    Tappable(r, "Home", UIAnchor::kTOP_RIGHT, {100, 80}, {-20, -12}, Call(screen, [](ExplorationMain& s) { s.OnTouchHome(); }), "H");

    // The width holds exactly four 360-wide cards: 4 x 360 + 3 x 20 = 1500. A fifth makes the
    // content 1880 wide and the strip scrolls. The height of 470 leaves 10 to spare over a card's
    // 460.
    SceneObject* list = UIPinned(r, "AreaList", UIAnchor::kTOP, {1500, 470}, {0, -110});
    screen.m_MainButtonScroll = Strip(*list, 20);

    // The two bottom buttons are placed from the right edge: AutoFormation covers 20 to 340 and
    // this one 360 to 680, a gap of 20. Widening AutoFormation means moving this one as well.
    SceneObject* receive = Tappable(r, "ReceiveAll", UIAnchor::kBOTTOM_RIGHT, {320, 90}, {-360, 24},
                                    Call(screen, [](ExplorationMain& s) { s.OnTouchReceiveAll(); }), Caption(kTEXT_RECEIVE_ALL), UIPalette::kGOLD);
    // The cover is a child of the button and fills it. While it is active it takes the tap, so
    // OnTouchReceiveAll does not run; the screen switches it through this field. AutoFormation
    // below works the same way.
    screen.m_DeactiveButtonReceive = Cover(receive->GetTransform(), "Deactive");
    SceneObject* batch = Tappable(r, "AutoFormation", UIAnchor::kBOTTOM_RIGHT, {320, 90}, {-20, 24},
                                  Call(screen, [](ExplorationMain& s) { s.OnTouchAutoFormation(); }), Caption(kTEXT_AUTO_FORMATION), UIPalette::kBLUE);
    screen.m_DeactiveButtonAutoFormation = Cover(batch->GetTransform(), "Deactive");
}

// Children laid out left to right at their own sizes.
void Row(SceneObject* object, float spacing, engine::kTEXT_ANCHOR alignment = engine::kTEXT_ANCHOR::MiddleLeft) {
    // Same cell rules as Strip, but without mask, scroll or fitter: the object keeps the size it
    // was given, and cells beyond that width run over its edge. Use it where the number of cells
    // is bounded.
    auto* row = object->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(alignment);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
}

// A band across the parent's width below its top, `left` and `right` in from its sides.
SceneObject* TopBand(Transform* parent, const char* name, float left, float right, float top, float height) {
    SceneObject* band = UIChild(parent, name, {});
    Transform* t = band->GetTransform();
    // Anchored along the parent's top edge, so the band's width follows the parent while its
    // height stays fixed. The offsets are distances from that edge with y pointing up, hence the
    // minus signs. Left 460, right 380, top 104, height 250 gives a lower left of (460, -354) and
    // an upper right of (-380, -104).
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 1});
    t->SetOffsetMin({left, -top - height});
    t->SetOffsetMax({-right, -top});
    return band;
}

void Marker(SceneObject* object, const char* key) {
    // Ties a tutorial key to the object's own rectangle, so a tutorial step can find it by key.
    // Moving or resizing the object moves the highlighted area with it.
    auto* marker = object->AddComponent<TutorialRect>();
    marker->Key = key;
    marker->Rect = object->GetTransform();
}

// 400 x 130: the area's name over the rewards it pays; a bar on the left while selected.
void BuildListSlot(SceneObject& root) {
    Transform* r = root.GetTransform();
    // Registered by path, so the builder gets a bare root: it marks the transform as a rectangle
    // before sizing it and adds its own cell component. The two recommendation icons do likewise.
    r->SetIsRect(true);
    r->SetSizeDelta({400, 130});
    auto* cell = root.AddComponent<ExplorationListSlot>();
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(*cell, [](ExplorationListSlot& c) { c.OnTouch(true); }));
    SceneObject* mark = UIPinned(r, "Selected", UIAnchor::kLEFT, {10, 130}, {0, 0});
    mark->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
    mark->SetActive(false);
    cell->m_SelectedMark = mark;
    cell->m_TitleText = Label(r, "Title", UIAnchor::kTOP_LEFT, {370, 40}, {22, -6}, 24);
    SceneObject* rewards = UIPinned(r, "RewardList", UIAnchor::kBOTTOM_LEFT, {370, 76}, {22, 6});
    // The strip is 76 high for reward items of 72. It spans 48 to 124 from the top of the cell,
    // just under the title, which ends at 46, so a taller title would run into the rewards.
    cell->m_RewardScroll = Strip(*rewards, 8);
    // Sits on the strip's view, so one alpha or input setting covers every reward inside it at
    // once.
    cell->m_ScrollCanvasGroup = rewards->AddComponent<engine::CanvasGroup>();
    cell->m_RewardSlotScale = 1;
}

// 170 x 230: the esper's face on its grade's colours, or a plus when empty.
void BuildCharacterSlot(SceneObject& root, ExplorationDetailCharacterSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({170, 230});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kNIGHT);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, [](ExplorationDetailCharacterSlot& s) { s.OnTouch(); }));
    // Equip and Empty are alternatives that fill the same slot. Everything that belongs to a
    // placed character hangs under Equip, so switching that one object shows or hides the lot.
    SceneObject* equip = UIChild(r, "Equip", {});
    UIStretch(equip->GetTransform());
    SceneObject* background = UIChild(equip->GetTransform(), "Background", {});
    UIFill(background, {1, 1, 1, 1});
    slot.m_Background = background->AddComponent<UIGradient>();
    auto* light = UIFill(UIChild(equip->GetTransform(), "Light", {}), {1, 1, 1, 0.49f});
    slot.m_SpriteLight = light;
    auto* face = UIPinned(equip->GetTransform(), "Face", UIAnchor::kBOTTOM, {160, 200}, {0, 5})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    slot.m_EsperImage = face;
    auto* element = UIPinned(equip->GetTransform(), "Elemental", UIAnchor::kTOP_LEFT, {40, 40}, {6, -6})->AddComponent<engine::Image>();
    element->SetRaycastTarget(false);
    slot.m_ElementalIcon = element;
    // Left active inside Equip, so the mark shows whenever Equip does unless it is turned off
    // through m_RootBuff.
    SceneObject* buff = UIPinned(equip->GetTransform(), "Buff", UIAnchor::kTOP_RIGHT, {44, 44}, {-6, -6});
    buff->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
    Label(buff->GetTransform(), "Mark", UIAnchor::kCENTER, {40, 40}, {0, 0}, 28, Align::Center, "+");
    slot.m_RootBuff = buff;
    auto* stroke = UIPinned(equip->GetTransform(), "Stroke", UIAnchor::kBOTTOM, {170, 6}, {0, 0})->AddComponent<engine::Image>();
    stroke->SetRaycastTarget(false);
    slot.m_SpriteStroke = stroke;
    slot.m_RootEquip = equip;
    SceneObject* empty = UIChild(r, "Empty", {});
    UIStretch(empty->GetTransform());
    Label(empty->GetTransform(), "Plus", UIAnchor::kCENTER, {120, 120}, {0, 0}, 72, Align::Center, "+", UIPalette::kPAPER);
    empty->SetActive(false);
    slot.m_RootEmpty = empty;
    // Both alternatives end up inactive: a new slot shows its dark ground and nothing else until
    // one root is switched on.
    equip->SetActive(false);
}

// 60 x 60: lit with a glow of the element's colour, or dimmed.
void BuildRecommendElemental(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({60, 60});
    auto* icon = root.AddComponent<ExplorationRecommendElemental>();
    // The On and Off halves are both active when built and lie on top of each other; whoever sets
    // the icon's state has to show one and hide the other.
    SceneObject* on = UIChild(r, "On", {});
    UIStretch(on->GetTransform());
    // Made before the icon so that the glow lies behind it. It starts white at 40% alpha and is
    // stored so its colour can be changed per element.
    icon->m_OnBlur = UIFill(UIChild(on->GetTransform(), "Blur", {}), {1, 1, 1, 0.4f});
    icon->m_OnIcon = UIChild(on->GetTransform(), "Icon", {48, 48})->AddComponent<engine::Image>();
    icon->m_OnRoot = on;
    SceneObject* off = UIChild(r, "Off", {});
    UIStretch(off->GetTransform());
    icon->m_OffIcon = UIChild(off->GetTransform(), "Icon", {48, 48})->AddComponent<engine::Image>();
    icon->m_OffRoot = off;
}

void BuildRecommendTeam(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({60, 60});
    auto* icon = root.AddComponent<ExplorationRecommendTeam>();
    SceneObject* on = UIChild(r, "On", {});
    UIStretch(on->GetTransform());
    // The lit back is a fixed colour and no pointer to it is kept, unlike the element icon's glow:
    // a team icon changes its sprites, not its back.
    UIFill(UIChild(on->GetTransform(), "Back", {}), {0.95f, 0.85f, 0.5f, 1});
    icon->m_OnIcon = UIChild(on->GetTransform(), "Icon", {48, 48})->AddComponent<engine::Image>();
    icon->m_OnRoot = on;
    SceneObject* off = UIChild(r, "Off", {});
    UIStretch(off->GetTransform());
    UIFill(UIChild(off->GetTransform(), "Back", {}), {0.4f, 0.42f, 0.48f, 1});
    auto* offIcon = UIChild(off->GetTransform(), "Icon", {48, 48})->AddComponent<engine::Image>();
    // White at 60% alpha dims the sprite without shifting its hue, so the same sprite can serve
    // both halves.
    offIcon->SetColor({1, 1, 1, 0.6f});
    icon->m_OffIcon = offIcon;
    icon->m_OffRoot = off;
}

// 1560 x 720: the areas on the left; the chosen area's team, bonus, rewards,
// time and buttons on the right.
void BuildDetailPopup(SceneObject& root, ExplorationDetailPopup& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), {0.2f, 0.22f, 0.27f, 1}, true);
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {120, 80}, {20, -12}, Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchBack(); }), "<");
    popup.m_ExplorationTitle = Label(r, "Title", UIAnchor::kTOP_LEFT, {700, 80}, {160, -12}, 40, Align::Left, {}, UIPalette::kPAPER);
    Tappable(r, "Help", UIAnchor::kTOP_RIGHT, {80, 80}, {-140, -12}, Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchHelp(); }), "?");
    Tappable(r, "Home", UIAnchor::kTOP_RIGHT, {100, 80}, {-20, -12}, Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchHome(); }), "H");

    SceneObject* areas = UIChild(r, "AreaPanel", {});
    // Fixed to the left edge and stretched vertically: x from 20 to 440, with 104 free at the top
    // for the header and 20 at the bottom. The right-hand side starts at 460, which is this edge
    // plus a gap of 20; change both together.
    areas->GetTransform()->SetAnchorMin({0, 0});
    areas->GetTransform()->SetAnchorMax({0, 1});
    areas->GetTransform()->SetPivot({0, 0.5f});
    areas->GetTransform()->SetOffsetMin({20, 20});
    areas->GetTransform()->SetOffsetMax({440, -104});
    areas->AddComponent<engine::Image>()->SetColor(UIPalette::kNIGHT);
    popup.m_ExplorationScrollTitle = Label(areas->GetTransform(), "ScrollTitle", UIAnchor::kTOP, {400, 44}, {0, -6}, 26, Align::Center, {},
                                           UIPalette::kPAPER);
    SceneObject* view = UIChild(areas->GetTransform(), "AreaList", {});
    // The insets leave 400 of the panel's 420 width, the width of one list cell, and clear the
    // title, which ends 50 below the panel's top.
    UIStretch(view->GetTransform(), {10, 10}, {-10, -56});
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view->AddComponent<engine::Mask>();
    // This list reuses a small set of cells as it scrolls, so a cell must not be taken as
    // belonging to one area for good. The popup gets the cell's template path, from which cells
    // can be created.
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    list->SetSpacing({0, 12});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    Marker(view, TutorialKeys::kKEY_EXPLORATION_LIST);
    popup.m_ExplorationScroll = list;
    popup.m_ExplorationSlot = kLIST_SLOT_TEMPLATE;

    // The right inset of 380 is the recommendation panel's 340 plus a margin of 20 on each side.
    // The band runs from 104 to 354 below the top, the same as that panel.
    SceneObject* formation = TopBand(r, "Formation", 460, 380, 104, 250);
    formation->AddComponent<engine::Image>()->SetColor(UIPalette::kNIGHT);
    SceneObject* slots = UIChild(formation->GetTransform(), "Slots", {});
    // Insets of 10 leave a height of 230, exactly that of a character slot.
    UIStretch(slots->GetTransform(), {10, 10}, {-10, -10});
    Row(slots, 10);
    Marker(formation, TutorialKeys::kKEY_EXPLORATION_CHARACTER);
    popup.m_EsperFormationLayout = slots->GetTransform();
    // Covers the whole formation band, so one switch blocks every slot. It has to follow Slots to
    // lie above them.
    popup.m_SlotBlackOverlay = Cover(formation->GetTransform(), "SlotCover");

    SceneObject* recommend = UIPinned(r, "Recommend", UIAnchor::kTOP_RIGHT, {340, 250}, {-20, -104});
    recommend->AddComponent<engine::Image>()->SetColor(UIPalette::kNIGHT);
    Marker(recommend, TutorialKeys::kKEY_EXPLORATION_RECOMAND);
    Label(recommend->GetTransform(), "Label", UIAnchor::kTOP, {320, 40}, {0, -6}, 24, Align::Center, Caption(kTEXT_RECOMMENDED), UIPalette::kPAPER);
    SceneObject* elements = UIPinned(recommend->GetTransform(), "Elementals", UIAnchor::kTOP, {320, 64}, {0, -52});
    Row(elements, 8, engine::kTEXT_ANCHOR::MiddleCenter);
    popup.m_ElementalLayout = elements->GetTransform();
    popup.m_ElementalPrefab = kELEMENTAL_TEMPLATE;
    // Has the same size and offset as the Elementals row and stands in for it when nothing is
    // recommended. The object is stored, not the text, because the popup just switches it on and
    // off. The teams row and its label pair up the same way.
    popup.m_ElementalDisabled = Label(recommend->GetTransform(), "ElementalsNone", UIAnchor::kTOP, {320, 64}, {0, -52}, 24, Align::Center,
                                      Caption(kTEXT_NONE), UIPalette::kPANEL_LIGHT)->GetSceneObject();
    SceneObject* teams = UIPinned(recommend->GetTransform(), "Teams", UIAnchor::kTOP, {320, 64}, {0, -122});
    Row(teams, 8, engine::kTEXT_ANCHOR::MiddleCenter);
    popup.m_TeamLayout = teams->GetTransform();
    popup.m_TeamPrefab = kTEAM_TEMPLATE;
    popup.m_TeamlDisabled = Label(recommend->GetTransform(), "TeamsNone", UIAnchor::kTOP, {320, 64}, {0, -122}, 24, Align::Center,
                                  Caption(kTEXT_NONE), UIPalette::kPANEL_LIGHT)->GetSceneObject();
    SceneObject* bonus = UIPinned(recommend->GetTransform(), "BonusTag", UIAnchor::kBOTTOM, {300, 48}, {0, 10});
    bonus->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
    popup.m_BonusTagText = Label(bonus->GetTransform(), "Text", UIAnchor::kCENTER, {290, 44}, {0, 0}, 24, Align::Center);
    bonus->SetActive(false);
    popup.m_BonusTagObject = bonus;

    // Starts 20 below the formation band, which ends at 354, and ends at 524; the timer at 544
    // keeps the same gap. A change to any of these heights has to be carried down the column.
    SceneObject* previewRoot = TopBand(r, "Preview", 460, 20, 374, 150);
    previewRoot->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    // Has to exist before the stepper buttons, since their tap handlers are bound to this very
    // component.
    auto* preview = previewRoot->AddComponent<ExplorationPreview>();
    SceneObject* stepper = UIPinned(previewRoot->GetTransform(), "Stepper", UIAnchor::kLEFT, {360, 80}, {10, 0});
    Marker(stepper, TutorialKeys::kKEY_EXPLORATION_TIME);
    SceneObject* down = Tappable(stepper->GetTransform(), "Decrease", UIAnchor::kLEFT, {70, 70}, {0, 0},
                                 Call(*preview, [](ExplorationPreview& p) { p.OnTouchDecreaseTimeIndex(); }), "-", UIPalette::kBLUE);
    preview->m_TimeText = Label(stepper->GetTransform(), "Time", UIAnchor::kCENTER, {200, 60}, {0, 0}, 30, Align::Center);
    SceneObject* up = Tappable(stepper->GetTransform(), "Increase", UIAnchor::kRIGHT, {70, 70}, {0, 0},
                               Call(*preview, [](ExplorationPreview& p) { p.OnTouchIncreaseTimeIndex(); }), "+", UIPalette::kBLUE);
    // The Button components are kept as well as the tap handlers, so the preview can act on the
    // buttons themselves, for instance at the ends of the time range.
    preview->m_DecreaseButton = down->GetComponent<engine::Button>();
    preview->m_IncreaseButton = up->GetComponent<engine::Button>();
    SceneObject* rewards = UIPinned(previewRoot->GetTransform(), "Rewards", UIAnchor::kLEFT, {680, 130}, {400, 0});
    Row(rewards, 10);
    preview->m_RewardLayout = rewards->GetTransform();
    preview->m_RewardSlotScale = 1;
    popup.m_ExplorationPreview = preview;

    // Lies just below the preview band and spans 460 to 980 across; the completion badge follows
    // at 1000. Both are hidden until the exploration's state calls for them.
    SceneObject* timer = UIPinned(r, "Timer", UIAnchor::kTOP_LEFT, {520, 80}, {460, -544});
    timer->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    auto* widget = timer->AddComponent<ExplorationTimer>();
    widget->m_TimeText = Label(timer->GetTransform(), "Time", UIAnchor::kTOP, {500, 44}, {0, -2}, 30, Align::Center, {}, UIPalette::kPAPER);
    SceneObject* gaugeBG = UIPinned(timer->GetTransform(), "GaugeBG", UIAnchor::kBOTTOM, {500, 14}, {0, 8});
    gaugeBG->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    auto* gauge = UIFill(UIChild(gaugeBG->GetTransform(), "Gauge", {}), UIPalette::kBLUE);
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    widget->m_Gauges.push_back(gauge);
    timer->SetActive(false);
    popup.m_ExplorationTimer = widget;

    SceneObject* rewardable = UIPinned(r, "Rewardable", UIAnchor::kTOP_LEFT, {300, 80}, {1000, -544});
    rewardable->AddComponent<engine::Image>()->SetColor(UIPalette::kGOLD);
    Label(rewardable->GetTransform(), "Label", UIAnchor::kCENTER, {290, 70}, {0, 0}, 30, Align::Center, Caption(kTEXT_COMPLETE));
    rewardable->SetActive(false);
    popup.m_RewardableRoot = rewardable;

    // The bottom buttons are 240 wide at steps of 260 from the right edge: offsets 20, 280 and
    // 540, so 20 lies between neighbours.
    SceneObject* automatic = Tappable(r, "AutoFormation", UIAnchor::kBOTTOM_RIGHT, {240, 84}, {-540, 24},
                                      Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchAutoFormation(); }), Caption(kTEXT_FORM_TEAM), UIPalette::kBLUE);
    popup.m_DisableAutoFormation = Cover(automatic->GetTransform(), "Deactive");
    SceneObject* giveup = Tappable(r, "Giveup", UIAnchor::kBOTTOM_RIGHT, {240, 84}, {-280, 24},
                                   Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchGiveup(); }), Caption(kTEXT_GIVE_UP));
    // Give up and Explore occupy the same place, so at most one should be active. Explore is the
    // one shown at the start; switch the two together.
    giveup->SetActive(false);
    popup.m_ButtonGiveup = giveup;
    // The caption is left empty so Tappable makes no label; the one added next is stored, which
    // lets the popup change the wording.
    SceneObject* explore = Tappable(r, "Explore", UIAnchor::kBOTTOM_RIGHT, {240, 84}, {-280, 24},
                                    Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchExplore(); }), {}, UIPalette::kGOLD);
    popup.m_ButtonExploreText = Label(explore->GetTransform(), "Label", UIAnchor::kCENTER, {228, 76}, {0, 0}, 28, Align::Center, Caption(kTEXT_EXPLORE));
    popup.m_ButtonExploreBlockRoot = Cover(explore->GetTransform(), "Block");
    // Comes after the Block cover so that the countdown is readable on top of it. It is a sibling
    // of the cover, not a child, so hiding Block leaves it as it was and the two need switching
    // separately.
    auto* countdown = Label(explore->GetTransform(), "Countdown", UIAnchor::kCENTER, {228, 76}, {0, 0}, 26, Align::Center, {}, UIPalette::kPAPER);
    countdown->GetSceneObject()->SetActive(false);
    popup.m_ButtonExploreBlockText = countdown;
    popup.m_ButtonExplore = explore;
    SceneObject* receive = Tappable(r, "Receive", UIAnchor::kBOTTOM_RIGHT, {240, 84}, {-20, 24},
                                    Call(popup, [](ExplorationDetailPopup& p) { p.OnTouchReceive(); }), Caption(kTEXT_RECEIVE), UIPalette::kGOLD);
    receive->SetActive(false);
    popup.m_ButtonReceive = receive;
}

// 84 x 84: the face chip on the grade's colours, a stroke and a corner mark.
void BuildCharacterListSlot(SceneObject& root, ExplorationCharacterListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({84, 84});
    // A white image goes on first, and the gradient component is then added to the same object to
    // supply the grade's colours.
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
    slot.m_Background = root.AddComponent<UIGradient>();
    // 76 within 84 leaves a rim of 4 on each side where the grade's colours show. This slot has no
    // button of its own: it just displays a member.
    auto* icon = UIChild(r, "Icon", {76, 76})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    slot.m_Icon = icon;
    auto* stroke = UIPinned(r, "InnerStroke", UIAnchor::kBOTTOM, {84, 4}, {0, 0})->AddComponent<engine::Image>();
    stroke->SetRaycastTarget(false);
    slot.m_InnerStroke = stroke;
    auto* deco = UIPinned(r, "Deco", UIAnchor::kTOP_RIGHT, {16, 16}, {-2, -2})->AddComponent<engine::Image>();
    deco->SetRaycastTarget(false);
    slot.m_Deco = deco;
}

// 1140 x 150: the selection toggle, the area's name, its team, then the
// duration stepper and the rewards.
void BuildSettingListSlot(SceneObject& root, ExplorationSettingListSlot& row) {
    // Across the 1140: toggle 14 to 74, name 90 to 310, members 320 to 680, preview 680 to 1130.
    // Members and preview touch, so neither can widen without moving the other.
    Transform* r = root.GetTransform();
    r->SetSizeDelta({1140, 150});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    SceneObject* select = UIPinned(r, "Select", UIAnchor::kLEFT, {60, 60}, {14, 0});
    auto* box = select->AddComponent<engine::Image>();
    box->SetColor(UIPalette::kPANEL_LIGHT);
    auto* check = UIChild(select->GetTransform(), "Check", {40, 40})->AddComponent<engine::Image>();
    check->SetColor(UIPalette::kBLUE);
    check->SetRaycastTarget(false);
    auto* toggle = select->AddComponent<engine::Toggle>();
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(check));
    // Rows start selected. Setting the value without notifying keeps change listeners from running
    // while the row is still being built.
    toggle->SetIsOnWithoutNotify(true);
    row.m_SeletToggle = toggle;
    row.m_TitleText = Label(r, "Name", UIAnchor::kLEFT, {220, 60}, {90, 0}, 26);
    SceneObject* members = UIPinned(r, "Members", UIAnchor::kLEFT, {360, 90}, {320, 0});
    // Four 84-wide member chips with gaps of 8 fill the 360 exactly: 4 x 84 + 3 x 8. A fifth would
    // run into the preview.
    Row(members, 8);
    row.m_CharacterLayout = members->GetTransform();
    SceneObject* previewRoot = UIPinned(r, "Preview", UIAnchor::kRIGHT, {450, 140}, {-10, 0});
    // The same component as in the detail popup, wired to a narrower layout: 240 for the stepper
    // and 200 for the rewards within 450, with the reward scale lowered to 0.8 to suit.
    auto* preview = previewRoot->AddComponent<ExplorationPreview>();
    SceneObject* stepper = UIPinned(previewRoot->GetTransform(), "Stepper", UIAnchor::kLEFT, {240, 64}, {0, 0});
    SceneObject* down = Tappable(stepper->GetTransform(), "Decrease", UIAnchor::kLEFT, {56, 56}, {0, 0},
                                 Call(*preview, [](ExplorationPreview& p) { p.OnTouchDecreaseTimeIndex(); }), "-", UIPalette::kBLUE);
    preview->m_TimeText = Label(stepper->GetTransform(), "Time", UIAnchor::kCENTER, {120, 56}, {0, 0}, 24, Align::Center);
    SceneObject* up = Tappable(stepper->GetTransform(), "Increase", UIAnchor::kRIGHT, {56, 56}, {0, 0},
                               Call(*preview, [](ExplorationPreview& p) { p.OnTouchIncreaseTimeIndex(); }), "+", UIPalette::kBLUE);
    preview->m_DecreaseButton = down->GetComponent<engine::Button>();
    preview->m_IncreaseButton = up->GetComponent<engine::Button>();
    SceneObject* rewards = UIPinned(previewRoot->GetTransform(), "Rewards", UIAnchor::kRIGHT, {200, 130}, {0, 0});
    Row(rewards, 4);
    preview->m_RewardLayout = rewards->GetTransform();
    preview->m_RewardSlotScale = 0.8f;
    row.m_ExplorationReady = preview;
}

// A centred 1200 x 620 panel: the title, the rows in a column that scrolls, two buttons.
SceneObject* BatchPanel(Transform* r, int title, engine::ScrollRect*& scroll) {
    // Shared by the reward and setting popups. It returns the panel so the caller can add its
    // buttons, and hands back the scroll through the reference.
    UIStretch(r);
    UIFill(UIChild(r, "Dim", {}), {0, 0, 0, 0.6f}, true);
    SceneObject* panel = UIPinned(r, "Panel", UIAnchor::kCENTER, {1200, 620}, {0, 0});
    UIPopupFrame(panel->GetTransform());
    Label(panel->GetTransform(), "Title", UIAnchor::kTOP, {1140, 64}, {0, -14}, 38, Align::Center, Caption(title), UIPalette::kPAPER);
    // The list spans 88 to 498 below the panel's top. Buttons 80 high and 20 above the bottom
    // begin at 520, so a taller list has just 22 to grow into.
    SceneObject* view = UIPinned(panel->GetTransform(), "List", UIAnchor::kTOP, {1160, 410}, {0, -88});
    scroll = UIScrollColumn(*view, 12, engine::kTEXT_ANCHOR::UpperCenter, true);
    scroll->Content()->GetSceneObject()->SetName("Rows");
    return panel;
}

void BuildRewardPopup(SceneObject& root, ExplorationRewardPopup& popup) {
    engine::ScrollRect* scroll = nullptr;
    SceneObject* panel = BatchPanel(root.GetTransform(), kTEXT_REWARDS, scroll);
    popup.m_ExplorationScroll = scroll;
    // The clip goes on the panel, not the root, so the dim layer behind it is not part of the
    // animated object. It lasts 0.25 seconds.
    popup.m_RootAnimation = UIClips(*panel, {engine::AnimationClip::Create(kREWARD_SHOW_CLIP, 0.25f)});
    popup.m_AnimationShow = kREWARD_SHOW_CLIP;
    // Offsets of -170 and 170 from the centre with a width of 300 put the pair at -320 to -20 and
    // 20 to 320, 40 apart. The setting popup uses the same placement.
    Tappable(panel->GetTransform(), "Close", UIAnchor::kBOTTOM, {300, 80}, {-170, 20},
             Call(popup, [](ExplorationRewardPopup& p) { p.OnTouchClose(); }), Caption(kTEXT_CLOSE), UIPalette::kPAPER);
    Tappable(panel->GetTransform(), "Repeat", UIAnchor::kBOTTOM, {300, 80}, {170, 20},
             Call(popup, [](ExplorationRewardPopup& p) { p.OnTouchRepeat(); }), Caption(kTEXT_REPEAT), UIPalette::kGOLD);
}

void BuildSettingPopup(SceneObject& root, ExplorationSettingPopup& popup) {
    engine::ScrollRect* scroll = nullptr;
    SceneObject* panel = BatchPanel(root.GetTransform(), kTEXT_AUTO_FORMATION, scroll);
    popup.m_SettingSlotScroll = scroll;
    // Close goes to OnEscapeEvent, so the button and the escape event share one way out and cannot
    // drift apart.
    Tappable(panel->GetTransform(), "Close", UIAnchor::kBOTTOM, {300, 80}, {-170, 20},
             Call(popup, [](ExplorationSettingPopup& p) { p.OnEscapeEvent(); }), Caption(kTEXT_CLOSE), UIPalette::kPAPER);
    Tappable(panel->GetTransform(), "Explore", UIAnchor::kBOTTOM, {300, 80}, {170, 20},
             Call(popup, [](ExplorationSettingPopup& p) { p.OnTouchExplore(); }), Caption(kTEXT_EXPLORE), UIPalette::kGOLD);
}
} // namespace

void RegisterExplorationTemplates() {
    // Each call pairs a component type with its builder and a canvas tag. The setting and reward
    // popups go on PopupCanvas; the screens, including the detail popup, and the cells use
    // UICanvas.
    RegisterScreenTemplate<ExplorationRewardItem>(kTAG::UICanvas, BuildRewardItem);
    RegisterScreenTemplate<ExplorationMainButton>(kTAG::UICanvas, BuildButton);
    RegisterScreenTemplate<ExplorationMain>(kTAG::UICanvas, BuildScreen);
    RegisterScreenTemplate<ExplorationDetailPopup>(kTAG::UICanvas, BuildDetailPopup);
    RegisterScreenTemplate<ExplorationSettingPopup>(kTAG::PopupCanvas, BuildSettingPopup);
    RegisterScreenTemplate<ExplorationRewardPopup>(kTAG::PopupCanvas, BuildRewardPopup);
    RegisterScreenTemplate<ExplorationSettingListSlot>(kTAG::UICanvas, BuildSettingListSlot);
    RegisterScreenTemplate<ExplorationCharacterListSlot>(kTAG::UICanvas, BuildCharacterListSlot);
    RegisterScreenTemplate<ExplorationDetailCharacterSlot>(kTAG::UICanvas, BuildCharacterSlot);
    // Cells created by path take a builder with no component argument, so they are registered
    // separately. The check skips a path that already has a template: a second call changes
    // nothing here, and a template registered earlier under the same path stays in force.
    for (const auto& [path, build] : {std::pair<const char*, void (*)(SceneObject&)>{kLIST_SLOT_TEMPLATE, BuildListSlot},
                                      {kELEMENTAL_TEMPLATE, BuildRecommendElemental},
                                      {kTEAM_TEMPLATE, BuildRecommendTeam}})
        if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, build);
}
