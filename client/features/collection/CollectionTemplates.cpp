/*
 * Builds the object trees of the character archive: the menu, the esper and guide lists, the
 * viewer with its pages, the zoom and cut scene popups, and the illustration gallery with its
 * player. RegisterCollectionArchiveTemplates at the end ties each builder here to a class or a
 * path. The builders share small helpers for labels, buttons, clips and the growth widgets, and
 * the viewer's pages have builders of their own. What a builder makes is handed over through the
 * component's fields, so a field must be set here before the component's own code can use the
 * widget. Children made later are drawn in front of earlier ones, which makes the order of many
 * steps matter.
 */
#include "client/features/collection/CollectionTemplates.h"

#include <functional>
#include <string>

#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionCharacterCutScene.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionIllustPlayPopup.h"
#include "client/story/SkeletonMosaic.h"
#include "client/features/collection/CollectionCharacterList.h"
#include "client/features/collection/CollectionMenuFullPopup.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/CharacterInformationPopups.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/collection/UIPanController.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

// Clip lengths in seconds. The events that end a hide are placed by these lengths too, so a longer
// clip also delays its event.
constexpr float kCLIP_SHOW = 0.25f;
constexpr float kCLIP_HIDE = 0.2f;
constexpr float kCLIP_BUTTON = 0.2f;
constexpr int kTEXT_ARCHIVE = 49005;
// Text numbers that Caption turns into words. This one is also declared with the same value in the
// story templates, each copy being private to its file, so a change has to be made in both.
constexpr int kTEXT_STORY = 352010;
constexpr int kTEXT_ILLUST = 352003;
// The viewer's captions.
constexpr int kTEXT_TAB_PROFILE = 330104;
constexpr int kTEXT_TAB_DETAIL = 330105;
constexpr int kTEXT_TAB_SKILL = 330106;
constexpr int kTEXT_TAB_IMPRINT = 330107;
constexpr int kTEXT_TAB_GUIDES = 330108;
constexpr int kTEXT_FACE = 330109;
constexpr int kTEXT_HIDE = 330110;
constexpr int kTEXT_ZOOM = 330111;
constexpr int kTEXT_COSTUME = 330112;
constexpr int kTEXT_ILLUST_CHAPTER = 330240;
constexpr int kTEXT_ILLUST_GUIDING = 330241;
constexpr int kTEXT_ILLUST_EVENT = 330242;
constexpr int kTEXT_ILLUST_SET = 330243;
constexpr int kTEXT_ILLUST_REMOVE = 330244;

// The image of an object already placed, taking no taps.
engine::Image* UIStretchImage(SceneObject* obj) {
    auto* image = obj->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

using templatebricks::Caption;

// Labels come out in ink, the colour for pale boards. Callers that put one on a dark or blue board
// repaint it with SetColor.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK, text, false);
}

// Without a caption no label is made, which lets a caller add one it can keep a pointer to, as
// CaptionButton and the sort button do. With one, the label is 12 by 8 smaller than the button.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position,
                      std::function<void()> tap, const std::string& caption = {}, float fontSize = 30) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), UIPalette::kPAPER);
    if (!caption.empty())
        Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {0, 0}, fontSize, Align::Center, caption);
    return button;
}

using templatebricks::Call;

// The top bar every archive screen has: back, title, home.
engine::Text* TopBar(Transform* root, std::function<void()> back, std::function<void()> home, const std::string& title) {
    SceneObject* bar = UIChild(root, "TopBar", {0, 96});
    Transform* b = bar->GetTransform();
    // The anchors span the full top edge, so the bar's width of 0 means nothing beyond the
    // parent's width, and the pivot at the top lets its 96 hang downward.
    b->SetAnchorMin({0, 1});
    b->SetAnchorMax({1, 1});
    b->SetPivot({0.5f, 1});
    bar->AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    Tappable(b, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10}, std::move(back), "<", 40);
    engine::Text* text = Label(b, "Title", UIAnchor::kTOP_LEFT, {700, 76}, {160, -10}, 40, Align::Left, title);
    text->SetColor(UIPalette::kPAPER);
    // An empty function means the screen has no home button, as in BuildRotation. The test has to
    // come before the move, which leaves the function's content unspecified.
    if (home) Tappable(b, "Home", UIAnchor::kTOP_RIGHT, {120, 76}, {-16, -10}, std::move(home), "H", 40);
    return text;
}

// Makes a clip that plays once and carries at most one event. A negative eventAt stands for the
// end of the clip: with 0.2 seconds and no time given the event fires at 0.2, while an eventAt of
// 0 would fire it at the start. No curves are added, so the clip serves for its length and its
// event.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float seconds, const char* endEvent = nullptr,
                                            float eventAt = -1) {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    if (endEvent) clip->AddEvent(engine::AnimationEvent(eventAt < 0 ? seconds : eventAt, endEvent));
    return clip;
}

