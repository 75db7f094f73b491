/*
 * Runs the two chat prototypes against short shell scripts, with /bin/sh as their interpreter, so
 * no Python is needed. One test feeds strings straight to the response parser. The others mostly
 * build a chat object by hand, write a script into the fixture's own folder, send a line and pump
 * frames until the chat stops waiting, then read the text, buttons and log. The last test creates
 * the popup through the UI managers instead, because closing it and escaping the screens beneath
 * it go through them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/tools/AIChatPopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace {

// The parser is static, so these rows need no scene. Text before the separator is trimmed, but a
// response without a separator keeps its leading spaces and only has CR LF turned into LF.
TEST(ChatScriptAnswerTest, TheAnswerAndTheChoicesAreSplitAtTheSeparator) {
    struct Case {
        const char* Name;
        std::string Response;
        std::string Answer;
        std::vector<std::string> Choices;
    };
    // Quoted texts win over numbering: in the first row the block yields the two quoted words,
    // trimmed, while the empty pair and the pair around a line break are dropped. Without quotes a
    // line is a choice once its number is cut off, so a bare "3." gives nothing and the next line
    // counts by itself.
    const Case cases[] = {
        {"quoted runs", "  안녕!  \n--- 선택지 ---\n1. \"좋아\" 2. \" 싫어 \" \"\" \"\n\"", "안녕!", {"좋아", "싫어"}},
        {"numbered lines", "Hi\n--- 선택지 ---\n1. Yes please\n\n  2.   No  \n3.\n'Maybe'\n", "Hi", {"Yes please", "No", "Maybe"}},
        {"curly quotes", "Hi\n--- 선택지 ---\n1. \u201CGo on\u201D\n2. \u201CStop\u201D", "Hi", {"Go on", "Stop"}},
        {"CR LF", "Line one\r\nLine two\r\n--- 선택지 ---\r\n1. A\r\n2. B\r\n", "Line one\nLine two", {"A", "B"}},
        {"no separator", "  just text\r\n", "  just text\n", {}},
        {"an empty block", "Only an answer\n--- 선택지 ---\n \n", "Only an answer", {}},
        {"a second separator ends the block", "A\n--- 선택지 ---\n1. B\n--- 선택지 ---\n2. C", "A", {"B"}},
    };
    for (const Case& c : cases) {
        const ChatScriptAnswer parsed = AIChatPopup::ParseResponse(c.Response);
        EXPECT_EQ(parsed.Answer, c.Answer) << c.Name;
        EXPECT_EQ(parsed.Choices, c.Choices) << c.Name;
    }
}

// Gives a test a folder of its own for scripts and answer files, and helpers that build a chat and
// wait for it.
class ChatPrototypeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps parallel test programs apart and the counter keeps the tests of one
        // process apart, so no test finds another's scripts or answer files.
        static int run = 0;
        m_Folder = std::filesystem::temp_directory_path() / ("brackwen_chat_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_Folder);
        EngineTest::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the script is complete
    // on disk before its path is returned. It is run as an argument of sh and so needs no execute
    // permission.
    std::string Script(const std::string& name, const std::string& body) {
        const auto path = m_Folder / name;
        std::ofstream(path) << body;
        return path.string();
    }
    // Frames alone would run out before a child process had done its work, so each round also
    // sleeps 5 ms, which allows at least ten seconds in all. A failed assertion here leaves only
    // this helper, and the calling test goes on.
    template <typename T>
    static void WaitFor(T* chat) {
        for (int i = 0; i < 2000 && chat->IsWaiting(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(chat->IsWaiting());
    }
    template <typename T>
    static engine::Ref<T> Child(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->GetTransform()->SetParent(parent->GetTransform(), false);
        return obj->AddComponent<T>();
    }
    // Buttons and labels are added in pairs, so one index serves both lists. The script path is
    // left to the test, and so are the two input panels, which stay unset.
    AIChatPopup* MakePopup(int buttons) {
        engine::SceneObject* root = engine::SceneObject::Create("AIChatPopup");
        AIChatPopup* popup = root->AddComponent<AIChatPopup>();
        popup->InputField = Child<engine::InputField>(root, "Input");
        popup->ResponseText = Child<engine::Text>(root, "Response");
        for (int i = 0; i < buttons; ++i) {
            popup->ChoiceButtons.push_back(Child<engine::Button>(root, "Choice" + std::to_string(i)));
            popup->ChoiceLabels.push_back(Child<engine::Text>(root, "Label" + std::to_string(i)));
        }
        popup->pythonPath = "/bin/sh";
        return popup;
    }
    std::filesystem::path m_Folder;
};

// The script prints four choices over two lines and the popup has four buttons, so the fourth
// button being off shows the limit of three and not a lack of buttons.
TEST_F(ChatPrototypeTest, TheLineGoesOnlyToTheScriptsInputAndTheChoicesBecomeButtons) {
    AIChatPopup* popup = MakePopup(4);
    // The script echoes its arguments' count and the line, and complains on standard error.
    popup->scriptPath = Script("chat script.sh",
                               "read line; echo \"args=$# got: $line\"; echo \"--- 선택지 ---\"; "
                               "echo '1. \"Again\"'; echo '\"Stop\" \"Wait\" \"Later\"'; echo oops >&2\n");
    // The capture has to exist before the line is sent, or the script's error output could be
    // logged unseen.
    engine::LogCapture log;
    // In a command line the shell would run the substitution and create the file. Read from
    // standard input the text comes back as typed, and args=0 shows that it was not passed as an
    // argument either.
    const std::string line = "hi $(touch injected); echo INJECTED";
    popup->InputField->SetText(line);
    popup->OnSendButton();
    EXPECT_EQ(popup->InputField->GetText(), "");
    WaitFor(popup);
    EXPECT_EQ(popup->ResponseText->GetText(), "args=0 got: " + line);
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_TRUE(log.Contains("[PyErr] oops\n"));
    const std::vector<std::string> labels = {"Again", "Stop", "Wait"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(popup->ChoiceButtons[i]->GetSceneObject()->ActiveSelf()) << i;
        EXPECT_EQ(popup->ChoiceLabels[i]->GetText(), labels[i]);
    }
    EXPECT_FALSE(popup->ChoiceButtons[3]->GetSceneObject()->ActiveSelf()) << "at most three choices";

    // A choice is sent as the next line; its listener replaced the earlier one.
    popup->ChoiceButtons[1]->OnClick().Invoke();
    // No frame has passed since the click, so the line "Stop" is still being answered. The refused
    // line must leave that exchange alone, which the last expectation confirms.
    EXPECT_FALSE(popup->SendToPython("too soon")) << "one line at a time";
    WaitFor(popup);
    EXPECT_EQ(popup->ResponseText->GetText(), "args=0 got: Stop");
}

// Calls the parsing and display step directly, so no script runs and no waiting is needed.
TEST_F(ChatPrototypeTest, FewerChoicesSwitchTheOtherButtonsOffAndThePanelsToggle) {
    AIChatPopup* popup = MakePopup(3);
    popup->ParseAndUpdateUI("A\n--- 선택지 ---\n1. One\n");
    EXPECT_TRUE(popup->ChoiceButtons[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->ChoiceButtons[1]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->ChoiceButtons[2]->GetSceneObject()->ActiveSelf());
    // A response without a separator has no choices, so even the button that was on a moment ago
    // goes off.
    popup->ParseAndUpdateUI("B");
    EXPECT_FALSE(popup->ChoiceButtons[0]->GetSceneObject()->ActiveSelf());

    // Both panels are still unset at this call, which has to return without using them. The same
    // call is made again once they exist.
    popup->OnTouchChoiceButton();
    popup->TypeInput = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Type"));
    popup->ChoiceInput = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Choice"));
    popup->OnTouchChoiceButton();
    EXPECT_FALSE(popup->TypeInput->ActiveSelf());
    EXPECT_TRUE(popup->ChoiceInput->ActiveSelf());
    popup->OnTouchTypeButton();
    EXPECT_TRUE(popup->TypeInput->ActiveSelf());
    EXPECT_FALSE(popup->ChoiceInput->ActiveSelf());
}

TEST_F(ChatPrototypeTest, AMissingInterpreterOrAHungScriptIsReportedAndTheFrameGoesOn) {
    struct Case {
        std::string Interpreter, Script;
        int Limit;
        const char* Logged;
    };
    // The first row's limit of a minute is far beyond what WaitFor allows, so only the failed
    // start can end the wait. In the second, the script sleeps 30 s, also longer than WaitFor
    // allows, so only the 300 ms limit can.
    const Case cases[] = {
        {"/no/such/python", "chat.py", 60'000, "did not start"},
        {"/bin/sh", "-c", 300, "time limit"},
    };
    for (const Case& c : cases) {
        AIChatPopup* popup = MakePopup(1);
        popup->pythonPath = c.Interpreter;
        // Here "-c" only marks the row whose script is written on the spot; it is not handed to
        // the shell.
        popup->scriptPath = c.Script == "-c" ? Script("hang.sh", "echo partial; sleep 30\n") : c.Script;
        popup->m_TimeLimitMilliseconds = c.Limit;
        popup->ResponseText->SetText("before");
        // A new capture for each row keeps the first row's warning out of the second row's count.
        engine::LogCapture log;
        // Even a missing interpreter counts as sent: the failure comes out later as a warning, not
        // as a false return.
        ASSERT_TRUE(popup->SendToPython("hello"));
        WaitFor(popup);
        EXPECT_EQ(log.CountContaining(c.Logged, engine::kLOG_LEVEL::Warning), 1) << c.Interpreter;
        EXPECT_NE(popup->ResponseText->GetText(), "before") << "what the script printed is shown";
    }
}

// This prototype exchanges files: the script gets the input file's path as its first argument and
// the answer file's path as its second.
TEST_F(ChatPrototypeTest, TheFilePrototypeReadsItsAnswerFileOrSaysThereIsNone) {
    engine::SceneObject* root = engine::SceneObject::Create("FileScriptChat");
    FileScriptChat* chat = root->AddComponent<FileScriptChat>();
    chat->InputField = Child<engine::InputField>(root, "Input");
    chat->ResponseText = Child<engine::Text>(root, "Response");
    chat->pythonPath = "/bin/sh";
    chat->inputTxt = (m_Folder / "in.txt").string();
    chat->outputTxt = (m_Folder / "out.txt").string();
    // The answer is written with a space at both ends, so the expected text also shows the
    // trimming.
    chat->scriptPath = Script("file.sh", "printf ' echo: %s \\n--- 선택지 ---\\n1. A\\n' \"$(cat \"$1\")\" > \"$2\"\n");
    chat->InputField->SetText("hello there");
    engine::LogCapture log;
    ASSERT_TRUE(chat->OnSendButton());
    WaitFor(chat);
    EXPECT_EQ(chat->ResponseText->GetText(), "echo: hello there");
    // The choices are not part of the shown text, but they do reach the log.
    EXPECT_TRUE(log.Contains("1. A"));

    // A script that writes nothing: the old answer file does not pass for a new one.
    chat->scriptPath = Script("silent.sh", "exit 1\n");
    ASSERT_TRUE(chat->OnSendButton());
    WaitFor(chat);
    EXPECT_EQ(chat->ResponseText->GetText(), FileScriptChat::kNO_ANSWER);
}

// A screen under the chat popup that records being escaped.
class ChatUnderScreen : public SUI {
public:
    int m_Escapes = 0;
    void OnEscapeEvent() override { ++m_Escapes; }
};

TEST_F(ChatPrototypeTest, BackClosesThePopupAndHomeEscapesEveryScreen) {
    // The canvases carry the tags that the managers are given below and stand in the scene before
    // those are initialised.
    for (const std::string tag : {"UICanvas", "PopupCanvas"}) {
        auto* canvas = engine::SceneObject::CreateUI(tag);
        canvas->SetTag(tag);
        canvas->AddComponent<engine::Canvas>();
    }
    std::vector<kTAG> tags{kTAG::PopupCanvas, kTAG::UICanvas};
    CanvasManager::Instance()->Initilaization(tags);
    UIOrderManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::PopupCanvas, tags);
    // The templates hold a bare component with no fields wired, so Back and Home have to work
    // without an input field or response text.
    engine::Resources::RegisterTemplate("ChatPrototypeTest/Popup", [](engine::SceneObject& root) { root.AddComponent<AIChatPopup>(); });
    engine::Resources::RegisterTemplate("ChatPrototypeTest/Under", [](engine::SceneObject& root) { root.AddComponent<ChatUnderScreen>(); });
    UIInstanceManager* screens = UIInstanceManager::Instance();

    ASSERT_NE(screens->Create<AIChatPopup>("ChatPrototypeTest/Popup"), nullptr);
    screens->GetObject<AIChatPopup>()->OnTouchBack();
    EXPECT_EQ(screens->GetObject<AIChatPopup>(), nullptr);

    auto* under = screens->Create<ChatUnderScreen>("ChatPrototypeTest/Under");
    ASSERT_NE(under, nullptr);
    ASSERT_NE(screens->Create<AIChatPopup>("ChatPrototypeTest/Popup"), nullptr);
    screens->GetObject<AIChatPopup>()->OnTouchHome();
    EXPECT_EQ(screens->GetObject<AIChatPopup>(), nullptr);
    // The screen beneath only counts its escapes and does not close, so it can still be read here.
    // One escape means that Home reached it once.
    EXPECT_EQ(under->m_Escapes, 1);
}

} // namespace
