/*
 * Builds the object trees of the attendance popup, the event attendance page, the attendance
 * screen, the monthly popup and the event screen, and registers them as templates. Shared helpers
 * make the repeated parts: the board view, the pair of monthly packages and the stamp clip that
 * reports its own end. A register method first registers the templates its screen depends on, then
 * builds its tree and stores the parts in the component's reference members. Later code reaches
 * the parts through those members, so a new part that must change at run time has to be assigned
 * there.
 */
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/events/EventDailyReward.h"
#include "client/features/events/EventScreens.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/features/roulette/Roulette.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/common/RewardItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"

// The attendance boards, the monthly packages and the event screen as a phone
// screen holds them (1920 x 1080).
namespace {

using templatebricks::Label;
using templatebricks::Box;

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
// Length of the event screen's show and hide clips, and also the moment of the event that ends the
// hide clip.
constexpr float kCLIP_SECONDS = 0.2f;
constexpr float kSTAMP_SECONDS = 0.5f;
// Shared by RegisterTab, which registers the tab here, and EventUI::RegisterTemplate, which loads
// it again; both must use the same path.
constexpr const char* kEVENT_TAB = "Prefabs/Event/EventTab";

// Makes a button that calls `action` on `target`. The handler holds a checked reference, so a
// click after the target is gone does nothing.
template <typename S>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* target, void (S::*action)()) {
    engine::Ref<S> self(target);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) (s->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor({0.26f, 0.3f, 0.4f, 1});
    return button;
}

// A stamp clip that calls `end` as it ends.
engine::Animation* StampClip(SceneObject& obj, const std::string& name, const char* end) {
    auto clip = engine::AnimationClip::Create(name, kSTAMP_SECONDS, engine::kWRAP_MODE::Once);
    // Placed exactly at the clip's length, 0.5 seconds in. Both use the same constant, so a longer
    // stamp also reports its end later.
    clip->AddEvent(engine::AnimationEvent(kSTAMP_SECONDS, end));
    return UIClips(obj, {clip});
}

// Gives null when the icon cannot be created. The callers store the result as it is, so a slot's
// reward item can be empty.
RewardItem* RewardIcon(Transform* parent, Vector2 position, float scale) {
    // Called for each icon, so that the template is there before the next line instantiates it by
    // path.
    RewardItem::RegisterTemplate();
    SceneObject* icon = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), parent);
    if (!icon) return nullptr;
    // Passes the prefab's own size back in, so only the anchor and the position change; the size
    // on screen is set by the scale below.
    UIPlace(icon, UIAnchor::kCENTER, icon->GetTransform()->SizeDelta(), position);
    icon->GetTransform()->SetLocalScale({scale, scale, 1});
    return icon->GetComponent<RewardItem>();
}

// Builds what both kinds of slot share: the panel, the day label, the bar for the next day and the
// stamp clip. The stamp's picture is left out, because it has to be added after the reward.
void SlotCommon(SceneObject& root, DailyRewardSlotBase& slot, Vector2 size) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta(size);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
    slot.m_TextOfDay = Label(t, "Day", {size.x - 10, 44}, {0, size.y / 2 - 30}, 26);
    // Half the height down and 6 back up: for a slot 300 high the centre is at -144, so the
    // 12-high bar ends exactly on the lower edge at -150.
    SceneObject* next = UIChild(t, "NextDay", {size.x, 12}, {0, -size.y / 2 + 6});
    next->AddComponent<engine::Image>()->SetColor({1, 0.8f, 0.2f, 1});
    next->SetActive(false);
    slot.m_RootOfNextDay = next;
    // Assigned before StampClip reads it, so that the clip gets the same name that the slot keeps
    // for playing it.
    slot.m_AnimationReward = "DailyReward_Done";
    slot.m_AnimationOfDone = StampClip(root, slot.m_AnimationReward, DailyRewardSlotBase::kDONE_ANIMATION_END);
}

