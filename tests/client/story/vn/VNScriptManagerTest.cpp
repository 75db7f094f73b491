#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "VNTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Device.h"

namespace vntest {
namespace {

using kSTATE = TestManager::kSTATE;
using kSCRIPT_TYPE = TestManager::kSCRIPT_TYPE;

class VNScriptManagerTest : public VNTest {
protected:
    TestManager& Branches() { return Manager(Fixture("Episode_Branches.json"), Fixture("Options_Branches.json")); }
    // Taps, each after every layer has finished, until the step is shown.
    void TapTo(TestManager& m, int index) {
        for (int guard = 0; guard < 30 && m.GetCurrentIndex() < index; ++guard) {
            Settle();
            Tap();
        }
        Settle();
        ASSERT_EQ(m.GetCurrentIndex(), index);
    }
};

TEST_F(VNScriptManagerTest, RecordsMapUpperCaseKeysAndAlwaysHoldTheirNestedRecords) {
    const VNStoryData empty = VNStoryData::Empty();
    EXPECT_EQ(empty.INDEX, 0);
    EXPECT_TRUE(empty.BG.IMAGE_NAME.empty());
    EXPECT_TRUE(empty.CHARACTER.empty());
    EXPECT_TRUE(empty.REWARD.IsEmpty());
    EXPECT_EQ(empty.ESCAPE, kESCAPE::None);

    std::vector<VNStoryData> steps;
    ASSERT_TRUE(ParseVNList(R"([{"INDEX": 3, "ESCAPE": 2, "VIB": 1, "SCRIPT": {"SPEED": "0.5", "AUTO": true, "TYPE": 2, "GOTO": 9},
                               "CHARACTER": [{"INDEX": 4, "MOUTH": true, "POSITION": 2}], "REWARD": {"ITEM_CODE": 7, "QTY": -1}},
                              {"INDEX": 4, "Index": 99}, 5])",
                            steps));
    ASSERT_EQ(steps.size(), 2u) << "the element that is not an object is skipped";
    EXPECT_EQ(steps[0].ESCAPE, kESCAPE::Failure);
    EXPECT_FLOAT_EQ(steps[0].SCRIPT.SPEED, 0.5f);
    EXPECT_TRUE(steps[0].SCRIPT.AUTO);
    EXPECT_EQ(steps[0].SCRIPT.TYPE, VNScriptData::kTYPE::NoneTalkBox);
    EXPECT_EQ(steps[0].GOTO(), 9);
    ASSERT_EQ(steps[0].CHARACTER.size(), 1u);
    EXPECT_EQ(steps[0].CHARACTER[0].CODE(), 4);
    EXPECT_EQ(steps[0].CHARACTER[0].POSITION, VNCharacterData::kPOSITION::Right);
    EXPECT_FALSE(steps[0].REWARD.IsEmpty());
    EXPECT_FALSE(steps[0].REWARD.IsPostive());
    EXPECT_EQ(steps[1].INDEX, 4) << "keys are the upper-case names";
    EXPECT_TRUE(steps[1].ILLUST.empty());

    std::vector<VNStoryData> kept = steps;
    EXPECT_FALSE(ParseVNList("[{\"INDEX\": 1", kept));
    EXPECT_FALSE(ParseVNList("17", kept));
    EXPECT_EQ(kept.size(), 2u) << "a malformed list leaves what was read before";
}

TEST_F(VNScriptManagerTest, ScriptTextFollowsTheLanguageAndResourcePathFollowsTheNotice) {
    VNScriptData line;
    line.ENGLISH = "Hi";
    line.KOREAN = "안녕";
    EXPECT_EQ(line.Script(), "Hi");
    line.SetScript("Hello");
    EXPECT_EQ(line.ENGLISH, "Hello");
    EXPECT_EQ(line.KOREAN, "안녕");

    TestManager& m = Branches();
    EXPECT_EQ(VNTools::ResourcePath(), VNTools::kRESOURCE_PATH::AseetBundle);
    m.Notify(TestManager::kNOTIFY::UseResourcesFolder);
    EXPECT_EQ(VNTools::ResourcePath(), VNTools::kRESOURCE_PATH::ResourcesFolder);
    m.Notify(static_cast<TestManager::kNOTIFY>(7));
    EXPECT_EQ(VNTools::ResourcePath(), VNTools::kRESOURCE_PATH::ResourcesFolder);
    m.Notify(TestManager::kNOTIFY::UseAssetBundle);
    EXPECT_EQ(VNTools::ResourcePath(), VNTools::kRESOURCE_PATH::AseetBundle);
}

