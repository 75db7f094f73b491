/*
 * Builds the story archive screen, its chapter popup and the rows of the side story and episode
 * lists, object by object in code. The two RegisterTemplate methods at the end tie a path or a
 * screen class to a builder in the unnamed namespace. A builder places children at fixed sizes,
 * hooks taps to methods of the component and stores the widgets in that component's fields, which
 * is where code such as CollectionStorySideSlot::UpdateUI finds them later. Fixed texts are
 * written here, and the changing ones are left empty.
 */
#include <functional>
#include <string>

#include "client/features/collection/CollectionStory.h"
#include "client/features/collection/CollectionStorySideSlot.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/ui/badges/RedDotComponents.h"
#include "engine/ui/Mask.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

constexpr int kTEXT_STORY = 352010;
constexpr int kTEXT_TAB_MAIN = 352151;
constexpr int kTEXT_TAB_SIDE = 352152;
constexpr int kTEXT_PLAY = 352153;
// Used both to register the row's builder and as the path the screen gets for its list, so the two
// cannot drift apart. The episode path below works the same way.
constexpr const char* kSIDE_SLOT_PATH = "Prefabs/Collection/Elements/CollectionStorySideSlot";
constexpr const char* kEPISODE_SLOT_PATH = "Prefabs/Collection/Elements/CollectionStoryChapterListSlot";
constexpr Vector2 kSIDE_SLOT_SIZE{1760, 150};
constexpr Vector2 kEPISODE_SLOT_SIZE{1100, 120};

using templatebricks::Caption;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, engine::Color colour = UIPalette::kINK, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, colour, text, false);
}

using templatebricks::Picture;

// The caption sits in a label 12 by 8 smaller than the button, so a 140 by 100 button gets a 128
// by 92 label. An empty caption makes no label at all.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), UIPalette::kPAPER);
    if (!caption.empty()) Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {0, 0}, 32, Align::Center,
                                UIPalette::kINK, caption);
    return button;
}

using templatebricks::Call;

// A list that scrolls up and down over `root`, its cells laid out by the list.
engine::RecyclingScrollList* List(Transform* root, Vector2 spacing) {
    SceneObject* view = UIChild(root, "Scroll", {});
    UIStretch(view->GetTransform());
    view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.15f});
    // The mask keeps cells that scroll past the edge from showing outside the view, and it works
    // from the faint image added just before it.
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetHorizontal(false);
    // Content starts with no size and hangs from the top edge. It must be a child of the view,
    // which is also the viewport set below.
    SceneObject* content = UIPinned(view->GetTransform(), "Content", UIAnchor::kTOP, {0, 0}, {0, 0});
    scroll->SetContent(content->GetTransform());
    scroll->SetViewport(view->GetTransform());
    scroll->SetSpacing(spacing);
    return scroll;
}

// Takes a bare root, so it sets the rect flag and size and adds the slot component itself. The
// widget fields of the slot are filled here, and UpdateUI later writes sprites, texts and colours
// through them.
void BuildSideSlot(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta(kSIDE_SLOT_SIZE);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    auto* slot = root.AddComponent<CollectionStorySideSlot>();
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(*slot, [](CollectionStorySideSlot& s) { s.OnTouch(); }));
    SceneObject* band = UIPinned(r, "GradeBand", UIAnchor::kLEFT, {620, 150}, {0, 0});
    // Raycasts are off so that a tap on the band reaches the row's own button. The gradient's two
    // colours come later from UpdateGrade.
    band->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_GradientOfGrade = band->AddComponent<UIGradient>();
    slot->m_GradientOfGrade->GradientType = UIGradient::kTYPE::Horizontal;
    // White leaves a sprite's own colours alone. The esper picture keeps it, while the grade, name
    // bar and bottom strip below are tinted by UpdateGrade.
    slot->m_ImageOfEsper = Picture(r, "Esper", UIAnchor::kLEFT, {240, 140}, {8, 0}, UIPalette::kWHITE);
    slot->m_ImageOfGrade = Picture(r, "Grade", UIAnchor::kLEFT, {110, 110}, {270, 0}, UIPalette::kWHITE);
    slot->m_ImageOfEsperNameDeco = Picture(r, "NameDeco", UIAnchor::kLEFT, {10, 90}, {400, 0}, UIPalette::kWHITE);
    // The name runs from 430 to 1190, and the count, 420 wide and 150 in from the right of a 1760
    // row, starts at 1190. Widening either one makes them overlap.
    slot->m_TextOfName = Label(r, "Name", UIAnchor::kLEFT, {760, 80}, {430, 0}, 44, Align::Left, UIPalette::kPAPER);
    slot->m_TextOfCount = Label(r, "Count", UIAnchor::kRIGHT, {420, 80}, {-150, 0}, 38, Align::Right, UIPalette::kPAPER);
    slot->m_ImageOfGradeDeco = Picture(r, "GradeDeco", UIAnchor::kBOTTOM, {1760, 12}, {0, 0}, UIPalette::kWHITE);
    SceneObject* lock = UIPinned(r, "Lock", UIAnchor::kRIGHT, {90, 90}, {-30, 0});
    lock->AddComponent<engine::Image>()->SetColor(UIPalette::kINK);
    Label(lock->GetTransform(), "Mark", UIAnchor::kCENTER, {90, 90}, {0, 0}, 48, Align::Center, UIPalette::kPAPER, "X");
    // The whole object is stored, not its image, because UpdateUI switches the mark and its board
    // on and off together.
    slot->m_ObjectOfLock = lock;
    SceneObject* dot = UIPinned(r, "RedDot", UIAnchor::kTOP_RIGHT, {28, 28}, {-6, -6});
    dot->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    auto* manual = dot->AddComponent<RedDotManualComponent>();
    // The {0} leaves a place for the number UpdateUI hands to Initialize, which is 0 or the
    // actor's index.
    manual->m_RedDotKey = "GuidingStory.Slot_{0}";
    slot->m_RedDot = manual;
}

