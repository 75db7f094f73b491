/*
 * Builds the achievement objects in code: the list row, the category tab, the achievement screen,
 * the menu's button and the menu itself. Each builder gets a root object and its component, lays
 * out the children and stores references to them in the component's fields, so the component finds
 * its parts there instead of searching. RegisterTemplate ties the builders to their types. The
 * clips are made here too, and the event names on them have to match the actions that the
 * components register, since nothing checks these strings at compile time.
 */
#include <functional>
#include <memory>
#include <string>

#include "client/features/achievements/AchievementLeftTab.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/ui/badges/RedDotComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using kSTATE = MissionData::kMISSION_STATE;
using namespace UIAnchor;

constexpr int kTEXT_TITLE = 318101;
constexpr int kTEXT_CLAIM_ALL = 347007;
constexpr int kTEXT_CLAIM = 347009;
constexpr int kTEXT_CLAIMED = 49216;
constexpr int kTEXT_IN_PROGRESS = 49217;
constexpr const char* kBADGE_KEY = "Achievement.Category_{0}";

using templatebricks::Caption;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK, text, false);
}

SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption, engine::Color colour = UIPalette::kPAPER) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    // The label is 12 narrower and 8 lower than the button, so a 250 by 100 button gets a 238 by
    // 92 caption. With an empty caption no label is made.
    if (!caption.empty()) Label(button->GetTransform(), "Label", kCENTER, size - Vector2{12, 8}, {0, 0}, 28, Align::Center, caption);
    return button;
}

using templatebricks::Call;

// A fade of the object's canvas group, with events along it.
std::shared_ptr<engine::AnimationClip> Fade(const std::string& name, float seconds, float from, float to,
                                            std::initializer_list<engine::AnimationEvent> events = {}) {
    // The curve runs straight from one alpha to the other over the whole clip, which plays once.
    // Event times are seconds into the clip and belong between 0 and its length.
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    clip->SetCurve("", "m_Alpha", engine::AnimationCurve::Linear(0, from, seconds, to));
    for (const engine::AnimationEvent& event : events) clip->AddEvent(event);
    return clip;
}

// The badge follows its key on the owner; the dot in the corner shows while it is lit.
RedDotManualComponent* Badge(SceneObject& owner, Vector2 position) {
    // The dot is a child that starts switched off, while the component sits on the owner itself,
    // so turning the dot off doesn't turn off the component that controls it.
    SceneObject* dot = UIPinned(owner.GetTransform(), "RedDot", kTOP_RIGHT, {28, 28}, position);
    dot->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    dot->SetActive(false);
    auto* badge = owner.AddComponent<RedDotManualComponent>();
    // The {0} is the place for a number: AchievementMenuButton::UpdateButton passes its category
    // to Initialize, so category 3 would follow Achievement.Category_3.
    badge->m_RedDotKey = kBADGE_KEY;
    badge->m_RedDotImage.emplace_back(dot);
    return badge;
}

// ---- The achievement row: title, description and progress on the left, rewards, the state's button ----

