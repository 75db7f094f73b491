/*
 * Checks the spine pictures of the battle screen: their alpha fades, the espers and guides they
 * load, the standing graphic and the clips with callbacks. Most cases build a bare picture with
 * Picture(); those that need units or the real screen start a battle first. Fades and clips run on
 * game time, so the cases step frames and compare the alpha or the number of callbacks at chosen
 * moments. A later fade or clip has to replace the earlier one for good.
 */
#include <gtest/gtest.h>

#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitFixture.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/battle/UnitSpineModel.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"

namespace {

class UISpineCharacterTest : public UnitTest {
protected:
    // A picture of its own, as the HUD's templates build one: the picture, its model below it.
    static UISpineCharacter* Picture() {
        engine::SceneObject* object = engine::SceneObject::Create("Picture");
        UISpineCharacter* picture = object->AddComponent<UISpineCharacter>();
        // The model is a child object with its skeleton animation added before the UnitSpineModel,
        // and it is tied to the picture by hand because no prefab is loaded here.
        engine::SceneObject* model = engine::SceneObject::Create("Spine", object->GetTransform());
        model->AddComponent<engine::spine::SkeletonAnimation>();
        picture->m_UnitSpineModel = model->AddComponent<UnitSpineModel>();
        return picture;
    }
};

TEST_F(UISpineCharacterTest, OnlyTheNewestFadeWritesTheAlpha) {
    UISpineCharacter* picture = Picture();
    EXPECT_FLOAT_EQ(picture->Alpha(), 0) << "a new picture is transparent";
    ASSERT_NE(picture->skeletonRenderTextureFadeout.Get(), nullptr);
    EXPECT_TRUE(picture->skeletonRenderTextureFadeout->ManualControl());

    // The arguments are start, end and seconds: 0.3 s into a one-second fade from 0 to 1 gives
    // about 0.3, with some room for whole frames.
    picture->StartFade(0, 1, 1);
    RunFor(0.3);
    EXPECT_NEAR(picture->Alpha(), 0.3f, 0.06f);
    picture->PrepareForNewCharacter();
    EXPECT_FLOAT_EQ(picture->Alpha(), 0);
    // Together with the 0.3 s before, this runs past the old fade's full second, so a fade still
    // alive would have reached 1.
    RunFor(1.2);
    EXPECT_FLOAT_EQ(picture->Alpha(), 0) << "the old fade does not come back";

    picture->AlphaFadeIn(0.5f);
    picture->AlphaFadeOut(0.5f);
    RunFor(0.25);
    // Halfway through, a fade in and a fade out both stand near 0.5, so this check cannot tell
    // them apart; the end value below does.
    EXPECT_NEAR(picture->Alpha(), 0.5f, 0.11f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(picture->Alpha(), 0) << "the fade out, started last, wins";
}

TEST_F(UISpineCharacterTest, AFadeOfNoDurationSetsTheStartThenTheEndAFrameLater) {
    UISpineCharacter* picture = Picture();
    picture->StartFade(0.25f, 0.75f, 0);
    EXPECT_FLOAT_EQ(picture->Alpha(), 0.25f);
    Frame(kFRAME);
    EXPECT_FLOAT_EQ(picture->Alpha(), 0.75f);
}

TEST_F(UISpineCharacterTest, TheGuidesNumberIsTheFirstRunOfDigitsOfItsSkeletonPath) {
    struct Case {
        const char* path;
        std::optional<int> number;
    };
    // The first run counts, not the last: the folder's 2104 comes before the file's 2101. Leading
    // zeros drop out and a letter ends the run, so 07b gives 7. A run too large for an int gives
    // no number.
    for (const Case& c : {Case{"Spine_2101", 2101}, Case{"Character/Guide/2104/Spine_LD_2101", 2104}, Case{"LD_07b_12", 7},
                          Case{"Spine", std::nullopt}, Case{"", std::nullopt}, Case{"Spine_99999999999", std::nullopt}})
        EXPECT_EQ(UISpineCharacter::FirstDigitRun(c.path), c.number) << c.path;
}

TEST_F(UISpineCharacterTest, PicturesLoadTheEspersAndTheGuidesLargeCharacters) {
    StartBattle(101003, {10101, 0, 10102, 0});
    UnitBase* seorin = Characters().GetUnitCuid(10101, true);
    UnitBase* ara = Characters().GetUnitCuid(10102, true);
    // The guide checks below depend on this difference: 10101 has guide data and 10102 has none.
    ASSERT_TRUE(seorin && ara && seorin->GetGuideData() && !ara->GetGuideData());

    UISpineCharacter* esper = Picture();
    esper->InitSetEsperData(seorin);
    EXPECT_EQ(esper->m_classType, UserCharacterData::kCLASS::Esper);
    ASSERT_NE(esper->m_Data, nullptr);
    EXPECT_EQ(esper->m_Data->Index, 10101);
    EXPECT_FLOAT_EQ(esper->Alpha(), 1) << "an esper shows at once";
    EXPECT_EQ(esper->GetUnitSpineModel()->m_characterName, seorin->m_CharacterName);

    UISpineCharacter* guide = Picture();
    guide->InitSetGuideData(ara);
    EXPECT_EQ(guide->m_classType, UserCharacterData::kCLASS::None) << "a unit without a guide changes nothing";
    guide->InitSetGuideData(seorin);
    EXPECT_EQ(guide->m_classType, UserCharacterData::kCLASS::Guide);
    engine::spine::SkeletonPlayer* skeleton = guide->GetUnitSpineModel()->GetPlayer();
    ASSERT_NE(skeleton, nullptr);
    // By the asset's name: whether a second load hands back the same object
    // depends on what earlier tests left in the asset cache.
    const auto expected = ResourcesLoad::LoadSpineCharacterLD(true, 2101);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(skeleton->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(skeleton->SkeletonDataAsset()->Name(), expected->Name());
    EXPECT_FLOAT_EQ(guide->Alpha(), 0);
    RunFor(0.25 + kFRAME);
    EXPECT_FLOAT_EQ(guide->Alpha(), 1) << "a guide fades in over a quarter second";

    // Rows by class: an esper's actor row, a guide's group.
    EXPECT_EQ(guide->GetCharacterDataByIndex(2101)->Index, 2101);
    EXPECT_EQ(guide->GetCharacterDataByIndex(10101), nullptr);
    EXPECT_EQ(esper->GetCharacterDataByIndex(2101), nullptr);
    EXPECT_EQ(esper->GetCharacterDataByIndex(19001), nullptr) << "an enemy's row is no esper's";
}

TEST_F(UISpineCharacterTest, TheStandingGraphicMovesByPositionKindAndListsItsFaces) {
    UISpineCharacter* picture = Picture();
    EXPECT_TRUE(picture->GetSpineAnimationName().empty());
    engine::SceneObject* standing = engine::SceneObject::Create("Standing", picture->GetTransform());
    standing->GetTransform()->SetIsRect(true);
    picture->m_CharacterStanding = standing->AddComponent<engine::spine::SkeletonGraphic>();
    // The y of 40 shows that UpdatePosition moves x alone: to 10 for kind 1 and to -130 for kind
    // 0.
    standing->GetTransform()->SetAnchoredPosition({0, 40});
    picture->UpdatePosition(1);
    EXPECT_EQ(standing->GetTransform()->AnchoredPosition(), engine::Vector2(10, 40));
    picture->UpdatePosition(0);
    EXPECT_EQ(standing->GetTransform()->AnchoredPosition(), engine::Vector2(-130, 40));

    picture->UpdateCharacterStanding(ResourcesLoad::LoadSpineCharacterLD(true, 10101));
    // The graphic is still transparent in the frame its skeleton changes and appears one frame
    // later.
    EXPECT_EQ(picture->m_CharacterStanding->GetColor().a, 0);
    Frame(kFRAME);
    EXPECT_EQ(picture->m_CharacterStanding->GetColor().a, 1);
    const std::map<int, std::string> faces = picture->GetSpineAnimationName();
    // The keys are not the numbers in the names and do not follow their order: Face_00 has key 7,
    // after Face_03 with key 4.
    EXPECT_EQ(faces, (std::map<int, std::string>{{2, "Face_01"}, {3, "Face_02"}, {4, "Face_03"}, {7, "Face_00"}}));
}

TEST_F(UISpineCharacterTest, PictureClipsCallBackOnceAndOnAnInactivePictureAtOnceWithAWarning) {
    StartBattle(101003, {10101, 0, 10102, 0});
    UISpineCharacterAnim* guide = hud->m_GuideCharacter->GetComponent<UISpineCharacterAnim>();
    ASSERT_NE(guide, nullptr);
    // Adds a show clip of a known length, 0.4 s, against which the callback below is timed.
    guide->anim->AddClip(engine::AnimationClip::Create("UI_BattleGuide_Show", 0.4f));
    // The picture has to be inactive here, or the next call would not take the path that warns.
    ASSERT_FALSE(hud->m_GuideCharacter->ActiveSelf());

    engine::LogCapture log;
    int calls = 0;
    // Nothing plays, yet the callback runs inside the call, so a caller that waits for it is not
    // left hanging.
    guide->BattleSpeechBubbleShow([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.CountContaining("[UISpineCharacterAnim] 'GuideCharacter' 비활성 상태에서 UI_Battle_SpeechBubble_Show 실행 불가",
                                  engine::kLOG_LEVEL::Warning),
              1);

    calls = 0;
    // This call activates the picture itself, where the speech bubble call above refused to play.
    guide->BattleEsperShow(false, [&] { ++calls; });
    EXPECT_TRUE(hud->m_GuideCharacter->ActiveSelf());
    UISpineCharacter* picture = guide->uiSpineCharacter.Get();
    // One frame before the clip's 0.4 s the callback is still due, and two frames later it has run
    // once. The alpha is only near 0.4 then, because the fade takes its own second and does not
    // end with the clip.
    RunFor(0.4 - kFRAME);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(picture->Alpha(), 0.4f, 0.06f) << "the picture fades in over a second";
    RunFor(2 * kFRAME);
    EXPECT_EQ(calls, 1);

    // A new clip stops the old one without its callback.
    int first = 0, second = 0;
    guide->BattleSpeechBubbleShow([&] { ++first; });
    guide->BattleSpeechBubbleHide([&] { ++second; });
    RunFor(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(guide->SpeechBubble->ActiveSelf());
    // A clip the picture does not have calls back a frame later.
    calls = 0;
    guide->PlayAnimationWithCallback("No_Such_Clip", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame(kFRAME);
    EXPECT_EQ(calls, 1);
}

} // namespace
