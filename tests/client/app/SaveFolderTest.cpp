/*
 * Opens the save folder in a temporary directory, writes one preference through the client, pauses
 * the application and reopens the store to read the value back. Writes need the store to be open,
 * so OpenSaveFolder comes before each use of the preferences.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "client/app/SampleBoot.h"
#include "client/foundation/save/PreferenceManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {
class SaveFolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        m_Dir = fs::temp_directory_path() / ("brackwen-save-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, and the data path goes back to "." for
        // whatever runs next.
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath(".");
        fs::remove_all(m_Dir);
        EngineTest::TearDown();
    }
    fs::path m_Dir;
};
} // namespace

TEST_F(SaveFolderTest, TheClientsWritesReachTheStoreAndSurviveAPause) {
    OpenSaveFolder((m_Dir / "save").string());
    EXPECT_EQ(engine::Application::PersistentDataPath(), (m_Dir / "save").string());
    engine::LogCapture log;
    PreferenceManager::Instance()->SaveString("LastGroup", "7");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0) << "a write before the store is open is dropped with an error";

    engine::Engine::SetApplicationPause(true);
    // Looked for before Close, so it is the pause that must have written the file.
    EXPECT_TRUE(fs::exists(m_Dir / "save" / "preferences.json"));
    engine::Preferences::Close();
    OpenSaveFolder((m_Dir / "save").string());
    EXPECT_EQ(PreferenceManager::Instance()->LoadString("LastGroup", ""), "7");
}
