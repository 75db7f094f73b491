/*
 * Builds the object trees of the three guide growth pages in code and stores the created texts,
 * images and objects in the page fields that the pages' UpdateUI methods later fill. Small helpers
 * make the shared parts: the button cover, the material cells, the stat row and the scrolling
 * description. Taps are wired to page or slot methods, the latter through weak references. Parts
 * that depend on data start hidden, and a builder has to run before the page's first refresh, as
 * the pages skip references that are still empty.
 */
#include "client/features/character/guide/GuideGrowthTemplate.h"

#include <string>

#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/guide/GuideGrowthPages.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;

constexpr int kTEXT_LEVEL_UP = 311004;
constexpr int kTEXT_PROMOTE = 320007;
constexpr int kTEXT_LIMIT_BREAK = 320008;
// The level-up page lays these out in two rows of five. More than ten would need a new layout:
// index 10 would get the same position as index 5.
constexpr int kMATERIAL_SLOTS = 10;
// Promotion costs beyond this number of materials, gold not counted, are not drawn by the page,
// though they still count for its lock.
constexpr int kPROMOTION_MATERIAL_SLOTS = 4;
// The promotion steps of a level-limit row.
constexpr int kPROMOTION_STARS = 3;

using templatebricks::Label;
using templatebricks::Tap;

// A dark cover over a button: shown while the button cannot be used.
SceneObject* Cover(Transform* button, engine::Vector2 size) {
    SceneObject* cover = UIChild(button, "Lock", size);
    auto* image = cover->AddComponent<engine::Image>();
    image->SetColor({0.05f, 0.05f, 0.07f, 0.7f});
    // The cover does not catch touches, so a tap on a locked button still reaches the page, which
    // answers with the refusal sound.
    image->SetRaycastTarget(false);
    // Hidden by default. The level-up and limit-break builders switch it on again because they
    // start without a selection; the promotion page leaves it to its first refresh.
    cover->SetActive(false);
    return cover;
}

// Gives numbered object names, such as "Star_2" for base "Star_" and index 2.
std::string Name(const char* base, size_t index) { return base + std::to_string(index); }

// A material cell: name, level and count of its entry, the chosen mark and the remove control.
// The pair-skill and guiding-skill rows, drawn at three quarters in a column that scrolls; gives the rows' parent.
SceneObject* DescRows(Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    SceneObject* view = UIChild(parent, "GuideDesc", size, position);
    // The size passed in is the size before scaling: 700 by 140 takes up 525 by 105 on the page.
    view->GetTransform()->SetLocalScale({0.75f, 0.75f, 1});
    UIScrollColumn(*view, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
    // Relies on UIScrollColumn having created a child named "Content". That child is returned, not
    // the view, because the description rows must be added inside the scrolling part.
    return view->GetTransform()->Find("Content")->GetSceneObject();
}

InventoryItemSlot* MaterialCell(Transform* parent, size_t index, engine::Vector2 position) {
    const std::string name = Name("MaterialSlot_", index);
    SceneObject* cell = UIChild(parent, name.c_str(), {128, 128}, position);
    cell->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 1});
    auto* slot = cell->AddComponent<InventoryItemSlot>();
    // The listener holds a weak reference and checks it on each click, so a click after the slot
    // is gone does nothing.
    engine::Ref<InventoryItemSlot> self(slot);
    cell->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (InventoryItemSlot* s = self.Get()) s->OnTouch();
    });
    Transform* t = cell->GetTransform();
    slot->m_TextOfName = Label(t, "Name", {124, 56}, {0, 26}, 16);
    slot->m_TextOfLevel = Label(t, "Level", {120, 28}, {0, -16}, 18);
    slot->m_TextOfCount = Label(t, "Count", {120, 28}, {0, -44}, 16);
    // The control is 36 wide and centred at 46, so its edge lies at 46 + 18 = 64, flush with the
    // corner of the 128 cell.
    SceneObject* minus = Tap(t, "Minus", {36, 36}, {46, 46}, slot, [](InventoryItemSlot& s) { s.OnTouchMinus(); }, "-");
    minus->SetActive(false);
    slot->m_ObjectOfMinus = minus;
    // Cells stay hidden until UpdateMaterialSlots finds a selection entry for their index.
    cell->SetActive(false);
    return slot;
}

