/*
 * Works the lobby's customisation editor through its standing, illustration, background and music
 * tabs and compares two process-wide settings: Origin, the saved one, and Editing, the copy that
 * the lobby previews. Choosing a slot changes Editing; applying sends game/updateLobby and brings
 * the two level; closing returns to the saved setting, except that a saved random standing may
 * take over the pick last shown. A test calls Open with the saved state, then OpenEditor, and
 * reads Origin or Editing after that, because both are null until the lobby has built them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyCharacterSpine.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "engine/audio/AudioSource.h"
#include "support/ScriptedNetwork.h"

namespace {

using namespace Brackwen::Lobby;
using kCLASS = UserCharacterData::kCLASS;
using GROUP = BookData::LOBBY_BACKGROUND_GROUP;
using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;
using LobbyCharacter = UserLobbyData::LobbyCharacter;

// The smallest skeleton the tests need, one bone with one slot and two animations; the four
// installed characters share it.
constexpr const char* kSKELETON = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": [{"slot": "body", "name": "body", "width": 300, "height": 700}]}],
    "animations": [{"name": "Idle", "duration": 2}, {"name": "Face_00", "duration": 0.5}]})";

// Three espers (10103 without a skeleton), two guide groups of which 2101 is
// owned twice (20101, 20106); backgrounds opened by owning esper 10101 except 5005.
class ChangePanelTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // The clips first: the sound table keeps the music rows whose clip is in the packs.
        std::vector<engine::PackSourceAsset> skeletons;
        // Guides are stored under their group, 2101, and not under an owned id such as 20101.
        // 10103 is absent on purpose: it can be offered as an illustration but not as a standing
        // character.
        for (const char* path : {"Esper/10101", "Esper/10102", "Guide/2101", "Guide/2102"}) {
            // Takes the part after the slash, so "Esper/10101" gives "10101" for the asset's file
            // name.
            const std::string id = std::string(path).substr(std::string(path).find('/') + 1);
            skeletons.push_back(testpacks::Asset("Character/" + std::string(path) + "/Spine/Spine_LD_" + id + "_SkeletonData.asset",
                                                 engine::kASSET_KIND::Skeleton, kSKELETON));
        }
        testpacks::Install(kBUNDLE::Character, "character", skeletons);
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        // The lengths matter later: 125 s and 61.5 s are what the music slots show as 02:05 and
        // 01:01.
        testpacks::Install(kBUNDLE::SOUND, "sound",
                           {{root + "Sound/BGM/BGM_Lobby.ogg", engine::kASSET_KIND::Audio, {{"length", 125}}, std::nullopt},
                            {root + "Sound/BGM/BGM_Battle.ogg", engine::kASSET_KIND::Audio, {{"length", 61.5}}, std::nullopt}});
        // The rows are chosen so that each filter has something to drop. Background 5003 belongs
        // to illustration mode and element 1, 5004 to element 3, and 5005 needs item 99999, which
        // the player lacks. Sound 2001 has neither a clip nor the lobby flag, so two tracks remain
        // to choose from.
        LoadBundles({{"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1, "Elemental": 1}, {"Index": 10102, "Type": 1, "Elemental": 3},
                                  {"Index": 10103, "Type": 1, "Elemental": 1}])"},
                     {kCHARACTER, R"([{"Index": 10101, "Type": 1, "Name_DESC": 1001}, {"Index": 10102, "Type": 1, "Name_DESC": 1002},
                                      {"Index": 10103, "Type": 1, "Name_DESC": 1003}, {"Index": 2101, "Type": 2}, {"Index": 2102, "Type": 2}])"},
                     {kGUIDE, R"([{"Index": 20101, "GuideGroupID": 2101}, {"Index": 20106, "GuideGroupID": 2101},
                                  {"Index": 20102, "GuideGroupID": 2102}])"},
                     {"Scripts/Table/Book", R"([
                         {"Index": 5001, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 1, "LobbyCharacterType": 1, "Thumbnail": "T1", "Image": "B1", "ItemID": "10101"},
                         {"Index": 5002, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 1, "LobbyCharacterType": 11, "Thumbnail": "T2", "Image": "B2", "ItemID": "10101"},
                         {"Index": 5003, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 21, "CharacterElemental": 1, "Thumbnail": "T3", "Image": "B3", "ItemID": "10101"},
                         {"Index": 5004, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "CharacterElemental": 3, "Thumbnail": "T4", "Image": "B4", "ItemID": "10101"},
                         {"Index": 5005, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "Thumbnail": "T5", "Image": "B5", "ItemID": "99999"},
                         {"Index": 5006, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "Thumbnail": "T6", "Image": "B6", "ItemID": "10101"}])"},
                     {"Scripts/Table/Sound", R"([
                         {"Index": 2001, "SoundType": 2, "Volume": 70, "FolderPath": "Sound/BGM", "Path": "BGM_Title"},
                         {"Index": 2002, "SoundType": 2, "Volume": 70, "FolderPath": "Sound/BGM", "Path": "BGM_Lobby", "IsLobbyBGM": true},
                         {"Index": 2003, "SoundType": 2, "Volume": 80, "FolderPath": "Sound/BGM", "Path": "BGM_Battle", "IsLobbyBGM": true}])"}});
        // With both settings null, the next lobby has to build them from the state handed to Open
        // and not from an earlier test.
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
    }
    void TearDown() override {
        // The lobby settings outlive the engine's objects: the next run builds them from its own player.
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
        LobbyReopenTest::TearDown();
    }

    // The lobby of a player owning the three espers and three guides, with the state's lobby fields given.
    LobbyUI* Open(const std::string& lobbyState) {
        // The argument is spliced into the userState object after the guide list, so it must be
        // bare fields, without braces and without a trailing comma.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 1},
            "esperList": [{"tid": 10101}, {"tid": 10102}, {"tid": 10103}],
            "userState": {"getGuideTidList": [20101, 20106, 20102], )" + lobbyState + "}}"));
        FlashShopObserver::Instance()->Sleep();
        // On failure m_Lobby keeps its former value, so callers have to assert the result before
        // they use OpenEditor or CloseEditor.
        if (!Load(kSCENE::Lobby)) return nullptr;
        m_Lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>();
        return m_Lobby;
    }
    // Needs a lobby from Open. The 30 frames let the opening get under way before a test touches
    // the tabs; the result can be null and is asserted by the callers.
    ChangePanel* OpenEditor() {
        m_Lobby->OnTouchLobbyChange(true);
        Frames(30);
        return m_Lobby->m_LobbyChangePanel.Get();
    }
    // The frames let the closing run to its end, so that tests read the settings and the lobby
    // after the editor has let go of them.
    void CloseEditor() {
        m_Lobby->OnTouchLobbyChange(false);
        Frames(30);
    }
    // Bodies come in the order they were sent. The match is on the end of the address, since the
    // part before it belongs to the server.
    std::vector<platform::JSONNode> Updates() const {
        std::vector<platform::JSONNode> bodies;
        for (const platform::HttpRequest& request : m_Network.Sent())
            if (request.Url.ends_with("game/updateLobby")) bodies.push_back(ScriptedNetwork::Body(request));
        return bodies;
    }
    static std::vector<int> Ints(const platform::JSONNode& array) {
        std::vector<int> values;
        for (const platform::JSONNode& value : array.Children()) values.push_back(value.AsInt());
        return values;
    }
    // Gives the ids behind each slot in display order. One slot can hold several, as a guide group
    // owned twice does: {20101, 20106}.
    template <typename Slot>
    static std::vector<std::vector<int>> Offered(const std::vector<Slot*>& slots) {
        std::vector<std::vector<int>> ids;
        for (Slot* slot : slots) ids.push_back(slot->Index);
        return ids;
    }
    // A background slot holds a single id, so the result is a flat list, again in display order.
    static std::vector<int> Backgrounds(const LobbyBackgroundSetting& setting) {
        std::vector<int> ids;
        for (ChangeBackgroundSlot* slot : setting.Slots()) ids.push_back(slot->Index);
        return ids;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Both dereference a pointer that is null until the lobby is open. The references end with the
    // object, so take them again after a setting has been replaced.
    static UserLobbyData& Origin() { return *UserLobbyData::Origin(); }
    static UserLobbyData& Editing() { return *UserLobbyData::Editing(); }

    ScriptedNetwork m_Network;
    LobbyUI* m_Lobby = nullptr;
};

// Characters are stored in threes: random flag, class, id. Here standing 0 is a fixed esper (0, 1,
// 10101) and standing 1 a fixed guide (0, 2, 20101). The background is a pair of flag and id, and
// 11 is the standing mode.
constexpr const char* kTWO_STANDING =
    R"("lobbyImageType": 11, "lobbyCharacter": [0, 1, 10101, 0, 2, 20101], "lobbyBackground": [0, 5001], "lobbyBGM": 2002)";

TEST_F(ChangePanelTest, AnEmptiedFirstStandingIsLeftOutOfTheRequestAndTheRebuiltSettingMovesTheOtherUp) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbySpineSetting& spine = *panel->m_CharacterSetting;
    ASSERT_TRUE(spine.IsOn()) << "the saved standing mode opens the standing tab";
    EXPECT_EQ(UserLobbyData::EditingTab(), UserLobbyData::kTAB::Spine);
    // Choosing nothing sets the id to 0 but keeps the class, so the standing stays an esper
    // standing without an esper.
    spine.m_SelectNothingToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyCharacters()[0], LobbyCharacter(0, kCLASS::Esper, 0));
    EXPECT_EQ(m_Lobby->GetCharacterSpines()[0]->CharacterIndex(), 0) << "the lobby previews the empty standing";
    spine.OnTouchApply();
    // The request leaves over the following frames, so the sent list is read after them.
    Frames(5);

    const std::vector<platform::JSONNode> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["lobbyImageType"].AsInt(), 11);
    // The emptied standing 0 adds no triple: six saved numbers shrink to the three of the guide.
    EXPECT_EQ(Ints(updates[0]["lobbyCharacter"]), (std::vector<int>{0, 2, 20101}));
    EXPECT_EQ(Ints(updates[0]["lobbyBackground"]), (std::vector<int>{0, 5001}));
    EXPECT_EQ(updates[0]["lobbyBGM"].AsInt(), 2002);
    EXPECT_FALSE(UserLobbyData::IsValueDiff(&Origin(), &Editing())) << "the applied copy is saved at once";

    // Feeds the request's own numbers back as a player state, to see what a later start would make
    // of them.
    UserStateData state;
    state.lobbyImageType = static_cast<int>(LOBBY_CHARACTER::Spine);
    state.lobbyCharacter = Ints(updates[0]["lobbyCharacter"]);
    state.lobbyBackground = Ints(updates[0]["lobbyBackground"]);
    state.lobbyBGM = updates[0]["lobbyBGM"].AsInt();
    const UserLobbyData rebuilt(state);
    // A triple does not say which standing it belongs to, so the guide now lands on standing 0.
    // The list is still two long, with an empty esper filling the second place.
    ASSERT_EQ(rebuilt.LobbyCharacters().size(), 2u);
    EXPECT_EQ(rebuilt.LobbyCharacters()[0], LobbyCharacter(0, kCLASS::Guide, 20101));
    EXPECT_EQ(rebuilt.LobbyCharacters()[1], LobbyCharacter(0, kCLASS::Esper, 0));
}

TEST_F(ChangePanelTest, ClosingKeepsTheSavedSettingAndAdoptsOnlyCompatibleRandomPicks) {
    // One row is a saved state, an edit made in the open editor and the standing 0 expected after
    // closing. The edits capture nothing, so they fit a plain function pointer.
    struct Case {
        const char* Name;
        const char* State;
        // Run with the editor open on the standing tab.
        void (*Edit)(LobbySpineSetting&);
        LobbyCharacter Standing0;  // the saved standing 0 after closing
        bool PickIsTheEdit;        // its index is then the esper the edit chose
    };
    // The first two rows have a fixed standing saved, so closing keeps 10101 whatever was clicked.
    // In the third a random esper is saved and the edit picks another esper: the class fits, so
    // the saved standing takes the new id and stays random.
    const Case cases[] = {
        {"nothing touched", kTWO_STANDING, [](LobbySpineSetting&) {}, LobbyCharacter(0, kCLASS::Esper, 10101), false},
        {"an unapplied fixed change", kTWO_STANDING,
         [](LobbySpineSetting& spine) {
             // Looks the slot up by the id it holds, because its place depends on what the list
             // offers.
             for (ChangeCharacterSlot* slot : spine.Slots())
                 if (slot->Holds(10102)) slot->SelectToggle->SetIsOn(true);
         },
         LobbyCharacter(0, kCLASS::Esper, 10101), false},
        {"a fixed pick over a saved random of its class",
         R"("lobbyImageType": 11, "lobbyCharacter": [1, 1, 10101, 0, 2, 20101], "lobbyBackground": [0, 5001], "lobbyBGM": 2002)",
         [](LobbySpineSetting& spine) {
             // The random pick shown on opening is not known beforehand, so the edit takes the
             // first slot that does not hold it: 10102 if 10101 is shown, and the other way round.
             for (ChangeCharacterSlot* slot : spine.Slots())
                 if (!slot->Holds(Editing().LobbyCharacters()[0].Index)) {
                     slot->SelectToggle->SetIsOn(true);
                     break;
                 }
         },
         LobbyCharacter(1, kCLASS::Esper, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the lobby of this row would start from the settings that the row before
        // left behind.
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
        ASSERT_NE(Open(c.State), nullptr);
        // The network's list runs on through all rows, so the check compares with the count taken
        // here and not with zero.
        const size_t sent = Updates().size();
        ChangePanel* panel = OpenEditor();
        ASSERT_NE(panel, nullptr);
        c.Edit(*panel->m_CharacterSetting);
        // Read before closing, because closing brings Editing back in line with the saved setting.
        const int shown = Editing().LobbyCharacters()[0].Index;
        CloseEditor();

        EXPECT_EQ(Updates().size(), sent) << "closing never saves";
        EXPECT_EQ(UserLobbyData::EditingTab(), UserLobbyData::kTAB::None);
        const LobbyCharacter& saved = Origin().LobbyCharacters()[0];
        EXPECT_EQ(saved.IsRandom, c.Standing0.IsRandom);
        EXPECT_EQ(saved.Class, c.Standing0.Class);
        // The third row cannot name its id in advance, so it is compared with the one the editor
        // showed.
        EXPECT_EQ(saved.Index, c.PickIsTheEdit ? shown : c.Standing0.Index);
        EXPECT_EQ(Origin().LobbyCharacters()[1], LobbyCharacter(0, kCLASS::Guide, 20101));
        EXPECT_FALSE(UserLobbyData::IsValueDiff(&Origin(), &Editing())) << "the lobby shows the saved setting";
        EXPECT_EQ(m_Lobby->GetCharacterSpines()[0]->CharacterIndex(), saved.Index);
        // Leaves the lobby, so that the next row enters it anew.
        Load(kSCENE::Title);
    }
}

TEST_F(ChangePanelTest, ASavedRandomStandingKeepsThePickTheEditorShowed) {
    ASSERT_NE(Open(R"("lobbyImageType": 11, "lobbyCharacter": [1, 1, 10101, 0, 2, 20101], "lobbyBackground": [0, 5001], "lobbyBGM": 2002)"),
              nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_CharacterSetting->m_RandomSlotToggle->IsOn());
    // A copy and not a reference: closing may change the setting, and the test needs the value
    // from before.
    const LobbyCharacter previewed = Editing().LobbyCharacters()[0];
    EXPECT_TRUE(previewed.IsRandom);
    CloseEditor();
    // The pick may be 10101 or 10102, so it is compared with the preview. A fresh draw on closing
    // would make the lobby jump to another character.
    EXPECT_EQ(Origin().LobbyCharacters()[0], previewed);
    EXPECT_EQ(m_Lobby->GetCharacterSpines()[0]->CharacterIndex(), previewed.Index);
    EXPECT_TRUE(Updates().empty());
}

TEST_F(ChangePanelTest, ApplyingFromTheMusicTabSavesTheBackgroundChangedBeforeAndTheOverlayBlocksApply) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbyBackgroundSetting& background = *panel->m_BackgroundSetting;
    background.SetTab(true);
    ASSERT_EQ(Backgrounds(background), (std::vector<int>{5001, 5002}));
    // Slot 1 is 5002, as the assert above has just fixed the order.
    background.Slots()[1]->SelectToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyBackgroundData(), UserLobbyData::LobbyBackground(false, 5002, GROUP::StoryBackground));

    LobbyBGMSetting& music = *panel->m_BGMSetting;
    music.SetTab(true);
    ASSERT_TRUE(music.m_ApplyButtonDeactive->ActiveSelf()) << "the saved track is selected: nothing to apply";
    // Calling the handler directly goes past the button, so the handler itself has to refuse while
    // the overlay is active.
    music.OnTouchApply();
    // Gives a request the time to go out; without these frames the empty list would prove nothing.
    Frames(5);
    EXPECT_TRUE(Updates().empty()) << "apply under the overlay sends nothing";

    ChangeBGMSlot* battle = nullptr;
    for (ChangeBGMSlot* slot : music.Slots())
        if (slot->Index() == 2003) battle = slot;
    ASSERT_NE(battle, nullptr);
    // Choosing a track other than the saved 2002 makes a difference to apply, so the overlay goes
    // away.
    battle->SelectToggle->SetIsOn(true);
    EXPECT_FALSE(music.m_ApplyButtonDeactive->ActiveSelf());
    music.OnTouchApply();
    Frames(5);
    const std::vector<platform::JSONNode> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    // The request carries the whole edited setting: background 5002 from the other tab goes out
    // together with track 2003.
    EXPECT_EQ(Ints(updates[0]["lobbyBackground"]), (std::vector<int>{0, 5002}));
    EXPECT_EQ(updates[0]["lobbyBGM"].AsInt(), 2003);
    EXPECT_TRUE(battle->m_RootApplied->ActiveSelf());
    EXPECT_TRUE(music.m_AppliedRoot->ActiveSelf());
    CloseEditor();
    EXPECT_EQ(Origin().LobbyBackgroundData().Index, 5002) << "an applied choice survives closing";
}

TEST_F(ChangePanelTest, TheStandingListOffersEachGuideGroupOnceAndNothingHeldOrWithoutSkeleton) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbySpineSetting& spine = *panel->m_CharacterSetting;
    // 10101 is offered although it stands in the lobby, because it holds the very standing being
    // edited.
    EXPECT_EQ(Offered(spine.Slots()), (std::vector<std::vector<int>>{{10101}, {10102}})) << "10103 has no skeleton";
    LobbyCharacterSpine* standing0 = m_Lobby->GetCharacterSpines()[0];
    EXPECT_FALSE(standing0->IsInteractable()) << "a character on its standing takes no touches";

    // Standing 0 is still the one edited. Group 2101 drops out as a whole, 20106 included,
    // although standing 1 holds just 20101.
    spine.m_GuidePanelToggle->SetIsOn(true);
    EXPECT_EQ(Offered(spine.Slots()), (std::vector<std::vector<int>>{{20102}})) << "the guide group 2101 stands at standing 1";
    EXPECT_EQ(Editing().LobbyCharacters()[0], LobbyCharacter(0, kCLASS::Guide, 0)) << "the other class's list empties the standing";

    spine.m_EsperPanelToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyCharacters()[0], LobbyCharacter(0, kCLASS::Esper, 10101)) << "back on espers the saved esper returns";
    // Standing 1 holds a guide, so moving there turns the list to guides by itself. Its own group
    // is offered again, with both owned ids in one slot.
    spine.OnStandingIndex(1);
    EXPECT_TRUE(spine.m_GuidePanelToggle->IsOn());
    EXPECT_EQ(Offered(spine.Slots()), (std::vector<std::vector<int>>{{20101, 20106}, {20102}}));
    EXPECT_TRUE(spine.Slots()[0]->IsOn());
    EXPECT_TRUE(spine.Slots()[0]->m_Applicated->ActiveSelf());

    // An illustration needs no skeleton, so 10103 appears here though the standing list leaves it
    // out.
    LobbyIllustSetting& illust = *panel->m_GachaIllustSetting;
    illust.SetTab(true);
    EXPECT_EQ(Offered(illust.Slots()), (std::vector<std::vector<int>>{{10101}, {10102}, {10103}}));
    CloseEditor();
    EXPECT_TRUE(standing0->IsInteractable()) << "back in the lobby it answers touches again";
}

TEST_F(ChangePanelTest, AOneBackgroundGroupCanBeAppliedAndChoosingNothingLeavesARandomBackgroundRandom) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbyBackgroundSetting& background = *panel->m_BackgroundSetting;
    background.SetTab(true);
    ASSERT_EQ(Backgrounds(background), (std::vector<int>{5001, 5002}));
    EXPECT_TRUE(background.Slots()[0]->IsOn()) << "the saved background is selected";
    EXPECT_TRUE(background.m_ApplyButtonDeactive->ActiveSelf());

    // The tab is looked up by its group, so the test does not depend on the order of the tabs.
    engine::Toggle* etc = nullptr;
    for (const LobbyBackgroundSetting::Tab& tab : background.m_Tabs)
        if (tab.Group == GROUP::Etc) etc = tab.Toggle.Get();
    ASSERT_NE(etc, nullptr);
    // The saved background 5001 belongs to the story group, so nothing in this group is selected
    // when its list opens.
    etc->SetIsOn(true);
    ASSERT_EQ(Backgrounds(background), (std::vector<int>{5006})) << "the fire esper stands first";
    EXPECT_TRUE(background.m_SelectNothingToggle->IsOn());
    background.Slots()[0]->SelectToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyBackgroundData(), UserLobbyData::LobbyBackground(false, 5006, GROUP::Etc));
    EXPECT_FALSE(background.m_ApplyButtonDeactive->ActiveSelf()) << "an unsaved choice of a one-background group can be applied";
    EXPECT_TRUE(background.m_ApplyButton->ActiveSelf());

    // The group offers a single background, so even the random pick is certain: it has to be 5006.
    background.m_RandomSlotToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyBackgroundData(), UserLobbyData::LobbyBackground(true, 5006, GROUP::Etc));
    background.m_SelectNothingToggle->SetIsOn(true);
    EXPECT_TRUE(Editing().LobbyBackgroundData().IsRandom) << "choosing nothing does not clear the random choice";
}

TEST_F(ChangePanelTest, TheBackgroundOfferFollowsTheModeAndTheElement) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbyBackgroundSetting& background = *panel->m_BackgroundSetting;
    // One row sets a mode, the character that counts in that mode and a background group, and
    // lists the ids expected on offer.
    struct Case {
        const char* Name;
        LOBBY_CHARACTER Mode;
        LobbyCharacter Character;
        GROUP Group;
        std::vector<int> Offered;
    };
    // Three rules meet here. 5006 has no element and fits each row of its group; 5004 needs the
    // water esper; 5003 needs the fire esper and illustration mode, so it is missing in the first
    // row and present in the fifth. A guide brings no matching element, which leaves 5006.
    const Case cases[] = {
        {"standing, fire esper first", LOBBY_CHARACTER::Spine, {0, kCLASS::Esper, 10101}, GROUP::Etc, {5006}},
        {"standing, water esper first", LOBBY_CHARACTER::Spine, {0, kCLASS::Esper, 10102}, GROUP::Etc, {5004, 5006}},
        {"standing, a guide first", LOBBY_CHARACTER::Spine, {0, kCLASS::Guide, 20101}, GROUP::Etc, {5006}},
        {"standing, story", LOBBY_CHARACTER::Spine, {0, kCLASS::Esper, 10101}, GROUP::StoryBackground, {5001, 5002}},
        {"illustration of the fire esper", LOBBY_CHARACTER::Illust, {0, kCLASS::Esper, 10101}, GROUP::Etc, {5003, 5006}},
        {"illustration of the water esper", LOBBY_CHARACTER::Illust, {0, kCLASS::Esper, 10102}, GROUP::Etc, {5004, 5006}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Editing().SetLobbyCharacterType(c.Mode);
        // The mode decides whose element counts: the illustrated character, or the one on standing
        // 0. Setting the other one would leave the offer unchanged.
        if (c.Mode == LOBBY_CHARACTER::Illust) Editing().EditLobbyCharacterIllust() = c.Character;
        else Editing().EditLobbyCharacters()[0] = c.Character;
        // Rebuilds the list straight from the edited setting, without the tab's own opening logic,
        // so a row tests the filter by itself.
        background.UpdatePanel(c.Group);
        EXPECT_EQ(Backgrounds(background), c.Offered);
    }

    // In illustration mode the tab opens on the other backgrounds only.
    Editing().SetLobbyCharacterType(LOBBY_CHARACTER::Illust);
    background.SetTab(true);
    // The saved background is a story one, so opening the tab has to move the edited group as well
    // as hide the story tab.
    EXPECT_EQ(Editing().LobbyBackgroundData().GROUP, GROUP::Etc);
    // The tab with group None is passed over; of the rest just the Etc tab may be visible.
    for (const LobbyBackgroundSetting::Tab& tab : background.m_Tabs)
        if (tab.Group != GROUP::None) {
            EXPECT_EQ(tab.Toggle->GetSceneObject()->ActiveSelf(), tab.Group == GROUP::Etc);
        }
}

TEST_F(ChangePanelTest, LeavingTheIllustrationTabWithNothingChosenRestoresTheSavedMode) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbyIllustSetting& illust = *panel->m_GachaIllustSetting;
    // Switching by the toggle, as a touch would, also makes the tab that was open leave, and
    // leaving is what this test is about.
    illust.m_TabToggle->SetIsOn(true);
    // Opening the tab is enough to change the edited mode, before any illustration is chosen.
    EXPECT_EQ(Editing().LobbyCharacterType(), LOBBY_CHARACTER::Illust);
    EXPECT_TRUE(illust.m_SelectNothingToggle->IsOn());
    EXPECT_TRUE(illust.m_ApplyButtonDeactive->ActiveSelf()) << "nothing chosen: nothing to apply";
    // Leaving with no illustration chosen would keep a mode with nothing to show, so the edited
    // mode goes back to the saved standing mode.
    panel->m_BGMSetting->m_TabToggle->SetIsOn(true);
    EXPECT_FALSE(illust.IsOn());
    EXPECT_EQ(Editing().LobbyCharacterType(), LOBBY_CHARACTER::Spine);

    // With an illustration chosen the mode stays.
    illust.m_TabToggle->SetIsOn(true);
    // Slot 1 holds 10102, as espers are offered in the order 10101, 10102, 10103.
    illust.Slots()[1]->SelectToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyCharacterIllust(), LobbyCharacter(0, kCLASS::Esper, 10102));
    EXPECT_EQ(m_Lobby->GetCharacterGachaIllust()->CharacterIndex(), 10102);
    panel->m_BGMSetting->m_TabToggle->SetIsOn(true);
    EXPECT_EQ(Editing().LobbyCharacterType(), LOBBY_CHARACTER::Illust);
}

TEST_F(ChangePanelTest, ChoosingTheTrackThatPlaysDoesNotRestartIt) {
    ASSERT_NE(Open(kTWO_STANDING), nullptr);
    // Gives the lobby's music time to start, since the next assert needs 2002 to be playing.
    Frames(120);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound->IsPlayingBGM(2002));
    ChangePanel* panel = OpenEditor();
    ASSERT_NE(panel, nullptr);
    LobbyBGMSetting& music = *panel->m_BGMSetting;
    music.SetTab(true);
    // Lets the track run on past one second, so that a restart would show as a clear drop in the
    // play time.
    Frames(60);
    float before = 0, length = 0;
    ASSERT_TRUE(sound->TryGetPlayingInfo(kSoundLayer::BGM, before, length));
    ASSERT_GT(before, 1.f);
    std::vector<ChangeBGMSlot*> slots = music.Slots();
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_EQ(slots[0]->Index(), 2002);
    EXPECT_TRUE(slots[0]->IsOn());
    EXPECT_TRUE(slots[0]->IsPlaying());
    // 125 s is 2 x 60 + 5, so 02:05. The other clip's 61.5 s reads 01:01: the half second is cut
    // off, not rounded up.
    EXPECT_EQ(slots[0]->m_PlayTimeEnd->GetText(), "02:05");
    EXPECT_EQ(slots[1]->m_PlayTimeEnd->GetText(), "01:01");

    // The slot is already on, so its handler is called directly instead of through the toggle.
    slots[0]->OnToggleSlot(true);
    // A restarted clip would stand close to zero after two frames, well below the time noted
    // before.
    Frames(2);
    float after = 0;
    ASSERT_TRUE(sound->TryGetPlayingInfo(kSoundLayer::BGM, after, length));
    EXPECT_GE(after, before) << "the same clip goes on";
    EXPECT_EQ(slots[0]->m_PlayTime->GetText(), ChangeBGMSlot::FormatTime(after));

    slots[1]->SelectToggle->SetIsOn(true);
    Frames(90);  // past the one-second fade
    EXPECT_TRUE(sound->IsPlayingBGM(2003));
    ASSERT_TRUE(sound->TryGetPlayingInfo(kSoundLayer::BGM, after, length));
    EXPECT_LT(after, before) << "another track starts from its beginning";
    EXPECT_FALSE(slots[0]->IsPlaying());
    // The slot that lost the music must also drop its play time, or it would keep showing where
    // the old track stopped.
    EXPECT_EQ(slots[0]->m_PlayTime->GetText(), "00:00");

    // Random music plays one of the lobby tracks and marks its slot as playing.
    music.m_RandomSlotToggle->SetIsOn(true);
    const UserLobbyData::LobbyBGM random = Editing().LobbyBGMData();
    EXPECT_TRUE(random.IsRandom);
    ASSERT_TRUE(random.Index == 2002 || random.Index == 2003) << random.Index;
    for (ChangeBGMSlot* slot : slots) EXPECT_EQ(slot->IsPlaying(), slot->Index() == random.Index) << slot->Index();

    // Nothing was applied: closing brings the saved track back.
    CloseEditor();
    // Switching back to the saved track fades as well, so the check waits longer than that fade.
    Frames(90);
    EXPECT_EQ(Editing().LobbyBGMData(), UserLobbyData::LobbyBGM(2002));
    EXPECT_TRUE(sound->IsPlayingBGM(2002));
}

} // namespace
