/*
 * Builds the object trees of both tip popups in code and registers them as templates, together
 * with the list slot and the page mark they instantiate. The two screens share BuildPageArea,
 * which returns pointers to the parts it made, and each screen stores those in its own fields. The
 * small templates are registered before the screens because the screen builders load them by path.
 * Taps reach the popups through handlers that hold a Ref to the owner, and the end of a
 * content-change clip reaches OnEndAnimation through the action registered in Awake.
 */
#include "client/ui/tips/TipFullPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/ui/tips/TipWidgets.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using namespace UIAnchor;

namespace {
// This name joins two ends: the content-change clips are built with it, and both Awake methods
// register their action under it. If the two differed, OnEndAnimation would not be reached from
// the clip.
constexpr const char* kEVENT_END = "OnEndAnimation";

engine::Text* Label(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                    engine::kTEXT_ALIGNMENT align, Color colour, const std::string& text = "") {
    return templatebricks::PinnedLabel(parent, name, anchor, size, position, fontSize, align, colour, text);
}

engine::Image* Box(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, Color colour) {
    return templatebricks::Picture(parent, name, anchor, size, position, colour, true);
}

// Returns the Image so that callers can both switch off its raycast target and reach its scene
// object to hang a label on it.
engine::Image* Stretched(Transform* parent, const char* name, Color colour) {
    SceneObject* obj = SceneObject::CreateUI(name, parent);
    return UIFill(obj, colour);
}

using templatebricks::FadeClip;

std::shared_ptr<engine::AnimationClip> Pulse(const std::string& name, float seconds) {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve::Linear(0, 0.92f, seconds, 1));
    clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve::Linear(0, 0.92f, seconds, 1));
    return clip;
}

// Makes a tap handler from a member function. The handler keeps a Ref, not the bare pointer, and
// does nothing once the Ref no longer yields the owner, so a late tap cannot call into a destroyed
// popup.
template <typename T>
std::function<void()> Call(T& owner, void (T::*touch)()) {
    engine::Ref<T> self(&owner);
    return [self, touch] {
        if (T* s = self.Get()) (s->*touch)();
    };
}

SceneObject* Button(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position,
                    std::function<void()> tap, const std::string& caption) {
    SceneObject* button = UIPlace(SceneObject::CreateUI(name, parent), anchor, size, position);
    button->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_NAVY);
    button->AddComponent<engine::Button>()->OnClick().AddListener(std::move(tap));
    // The caption box is 8 smaller than the button on both axes: a button of 80 by 64 gets a label
    // of 72 by 56.
    Label(button->GetTransform(), "Label", kCENTER, size - Vector2{8, 8}, {}, 30, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT, caption);
    return button;
}

// The pictures by name, each a plate with its name, so that a picture shown reads on the screen.
void Pictures(Transform* holder) {
    // The object names have to equal the kNAMES entries, because TipImage looks its pictures up by
    // child name and skips a name it cannot find.
    for (const char* name : TipImage::kNAMES) {
        SceneObject* picture = SceneObject::CreateUI(name, holder);
        UIFill(picture, {0.22f, 0.3f, 0.42f, 1});
        Label(picture->GetTransform(), "Name", kCENTER, {600, 60}, {}, 30, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT, name);
        // Pictures start inactive, so none is visible until ShowByIndex picks one. Left active,
        // all fifty would lie on top of each other.
        picture->SetActive(false);
    }
}

void RegisterListSlot() {
    engine::Resources::RegisterTemplate(TipFullPopup::kLIST_SLOT_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {370, 72});
        // Fully transparent, yet needed: both plates below give up their raycast target, which
        // leaves this image to receive the tap for the toggle.
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        auto* slot = root.AddComponent<TipListSlot>();
        auto* toggle = root.AddComponent<engine::Toggle>();
        slot->SlotToggle = toggle;
        engine::Image* on = Stretched(root.GetTransform(), "On", UIPalette::kAMBER);
        slot->m_OnObj = on->GetSceneObject();
        slot->m_OnText = Label(on->GetSceneObject()->GetTransform(), "Text", kCENTER, {340, 64}, {}, 28,
                               engine::kTEXT_ALIGNMENT::Center, UIPalette::kINK_DARK);
        engine::Image* off = Stretched(root.GetTransform(), "Off", UIPalette::kPANEL_NAVY);
        slot->m_OffObj = off->GetSceneObject();
        slot->m_OffText = Label(off->GetSceneObject()->GetTransform(), "Text", kCENTER, {340, 64}, {}, 28,
                                engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT);
        on->SetRaycastTarget(false);
        off->SetRaycastTarget(false);
        // The clip names are read from the slot's own fields, the same ones PlayOnAnim and
        // PlayOffAnim pass to Play, so the names cannot drift apart.
        slot->m_Animation = UIClips(root, {Pulse(slot->m_OnClip, 0.2f), Pulse(slot->m_OffClip, 0.2f)});
        // Comes last because it switches m_OnObj and m_OffObj, which are assigned above. Without
        // it both plates would start visible, one over the other.
        slot->ApplyVisual(false);
    });
}

