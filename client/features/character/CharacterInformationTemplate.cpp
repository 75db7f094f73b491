/*
 * Builds the character screen and its popups in code: objects are created under a root, given
 * components, placed by fixed coordinates, and stored in the public fields through which those
 * components later work. BuildScreen assembles the whole and hands the larger pages to their own
 * builders, which share a few small helpers for labels, panels and buttons. The order of creation
 * matters, since later siblings lie over earlier ones. The result starts on the esper tab with
 * input switched off. RegisterTemplate hands the builders to the template registry and has to run
 * before the screen or its list cells are created.
 */
#include "client/features/character/CharacterInformation.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/GuidingStoryConnectPopup.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/spine/SkeletonGraphic.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/ui/common/TutorialButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
using kANIMATION = CharacterInformation::kANIMATION;

// Length of each screen clip; the start event sits at 0 and the end event at this time, so both
// have to follow if it changes.
constexpr float kCLIP_SECONDS = 0.2f;
// Used twice: as the key under which BuildSlot is registered and as the cell path given to the
// esper list. The two must stay equal, or the list would ask for a template that does not exist.
constexpr const char* kSLOT_PATH = "Prefabs/CharacterInfo/Elements/CharacterInformationEsperListSlot";

using toasttemplate::Stretch;

// Text is centred on the given position within the parent. Leaving out the text gives an empty
// label, used where the caller keeps the pointer and the words are filled in later.
engine::Text* Label(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                    const std::string& text = {}) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    // Labels lie on top of buttons and toggles here, so they are kept out of touch tests and the
    // press goes to what is below.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Creates a backed panel and adds the component T to it. The panel is anchored halfway up the
// parent and at anchorX across it: 0 is the left edge, 1 the right edge. The position counts from
// that anchor, so a 640 wide panel at anchorX 1 and x -340 covers 660 to 20 units left of the
// right edge, whatever the screen width.
template <typename T>
T* Panel(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float anchorX = 0.5f) {
    SceneObject* obj = UIChild(parent, name, size, position);
    obj->GetTransform()->SetAnchorMin({anchorX, 0.5f});
    obj->GetTransform()->SetAnchorMax({anchorX, 0.5f});
    // The backing is slightly see-through. A panel that must hide what lies under it gets its
    // colour set again by the caller.
    obj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    return obj->AddComponent<T>();
}

// Creates a button that runs an action on its owner. The action gets the owner by reference, and
// the button object is returned so that callers can restyle it or hang more children on it.
template <typename S, typename F>
SceneObject* Tap(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, S* owner, F action,
                 const std::string& caption = {}) {
    // The listener keeps a Ref rather than the bare pointer and asks it again on each press, so a
    // press after the owner is gone does nothing.
    engine::Ref<S> self(owner);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    // Without a caption no label is made. Callers use that for buttons with an icon, or with a
    // text they have to keep a pointer to.
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 24, caption);
    return button;
}

// The growth page: the face groups at the top, four material slots, the cost,
// the register and upgrade buttons at the foot.
void BuildUpgradePage(CharacterInformationUpgradePage& page) {
    // Fills one page that has two faces, level-up and skill. Both faces share the name, the
    // favourite and element marks and the stars, as well as the material slots, the cost and the
    // buttons below them; the page picks the face through the stored objects.
    Transform* t = page.CacheTransform();
    // The whole page is the tutorial's hole while the player levels up inside it.
    page.GetSceneObject()->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_LEVELUP_STAT_ELEMENT_RECT;
    engine::Text* name = Label(t, "EsperName", {300, 44}, {170, 372}, 26);
    // One text object serves both name widgets, so whichever face is updated last decides what it
    // shows.
    page.m_LevelUpEsperName.m_TextOfName = name;
    page.m_SkillEsperName.m_TextOfName = name;
    // The favourite and element marks beside the name serve both faces.
    SceneObject* favorite = Tap(t, "FavoriteButton", {44, 44}, {352, 372}, &page, [](CharacterInformationUpgradePage& p) { p.OnTouchFavorit(); });
    SceneObject* favoriteMark = UIChild(favorite->GetTransform(), "On", {32, 32});
    favoriteMark->AddComponent<engine::Image>()->SetColor({0.95f, 0.35f, 0.45f, 1});
    // The heart lies over its button and must not catch the press meant for it.
    favoriteMark->GetComponent<engine::Image>()->SetRaycastTarget(false);
    favoriteMark->SetActive(false);
    // Both favourite widgets point at the same button and the same mark. Switching the mark
    // through one of them therefore shows on the other face as well.
    for (CharacterInformationFavorite* widget : {&page.m_LevelUpEsperFavorite, &page.m_SkillEsperFavorite}) {
        widget->m_Root = favorite;
        widget->m_ObjectOfFavorite = favoriteMark;
    }
    SceneObject* element = Tap(t, "TypeButton", {44, 44}, {404, 372}, &page, [](CharacterInformationUpgradePage& p) { p.OnTouchElemental(); });
    // Two separate gradients are needed, one for the frame on the button and one for the icon
    // inside it, since each element look colours them independently.
    auto* elementFrame = element->AddComponent<UIGradient>();
    auto* elementIcon = UIChild(element->GetTransform(), "Icon", {34, 34})->AddComponent<engine::Image>();
    elementIcon->SetRaycastTarget(false);
    auto* elementGradient = elementIcon->GetSceneObject()->AddComponent<UIGradient>();
    for (CharacterInformationElemental* widget : {&page.m_LevelUpEsperElemental, &page.m_SkillEsperElemental}) {
        widget->m_Root = element;
        widget->m_GradientOfElementalFrame = elementFrame;
        widget->m_ImageOfElementalIcon = elementIcon;
        widget->m_GradientOfElementalIcon = elementGradient;
    }
    // Six stars, 26 apart, with centres from x 60 to x 190. Each image goes into the lists of both
    // faces at the same index, so the two lists stay in step.
    for (int i = 0; i < 6; ++i) {
        const std::string star = "Star" + std::to_string(i);
        auto* image = UIChild(t, star.c_str(), {20, 20}, {60.0f + 26.0f * static_cast<float>(i), 338})->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        page.m_LevelUpEsperPromotion.m_ListOfStarImage.emplace_back(image);
        page.m_SkillEsperPromotion.m_ListOfStarImage.emplace_back(image);
    }
    // The level-up face takes the same rectangle as the skill face built further down (820 by 260
    // at y 200). They would draw over each other if both were active, so a change of face has to
    // switch one off as well as the other on.
    SceneObject* levelUp = UIChild(t, "LevelUp", {820, 260}, {0, 200});
    Transform* l = levelUp->GetTransform();
    page.m_LevelUpEsperUpgrade.m_TextOfBeforeLevel = Label(l, "BeforeLevel", {340, 50}, {-220, 100}, 30);
    SceneObject* levelArrow = UIChild(l, "Arrow", {60, 50}, {0, 100});
    levelArrow->AddComponent<engine::Text>()->SetText(">");
    page.m_LevelUpEsperUpgrade.m_ObjectOfArrow = levelArrow;
    engine::Text* afterLevel = Label(l, "AfterLevel", {340, 50}, {220, 100}, 30);
    // The text and its object are stored separately: the text to write the new level, the object
    // to hide the whole label together with the arrow when there is no new level to show.
    page.m_LevelUpEsperUpgrade.m_TextOfAfterLevel = afterLevel;
    page.m_LevelUpEsperUpgrade.m_ObjectOfAfterLevel = afterLevel->GetSceneObject();
    SceneObject* bar = UIChild(l, "ExpBar", {600, 24}, {-80, 55});
    bar->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});
    // Makes one bar of the same size as the background. It is a Filled image, so progress is shown
    // by its fill amount and not by resizing the object.
    auto fill = [](Transform* parent, const char* name, engine::Color color) {
        SceneObject* obj = UIChild(parent, name, {600, 24});
        auto* image = obj->AddComponent<engine::Image>();
        image->SetColor(color);
        image->SetType(engine::kIMAGE_TYPE::Filled);
        image->SetRaycastTarget(false);
        return image;
    };
    // The preview bar is created first and so lies under the current one. With a current fill of
    // 0.4 and a preview of 0.7, the blue bar covers the first four tenths and the green stays
    // visible from 0.4 to 0.7. Swapping the two lines would hide the current progress under the
    // preview.
    page.m_LevelUpEsperUpgradeExp.m_ImageOfPreview = fill(bar->GetTransform(), "Preview", {0.45f, 0.8f, 0.45f, 1});
    page.m_LevelUpEsperUpgradeExp.m_ImageOfCurrent = fill(bar->GetTransform(), "Current", {0.3f, 0.55f, 0.95f, 1});
    // The bar is 600 wide around x -80 and so ends at x 220, which is where this 200 wide label
    // around x 320 begins.
    page.m_LevelUpEsperUpgradeExp.m_TextOfExp = Label(l, "Exp", {200, 40}, {320, 55}, 22);
    // The wrapper object is what gets hidden when no experience would be gained; its label holds
    // the amount.
    SceneObject* plus = UIChild(l, "PlusExp", {300, 36}, {-80, 20});
    page.m_LevelUpEsperUpgradeExp.m_TextOfPlus = Label(plus->GetTransform(), "Label", {300, 36}, {}, 22);
    page.m_LevelUpEsperUpgradeExp.m_ObjectOfPlusExp = plus;
    const char* statNames[] = {"HP", "BP", "ATK", "DEF", "SPD"};
    // Five columns 160 apart, from x -320 to x 320; at 150 wide they leave a gap of 10. These
    // slots are given no stat type, so their order in the list, HP, BP, ATK, DEF, SPD, is what
    // ties each one to its stat. The names in the array only name the objects; the visible name is
    // written through m_TextOfStatName.
    for (int i = 0; i < 5; ++i) {
        const float x = -320.0f + 160.0f * static_cast<float>(i);
        SceneObject* row = UIChild(l, statNames[i], {150, 90}, {x, -70});
        auto* slot = row->AddComponent<CharacterInformationStatUpgradeSlot>();
        slot->m_TextOfStatName = Label(row->GetTransform(), "Name", {150, 30}, {0, 30}, 20);
        slot->m_TextOfBefore = Label(row->GetTransform(), "Before", {150, 30}, {0, 0}, 20);
        engine::Text* after = Label(row->GetTransform(), "After", {150, 30}, {0, -30}, 20);
        after->SetColor({0.5f, 0.9f, 0.5f, 1});
        // As with the level, the new value is kept both as text and as object, so that it can be
        // written and hidden on its own.
        slot->m_TextOfAfter = after;
        slot->m_ObjectOfAfter = after->GetSceneObject();
        page.m_EsperUpgradeStat.m_ListOfUpgradeStatSlot.emplace_back(slot);
    }
    page.m_ObjectOfLevelUp = levelUp;
    // Same place and size as the level-up face, for the reason given there. What hangs on this
    // object, such as the preview button and the two descriptions, comes and goes with it.
    SceneObject* skill = UIChild(t, "Skill", {820, 260}, {0, 200});
    Transform* k = skill->GetTransform();
    page.m_TextOfSkillName = Label(k, "SkillName", {440, 50}, {-180, 100}, 30);
    SceneObject* point = UIChild(k, "SkillPoint", {200, 44}, {150, 96});
    page.m_SkillPoint.m_TextOfSkillPoint = Label(point->GetTransform(), "Label", {200, 44}, {}, 22);
    Tap(k, "SkillPreviewButton", {140, 50}, {330, 96}, &page, [](CharacterInformationUpgradePage& p) { p.OnTouchSkillPreview(); }, "Preview");
    // The esper's team on the skill face, beside the promotion stars.
    SceneObject* team = UIChild(t, "SkillTeamType", {200, 28}, {320, 336});
    page.m_SkillEsperTeam.m_Root = team;
    page.m_SkillEsperTeam.m_ImageOfTeam = UIChild(team->GetTransform(), "Icon", {26, 26}, {-86, 0})->AddComponent<engine::Image>();
    engine::Text* teamName = UITextStyle(Label(team->GetTransform(), "Name", {166, 28}, {16, 0}, 18), 18, engine::kTEXT_ALIGNMENT::Left);
    // Long team names step down to stay on their one line beside the icon.
    teamName->SetEnableWordWrapping(false);
    teamName->SetEnableAutoSizing(true);
    teamName->SetFontSizeMin(10);
    teamName->SetFontSizeMax(18);
    page.m_SkillEsperTeam.m_TextOfTeam = teamName;
    page.m_SkillPoint.m_ObjectOfSkillPoint = point;
    // The two descriptions stand side by side: 390 wide around x -205 and x 205, they cover -400
    // to -10 and 10 to 400. Each has its own object, so one can be hidden at a time, as for a
    // skill that has no next level.
    SceneObject* before = UIChild(k, "DescBefore", {390, 170}, {-205, -30});
    page.m_SkillDescBefore.m_TextOfSkillDesc = Label(before->GetTransform(), "Label", {390, 170}, {}, 20);
    page.m_SkillDescBefore.m_ObjectOfSkillDesc = before;
    SceneObject* next = UIChild(k, "DescAfter", {390, 170}, {205, -30});
    page.m_SkillDescAfter.m_TextOfSkillDesc = Label(next->GetTransform(), "Label", {390, 170}, {}, 20);
    page.m_SkillDescAfter.m_ObjectOfSkillDesc = next;
    page.m_ObjectOfSkill = skill;
    // Shares its rectangle with the MAX panel below (820 by 240 at y -40): there are either
    // materials to put in or nothing left to raise, and showing both would mix the two.
    SceneObject* material = UIChild(t, "Material", {820, 240}, {0, -40});
    page.m_ObjectOfMaterial = material;
    material->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_LEVELUP_ELEMENT_RECT;
    // The slots stand 200 apart from x -300 on, so slots 0 to 3 are centred on -300, -100, 100 and
    // 300 and, at 180 wide, leave gaps of 20. Their place in m_ListOfItemSlot is the number in
    // their object name.
    for (int i = 0; i < CharacterInformationUpgradePage::kSLOT_COUNT; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        SceneObject* obj = UIChild(material->GetTransform(), name.c_str(), {180, 220}, {-300.0f + 200.0f * static_cast<float>(i), 0});
        auto* slot = obj->AddComponent<CharacterInformationUpgradeMaterialSlot>();
        SceneObject* icon = UIChild(obj->GetTransform(), "Icon", {160, 160}, {0, 20});
        icon->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        // The press is taken by the icon, a child of the slot object, while the slot component
        // sits on the parent. Bind connects the two; without it the icon would have no slot to
        // report to.
        icon->AddComponent<CharacterInformationUpgradeMaterialButton>()->Bind(slot);
        auto* picture = UIChild(icon->GetTransform(), "Item", {140, 140})->AddComponent<engine::Image>();
        // The picture covers most of the icon, so it is kept out of touch tests to let the press
        // reach the button below.
        picture->SetRaycastTarget(false);
        slot->m_ImageOfItem = picture;
        slot->m_TextOfName = Label(obj->GetTransform(), "Name", {180, 40}, {0, 50}, 20);
        slot->m_TextOfCount = Label(obj->GetTransform(), "Count", {180, 40}, {0, -85}, 22);
        // Created after the icon, because the two overlap: the minus covers x 45 to 95 and y 60 to
        // 110, the icon reaches up to x 80 and y 100. Lying on top, the minus takes a press in
        // that corner.
        slot->m_ObjectOfMinus = Tap(obj->GetTransform(), "Minus", {50, 50}, {70, 85}, slot,
                                    [](CharacterInformationUpgradeMaterialSlot& s) { s.OnTouchMinus(); }, "-");
        page.m_ListOfItemSlot.emplace_back(slot);
    }
    // Stands in the place of the material panel once nothing can be raised further. It is stored
    // so that the page can swap the two.
    SceneObject* maxUp = UIChild(t, "MaxUp", {820, 240}, {0, -40});
    Label(maxUp->GetTransform(), "Label", {800, 80}, {}, 44, "MAX");
    page.m_ObjectOfMaxUp = maxUp;
    SceneObject* cost = UIChild(t, "Cost", {400, 60}, {0, -220});
    SceneObject* costIcon = Tap(cost->GetTransform(), "Icon", {56, 56}, {-120, 0}, &page, [](CharacterInformationUpgradePage& p) { p.OnTouchCost(); });
    page.m_ImageOfCost = costIcon->GetComponent<engine::Image>();
    // Tap paints its buttons dark grey, which would tint the currency picture. White lets the
    // sprite appear in its own colours.
    page.m_ImageOfCost->SetColor({1, 1, 1, 1});
    page.m_TextOfCost = Label(cost->GetTransform(), "Amount", {240, 60}, {40, 0}, 30);
    page.m_ObjectOfCost = cost;
    SceneObject* autoRegister = UIChild(t, "AutoRegister", {300, 90}, {-200, -320});
    // The record is read from the page at the moment of the press and not while building, so the
    // button works on the character shown then.
    SceneObject* registerButton = Tap(autoRegister->GetTransform(), "RegisterButton", {280, 80}, {}, &page,
                                      [](CharacterInformationUpgradePage& p) { p.m_EsperRegisterExpItemButton.OnTouch(p.Data().get()); });
    page.m_EsperRegisterExpItemButton.m_Object = registerButton;
    // The button was made without a caption because its words are written later through this
    // pointer.
    page.m_EsperRegisterExpItemButton.m_Text = Label(registerButton->GetTransform(), "Label", {280, 80}, {}, 24);
    page.m_ObjectOfAutoRegister = autoRegister;
    // Stands to the right of the register button on the same height: 280 wide around x 200 against
    // x -200, which leaves 120 between them.
    SceneObject* upgradeButton = Tap(t, "UpgradeButton", {280, 80}, {200, -320}, &page,
                                     [](CharacterInformationUpgradePage& p) { p.OnTouchUpgrade(); });
    page.m_TextOfButton = Label(upgradeButton->GetTransform(), "Label", {280, 80}, {}, 26);
    SceneObject* lock = UIChild(upgradeButton->GetTransform(), "Lock", {280, 80});
    auto* shade = lock->AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0.55f});
    // The shade only darkens the button. As it is no touch target, a press on a locked button
    // still arrives at OnTouchUpgrade, which has to decide what to do with it.
    shade->SetRaycastTarget(false);
    page.m_ObjectOfButtonLock = lock;
}