// Builds the entrance menu: a backdrop, the top bar and a row of four buttons made from the table
// below. A further entry in the table also needs the starting x worked out again.
void BuildMenu(SceneObject& root, CollectionMenuFullPopup& menu) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), UIPalette::kBACKDROP, true);
    menu.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    TopBar(r, Call(menu, [](CollectionMenuFullPopup& m) { m.OnEscapeEvent(); }),
           Call(menu, [](CollectionMenuFullPopup& m) { m.OnTouchHome(); }), Caption(kTEXT_ARCHIVE));

    struct Entry {
        const char* name;
        CollectionMenuButton::kTAB_TYPE type;
        int caption;
    };
    const Entry entries[] = {{"Esper", CollectionMenuButton::kTAB_TYPE::Esper, CollectionCharacterListPopup::kESPER_STRING},
                             {"Guide", CollectionMenuButton::kTAB_TYPE::Guide, CollectionCharacterListPopup::kGUIDE_STRING},
                             {"Story", CollectionMenuButton::kTAB_TYPE::Story, kTEXT_STORY},
                             {"Illust", CollectionMenuButton::kTAB_TYPE::Illust, kTEXT_ILLUST}};
    constexpr float kWIDTH = 330;
    constexpr float kGAP = 30;
    // Centres four buttons that are 360 apart from middle to middle: they land at -540, -180, 180
    // and 540. The factor 1.5 is half of the three steps between four buttons.
    float x = -1.5f * (kWIDTH + kGAP);
    for (const Entry& entry : entries) {
        SceneObject* obj = UIChild(r, entry.name, {kWIDTH, 440}, {x, -40});
        x += kWIDTH + kGAP;
        auto* button = obj->AddComponent<CollectionMenuButton>();
        button->m_TabType = entry.type;
        // The clip's name is built from the entry's name and kept in the button, so the clip made
        // on the next line and the name played later are the same string.
        button->m_AnimationNameShow = std::string("CollectionMenuButton_Show_") + entry.name;
        button->m_RootAnimation = UIClips(*obj, {Clip(button->m_AnimationNameShow, kCLIP_BUTTON)});
        obj->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
        // The handler holds a reference, not the raw pointer, and does nothing when the reference
        // comes back empty.
        engine::Ref<CollectionMenuButton> self(button);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CollectionMenuButton* b = self.Get()) b->OnTouch();
        });
        SceneObject* band = UIPinned(obj->GetTransform(), "Band", UIAnchor::kBOTTOM, {kWIDTH, 90}, {0, 0});
        band->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
        Label(band->GetTransform(), "Label", UIAnchor::kCENTER, {kWIDTH - 20, 80}, {0, 0}, 34, Align::Center, Caption(entry.caption))
            ->SetColor(UIPalette::kPAPER);
        // The list keeps the order of the table, which is also the order from left to right.
        menu.m_ListOfButton.emplace_back(button);
    }
    menu.m_SlotBySlotInterval = 0.08f;
    menu.m_AnimationNameShow = "CollectionMenuFullPopup_Show";
    menu.m_AnimationNameHide = "CollectionMenuFullPopup_Hide";
    // The event comes 0.1 seconds into a 0.25 second clip, so the buttons can start while the menu
    // is still appearing. Event names are plain strings, and a misspelt one still compiles.
    menu.m_RootAnimation = UIClips(root, {Clip(menu.m_AnimationNameShow, kCLIP_SHOW, "ShowCollectionMenuButtons", 0.1f),
                                          Clip(menu.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

// Builds the list screen that serves both espers and guides: a title left open, a grid of slots
// and a bottom bar with filter, sort and order.
void BuildList(SceneObject& root, CollectionCharacterListPopup& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), UIPalette::kBACKDROP, true);
    screen.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The title is passed empty and the returned text is stored, because the screen itself writes
    // the title.
    screen.m_TextOfTitle = TopBar(r, Call(screen, [](CollectionCharacterListPopup& s) { s.OnEscapeEvent(); }),
                                  Call(screen, [](CollectionCharacterListPopup& s) { s.OnTouchHome(); }), {});

    SceneObject* view = UIChild(r, "CharacterList", {});
    // The insets keep the grid clear of the 96 high top bar and the 90 high bottom bar, with a
    // little space to spare.
    UIStretch(view->GetTransform(), {40, 110}, {-40, -110});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    // Seven slots of 190 with six gaps of 12 need 1402 of width. A change to the slot size in
    // BuildSlot has to be checked against this count.
    list->SetConstraintCount(7);
    list->SetSpacing({12, 12});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    screen.m_ScrollRect = list;
    screen.m_ObjectOfCharacterSlot = PrefabPaths::GetPath<CollectionCharacterListSlot>();

    SceneObject* barObj = UIChild(r, "BottomTab", {0, 90});
    Transform* b = barObj->GetTransform();
    b->SetAnchorMin({0, 0});
    b->SetAnchorMax({1, 0});
    b->SetPivot({0.5f, 0});
    barObj->AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    auto* bar = barObj->AddComponent<CollectionCharacterListBottomTab>();
    Tappable(b, "Filter", UIAnchor::kRIGHT, {150, 66}, {-420, 0}, Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchFilter(); }),
             "Filter", 28);
    // Made without a caption so that the label below can be stored, as the text changes with the
    // sorting type. Counted from the right, order, sort and filter stand 20 apart.
    SceneObject* sort = Tappable(b, "Sort", UIAnchor::kRIGHT, {200, 66}, {-200, 0},
                                 Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchSort(); }));
    bar->m_TextOfSortingType = Label(sort->GetTransform(), "Label", UIAnchor::kCENTER, {190, 58}, {0, 0}, 28, Align::Center);
    SceneObject* order = Tappable(b, "Order", UIAnchor::kRIGHT, {90, 66}, {-90, 0},
                                  Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchOrder(); }));
    auto* arrow = UIChild(order->GetTransform(), "Arrow", {40, 40})->AddComponent<engine::Image>();
    arrow->SetColor(UIPalette::kBLUE);
    arrow->SetRaycastTarget(false);
    // The arrow starts turned to the angle for the normal order, so it agrees with the bar before
    // the first tap on it.
    arrow->GetSceneObject()->GetTransform()->SetLocalEulerAngles({0, 0, CollectionCharacterListBottomTab::kORDER_NORMAL});
    bar->m_ImageOfOrder = arrow;
    screen.m_BottomTab = bar;

    screen.m_AnimationNameShow = "CollectionCharacterListPopup_Show";
    screen.m_AnimationNameHide = "CollectionCharacterListPopup_Hide";
    screen.m_RootAnimation =
        UIClips(root, {Clip(screen.m_AnimationNameShow, kCLIP_SHOW), Clip(screen.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

// Builds one cell of the character list. Its component arrives as an argument, so only the widgets
// and the tap are added here.
void BuildSlot(SceneObject& root, CollectionCharacterListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({190, 250});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    slot.m_GradientOfSlot = root.AddComponent<UIGradient>();
    engine::Ref<CollectionCharacterListSlot> self(&slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CollectionCharacterListSlot* s = self.Get()) s->OnTouch();
    });
    // Collects the two strips in one list, since the slot treats them alike. They take no
    // raycasts, so taps on them go to the slot's button.
    auto deco = [&](const char* name, Vector2 corner, Vector2 size) {
        auto* image = UIPinned(r, name, corner, size, {0, 0})->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        slot.m_ListOfDecoImage.emplace_back(image);
    };
    deco("DecoTop", UIAnchor::kTOP, {190, 8});
    deco("DecoBottom", UIAnchor::kBOTTOM, {190, 8});
    auto* icon = UIChild(r, "Icon", {170, 170}, {0, 20})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    slot.m_ImageOfCharacter = icon;
    slot.m_TextOfName = Label(r, "Name", UIAnchor::kBOTTOM, {180, 44}, {0, 12}, 24, Align::Center);
    // The object and its image are stored separately: the one to show or hide the mark, the other
    // to change its sprite. The element mark below is done the same way.
    SceneObject* grade = UIPinned(r, "Grade", UIAnchor::kTOP_RIGHT, {70, 34}, {-6, -12});
    slot.m_ObjectOfGrade = grade;
    slot.m_ImageOfGrade = UIStretchImage(grade);
    SceneObject* element = UIPinned(r, "Elemental", UIAnchor::kTOP_LEFT, {40, 40}, {6, -10});
    slot.m_ObjectOfElemental = element;
    slot.m_ImageOfElemental = UIStretchImage(element);
    // Made last so that its dark fill covers the picture, the name and both marks.
    SceneObject* lock = UIChild(r, "Lock", {});
    UIFill(lock, {0, 0, 0, 0.55f});
    Label(lock->GetTransform(), "Mark", UIAnchor::kCENTER, {120, 60}, {0, 20}, 40, Align::Center, "X")->SetColor(UIPalette::kPAPER);
    slot.m_ObjectOfLock = lock;
}

// Shared by the registration and by the viewer's face list, which looks the cell up by this path.
constexpr const char* kFACE_SLOT_PATH = "Prefabs/Collection/CollectionFaceCustomSlot";

// This is registered by path and gets a bare root, so unlike the screen builders it has to add its
// own component and set the rect flag.
void BuildFaceSlot(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({150, 170});
    auto* slot = root.AddComponent<CollectionFaceCustomSlot>();
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    engine::Ref<CollectionFaceCustomSlot> self(slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CollectionFaceCustomSlot* s = self.Get()) s->OnTouch();
    });
    // Comes before the face and name, so the highlight lies behind them and tints the board
    // without covering the picture.
    SceneObject* selected = UIChild(r, "Selected", {});
    UIFill(selected, {0.27f, 0.45f, 0.78f, 0.45f});
    slot->m_ListOfObject.emplace_back(selected);
    auto* face = UIChild(r, "Face", {110, 110}, {0, 20})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    slot->m_ImageOfFace = face;
    slot->m_TextOfFace = Label(r, "Name", UIAnchor::kBOTTOM, {140, 36}, {0, 6}, 22, Align::Center);
}

// A panel of the viewer: a pale board at a corner.
SceneObject* Panel(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position) {
    SceneObject* panel = UIPinned(parent, name, corner, size, position);
    panel->AddComponent<engine::Image>()->SetColor({0.95f, 0.94f, 0.91f, 0.92f});
    return panel;
}

// Fills a column with tab buttons for either tab enum, so the esper and guide tabs share one
// routine. The tab component must have OnTouchSlot taking that enum and a list whose entries are
// built from the value, the on look and the off look.
template <typename TAB, typename TabComponent>
void LeftTab(TabComponent& tab, Transform* column, std::initializer_list<std::pair<TAB, int>> slots) {
    float y = 0;
    engine::Ref<TabComponent> self(&tab);
    for (const auto& [value, caption] : slots) {
        const std::string name = "Tab" + std::to_string(static_cast<int>(value));
        // The value is copied into the handler under its own name because C++17 does not let a
        // lambda capture a structured binding directly. The handler outlives this loop, so a copy
        // is needed in any case.
        SceneObject* button = Tappable(column, name.c_str(), UIAnchor::kTOP_LEFT, {200, 80}, {0, y}, [self, value = value] {
            if (TabComponent* t = self.Get()) t->OnTouchSlot(value);
        });
        // Tabs are 80 high with 12 between them: four start at 0, -92, -184 and -276 and end at
        // 356, inside the 360 high esper column.
        y -= 92;
        SceneObject* on = UIChild(button->GetTransform(), "On", {});
        UIFill(on, UIPalette::kBLUE);
        SceneObject* off = UIChild(button->GetTransform(), "Off", {});
        UIFill(off, {0.8f, 0.8f, 0.84f, 1});
        // Added after the two fills, which would otherwise hide it. That is why the button was
        // made without a caption.
        Label(button->GetTransform(), "Caption", UIAnchor::kCENTER, {190, 70}, {0, 0}, 26, Align::Center, Caption(caption));
        tab.m_ListOfSlot.push_back({value, on, off});
    }
}

// The widgets the growth pages share: name, element mark, stars, level bar, stats.
void NameWidget(CharacterInformationName& name, Transform* parent, Vector2 position, float width = 420) {
    // The width can be set because the guide popup has buttons beside the name and needs a
    // narrower one.
    name.m_TextOfName = Label(parent, "Name", UIAnchor::kTOP_LEFT, {width, 50}, position, 34);
}

void ElementWidget(CharacterInformationElemental& element, Transform* parent, Vector2 position) {
    SceneObject* obj = UIPinned(parent, "Elemental", UIAnchor::kTOP_RIGHT, {56, 56}, position);
    // Root and icon are the same object here, so hiding the root takes the icon with it.
    element.m_Root = obj;
    element.m_ImageOfElementalIcon = UIStretchImage(obj);
}

// Lays out a fixed number of star images and stores them from left to right. They start out alike,
// and how many count as lit is for the promotion widget to show.
void StarsWidget(CharacterInformationPromotion& promotion, Transform* parent, Vector2 position, int count) {
    SceneObject* stars = UIPinned(parent, "Promotion", UIAnchor::kTOP_LEFT, {48.0f * count, 40}, position);
    // Stars are 40 wide and 48 apart, so with six the last starts at 240 in a strip 288 wide.
    // Their names count from 1, the list from 0.
    for (int i = 0; i < count; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIPinned(stars->GetTransform(), name.c_str(), UIAnchor::kLEFT, {40, 40}, {48.0f * i, 0})->AddComponent<engine::Image>();
        star->SetColor({0.95f, 0.75f, 0.2f, 1});
        star->SetRaycastTarget(false);
        promotion.m_ListOfStarImage.emplace_back(star);
    }
}

// Places the level text and, 48 below it, the experience bar, so a caller has to leave 60 of
// height for both.
void LevelWidget(CharacterInformationLevel& level, Transform* parent, Vector2 position) {
    level.m_TextOfLevel = Label(parent, "Level", UIAnchor::kTOP_LEFT, {300, 44}, position, 28);
    SceneObject* back = UIPinned(parent, "ExpBack", UIAnchor::kTOP_LEFT, {300, 12}, position + Vector2{0, -48});
    back->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* exp = UIChild(back->GetTransform(), "Exp", {300, 12})->AddComponent<engine::Image>();
    // A filled image shows part of itself by a fill amount, so progress can change without
    // resizing the bar.
    exp->SetType(engine::kIMAGE_TYPE::Filled);
    exp->SetColor({0.35f, 0.8f, 0.45f, 1});
    exp->SetRaycastTarget(false);
    level.m_ImageOfExp = exp;
}

