/*
 * Exercises the life of a screen from creation through sorting to closing by the back key. Screens
 * are created and destroyed through UIInstanceManager, while UIOrderManager keeps a sorted list
 * per canvas and reports changes of the top screen. The first tests call these managers directly;
 * the last two send Escape through the input system and GameManager and check what holds it back.
 * Tests that log escapes point the screens' static logs at a local vector and clear them at the
 * end.
 */
#include "ScreenFixture.h"

#include "client/support/TutorialTestStep.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/lobby/LobbyUI.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {
class ScreenRegistryTest : public ScreenFixture {};

// Reads the sorting orders from the front of the list to its back, lowest first. The last entry is
// the top one, just as the last child of a canvas is drawn on top, so the result can be compared
// with ChildNames.
std::vector<int> Orders(kTAG tag) {
    std::vector<int> out;
    for (SUI* s : UIOrderManager::Instance()->GetList(tag)) out.push_back(s->SortingOrder);
    return out;
}
std::vector<std::string> ChildNames(SceneObject* canvas) {
    std::vector<std::string> out;
    for (Transform* c : canvas->GetTransform()->Children()) out.push_back(c->GetSceneObject()->Name());
    return out;
}
} // namespace

TEST_F(ScreenRegistryTest, CreateRegistersOnceAndRunsCallbacksInOrder) {
    SetUpTitleCanvases();
    TestScreen<1>::Register(kTAG::PopupCanvas, 0);
    std::vector<std::string> calls;
    // The init callback records whether the dispose callback is already attached, which pins the
    // order: the registry stores the dispose callback before it runs init.
    auto* first = UIInstanceManager::Instance()->Create<TestScreen<1>>(
        TestScreen<1>::Path(), [&](TestScreen<1>* s) { calls.push_back(s->HasDisposeCallback() ? "init with dispose" : "init"); },
        [&] { calls.push_back("disposed"); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform()->Parent(), m_PopupCanvas->GetTransform())
        << "made under the default UI canvas, then moved to its own popup canvas";
    // A second Create for a registered type gives null and leaves its init callback unrun, so a
    // caller must check the result before using it.
    auto* second = UIInstanceManager::Instance()->Create<TestScreen<1>>(TestScreen<1>::Path(),
                                                                         [&](TestScreen<1>*) { calls.push_back("second init"); }, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"init with dispose"}));
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<TestScreen<1>>(), first);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsValidCheck<TestScreen<2>>(0));
    UIInstanceManager::Instance()->Destroy<TestScreen<2>>(); // not registered: nothing
    UIInstanceManager::Instance()->Destroy<TestScreen<1>>();
    // No frame passes between Destroy and this check, so the dispose callback has to run inside
    // the Destroy call.
    EXPECT_EQ(calls.back(), "disposed");
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<TestScreen<1>>());
}

TEST_F(ScreenRegistryTest, DestroyAllRunsEachDisposeCallbackOnce) {
    SetUpTitleCanvases();
    TestScreen<1>::Register(kTAG::UICanvas, 0);
    TestScreen<2>::Register(kTAG::PopupCanvas, 0);
    int disposed1 = 0, disposed2 = 0, after = 0;
    // In this overload the single callback is the one for disposal, not for init.
    UIInstanceManager::Instance()->Create<TestScreen<1>>(TestScreen<1>::Path(), [&] { ++disposed1; });
    UIInstanceManager::Instance()->Create<TestScreen<2>>(TestScreen<2>::Path(), [&] { ++disposed2; });
    UIInstanceManager::Instance()->DestroyAll([&] { ++after; });
    // The counters are read after a full frame, so a callback that ran again during that frame
    // would show up as 2.
    Frame();
    EXPECT_EQ(disposed1, 1);
    EXPECT_EQ(disposed2, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<TestScreen<1>>());
    EXPECT_EQ(m_PopupCanvas->GetTransform()->ChildCount(), 0);
}