// Builds one cell of the esper list. It is registered as a template of its own, since the list
// creates cells as it needs them. The root carries the component and the toggle, the body below it
// carries what is seen.
void BuildSlot(SceneObject& root) {
    Transform* t = root.GetTransform();
    // The root arrives bare, without a panel helper having set it up, so it is turned into a
    // rectangle and sized here first.
    t->SetIsRect(true);
    t->SetSizeDelta({104, 104});
    auto* slot = root.AddComponent<CharacterInformationEsperListSlot>();
    // The list places the cell's root; what collapses is the body inside it.
    SceneObject* body = UIChild(t, "Body", {104, 104});
    // The slot gets the body's transform and not the root's, so shrinking the cell leaves the
    // place given by the list untouched.
    slot->m_RectTransform = body->GetTransform();
    Transform* root_t = t;
    // From here on t means the body, so each look added below collapses together with it.
    t = body->GetTransform();
    auto* target = body->AddComponent<engine::Image>();
    // The body's image is the cell's touch area, in contrast to the images above it, which are
    // taken out of touch tests. Keeping it in a field lets the slot switch its own touch on and
    // off.
    slot->m_RaycastTarget = target;
    slot->m_GradientOfBGGradient = body->AddComponent<UIGradient>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    (void)root_t;
    slot->m_Toggle = toggle;
    engine::Ref<CharacterInformationEsperListSlot> self(slot);
    // The toggle reports both directions, so OnToggleSlot gets false when another cell is chosen
    // as well as true when this one is. The Ref covers a cell that has been destroyed in the
    // meantime.
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (CharacterInformationEsperListSlot* s = self.Get()) s->OnToggleSlot(isOn);
    });
    // Holds the look of a cell with a character. The look of an empty cell is built beside it, and
    // the slot shows one of the two.
    SceneObject* fill = UIChild(t, "Fill", {104, 104});
    slot->m_RootFill = fill;
    // The stroke is 104 wide and the face over it 96, so a rim of 4 units stays visible on each
    // side. The stroke must be created first to lie behind the face.
    SceneObject* stroke = UIChild(fill->GetTransform(), "Stroke", {104, 104});
    stroke->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_GradientOfStroke = stroke->AddComponent<UIGradient>();
    auto* face = UIChild(fill->GetTransform(), "Face", {96, 96})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    slot->m_ImageOfCharacter = face;
    // The small marks sit inside the cell's corners: the element at the upper left, the favourite
    // at the lower right. Both hang on the fill, so an empty cell shows neither.
    SceneObject* element = UIChild(fill->GetTransform(), "Elemental", {32, 32}, {-34, 34});
    slot->m_ElementalRoot = element;
    slot->m_ImageOfElemental = element->AddComponent<engine::Image>();
    slot->m_ImageOfElemental->SetRaycastTarget(false);
    SceneObject* favorite = UIChild(fill->GetTransform(), "Favorite", {28, 28}, {36, -36});
    favorite->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_ObjectOfFavorite = favorite;
    // Covers the same square as the fill and shows a plus sign; it belongs to a cell without a
    // character.
    SceneObject* empty = UIChild(t, "Empty", {104, 104});
    Label(empty->GetTransform(), "Plus", {104, 104}, {}, 40, "+");
    slot->m_RootEmpty = empty;
    // The badge hangs on the body and not on the fill, so it does not depend on which of the two
    // looks is shown. It starts hidden until the red dot component switches it on.
    SceneObject* badge = UIChild(t, "RedDot", {20, 20}, {42, 42});
    badge->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    badge->SetActive(false);
    auto* manual = root.AddComponent<RedDotManualComponent>();
    // The key holds a {0} placeholder, so it names a single cell once a value has been put in.
    manual->m_RedDotKey = "Character.Slot_{0}";
    manual->m_RedDotImage.emplace_back(badge);
    slot->m_RedDot = manual;
}