// Makes one row per stat, 40 apart, from the given position downward. The type stored in the slot
// says which value belongs there; the name is a fixed label and part of the object's name.
void StatsWidget(CharacterInformationStat& stat, Transform* parent, Vector2 position, std::initializer_list<std::pair<kSTAT, const char*>> stats) {
    float y = position.y;
    for (const auto& [type, name] : stats) {
        SceneObject* line = UIPinned(parent, (std::string("Stat_") + name).c_str(), UIAnchor::kTOP_LEFT, {560, 38}, {position.x, y});
        y -= 40;
        auto* slot = line->AddComponent<CharacterInformationStatSlot>();
        slot->m_StatType = type;
        Label(line->GetTransform(), "Name", UIAnchor::kLEFT, {240, 38}, {0, 0}, 24, Align::Left, name);
        // The dash stands in until a value is written.
        slot->m_TextOfValue = Label(line->GetTransform(), "Value", UIAnchor::kRIGHT, {240, 38}, {0, 0}, 24, Align::Right, "-");
        stat.m_ListOfSlot.emplace_back(slot);
    }
}

// A button whose caption the screen writes.
engine::Text* CaptionButton(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap) {
    // No caption is given to Tappable, which would write it and not return the label. The label
    // made below is returned for the caller to store.
    SceneObject* button = Tappable(parent, name, corner, size, position, std::move(tap));
    button->GetComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    engine::Text* label = Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {0, 0}, 24, Align::Center);
    label->SetColor(UIPalette::kPAPER);
    return label;
}

// Fills a panel the viewer has already made and titled, so the content starts at -76, just under
// the title, which ends at -72. From there the rows are stacked by hand: team at -130, stars at
// -176, level at -226 and stats from -296 to -454, above the buttons at the bottom.
CollectionCharacterEsperDetail* BuildDetailPage(SceneObject& obj) {
    Transform* t = obj.GetTransform();
    auto* page = obj.AddComponent<CollectionCharacterEsperDetail>();
    NameWidget(page->m_EsperName, t, {24, -76});
    ElementWidget(page->m_EsperElemental, t, {-24, -76});
    SceneObject* team = UIPinned(t, "TeamType", UIAnchor::kTOP_LEFT, {400, 40}, {24, -130});
    page->m_EsperTeam.m_Root = team;
    page->m_EsperTeam.m_ImageOfTeam = UIStretchImage(UIPinned(team->GetTransform(), "Icon", UIAnchor::kLEFT, {36, 36}, {0, 0}));
    // The team's name starts at 46, which leaves 10 after the 36 wide icon.
    page->m_EsperTeam.m_TextOfTeam = Label(team->GetTransform(), "Name", UIAnchor::kLEFT, {350, 40}, {46, 0}, 24);
    StarsWidget(page->m_EsperPromotion, t, {24, -176}, 6);
    LevelWidget(page->m_EsperLevel, t, {24, -226});
    StatsWidget(page->m_EsperStat, t, {24, -296}, {{kSTAT::HP, "HP"}, {kSTAT::ATK, "ATK"}, {kSTAT::DEF, "DEF"}, {kSTAT::SPD, "SPD"}});
    page->m_TextOfMaxLevel = CaptionButton(t, "MaxLevel", UIAnchor::kBOTTOM_RIGHT, {220, 64}, {-24, 20},
                                           Call(*page, [](CollectionCharacterEsperDetail& p) { p.OnTouchMaxLevel(); }));
    Tappable(t, "CutScene", UIAnchor::kBOTTOM_LEFT, {180, 64}, {24, 20}, Call(*page, [](CollectionCharacterEsperDetail& p) { p.OnTouchCutScene(); }),
             Caption(kTEXT_ILLUST), 22);
    return page;
}

// Builds the skill page in two halves: on the left the tab with four skill slots, on the right the
// information board for the chosen skill, which starts hidden.
CollectionCharacterEsperSkill* BuildSkillPage(SceneObject& obj) {
    Transform* t = obj.GetTransform();
    auto* page = obj.AddComponent<CollectionCharacterEsperSkill>();
    SceneObject* tabObj = Panel(t, "SkillTab", UIAnchor::kLEFT, {600, 520}, {0, 0});
    auto* tab = tabObj->AddComponent<CharacterInformationSkillTab>();
    Label(tabObj->GetTransform(), "Title", UIAnchor::kTOP_LEFT, {560, 56}, {24, -10}, 34, Align::Left, Caption(kTEXT_TAB_SKILL));
    const char* names[] = {"SkillSlot_Normal", "SkillSlot_Active", "SkillSlot_Special", "SkillSlot_Passive"};
    for (int i = 0; i < 4; ++i) {
        // Slots are 100 high and 108 apart, starting at -76, so the fourth ends at -500 inside the
        // 520 high board. A fifth would not fit.
        SceneObject* slotObj = UIPinned(tabObj->GetTransform(), names[i], UIAnchor::kTOP, {560, 100}, {0, -76.0f - 108 * i});
        slotObj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = slotObj->AddComponent<CharacterInformationSkillSlot>();
        engine::Ref<CharacterInformationSkillSlot> self(slot);
        slotObj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationSkillSlot* s = self.Get()) s->OnTouchSlot();
        });
        slot->m_TextOfName = Label(slotObj->GetTransform(), "Name", UIAnchor::kLEFT, {440, 60}, {20, 0}, 26);
        slot->m_TextOfName->SetColor(UIPalette::kPAPER);
        const char* bandNames[] = {"Band1", "Band2", "Band3"};
        const char* bandMarks[] = {"I", "II", "III"};
        // Pointers to the slot's three separate fields let the loop fill them by index. The three
        // marks lie on the same spot and start hidden, so the slot is to show one at a time.
        engine::Ref<SceneObject>* bands[] = {&slot->m_ObjectOf1, &slot->m_ObjectOf2, &slot->m_ObjectOf3};
        for (int b = 0; b < 3; ++b) {
            engine::Text* mark = Label(slotObj->GetTransform(), bandNames[b], UIAnchor::kRIGHT, {80, 60}, {-20, 0}, 28, Align::Center, bandMarks[b]);
            mark->SetColor(UIPalette::kPAPER);
            mark->GetSceneObject()->SetActive(false);
            *bands[b] = mark->GetSceneObject();
        }
        SceneObject* select = UIPinned(slotObj->GetTransform(), "Select", UIAnchor::kBOTTOM, {560, 6}, {0, 0});
        select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        // Hidden from the start, so no skill looks chosen before the first selection.
        select->SetActive(false);
        slot->m_ObjectOfSelect = select;
        // The order of adding follows the names above: normal, active, special, passive.
        tab->m_ListOfSkillSlots.emplace_back(slot);
    }
    page->m_SkillTab = tab;

    SceneObject* info = Panel(t, "SkillInfo", UIAnchor::kRIGHT, {640, 560}, {0, 0});
    Transform* i = info->GetTransform();
    NameWidget(page->m_EsperName, i, {24, -16});
    ElementWidget(page->m_EsperElemental, i, {-24, -16});
    page->m_TextOfSkillName = Label(i, "SkillName", UIAnchor::kTOP_LEFT, {460, 44}, {24, -74}, 28);
    SceneObject* sp = UIPinned(i, "SkillPoint", UIAnchor::kTOP_RIGHT, {140, 40}, {-24, -76});
    page->m_SkillPoint.m_ObjectOfSkillPoint = sp;
    page->m_SkillPoint.m_TextOfSkillPoint = Label(sp->GetTransform(), "Value", UIAnchor::kCENTER, {140, 40}, {0, 0}, 22, Align::Right);
    // Makes one description box and ties it to the widget passed in. The width of 592 is the
    // board's 640 less a margin of 24 on both sides.
    auto desc = [&](CharacterInformationSkillDesc& widget, const char* name, float y) {
        SceneObject* box = UIPinned(i, name, UIAnchor::kTOP_LEFT, {592, 160}, {24, y});
        box->AddComponent<engine::Image>()->SetColor({0.88f, 0.87f, 0.84f, 1});
        widget.m_ObjectOfSkillDesc = box;
        widget.m_TextOfSkillDesc = Label(box->GetTransform(), "Text", UIAnchor::kCENTER, {572, 150}, {0, 0}, 20, Align::TopLeft);
        widget.m_TextOfSkillDesc->SetEnableWordWrapping(true);
    };
    desc(page->m_SkillDescBefore, "DescBefore", -126);
    // The first box ends at -286, so this leaves a gap of 10. It ends at -456, and the button
    // below it starts at -476.
    desc(page->m_SkillDescAfter, "DescAfter", -296);
    page->m_TextOfMaxLevel = CaptionButton(i, "MaxLevel", UIAnchor::kBOTTOM_RIGHT, {220, 64}, {-24, 20},
                                           Call(*page, [](CollectionCharacterEsperSkill& p) { p.OnTouchMaxLevel(); }));
    // Switched off after everything in it has been built and stored, so the page can switch it on
    // without further setup.
    info->SetActive(false);
    page->m_ObjectOfSkillInfo = info;
    return page;
}

