/*
 * Takes the battle preparation popup through what a player can do before a stage: choose a
 * formation, fill its slots, rename it, look at the enemies and start. The popup draws from the
 * ready formation, a local copy the player edits, and compares it with the team the server holds
 * to decide whether a save must go out before the start. Guests lent by a stage are laid over the
 * slots and are kept out of what is saved. The requests are held and answered by hand, so the
 * tests can look at the state between two of them.
 */
#include "client/stage/StageFixture.h"

#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadyPresets.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/formation/ChallengeDamageOnOffSlot.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "engine/input/PointerEvents.h"
#include "client/story/StoryManager.h"
#include "engine/particles/UIParticle.h"
#include "engine/ui/InputField.h"
#include "support/ScriptedNetwork.h"

namespace {

constexpr int kGUEST_STAGE = 101003;  // slot 4 is the guest of NPC row 501, esper 10104
constexpr int kPLAIN_STAGE = 101002;  // 6 stamina, opening story Story_101002
constexpr int kCHALLENGE_STAGE = 401001;
constexpr int64_t kSEASON_ONE = 1780000000000;  // May 2026, within the first challenge season

// Cuts the common beginning off a request's path. The search for a slash starts behind the second
// one, so "/api/v1/stage/enter" becomes "stage/enter".
std::string Tail(const platform::HttpRequest& request) {
    const std::string path = ScriptedNetwork::Path(request);
    return path.substr(path.find('/', 5) + 1);
}

} // namespace

// Espers 10101 (with its couple guide 20101), 10102, 10103 (with guide 20104,
// not its couple) and 10104; 100 stamina; formation 0 saved on the server.
class BattleReadyTest : public StageTest {
protected:
    // The formation index and the ready formation live outside the fixture. Both are reset before
    // the test, and the ready formation again after it, so that no edited team is carried along.
    void SetUp() override {
        StageTest::SetUp();
        RegisterCharacterScreens();
        DataManager::Instance()->SetCurrentFormationIndex(0);
        UserFormationData::SetReadyFormation(nullptr);
    }
    // Closes the picker before the popup it covers, and runs a frame before the formation they
    // share is cleared. The server time is set back because the challenge test moves it.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
        UserFormationData::SetReadyFormation(nullptr);
        ServerClock::SetServerDT(0);
        StageTest::TearDown();
    }

    // A fresh player each time: an answer's list merges into the formations already held.
    static void Player(const std::string& stageList, const std::string& formations) {
        User().formationInfoList.reset();
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 30}, "stageList": [)" + stageList + R"(],
                "esperList": [
                  {"esperId": "E1", "tid": 10101, "level": 12, "equipGuideId": "G1", "skillLevel": [1, 1, 1, 1]},
                  {"esperId": "E2", "tid": 10102, "level": 3, "equipGuideId": "", "skillLevel": [1, 1, 1, 1]},
                  {"esperId": "E3", "tid": 10103, "level": 4, "equipGuideId": "G2", "skillLevel": [1, 1, 1, 1]},
                  {"esperId": "E4", "tid": 10104, "level": 5, "equipGuideId": "", "skillLevel": [1, 1, 1, 1]}],
                "guideList": [
                  {"guideId": "G1", "tid": 20101, "level": 7, "equipEsperId": "E1"},
                  {"guideId": "G2", "tid": 20104, "level": 2, "equipEsperId": "E3"}],
                "itemList": [{"tid": 1011001, "count": 100}, {"tid": 1013001, "count": 3}],
                "formationList": [)" + formations + "]}"));
    }
    // One entry of the stage list with its three stars and a date of first clearance. Opening a
    // stage with this entry is no longer a first entry, which lets the experience switch count.
    static std::string Cleared(int stage) {
        return R"({"tid": )" + std::to_string(stage) + R"(, "star": "111", "firstClearDate": 1})";
    }
    // The form is pasted in as JSON text, so it must be written as a list such as "[10101, 0, 0,
    // 0]".
    static std::string Saved(int num, const std::string& form, const std::string& name = "") {
        return R"({"num": )" + std::to_string(num) + R"(, "name": ")" + name + R"(", "form": )" + form + "}";
    }

    // Takes the row itself and not its id, so a test can copy a table row, change the copy and
    // open the popup on it without touching the tables.
    BattleReadyPopup* Open(const StageSeqData* stage) {
        PrefabCreator::CreateBundleSUI<BattleReadyPopup>([stage](BattleReadyPopup* ready) {
            UIOrderManager::Instance()->SetTopSUI(ready);
            ready->UpdatePopup(stage);
            ready->Show();
        });
        Frame(1.0f / 60);
        return Get<BattleReadyPopup>();
    }
    BattleReadyPopup* Open(int stage) { return Open(Tables().GetStageSeqData(stage)); }

    // Reads the actors from the drawn slots, with 0 for an empty one. A guest appears under the id
    // of its actor, which is how the tests see it take the place of an own esper.
    static std::vector<int> Shown(const BattleReadyPopup& ready) {
        std::vector<int> ids;
        for (BattleReadySlot* slot : ready.BattleReadySlots()) {
            const ActorData* actor = slot->GetActorData();
            ids.push_back(!actor || BattleReadySlot::IsEmptyActor(actor) ? 0 : actor->Index);
        }
        return ids;
    }
    static std::vector<std::string> Paths(const ScriptedNetwork& network) {
        std::vector<std::string> out;
        for (const auto& request : network.Sent()) out.push_back(Tail(request));
        return out;
    }
    // An unset text reads as empty, and an unset effect in the next helper counts as not playing,
    // so neither needs a null check in a test.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : ""; }
    // Asks whether the effect is still alive, so a one-shot effect turns false by itself once it
    // has run out.
    static bool Playing(const engine::Ref<engine::UIParticle>& effect) { return effect && effect->IsAlive(); }
};

