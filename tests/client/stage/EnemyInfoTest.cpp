/*
 * Opens the enemy screen on one wave stage, selects monsters and compares what the screen then
 * shows with the tables. OpenEnemies gives each screen test a filled screen with a monster
 * selected, and OnSelectSlot then replaces that selection with a table row or a hand-made one. The
 * skill rows, weakness icons and level text are read back after the call with no frame run in
 * between. The last test needs no screen and checks the mapping from skill type to text on its
 * own.
 */
#include "StageFixture.h"

#include "client/data/tables/BattleWaveTables.h"
#include "client/stage/EnemyInformation.h"
#include "client/stage/EnemySkillInformation.h"

namespace {
constexpr int kWAVE_STAGE = 201003;  // three waves; the third has boss 309 (actor 19003) at level 9
}

class EnemyInfoTest : public StageTest {
protected:
    void TearDown() override {
        // The screen goes first, with one frame run after it, while the base fixture's world is
        // still up.
        UIInstanceManager::Instance()->Destroy<EnemyInformation>();
        Frame(1.0f / 60);
        StageTest::TearDown();
    }
    // The stage row is looked up before the screen is made and captured by the callback, which
    // shows the screen and then fills it. The result comes from Get after a frame, so the tests
    // check it for null before use.
    EnemyInformation* OpenEnemies() {
        const StageSeqData* stage = Tables().GetStageSeqData(kWAVE_STAGE);
        PrefabCreator::CreateBundleSUI<EnemyInformation>([stage](EnemyInformation* screen) {
            screen->Show();
            screen->UpdatePopup(stage);
        });
        Frame(1.0f / 60);
        return Get<EnemyInformation>();
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    // Reads the object's own flag, so an icon under an inactive parent still counts as shown; a
    // null component counts as hidden. Within this class it hides the fixture's Shown, which lists
    // a map's stages.
    static bool Shown(const engine::Component* c) { return c && c->GetSceneObject()->ActiveSelf(); }
};

TEST_F(EnemyInfoTest, SelectingAMonsterShowsItsLevelItsWeaknessesOnlyAndOneRowPerSkill) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    ASSERT_NE(enemies->Selected(), nullptr);
    EXPECT_EQ(enemies->Selected()->Index, 301) << "the first monster of the first wave opens selected";
    for (int e = 0; e <= static_cast<int>(kELEMENTAL::Handling); ++e)
        EXPECT_NE(enemies->WeaknessIcon(static_cast<kELEMENTAL>(e)), nullptr) << "an icon for every element, None too: " << e;

    const SpawnerMonData* boss = Tables().GetSpawnerMonData(309);
    ASSERT_NE(boss, nullptr);
    enemies->OnSelectSlot(boss, 9);
    // The 9 passed with the selection is the monster's level and feeds only this text here; the
    // skill row below takes its level from the spawner row.
    EXPECT_EQ(Text(enemies->m_EnemyLevel), TextManager::Instance()->GetBundleTextFormating(EnemyInformation::kTEXT_LEVEL, {9}));
    std::vector<int> weak;
    for (int e = 0; e <= static_cast<int>(kELEMENTAL::Handling); ++e)
        if (Shown(enemies->WeaknessIcon(static_cast<kELEMENTAL>(e)))) weak.push_back(e);
    EXPECT_EQ(weak, (std::vector<int>{2, 7})) << "301's own weaknesses are hidden again";
    // Asserted rather than expected, because the next lines index rows 0 and 1.
    ASSERT_EQ(enemies->SkillRows().size(), 2u) << "19003 has a normal attack and one active skill";
    EXPECT_EQ(Text(enemies->SkillRows()[0]->m_TypeText), TextManager::Instance()->GetBundleText(310009));
    EXPECT_EQ(enemies->SkillRows()[1]->m_Level, boss->PassiveSkillLevel) << "described at the passive skill level";
}

// Actor 10101: normal attack, one active, ultimate and passive; Active2S and
// Active3S are 0. The active and the passive attach a buff each.
TEST_F(EnemyInfoTest, SkillRowsSkipEmptyIdsAlternateBackgroundsAndShowBuffsOnlyForSkillsWithSome) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    SpawnerMonData spawner;
    spawner.Index = 1;
    spawner.ActorID = 10101;
    spawner.PassiveSkillLevel = 2;
    enemies->OnSelectSlot(&spawner, 5);
    const std::vector<EnemySkillInformation*>& rows = enemies->SkillRows();
    ASSERT_EQ(rows.size(), 4u);
    // In row order: normal, active, special, passive. The two ids of 0 leave no gap, so the orders
    // run from 1 to 4.
    const int types[] = {310009, 310010, 310011, 310008};
    const bool buffs[] = {false, true, false, true};
    for (size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n]->m_Order, static_cast<int>(n + 1));
        EXPECT_EQ(Text(rows[n]->m_TypeText), TextManager::Instance()->GetBundleText(types[n])) << n;
        // Orders count from 1 while n counts from 0: n = 0 is row 1 and takes the odd colour, n =
        // 1 is row 2 and takes the even one.
        const engine::Color expected = n % 2 == 0 ? rows[n]->m_OddBackground : rows[n]->m_EvenBackground;
        EXPECT_EQ(rows[n]->m_Background->GetColor(), expected) << n;
        EXPECT_EQ(Shown(rows[n]->m_BuffSlotLayout.Get()), buffs[n]) << n;
        EXPECT_EQ(rows[n]->BuffSlots().size(), buffs[n] ? 1u : 0u) << n;
    }
    // If both colours were equal, the loop above would pass without any alternation.
    EXPECT_NE(rows[0]->m_OddBackground, rows[0]->m_EvenBackground);
    ASSERT_NE(rows[1]->BuffSlots()[0]->m_BuffData, nullptr);
    EXPECT_EQ(rows[1]->BuffSlots()[0]->m_BuffData->Index, 3002);
}

TEST_F(EnemyInfoTest, OnlyNormalActiveSpecialAndThePassivesHaveATypeText) {
    // A 0 stands for no type text. Both passive kinds share 310008, while the special skill has a
    // text of its own.
    const std::pair<kSkillType, int> cases[] = {
        {kSkillType::Normal, 310009},        {kSkillType::Active, 310010}, {kSkillType::Special, 310011},
        {kSkillType::Passive_Always, 310008}, {kSkillType::Passive_SelfTurn, 310008}, {kSkillType::Guiding, 0},
        {kSkillType::Burst, 0},              {kSkillType::Weak, 0},       {kSkillType::None, 0},
    };
    for (const auto& [type, text] : cases) EXPECT_EQ(EnemySkillInformation::TypeTextIndex(type), text) << static_cast<int>(type);
}
