/*
 * Tests the lobby choice of a player: the characters, background and music shown, and how they
 * travel between the state record, the update request and the sound manager. The helpers write the
 * record directly, and a lobby object reads it when it is built, so each test sets the state first
 * and constructs afterwards. Beside such local objects there is a shared saved choice, the origin,
 * which background repair falls back on and which writes itself into the record when it is
 * replaced. Rerolls, trimming and copying are checked through the resulting values and the change
 * event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/CommerceTablesFixture.h"
#include "client/services/sound/SoundManager.h"
#include "client/services/net/NetworkManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/ScriptedNetwork.h"

namespace {

using json = nlohmann::json;
using kCLASS = UserCharacterData::kCLASS;
using Character = UserLobbyData::LobbyCharacter;
using Background = UserLobbyData::LobbyBackground;
using GROUP = BookData::LOBBY_BACKGROUND_GROUP;
using MODE = BookData::LOBBY_CHARACTER;
// The two image modes used here. The same numbers appear in lobbyImageType of the state and in
// LobbyCharacterType of the book rows.
constexpr int kSPINE = 11;
constexpr int kILLUST = 21;

// Makes one background row. The element matters for illustrations, where it is matched with the
// Elemental of the shown actor; the rows made without one keep 0.
json Book(int index, int group, int mode, int element = 0) {
    return {{"Index", index}, {"IsLobbyBackGround", true}, {"LobbyBackGroundGroup", group}, {"LobbyCharacterType", mode},
            {"CharacterElemental", element}};
}

class UserLobbyDataTest : public CommerceTablesTest {
protected:
    void SetUp() override {
        CommerceTablesTest::SetUp();
        // An empty config table means that no default background is configured unless a test loads
        // one.
        LoadLobbyTables("[]");
    }

    // The rows are chosen so that choices are forced. Guides 20101 and 20106 share group 2101, and
    // the espers have elements 1, 3 and 2, so 10101 suits background 5003, 10102 suits 5004 and
    // 10103 suits neither.
    static void LoadLobbyTables(const std::string& config) {
        LoadBundles({{kACTOR, Rows({{{"Index", 10101}, {"Type", 1}, {"Elemental", 1}},
                                    {{"Index", 10102}, {"Type", 1}, {"Elemental", 3}},
                                    {{"Index", 10103}, {"Type", 1}, {"Elemental", 2}}})},
                     {kGUIDE, Rows({{{"Index", 20101}, {"GuideGroupID", 2101}},
                                    {{"Index", 20106}, {"GuideGroupID", 2101}},
                                    {{"Index", 20102}, {"GuideGroupID", 2102}},
                                    {{"Index", 20103}, {"GuideGroupID", 2103}}})},
                     // Group 3 comes first in the book; 5004 suits illustrations of Nature only.
                     {kBOOK, Rows({Book(5004, 3, kILLUST, 3), Book(5003, 3, kILLUST, 1), Book(5001, 1, 1),
                                   Book(5002, 1, kSPINE), Book(5005, 2, 1)})},
                     {kCONFIG, config}});
    }

    // The characters are a flat list in threes: random flag, class (1 esper, 2 guide) and index.
    // The background is a pair of random flag and index, or of flag and group when the flag is 1.
    // A bgm of 0 stands for random music.
    static void SetState(int mode, std::vector<int> characters, std::vector<int> background, int bgm = 0) {
        UserStateData& state = *Player().userState;
        state.lobbyImageType = mode;
        state.lobbyCharacter = std::move(characters);
        state.lobbyBackground = std::move(background);
        state.lobbyBGM = bgm;
    }
    // Replaces everything the player owns. Espers are records in a map under their ID, guides a
    // plain ID list in the state record, so the state must exist before this is called.
    static void Own(std::vector<int> espers, std::vector<int> guides) {
        Player().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        for (int esper : espers) {
            auto record = std::make_shared<UserEsperData>();
            record->tid = esper;
            (*Player().esperList)[esper] = record;
        }
        Player().userState->getGuideTidList = std::move(guides);
    }
};

TEST_F(UserLobbyDataTest, BuildsTheChoiceFromTheStateRecord) {
    struct Case {
        int Mode;
        std::vector<int> Characters;
        std::vector<Character> Slots;
        Character Illust;
    };
    // A random esper 10103 followed by a fixed guide 20101.
    const std::vector<int> two = {1, 1, 10103, 0, 2, 20101};
    // The spine mode always yields two slots and pads missing ones with index 0. The illustration
    // mode reads only the first three numbers, into the single illustration, and leaves both slots
    // at class None and index -1. A list too short for one character, such as {1}, counts as
    // empty, and a mode that is neither of the two reads no character at all.
    for (const Case& test : {
             Case{kSPINE, two, {Character(1, kCLASS::Esper, 10103), Character(0, kCLASS::Guide, 20101)}, Character(0, kCLASS::None, 0)},
             Case{kILLUST, two, {Character(0, kCLASS::None, -1), Character(0, kCLASS::None, -1)}, Character(1, kCLASS::Esper, 10103)},
             Case{kSPINE, {0, 1, 10101}, {Character(0, kCLASS::Esper, 10101), Character(0, kCLASS::Esper, 0)}, Character()},
             Case{kSPINE, {}, {Character(0, kCLASS::Esper, 0), Character(0, kCLASS::Esper, 0)}, Character()},
             Case{kILLUST, {1}, {Character(0, kCLASS::None, -1), Character(0, kCLASS::None, -1)}, Character()},
             Case{1, two, {Character(0, kCLASS::None, -1), Character(0, kCLASS::None, -1)}, Character()},
         }) {
        SetState(test.Mode, test.Characters, {0, 5001});
        UserLobbyData lobby;
        EXPECT_EQ(lobby.LobbyCharacters(), test.Slots) << test.Mode << " / " << test.Characters.size();
        EXPECT_EQ(lobby.LobbyCharacterIllust(), test.Illust) << test.Mode << " / " << test.Characters.size();
    }

    struct BackgroundCase {
        std::vector<int> Stored;
        Background Expected;
    };
    // In {1, 3} the 3 is a group, so the index stays 0. In {0, 57} the 57 is an index without a
    // book row and is dropped to 0, while 5002 is found and brings its group from the book.
    for (const BackgroundCase& test : {BackgroundCase{{1, 3}, Background(true, 0, GROUP::Etc)},
                                       BackgroundCase{{0, 57}, Background(false, 0, GROUP::None)},
                                       BackgroundCase{{0, 5002}, Background(false, 5002, GROUP::StoryBackground)},
                                       BackgroundCase{{}, Background(false, 0, GROUP::None)}}) {
        SetState(kSPINE, {}, test.Stored);
        EXPECT_EQ(UserLobbyData().LobbyBackgroundData(), test.Expected) << test.Stored.size();
    }

    SetState(kSPINE, {}, {}, 0);
    UserLobbyData::LobbyBGM random = UserLobbyData().LobbyBGMData();
    EXPECT_TRUE(random.IsRandom);
    // Stands in for a track picked at random: the index changes, the random flag does not.
    random.Index = 2002;
    EXPECT_EQ(random.GetValue(), 0) << "a rerolled random track is still stored as random";
    EXPECT_EQ(UserLobbyData::LobbyBGM(2002).GetValue(), 2002);

    // Without player data the shared choices are not built.
    ResetPlayer();
    EXPECT_EQ(UserLobbyData::Origin(), nullptr);
    // Setting an editing choice without a player has no effect, and two null choices count as
    // equal.
    UserLobbyData::SetEditing(std::make_shared<UserLobbyData>());
    EXPECT_EQ(UserLobbyData::Editing(), nullptr);
    EXPECT_FALSE(UserLobbyData::IsValueDiff(nullptr, UserLobbyData::Origin().get()));
}

TEST_F(UserLobbyDataTest, UpdateBodySkipsEmptySlotsAndStateKeepsThem) {
    // The second character has index -1, the mark of an empty slot.
    SetState(kSPINE, {0, 1, 10103, 0, 0, -1}, {1, 3}, 0);
    UserLobbyData lobby;
    NetworkManager& network = *NetworkManager::Instance();
    ScriptedNetwork server;
    // Requests are held back so that the body can be read before an answer arrives.
    server.HoldRequests();
    bool called = false;
    // Stores the error flag instead of just true, so the check below proves both that the callback
    // ran and that it was told of the error.
    network.ReqUpdateLobby(lobby, [&](const platform::JSONNode&, bool isError) { called = isError; });
    ASSERT_EQ(server.Pending().size(), 1u);
    const platform::HttpRequest request = server.Pending().back();
    EXPECT_EQ(ScriptedNetwork::Path(request), "/api/v1/game/updateLobby");
    EXPECT_FALSE(network.NetworkProgress()->IsShown()) << "sent without the wait overlay";
    EXPECT_EQ(*request.Content, R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10103],"lobbyBackground":[1,3],"lobbyBGM":0})");
    server.Answer("", true);
    EXPECT_TRUE(called) << "the callback runs on error too";

    UserStateData written;
    lobby.WriteTo(written);
    // The record keeps the empty slot as 0, 0, -1, whereas the request body above ended after the
    // first three numbers.
    EXPECT_EQ(written.lobbyCharacter, (std::vector<int>{0, 1, 10103, 0, 0, -1}));
    EXPECT_EQ(written.lobbyBackground, (std::vector<int>{1, 3}));

    SetState(kILLUST, {1, 1, 10101}, {0, 5003}, 2002);
    network.ReqUpdateLobby(UserLobbyData(), nullptr);
    ASSERT_EQ(server.Pending().size(), 1u);
    EXPECT_EQ(*server.Pending().back().Content,
              R"({"lobbyImageType":21,"lobbyCharacter":[1,1,10101],"lobbyBackground":[0,5003],"lobbyBGM":2002})");
}

TEST_F(UserLobbyDataTest, RerollAvoidsWhatTheSlotsShow) {
    Own({10101, 10102, 10103}, {20101, 20106, 20102, 20103});
    // The owned characters leave one possible result for each slot, so it must be the same with
    // every seed.
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::Seed(seed);
        // Both random: the first slot avoids both shown espers, the second its new pick.
        SetState(kSPINE, {1, 1, 10101, 1, 1, 10102}, {0, 5001});
        UserLobbyData espers;
        int raised = 0;
        espers.OnValueChanged.Add([&](UserLobbyData&) { ++raised; });
        espers.RerollLobby();
        EXPECT_EQ(espers.LobbyCharacters()[0].Index, 10103) << seed;
        // The second slot avoids 10103, just picked by the first, and its own 10102. Only 10101 is
        // left, which the first slot has given up.
        EXPECT_EQ(espers.LobbyCharacters()[1].Index, 10101) << seed;
        // Two slots changed, but the event is raised once for the whole reroll.
        EXPECT_EQ(raised, 1);

        // Guides are told apart by their guide group: 20106 is Seoha like 20101.
        SetState(kSPINE, {1, 2, 20101, 0, 2, 20102}, {0, 5001});
        UserLobbyData guides;
        guides.RerollLobby();
        // Group 2101 is on show in this slot and 2102 in the other, which rules out 20101, 20106
        // and 20102. The second slot is not random and keeps its guide.
        EXPECT_EQ(guides.LobbyCharacters()[0].Index, 20103) << seed;
        EXPECT_EQ(guides.LobbyCharacters()[1].Index, 20102);
    }
    // The only esper the player owns stays where it is.
    Own({10101}, {});
    // Music 2002 is a fixed track, so the one random thing in this state is the first slot.
    SetState(kSPINE, {1, 1, 10101, 0, 1, 0}, {0, 5001}, 2002);
    UserLobbyData only;
    only.RerollLobby();
    EXPECT_EQ(only.LobbyCharacters()[0].Index, 10101);

    // Nothing random, no event.
    SetState(kSPINE, {0, 1, 10101, 0, 1, 0}, {0, 5001}, 2002);
    UserLobbyData fixed;
    int raised = 0;
    fixed.OnValueChanged.Add([&](UserLobbyData&) { ++raised; });
    fixed.RerollLobby();
    EXPECT_EQ(raised, 0);
}

TEST_F(UserLobbyDataTest, BackgroundRepairFallsBackStepByStep) {
    // The background is the second value of the row, 5005.
    const json defaultBackground = {{"Index", 1}, {"ConfigKey", "Lobby_Default_BG"}, {"ConfigValue", {{{"Value", 1}}, {{"Value", 5005}}}}};
    struct Case {
        const char* What;
        bool WithDefault;
        std::vector<int> Origin;
        int Mode;
        std::vector<int> Characters;
        int Background;
        int Expected;
    };
    // Each case breaks one more step. The current background is tried first, then the saved one,
    // then the configured default, then the book in table order. In the element case 5002 is a
    // spine background, so it fails both as current and as saved; the default 5005 does not suit
    // an illustration, and 5004 comes first in the book but has element 3. Esper 10101 has element
    // 1, which makes 5003 the result.
    for (const Case& test : {
             Case{"the saved background", true, {0, 5002}, kSPINE, {0, 1, 10101}, 5003, 5002},
             Case{"the configured default", true, {0, 5004}, kSPINE, {0, 1, 10101}, 5003, 5005},
             Case{"the first that suits the mode", false, {0, 5004}, kSPINE, {0, 1, 10101}, 5003, 5001},
             Case{"the first that suits the element", true, {0, 5002}, kILLUST, {0, 1, 10101}, 5002, 5003},
             Case{"an unknown background", false, {0, 5003}, kILLUST, {0, 1, 10102}, 77, 5004},
             Case{"a valid one stays", true, {0, 5002}, kSPINE, {0, 1, 10101}, 5001, 5001},
         }) {
        LoadLobbyTables(test.WithDefault ? Rows({defaultBackground}) : "[]");
        // Drops the origin of the case before, so that the next call to Origin builds a new one
        // from the state just set.
        UserLobbyData::SetOrigin(nullptr);
        SetState(kSPINE, {}, test.Origin);
        // This call also does the building. It must come before the second SetState, or the saved
        // background would be the one under test.
        ASSERT_NE(UserLobbyData::Origin(), nullptr);
        SetState(test.Mode, test.Characters, {0, test.Background});
        UserLobbyData lobby;
        // Index 77 has no book row, so the constructor has already turned it into 0 before any
        // repair.
        if (test.Background == 77) {
            EXPECT_EQ(lobby.LobbyBackgroundData().Index, 0);
        }
        lobby.MakeValidBackground();
        EXPECT_EQ(lobby.LobbyBackgroundData().Index, test.Expected) << test.What;
        EXPECT_FALSE(lobby.LobbyBackgroundData().IsRandom) << test.What;
    }
}

TEST_F(UserLobbyDataTest, IllustrationWithoutACharacterTakesTheSavedBackground) {
    SetState(kSPINE, {}, {0, 5002});
    ASSERT_NE(UserLobbyData::Origin(), nullptr);
    // A character index of 0 means nobody is shown, so there is no element to match.
    SetState(kILLUST, {0, 1, 0}, {0, 5004});
    UserLobbyData lobby;
    EXPECT_FALSE(lobby.IsInvalidBackground());
    // The state asked for 5004, yet the lobby holds the saved 5002 without a call to
    // MakeValidBackground here. It counts as valid although its book row is for the spine mode.
    EXPECT_EQ(lobby.LobbyBackgroundData().Index, 5002);
}

TEST_F(UserLobbyDataTest, TrimAndCopyKeepOnlyWhatTheModeShows) {
    SetState(kILLUST, {1, 1, 10101}, {0, 5003});
    UserLobbyData editing;
    // Puts an esper into a slot that the illustration mode does not show, as left-over data for
    // the trim. The listener is added afterwards, so this change is not counted.
    editing.SetLobbyCharacters({Character(0, kCLASS::Esper, 10102)});
    int raised = 0;
    editing.OnValueChanged.Add([&](UserLobbyData&) { ++raised; });
    editing.TrimLobbyCharacter();
    EXPECT_EQ(raised, 1);
    // The hidden slot is blanked, not removed: the list still has one element.
    EXPECT_EQ(editing.LobbyCharacters(), std::vector<Character>{Character(0, kCLASS::None, -1)});
    EXPECT_EQ(editing.LobbyCharacterIllust(), Character(1, kCLASS::Esper, 10101));

    SetState(kSPINE, {0, 1, 10101, 0, 1, 10102}, {0, 5001});
    UserLobbyData origin;
    EXPECT_TRUE(UserLobbyData::IsValueDiff(&origin, &editing));
    origin.ValueCopy(editing);
    EXPECT_FALSE(UserLobbyData::IsValueDiff(&origin, &editing));
    // The origin had two slots and now has one, so the copy replaces the list instead of filling
    // it slot by slot.
    EXPECT_EQ(origin.LobbyCharacters().size(), 1u);

    // Applying writes the saved choice into the state record.
    SetState(kSPINE, {}, {0, 5001});
    // Builds the origin from the spine state, so that there is an object to listen to before it is
    // replaced.
    ASSERT_NE(UserLobbyData::Origin(), nullptr);
    int originRaised = 0;
    UserLobbyData::Origin()->OnValueChanged.Add([&](UserLobbyData&) { ++originRaised; });
    auto applied = std::make_shared<UserLobbyData>();
    applied->ValueCopy(editing);
    UserLobbyData::SetOrigin(applied);
    // The listener was added to the earlier origin and still hears of the new choice.
    EXPECT_EQ(originRaised, 1);
    EXPECT_EQ(Player().userState->lobbyImageType, kILLUST);
    EXPECT_EQ(Player().userState->lobbyCharacter, (std::vector<int>{1, 1, 10101}));
    EXPECT_EQ(Player().userState->lobbyBackground, (std::vector<int>{0, 5003}));
}

TEST_F(UserLobbyDataTest, MusicPlaysFromThePackTableElseTheBuiltInOne) {
    const std::string root = ResourceManager::Instance()->BundleResourceRoot();
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Builds a sound pack in memory holding one clip of 90 seconds. Its asset path needs the
    // bundle root in front, unlike the built-in files written below.
    ASSERT_TRUE(engine::PackBuilder::WritePack(
        "sound", {{root + "Sound/BGM/Lobby.ogg", engine::kASSET_KIND::Audio, {{"length", 90.0}}, std::nullopt}}, nullptr, bytes, error))
        << error;
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::SOUND), engine::AssetPack::OpenMemory(std::move(bytes), "sound"));
    WriteResource("Sound/BGM/Title.json", R"({"length": 60})");
    WriteResource("Scripts/Table/LocalSound.json",
                  Rows({{{"Index", 9}, {"SoundType", 2}, {"Volume", 50}, {"FolderPath", "Sound/BGM"}, {"Path", "Title"}}}));
    // Reads the built-in sound table, so the file above has to be written first. Track 9 exists
    // only there, and track 2002 only in the table loaded next.
    Tables().LoadDefaultLocal();
    LoadBundles({{"Scripts/Table/Sound", Rows({{{"Index", 2002}, {"SoundType", 2}, {"Volume", 70}, {"FolderPath", "Sound/BGM"},
                                                {"Path", "Lobby"}, {"IsLobbyBGM", true}}})}});
    SoundManager& sound = *SoundManager::Instance();

    // The track starts once the fade has run.
    UserLobbyData::LobbyBGM(2002).Play();
    engine::Engine::StepSeconds(1.1f, 0.1f);
    EXPECT_TRUE(sound.IsPlayingBGM(2002));
    ASSERT_NE(sound.GetBGMAudioClip(), nullptr);
    EXPECT_EQ(sound.GetBGMAudioClip()->Name(), "Lobby");
    // The level reached after the fade, kept as the reference for the second Play.
    const float volume = sound.BgmPlayer()->GetVolume();
    EXPECT_GT(volume, 0.0f);
    UserLobbyData::LobbyBGM(2002).Play();
    // A short step on purpose: a restarted fade would still be under way and the volume would
    // differ.
    engine::Engine::StepSeconds(0.2f, 0.1f);
    EXPECT_FLOAT_EQ(sound.BgmPlayer()->GetVolume(), volume) << "the track already playing is not faded again";
    UserLobbyData::LobbyBGM(9).Play();
    engine::Engine::StepSeconds(1.1f, 0.1f);
    EXPECT_TRUE(sound.IsPlayingBGM(9)) << "a built-in row plays its built-in clip";
    // Capturing starts just before the unknown track, so the single warning belongs to it.
    engine::LogCapture log;
    UserLobbyData::LobbyBGM(404).Play();
    engine::Engine::StepSeconds(1.1f, 0.1f);
    EXPECT_TRUE(sound.IsPlayingBGM(9)) << "a track in neither table changes nothing";
    EXPECT_EQ(log.CountContaining("lobby music 404", engine::kLOG_LEVEL::Warning), 1);

    // The files lie on disk under the resource root and would otherwise be there for later tests
    // to load.
    std::filesystem::remove(Root() / "Scripts/Table/LocalSound.json");
    std::filesystem::remove_all(Root() / "Sound");
}

} // namespace