// A stage that was not cleared is played in experience mode whatever the switch says. Once
// cleared, the mode needs both a guest slot and the switch, and the switch is shown just in that
// situation.
TEST_F(BattleReadyTest, ExperienceModeFollowsTheClearTheGuestSlotsAndTheToggle) {
    struct Case {
        int Stage;
        bool Cleared;
        bool ToggleOn;
        bool Experience;
        bool ToggleShown;
    };
    const Case cases[] = {
        {kPLAIN_STAGE, false, true, true, false}, {kPLAIN_STAGE, true, true, false, false},
        {kGUEST_STAGE, false, false, true, false}, {kGUEST_STAGE, true, true, true, true},
        {kGUEST_STAGE, true, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.Stage) + (c.Cleared ? " cleared" : "") + (c.ToggleOn ? " on" : " off");
        // The own team has 10102 in slot 4, the place of the guest, so the last slot tells the two
        // modes apart.
        Player(c.Cleared ? Cleared(c.Stage) : "", Saved(0, "[10101, 0, 0, 10102]"));
        BattleReadyPopup* ready = Open(c.Stage);
        ASSERT_NE(ready, nullptr);
        // The switch is set on the open popup, so the slots must follow the change without being
        // opened again.
        ready->m_ToggleExperience->SetIsOn(c.ToggleOn);
        EXPECT_EQ(ready->IsExperienceOrFirstEntry(), c.Experience) << at;
        EXPECT_EQ(ready->m_ToggleExperience->GetSceneObject()->ActiveSelf(), c.ToggleShown) << at;
        const bool guest = c.Experience && c.Stage == kGUEST_STAGE;
        // Experience mode alone brings no guest: on the first entry to the plain stage the mode is
        // on and the list is still empty.
        EXPECT_EQ(ready->GetExperienceDatas().size(), guest ? 1u : 0u) << at;
        // The guest stands in slot 4 in place of the player's own esper.
        EXPECT_EQ(Shown(*ready), guest ? (std::vector<int>{10101, 0, 0, 10104}) : (std::vector<int>{10101, 0, 0, 10102})) << at;
        EXPECT_EQ(ready->BattleReadySlots()[3]->IsExperienceSlot(), guest) << at;
        // The next case starts with a new popup; one that stayed open would keep the state of the
        // last case.
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}

// The player has put 10104 in the first slot, while the stage lends the same esper in the fourth.
// One esper cannot stand twice, so the own one gives way.
TEST_F(BattleReadyTest, AGuestsOwnEsperElsewhereIsTakenOutAndTheStartSavesTheTeamWithoutIt) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player(Cleared(kGUEST_STAGE), Saved(0, "[10104, 10101, 0, 0]", "Raid"));
    BattleReadyPopup* ready = Open(kGUEST_STAGE);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(Shown(*ready), (std::vector<int>{0, 10101, 0, 10104}));
    // Taking the esper out changed the team on the client alone. This mark is what makes the start
    // below send a save before it enters the stage.
    EXPECT_TRUE(UserFormationData::ReadyFormation()->IsLocalOnly);
    ready->OnTouchStage();
    ASSERT_EQ(Paths(network), std::vector<std::string>{"battle/changeFormation"});
    const platform::JSONNode save = ScriptedNetwork::Body(network.Pending()[0]);
    // The first slot is sent empty because its esper was removed, and the last because the guest
    // is not part of the player's team.
    EXPECT_EQ(save["form"].ToString(), "[0,10101,0,0]");
    EXPECT_EQ(save["name"].Value(), "Raid") << "the team keeps its name";
    network.Answer(R"({"formationList": [{"num": 0, "name": "Raid", "form": [0, 10101, 0, 0]}]})");
    // Entering the stage waits for the answer to the save, so the server works with the new team
    // when the start arrives.
    ASSERT_EQ(Paths(network), (std::vector<std::string>{"battle/changeFormation", "stage/enter"}));
    EXPECT_TRUE(ScriptedNetwork::Body(network.Pending()[0])["isNPC"].AsBool());

    // Switching the guests off shows the player's own espers again.
    network.Answer("", true);
    // Without the guests the last slot is empty again. The first stays empty too: the esper that
    // was taken out is not put back.
    ready->m_ToggleExperience->SetIsOn(false);
    EXPECT_EQ(Shown(*ready), (std::vector<int>{0, 10101, 0, 0}));
    EXPECT_FALSE(ready->IsExperienceOrFirstEntry());
}

