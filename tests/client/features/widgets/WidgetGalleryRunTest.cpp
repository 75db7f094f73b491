/*
 * Runs the whole client against a server in the same process, plays a scenario in the widget
 * gallery and looks for the pictures it should leave behind. Run gathers the options, keeps the
 * client's output for the checks and returns its exit code: 0 for a passed scenario, 2 for a scene
 * that does not exist. A separate test feeds single drag lines to the scenario parser and needs
 * neither server nor client.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "client/runner/ClientRunner.h"
#include "client/runner/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/TestClock.h"

namespace {
namespace fs = std::filesystem;

// The runner opening the developer gallery in place of the title road.
class WidgetGalleryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartTestClock();
        ASSERT_TRUE(m_Server.Start(testsupport::InProcessServerOptions())) << m_Server.LastError();
        // The process id keeps test processes running side by side out of each other's folder. Ids
        // are reused, so anything left under the same name is removed before the run.
        m_Save = fs::temp_directory_path() / ("brackwen-widget-gallery-" + std::to_string(::getpid()));
        fs::remove_all(m_Save);
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        fs::remove_all(m_Save);
    }
    // Server and client are given the same starting time, that of the test clock begun in SetUp,
    // so SetUp has to come first. The log's echo is off during the run and on again before the
    // code is returned.
    int Run(const std::string& scene, const std::string& scenario) {
        ClientRunOptions options;
        options.ServerUrl = m_Server.Origin();
        options.QueueUrl = m_Server.QueueOrigin();
        options.ServerOnGameClock = true;
        options.ClockStart = testsupport::TestClockStart();
        options.SaveFolder = m_Save.string();
        options.ShotsFolder = (m_Save / "shots").string();
        options.Scene = scene;
        options.ScenarioText = scenario;
        options.ScenarioName = "widget_gallery.scn";
        engine::Log::SetEchoToStderr(false);
        const int code = RunClient(options, m_Out);
        engine::Log::SetEchoToStderr(true);
        return code;
    }

    server::GameServer m_Server;
    fs::path m_Save;
    std::ostringstream m_Out;
};

TEST_F(WidgetGalleryRunTest, TheGalleryScenarioPlaysAndPicturesEachShot) {
    std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/scenarios/widget_gallery.scn", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(Run("WidgetGallery", text.str()), 0) << m_Out.str();
    // The same text is parsed a second time to learn which pictures to expect, so the test follows
    // the scenario file when shots are added or renamed.
    const std::optional<Scenario> scenario = Scenario::Parse(text.str(), nullptr);
    ASSERT_TRUE(scenario);
    int shots = 0;
    for (const Scenario::Line& line : scenario->Lines()) {
        if (line.Command != Scenario::kCOMMAND::Shot) continue;
        ++shots;
        EXPECT_TRUE(fs::exists(m_Save / "shots" / (line.Path + ".png"))) << line.Path;
    }
    // Without a lower bound, a scenario that had lost its shots would pass the loop above with
    // nothing checked.
    EXPECT_GE(shots, 3);
    EXPECT_NE(m_Out.str().find("scenario passed"), std::string::npos) << m_Out.str();
}

TEST_F(WidgetGalleryRunTest, AnUnknownSceneDoesNotStart) {
    // The scenario text is a valid one, which leaves the scene's name as the reason for the
    // refusal.
    EXPECT_EQ(Run("NoSuchScene", "wait 0.1\n"), 2);
    EXPECT_NE(m_Out.str().find("no scene named NoSuchScene"), std::string::npos) << m_Out.str();
}

TEST(WidgetGalleryScenarioTest, ADragLineNamesAPathAndTwoPixelDistances) {
    struct Case {
        const char* line;
        bool valid;
        float dx, dy;
    };
    // A drag needs a path and two numbers; a missing or unreadable one refuses the line, and so
    // does 1e9, although a float could hold it. The distances used are exact in binary, so they
    // can be compared without a tolerance.
    const Case cases[] = {
        {"drag UICanvas/A/B 1500 -20.5", true, 1500, -20.5f},
        {"drag UICanvas/A 0 0", true, 0, 0},
        {"drag UICanvas/A 10", false, 0, 0},
        {"drag UICanvas/A ten 10", false, 0, 0},
        {"drag UICanvas/A 10 1e9", false, 0, 0},
        {"drag", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Scenario> parsed = Scenario::Parse(c.line, &error);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.line << ": " << error;
        if (!c.valid) {
            // The parser counts lines from 1, and the message has to name the line at fault.
            EXPECT_NE(error.find("line 1"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(parsed->Lines().size(), 1u);
        const Scenario::Line& line = parsed->Lines()[0];
        EXPECT_EQ(line.Command, Scenario::kCOMMAND::Drag);
        EXPECT_EQ(line.DeltaX, c.dx);
        EXPECT_EQ(line.DeltaY, c.dy);
    }
}

} // namespace