void BuildRow(SceneObject& root, AchievementListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({1440, 150});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    root.AddComponent<engine::CanvasGroup>();
    slot.m_TitleText = Label(r, "Title", kTOP_LEFT, {620, 50}, {24, -12}, 32);
    slot.m_DescText = Label(r, "Desc", kTOP_LEFT, {620, 40}, {24, -66}, 26);
    slot.m_DescText->SetColor(UIPalette::kGREY);
    slot.m_ProgressText = Label(r, "Progress", kBOTTOM_LEFT, {300, 36}, {24, 10}, 26);
    slot.m_RewardSlotContent = UIPinned(r, "Rewards", kLEFT, {440, 120}, {680, 0})->GetTransform();
    auto* rewards = slot.m_RewardSlotContent->GetSceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    rewards->SetSpacing(10);
    // The layout only places the rewards: they keep their own width and height and stand side by
    // side from the left, 10 apart.
    rewards->SetChildControlWidth(false);
    rewards->SetChildControlHeight(false);
    rewards->SetChildForceExpandWidth(false);
    rewards->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    struct Face {
        kSTATE state;
        const char* name;
        int caption;
        engine::Color colour;
        std::function<void()> tap;
    };
    // One button per mission state. The one for a mission in progress has a tap that does nothing;
    // the other two go through Call to the row's own handlers.
    const Face faces[] = {
        {kSTATE::InProgress, "InProgress", kTEXT_IN_PROGRESS, UIPalette::kPANEL_LIGHT, [] {}},
        {kSTATE::Achieve, "Receive", kTEXT_CLAIM, UIPalette::kGOLD, Call(slot, [](AchievementListSlot& s) { s.OnTouchReceive(); })},
        {kSTATE::Achieved, "Received", kTEXT_CLAIMED, UIPalette::kPANEL_LIGHT, Call(slot, [](AchievementListSlot& s) { s.OnTouchReceived(); })},
    };
    for (const Face& face : faces) {
        // All three lie on the same spot at the right edge and start inactive, so no more than one
        // should be switched on at a time. The pairs in m_Buttons link each button to its state.
        SceneObject* button = Tappable(r, face.name, kRIGHT, {250, 100}, {-24, 0}, face.tap, Caption(face.caption), face.colour);
        button->SetActive(false);
        slot.m_Buttons.push_back({face.state, button});
    }
    // The field and the clip share one string, so the name the row plays is the name the clip was
    // created under.
    slot.m_AnimationShow = "AchievementListSlot_Show";
    slot.m_Animation = UIClips(root, {Fade(slot.m_AnimationShow, 0.2f, 0, 1)});
}

// ---- A category tab: icon over a gradient, name, badge ----

void BuildTab(SceneObject& root, AchievementLeftTabToggle& tab) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({300, 120});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    root.AddComponent<engine::CanvasGroup>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    // Created before the icon and the title so that the fill stays behind them.
    SceneObject* on = UIChild(r, "On", {});
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(UIFill(on, UIPalette::kBLUE)));
    on->SetActive(false);
    tab.m_Toggle = toggle;
    SceneObject* icon = UIPinned(r, "Icon", kLEFT, {80, 80}, {16, 0});
    tab.m_Icon = icon->AddComponent<engine::Image>();
    tab.m_IconGradient = icon->AddComponent<UIGradient>();
    tab.m_Title = Label(r, "Title", kLEFT, {180, 60}, {108, 0}, 22);
    tab.m_Title->SetEnableAutoSizing(true);
    tab.m_Title->SetFontSizeMin(16);
    // The label was made at size 22, but auto sizing now picks a size between 16 and
    // kFONT_SIZE_OFF, so a long name can shrink to fit its 180 by 60 box.
    tab.m_Title->SetFontSizeMax(AchievementLeftTabToggle::kFONT_SIZE_OFF);
    tab.m_RedDot = Badge(root, {-8, -8});
    tab.m_TweenOnGradient.Keys = {{0, {0.85f, 0.9f, 1, 1}}, {1, UIPalette::kPAPER}};
    tab.m_TweenOffGradient.Keys = {{0, UIPalette::kGREY}, {1, UIPalette::kINK}};
    tab.m_AnimationShow = "AchievementLeftTabToggle_Show";
    tab.m_Animation = UIClips(root, {Fade(tab.m_AnimationShow, 0.2f, 0, 1)});
    // The listener holds a Ref and tests it, so a toggle event that comes after the tab is gone
    // does nothing.
    engine::Ref<AchievementLeftTabToggle> self(&tab);
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (AchievementLeftTabToggle* t = self.Get()) t->OnToggle(isOn);
    });
}

// ---- The achievement screen ----