// A coloured image with a looping particle effect of one second, hidden at first. The caller keeps
// the object and shows or hides picture and particles together. It takes no touches, since it lies
// behind or around a card that does.
SceneObject* Glow(Transform* parent, const char* name, engine::Vector2 size, engine::Color color) {
    SceneObject* obj = UIChild(parent, name, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    auto* particles = obj->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(1.0f);
    particles->SetLoop(true);
    obj->SetActive(false);
    return obj;
}

// Builds the five centre pages: esper, guide, no guide, chipset and memory imprint. They share one
// rectangle and all start hidden, so nothing shows in the centre until the tab component switches
// a page on.
void BuildCenter(CharacterInformationCenterTab& center) {
    Transform* t = center.CacheTransform();
    // Creates one hidden page of the centre's full size. As the pages cover each other, a new one
    // has to begin hidden too.
    auto pageObject = [&](const char* name) {
        SceneObject* obj = UIChild(t, name, {820, 860});
        obj->SetActive(false);
        return obj;
    };
    // Esper page: the standing character or the illustration, and the guide card.
    SceneObject* esper = pageObject("EsperPage");
    center.m_ObjectOfEsperPage = esper;
    // The standing character and the illustration are two views of the same page. The standing one
    // is on at first and the illustration off, and a change of view has to switch both.
    SceneObject* standing = UIChild(esper->GetTransform(), "Standing", {520, 780});
    center.m_ObjectOfStanding = standing;
    auto* graphic = standing->AddComponent<engine::spine::SkeletonGraphic>();
    graphic->SetRaycastTarget(false);
    center.m_EsperStanding = graphic;
    SceneObject* illust = UIChild(esper->GetTransform(), "GachaIllust", {780, 820});
    center.m_ObjectOfGachaIllust = illust;
    center.m_ImageOfGachaIllust = illust->AddComponent<engine::Image>();
    center.m_ImageOfGachaIllust->SetRaycastTarget(false);
    illust->SetActive(false);
    // At 220 by 320 around (290, -240) the card reaches to x 400 and y -400, which keeps it just
    // inside the lower right corner of the 820 by 860 page. It is created last and so lies over
    // the character.
    GuideCardSlot* esperCard = BuildGuideCard(esper->GetTransform(), "GuideCard", {220, 320}, {290, -240});
    center.m_GuideCardOfEsperTab = esperCard;
    // The card is stored twice, as component to fill it and as object to hide it, for example
    // while the illustration takes the page.
    center.m_ObjectOfGuideCard = esperCard->GetSceneObject();

    // Guide page: one large card with its pairing glow behind it.
    SceneObject* guide = pageObject("GuidePage");
    center.m_ObjectOfGuidePage = guide;
    // Both glows are created before the card so that they lie behind it. At 640 by 760 and 420 by
    // 600 they are larger than the 360 by 520 card, so a rim of light shows around it.
    center.m_ObjectOfGuideBG = Glow(guide->GetTransform(), "GuideBG", {640, 760}, {0.35f, 0.25f, 0.55f, 0.5f});
    center.m_ObjectOfGuideGlow = Glow(guide->GetTransform(), "GuideGlow", {420, 600}, {0.9f, 0.75f, 0.3f, 0.6f});
    center.m_GuideCardOfGuideTab = BuildGuideCard(guide->GetTransform(), "GuideCard", {360, 520}, {0, 0});

    center.m_ObjectOfNonEquipPage = pageObject("NonEquipPage");
    Label(center.m_ObjectOfNonEquipPage->GetTransform(), "Empty", {600, 60}, {}, 30, "-");
    // The guide tab's pair explanation points at the guide, or at its empty place.
    for (SceneObject* page : {guide, center.m_ObjectOfNonEquipPage.Get()})
        page->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_GUIDING_PAIR_EFFECT_RECT;

    // Chipset page: three pairs of slots, attack, defence and hit points, top to bottom.
    SceneObject* chipset = pageObject("ChipsetPage");
    center.m_ObjectOfChipsetPage = chipset;
    Transform* ct = chipset->GetTransform();
    // Two headings in the same place: this one, with its text, is on at first, the other is off.
    // They are meant as opposites, so switch them together.
    center.m_ObjectOfNonChipset = UIChild(ct, "NonChipset", {600, 60}, {0, 360});
    Label(center.m_ObjectOfNonChipset->GetTransform(), "Label", {600, 60}, {}, 28, "No chipsets");
    center.m_ObjectOfChipset = UIChild(ct, "Chipset", {600, 60}, {0, 360});
    center.m_ObjectOfChipset->SetActive(false);
    const char* pairNames[] = {"AtkEquipped", "DefEquipped", "HpEquipped"};
    const char* pairLabels[] = {"ATK", "DEF", "HP"};
    // Pointers to the tab's own fields, in the order of the names above, so that the loop can
    // store each mark in its field without three copies of the code. The three arrays have to keep
    // one common order.
    engine::Ref<SceneObject>* pairMarks[] = {&center.m_ObjectOfChipsetAtkEquipped, &center.m_ObjectOfChipsetDefEquipped,
                                             &center.m_ObjectOfChipsetHpEquipped};
    for (int pair = 0; pair < 3; ++pair) {
        // The rows lie at y 200, 0 and -200 for attack, defence and hit points.
        const float y = 200.0f - 200 * pair;
        SceneObject* mark = UIChild(ct, pairNames[pair], {120, 60}, {-300, y});
        mark->AddComponent<engine::Image>()->SetColor({0.75f, 0.55f, 0.1f, 1});
        Label(mark->GetTransform(), "Label", {120, 60}, {}, 26, pairLabels[pair]);
        // The mark at the left of a row starts off; it is the sign that the pair of that row is
        // worn.
        mark->SetActive(false);
        *pairMarks[pair] = mark;
        for (int side = 0; side < 2; ++side) {
            // Slot numbers run from 1 to 6 along the rows: the second slot of the defence row has
            // pair 1 and side 1, which gives 1 * 2 + 1 + 1 = 4. Slots are added to the list in the
            // same order, so slot 4 is at index 3.
            const int number = pair * 2 + side + 1;
            const std::string name = "ChipsetSlot_" + std::to_string(number);
            SceneObject* obj = UIChild(ct, name.c_str(), {170, 170}, {-60.0f + 200 * side, y});
            obj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
            auto* slot = obj->AddComponent<ChipsetSlot>();
            // Each slot is its own receiver, so the listener needs no slot number; it goes through
            // a Ref in case the slot is gone.
            engine::Ref<ChipsetSlot> self(slot);
            obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
                if (ChipsetSlot* s = self.Get()) s->OnTouchSlot();
            });
            // The worn chipset is a separate child, so that an empty slot can hide it and still
            // show its square and take presses.
            SceneObject* worn = UIChild(obj->GetTransform(), "Chipset", {140, 140});
            slot->m_ImageOfChipset = worn->AddComponent<engine::Image>();
            slot->m_ImageOfChipset->SetColor({0.3f, 0.7f, 0.8f, 1});
            slot->m_ImageOfChipset->SetRaycastTarget(false);
            Label(worn->GetTransform(), "Label", {140, 40}, {}, 22, pairLabels[pair]);
            worn->SetActive(false);
            slot->m_ObjectOfChipset = worn;
            SceneObject* select = UIChild(obj->GetTransform(), "Select", {170, 8}, {0, -80});
            select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
            select->SetActive(false);
            slot->m_ObjectOfSelect = select;
            center.m_ChipsetSlots.emplace_back(slot);
        }
    }
    Tap(ct, "AutoRegisterButton", {240, 72}, {0, -330}, &center,
        [](CharacterInformationCenterTab& c) { c.OnTouchChipsetAutoRegister(); }, "Auto equip");

    // Memory imprint page: the portrait twice, the gauge and one button per step.
    SceneObject* imprint = pageObject("MemoryImprintPage");
    center.m_ObjectOfMemoryImprintPage = imprint;
    Transform* it = imprint->GetTransform();
    // Shared by the two portraits; neither takes touches.
    auto face = [&](const char* name, engine::Vector2 size, engine::Vector2 at) {
        auto* image = UIChild(it, name, size, at)->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        return image;
    };
    center.m_ImageOfMemoryImprintFace = face("Face", {360, 360}, {0, 180});
    center.m_ImageOfMemoryImprintFace2 = face("FaceSmall", {120, 120}, {-300, 330});
    SceneObject* gaugeBack = UIChild(it, "GaugeBack", {600, 24}, {0, -40});
    gaugeBack->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    // Lies on its background at the same size and shows progress by fill amount, as the other bars
    // do.
    auto* gauge = UIChild(gaugeBack->GetTransform(), "Gauge", {600, 24})->AddComponent<engine::Image>();
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetColor({0.55f, 0.35f, 0.85f, 1});
    gauge->SetRaycastTarget(false);
    center.m_ImageOfMemoryImprintGauge = gauge;
    // One value more than there are steps, from empty to full in fifths: entry 0 is 0, entry 3 is
    // 0.6 and entry 5 is 1. Adding a step button below calls for one more entry here.
    center.kMEMORY_IMPRINT_GAUGE_VALUE = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    // Steps count from 1, list positions from 0: step 3 is at index 2. The centres lie 130 apart
    // from x -260 to x 260.
    for (int step = 1; step <= 5; ++step) {
        const std::string name = "MemoryImprintSlot_" + std::to_string(step);
        SceneObject* obj = UIChild(it, name.c_str(), {110, 110}, {-260.0f + 130 * (step - 1), -180});
        obj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = obj->AddComponent<CharacterInformationMemoryImprintSlot>();
        engine::Ref<CharacterInformationMemoryImprintSlot> self(slot);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationMemoryImprintSlot* s = self.Get()) s->OnTouchSlot();
        });
        Label(obj->GetTransform(), "Step", {110, 110}, {}, 34, std::to_string(step));
        // The lock's shade is on at first and the selection bar off, so a fresh slot looks locked
        // and not chosen until the tab has been updated.
        SceneObject* lock = UIChild(obj->GetTransform(), "Lock", {110, 110});
        lock->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
        slot->m_ObjectOfLock = lock;
        SceneObject* select = UIChild(obj->GetTransform(), "Select", {110, 8}, {0, -62});
        select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        select->SetActive(false);
        slot->m_ObjectOfSelect = select;
        center.m_ListOfMemoryImprintSlots.emplace_back(slot);
    }
}

