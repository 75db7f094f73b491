/*
 * Builds the scene objects of the inventory screen, the decomposition screen and its alarm popup
 * in code, and registers those builders as templates. Each builder creates children under the root
 * it is given, adds the components and stores references to them in the screen's widgets, which
 * fill them later. Parts used by two screens, such as the chipset block, the guide block, the type
 * bar, the bottom bar and the scrolling grid, are shared helpers that take the owner or the
 * position as arguments. Objects that depend on the selection mostly start inactive, and the
 * screens' own update code turns them on. Inventory::RegisterTemplate also registers the cells,
 * popups and screens used along with it.
 */
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/features/inventory/Inventory.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/features/inventory/InventoryDecomposition.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/features/inventory/InventoryPages.h"
#include "client/features/inventory/InventoryUsePopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using templatebricks::Label;
using templatebricks::Tap;
using kTAB = Inventory::kTAB_TYPE;
using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;

using templatebricks::LeftAligned;

// A tinted background box. Unlike Mark, it leaves the image's raycast setting alone, so it suits
// backgrounds and not overlays on a button.
SceneObject* Panel(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, engine::Color color = UIPalette::kINK_VEIL_LIGHT) {
    SceneObject* panel = UIChild(parent, name, size, at);
    panel->AddComponent<engine::Image>()->SetColor(color);
    return panel;
}

// A coloured overlay for a button or slot. A null caption gives a plain patch without a label, as
// the selection highlights use.
SceneObject* Mark(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, engine::Color color, const char* caption) {
    SceneObject* mark = UIChild(parent, name, size, at);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(color);
    // Left out of raycasts, so touches go to the control the mark lies on.
    image->SetRaycastTarget(false);
    if (caption) Label(mark->GetTransform(), "Label", size, {}, 20, engine::kTEXT_ALIGNMENT::Center, caption);
    return mark;
}

// Lock and unlock marks inside a lock button.
void BuildLock(Transform* button, InventoryItemLock& lock) {
    // Both marks cover the same 96 by 56 area, so the button reads properly only with one of them
    // active. Both references go to the lock widget, which needs the pair to switch state.
    lock.m_ObjectOfLock = Mark(button, "Locked", {96, 56}, {}, {0.85f, 0.75f, 0.3f, 1}, "Locked");
    lock.m_ObjectOfUnLock = Mark(button, "Unlocked", {96, 56}, {}, {0.35f, 0.36f, 0.42f, 1}, "Lock");
}

// A top-aligned vertical list for children added at run time.
SceneObject* Column(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    SceneObject* column = UIChild(parent, name, size, at);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(8);
    // With expand and control both off, the layout only positions the children and each keeps its
    // own size. Turning control on would make the column resize rows built with fixed sizes.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    return column;
}

// The horizontal counterpart of Column, centred, with the gap left to the caller; children keep
// their own sizes here too.
SceneObject* Row(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float spacing) {
    SceneObject* row = UIChild(parent, name, size, at);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    return row;
}

