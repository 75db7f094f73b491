/*
 * Steps tween components through fixed frames and compares positions, scales, alphas and tween
 * states with hand-worked values. Each fixture builds its components on an inactive object, the
 * test fills in their fields, and activation then starts whatever plays on enable. Single movers
 * and faders come first, followed by the ease mapping and a group that plays several animations
 * together. The group keeps finite animations in a sequence and endless ones in a separate list,
 * and the last tests pin what disabling, killing and completing do to each.
 */
#include <vector>

#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/DOTweenExtension.h"
#include "client/foundation/ui/FadeInAlpha.h"
#include "client/foundation/ui/UIDoTweenAlpha.h"
#include "client/foundation/ui/UIDoTweenPosition.h"
#include "client/foundation/ui/UIDoTweenScale.h"
#include "engine/tween/TweenEngine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A quarter has an exact binary form, so four frames add up to exactly one second and tweens can
// be sampled right at their ends.
constexpr float kFRAME = 0.25f;

class UITweenTest : public EngineTest {
protected:
    // The object stays inactive on return, so the test can set fields before any enable logic
    // reads them. Each call replaces m_Object without destroying the previous one; a loop has to
    // do that itself.
    template <typename T>
    T* Make() {
        m_Object = SceneObject::CreateUI("Tweened");
        m_Object->SetActive(false);
        T* component = m_Object->AddComponent<T>();
        return component;
    }
    // Whole seconds of quarter frames.
    static void Seconds(int seconds) { Engine::StepFrames(seconds * 4, kFRAME); }
    SceneObject* m_Object = nullptr;
};

TEST_F(UITweenTest, UIDoTweenPositionFollowsItsRepeatAndFromTable) {
    struct Case {
        bool Repeat;
        bool IsFrom;
        float X[4]; // right away, then after 1, 2 and 3 seconds
        bool Endless;
    } cases[] = {
        {true, true, {100, 0, 100, 100}, false},  // jump to p, to the origin, back to p
        {true, false, {0, 100, 0, 0}, false},     // to p and back to the origin
        {false, true, {100, 0, 100, 0}, true},    // jump to p, then between the origin and p for ever
        {false, false, {0, 100, 100, 100}, false} // to p once
    };
    for (const Case& c : cases) {
        auto* mover = Make<UIDoTweenPosition>();
        mover->repeat = c.Repeat;
        mover->OriginPosition = {0, 0, 0};
        // The second move, towards -50, is there to be left alone: if it ran as well, the sampled
        // positions would not match the table.
        mover->TweenInfos = {{c.IsFrom, {100, 0, 0}, 1}, {false, {-50, 0, 0}, 1}};
        m_Object->SetActive(true);
        Transform* t = m_Object->GetTransform();
        mover->TweenPosition(0);
        EXPECT_NEAR(t->LocalPosition().x, c.X[0], 1e-3f) << c.Repeat << c.IsFrom;
        for (int s = 1; s <= 3; ++s) {
            Seconds(1);
            EXPECT_NEAR(t->LocalPosition().x, c.X[s], 1e-3f) << c.Repeat << c.IsFrom << " at " << s << " s";
        }
        // Distinguishes a finished tween from one that merely passes through the right value: only
        // the row without repeat but with a from-jump is still running after three seconds.
        EXPECT_EQ(TweenEngine::IsTweening(t), c.Endless) << c.Repeat << c.IsFrom;
        // The next Make() overwrites m_Object, so this mover has to go now or it would live on
        // beside the next one.
        Object::DestroyImmediate(m_Object);
    }
}

