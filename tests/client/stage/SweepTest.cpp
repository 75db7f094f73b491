/*
 * Exercises the stage sweep from end to end: picking a repeat count and perhaps a target item,
 * sending one request, narrating while it is out, then showing the summed rewards and the
 * experience gauge. User data is parsed from JSON into the DataManager singleton first, since the
 * popups take stamina, clears left and level from it. The helpers and tests open screens through
 * PrefabCreator and move time with Frame, one step, and Run, a length in seconds, checking texts
 * and tweens in between. ScriptedNetwork can hold requests, so a test decides whether the answer
 * lands before or after the progress gauge has finished. User data, open popups and the random
 * seed are global state, so a test sets what it depends on before it opens a screen.
 */
#include "StageFixture.h"

#include <cmath>
#include <cstdint>

#include "client/data/tables/LevelTables.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/stage/AutoModeItemExcessPopup.h"
#include "client/stage/AutoModeItemSelectPopup.h"
#include "client/stage/AutoModePopup.h"
#include "client/stage/AutoModeProgress.h"
#include "client/stage/AutoModeRewardPopup.h"
#include "engine/core/Random.h"
#include "support/ScriptedNetwork.h"

namespace {

// The item that the sweep is paid with. Player stores its stamina argument as the count of this
// item, so stamina 25 means 25 of item 1011001.
constexpr int kSWEEP_COST = 1011001;
// The two normal-clear rewards of 101002 in the order in which the item popup lists them: slot 0
// is this one and slot 1 is the material. Tests that touch a slot by its index rely on that order.
constexpr int kSWEEP_GOLD = 1001001;
constexpr int kSWEEP_MATERIAL = 120103;

} // namespace

// Holds no members of its own: the helpers are static and work on the singletons, so what one call
// of Player stores is seen by popups opened after it.
class SweepTest : public StageTest {
protected:
    // Cleared with every goal: 101002 (6 stamina, no limit, target mode) and
    // 102002 (12 stamina, three a day; open with chapter 1 cleared).
    static void Player(int stamina, int clearedToday = 0, int level = 1, int exp = 0) {
        const std::string cleared = R"("star": "111", "starCount": 3, "firstClearDate": 1, "purposeAllClearDate": 1)";
        // Stamina goes in as an item count, and today's clears are recorded for 102002 alone, the
        // stage with a daily limit. With the defaults this describes a level 1 player without
        // experience who has used none of the day's clears.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": )" + std::to_string(level) + R"(, "exp": )" + std::to_string(exp) +
            R"(}, "stageList": [{"tid": 101002, )" + cleared + R"(}, {"tid": 101006, )" + cleared + R"(}, {"tid": 102002, )" +
            cleared + R"(}], "itemList": [{"tid": )" + std::to_string(kSWEEP_COST) + R"(, "count": )" + std::to_string(stamina) +
            R"(}], "todayStageClearList": [{"stageId": 102002, "clearCount": )" + std::to_string(clearedToday) + "}]}"));
    }
    // The new popup reaches the callback, which stores it in a local captured by reference. This
    // holds only while the callback runs before the function returns; run later, it would write to
    // a dead local. The popup is filled before Show. The caller does not own the pointer: it goes
    // stale once the popup is destroyed or has closed itself. Null comes back when the callback
    // has not run.
    static AutoModePopup* OpenSweep(int stageIndex) {
        AutoModePopup* opened = nullptr;
        const StageSeqData* stage = Tables().GetStageSeqData(stageIndex);
        PrefabCreator::CreateBundleSUI<AutoModePopup>([&](AutoModePopup* popup) {
            popup->UpdateSweepPopup(stage);
            popup->Show();
            opened = popup;
        });
        return opened;
    }
    // The sweep's narration screen for 101002, shown.
    static AutoModeProgress* OpenProgress() {
        // Shown first and filled second, the other way round from OpenSweep. The result is null
        // when no screen was handed over, so callers assert it before use.
        AutoModeProgress* progress = nullptr;
        PrefabCreator::CreateBundleSUI<AutoModeProgress>([&](AutoModeProgress* screen) {
            screen->Show();
            screen->UpdatePopup(Tables().GetStageSeqData(101002));
            progress = screen;
        });
        return progress;
    }
    // A text that is not bound reads as an empty string, so a broken binding fails a comparison
    // with its expected value instead of crashing the test.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : ""; }
};

TEST_F(SweepTest, TheCountIsClampedInOrderWhileAFreshFillShowsTheUnclampedCost) {
    // One opening of the popup: the player's state, the button changes applied in order, and then
    // the expected count, the stamina shown before the sweep and the stamina shown after it.
    struct Case {
        int stage;
        int stamina;
        int clearedToday;
        std::vector<int> changes;
        int count;
        const char* before;
        const char* after;
    };
    // The expected stamina is the start less count times cost. 101002 costs 6, so 50 clears turn
    // 900 into 600, and 25 pays for 4 clears and leaves 1. 102002 costs 12, so 3 clears leave 864,
    // and with one clear used today 2 clears leave 876. The last two rows end at 0, below the
    // floor of 1 that the buttons keep, because the limits by clears left and by stamina win over
    // that floor.
    const Case cases[] = {
        {101002, 900, 0, {100}, 50, "900", "600"},     // at most 50
        {101002, 900, 0, {10, -100}, 1, "900", "894"}, // never below 1 by the buttons alone
        {101002, 900, 0, {-1}, 1, "900", "894"},
        {102002, 900, 0, {10}, 3, "900", "864"},       // the clears left today
        {102002, 900, 1, {1}, 2, "900", "876"},
        {101002, 25, 0, {10}, 4, "25", "1"},           // what the stamina pays for
        {102002, 900, 3, {1}, 0, "900", "900"},        // no clear left
        {101002, 5, 0, {1}, 0, "5", "5"},              // not one clear paid
    };
    // Each case gets a popup of its own, destroyed before the next one opens, because the count
    // carries over between touches on the same popup.
    for (const Case& c : cases) {
        Player(c.stamina, c.clearedToday);
        AutoModePopup* popup = OpenSweep(c.stage);
        ASSERT_NE(popup, nullptr);
        for (int change : c.changes) popup->OnTouchCount(change);
        EXPECT_EQ(popup->SweepRepeatCount(), c.count) << c.stage << " " << c.stamina;
        EXPECT_EQ(Text(popup->m_SweepRepeatText), std::to_string(c.count));
        EXPECT_EQ(Text(popup->m_CurrencyQtyBefore), c.before);
        EXPECT_EQ(Text(popup->m_CurrencyQtyAfter), c.after);
        // With a count of 0 the confirm button is hidden, so the rows with no clear left or too
        // little stamina cannot send a request.
        EXPECT_EQ(popup->m_ConfirmButton->ActiveSelf(), c.count > 0) << "nothing is sent for no clear";
        UIInstanceManager::Instance()->Destroy<AutoModePopup>();
        Frame(1.0f / 60);
    }
    // A fresh fill starts at 1 without the caps: the preview may go below zero.
    Player(3);
    // Stamina 3 against a cost of 6 gives 3 - 6 = -3. The caps come in with OnTouchCount, which is
    // not called here; compare the row with stamina 5 above, where one touch brings the count down
    // to 0.
    AutoModePopup* popup = OpenSweep(101002);
    EXPECT_EQ(popup->SweepRepeatCount(), 1);
    EXPECT_EQ(Text(popup->m_CurrencyQtyAfter), "-3");
}