TEST_F(VNScriptManagerTest, LayersAreCreatedHiddenAndMissingOnesNeverBlock) {
    TestManager& m = Branches();
    ASSERT_TRUE(m.m_Background && m.m_Script && m.m_Select && m.m_Inference && m.m_Reward);
    EXPECT_FALSE(m.m_Script->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m.m_Background->EnableDirection());
    EXPECT_FALSE(m.m_Script->IsEscapeEvent);
    EXPECT_FALSE(m.m_Script->IsTopCheckable);
    // A second creation of the same type keeps the first layer.
    TestScript* first = &Script();
    m.OnScriptEvent<TestScript>(kSCRIPT);
    EXPECT_EQ(m.m_Script.Get(), first);
    m.OnDebug<TestDebug>(kDEBUG);
    ASSERT_TRUE(m.m_Debug);
    EXPECT_TRUE(m.m_Debug->GetSceneObject()->ActiveSelf()) << "the debug layer is not hidden";

    m.Play(kSCRIPT_TYPE::Script);
    Settle();
    EXPECT_EQ(Line(), "Morning.");
    auto* debug = static_cast<TestDebug*>(m.m_Debug.Get());
    ASSERT_EQ(debug->m_Shown.size(), 1u);
    EXPECT_EQ(debug->m_Shown[0], std::make_pair(1, 19)) << "the step and the largest index";

    // The same episode with only a dialogue layer plays through to its text.
    m.DisposeObject();
    TestManager& bare = *TestManager::Instance();
    bare.OnScriptEvent<TestScript>(kSCRIPT);
    std::vector<VNStoryData> steps;
    ASSERT_TRUE(ParseVNList(Fixture("Episode_Branches.json"), steps));
    bare.SetEpisodeData(steps);
    bare.Play(kSCRIPT_TYPE::Script);
    Settle();
    EXPECT_EQ(Line(), "Morning.");
    Tap();
    Settle();
    EXPECT_EQ(Line(), "The gate is open.");
}

TEST_F(VNScriptManagerTest, PlayOnAnEpisodeStartingLaterShowsNothingUntilTheFirstTap) {
    TestManager& m = Manager(R"([{"INDEX": 2, "SCRIPT": {"ENGLISH": "Two."}}, {"INDEX": 3, "SCRIPT": {"ENGLISH": "Three."}}])");
    m.Play(kSCRIPT_TYPE::Script);
    EXPECT_EQ(m.GetCurrentIndex(), 1) << "the missing number is still set";
    EXPECT_EQ(m.State(), kSTATE::Talk);
    EXPECT_EQ(m.m_UpdateToNext, 0);
    EXPECT_FALSE(Script().GetSceneObject()->ActiveSelf());
    Tap();
    Settle();
    EXPECT_EQ(m.GetCurrentIndex(), 2);
    EXPECT_EQ(Line(), "Two.");
}

TEST_F(VNScriptManagerTest, ADragSidewaysIsNoTap) {
    struct Case {
        engine::Vector2 Move;
        bool Advances;
    };
    for (const Case& c : {Case{{10, 0}, false}, Case{{-12, 3}, false}, Case{{9, 0}, true}, Case{{0, 50}, true}}) {
        TestManager& m = Branches();
        m.Play(kSCRIPT_TYPE::Script);
        Settle();
        ASSERT_TRUE(engine::InputDriver::DragAt({700, 300}, {700 + c.Move.x, 300 + c.Move.y}));
        Settle();
        EXPECT_EQ(m.GetCurrentIndex(), c.Advances ? 2 : 1) << c.Move.x << ", " << c.Move.y;
        m.DisposeObject();
    }
}