// Builds the imprint page: the esper's face in a polygon, a gauge and five step slots on the left,
// and on the right a hidden board for the bonuses.
CollectionCharacterEsperMemoryImprint* BuildImprintPage(SceneObject& obj) {
    Transform* t = obj.GetTransform();
    auto* page = obj.AddComponent<CollectionCharacterEsperMemoryImprint>();
    SceneObject* centre = Panel(t, "Center", UIAnchor::kLEFT, {600, 560}, {0, 0});
    Transform* c = centre->GetTransform();
    Label(c, "Title", UIAnchor::kTOP_LEFT, {340, 56}, {24, -10}, 34, Align::Left, Caption(kTEXT_TAB_IMPRINT));
    auto* polygon = UIPinned(c, "Polygon", UIAnchor::kTOP, {300, 300}, {0, -70})->AddComponent<engine::Image>();
    polygon->SetRaycastTarget(false);
    page->m_ImageOfPolygon = polygon;
    // The face shares its centre with the polygon: 110 plus half of 220 and 70 plus half of 300
    // both give 220 below the top. Resizing one means moving it as well.
    auto* face = UIPinned(c, "Face", UIAnchor::kTOP, {220, 220}, {0, -110})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    page->m_ImageOfFace = face;
    SceneObject* gaugeBack = UIPinned(c, "GaugeBack", UIAnchor::kTOP, {540, 20}, {0, -386});
    gaugeBack->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* gauge = UIChild(gaugeBack->GetTransform(), "Gauge", {540, 20})->AddComponent<engine::Image>();
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetColor({0.55f, 0.35f, 0.85f, 1});
    gauge->SetRaycastTarget(false);
    page->m_ImageOfGauge = gauge;
    // Fill amounts that grow by a fifth, with the last value repeated: index 3 gives 0.6, and both
    // 5 and 6 give a full gauge.
    page->kMEMORY_IMPRINT_GAUGE_VALUE = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1};
    // Steps count from 1 to 5 while the list counts from 0, so step 3 is at index 2. The slots
    // stand at 30, 126, 222, 318 and 414.
    for (int step = 1; step <= 5; ++step) {
        const std::string name = "MemoryImprintSlot_" + std::to_string(step);
        SceneObject* slotObj = UIPinned(c, name.c_str(), UIAnchor::kBOTTOM_LEFT, {84, 84}, {30.0f + 96 * (step - 1), 20});
        slotObj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = slotObj->AddComponent<CharacterInformationMemoryImprintSlot>();
        engine::Ref<CharacterInformationMemoryImprintSlot> self(slot);
        slotObj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationMemoryImprintSlot* s = self.Get()) s->OnTouchSlot();
        });
        Label(slotObj->GetTransform(), "Step", UIAnchor::kCENTER, {84, 84}, {0, 0}, 32, Align::Center, std::to_string(step))->SetColor(UIPalette::kPAPER);
        // Drawn over the step's number, so the number shows dimmed through it while the step is
        // locked.
        SceneObject* lock = UIChild(slotObj->GetTransform(), "Lock", {84, 84});
        UIFill(lock, {0, 0, 0, 0.55f});
        slot->m_ObjectOfLock = lock;
        SceneObject* select = UIPinned(slotObj->GetTransform(), "Select", UIAnchor::kBOTTOM, {84, 6}, {0, -10});
        select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        select->SetActive(false);
        slot->m_ObjectOfSelect = select;
        page->m_ListOfMemoryImprintSlots.emplace_back(slot);
    }
    page->m_TextOfMaxLevel = CaptionButton(c, "MaxLevel", UIAnchor::kTOP_RIGHT, {200, 56}, {-20, -10},
                                           Call(*page, [](CollectionCharacterEsperMemoryImprint& p) { p.OnTouchMaxLevel(); }));

    SceneObject* info = Panel(t, "MemoryImprintInfo", UIAnchor::kRIGHT, {640, 560}, {0, 0});
    // The bonus rows are pale text: a dark board holds them.
    info->GetComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    Transform* i = info->GetTransform();
    NameWidget(page->m_EsperName, i, {24, -16});
    // The shared widget writes in ink, which would be lost against the dark board.
    page->m_EsperName.m_TextOfName->SetColor(UIPalette::kPAPER);
    ElementWidget(page->m_EsperElemental, i, {-24, -16});
    SceneObject* content = UIPinned(i, "Bonuses", UIAnchor::kTOP, {592, 460}, {0, -80});
    UIScrollColumn(*content, 6);
    // Relies on UIScrollColumn leaving a child called Content, as the result of Find is used at
    // once. The bonus rows belong in that child, not in the outer box, so that they scroll.
    page->m_MemoryImprintStat.m_ObjectOfContent = content->GetTransform()->Find("Content")->GetSceneObject();
    info->SetActive(false);
    page->m_ObjectOfMemoryImprintInfo = info;
    return page;
}

constexpr const char* kGUIDE_CARD_SLOT_PATH = "Prefabs/Collection/CollectionGuideCardListSlot";

// Builds the page that lists the cards of guides. The page object comes already stretched from the
// viewer, so the list simply fills it.
CollectionCharacterGuideCardList* BuildGuideListPage(SceneObject& obj) {
    auto* page = obj.AddComponent<CollectionCharacterGuideCardList>();
    SceneObject* view = UIChild(obj.GetTransform(), "CardList", {});
    UIStretch(view->GetTransform());
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    // Five cards of 220 with four gaps of 20 take 1180 of width. The card size is set in
    // BuildGuideCardSlot.
    list->SetConstraintCount(5);
    list->SetSpacing({20, 20});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    page->m_ScrollRect = list;
    page->m_ObjectOfSlot = kGUIDE_CARD_SLOT_PATH;
    return page;
}

// Gets a bare root like the face cell and so adds its own component. The pieces go from back to
// front: card, shade, grade strip, name, and finally the lock over everything.
void BuildGuideCardSlot(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({220, 320});
    auto* slot = root.AddComponent<CollectionGuideCardListSlot>();
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    engine::Ref<CollectionGuideCardListSlot> self(slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CollectionGuideCardListSlot* s = self.Get()) s->OnTouch();
    });
    auto* card = UIPinned(r, "Card", UIAnchor::kTOP, {210, 260}, {0, -5})->AddComponent<engine::Image>();
    card->SetRaycastTarget(false);
    // Keeps the card's own proportions inside the 210 by 260 box, so art of another shape is not
    // stretched.
    card->SetPreserveAspect(true);
    slot->m_ImageOfCard = card;
    SceneObject* deco = UIPinned(r, "Deco", UIAnchor::kBOTTOM, {220, 110}, {0, 0});
    // The gradient needs an image on the same object to colour, so the image is added first. It
    // takes no raycasts, which leaves the tap to the cell.
    deco->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_GradientOfDeco = deco->AddComponent<UIGradient>();
    auto* grade = UIPinned(r, "GradeDeco", UIAnchor::kTOP, {220, 8}, {0, 0})->AddComponent<engine::Image>();
    grade->SetRaycastTarget(false);
    slot->m_ImageOfGradeDeco = grade;
    slot->m_TextOfName = Label(r, "Name", UIAnchor::kBOTTOM, {210, 44}, {0, 6}, 24, Align::Center);
    SceneObject* lock = UIChild(r, "Lock", {});
    UIFill(lock, {0, 0, 0, 0.55f});
    Label(lock->GetTransform(), "Mark", UIAnchor::kCENTER, {120, 60}, {0, 20}, 40, Align::Center, "X")->SetColor(UIPalette::kPAPER);
    slot->m_ObjectOfLock = lock;
}

// Builds the popup for one guide: the card with two buttons under it on the left, and the name,
// stars, level, stats and description on the right. It uses the same growth widgets as the esper
// pages.
void BuildGuideInfo(SceneObject& root, CollectionCharacterGuideInfo& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "Background", {}), {0, 0, 0, 0.7f}, true);
    SceneObject* frame = UIChild(r, "Frame", {1240, 640}, {0, -20});
    frame->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    Transform* f = frame->GetTransform();
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10}, Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnEscapeEvent(); }), "<", 40);
    Tappable(r, "Home", UIAnchor::kTOP_RIGHT, {120, 76}, {-16, -10}, Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnTouchHome(); }), "H", 40);
    SceneObject* cardRoot = UIPinned(f, "CardRoot", UIAnchor::kLEFT, {340, 500}, {30, 20});
    // The card has the same size as its root, so moving the root is enough to move the card.
    popup.m_GuideCard = BuildGuideCard(cardRoot->GetTransform(), "GuideCard", {340, 500}, {0, 0});
    Tappable(f, "CutScene", UIAnchor::kBOTTOM_LEFT, {160, 60}, {30, 16}, Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnTouchCutScene(); }),
             Caption(kTEXT_ILLUST), 22);
    Tappable(f, "Rotation", UIAnchor::kBOTTOM_LEFT, {160, 60}, {210, 16}, Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnTouchRotation(); }),
             Caption(kTEXT_ZOOM), 22);
    SceneObject* right = UIPinned(f, "Right", UIAnchor::kTOP_RIGHT, {820, 600}, {-20, -20});
    Transform* t = right->GetTransform();
    // Narrower than the usual 420 because the max level button, 220 wide and 240 in from the right
    // of an 820 board, begins at 360.
    NameWidget(popup.m_GuideName, t, {0, 0}, 340);
    popup.m_GuideSubName.m_TextOfSubName = Label(t, "SubName", UIAnchor::kTOP_LEFT, {340, 36}, {0, -52}, 24);
    StarsWidget(popup.m_GuidePromotion, t, {0, -96}, 6);
    LevelWidget(popup.m_GuideLevel, t, {0, -146});
    SceneObject* limit = UIPinned(t, "LimitBreak", UIAnchor::kTOP_LEFT, {300, 40}, {420, -146});
    popup.m_GuideLimitBreak.m_ObjectOfLimitBreak = limit;
    popup.m_GuideLimitBreak.m_TextOfGuideLimitBreak = Label(limit->GetTransform(), "Count", UIAnchor::kCENTER, {300, 40}, {0, 0}, 24);
    StatsWidget(popup.m_GuideStat, t, {0, -216}, {{kSTAT::ATK, "ATK"}, {kSTAT::DEF, "DEF"}, {kSTAT::HP, "HP"}});
    // Three stat rows from -216 end at -334, so the description starts 12 lower. Its 250 of height
    // ends at 596, just inside the 600 high board.
    SceneObject* desc = UIPinned(t, "Desc", UIAnchor::kTOP_LEFT, {800, 250}, {0, -346});
    UIScrollColumn(*desc, 6);
    // As with the imprint bonuses, this depends on the child named Content that UIScrollColumn
    // makes.
    popup.m_GuideDesc.m_Content = desc->GetTransform()->Find("Content")->GetSceneObject();
    popup.m_TextOfMaxLevel = CaptionButton(t, "MaxLevel", UIAnchor::kTOP_RIGHT, {220, 56}, {-240, 0},
                                           Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnTouchMaxLevel(); }));
    popup.m_TextOfMaxLimitBreak = CaptionButton(t, "MaxLimitBreak", UIAnchor::kTOP_RIGHT, {220, 56}, {0, 0},
                                                Call(popup, [](CollectionCharacterGuideInfo& p) { p.OnTouchMaxLimitBreak(); }));
}