void BuildScreen(SceneObject& root, AchievementMain& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::CanvasGroup>();
    UIFill(UIChild(r, "BG", {}), UIPalette::kSLATE_DARK, true);
    Tappable(r, "Back", kTOP_LEFT, {150, 100}, {30, -24}, Call(screen, [](AchievementMain& s) { s.OnTouchBack(); }), "<");
    Label(r, "Title", kTOP_LEFT, {600, 100}, {210, -24}, 52, Align::Left, Caption(kTEXT_TITLE))->SetColor(UIPalette::kPAPER);
    Tappable(r, "Help", kTOP_RIGHT, {100, 100}, {-200, -24}, Call(screen, [](AchievementMain& s) { s.OnTouchHelp(); }), "?");
    Tappable(r, "Home", kTOP_RIGHT, {150, 100}, {-30, -24}, Call(screen, [](AchievementMain& s) { s.OnTouchHome(); }), "H");

    SceneObject* body = UIChild(r, "Body", {});
    // The body starts 150 below the top, clear of the header buttons, which end at 24 + 100 = 124.
    UIStretch(body->GetTransform(), {0, 0}, {0, -150});
    screen.m_AnimationCanvasGroup = body->AddComponent<engine::CanvasGroup>();

    // The category column on the left.
    SceneObject* column = UIPinned(body->GetTransform(), "LeftTab", kTOP_LEFT, {300, 820}, {40, -10});
    SceneObject* view = UIChild(column->GetTransform(), "TabList", {});
    UIStretch(view->GetTransform());
    auto* scroll = UIScrollColumn(*view, 16);
    auto* tabs = column->AddComponent<AchievementLeftTab>();
    tabs->m_ToggleScroll = scroll;
    tabs->m_ToggleGroup = column->AddComponent<engine::ToggleGroup>();
    screen.m_LeftTab = tabs;

    // Claim all above the list, the list on the right.
    Tappable(body->GetTransform(), "ReceiveAll", kTOP_LEFT, {300, 90}, {1560, -10}, Call(screen, [](AchievementMain& s) { s.OnTouchReceiveAll(); }),
             Caption(kTEXT_CLAIM_ALL), UIPalette::kGOLD);
    // Its right edge is 380 + 1480 = 1860, the same as that of the claim-all button, 1560 + 300.
    // That button ends 100 below the body's top, 20 above this panel.
    SceneObject* panel = UIPinned(body->GetTransform(), "ListPanel", kTOP_LEFT, {1480, 780}, {380, -120});
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    SceneObject* listView = UIChild(panel->GetTransform(), "AchievementList", {});
    // Taking 20 off each side leaves 1480 - 40 = 1440, exactly the width of a cell.
    UIStretch(listView->GetTransform(), {20, 10}, {-20, -10});
    auto* list = listView->AddComponent<engine::RecyclingScrollList>();
    list->SetVertical(true);
    list->SetHorizontal(false);
    // Must stay equal to the size that BuildRow gives its root. With the spacing of 10, rows
    // repeat every 160.
    list->SetCellSize({1440, 150});
    list->SetSpacing({0, 10});
    list->SetContent(UIChild(listView->GetTransform(), "Content", {})->GetTransform());
    screen.m_Scroll = list;
    screen.m_ScrollSlot = PrefabPaths::GetPath<AchievementListSlot>();

    screen.m_AnimationShow = "AchievementMain_Show";
    screen.m_AnimationHide = "AchievementMain_Hide";
    // The entrance is staggered: the tabs are called at 0.05 s and the rows at 0.1 s, while the
    // screen is still fading in, and the end event falls on the clip's last moment, 0.4 s.
    screen.m_Animation = UIClips(root, {Fade(screen.m_AnimationShow, 0.4f, 0, 1,
                                             {{0, "OnAnimationStart"}, {0.05f, "ShowLeftTabAnimation"}, {0.1f, "ShowSlotAnimation"},
                                              {0.4f, "OnAnimationEnd"}}),
                                        Fade(screen.m_AnimationHide, 0.25f, 1, 0, {{0.25f, "OnHideAnimationEnd"}})});
}