// The esper details: name and marks along the top, level and stats below, the main action at the foot.
void BuildGuidePage(CharacterInformationGuidePage& page) {
    // Lays out the guide page from top to bottom: name, lock, team, stars, level, limit break,
    // stats, skill rows and buttons. It has two states, with and without a guide, which are
    // switched through the two object lists filled at the end.
    Transform* t = page.CacheTransform();
    // The page helper puts a caption at (0, 360), which is where the guide's name goes. The
    // caption is hidden so that the two texts do not lie over each other.
    if (engine::Text* caption = page.m_TextOfCaption.Get()) caption->GetSceneObject()->SetActive(false);
    page.m_LayoutSizeFitter = page.GetSceneObject()->AddComponent<engine::ContentSizeFitter>();
    page.m_GuideName.m_TextOfName = Label(t, "Name", {400, 60}, {0, 360}, 34);
    page.m_GuideSubName.m_TextOfSubName = Label(t, "SubName", {480, 44}, {0, 312}, 24);
    SceneObject* lock = Tap(t, "LockButton", {64, 64}, {250, 360}, &page, [](CharacterInformationGuidePage& p) { p.OnTouchLock(); });
    // The same button is stored twice: the page can hide it as a whole, and the lock widget can
    // work with it. Whichever switches it last wins.
    page.m_ObjectOfLockButton = lock;
    page.m_GuideLock.m_ObjectOfLock = lock;
    SceneObject* lockIcon = UIChild(lock->GetTransform(), "Icon", {44, 44});
    lockIcon->AddComponent<engine::Image>()->SetColor({0.85f, 0.75f, 0.3f, 1});
    // The icon is the sign of a locked guide and starts hidden, so the button looks unlocked until
    // the data says otherwise.
    lockIcon->SetActive(false);
    page.m_GuideLock.m_ObjectOfLockIcon = lockIcon;
    SceneObject* team = UIChild(t, "TeamType", {520, 48}, {0, 262});
    page.m_GuideTeamType.m_Root = team;
    page.m_GuideTeamType.m_ImageOfTeam = UIChild(team->GetTransform(), "Icon", {40, 40}, {-230, 0})->AddComponent<engine::Image>();
    page.m_GuideTeamType.m_TextOfTeam = Label(team->GetTransform(), "Name", {440, 48}, {30, 0}, 24);
    SceneObject* stars = UIChild(t, "Promotion", {320, 44}, {0, 212});
    // Five stars 60 apart, centred on the page: x -120, -60, 0, 60 and 120. List index 0 is the
    // leftmost star.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {40, 40}, {-120.0f + 60 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        page.m_GuidePromotion.m_ListOfStarImage.emplace_back(star);
    }
    page.m_GuideLevel.m_TextOfLevel = Label(t, "Level", {500, 50}, {0, 160}, 30);
    SceneObject* expBack = UIChild(t, "ExpBack", {480, 16}, {0, 124});
    expBack->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* exp = UIChild(expBack->GetTransform(), "Exp", {480, 16})->AddComponent<engine::Image>();
    // Filled type makes the bar follow its fill amount; the background behind it stays at full
    // width.
    exp->SetType(engine::kIMAGE_TYPE::Filled);
    exp->SetColor({0.35f, 0.8f, 0.45f, 1});
    exp->SetRaycastTarget(false);
    page.m_GuideLevel.m_ImageOfExp = exp;
    SceneObject* limitBreak = UIChild(t, "LimitBreak", {300, 44}, {0, 84});
    page.m_GuideLimitBreak.m_ObjectOfLimitBreak = limitBreak;
    page.m_GuideLimitBreak.m_TextOfGuideLimitBreak = Label(limitBreak->GetTransform(), "Count", {300, 44}, {}, 24);
    SceneObject* statArea = UIChild(t, "Stats", {560, 206}, {0, -44});
    statArea->AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    const std::pair<kSTAT, const char*> stats[] = {{kSTAT::ATK, "ATK"}, {kSTAT::DEF, "DEF"}, {kSTAT::HP, "HP"},
                                                   {kSTAT::SPD, "SPD"}, {kSTAT::CRI, "CRI"}};
    int row = 0;
    for (const auto& [stat, name] : stats) {
        // The row counter moves on inside the expression, so the lines lie at y 80, 40, 0, -40 and
        // -80 within the 206 high area.
        SceneObject* line = UIChild(statArea->GetTransform(), (std::string("Stat_") + name).c_str(), {520, 40}, {0, 80.0f - 40 * row++});
        auto* slot = line->AddComponent<CharacterInformationStatSlot>();
        // The slot is told its stat here and can look up its own value, so lines can be reordered
        // in the array above without mixing up the numbers.
        slot->m_StatType = stat;
        UITextStyle(Label(line->GetTransform(), "Name", {240, 50}, {-130, 0}, 24, name), 24, engine::kTEXT_ALIGNMENT::Left);
        // The dash stands there until a value is written. Name and value are 240 wide around x
        // -130 and x 130, which leaves 20 between them in the middle of the line.
        slot->m_TextOfValue = UITextStyle(Label(line->GetTransform(), "Value", {240, 50}, {130, 0}, 24, "-"), 24, engine::kTEXT_ALIGNMENT::Right);
        page.m_GuideStat.m_ListOfSlot.emplace_back(slot);
    }
    // The equipped-guide view: change, upgrade, limit break and preview.
    // The pair-skill and guiding-skill rows under the stats, drawn at four fifths so that their row fits the page.
    SceneObject* desc = UIChild(t, "GuideDesc", {700, 210}, {0, -238});
    // The scale shrinks the 700 by 210 block to 560 by 168. Around y -238 it then reaches from
    // -154 to -322, between the stats, which end at -147, and the buttons, which begin at -335. At
    // full size it would run into both.
    desc->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    // This has to come before the next line, which looks up the child named Content that the
    // scroll column creates.
    UIScrollColumn(*desc, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
    page.m_GuideDesc.m_Content = desc->GetTransform()->Find("Content")->GetSceneObject();
    // Four buttons of 136 in one row, 146 apart from x -219 to x 219, so gaps of 10 remain and the
    // row spans 574 of the page's 600 units.
    SceneObject* change = Tap(t, "ChangeButton", {136, 70}, {-219, -370}, &page, [](CharacterInformationGuidePage& p) { p.OnTouchChange(); },
                              "Change");
    SceneObject* upgrade = Tap(t, "UpgradeButton", {136, 70}, {-73, -370}, &page, [](CharacterInformationGuidePage& p) { p.OnTouchUpgrade(); });
    // The upgrade button carries its own label because its words change with the state of the
    // guide.
    page.m_TextOfUpgradeButton = Label(upgrade->GetTransform(), "Label", {136, 70}, {}, 22);
    page.m_ObjectOfUpgradeButton = upgrade;
    SceneObject* limit = Tap(t, "LimitBreakButton", {136, 70}, {73, -370}, &page,
                             [](CharacterInformationGuidePage& p) { p.OnTouchLimitBreak(); }, "Limit break");
    page.m_ObjectOfLimitBreakButton = limit;
    SceneObject* preview = Tap(t, "PreviewButton", {136, 70}, {219, -370}, &page, [](CharacterInformationGuidePage& p) { p.OnTouchPreview(); },
                               "Preview");
    page.m_ObjectOfPreviewButton = preview;
    // What belongs to an equipped guide is switched as one group. The preview button is left out
    // of it and is switched through its own field, so a new element has to be added here if it
    // should vanish without a guide.
    page.m_GuideEquip.m_ObjectOfEquip = {change, upgrade, limit, statArea, desc};
    // The empty view: the way to equip one.
    SceneObject* empty = UIChild(t, "UnEquip", {560, 120}, {0, -280});
    Tap(empty->GetTransform(), "EquipGuideButton", {260, 76}, {0, 0}, &page, [](CharacterInformationGuidePage& p) { p.OnTouchEquipGuide(); },
        "Equip");
    empty->SetActive(false);
    page.m_GuideUnEquip.m_ObjectOfUnEquip = empty;
}

