/*
 * Feeds JSON rows to the character and illustration layers of a visual-novel manager, moves time
 * on in fixed frames and reads back sprites, transforms, alphas and masks. ShowCharacters and
 * ShowIllust parse the rows and pass the layer a callback that counts finished steps in m_Ends, so
 * a test can tell a step that ends at once from one that waits for its effects. The video test
 * plays whole steps through the manager instead, and the blending test calls static functions
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VNTestKit.h"

namespace vntest {
namespace {

// Uses EXPECT because gtest's fatal ASSERT needs a function returning void; after a parse failure
// the caller still gets the list as it stands.
template <typename T>
std::vector<T> Records(const std::string& json) {
    std::vector<T> records;
    EXPECT_TRUE(ParseVNList(json, records)) << json;
    return records;
}

// A missing image or sprite gives an empty name, so a comparison fails cleanly instead of reading
// through null.
std::string SpriteName(const engine::Image* image) {
    return image && image->GetSprite() ? image->GetSprite()->Name() : std::string();
}

class VNCharacterLayersTest : public VNTest {
protected:
    void SetUp() override {
        VNTest::SetUp();
        // An empty step list is enough: the accessors below go through TestManager::Instance() and
        // need its layers to exist.
        Manager("[]");
    }
    static UIBaseCharacter& Characters() { return *TestManager::Instance()->m_Character; }
    static UIBaseIllust& Illust() { return *TestManager::Instance()->m_Illust; }
    // The cast is unchecked and relies on the test manager filling the layer with
    // TestCharacterSlot. An index out of range throws from at().
    static TestCharacterSlot& CharacterSlot(size_t i) { return *static_cast<TestCharacterSlot*>(Characters().Slots().at(i).Get()); }
    static UIBaseIllustSlot& IllustSlot(size_t i) { return *Illust().Slots().at(i).Get(); }
    // The body has a transform of its own below the slot's CacheTransform(); place and zoom are
    // checked on the two separately.
    static engine::Transform* Body(UIBaseCharacterSlot& slot) { return slot.m_ImageOfBody->GetSceneObject()->GetTransform(); }
    static engine::Transform* Picture(UIBaseIllustSlot& slot) { return slot.m_Image->GetSceneObject()->GetTransform(); }
    static engine::Vector2 MaskSize(UIBaseIllustSlot& slot) { return slot.m_RectMask->GetSceneObject()->GetTransform()->SizeDelta(); }
    void ShowCharacters(const std::string& json) {
        Characters().UpdateUI(Records<VNCharacterData>(json), 0, [this] { ++m_Ends; });
    }
    void ShowIllust(const std::string& json) {
        Illust().UpdateUI(Records<VNIllustData>(json), [this] { ++m_Ends; });
    }
    // Rounds to whole frames, so a quotient like 29.9999 runs 30 frames and not 29.
    static void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFRAME)); i < n; ++i) Frame(kFRAME);
    }
    // Starts at 0 in each test, since gtest builds a new fixture object for every one.
    int m_Ends = 0;
};

TEST_F(VNCharacterLayersTest, CharactersAreBuiltFromTheirPicturesAtTheirPlacesAndDepths) {
    // Set before the slots are built: their depths count up from it, 40 + 1 and 40 + 2.
    Characters().SortingOrder = 40;
    ShowCharacters(R"([{"INDEX": 1, "BODY": 1, "FACE": 1, "POSITION": 1}, {"INDEX": 2, "BODY": 1, "FACE": 3, "POSITION": 2, "MOUTH": true}])");
    ASSERT_EQ(Characters().Slots().size(), 2u);
    EXPECT_EQ(m_Ends, 1) << "no effect: done at once";
    // These references hold only until the next ShowCharacters, which replaces the slots.
    TestCharacterSlot& first = CharacterSlot(0);
    TestCharacterSlot& second = CharacterSlot(1);
    EXPECT_EQ(first.m_Depth, 41);
    EXPECT_EQ(second.m_Depth, 42);

    EXPECT_EQ(SpriteName(first.m_ImageOfBody.Get()), "body_1");
    EXPECT_EQ(Body(first)->SizeDelta(), (engine::Vector2{600, 1000}));
    EXPECT_EQ(Body(first)->Pivot(), UIBaseCharacterSlot::kPIVOT_TOP);
    EXPECT_EQ(Body(first)->LocalPosition(), (engine::Vector3{0, 300, 0}));
    EXPECT_EQ(SpriteName(first.m_ImageOfFace.Get()), "face_1");
    EXPECT_EQ(first.m_FaceCanvasGroup->GetSceneObject()->GetTransform()->LocalPosition(), (engine::Vector3{0, 220, 0}));
    EXPECT_EQ(SpriteName(first.m_ImageOfEyes[0].Get()), "eyes_1");
    EXPECT_EQ(SpriteName(first.m_ImageOfMouth[0].Get()), "mouth_1");
    EXPECT_TRUE(first.IsActiveMouth());
    EXPECT_EQ(first.CacheTransform()->LocalPosition(), (engine::Vector3{-400, 0, 0}));

    // The second has no position entries of its own, no face file and no mouth.
    EXPECT_EQ(SpriteName(second.m_ImageOfBody.Get()), "body_1");
    EXPECT_EQ(Body(second)->SizeDelta(), (engine::Vector2{500, 900})) << "from its own folder";
    EXPECT_EQ(Body(second)->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_NE(SpriteName(second.m_ImageOfFace.Get()), "face_3");
    EXPECT_NE(SpriteName(second.m_ImageOfMouth[0].Get()), "mouth_1") << "mouth images are left alone";
    EXPECT_FALSE(second.IsActiveMouth());
    EXPECT_EQ(second.CacheTransform()->LocalPosition(), (engine::Vector3{400, 0, 0}));

    // The next step replaces the slots; an empty one hides the layer.
    ShowCharacters(R"([{"INDEX": 1, "BODY": 1}])");
    EXPECT_EQ(Characters().Slots().size(), 1u);
    ShowCharacters("[]");
    EXPECT_TRUE(Characters().Slots().empty());
    EXPECT_FALSE(Characters().GetSceneObject()->ActiveSelf());
    // One call for each of the three steps; the empty one reports its end too.
    EXPECT_EQ(m_Ends, 3);
}

TEST_F(VNCharacterLayersTest, CharacterEffectsRunAndFinish) {
    ShowCharacters(R"([{"INDEX": 1, "BODY": 1, "FACE": 1, "EFFECT": 2, "DURATION": 2}, {"INDEX": 2, "BODY": 1, "EFFECT": 9, "DURATION": 1}])");
    EXPECT_TRUE(Characters().IsEnableDirection());
    Seconds(0.5f);
    // Half a second into a two-second fade in: 0.5 / 2 = 0.25, for the body and the face alike.
    EXPECT_NEAR(CharacterSlot(0).m_ImageOfBody->Alpha(), 0.25, 0.02);
    EXPECT_NEAR(CharacterSlot(0).m_ImageOfFace->Alpha(), 0.25, 0.02);
    // Halfway through its single second the zoom is midway between 1.5 and 1.
    EXPECT_NEAR(Body(CharacterSlot(1))->LocalScale().x, 1.25, 0.02) << "the body zooms out";
    EXPECT_EQ(CharacterSlot(1).CacheTransform()->LocalScale().x, 1) << "the slot itself is not scaled";
    // Brings the clock to 1.1 seconds, past the second slot's duration of 1 but short of the
    // first's 2.
    Seconds(0.6f);
    EXPECT_FALSE(CharacterSlot(1).IsProgress());
    EXPECT_EQ(Body(CharacterSlot(1))->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(Characters().IsEnableDirection()) << "the layer waits for every slot";
    EXPECT_EQ(m_Ends, 0);

    Characters().FinishDirection();
    EXPECT_FLOAT_EQ(CharacterSlot(0).m_ImageOfBody->Alpha(), 1);
    EXPECT_FALSE(Characters().EnableDirection());
    EXPECT_EQ(m_Ends, 1);
    // Runs past the fade's natural end at 2 seconds to show that a finished step does not report a
    // second time.
    Seconds(1);
    EXPECT_EQ(m_Ends, 1);

    ShowCharacters(R"([{"INDEX": 1, "BODY": 1, "EFFECT": 8, "DURATION": 1}])");
    // The lower bound rules out an effect that jumps straight to its last scale.
    ASSERT_GE(FramesUntil([] { return !Characters().IsEnableDirection(); }), 55);
    EXPECT_EQ(Body(CharacterSlot(0))->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1}));
    EXPECT_EQ(m_Ends, 2);
}

TEST_F(VNCharacterLayersTest, CombiningBlendsTheFaceOverTheBody) {
    struct Case {
        engine::Color Main, Append, Expected;
    };
    // The colours are not premultiplied: over a fully transparent body the face keeps its full
    // green with alpha 0.5. In the third case half-opaque blue over opaque red gives red 1 * 0.5,
    // blue 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    for (const Case& c : {Case{{1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}}, Case{{1, 0, 0, 0.5f}, {0, 1, 0, 0}, {1, 0, 0, 0.5f}},
                          Case{{1, 0, 0, 1}, {0, 0, 1, 0.5f}, {0.5f, 0, 0.5f, 1}}, Case{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}}) {
        const engine::Color out = UIBaseCharacterSlot::GetCombineColor(c.Main, c.Append);
        EXPECT_NEAR(out.r, c.Expected.r, 1e-5);
        EXPECT_NEAR(out.g, c.Expected.g, 1e-5);
        EXPECT_NEAR(out.b, c.Expected.b, 1e-5);
        EXPECT_NEAR(out.a, c.Expected.a, 1e-5);
    }
    engine::RgbaImage body{4, 4, std::vector<std::uint8_t>(64, 0)};
    // Every fourth byte is alpha, so the body becomes opaque black under an opaque white face.
    for (size_t i = 0; i < 16; ++i) body.Rgba[i * 4 + 3] = 255;
    engine::RgbaImage face{2, 2, std::vector<std::uint8_t>(16, 255)};
    const engine::RgbaImage combined = UIBaseCharacterSlot::CombineTextures(body, face, 1, 1);
    ASSERT_EQ(combined.Width, 4);
    auto white = [&](int x, int y) { return combined.Rgba[(y * 4 + x) * 4] == 255; };
    // Centred at (1, 1) then moved one right and one up.
    EXPECT_TRUE(white(2, 0) && white(3, 0) && white(2, 1) && white(3, 1));
    EXPECT_FALSE(white(1, 1) || white(2, 2) || white(0, 0));
}

TEST_F(VNCharacterLayersTest, AnIllustrationShownAgainReusesItsSlotAndTheOthersStay) {
    ShowIllust(R"([{"IMAGE_NAME": "cg_01", "POS_X": -200, "POS_Y": 40}])");
    ASSERT_EQ(Illust().Slots().size(), 1u);
    UIBaseIllustSlot* first = &IllustSlot(0);
    EXPECT_EQ(first->CacheTransform()->LocalPosition(), (engine::Vector3{-200, 40, 0}));
    EXPECT_EQ(SpriteName(first->m_Image.Get()), "cg_01");

    ShowIllust(R"([{"IMAGE_NAME": "cg_02"}])");
    ShowIllust(R"([{"IMAGE_NAME": "cg_01", "EFFECT": 2, "DURATION": 1}])");
    ASSERT_EQ(Illust().Slots().size(), 2u);
    // The same address shows that the slot was found again by its image name and not rebuilt.
    EXPECT_EQ(&IllustSlot(0), first);
    EXPECT_TRUE(first->IsProgress()) << "its effect starts again";
    EXPECT_TRUE(IllustSlot(1).GetSceneObject()->ActiveSelf()) << "the earlier illustration stays";
    ASSERT_GE(FramesUntil([] { return !Illust().IsEnableDirection(); }), 0);
    EXPECT_EQ(m_Ends, 3);

    // Hidden mid-effect (as a skip hides it), a slot ends its effect instead of staying in progress.
    ShowIllust(R"([{"IMAGE_NAME": "cg_02", "EFFECT": 1, "DURATION": 5}])");
    Frame(kFRAME);
    // Effect 1 is a fade out with most of its 5 seconds left; hiding jumps to its end, alpha 0. A
    // slot left in progress would keep the layer busy at the next step.
    Illust().Hide();
    EXPECT_FALSE(IllustSlot(1).IsProgress());
    EXPECT_FLOAT_EQ(IllustSlot(1).m_Image->Alpha(), 0);
    ShowIllust(R"([{"IMAGE_NAME": "cg_01"}])");
    EXPECT_FALSE(Illust().EnableDirection());

    ShowIllust("[]");
    EXPECT_TRUE(Illust().Slots().empty());
    // The pointer is still good here: the slot's object is switched off, not destroyed, when the
    // layer drops it.
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
}

TEST_F(VNCharacterLayersTest, TurnOnOpensAThinLineThenTheWholePicture) {
    ShowIllust(R"([{"IMAGE_NAME": "cg_01", "EFFECT": 13, "DURATION": 2}])");
    UIBaseIllustSlot& slot = IllustSlot(0);
    EXPECT_TRUE(slot.m_RectMask->Enabled());
    Seconds(0.5f);
    // The first second widens the line: halfway through it the mask is 1200 * 0.5 = 600 wide and
    // stays 10 high.
    EXPECT_FLOAT_EQ(MaskSize(slot).y, 10);
    EXPECT_NEAR(MaskSize(slot).x, 600, 25);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(MaskSize(slot).x, 1200);
    // At 1.5 seconds the second half is half done, and 352 is midway between 4 and 700.
    EXPECT_NEAR(MaskSize(slot).y, 352, 25) << "from 4 to the full height";
    ASSERT_GE(FramesUntil([] { return !Illust().IsEnableDirection(); }), 0);
    // Once open, the mask is off and no longer clips the picture.
    EXPECT_FALSE(slot.m_RectMask->Enabled());

    struct Case {
        const char* Json;
        std::function<void(UIBaseIllustSlot&)> Check;
    };
    // Each row is cut short at 0.3 seconds and has to land on its effect's end state. The rows
    // reuse the slot of cg_01, so each one starts from what the row before left behind, such as
    // alpha 0.
    const std::vector<Case> finished{
        {R"([{"IMAGE_NAME": "cg_01", "EFFECT": 14, "DURATION": 2}])",
         [](UIBaseIllustSlot& s) {
             EXPECT_FALSE(s.m_RectMask->Enabled());
             EXPECT_FLOAT_EQ(s.m_Image->Alpha(), 0);
         }},
        {R"([{"IMAGE_NAME": "cg_01", "EFFECT": 17, "POS_X": 50, "POS_Y": 10, "DURATION": 2}])",
         [](UIBaseIllustSlot& s) { EXPECT_EQ(Picture(s)->LocalPosition(), (engine::Vector3{50, 10, 0})); }},
        {R"([{"IMAGE_NAME": "cg_01", "EFFECT": 10}])", [](UIBaseIllustSlot& s) { EXPECT_FLOAT_EQ(Picture(s)->LocalScale().x, 4); }},
    };
    for (const Case& c : finished) {
        SCOPED_TRACE(c.Json);
        ShowIllust(c.Json);
        Seconds(0.3f);
        // Goes through the manager rather than the layer, so passing the call on is covered as
        // well.
        TestManager::Instance()->FinishDirection();
        EXPECT_FALSE(Illust().EnableDirection());
        c.Check(IllustSlot(0));
    }
}

TEST_F(VNCharacterLayersTest, AVideoCannotBeCutShortAndClearsTheLayerWhenItEnds) {
    TestManager& m = Manager(R"([{"INDEX": 1, "ILLUST": [{"IMAGE_NAME": "cg_01"}, {"TYPE": 2, "IMAGE_NAME": "opening"}],
                                  "SCRIPT": {"ENGLISH": "After the film."}},
                                 {"INDEX": 2, "SCRIPT": {"ENGLISH": "Later."}}])");
    m.Play(TestManager::kSCRIPT_TYPE::Script);
    Frame(kFRAME);
    ASSERT_EQ(Illust().Slots().size(), 2u);
    UIBaseIllustSlot& video = IllustSlot(1);
    EXPECT_TRUE(video.IsVideo());
    EXPECT_TRUE(video.m_RootOfVideo->ActiveSelf());
    EXPECT_FALSE(video.m_Image->Enabled());
    Tap();
    Tap();
    EXPECT_TRUE(Illust().IsEnableDirection()) << "taps do not cut a video";
    // Still at step 1, so neither tap moved the story on to step 2.
    EXPECT_EQ(m.GetCurrentIndex(), 1);
    EXPECT_FALSE(Script().GetSceneObject()->ActiveSelf());

    const int frames = FramesUntil([] { return !Illust().IsEnableDirection(); });
    // The four extra frames add back the time that passed before counting began; together they
    // make up the film's two seconds.
    EXPECT_NEAR(frames * kFRAME + 4 * kFRAME, 2.0, 0.1);
    // The still picture shown beside the video goes with it.
    EXPECT_TRUE(Illust().Slots().empty());
    EXPECT_FALSE(Illust().GetSceneObject()->ActiveSelf());
    Settle();
    EXPECT_EQ(Line(), "After the film.") << "the step goes on";
}

} // namespace
} // namespace vntest
