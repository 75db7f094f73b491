/*
 * Opens the enemy information screen on a stage's table data and follows one selection through it.
 * Choosing a monster, by a tap on its slot or through OnSelectSlot, sets the level, weaknesses,
 * picture and skill rows, and the rows create the buff icons that open a tooltip. Expected texts
 * are fetched from TextManager by index, so the checks do not depend on the wording. Layout,
 * fades, hide clips and the removal of objects need frames to run, while other changes must be
 * visible at once.
 */
#include "client/stage/StageFixture.h"

#include "client/battle/BattlePopupTemplates.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/services/render/GrayscaleControl.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "client/battle/enemy/EnemyList.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "engine/input/InputDriver.h"

namespace {
constexpr int kWAVE_STAGE = 201003;  // three waves; the third has boss 309 (actor 19003) at level 9
}

class EnemyInfoTest : public StageTest {
protected:
    // The screen is destroyed and given a frame to go away before the base fixture takes down what
    // lies beneath it.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<EnemyInformation>();
        Frame(1.0f / 60);
        StageTest::TearDown();
    }
    // The screen is shown before it is filled, and a frame passes before it is looked up. The
    // result is null if no screen came up, so callers check it first.
    EnemyInformation* OpenEnemies(int stageIndex = kWAVE_STAGE) {
        const StageSeqData* stage = Tables().GetStageSeqData(stageIndex);
        PrefabCreator::CreateBundleSUI<EnemyInformation>([stage](EnemyInformation* screen) {
            screen->Show();
            screen->UpdatePopup(stage);
        });
        Frame(1.0f / 60);
        return Get<EnemyInformation>();
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    // Looks at the object's own active flag and not at its parents, so a row's part can count as
    // shown while the skill tab around it is closed.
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
    // Moves the selection from 301 to the boss, so anything left over from 301 would show up in
    // the checks below.
    enemies->OnSelectSlot(boss, 9);
    EXPECT_EQ(Text(enemies->m_EnemyLevel), TextManager::Instance()->GetBundleTextFormating(EnemyInformation::kTEXT_LEVEL, {9}));
    std::vector<int> weak;
    // Every element has an icon all the time and selection only switches them on or off, so the
    // weaknesses are read by collecting the active ones.
    for (int e = 0; e <= static_cast<int>(kELEMENTAL::Handling); ++e)
        if (Shown(enemies->WeaknessIcon(static_cast<kELEMENTAL>(e)))) weak.push_back(e);
    EXPECT_EQ(weak, (std::vector<int>{2, 7})) << "301's own weaknesses are hidden again";
    ASSERT_EQ(enemies->SkillRows().size(), 2u) << "19003 has a normal attack and one active skill";
    EXPECT_EQ(Text(enemies->SkillRows()[0]->m_TypeText), TextManager::Instance()->GetBundleText(310009));
    EXPECT_EQ(enemies->SkillRows()[1]->m_Level, boss->PassiveSkillLevel) << "described at the passive skill level";
}