TEST_F(UITweenTest, UIDoTweenPositionWaitsItsDelayAndIgnoresAMoveItDoesNotHave) {
    auto* mover = Make<UIDoTweenPosition>();
    mover->IsEnableStart = true;
    mover->Delay = 1;
    mover->TweenInfos = {{false, {100, 0, 0}, 1}, {false, {-50, 0, 0}, 1}};
    m_Object->SetActive(true); // plays move 0 when enabled
    Transform* t = m_Object->GetTransform();
    // With a delay of 1 s and a duration of 1 s the object is still at 0 after the first second
    // and reaches 100 after the second.
    Seconds(1);
    EXPECT_EQ(t->LocalPosition().x, 0);
    Seconds(1);
    EXPECT_NEAR(t->LocalPosition().x, 100, 1e-3f);

    // Both indices lie outside the list of two moves. The first move has already ended, so a
    // running tween after these calls could only have come from them.
    mover->TweenPosition(3);
    mover->TweenPosition(-1);
    EXPECT_FALSE(TweenEngine::IsTweening(t));
    EXPECT_EQ(mover->GetTweenPosition(1), Vector3(-50, 0, 0));
    // Index 2 is one past the end: the getters answer with a zero vector and a zero duration
    // instead of reading beyond the list.
    EXPECT_EQ(mover->GetTweenPosition(2), Vector3(0, 0, 0));
    EXPECT_EQ(mover->GetTweenDuration(2), 0);
}

TEST_F(UITweenTest, UIDoTweenScaleJumpsToAFromScaleAndComesBack) {
    auto* scaler = Make<UIDoTweenScale>();
    scaler->OriginScale = {1, 1, 1};
    scaler->TweenInfos = {{true, {2, 2, 2}, 1}};
    m_Object->SetActive(true);
    // A from-entry sets the scale to 2 immediately, before any frame runs, and then spends its one
    // second returning to OriginScale.
    scaler->TweenScale(0);
    EXPECT_EQ(m_Object->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    Seconds(1);
    EXPECT_EQ(m_Object->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // The list has one entry, so index 1 is out of range and must start nothing.
    scaler->TweenScale(1);
    EXPECT_FALSE(TweenEngine::IsTweening(m_Object->GetTransform()));
}

TEST_F(UITweenTest, UIDoTweenAlphaPingPongsWithoutEndUntilDisabled) {
    auto* fader = Make<UIDoTweenAlpha>();
    auto* image = m_Object->AddComponent<Image>();
    image->SetAlpha(0.2f);
    fader->IsEnableStart = true;
    fader->FromValue = 0.2f;
    fader->ToValue = 1;
    fader->EnableDuration = 1;
    fader->PlayStyle = UIDoTweenAlpha::ePlayStyle::PingPong;
    // Minus one stands for repeating without end; the single play in the next test reports 1.
    EXPECT_EQ(fader->GetLoopCount(), -1);
    m_Object->SetActive(true);
    for (float expected : {1.0f, 0.2f, 1.0f, 0.2f}) {
        Seconds(1);
        EXPECT_NEAR(image->Alpha(), expected, 1e-4f);
    }
    // Half a second into a leg leaves the alpha between its two ends, so the value read after
    // disabling shows a stop in place. The exact comparison a second later proves that nothing
    // writes to the image any more.
    Engine::StepFrames(2, kFRAME);
    fader->SetEnabled(false);
    float stopped = image->Alpha();
    Seconds(1);
    EXPECT_EQ(image->Alpha(), stopped);
    EXPECT_FALSE(TweenEngine::IsTweening(image));
}

TEST_F(UITweenTest, UIDoTweenAlphaFadesOutFromWhateverAlphaTheImageHas) {
    auto* fader = Make<UIDoTweenAlpha>();
    auto* image = m_Object->AddComponent<Image>();
    fader->FromValue = 0.2f;
    fader->ToValue = 1;
    fader->EnableDuration = 1;
    m_Object->SetActive(true);
    EXPECT_EQ(fader->GetLoopCount(), 1);
    // The fade begins at the current 0.6 and not at ToValue. Halfway to 0.2 it must read (0.6 +
    // 0.2) / 2 = 0.4; starting from 1 would give 0.6 there.
    image->SetAlpha(0.6f);
    fader->TweenAlpha(false);
    Engine::StepFrames(2, kFRAME);
    EXPECT_NEAR(image->Alpha(), 0.4f, 1e-4f);
    Engine::StepFrames(2, kFRAME);
    EXPECT_NEAR(image->Alpha(), 0.2f, 1e-4f);
    EXPECT_FALSE(fader->tweener->IsActive()) << "a single play ends";
}

TEST_F(UITweenTest, FadeInAlphaReachesItsTargetAfterItsDurationAndFadingOutHidesTheObject) {
    constexpr float kFIFTY_FPS = 0.02f;
    auto* fade = Make<FadeInAlpha>();
    auto* sprite = m_Object->AddComponent<SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 0.25f, 1});
    m_Object->SetActive(false);
    // The first copy was added before the renderer existed, so it is replaced while the object is
    // inactive and never fades anything.
    Object::DestroyImmediate(fade);
    fade = m_Object->AddComponent<FadeInAlpha>(); // made after the renderer, so it finds it
    m_Object->SetActive(true);
    EXPECT_EQ(sprite->GetColor().a, 0);
    // 48 frames of 0.02 s make 0.96 s, just short of the end. Four more make 1.04 s, by which time
    // the alpha must equal the target exactly, without overshooting.
    Engine::StepFrames(48, kFIFTY_FPS);
    EXPECT_LT(sprite->GetColor().a, fade->targetAlpha);
    EXPECT_GT(sprite->GetColor().a, 0.9f * fade->targetAlpha);
    Engine::StepFrames(4, kFIFTY_FPS);
    EXPECT_EQ(sprite->GetColor().a, fade->targetAlpha);
    // Red and blue keep the values set above, so fading writes the alpha alone into the colour.
    EXPECT_EQ(sprite->GetColor().r, 1);
    EXPECT_EQ(sprite->GetColor().b, 0.25f);

    fade->StartFadeOut();
    Engine::StepFrames(52, kFIFTY_FPS);
    EXPECT_EQ(sprite->GetColor().a, 0);
    EXPECT_FALSE(m_Object->ActiveSelf());
}

