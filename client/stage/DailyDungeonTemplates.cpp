/*
 * Builds the object trees of the daily dungeon and challenge dungeon UI in code and hands the
 * parts to the components that drive them. The two Register functions store builders under prefab
 * paths or screen types, while BuildDailyDungeonList and BuildChallengeDungeon fill a page the
 * caller already has. A builder creates children with the small helpers at the top, then writes
 * references to them into the component's public fields, so a field added to a component needs a
 * matching assignment here. Buttons and tabs route their events back to the component's OnTouch
 * and OnToggleChange methods. Texts and icons that depend on game data are left blank, and later
 * siblings are drawn over earlier ones, so creation order matters.
 */
#include "client/stage/DailyDungeonTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/stage/ChallengeDungeon.h"
#include "client/stage/ChallengeInformationPopup.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/stage/DailyDungeonCharacterList.h"
#include "client/stage/DailyDungeonList.h"
#include "client/stage/DailyDungeonStage.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// An element the screen's first explanation points at.
void Mark(SceneObject* object, const char* key) {
    // A null object is skipped, so callers can pass the result of another helper straight in. The
    // key is what ties the rectangle to its explanation.
    if (object) object->AddComponent<TutorialRect>()->Key = key;
}

// Fixes the colour to dark ink for the labels made here; a caller that needs another colour has to
// set it on the returned text, as the "Not owned" label does.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text = {}, engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Left) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK_DARK, text);
}

using templatebricks::Picture;

using templatebricks::Call;

// Returns the button's object so that a caller can keep it or mark it. An empty caption adds no
// label child at all.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), UIPalette::kGREY_LIGHT);
    // The label is centred and 16 smaller than the button in both directions, which leaves 8 on
    // each side: a 120 by 110 button gets a 104 by 94 label.
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{16, 16}, {0, 0}, 34, caption, engine::kTEXT_ALIGNMENT::Center);
    return button;
}

// Registers a builder for a component type under that type's prefab path. T is both the component
// added to the root and the key to the path, so the builder's second parameter must be the same
// type.
template <typename T>
void RegisterPooled(void (*build)(SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // A type without a path has nothing to register under, and a path already taken keeps its
    // first template, so calling the Register functions again changes nothing for these types.
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    // The lambda copies the function pointer, so it holds nothing that belongs to this call and
    // can outlive it.
    engine::Resources::RegisterTemplate(path, [build](SceneObject& root) {
        // The root is turned into a rect before the builder runs, because builders set its size,
        // anchors and pivot straight away.
        root.GetTransform()->SetIsRect(true);
        // The component is added first and passed by reference, so the builder can fill its fields
        // while it creates the children.
        build(root, *root.AddComponent<T>());
    });
}

// Counters at the top right of a screen, right to left.
template <typename Owner>
void AssetCounters(Transform* parent, Owner& owner, std::initializer_list<CommonAssetSlot::kASSETS> assets, float top) {
    // The counter's template must be registered before Instantiate looks it up by path. Doing it
    // here spares the screens from depending on another registration having run.
    CommonAssetSlot::RegisterTemplate();
    // The first counter sits 40 in from the right edge and each further one 380 to its left: two
    // assets end up at x -40 and -420.
    float x = -40;
    for (CommonAssetSlot::kASSETS asset : assets) {
        SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), parent);
        // A failed instantiation is skipped before x moves, so it leaves no gap in the row.
        if (!made) continue;
        // The size is read back from the made object, so the counter keeps the size of its own
        // template and just its anchor and position change.
        UIPlace(made, UIAnchor::kTOP_RIGHT, made->GetTransform()->SizeDelta(), {x, top});
        x -= 380;
        if (auto* slot = made->GetComponent<CommonAssetSlot>()) {
            slot->SetAssetType(asset);
            // Owner can be any class with an m_AssetSlots list that can be filled from a
            // CommonAssetSlot pointer, which is why this is a template. Slots are added in the
            // order of the list, so index 0 is the rightmost.
            owner.m_AssetSlots.emplace_back(slot);
        }
    }
}

