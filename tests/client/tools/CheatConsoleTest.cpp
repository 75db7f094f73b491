// The developer console: when it exists, which commands the title scene
// refuses, what each sends and shows, and its floating button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetFixture.h"
#include "client/support/TutorialTestStep.h"
#include "client/tools/CheatConsole.h"
#include "client/tools/CheatFlyingButton.h"
#include "client/tools/CheatItemPopup.h"
#include "client/tools/CheatListPopups.h"
#include "client/tools/CheatMailPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

namespace {

// Runs the console under a DEV build, since a live build removes it, with network requests held
// until the test answers them.
class CheatConsoleTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Despite its name this value changes with SetServer, so it is saved before the switch and
        // put back in TearDown. Otherwise later tests of the process would run under this test's
        // build.
        m_Build = Constants::kBUILD_TYPE;
        BuildManageTool::SetServer(kBUILD_ENVIRONMENT::DEV);
        // The title scene has nothing in it; it only has to be loadable for EnterTitle.
        engine::SceneManager::RegisterScene("Title", 0, [](engine::Scene&) {});
        // The drags and taps of the button test go through the event system, and a second one is
        // not added where one is already current.
        if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        BuildManageTool::SetServer(m_Build);
        NetTest::TearDown();
    }

    // Returns the pointer that Place gave before the frame ran. Under a live build the console is
    // gone by then, so the caller must not use the pointer.
    static CheatConsole* Console() {
        CheatConsole* console = CheatConsole::Place();
        Frame();
        return console;
    }
    // The title scene opened beside the test's canvases and made the active one.
    static void EnterTitle() {
        // Loading additively keeps the test's own scene, with its canvases and console, alive
        // beside the title.
        engine::Scene* title = engine::SceneManager::LoadScene("Title", engine::kLOAD_SCENE_MODE::Additive);
        ASSERT_NE(title, nullptr);
        engine::SceneManager::SetActiveScene(title);
        ASSERT_TRUE(CheatConsole::IsTitleScene());
    }
    // Reading the paths answers nothing, so the requests stay pending until the test answers them.
    std::vector<std::string> SentPaths() {
        std::vector<std::string> paths;
        for (const platform::HttpRequest& request : Pending()) paths.push_back(Path(request));
        return paths;
    }
    // Looping until nothing is pending also answers requests that were sent in reply to an earlier
    // answer.
    void AnswerAll(const std::string& data = "{}", bool isError = false) {
        while (!Pending().empty()) Answer(data, isError);
    }
    // A missing toast canvas reads as no toasts, and inactive toasts left under the canvas are not
    // counted.
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }

    kBUILD_ENVIRONMENT m_Build = kBUILD_ENVIRONMENT::LIVE;
};

TEST_F(CheatConsoleTest, OnlyALiveBuildRemovesTheConsoleAndASecondCopyRemovesItselfAtOnce) {
    struct Case {
        kBUILD_ENVIRONMENT Build;
        bool Kept;
    };
    for (const Case c : {Case{kBUILD_ENVIRONMENT::LIVE, false}, Case{kBUILD_ENVIRONMENT::LIVE_QA, true},
                         Case{kBUILD_ENVIRONMENT::DEV, true}, Case{kBUILD_ENVIRONMENT::QA, true}}) {
        SCOPED_TRACE(EnumToString(c.Build));
        BuildManageTool::SetServer(c.Build);
        CheatConsole* first = Console();
        ASSERT_NE(first, nullptr);
        // Gives the console one more frame, so a kept one is shown to stay and not merely to be
        // late in leaving.
        Frame();
        EXPECT_EQ(CheatConsole::Instance() != nullptr, c.Kept);
        EXPECT_EQ(engine::FindObjectsOfType<CheatConsole>().size(), c.Kept ? 1u : 0u);
        // For the live row the pointer is already stale, so the checks that use it are skipped.
        if (!c.Kept) continue;
        EXPECT_FALSE(first->IsCheatPopupOpen());
        EXPECT_TRUE(first->m_ObjectOfFlyingButton->ActiveSelf()) << "only the button shows at start";
        EXPECT_FALSE(first->m_ObjectOfPopup->ActiveSelf());

        // Placed while the first is alive, the copy is switched off at once although its object
        // may last until the next frame. That is why activity is checked before the frame and the
        // object count after it.
        CheatConsole* second = CheatConsole::Place();
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->GetSceneObject()->ActiveInHierarchy()) << "the copy is out of the way at once";
        Frame();
        EXPECT_EQ(CheatConsole::Instance(), first);
        EXPECT_EQ(engine::FindObjectsOfType<CheatConsole>().size(), 1u);
        first->OnTouchCheatOpenClose();
        EXPECT_TRUE(first->m_ObjectOfPopup->ActiveSelf()) << "the first keeps working";
        // The console has to be gone before the next build's row. A delayed destroy would make
        // that row's console a second copy, which removes itself.
        engine::Object::DestroyImmediate(first->GetSceneObject());
    }
}