TEST_F(UITweenTest, SetEaseInverseMirrorsInAndOutAndKeepsTheRest) {
    struct Case {
        kEASE Given, Set;
    } cases[] = {
        {kEASE::InSine, kEASE::OutSine},       {kEASE::OutSine, kEASE::InSine},       {kEASE::InQuad, kEASE::OutQuad},
        {kEASE::OutQuad, kEASE::InQuad},       {kEASE::InCubic, kEASE::OutCubic},     {kEASE::OutCubic, kEASE::InCubic},
        {kEASE::InQuart, kEASE::OutQuart},     {kEASE::OutQuart, kEASE::InQuart},     {kEASE::InQuint, kEASE::OutQuint},
        {kEASE::OutQuint, kEASE::InQuint},     {kEASE::InExpo, kEASE::OutExpo},       {kEASE::OutExpo, kEASE::InExpo},
        {kEASE::InCirc, kEASE::OutCirc},       {kEASE::OutCirc, kEASE::InCirc},       {kEASE::InElastic, kEASE::OutElastic},
        {kEASE::OutElastic, kEASE::InElastic}, {kEASE::InBack, kEASE::OutBack},       {kEASE::OutBack, kEASE::InBack},
        {kEASE::InBounce, kEASE::OutBounce},   {kEASE::OutBounce, kEASE::InBounce},   {kEASE::InOutSine, kEASE::InOutSine},
        {kEASE::InOutQuad, kEASE::InOutQuad},  {kEASE::InOutBounce, kEASE::InOutBounce}, {kEASE::InOutElastic, kEASE::InOutElastic},
        {kEASE::Linear, kEASE::Linear},        {kEASE::Flash, kEASE::Flash},          {kEASE::InFlash, kEASE::InFlash},
        {kEASE::OutFlash, kEASE::OutFlash},    {kEASE::InOutFlash, kEASE::InOutFlash},
    };
    // Both lambdas of each tween capture this variable by reference, so it is declared outside the
    // loop and outlives the tweens.
    float value = 0;
    for (const Case& c : cases) {
        TweenPtr tween = TweenEngine::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1);
        // The call hands back the tween it was given, so it can be used in a chain.
        EXPECT_EQ(DOTweenExtension::SetEaseInverse(tween, c.Given), tween);
        EXPECT_EQ(tween->Ease(), c.Set) << static_cast<int>(c.Given);
        // Killed at the end of its pass, so the tweens of earlier cases do not pile up in the
        // engine.
        tween->Kill();
    }
}