// A tab: a toggle with an on and an off look, each with its label and picture.
DailyDungeonStageToggleSlot* Tab(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, int value,
                                 engine::ToggleGroup* group) {
    SceneObject* root = UIPinned(parent, name, corner, size, position);
    // Zero alpha keeps the root itself unseen; what the player sees comes from the Off and On
    // looks below it.
    root->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* toggle = root->AddComponent<engine::Toggle>();
    // Tabs given the same group switch one another off, so the tabs of one row must share one
    // group and separate rows must not.
    toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    auto* tab = root->AddComponent<DailyDungeonStageToggleSlot>();
    // This is the number the tab reports, not its place in a list. The callers here count from 1,
    // so it is one more than the index in the owner's vector.
    tab->m_CurrentIndex = value;
    tab->m_Toggle = toggle;
    Transform* r = root->GetTransform();
    // Builds one look and writes its three parts through the reference parameters, so both looks
    // have the same structure and the tab can set text and picture on either.
    auto look = [&](const char* lookName, engine::Color colour, engine::Ref<engine::SceneObject>& object, engine::Ref<engine::Text>& text,
                    engine::Ref<engine::Image>& image) {
        engine::Image* back = Picture(r, lookName, UIAnchor::kCENTER, size, {0, 0}, colour);
        object = back->GetSceneObject();
        // The icon is a square 20 smaller than the tab's height and the label takes the rest of
        // the width. For a 340 by 120 tab the icon is 100 wide, from x 10 to 110, and the label
        // 210 wide, from 120 to 330.
        image = Picture(back->GetTransform(), "Icon", UIAnchor::kLEFT, {size.y - 20, size.y - 20}, {10, 0}, {1, 1, 1, 1});
        text = Label(back->GetTransform(), "Label", UIAnchor::kRIGHT, {size.x - size.y - 10, size.y - 10}, {-10, 0}, 30, {},
                     engine::kTEXT_ALIGNMENT::Center);
    };
    look("Off", UIPalette::kGREY_LIGHT, tab->m_ObjectOfOff, tab->m_TextOfOff, tab->m_ImageOfOff);
    look("On", UIPalette::kYELLOW, tab->m_ObjectOfOn, tab->m_TextOfOn, tab->m_ImageOfOn);
    // The tab starts in its off look. Without this both looks would be active and On, made second
    // at the same size, would cover Off.
    tab->m_ObjectOfOn->SetActive(false);
    // The listener holds a reference instead of a raw pointer and tests it on every change, so a
    // toggle event that arrives after the tab is gone does nothing.
    engine::Ref<DailyDungeonStageToggleSlot> self(tab);
    toggle->OnValueChanged().AddListener(tab, [self](bool on) {
        if (DailyDungeonStageToggleSlot* t = self.Get()) t->OnToggleChange(on);
    });
    return tab;
}

// ---- Daily dungeon page ------------------------------------------------------------

void BuildContentSlot(SceneObject& root, DailyDungeonContentSlot& card) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({560, 300});
    card.m_ImageOfBG = Picture(r, "BG", UIAnchor::kCENTER, {560, 300}, {0, 0}, UIPalette::kCARD);
    // The background covers the whole card, so making it a raycast target lets a touch anywhere on
    // the card reach the button on the root.
    card.m_ImageOfBG->SetRaycastTarget(true);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(card, [](DailyDungeonContentSlot& c) { c.OnTouch(); }));
    card.m_ImageOfContent = Picture(r, "Item", UIAnchor::kRIGHT, {180, 180}, {-30, 10}, {1, 1, 1, 1});
    card.m_TextOfTitle = Label(r, "Title", UIAnchor::kTOP_LEFT, {340, 90}, {24, -24}, 40);
    card.m_TextOfSubTitle = Label(r, "SubTitle", UIAnchor::kBOTTOM_LEFT, {500, 90}, {24, 20}, 26);
    // The subtitle may need two lines: its box is 90 high for a font size of 26.
    card.m_TextOfSubTitle->SetEnableWordWrapping(true);
}

// One dungeon column: the title takes the first 90 units and the content box starts at 100,
// leaving 20 free at the bottom of the 820. Two entries of 300 with the gap of 20 need 620 of the
// 700 available.
void BuildDungeonSlot(SceneObject& root, DailyDungeonSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({600, 820});
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.55f});
    slot.m_TextOfTitle = Label(r, "Title", UIAnchor::kTOP, {560, 80}, {0, -10}, 44, {}, engine::kTEXT_ALIGNMENT::Center);
    SceneObject* content = UIPinned(r, "Content", UIAnchor::kTOP, {560, 700}, {0, -100});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(20);
    // With expansion and size control both off, the layout group positions the children but leaves
    // their sizes alone, so they keep the size their own builder gave them.
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    slot.m_ObjectOfContent = content->GetTransform();
}

// The 110 square fits the 130 high reward row that BuildStage makes. The frame comes first so that
// the item and its mark are drawn over it.
void BuildBannerItem(SceneObject& root, DailyDungeonBannerItemSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({110, 110});
    Picture(r, "Frame", UIAnchor::kCENTER, {110, 110}, {0, 0}, UIPalette::kPAPER_BRIGHT);
    slot.m_ImageOfItem = Picture(r, "Item", UIAnchor::kCENTER, {96, 96}, {0, 0}, {1, 1, 1, 1});
    // Lit while the item is still to be earned.
    slot.m_ObjectOfEnable = Picture(r, "Enable", UIAnchor::kTOP_RIGHT, {32, 32}, {-4, -4}, UIPalette::kYELLOW)->GetSceneObject();
}

// ---- Stage screen --------------------------------------------------------------------