// The stamp over a slot, last of its children so that it covers the reward.
void Stamp(Transform* t, DailyRewardSlotBase& slot, Vector2 size) {
    // A square 20 narrower than the slot: 160 for a slot 180 wide and 240 for one 260 wide. Its
    // alpha of 0.55 lets the reward show through.
    auto* done = Box(t, "Done", {size.x - 20, size.x - 20}, {0, -10}, {0.85f, 0.2f, 0.2f, 0.55f});
    // A new slot starts unstamped.
    done->GetSceneObject()->SetActive(false);
    slot.m_RootOfDone = done->GetSceneObject();
}

// The board view: title, background, reset hour, time left and the row of days.
void BuildBoard(Transform* board, AttendancePopup& popup, Vector2 size) {
    // Added first, so that the title, the times and the days lie over it.
    auto* background = Box(board, "Background", size, {}, {0.3f, 0.34f, 0.42f, 1});
    UIStretch(background->GetTransform());
    popup.m_ImageOfBackground = background;
    // The header hangs from the top edge. On a board 820 high the title is centred at 410 - 55 =
    // 355 and the reset time at 410 - 115 = 295; with heights of 70 and 40 they stay 5 units
    // apart.
    popup.m_TextOfTitle = Label(board, "Title", {size.x - 300, 70}, {0, size.y / 2 - 55}, 42);
    popup.m_TextOfResetTime = Label(board, "ResetTime", {size.x - 100, 40}, {0, size.y / 2 - 115}, 24);
    SceneObject* remain = UIChild(board, "RemainTime", {520, 48}, {0, -size.y / 2 + 60});
    remain->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.4f});
    // The box and its text are kept separately, so that the backdrop can be hidden together with
    // the text.
    popup.m_RootOfRemainTime = remain;
    popup.m_TextOfRemainTime = Label(remain->GetTransform(), "Text", {500, 44}, {}, 26);
    remain->SetActive(false);
    SceneObject* view = UIChild(board, "Days", {size.x - 80, 330}, {0, -10});
    // Cuts off the slots that scroll past the edge of the view, which would otherwise be drawn
    // over the rest of the board.
    view->AddComponent<engine::Mask>();
    engine::ScrollRect* scroll = UIScrollRow(*view, 16, {0, 320});
    scroll->SetViewport(view->GetTransform());
    SceneObject* content = scroll->Content()->GetSceneObject();
    // Makes the content as wide as its slots together. Without this the row would not grow past
    // the view as days are added, and there would be nothing to scroll.
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
    popup.m_RewardScrollRect = scroll;
    popup.m_RewardSlotLayout = content->GetComponent<engine::HorizontalLayoutGroup>();
}

// Builds one monthly package and gives it back through `out`, which is set last, when the members
// are filled.
void BuildPackageSlot(Transform* parent, const char* name, Vector2 position, MonthlyPackageSlot*& out) {
    const Vector2 size{620, 440};
    SceneObject* obj = UIChild(parent, name, size, position);
    obj->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
    auto* slot = obj->AddComponent<MonthlyPackageSlot>();
    Transform* t = obj->GetTransform();
    engine::Ref<MonthlyPackageSlot> self(slot);
    // The button sits on the slot's root, so the whole panel answers a touch and not just a part
    // of it.
    obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (MonthlyPackageSlot* s = self.Get()) s->OnTouchEvent();
    });
    slot->m_TextOfTitle = Label(t, "Title", {580, 56}, {0, 180}, 34);
    slot->m_RewardItem = RewardIcon(t, {-190, 40}, 1.2f);
    slot->m_TextOfState = Label(t, "State", {360, 60}, {100, 70}, 30);
    SceneObject* done = Box(t, "Active", {360, 12}, {100, 30}, {0.3f, 0.8f, 0.4f, 1})->GetSceneObject();
    slot->m_RootOfRewardDone = done;
    SceneObject* rebuy = UIChild(t, "Rebuy", {360, 50}, {100, -10});
    rebuy->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.4f});
    slot->m_TextOfRebuyDate = Label(rebuy->GetTransform(), "Text", {350, 46}, {}, 22);
    slot->m_RootOfRebuy = rebuy;
    slot->m_TextOfInducement = Label(t, "Inducement", {580, 110}, {0, -120}, 24);
    // 60 high and centred at -190, so its lower edge is at -220, the bottom of the 440-high panel.
    slot->m_RootOfPurchaseArrow = Box(t, "PurchaseArrow", {60, 60}, {260, -190}, {1, 0.8f, 0.2f, 1})->GetSceneObject();
    // As with the day slots, the name is set first because the clip is created from it.
    slot->m_AnimationDone = "Monthly_Done";
    slot->m_Animation = StampClip(*obj, slot->m_AnimationDone, MonthlyPackageSlot::kDONE_ANIMATION_END);
    out = slot;
}