// Builds the zoom screen: the art, which can be dragged, a bar with minus, slider and plus, and a
// mode that hides the controls. The art is made before the controls so that it stays behind them
// when it is enlarged.
void BuildRotation(SceneObject& root, CollectionCharacterRotation& zoom) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), UIPalette::kBACKDROP, true);
    SceneObject* artObj = UIChild(r, "Art", {600, 700});
    auto* art = artObj->AddComponent<engine::Image>();
    zoom.m_ImageOfCharacter = art;
    auto* pan = artObj->AddComponent<UIPanController>();
    // The controller moves the same object it sits on, so the drag is felt on the art and the art
    // follows it.
    pan->m_TargetToPan = artObj->GetTransform();
    pan->SetIsInertia(true);
    pan->SetInertiaDecay(6);
    zoom.m_UIPan = pan;

    // The view mode's screen: a tap anywhere brings the controls back.
    SceneObject* viewMode = UIChild(r, "ViewMode", {});
    UIStretch(viewMode->GetTransform());
    // The image is clear but still there to be tapped, as a button without any image would have
    // nothing to hit.
    viewMode->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    viewMode->AddComponent<engine::Button>()->OnClick().AddListener(Call(zoom, [](CollectionCharacterRotation& z) { z.OnTouchHideUI(); }));
    viewMode->SetActive(false);
    zoom.m_ObjectOfViewModeRoot = viewMode;

    SceneObject* top = UIChild(r, "Top", {});
    UIStretch(top->GetTransform());
    // No home function is passed, so the bar has a back button and title alone.
    TopBar(top->GetTransform(), Call(zoom, [](CollectionCharacterRotation& z) { z.OnTouchBack(); }), nullptr, Caption(kTEXT_ZOOM));
    Tappable(top->GetTransform(), "HideUI", UIAnchor::kTOP_RIGHT, {150, 70}, {-20, -116},
             Call(zoom, [](CollectionCharacterRotation& z) { z.OnTouchHideUI(); }), Caption(kTEXT_HIDE), 24);
    zoom.m_ListOfViewModeObject.emplace_back(top);

    SceneObject* bar = UIPinned(r, "ZoomBar", UIAnchor::kBOTTOM, {720, 90}, {0, 24});
    bar->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 0.9f});
    Transform* b = bar->GetTransform();
    Tappable(b, "Minus", UIAnchor::kLEFT, {80, 70}, {10, 0}, Call(zoom, [](CollectionCharacterRotation& z) { z.OnTouchMinus(); }), "-", 40);
    Tappable(b, "Plus", UIAnchor::kRIGHT, {80, 70}, {-10, 0}, Call(zoom, [](CollectionCharacterRotation& z) { z.OnTouchPlus(); }), "+", 40);
    // Centred in the 720 wide bar, the 500 wide track runs from 110 to 610, which leaves 20 to the
    // button on either side.
    SceneObject* track = UIChild(b, "Slider", {500, 24});
    track->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    SceneObject* fill = UIChild(track->GetTransform(), "Fill", {});
    UIFill(fill, UIPalette::kBLUE);
    slider->SetFillRect(fill->GetTransform());
    zoom.m_SliderOfSize = slider;
    auto* jukebox = track->AddComponent<SliderJukebox>();
    jukebox->SoundIndex = 1;
    jukebox->SoundIndexB = 1;
    zoom.m_SoundOfSlider = jukebox;
    // The zoom bar goes into two lists: it leaves with the other controls in the view mode and is
    // also among the objects handled for guides. The top controls are in the first list alone.
    zoom.m_ListOfViewModeObject.emplace_back(bar);
    zoom.m_ListOfGuideObject.emplace_back(bar);

    zoom.m_AnimationNameShow = "CollectionCharacterRotation_Show";
    zoom.m_AnimationNameHide = "CollectionCharacterRotation_Hide";
    zoom.m_RootAnimation = UIClips(root, {Clip(zoom.m_AnimationNameShow, kCLIP_SHOW), Clip(zoom.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

// Builds the character viewer, shared by espers and guides. The standing art and the view mode
// screen come first and lie at the back, followed by the top bar, both left tabs, and the pages,
// which are stored in the viewer's fields. The clips come last.
void BuildViewer(SceneObject& root, CollectionCharacter& viewer) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), UIPalette::kBACKDROP, true);
    viewer.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();

    // The standing art, behind every panel.
    SceneObject* standingObj = UIChild(r, "Standing", {600, 700}, {CollectionCharacterStanding::kDEFAULT_STANDING_POS, -10});
    auto* standing = standingObj->AddComponent<CollectionCharacterStanding>();
    // The skeleton is a child of the standing object, so its place in the figure and the movement
    // of the standing as a whole stay apart.
    SceneObject* figure = UIChild(standingObj->GetTransform(), "Skeleton", {600, 700});
    auto* skeleton = figure->AddComponent<engine::spine::SkeletonGraphic>();
    // Lets taps on the figure through to whatever lies behind it.
    skeleton->SetRaycastTarget(false);
    standing->m_SkeletonGraphic = skeleton;
    viewer.m_Standing = standing;

    // The hide-UI mode's screen: a tap anywhere brings the panels back.
    SceneObject* viewMode = UIChild(r, "ViewMode", {});
    UIStretch(viewMode->GetTransform());
    viewMode->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    viewMode->AddComponent<engine::Button>()->OnClick().AddListener(Call(viewer, [](CollectionCharacter& v) { v.OnTouchHideUIEvent(); }));
    viewer.m_ObjectOfViewMode = viewMode;

    SceneObject* topObj = UIChild(r, "TopTab", {0, 96});
    Transform* top = topObj->GetTransform();
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    auto* topTab = topObj->AddComponent<CollectionCharacterTopTab>();
    topTab->m_ObjectOfBack = Tappable(top, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10},
                                      Call(viewer, [](CollectionCharacter& v) { v.OnTouchBack(); }), "<", 40);
    topTab->m_ObjectOfHome = Tappable(top, "Home", UIAnchor::kTOP_RIGHT, {120, 76}, {-16, -10},
                                      Call(viewer, [](CollectionCharacter& v) { v.OnTouchHome(); }), "H", 40);
    // The button exists with an empty action, and the UpdateUI call below leaves it out of the set
    // to be shown. That call has to wait until the three buttons are stored.
    topTab->m_ObjectOfHelp = Tappable(top, "Help", UIAnchor::kTOP_RIGHT, {90, 76}, {-150, -10}, [] {}, "?", 40);
    topTab->UpdateUI({CollectionCharacterTopTab::kBUTTON::Back, CollectionCharacterTopTab::kBUTTON::Home});
    viewer.m_TopTab = topTab;

    using E = kCOLLECTION_ESPER_TAB;
    using G = kCOLLECTION_GUIDE_TAB;
    // The esper and guide columns start at the same corner, so the viewer has to show one of them
    // according to what is being viewed.
    SceneObject* esperTabObj = UIPinned(r, "EsperLeftTab", UIAnchor::kTOP_LEFT, {200, 360}, {24, -130});
    auto* esperTab = esperTabObj->AddComponent<CollectionCharacterEsperLeftTab>();
    LeftTab<E>(*esperTab, esperTabObj->GetTransform(),
               {{E::Profile, kTEXT_TAB_PROFILE}, {E::Detail, kTEXT_TAB_DETAIL}, {E::Skill, kTEXT_TAB_SKILL}, {E::MemoryImprint, kTEXT_TAB_IMPRINT}});
    viewer.m_EsperLeftTab = esperTab;
    SceneObject* guideTabObj = UIPinned(r, "GuideLeftTab", UIAnchor::kTOP_LEFT, {200, 180}, {24, -130});
    auto* guideTab = guideTabObj->AddComponent<CollectionCharacterGuideLeftTab>();
    // Two tabs reach down to 172, inside the 180 high column. Both enums have a profile tab, and
    // both use the same caption.
    LeftTab<G>(*guideTab, guideTabObj->GetTransform(), {{G::Profile, kTEXT_TAB_PROFILE}, {G::GuideList, kTEXT_TAB_GUIDES}});
    viewer.m_GuideLeftTab = guideTab;

    // Profile, on the right.
    SceneObject* profileObj = Panel(r, "Profile", UIAnchor::kRIGHT, {620, 560}, {-30, -30});
    Transform* p = profileObj->GetTransform();
    auto* profile = profileObj->AddComponent<CollectionCharacterProfile>();
    profile->m_TextOfName = Label(p, "Name", UIAnchor::kTOP_LEFT, {420, 56}, {24, -16}, 40);
    SceneObject* element = UIPinned(p, "Elemental", UIAnchor::kTOP_RIGHT, {56, 56}, {-24, -16});
    profile->m_ObjectOfElemental = element;
    profile->m_ImageOfElemental = UIStretchImage(element);
    SceneObject* elementText = UIPinned(p, "ElementalText", UIAnchor::kTOP_RIGHT, {170, 40}, {-90, -24});
    profile->m_ObjectOfElementalText = elementText;
    // The text is put on the object directly because the profile keeps the object and the text,
    // one to hide and one to write.
    profile->m_TextOfElemental = UITextStyle(elementText->AddComponent<engine::Text>(), 24, Align::Right, false);
    profile->m_TextOfElemental->SetColor(UIPalette::kINK);
    // Lies exactly where the element mark does, so the two are alternatives for the same corner.
    SceneObject* deco = UIPinned(p, "GuideDeco", UIAnchor::kTOP_RIGHT, {56, 56}, {-24, -16});
    deco->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    profile->m_ObjectOfGuideDeco = deco;
    // The names become object names, and their order is the order of the stored lines, so a name
    // put in the middle shifts the index of the lines after it.
    const char* lineNames[] = {"Title", "Age", "Height", "Birth", "Team", "Time", "Ability", "Break", "Objective", "Voice"};
    float y = -80;
    for (const char* lineName : lineNames) {
        SceneObject* line = UIPinned(p, lineName, UIAnchor::kTOP_LEFT, {570, 30}, {24, y});
        y -= 30;
        auto* text = UITextStyle(line->AddComponent<engine::Text>(), 22, Align::Left, false);
        text->SetColor(UIPalette::kINK);
        text->SetRaycastTarget(false);
        // Object and text are kept together so a line can be written or switched off as a unit.
        profile->m_ListOfLine.push_back({line, text});
    }
    // Ten lines from -80 in steps of 30 leave y at -380, so the description starts at -386.
    // Another line above would push it down toward the buttons.
    profile->m_TextOfDesc = Label(p, "Desc", UIAnchor::kTOP_LEFT, {570, 90}, {24, y - 6}, 22, Align::TopLeft);
    profile->m_TextOfDesc->SetEnableWordWrapping(true);
    engine::Ref<CollectionCharacterProfile> pr(profile);
    // Turns a profile method into a tap handler. The reference and the method pointer are captured
    // by value because the handlers outlive this function, and a tap does nothing once the
    // reference is empty.
    auto profileCall = [pr](void (CollectionCharacterProfile::*f)()) {
        return [pr, f] {
            if (CollectionCharacterProfile* x = pr.Get()) (x->*f)();
        };
    };
    // The four buttons are 130 wide and 144 apart, from 24 to 586 on a 620 wide panel.
    Tappable(p, "Face", UIAnchor::kBOTTOM_LEFT, {130, 70}, {24, 20}, profileCall(&CollectionCharacterProfile::OnTouchFace), Caption(kTEXT_FACE), 24);
    Tappable(p, "Hide", UIAnchor::kBOTTOM_LEFT, {130, 70}, {168, 20}, profileCall(&CollectionCharacterProfile::OnTouchHide), Caption(kTEXT_HIDE), 24);
    Tappable(p, "Rotation", UIAnchor::kBOTTOM_LEFT, {130, 70}, {312, 20}, profileCall(&CollectionCharacterProfile::OnTouchRotation),
             Caption(kTEXT_ZOOM), 24);
    profile->m_GachaIllustButton = Tappable(p, "CutScene", UIAnchor::kBOTTOM_LEFT, {130, 70}, {456, 20},
                                            profileCall(&CollectionCharacterProfile::OnTouchCutScene), Caption(kTEXT_ILLUST), 22);
    viewer.m_Profile = profile;

    // Custom mode, on the right.
    SceneObject* customObj = Panel(r, "Custom", UIAnchor::kRIGHT, {560, 560}, {-30, -30});
    Transform* c = customObj->GetTransform();
    auto* custom = customObj->AddComponent<CollectionCharacterCustom>();
    // Makes a button look with a toggle on top. The tap action is left empty because the toggle's
    // change event does the work, passing on whether it was switched on or off.
    auto toggle = [&](const char* name, Vector2 at, int caption, void (CollectionCharacterCustom::*f)(bool)) {
        SceneObject* obj = Tappable(c, name, UIAnchor::kTOP_LEFT, {250, 70}, at, [] {}, Caption(caption), 26);
        auto* t = obj->AddComponent<engine::Toggle>();
        engine::Ref<CollectionCharacterCustom> cu(custom);
        t->OnValueChanged().AddListener([cu, f](bool on) {
            if (CollectionCharacterCustom* x = cu.Get()) (x->*f)(on);
        });
        return t;
    };
    custom->m_ToggleOfFace = toggle("FaceToggle", {20, -16}, kTEXT_FACE, &CollectionCharacterCustom::OnTouchFaceButton);
    custom->m_ToggleOfCostume = toggle("CostumeToggle", {290, -16}, kTEXT_COSTUME, &CollectionCharacterCustom::OnTouchCostumeButton);
    // One group makes the two toggles a single choice between face and costume. Both must exist
    // before they can join it.
    auto* group = customObj->AddComponent<engine::ToggleGroup>();
    custom->m_ToggleOfFace->SetGroup(group);
    custom->m_ToggleOfCostume->SetGroup(group);
    // The face and costume pages share one place. The costume page is switched off below, so the
    // faces are what shows when the panel first opens.
    SceneObject* facePage = UIPinned(c, "FacePage", UIAnchor::kBOTTOM, {540, 450}, {0, 10});
    custom->m_ObjectOfFacePage = facePage;
    auto* faces = facePage->AddComponent<engine::RecyclingScrollList>();
    faces->SetHorizontal(false);
    faces->SetVertical(true);
    // Three cells of 150 and two gaps of 12 take 474, which fits the 540 wide page.
    faces->SetConstraintCount(3);
    faces->SetSpacing({12, 12});
    faces->SetContent(UIChild(facePage->GetTransform(), "Content", {})->GetTransform());
    custom->m_ScrollOfFace = faces;
    custom->m_ObjectOfFaceSlot = kFACE_SLOT_PATH;
    SceneObject* costumePage = UIPinned(c, "CostumePage", UIAnchor::kBOTTOM, {540, 450}, {0, 10});
    custom->m_ObjectOfCostumePage = costumePage;
    Transform* cp = costumePage->GetTransform();
    engine::Ref<CollectionCharacterCustom> cu(custom);
    // Left is stored first and right second, so the list can be gone through to show or hide both
    // arrows together.
    custom->m_ListOfCostumeChangeButton.emplace_back(Tappable(cp, "Left", UIAnchor::kLEFT, {90, 90}, {10, 0}, [cu] {
        if (auto* x = cu.Get()) x->OnTouchCostumeLeft();
    }, "<", 40));
    custom->m_ListOfCostumeChangeButton.emplace_back(Tappable(cp, "Right", UIAnchor::kRIGHT, {90, 90}, {-10, 0}, [cu] {
        if (auto* x = cu.Get()) x->OnTouchCostumeRight();
    }, ">", 40));
    SceneObject* outfit = UIPinned(cp, "Outfit", UIAnchor::kBOTTOM, {260, 70}, {0, 20});
    outfit->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    Label(outfit->GetTransform(), "Label", UIAnchor::kCENTER, {250, 60}, {0, 0}, 26, Align::Center, Caption(kTEXT_COSTUME))->SetColor(UIPalette::kPAPER);
    custom->m_ObjectOfButton = outfit;
    // The outfit mark, its page and the whole custom panel all start hidden. Switching on the
    // panel alone therefore shows the toggles and the faces.
    outfit->SetActive(false);
    costumePage->SetActive(false);
    customObj->SetActive(false);
    viewer.m_Custom = custom;

    // The detail page sits where the profile does; the others take the whole
    // screen beside the left tab, the standing being hidden for them.
    SceneObject* detail = Panel(r, "Detail", UIAnchor::kRIGHT, {620, 560}, {-30, -30});
    // The title belongs to the viewer's panel, and BuildDetailPage places its own rows beneath it.
    Label(detail->GetTransform(), "Title", UIAnchor::kTOP_LEFT, {560, 56}, {24, -16}, 36, Align::Left, Caption(kTEXT_TAB_DETAIL));
    viewer.m_Detail = BuildDetailPage(*detail);
    // Makes a page that fills the screen but for its insets: 240 on the left clears the tab
    // column, which ends at 224, and 110 at the top clears the 96 high bar.
    auto fullPage = [&](const char* name) {
        SceneObject* obj = UIChild(r, name, {});
        UIStretch(obj->GetTransform(), {240, 20}, {-20, -110});
        return obj;
    };
    viewer.m_Skill = BuildSkillPage(*fullPage("Skill"));
    viewer.m_MemoryImprint = BuildImprintPage(*fullPage("MemoryImprint"));
    viewer.m_GuideList = BuildGuideListPage(*fullPage("GuideList"));
    // These pages are hidden once they are built and stored. The profile is not among them and
    // stays on as the first page.
    for (SceneObject* page : {detail, viewer.m_Skill->GetSceneObject(), viewer.m_MemoryImprint->GetSceneObject(), viewer.m_GuideList->GetSceneObject()})
        page->SetActive(false);

    viewer.m_AnimationNameShow = "CollectionCharacter_Show";
    viewer.m_AnimationNameHide = "CollectionCharacter_Hide";
    // The show event fires 0.1 seconds into the clip, whatever its name suggests, and the hide
    // event at the end of its 0.2 seconds.
    viewer.m_RootAnimation = UIClips(root, {Clip(viewer.m_AnimationNameShow, kCLIP_SHOW, "OnShowAnimationFrame30", 0.1f),
                                            Clip(viewer.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
    viewer.m_AnimationNameShowEsperLeftTab = "Collection_EsperLeftTab_Show";
    viewer.m_AnimationNameShowCharacterProfile = CollectionCharacter::kPROFILE_SHOW;
    viewer.m_AnimationNameShowCharacterStanding = CollectionCharacter::kSTANDING_SHOW;
    // A second animation for the parts of the screen, so that playing a page's clip leaves the
    // show and hide of the whole screen in m_RootAnimation alone. It must not start by itself, as
    // it holds both show and hide clips.
    auto* sub = root.AddComponent<engine::Animation>();
    sub->SetPlayAutomatically(false);
    // A clip is played by name, so names used by the viewer have to be in this list. The last one
    // is written out and must match m_AnimationNameShowEsperLeftTab above.
    for (const char* name : {CollectionCharacter::kPROFILE_SHOW, CollectionCharacter::kPROFILE_HIDE, CollectionCharacter::kSTANDING_SHOW,
                             CollectionCharacter::kSTANDING_HIDE, CollectionCharacter::kDETAIL_SHOW, CollectionCharacter::kDETAIL_HIDE,
                             CollectionCharacter::kSKILL_SHOW, CollectionCharacter::kSKILL_HIDE, CollectionCharacter::kIMPRINT_SHOW,
                             CollectionCharacter::kIMPRINT_HIDE, CollectionCharacter::kTOPBAR_SHOW, CollectionCharacter::kTOPBAR_HIDE,
                             CollectionCharacter::kLEFTTAB_HIDE, CollectionCharacter::kCUSTOM_SHOW, CollectionCharacter::kCUSTOM_HIDE,
                             "Collection_EsperLeftTab_Show"})
        sub->AddClip(Clip(name, 0.3f));
    for (const char* name : {"UI_CollectionSkillInfo_Show", "UI_CollectionSkillInfo_Hide", "UI_CollectionMemoryImprint_Show",
                             "UI_CollectionMemoryImprint_Hide"})
    {
        // Unlike the page clips, these report their end, 0.3 seconds after the start. The clip has
        // to be added before its state can be looked up by name.
        sub->AddClip(Clip(name, 0.3f, "OnEndAnimation"));
        // A layer of their own: the page clips played meanwhile must not cut them short.
        sub->GetState(name)->SetLayer(1);
    }
    viewer.m_SubAnimation = sub;
}

// Builds the cut scene popup with two separate pictures, one for espers and one for guidings, each
// with its own root and show clip. The dark background comes first so that it lies behind both.
void BuildCutScene(SceneObject& root, CollectionCharacterCutScene& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "Background", {}), {0, 0, 0, 0.85f}, true);
    SceneObject* esper = UIChild(r, "EsperCutScene", {1200, 700});
    popup.m_ObjectOfEsperCutScene = esper;
    auto* esperImage = UIChild(esper->GetTransform(), "Image", {1200, 700})->AddComponent<engine::Image>();
    esperImage->SetRaycastTarget(false);
    // The picture keeps its proportions, so art of another shape leaves part of the 1200 by 700
    // box empty.
    esperImage->SetPreserveAspect(true);
    popup.m_ImageOfEsperCutScene = esperImage;
    SceneObject* guiding = UIChild(r, "GuidingCutScene", {1200, 700});
    popup.m_ObjectOfGuidingCutScene = guiding;
    auto* guidingImage = UIChild(guiding->GetTransform(), "Image", {1200, 700})->AddComponent<engine::Image>();
    guidingImage->SetRaycastTarget(false);
    popup.m_ImageOfGuidingCutScene = guidingImage;
    SceneObject* guideRoot = UIPinned(r, "GuideRoot", UIAnchor::kBOTTOM_LEFT, {400, 60}, {30, 20});
    popup.m_ObjectOfGuideRoot = guideRoot;
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10}, Call(popup, [](CollectionCharacterCutScene& p) { p.OnTouchBack(); }), "<", 40);
    popup.m_AnimationNameEsperShow = "CollectionCharacterCutScene_EsperShow";
    popup.m_AnimationNameGuideShow = "CollectionCharacterCutScene_GuideShow";
    popup.m_AnimationNameHide = "CollectionCharacterCutScene_Hide";
    // One hide clip serves both pictures, and it alone carries an event, which marks the moment
    // the popup has finished hiding.
    popup.m_RootAnimation = UIClips(root, {Clip(popup.m_AnimationNameEsperShow, kCLIP_SHOW), Clip(popup.m_AnimationNameGuideShow, kCLIP_SHOW),
                                           Clip(popup.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

// Builds the gallery screen: the top bar with its title, three category tabs on the left and a
// grid of illustrations that fills the rest.
void BuildIllust(SceneObject& root, CollectionIllust& illust) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), UIPalette::kBACKDROP, true);
    SceneObject* topObj = UIChild(r, "TopTab", {0, 96});
    Transform* top = topObj->GetTransform();
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    topObj->AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    // The viewer's top tab is used again here with back and home alone, so m_ObjectOfHelp stays
    // unset on this screen.
    auto* topTab = topObj->AddComponent<CollectionCharacterTopTab>();
    topTab->m_ObjectOfBack = Tappable(top, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10}, Call(illust, [](CollectionIllust& i) { i.OnEscapeEvent(); }),
                                      "<", 40);
    topTab->m_ObjectOfHome = Tappable(top, "Home", UIAnchor::kTOP_RIGHT, {120, 76}, {-16, -10}, Call(illust, [](CollectionIllust& i) { i.OnTouchHome(); }),
                                      "H", 40);
    Label(top, "Title", UIAnchor::kTOP_LEFT, {700, 76}, {160, -10}, 40, Align::Left, Caption(kTEXT_ILLUST))->SetColor(UIPalette::kPAPER);
    illust.m_TopTab = topTab;

    SceneObject* tabObj = UIPinned(r, "LeftTab", UIAnchor::kTOP_LEFT, {200, 280}, {24, -130});
    auto* tab = tabObj->AddComponent<CollectionIllustLeftTab>();
    // The tabs are built by hand and not with LeftTab, because here each one is a component that
    // handles its own tap, not an entry in the column's list. From top to bottom they end at 264,
    // within the 280 high column.
    const std::pair<CollectionIllust::kTAB_TYPE, int> tabs[] = {{CollectionIllust::kTAB_TYPE::Chapter, kTEXT_ILLUST_CHAPTER},
                                                                {CollectionIllust::kTAB_TYPE::Guiding, kTEXT_ILLUST_GUIDING},
                                                                {CollectionIllust::kTAB_TYPE::Event, kTEXT_ILLUST_EVENT}};
    float y = 0;
    for (const auto& [value, caption] : tabs) {
        const std::string name = "Tab" + std::to_string(static_cast<int>(value));
        SceneObject* button = UIPinned(tabObj->GetTransform(), name.c_str(), UIAnchor::kTOP_LEFT, {200, 80}, {0, y});
        y -= 92;
        button->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
        auto* slot = button->AddComponent<CollectionIllustLeftTabSlot>();
        // Has to be set for each slot, since the tap goes to the slot, which has nothing else to
        // say which category it stands for.
        slot->m_TabType = static_cast<int>(value);
        button->AddComponent<engine::Button>()->OnClick().AddListener(Call(*slot, [](CollectionIllustLeftTabSlot& s) { s.OnTouch(); }));
        SceneObject* on = UIChild(button->GetTransform(), "On", {});
        UIFill(on, UIPalette::kBLUE);
        SceneObject* off = UIChild(button->GetTransform(), "Off", {});
        UIFill(off, {0.8f, 0.8f, 0.84f, 1});
        // Made after both fills so that it can be read over whichever of them is shown.
        Label(button->GetTransform(), "Caption", UIAnchor::kCENTER, {190, 70}, {0, 0}, 26, Align::Center, Caption(caption));
        slot->m_ObjectOfSlotOn = on;
        slot->m_ObjectOfSlotOff = off;
        tab->m_ListOfSlot.emplace_back(slot);
    }
    illust.m_LeftTab = tab;

    SceneObject* view = UIChild(r, "IllustList", {});
    // The left inset of 250 clears the tabs, which end at 224, and the top one of 116 clears the
    // bar.
    UIStretch(view->GetTransform(), {250, 30}, {-30, -116});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    // Three cells of 400 with two gaps of 24 take 1248 of width.
    list->SetConstraintCount(3);
    list->SetSpacing({24, 24});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    illust.m_ScrollRect = list;
    illust.m_ObjectOfSlot = PrefabPaths::GetPath<CollectionIllustListSlot>();
}