TEST_F(CheatConsoleTest, TheTitleSceneRefusesTheCommandsThatNeedAPlayerAndRunsTheOthers) {
    struct Case {
        const char* Name;
        void (CheatConsole::*Command)();
        // True for a command that does nothing in the title scene. The false rows run in both
        // scenes.
        bool TitleGated;
        // What the command does outside the title: a request path, or the popup it opens.
        const char* Path;
        int Popup;
    };
    // Unnamed values for the popup column. The add commands for items, espers, guides and chipsets
    // share one popup, so they share one value.
    enum { kNONE, kITEM, kMAIL, kSTAGE, kATTENDANCE };
    const Case cases[] = {
        {"item", &CheatConsole::OnTouchItemAdd, true, nullptr, kITEM},
        {"esper", &CheatConsole::OnTouchEsperAdd, true, nullptr, kITEM},
        {"guide", &CheatConsole::OnTouchGuideAdd, true, nullptr, kITEM},
        {"chipset", &CheatConsole::OnTouchChipsetAdd, true, nullptr, kITEM},
        {"mail", &CheatConsole::OnTouchMailAdd, true, nullptr, kMAIL},
        {"stage", &CheatConsole::OnTouchStage, true, nullptr, kSTAGE},
        {"exploration", &CheatConsole::OnTouchExploration, true, "/api/v1/cheat/explorationCompleteAll", kNONE},
        {"attendance", &CheatConsole::OnTouchAttendance, false, nullptr, kATTENDANCE},
        {"level up", &CheatConsole::OnTouchUserLevelUp, false, "/api/v1/cheat/userLevelUp", kNONE},
        {"every esper", &CheatConsole::OnTouchEsperAllAdd, false, "/api/v1/cheat/esperAddAll", kNONE},
        {"every guide", &CheatConsole::OnTouchGuideAllAdd, false, "/api/v1/cheat/guideAddAll", kNONE},
        {"guide stories", &CheatConsole::OnTouchGuideStoryOpenAll, false, "/api/v1/cheat/guideStoryOpenAll", kNONE},
    };
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    auto popupOpen = [console](int popup) {
        switch (popup) {
            case kITEM: return console->m_ItemPopup->GetSceneObject()->ActiveSelf();
            case kMAIL: return console->m_MailPopup->GetSceneObject()->ActiveSelf();
            case kSTAGE: return console->m_StagePopup->GetSceneObject()->ActiveSelf();
            case kATTENDANCE: return console->m_AttendancePopup->GetSceneObject()->ActiveSelf();
            default: return false;
        }
    };
    // The title comes first and is then unloaded, so the same console is seen to take up the
    // refused commands again once the scene is gone.
    for (const bool inTitle : {true, false}) {
        if (inTitle) EnterTitle();
        else engine::SceneManager::UnloadSceneAsync("Title");
        // Lets the asynchronous unload finish before the scene is checked.
        Frame();
        ASSERT_EQ(CheatConsole::IsTitleScene(), inTitle);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (inTitle ? " in the title" : " in the lobby"));
            // Closes what the previous row opened, so a popup found open below was opened by this
            // row's command.
            console->OnTouchPopupDismiss();
            (console->*c.Command)();
            // For example "item" gives false in the title and true after it, while "attendance"
            // gives true in both.
            const bool runs = !(inTitle && c.TitleGated);
            // A row without a path expects no request at all, so a command that opens a popup must
            // not send anything by itself.
            EXPECT_EQ(SentPaths(), c.Path && runs ? std::vector<std::string>{c.Path} : std::vector<std::string>{});
            if (c.Popup != kNONE) {
                EXPECT_EQ(popupOpen(c.Popup), runs);
            }
            // Empties the queue, or the next row would find this row's path beside its own.
            AnswerAll();
        }
    }
}

