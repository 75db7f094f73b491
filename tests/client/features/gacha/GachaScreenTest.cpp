/*
 * Runs the gacha screen against sample banners, a set clock and hand-written server answers, from
 * choosing a banner through drawing to leaving. A test sets the purse with SetItem and the pity
 * counter with SetDrawCount, opens the screen with Open, and then acts on it or on its progress
 * bar. A draw leaves a request in Pending and switches the input off, and Answer plays the
 * server's part and lets the flow go on to the results. The clock, the event recording and the
 * input switch are shared by all tests, so TearDown puts them back.
 */
#include <algorithm>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/support/TutorialTestStep.h"
#include "client/data/player/UserProgressData.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/foundation/ui/Pooling.h"
#include "client/features/gacha/GachaInfoPopup.h"
#include "client/features/gacha/GachaProgressBar.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/features/gacha/GachaResult.h"
#include "client/foundation/core/ServerClock.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "platform/DateTime.h"

namespace {

// The sample banners: 1 always open (pity 10, one ticket 1006001 a draw, ten
// for ten draws), 2 an esper pick-up open through 2030 (pity 70, ticket
// 1004001). A ticket costs 150 gems (1002001) in the shop.
constexpr int kREGULAR = 1;
constexpr int kPICKUP = 2;
constexpr int kREGULAR_TICKET = 1006001;
constexpr int kPICKUP_TICKET = 1004001;
// Gems pay for missing tickets, so the cost cases depend on how many whole tickets they can buy:
// 150 buys one, 149 none.
constexpr int kGEM = 1002001;
// In milliseconds, to be added to and taken from epoch times directly. The type is 64-bit because
// epoch milliseconds do not fit in 32 bits.
constexpr int64_t kHOUR = 3600 * 1000;
constexpr int64_t kDAY = 24 * kHOUR;

// Every test starts with no tickets, no gems and a fixed time, so it has to give itself whatever
// the draw it makes will cost.
class GachaScreenTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        Gacha::RegisterTemplate();
        // Event names are only wanted while these tests run. BuiltEvents is what Events counts,
        // and TearDown switches the recording off again.
        AppEventManager::SetRecording(true);
        SetItem(kREGULAR_TICKET, 0);
        SetItem(kPICKUP_TICKET, 0);
        SetItem(kGEM, 0);
        // 2026-06-01 00:00 Korean time (after the account: a new one starts the clock again).
        SetNowKst(platform::DateTime::FromParts(2026, 6, 1, 0, 0)->ToEpochMilliseconds());
    }
    // The results and popups go before the gacha screen they were opened from, and a frame is run
    // before the clock and the base fixture are reset.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        UIInstanceManager::Instance()->Destroy<GachaInfoPopup>();
        UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        UIInstanceManager::Instance()->Destroy<Gacha>();
        // A draw switches the input off until it is over. A test that fails or stops in the middle
        // would otherwise leave it off for the next one.
        if (engine::EventSystem* input = engine::EventSystem::Current()) input->SetEnabled(true);
        Frame();
        AppEventManager::SetRecording(false);
        ServerClock::Reset();
        PopupTest::TearDown();
    }

    // Takes Korean time, like the banner dates, and hands the server clock UTC. Midnight on 1 June
    // 2026 in Korea becomes 15:00 UTC on 31 May.
    static void SetNowKst(int64_t kst) { DataManager::Instance()->SetServerDT(platform::KoreanToUtcTime(kst)); }
    // Makes the map if the account has none, then replaces the banner's whole record. Everything
    // in it except the id and the draw count goes back to its default.
    static void SetDrawCount(int banner, int drawCount) {
        UserData& user = User();
        if (!user.gachaInfo) user.gachaInfo = std::make_shared<UserMap<int, UserGachaInfo>>();
        auto info = std::make_shared<UserGachaInfo>();
        info->tid = banner;
        info->drawCount = drawCount;
        (*user.gachaInfo)[banner] = info;
    }
    // Shows the screen on its first tab, then changes to the wanted banner unless it is already
    // there. Zero means staying on the first tab. An existing screen is used again, which lets a
    // test call this repeatedly without destroying it.
    static Gacha* Open(int banner) {
        PrefabCreator::CreateOrGetBundleSUI<Gacha>([](Gacha* gacha) {
            gacha->Show();
            gacha->UpdateBanners(0);
        });
        Gacha* gacha = Get<Gacha>();
        if (gacha && banner != 0 && (!gacha->CurrentGachaData() || gacha->CurrentGachaData()->Index != banner))
            gacha->UpdateBanners(banner);
        return gacha;
    }
    static int Events(const std::string& name) {
        return static_cast<int>(std::ranges::count(AppEventManager::BuiltEvents(), name));
    }
    // Other requests may be waiting too, so only those to the draw address are kept. The tests
    // look only at how many there are.
    std::vector<std::string> DrawPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : Pending())
            if (Path(request) == "/api/v1/gacha/draw") paths.push_back(Path(request));
        return paths;
    }
    // Writes a server answer with count copies of esper 10101, with commas only between entries.
    // The counter it returns equals count, as if banner 1 had stood at 0 before the draw, so a
    // test has to set the counter to 0 for the two to agree.
    static std::string Draws(int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + R"({"rewardType":1,"tid":10101,"count":1})";
        return R"({"viewRewardList":[)" + list + R"(],"gachaInfo":{"tid":1,"drawCount":)" + std::to_string(count) + "}}";
    }
};