void BuildStage(SceneObject& root, DailyDungeonStage& stage) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0.82f, 0.84f, 0.86f, 1});

    SceneObject* top = UIPinned(r, "TopBar", UIAnchor::kTOP, {0, 130}, {0, 0});
    // The bar was pinned with a width of 0. Spreading the anchors from the left to the right edge
    // makes that 0 a difference from the parent's width, so the bar spans the screen at any
    // resolution and keeps its height of 130.
    top->GetTransform()->SetAnchorMin({0, 1});
    top->GetTransform()->SetAnchorMax({1, 1});
    top->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.75f});
    Transform* t = top->GetTransform();
    Tappable(t, "Back", UIAnchor::kTOP_LEFT, {120, 110}, {40, -10}, Call(stage, [](DailyDungeonStage& s) { s.OnTouchBack(); }), "<");
    Tappable(t, "Home", UIAnchor::kTOP_LEFT, {120, 110}, {180, -10}, Call(stage, [](DailyDungeonStage& s) { s.OnTouchHome(); }), "H");
    stage.m_TextOfTitle = Label(t, "Title", UIAnchor::kTOP_LEFT, {640, 100}, {330, -15}, 52);
    Tappable(t, "Help", UIAnchor::kTOP_LEFT, {110, 110}, {990, -10}, Call(stage, [](DailyDungeonStage& s) { s.OnTouchHelp(); }), "?");
    // The list runs from the right edge inward, so the ticket counter is the outermost and gold
    // stands to its left.
    AssetCounters(t, stage, {CommonAssetSlot::kASSETS::DailyDungeonTicket, CommonAssetSlot::kASSETS::Gold}, -20);

    // The main groups down the left, positions 1 to 3.
    SceneObject* mains = UIPinned(r, "DungeonToggle", UIAnchor::kTOP_LEFT, {340, 400}, {40, -170});
    auto* mainGroup = mains->AddComponent<engine::ToggleGroup>();
    // The tabs are 120 high and 140 apart, at y 0, -140 and -280, so the last ends at 400, the
    // height of the container. A fourth tab would need a taller one.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "DungeonTab_" + std::to_string(i + 1);
        stage.m_ListOfDungeonToggle.emplace_back(
            Tab(mains->GetTransform(), name.c_str(), UIAnchor::kTOP_LEFT, {340, 120}, {0, -i * 140.0f}, i + 1, mainGroup));
    }

    // The banner: picture, team sticker, rewards, team rules.
    SceneObject* banner = UIPinned(r, "Banner", UIAnchor::kTOP_LEFT, {1500, 420}, {420, -160});
    stage.m_ImageOfBanner = banner->AddComponent<engine::Image>();
    stage.m_ImageOfBanner->SetColor({0.95f, 0.93f, 0.88f, 1});
    Transform* b = banner->GetTransform();
    stage.m_ImageOfTeam = Picture(b, "TeamIcon", UIAnchor::kTOP_LEFT, {120, 120}, {24, -24}, {1, 1, 1, 1});
    Label(b, "RewardCaption", UIAnchor::kBOTTOM_LEFT, {400, 50}, {24, 150}, 30, "Rewards");
    SceneObject* rewards = UIPinned(b, "Rewards", UIAnchor::kBOTTOM_LEFT, {900, 130}, {24, 16});
    stage.m_ScrollOfReward = UIScrollRow(*rewards, 12, {900, 130}, engine::kTEXT_ANCHOR::MiddleLeft);
    // The button's object is kept as well as its tap handler, so the stage can show or hide it.
    SceneObject* teamButton = Tappable(b, "TeamButton", UIAnchor::kTOP_RIGHT, {300, 100}, {-24, -24},
                                       Call(stage, [](DailyDungeonStage& s) { s.OnTouchTeamCharacter(); }), "Team");
    stage.m_ObjectOfTeamButton = teamButton;
    Mark(teamButton, TutorialKeys::kKEY_DAILYDUNGEON_TEAM_BUTTON_RECT);
    SceneObject* effects = UIPinned(b, "TeamEffect", UIAnchor::kBOTTOM_RIGHT, {520, 130}, {-24, 16});
    stage.m_ObjectOfTeamEffect = effects;
    Mark(effects, TutorialKeys::kKEY_DAILYDUNGEON_TEAM_BUFF_RECT);
    // Six cells of 80 placed every 88 units: the sixth starts at 440 and ends at 520, exactly the
    // width of the effects box.
    for (int team = 1; team <= 6; ++team) {
        const std::string name = "Team_" + std::to_string(team);
        SceneObject* cell = UIPinned(effects->GetTransform(), name.c_str(), UIAnchor::kLEFT, {80, 80}, {(team - 1) * 88.0f, 0});
        DailyDungeonStage::TeamEffect effect;
        // The loop number is cast straight to kTEAM_TYPE, so this relies on the teams being
        // numbered 1 to 6 in that enum. The team tabs below use the same numbers as their values.
        effect.Type = static_cast<kTEAM_TYPE>(team);
        effect.Root = cell;
        // Both pictures are left active. On is made second at the same size, so it hides Off until
        // the stage sets the state of the effect.
        effect.ObjectOff = Picture(cell->GetTransform(), "Off", UIAnchor::kCENTER, {80, 80}, {0, 0}, UIPalette::kGREY_LIGHT)->GetSceneObject();
        effect.ObjectOn = Picture(cell->GetTransform(), "On", UIAnchor::kCENTER, {80, 80}, {0, 0}, UIPalette::kYELLOW)->GetSceneObject();
        stage.m_ListOfTeamEffect.push_back(effect);
    }

    // The team tabs under the banner, one per team in sub group order.
    SceneObject* teams = UIPinned(r, "TeamToggle", UIAnchor::kTOP_LEFT, {1500, 100}, {420, -600});
    stage.m_ObjectOfTeamToggle = teams;
    auto* teamGroup = teams->AddComponent<engine::ToggleGroup>();
    // Tabs of 230 placed every 245 units leave gaps of 15; the sixth runs from 1225 to 1455 within
    // the 1500 wide row.
    for (int team = 1; team <= 6; ++team) {
        const std::string name = "TeamTab_" + std::to_string(team);
        DailyDungeonStageToggleSlot* tab = Tab(teams->GetTransform(), name.c_str(), UIAnchor::kLEFT, {230, 90}, {(team - 1) * 245.0f, 0}, team, teamGroup);
        // The label gets a plain numbered name here, whereas the main group tabs are created
        // without text.
        tab->SetText("Team " + std::to_string(team));
        stage.m_ListOfTeamToggle.emplace_back(tab);
    }

    // The chain of stages along the bottom.
    SceneObject* view = UIChild(r, "StageScroll", {});
    // The left offset of 420 lines the chain up with the banner, and the top offset of 720 puts it
    // 20 below the team tabs, which start at 600 and are 100 high.
    UIStretch(view->GetTransform(), {420, 40}, {-40, -720});
    stage.m_ScrollOfStage = UIScrollRow(*view, 120, {1500, 260}, engine::kTEXT_ANCHOR::MiddleLeft);
    if (Transform* content = stage.m_ScrollOfStage->Content()) {
        // Anchors and pivot are all at the middle of the left edge, so as stages are added the
        // content grows to the right and the first stage stays at the start of the view.
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
    }
}

