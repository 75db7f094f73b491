/*
 * Builds the archive's screens in code: the menu, the character list with its slot, the character
 * viewer and the illustration screen. Small helpers make labels, tappable boxes, the top bar and
 * clips, and one Build function per type puts them together and stores the pieces in the
 * component's fields. RegisterCollectionArchiveTemplates ties each builder to its type. Taps reach
 * their component through an engine::Ref that is resolved when the tap comes, so a handler that
 * outlives its target does nothing.
 */
#include "client/features/gacha/CollectionTemplates.h"

#include <functional>
#include <string>

#include "client/features/gacha/CollectionCharacter.h"
#include "client/features/gacha/CollectionCharacterList.h"
#include "client/features/gacha/CollectionMenuFullPopup.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Button.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

const engine::Color kINK{0.12f, 0.12f, 0.16f, 1};
const engine::Color kPAPER{0.95f, 0.94f, 0.91f, 1};
const engine::Color kBACKDROP{0.14f, 0.16f, 0.21f, 1};
const engine::Color kBAR{0.22f, 0.24f, 0.3f, 1};
const engine::Color kACCENT{0.27f, 0.45f, 0.78f, 1};

// Clip lengths in seconds; Clip also uses the length as the moment of an end event that is given
// no time of its own.
constexpr float kCLIP_SHOW = 0.25f;
constexpr float kCLIP_HIDE = 0.2f;
constexpr float kCLIP_BUTTON = 0.2f;
constexpr int kTEXT_ARCHIVE = 49005;
constexpr int kTEXT_STORY = 352010;
constexpr int kTEXT_ILLUST = 352003;

// An image over the whole of `obj`, taking no taps.
engine::Image* UIStretchImage(SceneObject* obj) {
    UIStretch(obj->GetTransform());
    auto* image = obj->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// The text is looked up while a screen is being built, and the label then receives it as a
// finished string.
std::string Caption(int id) { return TextManager::Instance()->GetBundleText(id); }

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    auto* label = UIPinned(parent, name, corner, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize, alignment, false);
    label->SetColor(kINK);
    // Labels take no raycasts, which leaves the tap to the button image they lie on.
    label->SetRaycastTarget(false);
    // An empty text is not set at all; such a label is a placeholder whose owner keeps the
    // returned pointer and fills it later, as the list's title and sort label do.
    if (!text.empty()) label->SetText(text);
    return label;
}

// Makes a pinned box that runs `tap` when clicked. Without a caption no label child is made, so
// the caller can add its own content, as the Sort and Order buttons do.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position,
                      std::function<void()> tap, const std::string& caption = {}, float fontSize = 30) {
    SceneObject* button = UIPinned(parent, name, corner, size, position);
    button->AddComponent<engine::Image>()->SetColor(kPAPER);
    button->AddComponent<engine::Button>()->OnClick().AddListener(std::move(tap));
    if (!caption.empty())
        Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {0, 0}, fontSize, Align::Center, caption);
    return button;
}

// Wraps a call on a component into a plain callback. The target is taken by reference and must
// exist now, but it may be gone by the time of the tap: the Ref is resolved first and `f` runs
// only on a live target.
template <typename T, typename F>
std::function<void()> Call(T& target, F f) {
    engine::Ref<T> self(&target);
    return [self, f] {
        if (T* t = self.Get()) f(*t);
    };
}