// Actor 10101: normal attack, one active, ultimate and passive; Active2S and
// Active3S are 0. The active and the passive attach a buff each.
TEST_F(EnemyInfoTest, SkillRowsSkipEmptyIdsAlternateBackgroundsAndShowBuffsOnlyForSkillsWithSome) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    // A spawner filled in by hand puts actor 10101 on the screen without needing a stage that
    // contains it.
    SpawnerMonData spawner;
    spawner.Index = 1;
    spawner.ActorID = 10101;
    spawner.PassiveSkillLevel = 2;
    enemies->OnSelectSlot(&spawner, 5);
    const std::vector<EnemySkillInformation*>& rows = enemies->SkillRows();
    // Only skills with an id get a row: normal, one active, ultimate and passive make 4, and the
    // two ids of 0 leave no gap.
    ASSERT_EQ(rows.size(), 4u);
    const int types[] = {310009, 310010, 310011, 310008};
    const bool buffs[] = {false, true, false, true};
    for (size_t n = 0; n < rows.size(); ++n) {
        // m_Order starts at 1 and counts the rows shown, so the ultimate is third even though two
        // empty active ids come before it.
        EXPECT_EQ(rows[n]->m_Order, static_cast<int>(n + 1));
        EXPECT_EQ(Text(rows[n]->m_TypeText), TextManager::Instance()->GetBundleText(types[n])) << n;
        // The index starts at 0 while odd and even refer to the order from 1, so index 0 is row 1
        // and takes the odd background.
        const engine::Color expected = n % 2 == 0 ? rows[n]->m_OddBackground : rows[n]->m_EvenBackground;
        EXPECT_EQ(rows[n]->m_Background->GetColor(), expected) << n;
        EXPECT_EQ(Shown(rows[n]->m_BuffSlotLayout.Get()), buffs[n]) << n;
        EXPECT_EQ(rows[n]->BuffSlots().size(), buffs[n] ? 1u : 0u) << n;
    }
    // If both backgrounds were the same colour, the alternation check above would pass without
    // proving anything.
    EXPECT_NE(rows[0]->m_OddBackground, rows[0]->m_EvenBackground);
    ASSERT_NE(rows[1]->BuffSlots()[0]->m_BuffData, nullptr);
    EXPECT_EQ(rows[1]->BuffSlots()[0]->m_BuffData->Index, 3002);
}

TEST_F(EnemyInfoTest, OnlyNormalActiveSpecialAndThePassivesHaveATypeText) {
    const std::pair<kSkillType, int> cases[] = {
        {kSkillType::Normal, 310009},        {kSkillType::Active, 310010}, {kSkillType::Special, 310011},
        {kSkillType::Passive_Always, 310008}, {kSkillType::Passive_SelfTurn, 310008}, {kSkillType::Guiding, 0},
        {kSkillType::Burst, 0},              {kSkillType::Weak, 0},       {kSkillType::None, 0},
    };
    // An index of 0 means the type has no text, and both passive types share 310008.
    for (const auto& [type, text] : cases) EXPECT_EQ(EnemySkillInformation::TypeTextIndex(type), text) << static_cast<int>(type);
}

// 201003's third wave holds its boss second; 101005 leaves positions empty.
TEST_F(EnemyInfoTest, WaveListsPutBossesFirstSkipEmptyPositionsAndFitTheirSlots) {
    // Each inner list is one wave in display order. In the third wave of 201003 the boss 309 moves
    // to the front while 301 and 303 keep their order, and the last wave of 101005 is left with a
    // single slot.
    const std::pair<int, std::vector<std::vector<int>>> cases[] = {
        {201003, {{301, 302}, {302, 303, 301}, {309, 301, 303}}},
        {101005, {{302, 303, 302}, {309}}},
    };
    for (const auto& [stage, waves] : cases) {
        EnemyInformation* enemies = OpenEnemies(stage);
        ASSERT_NE(enemies, nullptr);
        // A further frame lets the layout settle before the heights are compared.
        Frame(1.0f / 60);
        ASSERT_EQ(enemies->Lists().size(), waves.size()) << stage;
        for (size_t w = 0; w < waves.size(); ++w) {
            EnemyList* list = enemies->Lists()[w];
            // Waves are counted from 0 in the list and from 1 in the text.
            EXPECT_EQ(Text(list->m_WaveText), TextManager::Instance()->GetBundleTextFormating(EnemyList::kTEXT_WAVE, {static_cast<int>(w + 1)}));
            std::vector<int> shown;
            for (EnemyListSlot* slot : list->Slots()) {
                shown.push_back(slot->SpawnerData()->Index);
                EXPECT_EQ(Active(slot->m_RootBossIcon.Get()), slot->SpawnerData()->IsBoss) << stage << " " << slot->SpawnerData()->Index;
                EXPECT_EQ(slot->WeakList().size(), slot->SpawnerData()->Weak.size());
            }
            EXPECT_EQ(shown, waves[w]) << stage << " wave " << w + 1;
            // The list grows with its grid: its height is the grid's height plus a fixed offset,
            // so a grid of 200 with an offset of 40 needs 240.
            EXPECT_FLOAT_EQ(list->GetTransform()->RectHeight(), list->m_GridRectTransform->RectHeight() + list->m_LayoutOffset);
        }
        const EnemyListSlot* first = enemies->Lists()[0]->Slots()[0];
        EXPECT_TRUE(first->m_Toggle->IsOn()) << "the first monster opens selected";
        EXPECT_EQ(enemies->Selected(), first->SpawnerData());
        // The old screen has to be gone before the next stage opens its own, or the lookup could
        // find the wrong one.
        UIInstanceManager::Instance()->Destroy<EnemyInformation>();
        Frame(1.0f / 60);
    }
}