class TweenArrayTest : public UITweenTest {
protected:
    // Puts one finite move and one endless pulse on the same object, so a test can see how the
    // group treats each kind.
    DOTweenAnimationArray* MakeGroup() {
        m_Object = SceneObject::CreateUI("Group");
        m_Object->SetActive(false);
        auto* move = m_Object->AddComponent<TweenAnimation>();
        move->m_AnimationType = kTWEEN_ANIMATION_TYPE::LocalMove;
        move->m_EndValueV3 = {100, 0, 0};
        move->m_EaseType = kEASE::Linear;
        move->m_AutoGenerate = false;
        auto* pulse = m_Object->AddComponent<TweenAnimation>();
        pulse->m_AnimationType = kTWEEN_ANIMATION_TYPE::Scale;
        pulse->m_EndValueV3 = {2, 2, 2};
        pulse->m_Loops = -1;
        pulse->m_LoopType = kLOOP_TYPE::Yoyo;
        pulse->m_AutoGenerate = false;
        auto* group = m_Object->AddComponent<DOTweenAnimationArray>();
        // Reset() gathers the animations found on the object, so it has to follow both
        // AddComponent calls; the first test expects two entries from it.
        group->Reset();
        m_Object->SetActive(true);
        m_Pulse = pulse;
        return group;
    }
    Ref<TweenAnimation> m_Pulse;
};

TEST_F(TweenArrayTest, PlayedTwiceItHoldsItsLoopTweensTwiceUntilDisabledKillsThem) {
    DOTweenAnimationArray* group = MakeGroup();
    ASSERT_EQ(group->Animations.size(), 2u);
    group->CreateAndPlay();
    EXPECT_EQ(group->Sequence()->PartCount(), 1u) << "the single-play move";
    group->CreateAndPlay();
    ASSERT_EQ(group->LoopTweens().size(), 2u);
    EXPECT_EQ(group->LoopTweens()[0], group->LoopTweens()[1]) << "the animation kept its live tween";
    EXPECT_TRUE(group->IsPlaying());

    // Disabling empties the group's list, so a separate pointer is kept to see that the loop tween
    // itself was killed and not just forgotten.
    TweenPtr loop = group->LoopTweens()[0];
    group->SetEnabled(false);
    EXPECT_FALSE(loop->IsActive());
    EXPECT_TRUE(group->LoopTweens().empty());
    Seconds(3);
    EXPECT_FALSE(group->IsPlaying());
}

TEST_F(TweenArrayTest, CompleteForgetsTheLoopTweensAndKillKeepsThem) {
    DOTweenAnimationArray* group = MakeGroup();
    group->CreateAndPlay();
    // Killing drops the sequence but leaves the dead loop tween in the list, so an entry in
    // LoopTweens() is no proof that the tween is still active.
    group->DOKill(false);
    EXPECT_EQ(group->LoopTweens().size(), 1u);
    EXPECT_FALSE(group->LoopTweens()[0]->IsActive());
    EXPECT_EQ(group->Sequence(), nullptr);

    group->CreateAndPlay();
    int completed = 0;
    group->Sequence()->OnComplete([&] { ++completed; });
    // One frame brings the move under way without finishing it, so reaching 100 below can only
    // come from the jump that DOComplete() makes.
    Engine::StepFrames(1, kFRAME);
    group->DOComplete(false);
    EXPECT_TRUE(group->LoopTweens().empty());
    EXPECT_EQ(group->Sequence(), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(m_Object->GetTransform()->LocalPosition().x, 100, 1e-3f) << "the move jumped to its end";

    group->CreateAndPlay();
    completed = 0;
    // CreateAndPlay() built a new sequence, so the callback has to be attached again; the earlier
    // one belonged to the completed sequence.
    group->Sequence()->OnComplete([&] { ++completed; });
    group->DOCompleteWithOutCallback();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(group->LoopTweens().size(), 1u) << "kept";
}

} // namespace
