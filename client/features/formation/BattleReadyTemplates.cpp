/*
 * Builds the team screen shown before a battle, and the pooled pieces it uses, as templates made
 * in code. RegisterBattleReadyTemplates ties a builder to a template path or screen; the builder
 * lays out child objects, stores them in the widget's m_ members and wires taps to the widget's
 * methods. BuildPopup makes the screen itself and ends with the preset list and the name popup,
 * which must lie above the rest. Sibling order matters throughout, since later children are drawn
 * over earlier ones. Parts that should start hidden are switched off once they are built.
 */
#include "client/features/formation/BattleReadyTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialButton.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadyPresets.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/features/formation/ChallengeDamageOnOffSlot.h"
#include "client/features/formation/BattleReadySpareWidgets.h"
#include "client/battle/enemy/EnemyInformationTemplates.h"
#include "client/features/formation/GuideInventory.h"
#include "client/ui/common/StageAchieveGoalElement.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/HeartDivideLine.h"
#include "engine/input/PointerEvents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// The corner is a share of the parent, {0, 1} being its top left, and the position is the offset
// from there with y pointing up: {-10, -10} from {1, 1} lies 10 inside the top right. The text is
// empty by default, for labels whose words the widget sets later.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text = {}, engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Left,
                    engine::Color colour = UIPalette::kLIGHT) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, colour, text);
}

using templatebricks::Picture;

// Without a caption no label is made, and the caller adds its own where the widget must keep hold
// of the text, as with the formation's name. The caption's box is 12 smaller each way, so a 300 by
// 100 button gets 288 by 88.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}, engine::Color colour = {0.3f, 0.34f, 0.42f, 1}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    if (!caption.empty())
        Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{12, 12}, {0, 0}, 32, caption, engine::kTEXT_ALIGNMENT::Center);
    return button;
}

using templatebricks::Call;

// Names a widget for the tutorial steps that point at it.
void TutorialMarker(SceneObject* object, const char* key) {
    // The button is looked up at this moment, so it must be on the object before the marker is
    // added. On an object without one, such as the enemy panel, the marker has a key and no
    // button.
    auto* marker = object->AddComponent<TutorialButton>();
    marker->Key = key;
    marker->Button = object->GetComponent<engine::Button>();
}

// Presses, releases and leaves of a slot half, beside its button's taps.
class SlotPressArea : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    // Either function may be left empty; a preset tab, for one, sets Down alone.
    std::function<void()> Down;
    std::function<void()> Exit;
    void OnPointerDown(engine::PointerEventData&) override {
        if (Down) Down();
    }
    // Release and leave share Exit, so one press that is dragged off and then let go can call it
    // twice, and a pointer merely passing over can call it with no Down before. What it calls has
    // to bear both.
    void OnPointerUp(engine::PointerEventData&) override {
        if (Exit) Exit();
    }
    void OnPointerExit(engine::PointerEventData&) override {
        if (Exit) Exit();
    }
};

// The team-buff button: losing the selection (a press elsewhere) may close its tooltip.
class TooltipDeselect : public engine::Behaviour, public engine::IDeselectHandler {
public:
    // The event is passed on so that the receiver can judge where the press went before it closes
    // anything.
    std::function<void(const engine::PointerEventData&)> Deselected;
    void OnDeselect(engine::PointerEventData& eventData) override {
        if (Deselected) Deselected(eventData);
    }
};

// A clear point that plays the slot's pair effect.
engine::Ref<engine::UIParticle> PairEffect(Transform* parent, const char* name, bool loop) {
    // The object has no size and does not play when it wakes, so nothing shows until the slot
    // starts it. A looping effect runs in rounds of 1.2 s, a single one lasts 0.8 s.
    SceneObject* object = UIChild(parent, name, {0, 0});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->SetLoop(loop);
    system->SetPlayOnAwake(false);
    system->SetDuration(loop ? 1.2f : 0.8f);
    system->SetStartLifetime(0.3f);
    auto* particle = object->AddComponent<engine::UIParticle>();
    particle->AddParticle(system);
    return particle;
}