// Follows the link between the sweep popup and the item popup both ways. Switching the toggle on
// opens the item popup and hides the sweep popup; closing the item popup reports an item, or 0 for
// none, and the sweep popup comes back with its toggle, count, message and slot set to match.
TEST_F(SweepTest, TargetModeAndTheItemChoiceDriveEachOther) {
    Player(900);
    AutoModePopup* plain = OpenSweep(102002);
    EXPECT_FALSE(plain->m_TargetSweepModeRoot->ActiveSelf()) << "102002 offers no target mode";
    UIInstanceManager::Instance()->Destroy<AutoModePopup>();
    Frame(1.0f / 60);

    AutoModePopup* popup = OpenSweep(101002);
    ASSERT_TRUE(popup->m_TargetSweepModeRoot->ActiveSelf());
    // Raises the count from 1 to 6, so that the 1 expected after a target is chosen shows a real
    // reset and not a count that was never changed.
    popup->OnTouchCount(5);
    popup->m_TargetSweepModeToggle->SetIsOn(true);
    Frame(1.0f / 60);
    AutoModeItemSelectPopup* select = Get<AutoModeItemSelectPopup>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->ItemIDs(), (std::vector<int>{kSWEEP_GOLD, kSWEEP_MATERIAL})) << "the normal-clear rewards";
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());

    // Choosing a slot shows the choice a moment before the popup goes.
    select->ItemSlots()[1]->m_Toggle->SetIsOn(true);
    // One frame is too short for the choice to finish, so the item popup is still there and the
    // sweep popup still holds target 0.
    Frame(1.0f / 60);
    EXPECT_NE(Get<AutoModeItemSelectPopup>(), nullptr);
    EXPECT_EQ(popup->TargetSweepItemID(), 0) << "reported only when it closes";
    // Long enough for the select tween, the short wait after it and the closing of the item popup,
    // after which the sweep popup is active again.
    Run(1.0f);
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->TargetSweepItemID(), kSWEEP_MATERIAL);
    EXPECT_TRUE(popup->m_TargetSweepModeToggle->IsOn());
    EXPECT_EQ(popup->SweepRepeatCount(), 1) << "a new target starts again at 1";
    const Item* material = Tables().GetItem(kSWEEP_MATERIAL);
    // Looks for the item's name inside the message and leaves the rest of the wording open, so
    // editing the surrounding text does not break the test.
    EXPECT_NE(Text(popup->m_MessageText).find(TextManager::Instance()->GetBundleText(material->Index_Name)), std::string::npos);
    EXPECT_EQ(Get<AutoModeItemSelectPopup>(), nullptr);

    // Choosing again and leaving by the back key reports nothing chosen: target mode ends.
    popup->m_TargetSweepModeToggle->SetIsOn(false);
    // The toggle was on from the first choice. It has to go off before it goes on, so that
    // switching it on is a change and the item popup opens again.
    popup->m_TargetSweepModeToggle->SetIsOn(true);
    Frame(1.0f / 60);
    ASSERT_NE(Get<AutoModeItemSelectPopup>(), nullptr);
    Get<AutoModeItemSelectPopup>()->OnEscapeEvent();
    Run(1.0f);
    EXPECT_FALSE(popup->m_TargetSweepModeToggle->IsOn());
    EXPECT_EQ(popup->TargetSweepItemID(), 0);
    EXPECT_FALSE(popup->m_TargetSweepSlot->ActiveSelf());
    EXPECT_EQ(Get<AutoModeItemSelectPopup>(), nullptr);
    UIInstanceManager::Instance()->Destroy<AutoModePopup>();
    Frame(1.0f / 60);
}