void BuildChipsetPage(CharacterInformationChipsetPage& page) {
    // Lays out the chipset page. Icon, options and description each have a look for a slot with a
    // chipset and one without, and the row at the foot exists in two versions, so an update has to
    // set both sides of each pair.
    Transform* t = page.CacheTransform();
    // The chipset's name takes the caption's place at (0, 360), so the caption from the page
    // helper is hidden.
    if (engine::Text* caption = page.m_TextOfCaption.Get()) caption->GetSceneObject()->SetActive(false);
    // The chipset's icon beside its name, slot and level; options below, the description, the buttons.
    SceneObject* icon = UIChild(t, "Icon", {120, 120}, {-270, 320});
    icon->AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
    // The chipset's picture is a child of the dark square, so an empty slot still shows the square
    // when the picture is hidden.
    SceneObject* worn = UIChild(icon->GetTransform(), "Chipset", {120, 120});
    page.m_ChipsetIcon.m_ObjectOfChipset = worn;
    page.m_ChipsetIcon.m_ImageOfChipset = worn->AddComponent<engine::Image>();
    page.m_ChipsetIcon.m_ImageOfChipset->SetRaycastTarget(false);
    page.m_ChipsetIcon.m_GradientOfSlot = worn->AddComponent<UIGradient>();
    // Left-aligned, 400 wide around x 0, the text starts at x -200, just beside the icon square,
    // which ends at x -210.
    page.m_ChipsetName.m_TextOfChipsetName = UITextStyle(Label(t, "Name", {400, 56}, {0, 360}, 30), 30, engine::kTEXT_ALIGNMENT::Left);
    page.m_ChipsetName.m_TextOfSlotPosition =
        UITextStyle(Label(t, "SlotPosition", {400, 40}, {0, 312}, 22), 22, engine::kTEXT_ALIGNMENT::Left);
    // Current and maximum level are two texts side by side, x -200 to -10 and 0 to 190, so each
    // can be written without the other.
    page.m_ChipsetLevel.m_TextOfCurrentLevel = UITextStyle(Label(t, "Level", {190, 44}, {-105, 266}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    page.m_ChipsetLevel.m_TextOfMaxLevel = UITextStyle(Label(t, "MaxLevel", {190, 44}, {95, 266}, 26), 26, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* expBack = UIChild(t, "Exp", {540, 14}, {0, 226});
    expBack->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* expBar = UIChild(expBack->GetTransform(), "Bar", {540, 14})->AddComponent<engine::Image>();
    expBar->SetType(engine::kIMAGE_TYPE::Filled);
    expBar->SetColor({0.35f, 0.7f, 0.85f, 1});
    expBar->SetRaycastTarget(false);
    // The background is stored as the bar's object: hiding it takes the filled bar, its child,
    // along.
    page.m_ChipsetLevel.m_ObjectOfExp = expBack;
    page.m_ChipsetLevel.m_ImageOfExpBar = expBar;
    Tap(t, "InfoButton", {64, 64}, {300, 360}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchInfo(); }, "i");
    SceneObject* lock = Tap(t, "LockButton", {80, 56}, {300, 290}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchLock(); });
    // The locked and unlocked looks lie over each other on one button. Both are active as built,
    // so the lock widget has to switch one on and the other off; the press goes to OnTouchLock in
    // either state.
    page.m_ChipsetLock.m_ObjectOfLock = UIChild(lock->GetTransform(), "Locked", {80, 56});
    Label(page.m_ChipsetLock.m_ObjectOfLock->GetTransform(), "Label", {80, 56}, {}, 22, "Lock");
    page.m_ChipsetLock.m_ObjectOfUnLock = UIChild(lock->GetTransform(), "Unlocked", {80, 56});
    Label(page.m_ChipsetLock.m_ObjectOfUnLock->GetTransform(), "Label", {80, 56}, {}, 22, "Open");
    // The main option has a plate and row of its own above the sub options, with the icon at the
    // left, the stat's name beside it and the value at the right edge.
    SceneObject* main = UIChild(t, "MainOption", {600, 52}, {0, 166});
    main->AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    auto* mainIcon = UIChild(main->GetTransform(), "Icon", {40, 40}, {-270, 0})->AddComponent<engine::Image>();
    mainIcon->SetRaycastTarget(false);
    page.m_MainOption.m_ImageOfMainValue = mainIcon;
    page.m_MainOption.m_TextOfMainStat =
        UITextStyle(Label(main->GetTransform(), "Stat", {260, 48}, {-100, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Left);
    page.m_MainOption.m_TextOfMainValue =
        UITextStyle(Label(main->GetTransform(), "Value", {200, 48}, {180, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Right);
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "SubOption_" + std::to_string(n);
        // Rows 1 to 3 lie at y 104, 48 and -8. At 48 high and 56 apart they leave a gap of 8.
        SceneObject* row = UIChild(t, name.c_str(), {600, 48}, {0, 104.0f - 56 * (n - 1)});
        row->AddComponent<engine::Image>()->SetColor({0.14f, 0.15f, 0.2f, 1});
        // A plain record of references, not a component. It is filled completely and then copied
        // into the list, so a field set after the push_back would not reach the page.
        ChipsetSubOptionModule::ChipsetOptionSlot option;
        SceneObject* enable = UIChild(row->GetTransform(), "Enable", {600, 48});
        option.m_ObjectOfEnable = enable;
        auto* statIcon = UIChild(enable->GetTransform(), "Icon", {36, 36}, {-270, 0})->AddComponent<engine::Image>();
        statIcon->SetRaycastTarget(false);
        option.m_ImageOfStatType = statIcon;
        option.m_TextOfValue = UITextStyle(Label(enable->GetTransform(), "Value", {480, 44}, {20, 0}, 22), 22, engine::kTEXT_ALIGNMENT::Left);
        // The disabled look covers the same row as the enabled one and has a text of its own, for
        // an option the chipset does not have yet.
        SceneObject* disable = UIChild(row->GetTransform(), "Disable", {600, 48});
        option.m_ObjectOfDisable = disable;
        option.m_TextOfDisable = Label(disable->GetTransform(), "Label", {560, 44}, {}, 20);
        page.m_SubOption.m_OptionSlots.push_back(option);
    }
    SceneObject* desc = UIChild(t, "Desc", {600, 130}, {0, -150});
    desc->AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    // Description and empty notice share the area; the notice has a fixed text and is just shown
    // or hidden.
    SceneObject* able = UIChild(desc->GetTransform(), "Able", {600, 130});
    page.m_ChipsetDesc.m_ObjectOfAbleChipset = able;
    page.m_ChipsetDesc.m_TextOfChipsetDesc =
        UITextStyle(Label(able->GetTransform(), "Text", {570, 120}, {}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);
    SceneObject* none = UIChild(desc->GetTransform(), "None", {600, 130});
    Label(none->GetTransform(), "Label", {570, 60}, {}, 22, "No chipset in this slot");
    page.m_ChipsetDesc.m_ObjectOfNoneChipset = none;
    // Two button rows in the same place. An empty slot needs one button to equip; a filled one
    // needs change, upgrade and remove. The single button is on at first, which fits a page that
    // has no chipset yet.
    SceneObject* one = UIChild(t, "ButtonOfOne", {560, 80}, {0, -330});
    Tap(one->GetTransform(), "EquipButton", {260, 76}, {}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchEquip(); }, "Equip");
    page.m_ButtonOfOne = one;
    SceneObject* three = UIChild(t, "ButtonOfThree", {560, 80}, {0, -330});
    // Change runs the same OnTouchEquip as the single Equip button; the page tells the cases
    // apart, if it needs to, by what it holds.
    Tap(three->GetTransform(), "ChangeButton", {170, 76}, {-190, 0}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchEquip(); },
        "Change");
    Tap(three->GetTransform(), "UpgradeButton", {170, 76}, {0, 0}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchUpgrade(); },
        "Upgrade");
    Tap(three->GetTransform(), "UnEquipButton", {170, 76}, {190, 0}, &page, [](CharacterInformationChipsetPage& p) { p.OnTouchUnEquip(); },
        "Remove");
    three->SetActive(false);
    page.m_ButtonOfThree = three;
}

void BuildDetailPage(CharacterInformationDetailPage& page) {
    // Lays out the esper page. Several parts are buttons as well as displays, so they are stored
    // twice: in a widget that draws them and in a Button field through which they can be reached
    // as buttons.
    Transform* t = page.CacheTransform();
    page.m_EsperName.m_TextOfName = Label(t, "Name", {400, 60}, {0, 360}, 34);
    SceneObject* favorite = Tap(t, "FavoriteButton", {64, 64}, {250, 360}, &page,
                                [](CharacterInformationDetailPage& p) { p.OnTouchFavorite(); });
    page.m_EsperFavorite.m_Root = favorite;
    page.FavoriteButton = favorite->GetComponent<engine::Button>();
    // Shown for a favourite and hidden at first. The button around it stays, so a character that
    // is no favourite can still be marked.
    SceneObject* mark = UIChild(favorite->GetTransform(), "On", {48, 48});
    mark->AddComponent<engine::Image>()->SetColor({0.95f, 0.35f, 0.45f, 1});
    mark->SetActive(false);
    page.m_EsperFavorite.m_ObjectOfFavorite = mark;
    SceneObject* element = Tap(t, "TypeButton", {64, 64}, {-250, 360}, &page,
                               [](CharacterInformationDetailPage& p) { p.OnTouchElemental(); });
    page.TypeButton = element->GetComponent<engine::Button>();
    page.m_EsperElemental.m_Root = element;
    // The frame's gradient sits on the button itself, the icon's on the child, so the widget can
    // colour them separately.
    page.m_EsperElemental.m_GradientOfElementalFrame = element->AddComponent<UIGradient>();
    SceneObject* icon = UIChild(element->GetTransform(), "Icon", {48, 48});
    page.m_EsperElemental.m_ImageOfElementalIcon = icon->AddComponent<engine::Image>();
    page.m_EsperElemental.m_ImageOfElementalIcon->SetRaycastTarget(false);
    page.m_EsperElemental.m_GradientOfElementalIcon = icon->AddComponent<UIGradient>();

    SceneObject* team = UIChild(t, "TeamType", {520, 52}, {0, 300});
    page.m_EsperTeamType.m_Root = team;
    page.m_EsperTeamType.m_ImageOfTeam = UIChild(team->GetTransform(), "Icon", {40, 40}, {-230, 0})->AddComponent<engine::Image>();
    page.m_EsperTeamType.m_TextOfTeam = Label(team->GetTransform(), "Name", {440, 52}, {30, 0}, 24);

    SceneObject* stars = Tap(t, "PromotionButton", {320, 48}, {0, 244}, &page, [](CharacterInformationDetailPage&) {});
    // Tap gives its buttons a grey plate, which would show behind the stars. Zero alpha takes it
    // out of sight without removing the image the button has.
    stars->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    page.PromotionButton = stars->GetComponent<engine::Button>();
    // The stars are children of the promotion button and leave the touch to it. Their order in the
    // list runs from left to right.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        auto* star = UIChild(stars->GetTransform(), name.c_str(), {40, 40}, {-120.0f + 60 * i, 0})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        page.m_EsperPromotion.m_ListOfStarImage.emplace_back(star);
    }

    page.m_EsperLevel.m_TextOfLevel = Label(t, "Level", {500, 50}, {0, 180}, 30);
    SceneObject* expBack = UIChild(t, "ExpBack", {480, 16}, {0, 140});
    expBack->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* exp = UIChild(expBack->GetTransform(), "Exp", {480, 16})->AddComponent<engine::Image>();
    exp->SetType(engine::kIMAGE_TYPE::Filled);
    exp->SetColor({0.35f, 0.8f, 0.45f, 1});
    exp->SetRaycastTarget(false);
    page.m_EsperLevel.m_ImageOfExp = exp;

    // The whole stat area is one button: a press on a line opens the details, because the labels
    // in it take no touches.
    SceneObject* statArea = Tap(t, "StatInfoButton", {560, 340}, {0, -40}, &page, [](CharacterInformationDetailPage& p) { p.OnTouchStat(); });
    statArea->GetComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    page.StatInfoButton = statArea->GetComponent<engine::Button>();
    statArea->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_STAT_RECT;
    const std::pair<kSTAT, const char*> stats[] = {{kSTAT::ATK, "ATK"}, {kSTAT::DEF, "DEF"}, {kSTAT::HP, "HP"},
                                                   {kSTAT::SPD, "SPD"}, {kSTAT::CRI, "CRI"}, {kSTAT::CRI_DMG, "CRI DMG"}};
    int row = 0;
    for (const auto& [stat, name] : stats) {
        // Six lines of 52 without gaps, from y 130 down to y -130. Together they are 312 high and
        // fit the 340 of the area.
        SceneObject* line = UIChild(statArea->GetTransform(), (std::string("Stat_") + name).c_str(), {520, 52}, {0, 130.0f - 52 * row++});
        auto* slot = line->AddComponent<CharacterInformationStatSlot>();
        // The type decides which value the line shows, and the text beside it is fixed here, so
        // both have to come from the same array entry.
        slot->m_StatType = stat;
        UITextStyle(Label(line->GetTransform(), "Name", {240, 52}, {-130, 0}, 24, name), 24, engine::kTEXT_ALIGNMENT::Left);
        slot->m_TextOfValue = UITextStyle(Label(line->GetTransform(), "Value", {240, 52}, {130, 0}, 24, "-"), 24, engine::kTEXT_ALIGNMENT::Right);
        page.m_EsperStat.m_ListOfSlot.emplace_back(slot);
    }

    SceneObject* preview = Tap(t, "PreviewButton", {200, 70}, {0, -250}, &page,
                               [](CharacterInformationDetailPage& p) { p.OnTouchPreview(); }, "Preview");
    // Hidden until the host switches it on through SetActivePreviewButton or a similar call, since
    // a character shown normally needs no preview.
    preview->SetActive(false);
    page.m_PreviewButton = preview;
    // The wrapper and the button inside it are stored apart. The page can hide the whole with
    // m_UpgradeButton, while the upgrade widget changes the inner button and its label.
    SceneObject* upgrade = UIChild(t, "UpgradeButton", {280, 80}, {0, -355});
    page.m_UpgradeButton = upgrade;
    SceneObject* button = Tap(upgrade->GetTransform(), "Button", {280, 80}, {}, &page,
                              [](CharacterInformationDetailPage& p) { p.OnTouchUpgrade(); });
    page.m_EsperUpgradeButton.m_Object = button;
    // The marker needs both its key and the Button: the key is how the tutorial finds it, the
    // Button is what it points to.
    auto* levelUpMarker = button->AddComponent<TutorialButton>();
    levelUpMarker->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_LEVELUP_BUTTON;
    levelUpMarker->Button = button->GetComponent<engine::Button>();
    page.m_EsperUpgradeButton.m_Text = Label(button->GetTransform(), "Label", {260, 80}, {}, 26);
    // The objects that make sense for a real esper, gathered to be switched in one go. The upgrade
    // entry is the wrapper, so the inner button's own state is kept. The preview button is not
    // part of the group.
    page.m_NeedEsperButtons = {favorite, element, stars, statArea, upgrade};
}

void BuildScreen(SceneObject& root, CharacterInformation& screen) {
    // Builds the screen from back to front: top bar, esper list, tab selector, centre, right
    // pages, skill tab, growth pages. What is added later lies over what came before, so the
    // growth pages have to stay last to cover the right side.
    Transform* t = root.GetTransform();
    Stretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 1});
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The screen takes no input as built. The group is stored so that it can be opened once the
    // screen is ready and closed again while a clip runs.
    group->SetInteractable(false);
    screen.m_RootCanvasGroup = group;

    // Menu along the top.
    SceneObject* top = UIChild(t, "TopBar", {0, 96});
    top->GetTransform()->SetAnchorMin({0, 1});
    top->GetTransform()->SetAnchorMax({1, 1});
    top->GetTransform()->SetPivot({0.5f, 1});
    Transform* tb = top->GetTransform();
    // Adds one menu button and records it with its menu bits, so the screen can show or hide
    // buttons by comparing bits. Buttons are anchored to the bar's upper left corner: x counts
    // from the left edge and y -48 is the middle of the 96 high bar.
    auto menu = [&](const char* name, float x, CharacterInformation::kSHOW_MENU bits, auto action, const char* caption) {
        SceneObject* button = Tap(tb, name, {150, 72}, {x, -48}, &screen, action, caption);
        button->GetTransform()->SetAnchorMin({0, 1});
        button->GetTransform()->SetAnchorMax({0, 1});
        // A button left out of this list could not be reached by the screen's menu settings.
        screen.m_MenuButtonOptions.push_back({bits, engine::Ref<SceneObject>(button)});
        return button;
    };
    menu("BackButton", 100, CharacterInformation::kSHOW_MENU::OnlyBack, [](CharacterInformation& s) { s.OnTouchBack(); }, "Back");
    menu("HomeButton", 260, CharacterInformation::kSHOW_MENU::OnlyHome, [](CharacterInformation& s) { s.OnTouchHome(); }, "Home");
    // The returned object is kept for this button because a tutorial marker is added to it below.
    SceneObject* story = menu("ProfileButton", 420, CharacterInformation::kSHOW_MENU::OnlyProfile,
                              [](CharacterInformation& s) { s.OnTouchProfile(); }, "Story");
    auto* storyMarker = story->AddComponent<TutorialButton>();
    storyMarker->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_GUIDINGSTORY_BUTTON;
    storyMarker->Button = story->GetComponent<engine::Button>();
    menu("HelpButton", 580, CharacterInformation::kSHOW_MENU::OnlyHelp, [](CharacterInformation& s) { s.OnTouchHelp(); }, "Help");
    // The badge marks the upper right corner of the story button, whose right edge is at 420 + 75
    // = 495. It uses the same corner anchors as the buttons so that the coordinates can be
    // compared.
    SceneObject* badge = UIChild(tb, "RedDot", {20, 20}, {490, -20});
    badge->GetTransform()->SetAnchorMin({0, 1});
    badge->GetTransform()->SetAnchorMax({0, 1});
    badge->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    badge->SetActive(false);
    auto* conditional = badge->AddComponent<RedDotConditionalComponent>();
    conditional->m_RedDotImage.emplace_back(badge);
    screen.m_RedDot = conditional;

    // Esper list on the left edge.
    auto* list = Panel<CharacterInformationEsperList>(t, "EsperList", {140, 860}, {90, -40}, 0);
    screen.m_EsperList = list;
    Transform* lt = list->CacheTransform();
    // The group makes the cells' toggles exclude one another, so choosing one character turns the
    // former one off.
    list->m_ScrollToggleGroup = list->GetSceneObject()->AddComponent<engine::ToggleGroup>();
    SceneObject* view = UIChild(lt, "Scroll", {120, 700}, {0, 60});
    // The list recycles its cells, so a cell must not keep state that belongs to one character: it
    // shows another one after scrolling.
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    scroll->SetSpacing({0, 8});
    // The content is what moves when the list is scrolled. It has to be a child of the view and be
    // set before cells are placed.
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {120, 700})->GetTransform());
    list->m_CharacterScroll = scroll;
    list->m_CharacterScrollSlot = kSLOT_PATH;
    list->m_RootOfGridButton =
        Tap(lt, "GridButton", {120, 80}, {0, -370}, list, [](CharacterInformationEsperList& l) { l.OnTouchCharGridVlew(); }, "All");

    // Tab selector beside the list.
    auto* left = Panel<CharacterInformationLeftTab>(t, "LeftTab", {180, 560}, {270, 60}, 0);
    screen.m_LeftTab = left;
    // The order here is the order of the buttons from top to bottom and of the slots in
    // m_ListOfTabSlots. The name is used both for the object and for the visible label.
    const std::pair<kTAB_TYPE, const char*> tabs[] = {{kTAB_TYPE::Esper, "Esper"}, {kTAB_TYPE::Guide, "Guide"},
                                                      {kTAB_TYPE::Skill, "Skill"}, {kTAB_TYPE::Chipset, "Chipset"},
                                                      {kTAB_TYPE::MemoryImprint, "Imprint"}};
    // The five buttons lie at y 220, 110, 0, -110 and -220. At 96 high the outermost edges are at
    // 268, inside the panel's 280.
    float y = 220;
    for (const auto& [type, name] : tabs) {
        SceneObject* button = UIChild(left->CacheTransform(), (std::string("Tab_") + name).c_str(), {160, 96}, {0, y});
        y -= 110;
        button->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = button->AddComponent<CharacterInformationLeftTabSlot>();
        slot->m_TabType = type;
        SceneObject* on = UIChild(button->GetTransform(), "On", {160, 96});
        on->AddComponent<engine::Image>()->SetColor({0.75f, 0.55f, 0.1f, 1});
        // Esper starts highlighted, in line with the default tab type of the page host and with
        // the detail page being the one left visible below. Another starting tab would mean
        // changing these together.
        on->SetActive(type == kTAB_TYPE::Esper);
        SceneObject* off = UIChild(button->GetTransform(), "Off", {160, 96});
        off->SetActive(type != kTAB_TYPE::Esper);
        slot->m_ObjectOfSlotOn = on;
        slot->m_ObjectOfSlotOff = off;
        // Added after the two looks so that the text lies over whichever of them is shown.
        Label(button->GetTransform(), "Label", {160, 96}, {}, 26, name);
        engine::Ref<CharacterInformationLeftTabSlot> self(slot);
        button->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            // A plain button has no off state, so the slot is told true on each press; turning the
            // other slots off is left to the selector's update.
            if (CharacterInformationLeftTabSlot* s = self.Get()) s->OnTouch(true);
        });
        left->m_ListOfTabSlots.emplace_back(slot);
    }

    // Centre.
    auto* center = Panel<CharacterInformationCenterTab>(t, "CenterTab", {820, 860}, {0, -40});
    screen.m_CenterTab = center;
    BuildCenter(*center);
    // Hangs on the centre tab, after its pages, and so lies over them and moves with the tab, but
    // it calls the screen, which has to keep list and menu in step with the illustration.
    screen.m_ObjectOfShowGachaIllust =
        Tap(center->CacheTransform(), "ShowGachaIllust", {140, 64}, {-320, -380}, &screen,
            [](CharacterInformation& s) { s.OnTouchShowGachaIllust(); }, "Illust");

    // Page host on the right.
    auto* right = Panel<CharacterInformationRightTab>(t, "RightTab", {640, 860}, {-340, -40}, 1);
    screen.m_RightTab = right;
    Transform* rt = right->CacheTransform();
    // Makes one page with its caption under the right tab. The first argument is a null pointer
    // that is never read; its type alone tells the helper which component to add.
    auto page = [&](auto* holder, const char* name) {
        using P = std::remove_pointer_t<decltype(holder)>;
        SceneObject* obj = UIChild(rt, name, {600, 820});
        auto* p = obj->AddComponent<P>();
        p->m_ObjectOfPage = obj;
        // The caption sits where some pages put a name. Those pages hide it in their own builder;
        // the others keep it as their heading.
        p->m_TextOfCaption = Label(obj->GetTransform(), "Caption", {560, 60}, {0, 360}, 30);
        return p;
    };
    // The detail page is made by hand and not through the helper, because it shows the character's
    // name at the top and has no caption to hide.
    SceneObject* detailObject = UIChild(rt, "EsperInfoPage", {600, 820});
    auto* detail = detailObject->AddComponent<CharacterInformationDetailPage>();
    detail->m_ObjectOfPage = detailObject;
    BuildDetailPage(*detail);
    right->m_EsperInfoPage = detail;
    auto* guide = page(static_cast<CharacterInformationGuidePage*>(nullptr), "GuideInfoPage");
    BuildGuidePage(*guide);
    right->m_GuideInfoPage = guide;
    right->m_NoneEsperPage = page(static_cast<CharacterInformationNonePage*>(nullptr), "NoneEsperPage");
    auto* chipsetPage = page(static_cast<CharacterInformationChipsetPage*>(nullptr), "ChipsetPage");
    BuildChipsetPage(*chipsetPage);
    right->m_ChipsetPage = chipsetPage;
    auto* imprint = page(static_cast<CharacterInformationMemoryImprintPage*>(nullptr), "MemoryImprintPage");
    // The button is owned by the page it stands on; the rest of the page comes from a builder
    // shared through a header.
    Tap(imprint->CacheTransform(), "UpgradeButton", {260, 80}, {0, -360}, imprint,
        [](CharacterInformationMemoryImprintPage& p) { p.OnTouchUpgrade(); }, "Imprint");
    BuildMemoryImprintPage(*imprint);
    right->m_MemoryImprintPage = imprint;
    // One set of preview toggles for espers and one for guides, in the same place and both hidden.
    // Each is stored with its class, by which the host finds the set that fits the character
    // shown.
    for (auto cls : {UserCharacterData::kCLASS::Esper, UserCharacterData::kCLASS::Guide}) {
        SceneObject* toggles = UIChild(rt, cls == UserCharacterData::kCLASS::Esper ? "EsperPreview" : "GuidePreview", {600, 60},
                                       {0, -300});
        toggles->SetActive(false);
        // The two toggles stand side by side, 280 wide around x -150 and x 150, leaving 20 between
        // them.
        auto* level = UIChild(toggles->GetTransform(), "MaxLevel", {280, 60}, {-150, 0})->AddComponent<engine::Toggle>();
        auto* limit = UIChild(toggles->GetTransform(), "MaxLimit", {280, 60}, {150, 0})->AddComponent<engine::Toggle>();
        right->m_PreviewToggles.push_back({cls, level, limit});
    }
    // Four of the five pages are switched off and the esper page is left on, so the host starts
    // with one visible page.
    for (SBehaviour* p : std::initializer_list<SBehaviour*>{guide, right->m_NoneEsperPage.Get(), right->m_ChipsetPage.Get(), imprint})
        p->GetSceneObject()->SetActive(false);

    // Skill tab, in place of the centre and the pages, from the tab selector to the right edge. The skill
    // level-up page opens over its right part, where the portrait stands, and leaves the slots and the
    // preview button, held to its left edge, free to take another skill on any screen width.
    auto* skill = Panel<CharacterInformationSkillTab>(t, "SkillTab", {-400, 860}, {180, -40});
    screen.m_SkillTab = skill;
    Transform* st = skill->CacheTransform();
    st->SetAnchorMin({0, 0.5f});
    st->SetAnchorMax({1, 0.5f});
    // Holds an object to one side of the stretched panel: 0 to its left edge, 1 to its right. It
    // returns the object so that calls can be nested. Without it the children would drift with the
    // panel's centre on wider screens.
    auto pin = [](SceneObject* obj, float anchorX) {
        obj->GetTransform()->SetAnchorMin({anchorX, 0.5f});
        obj->GetTransform()->SetAnchorMax({anchorX, 0.5f});
        return obj;
    };
    constexpr float kSlotWidth = 620;
    // Covers 610 to 250 units from the panel's right edge, which falls under the growth page that
    // opens over the right part.
    auto* portrait = pin(UIChild(st, "Portrait", {360, 700}, {-430, 0}), 1)->AddComponent<engine::Image>();
    portrait->SetRaycastTarget(false);
    skill->m_ImageOfCharacterIcon = portrait;
    const char* skillNames[] = {"SkillSlot_Normal", "SkillSlot_Active", "SkillSlot_Special", "SkillSlot_Passive"};
    for (int i = 0; i < 4; ++i) {
        // The centre is half a slot past a margin of 20, x 330, so a slot spans x 20 to 640 from
        // the panel's left edge. The rows lie at y 270, 90, -90 and -270 with gaps of 30.
        SceneObject* obj = pin(UIChild(st, skillNames[i], {kSlotWidth, 150}, {20 + kSlotWidth / 2, 270.0f - 180 * i}), 0);
        obj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = obj->AddComponent<CharacterInformationSkillSlot>();
        engine::Ref<CharacterInformationSkillSlot> self(slot);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationSkillSlot* s = self.Get()) s->OnTouchSlot();
        });
        // The skill's icon, dim while the slot is not chosen; the chosen look lays a lit one over it.
        auto* iconOff = UIChild(obj->GetTransform(), "SkillIconOff", {110, 110}, {70 - kSlotWidth / 2, 0})->AddComponent<engine::Image>();
        // The grey tint dims the picture without a second sprite; white would show it at full
        // brightness.
        iconOff->SetColor({0.6f, 0.6f, 0.6f, 1});
        iconOff->SetRaycastTarget(false);
        slot->m_ImageOfSkillIconOff = iconOff;
        // The chosen look covers the whole slot, including the dim icon, and brings a bright icon
        // at exactly the same place. It is created before the name and the bands so that these
        // stay readable on top of it.
        SceneObject* on = UIChild(obj->GetTransform(), "On", {kSlotWidth, 150});
        auto* onBack = on->AddComponent<engine::Image>();
        onBack->SetColor({0.34f, 0.32f, 0.5f, 1});
        onBack->SetRaycastTarget(false);
        auto* iconOn = UIChild(on->GetTransform(), "SkillIconOn", {110, 110}, {70 - kSlotWidth / 2, 0})->AddComponent<engine::Image>();
        iconOn->SetRaycastTarget(false);
        slot->m_ImageOfSkillIconOn = iconOn;
        on->SetActive(false);
        slot->m_ObjectOfOn = on;
        // Width 370 around x 10 gives -175 to 195. The icon ends at -185 and the band marks begin
        // at 205, so 10 units stay free on both sides.
        slot->m_TextOfName = Label(obj->GetTransform(), "Name", {kSlotWidth - 250, 60}, {10, 0}, 30);
        // The longest names, with a two-digit level, step down to fit between the icon and the bands.
        slot->m_TextOfName->SetEnableWordWrapping(false);
        slot->m_TextOfName->SetEnableAutoSizing(true);
        slot->m_TextOfName->SetFontSizeMin(22);
        slot->m_TextOfName->SetFontSizeMax(30);
        const char* bandNames[] = {"Band1", "Band2", "Band3"};
        const char* bandMarks[] = {"I", "II", "III"};
        // Pointers to the slot's three band fields, in rising order, so the loop can fill them.
        // All three marks share one place and start hidden; at most one should be lit.
        engine::Ref<SceneObject>* bands[] = {&slot->m_ObjectOf1, &slot->m_ObjectOf2, &slot->m_ObjectOf3};
        for (int b = 0; b < 3; ++b) {
            engine::Text* mark = Label(obj->GetTransform(), bandNames[b], {90, 60}, {kSlotWidth / 2 - 60, 0}, 30, bandMarks[b]);
            mark->GetSceneObject()->SetActive(false);
            *bands[b] = mark->GetSceneObject();
        }
        // The top band carries the skill's icon at its maximum.
        auto* iconMax = UIChild(slot->m_ObjectOf3->GetTransform(), "SkillIconMax", {44, 44}, {0, 44})->AddComponent<engine::Image>();
        // As a child of the third band mark this icon appears and vanishes with it and needs no
        // switching of its own.
        iconMax->SetRaycastTarget(false);
        slot->m_ImageOfSkillIconMax = iconMax;
        const std::pair<const char*, engine::Ref<engine::ParticleSystem>*> effects[] = {{"UpgradeEffect", &slot->m_ParticleOfUpgrade},
                                                                                      {"MaxEffect", &slot->m_ParticleOfMax}};
        for (const auto& [effectName, effect] : effects) {
            auto* particles = UIChild(obj->GetTransform(), effectName, {kSlotWidth, 150})->AddComponent<engine::ParticleSystem>();
            // The effects are played on request. With play on awake they would run each time the
            // tab is opened.
            particles->SetPlayOnAwake(false);
            particles->SetDuration(1);
            *effect = particles;
        }
        // A thin line along the slot's lower edge: 6 high around y -72 it ends at -75, the edge of
        // the 150 high slot.
        SceneObject* select = UIChild(obj->GetTransform(), "Select", {kSlotWidth, 6}, {0, -72});
        select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        select->SetActive(false);
        slot->m_ObjectOfSelect = select;
        // Added in the order Normal, Active, Special, Passive, which matches the tab's list of
        // skill types.
        skill->m_ListOfSkillSlots.emplace_back(slot);
    }
    // 200 wide around x 540, the button ends at x 640 in line with the slots' right edge. Its top
    // at y -345 meets the lower edge of the last slot. It is held to the left so that the growth
    // page does not cover it.
    pin(Tap(st, "PreviewButton", {200, 70}, {kSlotWidth - 80, -380}, skill,
            [](CharacterInformationSkillTab& s) { s.OnTouchPreview(); }, "Preview"),
        0);
    // Hidden at first, since it takes the place of the centre and the right pages and those are
    // what the starting tab shows.
    skill->GetSceneObject()->SetActive(false);

    // Growth pages laid over the screen.
    auto* upgrade = Panel<CharacterInformationUpgradePage>(t, "UpgradePage", {860, 860}, {-450, -40}, 1);
    // Replaces the panel's see-through backing with an opaque one, or the pages below would shine
    // through.
    upgrade->GetComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.14f, 1});
    upgrade->m_TextOfCaption = Label(upgrade->CacheTransform(), "Caption", {380, 60}, {-210, 360}, 32);
    BuildUpgradePage(*upgrade);
    upgrade->GetSceneObject()->SetActive(false);
    screen.m_UpgradeTab = upgrade;
    // Same place and opaque backing as the other growth page. Both start hidden, and the two are
    // not meant to be open together.
    auto* imprintUpgrade = Panel<CharacterInformationMemoryImprintUpgradePage>(t, "MemoryImprintUpgradePage", {860, 860}, {-450, -40}, 1);
    imprintUpgrade->GetComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.14f, 1});
    imprintUpgrade->m_TextOfCaption = Label(imprintUpgrade->CacheTransform(), "Caption", {820, 60}, {0, 360}, 32);
    Tap(imprintUpgrade->CacheTransform(), "ConfirmButton", {260, 80}, {0, -360}, imprintUpgrade,
        [](CharacterInformationMemoryImprintUpgradePage& p) { p.OnTouchConfirm(); }, "Confirm");
    BuildMemoryImprintUpgradePage(*imprintUpgrade);
    imprintUpgrade->GetSceneObject()->SetActive(false);
    screen.m_MemoryImprintUpgradeTab = imprintUpgrade;

    auto* animation = root.AddComponent<engine::Animation>();
    // The screen starts its clips by name; none should run just because the object was created.
    animation->SetPlayAutomatically(false);
    // One clip for each animation value, named by the same AnimationName function used to play it,
    // so a new value gets its clip through the count alone. No curves are added here: what a clip
    // does is fire its two events.
    for (int i = 0; i < CharacterInformation::kANIMATION_COUNT; ++i) {
        auto clip = engine::AnimationClip::Create(CharacterInformation::AnimationName(static_cast<kANIMATION>(i)), kCLIP_SECONDS,
                                                  engine::kWRAP_MODE::Once);
        clip->AddEvent(engine::AnimationEvent(0, CharacterInformation::kSTART_ACTION));
        // Placed at the clip's full length, so the end action comes when the clip is over. Code
        // that waits for a clip depends on this event.
        clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, CharacterInformation::kEND_ACTION));
        animation->AddClip(clip);
    }
    screen.m_Animation = animation;
}

} // namespace

