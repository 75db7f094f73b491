/*
 * Checks the daily dungeons from the group mapping in the tables up to their screens: the hub page
 * with its cards, the stage screen with banner, stage chain and tabs, and the popup that lists
 * characters by team. Clears or owned characters go into the user data first, since the screens
 * and the static helpers derive their content from it. A hub card opens the stage screen and hides
 * the hub, and closing that screen shows the hub again. Screens live in a shared manager, so the
 * loops that open one per case destroy it and run a frame before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StageFixture.h"
#include "client/support/TutorialTestStep.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/UIGradient.h"
#include "client/stage/DailyDungeonCharacterList.h"
#include "client/stage/DailyDungeonList.h"
#include "client/stage/DailyDungeonStage.h"

namespace {

using kSUB = DungeonSubGroupData::kSUB_GROUP;
using kMAIN = DungeonMainGroupData::kMAIN_GROUP;
using kDUNGEON = DungeonGroupData::KDUNGEON_GROUP;

// The sample's esper promotion dungeon: sub group 11 (team 1) holds stages
// 303001 and 303002, sub group 12 (team 2) stage 304001. 303001 gives item
// 130101 on its first clear and 120106 and gold on every clear; 303002 gives
// 130101 and 120106 again.
class DailyDungeonTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        SeeContentTutorials(User());
    }
    // Fills the screen before showing it, then runs one frame because the lines between stage
    // nodes are only made at the end of a frame. For a sub group that the tables lack, the screen
    // closes itself; such callers must ignore the returned pointer and look the screen up again.
    static DailyDungeonStage* OpenStage(kSUB sub) {
        DailyDungeonStage* stage = PrefabCreator::CreateBundleSUI<DailyDungeonStage>([sub](DailyDungeonStage* s) {
            s->UpdateUI(sub);
            s->Show();
        });
        Frame(1.0f / 60);
        return stage;
    }
    static std::vector<int> StageIds(const DailyDungeonStage& stage) {
        std::vector<int> ids;
        // A slot without stage data yields 0, so it shows up in a comparison instead of being
        // skipped.
        for (StageSlot* slot : stage.StageSlots()) ids.push_back(slot->SeqData ? slot->SeqData->Index : 0);
        return ids;
    }
    // Tells which tabs are present at all, by their root objects. Whether a tab is the selected
    // one is a separate question, answered by On.
    static std::vector<bool> Shown(const std::vector<engine::Ref<DailyDungeonStageToggleSlot>>& tabs) {
        std::vector<bool> shown;
        for (const auto& tab : tabs) shown.push_back(tab->GetSceneObject()->ActiveSelf());
        return shown;
    }
    // Both pictures have to agree, so a tab that shows its on and off states together doesn't
    // count as selected.
    static bool On(const DailyDungeonStageToggleSlot& tab) { return tab.m_ObjectOfOn->ActiveSelf() && !tab.m_ObjectOfOff->ActiveSelf(); }
};

TEST_F(DailyDungeonTest, SubGroupsMapToTheirMainAndDungeonGroupsAndAnythingElseToNone) {
    // The grouped values run from 11 to 16, 21 to 26 and 31 to 36, and the cases take both ends of
    // each run. 4, 17 and 37 lie just past a run and must map to None, as must 0 and -1.
    const struct {
        int Sub;
        kMAIN Main;
        kDUNGEON Dungeon;
    } cases[] = {{1, kMAIN::Gold, kDUNGEON::Gold},          {2, kMAIN::EsperExp, kDUNGEON::Esper},
                 {3, kMAIN::GuideExp, kDUNGEON::Guide},     {11, kMAIN::EsperPromotion, kDUNGEON::Esper},
                 {16, kMAIN::EsperPromotion, kDUNGEON::Esper}, {21, kMAIN::EsperSkill, kDUNGEON::Esper},
                 {26, kMAIN::EsperSkill, kDUNGEON::Esper},  {31, kMAIN::GuidePromotion, kDUNGEON::Guide},
                 {36, kMAIN::GuidePromotion, kDUNGEON::Guide}, {0, kMAIN::None, kDUNGEON::None},
                 {4, kMAIN::None, kDUNGEON::None},          {17, kMAIN::None, kDUNGEON::None},
                 {37, kMAIN::None, kDUNGEON::None},         {-1, kMAIN::None, kDUNGEON::None}};
    for (const auto& c : cases) {
        // Plain ints are cast so that values outside the groups can be passed in as well; the
        // mapping has to cope with them and return None.
        const auto sub = static_cast<kSUB>(c.Sub);
        EXPECT_EQ(TableManager::SubToUpperMainGroup(sub), c.Main) << c.Sub;
        EXPECT_EQ(TableManager::SubToUpperDungeonGroup(sub), c.Dungeon) << c.Sub;
    }
    using T = DailyDungeonStage::DungeonType;
    // Espers and guides share a type where the content is alike: both experience groups are Exp
    // and both promotion groups are Promotion.
    const std::pair<kMAIN, T> types[] = {{kMAIN::Gold, T::Gold},           {kMAIN::EsperExp, T::Exp},      {kMAIN::GuideExp, T::Exp},
                                         {kMAIN::EsperPromotion, T::Promotion}, {kMAIN::GuidePromotion, T::Promotion},
                                         {kMAIN::EsperSkill, T::Skill}};
    for (const auto& [main, type] : types) EXPECT_EQ(DailyDungeonStage::GetDungeonType(main), type) << static_cast<int>(main);
}

TEST_F(DailyDungeonTest, TheBannerListsEachItemOnceAndTheChainShowsTheClearedStagesAndOneMore) {
    using Items = std::vector<std::pair<int, bool>>;
    // A banner flag stays true while no cleared stage gives the item. Clearing 303001 turns all
    // three off, since it gives each of them, while 303002 alone leaves gold (1001001) on. The
    // chain holds the cleared stages from the start plus the next one: nothing cleared gives
    // 303001 only, and with both cleared there is no third to add.
    const struct {
        std::vector<std::pair<int, std::string>> Clears;
        Items Banner;
        std::vector<int> Chain;
    } cases[] = {
        {{}, {{130101, true}, {120106, true}, {1001001, true}}, {303001}},
        {{{303001, "000"}}, {{130101, false}, {120106, false}, {1001001, false}}, {303001, 303002}},
        {{{303001, "000"}, {303002, "000"}}, {{130101, false}, {120106, false}, {1001001, false}}, {303001, 303002}},
        // A later stage cleared alone marks what it gives; the chain still stops after the first stage.
        {{{303002, "000"}}, {{130101, false}, {120106, false}, {1001001, true}}, {303001}},
    };
    for (const auto& c : cases) {
        Clears(c.Clears);
        // The static helpers are checked first and the open screen after them against the same
        // expected values, so a failure shows whether the rules or the display went wrong.
        EXPECT_EQ(DailyDungeonStage::BannerItems(kSUB::EsperPromotionTeam1), c.Banner) << c.Clears.size();
        std::vector<int> chain;
        for (const DungeonStageGroupData* row : DailyDungeonStage::ReachedStages(kSUB::EsperPromotionTeam1)) chain.push_back(row->StageID);
        EXPECT_EQ(chain, c.Chain) << c.Clears.size();

        DailyDungeonStage* stage = OpenStage(kSUB::EsperPromotionTeam1);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(StageIds(*stage), c.Chain);
        Items shown;
        for (DailyDungeonBannerItemSlot* slot : stage->RewardSlots()) shown.emplace_back(slot->Data(), slot->m_ObjectOfEnable->ActiveSelf());
        EXPECT_EQ(shown, c.Banner);
        // The nodes are joined at the end of the frame, each to the next.
        const std::vector<StageSlot*> nodes = stage->StageSlots();
        // Each node holds the line to its successor, found by the successor's stage index. With a
        // single stage the loop doesn't run, and the check below, that the last node has no line,
        // is the only one left.
        for (size_t i = 0; i + 1 < nodes.size(); ++i) EXPECT_NE(nodes[i]->LineConnector(nodes[i + 1]->SeqData->Index), nullptr) << i;
        EXPECT_EQ(nodes.back()->LineConnectorCount(), 0u);
        UIInstanceManager::Instance()->Destroy<DailyDungeonStage>();
        Frame(1.0f / 60);
    }
}

TEST_F(DailyDungeonTest, TabsTeamButtonAndTeamRulesFollowTheSubGroupAndItsMainGroup) {
    // The tabs on show are those the sample's tables have rows for: one main group for gold, two
    // for the espers, and two teams for promotion. An index of -1 means that no team tab is
    // selected, which is the case for groups without teams.
    const struct {
        kSUB Sub;
        std::vector<bool> MainTabs;
        int MainOn;
        bool TeamArea;
        std::vector<bool> TeamTabs;
        int TeamOn;
        bool TeamButton;
    } cases[] = {
        {kSUB::Gold, {true, false, false}, 0, false, {false, false, false, false, false, false}, -1, false},
        {kSUB::EsperExp, {true, true, false}, 0, false, {false, false, false, false, false, false}, -1, false},
        {kSUB::EsperPromotionTeam1, {true, true, false}, 1, true, {true, true, false, false, false, false}, 0, true},
        {kSUB::EsperPromotionTeam2, {true, true, false}, 1, true, {true, true, false, false, false, false}, 1, true},
    };
    for (const auto& c : cases) {
        DailyDungeonStage* stage = OpenStage(c.Sub);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->SubGroup(), c.Sub);
        EXPECT_EQ(Shown(stage->m_ListOfDungeonToggle), c.MainTabs) << static_cast<int>(c.Sub);
        // The tab index is the position of the main group within its dungeon group, so EsperExp is
        // 0 and EsperPromotion is 1, whichever team was opened.
        EXPECT_TRUE(On(*stage->m_ListOfDungeonToggle[static_cast<size_t>(c.MainOn)])) << static_cast<int>(c.Sub);
        EXPECT_EQ(stage->m_ObjectOfTeamToggle->ActiveSelf(), c.TeamArea) << static_cast<int>(c.Sub);
        EXPECT_EQ(stage->m_ObjectOfTeamEffect->ActiveSelf(), c.TeamArea) << static_cast<int>(c.Sub);
        EXPECT_EQ(Shown(stage->m_ListOfTeamToggle), c.TeamTabs) << static_cast<int>(c.Sub);
        if (c.TeamOn >= 0) {
            EXPECT_TRUE(On(*stage->m_ListOfTeamToggle[static_cast<size_t>(c.TeamOn)]));
        }
        EXPECT_EQ(stage->m_ObjectOfTeamButton->ActiveSelf(), c.TeamButton) << static_cast<int>(c.Sub);
        // Each team's rule is lit for the sub group's team only, and listed for the teams the main group has.
        for (const auto& effect : stage->m_ListOfTeamEffect) {
            const int team = static_cast<int>(effect.Type);
            // Effect types count from 1 and tab positions from 0, hence the + 1. The TeamButton
            // test comes first because a TeamOn of -1 would otherwise match an effect of type 0.
            EXPECT_EQ(effect.ObjectOn->ActiveSelf(), c.TeamButton && team == c.TeamOn + 1) << team;
            EXPECT_EQ(effect.Root->ActiveSelf(), c.TeamArea && team <= 2) << team;
        }
        // The first tab's label comes from the first main group row of the dungeon group that the
        // sub group belongs to, so it is looked up through the mapping and not written out here.
        EXPECT_EQ(stage->m_ListOfDungeonToggle[0]->m_TextOfOn->GetText(),
                  TextManager::Instance()->GetBundleText(Tables().GetDungeonMainGroupDatas(TableManager::SubToUpperDungeonGroup(c.Sub))[0]->Index_DESC));
        UIInstanceManager::Instance()->Destroy<DailyDungeonStage>();
        Frame(1.0f / 60);
    }
}

TEST_F(DailyDungeonTest, TabHandlersMoveBetweenSubGroupsByPositionAndIgnorePositionsOutsideTheLists) {
    DailyDungeonStage* stage = OpenStage(kSUB::EsperPromotionTeam1);
    ASSERT_NE(stage, nullptr);
    // Positions count from 1. The steps build on each other: each starts from the sub group the
    // one before left, and a position outside the list (0, 3, 4 or -1) must leave it unchanged.
    // Choosing main group 2 at the end gives team 1, the group's first sub group, although team 2
    // had been chosen earlier.
    const struct {
        bool Main;
        int Value;
        kSUB After;
    } steps[] = {{false, 2, kSUB::EsperPromotionTeam2}, {false, 3, kSUB::EsperPromotionTeam2}, {false, 0, kSUB::EsperPromotionTeam2},
                 {true, 1, kSUB::EsperExp},             {true, 4, kSUB::EsperExp},             {true, -1, kSUB::EsperExp},
                 {true, 2, kSUB::EsperPromotionTeam1}};
    for (const auto& s : steps) {
        if (s.Main) stage->OnToggleChangeMainGroup(s.Value);
        else stage->OnToggleChangeSubGroup(s.Value);
        EXPECT_EQ(stage->SubGroup(), s.After) << s.Main << " " << s.Value;
    }
    // A tab touched by the player goes the same way: the second team tab.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(stage->m_ListOfTeamToggle[1]->GetSceneObject())));
    EXPECT_EQ(stage->SubGroup(), kSUB::EsperPromotionTeam2);
    EXPECT_TRUE(On(*stage->m_ListOfTeamToggle[1]));
    // The stage list must have been rebuilt for team 2; a handler that only moved the tab would
    // still show team 1's stages here.
    EXPECT_EQ(StageIds(*stage), std::vector<int>{304001});
}

TEST_F(DailyDungeonTest, ASubGroupTheTablesDoNotHoldClosesTheScreenAndShowsTheHub) {
    StageChapterListFullPopup* hub = PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>(
        [](StageChapterListFullPopup* h) { h->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::DailyDungeon); });
    ASSERT_NE(hub, nullptr);
    // The hub is hidden first, so finding it active later proves that the closing stage screen
    // brought it back. It is hidden again at the end of each round for the same reason.
    hub->Hide();
    for (int sub : {0, 4, 17, 40}) {
        // The result is dropped on purpose: the screen closes itself, so the pointer may no longer
        // be valid and the test asks Get instead.
        OpenStage(static_cast<kSUB>(sub));
        Frame(1.0f / 60);
        EXPECT_EQ(Get<DailyDungeonStage>(), nullptr) << sub;
        EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf()) << sub;
        hub->Hide();
    }
}

TEST_F(DailyDungeonTest, TheHubPageListsTheDungeonGroupsAndACardOpensItsFirstSubGroupOverTheHiddenHub) {
    StageChapterListFullPopup* hub = PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>(
        [](StageChapterListFullPopup* h) { h->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::DailyDungeon); });
    ASSERT_NE(hub, nullptr);
    hub->Show();
    DailyDungeonList* page = hub->m_DailyDungeonPopup.Get();
    ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
    // One inner list for each dungeon group, so the comparison covers the grouping and the order
    // of the cards as well as which cards there are.
    std::vector<std::vector<kMAIN>> cards;
    for (DailyDungeonSlot* slot : page->Slots()) {
        cards.emplace_back();
        for (DailyDungeonContentSlot* card : slot->Cards()) cards.back().push_back(card->Data()->MainGroup);
    }
    EXPECT_EQ(cards, (std::vector<std::vector<kMAIN>>{{kMAIN::Gold}, {kMAIN::EsperExp, kMAIN::EsperPromotion}}));
    // Second group, second card: the esper promotion card. Its touch opens team 1, the first sub
    // group of that main group.
    DailyDungeonContentSlot* promotion = page->Slots()[1]->Cards()[1];
    EXPECT_EQ(promotion->m_TextOfTitle->GetText(), "Promotion Materials");
    promotion->OnTouch();
    Frame(1.0f / 60);
    DailyDungeonStage* stage = Get<DailyDungeonStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->SubGroup(), kSUB::EsperPromotionTeam1);
    // The hub is only hidden while the stage screen is open, not destroyed, so the pointer taken
    // above stays usable for the checks after the way back.
    EXPECT_FALSE(hub->GetSceneObject()->ActiveSelf());
    stage->OnTouchBack();
    Frame(1.0f / 60);
    EXPECT_EQ(Get<DailyDungeonStage>(), nullptr);
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf()) << "the stage screen's close shows the hub again";
    // Off the daily tab the page hides.
    hub->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::Chapter);
    EXPECT_FALSE(page->GetSceneObject()->ActiveSelf());
}

// ---- Character list ------------------------------------------------------------

class DailyDungeonListTest : public DailyDungeonTest {
protected:
    // Writes a whole player as JSON and parses it into the user data. Held copies (espers, guides)
    // and the ids of guides ever obtained are separate lists, so a test can make them disagree.
    // The comma goes in front of each entry but the first, which leaves an empty input as an
    // empty, still valid array.
    static void Own(const std::vector<int>& espers, const std::vector<int>& guides, const std::vector<int>& obtained) {
        std::string esperList, guideList, tids;
        for (int e : espers)
            esperList += (esperList.empty() ? "" : ",") + std::string(R"({"esperId": "e)") + std::to_string(e) + R"(", "tid": )" +
                         std::to_string(e) + R"(, "level": 1, "skillLevel": [1, 1, 1, 1]})";
        for (int g : guides)
            guideList += (guideList.empty() ? "" : ",") + std::string(R"({"guideId": "g)") + std::to_string(g) + R"(", "tid": )" +
                         std::to_string(g) + R"(, "level": 1})";
        for (int t : obtained) tids += (tids.empty() ? "" : ",") + std::to_string(t);
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 30}, "esperList": [)" + esperList + R"(], "guideList": [)" + guideList +
            R"(], "userState": {"getGuideTidList": [)" + tids + "]}}"));
    }
    // Reduces rows to their indexes in the order given, so a test can compare content and order in
    // one step.
    static std::vector<int> Indexes(const std::vector<const UserCharacterData*>& rows) {
        std::vector<int> out;
        for (const UserCharacterData* row : rows) out.push_back(row->INDEX());
        return out;
    }
    // Builds a row in memory with just the fields the sorting cases vary, so those cases don't
    // depend on the sample's tables. The type defaults to Esper; passing Enemy makes a row that
    // the rule has to leave out.
    static ActorData Esper(int index, kGRADE grade, kTEAM_TYPE team, ActorData::kTYPE type = ActorData::kTYPE::Esper) {
        ActorData row;
        row.Index = index;
        row.Grade = grade;
        row.TeamType = team;
        row.Type = type;
        return row;
    }
    static GuideData Guide(int index, kGRADE grade, kTEAM_TYPE team) {
        GuideData row;
        row.Index = index;
        row.Grade = grade;
        row.TeamType = team;
        return row;
    }
};

TEST_F(DailyDungeonListTest, TheRulesKeepTheTeamsCharactersOwnedFirstThenByGradeAndIndex) {
    using G = kGRADE;
    const kTEAM_TYPE one = static_cast<kTEAM_TYPE>(1), two = static_cast<kTEAM_TYPE>(2);
    // The rows are not in the expected order, and a team 2 row and an enemy row are mixed in, so a
    // rule that neither sorts nor filters can't pass.
    const ActorData espers[] = {Esper(5, G::SSR, one), Esper(3, G::SR, one),  Esper(4, G::SSR, one), Esper(2, G::R, one),
                                Esper(1, G::SSR, two), Esper(6, G::SSR, one, ActorData::kTYPE::Enemy)};
    const GuideData guides[] = {Guide(30, G::SSR, one), Guide(20, G::SSR, one), Guide(10, G::SR, one), Guide(40, G::SSR, two)};
    // The order is owned first, then grade from the highest, then index. With 5 (SSR) and 3 (SR)
    // owned these two lead in grade order, and 4 (SSR) and 2 (R) follow. Guides are also cut down
    // to the one grade asked for, so the SR guide 10 is missing from the SSR lists.
    const struct {
        bool IsGuide;
        std::vector<int> Owned;
        kTEAM_TYPE Team;
        G Grade;
        std::vector<int> Expected;
    } cases[] = {
        // Nothing owned: grade from highest, then index; another team and enemy rows left out.
        {false, {}, one, G::SSR, {4, 5, 3, 2}},
        // An owned R before every unowned SSR; the grade filter does not apply to espers.
        {false, {2}, one, G::R, {2, 4, 5, 3}},
        {false, {5, 3}, one, G::SSR, {5, 3, 4, 2}},
        {false, {}, two, G::SSR, {1}},
        // Guides: the grade on show only, owned first, then index.
        {true, {}, one, G::SSR, {20, 30}},
        {true, {30}, one, G::SSR, {30, 20}},
        {true, {}, one, G::SR, {10}},
        // Nothing of that team and grade: an empty list.
        {true, {}, two, G::R, {}},
        {false, {}, static_cast<kTEAM_TYPE>(6), G::SSR, {}},
    };
    for (const auto& c : cases) {
        // The owned ids go into the list of the kind under test, and the other kind is passed
        // empty, so an id can't count as owned through the wrong list.
        Own(c.IsGuide ? std::vector<int>{} : c.Owned, c.IsGuide ? c.Owned : std::vector<int>{}, {});
        // The vector only points at the rows, which the arrays above own and which must outlive
        // it. UpdateSorting drops and reorders the pointers in place, so it has to be filled
        // afresh for each case.
        std::vector<const UserCharacterData*> rows;
        if (c.IsGuide)
            for (const GuideData& g : guides) rows.push_back(&g);
        else
            for (const ActorData& e : espers) rows.push_back(&e);
        std::unique_ptr<DailyDungeonSortingRule> rule;
        if (c.IsGuide) rule = std::make_unique<DailyDungeonSortingGuideRule>();
        else rule = std::make_unique<DailyDungeonSortingEsperRule>();
        // Both kinds of rule are used through the base type here, and each must supply its sorting
        // data before UpdateSorting is called.
        ASSERT_NE(rule->SortingDatas(), nullptr);
        rule->UpdateSorting(rows, c.Team, c.Grade);
        EXPECT_EQ(Indexes(rows), c.Expected) << c.IsGuide << " team " << static_cast<int>(c.Team);
    }
}

TEST_F(DailyDungeonListTest, ThePopupListsReleasedRowsOfTheTeamWithTheNotOwnedMarks) {
    // 10108 (team 2) has an unreleased character row; the enemies too.
    const std::vector<int> espers = Indexes(DailyDungeonCharacterListPopup::SourceRows(DailyDungeonCharacterListPopup::kTYPE::Esper));
    EXPECT_EQ(std::count(espers.begin(), espers.end(), 10108), 0);
    EXPECT_EQ(std::count(espers.begin(), espers.end(), 19003), 0);
    // 10103 is among the source rows but absent from the team 1 list further down, so the sources
    // are not yet cut down to a team; that happens when the popup sorts them.
    EXPECT_EQ(std::count(espers.begin(), espers.end(), 10103), 1);

    // Owned: esper 10102; guide copies of 20106, but only 20101 among the obtained ids.
    Own({10102}, {20106}, {20101});
    DailyDungeonCharacterListPopup* popup = PrefabCreator::CreateBundleSUI<DailyDungeonCharacterListPopup>([](DailyDungeonCharacterListPopup* p) {
        p->UpdateUI(DailyDungeonCharacterListPopup::kTYPE::Esper, static_cast<kTEAM_TYPE>(1));
        p->Show();
    });
    ASSERT_NE(popup, nullptr);
    // Captures the popup by reference and reads its slots on each call, so the same helper serves
    // after the list has been rebuilt. The flag is the not-owned mark: true means the player lacks
    // the character.
    auto listed = [&popup] {
        std::vector<std::pair<int, bool>> out;
        for (DailyDungeonCharacterListSlot* slot : popup->Slots()) out.emplace_back(slot->Data()->INDEX(), slot->m_ObjectOfNotOwned->ActiveSelf());
        return out;
    };
    // 10102 comes before 10101 despite its higher index, because ownership is compared before the
    // index.
    EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{10102, false}, {10101, true}}));
    EXPECT_FALSE(popup->m_ObjectOfGradeToggle->ActiveSelf());
    const std::string team = TextManager::Instance()->GetTeamTypeText(static_cast<kTEAM_TYPE>(1)).value_or("");
    EXPECT_EQ(popup->m_TextOfTitle->GetText(), TextManager::Instance()->GetBundleTextFormating(316024, {team}));
    DailyDungeonCharacterListSlot* first = popup->Slots()[0];
    EXPECT_TRUE(first->m_ObjectOfCharacter->ActiveSelf());
    EXPECT_FALSE(first->m_ObjectOfGuide->ActiveSelf());
    // rfind with position 0 only matches at the very start, so this tests a prefix; whatever
    // follows the id in the sprite's name is left open.
    EXPECT_EQ(SpriteName(first->m_ImageOfCharacter.Get()).rfind("GridCharacterFace_10102", 0), 0u) << SpriteName(first->m_ImageOfCharacter.Get());
    const auto colours = ColorHelper::GradeToSlotColor(kGRADE::SR);
    // The gradient holds float colours and the table byte colours, so the value is converted to
    // bytes before comparing. This tests the first colour of the pair.
    EXPECT_EQ(engine::Color32::FromColor(first->m_GradientOfBackground->ColorA), colours.first);
    EXPECT_TRUE(first->m_GradientOfBackground->Enabled());

    // The guide list: SSR on opening, another grade on its toggle; the sort's owned
    // test reads the copies (20106) while the mark reads the obtained ids.
    popup->UpdateUI(DailyDungeonCharacterListPopup::kTYPE::Guide, static_cast<kTEAM_TYPE>(1));
    EXPECT_TRUE(popup->m_ObjectOfGradeToggle->ActiveSelf());
    // 20101 carries no not-owned mark although the player holds no copy of it, because its id is
    // among the obtained ones.
    EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{20101, false}}));
    popup->OnTouchGrade(static_cast<int>(kGRADE::SR));
    // The reverse case: a copy of 20106 is held, yet the mark is on because the id isn't in the
    // obtained list. The two sources must stay apart, or one of these two checks fails.
    EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{20106, true}}));
    EXPECT_FALSE(popup->Slots()[0]->m_ObjectOfGrade->ActiveSelf());
    // No guide of team 1 has this grade, so the rebuild must clear the earlier slots and leave an
    // empty list rather than keep 20106 on show.
    popup->OnTouchGrade(static_cast<int>(kGRADE::C));
    EXPECT_TRUE(popup->Slots().empty());
}

} // namespace
