/*
 * The popup is run against requests that are held back, so each test can look at what was sent and
 * then answer or refuse it. An Update call sets the mode, the slider's range and the two item
 * slots from the player's balance; confirming sends the request of that mode, and the answer hides
 * the popup. The item balances are the input, so they have to be set before the Update call. The
 * popup and the message box are looked up by type, which is why the loops destroy them after each
 * pass.
 */
#include <string>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/PassTables.h"
#include "client/services/net/PublisherFixture.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/data/player/UserEntityData.h"
#include "client/foundation/text/Josa.h"
#include "engine/ui/Slider.h"

namespace {

// The sample's ticket product 1002 sells one regular ticket (1006001) for 150
// gems (1002001), ten at most a request; "CurrencyExchange" turns one crystal
// (1003001) into one gem.
constexpr int kGEM_TID = 1002001;
constexpr int kCRYSTAL = 1003001;
constexpr int kTICKET = 1006001;
constexpr int kROULETTE_TICKET = 9001001;
constexpr const char* kREGULAR_KEY = "RegularGachaTicketExchange";

class GachaPropertyBuyPopupTest : public PopupTest {
protected:
    // Balances start at zero, so a test can afford just what it grants itself.
    void SetUp() override {
        PopupTest::SetUp();
        GachaPropertyBuyPopup::RegisterTemplate();
        SetItem(kGEM_TID, 0);
        SetItem(kCRYSTAL, 0);
        SetItem(kTICKET, 0);
        // Purchases carry the publisher's token.
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")), VantrelManager::kRESULT_TYPE::Success);
    }
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        Frame();
        PopupTest::TearDown();
    }

    // Returns the existing popup if there is one. It is also put on top, which matters because the
    // back key is ignored by a popup that is not.
    static GachaPropertyBuyPopup* Open() {
        PrefabCreator::CreateOrGetBundleSUI<GachaPropertyBuyPopup>([](GachaPropertyBuyPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->Show();
        });
        return Get<GachaPropertyBuyPopup>();
    }
    // Gives -1 for a missing slot or one that holds no user item, so that an empty slot is not
    // mistaken for a count of 0.
    static int Count(const engine::Ref<InventoryItemSlot>& slot) {
        auto* item = slot ? dynamic_cast<UserItemData*>(slot->Data().get()) : nullptr;
        return item ? item->count : -1;
    }
    // Gives 0 when the slot or its data is missing.
    static int Tid(const engine::Ref<InventoryItemSlot>& slot) { return slot && slot->Data() ? slot->Data()->INDEX() : 0; }
    // One ticket costs qty gems. The popup takes the row by pointer, so the tests keep it in a
    // local variable for as long as the popup may use it.
    static RouletteGroupData Roulette(int qty) {
        RouletteGroupData row;
        row.RouletteGroup = 7;
        row.RouletteCurrencyItemID = kROULETTE_TICKET;
        row.RouletteCurrencyExchange.push_back({kGEM_TID, qty});
        return row;
    }
    // Keeps the order of sending, so a comparison also catches an extra or repeated request.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : Pending()) paths.push_back(Path(request));
        return paths;
    }
};