TEST_F(GachaScreenTest, TheBannersOpenLimitedFirstAndATabFillsTheScreen) {
    Gacha* gacha = Open(0);
    ASSERT_NE(gacha, nullptr);
    GachaBannerList* list = gacha->m_GachaBannerList.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->BannerSlots().size(), 2u);
    EXPECT_EQ(list->BannerSlots()[0]->Data()->Index, kPICKUP) << "the limited banner first";
    ASSERT_NE(gacha->CurrentGachaData(), nullptr);
    EXPECT_EQ(gacha->CurrentGachaData()->Index, kPICKUP) << "with no banner asked, the first tab";
    EXPECT_TRUE(gacha->m_GachaRestTimeRoot->ActiveSelf());
    EXPECT_TRUE(gacha->m_SubEsperPickupRoot->ActiveSelf()) << "two esper sub pick-ups";
    EXPECT_FALSE(gacha->m_SubGuidePickupRoot->ActiveSelf());
    // The banner has two subs, so the cell at index 2 must be off even though its row is shown.
    EXPECT_EQ(gacha->m_SubEsperPickups[2]->GetSceneObject()->ActiveSelf(), false) << "a third cell without a sub";
    EXPECT_EQ(gacha->m_AssetSlots[0]->GetItemCode(CommonAssetSlot::kASSETS::Custom), kPICKUP_TICKET);

    // Changing the tab has to undo what the limited banner switched on, such as the remaining
    // time, and not only fill in the new banner's parts.
    gacha->UpdateBanners(kREGULAR);
    EXPECT_EQ(gacha->CurrentGachaData()->Index, kREGULAR);
    EXPECT_FALSE(gacha->m_GachaRestTimeRoot->ActiveSelf()) << "an always-open banner has no end";
    EXPECT_EQ(gacha->m_AssetSlots[0]->GetItemCode(CommonAssetSlot::kASSETS::Custom), kREGULAR_TICKET);
    EXPECT_TRUE(gacha->m_SubGuidePickupRoot->ActiveSelf()) << "the regular illustration's guide";
}