// The whole path of a successful sweep: confirm sends one request and opens the progress screen,
// the answer is kept until the gauge is through, and then the progress screen and the sweep popup
// give way to the reward popup. The request is held, so the body can be read before any answer
// exists.
TEST_F(SweepTest, ASweepRunsUnderTheProgressScreenAndEndsOnTheRewardPopup) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player(900, 0, 1, 150);
    AutoModePopup* popup = OpenSweep(101002);
    // The count starts at 1, so a change of 2 makes the 3 that is expected in sweepCount below.
    popup->OnTouchCount(2);
    popup->OnTouchConfirm();
    Frame(1.0f / 60);
    ASSERT_NE(Get<AutoModeProgress>(), nullptr);
    ASSERT_EQ(network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(network.Pending()[0]).substr(ScriptedNetwork::Path(network.Pending()[0]).rfind('/')), "/sweep");
    const platform::JSONNode body = ScriptedNetwork::Body(network.Pending()[0]);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_EQ(body["sweepCount"].AsInt(), 3);
    // The level and experience from before the sweep, kept by the popup. The reward gauge needs
    // them as its starting point, and the answer overwrites the player's data.
    EXPECT_EQ(popup->UserInfoSnapshot().exp, 150);

    // The answer comes before the main gauge has started: it completes after it.
    network.Answer(R"({"isStop": false, "stopError": 0, "clearCount": 3, "getExp": 300,
                       "userInfo": {"userId": "p", "level": 2, "exp": 250},
                       "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 1000},
                                          {"rewardType": 3, "tid": 1001001, "count": 1000},
                                          {"rewardType": 3, "tid": 120103, "count": 2}]})");
    // The answer has been parsed and stored, but the popup stays and no reward popup exists yet:
    // the sweep ends when both the answer and the gauge are done, in whichever order they come.
    ASSERT_NE(Get<AutoModePopup>(), nullptr);
    EXPECT_EQ(popup->Response().clearCount, 3);
    EXPECT_EQ(popup->Response().getExp, 300);
    EXPECT_EQ(DataManager::Instance()->UserData()->userInfo->exp, 250) << "the snapshot is a copy";
    EXPECT_EQ(popup->UserInfoSnapshot().exp, 150);
    EXPECT_EQ(Get<AutoModeRewardPopup>(), nullptr);
    // Gives the gauge time to finish and the two sweep screens time to leave. From here on the
    // pointer to the sweep popup is stale and must not be used.
    Run(3);
    EXPECT_EQ(Get<AutoModeProgress>(), nullptr);
    EXPECT_EQ(Get<AutoModePopup>(), nullptr);
    AutoModeRewardPopup* reward = Get<AutoModeRewardPopup>();
    ASSERT_NE(reward, nullptr);
    // Three rewards came in, two of them 1000 of item 1001001. They merge into one slot, which
    // with the material makes two.
    EXPECT_EQ(reward->RewardSlots().size(), 2u) << "equal rewards are summed";
    Run(2);
    EXPECT_EQ(reward->ShownLevel(), 2) << "150 + 300 passes the 200 of level 1";
    // Once the gauge has run, the player has 250 experience at level 2. The 150 still missing
    // means that level 2 needs 400.
    EXPECT_EQ(Text(reward->m_NeedLevelupExp), "150");
    EXPECT_EQ(Text(reward->m_RewardExp), "+300");
}

TEST_F(SweepTest, TheRewardGaugeMovesBetweenItsEndsAndWrapsOnceStraightToTheFinalLevel) {
    // From level 1 with 150 to level 3 with 450: the gauge crosses two levels but wraps once.
    Player(900, 0, 3, 450);
    // The state before the sweep, passed in by hand. The state after it, level 3 with 450, is not
    // part of the call and has to come from the user data stored by Player.
    UserInfoData before;
    before.level = 1;
    before.exp = 150;
    AutoModePopup::SweepResponse response;
    response.clearCount = 2;
    // The sum fits the two states: level 1 needs 200 and level 2 needs 400, so 150 + 900 = 1050,
    // less 600 for the two levels, leaves the 450 at level 3.
    response.getExp = 900;
    AutoModeRewardPopup* reward = nullptr;
    PrefabCreator::CreateBundleSUI<AutoModeRewardPopup>([&](AutoModeRewardPopup* popup) {
        popup->UpdatePopup(Tables().GetStageSeqData(101002), response, before);
        reward = popup;
    });
    ASSERT_NE(reward, nullptr);
    const double need1 = Tables().GetAccountNeedExp(1);
    const double need3 = Tables().GetAccountNeedExp(3);
    // These keep the arithmetic below meaningful: the gauge starts below full, so a point before
    // the crossing exists, and it ends below full, so no second wrap is due at the end.
    ASSERT_GT(need1, 150);
    ASSERT_GT(need3, 450);
    const auto level = [](int n) { return TextManager::Instance()->GetBundleTextFormating(319001, {n}); };
    // Cuts the fraction off toward zero, as the shown number is expected to do; rounding here
    // would differ by one for some steps.
    const auto needText = [](double value) { return std::to_string(static_cast<int64_t>(value)); };
    const auto fill = [&] { return static_cast<double>(reward->m_ExpGauge->FillAmount()); };
    // The start: the snapshot's level, its fill and what it still needs.
    EXPECT_EQ(Text(reward->m_Level), level(1));
    EXPECT_NEAR(fill(), 150 / need1, 1e-6);
    EXPECT_EQ(Text(reward->m_NeedLevelupExp), needText(need1 - 150));
    EXPECT_EQ(Text(reward->m_RewardExp), "+0");
    // Before the fill reaches 1: interpolated on the snapshot's level.
    const float early = static_cast<float>((need1 - 150) / 900 / 2);
    // Halfway to the crossing. With 200 needed at level 1 and 50 missing, the step is 50 / 900 /
    // 2, about 0.028, which adds 25 experience: the fill is 175 / 200 = 0.875 and the text says
    // 25.
    reward->ShowExpProgress(early);
    EXPECT_FALSE(reward->IsWrapped());
    EXPECT_NEAR(fill(), (150 + early * 900.0) / need1, 1e-4);
    EXPECT_EQ(Text(reward->m_NeedLevelupExp), needText((need1 - 150) + early * (-900.0)));
    // The first step whose fill reaches 1 wraps to the final level, the fill starting again from 0.
    const float crossing = static_cast<float>((need1 - 150) / 900) + 0.01f;
    // Just past the crossing: the hundredth added keeps rounding in the float from leaving the
    // fill a hair below 1, where no wrap would happen.
    reward->ShowExpProgress(crossing);
    EXPECT_TRUE(reward->IsWrapped());
    EXPECT_EQ(reward->ShownLevel(), 3) << "straight to the final level, level 2 never shown";
    EXPECT_EQ(Text(reward->m_Level), level(3));
    EXPECT_NEAR(fill(), 0, 1e-6);
    // The fill is put at 0 on the wrapping step, but the text already runs between the new ends,
    // from the full need of level 3 down to that need less 450, at the same progress value. So it
    // reads slightly below the full need here.
    EXPECT_EQ(Text(reward->m_NeedLevelupExp), needText(need3 + crossing * ((need3 - 450) - need3)));
    // The gained amount is rounded up and runs over the whole 900 regardless of the wrap, so it
    // does not start again with the fill.
    EXPECT_EQ(Text(reward->m_RewardExp), "+" + std::to_string(static_cast<int>(std::ceil(crossing * 900))));
    // After the wrap the ends are the final level's: no second wrap, and the end shows its exp.
    reward->ShowExpProgress(0.5f);
    // Progress still runs from 0 to 1 over the whole animation, not from the crossing on. Half of
    // it therefore gives half of the final fill, 225 out of the need of level 3.
    EXPECT_NEAR(fill(), 0.5 * 450 / need3, 1e-4);
    reward->ShowExpProgress(1);
    EXPECT_EQ(reward->ShownLevel(), 3);
    EXPECT_NEAR(fill(), 450 / need3, 1e-4);
    EXPECT_EQ(Text(reward->m_NeedLevelupExp), needText(need3 - 450));
    EXPECT_EQ(Text(reward->m_RewardExp), "+900");
    UIInstanceManager::Instance()->Destroy<AutoModeRewardPopup>();
    Frame(1.0f / 60);
}