// The slot has two layers: Root with the esper half above the guide half, and Blocked over all of
// it. The halves are 460 and 150 high, which leaves a gap of 10 in the slot's 620.
void BuildSlot(SceneObject& root, BattleReadySlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({340, 620});
    engine::Ref<BattleReadySlot> self(&slot);

    // The esper half: its button is child 0 of the slot's first child, as the tutorial finds it.
    SceneObject* halves = UIChild(r, "Root", {340, 620});
    Transform* h = halves->GetTransform();
    // It has to stay the first object made under Root; anything added before it would change the
    // child index by which it is found.
    SceneObject* esperButton = UIPinned(h, "EsperButton", {0.5f, 1}, {340, 460}, {0, 0});
    esperButton->AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.27f, 1});
    esperButton->AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, [](BattleReadySlot& s) { s.OnTouchEsperSlot(); }));
    TutorialMarker(esperButton, TutorialKeys::kKEY_FORMATION_ESPER_BUTTON);
    // Runs beside the button on the same object: the button reports finished taps, this the start
    // and end of a press. Both halves end in the same OnTouchExit but begin with methods of their
    // own.
    auto* esperPress = esperButton->AddComponent<SlotPressArea>();
    esperPress->Down = Call(slot, [](BattleReadySlot& s) { s.OnTouchBeginEsperSlot(); });
    esperPress->Exit = Call(slot, [](BattleReadySlot& s) { s.OnTouchExit(); });
    Transform* eb = esperButton->GetTransform();
    // Equip and Empty fill the same area, and both are left active here. The slot gets the two
    // roots so that it can show one and hide the other.
    SceneObject* equip = UIChild(eb, "Equip", {340, 460});
    slot.m_RootEquipEsperSlot = equip;
    Transform* q = equip->GetTransform();
    slot.m_EsperGradientTop = Picture(q, "GradientTop", {0.5f, 1}, {340, 230}, {0, 0}, {0.5f, 0.5f, 0.55f, 1});
    slot.m_EsperGradientBottom = Picture(q, "GradientBottom", {0.5f, 0}, {340, 230}, {0, 0}, {0.2f, 0.2f, 0.25f, 1});
    slot.m_TextureLight = Picture(q, "TextureLight", {0.5f, 0.5f}, {300, 300}, {0, 20}, {1, 1, 1, 0.3f});
    slot.m_CharacterImage = Picture(q, "Face", {0.5f, 0.5f}, {300, 380}, {0, 20}, {1, 1, 1, 1});
    slot.m_SpriteLine = Picture(q, "Line", {0.5f, 0}, {340, 6}, {0, 70}, {1, 1, 1, 1});
    slot.m_LeftDeco = Picture(q, "LeftDeco", {0, 1}, {40, 200}, {0, -20}, {1, 1, 1, 1});
    slot.m_LevelText = Label(q, "Level", {0, 0}, {200, 56}, {16, 10}, 34);
    SceneObject* type = UIPinned(q, "Type", {1, 1}, {72, 72}, {-10, -10});
    slot.m_RootEsperType = type;
    slot.m_ElementIcon = Picture(type->GetTransform(), "Element", {0.5f, 0.5f}, {64, 64}, {0, 0}, {1, 1, 1, 1});
    slot.m_TeamBuffMarker = Picture(q, "TeamBuff", {1, 1}, {56, 56}, {-10, -92}, {1, 0.85f, 0.3f, 1})->GetSceneObject();
    SceneObject* heart = UIPinned(q, "Heart", {0.5f, 0}, {340, 20}, {0, 0});
    slot.m_RootEsperHeart = heart;
    // Built by hand here, so the line's canvas group and its list of images must be filled in
    // before the slot uses it.
    auto* divider = heart->AddComponent<HeartDivideLine>();
    divider->m_CanvasGroup = heart->AddComponent<engine::CanvasGroup>();
    divider->m_AllImage.push_back(Picture(heart->GetTransform(), "Line", {0.5f, 0.5f}, {340, 6}, {0, 0}, {1, 1, 1, 1}));
    slot.m_HeartDivideLine = divider;
    SceneObject* empty = UIChild(eb, "Empty", {340, 460});
    slot.m_RootEmptyEsperSlot = empty;
    Label(empty->GetTransform(), "Plus", {0.5f, 0.5f}, {200, 200}, {0, 0}, 120, "+", engine::kTEXT_ALIGNMENT::Center);
    // A child of Root rather than of the button, and made after it, so the badge lies over the
    // portrait whether Equip or Empty is showing.
    SceneObject* experience = UIPinned(h, "Experience", {0.5f, 1}, {240, 56}, {0, -12});
    slot.m_RootExperience = experience;
    experience->AddComponent<engine::Image>()->SetColor({0.2f, 0.55f, 0.4f, 1});
    Label(experience->GetTransform(), "Label", {0.5f, 0.5f}, {230, 50}, {0, 0}, 30, "Guest", engine::kTEXT_ALIGNMENT::Center);
    // The guide half, below.
    SceneObject* guideButton = UIPinned(h, "GuideButton", {0.5f, 0}, {340, 150}, {0, 0});
    slot.m_RootGuideSlot = guideButton;
    // Kept in a variable because it serves twice: as the surface that takes the button's presses
    // and as the graphic of the Equip state below.
    auto* guideBack = guideButton->AddComponent<engine::Image>();
    guideBack->SetColor({0.24f, 0.26f, 0.31f, 1});
    auto* guideClick = guideButton->AddComponent<engine::Button>();
    guideClick->OnClick().AddListener(Call(slot, [](BattleReadySlot& s) { s.OnTouchGuideSlot(); }));
    slot.m_GuideButton = guideClick;
    TutorialMarker(guideButton, TutorialKeys::kKEY_FORMATION_GUIDE_BUTTON);
    auto* guidePress = guideButton->AddComponent<SlotPressArea>();
    guidePress->Down = Call(slot, [](BattleReadySlot& s) { s.OnTouchBeginGuideSlot(); });
    guidePress->Exit = Call(slot, [](BattleReadySlot& s) { s.OnTouchExit(); });
    Transform* gb = guideButton->GetTransform();
    SceneObject* guideEquip = UIChild(gb, "Equip", {340, 150});
    slot.m_RootEquipGuideSlot = guideEquip;
    Transform* ge = guideEquip->GetTransform();
    slot.m_GuideBackground = Picture(ge, "Background", {0.5f, 0.5f}, {340, 150}, {0, 0}, {1, 1, 1, 0.25f});
    slot.m_GuideLight = Picture(ge, "Light", {0, 0.5f}, {130, 130}, {10, 0}, {1, 1, 1, 0.25f});
    slot.m_GuideImage = Picture(ge, "Image", {0, 0.5f}, {120, 120}, {14, 0}, {1, 1, 1, 1});
    slot.m_GuideLine = Picture(ge, "Line", {0.5f, 1}, {340, 4}, {0, 0}, {1, 1, 1, 1});
    slot.m_GuideLevelText = Label(ge, "Level", {1, 0.5f}, {180, 56}, {-14, 0}, 32, "", engine::kTEXT_ALIGNMENT::Right);
    SceneObject* guideEmpty = UIChild(gb, "Empty", {340, 150});
    slot.m_RootEmptyGuideSlot = guideEmpty;
    auto* emptyLook = guideEmpty->AddComponent<engine::Image>();
    emptyLook->SetColor({0.3f, 0.3f, 0.34f, 1});
    // The empty look covers the whole guide half; as it takes no raycasts, presses land on the
    // button's own image beneath.
    emptyLook->SetRaycastTarget(false);
    Label(guideEmpty->GetTransform(), "Caption", {0.5f, 0.5f}, {320, 56}, {0, 0}, 30, "Guide +", engine::kTEXT_ALIGNMENT::Center);
    // Made after both halves, so the pair effects play over them. The slot holds lists, to which
    // one single and one looping effect are added here.
    slot.m_PairEffectOnce.push_back(PairEffect(h, "PairOnce", false));
    slot.m_PairEffectLoop.push_back(PairEffect(h, "PairLoop", true));
    // Pairs each state with the image that stands for it: the button's background when a guide is
    // equipped, the grey panel when there is none.
    slot.m_GuideStateGraphic = {{BattleReadySlot::kSTATE::Equip, guideBack}, {BattleReadySlot::kSTATE::Empty, emptyLook}};

    // Made last and as large as the slot, it lies over both halves while active, so taps reach
    // OnTouchBlocked instead of their buttons.
    SceneObject* blocked = Tappable(r, "Blocked", {0.5f, 0.5f}, {340, 620}, {0, 0},
                                    Call(slot, [](BattleReadySlot& s) { s.OnTouchBlocked(); }), "Locked", {0.08f, 0.08f, 0.1f, 0.92f});
    slot.m_RootBlocked = blocked;
    // Switched off only now that the parts are complete; a fresh slot is neither locked nor marked
    // as a guest.
    blocked->SetActive(false);
    experience->SetActive(false);
}