TEST_F(VNScriptManagerTest, AutomaticPlayGivesAnEndlessBackgroundOneSecondInACopy) {
    TestManager& m = Manager(R"([{"INDEX": 1, "BG": {"IMAGE_NAME": "hall", "EFFECT": 2, "DURATION": -1}},
                                 {"INDEX": 2, "SCRIPT": {"ENGLISH": "Next."}}])");
    m.SetAuto(kAUTO::Fast2x);
    m.Play(kSCRIPT_TYPE::Script);
    ASSERT_TRUE(m.m_Background->IsEnableDirection());
    const int frames = FramesUntil([&] { return m.GetCurrentIndex() == 2; });
    EXPECT_NEAR(frames * kFRAME, 1.0, 3 * kFRAME);
    std::optional<VNStoryData> first;
    ASSERT_TRUE(m.TryGetStoryData(1, first));
    EXPECT_FLOAT_EQ(first->BG.DURATION, -1) << "the episode keeps its own record";

    // Past the last step automatic play turns itself off; the episode is not ended.
    EXPECT_GE(FramesUntil([&] { return m.Auto() == kAUTO::None; }, 10), 0);
    EXPECT_TRUE(m.m_Finished.empty());
}

TEST_F(VNScriptManagerTest, EachTapFinishesOneStageAndTheScreenEffectIsNotWaitedFor) {
    TestManager& m = Manager(R"([{"INDEX": 1, "BG": {"IMAGE_NAME": "hall", "EFFECT": 2, "DURATION": 5},
                                  "SCREEN_EFFECT": {"IMAGE_NAME": "flash", "EFFECT": 2, "DURATION": 10},
                                  "CHARACTER": [{"INDEX": 1, "BODY": 1, "FACE": 1, "EFFECT": 2, "DURATION": 5}],
                                  "SCRIPT": {"ENGLISH": "A rather long line to type."}},
                                 {"INDEX": 2, "SCRIPT": {"ENGLISH": "Next."}}])");
    m.Play(kSCRIPT_TYPE::Script);
    Frame(kFRAME);
    EXPECT_TRUE(m.m_Background->IsEnableDirection());
    EXPECT_FALSE(m.m_Character->IsEnableDirection()) << "the characters wait for the background";

    Tap();
    EXPECT_FALSE(m.m_Background->IsEnableDirection());
    EXPECT_TRUE(m.m_ScreenEffect->IsEnableDirection()) << "the screen effect runs on";
    EXPECT_TRUE(m.m_Character->IsEnableDirection()) << "without waiting for the screen effect";

    Tap();
    EXPECT_FALSE(m.m_ScreenEffect->IsEnableDirection());
    EXPECT_FALSE(m.m_Character->IsEnableDirection());
    EXPECT_TRUE(Script().GetIsScriptDirection());

    Tap();
    EXPECT_EQ(Line(), "A rather long line to type.");
    EXPECT_EQ(m.GetCurrentIndex(), 1);
    Tap();
    EXPECT_EQ(m.GetCurrentIndex(), 2);
}

TEST_F(VNScriptManagerTest, AnOtherBranchMetInSelectTalkJumpsToTheNextCommonStep) {
    TestManager& m = Branches();
    m.Play(kSCRIPT_TYPE::Script);
    TapTo(m, 4);
    EXPECT_EQ(m.State(), kSTATE::Select);
    Tap();
    EXPECT_EQ(m.GetCurrentIndex(), 4) << "taps wait while a choice is open";

    ASSERT_TRUE(m.Pick(4, 7));
    EXPECT_EQ(m.State(), kSTATE::SelectTalk);
    EXPECT_EQ(m.SelectType(), 2);
    TapTo(m, 12);
    EXPECT_EQ(m.State(), kSTATE::SelectTalk);
    Tap();
    Settle();
    EXPECT_EQ(m.GetCurrentIndex(), 15);
    EXPECT_EQ(m.State(), kSTATE::Talk);
    EXPECT_EQ(m.SelectType(), 0);
    EXPECT_EQ(Line(), "Back together.");
    EXPECT_EQ(std::count(m.m_Music.begin(), m.m_Music.end(), "bgm_wrong"), 0) << "the other branch is never shown";
}

