/*
 * Checks which table rows the overview rules put into an esper grid, in which order, and how those
 * rules tie the grid to the screens around it. Each test loads a player from JSON, then either
 * calls a rule directly on a vector of rows or opens the character screen and reaches the rule
 * through its esper list. Rules that are called directly get a null pointer as first argument, as
 * the tests of plain listing and sorting need no screen. Tests with a screen run some frames
 * before they look up the grid, a copied button or a slot.
 */
#include "client/stage/StageFixture.h"

#include "client/data/player/UserFormationData.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/features/formation/OverviewRule.h"
#include "client/features/formation/UICharOverviewWidgets.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/data/tables/GachaTables.h"

// The current formation index and the ready formation are static state that outlives a single
// test, so both ends of the fixture reset the ready formation. Without that, a formation edited in
// one test could show up in the next.
class OverviewRuleTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        RegisterCharacterScreens();
        DataManager::Instance()->SetCurrentFormationIndex(0);
        UserFormationData::SetReadyFormation(nullptr);
    }
    void TearDown() override {
        // The screens go first and get one frame to finish, and only then are the grid's static
        // events cleared. Clearing them earlier would take the handlers away from screens that are
        // still closing.
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
        CharacterGridListPopup::OnBack.Clear();
        CharacterGridListPopup::OnShow.Clear();
        CharacterGridListPopup::OnHide.Clear();
        UserFormationData::SetReadyFormation(nullptr);
        StageTest::TearDown();
    }
    // Espers as "tid:level" with a trailing "*" for a favourite.
    static void Espers(const std::vector<std::tuple<int, int, bool>>& espers, const std::string& form = "[0, 0, 0, 0]") {
        // Each tuple is tid, level and favourite. The esper id is "e" plus the tid, so listing a
        // tid twice would give two records with the same id. The form holds one tid per slot, with
        // 0 for an empty slot: "[10101, 0, 10102, 0]" fills the first and third.
        std::string list;
        for (const auto& [tid, level, favourite] : espers)
            list += (list.empty() ? "" : ",") + std::string(R"({"esperId": "e)") + std::to_string(tid) + R"(", "tid": )" +
                    std::to_string(tid) + R"(, "level": )" + std::to_string(level) + R"(, "isFavorite": )" +
                    (favourite ? "true" : "false") + "}";
        // Drops the formations of an earlier call, so that a test that loads its player twice
        // starts from the form given here.
        User().formationInfoList.reset();
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 30}, "stageList": [], "esperList": [)" + list +
            R"(], "formationList": [{"num": 0, "name": "Main", "form": )" + form + "}]}"));
    }
    // A null row becomes -1, so it shows up as a mismatch in the comparison instead of crashing
    // the test.
    static std::vector<int> Ids(const std::vector<const ActorData*>& rows) {
        std::vector<int> ids;
        for (const ActorData* row : rows) ids.push_back(row ? row->Index : -1);
        return ids;
    }
};

TEST_F(OverviewRuleTest, TheLobbyListsFavouritesFirstThenGradeThenLevel) {
    // 10104 is grade 3, 10101 and 10105 grade 5, 10102 grade 4.
    Espers({{10101, 1, false}, {10102, 9, false}, {10104, 1, true}, {10105, 2, false}});
    // The vector starts with 10108, which the player does not own. It would still be there if the
    // rule appended its rows to the ones it was given.
    OverviewRuleForLobby lobby(nullptr);
    std::vector<const ActorData*> rows{TableManager::Instance()->GetActorData(10108)};
    lobby.RefreshVerticalScroll(rows);
    // 10104 leads as the favourite in spite of its grade 3. Of the two grade 5 espers, 10105 at
    // level 2 comes before 10101 at level 1. 10102 has the highest level, 9, but its grade 4 puts
    // it last, which shows that grade is compared before level.
    EXPECT_EQ(Ids(rows), (std::vector<int>{10104, 10105, 10101, 10102})) << "the list is refilled, not appended to";
}