// Four ways to reach the start button: with the saved team, with an edited one, with one the
// server has never seen, and with a save that is refused.
TEST_F(BattleReadyTest, TheStartSavesAChangedOrUnsavedTeamFirstAndAFailedSaveStopsForARetry) {
    enum Save { Kept, Changed, LocalOnly, SaveFails };
    struct Case {
        Save Kind;
        std::vector<std::string> Sent;
    };
    const Case cases[] = {
        {Kept, {"stage/enter"}},
        {Changed, {"battle/changeFormation", "stage/enter"}},
        {LocalOnly, {"battle/changeFormation", "stage/enter"}},
        {SaveFails, {"battle/changeFormation"}},
    };
    for (const Case& c : cases) {
        ScriptedNetwork network;
        network.HoldRequests();
        Player(Cleared(kPLAIN_STAGE), c.Kind == LocalOnly ? "" : Saved(0, "[10101, 10102, 0, 0]", "Main"));
        // The server has sent no formation here, so the esper goes into a ready formation that
        // exists on the client alone. This happens before the popup opens, unlike the edit below.
        if (c.Kind == LocalOnly) UserFormationData::ReadyFormation()->SetFormationValue(0, 10101);
        BattleReadyPopup* ready = Open(kPLAIN_STAGE);
        ASSERT_NE(ready, nullptr);
        // Edited after the popup has opened, so the start has to compare the team at the touch and
        // not rely on what it saw at opening.
        if (c.Kind == Changed || c.Kind == SaveFails) UserFormationData::ReadyFormation()->SetFormationValue(2, 10103);
        ready->OnTouchStage();
        ready->OnTouchStage();  // ignored while the start is on its way
        EXPECT_TRUE(ready->IsBlockedRequest());
        // Two touches and one request: the block is set by the first touch before an answer has
        // come.
        EXPECT_EQ(network.Pending().size(), 1u) << c.Kind;
        if (c.Sent.front() == "battle/changeFormation") {
            const platform::JSONNode save = ScriptedNetwork::Body(network.Pending()[0]);
            EXPECT_EQ(save["num"].AsInt(), 0);
            EXPECT_EQ(save["name"].Value(), c.Kind == LocalOnly ? "" : "Main");
            // An accepted save may come back with an empty list; the answer itself, not its
            // content, lets the start go on.
            network.Answer(R"({"formationList": []})", c.Kind == SaveFails);
        }
        EXPECT_EQ(Paths(network), c.Sent) << c.Kind;
        if (c.Kind == SaveFails) {
            EXPECT_FALSE(ready->IsBlockedRequest()) << "a failed save lets the player start again";
            // The edited team is still unsaved after the refusal, so the second attempt sends the
            // save again and the stage is entered after it succeeds.
            ready->OnTouchStage();
            EXPECT_EQ(network.Sent().size(), 2u);
            network.Answer(R"({"formationList": [{"num": 0, "name": "Main", "form": [10101, 10102, 10103, 0]}]})");
            EXPECT_EQ(Tail(network.Sent().back()), "stage/enter");
        }
        ASSERT_FALSE(network.Pending().empty()) << c.Kind;
        // The start names the formation by number instead of carrying the team, which is why a
        // save has to come before it.
        const platform::JSONNode enter = ScriptedNetwork::Body(network.Pending().back());
        EXPECT_EQ(enter["stageId"].AsInt(), kPLAIN_STAGE);
        EXPECT_EQ(enter["formationNum"].AsInt(), 0);
        EXPECT_FALSE(enter["isNPC"].AsBool());
        // An error answer clears the pending start.
        network.Answer("", true);
        EXPECT_FALSE(ready->IsBlockedRequest());
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}

// An empty team is stopped before a request is made and before the popup is blocked, so the player
// can go on editing at once.
TEST_F(BattleReadyTest, AnEmptyTeamIsRefusedWithItsToastAndAChallengeIsEnteredDirectly) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player(Cleared(kPLAIN_STAGE), Saved(0, "[0, 0, 0, 0]"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    ready->OnTouchStage();
    EXPECT_TRUE(network.Sent().empty());
    EXPECT_FALSE(ready->IsBlockedRequest());
    EXPECT_TRUE(Dumped("Put at least one esper in the team."));
    UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
    Frame(1.0f / 60);

    // The challenge boss takes the team as the server holds it.
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    ready = Open(kCHALLENGE_STAGE);
    ASSERT_NE(ready, nullptr);
    // The team now differs from the saved one. On an ordinary stage this would cause a save; here
    // the list of requests below has to show the entry alone.
    UserFormationData::ReadyFormation()->SetFormationValue(1, 10102);
    // The current boss is found by the server's time, so the clock is moved into a season first.
    // The assert after it stops the test if the table has no boss for that time.
    ServerClock::SetServerDT(kSEASON_ONE);
    ASSERT_NE(Tables().GetCurrentChallengeBossData(), nullptr);
    ready->OnTouchStage();
    EXPECT_TRUE(ready->IsBlockedRequest());
    ASSERT_EQ(Paths(network), std::vector<std::string>{"battle/enterChallenge"});
    const platform::JSONNode body = ScriptedNetwork::Body(network.Pending()[0]);
    EXPECT_EQ(body["challengeId"].AsInt(), 1);
    EXPECT_EQ(body["formationNum"].AsInt(), 0);
    EXPECT_TRUE(body["isNPC"].AsBool()) << "never cleared";
    network.Answer("", true);
}

// The answer to the start carries the line-up that will fight. The client has to take it from
// there, since it can differ from the team that was sent.
TEST_F(BattleReadyTest, AStartedStageKeepsTheAnsweredLineUpAndItsGuest) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    // No opening story: the battle scene loads at once.
    BattleReadyPopup* ready = Open(kGUEST_STAGE);
    ASSERT_NE(ready, nullptr);
    // The team equals the saved one, so no save comes first and the answer below belongs to the
    // entry itself.
    ready->OnTouchStage();
    network.Answer(R"({"currentFormation": [10101, 0, 10102, {"Actor_Id": 10104, "Index": 501, "NpcCha_Level": 20,
                       "NpcGuide_Id": 20103, "NpcGuide_Level": 10, "NpcGuide_Maxup": 0}]})");
    const auto& lineUp = GameManager::Instance()->InGameUserEsperData;
    ASSERT_NE(lineUp, nullptr);
    // The answer mixes plain ids, a 0 for an empty place and an object for the guest. The 0 is
    // dropped and the guest is listed by its actor id, which leaves three values.
    EXPECT_EQ(lineUp->values, (std::vector<int>{10101, 10102, 10104}));
    ASSERT_NE(lineUp->actorData, nullptr);
    // The guest's guide and levels are not in the list of ids, so its full record is kept beside
    // it.
    EXPECT_EQ(lineUp->actorData->NpcGuide_Id, 20103);
    EXPECT_EQ(StoryManager::Instance()->m_CurrentStageData, Tables().GetStageSeqData(kGUEST_STAGE));
    EXPECT_TRUE(ready->IsBlockedRequest()) << "a started stage leaves the popup for the story";
}

