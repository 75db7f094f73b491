/*
 * Runs the battle's cut-ins and other short-lived looks on the sample units and checks what they
 * leave behind: HUD visibility, callbacks, hits and released objects. The fixture prepares an
 * acting esper and a shown HUD, and its two helpers create the ultimate and the guiding cut-in
 * beside that HUD. The timed tests stop one frame before and one frame after an expected moment,
 * so a change of clip length shows up as a failure. One test switches presentation off for the
 * whole process, which teardown has to undo.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle/CameraManager.h"
#include "client/battle/SkillHitClips.h"
#include "client/battle/UIGuidingSkillCutIn.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitFixture.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/spine/AnimationState.h"

namespace {

// 101003 up to the Start state, esper 10101 acting.
class CutInTest : public SampleUnitsTest {
protected:
    void SetUp() override {
        SampleUnitsTest::SetUp();
        MakeActor(seorin);
        // Every test starts with the HUD shown, so a later IsUIActive() of false can only come
        // from what the test started.
        hud->SetUIActive(true);
    }
    void TearDown() override {
        // The switch is static and outlives the fixture. Without this, the tests that follow the
        // switched-off one in the same run would see their looks end at once.
        engine::Presentation::SetEnabled(true);
        UnitTest::TearDown();
    }
    // The esper's ultimate cut-in, created under the HUD's parent as the ultimate creates it.
    engine::SceneObject* UltCutIn(int esper) {
        auto cutIn = ResourcesLoad::LoadUltimateCutInSkillEffect(esper);
        // ASSERT_NE needs a void function, so this helper reports with EXPECT_NE and returns null.
        // The caller has to check the pointer before using it.
        EXPECT_NE(cutIn, nullptr) << esper;
        if (!cutIn) return nullptr;
        engine::SceneObject* instance = engine::Instantiate(*cutIn, hud->GetTransform()->Parent());
        instance->GetTransform()->SetAsLastSibling();
        return instance;
    }
    engine::SceneObject* GuidingCutIn(int guideId) {
        auto effect = ResourcesLoad::LoadEffect(UIGuidingSkillCutInTimeline::kEFFECT_FOLDER, UIGuidingSkillCutInTimeline::kEFFECT_NAME);
        EXPECT_NE(effect, nullptr);
        engine::SceneObject* instance = engine::Instantiate(*effect, hud->GetTransform()->Parent());
        // Chooses the guide's track and picture. The guiding test expects the director to be
        // Playing straight after this call, with no frame in between.
        instance->GetComponent<UIGuidingSkillCutInTimeline>()->SetChargingImage(*TableManager::Instance()->GetGuideData(guideId));
        return instance;
    }
};

TEST_F(CutInTest, TheUltimateCutInHidesTheHudUntilATenthOfASecondBeforeItsEnd) {
    struct Case {
        int esper;
        // Whether the cut-in is expected to play a skeleton animation. The graphic component must
        // exist in both cases; without a skeleton the animation name is compared with an empty
        // string.
        bool skeleton;
    };
    for (const Case& c : {Case{10101, true}, Case{10102, false}}) {
        // The previous case ends with the HUD back, but setting it again keeps the cases
        // independent of each other.
        hud->SetUIActive(true);
        engine::SceneObject* cutIn = UltCutIn(c.esper);
        ASSERT_NE(cutIn, nullptr);
        auto* graphic = cutIn->GetComponentInChildren<engine::spine::SkeletonGraphic>();
        ASSERT_NE(graphic, nullptr);
        Frame(kFRAME);
        EXPECT_FALSE(hud->IsUIActive()) << c.esper;
        // AnimationState() is only asked for when the graphic is valid, and track 0 may be empty,
        // so both conditions lead to a null entry instead of a dereference.
        auto entry = graphic->IsValid() ? graphic->AnimationState()->GetCurrent(0) : nullptr;
        EXPECT_EQ(entry ? entry->AnimationName() : "", c.skeleton ? "UltimateCutIn" : "") << c.esper;
        // One frame has already run, so this ends at 1.4 s minus one frame, with the HUD still
        // hidden. The next two frames end at 1.4 s plus one frame, when it must be back.
        RunFor(1.4 - 2 * kFRAME);
        EXPECT_FALSE(hud->IsUIActive()) << c.esper;
        RunFor(2 * kFRAME);
        EXPECT_TRUE(hud->IsUIActive()) << c.esper << ": back 0.1 s before the end, skeleton or not";
    }
}

TEST_F(CutInTest, TheGuidingCutInPlaysTheGuidesTrackPlacesItsPictureAndRemovesItself) {
    // Held as a Ref because the cut-in destroys itself: the Ref then reads as false, while a plain
    // pointer could not be tested.
    engine::Ref<engine::SceneObject> cutIn = GuidingCutIn(20101);
    auto* component = cutIn->GetComponent<UIGuidingSkillCutInTimeline>();
    engine::PlayableDirector* director = component->CutInTimeline.Get();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->State(), engine::kPLAY_STATE::Playing);
    // Exactly the track named after the guide may sound and move; the loop fails for another track
    // left unmuted as well as for the guide's own track muted.
    for (const auto& track : director->PlayableAsset()->GetRootTracks())
        EXPECT_EQ(track->Muted(), track->Name() != "TL_Guiding_20101") << track->Name();
    EXPECT_EQ(director->PlayableAsset()->GetRootTracks().size(), 6u) << "a track for every cutscene row";
    engine::Transform* first = component->m_ChargingImage1->GetTransform();
    EXPECT_EQ(first->LocalPosition(), engine::Vector3(0, -120, 0));
    EXPECT_EQ(first->LocalScale(), engine::Vector3(1, 1, 1));
    for (const auto& image : {component->m_ChargingImage1, component->m_ChargingImage2}) {
        ASSERT_NE(image->GetSprite(), nullptr);
        EXPECT_EQ(image->GetSprite()->Name(), "Guiding_20101");
        EXPECT_EQ(image->GetTransform()->SizeDelta(), engine::Vector2(512, 1024)) << "at its native size";
    }
    // Ends one frame short of 2.85 s. The two frames after it pass that moment, so the release is
    // pinned to within a frame on either side.
    RunFor(2.85 - kFRAME);
    EXPECT_TRUE(cutIn) << "still playing";
    RunFor(2 * kFRAME);
    EXPECT_FALSE(cutIn) << "released once its timeline ends";

    // The capture has to exist before SetChargingImage runs, since the warning is expected from
    // that call.
    engine::LogCapture log;
    // A copy of the row, so changing Index leaves the shared table as it was. Only the index
    // differs from the guide that works above.
    GuideData stranger = *TableManager::Instance()->GetGuideData(20101);
    stranger.Index = 29999;
    engine::Ref<engine::SceneObject> lost = engine::Instantiate(
        *ResourcesLoad::LoadEffect(UIGuidingSkillCutInTimeline::kEFFECT_FOLDER, UIGuidingSkillCutInTimeline::kEFFECT_NAME));
    lost->GetComponent<UIGuidingSkillCutInTimeline>()->SetChargingImage(stranger);
    EXPECT_EQ(log.CountContaining("no cutscene row for guide 29999", engine::kLOG_LEVEL::Warning), 1);
    RunFor(3);
    EXPECT_FALSE(lost) << "a guide without a row plays nothing and goes";
}

TEST_F(CutInTest, SwitchedOffLooksEndInTheFrameTheyStartAndStillCallBack) {
    // Switched off before anything starts, because the test is about looks that begin in this
    // condition.
    engine::Presentation::SetEnabled(false);
    std::vector<std::string> heard;
    CameraManager::Instance()->SetSkillTargetCamera(Characters().GetUnitType(false).at(0)->GetTransform(),
                                                    [&] { heard.push_back("camera"); });
    UISpineCharacterAnim* bubble = hud->m_EsperCharacter->GetComponent<UISpineCharacterAnim>();
    hud->m_EsperCharacter->SetActive(true);
    bubble->BattleSpeechBubbleShow([&] { heard.push_back("bubble"); });
    AnimationExtension::PlayAndInvoke(*hud->m_Animation, UIBattleHud::kSTART_CLIP, [&] { heard.push_back("clip"); }, true);
    engine::Ref<engine::SceneObject> guiding = GuidingCutIn(20101);
    engine::Ref<engine::SceneObject> ultimate = UltCutIn(10101);
    // The targets and the skill data are set before the timeline plays, as its hit clips are
    // expected to act on them.
    Characters().SetMultiTargets(Characters().GetUnitType(false));
    Characters().m_skillData = Skill(101013);
    auto timeline = ResourcesLoad::LoadUltimateSkillEffect(true, 10101);
    ASSERT_NE(timeline, nullptr);
    engine::SceneObject* skill = engine::Instantiate(*timeline);
    skill->GetComponent<engine::PlayableDirector>()->Play();

    // A single frame has to finish everything started above. The callbacks are compared as an
    // ordered list, so they must also arrive in the order in which their looks were started.
    Frame(kFRAME);
    EXPECT_EQ(heard, (std::vector<std::string>{"camera", "bubble", "clip"}));
    EXPECT_FALSE(CameraManager::Instance()->IsSkillTargetCameraOn());
    EXPECT_FALSE(guiding) << "the guiding cut-in ended";
    EXPECT_TRUE(hud->IsUIActive()) << "the ultimate's cut-in is over";
    EXPECT_EQ(skill->GetComponent<engine::PlayableDirector>()->State(), engine::kPLAY_STATE::Stopped);
    // Skipping the look must not skip the game's work: the main and the end clip are each logged
    // once, although the director is already Stopped.
    EXPECT_EQ(BattleLog::Instance()->Count("clip main"), 1) << "the hits still fire";
    EXPECT_EQ(BattleLog::Instance()->Count("clip end"), 1);
}

TEST_F(CutInTest, AFloatingNumberLeavesTheBattlesRandomSequenceAsItWas) {
    UnitBase* monster = Characters().GetUnitType(false).at(0);
    // Six draws from the battle generator serve as a fingerprint of its position in the sequence.
    auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 6; ++i) values.push_back(engine::Random::Battle().Range(0, 10000));
        return values;
    };
    engine::Random::Battle().Seed(99);
    const std::vector<int> alone = draws();
    // The same seed again puts the generator back to its start. If SetFloating took even one
    // battle value, the second list would be shifted by that draw and differ from the first.
    engine::Random::Battle().Seed(99);
    const size_t before = Numbers().size();
    for (int i = 0; i < 4; ++i) seorin->SetFloating(monster, kGameDamageType::Normal, 100 + i, "");
    // Guards the comparison below: if no number had been shown, an unchanged sequence would prove
    // nothing.
    ASSERT_EQ(Numbers().size(), before + 4) << "the numbers were shown";
    EXPECT_EQ(draws(), alone);
}

TEST_F(CutInTest, TheAnimatorCutInHidesItselfAfterItsStateAndCallsBackOnce) {
    engine::SceneObject* object = engine::SceneObject::Create("GuidingSkillCutIn");
    // Starts inactive so that the check after PlayWithCallback shows that the call itself
    // activates the object.
    object->SetActive(false);
    object->AddComponent<engine::Animator>();
    auto* cutIn = object->AddComponent<UIGuidingSkillCutIn>();
    int calls = 0;
    cutIn->PlayWithCallback([&] { ++calls; });
    EXPECT_TRUE(object->ActiveSelf());
    // No state to time: 0.6 s after the first frame.
    RunFor(0.6);
    EXPECT_TRUE(object->ActiveSelf());
    // The wait counts from the first frame and not from the call, so at 0.6 s the object is still
    // shown; two more frames carry it past the end.
    RunFor(2 * kFRAME);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(calls, 1);
    // The stored callback is empty once it has been called, so it cannot fire a second time.
    EXPECT_FALSE(cutIn->onAnimationEndCallback);
}

} // namespace