TEST_F(EnemyInfoTest, SelectingASlotDescribesItsMonsterAndOnlyThatSlotKeepsItsToggle) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    EnemyListSlot* boss = enemies->Lists()[2]->Slots()[0];
    const std::string firstPicture = SpriteName(enemies->m_EnemyStanding.Get());
    ASSERT_TRUE(engine::InputDriver::Tap(boss->GetSceneObject()));
    // Checked first because an empty name would also differ from the first picture and let the
    // next check pass.
    EXPECT_FALSE(SpriteName(enemies->m_EnemyStanding.Get()).empty());
    EXPECT_NE(SpriteName(enemies->m_EnemyStanding.Get()), firstPicture) << "the standing picture follows the monster";
    EXPECT_EQ(enemies->Selected(), boss->SpawnerData());
    EXPECT_EQ(Text(enemies->m_EnemyLevel), TextManager::Instance()->GetBundleTextFormating(EnemyInformation::kTEXT_LEVEL, {9}));
    // The toggles are spread over several wave lists, so they are counted across all of them to
    // show that selection in one wave clears the others.
    int on = 0;
    for (EnemyList* list : enemies->Lists())
        for (EnemyListSlot* slot : list->Slots()) on += slot->m_Toggle->IsOn() ? 1 : 0;
    EXPECT_EQ(on, 1) << "one monster selected across all waves";
    EXPECT_TRUE(Active(boss->m_RootBackGradient.Get()));
    EXPECT_FALSE(Active(enemies->Lists()[0]->Slots()[0]->m_RootBackGradient.Get()));

    // An image without a GrayscaleControl counts as not grey, so the pass that turns grey on also
    // proves the control is there.
    auto grey = [](const engine::Image* image) {
        const auto* control = image ? image->GetSceneObject()->GetComponent<GrayscaleControl>() : nullptr;
        return control && control->isGrayscale;
    };
    ASSERT_EQ(boss->WeakList().size(), 2u);
    // On and then off, to show that the second call undoes the first for the picture and for both
    // weakness icons.
    for (bool on : {true, false}) {
        boss->MakeGrayScale(on);
        EXPECT_EQ(grey(boss->m_IconImage.Get()), on);
        for (const auto& icon : boss->WeakList()) EXPECT_EQ(grey(icon.Get()), on);
    }
}

TEST_F(EnemyInfoTest, TheSkillTabFadesItsListInWithAnOutCircAfterTheFrameAndSelectingAgainRestartsIt) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    EXPECT_TRUE(Active(enemies->m_EnemyInfoRoot.Get()));
    EXPECT_FALSE(Active(enemies->m_SkillInfoRoot.Get()));
    // The tap swaps the two roots, so exactly one of the tabs' contents is active at a time.
    ASSERT_TRUE(engine::InputDriver::Tap(enemies->m_SkillInfoToggle->GetSceneObject()));
    EXPECT_FALSE(Active(enemies->m_EnemyInfoRoot.Get()));
    ASSERT_TRUE(Active(enemies->m_SkillInfoRoot.Get()));
    engine::CanvasGroup* group = enemies->m_SkillInfoCanvasGroup.Get();
    EXPECT_TRUE(enemies->m_SkillInfoSizeFitter->Enabled()) << "back on once the layout is rebuilt";
    Run(EnemyInformation::kSKILL_FADE_SECONDS);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    // Selected while the skill tab is open, which has to restart the fade: the list goes
    // transparent and its size fitter off within this call, and the fitter returns a frame later.
    enemies->OnSelectSlot(Tables().GetSpawnerMonData(309), 9);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "a new monster's rows start hidden";
    EXPECT_FALSE(enemies->m_SkillInfoSizeFitter->Enabled());
    Frame(1.0f / 60);
    EXPECT_TRUE(enemies->m_SkillInfoSizeFitter->Enabled());
    // At half time out-circ gives sqrt(1 - 0.5 * 0.5), about 0.866. The bounds of 0.8 and 0.95
    // leave room for whole frames and still rule out a linear 0.5.
    Run(EnemyInformation::kSKILL_FADE_SECONDS / 2);
    // Out-circ is past 0.85 at half time, where a linear fade would be at a half.
    EXPECT_GT(group->Alpha(), 0.8f);
    EXPECT_LT(group->Alpha(), 0.95f);
    Run(EnemyInformation::kSKILL_FADE_SECONDS);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