TEST_F(ScreenRegistryTest, SortingKeepsListAndCanvasChildrenInStep) {
    SetUpTitleCanvases();
    // The screens open in the order 10, 20, 20, 5. The last one must therefore be slotted in at
    // the front, and the two equal orders must keep the order in which they were opened.
    TestScreen<1>::Register(kTAG::PopupCanvas, 10);
    TestScreen<1>::Open()->GetSceneObject()->SetName("s10");
    TestScreen<2>::Register(kTAG::PopupCanvas, 20);
    TestScreen<2>::Open()->GetSceneObject()->SetName("s20a");
    TestScreen<3>::Register(kTAG::PopupCanvas, 20);
    TestScreen<3>::Open()->GetSceneObject()->SetName("s20b");
    TestScreen<4>::Register(kTAG::PopupCanvas, 5);
    TestScreen<4>::Open()->GetSceneObject()->SetName("s5");
    EXPECT_EQ(Orders(kTAG::PopupCanvas), (std::vector<int>{5, 10, 20, 20}));
    EXPECT_EQ(ChildNames(m_PopupCanvas), (std::vector<std::string>{"s5", "s10", "s20a", "s20b"}));

    auto* order = UIOrderManager::Instance();
    EXPECT_EQ(order->GetTopSUI(kTAG::PopupCanvas, true)->Name(), "s20b");
    // Raising a screen gives it the highest order in the list plus one: s5 goes from 5 to 20 + 1 =
    // 21 and its object becomes the last child. A repeated call must not count its own 21 and
    // climb to 22.
    order->SetTopSUI<TestScreen<4>>();
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<TestScreen<4>>()->SortingOrder, 21);
    EXPECT_EQ(ChildNames(m_PopupCanvas), (std::vector<std::string>{"s10", "s20a", "s20b", "s5"}));
    EXPECT_TRUE(order->IsTopSUI<TestScreen<4>>());
    order->SetTopSUI<TestScreen<4>>(); // already on top: nothing
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<TestScreen<4>>()->SortingOrder, 21);

    // Lowering the first one to between the others re-places its object too.
    order->UpdateSortingOrder(UIInstanceManager::Instance()->GetObject<TestScreen<1>>(), 20);
    EXPECT_EQ(ChildNames(m_PopupCanvas), (std::vector<std::string>{"s20a", "s20b", "s10", "s5"}));
}

TEST_F(ScreenRegistryTest, TopQueriesPassOverNonCheckableAndTheEventFiresOncePerBracket) {
    SetUpTitleCanvases();
    std::vector<std::string> tops;
    // The event can carry null, which means that no screen is left that may be top; it is logged
    // as "none".
    UIOrderManager::Instance()->OnChangedTopShow.Add([&](SUI* s) { tops.push_back(s ? s->Name() : "none"); });
    TestScreen<1>::Register(kTAG::UICanvas, 0);
    TestScreen<1>::Open();
    EXPECT_EQ(tops, (std::vector<std::string>{"Screen1(Clone)"}));
    // Registration sees both flags set; the screen clears them afterwards.
    TestScreen<2>::Register(kTAG::PopupCanvas, 50, true, false);
    TestScreen<2>::Open();
    EXPECT_EQ(tops, (std::vector<std::string>{"Screen1(Clone)", "Screen2(Clone)"}));
    // Screen2 has the higher canvas and order 50, but its last flag is false, so the query goes on
    // down to Screen1 on the UI canvas.
    EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(true)->Name(), "Screen1(Clone)")
        << "a screen that may not be top is passed over";
    // Order 10 puts Screen3 below Screen2's 50. The end of the popup list stays the same, so no
    // event fires, although Screen3 is now the answer to the top query.
    TestScreen<3>::Register(kTAG::PopupCanvas, 10);
    TestScreen<3>::Open();
    EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(true)->Name(), "Screen3(Clone)") << "the popup canvas sorts above";
    EXPECT_EQ(tops.size(), 2u) << "slotting in below an existing entry is not a bracketed change";
    // Closing Screen3 reports Screen1 as the next screen that may be top. Closing Screen1 then
    // reports none, because Screen2 is still open but does not qualify.
    UIInstanceManager::Instance()->Destroy<TestScreen<3>>();
    UIInstanceManager::Instance()->Destroy<TestScreen<1>>();
    EXPECT_EQ(tops, (std::vector<std::string>{"Screen1(Clone)", "Screen2(Clone)", "Screen1(Clone)", "none"}));

    LogCapture log;
    // This tag is in neither configuration list. The screen is still created and returned; the
    // refusal shows up as a single logged error.
    TestScreen<5>::Register(kTAG::UICanvasStoryMiddle, 0);
    EXPECT_NE(TestScreen<5>::Open(), nullptr);
    EXPECT_EQ(log.CountContaining("did not set up"), 1) << "a canvas the scene did not set up is refused with an error";
}