// ---- The menu: one large button per category ----

void BuildMenuButton(SceneObject& root, AchievementMenuButton& button) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({400, 560});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(button, [](AchievementMenuButton& b) { b.OnTouch(); }));
    SceneObject* icon = UIPinned(r, "Icon", kTOP, {240, 240}, {0, -80});
    button.m_IconImage = icon->AddComponent<engine::Image>();
    // The icon takes no touches itself; they go to the root, which carries the Button.
    button.m_IconImage->SetRaycastTarget(false);
    button.m_TitleText = Label(r, "Title", kBOTTOM, {360, 70}, {0, 90}, 40, Align::Center);
    button.m_RedDot = Badge(root, {-16, -16});
    button.m_AnimationShow = "AchievementMenuButton_Show";
    button.m_Animation = UIClips(root, {Fade(button.m_AnimationShow, 0.25f, 0, 1)});
}

void BuildMenu(SceneObject& root, AchievementMenuFullPopup& menu) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    menu.m_CanvasGroupOfRoot = root.AddComponent<engine::CanvasGroup>();
    UIFill(UIChild(r, "BG", {}), UIPalette::kSLATE_DARK, true);
    Tappable(r, "Back", kTOP_LEFT, {150, 100}, {30, -24}, Call(menu, [](AchievementMenuFullPopup& m) { m.OnTouchBack(); }), "<");
    Label(r, "Title", kTOP_LEFT, {600, 100}, {210, -24}, 52, Align::Left, Caption(kTEXT_TITLE))->SetColor(UIPalette::kPAPER);
    Tappable(r, "Home", kTOP_RIGHT, {150, 100}, {-30, -24}, Call(menu, [](AchievementMenuFullPopup& m) { m.OnTouchHome(); }), "H");
    SceneObject* view = UIPinned(r, "Menu", kCENTER, {1720, 600}, {0, -40});
    // Four buttons of 400 with three gaps of 40 take 4 * 400 + 3 * 40 = 1720, the width of the
    // view, so kPOOL_COUNT buttons just fit and a fifth has to be scrolled to.
    menu.m_ScrollRect = UIScrollRow(*view, 40, {1720, 600});
    // The row has a group of its own, apart from the root's, so that ShowButtonAnimation can block
    // touches on the category buttons while Back and Home still work.
    menu.m_CanvasGroupOfSlot = view->AddComponent<engine::CanvasGroup>();
    menu.m_AnimationShow = "AchievementMenuFullPopup_Show";
    menu.m_AnimationHide = "AchievementMenuFullPopup_Hide";
    // The buttons start coming in 0.05 s into the 0.3 s fade. The hide clip's event has to sit at
    // its very end, since OnHideAnimationEnd hides the menu and would cut the fade short.
    menu.m_Animation = UIClips(root, {Fade(menu.m_AnimationShow, 0.3f, 0, 1, {{0.05f, "ShowButtonAnimation"}}),
                                      Fade(menu.m_AnimationHide, 0.25f, 1, 0, {{0.25f, "OnHideAnimationEnd"}})});
}
} // namespace

// Has to run before one of these types is created from its template. The row, the tab and the
// button need their entries as much as the two full screens, which are filled with them.
void AchievementMenuFullPopup::RegisterTemplate() {
    RegisterScreenTemplate<AchievementListSlot>(kTAG::UICanvas, BuildRow);
    RegisterScreenTemplate<AchievementLeftTabToggle>(kTAG::UICanvas, BuildTab);
    RegisterScreenTemplate<AchievementMain>(kTAG::UICanvas, BuildScreen);
    RegisterScreenTemplate<AchievementMenuButton>(kTAG::UICanvas, BuildMenuButton);
    RegisterScreenTemplate<AchievementMenuFullPopup>(kTAG::UICanvas, BuildMenu);
}
