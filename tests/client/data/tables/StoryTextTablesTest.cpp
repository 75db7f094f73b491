/*
 * Maps story captions and selections from JSON and checks which text a caption gives for each
 * language. The language is a stored preference, so the fixture opens an emptied preference store
 * of its own before each test and deletes it afterwards.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "client/data/tables/StoryTextTables.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "platform/JSONNode.h"
#include "support/EngineTest.h"

class StoryTextTablesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetResourceRoot(BRACKWEN_SAMPLE_RESOURCES_DIR);
        // The process id keeps test processes running side by side out of each other's store.
        m_Prefs = std::filesystem::temp_directory_path() / ("brackwen_story_text_" + std::to_string(::getpid()));
        engine::Preferences::Open(m_Prefs.string());
        engine::Preferences::DeleteAll();
    }
    void TearDown() override {
        engine::Preferences::DeleteAll();
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Prefs, ignored);
        EngineTest::TearDown();
    }
    std::filesystem::path m_Prefs;
};

TEST_F(StoryTextTablesTest, CaptionFollowsTheLanguageAndAnEmptyEnglishShowsNothing) {
    auto step = platform::JSONNode::Parse(
        R"({"BgName": {"Korean": "폐허가 된 역", "English": ""}, "Select": {"Group_Index": 3}})");
    auto caption = platform::MapJSON<FloatingTextData>(step["BgName"]);
    auto select = platform::MapJSON<StorySelectData>(step["Select"]);
    ASSERT_TRUE(caption && select);
    EXPECT_EQ(select->Group_Index, 3);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Korean", "폐허가 된 역"}, {"English", ""}, {"Japanese", ""}, {"ChineseTraditional", ""}};
    // One caption object serves all cases, so Script must look the language up at each call.
    for (const auto& [language, expected] : cases) {
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, language);
        EXPECT_EQ(caption->Script(), expected) << language;
    }
    // The language is still ChineseTraditional from the loop's last pass, so this shows the
    // fallback to English.
    FloatingTextData both{"역", "Station"};
    EXPECT_EQ(both.Script(), "Station");
}
