/*
 * Builds the whole scene tree of the promotion screen in code and stores the widgets that are
 * updated later in the public members of the screen and its tab. BuildScreen makes the root and
 * the top bar, then hands over to the chart, preview and right tab builders. These set only the
 * layout and the starting looks; esper data plays no part here. The order of appending matters,
 * since the lists are read by index. Taps reach the screen, the tab and the cores through Refs
 * that are checked at the time of the tap.
 */
#include <cmath>
#include <string>

#include "client/features/character/CharacterInformationPopups.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Raycasts are turned off so that a label lying over a button does not take the tap meant for it.
// The text may be left empty for labels that get their content later.
engine::Text* Label(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize, const std::string& text = {},
                    engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize, alignment);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

using templatebricks::Box;

// Makes a button that calls the action on its owner. The raw owner pointer is turned into a Ref
// before it is captured, because the listener stays with the button long after this function
// returns.
template <typename S, typename F>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* owner, F action, const std::string& caption = {}) {
    engine::Ref<S> self(owner);
    // The lambda holds its own copies of the Ref and the action. If the Ref gives null at the time
    // of the tap, nothing happens.
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    // The image is fetched, not added, as UIButtonChild has already put one on the button.
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    // Buttons without a caption, such as the favorite and element ones, get no label child and
    // carry an icon instead.
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 22, caption);
    return button;
}

// With play on awake and looping both off, the effect stays still until something plays it, and
// then runs once for 0.5 seconds.
engine::ParticleSystem* Effect(Transform* parent, const char* name) {
    SceneObject* obj = UIChild(parent, name, {80, 80});
    auto* particles = obj->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(false);
    particles->SetLoop(false);
    particles->SetDuration(0.5f);
    return particles;
}

// The chart's cores: steps 1 to 6 zigzag from the lower left to the upper right.
constexpr Vector2 kCORE_PLACES[] = {{-330, -90}, {-200, 60}, {-70, -90}, {60, 60}, {190, -90}, {320, 60}};

// The step counts from 1, while the table of places counts from 0. Step 1 reads entry 0 at (-330,
// -90) and step 6 reads entry 5; a step outside 1 to 6 would read past the table.
void BuildCore(Transform* chart, CharacterPromotion& screen, int step) {
    const std::string name = "Core" + std::to_string(step);
    SceneObject* obj = UIChild(chart, name.c_str(), {110, 110}, kCORE_PLACES[step - 1]);
    // Fully transparent: it gives the core a 110 by 110 face, while the visible look comes from
    // the Off and On children.
    obj->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* core = obj->AddComponent<CharacterPromotionCoreSlot>();
    engine::Ref<CharacterPromotionCoreSlot> self(core);
    obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CharacterPromotionCoreSlot* c = self.Get()) c->OnTouch();
    });
    Transform* t = obj->GetTransform();
    // Off and On are two complete looks in the same place. Off is left active and On is switched
    // off below, so a new core looks closed until it is updated.
    SceneObject* off = UIChild(t, "Off", {110, 110});
    off->AddComponent<engine::Image>()->SetColor({0.22f, 0.23f, 0.28f, 1});
    core->m_ImageOfOffStatIcon = Box(off->GetTransform(), "StatIcon", {48, 48}, {0, 12}, {0.6f, 0.6f, 0.65f, 1});
    core->m_ImageOfOffPromotionStepIcon = Box(off->GetTransform(), "StepIcon", {28, 28}, {0, -34}, {0.6f, 0.6f, 0.65f, 1});
    Label(off->GetTransform(), "Step", {110, 28}, {0, -34}, 20, std::to_string(step));
    core->m_ObjectOfOff = off;
    SceneObject* on = UIChild(t, "On", {110, 110});
    on->AddComponent<engine::Image>()->SetColor({0.69f, 0.13f, 0.12f, 1});
    core->m_ImageOfOnStatIcon = Box(on->GetTransform(), "StatIcon", {48, 48}, {0, 12}, {1, 1, 1, 1});
    core->m_ImageOfOnPromotionStepIcon = Box(on->GetTransform(), "StepIcon", {28, 28}, {0, -34}, {1, 1, 1, 1});
    Label(on->GetTransform(), "Step", {110, 28}, {0, -34}, 20, std::to_string(step));
    on->SetActive(false);
    core->m_ObjectOfOn = on;
    SceneObject* activated = UIChild(t, "Activated", {130, 130});
    // The ring is 130 wide on a core of 110, so it sticks out by 10 on each side. Without raycasts
    // it does not widen the area that can be tapped.
    auto* ring = activated->AddComponent<engine::Image>();
    ring->SetColor({0.95f, 0.75f, 0.2f, 0.45f});
    ring->SetRaycastTarget(false);
    // Moves the ring before Off and On among the siblings, so it is drawn behind them although it
    // was created after them.
    activated->GetTransform()->SetSiblingIndex(0);
    activated->SetActive(false);
    core->m_ObjectOfActivated = activated;
    // Each decoration sits 50 from the centre on both axes, near a corner of the core, and starts
    // hidden. There is none for the top left.
    const auto decoration = [t](const char* name, Vector2 position) {
        SceneObject* deco = Box(t, name, {24, 24}, position, {0.95f, 0.75f, 0.2f, 1})->GetSceneObject();
        deco->SetActive(false);
        return deco;
    };
    core->m_ActivateBottomRight = decoration("ActivateBottomRight", {50, -50});
    core->m_ActivateTopRight = decoration("ActivateTopRight", {50, 50});
    core->m_ActivateBottomLeft = decoration("ActivateBottomLeft", {-50, -50});
    SceneObject* animation = UIChild(t, "Animation", {110, 110});
    core->m_Start = Effect(animation->GetTransform(), "Start");
    core->m_End = Effect(animation->GetTransform(), "End");
    // Both effects lie under this object, so it has to be switched on before either of them can be
    // seen.
    animation->SetActive(false);
    core->m_ObjectOfAnimation = animation;
    // Appending here is what gives step n the index n - 1 in the list.
    screen.m_ListOfPromotionSlots.emplace_back(core);
}