// ---- Character list --------------------------------------------------------------

void BuildCharacterSlot(SceneObject& root, DailyDungeonCharacterListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({220, 280});
    auto* back = Picture(r, "Background", UIAnchor::kCENTER, {220, 280}, {0, 0}, {1, 1, 1, 1});
    slot.m_GradientOfBackground = back->GetSceneObject()->AddComponent<UIGradient>();
    // The character and the guide card each get their own parent over the same area of the slot,
    // so the slot can show one and hide the other as a whole.
    SceneObject* esper = UIPinned(r, "Character", UIAnchor::kTOP, {200, 200}, {0, -10});
    slot.m_ObjectOfCharacter = esper;
    slot.m_ImageOfCharacter = Picture(esper->GetTransform(), "Face", UIAnchor::kCENTER, {200, 200}, {0, 0}, {1, 1, 1, 1});
    SceneObject* guide = UIPinned(r, "Guide", UIAnchor::kTOP, {160, 200}, {0, -10});
    slot.m_ObjectOfGuide = guide;
    slot.m_ImageOfGuide = Picture(guide->GetTransform(), "Card", UIAnchor::kCENTER, {160, 200}, {0, 0}, {1, 1, 1, 1});
    SceneObject* grade = UIPinned(r, "Grade", UIAnchor::kTOP_LEFT, {90, 40}, {8, -8});
    slot.m_ObjectOfGrade = grade;
    slot.m_ImageOfGrade = Picture(grade->GetTransform(), "Image", UIAnchor::kCENTER, {90, 40}, {0, 0}, {1, 1, 1, 1});
    SceneObject* element = UIPinned(r, "Elemental", UIAnchor::kTOP_RIGHT, {48, 48}, {-8, -8});
    slot.m_ObjectOfElemental = element;
    slot.m_ImageOfElemental = Picture(element->GetTransform(), "Icon", UIAnchor::kCENTER, {48, 48}, {0, 0}, {1, 1, 1, 1});
    slot.m_TextOfName = Label(r, "Name", UIAnchor::kBOTTOM, {210, 60}, {0, 8}, 26, {}, engine::kTEXT_ALIGNMENT::Center);
    // Made after the other parts, so the half transparent black shades the face, the badges and
    // the name together. Anything added later in this builder would stay bright above it.
    SceneObject* notOwned = Picture(r, "NotOwned", UIAnchor::kCENTER, {220, 280}, {0, 0}, {0, 0, 0, 0.5f})->GetSceneObject();
    Label(notOwned->GetTransform(), "Label", UIAnchor::kCENTER, {200, 50}, {0, 20}, 28, "Not owned", engine::kTEXT_ALIGNMENT::Center)
        ->SetColor({1, 1, 1, 1});
    slot.m_ObjectOfNotOwned = notOwned;
}