TEST_F(GachaScreenTest, TheRemainingTimeIsWrittenByItsSpan) {
    const int64_t close = platform::DateTime::FromParts(2030, 12, 31, 23, 59)->ToEpochMilliseconds();
    TextManager* texts = TextManager::Instance();
    struct Case {
        int64_t Rest;
        std::string Text;
    };
    // The larger units decide the form and the rest is cut off, not rounded. 12 days and 5 hours
    // shows only the days, 3 days and 20 minutes shows 03 and 00 because no full hour is left, and
    // 5 minutes 9 seconds shows minutes and seconds. A time already past gives an empty text.
    const Case cases[] = {
        {12 * kDAY + 5 * kHOUR, texts->GetBundleTextFormating(348003, {"12"})},
        {3 * kDAY + 20 * 60 * 1000, texts->GetBundleTextFormating(348004, {"03", "00"})},
        {7 * kHOUR, texts->GetBundleTextFormating(348004, {"00", "07"})},
        {5 * 60 * 1000 + 9 * 1000, texts->GetBundleTextFormating(348006, {"05", "09"})},
        {-1000, ""},
    };
    for (const Case& c : cases) {
        // The clock is set back from the closing time by Rest, so -1000 puts it one second after
        // the close.
        SetNowKst(close - c.Rest);
        EXPECT_EQ(Gacha::GetGachaRestTime(close), c.Text) << c.Rest;
    }

    // A banner that ends while the screen is open: the list is rebuilt on the first open banner.
    SetNowKst(close - 1000);
    Gacha* gacha = Open(kPICKUP);
    ASSERT_EQ(gacha->CurrentGachaData()->Index, kPICKUP);
    // Only the clock moves and nobody touches the screen. The short run that follows lets the
    // screen notice the end by itself.
    SetNowKst(close + 60 * 1000);
    Run(0.1f);
    ASSERT_NE(gacha->CurrentGachaData(), nullptr);
    EXPECT_EQ(gacha->CurrentGachaData()->Index, kREGULAR);
    EXPECT_EQ(gacha->m_GachaBannerList->BannerSlots().size(), 1u);
}

