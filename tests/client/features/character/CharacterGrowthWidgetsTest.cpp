/*
 * Drives the widgets of the character growth pages one at a time, without opening a screen. A test
 * builds a widget, hangs bare text and image objects on its fields, hands it a made-up player
 * record and reads back the texts, fills and active flags. Expected texts are formatted through
 * the same text table the widgets use, so wording can change without breaking a test, while
 * levels, costs and caps come from the sample tables. Two tests go another way: the skill level-up
 * rows are computed from a SkillData built by hand, and the material slots are worked through
 * touches that change a list owned by the test.
 */
#include <memory>
#include <string>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/data/tables/StateHelper.h"

namespace {

class CharacterGrowthWidgetsTest : public PopupTest {
protected:
    // The helpers supply what a prefab would otherwise carry: a fresh UI object with one component
    // on it. The component leads back to its object through GetSceneObject(), which is how the
    // tests fill the fields that hold the object to show or hide.
    static engine::Text* NewText(const char* name) { return engine::SceneObject::CreateUI(name)->AddComponent<engine::Text>(); }
    static engine::Image* NewImage(const char* name) { return engine::SceneObject::CreateUI(name)->AddComponent<engine::Image>(); }
    static std::string Pair(int a, int b) { return TextManager::Instance()->GetBundleTextFormating(51100, {a, b}); }
};

// The bar and the first number of the text both stop at what the level needs. If the level needed
// 200, a plan of 141 on top of 60 would make 201, but the text would show 200 and the bar would be
// full.
TEST_F(CharacterGrowthWidgetsTest, PlannedExpFillsTheBarAndCapsItsTextAtWhatTheLevelNeeds) {
    CharacterInformationUpgradeExp widget;
    engine::Image* preview = NewImage("Preview");
    engine::Image* current = NewImage("Current");
    engine::Text* exp = NewText("Exp");
    engine::Text* plusText = NewText("Plus");
    widget.m_ImageOfPreview = preview;
    widget.m_ImageOfCurrent = current;
    widget.m_TextOfExp = exp;
    widget.m_TextOfPlus = plusText;
    widget.m_ObjectOfPlusExp = plusText->GetSceneObject();
    UserEsperData esper;
    esper.tid = 10101;
    esper.level = 3;
    esper.exp = 60;
    const int need = TableManager::Instance()->GetActorNeedExp(kGRADE::SSR, 3).value_or(0);
    // The second case plans 60 on top of 60. It has to stay below a full bar, or it would say
    // nothing about partial filling.
    ASSERT_GT(need, 120);
    struct Case {
        int Plus;
        bool PlusShown;
        float Fill;
        int First;
    };
    const Case cases[] = {
        {0, false, 60.0f / static_cast<float>(need), 60},
        {60, true, 120.0f / static_cast<float>(need), 120},
        {need - 60, true, 1.0f, need},     // exactly filling
        {need - 60 + 1, true, 1.0f, need}, // one over
    };
    for (const Case& c : cases) {
        widget.UpdateUI(esper, c.Plus);
        EXPECT_EQ(plusText->GetSceneObject()->ActiveSelf(), c.PlusShown) << c.Plus;
        EXPECT_FLOAT_EQ(preview->FillAmount(), c.Fill) << c.Plus;
        // The bar of the present experience ignores the plan and stays at 60 in each case.
        EXPECT_FLOAT_EQ(current->FillAmount(), 60.0f / static_cast<float>(need)) << c.Plus;
        EXPECT_EQ(exp->GetText(), Pair(c.First, need)) << c.Plus;
        // The plus text carries the whole plan, uncapped, and is written even when its object is
        // hidden at 0.
        EXPECT_EQ(plusText->GetText(), TextManager::Instance()->GetBundleTextFormating(311017, {c.Plus}));
    }
}

TEST_F(CharacterGrowthWidgetsTest, TheLevelAfterShowsOnlyForAGainAndTheLimitBreakStopsAtSix) {
    CharacterInformationUpgradeLevel level;
    engine::Text* before = NewText("Before");
    engine::Text* after = NewText("After");
    level.m_TextOfBeforeLevel = before;
    level.m_TextOfAfterLevel = after;
    level.m_ObjectOfAfterLevel = after->GetSceneObject();
    level.m_ObjectOfArrow = engine::SceneObject::CreateUI("Arrow");
    UserEsperData esper;
    esper.tid = 10101;
    esper.level = 4;
    // The text after is filled in both rounds, with gain 0 as well, and just the object is
    // switched off. With a gain of 3 it reads level 7 under the same cap of 20, since a level gain
    // does not raise the cap.
    for (int gain : {0, 3}) {
        level.UpdateUI(esper, gain);
        EXPECT_EQ(after->GetSceneObject()->ActiveSelf(), gain != 0);
        EXPECT_EQ(level.m_ObjectOfArrow->ActiveSelf(), gain != 0);
        EXPECT_EQ(before->GetText(), TextManager::Instance()->GetBundleTextFormating(311015, {4, 20}));
        EXPECT_EQ(after->GetText(), TextManager::Instance()->GetBundleTextFormating(311016, {4 + gain, 20}));
    }

    CharacterInformationUpgradeLimitBreak limit;
    engine::Text* beforeStep = NewText("BeforeStep");
    engine::Text* afterStep = NewText("AfterStep");
    engine::Text* added = NewText("Added");
    limit.m_TextOfBeforeLimitBreak = beforeStep;
    limit.m_TextOfAfterLimitBreak = afterStep;
    limit.m_TextOfAddLimitBreak = added;
    UserGuideData guide;
    guide.limitBreak = 4;
    struct Case {
        int Add, After;
    };
    // The count after stops at the fixed cap of six, with the sample's "Guide_MaxUp_01"
    // (whose top is 5) and without the row (never 0).
    for (bool withRow : {true, false}) {
        // The second round swaps the config table for one without the guide row. The full sample
        // has to go first, as nothing in the loop loads it again.
        if (!withRow)
            LoadBundles({{kCONFIG, R"([{"Index": 1, "ConfigKey": "Skill_MaxUp_01", "ConfigValue": [{"Value": 1}, {"Value": 5}]}])"}});
        int low = 0, high = 0;
        ASSERT_EQ(TableManager::Instance()->Guide_MaxUp_01(low, high), withRow);
        // From 4, adding 2 reaches the cap of 6, and adding 3 would make 7 but still shows 6. The
        // added mark depends on the request alone, so it is also on in that last case, where one
        // step is cut off.
        for (const Case& c : {Case{0, 4}, Case{1, 5}, Case{2, 6}, Case{3, 6}}) {
            limit.UpdateUI(guide, c.Add);
            EXPECT_EQ(beforeStep->GetText(), TextManager::Instance()->GetBundleTextFormating(320000, {4}));
            EXPECT_EQ(afterStep->GetText(), TextManager::Instance()->GetBundleTextFormating(320000, {c.After})) << withRow << " +" << c.Add;
            EXPECT_EQ(added->GetSceneObject()->ActiveSelf(), c.Add > 0);
        }
    }
}

TEST_F(CharacterGrowthWidgetsTest, TheSkillPointCostShowsOnlyForASkillThatGivesOrTakesPoints) {
    CharacterInformationSkillPoint point;
    engine::Text* text = NewText("SkillPoint");
    point.m_TextOfSkillPoint = text;
    point.m_ObjectOfSkillPoint = text->GetSceneObject();
    UserEsperData esper;
    esper.tid = 10101;
    // 10101's skill rows: normal attack +1, first active -2, ultimate and passive none.
    const struct {
        kSkillType Type;
        bool Shown;
        int Points;
    } cases[] = {{kSkillType::Normal, true, 1}, {kSkillType::Active, true, -2}, {kSkillType::Special, false, 0},
                 {kSkillType::Passive_Always, false, 0}, {kSkillType::None, false, 0}};
    for (const auto& c : cases) {
        // Stale text is planted so that a type without a cost must still overwrite it with 0 while
        // its object is hidden.
        text->SetText("stale");
        point.UpdateUI(esper, c.Type);
        EXPECT_EQ(text->GetSceneObject()->ActiveSelf(), c.Shown) << static_cast<int>(c.Type);
        EXPECT_EQ(text->GetText(), TextManager::Instance()->GetBundleTextFormating(313010, {c.Points})) << static_cast<int>(c.Type);
    }
    // Normal is the type that showed a cost for 10101, so here the unknown tid is what hides it.
    esper.tid = 99999;
    point.UpdateUI(esper, kSkillType::Normal);
    EXPECT_FALSE(text->GetSceneObject()->ActiveSelf()) << "an esper without a row has no cost to show";
}

TEST_F(CharacterGrowthWidgetsTest, TheNextDescriptionHidesAtTheSkillsMaximum) {
    CharacterInformationSkillDesc desc;
    engine::Text* text = NewText("Desc");
    desc.m_TextOfSkillDesc = text;
    desc.m_ObjectOfSkillDesc = text->GetSceneObject();
    const int max = SkillMaxLevel(kSkillType::Normal);
    // Pins the maximum, because the level used further down is taken from it.
    ASSERT_EQ(max, 15);
    UserEsperData esper;
    esper.tid = 10101;
    // The first entry is the normal attack's level. The true in the call asks for the next level,
    // so a skill at 3 is described under a heading for level 4.
    esper.skillLevel = {3, 1, 1, 1};
    desc.UpdateUI(esper, kSkillType::Normal, true);
    EXPECT_TRUE(text->GetSceneObject()->ActiveSelf());
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with check; the description after the heading is left open.
    EXPECT_EQ(text->GetText().rfind(TextManager::Instance()->GetBundleTextFormating(321009, {4}) + "\n", 0), 0u) << text->GetText();
    esper.skillLevel = {max, 1, 1, 1};
    desc.UpdateUI(esper, kSkillType::Normal, false);
    EXPECT_TRUE(text->GetSceneObject()->ActiveSelf());
    // Same record as the call before, with just the flag turned: at 15 the current description
    // stays, while the next one has nothing to describe.
    desc.UpdateUI(esper, kSkillType::Normal, true);
    EXPECT_FALSE(text->GetSceneObject()->ActiveSelf());
}

TEST_F(CharacterGrowthWidgetsTest, ASkillSlotLightsTheBandOfItsLevel) {
    auto* slot = engine::SceneObject::CreateUI("Slot")->AddComponent<CharacterInformationSkillSlot>();
    slot->m_ObjectOf1 = engine::SceneObject::CreateUI("Band1");
    slot->m_ObjectOf2 = engine::SceneObject::CreateUI("Band2");
    slot->m_ObjectOf3 = engine::SceneObject::CreateUI("Band3");
    struct Case {
        int Level, Band;
    };
    // The cases sit on the edges of the bands: 2 to 9 light the first, 10 to 14 the second and 15
    // the third. Level 1 and a level past the maximum light none.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{9, 1}, Case{10, 2}, Case{14, 2}, Case{15, 3}, Case{16, 0}}) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->skillLevel = {c.Level, 1, 1, 1};
        slot->UpdateUI(esper, kSkillType::Normal);
        EXPECT_EQ(slot->m_ObjectOf1->ActiveSelf(), c.Band == 1) << c.Level;
        EXPECT_EQ(slot->m_ObjectOf2->ActiveSelf(), c.Band == 2) << c.Level;
        EXPECT_EQ(slot->m_ObjectOf3->ActiveSelf(), c.Band == 3) << c.Level;
    }
}