// Both RegisterTemplate methods call this with the same path and builder, so either popup has its
// page mark even if the other was not registered.
void RegisterPageIndicator() {
    engine::Resources::RegisterTemplate(TipFullPopup::kPAGE_INDICATOR_PATH, [](SceneObject& root) {
        UIPlace(&root, kCENTER, {26, 26});
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kSLATE);
        auto* toggle = root.AddComponent<engine::Toggle>();
        engine::Image* check = Box(root.GetTransform(), "Check", kCENTER, {26, 26}, {}, UIPalette::kAMBER);
        // The check covers the whole mark, 26 by 26 like the root, so it must let taps through to
        // the root, which carries the toggle.
        check->SetRaycastTarget(false);
        // The toggle starts off: its check starts hidden.
        check->CrossFadeAlpha(0, 0, true);
        toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(check));
    });
}

// The page area both popups share: picture, paragraph text, indicators and the two page buttons.
struct PageArea {
    // Plain pointers into the tree just built, owned by the scene. The caller copies them into its
    // fields straight away and drops the struct.
    engine::CanvasGroup* Page = nullptr;
    engine::CanvasGroup* ImageGroup = nullptr;
    TipImage* Image = nullptr;
    engine::Text* Detail = nullptr;
    Transform* Indicators = nullptr;
    engine::Animation* Prev = nullptr;
    engine::Animation* Next = nullptr;
};

// Works for any owner type that has OnClickPrevPage and OnClickNextPage. Inner sizes follow from
// `size`: 960 by 560 gives a picture area of 920 by 308 and a text box of 900 by 158, while 840 by
// 580 gives 800 by 319 and 780 by 164.
template <typename T>
PageArea BuildPageArea(Transform* parent, Vector2 anchor, Vector2 size, Vector2 position, T& owner, const std::string& pageClip) {
    PageArea area;
    SceneObject* page = UIPlace(SceneObject::CreateUI("Page", parent), anchor, size, position);
    page->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_NAVY);
    area.Page = page->AddComponent<engine::CanvasGroup>();
    Transform* p = page->GetTransform();
    SceneObject* holder = UIPlace(SceneObject::CreateUI("TipImage", p), kTOP, {size.x - 40, size.y * 0.55f}, {0, -20});
    area.ImageGroup = holder->AddComponent<engine::CanvasGroup>();
    // The pictures have to be children of the holder before CacheChildren runs below, since it
    // maps the children present at that moment.
    Pictures(holder->GetTransform());
    area.Image = holder->AddComponent<TipImage>();
    area.Image->root = holder->GetTransform();
    area.Image->CacheChildren();
    area.Detail = Label(p, "Detail", kBOTTOM, {size.x - 60, size.y * 0.3f - 10}, {0, 80}, 26, engine::kTEXT_ALIGNMENT::TopLeft, UIPalette::kLIGHT);
    SceneObject* indicators = UIPlace(SceneObject::CreateUI("Indicators", p), kBOTTOM, {400, 30}, {0, 28});
    auto* row = indicators->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    // With size control and expansion off, the marks keep the 26 by 26 of their template. Ten
    // marks take 10 * 26 + 9 * 12 = 368 of the 400 available; eleven would take 406.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    area.Indicators = indicators->GetTransform();
    SceneObject* prev = Button(p, "Prev", kBOTTOM_LEFT, {110, 64}, {20, 10}, Call(owner, &T::OnClickPrevPage), "<");
    SceneObject* next = Button(p, "Next", kBOTTOM_RIGHT, {110, 64}, {-20, 10}, Call(owner, &T::OnClickNextPage), ">");
    // Both buttons get a clip of the same name on their own Animation, so the popup can play one
    // clip name on whichever button was tapped.
    area.Prev = UIClips(*prev, {Pulse(pageClip, 0.2f)});
    area.Next = UIClips(*next, {Pulse(pageClip, 0.2f)});
    return area;
}
} // namespace

void TipFullPopup::Awake() {
    // kEVENT_END is visible only inside this source file, so the action is registered here, beside
    // the clips that use the name.
    RegisterAction(kEVENT_END, [this] { OnEndAnimation(); });
}

