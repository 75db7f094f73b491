/*
 * Checks scenario scripts from their text to the exit code, then the command line and complete
 * client runs that play them. Parsing is tested by itself, since a bad line must be refused before
 * the first frame. The ScenarioRunnerTest cases then play lines against a small UI tree, advancing
 * the app a sixtieth of a second per frame, and read the result from the returned code and the
 * printed report. The last groups parse client arguments and run the whole client against a server
 * in the same process. Engine, managers and log settings are shared by the process, so tests that
 * change them outside a fixture put them back at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/lobby/LobbyEventQueue.h"
#include "client/app/AppFixture.h"
#include "client/runner/ClientRunner.h"
#include "client/app/RequestLogTransport.h"
#include "client/runner/ScenarioRunner.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Script.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "client/foundation/core/Constants.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/wireframe/WireframeRenderer.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "server/Secrets.h"
#include "support/TestPacks.h"
#include "platform/DateTime.h"

namespace {

TEST(ScenarioParseTest, EveryLineIsCheckedBeforeAnythingRuns) {
    const std::string good = "# comment\n\ntap UICanvas/A\nback\nwait 0.5\nwait-for UICanvas/B 3\nwait-scene Lobby\n"
                             "expect UICanvas\nexpect-text UICanvas/A \"Say \\\"hi\\\"\"\nexpect-dump \"x\"\nexpect-no-dump \"y\"\ndump\n";
    std::string error;
    const auto scenario = Scenario::Parse(good, &error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->Lines().size(), 10u);
    EXPECT_EQ(scenario->Lines()[0].Number, 3);
    EXPECT_DOUBLE_EQ(scenario->Lines()[3].Seconds, 3);
    // The line gives no seconds, so the default timeout applies; entry 3 shows an explicit one
    // winning.
    EXPECT_DOUBLE_EQ(scenario->Lines()[4].Seconds, Scenario::kDEFAULT_TIMEOUT_SECONDS);
    EXPECT_EQ(scenario->Lines()[6].Argument, "Say \"hi\"");
    const auto taps = Scenario::Parse("story-tap\nstory-tap 3\nstory-play Story_A 30", &error);
    ASSERT_TRUE(taps) << error;
    // A tap line without a number means one tap.
    EXPECT_EQ(taps->Lines()[0].Count, 1);
    EXPECT_EQ(taps->Lines()[1].Count, 3);
    EXPECT_EQ(taps->Lines()[2].Path, "Story_A");
    EXPECT_DOUBLE_EQ(taps->Lines()[2].Seconds, 30);
    ASSERT_TRUE(Scenario::Parse("wait 3600", &error)) << "the bound itself: " << error;
    // The first number becomes Stage and the rest become Values, in order and with their signs.
    // With no further numbers Values stays empty.
    const auto shortcuts = Scenario::Parse("shortcut 1110000 5 -9\nexpect-invalid-shortcut 600000", &error);
    ASSERT_TRUE(shortcuts) << error;
    EXPECT_EQ(shortcuts->Lines()[0].Stage, 1110000);
    EXPECT_EQ(shortcuts->Lines()[0].Values, (std::vector<int>{5, -9}));
    EXPECT_EQ(shortcuts->Lines()[1].Command, Scenario::kCOMMAND::ExpectInvalidShortcut);
    EXPECT_TRUE(shortcuts->Lines()[1].Values.empty());

    struct Case {
        const char* Text;
        // Only the beginning of the message is compared, so an entry may stop before the part that
        // quotes the line.
        const char* Error;
    };
    // Two refusals are kept apart: text that is no usable number of seconds, such as soon, -1, nan
    // or inf, and a number above 3600, where even 1e999, too large for a double, belongs. Picture
    // names may hold no slash and no leading dot, tap counts run from 1 to 1000, and a shortcut id
    // must be whole and fit an int.
    for (const Case& c : {Case{"wait 1\njump UICanvas", "line 2: unknown command 'jump'"}, Case{"tap", "line 1: expected one path"},
                          Case{"wait soon", "line 1: expected seconds"}, Case{"wait -1", "line 1: expected seconds"},
                          Case{"\n\nexpect-text UICanvas/A Hello", "line 3: expected a path and a quoted text"},
                          Case{"expect-dump \"a\" b", "line 1: expected a quoted text"}, Case{"back now", "line 1: takes nothing"},
                          Case{"wait-scene Title later", "line 1: expected seconds"},
                          Case{"shot ../../etc/x", "line 1: expected a picture name"}, Case{"shot a/b", "line 1: expected a picture name"},
                          Case{"shot", "line 1: expected a picture name"}, Case{"shot .hidden", "line 1: expected a picture name"},
                          Case{"story-end", "line 1: expected a story file"}, Case{"story-end Story_A soon", "line 1: expected seconds"},
                          // Seconds become a frame count: past the bound they are refused, never cast.
                          Case{"wait 1e300", "line 1: seconds past the bound of 3600: wait 1e300"},
                          Case{"wait 1e999", "line 1: seconds past the bound"}, Case{"wait 3600.5", "line 1: seconds past the bound"},
                          Case{"wait-for UICanvas/A 1e300", "line 1: seconds past the bound"},
                          Case{"wait-scene Title 1e300", "line 1: seconds past the bound"},
                          Case{"story-end Story_A 1e300", "line 1: seconds past the bound"}, Case{"wait nan", "line 1: expected seconds"},
                          Case{"wait inf", "line 1: expected seconds"},
                          Case{"story-tap 0", "line 1: expected a tap count"}, Case{"story-tap two", "line 1: expected a tap count"},
                          Case{"story-tap 1001", "line 1: expected a tap count"}, Case{"story-play", "line 1: expected a story file"},
                          Case{"story-play Story_A 1e300", "line 1: seconds past the bound"},
                          Case{"shortcut", "line 1: expected a shortcut id"}, Case{"shortcut 600000 two", "line 1: expected a shortcut id and whole"},
                          Case{"expect-invalid-shortcut 6e5", "line 1: expected a shortcut id and whole"},
                          Case{"shortcut 99999999999", "line 1: expected a shortcut id and whole"}}) {
        // Emptied for each entry, so a parse that fails without a message cannot pass on the text
        // of the one before.
        error.clear();
        EXPECT_FALSE(Scenario::Parse(c.Text, &error)) << c.Text;
        EXPECT_EQ(error.rfind(c.Error, 0), 0u) << c.Text << " gave " << error;
    }
}

// Gives each test the tree UICanvas/Panel/Label, with the text Hello on the label, on top of the
// running app of AppTest. Output and frame count belong to the fixture and add up over several
// Play calls within one test.
class ScenarioRunnerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel", canvas->GetTransform());
        engine::SceneObject::CreateUI("Label", panel->GetTransform())->AddComponent<engine::Text>()->SetText("Hello");
        m_Panel = panel;
    }
    // Parses and plays a script, returning the runner's code: 0 when all lines pass, 1 when a line
    // fails, or the code the game quit with. A script that does not parse fails the test and gives
    // -1, which no case expects.
    int Play(const std::string& text) {
        std::string error;
        const auto scenario = Scenario::Parse(text, &error);
        EXPECT_TRUE(scenario) << error;
        if (!scenario) return -1;
        // The runner owns no loop: it calls this function once per frame and takes each call as
        // 1/60 s. Half a second is therefore 30 calls, which is what the frame counts below rely
        // on.
        ScenarioRunner runner([this] { ++m_Frames, Frame(); }, 1.0 / 60, m_Out);
        return runner.Run(*scenario);
    }
    engine::Ref<engine::SceneObject> m_Panel;
    // Never emptied by Play. A test that looks for a message after an earlier failure clears it
    // first, or looks for text that the earlier output could not hold.
    std::ostringstream m_Out;
    int m_Frames = 0;
};

TEST_F(ScenarioRunnerTest, AShortcutLineFollowsAShortcutThatCanBeFollowedAndFailsOnOneThatCannot) {
    // Static, so the lambda can reach it without a capture, and so it still exists if the shortcut
    // manager keeps the action after the test. For the same reason it is emptied at the start.
    static std::vector<std::vector<int>> followed;
    followed.clear();
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    // The first function is the action, the second decides whether the arguments can be followed:
    // here there must be at least one and the first must be above zero.
    shortcuts->AddShortcutAction(4242, [](const std::vector<int>& args) { followed.push_back(args); },
                                 [](const std::vector<int>& args) { return !args.empty() && args[0] > 0; });
    // A shortcut is invalid in two ways: its check refuses the arguments, as with 4242 0, or
    // nobody registered the id, as with 4243. Only the first line may run the action.
    EXPECT_EQ(Play("shortcut 4242 3 4\nexpect-invalid-shortcut 4242 0\nexpect-invalid-shortcut 4243\n"), 0) << m_Out.str();
    EXPECT_EQ(followed, (std::vector<std::vector<int>>{{3, 4}}));
    // The reverse of the script above: two shortcuts that cannot be followed, and one expected to
    // be invalid that is valid. The size check after the loop shows that the last is only asked
    // about, not carried out.
    for (const char* line : {"shortcut 4242 0\n", "shortcut 4243\n", "expect-invalid-shortcut 4242 1\n"}) {
        m_Out.str("");
        EXPECT_EQ(Play(line), 1) << line;
        EXPECT_NE(m_Out.str().find("line 1"), std::string::npos) << m_Out.str();
    }
    EXPECT_EQ(followed.size(), 1u) << "a shortcut that cannot be followed is not followed";
}

TEST_F(ScenarioRunnerTest, PassingChecksRunToTheEnd) {
    // The text is asked of Panel although Label holds it, so expect-text also looks below the
    // object named.
    EXPECT_EQ(Play("expect UICanvas/Panel/Label\nexpect-text UICanvas/Panel \"Hello\"\nexpect-dump \"Hello\"\n"
                   "expect-no-dump \"Goodbye\"\nwait 0.5\n"),
              0)
        << m_Out.str();
    // All 30 frames come from the half second of waiting; the four checks before it use none.
    EXPECT_EQ(m_Frames, 30);
}

TEST_F(ScenarioRunnerTest, AFailedCheckReportsItsLineTheReasonAndTheDump) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    for (const Case& c : {Case{"expect UICanvas/Panel\nexpect UICanvas/Missing", "no active object at UICanvas/Missing"},
                          Case{"expect UICanvas/Panel\nexpect-text UICanvas/Panel/Label \"Bye\"", "the text is \"Hello\""},
                          Case{"expect UICanvas/Panel\nexpect-no-dump \"Hello\"", "the dump shows \"Hello\""}}) {
        m_Out.str("");
        EXPECT_EQ(Play(c.Text), 1) << c.Text;
        const std::string out = m_Out.str();
        EXPECT_NE(out.find("scenario line 2: "), std::string::npos) << out;
        EXPECT_NE(out.find(c.Reason), std::string::npos) << out;
        EXPECT_NE(out.find("Label"), std::string::npos) << "the dump follows: " << out;
    }
    // Only the parent is switched off. The label keeps its own active flag but is inactive in the
    // tree, and that is what the path lookup goes by.
    m_Panel->SetActive(false);
    m_Out.str("");
    EXPECT_EQ(Play("expect UICanvas/Panel/Label"), 1) << "an inactive object does not count";
}

TEST_F(ScenarioRunnerTest, AWaitTimesOutAfterItsSecondsAndAQuitEndsWithTheGamesCode) {
    EXPECT_EQ(Play("wait-for UICanvas/Later 0.5\nexpect UICanvas"), 1);
    EXPECT_NE(m_Out.str().find("scenario line 1: wait-for UICanvas/Later 0.5"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("timed out"), std::string::npos);
    EXPECT_EQ(m_Frames, 30);

    // The quit is already requested when the script starts, and its code wins: had the runner
    // reached the second line, the missing object would have given 1.
    engine::Application::Quit(7);
    EXPECT_EQ(Play("wait 1\nexpect UICanvas/Nothing"), 7);
}

TEST_F(ScenarioRunnerTest, AStoryEndsOnlyWhenTheStoryEnteredIsTheOneNamed) {
    std::vector<engine::PackSourceAsset> prefabs;
    testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/Title", "Prefabs/Story/Ending"});
    testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
    StageSeqData stage;
    stage.Index = 101005;
    int ended = 0;
    // No story has been entered yet, so the line waits out its half second and fails with that
    // reason.
    EXPECT_EQ(Play("story-end Story_101005_End 0.5"), 1);
    EXPECT_NE(m_Out.str().find("no story was entered"), std::string::npos) << m_Out.str();

    StoryManager::Instance()->EnterStory(stage, "Story_101005_End", [&] { ++ended; });
    m_Out.str("");
    // Another story is running, so the line must fail and leave that one alone: the callback count
    // is still 0 afterwards.
    EXPECT_EQ(Play("story-end Story_101002 0.5"), 1);
    EXPECT_NE(m_Out.str().find("the story entered is Story_101005_End"), std::string::npos) << m_Out.str();
    EXPECT_EQ(ended, 0);
    // Ended as the player would: the story scene's skip button.
    EXPECT_EQ(Play("story-end Story_101005_End"), 0) << m_Out.str();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(StoryManager::Instance()->IsPlayingStory());
}

TEST_F(ScenarioRunnerTest, StoryTapsAdvanceAStoryAndPlayTakesItToItsEnd) {
    std::vector<engine::PackSourceAsset> prefabs;
    testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script"});
    testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
    // Three plain lines without choices, so Index() tells directly how many taps moved the story
    // on.
    LoadBundles({{"Scripts/Story/Story_Tapped", R"([
        {"Index": 1, "Script": {"English": "One line.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "Another line.", "BoxEffect": 3}},
        {"Index": 3, "Script": {"English": "The last line.", "BoxEffect": 3}}])"}});
    StoryManager* story = StoryManager::Instance();
    story->CacheAssetPaths(true);
    StageSeqData stage;
    stage.Index = 7;
    int ended = 0;
    story->EnterStory(stage, "Story_Tapped", [&] { ++ended; });
    ASSERT_TRUE(story->IsPlayingStory());
    EXPECT_EQ(Play("wait-scene Story 20\nwait 2\nstory-tap 1\nwait 2\nexpect-text UICanvasStoryMiddle/StoryMode.Script(Clone)/Box/Script "
                   "\"Another line.\"\nstory-tap 1\nstory-tap 1"),
              0)
        << m_Out.str();
    EXPECT_EQ(story->GetStoryDirector()->Index(), 3) << "the first tap moves on, the second shows the typing line whole";
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Play("story-play Story_Tapped 20"), 0) << m_Out.str();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(story->IsPlayingStory());
}

TEST_F(ScenarioRunnerTest, StoryPlayTakesTheFirstOfferedChoice) {
    std::vector<engine::PackSourceAsset> prefabs;
    testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script", "Prefabs/Story/StoryMode.Select",
                                      "Prefabs/Story/StoryMode.SelectSlot"});
    testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
    // The branch with Select_Type 2 stands first in the script on purpose: taking the first row
    // would lead to "Branch two.", taking the first choice offered leads to "Branch one.". Both
    // paths meet again at Index 6.
    LoadBundles({{"Scripts/Story/Story_Choice", R"([
        {"Index": 1, "Select": {"Group_Index": 1}, "Script": {"English": "Pick one.", "BoxEffect": 3}},
        {"Index": 2, "Select": {"Group_Index": 1}, "Script": {"Select_Type": 2, "English": "Second.", "BoxEffect": 3}},
        {"Index": 3, "Script": {"Select_Type": 2, "English": "Branch two.", "BoxEffect": 3}},
        {"Index": 4, "Select": {"Group_Index": 1}, "Script": {"Select_Type": 1, "English": "First.", "BoxEffect": 3}},
        {"Index": 5, "Script": {"Select_Type": 1, "English": "Branch one.", "BoxEffect": 3}},
        {"Index": 6, "Script": {"English": "Joined.", "BoxEffect": 3}}])"}});
    StoryManager* story = StoryManager::Instance();
    story->CacheAssetPaths(true);
    StageSeqData stage;
    stage.Index = 7;
    int ended = 0;
    story->EnterStory(stage, "Story_Choice", [&] { ++ended; });
    ASSERT_TRUE(story->IsPlayingStory());
    // Every line the talk box shows on the way.
    std::set<std::string> lines;
    // Replaces the frame function of Play, because the talk box has to be read after every frame:
    // a line that came and went between two checks would be missed. The box does not exist until
    // the story scene has built it, hence the null test.
    auto step = [&] {
        Frame();
        if (auto* box = UIInstanceManager::Instance()->GetObject<Brackwen::StoryMode::Script>()) lines.insert(box->m_TextOfScript->GetText());
    };
    std::string error;
    const auto scenario = Scenario::Parse("wait-scene Story 20\nstory-play Story_Choice 30", &error);
    ASSERT_TRUE(scenario) << error;
    ScenarioRunner runner(step, 1.0 / 60, m_Out);
    EXPECT_EQ(runner.Run(*scenario), 0) << m_Out.str();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(lines.contains("Branch one.")) << "the first choice on screen is the lowest branch";
    EXPECT_FALSE(lines.contains("Branch two."));
    EXPECT_TRUE(lines.contains("Joined."));
}

TEST_F(ScenarioRunnerTest, ShotsAndAFailedCheckLeavePicturesInTheShotsFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Removing the folder first drops pictures left by a run that broke off, and does nothing when
    // there is none.
    const auto shots = std::filesystem::temp_directory_path() / ("brackwen-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(shots);
    std::string error;
    // One picture is asked for by name and one comes by itself: a failing line saves the screen as
    // failed-line- with its line number, here 2.
    const auto scenario = Scenario::Parse("shot title-1\nexpect UICanvas/Missing\n", &error);
    ASSERT_TRUE(scenario) << error;
    ScenarioRunner runner([] { Frame(); }, 1.0 / 60, m_Out);
    runner.SetShotsFolder(shots.string());
    EXPECT_EQ(runner.Run(*scenario), 1);
    for (const char* name : {"title-1.png", "failed-line-2.png"}) {
        // Reading the files back, not just finding them, shows that they are whole PNGs at the
        // full screen size.
        const auto picture = engine::WireframeRenderer::ReadPng((shots / name).string(), &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->Width, engine::Screen::Width());
        EXPECT_EQ(picture->Height, engine::Screen::Height());
    }
    EXPECT_NE(m_Out.str().find("picture: " + (shots / "failed-line-2.png").string()), std::string::npos) << m_Out.str();
    // The contact sheet holds both pictures side by side, small.
    const auto sheet = engine::WireframeRenderer::ReadPng((shots / "index.png").string(), &error);
    ASSERT_TRUE(sheet) << error;
    // Two thumbnails and the space around them: wider than two thumbnails, yet too narrow for a
    // third.
    EXPECT_GT(sheet->Width, 2 * ScenarioRunner::kSHEET_THUMBNAIL_WIDTH);
    EXPECT_LT(sheet->Width, 3 * ScenarioRunner::kSHEET_THUMBNAIL_WIDTH);
    std::filesystem::remove_all(shots);

    const auto options = ParseClientArguments({"--screenshot", "end.png", "--shots", "pics", "--shot-paths"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ScreenshotFile, "end.png");
    EXPECT_EQ(options->ShotsFolder, "pics");
    EXPECT_TRUE(options->ShotPaths);
    // The name would be written to index.png, where the contact sheet goes, so the parser refuses
    // it.
    EXPECT_FALSE(Scenario::Parse("shot index\n", &error)) << "the contact sheet's own name";
}

TEST_F(ScenarioRunnerTest, ACleanLayoutPassesAndAFaultFailsItsLineNamingIt) {
    // The fixture's own tree must pass first, or the failure below would prove nothing about the
    // long text.
    EXPECT_EQ(Play("expect-clean-layout\n"), 0) << m_Out.str();
    // The label's box is the default one: a sentence at the default size runs out of it.
    m_Panel->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<engine::Text>()->SetText(
        "A sentence far too long for the label's box, running past it line after line");
    m_Out.str("");
    EXPECT_EQ(Play("wait 0.1\nexpect-clean-layout\n"), 1);
    EXPECT_NE(m_Out.str().find("scenario line 2: expect-clean-layout"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("UICanvas/Panel/Label: a text that overflows its box"), std::string::npos) << m_Out.str();
    std::string error;
    EXPECT_FALSE(Scenario::Parse("expect-clean-layout now\n", &error));
}

TEST_F(ScenarioRunnerTest, ATypeLineFocusesTheFieldAndTypesIntoIt) {
    engine::SceneObject* object = engine::SceneObject::CreateUI("Field", m_Panel->GetTransform());
    auto* field = object->AddComponent<engine::InputField>();
    // The field shows what is typed through a separate text object, here its child.
    field->SetTextComponent(engine::SceneObject::CreateUI("Text", object->GetTransform())->AddComponent<engine::Text>());
    EXPECT_EQ(Play("type UICanvas/Panel/Field \"Wren 7\"\n"), 0) << m_Out.str();
    EXPECT_EQ(field->GetText(), "Wren 7");
    // The label shows text but has no InputField, so the path is found and the line still fails.
    EXPECT_EQ(Play("type UICanvas/Panel/Label \"x\"\n"), 1);
    EXPECT_NE(m_Out.str().find("no input field at UICanvas/Panel/Label"), std::string::npos) << m_Out.str();

    std::string error;
    // Both parts are required and the text must be quoted: a missing text, a missing path and a
    // bare word give the same message.
    for (const char* bad : {"type UICanvas/Panel/Field", "type \"x\"", "type UICanvas/Panel/Field Wren"}) {
        error.clear();
        EXPECT_FALSE(Scenario::Parse(bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line 1: expected a path and a quoted text", 0), 0u) << bad << " gave " << error;
    }
}

// A name typed, corrected with Backspace and Delete, then cleared and typed anew,
// as a person edits a text field.
TEST_F(ScenarioRunnerTest, AScenarioTypesANameErasesItAndTypesAnother) {
    engine::SceneObject* object = engine::SceneObject::CreateUI("Field", m_Panel->GetTransform());
    auto* field = object->AddComponent<engine::InputField>();
    field->SetTextComponent(engine::SceneObject::CreateUI("Text", object->GetTransform())->AddComponent<engine::Text>());
    // Each key needs a down and an up line. The first Backspace removes the 7 and the second the
    // space before it, so "Wren 7" becomes "Wren".
    EXPECT_EQ(Play("type UICanvas/Panel/Field \"Wren 7\"\nkey-down Backspace\nkey-up Backspace\nkey-down Backspace\nkey-up Backspace\n"), 0)
        << m_Out.str();
    EXPECT_EQ(field->GetText(), "Wren");
    // Delete removes the character after the caret, and typing leaves the caret at the end, where
    // there is none. From position 0 it takes the W.
    field->SetCaretPosition(0);
    EXPECT_EQ(Play("key-down Delete\nkey-up Delete\n"), 0) << m_Out.str();
    EXPECT_EQ(field->GetText(), "ren");
    // Without the clear line the new name would join the "ren" still in the field.
    EXPECT_EQ(Play("clear UICanvas/Panel/Field\ntype UICanvas/Panel/Field \"Ash\"\n"), 0) << m_Out.str();
    EXPECT_EQ(field->GetText(), "Ash");
    EXPECT_EQ(Play("clear UICanvas/Panel/Label\n"), 1);
    EXPECT_NE(m_Out.str().find("no input field at UICanvas/Panel/Label"), std::string::npos) << m_Out.str();

    std::string error;
    EXPECT_FALSE(Scenario::Parse("clear\n", &error));
    EXPECT_EQ(error.rfind("line 1: expected the path of an input field", 0), 0u) << error;
}

TEST_F(ScenarioRunnerTest, AHoldLineKeepsTheFingerDownForItsSeconds) {
    // Counts the frames between the press and the lift that reach the object.
    struct Presses : engine::Behaviour, engine::IPointerDownHandler, engine::IPointerUpHandler {
        // -1 means the event has not arrived, as the engine's time since start is not negative.
        // Each handler keeps the time of its latest call, so the difference is how long the finger
        // was down.
        double Down = -1, Up = -1;
        void OnPointerDown(engine::PointerEventData&) override { Down = engine::Time::TimeSinceStart(); }
        void OnPointerUp(engine::PointerEventData&) override { Up = engine::Time::TimeSinceStart(); }
    };
    // The pointer events are delivered through the current event system, so one is added only when
    // the app has not already made it.
    if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The label lies over the panel and would be hit first, so it is taken out of raycasts. The
    // panel then needs an area, a graphic and a raycaster on its canvas before a press can reach
    // it.
    m_Panel->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<engine::Text>()->SetRaycastTarget(false);
    m_Panel->GetTransform()->SetSizeDelta({200, 100});
    m_Panel->AddComponent<engine::Image>();
    m_Panel->GetTransform()->Parent()->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
    auto* presses = m_Panel->AddComponent<Presses>();
    EXPECT_EQ(Play("hold UICanvas/Panel 1.5\n"), 0) << m_Out.str();
    ASSERT_GE(presses->Down, 0);
    // The allowance is two frames of 1/60 s, since press and lift both fall on frame boundaries.
    EXPECT_NEAR(presses->Up - presses->Down, 1.5, 1.0 / 30);

    std::string error;
    // A hold has no default length: unlike the wait lines, it is refused without its seconds. The
    // bound on seconds applies here too.
    for (const char* bad : {"hold UICanvas/Panel", "hold", "hold UICanvas/Panel soon", "hold UICanvas/Panel 1e300"}) {
        error.clear();
        EXPECT_FALSE(Scenario::Parse(bad, &error)) << bad;
    }
    EXPECT_EQ(Play("hold UICanvas/Missing 1\n"), 1);
    EXPECT_NE(m_Out.str().find("no active object at UICanvas/Missing"), std::string::npos) << m_Out.str();
}

// A path starts at a root canvas of the open scenes, the first in scene order
// whose rest is there and active; canvases answer it where a walk of the scenes would.
TEST(ScenarioPathTest, APathStartsAtTheFirstRootCanvasInSceneOrderWhoseRestIsActive) {
    // No fixture stands behind this test, so it empties the engine itself, before and after, and
    // turns the log echo on again at the end.
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    auto canvasObject = [](const char* name, engine::Transform* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::CreateUI(name, parent);
        o->AddComponent<engine::Canvas>();
        return o;
    };
    // World is a plain object with a canvas under it. A root canvas is one with no canvas above
    // it, not one at the top of its scene, so a path skips World and starts at Popup.
    engine::SceneObject* world = engine::SceneObject::Create("World");
    engine::SceneObject* first = canvasObject("Popup", world->GetTransform());
    engine::SceneObject* second = canvasObject("Popup");
    engine::SceneObject* button = engine::SceneObject::CreateUI("Button", second->GetTransform());
    engine::SceneObject* outer = canvasObject("Outer");
    engine::SceneObject* nested = canvasObject("Nested", outer->GetTransform());

    EXPECT_EQ(ScenarioRunner::FindByPath("Popup"), first) << "the first in scene order";
    EXPECT_EQ(ScenarioRunner::FindByPath("Popup/Button"), button) << "the first lacks the rest";
    EXPECT_EQ(ScenarioRunner::FindByPath("Nested"), nullptr) << "a canvas under another is no root";
    EXPECT_EQ(ScenarioRunner::FindByPath("Outer/Nested"), nested);
    EXPECT_EQ(ScenarioRunner::FindByPath("World"), nullptr) << "no canvas";
    // The checks from here on change the same tree step by step, so their order matters: with the
    // first Popup inactive, the name falls to the second.
    first->SetActive(false);
    EXPECT_EQ(ScenarioRunner::FindByPath("Popup"), second);
    button->SetActive(false);
    EXPECT_EQ(ScenarioRunner::FindByPath("Popup/Button"), nullptr) << "an inactive rest";
    // Only the canvas component is disabled; the Outer object stays active. A disabled canvas no
    // longer counts as a parent canvas, which makes Nested a root.
    outer->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(ScenarioRunner::FindByPath("Nested"), nested) << "no enabled canvas above it";
    // Destroy takes effect later, so the component is still attached here, and the lookup must
    // already pass it over. The other Popup was switched off above, so nothing is left to find.
    engine::Object::Destroy(second->GetComponent<engine::Canvas>());
    EXPECT_EQ(ScenarioRunner::FindByPath("Popup"), nullptr) << "a canvas on its way out";
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(true);
}

TEST(ClientArgumentsTest, TheBuildIsNamedAndLiveByDefault) {
    std::string error;
    struct Case {
        std::vector<std::string> Args;
        // An empty value means the arguments must be refused.
        std::optional<kBUILD_ENVIRONMENT> Build;
    };
    // Names match in exact case and numbers are not taken for them, so both "dev" and "3" fail.
    const Case cases[] = {
        {{}, kBUILD_ENVIRONMENT::LIVE},
        {{"--build", "DEV"}, kBUILD_ENVIRONMENT::DEV},
        {{"--build", "LIVE_QA"}, kBUILD_ENVIRONMENT::LIVE_QA},
        {{"--build", "AI_QA"}, kBUILD_ENVIRONMENT::AI_QA},
        {{"--build", "dev"}, std::nullopt},
        {{"--build", "3"}, std::nullopt},
        {{"--build"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto options = ParseClientArguments(c.Args, &error);
        // The message uses the last argument, and the first row has none, so back() is guarded.
        EXPECT_EQ(options.has_value(), c.Build.has_value()) << (c.Args.empty() ? "" : c.Args.back());
        if (options && c.Build) {
            EXPECT_EQ(options->Build, *c.Build);
        }
    }
}

TEST(ClientArgumentsTest, ThePaceIsFastWithTheLocalServerAndRealWithAnOutsideOne) {
    std::string error;
    struct Case {
        std::vector<std::string> Args;
        std::optional<kPACE> Pace;
    };
    // The server choice sets only the default. A --pace on the line overrides it, as the fourth
    // row shows by keeping the fast pace with an outside server.
    const Case cases[] = {
        {{}, kPACE::Fast},
        {{"--server", "http://127.0.0.1:1"}, kPACE::Real},
        {{"--pace", "real"}, kPACE::Real},
        {{"--server", "http://127.0.0.1:1", "--pace", "fast"}, kPACE::Fast},
        {{"--pace", "slow"}, std::nullopt},
        {{"--pace"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto options = ParseClientArguments(c.Args, &error);
        const std::string args = std::accumulate(c.Args.begin(), c.Args.end(), std::string(), [](std::string all, const std::string& arg) { return all + " " + arg; });
        // Stops at the first mismatch, as the lines below read both values.
        ASSERT_EQ(options.has_value(), c.Pace.has_value()) << args << ": " << error;
        if (options) {
            EXPECT_EQ(options->Pace, *c.Pace) << args;
        }
    }
}

TEST(ClientArgumentsTest, ANewPlayerFileGoesWithTheLocalServerOnly) {
    std::string error;
    const auto local = ParseClientArguments({"--new-player", "players/new.json"}, &error);
    ASSERT_TRUE(local) << error;
    EXPECT_EQ(local->NewPlayerFile, "players/new.json");
    // The same option that passed alone is refused once --server names an outside server.
    EXPECT_FALSE(ParseClientArguments({"--server", "http://127.0.0.1:1", "--new-player", "players/new.json"}, &error));
    EXPECT_NE(error.find("--new-player goes with the local server"), std::string::npos) << error;
    EXPECT_FALSE(ParseClientArguments({"--new-player"}, &error)) << "the file is missing";
}

// The game's clock starts where --clock-start names, read with its zone; without it, at the wall's instant.
TEST(ClientArgumentsTest, TheClockStartIsAnInstantWithItsZone) {
    std::string error;
    const auto none = ParseClientArguments({}, &error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->ClockStart.has_value());
    // The zone is nine hours ahead, so 04:58:30 on the 16th is 19:58:30 on the 15th in UTC: the
    // offset moves the date as well.
    const auto placed = ParseClientArguments({"--clock-start", "2026-12-16T04:58:30+09:00"}, &error);
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(placed->ClockStart, platform::ParseIsoInstant("2026-12-15T19:58:30Z"));
    // A time without a zone names no single instant, so it is refused just like a word that is no
    // time.
    for (const char* bad : {"2026-12-16T04:58:30", "tomorrow"}) {
        EXPECT_FALSE(ParseClientArguments({"--clock-start", bad}, &error)) << bad;
        EXPECT_NE(error.find("--clock-start"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseClientArguments({"--clock-start"}, &error)) << "the instant is missing";
}

TEST(RequestLogTransportTest, TheLoggedPathDropsHostQueryAndFragment) {
    EXPECT_EQ(RequestLogTransport::PathOf("http://127.0.0.1:5000/api/v1/connect?ticket=abc#x"), "/api/v1/connect");
    // A URL without a path is logged as the root, not as an empty text.
    EXPECT_EQ(RequestLogTransport::PathOf("https://host"), "/");
}

// The runs of the hex digits in a text that are as long as a session token, at every offset.
std::vector<std::string> TokenSizedRuns(const std::string& text, size_t length) {
    std::vector<std::string> runs;
    size_t begin = 0;
    // Skips to the next hex digit, then to the end of that run. The characters are cast to
    // unsigned char because isxdigit is undefined for negative values, which a char outside ASCII
    // can have.
    while (begin < text.size()) {
        while (begin < text.size() && !std::isxdigit(static_cast<unsigned char>(text[begin]))) ++begin;
        size_t end = begin;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
        // With length 4, "ab12cd" gives "ab12", "b12c" and "12cd", so a token with other hex
        // digits stuck to it is still met. A run shorter than the length gives nothing. The length
        // must be above zero, or empty texts would be returned.
        for (size_t at = begin; at + length <= end; ++at) runs.push_back(text.substr(at, length));
        begin = end;
    }
    return runs;
}

TEST(ClientRunnerTest, TheRunnerSignsInAgainstARunningServerAndLogsNoSecret) {
    server::GameServer gameServer;
    ASSERT_TRUE(gameServer.Start(testsupport::WallServerOptions())) << gameServer.LastError();
    const auto save = std::filesystem::temp_directory_path() / ("brackwen-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);

    ClientRunOptions options;
    // The client's clock starts at the instant the test support provides, not at the moment of the
    // run.
    options.ClockStart = testsupport::TestClockStart();
    options.ServerUrl = gameServer.Origin();
    options.SaveFolder = save.string();
    // Walks the first start of a new save folder: confirm file access, confirm the download, agree
    // to the terms, then wait for the title. Each tap follows a wait for its target, since the
    // popups appear some frames after the step before.
    options.ScenarioText = "wait-scene Title\nexpect UICanvas\nwait-for PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
                           "tap PopupCanvas/FileAccessPopup(Clone)/Confirm\nwait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm\n"
                           "tap PopupCanvas/ResourceDownPopup(Clone)/Confirm\nwait-for PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll 20\n"
                           "tap PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll\nwait-for UICanvas/Title(Clone) 20\n"
                           "expect-no-dump \"ResourceDownPopup\"\n";
    options.ScenarioName = "inline";
    options.QueueUrl = gameServer.QueueOrigin();
    // The publisher token set here is the text that the loop over the log entries below looks for.
    options.PlatformSettingsText = R"({"publisher": {"Profile": {"user_id": "vt-user-0001", "account": "user-0001"},
        "Token": "vt-token-user-0001"}})";
    std::ostringstream out;
    // Has to exist before RunClient, as it collects what is logged while it lives. Turning off the
    // echo only keeps the run out of stderr; the entries are still captured.
    engine::LogCapture log;
    engine::Log::SetEchoToStderr(false);
    const int code = RunClient(options, out);
    engine::Log::SetEchoToStderr(true);
    // Turned on again after the run so that later tests in this process find it enabled.
    CloudFunctionLogger::SetEnabled(true);
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find("signed in yes"), std::string::npos) << out.str();
    // The logged form is method, path without host, and status, so these lines prove both that the
    // call was made and that it succeeded.
    EXPECT_TRUE(log.Contains("request POST /api/v1/getPlatformData 200"));
    EXPECT_TRUE(log.Contains("request GET /content/AOS/1/BundleData.json 200"));
    EXPECT_TRUE(log.Contains("request POST /api/v1/users/startGameInit 200"));
    EXPECT_TRUE(log.Contains("scene load: ") || log.Contains("scene loaded: Title"));

    // The server keeps only digests of the secrets it saw: every token-sized run of
    // hex digits in the log is checked against the access tokens the client sent back.
    std::vector<server::LoggedRequest> withToken;
    std::vector<server::LoggedRequest> withTicket;
    for (const auto& request : gameServer.RequestLog()) {
        if (request.HasHeader("access-token")) withToken.push_back(request);
        if (request.HasHeader("user-ticket")) withTicket.push_back(request);
    }
    // The loop below reads withTicket[0], so anything but one entry has to stop the test here.
    ASSERT_EQ(withTicket.size(), 1u) << "one connect, with the ticket the login queue granted";
    // With no such request the loop over the tokens would compare nothing and pass for that reason
    // alone.
    ASSERT_FALSE(withToken.empty()) << "the sign-in answer's access token went out with the later requests";
    // The server's own generator gives the length, so the search follows if tokens grow or shrink.
    const size_t tokenLength = server::NewSecretToken().size();
    ASSERT_GT(tokenLength, 0u);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.Message.find("vt-token-user-0001"), std::string::npos) << entry.Message;
        for (const std::string& run : TokenSizedRuns(entry.Message, tokenLength)) {
            // HeaderIs compares a candidate with the kept digest, which is why whole candidates of
            // the right length are tried instead of searching the log for the token.
            for (const auto& request : withToken)
                EXPECT_FALSE(request.HeaderIs("access-token", run)) << "an access token in the log: " << entry.Message;
            EXPECT_FALSE(withTicket[0].HeaderIs("user-ticket", run)) << "the ticket in the log: " << entry.Message;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(save / "preferences.json")) << "the save folder given is kept";
    // The server is stopped and the engine emptied before the folder they may have used is
    // removed.
    gameServer.Stop();
    engine::Engine::Reset();
    std::filesystem::remove_all(save);
}

// An event a lobby visit of an earlier run left waiting in the process-wide
// arrival queue: it holds that run's table rows, so a new run drops it unstarted.
class LeftoverLobbyEvent : public LobbyEvent {
public:
    // Keeps a reference to the caller's flag, so the flag has to outlive the event, the queue's
    // hold on it included.
    explicit LeftoverLobbyEvent(bool& started) : m_Started(started) {}
    void OnEvent() override { m_Started = true; }

private:
    bool& m_Started;
};

TEST(ClientRunnerTest, ANewRunDropsTheLobbyEventsAnEarlierRunLeftWaiting) {
    server::GameServer gameServer;
    ASSERT_TRUE(gameServer.Start(testsupport::WallServerOptions())) << gameServer.LastError();
    const auto save = std::filesystem::temp_directory_path() / ("brackwen-runner-queue-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    bool started = false;
    // The test keeps its own shared pointer, so it can still ask the event whether it was disposed
    // after the queue has let go of it.
    auto leftover = std::make_shared<LeftoverLobbyEvent>(started);
    LobbyEventQueue::Instance()->Enqueue(leftover);

    ClientRunOptions options;
    options.ClockStart = testsupport::TestClockStart();
    options.ServerUrl = gameServer.Origin();
    options.QueueUrl = gameServer.QueueOrigin();
    options.SaveFolder = save.string();
    // Reaching the title is enough: the queue must be empty although this run never enters a
    // lobby.
    options.ScenarioText = "wait-scene Title\n";
    options.ScenarioName = "inline";
    std::ostringstream out;
    engine::Log::SetEchoToStderr(false);
    const int code = RunClient(options, out);
    engine::Log::SetEchoToStderr(true);
    CloudFunctionLogger::SetEnabled(true);
    EXPECT_EQ(code, 0) << out.str();
    // Dropping the event means disposing it as well as removing it from the queue, without
    // starting it.
    EXPECT_TRUE(leftover->IsDisposed());
    EXPECT_EQ(LobbyEventQueue::Instance()->Count(), 0u);
    // A later dequeue (the lobby's first arrival) finds nothing of the old run to start.
    LobbyEventQueue::Instance()->DequeueAndInvoke();
    EXPECT_FALSE(started);
    gameServer.Stop();
    engine::Engine::Reset();
    std::filesystem::remove_all(save);
}

} // namespace

// The usage names every option the parser takes, each in the synopsis and in the list, and only those;
// --help asks for it whatever else the line holds.
TEST(ClientArgumentsTest, TheUsageListsTheOptionsThatTheParserTakes) {
    // A file that exists, because the scenario is read while the arguments are parsed. It serves
    // as the value of --platform too, so that file's contents are not judged at this stage.
    const std::string scenario = std::string(BRACKWEN_SAMPLE_SCENARIO_DIR) + "/main_road.scn";
    // Each option the client takes, with a value it accepts.
    const std::map<std::string, std::vector<std::string>> taken = {
        {"--server", {"--server", "http://127.0.0.1:1"}},
        {"--queue", {"--server", "http://127.0.0.1:1", "--queue", "http://127.0.0.1:2"}},
        {"--scenario", {"--scenario", scenario}},
        {"--scene", {"--scene", "WidgetGallery"}},
        {"--save", {"--save", "saves"}},
        {"--shots", {"--shots", "pictures"}},
        {"--screenshot", {"--screenshot", "end.png"}},
        {"--shot-paths", {"--shot-paths"}},
        {"--dump", {"--dump"}},
        {"--platform", {"--platform", scenario}},
        {"--new-player", {"--new-player", "new-player.json"}},
        {"--build", {"--build", "QA"}},
        {"--screen", {"--screen", "1280x720"}},
        {"--fps", {"--fps", "30"}},
        {"--pace", {"--pace", "real"}},
        {"--presentation", {"--presentation", "off"}},
        {"--clock-start", {"--clock-start", "2026-12-15T19:58:30Z"}},
        {"--help", {"--help"}},
    };
    const std::string usage = ClientUsage();
    std::istringstream lines(usage);
    std::string synopsis;
    // Takes the first line off the stream, so the loop over the list below starts at the second.
    std::getline(lines, synopsis);
    std::set<std::string> inSynopsis, listed;
    // Cuts each name from its bracket to the next space or closing bracket: "[--fps N]" gives
    // "--fps" and "[--dump]" gives "--dump".
    const auto optionsIn = [](const std::string& text, std::set<std::string>& into) {
        for (size_t at = text.find("[--"); at != std::string::npos; at = text.find("[--", at + 1))
            into.insert(text.substr(at + 1, text.find_first_of(" ]", at) - at - 1));
    };
    optionsIn(synopsis, inSynopsis);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  --")) listed.insert(line.substr(2, line.find(' ', 2) - 2));
    std::set<std::string> names;
    for (const auto& [name, args] : taken) names.insert(name);
    // Comparing whole sets catches both an option missing from the usage and one named there that
    // the table does not have.
    EXPECT_EQ(inSynopsis, names) << usage;
    EXPECT_EQ(listed, names) << usage;

    std::string error;
    for (const auto& [name, args] : taken) {
        const auto options = ParseClientArguments(args, &error);
        ASSERT_TRUE(options) << name << ": " << error;
        EXPECT_EQ(options->Help, name == "--help") << name;
        // A row whose last argument is not itself an option shows that the option takes a value,
        // so the bare name must be refused. Switches such as --dump skip this.
        if (!args.back().starts_with("--")) {
            EXPECT_FALSE(ParseClientArguments({name}, &error)) << name << " without its value";
            EXPECT_NE(error.find(name + " takes a value"), std::string::npos) << error;
        }
    }
    // A near miss of both --shots and --shot-paths: names must match exactly, not by their
    // beginning.
    EXPECT_FALSE(ParseClientArguments({"--shots-paths"}, &error));
    EXPECT_EQ(error, "unknown option: --shots-paths");
    // --help plays nothing, so nothing after it need make sense, nor a scenario before it be readable.
    const auto help = ParseClientArguments({"--scenario", "no-such.scn", "--help", "--fps"}, &error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->Help);
}
