/*
 * Turns tables of shortcuts and expected screen contents into one scenario script, plays it and
 * expects the run to return 0. Grow edits the account on the local server so that the places are
 * open, and has to come before Run, whose client then meets the grown account. Small helpers write
 * single script lines, the tests join them in order, and after each shortcut the script returns to
 * the lobby so that the next one starts from the same place. The last test plays a ready script
 * instead and looks for the pictures it saved.
 */
#include "BattleRunFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

using battlerun::Scenario;

constexpr const char* kCHAPTERS = "UICanvas/StageChapterListFullPopup(Clone)";
// Turned into a std::string before a suffix is added, since + cannot join two char pointers.
constexpr const char* kINFO = "PopupCanvas/StageInformationPopup(Clone)/Panel";

// One shortcut followed from the lobby and what the screens then show.
struct Case {
    // The id followed by its arguments, separated by spaces as the script line takes them: "510310
    // 10101 1" has two.
    std::string Shortcut;
    std::vector<std::string> Checks;
};

std::string Expect(const std::string& path) { return "expect " + path; }
std::string Text(const std::string& path, const std::string& text) { return "expect-text " + path + " \"" + text + "\""; }
// For what a path does not tell, such as a toggle's state or an inactive object, the text is
// looked for in the dump.
std::string Dump(const std::string& text) { return "expect-dump \"" + text + "\""; }
// A tab counts as selected when its On child is found, so this checks which tab is open, not
// merely that the tab exists.
std::string Tab(const std::string& screen, const std::string& tab) { return Expect(screen + "/" + tab + "/On"); }

// The sample account after the main road, grown into every place a shortcut leads to: level 30
// (exploration opens at 3), both chapters' normal stages and two of chapter 1's hard stages
// cleared (the challenge opens with 201003, chapter 2 with 101005), 10101 at the level
// cap of its promotion and 10102 below it.
class ShortcutRunTest : public BattleRunTest {
protected:
    // Every shortcut in turn from the lobby, and the lobby's own ways, in one game day.
    ShortcutRunTest() : BattleRunTest("shortcuts", nullptr, 30) {}

    void Grow() {
        const platform::JSONNode state = m_Server.PlayerState(m_User);
        // The state's JSON type is turned into the other library's through text, changed there,
        // and turned back the same way for SetPlayerMember.
        nlohmann::json info = nlohmann::json::parse(state["userInfo"].ToString());
        info["level"] = 30;
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", platform::JSONNode::Parse(info.dump())));
        nlohmann::json espers = nlohmann::json::parse(state["esperList"].ToString());
        for (auto& esper : espers) {
            // At 20, its cap, 10101 can be promoted but not levelled; at 5, 10102 is the other way
            // round. The rows for 510110 and 510111 rely on this difference.
            if (esper["tid"] == 10101) esper["level"] = 20;
            if (esper["tid"] == 10102) esper["level"] = 5;
        }
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "esperList", platform::JSONNode::Parse(espers.dump())));
        // Starts from an empty array, so the account's own stage records are replaced, not added
        // to.
        nlohmann::json stages = nlohmann::json::array();
        // The first digit is the chapter, the next two tell normal (01) from hard (02), and the
        // last three are the stage: 102005 is hard 1-5 and 201003 is normal 2-3. These two are the
        // last clears of their kind, which 230200 and 230100 must find.
        for (int stage : {101001, 101002, 101003, 101004, 101005, 101006, 201001, 201002, 201003, 102002, 102005})
            stages.push_back({{"tid", stage}, {"star", "111"}, {"starCount", 3}, {"firstClearDate", 1}, {"purposeAllClearDate", 1}});
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(stages.dump())));
    }
};