void BuildTab(SceneObject& root, BattleReadyPresetTab& tab) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({84, 84});
    root.AddComponent<engine::Image>()->SetColor({0.28f, 0.3f, 0.36f, 1});
    auto* toggle = root.AddComponent<engine::Toggle>();
    tab.m_TabToggle = toggle;
    tab.m_OnRoot = Picture(r, "On", {0.5f, 0.5f}, {84, 84}, {0, 0}, {0.95f, 0.75f, 0.3f, 1})->GetSceneObject();
    tab.m_OnRoot->SetActive(false);
    // Comes after the On picture, so the number stays readable over it and one label serves both
    // states.
    tab.m_TabIndexTexts.push_back(Label(r, "Index", {0.5f, 0.5f}, {80, 70}, {0, 0}, 36, "", engine::kTEXT_ALIGNMENT::Center));
    engine::Ref<BattleReadyPresetTab> self(&tab);
    toggle->OnValueChanged().AddListener([self](bool on) {
        if (auto* t = self.Get()) t->OnToggle(on);
    });
    // OnTouch fires as the finger goes down, ahead of the toggle, which changes on the finished
    // click.
    auto* sound = root.AddComponent<SlotPressArea>();
    sound->Down = Call(tab, [](BattleReadyPresetTab& t) { t.OnTouch(); });
}

void BuildPurpose(SceneObject& root, StageAchieveGoalElement& element) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({620, 56});
    element.m_BadgeImage = Picture(r, "Badge", {0, 0.5f}, {44, 44}, {0, 0}, {1, 1, 1, 1});
    // The text begins 56 from the left, 12 past the 44 wide badge, and ends at 616 of the row's
    // 620.
    element.m_GoalText = Label(r, "Goal", {0, 0.5f}, {560, 52}, {56, 0}, 28);
}