TEST_F(CharacterGrowthWidgetsTest, ThePromotionWidgetsCompareThisStepWithTheNextAtTheSameLevel) {
    // Level-limit row 1: caps 20, 30, 40, 50.
    CharacterInformationPromotionLevel level;
    engine::Text* before = NewText("Before");
    engine::Text* after = NewText("After");
    level.m_TextOfBeforeLevel = before;
    level.m_TextOfAfterLevel = after;
    UserEsperData esper;
    esper.tid = 10101;
    esper.level = 30;
    // Step 1 caps the level at 30 and step 2 at 40, so the same level reads 30 of 30 before and 30
    // of 40 after.
    esper.promotion = 1;
    level.UpdateUI(esper);
    EXPECT_EQ(before->GetText(), TextManager::Instance()->GetBundleTextFormating(311015, {30, 30}));
    EXPECT_EQ(after->GetText(), TextManager::Instance()->GetBundleTextFormating(311016, {30, 40}));

    CharacterInformationPromotionStat stats;
    // The rows are filled by position: row i shows the stat at kORDER[i]. The names given here
    // just label the objects.
    for (const char* name : {"HP", "BP", "ATK", "DEF", "SPD"}) {
        engine::SceneObject* row = engine::SceneObject::CreateUI(name);
        auto* slot = row->AddComponent<CharacterInformationStatUpgradeSlot>();
        slot->m_TextOfBefore = NewText("B");
        slot->m_TextOfAfter = NewText("A");
        slot->m_ObjectOfAfter = slot->m_TextOfAfter->GetSceneObject();
        // Starts switched off, so finding it on later means the update turned it on.
        slot->m_ObjectOfAfter->SetActive(false);
        stats.m_ListOfUpgradeStatSlot.emplace_back(slot);
    }
    stats.UpdateUI(esper, false, false);
    const ActorData* actor = TableManager::Instance()->GetActorData(10101);
    ASSERT_NE(actor, nullptr);
    // Step 2 adds a rate of ATK and of HP and a flat DEF: those three change, BP and SPD stay.
    for (size_t i = 0; i < 5; ++i) {
        const kSTAT stat = CharacterInformationLevelUpStat::kORDER[i];
        CharacterInformationStatUpgradeSlot* slot = stats.m_ListOfUpgradeStatSlot[i].Get();
        EXPECT_TRUE(slot->m_ObjectOfAfter->ActiveSelf()) << i;
        // Both values use level 30 and differ in the promotion step alone, so a difference between
        // them comes from the step and not from levels.
        const double now = StateHelper::StateSingleDouble(*actor, 30, 1, 0, stat, false, false);
        const double next = StateHelper::StateSingleDouble(*actor, 30, 2, 0, stat, false, false);
        const bool grows = stat == kSTAT::ATK || stat == kSTAT::HP || stat == kSTAT::DEF;
        EXPECT_EQ(next > now, grows) << i;
        // The text after is shown for each stat, but differs from the one before just where the
        // step adds something. For BP and SPD the two texts are equal.
        EXPECT_EQ(slot->m_TextOfBefore->GetText() != slot->m_TextOfAfter->GetText(), grows) << i;
    }
}