TEST_F(ShortcutRunTest, EveryIdOpensItsScreenOnWhatItNamesOrIsNotOfferedWhereItsPlaceIsShut) {
    Grow();
    const std::string character = "UICanvas/CharacterInformation(Clone)/LeftTab";
    const std::string inventory = "UICanvas/Inventory(Clone)/LeftTab";
    const std::string decomposition = "PopupCanvas/Inventorydecomposition(Clone)";
    const std::string dungeon = "UICanvas/DailyDungeonStage(Clone)/TopBar/Title";
    const std::string events = "UICanvas/Event(Clone)";
    const std::string collection = "UICanvas/CollectionCharacterListPopup(Clone)/TopBar/Title";
    // Where a shortcut takes an argument, the checks often look for something that argument alone
    // brings: 220000 101002 must show chapter 01 and stage 1-2. A new row needs an account that
    // can enter its place, so Grow may have to change along with this table.
    const std::vector<Case> cases = {
        {"100000", {Expect("UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage")}},
        {"200000", {Tab(kCHAPTERS, "Tab_Chapter")}},
        {"210000 2", {Tab(kCHAPTERS, "Tab_Chapter"), Text("UICanvas/StageFullPopup(Clone)/TopBar/ChapterNumber", "02")}},
        {"220000 101002", {Text("UICanvas/StageFullPopup(Clone)/TopBar/ChapterNumber", "01"), Text(std::string(kINFO) + "/StageNumber", "1-2")}},
        // The last cleared normal stage, 2-3; the last cleared hard stage, 1-5, on its hard tab.
        {"230100", {Tab(kCHAPTERS, "Tab_Chapter"), Text(std::string(kINFO) + "/StageNumber", "2-3"), Dump("NormalToggle [image none] [toggle on]")}},
        {"230200", {Text("UICanvas/StageFullPopup(Clone)/TopBar/ChapterNumber", "01"), Text(std::string(kINFO) + "/StageNumber", "1-5"),
                    Dump("HardToggle [image none] [toggle on]")}},
        {"300000", {Tab(kCHAPTERS, "Tab_DailyDungeon")}},
        {"310000 1", {Text(dungeon, "Gold Dungeon")}},
        {"320000 2", {Text(dungeon, "Esper Dungeon")}},
        {"330000 302001", {Text(dungeon, "Esper Dungeon"), Expect(std::string(kINFO) + "/EntryButton")}},
        {"400000", {Tab(kCHAPTERS, "Tab_ChallengeDungeon")}},
        {"410100", {Expect("PopupCanvas/ChallengeInformationPopup(Clone)/Panel/Reward")}},
        {"410200", {Expect("PopupCanvas/ChallengeInformationPopup(Clone)/Panel/Mission")}},
        {"500000", {Tab(character, "Tab_Esper")}},
        {"510100 10101", {Tab(character, "Tab_Esper")}},
        {"510110 10102", {Expect("UICanvas/CharacterInformation(Clone)/UpgradePage")}},
        {"510111 10101", {Expect("PopupCanvas/CharacterPromotion(Clone)/RightTab")}},
        {"510200 10101", {Tab(character, "Tab_Guide")}},
        {"510300 10101", {Tab(character, "Tab_Skill")}},
        {"510310 10101 1", {Expect("UICanvas/CharacterInformation(Clone)/SkillTab"), Expect("UICanvas/CharacterInformation(Clone)/UpgradePage")}},
        {"510400 10101", {Tab(character, "Tab_Chipset")}},
        {"510500 10101", {Tab(character, "Tab_Imprint")}},
        {"600000", {Expect("UICanvas/Inventory(Clone)/RightTab")}},
        {"610200", {Tab(inventory, "Tab_Guides")}},
        {"610100", {Tab(inventory, "Tab_Materials")}},
        {"610300", {Tab(inventory, "Tab_Chipsets")}},
        {"610201", {Expect(decomposition + "/LeftTab"), Dump("ChipsetTopTab (inactive)")}},
        {"610301", {Expect(decomposition + "/ChipsetTopTab/Type_All/On")}},
        // Consumables do not break down: the decomposition starts on its guides.
        {"610400", {Text(decomposition + "/Result/Count", "Guides 0/50"), Dump("ChipsetTopTab (inactive)")}},
        {"620210 20101", {Expect("PopupCanvas/GuideInformation(Clone)/RightTab/LevelUpPage")}},
        {"620211 20101", {Expect("PopupCanvas/GuideInformationPromotion(Clone)/RightTab/PromotionPage")}},
        {"620212 20101", {Expect("PopupCanvas/GuideInformation(Clone)/RightTab/LimitBreakPage")}},
        {"700000", {Expect("UICanvas/Gacha_Develop(Clone)/Banners")}},
        {"710000 1", {Dump("Banner1 [image none] [toggle on]")}},
        {"800000", {Tab("UICanvas/CombinationSelect(Clone)/LeftTabs", "Tab_1")}},
        {"810000 2", {Tab("UICanvas/CombinationSelect(Clone)/LeftTabs", "Tab_2")}},
        {"820000 120108", {Expect("UICanvas/Combination(Clone)/RightTab")}},
        {"900000", {Tab("UICanvas/MissionMain(Clone)/Tabs", "DailyTab")}},
        {"910000 2", {Tab("UICanvas/MissionMain(Clone)/Tabs", "WeeklyTab")}},
        {"1000000", {Expect("UICanvas/ExplorationMain(Clone)")}},
        {"1010000 1", {Expect("UICanvas/ExplorationDetailPopup(Clone)/AreaPanel/AreaList/Content/Area_1/Selected")}},
        {"1100000", {Tab("UICanvas/Shop(Clone)/MajorClassTabs", "Tab_1")}},
        {"1110000 2", {Tab("UICanvas/Shop(Clone)/MajorClassTabs", "Tab_2")}},
        {"1120000 1003", {Tab("UICanvas/Shop(Clone)/MajorClassTabs", "Tab_2"), Text("PopupCanvas/ShopBuyPopup(Clone)/Board/ProductName", "60 Gems")}},
        {"1200000", {Expect("UICanvas/LobbyGuidingStory(Clone)")}},
        {"1210000 10101", {Text("UICanvas/GuidingStory(Clone)/Content/Episode_1/Lock/Title", "Seorin Han: First Story")}},
        {"1300000", {Expect("UICanvas/CollectionMenuFullPopup(Clone)")}},
        {"1310000", {Text(collection, "Espers")}},
        {"1310001 10101", {Text("UICanvas/CollectionCharacter(Clone)/Profile/Name", "Seorin Han")}},
        {"1320000", {Text(collection, "Guides")}},
        {"1320001 2101", {Text("UICanvas/CollectionCharacter(Clone)/Profile/Name", "Seoha")}},
        {"1330000", {Tab("UICanvas/CollectionStory(Clone)/LeftTab", "MainStory")}},
        {"1331002 1", {Text("PopupCanvas/CollectionStoryChapterList(Clone)/Board/Number", "CHAPTER01")}},
        {"1331100", {Tab("UICanvas/CollectionStory(Clone)/LeftTab", "SideStory")}},
        {"1331101 10101", {Text("UICanvas/GuidingStory(Clone)/Content/Episode_1/Lock/Title", "Seorin Han: First Story")}},
        {"1340000", {Tab("UICanvas/CollectionIllust(Clone)/LeftTab", "Tab0")}},
        {"1341100", {Tab("UICanvas/CollectionIllust(Clone)/LeftTab", "Tab1")}},
        {"1342000 5003", {Expect("PopupCanvas/CollectionIllustPlayPopup(Clone)/Controls/TopTab/Back")}},
        {"1400000", {Expect("UICanvas/AchievementMenuFullPopup(Clone)")}},
        {"1410000 1", {Tab("UICanvas/AchievementMain(Clone)/Body/LeftTab/TabList/Content", "Tab_1")}},
        {"1500000", {Expect("UICanvas/Mail(Clone)")}},
        {"1600000", {Tab(events + "/Tabs", "Roulette_1")}},
        {"1610000 1", {Tab(events + "/Tabs", "Roulette_1")}},
        {"1700000", {Expect("UICanvas/AIChatting(Clone)")}},
        {"1710000 1", {Expect("UICanvas/AIChatting(Clone)")}},
        {"1800000", {Expect("UICanvas/TipFullPopup(Clone)/Groups/All/On")}},
        {"1810000 1", {Expect("UICanvas/TipFullPopup(Clone)/Groups/Battle/On")}},
        {"1820000 2", {Expect("UICanvas/TipFullPopup(Clone)/Groups/System/On")}},
        {"1900000", {Expect("UICanvas/DailyReward(Clone)/LeftTab")}},
        {"1910000 1", {Tab("UICanvas/DailyReward(Clone)/LeftTab/Content", "Tab_1")}},
        {"2000000", {Tab(events + "/Tabs", "Pass_1")}},
        {"2010000 1", {Tab(events + "/Tabs", "Pass_1"), Expect(events + "/Root/SeasonPass_Base(Clone)/RewardTab/On")}},
        {"2010200 1", {Tab(events + "/Tabs", "Pass_1"), Expect(events + "/Root/SeasonPass_Base(Clone)/MissionTab/On")}},
        {"2100000", {Expect("PopupCanvas/GameNoticePopup(Clone)/Board/Title")}},
        {"2200000", {Expect(events + "/Tabs")}},
    };
    // Places that are shut to this player, or that name nothing it has.
    const std::vector<std::string> shut = {"510100 10190", "510110 10101", "510111 10102", "620210 20199", "330000 302002", "1331002 99",
                                           "1342000 99"};
    // The table's lines are appended to a ready script, so everything runs in one session and a
    // screen left open by one row would be met by the next.
    std::string scenario = Scenario("second_run.scn");
    for (const Case& c : cases) {
        scenario += "shortcut " + c.Shortcut + "\nwait 1.5\n";
        for (const std::string& check : c.Checks) scenario += check + "\n";
        // Home, twice: a popup over its screen closes first.
        scenario += "shortcut 100000\nwait 1\nshortcut 100000\nwait 1\n";
    }
    // Two of these are refused because of the levels Grow sets: 10101 stands at its cap, so 510110
    // is shut, and 10102 is below its cap, so 510111 is. Both ids open in the table above for the
    // other character.
    for (const std::string& id : shut) scenario += "expect-invalid-shortcut " + id + "\n";
    // The output goes with the failure because the return value alone does not tell which line of
    // the long script failed.
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();
}

