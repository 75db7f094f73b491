/*
 * Builds the widget trees of the chipset inventory, the odds popup, the upgrade screen and its
 * popups in code, and stores references to the made objects in the fields of the screen passed in.
 * The small helpers at the top make one kind of piece each, and a Build function per screen places
 * them by fixed offsets. Texts that depend on a chipset are made empty, and the screens fill them
 * later through the stored fields. Taps travel the other way, through lambdas that call the
 * screen's OnTouch methods. The RegisterTemplate methods at the end hand each builder to
 * RegisterScreenTemplate, and the two larger screens also register the templates they build on.
 */
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using templatebricks::Label;
using templatebricks::Tap;

using templatebricks::LeftAligned;

// Returns the object and not its image, so that callers can hang children on it. Unlike Mark it
// leaves the image's raycast target alone, which the reset popup's slider track relies on to
// receive drags. Offsets here and in the builders are measured from the parent's centre, with y
// growing upwards.
SceneObject* Panel(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, engine::Color color = UIPalette::kINK_VEIL) {
    SceneObject* panel = UIChild(parent, name, size, at);
    panel->AddComponent<engine::Image>()->SetColor(color);
    return panel;
}

// Mark is what the builders lay over buttons: lock shades, selection, tab states. Its image takes
// no raycasts, so a mark covering a whole button does not take the tap from it. A null `caption`
// adds no label child, which suits plain shades and fills.
SceneObject* Mark(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, engine::Color color, const char* caption = nullptr) {
    SceneObject* mark = UIChild(parent, name, size, at);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    if (caption) Label(mark->GetTransform(), "Label", size, {}, 20, engine::kTEXT_ALIGNMENT::Center, caption);
    return mark;
}

// White is the neutral tint, so a sprite set later keeps its own colours. A caller that wants a
// coloured strip sets the colour afterwards, as the overclock rows do for their after gauge.
engine::Image* Picture(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    return templatebricks::Box(parent, name, size, at, UIPalette::kWHITE);
}

// A horizontal bar whose fill the screen sets.
engine::Image* Bar(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    SceneObject* back = Panel(parent, name, size, at, {0.2f, 0.2f, 0.26f, 1});
    // The fill is returned, not the dark back behind it, because the fill amount is what the
    // screen changes. To hide a whole bar a caller has to wrap it in a parent and switch that, as
    // BuildUpgrade does with "NextExp".
    auto* fill = UIChild(back->GetTransform(), "Fill", size)->AddComponent<engine::Image>();
    fill->SetColor({0.35f, 0.7f, 0.95f, 1});
    fill->SetRaycastTarget(false);
    // The fill amount cuts the image only in the Filled type. It starts at 0, so the bar is empty
    // until the screen sets a share from 0 to 1.
    fill->SetType(engine::kIMAGE_TYPE::Filled);
    fill->SetFillAmount(0);
    return fill;
}

// A display-only slider: its value is a share from 0 to 1 and the player cannot drag it. The reset
// popup builds its draggable slider by hand for that reason. Callers have to scale their value
// first, so 30 of 120 goes in as 0.25.
engine::Slider* Gauge(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    SceneObject* track = Panel(parent, name, size, at, {0.2f, 0.2f, 0.26f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    SceneObject* fill = Mark(track->GetTransform(), "Fill", size, {}, {0.35f, 0.7f, 0.95f, 1});
    // The slider moves the fill's anchors: its size comes from them alone.
    UIStretch(fill->GetTransform());
    slider->SetFillRect(engine::Ref<Transform>(fill->GetTransform()));
    slider->SetInteractable(false);
    return slider;
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, const char* endAction, float seconds = 0.2f) {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    if (endAction) clip->AddEvent(engine::AnimationEvent(seconds, endAction));
    return clip;
}

// Copies the item slot prefab under `parent` instead of building the slot from bricks. The result
// is null when the prefab cannot be instantiated, or when the copy has no InventoryItemSlot, so
// whoever uses the stored slot has to allow for null.
InventoryItemSlot* Cell(Transform* parent, const char* name, engine::Vector2 at) {
    SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), parent);
    if (!made) return nullptr;
    made->SetName(name);
    made->GetTransform()->SetAnchoredPosition(at);
    return made->GetComponent<InventoryItemSlot>();
}

// The root becomes a dark backdrop at 60% over the whole screen and the framed window is its
// child. Callers place their pieces on the returned window, so offsets count from its centre: in a
// window 860 high, y runs from 430 down to -430.
SceneObject* Window(SceneObject& root, engine::Vector2 size) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(root.GetTransform(), "Window", size);
    UIPopupFrame(window->GetTransform());
    return window;
}

// Icon, name and the main option of a chipset, from `top` down in a column 640 wide.
template <typename Owner>
void ChipsetHead(Transform* t, Owner& owner, ChipsetSlotIconModule& icon, ChipsetNameModule& name, ChipsetMainOptionModule& main,
                 float top) {
    (void)owner;
    // The frame stays while the chipset inside it can be switched off, so an empty slot still
    // shows its square. Being 120 high and centred at `top` - 60, its upper edge lies on `top`:
    // for 430 it spans 430 to 310, and the main option row at 280 follows below.
    SceneObject* frame = Panel(t, "Icon", {120, 120}, {-260, top - 60}, {0.2f, 0.22f, 0.28f, 1});
    SceneObject* chip = UIChild(frame->GetTransform(), "Chipset", {120, 120});
    // One object serves as the switch, the image and the gradient, so turning m_ObjectOfChipset
    // off hides the picture and its gradient together.
    icon.m_ObjectOfChipset = chip;
    icon.m_ImageOfChipset = chip->AddComponent<engine::Image>();
    icon.m_ImageOfChipset->SetRaycastTarget(false);
    icon.m_GradientOfSlot = chip->AddComponent<UIGradient>();
    name.m_TextOfChipsetName = LeftAligned(Label(t, "Name", {360, 50}, {-10, top - 30}, 28), 28);
    name.m_TextOfSlotPosition = LeftAligned(Label(t, "SlotPosition", {360, 34}, {-10, top - 72}, 20), 20);
    SceneObject* mainRow = Panel(t, "MainOption", {640, 50}, {0, top - 150}, UIPalette::kROW);
    main.m_ImageOfMainValue = Picture(mainRow->GetTransform(), "Icon", {40, 40}, {-290, 0});
    main.m_TextOfMainStat = LeftAligned(Label(mainRow->GetTransform(), "Stat", {300, 46}, {-110, 0}, 22), 22);
    main.m_TextOfMainValue = UITextStyle(Label(mainRow->GetTransform(), "Value", {220, 46}, {190, 0}, 22), 22, engine::kTEXT_ALIGNMENT::Right);
}

// Adds three rows to the module, 52 apart from `top` down: for 200 they sit at 200, 148 and 96.
// The rows are appended, so a second call on the same module would leave it with six slots, the
// first three pointing at the earlier rows.
void SubOptions(Transform* t, ChipsetSubOptionModule& sub, float top) {
    for (int n = 1; n <= 3; ++n) {
        const std::string rowName = "SubOption_" + std::to_string(n);
        SceneObject* row = Panel(t, rowName.c_str(), {640, 46}, {0, top - 52.0f * (n - 1)}, {0.14f, 0.15f, 0.2f, 1});
        ChipsetSubOptionModule::ChipsetOptionSlot option;
        // Enable and Disable fill the same area and both are left active by this function. The
        // module is expected to show one of the two per row, the value line or the text for an
        // unusable slot.
        SceneObject* enable = UIChild(row->GetTransform(), "Enable", {640, 46});
        option.m_ObjectOfEnable = enable;
        option.m_ImageOfStatType = Picture(enable->GetTransform(), "Icon", {34, 34}, {-290, 0});
        option.m_TextOfValue = LeftAligned(Label(enable->GetTransform(), "Value", {520, 42}, {20, 0}, 22), 22);
        option.m_ObjectOfMaxValue = Mark(enable->GetTransform(), "Max", {70, 34}, {270, 0}, UIPalette::kORANGE, "MAX");
        SceneObject* disable = UIChild(row->GetTransform(), "Disable", {640, 46});
        option.m_ObjectOfDisable = disable;
        option.m_TextOfDisable = Label(disable->GetTransform(), "Label", {600, 42}, {}, 20);
        // The slot is stored as a copy, so this has to come after the last field is set; anything
        // assigned to `option` later would not reach the module.
        sub.m_OptionSlots.push_back(option);
    }
}