void BuildChallengeToggle(SceneObject& root, ChallengeDamageOnOffSlot& toggle) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({620, 56});
    // On and Off lie on top of each other with the same layout and differ in the text's colour;
    // the widget gets both roots and both labels to switch between them.
    SceneObject* on = UIChild(r, "On", {620, 56});
    toggle.m_OnRoot = on;
    toggle.m_OnDesc = Label(on->GetTransform(), "Desc", {0, 0.5f}, {600, 52}, {10, 0}, 28, "", engine::kTEXT_ALIGNMENT::Left, {1, 0.85f, 0.35f, 1});
    SceneObject* off = UIChild(r, "Off", {620, 56});
    toggle.m_OffRoot = off;
    toggle.m_OffDesc = Label(off->GetTransform(), "Desc", {0, 0.5f}, {600, 52}, {10, 0}, 28, "", engine::kTEXT_ALIGNMENT::Left, {0.6f, 0.6f, 0.65f, 1});
}

// The portrait is 150 square and raised by 20, so in a card 190 high it runs from 95, the top
// edge, down to -55. That leaves exactly the 40 high strip at the bottom for the guide.
void BuildPresetCharacter(SceneObject& root, TeamPresetCharacterSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({150, 190});
    SceneObject* empty = UIChild(r, "EmptyEsper", {150, 150}, {0, 20});
    slot.m_RootEmptyEsper = empty;
    empty->AddComponent<engine::Image>()->SetColor({0.3f, 0.3f, 0.34f, 1});
    SceneObject* esper = UIChild(r, "Esper", {150, 150}, {0, 20});
    slot.m_RootEsper = esper;
    Transform* e = esper->GetTransform();
    slot.m_EsperGradient = Picture(e, "Gradient", {0.5f, 0.5f}, {150, 150}, {0, 0}, {1, 1, 1, 1});
    slot.m_EsperDeco = Picture(e, "Deco", {0.5f, 0.5f}, {150, 150}, {0, 0}, {1, 1, 1, 0.1f});
    slot.m_EsperDecoStroke = Picture(e, "DecoStroke", {0.5f, 0}, {150, 4}, {0, 0}, {1, 1, 1, 0.1f});
    slot.m_EsperImage = Picture(e, "Face", {0.5f, 0.5f}, {140, 140}, {0, 0}, {1, 1, 1, 1});
    slot.m_ElementIcon = Picture(e, "Element", {1, 1}, {40, 40}, {-4, -4}, {1, 1, 1, 1});
    slot.m_EsperLevel = Label(e, "Level", {0, 0}, {140, 36}, {6, 4}, 24);
    SceneObject* emptyGuide = UIPinned(r, "EmptyGuide", {0.5f, 0}, {150, 40}, {0, 0});
    slot.m_RootEmptyGuide = emptyGuide;
    emptyGuide->AddComponent<engine::Image>()->SetColor({0.25f, 0.25f, 0.3f, 1});
    SceneObject* guide = UIPinned(r, "Guide", {0.5f, 0}, {150, 40}, {0, 0});
    slot.m_RootGuide = guide;
    slot.m_GuideImage = Picture(guide->GetTransform(), "Image", {0, 0.5f}, {36, 36}, {2, 0}, {1, 1, 1, 1});
    slot.m_GuideDecoStroke = Picture(guide->GetTransform(), "Stroke", {0.5f, 0}, {150, 3}, {0, 0}, {1, 1, 1, 1});
    slot.m_GuideLevel = Label(guide->GetTransform(), "Level", {1, 0.5f}, {100, 36}, {-4, 0}, 22, "", engine::kTEXT_ALIGNMENT::Right);
    // These colours are given in steps of 0 to 255, unlike the 0 to 1 values used elsewhere here.
    // Three grades have an entry.
    slot.m_GuideStrokeColors = {{kGRADE::SSR, {232, 179, 53, 255}}, {kGRADE::SR, {175, 94, 225, 255}}, {kGRADE::R, {54, 160, 246, 255}}};
}

void BuildPresetRow(SceneObject& root, TeamPresetListSlot& row) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({1000, 230});
    row.m_BackgroundImage = root.AddComponent<engine::Image>();
    // The whole row is the toggle. The name laid over it has its own button, so a tap there asks
    // for the name and does not switch the row.
    auto* toggle = root.AddComponent<engine::Toggle>();
    row.m_Toggle = toggle;
    engine::Ref<TeamPresetListSlot> self(&row);
    toggle->OnValueChanged().AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnToggleSlot(on);
    });
    SceneObject* name = Tappable(r, "Name", {0, 1}, {300, 70}, {20, -20}, Call(row, [](TeamPresetListSlot& s) { s.OnTouchFormationName(); }));
    row.m_FormationName = Label(name->GetTransform(), "Text", {0.5f, 0.5f}, {290, 60}, {0, 0}, 30, "", engine::kTEXT_ALIGNMENT::Center);
    // Room for four cards: 4 x 150 plus three gaps of 12 makes 636 of the 640. The cards
    // themselves are not made here; the row gets the root to put them under.
    SceneObject* members = UIPinned(r, "Members", {1, 0.5f}, {640, 200}, {-20, 0});
    auto* layout = members->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    row.m_MemberRoot = members->GetTransform();
}