// An item's campaign obtain place, touched in its information popup over the upgrade page, ends on
// the item's stage group with the stage's information open: the battle record (120103, not held)
// is given by normal clears of 1-2, 1-3 and 1-5, the skill manual (120101) by hard clears of 1-2
// and 1-5.
TEST_F(ShortcutRunTest, AnItemsCampaignObtainPlaceEndsOnItsStageGroupWithTheInformationOpen) {
    Grow();
    nlohmann::json items = nlohmann::json::parse(m_Server.PlayerState(m_User)["itemList"].ToString());
    items.erase(std::remove_if(items.begin(), items.end(), [](const nlohmann::json& item) { return item["tid"] == 120103; }), items.end());
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "itemList", platform::JSONNode::Parse(items.dump())));
    const std::string slot = "PopupCanvas/InventoryInfoPopup(Clone)/Window/GetInfoList/InventoryGetInfoSlot(Clone)";
    // Page is the shortcut to the upgrade page, Place the name the obtain slot must carry, and
    // Toggle the difficulty the stage screen must have selected.
    const struct {
        const char* Page;
        const char* Place;
        const char* Toggle;
    } cases[] = {
        {"510110 10102", "Campaign: Normal", "NormalToggle"},
        {"510310 10101 1", "Campaign: Hard", "HardToggle"},
    };
    std::string scenario = Scenario("second_run.scn");
    for (const auto& c : cases) {
        scenario += "shortcut " + std::string(c.Page) + "\nwait 1.5\n";
        // The first material slot opens the item's information: the battle record on the levelling
        // page, the skill manual on the skill page.
        scenario += "tap UICanvas/CharacterInformation(Clone)/UpgradePage/Material/Slot0/Icon\n";
        // Waits for the slot to appear, then a little longer, and checks its name before the tap,
        // so that a slot for another place cannot pass as the right one.
        scenario += "wait-for " + slot + " 5\nwait 0.5\n" + Text(slot + "/Name", c.Place) + "\n";
        scenario += "tap " + slot + "\nwait 1.5\n";
        scenario += "expect-no-dump \"InventoryInfoPopup(Clone)\"\n";
        scenario += Text("UICanvas/StageFullPopup(Clone)/TopBar/ChapterNumber", "01") + "\n";
        // The normal stages that give the battle record are 1-2, 1-3 and 1-5, the hard ones for
        // the manual 1-2 and 1-5. The last of them cleared is 1-5 in both rounds, although chapter
        // 2 is cleared as well.
        scenario += Text(std::string(kINFO) + "/StageNumber", "1-5") + "\n";
        // Both rounds end on stage 1-5 of chapter 01, so on this screen only the toggle tells the
        // normal group from the hard one.
        scenario += Dump(std::string(c.Toggle) + " [image none] [toggle on]") + "\n";
        scenario += "shortcut 100000\nwait 1\nshortcut 100000\nwait 1\n";
    }
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();
}

// The lobby's three banners, a mission's Go button and gold's obtain place, as a new player meets them.
TEST_F(ShortcutRunTest, TheLobbyBannersAMissionsGoAndAnObtainPlaceEachOpenTheirScreen) {
    // Grow is not called here: the places must open for the account as the fixture makes it.
    ASSERT_EQ(Run(Scenario("shortcuts.scn")), 0) << m_Out.str();
    // A picture is saved where the script asks for it, so each file shows that the script got as
    // far as that point.
    for (const char* shot : {"shortcut-banner-campaign", "shortcut-banner-recruit", "shortcut-banner-chat", "shortcut-mission-go",
                             "shortcut-item-obtain"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
}

} // namespace