// A guide card: the guide's look over the empty look, a remove mark at its corner.
GuideCardSlot* BuildGuideCard(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    // Builds a card of whatever size the caller asks for: inner parts are placed from the size, so
    // the small card of the esper page and the large one of the guide page keep the same margins.
    SceneObject* obj = UIChild(parent, name, size, position);
    obj->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.26f, 1});
    auto* card = obj->AddComponent<GuideCardSlot>();
    engine::Ref<GuideCardSlot> self(card);
    // The whole card is the button. Its pictures take no touches, so a press anywhere on it except
    // on the remove mark goes to OnTouchSlot.
    obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (GuideCardSlot* c = self.Get()) c->OnTouchSlot();
    });
    Transform* t = obj->GetTransform();
    SceneObject* equip = UIChild(t, "Equip", size);
    card->m_ObjectOfEquip = equip;
    auto image = [&](Transform* p, const char* n, engine::Vector2 s, engine::Vector2 at) {
        auto* i = UIChild(p, n, s, at)->AddComponent<engine::Image>();
        i->SetRaycastTarget(false);
        return i;
    };
    card->m_ImageOfFrame = image(equip->GetTransform(), "Frame", size, {});
    // 16 less in both directions leaves a rim of 8 for the frame behind it: a 360 by 520 card gets
    // a picture of 344 by 504. The frame must be created before the picture.
    card->m_ImageOfGuide = image(equip->GetTransform(), "Illust", {size.x - 16, size.y - 16}, {});
    // A strip of 12 along the upper edge. For a height of 520 its centre is 260 - 6 = 254, so it
    // reaches from 248 to the edge at 260.
    card->m_ImageOfFrameDeco = image(equip->GetTransform(), "FrameDeco", {size.x, 12}, {0, size.y / 2 - 6});
    // Upper left corner, 8 in from the side: for a width of 360 the centre is -180 + 40 = -140 and
    // the left end -172.
    card->m_ImageOfGrade = image(equip->GetTransform(), "Grade", {64, 32}, {-size.x / 2 + 40, size.y / 2 - 30});
    // Near the lower edge, 6 units above it: for a height of 520 the label is centred on -234 and
    // reaches down to -254.
    card->m_TextOfLevel = Label(equip->GetTransform(), "Level", {size.x - 20, 40}, {0, -size.y / 2 + 26}, 24);
    // The look without a guide. It is left on while the equipped look is switched off below, so a
    // fresh card is an empty one until it has been filled.
    SceneObject* empty = UIChild(t, "Empty", size);
    UITextStyle(Label(empty->GetTransform(), "Plus", size, {}, 48, "+"), 48);
    card->m_ObjectOfEmpty = empty;
    // Flush with the upper right corner: half of its 56 is taken off half the card's size in both
    // directions. It is created last to lie over the pictures and take the press there before the
    // card does.
    SceneObject* remove = Tap(t, "Remove", {56, 56}, {size.x / 2 - 28, size.y / 2 - 28}, card, [](GuideCardSlot& c) { c.OnTouchRemove(); }, "X");
    card->m_ImageOfRemove = remove->GetComponent<engine::Image>();
    card->m_ObjectOfRemove = remove;
    // Hidden at first, so removing has to be offered on purpose by the code that uses the card.
    remove->SetActive(false);
    equip->SetActive(false);
    return card;
}