// Builds one cell of the gallery. The marks are separate objects the slot can switch one by one,
// and their order decides what covers what: picture, play mark, equip mark, censor veil and lock.
void BuildIllustSlot(SceneObject& root, CollectionIllustListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({400, 240});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, [](CollectionIllustListSlot& s) { s.OnTouch(); }));
    SceneObject* enable = UIChild(r, "Enable", {});
    UIStretch(enable->GetTransform());
    slot.m_ObjectOfEnable = enable;
    // The thumbnail is 20 smaller than the cell both ways, so the pale board shows as a frame of
    // 10 around it.
    auto* thumb = UIChild(enable->GetTransform(), "Thumbnail", {380, 220})->AddComponent<engine::Image>();
    thumb->SetRaycastTarget(false);
    slot.m_ImageOfIllust = thumb;
    SceneObject* play = UIPinned(r, "PlayIcon", UIAnchor::kBOTTOM_RIGHT, {64, 64}, {-12, 12});
    UIFill(play, UIPalette::kBLUE);
    Label(play->GetTransform(), "Mark", UIAnchor::kCENTER, {60, 60}, {0, 0}, 34, Align::Center, ">")->SetColor(UIPalette::kPAPER);
    slot.m_ObjectOfPlayIcon = play;
    SceneObject* equip = UIPinned(r, "ProfileEquip", UIAnchor::kTOP_RIGHT, {64, 64}, {-12, -12});
    UIFill(equip, {0.95f, 0.75f, 0.2f, 1});
    Label(equip->GetTransform(), "Mark", UIAnchor::kCENTER, {60, 60}, {0, 0}, 34, Align::Center, "*")->SetColor(UIPalette::kINK);
    slot.m_ObjectOfProfileEquip = equip;
    SceneObject* censored = UIChild(r, "Censored", {});
    UIFill(censored, {0.1f, 0.1f, 0.12f, 0.85f});
    Label(censored->GetTransform(), "Mark", UIAnchor::kCENTER, {200, 60}, {0, 0}, 40, Align::Center, "?")->SetColor(UIPalette::kPAPER);
    slot.m_ObjectOfCensored = censored;
    // Last in the cell, so a locked illustration looks locked whatever other marks are switched
    // on.
    SceneObject* lock = UIChild(r, "Lock", {});
    UIFill(lock, {0, 0, 0, 0.6f});
    Label(lock->GetTransform(), "Mark", UIAnchor::kCENTER, {120, 60}, {0, 0}, 40, Align::Center, "X")->SetColor(UIPalette::kPAPER);
    slot.m_ObjectOfLock = lock;
}