// Both marks cover the button completely and start active, so whoever updates the lock has to turn
// one off. The captions differ in kind: "Locked" tells the state, "Lock" names what a tap would
// do. The buttons using this have no caption of their own, since the marks would cover it.
void BuildLock(Transform* button, InventoryItemLock& lock, engine::Vector2 size) {
    lock.m_ObjectOfLock = Mark(button, "Locked", size, {}, {0.85f, 0.75f, 0.3f, 1}, "Locked");
    lock.m_ObjectOfUnLock = Mark(button, "Unlocked", size, {}, {0.35f, 0.36f, 0.42f, 1}, "Lock");
}

// ---- Chipset inventory --------------------------------------------------------------------

void BuildInventory(SceneObject& root, ChipsetInventory& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK);
    // Only the hide clip carries an action: when it reaches its end, 0.2 seconds in, the event
    // names OnHideAnimationEnd, a method of the screen. The show clip needs nothing to follow it.
    screen.m_Animation = UIClips(root, {Clip(ChipsetInventory::kSHOW_ANIMATION, nullptr), Clip(ChipsetInventory::kHIDE_ANIMATION, "OnHideAnimationEnd")});
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
    Transform* h = header->GetTransform();
    LeftAligned(Label(h, "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center, "Chipsets"), 40);
    Tap(h, "BackButton", {140, 70}, {-380, 0}, &screen, [](ChipsetInventory& s) { s.OnEscapeEvent(); }, "Back");
    Tap(h, "HomeButton", {140, 70}, {-220, 0}, &screen, [](ChipsetInventory& s) { s.OnTouchHome(); }, "Home");
    screen.m_TopTab.m_TextOfAmountType = UITextStyle(Label(h, "AmountType", {260, 60}, {560, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Right);
    screen.m_TopTab.m_TextOfAmountValue = LeftAligned(Label(h, "AmountValue", {200, 60}, {800, 0}, 26), 26);

    // The message is a sibling of the page, not a child, so the page can be switched off and the
    // message on while the header keeps its Back and Home buttons. It starts hidden, which makes
    // the page the default view.
    SceneObject* none = UIChild(t, "None", {900, 120});
    Label(none->GetTransform(), "Label", {900, 120}, {}, 30, engine::kTEXT_ALIGNMENT::Center, "You hold no chipset this slot takes");
    none->SetActive(false);
    screen.m_ObjectOfNone = none;

    SceneObject* page = UIChild(t, "Page", {1920, 1080});
    UIStretch(page->GetTransform());
    screen.m_ObjectOfPage = page;
    Transform* p = page->GetTransform();
    // The offset of -120 clears the header, which takes the band from 10 to 100 below the top
    // edge, and leaves a gap of 20. The right tab starts at the same height, so both have to move
    // if the header grows.
    SceneObject* list = UIPinned(p, "List", UIAnchor::kTOP_LEFT, {1120, 800}, {30, -120});
    list->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL);
    SceneObject* view = UIChild(list->GetTransform(), "Scroll", {1120, 800});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // In a vertical list this is the number of columns. Of the width of 1120, padding takes 20 and
    // six gaps of 14 take 84, which leaves 1016 for seven cells, about 145 each. A wider slot
    // needs fewer columns or narrower gaps.
    scroll->SetConstraintCount(7);
    scroll->SetSpacing({14, 14});
    scroll->SetPadding({10, 10, 10, 10});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {1120, 800})->GetTransform());
    screen.m_ScrollOfChipsetslot = scroll;

    // The bottom bar: sort title, order arrow and the sort and filter buttons.
    SceneObject* barObj = UIPinned(p, "BottomTab", UIAnchor::kBOTTOM_LEFT, {1120, 70}, {30, 60});
    barObj->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL);
    auto* bar = barObj->AddComponent<InventoryBottomTab>();
    Transform* bt = barObj->GetTransform();
    using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
    // The position in this table is cast to kBUTTON_TYPE below and is also the position in
    // m_ListOfButton, so the rows have to stay in the order of that enum. Swapping two rows would
    // give a caption the action of its neighbour.
    const std::pair<const char*, const char*> buttons[] = {{"FilterButton", "Filter"}, {"SortButton", "Sort"}, {"SelectAllButton", "All"},
                                                           {"DecompositionButton", "Break"}};
    for (int i = 0; i < 4; ++i) {
        const kBUTTON kind = static_cast<kBUTTON>(i);
        // Buttons run from right to left, 140 apart: 480, 340, 200 and 60, each 130 wide. `kind`
        // is captured by value because the loop variable is gone by the time of a tap. Filter and
        // Sort are the kinds given an action here; a tap on the other two does nothing.
        SceneObject* button = Tap(bt, buttons[i].first, {130, 56}, {1120 / 2 - 80 - 140.0f * i, 0}, bar, [kind](InventoryBottomTab& b) {
            if (kind == kBUTTON::Filter) b.OnTouchFilter();
            if (kind == kBUTTON::Sort) b.OnTouchSort();
        }, buttons[i].second);
        // Every button starts hidden, so a screen using the bar shows just the ones it turns on
        // through m_ListOfButton.
        button->SetActive(false);
        bar->m_ListOfButton.emplace_back(button);
    }
    SceneObject* order = Tap(bt, "OrderButton", {60, 56}, {-1120 / 2 + 44, 0}, bar, [](InventoryBottomTab& b) { b.OnTouchOrder(); });
    bar->m_ImageOfOrder = Mark(order->GetTransform(), "Arrow", {44, 44}, {}, {0.24f, 0.26f, 0.34f, 1}, "^");
    bar->m_TextOfSortingTitle = LeftAligned(Label(bt, "SortingTitle", {260, 56}, {-1120 / 2 + 220, 0}, 22), 22);
    screen.m_BottomTab = bar;

    // The chosen chipset on the right.
    SceneObject* right = UIPinned(p, "RightTab", UIAnchor::kTOP_RIGHT, {700, 900}, {-30, -120});
    right->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL);
    Transform* r = right->GetTransform();
    ChipsetInventoryRightTab& tab = screen.m_RightTab;
    // The panel is 900 high, so its upper edge is at 450 and a head starting at 430 keeps a margin
    // of 20.
    ChipsetHead(r, screen, tab.m_ChipsetIcon, tab.m_ChipsetName, tab.m_MainOption, 430);
    // The level line is not part of ChipsetHead because the upgrade screen shows the level in its
    // centre tab. At 322 it fits between the slot position, at 358, and the main option row, at
    // 280, so a change of the head's `top` has to move these two labels as well.
    tab.m_ChipsetLevel.m_TextOfCurrentLevel = UITextStyle(Label(r, "Level", {120, 36}, {-10, 322}, 22), 22, engine::kTEXT_ALIGNMENT::Right);
    tab.m_ChipsetLevel.m_TextOfMaxLevel = LeftAligned(Label(r, "MaxLevel", {120, 36}, {110, 322}, 22), 22);
    // The right tab is a plain member of the screen and no component, so the tap is bound to the
    // screen and reaches the tab through it. The other buttons of this panel work the same way.
    Tap(r, "InfoButton", {70, 56}, {300, 400}, &screen, [](ChipsetInventory& s) { s.m_RightTab.OnTouchInfo(); }, "%");
    SceneObject* lockButton = Tap(r, "LockButton", {100, 56}, {290, 330}, &screen, [](ChipsetInventory& s) { s.m_RightTab.OnTouchLock(); });
    BuildLock(lockButton->GetTransform(), tab.m_ChipsetLock, {100, 56});
    SubOptions(r, tab.m_SubOption, 200);
    SceneObject* descBox = Panel(r, "Desc", {640, 130}, {0, -20}, UIPalette::kROW);
    // "Able" and "None" share the box, and both are left active here. The description module holds
    // a reference to each so that one can be shown in place of the other.
    SceneObject* able = UIChild(descBox->GetTransform(), "Able", {640, 130});
    tab.m_ChipsetDesc.m_ObjectOfAbleChipset = able;
    tab.m_ChipsetDesc.m_TextOfChipsetDesc = UITextStyle(Label(able->GetTransform(), "Text", {610, 120}, {}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* noneDesc = UIChild(descBox->GetTransform(), "None", {640, 130});
    Label(noneDesc->GetTransform(), "Label", {600, 60}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "No chipset");
    tab.m_ChipsetDesc.m_ObjectOfNoneChipset = noneDesc;
    // Made without a caption: the label is a separate child kept in the button's module, so that
    // the screen can change the text. The upgrade button below does the same through m_ButtonText.
    SceneObject* equip = Tap(r, "EquipButton", {300, 90}, {-165, -370}, &screen, [](ChipsetInventory& s) { s.m_RightTab.OnTouchEquip(); });
    tab.m_ChipsetEquipButton.m_Object = equip;
    tab.m_ChipsetEquipButton.m_Text = Label(equip->GetTransform(), "Label", {300, 90}, {}, 26);
    SceneObject* upgrade = Tap(r, "UpgradeButton", {300, 90}, {165, -370}, &screen, [](ChipsetInventory& s) { s.m_RightTab.OnTouchUpgrade(); });
    tab.m_ButtonText = Label(upgrade->GetTransform(), "Label", {300, 90}, {}, 26);
}

// ---- Odds -----------------------------------------------------------------------------------

void BuildProb(SceneObject& root, ChipsetProbPopup& popup) {
    SceneObject* window = Window(root, {1300, 860});
    Transform* w = window->GetTransform();
    Label(w, "Title", {1200, 60}, {0, 380}, 34, engine::kTEXT_ALIGNMENT::Center, "Option odds");
    Tap(w, "StatTab", {260, 64}, {-150, 310}, &popup, [](ChipsetProbPopup& p) { p.OnTouchTab(ChipsetProbPopup::kTAB_TYPE::Stat); }, "Kinds");
    Tap(w, "OptionTab", {260, 64}, {150, 310}, &popup, [](ChipsetProbPopup& p) { p.OnTouchTab(ChipsetProbPopup::kTAB_TYPE::Option); }, "Steps");
    // The two tab contents lie at the same place in the window. This one stays active and
    // "OptionProb" is switched off at the end of the function, so the popup starts on the kinds.
    SceneObject* stats = UIChild(w, "StatProb", {1200, 560}, {0, -10});
    popup.m_ObjectOfStatProb = stats;
    // A fixed set of eight rows, 66 apart, from 240 down to -222 inside a box that ends at -280.
    // Nothing is added to m_StatCells after this, so a group with more than eight kinds needs a
    // longer loop and tighter rows. Rows start hidden, and those past the group's last kind can
    // stay so.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "StatSlot_" + std::to_string(i + 1);
        SceneObject* row = Panel(stats->GetTransform(), name.c_str(), {1100, 58}, {0, 240.0f - 66 * i}, UIPalette::kROW);
        ChipsetProbPopup::StatCell cell;
        cell.m_TextOfNumber = Label(row->GetTransform(), "Number", {80, 54}, {-500, 0}, 24);
        cell.m_TextOfOptionType = LeftAligned(Label(row->GetTransform(), "OptionType", {600, 54}, {-120, 0}, 24), 24);
        cell.m_TextOfOptionProb = UITextStyle(Label(row->GetTransform(), "OptionProb", {260, 54}, {400, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
        row->SetActive(false);
        popup.m_StatCells.push_back(cell);
    }
    SceneObject* options = UIChild(w, "OptionProb", {1200, 560}, {0, -10});
    popup.m_ObjectOfOptionProb = options;
    // Every cell can show every pick-up option kind; the ones a group lacks stay hidden.
    const std::vector<const ChipsetPickupOptionData*> kinds = TableManager::Instance()->GetChipsetPickupOptionDatas();
    // The kind names over the value columns.
    SceneObject* header = UIChild(options->GetTransform(), "Kinds", {860, 48}, {-40, 250});
    // Control and expansion are off so that each title keeps its width of 200, which puts columns
    // 212 apart. The "Values" box of every step row has the same size, the same x offset and the
    // same layout settings; changing one of them alone would move the titles away from their
    // values. The width of 860 holds four visible columns, which take 836 with their gaps.
    auto* headerLayout = header->AddComponent<engine::HorizontalLayoutGroup>();
    headerLayout->SetSpacing(12);
    headerLayout->SetChildForceExpandWidth(false);
    headerLayout->SetChildControlWidth(false);
    headerLayout->SetChildControlHeight(false);
    headerLayout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    for (const ChipsetPickupOptionData* kind : kinds) {
        // Null table rows are skipped here and again in the step rows, so title and value columns
        // come out in the same order.
        if (!kind) continue;
        const std::string textName = "Kind_" + std::to_string(kind->Index);
        // The pair of stat type and value type identifies the column; the text part stays empty.
        // The object's name uses the kind's table index and not its place in the list.
        popup.m_KindTitles.push_back({{kind->SubStatType, kind->SubValueType, {}}, Label(header->GetTransform(), textName.c_str(), {200, 48}, {}, 20)});
    }
    // Ten steps, 56 apart, from 196 down to -308. The last row ends at -344 in window terms, one
    // unit above the upper edge of the close button at -345, so an eleventh step needs smaller
    // rows or a higher window.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "OptionSlot_" + std::to_string(i + 1);
        SceneObject* row = Panel(options->GetTransform(), name.c_str(), {1180, 52}, {0, 196.0f - 56 * i}, UIPalette::kROW);
        ChipsetProbPopup::OptionCell cell;
        // The step number is written once, from the row's position, and no field keeps the label.
        // Rows therefore have to be filled from the top in step order, the first step in the first
        // cell.
        Label(row->GetTransform(), "Step", {80, 48}, {-540, 0}, 22, engine::kTEXT_ALIGNMENT::Center, std::to_string(i + 1));
        cell.m_TextOfProb = UITextStyle(Label(row->GetTransform(), "Prob", {160, 48}, {500, 0}, 22), 22, engine::kTEXT_ALIGNMENT::Right);
        SceneObject* values = UIChild(row->GetTransform(), "Values", {860, 48}, {-40, 0});
        auto* layout = values->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetSpacing(12);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
        for (const ChipsetPickupOptionData* kind : kinds) {
            if (!kind) continue;
            const std::string textName = "Value_" + std::to_string(kind->Index);
            engine::Text* text = Label(values->GetTransform(), textName.c_str(), {200, 48}, {}, 20);
            // m_Kinds and m_ListOfOptionValueText run in parallel: entry 2 of one describes the
            // text at entry 2 of the other. Both have to be added to together and in this order of
            // kinds.
            cell.m_Kinds.push_back({kind->SubStatType, kind->SubValueType, {}});
            cell.m_ListOfOptionValueText.emplace_back(text);
        }
        row->SetActive(false);
        popup.m_OptionCells.push_back(std::move(cell));
    }
    // Turned off after its rows are built, so the parent's state hides the header and the rows at
    // once, whatever their own active flags say.
    options->SetActive(false);
    Tap(w, "CloseButton", {220, 70}, {0, -380}, &popup, [](ChipsetProbPopup& p) { p.OnEscapeEvent(); }, "Close");
}

// ---- Upgrade screen ---------------------------------------------------------------------------

void BuildLevelupPage(Transform* r, ChipsetUpgrade& screen) {
    ChipsetUpgradeLevelupPage& page = screen.m_LevelupPage;
    // The level-up, option and overclock pages take the same rectangle of the right panel, and
    // each keeps its root in m_Object so that the screen can show one and hide the others. No page
    // is hidden by its builder.
    SceneObject* obj = UIChild(r, "LevelupPage", {660, 560}, {0, -150});
    // The key ties this rectangle to the tutorial. Each page has a key of its own, so the
    // component has to stay on the object whose area should be pointed out when the layout
    // changes.
    obj->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHIPSETINFORMATION_LEVEL_OPTION_RECT;
    page.m_Object = obj;
    Transform* t = obj->GetTransform();
    // The sub option rows hang on the page and not on "LevelUp", so they stay visible when the
    // material area gives way to the top level message. The rows end at 113 and the material area
    // begins at 100.
    SubOptions(t, page.m_SubOptionModule, 240);
    SceneObject* up = UIChild(t, "LevelUp", {660, 380}, {0, -90});
    page.m_ObjectOfLevelUp = up;
    Transform* u = up->GetTransform();
    LeftAligned(Label(u, "MaterialsTitle", {400, 40}, {-120, 150}, 22, engine::kTEXT_ALIGNMENT::Center, "Materials"), 22);
    const float xs[] = {-200, 0, 200};
    for (int n = 0; n < 3; ++n) {
        const std::string name = "Material_" + std::to_string(n + 1);
        // A null result from Cell is stored too, which keeps three entries whose positions match
        // the places from left to right.
        page.m_ListOfItemSlots.emplace_back(Cell(u, name.c_str(), {xs[n], 50}));
    }
    SceneObject* autoButton = Tap(u, "AutoButton", {200, 64}, {-220, -80}, &screen, [](ChipsetUpgrade& s) { s.m_LevelupPage.OnTouchAutoRegister(); });
    page.m_TextOfRegister = Label(autoButton->GetTransform(), "Label", {200, 64}, {}, 22);
    SceneObject* plus = UIChild(u, "PlusMainStat", {400, 40}, {100, -80});
    page.m_ObjectOfPlusMainStat = plus;
    page.m_TextOfPlusMainStat = LeftAligned(Label(plus->GetTransform(), "Text", {400, 40}, {}, 22), 22);
    plus->SetActive(false);
    SceneObject* levelup = Tap(u, "LevelupButton", {300, 80}, {150, -160}, &screen, [](ChipsetUpgrade& s) { s.m_LevelupPage.OnTouchLevelup(); }, "Level up");
    // The shade does not stop a tap: Mark takes no raycasts, so OnTouchLevelup runs even while the
    // lock shows. The caption is repeated because the shade covers the button's own label. It is
    // left active here, so the button looks locked until the page updates it.
    page.m_ObjectOfLevelupButtonLock = Mark(levelup->GetTransform(), "Lock", {300, 80}, {}, UIPalette::kLOCK, "Level up");
    // Takes the place of "LevelUp" for a chipset that cannot rise further. It starts hidden while
    // "LevelUp" starts active, and the page holds both references to swap them.
    SceneObject* max = UIChild(t, "MaxLevel", {660, 200}, {0, -80});
    Label(max->GetTransform(), "Label", {600, 80}, {}, 30, engine::kTEXT_ALIGNMENT::Center, "Top level reached");
    max->SetActive(false);
    page.m_ObjectOfMaxLevel = max;
}

// The cost row the level-up tab shows (item icon and quantity), a button opening the item's information.
SceneObject* CostRow(Transform* parent, const char* name, engine::Vector2 at, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& text) {
    // The icon and the text come back through the reference parameters and the row as the result.
    // The information button is added by the caller, since each owner has its own OnTouchCost:
    // placed at x 160 and 60 wide, it begins right where the row of 260 ends. As a child of the
    // row it disappears with it.
    SceneObject* row = UIChild(parent, name, {260, 56}, at);
    icon = Picture(row->GetTransform(), "Icon", {48, 48}, {-90, 0});
    text = LeftAligned(Label(row->GetTransform(), "Quantity", {180, 52}, {40, 0}, 24), 24);
    return row;
}

// Sets four fields of `row` and leaves the two lock references for the caller, as the lock buttons
// have different owners. The space from x 205 to the row's end is kept free for that button, which
// sits at 265.
void OptionRow(Transform* t, const std::string& name, float y, ChipsetUpgradeOptionPage::ChipsetOptionSlot& row) {
    SceneObject* back = Panel(t, name.c_str(), {640, 60}, {0, y}, UIPalette::kROW);
    Transform* b = back->GetTransform();
    row.m_ImageOfStatType = Picture(b, "Icon", {40, 40}, {-290, 0});
    row.m_TextOfValue = LeftAligned(Label(b, "Value", {360, 40}, {-70, 10}, 22), 22);
    row.m_SliderOfGauge = Gauge(b, "Gauge", {360, 8}, {-70, -20});
    row.m_ObjectOfMaxValue = Mark(b, "Max", {70, 34}, {170, 0}, UIPalette::kORANGE, "MAX");
}

// `Owner` has to offer OnTouchLock(int). The reset popup does; the upgrade screen keeps that
// method in its option page, so BuildOptionPage makes the same button with its own lambda. `index`
// counts from 0 while the object names count from 1, so "LockButton_1" reports 0.
template <typename Owner>
void LockButton(Transform* t, const std::string& name, float y, Owner* owner, int index, ChipsetUpgradeOptionPage::ChipsetOptionSlot& row) {
    SceneObject* button = Tap(t, name.c_str(), {100, 52}, {265, y}, owner, [index](Owner& o) { o.OnTouchLock(index); });
    row.m_ObjectOfLock = Mark(button->GetTransform(), "Locked", {100, 52}, {}, {0.85f, 0.75f, 0.3f, 1}, "Locked");
    row.m_ObjectOfUnLock = Mark(button->GetTransform(), "Unlocked", {100, 52}, {}, {0.35f, 0.36f, 0.42f, 1}, "Lock");
}

void BuildOptionPage(Transform* r, ChipsetUpgrade& screen) {
    ChipsetUpgradeOptionPage& page = screen.m_OptionPage;
    SceneObject* obj = UIChild(r, "OptionPage", {660, 560}, {0, -150});
    obj->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT;
    page.m_Object = obj;
    Transform* t = obj->GetTransform();
    // Sized before the loop because the rows are filled through references to the elements.
    // Growing the vector while such a reference is held could move its storage.
    page.m_ListOfChipsetOption.resize(3);
    for (int k = 0; k < 3; ++k) {
        const float y = 230.0f - 70 * k;
        OptionRow(t, "Option_" + std::to_string(k + 1), y, page.m_ListOfChipsetOption[static_cast<size_t>(k)]);
        // The button is a child of the page, not of the row, and is made after the row so that it
        // lies on top of it. Both use the same `y`: 230, 160 and 90.
        SceneObject* button = Tap(t, ("LockButton_" + std::to_string(k + 1)).c_str(), {100, 52}, {265, y}, &screen,
                                  [k](ChipsetUpgrade& s) { s.m_OptionPage.OnTouchLock(k); });
        auto& row = page.m_ListOfChipsetOption[static_cast<size_t>(k)];
        row.m_ObjectOfLock = Mark(button->GetTransform(), "Locked", {100, 52}, {}, {0.85f, 0.75f, 0.3f, 1}, "Locked");
        row.m_ObjectOfUnLock = Mark(button->GetTransform(), "Unlocked", {100, 52}, {}, {0.35f, 0.36f, 0.42f, 1}, "Lock");
    }
    page.m_TextOfLockCount = LeftAligned(Label(t, "LockCount", {620, 40}, {0, 0}, 22), 22);
    SceneObject* cost = CostRow(t, "ResetCost", {-170, -70}, page.m_ImageOfResetCost, page.m_TextOfResetCost);
    Tap(cost->GetTransform(), "CostButton", {60, 52}, {160, 0}, &screen, [](ChipsetUpgrade& s) { s.m_OptionPage.OnTouchCost(); }, "i");
    page.m_TextOfResetCount = LeftAligned(Label(t, "ResetCount", {300, 40}, {150, -70}, 22), 22);
    Tap(t, "SettingButton", {260, 80}, {-170, -170}, &screen, [](ChipsetUpgrade& s) { s.m_OptionPage.OnTouchSetting(); }, "Auto reset");
    SceneObject* reset = Tap(t, "ResetButton", {260, 80}, {170, -170}, &screen, [](ChipsetUpgrade& s) { s.m_OptionPage.OnTouchReset(); }, "Re-roll");
    page.m_ObjectOfResetButtonLock = Mark(reset->GetTransform(), "Lock", {260, 80}, {}, UIPalette::kLOCK, "Re-roll");
    // Starts hidden, unlike the level-up and overclock locks, so the button looks available from
    // the first frame until the page decides otherwise.
    page.m_ObjectOfResetButtonLock->SetActive(false);
}

void BuildOverclockPage(Transform* r, ChipsetUpgrade& screen) {
    ChipsetUpgradeOverclock& page = screen.m_OverclockPage;
    SceneObject* obj = UIChild(r, "OverclockPage", {660, 560}, {0, -150});
    obj->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT;
    page.m_Object = obj;
    Transform* t = obj->GetTransform();
    page.m_ListOfChipsetOption.resize(3);
    for (int k = 0; k < 3; ++k) {
        auto& row = page.m_ListOfChipsetOption[static_cast<size_t>(k)];
        const std::string name = "Option_" + std::to_string(k + 1);
        // The whole row is the button here, so a tap anywhere on it selects option `k`. Rows are
        // 76 high and 84 apart, at 230, 146 and 62.
        SceneObject* button = Tap(t, name.c_str(), {640, 76}, {0, 230.0f - 84 * k}, &screen, [k](ChipsetUpgrade& s) { s.m_OverclockPage.OnTouchSelect(k); });
        Transform* b = button->GetTransform();
        // Made before the icon, the texts and the gauges so that it lies behind them and works as
        // a highlighted background. Added later it would cover them, being opaque.
        row.m_ObjectOfSelect = Mark(b, "Select", {640, 76}, {}, {0.45f, 0.35f, 0.15f, 1});
        row.m_ObjectOfSelect->SetActive(false);
        row.m_ImageOfStatType = Picture(b, "Icon", {40, 40}, {-290, 0});
        row.m_TextOfBeforeValue = LeftAligned(Label(b, "Before", {330, 40}, {-90, 12}, 22), 22);
        row.m_SliderOfGauge = Gauge(b, "Gauge", {330, 8}, {-90, -22});
        // It has the same width and x as the gauge above it and lies ten units lower, so the
        // values before and after can be compared by length.
        row.m_ImageOfAfterGauge = Picture(b, "AfterGauge", {330, 8}, {-90, -32});
        row.m_ImageOfAfterGauge->SetColor(UIPalette::kORANGE);
        SceneObject* after = UIChild(b, "After", {150, 40}, {170, 0});
        row.m_ObjectOfAfter = after;
        Label(after->GetTransform(), "Arrow", {40, 40}, {-55, 0}, 22, engine::kTEXT_ALIGNMENT::Center, ">");
        row.m_TextOfAfterValue = LeftAligned(Label(after->GetTransform(), "Value", {110, 40}, {20, 0}, 22), 22);
        after->SetActive(false);
        row.m_ObjectOfMaxValue = Mark(b, "Max", {70, 34}, {275, 0}, UIPalette::kORANGE, "MAX");
        // Made last so that its shade falls over everything in the row; at 55% opacity the option
        // remains readable. It takes no raycasts, so OnTouchSelect is still called for a locked
        // row.
        row.m_ObjectOfLock = Mark(b, "Lock", {640, 76}, {}, {0.1f, 0.1f, 0.12f, 0.55f});
    }
    page.m_TextOfOverclockSelect = LeftAligned(Label(t, "SelectText", {620, 40}, {0, -30}, 22), 22);
    SceneObject* cost = CostRow(t, "OverclockCost", {-170, -100}, page.m_ImageOfOverclockCost, page.m_TextOfOverclockCost);
    Tap(cost->GetTransform(), "CostButton", {60, 52}, {160, 0}, &screen, [](ChipsetUpgrade& s) { s.m_OverclockPage.OnTouchCost(); }, "i");
    // The reference is to the whole row, so hiding it also hides the information button added to
    // it above.
    page.m_ObjectOfOverclockCost = cost;
    SceneObject* go = Tap(t, "OverclockButton", {300, 80}, {150, -190}, &screen, [](ChipsetUpgrade& s) { s.m_OverclockPage.OnTouchOverclock(); }, "Overclock");
    page.m_ObjectOfOverclockButtonLock = Mark(go->GetTransform(), "Lock", {300, 80}, {}, UIPalette::kLOCK, "Overclock");
}

// Lays out four areas: header, tab buttons on the left, the chipset with its level in the centre,
// and the head with the three pages on the right. The pages overlap and the builder hides none of
// them, so the screen has to choose a tab before the right side is readable.
void BuildUpgrade(SceneObject& root, ChipsetUpgrade& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK);
    screen.m_Animation = UIClips(root, {Clip(ChipsetUpgrade::kSHOW_ANIMATION, nullptr), Clip(ChipsetUpgrade::kHIDE_ANIMATION, "OnHideAnimationEnd")});
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
    Transform* h = header->GetTransform();
    LeftAligned(Label(h, "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center, "Chipset upgrade"), 40);
    Tap(h, "BackButton", {140, 70}, {-380, 0}, &screen, [](ChipsetUpgrade& s) { s.OnTouchBack(); }, "Back");
    Tap(h, "HomeButton", {140, 70}, {-220, 0}, &screen, [](ChipsetUpgrade& s) { s.OnTouchHome(); }, "Home");
    Tap(h, "HelpButton", {100, 70}, {-80, 0}, &screen, [](ChipsetUpgrade& s) { s.OnTouchHelp(); }, "?");
    // When no asset slot can be made, m_AssetSlot keeps its empty reference and the rest of the
    // header is built as usual.
    if (CommonAssetSlot* asset = CommonAssetSlot::InstantiateInRow(h, 20)) screen.m_AssetSlot = asset;

    // The tab buttons on the left.
    SceneObject* left = UIPinned(t, "LeftTab", UIAnchor::kLEFT, {300, 420}, {30, 40});
    // The order sets both the place on screen and the index in m_ListOfTabSlots. The type is
    // stored in each slot as well, so code that looks for a certain tab does not have to rely on
    // the index.
    const std::pair<ChipsetUpgradeTab, const char*> tabs[] = {
        {ChipsetUpgradeTab::Levelup, "Level up"}, {ChipsetUpgradeTab::Option, "Options"}, {ChipsetUpgradeTab::Overclock, "Overclock"}};
    for (int i = 0; i < 3; ++i) {
        const ChipsetUpgradeTab type = tabs[i].first;
        const std::string name = std::string("Tab_") + std::to_string(i);
        // The lambda keeps the index and not a pointer to the slot: the slots are added to a
        // growing vector after this line, and its storage may move. The lookup at the time of the
        // tap finds the slot wherever it is by then.
        SceneObject* button = Tap(left->GetTransform(), name.c_str(), {280, 110}, {0, 130.0f - 130 * i}, &screen, [i](ChipsetUpgrade& s) {
            s.m_LeftTab.m_ListOfTabSlots[static_cast<size_t>(i)].OnTouch(true);
        });
        Transform* b = button->GetTransform();
        ChipsetUpgradeLeftTabSlot slot;
        slot.m_TabType = type;
        // On and Off lie on top of each other with the same caption, so the tab keeps its text
        // when the screen swaps them. Both start active.
        slot.m_ObjectOfOn = Mark(b, "On", {280, 110}, {}, UIPalette::kORANGE, tabs[i].second);
        slot.m_ObjectOfOff = Mark(b, "Off", {280, 110}, {}, {0.24f, 0.26f, 0.34f, 1}, tabs[i].second);
        // The level-up tab gets no lock, so its m_ObjectOfLock and m_TextOfLock stay empty
        // references. Code that goes through the tabs has to test for that before it touches them.
        if (type != ChipsetUpgradeTab::Levelup) {
            SceneObject* lock = Mark(b, "Lock", {280, 110}, {}, UIPalette::kLOCK);
            slot.m_TextOfLock = Label(lock->GetTransform(), "Text", {270, 100}, {}, 22);
            lock->SetActive(false);
            slot.m_ObjectOfLock = lock;
        }
        screen.m_LeftTab.m_ListOfTabSlots.push_back(slot);
    }

    // The chipset and its level in the middle.
    SceneObject* center = UIPinned(t, "CenterTab", UIAnchor::kCENTER, {560, 760}, {-200, -40});
    Transform* c = center->GetTransform();
    ChipsetUpgradeCenterTab& mid = screen.m_CenterTab;
    mid.m_ImageOfChipset = Picture(c, "Chipset", {320, 320}, {0, 180});
    SceneObject* levelup = UIChild(c, "Levelup", {560, 360}, {0, -200});
    // The level and experience widgets below hang on this one object, so a single switch hides
    // them and leaves the chipset's picture in place.
    mid.m_ObjectOfLevelup = levelup;
    levelup->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT;
    Transform* l = levelup->GetTransform();
    mid.m_TextOfCurrentLevel = UITextStyle(Label(l, "CurrentLevel", {200, 50}, {-160, 140}, 30), 30, engine::kTEXT_ALIGNMENT::Right);
    mid.m_TextOfMaxLevel = LeftAligned(Label(l, "MaxLevel", {200, 50}, {50, 140}, 26), 26);
    SceneObject* next = UIChild(l, "NextLevel", {200, 50}, {190, 140});
    mid.m_ListOfNextLevelObjects.emplace_back(next);
    mid.m_TextOfNextLevel = LeftAligned(Label(next->GetTransform(), "Level", {100, 50}, {-40, 0}, 30), 30);
    mid.m_TextOfAddLevel = LeftAligned(Label(next->GetTransform(), "Add", {100, 50}, {60, 0}, 22), 22);
    // The next level, the experience bar for it and the added experience are previews of a
    // level-up. They start hidden here and below, so the area shows just the current state at
    // first.
    next->SetActive(false);
    mid.m_ImageOfCurrentExp = Bar(l, "ExpBar", {500, 24}, {0, 70});
    SceneObject* nextExp = UIChild(l, "NextExp", {500, 24}, {0, 40});
    mid.m_ObjectOfNextExp = nextExp;
    // Bar gives back just the fill, so "NextExp" around it is the object that shows or hides the
    // bar with its dark back. At 40 it lies directly under the current experience bar at 70.
    mid.m_ImageOfNextExp = Bar(nextExp->GetTransform(), "Bar", {500, 10}, {});
    nextExp->SetActive(false);
    mid.m_TextOfCurrentExp = UITextStyle(Label(l, "CurrentExp", {240, 44}, {-130, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
    mid.m_TextOfMaxExp = LeftAligned(Label(l, "MaxExp", {240, 44}, {130, 0}, 24), 24);
    SceneObject* addExp = UIChild(l, "AddExp", {300, 44}, {0, -50});
    mid.m_ObjectOfAddExp = addExp;
    Label(addExp->GetTransform(), "Plus", {60, 44}, {-80, 0}, 24, engine::kTEXT_ALIGNMENT::Center, "+");
    mid.m_TextOfAddExp = LeftAligned(Label(addExp->GetTransform(), "Text", {200, 44}, {50, 0}, 24), 24);
    addExp->SetActive(false);
    Label(l, "TopTitle", {300, 40}, {-60, -120}, 22, engine::kTEXT_ALIGNMENT::Center, "Top level");
    mid.m_TextOfNextMaxLevel = LeftAligned(Label(l, "TopLevel", {100, 40}, {120, -120}, 22), 22);

    // The chipset's head and the pages on the right.
    SceneObject* right = UIPinned(t, "RightTab", UIAnchor::kTOP_RIGHT, {700, 940}, {-30, -110});
    right->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL);
    Transform* r = right->GetTransform();
    // This panel is 940 high against 900 in the inventory, so 450 keeps the same margin of 20
    // under its upper edge.
    ChipsetHead(r, screen, screen.m_ChipsetIcon, screen.m_ChipsetName, screen.m_ChipsetMainOption, 450);
    Tap(r, "InfoButton", {70, 56}, {300, 420}, &screen, [](ChipsetUpgrade& s) { s.OnTouchInfo(); }, "%");
    SceneObject* lockButton = Tap(r, "LockButton", {100, 56}, {290, 350}, &screen, [](ChipsetUpgrade& s) { s.OnTouchLock(); });
    BuildLock(lockButton->GetTransform(), screen.m_ChipsetLock, {100, 56});
    BuildLevelupPage(r, screen);
    BuildOptionPage(r, screen);
    BuildOverclockPage(r, screen);
    // The cost area belongs to the level-up page in meaning but hangs on the right panel, so
    // hiding the page's m_Object does not hide it. The screen has to switch m_ObjectOfLevelUpCost
    // along with the tab. The texts and the icon still go into the page's fields.
    SceneObject* area = UIChild(r, "LevelUpCostArea", {660, 60}, {0, -420});
    screen.m_ObjectOfLevelUpCost = area;
    SceneObject* cost = CostRow(area->GetTransform(), "LevelUpCost", {-170, 0}, screen.m_LevelupPage.m_ImageOfCost,
                                screen.m_LevelupPage.m_TextOfLevelUpCost);
    Tap(cost->GetTransform(), "CostButton", {60, 52}, {160, 0}, &screen, [](ChipsetUpgrade& s) { s.m_LevelupPage.OnTouchCost(); }, "i");
    // The page can switch the row while the screen switches the area around it; the cost is seen
    // only when both are active.
    screen.m_LevelupPage.m_ObjectOfCost = cost;
}

void BuildLevelUpPopup(SceneObject& root, ChipsetLevelUPPopup& popup) {
    UIStretch(root.GetTransform());
    // The close action keeps this handle instead of the raw pointer, and asks it for the popup at
    // the time of the tap. If the popup is gone by then, Get gives null and nothing is called.
    engine::Ref<ChipsetLevelUPPopup> self(&popup);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    // One clip of a full second, five times the default length, with OnEndAnimation due at its
    // end.
    popup.m_Animation = UIClips(root, {Clip("UI_ChipsetLevelUPPopup", "OnEndAnimation", 1.0f)});
    SceneObject* window = UIChild(root.GetTransform(), "Window", {900, 560});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();
    Label(w, "Title", {800, 60}, {0, 220}, 36, engine::kTEXT_ALIGNMENT::Center, "Level up");
    popup.m_ImageOfChipset = Picture(w, "Chipset", {180, 180}, {0, 80});
    popup.m_BeforeLevel = UITextStyle(Label(w, "BeforeLevel", {300, 50}, {-200, -50}, 28), 28, engine::kTEXT_ALIGNMENT::Right);
    Label(w, "LevelArrow", {60, 50}, {0, -50}, 28, engine::kTEXT_ALIGNMENT::Center, ">");
    popup.m_AfterLevel = LeftAligned(Label(w, "AfterLevel", {300, 50}, {200, -50}, 28), 28);
    popup.m_ImageOfStatIcon = Picture(w, "StatIcon", {40, 40}, {-330, -130});
    popup.m_StatName = LeftAligned(Label(w, "StatName", {200, 46}, {-190, -130}, 24), 24);
    popup.m_StatBefore = UITextStyle(Label(w, "StatBefore", {160, 46}, {20, -130}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
    Label(w, "StatArrow", {60, 46}, {130, -130}, 24, engine::kTEXT_ALIGNMENT::Center, ">");
    popup.m_StatAfter = LeftAligned(Label(w, "StatAfter", {160, 46}, {240, -130}, 24), 24);
    Label(w, "Hint", {800, 40}, {0, -230}, 20, engine::kTEXT_ALIGNMENT::Center, "Touch to close");
    // A touch anywhere, over the window too.
    SceneObject* touch = UIButtonChild(root.GetTransform(), "Background", {1920, 1080}, {}, [self] {
        if (ChipsetLevelUPPopup* p = self.Get()) p->OnClickWholePopup();
    });
    UIStretch(touch->GetTransform());
    // Full transparency keeps the image invisible while it still catches touches. Removing or
    // disabling the image instead would leave the button without an area to hit.
    touch->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
}

void BuildCheckPopup(SceneObject& root, ChipsetOptionCheckPopup& popup) {
    SceneObject* window = Window(root, {900, 520});
    Transform* w = window->GetTransform();
    popup.m_Animation = UIClips(root, {Clip(ChipsetOptionCheckPopup::kSHOW_ANIMATION, nullptr),
                                       Clip(ChipsetOptionCheckPopup::kHIDE_ANIMATION, "OnHideAnimationEnd")});
    Label(w, "Title", {800, 60}, {0, 200}, 34, engine::kTEXT_ALIGNMENT::Center, "Re-roll");
    popup.m_TextOfDesc = Label(w, "Desc", {800, 200}, {0, 60}, 26);
    // The tap sends the opposite of the current state, read when it happens. The popup therefore
    // remains the one place that holds the state, and the green mark inside the box is just its
    // display.
    SceneObject* check = Tap(w, "CheckBox", {460, 60}, {0, -90}, &popup, [](ChipsetOptionCheckPopup& p) { p.OnTouchCheckBox(!p.IsCheck()); });
    Mark(check->GetTransform(), "Box", {40, 40}, {-200, 0}, {0.35f, 0.36f, 0.42f, 1});
    popup.m_ObjectOfCheck = Mark(check->GetTransform(), "Check", {30, 30}, {-200, 0}, {0.3f, 0.75f, 0.4f, 1});
    popup.m_ObjectOfCheck->SetActive(false);
    LeftAligned(Label(check->GetTransform(), "Label", {380, 56}, {30, 0}, 22, engine::kTEXT_ALIGNMENT::Center, "Do not ask again today"), 22);
    Tap(w, "CancelButton", {260, 80}, {-170, -200}, &popup, [](ChipsetOptionCheckPopup& p) { p.OnTouchCancel(); }, "Cancel");
    Tap(w, "ConfirmButton", {260, 80}, {170, -200}, &popup, [](ChipsetOptionCheckPopup& p) { p.OnTouchConfirm(); }, "Re-roll");
}

void BuildResetPopup(SceneObject& root, ChipsetOptionResetPopup& popup) {
    SceneObject* window = Window(root, {1600, 960});
    Transform* w = window->GetTransform();
    Label(w, "Title", {1400, 60}, {0, 430}, 34, engine::kTEXT_ALIGNMENT::Center, "Automatic reset");
    Tap(w, "InfoButton", {70, 56}, {700, 430}, &popup, [](ChipsetOptionResetPopup& p) { p.OnTouchInfo(); }, "%");
    // The chipset and its options on the left.
    SceneObject* left = Panel(w, "Chipset", {700, 760}, {-400, -20});
    Transform* l = left->GetTransform();
    // Built piece by piece and not with ChipsetHead, which would also add the name, slot position
    // and main option that this popup does not show. As there, the frame stays when the chipset
    // object is off.
    SceneObject* frame = Panel(l, "Icon", {140, 140}, {0, 280}, {0.2f, 0.22f, 0.28f, 1});
    SceneObject* chip = UIChild(frame->GetTransform(), "Chipset", {140, 140});
    popup.m_ChipsetIcon.m_ObjectOfChipset = chip;
    popup.m_ChipsetIcon.m_ImageOfChipset = chip->AddComponent<engine::Image>();
    popup.m_ChipsetIcon.m_ImageOfChipset->SetRaycastTarget(false);
    popup.m_ChipsetIcon.m_GradientOfSlot = chip->AddComponent<UIGradient>();
    // As on the option page, the three elements exist before references to them are passed on.
    // OptionRow fills the value, gauge and max fields, and LockButton then adds the two lock marks
    // to the same element.
    popup.m_ListOfChipsetOption.resize(3);
    for (int k = 0; k < 3; ++k) {
        const float y = 140.0f - 74 * k;
        OptionRow(l, "Option_" + std::to_string(k + 1), y, popup.m_ListOfChipsetOption[static_cast<size_t>(k)]);
        LockButton(l, "LockButton_" + std::to_string(k + 1), y, &popup, k, popup.m_ListOfChipsetOption[static_cast<size_t>(k)]);
    }
    popup.m_TextOfLockCount = LeftAligned(Label(l, "LockCount", {640, 40}, {0, -100}, 22), 22);
    SceneObject* cost = CostRow(l, "ResetCost", {-180, -170}, popup.m_ImageOfResetCost, popup.m_TextOfResetCost);
    Tap(cost->GetTransform(), "CostButton", {60, 52}, {160, 0}, &popup, [](ChipsetOptionResetPopup& p) { p.OnTouchCost(); }, "i");
    popup.m_ObjectOfResetCost = cost;
    SceneObject* reset = Tap(l, "ResetButton", {420, 90}, {0, -290}, &popup, [](ChipsetOptionResetPopup& p) { p.OnTouchReset(); });
    popup.m_ObjectOfResetButton = reset;
    // The remaining count is the button's caption, so the button itself has no fixed text. The
    // lock laid over it has a caption of its own, because it hides the count.
    popup.m_TextOfResetCount = Label(reset->GetTransform(), "Label", {420, 90}, {}, 24);
    popup.m_ObjectOfResetButtonLock = Mark(reset->GetTransform(), "Lock", {420, 90}, {}, UIPalette::kLOCK, "No resets left");
    popup.m_ObjectOfResetButtonLock->SetActive(false);
    // The target on the right: kinds, the range, the step.
    SceneObject* right = Panel(w, "Target", {780, 760}, {380, -20});
    Transform* r = right->GetTransform();
    LeftAligned(Label(r, "KindsTitle", {700, 40}, {0, 340}, 24, engine::kTEXT_ALIGNMENT::Center, "Target option"), 24);
    // The number of cells is fixed when the popup is built, one for each table row, and at least
    // one even for an empty table. Cell `i` stands for row `i`; null rows are counted too, unlike
    // in the odds popup.
    const size_t kinds = TableManager::Instance()->GetChipsetPickupOptionDatas().size();
    for (size_t i = 0; i < std::max<size_t>(kinds, 1); ++i) {
        const std::string name = "StatSlot_" + std::to_string(i + 1);
        // Three columns 260 apart and rows 58 apart: cell 4 has column 1 and row 1, so it lands at
        // x 0, y 222. Fifteen cells fill five rows, the last at 48, which is still clear of the
        // range text at -50.
        const float x = -260.0f + 260 * static_cast<float>(i % 3), y = 280.0f - 58 * static_cast<float>(i / 3);
        const int index = static_cast<int>(i);
        SceneObject* button = Tap(r, name.c_str(), {240, 50}, {x, y}, &popup, [index](ChipsetOptionResetPopup& p) {
            const std::vector<const ChipsetPickupOptionData*> rows = TableManager::Instance()->GetChipsetPickupOptionDatas();
            // The table is read again at the tap, and the bounds test covers the extra cell made
            // for an empty table: index 0 is not below size 0, so nothing happens. It also covers
            // a table that has become shorter since the popup was built.
            if (index < static_cast<int>(rows.size())) p.OnTouchStatSlotEvent(rows[static_cast<size_t>(index)]);
        });
        ChipsetOptionResetPopup::StatSlot cell;
        cell.m_ObjectOfSelect = Mark(button->GetTransform(), "Select", {240, 50}, {}, UIPalette::kORANGE);
        cell.m_ObjectOfSelect->SetActive(false);
        cell.m_TextOfOption = Label(button->GetTransform(), "Label", {230, 46}, {}, 20);
        popup.m_ListOfStatSlots.push_back(cell);
    }
    SceneObject* range = UIChild(r, "Range", {700, 44}, {0, -50});
    popup.m_ObjectOfOptionRange = range;
    popup.m_TextOfOptionRange = Label(range->GetTransform(), "Text", {700, 44}, {}, 22);
    SceneObject* target = UIChild(r, "TargetValue", {700, 160}, {0, -160});
    popup.m_ObjectOfResetTarget = target;
    Transform* tg = target->GetTransform();
    popup.m_TextOfOptionTarget = Label(tg, "Value", {300, 56}, {0, 40}, 32);
    SceneObject* minus = Tap(tg, "MinusButton", {80, 70}, {-300, -30}, &popup, [](ChipsetOptionResetPopup& p) { p.OnTouchMinus(); }, "-");
    // The lock shades of the minus and plus buttons are drawn over them without taking touches, so
    // OnTouchMinus and OnTouchPlus are called at the ends of the range too.
    popup.m_ObjectOfMinusLock = Mark(minus->GetTransform(), "Lock", {80, 70}, {}, UIPalette::kLOCK);
    SceneObject* plus = Tap(tg, "PlusButton", {80, 70}, {300, -30}, &popup, [](ChipsetOptionResetPopup& p) { p.OnTouchPlus(); }, "+");
    popup.m_ObjectOfPlusLock = Mark(plus->GetTransform(), "Lock", {80, 70}, {}, UIPalette::kLOCK);
    SceneObject* track = Panel(tg, "Slider", {480, 20}, {0, -30}, {0.2f, 0.2f, 0.26f, 1});
    // Built like Gauge but left interactive, since the player drags this one to choose the target.
    // The value is a share from 0 to 1, so the popup has to turn it into an option step itself.
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    SceneObject* fill = Mark(track->GetTransform(), "Fill", {480, 20}, {}, {0.35f, 0.7f, 0.95f, 1});
    UIStretch(fill->GetTransform());
    slider->SetFillRect(engine::Ref<Transform>(fill->GetTransform()));
    engine::Ref<ChipsetOptionResetPopup> self(&popup);
    // Added after the range is set, so that the setup above cannot call into the popup. The
    // listener holds a handle and tests it, because the slider's event keeps the lambda and must
    // not use a popup that no longer exists.
    slider->OnValueChanged().AddListener([self](float value) {
        if (ChipsetOptionResetPopup* p = self.Get()) p->OnSliderValueChanged(value);
    });
    popup.m_SliderOfResetTarget = slider;
    Tap(w, "CloseButton", {220, 70}, {0, -440}, &popup, [](ChipsetOptionResetPopup& p) { p.OnEscapeEvent(); }, "Close");
}

} // namespace

// Registers the slot its list shows and the two screens that can be opened from it before its own
// template. ChipsetUpgrade registers the item slot and the odds popup again, so those
// registrations run more than once and have to tolerate it.
void ChipsetInventory::RegisterTemplate() {
    InventoryItemSlot::RegisterTemplate();
    ChipsetUpgrade::RegisterTemplate();
    ChipsetProbPopup::RegisterTemplate();
    RegisterScreenTemplate<ChipsetInventory>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetInventory&)>(BuildInventory));
}

// BuildProb reads the pick-up option table to make its columns, so the table has to be loaded
// before the builder runs. Kinds that arrive later get no column in a popup already built.
void ChipsetProbPopup::RegisterTemplate() {
    RegisterScreenTemplate<ChipsetProbPopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetProbPopup&)>(BuildProb));
}

// The item and asset slots come first because BuildUpgrade creates copies of both. The popups
// follow, with the level-up popup registered directly here, so one call prepares the upgrade
// screen however it is opened.
void ChipsetUpgrade::RegisterTemplate() {
    InventoryItemSlot::RegisterTemplate();
    CommonAssetSlot::RegisterTemplate();
    ChipsetProbPopup::RegisterTemplate();
    ChipsetOptionCheckPopup::RegisterTemplate();
    ChipsetOptionResetPopup::RegisterTemplate();
    RegisterScreenTemplate<ChipsetLevelUPPopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetLevelUPPopup&)>(BuildLevelUpPopup));
    RegisterScreenTemplate<ChipsetUpgrade>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetUpgrade&)>(BuildUpgrade));
}

void ChipsetOptionCheckPopup::RegisterTemplate() {
    RegisterScreenTemplate<ChipsetOptionCheckPopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetOptionCheckPopup&)>(BuildCheckPopup));
}

// Like the odds popup, this one takes its number of option cells from the pick-up table when the
// builder runs, so the table has to be loaded by then or a single cell without an action is made.
void ChipsetOptionResetPopup::RegisterTemplate() {
    RegisterScreenTemplate<ChipsetOptionResetPopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, ChipsetOptionResetPopup&)>(BuildResetPopup));
}
