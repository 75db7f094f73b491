/*
 * Tests the naming step of group 1, from the name check alone up to the save that ends the group.
 * The name tests call the validity check directly; the others open the popup through the runner,
 * type a name and tap the real confirm button. Each successful naming takes two requests in turn,
 * first the name and then the group's save, and both are held so that a test can answer them with
 * success or an error.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/features/tutorial/TutorialUserNamePopup.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/input/InputDriver.h"

namespace {

class TutorialNamingTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // No group is cleared and the player has a nickname already, which the same-name check
        // compares with.
        Tutorials("[]");
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "nickname": "Wren"}})"));
    }
    // Group 1 from its start, until the popup is open.
    static TutorialUserNamePopup* OpenNaming() {
        Runner()->StartTutorialGroup(kGROUP::Trigger1_1);
        Run(0.1f);
        // Null when the popup did not open, so callers assert on the result before they use it.
        return Get<TutorialUserNamePopup>();
    }
    static bool Confirm(const std::string& name) {
        TutorialUserNamePopup* popup = Get<TutorialUserNamePopup>();
        // False tells a test that there was nothing to type into. Otherwise the result is that of
        // the tap, which says nothing about whether the name was accepted.
        if (!popup || !popup->m_InputFieldOfName) return false;
        popup->m_InputFieldOfName->SetText(name);
        return engine::InputDriver::Tap("PopupCanvas/TutorialUserNamePopup(Clone)/Panel/Confirm");
    }
    std::vector<std::string> SentPaths() const {
        std::vector<std::string> paths;
        // Lists all requests sent so far, answered or not, in the order they were sent.
        for (const platform::HttpRequest& request : m_Network->Sent()) paths.push_back(ScriptedNetwork::Path(request));
        return paths;
    }
};

TEST_F(TutorialNamingTest, TheNameTestRefusesEachFaultWithItsOwnToastFirstFaultFirst) {
    struct Row {
        const char* Name;
        int Toast; // 0: accepted
    };
    // Lengths count UTF-16 units between 2 and 12; the current name is "Wren".
    const Row rows[] = {
        {"ab", 0},
        {"abcdefghijkl", 0},
        {"에스퍼가이드", 0},
        {"wren", 0},
        {"ab\xEF\xBC\x81", 0},                                         // a full-width mark is not ASCII punctuation
        {"\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C", 0}, // six of two units
        {"a", UserNameChangePopup::kTOAST_LENGTH},
        {"", UserNameChangePopup::kTOAST_LENGTH},
        {"abcdefghijklm", UserNameChangePopup::kTOAST_LENGTH},
        {"\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C",
         UserNameChangePopup::kTOAST_LENGTH},
        {"ab cd", UserNameChangePopup::kTOAST_CHARACTER},
        {"ab_cd", UserNameChangePopup::kTOAST_CHARACTER},
        {"ab~", UserNameChangePopup::kTOAST_CHARACTER},
        {"ab\xE3\x80\x80" "cd", UserNameChangePopup::kTOAST_CHARACTER}, // an ideographic space
        {"a b", UserNameChangePopup::kTOAST_CHARACTER},                // too short, but the character test comes first
        {"Wren", UserNameChangePopup::kTOAST_SAME_NAME},
        {"W!", UserNameChangePopup::kTOAST_CHARACTER},
        {"MyBrackwen", UserNameChangePopup::kTOAST_FILTERED},
        {"admin !", UserNameChangePopup::kTOAST_FILTERED}, // the word filter comes before the character test
    };
    // Lengths are counted in UTF-16 units, so six characters of two units make 12 and pass, while
    // seven make 14 and fail. "wren" passes because the comparison with "Wren" minds the case, and
    // "admin !" meets the word filter before its space and mark are looked at.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Silences the last row's sound, so that the check below hears only what this name caused.
        SoundManager::Instance()->StopUI();
        EXPECT_EQ(UserNameChangePopup::IsValidSetName(row.Name), row.Toast == 0);
        EXPECT_EQ(PlayingUISound(), row.Toast == 0 ? 0 : UserNameChangePopup::kSOUND_FAIL);
        // The toast's text can be looked for only once a toast canvas exists.
        if (row.Toast != 0 && UIToastCanvas::HasCanvas()) {
            EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(row.Toast)));
        }
        Run(5);
    }
}

TEST_F(TutorialNamingTest, ARefusedNameSendsNothingAndTheBackKeyLeavesThePopupOpen) {
    TutorialUserNamePopup* popup = OpenNaming();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CurrentID(), 100);
    EXPECT_EQ(popup->m_InputFieldOfName->CharacterLimit(), 12);
    // Two names of the wrong length and one with a space; the popup must stop each before any
    // request is made.
    for (const char* name : {"a", "ab cd", ""}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Confirm(name));
        Frame();
    }
    EXPECT_TRUE(m_Network->Sent().empty());
    EXPECT_FALSE(popup->IsRequesting());
    // Back must close neither the popup nor the step, since the group cannot go on without a name.
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<TutorialUserNamePopup>(), popup);
    EXPECT_EQ(CurrentID(), 100);
}

TEST_F(TutorialNamingTest, QuickConfirmsSendOneNameAnErrorAllowsAnotherAndSuccessSavesTheGroup) {
    TutorialUserNamePopup* popup = OpenNaming();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Confirm("Sorrel"));
    // The second tap comes before the first request is answered, so one pending request proves
    // that the popup ignores taps while it waits.
    ASSERT_TRUE(Confirm("Sorrel"));
    Frame();
    ASSERT_EQ(m_Network->Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network->Pending()[0]), "/api/v1/game/setName");
    EXPECT_EQ(ScriptedNetwork::Body(m_Network->Pending()[0])["name"].Text(), "Sorrel");
    // With true the reply is an error. The popup must then drop its requesting state, or the retry
    // below would be ignored like the double tap.
    m_Network->Answer("{}", true);
    EXPECT_EQ(Get<TutorialUserNamePopup>(), popup) << "the popup stays for another try";
    EXPECT_FALSE(popup->IsRequesting());
    EXPECT_TRUE(m_Network->Pending().empty()) << "no save after a refused name";

    ASSERT_TRUE(Confirm("Sorrel"));
    Frame();
    ASSERT_EQ(m_Network->Pending().size(), 1u);
    // The reply carries the new user data; after it the popup closes and the save goes out.
    m_Network->Answer(R"({"userInfo": {"userId": "p", "nickname": "Sorrel"}})");
    Frame();
    EXPECT_EQ(Get<TutorialUserNamePopup>(), nullptr);
    EXPECT_TRUE(Runner()->IsTutorialPlaying()) << "the group waits for its save";
    EXPECT_EQ(AnswerSaves(), std::vector<int>{1});
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    // Three taps led to two name requests, one refused and one accepted, and then the single save.
    EXPECT_EQ(SentPaths(), (std::vector<std::string>{"/api/v1/game/setName", "/api/v1/game/setName", "/api/v1/tutorial/save"}));
}

TEST_F(TutorialNamingTest, AFailedSaveEndsTheRunAndTheNextStartAsksForTheNameAgain) {
    ASSERT_NE(OpenNaming(), nullptr);
    ASSERT_TRUE(Confirm("Sorrel"));
    Frame();
    m_Network->Answer(R"({"userInfo": {"userId": "p", "nickname": "Sorrel"}})");
    Frame();
    ASSERT_EQ(m_Network->Pending().size(), 1u);
    // The name was accepted but the save fails, so the run ends while the group stays uncleared.
    m_Network->Answer("{}", true);
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_FALSE(DataManager::Instance()->IsTutorialClear(kGROUP::Trigger1_1));
    // StartTutorial picks the group from the player's data, so the uncleared group 1 starts again
    // at step 100.
    Runner()->StartTutorial();
    Run(0.1f);
    EXPECT_EQ(CurrentID(), 100);
    EXPECT_NE(Get<TutorialUserNamePopup>(), nullptr);
}

} // namespace