// A thin bar from one point to another, drawn as the box between them.
SceneObject* Line(Transform* parent, const char* name, Vector2 from, Vector2 to) {
    // Taking the absolute difference lets the two points come in either order. The extra 8 gives a
    // straight bar its thickness, where one of the differences is 0. Slanted points would give a
    // filled box and not a slanted line.
    const Vector2 centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const float width = std::abs(to.x - from.x) + 8;
    const float height = std::abs(to.y - from.y) + 8;
    return Box(parent, name, {width, height}, centre, {0.69f, 0.13f, 0.12f, 1})->GetSceneObject();
}

// The lines are created before the cores, so the cores are drawn over them where they meet.
void BuildChart(Transform* root, CharacterPromotion& screen) {
    SceneObject* chart = UIPinned(root, "Chart", UIAnchor::kTOP_LEFT, {960, 330}, {20, -90});
    // The steps' stat bonuses are what the growth tutorial first points at here.
    chart->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERPROMOTION_STAT_ELEMENT_RECT;
    Transform* c = chart->GetTransform();
    Box(c, "Backdrop", {960, 330}, {}, {0.1f, 0.1f, 0.14f, 1});
    // Runs for i from 0 to 4, which gives the five links between six cores.
    for (int i = 0; i + 1 < 6; ++i) {
        const std::string name = "Line" + std::to_string(i);
        Vector2 from = kCORE_PLACES[i], to = kCORE_PLACES[i + 1];
        // Half a core, 55, is taken off at both ends, and both ends use the middle height, so the
        // link is a flat bar in the gap. For the first pair, x runs from -330 + 55 = -275 to -200
        // - 55 = -255 at y = (-90 + 60) / 2 = -15, which gives a bar 28 wide and 8 high, centred
        // on (-265, -15).
        SceneObject* line = Line(c, name.c_str(), {from.x + 55, (from.y + to.y) / 2}, {to.x - 55, (from.y + to.y) / 2});
        line->SetActive(false);
        screen.m_ConnectLines.emplace_back(line);
        const std::string effectName = "LineEffect" + std::to_string(i);
        // The effect copies its place from the line, so the line has to be built first.
        SceneObject* effect = UIChild(c, effectName.c_str(), {80, 20}, line->GetTransform()->AnchoredPosition());
        // The particle system itself is not stored. The list gets the object around it, so code
        // that plays the effect has to find the system below that object.
        Effect(effect->GetTransform(), "Particles");
        effect->SetActive(false);
        screen.m_ConnectLinesEffect.emplace_back(effect);
    }
    for (int step = 1; step <= 6; ++step) BuildCore(c, screen, step);
}