TEST_F(GachaScreenTest, ADrawChecksTheCostThenThePity) {
    // What a draw can lead to. Shop and Confirm both appear as a CommonPopup and are told apart by
    // the title, TicketPopup has a popup class of its own, and Draw shows up only as a request.
    enum class kOUTCOME { Shop, TicketPopup, Confirm, Draw };
    struct Case {
        const char* Name;
        int Banner, Repeat, Tickets, Gems, DrawCount;
        bool Tutorial;
        kOUTCOME Outcome;
        // The number of tickets the exchange popup should ask for, read only when that popup is
        // expected.
        int Need;
        std::string Event;
    };
    // Ten draws with one ticket lack 9. Gems for just one of those, 150, are enough for the ticket
    // popup, while 149 buys none and leads to the shop. The pity of 10 is compared with the
    // counter before the draw, so 9 still draws and 10 asks first. During the tutorial only the
    // always-open banner records an event.
    const Case cases[] = {
        {"one ticket for one draw", kREGULAR, 1, 1, 0, 0, false, kOUTCOME::Draw, 0, "GACHA_1_1"},
        {"ten draws with one ticket and gems for one", kREGULAR, 10, 1, 150, 0, false, kOUTCOME::TicketPopup, 9, ""},
        {"ten draws with one ticket and no gems", kREGULAR, 10, 1, 149, 0, false, kOUTCOME::Shop, 0, ""},
        {"a pick-up ticket short", kPICKUP, 1, 0, 300, 0, false, kOUTCOME::TicketPopup, 1, ""},
        {"one below the pity", kREGULAR, 1, 1, 0, 9, false, kOUTCOME::Draw, 0, "GACHA_1_1"},
        {"the pity reached", kREGULAR, 1, 1, 0, 10, false, kOUTCOME::Confirm, 0, ""},
        {"tutorial, always-open banner", kREGULAR, 10, 10, 0, 0, true, kOUTCOME::Draw, 0, "GACHA_1_10_TUTORIAL"},
        {"tutorial, pick-up banner", kPICKUP, 1, 1, 0, 0, true, kOUTCOME::Draw, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetItem(c.Banner == kPICKUP ? kPICKUP_TICKET : kREGULAR_TICKET, c.Tickets);
        SetItem(kGEM, c.Gems);
        SetDrawCount(c.Banner, c.DrawCount);
        // Lives for one turn of the loop, so the step is destroyed before the next case begins.
        std::optional<ScopedTutorialStep> tutorial;
        if (c.Tutorial) {
            tutorial.emplace();
            tutorial->Start();
        }
        // Cleared before the screen opens, so that names recorded by the previous case are not
        // counted.
        AppEventManager::ClearBuiltEvents();
        Gacha* gacha = Open(c.Banner);
        ASSERT_NE(gacha, nullptr);
        ASSERT_EQ(gacha->CurrentGachaData()->Index, c.Banner);
        gacha->ProcessGacha(c.Repeat, nullptr);
        Frame();

        // Checks the cases that must not draw as well: a popup on screen with a request already
        // sent would fail here.
        EXPECT_EQ(DrawPaths().size(), c.Outcome == kOUTCOME::Draw ? 1u : 0u);
        GachaPropertyBuyPopup* tickets = Get<GachaPropertyBuyPopup>();
        EXPECT_EQ(tickets != nullptr, c.Outcome == kOUTCOME::TicketPopup);
        if (tickets) {
            EXPECT_EQ(tickets->Need(), c.Need);
            EXPECT_EQ(tickets->ConfigKey(), c.Banner == kPICKUP ? "EventGachaTicketExchange" : "RegularGachaTicketExchange");
        }
        CommonPopup* question = Get<CommonPopup>();
        EXPECT_EQ(question != nullptr, c.Outcome == kOUTCOME::Shop || c.Outcome == kOUTCOME::Confirm);
        if (question && c.Outcome == kOUTCOME::Confirm) {
            EXPECT_EQ(question->m_Title->GetText(), TextManager::Instance()->GetBundleText(348026));
            // Confirming sends the draw that was held back, so the checks of the request body
            // further down cover this case too.
            question->OnTouchConfirm();
            Frame();
            EXPECT_EQ(DrawPaths().size(), 1u) << "confirmed, the draw goes";
        }
        if (c.Event.empty()) {
            // This comes after the confirmed draw, so drawing on past a full pity has to record
            // nothing. The message's front() is read only when the check fails, and then the list
            // is not empty.
            EXPECT_TRUE(AppEventManager::BuiltEvents().empty()) << AppEventManager::BuiltEvents().front();
        } else {
            EXPECT_EQ(Events(c.Event), 1);
        }
        for (const auto& request : Pending()) {
            EXPECT_EQ(Body(request)["gachaCount"].AsInt(), c.Repeat);
            EXPECT_FALSE(Body(request)["requestId"].Text().empty()) << "each press has its own request id";
        }

        while (!Pending().empty()) Answer("", true);
        // Closed after the waiting requests have been answered with errors, so a popup raised by
        // such an answer goes too and is not mistaken for the next case's result.
        UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        Frame();
    }
}

TEST_F(GachaScreenTest, ADrawHoldsTheInputUntilThePresentationEndsAndOpensTheResults) {
    // With this scene built the presentation can be loaded. It is switched off at once, so finding
    // it active later is the draw's doing.
    BuildGachaCamScene();
    GachaSceneActivation::Instance()->SetActiveScene(false);
    SetItem(kREGULAR_TICKET, 20);
    Gacha* gacha = Open(kREGULAR);
    ASSERT_NE(gacha, nullptr);

    // An error answer gives the input back and changes nothing.
    gacha->ProcessGacha(Gacha::kGACHA_10TH, nullptr);
    EXPECT_FALSE(engine::EventSystem::Current()->Enabled()) << "no touch while the draw is under way";
    // Read while the draw is under way, to compare with the text after the error answer. A failed
    // draw must not move the bar.
    const std::string barText = gacha->m_GachaProgress->m_ProgressText->GetText();
    Answer("", true);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    EXPECT_EQ(gacha->m_GachaProgress->m_ProgressText->GetText(), barText);
    EXPECT_EQ(Get<GachaResult>(), nullptr);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    Frame();

    // The second turn shows that the presentation scene is kept and played again: its play count
    // goes from 1 to 2 instead of starting over.
    for (int draw = 1; draw <= 2; ++draw) {
        SCOPED_TRACE(draw);
        // The first answer leaves the counter at 10, which is the banner's pity. Without this
        // reset the second draw would stop at the pity question and send nothing.
        SetDrawCount(kREGULAR, 0);
        gacha->ProcessGacha(Gacha::kGACHA_10TH, nullptr);
        EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
        Answer(Draws(10));
        Frame();
        EXPECT_TRUE(GachaSceneActivation::IsActiveScene()) << "the presentation plays";
        // Skipping ends the presentation early. The frame after it lets the results open, the
        // music return and the input come back.
        GachaDirectionScene::Instance()->OnTouchSkip();
        Frame();
        EXPECT_EQ(GachaDirectionScene::Instance()->PlayCount(), draw) << "the loaded scene is switched on again";
        EXPECT_EQ(GachaDirectionScene::Instance()->Rewards().size(), 10u);
        EXPECT_TRUE(SoundManager::Instance()->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM));
        EXPECT_FALSE(GachaSceneActivation::IsActiveScene()) << "the presentation has ended";
        EXPECT_TRUE(engine::EventSystem::Current()->Enabled()) << "the scene's end gives the input back";
        GachaResult* result = Get<GachaResult>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Rewards().size(), 10u);
        EXPECT_FALSE(result->IsPity());
        EXPECT_FALSE(gacha->GetSceneObject()->ActiveSelf());
        // Called directly to close the results, which also has to bring the hidden gacha screen
        // back.
        result->OnEscapeEvent();
        Frame();
        EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf()) << "closing the results shows the screen again";
        EXPECT_EQ(gacha->m_GachaProgress->m_ProgressText->GetText(), TextManager::Instance()->GetBundleTextFormating(348013, {10, 10}))
            << "the bar redrawn from the merged counter";
    }
}

