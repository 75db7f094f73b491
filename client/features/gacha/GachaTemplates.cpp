// The built-in templates of the gacha screen, its banner tabs, the odds and
// history popup with its rows, the result screen and the ticket popup, laid
// out on the phone screen (1560 x 720).
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/gacha/GachaGuidingStory.h"
#include "client/features/gacha/GachaGuidingStoryPreview.h"
#include "client/features/gacha/GachaInfoPopup.h"
#include "client/features/gacha/GachaProgressBar.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/gacha/GachaTemplateBricks.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/ui/common/TutorialButton.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace {

// Names a button for the tutorial steps that press it.
void TutorialKey(engine::SceneObject* button, const char* key) {
    // The marker looks up the button on the same object, so the object must already have its
    // Button component when this is called.
    auto* marker = button->AddComponent<TutorialButton>();
    marker->Key = key;
    marker->Button = button->GetComponent<engine::Button>();
}
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Each clip name is used twice in Gacha::RegisterTemplate, to create the clip and to tell the
// screen which clip to play, so both uses share one constant.
constexpr const char* kGACHA_SHOW_CLIP = "UI_Gacha_Show";
constexpr const char* kGACHA_HIDE_CLIP = "UI_Gacha_Hide";
constexpr int kTEXT_DRAW_ONCE = 348040;
constexpr int kTEXT_DRAW_TEN = 348041;
constexpr int kTEXT_DETAIL = 348042;
constexpr int kTEXT_TAB_ODDS = 348043;
constexpr int kTEXT_TAB_HISTORY = 348044;
constexpr int kTEXT_BACK = 300132;
constexpr int kCURRENCY_GEM = 1002001;
constexpr int kREGULAR_TICKET = 1006001;
constexpr int kPICKUP_TICKET = 1004001;

using gachatemplate::ButtonLabel;
using templatebricks::Label;

// A data row: class, grade, name and one more column, 1000 x 44.
void DataRow(SceneObject& root, GachaInfoDataSlot& slot, const char* lastName, engine::Ref<engine::Text>& last) {
    // Shared by the odds rows and the history rows. They differ only in the last column, whose
    // label is written through `last` into the caller's own field.
    root.GetTransform()->SetSizeDelta({1000, 44});
    slot.m_Background = root.AddComponent<engine::Image>();
    auto* layout = root.AddComponent<engine::HorizontalLayoutGroup>();
    // The group only lines the labels up and does not resize them. Their widths of 180, 120, 440
    // and 260 add up to exactly 1000, the width of the row, so widening one column means narrowing
    // another.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    slot.m_LayoutGroup = layout;
    Transform* t = root.GetTransform();
    slot.m_ClassText = Label(t, "Class", {180, 40}, {}, 24);
    slot.m_GradeText = Label(t, "Grade", {120, 40}, {}, 24);
    slot.m_NameText = Label(t, "Name", {440, 40}, {}, 24, engine::kTEXT_ALIGNMENT::Left);
    last = Label(t, lastName, {260, 40}, {}, 24, engine::kTEXT_ALIGNMENT::Right);
    // Has to come after `last` is assigned, or the list would hold an empty reference for the last
    // column.
    slot.m_AllTexts = {slot.m_ClassText, slot.m_GradeText, slot.m_NameText, last};
    // Only these three grades have a colour; kGRADE::None has no entry, so a lookup has to allow
    // for that.
    slot.m_GradeColors = {{kGRADE::SSR, {1, 0.82f, 0.3f, 1}}, {kGRADE::SR, {0.78f, 0.55f, 1, 1}}, {kGRADE::R, {0.45f, 0.7f, 1, 1}}};
}