// The three guiding-story episodes under the chart, each with its locked and open look.
void BuildPreviews(Transform* root, CharacterPromotion& screen) {
    SceneObject* strip = UIPinned(root, "Previews", UIAnchor::kBOTTOM_LEFT, {960, 260}, {20, 20});
    strip->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERPROMOTION_GUIDINGSTORY_RECT;
    Transform* s = strip->GetTransform();
    Label(s, "Caption", {400, 36}, {-270, 108}, 24, "Guiding story", engine::kTEXT_ALIGNMENT::Left);
    const float xs[] = {-300, 0, 300};
    // Lines 0 and 1 lead to episode 1, line 2 to episode 2, line 3 to episode 3.
    const Vector2 lines[][2] = {{{-460, 60}, {-380, 60}}, {{-380, 60}, {-300, 60}}, {{-180, 60}, {0, 60}}, {{120, 60}, {300, 60}}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "PreviewLine" + std::to_string(i);
        SceneObject* line = Line(s, name.c_str(), lines[i][0], lines[i][1]);
        screen.m_PreviewLines.emplace_back(line);
    }
    // Each pass adds one entry to the image, play and lock lists, so index e means the same
    // episode in all three.
    for (int e = 0; e < 3; ++e) {
        const std::string name = "Episode" + std::to_string(e + 1);
        SceneObject* episode = UIChild(s, name.c_str(), {240, 150}, {xs[e], -30});
        Transform* t = episode->GetTransform();
        auto* picture = UIChild(t, "Picture", {240, 135})->AddComponent<engine::Image>();
        picture->SetRaycastTarget(false);
        screen.m_PreviewImage.emplace_back(picture);
        SceneObject* play = UIChild(t, "Play", {240, 150});
        Label(play->GetTransform(), "Label", {240, 30}, {0, -60}, 20, "Open");
        screen.m_PreviewSlotsPlay.emplace_back(play);
        // Created after the picture and the play look, so its shade covers both. Play and Lock
        // both start active, and choosing between them is left to later updates.
        SceneObject* lock = UIChild(t, "Lock", {240, 150});
        auto* shade = lock->AddComponent<engine::Image>();
        shade->SetColor({0, 0, 0, 0.65f});
        shade->SetRaycastTarget(false);
        // These numbers have to stay equal to CharacterPromotion::kPreviewMilestones, or the label
        // would name a different step than that table. The second episode, e = 1, reads "Promotion
        // 3".
        const int milestones[] = {1, 3, 6};
        Label(lock->GetTransform(), "Label", {240, 40}, {}, 22, "Promotion " + std::to_string(milestones[e]));
        screen.m_PreviewSlotsLock.emplace_back(lock);
    }
}