void TipFullPopup::RegisterTemplate() {
    // The slot and mark templates come first, because the screen builder below loads both by path.
    RegisterListSlot();
    RegisterPageIndicator();
    RegisterScreenTemplate<TipFullPopup>(kTAG::UICanvas, [](SceneObject& root, TipFullPopup& popup) {
        Transform* r = root.GetTransform();
        UIStretch(r);
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK_NAVY_VEIL);
        root.AddComponent<engine::CanvasGroup>();
        TextManager* texts = TextManager::Instance();
        popup.m_TitleText = Label(r, "Title", kTOP_LEFT, {620, 70}, {40, -16}, 40, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLIGHT,
                                  texts->GetBundleText(kTOTAL));
        Button(r, "Home", kTOP_RIGHT, {96, 72}, {-140, -16}, Call(popup, &TipFullPopup::OnTouchHome), "⌂");
        Button(r, "Back", kTOP_RIGHT, {96, 72}, {-24, -16}, Call(popup, &TipFullPopup::OnTouchBack), "X");

        // The categories down the left edge.
        SceneObject* groups = UIPlace(SceneObject::CreateUI("Groups", r), kTOP_LEFT, {230, 280}, {30, -110});
        // The column holds three buttons of height 84 with two gaps of 12, which makes 276 of the
        // 280 available. A fourth button needs a taller column.
        auto* column = groups->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(12);
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);
        popup.m_GroupContainer = groups->GetTransform();
        auto* tab = groups->AddComponent<TipLeftTab>();
        popup.m_LeftTab = tab;
        // One row per category. The member pointers let a single loop fill a different button
        // field and a different pair of tab plates each time. Id goes to OnClickGroupButton; 1 and
        // 2 are also the values TipLeftTab::SetByGroupId maps to Battle and System, and 0 is the
        // id for which TipRules::SortedRows applies no filter.
        struct Group {
            const char* Name;
            int Id;
            int Title;
            engine::Ref<engine::Button> TipFullPopup::*Field;
            engine::Ref<SceneObject> TipLeftTab::*On;
            engine::Ref<SceneObject> TipLeftTab::*Off;
        };
        for (const Group& g : {Group{"All", 0, kTOTAL, &TipFullPopup::m_AllButton, &TipLeftTab::All_On, &TipLeftTab::All_Off},
                               Group{"Battle", 1, kBATTLE, &TipFullPopup::BattleButton, &TipLeftTab::Battle_On, &TipLeftTab::Battle_Off},
                               Group{"System", 2, kSYSTEM, &TipFullPopup::SystemButton, &TipLeftTab::System_On, &TipLeftTab::System_Off}}) {
            SceneObject* button = UIPlace(SceneObject::CreateUI(g.Name, groups->GetTransform()), kTOP_LEFT, {230, 84});
            button->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
            engine::Ref<TipFullPopup> self(&popup);
            // Copied because `g` refers to an element of a temporary list that is gone after the
            // loop, while the handler runs on later taps.
            const int id = g.Id;
            auto* b = button->AddComponent<engine::Button>();
            b->OnClick().AddListener([self, id] {
                if (TipFullPopup* p = self.Get()) p->OnClickGroupButton(id);
            });
            popup.*g.Field = b;
            engine::Image* on = Stretched(button->GetTransform(), "On", UIPalette::kAMBER);
            engine::Image* off = Stretched(button->GetTransform(), "Off", UIPalette::kPANEL_NAVY);
            on->SetRaycastTarget(false);
            off->SetRaycastTarget(false);
            const std::string caption = texts->GetBundleText(g.Title);
            Label(on->GetSceneObject()->GetTransform(), "Text", kCENTER, {214, 76}, {}, 30, engine::kTEXT_ALIGNMENT::Center,
                  UIPalette::kINK_DARK, caption);
            Label(off->GetSceneObject()->GetTransform(), "Text", kCENTER, {214, 76}, {}, 30, engine::kTEXT_ALIGNMENT::Center,
                  UIPalette::kLIGHT, caption);
            tab->*g.On = on->GetSceneObject();
            tab->*g.Off = off->GetSceneObject();
            // Pushed in the order All, Battle, System, so the position in m_GroupButtons equals
            // the group id. Reordering the rows above would break that match.
            popup.m_GroupButtons.push_back(button);
        }
        // Has to follow the loop, which assigns the plates. Before it the tab's Refs are empty and
        // SetTabState would switch nothing.
        tab->SetTabState(TipLeftTab::TabType::All);

        // The topics of the category.
        SceneObject* list = UIPlace(SceneObject::CreateUI("List", r), kTOP_LEFT, {390, 580}, {280, -110});
        popup.m_ListScroll = UIScrollColumn(*list, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
        auto* group = popup.m_ListScroll.Get()->Content()->GetSceneObject()->AddComponent<engine::ToggleGroup>();
        // Allows a moment with no topic on, which arises when TipListSlot::Initialize silently
        // switches a slot off before it applies the wanted state.
        group->SetAllowSwitchOff(true);
        popup.m_ListToggle = group;
        popup.m_TipListSlotPrefab = engine::Resources::Load(kLIST_SLOT_PATH);

        PageArea area = BuildPageArea(r, kTOP_RIGHT, {840, 580}, {-30, -110}, popup, popup.m_ButtonPageClip);
        popup.m_Page = area.Page;
        popup.m_TipImageGroup = area.ImageGroup;
        popup.m_TipImage = area.Image;
        popup.m_DetailText = area.Detail;
        // Both fields refer to the same text object, so a change made through one is seen through
        // the other.
        popup.m_TextTip = area.Detail;
        popup.m_PageIndicatorParent = area.Indicators;
        popup.m_PageIndicatorPrefab = engine::Resources::Load(kPAGE_INDICATOR_PATH);
        popup.m_PrevButtonAnimation = area.Prev;
        popup.m_NextButtonAnimation = area.Next;

        // The names are set before UIClips below, because the clips are created under whatever
        // these fields hold at that point.
        popup.m_AnimationShow = "UI_TipFullPopup_Show";
        popup.m_AnimationHide = "UI_TipFullPopup_Hide";
        popup.m_ListChange = "UI_TipFullPopup_ListChange";
        popup.m_ContentChange = "UI_TipFullPopup_ContentChange";
        popup.m_Animation = UIClips(root, {FadeClip(popup.m_AnimationShow, 0.2f, 0, 1), FadeClip(popup.m_AnimationHide, 0.3f, 1, 0),
                                           FadeClip(popup.m_ListChange, 0.2f, 0, 1, "List"),
                                           FadeClip(popup.m_ContentChange, 0.2f, 0, 1, "Page", kEVENT_END)});
    });
}