// The failed request goes first, while no toast is showing. In the other order the success toast
// could still be on screen and hide the difference.
TEST_F(CheatConsoleTest, ToastsShowOnlyForRequestsThatWentThrough) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    console->OnTouchUserLevelUp();
    AnswerAll("{}", true);
    Frame();
    EXPECT_TRUE(ShownToasts().empty());
    console->OnTouchUserLevelUp();
    AnswerAll("{}");
    Frame();
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{"레벨업 완료!"});
}

// Before the attendance table is loaded neither command finds a group to name, and each gives up
// without sending.
TEST_F(CheatConsoleTest, PassAndReturningPlayerCommandsNeedTheirGroup) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    console->OnTouchPassExpAdd();
    console->OnTouchReturnUserAttendance();
    EXPECT_TRUE(Pending().empty()) << "no open pass, no returning-player board";

    LoadBundles({{"Scripts/Table/AttendanceGroup",
                  R"([{"Index": 3, "Index_DESC": 1, "AttendanceType": 3}, {"Index": 5, "Index_DESC": 2, "AttendanceType": 5},
                      {"Index": 6, "Index_DESC": 3, "AttendanceType": 5}])"}});
    // Two of the loaded rows, 5 and 6, have the attendance type 5, and the request names the first
    // of them. Row 3 is there to be passed over.
    console->OnTouchReturnUserAttendance();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/cheat/returnUserAttendance");
    EXPECT_EQ(Body(Pending()[0]).ToString(), R"({"groupId":5})");
}

TEST_F(CheatConsoleTest, AFailedTutorialClearLeavesTheTutorialAndTheScreenAlone) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    // Puts a step that waits in place of a real group's steps, so the tutorial cannot end by
    // itself during the test. The group gets its own steps back when this object goes out of
    // scope.
    ScopedTutorialStep step;
    step.Start();
    ASSERT_TRUE(TutorialManager::Instance()->IsTutorialPlaying());
    // Kept to show that a failed clear does not change the active scene.
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();

    console->OnTouchTutorial();
    ASSERT_EQ(SentPaths(), std::vector<std::string>{"/api/v1/cheat/tutorialCompleteAll"});
    AnswerAll("{}", true);
    Frame();
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), scene);

    // The same command again, now answered with success, shows that the failure left it usable.
    console->OnTouchTutorial();
    AnswerAll("{}");
    Frame();
    EXPECT_FALSE(TutorialManager::Instance()->IsTutorialPlaying()) << "a clear ends the running tutorial";
}

TEST_F(CheatConsoleTest, SessionOutAndDeleteUserNeedAStoredLoginTypeAndDeleteUserAsksFirst) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    // Without a stored login type both commands return before sending anything.
    DataManager::Instance()->ResetLoginType();
    console->OnTouchSessionOut();
    console->OnTouchDeleteUser();
    EXPECT_TRUE(Pending().empty());

    DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Guest);
    // The token is set so that its clearing can be seen: after the logout it is an empty string,
    // not an absent value.
    DataManager::Instance()->SetAccessToken(std::string("token"));
    console->UpdateCheatOpen(true);
    console->OnTouchSessionOut();
    ASSERT_EQ(SentPaths(), std::vector<std::string>{"/api/v1/logout"});
    // Answers the logout alone. AnswerAll would also answer the session update that follows, and
    // the test could not see it pending.
    Answer("{}", true);
    EXPECT_EQ(DataManager::Instance()->AccessToken(), std::optional<std::string>(""));
    EXPECT_FALSE(console->IsCheatPopupOpen());
    EXPECT_EQ(SentPaths(), std::vector<std::string>{"/api/v1/game/sessionUpdate"}) << "sent even after a failed logout";
    AnswerAll();

    // The login type has outlived the logout, or this command would stop early as it did at the
    // start of the test.
    console->OnTouchDeleteUser();
    EXPECT_TRUE(Pending().empty()) << "nothing goes before the question is answered";
    CommonPopup* question = UIInstanceManager::Instance()->GetObject<CommonPopup>();
    ASSERT_NE(question, nullptr);
    question->OnTouchConfirm();
    ASSERT_EQ(SentPaths(), std::vector<std::string>{"/api/v1/cheat/initUser"});
    Answer("{}");
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::None);
}