// Builds the name plate that the illustrations share. The whole plate is one button, and its
// listener holds a Ref instead of the raw pointer, so a press after the label is gone does
// nothing.
GachaPickupLabel* PickupLabel(Transform* parent, Vector2 at) {
    SceneObject* root = UIChild(parent, "PickupLabel", {380, 90}, at);
    auto* label = root->AddComponent<GachaPickupLabel>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    engine::Ref<GachaPickupLabel> self(label);
    root->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (auto* l = self.Get()) l->OnTouchLabel();
    });
    // The parts sit side by side on the 380 wide plate: the grade from -180 to -90, the element
    // box from -88 to -42 and the two text lines from -40 to 180. A wider part would run into its
    // neighbour.
    label->m_GradeImage = UIChild(root->GetTransform(), "Grade", {90, 40}, {-135, 0})->AddComponent<engine::Image>();
    SceneObject* box = UIChild(root->GetTransform(), "ElementBox", {46, 46}, {-65, 0});
    box->AddComponent<engine::Image>();
    label->m_ElementalIconBox = box->AddComponent<UIGradient>();
    label->m_ElementalIcon = UIChild(box->GetTransform(), "Element", {40, 40})->AddComponent<engine::Image>();
    label->m_NameText = Label(root->GetTransform(), "Name", {220, 48}, {70, 12}, 28, engine::kTEXT_ALIGNMENT::Left);
    label->m_SubName = Label(root->GetTransform(), "SubName", {220, 34}, {70, -26}, 20, engine::kTEXT_ALIGNMENT::Left);
    return label;
}

void RegisterBanner() {
    RegisterScreenTemplate<GachaBanner>(kTAG::UICanvas, [](SceneObject& root, GachaBanner& banner) {
        root.GetTransform()->SetSizeDelta({280, 104});
        auto* background = root.AddComponent<engine::Image>();
        background->SetColor({0.25f, 0.27f, 0.33f, 1});
        auto* toggle = root.AddComponent<engine::Toggle>();
        banner.m_Toggle = toggle;
        engine::Ref<GachaBanner> self(&banner);
        // The toggle joins no group in this template. The ToggleGroup that the tabs can share is
        // made on the banner list in Gacha::RegisterTemplate.
        toggle->OnValueChanged().AddListener([self](bool isOn) {
            if (auto* b = self.Get()) b->OnToggle(isOn);
        });
        banner.m_BannerImage = UIChild(root.GetTransform(), "Banner", {272, 96})->AddComponent<engine::Image>();
        // The picture lies over the root that carries the toggle. With its raycast off, touches go
        // through to the root; the selection frame below is set the same way.
        banner.m_BannerImage->SetRaycastTarget(false);
        SceneObject* check = UIChild(root.GetTransform(), "Selected", {280, 104});
        auto* frame = check->AddComponent<engine::Image>();
        frame->SetColor({1, 0.85f, 0.35f, 0.35f});
        frame->SetRaycastTarget(false);
        toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(frame));
        banner.m_TextOfTitle = Label(root.GetTransform(), "Title", {260, 40}, {0, -28}, 22);
        // This tag and the next one have the same corner, size and offset, so if both were active
        // the second would cover the first.
        SceneObject* limited = UIPinned(root.GetTransform(), "Limited", {1, 1}, {70, 26}, {-4, -4});
        limited->AddComponent<engine::Image>()->SetColor({0.85f, 0.2f, 0.3f, 1});
        banner.m_RootLimitedBanner = limited;
        SceneObject* always = UIPinned(root.GetTransform(), "Always", {1, 1}, {70, 26}, {-4, -4});
        always->AddComponent<engine::Image>()->SetColor({0.3f, 0.6f, 0.9f, 1});
        banner.m_RootAlwaysBanner = always;
    });
}

void RegisterOtherPickup() {
    RegisterScreenTemplate<GachaOtherPickup>(kTAG::UICanvas, [](SceneObject& root, GachaOtherPickup& cell) {
        root.GetTransform()->SetSizeDelta({126, 140});
        const kGRADE grades[] = {kGRADE::SSR, kGRADE::SR, kGRADE::R};
        // Makes one full-size root per grade, in the order SSR, SR, R. Run for both espers and
        // guides, it leaves six roots stacked in the same place and all active, so whoever fills a
        // cell has to pick the one to show. The lambda captures by reference, which is fine
        // because it is only used within this call.
        auto set = [&](const char* name, std::vector<GachaOtherPickup::GradePairImage>& images) {
            for (kGRADE grade : grades) {
                SceneObject* gradeRoot = UIChild(root.GetTransform(), name, {126, 140});
                GachaOtherPickup::GradePairImage entry;
                entry.Grade = grade;
                entry.Root = gradeRoot;
                entry.Card = gradeRoot->AddComponent<engine::Image>();
                // The picture is 8 smaller than its card on both axes, which leaves a border of 4
                // on each side where the card shows.
                entry.Image = UIChild(gradeRoot->GetTransform(), "Image", {118, 132})->AddComponent<engine::Image>();
                images.push_back(entry);
            }
        };
        set("Esper", cell.m_EsperImages);
        set("Guide", cell.m_GuideImages);
    });
}

