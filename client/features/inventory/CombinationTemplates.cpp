/*
 * Builds the crafting category screen, the crafting screen and the crafted popup as object trees
 * in code, and registers those builders as templates. A builder gets a root object and its
 * component, adds the children, and stores the ones that change later in the component's fields,
 * so the screen code can fill them without searching by name. Touch handlers hold weak references
 * to the component and forward to its methods. CombinationSelect::RegisterTemplate registers the
 * whole family, including the shared item and asset slots the other builders instantiate. Lists,
 * tabs, cards and icon rows are built empty here.
 */
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/inventory/Combination.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"

// The crafting screens as a phone screen holds them (1920 x 1080).
namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using templatebricks::Label;
using templatebricks::Tap;

// Length of the show and hide clips, and also the time at which a clip's end event fires, so the
// two cannot drift apart.
constexpr float kCLIP_SECONDS = 0.2f;

using templatebricks::LeftAligned;

engine::Image* Picture(Transform* parent, const char* name, Vector2 size, Vector2 at, engine::Color colour = UIPalette::kWHITE) {
    return templatebricks::Box(parent, name, size, at, colour);
}

// A cover over a button that shows it cannot be used now.
SceneObject* Cover(Transform* button, Vector2 size) {
    // The caller keeps the returned object and switches it on and off. It takes the button's own
    // size, so the whole face is covered.
    SceneObject* cover = UIChild(button, "Lock", size);
    UIFill(cover, UIPalette::kCOVER);
    // Starts hidden, so a button looks usable until the owning component turns its cover on.
    cover->SetActive(false);
    return cover;
}

// A list cell's template: its component on a rect root, laid out by `build`.
template <typename T>
void RegisterCell(std::function<void(SceneObject&, T&)> build) {
    // T cannot be deduced from a plain function such as BuildLeftTab, so callers name it. With T
    // given, the function converts to the std::function parameter.
    RegisterScreenTemplate<T>(kTAG::UICanvas, std::move(build));
}

// A null title leaves the label out, so the caller can add one it keeps a reference to.
// BuildCombination does this because its title is the sub-category's name.
SceneObject* Header(Transform* t, const char* title) {
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10});
    if (title) LeftAligned(Label(header->GetTransform(), "Title", {400, 90}, {-720, 0}, 40, engine::kTEXT_ALIGNMENT::Center, title), 40);
    return header;
}

// With an end action, the clip raises that name as an event at its last moment: the hide clip of
// the category screen raises "OnHideEnd" at 0.2 seconds, which tells the screen that hiding is
// over. With null, as for the show clips, the clip ends without an event.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, const char* endAction) {
    auto clip = engine::AnimationClip::Create(name, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    if (endAction) clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, endAction));
    return clip;
}

// L is the layout group type and decides the direction. The corner is the anchor the stack is
// pinned to, and `at` is the offset from it.
template <typename L>
SceneObject* Stack(Transform* parent, const char* name, Vector2 size, Vector2 corner, Vector2 at, float spacing) {
    SceneObject* obj = UIPinned(parent, name, corner, size, at);
    auto* layout = obj->AddComponent<L>();
    layout->SetSpacing(spacing);
    // Neither expanding nor controlling the children means they keep the size their own builder
    // gave them, and the group only places them. A left tab therefore stays 260 x 110: seven tabs
    // with 14 between them take 7 * 110 + 6 * 14 = 854 of the 860 available.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::UpperLeft);
    return obj;
}

// ---- Cells ----