void BuildPresetList(SceneObject& root, BattleReadyPopup& popup) {
    SceneObject* list = UIChild(root.GetTransform(), "TeamPresetListPopup", {});
    UIStretch(list->GetTransform());
    auto* presets = list->AddComponent<TeamPresetListPopup>();
    popup.m_TeamPresetListPopup = presets;
    presets->m_CanvasGroup = list->AddComponent<engine::CanvasGroup>();
    // A tap beside the list closes it.
    SceneObject* shade = UIChild(list->GetTransform(), "Shade", {});
    UIStretch(shade->GetTransform());
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    shade->AddComponent<engine::Button>()->OnClick().AddListener(Call(*presets, [](TeamPresetListPopup& p) { p.Hide(); }));
    SceneObject* panel = UIChild(list->GetTransform(), "Panel", {1100, 940});
    UIPopupFrame(panel->GetTransform());
    Label(panel->GetTransform(), "Title", {0, 1}, {600, 70}, {40, -20}, 40, "Team presets");
    Tappable(panel->GetTransform(), "Close", {1, 1}, {90, 90}, {-20, -14}, Call(*presets, [](TeamPresetListPopup& p) { p.Hide(); }), "X");
    SceneObject* view = UIChild(panel->GetTransform(), "Scroll", {1040, 800}, {0, -50});
    // The mask clips the rows to the area of the image added next to it, so the faint image is
    // needed for more than its colour.
    view->AddComponent<engine::Mask>();
    view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.15f});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetHorizontal(false);
    // Hangs from the top edge of the view with no height of its own yet; the rows are not built
    // here, as the scroll list works from m_RowTemplate.
    SceneObject* content = UIPinned(view->GetTransform(), "Content", {0.5f, 1}, {1000, 0}, {0, 0});
    scroll->SetContent(content->GetTransform());
    scroll->SetViewport(view->GetTransform());
    scroll->SetSpacing({0, 12});
    presets->m_Scroll = scroll;
    // Sits on the content, the rows' parent, to let them act as one choice with a single row on.
    presets->m_ToggleGroup = content->AddComponent<engine::ToggleGroup>();
    // Loaded while the popup is being built, so the row's template has to be registered by then.
    presets->m_RowTemplate = engine::Resources::Load(PrefabPaths::GetPath<TeamPresetListSlot>());
    // The list stays closed until it is asked for.
    list->SetActive(false);
}

// The background is passed in because it belongs to the screen: it is a sibling of the holder, not
// a child, so hiding the holder does not hide it.
void BuildNamePopup(SceneObject& root, BattleReadyPopup& popup, Transform* background) {
    SceneObject* holder = UIChild(root.GetTransform(), "FormationNamePopup", {});
    UIStretch(holder->GetTransform());
    auto* names = holder->AddComponent<FormationNamePopup>();
    popup.m_FormationNamePopup = names;
    names->m_PopupBackground = background;
    SceneObject* panel = UIChild(holder->GetTransform(), "Panel", {900, 420});
    UIPopupFrame(panel->GetTransform());
    Label(panel->GetTransform(), "Title", {0.5f, 1}, {800, 70}, {0, -24}, 40, "Team name", engine::kTEXT_ALIGNMENT::Center);
    SceneObject* field = UIChild(panel->GetTransform(), "Input", {780, 90}, {0, 20});
    field->AddComponent<engine::Image>()->SetColor(UIPalette::kLIGHT);
    auto* input = field->AddComponent<engine::InputField>();
    engine::Text* text = Label(field->GetTransform(), "Text", {0.5f, 0.5f}, {750, 80}, {0, 0}, 36, "", engine::kTEXT_ALIGNMENT::Left,
                               UIPalette::kINK_DARK);
    // The input field draws through a separate text object, so the typed text and the placeholder
    // are made as children first and then handed over.
    input->SetTextComponent(text);
    engine::Text* placeholder = Label(field->GetTransform(), "Placeholder", {0.5f, 0.5f}, {750, 80}, {0, 0}, 32, "",
                                      engine::kTEXT_ALIGNMENT::Left, {0.5f, 0.5f, 0.55f, 1});
    input->SetPlaceholder(placeholder);
    names->m_InputField = input;
    engine::Ref<FormationNamePopup> self(names);
    // Passes every edit on as it happens, so the popup can check the name before Confirm is
    // pressed.
    input->OnValueChanged().AddListener([self](const std::string& value) {
        if (auto* n = self.Get()) n->OnValueChanged(value);
    });
    Tappable(panel->GetTransform(), "Cancel", {0.5f, 0}, {300, 100}, {-180, 30}, Call(*names, [](FormationNamePopup& n) { n.OnCancel(); }),
             "Cancel");
    // At 180 either side of the middle and 300 wide, the two buttons leave 60 between them.
    Tappable(panel->GetTransform(), "Confirm", {0.5f, 0}, {300, 100}, {180, 30}, Call(*names, [](FormationNamePopup& n) { n.OnConfirm(); }),
             "OK", {0.25f, 0.55f, 0.95f, 1});
    holder->SetActive(false);
}