TEST_F(VNScriptManagerTest, PickingFromInsideABranchForAnotherOneStartsAtTheCommonStep) {
    TestManager& m = Branches();
    m.PlayFollowing(6, nullptr, kSCRIPT_TYPE::Script);
    ASSERT_TRUE(m.Pick(6, 13));
    EXPECT_EQ(m.GetCurrentIndex(), 15);
    EXPECT_EQ(m.State(), kSTATE::Talk);
    EXPECT_FALSE(m.MoveToSelect(4, 40)) << "a missing step";
}

TEST_F(VNScriptManagerTest, SkipFromInsideABranchPassesTheOtherBranchAndStopsAtTheReward) {
    TestManager& m = Branches();
    m.Play(kSCRIPT_TYPE::Script);
    TapTo(m, 4);
    ASSERT_TRUE(m.Pick(4, 7));
    TapTo(m, 8);
    m.m_Accumulated.clear();
    m.m_Effects.clear();
    m.Skip();
    Settle();
    EXPECT_EQ(m.m_Accumulated, (std::vector<int>{9, 10, 11, 12, 15, 16, 17}));
    EXPECT_EQ(m.GetCurrentIndex(), 17);
    EXPECT_EQ(m.State(), kSTATE::Talk);
    EXPECT_EQ(Line(), "A gift.");
    EXPECT_EQ(m.m_Background->Data().IMAGE_NAME, "room") << "the latest background";
    EXPECT_EQ(m.m_Music.back(), "bgm_hall") << "the latest music";
    EXPECT_EQ(m.m_Effects, (std::vector<std::string>{"bell"})) << "the latest sound, once";
    EXPECT_TRUE(m.m_Reward->IsEnableDirection());
}

TEST_F(VNScriptManagerTest, SkipDoesNothingAtTheLastStepAReward) {
    for (int at : {19, 17}) {
        TestManager& m = Branches();
        m.PlayFollowing(at, nullptr, kSCRIPT_TYPE::Script);
        Settle();
        const int shown = m.m_UpdateToNext;
        m.m_Accumulated.clear();
        m.Skip();
        EXPECT_EQ(m.GetCurrentIndex(), at);
        EXPECT_EQ(m.m_UpdateToNext, shown) << at;
        EXPECT_TRUE(m.m_Accumulated.empty()) << at;
        m.DisposeObject();
    }
}

TEST_F(VNScriptManagerTest, SkipInTalkStopsAtTheChoiceAndTheChoiceBlocksFurtherSkips) {
    TestManager& m = Branches();
    m.Play(kSCRIPT_TYPE::Script);
    Settle();
    m.m_Accumulated.clear();
    m.Skip();
    Settle();
    EXPECT_EQ(m.m_Accumulated, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(m.State(), kSTATE::Select);
    ASSERT_EQ(m.m_Select->Slots().size(), 3u) << "the options of group 100";
    m.Skip();
    EXPECT_EQ(m.GetCurrentIndex(), 4);
}

TEST_F(VNScriptManagerTest, AccumulatingKeepsTheLatestSoundAndBackgroundAndTheLastContents) {
    TestManager& m = Branches();
    std::vector<VNStoryData> steps;
    ASSERT_TRUE(ParseVNList(R"([{"INDEX": 1, "SOUND": {"BGM": "a", "SFX": "x"}, "BG": {"IMAGE_NAME": "hall", "EFFECT": 2}, "VIB": 1,
                                 "CHARACTER": [{"INDEX": 1}], "SCRIPT": {"ENGLISH": "one"}},
                                {"INDEX": 2, "SOUND": {"BGM": "", "SFX": "y"}, "BG": {"IMAGE_NAME": "", "EFFECT": 8}, "ESCAPE": 1,
                                 "SCRIPT": {"ENGLISH": "two"}}])",
                            steps));
    VNStoryData accumulated = VNStoryData::Empty();
    for (const VNStoryData& step : steps) EXPECT_TRUE(m.CheckFollowingData(step, accumulated, true));
    EXPECT_EQ(accumulated.INDEX, 2);
    EXPECT_EQ(accumulated.SOUND.BGM, "a");
    EXPECT_EQ(accumulated.SOUND.SFX, "y");
    EXPECT_EQ(accumulated.BG.IMAGE_NAME, "hall");
    EXPECT_EQ(accumulated.BG.EFFECT, VNBackgroundData::kEFFECT::FadeIn);
    EXPECT_TRUE(accumulated.CHARACTER.empty()) << "the contents of the last step";
    EXPECT_EQ(accumulated.SCRIPT.ENGLISH, "two");
    EXPECT_EQ(accumulated.VIB, 0);
    EXPECT_EQ(accumulated.ESCAPE, kESCAPE::None);
}