void BuildLeftTab(SceneObject& root, CombinationLeftTabSlot& tab) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({260, 110});
    // Fully transparent: the root draws nothing itself, and what is seen comes from the On and Off
    // faces below it.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // The listener keeps a Ref instead of the raw pointer, so a touch that arrives after the tab
    // is gone finds null and does nothing.
    engine::Ref<CombinationLeftTabSlot> self(&tab);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CombinationLeftTabSlot* s = self.Get()) s->OnTouch();
    });
    // Both faces get the same icon and name layout, so switching between them changes the colours
    // without moving anything. The conditional expressions at the end of the loop pick which field
    // receives the pointer. UpdateUI therefore has two icons and two names to keep alike.
    for (const bool on : {true, false}) {
        SceneObject* face = UIChild(t, on ? "On" : "Off", {260, 110});
        UIFill(face, on ? UIPalette::kORANGE : UIPalette::kTAB_OFF);
        engine::Image* icon = Picture(face->GetTransform(), "Icon", {72, 72}, {-80, 0});
        engine::Text* name = LeftAligned(Label(face->GetTransform(), "Name", {150, 100}, {45, 0}, 26), 26);
        (on ? tab.m_ObjectOfOn : tab.m_ObjectOfOff) = face;
        (on ? tab.m_ImageOfIconOn : tab.m_ImageOfIconOff) = icon;
        (on ? tab.m_TextOfNameOn : tab.m_TextOfNameOff) = name;
    }
    // A fresh tab shows its Off face until SetIsOn chooses one.
    tab.m_ObjectOfOn->SetActive(false);
}

void BuildIconSlot(SceneObject& root, CombinationSelectIconSlot& icon) {
    root.GetTransform()->SetSizeDelta({64, 64});
    icon.m_Image = root.AddComponent<engine::Image>();
    // The icon does not take touches, so a touch on it can reach the button of the card it lies
    // on.
    icon.m_Image->SetRaycastTarget(false);
}

void BuildSelectSlot(SceneObject& root, CombinationSelectSlot& card) {
    Transform* t = root.GetTransform();
    // The parts are stacked by offsets from the card's centre, whose edges are at 320 and -320:
    // the picture spans 300 to -120, the name -135 to -205 and the icon row -224 to -296. A change
    // to one height or offset has to leave these ranges apart.
    t->SetSizeDelta({360, 640});
    root.AddComponent<engine::Image>()->SetColor({0.17f, 0.19f, 0.25f, 1});
    engine::Ref<CombinationSelectSlot> self(&card);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CombinationSelectSlot* s = self.Get()) s->OnTouch();
    });
    card.m_ImageOfCategory = Picture(t, "Picture", {320, 420}, {0, 90});
    card.m_TextOfCategory = Label(t, "Name", {330, 70}, {0, -170}, 30);
    // Parent for the small icons, which are 64 wide. With 10 between them four take 286 of the
    // 320, while a fifth would need 360 and stick out, since the layout does not shrink its
    // children.
    SceneObject* icons = UIChild(t, "Icons", {320, 72}, {0, -260});
    auto* row = icons->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    card.m_ObjectOfIconContent = icons;
}

// ---- The category screen ----

void BuildSelect(SceneObject& root, CombinationSelect& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK);
    // The hide clip alone carries an end action. The screen waits for it before it finishes
    // closing, while nothing waits for the show clip.
    screen.m_Animation = UIClips(root, {Clip(CombinationSelect::kSHOW_ANIMATION, nullptr),
                                        Clip(CombinationSelect::kHIDE_ANIMATION, CombinationSelect::kHIDE_END_ACTION)});
    SceneObject* header = Header(t, "Crafting");
    Tap(header->GetTransform(), "BackButton", {140, 70}, {-380, 0}, &screen, [](CombinationSelect& s) { s.OnTouchBack(); }, "Back");
    Tap(header->GetTransform(), "HomeButton", {140, 70}, {-220, 0}, &screen, [](CombinationSelect& s) { s.OnTouchHome(); }, "Home");
    Tap(header->GetTransform(), "HelpButton", {100, 70}, {-80, 0}, &screen, [](CombinationSelect& s) { s.OnTouchHelp(); }, "?");
    // The two containers stand side by side: the tabs cover 20 to 280 from the left edge and the
    // cards 320 to 1880, within a width of 1920. Four cards of 360 with 30 between them take 1530
    // of the 1560.
    screen.m_ObjectOfLeftTabContent = Stack<engine::VerticalLayoutGroup>(t, "LeftTabs", {260, 860}, UIAnchor::kTOP_LEFT, {20, -130}, 14);
    screen.m_ObjectOfSlotContent = Stack<engine::HorizontalLayoutGroup>(t, "Cards", {1560, 660}, UIAnchor::kTOP_LEFT, {320, -160}, 30);
}

