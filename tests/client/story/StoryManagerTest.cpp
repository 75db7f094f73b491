#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/AppFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryEnding.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryScene.h"
#include "client/story/StoryTitle.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::StoryEnding;
using Brackwen::StoryMode::StoryModeButtons;
using Brackwen::StoryMode::StoryTitle;
using kSTAGE = StageSeqData::kSTAGE_TYPE;

// The Title scene open, the story's templates in the Prefabs pack, a chapter
// holding stage 7002, a cleared stage 7001 and the texts the cards show.
class StoryManagerTest : public AppTest {
protected:
    static constexpr const char* kONE_STEP = R"([{"Index": 1, "Script": {"English": "Hello.", "BoxEffect": 3}}])";
    void SetUp() override {
        AppTest::SetUp();
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/Title", "Prefabs/Story/Ending"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        LoadBundles({{"Scripts/Table/StageGroup", R"([{"Index": 1, "StageMainGroup": 3, "StageSubGroup": 1, "StageNormal": 7002}])"},
                     {kBUNDLE_TEXT, R"([{"Index": 300025, "Script": {"English": "Chapter {0}"}},
                                        {"Index": 61002, "Script": {"English": "First Contact"}}])"},
                     // One step each: a story without steps ends at its first advance.
                     {"Scripts/Story/Story_A", kONE_STEP}, {"Scripts/Story/Story_B", kONE_STEP}, {"Scripts/Story/Guide_1", kONE_STEP}});
        StoryManager::Instance()->CacheAssetPaths(true);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        Initializer::Instance()->InitializeDefault();
        engine::SceneManager::LoadScene("Title");
        DataManager::Instance()->ParseToUserData(
            platform::JSONNode::Parse(R"({"userInfo": {"userId": "p"}, "stageList": [{"tid": 7001, "star": "1"}]})"));
    }

    static StageSeqData Stage(int index, kSTAGE type, bool isBattle, std::string opening, std::string closing) {
        StageSeqData stage;
        stage.Index = index;
        stage.Index_DESC = 61002;
        stage.StageType = type;
        stage.IsBattle = isBattle;
        stage.DirectionFile1 = std::move(opening);
        stage.DirectionFile2 = std::move(closing);
        return stage;
    }
    static StoryManager& Story() { return *StoryManager::Instance(); }
    // Enters and waits for the story scene and the end of its fade-out.
    static bool Play(const StageSeqData& stage, const std::string& file, std::function<void()> onEnd) {
        Story().EnterStory(stage, file, std::move(onEnd));
        if (!Story().IsPlayingStory() || !RunUntilScene("Story")) return false;
        for (int i = 0; i < 600; ++i) {
            if (Story().GetStoryScene() && Story().GetStoryScene()->IsSceneLoadedCompletely()) return true;
            Frame();
        }
        return false;
    }
    // The loader idle and its fade-out over.
    static bool Settle() {
        for (int i = 0; i < 600; ++i) {
            SceneLoader* loader = SceneLoader::Instance();
            if (!loader->IsLoading() && !loader->GetCamera()->GetSceneObject()->ActiveSelf()) return true;
            Frame();
        }
        return false;
    }
    static StoryEnding* Card() { return UIInstanceManager::Instance()->GetObject<StoryEnding>(); }
    static StoryModeButtons* Buttons() { return UIInstanceManager::Instance()->GetObject<StoryModeButtons>(); }
};