// Fills the tab's widget groups while it builds the scene objects, from the name at the top down
// to the promote button.
void BuildRightTab(Transform* root, CharacterPromotion& screen) {
    SceneObject* obj = UIPinned(root, "RightTab", UIAnchor::kTOP_RIGHT, {540, 610}, {-20, -90});
    obj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.95f});
    auto* tab = obj->AddComponent<CharacterPromotionRightTab>();
    // The tutorial's hole while the player promotes: the materials, the cost and the button.
    obj->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERPROMOTION_PROMOTION_ELEMENT_RECT;
    Transform* t = obj->GetTransform();
    tab->m_EsperName.m_TextOfName = Label(t, "EsperName", {360, 44}, {-70, 270}, 28, {}, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* favorite = Tap(t, "FavoriteButton", {50, 50}, {150, 270}, tab, [](CharacterPromotionRightTab& r) { r.OnTouchFavorite(); });
    // The button object itself serves as the root, so hiding the root hides the tap area together
    // with the mark.
    tab->m_EsperFavorite.m_Root = favorite;
    SceneObject* mark = Box(favorite->GetTransform(), "On", {30, 30}, {}, {0.93f, 0.18f, 0.37f, 1})->GetSceneObject();
    tab->m_EsperFavorite.m_ObjectOfFavorite = mark;
    SceneObject* element = Tap(t, "ElementalButton", {50, 50}, {220, 270}, tab, [](CharacterPromotionRightTab& r) { r.OnTouchElemental(); });
    tab->m_EsperElemental.m_Root = element;
    tab->m_EsperElemental.m_ImageOfElementalIcon = Box(element->GetTransform(), "Icon", {40, 40}, {}, {1, 1, 1, 1});
    // Six stars, 28 apart: the first at x = -230 and the last at -230 + 28 * 5 = -90.
    for (int i = 0; i < 6; ++i) {
        const std::string star = "Star" + std::to_string(i);
        tab->m_EsperPromotion.m_ListOfStarImage.emplace_back(
            Box(t, star.c_str(), {22, 22}, {-230.0f + 28.0f * static_cast<float>(i), 232}, {0.95f, 0.75f, 0.2f, 1}));
    }
    tab->m_EsperPromotionLevel.m_TextOfBeforeLevel = Label(t, "BeforeLevel", {220, 40}, {-130, 190}, 24);
    Label(t, "Arrow", {40, 40}, {0, 190}, 24, ">");
    tab->m_EsperPromotionLevel.m_TextOfAfterLevel = Label(t, "AfterLevel", {220, 40}, {130, 190}, 24);
    SceneObject* bar = UIChild(t, "ExpBar", {360, 18}, {-70, 155});
    bar->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});
    // Both bars have the same size and place and use the Filled type, so progress is shown by the
    // fill amount and not by resizing them.
    const auto fill = [bar](const char* name, engine::Color colour) {
        auto* image = UIChild(bar->GetTransform(), name, {360, 18})->AddComponent<engine::Image>();
        image->SetColor(colour);
        image->SetType(engine::kIMAGE_TYPE::Filled);
        image->SetRaycastTarget(false);
        return image;
    };
    // Preview is created before Current and so lies behind it: only the part that reaches past the
    // current fill can be seen.
    tab->m_EsperUpgradeExp.m_ImageOfPreview = fill("Preview", {0.45f, 0.8f, 0.45f, 1});
    tab->m_EsperUpgradeExp.m_ImageOfCurrent = fill("Current", {0.3f, 0.55f, 0.95f, 1});
    tab->m_EsperUpgradeExp.m_TextOfExp = Label(t, "Exp", {140, 30}, {190, 155}, 18);
    // The label has a parent of its own, so the whole gain display can be switched by one object.
    SceneObject* plus = UIChild(t, "PlusExp", {200, 26}, {-70, 130});
    tab->m_EsperUpgradeExp.m_TextOfPlus = Label(plus->GetTransform(), "Label", {200, 26}, {}, 18);
    tab->m_EsperUpgradeExp.m_ObjectOfPlusExp = plus;
    const char* statNames[] = {"HP", "BP", "ATK", "DEF", "SPD"};
    for (int i = 0; i < 5; ++i) {
        // These names only label the scene objects; the text shown comes from the slot's own name
        // label. The rows are 104 apart, at x from -208 to 208.
        SceneObject* row = UIChild(t, statNames[i], {100, 96}, {-208.0f + 104.0f * static_cast<float>(i), 60});
        auto* slot = row->AddComponent<CharacterInformationStatUpgradeSlot>();
        slot->m_TextOfStatName = Label(row->GetTransform(), "Name", {100, 28}, {0, 32}, 18);
        slot->m_TextOfBefore = Label(row->GetTransform(), "Before", {100, 28}, {0, 2}, 18);
        engine::Text* after = Label(row->GetTransform(), "After", {100, 28}, {0, -28}, 18);
        after->SetColor({0.5f, 0.9f, 0.5f, 1});
        slot->m_TextOfAfter = after;
        // Points at the same label as m_TextOfAfter, so the new value can be hidden while the old
        // one stays.
        slot->m_ObjectOfAfter = after->GetSceneObject();
        tab->m_EsperUpgradeStat.m_ListOfUpgradeStatSlot.emplace_back(slot);
    }
    SceneObject* materials = UIChild(t, "Materials", {500, 170}, {0, -80});
    // The tab has places for three materials, at x = -160, 0 and 160. All start hidden, so a slot
    // shows only once it is switched on.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        SceneObject* slotObject = UIChild(materials->GetTransform(), name.c_str(), {150, 170}, {-160.0f + 160.0f * static_cast<float>(i), 0});
        auto* slot = slotObject->AddComponent<CharacterInformationUpgradeMaterialSlot>();
        SceneObject* icon = UIChild(slotObject->GetTransform(), "Icon", {110, 110}, {0, 20});
        icon->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        // Bind ties the icon's button to its slot, so the slot component has to exist before this
        // line.
        icon->AddComponent<CharacterInformationUpgradeMaterialButton>()->Bind(slot);
        slot->m_TextOfName = Label(slotObject->GetTransform(), "Name", {150, 56}, {0, 20}, 18);
        slot->m_TextOfCount = Label(slotObject->GetTransform(), "Count", {150, 34}, {0, -62}, 20);
        // A 1 by 1 object without a graphic: it keeps the slot's reference set but shows nothing
        // even when switched on.
        SceneObject* minus = UIChild(slotObject->GetTransform(), "Minus", {1, 1});
        minus->SetActive(false);
        slot->m_ObjectOfMinus = minus;
        slotObject->SetActive(false);
        tab->m_ListOfItemSlot.emplace_back(slot);
    }
    SceneObject* cost = UIChild(t, "Cost", {300, 50}, {-100, -205});
    tab->m_ObjectOfCost = cost;
    SceneObject* goldIcon = Tap(cost->GetTransform(), "Icon", {44, 44}, {-110, 0}, tab, [](CharacterPromotionRightTab& r) { r.OnTouchCost(); });
    // The button's own face is used as the cost image, so changing that image changes the look of
    // the button as well.
    tab->m_ImageOfCost = goldIcon->GetComponent<engine::Image>();
    tab->m_TextOfCost = Label(cost->GetTransform(), "Amount", {220, 50}, {40, 0}, 26, {}, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* button = Tap(t, "PromotionButton", {300, 76}, {0, -260}, tab, [](CharacterPromotionRightTab& r) { r.OnTouchPromotion(); },
                              "Promote");
    // The lock is not switched off here, so the promote button starts out covered by the shade.
    SceneObject* lock = UIChild(button->GetTransform(), "Lock", {300, 76});
    auto* shade = lock->AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0.55f});
    tab->m_ObjectOfButtonLock = lock;
    screen.m_RightTab = tab;
}