TEST_F(ScreenRegistryTest, BackKeyAndHomeFollowTheLobbyConfiguration) {
    SetUpLobbyCanvases();
    std::vector<std::string> log;
    TestScreen<1>::s_Log = TestScreen<2>::s_Log = TestScreen<3>::s_Log = TestScreen<4>::s_Log = &log;
    TestScreen<1>::Register(kTAG::UICanvas, 0);
    TestScreen<1>::Open();
    TestScreen<2>::Register(kTAG::PopupCanvas, 10, false);
    TestScreen<2>::Open();
    // Screen1 closes itself in its escape handler, which is why it has to be opened again further
    // down.
    UIInstanceManager::Instance()->EscapeTopSUI(true);
    EXPECT_EQ(log, (std::vector<std::string>{"escape 1"})) << "a top popup that does not take the key is passed over";

    UIInstanceManager::Instance()->Destroy<TestScreen<2>>();
    log.clear();
    // No new Register is needed: the statics still hold the UI canvas and order 0 for this screen.
    TestScreen<1>::Open();
    // Home in the lobby: three popups close top first, then the menu panel.
    SceneManager::RegisterScene("Lobby", 1, [](Scene&) {});
    // Loading additively keeps the scene with the fixture's canvases; the lobby scene then has to
    // be made the active one by hand.
    SceneManager::LoadScene("Lobby", kLOAD_SCENE_MODE::Additive);
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Lobby"));
    Resources::RegisterTemplate("Prefabs/Test/Lobby", [](SceneObject& root) {
        auto* screen = root.AddComponent<LobbyUI>();
        screen->ParentCanvasTag = kTAG::UICanvas;
        SceneObject* panel = SceneObject::CreateUI("MenuPanel", root.GetTransform());
        screen->m_MenuPanel = panel->AddComponent<Brackwen::Lobby::MenuPanel>();
        panel->SetActive(false);
    });
    auto* lobby = UIInstanceManager::Instance()->Create<LobbyUI>(std::string("Prefabs/Test/Lobby"));
    // With both flags off the lobby screen itself takes neither the back key nor the top place, so
    // the log holds just the test screens.
    lobby->UpdateUI(false, false);
    lobby->OnTouchMenuPanel(true);
    ASSERT_TRUE(lobby->m_MenuPanel->PanelState);
    // Registering again restores the escape flag that was false for Screen2 above. Orders 1, 2 and
    // 3 make 4 the top popup, so the closing order is 4, 3, 2 and then Screen1 on the UI canvas.
    TestScreen<2>::Register(kTAG::PopupCanvas, 1);
    TestScreen<2>::Open();
    TestScreen<3>::Register(kTAG::PopupCanvas, 2);
    TestScreen<3>::Open();
    TestScreen<4>::Register(kTAG::PopupCanvas, 3);
    TestScreen<4>::Open();
    UIInstanceManager::Instance()->EscapeTopAll(true);
    EXPECT_EQ(log, (std::vector<std::string>{"escape 4", "escape 3", "escape 2", "escape 1"}));
    EXPECT_FALSE(lobby->m_MenuPanel->PanelState);
    TestScreen<1>::s_Log = TestScreen<2>::s_Log = TestScreen<3>::s_Log = TestScreen<4>::s_Log = nullptr;
}

TEST_F(ScreenRegistryTest, GameManagerRoutesTheBackKeyUnlessATutorialPlays) {
    SetUpLobbyCanvases();
    std::vector<std::string> log;
    TestScreen<1>::s_Log = TestScreen<2>::s_Log = &log;
    TestScreen<1>::Register(kTAG::PopupCanvas, 1);
    TestScreen<1>::Open();
    TestScreen<2>::Register(kTAG::PopupCanvas, 2);
    TestScreen<2>::Open();
    // Called for its effect: the manager has to exist and have run a frame before a key press can
    // be routed by it.
    GameManager::Instance();
    Frame();

    ScopedTutorialStep step;
    step.Start();
    // The key is held for one frame and released in the next, so that the following press counts
    // as a new one.
    Input::PressKey(kKEY_CODE::Escape);
    Frame();
    Input::ReleaseKey(kKEY_CODE::Escape);
    Frame();
    EXPECT_TRUE(log.empty()) << "a waiting tutorial step holds the back key";

    step.End();
    Input::PressKey(kKEY_CODE::Escape);
    Frame();
    Input::ReleaseKey(kKEY_CODE::Escape);
    Frame();
    // Screen2 closes during the press and leaves Screen1 on top. Two frames of the same press must
    // not go on to close Screen1 as well.
    EXPECT_EQ(log, (std::vector<std::string>{"escape 2"})) << "one press closes only the upper popup";
    TestScreen<1>::s_Log = TestScreen<2>::s_Log = nullptr;
}

TEST_F(ScreenRegistryTest, TheWaitOverlayHoldsTheBackKey) {
    SetUpLobbyCanvases();
    std::vector<std::string> log;
    TestScreen<1>::s_Log = &log;
    TestScreen<1>::Register(kTAG::PopupCanvas, 1);
    TestScreen<1>::Open();
    GameManager::Instance();
    // As on the network manager's template: outside the screen registry.
    SceneObject* obj = SceneObject::CreateUI("NetworkProgress");
    auto* overlay = obj->AddComponent<UIBaseNetworkProgress>();
    obj->SetActive(false);
    Frame();
    auto pressBack = [this] {
        Input::PressKey(kKEY_CODE::Escape);
        Frame();
        Input::ReleaseKey(kKEY_CODE::Escape);
        Frame();
    };

    overlay->Show();
    pressBack();
    EXPECT_TRUE(log.empty()) << "a request under way holds the back key";
    // The frame is a quarter second longer than the delay, so the spinner is certainly due. The
    // check before it covers the time when the overlay waits without showing.
    Frame(UIBaseNetworkProgress::kDELAY_SHOW_PROGRESS + 0.25f);
    pressBack();
    EXPECT_TRUE(log.empty()) << "also once the spinner shows";

    overlay->Hide();
    pressBack();
    // One entry, not three: the two presses made while the overlay was up are dropped, not kept
    // for later.
    EXPECT_EQ(log, (std::vector<std::string>{"escape 1"}));
    TestScreen<1>::s_Log = nullptr;
}