// The opposite order to the successful sweep: the gauge finishes first and waits at 99 until the
// answer comes. An error still ends the sweep and closes both screens, but opens no reward popup.
TEST_F(SweepTest, AnErrorAnswerClosesTheSweepWithoutARewardPopup) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player(900);
    AutoModePopup* popup = OpenSweep(101002);
    popup->OnTouchConfirm();
    Frame(1.0f / 60);
    AutoModeProgress* progress = Get<AutoModeProgress>();
    ASSERT_NE(progress, nullptr);
    // Lets the gauge run out while the request is still held. Its last step, from 99 to 100, is
    // kept back for the answer.
    Run(3);
    ASSERT_TRUE(progress->m_ProgressGauage->Sequence() && progress->m_ProgressGauage->Sequence()->IsComplete())
        << "the gauge has run to 99";
    EXPECT_EQ(progress->m_ProgressGauage->Number(), 99);
    // The narration column: one line at a time, the first just below the visible area.
    const auto& lines = progress->m_LeftSideScroll->ScriptSlots();
    ASSERT_GE(lines.size(), 2u);
    // Positions fall downward, so a line further down has a smaller y. The column reveals the
    // lines by moving its root up, which is why the root's y grows while the first line keeps its
    // own place at -250.
    EXPECT_FLOAT_EQ(lines[0]->GetTransform()->AnchoredPosition().y, -250);
    EXPECT_LT(lines[1]->GetTransform()->AnchoredPosition().y, lines[0]->GetTransform()->AnchoredPosition().y);
    EXPECT_GT(progress->m_LeftSideScroll->m_ScrollRoot->AnchoredPosition().y, 0) << "the column has moved up";
    network.Answer("", true);
    EXPECT_EQ(progress->m_ProgressGauage->Number(), 100) << "an answer after the gauge completes at once";
    Frame(1.0f / 60);
    EXPECT_EQ(Get<AutoModePopup>(), nullptr);
    // The sweep popup is gone after one frame, while the progress screen first plays its closing
    // tween and needs this extra time.
    Run(0.5f);
    EXPECT_EQ(Get<AutoModeProgress>(), nullptr) << "gone once it has played its way out";
    EXPECT_EQ(Get<AutoModeRewardPopup>(), nullptr);
}

// Checks that the narration is built as five groups and that an empty text takes no place in its
// group, so the next text that exists moves up: 65014 ends at index 1 of the second group.
// Changing which texts are empty shifts these indexes.
TEST_F(SweepTest, NarrationGroupsSkipEmptyTexts) {
    const auto scripts = AutoModeProgress::BuildScripts();
    ASSERT_EQ(scripts.size(), 5u);
    EXPECT_EQ(scripts[0].size(), 3u);
    EXPECT_EQ(scripts[1].size(), 2u) << "65012 and 65013 are empty";
    EXPECT_EQ(scripts[1][1].Script, TextManager::Instance()->GetBundleText(65014));
    EXPECT_TRUE(scripts[0][0].IsSubject(SweepScriptData::Esper | SweepScriptData::Guide));
    EXPECT_TRUE(scripts[3][0].IsSubject(SweepScriptData::Enemy));
    EXPECT_EQ(scripts[4][0].ScriptType, SweepScriptData::TYPE::Speech);
    EXPECT_EQ(scripts[4][0].Name, TextManager::Instance()->GetBundleText(1));
    EXPECT_TRUE(scripts[1][0].Name.empty());
}

