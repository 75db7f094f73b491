/*
 * Drives the battle's pause popup against a scripted network and checks its texts, its settings
 * controls and its ways out of the battle. Each test calls Begin, which parks a battle at time
 * scale 0 with the popup on top, then moves the popup's widgets or calls its handlers directly.
 * Outgoing requests are held, so a test can look at what was sent before it answers. Time scale,
 * sound volumes, preferences and the WinStage flag outlive a single popup, so tests put the ones
 * they depend on into a known state first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/SettingManager.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/battle/UnitFixture.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Preferences.h"
#include "support/ScriptedNetwork.h"

namespace {

// The pause popup over a parked battle, opened as the HUD opens it: created
// from the pack, initialised with the stage row, the time scale at 0.
class PausePopupTest : public UnitTest {
protected:
    // The network holds requests before the popup exists, so nothing it sends can be answered
    // unasked. The time scale drops to 0 last, once battle, texts and popup are set up. A failed
    // ASSERT_NE leaves only this helper, not the calling test.
    void Begin(int stageId, std::vector<int> formation = {10101, 10102, 10105, 10107}) {
        StartBattle(stageId, std::move(formation));
        LoadBundleTexts();
        network.HoldRequests();
        pause = PrefabCreator::CreateBundleSUI<UIBattleHudPause>();
        ASSERT_NE(pause, nullptr);
        pause->Initialize(Info().m_StageSeqData);
        engine::Time::SetTimeScale(0);
    }
    // The time scale is global, so it goes back to 1 here; otherwise the next test would start
    // with a stopped clock.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        UnitTest::TearDown();
    }
    // Feeds tutorial groups 1 to 9 through the user data parser. A give-up is refused until the
    // GameStart trigger counts as cleared, so tests that expect a request call this first.
    static void ClearGameStartTutorial() {
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"tutorialList":[{"groupId":1},{"groupId":2},{"groupId":3},{"groupId":4},{"groupId":5},{"groupId":6},{"groupId":7},{"groupId":8},{"groupId":9}]})"));
        ASSERT_TRUE(DataManager::Instance()->IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE::GameStart));
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : network.Sent()) paths.push_back(ScriptedNetwork::Path(request));
        return paths;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }

    ScriptedNetwork network;
    UIBattleHudPause* pause = nullptr;
};

TEST_F(PausePopupTest, TheStageLineFollowsTheBattleType) {
    Begin(101002);
    TableManager* tables = TableManager::Instance();
    const StageSeqData* normal = tables->GetStageSeqData(101002);
    const StageSeqData* daily = tables->GetStageSeqData(301001);
    const StageSeqData* challenge = tables->GetStageSeqData(401001);
    ASSERT_TRUE(normal && daily && challenge);
    // Only BattleType differs in these two copies, so a different line can come from nothing but
    // the type. The popup keeps a pointer to its row, so the copies have to live as long as the
    // loop.
    StageSeqData hard = *normal;
    hard.BattleType = StageSeqData::kTYPE::MainHard;
    StageSeqData event = *normal;
    event.BattleType = StageSeqData::kTYPE::Event;
    const StageChapterGroupData* group = tables->GetStageGroupDataBySequenceIndex(101002);
    ASSERT_NE(group, nullptr);
    // A daily stage's line names its dungeon too, and that name is not in the stage row: it is
    // reached from the stage group's SubGroup through the upper main group.
    const DungeonMainGroupData* dungeon = tables->GetDungeonMainGroupData(
        TableManager::SubToUpperMainGroup(tables->GetDungeonStageGroupData(301001)->SubGroup));
    ASSERT_NE(dungeon, nullptr);
    TextManager* texts = TextManager::Instance();
    struct Case {
        const StageSeqData* stage;
        std::string line;
    };
    const std::string name = Text(normal->Index_DESC);
    for (const Case& c : std::vector<Case>{
             {normal, texts->GetBundleTextFormating(357050, {group->StageMainGroup, group->StageSubGroup, name})},
             {&hard, texts->GetBundleTextFormating(357051, {group->StageMainGroup, group->StageSubGroup, name})},
             {daily, texts->GetBundleTextFormating(357052, {Text(dungeon->Index_DESC), Text(daily->Index_DESC)})},
             {challenge, texts->GetBundleTextFormating(357053, {Text(challenge->Index_DESC)})},
             {&event, texts->GetBundleTextFormating(357053, {name})}}) {
        pause->m_Data = c.stage;
        pause->UpdateUI();
        EXPECT_EQ(pause->m_StageInfoText->GetText(), c.line) << c.stage->Index << " type " << static_cast<int>(c.stage->BattleType);
        // The expected line comes from the same text manager as the shown one, so the two could
        // agree on a format that drops its arguments. This makes sure the stage name is really in
        // it.
        EXPECT_NE(c.line.find(Text(c.stage->Index_DESC)), std::string::npos);
    }
    // The numbers of the main lines are the stage's chapter, sub chapter first.
    pause->m_Data = normal;
    pause->UpdateUI();
    // With position 0, rfind can match only at the very start, so this is a starts-with check.
    EXPECT_EQ(pause->m_StageInfoText->GetText().rfind("1-2", 0), 0u) << pause->m_StageInfoText->GetText();
}

TEST_F(PausePopupTest, ThreePurposesFillThreeOfFiveRowsAndAZeroValueStaysUnformatted) {
    Begin(101002);
    ASSERT_EQ(pause->m_StagePurPose.size(), 5u);
    const BattlePurposeData* counted = TableManager::Instance()->GetBattlePurposeData(1);
    const BattlePurposeData* plain = TableManager::Instance()->GetBattlePurposeData(3);
    ASSERT_TRUE(counted && plain);
    // These pin the table rows the test rests on: purpose 1 has a number to format in, purpose 3
    // has 0.
    ASSERT_GE(counted->Value, 1);
    ASSERT_EQ(plain->Value, 0);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pause->m_StagePurPoseObject[i]->ActiveSelf(), i < 3) << i;
    EXPECT_EQ(pause->m_StagePurPose[0]->GetText(), TextManager::Instance()->GetBundleTextFormating(counted->Index_DESC, {counted->Value}));
    EXPECT_NE(pause->m_StagePurPose[0]->GetText().find(std::to_string(counted->Value)), std::string::npos);
    EXPECT_EQ(pause->m_StagePurPose[2]->GetText(), Text(plain->Index_DESC));

    // A purpose without its row shows an empty text; a zero id hides its row.
    StageSeqData stage = *Info().m_StageSeqData;
    // Rows keep their place: the 0 in the middle hides row 1 while purpose 3 stays in row 2
    // instead of moving up. The list ends after three ids, so row 3 is hidden too.
    stage.BattlePurposeID = {{999}, {0}, {3}};
    pause->m_Data = &stage;
    pause->UpdatePurposesUI();
    EXPECT_TRUE(pause->m_StagePurPoseObject[0]->ActiveSelf());
    EXPECT_EQ(pause->m_StagePurPose[0]->GetText(), "");
    EXPECT_FALSE(pause->m_StagePurPoseObject[1]->ActiveSelf());
    EXPECT_TRUE(pause->m_StagePurPoseObject[2]->ActiveSelf());
    EXPECT_FALSE(pause->m_StagePurPoseObject[3]->ActiveSelf());
}

TEST_F(PausePopupTest, VolumesReachTheSoundManagerInTenthsAndOnlyChangesAreStored) {
    // Settings stored by an earlier test (or an earlier round of this one) would
    // leave the sliders where this test moves them, so no change would reach the sound.
    engine::Preferences::DeleteKey(SettingManager::kPREFERENCE_KEY);
    SettingManager::Refresh();
    Begin(101002);
    SoundManager* sound = SoundManager::Instance();
    sound->SetMasterVolume(1);
    // The slider counts in tenths: 7 is shown as 7 and stored as 7, and only the sound manager
    // gets 7 / 10 = 0.7.
    pause->m_MasterVolumeSlider->SetValue(7);
    EXPECT_FLOAT_EQ(sound->MasterVolume(), 0.7f);
    EXPECT_EQ(pause->m_MasterVolumeValue->GetText(), "7");
    EXPECT_FLOAT_EQ(SettingManager::Settings()->MasterVolume, 7);
    pause->m_SFXVolumeSlider->SetValue(3);
    EXPECT_FLOAT_EQ(sound->SFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->UIVolume(), 0.3f);
    pause->m_BGMVolumeSlider->SetValue(0);
    EXPECT_FLOAT_EQ(sound->BGMVolume(), 0);
    EXPECT_EQ(pause->m_BGMVolumeValue->GetText(), "0");

    // The stored text in another spelling: a save would rewrite it.
    const std::string stored = engine::Preferences::GetString(SettingManager::kPREFERENCE_KEY);
    std::string spaced = stored;
    // Puts a space after each comma. The search resumes behind the new space: with a comma at 5
    // the space goes to 6 and the search goes on from 7.
    for (size_t at = spaced.find(','); at != std::string::npos; at = spaced.find(',', at + 2)) spaced.insert(at + 1, " ");
    engine::Preferences::SetString(SettingManager::kPREFERENCE_KEY, spaced);
    // Reads the respaced text back in, so the settings in memory match what is stored and the
    // calls below with equal values count as no change.
    SettingManager::Refresh();
    // Silence first, so the 0.7 below shows that the handler passes the volume on although the
    // setting already is 7.
    sound->SetMasterVolume(0);
    pause->OnMasterVolumeChanged(7);
    EXPECT_FLOAT_EQ(sound->MasterVolume(), 0.7f) << "applied all the same";
    // Hands the handler the value it already has. Had this or the volume call saved, the respaced
    // text would have been rewritten and the comparison below would fail.
    pause->OnChangeStorySkipToggle(SettingManager::Settings()->IsStorySkip);
    EXPECT_EQ(engine::Preferences::GetString(SettingManager::kPREFERENCE_KEY), spaced);
    pause->m_StorySkipToggle->SetIsOn(!SettingManager::Settings()->IsStorySkip);
    EXPECT_NE(engine::Preferences::GetString(SettingManager::kPREFERENCE_KEY), spaced);
    EXPECT_EQ(SettingManager::Settings()->IsStorySkip, pause->m_StorySkipToggle->IsOn());

    // A popup opened later starts from the stored values.
    UIInstanceManager::Instance()->Destroy<UIBattleHudPause>();
    // Moves the sound away from the stored volume, so the 0.7 found below shows that Initialize
    // applies the setting and does not just place the slider.
    sound->SetMasterVolume(1);
    UIBattleHudPause* again = PrefabCreator::CreateBundleSUI<UIBattleHudPause>();
    again->Initialize(Info().m_StageSeqData);
    EXPECT_FLOAT_EQ(again->m_MasterVolumeSlider->Value(), 7);
    EXPECT_FLOAT_EQ(sound->MasterVolume(), 0.7f);
    EXPECT_EQ(again->m_StorySkipToggle->IsOn(), SettingManager::Settings()->IsStorySkip);
}

TEST_F(PausePopupTest, ResumeRestoresTheChosenSpeedAndHidingRaisesOnHideFirstThenEndsInUnscaledTime) {
    Begin(101002);
    DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = true;
    int raised = 0;
    bool shownWhenRaised = false;
    // Notes the popup's state at the moment of the call: OnHide has to come while the popup is
    // still active and m_IsHiding is not yet set.
    pause->OnHide.Add([&] {
        ++raised;
        shownWhenRaised = pause->GetSceneObject()->ActiveSelf() && !pause->m_IsHiding;
    });
    pause->IsTouchedGameEnd = true;
    pause->OnTouchGameReStart();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), Info().Speedx2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(shownWhenRaised);
    EXPECT_FALSE(pause->IsTouchedGameEnd);
    pause->Hide();
    EXPECT_EQ(raised, 1) << "a second hide while hiding does nothing";

    // Shown again at a paused battle, the hide clip still runs to its end.
    Frame(kFRAME);
    // Bounded to 20 frames, so a hide that never ends fails the assertion below instead of hanging
    // the run.
    for (int i = 0; i < 20 && pause->GetSceneObject()->ActiveSelf(); ++i) Frame(kFRAME);
    ASSERT_FALSE(pause->GetSceneObject()->ActiveSelf());
    pause->Show();
    // At scale 0 a clip advanced in scaled time would stand still and the popup would stay active
    // through all 20 frames. Show must also have cleared the hiding state, or this Hide would be
    // taken for a repeat and raised would stay 1.
    engine::Time::SetTimeScale(0);
    pause->Hide();
    for (int i = 0; i < 20 && pause->GetSceneObject()->ActiveSelf(); ++i) Frame(kFRAME);
    EXPECT_FALSE(pause->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(raised, 2);

    DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = false;
    pause->Show();
    pause->OnTouchGameReStart();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), Info().Speedx1);
}

TEST_F(PausePopupTest, AGiveUpSendsOneLostStageEndAndStopsTheBattle) {
    Begin(101002);
    // Refused before the new player's tutorial: nothing is sent and the battle stays paused.
    pause->OnTouchGameEnd();
    EXPECT_TRUE(network.Sent().empty());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(pause->IsTouchedGameEnd);

    ClearGameStartTutorial();
    // Starts from true so that the give-up can be seen to reset it.
    StagePurposeLogger::WinStage = true;
    pause->OnTouchGameEnd();
    ScriptedNetwork::Settle();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(StagePurposeLogger::WinStage);
    ASSERT_EQ(Paths(), std::vector<std::string>{"/api/v1/stage/end"});
    const platform::JSONNode body = ScriptedNetwork::Body(network.Sent()[0]);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_FALSE(body["isClear"].AsBool());
    EXPECT_EQ(body["clearData"]["killMonster"].AsInt(), 0);
    EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), 0);
    EXPECT_TRUE(body["clearData"].IsObject());

    // A second touch while the request is under way sends nothing.
    pause->OnTouchGameEnd();
    ScriptedNetwork::Settle();
    EXPECT_EQ(network.Sent().size(), 1u);
    // The battle no longer moves on to a result of its own.
    GameStateManager::Instance()->ChangeState(kGameState::GameResult);
    RunFor(3);
    EXPECT_NE(MachineState(), kGameState::GameResult);
    // The true makes this an error answer, which must not lead to a second request.
    EXPECT_TRUE(network.Answer("{}", true));
    EXPECT_EQ(network.Sent().size(), 1u);
    EXPECT_TRUE(pause->GetSceneObject()->ActiveSelf()) << "the give-up leaves the popup open under the result";
}

TEST_F(PausePopupTest, AGiveUpAfterTheResultSendsNothing) {
    Begin(101002);
    ClearGameStartTutorial();
    engine::Time::SetTimeScale(1);
    GameStateManager::Instance()->ChangeState(kGameState::GameResult);
    RunFor(0.1);
    // The refusal under test depends on this state, so it is asserted before the touch. No request
    // and an unset flag then show that the touch was turned down.
    ASSERT_EQ(MachineState(), kGameState::GameResult);
    pause->OnTouchGameEnd();
    ScriptedNetwork::Settle();
    EXPECT_TRUE(network.Sent().empty());
    EXPECT_FALSE(pause->IsTouchedGameEnd);
}

TEST_F(PausePopupTest, AChallengeGiveUpEndsTheSeasonsChallengeOrWithoutASeasonAsksToLeave) {
    Begin(401001);
    ClearGameStartTutorial();
    // No server time yet: no season is current.
    ASSERT_EQ(TableManager::Instance()->GetCurrentChallengeBossData(), nullptr);
    pause->OnTouchGameEnd();
    ScriptedNetwork::Settle();
    EXPECT_TRUE(network.Sent().empty());
    CommonPopup* popup = UIInstanceManager::Instance()->GetObject<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Message->GetText(), Text(324063));
    EXPECT_FALSE(popup->m_IsBackgroundEscape);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0) << "the battle waits behind the question";
    // The flag stays unset after the question, so the later touch, with a season current, is still
    // accepted.
    EXPECT_FALSE(pause->IsTouchedGameEnd);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();

    // 2026-06-01 lies in season 1.
    DataManager::Instance()->SetServerDT(1780272000000);
    ASSERT_NE(TableManager::Instance()->GetCurrentChallengeBossData(), nullptr);
    pause->OnTouchGameEnd();
    ScriptedNetwork::Settle();
    ASSERT_EQ(Paths(), std::vector<std::string>{"/api/v1/battle/endChallenge"});
    const platform::JSONNode body = ScriptedNetwork::Body(network.Sent()[0]);
    EXPECT_EQ(body["challengeId"].AsInt(), 1);
    EXPECT_FALSE(body["isClear"].AsBool());
    EXPECT_TRUE(body["clearData"].IsObject());
    pause->OnTouchGameEnd();
    EXPECT_TRUE(network.Answer("{}", true));
    EXPECT_EQ(network.Sent().size(), 1u);
    ChallengeRewardPopup* reward = UIInstanceManager::Instance()->GetObject<ChallengeRewardPopup>();
    ASSERT_NE(reward, nullptr) << "an error answer still opens the reward popup";
    EXPECT_FALSE(reward->m_IsWin);
    EXPECT_FALSE(reward->m_IsEnd);
    EXPECT_TRUE(reward->m_LoseObj->ActiveSelf());
    EXPECT_FALSE(reward->m_WinObj->ActiveSelf());
}

} // namespace
