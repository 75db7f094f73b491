/*
 * Checks the numbers behind an exploration and the two widgets that show them. A reward is the
 * base amount times the multiplier of the time slot times the team's bonus, rounded down; the
 * preview recalculates it when the slot or the team changes. The timer turns the remaining time
 * into a text and a gauge and reports its end through a callback. The widgets are put together by
 * hand, and time moves when a test runs a frame.
 */
#include <gtest/gtest.h>

#include "ExplorationFixture.h"
#include "client/data/tables/ExplorationUtil.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "engine/animation/Animation.h"

namespace {

constexpr int kGEM = 1002001;

// The time slot multiplies the base of 60 by 1, 2 or 4 for slots 0, 1 and 3. The bonus is counted
// in ten-thousandths and 500 are added for a matching member, so three matches give 1500 and a
// factor of 1.15.
TEST_F(ExplorationTest, ExpectedRewardsFollowTheSinglePrecisionFormula) {
    struct Case {
        const char* name;
        int area, slot;
        std::vector<const ActorData*> team;
        int quantity;
        float buff;
    };
    // In the second case a base of 5 doubles to 10, and 10 x 1.15 is 11.5, which is cut to 11. In
    // the first, double precision could give 63, so the product has to stay in float.
    const Case cases[] = {
        // 1.05f x 60 is 62.999996 in single precision.
        {"bonus 500, one time, 60", 1, 0, Team({10101, 0, 0, 0}), 62, 1.05f},
        {"bonus 1500, twice, 5: floor of 11.5", 2, 1, Team({10101, 10102, 10103, 0}), 11, 1.15f},
        {"element and team both matching count once", 1, 0, Team({10101, 10103, 10103, 10103}), 62, 1.05f},
        {"empty slots never count", 1, 0, Team({0, 0, 0, 0}), 60, 1.0f},
        {"no match: the duration's multiplier alone", 1, 1, Team({10103, 10104, 10106, 0}), 120, 1.0f},
        {"the last slot's multiplier is the string value", 1, 3, Team({10103}), 240, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The factor comes back through this reference. Starting from 0 makes a call that leaves
        // it untouched fail, since the lowest expected value is 1.
        float buff = 0;
        EXPECT_EQ(ExplorationUtil::CalcExploreReward(c.area, c.slot, c.team, buff), (std::vector<std::pair<int, int>>{{kGEM, c.quantity}}));
        EXPECT_FLOAT_EQ(buff, c.buff);
    }
}

// Wires just the two buttons and the time text by hand, then steps to both sides and reads the
// state of the buttons, the hours and the reward after the steps.
TEST_F(ExplorationTest, TheStepperRunsOverEverySlotIncludingTheStringOne) {
    auto* preview = engine::SceneObject::CreateUI("Preview")->AddComponent<ExplorationPreview>();
    auto button = [](const char* name) { return engine::Ref<engine::Button>(engine::SceneObject::CreateUI(name)->AddComponent<engine::Button>()); };
    preview->m_IncreaseButton = button("Increase");
    preview->m_DecreaseButton = button("Decrease");
    preview->m_TimeText = engine::SceneObject::CreateUI("Time")->AddComponent<engine::Text>();
    ASSERT_EQ(Tables().MaxExploreTimeIndex(), 3) << "three values: slots 0 to 3";

    // None of these espers matches area 1, so the bonus stays at 1 and the rewards show the slot
    // alone: 60 x 4 is 240 in the last slot and 60 x 3 is 180 in the one before.
    preview->UpdateUI(0, Area(1), Team({10103, 10104, 10106, 0}), false);
    EXPECT_FALSE(preview->m_DecreaseButton->IsInteractable());
    EXPECT_TRUE(preview->m_IncreaseButton->IsInteractable());
    EXPECT_EQ(preview->m_TimeText->GetText(), "4 hours");
    // Three steps reach the last slot from slot 0; the two further presses must not move past it.
    for (int i = 0; i < 5; ++i) preview->OnTouchIncreaseTimeIndex();
    EXPECT_EQ(preview->TimeIndex(), 3) << "clamped at the last slot";
    EXPECT_EQ(preview->m_TimeText->GetText(), "24 hours");
    EXPECT_FALSE(preview->m_IncreaseButton->IsInteractable());
    EXPECT_TRUE(preview->m_DecreaseButton->IsInteractable());
    ASSERT_EQ(preview->RewardItems().size(), 1u);
    EXPECT_EQ(preview->RewardItems()[0]->m_ItemCount->GetText(), "240");
    preview->OnTouchDecreaseTimeIndex();
    EXPECT_EQ(preview->RewardItems()[0]->m_ItemCount->GetText(), "180");
}

// Follows one preview through a changing team, slot and area. The animation belongs to the moment
// the fourth place is filled, and the preview remembers for which area it has played.
TEST_F(ExplorationTest, RewardsLightUpOncePerAreaWhenTheTeamIsComplete) {
    auto* preview = engine::SceneObject::CreateUI("Preview")->AddComponent<ExplorationPreview>();
    preview->IsUsingRewardSlotTag = true;
    // The icon is looked up again at each use, so no pointer to it is held over a call of
    // UpdateUI.
    auto icon = [&]() -> RewardItem& { return *preview->RewardItems().at(0).Get(); };
    auto playing = [&] { return icon().m_Animation->IsPlaying(ExplorationPreview::kANIMATION_REWARD_ON); };
    auto tagShown = [&](const char* tag) { return icon().CacheTransform()->Find(tag)->GetSceneObject()->ActiveSelf(); };
    auto pictureScale = [&] { return icon().CacheTransform()->Find("ItemIcon")->LocalScale().x; };

    preview->UpdateUI(0, Area(1), Team({10101, 10102, 10103, 0}), true);
    EXPECT_TRUE(tagShown("Tag_DoneBG"));
    EXPECT_FALSE(playing());
    EXPECT_FLOAT_EQ(pictureScale(), 0.8f) << "resting at the first frame";

    preview->UpdateUI(0, Area(1), Team({10101, 10102, 10103, 10104}), true);
    EXPECT_TRUE(tagShown("Tag_Effect"));
    EXPECT_TRUE(playing()) << "the fourth member turns the rewards on";
    // Half a second is enough for the animation to reach its end, where the picture has grown from
    // 0.8 to full size.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f);

    // Only the time slot changes here. The rewards stay lit, so the icon must stand at the last
    // frame at once instead of running or falling back to the first.
    preview->UpdateUI(1, Area(1), Team({10101, 10102, 10103, 10104}), true);
    EXPECT_FALSE(playing()) << "played once for this area";
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f) << "at the last frame";

    // Marking the slots dirty makes the preview forget that this area has played, and the same
    // team and slot start the animation again.
    preview->RewardSlotSetDirty();
    preview->UpdateUI(1, Area(1), Team({10101, 10102, 10103, 10104}), true);
    EXPECT_TRUE(playing());
    // Lets the running animation finish, so that the next check can only see one started by the
    // change of area.
    Frame(0.5f);
    preview->UpdateUI(1, Area(2), Team({10101, 10102, 10103, 10104}), true);
    EXPECT_TRUE(playing()) << "another area plays again";
}

// Both functions are static and need no widget. In the first case 10925 of 14400 seconds are left,
// so the gauge stands at about 0.24; in the second more time is left than the slot has, and the
// fill stops at 0.
TEST_F(ExplorationTest, TimerTextCountsWholeHoursAndTheGaugeTheShareGone) {
    struct Case {
        int64_t rest;
        float hours;
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {3 * kHOUR + 2 * 60'000 + 5'000, 4, "3:02:05", 1 - (3 * 3600 + 125) / 3600.0f / 4},
        // Days are not dropped: 25 h 3 min is 25 hours, not 1.
        {25 * kHOUR + 3 * 60'000, 24, "25:03:00", 0},
        {kHOUR, 0, "1:00:00", 1},  // a 0-hour slot: full, no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExplorationTimer::RestTimeText(c.rest), c.text);
        EXPECT_NEAR(ExplorationTimer::GaugeFill(c.rest, c.hours), c.fill, 1e-6);
    }
}

TEST_F(ExplorationTest, TheTimerTicksUntilTheEndAndTellsItOnce) {
    engine::SceneObject* widget = engine::SceneObject::CreateUI("Timer");
    auto* timer = widget->AddComponent<ExplorationTimer>();
    timer->m_TimeText = engine::SceneObject::CreateUI("Time", widget->GetTransform())->AddComponent<engine::Text>();
    auto* gauge = engine::SceneObject::CreateUI("Gauge", widget->GetTransform())->AddComponent<engine::Image>();
    timer->m_Gauges.push_back(gauge);
    std::vector<int> completed;
    // Collects the areas in a list, so a second report of the same end would show as a second
    // entry.
    timer->OnCompleteExplore = [&](const ExploreData& area) { completed.push_back(area.Index); };

    EXPECT_FALSE(timer->TryProcessTimer(&Area(2))) << "no record";
    EXPECT_FALSE(widget->ActiveSelf());
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 2'500);
    ASSERT_TRUE(timer->TryProcessTimer(&Area(1)));
    EXPECT_TRUE(widget->ActiveSelf());
    // The text is checked after one frame. A little under 2.5 seconds are left by then, and the
    // part of a second is dropped.
    Frame();
    EXPECT_EQ(timer->m_TimeText->GetText(), "0:00:02");
    EXPECT_GT(gauge->FillAmount(), 0.99f);
    ASSERT_TRUE(timer->TryProcessTimer(&Area(1))) << "a second call keeps the one routine";
    // These 180 frames run well past the 2.5 seconds, which leaves room for a second report if the
    // timer kept ticking after the first.
    for (int i = 0; i < 60 * 3; ++i) Frame();
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_FALSE(widget->ActiveSelf());
    EXPECT_FALSE(timer->IsTicking());
}

} // namespace