// Covers three static helpers that need no open screen: the gap between two lines, the colouring
// of a name in a line, and the random choice of a line.
TEST_F(SweepTest, NarrationLinesAreSpacedByKindAndNamesColouredWherePutIn) {
    SweepScriptData narration{"x", "", SweepScriptData::TYPE::Narration, SweepScriptData::Esper};
    SweepScriptData speech{"y", "Squad", SweepScriptData::TYPE::Speech, SweepScriptData::Esper | SweepScriptData::Guide};
    // Without a line above there is no gap. Otherwise the gap depends on the ordered pair of
    // kinds: narration then speech gives 17, but speech then narration gives 19.12.
    EXPECT_EQ(AutoModeProgress::GetSlotSpace(nullptr, speech), 0);
    EXPECT_FLOAT_EQ(AutoModeProgress::GetSlotSpace(&narration, narration), 3.33f);
    EXPECT_FLOAT_EQ(AutoModeProgress::GetSlotSpace(&narration, speech), 17.0f);
    EXPECT_FLOAT_EQ(AutoModeProgress::GetSlotSpace(&speech, narration), 19.12f);
    EXPECT_FLOAT_EQ(AutoModeProgress::GetSlotSpace(&speech, speech), 1.5f);

    SweepScriptData placed{"{0} charged; {0} won.", "", SweepScriptData::TYPE::Narration, SweepScriptData::Esper};
    // The name replaces every placeholder in the line, and each copy gets its own colour tags, so
    // the line holds the full tag twice.
    EXPECT_EQ(AutoModeProgress::FillScript(placed, "Rin", AutoModeProgress::kCOLOR_FORMAT_PLAYABLE),
              "<color=#30AFFF>Rin</color> charged; <color=#30AFFF>Rin</color> won.");
    SweepScriptData named{"Rin holds the line.", "", SweepScriptData::TYPE::Narration, SweepScriptData::Esper};
    EXPECT_EQ(AutoModeProgress::FillScript(named, "Rin", AutoModeProgress::kCOLOR_FORMAT_ENEMY),
              "<color=#F42022>Rin</color> holds the line.") << "coloured without a placeholder too";
    // An empty name must leave the line as it is; it would otherwise match everywhere and fill the
    // line with empty tags.
    EXPECT_EQ(AutoModeProgress::FillScript(named, "", "{0}"), "Rin holds the line.");

    // A group is picked first: the one-line group comes up about as often as the five-line one.
    const std::vector<std::vector<SweepScriptData>> groups{std::vector<SweepScriptData>(5, narration), {speech}};
    int speeches = 0;
    engine::Random::Seed(7);
    for (int i = 0; i < 2000; ++i) speeches += AutoModeProgress::ChooseScript(groups)->ScriptType == SweepScriptData::TYPE::Speech;
    EXPECT_NEAR(speeches, 1000, 120);
}

// Checks the limit from both sides, 6 items without scrolling and 7 with it, on the same popup, so
// a second fill must replace the slots of the first and set the scrolling anew.
TEST_F(SweepTest, TheExcessListScrollsFromSevenItemsAndASlotOpensItsItem) {
    // This popup is made with CreateSUI and not from the bundle, so its template is registered
    // before it is created.
    AutoModeItemExcessPopup::RegisterTemplate();
    AutoModeItemExcessPopup* popup = nullptr;
    PrefabCreator::CreateSUI<AutoModeItemExcessPopup>([&](AutoModeItemExcessPopup* created) { popup = created; });
    ASSERT_NE(popup, nullptr);
    popup->UpdateExessList({kSWEEP_GOLD, kSWEEP_MATERIAL, 1002001, 1011001, 120101, 120104});
    EXPECT_EQ(popup->ItemSlots().size(), 6u);
    EXPECT_FALSE(popup->IsScrollable());
    EXPECT_FALSE(popup->m_ItemScroll->Enabled());
    popup->UpdateExessList({kSWEEP_GOLD, kSWEEP_MATERIAL, 1002001, 1011001, 120101, 120104, 1012001});
    EXPECT_EQ(popup->ItemSlots().size(), 7u);
    EXPECT_TRUE(popup->m_ItemScroll->Enabled());

    popup->ItemSlots()[1]->OnTouch();
    Frame(1.0f / 60);
    EXPECT_NE(Get<ItemInfoPopup>(), nullptr);
    UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
    popup->OnEscapeEvent();
    popup->OnEscapeEvent();  // a second close is ignored
    Run(0.5f);
    EXPECT_EQ(Get<AutoModeItemExcessPopup>(), nullptr);
}

TEST_F(SweepTest, TheItemRowScrollsOnlyWhenWiderThanItsViewAndItsArrowsFollowThePosition) {
    using kARROW = AutoModeItemSelectPopup::kARROW_ACTIVE;
    // Fills and shows the item popup, and returns null when none was made. The row has no width
    // yet at that point, so callers step two frames before they check scrolling or arrows.
    const auto open = [this](const std::vector<int>& ids) {
        AutoModeItemSelectPopup* opened = nullptr;
        PrefabCreator::CreateBundleSUI<AutoModeItemSelectPopup>([&](AutoModeItemSelectPopup* popup) {
            popup->UpdateSelectPopup(ids);
            popup->Show();
            opened = popup;
        });
        return opened;
    };
    AutoModeItemSelectPopup* one = open({kSWEEP_MATERIAL});
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->ItemSlots().size(), 1u);
    EXPECT_EQ(one->ItemSlots()[0]->m_ItemName->GetText(),
              TextManager::Instance()->GetBundleText(Tables().GetItem(kSWEEP_MATERIAL)->Index_Name));
    Frame(1.0f / 60);
    Frame(1.0f / 60);
    EXPECT_FALSE(one->IsScrollable());
    EXPECT_EQ(one->RightArrowState(), kARROW::Inactive);
    EXPECT_EQ(one->LeftArrowState(), kARROW::Inactive);
    // OnScrolled is called directly with a position from 0 at the left end to 1 at the right end.
    // With a single item the row fits its view, so the call must not switch an arrow on.
    one->OnScrolled({0.5f, 0});
    EXPECT_EQ(one->RightArrowState(), kARROW::Inactive) << "arrows stay put while the row cannot scroll";
    UIInstanceManager::Instance()->Destroy<AutoModeItemSelectPopup>();
    Frame(1.0f / 60);

    AutoModeItemSelectPopup* many = open({kSWEEP_GOLD, kSWEEP_MATERIAL, 1002001, 1011001, 120101, 120104});
    ASSERT_NE(many, nullptr);
    EXPECT_FALSE(many->IsScrollable()) << "settled only once the row has its width";
    Frame(1.0f / 60);
    Frame(1.0f / 60);
    ASSERT_TRUE(many->IsScrollable());
    EXPECT_EQ(many->RightArrowState(), kARROW::Active) << "more to the right at the start";
    EXPECT_EQ(many->LeftArrowState(), kARROW::Inactive);
    // In the middle there is more on both sides, so both arrows are on. At 1 the right one goes
    // off, just as the left one was off at the start.
    many->OnScrolled({0.5f, 0});
    EXPECT_EQ(many->RightArrowState(), kARROW::Active);
    EXPECT_EQ(many->LeftArrowState(), kARROW::Active);
    many->OnScrolled({1, 0});
    EXPECT_EQ(many->RightArrowState(), kARROW::Inactive);
    EXPECT_EQ(many->LeftArrowState(), kARROW::Active);

    // A refill hands the old slots back to the pool, off.
    AutoModeItemSlot* first = many->ItemSlots()[0];
    // Switched on without a notification, because a normal change would count as a choice and
    // start closing the popup. The refill must then hand out a slot that is off, or a reused one
    // would look chosen.
    first->m_Toggle->SetIsOnWithoutNotify(true);
    many->UpdateSelectPopup({kSWEEP_GOLD});
    EXPECT_EQ(many->ItemIDs(), (std::vector<int>{kSWEEP_GOLD}));
    EXPECT_FALSE(many->ItemSlots()[0]->m_Toggle->IsOn());
    UIInstanceManager::Instance()->Destroy<AutoModeItemSelectPopup>();
    Frame(1.0f / 60);
}