// The top bar every archive screen has: back, title, home.
engine::Text* TopBar(Transform* root, std::function<void()> back, std::function<void()> home, const std::string& title) {
    SceneObject* bar = UIChild(root, "TopBar", {0, 96});
    Transform* b = bar->GetTransform();
    // Both anchors lie on the top edge and span it from 0 to 1, so the width of 0 given above adds
    // nothing to the stretched width and 96 is the bar's height.
    b->SetAnchorMin({0, 1});
    b->SetAnchorMax({1, 1});
    b->SetPivot({0.5f, 1});
    bar->AddComponent<engine::Image>()->SetColor(kBAR);
    // Offsets count from the pinned corner with y pointing up, so {16, -10} is 16 to the right and
    // 10 down; Home mirrors this with -16.
    Tappable(b, "Back", UIAnchor::kTOP_LEFT, {120, 76}, {16, -10}, std::move(back), "<", 40);
    engine::Text* text = Label(b, "Title", UIAnchor::kTOP_LEFT, {700, 76}, {160, -10}, 40, Align::Left, title);
    text->SetColor(kPAPER);
    // An empty callback means no Home button at all; the character viewer and the illustration
    // screen pass nullptr for that.
    if (home) Tappable(b, "Home", UIAnchor::kTOP_RIGHT, {120, 76}, {-16, -10}, std::move(home), "H", 40);
    return text;
}

// Makes a one-shot clip that carries a length and at most one event, with no motion added here. A
// negative `eventAt` puts the event at the clip's end; without `endEvent` the clip has no event.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float seconds, const char* endEvent = nullptr,
                                            float eventAt = -1) {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    if (endEvent) clip->AddEvent(engine::AnimationEvent(eventAt < 0 ? seconds : eventAt, endEvent));
    return clip;
}