void TipPopup::Awake() {
    RegisterAction(kEVENT_END, [this] { OnEndAnimation(); });
}

void TipPopup::RegisterTemplate() {
    // Needed before the screen builder runs, which loads the mark by TipFullPopup's path constant.
    RegisterPageIndicator();
    RegisterScreenTemplate<TipPopup>(kTAG::PopupCanvas, [](SceneObject& root, TipPopup& popup) {
        Transform* r = root.GetTransform();
        UIStretch(r);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        root.AddComponent<engine::CanvasGroup>();
        SceneObject* panel = UIPlace(SceneObject::CreateUI("Panel", r), kCENTER, {1000, 660});
        panel->AddComponent<engine::Image>()->SetColor(UIPalette::kBACK_NAVY_VEIL);
        Transform* p = panel->GetTransform();
        popup.m_TextOfTitle = Label(p, "Title", kTOP_LEFT, {640, 64}, {30, -14}, 36, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLIGHT);
        // Takes its caption from the same text id as the browser's title and its All category, so
        // the three read alike.
        Button(p, "All", kTOP_RIGHT, {200, 64}, {-110, -14}, Call(popup, &TipPopup::OnClickOpenFullPopup),
               TextManager::Instance()->GetBundleText(TipFullPopup::kTOTAL));
        Button(p, "Close", kTOP_RIGHT, {80, 64}, {-16, -14}, Call(popup, &TipPopup::OnClickClose), "X");
        // The page is 960 wide in a panel of 1000, which leaves 20 on either side.
        PageArea area = BuildPageArea(p, kBOTTOM, {960, 560}, {0, 16}, popup, popup.m_ButtonPageClip);
        popup.m_TipImage = area.Image;
        popup.m_DetailText = area.Detail;
        popup.m_PageIndicatorParent = area.Indicators;
        popup.m_PageIndicatorPrefab = engine::Resources::Load(TipFullPopup::kPAGE_INDICATOR_PATH);
        popup.m_PrevButtonAnimation = area.Prev;
        popup.m_NextButtonAnimation = area.Next;
        // These fields must be filled before UIClips reads them. PlayAnimation checks HasClip, so
        // a name without a matching clip plays nothing and raises no error.
        popup.m_AnimationShow = "UI_TipPopup_Show";
        popup.m_AnimationHide = "UI_TipPopup_Hide";
        popup.m_ContentChange = "UI_TipPopup_ContentChange";
        // "Panel/Page" is a path of object names from the root, so renaming either object means
        // changing it here; the browser's page sits directly under its root and needs only "Page".
        // Of the three clips only the content change is given the end event, so show and hide
        // finish without reaching OnEndAnimation.
        popup.m_Animation = UIClips(root, {FadeClip(popup.m_AnimationShow, 0.2f, 0, 1), FadeClip(popup.m_AnimationHide, 0.3f, 1, 0),
                                           FadeClip(popup.m_ContentChange, 0.2f, 0, 1, "Panel/Page", kEVENT_END)});
    });
}