// Places two packages side by side, moved up or down by `y`. Each is 620 wide and centred 330 from
// the middle, which leaves a gap of 40 and a total width of 1280; a parent has to be at least that
// wide.
void BuildMonthlyView(Transform* parent, MonthlyPopup& view, float y) {
    MonthlyPackageSlot* first = nullptr;
    MonthlyPackageSlot* second = nullptr;
    BuildPackageSlot(parent, "Package_1", {-330, y}, first);
    BuildPackageSlot(parent, "Package_2", {330, y}, second);
    // Left package first; the position in this list is what tells the two apart.
    view.m_ListOfMonthlyPackageSlot = {first, second};
}

// A tab starts off: its check mark hidden until it is turned on.
void CheckHidden(engine::Toggle& toggle) {
    // Going through on makes the second call a real change, so the check graphic follows even if
    // the toggle was off to begin with. The graphic must be set before this runs, and no listener
    // is called for either step.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOnWithoutNotify(false);
}

void RegisterTab() {
    // Registering twice is harmless: a later call finds the path taken and leaves the first
    // template in place.
    if (engine::Resources::HasTemplate(kEVENT_TAB)) return;
    engine::Resources::RegisterTemplate(kEVENT_TAB, [](SceneObject& root) {
        // The tab does not go through RegisterScreenTemplate, so its rect flag and its component
        // are set up by hand here.
        root.GetTransform()->SetIsRect(true);
        root.GetTransform()->SetSizeDelta({340, 100});
        auto* tab = root.AddComponent<EventTab>();
        auto* image = root.AddComponent<engine::Image>();
        image->SetColor(UIPalette::kPANEL);
        auto* toggle = root.AddComponent<engine::Toggle>();
        tab->m_Toggle = toggle;
        Transform* t = root.GetTransform();
        tab->m_OffText = Label(t, "Off", {320, 90}, {}, 28);
        auto* check = Box(t, "On", {340, 100}, {}, {0.35f, 0.45f, 0.7f, 1});
        toggle->SetCheckGraphic(check);
        // Lies on the check graphic at the same place and size as the plain label, so a chosen tab
        // shows this text over the other.
        tab->m_OnText = Label(check->GetTransform(), "Label", {320, 90}, {}, 28);
        CheckHidden(*toggle);
        // Sits in the upper right corner, 5 units from both edges: 170 - 155 - 10 and 50 - 35 -
        // 10.
        SceneObject* badge = UIChild(t, "RedDot", {20, 20}, {155, 35});
        badge->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
        badge->SetActive(false);
        auto* manual = root.AddComponent<RedDotManualComponent>();
        // {0} stays open, since one template serves all event tabs; the number is known only when
        // EventTab::Init receives its badge id.
        manual->m_RedDotKey = "Event.Tab_{0}";
        manual->m_RedDotImage.emplace_back(badge);
        tab->m_RedDot = manual;
    });
}

} // namespace