// Built like the side row from a bare root. Along the 1100 width the number box takes 0 to 140,
// the icon 160 to 240, the title 260 to 900 and Play 902 to 1082, so there is no room to widen the
// title.
void BuildEpisodeSlot(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta(kEPISODE_SLOT_SIZE);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    auto* slot = root.AddComponent<CollectionStoryChapterListSlot>();
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(*slot, [](CollectionStoryChapterListSlot& s) { s.OnTouch(); }));
    SceneObject* numberBox = UIPinned(r, "NumberBG", UIAnchor::kLEFT, {140, 120}, {0, 0});
    slot->m_ImageOfNumberBGDeco = numberBox->AddComponent<engine::Image>();
    slot->m_ImageOfNumberBGDeco->SetRaycastTarget(false);
    slot->m_TextOfStoryNumber = Label(numberBox->GetTransform(), "Number", UIAnchor::kCENTER, {130, 90}, {0, 0}, 52, Align::Center, UIPalette::kWHITE);
    slot->m_ImageOfStoryIcon = Picture(r, "Icon", UIAnchor::kLEFT, {80, 80}, {160, 0}, UIPalette::kWHITE);
    slot->m_TextOfStoryName = Label(r, "Title", UIAnchor::kLEFT, {640, 80}, {260, 0}, 38, Align::Left, UIPalette::kWHITE);
    // Play is a picture with a caption and has no button of its own. The tap is handled by the
    // button on the row's root.
    SceneObject* play = UIPinned(r, "Play", UIAnchor::kRIGHT, {180, 84}, {-18, 0});
    play->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    Label(play->GetTransform(), "Label", UIAnchor::kCENTER, {170, 76}, {0, 0}, 32, Align::Center, UIPalette::kWHITE, Caption(kTEXT_PLAY));
    slot->m_ObjectOfPlayButton = play;
}

// Makes one tab with two complete looks laid over each other, so that choosing a tab is a matter
// of showing one look and hiding the other. The caption is written into both.
CollectionStoryLeftTabSlot* TabSlot(Transform* parent, const char* name, CollectionStory::kTAB_TYPE type, Vector2 position, int caption) {
    SceneObject* root = UIPinned(parent, name, UIAnchor::kLEFT, {340, 90}, position);
    // A fully clear image gives the button an area to be tapped, since both looks have raycasts
    // turned off.
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* slot = root->AddComponent<CollectionStoryLeftTabSlot>();
    // Kept as an int in the slot, so the enum's values must survive the cast both ways.
    slot->m_TabType = static_cast<int>(type);
    root->AddComponent<engine::Button>()->OnClick().AddListener(Call(*slot, [](CollectionStoryLeftTabSlot& s) { s.OnTouch(); }));
    auto look = [&](const char* lookName, engine::Color back, engine::Color ink) {
        SceneObject* l = UIChild(root->GetTransform(), lookName, {});
        UIStretch(l->GetTransform());
        l->AddComponent<engine::Image>()->SetColor(back);
        l->GetComponent<engine::Image>()->SetRaycastTarget(false);
        Label(l->GetTransform(), "Label", UIAnchor::kCENTER, {320, 80}, {0, 0}, 36, Align::Center, ink, Caption(caption));
        return l;
    };
    slot->m_ObjectOfSlotOn = look("On", UIPalette::kBLUE, UIPalette::kWHITE);
    slot->m_ObjectOfSlotOff = look("Off", UIPalette::kBAR, UIPalette::kPAPER);
    // Comes after both looks are stored, and leaves the tab unselected until the screen picks one.
    slot->SetOn(false);
    return slot;
}