TEST_F(SweepTest, AChoiceClosesTheItemPopupAfterItsTweenAndATenthOfASecond) {
    std::vector<int> reported;
    // The event is static and outlives the test, and the handler writes to a local vector. It is
    // therefore removed at the end under the same key, this; left in place, a later choice would
    // write to a vector that is gone.
    AutoModeItemSelectPopup::OnSelectItem.AddUnique(this, [&](int id) { reported.push_back(id); });
    AutoModeItemSelectPopup* popup = nullptr;
    PrefabCreator::CreateBundleSUI<AutoModeItemSelectPopup>([&](AutoModeItemSelectPopup* created) {
        created->UpdateSelectPopup({kSWEEP_GOLD, kSWEEP_MATERIAL});
        created->Show();
        popup = created;
    });
    ASSERT_NE(popup, nullptr);
    Run(0.3f);
    popup->ItemSlots()[0]->m_Toggle->SetIsOn(true);
    EXPECT_EQ(popup->SelectItemID(), kSWEEP_GOLD);
    // The select tween (0.25 s) then 0.1 s: still open at 0.3 s, reported and closing by 0.4 s.
    Run(0.3f);
    // The choice is due 0.25 + 0.1 = 0.35 s after the touch. The two checks at 0.3 s and 0.4 s
    // stand on either side of it.
    EXPECT_TRUE(reported.empty());
    Run(0.1f);
    EXPECT_EQ(reported, (std::vector<int>{kSWEEP_GOLD}));
    // Touching another slot while it plays its way out changes nothing.
    popup->ItemSlots()[1]->m_Toggle->SetIsOn(true);
    Run(0.5f);
    // The list must still hold exactly one entry: a touch on the other slot during the closing may
    // neither report a second item nor replace the first.
    EXPECT_EQ(reported, (std::vector<int>{kSWEEP_GOLD}));
    EXPECT_EQ(Get<AutoModeItemSelectPopup>(), nullptr);
    AutoModeItemSelectPopup::OnSelectItem.Remove(this);
}

TEST_F(SweepTest, TheProgressScreenPicturesAMonsterOfTheStageOrCharacter3000) {
    struct Case {
        int stage;
        std::vector<int> actors;  // any of these
    };
    // 101002's waves hold 19001 and 19002; the story-only 101001 has none.
    const Case cases[] = {{101002, {19001, 19002}}, {101001, {AutoModeProgress::kFALLBACK_ENEMY}}};
    // Which monster is shown is picked from the stage, so a case lists the actors it accepts. A
    // stage without monsters has one possible result, the fallback.
    for (const Case& c : cases) {
        AutoModeProgress* progress = nullptr;
        const StageSeqData* stage = Tables().GetStageSeqData(c.stage);
        PrefabCreator::CreateBundleSUI<AutoModeProgress>([&](AutoModeProgress* screen) {
            screen->Show();
            screen->UpdatePopup(stage);
            progress = screen;
        });
        ASSERT_NE(progress, nullptr);
        EXPECT_NE(std::find(c.actors.begin(), c.actors.end(), progress->EnemyActor()), c.actors.end()) << c.stage;
        const auto& shown = progress->m_EnemyImage->SkeletonDataAsset();
        EXPECT_EQ(shown, ResourcesLoad::LoadSpineCharacterLD(false, progress->EnemyActor())) << "the picture is that monster's";
        // Needed beside the comparison above, which would also hold if both sides were null
        // because the picture could not be loaded.
        EXPECT_NE(shown, nullptr);
        UIInstanceManager::Instance()->Destroy<AutoModeProgress>();
        Frame(1.0f / 60);
    }
}

