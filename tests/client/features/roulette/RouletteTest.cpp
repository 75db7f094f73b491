/*
 * Plays the roulette page against hand-fed server answers. Building the page requests the received
 * counts, and the buttons stay shut until they arrive. A spin then runs through a fixed chain: the
 * spin answer brings the rewards, a second read of the counts shows which prize grew, the light
 * runs to that prize, the reward popup opens and the counts are refreshed. Answers must be given
 * in that order, since the tests work through one shared request queue. Static functions cover the
 * milestone, hit and time rules without a page.
 */
#include "client/features/events/EventFixture.h"
#include "client/app/Initializer.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/features/roulette/Roulette.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Random.h"

namespace {

constexpr int kTOKEN = 9001001;
constexpr int kGEMS = 1002001;

// The sample's limited board 1: prizes 101..105 with stocks 1, 3, 20, 30 and 50,
// milestones at 10 and 30 spins, given once each; one token a spin, 30 gems a token.
class RouletteTest : public EventTest {
protected:
    // Eleven tokens allow a ten-spin and a single spin in one test, and 300 gems buy ten tokens at
    // 30 each. Tests about a shortage lower these amounts before they open the page.
    void SetUp() override {
        EventTest::SetUp();
        GachaPropertyBuyPopup::RegisterTemplate();
        SetItem(kTOKEN, 11);
        SetItem(kGEMS, 300);
    }
    // BuildByEventUI sends the request for the received counts, so the page waits for an answer
    // when this returns. Callers assert the pointer first.
    static Roulette* OpenPage(int group = 1) {
        Roulette* page = PrefabCreator::CreateBundleSUI<Roulette>();
        if (!page) return nullptr;
        page->Show();
        page->BuildByEventUI(group);
        return page;
    }
    // Builds the answer to the counts request. Each count is the total taken from a prize so far,
    // not what the latest spin added, and the list sits inside an object of the same name. The two
    // numbers after it are all spins made and all milestones claimed.
    static std::string Received(std::initializer_list<std::pair<int, int>> pairs, int spins = 0, int pities = 0) {
        std::string list;
        for (const auto& [index, count] : pairs)
            list += (list.empty() ? "" : ",") + std::string(R"({"index":)") + std::to_string(index) + R"(,"count":)" + std::to_string(count) + "}";
        return R"({"receivedRewardInfo":{"tid":1,"spinCount":)" + std::to_string(spins) + R"(,"pityCount":)" + std::to_string(pities) +
               R"(,"receivedRewardInfo":[)" + list + "]}}";
    }
    // Builds the answer to a spin. It names items and amounts but no prize index, which is why the
    // page has to read the counts again to know where the light should stop.
    static std::string Rewards(std::initializer_list<std::pair<int, int>> items) {
        std::string list;
        for (const auto& [tid, count] : items)
            list += (list.empty() ? "" : ",") + std::string(R"({"rewardType":3,"tid":)") + std::to_string(tid) + R"(,"count":)" + std::to_string(count) + "}";
        return R"({"viewRewardList":[)" + list + "]}";
    }
    // The newest request waiting. With an empty queue it gives an empty string, so a comparison
    // fails cleanly instead of reading past the end.
    std::string LastPath() const { return Pending().empty() ? std::string() : Path(Pending().back()); }
    static bool Interactable(const engine::Ref<engine::Button>& button) { return button && button->Interactable(); }
    // Positions count from 0 in prize order, so 0 is prize 101 and 4 is prize 105. The index is
    // not checked.
    static RouletteSlot* Slot(Roulette* page, int i) { return page->m_Base->slots[static_cast<size_t>(i)].Get(); }
    // Real-time waits advance with the unscaled frame time.
    static void RunUntil(const std::function<bool()>& done, float most = 20) {
        // Gives up after the time limit, 20 seconds or about 1200 frames by default, without
        // reporting it, so callers must test the condition again afterwards.
        for (float t = 0; t < most && !done(); t += 1.0f / 60) Frame(1.0f / 60);
    }
};

TEST_F(RouletteTest, ProgressCyclesByTheLastMilestoneUnlessGivenOnce) {
    // A full cycle shows as full and not as 0: 30 and 60 spins both give 30, and 31 gives 1. A
    // cycle of 0 means no cycle, so the spins come back unchanged.
    struct Case {
        int Spin, Cycle, Shown;
    } cases[] = {{0, 30, 0}, {29, 30, 29}, {30, 30, 30}, {31, 30, 1}, {60, 30, 30}, {7, 0, 7}};
    for (const Case& c : cases) EXPECT_EQ(Roulette::PityCountCycle(c.Spin, c.Cycle), c.Shown) << c.Spin << " of " << c.Cycle;

    // The sample board gives each milestone once: 45 spins stay 45, the gauge is full and its text stops at 30.
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Two claims cover both milestones, so nothing is left to claim and the page sends no request
    // of its own.
    Answer(Received({}, 45, 2));
    EXPECT_FLOAT_EQ(page->m_PityGauge->FillAmount(), 1.0f);
    EXPECT_EQ(page->m_PityCount->GetText(), Text(Roulette::kTEXT_PITY_COUNT, {30}));
    EXPECT_EQ(page->m_PityText2->GetText(), Text(Roulette::kTEXT_LAST_PITY, {30}));
    EXPECT_TRUE(page->m_PitySlot1->IsReward());
    EXPECT_TRUE(page->m_PitySlot2->IsReward());
    EXPECT_FALSE(page->PityClaimable());
}

TEST_F(RouletteTest, MilestonesAreReachedClaimedAndClaimableByTheirCounters) {
    RouletteGroupData once;
    once.IsRepeatReward = false;
    // The first number of each milestone is the spins it needs; the others describe its reward.
    once.CountReward = {{10, 3, 1006001, 1}, {30, 1, 10104, 1}};
    RouletteGroupData repeat = once;
    repeat.IsRepeatReward = true;
    // Pity is the number of claims made in total, on a repeating board across all cycles. At 35
    // spins and 2 claims, both claims belong to the finished first cycle, so progress is 5 and
    // nothing is reached. At 41 spins it is 11, and the first milestone can be claimed again. At
    // exactly 30 the cycle is still open, so the second milestone counts as reached.
    struct Case {
        const RouletteGroupData* Board;
        int Spin, Pity, Progress;
        bool Reached1, Claimed1, Reached2, Claimed2, Claimable;
    } cases[] = {
        {&once, 9, 0, 9, false, false, false, false, false},
        {&once, 10, 0, 10, true, false, false, false, true},
        {&once, 12, 1, 12, true, true, false, false, false},
        {&once, 30, 1, 30, true, true, true, false, true},
        {&once, 31, 0, 31, true, false, true, false, true},
        {&once, 40, 2, 40, true, true, true, true, false},
        {&repeat, 10, 0, 10, true, false, false, false, true},
        {&repeat, 15, 1, 15, true, true, false, false, false},
        {&repeat, 30, 1, 30, true, true, true, false, true},
        {&repeat, 35, 2, 5, false, false, false, false, false},
        {&repeat, 41, 2, 11, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Board == &once ? "once " : "repeat ") + std::to_string(c.Spin) + "/" + std::to_string(c.Pity));
        // The result is empty for a board without milestones, so it is asserted before it is read.
        const auto view = Roulette::ComputePity(*c.Board, c.Spin, c.Pity);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Progress, c.Progress);
        EXPECT_EQ(view->Slot1Reached, c.Reached1);
        EXPECT_EQ(view->Slot1Claimed, c.Claimed1);
        EXPECT_EQ(view->Slot2Reached, c.Reached2);
        EXPECT_EQ(view->Slot2Claimed, c.Claimed2);
        EXPECT_EQ(view->Claimable, c.Claimable);
    }
    // One milestone: the gauge runs to it and the second stays hidden.
    RouletteGroupData single = once;
    // With the milestone at 30 cut off, the remaining one at 10 is also the last, which is where
    // the gauge now ends.
    single.CountReward.resize(1);
    const auto view = Roulette::ComputePity(single, 12, 0);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Slot2Shown);
    EXPECT_FALSE(view->Slot2Reached);
    EXPECT_EQ(view->Last, 10);
    EXPECT_TRUE(view->Claimable);
    single.CountReward.clear();
    EXPECT_FALSE(Roulette::ComputePity(single, 12, 0));
}