// Registers the screen along with the list cell, rows, popups and related screens it leads to, so
// that one call prepares the whole feature.
void CharacterInformation::RegisterTemplate() {
    RegisterScreenTemplate<CharacterInformation>(kTAG::UICanvas, std::function<void(SceneObject&, CharacterInformation&)>(BuildScreen));
    // The check makes a repeated call harmless for the cell: a template already present under the
    // path is kept and not registered again.
    if (!engine::Resources::HasTemplate(kSLOT_PATH)) engine::Resources::RegisterTemplate(kSLOT_PATH, BuildSlot);
    RegisterCharacterInformationRowTemplates();
    CharacterPromotion::RegisterTemplate();
    CharacterGrowthPopup::RegisterTemplate();
    GuidingStoryConnectPopup::RegisterTemplate();
    CharacterPreviewPopup::RegisterTemplate();
    CharacterInformationStatPopup::RegisterTemplate();
    CharacterInformationTypePopup::RegisterTemplate();
    GuideInformation::RegisterTemplate();
    ChipsetInventory::RegisterTemplate();
    ChipsetUpgrade::RegisterTemplate();
    ChipsetProbPopup::RegisterTemplate();
}

namespace {
// A centred window with a title, its lines from `top` down and a close button at its foot.
template <typename T>
Transform* ListPopup(SceneObject& root, T& popup, const char* title, engine::Vector2 size) {
    // Returns the transform of the line area, to which the caller adds its rows in the order they
    // should appear. The sizes follow from the window: 700 by 900 gives an area of 640 by 700,
    // which ends at y -350, above the close button's top at -365.
    Stretch(root.GetTransform());
    // A dark layer over the full canvas dims the screen behind the window.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(root.GetTransform(), "Window", size);
    UIPopupFrame(window->GetTransform());
    Label(window->GetTransform(), "Title", {size.x - 40, 60}, {0, size.y / 2 - 44}, 34, title);
    // Closing by button takes the same way as the escape event, so both leave the popup in the
    // same state.
    Tap(window->GetTransform(), "CloseButton", {200, 70}, {0, -size.y / 2 + 50}, &popup, [](T& p) { p.OnEscapeEvent(); }, "Close");
    SceneObject* lines = UIChild(window->GetTransform(), "Lines", {size.x - 60, size.y - 200});
    auto* layout = lines->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    // The layout is told to place the rows and leave their size alone. With size control or forced
    // expansion on, it would override the sizes the rows are created with.
    layout->SetChildControlHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    return lines->GetTransform();
}
} // namespace