void BuildMenu(SceneObject& root, CollectionMenuFullPopup& menu) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), kBACKDROP, true);
    menu.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    TopBar(r, Call(menu, [](CollectionMenuFullPopup& m) { m.OnEscapeEvent(); }),
           Call(menu, [](CollectionMenuFullPopup& m) { m.OnTouchHome(); }), Caption(kTEXT_ARCHIVE));

    struct Entry {
        const char* name;
        CollectionMenuButton::kTAB_TYPE type;
        int caption;
    };
    // The order of this array is both the order on screen from left to right and the order of
    // m_ListOfButton.
    const Entry entries[] = {{"Esper", CollectionMenuButton::kTAB_TYPE::Esper, CollectionCharacterListPopup::kESPER_STRING},
                             {"Guide", CollectionMenuButton::kTAB_TYPE::Guide, CollectionCharacterListPopup::kGUIDE_STRING},
                             {"Story", CollectionMenuButton::kTAB_TYPE::Story, kTEXT_STORY},
                             {"Illust", CollectionMenuButton::kTAB_TYPE::Illust, kTEXT_ILLUST}};
    constexpr float kWIDTH = 330;
    constexpr float kGAP = 30;
    // Centres four buttons around the middle: with a step of 330 + 30 = 360 the positions are
    // -540, -180, 180 and 540. The factor 1.5 is half of the three steps between four entries, so
    // another entry needs another factor.
    float x = -1.5f * (kWIDTH + kGAP);
    for (const Entry& entry : entries) {
        SceneObject* obj = UIChild(r, entry.name, {kWIDTH, 440}, {x, -40});
        x += kWIDTH + kGAP;
        auto* button = obj->AddComponent<CollectionMenuButton>();
        button->m_TabType = entry.type;
        // The clip below is created under this same string, for example
        // "CollectionMenuButton_Show_Esper". Since both derive from the entry's name, renaming an
        // entry keeps the button and its clip in step.
        button->m_AnimationNameShow = std::string("CollectionMenuButton_Show_") + entry.name;
        button->m_RootAnimation = UIClips(*obj, {Clip(button->m_AnimationNameShow, kCLIP_BUTTON)});
        obj->AddComponent<engine::Image>()->SetColor(kPAPER);
        // A Ref of this one button is captured, and not the loop's variables, which are gone long
        // before a tap arrives.
        engine::Ref<CollectionMenuButton> self(button);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CollectionMenuButton* b = self.Get()) b->OnTouch();
        });
        SceneObject* band = UIPinned(obj->GetTransform(), "Band", UIAnchor::kBOTTOM, {kWIDTH, 90}, {0, 0});
        band->AddComponent<engine::Image>()->SetColor(kACCENT);
        Label(band->GetTransform(), "Label", UIAnchor::kCENTER, {kWIDTH - 20, 80}, {0, 0}, 34, Align::Center, Caption(entry.caption))
            ->SetColor(kPAPER);
        menu.m_ListOfButton.emplace_back(button);
    }
    menu.m_SlotBySlotInterval = 0.08f;
    menu.m_AnimationNameShow = "CollectionMenuFullPopup_Show";
    menu.m_AnimationNameHide = "CollectionMenuFullPopup_Hide";
    // The show clip lasts 0.25 s but fires its event at 0.1 s, before it is over. The hide clip
    // names no time, so OnHideAnimationEnd comes at its end, 0.2 s.
    menu.m_RootAnimation = UIClips(root, {Clip(menu.m_AnimationNameShow, kCLIP_SHOW, "ShowCollectionMenuButtons", 0.1f),
                                          Clip(menu.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

void BuildList(SceneObject& root, CollectionCharacterListPopup& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), kBACKDROP, true);
    screen.m_RootCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The title starts empty and its text object is kept in m_TextOfTitle, since this one screen
    // is opened for more than one kind of character.
    screen.m_TextOfTitle = TopBar(r, Call(screen, [](CollectionCharacterListPopup& s) { s.OnEscapeEvent(); }),
                                  Call(screen, [](CollectionCharacterListPopup& s) { s.OnTouchHome(); }), {});

    SceneObject* view = UIChild(r, "CharacterList", {});
    UIStretch(view->GetTransform(), {40, 110}, {-40, -110});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(false);
    list->SetVertical(true);
    // The list scrolls vertically, so seven slots share a row: 7 x 190 from BuildSlot plus 6 gaps
    // of 12 need 1402 units of width. Change the slot width, the spacing and this count together.
    list->SetConstraintCount(7);
    list->SetSpacing({12, 12});
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    screen.m_ScrollRect = list;
    // Only the slot's prefab path is handed over here; the slot type has its own registration at
    // the end of this file.
    screen.m_ObjectOfCharacterSlot = PrefabPaths::GetPath<CollectionCharacterListSlot>();

    SceneObject* barObj = UIChild(r, "BottomTab", {0, 90});
    Transform* b = barObj->GetTransform();
    b->SetAnchorMin({0, 0});
    b->SetAnchorMax({1, 0});
    b->SetPivot({0.5f, 0});
    barObj->AddComponent<engine::Image>()->SetColor(kBAR);
    // The component is added before the buttons because Call needs an existing target to make its
    // Ref from.
    auto* bar = barObj->AddComponent<CollectionCharacterListBottomTab>();
    Tappable(b, "Filter", UIAnchor::kRIGHT, {150, 66}, {-420, 0}, Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchFilter(); }),
             "Filter", 28);
    SceneObject* sort = Tappable(b, "Sort", UIAnchor::kRIGHT, {200, 66}, {-200, 0},
                                 Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchSort(); }));
    // The sort button gets its label by hand, not through a caption, so that the tab can keep the
    // text object and change it.
    bar->m_TextOfSortingType = Label(sort->GetTransform(), "Label", UIAnchor::kCENTER, {190, 58}, {0, 0}, 28, Align::Center);
    SceneObject* order = Tappable(b, "Order", UIAnchor::kRIGHT, {90, 66}, {-90, 0},
                                  Call(*bar, [](CollectionCharacterListBottomTab& t) { t.OnTouchOrder(); }));
    auto* arrow = UIChild(order->GetTransform(), "Arrow", {40, 40})->AddComponent<engine::Image>();
    arrow->SetColor(kACCENT);
    arrow->SetRaycastTarget(false);
    // The arrow starts at the angle of the normal order, a turn about the z axis, so that picture
    // and order agree before the first touch.
    arrow->GetSceneObject()->GetTransform()->SetLocalEulerAngles({0, 0, CollectionCharacterListBottomTab::kORDER_NORMAL});
    bar->m_ImageOfOrder = arrow;
    screen.m_BottomTab = bar;

    screen.m_AnimationNameShow = "CollectionCharacterListPopup_Show";
    screen.m_AnimationNameHide = "CollectionCharacterListPopup_Hide";
    // Here only the hide clip carries an event; the show clip simply runs out.
    screen.m_RootAnimation =
        UIClips(root, {Clip(screen.m_AnimationNameShow, kCLIP_SHOW), Clip(screen.m_AnimationNameHide, kCLIP_HIDE, "OnHideAnimationEnd")});
}