// ---- The crafting screen ----

void BuildRightTab(Transform* t, Combination& screen, CombinationRightTab& tab) {
    // Fills the fields of a CombinationRightTab that already sits on the panel. The panel is 1060
    // wide, so the parts stay within about 1000.
    SceneObject* item = UIChild(t, "Item", {170, 170}, {-400, 300});
    item->AddComponent<engine::Image>();
    tab.m_GradientOfBG = item->AddComponent<UIGradient>();
    tab.m_ImageOfItemIcon = Picture(item->GetTransform(), "Icon", {150, 150}, {});
    tab.m_ListOfDeco.emplace_back(Picture(t, "DecoTop", {1000, 4}, {0, 400}));
    tab.m_ListOfDeco.emplace_back(Picture(t, "DecoBottom", {1000, 4}, {0, 200}));
    tab.m_ItemName.m_TextOfName = LeftAligned(Label(t, "Name", {760, 60}, {90, 340}, 36), 36);
    tab.m_TextOfItemQty = LeftAligned(Label(t, "Qty", {760, 44}, {90, 280}, 26), 26);
    tab.m_ItemDesc.m_TextOfDesc = UITextStyle(Label(t, "Desc", {980, 110}, {0, 130}, 22), 22, engine::kTEXT_ALIGNMENT::TopLeft);
    LeftAligned(Label(t, "MaterialsTitle", {980, 40}, {0, 50}, 24, engine::kTEXT_ALIGNMENT::Center, "Materials"), 24);
    SceneObject* materials = UIChild(t, "Materials", {980, 150}, {0, -50});
    auto* row = materials->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    // The material slots go into this row at run time. It aligns to the left, so a recipe with few
    // materials starts at the same place as one with many.
    tab.m_ObjectOfSlotContent = materials;

    // The count: minimum, minus, the slider, plus, maximum.
    SceneObject* count = UIChild(t, "Count", {1000, 140}, {0, -220});
    // The row is symmetrical about zero: the slider is 480 wide and ends at -240 and 240, where
    // the two limit labels sit, and the step buttons lie outside it at 330 and 440 on both sides.
    Transform* c = count->GetTransform();
    tab.m_TextOfMakeQty = Label(c, "MakeQty", {300, 44}, {0, 44}, 30);
    SceneObject* track = UIChild(c, "Slider", {480, 28}, {0, -6});
    track->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    // The range opens as 1 to 1.01 rather than 1 to 1, so it has a width even before a recipe sets
    // real limits. Both limits are set before the listener is added, so these calls cannot reach
    // OnSliderValueChanged while m_SliderOfMake is still unset.
    slider->SetMinValue(1);
    slider->SetMaxValue(1.01f);
    // A handle rather than a fill: at the lower end a fill has no width.
    SceneObject* area = UIChild(track->GetTransform(), "HandleArea", {});
    // The handle moves inside this area, which is stretched to follow the track if the track's
    // size changes.
    UIStretch(area->GetTransform());
    SceneObject* handle = UIChild(area->GetTransform(), "Handle", {28, 44});
    handle->AddComponent<engine::Image>()->SetColor({0.95f, 0.7f, 0.25f, 1});
    slider->SetHandleRect(engine::Ref<engine::Transform>(handle->GetTransform()));
    engine::Ref<CombinationRightTab> self(&tab);
    slider->OnValueChanged().AddListener([self](float value) {
        if (CombinationRightTab* s = self.Get()) s->OnSliderValueChanged(value);
    });
    tab.m_SliderOfMake = slider;
    tab.m_TextOfMinimumQty = Label(c, "MinimumQty", {100, 36}, {-240, -50}, 24);
    tab.m_TextOfMaximumQty = Label(c, "MaximumQty", {100, 36}, {240, -50}, 24);
    // One row of the table below. Action and Lock are pointers to members, so a single loop can
    // wire up four buttons that differ in method and cover field.
    struct Step {
        const char* Name;
        float X;
        const char* Caption;
        void (CombinationRightTab::*Action)();
        engine::Ref<engine::SceneObject> CombinationRightTab::*Lock;
    };
    const Step steps[] = {{"Minimum", -440, "MIN", &CombinationRightTab::OnTouchMinimum, &CombinationRightTab::m_ObjectOfMinimumLock},
                          {"Minus", -330, "-", &CombinationRightTab::OnTouchMinus, &CombinationRightTab::m_ObjectOfMinusLock},
                          {"Plus", 330, "+", &CombinationRightTab::OnTouchPlus, &CombinationRightTab::m_ObjectOfPlusLock},
                          {"Maximum", 440, "MAX", &CombinationRightTab::OnTouchMaximum, &CombinationRightTab::m_ObjectOfMaximumLock}};
    for (const Step& step : steps) {
        // The handler copies the member pointer out of the row, because the steps array is local
        // and is gone by the time the button is touched.
        SceneObject* button = Tap(c, step.Name, {96, 70}, {step.X, -6}, &tab, [action = step.Action](CombinationRightTab& s) { (s.*action)(); },
                                  step.Caption);
        // Stores the cover in the field the row names: for "Plus" this is tab.m_ObjectOfPlusLock.
        tab.*(step.Lock) = Cover(button->GetTransform(), {96, 70});
    }

    // The cost and the make button.
    SceneObject* cost = UIChild(t, "Cost", {360, 60}, {-200, -360});
    tab.m_ObjectOfCost = cost;
    tab.m_ImageOfCost = Picture(cost->GetTransform(), "Icon", {52, 52}, {-150, 0});
    tab.m_TextOfCost = LeftAligned(Label(cost->GetTransform(), "Text", {280, 56}, {40, 0}, 30), 30);
    SceneObject* make = Tap(t, "MakeButton", {300, 90}, {260, -360}, &tab, [](CombinationRightTab& s) { s.OnTouchMake(); }, "Make");
    make->GetComponent<engine::Image>()->SetColor({0.85f, 0.6f, 0.25f, 1});
    // A separate cover from those of the step buttons, so making can be blocked while the count
    // can still be changed.
    tab.m_ObjectOfMakeLock = Cover(make->GetTransform(), {300, 90});
    (void)screen;
}