// Builds the full screen player. It has three holders of the same size, for a still image, a
// skeleton and a prefab, with a veil, the view mode screen and the controls in front of them in
// that order.
void BuildIllustPlayPopup(SceneObject& root, CollectionIllustPlayPopup& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), {0, 0, 0, 1}, true);
    SceneObject* imageObj = UIChild(r, "Image", {1560, 720});
    auto* image = imageObj->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    popup.m_ObjectOfImage = imageObj;
    popup.m_ImageOfIllust = image;
    SceneObject* skeletonObj = UIChild(r, "Skeleton", {1560, 720});
    auto* skeleton = skeletonObj->AddComponent<engine::spine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    popup.m_ObjectOfSkeleton = skeletonObj;
    popup.m_SkeletonGraphic = skeleton;
    // Put on the same object as the skeleton, so switching that object off stops both from
    // showing.
    popup.m_SkeletonGraphicMosaic = skeletonObj->AddComponent<SkeletonGraphicMosaic>();
    SceneObject* prefab = UIChild(r, "Prefab", {1560, 720});
    popup.m_ObjectOfPrefab = prefab;
    // The veil and the view-mode screen sit in front of every illustration kind.
    SceneObject* forward = UIChild(r, "Forward", {});
    UIStretch(forward->GetTransform());
    auto* veil = UIChild(forward->GetTransform(), "Veil", {})->AddComponent<engine::Image>();
    UIStretch(veil->GetTransform());
    veil->SetColor({0, 0, 0, 0});
    // The veil covers the screen for fading and starts clear. Without this line it would also
    // swallow the taps meant for what lies behind it.
    veil->SetRaycastTarget(false);
    popup.m_Veil = veil;
    popup.m_ObjectOfForward = forward;
    SceneObject* viewMode = UIChild(r, "ViewMode", {});
    UIStretch(viewMode->GetTransform());
    viewMode->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    viewMode->AddComponent<engine::Button>()->OnClick().AddListener(Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchHideUI(); }));
    // Starts off because the controls are visible at first. A tap on it calls the same method as
    // the hide button, so that method has to work as a switch in both directions.
    viewMode->SetActive(false);
    popup.m_ObjectOfViewModeScreen = viewMode;

    SceneObject* controls = UIChild(r, "Controls", {});
    UIStretch(controls->GetTransform());
    Transform* c = controls->GetTransform();
    // The buttons, arrows and step bar are children of this one object, so a single entry is
    // enough to hide them together.
    popup.m_ListOfOfViewModeScreen.emplace_back(controls);
    SceneObject* topObj = UIChild(c, "TopTab", {0, 96});
    Transform* top = topObj->GetTransform();
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    auto* topTab = topObj->AddComponent<CollectionIllustTopTab>();
    topTab->m_ObjectOfBack = Tappable(top, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10},
                                      Call(popup, [](CollectionIllustPlayPopup& p) { p.OnEscapeEvent(); }), "<", 40);
    topTab->m_ObjectOfUIHide = Tappable(top, "UIHide", UIAnchor::kTOP_RIGHT, {150, 76}, {-16, -10},
                                        Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchHideUI(); }), Caption(kTEXT_HIDE), 26);
    popup.m_TopTab = topTab;
    popup.m_ObjectOfLeft = Tappable(c, "Left", UIAnchor::kLEFT, {90, 120}, {20, 0}, Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchLeftButton(); }),
                                    "<", 48);
    popup.m_ObjectOfRight = Tappable(c, "Right", UIAnchor::kRIGHT, {90, 120}, {-20, 0},
                                     Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchRightButton(); }), ">", 48);
    // The set and remove buttons lie on the same spot and call the same method. They differ in
    // caption, so the method has to know from its own state which of the two is meant.
    SceneObject* equip = Tappable(c, "Equip", UIAnchor::kBOTTOM, {240, 76}, {0, 30},
                                  Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchSetLobbyBackGround(); }), Caption(kTEXT_ILLUST_SET), 28);
    popup.m_ObjectOfEquip = equip;
    SceneObject* unequip = Tappable(c, "Unequip", UIAnchor::kBOTTOM, {240, 76}, {0, 30},
                                    Call(popup, [](CollectionIllustPlayPopup& p) { p.OnTouchSetLobbyBackGround(); }), Caption(kTEXT_ILLUST_REMOVE), 28);
    popup.m_ObjectOfUnequip = unequip;

    SceneObject* bottom = UIPinned(c, "Bottom", UIAnchor::kBOTTOM, {760, 90}, {0, 20});
    bottom->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 0.9f});
    popup.m_ObjectOfBottom = bottom;
    Transform* b = bottom->GetTransform();
    // The group joins the six steps so that one of them is chosen at a time.
    auto* group = bottom->AddComponent<engine::ToggleGroup>();
    // Toggles are 84 wide and 96 apart, so the sixth runs from 492 to 576, clear of the play
    // button, which starts at 648. Labels and names count from 1, while the list counts from 0.
    for (int k = 0; k < 6; ++k) {
        const std::string name = "Step_" + std::to_string(k + 1);
        SceneObject* obj = UIPinned(b, name.c_str(), UIAnchor::kLEFT, {84, 70}, {12.0f + 96 * k, 0});
        obj->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
        auto* toggle = obj->AddComponent<engine::Toggle>();
        auto* on = UIPinned(obj->GetTransform(), "On", UIAnchor::kBOTTOM, {84, 8}, {0, 0})->AddComponent<engine::Image>();
        on->SetColor(UIPalette::kBLUE);
        on->SetRaycastTarget(false);
        // The strip under the number marks the chosen step, and handing it to the toggle lets the
        // toggle show and hide it without a handler here.
        toggle->SetCheckGraphic(on);
        Label(obj->GetTransform(), "Label", UIAnchor::kCENTER, {80, 60}, {0, 0}, 32, Align::Center, std::to_string(k + 1));
        toggle->SetGroup(group);
        popup.m_ListOfStepToggle.emplace_back(toggle);
    }
    SceneObject* play = UIPinned(b, "PlayPause", UIAnchor::kRIGHT, {100, 70}, {-12, 0});
    play->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    Label(play->GetTransform(), "Label", UIAnchor::kCENTER, {96, 60}, {0, 0}, 30, Align::Center, "||")->SetColor(UIPalette::kPAPER);
    // Kept out of the step group, so pausing does not change the chosen step.
    popup.m_ToggleOfPlayPause = play->AddComponent<engine::Toggle>();
}

} // namespace

