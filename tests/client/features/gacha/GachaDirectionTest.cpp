/*
 * Checks the gacha presentation from the drawn results to the result screen. The director turns
 * each result into a pair of grades, the one a signboard shows first and the real one, and gives
 * each board an effect for that pair. The boards then step up to their real grade until a skip or
 * the timeline's end signal closes the scene and, if the gacha screen is open, shows the results.
 * Some tests feed the director directly with fixed jump draws, while others go through the gacha
 * screen and answer its request with JSON.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/gacha/GachaSceneActivation.h"
#include "client/features/gacha/GachaSignboard.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Presentation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/timeline/PlayableDirector.h"

namespace direction_test {

// The sample's "Gacha_Jump_Chance": R to SSR 50, SR to SSR 300, R to SR 1000
// (basis points). Espers 10101 and 10105 are SSR, 10102 SR, 10104 R.
constexpr int kTEN_TICKETS = 1006001;

ViewRewardItem Drawn(int tid) {
    ViewRewardItem item;
    item.rewardType = kREWARD_TYPE::Actor;
    item.tid = tid;
    item.count = 1;
    return item;
}

// The pity counter stays below full, so a next draw goes without a question.
std::string DrawAnswer(int count) {
    // Every entry is 10104, an R, so a board for this answer has no higher grade to jump to,
    // whatever the jump draw is.
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + R"({"rewardType":1,"tid":10104,"count":1})";
    return R"({"viewRewardList":[)" + list + R"(],"gachaInfo":{"tid":1,"drawCount":1}})";
}

// Builds the gacha scene once per test and leaves it switched off, so that a test decides itself
// when the presentation starts. The director and the activation are reached through their static
// instances, which makes a scene left over from another test visible here.
class GachaDirectionTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        Gacha::RegisterTemplate();
        BuildGachaCamScene();
        Scene()->SetActiveScene(false);
    }
    void TearDown() override {
        // The presentation switch and the input's enabled flag are shared beyond one test. One
        // test turns the first off, and a running presentation turns the second off, so both are
        // restored even if a test stops halfway.
        engine::Presentation::SetEnabled(true);
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        UIInstanceManager::Instance()->Destroy<Gacha>();
        // A test may have replaced the scene with one of its own, so whatever instance is current
        // gets destroyed, if there is one.
        if (GachaSceneActivation* scene = GachaSceneActivation::Instance())
            engine::Object::DestroyImmediate(scene->GetSceneObject());
        if (engine::EventSystem* input = engine::EventSystem::Current()) input->SetEnabled(true);
        Frame();
        PopupTest::TearDown();
    }

    static GachaSceneActivation* Scene() { return GachaSceneActivation::Instance(); }
    static GachaDirectionScene* Director() { return GachaDirectionScene::Instance(); }
    // Starts a presentation with the given jump draws, one per result.
    static void Present(const std::vector<int>& tids, std::vector<int> draws) {
        std::vector<ViewRewardItem> results;
        for (int tid : tids) results.push_back(Drawn(tid));
        // The counter is shared through a pointer, so copies of the callable go on counting
        // together. The draws are captured by value because the callable outlives this call. They
        // start over at the end, so {0} gives 0 to every result, and the list must hold at least
        // one value for the remainder to be defined.
        auto next = std::make_shared<size_t>(0);
        Director()->SetJumpDraw([draws, next] { return draws[(*next)++ % draws.size()]; });
        // The draws and the active scene have to be in place before the results arrive, because
        // handing over the results is what prepares the boards.
        Scene()->SetActiveScene(true);
        Director()->UpdateResult(results);
    }
    static std::vector<GachaSignboard*> ShownBoards() {
        std::vector<GachaSignboard*> shown;
        for (const auto& board : Director()->m_Signboards)
            if (board->GetSceneObject()->ActiveSelf()) shown.push_back(board.Get());
        return shown;
    }
    // Joins every colour keyword that is lit with "+". A board that forgot to switch off its
    // former colour would give two names, which matches no expected single colour.
    static std::string Colour(const engine::Material& material) {
        std::string lit;
        for (const auto& [grade, keyword] : GachaSignboard::GradePairColor())
            if (material.IsKeywordEnabled(keyword)) lit += (lit.empty() ? "" : "+") + keyword;
        return lit;
    }
    Gacha* OpenGacha() {
        // Gives the player the tickets before the screen opens, so a ten-draw can be paid for.
        SetItem(kTEN_TICKETS, 10);
        PrefabCreator::CreateOrGetBundleSUI<Gacha>([](Gacha* gacha) {
            gacha->Show();
            gacha->UpdateBanners(1);
        });
        return Get<Gacha>();
    }
};

TEST_F(GachaDirectionTest, TheShownGradeFollowsTheJumpChances) {
    struct Case {
        kGRADE Real;
        int R, FromRToSSR, FromSRToSSR, FromRToSR;
        kGRADE Shown;
    };
    // With chances 50, 300 and 1000, a real SSR splits the draw into neighbouring ranges: 0 to 299
    // shows SR, 300 to 349 shows R, and 350 upwards shows SSR. A real SR shows R from 0 to 999.
    // The cases sit on both sides of these borders. With chances of 0 even a draw of 0 shows the
    // real grade, and a real R stays R at full chances.
    const Case cases[] = {
        {kGRADE::SSR, 0, 0, 0, 0, kGRADE::SSR},       {kGRADE::SR, 0, 0, 0, 0, kGRADE::SR},
        {kGRADE::R, 0, 10000, 10000, 10000, kGRADE::R},  {kGRADE::SR, 999, 50, 300, 1000, kGRADE::R},
        {kGRADE::SR, 1000, 50, 300, 1000, kGRADE::SR},   {kGRADE::SSR, 299, 50, 300, 1000, kGRADE::SR},
        {kGRADE::SSR, 300, 50, 300, 1000, kGRADE::R},    {kGRADE::SSR, 349, 50, 300, 1000, kGRADE::R},
        {kGRADE::SSR, 350, 50, 300, 1000, kGRADE::SSR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GachaDirectionScene::ShownGrade(c.Real, c.R, c.FromRToSSR, c.FromSRToSSR, c.FromRToSR), c.Shown)
            << static_cast<int>(c.Real) << " r " << c.R;
}

TEST_F(GachaDirectionTest, PreparingADrawFillsOneBoardPerResultAndLightsTheGroundForAShownSSR) {
    // Draw 310 lies in 300 to 349, so the first SSR starts as R, and 999 is the last value that
    // starts the SR as R. The R result uses up a draw as well: if it did not, the last SSR would
    // get 0 instead of 9999 and start as SR.
    Present({10101, 10102, 10104, 10105, 10101}, {310, 999, 0, 0, 9999});
    const std::vector<std::pair<kGRADE, kGRADE>> expected{
        {kGRADE::R, kGRADE::SSR}, {kGRADE::R, kGRADE::SR}, {kGRADE::R, kGRADE::R}, {kGRADE::SR, kGRADE::SSR}, {kGRADE::SSR, kGRADE::SSR}};
    ASSERT_EQ(Director()->SignboardDatas().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Director()->SignboardDatas()[i].Fake, expected[i].first) << i;
        EXPECT_EQ(Director()->SignboardDatas()[i].Real, expected[i].second) << i;
    }
    const std::vector<GachaSignboard*> shown = ShownBoards();
    ASSERT_EQ(shown.size(), 5u) << "the other five boards are hidden";
    int threeSteps = 0;
    for (GachaSignboard* board : shown) {
        EXPECT_NE(board->Effect(), nullptr);
        // A jump from R to SSR does not leave out the grade between them, so this board has three
        // steps queued. Only the first result makes such a pair.
        if (board->FakeGrade() == kGRADE::R && board->RealGrade() == kGRADE::SSR) {
            ++threeSteps;
            EXPECT_EQ(board->GradeQueue(), (std::deque<kGRADE>{kGRADE::R, kGRADE::SR, kGRADE::SSR}));
        }
    }
    EXPECT_EQ(threeSteps, 1);
    // The fifth result starts as SSR, which is enough to unmute the thunder before any board has
    // turned.
    EXPECT_FALSE(Director()->IsThunderMuted()) << "an SSR shown from the start";
    EXPECT_TRUE(Director()->m_LightningGroundEffect->IsPlaying());

    // Presents two results straight after five, without ending the first presentation. The three
    // boards no longer needed must be hidden again.
    Present({10101, 10104}, {9999});
    EXPECT_EQ(ShownBoards().size(), 2u);
}

TEST_F(GachaDirectionTest, ABoardStartingAsRJumpsTwiceToSSRAndZoomsBeforeTheSSRStep) {
    // 310 makes the single SSR start as R, so the board has to pass through every grade.
    Present({10101}, {310});
    ASSERT_TRUE(Director()->IsThunderMuted()) << "nothing shows SSR yet";
    GachaSignboard* board = ShownBoards().at(0);
    std::shared_ptr<engine::Material> material = board->Material();
    ASSERT_NE(material, nullptr);
    std::vector<std::string> colours;
    bool zoomedBeforeGold = false;
    // Runs until the board is gold and has also finished revealing, because the settled blink and
    // the full logo opacity are checked afterwards. The limit of 2000 frames of 0.01, 20 seconds
    // in all, keeps a stuck board from hanging the test. The check for an empty list must come
    // first, as there is no last colour yet.
    for (int i = 0; i < 2000 && (colours.empty() || colours.back() != "_SIGNBOARD_COLOR_SSR_GOLD" || board->IsRevealing()); ++i) {
        Frame(0.01f);
        const std::string colour = Colour(*material);
        if (colours.empty() || colours.back() != colour) {
            // Read in the very frame in which gold is first seen, so a zoom that only starts later
            // would not count.
            if (colour == "_SIGNBOARD_COLOR_SSR_GOLD") zoomedBeforeGold = Director()->IsZoomedSignboard();
            colours.push_back(colour);
        }
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"_SIGNBOARD_COLOR_GRAY", "_SIGNBOARD_COLOR_R_BLUE", "_SIGNBOARD_COLOR_SR_PURPLE",
                                                 "_SIGNBOARD_COLOR_SSR_GOLD"}));
    EXPECT_TRUE(zoomedBeforeGold);
    EXPECT_EQ(material->GetInt(GachaSignboard::kBLINK_TIME), GachaSignboard::kBLINK_SETTLED);
    EXPECT_FLOAT_EQ(material->GetFloat(GachaSignboard::kLOGO_OPACITY), 1);
    EXPECT_TRUE(material->HasTexture(GachaSignboard::kMAIN_TEXTURE));
    EXPECT_TRUE(board->m_SSRLightning->ActiveSelf());
    EXPECT_FALSE(Director()->IsThunderMuted()) << "turning SSR lights the ground";
}

TEST_F(GachaDirectionTest, ASecondDrawReusesTheEffectsOfEachPair) {
    // Ten R results that start as R all share one pair, so each of the ten boards needs its own
    // effect at the same time and ten are made.
    Present(std::vector<int>(10, 10104), {0});
    EXPECT_EQ(Director()->CreatedEffects(), 10);
    Director()->OnTouchSkip();
    EXPECT_FALSE(GachaSceneActivation::IsActiveScene());
    EXPECT_EQ(Director()->PooledEffects(kGRADE::R, kGRADE::R), 10u) << "back to their pair's queue";
    for (const auto& board : Director()->m_Signboards) EXPECT_EQ(board->Effect(), nullptr);

    Present(std::vector<int>(10, 10104), {0});
    EXPECT_EQ(Director()->CreatedEffects(), 10) << "none made anew";
    EXPECT_EQ(Director()->PooledEffects(kGRADE::R, kGRADE::R), 0u);
    Director()->OnTouchSkip();
    // The SR with draw 0 starts as R, which makes the pair R to SR that has no pooled effect yet.
    // The R result takes one from the pool, so the count rises by one, from 10 to 11.
    Present({10102, 10104}, {0});
    EXPECT_EQ(Director()->CreatedEffects(), 11) << "a new pair makes its own";
}

TEST_F(GachaDirectionTest, SkipTogetherWithTheEndSignalOpensTheResultsOnce) {
    Gacha* gacha = OpenGacha();
    ASSERT_NE(gacha, nullptr);
    gacha->ProcessGacha(Gacha::kGACHA_10TH, nullptr);
    Answer(DrawAnswer(10));
    Frame();
    ASSERT_TRUE(GachaSceneActivation::IsActiveScene());
    EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
    // The skip and the timeline's end can arrive close together, and each leads to the results.
    // They are sent here in this order and further down in the reverse order.
    Director()->OnTouchSkip();
    Director()->OnEndTimeline();
    GachaResult* result = Get<GachaResult>();
    ASSERT_NE(result, nullptr);
    // Ten results with one already taken off the queue leave nine.
    EXPECT_EQ(result->QueuedResults(), 9u);
    // Moves one page on so that a second opening could be noticed: it would fill the queue again
    // and bring the count back to 9.
    result->Notify(GachaResult::kNOTIFY::NextResult);
    Director()->OnEndTimeline();
    Director()->OnTouchSkip();
    EXPECT_EQ(result->QueuedResults(), 8u) << "not opened again";
    EXPECT_FALSE(GachaSceneActivation::IsActiveScene());
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    EXPECT_TRUE(Director()->IsThunderMuted());
    EXPECT_TRUE(ShownBoards().empty());
}

TEST_F(GachaDirectionTest, WithThePresentationOffTheTimelineStillRunsItsSignalsToTheResults) {
    // Has to be off before the draw starts, since this test is about the timeline running without
    // it.
    engine::Presentation::SetEnabled(false);
    Gacha* gacha = OpenGacha();
    gacha->ProcessGacha(Gacha::kGACHA_10TH, nullptr);
    Answer(DrawAnswer(10));
    // Nothing skips or sends the end signal by hand here. The results can only appear if the
    // timeline gets to its end by itself, and the loop gives up after 200 frames.
    for (int i = 0; i < 200 && !Get<GachaResult>(); ++i) Frame();
    GachaResult* result = Get<GachaResult>();
    ASSERT_NE(result, nullptr) << "the reveal and the end signal came without clip times";
    EXPECT_EQ(result->Rewards().size(), 10u);
    EXPECT_TRUE(Director()->IsTimelineEnded());
    EXPECT_FALSE(GachaSceneActivation::IsActiveScene());
}

TEST_F(GachaDirectionTest, AnEndWithTheGachaScreenGoneStillSwitchesTheSceneOff) {
    // Goes to the director directly and never opens the gacha screen, so nobody is there to take
    // the rewards when the end comes.
    Present({10104, 10104}, {0});
    ASSERT_TRUE(GachaSceneActivation::IsActiveScene());
    bool deactivated = false;
    Scene()->OnSceneDeactived.Add([&] { deactivated = true; });
    Director()->OnEndTimeline();
    EXPECT_FALSE(GachaSceneActivation::IsActiveScene());
    EXPECT_TRUE(deactivated) << "whoever holds the input hears the end";
    // The rewards are dropped and no result screen is made, but the scene must still close, or its
    // listeners would wait for an end that never comes.
    EXPECT_TRUE(Director()->Rewards().empty());
    EXPECT_EQ(Get<GachaResult>(), nullptr);
}

TEST_F(GachaDirectionTest, PullingAgainHidesTheResultsUnderTheNewPresentationAndFillsThemAnew) {
    Gacha* gacha = OpenGacha();
    // Raises the tickets from 10 to 20, because this test draws ten twice.
    SetItem(kTEN_TICKETS, 20);
    gacha->ProcessGacha(Gacha::kGACHA_10TH, nullptr);
    Answer(DrawAnswer(10));
    Frame();
    Director()->OnTouchSkip();
    GachaResult* result = Get<GachaResult>();
    ASSERT_NE(result, nullptr);
    // Skips to the page with all ten slots, so the later check for empty slots has something to
    // see removed.
    result->Notify(GachaResult::kNOTIFY::SkipResult);
    ASSERT_EQ(result->ResultSlots().size(), 10u);

    result->OnTouchPull();
    ASSERT_EQ(Pending().size(), 1u) << "the gacha screen's own draw";
    EXPECT_EQ(Body(Pending()[0])["gachaCount"].AsInt(), 10);
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf()) << "still shown while the draw is sent";
    // The screen is hidden only once the answer has arrived and the presentation starts. Until
    // then the player keeps seeing the old results.
    Answer(DrawAnswer(10));
    Frame();
    ASSERT_TRUE(GachaSceneActivation::IsActiveScene());
    EXPECT_EQ(Get<GachaResult>(), result) << "the same screen, kept";
    EXPECT_FALSE(result->GetSceneObject()->ActiveSelf()) << "hidden under the presentation";
    EXPECT_TRUE(result->ResultSlots().empty());
    // The end of the second presentation shows the kept screen again. Nine queued results, as
    // after a first draw, mean that it started over and did not stay on the old page with all
    // slots.
    Director()->OnTouchSkip();
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(result->QueuedResults(), 9u) << "filled with the new draw, on its first page";
}

TEST_F(GachaDirectionTest, TheActivationRunsItsHandlersOnceEvenWithoutADirector) {
    // Removes the built scene first, so that the bare object's activation becomes the current
    // instance and there is no director beside it.
    engine::Object::DestroyImmediate(Scene()->GetSceneObject());
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    GachaSceneActivation* activation = bare->AddComponent<GachaSceneActivation>();
    int runs = 0;
    activation->OnSceneActived.Add([&] { ++runs; });
    activation->SetActiveScene(true);
    // The second call asks for the state the scene is already in, so it must not run the handlers
    // again.
    activation->SetActiveScene(true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(GachaSceneActivation::IsActiveScene());
}

} // namespace direction_test