TEST_F(RouletteTest, StockAndSpinButtonsFollowTheReceivedCounts) {
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_TitleText->GetText(), "<i>" + TextManager::Instance()->GetBundleText(58501) + "</i>");
    EXPECT_EQ(page->m_AssetSlots.front()->AssetIndex(), kTOKEN);
    ASSERT_EQ(LastPath(), "/api/v1/roulette/getReceivedRewardInfo");
    EXPECT_FALSE(Interactable(page->m_SpinButton)) << "before the first answer";
    EXPECT_FALSE(Interactable(page->m_Spin10Button));

    // Counts are summed per prize in first-seen order; 9 prizes are left.
    Answer(Received({{105, 20}, {101, 1}, {102, 3}, {103, 20}, {104, 30}, {105, 21}}, 95, 2));
    // Compared as a list of pairs because the order matters too: HitPrizes reports its hits in the
    // order of this map.
    EXPECT_EQ((std::vector<std::pair<int, int>>(page->LastReceivedMap().begin(), page->LastReceivedMap().end())),
              (std::vector<std::pair<int, int>>{{105, 41}, {101, 1}, {102, 3}, {103, 20}, {104, 30}}));
    EXPECT_EQ(page->TotalRemaining(), 9);
    EXPECT_TRUE(Interactable(page->m_SpinButton));
    EXPECT_FALSE(Interactable(page->m_Spin10Button));
    // Slots follow prize index order: 101 first, sold out in red; 105 last with 9 left.
    EXPECT_EQ(Slot(page, 0)->Data()->Index, 101);
    EXPECT_TRUE(Slot(page, 0)->m_Locked->ActiveSelf());
    EXPECT_EQ(Slot(page, 0)->m_RemainText->GetText(), "0");
    EXPECT_EQ(Slot(page, 0)->m_RemainText->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(Slot(page, 4)->m_Locked->ActiveSelf());
    EXPECT_EQ(Slot(page, 4)->m_RemainText->GetText(), "9");
    EXPECT_TRUE(Dumped("SOLD OUT"));
    // The buttons as a player touches them: ten spins stay shut, one spin goes.
    engine::InputDriver::Tap(page->m_Spin10Button->GetSceneObject());
    EXPECT_TRUE(Pending().empty());
    engine::InputDriver::Tap(page->m_SpinButton->GetSceneObject());
    ASSERT_EQ(LastPath(), "/api/v1/roulette/spin");
    EXPECT_EQ(Body(Pending()[0])["rouletteCount"].AsInt(), 1);
    // The refusal opens an error popup, which is removed here so that it does not stay over the
    // page for the next steps.
    Answer("", true);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    EXPECT_FALSE(page->IsSlotAnimation()) << "a refused spin ends at once";

    // Reads the counts again without rebuilding the page. The answer takes the full stock of 1 + 3
    // + 20 + 30 + 50 = 104, which shuts both buttons.
    page->RefreshRemainingCounts(1);
    Answer(Received({{101, 1}, {102, 3}, {103, 20}, {104, 30}, {105, 50}}, 104, 2));
    EXPECT_EQ(page->TotalRemaining(), 0);
    EXPECT_FALSE(Interactable(page->m_SpinButton));
    EXPECT_FALSE(Interactable(page->m_Spin10Button));

    // A failed refresh: full stock, an empty gauge and the last milestone's text.
    page->RefreshRemainingCounts(1);
    Answer("", true);
    // A failed read counts as nothing received. The previous answer is not kept, so prize 101 goes
    // from sold out back to 1.
    EXPECT_EQ(page->TotalRemaining(), 104);
    EXPECT_EQ(Slot(page, 0)->m_RemainText->GetText(), "1");
    EXPECT_FLOAT_EQ(page->m_PityGauge->FillAmount(), 0);
    EXPECT_EQ(page->m_PityText2->GetText(), Text(Roulette::kTEXT_LAST_PITY, {30}));
}