void BuildCombination(SceneObject& root, Combination& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK);
    screen.m_Animation =
        UIClips(root, {Clip(Combination::kSHOW_ANIMATION, nullptr), Clip(Combination::kHIDE_ANIMATION, Combination::kHIDE_END_ACTION)});
    SceneObject* header = Header(t, nullptr);
    screen.m_TextOfSubCategory = LeftAligned(Label(header->GetTransform(), "Title", {420, 90}, {-710, 0}, 32), 32);
    Tap(header->GetTransform(), "BackButton", {140, 70}, {-380, 0}, &screen, [](Combination& s) { s.OnTouchBack(); }, "Back");
    Tap(header->GetTransform(), "HomeButton", {140, 70}, {-220, 0}, &screen, [](Combination& s) { s.OnTouchHome(); }, "Home");
    Tap(header->GetTransform(), "HelpButton", {100, 70}, {-80, 0}, &screen, [](Combination& s) { s.OnTouchHelp(); }, "?");
    SceneObject* assets = UIPinned(t, "Assets", UIAnchor::kTOP_RIGHT, {600, 70}, {-30, -20});
    // The row grows leftwards from the right edge: the first slot stands at 0 and the second at
    // -260.
    float x = 0;
    for (const auto kind : {CommonAssetSlot::kASSETS::Gold, CommonAssetSlot::kASSETS::Leptonium}) {
        CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), x);
        // Skipping before x moves leaves no gap: if the Gold slot could not be created, Leptonium
        // takes position 0.
        if (!slot) continue;
        slot->SetAssetType(kind);
        screen.m_AssetSlots.emplace_back(slot);
        x -= 260;
    }

    SceneObject* list = UIPinned(t, "List", UIAnchor::kLEFT, {800, 860}, {20, -50});
    list->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    SceneObject* view = UIChild(list->GetTransform(), "Scroll", {800, 860});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // Five cells across. Of the 800 width, 20 goes to padding and 4 * 14 = 56 to the gaps, which
    // leaves 724, so a cell may be up to 144.8 wide. A wider slot needs fewer columns or a wider
    // list.
    scroll->SetConstraintCount(5);
    scroll->SetSpacing({14, 14});
    scroll->SetPadding({10, 10, 10, 10});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {800, 860})->GetTransform());
    screen.m_Scroll = scroll;

    SceneObject* right = UIPinned(t, "RightTab", UIAnchor::kRIGHT, {1060, 860}, {-20, -50});
    right->AddComponent<engine::Image>()->SetColor(UIPalette::kINK_VEIL_LIGHT);
    // The component has to exist before BuildRightTab, which writes into its fields and binds the
    // buttons to it.
    auto* tab = right->AddComponent<CombinationRightTab>();
    BuildRightTab(right->GetTransform(), screen, *tab);
    screen.m_RightTab = tab;
}

