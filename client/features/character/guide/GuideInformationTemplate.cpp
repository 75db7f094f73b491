/*
 * Builds in code the object trees of the guide screen, its inventory cell and the promotion popup.
 * The RegisterTemplate methods hand builder functions to the template registry; a builder gets a
 * root object, adds children under it and stores them in the fields of the screen, its tabs and
 * its pages, which use those fields later to set text, images and visibility. Positions are
 * offsets inside the parent, with y growing upwards. Order matters in two ways: pages go into a
 * list that is indexed by tab, and of two overlapping siblings the one created later lies on top.
 */
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/guide/GuideGrowthPages.h"
#include "client/features/character/guide/GuideGrowthTemplate.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using kTAB_TYPE = GuideInformation::kTAB_TYPE;

using templatebricks::Label;
using templatebricks::Tap;

// Makes a coloured badge that starts hidden, so whoever wants it seen must activate it. The image
// takes no raycasts, which leaves taps to the button or cell beneath it.
SceneObject* Mark(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, engine::Color color,
                  const char* caption) {
    SceneObject* mark = UIChild(parent, name, size, position);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // A null caption gives a plain frame with no text child, as the focus frame in BuildSlot
    // needs.
    if (caption) Label(mark->GetTransform(), "Label", size, {}, 18, engine::kTEXT_ALIGNMENT::Center, caption);
    mark->SetActive(false);
    return mark;
}

// Lays out one 200 by 200 cell and wires its parts into InventoryItemSlot. Offsets run from the
// centre, so the edges are at -100 and 100: the Lock badge, 56 wide at x -68, covers -96 to -40
// and stays inside. The badges and the minus button start hidden, while the three texts start
// visible.
void BuildSlot(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({200, 200});
    root.AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 1});
    auto* slot = root.AddComponent<InventoryItemSlot>();
    // The cell tells a tap from a hold itself: a button here would raise a second touch.
    // The focus frame lies under the texts so that they stay readable.
    SceneObject* focus = Mark(t, "Select", {200, 200}, {}, {0.95f, 0.75f, 0.2f, 0.35f}, nullptr);
    slot->m_ObjectOfSelect = focus;
    slot->m_TextOfName = Label(t, "Name", {190, 60}, {0, 40}, 22);
    slot->m_TextOfLevel = Label(t, "Level", {190, 36}, {0, -10}, 22);
    slot->m_TextOfCount = Label(t, "Count", {190, 56}, {0, -46}, 18);
    slot->m_ObjectOfLock = Mark(t, "Lock", {56, 30}, {-68, 82}, {0.5f, 0.5f, 0.55f, 1}, "Lock");
    slot->m_ObjectOfEquip = Mark(t, "Equip", {56, 30}, {68, 82}, {0.2f, 0.5f, 0.8f, 1}, "E");
    slot->m_ObjectOfSelected = Mark(t, "Selected", {120, 30}, {0, -84}, {0.2f, 0.65f, 0.3f, 1}, "Chosen");
    // The one button in the cell. It has its own handler, OnTouchMinus, and is hidden until the
    // slot turns it on.
    SceneObject* minus = Tap(t, "Minus", {44, 44}, {72, -78}, slot, [](InventoryItemSlot& s) { s.OnTouchMinus(); }, "-");
    minus->SetActive(false);
    slot->m_ObjectOfMinus = minus;
}

// Creates a hidden page of type P and appends it to the right tab's page list. The position in
// that list is the page's tab index, so the order of the calls is part of the result: inserting or
// swapping a call moves the later pages to other tabs. P must have m_ObjectOfPage and
// m_TextOfCaption.
template <typename P>
P* Page(Transform* parent, const char* name, GuideInformationRightTab& right) {
    SceneObject* obj = UIChild(parent, name, {760, 560}, {0, -80});
    auto* page = obj->AddComponent<P>();
    page->m_ObjectOfPage = obj;
    page->m_TextOfCaption = Label(obj->GetTransform(), "Caption", {720, 60}, {0, 230}, 28);
    obj->SetActive(false);
    right.m_ListOfGuidePage.emplace_back(page);
    return page;
}

