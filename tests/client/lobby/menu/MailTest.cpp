/*
 * Runs the mail popup against a scripted network and checks its rows, selection, texts and
 * requests. SetMails parses server-shaped JSON into DataManager, Open builds and shows the popup,
 * and the tests then call its touch handlers directly. Requests are held, so a test can look at
 * the state between a tap and its reply before it calls Answer. The data, text and red dot
 * managers are singletons shared with the popup, so the clock and the mail list have to be in
 * place before Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/menu/MailListSlot.h"
#include "client/lobby/menu/MailTemplates.h"
#include "client/ui/common/PopupFixture.h"
#include "support/ScriptedNetwork.h"

namespace {

using json = nlohmann::json;

// The fixed server time, in milliseconds. End dates are written relative to it: kNOW + 1'500 ends
// one and a half seconds after a test starts.
constexpr int64_t kNOW = 1'780'000'000'000;

// A mail record as the server lists it.
json MailRecord(const std::string& id, int type, int64_t startDate, int64_t endDate = 0, bool hasReward = false, bool isRead = false,
                bool isReward = false) {
    // Type 3 is the one that carries a character and lists under the Character tab; types 1, 4 and
    // 6 list under Normal. An endDate of 0 means no time limit. The extra braces round msgInfoList
    // make it an array that holds one object.
    json mail = {{"mailId", id},
                 {"type", type},
                 {"message", {{"isTemplate", false}, {"mailIndex", 0}, {"characterType", type == 3 ? 10101 : 0},
                              {"msgInfoList", {{{"LANGUAGE", "English"}, {"TITLE", "Title " + id}, {"MESSAGE", "Body " + id}, {"SENDER", "Ops"}}}}}},
                 {"rewardData", json::array()},
                 {"startDate", startDate},
                 {"endDate", endDate},
                 {"isRead", isRead},
                 {"isReward", isReward},
                 {"isLock", false}};
    // Three key and value pairs in one brace list become a single JSON object, so the mail gets
    // one reward entry with a quantity of 500.
    if (hasReward) mail["rewardData"].push_back({{"RewardType", 3}, {"ItemID", 1001001}, {"Qty", 500}});
    return mail;
}

// Fixture that owns the scripted network and the helpers that read the popup's live cells. The
// helpers return plain id lists, so one comparison checks content, order and count together.
class MailTest : public PopupTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the templates and managers used
        // here live inside its lifetime.
        PopupTest::SetUp();
        RegisterMailTemplates();
        // From here a request stays in Pending until a test calls Answer. This is what lets the
        // tests tell a change made at the tap from one made by the reply.
        m_Network.HoldRequests();
        DataManager::Instance()->SetServerDT(kNOW);
    }
    void TearDown() override {
        // Drops the red dot tree that a test configured, so its state does not reach the next
        // test. The check keeps tests that never used the manager from going through Instance.
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        PopupTest::TearDown();
    }
    // Goes through text because the tests build nlohmann JSON while the parser takes a
    // platform::JSONNode. Call it before Open, which fills the rows from the stored list.
    static void SetMails(const json& mails) {
        DataManager::Instance()->ParseToUserData(
            platform::JSONNode::Parse(json{{"userInfo", {{"userId", "p"}}}, {"mailList", mails}}.dump()));
    }
    // Returns null after a recorded failure instead of asserting, because the fatal gtest
    // assertions only work in functions that return void. Callers therefore follow it with
    // ASSERT_NE. The closing Frame comes before any cell is read.
    Mail* Open(Mail::kTAB_TYPE tab = Mail::kTAB_TYPE::Normal) {
        Mail* mail = PrefabCreator::CreateBundleSUI<Mail>();
        EXPECT_NE(mail, nullptr);
        if (!mail) return nullptr;
        mail->Show();
        mail->UpdateUI(tab);
        Frame();
        return mail;
    }
    // Lists mail ids in cell order and skips cells that have no mail bound, so it reports what the
    // scroll shows and not what the store holds.
    static std::vector<std::string> Rows(Mail* mail) {
        std::vector<std::string> ids;
        for (engine::SceneObject* cell : mail->m_ScrollOfMail->LiveCells())
            if (auto* slot = cell->GetComponent<MailListSlot>(); slot && slot->Data()) ids.push_back(slot->Data()->mailId);
        return ids;
    }
    // Collects every highlighted row instead of stopping at the first. Comparing with a
    // one-element list then also fails when an earlier highlight was left on.
    static std::vector<std::string> Selected(Mail* mail) {
        std::vector<std::string> ids;
        for (engine::SceneObject* cell : mail->m_ScrollOfMail->LiveCells())
            if (auto* slot = cell->GetComponent<MailListSlot>(); slot && slot->m_ObjectOfSelect->ActiveSelf()) ids.push_back(slot->Data()->mailId);
        return ids;
    }
    // Covers all requests sent so far, answered or not, in sending order; Pending holds just the
    // unanswered ones.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : m_Network.Sent()) paths.push_back(ScriptedNetwork::Path(request));
        return paths;
    }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }

    ScriptedNetwork m_Network;
};

TEST_F(MailTest, TimeLeftRoundsUpToTheLargestUnitThatFits) {
    struct Case {
        int64_t Left;
        int Text;
        int Value; // 0: the text without arguments
    };
    // The unit is chosen before rounding: 59 min 30 s is under an hour, so it rounds up to 60
    // minutes and not to 1 hour, while 90 minutes becomes 2 hours. Exactly one day stays 1 and a
    // single millisecond more gives 2. At 1 ms or less the text without a limit is used.
    const Case cases[] = {
        {90 * 60'000, MailListSlot::kMAIL_DATE_HOUR_STRING, 2},
        {59 * 60'000 + 30'000, MailListSlot::kMAIL_DATE_MINUTE_STRING, 60},
        {86'400'000, MailListSlot::kMAIL_DATE_DAY_STRING, 1},
        {86'400'001, MailListSlot::kMAIL_DATE_DAY_STRING, 2},
        {3'600'000, MailListSlot::kMAIL_DATE_HOUR_STRING, 1},
        {2, MailListSlot::kMAIL_DATE_MINUTE_STRING, 1},
        {1, MailListSlot::kMAIL_DATE_INFINITY_STRING, 0},
        {0, MailListSlot::kMAIL_DATE_INFINITY_STRING, 0},
        {-5'000, MailListSlot::kMAIL_DATE_INFINITY_STRING, 0},
    };
    TextManager* texts = TextManager::Instance();
    for (const Case& test : cases) {
        const std::string expected = test.Value ? texts->GetBundleTextFormating(test.Text, {test.Value}) : texts->GetBundleText(test.Text);
        EXPECT_EQ(MailListSlot::RemainingText(kNOW + test.Left, kNOW), expected) << test.Left;
    }
    EXPECT_EQ(MailListSlot::RemainingText(0, kNOW), Bundle(MailListSlot::kMAIL_DATE_INFINITY_STRING)) << "no end";
    // Guards the comparisons above: if the ids had no texts, both sides could be empty and still
    // match.
    EXPECT_NE(Bundle(MailListSlot::kMAIL_DATE_HOUR_STRING), "") << "the sample texts hold the ids";
}

TEST_F(MailTest, TabsListNewestFirstAndOpeningSelectsAndReadsTheFirstRow) {
    // The start dates 500, 300, 300, 100 give the expected order, with b ahead of c because it
    // comes first in the list. The letter has the latest date, 900, but its type keeps it out of
    // the Normal tab.
    SetMails(json::array({MailRecord("old", 4, 100), MailRecord("b", 1, 300, 0, false, true), MailRecord("c", 4, 300),
                          MailRecord("letter", 3, 900), MailRecord("newest", 6, 500)}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(Rows(mail), (std::vector<std::string>{"newest", "b", "c", "old"})) << "equal dates keep the store's order";
    ASSERT_NE(mail->SelectData(), nullptr);
    EXPECT_EQ(mail->SelectData()->mailId, "newest");
    EXPECT_EQ(Selected(mail), std::vector<std::string>{"newest"});
    // The read request is still pending at this point, so the flag was set locally without waiting
    // for the reply.
    EXPECT_TRUE(DataManager::Instance()->GetMailData("newest")->isRead) << "marked read at once";
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending().front()), "/api/v1/mail/read");
    EXPECT_EQ(ScriptedNetwork::Body(m_Network.Pending().front())["mailId"].Value(), "newest");
    // Four of the five mails count here, against a limit of 100. The Character tab counts its own
    // mails against 30.
    EXPECT_EQ(mail->m_TextOfMailCount->GetText(), TextManager::Instance()->GetBundleTextFormating(Mail::kMAX_MAIL_STRING, {4, 100}));
    EXPECT_EQ(mail->m_TextOfTitle->GetText(), "Title newest");

    // Another row: it becomes the one selection.
    mail->OnTouchMailSlotEvent(DataManager::Instance()->GetMailData("old"));
    EXPECT_EQ(Selected(mail), std::vector<std::string>{"old"});

    // The Character tab: the selection starts again from its first row; a character mail never shows a red dot.
    mail->OnTouchCharacterMailToggle();
    EXPECT_EQ(Rows(mail), std::vector<std::string>{"letter"});
    EXPECT_EQ(mail->SelectData()->mailId, "letter");
    EXPECT_TRUE(mail->m_ToggleOfCharacter.m_ObjectOfOn->ActiveSelf());
    EXPECT_FALSE(mail->m_ToggleOfNormal.m_ObjectOfOn->ActiveSelf());
    auto* row = mail->m_ScrollOfMail->LiveCells().front()->GetComponent<MailListSlot>();
    EXPECT_FALSE(row->m_ObjectOfRedDot->ActiveSelf());
    EXPECT_TRUE(row->m_ObjectOfCharacterIcon->ActiveSelf());
    EXPECT_FALSE(row->m_ObjectOfNormalIcon->ActiveSelf());
    EXPECT_EQ(mail->m_TextOfMailCount->GetText(), TextManager::Instance()->GetBundleTextFormating(Mail::kMAX_MAIL_STRING, {1, 30}));
}

// The only mail belongs to the other tab, so Normal opens empty although the store is not.
TEST_F(MailTest, AnEmptyTabShowsItsEmptyStateAndClaimAllSendsNothing) {
    SetMails(json::array({MailRecord("letter", 3, 900)}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(Rows(mail).empty());
    EXPECT_EQ(mail->SelectData(), nullptr);
    EXPECT_TRUE(mail->m_ObjectOfNonMailList->ActiveSelf());
    EXPECT_TRUE(mail->m_ObjectOfNonMailContent->ActiveSelf());
    EXPECT_FALSE(mail->m_ObjectOfConfirm->ActiveSelf());
    for (const auto& object : mail->m_ListOfNonMailObject) EXPECT_FALSE(object->ActiveSelf());
    // The opacity fields are divided by 256 to give the alpha, so a value of 128 would mean 0.5.
    EXPECT_FLOAT_EQ(mail->m_ImageOfListBG->GetColor().a, mail->m_ValueOfListNonOpacity / 256);
    EXPECT_EQ(mail->m_TextOfMailCount->GetText(), TextManager::Instance()->GetBundleTextFormating(Mail::kMAX_MAIL_STRING, {0, 100}));
    mail->OnTouchRewardAll();
    Frame();
    // Sent is empty for the whole test so far: with no row to select, opening sent no read request
    // either.
    EXPECT_TRUE(m_Network.Sent().empty());

    // Switching to a tab with a mail has to undo the empty state on the same popup instance.
    mail->OnTouchCharacterMailToggle();
    EXPECT_FALSE(mail->m_ObjectOfNonMailList->ActiveSelf());
    EXPECT_TRUE(mail->m_ObjectOfConfirm->ActiveSelf());
    EXPECT_FLOAT_EQ(mail->m_ImageOfListBG->GetColor().a, mail->m_ValueOfListOnOpacity / 256);
}

TEST_F(MailTest, AClaimTurnsConfirmIntoRemoveAndRemovingSelectsTheFirstRowAgain) {
    RedDotTreeConfig config;
    // Both tabs are children of one Mail node, so the parent can be checked for what its children
    // report.
    config.nodes = {{"Mail", ""}, {"Mail.Normal", "Mail"}, {"Mail.Character", "Mail"}};
    config.keyMappings = {{1, "Mail.Normal"}, {2, "Mail.Character"}};
    RedDotManager::Instance()->Initialization(config);
    // Both mails are already read, so opening sends no read request and the claim is the only one
    // pending below.
    const json gift = MailRecord("gift", 1, 500, 0, true, true);
    const json notice = MailRecord("notice", 4, 100, 0, false, true);
    SetMails(json::array({gift, notice}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->SelectData()->mailId, "gift");
    // Lights the dot by hand. Finding the parent inactive after the claim then proves that the
    // answer made the mail state be evaluated again.
    RedDotManager::Instance()->SetState("Mail.Normal", true);
    EXPECT_EQ(mail->m_TextOfConfirm->GetText(), Bundle(Mail::kREWARD_STRING));
    EXPECT_TRUE(mail->m_ObjectOfReward->ActiveSelf());

    mail->OnTouchConfirm();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending().front()), "/api/v1/mail/getReward");
    json claimed = gift;
    claimed["isReward"] = true;
    // The answer brings the whole list, with the gift marked as claimed, and separately the
    // rewards for the popup to show.
    ASSERT_TRUE(m_Network.Answer(json{{"mailList", {claimed, notice}},
                                      {"viewRewardList", {{{"rewardType", 3}, {"tid", 1001001}, {"count", 500}}}}}
                                     .dump()));
    Frame();
    EXPECT_EQ(mail->SelectData()->mailId, "gift") << "the claimed mail stays selected";
    EXPECT_TRUE(mail->SelectData()->isReward);
    EXPECT_EQ(mail->m_TextOfConfirm->GetText(), Bundle(Mail::kREMOVE_STRING));
    auto* popup = UIInstanceManager::Instance()->GetObject<CommonRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rewards().size(), 1u);
    EXPECT_EQ(RedDotManager::Instance()->LocalRefreshes(), std::vector<int>{RedDotManager::Mail});
    EXPECT_FALSE(RedDotManager::Instance()->FindNode("Mail")->IsActive()) << "everything read and claimed";
    auto* row = mail->m_ScrollOfMail->LiveCells().front()->GetComponent<MailListSlot>();
    EXPECT_TRUE(row->m_ObjectOfReadCover->ActiveSelf());

    // The same button now sends a remove request, because the selected mail's reward has been
    // claimed.
    mail->OnTouchConfirm();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending().front()), "/api/v1/mail/remove");
    // The gift is absent from this list, so its row goes and the selection has to move to a mail
    // that still exists.
    ASSERT_TRUE(m_Network.Answer(json{{"mailList", {notice}}}.dump()));
    Frame();
    EXPECT_EQ(Rows(mail), std::vector<std::string>{"notice"});
    ASSERT_NE(mail->SelectData(), nullptr);
    EXPECT_EQ(mail->SelectData()->mailId, "notice");
}

TEST_F(MailTest, RemoveAllAsksFirstAndSendsTheTabOnConfirm) {
    const json done = MailRecord("done", 4, 500, 0, false, true);
    const json locked = MailRecord("locked", 4, 100, 0, false, true);
    SetMails(json::array({done, locked}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->SelectData()->mailId, "done");
    mail->OnTouchRemoveAll();
    Frame();
    auto* box = UIInstanceManager::Instance()->GetObject<CommonPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_Message->GetText(), Bundle(Mail::kREMOVE_ALL_TOAST_STRING));
    // Both mails are read, so opening sent nothing and an empty log shows that the tap alone sends
    // no request.
    EXPECT_TRUE(m_Network.Sent().empty()) << "nothing before the answer to the question";
    box->OnTouchConfirm();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending().front()), "/api/v1/mail/removeAll");
    // The request names the tab, 0 for Normal, and not the single mails.
    EXPECT_EQ(ScriptedNetwork::Body(m_Network.Pending().front())["mailTab"].AsInt(), 0);
    // The rows that remain are those in the answer's list: it holds one record, so one row is
    // left.
    ASSERT_TRUE(m_Network.Answer(json{{"mailList", {locked}}}.dump()));
    Frame();
    EXPECT_EQ(Rows(mail), std::vector<std::string>{"locked"});
    ASSERT_NE(mail->SelectData(), nullptr) << "the removed selection gives way to the first row";
    EXPECT_EQ(mail->SelectData()->mailId, "locked");
}

TEST_F(MailTest, LockFlipsAtOnceAndASecondTapUnlocks) {
    SetMails(json::array({MailRecord("a", 4, 100, 0, false, true)}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    mail->OnTouchLock();
    // Checked before any answer: the flag, the detail icon and the row's icon change with the tap.
    EXPECT_TRUE(mail->SelectData()->isLock);
    EXPECT_TRUE(mail->m_ObjectOfLockOn->ActiveSelf());
    auto* row = mail->m_ScrollOfMail->LiveCells().front()->GetComponent<MailListSlot>();
    EXPECT_TRUE(row->m_ObjectOfLock->ActiveSelf());
    // This answer carries no mail list, so the locked state stays and the second tap has something
    // to reverse.
    ASSERT_TRUE(m_Network.Answer("{}"));
    mail->OnTouchLock();
    EXPECT_FALSE(mail->SelectData()->isLock);
    EXPECT_TRUE(mail->m_ObjectOfLockOff->ActiveSelf());
    EXPECT_FALSE(row->m_ObjectOfLock->ActiveSelf());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/v1/mail/lock", "/api/v1/mail/lock"})) << "one request locks and unlocks";
}

TEST_F(MailTest, AnEndedMailAsksForTheListOnceAndAFailedAnswerDoesNotStopTheCountdown) {
    // The ending mail has 1.5 s left. The first loop runs 1 s and must stay quiet; the second adds
    // 1.5 s and carries the clock past the end.
    SetMails(json::array({MailRecord("forever", 4, 300, 0, false, true), MailRecord("ending", 4, 200, kNOW + 1'500, false, true)}));
    Mail* mail = Open();
    ASSERT_NE(mail, nullptr);
    // Counts afresh from the full request log at each call, so answered requests stay in the
    // total.
    auto listRequests = [this] {
        int n = 0;
        for (const std::string& path : Paths()) n += path == "/api/v1/mail/getList";
        return n;
    };
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
    EXPECT_EQ(listRequests(), 0) << "still 0.5 s left";
    for (int i = 0; i < 90; ++i) Frame(1.0f / 60);
    EXPECT_EQ(listRequests(), 1);
    // The wait flag is up while the list request is unanswered.
    EXPECT_TRUE(mail->IsWaitTick());
    // The second argument makes this an error answer, so the stored list is unchanged and the
    // ended mail is still in it.
    ASSERT_TRUE(m_Network.Answer("", true));
    EXPECT_FALSE(mail->IsWaitTick()) << "an error answer ends the wait too";
    for (int i = 0; i < 180; ++i) Frame(1.0f / 60);
    EXPECT_EQ(listRequests(), 1) << "the server kept the mail: it is not asked for every second";
    // The row of the ended mail reads as without a limit until the list drops it.
    const std::vector<engine::SceneObject*> cells = mail->m_ScrollOfMail->LiveCells();
    ASSERT_EQ(cells.size(), 2u);
    // The ended mail is the second row because its start date, 200, is older than 300.
    EXPECT_EQ(cells[1]->GetComponent<MailListSlot>()->m_TextOfDate->GetText(), Bundle(MailListSlot::kMAIL_DATE_INFINITY_STRING));
}

} // namespace