void BuildCompletePopup(SceneObject& root, CombinationCompletePopup& popup) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(root.GetTransform(), "Window", {640, 480});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();
    Label(w, "Title", {600, 60}, {0, 180}, 32, engine::kTEXT_ALIGNMENT::Center, "Crafted");
    SceneObject* holder = UIChild(w, "Slot", {140, 140}, {0, 40});
    // Needs the item slot's template to be registered by the time this builder runs, which is why
    // CombinationSelect::RegisterTemplate starts with it. If nothing is instantiated, m_Slot stays
    // empty.
    if (SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), holder->GetTransform()))
        popup.m_Slot = made->GetComponent<InventoryItemSlot>();
    popup.m_TextOfQty = Label(w, "Qty", {300, 50}, {0, -70}, 30);
    // OK takes the same way out as the escape key, so closing is handled in one place.
    Tap(w, "CloseButton", {260, 80}, {0, -180}, &popup, [](CombinationCompletePopup& p) { p.OnEscapeEvent(); }, "OK");
}

} // namespace

void CombinationSelect::RegisterTemplate() {
    // The shared pieces come first because the screens further down instantiate them: the asset
    // slots in the crafting screen and the item slot in the crafted popup. This one call is enough
    // for the whole crafting flow.
    InventoryItemSlot::RegisterTemplate();
    CommonAssetSlot::RegisterTemplate();
    TipPopup::RegisterTemplate();
    RegisterCell<CombinationLeftTabSlot>(BuildLeftTab);
    RegisterCell<CombinationSelectIconSlot>(BuildIconSlot);
    RegisterCell<CombinationSelectSlot>(BuildSelectSlot);
    Combination::RegisterTemplate();
    CombinationCompletePopup::RegisterTemplate();
    RegisterScreenTemplate<CombinationSelect>(kTAG::UICanvas, std::function<void(SceneObject&, CombinationSelect&)>(BuildSelect));
}

// Registers the screen alone. The slots it instantiates have to be registered separately, as
// CombinationSelect::RegisterTemplate does.
void Combination::RegisterTemplate() {
    RegisterScreenTemplate<Combination>(kTAG::UICanvas, std::function<void(SceneObject&, Combination&)>(BuildCombination));
}

void CombinationCompletePopup::RegisterTemplate() {
    // Goes on the popup canvas, unlike the screens and cells, which use the UI canvas.
    RegisterScreenTemplate<CombinationCompletePopup>(kTAG::PopupCanvas,
                                                     std::function<void(SceneObject&, CombinationCompletePopup&)>(BuildCompletePopup));
}

// The three cell registrations repeat what CombinationSelect::RegisterTemplate does, for callers
// that need one cell without the screens. A cell's builder must stay the same in both places.
void CombinationLeftTabSlot::RegisterTemplate() { RegisterCell<CombinationLeftTabSlot>(BuildLeftTab); }
void CombinationSelectIconSlot::RegisterTemplate() { RegisterCell<CombinationSelectIconSlot>(BuildIconSlot); }
void CombinationSelectSlot::RegisterTemplate() { RegisterCell<CombinationSelectSlot>(BuildSelectSlot); }