// Makes the archive's builders known to the engine, and has to run before one of these screens or
// cells is asked for. Screens and list cells go on the screen canvas, popups on the popup canvas.
void RegisterCollectionArchiveTemplates() {
    RegisterScreenTemplate<CollectionMenuFullPopup>(kTAG::UICanvas, BuildMenu);
    RegisterScreenTemplate<CollectionCharacterListPopup>(kTAG::UICanvas, BuildList);
    RegisterScreenTemplate<CollectionCharacterListSlot>(kTAG::UICanvas, BuildSlot);
    RegisterScreenTemplate<CollectionCharacter>(kTAG::UICanvas, BuildViewer);
    // The face cell and the guide card below are registered by path, with a check first so that a
    // second call keeps the builder already there.
    if (!engine::Resources::HasTemplate(kFACE_SLOT_PATH)) engine::Resources::RegisterTemplate(kFACE_SLOT_PATH, BuildFaceSlot);
    RegisterScreenTemplate<CollectionCharacterCutScene>(kTAG::PopupCanvas, BuildCutScene);
    RegisterScreenTemplate<CollectionCharacterRotation>(kTAG::PopupCanvas, BuildRotation);
    RegisterScreenTemplate<CollectionCharacterGuideInfo>(kTAG::PopupCanvas, BuildGuideInfo);
    if (!engine::Resources::HasTemplate(kGUIDE_CARD_SLOT_PATH)) engine::Resources::RegisterTemplate(kGUIDE_CARD_SLOT_PATH, BuildGuideCardSlot);
    // These two classes register their own templates and need no builder from the namespace above.
    MemoryImprintDescSlot::RegisterTemplate();
    InventoryGuideDesc::RegisterTemplates();
    RegisterScreenTemplate<CollectionIllust>(kTAG::UICanvas, BuildIllust);
    RegisterScreenTemplate<CollectionIllustListSlot>(kTAG::UICanvas, BuildIllustSlot);
    RegisterScreenTemplate<CollectionIllustPlayPopup>(kTAG::PopupCanvas, BuildIllustPlayPopup);
}