TEST_F(RouletteTest, AWaitingMilestoneIsClaimedOncePerBuild) {
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Ten spins without a claim reach the first milestone. The page sends the claim by itself; it
    // is a spin request with the isPity flag set.
    Answer(Received({{105, 10}}, 10, 0));
    EXPECT_TRUE(page->PityClaimable());
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/roulette/spin");
    EXPECT_TRUE(Body(Pending()[0])["isPity"].AsBool());
    // Refused: the page refreshes and claims no more on this build.
    Answer("", true);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    ASSERT_EQ(LastPath(), "/api/v1/roulette/getReceivedRewardInfo");
    // The counts still show a milestone to claim, as before the refusal. Without the limit of one
    // claim per build, this answer would start the same claim again and a lasting refusal would
    // loop.
    Answer(Received({{105, 10}}, 10, 0));
    EXPECT_TRUE(Pending().empty());

    // A new build claims again; the rewards show and their close refreshes.
    page->BuildByEventUI(1);
    Answer(Received({{105, 10}}, 10, 0));
    ASSERT_EQ(LastPath(), "/api/v1/roulette/spin");
    Answer(Rewards({{1006001, 1}}));
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    // The refresh waits for the reward popup to close, so nothing is requested while the rewards
    // are on show.
    EXPECT_TRUE(Pending().empty());
    CloseRewardPopup();
    EXPECT_EQ(LastPath(), "/api/v1/roulette/getReceivedRewardInfo");
}

