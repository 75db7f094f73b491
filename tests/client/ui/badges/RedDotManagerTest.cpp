/*
 * Checks RedDotManager from its key rules up to its periodic refresh. The first tests use small
 * hand-made trees to pin down how a key finds its template, ids and parent, and how a leaf's state
 * climbs to its parents. The next ones load tables and player data, then compare the results of
 * the local checks and of applied badge sets with the nodes that are lit. The tick tests drive
 * frames and server time by hand and answer held requests through a scripted network. Tables and
 * player data have to be in place before a check runs, and the sample resources have to be chosen
 * before the sample tree is built.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/ui/badges/RedDotManager.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/ScriptedNetwork.h"

namespace {

using json = nlohmann::json;
using M = RedDotManager::RedDotMap;

RedDotTreeConfig Config(std::vector<RedDotNodeData> nodes, std::vector<RedDotKeyMapping> mappings = {}) {
    RedDotTreeConfig config;
    config.nodes = std::move(nodes);
    config.keyMappings = std::move(mappings);
    return config;
}

// A tree with a root R and numbered slots below it; a three-level tree whose
// first segment holds a digit; two templates of equal length for one key.
RedDotTreeConfig KeyTable() {
    // The last node repeats the key R with another parent, to show that the first entry stands.
    // The single mapping leaves the other ids without a key.
    return Config({{"R", ""},
                   {"R.Slot_{0}", "R"},
                   {"A1", ""},
                   {"A1.G_{1}", "A1"},
                   {"A1.G_{1}.S_{2}", "A1.G_{1}"},
                   {"QA", ""},
                   {"QB", ""},
                   {"Q.Slot_{0}", "QA"},
                   {"Q.Slot_{1}", "QB"},
                   {"R", "QA"}},
                  {{static_cast<int>(M::Mail_Normal), "R.Slot_{0}"}});
}

class RedDotManagerTest : public CommerceTablesTest {
protected:
    void TearDown() override {
        // The tree and its lit nodes live in a singleton, so it is disposed here and later tests
        // build their own. HasInstance keeps teardown from calling Instance() when no manager
        // exists.
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        CommerceTablesTest::TearDown();
    }
    static RedDotManager& Badges() { return *RedDotManager::Instance(); }
    // FindNode creates nothing, so a key that was never used counts as dark. A false result
    // therefore does not tell a dark node from an absent one.
    static bool Lit(const std::string& key) {
        const RedDotNode* node = Badges().FindNode(key);
        return node && node->IsActive();
    }
    // The keys of every lit node among those given.
    static std::vector<std::string> LitOf(const std::vector<std::string>& keys) {
        // The result keeps the order of the keys passed in, so an expected list must be written in
        // that same order.
        std::vector<std::string> lit;
        for (const std::string& key : keys)
            if (Lit(key)) lit.push_back(key);
        return lit;
    }
    static void SampleTree() {
        Badges().Initialization(); // the sample configuration among the built-in resources
    }
    static void UseSampleResources() { engine::Resources::SetResourceRoot(BRACKWEN_SAMPLE_RESOURCES_DIR); }
    // The list is a map by id, so adding an id again replaces the earlier mail. hasReward attaches
    // one reward, while isReward marks it as already claimed.
    static std::shared_ptr<UserMailData> AddMail(const std::string& id, MailData::kTYPE type, bool isRead, bool hasReward, bool isReward) {
        if (!Player().mailList) Player().mailList = std::make_shared<UserMap<std::string, UserMailData>>();
        auto mail = std::make_shared<UserMailData>();
        mail->mailId = id;
        mail->type = type;
        mail->isRead = isRead;
        mail->isReward = isReward;
        if (hasReward) mail->rewardData.push_back(UserMailData::RewardData{kREWARD_TYPE::Item, 1, 10});
        (*Player().mailList)[id] = mail;
        return mail;
    }
    // Records are stored by list group: a second call for the same group replaces step, value and
    // claimed flag together. A test uses this to move a player's progress on.
    static void SetAchievement(int listGroup, int step, int value, bool isReward = false) {
        if (!Player().achievementList) Player().achievementList = std::make_shared<UserMap<int, UserAchievementData>>();
        auto record = std::make_shared<UserAchievementData>();
        record->listGroup = listGroup;
        record->step = step;
        record->value = value;
        record->isReward = isReward;
        (*Player().achievementList)[listGroup] = record;
    }
    static json Mission(int index, int contentsType, int listGroup, int step, int clearCount, std::optional<int> parameter = std::nullopt) {
        json row = {{"Index", index}, {"MissionContentsType", contentsType}, {"ListGroup", listGroup}, {"MissionStep", step},
                    {"MissionClearCount", clearCount}};
        // The parameter is written only when given, as an array with one object, so other missions
        // have no such field at all.
        if (parameter) row["MissionParameter"] = json::array({{{"Value", *parameter}}});
        return row;
    }
    // The open period is wide, so that the clock set by the tests that use these rows falls inside
    // it.
    static json Event(int index, int type, int value) {
        return {{"Index", index}, {"EventType", type}, {"EventTypeValue", value}, {"OpenDate", "202601010000"}, {"CloseDate", "203012312359"}};
    }
};

// ---- Key rules -----------------------------------------------------------------

TEST_F(RedDotManagerTest, KeysFindTheirTemplatesParentsAndIds) {
    Badges().Initialization(KeyTable());
    struct Case {
        const char* Key;
        const char* Parent; // null: no node at all; "": a root
        std::vector<int64_t> Ids;
    };
    // Ids and templates are judged separately. R.Slot_5.B yields the id 5 although no template
    // fits it, and R.Slot_-3 finds its template while the id comes out as 3, without the sign.
    const Case cases[] = {
        {"R.Slot_5", "R", {5}},
        {"R.Slot_007", "R", {7}},
        {"R.Slot_-3", "R", {3}},
        {"R.Slot_x", nullptr, {}},
        {"R.Slot_", nullptr, {}},
        {"R.Slot_5.B", nullptr, {5}},
        // The digit of the fixed segment is id 0, so the parent's placeholder 1 is the group.
        {"A1.G_4.S_9", "A1.G_4", {1, 4, 9}},
        {"A1.G_4", "A1", {1, 4}},
        // Equal lengths: the earlier template decides the parent.
        {"Q.Slot_3", "QA", {3}},
        // The first template of a key wins; R stays a root.
        {"R", "", {}},
    };
    for (const Case& test : cases) {
        // The ids are taken from the key text alone, so this holds for keys without a node too.
        // For A1.G_4.S_9 they are {1, 4, 9}, and position 1 put into A1.G_{1} gives the parent
        // A1.G_4.
        EXPECT_EQ(RedDotManager::GetIdsFromKey(test.Key), test.Ids) << test.Key;
        const RedDotNode* node = Badges().GetOrCreateNode(test.Key);
        // A case without a parent pointer expects no node, and has to leave the loop before the
        // node is used below.
        if (!test.Parent) {
            EXPECT_EQ(node, nullptr) << test.Key;
            continue;
        }
        ASSERT_NE(node, nullptr) << test.Key;
        // A root has no parent object, so it is compared as an empty string, which is how the
        // table writes a root.
        EXPECT_EQ(node->Parent() ? node->Parent()->Key() : std::string(), test.Parent) << test.Key;
    }
    EXPECT_EQ(Badges().GetOrCreateNode("R.Slot_99999999999999999999"), nullptr) << "beyond 64 bits";
    // Placeholders pick ids by position: {0} takes 4 and {1} takes 9. There is no third id, so {2}
    // stays in the text instead of failing.
    EXPECT_EQ(RedDotManager::FillTemplate("X_{0}.Y_{1}.Z_{2}", {4, 9}), "X_4.Y_9.Z_{2}");
    // Blanks around the key do not prevent a match.
    EXPECT_TRUE(RedDotManager::IsMatch(" R.Slot_5 ", "R.Slot_{0}"));
    // With ids the mapped template is filled in, without them it comes back as it is, and an enum
    // value that has no mapping gives nullopt.
    EXPECT_EQ(Badges().GetKey(M::Mail_Normal, {12}), "R.Slot_12");
    EXPECT_EQ(Badges().GetKey(M::Mail_Normal), "R.Slot_{0}");
    EXPECT_EQ(Badges().GetKey(M::Mail_Character, {1}), std::nullopt);
    // A template key made a fixed node at once; a templated one waits for its first use.
    EXPECT_NE(Badges().FindNode("QB"), nullptr);
    EXPECT_EQ(Badges().FindNode("R.Slot_{0}"), nullptr);
}

TEST_F(RedDotManagerTest, ParentsFollowTheirChildrenAndTheLeafSetChangesOnlyOnRealChanges) {
    Badges().Initialization(KeyTable());
    int listChanges = 0, rootChanges = 0;
    Badges().OnActiveListChanged.Add(this, [&] { ++listChanges; });
    // This counts changes of the parent R itself, so it can be told apart from changes of the set
    // of lit leaves.
    Badges().GetOrCreateNode("R")->OnStateChanged.Add(this, [&](bool) { ++rootChanges; });

    Badges().SetState("R.Slot_5", true);
    EXPECT_TRUE(Lit("R.Slot_5"));
    EXPECT_TRUE(Lit("R"));
    // The set holds the leaf alone. R is lit as well, but through its child, so it is not listed.
    EXPECT_EQ(Badges().ActiveLeafNodes(), std::set<std::string>{"R.Slot_5"});
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(rootChanges, 1);

    Badges().SetState("R.Slot_5", true);
    EXPECT_EQ(listChanges, 1) << "lighting a lit key";
    EXPECT_EQ(rootChanges, 1);

    Badges().SetState("R.Slot_6", true);
    // Slot_6 was lit first, so R never loses its last lit child between the two calls and raises
    // no change.
    Badges().SetState("R.Slot_5", false);
    EXPECT_TRUE(Lit("R")) << "another child is still lit";
    EXPECT_EQ(rootChanges, 1);
    Badges().SetState("R.Slot_6", false);
    EXPECT_FALSE(Lit("R"));
    EXPECT_TRUE(Badges().ActiveLeafNodes().empty());
    // The four changes are Slot_5 on, Slot_6 on, Slot_5 off and Slot_6 off. The repeated lighting
    // of Slot_5 added none.
    EXPECT_EQ(listChanges, 4);

    // A node with children set directly changes alone; its next child change recomputes it.
    Badges().SetState("R", true);
    EXPECT_TRUE(Lit("R"));
    EXPECT_TRUE(Badges().ActiveLeafNodes().empty());
    EXPECT_EQ(listChanges, 4);
    Badges().ClearStatesByPrefix("R");
    EXPECT_TRUE(Lit("R")) << "a prefix clear leaves nodes with children";
    // R is already lit by hand when Slot_7 goes on. When Slot_7 goes off, R is worked out from its
    // children again, none is lit, and the state set by hand is lost.
    Badges().SetState("R.Slot_7", true);
    Badges().SetState("R.Slot_7", false);
    EXPECT_FALSE(Lit("R"));

    // A key without a template makes nothing and raises nothing.
    Badges().SetState("Nowhere.Slot_1", true);
    EXPECT_EQ(Badges().FindNode("Nowhere.Slot_1"), nullptr);
    // Slot_7 going on and off raised the count from 4 to 6, and the unknown key added nothing.
    EXPECT_EQ(listChanges, 6);
}

TEST_F(RedDotManagerTest, ParentsThatFormACycleStopAtTheRepeatedKey) {
    // The capture starts before the tree is built, so a warning is caught whether it comes from
    // Initialization or from the first use of a key.
    engine::LogCapture capture;
    Badges().Initialization(Config({{"X.A_{0}", "X.B_{0}"}, {"X.B_{0}", "X.A_{0}"}}));
    RedDotNode* a = Badges().GetOrCreateNode("X.A_1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Parent(), nullptr);
    EXPECT_EQ(a->Parent()->Key(), "X.B_1");
    // The chain runs from X.A_1 to X.B_1 and would then return to X.A_1. It is cut there, which
    // leaves X.B_1 as a root.
    EXPECT_EQ(a->Parent()->Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("cycle"));
    // Lighting the child must still reach its parent and then come to an end, although the
    // templates point at each other.
    Badges().SetState("X.A_1", true);
    EXPECT_TRUE(Lit("X.B_1"));
}

TEST_F(RedDotManagerTest, TheSampleConfigurationCoversEveryMappedKey) {
    UseSampleResources();
    SampleTree();
    for (const char* fixed : {"Mail", "Mail.Normal", "Mail.Character", "Mission.Daily", "Challenge.Mission", "Achievement", "Event"})
        EXPECT_NE(Badges().FindNode(fixed), nullptr) << fixed;
    EXPECT_EQ(Badges().FindNode("Mail.Normal")->Parent(), Badges().FindNode("Mail"));
    const M ids[] = {M::Mail_Normal, M::Mail_Character, M::Mission_Daily, M::Mission_Weekly, M::Mission_ChallengeDungeon,
                     M::Achievement_User, M::Achievement_Foster, M::Achievement_Battle, M::Achievement_Item,
                     M::GuidingStory_CharacterView, M::GuidingStory_MainView, M::Exploration_Slot, M::Event_Tab,
                     M::Event_PassReward, M::Event_PassMission};
    for (M id : ids) {
        // Both ids are 3, so a template gets a usable number whichever of the first two positions
        // it reads.
        const std::optional<std::string> key = Badges().GetKey(id, {3, 3});
        // The key is dereferenced on the next line, so a missing mapping has to end the test here.
        ASSERT_TRUE(key) << static_cast<int>(id);
        EXPECT_NE(Badges().GetOrCreateNode(*key), nullptr) << *key;
    }
    EXPECT_TRUE(Badges().GetKey(M::GuidingStory_CharacterView, {1, 2})->starts_with("Character.Slot_"));
    EXPECT_TRUE(Badges().GetKey(M::GuidingStory_MainView, {1, 2})->starts_with("GuidingStory.Slot_"));
    EXPECT_TRUE(Badges().GetKey(M::Exploration_Slot, {1})->starts_with("Exploration.Slot_"));
    // Only the text before the first dot is compared. That shows that the two keys share a root
    // without tying the test to the root's name.
    const std::string daily = *Badges().GetKey(M::Mission_Daily), weekly = *Badges().GetKey(M::Mission_Weekly);
    EXPECT_EQ(daily.substr(0, daily.find('.')), weekly.substr(0, weekly.find('.')));
    const std::string user = *Badges().GetKey(M::Achievement_User, {1, 1}), item = *Badges().GetKey(M::Achievement_Item, {4, 4});
    EXPECT_EQ(user.substr(0, user.find('.')), item.substr(0, item.find('.')));
}

TEST_F(RedDotManagerTest, WithoutAConfigurationNothingEverLights) {
    engine::LogCapture capture;
    Badges().Initialization(); // the test resource folder holds no configuration
    // With no templates there is nothing to match, so the call makes no node, and with no mappings
    // GetKey has nothing to return.
    Badges().SetState("Mail.Normal", true);
    EXPECT_TRUE(Badges().ActiveLeafNodes().empty());
    EXPECT_EQ(Badges().GetKey(M::Mail_Normal), std::nullopt);
}

// ---- Applying badge sets -----------------------------------------------------

TEST_F(RedDotManagerTest, ABadgeSetLightsItsKindsAndAnAbsentListStillClears) {
    // Event 2 has the value 1, which is the pass group whose missions have contents type 20. That
    // link turns a type 20 achievement entry into Event.Pass_2.Mission.
    LoadBundles({{kEVENT, Rows({Event(2, 2, 1)})},
                 {kPASS_GROUP, Rows({{{"Index", 1}, {"PassGroup", 1}, {"MissionContentsType", 20}}})}});
    SetNowKst(Kst(2026, 6, 1));
    UseSampleResources();
    SampleTree();
    const std::vector<std::string> keys = {"Mail.Normal",          "Mail.Character",        "Mission.Daily",
                                           "Mission.Weekly",       "Challenge.Mission",     "Achievement.Category_1.List_1",
                                           "Achievement.Category_4.List_4", "Event.Pass_2.Mission", "Event.Pass_2.Reward",
                                           "Exploration.Slot_3",   "Character.Slot_101.Book_2", "GuidingStory.Slot_101.Book_2",
                                           "Event.Tab_5"};
    UserRedDotData data;
    // Each list exercises its own mapping. Mail type 3 is the character tab, and achievement types
    // 1, 10 and 13 light Mission.Daily, category 1 and category 4. Type 99 is expected to light
    // none of the listed keys. Book 2 of 101 lights two keys, one under Character and one under
    // GuidingStory.
    data.newMail = {{3}};
    data.newAchievement = {{20}, {1}, {10}, {13}, {99}};
    data.newPass = {{2}};
    data.newExploration = {{3}};
    data.newGuidingStory = {{101, {2}}};
    data.newRoulette = {{5}};
    Badges().ApplyRedDotData(&data, RedDotManager::Everything);
    EXPECT_EQ(LitOf(keys), (std::vector<std::string>{"Mail.Character", "Mission.Daily", "Achievement.Category_1.List_1",
                                                     "Achievement.Category_4.List_4", "Event.Pass_2.Mission", "Event.Pass_2.Reward",
                                                     "Exploration.Slot_3", "Character.Slot_101.Book_2",
                                                     "GuidingStory.Slot_101.Book_2", "Event.Tab_5"}));
    EXPECT_FALSE(Lit("Achievement.Category_20.List_20")) << "a pass group's contents type lights only its pass";

    // Only the kinds asked for change; the others keep their badges.
    UserRedDotData normal;
    normal.newMail = {{0}};
    // The mask limits both clearing and lighting. The mail list now names type 0 alone, so the
    // character tab goes out, while the absent achievement list does not touch Mission.Daily.
    Badges().ApplyRedDotData(&normal, RedDotManager::Mail);
    EXPECT_TRUE(Lit("Mail.Normal"));
    EXPECT_FALSE(Lit("Mail.Character"));
    EXPECT_TRUE(Lit("Mission.Daily"));

    UserRedDotData empty;
    // Absent lists clear the kinds in the mask. Event.Tab_5 stays because the event table has no
    // roulette event with index 5 to clear.
    Badges().ApplyRedDotData(&empty, RedDotManager::Everything);
    EXPECT_EQ(LitOf(keys), std::vector<std::string>{"Event.Tab_5"}) << "the roulette clear runs over open roulette events only";
    // Null data is accepted and leaves the remaining badge lit.
    Badges().ApplyRedDotData(nullptr, RedDotManager::Everything);
    EXPECT_TRUE(Lit("Event.Tab_5"));
}

TEST_F(RedDotManagerTest, LocalMailCheckFoldsKindsIntoTheTwoTabs) {
    using T = MailData::kTYPE;
    // Lit holds the tabs with something waiting and Reverse those that have mail but nothing
    // waiting. Tab 3 is character mail and tab 0 takes the other kinds used here. With no mail at
    // all, both are empty.
    struct Case {
        const char* Name;
        std::vector<std::tuple<T, bool, bool, bool>> Mails; // type, read, has reward, rewarded
        std::vector<int> Lit;
        std::vector<int> Reverse;
    };
    // A mail waits while it is unread or its reward is unclaimed. The fourth case has a claimed
    // reward and a read mail without one, so tab 0 moves to Reverse. In the fifth the character
    // mail comes first, yet the result is ordered 0, 3.
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"an unread coupon", {{T::Coupon, false, false, false}}, {0}, {}},
        {"an unclaimed reward", {{T::Push, true, true, false}}, {0}, {}},
        {"read and claimed", {{T::Push, true, true, true}, {T::Individual, true, false, false}}, {}, {0}},
        {"character first", {{T::Character, false, false, false}, {T::Purchase, true, true, false}}, {0, 3}, {}},
        {"kinds fold once", {{T::Purchase, false, false, false}, {T::Coupon, false, false, false}}, {0}, {}},
        {"one of a kind waiting", {{T::Push, true, false, false}, {T::Push, false, false, false}}, {0}, {}},
    };
    for (const Case& test : cases) {
        ResetPlayer();
        // Called for its effect: player data must exist even in the case that adds no mail.
        Player();
        int n = 0;
        // Numbered ids keep the mails apart, as equal ids would overwrite one another in the map.
        for (const auto& [type, read, hasReward, rewarded] : test.Mails) AddMail("m" + std::to_string(n++), type, read, hasReward, rewarded);
        std::vector<int> lit, reverse;
        for (const auto& entry : Badges().CheckMail(false)) lit.push_back(entry.type);
        for (const auto& entry : Badges().CheckMail(true)) reverse.push_back(entry.type);
        EXPECT_EQ(lit, test.Lit) << test.Name;
        EXPECT_EQ(reverse, test.Reverse) << test.Name;
    }
}

TEST_F(RedDotManagerTest, TheChallengeListCountsOnlyWithMissionsOfTheCurrentSeason) {
    const auto boss = [](int season) {
        return json{{"Index", 1}, {"Season", season}, {"ChallengeStartDay", "202601010000"}, {"ChallengeEndDay", "203001010000"}};
    };
    struct Case {
        const char* Name;
        std::vector<json> Bosses;
        int Parameter;
        bool Counted;
    };
    const Case cases[] = {{"season matches", {boss(3)}, 3, true}, {"another season", {boss(4)}, 3, false}, {"no boss", {}, 3, false}};
    for (const Case& test : cases) {
        // The type 5 mission carries a season as its parameter. The type 1 mission has none and
        // serves as the control that must be counted in all three cases.
        LoadBundles({{kMISSION, Rows({Mission(1, 5, 50, 0, 1, test.Parameter), Mission(2, 1, 51, 0, 1)})},
                     {"Scripts/Table/ChallengeBoss", json(test.Bosses).dump()}});
        ResetPlayer(); // a new store restarts the clock
        SetNowKst(Kst(2026, 6, 1));
        // Both records reach the required count of 1 with a value of 5, so the season alone
        // decides whether type 5 is reported.
        SetAchievement(50, 0, 5);
        SetAchievement(51, 0, 5);
        std::vector<int> types;
        for (const auto& entry : Badges().CheckAchievement(false)) types.push_back(entry.type);
        const std::vector<int> expected = test.Counted ? std::vector<int>{1, 5} : std::vector<int>{1};
        EXPECT_EQ(types, expected) << test.Name;
        // Being left out of the lit list must not put the type here, since the reverse list would
        // otherwise treat it as an unfinished achievement.
        std::vector<int> reverse;
        for (const auto& entry : Badges().CheckAchievement(true)) reverse.push_back(entry.type);
        EXPECT_EQ(std::count(reverse.begin(), reverse.end(), 5), 0) << test.Name << ": a dropped list is in neither";
    }
}

TEST_F(RedDotManagerTest, AchievementsCountOnlyAtThePlayersStepAndWhileUnclaimed) {
    LoadBundles({{kMISSION, Rows({Mission(1, 10, 7, 0, 5), Mission(2, 10, 7, 1, 10), Mission(3, 2, 8, 0, 3)})}});
    Player();
    // A value of 6 would satisfy step 0, which needs 5, so an empty result shows that the player's
    // own step is the one compared.
    SetAchievement(7, 1, 6); // step 1 needs 10
    // The count of 3 is reached, but the reward is already claimed, so list 8 stays out.
    SetAchievement(8, 0, 3, true);
    EXPECT_TRUE(Badges().CheckAchievement(false).empty());
    // Reaching 10 exactly is enough. List 8 is still claimed, so type 10 is the whole result.
    SetAchievement(7, 1, 10);
    std::vector<int> types;
    for (const auto& entry : Badges().CheckAchievement(false)) types.push_back(entry.type);
    EXPECT_EQ(types, std::vector<int>{10});
}

TEST_F(RedDotManagerTest, LocalRefreshesFollowSideStoriesExplorationsAndRouletteCurrency) {
    // Event 7 leads through its value 1 to roulette group 1, and from there to the currency item
    // 9001001. The side stories 901, 902 and 903 ask for promotions 1, 2 and 3.
    LoadBundles({{kEVENT, Rows({Event(7, 3, 1)})},
                 {"Scripts/Table/RouletteGroup", Rows({{{"Index", 1}, {"RouletteGroup", 1}, {"RouletteCurrencyItemID", 9001001}}})},
                 {kACTOR_SIDE_STORY,
                  Rows({{{"Index", 10101},
                         {"SideStoryIndex", {{{"AscendCount", "1"}, {"SideStoryID", 901}}, {{"AscendCount", "2"}, {"SideStoryID", 902}},
                                             {{"AscendCount", "3"}, {"SideStoryID", 903}}}}}})}});
    SetNowKst(Kst(2026, 6, 1));
    UseSampleResources();
    SampleTree();
    // End times are set in milliseconds around the server's time: step 1 ended a second ago and
    // step 2 has a minute left, so only Slot_1 may light.
    const int64_t now = ServerClock::GetUniversalTime();
    // Promotion 2 opens the first two side stories; the first is read.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        json{{"userInfo", {{"userId", "p"}}},
             {"esperList", {{{"esperId", "E1"}, {"tid", 10101}, {"promotion", 2}}}},
             {"stageList", {{{"tid", 901}, {"star", "111"}}}},
             {"itemList", {{{"tid", 9001001}, {"count", 2}}}},
             {"explorationList", {{{"step", 1}, {"endDate", now - 1000}}, {{"step", 2}, {"endDate", now + 60'000}}}}}
            .dump()));
    Badges().LocalRedDot(RedDotManager::GuidingStory | RedDotManager::Exploration | RedDotManager::Roulette);
    // The whole set is compared, so an extra badge would fail as well. Story 901 is read and 903
    // still closed, which leaves book 2, shown under both of its roots.
    EXPECT_EQ(Badges().ActiveLeafNodes(), (std::set<std::string>{"Character.Slot_10101.Book_2", "Event.Tab_7", "Exploration.Slot_1",
                                                                 "GuidingStory.Slot_10101.Book_2"}));
    // The currency used up, the second story read: their badges go out with the next refresh of their kind.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"itemList": [{"tid": 9001001, "count": 0}], "stageList": [{"tid": 901}, {"tid": 902}]})"));
    Badges().LocalRedDot(RedDotManager::Roulette);
    EXPECT_FALSE(Lit("Event.Tab_7"));
    EXPECT_TRUE(Lit("Character.Slot_10101.Book_2")) << "not refreshed yet";
    // Story 902 now appears in the stage list and 903 is still closed, so no book is left and both
    // roots go dark. Exploration was not asked for and keeps its badge.
    Badges().LocalRedDot(RedDotManager::GuidingStory);
    EXPECT_FALSE(Lit("Character"));
    EXPECT_FALSE(Lit("GuidingStory"));
    EXPECT_TRUE(Lit("Exploration"));
}

// ---- The one-second tick -------------------------------------------------------

class RedDotTickTest : public RedDotManagerTest {
protected:
    void SetUp() override {
        RedDotManagerTest::SetUp();
        // Requests wait until a test answers them, so the state before and after a reply can be
        // checked separately.
        m_Network.HoldRequests();
        UseSampleResources();
        SampleTree();
        DataManager::Instance()->ParseToServerData(
            platform::JSONNode::Parse(R"({"platformData": {"AOS": {"VERSION": {"VERSION_CODE": 15}}}})"));
        DataManager::Instance()->SetServerDT(m_Now);
        Player();
    }
    // Counts what has been sent, answered or not, so the number does not fall when a reply
    // arrives.
    int BadgeRequests() const {
        int count = 0;
        for (const auto& request : m_Network.Sent()) count += ScriptedNetwork::Path(request) == "/api/v1/reddot/getList";
        return count;
    }
    // The argument is a number of quarter-second frames, so Seconds(4) is one second. A quarter is
    // exact in binary floating point, so four of them add up to exactly 1.
    void Seconds(int quarterSeconds) {
        for (int i = 0; i < quarterSeconds; ++i) Frame(0.25f);
    }
    ScriptedNetwork m_Network;
    // Server time in milliseconds.
    int64_t m_Now = 1'780'000'000'000;
};

TEST_F(RedDotTickTest, TheFirstCheckRunsAtOnceAndTheNextAfterFiveMinutesOfServerTime) {
    // Three frames make 0.75 seconds, and the fourth completes the second that lets the first
    // check run.
    Seconds(3);
    EXPECT_TRUE(Badges().LocalRefreshes().empty()) << "under a second";
    Seconds(1);
    EXPECT_EQ(Badges().LocalRefreshes(), std::vector<int>{RedDotManager::Everything});
    EXPECT_EQ(BadgeRequests(), 1);
    // The answer lights what the server reports.
    ASSERT_TRUE(m_Network.Answer(R"({"reddotInfo": {"newMail": [{"type": 3}], "newAchievement": [{"type": 1}]}})"));
    EXPECT_TRUE(Lit("Mail.Character"));
    EXPECT_TRUE(Lit("Mission.Daily"));
    // The limit is measured from the time the manager recorded, not from m_Now, so frames that
    // have already run do not shift it.
    const int64_t first = Badges().LastNetwork();

    // 298 seconds leave room for the second of frames that follows: the tick happens, but the five
    // minutes, 300'000 ms, are not yet over.
    DataManager::Instance()->SetServerDT(first + 298'000);
    Seconds(4);
    EXPECT_EQ(Badges().LocalRefreshes().size(), 1u);
    DataManager::Instance()->SetServerDT(first + 300'000);
    Seconds(4);
    EXPECT_EQ(Badges().LocalRefreshes().size(), 2u);
    EXPECT_EQ(BadgeRequests(), 2);
    // The local refresh found no mail and cleared the tab; the server's error leaves that as it is.
    EXPECT_FALSE(Lit("Mail.Character"));
    // The tab is lit by hand because the local refresh cleared it. If the failed reply were
    // applied as an empty set, it would go dark again.
    Badges().SetState("Mail.Character", true);
    ASSERT_TRUE(m_Network.Answer("", true));
    EXPECT_TRUE(Lit("Mail.Character"));
    // Asks directly, without waiting for another five minutes. The reply has no badge section and
    // must not be taken for one whose lists are all absent, which would clear the mail tab.
    Badges().ServerRedDot();
    ASSERT_TRUE(m_Network.Answer(R"({"other": 1})"));
    EXPECT_TRUE(Lit("Mail.Character")) << "an answer without badges";
}

TEST_F(RedDotTickTest, ALongFrameAddsNothingToTheTick) {
    Frame(engine::Time::MaximumDeltaTime() * 2);
    // Five seconds would be enough for the check on their own if such a frame were counted.
    Frame(5.0f);
    EXPECT_TRUE(Badges().LocalRefreshes().empty());
    Seconds(4);
    EXPECT_EQ(Badges().LocalRefreshes().size(), 1u);
}

TEST_F(RedDotTickTest, NoServerRequestWhileEveryServerBadgeIsAlreadyLit) {
    std::vector<json> missions;
    int group = 1;
    // The number serves as both index and list group. Each mission is at step 0 and needs a count
    // of 1, which the records set below just reach.
    for (int type : {1, 2, 10, 11, 12, 13}) missions.push_back(Mission(group, type, group, 0, 1)), ++group;
    LoadBundles({{kMISSION, json(missions).dump()}});
    for (int g = 1; g < group; ++g) SetAchievement(g, 0, 1);
    AddMail("a", MailData::kTYPE::Push, false, false, false);
    EXPECT_TRUE(Badges().IsServerRedDotAllActive());
    Seconds(4);
    EXPECT_EQ(Badges().LocalRefreshes().size(), 1u);
    // The local refresh still ran. Only the request is spared, since its answer could light
    // nothing more.
    EXPECT_EQ(BadgeRequests(), 0);
    // A fully read mail kind is one the server may know more about.
    AddMail("b", MailData::kTYPE::Coupon, true, false, false);
    // The unread Push mail still lights the normal tab, so it is the read Coupon kind by itself,
    // not the tab, that changes the answer.
    EXPECT_FALSE(Badges().IsServerRedDotAllActive());
}

TEST_F(RedDotTickTest, WithoutPlayerDataNothingIsChecked) {
    ResetPlayer();
    // The server data is loaded again after the reset, so that the player data is what is lacking.
    DataManager::Instance()->ParseToServerData(
        platform::JSONNode::Parse(R"({"platformData": {"AOS": {"VERSION": {"VERSION_CODE": 15}}}})"));
    Seconds(8);
    // The direct calls must hold back as the tick does: nothing is recorded as a local refresh and
    // nothing is sent.
    Badges().LocalRedDot(RedDotManager::Everything);
    Badges().ServerRedDot();
    EXPECT_TRUE(Badges().LocalRefreshes().empty());
    EXPECT_EQ(BadgeRequests(), 0);
}

} // namespace