// Returns handles to objects that already hang under the parent. Off and On share one place, and
// On starts hidden, so a new icon reads as a buff not yet reached.
BattleReadyPopup::TeamBuffIcon BuffIcon(Transform* parent, const char* name, Vector2 position) {
    BattleReadyPopup::TeamBuffIcon icon;
    SceneObject* holder = UIPinned(parent, name, {0, 0.5f}, {64, 64}, position);
    SceneObject* off = UIChild(holder->GetTransform(), "Off", {64, 64});
    SceneObject* on = UIChild(holder->GetTransform(), "On", {64, 64});
    icon.OffRoot = off;
    icon.OnRoot = on;
    icon.OffIcon = Picture(off->GetTransform(), "Icon", {0.5f, 0.5f}, {56, 56}, {0, 0}, {0.45f, 0.45f, 0.5f, 1});
    icon.OnIcon = Picture(on->GetTransform(), "Icon", {0.5f, 0.5f}, {56, 56}, {0, 0}, {1, 1, 1, 1});
    on->SetActive(false);
    return icon;
}

// Builds the screen from back to front: the background, the side panel, the formation bar, the
// slots, the start area and last the overlays. The background fills the whole screen.
void BuildPopup(SceneObject& root, BattleReadyPopup& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0.1f, 0.11f, 0.14f, 1});

    // Top bar.
    Tappable(r, "Back", {0, 1}, {120, 100}, {20, -16}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchBack(); }), "<");
    Label(r, "Title", {0, 1}, {500, 90}, {160, -20}, 46, "Team");
    Tappable(r, "Help", {0, 1}, {90, 90}, {560, -20}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchHelp(); }), "?");
    // Comes from another template, so it may be absent; the screen is then built without it and
    // m_StaminaAsset stays unset. Anchors and pivot are set by hand, as the object was not made
    // with UIPinned.
    if (SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), r)) {
        Transform* at = made->GetTransform();
        at->SetAnchorMin({1, 1});
        at->SetAnchorMax({1, 1});
        at->SetPivot({1, 1});
        at->SetAnchoredPosition({-40, -24});
        if (auto* slot = made->GetComponent<CommonAssetSlot>()) {
            slot->SetAssetType(CommonAssetSlot::kASSETS::Stamina);
            popup.m_StaminaAsset = slot;
        }
    }

    // The stage's side: goals or challenge conditions, weaknesses and the team buff.
    SceneObject* side = UIPinned(r, "StageSide", {0, 1}, {660, 820}, {30, -140});
    side->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_DARK_VEIL);
    Transform* s = side->GetTransform();
    // Goals and challenge conditions share the same corner, so one of the two has to be hidden;
    // the challenge starts hidden. Three goal rows of 56 with gaps of 8 take 184 of the 190.
    SceneObject* purposes = UIPinned(s, "Purposes", {0, 1}, {620, 190}, {20, -20});
    auto* purposeLayout = purposes->AddComponent<engine::VerticalLayoutGroup>();
    purposeLayout->SetSpacing(8);
    popup.m_PurposeRoot = purposes->GetTransform();
    SceneObject* challenge = UIPinned(s, "Challenge", {0, 1}, {620, 260}, {20, -20});
    popup.m_ChallengeRoot = challenge;
    SceneObject* challengeContent = UIChild(challenge->GetTransform(), "Content", {620, 260});
    challengeContent->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    popup.m_ChallengeContentRoot = challengeContent->GetTransform();
    challenge->SetActive(false);

    // The blocks of the side panel are stacked by hand with 20 between them: the challenge ends at
    // -280 and this starts at -300, this ends at -500 and the team buff starts at -520. Changing
    // one height means moving those below.
    SceneObject* enemy = UIPinned(s, "Enemy", {0, 1}, {620, 200}, {20, -300});
    // Marks an area rather than a button.
    TutorialMarker(enemy, TutorialKeys::kKEY_ENEMY_WEEKNESS_RECT);
    Label(enemy->GetTransform(), "Caption", {0, 1}, {300, 50}, {0, 0}, 30, "Weak to");
    SceneObject* weakLayout = UIPinned(enemy->GetTransform(), "WeaknessLayout", {0, 1}, {260, 70}, {0, -56});
    popup.m_WeaknessLayout = weakLayout->GetTransform();
    SceneObject* weakRoot = UIChild(weakLayout->GetTransform(), "WeaknessRoot", {260, 70});
    auto* weakRow = weakRoot->AddComponent<engine::HorizontalLayoutGroup>();
    weakRow->SetSpacing(12);
    popup.m_WeaknessRoot = weakRoot->GetTransform();
    popup.m_RecommendLevelText = Label(enemy->GetTransform(), "RecommendLevel", {0, 1}, {600, 50}, {0, -140}, 30);

    SceneObject* buff = UIPinned(s, "TeamBuff", {0, 1}, {620, 120}, {20, -520});
    popup.m_TeamBuffRoot = buff;
    Transform* b = buff->GetTransform();
    SceneObject* tip = Tappable(b, "TooltipButton", {0, 1}, {300, 52}, {0, 0}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchTeamBuffTooltip(); }),
                                "Team buff");
    // Must sit on the button's own object, since that is what holds the selection and is told when
    // it loses it.
    tip->AddComponent<TooltipDeselect>()->Deselected = [self = engine::Ref<BattleReadyPopup>(&popup)](const engine::PointerEventData& e) {
        if (auto* p = self.Get()) p->OnDeselectTeamBuffTooltip(e);
    };
    // One icon per slot, 76 apart: at 64 wide that leaves 12 between them, and the third starts at
    // 152.
    for (int i = 0; i < BattleReadySlot::kSLOT_COUNT; ++i)
        popup.m_TeamBuffIcons.push_back(BuffIcon(b, ("Icon" + std::to_string(i)).c_str(), {static_cast<float>(i * 76), -24}));
    SceneObject* tooltip = UIPinned(r, "TeamBuffTooltip", {0, 1}, {700, 360}, {700, -560});
    popup.m_TeamBuffTooltipRoot = tooltip;
    tooltip->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.07f, 0.95f});
    for (int i = 0; i < BattleReadySlot::kSLOT_COUNT; ++i) {
        BattleReadyPopup::TeamBuffTooltipContent content;
        // A tooltip line is a buff icon with two texts added. The cast assigns just the icon part,
        // and the texts are filled in next.
        static_cast<BattleReadyPopup::TeamBuffIcon&>(content) =
            BuffIcon(tooltip->GetTransform(), ("Level" + std::to_string(i + 1)).c_str(), {16, -50.0f - i * 84});
        // Each text hangs under the Off or On root, so it switches together with its icon.
        content.OffDesc = Label(content.OffRoot->GetTransform(), "Desc", {0, 0.5f}, {580, 70}, {76, 0}, 24, "",
                                engine::kTEXT_ALIGNMENT::Left, {0.55f, 0.55f, 0.6f, 1});
        content.OnDesc = Label(content.OnRoot->GetTransform(), "Desc", {0, 0.5f}, {580, 70}, {76, 0}, 24);
        popup.m_TeamBuffTooltipContents.push_back(content);
    }
    tooltip->SetActive(false);
    Tappable(s, "EnemyInfo", {1, 0}, {240, 80}, {-20, 20}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchEnemyInfo(); }), "Enemies");

    // Formations: the arrows around ten tabs, the name and the preset list.
    SceneObject* bar = UIPinned(r, "FormationBar", {0, 1}, {1560, 100}, {720, -140});
    Transform* fb = bar->GetTransform();
    // Both arrows call the same method; the sign gives the direction, -1 to the left and 1 to the
    // right.
    Tappable(fb, "ArrowLeft", {0, 0.5f}, {80, 84}, {0, 0}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchArrow(-1); }), "<");
    // Ten tabs of 84 with nine gaps of 10 need 930 of the 940. The strip ends at 1030, which puts
    // the right arrow at 1040.
    SceneObject* tabs = UIPinned(fb, "Tabs", {0, 0.5f}, {940, 84}, {90, 0});
    tabs->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    // Lets the tabs act as one choice. The tabs are not made here; the popup gets the root to
    // place them under.
    tabs->AddComponent<engine::ToggleGroup>();
    popup.m_TabRoot = tabs->GetTransform();
    Tappable(fb, "ArrowRight", {0, 0.5f}, {80, 84}, {1040, 0}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchArrow(1); }), ">");
    // Made without a caption so that the popup can keep the label and change the name in it.
    SceneObject* name = Tappable(fb, "FormationName", {1, 0.5f}, {300, 84}, {-120, 0},
                                 Call(popup, [](BattleReadyPopup& p) { p.OnTouchFormationName(); }));
    popup.m_FormationNameText = Label(name->GetTransform(), "Text", {0.5f, 0.5f}, {290, 76}, {0, 0}, 30, "", engine::kTEXT_ALIGNMENT::Center);
    Tappable(fb, "PresetList", {1, 0.5f}, {100, 84}, {0, 0}, Call(popup, [](BattleReadyPopup& p) { p.OnTouchPresetList(); }), "≡");

    // The four slots.
    SceneObject* slots = UIPinned(r, "BattleReadySlotRoot", {0, 1}, {1440, 620}, {760, -270});
    auto* slotRow = slots->AddComponent<engine::HorizontalLayoutGroup>();
    slotRow->SetSpacing(26);
    popup.m_BattleReadySlotRoot = slots->GetTransform();

    // The start, its cost, the automatic formation and the experience toggle.
    SceneObject* stage = UIPinned(r, "StageButton", {1, 0}, {360, 120}, {-40, 30});
    auto* stageClick = stage->AddComponent<engine::Button>();
    stageClick->OnClick().AddListener(Call(popup, [](BattleReadyPopup& p) { p.OnTouchStage(); }));
    popup.m_StageButton = stageClick;
    // Fully clear, yet still needed: it gives the button a surface to be pressed, while the
    // visible looks are its children.
    stage->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    TutorialMarker(stage, TutorialKeys::kKEY_ENTER_BATTLE_BUTTON);
    // Makes one look per stage kind, both filling the button and both active here. The list
    // records kind, image and root together, so the popup can show the look that fits the stage.
    for (auto [kind, colour, rootName] : {std::tuple{StageSeqData::kTYPE::MainNormal, engine::Color{0.25f, 0.55f, 0.95f, 1}, "NormalRoot"},
                                          std::tuple{StageSeqData::kTYPE::MainHard, engine::Color{0.85f, 0.25f, 0.25f, 1}, "HardRoot"}}) {
        SceneObject* look = UIChild(stage->GetTransform(), rootName, {});
        UIStretch(look->GetTransform());
        auto* image = look->AddComponent<engine::Image>();
        image->SetColor(colour);
        Label(look->GetTransform(), "Label", {0.5f, 0.5f}, {340, 70}, {0, 12}, 42, "Start", engine::kTEXT_ALIGNMENT::Center);
        popup.m_StageButtonGraphics.push_back({kind, image, look});
    }
    // Made after the looks, so the cost is drawn over whichever of them shows.
    SceneObject* cost = UIPinned(stage->GetTransform(), "Cost", {0.5f, 0}, {200, 44}, {0, 4});
    popup.m_StageCostRoot = cost;
    popup.m_StageCostImage = Picture(cost->GetTransform(), "Icon", {0, 0.5f}, {40, 40}, {20, 0}, {1, 1, 1, 1});
    popup.m_StageCostText = Label(cost->GetTransform(), "Text", {0, 0.5f}, {120, 40}, {70, 0}, 28);
    SceneObject* automatic = Tappable(r, "AutoFormation", {1, 0}, {260, 100}, {-430, 40},
                                        Call(popup, [](BattleReadyPopup& p) { p.OnTouchAutoFormation(); }), "Auto");
    popup.m_AutoFormationButton = automatic;
    SceneObject* guests = UIPinned(r, "ExperienceToggle", {1, 0}, {300, 80}, {-720, 50});
    guests->AddComponent<engine::Image>()->SetColor({0.28f, 0.3f, 0.36f, 1});
    auto* toggle = guests->AddComponent<engine::Toggle>();
    // The toggle shows and hides this picture with its state, so no code here has to.
    toggle->SetCheckGraphic(Picture(guests->GetTransform(), "Check", {0, 0.5f}, {56, 56}, {12, 0}, {0.3f, 0.8f, 0.5f, 1}));
    Label(guests->GetTransform(), "Label", {0, 0.5f}, {220, 60}, {76, 0}, 28, "Guests");
    // Set without notice and before the listener is added, so building the screen does not call
    // OnToggleExperience. The toggle starts on.
    toggle->SetIsOnWithoutNotify(true);
    toggle->OnValueChanged().AddListener([self = engine::Ref<BattleReadyPopup>(&popup)](bool on) {
        if (auto* p = self.Get()) p->OnToggleExperience(on);
    });
    popup.m_ToggleExperience = toggle;

    // The name popup's shaded background, shared with the popup.
    SceneObject* shade = UIChild(r, "PopupBackground", {});
    UIStretch(shade->GetTransform());
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // It takes the taps beside the name popup, which only its own buttons close.
    shade->AddComponent<engine::Button>();
    shade->SetActive(false);
    // This order puts the name popup above the preset list, so it stays visible when both are
    // open.
    BuildPresetList(root, popup);
    BuildNamePopup(root, popup, shade->GetTransform());
}

