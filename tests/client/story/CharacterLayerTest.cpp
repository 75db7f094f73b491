/*
 * Drives the story's character layer with steps written as JSON and checks the slots that result:
 * kind, order, place, brightness, effects and censoring. Rows are parsed into StoryData and handed
 * to PlayDirection, which makes, keeps or drops slots; a test then looks a slot up by id, advances
 * frames and reads its state. Waiting for IsEnableDirection to turn false is how a test reaches
 * the end of a step's effects, and an empty step clears the slots between cases. Two tests check a
 * rendered wireframe picture, and two others work on a slot or a memory object without the layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/SampleBoot.h"
#include "client/app/SettingManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/core/ColorExtension.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "client/story/CharacterEmotion.h"
#include "client/story/Cutscene.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "client/story/StoryCharacterSlotSprite2D.h"
#include "engine/core/BuildPaths.h"
#include "engine/spine/SkeletonData.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {

using Brackwen::StoryMode::CensoredRemember;
using Brackwen::StoryMode::Character;
using Brackwen::StoryMode::CharacterData;
using Brackwen::StoryMode::StoryCharacterIllust;
using Brackwen::StoryMode::StoryCharacterSlot;
using Brackwen::StoryMode::StoryCharacterSlot2D;
using Brackwen::StoryMode::StoryCharacterSlotSprite2D;
using Brackwen::StoryMode::StoryData;
using kCHARACTER_EFFECT = CharacterData::kEFFECT;

// At 0.05 s a frame, Steps(3) covers 0.15 s and so lands inside a fade of 0.4 s, where a test can
// see a value that is neither the start nor the end.
constexpr float kCHARACTER_STEP = 0.05f;

// The Story scene of the sample packs; the character layer is handed steps directly.
class CharacterLayerTest : public StorySceneTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
    }
    void TearDown() override {
        // Several tests switch censoring on, and some end with it still on, so it is put back
        // before the app goes down.
        SettingManager::Settings()->IsSubwayMode = false;
        UseResources(Root());
        AppTest::TearDown();
    }
    Character* Begin() { return EnterCharacterLayer(); }
    // The rows of one step, as written in a script.
    static std::vector<StoryData> Rows(const std::string& rowsJson) {
        std::vector<StoryData> rows;
        StoryManager::ParseToArray(platform::JSONNode::Parse(rowsJson), rows);
        return rows;
    }
    // One row holding the records.
    static std::vector<StoryData> Step(const std::string& recordsJson, const std::string& isPrevent = "") {
        // Both arguments are pasted into the row as they stand: recordsJson must be a complete
        // JSON array, and isPrevent is 1 for a row marked for censoring or empty for a plain one.
        return Rows(R"([{"Index": 1, "IsPrevent": ")" + isPrevent + R"(", "Character": )" + recordsJson + "}]");
    }
    // The id is the record's Index, instance tag included, followed by the name of the type it is
    // drawn as, such as 10101StandingSprite. Null stands for a character without a slot.
    static StoryCharacterSlot* Slot(const Character& layer, const std::string& id) {
        StoryCharacterSlot* slot = nullptr;
        return layer.TryGetSlot(id, slot) ? slot : nullptr;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kCHARACTER_STEP);
    }
    static float Brightness(const StoryCharacterSlot& slot) { return ColorExtension::GetBrightness(slot.GetSkeletonColor()); }
    static float X(const StoryCharacterSlot& slot) { return slot.Position().x; }
};

TEST_F(CharacterLayerTest, TheSlotKindFollowsTheTypeAndTheSceneNumber) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* record;
        const char* id;
        const std::type_info* kind;  // null: no slot
    };
    // IndexValue splits Type 2: a bare scene number such as 1 gives an illustration, while 1_Idle,
    // a number followed by an animation name, gives a spine slot under the same id. The last case
    // expects no slot, so it also checks that SlotCount is 0.
    const Case cases[] = {
        {R"({"Index": "10101", "Type": 2, "IndexValue": "1"})", "10101GuidingSpine", &typeid(StoryCharacterIllust)},
        {R"({"Index": "10101", "Type": 2, "IndexValue": "1_Idle"})", "10101GuidingSpine", &typeid(StoryCharacterSlot2D)},
        {R"({"Index": "10101", "Type": 3, "IndexValue": "1"})", "10101GuidingIllust", &typeid(StoryCharacterIllust)},
        {R"({"Index": "10101", "Type": 5})", "10101StandingSprite", &typeid(StoryCharacterSlotSprite2D)},
        {R"({"Index": "10101", "Type": 4})", "10101MonsterSpine", &typeid(StoryCharacterSlot2D)},
        {R"({"Index": "10101", "Type": 1})", "10101StandingSpine", &typeid(StoryCharacterSlot2D)},
        // No illustration template for scene 07: the character is left out.
        {R"({"Index": "10101", "Type": 3, "IndexValue": "7"})", "10101GuidingIllust", nullptr},
    };
    for (const Case& c : cases) {
        layer->PlayDirection(Step(std::string("[") + c.record + "]"));
        StoryCharacterSlot* slot = Slot(*layer, c.id);
        if (!c.kind) {
            EXPECT_EQ(slot, nullptr) << c.record;
            EXPECT_EQ(layer->SlotCount(), 0u) << c.record;
            continue;
        }
        ASSERT_NE(slot, nullptr) << c.record;
        // typeid on the dereferenced pointer yields the dynamic type, so a derived kind would not
        // pass for its base as it would with dynamic_cast.
        EXPECT_EQ(typeid(*slot), *c.kind) << c.record;
        EXPECT_EQ(layer->SlotCount(), 1u) << "the last step's character left: " << c.record;
        // Without this empty step, two cases that share the id 10101GuidingSpine could meet the
        // slot of the case before.
        layer->PlayDirection({});
    }

    layer->PlayDirection(Step(R"([{"Index": "1001", "Type": 1}, {"Index": "1001", "Type": 4}])"));
    EXPECT_EQ(layer->SlotCount(), 2u) << "one character drawn as two types";
    layer->PlayDirection(Step(R"([{"Index": "1001", "Type": 1}, {"Index": "1001<b", "Type": 1}])"));
    EXPECT_EQ(layer->SlotCount(), 2u) << "an instance tag is a second slot";
    EXPECT_NE(Slot(*layer, "1001<bStandingSpine"), nullptr);
    // Type 0 and Type 1 lead to one id, so the two records form two groups on a single slot,
    // applied in order: Face ends at 2, not 1.
    layer->PlayDirection(Step(R"([{"Index": "1001", "Type": 0, "Face": 1}, {"Index": "1001", "Type": 1, "Face": 2}])"));
    EXPECT_EQ(layer->SlotCount(), 1u) << "Default is drawn as StandingSpine, in the same slot";
    ASSERT_NE(Slot(*layer, "1001StandingSpine"), nullptr);
    EXPECT_EQ(Slot(*layer, "1001StandingSpine")->Data().Face, 2) << "the second group drove it last";

    layer->PlayDirection(Rows(R"([{"Index": 2, "Script": {"English": "b"}}])"));
    EXPECT_EQ(layer->SlotCount(), 0u);
    EXPECT_FALSE(layer->CacheGameObject()->ActiveSelf()) << "a step without characters hides the layer";
    EXPECT_FALSE(layer->IsEnableDirection());
}

TEST_F(CharacterLayerTest, TheOrderListPlacesItsCharactersFirstAndKeptCharactersStay) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    const std::string abc = R"([{"Index": "10101", "Type": 5}, {"Index": "10102", "Type": 5}, {"Index": "10103", "Type": 5}])";
    auto order = [&](const char* index) {
        auto* slot = dynamic_cast<StoryCharacterSlotSprite2D*>(Slot(*layer, std::string(index) + "StandingSprite"));
        // -100 marks a missing slot or one of another kind; no order expected here is negative.
        return slot ? slot->SortingOrder() : -100;
    };
    layer->PlayDirection(Step(abc));
    EXPECT_EQ(order("10101"), 0);
    EXPECT_EQ(order("10102"), 1);
    EXPECT_EQ(order("10103"), 2);
    StoryCharacterSlot* a = Slot(*layer, "10101StandingSprite");
    StoryCharacterSlot* b = Slot(*layer, "10102StandingSprite");

    // The positions in the list give the orders: 10103 gets 0, 10101 gets 1, and 9999, which is
    // not in the step, still uses up 2. 10102 is not listed and so comes after the list's three
    // entries, at 3.
    layer->PlayDirection(Rows(R"([{"Index": 2, "CharacterOrderGroup": [{"Order": "10103"}, {"Order": "10101"}, {"Order": "9999"}],
                                  "Character": )" + abc + "}]"));
    EXPECT_EQ(order("10103"), 0);
    EXPECT_EQ(order("10101"), 1);
    EXPECT_EQ(order("10102"), 3) << "a character the list leaves out follows the listed ones";
    EXPECT_EQ(Slot(*layer, "10101StandingSprite"), a) << "kept, not made again";
    EXPECT_EQ(Slot(*layer, "10102StandingSprite"), b);
}

TEST_F(CharacterLayerTest, CensoredMovesStayWhileTheirFadesPlay) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Two records for one character play together on its slot: a move to the right and a fade in
    // from nothing, both 0.4 s long.
    const std::string records = R"([{"Index": "10101", "Type": 5, "Effect": 9, "ValueA": "5", "Duration": 0.4},
                                    {"Index": "10101", "Type": 5, "Effect": 2, "Duration": 0.4}])";
    struct Case {
        bool setting;
        const char* isPrevent;
        bool moves;
    };
    // The move is dropped only when the setting and the row's flag are both on; either one alone
    // lets it play. The fade runs in all three cases.
    const Case cases[] = {{true, "1", false}, {true, "", true}, {false, "1", true}};
    for (const Case& c : cases) {
        SettingManager::Settings()->IsSubwayMode = c.setting;
        layer->PlayDirection(Step(records, c.isPrevent));
        StoryCharacterSlot* slot = Slot(*layer, "10101StandingSprite");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetSkeletonAlpha(), 0) << "the fade starts from nothing";
        // Three frames make 0.15 s of the 0.4 s fade, so alpha has to be strictly between 0 and 1.
        Steps(3);
        EXPECT_GT(slot->GetSkeletonAlpha(), 0);
        EXPECT_LT(slot->GetSkeletonAlpha(), 1);
        RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
        EXPECT_EQ(slot->GetSkeletonAlpha(), 1);
        if (c.moves) EXPECT_GT(X(*slot), 0) << "at the right";
        else EXPECT_EQ(X(*slot), 0) << "a censored move stays";
        layer->PlayDirection({});
    }
}

TEST_F(CharacterLayerTest, DarkeningTargetsAndItsOwnDuration) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    auto step = [&](int effect, float duration) {
        // Every step keeps 10101, so the same slot carries its brightness from one call to the
        // next, and the order of the calls below matters.
        layer->PlayDirection(Step(R"([{"Index": "10101", "Type": 5, "Effect": )" + std::to_string(effect) +
                                  R"(, "Duration": )" + std::to_string(duration) + "}]"));
        return Slot(*layer, "10101StandingSprite");
    };
    StoryCharacterSlot* slot = step(static_cast<int>(kCHARACTER_EFFECT::BlackOut), 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Brightness(*slot), 0) << "a BlackOut of Duration 0 darkens at once";
    slot = step(static_cast<int>(kCHARACTER_EFFECT::BlackIn), 0.3f);
    EXPECT_EQ(Brightness(*slot), 0) << "a timed BlackIn starts dark";
    RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
    EXPECT_FLOAT_EQ(Brightness(*slot), 1);
    slot = step(static_cast<int>(kCHARACTER_EFFECT::Deactive), 0.3f);
    RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
    EXPECT_FLOAT_EQ(Brightness(*slot), slot->m_DeactiveBrightness);
    // The whole colour is kept for comparison because a second Deactive must not darken again: it
    // starts at m_DeactiveBrightness and ends there.
    const engine::Color deactivated = slot->GetSkeletonColor();
    slot = step(static_cast<int>(kCHARACTER_EFFECT::Deactive), 0.3f);
    RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
    EXPECT_NEAR(slot->GetSkeletonColor().r, deactivated.r, 1e-5f) << "already that bright: the colour stays";
    EXPECT_NEAR(Brightness(*slot), slot->m_DeactiveBrightness, 1e-5f);
    slot = step(static_cast<int>(kCHARACTER_EFFECT::BlackIn), 0.3f);
    RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
    EXPECT_FLOAT_EQ(Brightness(*slot), 1) << "back to full brightness";
}

TEST_F(CharacterLayerTest, ASkipPutsAnExitingCharacterJustOffScreen) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    engine::CanvasScaler* scaler = CanvasManager::Instance()->GetCanvasScaler(kTAG::UICanvasStoryBackward);
    engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvasStoryBackward);
    ASSERT_NE(scaler, nullptr);
    ASSERT_NE(canvas, nullptr);
    // Turns canvas units into world units on the basis that the reference height spans 10 world
    // units. With a reference height of 1000, for instance, one canvas unit would be 0.01.
    const float toWorld = 10 / scaler->ReferenceResolution().y;
    const float canvasWidth = canvas->GetTransform()->SizeDelta().x;
    constexpr float kPICTURE_WIDTH = 800;  // LD_10101 of the sample
    struct Case {
        const char* side;
        float direction;
    };
    for (const Case& c : {Case{"1", -1}, Case{"0", 1}}) {
        layer->PlayDirection(Step(std::string(R"([{"Index": "10101", "Type": 5, "Effect": 11, "Duration": 3, "ValueA": ")") + c.side +
                                  R"("}])"));
        StoryCharacterSlot* slot = Slot(*layer, "10101StandingSprite");
        ASSERT_NE(slot, nullptr);
        Steps(2);
        EXPECT_TRUE(layer->IsEnableDirection()) << "the exit holds the layer";
        // Only 0.1 s of the 3 s exit has passed, so the end place checked below comes from the
        // skip and not from the move running out.
        layer->FinishDirection();
        EXPECT_FALSE(layer->IsEnableDirection());
        EXPECT_FALSE(slot->IsEnableDirection());
        // The slot's centre has to be half the canvas, half the picture and a margin of 64 away
        // from the middle. On a canvas 1920 units wide that is (128 + 800 + 1920) / 2 = 1424
        // units, before toWorld.
        EXPECT_NEAR(X(*slot), c.direction * (128 + kPICTURE_WIDTH + canvasWidth) * 0.5f * toWorld, 1e-3f) << c.side;
        Steps(3);
        EXPECT_NEAR(X(*slot), c.direction * (128 + kPICTURE_WIDTH + canvasWidth) * 0.5f * toWorld, 1e-3f) << "the move stopped";
        layer->PlayDirection({});
    }
}

TEST_F(CharacterLayerTest, IllustrationPartsAndItsCensoredPicture) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    const std::string record = R"([{"Index": "10101", "Type": 3, "IndexValue": "1", "Effect": 2, "Duration": 0.4,
                                    "PartsValueA": true, "PartsValueC": true}])";
    for (bool censored : {false, true}) {
        SettingManager::Settings()->IsSubwayMode = censored;
        layer->PlayDirection(Step(record));
        auto* illust = dynamic_cast<StoryCharacterIllust*>(Slot(*layer, "10101GuidingIllust"));
        ASSERT_NE(illust, nullptr);
        ASSERT_EQ(illust->m_Parts.size(), 4u);
        // PartsValueA and PartsValueC switch on the parts at 0 and 2; the record names no other
        // part, so 1 and 3 stay off.
        const bool expected[] = {true, false, true, false};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(illust->m_Parts[i].Root->ActiveSelf(), expected[i]) << i << " " << censored;
        EXPECT_EQ(illust->m_Illust->Enabled(), !censored);
        EXPECT_EQ(illust->m_IllustPrevented->Enabled(), censored);
        Steps(3);
        // After 0.15 s of the fade a plain picture is still partly transparent, while the censored
        // one already reads full alpha.
        if (censored) EXPECT_EQ(illust->GetSkeletonAlpha(), 1) << "a censored picture ignores fades";
        else EXPECT_LT(illust->GetSkeletonAlpha(), 1);
        RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
        EXPECT_GT(illust->Box->Size().x, 0) << "the cover area takes the picture's size";
        // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
        // frame after the empty step gives the destruction time to take effect.
        engine::Ref<StoryCharacterIllust> ref(illust);
        layer->PlayDirection({});
        Frame();
        EXPECT_FALSE(static_cast<bool>(ref)) << "a leaving illustration is destroyed";
    }
}

TEST_F(CharacterLayerTest, StandingPicturesByTheCharactersKind) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* index;
        const char* path;
    };
    for (const Case& c : {Case{"10101", "Character/Esper/10101/LD/LD_10101"}, Case{"2101", "Character/Guide/2101/LD/LD_2101"}}) {
        layer->PlayDirection(Step(std::string(R"([{"Index": ")") + c.index + R"(", "Type": 5}])"));
        auto* slot = dynamic_cast<StoryCharacterSlotSprite2D*>(Slot(*layer, std::string(c.index) + "StandingSprite"));
        ASSERT_NE(slot, nullptr);
        // The expected sprite is loaded by its full path, so the test pins the folder chosen from
        // the character's kind: Esper for 10101 and Guide for 2101.
        auto expected = ResourceManager::Instance()->LoadBundle<engine::Sprite>(kBUNDLE::Character, c.path, ".png");
        ASSERT_NE(expected, nullptr) << c.path;
        EXPECT_EQ(slot->m_Sprite->GetSprite(), expected) << c.path;
    }
    layer->PlayDirection(Step(R"([{"Index": "4242", "Type": 5}])"));
    auto* unknown = dynamic_cast<StoryCharacterSlotSprite2D*>(Slot(*layer, "4242StandingSprite"));
    ASSERT_NE(unknown, nullptr) << "a character the table lacks still takes part";
    EXPECT_EQ(unknown->m_Sprite->GetSprite(), nullptr);
}

TEST_F(CharacterLayerTest, EffectsMoveTheirOwnWrappers) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Vectors in a record are in canvas units; multiplied by this scale they become the slot's
    // position units, so a move to 300,50 ends at 300 * s and 50 * s.
    const float s = Character::CanvasScale();
    auto play = [&](const std::string& fields) {
        // The character and type never change, so each step reuses one slot, and the slot pointer
        // and the wrappers taken from it serve the whole test.
        layer->PlayDirection(Step(R"([{"Index": "10101", "Type": 5, "Duration": 0.4, )" + fields + "}]"));
        return Slot(*layer, "10101StandingSprite");
    };
    auto finish = [&] { RunUntil([&] { return !layer->IsEnableDirection(); }, 5); };

    StoryCharacterSlot* slot = play(R"("Effect": 8, "ValueA": "100,0", "ValueB": "300,50")");
    ASSERT_NE(slot, nullptr);
    EXPECT_NEAR(X(*slot), 100 * s, 1e-4f) << "a move starts at its first vector";
    finish();
    EXPECT_NEAR(X(*slot), 300 * s, 1e-4f);
    EXPECT_NEAR(slot->Position().y, 50 * s, 1e-4f);

    // One effect drives three values here: ValueA the scale, ValueB the place and ValueC the
    // rotation.
    play(R"("Effect": 15, "ValueA": "1.2", "ValueB": "-200,0", "ValueC": "30")");
    finish();
    EXPECT_NEAR(slot->Scale(), 1.2f, 1e-4f);
    EXPECT_NEAR(X(*slot), -200 * s, 1e-4f);
    EXPECT_NEAR(slot->Rotation(), 30, 1e-3f);
    // The slot reports a rotation of 30 while the move's wrapper stays unrotated, so the two do
    // not share a transform and cannot overwrite each other.
    EXPECT_EQ(slot->Wrapper(kCHARACTER_EFFECT::MoveFromTo)->LocalRotation(), engine::Quaternion::Identity())
        << "the rotation is the inner wrapper's";

    // Undoes the step before: place, scale and rotation, left where effect 15 put them, return to
    // 0, 1 and 0.
    play(R"("Effect": 14)");
    finish();
    EXPECT_NEAR(X(*slot), 0, 1e-4f);
    EXPECT_NEAR(slot->Scale(), 1, 1e-4f);
    EXPECT_NEAR(slot->Rotation(), 0, 1e-3f);

    // A jump along x bounces sideways: the offsets are swapped.
    play(R"("Effect": 12, "ValueA": "0,80", "ValueB": "1", "Duration": 1)");
    engine::Transform* jump = slot->Wrapper(kCHARACTER_EFFECT::ShakeJump);
    float highest = 0;
    // Eight frames cover 0.4 s of the 1 s jump. The peak is gathered over them because a bounce
    // comes back down and a single reading could miss it.
    for (int i = 0; i < 8; ++i) {
        Frame(kCHARACTER_STEP);
        highest = std::max(highest, jump->AnchoredPosition().y);
        EXPECT_NEAR(jump->AnchoredPosition().x, 0, 1e-4f);
    }
    EXPECT_GT(highest, 0) << "a jump along y goes up";
    finish();
    play(R"("Effect": 12, "ValueA": "80,0", "ValueB": "1", "Duration": 1)");
    float widest = 0;
    for (int i = 0; i < 8; ++i) {
        Frame(kCHARACTER_STEP);
        widest = std::max(widest, std::fabs(jump->AnchoredPosition().x));
        EXPECT_NEAR(jump->AnchoredPosition().y, 0, 1e-4f);
    }
    EXPECT_GT(widest, 0) << "a jump along x goes sideways";
    finish();
    EXPECT_NEAR(jump->AnchoredPosition().x, 0, 1e-4f) << "and lands where it began";

    // The normal shake keeps within half the written strength.
    play(R"("Effect": 13, "ValueA": "40,0", "ValueB": "10", "Duration": 1)");
    engine::Transform* shake = slot->Wrapper(kCHARACTER_EFFECT::ShakeNormal);
    float farthest = 0;
    for (int i = 0; i < 12; ++i) {
        Frame(kCHARACTER_STEP);
        farthest = std::max(farthest, std::fabs(shake->AnchoredPosition().x));
        EXPECT_NEAR(shake->AnchoredPosition().y, 0, 1e-4f);
    }
    EXPECT_GT(farthest, 0);
    // A strength of 40 allows 20 canvas units to each side; the small tolerance absorbs rounding.
    EXPECT_LE(farthest, 40 * s * 0.5f + 1e-4f);
    finish();

    // A named place is reached by a move of its own, which a skip leaves running.
    play(R"("Effect": 2, "Poisition": 5)");
    layer->FinishDirection();
    // The Right place is 640 canvas units from the centre. Had the skip completed the move, x
    // would be 640 * s already, so staying under half of that shows it is still on its way.
    EXPECT_LT(X(*slot), 640 * s * 0.5f) << "the skip completed the fade, not the move";
    Steps(20);
    EXPECT_NEAR(X(*slot), 640 * s, 1e-4f) << "the move goes on to the Right place";
}

TEST_F(CharacterLayerTest, EmotionsComeFromTheirPoolsOrTheSlotsOwnSetAndLetGoOnTheNextStep) {
    Character* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // effect is pasted in front of the Emotion key, so when it is given it must end with a comma.
    auto skeletonStep = [&](const char* emotion, const std::string& effect = "") {
        layer->PlayDirection(Step(std::string(R"([{"Index": "10101", "Type": 1, )") + effect + R"("Emotion": ")" + emotion + R"("}])"));
        return Slot(*layer, "10101StandingSpine");
    };
    StoryCharacterSlot* slot = skeletonStep("Surprise");
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->Emotions().size(), 1u);
    EXPECT_TRUE(slot->LoopingEmotions().empty());
    CharacterEmotion* surprise = slot->Emotions().front();
    // The effect hangs under the layer's emotion root and not under the slot, so it can play on
    // after its owner lets go, and it has to copy the slot's scale while it follows.
    EXPECT_EQ(surprise->CacheTransform()->Parent(), layer->m_EmotionRoot.Get());
    EXPECT_TRUE(surprise->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(surprise->SlotIdentifier(), "10101StandingSpine");

    // Sweat loops, so it lands in the other list, and the new step drops Surprise without cutting
    // it off.
    skeletonStep("Sweat", R"("Effect": 3, "ValueA": "1.5", "Duration": 0.2, )");
    EXPECT_TRUE(slot->Emotions().empty());
    ASSERT_EQ(slot->LoopingEmotions().size(), 1u);
    CharacterEmotion* sweat = slot->LoopingEmotions().front();
    EXPECT_TRUE(surprise->SlotIdentifier().empty()) << "a one-shot lets go of its character";
    EXPECT_TRUE(surprise->CacheGameObject()->ActiveSelf()) << "and ends by itself";
    RunUntil([&] { return !layer->IsEnableDirection(); }, 5);
    // One more frame lets the follower copy the scale that the 0.2 s effect ended on.
    Frame(kCHARACTER_STEP);
    EXPECT_NEAR(sweat->CacheTransform()->LocalScale().x, 1.5f, 1e-4f) << "scaled like the character it follows";
    EXPECT_GE(RunUntil([&] { return !surprise->CacheGameObject()->ActiveSelf(); }, 5), 0) << "its particles ended";
    // Being let go came first here and the end of the particles second; the copy is parked at the
    // second event, without another step.
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetObjectPool("Surprise", pool));
    EXPECT_EQ(pool->ParkedCount(), 1u) << "let go by its owner before it ended: back in its pool";

    skeletonStep("Missing");
    EXPECT_TRUE(slot->Emotions().empty() && slot->LoopingEmotions().empty()) << "no effect of that name";
    EXPECT_FALSE(sweat->CacheGameObject()->ActiveSelf()) << "a looping effect stops with the step";

    // Clears the skeleton slot before the same character is drawn as a sprite, whose effects come
    // from a set of its own and not from the pools.
    layer->PlayDirection({});
    auto spriteStep = [&](const char* emotion) {
        layer->PlayDirection(Step(std::string(R"([{"Index": "10101", "Type": 5, "Emotion": ")") + emotion + R"("}])"));
        return dynamic_cast<StoryCharacterSlotSprite2D*>(Slot(*layer, "10101StandingSprite"));
    };
    StoryCharacterSlotSprite2D* sprite = spriteStep("Surprise");
    ASSERT_NE(sprite, nullptr);
    CharacterEmotionSet& set = *sprite->m_EmotionSet;
    ASSERT_NE(set.Item("Surprise"), nullptr);
    ASSERT_NE(set.Item("Sweat"), nullptr);
    auto shown = [&](const char* name) { return set.Item(name)->CacheGameObject()->ActiveSelf(); };
    EXPECT_TRUE(shown("Surprise"));
    spriteStep("Sweat");
    EXPECT_FALSE(shown("Surprise"));
    EXPECT_TRUE(shown("Sweat"));
    spriteStep("Nope");
    EXPECT_FALSE(shown("Surprise") || shown("Sweat")) << "a name the set lacks shows none and stops the last";
}

// A kind that counts the skeleton data it is handed.
class CountingSlot : public StoryCharacterSlot {
public:
    int Loads = 0;
    engine::Vector3 BoneWorldPosition(const std::string&) const override { return {}; }
    void PlayLDAnimation(int, const std::string&) override {}
    void PlayGuidingAnimation(const CharacterData&) override {}
    void SetSkeletonScale(float) override {}
    float GetSkeletonScale() const override { return 1; }
    engine::Routine SetSkeletonFullScreen() override { co_return; }
    void SetSkeletonTimeScale(float) override {}
    void SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData>) override { ++Loads; }
    engine::Color GetSkeletonColor() const override { return engine::Color::White(); }
    void SetSkeletonColor(engine::Color) override {}
    float GetSkeletonAlpha() const override { return 1; }
    void SetSkeletonAlpha(float) override {}
    engine::Vector2 GetSkeletonPivot() const override { return {}; }
    engine::Vector2 GetSkeletonSize() const override { return {}; }
    engine::Transform* GetSkeletonTransform() const override { return nullptr; }
    void CopyOtherCharacterSlot(StoryCharacterSlot*) override {}
    float SlotScaling() const override { return 1; }
};

TEST_F(CharacterLayerTest, SkeletonDataIsLoadedOnlyWhenTheCharacterOrAnimationNumberChanges) {
    engine::SceneObject* obj = engine::SceneObject::Create("Counting");
    auto* slot = obj->AddComponent<CountingSlot>();
    // The slot is built in code, so its content transform is made and assigned by hand before the
    // first UpdateUI.
    slot->m_RootTransform = engine::SceneObject::Create("Content", obj->GetTransform())->GetTransform();
    struct Case {
        const char* record;
        int loads;
    };
    // The counts are running totals on one slot, so the cases depend on their order. A new Face,
    // or cos_001 on Type 1, does not load again; 1_Idle to 1_Walk keeps number 1, and an empty
    // IndexValue keeps the data too; 2_Idle changes the number and makes the fourth load.
    const Case cases[] = {
        {R"({"Index": "10101", "Type": 1, "Face": 1})", 1},
        {R"({"Index": "10101", "Type": 1, "Face": 2, "IndexValue": "cos_001"})", 1},
        {R"({"Index": "10102", "Type": 1})", 2},
        {R"({"Index": "10102", "Type": 2, "IndexValue": "1_Idle"})", 3},
        {R"({"Index": "10102", "Type": 2, "IndexValue": "1_Walk"})", 3},
        {R"({"Index": "10102", "Type": 2, "IndexValue": ""})", 3},
        {R"({"Index": "10102", "Type": 2, "IndexValue": "2_Idle"})", 4},
        {R"({"Index": "10102", "Type": 4})", 5},
    };
    for (const Case& c : cases) {
        std::vector<CharacterData> records;
        StoryManager::ParseToArray(platform::JSONNode::Parse(std::string("[") + c.record + "]"), records);
        slot->UpdateUI(records);
        EXPECT_EQ(slot->Loads, c.loads) << c.record;
    }
    slot->DisposeObject();
    EXPECT_EQ(slot->SkeletonLoadData(), StoryCharacterSlot::SpineLoadData{}) << "a disposed slot forgets its data";
    engine::Object::DestroyImmediate(obj);
}

TEST_F(CharacterLayerTest, TheCensoringMemoryTakesItsSlotsOncePerCharacter) {
    std::string error;
    // The slots arm and body hang on Body_Prevent or a bone below it, so they are the two
    // silhouette slots. Cut_Prevent_01 sits on root and counts by its own name, as the one
    // cutscene slot.
    auto data = engine::spine::SkeletonData::FromJson(R"({
        "bones": [{"name": "root"}, {"name": "Body_Prevent", "parent": "root"}, {"name": "Arm", "parent": "Body_Prevent"}],
        "slots": [{"name": "arm", "bone": "Arm"}, {"name": "body", "bone": "Body_Prevent"}, {"name": "Cut_Prevent_01", "bone": "root"}]
    })", "test", error);
    ASSERT_TRUE(data) << error;
    engine::spine::Skeleton skeleton(data);
    auto record = [](const char* index, bool censored) {
        CharacterData r;
        r.Index = index;
        r.Type = CharacterData::kTYPE::GuidingSpine;
        r.CENSORED = censored;
        return r;
    };
    CensoredRemember memory;
    EXPECT_TRUE(memory.IsDiffierent(record("10101", false))) << "an empty memory differs from any record";
    memory.SetData(record("10101", true), &skeleton);
    EXPECT_EQ(memory.SilhouetteSlots.size(), 2u);
    EXPECT_EQ(memory.CutsceneSlots.size(), 1u);
    EXPECT_FALSE(memory.IsCensored) << "the setting is off";
    struct Case {
        bool setting;
        const char* index;
        bool censored;
        bool differs;
    };
    // The memory now holds 10101 as uncensored, since the setting was off when it was filled. A
    // record's flag counts only together with the setting, so the first case still matches and the
    // third does not; the fourth differs by its index alone.
    const Case cases[] = {
        {false, "10101", true, false},  // censored only while the setting is on
        {false, "10101", false, false},
        {true, "10101", true, true},
        {false, "10102", false, true},
    };
    for (const Case& c : cases) {
        SettingManager::Settings()->IsSubwayMode = c.setting;
        EXPECT_EQ(memory.IsDiffierent(record(c.index, c.censored)), c.differs) << c.setting << c.index << c.censored;
    }
    // A different index makes this a new fill, so the lists have to be replaced: appending would
    // leave 4 silhouette slots instead of 2.
    SettingManager::Settings()->IsSubwayMode = true;
    memory.SetData(record("10102", true), &skeleton);
    EXPECT_TRUE(memory.IsCensored);
    EXPECT_EQ(memory.SilhouetteSlots.size(), 2u) << "taken once, not twice";
    memory.Clear();
    EXPECT_TRUE(memory.Identifier.empty());
    EXPECT_TRUE(memory.SilhouetteSlots.empty());
}

// A frame of the story as the player sees it: 10101's standing picture at the left and the
// station's cutscene picture at the right, in the world over the background canvas and under the
// talk box; with censoring on, the same frame draws the picture's cover, its censored twin.
TEST_F(CharacterLayerTest, AStoryFramePicturesItsCharacterAndCutsceneAndTheCoverWhenCensored) {
    StoryDirector* director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    auto* layer = dynamic_cast<Character*>(director->m_Character.Get());
    auto* cutscenes = dynamic_cast<Brackwen::StoryMode::Cutscene*>(director->m_CutScene.Get());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(cutscenes, nullptr);
    struct Shot {
        engine::Picture Picture;
        engine::PictureObject Standing, Cutscene;
        // Counts matches, so a value of 2 together with both labels means that each picture was
        // found once.
        int Found = 0;
    };
    auto take = [&](bool censored) {
        // The cover needs both the setting and the row's flag, so both follow the same argument.
        SettingManager::Settings()->IsSubwayMode = censored;
        const std::vector<StoryData> rows = Rows(std::string(R"([{"Index": 1, "IsPrevent": ")") + (censored ? "1" : "") + R"(",
            "Character": [{"Index": "10101", "Type": 5, "Poisition": 2}],
            "Cutscene": [{"Type": 0, "File": "Cut_101001_Platform", "Is_Poisition": true, "Poisition": 4}]}])");
        layer->PlayDirection(rows);
        cutscenes->PlayDirection(rows);
        Steps(30);
        Shot shot{engine::WireframeRenderer::Render(), {}, {}, 0};
        for (const engine::PictureObject& o : shot.Picture.WorldObjects) {
            // Objects are matched by path and not by label, since the label is the thing checked
            // and changes under censoring.
            if (o.Path.find("StoryCharacterSlotSprite2D") != std::string::npos && o.Path.ends_with("/Sprite")) shot.Standing = o, ++shot.Found;
            if (o.Path.find("CutsceneSlot") != std::string::npos && o.Path.ends_with("/Sprite")) shot.Cutscene = o, ++shot.Found;
        }
        return shot;
    };
    auto centreX = [](const engine::PictureObject& o) { return (o.Left + o.Right) / 2; };

    const Shot plain = take(false);
    ASSERT_EQ(plain.Found, 2) << plain.Picture.WorldObjects.size();
    EXPECT_EQ(plain.Standing.Label, "LD_10101");
    EXPECT_EQ(plain.Cutscene.Label, "Cut_101001_Platform");
    for (const engine::PictureObject* o : {&plain.Standing, &plain.Cutscene}) {
        EXPECT_GT(centreX(*o), 0) << o->Path;
        EXPECT_LT(centreX(*o), plain.Picture.Width) << o->Path;
        // Top is smaller than Bottom, as picture rows count downward; the two checks make the
        // object cross the middle of the picture.
        EXPECT_LT(o->Top, plain.Picture.Height / 2.0) << o->Path;
        EXPECT_GT(o->Bottom, plain.Picture.Height / 2.0) << o->Path;
    }
    EXPECT_LT(centreX(plain.Standing), centreX(plain.Cutscene)) << "the character left of the picture";
    // The cutscene slot sorts above the character layer's first slot: drawn later.
    EXPECT_EQ(plain.Picture.WorldObjects.back().Path, plain.Cutscene.Path);

    const Shot censored = take(true);
    ASSERT_EQ(censored.Found, 2);
    EXPECT_EQ(censored.Cutscene.Label, "Cut_101001_Platform_IsPrevent") << "the censored twin shows";
    EXPECT_EQ(censored.Standing.Label, "LD_10101");
    EXPECT_NEAR(censored.Cutscene.Left, plain.Cutscene.Left, 1) << "in the same place";
}

// Standing and monster skeletons are drawn at a standing picture's size: each inside the screen
// from side to side with its head on it, named by its skeleton, at its own place.
TEST_F(CharacterLayerTest, AStoryFramePicturesItsSkeletonsInsideTheScreenAtTheirPlaces) {
    StoryDirector* director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
    ASSERT_NE(director, nullptr);
    auto* layer = dynamic_cast<Character*>(director->m_Character.Get());
    ASSERT_NE(layer, nullptr);
    // Poisition 2, 3 and 4 are half-left, centre and half-right, so the records run from left to
    // right. The cases below keep that order, and the last checks rely on it through drawn[0] to
    // drawn[2].
    layer->PlayDirection(Rows(R"([{"Index": 1, "Character": [
        {"Index": "10101", "Type": 1, "Body": "Idle", "Face": 1, "Poisition": 2},
        {"Index": "10105", "Type": 1, "Face": 2, "Poisition": 3},
        {"Index": "19001", "Type": 4, "Face": 3, "Poisition": 4}]}])"));
    Steps(30);
    const engine::Picture picture = engine::WireframeRenderer::Render();
    const struct {
        const char* Skeleton;
    } cases[] = {{"Spine_LD_10101_SkeletonData"}, {"Spine_LD_10105_SkeletonData"}, {"Spine_Monster_19001_SkeletonData"}};
    std::vector<engine::PictureObject> drawn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Skeleton);
        const auto found = std::find_if(picture.WorldObjects.begin(), picture.WorldObjects.end(),
                                        [&](const engine::PictureObject& o) { return o.Label.starts_with(c.Skeleton); });
        ASSERT_NE(found, picture.WorldObjects.end()) << picture.WorldObjects.size();
        EXPECT_GE(found->Left, 0);
        EXPECT_LE(found->Right, picture.Width);
        EXPECT_GE(found->Top, 0) << "the head on the screen";
        EXPECT_LT(found->Top, picture.Height / 2.0);
        // The feet may fall below the screen, so the bottom edge has no bound of its own; the
        // limit of one and a half screen heights catches a skeleton drawn at its raw size.
        EXPECT_LT(found->Bottom - found->Top, 1.5 * picture.Height) << "a standing picture's size, not the skeleton's pixels";
        drawn.push_back(*found);
    }
    EXPECT_LE(drawn[0].Right, drawn[1].Left) << "half-left beside the centre";
    EXPECT_NEAR((drawn[1].Left + drawn[1].Right) / 2, picture.Width / 2.0, 1) << "the centre";
    EXPECT_LE(drawn[1].Right, drawn[2].Left) << "the centre beside half-right";
}

} // namespace