TEST_F(GachaPropertyBuyPopupTest, PurchaseSpansWhatThePlayerCanPayAndHidesTheSliderAtExactlyOne) {
    struct Case {
        const char* Name;
        int Gems;
        int Start;
        int Max;
        int Value;
        bool GroupShown;
        bool MinMarker;
        bool MaxMarker;
    };
    // The maximum is gems / 150, cut to 10 by the product: 350 gives 2, 100 gives 0, and 6000
    // would give 40 but ends at 10. The start is then brought into 0 to the maximum, so 5 becomes
    // 2 and -4 becomes 0. A maximum of 0 puts the count at both ends and lights both markers. With
    // a maximum of 1 the slider group is hidden, though not with 0.
    const Case cases[] = {
        {"two affordable, five asked", 350, 5, 2, 2, true, false, true},
        {"exactly one", 150, 0, 1, 0, false, true, false},
        {"none affordable", 100, 3, 0, 0, true, true, true},
        {"more than one request may buy", 150 * 40, 40, 10, 10, true, false, true},
        {"a negative start", 350, -4, 2, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetItem(kGEM_TID, c.Gems);
        GachaPropertyBuyPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->UpdatePurchaseUI(kREGULAR_KEY, c.Start);
        EXPECT_EQ(popup->PopupMode(), GachaPropertyBuyPopup::kMODE::Purchase);
        EXPECT_EQ(popup->m_Slider->MaxValue(), c.Max);
        // The label stays at 1 although the count itself can be 0.
        EXPECT_EQ(popup->m_MinLabel->GetText(), "1");
        EXPECT_EQ(popup->m_MaxLabel->GetText(), std::to_string(c.Max));
        EXPECT_EQ(popup->ExchangeCount(), c.Value);
        EXPECT_EQ(popup->m_ExchangeLabel->GetText(), TextManager::Instance()->GetBundleTextFormating(300023, {c.Value}));
        EXPECT_EQ(Tid(popup->m_FromSlot), kGEM_TID);
        // The paying slot shows the total price, not the price of one: two tickets show 300 gems.
        EXPECT_EQ(Count(popup->m_FromSlot), 150 * c.Value);
        EXPECT_EQ(Tid(popup->m_ToSlot), kTICKET);
        EXPECT_EQ(Count(popup->m_ToSlot), c.Value);
        EXPECT_EQ(popup->m_SliderGroup->ActiveSelf(), c.GroupShown);
        EXPECT_EQ(popup->m_MinDimmed->ActiveSelf(), c.MinMarker);
        EXPECT_EQ(popup->m_MaxDimmed->ActiveSelf(), c.MaxMarker);
        const std::string message = popup->m_MesssageLabel->GetText();
        EXPECT_NE(message.find(TextManager::Instance()->GetItemName(kGEM_TID)), std::string::npos) << message;
        EXPECT_NE(message.find(TextManager::Instance()->GetItemName(kTICKET)), std::string::npos) << message;
        // "(을)를" is the spelling of the Korean object particle before it is matched to the word in
        // front of it. Finding it would mean the item names were put in without that step.
        EXPECT_EQ(message.find("(을)를"), std::string::npos) << "the particles are resolved";
        // Without this, Open would hand the next case the same popup, with the state of this one.
        UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
        Frame();
    }
}

TEST_F(GachaPropertyBuyPopupTest, TheStepButtonsMoveTheCountWithinTheSlider) {
    SetItem(kCRYSTAL, 3);
    GachaPropertyBuyPopup* popup = Open();
    popup->UpdateExchangeUI("CurrencyExchange", 1);
    EXPECT_EQ(popup->MaxExchange(), 3);
    // The marker sits inside the step button, so the tap goes to its parent. From 1, three taps
    // lead to 2, then 3, then stay at 3, the number of crystals held.
    engine::InputDriver::Tap(popup->m_MaxDimmed->GetTransform()->Parent()->GetSceneObject());
    engine::InputDriver::Tap(popup->m_MaxDimmed->GetTransform()->Parent()->GetSceneObject());
    engine::InputDriver::Tap(popup->m_MaxDimmed->GetTransform()->Parent()->GetSceneObject());
    EXPECT_EQ(popup->ExchangeCount(), 3) << "held at the maximum";
    EXPECT_TRUE(popup->m_MaxDimmed->ActiveSelf());
    EXPECT_EQ(Count(popup->m_FromSlot), 3);
    EXPECT_EQ(Tid(popup->m_ToSlot), kGEM_TID);
    EXPECT_EQ(Count(popup->m_ToSlot), 3);
    // A step larger than the count stops at 0 and does not go negative.
    popup->OnTouchValueButton(-5);
    EXPECT_EQ(popup->ExchangeCount(), 0);
    EXPECT_TRUE(popup->m_MinDimmed->ActiveSelf());
}

TEST_F(GachaPropertyBuyPopupTest, ConfirmSendsTheRequestOfItsModeAndClosesOnTheAnswer) {
    struct Case {
        const char* Name;
        GachaPropertyBuyPopup::kMODE Mode;
        int Start;
        const char* Path;
        const char* Key;   // the body's key holding the count
        int Sent;
    };
    const Case cases[] = {
        {"exchange", GachaPropertyBuyPopup::kMODE::Exchange, 2, "/api/v1/item/exchange", "getCount", 2},
        {"purchase", GachaPropertyBuyPopup::kMODE::Purchase, 2, "/api/v1/shop/purchase", "count", 2},
        {"roulette", GachaPropertyBuyPopup::kMODE::Roulette, 2, "/api/v1/roulette/exchange", "getCount", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Enough for two units in each mode: 2 crystals for the exchange, 300 gems for the
        // tickets, 60 gems for the roulette. The balances are set again in each pass because the
        // previous pass may have changed them.
        SetItem(kGEM_TID, 1000);
        SetItem(kCRYSTAL, 5);
        GachaPropertyBuyPopup* popup = Open();
        const RouletteGroupData row = Roulette(30);
        if (c.Mode == GachaPropertyBuyPopup::kMODE::Exchange) popup->UpdateExchangeUI("CurrencyExchange", c.Start);
        if (c.Mode == GachaPropertyBuyPopup::kMODE::Purchase) popup->UpdatePurchaseUI(kREGULAR_KEY, c.Start);
        if (c.Mode == GachaPropertyBuyPopup::kMODE::Roulette) popup->UpdateUIForRoulette(&row, c.Start);
        // Counters, not flags, so that an event raised twice is caught as well.
        int confirmed = 0, closed = 0;
        popup->Confirmed.Add([&confirmed] { ++confirmed; });
        popup->Closed.Add([&closed] { ++closed; });
        engine::InputDriver::Tap(popup->m_RightButton->GetSceneObject());
        ASSERT_EQ(Paths(), std::vector<std::string>{c.Path});
        const platform::JSONNode body = Body(Pending().front());
        EXPECT_EQ(body[c.Key].AsInt(), c.Sent);
        // Each mode names its target under a different key: the item to receive, the shop product,
        // or the roulette group.
        const int target = c.Mode == GachaPropertyBuyPopup::kMODE::Exchange   ? body["getItemId"].AsInt()
                           : c.Mode == GachaPropertyBuyPopup::kMODE::Purchase ? body["index"].AsInt()
                                                                              : body["rouletteId"].AsInt();
        EXPECT_EQ(target, c.Mode == GachaPropertyBuyPopup::kMODE::Exchange ? kGEM_TID : c.Mode == GachaPropertyBuyPopup::kMODE::Purchase ? 1002 : 7);
        // The first request is still unanswered, so this tap must add nothing. The popup also
        // stays open until the answer is in.
        engine::InputDriver::Tap(popup->m_RightButton->GetSceneObject());
        EXPECT_EQ(Pending().size(), 1u) << "one request at a time";
        EXPECT_FALSE(popup->IsHiding());
        // One body serves all three modes; its lists are empty, so no reward is shown.
        Answer(R"({"purchaseList":[],"viewRewardList":[]})");
        Run(0.5f);
        EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr) << "closed on the answer";
        EXPECT_EQ(closed, 1);
        // Confirmed belongs to the roulette alone, while Closed is raised in each mode.
        EXPECT_EQ(confirmed, c.Mode == GachaPropertyBuyPopup::kMODE::Roulette ? 1 : 0);
        CommonPopup* message = Get<CommonPopup>();
        if (c.Mode == GachaPropertyBuyPopup::kMODE::Roulette) {
            // The roulette also leaves a message box behind, with its particles already resolved.
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->m_Message->GetText(), Josa::ReplaceJosa(TextManager::Instance()->GetBundleTextFormating(
                                                         333013, {TextManager::Instance()->GetBundleText(116)})));
        }
        while (!Pending().empty()) Answer("", true);
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        Frame();
    }
}