TEST_F(GachaScreenTest, ADrawWhosePresentationCannotLoadGivesTheInputBack) {
    // No camera scene is built here, so the presentation cannot be loaded. If a scene were still
    // around from another test, this one would check nothing.
    ASSERT_FALSE(GachaSceneActivation::IsValid());
    SetItem(kREGULAR_TICKET, 1);
    Gacha* gacha = Open(kREGULAR);
    gacha->ProcessGacha(Gacha::kGACHA_ONCE, nullptr);
    ASSERT_FALSE(engine::EventSystem::Current()->Enabled());
    Answer(Draws(1));
    Frame();
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    GachaResult* result = Get<GachaResult>();
    ASSERT_NE(result, nullptr) << "what was drawn is shown without its presentation";
    EXPECT_EQ(result->Rewards().size(), 1u);
    result->OnEscapeEvent();
    Frame();
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf());
}

TEST_F(GachaScreenTest, AScreenDestroyedMidDrawGivesTheInputBack) {
    SetItem(kREGULAR_TICKET, 1);
    Gacha* gacha = Open(kREGULAR);
    gacha->ProcessGacha(Gacha::kGACHA_ONCE, nullptr);
    ASSERT_FALSE(engine::EventSystem::Current()->Enabled());
    // The request is still unanswered at this point, so no answer can switch the input on again.
    // The screen has to do it as it goes.
    UIInstanceManager::Instance()->Destroy<Gacha>();
    Frame();
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
}

