/*
 * Tests the challenge panel of the battle HUD: the grade worked out from the boss's hit points,
 * the queue of toasts for matching damage rules, and the warning banner that hides itself. The
 * fixture starts a real challenge battle and then points the panel at its own copy of the season
 * data. Tests rewrite the thresholds and rule ids in that copy, call the panel, and read back
 * colours, texts and visibility while simulated frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/battle/HudQueries.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UnitFixture.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/render/ColorHelper.h"

namespace {

// Fully opaque, in the same colour type the panel's widgets hold, so the two can be compared
// directly.
engine::Color Hex(const char* hex) { return ColorHelper::HexToColor(hex, 255).ToColor(); }

// The challenge stage 401001 (the boss 19003 alone) with the four sample
// espers, its panel shown as the HUD shows it on a challenge stage.
class ChallengePanelTest : public UnitTest {
protected:
    // The order matters: the HUD panel is read after the battle has started, and SetChallengeData
    // has to fill the season before it can be copied.
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(401001, {10101, 10102, 10105, 10107});
        LoadBundleTexts();
        panel = hud->m_UIBattleHudChallenge.Get();
        ASSERT_NE(panel, nullptr);
        panel->GetSceneObject()->SetActive(true);
        panel->SetChallengeData();
        ASSERT_NE(panel->m_ChallengeData, nullptr);
        season = *panel->m_ChallengeData;
        // From here the panel reads the fixture's copy, so a test can change thresholds and rules
        // without touching the loaded data. Assigning to season takes effect on the panel's next
        // read, with no further call.
        panel->m_ChallengeData = &season;
        seorin = Characters().GetUnitCuid(10101, true);
        boss = Characters().GetUnitCuid(19003, false);
        ASSERT_TRUE(seorin && boss);
    }
    // Wraps each number in a group of its own, the shape both the thresholds and the rule ids
    // take: {80, 50} becomes two groups and not one of two values.
    static std::vector<ChallengeBossData::GroupData> Groups(std::vector<int> values) {
        std::vector<ChallengeBossData::GroupData> groups;
        for (int v : values) groups.push_back({v});
        return groups;
    }
    // The toast texts shown from now until the sequence ends, one per showing.
    std::vector<std::string> ToastsShown(double seconds = 8) {
        std::vector<std::string> shown;
        bool was = false;
        const double end = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() < end) {
            const bool is = hud::Shown(panel->ChallengeEnforceToastPopup.Get());
            // Counts only the change from hidden to shown, so a toast that stays up for many
            // frames is listed once. One already visible when sampling starts is listed too,
            // because was begins as false.
            if (is && !was) shown.push_back(panel->TextChallengeEnforceToastPopup->GetText());
            was = is;
            Frame(kFRAME);
        }
        return shown;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }

    UIBattleHudChallenge* panel = nullptr;
    ChallengeBossData season;
    UnitBase* seorin = nullptr;
    UnitBase* boss = nullptr;
};

TEST_F(ChallengePanelTest, TheGradeCountsTheThresholdsTheBossIsAtOrBelow) {
    MakeActor(seorin);
    // With no damage rules the grade updates below have no toast to queue.
    season.ChallengeDamageID = {};
    struct Case {
        std::vector<int> thresholds;
        float hpPercent;
        int grade;
    };
    // The grade is the number of thresholds at or above the boss's percentage. At 55 only 80
    // counts, giving 1; exactly 50 counts both 80 and 50, giving 2; at 100 none does.
    for (const Case& c : std::vector<Case>{{{80, 50, 20}, 55, 1},
                                           {{80, 50, 20}, 50, 2},
                                           {{80, 50, 20}, 10, 3},
                                           {{80, 50, 20}, 100, 0},
                                           {{80, 60, 40, 20, 10}, 5, 5}}) {
        season.HpGroup = Groups(c.thresholds);
        // A colour set beforehand, so that a background the panel failed to repaint does not pass
        // by keeping the previous case's colour.
        panel->m_challengeGradeiconBg->ColorA = Hex("#123456");
        panel->SetChallengeGrade(boss, c.hpPercent);
        EXPECT_EQ(UIBattleHudChallenge::GradeOf(&season, c.hpPercent), c.grade) << c.hpPercent;
        // A grade without an entry in the colour table is expected to paint both ends of the
        // gradient clear.
        const auto colors = panel->kGRADE_COLOR.find(c.grade);
        const engine::Color a = colors == panel->kGRADE_COLOR.end() ? engine::Color::Clear() : colors->second.first;
        const engine::Color b = colors == panel->kGRADE_COLOR.end() ? engine::Color::Clear() : colors->second.second;
        EXPECT_EQ(panel->m_challengeGradeiconBg->ColorA, a) << c.hpPercent;
        EXPECT_EQ(panel->m_challengeGradeiconBg->ColorB, b) << c.hpPercent;
        EXPECT_EQ(panel->TextGrade->GetText(), "Grade");
    }
    EXPECT_EQ(panel->kGRADE_COLOR.at(0).first, Hex("#828282"));
    EXPECT_EQ(panel->kGRADE_COLOR.at(3).second, Hex("#AE57D2"));

    // An esper's hit points never move the grade.
    season.HpGroup = Groups({80, 50, 20});
    panel->SetChallengeGrade(boss, 10);
    // Taken as the boss's, 100 percent would drop the grade to 0, so keeping the colour of grade 3
    // shows the unit was ignored.
    panel->SetChallengeGrade(seorin, 100);
    EXPECT_EQ(panel->m_challengeGradeiconBg->ColorA, panel->kGRADE_COLOR.at(3).first);
}

TEST_F(ChallengePanelTest, EveryGradeUpdateQueuesTheActorsDamageToastsAtMostFour) {
    MakeActor(seorin);
    // Six copies of the rule on Seorin's attacks.
    season.ChallengeDamageID = Groups({1, 1, 1, 1, 1, 1});
    season.HpGroup = Groups({80, 50, 20});
    panel->SetChallengeGrade(boss, 70);
    EXPECT_TRUE(panel->challengeEnforceInfoIconEffect->ActiveSelf());
    const std::vector<std::string> shown = ToastsShown();
    // Six rules match, but only four toasts are shown; the other two are dropped and not delayed,
    // since sampling runs until the sequence has ended.
    EXPECT_EQ(shown, std::vector<std::string>(4, Text(62221)));
    EXPECT_FALSE(panel->challengeEnforceInfoIconEffect->ActiveSelf());
    EXPECT_FALSE(panel->IsPlayingToast());

    // The damage rules do not answer a debuff-chance call, nor another esper's turn.
    panel->SetChallengeGradeToastPopup(2);
    MakeActor(Characters().GetUnitCuid(10102, true));
    panel->SetChallengeGradeToastPopup(1);
    // One empty result answers for both calls above: the one of the other kind during Seorin's
    // turn, and the one of the damage kind while 10102 acts.
    EXPECT_TRUE(ToastsShown(2).empty());
}

TEST_F(ChallengePanelTest, AnEsperMatchingAnElementRuleAndATeamRuleGetsBothToasts) {
    // Seorin is of element 1 (rule 2) and team 1 (rule 3); rule 1 concerns Seorin too but is not listed.
    MakeActor(seorin);
    season.ChallengeDamageID = Groups({2, 3});
    panel->SetChallengeGradeToastPopup(1);
    // The texts come in the order of the rule ids in the season's list.
    EXPECT_EQ(ToastsShown(), (std::vector<std::string>{Text(62222), Text(62223)}));

    // A call while the sequence runs refills its queue, and the running sequence shows the new texts.
    season.ChallengeDamageID = Groups({2});
    panel->SetChallengeGradeToastPopup(1);
    // Long enough for the first toast to be up before the queue is refilled.
    RunFor(0.2);
    season.ChallengeDamageID = Groups({3, 3});
    panel->SetChallengeGradeToastPopup(1);
    // The first text belongs to the toast already on screen. The two after it come from the
    // refilled queue, where the repeated rule 3 gives its text twice.
    EXPECT_EQ(ToastsShown(), (std::vector<std::string>{Text(62222), Text(62223), Text(62223)}));
}

// The hide timer belongs to the first warning. A second one changes colours and text at once but
// does not start the second over.
TEST_F(ChallengePanelTest, ASecondWarningWithinASecondRecoloursTheBannerThatTheFirstStillHides) {
    panel->SetChallengeGradeTurnAllam(3, 62221);
    EXPECT_TRUE(hud::Shown(panel->ChallengeTurnAllam.Get()));
    EXPECT_EQ(panel->TextWarning->GetText(), "WARNING");
    EXPECT_EQ(panel->TextContent->GetText(), Text(62221));
    EXPECT_EQ(panel->m_challengeTurnAllamBg->ColorB, Hex("#FF0000"));
    EXPECT_EQ(panel->SpriteLeftBar->GetColor(), Hex("#FF0000"));
    EXPECT_EQ(panel->LeftEffect[0]->GetColor(), Hex("#990B0E"));
    // Half way through the first warning's second, so the two possible hiding times, 1.0 and 1.5
    // seconds, lie well apart.
    RunFor(0.5);
    panel->SetChallengeGradeTurnAllam(1, 62222);
    EXPECT_TRUE(hud::Shown(panel->ChallengeTurnAllam.Get()));
    EXPECT_EQ(panel->TextContent->GetText(), Text(62222));
    EXPECT_EQ(panel->m_challengeTurnAllamBg->ColorA, Hex("#041228"));
    EXPECT_EQ(panel->TextWarning->GetColor(), Hex("#6285CB"));
    EXPECT_EQ(panel->RightEffect[2]->GetColor(), Hex("#081730"));
    // Now at 0.95 seconds, just before the first warning's end; the next step reaches 1.05, where
    // the banner must be gone although the second warning is only 0.55 seconds old.
    RunFor(0.45);
    EXPECT_TRUE(hud::Shown(panel->ChallengeTurnAllam.Get()));
    RunFor(0.1);
    EXPECT_FALSE(hud::Shown(panel->ChallengeTurnAllam.Get())) << "hidden a second after the first warning";

    // Another type recolours the background alone and keeps the texts.
    panel->SetChallengeGradeTurnAllam(7, 62223);
    EXPECT_EQ(panel->m_challengeTurnAllamBg->ColorB, Hex("#204B93"));
    EXPECT_EQ(panel->TextWarning->GetColor(), Hex("#6285CB"));
    // Still the text of the previous warning, although 62223 was passed.
    EXPECT_EQ(panel->TextContent->GetText(), Text(62222));
}

} // namespace