// The chipset modules in a column of `width`: icon, name, level, lock, main and sub options, description.
template <typename Owner>
void BuildChipsetBlock(Transform* t, Owner& owner, ChipsetSlotIconModule& icon, ChipsetNameModule& name, ChipsetLevelModule& level,
                       ChipsetDescModule& desc, ChipsetMainOptionModule& main, ChipsetSubOptionModule& sub, InventoryItemLock& lock,
                       void (Owner::*onLock)(), void (Owner::*onInfo)()) {
    // Shared by the inventory's chipset page and the decomposition screen. The modules come in as
    // references because the two owners name them differently, and the touch handlers as member
    // pointers so that each button calls its own owner. Positions are fixed and based on rows 640
    // wide, so the parent must be at least that wide.
    SceneObject* frame = Panel(t, "Icon", {120, 120}, {-270, 250}, {0.2f, 0.22f, 0.28f, 1});
    SceneObject* chip = UIChild(frame->GetTransform(), "Chipset", {120, 120});
    icon.m_ObjectOfChipset = chip;
    // The icon image and its gradient sit on the same object, so hiding m_ObjectOfChipset hides
    // both and leaves the frame behind them.
    icon.m_ImageOfChipset = chip->AddComponent<engine::Image>();
    icon.m_ImageOfChipset->SetRaycastTarget(false);
    icon.m_GradientOfSlot = chip->AddComponent<UIGradient>();
    name.m_TextOfChipsetName = LeftAligned(Label(t, "Name", {380, 56}, {-10, 290}, 30), 30);
    name.m_TextOfSlotPosition = LeftAligned(Label(t, "SlotPosition", {380, 36}, {-10, 250}, 20), 20);
    // Starts hidden, so the label takes up its place under the name without showing until
    // something activates it.
    name.m_TextOfSlotPosition->GetSceneObject()->SetActive(false);
    level.m_TextOfCurrentLevel = LeftAligned(Label(t, "Level", {190, 44}, {-105, 210}, 26), 26);
    level.m_TextOfMaxLevel = LeftAligned(Label(t, "MaxLevel", {190, 44}, {95, 210}, 26), 26);
    // The lambda captures the member pointer by value, so it stays valid after this function
    // returns; the owner is handed in again at touch time.
    Tap(t, "InfoButton", {64, 56}, {320, 290}, &owner, [onInfo](Owner& o) { (o.*onInfo)(); }, "i");
    // Created without a caption, because the lock and unlock marks bring their own.
    SceneObject* lockButton = Tap(t, "LockButton", {96, 56}, {300, 220}, &owner, [onLock](Owner& o) { (o.*onLock)(); });
    BuildLock(lockButton->GetTransform(), lock);
    SceneObject* mainRow = Panel(t, "MainOption", {640, 52}, {0, 140}, UIPalette::kROW);
    auto* mainIcon = UIChild(mainRow->GetTransform(), "Icon", {40, 40}, {-290, 0})->AddComponent<engine::Image>();
    mainIcon->SetRaycastTarget(false);
    main.m_ImageOfMainValue = mainIcon;
    main.m_TextOfMainStat = LeftAligned(Label(mainRow->GetTransform(), "Stat", {300, 48}, {-110, 0}, 24), 24);
    main.m_TextOfMainValue = UITextStyle(Label(mainRow->GetTransform(), "Value", {220, 48}, {190, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
    // Three rows, 56 apart: n = 1, 2, 3 gives y = 80, 24, -32. At 48 high that leaves a gap of 8
    // between them.
    for (int n = 1; n <= 3; ++n) {
        const std::string rowName = "SubOption_" + std::to_string(n);
        SceneObject* row = Panel(t, rowName.c_str(), {640, 48}, {0, 80.0f - 56 * (n - 1)}, {0.14f, 0.15f, 0.2f, 1});
        ChipsetSubOptionModule::ChipsetOptionSlot option;
        // Enable and Disable are siblings filling the same row, so a slot can swap between a
        // rolled value and its disabled text while the row background stays.
        SceneObject* enable = UIChild(row->GetTransform(), "Enable", {640, 48});
        option.m_ObjectOfEnable = enable;
        auto* statIcon = UIChild(enable->GetTransform(), "Icon", {36, 36}, {-290, 0})->AddComponent<engine::Image>();
        statIcon->SetRaycastTarget(false);
        option.m_ImageOfStatType = statIcon;
        option.m_TextOfValue = LeftAligned(Label(enable->GetTransform(), "Value", {520, 44}, {20, 0}, 22), 22);
        SceneObject* disable = UIChild(row->GetTransform(), "Disable", {640, 48});
        option.m_ObjectOfDisable = disable;
        option.m_TextOfDisable = Label(disable->GetTransform(), "Label", {600, 44}, {}, 20);
        // The slot is copied into the list, so its references must all be set before this. List
        // order is row order from top to bottom.
        sub.m_OptionSlots.push_back(option);
    }
    SceneObject* descBox = Panel(t, "Desc", {640, 120}, {0, -150}, UIPalette::kROW);
    // Able and None share the description box: one carries the text, the other a fixed "No
    // chipset" label. Both are created active, and the desc module holds references to both.
    SceneObject* able = UIChild(descBox->GetTransform(), "Able", {640, 120});
    desc.m_ObjectOfAbleChipset = able;
    desc.m_TextOfChipsetDesc = UITextStyle(Label(able->GetTransform(), "Text", {610, 110}, {}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* none = UIChild(descBox->GetTransform(), "None", {640, 120});
    Label(none->GetTransform(), "Label", {600, 60}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "No chipset");
    desc.m_ObjectOfNoneChipset = none;
}

// The guide's team, level and limit break, lock, holder and skill rows.
template <typename Owner>
void BuildGuideBlock(Transform* t, Owner& owner, InventoryGuideTeamType& team, InventoryGuideLevelInfo& level,
                     InventoryLimitBreakInfo& limitBreak, InventoryItemLock& lock, InventoryGuideDesc& desc, void (Owner::*onLock)(),
                     float top) {
    // Each y here is derived from top, so a caller moves the whole block with one number. With top
    // at 250, the team row is at 250, the level row at 198 and the skill column at -30.
    SceneObject* teamRow = UIChild(t, "TeamType", {420, 48}, {-140, top});
    team.m_Root = teamRow;
    team.m_ImageOfTeam = UIChild(teamRow->GetTransform(), "Icon", {40, 40}, {-185, 0})->AddComponent<engine::Image>();
    team.m_TextOfTeam = LeftAligned(Label(teamRow->GetTransform(), "Name", {360, 48}, {30, 0}, 24), 24);
    // On the team row at the far right; the marks inside serve as its caption.
    SceneObject* lockButton = Tap(t, "LockButton", {96, 56}, {290, top}, &owner, [onLock](Owner& o) { (o.*onLock)(); });
    BuildLock(lockButton->GetTransform(), lock);
    level.m_TextOfLevel = LeftAligned(Label(t, "Level", {300, 44}, {-170, top - 52}, 26), 26);
    SceneObject* overlap = UIChild(t, "LimitBreak", {240, 44}, {160, top - 52});
    // The root holds both icon and count, so the limit break display can be switched as one.
    limitBreak.m_Root = overlap;
    auto* icon = UIChild(overlap->GetTransform(), "Icon", {40, 40}, {-90, 0})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    limitBreak.m_ImageOfLimitBreak = icon;
    limitBreak.m_TextOfLimitBreak = Label(overlap->GetTransform(), "Count", {140, 44}, {30, 0}, 24);
    // Left empty here; InventoryGuideDesc adds its rows to this column at run time. At 250 high
    // and 280 below top, it leaves room for one more row under the level line.
    desc.m_Content = Column(t, "GuideDesc", {700, 250}, {0, top - 280});
    // Gives the skill column a key by which the tutorial can find its rectangle. The decomposition
    // screen's column gets the same key, since both use this block.
    desc.m_Content->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_GUIDING_PAIR_EFFECT_RECT;
}

void BuildGuidePage(InventoryGuidePage& page) {
    Transform* t = page.GetTransform();
    BuildGuideBlock(t, page, page.m_GuideTeamType, page.m_GuideLevelInfo, page.m_GuideLimitBreakInfo, page.m_ItemLock, page.m_GuideDesc,
                    &InventoryGuidePage::OnTouchItemLock, 250);
    // Fills the space the guide block leaves free: the level line is at 198 and the skill column,
    // centred on -30 and 250 high, begins at 95. Moving the block's top means moving this row as
    // well.
    SceneObject* holder = Panel(t, "EsperEquipped", {700, 52}, {0, 146}, {0.2f, 0.22f, 0.3f, 1});
    page.m_GuideEquipped.m_Root = holder;
    auto* frame = UIChild(holder->GetTransform(), "Frame", {48, 48}, {-320, 0})->AddComponent<engine::Image>();
    frame->SetRaycastTarget(false);
    // Frame, face and name all hang below m_Root, so the whole line follows its active state.
    page.m_GuideEquipped.m_ImageOfItemFrame = frame;
    auto* face = UIChild(frame->GetTransform(), "Esper", {40, 40})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    page.m_GuideEquipped.m_ImageOfEsper = face;
    page.m_GuideEquipped.m_TextOfEsper = LeftAligned(Label(holder->GetTransform(), "Name", {600, 44}, {20, 0}, 22), 22);
    // Starts inactive, so a guide that nobody holds shows no empty bar before the first update.
    holder->SetActive(false);
    // Growth buttons under the skill rows.
    SceneObject* upgrade = Tap(t, "UpgradeButton", {220, 72}, {-240, -300}, &page, [](InventoryGuidePage& p) { p.OnTouchUpgrade(); });
    page.m_GuideUpgradeButton.m_ObjectOfUpgrade = upgrade;
    // Built without text, because the same button leads to promotion or level-up depending on the
    // guide; the button widget holds the label to set it.
    page.m_GuideUpgradeButton.m_TextOfUpgradeButton = Label(upgrade->GetTransform(), "Label", {220, 72}, {}, 26);
    // The object is kept so that the widget can hide the button; the detail button is not stored
    // and stays visible.
    page.m_GuideUpgradeButton.m_ObjectOfLimitBreak =
        Tap(t, "LimitBreakButton", {220, 72}, {0, -300}, &page, [](InventoryGuidePage& p) { p.OnTouchLimitBreak(); }, "Limit break");
    Tap(t, "DetailButton", {220, 72}, {240, -300}, &page, [](InventoryGuidePage& p) { p.OnTouchDetail(); }, "Detail");
}

// Description, story and the places the item is found.
template <typename P>
void BuildItemPage(P& page) {
    // A template instead of a base class function: P only needs members named m_ItemDesc,
    // m_ItemStory and m_GetInfoContents, which the material and consumable pages each declare on
    // their own. Renaming one of them breaks the build here.
    Transform* t = page.GetTransform();
    SceneObject* desc = Panel(t, "Desc", {700, 120}, {0, 250}, UIPalette::kROW);
    page.m_ItemDesc.m_TextOfDesc = UITextStyle(Label(desc->GetTransform(), "Text", {670, 110}, {}, 22), 22, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* story = Panel(t, "Story", {700, 110}, {0, 125}, UIPalette::kROW);
    // The panel itself is the root, so an item without a story can lose the background along with
    // the text.
    page.m_ItemStory.m_Root = story;
    page.m_ItemStory.m_TextOfStory =
        UITextStyle(Label(story->GetTransform(), "Text", {670, 100}, {}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* places = UIChild(t, "GetInfo", {700, 300}, {0, -110});
    LeftAligned(Label(places->GetTransform(), "Title", {700, 40}, {0, 130}, 22, engine::kTEXT_ALIGNMENT::Center, "Where to find it"), 22);
    // The root includes the title, so hiding it also removes "Where to find it"; only m_Content
    // below it receives the slots.
    page.m_GetInfoContents.m_Root = places;
    page.m_GetInfoContents.m_Content = Column(places->GetTransform(), "Grid", {700, 250}, {0, -25});
}

template <typename P>
P* Page(Transform* parent, const char* name) {
    // The same size and place for each page, since just one is shown at a time. They sit 100 lower
    // than the panel's centre to leave room for the name and header.
    SceneObject* obj = UIChild(parent, name, {760, 700}, {0, -100});
    auto* page = obj->AddComponent<P>();
    // Must be set here: InventoryRightTab shows and hides pages through this reference, and an
    // empty one would leave the page inactive for good.
    page->m_ObjectOfPage = obj;
    // Inactive until InventoryRightTab::UpdateUI selects it. This happens before the caller adds
    // the page's content, so the content is built under an inactive parent.
    obj->SetActive(false);
    return page;
}

void BuildRightTab(Transform* parent, InventoryRightTab& right) {
    // Everything hangs below the tab's own transform, so it moves and hides together with the
    // right panel.
    Transform* t = right.GetTransform();
    // The deco bar and the text are children of the name object, so hiding that one hides the
    // line.
    right.m_ItemName.m_ObjectOfName = UIChild(t, "Name", {700, 56}, {0, 400});
    right.m_ItemName.m_TextOfName = LeftAligned(Label(right.m_ItemName.m_ObjectOfName->GetTransform(), "Text", {560, 56}, {60, 0}, 34), 34);
    auto* deco = UIChild(right.m_ItemName.m_ObjectOfName->GetTransform(), "Deco", {12, 44}, {-340, 0})->AddComponent<engine::Image>();
    deco->SetRaycastTarget(false);
    right.m_ItemName.m_ImageOfItemNameDeco = deco;
    // Items: the icon on its grade background with the count, the kinds beside it.
    SceneObject* type = UIChild(t, "ItemTypeInfo", {700, 120}, {0, 300});
    right.m_ItemTypeInfo.m_ObjectOfItemTypeInfo = type;
    // Holds a plain image with a gradient over it; only the gradient is referenced, as the grade
    // colours go through it.
    SceneObject* bg = UIChild(type->GetTransform(), "Background", {110, 110}, {-290, 0});
    bg->AddComponent<engine::Image>();
    right.m_ItemTypeInfo.m_ImageOfBG = bg->AddComponent<UIGradient>();
    auto* itemIcon = UIChild(bg->GetTransform(), "Icon", {96, 96})->AddComponent<engine::Image>();
    itemIcon->SetRaycastTarget(false);
    right.m_ItemTypeInfo.m_ImageOfItemIcon = itemIcon;
    right.m_ItemTypeInfo.m_TextOfItemQty = LeftAligned(Label(type->GetTransform(), "Qty", {400, 44}, {70, 30}, 26), 26);
    right.m_ItemTypeInfo.m_TextOfType = LeftAligned(Label(type->GetTransform(), "Type", {400, 60}, {70, -24}, 20), 20);
    // Guides: banner, nickname, stars.
    SceneObject* header = UIChild(t, "GuideHeader", {700, 130}, {0, 300});
    // Occupies the same spot as ItemTypeInfo, both at y = 300, so the two should not be visible
    // together. UpdateUI switches this header on for guides only.
    right.m_ObjectOfGuideHeader = header;
    auto* banner = UIChild(header->GetTransform(), "Banner", {160, 120}, {-260, 0})->AddComponent<engine::Image>();
    banner->SetRaycastTarget(false);
    right.m_GuideBannerInfo.m_ImageOfBanner = banner;
    right.m_GuideBannerInfo.m_ObjectOfGuideBanner = header;
    const char* gradeNames[] = {"GradeR", "GradeSR", "GradeSSR"};
    // Pointers to the three Ref members, so one loop can build the marks and assign each to its
    // own field. The order has to match gradeNames and the colours chosen by i.
    engine::Ref<engine::Image>* gradeMarks[] = {&right.m_GuideBannerInfo.m_ImageOfRGrade, &right.m_GuideBannerInfo.m_ImageOfSRGrade,
                                                &right.m_GuideBannerInfo.m_ImageOfSSRGrade};
    for (int i = 0; i < 3; ++i) {
        // The three marks lie on the same corner of the banner and start inactive, so a guide
        // shows the mark of its own grade only once one is activated.
        auto* mark = UIChild(banner->GetTransform(), gradeNames[i], {72, 30}, {-40, 42})->AddComponent<engine::Image>();
        mark->SetColor(i == 0 ? engine::Color{0.26f, 0.51f, 0.81f, 1} : i == 1 ? engine::Color{0.57f, 0.4f, 0.83f, 1} : engine::Color{0.92f, 0.71f, 0.29f, 1});
        mark->SetRaycastTarget(false);
        mark->GetSceneObject()->SetActive(false);
        *gradeMarks[i] = mark;
    }
    right.m_GuideSubTitle.m_TextOfSubTitle = LeftAligned(Label(header->GetTransform(), "SubTitle", {460, 40}, {120, 40}, 24), 24);
    // HP, ATK and DEF under the stars, each with its icon.
    const char* statNames[] = {"HP", "ATK", "DEF"};
    for (int i = 0; i < 3; ++i) {
        // Steps of 150 from -60 put HP, ATK and DEF at x = -60, 90 and 240, beside the banner
        // centred on -260.
        SceneObject* line = UIChild(header->GetTransform(), (std::string("Stat_") + statNames[i]).c_str(), {150, 36}, {-60.0f + 150 * i, -42});
        auto* icon = UIChild(line->GetTransform(), "Icon", {30, 30}, {-58, 0})->AddComponent<engine::Image>();
        icon->SetRaycastTarget(false);
        engine::Text* value = LeftAligned(Label(line->GetTransform(), "Value", {110, 36}, {18, 0}, 22), 22);
        // Readers of m_ListOfStat depend on the position in the list: 0 is HP, 1 is ATK, 2 is DEF.
        right.m_GuideBannerInfo.m_ListOfStat.push_back({icon, value});
    }
    SceneObject* stars = UIChild(header->GetTransform(), "Promotion", {300, 36}, {40, 2});
    // Five stars 60 apart, at x = -120, -60, 0, 60 and 120, so the row is centred on its parent.
    // They are stored left to right, and a rank can be shown by the index.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {32, 32}, {-120.0f + 60 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        right.m_GuidePromotionInfo.m_ListOfStar.emplace_back(star);
    }
    // Hidden until a guide is selected, so an item shown first does not have guide stats over its
    // icon.
    header->SetActive(false);
    auto* material = Page<InventoryMaterialPage>(t, "MaterialPage");
    BuildItemPage(*material);
    right.m_MaterialPage = material;
    auto* consumable = Page<InventoryConsumablePage>(t, "ConsumablePage");
    BuildItemPage(*consumable);
    // Sits below the places list, which is centred on -110 and 300 high and so ends at -260.
    // InventoryConsumableButton hides it for currencies.
    consumable->m_ItemButton.m_ObjectOfButton =
        Tap(consumable->GetTransform(), "UseButton", {260, 72}, {0, -300}, consumable, [](InventoryConsumablePage& p) { p.OnTouchUse(); }, "Use");
    right.m_ConsumablePage = consumable;
    auto* guide = Page<InventoryGuidePage>(t, "GuidePage");
    BuildGuidePage(*guide);
    right.m_GuidePage = guide;
    auto* chipset = Page<InventoryChipsetPage>(t, "ChipsetPage");
    // The chipset block ends with the description at y = -150, which leaves the space at -300 free
    // for the upgrade button added next.
    BuildChipsetBlock(chipset->GetTransform(), *chipset, chipset->m_ChipsetIcon, chipset->m_ChipsetName, chipset->m_ChipsetLevel,
                      chipset->m_ChipsetDesc, chipset->m_MainOption, chipset->m_SubOption, chipset->m_ChipsetLock,
                      &InventoryChipsetPage::OnTouchItemLock, &InventoryChipsetPage::OnTouchInfo);
    SceneObject* upgrade =
        Tap(chipset->GetTransform(), "UpgradeButton", {260, 72}, {0, -300}, chipset, [](InventoryChipsetPage& p) { p.OnTouchUpgrade(); });
    // No text yet: InventoryChipsetPage::UpdateUI chooses between the upgrade and option strings
    // by the chipset's level.
    chipset->m_ButtonText = Label(upgrade->GetTransform(), "Label", {260, 72}, {}, 26);
    right.m_ChipsetPage = chipset;
    (void)parent;
}

// Sort title and order arrow on the left, the buttons on the right.
InventoryBottomTab* BuildBottomTab(Transform* parent, engine::Vector2 corner, engine::Vector2 at, float width) {
    // The width is a parameter because the inventory uses 800 and the decomposition screen 1100.
    // Buttons are placed from the right end and the sort title from the left, so extra width opens
    // up in the middle.
    SceneObject* barObj = UIPinned(parent, "BottomTab", corner, {width, 60}, at);
    barObj->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    auto* bar = barObj->AddComponent<InventoryBottomTab>();
    Transform* bt = barObj->GetTransform();
    const std::pair<const char*, const char*> buttons[] = {
        {"FilterButton", "Filter"}, {"SortButton", "Sort"}, {"SelectAllButton", "All"}, {"DecompositionButton", "Break"}};
    for (int i = 0; i < 4; ++i) {
        // The index becomes the button kind, so the entries of buttons must stay in the order of
        // the kBUTTON_TYPE values. A reordered array would show one caption and run another
        // action.
        const kBUTTON kind = static_cast<kBUTTON>(i);
        // Buttons run from right to left, 130 apart. At width 800 they land at x = 330, 200, 70
        // and -60, so Filter is the outermost.
        SceneObject* button = Tap(bt, buttons[i].first, {120, 50}, {width / 2 - 70 - 130.0f * i, 0}, bar, [kind](InventoryBottomTab& b) {
            switch (kind) {
            case kBUTTON::Filter: b.OnTouchFilter(); break;
            case kBUTTON::Sort: b.OnTouchSort(); break;
            case kBUTTON::SelectAll: b.OnTouchSelectAll(); break;
            case kBUTTON::Decomposition: b.OnTouchDecomposition(); break;
            }
        }, buttons[i].second);
        // Only the select-all button carries a check mark, placed left of its caption.
        if (kind == kBUTTON::SelectAll)
            bar->m_ObjectOfSelectCheck = Mark(button->GetTransform(), "Check", {24, 24}, {-44, 0}, {0.3f, 0.75f, 0.4f, 1}, nullptr);
        // All four start hidden and are stored by kind, so the screen can switch on just the ones
        // that fit its current tab.
        button->SetActive(false);
        bar->m_ListOfButton.emplace_back(button);
    }
    // The order button is not in m_ListOfButton, so it stays visible when the others are hidden.
    SceneObject* order = Tap(bt, "OrderButton", {56, 50}, {-width / 2 + 40, 0}, bar, [](InventoryBottomTab& b) { b.OnTouchOrder(); });
    bar->m_ImageOfOrder = Mark(order->GetTransform(), "Arrow", {40, 40}, {}, {0.24f, 0.26f, 0.34f, 1}, "^");
    bar->m_TextOfSortingTitle = LeftAligned(Label(bt, "SortingTitle", {240, 50}, {-width / 2 + 200, 0}, 22), 22);
    return bar;
}

InventoryChipsetTopTab* BuildTypeBar(Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 at) {
    // Four toggles in a group, so choosing one type releases the previous one.
    SceneObject* barObj = UIPinned(parent, name, corner, {560, 56}, at);
    auto* bar = barObj->AddComponent<InventoryChipsetTopTab>();
    auto* group = barObj->AddComponent<engine::ToggleGroup>();
    // None stands for no filter here and gets the caption "All".
    const std::pair<ChipsetData::kTYPE_GROUP, const char*> types[] = {{ChipsetData::kTYPE_GROUP::None, "All"},
                                                                        {ChipsetData::kTYPE_GROUP::Atk, "ATK"},
                                                                        {ChipsetData::kTYPE_GROUP::Def, "DEF"},
                                                                        {ChipsetData::kTYPE_GROUP::Hp, "HP"}};
    // Slots are 130 wide and 140 apart: -210, -70, 70 and 210, centred on a bar 560 wide.
    float x = -210;
    for (const auto& [type, caption] : types) {
        const std::string slotName = std::string("Type_") + caption;
        SceneObject* slotObj = Panel(barObj->GetTransform(), slotName.c_str(), {130, 52}, {x, 0}, {0.24f, 0.26f, 0.34f, 1});
        x += 140;
        auto* slot = slotObj->AddComponent<InventoryChipsetTopTabSlot>();
        // The type must be on the slot before the toggle can report a change, because the slot's
        // handler knows its filter only from this field.
        slot->m_Type = type;
        auto* toggle = slotObj->AddComponent<engine::Toggle>();
        SceneObject* on = Mark(slotObj->GetTransform(), "On", {130, 52}, {}, {0.85f, 0.6f, 0.25f, 1}, nullptr);
        slot->m_ObjectOfOn = on;
        // The highlight starts off, so no type looks chosen until a toggle reports that it is on.
        on->SetActive(false);
        toggle->SetGroup(group);
        Label(slotObj->GetTransform(), "Label", {130, 52}, {}, 22, engine::kTEXT_ALIGNMENT::Center, caption);
        // The listener holds a Ref and checks it, so a change reported after the slot is destroyed
        // is ignored and no dangling pointer is used.
        engine::Ref<InventoryChipsetTopTabSlot> self(slot);
        toggle->OnValueChanged().AddListener([self](bool isOn) {
            if (InventoryChipsetTopTabSlot* s = self.Get()) s->OnValueChanged(isOn);
        });
        // Kept on the slot so that code can set the toggle as well as read it; the slots are
        // stored in display order, "All" first.
        slot->m_Toggle = toggle;
        bar->m_ListOfTopTabSlots.emplace_back(slot);
    }
    return bar;
}

// A vertical list that reuses its cells while scrolling. No cell prefab or item count is set here,
// so the screen has to supply them before anything appears.
engine::RecyclingScrollList* BuildGrid(Transform* parent, const char* name, engine::Vector2 size, int perLine) {
    SceneObject* view = UIChild(parent, name, size);
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // The number of cells in one line. With 14 between cells and 10 at each side, five cells in a
    // width of 800 have 800 - 20 - 56 = 724 to share.
    scroll->SetConstraintCount(perLine);
    scroll->SetSpacing({14, 14});
    scroll->SetPadding({10, 10, 10, 10});
    // The content starts as large as the view and is the object the list scrolls.
    scroll->SetContent(UIChild(view->GetTransform(), "Content", size)->GetTransform());
    return scroll;
}

// A clip of 0.2 seconds that plays once. It has no curves here, so it serves as timing for the
// screen's show and hide steps.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, const char* endAction) {
    auto clip = engine::AnimationClip::Create(name, 0.2f, engine::kWRAP_MODE::Once);
    // The event sits at the clip's last moment, so the action runs when the clip ends. Change the
    // length above and this time together; an event past the end would not be reached.
    if (endAction) clip->AddEvent(engine::AnimationEvent(0.2f, endAction));
    return clip;
}
} // namespace

// Fills a root that has just been created and sets each reference Inventory needs. Later siblings
// are drawn over earlier ones, so the full-size background comes first.
void BuildInventory(SceneObject& root, Inventory& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    // Only the hide clip carries an end action, since the screen has something left to do once it
    // has disappeared; showing needs no follow-up.
    screen.m_Animation = UIClips(root, {Clip(Inventory::kSHOW_ANIMATION, nullptr), Clip(Inventory::kHIDE_ANIMATION, Inventory::kEND_ANIMATION_ACTION)});
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
    LeftAligned(Label(header->GetTransform(), "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center, "Inventory"), 40);
    Tap(header->GetTransform(), "BackButton", {140, 70}, {-380, 0}, &screen, [](Inventory& s) { s.OnTouchBack(); }, "Back");
    Tap(header->GetTransform(), "HomeButton", {140, 70}, {-220, 0}, &screen, [](Inventory& s) { s.OnTouchHome(); }, "Home");

    // The owned count or the currencies, at the top right.
    SceneObject* topObj = UIPinned(t, "TopTab", UIAnchor::kTOP_RIGHT, {600, 70}, {-30, -20});
    auto* top = topObj->AddComponent<InventoryTopTab>();
    SceneObject* assets = UIChild(topObj->GetTransform(), "Assets", {600, 70});
    // The row grows leftwards from the corner: gold at 0, the next currency at -260.
    float slotX = 0;
    for (const auto kind : {CommonAssetSlot::kASSETS::Gold, CommonAssetSlot::kASSETS::Leptonium}) {
        CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), slotX);
        // A slot that cannot be created is skipped without moving slotX, so the next one takes its
        // place and leaves no gap.
        if (!slot) continue;
        slot->SetAssetType(kind);
        screen.m_AssetSlots.emplace_back(slot);
        slotX -= 260;
    }
    top->m_ObjectOfTopAssetsBar = assets;
    SceneObject* amount = UIChild(topObj->GetTransform(), "Amount", {600, 70});
    top->m_ObjectOfTopAmounText = amount;
    top->m_TextOfAmountType = UITextStyle(Label(amount->GetTransform(), "Type", {320, 70}, {-100, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Right);
    top->m_TextOfAmountValue = LeftAligned(Label(amount->GetTransform(), "Value", {220, 70}, {200, 0}, 26), 26);
    // The amount text lies over the same area as the currencies, so it starts hidden and the
    // currencies are what shows first.
    amount->SetActive(false);
    screen.m_TopTab = top;

    // The tabs down the left edge.
    SceneObject* leftObj = UIPinned(t, "LeftTab", UIAnchor::kLEFT, {200, 460}, {20, 40});
    auto* left = leftObj->AddComponent<InventoryLeftTab>();
    const std::pair<kTAB, const char*> tabs[] = {
        {kTAB::Material, "Materials"}, {kTAB::Guide, "Guides"}, {kTAB::Chipset, "Chipsets"}, {kTAB::Consumable, "Consumables"}};
    // Tabs are 100 high with a step of 114: y = 170, 56, -58 and -172. Their order is purely the
    // order of the tabs array, since each slot carries its own kTAB.
    float y = 170;
    for (const auto& [tab, caption] : tabs) {
        const std::string name = std::string("Tab_") + caption;
        // The slot component is added only after the button exists, so the handler looks it up by
        // tab at touch time. The tab is copied with an init capture, as a structured binding
        // cannot be captured by name in older C++ standards.
        SceneObject* slotObj = Tap(leftObj->GetTransform(), name.c_str(), {190, 100}, {0, y}, left, [tab = tab](InventoryLeftTab& bar) {
            if (InventoryLeftTabSlot* slot = bar.Slot(tab)) slot->OnTouch();
        });
        y -= 114;
        auto* slot = slotObj->AddComponent<InventoryLeftTabSlot>();
        slot->m_Tab = tab;
        // On and Off cover the whole button, and the caption is added after them so that it stays
        // readable on top of either.
        slot->m_ObjectOfSlotOn = Mark(slotObj->GetTransform(), "On", {190, 100}, {}, {0.85f, 0.6f, 0.25f, 1}, nullptr);
        slot->m_ObjectOfSlotOff = Mark(slotObj->GetTransform(), "Off", {190, 100}, {}, {0.24f, 0.26f, 0.34f, 1}, nullptr);
        Label(slotObj->GetTransform(), "Caption", {190, 100}, {}, 24, engine::kTEXT_ALIGNMENT::Center, caption);
        left->m_ListOfTabSlots.emplace_back(slot);
    }
    screen.m_LeftTab = left;

    // The list: five cells a line, the type bar above it, the bar below.
    SceneObject* list = UIPinned(t, "List", UIAnchor::kLEFT, {800, 760}, {240, -10});
    list->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    screen.m_ScrollOfItem = BuildGrid(list->GetTransform(), "Scroll", {800, 760}, 5);
    SceneObject* none = UIChild(list->GetTransform(), "None", {600, 80});
    Label(none->GetTransform(), "Label", {600, 80}, {}, 28, engine::kTEXT_ALIGNMENT::Center, "Nothing here");
    // The empty message starts hidden, so it does not flash up before the list has been counted.
    none->SetActive(false);
    screen.m_ObjectOfNone = none;
    InventoryChipsetTopTab* types = BuildTypeBar(t, "ChipsetTopTab", UIAnchor::kTOP_LEFT, {240, -110});
    // The type bar applies to chipsets alone, so it is off until that tab is opened.
    types->GetSceneObject()->SetActive(false);
    screen.m_ChipsetTopTab = types;
    // Refers to the same object as m_ChipsetTopTab: one reference for switching visibility, the
    // other for the filter logic.
    screen.m_ObjectOfRuneToggle = types->GetSceneObject();
    screen.m_BottomTab = BuildBottomTab(t, UIAnchor::kBOTTOM_LEFT, {240, 20}, 800);

    SceneObject* rightObj = UIPinned(t, "RightTab", UIAnchor::kRIGHT, {800, 880}, {-30, -40});
    rightObj->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    auto* right = rightObj->AddComponent<InventoryRightTab>();
    // Runs before the tab is handed to the screen, so its pages already exist when Inventory first
    // uses m_RightTab, for instance to set the lock callback.
    BuildRightTab(t, *right);
    screen.m_RightTab = right;
    // The whole right panel is registered as a page object, background included, so hiding it
    // leaves nothing of the panel behind.
    screen.m_ObjectOfPage.emplace_back(rightObj);
}

namespace {
// The left side shows the record touched last, the right side the candidates, the bar and the
// expected result. The left side reuses the guide and chipset blocks of the inventory with
// DecompositionLeftTab as owner, so a layout change in those blocks shows up on both screens.
void BuildDecomposition(SceneObject& root, InventoryDecomposition& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
    LeftAligned(Label(header->GetTransform(), "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center, "Decomposition"), 40);
    Tap(header->GetTransform(), "BackButton", {140, 70}, {-380, 0}, &screen, [](InventoryDecomposition& s) { s.OnTouchBack(); }, "Back");
    Tap(header->GetTransform(), "HomeButton", {140, 70}, {-220, 0}, &screen, [](InventoryDecomposition& s) { s.OnTouchHome(); }, "Home");
    Tap(header->GetTransform(), "HelpButton", {100, 70}, {-80, 0}, &screen, [](InventoryDecomposition& s) { s.OnTouchHelp(); }, "?");

    // The last touched record on the left.
    SceneObject* leftObj = UIPinned(t, "LeftTab", UIAnchor::kLEFT, {720, 880}, {20, -40});
    leftObj->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    auto* left = leftObj->AddComponent<DecompositionLeftTab>();
    Transform* lt = leftObj->GetTransform();
    // The only one of the three left views that starts active, so the screen opens with the prompt
    // until a record is touched.
    SceneObject* none = UIChild(lt, "None", {640, 100});
    Label(none->GetTransform(), "Label", {640, 100}, {}, 28, engine::kTEXT_ALIGNMENT::Center, "Touch a record to see it here");
    left->m_ObjectOfNone = none;
    SceneObject* guide = UIChild(lt, "GuideInfo", {720, 880});
    left->m_ObjectOfGuideInfo = guide;
    Transform* gt = guide->GetTransform();
    // Name, banner, subtitle and stars are laid out separately from BuildRightTab, since this view
    // has no grade marks or stats.
    left->m_GuideName.m_ObjectOfName = UIChild(gt, "Name", {660, 56}, {0, 400});
    left->m_GuideName.m_TextOfName = LeftAligned(Label(left->m_GuideName.m_ObjectOfName->GetTransform(), "Text", {600, 56}, {20, 0}, 32), 32);
    auto* banner = UIChild(gt, "Banner", {160, 120}, {-240, 300})->AddComponent<engine::Image>();
    banner->SetRaycastTarget(false);
    left->m_GuideBannerInfo.m_ImageOfBanner = banner;
    left->m_GuideSubTitleInfo.m_TextOfSubTitle = LeftAligned(Label(gt, "SubTitle", {420, 40}, {110, 330}, 24), 24);
    SceneObject* stars = UIChild(gt, "Promotion", {300, 40}, {40, 280});
    // The same five positions as in the inventory header, with slightly larger stars.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {36, 36}, {-120.0f + 60 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        left->m_GuidePromotionInfo.m_ListOfStar.emplace_back(star);
    }
    // Starts at 200, not 250 as on the inventory page, to clear the banner and stars above it; the
    // skill column then lies at 200 - 280 = -80.
    BuildGuideBlock(gt, *left, left->m_GuideTeamTypeInfo, left->m_GuideTypeInfo, left->m_GuideLimitBreakInfo, left->m_GuideLock,
                    left->m_GuideDesc, &DecompositionLeftTab::OnTouchGuideLock, 200);
    // Guide and chipset views fill the same 720 by 880 area, so both stay off until the touched
    // record decides which one to show.
    guide->SetActive(false);
    SceneObject* chipset = UIChild(lt, "ChipsetInfo", {720, 880});
    left->m_ObjectOfChipsetInfo = chipset;
    BuildChipsetBlock(chipset->GetTransform(), *left, left->m_ChipsetIcon, left->m_ChipsetName, left->m_ChipsetLevel, left->m_ChipsetDesc,
                      left->m_MainOption, left->m_SubOption, left->m_ChipsetLock, &DecompositionLeftTab::OnTouchChipsetLock,
                      &DecompositionLeftTab::OnTouchChipsetInfo);
    chipset->SetActive(false);
    screen.m_LeftTab = left;

    // The candidates, the preview and the counter on the right.
    InventoryChipsetTopTab* types = BuildTypeBar(t, "ChipsetTopTab", UIAnchor::kTOP_RIGHT, {-540, -110});
    // Off at first; only chipset candidates can be filtered by these types.
    types->GetSceneObject()->SetActive(false);
    screen.m_ChipsetTopTab = types;
    screen.m_ObjectOfChipsetTopTab = types->GetSceneObject();
    // A child of the type bar, so it appears and disappears with it. The bar reaches from -280 to
    // 280, and at 320 with a width of 64 the button begins at 288, just past its right end.
    Tap(types->GetTransform(), "InformationButton", {64, 52}, {320, 0}, &screen, [](InventoryDecomposition& s) { s.OnTouchInformation(); }, "i");
    SceneObject* list = UIPinned(t, "List", UIAnchor::kTOP_RIGHT, {1100, 480}, {-30, -180});
    list->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    // Seven cells a line, as this list is 1100 wide against 800 in the inventory.
    screen.m_Scroll = BuildGrid(list->GetTransform(), "Scroll", {1100, 480}, 7);
    // Placed right under the list, which starts at -180 and is 480 high: -180 - 480 = -660, and 12
    // more as a gap. Changing the list's height means changing this offset.
    screen.m_BottomTab = BuildBottomTab(t, UIAnchor::kTOP_RIGHT, {-30, -672}, 1100);
    SceneObject* result = UIPinned(t, "Result", UIAnchor::kBOTTOM_RIGHT, {1100, 250}, {-30, 20});
    result->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    LeftAligned(Label(result->GetTransform(), "Title", {400, 40}, {-330, 100}, 24, engine::kTEXT_ALIGNMENT::Center, "You receive"), 24);
    // The count is right-aligned at the far end of the title line, so it can grow to the left
    // without leaving the panel.
    screen.m_TextOfSlotCount = UITextStyle(Label(result->GetTransform(), "Count", {300, 40}, {380, 100}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
    // An empty row for the preview cells, shifted 150 to the left to keep the decompose button at
    // x = 390 clear.
    screen.m_ObjectOfResultGrid = Row(result->GetTransform(), "Grid", {760, 150}, {-150, -20}, 14);
    Tap(result->GetTransform(), "DecompositionButton", {260, 90}, {390, -40}, &screen, [](InventoryDecomposition& s) { s.OnTouchDecomposition(); },
        "Decompose");
}

// A confirmation window with two rows, the records to break down above and what they yield below,
// both filled at run time.
void BuildAlarm(SceneObject& root, DecompositionAlarmPopup& popup) {
    UIStretch(root.GetTransform());
    // The root covers the whole screen with a dark, partly transparent image, so the screen behind
    // is dimmed and the image takes touches meant for it.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(root.GetTransform(), "Window", {1200, 760});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();
    popup.m_TextOfDecompositionType = Label(w, "Title", {1100, 60}, {0, 320}, 32);
    Label(w, "RecordsTitle", {1100, 36}, {0, 262}, 22, engine::kTEXT_ALIGNMENT::Center, "To decompose");
    popup.m_ObjectOfInventorySlot = Row(w, "Records", {1100, 150}, {0, 170}, 12);
    Label(w, "ResultTitle", {1100, 36}, {0, 70}, 22, engine::kTEXT_ALIGNMENT::Center, "You receive");
    popup.m_ObjectOfResultGrid = Row(w, "Result", {1100, 150}, {0, -24}, 12);
    SceneObject* alarm = Panel(w, "Alarm", {1100, 70}, {0, -150}, {0.45f, 0.16f, 0.16f, 0.9f});
    // The box is referenced separately from its text, so the warning can be left out with its red
    // background.
    popup.m_ObjectOfAlarm = alarm;
    popup.m_TextOfAlarm = Label(alarm->GetTransform(), "Text", {1080, 64}, {}, 24);
    // Cancel goes through OnEscapeEvent, so the button and the escape action close the popup in
    // the same way.
    Tap(w, "CancelButton", {260, 80}, {-170, -290}, &popup, [](DecompositionAlarmPopup& p) { p.OnEscapeEvent(); }, "Cancel");
    Tap(w, "ConfirmButton", {260, 80}, {170, -290}, &popup, [](DecompositionAlarmPopup& p) { p.OnTouchConfirm(); }, "Decompose");
}
} // namespace

// One call covers the inventory and the cells, popups and screens listed here. A new popup opened
// from these pages needs its own line, or to be registered elsewhere, before it can be created.
void Inventory::RegisterTemplate() {
    InventoryItemSlot::RegisterTemplate();
    InventoryGetInfoSlot::RegisterTemplate();
    InventoryGuideDesc::RegisterTemplates();
    CommonAssetSlot::RegisterTemplate();
    InventorySortingPopup::RegisterTemplate();
    InventoryFilteringPopup::RegisterTemplate();
    // This call registers the alarm and alert popups as well, so they are not repeated in this
    // list.
    InventoryDecomposition::RegisterTemplate();
    InventoryUsePopup::RegisterTemplate();
    ChipsetUpgrade::RegisterTemplate();
    ChipsetProbPopup::RegisterTemplate();
    InventoryGuideDetail::RegisterTemplate();
    TipPopup::RegisterTemplate();
    // The main screen goes on the UI canvas, while the decomposition screen and its alarm popup go
    // on the popup canvas. The builder's argument type must match the class given as template
    // argument.
    RegisterScreenTemplate<Inventory>(kTAG::UICanvas, std::function<void(SceneObject&, Inventory&)>(BuildInventory));
}

// Its two popups come along with the screen, so code that needs decomposition without the
// inventory can call this alone.
void InventoryDecomposition::RegisterTemplate() {
    DecompositionAlarmPopup::RegisterTemplate();
    DecompositionAlertPopup::RegisterTemplate();
    RegisterScreenTemplate<InventoryDecomposition>(kTAG::PopupCanvas,
                                                   std::function<void(SceneObject&, InventoryDecomposition&)>(BuildDecomposition));
}

void DecompositionAlarmPopup::RegisterTemplate() {
    RegisterScreenTemplate<DecompositionAlarmPopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, DecompositionAlarmPopup&)>(BuildAlarm));
}