// A dimmed full screen backdrop with a centred panel: title and close button, a row of grade
// buttons, and a grid that scrolls vertically. The grid is left empty for the popup to fill.
void BuildCharacterList(SceneObject& root, DailyDungeonCharacterListPopup& popup) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* panel = UIChild(root.GetTransform(), "Panel", {1500, 860});
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER_BRIGHT);
    Transform* p = panel->GetTransform();
    popup.m_TextOfTitle = Label(p, "Title", UIAnchor::kTOP_LEFT, {1000, 80}, {40, -30}, 44);
    Tappable(p, "Close", UIAnchor::kTOP_RIGHT, {100, 100}, {-20, -20}, Call(popup, [](DailyDungeonCharacterListPopup& s) { s.OnTouchExit(); }), "X");
    SceneObject* grades = UIPinned(p, "GradeToggle", UIAnchor::kTOP_LEFT, {900, 80}, {40, -120});
    popup.m_ObjectOfGradeToggle = grades;
    const struct {
        const char* Name;
        const char* Caption;
        kGRADE Grade;
    } tabs[] = {{"SSR", "SSR", kGRADE::SSR}, {"SR", "SR", kGRADE::SR}, {"R", "R", kGRADE::R}};
    for (int i = 0; i < 3; ++i) {
        // The grade is copied into the loop body and captured by value, because the tabs array and
        // the counter are gone by the time a button is touched.
        const int grade = static_cast<int>(tabs[i].Grade);
        Tappable(grades->GetTransform(), tabs[i].Name, UIAnchor::kLEFT, {200, 80}, {i * 220.0f, 0},
                 Call(popup, [grade](DailyDungeonCharacterListPopup& s) { s.OnTouchGrade(grade); }), tabs[i].Caption);
    }
    SceneObject* view = UIPinned(p, "Content", UIAnchor::kTOP_LEFT, {1420, 620}, {40, -220});
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // Scrolling is vertical only, since the grid wraps its cells to the width of the view.
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    SceneObject* content = UIChild(view->GetTransform(), "Content", {});
    Transform* c = content->GetTransform();
    // The content hangs from the top edge with its pivot there too, so extra rows extend it
    // downward and the first row stays in place.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    // With the anchors spread over the full width, a width of 0 means as wide as the view. The
    // height of 0 is just a start value that the size fitter replaces.
    c->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Cells match the size set in BuildCharacterSlot. Six of them with five gaps of 20 take 1320 +
    // 100 = 1420, exactly the width of the view, so changing any of these numbers changes how many
    // fit in a row.
    grid->SetCellSize({220, 280});
    grid->SetSpacing({20, 20});
    // The fitter derives the height from the rows: two rows need 580 and fit the 620 high view,
    // three need 880 and scroll.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    popup.m_ScrollOfContent = scroll;
}

// ---- Challenge ---------------------------------------------------------------------

RewardItem* RewardIcon(Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    // Registered on demand, as for the asset counters, so that Instantiate finds the template
    // whichever builder runs first.
    RewardItem::RegisterTemplate();
    SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), parent);
    // Callers store the result directly in their m_RewardItem field, so after a failed
    // instantiation that field is empty.
    if (!made) return nullptr;
    UIPlace(made, anchor, size, position);
    return made->GetComponent<RewardItem>();
}

// A grade gauge: the filled bar and, over it, the parent of its threshold points.
engine::Image* Gauge(Transform* parent, Vector2 anchor, Vector2 size, Vector2 position, engine::Ref<Transform>& points) {
    // The frame is 8 larger than the bar and centred behind it, which shows as a border of 4. The
    // position given by the caller therefore applies to the frame, not to the bar.
    engine::Image* frame = Picture(parent, "GaugeFrame", anchor, size + Vector2{8, 8}, position, UIPalette::kINK_DARK);
    engine::Image* bar = Picture(frame->GetTransform(), "Gauge", UIAnchor::kCENTER, size, {0, 0}, {1, 1, 1, 1});
    // The bar starts empty, so no progress is shown before real values are set.
    bar->SetFillAmount(0);
    // The parent of the points is as large as the bar and starts at its left edge, so a point at a
    // given share of the width lines up with the end of the fill at that share: half of a 700 wide
    // bar is x 350.
    SceneObject* content = UIPinned(bar->GetTransform(), "Points", UIAnchor::kLEFT, {size.x, size.y}, {0, 0});
    points = content->GetTransform();
    return bar;
}