TEST_F(GachaScreenTest, ThePityBarCountsTowardThePityAndTouchedWhenFullDrawsIt) {
    Gacha* gacha = Open(kREGULAR);
    GachaProgressBar* bar = gacha->m_GachaProgress.Get();
    ASSERT_NE(bar, nullptr);
    // Banner 1: pity 10, at most one held; banner 2: pity 70.
    struct Case {
        int Banner, DrawCount, Shown, Pity;
        float Fill;
        bool Ready;
    };
    // The fill is the shown count over the pity: 5 of 10 and 35 of 70 both give 0.5. A counter of
    // 25 is shown as 10, because one held pity is the most the bar counts.
    const Case cases[] = {{kREGULAR, 5, 5, 10, 0.5f, false}, {kREGULAR, 10, 10, 10, 1, true},
                          {kREGULAR, 25, 10, 10, 1, true},   {kPICKUP, 35, 35, 70, 0.5f, false}};
    for (const Case& c : cases) {
        SetDrawCount(c.Banner, c.DrawCount);
        bar->UpdateProgress(TableManager::Instance()->GetGachaData(c.Banner));
        EXPECT_EQ(bar->m_ProgressText->GetText(), TextManager::Instance()->GetBundleTextFormating(348013, {c.Shown, c.Pity}))
            << c.DrawCount;
        EXPECT_FLOAT_EQ(bar->m_ProgressGauge->FillAmount(), c.Fill);
        EXPECT_EQ(bar->IsOnPity(), c.Ready);
        EXPECT_EQ(bar->m_ProgressOn->ActiveSelf(), c.Ready);
    }

    // Not ready: a sound, nothing sent.
    SetDrawCount(kREGULAR, 9);
    bar->UpdateProgress(TableManager::Instance()->GetGachaData(kREGULAR));
    bar->OnTouchPity();
    EXPECT_EQ(PlayingUISound(), 13);
    EXPECT_TRUE(Pending().empty());

    // Ready: the pity draw, its results at once, the bar back to 0 when they close.
    SetDrawCount(kREGULAR, 10);
    bar->UpdateProgress(TableManager::Instance()->GetGachaData(kREGULAR));
    bar->OnTouchPity();
    ASSERT_EQ(Pending().size(), 1u);
    // A pity draw carries its own flag in the request, which sets it apart from a normal draw of
    // one.
    EXPECT_TRUE(Body(Pending()[0])["isPity"].AsBool());
    EXPECT_EQ(Events("GACHA_1_10_MAX"), 1);
    // The counter falls to 0 in this answer. The results are looked up without running a frame
    // first, because a pity draw has no presentation to wait for.
    Answer(R"({"viewRewardList":[{"rewardType":1,"tid":10101,"count":1}],"gachaInfo":{"tid":1,"drawCount":0,"pityCount":1}})");
    GachaResult* result = Get<GachaResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsPity());
    EXPECT_FALSE(gacha->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(GachaSceneActivation::IsValid()) << "no presentation for a pity draw";
    result->OnEscapeEvent();
    Frame();
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(bar->m_ProgressText->GetText(), TextManager::Instance()->GetBundleTextFormating(348013, {0, 10}));
    EXPECT_FALSE(bar->IsOnPity());
}

TEST_F(GachaScreenTest, TheFaceCyclesThroughThePityCandidates) {
    Gacha* gacha = Open(kPICKUP);
    GachaProgressBar* bar = gacha->m_GachaProgress.Get();
    // Banner 2's pity entry is its featured esper only: shown, no cycle.
    ASSERT_EQ(bar->PityCharacters().size(), 1u);
    EXPECT_FALSE(bar->IsCycling());
    EXPECT_EQ(bar->ShownCandidate(), 0);

    // Banner 1 has three: each held 1 s, then a 0.2 s fade out and a 0.2 s fade in.
    gacha->UpdateBanners(kREGULAR);
    ASSERT_EQ(bar->PityCharacters().size(), 3u);
    EXPECT_TRUE(bar->IsCycling());
    EXPECT_EQ(bar->ShownCandidate(), 0);
    // At 1.1 s the first face is halfway through its fade out. The face changes when that ends at
    // 1.2 s, so after another 0.2 s the second one is already fading in.
    Run(1.1f);
    EXPECT_LT(bar->m_FaceImage->GetColor().a, 1) << "fading out";
    EXPECT_EQ(bar->ShownCandidate(), 0);
    Run(0.2f);
    EXPECT_EQ(bar->ShownCandidate(), 1);
    // A full turn takes 1 + 0.2 + 0.2 = 1.4 s. Two more turns go from candidate 1 to 2 and back to
    // 0.
    Run(2 * 1.4f);
    EXPECT_EQ(bar->ShownCandidate(), 0) << "round again";
    gacha->Hide();
    EXPECT_FALSE(bar->IsCycling()) << "a hidden bar stops its cycle";
}