TEST_F(StoryManagerTest, OnlyTheClearedBattleStoriesOfAPlayerWhoSkipsThemAreSkipped) {
    struct Case {
        kSTAGE Type;
        int Stage;
        bool Setting;
        bool Skipped;
    };
    const Case cases[] = {
        {kSTAGE::Battle_MainStory, 7001, true, true},   {kSTAGE::MainStory_Battle, 7001, true, true},
        {kSTAGE::MainStory_Battle_MainStory, 7001, true, true}, {kSTAGE::SideStory_Battle, 7001, true, true},
        {kSTAGE::Battle_SideStory, 7001, true, true},   {kSTAGE::SideStory_Battle_SideStory, 7001, true, true},
        {kSTAGE::Battle_MainStory, 7003, true, false},  {kSTAGE::Battle_MainStory, 7001, false, false},
        {kSTAGE::SideStory, 7001, true, false},         {kSTAGE::MainStoryOnly, 7001, true, false},
        {kSTAGE::BattleOnly, 7001, true, false},
    };
    for (const Case& c : cases) {
        SettingManager::Settings()->IsStorySkip = c.Setting;
        EXPECT_EQ(Story().CanSkipStory(Stage(c.Stage, c.Type, true, "", "Story_B")), c.Skipped)
            << "type " << static_cast<int>(c.Type) << " stage " << c.Stage << " setting " << c.Setting;
    }

    // Skipped: the callback at once, no scene change, and the music goes on.
    SettingManager::Settings()->IsStorySkip = true;
    const StageSeqData cleared = Stage(7001, kSTAGE::Battle_MainStory, true, "", "Story_B");
    int ended = 0;
    Story().EnterStory(cleared, "Story_B", [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_FALSE(SceneLoader::Instance()->IsLoading());
    EXPECT_EQ(Story().EnteredCount(), 1) << "a skipped story was entered";

    // A replay from the collection plays; its end leaves the next entry skippable again.
    Story().EnterCollectionStory(cleared, "Story_B", [&] { ++ended; });
    EXPECT_TRUE(Story().IsPlayingStory()) << "a collection replay is never skipped";
    EXPECT_TRUE(SceneLoader::Instance()->IsLoading());
    Story().TriggerStoryEndCallback();
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(Story().CanSkipStory(cleared));
}

TEST_F(StoryManagerTest, AnEntryWhilePlayingIsDroppedAndAnEmptyFileOnlyCallsBack) {
    const StageSeqData stage = Stage(7002, kSTAGE::MainStoryOnly, false, "Story_A", "");
    int first = 0;
    int second = 0;
    Story().EnterStory(stage, "Story_A", [&] { ++first; });
    ASSERT_TRUE(Story().IsPlayingStory());
    engine::LogCapture log;
    Story().EnterStory(Stage(7003, kSTAGE::MainStoryOnly, false, "Story_C", ""), "Story_C", [&] { ++second; });
    EXPECT_EQ(Story().StoryFile(), "Story_A");
    EXPECT_EQ(Story().m_CurrentStageData->Index, 7002);
    EXPECT_EQ(log.CountContaining("Story_C dropped", engine::kLOG_LEVEL::Warning), 1);
    Story().TriggerStoryEndCallback();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a dropped entry never calls back";

    const StageSeqData* current = Story().m_CurrentStageData;
    Story().EnterStory(Stage(7004, kSTAGE::MainStoryOnly, false, "", ""), "", [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Story().m_CurrentStageData, current) << "an empty file leaves the stage being played";
    EXPECT_FALSE(Story().IsPlayingStory());

    // The first entry's scene load still runs: a later load wins over it, so
    // this story plays and ends as any other.
    Story().EnterStory(stage, "Story_A", [&] { ++second; });
    EXPECT_TRUE(Story().IsPlayingStory());
    EXPECT_EQ(log.CountContaining("the story scene did not load", engine::kLOG_LEVEL::Error), 0);
    Story().TriggerStoryEndCallback();
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(Story().IsPlayingStory());

    // A restart disposes the manager with a story in progress: the next story still plays.
    ASSERT_TRUE(Settle());
    Story().EnterStory(stage, "Story_A", [&] { ++first; });
    ASSERT_TRUE(Story().IsPlayingStory());
    ASSERT_TRUE(Settle());
    Story().DisposeObject();
    Story().EnterStory(stage, "Story_D", nullptr);
    EXPECT_TRUE(Story().IsPlayingStory());
    EXPECT_EQ(Story().StoryFile(), "Story_D");
    EXPECT_EQ(first, 1);
}

TEST_F(StoryManagerTest, TheEndingCardClosesOpeningsOfNonBattleStagesAndEveryClosingStory) {
    struct Case {
        const char* What;
        StageSeqData Stage;
        const char* File;
        bool Card;
        // A closing story's card stays for a second end; an opening's card does not.
        bool SecondEndWaits;
    };
    const Case cases[] = {
        {"a battle's opening", Stage(7002, kSTAGE::MainStory_Battle, true, "Story_A", "Story_B"), "Story_A", false, false},
        {"a battle's closing", Stage(7002, kSTAGE::Battle_MainStory, true, "", "Story_B"), "Story_B", true, true},
        {"a story-only opening", Stage(7002, kSTAGE::MainStoryOnly, false, "Story_A", "Story_B"), "Story_A", true, false},
        {"a guiding story", Stage(0, kSTAGE::MainStoryOnly, false, "Guide_1", ""), "Guide_1", true, false},
    };
    for (const Case& c : cases) {
        int ended = 0;
        ASSERT_TRUE(Play(c.Stage, c.File, [&] { ++ended; })) << c.What;
        ASSERT_NE(Buttons(), nullptr) << c.What;
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(Buttons()->m_SkipButton->GetSceneObject()))) << c.What;
        ASSERT_EQ(Card() != nullptr, c.Card) << c.What;
        if (!c.Card) {
            EXPECT_EQ(ended, 1) << c.What;
            EXPECT_FALSE(Story().IsPlayingStory()) << c.What;
            continue;
        }
        EXPECT_EQ(ended, 0) << c.What << ": the card ends the story";
        EXPECT_TRUE(Card()->GetSceneObject()->ActiveSelf());
        Story().OnStoryEndCallback(true);
        EXPECT_EQ(ended, c.SecondEndWaits ? 0 : 1) << c.What << ": a second end while the card shows";
        Card()->OnTouch();
        EXPECT_EQ(ended, 1) << c.What;
        EXPECT_FALSE(Story().IsPlayingStory());
        // The clip's end after the tap finds no callback left.
        Card()->OnEndShowAnimation();
        EXPECT_EQ(ended, 1) << c.What;
    }
}

TEST_F(StoryManagerTest, TheEndingCardEndsTheStoryAtTheEndOfItsClip) {
    int ended = 0;
    ASSERT_TRUE(Play(Stage(7002, kSTAGE::Battle_MainStory, true, "", "Story_B"), "Story_B", [&] { ++ended; }));
    Story().EscapeStory();
    ASSERT_NE(Card(), nullptr);
    for (int i = 0; i < 600 && ended == 0; ++i) Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Story().IsPlayingStory());
}

