#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/features/inventory/InventoryItemSlot.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using kTAB_TYPE = GuideInformation::kTAB_TYPE;

engine::Text* Label(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                    const std::string& text = {}) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

template <typename S, typename F>
SceneObject* Tap(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, S* owner, F action,
                 const std::string& caption = {}) {
    engine::Ref<S> self(owner);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 24, caption);
    return button;
}

SceneObject* Mark(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, engine::Color color,
                  const char* caption) {
    SceneObject* mark = UIChild(parent, name, size, position);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    if (caption) Label(mark->GetTransform(), "Label", size, {}, 18, caption);
    mark->SetActive(false);
    return mark;
}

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
    SceneObject* minus = Tap(t, "Minus", {44, 44}, {72, -78}, slot, [](InventoryItemSlot& s) { s.OnTouchMinus(); }, "-");
    minus->SetActive(false);
    slot->m_ObjectOfMinus = minus;
}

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

void BuildScreen(SceneObject& root, GuideInformation& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    UITextStyle(Label(UIPinned(t, "Header", UIAnchor::kTOP, {1880, 90}, {0, -10})->GetTransform(), "Title", {400, 90}, {-720, 0}, 40,
                      "Guide"),
                40, engine::kTEXT_ALIGNMENT::Left);
    Transform* header = t->Find("Header");
    Tap(header, "BackButton", {140, 70}, {420, 0}, &screen, [](GuideInformation& s) { s.OnTouchBack(); }, "Back");
    Tap(header, "HomeButton", {140, 70}, {580, 0}, &screen, [](GuideInformation& s) { s.OnTouchHome(); }, "Home");
    Tap(header, "HelpButton", {100, 70}, {720, 0}, &screen, [](GuideInformation& s) { s.OnTouchHelp(); }, "?");

    SceneObject* topObj = UIPinned(t, "TopTab", UIAnchor::kTOP, {520, 70}, {-120, -20});
    auto* top = topObj->AddComponent<GuideInformationTopTab>();
    SceneObject* amount = UIChild(topObj->GetTransform(), "Amount", {520, 70});
    top->m_ObjectOfAmount = amount;
    top->m_TextOfAmountType = UITextStyle(Label(amount->GetTransform(), "Type", {260, 70}, {-120, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Right);
    top->m_TextOfAmountValue = UITextStyle(Label(amount->GetTransform(), "Value", {240, 70}, {140, 0}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* asset = UIChild(topObj->GetTransform(), "Asset", {520, 70});
    asset->SetActive(false);
    top->m_ObjectOfAsset = asset;

    // Four cells a line on the left, the page of the tab on the right.
    SceneObject* list = UIPinned(t, "List", UIAnchor::kLEFT, {900, 860}, {30, -40});
    list->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    SceneObject* view = UIChild(list->GetTransform(), "Scroll", {880, 840});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    scroll->SetConstraintCount(4);
    scroll->SetSpacing({16, 16});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {880, 840})->GetTransform());
    screen.m_GuideSlotScroll = scroll;

    SceneObject* rightObj = UIPinned(t, "RightTab", UIAnchor::kRIGHT, {820, 860}, {-30, -40});
    rightObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    auto* right = rightObj->AddComponent<GuideInformationRightTab>();
    Transform* rt = rightObj->GetTransform();
    right->m_TextOfName = Label(rt, "Name", {780, 70}, {0, 370}, 34);
    SceneObject* preview = Tap(rt, "PreviewButton", {300, 64}, {0, 290}, right, [](GuideInformationRightTab& r) { r.OnTouchPreview(); });
    right->m_TextOfPreview = Label(preview->GetTransform(), "Label", {300, 64}, {}, 24);
    preview->SetActive(false);
    right->m_ObjectOfPreview = preview;
    auto* equip = Page<GuideInformationEquipPage>(rt, "EquipPage", *right);
    SceneObject* pair = Tap(equip->GetTransform(), "PairButton", {320, 80}, {0, -220}, equip,
                            [](GuideInformationEquipPage& p) { p.OnTouchPair(); });
    equip->m_GuideEquipButton.m_Object = pair;
    equip->m_GuideEquipButton.m_Text = Label(pair->GetTransform(), "Label", {320, 80}, {}, 28);
    Tap(equip->GetTransform(), "LockButton", {160, 64}, {260, 230}, equip, [](GuideInformationEquipPage& p) { p.OnTouchLock(); }, "Lock");
    Page<GuideInformationLevelUpPage>(rt, "LevelUpPage", *right);
    Page<GuideInformationPromotionPage>(rt, "PromotionPage", *right);
    Page<GuideInformationLimitBreakPage>(rt, "LimitBreakPage", *right);
    SceneObject* tipObj = UIChild(rt, "ToolTipPage", {760, 300}, {0, -240});
    tipObj->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* tip = tipObj->AddComponent<GuideInformationToolTipPage>();
    tip->m_ObjectOfPage = tipObj;
    tip->m_TextOfCaption = Label(tipObj->GetTransform(), "Caption", {600, 60}, {-60, 90}, 26);
    Tap(tipObj->GetTransform(), "ExitButton", {100, 56}, {310, 110}, tip, [](GuideInformationToolTipPage& p) { p.OnTouchExit(); }, "X");
    tipObj->SetActive(false);
    right->m_ToolTipPage = tip;
    screen.m_RightTab = right;
}
} // namespace

void GuideInformation::RegisterTemplate() {
    RegisterScreenTemplate<GuideInformation>(kTAG::PopupCanvas, std::function<void(SceneObject&, GuideInformation&)>(BuildScreen));
    if (!engine::Resources::HasTemplate(kSLOT_PATH)) engine::Resources::RegisterTemplate(kSLOT_PATH, BuildSlot);
    GuideInformationPromotion::RegisterTemplate();
}

void GuideInformationPromotion::RegisterTemplate() {
    RegisterScreenTemplate<GuideInformationPromotion>(kTAG::PopupCanvas, [](SceneObject& root, GuideInformationPromotion& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        SceneObject* window = UIChild(root.GetTransform(), "Window", {900, 600});
        UIPopupFrame(window->GetTransform());
        Label(window->GetTransform(), "Title", {860, 60}, {0, 240}, 34, "Guide promotion");
        Tap(window->GetTransform(), "CloseButton", {200, 70}, {0, -240}, &popup, [](GuideInformationPromotion& p) { p.OnEscapeEvent(); },
            "Close");
    });
}