TEST_F(RouletteTest, HitsAreThePrizesWhoseCountGrew) {
    // Hits are found by comparing the counts before and after a spin. A prize appears once however
    // often it was hit, in the order of the later map, and a single spin takes only the first that
    // grew. In the ten-spin row 105 grows from 3 to 10 and 102 is new, while 104 stays at 1 and is
    // left out.
    const RouletteReceivedMap before{{105, 3}, {104, 1}};
    struct Case {
        const char* Name;
        RouletteReceivedMap After;
        int Spins;
        std::vector<int> Hits;
    } cases[] = {
        {"one spin", {{105, 3}, {104, 2}}, 1, {104}},
        {"one spin, a new prize", {{105, 3}, {104, 1}, {101, 1}}, 1, {101}},
        {"ten, one prize many times", {{105, 10}, {104, 1}, {102, 3}}, 10, {105, 102}},
        {"one spin takes the first grown", {{105, 4}, {104, 2}}, 1, {105}},
        {"an empty map", {}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Roulette::HitPrizes(before, c.After, c.Spins), c.Hits) << c.Name;
}

TEST_F(RouletteTest, StepsKeepTheirTailAndNeverShortenInsideAPhase) {
    // The tail length is drawn at random, so a fixed seed keeps the run repeatable.
    engine::Random::Seed(7);
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The last argument is the frame rate: waits are set in frames and divided by it, so a lone
    // step lasts 5 frames.
    EXPECT_FLOAT_EQ(page->StepWaitSec(0, 1, 60), 5.0f / 60) << "a run of one step";
    EXPECT_EQ(page->TailCount(), 0) << "drawn only for a longer run";
    const int total = 14;
    std::vector<float> steps;
    // The first call for a run longer than one step draws the tail, so TailCount is read only
    // after this loop.
    for (int k = 0; k < total; ++k) steps.push_back(page->StepWaitSec(k, total, 60));
    const int tail = page->TailCount();
    ASSERT_GE(tail, Roulette::kTAIL_MIN);
    ASSERT_LE(tail, Roulette::kTAIL_MAX);
    const int main = total - tail;
    for (int k = 1; k < total; ++k) {
        // The change of phase is exempt: the main part ends at 7 * 10 / 9, about 7.8 frames, and
        // the tail starts again at 7, so the wait is allowed to drop exactly here.
        if (k == main) continue;
        EXPECT_GE(steps[k], steps[k - 1]) << "step " << k;
    }
    // The main part slows from about 2.2 to 7.8 frames a step and the tail from 7 to 20, whatever
    // tail length was drawn.
    EXPECT_NEAR(steps[0] * 60, 2 * 10.0f / 9, 1e-4);
    EXPECT_NEAR(steps[main - 1] * 60, 7 * 10.0f / 9, 1e-4);
    EXPECT_NEAR(steps[main] * 60, 7, 1e-4);
    EXPECT_NEAR(steps[total - 1] * 60, 20, 1e-4);
    // Other run lengths and frame rates must not draw a new tail.
    for (int run = 0; run < 5; ++run) page->StepWaitSec(0, 30 + run, 30);
    EXPECT_EQ(page->TailCount(), tail) << "kept for the page's life";
    // The last step is again 20 frames, now at 30 frames a second, so it lasts twice as long as
    // before.
    EXPECT_NEAR(page->StepWaitSec(29, 30, 30), 20.0f / 30, 1e-5);
}

TEST_F(RouletteTest, ASpinRunsTheLightToTheHitPrizeThenShowsItsRewards) {
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // These counts are the state before the spin, against which the later answer is compared.
    Answer(Received({{105, 2}}, 2, 0));
    page->OnTouchSpin();
    ASSERT_EQ(LastPath(), "/api/v1/roulette/spin");
    EXPECT_EQ(Body(Pending()[0])["rouletteCount"].AsInt(), 1);
    EXPECT_FALSE(Body(Pending()[0])["isPity"].AsBool());
    // The spin is marked as running from the touch on, before any answer, and this is what turns
    // the second touch away.
    EXPECT_TRUE(page->IsSlotAnimation());
    EXPECT_FALSE(Interactable(page->m_SpinButton));
    page->OnTouchSpin10();
    EXPECT_EQ(Pending().size(), 1u) << "a second touch waits for the first spin";

    Answer(Rewards({{120103, 5}}));
    ASSERT_EQ(LastPath(), "/api/v1/roulette/getReceivedRewardInfo");
    // Prize 104 is new against the first answer, so it is the hit, although 105 stands first in
    // the list.
    Answer(Received({{105, 2}, {104, 1}}, 3, 0));
    // Two laps of five, then 101..103 and the hit 104 (position 3).
    RunUntil([&] { return Get<CommonRewardPopup>() != nullptr; });
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    // Fourteen steps: two full laps of five and then positions 0 to 3.
    EXPECT_EQ(page->LightPath(), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3}));
    EXPECT_FALSE(page->IsSlotAnimation());
    EXPECT_TRUE(Interactable(page->m_SpinButton));
    ASSERT_EQ(LastPath(), "/api/v1/roulette/getReceivedRewardInfo") << "refreshed after the light";
    // The closing refresh repeats the same totals, so 104 must still stand at 1 and not be counted
    // twice.
    Answer(Received({{105, 2}, {104, 1}}, 3, 0));
    EXPECT_EQ(page->LastReceivedMap().at(104), 1);
}