// The ordering is tried by itself with made-up counts, then through the popup with a stage from
// the tables.
TEST_F(BattleReadyTest, WeaknessesAreTheThreeMostCommonAndTheLevelTheHighestWaveWithMonsters) {
    using E = kELEMENTAL;
    // Element 1 leads with three. Elements 2 and 5 have two each and the lower number goes first;
    // 4 and 7, with one each, no longer fit into the three places.
    EXPECT_EQ(BattleReadyPopup::OrderWeaknesses({{E(5), 2}, {E(2), 2}, {E(7), 1}, {E(1), 3}, {E(4), 1}}),
              (std::vector<E>{E(1), E(2), E(5)}));
    EXPECT_TRUE(BattleReadyPopup::OrderWeaknesses({}).empty());
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    // Two waves: 301 (weak to 1 and 3) twice, then 301 twice and 302 (weak to 4) at level 2.
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    // Elements 1 and 3 come from monster 301, which stands in both waves, and 4 from 302, which
    // appears in the second alone.
    EXPECT_EQ(ready->WeaknessElements(), (std::vector<E>{E(1), E(3), E(4)}));
    EXPECT_EQ(ready->Weaknesses().size(), 3u);
    EXPECT_EQ(ready->RecommendLevel(), 2);
    EXPECT_EQ(Text(ready->m_RecommendLevelText), "Recommended Lv.2");
    EXPECT_EQ(ready->StagePurposes().size(), 3u);
}

// Opens the popup on a changed copy of the plain stage with a team buff switched on. The two
// members of the wanted team stand in slots 0 and 3, with an outsider and a gap between them.
TEST_F(BattleReadyTest, TheTeamBuffLightsIconsInReverseSlotOrderAndTheTooltipAtTheMemberCount) {
    Player("", Saved(0, "[10101, 0, 10103, 10102]"));
    ::StageSeqData stage = *Tables().GetStageSeqData(kPLAIN_STAGE);
    // The changes go into the copy, so the table row keeps its values for the other tests.
    stage.IsTeamBuff = true;
    stage.DungeonConditionTeam = kTEAM_TYPE::CommandoRegiment;  // 10101 and 10102
    stage.TeamBuffSkillGroup = {{300043}, {300043}};           // fewer skills than icons
    BattleReadyPopup* ready = Open(&stage);
    ASSERT_NE(ready, nullptr);
    std::vector<bool> lit;
    for (const auto& icon : ready->m_TeamBuffIcons) lit.push_back(icon.IsOn());
    // Slot 0 lights the last icon and slot 3 the first; the two in the middle belong to the
    // outsider and the empty slot.
    EXPECT_EQ(lit, (std::vector<bool>{true, false, false, true}));
    std::vector<bool> tip;
    for (const auto& content : ready->m_TeamBuffTooltipContents) tip.push_back(content.IsOn());
    // The line for a number of members sits one place lower in the list, so two members light
    // index 1. Lower levels that are also reached stay dark.
    EXPECT_EQ(tip, (std::vector<bool>{false, true, false, false})) << "two members reach the second level";
    // The markers on the slots follow the slot order itself: the member in slot 0 has one and the
    // outsider in slot 2 does not.
    EXPECT_TRUE(ready->BattleReadySlots()[0]->m_TeamBuffMarker->ActiveSelf());
    EXPECT_FALSE(ready->BattleReadySlots()[2]->m_TeamBuffMarker->ActiveSelf());
}