void BuildGradePoint(SceneObject& root, ChallengeGradePointSlot& slot) {
    Transform* r = root.GetTransform();
    UIPlace(&root, UIAnchor::kLEFT, {64, 64});
    // The pivot is moved to the centre after UIPlace, so that the x later given to the point is
    // its middle. At x 350 the 64 wide marker covers 318 to 382 and is centred on its threshold.
    r->SetPivot({0.5f, 0.5f});
    slot.m_ObjectOfOff = Picture(r, "Off", UIAnchor::kCENTER, {64, 64}, {0, 0}, UIPalette::kGREY_LIGHT)->GetSceneObject();
    slot.m_ObjectOfOn = Picture(r, "On", UIAnchor::kCENTER, {64, 64}, {0, 0}, UIPalette::kYELLOW)->GetSceneObject();
    slot.m_ImageOfGrade = Picture(r, "Grade", UIAnchor::kCENTER, {48, 48}, {0, 0}, {1, 1, 1, 1});
}

// One damage rule as a single line of text; the label starts 16 in and ends at 846 of the 860 wide
// row.
void BuildDamageRow(SceneObject& root, ChallengeDamageSlot& slot) {
    root.GetTransform()->SetSizeDelta({860, 64});
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
    slot.m_TextOfPurpose = Label(root.GetTransform(), "Purpose", UIAnchor::kLEFT, {830, 60}, {16, 0}, 28);
}

void BuildRewardSlot(SceneObject& root, ChallengeRewardSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({110, 120});
    // The icon takes the top 88 of the 120 high slot and the quantity the bottom 30, so the two
    // don't overlap.
    slot.m_RewardItem = RewardIcon(r, UIAnchor::kTOP, {88, 88}, {0, 0});
    slot.m_TextOfQty = Label(r, "Qty", UIAnchor::kBOTTOM, {110, 30}, {0, 0}, 22, {}, engine::kTEXT_ALIGNMENT::Center);
    slot.m_ObjectOfCurrent = Picture(r, "Current", UIAnchor::kTOP_RIGHT, {30, 30}, {0, 0}, {0.3f, 0.75f, 0.3f, 1})->GetSceneObject();
}

void BuildGradeRewardRow(SceneObject& root, ChallengeGradeRewardSlot& row) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({1140, 128});
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
    // The highlight covers the whole row and is made before the grade and the rewards, so it tints
    // the background without covering them.
    row.m_ObjectOfCurrent = Picture(r, "Current", UIAnchor::kCENTER, {1140, 128}, {0, 0}, {0.98f, 0.8f, 0.3f, 0.35f})->GetSceneObject();
    row.m_ImageOfGrade = Picture(r, "Grade", UIAnchor::kLEFT, {100, 100}, {20, 0}, {1, 1, 1, 1});
    SceneObject* rewards = UIPinned(r, "Rewards", UIAnchor::kLEFT, {900, 124}, {160, 0});
    auto* line = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    line->SetSpacing(16);
    line->SetChildForceExpandWidth(false);
    line->SetChildForceExpandHeight(false);
    line->SetChildControlWidth(false);
    line->SetChildControlHeight(false);
    line->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    // Despite the name this is a plain row with no scroll view or mask. Seven slots of 110 with
    // gaps of 16 take 866 of its 900 width.
    row.m_Scroll = rewards->GetTransform();
}