TEST_F(RouletteTest, TenSpinsRunToTheFurthestHitAndAPrizeOffTheWheelTakesNoPart) {
    // A sixth prize the five-slot wheel cannot show.
    LoadBundles({{"Scripts/Table/RouletteGroup", R"([{"Index": 1, "Index_DESC": 58501, "RouletteGroup": 1, "RouletteType": 2,
                   "RouletteCurrencyItemID": 9001001, "IsRepeatReward": false,
                   "CountReward": [{"Pity": 10, "RewardType": 3, "ItemID": 1006001, "Qty": 1}, {"Pity": 30, "RewardType": 3, "ItemID": 1006001, "Qty": 2}]}])"},
                 {kEVENT, R"([{"Index": 3, "EventType": 3, "EventTypeValue": 1, "Sort": 3, "OpenDate": "202501010900", "CloseDate": "203012312359"}])"},
                 {"Scripts/Table/RouletteList",
                  R"([{"Index": 101, "RouletteGroup": 1, "Prob": 5000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 10, "LimitedQty": 50}]},
                      {"Index": 102, "RouletteGroup": 1, "Prob": 1000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 20, "LimitedQty": 50}]},
                      {"Index": 103, "RouletteGroup": 1, "Prob": 1000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 30, "LimitedQty": 50}]},
                      {"Index": 104, "RouletteGroup": 1, "Prob": 1000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 40, "LimitedQty": 50}]},
                      {"Index": 105, "RouletteGroup": 1, "Prob": 1000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 50, "LimitedQty": 50}]},
                      {"Index": 106, "RouletteGroup": 1, "Prob": 1000, "RandomReward": [{"RewardType": 3, "ItemID": 1006001, "Qty": 1, "LimitedQty": 50}]}])"}});
    // The clock is set inside the event's window from the table above, so the board counts as
    // open.
    SetNowUtc(Utc(2026, 6, 1, 0, 0));
    SetItem(kTOKEN, 11);
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Answer(Received({}, 0, 0));
    page->OnTouchSpin10();
    Answer(Rewards({{1001001, 10}, {1006001, 1}}));
    // The ten hits are 4 + 5 + 1. Prize 106 would be at position 5, which the wheel does not have,
    // so the furthest hit shown is 102 at position 1 and the light takes 5 + 5 + 2 = 12 steps.
    Answer(Received({{106, 4}, {101, 5}, {102, 1}}, 10, 0));
    RunUntil([&] { return Get<CommonRewardPopup>() != nullptr; });
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(page->LightPath(), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
    CloseRewardPopup();
    // This answers the refresh made after the light. The counts read during the spin already
    // showed ten spins, but the claim for the first milestone starts only from here.
    Answer(Received({{106, 4}, {101, 5}, {102, 1}}, 10, 0));
    ASSERT_TRUE(page->PityClaimable());
    Answer(Rewards({{1006001, 1}}));
    CloseRewardPopup();
    // The claim count of 1 settles the first milestone, so the page is free for the next spin.
    Answer(Received({{106, 4}, {101, 5}, {102, 1}}, 10, 1));

    // One spin landing off the wheel: no light, but its rewards still show.
    page->OnTouchSpin();
    Answer(Rewards({{1006001, 1}}));
    // Only 106 grew, from 4 to 5, so no position is left for the light to run to.
    Answer(Received({{106, 5}, {101, 5}, {102, 1}}, 11, 1));
    Frame();
    // The path of the ten-spin must be gone as well, not merely left without new steps.
    EXPECT_TRUE(page->LightPath().empty());
    EXPECT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_FALSE(page->IsSlotAnimation());
}