void DailyRewardSlot::RegisterTemplate() {
    RegisterScreenTemplate<DailyRewardSlot>(kTAG::UICanvas, [](SceneObject& root, DailyRewardSlot& slot) {
        const Vector2 size{180, 300};
        SlotCommon(root, slot, size);
        slot.m_RewardItem = RewardIcon(root.GetTransform(), {0, -10}, 1);
        Stamp(root.GetTransform(), slot, size);
    });
}

void DailyRewardSlot_Special::RegisterTemplate() {
    RegisterScreenTemplate<DailyRewardSlot_Special>(kTAG::UICanvas, [](SceneObject& root, DailyRewardSlot_Special& slot) {
        const Vector2 size{260, 300};
        SlotCommon(root, slot, size);
        // Replaces the panel colour that SlotCommon has set, so it has to come after that call,
        // which also adds the image.
        root.GetComponent<engine::Image>()->SetColor({0.32f, 0.26f, 0.16f, 1});
        Transform* t = root.GetTransform();
        engine::Ref<DailyRewardSlot_Special> self(&slot);
        // Unlike the plain slot, this one shows its reward as a button with an image of its own
        // instead of a RewardItem.
        SceneObject* icon = UIButtonChild(t, "RewardIcon", {160, 160}, {0, -10}, [self] {
            if (DailyRewardSlot_Special* s = self.Get()) s->OnTouchReward();
        });
        slot.m_ImageOfRewardIcon = icon->GetComponent<engine::Image>();
        SceneObject* qty = UIChild(t, "Qty", {220, 40}, {0, -110});
        // The amount's parent is kept as well as its text, so the whole line can be switched off.
        slot.m_RootOfRewardQty = qty;
        slot.m_TextOfRewardQty = Label(qty->GetTransform(), "Text", {220, 40}, {}, 28);
        Stamp(t, slot, size);
    });
}

void DailyRewardFullPopup::RegisterTemplate() {
    // Each screen with a board registers both kinds of slot itself, so it does not depend on
    // another screen having been registered first.
    DailyRewardSlot::RegisterTemplate();
    DailyRewardSlot_Special::RegisterTemplate();
    RegisterScreenTemplate<DailyRewardFullPopup>(kTAG::PopupCanvas, [](SceneObject& root, DailyRewardFullPopup& popup) {
        UIFill(&root, UIPalette::kDIM, true);
        const Vector2 size{1560, 820};
        SceneObject* board = UIChild(root.GetTransform(), "Board", size);
        BuildBoard(board->GetTransform(), popup.m_Popup, size);
        // Shares the height of the time-left box without touching it: on this 1560 x 820 board the
        // button covers x from 530 to 750, while the box ends at 260.
        SceneObject* exit = Tap(board->GetTransform(), "Exit", {220, 70}, {size.x / 2 - 140, -size.y / 2 + 60}, &popup,
                                &DailyRewardFullPopup::OnEscapeEvent);
        Box(exit->GetTransform(), "Cross", {40, 40}, {}, {0.9f, 0.9f, 0.9f, 1});
        // Must start hidden: OnEscapeEvent takes a hidden exit as a stamp still to come, and
        // Notify shows it afterwards.
        exit->SetActive(false);
        popup.m_RootOfExitButton = exit;
    });
}

void EventDailyReward::RegisterTemplate() {
    DailyRewardSlot::RegisterTemplate();
    DailyRewardSlot_Special::RegisterTemplate();
    RegisterScreenTemplate<EventDailyReward>(kTAG::UICanvas, [](SceneObject& root, EventDailyReward& page) {
        UIStretch(root.GetTransform());
        // The page is stretched, so the board gets its size as numbers. They match the 1500 x 900
        // page area in EventUI's template and must change with it, because the parts are placed
        // from the edges.
        BuildBoard(root.GetTransform(), page.m_Popup, {1500, 900});
    });
}