// A refusal closes the popup just as an answer does, so the difference lies in what does not
// happen: Confirmed stays silent, even for the roulette, and the gems stay at 1000.
TEST_F(GachaPropertyBuyPopupTest, ARefusedRequestClosesThePopupWithoutConfirming) {
    for (const auto mode : {GachaPropertyBuyPopup::kMODE::Exchange, GachaPropertyBuyPopup::kMODE::Purchase,
                            GachaPropertyBuyPopup::kMODE::Roulette}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetItem(kGEM_TID, 1000);
        SetItem(kCRYSTAL, 5);
        GachaPropertyBuyPopup* popup = Open();
        const RouletteGroupData row = Roulette(30);
        if (mode == GachaPropertyBuyPopup::kMODE::Exchange) popup->UpdateExchangeUI("CurrencyExchange", 1);
        if (mode == GachaPropertyBuyPopup::kMODE::Purchase) popup->UpdatePurchaseUI(kREGULAR_KEY, 1);
        if (mode == GachaPropertyBuyPopup::kMODE::Roulette) popup->UpdateUIForRoulette(&row, 1);
        int confirmed = 0;
        popup->Confirmed.Add([&confirmed] { ++confirmed; });
        popup->OnConfirm();
        ASSERT_EQ(Pending().size(), 1u);
        // The second argument makes the request fail.
        Answer("", true);
        Run(0.5f);
        EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr);
        EXPECT_EQ(confirmed, 0);
        EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kGEM_TID), 1000) << "nothing merged";
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        Frame();
    }
}