void RegisterInfoRows() {
    RegisterScreenTemplate<GachaInfoDetail>(kTAG::UICanvas, [](SceneObject& root, GachaInfoDetail& row) {
        // Passes the row's own text field, so that DataRow fills it along with the shared ones.
        DataRow(root, row, "Percentage", row.m_PrecentageText);
    });
    RegisterScreenTemplate<GachaInfoHistory>(kTAG::UICanvas, [](SceneObject& root, GachaInfoHistory& row) {
        DataRow(root, row, "Date", row.m_DateText);
    });
    RegisterScreenTemplate<GachaInfoSlot>(kTAG::UICanvas, [](SceneObject& root, GachaInfoSlot& slot) {
        root.GetTransform()->SetSizeDelta({220, 150});
        root.AddComponent<engine::Image>();
        slot.m_BackgroundGradient = root.AddComponent<UIGradient>();
        // The esper and guide pictures take the same place under separate roots, so that a slot
        // can switch between them by showing one root and hiding the other.
        SceneObject* esperRoot = UIChild(root.GetTransform(), "Esper", {200, 110}, {0, 14});
        slot.m_EsperImageRoot = esperRoot;
        slot.m_EsperImage = UIChild(esperRoot->GetTransform(), "Image", {200, 110})->AddComponent<engine::Image>();
        SceneObject* guideRoot = UIChild(root.GetTransform(), "Guide", {200, 110}, {0, 14});
        slot.m_GuideImageRoot = guideRoot;
        slot.m_GuideImage = UIChild(guideRoot->GetTransform(), "Image", {200, 110})->AddComponent<engine::Image>();
        slot.m_ElemantalIcon = UIPinned(root.GetTransform(), "Element", {0, 1}, {36, 36}, {6, -6})->AddComponent<engine::Image>();
        slot.m_NameText = Label(root.GetTransform(), "Name", {210, 34}, {0, -56}, 22);
    });
    RegisterScreenTemplate<GachaInfoGroup>(kTAG::UICanvas, [](SceneObject& root, GachaInfoGroup& group) {
        root.GetTransform()->SetSizeDelta({1000, 200});
        root.AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
        group.m_GradeSprite = UIPinned(root.GetTransform(), "Grade", {0, 1}, {90, 40}, {16, -12})->AddComponent<engine::Image>();
        group.m_Percentage = Label(root.GetTransform(), "Percentage", {300, 40}, {-330, 58}, 28, engine::kTEXT_ALIGNMENT::Right);
        // This is the position that counts: it replaces the offset given to Label and puts the
        // percentage on the right side of the group.
        group.m_Percentage->GetTransform()->SetAnchoredPosition({330, 70});
        // The row is as tall as a GachaInfoSlot. Slots are 220 wide with 12 between them, so four
        // take 4 * 220 + 3 * 12 = 916 of the 960, and a fifth would run past the edge.
        SceneObject* slots = UIChild(root.GetTransform(), "Slots", {960, 150}, {0, -20});
        auto* row = slots->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(12);
        row->SetChildForceExpandWidth(false);
        // With width and height control off, the slots keep the size their own template gives
        // them.
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
        group.m_SlotRoot = slots;
    });
}

