/*
 * Drives the gacha result screen from its pages, one drawn result at a time, to the closing
 * overview, and reads the screen's own fields to see what is shown, playing or touchable. Tests
 * that need the screen build reward lists with Esper, Guide and Ten, pass them to Open, then move
 * on with Notify, OnTouchNext or OnTouchSkip while Frame and Run let clips advance. Open fetches a
 * screen that already exists, so tests that loop over cases destroy it and run a frame before the
 * next turn. The show-all event and the esper layout settings are static and outlive a screen, so
 * TearDown resets both.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/gacha/GachaResultPages.h"
#include "client/features/gacha/GachaResultSlot.h"
#include "client/features/gacha/GachaStart.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "client/services/render/UIGradient.h"

namespace result_test {

// Sample characters: espers 10101 (SSR, team 1), 10105 (SSR, team 4), 10102
// (SR), 10104 (R); guides 20101 (SSR), 20104 (R). Banner 1 draws once for one
// ticket 1006001 and ten times for ten.
constexpr int kRESULT_BANNER = 1;

// isFirst is what makes a result count as new. A skip stops only at an SSR that has it set, and an
// esper's page shows its new label for it. getItem stays empty, so a test that wants duplicate
// rewards fills it in afterwards.
ViewRewardItem Esper(int tid, bool isFirst = false) {
    ViewRewardItem item;
    item.rewardType = kREWARD_TYPE::Actor;
    item.tid = tid;
    item.count = 1;
    item.isFirst = isFirst;
    return item;
}
// Starts from Esper and changes only the reward type, so both kinds share the same count and
// isFirst handling.
ViewRewardItem Guide(int tid, bool isFirst = false) {
    ViewRewardItem item = Esper(tid, isFirst);
    item.rewardType = kREWARD_TYPE::Guide;
    return item;
}
// Nine plain R espers, with the given results put at 1-based positions.
std::vector<ViewRewardItem> Ten(std::vector<std::pair<int, ViewRewardItem>> at) {
    // Position 3 lands in list[2]. Positions must lie from 1 to 10, because the index is not
    // checked, and a position given twice keeps its last result.
    std::vector<ViewRewardItem> list(10, Esper(10104));
    for (auto& [position, item] : at) list[position - 1] = item;
    return list;
}

class GachaResultTest : public PopupTest {
protected:
    // The base fixture is set up first, and the templates are registered before a test opens the
    // screen.
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        Gacha::RegisterTemplate();
        // The event is static, so a handler left over from elsewhere would otherwise be called by
        // this test's screen.
        GachaResult::OnShowAllGachaResult().Clear();
    }
    // The screen is destroyed and a frame is run before the static state is reset and the base
    // fixture is taken down.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        Frame();
        GachaResult::OnShowAllGachaResult().Clear();
        // Drops layouts a test has put in. With no instance set, the next lookup falls back to the
        // sample file, as the layout test shows at its end.
        GachaResultEsperSettings::SetInstance(nullptr);
        PopupTest::TearDown();
    }

    // Resets, fills and then shows the screen, in that order, so nothing of an earlier result list
    // is left when it appears. The callback holds results by reference and so has to run before
    // this returns. The screen is looked up afterwards, which gives null if it could not be made.
    static GachaResult* Open(const std::vector<ViewRewardItem>& results, bool isPity = false) {
        PrefabCreator::CreateOrGetBundleSUI<GachaResult>([&](GachaResult* result) {
            result->ReInitialize();
            result->UpdateResult(TableManager::Instance()->GetGachaData(kRESULT_BANNER), results, isPity);
            result->Show();
        });
        return Get<GachaResult>();
    }
    // A null component counts as not active, and so does one whose own flag is on but whose parent
    // is hidden.
    static bool Active(const engine::Component* c) { return c && c->GetSceneObject()->ActiveInHierarchy(); }
    // The overview needs its fixed root on and both pages off. A page that was never made counts
    // as off, so this also works for an empty result list.
    static bool OverviewShown(GachaResult* result) {
        return result->m_FixedRoot->ActiveSelf() && !Active(result->EsperPage()) && !Active(result->GuidePage());
    }
    static bool EndButtonsTouchable(GachaResult* result) { return result->m_CanvasGroupOfEndButtons->Interactable(); }
    // The effect sounds that are playing now.
    static std::vector<int> PlayingEffects() {
        // Keys come in pool order, and a sound playing on two players is listed twice. Comparing
        // the whole list therefore proves that nothing else is playing.
        std::vector<int> keys;
        for (const auto& player : SoundManager::Instance()->SfxPool())
            if (player && player->IsPlaying()) keys.push_back(player->GetKey());
        return keys;
    }
    // For checks where other effects may be playing as well, unlike a comparison with the whole
    // PlayingEffects list.
    static bool PlaysEffect(int key) { return std::ranges::count(PlayingEffects(), key) > 0; }
    static void SilenceEffects() { SoundManager::Instance()->StopAllEffect(); }
};

// A skip passes over results that are not both new and SSR. Each entry of Shown stands for one
// SkipResult, and the last one has to reach the overview with no results left in the queue.
TEST_F(GachaResultTest, SkipGoesFromNewSSRToNewSSRThenToTheOverview) {
    struct Case {
        const char* Name;
        std::vector<ViewRewardItem> Results;
        // The result each skip shows (0: the overview).
        std::vector<int> Shown;
    };
    // Marked as new, but its tid matches none of the sample characters, so it has no grade to
    // find. The skip has to pass over it without stopping or failing.
    ViewRewardItem newNothing;
    newNothing.rewardType = kREWARD_TYPE::Actor;
    newNothing.tid = 99999;
    newNothing.isFirst = true;
    // In the first case position 2 is an SSR but not new, and position 5 is new but only SR. The
    // skips therefore land on position 3 (10101), position 7 (10105) and then the overview.
    const Case cases[] = {
        {"new SSRs at 3 and 7", Ten({{2, Esper(10105)}, {3, Esper(10101, true)}, {5, Esper(10102, true)}, {7, Esper(10105, true)}}),
         {10101, 10105, 0}},
        {"a new guide SSR after a new non-character", Ten({{2, newNothing}, {6, Guide(20101, true)}}), {20101, 0}},
        {"no new SSR", Ten({{4, Esper(10101)}, {8, Esper(10102, true)}}), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GachaResult* result = Open(c.Results);
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->EsperPage(), nullptr);
        // Every list here starts with the plain esper 10104, because the special results are put
        // at position 2 or later.
        EXPECT_TRUE(Active(result->EsperPage())) << "the first result opens on its page";
        EXPECT_FALSE(result->m_FixedRoot->ActiveSelf());
        for (int expected : c.Shown) {
            result->Notify(GachaResult::kNOTIFY::SkipResult);
            if (expected == 0) {
                EXPECT_TRUE(OverviewShown(result));
                EXPECT_EQ(result->QueuedResults(), 0u);
                continue;
            }
            // The first digit of the tid tells the kinds apart: 20101 / 10000 is 2 for a guide,
            // 10101 / 10000 is 1 for an esper.
            const bool isGuide = expected / 10000 == 2;
            GachaResultPage* page = isGuide ? static_cast<GachaResultPage*>(result->GuidePage()) : result->EsperPage();
            EXPECT_TRUE(Active(page)) << expected;
            EXPECT_FALSE(Active(isGuide ? static_cast<GachaResultPage*>(result->EsperPage()) : result->GuidePage()));
            EXPECT_EQ(page->Result().tid, expected);
            EXPECT_FALSE(result->m_FixedRoot->ActiveSelf());
        }
        // Open would otherwise fetch this same screen again, with its pages in the state this case
        // left them.
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        Frame();
    }
}

// With the new SSR in position 10, a single skip both fills the esper page and moves on to the
// overview. The page is already hidden by then, so only its stored result can show that it was
// filled.
TEST_F(GachaResultTest, ANewSSRAsTheLastResultIsShownAndTheOverviewFollowsAtOnce) {
    GachaResult* result = Open(Ten({{10, Esper(10105, true)}}));
    result->Notify(GachaResult::kNOTIFY::SkipResult);
    EXPECT_EQ(result->EsperPage()->Result().tid, 10105) << "the last page was filled";
    EXPECT_TRUE(OverviewShown(result));
}

TEST_F(GachaResultTest, TheRowsTakeSlotsUpToTheirMaximumAndTheLastTakesTheRest) {
    struct Case {
        const char* Name;
        std::vector<int> Maximums;
        std::vector<size_t> PerRow;
    };
    // In the last case the first row takes 3 of the ten slots. The remaining 7 all go into the
    // second row although its maximum is 5, because there is no further row to take them.
    const Case cases[] = {{"5 and 5", {5, 5}, {5, 5}}, {"one row of 5", {5}, {10}}, {"3 then 5", {3, 5}, {3, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Opened empty only to get at the screen's real row transforms. The test then puts in its
        // own maximums, so the screen needs at least as many rows as a case lists.
        GachaResult* result = Open({});
        std::vector<GachaResult::SlotLayout> rows;
        for (size_t i = 0; i < c.Maximums.size(); ++i)
            rows.push_back({c.Maximums[i], result->m_SlotRoots[i].Transform});
        result->m_SlotRoots = rows;
        // The screen is reset and filled a second time, because the first filling used the
        // original rows.
        result->ReInitialize();
        result->UpdateResult(TableManager::Instance()->GetGachaData(kRESULT_BANNER), Ten({}), false);
        result->Show();
        // Ten({}) holds no new SSR, so one skip goes straight to the overview, where the slots are
        // laid out.
        result->Notify(GachaResult::kNOTIFY::SkipResult);
        ASSERT_EQ(result->ResultSlots().size(), 10u);
        for (size_t row = 0; row < rows.size(); ++row) {
            // Slots are counted by their parent transform, which shows where they were really
            // placed and not just how the numbers were worked out.
            size_t count = 0;
            for (const auto& slot : result->ResultSlots())
                if (slot->GetTransform()->Parent() == rows[row].Transform.Get()) ++count;
            EXPECT_EQ(count, c.PerRow[row]) << "row " << row;
        }
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        Frame();
    }
}

TEST_F(GachaResultTest, ThePullAgainButtonNamesTheCountItsMessageAndTicket) {
    const GachaData* banner = TableManager::Instance()->GetGachaData(kRESULT_BANNER);
    ASSERT_NE(banner, nullptr);
    struct Case {
        size_t Count;
        bool IsPity;
        std::string Repeat;
        int Message;
        int CostGroup;
    };
    // A pity draw gives one result, so its texts and ticket are those of a single draw. They are
    // filled in even though the button itself stays hidden.
    const Case cases[] = {{1, false, "x 1", 348010, banner->GachaOnceCost()},
                          {10, false, "x 10", 348011, banner->Gacha10thCost()},
                          {1, true, "x 1", 348010, banner->GachaOnceCost()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        std::vector<ViewRewardItem> results(c.Count, Esper(10104));
        GachaResult* result = Open(results, c.IsPity);
        EXPECT_EQ(result->m_PullButtonRepeatText->GetText(), c.Repeat);
        EXPECT_EQ(result->m_PullButtonMesssageText->GetText(), TextManager::Instance()->GetBundleText(c.Message));
        EXPECT_EQ(result->m_PullButtonRoot->ActiveSelf(), !c.IsPity) << "no pulling again after a pity draw";
        const CostGroup* cost = TableManager::Instance()->GetCostGroup(c.CostGroup);
        // The item list must not be empty, because front() is called on it below.
        ASSERT_TRUE(cost && !cost->Item.empty());
        // A throwaway image gets the expected ticket through the same loader the game uses, so the
        // test compares sprite names and does not depend on a file name.
        engine::SceneObject* probe = engine::SceneObject::CreateUI("Probe");
        auto* expected = probe->AddComponent<engine::Image>();
        ResourcesLoad::UpdateItemImage(expected, cost->Item.front().Index);
        // Two images without a sprite would have equal names, and the next check would then pass
        // without proving anything.
        EXPECT_FALSE(SpriteName(expected).empty());
        EXPECT_EQ(SpriteName(result->m_TicketImage.Get()), SpriteName(expected));
        engine::Object::DestroyImmediate(probe);
        EXPECT_FALSE(EndButtonsTouchable(result)) << "blocked until the end clip";
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        Frame();
    }
}

TEST_F(GachaResultTest, TheOverviewRevealsSlotsInAChainAndSkipShowsTheRestAtOnce) {
    int shownAll = 0;
    // The handler keeps a reference to this local counter, so it must not outlive the test.
    // TearDown clears it.
    GachaResult::OnShowAllGachaResult().Add([&] { ++shownAll; });
    std::vector<ViewRewardItem> results = Ten({});
    // Three entries, two of them with id 1002001, have to end up as two duplicate slots. The other
    // nine results carry no items and show no duplicate area.
    results[0].getItem = {{1002001, 5, false}, {1002001, 7, false}, {1006001, 1, false}};
    GachaResult* result = Open(results);
    result->Notify(GachaResult::kNOTIFY::SkipResult);
    ASSERT_TRUE(OverviewShown(result));
    EXPECT_EQ(result->ResultSlotIndex(), 0) << "nothing revealed before the begin clip's event";

    // The frame limit turns a chain that never moves into a failed assert instead of an endless
    // loop. The index is the number of slots revealed, so at 4 the slot at position [4], the
    // fifth, is still empty.
    for (int i = 0; i < 600 && result->ResultSlotIndex() < 4; ++i) Frame();
    ASSERT_EQ(result->ResultSlotIndex(), 4) << "slots come one after another";
    EXPECT_EQ(result->ResultSlots()[4]->SelectSlot(), nullptr) << "slot 5 not filled yet";
    GachaResultSlotByGrade* first = result->ResultSlots()[0]->SelectSlot();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->DuplicateRewardSlots().size(), 2u) << "items merged by id";
    EXPECT_EQ(first->DuplicateRewardSlots()[0]->m_ItemID, 1002001);
    EXPECT_TRUE(first->m_DuplicateRewardRoot->ActiveSelf());
    EXPECT_FALSE(result->ResultSlots()[1]->SelectSlot()->m_DuplicateRewardRoot->ActiveSelf());

    // Skipping in the overview reveals the slots that are left in one go, and the index jumps from
    // 4 to 10. The end buttons still wait for the slot whose turn had already begun.
    result->OnTouchSkip();
    EXPECT_FALSE(result->m_SkipButtonRoot->ActiveSelf());
    EXPECT_EQ(result->ResultSlotIndex(), 10);
    for (const auto& slot : result->ResultSlots()) EXPECT_NE(slot->SelectSlot(), nullptr);
    EXPECT_FALSE(EndButtonsTouchable(result)) << "slot 4 still ends the chain";
    for (int i = 0; i < 600 && !EndButtonsTouchable(result); ++i) Frame();
    EXPECT_TRUE(EndButtonsTouchable(result));
    EXPECT_EQ(shownAll, 1);
    result->OnTouchSkip();
    // Gives a late second event a second to turn up before the count is checked again.
    Run(1);
    EXPECT_EQ(shownAll, 1) << "once per overview";
}

// With no results there is no page to open and no chain of slots to wait for, so the overview and
// its buttons are ready without a single frame being run.
TEST_F(GachaResultTest, AnEmptyResultShowsTheOverviewWithItsButtonsUsable) {
    GachaResult* result = Open({});
    EXPECT_TRUE(OverviewShown(result));
    EXPECT_TRUE(result->ResultSlots().empty());
    EXPECT_TRUE(EndButtonsTouchable(result));
}

TEST_F(GachaResultTest, NextWalksThePagesThenTheOverviewAndCloseRunsTheOpenersCallback) {
    GachaResult* result = Open({Esper(10104, true), Guide(20104)});
    bool disposed = false;
    result->SetDisposeCallback([&] { disposed = true; });
    GachaResultEsper* esper = result->EsperPage();
    ASSERT_TRUE(Active(esper));
    EXPECT_TRUE(esper->m_NewLabel->ActiveSelf());
    EXPECT_FALSE(esper->m_SkipButton->Interactable()) << "the first page's skip fades in first";
    // The page has to finish its clip first. Until then OnTouchNext only jumps to the clip's end
    // and does not leave the page.
    for (int i = 0; i < 600 && !esper->IsAnimationEnd(); ++i) Frame();
    ASSERT_TRUE(esper->IsAnimationEnd());
    EXPECT_TRUE(esper->m_SkipButton->Interactable());
    EXPECT_FLOAT_EQ(esper->m_SkipButton->Alpha(), 1);
    esper->OnTouchNext();
    GachaResultGuide* guide = result->GuidePage();
    EXPECT_FALSE(Active(esper));
    ASSERT_TRUE(Active(guide));
    EXPECT_EQ(guide->Result().tid, 20104);
    EXPECT_TRUE(guide->m_SkipButton->Interactable()) << "later pages can be skipped at once";
    for (int i = 0; i < 600 && !guide->IsAnimationEnd(); ++i) Frame();
    guide->OnTouchNext();
    EXPECT_TRUE(OverviewShown(result));

    // The dispose callback and the removal are both checked one frame later. The pages are looked
    // up on their own because they are separate instances from the screen.
    result->OnTouchClose();
    Frame();
    EXPECT_TRUE(disposed);
    EXPECT_EQ(Get<GachaResult>(), nullptr);
    EXPECT_EQ(Get<GachaResultEsper>(), nullptr) << "the pages go with the screen";
    EXPECT_EQ(Get<GachaResultGuide>(), nullptr);
}

TEST_F(GachaResultTest, TheBackKeyDoesNothingOnTheResults) {
    Open({Esper(10104)});
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_NE(Get<GachaResult>(), nullptr);
}

TEST_F(GachaResultTest, AnSSRPagePlaysItsTeamsSound) {
    // A team of None gets the same sound as CommandoRegiment, so an SSR without a team still has
    // one.
    EXPECT_EQ(GachaResultPage::SSRSound(kTEAM_TYPE::None), 11003);
    EXPECT_EQ(GachaResultPage::SSRSound(kTEAM_TYPE::CommandoRegiment), 11003);
    EXPECT_EQ(GachaResultPage::SSRSound(kTEAM_TYPE::NewTiger), 11006);
    struct Case {
        ViewRewardItem Result;
        int Sound;
    };
    // The grade decides before the team does. SSR 10105 is in team 4 and plays 11006, while SR
    // 10102 plays 11016 and R 10104 plays 11015.
    const Case cases[] = {{Esper(10101), 11003}, {Esper(10105), 11006}, {Esper(10102), 11016}, {Esper(10104), 11015}, {Guide(20101), 11003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Result.tid);
        GachaResult* result = Open({c.Result});
        GachaResultPage* page = c.Result.rewardType == kREWARD_TYPE::Guide ? static_cast<GachaResultPage*>(result->GuidePage())
                                                                          : result->EsperPage();
        // Opening the page may have started sounds of its own. They are stopped so that the list
        // compared below holds only what OnPlaySSRSound starts.
        SilenceEffects();
        page->OnPlaySSRSound();
        EXPECT_EQ(PlayingEffects(), std::vector<int>{c.Sound});
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        Frame();
    }
}

TEST_F(GachaResultTest, NextMidClipJumpsToTheEndAndRunsOnlyTheNamedEventsAhead) {
    ViewRewardItem drawn = Esper(10105, true);
    // An item is added so that a toast would have something to show. Its absence at the end is
    // then due to the path taken and not to an empty list.
    drawn.getItem = {{1002001, 5, false}};
    GachaResult* result = Open({drawn});
    GachaResultEsper* page = result->EsperPage();
    // The element intro, then the SSR's line, then the body.
    EXPECT_TRUE(Active(page->m_EsperType.Get()));
    // The frame gradient starts with the pair's first colour, while the icon and type gradients
    // end with the second.
    const ColorHelper::ColorPair iconColours = ColorHelper::ElementalIconGradientHelper(kELEMENTAL::Control);
    EXPECT_EQ(page->m_EsperType->Elemental(), kELEMENTAL::Control);
    EXPECT_EQ(engine::Color32::FromColor(page->m_EsperType->m_FrameGradient->ColorA), iconColours.first);
    EXPECT_EQ(engine::Color32::FromColor(page->m_EsperType->m_IconGradient->ColorB), iconColours.second);
    EXPECT_EQ(engine::Color32::FromColor(page->m_EsperType->m_TypeGradient->ColorB), iconColours.second);
    EXPECT_FALSE(page->m_Root->ActiveSelf());
    for (int i = 0; i < 600 && !page->m_Root->ActiveSelf(); ++i) Frame();
    ASSERT_TRUE(page->m_Root->ActiveSelf());
    EXPECT_FALSE(page->m_EsperScript->GetSceneObject()->ActiveSelf());
    // The line's object is already switched off, but its text stays behind and shows that it was
    // filled in before the body appeared.
    EXPECT_EQ(page->m_EsperScript->m_ScriptText->GetText(), TextManager::Instance()->GetBundleText(53053)) << "the SSR's gacha line came first";
    engine::AnimationState* clip = page->m_RootAnimation->GetState(page->CurrentAnimationName());
    ASSERT_NE(clip, nullptr);
    // Past the flare (0.3 s), before the sound (0.6 s) and the new tag (1.2 s).
    while (clip->Time() < 0.4f) Frame();
    ASSERT_TRUE(page->m_FlareParticle[0]->ActiveSelf());
    // The flare's event has already run and is undone by hand. If the jump ran past events again,
    // the flare would come back on.
    page->m_FlareParticle[0]->SetActive(false);
    // Sounds heard after this can only come from the jump.
    SilenceEffects();

    // The first touch during the clip ends it but stays on the page. Only the second touch,
    // further down, goes on to the overview.
    page->OnTouchNext();
    EXPECT_TRUE(page->IsAnimationEnd());
    EXPECT_FALSE(page->m_FlareParticle[0]->ActiveSelf()) << "the flare was behind";
    EXPECT_TRUE(PlaysEffect(11006)) << "the team's SSR sound";
    EXPECT_TRUE(PlaysEffect(11019)) << "the new tag";
    // Leaves half a second for a toast to appear, so the check does not pass merely because it
    // came too early.
    Run(0.5f);
    EXPECT_FALSE(page->m_RewardToasts[0]->GetSceneObject()->ActiveSelf()) << "the clip's end is not run on this path";
    page->OnTouchNext();
    EXPECT_FALSE(Active(page));
    EXPECT_TRUE(OverviewShown(result));
}

TEST_F(GachaResultTest, TheClipsEndShowsAToastPerItemUpToTheToasts) {
    ViewRewardItem drawn = Esper(10104);
    // All five entries have the same id and still fill three toasts, so toasts are not merged by
    // id as the overview's duplicate slots are. Only the first entry has its last value set, which
    // gives toast 0 a different class text from toast 1.
    for (int i = 0; i < 5; ++i) drawn.getItem.push_back({1002001, i + 1, i == 0});
    GachaResult* result = Open({drawn});
    GachaResultEsper* page = result->EsperPage();
    for (int i = 0; i < 600 && !page->IsAnimationEnd(); ++i) Frame();
    ASSERT_EQ(page->m_RewardToasts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(page->m_RewardToasts[i]->GetSceneObject()->ActiveSelf()) << i;
    EXPECT_EQ(page->m_RewardToasts[0]->m_ItemClass->GetText(), TextManager::Instance()->GetBundleText(348027));
    EXPECT_EQ(page->m_RewardToasts[1]->m_ItemClass->GetText(), TextManager::Instance()->GetBundleText(348028));
}

TEST_F(GachaResultTest, TheLayoutComesFromTheFirstListHoldingTheEsperElseTheDefault) {
    auto settings = std::make_shared<GachaResultEsperSettings>();
    // The default keeps the number stored in it, so an esper found in none of the lists gets 3.
    settings->m_DefaultData = {0, 3, {7, 8}};
    // Number comes from the list's place plus one and not from the stored 9 or 0: index 1 gives 2,
    // index 3 gives 4. Esper 10105 is in two lists, and the earlier one supplies its position {1,
    // 2}.
    settings->m_TypeDatas[1] = {{10105, 9, {1, 2}}};
    settings->m_TypeDatas[3] = {{10105, 9, {5, 6}}, {10102, 0, {3, 4}}};
    GachaResultEsperSettings::SetInstance(settings);
    struct Case {
        int Esper, Number;
        engine::Vector2 Position;
    };
    const Case cases[] = {{10105, 2, {1, 2}}, {10102, 4, {3, 4}}, {10104, 3, {7, 8}}};
    for (const Case& c : cases) {
        const auto data = GachaResultEsperSettings::GetSettingData(c.Esper);
        EXPECT_EQ(data.Number, c.Number) << c.Esper;
        EXPECT_EQ(data.StandingPosition.x, c.Position.x) << c.Esper;
        EXPECT_EQ(data.StandingPosition.y, c.Position.y) << c.Esper;
    }
    // The sample file puts 10105 in its second list.
    GachaResultEsperSettings::SetInstance(nullptr);
    EXPECT_EQ(GachaResultEsperSettings::GetSettingData(10105).Number, 2);
}

TEST_F(GachaResultTest, AnEsperPageTakesItsLayoutElementAndTeamAGuidePageTheCommonBackground) {
    // Loads a team's background into a temporary image and copies its sprite name before the image
    // is destroyed.
    auto teamBackground = [](kTEAM_TYPE team) {
        engine::SceneObject* probe = engine::SceneObject::CreateUI("Probe");
        auto* image = probe->AddComponent<engine::Image>();
        ResourcesLoad::UpdateGachaTeamBG(image, team);
        std::string name = SpriteName(image);
        engine::Object::DestroyImmediate(probe);
        return name;
    };
    ASSERT_NE(teamBackground(kTEAM_TYPE::NewTiger), teamBackground(kTEAM_TYPE::None)) << "the sample tells the backgrounds apart";

    // 10105: element 5, team 4, in the sample layouts' second list.
    GachaResult* result = Open({Esper(10105), Guide(20104)});
    GachaResultEsper* esper = result->EsperPage();
    EXPECT_EQ(esper->LayoutNumber(), 2);
    // Only the photo set with the layout's number may be on. The checks below do the same for the
    // element icon and the grade image, so each also fails if a second one is left on.
    for (const auto& photos : esper->m_Photos) EXPECT_EQ(photos.Photos->GetSceneObject()->ActiveSelf(), photos.Num == 2) << photos.Num;
    for (const auto& icon : esper->m_ElementalIcons)
        EXPECT_EQ(icon.Object->ActiveSelf(), icon.Elemental == kELEMENTAL::Control) << static_cast<int>(icon.Elemental);
    for (const auto& image : esper->m_GradeImages) EXPECT_EQ(image.Root->ActiveSelf(), image.Grade == kGRADE::SSR);
    EXPECT_EQ(SpriteName(esper->m_TeamBackground.Get()), teamBackground(kTEAM_TYPE::NewTiger));
    EXPECT_EQ(esper->m_EsperNameUppercase->GetText().find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // An empty name holds no lower-case letters either and would pass the check above.
    EXPECT_FALSE(esper->m_EsperNameUppercase->GetText().empty());

    // Sent straight to the screen, NextResult leaves the page although its clip has not ended. A
    // touch at this moment would only have jumped to the clip's end.
    result->Notify(GachaResult::kNOTIFY::NextResult);
    GachaResultGuide* guide = result->GuidePage();
    ASSERT_TRUE(Active(guide));
    EXPECT_EQ(SpriteName(guide->m_TeamBackground.Get()), teamBackground(kTEAM_TYPE::None)) << "whatever the guide's team";
    EXPECT_EQ(guide->m_GradeGraphics[0]->GetColor().b, ColorHelper::HexToColor("#45ACF2").ToColor().b) << "an R guide's colour";
}

TEST_F(GachaResultTest, TheGachaMusicComesBackWhenThePagesOrTheOverviewAreOnTop) {
    GachaResult* result = Open({Esper(10104), Guide(20104)});
    SoundManager* sound = SoundManager::Instance();
    // A music fade starts on the frame after it is asked for.
    auto settle = [] {
        Frame();
        Frame();
    };
    settle();
    // The first turn moves from the esper's page to the guide's and the second from there to the
    // overview. The text only labels a failure.
    for (const char* top : {"the guide's page", "the overview"}) {
        SCOPED_TRACE(top);
        // The music is stopped by hand before each move, so finding it playing later proves that
        // the move brought it back.
        sound->StopBGM();
        settle();
        ASSERT_FALSE(sound->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM)) << "nothing else brings it back";
        result->Notify(GachaResult::kNOTIFY::NextResult);
        EXPECT_FALSE(sound->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM)) << "checked once the frame's updates are done";
        settle();
        EXPECT_TRUE(sound->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM));
    }
}

TEST_F(GachaResultTest, TheStartBackgroundGrowsToCoverTheScreenAndItsDrift) {
    struct Case {
        engine::Vector2 Background, Self, Drift;
        float Scale;
    };
    // The scale is 1 plus the shortfall divided by the background's size, on the axis that lacks
    // the most. In the third case the width fits, but the height needs 720 + 10 and has 700, which
    // gives 30 / 700 + 1. A background with room to spare stays at 1 and is not shrunk.
    const Case cases[] = {
        {{1600, 760}, {1560, 720}, {40, 20}, 1},                 // room enough for the drift
        {{1560, 720}, {1560, 720}, {40, 0}, 40.0f / 1560 + 1},  // short by the drift across
        {{1560, 700}, {1560, 720}, {0, 10}, 30.0f / 700 + 1},   // short by the drift and the height
        {{780, 360}, {1560, 720}, {0, 0}, 2},                    // half the screen, no drift
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GachaStart::CoverScale(c.Background, c.Self, c.Drift), c.Scale, 1e-5f) << c.Background.x << "x" << c.Background.y;
}

} // namespace result_test