TEST_F(GachaScreenTest, TheInfoPopupShowsTheOddsAndTheLastHundredDraws) {
    Gacha* gacha = Open(kPICKUP);
    gacha->OnTouchDetailInformation();
    GachaInfoPopup* popup = Get<GachaInfoPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsUpdatedProbTab());
    // Banner 2: 210101 the pick-up at 1 %, and a group of it with 100 of its list's 200.
    ASSERT_EQ(popup->InfoGroups().size(), 1u);
    // The group holds 100 of its list's 200, so it shows 50 percent.
    EXPECT_EQ(popup->InfoGroups()[0]->m_Percentage->GetText(), TextManager::Instance()->GetBundleTextFormating(348017, {50.0}));
    ASSERT_FALSE(popup->InfoDetails().empty());
    EXPECT_TRUE(popup->InfoDetails()[0]->IsPickup()) << "the featured SSR on top";
    EXPECT_FLOAT_EQ(popup->InfoDetails()[0]->Percentage(), 1);
    EXPECT_TRUE(popup->m_GachaInfoTitle->ActiveSelf());

    // Fifteen ten-draws, oldest first: a hundred rows, the newest first.
    popup->m_ToggleHistory->SetIsOn(true);
    // Exactly one request is waiting, so the odds tab was filled without asking the server and
    // only the history needs an answer.
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/gacha/drawRecord");
    std::string log;
    for (int r = 0; r < 15; ++r) {
        std::string list;
        for (int k = 0; k < 10; ++k) list += std::string(k ? "," : "") + (r == 14 && k == 9 ? "210101" : "110301");
        // One entry alone differs, the last of the last record. Finding it in the first row proves
        // that both the records and the entries within a record are turned round.
        log += std::string(r ? "," : "") + R"({"isPity":false,"drawCount":10,"gachaList":[)" + list +
               R"(],"createDate":)" + std::to_string(1780000000000LL + r * 60000) + "}";
    }
    Answer(R"({"drawLog":[)" + log + "]}");
    // There are 150 draws and only the newest 100 are kept. With ten to a record that is records
    // 14 down to 5, so row 99 carries the time of record 5.
    ASSERT_EQ(popup->InfoHistories().size(), 100u);
    EXPECT_EQ(popup->InfoHistories()[0]->Character()->INDEX(), 10105) << "the last entry of the last record";
    EXPECT_EQ(popup->InfoHistories()[0]->EpochTime(), 1780000000000LL + 14 * 60000);
    EXPECT_EQ(popup->InfoHistories()[99]->EpochTime(), 1780000000000LL + 5 * 60000);
    // Neighbouring rows have different background colours.
    EXPECT_NE(popup->InfoHistories()[0]->m_Background->GetColor(), popup->InfoHistories()[1]->m_Background->GetColor());
    EXPECT_TRUE(popup->IsUpdatedHistoryTab());
}

TEST_F(GachaScreenTest, ALabelOpensThePreviewAndTheScreenHidesASecondLater) {
    // The preview and its list popup are needed only here, so they are registered here and not in
    // SetUp.
    CharacterInformation::RegisterTemplate();
    CharacterGridListPopup::RegisterTemplate();
    Gacha* gacha = Open(kPICKUP);
    // The main sets can hold different kinds of illustration. The cast picks out the esper one,
    // whose label is the one to touch.
    GachaPickupLabel* label = nullptr;
    for (const auto& set : gacha->m_MainPickupSets)
        if (auto* esper = dynamic_cast<GachaBackIllustEsper*>(set.PickupIllust.Get())) label = esper->m_PickupLabel.Get();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->Pickup(), nullptr);
    EXPECT_EQ(label->Pickup()->INDEX(), 10105) << "the banner's featured esper";

    // Sends the screen the label's own message in place of a real touch.
    gacha->ReceiveObject(Gacha::kNOTIFY::ShowCharacterPreview, label);
    CharacterInformation* preview = Get<CharacterInformation>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Rule(), CharacterInformation::kRULE::Preview);
    EXPECT_EQ(preview->CurrentTabs(), (std::set<CharacterInformation::kTAB_TYPE>{CharacterInformation::kTAB_TYPE::Esper}));
    // Half a second in, the screen is still there. The next 0.6 s brings the total to 1.1 s, just
    // past the one-second delay.
    Run(0.5f);
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf());
    Run(0.6f);
    EXPECT_FALSE(gacha->GetSceneObject()->ActiveSelf()) << "hidden a second after the preview opened";

    UIInstanceManager::Instance()->Destroy<CharacterInformation>();
    Frame();
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf()) << "closing the preview shows the screen again";
}