// Boss 309's active skill attaches buff 3010, a poison.
TEST_F(EnemyInfoTest, ABuffIconOpensItsTooltipBesideItWhichATapOnItselfKeepsAndATapElsewhereCloses) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    enemies->OnSelectSlot(Tables().GetSpawnerMonData(309), 9);
    // The icon lies in the skill tab, which has to be open and faded in before the icon is tapped.
    ASSERT_TRUE(engine::InputDriver::Tap(enemies->m_SkillInfoToggle->GetSceneObject()));
    Run(EnemyInformation::kSKILL_FADE_SECONDS);
    ASSERT_EQ(enemies->SkillRows().size(), 2u);
    ASSERT_EQ(enemies->SkillRows()[1]->BuffSlots().size(), 1u);
    EnemySkillInfoBuffSlot* icon = enemies->SkillRows()[1]->BuffSlots()[0];
    EnemySkillInfoBuffTooltip* tooltip = enemies->m_BuffTooltip.Get();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(Active(tooltip));

    ASSERT_TRUE(engine::InputDriver::Tap(icon->GetSceneObject()));
    ASSERT_TRUE(Active(tooltip));
    EXPECT_EQ(tooltip->m_Slot.Get(), icon);
    EXPECT_EQ(Text(tooltip->m_BuffTitle), TextManager::Instance()->GetBundleText(47029));
    EXPECT_EQ(Text(tooltip->m_BuffDesc), TextManager::Instance()->GetBundleText(47129));
    // The tooltip sits at a fixed offset in the icon's local space. Converting it to world space
    // takes the icon's scale and position into account.
    const engine::Vector3 expected = icon->GetTransform()->TransformPoint({-28, -16, 0});
    const engine::Vector3 placed = tooltip->GetTransform()->Position();
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);

    // The tap lands on a child of the tooltip, which must count as a tap on the tooltip itself.
    // The half second that follows would be enough for a hide clip to finish.
    ASSERT_TRUE(engine::InputDriver::Tap(tooltip->m_BuffDesc->GetSceneObject()));
    Run(0.5f);
    EXPECT_TRUE(Active(tooltip)) << "a tap on the tooltip keeps it";
    ASSERT_TRUE(engine::InputDriver::Tap(enemies->m_SkillInfoToggle->GetSceneObject()));
    EXPECT_TRUE(Active(tooltip)) << "it closes with its hide clip";
    Run(0.5f);
    EXPECT_FALSE(Active(tooltip));

    // Opened again because the notice below takes another way out: it hides the tooltip with no
    // clip and no frame in between.
    ASSERT_TRUE(engine::InputDriver::Tap(icon->GetSceneObject()));
    ASSERT_TRUE(Active(tooltip));
    enemies->Notify(EnemyInformation::kNOTIFY::HideBuffTooltip);
    EXPECT_FALSE(Active(tooltip)) << "the notice hides it at once";
}