// The full stat list, with eleven lines against the six of the detail page. Lines of 52 with gaps
// of 6 need 11 * 52 + 10 * 6 = 632 units, which fits the 700 high area; a line added here uses up
// 58 more.
void CharacterInformationStatPopup::RegisterTemplate() {
    RegisterScreenTemplate<CharacterInformationStatPopup>(kTAG::PopupCanvas, [](SceneObject& root, CharacterInformationStatPopup& popup) {
        Transform* lines = ListPopup(root, popup, "Stats", {700, 900});
        const std::pair<kSTAT, const char*> stats[] = {{kSTAT::ATK, "ATK"},        {kSTAT::DEF, "DEF"},         {kSTAT::HP, "HP"},
                                                       {kSTAT::SPD, "SPD"},        {kSTAT::BP, "BP"},           {kSTAT::CRI, "CRI"},
                                                       {kSTAT::CRI_DMG, "CRI DMG"}, {kSTAT::EFT_HIT, "Effect hit"}, {kSTAT::EFT_RES, "Effect res"},
                                                       {kSTAT::HIT, "Hit"},        {kSTAT::AVD, "Avoid"}};
        for (const auto& [stat, name] : stats) {
            SceneObject* line = UIChild(lines, (std::string("Stat_") + name).c_str(), {640, 52});
            auto* slot = line->AddComponent<CharacterInformationStatSlot>();
            // The line is bound to its stat here; the popup fills the values by going through its
            // slots, and the dash remains until then.
            slot->m_StatType = stat;
            UITextStyle(Label(line->GetTransform(), "Name", {300, 52}, {-160, 0}, 24, name), 24, engine::kTEXT_ALIGNMENT::Left);
            slot->m_TextOfValue = UITextStyle(Label(line->GetTransform(), "Value", {300, 52}, {160, 0}, 24, "-"), 24,
                                              engine::kTEXT_ALIGNMENT::Right);
            popup.m_ListOfSlots.emplace_back(slot);
        }
    });
}

// Lists the seven elements and marks the one of the character shown. Lines of 56 with gaps of 6
// take 7 * 56 + 6 * 6 = 428 of the 520 units in the area.
void CharacterInformationTypePopup::RegisterTemplate() {
    RegisterScreenTemplate<CharacterInformationTypePopup>(kTAG::PopupCanvas, [](SceneObject& root, CharacterInformationTypePopup& popup) {
        Transform* lines = ListPopup(root, popup, "Elements", {700, 720});
        const std::pair<kELEMENTAL, const char*> elements[] = {
            {kELEMENTAL::Enforce, "Enforce"}, {kELEMENTAL::Mutation, "Mutation"},     {kELEMENTAL::Nature, "Nature"},
            {kELEMENTAL::Damaged, "Damaged"}, {kELEMENTAL::Control, "Control"},       {kELEMENTAL::Distortion, "Distortion"},
            {kELEMENTAL::Handling, "Handling"}};
        for (const auto& [element, name] : elements) {
            SceneObject* line = UIChild(lines, (std::string("Type_") + name).c_str(), {640, 56});
            line->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 1});
            auto* slot = line->AddComponent<CharacterInformationTypeSlot>();
            // The slot keeps its element so that it can be compared with the character's when the
            // popup is updated.
            slot->m_ElementalType = element;
            auto* icon = UIChild(line->GetTransform(), "Icon", {44, 44}, {-280, 0})->AddComponent<engine::Image>();
            // The icon is loaded while building because a line's element stays the same; what
            // changes later is the mark at its right.
            ResourcesLoad::UpdateElementalIcon(icon, element, true);
            UITextStyle(Label(line->GetTransform(), "Name", {420, 56}, {0, 0}, 26, name), 26, engine::kTEXT_ALIGNMENT::Left);
            SceneObject* select = UIChild(line->GetTransform(), "Select", {120, 44}, {250, 0});
            select->AddComponent<engine::Image>()->SetColor({0.75f, 0.55f, 0.1f, 1});
            Label(select->GetTransform(), "Label", {120, 44}, {}, 22, "Own");
            // Off on each line at first, so no element is marked as the character's own before the
            // popup knows which character it is for.
            select->SetActive(false);
            slot->m_ObjectOfSelect = select;
            popup.m_ListOfSlots.emplace_back(slot);
        }
    });
}