TEST_F(VNScriptManagerTest, PlayFollowingAccumulatesTheStepsAlongThePickedBranch) {
    TestManager& m = Branches();
    const std::vector<int> picked{5};
    m.PlayFollowing(12, &picked, kSCRIPT_TYPE::Script);
    Settle();
    EXPECT_EQ(m.m_Accumulated, (std::vector<int>{1, 2, 3, 4, 8, 9, 10, 11, 12}));
    EXPECT_EQ(m.GetCurrentIndex(), 12);
    EXPECT_EQ(m.State(), kSTATE::SelectTalk);
    EXPECT_EQ(Line(), "Right, sixth.");
    EXPECT_EQ(m.m_Background->Data().IMAGE_NAME, "room");
    EXPECT_EQ(m.m_Music.back(), "bgm_hall");

    m.m_Accumulated.clear();
    m.PlayFollowing(40, &picked, kSCRIPT_TYPE::Script);
    EXPECT_EQ(m.GetCurrentIndex(), 0) << "no such step";
    EXPECT_TRUE(m.m_Accumulated.empty());
}

// A picked option whose branch starts at or before its choice would send the
// replay back to the choice for ever: it is left out with a warning.
TEST_F(VNScriptManagerTest, PlayFollowingLeavesOutABranchThatStartsAtOrBeforeItsChoice) {
    const std::string episode = R"([{"INDEX": 1, "SCRIPT": {"ENGLISH": "a"}},
        {"INDEX": 2, "SCRIPT": {"ENGLISH": "b"}},
        {"INDEX": 3, "SELECT": {"GROUP_CODE": 300}, "SCRIPT": {"ENGLISH": "Which?"}},
        {"INDEX": 4, "SCRIPT": {"SELECT_TYPE": 1, "ENGLISH": "c"}},
        {"INDEX": 5, "SCRIPT": {"ENGLISH": "d"}}])";
    for (int start : {1, 3}) {
        engine::LogCapture log;
        TestManager& m = Manager(episode, R"([{"GROUP_CODE": 300, "SELECT_INDEX": 1, "BUTTON_INDEX": )" + std::to_string(start) + "}]");
        m.m_Accumulated.clear();
        const std::vector<int> picked{1};
        m.PlayFollowing(5, &picked, kSCRIPT_TYPE::Script);
        Settle();
        EXPECT_EQ(m.m_Accumulated, (std::vector<int>{1, 2, 3, 4, 5})) << "branch at " << start;
        EXPECT_EQ(m.GetCurrentIndex(), 5);
        EXPECT_EQ(log.CountContaining("not after its choice", engine::kLOG_LEVEL::Warning), 1) << "branch at " << start;
    }
}