// Adds the three value texts in the order HP, ATK, DEF, which GuideUpgradeStatValue::UpdateUI
// relies on when it pairs them with stats by index. The columns are centred at -240, 0 and 240,
// with the name 60 to the left and the value 50 to the right; the first pair thus sits at -300 and
// -190.
void StatRow(Transform* page, GuideUpgradeStatValue& stat, float y) {
    SceneObject* row = UIChild(page, "Stat", {720, 44}, {0, y});
    Transform* t = row->GetTransform();
    const char* names[] = {"HP", "ATK", "DEF"};
    for (size_t i = 0; i < 3; ++i) {
        const float x = -240.0f + 240.0f * static_cast<float>(i);
        Label(t, Name("StatName_", i).c_str(), {90, 44}, {x - 60, 0}, 22, engine::kTEXT_ALIGNMENT::Center, names[i]);
        stat.m_ListOfStat.emplace_back(Label(t, Name("StatValue_", i).c_str(), {130, 44}, {x + 50, 0}, 22));
    }
    // The row appears once UpdateUI has a level or promotion change to show.
    row->SetActive(false);
    stat.m_ObjectOfStat = row;
}
} // namespace

void BuildGuideLevelUpPage(Transform* t, GuideInformationLevelUpPage& page) {
    page.m_GuideUpgradeLevel.m_TextOfLevel = Label(t, "Level", {320, 44}, {-200, 175}, 26);
    SceneObject* plus = UIChild(t, "PlusLevel", {160, 44}, {90, 175});
    page.m_GuideUpgradePlusLevel.m_ObjectOfPlusLevel = plus;
    page.m_GuideUpgradePlusLevel.m_TextOfLevel = Label(plus->GetTransform(), "Text", {160, 44}, {}, 24);
    plus->SetActive(false);
    page.m_TextOfLimitBreak = Label(t, "LimitBreak", {140, 44}, {290, 175}, 24);

    SceneObject* exp = UIChild(t, "Exp", {720, 36}, {0, 120});
    Transform* et = exp->GetTransform();
    // Makes one layer of the experience bar. The Filled type is what lets SetFillAmount show a
    // part of the image, and all layers share size and position so that their fills line up.
    auto bar = [et](const char* name, engine::Color colour) {
        auto* image = UIChild(et, name, {520, 22}, {-90, 0})->AddComponent<engine::Image>();
        image->SetColor(colour);
        image->SetType(engine::kIMAGE_TYPE::Filled);
        image->SetRaycastTarget(false);
        return image;
    };
    // The order of these three calls matters. The preview fill includes the experience already
    // held, so the current fill has to lie above it; created first, it would be covered by the
    // preview.
    bar("Back", {0.1f, 0.1f, 0.12f, 1});
    page.m_GuideUpgradeExp.m_ImageOfPreview = bar("Preview", {0.95f, 0.62f, 0.29f, 1});
    page.m_GuideUpgradeExp.m_ImageOfCurrent = bar("Current", {0.3f, 0.7f, 0.95f, 1});
    page.m_GuideUpgradeExp.m_TextOfExp = Label(et, "Text", {180, 36}, {270, 0}, 20);
    exp->SetActive(false);
    page.m_GuideUpgradeExp.m_ObjectOfExp = exp;
    StatRow(t, page.m_GuideUpgradeStat, 70);

    for (size_t i = 0; i < kMATERIAL_SLOTS; ++i) {
        // The column is the remainder by five and the row depends on i < 5. Index 7 gives column
        // 2, so x is -280 + 280 = 0 and y is -150.
        const float x = -280.0f + 140.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? -15.0f : -150.0f;
        page.m_ListOfMaterialSlot.emplace_back(MaterialCell(t, i, {x, y}));
    }

    SceneObject* reg = Tap(t, "RegisterButton", {220, 64}, {-250, -245}, &page, [](GuideInformationLevelUpPage& p) { p.OnTouchRegisterItem(); });
    page.m_GuideRegisterItemButton.m_Object = reg;
    // The button gets its own label instead of a fixed caption, because its text switches between
    // register and unregister with the selection.
    page.m_GuideRegisterItemButton.m_Text = Label(reg->GetTransform(), "Label", {220, 64}, {}, 24);
    SceneObject* cost = Tap(t, "Cost", {220, 56}, {0, -245}, &page, [](GuideInformationLevelUpPage& p) { p.OnTouchCost(); });
    cost->GetComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    auto* icon = UIChild(cost->GetTransform(), "Icon", {40, 40}, {-80, 0})->AddComponent<engine::Image>();
    icon->SetColor({1, 1, 1, 1});
    icon->SetRaycastTarget(false);
    page.m_ImageOfCost = icon;
    page.m_TextOfCost = UITextStyle(Label(cost->GetTransform(), "Text", {150, 50}, {25, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Left);
    // The price is hidden as a whole, with its icon and text, until materials are selected;
    // UpdateCost switches this object.
    cost->SetActive(false);
    page.m_ObjectOfCost = cost;
    SceneObject* button = Tap(t, "LevelUpButton", {240, 64}, {250, -245}, &page, [](GuideInformationLevelUpPage& p) { p.OnTouchLevelUp(); },
                              TextManager::Instance()->GetBundleText(kTEXT_LEVEL_UP));
    page.m_ObjectOfButtonLock = Cover(button->GetTransform(), {240, 64});
    // Starts locked because no material is selected yet. The page reads this object's visibility
    // to refuse taps, so the state matters even before the first refresh.
    page.m_ObjectOfButtonLock->SetActive(true);
}

void BuildGuideLimitBreakPage(Transform* t, GuideInformationLimitBreakPage& page) {
    page.m_TextOfLevel = Label(t, "Level", {320, 44}, {-200, 175}, 26);
    // These fields belong to the widget that the page feeds with the guide and the gain of the
    // selection. The arrow is kept as an object of its own so that it can be shown or hidden apart
    // from the texts.
    CharacterInformationUpgradeLimitBreak& lb = page.m_GuideLimitBreak;
    SceneObject* row = UIChild(t, "LimitBreak", {720, 48}, {0, 110});
    Transform* rt = row->GetTransform();
    auto* icon = UIChild(rt, "Icon", {44, 44}, {-320, 0})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    lb.m_ImageOfGuideLimitBreak = icon;
    lb.m_TextOfBeforeLimitBreak = Label(rt, "Before", {150, 44}, {-200, 0}, 24);
    SceneObject* arrow = UIChild(rt, "Arrow", {60, 44}, {-80, 0});
    Label(arrow->GetTransform(), "Text", {60, 44}, {}, 24, engine::kTEXT_ALIGNMENT::Center, ">");
    lb.m_ObjectOfArrow = arrow;
    lb.m_TextOfAfterLimitBreak = Label(rt, "After", {150, 44}, {40, 0}, 24);
    lb.m_TextOfAddLimitBreak = Label(rt, "Add", {200, 44}, {230, 0}, 22);

    // As many cells as the top step allows copies (five while the tables are not read yet).
    const int cells = CharacterInformationUpgradeLimitBreak::MaxLimitBreak();
    // All cells stand in one row, 140 apart from x = -280. Five cells end at x = 280; each further
    // one goes another 140 to the right, as there is no second row.
    for (size_t i = 0; i < static_cast<size_t>(cells > 0 ? cells : 5); ++i)
        page.m_ListOfMaterialSlot.emplace_back(MaterialCell(t, i, {-280.0f + 140.0f * static_cast<float>(i), -40}));

    page.m_GuideDesc.m_Content = DescRows(t, {700, 140}, {0, -160});
    SceneObject* reg = Tap(t, "RegisterButton", {220, 64}, {-250, -245}, &page, [](GuideInformationLimitBreakPage& p) { p.OnTouchRegisterItem(); });
    page.m_GuideRegisterItemButton.m_Object = reg;
    page.m_GuideRegisterItemButton.m_Text = Label(reg->GetTransform(), "Label", {220, 64}, {}, 24);
    SceneObject* button = Tap(t, "LimitBreakButton", {240, 64}, {250, -245}, &page,
                              [](GuideInformationLimitBreakPage& p) { p.OnTouchLimitBreak(); },
                              TextManager::Instance()->GetBundleText(kTEXT_LIMIT_BREAK));
    page.m_ObjectOfLimitBreakLock = Cover(button->GetTransform(), {240, 64});
    // Locked from the start for the same reason as on the level-up page: UpdateLimitBreakButton
    // lifts it once something is selected.
    page.m_ObjectOfLimitBreakLock->SetActive(true);
}

void BuildGuidePromotionPage(Transform* t, GuideInformationPromotionPage& page) {
    // Stars are added from left to right at -120, -60 and 0. The page compares their index with
    // the promotion count, so the order of creation is the order in which they light up.
    for (size_t i = 0; i < kPROMOTION_STARS; ++i) {
        const std::string name = Name("Star_", i);
        auto* star = UIChild(t, name.c_str(), {44, 44}, {-120.0f + 60.0f * static_cast<float>(i), 175})->AddComponent<engine::Image>();
        star->SetRaycastTarget(false);
        page.m_GuideUpgradePromotion.m_ListOfStarImage.emplace_back(star);
    }
    page.m_TextOfLimitBreak = Label(t, "LimitBreak", {140, 44}, {290, 175}, 24);
    page.m_GuideUpgradePromotionLevel.m_TextOfBefore = Label(t, "LevelBefore", {260, 44}, {-190, 120}, 26);
    Label(t, "LevelArrow", {60, 44}, {0, 120}, 26, engine::kTEXT_ALIGNMENT::Center, ">");
    page.m_GuideUpgradePromotionLevel.m_TextOfAfter = Label(t, "LevelAfter", {260, 44}, {190, 120}, 26);
    StatRow(t, page.m_GuideUpgradeStatValue, 70);

    // The cells stand at x = -240, -80, 80 and 240. UpdateSlots fills them in list order, so the
    // leftmost cell takes the first cost that is not gold.
    for (size_t i = 0; i < kPROMOTION_MATERIAL_SLOTS; ++i) {
        const std::string name = Name("MaterialSlot_", i);
        SceneObject* cell = UIChild(t, name.c_str(), {150, 150}, {-240.0f + 160.0f * static_cast<float>(i), -50});
        cell->AddComponent<engine::Image>()->SetColor({0.22f, 0.24f, 0.3f, 1});
        auto* slot = cell->AddComponent<CharacterInformationUpgradeMaterialSlot>();
        engine::Ref<CharacterInformationUpgradeMaterialSlot> self(slot);
        cell->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationUpgradeMaterialSlot* s = self.Get()) s->OnTouch();
        });
        auto* picture = UIChild(cell->GetTransform(), "Item", {100, 100}, {0, 15})->AddComponent<engine::Image>();
        picture->SetRaycastTarget(false);
        slot->m_ImageOfItem = picture;
        slot->m_TextOfName = Label(cell->GetTransform(), "Name", {140, 70}, {0, 25}, 20);
        slot->m_TextOfCount = Label(cell->GetTransform(), "Count", {140, 40}, {0, -45}, 20);
        // Hidden until UpdateSlots has a material for it; the slots are hidden again at the start
        // of each such pass.
        cell->SetActive(false);
        page.m_ListOfMaterialSlots.emplace_back(slot);
    }

    page.m_GuideDesc.m_Content = DescRows(t, {700, 100}, {0, -165});
    SceneObject* cost = Tap(t, "Cost", {240, 56}, {-200, -245}, &page, [](GuideInformationPromotionPage& p) { p.OnTouchCost(); });
    cost->GetComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
    auto* icon = UIChild(cost->GetTransform(), "Icon", {40, 40}, {-90, 0})->AddComponent<engine::Image>();
    icon->SetColor({1, 1, 1, 1});
    icon->SetRaycastTarget(false);
    // The page gets the icon and the text but not the button around them, so UpdateCost shows or
    // hides just those two.
    page.m_ImageOfCost = icon;
    page.m_TextOfCost = UITextStyle(Label(cost->GetTransform(), "Text", {170, 50}, {25, 0}, 24), 24, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* button = Tap(t, "PromotionButton", {300, 70}, {180, -245}, &page, [](GuideInformationPromotionPage& p) { p.OnTouchUpgrade(); },
                              TextManager::Instance()->GetBundleText(kTEXT_PROMOTE));
    // Left hidden here, unlike on the other two pages: the lock depends on the owned materials,
    // which UpdateLock compares with the cost at each refresh.
    page.m_ObjectOfUpgradeLock = Cover(button->GetTransform(), {300, 70});
}