// Rates are in ten-thousandths and grow by their equation once per level. At level 3 the chance is
// 5000 + 3 * 100 = 5300, or 53%, and its value 1000 + 3 * 50 = 1150, or 11.5%. A flat value stays
// a plain number: 10 + 3 * 2 = 16, then 18 at level 4.
TEST(CharacterSkillLevelUpRowsTest, RowsFollowTheBuffsThatGrowWithTheLevel) {
    SkillData skill;
    skill.ResourceSp = -30;
    Buff chance;  // a chance and a rate value, both growing
    chance.AttachRate = 5000;
    chance.AttachRateEquation = 100;
    chance.ValueType = Buff::kVALUE::RageUp;
    chance.Value = 1000;
    chance.ValueEquation = 50;
    Buff sure;  // always attached, a flat value that grows
    sure.AttachRate = 10000;
    // The rate has a growth set, but it starts at the full 10000, so no chance row is made for
    // this buff.
    sure.AttachRateEquation = 100;
    sure.ValueType = Buff::kVALUE::AddUp;
    sure.Value = 10;
    sure.ValueEquation = 2;
    Buff fixed;  // nothing grows: no rows
    fixed.AttachRate = 3000;
    fixed.Value = 5;
    skill.Buff = {chance, sure, fixed};
    using Row = CharacterInformationSkillLevelUpStat::Row;
    EXPECT_EQ(CharacterInformationSkillLevelUpStat::BuildRows(skill, 3, 15),
              (std::vector<Row>{{"Skill level", "3", "4"}, {"Chance", "53%", "54%"}, {"Effect", "11.5%", "12%"}, {"Effect", "16", "18"},
                                {"SP spent", "30", ""}}));
    // The sign of the resource picks the label and the number is shown without it: -30 is spent,
    // 20 is gained. At level 15 the flat value is 10 + 15 * 2 = 40, and the column after stays
    // empty because 15 is also the maximum.
    skill.ResourceSp = 20;
    skill.Buff = {sure};
    EXPECT_EQ(CharacterInformationSkillLevelUpStat::BuildRows(skill, 15, 15),
              (std::vector<Row>{{"Skill level", "15", ""}, {"Effect", "40", ""}, {"SP gained", "20", ""}}))
        << "nothing after at the maximum";
}