// Esper 10101 fulfils both conditions at once, by its id and by its element. A team without it and
// an empty team leave both dark.
TEST_F(BattleReadyTest, ChallengeConditionsLightForTheEsperOrElementTheyName) {
    struct Case {
        const char* Form;
        bool Esper10101;
        bool Element1;
    };
    // Condition 1 names esper 10101, condition 2 element 1 (10101 and 10108).
    const Case cases[] = {{"[10101, 0, 0, 0]", true, true}, {"[0, 10102, 10103, 0]", false, false}, {"[0, 0, 0, 0]", false, false}};
    for (const Case& c : cases) {
        Player("", Saved(0, c.Form));
        BattleReadyPopup* ready = Open(kCHALLENGE_STAGE);
        ASSERT_NE(ready, nullptr);
        ASSERT_EQ(ready->ChallengeDamages().size(), 2u);
        EXPECT_EQ(ready->ChallengeDamages()[0]->IsOn(), c.Esper10101) << c.Form;
        EXPECT_EQ(ready->ChallengeDamages()[1]->IsOn(), c.Element1) << c.Form;
        // A challenge stage shows its conditions in place of the ordinary purposes.
        EXPECT_FALSE(ready->m_PurposeRoot->GetSceneObject()->ActiveSelf());
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}

// Two of ten formations are saved, the first and the last, so a step over the edge lands on a team
// that can be recognised.
TEST_F(BattleReadyTest, TabsAreNumberedAndTheArrowsWrapWithTheirSound) {
    Player("", Saved(0, "[10101, 0, 0, 0]") + "," + Saved(9, "[0, 10102, 0, 0]"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    ASSERT_EQ(ready->PresetTabs().size(), 10u);
    // The index counts from 0 and the label from 1 with two digits, so index 0 is named "01" and
    // index 9 "10".
    EXPECT_EQ(ready->PresetTabs()[0]->GetSceneObject()->Name(), "01");
    EXPECT_EQ(ready->PresetTabs()[9]->GetSceneObject()->Name(), "10");
    EXPECT_EQ(Text(ready->PresetTabs()[9]->m_TabIndexTexts[0]), "10");
    EXPECT_TRUE(ready->PresetTabs()[0]->IsOn());
    // One step back from index 0 has to land on 9. The current index, the lit tab and the drawn
    // team are checked apart, because all three have to move together.
    ready->OnTouchArrow(-1);
    EXPECT_EQ(DataManager::Instance()->GetCurrentFormationIndex(), 9);
    EXPECT_TRUE(ready->PresetTabs()[9]->IsOn());
    EXPECT_FALSE(ready->PresetTabs()[0]->IsOn());
    EXPECT_EQ(Shown(*ready), (std::vector<int>{0, 10102, 0, 0}));
    EXPECT_EQ(PlayingUISound(), BattleReadyPopup::kSOUND_TAB);
    ready->OnTouchArrow(1);
    EXPECT_EQ(DataManager::Instance()->GetCurrentFormationIndex(), 0);
    EXPECT_EQ(Shown(*ready), (std::vector<int>{10101, 0, 0, 0}));
    // A touch on the tab already on is silent; another tab sounds.
    UIPlayer()->Stop();
    // The player was stopped just before, so a 0 here means that the touch started no sound.
    ready->PresetTabs()[0]->OnTouch();
    EXPECT_EQ(PlayingUISound(), 0);
    ready->PresetTabs()[4]->OnTouch();
    // A touched tab has a sound constant of its own, separate from the one the arrows use.
    EXPECT_EQ(PlayingUISound(), BattleReadyPresetTab::kSOUND_TOUCH);
}

// Each slot with a paired guide has two effects: one that plays once when a formation comes up and
// one that loops for as long as the pair is shown.
TEST_F(BattleReadyTest, ThePairEffectPlaysOncePerFormationShownAndLoopsWhilePaired) {
    Player("", Saved(0, "[10101, 10102, 10103, 0]") + "," + Saved(1, "[10101, 0, 0, 0]"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    BattleReadySlot* paired = ready->BattleReadySlots()[0];
    BattleReadySlot* unpaired = ready->BattleReadySlots()[2];  // 10103 with another esper's couple guide
    BattleReadySlot* bare = ready->BattleReadySlots()[1];      // no guide
    EXPECT_TRUE(Playing(paired->m_PairEffectOnce[0]));
    EXPECT_TRUE(Playing(paired->m_PairEffectLoop[0]));
    // 10103 does wear a guide, so the slot counts as equipped, but the effects ask for the couple
    // and not for just any guide.
    EXPECT_FALSE(Playing(unpaired->m_PairEffectLoop[0]));
    EXPECT_EQ(unpaired->GuideSlotState, BattleReadySlot::kSTATE::Equip);
    EXPECT_EQ(bare->GuideSlotState, BattleReadySlot::kSTATE::Empty);
    EXPECT_TRUE(bare->m_RootEmptyGuideSlot->ActiveSelf());
    // Long enough for the one-shot effect to run out; what plays after this must have been started
    // anew.
    Run(1.5f);
    EXPECT_FALSE(Playing(paired->m_PairEffectOnce[0]));
    // Selecting the formation that is already shown draws the slots again. The loop goes on, and
    // the one-shot effect must not be set off by the redraw.
    ready->OnSelectPresetTab(0);
    EXPECT_FALSE(Playing(paired->m_PairEffectOnce[0])) << "the same formation again does not replay it";
    EXPECT_TRUE(Playing(paired->m_PairEffectLoop[0]));
    // Formation 1 has the same esper with the same guide in this slot, so the replay depends on
    // the change of formation and not on a change of the pair.
    ready->PresetTabs()[1]->SetToggle(true);
    EXPECT_TRUE(Playing(paired->m_PairEffectOnce[0])) << "another formation plays it";
    Run(1.5f);
    ready->PresetTabs()[0]->SetToggle(true);
    EXPECT_TRUE(Playing(paired->m_PairEffectOnce[0])) << "and back again";
}

// One slot answers to two gestures: holding it opens the esper's details, tapping it opens the
// picker. Both use the same window, and its rule tells which one was opened.
TEST_F(BattleReadyTest, AHeldPressOpensTheDetailsOnlyAfterItsTimeAndATapAlwaysOpensThePicker) {
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    BattleReadySlot* slot = ready->BattleReadySlots()[0];
    slot->OnTouchBeginEsperSlot();
    Run(0.3f);
    slot->OnTouchExit();
    // Waits on past the 0.4 seconds after the release. A hold that was not cancelled would open
    // the details during this run.
    Run(0.3f);
    EXPECT_EQ(Get<CharacterInformation>(), nullptr) << "released before 0.4 s";
    slot->OnTouchBeginEsperSlot();
    // Held for 0.45 seconds without letting go, just over the limit.
    Run(0.45f);
    ASSERT_NE(Get<CharacterInformation>(), nullptr);
    EXPECT_NE(Get<CharacterInformation>()->Rule(), CharacterInformation::kRULE::Formation);
    UIInstanceManager::Instance()->Destroy<CharacterInformation>();
    Frame(1.0f / 60);

    slot->OnTouchBeginEsperSlot();
    // A tap begins like a hold. The picker must take over and end the press, or the details would
    // open on top of it during the next 0.6 seconds.
    slot->OnTouchEsperSlot();
    Run(0.6f);
    ASSERT_NE(Get<CharacterInformation>(), nullptr);
    EXPECT_EQ(Get<CharacterInformation>()->Rule(), CharacterInformation::kRULE::Formation);
    EXPECT_FALSE(slot->IsPressing());
    UIInstanceManager::Instance()->Destroy<CharacterInformation>();
    Frame(1.0f / 60);

    // An empty slot has no details; a held press on it opens nothing.
    ready->BattleReadySlots()[1]->OnTouchBeginEsperSlot();
    // The wait is longer than the hold time, so an opening would have happened by now.
    Run(0.6f);
    EXPECT_EQ(Get<CharacterInformation>(), nullptr);
}

// Closes the picker twice on the same popup, first without a change and then with one. The count
// of requests goes on from one round to the next: 0 after the first and 1 after the second.
TEST_F(BattleReadyTest, ThePickerSavesTheTeamWhenItClosesWithAChangeAndOnlyThen) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player("", Saved(0, "[10101, 0, 0, 0]", "Main"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    for (bool change : {false, true}) {
        ready->BattleReadySlots()[1]->OnTouchEsperSlot();
        // Gives the picker time to open before it is fetched, and the same wait follows its
        // closing.
        Run(0.6f);
        CharacterInformation* picker = Get<CharacterInformation>();
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(ready->CacheGameObject()->ActiveSelf()) << "hidden under the picker";
        if (change) UserFormationData::ReadyFormation()->SetFormationValue(1, 10102);
        picker->OnEscapeEvent();
        Run(0.6f);
        EXPECT_TRUE(ready->CacheGameObject()->ActiveSelf());
        EXPECT_EQ(network.Sent().size(), change ? 1u : 0u) << change;
    }
    const platform::JSONNode save = ScriptedNetwork::Body(network.Pending()[0]);
    EXPECT_EQ(save["form"].ToString(), "[10101,10102,0,0]");
    EXPECT_EQ(save["name"].Value(), "Main");
    // The new esper is drawn before the save is answered.
    EXPECT_EQ(Shown(*ready), (std::vector<int>{10101, 10102, 0, 0}));
    network.Answer(R"({"formationList": []})");
}

TEST_F(BattleReadyTest, BlockedAndGuestSlotsRefuseEditingWithTheirToasts) {
    Player(Cleared(kGUEST_STAGE), Saved(0, "[10101, 0, 0, 0]"));
    ::StageSeqData stage = *Tables().GetStageSeqData(kGUEST_STAGE);
    // Closes the second slot in a copy of the guest stage, so one popup has an open, a blocked and
    // a guest slot side by side.
    stage.Slot[1] = {::StageSeqData::FormSlot::kTYPE::Block, 0};
    BattleReadyPopup* ready = Open(&stage);
    ASSERT_NE(ready, nullptr);
    BattleReadySlot* blocked = ready->BattleReadySlots()[1];
    EXPECT_TRUE(blocked->m_RootBlocked->ActiveSelf());
    // A blocked slot is empty as well, but it must not look like one that invites a choice.
    EXPECT_FALSE(blocked->m_RootEmptyEsperSlot->ActiveSelf());
    blocked->OnTouchBlocked();
    EXPECT_TRUE(Dumped("This slot is locked."));
    BattleReadySlot* guest = ready->BattleReadySlots()[3];
    ASSERT_TRUE(guest->IsExperienceSlot());
    // Both halves of the slot are touched, the esper and the guide, and the wait below gives a
    // picker time to appear if one of them let the touch through.
    guest->OnTouchEsperSlot();
    guest->OnTouchGuideSlot();
    Run(0.6f);
    EXPECT_EQ(Get<CharacterInformation>(), nullptr);
    EXPECT_TRUE(Dumped("A guest cannot be changed."));
    // Compares with the row in the actor table, so the slot hands out the table's own entry and
    // the team is counted as with an ordinary esper.
    EXPECT_EQ(guest->GetActorData(), Tables().GetActorData(10104)) << "the guest's own row counts for the team";
}

// The rule is static and is asked without opening the popup. An empty name passes, and a name has
// to satisfy both the allowed characters and the word filter.
TEST_F(BattleReadyTest, NamesTakeLettersDigitsAndSpacesOfAnyScriptAndNothingTheFilterRefuses) {
    struct Case {
        const char* Name;
        bool Valid;
    };
    const Case cases[] = {{"", true},          {"Team 7", true},     {"팀 하나", true},   {"Alpha2 Bravo", true},
                          {"Team-7", false},   {"Hi!", false},       {"a_b", false},      {"★", false},
                          // The filter: "admin" anywhere in any case, "GM" only as the whole name.
                          {"My ADMIN team", false}, {"운영자팀", false}, {"GM", false},      {"GM team", true}};
    for (const Case& c : cases) EXPECT_EQ(FormationNamePopup::IsValidName(c.Name), c.Valid) << c.Name;
    EXPECT_EQ(FormationNamePopup::NameLengthLimit(), 10) << "the last value of the configuration row";
}

// Follows one name from the input to the preset list. The popup shows the local name at once,
// while the list reads the saved formations and changes after the answer.
TEST_F(BattleReadyTest, TheNamePopupSavesOnlyAChangedValidNameAndTheListShowsTheSavedOne) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player("", Saved(0, "[10101, 0, 0, 0]", "Main"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(Text(ready->m_FormationNameText), "Main");
    FormationNamePopup* names = ready->m_FormationNamePopup.Get();
    ready->OnTouchFormationName();
    EXPECT_TRUE(names->GetSceneObject()->ActiveSelf());
    // Confirming the name that is already set must not cost a request.
    names->m_InputField->SetText("Main");
    names->OnConfirm();
    EXPECT_TRUE(network.Sent().empty()) << "an unchanged name sends nothing";
    ready->OnTouchFormationName();
    names->m_InputField->SetText("Bad!");
    EXPECT_TRUE(names->IsInvalidInput());
    // The confirmation checks the name again by itself, so an invalid one is held back even when
    // the handler is called directly.
    names->OnConfirm();
    EXPECT_TRUE(names->GetSceneObject()->ActiveSelf()) << "an invalid name keeps the popup open";
    names->m_InputField->SetText("Vanguard");
    names->OnConfirm();
    EXPECT_FALSE(names->GetSceneObject()->ActiveSelf());
    ASSERT_EQ(network.Sent().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Body(network.Pending()[0])["name"].Value(), "Vanguard");
    // No answer has come yet; the title is taken from the formation on the client.
    EXPECT_EQ(Text(ready->m_FormationNameText), "Vanguard");

    // The preset list shows the saved names: the old one until the answer is merged.
    ready->OnTouchPresetList();
    Frame(1.0f / 60);
    std::vector<TeamPresetListSlot*> rows = ready->m_TeamPresetListPopup->Rows();
    // Guards the use of the first two rows below. Formation 1 has no saved entry and still gets a
    // row with a default name that counts from 1.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0]->m_FormationName), "Main");
    EXPECT_EQ(Text(rows[1]->m_FormationName), "Team 2") << "a formation never saved has the default name";
    EXPECT_EQ(rows[1]->FormationSlots().size(), 4u);
    TeamPresetCharacterSlot* member = rows[0]->FormationSlots()[0];
    EXPECT_TRUE(member->m_RootEsper->ActiveSelf());
    EXPECT_TRUE(member->m_RootGuide->ActiveSelf()) << "10101 has its guide";
    // The picture is recognised by a part of its sprite name, which contains the esper's id.
    EXPECT_NE(SpriteName(member->m_EsperImage.Get()).find("ChangeCharacterSlotFace_10101"), std::string::npos)
        << SpriteName(member->m_EsperImage.Get());
    EXPECT_TRUE(rows[0]->FormationSlots()[1]->m_RootEmptyEsper->ActiveSelf());
    EXPECT_FALSE(rows[0]->FormationSlots()[1]->m_RootEsper->ActiveSelf());
    network.Answer(R"({"formationList": [{"num": 0, "name": "Vanguard", "form": [10101, 0, 0, 0]}]})");
    // Tells the list that a name has changed. The rows fetched above are kept and just read their
    // names again.
    ready->m_TeamPresetListPopup->OnEditiedFormationName();
    EXPECT_EQ(Text(rows[0]->m_FormationName), "Vanguard");

    // A row chosen selects its formation; the current row is silent.
    UIPlayer()->Stop();
    // Switched off first so that switching it on is a change the row notices. It leads back to the
    // current formation, so no sound may follow.
    rows[0]->m_Toggle->SetIsOn(false);
    rows[0]->m_Toggle->SetIsOn(true);
    EXPECT_EQ(PlayingUISound(), 0);
    // Choosing another row reaches further than the list: the current index moves and the matching
    // tab of the popup lights up.
    rows[1]->m_Toggle->SetIsOn(true);
    EXPECT_EQ(PlayingUISound(), TeamPresetListSlot::kSOUND_TOUCH);
    EXPECT_EQ(DataManager::Instance()->GetCurrentFormationIndex(), 1);
    EXPECT_TRUE(ready->PresetTabs()[1]->IsOn());
}

// The lower half of a slot leads to the guide screen instead of the picker. A guide needs an esper
// to wear it, so the touch on an empty slot is ignored.
TEST_F(BattleReadyTest, TheGuideHalfOpensTheGuideScreenOnItsEquipTabAndNothingForAnEmptySlot) {
    // The screen's template is registered here because the common set-up is not relied on for it;
    // this has to come before the touch that opens the screen.
    GuideInformation::RegisterTemplate();
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    BattleReadyPopup* ready = Open(kPLAIN_STAGE);
    ASSERT_NE(ready, nullptr);
    ready->BattleReadySlots()[1]->OnTouchGuideSlot();
    Frame(1.0f / 60);
    EXPECT_EQ(Get<GuideInformation>(), nullptr) << "an empty slot has no guide to change";
    ready->BattleReadySlots()[0]->OnTouchGuideSlot();
    Frame(1.0f / 60);
    GuideInformation* guides = Get<GuideInformation>();
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->TabType(), GuideInformation::kTAB_TYPE::Equip);
    EXPECT_FALSE(ready->CacheGameObject()->ActiveSelf());
    // The guide screen is destroyed here and not left by an escape, and the popup has to come back
    // in that case too.
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    Frame(1.0f / 60);
    EXPECT_TRUE(ready->CacheGameObject()->ActiveSelf()) << "closing the guide screen brings the team back";
}

// Two separate points on one popup: what showing it again does to the effects, and how the tooltip
// is closed.
TEST_F(BattleReadyTest, ShowingThePopupAgainRestartsOnlyThePairedLoopsAndATapElsewhereClosesTheTooltip) {
    Player("", Saved(0, "[10101, 10102, 0, 0]"));
    ::StageSeqData stage = *Tables().GetStageSeqData(kPLAIN_STAGE);
    stage.IsTeamBuff = true;
    stage.DungeonConditionTeam = kTEAM_TYPE::CommandoRegiment;
    BattleReadyPopup* ready = Open(&stage);
    ASSERT_NE(ready, nullptr);
    // Stops the loops in the four slots, so a loop that plays after Show was started by Show and
    // was not simply still running.
    for (BattleReadySlot* slot : ready->BattleReadySlots())
        for (const auto& loop : slot->m_PairEffectLoop) loop->Stop();
    ready->Hide();
    ready->Show();
    EXPECT_TRUE(Playing(ready->BattleReadySlots()[0]->m_PairEffectLoop[0]));
    EXPECT_FALSE(Playing(ready->BattleReadySlots()[1]->m_PairEffectLoop[0])) << "10102 has no guide";

    ready->OnTouchTeamBuffTooltip();
    EXPECT_TRUE(ready->m_TeamBuffTooltipRoot->ActiveSelf());
    engine::PointerEventData tap;
    tap.Position = {5, 5};
    // The tap at 5, 5 lies away from the tooltip, and the position in the event is what lets the
    // tooltip tell such a tap from one on itself.
    ready->OnDeselectTeamBuffTooltip(tap);
    EXPECT_FALSE(ready->m_TeamBuffTooltipRoot->ActiveSelf());
}

// Checks the order of the monsters straight from the wave table first, then opens the screen over
// the popup for the same stage.
TEST_F(BattleReadyTest, TheEnemyScreenListsEachWaveBossesFirstAndGivesTheTeamBackWhenClosed) {
    const auto& waves = Tables().GetBattleWaveDatas(201003);
    std::vector<std::vector<int>> order;
    for (const auto& [number, wave] : waves) {
        std::vector<int> ids;
        for (const auto& monster : EnemyInformation::ListOf(wave).Monsters) ids.push_back(monster.Spawner->Index);
        order.push_back(ids);
    }
    // In the third wave 309 comes first although its index is the highest, so the order is not one
    // by index.
    EXPECT_EQ(order, (std::vector<std::vector<int>>{{301, 302}, {302, 303, 301}, {309, 301, 303}}));
    Player("", Saved(0, "[10101, 0, 0, 0]"));
    BattleReadyPopup* ready = Open(201003);
    ASSERT_NE(ready, nullptr);
    ready->OnTouchEnemyInfo();
    Frame(1.0f / 60);
    EnemyInformation* enemies = Get<EnemyInformation>();
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->Waves().size(), 3u);
    // The front entry of the last wave is the same 309 as above, here with the level the stage
    // gives it.
    EXPECT_EQ(enemies->Waves()[2].Monsters.front().Level, 9);
    EXPECT_TRUE(Dumped("Wave 3"));
    EXPECT_FALSE(ready->CacheGameObject()->ActiveSelf());
    // The popup was hidden, not destroyed, when the enemy screen opened, so the same pointer can
    // be checked after the escape.
    enemies->OnEscapeEvent();
    Frame(1.0f / 60);
    EXPECT_TRUE(ready->CacheGameObject()->ActiveSelf());
}

// The start button has two looks, one for the hard main stages and one for the others, and the
// stage decides which is switched on.
TEST_F(BattleReadyTest, TheStartButtonTakesTheLookOfTheStagesKindWithItsCost) {
    struct Case {
        int Stage;
        bool Hard;
        const char* Cost;
    };
    const Case cases[] = {{kPLAIN_STAGE, false, "-6"}, {102002, true, "-12"}};
    for (const Case& c : cases) {
        Player("", Saved(0, "[10101, 0, 0, 0]"));
        BattleReadyPopup* ready = Open(c.Stage);
        ASSERT_NE(ready, nullptr);
        ASSERT_EQ(ready->m_StageButtonGraphics.size(), 2u);
        for (const auto& look : ready->m_StageButtonGraphics) {
            // True when the look and the stage are both hard or both not, so exactly one of the
            // two looks is shown if one of them is the hard one.
            const bool shown = (look.StageType == ::StageSeqData::kTYPE::MainHard) == c.Hard;
            EXPECT_EQ(look.RootObject->ActiveSelf(), shown) << c.Stage;
            if (shown) {
                // The button's target graphic has to change along with the look, or its reactions
                // to a touch would be drawn on the hidden one.
                EXPECT_EQ(ready->m_StageButton->TargetGraphic(), look.TargetGraphic.Get()) << c.Stage;
            }
        }
        // The cost is shown as what the start takes away, so the 6 stamina of the plain stage read
        // "-6".
        EXPECT_EQ(Text(ready->m_StageCostText), c.Cost);
        EXPECT_TRUE(ready->m_StageCostRoot->ActiveSelf());
        EXPECT_TRUE(ready->m_StaminaAsset->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(ready->m_AutoFormationButton->ActiveSelf());
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}

// Opens the picker on the same stage twice: as a first entry, where the guest takes part, and as a
// cleared stage with the guests switched off.
TEST_F(BattleReadyTest, ThePickerOfAStageWithAGuestLeavesOutTheOwnedEsperItLends) {
    for (bool guests : {true, false}) {
        Player(guests ? "" : Cleared(kGUEST_STAGE), Saved(0, "[10101, 0, 0, 0]"));
        BattleReadyPopup* ready = Open(kGUEST_STAGE);
        ASSERT_NE(ready, nullptr);
        // On the first entry the switch would have no effect, so it is set for the cleared stage
        // alone, before the picker is opened.
        if (!guests) ready->m_ToggleExperience->SetIsOn(false);
        ready->BattleReadySlots()[1]->OnTouchEsperSlot();
        Run(0.6f);
        CharacterInformation* picker = Get<CharacterInformation>();
        ASSERT_NE(picker, nullptr);
        CharacterGridListPopup* grid = picker->m_EsperList->GridListPopup();
        ASSERT_NE(grid, nullptr);
        std::vector<int> listed;
        for (const auto& data : grid->Datas()) listed.push_back(data->INDEX());
        // What matters is who is listed, not the order, so the ids are sorted before they are
        // compared.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, guests ? (std::vector<int>{10101, 10102, 10103}) : (std::vector<int>{10101, 10102, 10103, 10104}))
            << "10104 plays as the stage's guest";
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame(1.0f / 60);
    }
}
