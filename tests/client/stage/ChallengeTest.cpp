/*
 * Checks the seasonal boss challenge from its arithmetic up to its screens: the season's window,
 * the grade that damage earns, the hub page, the information popup, the two shortcuts and the
 * count-up after a battle. A typical test sets the server clock, installs a record whose damage is
 * a share of the boss's hit points, opens a screen through PrefabCreator, steps frames and reads
 * the widgets. Clock, user data, battle state and open popups are shared by the whole process, so
 * set-up and tear-down put them in a known state, and the case loops destroy a popup and run a
 * frame before opening the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "client/battle/BattlePopupTemplates.h"
#include "client/battle/GameInfoBase.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/lobby/shortcuts/ShortcutActions.h"
#include "client/lobby/menu/MissionTemplates.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/stage/ChallengeDungeon.h"
#include "client/stage/ChallengeInformationPopup.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "support/ScriptedNetwork.h"

namespace {

using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

// Season 1 of the sample: boss 19003 on stage 401001, thresholds 80, 60, 40
// and 20 per cent of its hit points left, a non-gold reward of 300, 200, 100
// and 50 of item 1002001 for grades 1 to 4, from 2025-01-01 00:00 to
// 2030-12-31 23:59 Korean time.
class ChallengeTest : public StageTest {
protected:
    // Nine hours in milliseconds, 9 * 3,600,000. Subtracting it turns a Korean wall-clock reading
    // into the universal instant that the server clock takes.
    static constexpr int64_t kKOREA = 32400000;
    void SetUp() override {
        StageTest::SetUp();
        RegisterMissionTemplates();
        InSeason();
    }
    // The server time is static, so it goes back to 0 here; otherwise a season date set by one
    // test would carry over into the next.
    void TearDown() override {
        ServerClock::SetServerDT(0);
        StageTest::TearDown();
    }
    // Reads the twelve digits as they stand, so the result still includes the nine Korean hours
    // and callers subtract kKOREA themselves. The date must parse, because the result is
    // dereferenced without a check.
    static int64_t Korean(const char* date) { return *Utility::ReadEpochDate(date, "yyyyMMddHHmm"); }
    static void InSeason() { ServerClock::SetServerDT(Korean("202605010000") - kKOREA); }
    // Returns the table's own row, not a copy. Tests that need a changed boss copy it first, and
    // the page test compares addresses with it.
    static const ChallengeBossData& Boss() { return *Tables().GetChallengeBossData(1); }
    // The boss's hit points, as the record's own reading of them.
    static double BossHp() {
        UserChallengeInfo one;
        one.tid = 1;
        // One point of damage makes the share equal to 1 / hit points, so the inverse is the hit
        // points: a share of 0.001 would mean 1000. The tests thus need no hit point figure of
        // their own.
        one.maxDamage = 1;
        return 1.0 / one.GetDamagedHpPercent();
    }
    // The grade is stored as given and not worked out from the fraction, so the two may disagree.
    // A fraction above 1 stands for more damage than the boss has hit points, and a tid other than
    // 1 makes a record of another season, still scaled by season 1's boss.
    static std::shared_ptr<UserChallengeInfo> Record(double fraction, int grade = 0, int tid = 1) {
        auto record = std::make_shared<UserChallengeInfo>();
        record->tid = tid;
        record->grade = grade;
        record->maxDamage = fraction * BossHp();
        return record;
    }
    static void Player(const std::shared_ptr<UserChallengeInfo>& record) {
        // The challenge opens with stage 201003's clear.
        Clears({{201003, "111"}});
        DataManager::Instance()->UserData()->challengeInfo = record;
    }
    // Picks the challenge page in the creation callback and shows the hub afterwards. Returns null
    // when the hub could not be created, so callers assert on it before going on.
    static StageChapterListFullPopup* OpenHub() {
        StageChapterListFullPopup* hub = PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>(
            [](StageChapterListFullPopup* h) { h->UpdateUI(kSTAGE_TYPE::ChallengeDungeon); });
        if (hub) hub->Show();
        return hub;
    }
    // Reads the marks in slot order. The branch is chosen at compile time, so a slot type needs
    // only the one method its branch calls: IsRewarded for the count-up's slots, IsOn for the
    // page's.
    template <typename Slot>
    static std::vector<bool> Lit(const std::vector<engine::Ref<Slot>>& points) {
        std::vector<bool> on;
        for (const auto& point : points) {
            if constexpr (std::is_same_v<Slot, ChallengeGradePointRewardSlot>) on.push_back(point->IsRewarded());
            else on.push_back(point->IsOn());
        }
        return on;
    }
};

TEST_F(ChallengeTest, TheSeasonRunsFromItsFirstToItsLastMinuteBothIncluded) {
    // The outer cases lie one millisecond beyond each edge. The last current instant is
    // 23:59:00.000 exactly; a millisecond later the season is over, although the clock still reads
    // 23:59.
    const struct {
        int64_t Korean;
        bool Current;
    } cases[] = {{Korean("202501010000") - 1, false}, {Korean("202501010000"), true}, {Korean("203012312359"), true},
                 {Korean("203012312359") + 1, false}};
    for (const auto& c : cases) {
        ServerClock::SetServerDT(c.Korean - kKOREA);
        EXPECT_EQ(Tables().GetCurrentChallengeBossData() != nullptr, c.Current) << c.Korean;
    }
    // The time left counts to the last minute as a universal instant.
    const int64_t end = *ChallengeGrade::EndInstant(Boss());
    // The table's end is a Korean time and EndInstant has already taken the nine hours off, so
    // 23:59 in Korea comes out as 14:59 universal time on the same day.
    EXPECT_EQ(end, Korean("203012312359") - kKOREA);
    const int64_t minute = 60'000, hour = 60 * minute, day = 24 * hour;
    // Days, hours and minutes are cut, not rounded: the 59 extra seconds of the first case vanish
    // and 59,999 ms reads as zero minutes. A negative rest is held at zero rather than shown as
    // minus five hours.
    const struct {
        int64_t Left;
        std::vector<platform::FormatArg> Args;
    } left[] = {{3 * day + 4 * hour + 5 * minute + 59'000, {3.0, 4, 5}}, {23 * hour + 59 * minute, {0.0, 23, 59}}, {59'999, {0.0, 0, 0}},
                {-5 * hour, {0.0, 0, 0}}};
    for (const auto& c : left)
        EXPECT_EQ(ChallengeGrade::RemainText(c.Left), TextManager::Instance()->GetBundleTextFormating(324011, c.Args)) << c.Left;
}

TEST_F(ChallengeTest, TheGradeCountsTheThresholdsTheBestDamageReached) {
    // R from the record: a record of another season counts no damage.
    const struct {
        double Fraction;
        int Tid;
        double Remain;
    } records[] = {{0, 1, 100}, {0.19, 1, 81}, {0.5, 1, 50}, {1.5, 1, -50}, {0.5, 99, 100}};
    for (const auto& c : records)
        EXPECT_NEAR(ChallengeGrade::RemainPercent(ChallengeGrade::DamagedFraction(Record(c.Fraction, 0, c.Tid).get(), &Boss())), c.Remain, 1e-6)
            << c.Fraction << " tid " << c.Tid;
    // g from R: a threshold is reached at exactly its share.
    const std::pair<double, int> grades[] = {{100, 0}, {80.01, 0}, {80, 1}, {60.5, 1}, {60, 2}, {20, 4}, {19.9, 4}, {-50, 4}};
    for (const auto& [remain, grade] : grades) EXPECT_EQ(ChallengeGrade::Grade(Boss(), remain), grade) << remain;
    // Works on a copy so that the shared table row keeps its thresholds. With none to count, even
    // a boss at 0 per cent gives grade 0.
    ChallengeBossData none = Boss();
    none.HpGroup.clear();
    EXPECT_EQ(ChallengeGrade::Grade(none, 0), 0);
    // A missing record or a missing boss counts as no damage, so callers may pass null for either.
    EXPECT_EQ(ChallengeGrade::DamagedFraction(nullptr, &Boss()), 0);
    EXPECT_EQ(ChallengeGrade::DamagedFraction(Record(0.5).get(), nullptr), 0);
    // Points: the full bar at the left end, each threshold at its share of the width.
    const float widths[] = {100, 80, 60, 40, 20, 0};
    for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(ChallengeGrade::PointX(Boss(), i, 500), 500 * (1 - widths[i] / 100)) << i;
    // The percentage is cut after two decimals, so 0.99999 reads 99.99 and never 100 before the
    // boss is really beaten. It has no upper limit: 1.25 reads 125.
    const double percents[][2] = {{0.123456, 12.34}, {0.99999, 99.99}, {0, 0}, {1.25, 125}};
    for (const auto& p : percents) EXPECT_DOUBLE_EQ(ChallengeInformationPopup::PercentValue(p[0]), p[1]) << p[0];
}

TEST_F(ChallengeTest, ThePageShowsTheBossGaugeAndRulesAndRefreshesTheTimeLeft) {
    // The first of the five points is the start of the bar and is lit even without damage. With
    // 0.4 dealt, 60 per cent is left, which lights the thresholds 80 and 60. The gauge stops at 1
    // although 1.2 was dealt.
    const struct {
        double Fraction;
        std::vector<bool> Points;
        float Fill;
    } cases[] = {{0, {true, false, false, false, false}, 0},
                 {0.4, {true, true, true, false, false}, 0.4f},
                 {1.2, {true, true, true, true, true}, 1}};
    for (const auto& c : cases) {
        Player(Record(c.Fraction));
        StageChapterListFullPopup* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        ChallengeDungeon* page = hub->m_ChallengeDungeonPopup.Get();
        ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(page->TableData(), &Boss());
        EXPECT_EQ(page->m_TextOfTitle->GetText(), TextManager::Instance()->GetBundleText(Boss().BossDesc));
        EXPECT_EQ(Lit(page->PointSlots()), c.Points) << c.Fraction;
        EXPECT_NEAR(page->m_ImageOfGauge->FillAmount(), c.Fill, 1e-5) << c.Fraction;
        const float width = page->m_ImageOfGauge->GetTransform()->RectWidth();
        // Point 2 is the threshold at 60 per cent, so it stands 40 per cent along the bar; the
        // width is read from the live gauge.
        EXPECT_FLOAT_EQ(page->PointSlots()[2]->GetTransform()->AnchoredPosition().x, width * 0.4f);
        EXPECT_EQ(page->DamageSlots().size(), Boss().ChallengeDamageID.size());
        EXPECT_EQ(page->DamageSlots()[0]->m_TextOfPurpose->GetText(), TextManager::Instance()->GetBundleText(62221));
        UIInstanceManager::Instance()->Destroy<StageChapterListFullPopup>();
        Frame(1.0f / 60);
    }
    // Five hours before the end the page says so, and half a minute later one minute less.
    ServerClock::SetServerDT(*ChallengeGrade::EndInstant(Boss()) - 5 * 3600'000);
    StageChapterListFullPopup* hub = OpenHub();
    ChallengeDungeon* page = hub->m_ChallengeDungeonPopup.Get();
    EXPECT_EQ(page->m_TextOfRemainTime->GetText(), ChallengeGrade::RemainText(5 * 3600'000));
    // Thirty seconds on, 4 h 59 min 30 s are left and the seconds are dropped, which is why half a
    // minute is enough to change the minute shown.
    Run(30);
    EXPECT_EQ(page->m_TextOfRemainTime->GetText(), ChallengeGrade::RemainText(4 * 3600'000 + 59 * 60'000));
}

TEST_F(ChallengeTest, ASeasonThatEndedWhileThePageStaysOpenSendsEveryButtonToTheClosingMessage) {
    Player(Record(0.3));
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ChallengeDungeon* page = hub->m_ChallengeDungeonPopup.Get();
    // The clock passes the end only after the page was opened in season, so each handler has to
    // test the season again when touched and can't rely on what the page loaded.
    ServerClock::SetServerDT(*ChallengeGrade::EndInstant(Boss()) + 60'000);
    ScriptedNetwork network;
    // With requests held, an empty Sent list further down shows that the handler stopped before it
    // asked the server for anything.
    network.HoldRequests();
    for (auto touch : {&ChallengeDungeon::OnTouchGrade, &ChallengeDungeon::OnTouchMission, &ChallengeDungeon::OnTouchChallenge}) {
        (page->*touch)();
        Frame(1.0f / 60);
        CommonPopup* message = Get<CommonPopup>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_Message->GetText(), TextManager::Instance()->GetBundleText(ChallengeDungeon::kTEXT_SEASON_OVER));
        EXPECT_EQ(Get<ChallengeInformationPopup>(), nullptr);
        EXPECT_EQ(Get<BattleReadyPopup>(), nullptr);
        EXPECT_TRUE(network.Sent().empty());
        message->OnTouchConfirm();
        Run(1);
        EXPECT_EQ(Get<StageChapterListFullPopup>(), nullptr) << "the confirm closes every screen";
        // The confirm closed the old hub, so hub and page must be fetched again for the next
        // button. This hub opens while the clock is still past the end; switching to another tab
        // and back after InSeason updates the page against a running season, and only then is the
        // clock moved past the end again.
        hub = OpenHub();
        InSeason();
        hub->UpdateUI(kSTAGE_TYPE::Chapter);
        hub->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
        page = hub->m_ChallengeDungeonPopup.Get();
        ServerClock::SetServerDT(*ChallengeGrade::EndInstant(Boss()) + 60'000);
    }
}

TEST_F(ChallengeTest, TheRewardTabShowsTheEarnedRewardAndEachTierAndTheMissionTabTheSeasonsMissions) {
    const struct {
        double Fraction;
        int Grade;
        std::vector<bool> Rewarded;
    } cases[] = {{0, 0, {false, false, false, false}}, {0.2, 1, {true, false, false, false}}, {0.65, 3, {true, true, true, false}},
                 {1.1, 4, {true, true, true, true}}};
    for (const auto& c : cases) {
        auto* popup = PrefabCreator::CreateBundleSUI<ChallengeInformationPopup>([&c](ChallengeInformationPopup* p) {
            // The record's stored grade is left at 0 in each case, so the colours and marks
            // checked below must come from the damage: 0.65 leaves 35 per cent, which is grade 3.
            p->UpdateUI(Record(c.Fraction), ChallengeInformationPopup::kTAB_TYPE::Reward);
        });
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->m_ObjectOfReward->ActiveSelf());
        EXPECT_FALSE(popup->m_ObjectOfMission->ActiveSelf());
        EXPECT_EQ(popup->m_TextOfPercent->GetText(),
                  TextManager::Instance()->GetBundleTextFormating(324035, {ChallengeInformationPopup::PercentValue(c.Fraction)}));
        EXPECT_EQ(popup->m_TextOfPercent->GetColor(), ChallengeDungeon::GetPercentTextColor(c.Grade));
        EXPECT_EQ(popup->m_ImageOfGradeBlur->GetColor(), ChallengeDungeon::GetGradeBlurColor(c.Grade));
        EXPECT_EQ(popup->m_TextOfRewardedItem->GetSceneObject()->ActiveSelf(), c.Grade > 0);
        // The quantity adds up the tiers reached. With 0.2 dealt, 80 per cent is left and the text
        // says 300; with 1.1 dealt it says 300 + 200 + 100 + 50 = 650. Below grade 1 the text is
        // hidden, so its content isn't checked.
        if (c.Grade > 0) {
            EXPECT_EQ(popup->m_TextOfRewardedItem->GetText(),
                      TextManager::Instance()->GetBundleTextFormating(324036, {Boss().RewardItemQty(100 - 100 * c.Fraction)}));
        }
        ASSERT_EQ(popup->RewardSlots().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            ChallengeGradeRewardSlot* tier = popup->RewardSlots()[i].Get();
            EXPECT_EQ(tier->Grade(), static_cast<int>(i) + 1);
            // Only the tier of the current grade is marked as current. Grade 0 gives index -1,
            // which matches no tier. The reward marks below differ in that they stay on for the
            // lower tiers as well.
            EXPECT_EQ(tier->m_ObjectOfCurrent->ActiveSelf(), static_cast<int>(i) == c.Grade - 1) << c.Fraction << " " << i;
            ASSERT_EQ(tier->Rewards().size(), 2u);
            for (const auto& reward : tier->Rewards()) EXPECT_EQ(reward->m_ObjectOfCurrent->ActiveSelf(), c.Rewarded[i]) << c.Fraction << " " << i;
        }
        EXPECT_EQ(popup->RewardSlots()[0]->Rewards()[1]->m_TextOfQty->GetText(), "300");
        UIInstanceManager::Instance()->Destroy<ChallengeInformationPopup>();
        Frame(1.0f / 60);
    }
    EXPECT_NEAR(Boss().RewardItemQty(35), 600, 0) << "300 + 200 + 100";
    EXPECT_EQ(ChallengeGrade::Grade(Boss(), 35), 3);

    // The missions of the season's first parameter, in table order; none without a boss.
    std::vector<int> season;
    for (const MissionData* row : ChallengeInformationPopup::SeasonMissions(&Boss())) season.push_back(row->Index);
    EXPECT_EQ(season, (std::vector<int>{50001, 50002}));
    EXPECT_TRUE(ChallengeInformationPopup::SeasonMissions(nullptr).empty());
    ChallengeBossData other = Boss();
    // Changing the season on a copied row is enough to empty the list, so the missions are matched
    // by the row's Season value and not by which boss object is passed.
    other.Season = 2;
    EXPECT_TRUE(ChallengeInformationPopup::SeasonMissions(&other).empty());
    Player(Record(0.2));
    auto* popup = PrefabCreator::CreateBundleSUI<ChallengeInformationPopup>(
        [](ChallengeInformationPopup* p) { p->UpdateUI(Record(0.2), ChallengeInformationPopup::kTAB_TYPE::Mission); });
    ASSERT_NE(popup, nullptr);
    Frame(1.0f / 60);
    EXPECT_FALSE(popup->m_ObjectOfReward->ActiveSelf());
    EXPECT_TRUE(popup->m_ObjectOfMission->ActiveSelf());
    EXPECT_EQ(popup->m_ScrollOfMission->TotalCount(), 2);
}

TEST_F(ChallengeTest, ClaimAllWithNothingToClaimSendsNothingAndStillRefreshesTheBadges) {
    Player(Record(0.2));
    ScriptedNetwork network;
    network.HoldRequests();
    auto* popup = PrefabCreator::CreateBundleSUI<ChallengeInformationPopup>(
        [](ChallengeInformationPopup* p) { p->UpdateUI(Record(0.2), ChallengeInformationPopup::kTAB_TYPE::Mission); });
    ASSERT_NE(popup, nullptr);
    // The refresh list belongs to a singleton and may already hold entries, so the test counts
    // from its present size and expects exactly one more.
    const size_t before = RedDotManager::Instance()->LocalRefreshes().size();
    popup->OnTouchRewardAll();
    Frame(1.0f / 60);
    EXPECT_TRUE(network.Sent().empty());
    ASSERT_EQ(RedDotManager::Instance()->LocalRefreshes().size(), before + 1);
    EXPECT_EQ(RedDotManager::Instance()->LocalRefreshes().back(), static_cast<int>(RedDotManager::Achievement));
    // A claimed reward's notice rebuilds the list.
    popup->Notify(ChallengeInformationPopup::kNOTIFY::ReceivedReward);
    EXPECT_EQ(popup->ReceivedNotices().size(), 1u);
    EXPECT_EQ(popup->m_ScrollOfMission->TotalCount(), 2);
}

TEST_F(ChallengeTest, TheTwoShortcutsOpenTheRewardTabAndAfterTheListRequestTheMissionTab) {
    // The table source has to be in place before Initialization, which follows at once. It is
    // static as well, so the last line of the test sets it back to null.
    ShortcutManager::SetTable(ShortcutActions::Initialization);
    ShortcutManager::Instance()->Initialization();
    Player(Record(0.45, 2));
    ScriptedNetwork network;
    network.HoldRequests();
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    EXPECT_TRUE(shortcuts->IsValidShortcut(410100, {}));
    shortcuts->MoveToAcquireLocation(410100, {});
    Frame(1.0f / 60);
    ChallengeInformationPopup* popup = Get<ChallengeInformationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TabType(), ChallengeInformationPopup::kTAB_TYPE::Reward);
    // Tiers are stored from index 0, so grade 2 is slot 1. The damage agrees with it: 0.45 dealt
    // leaves 55 per cent, past 80 and 60.
    EXPECT_TRUE(popup->RewardSlots()[1]->m_ObjectOfCurrent->ActiveSelf()) << "the record's grade 2";
    UIInstanceManager::Instance()->Destroy<ChallengeInformationPopup>();
    Frame(1.0f / 60);

    shortcuts->MoveToAcquireLocation(410200, {});
    Frame(1.0f / 60);
    EXPECT_EQ(Get<ChallengeInformationPopup>(), nullptr) << "not before the list's answer";
    ASSERT_EQ(network.Pending().size(), 1u);
    // The second argument makes the held request fail. The popup must open regardless, because the
    // mission tab waits for an answer and not for a success.
    network.Answer("", true);
    Frame(1.0f / 60);
    popup = Get<ChallengeInformationPopup>();
    ASSERT_NE(popup, nullptr) << "the list opens on a failed request too";
    EXPECT_EQ(popup->TabType(), ChallengeInformationPopup::kTAB_TYPE::Mission);
    EXPECT_EQ(popup->Missions().size(), 2u);
    // Without the challenge's stage cleared neither shortcut counts.
    Clears({});
    EXPECT_FALSE(shortcuts->IsValidShortcut(410100, {}));
    ShortcutManager::SetTable(nullptr);
}

// ---- Count-up -----------------------------------------------------------------------

class ChallengeCountUpTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        RegisterBattlePopupTemplates();
        // The battle state gets the season boss's own stage before a popup is created. It is a
        // pointer into the tables, so the tear-down has to clear it.
        GameInfoBase::Instance()->m_StageSeqData = Tables().GetStageSeqData(Boss().StageSeqID);
    }
    void TearDown() override {
        // HasInstance keeps the tear-down from creating the singleton just to clear it. The
        // pointer is dropped before the base tear-down runs, and the popup is destroyed here too
        // in case a failed assertion left the test early.
        if (GameInfoBase::HasInstance()) GameInfoBase::Instance()->m_StageSeqData = nullptr;
        UIInstanceManager::Instance()->Destroy<ChallengeRewardPopup>();
        Frame(1.0f / 60);
        ChallengeTest::TearDown();
    }
};

TEST_F(ChallengeCountUpTest, TheCountUpMarksTheGradesThisBattleNewlyReachedAndTotalsTheirRewards) {
    // Only grades above the earlier best are paid. From 0.3 (70 left, grade 1) to 0.65 (35 left,
    // grade 3) the count is 200 + 100 = 300. A record with tid 99 is treated like none, so its
    // grade 4 lights nothing at the start.
    const struct {
        const char* What;
        std::shared_ptr<UserChallengeInfo> Before;
        double Damage;  // this battle's share of the boss's hit points
        std::vector<bool> AtStart;
        std::vector<bool> AtEnd;
        int Count;  // -1: no count shown
        // The grade of this battle alone: 0.3 after a best of 0.45 still shows grade 1, though two
        // points stay lit.
        int Grade;
    } cases[] = {
        {"first damage past the first threshold", nullptr, 0.3, {false, false, false, false}, {true, false, false, false}, 300, 1},
        {"not beating the best", Record(0.45, 2), 0.3, {true, true, false, false}, {true, true, false, false}, -1, 1},
        {"past two more thresholds", Record(0.3, 1), 0.65, {true, false, false, false}, {true, true, true, false}, 300, 3},
        {"a total kill", nullptr, 1.4, {false, false, false, false}, {true, true, true, true}, 650, 4},
        {"past the last threshold", nullptr, 0.85, {false, false, false, false}, {true, true, true, true}, 650, 4},
        {"a record of an earlier season", Record(0.9, 4, 99), 0.3, {false, false, false, false}, {true, false, false, false}, 300, 1},
    };
    for (const auto& c : cases) {
        auto clear = std::make_shared<ClearData>();
        // The share is taken from the clear record's own totals, so 0.3 means 300 of 1000 here and
        // the hit points in the boss table play no part.
        clear->totalHP = 1000;
        clear->totalDamage = c.Damage * 1000;
        auto* popup = PrefabCreator::CreateBundleSUI<ChallengeRewardPopup>(
            [&](ChallengeRewardPopup* p) { p->InitData(true, true, clear, c.Before); });
        ASSERT_NE(popup, nullptr) << c.What;
        EXPECT_TRUE(popup->m_WinObj->ActiveSelf());
        popup->OnTouchWinLose();
        EXPECT_FALSE(popup->m_WinObj->ActiveSelf());
        ASSERT_EQ(popup->PointSlots().size(), 4u) << c.What;
        // Read before a frame has run, so these are the marks carried over from the earlier
        // record. The no-reward object is on at this moment even in the cases that earn something;
        // only the end of the count-up decides it.
        EXPECT_EQ(Lit(popup->PointSlots()), c.AtStart) << c.What;
        EXPECT_TRUE(popup->m_NoRewardObj->ActiveSelf()) << c.What;
        Run(1);
        // Progress is 0 both before the start and after the end. Seeing it above 0 after one
        // second proves that the 0 read three seconds later means finished and not never started.
        EXPECT_GT(popup->TweenProgress(), 0) << c.What;
        Run(3);
        EXPECT_EQ(popup->TweenProgress(), 0) << c.What << ": the count-up ended";
        EXPECT_EQ(Lit(popup->PointSlots()), c.AtEnd) << c.What;
        EXPECT_EQ(popup->ShownGrade(), c.Grade) << c.What;
        EXPECT_EQ(popup->m_NoRewardObj->ActiveSelf(), c.Count < 0) << c.What;
        EXPECT_EQ(popup->m_TextOfRewardCount->GetSceneObject()->ActiveSelf(), c.Count >= 0) << c.What;
        if (c.Count >= 0) {
            EXPECT_EQ(popup->m_TextOfRewardCount->GetText(), TextManager::Instance()->GetBundleTextFormating(324036, {c.Count})) << c.What;
        }
        // Unlike the information popup, the count-up caps the share at 1 before cutting it to two
        // decimals: 1.4 reads 100 here, where PercentValue would give 140.
        EXPECT_EQ(popup->m_TextOfPercent->GetText(),
                  TextManager::Instance()->GetBundleTextFormating(324035, {std::trunc(std::min(c.Damage, 1.0) * 10000) * 0.01}))
            << c.What;
        EXPECT_NEAR(popup->m_ImageOfGauge->FillAmount(), std::min(c.Damage, 1.0), 1e-4) << c.What;
        UIInstanceManager::Instance()->Destroy<ChallengeRewardPopup>();
        Frame(1.0f / 60);
    }
    EXPECT_DOUBLE_EQ(ChallengeRewardPopup::Lerp(2, 4, 0.5), 3);
    // The factor is clamped to the range 0 to 1, so a frame that overshoots the end lands on the
    // target value and not beyond it.
    EXPECT_DOUBLE_EQ(ChallengeRewardPopup::Lerp(2, 4, 1.5), 4);
    EXPECT_DOUBLE_EQ(ChallengeRewardPopup::Lerp(2, 4, -1), 2);
}

TEST_F(ChallengeCountUpTest, AClearRecordWithoutTheBossesHitPointsCountsNoDamage) {
    auto clear = std::make_shared<ClearData>();
    // totalHP is deliberately not set, so the 500 damage has nothing to be a share of. The popup
    // must then settle on grade 0 with no point lit, instead of treating it as a total kill.
    clear->totalDamage = 500;
    auto* popup = PrefabCreator::CreateBundleSUI<ChallengeRewardPopup>([&](ChallengeRewardPopup* p) { p->InitData(false, true, clear, nullptr); });
    ASSERT_NE(popup, nullptr);
    popup->OnTouchWinLose();
    Run(4);
    EXPECT_EQ(Lit(popup->PointSlots()), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(popup->m_NoRewardObj->ActiveSelf());
    EXPECT_EQ(popup->ShownGrade(), 0);
}

} // namespace