TEST_F(GachaScreenTest, LeavingRaisesOnCloseOnce) {
    Gacha* gacha = Open(kREGULAR);
    int closed = 0;
    // Counts how often the event is raised. The second back press below must not add to it.
    gacha->OnClose.Add(this, [&closed] { ++closed; });
    ASSERT_NE(gacha->m_RootAnimation.Get(), nullptr);
    EXPECT_TRUE(gacha->m_RootAnimation->IsPlaying(gacha->m_AnimationShow)) << "shown with its show clip";
    // Time passes after opening so that leaving does not begin at the very start of the show clip.
    Run(0.5f);
    gacha->OnEscapeEvent();
    // The event is raised as soon as leaving begins, while the screen is still visible, and not
    // when the hide clip ends.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gacha->m_RootAnimation->IsPlaying(gacha->m_AnimationHide));
    EXPECT_TRUE(gacha->m_BlankInteraction->ActiveSelf()) << "the blocker holds taps while the hide clip plays";
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf()) << "until the hide clip ends";
    // With this flag cleared, the screen no longer takes a back press while it is leaving.
    EXPECT_FALSE(gacha->IsEscapeEvent);
    EXPECT_EQ(PlayingUISound(), 7);
    gacha->OnEscapeEvent();
    EXPECT_EQ(closed, 1) << "a second back while leaving does nothing";
    Run(0.5f);
    EXPECT_FALSE(gacha->GetSceneObject()->ActiveSelf()) << "the hide clip's end hides the screen";
}

TEST_F(GachaScreenTest, AnOtherPickupCellShowsOnlyThePicturesOfItsClassAndGrade) {
    Open(kREGULAR);
    GachaOtherPickup* cell = Pooling::Instance()->Pop<GachaOtherPickup>();
    ASSERT_NE(cell, nullptr);
    TableManager* tables = TableManager::Instance();
    struct Case {
        const UserCharacterData* Character;
        bool IsEsper;
    };
    // One cell is filled with each character in turn, so each case also checks that the previous
    // picture was switched off: SSR to R within the espers, then from espers to guides.
    const Case cases[] = {{tables->GetActorData(10105), true}, {tables->GetActorData(10104), true}, {tables->GetGuideData(20101), false}};
    for (const Case& c : cases) {
        ASSERT_NE(c.Character, nullptr);
        cell->UpdatePickup(c.Character);
        EXPECT_TRUE(cell->GetSceneObject()->ActiveSelf()) << c.Character->INDEX();
        for (const auto& entry : cell->m_EsperImages)
            EXPECT_EQ(entry.Root->ActiveSelf(), c.IsEsper && entry.Grade == c.Character->GRADE()) << c.Character->INDEX();
        for (const auto& entry : cell->m_GuideImages)
            EXPECT_EQ(entry.Root->ActiveSelf(), !c.IsEsper && entry.Grade == c.Character->GRADE()) << c.Character->INDEX();
    }
    // An empty pick-up hides the cell as a whole, so a cell without a character does not keep
    // showing the last one.
    cell->UpdatePickup(nullptr);
    EXPECT_FALSE(cell->GetSceneObject()->ActiveSelf());
    // The test took this cell from the pool itself, so it also has to give it up.
    cell->DisposeObject();
}

} // namespace