// Lays out the title, back and home buttons, the two tabs and one page per tab. Tabs are 340 wide
// and 370 apart, so the second ends at 710 inside the 720 wide strip.
void BuildArchive(SceneObject& root, CollectionStory& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACKDROP);
    Label(r, "Title", UIAnchor::kTOP, {900, 90}, {0, -25}, 52, Align::Center, UIPalette::kPAPER, Caption(kTEXT_STORY));
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {140, 100}, {30, -20}, Call(screen, [](CollectionStory& s) { s.OnEscapeEvent(); }), "<");
    Tappable(r, "Home", UIAnchor::kTOP_RIGHT, {140, 100}, {-30, -20}, Call(screen, [](CollectionStory& s) { s.OnTouchHome(); }), "H");

    SceneObject* tabs = UIPinned(r, "LeftTab", UIAnchor::kTOP_LEFT, {720, 90}, {80, -140});
    auto* tab = tabs->AddComponent<CollectionStoryLeftTab>();
    tab->m_ListOfTabSlots.emplace_back(TabSlot(tabs->GetTransform(), "MainStory", CollectionStory::kTAB_TYPE::MainStory, {0, 0}, kTEXT_TAB_MAIN));
    tab->m_ListOfTabSlots.emplace_back(TabSlot(tabs->GetTransform(), "SideStory", CollectionStory::kTAB_TYPE::SideStory, {370, 0}, kTEXT_TAB_SIDE));
    screen.m_LeftTab = tab;

    // Both pages take the same place and start hidden, so the screen has to switch one on before a
    // list can be seen.
    auto page = [&](const char* name) {
        SceneObject* p = UIPinned(r, name, UIAnchor::kBOTTOM, {1800, 820}, {0, 30});
        p->SetActive(false);
        return p;
    };
    SceneObject* chapters = page("ChapterList");
    screen.m_ObjectOfChapterList = chapters;
    screen.m_ScrollOfChapterList = List(chapters->GetTransform(), {0, 20});
    // This row's path comes from PrefabPaths, while the side story row uses the constant whose
    // builder is registered below.
    screen.m_ObjectOfChapterListSlot = PrefabPaths::GetPath("StageChapterSlot");
    SceneObject* side = page("SideStory");
    screen.m_ObjectOfSideStory = side;
    screen.m_ScrollOfSideStory = List(side->GetTransform(), {0, 16});
    screen.m_ObjectOfSideStorySlot = kSIDE_SLOT_PATH;
}

// Puts the chapter's picture on the left of a framed board and its number, name and episode list
// on the right. The list is 1120 wide, just enough for the 1100 wide episode rows.
void BuildChapterList(SceneObject& root, CollectionStoryChapterListPopup& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    SceneObject* board = UIChild(r, "Board", {1700, 940}, {0, 0});
    UIPopupFrame(board->GetTransform());
    Transform* b = board->GetTransform();
    popup.m_ImageOfChapter = Picture(b, "Chapter", UIAnchor::kLEFT, {480, 860}, {40, 0}, UIPalette::kWHITE);
    popup.m_TextOfChapterNumber = Label(b, "Number", UIAnchor::kTOP_LEFT, {700, 70}, {560, -40}, 40, Align::Left, UIPalette::kBLUE);
    // Starts 110 below the top, where the 90 high buttons placed 20 down end, so a long name can
    // run beneath them without touching.
    popup.m_TextOfChapterName = Label(b, "Name", UIAnchor::kTOP_LEFT, {900, 80}, {560, -110}, 46, Align::Left, UIPalette::kPAPER);
    Tappable(b, "Back", UIAnchor::kTOP_RIGHT, {110, 90}, {-20, -20}, Call(popup, [](CollectionStoryChapterListPopup& p) { p.OnEscapeEvent(); }), "X");
    Tappable(b, "Home", UIAnchor::kTOP_RIGHT, {110, 90}, {-150, -20}, Call(popup, [](CollectionStoryChapterListPopup& p) { p.OnTouchHome(); }), "H");
    // With 700 of height and 40 of margin on a 940 board, the list begins 200 below the top, 10
    // under the chapter name.
    SceneObject* list = UIPinned(b, "Episodes", UIAnchor::kBOTTOM_RIGHT, {1120, 700}, {-40, 40});
    popup.m_ScrollRect = List(list->GetTransform(), {0, 14});
    popup.m_ObjectOfSlot = kEPISODE_SLOT_PATH;
}
} // namespace

// Registers the row before the screen whose list asks for it. The check lets this be called again
// without registering the row's path twice.
void CollectionStory::RegisterTemplate() {
    if (!engine::Resources::HasTemplate(kSIDE_SLOT_PATH)) engine::Resources::RegisterTemplate(kSIDE_SLOT_PATH, BuildSideSlot);
    RegisterScreenTemplate<CollectionStory>(kTAG::UICanvas, BuildArchive);
}

// Follows the same order as the archive: the episode row first, then the popup that lists it. The
// popup goes on the popup canvas, not the screen canvas.
void CollectionStoryChapterListPopup::RegisterTemplate() {
    if (!engine::Resources::HasTemplate(kEPISODE_SLOT_PATH)) engine::Resources::RegisterTemplate(kEPISODE_SLOT_PATH, BuildEpisodeSlot);
    RegisterScreenTemplate<CollectionStoryChapterListPopup>(kTAG::PopupCanvas, BuildChapterList);
}
