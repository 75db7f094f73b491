/*
 * Tests the layers that show text or wait for an answer: typed lines, options, picture regions,
 * chat lines and rewards. The fixture makes the layers over an empty episode, so the typing tests
 * feed records straight into the script layer and step frames themselves. The last two tests call
 * Manager() again with real steps and play them through taps. Expected values rest on the numbers
 * in the kit's templates and on a frame of one sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VNTestKit.h"
#include "client/foundation/text/TextManager.h"

namespace vntest {
namespace {

// A parse failure is reported with the JSON text, and the record is still returned as far as it
// was filled, since ASSERT cannot be used in a function that returns a value.
VNScriptData ScriptRecord(const std::string& json) {
    VNScriptData data;
    EXPECT_TRUE(platform::FromJSONText(json, data)) << json;
    return data;
}

class VNTextLayersTest : public VNTest {
protected:
    void SetUp() override {
        VNTest::SetUp();
        // The base SetUp must come first, because it registers the templates these layers are made
        // from. With no steps, nothing plays by itself and disturbs the layer under test.
        Manager("[]", kOPTIONS, kREGIONS);
    }
    static constexpr const char* kOPTIONS =
        R"([{"GROUP_CODE": 7, "SELECT_INDEX": 1}, {"GROUP_CODE": 7, "SELECT_INDEX": 2}, {"GROUP_CODE": 7, "SELECT_INDEX": 3}])";
    // The second region holds the first; a region of another group is never offered.
    static constexpr const char* kREGIONS = R"([{"GROUP_CODE": 3, "INDEX": 31, "X": 700, "Y": 300, "WIDTH": 200, "HEIGHT": 100},
                                                 {"GROUP_CODE": 4, "INDEX": 41, "X": 0, "Y": 0, "WIDTH": 1560, "HEIGHT": 720},
                                                 {"GROUP_CODE": 3, "INDEX": 32, "X": 600, "Y": 200, "WIDTH": 400, "HEIGHT": 300}])";
    void Type(const std::string& json) {
        // Goes past the manager, so only the script layer is at work. The callback adds to m_Ends
        // when the line ends.
        Script().UpdateUI(ScriptRecord(json), false, [this] { ++m_Ends; });
    }
    static std::string Shown() { return vntest::VNTest::Line(); }
    // Counts ended lines over the whole test and is not reset by Type(), which is why the expected
    // values climb from 1 to 3 in a test with three lines.
    int m_Ends = 0;
};

TEST_F(VNTextLayersTest, ATagIsTypedAsOneUnit) {
    Type(R"({"ENGLISH": "Hi <b>you</b>", "SPEED": 2})");
    // Eight units: three characters, a tag, three letters and a tag. The queue is checked before
    // any frame has run, while it is still full.
    EXPECT_EQ(Script().TextQueue(), (std::deque<std::string>{"H", "i", " ", "<b>", "y", "o", "u", "</b>"}));
    std::vector<std::string> seen;
    while (Script().GetIsScriptDirection()) {
        Frame(kFRAME);
        seen.push_back(Shown());
    }
    // Eight units in eight frames. A tag takes a frame of its own and appears whole, so half a tag
    // such as "<b" is not seen in the label.
    EXPECT_EQ(seen, (std::vector<std::string>{"H", "Hi", "Hi ", "Hi <b>", "Hi <b>y", "Hi <b>yo", "Hi <b>you", "Hi <b>you</b>"}));
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(Script().EnableDirection());

    // Several tags and a letter outside the ASCII range stay whole too.
    Script().SplitText("<color=#FFF>가</color><SIZE=3>!");
    // The Korean letter takes three bytes in UTF-8, so a split by bytes would give three broken
    // units in place of one.
    EXPECT_EQ(Script().TextQueue(), (std::deque<std::string>{"<color=#FFF>", "가", "</color>", "<SIZE=3>", "!"}));
}

TEST_F(VNTextLayersTest, TheClockGivesBackOneDelayPerUnit) {
    struct Case {
        // Kept as text because it is pasted into the JSON record as it stands.
        const char* Speed;
        int Frames;
    };
    // 60 frames a second, 0.025 s a unit: twice as fast is a unit a frame, half as fast one every third frame.
    for (const Case& c : {Case{"2", 6}, Case{"0.5", 18}, Case{"4", 6}}) {
        Type(std::string(R"({"ENGLISH": "abcdef", "SPEED": )") + c.Speed + "}");
        int frames = 0;
        // The cap of 100 frames ends the loop if typing stalls, and the count then fails the check
        // below.
        while (Script().GetIsScriptDirection() && frames < 100) {
            Frame(kFRAME);
            ++frames;
        }
        // Speed 4 makes the delay 0.00625 s, so a frame has time for more than two units, yet six
        // letters still take six frames: one unit a frame is the ceiling. At 0.5 the delay is 0.05
        // s, three frames a letter, hence 18.
        EXPECT_EQ(frames, c.Frames) << c.Speed;
        EXPECT_EQ(Shown(), "abcdef");
    }
}

TEST_F(VNTextLayersTest, ATapShowsTheWholeLineUnlessItIsAutomatic) {
    Script().SetEndTypingDelay(true);
    Type(R"({"ENGLISH": "A line of some length.", "SPEED": 0.5, "AUTO": true})");
    // At half speed three frames bring out about one of the 22 characters, so the line is clearly
    // unfinished when FinishDirection is called.
    Frame(kFRAME);
    Frame(kFRAME);
    Frame(kFRAME);
    Script().FinishDirection();
    EXPECT_TRUE(Script().GetIsScriptDirection()) << "an automatic line cannot be cut short";
    EXPECT_NE(Shown(), "A line of some length.");
    ASSERT_GE(FramesUntil([] { return !Script().GetIsScriptDirection(); }), 0);
    EXPECT_EQ(Shown(), "A line of some length.");
    // Typing and direction end separately: the text is complete here, but the layer still counts
    // as directing during the pause.
    EXPECT_TRUE(Script().EnableDirection()) << "the end pause";
    const int pause = FramesUntil([] { return !Script().EnableDirection(); });
    // A quarter of a second is 15 frames; two frames of slack cover rounding at either end.
    EXPECT_NEAR(pause * kFRAME, 0.25, 2 * kFRAME);
    EXPECT_EQ(m_Ends, 1);

    // The end pause is still switched on from above, so its absence below comes from the line
    // being cut short.
    Type(R"({"ENGLISH": "Hi <b>you</b>", "SPEED": 0.5})");
    Frame(kFRAME);
    Frame(kFRAME);
    Frame(kFRAME);
    Script().FinishDirection();
    EXPECT_EQ(Shown(), "Hi <b>you</b>");
    EXPECT_FALSE(Script().EnableDirection()) << "no end pause";
    // Emptying the queue matters because units left in it could be typed again after the full line
    // is shown.
    EXPECT_TRUE(Script().TextQueue().empty());
    EXPECT_EQ(m_Ends, 2);

    Type(R"({"ENGLISH": ""})");
    EXPECT_FALSE(Script().GetSceneObject()->ActiveSelf()) << "an empty line hides the layer";
    // The callback came without a frame being run, so an empty line does not hold up the step it
    // belongs to.
    EXPECT_EQ(m_Ends, 3);
}

TEST_F(VNTextLayersTest, TalkBoxTypesAndTheSpeakersName) {
    // The same index goes into two tables with different names, so the name shown tells which
    // table was read.
    ASSERT_TRUE(TextManager::Instance()->ParseJsonToDictionary(R"j([{"Index": 501, "SoundID": 0, "Script": {"English": "Mira (local)"}}])j",
                                                               TextManager::kTEXT_TYPE::Local, true, false));
    ASSERT_TRUE(TextManager::Instance()->ParseJsonToDictionary(R"([{"Index": 501, "SoundID": 0, "Script": {"English": "Mira"}}])",
                                                               TextManager::kTEXT_TYPE::Bundle, true, false));
    UIBaseScript& script = Script();
    Type(R"({"ENGLISH": "Over here.", "TYPE": 1, "NAME_CODE": 501})");
    EXPECT_TRUE(script.m_RootOfTalkBox->ActiveSelf());
    // Type 1 takes the entry 0, 20 from the template's position list; type 0 further down takes 0,
    // 250.
    EXPECT_EQ(script.m_RootOfTalkBox->GetTransform()->LocalPosition(), (engine::Vector3{0, 20, 0}));
    EXPECT_FALSE(script.m_LabelOfNoneTalkBoxScript->Enabled());
    EXPECT_TRUE(script.m_RootOfName->ActiveSelf());
    EXPECT_EQ(script.m_LabelOfName->GetText(), "Mira");

    // The line is sent again after the switch, because the name is looked up when the record is
    // shown.
    VNTools::SetResourcePath(VNTools::kRESOURCE_PATH::ResourcesFolder);
    Type(R"({"ENGLISH": "Over here.", "TYPE": 0, "NAME_CODE": 501})");
    EXPECT_EQ(script.m_LabelOfName->GetText(), "Mira (local)");
    EXPECT_EQ(script.m_RootOfTalkBox->GetTransform()->LocalPosition(), (engine::Vector3{0, 250, 0}));

    Type(R"({"ENGLISH": "Free.", "TYPE": 2})");
    EXPECT_FALSE(script.m_RootOfTalkBox->ActiveSelf());
    EXPECT_TRUE(script.m_LabelOfNoneTalkBoxScript->Enabled());
    EXPECT_FALSE(script.m_RootOfName->ActiveSelf()) << "no name code";
    // No frame has run since the line was sent, so it is finished by hand before the full text is
    // read.
    script.FinishDirection();
    EXPECT_EQ(script.m_LabelOfNoneTalkBoxScript->GetText(), "Free.");
}

TEST_F(VNTextLayersTest, OptionsFormAStaircaseOfPooledSlots) {
    TestManager& m = *TestManager::Instance();
    std::vector<VNSelectData> options(m.m_ListOfSelectData.begin(), m.m_ListOfSelectData.end());
    m.m_Select->UpdateUI(options, 10);
    ASSERT_EQ(m.m_Select->Slots().size(), 3u);
    // Each step goes 70 to the right and 80 down: 30, -100 becomes 100, -180 and then 170, -260.
    const std::vector<engine::Vector3> expected{{30, -100, 0}, {100, -180, 0}, {170, -260, 0}};
    for (size_t i = 0; i < 3; ++i) {
        UIBaseSelectSlot& slot = *m.m_Select->Slots()[i];
        EXPECT_EQ(slot.CacheTransform()->LocalPosition(), expected[i]);
        EXPECT_EQ(slot.GetData().SELECT_INDEX, static_cast<int>(i + 1));
        EXPECT_EQ(slot.m_LabelOfText->GetText(), "Option " + std::to_string(i + 1));
    }
    m.m_Select->FinishDirection();
    EXPECT_FALSE(m.m_Select->EnableDirection());
    EXPECT_EQ(m.m_Select->Slots().size(), 3u) << "the options stay until hidden";
    // The pointer is taken before Hide() empties the list. It can still be read afterwards because
    // the slot goes back to the pool instead of being destroyed.
    UIBaseSelectSlot* first = m.m_Select->Slots()[0].Get();
    m.m_Select->Hide();
    EXPECT_TRUE(m.m_Select->Slots().empty());
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(first->GetData().SELECT_INDEX, 0) << "the option is forgotten in the pool";
}

TEST_F(VNTextLayersTest, AReleaseIsLookedUpInGamePixelsInTheFirstRegionHoldingIt) {
    engine::Screen::SetResolution(1920, 1080);
    // The middle of a 1920 by 1080 screen has to land in the middle of the 1560 by 720 game area,
    // at 780, 360.
    const engine::Vector2 p = UIBaseInference::ToGamePixels({960, 540});
    EXPECT_FLOAT_EQ(p.x, 780);
    EXPECT_FLOAT_EQ(p.y, 360);

    TestManager& m = Manager(R"([{"INDEX": 1, "INFERENCE": {"GROUP_CODE": 3, "IMAGE_NAME": "clue"}, "SCRIPT": {"ENGLISH": "Look."}},
                                 {"INDEX": 2, "SCRIPT": {"ENGLISH": "Found it."}}])",
                             kOPTIONS, kREGIONS);
    m.Play(TestManager::kSCRIPT_TYPE::Script);
    Settle();
    auto& inference = static_cast<TestInference&>(*m.m_Inference);
    // The step asks for group 3, so regions 31 and 32 are offered and 41 is not.
    ASSERT_EQ(inference.Regions().size(), 2u);
    struct Case {
        engine::Vector2 Device;
        std::vector<int> Selected;
    };
    // Device points from the bottom-left; regions in game pixels from the top-left.
    for (const Case& c : {Case{{960, 540}, {31}}, Case{{800, 400}, {32}}, Case{{100, 100}, {}}}) {
        // The layer keeps adding to the same list, so it is cleared to compare this tap alone.
        inference.m_Selected.clear();
        ASSERT_TRUE(engine::InputDriver::TapAt(c.Device));
        // The centre, 780, 360, lies in both 31 (700 to 900 by 300 to 400) and 32, and the earlier
        // one in the list wins. The tap at 100, 100 picks nothing even though region 41 covers the
        // whole area, since its group is not offered.
        EXPECT_EQ(inference.m_Selected, c.Selected) << c.Device.x << ", " << c.Device.y;
        EXPECT_EQ(m.GetCurrentIndex(), 1) << "an inference is never ended by a tap";
    }
    inference.End();
    Tap();
    EXPECT_EQ(m.GetCurrentIndex(), 2);
}

TEST_F(VNTextLayersTest, ChattingAndRewardWaitToBeFinished) {
    TestManager& m = Manager(R"([{"INDEX": 1, "REWARD": {"TYPE": 2, "ITEM_CODE": 77, "QTY": 1}, "SCRIPT": {"ENGLISH": "Take it."}},
                                 {"INDEX": 2, "SCRIPT": {"ENGLISH": "Bye."}}])");
    m.SetAuto(kAUTO::Fast);
    m.Play(TestManager::kSCRIPT_TYPE::Chatting);
    // Two seconds of automatic play at the fast setting.
    for (int i = 0; i < 120; ++i) Frame(kFRAME);
    EXPECT_EQ(m.GetCurrentIndex(), 1) << "automatic play waits for the chat line";
    EXPECT_TRUE(m.m_Chatting->IsEnableDirection());
    EXPECT_FALSE(m.m_Reward->EnableDirection()) << "offered after the text";

    // Automatic play is switched off so that the moves from here on come from the taps alone. The
    // first tap ends the chat line, and only then is the reward offered.
    m.SetAuto(kAUTO::None);
    Tap();
    EXPECT_FALSE(m.m_Chatting->EnableDirection());
    ASSERT_TRUE(m.m_Reward->IsEnableDirection());
    EXPECT_EQ(m.m_Reward->Data().ITEM_CODE, 77);
    Tap();
    EXPECT_TRUE(m.m_Reward->IsEnableDirection()) << "a tap does not end a reward";
    // Ending the reward also hides its layer, and the next tap can then move on to step 2.
    m.m_Reward->FinishDirection();
    EXPECT_FALSE(m.m_Reward->GetSceneObject()->ActiveSelf());
    Tap();
    EXPECT_EQ(m.GetCurrentIndex(), 2);
}

} // namespace
} // namespace vntest