// Each part is anchored to a corner of the stretched root, so the parts keep their distance from
// the edges when the screen size changes.
void BuildScreen(SceneObject& root, CharacterPromotion& screen) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.06f, 0.06f, 0.09f, 1});
    SceneObject* home = Tap(t, "HomeButton", {120, 56}, {}, &screen, [](CharacterPromotion& s) { s.OnTouchHome(); }, "Home");
    // Tap places by plain position, so the button is made at zero and then anchored to its corner.
    // It covers x from 20 to 140, and the title starts at 160.
    UIPlace(home, UIAnchor::kTOP_LEFT, {120, 56}, {20, -16});
    UIPlace(Label(t, "Title", {400, 56}, {}, 30, "Promotion", engine::kTEXT_ALIGNMENT::Left)->GetSceneObject(), UIAnchor::kTOP_LEFT,
            {400, 56}, {160, -16});
    SceneObject* story = Tap(t, "GuidingStoryButton", {220, 56}, {}, &screen, [](CharacterPromotion& s) { s.OnTouchGuidingStory(); },
                             "Guiding story");
    // The asset strip is 240 wide and ends 20 from the right edge, so it begins at -260. Ending
    // this button at -280 leaves a gap of 20.
    UIPlace(story, UIAnchor::kTOP_RIGHT, {220, 56}, {-280, -16});
    SceneObject* assets = UIPinned(t, "AssetSlots", UIAnchor::kTOP_RIGHT, {240, 56}, {-20, -16});
    screen.m_AssetSlot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), 0);
    // The asset type is set only if the row gave back a slot; with none, the rest of the screen is
    // still built.
    if (CommonAssetSlot* gold = screen.m_AssetSlot.Get()) gold->SetAssetType(CommonAssetSlot::kASSETS::Gold);
    BuildChart(t, screen);
    BuildPreviews(t, screen);
    BuildRightTab(t, screen);
}
} // namespace

void CharacterPromotion::RegisterTemplate() {
    // Comes first because BuildScreen creates a CommonAssetSlot and needs its template to be
    // registered by then.
    CommonAssetSlot::RegisterTemplate();
    RegisterScreenTemplate<CharacterPromotion>(kTAG::PopupCanvas, std::function<void(SceneObject&, CharacterPromotion&)>(BuildScreen));
}
