/*
 * Drives the story's cutscene layer with steps written as JSON and checks what its slots show,
 * where they sit and when their effects finish. Each test enters the story scene, turns records
 * into rows, hands them to PlayDirection and advances time in fixed frames before reading a slot
 * back. The layer keeps its slots from one step to the next by identifier, so an earlier step sets
 * the starting position, zoom or alpha for the next, and an empty step clears them all. Censorship
 * needs two things together: a row marked for it and the IsSubwayMode setting, which is shared
 * state and is reset around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/AppFixture.h"
#include "client/app/SettingManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/ui/Canvas.h"
#include "client/story/Cutscene.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/video/VideoClip.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::Cutscene;
using Brackwen::StoryMode::CutsceneData;
using Brackwen::StoryMode::CutsceneSlot;
using Brackwen::StoryMode::StoryData;
using kCUT_EFFECT = CutsceneData::kEFFECT;

// Seconds per test frame. Effects are given durations such as 0.2 s, so six frames (0.3 s) carry
// one past its end with room to spare.
constexpr float kCUT_STEP = 0.05f;

// A gate whose leaf is a silhouette slot (on a "_Prevent" bone) beside its cover slot.
constexpr const char* kSKELETON = R"({
    "bones": [{"name": "root"}, {"name": "Leaf_Prevent", "parent": "root"}],
    "slots": [{"name": "leaf", "bone": "Leaf_Prevent", "attachment": "leaf"}, {"name": "Cut_Prevent", "bone": "root", "attachment": "cover"}],
    "skins": [{"name": "default", "attachments": [{"slot": "leaf", "name": "leaf", "width": 400, "height": 600},
                                                  {"slot": "Cut_Prevent", "name": "cover", "width": 40, "height": 40}]}],
    "animations": [{"name": "Idle", "duration": 2}, {"name": "Open", "duration": 1.5}]})";

// The Story scene with the cutscene layer from the Prefabs pack; the Cutscene
// pack holds two pictures (one with its censored twin) and two videos.
class CutsceneLayerTest : public StorySceneTest {
protected:
    // The call goes to AppTest rather than to the direct parent StorySceneTest, and TearDown does
    // the same. The two must stay paired if either is changed.
    void SetUp() override {
        AppTest::SetUp();
        SettingManager::Settings()->IsSubwayMode = false;
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script",
                                          "Prefabs/Story/StoryMode.Cutscene", "Prefabs/Story/StoryMode.CutsceneSlot"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        // Picture and video paths are joined to this root by hand, while the skeletons below pass
        // a path without it to testpacks::Asset.
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        std::vector<engine::PackSourceAsset> assets;
        // Only cut01 has a twin with the "_IsPrevent" suffix, so the censored picture can be
        // checked on it alone.
        for (const char* name : {"cut01", "cut01_IsPrevent", "cut02"}) {
            engine::PackSourceAsset picture{root + "UI/Story/Cutscene/Image/" + name + ".png", engine::kASSET_KIND::Texture, {}, std::nullopt};
            // The 1200 by 800 size is relied on later: the outside moves work out their end
            // position from it, so changing it here means changing halfW and halfH there.
            picture.Fields = {{"width", 1200}, {"height", 800}, {"sprites", {{{"name", name}, {"width", 1200}, {"height", 800}}}}};
            assets.push_back(std::move(picture));
        }
        for (const char* name : {"op", "ed"})
            assets.push_back({root + "UI/Story/Cutscene/Video/" + name + ".mp4", engine::kASSET_KIND::Video,
                              {{"length", 4.0}, {"width", 1920}, {"height", 1080}}, std::nullopt});
        // Both skeletons are built from the same JSON and differ by name alone, which is why a
        // test that tells them apart compares the asset's name.
        for (const char* name : {"gate", "door"})
            assets.push_back(testpacks::Asset(std::string("UI/Story/Cutscene/Spine/") + name + ".asset", engine::kASSET_KIND::Skeleton, kSKELETON));
        testpacks::Install(kBUNDLE::Cutscene, "cutscene", assets);
    }
    // The setting is turned off here as well because a failed ASSERT leaves a test body early,
    // possibly while the setting is still on.
    void TearDown() override {
        SettingManager::Settings()->IsSubwayMode = false;
        ResourcesLoad::Clear();
        AppTest::TearDown();
    }

    // Enters the story with a single script line and no cutscene records, so the layer starts
    // empty. The result is null if there is no director or its cutscene object is of another type,
    // so callers assert on it before use.
    Cutscene* Begin() {
        StoryDirector* director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
        return director ? dynamic_cast<Cutscene*>(director->m_CutScene.Get()) : nullptr;
    }
    // One step of cutscene records, one row each; `censored` marks every row.
    static std::vector<StoryData> Step(const std::string& recordsJson, bool censored = false) {
        std::vector<CutsceneData> records;
        StoryManager::ParseToArray(platform::JSONNode::Parse(recordsJson), records);
        std::vector<StoryData> rows;
        for (CutsceneData& record : records) {
            StoryData row;
            row.Index = 1;
            row.IsPrevent = censored ? "1" : "";
            row.Cutscene.push_back(std::move(record));
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Turns the layer's found-or-not answer into a pointer that is null when the identifier has no
    // slot. The layer keeps the slot; callers merely look at it.
    static CutsceneSlot* Slot(Cutscene& layer, const std::string& id) {
        CutsceneSlot* slot = nullptr;
        return layer.TryGetSlot(id, slot) ? slot : nullptr;
    }
    // A slot without a sprite gives an empty string, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string Picture(const CutsceneSlot& slot) {
        const auto& sprite = slot.m_Sprite->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    // Reads the x scale of the wrapper that belongs to Zoom. The three-step zoom and the scale
    // part of ScaleMoveRotate are checked through this same wrapper, not through ones of their
    // own.
    static float Zoom(const CutsceneSlot& slot) { return slot.Wrapper(kCUT_EFFECT::Zoom)->LocalScale().x; }
    // Advances n separate frames of 0.05 s instead of one long one, so effects are updated along
    // the way as they would be in play.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kCUT_STEP);
    }
};

TEST_F(CutsceneLayerTest, PositionsComeFromCoordinatesOrNamesAndCensoredRecordsKeepTheirPlace) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Converts reference pixels to the units Position() reports. Coordinates from records are
    // multiplied by it, while named places such as {6, 0} are already in those units.
    const float k = Cutscene::CanvasScale();
    struct Case {
        const char* name;
        const char* record;
        bool censoredRow;
        bool setting;
        engine::Vector2 expected;
    };
    // Every case starts from a cutscene placed at (100, 200) reference pixels.
    const Case cases[] = {
        {"explicit", R"({"File": "cut01", "Pos_X": "-300", "Pos_Y": "50.5"})", false, false, {-300 * k, 50.5f * k}},
        {"unreadable x kept", R"({"File": "cut01", "Pos_X": "left", "Pos_Y": "40"})", false, false, {100 * k, 40 * k}},
        {"empty y kept", R"({"File": "cut01", "Pos_X": "10", "Pos_Y": ""})", false, false, {10 * k, 200 * k}},
        {"named", R"({"File": "cut01", "Is_Poisition": true, "Poisition": 5, "Pos_X": "1"})", false, false, {6, 0}},
        {"named None stays", R"({"File": "cut01", "Is_Poisition": true, "Poisition": 0})", false, false, {100 * k, 200 * k}},
        {"censored with the setting on", R"({"File": "cut01", "Pos_X": "-300", "Pos_Y": "-300"})", true, true, {100 * k, 200 * k}},
        {"censored with the setting off", R"({"File": "cut01", "Pos_X": "-300", "Pos_Y": "-300"})", true, false, {-300 * k, -300 * k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingManager::Settings()->IsSubwayMode = false;
        // The starting place is set with the setting off and an unmarked row, so it takes effect
        // in every case. An ignored coordinate then shows as 100 or 200: with x "left" and y "40"
        // the slot ends at (100, 40) reference pixels.
        layer->PlayDirection(Step(R"([{"File": "cut01", "Pos_X": "100", "Pos_Y": "200"}])"));
        // Switched after the starting step and before the record under test, so it can affect that
        // record alone.
        SettingManager::Settings()->IsSubwayMode = c.setting;
        layer->PlayDirection(Step(std::string("[") + c.record + "]", c.censoredRow));
        CutsceneSlot* slot = Slot(*layer, "cut01");
        ASSERT_NE(slot, nullptr);
        EXPECT_NEAR(slot->Position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(slot->Position().y, c.expected.y, 1e-4f);
        // Removes the slot, so the next case does not inherit this one's position.
        layer->PlayDirection(Step("[]"));
    }
}

TEST_F(CutsceneLayerTest, DrawingOrderFollowsTheStepAndAnEmptyIdentifierTakesNoNumber) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Numbers are handed out by first appearance: cut01 takes 0, the empty identifier is passed
    // over, and cut02 takes 1 rather than 2. The fourth record joins cut01's slot without moving
    // it.
    layer->PlayDirection(Step(R"([{"File": "cut01"}, {"File": ""}, {"File": "cut02", "Effect": 2, "Duration": 0.2},
                                  {"File": "cut01", "Effect": 2, "Duration": 0.2}])"));
    CutsceneSlot* first = Slot(*layer, "cut01");
    CutsceneSlot* second = Slot(*layer, "cut02");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layer->SlotCount(), 2u) << "the empty identifier makes no slot";
    EXPECT_EQ(first->SortingOrder(), 0);
    EXPECT_EQ(second->SortingOrder(), 1);
    EXPECT_EQ(first->m_DirectionDatas.size(), 2u) << "records of one file share a slot";
    EXPECT_EQ(Picture(*second), "cut02");
    EXPECT_TRUE(layer->IsEnableDirection());
    Steps(6);
    EXPECT_FALSE(layer->IsEnableDirection()) << "the finish check saw every slot idle";

    // A later step names them the other way round and drops neither.
    layer->PlayDirection(Step(R"([{"File": "cut02"}, {"File": "cut01"}])"));
    // Pointer equality shows that the slot was kept and renumbered, not dropped and made again.
    EXPECT_EQ(Slot(*layer, "cut02"), second);
    EXPECT_EQ(second->SortingOrder(), 0);
    EXPECT_EQ(first->SortingOrder(), 1);

    // A step without cutscenes removes them at once; a recycled slot rebuilds its texture once.
    layer->PlayDirection(Step("[]"));
    EXPECT_EQ(layer->SlotCount(), 0u);
    // The old pointer can still be read here because a removed slot is deactivated and pooled, not
    // destroyed.
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(first->IsRecycled());
    EXPECT_EQ(first->m_Sprite->GetSprite(), nullptr);
    // The counts are summed because either pooled slot may be the one handed out again. A rise of
    // exactly one means the reused slot built its texture once and the other built none.
    const int builds = first->RenderTextureBuilds() + second->RenderTextureBuilds();
    layer->PlayDirection(Step(R"([{"File": "cut02"}])"));
    CutsceneSlot* reused = Slot(*layer, "cut02");
    ASSERT_TRUE(reused == first || reused == second);
    EXPECT_EQ(first->RenderTextureBuilds() + second->RenderTextureBuilds(), builds + 1);
    EXPECT_FALSE(reused->IsRecycled());
}

TEST_F(CutsceneLayerTest, CensoredRecordsSkipZoomsAndMovesButNotMoveFromToAlwaysOrFades) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    SettingManager::Settings()->IsSubwayMode = true;
    // Effects 5, 12 and 2 run side by side on cut01, so one slot shows a skipped zoom next to a
    // move and a fade that still play. Effect 7 goes on cut02, since both moves would otherwise
    // change the same position.
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 5, "Duration": 0.2, "ValueA": "2"},
                                  {"File": "cut01", "Effect": 12, "Duration": 0.2, "ValueA": "0,0", "ValueB": "108,0"},
                                  {"File": "cut01", "Effect": 2, "Duration": 0.2},
                                  {"File": "cut02", "Effect": 7, "Duration": 0.2, "ValueA": "0,0", "ValueB": "108,0"}])",
                              true));
    CutsceneSlot* slot = Slot(*layer, "cut01");
    CutsceneSlot* other = Slot(*layer, "cut02");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Picture(*slot), "cut01_IsPrevent") << "the censored twin shows";
    EXPECT_FLOAT_EQ(slot->Alpha(), 0) << "the fade starts";
    Steps(6);
    EXPECT_FLOAT_EQ(Zoom(*slot), 1) << "the zoom is passed over";
    EXPECT_NEAR(slot->Position().x, 108 * Cutscene::CanvasScale(), 1e-4f) << "MoveFromTo_Always still moves";
    EXPECT_FLOAT_EQ(slot->Alpha(), 1);
    EXPECT_FLOAT_EQ(other->Position().x, 0) << "MoveFromTo is passed over";

    // Without the setting the same records all play and the plain picture shows.
    SettingManager::Settings()->IsSubwayMode = false;
    // Clearing first means the zoom below starts from a fresh slot.
    layer->PlayDirection(Step("[]"));
    // The row is still marked as censored; the setting alone differs, which shows that the mark by
    // itself skips nothing.
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 5, "Duration": 0.2, "ValueA": "2"}])", true));
    slot = Slot(*layer, "cut01");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Picture(*slot), "cut01");
    Steps(6);
    EXPECT_FLOAT_EQ(Zoom(*slot), 2);
}

TEST_F(CutsceneLayerTest, MovesEndAtTheirPlacesAndOutsideMovesLeaveByTheScreensEdge) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    const float k = Cutscene::CanvasScale();
    const engine::Vector2 screen = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform()->SizeDelta();
    // With a canvas of zero width the outside moves would be compared with a distance that leaves
    // the screen out.
    ASSERT_GT(screen.x, 0);
    // The picture, 1200 by 800 pixels at 100 per unit, in reference pixels; the zoom of 2 doubles it.
    const float halfW = 1200.0f / 100 / 2 * Cutscene::CanvasPPU(), halfH = 800.0f / 100 / 2 * Cutscene::CanvasPPU();
    struct Case {
        const char* name;
        const char* record;
        engine::Vector2 position;
    };
    // For the outside moves, halfW * 2 is the full width and the second 2 is the zoom. Half the
    // sum of picture and screen puts the centre where the near edge meets the screen's edge: a
    // zoomed width of 2400 on a 1920 screen gives 2160, and 2160 - 1200 = 960, half the screen.
    const Case cases[] = {
        {"MoveFromTo", R"({"Effect": 7, "ValueA": "-100,0", "ValueB": "300,-50"})", {300 * k, -50 * k}},
        {"MoveTo", R"({"Effect": 8, "ValueA": "1"})", {-6, 0}},
        {"MoveOutsideHor left", R"({"Effect": 10, "ValueA": "1"})", {-(halfW * 2 * 2 + screen.x) / 2 * k, 0}},
        {"MoveOutsideHor right", R"({"Effect": 10, "ValueA": "2"})", {(halfW * 2 * 2 + screen.x) / 2 * k, 0}},
        {"MoveOutsideVer up", R"({"Effect": 9, "ValueA": "1"})", {0, (halfH * 2 * 2 + screen.y) / 2 * k}},
        {"ScaleMoveRotate", R"({"Effect": 11, "ValueA": "1.5", "ValueB": "50,60", "ValueC": "30"})", {50 * k, 60 * k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zoom takes 0.1 s and three frames give 0.15 s, so it has ended before the move is
        // sent. The next step names the same file, so the slot and its scale of 2 carry over into
        // the move.
        layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 5, "Duration": 0.1, "ValueA": "2"}])"));
        Steps(3);
        std::string record = c.record;
        // Inserts the shared fields just after the opening brace, so {"Effect": 8, ...} becomes
        // {"File": "cut01", "Duration": 0.2, "Effect": 8, ...}. The inserted text has to end in a
        // comma.
        record.insert(1, R"("File": "cut01", "Duration": 0.2, )");
        layer->PlayDirection(Step("[" + record + "]"));
        Steps(6);
        CutsceneSlot* slot = Slot(*layer, "cut01");
        ASSERT_NE(slot, nullptr);
        EXPECT_NEAR(slot->Position().x, c.position.x, 1e-3f);
        EXPECT_NEAR(slot->Position().y, c.position.y, 1e-3f);
        layer->PlayDirection(Step("[]"));
    }
    // The combined move also turns and zooms.
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 11, "Duration": 0.2, "ValueA": "1.5", "ValueB": "50,60", "ValueC": "30"}])"));
    Steps(6);
    CutsceneSlot* slot = Slot(*layer, "cut01");
    ASSERT_NE(slot, nullptr);
    // The turn is read from the effect's own wrapper, whereas its scale is found on the Zoom
    // wrapper.
    EXPECT_NEAR(slot->Wrapper(kCUT_EFFECT::ScaleMoveRotate)->LocalEulerAngles().z, 30, 1e-3f);
    EXPECT_FLOAT_EQ(Zoom(*slot), 1.5f);
}

TEST_F(CutsceneLayerTest, ZoomInThreeStepsPassesEachThirdAndEndsFivePercentLater) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Going from 1 to 4 is a gain of 3, or 1 per third, which gives the marks 2, 3 and 4 at 0.3,
    // 0.6 and 0.9 s.
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 6, "Duration": 1, "ValueA": "4"}])"));
    CutsceneSlot* slot = Slot(*layer, "cut01");
    ASSERT_NE(slot, nullptr);
    const float marks[] = {2, 3, 4};
    for (float mark : marks) {
        Steps(6);  // 0.3 s, one step of the three
        EXPECT_NEAR(Zoom(*slot), mark, 1e-3f);
    }
    EXPECT_TRUE(slot->IsEnableDirection()) << "the closing interval still runs at 0.9 s";
    // Uneven frames keep the checks off the boundary: the effect ends at 0.95 s, so 0.94 s is just
    // before it and 0.96 s just after. A regular 0.05 s frame would land on the boundary itself,
    // where rounding could decide the result.
    Frame(0.04f);
    EXPECT_TRUE(slot->IsEnableDirection()) << "0.94 s: the interval still runs";
    Frame(0.02f);
    EXPECT_FALSE(slot->IsEnableDirection());
    EXPECT_FLOAT_EQ(Zoom(*slot), 4);
}

TEST_F(CutsceneLayerTest, FadeInOutStartsFromTheCurrentAlphaWhileFadeInStartsFromZero) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"File": "cut01"}])"));
    CutsceneSlot* slot = Slot(*layer, "cut01");
    ASSERT_NE(slot, nullptr);
    ASSERT_FLOAT_EQ(slot->Alpha(), 1);
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 3, "Duration": 1}])"));
    // These ten frames cover the fade-in half of the 1 s effect. It runs from the current alpha to
    // 1, so starting at 1 it changes nothing.
    for (int i = 0; i < 10; ++i) {
        Frame(kCUT_STEP);
        EXPECT_FLOAT_EQ(slot->Alpha(), 1) << "no fade-in from an alpha of 1, at " << (i + 1) * kCUT_STEP << " s";
    }
    // Six more frames reach 0.8 s, well into the fade-out, and the next six reach 1.1 s, past its
    // end.
    Steps(6);
    EXPECT_LT(slot->Alpha(), 0.9f);
    Steps(6);
    EXPECT_FLOAT_EQ(slot->Alpha(), 0);

    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 4, "Duration": 1}])"));
    EXPECT_FLOAT_EQ(slot->Alpha(), 0) << "FadeOutIn sets no start either";
    // The fade-out half has nothing to do from an alpha of 0, and 22 frames (1.1 s) take the
    // fade-in half past its end.
    Steps(22);
    EXPECT_FLOAT_EQ(slot->Alpha(), 1);
    layer->PlayDirection(Step(R"([{"File": "cut01", "Effect": 2, "Duration": 1}])"));
    // Read before any frame runs, so the drop from 1 to 0 comes from PlayDirection itself and not
    // from the passing of time.
    EXPECT_FLOAT_EQ(slot->Alpha(), 0) << "FadeIn always starts from 0";
}

TEST_F(CutsceneLayerTest, AVideoIsLoadedOnlyWhenItsPathChanges) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"File": "op", "Type": 1}])"));
    CutsceneSlot* slot = Slot(*layer, "op");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->m_Video->Clip(), nullptr);
    // Kept to compare with the clip after later steps, both for identity and for its path.
    const auto clip = slot->m_Video->Clip();
    EXPECT_TRUE(slot->m_Video->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(slot->m_Sprite->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(slot->VideoLoads(), 1);
    Steps(10);
    const double playedTo = slot->m_Video->Time();
    EXPECT_GT(playedTo, 0);
    // The effect changes but the file does not, so the load count, the clip and the playing time
    // should all carry on.
    layer->PlayDirection(Step(R"([{"File": "op", "Type": 1, "Effect": 2, "Duration": 0.2}])"));
    EXPECT_EQ(slot->VideoLoads(), 1) << "its own path: no reload";
    EXPECT_EQ(slot->m_Video->Clip(), clip);
    EXPECT_GE(slot->m_Video->Time(), playedTo) << "not restarted";
    // The frame is scaled to the video's size in canvas units.
    const float ppu = Cutscene::CanvasPPU();
    EXPECT_NEAR(slot->m_Video->GetTransform()->LocalScale().x, 1920 / ppu / 1, 1e-3f);
    EXPECT_NEAR(slot->m_Video->GetTransform()->LocalScale().y, 1080 / ppu / 1, 1e-3f);

    // The slot kept under "op" plays another video only when a record names it under that identifier.
    layer->PlayDirection(Step(R"([{"File": "ed", "Type": 1}])"));
    CutsceneSlot* next = Slot(*layer, "ed");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->m_Video->Clip(), nullptr);
    // Paths are compared because this step no longer names "op", so the slot for "ed" may be a
    // recycled one that played the earlier clip.
    EXPECT_NE(next->m_Video->Clip()->OriginalPath(), clip->OriginalPath());

    // A missing video shows nothing.
    layer->PlayDirection(Step(R"([{"File": "none", "Type": 1}])"));
    // A slot is made even when the file cannot be found; it has no clip, and its frame is scaled
    // to zero.
    CutsceneSlot* missing = Slot(*layer, "none");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_Video->Clip(), nullptr);
    EXPECT_FLOAT_EQ(missing->m_Video->GetTransform()->LocalScale().x, 0);
}

TEST_F(CutsceneLayerTest, ASkeletonLoadsOnANameChangeAndItsCensoredStepShowsTheSilhouette) {
    Cutscene* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // The part of File before the bar is both the skeleton's name and the slot's identifier; the
    // part after it is the clip. The slot is therefore looked up as "gate", without the clip.
    layer->PlayDirection(Step(R"([{"File": "gate|Open", "Type": 2, "Effect": 2, "Duration": 0.4}])"));
    CutsceneSlot* slot = Slot(*layer, "gate");
    ASSERT_NE(slot, nullptr);
    engine::spine::SkeletonAnimation* skeleton = slot->m_Spine.Get();
    ASSERT_TRUE(skeleton->IsValid());
    EXPECT_TRUE(skeleton->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(slot->m_Sprite->GetSceneObject()->ActiveSelf());
    // Kept so that a later step can show by pointer equality that the skeleton was not loaded
    // again.
    const auto data = skeleton->SkeletonDataAsset();
    // The clip on the highest live track: each new clip goes above the last and fades in.
    auto top = [&]() -> std::shared_ptr<engine::spine::TrackEntry> {
        // Scans from the highest track down and skips empty animations, so null means that no real
        // clip is left, even if some tracks still hold an entry.
        engine::spine::AnimationState* state = skeleton->AnimationState();
        for (int t = state->TrackCount() - 1; t >= 0; --t)
            if (auto entry = state->GetCurrent(t); entry && !entry->IsEmptyAnimation()) return entry;
        return nullptr;
    };
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->AnimationName(), "Open");
    EXPECT_TRUE(top()->Loop());
    EXPECT_FLOAT_EQ(slot->Alpha(), 0) << "it fades through its render texture";
    Steps(10);
    EXPECT_FLOAT_EQ(slot->m_SpineRenderTexture->Alpha(), 1);
    // Looks the slot up afresh on every call and dereferences it unchecked, so the name must be
    // one from kSKELETON.
    auto colour = [&](const char* name) { return skeleton->Skeleton()->FindSlot(name)->GetColor(); };
    EXPECT_FLOAT_EQ(colour("Cut_Prevent").a, 0) << "the cover hides";
    EXPECT_TRUE(slot->m_MosaicRenderer->Slots().empty()) << "this edition plays no mosaic";

    // The same skeleton with another clip: no reload, a cross-fade of 0.2 s.
    layer->PlayDirection(Step(R"([{"File": "gate|Idle", "Type": 2}])"));
    EXPECT_EQ(skeleton->SkeletonDataAsset(), data);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->AnimationName(), "Idle");
    EXPECT_FLOAT_EQ(top()->Alpha(), 0);
    // Halfway through the 0.2 s cross-fade. The wide bounds accept different easing curves while
    // still ruling out a jump to the end; the next frame brings the total to 0.25 s.
    Frame(0.1f);
    EXPECT_GT(top()->Alpha(), 0.2f);
    EXPECT_LT(top()->Alpha(), 0.95f);
    Frame(0.15f);
    EXPECT_FLOAT_EQ(top()->Alpha(), 1);

    // Censored with the setting on: no clip, the silhouette black, the cover shown; then plain again.
    SettingManager::Settings()->IsSubwayMode = true;
    layer->PlayDirection(Step(R"([{"File": "gate|Idle", "Type": 2}])", true));
    EXPECT_EQ(top(), nullptr) << "the tracks are emptied";
    // The leaf slot turns black because its bone carries the "_Prevent" suffix, while the cover
    // carries it in its own slot name and is shown instead.
    EXPECT_EQ(colour("leaf"), (engine::Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(colour("Cut_Prevent").a, 1);
    SettingManager::Settings()->IsSubwayMode = false;
    // Same marked row with the setting off. The clip has to come back and both slot colours be
    // restored, or the silhouette would remain on an uncensored picture.
    layer->PlayDirection(Step(R"([{"File": "gate|Idle", "Type": 2}])", true));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->AnimationName(), "Idle");
    EXPECT_EQ(colour("leaf"), engine::Color::White()) << "back from black";
    EXPECT_FLOAT_EQ(colour("Cut_Prevent").a, 0);

    // Another skeleton under the same identifier's slot is loaded; a missing one shows nothing.
    layer->PlayDirection(Step(R"([{"File": "door|Open", "Type": 2}])"));
    CutsceneSlot* door = Slot(*layer, "door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->m_Spine->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(door->m_Spine->SkeletonDataAsset()->Name(), "door");
    layer->PlayDirection(Step(R"([{"File": "none|Open", "Type": 2}])"));
    CutsceneSlot* none = Slot(*layer, "none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_Spine->SkeletonDataAsset(), nullptr);
    // The slot still exists for a missing skeleton, but its skeleton object is switched off so
    // that nothing is drawn.
    EXPECT_FALSE(none->m_Spine->GetSceneObject()->ActiveSelf());
}

} // namespace
