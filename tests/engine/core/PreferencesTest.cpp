/*
 * Exercises the preference store through its static interface, against real files in a temporary
 * directory. The usual path is to set values, save, and open the same directory again, so that
 * what is read next comes from disk and not from memory. The store is shared by the whole process,
 * so the fixture opens it on an empty directory before a test, and afterwards clears the rename
 * hook and closes it. Some cases prepare the directory by hand, with odd values, planted links or
 * half a file, and check what the store makes of it.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PreferencesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name keeps two tests of one run out of each other's directory. The same seed
        // and name give the same path again, so leftovers are removed before the store is opened.
        m_Dir = fs::temp_directory_path() / ("brackwen-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        Preferences::Open(m_Dir.string());
    }
    void TearDown() override {
        // The hook outlives the test that set it. Left in place after a test that ended early, it
        // would also stop the saves of later tests.
        Preferences::SetBeforeRenameHook(nullptr);
        Preferences::Close();
        fs::remove_all(m_Dir);
        EngineTest::TearDown();
    }
    // Reads in binary so that comparisons see the exact bytes. A file that can't be opened gives
    // an empty string, not an error.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path m_Dir;
};
} // namespace

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFile) {
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("UserSettings", "{\"a\":1}");
    Preferences::SetString("gone", "x");
    // Set and deleted before the save, so the reopened store must not know the key.
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());
    // Opening again replaces the values in memory with those in the file; without it the checks
    // below would pass even if nothing had been written.
    Preferences::Open(m_Dir.string());
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("UserSettings"), "{\"a\":1}");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Preferences::GetString("count", "dflt"), "dflt") << "a key read as another type gives the default";
}

TEST_F(PreferencesTest, TextsThatAreNotUtf8SaveAndReadBackByteForByte) {
    // A player's name or a server text can hold any bytes; the save must not abort on them.
    const std::string name = std::string("caf\xc3") + "\xff\xfe" + std::string(1, '\0') + "\x80" "end";
    // The bytes ed a0 80 would encode a surrogate, which UTF-8 forbids, so keys are put to the
    // same test as values.
    const std::string key = "nick_\xed\xa0\x80";
    Preferences::SetString("name", name);
    Preferences::SetString(key, "plain");
    Preferences::SetString("\x01lookalike", "kept apart");
    // A well-formed three-byte character, which must come back unchanged beside the malformed
    // texts.
    Preferences::SetString("ordinary", "\xea\xb0\x80 ok");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Open(m_Dir.string());
    // Both sides are std::string, compared by length and content, so the zero byte in the middle
    // has to survive too.
    EXPECT_EQ(Preferences::GetString("name"), name);
    EXPECT_EQ(Preferences::GetString(key), "plain");
    EXPECT_EQ(Preferences::GetString("\x01lookalike"), "kept apart");
    EXPECT_EQ(Preferences::GetString("ordinary"), "\xea\xb0\x80 ok");
    // No path set aside means that the open accepted the file as readable.
    EXPECT_FALSE(Preferences::SetAsidePath().has_value());
}

TEST_F(PreferencesTest, NonFiniteFloatsReadBackWithoutSpoilingTheStore) {
    // Written as JSON null they would make the whole store unreadable on the next start.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("up", std::numeric_limits<float>::infinity());
    Preferences::SetFloat("down", -std::numeric_limits<float>::infinity());
    // An ordinary value beside the odd ones shows whether the rest of the store survived them.
    Preferences::SetInt("level", 4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Open(m_Dir.string());
    EXPECT_FALSE(Preferences::SetAsidePath().has_value());
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("down"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetInt("level"), 4);
}

TEST_F(PreferencesTest, AFloatBeyondTheFloatRangeReadsAsTheLargestFloat) {
    // Nothing has been saved yet, so the folder may not exist, and an ofstream does not create
    // one.
    fs::create_directories(fs::path(Preferences::FilePath()).parent_path());
    // Both numbers fit a double but not a float, whose largest value is about 3.4e38. The unnamed
    // stream closes at the end of the statement, so the file is complete before Open reads it.
    std::ofstream(Preferences::FilePath()) << R"({"far":{"t":"f","v":1e39},"low":{"t":"f","v":-1e300},)"
                                              R"("level":{"t":"i","v":4}})";
    // The second pass reads what the first one saved, so the limited values must also survive
    // being written out again.
    for (int pass = 0; pass < 2; ++pass) {
        Preferences::Open(m_Dir.string());
        EXPECT_FALSE(Preferences::SetAsidePath().has_value()) << pass;
        EXPECT_EQ(Preferences::GetFloat("far"), std::numeric_limits<float>::max()) << pass;
        EXPECT_EQ(Preferences::GetFloat("low"), -std::numeric_limits<float>::max()) << pass;
        EXPECT_EQ(Preferences::GetInt("level"), 4) << pass;
        ASSERT_TRUE(Preferences::Save());
    }
}

// The temporary file's name is not one another writer could guess and plant a link at.
TEST_F(PreferencesTest, TheSaveWritesThroughNoPlantedLink) {
    Preferences::SetInt("level", 1);
    ASSERT_TRUE(Preferences::Save());
    const fs::path store = Preferences::FilePath();
    const fs::path victim = m_Dir / "victim";
    std::ofstream(victim) << "untouched";
    // Covers the names that a process id and a counter from 0 to 4095 would give. A save that
    // opened one of them would write through the link into the victim.
    for (int n = 0; n < 4096; ++n) {
        fs::path link = store;
        link += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        fs::create_symlink(victim, link);
    }
    Preferences::SetInt("level", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Read(victim), "untouched");
    Preferences::Open(m_Dir.string());
    EXPECT_EQ(Preferences::GetInt("level"), 2);
    int files = 0;
    // is_symlink looks at the entry itself and not at its target, so the 4096 links drop out of
    // the count.
    for (const auto& entry : fs::directory_iterator(store.parent_path()))
        if (!entry.is_symlink()) ++files;
    EXPECT_EQ(files, 2) << "the store and the victim; no temporary file is left behind";
}

TEST_F(PreferencesTest, LeavingTheForegroundSavesTheStore) {
    const std::vector<std::pair<std::string, std::function<void()>>> exits = {
        {"focus lost", [] { Engine::SetApplicationFocus(false); }},
        {"paused", [] { Engine::SetApplicationPause(true); }},
        {"quit", [] { Engine::Quit(); }},
    };
    int level = 0;
    for (const auto& [what, leave] : exits) {
        // The level goes 1, 2, 3, so a value saved by an earlier exit can't pass for the present
        // one.
        Preferences::SetInt("level", ++level);
        leave();
        Preferences::Open(m_Dir.string()); // drops whatever was not saved
        EXPECT_EQ(Preferences::GetInt("level"), level) << what;
    }
    Preferences::SetInt("level", 99);
    Engine::SetApplicationFocus(true);
    Engine::SetApplicationPause(false);
    Preferences::Open(m_Dir.string());
    EXPECT_EQ(Preferences::GetInt("level"), level) << "coming back saves nothing";
}

TEST_F(PreferencesTest, ACrashBeforeTheRenameLeavesTheOldStoreIntact) {
    Preferences::SetInt("level", 1);
    ASSERT_TRUE(Preferences::Save());
    std::string before = Read(Preferences::FilePath());
    Preferences::SetInt("level", 2);
    // Returning false makes Save give up just before the rename, which stands in for the crash.
    Preferences::SetBeforeRenameHook([] { return false; });
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Read(Preferences::FilePath()), before);
    Preferences::SetBeforeRenameHook(nullptr);
    // Drops the 2 that is still in memory, so that the 1 can only come from the old file.
    Preferences::Open(m_Dir.string());
    EXPECT_EQ(Preferences::GetInt("level"), 1);
}

TEST_F(PreferencesTest, ACorruptStoreReadsEmptyAndIsKeptAside) {
    Preferences::SetInt("level", 5);
    ASSERT_TRUE(Preferences::Save());
    std::string path = Preferences::FilePath();
    std::string good = Read(path);
    {
        // The inner block closes the stream, so the shortened file is on disk before Open reads
        // it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << good.substr(0, good.size() / 2);
    }
    // Has to exist before the Open, or the error logged there would not be counted.
    LogCapture log;
    Preferences::Open(m_Dir.string());
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
    EXPECT_FALSE(Preferences::HasKey("level"));
    ASSERT_TRUE(Preferences::SetAsidePath().has_value());
    EXPECT_EQ(Read(*Preferences::SetAsidePath()), good.substr(0, good.size() / 2)) << "the broken store is not lost";
    Preferences::SetInt("fresh", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(fs::exists(*Preferences::SetAsidePath())) << "saving afresh does not overwrite what was kept";
}
