/*
 * Checks how story rows are read from JSON, how values are derived from their texts, and how
 * StoryManager orders rows into steps and moves between them. The record tests fill a record by
 * hand or through Read and compare its accessors. The step tests build small stories from index,
 * chain, group and branch numbers with Load, which fills the shared StoryManager and then its
 * table of choices. No scene is loaded, so everything here is decided by data alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/services/render/CutscenePicture.h"
#include "client/story/StoryData.h"
#include "client/story/StoryManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

namespace {

namespace SM = Brackwen::StoryMode;

// A failed mapping is reported with its JSON and error, and the test goes on with an empty record
// instead of reading through an empty result.
template <typename T>
T Read(const std::string& json) {
    std::string error;
    auto record = platform::MapJSON<T>(platform::JSONNode::Parse(json), &error);
    EXPECT_TRUE(record) << json << ": " << error;
    return record ? *record : T{};
}

TEST(StoryRecordsTest, RowsMapByFieldNameAndMissingPartsReadAsEmpty) {
    // Mixes the forms a row may take: numbers written as text, a field the record does not know,
    // and list entries that fill only some of their fields.
    const auto row = Read<SM::StoryData>(R"({"Index": 4, "AutoTouch": 1.5, "Unknown": {"x": 1}, "IsPrevent": "1",
        "Bg": [{"Image_Name": "BG_A<2", "Effect": 6, "Duration": 0.5, "ValueB": "1,2", "ValueC": "3,4,5"}],
        "Character": [{"Index": "10101", "Type": 5, "Poisition": 3}],
        "Sound": [{"Bgm": -1}, {"SfxLoop": -7}]})");
    EXPECT_EQ(row.Index, 4);
    EXPECT_TRUE(row.IsAutoTouch());
    EXPECT_TRUE(row.IsNeedCensored());
    ASSERT_EQ(row.Bg.size(), 1u);
    // The part from "<" on is left out of the asset name but kept in the identifier, so two
    // entries can use one picture and still be told apart.
    EXPECT_EQ(row.Bg[0].AssetName(), "BG_A");
    EXPECT_EQ(row.Bg[0].Identifier(), "BG_A<2");
    EXPECT_EQ(row.Bg[0].EffectEnum(), SM::BackgroundData::kEFFECT::Zoom);
    // Two numbers are enough for a position: "1,2" reads with z at 0.
    EXPECT_EQ(row.Bg[0].BeginPos(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(row.Bg[0].EndPos(), (engine::Vector3{3, 4, 5}));
    EXPECT_EQ(row.Character[0].Poisition, SM::PositionData::kPOSITION::Center);
    EXPECT_EQ(row.Sound[1].SfxLoop, -7);
    // No Select or Script: group 0, branch 0, no text, the talk box hidden.
    EXPECT_FALSE(row.IsSelectPoint());
    EXPECT_FALSE(row.IsSelectBranch());
    EXPECT_EQ(row.Script.BoxEffect, SM::ScriptData::kBOX_EFFECT::ScriptHide);
    EXPECT_TRUE(row.Cutscene.empty());

    const auto order = Read<SM::StoryData>(R"({"CharacterOrderGroup": [{"Order": "10101"}, {"Order": "10102<b"}]})");
    // The whole text has to match, mark included: "10102" does not find "10102<b". No match and an
    // empty list both give -1.
    EXPECT_EQ(order.IndexByCharacterOrder("10102<b"), 1);
    EXPECT_EQ(order.IndexByCharacterOrder("10102"), -1);
    EXPECT_EQ(SM::StoryData{}.IndexByCharacterOrder("10101"), -1);
}

TEST(StoryRecordsTest, DerivedValuesFollowTheirTexts) {
    SM::CutsceneData spine;
    spine.Type = SM::CutsceneData::kTYPE::Spine;
    struct CutCase {
        const char* File;
        const char* Identifier;
        const char* Asset;
        const char* Animation;
    };
    // A skeleton's file reads as asset, then "|" and animation, then "<" and a mark. "door|open<b"
    // gives asset "door", animation "open" and identifier "door<b"; without "|" the animation is
    // empty.
    for (const CutCase& c : {CutCase{"door|open<b", "door<b", "door", "open"}, CutCase{"door|open", "door", "door", "open"},
                             CutCase{"door", "door", "door", ""}}) {
        spine.File = c.File;
        EXPECT_EQ(spine.Identifier(), c.Identifier) << c.File;
        EXPECT_EQ(spine.SpineAssetName(), c.Asset) << c.File;
        EXPECT_EQ(spine.SpineAainmation(), c.Animation) << c.File;
    }
    SM::CutsceneData image;
    image.File = "door|open<b";
    EXPECT_EQ(image.Identifier(), "door|open<b") << "only a skeleton drops its animation";
    EXPECT_EQ(image.AssetName(), "door|open");

    SM::CharacterData character = Read<SM::CharacterData>(R"({"Index": "1001<a", "Type": 1, "IndexValue": "3_Idle_B", "ValueA": "1,2", "ValueB": "4"})");
    EXPECT_EQ(character.Identifier(), "1001<aStandingSpine");
    EXPECT_EQ(character.IndexString(), "1001");
    EXPECT_EQ(character.IndexNumeric(), 1001);
    EXPECT_EQ(character.AssetName(), "1001");
    // The split is at the first underscore only: "3_Idle_B" gives number 3 and name "Idle_B".
    // Without an underscore, as in "Idle" below, the number is 0 and the name empty.
    EXPECT_EQ(character.AnimationNumber(), 3);
    EXPECT_EQ(character.AnimationName(), "Idle_B");
    EXPECT_EQ(character.BeginPos(), (engine::Vector3{1, 2, 0})) << "a character moves from ValueA, not ValueB";
    EXPECT_EQ(character.ShakeCount(), 4);
    character.IndexValue = "Idle";
    EXPECT_EQ(character.AnimationNumber(), 0);
    EXPECT_EQ(character.AnimationName(), "");
    // Writing the number replaces the whole text, so the "<a" mark is gone afterwards.
    character.SetIndexNumeric(2002);
    EXPECT_EQ(character.Index, "2002");

    struct PreventCase {
        const char* Text;
        bool Censored;
    };
    // The text is compared as a number and only 1 counts, which is why "01" censors while "2", a
    // word and an empty text do not.
    for (const PreventCase& c : {PreventCase{"01", true}, PreventCase{"1", true}, PreventCase{"yes", false}, PreventCase{"", false},
                                 PreventCase{"2", false}}) {
        SM::StoryData row;
        row.IsPrevent = c.Text;
        EXPECT_EQ(row.IsNeedCensored(), c.Censored) << "'" << c.Text << "'";
    }

    struct ColorCase {
        const char* Text;
        engine::Color Color;
    };
    const engine::Color red{1, 0, 0, 1};
    // Six hex digits work with or without "#". A short number picks a preset, 3 for white and 2
    // for dark red, and an empty text or an unlisted number such as 7 gives black.
    for (const ColorCase& c : {ColorCase{"FF0000", red}, ColorCase{"#FF0000", red}, ColorCase{"3", engine::Color::White()},
                               ColorCase{"2", {144.0f / 255.0f, 0, 0, 1}}, ColorCase{"", engine::Color::Black()},
                               ColorCase{"7", engine::Color::Black()}}) {
        SM::ScreenData screen;
        screen.ValueB = c.Text;
        EXPECT_EQ(screen.CinematoneColor(), c.Color) << "'" << c.Text << "'";
    }

    struct FlashbackCase {
        const char* Text;
        bool On;
    };
    // The default runs the other way here: only "1" turns the flashback off, while empty or
    // unreadable text leaves it on.
    for (const FlashbackCase& c : {FlashbackCase{"", true}, FlashbackCase{"0", true}, FlashbackCase{"x", true}, FlashbackCase{"1", false}}) {
        SM::ScreenData screen;
        screen.ValueA = c.Text;
        EXPECT_EQ(screen.IsOnFlashback(), c.On) << "'" << c.Text << "'";
    }

    SM::ScreenData tone;
    tone.Image_Name = "Tone";
    tone.Effect = static_cast<int>(SM::ScreenData::kEFFECT::CinemaTone);
    // The cinema tone adds its effect name to the identifier, so it does not share one with a fade
    // that uses the same picture.
    EXPECT_EQ(tone.Identifier(), "ToneCinemaTone");
    tone.Effect = static_cast<int>(SM::ScreenData::kEFFECT::FadeIn);
    EXPECT_EQ(tone.Identifier(), "Tone");
    EXPECT_EQ(tone.FlashbackFilm(), (engine::Vector2{100, 100}));
    EXPECT_EQ(tone.CinematoneSize(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(tone.ParticleScale(), 1);
    // A comma counts as a thousands separator, so "1,000.5" reads as 1000.5, whereas "1e3" is
    // unreadable and gives 0 instead of 1000.
    tone.ValueC = "1,000.5";
    EXPECT_FLOAT_EQ(tone.VALUEC(), 1000.5f);
    tone.ValueC = "1e3";
    EXPECT_EQ(tone.VALUEC(), 0) << "no exponent";
}

TEST(StoryRecordsTest, AnUnreadableValueReadsZeroAndIsLoggedOnce) {
    SM::BackgroundData background;
    background.Image_Name = "BG_A";
    background.ValueA = "fast";
    // The capture must exist before the first read, or the one warning would be missed.
    engine::LogCapture log;
    EXPECT_EQ(background.VALUE(), 0);
    EXPECT_EQ(background.Vertical(), (engine::Vector2{0, -1}));
    // Counted after both VALUE and Vertical have run, so a second warning from either would fail
    // the check.
    EXPECT_EQ(log.CountContaining("'fast'", engine::kLOG_LEVEL::Warning), 1);
    background.ValueA = "1";
    EXPECT_EQ(background.Horizontal(), (engine::Vector2{-1, 0}));
    background.ValueC = "turn";
    EXPECT_EQ(background.Rotation(), engine::Quaternion::Identity());
}

TEST(StoryRecordsTest, ACensoredCutsceneTakesItsVariantByTheSettingAndTheEdition) {
    struct Case {
        bool Censored;
        bool Setting;
        kPLATFORM_TYPE Platform;
        const char* Mark;
    };
    // With the setting on, a censored picture takes the same variant in both editions. With it
    // off, one edition shows the mosaic and the other the plain picture. An uncensored picture has
    // no mark under any of the settings tried.
    for (const Case& c : {Case{true, true, kPLATFORM_TYPE::Vantrel, "_IsPrevent"}, Case{true, false, kPLATFORM_TYPE::Vantrel, ""},
                          Case{true, false, kPLATFORM_TYPE::QPX, "_mosaic"}, Case{true, true, kPLATFORM_TYPE::QPX, "_IsPrevent"},
                          Case{false, true, kPLATFORM_TYPE::QPX, ""}, Case{false, false, kPLATFORM_TYPE::QPX, ""}})
        EXPECT_EQ(CutscenePicture::CensoredMark(c.Censored, c.Setting, c.Platform), c.Mark)
            << c.Censored << c.Setting << static_cast<int>(c.Platform);
}

// ---- Steps, choices and navigation ------------------------------------------------------

class StoryStepsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    // index, chain group, choice group, branch
    struct Row {
        // Only the index has to be given. Zero in the other fields means no chain, no choice group
        // and no branch.
        int Index;
        int Chain = 0;
        int Group = 0;
        int Branch = 0;
    };
    // The choice table is built last because it is drawn from the steps just loaded. The manager
    // is shared, so a second Load in one test replaces the story behind the pointer the first one
    // returned.
    static StoryManager* Load(std::initializer_list<Row> rows) {
        std::vector<SM::StoryData> data;
        for (const Row& r : rows) {
            SM::StoryData row;
            row.Index = r.Index;
            row.EffectChainGroup = r.Chain;
            row.Select.Group_Index = r.Group;
            row.Script.Select_Type = r.Branch;
            data.push_back(row);
        }
        StoryManager* story = StoryManager::Instance();
        story->InitStoryDatas();
        story->LoadStoryDatas(std::move(data));
        story->LoadSelectTable();
        return story;
    }
    static std::vector<int> StepRows(int step) {
        std::vector<int> out;
        for (const SM::StoryData& row : StoryManager::Instance()->CurrentStoryDatas.at(step)) out.push_back(row.Index);
        return out;
    }
};

TEST_F(StoryStepsTest, AChainGroupJoinsTheStepOfItsFirstRow) {
    // Row 12 shares chain 5 with row 10 and is played in step 10, so there is no step 12 and only
    // two steps remain.
    StoryManager* story = Load({{10, 5}, {11}, {12, 5}, {11}});
    ASSERT_EQ(story->CurrentStoryDatas.size(), 2u);
    EXPECT_EQ(StepRows(10), (std::vector<int>{10, 12}));
    EXPECT_EQ(StepRows(11), (std::vector<int>{11, 11})) << "rows of one Index share a step";
    EXPECT_EQ(story->NextIndex(10), 11);
    EXPECT_EQ(story->NextIndex(11), 11) << "the last step";
}

TEST_F(StoryStepsTest, NavigationPassesOverTheBranchesNotChosen) {
    // 2 offers group 1; 3 and 4 are branch 1, 5 is branch 2.
    StoryManager* story = Load({{1}, {2, 0, 1}, {3, 0, 1, 1}, {4, 0, 0, 1}, {5, 0, 1, 2}, {6}});
    struct Case {
        int From;
        int Next;
        int Before;
    };
    // From 4 the next is 6, since 5 is on branch 2; going back from 5 passes 4 and 3 and lands on
    // 2. Both ends hold: 0 leads to the first step, 9 to the last, and the first and last steps
    // give themselves.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 2, 1}, Case{2, 3, 1}, Case{3, 4, 2}, Case{4, 6, 3}, Case{5, 6, 2}, Case{6, 6, 5},
                          Case{9, 6, 6}}) {
        EXPECT_EQ(story->NextIndex(c.From), c.Next) << "next of " << c.From;
        EXPECT_EQ(story->BeforeIndex(c.From), c.Before) << "before " << c.From;
    }
    // A choice continues after its branch start.
    const std::vector<SM::StoryData> choices = story->GetSelectDatas(1);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(story->NextIndex(choices[0].Index), 4);
    EXPECT_EQ(story->NextIndex(choices[1].Index), 6);
    EXPECT_TRUE(story->GetSelectDatas(7).empty());
}

TEST_F(StoryStepsTest, ABranchListedFirstInTheFileIsStillOfferedAfterBranchOne) {
    // Branch 2 starts at row 2 and appears again with the group at row 5. The table keeps row 2,
    // and the choices come out by branch number: row 4, then row 2.
    StoryManager* story = Load({{1, 0, 1}, {2, 0, 1, 2}, {3, 0, 0, 2}, {4, 0, 1, 1}, {5, 0, 1, 2}, {6}});
    ASSERT_EQ(story->m_SelectDatas.at(1).size(), 2u);
    EXPECT_EQ(story->m_SelectDatas.at(1).at(2), 2) << "the first step of a branch is kept";
    const std::vector<SM::StoryData> choices = story->GetSelectDatas(1);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Index, 4);
    EXPECT_EQ(choices[1].Index, 2);
}

TEST_F(StoryStepsTest, AStoryEndingInBranchStepsEndsFromEitherBranch) {
    StoryManager* story = Load({{1, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 1}, {4, 0, 1, 2}, {5, 0, 0, 2}});
    // A step that is its own successor marks the end of the story, so a branch that runs out must
    // not slip into the rows of the other one.
    EXPECT_EQ(story->NextIndex(3), 3) << "only the other branch follows: the story ends here";
    EXPECT_EQ(story->NextIndex(5), 5);
    EXPECT_EQ(story->NextIndex(2), 3);

    // With no steps at all, both directions give back the index they were asked about.
    StoryManager* empty = Load({});
    EXPECT_EQ(empty->NextIndex(0), 0);
    EXPECT_EQ(empty->BeforeIndex(4), 4);
}

} // namespace
