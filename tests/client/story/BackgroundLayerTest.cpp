/*
 * Tests the background layer of the story scene by handing it steps of records directly, without
 * playing a script. A step goes through PlayDirection, which groups its records by image name into
 * slots, reuses the slots that stay, returns the others to a pool and starts the effects on each
 * slot's image and nested wrappers. The tests then move time in fixed frames and read alpha,
 * scale, position and picture back from the slots. The fixture installs the packs with templates
 * and pictures first, and each test begins with Begin, which enters the scene and yields the
 * layer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/AppFixture.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/ui/ImageExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/Background.h"
#include "client/story/Script.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "engine/core/Time.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::Background;
using Brackwen::StoryMode::BackgroundData;
using Brackwen::StoryMode::BackgroundSlot;
using Brackwen::StoryMode::StoryData;
using kEFFECT = BackgroundData::kEFFECT;

// One frame in seconds, so 20 frames make one second. Checks on the end of an effect take one
// frame more, such as 21 for a duration of 1 and 11 for 0.5, so that float rounding cannot leave
// it just short of the end.
constexpr float kSTEP = 0.05f;

// The Story scene with the background layer from the Prefabs pack and four
// pictures in the Backgrounds pack; the layer is handed steps directly.
class BackgroundLayerTest : public StorySceneTest {
protected:
    // Builds on AppTest's set-up and installs its own packs. The asset paths are cached last, once
    // both packs are in place, so that the pictures can be found by name.
    void SetUp() override {
        AppTest::SetUp();
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script",
                                          "Prefabs/Story/StoryMode.Background", "Prefabs/Story/StoryMode.BackgroundSlot"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        std::vector<engine::PackSourceAsset> pictures;
        for (const char* name : {"bg01", "bg02", "bg_old", "bg_new"}) {
            engine::PackSourceAsset picture{root + "Backgrounds/ScenarioBG/" + name + ".png", engine::kASSET_KIND::Texture, {}, std::nullopt};
            picture.Fields = {{"width", 2340}, {"height", 1080}, {"sprites", {{{"name", name}, {"width", 2340}, {"height", 1080}}}}};
            pictures.push_back(std::move(picture));
        }
        testpacks::Install(kBUNDLE::Backgrounds, "backgrounds", pictures);
        StoryManager::Instance()->CacheAssetPaths(true);
    }
    // The loaded resources are cleared before the app goes down, so that assets from this test's
    // packs do not carry over into the next test.
    void TearDown() override {
        ResourcesLoad::Clear();
        AppTest::TearDown();
    }


    // The scene over a story of one plain line; the layer as it was made.
    Background* Begin() {
        // Null comes back when the scene gives no director or its background is not of this type,
        // so each test asserts the result first.
        StoryDirector* director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
        return director ? dynamic_cast<Background*>(director->m_Background.Get()) : nullptr;
    }
    // One step of the given background records, as rows of one record each.
    static std::vector<StoryData> Step(const std::string& recordsJson) {
        // Spreads the records over rows that share index 1, one record per row, so grouping by
        // slot has to work across rows. An empty array gives no rows, which is how a step without
        // backgrounds is written.
        std::vector<BackgroundData> records;
        StoryManager::ParseToArray(platform::JSONNode::Parse(recordsJson), records);
        std::vector<StoryData> rows;
        for (BackgroundData& record : records) {
            StoryData row;
            row.Index = 1;
            row.Bg.push_back(std::move(record));
            rows.push_back(std::move(row));
        }
        return rows;
    }
    static BackgroundSlot* Slot(Background& layer, const std::string& id) {
        BackgroundSlot* slot = nullptr;
        // Slots are found by the full image name including an instance tag, so bg01 and bg01<2 are
        // two slots that show the same picture. A slot that has left the layer gives null.
        return layer.TryGetSlot(id, slot) ? slot : nullptr;
    }
    static std::string Picture(const BackgroundSlot& slot) {
        // Gives the name of what can be seen: a missing sprite and a disabled image both read as
        // an empty string.
        const auto& sprite = slot.Image->GetSprite();
        return sprite && slot.Image->Enabled() ? sprite->Name() : std::string();
    }
    static float ZoomScale(const BackgroundSlot& slot) { return slot.Wrapper(kEFFECT::ZoomWithMove)->LocalScale().x; }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kSTEP);
    }
};

TEST_F(BackgroundLayerTest, RecordsGroupBySlotAndAStepNamesTheWholeSetOfBackgrounds) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Three records make two slots: the first and third share the name bg01 and end up as two
    // effects on one slot, while the tagged record gets its own.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 2, "Duration": 0.5},
                                  {"Image_Name": "bg01<2", "Effect": 0},
                                  {"Image_Name": "bg01", "Effect": 6, "Duration": 0.5, "ValueA": "1.5"}])"));
    EXPECT_TRUE(layer->IsEnableDirection());
    BackgroundSlot* first = Slot(*layer, "bg01");
    BackgroundSlot* second = Slot(*layer, "bg01<2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layer->Slots(), (std::vector<BackgroundSlot*>{first, second})) << "first appearance draws first";
    EXPECT_EQ(first->m_DirectionDatas.size(), 2u);
    EXPECT_EQ(Picture(*first), "bg01");
    EXPECT_EQ(Picture(*second), "bg01") << "the instance tag is not part of the picture";
    // The shadow overlay must stay the last child, or a newly added slot would be drawn over it.
    EXPECT_EQ(layer->m_ShadowGradient->GetSiblingIndex(), layer->m_RootTransform->ChildCount() - 1);

    // The fade and the zoom of one slot play together.
    Steps(5);
    // Five frames are 0.25 s, half of the 0.5 s duration. Both effects must be partway, which
    // rules out that one waits for the other.
    EXPECT_GT(first->Image->Alpha(), 0.1f);
    EXPECT_LT(first->Image->Alpha(), 0.9f);
    EXPECT_GT(ZoomScale(*first), 1.05f);
    EXPECT_LT(ZoomScale(*first), 1.45f);
    Steps(6);
    EXPECT_FLOAT_EQ(first->Image->Alpha(), 1);
    EXPECT_FLOAT_EQ(ZoomScale(*first), 1.5f);
    EXPECT_FALSE(layer->IsEnableDirection()) << "the finish check saw every slot idle";

    // The next step keeps one slot, adds one above it and lets the other go.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg02", "Effect": 0}, {"Image_Name": "bg01<2", "Effect": 0}])"));
    BackgroundSlot* added = Slot(*layer, "bg02");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Slot(*layer, "bg01"), nullptr);
    EXPECT_EQ(Slot(*layer, "bg01<2"), second) << "a kept slot is reused";
    EXPECT_EQ(layer->Slots(), (std::vector<BackgroundSlot*>{second, added})) << "a new slot draws above the kept one";
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf()) << "back in the pool";
    // A pooled slot must come back clean, without its picture and with its scale at 1, or the next
    // background to use it would start from this one's zoom.
    EXPECT_EQ(first->Image->GetSprite(), ResourcesLoad::EmptySprite());
    EXPECT_FLOAT_EQ(ZoomScale(*first), 1) << "its wrappers reset";
    EXPECT_EQ(layer->m_ShadowGradient->GetSiblingIndex(), layer->m_RootTransform->ChildCount() - 1);

    // A step without backgrounds empties the screen and holds nothing; the overlay stays.
    layer->PlayDirection(Step("[]"));
    EXPECT_TRUE(layer->Slots().empty());
    EXPECT_FALSE(layer->IsEnableDirection());
    EXPECT_TRUE(layer->m_ShadowGradient->GetSceneObject()->ActiveSelf());
}

// The script's flicker count builds two fades a flicker: a count past the bound,
// or past what an int holds, is clamped; none below one.
TEST_F(BackgroundLayerTest, AFlickerCountFromTheScriptIsClampedToTheBound) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 0}])"));
    BackgroundSlot* slot = Slot(*layer, "bg01");
    ASSERT_NE(slot, nullptr);
    // Two fades make a flicker, so a full count gives at least two parts each; the factor 3 leaves
    // room for one part more per flicker.
    const size_t bound = 3 * static_cast<size_t>(ImageExtension::kMAX_FLIKER_COUNT);
    struct Case {
        const char* Value;
        bool Flickers;
    };
    // 3e9 is above the largest 32-bit int, 2147483647, and 1e30 is far beyond it, so the clamp has
    // to come before the conversion. 0.5 loses its fraction and becomes 0, which like a negative
    // count gives a sequence without parts, though not a null one.
    for (const Case& c : {Case{"1000000", true}, Case{"3e9", true}, Case{"1e30", true}, Case{"-4", false}, Case{"0.5", false}}) {
        const std::vector<StoryData> rows =
            Step(std::string(R"([{"Image_Name": "bg01", "Effect": 5, "Duration": 1, "ValueA": ")") + c.Value + "\"}]");
        ASSERT_EQ(rows.size(), 1u);
        engine::SequencePtr flicker = slot->DOFlicker(rows.front().Bg.front());
        ASSERT_NE(flicker, nullptr);
        EXPECT_LE(flicker->PartCount(), bound) << c.Value;
        EXPECT_EQ(flicker->PartCount() > 0, c.Flickers) << c.Value;
        // Ends the sequence before the next case, so that fades from several cases do not run on
        // the same image.
        flicker->Kill();
    }
}

TEST_F(BackgroundLayerTest, ZoomInThreeStepsPassesEachThirdOfTheWay) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 7, "Duration": 1, "ValueA": "2"}])"));
    BackgroundSlot* slot = Slot(*layer, "bg01");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Picture(*slot), "bg01");
    std::vector<float> atStepEnds;
    for (int k = 1; k <= 3; ++k) {
        // Samples at 0.3, 0.6 and 0.9 s of a zoom from 1 to 2 over one second, where the scale
        // must have reached 4/3, 5/3 and 2.
        Steps(6);
        atStepEnds.push_back(ZoomScale(*slot));
    }
    EXPECT_NEAR(atStepEnds[0], 4.0f / 3, 0.01f);
    EXPECT_NEAR(atStepEnds[1], 5.0f / 3, 0.01f);
    EXPECT_NEAR(atStepEnds[2], 2.0f, 0.01f);
    EXPECT_TRUE(slot->IsEnableDirection()) << "a pause of 0.05 D follows";
    Steps(2);
    EXPECT_FALSE(slot->IsEnableDirection());
}

// FadeOutIn naming the background it replaces: the new slot shows a copy of
// the old picture, fades it out, swaps in its own and fades that in.
TEST_F(BackgroundLayerTest, ATwoPartFadeHandsOverFromTheSlotItReplaces) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg_old", "Effect": 0}])"));
    BackgroundSlot* old = Slot(*layer, "bg_old");
    ASSERT_NE(old, nullptr);

    layer->PlayDirection(Step(R"([{"Image_Name": "bg_new", "Effect": 4, "Duration": 1, "ValueA": "bg_old"}])"));
    BackgroundSlot* slot = Slot(*layer, "bg_new");
    ASSERT_NE(slot, nullptr);
    // The second step does not name bg_old, so its slot leaves at once. The new slot therefore has
    // to copy the picture while the old slot still holds it.
    EXPECT_EQ(Slot(*layer, "bg_old"), nullptr) << "the old slot has left";
    EXPECT_FALSE(old->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Picture(*slot), "bg_old") << "a copy of the picture it replaces";
    // The ratio fitter is off while the borrowed picture is shown and comes back on with the
    // slot's own picture.
    EXPECT_FALSE(slot->PrettySize->RatioFitter()->Enabled());

    // Each half takes half the duration.
    Steps(5);
    EXPECT_EQ(Picture(*slot), "bg_old");
    EXPECT_GT(slot->Image->Alpha(), 0.3f);
    EXPECT_LT(slot->Image->Alpha(), 0.7f);
    // Now at 0.55 s: the first half ended at 0.5 s with the swap, and the new picture is only 0.05
    // s into its fade, so its alpha is still low.
    Steps(6);
    EXPECT_EQ(Picture(*slot), "bg_new") << "swapped once faded out";
    EXPECT_TRUE(slot->PrettySize->RatioFitter()->Enabled());
    EXPECT_LT(slot->Image->Alpha(), 0.5f);
    Steps(10);
    EXPECT_FLOAT_EQ(slot->Image->Alpha(), 1);

    // Naming no slot, it fades the slot's own picture.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg_new", "Effect": 3, "Duration": 1, "ValueA": "bg_gone"}])"));
    EXPECT_EQ(Slot(*layer, "bg_new"), slot);
    EXPECT_EQ(Picture(*slot), "bg_new");
    // The name bg_gone matches no slot, so there is nothing to copy, and the slot fades out the
    // picture it already shows.
    Steps(21);
    EXPECT_EQ(Picture(*slot), "bg_new");
    EXPECT_FLOAT_EQ(slot->Image->Alpha(), 0) << "In ends transparent";
}

TEST_F(BackgroundLayerTest, DurationsFlickerAndUnknownEffects) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 0}])"));
    BackgroundSlot* slot = Slot(*layer, "bg01");
    ASSERT_NE(slot, nullptr);
    Steps(1);

    // Duration 0 takes the slot's default (1 s here).
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 6, "Duration": 0, "ValueA": "3"}])"));
    // At 0.5 s the zoom from 1 to 3 must be partway, which shows that a duration of 0 was replaced
    // by the default and not taken as an immediate jump.
    Steps(10);
    EXPECT_GT(ZoomScale(*slot), 1.2f);
    EXPECT_LT(ZoomScale(*slot), 2.8f);
    Steps(11);
    EXPECT_FLOAT_EQ(ZoomScale(*slot), 3);

    // With a default of 0 as well, the effect is at its end at once and holds nothing.
    slot->m_DefaultDuration = 0;
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 6, "Duration": 0, "ValueA": "2"}])"));
    // Read without a frame in between: the scale has to be right as soon as PlayDirection returns.
    EXPECT_FLOAT_EQ(ZoomScale(*slot), 2);
    Steps(2);
    EXPECT_FALSE(layer->IsEnableDirection());
    slot->m_DefaultDuration = 1;

    // Flicker with '0' flickers nothing and adds nothing to the step.
    const float alpha = slot->Image->Alpha();
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 5, "Duration": 0.5, "ValueA": "0"}])"));
    Steps(2);
    // An empty flicker must not hold the story back, although the record asks for a duration of
    // 0.5 s.
    EXPECT_FALSE(layer->IsEnableDirection());
    EXPECT_FLOAT_EQ(slot->Image->Alpha(), alpha);

    // An effect the layer does not know only changes the picture.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg02", "Effect": 0}])"));
    BackgroundSlot* other = Slot(*layer, "bg02");
    ASSERT_NE(other, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg02", "Effect": 99, "Duration": 1, "ValueA": "5"}])"));
    EXPECT_EQ(Picture(*other), "bg02");
    EXPECT_FALSE(other->IsEnableDirection());
    EXPECT_FLOAT_EQ(ZoomScale(*other), 1);
    Steps(2);
    EXPECT_FALSE(layer->IsEnableDirection());

    // A picture the pack does not hold leaves an empty, disabled image.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg_missing", "Effect": 0}])"));
    BackgroundSlot* missing = Slot(*layer, "bg_missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->Image->Enabled());
    EXPECT_EQ(missing->Image->GetSprite(), ResourcesLoad::EmptySprite());
}

// FinishDirection releases the wait of the layer only. The slot's own effects run on, so the layer
// can be idle while a slot is still busy.
TEST_F(BackgroundLayerTest, ASkipEndsTheWaitButNotTheTransitionsTillTheSlotIsReused) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 6, "Duration": 1, "ValueA": "2"}])"));
    BackgroundSlot* slot = Slot(*layer, "bg01");
    ASSERT_NE(slot, nullptr);
    Steps(4);
    layer->FinishDirection();
    EXPECT_FALSE(layer->IsEnableDirection());
    EXPECT_TRUE(slot->IsEnableDirection());
    const float midway = ZoomScale(*slot);
    EXPECT_LT(midway, 2);
    Steps(2);
    EXPECT_GT(ZoomScale(*slot), midway) << "the zoom goes on";

    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 12, "Duration": 1, "ValueA": "100"}])"));
    // The old zoom jumps to its end when the next records arrive. Left at its midway value, it
    // would give the following effect a wrong starting point.
    EXPECT_FLOAT_EQ(ZoomScale(*slot), 2) << "completed when the slot takes new records";
    Steps(21);
    EXPECT_FLOAT_EQ(slot->Wrapper(kEFFECT::ZoomWithMove)->LocalPosition().x, -100) << "LookRight pans by -V";
}

TEST_F(BackgroundLayerTest, MovesTurnsShakesAndTheResetWorkTheirWrappers) {
    Background* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 13, "Duration": 1, "ValueA": "1.5", "ValueB": "10,20", "ValueC": "-30,40"}])"));
    BackgroundSlot* slot = Slot(*layer, "bg01");
    ASSERT_NE(slot, nullptr);
    engine::Transform* zoom = slot->Wrapper(kEFFECT::ZoomWithMove);
    engine::Transform* shake = slot->Wrapper(kEFFECT::Shake);
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->Parent(), zoom) << "the shake inside the move";
    EXPECT_EQ(slot->m_RootTransform->Parent(), shake);
    // A frame of a millisecond moves the effect by almost nothing, so the position read is close
    // to its start of (10, 20), not the slot's resting place.
    Frame(0.001f);
    EXPECT_NEAR(zoom->LocalPosition().x, 10, 0.5f) << "starts from BeginPos";
    EXPECT_NEAR(zoom->LocalPosition().y, 20, 0.5f);
    Steps(21);
    EXPECT_FLOAT_EQ(zoom->LocalPosition().x, -30);
    EXPECT_FLOAT_EQ(zoom->LocalPosition().y, 40);
    EXPECT_FLOAT_EQ(ZoomScale(*slot), 1.5f);

    // A turn of 350 degrees about x from 0 goes the short way, through -10.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 8, "Duration": 1, "ValueA": "350"}])"));
    Steps(10);
    const float halfway = zoom->LocalEulerAngles().x;
    // Halfway along the short way is about -5 degrees, which may be read as 355, so both forms
    // pass. The long way would stand near 175 and fail both.
    EXPECT_TRUE(halfway > 340 || halfway < -1) << halfway;
    Steps(11);

    // The shake grows the shake wrapper at once and brings it back.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 14, "Duration": 1, "ValueA": "30"}])"));
    // Read before any frame has passed: the extra size is there from the start of the shake and
    // shrinks back to 0 by its end.
    EXPECT_FLOAT_EQ(shake->SizeDelta().x, 30);
    Steps(21);
    EXPECT_NEAR(shake->SizeDelta().x, 0, 1e-3f);
    EXPECT_NEAR(shake->LocalPosition().x, 0, 1e-3f);

    // The reset brings the move wrapper home.
    layer->PlayDirection(Step(R"([{"Image_Name": "bg01", "Effect": 10, "Duration": 0.5}])"));
    // After 0.55 s the half-second reset is over. It has to undo what the move and the turn left
    // on the wrapper: the position (-30, 40), the scale 1.5 and the rotation, whose w of 1 means
    // no turn.
    Steps(11);
    EXPECT_NEAR(zoom->LocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(ZoomScale(*slot), 1, 1e-3f);
    EXPECT_NEAR(zoom->LocalRotation().w, 1, 1e-3f);
}

} // namespace