template <typename T>
void RegisterPooled(void (*build)(SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // A type without a path is skipped, and a template that exists already is kept, so a second
    // call changes nothing.
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](SceneObject& root) {
        // The root must be a rect before the builder runs, since the builders begin by setting its
        // size. The component is added first too, as the builder fills its members.
        root.GetTransform()->SetIsRect(true);
        build(root, *root.AddComponent<T>());
    });
}
} // namespace

// Must run before any of these widgets is loaded or instantiated. The pooled pieces are registered
// ahead of the screen because building it loads the preset row's template. The last three calls
// add the templates of the enemy information, the spare widgets and the guide inventory.
void RegisterBattleReadyTemplates() {
    RegisterPooled<TeamPresetListSlot>(BuildPresetRow);
    RegisterPooled<TeamPresetCharacterSlot>(BuildPresetCharacter);
    RegisterPooled<BattleReadySlot>(BuildSlot);
    RegisterPooled<BattleReadyPresetTab>(BuildTab);
    RegisterPooled<StageAchieveGoalElement>(BuildPurpose);
    RegisterPooled<ChallengeDamageOnOffSlot>(BuildChallengeToggle);
    RegisterScreenTemplate<BattleReadyPopup>(kTAG::PopupCanvas, BuildPopup);
    RegisterEnemyInformationTemplates();
    RegisterBattleReadySpareTemplates();
    RegisterGuideInventoryTemplates();
}