TEST_F(RouletteTest, ShortOfTokensTheSpinOpensTheExchange) {
    SetItem(kTOKEN, 0);
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Eleven spins with one claim leave no milestone waiting; otherwise the page would send a
    // claim and the empty-queue check below would fail.
    Answer(Received({}, 11, 1));
    page->OnTouchSpin10();
    EXPECT_TRUE(Pending().empty()) << "no spin is sent";
    GachaPropertyBuyPopup* popup = Get<GachaPropertyBuyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PopupMode(), GachaPropertyBuyPopup::kMODE::Roulette);
    // Ten spins need ten tokens and the player has none. The 300 gems cover exactly that, so the
    // need and the maximum are equal.
    EXPECT_EQ(popup->Need(), 10) << "300 gems buy ten tokens";
    EXPECT_EQ(popup->MaxExchange(), 10);
    EXPECT_FALSE(page->IsSlotAnimation());
}

TEST_F(RouletteTest, RemainingTimeNamesTheLargestUnits) {
    constexpr int64_t kMINUTE = 60 * 1000;
    // Times are in milliseconds. At 12 days the 3 hours are dropped, while 3 days and 4 hours show
    // both, padded to 03 and 04. With 0 left, the text for an ended event takes over.
    struct Case {
        int64_t Ms;
        std::string Shown;
    } cases[] = {
        {12 * kDAY + 3 * kHOUR, Text(Roulette::kTEXT_DAYS, {"12"})},
        {3 * kDAY + 4 * kHOUR, Text(Roulette::kTEXT_DAYS_HOURS, {"03", "04"})},
        {5 * kHOUR + 7 * kMINUTE, Text(Roulette::kTEXT_HOURS_MINUTES, {"05", "07"})},
        {9 * kMINUTE + 5000, Text(Roulette::kTEXT_MINUTES_SECONDS, {"09", "05"})},
        {0, Text(Roulette::kTEXT_ENDED, {})},
    };
    for (const Case& c : cases) EXPECT_EQ(Roulette::FormatRemain(c.Ms), c.Shown) << c.Ms;
}