// Traces a cycle of a 0.3 s wait and a 0.2 s climb of 50. The first climb runs from 0.3 to 0.5 s
// and the second from 0.8 to 1.0 s, where it reaches the end at 100 and jumps to -40. The third,
// from 1.3 to 1.5 s, leads to -40 + 50 = 10. The checks fall at 0.25, 0.4, 0.6, 1.1 and 1.6 s.
TEST_F(SweepTest, BannerTextsClimbAStepAtATimeAndStartAgainFromBelow) {
    engine::SceneObject* banner = engine::SceneObject::CreateUI("Banner", nullptr);
    engine::SceneObject* text = engine::SceneObject::CreateUI("Text", banner->GetTransform());
    auto* scroll = banner->AddComponent<AutoModeProgressTextScroll>();
    scroll->m_ScrollTarget = text->GetTransform();
    scroll->m_ScrollStep = 50;
    scroll->m_ScrollDuration = 0.2f;
    scroll->m_ScrollInterval = 0.3f;
    scroll->m_ScrollEnd = 100;
    scroll->m_ScrollRestart = -40;
    scroll->StartScroll();
    const auto y = [text] { return text->GetTransform()->LocalPosition().y; };
    Run(0.25f);
    EXPECT_EQ(y(), 0) << "still waiting";
    Run(0.15f);
    EXPECT_GT(y(), 0) << "climbing after the first wait";
    Run(0.2f);
    EXPECT_NEAR(y(), 50, 0.01);
    Run(0.5f);
    EXPECT_NEAR(y(), -40, 0.01) << "the step that reached the end jumps back";
    Run(0.5f);
    EXPECT_NEAR(y(), 10, 0.01) << "and climbs on from there";
    scroll->StopScroll();
    // Long enough for another whole wait and climb, which would end at 60, so an unchanged 10
    // shows that the scroll has really stopped.
    Run(0.5f);
    EXPECT_NEAR(y(), 10, 0.01) << "stopped";
    engine::Object::DestroyImmediate(banner);
}

TEST_F(SweepTest, TheSweepPopupPlaysItsWayOutOnce) {
    Player(900);
    AutoModePopup* popup = OpenSweep(101002);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_BeginTween->IsPlaying());
    Run(0.3f);
    // The first call starts the closing and makes the popup stop taking the back key. The second
    // comes while it fades and must not start the closing over, so the popup is still gone about
    // 0.3 s later.
    popup->OnEscapeEvent();
    popup->OnEscapeEvent();
    EXPECT_FALSE(popup->IsEscapeEvent);
    Frame(1.0f / 60);
    EXPECT_NE(Get<AutoModePopup>(), nullptr) << "still fading";
    Run(0.3f);
    EXPECT_EQ(Get<AutoModePopup>(), nullptr);
}

TEST_F(SweepTest, NarrationNamesThePlayersEspersAndGuidesAndTheStagesMonsters) {
    // One esper and one guide make the expected names certain. The three kinds look their names up
    // differently: an esper by its own id as the text id, a guide through the name index of its
    // table row, a monster by its actor id.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "p", "level": 1},
            "esperList": [{"esperId": "E1", "tid": 10101, "level": 1}],
            "guideList": [{"guideId": "G1", "tid": 20101, "level": 1}],
            "userState": {"getGuideTidList": [20101]}})"));
    TextManager* texts = TextManager::Instance();
    const std::string esper = texts->GetBundleText(10101);
    const std::string guide = texts->GetBundleText(Tables().GetGuideData(20101)->NAME_INDEX());
    ASSERT_FALSE(esper.empty());
    ASSERT_FALSE(guide.empty());
    std::vector<std::string> monsters;
    for (int actor : {19001, 19002}) monsters.push_back(texts->GetBundleText(actor));

    AutoModeProgress* progress = nullptr;
    PrefabCreator::CreateBundleSUI<AutoModeProgress>([&](AutoModeProgress* screen) {
        screen->UpdatePopup(Tables().GetStageSeqData(101002));
        progress = screen;
    });
    ASSERT_NE(progress, nullptr);
    const AutoModeProgressScriptScroll& column = *progress->m_LeftSideScroll;
    using S = SweepScriptData;
    struct Case {
        int subject;
        std::vector<std::string> names;
        const char* format;
    };
    const Case cases[] = {
        {S::Esper, {esper}, AutoModeProgress::kCOLOR_FORMAT_PLAYABLE},
        {S::Guide, {guide}, AutoModeProgress::kCOLOR_FORMAT_PLAYABLE},
        {S::Esper | S::Guide, {esper, guide}, AutoModeProgress::kCOLOR_FORMAT_PLAYABLE},
        {S::Enemy, monsters, AutoModeProgress::kCOLOR_FORMAT_ENEMY},
        {S::User, {""}, "{0}"},
    };
    // Fixes the draws so that a failure can be repeated. Eight draws per subject give a choice of
    // two names the chance to show both, but the test demands only that each name drawn is an
    // allowed one.
    engine::Random::Seed(3);
    for (const Case& c : cases)
        for (int i = 0; i < 8; ++i) {
            std::string format;
            // The name is the return value and the colour format comes back through the second
            // argument. A line about the user has no name and the plain format, so nothing is
            // coloured.
            const std::string name = column.NameOf({"{0}", "", S::TYPE::Narration, c.subject}, format);
            EXPECT_NE(std::find(c.names.begin(), c.names.end(), name), c.names.end()) << c.subject << ": " << name;
            EXPECT_EQ(format, c.format) << c.subject;
        }
    UIInstanceManager::Instance()->Destroy<AutoModeProgress>();
    Frame(1.0f / 60);
}

// The stage information lies open under the sweep and shows the clears left today. It must catch
// up when the sweep ends, even with an error, since the number of clears may have changed
// meanwhile.
TEST_F(SweepTest, AFailedSweepStillClosesAndRefreshesTheStageInformationUnderIt) {
    ScriptedNetwork network;
    network.HoldRequests();
    Player(900);
    StageInformationPopup* info = nullptr;
    PrefabCreator::CreateBundleSUI<StageInformationPopup>([&](StageInformationPopup* popup) {
        popup->UpdatePopup(Tables().GetStageGroupData(102), true);
        popup->Show();
        info = popup;
    });
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->SeqIndex(), 102002);
    const auto limitText = [](int rest) {
        return TextManager::Instance()->GetBundleTextFormating(StageInformationPopup::kTEXT_CLEAR_LIMIT, {std::to_string(rest), "3"});
    };
    EXPECT_EQ(info->m_ClearLimitText->GetText(), limitText(3));

    AutoModePopup* popup = OpenSweep(102002);
    popup->OnTouchConfirm();
    Frame(1.0f / 60);
    // A clear lands while the request is out; only the end of the sweep redraws the limit.
    DataManager::Instance()->ParseToUserData(
        platform::JSONNode::Parse(R"({"todayStageClearList": [{"stageId": 102002, "clearCount": 1}]})"));
    // One clear is now recorded, which leaves 2, but storing the data redraws nothing: the text
    // still says 3 until the sweep has closed.
    EXPECT_EQ(info->m_ClearLimitText->GetText(), limitText(3));
    network.Answer("", true);
    Run(3);
    EXPECT_EQ(Get<AutoModeProgress>(), nullptr);
    EXPECT_EQ(Get<AutoModePopup>(), nullptr);
    EXPECT_EQ(Get<AutoModeRewardPopup>(), nullptr) << "an error gives no rewards to show";
    EXPECT_EQ(info->m_ClearLimitText->GetText(), limitText(2));
    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    Frame(1.0f / 60);
}