TEST_F(VNScriptManagerTest, AnEscapeEndsTheEpisodeAtTheNextTap) {
    TestManager& m = Branches();
    m.PlayFollowing(18, nullptr, kSCRIPT_TYPE::Script);
    Settle();
    Tap();
    Settle();
    EXPECT_EQ(m.GetCurrentIndex(), 19);
    EXPECT_EQ(m.EscapeType(), kESCAPE::Prologue);
    EXPECT_FALSE(m.MoveToNext(false)) << "every later step is refused";
    Tap();
    ASSERT_EQ(m.m_Finished.size(), 1u);
    EXPECT_EQ(m.m_Finished[0], std::make_pair(kESCAPE::Prologue, false));
}

TEST_F(VNScriptManagerTest, AStepVibratesOnlyWithVibrationOn) {
    for (bool on : {true, false}) {
        TestManager& m = Branches();
        m.SetVibration(on);
        m.PlayFollowing(2, nullptr, kSCRIPT_TYPE::Script);
        Settle();
        const size_t before = engine::Device::Vibrations().size();
        Tap();
        EXPECT_EQ(m.GetCurrentIndex(), 3);
        EXPECT_EQ(engine::Device::Vibrations().size(), before + (on ? 1 : 0)) << on;
        m.DisposeObject();
    }
}

TEST_F(VNScriptManagerTest, QueriesAndDisposal) {
    TestManager& m = Branches();
    EXPECT_EQ(m.GetLastSelectIndex(5), 4);
    EXPECT_EQ(m.GetLastSelectIndex(9), 0) << "no step offers group 200";
    EXPECT_EQ(m.GetText(3), "Someone knocks.");
    EXPECT_EQ(m.GetText(30), "");
    EXPECT_FALSE(m.IsPlay());
    m.Play(kSCRIPT_TYPE::Script);
    EXPECT_TRUE(m.IsPlay());

    Settle();
    m.Hide();
    for (UIBaseVNLayer* layer : std::initializer_list<UIBaseVNLayer*>{m.m_Background.Get(), m.m_Script.Get(), m.m_Select.Get(), m.m_Reward.Get()})
        EXPECT_FALSE(layer->GetSceneObject()->ActiveSelf());

    m.DisposeState();
    EXPECT_FALSE(m.IsPlay());
    EXPECT_EQ(m.GetCurrentIndex(), 0);
    Tap();
    EXPECT_EQ(m.GetCurrentIndex(), 0) << "taps are ignored without a state";

    m.DisposeObject();
    UIInstanceManager* screens = UIInstanceManager::Instance();
    EXPECT_FALSE(screens->IsCreated<TestBackground>());
    EXPECT_FALSE(screens->IsCreated<TestScript>());
    EXPECT_FALSE(screens->IsCreated<TestInference>());
    EXPECT_FALSE(TestManager::HasInstance());
}

TEST_F(VNScriptManagerTest, LayerBaseRaisesTheFinishEventAndRunsItsCallbackOnce) {
    TestManager& m = Branches();
    UIBaseVNLayer& layer = *m.m_Reward;
    auto finished = std::make_shared<int>(0);
    // The subscription outlives no test, whatever fails.
    struct Subscription {
        int Id;
        ~Subscription() { UIBaseVNLayer::RemoveFinishDirectionEvent(Id); }
    };
    {
        Subscription subscription{UIBaseVNLayer::AddFinishDirectionEvent([finished] { ++*finished; })};
        EXPECT_TRUE(UIBaseVNLayer::HasFinishDirectionSubscribers());
        layer.SetEnableDirection(true);
        EXPECT_EQ(*finished, 0);
        layer.SetEnableDirection(false);
        EXPECT_EQ(*finished, 1);
    }
    layer.SetEnableDirection(false);
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(UIBaseVNLayer::HasFinishDirectionSubscribers());

    int ran = 0;
    layer.UpdateEndCallback([&] { ++ran; });
    layer.ExecuteEndCallback();
    layer.ExecuteEndCallback();
    EXPECT_EQ(ran, 1);

    layer.SetEnableDirection(true);
    EXPECT_FALSE(layer.IsEnableDirection()) << "a hidden layer does not direct";
    layer.Show();
    EXPECT_TRUE(layer.IsEnableDirection());
    layer.SetEnableDirection(false);
}

} // namespace
} // namespace vntest