void BuildSlot(SceneObject& root, CollectionCharacterListSlot& slot) {
    Transform* r = root.GetTransform();
    // The two decoration strips below repeat the width of 190, and the list's row width depends on
    // it as well.
    r->SetSizeDelta({190, 250});
    root.AddComponent<engine::Image>()->SetColor(kPAPER);
    slot.m_GradientOfSlot = root.AddComponent<UIGradient>();
    engine::Ref<CollectionCharacterListSlot> self(&slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CollectionCharacterListSlot* s = self.Get()) s->OnTouch();
    });
    // Adds one strip along an edge and appends it to m_ListOfDecoImage, so the order of the calls
    // is the order in the list: top, then bottom. It takes no raycasts, which leaves the slot's
    // own image to be tapped.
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
    // The object and its picture are stored separately; the picture is stretched over the object,
    // so it follows the object's size. The elemental mark is built the same way.
    SceneObject* grade = UIPinned(r, "Grade", UIAnchor::kTOP_RIGHT, {70, 34}, {-6, -12});
    slot.m_ObjectOfGrade = grade;
    slot.m_ImageOfGrade = UIStretchImage(grade);
    SceneObject* element = UIPinned(r, "Elemental", UIAnchor::kTOP_LEFT, {40, 40}, {6, -10});
    slot.m_ObjectOfElemental = element;
    slot.m_ImageOfElemental = UIStretchImage(element);
    SceneObject* lock = UIChild(r, "Lock", {});
    UIFill(lock, {0, 0, 0, 0.55f});
    Label(lock->GetTransform(), "Mark", UIAnchor::kCENTER, {120, 60}, {0, 20}, 40, Align::Center, "X")->SetColor(kPAPER);
    slot.m_ObjectOfLock = lock;
}

// A bare frame: backdrop, back button and an empty title. The viewer's own escape handling closes
// it.
void BuildViewer(SceneObject& root, CollectionCharacter& viewer) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), kBACKDROP, true);
    TopBar(r, Call(viewer, [](CollectionCharacter& v) { v.OnEscapeEvent(); }), nullptr, {});
}

void BuildIllust(SceneObject& root, CollectionIllust& illust) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    UIFill(UIChild(r, "BG", {}), kBACKDROP, true);
    TopBar(r, Call(illust, [](CollectionIllust& i) { i.OnEscapeEvent(); }), nullptr, Caption(kTEXT_ILLUST));
}

} // namespace

// Each builder's second parameter must be the type named in the template argument, because the
// builder writes straight into that component's fields.
void RegisterCollectionArchiveTemplates() {
    RegisterScreenTemplate<CollectionMenuFullPopup>(kTAG::UICanvas, BuildMenu);
    RegisterScreenTemplate<CollectionCharacterListPopup>(kTAG::UICanvas, BuildList);
    RegisterScreenTemplate<CollectionCharacterListSlot>(kTAG::UICanvas, BuildSlot);
    RegisterScreenTemplate<CollectionCharacter>(kTAG::UICanvas, BuildViewer);
    RegisterScreenTemplate<CollectionIllust>(kTAG::UICanvas, BuildIllust);
}