// Lays out the popup as two tabs over two scroll views in the same place. Each tab's listener
// switches its own view and then tells the popup, so the popup does not have to know the view
// objects.
void RegisterInfoPopup() {
    RegisterScreenTemplate<GachaInfoPopup>(kTAG::PopupCanvas, [](SceneObject& root, GachaInfoPopup& popup) {
        Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
        SceneObject* board = UIChild(rect, "Board", {1100, 660});
        UIPopupFrame(board->GetTransform());
        Transform* b = board->GetTransform();
        engine::Ref<GachaInfoPopup> self(&popup);
        // Close goes through OnEscapeEvent, so the button takes the same path as the popup's
        // escape handling.
        UIButtonChild(b, "Close", {120, 60}, {480, 290}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
        // The button is found again by its name, so the string has to match the one given to
        // UIButtonChild above.
        ButtonLabel(b->Find("Close")->GetSceneObject(), kTEXT_BACK, 24);
        auto* group = board->AddComponent<engine::ToggleGroup>();
        auto tab = [&](const char* name, Vector2 at, int textId) {
            SceneObject* obj = UIChild(b, name, {240, 60}, at);
            obj->AddComponent<engine::Image>()->SetColor({0.3f, 0.32f, 0.4f, 1});
            auto* toggle = obj->AddComponent<engine::Toggle>();
            // The highlight is made before the caption, so the caption is drawn on top of it; the
            // other way round, the opaque mark would hide the text of the selected tab.
            SceneObject* on = UIChild(obj->GetTransform(), "On", {240, 60});
            auto* mark = on->AddComponent<engine::Image>();
            mark->SetColor({1, 0.85f, 0.35f, 1});
            mark->SetRaycastTarget(false);
            toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(mark));
            // Both tabs join one group, so choosing one turns the other off, and that tab's
            // listener then hides its view.
            toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
            ButtonLabel(obj, textId, 26);
            return toggle;
        };
        popup.m_ToggleProb = tab("TabOdds", {-400, 290}, kTEXT_TAB_ODDS);
        popup.m_ToggleHistory = tab("TabHistory", {-150, 290}, kTEXT_TAB_HISTORY);

        SceneObject* odds = UIChild(b, "Odds", {1040, 540}, {0, -40});
        // The heading and the details go under the scroll's content, not under the odds object
        // itself, so that they move together when the player scrolls.
        popup.m_GachaDetailScroll = UIScrollColumn(*odds, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
        Transform* content = popup.m_GachaDetailScroll->Content();
        SceneObject* heading = UIChild(content, "Heading", {1000, 48});
        popup.m_GachaInfoTitle = heading;
        popup.m_GachaInfoTitleText = Label(heading->GetTransform(), "Text", {1000, 48}, {}, 28, engine::kTEXT_ALIGNMENT::Left);
        // Starts with a height of 0 and gets its real height from the fitter below, which follows
        // the layout group. Three rows of 44 with gaps of 4 make it 3 * 44 + 2 * 4 = 140 high.
        // Without the fitter the rows would take up no room in the scroll column.
        SceneObject* details = UIChild(content, "Details", {1000, 0});
        auto* column = details->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        details->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
        popup.m_GachaDetailRoot = details;

        // Has the same size and place as the odds view, so only one of the two should be active at
        // a time.
        SceneObject* history = UIChild(b, "History", {1040, 540}, {0, -40});
        popup.m_GachaHistoryScroll = UIScrollColumn(*history, 4, engine::kTEXT_ANCHOR::UpperCenter, true);
        // The CanvasGroup acts on the whole history list at once, so the popup can change its look
        // or its input without going through the rows.
        popup.m_HistoryScrollGroup = history->AddComponent<engine::CanvasGroup>();

        engine::Ref<SceneObject> oddsView(odds), historyView(history);
        // The view is switched before the popup is told, so when a tab is chosen the handler
        // already finds its view active. The listeners hold Refs and check each one, since the
        // view or the popup may be gone when the toggle changes.
        popup.m_ToggleProb->OnValueChanged().AddListener([self, oddsView](bool isOn) {
            if (auto* view = oddsView.Get()) view->SetActive(isOn);
            if (auto* p = self.Get()) p->OnToggleProbTab(isOn);
        });
        popup.m_ToggleHistory->OnValueChanged().AddListener([self, historyView](bool isOn) {
            if (auto* view = historyView.Get()) view->SetActive(isOn);
            if (auto* p = self.Get()) p->OnToggleHistoryTab(isOn);
        });
        // Hides the history view directly, without going through its toggle, so no handler runs
        // for it while the popup is still being built. The odds view stays active as the one shown
        // first.
        history->SetActive(false);
    });
}
} // namespace