// A long sweep keeps only the latest lines, in order; the older ones, long out of
// sight, are gone from the column.
TEST_F(SweepTest, ALongSweepKeepsOnlyTheLatestNarrationLines) {
    Player(900);
    engine::Random::Seed(5);
    AutoModeProgress* progress = OpenProgress();
    ASSERT_NE(progress, nullptr);
    AutoModeProgressScriptScroll* column = progress->m_LeftSideScroll.Get();
    ASSERT_NE(column, nullptr);
    Run(200);
    const auto& lines = column->ScriptSlots();
    ASSERT_EQ(lines.size(), AutoModeProgressScriptScroll::kMAX_SCRIPT_SLOTS);
    // Compares the children of the column with the list, so lines dropped from the list must also
    // have left the scene and not stay behind as invisible objects.
    EXPECT_EQ(static_cast<size_t>(column->m_ScrollRoot->ChildCount()), lines.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i - 1] && lines[i]);
        EXPECT_LT(lines[i]->GetTransform()->AnchoredPosition().y, lines[i - 1]->GetTransform()->AnchoredPosition().y) << i;
    }
    const engine::Transform* oldest = lines.front()->GetTransform();
    // Adds the column's own height to the bottom edge of the oldest line, its y less its height. A
    // sum above 0 means that the whole line is above the top, so removing lines older than it
    // cannot be seen.
    EXPECT_GT(column->m_ScrollRoot->AnchoredPosition().y + oldest->AnchoredPosition().y - oldest->SizeDelta().y, 0)
        << "the oldest line kept has scrolled past the column's top";
}

// Rebuilds the layout from the finished lines: a line's y must be the y of the line above, less
// that line's height, less the gap for the pair of kinds. A narration at -250 with a height of 20
// puts the next narration at -250 - 20 - 3.33 = -273.33.
TEST_F(SweepTest, EachNarrationLineSitsBelowTheLastByItsKindsGapAndOnlyAFirstSpeechHasATopLine) {
    Player(900);
    engine::Random::Seed(11);
    AutoModeProgress* progress = OpenProgress();
    ASSERT_NE(progress, nullptr);
    Run(30);
    const auto& lines = progress->m_LeftSideScroll->ScriptSlots();
    ASSERT_GE(lines.size(), 20u);
    // The scene object does not expose its script data here, so the kind is read from the object's
    // name. Renaming the speech template would turn these lines into narrations for the test.
    const auto speech = [](const engine::SceneObject* line) { return line->Name() == "ScriptSpeech"; };
    // Makes a script that carries nothing but the kind, which is what the gap between two lines
    // goes by.
    const auto kind = [&](const engine::SceneObject* line) {
        return SweepScriptData{"", "", speech(line) ? SweepScriptData::TYPE::Speech : SweepScriptData::TYPE::Narration, 0};
    };
    int speechAfterSpeech = 0;
    int narrationAfterSpeech = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const engine::SceneObject* line = lines[i].Get();
        ASSERT_NE(line, nullptr);
        if (speech(line)) {
            // A run is a row of speeches without a narration between them. Its first speech
            // carries the top line and the ones after it must not.
            const bool firstOfRun = i == 0 || !speech(lines[i - 1].Get());
            EXPECT_EQ(line->GetTransform()->Find("TopLine") != nullptr, firstOfRun) << i;
            const engine::Transform* text = line->GetTransform()->Find("ScriptText");
            ASSERT_NE(text, nullptr);
            EXPECT_NEAR(line->GetTransform()->SizeDelta().y,
                        AutoModeProgress::SpeechSlotHeight(progress->m_LeftSideScroll->m_SpeechHeight, text->SizeDelta().y), 0.01)
                << i;
        }
        if (i == 0) continue;
        const engine::SceneObject* above = lines[i - 1].Get();
        const SweepScriptData shown = kind(above);
        const float gap = AutoModeProgress::GetSlotSpace(&shown, kind(line));
        EXPECT_NEAR(line->GetTransform()->AnchoredPosition().y,
                    above->GetTransform()->AnchoredPosition().y - above->GetTransform()->SizeDelta().y - gap, 0.01)
            << i;
        speechAfterSpeech += speech(above) && speech(line);
        narrationAfterSpeech += speech(above) && !speech(line);
    }
    // Guards the loop against passing without having met the pairs it is about. With another seed
    // or run length the narration may lack one of them, and the test then fails here.
    EXPECT_GT(speechAfterSpeech, 0) << "the run shows two speeches in a row";
    std::vector<float> speechTextHeights;
    for (const auto& line : lines)
        if (speech(line.Get())) speechTextHeights.push_back(line->GetTransform()->Find("ScriptText")->SizeDelta().y);
    ASSERT_FALSE(speechTextHeights.empty());
    EXPECT_GT(speechTextHeights.front(), 15.51f) << "a speech's text box holds at least one line";
    EXPECT_GT(narrationAfterSpeech, 0);
    UIInstanceManager::Instance()->Destroy<AutoModeProgress>();
    Frame(1.0f / 60);
}