TEST_F(OverviewRuleTest, TheFormationListsItsFourSlotsWithAStandInPerEmptySlot) {
    Espers({{10101, 1, false}, {10102, 1, false}}, "[10101, 0, 10102, 0]");
    OverviewRuleForFormation formation(nullptr, 0, false);
    std::vector<const ActorData*> rows;
    formation.RefreshVerticalScroll(rows);
    // This has to be an assertion that stops the test, because the lines below index the rows
    // directly.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Index, 10101);
    EXPECT_EQ(rows[1], BattleReadySlot::EmptyActor(1));
    EXPECT_EQ(rows[2]->Index, 10102);
    EXPECT_EQ(rows[3], BattleReadySlot::EmptyActor(3));
    EXPECT_TRUE(BattleReadySlot::IsEmptyActor(rows[3]));
}

// The guide card's copy over the grid opens the guide screen of the picked
// esper; leaving the character screen afterwards has the battle-ready popup
// redraw its formation, and leaving without it does not.
TEST_F(OverviewRuleTest, TheGuideCardMarksTheFormationDirtyAndTheReleaseRedrawsTheBattleReadyPopup) {
    // Both turns do the same except for the touch on the card, so the first turn is the control:
    // it proves that the redraw comes from the card and not from closing the screen. Each turn
    // reloads the player and destroys its popup at the end.
    for (bool touchCard : {false, true}) {
        Espers({{10101, 1, false}, {10102, 1, false}, {10104, 1, false}}, "[10101, 0, 0, 0]");
        PrefabCreator::CreateBundleSUI<BattleReadyPopup>([](BattleReadyPopup* ready) {
            ready->UpdatePopup(TableManager::Instance()->GetStageSeqData(101002));
            ready->Show();
        });
        Frame(1.0f / 60);
        BattleReadyPopup* ready = Get<BattleReadyPopup>();
        ASSERT_NE(ready, nullptr);
        PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* screen) {
            // Opens the screen on the empty second slot, the way a player would come to fill it,
            // and then brings up the grid that carries the card's copy.
            screen->UpdateFormation(BattleReadySlot::EmptyActor(1), false, false);
            screen->Notify(CharacterInformation::kNOTIFY::ShowEsperGrid);
        });
        CharacterInformation* screen = Get<CharacterInformation>();
        ASSERT_NE(screen, nullptr);
        Run(0.3f);
        CharacterGridListPopup* grid = screen->m_EsperList->GridListPopup();
        ASSERT_NE(grid, nullptr);
        engine::SceneObject* card = grid->CloneButton(OverviewRuleForFormation::kCLONE_GUIDE_CARD);
        ASSERT_NE(card, nullptr) << touchCard;
        if (touchCard) {
            ASSERT_NE(grid->Slot(10102), nullptr);
            // Slots are looked up by tid. The toggle makes 10102 the grid's current esper, and
            // this must happen before the card is pressed, because the guide screen opens for the
            // esper that is picked.
            grid->Slot(10102)->SetToggle(true);
            ASSERT_EQ(grid->CurrentEsperIndex(), 10102);
            card->GetComponent<engine::Button>()->OnClick().Invoke();
            Frame(1.0f / 60);
            GuideInformation* guides = Get<GuideInformation>();
            ASSERT_NE(guides, nullptr);
            EXPECT_EQ(guides->GetSceneObject()->ActiveSelf(), true);
            // The guide screen is closed again before the flag is read, so the mark has to outlast
            // the guide screen that the touch opened.
            UIInstanceManager::Instance()->Destroy<GuideInformation>();
            Frame(1.0f / 60);
        }
        // The list hands out its rule as the base type, and the dirty flag is read through the
        // formation rule. The cast also confirms that this screen was given that kind of rule.
        auto* rule = dynamic_cast<OverviewRuleForFormation*>(screen->m_EsperList->Rule());
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->IsFormationDirty(), touchCard);

        // A change the popup has not drawn yet shows once it is told to reload.
        UserFormationData::ReadyFormation()->SetFormationValue(2, 10102);
        // Destroying the character screen is the release under test. The popup stays open beneath
        // it, so the pointer taken earlier can still be used to read its slots.
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame(1.0f / 60);
        const ActorData* third = ready->BattleReadySlots()[2]->GetActorData();
        const bool redrawn = third && !BattleReadySlot::IsEmptyActor(third) && third->Index == 10102;
        EXPECT_EQ(redrawn, touchCard);
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}