// Builds the pity bar under `parent` and hands back a plain pointer for the caller to keep in a
// Ref. The parts are added from back to front: background, face, divider lines, gauge, text and
// last the ready sheet.
GachaProgressBar* GachaProgressBar::Build(Transform* parent, Vector2 position) {
    SceneObject* barObject = UIChild(parent, "Pity", {420, 70}, position);
    barObject->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 1});
    auto* bar = barObject->AddComponent<GachaProgressBar>();
    bar->m_BackgroundGradient = barObject->AddComponent<UIGradient>();
    bar->m_GradientOff = {{0.3f, 0.32f, 0.38f, 1}, {0.2f, 0.22f, 0.27f, 1}};
    bar->m_GradientOn = {{1, 0.75f, 0.25f, 1}, {0.9f, 0.45f, 0.2f, 1}};
    SceneObject* face = UIChild(barObject->GetTransform(), "FaceBackground", {64, 64}, {-170, 0});
    face->AddComponent<engine::Image>();
    bar->m_FaceBackground = face->AddComponent<UIGradient>();
    bar->m_FaceImage = UIChild(face->GetTransform(), "Face", {60, 60})->AddComponent<engine::Image>();
    bar->m_FaceImage->SetRaycastTarget(false);
    // The bar is 70 high, so 34 and -34 put the two lines along its top and bottom edges.
    for (float lineY : {34.0f, -34.0f}) {
        auto* line = UIChild(barObject->GetTransform(), "Line", {420, 3}, {0, lineY})->AddComponent<engine::Image>();
        line->SetRaycastTarget(false);
        bar->m_DivideLines.emplace_back(line);
    }
    SceneObject* gaugeBack = UIChild(barObject->GetTransform(), "GaugeBack", {300, 18}, {40, -16});
    gaugeBack->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    auto* gauge = UIChild(gaugeBack->GetTransform(), "Gauge", {300, 18})->AddComponent<engine::Image>();
    gauge->SetColor({1, 0.85f, 0.4f, 1});
    // A filled image shows progress by how much of it is drawn, not by its size, so the gauge
    // keeps the full width of its 300 wide back at any value.
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetRaycastTarget(false);
    bar->m_ProgressGauge = gauge;
    bar->m_ProgressText = Label(barObject->GetTransform(), "Text", {300, 34}, {40, 14}, 24);
    // Covers the whole bar as a see-through sheet above the other parts. Its raycast is off, or it
    // would take the touches meant for the button on the bar.
    SceneObject* ready = UIChild(barObject->GetTransform(), "Ready", {420, 70});
    auto* readyMark = ready->AddComponent<engine::Image>();
    readyMark->SetColor({1, 0.9f, 0.5f, 0.25f});
    readyMark->SetRaycastTarget(false);
    bar->m_ProgressOn = ready;
    engine::Ref<GachaProgressBar> barRef(bar);
    barObject->AddComponent<engine::Button>()->OnClick().AddListener([barRef] {
        if (auto* b = barRef.Get()) b->OnTouchPity();
    });
    return bar;
}

