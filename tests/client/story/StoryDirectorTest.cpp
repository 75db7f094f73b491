/*
 * Runs the director through whole stories: taps, automatic and timed advances, jumps, skips,
 * sounds and the talk box. Begin loads the scene over the test's JSON rows, lets the test put
 * FakeLayer objects into the director's layer slots, and then starts the first step. The fakes
 * last a set number of seconds and record what they were asked, so the order and length of a
 * step's buckets can be read from them. Time advances through Frame and RunUntil, and Idle tells
 * when the current step has played out. Voices, music and sprites come from small packs built in
 * SetUp, described only by length or size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/AppFixture.h"
#include "client/data/tables/SoundData.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Log.h"
#include "client/story/Script.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::BackgroundData;
using Brackwen::StoryMode::INoWaitingForDirectionEnd;
using Brackwen::StoryMode::Script;
using Brackwen::StoryMode::StoryData;
using Brackwen::StoryMode::StoryModeButtons;
using Brackwen::StoryMode::UIBaseStory;

// A layer standing in for one not built here: keyed by its first background
// record's effect, it directs for `Seconds` through a watcher routine, as the
// slot-keeping layers do, and records what it was asked.
class FakeLayer : public UIBaseStory {
public:
    // Zero or less makes the layer end within PlayDirection itself, with no routine and without
    // ever holding the step.
    float Seconds = 0;
    int Plays = 0;
    int Finishes = 0;
    std::vector<int> PlayedSteps;
    // Called at the start of each play, after the play has been counted, so a test can note the
    // order of the layers or look at the screen at that moment.
    std::function<void()> OnPlay;

    std::type_index DirectionEnumType() const override { return typeid(BackgroundData::kEFFECT); }
    // The key that m_DirectionOrderOverrides is matched against: the effect of the first
    // background record, or 0 when the row has none.
    int DirectionIntValue(const StoryData& first) const override { return first.Bg.empty() ? 0 : first.Bg.front().Effect; }
    // Needs at least one row, as the step number is taken from the first.
    void PlayDirection(const std::vector<StoryData>& rows) override {
        ++Plays;
        PlayedSteps.push_back(rows.front().Index);
        if (OnPlay) OnPlay();
        if (Seconds <= 0) return;
        // Set before the routine starts, so the director sees the layer as busy from the very call
        // that played it.
        m_IsEnableDirection = true;
        SetCoroutine(StartRoutine(Watch()));
    }
    void MakeInitialState() override {}
    void FinishDirection() override {
        ++Finishes;
        UIBaseStory::FinishDirection();
    }

private:
    engine::Routine Watch() {
        co_await engine::WaitSeconds(Seconds);
        // The layer lets go of the routine before finishing, because FinishDirection is being
        // called from inside that same routine.
        ClearCoroutine();
        FinishDirection();
    }
};

// Directing on, but holding its step only while it says so.
class FakeFreeLayer : public FakeLayer, public INoWaitingForDirectionEnd {
public:
    bool Waiting = false;
    // The director asks this as well as the directing flag, so the layer can go on with its effect
    // while the step counts as played out.
    bool IsWaitingForEnd() const override { return Waiting; }
};

// The JSON rows repeat these ids as plain numbers, so a change here has to be made there too.
constexpr int kVOICE = 301;    // a 6-second voice
constexpr int kMUSIC = 201;    // 60 seconds
constexpr int kLOOP_A = 101;   // looping story sounds
constexpr int kLOOP_B = 102;
// Forty plain letters, so its length in bytes, its count of typing units and its letters on screen
// are all 40.
constexpr const char* kFORTY = "abcdefghijabcdefghijabcdefghijabcdefghij";

// The Story scene loaded straight over a story of the test's rows: the
// buttons and the talk box from the Prefabs pack, two speakers, one voiced
// line (9001), sounds in the sound pack. Layers go in before the first step.
class StoryDirectorTest : public StorySceneTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script", "Prefabs/Story/StoryMode.Log",
                                          "Prefabs/Story/StoryMode.LogSlot"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        // The text rows cover the three voice cases: 9001 points to a sound with a voice, 9002 to
        // sound 999, which has no row, and 9003 to sound 101, whose row is an effect without a
        // voice path. The music volume of -20 is read back in the skip test.
        LoadBundles({{kACTOR, R"([{"Index": 77, "Type": 1, "IconPath": "Icon_77"}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "Sound_Bgm_Volume", "ConfigValue": [{"Value": -20}]}])"},
                     {kBUNDLE_TEXT, R"([{"Index": 5001, "Script": {"English": "Mina"}}, {"Index": 5002, "Script": {"English": "Joon"}}])"},
                     {Initializer::kSTRING_MAIN_STORY_PATH,
                      R"([{"Index": 9001, "SoundID": 301, "Script": {"English": "Hold the line."}},
                          {"Index": 9002, "SoundID": 999, "Script": {"English": "No such sound."}},
                          {"Index": 9003, "SoundID": 101, "Script": {"English": "A sound but no voice."}}])"}});
        TextManager* texts = TextManager::Instance();
        ASSERT_TRUE(texts->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ASSERT_TRUE(texts->LoadBundleTextFile(TextManager::kTEXT_TYPE::MainStory, kBUNDLE::Scripts, Initializer::kSTRING_MAIN_STORY_PATH, ".json"));

        using T = SoundData::kSOUND_TYPE;
        // A voice keeps its path under a language, here Korean, which matches the clip stored in
        // the Sound/CV/Korean folder below; other sounds use the plain path.
        auto row = [](int index, T type, std::string folder, std::string path) {
            SoundData data;
            data.Index = index;
            data.SoundType = type;
            data.Volume = 100;
            data.FolderPath = std::move(folder);
            if (type == T::Voice) data.VoicePath.Korean = std::move(path);
            else data.Path = std::move(path);
            return data;
        };
        SoundTables::Instance()->AddSoundDatas({row(kVOICE, T::Voice, "Sound/CV", "Line"), row(kMUSIC, T::Bgm, "Sound/BGM", "Tense"),
                                                row(kLOOP_A, T::Sfx, "Sound/SFX", "Rain"), row(kLOOP_B, T::Sfx, "Sound/SFX", "Wind")},
                                               true);
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        // A clip is only a path and a length in seconds, which is all the timing checks depend on.
        auto clip = [&](const std::string& path, double length) {
            return engine::PackSourceAsset{root + path, engine::kASSET_KIND::Audio, {{"length", length}}, std::nullopt};
        };
        engine::PackSourceAsset faces{root + "Textures/Character/Icon_77.png", engine::kASSET_KIND::Texture, {}, std::nullopt};
        // The face sprite is 64 by 40, not square, so the face test can tell a kept proportion
        // from a stretched one.
        faces.Fields = {{"width", 256}, {"height", 256}, {"sprites", nlohmann::ordered_json::array({{{"name", "Icon_77_smallface"}, {"width", 64}, {"height", 40}}})}};
        testpacks::Install(kBUNDLE::Textures, "textures", {faces});
        testpacks::Install(kBUNDLE::SOUND, "sound",
                           {clip("Sound/CV/Korean/Line.ogg", 6), clip("Sound/BGM/Tense.ogg", 60), clip("Sound/SFX/Rain.ogg", 5),
                            clip("Sound/SFX/Wind.ogg", 5)});
    }
    void TearDown() override {
        // Loaded resources and sound rows are released here because they are held outside the
        // fixture and would otherwise reach the next test.
        ResourcesLoad::Clear();
        SoundTables::Instance()->ReleaseSoundDatas();
        AppTest::TearDown();
    }

    // Null until the scene has made the talk box. Line and Name below read through it unchecked,
    // so they belong after a successful Begin.
    static Script* Box() { return UIInstanceManager::Instance()->GetObject<Script>(); }
    static std::string Line() { return Box()->m_TextOfScript->GetText(); }
    static std::string Name() { return Box()->m_TextOfName->GetText(); }

    // Loads the scene over the rows, lets `layers` place stand-ins and shows the first step.
    StoryDirector* Begin(const std::string& rowsJson, const std::function<void(StoryDirector&)>& layers = nullptr) {
        StoryDirector* director = EnterStory(rowsJson);
        if (!director || !Box()) return nullptr;
        // The fakes go in before StartFirstStep, since the first step plays with the layers
        // present at that time.
        if (layers) layers(*director);
        StartFirstStep();
        return director;
    }
    FakeLayer* Fake(StoryDirector& director, engine::Ref<UIBaseStory>& slot, float seconds, int order) {
        auto* layer = engine::SceneObject::CreateUI("Fake", CanvasManager::Instance()->GetCanvas(kTAG::UICanvasStoryBackward)->GetSceneObject()->GetTransform())
                          ->AddComponent<FakeLayer>();
        layer->Seconds = seconds;
        layer->m_DefaultDirectionOrder = order;
        slot = layer;
        (void)director;
        return layer;
    }
    // The step shown and every bucket of it played out.
    static bool Idle(StoryDirector* director) { return !director->IsWaitingForPlayDirection() && !director->HasBucketsLeft() && !director->IsEnableDirection(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A point on the open screen, away from the story buttons, so it counts as a tap on the story.
    static bool TapScreen() { return engine::InputDriver::TapAt({1170, 600}); }
    // Call it before Begin. Tests that leave it out run without a settings record and get the
    // default page delay.
    static void StoreSettings(float pageDelay, float scriptSpeed) {
        auto settings = SettingManager::Settings();
        settings->PageDelayFloat = pageDelay;
        settings->ScriptSpeedFloat = scriptSpeed;
        SettingManager::Save();
    }
};

constexpr const char* kTHREE_LINES = R"([
    {"Index": 1, "Script": {"Name_Index": 5001, "English": "One.", "BoxEffect": 3}},
    {"Index": 2, "Script": {"Name_Index": 5001, "English": "Two.", "BoxEffect": 3}},
    {"Index": 3, "Script": {"Name_Index": 5002, "English": "Three.", "BoxEffect": 3}}])";

TEST_F(StoryDirectorTest, ATapAdvancesOnceAndNeverInAStepsFirstFrameNorThroughAStoryButton) {
    StoryDirector* director = Begin(kTHREE_LINES);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->Index(), 1);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    EXPECT_EQ(Line(), "One.");
    EXPECT_EQ(Name(), "Mina");

    // Two requests in one frame, then one in the next: a single advance.
    director->ShowNextDirection();
    director->ShowNextDirection();
    EXPECT_EQ(director->Index(), 2);
    Frame();
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frame();
    EXPECT_EQ(director->Index(), 2);

    // A step started by a jump takes no request in its first frame.
    director->ShowDirection(2);
    director->ShowNextDirection();
    EXPECT_EQ(director->Index(), 2);
    EXPECT_TRUE(director->IsWaitingForPlayDirection());
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);

    // The Log button lies on the interface canvas: its press is no screen tap.
    ASSERT_TRUE(engine::InputDriver::Tap("UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/Log"));
    Frames(3);
    EXPECT_EQ(director->Index(), 2);
    // It opened the backlog, which covers the story until it closes.
    ASSERT_TRUE(director->IsOpenLog());
    // Closed directly, since an open backlog would take the place of the story for the tap that
    // follows.
    director->m_Log->Close();
    Frames(2);
    // The talk box lies on a story canvas: a tap on it advances.
    ASSERT_TRUE(engine::InputDriver::Tap(Box()->m_TextOfScript->GetSceneObject()));
    EXPECT_EQ(director->Index(), 3);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    EXPECT_EQ(Name(), "Joon");

    // At the last step the advance ends the story, once.
    int ended = 0;
    // Starts the same steps again, this time with a callback that counts the endings.
    director->StartDirection(Story().CurrentStoryDatas, [&] { ++ended; });
    director->ShowDirection(3);
    ASSERT_GE(RunUntil([&] { return !director->IsEnableDirection() && !director->IsWaitingForPlayDirection(); }), 0);
    Frames(2);
    ASSERT_TRUE(TapScreen());
    Frames(3);
    // The second tap comes after the end and must not call the ending again.
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(ended, 1);
}

TEST_F(StoryDirectorTest, ATapFinishesTheBucketAndPlaysEveryLaterOneFinished) {
    FakeLayer* first = nullptr;
    FakeLayer* last = nullptr;
    FakeLayer* sameAsLast = nullptr;
    // Three buckets: the first fake alone, then the talk box, then two fakes of order 2 lasting
    // one and three seconds.
    StoryDirector* director = Begin(kTHREE_LINES, [&](StoryDirector& d) {
        first = Fake(d, d.m_Background, 2.0f, 0);
        last = Fake(d, d.m_Character, 1.0f, 2);
        sameAsLast = Fake(d, d.m_CutScene, 3.0f, 2);
    });
    ASSERT_NE(director, nullptr);
    // Ten frames are about a sixth of a second, well inside the two seconds of the first layer.
    Frames(10);
    ASSERT_TRUE(first->IsEnableDirection());
    EXPECT_EQ(last->Plays, 0) << "a later bucket waits for the one before";
    EXPECT_EQ(Line(), "") << "the talk box (order 1) has not typed yet";

    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(director->Index(), 1) << "the tap only finished the step";
    EXPECT_FALSE(first->IsEnableDirection());
    EXPECT_EQ(Line(), "One.") << "the talk box played finished";
    EXPECT_EQ(Name(), "Mina");
    // One play each and no longer directing: the later layers were still played, then finished
    // within the same tap, so whatever they set up is not lost.
    for (FakeLayer* layer : {last, sameAsLast}) {
        EXPECT_EQ(layer->Plays, 1);
        EXPECT_FALSE(layer->IsEnableDirection());
    }
    Frames(3);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(director->Index(), 2);

    // Without a tap, two layers of one order end together: the later of them holds the step.
    ASSERT_GE(RunUntil([&] { return last->Plays == 2; }), 0);
    const double held = RunUntil([&] { return Idle(director); });
    EXPECT_NEAR(held, 3.0, 0.1) << "the bucket ends with its longest layer";
    EXPECT_EQ(last->PlayedSteps, (std::vector<int>{1, 2}));
}

TEST_F(StoryDirectorTest, AnOverriddenOrderPlaysALayerFirstOnlyOnItsOwnKey) {
    // Default order 2 with an override to 0 for key 6, beside layers of orders 0 and 1.
    std::vector<std::string> order;
    FakeLayer* keyed = nullptr;
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Bg": [{"Image_Name": "a", "Effect": 6}], "Script": {"English": "x", "BoxEffect": 3}},
        {"Index": 2, "Bg": [{"Image_Name": "a", "Effect": 1}], "Script": {"English": "y", "BoxEffect": 3}}])",
                                    [&](StoryDirector& d) {
                                        keyed = Fake(d, d.m_Background, 0.2f, 2);
                                        // Key 6 moves the layer from order 2 to 0. Step 1 has
                                        // effect 6, so it plays there beside "zero" and ahead of
                                        // it; step 2 has effect 1, finds no override and plays
                                        // last.
                                        keyed->m_DirectionOrderOverrides = {{6, 0}};
                                        FakeLayer* zero = Fake(d, d.m_Character, 0.2f, 0);
                                        FakeLayer* one = Fake(d, d.m_CutScene, 0.2f, 1);
                                        keyed->OnPlay = [&] { order.push_back("keyed"); };
                                        zero->OnPlay = [&] { order.push_back("zero"); };
                                        one->OnPlay = [&] { order.push_back("one"); };
                                    });
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return order.size() == 3 && !director->IsEnableDirection(); }), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"keyed", "zero", "one"}));
    Frames(2);
    director->ShowNextDirection();
    ASSERT_GE(RunUntil([&] { return order.size() == 6 && !director->IsEnableDirection(); }), 0);
    // The list runs on over both steps, so only the three entries added by step 2 are compared.
    EXPECT_EQ(std::vector<std::string>(order.begin() + 3, order.end()), (std::vector<std::string>{"zero", "one", "keyed"}));
}

TEST_F(StoryDirectorTest, ALayerThatDoesNotWaitForItsEndHoldsNothing) {
    FakeFreeLayer* free = nullptr;
    StoryDirector* director = Begin(kTHREE_LINES, [&](StoryDirector& d) {
        auto* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvasStoryBackward)->GetSceneObject()->GetTransform();
        free = engine::SceneObject::CreateUI("Free", canvas)->AddComponent<FakeFreeLayer>();
        // Ten seconds, far longer than the talk box needs, so a step that waited for this layer
        // would miss the limit of one second.
        free->Seconds = 10;
        d.m_ScreenEffect = free;
    });
    ASSERT_NE(director, nullptr);
    const double held = RunUntil([&] { return Idle(director); });
    ASSERT_GE(held, 0);
    EXPECT_LT(held, 1.0);
    EXPECT_TRUE(free->IsEnableDirection()) << "its effect goes on";
    // The same running effect begins to hold the step as soon as the layer asks for it, so the
    // director asks again each time and keeps no earlier answer.
    free->Waiting = true;
    EXPECT_TRUE(director->IsEnableDirection());
}

TEST_F(StoryDirectorTest, AutomaticModeWaitsThePageDelayAndTheTypingThenAPlayingVoice) {
    StoreSettings(2.0f, 1.0f);
    StoryDirector* director = Begin(std::string(R"([
        {"Index": 1, "Script": {"English": ")") + kFORTY + R"(", "BoxEffect": 3}},
        {"Index": 2, "Script": {"Script_Index": 9001, "BoxEffect": 3}},
        {"Index": 3, "Script": {"English": "End.", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(engine::InputDriver::Tap("UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/Auto"));
    ASSERT_TRUE(Story().IsEnabledAuto());
    // Known as soon as the step starts, before the letters have appeared, since the automatic wait
    // is worked out from the length of the line.
    EXPECT_EQ(Box()->TypingLength(), 40);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    EXPECT_EQ(Line(), kFORTY);
    const double advance = RunUntil([&] { return director->Index() == 2; });
    EXPECT_NEAR(advance, 4.0, 0.05) << "2.0 of page delay and 40 units at 0.05";

    // The voiced line: 14 units, a 6-second voice that outlasts 2.0 + 0.7 seconds of waiting.
    ASSERT_TRUE(SoundManager::Instance()->IsPlayingCV());
    // The voice is already playing when the step starts, so the typing time and the wait after it
    // are added together and compared with the voice's six seconds plus one.
    const double typed = RunUntil([&] { return Idle(director); });
    const double next = RunUntil([&] { return director->Index() == 3; });
    EXPECT_NEAR(typed + next, 6.0 + 1.0, 0.1) << "the voice's end, then a second";
}

TEST_F(StoryDirectorTest, TurningAutomaticModeOnAtAWaitingStepAdvancesItAndOffStopsIt) {
    StoryDirector* director = Begin(kTHREE_LINES);
    ASSERT_NE(director, nullptr);
    // Also waits for the step's own routine to end, so nothing is left running that could advance
    // the story; turning the mode on has to start a new wait itself.
    ASSERT_GE(RunUntil([&] { return Idle(director) && !director->IsPlayingDODirectionRoutine(); }), 0);
    const std::string toggle = "UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/Auto";
    ASSERT_TRUE(engine::InputDriver::Tap(toggle));
    ASSERT_TRUE(Story().IsEnabledAuto());
    // The line has four units, so the wait is 1.2 + 4 × 0.05 = 1.4 seconds.
    EXPECT_NEAR(RunUntil([&] { return director->Index() == 2; }), StoryDirector::kDEFAULT_AUTO_MODE_DELAY + 0.05 * 4, 0.05)
        << "no settings record: 1.2 seconds and the typing of 'One.'";

    // Off while the next step plays: its automatic wait lets it stay.
    Frames(2);
    ASSERT_TRUE(engine::InputDriver::Tap(toggle));
    ASSERT_FALSE(Story().IsEnabledAuto());
    // Five seconds are well beyond the default delay, so a wait that ignored the switch would have
    // advanced by now.
    RunUntil([] { return false; }, 5.0);
    EXPECT_EQ(director->Index(), 2);
}

TEST_F(StoryDirectorTest, ATimedStepAdvancesByItselfAndWaitsForAnOpenBacklog) {
    StoryDirector* director = Begin(R"([
        {"Index": 1, "AutoTouch": 3, "Script": {"English": "a", "BoxEffect": 3}},
        {"Index": 2, "AutoTouch": 3, "Script": {"English": "b", "BoxEffect": 3}},
        {"Index": 3, "Script": {"English": "c", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    Brackwen::StoryMode::Log* log = director->m_Log.Get();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->IsOpened()) << "shown and closed at once when the story starts";
    ASSERT_FALSE(Story().IsEnabledAuto());
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    EXPECT_NEAR(RunUntil([&] { return director->Index() == 2; }), 3.0, 0.05) << "automatic mode off";
    EXPECT_TRUE(director->IsPlayingDODirectionRoutine()) << "the routine that advanced ended after it, leaving the new one's flag";

    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    // Two of the three seconds of AutoTouch pass before the backlog opens, and three more while it
    // is open, so the step's own time runs out behind it.
    RunUntil([] { return false; }, 2.0);
    log->Open();
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(director->Index(), 2) << "held while the backlog is open";
    log->Close();
    // What was left of the timer does not count any more. The reader gets a fresh page delay of
    // 1.2 seconds after closing.
    EXPECT_NEAR(RunUntil([&] { return director->Index() == 3; }), StoryDirector::kDEFAULT_AUTO_MODE_DELAY, 0.05)
        << "the page delay after it closes";
}

TEST_F(StoryDirectorTest, AStaleWaitNeverAdvancesTheStory) {
    // Step 1 times out after 3 seconds, but a tap leaves it first: its wait must not skip step 2.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "AutoTouch": 3, "Script": {"English": "a", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "b", "BoxEffect": 3}},
        {"Index": 3, "Script": {"English": "c", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(director->Index(), 2);
    // A wait belongs to one step. Once that step is left it is no longer alive, and this is what
    // keeps its routine from advancing another.
    EXPECT_FALSE(director->IsAlive(1));
    RunUntil([] { return false; }, 5.0);
    EXPECT_EQ(director->Index(), 2);

    // Nor does any wait once the story has ended.
    director->ShowDirection(1);
    // Step 1 has just begun its three-second timer, so the five seconds that follow would be
    // enough for it to advance.
    Story().SetIsPlayingStory(false);
    RunUntil([] { return false; }, 5.0);
    EXPECT_EQ(director->Index(), 1);
    // The refusal leaves the index as it was, so a late caller cannot move a story that has ended.
    director->ShowDirection(2);
    EXPECT_EQ(director->Index(), 1) << "no step plays after the story ended";
}

TEST_F(StoryDirectorTest, AFirstStepThatHidesTheBoxHidesItBeforeAnyLayer) {
    // Negative means no layer has played yet. The guard in OnPlay then keeps the value of the
    // first play only.
    float alphaAtFirstLayer = -1;
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"English": "", "BoxEffect": 0}},
        {"Index": 2, "Script": {"English": "b", "BoxEffect": 3}}])",
                                    [&](StoryDirector& d) {
                                        FakeLayer* layer = Fake(d, d.m_Background, 0.1f, 0);
                                        layer->OnPlay = [&] {
                                            if (alphaAtFirstLayer < 0) alphaAtFirstLayer = Box()->m_RootCanvasGroup->Alpha();
                                        };
                                        // Forced visible before the step starts; an alpha of 0
                                        // seen by the layer then has to come from the director
                                        // hiding the box in time.
                                        Box()->m_RootCanvasGroup->SetAlpha(1);
                                    });
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return alphaAtFirstLayer >= 0; }), 0);
    EXPECT_EQ(alphaAtFirstLayer, 0);
    EXPECT_EQ(Box()->TypingLength(), 0) << "a hidden line counts no typing";
}

TEST_F(StoryDirectorTest, StepSoundsStartStopAndFadeByTheirIds) {
    // A positive id starts a sound and a negative one ends it: -101 stops loop 101 alone, and a
    // Bgm of -1 fades out whatever music is playing.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Sound": [{"Bgm": 201, "SfxLoop": 101}, {"SfxLoop": 102}], "Script": {"English": "a", "BoxEffect": 3}},
        {"Index": 2, "Sound": [{"SfxLoop": -101}], "Script": {"English": "b", "BoxEffect": 3}},
        {"Index": 3, "Sound": [{"Bgm": -1}], "Script": {"English": "c", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    SoundManager* sound = SoundManager::Instance();
    // A second and a half for the step to play out and its sounds to start before they are
    // checked.
    Frames(90);
    EXPECT_TRUE(sound->IsPlayingBGM(kMUSIC));
    EXPECT_EQ(sound->LoopStoryEffects().size(), 2u);

    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(director->Index(), 2);
    EXPECT_FALSE(sound->LoopStoryEffects().contains(kLOOP_A));
    EXPECT_TRUE(sound->LoopStoryEffects().contains(kLOOP_B)) << "only the named loop stops";
    EXPECT_TRUE(sound->IsPlayingBGM(kMUSIC));

    Frames(10);
    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(director->Index(), 3);
    EXPECT_TRUE(sound->BgmPlayer()->IsFading()) << "the music fades out";
    // The music stops only when its fade is over, so this check needs the extra second that the
    // check on fading must not have.
    Frames(60);
    EXPECT_FALSE(sound->IsPlayingBGM());
}

TEST_F(StoryDirectorTest, AJumpBackReplaysFromTheFirstStepFinishedAndSilent) {
    FakeLayer* layer = nullptr;
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Name_Index": 5001, "English": "One.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"Script_Index": 9001, "BoxEffect": 3}},
        {"Index": 3, "Script": {"Name_Index": 5002, "English": "Three.", "BoxEffect": 3}},
        {"Index": 4, "Script": {"English": "Four.", "BoxEffect": 3}}])",
                                    [&](StoryDirector& d) { layer = Fake(d, d.m_Background, 0.5f, 0); });
    ASSERT_NE(director, nullptr);
    // Plays forward to step 4 in the ordinary way, so that the jump has steps behind it to go back
    // to.
    for (int step = 2; step <= 4; ++step) {
        ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
        Frames(2);
        director->ShowNextDirection();
        ASSERT_EQ(director->Index(), step);
    }
    // The voice of step 2 may still be running at this point. It is stopped so that a voice heard
    // after the jump could only come from the replay.
    SoundManager::Instance()->StopAllCV();
    Frames(60);
    layer->PlayedSteps.clear();

    director->ShowDirection(3);
    // The replay happens inside ShowDirection, with no frame between the steps. Step 3 itself
    // waits for the next frame and is then played normally.
    EXPECT_EQ(layer->PlayedSteps, (std::vector<int>{1, 2})) << "steps 1 and 2 replayed";
    EXPECT_EQ(Line(), "Hold the line.") << "the box shows the state before step 3";
    EXPECT_FALSE(SoundManager::Instance()->IsPlayingCV()) << "a replay plays no voice";
    Frame();
    EXPECT_EQ(layer->PlayedSteps, (std::vector<int>{1, 2, 3}));
}

// Step numbers far apart: a jump plays the steps the story has between, in order,
// not every number between them.
TEST_F(StoryDirectorTest, AJumpOverFarApartStepNumbersPlaysTheStepsBetween) {
    FakeLayer* layer = nullptr;
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"English": "One.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "Two.", "BoxEffect": 3}},
        {"Index": 2000000000, "Script": {"English": "Last.", "BoxEffect": 3}},
        {"Index": 1500000000, "Script": {"English": "Far.", "BoxEffect": 3}}])",
                                    [&](StoryDirector& d) { layer = Fake(d, d.m_Background, 0.5f, 0); });
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    // Leaves the story at step 2, which makes the jump that follows a forward one.
    director->ShowNextDirection();
    ASSERT_EQ(director->Index(), 2);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(60);
    layer->PlayedSteps.clear();
    // The rows list the highest number before 1500000000, yet the steps are played by number. A
    // forward jump starts from the current step 2, not from step 1, and a count through every
    // number would take almost two billion passes.
    director->ShowDirection(2000000000);
    EXPECT_EQ(layer->PlayedSteps, (std::vector<int>{2, 1500000000}));
    Frame();
    EXPECT_EQ(layer->PlayedSteps, (std::vector<int>{2, 1500000000, 2000000000}));
}

TEST_F(StoryDirectorTest, EndOfStepListenersWaitForTheLayersAndASkipEndsTheStepAtOnce) {
    FakeLayer* slow = nullptr;
    FakeLayer* later = nullptr;
    StoryDirector* director = Begin(R"([
        {"Index": 1, "AutoTouch": 2, "Script": {"English": "a", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "b", "BoxEffect": 3}}])",
                                    [&](StoryDirector& d) {
                                        slow = Fake(d, d.m_Background, 5.0f, 0);
                                        later = Fake(d, d.m_Character, 5.0f, 3);
                                    });
    ASSERT_NE(director, nullptr);
    // The configured -20 gives 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(director->StoryBGMAdjust(), 0.8f) << "1 + Sound_Bgm_Volume / 100";
    Frames(3);
    ASSERT_TRUE(slow->IsEnableDirection());
    int heard = 0;
    // The slow layer is still directing, so the listener is stored and not called.
    director->AddOnEndIndex([&] { ++heard; });
    EXPECT_EQ(heard, 0) << "kept for the end of the step";

    // The skip finishes the bucket, plays the later ones finished, and its step's timer no longer counts.
    director->ForceSkipCurrentDirection();
    EXPECT_FALSE(director->IsEnableDirection());
    // The fake of order 3 had not started when the skip came. It is still played once, in its
    // finished form, as after a tap.
    EXPECT_EQ(later->Plays, 1);
    EXPECT_FALSE(director->IsAlive(1));
    // Stored listeners are called in the frame after the skip, not inside it.
    Frame();
    EXPECT_EQ(heard, 1);
    // Four seconds, twice the AutoTouch of step 1, so its timer would have run out in this time.
    RunUntil([] { return false; }, 4.0);
    EXPECT_EQ(director->Index(), 1) << "the skipped step's timer does not advance";

    director->AddOnEndIndex([&] { ++heard; });
    EXPECT_EQ(heard, 2) << "run at once while nothing directs";
}

// ---- The talk box ----------------------------------------------------------------------------

TEST_F(StoryDirectorTest, TheTalkBoxSplitsTagsWholeAndIndentsTabs) {
    // The rows do not matter here; Begin is needed only to create the talk box that SplitText is
    // called on.
    ASSERT_NE(Begin(kTHREE_LINES), nullptr);
    EXPECT_FALSE(Box()->IsEscapeEvent) << "a story layer takes no back key";
    EXPECT_FALSE(Box()->IsTopCheckable);
    struct Case {
        const char* Text;
        std::vector<std::string> Units;
    };
    // A tag is one unit, so it is never seen half typed. The tab tag turns into an indent pair,
    // and a letter of several bytes such as é stays whole.
    const Case cases[] = {
        {"a<b>c</b>", {"a", "<b>", "c", "</b>"}},
        {"<tab>xy", {"<line-indent=1em></line-indent>", "x", "y"}},
        {"<color=#ff0000>é</color>!", {"<color=#ff0000>", "é", "</color>", "!"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Each call has to replace the queue of the one before; the last case, an empty text,
        // would show any leftovers.
        Box()->SplitText(c.Text);
        EXPECT_EQ(std::vector<std::string>(Box()->TextQueue().begin(), Box()->TextQueue().end()), c.Units) << c.Text;
    }
}

TEST_F(StoryDirectorTest, TypingAddsOneUnitPerDelayOverSpeedAndNeverTwoInAFrame) {
    StoreSettings(1.2f, 2.0f);
    StoryDirector* director = Begin(std::string(R"([{"Index": 1, "Script": {"English": ")") + kFORTY + R"(", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    // Starts counting from the first letter, so that after frame n the line should hold exactly n
    // of them.
    ASSERT_GE(RunUntil([&] { return Line().size() == 1; }), 0);
    for (int frame = 2; frame <= 10; ++frame) {
        Frame();
        EXPECT_EQ(Line().size(), static_cast<size_t>(frame)) << "speed 2 at 60 frames a second: one unit a frame";
    }
    // At 20 frames a second a frame holds two units' time: still one.
    const size_t before = Line().size();
    Frame(0.05f);
    EXPECT_EQ(Line().size(), before + 1);
}

TEST_F(StoryDirectorTest, AHoldingLineKeepsTheLineAndTakesItsOwnSpeaker) {
    // Row 3 has no text but is marked IsScript: it keeps the line already on screen and changes
    // only the speaker.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Name_Index": 5001, "English": "First words.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"Name_Index": 5001, "English": "Same speaker.", "BoxEffect": 3}},
        {"Index": 3, "IsScript": true, "Script": {"Name_Index": 5002, "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    director->ShowNextDirection();
    Frame();
    EXPECT_EQ(Name(), "Mina") << "the same speaker keeps the name while the line starts";
    EXPECT_EQ(Line(), "");
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    director->ShowNextDirection();
    Frame();
    // A kept line adds no typing, so automatic mode has no letters to wait for here.
    EXPECT_EQ(Box()->TypingLength(), 0);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    EXPECT_EQ(Line(), "Same speaker.");
    EXPECT_EQ(Name(), "Joon");
}

TEST_F(StoryDirectorTest, ATapDuringAFadeInShowsTheWholeLineAndNameAndAHiddenBoxKeepsItsTyping) {
    // Box effect 3 shows the box at once, 2 fades it in and 4 hides the whole interface, so each
    // step checks the change from the effect before it.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Name_Index": 5001, "English": "Before.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"Name_Index": 5002, "English": "Out of the dark.", "BoxEffect": 2}},
        {"Index": 3, "Script": {"Name_Index": 5001, "English": "Later.", "BoxEffect": 4}},
        {"Index": 4, "Script": {"Name_Index": 5001, "English": "Back.", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    director->ShowNextDirection();
    // Three frames in, the fade is still running, so the tap has to complete the fade, the line
    // and the name together without advancing.
    Frames(3);
    EXPECT_EQ(Name(), " ") << "a new speaker blanks the name until typing starts";
    EXPECT_LT(Box()->m_RootCanvasGroup->Alpha(), 1);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Line(), "Out of the dark.");
    EXPECT_EQ(Name(), "Joon");
    EXPECT_EQ(Box()->m_RootCanvasGroup->Alpha(), 1);
    EXPECT_EQ(director->Index(), 2);

    // HideAllUI hides the story buttons; the next command shows them again.
    auto* buttons = UIInstanceManager::Instance()->GetObject<StoryModeButtons>();
    Frames(3);
    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(director->Index(), 3);
    EXPECT_EQ(buttons->m_ButtonGroup->Alpha(), 0);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    director->ShowNextDirection();
    Frame();
    EXPECT_EQ(buttons->m_ButtonGroup->Alpha(), 1);

    // The View button hides the box mid-line; the tap that leaves view mode does not advance.
    ASSERT_TRUE(engine::InputDriver::Tap("UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/View"));
    ASSERT_TRUE(Story().IsEnabledView());
    EXPECT_FALSE(buttons->CacheGameObject()->ActiveSelf());
    EXPECT_FALSE(Box()->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(Line(), "Back.") << "hiding completes the line";
    Frames(3);
    ASSERT_TRUE(TapScreen());
    EXPECT_FALSE(Story().IsEnabledView());
    EXPECT_TRUE(Box()->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(director->Index(), 4);
}

TEST_F(StoryDirectorTest, APendingStartOfTypingWaitsForTheBoxToShow) {
    StoryDirector* director = Begin(kTHREE_LINES);
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Frames(2);
    // Hides the object directly, without view mode, so that nothing else finishes or restarts the
    // line.
    Box()->CacheGameObject()->SetActive(false);
    director->ShowNextDirection();
    Frames(30);
    EXPECT_TRUE(Box()->HasPendingWriteScript());
    EXPECT_EQ(Line(), "");
    // Show starts the waiting line. Without that, a step entered while the box is hidden would
    // stay without text for good.
    Box()->Show();
    EXPECT_FALSE(Box()->HasPendingWriteScript());
    ASSERT_GE(RunUntil([&] { return Line() == "Two."; }), 0);
}

TEST_F(StoryDirectorTest, ALineSpeaksOnlyThroughASoundRowWithAVoice) {
    // Rows 4 and 5 name the same voiced line and differ only in the box effect, so the silence of
    // row 4 comes from the hidden box.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Script_Index": 9002, "BoxEffect": 3}},
        {"Index": 2, "Script": {"Script_Index": 9003, "BoxEffect": 3}},
        {"Index": 3, "Script": {"English": "", "BoxEffect": 3}},
        {"Index": 4, "Script": {"Script_Index": 9001, "BoxEffect": 0}},
        {"Index": 5, "Script": {"Script_Index": 9001, "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    const struct {
        int Step;
        bool Voice;
        const char* What;
    } cases[] = {{1, false, "a sound id without a row"}, {2, false, "a row without a voice asset"}, {3, false, "a line without text"},
                 {4, false, "a hidden box"}, {5, true, "a voiced line"}};
    // Each pass ends by advancing, so the cases must keep the order of the steps. The voice lasts
    // six seconds and is therefore still heard when the line of step 5 has been typed.
    for (const auto& c : cases) {
        ASSERT_EQ(director->Index(), c.Step);
        ASSERT_GE(RunUntil([&] { return Idle(director); }), 0) << c.What;
        EXPECT_EQ(SoundManager::Instance()->IsPlayingCV(), c.Voice) << c.What;
        Frames(40);
        director->ShowNextDirection();
    }
}

TEST_F(StoryDirectorTest, TheSpeakersFaceShowsOnlyWithAFaceChipScaledToTheBoxWidth) {
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Name_Index": 5001, "Face_Chip": 77, "English": "With a face.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"Name_Index": 5001, "English": "Without.", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    Script* box = Box();
    ASSERT_TRUE(box->m_FaceRoot->ActiveSelf());
    ASSERT_NE(box->m_FaceImage->GetSprite(), nullptr);
    EXPECT_EQ(box->m_FaceImage->GetSprite()->Name(), "Icon_77_smallface");
    // The width is set to the box's maximum and the height follows from 64 by 40, rounded down. A
    // maximum of 100, for example, would give 62.5 and so 62.
    const engine::Vector2 size = box->m_FaceImage->GetSceneObject()->GetTransform()->SizeDelta();
    EXPECT_EQ(size.x, static_cast<float>(box->m_FaceMaxWidth));
    EXPECT_EQ(size.y, std::floor(40.0f * static_cast<float>(box->m_FaceMaxWidth) / 64.0f)) << "its proportions kept, in whole pixels";
    Frames(2);
    director->ShowNextDirection();
    Frame();
    // A row without a face chip hides the face root, so the picture of the earlier speaker does
    // not stay beside the new line.
    EXPECT_FALSE(box->m_FaceRoot->ActiveSelf());
}

TEST_F(StoryDirectorTest, TheLetterJitterRepeatsUnderOneSeed) {
    StoryDirector* director = Begin(R"([{"Index": 1, "Script": {"English": "Shake", "BoxEffect": 3, "Is_MsgEffect": true}}])");
    ASSERT_NE(director, nullptr);
    ASSERT_GE(RunUntil([&] { return Idle(director); }), 0);
    engine::Text* line = Box()->m_TextOfScript.Get();
    // Seeds the random numbers and runs one frame, so both calls draw the same offsets. An empty
    // mesh gives an empty list, which the size check below catches.
    auto shaken = [&] {
        engine::Random::Seed(77);
        Frame();
        return line->GetTextInfo().MeshInfo.empty() ? std::vector<engine::Vector3>{} : line->GetTextInfo().MeshInfo[0].Vertices;
    };
    // Rebuilds the letters at rest, and the copy taken next keeps those positions while later
    // frames move the mesh.
    line->ForceMeshUpdate();
    const auto still = line->GetTextInfo().MeshInfo.at(0).Vertices;
    const auto first = shaken();
    const auto second = shaken();
    ASSERT_EQ(first.size(), still.size());
    EXPECT_NE(first, still) << "the letters move";
    // Equal results also show that each frame shakes the letters from their resting place; offsets
    // that added up would carry them further the second time.
    EXPECT_EQ(first, second) << "the same seed moves them the same way";
}

} // namespace