TEST_F(CharacterGrowthWidgetsTest, TheSlotGroupCountsTouchesThroughItsOwnersList) {
    SetItem(120103, 7);
    SetItem(120101, 2);
    std::vector<std::shared_ptr<UserItemData>> chosen;
    // The chosen items are separate records that start at a count of 0; the owned amounts, 7 and
    // 2, are in the player's data. A slot's text pairs the two.
    for (int id : {120103, 120101, 120102}) chosen.push_back(std::make_shared<UserItemData>(id));
    CharacterInformationUpgradeSlotGroup group;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI("Slot");
        auto* slot = obj->AddComponent<CharacterInformationUpgradeMaterialSlot>();
        slot->m_TextOfCount = NewText("Count");
        slot->m_ObjectOfMinus = engine::SceneObject::CreateUI("Minus");
        slot->m_ObjectOfMinus->SetActive(false);
        group.m_ListOfExpItemSlot.emplace_back(slot);
    }
    // Hands back the shared record itself, so a count changed through it is seen by the list the
    // group reads. It gives null for an id that was not chosen, and the callbacks below use the
    // result unchecked, so the slots may carry listed ids only.
    const auto find = [&](int id) {
        for (auto& item : chosen)
            if (item->tid == id) return item;
        return std::shared_ptr<UserItemData>();
    };
    // The group gets three callbacks: one to add, one to take away and one to fetch the list. A
    // touch therefore changes the count in chosen, and the slot's text has to show the new number
    // after that.
    group.InitSlotCallback([&](std::shared_ptr<UserElementData> item) { ++find(item->INDEX())->count; },
                           [&](std::shared_ptr<UserElementData> item) { --find(item->INDEX())->count; }, [&] { return chosen; });
    group.UpdateUI(nullptr);
    CharacterInformationUpgradeMaterialSlot* first = group.m_ListOfExpItemSlot[0].Get();
    EXPECT_EQ(first->CountText(), Pair(0, 7));
    EXPECT_EQ(group.m_ListOfExpItemSlot[1]->CountText(), Pair(0, 2));
    first->OnTouch();
    first->OnTouch();
    EXPECT_EQ(chosen[0]->count, 2);
    EXPECT_EQ(first->CountText(), Pair(2, 7));
    EXPECT_TRUE(first->IsMinusShown());
    // Two were chosen, so the first minus leaves one and the minus button stays; the second
    // reaches 0 and hides it.
    first->OnTouchMinus();
    EXPECT_TRUE(first->IsMinusShown()) << "one is still chosen";
    first->OnTouchMinus();
    EXPECT_EQ(first->CountText(), Pair(0, 7));
    EXPECT_FALSE(first->IsMinusShown());
    EXPECT_EQ(chosen[1]->count, 0) << "the other slots are untouched";
}

} // namespace