// Registers the gacha's templates in one call: first the tabs, cells, rows and popups, then the
// screen itself. The screen's callback builds the whole tree and fills the Gacha fields, so a
// field added to the class for a new part has to be assigned in here too.
void Gacha::RegisterTemplate() {
    RegisterBanner();
    RegisterOtherPickup();
    RegisterInfoRows();
    RegisterInfoPopup();
    GachaResult::RegisterTemplate();
    GachaPropertyBuyPopup::RegisterTemplate();
    GachaGuidingStoryPreview::RegisterTemplate();
    RegisterScreenTemplate<Gacha>(kTAG::UICanvas, [](SceneObject& root, Gacha& gacha) {
        Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.09f, 0.1f, 0.14f, 1});
        engine::Ref<Gacha> self(&gacha);
        // Turns a Gacha method into a button handler: call(&Gacha::OnTouchBack) gives a function
        // that checks that the screen still exists and then runs OnTouchBack on it. The inner
        // lambda copies both the Ref and the method pointer, so it stays valid after this callback
        // has returned.
        auto call = [self](void (Gacha::*touch)()) {
            return [self, touch] {
                if (Gacha* g = self.Get()) (g->*touch)();
            };
        };

        // The illustrations, behind everything else; their labels above them all.
        Transform* labels = UIChild(rect, "Labels", {1560, 720})->GetTransform();
        UIStretch(labels);
        SceneObject* esperIllust = UIChild(rect, "IllustEsper", {1560, 720});
        UIStretch(esperIllust->GetTransform());
        auto* esper = esperIllust->AddComponent<GachaBackIllustEsper>();
        esper->m_BackgroundImage = UIChild(esperIllust->GetTransform(), "Background", {1560, 720})->AddComponent<engine::Image>();
        esper->m_CharacterBackgroundImage = UIChild(esperIllust->GetTransform(), "CutBackground", {760, 720}, {260, 0})->AddComponent<engine::Image>();
        esper->m_CharacterImage = UIChild(esperIllust->GetTransform(), "Cut", {700, 700}, {260, 0})->AddComponent<engine::Image>();
        esper->m_PickupLabel = PickupLabel(labels, {260, -250});
        SceneObject* guideIllust = UIChild(rect, "IllustGuide", {1560, 720});
        UIStretch(guideIllust->GetTransform());
        auto* guide = guideIllust->AddComponent<GachaBackIllustGuide>();
        guide->m_BackgroundImage = UIChild(guideIllust->GetTransform(), "Background", {1560, 720})->AddComponent<engine::Image>();
        guide->m_GuideCard = UIChild(guideIllust->GetTransform(), "Card", {420, 600}, {260, 20})->AddComponent<engine::Image>();
        guide->m_PickupLabel = PickupLabel(labels, {260, -250});
        SceneObject* regularIllust = UIChild(rect, "IllustRegular", {1560, 720});
        UIStretch(regularIllust->GetTransform());
        auto* regular = regularIllust->AddComponent<GachaBackIllustRegular>();
        const int mains[] = {10101, 10102};
        // Each standing picture and its label share the same x. The two land at 120 and 520, and a
        // width of 380 with a step of 400 leaves 20 between them.
        float x = 120;
        for (int index : mains) {
            GachaBackIllustRegular::GachaBackImage image;
            image.Class = UserCharacterData::kCLASS::Esper;
            image.Index = index;
            image.Image = UIChild(regularIllust->GetTransform(), "Standing", {380, 620}, {x, 20})->AddComponent<engine::Image>();
            image.PickupLabel = PickupLabel(labels, {x, -250});
            regular->m_MainCharacters.push_back(image);
            x += 400;
        }
        // Sub characters have only a class and an index here; unlike the main ones they get no
        // picture or label.
        regular->m_SubCharacters = {{UserCharacterData::kCLASS::Guide, 20101}};
        // Ties each pick-up type to the illustration that presents it, so a new pick-up type needs
        // an entry here as well as its illustration.
        gacha.m_MainPickupSets = {{engine::Ref<GachaBackIllust>(esper), GachaData::kTYPE::PickUpEsper},
                                  {engine::Ref<GachaBackIllust>(guide), GachaData::kTYPE::PickUpGuide}};
        gacha.m_RegularPickupSets = {{engine::Ref<GachaBackIllust>(regular), "Bg_Regular"}};
        // The place of this call matters. It comes after the three illustrations, so the labels
        // end up above them, and before the tabs and buttons, which are added later and so stay
        // above the labels.
        labels->SetAsLastSibling();

        // The banner tabs down the left edge.
        SceneObject* list = UIPinned(rect, "Banners", {0, 1}, {300, 560}, {20, -110});
        auto* bannerList = list->AddComponent<GachaBannerList>();
        auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(10);
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
        bannerList->m_SlotRoot = list;
        bannerList->m_SlotToggleGroup = list->AddComponent<engine::ToggleGroup>();
        gacha.m_GachaBannerList = bannerList;

        // The top bar: back, the counters.
        SceneObject* back = UIButtonChild(rect, "Back", {160, 70}, {}, call(&Gacha::OnTouchBack));
        UIPlace(back, UIAnchor::kTOP_LEFT, {160, 70}, {20, -20});
        ButtonLabel(back, kTEXT_BACK, 28);
        TutorialKey(back, TutorialKeys::kKEY_GACHA_ESCAPE_BUTTON);
        SceneObject* assets = UIPinned(rect, "AssetSlots", {1, 1}, {720, 60}, {-20, -24});
        float slotX = 0;
        for (int i = 0; i < 2; ++i) {
            CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), slotX);
            // The offset moves on only after a slot was really made, so a failed one leaves
            // neither a gap in the row nor an empty entry in m_AssetSlots.
            if (!slot) continue;
            slotX -= 240;
            gacha.m_AssetSlots.emplace_back(slot);
        }
        // Each list has two ids, as many as the slots made above: a ticket first, then the gem.
        // The pick-up and regular lists differ only in the ticket.
        gacha.m_LimitedAssetIndexes = {kPICKUP_TICKET, kCURRENCY_GEM};
        gacha.m_RegularAssetIndexes = {kREGULAR_TICKET, kCURRENCY_GEM};

        // The banner's kind, title and remaining time.
        gacha.m_GachaType = Label(rect, "Type", {420, 40}, {-330, 250}, 26, engine::kTEXT_ALIGNMENT::Left);
        gacha.m_GachaTitle = Label(rect, "Title", {420, 60}, {-330, 205}, 38, engine::kTEXT_ALIGNMENT::Left);
        SceneObject* restRoot = UIChild(rect, "RestTime", {420, 44}, {-330, 155});
        restRoot->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
        gacha.m_GachaRestTimeRoot = restRoot;
        gacha.m_GachaRestTime = Label(restRoot->GetTransform(), "Text", {400, 40}, {}, 24);

        // The sub pick-ups.
        auto subArea = [&](const char* name, engine::Ref<SceneObject>& rootRef, engine::Ref<engine::Text>& title,
                           engine::Ref<engine::Text>& desc, engine::Ref<engine::Image>& grade) {
            // Both sub pick-up areas are built here in the same place, so they cover each other
            // when both are active. The four reference parameters are Gacha fields filled on the
            // way, and the area is returned so that the caller can add its own cells.
            SceneObject* area = UIChild(rect, name, {420, 230}, {-330, 0});
            area->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
            rootRef = area;
            title = Label(area->GetTransform(), "Title", {300, 50}, {50, 86}, 24, engine::kTEXT_ALIGNMENT::Left);
            desc = Label(area->GetTransform(), "Desc", {400, 40}, {0, 48}, 20, engine::kTEXT_ALIGNMENT::Left);
            grade = UIChild(area->GetTransform(), "Grade", {80, 36}, {-160, 86})->AddComponent<engine::Image>();
            return area;
        };
        SceneObject* espers = subArea("SubEsper", gacha.m_SubEsperPickupRoot, gacha.m_SubEsperPickupTitle,
                                      gacha.m_SubEsperPickupDesc, gacha.m_SubEsperPickupGrade);
        for (int i = 0; i < 3; ++i) {
            // The centres are -134, 0 and 134, so cells of 126 have 8 between them and the row
            // takes 394 of the area's 420.
            SceneObject* cell = UIChild(espers->GetTransform(), "Cell", {126, 140}, {-134 + 134.0f * i, -36});
            auto* pickup = cell->AddComponent<GachaOtherPickupEsper>();
            pickup->m_EsperImage = cell->AddComponent<engine::Image>();
            gacha.m_SubEsperPickups.emplace_back(pickup);
        }
        SceneObject* guides = subArea("SubGuide", gacha.m_SubGuidePickupRoot, gacha.m_SubGuidePickupTitle,
                                      gacha.m_SubGuidePickupDesc, gacha.m_SubGuidePickupGrade);
        for (int i = 0; i < 5; ++i) {
            // Five narrower cards fit the same area: centres from -164 to 164 in steps of 82 leave
            // 8 between cards of 74, and the row takes 402 of 420.
            SceneObject* card = UIChild(guides->GetTransform(), "Card", {74, 140}, {-164 + 82.0f * i, -36});
            gacha.m_SubGuidePickups.emplace_back(card->AddComponent<engine::Image>());
        }

        // The guiding-story strip of an esper pick-up.
        SceneObject* story = UIChild(rect, "GuidingStory", {420, 50}, {-330, -140});
        story->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
        gacha.m_GachaGuidingStory = GachaGuidingStory::Build(*story, 3, {130, 44}, 10);

        // The pity bar.
        GachaProgressBar* bar = GachaProgressBar::Build(rect, {-330, -200});
        gacha.m_GachaProgress = bar;
        // The bar gets a TutorialRect, not the TutorialButton used for Back and DrawTen: the
        // tutorial is given an area here, not a button to press.
        if (bar) bar->GetSceneObject()->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_GACHA_PROGRESS_RECT;

        // The odds button and the two draw buttons, bottom right.
        SceneObject* detail = UIButtonChild(rect, "Detail", {180, 64}, {}, call(&Gacha::OnTouchDetailInformation));
        UIPlace(detail, UIAnchor::kBOTTOM_RIGHT, {180, 64}, {-560, 40});
        ButtonLabel(detail, kTEXT_DETAIL, 26);
        // Makes one draw button. `right` is the offset from the right edge: with a width of 250,
        // -20 and -290 leave 20 between the two buttons.
        auto drawButton = [&](const char* name, float right, int textId, void (Gacha::*touch)()) {
            SceneObject* button = UIButtonChild(rect, name, {250, 100}, {}, call(touch));
            UIPlace(button, UIAnchor::kBOTTOM_RIGHT, {250, 100}, {right, 30});
            button->GetComponent<engine::Image>()->SetColor({1, 0.85f, 0.45f, 1});
            engine::Text* text = ButtonLabel(button, textId, 30);
            // ButtonLabel sizes the caption to the whole button, so it is narrowed and moved here
            // to make room for the ticket. The ticket ends at -55, just where the caption begins
            // (30 - 170 / 2).
            text->GetTransform()->SetSizeDelta({170, 90});
            text->GetTransform()->SetAnchoredPosition({30, 0});
            auto* ticket = UIChild(button->GetTransform(), "Ticket", {60, 60}, {-85, 0})->AddComponent<engine::Image>();
            ticket->SetRaycastTarget(false);
            // The images are kept in the order of the calls below, the single draw first and the
            // ten-draw second.
            gacha.m_TicketImages.emplace_back(ticket);
        };
        drawButton("DrawOnce", -290, kTEXT_DRAW_ONCE, &Gacha::OnTouchGachaOnce);
        drawButton("DrawTen", -20, kTEXT_DRAW_TEN, &Gacha::OnTouchGacha10th);
        // Looks the button up by name, so it has to come after drawButton has made it, and the
        // name has to stay the same in both places.
        TutorialKey(rect->Find("DrawTen")->GetSceneObject(), TutorialKeys::kKEY_GACHA_TEN_BUTTON);
        // The area of both draw buttons, which the tutorial points at.
        SceneObject* drawArea = UIChild(rect, "DrawButtons", {540, 100}, {});
        // Starts at the same right offset as DrawTen. The two buttons and their gap take 250 + 20
        // + 250 = 520, so the width of 540 covers both; moving or resizing a button means
        // adjusting this area too.
        UIPlace(drawArea, UIAnchor::kBOTTOM_RIGHT, {540, 100}, {-20, 30});
        drawArea->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_GACHA_BUTTONS_RECT;

        // Over everything while the screen leaves.
        SceneObject* blank = UIChild(rect, "Blank", {1560, 720});
        UIStretch(blank->GetTransform());
        blank->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        blank->SetActive(false);
        gacha.m_BlankInteraction = blank;

        auto show = engine::AnimationClip::Create(kGACHA_SHOW_CLIP, 0.3f);
        auto hide = engine::AnimationClip::Create(kGACHA_HIDE_CLIP, 0.25f);
        // The event sits at the very end of the hide clip and tells the screen that the hiding is
        // done. Its time repeats the clip's length of 0.25, so the two have to change together:
        // with a shorter clip the event would lie past the end.
        hide->AddEvent(engine::AnimationEvent(0.25f, Gacha::kHIDE_END_ACTION));
        gacha.m_AnimationShow = kGACHA_SHOW_CLIP;
        gacha.m_AnimationHide = kGACHA_HIDE_CLIP;
        gacha.m_RootAnimation = UIClips(root, {show, hide});
    });
}