TEST_F(OverviewRuleTest, SortingLeavesOutRowsThePlayerDoesNotOwnAndKeepsTheRowsGiven) {
    Espers({{10101, 1, false}, {10104, 1, true}});
    OverviewRuleForLobby lobby(nullptr);
    const ActorData* owned = TableManager::Instance()->GetActorData(10101);
    // The four rows cover the cases: 10108 is not owned, 10101 is owned, one is null, and 10104 is
    // an owned favourite. The first and third are dropped and the favourite moves to the front.
    std::vector<const ActorData*> rows{TableManager::Instance()->GetActorData(10108), owned, nullptr,
                                       TableManager::Instance()->GetActorData(10104)};
    lobby.SortEsperData(rows);
    EXPECT_EQ(Ids(rows), (std::vector<int>{10104, 10101}));
    // The surviving entry is the same table row that went in, not another object with an equal id.
    EXPECT_EQ(rows[1], owned);
}

// The formation screen's details page lies under the grid: copies of its four
// buttons take the touches over it while the grid is open, and go with it.
TEST_F(OverviewRuleTest, TheDetailPageButtonsHaveCopiesOverTheGridThatPressThemUntilTheGridHides) {
    Espers({{10101, 1, false}, {10102, 1, false}}, "[10101, 0, 0, 0]");
    PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* screen) {
        screen->UpdateFormation(TableManager::Instance()->GetActorData(10101), false, false);
        screen->Notify(CharacterInformation::kNOTIFY::ShowEsperGrid);
    });
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    Run(0.3f);
    CharacterGridListPopup* grid = screen->m_EsperList->GridListPopup();
    CharacterInformationDetailPage* detail = screen->m_RightTab->m_EsperInfoPage.Get();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(detail, nullptr);
    // The tags are the names under which the grid keeps its copies, so they have to match the
    // names used when the copies are made.
    const std::pair<const char*, engine::Button*> covered[] = {
        {"TypeButton", detail->TypeButton.Get()},
        {"FavoriteButton", detail->FavoriteButton.Get()},
        {"StatInfoButton", detail->StatInfoButton.Get()},
        {"PromotionButton", detail->PromotionButton.Get()},
    };
    for (const auto& [tag, button] : covered) {
        ASSERT_NE(button, nullptr) << tag;
        engine::SceneObject* copy = grid->CloneButton(tag);
        ASSERT_NE(copy, nullptr) << tag;
        int presses = 0;
        // The listener sits on the original button while the press goes to the copy, so a count of
        // 1 means the copy passed on exactly one press.
        button->OnClick().AddListener([&presses] { ++presses; });
        copy->GetComponent<engine::Button>()->OnClick().Invoke();
        EXPECT_EQ(presses, 1) << tag;
        // The listener refers to a counter that lives for one turn of the loop, so it must be gone
        // before the turn ends. The call removes the button's other listeners too, and nothing
        // later in the test presses that button.
        button->OnClick().RemoveAllListeners();
    }
    grid->Hide();
    Frame(1.0f / 60);
    for (const auto& [tag, button] : covered) EXPECT_EQ(grid->CloneButton(tag), nullptr) << tag;
    EXPECT_EQ(grid->CloneButton(OverviewRuleForFormation::kCLONE_GUIDE_CARD), nullptr);
}

