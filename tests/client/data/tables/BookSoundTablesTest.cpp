/*
 * Checks three things that rest on book and sound tables: when a book entry is open, which lobby
 * backgrounds are offered, and which tracks make up the lobby music list. The fixture prepares the
 * state the getters consult, namely stage clears in the shared Player() data, sound clips in a
 * memory pack and resource files on disk. Tests then load their rows with LoadBundles and query
 * Tables(). Files written to disk are removed in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/data/tables/SoundData.h"
#include "engine/core/Random.h"

namespace {

using json = nlohmann::json;
using GROUP = BookData::LOBBY_BACKGROUND_GROUP;
using MODE = BookData::LOBBY_CHARACTER;

class BookSoundTablesTest : public CommerceTablesTest {
protected:
    static constexpr const char* kSOUND = "Scripts/Table/Sound";
    static constexpr const char* kLOCAL_SOUND_FILE = "Scripts/Table/LocalSound.json";

    void TearDown() override {
        // Neither removal treats a missing path as an error, so tests that wrote no files pass
        // through here as well.
        std::filesystem::remove(Root() / kLOCAL_SOUND_FILE);
        std::filesystem::remove_all(Root() / "Sound");
        CommerceTablesTest::TearDown();
    }

    static void ClearStage(int stage) {
        // The list is created only when absent, so several calls add up instead of each wiping the
        // last.
        if (!Player().stageInfoList) Player().stageInfoList = std::make_shared<UserMap<int, UserStageDataNew::stageInfo>>();
        auto record = std::make_shared<UserStageDataNew::stageInfo>();
        // A record with nothing but its tid set is enough for the tests below to see the stage as
        // cleared.
        record->tid = stage;
        (*Player().stageInfoList)[stage] = record;
    }

    // A "sound" pack holding clips at these paths (below the pack root, with ".ogg").
    static void InstallSoundPack(const std::vector<std::string>& clips) {
        // Asset paths in the pack must start with the bundle resource root. The function returns
        // void because ASSERT_TRUE leaves it with a plain return.
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        std::vector<engine::PackSourceAsset> assets;
        for (const std::string& clip : clips)
            assets.push_back({root + clip + ".ogg", engine::kASSET_KIND::Audio, {{"length", 30.0}}, std::nullopt});
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(engine::PackBuilder::WritePack("sound", assets, nullptr, bytes, error)) << error;
        BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::SOUND), engine::AssetPack::OpenMemory(std::move(bytes), "sound"));
    }
};

TEST_F(BookSoundTablesTest, BookEntryOpensByAStageClearOrAHolding) {
    struct Case {
        const char* Stage;
        const char* ItemID;
        bool Open;
    };
    // Stage and ItemID are comma-separated lists, and one satisfied entry in either is enough to
    // open the row. With both empty the row stays closed.
    const Case cases[] = {
        {"101001,101002", "", true},    // the second stage is cleared
        {"101003", "", false},          // no cleared stage and nothing to hold
        {"101003", "1001001", true},    // an item held
        {"", "1002001", false},         // an item held zero times
        {"", "x,10101", true},          // an esper owned; an unreadable part is passed over
        {"", "20101", true},            // a guide owned
        {"", "", false},
    };
    std::vector<json> rows;
    // The row index is 5000 plus the place in the case array, which is how the final loop finds
    // the row belonging to each case.
    for (size_t i = 0; i < std::size(cases); ++i)
        rows.push_back({{"Index", 5000 + static_cast<int>(i)}, {"Stage", cases[i].Stage}, {"ItemID", cases[i].ItemID}});
    LoadBundles({{kBOOK, json(rows).dump()}});
    ClearStage(101002);
    Player().itemList = std::make_shared<UserMap<int, UserItemData>>();
    // Item 1002001 gets a record with count 0, so the test tells having a record apart from
    // holding the item.
    for (auto [item, count] : {std::pair{1001001, 3}, {1002001, 0}}) {
        auto record = std::make_shared<UserItemData>();
        record->tid = item;
        record->count = count;
        (*Player().itemList)[item] = record;
    }
    // The esper record is left blank, so 10101 can be matched by its map key alone.
    Player().esperList = std::make_shared<UserMap<int, UserEsperData>>();
    (*Player().esperList)[10101] = std::make_shared<UserEsperData>();
    // Guides are keyed by a string id, so 20101 has to be found through the tid inside the record;
    // the key "g-1" says nothing about it.
    Player().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = 20101;
    (*Player().guideList)["g-1"] = guide;

    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Tables().GetBookData(5000 + static_cast<int>(i))->IsOpenData(), cases[i].Open)
            << "\"" << cases[i].Stage << "\" / \"" << cases[i].ItemID << "\"";
}

TEST_F(BookSoundTablesTest, LobbyBackgroundsLeaveOutRestrictedRowsAndSuitTheMode) {
    auto background = [](int index, int mode, int element, json extra = json::object()) {
        json row = {{"Index", index}, {"IsLobbyBackGround", true}, {"LobbyBackGroundGroup", 1}, {"LobbyCharacterType", mode},
                    {"CharacterElemental", element}, {"Stage", "101001"}};
        // Keys in extra replace the defaults set above, which is how one row can lose its stage or
        // move to another group.
        row.update(extra);
        return row;
    };
    LoadBundles({{kBOOK, Rows({background(1, 11, 0, {{"IsPrevent", true}}), background(2, 21, 0), background(3, 1, 3),
                               background(4, 11, 1), background(5, 11, 0), background(6, 11, 0, {{"Stage", ""}}),
                               background(7, 1, 0, {{"LobbyBackGroundGroup", 3}}),
                               {{"Index", 8}, {"LobbyBackGroundGroup", 1}, {"LobbyCharacterType", 1}, {"Stage", "101001"}}})}});
    ClearStage(101001);

    // Restricted (1) and non-background (8) rows are in no group.
    EXPECT_EQ(Tables().GetLobbyBackgroundData(1), nullptr);
    EXPECT_EQ(Tables().GetLobbyBackgroundData(8), nullptr);
    // Row 7 sits in group 3, so the lookup by index alone finds it while the lookup in
    // StoryBackground does not.
    ASSERT_NE(Tables().GetLobbyBackgroundData(7), nullptr);
    EXPECT_EQ(Tables().GetLobbyBackgroundData(GROUP::StoryBackground, 7), nullptr);
    // Open or not, a row is found by group and index; only open ones are listed.
    EXPECT_NE(Tables().GetLobbyBackgroundData(GROUP::StoryBackground, 6), nullptr);
    // Row 6 has no stage and is therefore not open, and row 7 belongs to another group, which
    // leaves 2 to 5.
    EXPECT_EQ(Indexes(*Tables().GetLobbyBackgroundDatas(GROUP::StoryBackground)), (std::vector<int>{2, 3, 4, 5}));
    // A group without rows gives no list at all, not an empty one.
    EXPECT_FALSE(Tables().GetLobbyBackgroundDatas(GROUP::Battle).has_value());

    // Skeletal mode, Nature: type All or Spine, element None or Nature, and open.
    std::set<int> picked;
    // Each seed makes one draw. With two rows suitable, 32 fixed seeds are plenty to bring up
    // both, and the outcome is the same on every run.
    for (int seed = 0; seed < 32; ++seed) {
        engine::Random::Seed(seed);
        const BookData* row = Tables().GetLobbyBackgroundRandomData(GROUP::StoryBackground, MODE::Spine, kELEMENTAL::Nature);
        ASSERT_NE(row, nullptr);
        picked.insert(row->Index);
    }
    // Row 3 has type 1 and element 3, row 5 has type 11 and element 0. Row 2 falls out by its
    // type, row 4 by its element and row 6 because it is not open.
    EXPECT_EQ(picked, (std::set<int>{3, 5}));
    EXPECT_EQ(Tables().GetLobbyBackgroundRandomData(GROUP::Battle, MODE::Spine, kELEMENTAL::Nature), nullptr);
    // The fallback scan ignores whether the row is open.
    ASSERT_NE(Tables().GetLobbyBackgroundData(MODE::Illust, kELEMENTAL::Mutation), nullptr);
    // The scan returns the first suitable row in table order. Row 2 has element 0 and so suits
    // Mutation and Nature alike; for Spine with Enforce, row 4 comes before row 5, which would
    // also do.
    EXPECT_EQ(Tables().GetLobbyBackgroundData(MODE::Illust, kELEMENTAL::Mutation)->Index, 2);
    EXPECT_EQ(Tables().GetLobbyBackgroundData(MODE::Illust, kELEMENTAL::Nature)->Index, 2);
    EXPECT_EQ(Tables().GetLobbyBackgroundData(MODE::Spine, kELEMENTAL::Enforce)->Index, 4);
}

TEST_F(BookSoundTablesTest, MusicListHoldsTheTracksWhoseClipIsThere) {
    // No clip named Missing or Title is packed. Title exists only as the resource file written
    // next, which is what lets local row 9 count as present.
    InstallSoundPack({"Sound/BGM/Lobby", "Sound/BGM/Night", "Sound/BGM/Battle", "Sound/SFX/Click"});
    WriteResource("Sound/BGM/Title.json", R"({"length": 60})");
    WriteResource(kLOCAL_SOUND_FILE,
                  Rows({{{"Index", 9}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", "Title"}, {"IsLobbyBGM", true}},
                        {{"Index", 10}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", "Lobby"}, {"IsLobbyBGM", true}}}));
    // Local rows are loaded before the pack rows, yet pack tracks are expected first in the music
    // list, so its order does not follow the order of loading.
    Tables().LoadDefaultLocal();
    // The blanks around Lobby must not keep its clip from being found. Row 2003 lacks the
    // IsLobbyBGM flag and row 1001 has another SoundType, so both stay out of the music list
    // although their clips exist.
    LoadBundles({{kSOUND, Rows({{{"Index", 2001}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", " Lobby "}, {"IsLobbyBGM", true}},
                                {{"Index", 2002}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", "Missing"}, {"IsLobbyBGM", true}},
                                // Same index, clip present: joins the list, not the map.
                                {{"Index", 2001}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", "Night"}, {"IsLobbyBGM", true}},
                                {{"Index", 2003}, {"SoundType", 2}, {"FolderPath", "Sound/BGM"}, {"Path", "Battle"}},
                                {{"Index", 1001}, {"SoundType", 1}, {"FolderPath", "Sound/SFX"}, {"Path", "Click"}, {"IsLobbyBGM", true}},
                                {{"Index", 3001}, {"SoundType", 3}, {"FolderPath", "Sound/CV"}, {"Path", "Ignored"},
                                 {"VoicePath", {{"Korean", "Hello_KR"}, {"English", "Hello_EN"}}}}})}});

    ASSERT_NE(Tables().GetSoundData(2002), nullptr) << "a track without its clip is still a sound row";
    // Lookup by index gives the first of the two rows numbered 2001, and its path keeps the blanks
    // as they were in the table.
    EXPECT_EQ(Tables().GetSoundData(2001)->Path, " Lobby ");
    EXPECT_TRUE(Tables().GetSoundData(2001)->IS_BUNDLE);
    EXPECT_FALSE(Tables().GetLocalSoundData(9)->IS_BUNDLE);

    // Pack tracks, then built-in ones (10's clip is only in the pack, not built in).
    std::vector<std::pair<int, std::string>> music;
    // Paths are collected along with indexes because 2001 appears twice and the index alone could
    // not tell the two tracks apart.
    for (const SoundData* row : Tables().GetLobbyBgmDatas()) music.emplace_back(row->Index, row->Path);
    EXPECT_EQ(music, (std::vector<std::pair<int, std::string>>{{2001, " Lobby "}, {2001, "Night"}, {9, "Title"}}));

    const SoundData& voice = *Tables().GetSoundData(3001);
    // A voice row takes its path from VoicePath, with the language as leading folder, and leaves
    // its plain Path value unused.
    EXPECT_EQ(voice.GetPath(), "Korean/Hello_KR");
    // The row also holds Hello_EN, but a request for English is expected to give the Korean entry.
    EXPECT_EQ(voice.GetVoiceAsset(engine::kSYSTEM_LANGUAGE::English), "Hello_KR");
    // For a music row GetPath gives the bare Path, without FolderPath in front.
    EXPECT_EQ(Tables().GetSoundData(2003)->GetPath(), "Battle");
}

} // namespace
