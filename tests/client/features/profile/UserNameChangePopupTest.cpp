/*
 * Drives the rename popup from the profile screen: a test opens it, types a name, confirms, and
 * then reads what came of it in toasts, the message box, the sound and the queue of pending
 * requests. A confirmed name stays pending until the test answers it, so popup state can be
 * checked before and after the answer. Loops that open the popup more than once destroy all the UI
 * between rounds, so that each round starts from a fresh popup.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "client/data/player/LocalData.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/foundation/text/Josa.h"

namespace {

// The rename answer further down spells this id out again in its itemList, so the two must change
// together.
constexpr int kGEM = 1002001;
constexpr int64_t kMINUTE = UserNameChangePopup::kMINUTE_MS;
constexpr int kFAIL = UserNameChangePopup::kSOUND_FAIL;

// The sample charges 300 gems a rename, once an hour, for names of 2 to 12 units.
class NamePopupTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        GachaPropertyBuyPopup::RegisterTemplate();
        SetItem(kGEM, 300);
        // Zero puts the last rename at the epoch, so the hour has long passed and tests that are
        // not about the cool-down can send at once.
        Local().CHANGE_NICKNAME_COOLTIME = 0;
    }
    // Local() reaches its data through DataManager, so the deletion comes ahead of the base
    // teardown.
    void TearDown() override {
        Local().Delete();
        ProfileTest::TearDown();
    }
    static LocalUserData& Local() { return *DataManager::Instance()->LocalUserData(); }
    // Goes through the profile's own touch handler and gives the popup a frame to appear. The
    // result is null when nothing opened, which callers assert on first.
    static UserNameChangePopup* OpenPopup(UserProfile* profile) {
        profile->OnTouchName();
        Frame();
        return Get<UserNameChangePopup>();
    }
    // Sets the text on the field directly, then gives one frame for the toast, box or closing that
    // follows from the confirm.
    static void Confirm(UserNameChangePopup* popup, const std::string& name) {
        popup->m_InputFieldOfName->SetText(name);
        popup->OnTouchConfirm();
        Frame();
    }
    // The shared message box, when it is open and shown.
    static CommonPopup* Box() {
        CommonPopup* box = Get<CommonPopup>();
        return box && box->GetSceneObject()->ActiveInHierarchy() ? box : nullptr;
    }
    // A side without a button is skipped, so pressing it only lets time pass. The wait afterwards
    // gives the box time to go before Box() is asked again.
    static void Press(CommonPopup& box, CommonPopup::kPOSITION position) {
        for (const auto& entry : box.m_TwoButtons)
            if (entry.Position == position && entry.Button) entry.Button->OnTouchButton();
        Run(1);
    }
};

TEST_F(NamePopupTest, OpeningDrawsTheCostAndTheLimitAndLeavesTheFieldEmpty) {
    UserNameChangePopup* popup = OpenPopup(OpenProfile());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Updates(), 1);
    EXPECT_EQ(popup->m_TextOfCost->GetText(), "300");
    // The expected sprite is drawn through the shared loader instead of being written out. The
    // check that its name is not empty keeps two missing sprites from passing as equal.
    engine::Image* reference = NewImage();
    ResourcesLoad::UpdateItemImage(reference, kGEM, false);
    EXPECT_FALSE(SpriteName(reference).empty());
    EXPECT_EQ(SpriteName(popup->m_ImageOfCost.Get()), SpriteName(reference));
    EXPECT_EQ(popup->m_InputFieldOfName->CharacterLimit(), 12);
    EXPECT_EQ(popup->m_InputFieldOfName->GetText(), "") << "not filled with the current name";
}

// Rows break more than one rule at a time, so the outcome tells which check ran first. With 299
// gems, a bad name and a minute left to wait, only the shortage box appears, with no toast.
TEST_F(NamePopupTest, TheCostIsCheckedFirstThenTheNameThenTheCooldown) {
    struct Case {
        const char* Name;
        int Gems;
        const char* Typed;
        int64_t Rest;  // of the cool-down, ms
        bool Shortage;
        std::string Toast;  // empty: none
        bool Sent;
        int Sound;
    };
    // One millisecond of rest is announced as one minute, so the fourth row expects the number 1
    // here.
    const std::string waitOne = TextManager::Instance()->GetBundleTextFormating(UserNameChangePopup::kTOAST_COOLTIME, {1});
    const Case cases[] = {
        {"too few gems and a bad name", 299, "a b", kMINUTE, true, "", false, CommonPopup::kSOUND_SHOW},
        {"a bad name during the cool-down", 300, "a b", kMINUTE, false, Text(UserNameChangePopup::kTOAST_CHARACTER), false, kFAIL},
        {"the same name during the cool-down", 300, "Wren", kMINUTE, false, Text(UserNameChangePopup::kTOAST_SAME_NAME), false, kFAIL},
        {"a good name with a millisecond left", 300, "Sorrel", 1, false, waitOne, false, kFAIL},
        {"a good name as the cool-down ends", 300, "Sorrel", 0, false, "", true, UserNameChangePopup::kSOUND_CONFIRM},
    };
    // Each round stores the last rename as now minus 60 minutes plus Rest, which leaves exactly
    // Rest milliseconds of the hour. A rest of 1 still refuses the name, while 0 lets it through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetItem(kGEM, c.Gems);
        UserNameChangePopup* popup = OpenPopup(OpenProfile());
        ASSERT_NE(popup, nullptr);
        // Silences whatever opening the popup played, so the sound read below is the one the
        // confirm started.
        UIPlayer()->Stop();
        // The clock stands still within a frame.
        Local().CHANGE_NICKNAME_COOLTIME = ServerClock::GetKST() - 60 * kMINUTE + c.Rest;
        Confirm(popup, c.Typed);
        EXPECT_EQ(Box() != nullptr, c.Shortage);
        const std::vector<std::string> toasts = ShownToasts();
        EXPECT_EQ(toasts.empty() ? std::string() : toasts.back(), c.Toast);
        EXPECT_EQ(Pending().size(), c.Sent ? 1u : 0u);
        EXPECT_EQ(PlayingUISound(), c.Sound);
        EXPECT_EQ(Get<UserNameChangePopup>(), popup) << "the popup stays open";
        // Settles the request so that it does not count as pending in a later round.
        if (c.Sent) Answer("{}", true);
        // The long run lets old toasts fade. Without it the last row, which expects none, could
        // still see the waiting toast of the row before.
        UIInstanceManager::Instance()->DestroyAll();
        Run(5);
    }
}

TEST_F(NamePopupTest, TheCooldownShowsWholeMinutesAndNeverZero) {
    struct Case {
        int64_t Rest;
        int Minutes;
    };
    // Minutes are rounded down but never below 1: 59999 ms gives 1, 119999 ms still gives 1, and
    // 120000 ms gives 2.
    for (const Case c : {Case{1, 1}, Case{59999, 1}, Case{60000, 1}, Case{119999, 1}, Case{120000, 2}, Case{3600000, 60}}) {
        EXPECT_EQ(UserNameChangePopup::RestMinutes(c.Rest), c.Minutes) << c.Rest;
    }
    // The arguments are the last rename, the cool-down in minutes and the present time. One minute
    // after a rename at 1000, 59 minutes remain; exactly 60 minutes after it the rest is 0, and
    // later it goes negative.
    EXPECT_EQ(UserNameChangePopup::CooldownRest(1000, 60, 1000 + 60 * kMINUTE), 0);
    EXPECT_EQ(UserNameChangePopup::CooldownRest(1000, 60, 1000 + kMINUTE), 59 * kMINUTE);
    EXPECT_LT(UserNameChangePopup::CooldownRest(0, 60, ServerClock::GetKST()), 0) << "a fresh install is never held back";
}

TEST_F(NamePopupTest, OnlyASuccessfulRenameStartsTheCooldownAndClosesThePopup) {
    UserProfile* profile = OpenProfile();
    UserNameChangePopup* popup = OpenPopup(profile);
    ASSERT_NE(popup, nullptr);
    Confirm(popup, "Sorrel");
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/game/changeName");
    EXPECT_EQ(Body(Pending()[0])["name"].Text(), "Sorrel");
    popup->OnTouchConfirm();
    EXPECT_EQ(Pending().size(), 1u) << "a second tap while the answer is awaited sends nothing";
    Answer(R"({"errorCode": 10050})", true);
    Frame();
    EXPECT_EQ(Get<UserNameChangePopup>(), popup) << "a refused rename leaves the popup open";
    EXPECT_EQ(Local().CHANGE_NICKNAME_COOLTIME, 0);
    // The flag has to drop after a refusal, or the retry below would be swallowed like the second
    // tap above.
    EXPECT_FALSE(popup->IsRequesting());

    Confirm(popup, "Sorrel");
    ASSERT_EQ(Pending().size(), 1u);
    Answer(R"({"userInfo": {"userId": "U-1", "nickname": "Sorrel"}, "itemList": [{"tid": 1002001, "count": 0}]})");
    // The clock and the saved text are both read before the next frame. The clock then still
    // matches the time stored by the answer, and the text proves that the save did not wait for
    // the popup to close.
    const int64_t answeredAt = ServerClock::GetKST();
    const std::string saved = PreferenceManager::Instance()->Load(*LocalUserData::GetKeyFormat());
    Frame();
    EXPECT_EQ(Get<UserNameChangePopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), UserNameChangePopup::kSOUND_CLOSE);
    EXPECT_EQ(Local().CHANGE_NICKNAME_COOLTIME, answeredAt);
    EXPECT_NE(saved.find("\"CHANGE_NICKNAME_COOLTIME\":" + std::to_string(answeredAt)), std::string::npos) << "saved at once: " << saved;
    EXPECT_EQ(ShownToasts().back(), Text(UserNameChangePopup::kTOAST_CHANGED));
    EXPECT_EQ(profile->m_TextOfName->GetText(), "Sorrel") << "the profile redraws from the answer";
}

TEST_F(NamePopupTest, TheShortageBoxLeadsToTheCurrencyExchangeAboveTheNamePopup) {
    SetItem(kGEM, 10);
    // The particles depend on the item names filled in, so the expected message is formatted first
    // and passed through Josa afterwards.
    TextManager* texts = TextManager::Instance();
    // The gems the name costs are short; the exchange charges them with crystals.
    const std::string message = Josa::ReplaceJosa(texts->GetBundleTextFormating(
        UserNameChangePopup::kTEXT_SHORTAGE, {texts->GetItemName(kGEM), texts->GetItemName(1003001)}));
    // Each button gets its own popup and box, since pressing one uses the box up.
    for (CommonPopup::kPOSITION pressed : {CommonPopup::kPOSITION::Left, CommonPopup::kPOSITION::Right}) {
        UserNameChangePopup* popup = OpenPopup(OpenProfile());
        ASSERT_NE(popup, nullptr);
        Confirm(popup, "Sorrel");
        CommonPopup* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_Message->GetText(), message);
        for (const auto& entry : box->m_TwoButtons) {
            const bool left = entry.Position == CommonPopup::kPOSITION::Left;
            EXPECT_EQ(entry.Button->m_Text->GetText(),
                      CommonPopupButton::DefaultCaption(left ? CommonPopupButton::kTYPE::Cancel : CommonPopupButton::kTYPE::Confirm));
        }
        Press(*box, pressed);
        GachaPropertyBuyPopup* exchange = Get<GachaPropertyBuyPopup>();
        if (pressed == CommonPopup::kPOSITION::Left) {
            EXPECT_EQ(exchange, nullptr) << "cancel only closes the box";
        } else {
            ASSERT_NE(exchange, nullptr);
            EXPECT_EQ(exchange->PopupMode(), GachaPropertyBuyPopup::kMODE::Exchange);
            EXPECT_EQ(exchange->ConfigKey(), "CurrencyExchange");
            // The name is 290 gems short (300 minus 10), yet the exchange is told of no amount and
            // has nothing to call when it goes.
            EXPECT_EQ(exchange->Need(), 0);
            EXPECT_FALSE(exchange->HasDisposeCallback());
            EXPECT_TRUE(exchange->GetSceneObject()->ActiveInHierarchy());
        }
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(Get<UserNameChangePopup>(), popup) << "the name popup stays underneath";
        EXPECT_TRUE(Pending().empty());
        UIInstanceManager::Instance()->DestroyAll();
        Run(1);
    }
}

} // namespace