TEST_F(GachaPropertyBuyPopupTest, NothingToPayForSendsNothing) {
    // Exchange and purchase offer the shop for the paid item; the roulette raises Currency.
    for (const auto mode : {GachaPropertyBuyPopup::kMODE::Exchange, GachaPropertyBuyPopup::kMODE::Purchase,
                            GachaPropertyBuyPopup::kMODE::Roulette}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Ten gems pay for neither a ticket at 150 nor a roulette ticket at 30, and with no
        // crystals the exchange is out too.
        SetItem(kGEM_TID, 10);
        SetItem(kCRYSTAL, 0);
        GachaPropertyBuyPopup* popup = Open();
        const RouletteGroupData row = Roulette(30);
        if (mode == GachaPropertyBuyPopup::kMODE::Exchange) popup->UpdateExchangeUI("CurrencyExchange", 4);
        if (mode == GachaPropertyBuyPopup::kMODE::Purchase) popup->UpdatePurchaseUI(kREGULAR_KEY, 4);
        if (mode == GachaPropertyBuyPopup::kMODE::Roulette) popup->UpdateUIForRoulette(&row, 0);
        int currency = 0;
        popup->Currency.Add([&currency] { ++currency; });
        // Each start has been brought to 0, even the 4 asked of the exchange and the purchase. The
        // rest of the test depends on it.
        ASSERT_EQ(popup->ExchangeCount(), 0);
        popup->OnConfirm();
        EXPECT_TRUE(Pending().empty());
        // With no answer to wait for, the popup begins to hide at once.
        EXPECT_TRUE(popup->IsHiding());
        EXPECT_EQ(currency, mode == GachaPropertyBuyPopup::kMODE::Roulette ? 1 : 0);
        if (mode == GachaPropertyBuyPopup::kMODE::Roulette) {
            EXPECT_EQ(PlayingUISound(), 13);
        } else {
            EXPECT_NE(Get<CommonPopup>(), nullptr) << "the shop question";
        }
        Run(0.5f);
        EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr);
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        Frame();
    }
}

TEST_F(GachaPropertyBuyPopupTest, TheRouletteCountsAQuantityBelowTwoAsOneAndShowsOneUnitAtZero) {
    // The maximum is a division by this quantity. Taking 0 as 1 avoids dividing by zero, and 3
    // gems give a maximum of 3 in both passes.
    for (const int qty : {0, 1}) {
        SCOPED_TRACE(qty);
        SetItem(kGEM_TID, 3);
        GachaPropertyBuyPopup* popup = Open();
        const RouletteGroupData row = Roulette(qty);
        popup->UpdateUIForRoulette(&row, 0);
        EXPECT_EQ(popup->MaxExchange(), 3);
        EXPECT_EQ(popup->ExchangeCount(), 0);
        // At a count of 0 the slots show the price of one unit instead of nothing, so a slot can
        // read 1 while ExchangeCount is 0.
        EXPECT_EQ(Count(popup->m_FromSlot), 1);
        EXPECT_EQ(Count(popup->m_ToSlot), 1);
        EXPECT_EQ(Tid(popup->m_ToSlot), kROULETTE_TICKET);
        // Moving the slider refreshes both slots without another Update call.
        popup->m_Slider->SetValue(2);
        EXPECT_EQ(popup->ExchangeCount(), 2);
        EXPECT_EQ(Count(popup->m_FromSlot), 2);
        EXPECT_EQ(Count(popup->m_ToSlot), 2);
        UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
        Frame();
    }
    // A row without an exchange leaves the popup as it was.
    GachaPropertyBuyPopup* popup = Open();
    // This popup is new, so its mode is still None. Both a row with no exchange and a null row
    // must return before the mode is set.
    RouletteGroupData empty = Roulette(1);
    empty.RouletteCurrencyExchange.clear();
    popup->UpdateUIForRoulette(&empty, 1);
    popup->UpdateUIForRoulette(nullptr, 1);
    EXPECT_EQ(popup->PopupMode(), GachaPropertyBuyPopup::kMODE::None);
}

TEST_F(GachaPropertyBuyPopupTest, BackClosesOnlyTheTopPopupOnceAndClosedRunsOnce) {
    SetItem(kGEM_TID, 300);
    GachaPropertyBuyPopup* popup = Open();
    popup->UpdatePurchaseUI(kREGULAR_KEY, 1);
    int closed = 0;
    popup->Closed.Add([&closed] { ++closed; });

    // Under the message box the back key belongs to the box.
    CommonPopup* box = PrefabCreator::CreateSUI<CommonPopup>();
    ASSERT_NE(box, nullptr);
    box->ShowOneButtonPopup("on top", std::nullopt, nullptr);
    // The box now covers the popup, so the popup has to ignore an escape event even when it is
    // called directly.
    UIOrderManager::Instance()->SetTopSUI(box);
    popup->OnEscapeEvent();
    EXPECT_FALSE(popup->IsHiding());
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    Frame();

    // With the box gone the popup is made the top one again, which the next call needs to take
    // effect.
    UIOrderManager::Instance()->SetTopSUI(popup);
    popup->OnEscapeEvent();
    EXPECT_TRUE(popup->IsHiding());
    // From here on each call repeats something already done: a second escape while hiding, then
    // two ends of the hide clip by hand before Run gives the clip time to finish. Closed must
    // still have run once.
    popup->OnEscapeEvent();
    popup->OnHideAnimationEnd();
    popup->OnHideAnimationEnd();
    Run(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr);
}

} // namespace