TEST_F(StoryManagerTest, AStageOpeningLoadsBehindItsTitleCardWithTheChapter) {
    const auto none = [] {};
    Story().EnterStory(Stage(7002, kSTAGE::MainStoryOnly, false, "Story_A", ""), "Story_A", none);
    StoryTitle* card = Story().StoryLoading();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(card->m_StoryTitle->GetText(), "First Contact");
    EXPECT_EQ(card->m_ChapterTitle->GetText(), "Chapter 3");
    Story().UpdateEnterTitle("A Guiding Story", "");
    EXPECT_EQ(card->m_StoryTitle->GetText(), "A Guiding Story");
    EXPECT_FALSE(card->m_ChapterTitle->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(card->GetSceneObject()->ActiveSelf()) << "the fade-out's end puts the standard loading screen back";
    Story().TriggerStoryEndCallback();

    // Outside any chapter the title stands alone; the card made once is kept.
    Story().EnterStory(Stage(7003, kSTAGE::MainStoryOnly, false, "Story_A", ""), "Story_A", none);
    EXPECT_EQ(Story().StoryLoading(), card);
    EXPECT_TRUE(card->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(card->m_ChapterTitle->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(Settle());
    Story().TriggerStoryEndCallback();

    // The opening is named exactly; any other story loads behind the standard loading screen.
    Story().EnterStory(Stage(7003, kSTAGE::MainStoryOnly, false, "Story_A", ""), "story_a", none);
    EXPECT_TRUE(Story().IsPlayingStory());
    EXPECT_FALSE(card->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(Settle());
}

TEST_F(StoryManagerTest, TheButtonsComeBackOnlyFromWhatHidThem) {
    ASSERT_TRUE(Play(Stage(7002, kSTAGE::MainStoryOnly, false, "Story_A", ""), "Story_A", nullptr));
    StoryModeButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->GetSceneObject()->ActiveSelf()) << "shown as the scene came into view";
    engine::CanvasGroup* group = buttons->m_ButtonGroup.Get();
    using N = StoryModeButtons::kNOTIFY;
    auto notify = [](N notice) { UIInstanceManager::Instance()->Notify<StoryModeButtons>(notice); };

    notify(N::ShownLog);
    EXPECT_FALSE(group->BlocksRaycasts());
    notify(N::ShowButtons);
    EXPECT_FALSE(group->BlocksRaycasts()) << "an open backlog keeps the buttons untouchable";
    notify(N::HiddenLog);
    EXPECT_TRUE(group->BlocksRaycasts());

    notify(N::HideButtons);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    notify(N::ShowButtons);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());

    notify(N::DisableSkip);
    EXPECT_FALSE(buttons->m_SkipButton->GetSceneObject()->ActiveSelf());
    for (engine::SceneObject* kept : {buttons->m_ViewButton->GetSceneObject(), buttons->m_LogButton->GetSceneObject(),
                                      buttons->m_AutoModeToggle->GetSceneObject()})
        EXPECT_TRUE(kept->ActiveSelf()) << kept->Name();

    buttons->m_AutoModeToggle->SetIsOn(true);
    EXPECT_TRUE(Story().IsEnabledAuto());
    EXPECT_TRUE(buttons->m_RootAnimation->IsPlaying(buttons->m_AnimationAutoLoop));
    buttons->m_AutoModeToggle->SetIsOn(false);
    EXPECT_FALSE(buttons->m_RootAnimation->IsPlaying(buttons->m_AnimationAutoLoop));

    // View mode hides the buttons; a tap leaves it.
    Story().GetStoryScene()->SetViewMode(true);
    EXPECT_TRUE(Story().IsEnabledView());
    EXPECT_FALSE(buttons->GetSceneObject()->ActiveSelf());
    Story().GetStoryScene()->OnTouchScreen();
    EXPECT_FALSE(Story().IsEnabledView());
    EXPECT_TRUE(buttons->GetSceneObject()->ActiveSelf());
}

TEST_F(StoryManagerTest, ABrokenScriptLoadsNothingAndRowsThatDoNotMapAreLeftOut) {
    InstallScriptsPack({{"Scripts/Story/Story_Good", R"([{"Index": 1}, {"Index": "two"}, {"Index": 3, "Bg": 5}, 7, {"Index": 4, "Extra": [1]}])"},
                        {"Scripts/Story/Story_Cut", R"([{"Index": 1})"},
                        {"Scripts/Story/Story_One", R"({"Index": 9})"},
                        {"Scripts/Other/Story_Elsewhere", R"([{"Index": 1}])"}});
    Story().CacheAssetPaths(true);
    auto load = [](const std::string& file) {
        Story().SetStoryFile(file);
        Story().InitStoryDatas();
        Story().LoadStoryDatas();
        std::vector<int> steps;
        for (const auto& [step, rows] : Story().CurrentStoryDatas) steps.push_back(step);
        return steps;
    };
    engine::LogCapture log;
    EXPECT_EQ(load("STORY_GOOD"), (std::vector<int>{1, 4})) << "names are found in any case";
    EXPECT_EQ(log.CountContaining("3 rows skipped", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_TRUE(load("Story_Cut").empty());
    EXPECT_EQ(log.CountContaining("story_cut is not an array of rows", engine::kLOG_LEVEL::Error), 1);
    EXPECT_EQ(load("Story_One"), (std::vector<int>{9})) << "a single row stands for a one-row script";
    EXPECT_TRUE(load("Story_Elsewhere").empty()) << "only the story folders hold scripts";
    EXPECT_EQ(log.CountContaining("no script Story_Elsewhere", engine::kLOG_LEVEL::Warning), 1);
}

} // namespace