// A banner led by a guide previews only its esper sub characters, by grade and
// then table id, at level 1 or, with the maximum-level preview on, at the last cap.
TEST_F(OverviewRuleTest, APreviewListsTheBannersEspersAtLevelOneOrTheirLastLevelCap) {
    Espers({{10101, 1, false}});
    GachaData gacha;
    gacha.MainCharacterType = UserCharacterData::kCLASS::Guide;
    gacha.MainCharacterID = 20101;
    gacha.SubCharacterType = UserCharacterData::kCLASS::Esper;
    // The ids are given out of order so that the rule has to sort them. None of them is owned: the
    // player's only esper is 10101, which must not appear in the preview, and neither must the
    // guide 20101.
    for (int id : {10102, 10105, 10103}) {
        GachaData::SubCharacter sub;
        sub.Index = id;
        gacha.SubCharacterID.push_back(sub);
    }
    const ActorData* target = TableManager::Instance()->GetActorData(10105);
    PrefabCreator::CreateBundleSUI<CharacterInformation>([&](CharacterInformation* s) { s->UpdatePreview(&gacha, target); });
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    Run(0.3f);
    OverviewRule* rule = screen->m_EsperList->Rule();
    ASSERT_NE(dynamic_cast<OverviewRuleForPreview*>(rule), nullptr);
    std::vector<const ActorData*> rows;
    rule->RefreshVerticalScroll(rows);
    EXPECT_EQ(Ids(rows), (std::vector<int>{10105, 10102, 10103}));

    // Loads the records anew on each call, so the same helper shows the levels before and after
    // the toggle. It keeps the tid beside the level to check that the records follow the order of
    // the rows.
    auto levels = [&] {
        std::vector<std::shared_ptr<UserEsperData>> records;
        rule->LoadAllEsperData(records);
        std::vector<std::pair<int, int>> out;
        for (const auto& record : records) out.emplace_back(record->tid, record->LEVEL());
        return out;
    };
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{10105, 1}, {10102, 1}, {10103, 1}}));
    screen->m_RightTab->m_PreviewToggles[0].LevelToggle->SetIsOn(true);
    ASSERT_TRUE(screen->m_RightTab->IsMaxLevel());
    // The sample's espers share the level-limit row whose last cap is 50.
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{10105, 50}, {10102, 50}, {10103, 50}}));
}

TEST_F(OverviewRuleTest, TheOverviewStatShowsValuesThroughItsFormatADashForAnEmptySlotAndKeepsItsTextOtherwise) {
    // The widgets are built on a bare object with just the parts they write to, so no screen is
    // needed.
    engine::SceneObject* object = engine::SceneObject::CreateUI("Stat");
    auto* stat = object->AddComponent<UICharOverviewStatSlot>();
    stat->m_StatText = object->AddComponent<engine::Text>();
    stat->m_StatFormat = "{0:N0} ATK";
    stat->UpdateText(1234.0f);
    EXPECT_EQ(stat->m_StatText->GetText(), "1,234 ATK");
    stat->UpdateText(TableManager::Instance()->GetActorData(10101));
    EXPECT_EQ(stat->m_StatText->GetText(), "1,234 ATK") << "a real row leaves the text";
    // The cast picks the overload for guide data. A null without a type would not tell the
    // compiler which pointer overload is meant.
    stat->UpdateText(static_cast<const UserGuideData*>(nullptr));
    EXPECT_EQ(stat->m_StatText->GetText(), "1,234 ATK");
    stat->UpdateText(BattleReadySlot::EmptyActor(2));
    EXPECT_EQ(stat->m_StatText->GetText(), UICharOverviewStatSlot::kEMPTY_TEXT);

    auto* step = object->AddComponent<UICharOverviewPromotionLevel>();
    step->m_Icon = object->AddComponent<engine::Image>();
    // Goes on, off and on again, so the enabled colour has to be set back and not merely left over
    // from the start.
    for (bool on : {true, false, true}) {
        step->UpdateLevel(on);
        EXPECT_EQ(step->m_Icon->GetColor(), on ? step->m_EnableColor : step->m_DisableColor) << on;
    }
    engine::Object::DestroyImmediate(object);
}