TEST_F(RouletteTest, WithNothingToExchangeTheCurrencyExchangeOpensOnceTheRoulettesCloses) {
    SetItem(kTOKEN, 0);
    // Without gems no token can be bought, so confirming has to lead on to the exchange for the
    // currency itself.
    SetItem(kGEMS, 0);
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Answer(Received({}, 0, 0));
    page->OnTouchSpin();
    GachaPropertyBuyPopup* roulette = Get<GachaPropertyBuyPopup>();
    ASSERT_NE(roulette, nullptr);
    ASSERT_EQ(roulette->PopupMode(), GachaPropertyBuyPopup::kMODE::Roulette);
    // The first popup closes and the second opens during the run below, so this pointer is not
    // used again. Both are of the same class, which is why the mode and the config key are checked
    // to tell them apart.
    roulette->OnConfirm();
    Run(1);
    GachaPropertyBuyPopup* exchange = Get<GachaPropertyBuyPopup>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->PopupMode(), GachaPropertyBuyPopup::kMODE::Exchange);
    EXPECT_EQ(exchange->ConfigKey(), Roulette::kCURRENCY_EXCHANGE);
    EXPECT_TRUE(Pending().empty()) << "nothing was exchanged";
}

TEST_F(RouletteTest, AWindowClosingNowShowsItsEndAndRestarts) {
    LoadBundles({{"Scripts/Table/RouletteGroup", R"([{"Index": 1, "Index_DESC": 58501, "RouletteGroup": 1, "RouletteType": 2,
                   "RouletteCurrencyItemID": 9001001, "CountReward": [{"Pity": 10, "RewardType": 3, "ItemID": 1006001, "Qty": 1}]}])"},
                 {kEVENT, R"([{"Index": 3, "EventType": 3, "EventTypeValue": 1, "OpenDate": "202601010000", "CloseDate": "202606010900"}])"}});
    // Table dates run nine hours ahead of UTC, so midnight UTC is the 09:00 at which the event
    // closes and no time remains.
    SetNowUtc(Utc(2026, 6, 1, 0, 0));
    // The number of restarts is read first and only the difference is checked, since the counter
    // may already be above 0.
    const int restarts = Initializer::Instance()->RestartCount();
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_RemainText->GetText(), Text(Roulette::kTEXT_ENDED, {}));
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
}

TEST_F(RouletteTest, AnUnreadableCountAfterASpinShowsItsRewardsWithoutTheLight) {
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Answer(Received({}, 0, 0));
    page->OnTouchSpin();
    Answer(Rewards({{1001001, 1000}}));
    // The spin itself succeeded and only the reading of the counts fails, so the page knows the
    // rewards but not the prize.
    Answer("", true);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    // One frame is enough because no light has to finish before the rewards appear.
    Frame();
    EXPECT_TRUE(page->LightPath().empty());
    EXPECT_NE(Get<CommonRewardPopup>(), nullptr) << "the spin was paid and granted";
    EXPECT_FALSE(page->IsSlotAnimation());
    EXPECT_TRUE(Interactable(page->m_SpinButton));
}

TEST_F(RouletteTest, LeavingThePageMidSpinEndsTheSpin) {
    Roulette* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Answer(Received({}, 0, 0));
    page->OnTouchSpin();
    Answer(Rewards({{1001001, 1000}}));
    Answer(Received({{105, 1}}, 1, 0));
    // The hit is 105 at position 4, a run of 15 steps, so 0.2 seconds stop well inside it.
    Run(0.2f);
    ASSERT_TRUE(page->IsSlotAnimation()) << "the light runs";
    // Switching the page off is what has to end the spin. If the running mark stayed set, the spin
    // buttons would remain shut when the page comes back.
    page->GetSceneObject()->SetActive(false);
    page->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(page->IsSlotAnimation());
    // The buttons open again through the usual path, a new build and its first answer.
    page->BuildByEventUI(1);
    Answer(Received({{105, 1}}, 1, 0));
    EXPECT_TRUE(Interactable(page->m_SpinButton));
}

} // namespace