void DailyRewardTab::RegisterTemplate() {
    RegisterScreenTemplate<DailyRewardTab>(kTAG::UICanvas, [](SceneObject& root, DailyRewardTab& tab) {
        root.GetTransform()->SetSizeDelta({340, 100});
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
        auto* toggle = root.AddComponent<engine::Toggle>();
        tab.m_Toggle = toggle;
        Transform* t = root.GetTransform();
        tab.m_TextOfTitleOff = Label(t, "Off", {320, 90}, {}, 28);
        auto* check = Box(t, "On", {340, 100}, {}, {0.35f, 0.45f, 0.7f, 1});
        toggle->SetCheckGraphic(check);
        tab.m_TextOfTitleOn = Label(check->GetTransform(), "Label", {320, 90}, {}, 28);
        // Done before the listener below is added, so building a tab reports no selection.
        CheckHidden(*toggle);
        engine::Ref<DailyRewardTab> self(&tab);
        toggle->OnValueChanged().AddListener([self](bool on) {
            if (DailyRewardTab* s = self.Get()) {
                // The look changes first, so the tab is already drawn in its new state while
                // OnToggle passes the change on.
                s->ShowOn(on);
                s->OnToggle(on);
            }
        });
    });
}

void DailyReward::RegisterTemplate() {
    DailyRewardSlot::RegisterTemplate();
    DailyRewardSlot_Special::RegisterTemplate();
    DailyRewardTab::RegisterTemplate();
    RegisterScreenTemplate<DailyReward>(kTAG::UICanvas, [](SceneObject& root, DailyReward& screen) {
        UIFill(&root, {0.1f, 0.11f, 0.14f, 1}, true);
        Transform* t = root.GetTransform();
        Tap(t, "Back", {120, 80}, {-860, 480}, &screen, &DailyReward::OnEscapeEvent);
        Tap(t, "Home", {120, 80}, {860, 480}, &screen, &DailyReward::OnTouchHome);
        SceneObject* left = UIChild(t, "LeftTab", {360, 860}, {-760, -60});
        auto* tabs = left->AddComponent<DailyRewardLeftTab>();
        tabs->m_ScrollRect = UIScrollColumn(*left, 12);
        auto* group = left->AddComponent<engine::ToggleGroup>();
        // Allows all tabs to be off together. Without it the group would hold on to one chosen
        // tab, and ToggleOffAll could not clear the column.
        group->SetAllowSwitchOff(true);
        tabs->m_ToggleGroup = group;
        screen.m_LeftTab = tabs;
        const Vector2 size{1440, 860};
        SceneObject* daily = UIChild(t, "Daily", size, {200, -60});
        BuildBoard(daily->GetTransform(), screen.m_DailyPopup, size);
        screen.m_RootOfDaily = daily;
        // Has the same size and place as the daily view, so only one of the two roots should be
        // active at a time; this one starts hidden.
        SceneObject* monthly = UIChild(t, "Monthly", size, {200, -60});
        monthly->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        BuildMonthlyView(monthly->GetTransform(), screen.m_MonthlyPopup, 0);
        monthly->SetActive(false);
        screen.m_RootOfMonthly = monthly;
    });
}

void MonthlyPackagePopup::RegisterTemplate() {
    RegisterScreenTemplate<MonthlyPackagePopup>(kTAG::PopupCanvas, [](SceneObject& root, MonthlyPackagePopup& popup) {
        UIFill(&root, UIPalette::kDIM, true);
        SceneObject* board = UIChild(root.GetTransform(), "Board", {1400, 640});
        board->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        BuildMonthlyView(board->GetTransform(), popup.m_Popup, -20);
        SceneObject* exit = Tap(board->GetTransform(), "Close", {120, 80}, {620, 280}, &popup, &MonthlyPackagePopup::OnEscapeEvent);
        Box(exit->GetTransform(), "Cross", {40, 40}, {}, {0.9f, 0.9f, 0.9f, 1});
    });
}