TEST_F(EnemyInfoTest, TheBuffLayoutShowsForAnyBuffEntryButIconsOnlyForEntriesWithAnIndex) {
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    ASSERT_FALSE(enemies->SkillRows().empty());
    // The same row is refilled for each case, so icons from an earlier case must be cleared away
    // as well.
    EnemySkillInformation* row = enemies->SkillRows()[0];
    auto entry = [](int index) {
        ::Buff buff;
        buff.Index = index;
        return buff;
    };
    // The layout depends on whether there are any entries and the icons on the index. Two entries
    // with index 0 show an empty layout, while 0, 3010 and 3002 show two icons in that order.
    const struct {
        std::vector<::Buff> Buffs;
        bool LayoutShown;
        std::vector<int> Icons;
    } cases[] = {
        {{}, false, {}},
        {{entry(0), entry(0)}, true, {}},
        {{entry(0), entry(3010), entry(3002)}, true, {3010, 3002}},
    };
    for (const auto& c : cases) {
        SkillData skill;
        skill.Buff = c.Buffs;
        row->UpdateSkillBuff(&skill);
        EXPECT_EQ(Shown(row->m_BuffSlotLayout.Get()), c.LayoutShown) << c.Buffs.size();
        std::vector<int> icons;
        for (EnemySkillInfoBuffSlot* icon : row->BuffSlots()) icons.push_back(icon->Buff().Index);
        EXPECT_EQ(icons, c.Icons) << c.Buffs.size();
        // BuffSlots() already holds the new icons alone, but the old objects remain children of
        // the layout until a frame has passed.
        Frame(1.0f / 60);
        EXPECT_EQ(row->m_BuffSlotLayout->ChildCount(), static_cast<int>(c.Icons.size())) << "the earlier icons are gone";
    }
}

// The same icon in the battle: a long press asks the order information popup,
// which opens the tooltip of its own for it, and the enemy screen's stays shut.
TEST_F(EnemyInfoTest, ALongPressOnABuffIconAsksTheBattlesOrderPopupForItsTooltip) {
    // The battle popups' templates have to be registered before the order popup can be created
    // from one.
    RegisterBattlePopupTemplates();
    EnemyInformation* enemies = OpenEnemies();
    ASSERT_NE(enemies, nullptr);
    enemies->OnSelectSlot(Tables().GetSpawnerMonData(309), 9);
    ASSERT_TRUE(engine::InputDriver::Tap(enemies->m_SkillInfoToggle->GetSceneObject()));
    Run(EnemyInformation::kSKILL_FADE_SECONDS);
    ASSERT_EQ(enemies->SkillRows()[1]->BuffSlots().size(), 1u);
    EnemySkillInfoBuffSlot* icon = enemies->SkillRows()[1]->BuffSlots()[0];
    // The long press is answered by this popup, so it has to be open before the icon is held.
    PrefabCreator::CreateSUI<UIBattleHudOrderInfoPopup>([](UIBattleHudOrderInfoPopup* popup) { popup->Show(); });
    Frame(1.0f / 60);
    ASSERT_NE(Get<UIBattleHudOrderInfoPopup>(), nullptr);

    // Held 0.2 seconds beyond the icon's own threshold, so the press surely counts as long.
    ASSERT_TRUE(engine::InputDriver::PressAndHold(icon->GetSceneObject(), icon->longPressThreshold + 0.2f));
    EnemySkillInfoBuffTooltip* battleTooltip = Get<EnemySkillInfoBuffTooltip>();
    ASSERT_NE(battleTooltip, nullptr);
    // Two tooltips of the same type now exist, the enemy screen's own and the battle's, and only
    // the battle's may open.
    EXPECT_NE(battleTooltip, enemies->m_BuffTooltip.Get());
    EXPECT_TRUE(Active(battleTooltip));
    EXPECT_EQ(battleTooltip->m_Slot.Get(), icon);
    EXPECT_FALSE(Active(enemies->m_BuffTooltip.Get())) << "a long press is no touch";
    // This class's TearDown names the enemy screen alone, so the battle's tooltip and popup are
    // removed here.
    UIInstanceManager::Instance()->Destroy<EnemySkillInfoBuffTooltip>();
    UIInstanceManager::Instance()->Destroy<UIBattleHudOrderInfoPopup>();
    Frame(1.0f / 60);
}