// Lock and unlock marks inside a lock button.
void BuildLock(Transform* button, InventoryItemLock& lock) {
    // Both marks fill the same spot and both start hidden, so the button looks blank until the
    // lock state is drawn and one of them is activated.
    lock.m_ObjectOfLock = Mark(button, "Locked", {64, 56}, {}, {0.85f, 0.75f, 0.3f, 1}, "Lock");
    lock.m_ObjectOfUnLock = Mark(button, "Unlocked", {64, 56}, {}, {0.35f, 0.36f, 0.42f, 1}, "Open");
}

// Makes the container that skill rows are added to. The layout group only places the rows, from
// the top, centred, 8 units apart; it neither resizes nor stretches them, so each row has to bring
// its own width and height.
SceneObject* DescColumn(Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    SceneObject* desc = UIChild(parent, "Desc", size, position);
    auto* column = desc->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    return desc;
}

// Team and lock along the top, level and limit break, the holder, the skill rows, the pairing button.
void BuildEquipPage(GuideInformationEquipPage& page) {
    Transform* t = page.GetTransform();
    // Page gives each page a caption at y 230, 60 high, so it covers 200 to 260. The team row here
    // covers 216 to 264 and would collide with it, so the caption is hidden. The object stays,
    // because m_TextOfCaption still points to it.
    page.m_TextOfCaption->GetSceneObject()->SetActive(false);
    SceneObject* team = UIChild(t, "TeamType", {520, 48}, {-100, 240});
    page.m_GuideTeamTypeInfo.m_Root = team;
    page.m_GuideTeamTypeInfo.m_ImageOfTeam = UIChild(team->GetTransform(), "Icon", {40, 40}, {-230, 0})->AddComponent<engine::Image>();
    // The outer UITextStyle call is what sets the left alignment; it hands the text back, so
    // creation, styling and assignment fit in one expression.
    page.m_GuideTeamTypeInfo.m_TextOfTeam =
        UITextStyle(Label(team->GetTransform(), "Name", {440, 48}, {30, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* lock = Tap(t, "LockButton", {64, 56}, {320, 240}, &page, [](GuideInformationEquipPage& p) { p.OnTouchLock(); });
    BuildLock(lock->GetTransform(), page.m_GuideLock);
    page.m_GuideInfo.m_TextOfLevel = UITextStyle(Label(t, "Level", {300, 44}, {-200, 186}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* limitBreak = UIChild(t, "LimitBreak", {240, 44}, {200, 186});
    page.m_GuideLimitBreakInfo.m_Root = limitBreak;
    auto* icon = UIChild(limitBreak->GetTransform(), "Icon", {40, 40}, {-90, 0})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    page.m_GuideLimitBreakInfo.m_ImageOfLimitBreak = icon;
    page.m_GuideLimitBreakInfo.m_TextOfLimitBreak = Label(limitBreak->GetTransform(), "Count", {140, 44}, {30, 0}, 24);
    // The row has its own root so that it can be shown and hidden as a whole. It starts hidden,
    // before it is known whether the guide has a holder.
    SceneObject* holder = UIChild(t, "EsperEquipped", {700, 48}, {0, 134});
    holder->AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.3f, 1});
    page.m_GuideEsperEquipped.m_Root = holder;
    auto* face = UIChild(holder->GetTransform(), "Esper", {40, 40}, {-320, 0})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    page.m_GuideEsperEquipped.m_ImageOfEsper = face;
    page.m_GuideEsperEquipped.m_TextOfEsper =
        UITextStyle(Label(holder->GetTransform(), "Name", {600, 44}, {20, 0}, 22), 22, engine::kTEXT_ALIGNMENT::Left);
    holder->SetActive(false);
    // The vertical bands are fitted by hand inside the 560 high page: level 164 to 208, holder 110
    // to 158, this column -187 to 103, pair button -272 to -200. Making one taller means moving
    // its neighbours.
    page.m_GuideDesc.m_Content = DescColumn(t, {700, 290}, {0, -42});
    SceneObject* pair = Tap(t, "PairButton", {320, 72}, {0, -236}, &page, [](GuideInformationEquipPage& p) { p.OnTouchPair(); });
    page.m_GuideEquipButton.m_Object = pair;
    page.m_GuideEquipButton.m_Text = Label(pair->GetTransform(), "Label", {320, 72}, {}, 28);
}

// The item group (name, kinds, description, story) or the guide group (name, nickname,
// banner, level, limit break, lock, skill rows), whichever the touched entry is.
void BuildToolTip(GuideInformationToolTipPage& tip) {
    // The two groups lie on the same 760 by 420 area and both start hidden, so showing the tip
    // also means activating one group and making sure that the other is off.
    Transform* t = tip.GetTransform();
    SceneObject* item = UIChild(t, "Item", {760, 420});
    tip.m_ObjectOfItem = item;
    Transform* it = item->GetTransform();
    // The text is shifted left to leave room for the exit button that BuildScreen adds. At 560
    // wide and x -80 it ends at 200, and the button begins at 260.
    tip.m_ItemName.m_TextOfName = UITextStyle(Label(it, "Name", {560, 48}, {-80, 170}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    tip.m_ItemTypeInfo.m_TextOfType = UITextStyle(Label(it, "Type", {560, 36}, {-80, 128}, 20), 20, engine::kTEXT_ALIGNMENT::Left);
    tip.m_ItemDesc.m_TextOfDesc = UITextStyle(Label(it, "Desc", {720, 90}, {0, 60}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* story = UIChild(it, "Story", {720, 60}, {0, -20});
    // Story and source list have roots of their own, so either can be hidden without touching the
    // other lines of the item.
    tip.m_ItemStory.m_Root = story;
    tip.m_ItemStory.m_TextOfStory =
        UITextStyle(Label(story->GetTransform(), "Text", {720, 60}, {}, 18), 18, engine::kTEXT_ALIGNMENT::TopLeft);
    // Where it is obtained: one row per place, as wide as the page.
    SceneObject* sources = UIChild(it, "GetInfo", {720, 150}, {0, -122});
    tip.m_GetInfoContents.m_Root = sources;
    SceneObject* rows = UIChild(sources->GetTransform(), "Content", {720, 150});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(4);
    // Unlike in DescColumn, the group sets the row width here, so a row fills the 720 units
    // whatever width it was made with. Heights are left to the rows.
    column->SetChildControlWidth(true);
    column->SetChildForceExpandWidth(true);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    tip.m_GetInfoContents.m_Content = rows;
    item->SetActive(false);

    SceneObject* guide = UIChild(t, "Guide", {760, 420});
    tip.m_ObjectOfGuide = guide;
    Transform* gt = guide->GetTransform();
    auto* banner = UIChild(gt, "Banner", {120, 90}, {-310, 150})->AddComponent<engine::Image>();
    banner->SetRaycastTarget(false);
    tip.m_GuideBannerInfo.m_ImageOfBanner = banner;
    tip.m_GuideName.m_TextOfName = UITextStyle(Label(gt, "Name", {380, 44}, {-40, 176}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    tip.m_GuideSubTitle.m_TextOfSubTitle = UITextStyle(Label(gt, "SubName", {380, 34}, {-40, 138}, 20), 20, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* stars = UIChild(gt, "Promotion", {160, 28}, {-170, 94});
    // Stars are stored from left to right, so the first n entries are the leftmost n. They are 32
    // apart around the centre: i = 0 gives -64, i = 2 gives 0 and i = 4 gives 64.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {24, 24}, {-64.0f + 32 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        tip.m_GuidePromotionInfo.m_ListOfStar.emplace_back(star);
    }
    tip.m_GuideLevelInfo.m_TextOfLevel = UITextStyle(Label(gt, "Level", {150, 34}, {0, 94}, 20), 20, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* overlap = UIChild(gt, "LimitBreak", {140, 34}, {160, 94});
    tip.m_GuideOverlapInfo.m_Root = overlap;
    tip.m_GuideOverlapInfo.m_TextOfLimitBreak = Label(overlap->GetTransform(), "Count", {140, 34}, {}, 20);
    // Sits between name and exit button: the name ends at x 150, this button covers 188 to 252 and
    // the exit button starts at 260.
    SceneObject* lock = Tap(gt, "LockButton", {64, 56}, {220, 170}, &tip, [](GuideInformationToolTipPage& p) { p.OnTouchLock(); });
    BuildLock(lock->GetTransform(), tip.m_GuideLock);
    // Three rows fit: up to two pair espers and the guiding skill.
    tip.m_GuideDesc.m_Content = DescColumn(gt, {700, 264}, {0, -68});
    guide->SetActive(false);
}

// Assembles the whole guide screen: header, top tab, cell list, bottom bar and right tab. Each
// block first creates its objects, then fills the fields of its component, and last stores that
// component in the screen, where the screen's own code finds it.
void BuildScreen(SceneObject& root, GuideInformation& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    UITextStyle(Label(UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10})->GetTransform(), "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center,
                      "Guide"),
                40, engine::kTEXT_ALIGNMENT::Left);
    // The header was created inside the nested call above and not kept, so it is fetched by name.
    // Renaming one string without the other would leave the three buttons without their parent.
    Transform* header = t->Find("Header");
    Tap(header, "BackButton", {140, 70}, {420, 0}, &screen, [](GuideInformation& s) { s.OnTouchBack(); }, "Back");
    Tap(header, "HomeButton", {140, 70}, {580, 0}, &screen, [](GuideInformation& s) { s.OnTouchHome(); }, "Home");
    Tap(header, "HelpButton", {100, 70}, {720, 0}, &screen, [](GuideInformation& s) { s.OnTouchHelp(); }, "?");

    SceneObject* topObj = UIPinned(t, "TopTab", UIAnchor::kTOP, {520, 70}, {-120, -20});
    auto* top = topObj->AddComponent<GuideInformationTopTab>();
    // Amount and Asset share the same 520 by 70 area as alternatives. Asset is switched off below,
    // so the bar starts out showing the amount.
    SceneObject* amount = UIChild(topObj->GetTransform(), "Amount", {520, 70});
    top->m_ObjectOfAmount = amount;
    top->m_TextOfAmountType = UITextStyle(Label(amount->GetTransform(), "Type", {260, 70}, {-120, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Right);
    top->m_TextOfAmountValue = UITextStyle(Label(amount->GetTransform(), "Value", {240, 70}, {140, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* asset = UIChild(topObj->GetTransform(), "Asset", {520, 70});
    // Gold and gems, right-aligned in the bar.
    float slotX = 0;
    for (const auto kind : {CommonAssetSlot::kASSETS::Gold, CommonAssetSlot::kASSETS::Leptonium}) {
        CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(asset->GetTransform(), slotX);
        // A slot that could not be made is skipped before slotX moves, so it leaves no gap: if the
        // gold slot fails, the gem slot takes position 0. Normally gold is at 0 and gems at -260,
        // which fills the 520 wide bar.
        if (!slot) continue;
        slot->SetAssetType(kind);
        top->m_AssetSlots.emplace_back(slot);
        slotX -= 260;
    }
    asset->SetActive(false);
    top->m_ObjectOfAsset = asset;
    screen.m_TopTab = top;

    // Four cells a line on the left, the page of the tab on the right.
    SceneObject* list = UIPinned(t, "List", UIAnchor::kLEFT, {900, 860}, {30, -40});
    list->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    SceneObject* view = UIChild(list->GetTransform(), "Scroll", {880, 840});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // Four cells of 200, the width BuildSlot gives them, and three gaps of 16 take 848 of the 880
    // units. A fifth column or much wider spacing would not fit.
    scroll->SetConstraintCount(4);
    scroll->SetSpacing({16, 16});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {880, 840})->GetTransform());
    screen.m_GuideSlotScroll = scroll;

    // Under the list: the sort title and order toggle on the left, the buttons on the right.
    SceneObject* barObj = UIPinned(t, "BottomTab", UIAnchor::kBOTTOM_LEFT, {900, 56}, {30, 10});
    barObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    auto* bar = barObj->AddComponent<InventoryBottomTab>();
    Transform* bt = barObj->GetTransform();
    using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
    // The index into this table is cast to kBUTTON_TYPE below and is also the button's place in
    // m_ListOfButton. The rows must therefore stay in the order of the enum values, or a caption
    // would end up on another button's action.
    const std::pair<const char*, const char*> buttons[] = {
        {"FilterButton", "Filter"}, {"SortButton", "Sort"}, {"SelectAllButton", "All"}, {"DecompositionButton", "Break"}};
    for (int i = 0; i < 4; ++i) {
        const kBUTTON kind = static_cast<kBUTTON>(i);
        // The kind is captured by value because the handler runs long after the loop variable is
        // gone. Buttons are placed from right to left: x is 380, 250, 120 and -10, which leaves 10
        // units between buttons 120 wide.
        SceneObject* button = Tap(bt, buttons[i].first, {120, 48}, {380.0f - 130.0f * i, 0}, bar, [kind](InventoryBottomTab& b) {
            switch (kind) {
            case kBUTTON::Filter: b.OnTouchFilter(); break;
            case kBUTTON::Sort: b.OnTouchSort(); break;
            case kBUTTON::SelectAll: b.OnTouchSelectAll(); break;
            case kBUTTON::Decomposition: b.OnTouchDecomposition(); break;
            }
        }, buttons[i].second);
        // The buttons start hidden, so the bar has to activate those it wants to offer.
        button->SetActive(false);
        bar->m_ListOfButton.emplace_back(button);
    }
    SceneObject* order = Tap(bt, "OrderButton", {56, 48}, {-410, 0}, bar, [](InventoryBottomTab& b) { b.OnTouchOrder(); });
    // The two arrows lie on top of each other and Mark hides both. Default is activated right away
    // so that the toggle shows a direction before it is first touched.
    bar->m_ObjectOfOrderDefault = Mark(order->GetTransform(), "Default", {56, 48}, {}, {0.24f, 0.26f, 0.34f, 1}, "v");
    bar->m_ObjectOfOrderReverse = Mark(order->GetTransform(), "Reverse", {56, 48}, {}, {0.24f, 0.26f, 0.34f, 1}, "^");
    bar->m_ObjectOfOrderDefault->SetActive(true);
    bar->m_TextOfSortingTitle =
        UITextStyle(Label(bt, "SortingTitle", {250, 48}, {-240, 0}, 22), 22, engine::kTEXT_ALIGNMENT::Left);
    screen.m_BottomTab = bar;

    SceneObject* rightObj = UIPinned(t, "RightTab", UIAnchor::kRIGHT, {820, 860}, {-30, -40});
    rightObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    // The tab component is created before its children because the preview button needs it as
    // owner and Page appends to its list.
    auto* right = rightObj->AddComponent<GuideInformationRightTab>();
    Transform* rt = rightObj->GetTransform();
    // The guide's banner on the left of its name, nickname and stars.
    auto* banner = UIChild(rt, "Banner", {160, 120}, {-310, 340})->AddComponent<engine::Image>();
    banner->SetRaycastTarget(false);
    right->m_GuideBannerInfo.m_ImageOfBanner = banner;
    right->m_GuideName.m_TextOfName = UITextStyle(Label(rt, "Name", {560, 56}, {90, 385}, 34), 34, engine::kTEXT_ALIGNMENT::Left);
    right->m_GuideSubName.m_TextOfSubTitle =
        UITextStyle(Label(rt, "SubName", {560, 40}, {90, 332}, 24), 24, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* stars = UIChild(rt, "Promotion", {300, 40}, {-40, 282});
    // The same scheme as the tooltip's stars with wider steps: x runs -120, -60, 0, 60, 120, and
    // the list again goes from left to right.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {36, 36}, {-120.0f + 60 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        right->m_GuidePromotion.m_ListOfStarImage.emplace_back(star);
    }
    // Lies just above the pages: it covers y 206 to 258, while a page, 560 high around -80, ends
    // at 200. The label is kept in m_TextOfPreview so that the tab can change its wording.
    SceneObject* preview = Tap(rt, "PreviewButton", {220, 52}, {280, 232}, right, [](GuideInformationRightTab& r) { r.OnTouchPreview(); });
    right->m_TextOfPreview = Label(preview->GetTransform(), "Label", {220, 52}, {}, 22);
    preview->SetActive(false);
    right->m_ObjectOfPreview = preview;
    // These four calls fix the page indexes: equip 0, level up 1, promotion 2, limit break 3. The
    // popup template below pads its list to match.
    auto* equip = Page<GuideInformationEquipPage>(rt, "EquipPage", *right);
    BuildEquipPage(*equip);
    auto* levelUp = Page<GuideInformationLevelUpPage>(rt, "LevelUpPage", *right);
    BuildGuideLevelUpPage(levelUp->GetTransform(), *levelUp);
    auto* promotion = Page<GuideInformationPromotionPage>(rt, "PromotionPage", *right);
    BuildGuidePromotionPage(promotion->GetTransform(), *promotion);
    auto* limitBreak = Page<GuideInformationLimitBreakPage>(rt, "LimitBreakPage", *right);
    BuildGuideLimitBreakPage(limitBreak->GetTransform(), *limitBreak);
    // The tooltip is built by hand and not through Page, so it stays out of the indexed list and
    // is reached through m_ToolTipPage. Coming after the pages, it lies on top of them, covering y
    // -410 to 10.
    SceneObject* tipObj = UIChild(rt, "ToolTipPage", {760, 420}, {0, -200});
    tipObj->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* tip = tipObj->AddComponent<GuideInformationToolTipPage>();
    tip->m_ObjectOfPage = tipObj;
    tip->m_TextOfCaption = Label(tipObj->GetTransform(), "Caption", {600, 60}, {-60, 150}, 26);
    // Item and guide groups have name lines of their own, so the caption stays off. It is still
    // created, which keeps m_TextOfCaption set as on the other pages.
    tip->m_TextOfCaption->GetSceneObject()->SetActive(false);
    BuildToolTip(*tip);
    // Added after BuildToolTip so that it lies above both groups and serves whichever is showing.
    Tap(tipObj->GetTransform(), "ExitButton", {100, 56}, {310, 170}, tip, [](GuideInformationToolTipPage& p) { p.OnTouchExit(); }, "X");
    tipObj->SetActive(false);
    right->m_ToolTipPage = tip;
    screen.m_RightTab = right;
}
} // namespace

// Registers the guide screen together with its cell, asset slot, description rows and the popups
// listed here.
void GuideInformation::RegisterTemplate() {
    RegisterScreenTemplate<GuideInformation>(kTAG::PopupCanvas, std::function<void(SceneObject&, GuideInformation&)>(BuildScreen));
    // The check keeps a second registration from being made when the cell's path already has a
    // template.
    if (!engine::Resources::HasTemplate(kSLOT_PATH)) engine::Resources::RegisterTemplate(kSLOT_PATH, BuildSlot);
    CommonAssetSlot::RegisterTemplate();
    InventoryGuideDesc::RegisterTemplates();
    GuideInformationPromotion::RegisterTemplate();
    DecompositionAlertPopup::RegisterTemplate();
    InventoryGuideDetail::RegisterTemplate();
}

// Builds the popup from the same component types as the guide screen, but wires up fewer of their
// fields. In the right tab only name, preview and page list are set; banner, nickname, stars and
// tooltip stay empty, so right tab code that runs here must check those references before use.
void GuideInformationPromotion::RegisterTemplate() {
    RegisterScreenTemplate<GuideInformationPromotion>(kTAG::PopupCanvas, [](SceneObject& root, GuideInformationPromotion& popup) {
        Transform* t = root.GetTransform();
        UIStretch(t);
        root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
        SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
        UITextStyle(Label(header->GetTransform(), "Title", {500, 90}, {-690, 0}, 40, engine::kTEXT_ALIGNMENT::Center, "Guide promotion"), 40, engine::kTEXT_ALIGNMENT::Left);
        Tap(header->GetTransform(), "BackButton", {140, 70}, {420, 0}, &popup, [](GuideInformationPromotion& p) { p.OnTouchBack(); }, "Back");
        Tap(header->GetTransform(), "HomeButton", {140, 70}, {580, 0}, &popup, [](GuideInformationPromotion& p) { p.OnTouchHome(); }, "Home");
        SceneObject* assets = UIChild(header->GetTransform(), "Assets", {400, 70}, {-60, 0});
        // If no slot can be made, m_AssetSlot stays empty, a case
        // GuideInformationPromotion::Initialization checks for.
        if (CommonAssetSlot* gold = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), 0)) {
            gold->SetAssetType(CommonAssetSlot::kASSETS::Gold);
            popup.m_AssetSlot = gold;
        }

        // The card on the left, the right tab with only its Promotion page.
        SceneObject* cardObj = UIPinned(t, "GuideCard", UIAnchor::kLEFT, {520, 760}, {200, -40});
        cardObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
        auto* card = cardObj->AddComponent<GuideCardSlot>();
        // Equip and Empty cover the same area as the two states of the card. Empty is switched
        // off, so the card starts in the filled state.
        SceneObject* equip = UIChild(cardObj->GetTransform(), "Equip", {520, 760});
        card->m_ObjectOfEquip = equip;
        auto* illust = UIChild(equip->GetTransform(), "Illust", {460, 620}, {0, 40})->AddComponent<engine::Image>();
        illust->SetRaycastTarget(false);
        card->m_ImageOfGuide = illust;
        card->m_TextOfLevel = Label(equip->GetTransform(), "Level", {460, 60}, {0, -330}, 30);
        SceneObject* empty = UIChild(cardObj->GetTransform(), "Empty", {520, 760});
        empty->SetActive(false);
        card->m_ObjectOfEmpty = empty;
        popup.m_GuideCardSlot = card;

        SceneObject* rightObj = UIPinned(t, "RightTab", UIAnchor::kRIGHT, {820, 860}, {-30, -40});
        rightObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
        auto* right = rightObj->AddComponent<GuideInformationRightTab>();
        Transform* rt = rightObj->GetTransform();
        right->m_GuideName.m_TextOfName = Label(rt, "Name", {780, 70}, {0, 370}, 34);
        SceneObject* preview = Tap(rt, "PreviewButton", {300, 64}, {0, 290}, right, [](GuideInformationRightTab& r) { r.OnTouchPreview(); });
        right->m_TextOfPreview = Label(preview->GetTransform(), "Label", {300, 64}, {}, 24);
        preview->SetActive(false);
        right->m_ObjectOfPreview = preview;
        // The page list is indexed by tab: the tabs before Promotion have no page here.
        right->m_ListOfGuidePage.emplace_back();
        right->m_ListOfGuidePage.emplace_back();
        // Lands at index 2 behind the two empty entries, the same index it has in BuildScreen, so
        // one tab value finds the page on both screens.
        auto* page = Page<GuideInformationPromotionPage>(rt, "PromotionPage", *right);
        BuildGuidePromotionPage(page->GetTransform(), *page);
        popup.m_RightTab = right;
    });
}