// The reward and mission pages are built over the same part of the panel and both are left active,
// so the popup has to choose which one to show through the two object references.
void BuildInformation(SceneObject& root, ChallengeInformationPopup& popup) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* panel = UIChild(root.GetTransform(), "Panel", {1820, 900});
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER_BRIGHT);
    Transform* p = panel->GetTransform();
    Tappable(p, "Close", UIAnchor::kTOP_RIGHT, {100, 100}, {-20, -20}, Call(popup, [](ChallengeInformationPopup& s) { s.OnTouchExit(); }), "X");
    Tappable(p, "Tab_Reward", UIAnchor::kTOP_LEFT, {260, 90}, {40, -25},
             Call(popup, [](ChallengeInformationPopup& s) { s.OnTouchTab(ChallengeInformationPopup::kTAB_TYPE::Reward); }), "Rewards");
    Tappable(p, "Tab_Mission", UIAnchor::kTOP_LEFT, {260, 90}, {320, -25},
             Call(popup, [](ChallengeInformationPopup& s) { s.OnTouchTab(ChallengeInformationPopup::kTAB_TYPE::Mission); }), "Missions");

    SceneObject* reward = UIPinned(p, "Reward", UIAnchor::kTOP, {1240, 750}, {0, -130});
    popup.m_ObjectOfReward = reward;
    Transform* w = reward->GetTransform();
    // The blur is made first so that it lies behind the grade. Their offsets differ because of
    // their sizes: 10 + 75 and 25 + 60 both give a centre at x 85, and vertically both are 80
    // below the top.
    popup.m_ImageOfGradeBlur = Picture(w, "GradeBlur", UIAnchor::kTOP_LEFT, {150, 150}, {10, -5}, {1, 1, 1, 0.6f});
    popup.m_ImageOfGrade = Picture(w, "Grade", UIAnchor::kTOP_LEFT, {120, 120}, {25, -20}, {1, 1, 1, 1});
    popup.m_TextOfPercent = Label(w, "Percent", UIAnchor::kTOP_LEFT, {420, 60}, {190, -10}, 36);
    // The last argument is filled by Gauge, so this one call sets both the bar and the parent for
    // its points.
    popup.m_ImageOfGauge = Gauge(w, UIAnchor::kTOP_LEFT, {700, 36}, {190, -90}, popup.m_ObjectOfPointContent);
    popup.m_ImageOfRewardedItem = Picture(w, "RewardedItem", UIAnchor::kTOP_RIGHT, {90, 90}, {-300, -20}, {1, 1, 1, 1});
    popup.m_TextOfRewardedItem = Label(w, "RewardedText", UIAnchor::kTOP_RIGHT, {280, 60}, {-10, -35}, 30);
    // Four rows of 128 with gaps of 8 take 536 of the 560 height; a fifth would need 672.
    SceneObject* tiers = UIPinned(w, "Tiers", UIAnchor::kTOP, {1160, 560}, {0, -170});
    auto* column = tiers->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    popup.m_ObjectOfRewardContent = tiers->GetTransform();

    SceneObject* mission = UIPinned(p, "Mission", UIAnchor::kTOP, {1760, 750}, {0, -130});
    popup.m_ObjectOfMission = mission;
    SceneObject* list = UIPinned(mission->GetTransform(), "MissionList", UIAnchor::kTOP, {1720, 620}, {0, 0});
    list->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    list->AddComponent<engine::Mask>();
    // This list reuses its row objects, so it works out positions from the fixed cell size and
    // spacing below instead of from a layout group. Rows of 150 with gaps of 10 show three in full
    // in the 620 high view and most of a fourth.
    auto* scroll = list->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    scroll->SetCellSize({1700, 150});
    scroll->SetSpacing({0, 10});
    scroll->SetContent(UIChild(list->GetTransform(), "Content", {})->GetTransform());
    popup.m_ScrollOfMission = scroll;
    // Stands 10 above the bottom of the 750 high page, so its top is 640 down and 20 below the end
    // of the list.
    Tappable(mission->GetTransform(), "RewardAll", UIAnchor::kBOTTOM, {360, 100}, {0, 10},
             Call(popup, [](ChallengeInformationPopup& s) { s.OnTouchRewardAll(); }), "Claim all");
}

void BuildPointReward(SceneObject& root, ChallengeGradePointRewardSlot& slot) {
    Transform* r = root.GetTransform();
    UIPlace(&root, UIAnchor::kLEFT, {110, 170});
    // Centred for the same reason as the grade point: its x is the threshold it belongs to. The
    // marker sits at the bottom of the slot and the reward icon at the top, with 30 between them.
    r->SetPivot({0.5f, 0.5f});
    slot.m_ObjectOfOff = Picture(r, "Off", UIAnchor::kBOTTOM, {40, 40}, {0, 0}, UIPalette::kGREY_LIGHT)->GetSceneObject();
    slot.m_ObjectOfOn = Picture(r, "On", UIAnchor::kBOTTOM, {40, 40}, {0, 0}, UIPalette::kYELLOW)->GetSceneObject();
    slot.m_RewardItem = RewardIcon(r, UIAnchor::kTOP, {100, 100}, {0, 0});
}
} // namespace

// Fills an existing page at once instead of registering a template, so the caller owns the page
// and should call this once for it; a second call would add another set of children.
void BuildDailyDungeonList(SceneObject& page, DailyDungeonList& list) {
    Transform* r = page.GetTransform();
    SceneObject* view = UIChild(r, "DungeonScroll", {});
    UIStretch(view->GetTransform());
    Mark(view, TutorialKeys::kKEY_DAILYDUNGEON_STAGE_RECT);
    list.m_DungeonScroll = UIScrollRow(*view, 30, {1900, 840}, engine::kTEXT_ANCHOR::UpperLeft);
    // Pins the content to the top left corner, so the columns start there and the row grows to the
    // right.
    if (Transform* content = list.m_DungeonScroll->Content()) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
    }
    // The positive y lifts this box 150 above the top edge of the page, so the counters stand
    // outside the page's own area.
    SceneObject* assets = UIPinned(r, "Assets", UIAnchor::kTOP_RIGHT, {800, 100}, {0, 150});
    list.m_ObjectOfAsset = assets;
    AssetCounters(assets->GetTransform(), list, {CommonAssetSlot::kASSETS::DailyDungeonTicket, CommonAssetSlot::kASSETS::Gold}, 0);
}

