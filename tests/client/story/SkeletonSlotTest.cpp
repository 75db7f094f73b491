/*
 * Checks how spine-drawn story character slots pick skins and clips, censor themselves, keep their
 * render texture in step, survive pooling and hand their state to a canvas slot. The fixture boots
 * the sample content and enters the character layer. A test then either pops a slot straight from
 * the pool and gives it a small skeleton built from JSON, or plays step records through the layer
 * and finds the slot by a key such as 10101StandingSpine. Subway mode lives in the shared settings
 * and outlasts a test, so the fixture's teardown puts it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/SampleBoot.h"
#include "client/app/SettingManager.h"
// Before the file-level names below, which would make its own unqualified names ambiguous.
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "client/story/StoryCharacterSlotUI.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "engine/core/BuildPaths.h"
#include "engine/spine/SkeletonData.h"

namespace {

using Brackwen::StoryMode::Character;
using Brackwen::StoryMode::CharacterData;
using Brackwen::StoryMode::StoryCharacterSlot;
using Brackwen::StoryMode::StoryCharacterSlot2D;
using Brackwen::StoryMode::StoryCharacterSlotUI;
using Brackwen::StoryMode::StoryData;
using kTYPE = CharacterData::kTYPE;

// A skeleton whose skins, clips and censoring slots are given by the test.
std::shared_ptr<const engine::spine::SkeletonData> MakeSkeleton(const std::string& skins, const std::string& animations) {
    // Both arguments are spliced in as the inside of a JSON array, so they are comma-separated
    // objects without brackets, as Skin and Clips return them. The body and cover slots carry the
    // names whose colours the censoring tests read.
    const std::string json = R"({
        "bones": [{"name": "root"}, {"name": "Body_Prevent", "parent": "root"}],
        "slots": [{"name": "body", "bone": "Body_Prevent", "attachment": "body"}, {"name": "Cut_Prevent", "bone": "root", "attachment": "cover"}],
        "skins": [)" + skins + R"(],
        "animations": [)" + animations + "]}";
    std::string error;
    auto data = engine::spine::SkeletonData::FromJson(json, "Test", error);
    // A fatal assertion cannot be used in a function that returns a value, so a parse failure is
    // recorded here and the null pointer still goes back to the caller.
    EXPECT_TRUE(data) << error;
    return data;
}

// Every skin fills both slots, so the skeleton has a body and a cover to draw whichever skin is
// chosen.
std::string Skin(const std::string& name) {
    return R"({"name": ")" + name + R"(", "attachments": [{"slot": "body", "name": "body", "width": 100, "height": 300},
        {"slot": "Cut_Prevent", "name": "cover", "width": 20, "height": 20}]})";
}

// Builds clips that have only a name and a duration and so move no bones. The duration of 2 is
// longer than the 0.7 and 0.6 the tests advance, which keeps track times short of the clip's end.
std::string Clips(const std::vector<std::string>& names) {
    std::string out;
    // The comma goes in front of every object but the first: Idle and Talk give two objects with
    // one comma between them.
    for (const std::string& n : names) out += (out.empty() ? "" : ",") + std::string(R"({"name": ")") + n + R"(", "duration": 2})";
    return out;
}

class SkeletonSlotTest : public StorySceneTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        m_Layer = EnterCharacterLayer();
        ASSERT_NE(m_Layer, nullptr);
    }
    void TearDown() override {
        // Done here and not at the end of the tests that switch it on, because a failed ASSERT
        // leaves a test early and the setting would leak into the next one.
        SettingManager::Settings()->IsSubwayMode = false;
        UseResources(Root());
        AppTest::TearDown();
    }
    // A slot of the pool holding the data, as the layer would pop it.
    StoryCharacterSlot2D* Pop(std::shared_ptr<const engine::spine::SkeletonData> data, kTYPE type) {
        auto* slot = Pooling::Instance()->Pop<StoryCharacterSlot2D>(m_Layer->CacheTransform());
        EXPECT_NE(slot, nullptr);
        // Callers must check for null themselves; the failure is already recorded by then.
        if (!slot) return nullptr;
        slot->PrepareRenderTexture();
        CharacterData record;
        record.Index = "10101";
        // The type decides which clip rule the slot follows later, so each test passes the one it
        // is about.
        record.Type = type;
        slot->SetData(record);
        slot->SetSkeletonDataAsset(std::move(data));
        return slot;
    }
    // Null when the track has no entry at all, which is not the same as a track holding an empty
    // animation.
    static std::shared_ptr<engine::spine::TrackEntry> Track(StoryCharacterSlot2D& slot, int i) {
        return slot.Skeleton()->AnimationState()->GetCurrent(i);
    }
    // Gives an empty string both for a track without an entry and for one playing the empty
    // animation. Use Track where the two must be told apart.
    static std::string Playing(StoryCharacterSlot2D& slot, int i) {
        auto entry = Track(slot, i);
        return entry && !entry->IsEmptyAnimation() ? entry->Animation().Name() : "";
    }
    // Wraps the character records as a single step. The argument must bring its own square
    // brackets.
    static std::vector<StoryData> Step(const std::string& recordsJson) {
        std::vector<StoryData> rows;
        StoryManager::ParseToArray(platform::JSONNode::Parse(R"([{"Index": 1, "Character": )" + recordsJson + "}]"), rows);
        return rows;
    }
    // Not owned: set by SetUp and never deleted here.
    Character* m_Layer = nullptr;
};

TEST_F(SkeletonSlotTest, TheNamedSkinElseTheDefaultOne) {
    struct Case {
        std::vector<std::string> skins;
        const char* wanted;
        const char* shown;
    };
    // The rows walk down the order of preference: the wanted skin, then cos_000, then default,
    // then the first in the skeleton. In the second row cos_009 is missing, so cos_000 wins
    // although default is listed before it; in the fourth, default wins although it comes last.
    const Case cases[] = {
        {{"default", "cos_000", "cos_001"}, "cos_001", "cos_001"},
        {{"default", "cos_000", "cos_001"}, "cos_009", "cos_000"},
        {{"default", "cos_000", "cos_001"}, "", "cos_000"},
        {{"first", "default"}, "cos_009", "default"},
        {{"first", "second"}, "", "first"},
    };
    for (const Case& c : cases) {
        std::string skins;
        for (const std::string& s : c.skins) skins += (skins.empty() ? "" : ",") + Skin(s);
        StoryCharacterSlot2D* slot = Pop(MakeSkeleton(skins, Clips({"Idle"})), kTYPE::StandingSpine);
        ASSERT_NE(slot, nullptr);
        // Starts from the last skin of the row, so it is known beforehand whether the choice will
        // be a change.
        slot->Skeleton()->Skeleton()->SetSkin(c.skins.back());
        // A dark tint serves as a marker: red goes back to 1 only if the slots are reset to their
        // setup pose.
        slot->Skeleton()->Skeleton()->FindSlot("body")->SetColor({0.2f, 0.2f, 0.2f, 1});
        slot->SetSkeletonSkin(c.wanted);
        EXPECT_EQ(slot->SkinName(), c.shown) << c.wanted;
        // In the first row cos_001 is already worn and is chosen again, so the tint must stay. In
        // the second, cos_001 gives way to cos_000, so the tint must be gone.
        const bool changed = c.skins.back() != c.shown;
        EXPECT_EQ(slot->Skeleton()->Skeleton()->FindSlot("body")->GetColor().r == 1, changed)
            << "the slots return to their setup pose only on a change: " << c.wanted;
        slot->DisposeObject();
    }
}

TEST_F(SkeletonSlotTest, StandingAndMonsterClips) {
    StoryCharacterSlot2D* monster = Pop(MakeSkeleton(Skin("default"), Clips({"Idle", "Attack", "Face_01"})), kTYPE::MonsterSpine);
    ASSERT_NE(monster, nullptr);
    // The face number is matched to a two-digit clip name, so 3 looks for Face_03. Without that
    // clip a monster plays its body clip alone on track 0.
    monster->PlayLDAnimation(3, "");
    EXPECT_EQ(Playing(*monster, 0), "Idle") << "no Face_03: the monster rule with Idle";
    monster->PlayLDAnimation(3, "Attack");
    EXPECT_EQ(Playing(*monster, 0), "Attack");
    // Asks for the entry itself, since Playing would also accept an empty animation on the second
    // track.
    EXPECT_EQ(Track(*monster, 1), nullptr);
    // With Face_01 present the monster is laid out like a standing character: face on track 0,
    // body on track 1.
    monster->PlayLDAnimation(1, "Idle");
    EXPECT_EQ(Playing(*monster, 0), "Face_01") << "a face clip it has: the standing rule";
    EXPECT_EQ(Playing(*monster, 1), "Idle");
    monster->DisposeObject();

    StoryCharacterSlot2D* standing =
        Pop(MakeSkeleton(Skin("default"), Clips({"Idle", "Talk", "Face_01", "Face_02"})), kTYPE::StandingSpine);
    ASSERT_NE(standing, nullptr);
    standing->PlayLDAnimation(1, "Talk");
    EXPECT_EQ(Playing(*standing, 0), "Face_01");
    EXPECT_EQ(Playing(*standing, 1), "Talk");
    // Moves both tracks off zero so that a restart can be seen in their times.
    standing->Skeleton()->Advance(0.7f);
    standing->PlayLDAnimation(1, "");
    EXPECT_EQ(Playing(*standing, 1), "Talk") << "an empty body keeps the current one";
    EXPECT_NEAR(Track(*standing, 0)->TrackTime(), 0.7f, 1e-4f) << "nothing changed: nothing restarts";
    // The body clip stays Talk, yet its time must return to 0 along with the new face.
    standing->PlayLDAnimation(2, "");
    EXPECT_EQ(Playing(*standing, 0), "Face_02");
    EXPECT_FLOAT_EQ(Track(*standing, 0)->TrackTime(), 0);
    EXPECT_FLOAT_EQ(Track(*standing, 1)->TrackTime(), 0) << "a face change restarts the body too";
    standing->DisposeObject();
}

TEST_F(SkeletonSlotTest, AGuidingCharacterCensoredThenNot) {
    StoryCharacterSlot2D* slot = Pop(MakeSkeleton(Skin("default"), Clips({"Ep_1"})), kTYPE::GuidingSpine);
    ASSERT_NE(slot, nullptr);
    CharacterData record = slot->Data();
    // The clip name is what follows the first underscore: 1_Ep_1 plays Ep_1, whose own underscore
    // is kept.
    record.IndexValue = "1_Ep_1";
    engine::spine::Skeleton& skeleton = *slot->Skeleton()->Skeleton();
    // Looks the slot up on each call, so the colours are those after the latest play.
    auto colour = [&](const char* name) { return skeleton.FindSlot(name)->GetColor(); };

    // Stays on for both plays, so the CENSORED flag is the only thing that differs between them.
    SettingManager::Settings()->IsSubwayMode = true;
    record.CENSORED = true;
    slot->PlayGuidingAnimation(record);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Playing(*slot, i), "") << "censored: the tracks are emptied, track " << i;
    EXPECT_EQ(colour("body"), (engine::Color{0, 0, 0, 1})) << "the silhouette is black";
    EXPECT_FLOAT_EQ(colour("Cut_Prevent").a, 1) << "the cover shows";

    record.CENSORED = false;
    slot->PlayGuidingAnimation(record);
    bool playing = false;
    // Accepts the clip on any of the first four tracks, so the test does not depend on which one
    // is used.
    for (int i = 0; i < 4; ++i) playing = playing || Playing(*slot, i) == "Ep_1";
    EXPECT_TRUE(playing) << "not censored: the animation plays again";
    EXPECT_EQ(colour("body"), engine::Color::White()) << "and the silhouette turns back to white";
    EXPECT_FLOAT_EQ(colour("Cut_Prevent").a, 0) << "the cover hides";
    ASSERT_NE(slot->m_MosaicRenderer.Get(), nullptr);
    EXPECT_TRUE(slot->m_MosaicRenderer->Slots().empty()) << "this edition makes no mosaic quads";
    slot->DisposeObject();
}

TEST_F(SkeletonSlotTest, TheSampleGuidingSkeletonCensoredInOneStepOnly) {
    SettingManager::Settings()->IsSubwayMode = true;
    // Plays one step and returns its guiding slot, or null if the layer has no such key or the
    // slot is of another class. The censoring flag is given on the step here, not on the character
    // record.
    auto step = [&](const char* animation, const char* prevent) {
        std::vector<StoryData> rows;
        StoryManager::ParseToArray(platform::JSONNode::Parse(std::string(R"([{"Index": 1, "IsPrevent": ")") + prevent +
                                                              R"(", "Character": [{"Index": "10101", "Type": 2, "IndexValue": ")" +
                                                              animation + R"("}]}])"),
                                   rows);
        m_Layer->PlayDirection(rows);
        StoryCharacterSlot* slot = nullptr;
        return m_Layer->TryGetSlot("10101GuidingSpine", slot) ? dynamic_cast<StoryCharacterSlot2D*>(slot) : nullptr;
    };
    struct Case {
        const char* animation;
        const char* prevent;
        const char* playing;  // on some track; empty: none
        bool black;
    };
    // The order matters: the steps play one after another on the same character. The last repeats
    // the animation of the censored step, so it shows that the clip comes back although its name
    // has not changed.
    const Case cases[] = {{"1_Idle", "", "Idle", false}, {"1_Talk", "1", "", true}, {"1_Talk", "", "Talk", false}};
    for (const Case& c : cases) {
        StoryCharacterSlot2D* slot = step(c.animation, c.prevent);
        ASSERT_NE(slot, nullptr) << c.animation;
        ASSERT_NE(slot->Skeleton()->Skeleton(), nullptr) << "the sample guiding skeleton loads";
        bool playing = false;
        // The check for an empty name is needed because Playing returns an empty string for an
        // idle track, which would otherwise count as a match.
        for (int i = 0; i < 4; ++i) playing = playing || (*c.playing && Playing(*slot, i) == c.playing);
        bool any = false;
        for (int i = 0; i < 4; ++i) any = any || !Playing(*slot, i).empty();
        // With a name given, that clip must be on some track; without one, no track may be playing
        // anything.
        EXPECT_EQ(*c.playing ? playing : !any, true) << c.animation << c.prevent;
        EXPECT_EQ(slot->Skeleton()->Skeleton()->FindSlot("body")->GetColor().r == 0, c.black) << c.animation << c.prevent;
        EXPECT_EQ(slot->Skeleton()->Skeleton()->FindSlot("Cut_Prevent")->GetColor().a == 1, c.black) << c.animation << c.prevent;
        EXPECT_TRUE(slot->m_SkeletonRenderTexture->Enabled());
    }
    m_Layer->PlayDirection({});
}

TEST_F(SkeletonSlotTest, OrdersRenderTextureAndMeasures) {
    m_Layer->PlayDirection(Step(R"([{"Index": "10101", "Type": 1}, {"Index": "19001", "Type": 4}])"));
    StoryCharacterSlot* first = nullptr;
    StoryCharacterSlot* second = nullptr;
    ASSERT_TRUE(m_Layer->TryGetSlot("10101StandingSpine", first));
    ASSERT_TRUE(m_Layer->TryGetSlot("19001MonsterSpine", second));
    auto* a = dynamic_cast<StoryCharacterSlot2D*>(first);
    auto* b = dynamic_cast<StoryCharacterSlot2D*>(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->SortingOrder(), a->SortingOrder() + 1) << "popped in one step: consecutive orders";

    // The counters are compared with a starting value, since earlier setup may already have raised
    // them.
    const int refreshes = b->RenderTextureSortingRefreshes();
    b->SetSortingOrder(b->SortingOrder());
    EXPECT_EQ(b->RenderTextureSortingRefreshes(), refreshes) << "the same order changes nothing";
    b->SetSortingOrder(7);
    EXPECT_EQ(b->RenderTextureSortingRefreshes(), refreshes + 1);
    EXPECT_EQ(b->RenderTextureSortingOrder(), 7) << "the render texture takes the changed order";

    // Without data the texture is off; with data, on.
    auto* texture = a->m_SkeletonRenderTexture.Get();
    ASSERT_NE(texture, nullptr);
    // Compared with the slot's own asset, so the check holds whether or not the sample content has
    // a skeleton for this character.
    EXPECT_EQ(texture->Enabled(), a->Skeleton()->SkeletonDataAsset() != nullptr);
    a->SetSkeletonDataAsset(MakeSkeleton(Skin("default"), Clips({"Idle"})));
    EXPECT_TRUE(texture->Enabled());
    a->SetSkeletonDataAsset(nullptr);
    EXPECT_FALSE(texture->Enabled());
    a->SetSkeletonDataAsset(MakeSkeleton(Skin("default"), Clips({"Idle"})));
    // Setting the asset it already holds, after several swaps, must not add a second update
    // handler.
    a->SetSkeletonDataAsset(a->Skeleton()->SkeletonDataAsset());
    EXPECT_EQ(a->Skeleton()->UpdateComplete().Count(), 1u) << "the update handler is attached once";

    // The opacity is the texture's; the size follows the mesh in canvas pixels; the box the mesh.
    a->SetSkeletonAlpha(0.25f);
    EXPECT_FLOAT_EQ(texture->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(a->GetSkeletonAlpha(), 0.25f);
    a->Skeleton()->Advance(0);
    // Taken before the frame and compared after it, which works because the Idle clip made here
    // moves nothing.
    const engine::Rect mesh = a->Skeleton()->MeshBounds();
    ASSERT_GT(mesh.width, 0);
    Frame();
    EXPECT_NEAR(a->GetSkeletonSize().x, mesh.width * Character::CanvasPPU(), 1e-3f);
    EXPECT_NEAR(a->GetSkeletonSize().y, mesh.height * Character::CanvasPPU(), 1e-3f);
    EXPECT_EQ(a->Box()->Size(), mesh.size()) << "the cover box follows the mesh";
    EXPECT_EQ(a->Box()->Offset(), mesh.center());
    // The getter answers in canvas terms, so the 2 set here reads back multiplied by the canvas
    // scale and the pixels per unit.
    a->SetSkeletonScale(2);
    EXPECT_NEAR(a->GetSkeletonScale(), 2 * Character::CanvasScale() * Character::CanvasPPU(), 1e-4f);

    // Back to the pool and out again: rebuilt once.
    m_Layer->PlayDirection(Step(R"([{"Index": "19001", "Type": 4}])"));
    EXPECT_TRUE(a->IsRecycled());
    EXPECT_FLOAT_EQ(a->GetSkeletonAlpha(), 1) << "a disposed slot is opaque again";
    // Read while the slot lies in the pool, so the next pop must add exactly one build.
    const int builds = a->RenderTextureBuilds();
    m_Layer->PlayDirection(Step(R"([{"Index": "19001", "Type": 4}, {"Index": "10105", "Type": 1}])"));
    StoryCharacterSlot* again = nullptr;
    ASSERT_TRUE(m_Layer->TryGetSlot("10105StandingSpine", again));
    // Fatal, because the build counts below mean something only if this is the same object.
    ASSERT_EQ(again, a) << "the pool gave the slot back";
    EXPECT_EQ(a->RenderTextureBuilds(), builds + 1);
    EXPECT_FALSE(a->IsRecycled());
    a->PrepareRenderTexture();
    EXPECT_EQ(a->RenderTextureBuilds(), builds + 1) << "only after a recycling";
    m_Layer->PlayDirection({});
}

TEST_F(SkeletonSlotTest, ACanvasSlotTakesOverAWorldSlot) {
    StoryCharacterSlot2D* world =
        Pop(MakeSkeleton(Skin("default") + "," + Skin("cos_001"), Clips({"Idle", "Talk", "Face_01"})), kTYPE::StandingSpine);
    ASSERT_NE(world, nullptr);
    // The skin, track times, body speed and opacity are all moved off their usual values, so a
    // copy that skipped one of them would show.
    world->SetSkeletonSkin("cos_001");
    world->PlayLDAnimation(1, "Talk");
    world->Skeleton()->Advance(0.6f);
    world->Skeleton()->AnimationState()->GetCurrent(1)->SetTimeScale(0.5f);
    world->SetSkeletonAlpha(0.4f);

    PrefabCreator::CreatePoolBundle<StoryCharacterSlotUI>(1);
    auto* canvas = Pooling::Instance()->Pop<StoryCharacterSlotUI>(m_Layer->CacheTransform());
    ASSERT_NE(canvas, nullptr);
    canvas->Show();
    canvas->CopyOtherCharacterSlot(world);
    EXPECT_EQ(canvas->Data().Index, "10101");
    EXPECT_EQ(canvas->SkinName(), "cos_001");
    // Track 0 holds the face and track 1 the body.
    for (int track : {0, 1}) {
        auto from = world->Skeleton()->AnimationState()->GetCurrent(track);
        auto to = canvas->Skeleton()->AnimationState()->GetCurrent(track);
        ASSERT_TRUE(from && to) << track;
        EXPECT_EQ(to->Animation().Name(), from->Animation().Name()) << track;
        EXPECT_FLOAT_EQ(to->TrackTime(), from->TrackTime()) << track;
        EXPECT_FLOAT_EQ(to->TimeScale(), from->TimeScale()) << track;
        EXPECT_EQ(to->Loop(), from->Loop()) << track;
    }
    EXPECT_FLOAT_EQ(canvas->GetSkeletonAlpha(), 0.4f);
    // The world slot's getter includes the canvas factors and the canvas slot's does not: a world
    // slot set to 2 would read 2 here once they are divided out.
    EXPECT_NEAR(canvas->GetSkeletonScale(), world->GetSkeletonScale() / (Character::CanvasScale() * Character::CanvasPPU()), 1e-4f);

    // Drawn through its render texture only while a step fades it.
    auto* texture = canvas->SkeletonRenderTexture();
    ASSERT_NE(texture, nullptr);
    struct Case {
        const char* record;
        bool textured;
    };
    // The plain record stands between two fades, so the texture has to switch off after the first
    // and on again for the second.
    const Case cases[] = {
        {R"({"Index": "10101", "Type": 1, "Effect": 1, "Duration": 0.2})", true},
        {R"({"Index": "10101", "Type": 1})", false},
        {R"({"Index": "10101", "Type": 1, "Effect": 2, "Duration": 0.2})", true},
    };
    for (const Case& c : cases) {
        std::vector<CharacterData> records;
        StoryManager::ParseToArray(platform::JSONNode::Parse(std::string("[") + c.record + "]"), records);
        // Ends the previous row's step first, so its fade does not carry over into this one.
        canvas->FinishDirection();
        canvas->UpdateUI(records);
        EXPECT_EQ(texture->Enabled(), c.textured) << c.record;
    }
    canvas->DisposeObject();
    EXPECT_FALSE(texture->Enabled());
    EXPECT_EQ(canvas->Skeleton()->SkeletonDataAsset(), nullptr);
    // Copying leaves the world slot in use, so it is disposed separately.
    world->DisposeObject();
}

} // namespace