void EventUI::RegisterTemplate() {
    // The tab and the three kinds of page are registered before the screen, whose builder loads
    // the tab's template by path.
    RegisterTab();
    EventDailyReward::RegisterTemplate();
    Roulette::RegisterTemplate();
    SeasonPass_Base::RegisterTemplate();
    RegisterScreenTemplate<EventUI>(kTAG::UICanvas, [](SceneObject& root, EventUI& screen) {
        UIFill(&root, {0.1f, 0.11f, 0.14f, 1}, true);
        Transform* t = root.GetTransform();
        // The three decorations are added first so that they lie behind everything else. They are
        // created without a size, because the loop below stretches them over the screen.
        screen.m_PassContentRoot = Box(t, "PassDecoration", {}, {}, {0.14f, 0.2f, 0.26f, 1})->GetSceneObject();
        screen.m_RouletteContentRoot = Box(t, "RouletteDecoration", {}, {}, {0.22f, 0.14f, 0.24f, 1})->GetSceneObject();
        screen.m_AttendanceContentRoot = Box(t, "AttendanceDecoration", {}, {}, {0.14f, 0.22f, 0.16f, 1})->GetSceneObject();
        for (const auto& decoration : {screen.m_PassContentRoot, screen.m_RouletteContentRoot, screen.m_AttendanceContentRoot}) {
            UIStretch(decoration->GetTransform());
            // All start hidden, so no category's backdrop shows before a page is chosen.
            decoration->SetActive(false);
        }
        Tap(t, "Back", {120, 80}, {-860, 480}, &screen, &EventUI::OnTouchBack);
        Tap(t, "Home", {120, 80}, {860, 480}, &screen, &EventUI::OnTouchHome);
        SceneObject* tip = Tap(t, "Tip", {80, 80}, {720, 480}, &screen, &EventUI::OnTouchTip);
        tip->SetActive(false);
        screen.m_TipButton = tip;
        SceneObject* tabs = UIChild(t, "Tabs", {360, 900}, {-760, -70});
        auto* column = tabs->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(12);
        // The layout only stacks the tabs 12 apart. With width and height control and forced
        // expansion off, each tab keeps the 340 x 100 of its template.
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);
        column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
        screen.m_EventTabsRoot = tabs->GetTransform();
        // Gives the template itself, not an instance. RegisterTab has run at the top of this
        // method, so the path is known by now.
        screen.m_TabPrefab = engine::Resources::Load(kEVENT_TAB);
        // Covers x from -570 to 930, which leaves 10 units to the tab column that ends at -580.
        SceneObject* pages = UIChild(t, "Root", {1500, 900}, {180, -70});
        screen.m_Root = pages->GetTransform();
        // The three children that stay above every page.
        Box(pages->GetTransform(), "FrameTop", {1500, 8}, {0, 446}, {0.6f, 0.6f, 0.7f, 1});
        // 8 high and centred at -446, so it ends at -450, flush with the lower edge of the
        // 900-high page area; the top bar mirrors it.
        Box(pages->GetTransform(), "FrameBottom", {1500, 8}, {0, -446}, {0.6f, 0.6f, 0.7f, 1});
        SceneObject* block = UIChild(pages->GetTransform(), "ClickBlock", {1500, 900});
        // Fully transparent, so the pages stay visible while the block lies over them. It is the
        // last of the three children, above both bars.
        UIFill(block, {0, 0, 0, 0}, true);
        block->SetActive(false);
        screen.m_ClickBlock = block;
        auto hide = engine::AnimationClip::Create(screen.m_Hide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
        // Only the hide clip carries an event, set at its full length of 0.2 seconds, so the end
        // action runs once the screen has finished hiding. The show clip ends without a call.
        hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, EventUI::kHIDE_END_ACTION));
        screen.m_Animation = UIClips(root, {engine::AnimationClip::Create(screen.m_Show, kCLIP_SECONDS, engine::kWRAP_MODE::Once), hide});
    });
}