// Must run before these slots or screens are first instantiated by path. The list page is not
// among them, as BuildDailyDungeonList fills it directly, and the asset counters register
// themselves when a screen is built.
void RegisterDailyDungeonTemplates() {
    RegisterPooled<DailyDungeonSlot>(BuildDungeonSlot);
    RegisterPooled<DailyDungeonContentSlot>(BuildContentSlot);
    RegisterPooled<DailyDungeonBannerItemSlot>(BuildBannerItem);
    RegisterPooled<DailyDungeonCharacterListSlot>(BuildCharacterSlot);
    // The tag picks the canvas: the stage goes on the one for ordinary screens, the character list
    // on the one for popups.
    RegisterScreenTemplate<DailyDungeonStage>(kTAG::UICanvas, BuildStage);
    RegisterScreenTemplate<DailyDungeonCharacterListPopup>(kTAG::PopupCanvas, BuildCharacterList);
}

// Fills an existing page in the same way as BuildDailyDungeonList. The boss picture takes the left
// 660 units and the texts, gauge and rules start at x 700.
void BuildChallengeDungeon(SceneObject& page, ChallengeDungeon& challenge) {
    Transform* r = page.GetTransform();
    page.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.4f});
    challenge.m_ImageOfBoss = Picture(r, "Boss", UIAnchor::kLEFT, {640, 800}, {20, 0}, {1, 1, 1, 1});
    challenge.m_TextOfTitle = Label(r, "Title", UIAnchor::kTOP_LEFT, {900, 80}, {700, -20}, 52);
    challenge.m_TextOfRemainTime = Label(r, "RemainTime", UIAnchor::kTOP_LEFT, {900, 60}, {700, -110}, 32);
    // The name and the period together, for the explanation that points at both.
    Mark(UIPinned(r, "NameAndPeriod", UIAnchor::kTOP_LEFT, {900, 150}, {700, -20}), TutorialKeys::kKEY_CHALLENGEYDUNGEON_NAME_TIME_RECT);
    challenge.m_ImageOfGrade = Picture(r, "Grade", UIAnchor::kTOP_LEFT, {120, 120}, {700, -190}, {1, 1, 1, 1});
    Mark(challenge.m_ImageOfGrade->GetSceneObject(), TutorialKeys::kKEY_CHALLENGEYDUNGEON_GRADE_RECT);
    // Gauge returns the points' parent through a reference to a Transform handle, so it goes into
    // a local first and is then assigned to the challenge's field.
    engine::Ref<Transform> points;
    challenge.m_ImageOfGauge = Gauge(r, UIAnchor::kTOP_LEFT, {860, 40}, {860, -230}, points);
    challenge.m_ObjectOfPointContent = points;
    Label(r, "RuleCaption", UIAnchor::kTOP_LEFT, {600, 50}, {700, -340}, 32, "Damage rules");
    SceneObject* rules = UIPinned(r, "Rules", UIAnchor::kTOP_LEFT, {880, 300}, {700, -400});
    // Damage rows keep their own 860 by 64 size here. Four of them with gaps of 8 take 280 of the
    // 300 height.
    auto* column = rules->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperLeft);
    challenge.m_ObjectOfEsperInfoScrollContent = rules->GetTransform();
    Mark(rules, TutorialKeys::kKEY_CHALLENGEYDUNGEON_UPGRADE_RECT);
    Mark(Tappable(r, "GradeButton", UIAnchor::kBOTTOM_LEFT, {300, 110}, {700, 30}, Call(challenge, [](ChallengeDungeon& c) { c.OnTouchGrade(); }), "Rewards"),
         TutorialKeys::kKEY_CHALLENGEYDUNGEON_MISSION_BUTTON_RECT);
    Tappable(r, "MissionButton", UIAnchor::kBOTTOM_LEFT, {300, 110}, {1020, 30}, Call(challenge, [](ChallengeDungeon& c) { c.OnTouchMission(); }),
             "Missions");
    Tappable(r, "ChallengeButton", UIAnchor::kBOTTOM_RIGHT, {360, 130}, {-30, 30},
             Call(challenge, [](ChallengeDungeon& c) { c.OnTouchChallenge(); }), "Challenge");
}

// Registers the challenge's slots and its information popup. RewardItem is left out because
// RewardIcon registers it when a slot that shows one is built.
void RegisterChallengeTemplates() {
    RegisterPooled<ChallengeGradePointSlot>(BuildGradePoint);
    RegisterPooled<ChallengeDamageSlot>(BuildDamageRow);
    RegisterPooled<ChallengeRewardSlot>(BuildRewardSlot);
    RegisterPooled<ChallengeGradeRewardSlot>(BuildGradeRewardRow);
    RegisterPooled<ChallengeGradePointRewardSlot>(BuildPointReward);
    RegisterScreenTemplate<ChallengeInformationPopup>(kTAG::PopupCanvas, BuildInformation);
}
