/*
 * Boots the sample pack over the table fixture and checks that its story data hangs together. Load
 * points the StoryManager singleton at one story file and refills its steps and choice table, and
 * the tests then read that state back. One test sweeps the stories that the stage table names; the
 * other pins down the branching of a single story. Both need the text bundles and the asset path
 * cache that SetUp fills first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "client/app/Initializer.h"
#include "client/app/SampleBoot.h"
#include "client/data/tables/TableFixture.h"
#include "client/foundation/text/TextManager.h"
#include "client/data/tables/SoundData.h"
#include "client/story/StoryManager.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/SystemLanguage.h"

namespace {

// The stories of the sample world as the client ships them.
class StorySampleTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no story is walked over
        // half-loaded tables or texts.
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        TextManager* texts = TextManager::Instance();
        ASSERT_TRUE(texts->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ASSERT_TRUE(texts->LoadBundleTextFile(TextManager::kTEXT_TYPE::MainStory, kBUNDLE::Scripts, Initializer::kSTRING_MAIN_STORY_PATH, ".json"));
        StoryManager::Instance()->CacheAssetPaths(false);
    }
    void TearDown() override {
        // Goes before the base teardown, while the base fixture is still whole.
        UseResources(Root());
        TablesTest::TearDown();
    }
    // The loaders take no argument and work on the file set just before, so SetStoryFile has to
    // come first. The reference is to the singleton: a second Load changes what an earlier
    // reference shows.
    static StoryManager& Load(const std::string& file) {
        StoryManager& story = *StoryManager::Instance();
        story.SetStoryFile(file);
        story.InitStoryDatas();
        story.LoadStoryDatas();
        story.LoadSelectTable();
        return story;
    }
};

TEST_F(StorySampleTest, EveryStageStoryHasAScriptWhoseLinesAndBackgroundsExist) {
    std::set<std::string> files;
    // Stages may share a story, so the set keeps each file name once; an empty name means the
    // stage has no story there.
    for (const StageSeqData* stage : Tables().GetStageSeqDatas())
        for (const std::string& file : {stage->DirectionFile1, stage->DirectionFile2})
            if (!file.empty()) files.insert(file);
    // Without a lower bound, an empty table would let the loop below pass with nothing checked.
    ASSERT_GE(files.size(), 11u);
    for (const std::string& file : files) {
        StoryManager& story = Load(file);
        ASSERT_FALSE(story.CurrentStoryDatas.empty()) << file;
        // Only the front row is checked for text and speaker, but backgrounds and sounds are
        // checked on every row joined to the step.
        for (const auto& [step, rows] : story.CurrentStoryDatas) {
            const auto& first = rows.front();
            EXPECT_TRUE(first.HoldingScript() || !first.Script.Script().empty()) << file << " step " << step;
            EXPECT_TRUE(first.Script.Name_Index == 0 || !first.Script.Name().empty()) << file << " step " << step;
            for (const auto& row : rows)
                for (const auto& background : row.Bg) EXPECT_NE(story.BackgroundSprite(background.Image_Name), nullptr) << file << " " << background.Image_Name;
            // Every sound a step names, and the voice of its line, has its row.
            for (const auto& row : rows)
                for (const auto& sound : row.Sound)
                    for (int id : {sound.Bgm == -1 ? 0 : sound.Bgm, sound.Sfx, std::abs(sound.SfxLoop)})
                        EXPECT_TRUE(id == 0 || Tables().GetSoundData(id)) << file << " step " << step << " sound " << id;
            // The row is tested before its voice asset is read, so a missing row fails the check
            // instead of dereferencing null.
            const int voice = TextManager::Instance()->GetStorySoundID(first.Script.Script_Index);
            EXPECT_TRUE(voice == 0 || (Tables().GetSoundData(voice) && !Tables().GetSoundData(voice)->GetVoiceAsset(engine::kSYSTEM_LANGUAGE::Korean).empty()))
                << file << " step " << step << " voice " << voice;
        }
        // Every story ends: walking forward reaches a step that is its own next.
        int index = 0;
        // The guard turns a cycle such as 3, 4, 3 into a failure below instead of a hang. It also
        // caps a story at 100 moves from index 0.
        for (int guard = 0; guard < 100 && story.NextIndex(index) != index; ++guard) index = story.NextIndex(index);
        EXPECT_EQ(story.NextIndex(index), index) << file;
    }
}

TEST_F(StorySampleTest, TheRestStopOffersItsChoicesInOrderAndChainsItsSteps) {
    StoryManager& story = Load("Story_101004_1");
    const auto choices = story.GetSelectDatas(1);
    // Fatal, because the lines below index both choices.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Script.Select_Type, 1);
    EXPECT_EQ(choices[1].Script.Select_Type, 2) << "branch 2 stands first in the file";
    EXPECT_EQ(story.NextIndex(choices[0].Index), 6);
    EXPECT_EQ(story.NextIndex(choices[1].Index), 4);
    // Branch 1 runs from 6 and branch 2 from 4; without the jump from 4 to 7, branch 2 would run
    // into the steps of branch 1.
    EXPECT_EQ(story.NextIndex(4), 7) << "branch 2 passes over branch 1";
    ASSERT_EQ(story.CurrentStoryDatas.at(7).size(), 2u) << "the chain group joins step 7";
    // Row 9 is stored as the second row of step 7, which is why the map has no key 9.
    EXPECT_EQ(story.CurrentStoryDatas.at(7)[1].Index, 9);
    EXPECT_FALSE(story.CurrentStoryDatas.contains(9));
    EXPECT_TRUE(story.CurrentStoryDatas.at(8).front().HoldingScript());
    // The background cache takes the story folders only, in any case.
    EXPECT_NE(story.BackgroundSprite("bg_story_camp"), nullptr);
    EXPECT_EQ(story.BackgroundSprite("BG_101002"), nullptr) << "a battle map is no story background";
    EXPECT_NE(story.BackgroundSprite("Book_5003"), nullptr) << "the Etc folder counts";
}

} // namespace
