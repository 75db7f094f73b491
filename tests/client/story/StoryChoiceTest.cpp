/*
 * Plays short stories in the Story scene and checks the choice screen, the backlog and the
 * floating caption by what ends up on screen. Most tests write their rows as JSON and hand them to
 * Begin, which enters the scene, checks that the screens exist and starts the first step.
 * Simulated time then moves through Frame, Frames and RunUntil; RunUntil gives back the seconds it
 * took, below zero when its condition did not come true in time, hence the many comparisons with
 * 0. Input arrives through InputDriver or straight through the director's ShowNextDirection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/AppFixture.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/FloatingText.h"
#include "client/story/Log.h"
#include "client/story/Script.h"
#include "client/story/Select.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryScene.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Resources.h"
#include "engine/ui/FontAsset.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::FloatingText;
using Brackwen::StoryMode::Log;
using Brackwen::StoryMode::LogSlot;
using Brackwen::StoryMode::ScriptData;
using Brackwen::StoryMode::Select;
using Brackwen::StoryMode::SelectSlot;
using Brackwen::StoryMode::StoryData;
using Brackwen::StoryMode::StoryModeButtons;

// A choice point offering three branches, which meet again at step 8.
constexpr const char* kTHREE_WAYS = R"([
    {"Index": 1, "Select": {"Group_Index": 1}, "Script": {"Name_Index": 5001, "English": "Which way?", "BoxEffect": 3}},
    {"Index": 2, "Select": {"Group_Index": 1}, "Script": {"Select_Type": 1, "English": "Left.", "BoxEffect": 3}},
    {"Index": 3, "Script": {"Select_Type": 1, "English": "Went left.", "BoxEffect": 3}},
    {"Index": 4, "Select": {"Group_Index": 1}, "Script": {"Select_Type": 2, "English": "Middle.", "BoxEffect": 3}},
    {"Index": 5, "Script": {"Select_Type": 2, "English": "Went middle.", "BoxEffect": 3}},
    {"Index": 6, "Select": {"Group_Index": 1}, "Script": {"Select_Type": 3, "English": "Right.", "BoxEffect": 3}},
    {"Index": 7, "Script": {"Select_Type": 3, "English": "Went right.", "BoxEffect": 3}},
    {"Index": 8, "Script": {"English": "Together again.", "BoxEffect": 3}}])";

// The Story scene over the test's rows with the talk box, the buttons, the
// choice screen, the backlog and the caption from the Prefabs pack.
class StoryChoiceTest : public StorySceneTest {
protected:
    // The order matters: the old language is noted before English replaces it, the prefabs are
    // installed before a test enters the scene, and the text bundle is in place before TextManager
    // reads it.
    void SetUp() override {
        AppTest::SetUp();
        m_Language = LocalizationSettings::GetCurrentLanguage();
        LocalizationSettings::SetLanguage("English");
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script",
                                          "Prefabs/Story/StoryMode.Select", "Prefabs/Story/StoryMode.SelectSlot",
                                          "Prefabs/Story/StoryMode.Log", "Prefabs/Story/StoryMode.LogSlot",
                                          "Prefabs/Story/StoryMode.FloatingText"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        // Text 5001 is the speaker name that the rows refer to by Name_Index, so a row with 5001
        // shows "Mina".
        LoadBundles({{kBUNDLE_TEXT, R"([{"Index": 5001, "Script": {"English": "Mina"}}])"}});
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        // It turns the back key into the top screen's escape.
        GameManager::Instance();
    }
    void TearDown() override {
        // The language is a global setting that would otherwise carry over into whichever test
        // runs next.
        LocalizationSettings::SetLanguage(m_Language);
        AppTest::TearDown();
    }

    // Needs a talk box that already exists, so call it only after Begin has returned a director.
    static std::string Line() { return UIInstanceManager::Instance()->GetObject<Brackwen::StoryMode::Script>()->m_TextOfScript->GetText(); }

    // Gives back null when the scene, the choice screen or the backlog is absent, so a test stops
    // at its own ASSERT_NE instead of following an empty reference. The first step starts only
    // after that check.
    StoryDirector* Begin(const std::string& rowsJson) {
        StoryDirector* director = EnterStory(rowsJson, true);
        if (!director || !director->m_Select || !director->m_Log) return nullptr;
        StartFirstStep();
        return director;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static std::vector<std::string> LoggedLines(const Log& log) {
        std::vector<std::string> lines;
        for (const ScriptData& data : log.LogDatas()) lines.push_back(data.Script());
        return lines;
    }
    // One flag per button in slot order. Comparing the whole vector checks the number of buttons
    // as well as which of them show.
    static std::vector<bool> Shown(const Select& select) {
        std::vector<bool> shown;
        for (SelectSlot* slot : select.Slots()) shown.push_back(slot->GetSceneObject()->ActiveSelf());
        return shown;
    }

    // The language in force before the test, put back by TearDown.
    std::string m_Language;
};

TEST_F(StoryChoiceTest, ChoicesAppearOneByOneAndTheChosenOneContinuesItsBranchOnce) {
    StoryDirector* director = Begin(kTHREE_WAYS);
    ASSERT_NE(director, nullptr);
    Select* select = director->m_Select.Get();
    ASSERT_TRUE(director->IsEnableSelect()) << "prepared when the choice point starts";
    // The buttons exist from the start of the step but stay inactive; their later appearance is
    // only a matter of activating them.
    ASSERT_EQ(select->Slots().size(), 3u);
    std::vector<std::string> texts;
    for (SelectSlot* slot : select->Slots()) texts.push_back(slot->m_SlotTextDefault->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"Left.", "Middle.", "Right."})) << "ascending branch order";
    EXPECT_EQ(Shown(*select), (std::vector<bool>{false, false, false}));

    // The layers end when the line is typed; the screen then shows and the buttons follow 0.2 s apart.
    ASSERT_GE(RunUntil([&] { return select->GetSceneObject()->ActiveSelf(); }), 0);
    // Read in the frame the screen appears, so the times gathered below are counted from there:
    // 0.2, 0.4 and 0.6 seconds for the three buttons. The tolerance of 0.02 is a little more than
    // one frame at 60 a second.
    const double shownAt = engine::Time::TimeSinceStart();
    std::vector<double> appeared;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(RunUntil([&] { return select->Slots()[i]->GetSceneObject()->ActiveSelf(); }, 2), 0);
        appeared.push_back(engine::Time::TimeSinceStart() - shownAt);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(appeared[i], 0.2 * static_cast<double>(i + 1), 0.02) << "button " << i;

    // No tap moves the story on while it offers choices.
    Frames(3);
    // The three frames before this matter: a step refuses requests in its first frame anyway, and
    // here the refusal has to come from the open choices.
    director->ShowNextDirection();
    EXPECT_EQ(director->Index(), 1);

    // A copy of the list, because the screen empties its own once the choice is over, while the
    // checks on hiding still need the three buttons.
    std::vector<SelectSlot*> slots = select->Slots();
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(slots[1]->GetSceneObject())));
    EXPECT_TRUE(slots[1]->m_SelectRootOn->ActiveSelf());
    EXPECT_FALSE(select->m_SlotsRoot->Interactable()) << "no second press";
    // The text of the chosen button enters the backlog with the press itself, before any button
    // has hidden.
    EXPECT_EQ(LoggedLines(*director->m_Log), (std::vector<std::string>{"Which way?", "Middle."}));

    // The others hide from the last to the first, 0.15 s apart; the chosen one never does.
    std::vector<int> hideOrder;
    std::vector<double> hideTimes;
    std::vector<bool> hiding(3, false);
    const double pressedAt = engine::Time::TimeSinceStart();
    // The condition doubles as a probe run between frames. It notes the first time each button's
    // hide animation is seen playing, and the flag in hiding keeps a long animation from being
    // noted twice. It ends the run when the story leaves step 1.
    RunUntil([&] {
        for (size_t i = 0; i < 3; ++i) {
            engine::Animation* animation = slots[i]->m_RootAnimation.Get();
            if (!hiding[i] && animation->IsPlaying(slots[i]->m_AnimationHide)) {
                hiding[i] = true;
                hideOrder.push_back(static_cast<int>(i));
                hideTimes.push_back(engine::Time::TimeSinceStart() - pressedAt);
            }
        }
        return director->Index() != 1;
    });
    // An ASSERT, since the next check reads two entries of hideTimes. Button 1 was chosen, so the
    // order is 2 and then 0.
    ASSERT_EQ(hideOrder, (std::vector<int>{2, 0}));
    EXPECT_NEAR(hideTimes[1] - hideTimes[0], select->m_IntervalSlotHiding, 0.02);

    // "Middle." is row 4, the start of branch 2. The story goes on after it, at row 5, as the text
    // of row 4 was already shown on the button.
    EXPECT_EQ(director->Index(), 5) << "the step after the chosen branch's own row";
    EXPECT_FALSE(director->IsEnableSelect());
    EXPECT_TRUE(select->Slots().empty());
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<SelectSlot>(pool));
    // Exactly three: a button returned twice would raise the count, and one left behind would
    // lower it.
    EXPECT_EQ(pool->ParkedCount(), 3u) << "every button back in the pool, once";
    ASSERT_GE(RunUntil([&] { return Line() == "Went middle."; }), 0);
    EXPECT_EQ(LoggedLines(*director->m_Log), (std::vector<std::string>{"Which way?", "Middle.", "Went middle."}));

    // Late ends of the hidden buttons change nothing: the story went on once.
    Frames(60);
    EXPECT_EQ(director->Index(), 5);
    Frames(2);
    // From step 5 the next two rows, 6 and 7, belong to branch 3, so the story goes straight to 8,
    // which has no branch.
    director->ShowNextDirection();
    EXPECT_EQ(director->Index(), 8) << "past the other branches";
}

TEST_F(StoryChoiceTest, ViewModeRevealsTheChoicesAgainFromTheFirst) {
    StoryDirector* director = Begin(kTHREE_WAYS);
    ASSERT_NE(director, nullptr);
    Select* select = director->m_Select.Get();
    ASSERT_GE(RunUntil([&] { return Shown(*select) == std::vector<bool>{true, true, true}; }), 0);

    StoryScene* scene = Story().GetStoryScene();
    // Entered only after all three buttons are showing, so that a return with none showing proves
    // that the reveal was reset.
    scene->SetViewMode(true);
    EXPECT_FALSE(select->GetSceneObject()->ActiveSelf());
    // Half a second, more than two of the gaps between buttons, passes with the screen hidden.
    Frames(30);
    scene->SetViewMode(false);
    EXPECT_EQ(Shown(*select), (std::vector<bool>{false, false, false}));
    // Catches the state with only the first button showing. The time is counted from leaving view
    // mode, so the first button waits its full interval again.
    const double at = RunUntil([&] { return Shown(*select) == std::vector<bool>{true, false, false}; }, 2);
    EXPECT_NEAR(at, select->m_IntervalSlotShowing, 0.02);
    EXPECT_GE(RunUntil([&] { return Shown(*select) == std::vector<bool>{true, true, true}; }, 2), 0);
    EXPECT_TRUE(director->IsEnableSelect());
}

TEST_F(StoryChoiceTest, AChoicePointWithoutBranchesOffersNothingAndATapMovesOn) {
    // Row 1 opens group 9, but no row carries a branch of that group, so there is nothing to put
    // on a button.
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Select": {"Group_Index": 9}, "Script": {"English": "Nowhere to go.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "On we go.", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->IsEnableSelect());
    // Waits for the layers to end, the moment at which a screen with choices would appear; the
    // second that follows gives a late one time to show.
    ASSERT_GE(RunUntil([&] { return Line() == "Nowhere to go." && !director->IsEnableDirection(); }), 0);
    Frames(60);
    EXPECT_FALSE(director->m_Select->GetSceneObject()->ActiveSelf()) << "an empty choice screen stays hidden";
    // With no choices on offer the tap is not held back, so the story cannot get stuck at such a
    // step.
    director->ShowNextDirection();
    EXPECT_EQ(director->Index(), 2);
}

TEST_F(StoryChoiceTest, TheBacklogKeepsShownLinesHoldsTheStoryWhileOpenAndClosesOnTheBackKey) {
    StoryDirector* director = Begin(R"([
        {"Index": 1, "Script": {"Name_Index": 5001, "English": "First.", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "", "BoxEffect": 0}},
        {"Index": 3, "AutoTouch": 1, "Script": {"English": "Third.", "BoxEffect": 3}},
        {"Index": 4, "Script": {"English": "Last.", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    Log* log = director->m_Log.Get();
    EXPECT_FALSE(log->IsOpened());
    EXPECT_FALSE(log->GetSceneObject()->ActiveSelf()) << "shown and closed when the story starts";
    // Each pass lets the current step play out, then advances: to step 2 with its empty line and
    // hidden box, then to the timed step 3.
    for (int step : {2, 3}) {
        ASSERT_GE(RunUntil([&] { return !director->IsEnableDirection() && !director->IsWaitingForPlayDirection(); }), 0);
        Frames(2);
        director->ShowNextDirection();
        ASSERT_EQ(director->Index(), step);
    }
    // No frame has run since step 3 was entered, so a line is logged when its step starts, not
    // when it has been typed.
    EXPECT_EQ(LoggedLines(*log), (std::vector<std::string>{"First.", "Third."})) << "the empty line adds nothing";

    // The story buttons' log button opens it; the buttons take no touches and the timed step waits.
    auto* buttons = UIInstanceManager::Instance()->GetObject<StoryModeButtons>();
    ASSERT_TRUE(engine::InputDriver::Tap("UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/Log"));
    ASSERT_TRUE(log->IsOpened());
    EXPECT_FALSE(buttons->m_ButtonGroup->BlocksRaycasts());
    ASSERT_EQ(log->m_ScrollRect->TotalCount(), 2);
    // The list gets two frames to build its cells before they are read; the newest one is also
    // checked for null before use.
    Frames(2);
    LogSlot* newest = log->m_ScrollRect->CellAt(1) ? log->m_ScrollRect->CellAt(1)->GetComponent<LogSlot>() : nullptr;
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->m_TextOfScript->GetText(), "Third.");
    EXPECT_FALSE(newest->m_MikeIcon->GetSceneObject()->ActiveSelf()) << "no speaker, no mark";
    // Cells run from oldest to newest, so cell 0 is "First." with its speaker and cell 1 is
    // "Third." without one.
    LogSlot* oldest = log->m_ScrollRect->CellAt(0)->GetComponent<LogSlot>();
    EXPECT_EQ(oldest->m_TextOfName->GetText(), "Mina");
    EXPECT_TRUE(oldest->m_MikeIcon->GetSceneObject()->ActiveSelf());
    // Three seconds against the one second of AutoTouch on step 3: without the hold the story
    // would be at step 4 by now.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(director->Index(), 3) << "held while the backlog is open";

    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_FALSE(log->IsOpened());
    EXPECT_TRUE(buttons->m_ButtonGroup->BlocksRaycasts());
    // The timed step was only held, not cancelled: with the backlog closed it advances without a
    // tap.
    EXPECT_GE(RunUntil([&] { return director->Index() == 4; }, 5), 0);

    // The end of the story empties it.
    ASSERT_GE(RunUntil([&] { return !director->IsEnableDirection(); }), 0);
    Frames(2);
    // Step 4 is the last, so this request ends the story instead of showing another step.
    director->ShowNextDirection();
    EXPECT_TRUE(log->LogDatas().empty());
}

// The entry of a line of text lines L: L line heights of the font at the
// text's size, plus the offset, less (L - 1) line-spacing allowances.
TEST_F(StoryChoiceTest, ABacklogEntryFitsItsLineAndIsResizedOnlyForAnotherText) {
    // Made straight from its prefab, with no story running, so the entry's sizing is tested alone;
    // the test also has to destroy it at the end.
    engine::SceneObject* obj = engine::Instantiate(PrefabPaths::GetPath<LogSlot>());
    ASSERT_NE(obj, nullptr);
    LogSlot* slot = obj->GetComponent<LogSlot>();
    engine::Text* text = slot->m_TextOfScript.Get();
    text->SetFont(std::make_shared<engine::FontAsset>("Test", 40.0f, 30.0f, -10.0f));
    text->SetFontSize(20);
    text->SetLineSpacing(10);
    slot->m_SlotSizeOffset = 60;

    ScriptData three;
    three.English = "one<br>two<br>three";
    slot->UpdateUI(three);
    // The height rests on this count. Three lines give 60, the offset adds 60 and two spacing
    // allowances take off 4, which makes 116.
    ASSERT_EQ(text->GetTextInfo().LineCount, 3);
    // 3 × (20 / 40) × (30 + 10) + 60 − 20 × 10 × 0.01 × 2
    EXPECT_FLOAT_EQ(slot->m_ThisRectTransform->SizeDelta().y, 116);
    EXPECT_FLOAT_EQ(slot->m_ThisRectTransform->SizeDelta().x, text->GetSceneObject()->GetTransform()->RectWidth());

    // Measured anew at size 40, the three lines would need 120 + 60 - 8 = 172. A height still at
    // 116 shows that an unchanged text skips the measuring.
    text->SetFontSize(40);
    slot->UpdateUI(three);
    EXPECT_FLOAT_EQ(slot->m_ThisRectTransform->SizeDelta().y, 116) << "the same text keeps its size";

    // Another text forces a new measurement, now at size 40. A single line has no gap, so no
    // spacing is taken off.
    ScriptData one;
    one.English = "one";
    slot->UpdateUI(one);
    // 1 × (40 / 40) × 40 + 60
    EXPECT_FLOAT_EQ(slot->m_ThisRectTransform->SizeDelta().y, 100);
    engine::Object::DestroyImmediate(obj);
}

TEST_F(StoryChoiceTest, TheCaptionShowsTheFirstRowsTextInTheCurrentLanguageAndNeverHoldsAStep) {
    StoryDirector* director = Begin(R"([
        {"Index": 1, "BgName": {"Korean": "역 앞", "English": "Station square"}, "Script": {"English": "a", "BoxEffect": 3}},
        {"Index": 2, "Script": {"English": "b", "BoxEffect": 3}},
        {"Index": 2, "BgName": {"English": "Not the first row"}, "Script": {"English": "b2", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    // The director holds this layer under a more general type, so the cast also checks that the
    // caption itself sits in the slot.
    auto* caption = dynamic_cast<FloatingText*>(director->m_FloatingText.Get());
    ASSERT_NE(caption, nullptr);
    ASSERT_GE(RunUntil([&] { return !director->IsEnableDirection() && !director->IsWaitingForPlayDirection(); }), 0);
    EXPECT_TRUE(caption->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(caption->m_ScriptText->GetText(), "Station square");
    // The caption stays on screen while reporting no direction, which is why it cannot delay the
    // end of a step.
    EXPECT_FALSE(caption->IsEnableDirection());

    struct Case {
        const char* language;
        const char* korean;
        const char* english;
        bool shown;
        const char* text;
    };
    // Korean and English use only their own text, and an empty one hides the caption even when the
    // other language has words. Japanese, which has no text here, falls back to the English
    // "Station".
    for (const Case& c : {Case{"Korean", "", "Only English", false, ""}, Case{"Korean", "역 앞", "Station", true, "역 앞"},
                          Case{"English", "역 앞", "", false, ""}, Case{"Japanese", "역 앞", "Station", true, "Station"}}) {
        LocalizationSettings::SetLanguage(c.language);
        StoryData row;
        row.BgName.Korean = c.korean;
        row.BgName.English = c.english;
        // Shown again before each case, so a hidden caption must be the work of PlayDirection and
        // not a leftover from the case before.
        caption->Show();
        caption->PlayDirection({row});
        EXPECT_EQ(caption->GetSceneObject()->ActiveSelf(), c.shown) << c.language << " / " << c.english;
        if (c.shown) {
            EXPECT_EQ(caption->m_ScriptText->GetText(), c.text);
        }
        EXPECT_FALSE(caption->IsEnableDirection());
    }
}

} // namespace