TEST_F(CheatConsoleTest, DisablingHidesTheConsoleAndTheLogViewer) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    engine::SceneObject* viewer = engine::SceneObject::Create("LogViewer");
    // The viewer is a separate object that the console only refers to, so hiding the console would
    // not hide it by itself.
    console->m_ObjectOfInGameDebugger = viewer;
    console->OnTouchCheatDisable();
    EXPECT_FALSE(console->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(viewer->ActiveSelf());
}

// ---- The floating button -----------------------------------------------------------

TEST(CheatFlyingButtonSnap, TheButtonRestsAgainstTheNearestEdgeInsideTheCanvas) {
    // Positions are measured from the canvas centre, so the edges lie at 780 to either side and
    // 360 up and down. The button's centre rests half a button inside them, at 725 or 305.
    const engine::Vector2 canvas{1560, 720}, half{55, 55};
    struct Case {
        engine::Vector2 From;
        engine::Vector2 To;
    };
    // In the last row the bottom is 5 away and the left edge 10, so the button goes to the bottom
    // at -305. Its x of -770 would leave part of it outside and is clamped to -725.
    const Case cases[] = {
        {{100, 330}, {100, 360 - 55}},    // nearer the top: y sits half a button below it
        {{760, 340}, {780 - 55, 360 - 55}}, // a corner: the top wins a tie, x clamped off the right
        {{-900, 0}, {-780 + 55, 0}},      // past the left edge
        {{0, 0}, {0, 360 - 55}},          // as near the bottom as the top: the top
        {{700, -100}, {780 - 55, -100}},  // the right edge keeps y
        {{-770, -355}, {-780 + 55, -360 + 55}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 at = CheatFlyingButton::SnapToEdge(c.From, canvas, half);
        EXPECT_FLOAT_EQ(at.x, c.To.x) << c.From.x << "," << c.From.y;
        EXPECT_FLOAT_EQ(at.y, c.To.y) << c.From.x << "," << c.From.y;
    }
}

TEST_F(CheatConsoleTest, TheButtonStartsAtTheRightMiddleSlidesAfterADragAndDoesNotOpenOnRelease) {
    CheatConsole* console = Console();
    ASSERT_NE(console, nullptr);
    auto* button = console->m_ObjectOfFlyingButton->GetComponent<CheatFlyingButton>();
    engine::Transform* rect = button->GetSceneObject()->GetTransform();
    const engine::Vector2 canvas = button->m_CanvasSize;
    // A width of zero would mean that the canvas had not been measured, and the position checks
    // below would prove nothing.
    ASSERT_GT(canvas.x, 0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, canvas.x / 2 - button->m_HalfSize.x) << "from the centre to the right edge";
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);

    ASSERT_TRUE(engine::InputDriver::Drag(engine::Ref<engine::SceneObject>(button->GetSceneObject()), {-600, 200}));
    EXPECT_FALSE(console->IsCheatPopupOpen()) << "a drag's release opens nothing";
    EXPECT_TRUE(button->IsSliding());
    // Twenty frames of a sixtieth make a third of a second, longer than the slide takes.
    for (int i = 0; i < 20; ++i) Frame(1.0f / 60);
    EXPECT_FALSE(button->IsSliding()) << "a quarter of a second";
    const engine::Vector2 rest = rect->AnchoredPosition();
    // On a canvas 720 high with a half size of 55, this rest position would be 305.
    EXPECT_FLOAT_EQ(rest.y, canvas.y / 2 - button->m_HalfSize.y) << "the drag ended nearest the top";

    // The drag just before must not make the button ignore a real tap.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(button->GetSceneObject())));
    EXPECT_TRUE(console->IsCheatPopupOpen()) << "a tap opens the console";
    EXPECT_FALSE(console->m_ObjectOfFlyingButton->ActiveSelf());
    // Closing the console brings the button back, so the size change below acts on a button that
    // is showing.
    console->UpdateCheatOpen(false);

    // A new canvas size puts the button on the same edge at once.
    engine::Screen::SetResolution(1600, 1200);
    Frame();
    Frame();
    EXPECT_FALSE(button->IsSliding());
    // The size is read again from the button, since the local copy still holds the old canvas.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, button->m_CanvasSize.y / 2 - button->m_HalfSize.y);
}

} // namespace
