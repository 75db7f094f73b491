/*
 * Tests the promotion screen from its chart of cores to the request it sends and the effects that
 * play on the answer. The fixture stores an esper in the user's data and opens the screen on that
 * same record, while a scripted network holds requests back until a test answers them. Level,
 * promotion and owned items together decide whether the button is locked. On success the screen
 * runs a timed chain of effects, opens the result popup and closes itself; on an error it stays
 * and accepts another touch. Tests that open the screen repeatedly destroy it and run a frame in
 * between.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/foundation/core/Constants.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "support/ScriptedNetwork.h"

namespace {

constexpr int kPROMOTION_GOLD = 1001001;
constexpr int kPROMOTION_MATERIAL = 120106;

// Esper 10101 follows level-limit row 1: caps 20, 30, 40, 50; reaching step 1
// costs 10000 gold and 5 of 120106, step 2 20000 and 10, step 3 40000 and 20.
class CharacterPromotionTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        CharacterPromotion::RegisterTemplate();
        CharacterGrowthPopup::RegisterTemplate();
        // Requests now wait in Pending() until a test calls Answer, so the state between the touch
        // and the reply can be examined.
        m_Network.HoldRequests();
    }
    void TearDown() override {
        // The censorship setting is static and outlives a test, so the callback one test installs
        // is cleared here before the next one runs.
        Constants::SetCensorshipSetting({});
        UIInstanceManager::Instance()->Destroy<GuidingStory>();
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterPromotion>();
        Frame();
        engine::Log::SetEchoToStderr(true);
        PopupTest::TearDown();
    }

    // The record goes into the user's list under its tid, replacing an earlier one, and the same
    // pointer is returned for the screen. User data and screen therefore share one object, and a
    // server answer has an entry with this id to land on.
    static std::shared_ptr<UserEsperData> Esper(int level, int promotion) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->esperId = "E1";
        esper->level = level;
        esper->promotion = promotion;
        esper->skillLevel = {1, 1, 1, 1};
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[esper->tid] = esper;
        return esper;
    }
    CharacterPromotion* Open(std::shared_ptr<UserEsperData> esper) {
        PrefabCreator::CreateBundleSUI<CharacterPromotion>([esper](CharacterPromotion* screen) { screen->UpdateUI(esper); });
        return Get<CharacterPromotion>();
    }
    // Steps count from 1 and slots from 0. Step 0 must not be passed: the cast turns -1 into a
    // huge index and at() throws.
    static CharacterPromotionCoreSlot* Core(CharacterPromotion* screen, int step) {
        return screen->m_ListOfPromotionSlots.at(static_cast<size_t>(step - 1)).Get();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
    static engine::Color LineColour(CharacterPromotion* screen, int line) {
        return screen->m_PreviewLines.at(static_cast<size_t>(line))->GetComponent<engine::Image>()->GetColor();
    }
    static CharacterInformationUpgradeMaterialSlot* Material(CharacterPromotion* screen, int index) {
        return screen->m_RightTab->m_ListOfItemSlot.at(static_cast<size_t>(index)).Get();
    }
    static std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }

    // As a member of the fixture it is built before SetUp and destroyed after TearDown, so it is
    // there for as long as any screen can send.
    ScriptedNetwork m_Network;
};

TEST_F(CharacterPromotionTest, TheChartOpensTheCoresUpToTheStepAndTheEpisodesItsStepsReached) {
    struct Case {
        const char* Name;
        int Level, Promotion;
        bool CoresDrawn;
    };
    // Below the cap the cores keep the template's closed look; lines and previews follow the step.
    for (const Case& c : {Case{"at the cap", 40, 2, true}, Case{"below the cap", 35, 2, false}}) {
        SCOPED_TRACE(c.Name);
        CharacterPromotion* screen = Open(Esper(c.Level, c.Promotion));
        ASSERT_NE(screen, nullptr);
        for (int step = 1; step <= 6; ++step) {
            CharacterPromotionCoreSlot* core = Core(screen, step);
            // The row has three steps: cores 4 to 6 stay closed, 5 and 6 even past any level.
            const bool open = c.CoresDrawn && step <= 3;
            EXPECT_EQ(Shown(core->m_ObjectOfOn), open) << step;
            EXPECT_EQ(Shown(core->m_ObjectOfOff), !open) << step;
            // The activated mark belongs to the next step alone: promotion 2 marks core 3, and
            // cores 1 and 2 are merely open.
            EXPECT_EQ(Shown(core->m_ObjectOfActivated), c.CoresDrawn && step == 3) << step;
        }
        if (c.CoresDrawn) {
            EXPECT_TRUE(Shown(Core(screen, 1)->m_ActivateBottomRight));
            EXPECT_TRUE(Shown(Core(screen, 2)->m_ActivateTopRight));
            // Core 5 stays closed, yet one of its connectors is on and the other off, so a
            // connector does not depend on its core being open.
            EXPECT_TRUE(Shown(Core(screen, 5)->m_ActivateBottomLeft));
            EXPECT_FALSE(Shown(Core(screen, 5)->m_ActivateTopRight));
        }
        ASSERT_EQ(screen->m_ConnectLines.size(), 5u);
        // Promotion 2 turns on the first two of the five lines, in both cases, since the lines do
        // not look at the level.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(screen->m_ConnectLines[static_cast<size_t>(i)]), i < 2) << "line " << i;
        // At promotion 2 the first episode is playable and the other two are still locked.
        EXPECT_FALSE(Shown(screen->m_PreviewSlotsLock[0]));
        EXPECT_TRUE(Shown(screen->m_PreviewSlotsPlay[0]));
        for (int e : {1, 2}) {
            EXPECT_TRUE(Shown(screen->m_PreviewSlotsLock[static_cast<size_t>(e)])) << "episode " << e + 1;
            EXPECT_FALSE(Shown(screen->m_PreviewSlotsPlay[static_cast<size_t>(e)])) << "episode " << e + 1;
        }
        for (int line : {0, 1}) EXPECT_EQ(LineColour(screen, line), CharacterPromotion::kON.ToColor()) << line;
        for (int line : {2, 3}) EXPECT_EQ(LineColour(screen, line), CharacterPromotion::kOFF.ToColor()) << line;
        UIInstanceManager::Instance()->Destroy<CharacterPromotion>();
        Frame();
    }
}

TEST_F(CharacterPromotionTest, ThePreviewsShowTheEspersPicturesOrTheCommonOnesWhenCensored) {
    for (bool censored : {false, true}) {
        // The flag is captured by value because the callback is kept by Constants beyond this
        // statement; a reference would dangle once the loop moved on.
        Constants::SetCensorshipSetting([censored] { return censored; });
        CharacterPromotion* screen = Open(Esper(20, 0));
        ASSERT_NE(screen, nullptr);
        for (int e = 1; e <= 3; ++e) {
            // For episode 2 this gives Scene_GuidingStory_10101_2, or
            // Scene_GuidingStory_Common02_IsPrevent when censored. The check searches for it
            // within the sprite's name, so anything around it does not matter.
            const std::string expected = censored ? "Scene_GuidingStory_Common0" + std::to_string(e) + "_IsPrevent"
                                                  : "Scene_GuidingStory_10101_" + std::to_string(e);
            EXPECT_NE(SpriteName(screen->m_PreviewImage[static_cast<size_t>(e - 1)].Get()).find(expected), std::string::npos)
                << "episode " << e << (censored ? " censored" : "");
        }
        UIInstanceManager::Instance()->Destroy<CharacterPromotion>();
        Frame();
    }
}

TEST_F(CharacterPromotionTest, TheCostOfTheNextStepColoursWhatIsShortAndLocksTheButton) {
    struct Case {
        const char* Name;
        int Gold, Materials;
        // The two flags are separate because a lack of cores locks the button but leaves the gold
        // text white; only missing gold turns it red.
        bool GoldShort, Locked;
    };
    const Case cases[] = {
        {"exactly enough", 10000, 5, false, false},
        {"one gold short", 9999, 5, true, true},
        {"one material short", 10000, 4, false, true},
    };
    const engine::Color red = ColorHelper::HexToColor("#D93131", 255).ToColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetItem(kPROMOTION_GOLD, c.Gold);
        SetItem(kPROMOTION_MATERIAL, c.Materials);
        CharacterPromotion* screen = Open(Esper(20, 0));
        ASSERT_NE(screen, nullptr);
        CharacterPromotionRightTab* tab = screen->m_RightTab.Get();
        ASSERT_TRUE(Shown(tab->m_ObjectOfCost));
        EXPECT_EQ(tab->m_TextOfCost->GetText(), "10000");
        EXPECT_EQ(tab->m_TextOfCost->GetColor(), c.GoldShort ? red : engine::Color::White());
        CharacterInformationUpgradeMaterialSlot* slot = Material(screen, 0);
        ASSERT_TRUE(slot->IsShown());
        // The cost group lists gold first, but the screen shows gold in its own cost label. The
        // cores therefore land in slot 0 here, not in slot 1 as in the preview popup.
        EXPECT_EQ(slot->Data()->tid, kPROMOTION_MATERIAL);
        EXPECT_EQ(slot->CountText(), Formatted(c.Materials < 5 ? 311007 : 51100, {c.Materials, 5}));
        EXPECT_FALSE(Material(screen, 1)->IsShown()) << "the gold entry takes no slot";
        EXPECT_EQ(tab->IsLocked(), c.Locked);
        // The handler is called directly, so a locked button has to be refused by the handler
        // itself and not just by its look.
        tab->OnTouchPromotion();
        EXPECT_EQ(m_Network.Pending().size(), c.Locked ? 0u : 1u) << "a locked button sends nothing";
        // Answering with an error settles the pending request without promoting the esper, so the
        // next case starts with an empty queue.
        if (!c.Locked) m_Network.Answer("", true);
        UIInstanceManager::Instance()->Destroy<CharacterPromotion>();
        Frame();
    }
}

TEST_F(CharacterPromotionTest, AtTheLastStepNothingIsOfferedAndTheButtonStaysLocked) {
    // Gold and cores are plentiful and level 50 is the cap, so the lock can only come from there
    // being no step after the third.
    SetItem(kPROMOTION_GOLD, 100000);
    SetItem(kPROMOTION_MATERIAL, 50);
    CharacterPromotion* screen = Open(Esper(50, 3));
    ASSERT_NE(screen, nullptr);
    CharacterPromotionRightTab* tab = screen->m_RightTab.Get();
    EXPECT_FALSE(Shown(tab->m_ObjectOfCost));
    EXPECT_FALSE(Material(screen, 0)->IsShown());
    EXPECT_TRUE(tab->IsLocked());
}

TEST_F(CharacterPromotionTest, ACoreTouchPreviewsThatStepAndLocksUnlessTheLevelStandsAtItsCap) {
    SetItem(kPROMOTION_GOLD, 100000);
    SetItem(kPROMOTION_MATERIAL, 50);
    // Level 30 is the cap of promotion 1, and the next step's 20000 gold and 10 cores are owned,
    // so the button starts unlocked.
    CharacterPromotion* screen = Open(Esper(30, 1));
    ASSERT_NE(screen, nullptr);
    CharacterPromotionRightTab* tab = screen->m_RightTab.Get();
    EXPECT_FALSE(tab->IsLocked());
    Core(screen, 3)->OnTouch();
    ASSERT_TRUE(tab->Data()->IsPreviewData);
    EXPECT_EQ(tab->Data()->promotion, 3);
    // Nothing follows step 3, so the next cap is given as 0 beside the unchanged level 30.
    EXPECT_EQ(tab->m_EsperPromotionLevel.m_TextOfAfterLevel->GetText(), Formatted(311016, {30, 0}));
    EXPECT_TRUE(tab->IsLocked()) << "level 30 is not step 3's cap";
    Core(screen, 2)->OnTouch();
    EXPECT_EQ(tab->Data()->promotion, 2);
    // A preview of step 2 shows the price of going on from it, 40000 gold for step 3. That is
    // affordable, so the lock comes from the level: 30 is not the cap 40.
    EXPECT_EQ(tab->m_TextOfCost->GetText(), "40000");
    EXPECT_TRUE(tab->IsLocked());
    Core(screen, 1)->OnTouch();
    EXPECT_EQ(tab->m_EsperPromotionLevel.m_TextOfBeforeLevel->GetText(), Formatted(311015, {30, 30}));
    EXPECT_EQ(tab->m_EsperPromotionLevel.m_TextOfAfterLevel->GetText(), Formatted(311016, {30, 40}));
    EXPECT_FALSE(tab->IsLocked()) << "level 30 is step 1's cap and the cost is owned";
    tab->OnTouchPromotion();
    // The panel is bound to preview data at this point, yet the request must still carry the id of
    // the real esper.
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending()[0]), "/api/v1/esper/promotionUp");
    EXPECT_EQ(ScriptedNetwork::Body(m_Network.Pending()[0])["esperId"].Value(), "E1") << "always the bound esper";
}

TEST_F(CharacterPromotionTest, ASuccessPlaysTheEffectsInTurnThenShowsTheResultAndCloses) {
    struct Case {
        int Level, Promotion;
    };
    // Promotion 0 is the special case: there is no core and no line to leave from, so only the end
    // effect on core 1 plays, at the same moment as otherwise.
    for (const Case& c : {Case{30, 1}, Case{20, 0}}) {
        SCOPED_TRACE(c.Promotion);
        SetItem(kPROMOTION_GOLD, 100000);
        SetItem(kPROMOTION_MATERIAL, 50);
        CharacterPromotion* screen = Open(Esper(c.Level, c.Promotion));
        ASSERT_NE(screen, nullptr);
        screen->m_RightTab->OnTouchPromotion();
        // The second touch comes while the first request is unanswered and must not send another.
        screen->m_RightTab->OnTouchPromotion();
        ASSERT_EQ(m_Network.Pending().size(), 1u) << "one request in flight";
        EXPECT_TRUE(screen->m_RightTab->IsLocked());
        const int p = c.Promotion;
        // The reply repeats the esper with its promotion raised by one, the way the server reports
        // the new state.
        m_Network.Answer(R"({"esperList":[{"esperId":"E1","tid":10101,"level":)" + std::to_string(c.Level) + R"(,"promotion":)" +
                         std::to_string(p + 1) + R"(,"skillLevel":[1,1,1,1]}]})");
        // The check on the step comes first because for promotion 0 there is no core to look up;
        // the line check below guards against -1 for the same reason.
        const auto startPlaying = [&](int step) { return step >= 1 && Core(screen, step)->m_Start->IsPlaying(); };
        const auto endPlaying = [&](int step) { return Core(screen, step)->m_End->IsPlaying(); };
        const auto linePlaying = [&](int line) {
            if (line < 0) return false;
            engine::SceneObject* effect = screen->m_ConnectLinesEffect[static_cast<size_t>(line)].Get();
            // The true argument includes inactive children in the search, so a particle system
            // that has not been switched on is still found.
            return effect->ActiveSelf() && effect->GetComponentInChildren<engine::ParticleSystem>(true)->IsPlaying();
        };
        // Looked at halfway between the moments 0, 0.2, 0.5 and 0.8 s after the answer.
        Run(0.1f);
        EXPECT_EQ(startPlaying(p), p >= 1) << "the start effect of the step left";
        EXPECT_FALSE(linePlaying(p - 1));
        EXPECT_FALSE(endPlaying(p + 1));
        // This makes 0.3 s in total, past the line effect at 0.2 and before the end effect at 0.5.
        // The next two runs reach 0.6 and 0.9 s.
        Run(0.2f);
        EXPECT_EQ(linePlaying(p - 1), p >= 1) << "the line into the step left";
        EXPECT_FALSE(endPlaying(p + 1));
        Run(0.3f);
        EXPECT_TRUE(endPlaying(p + 1)) << "the end effect of the step reached";
        EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
        Run(0.3f);
        CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_EsperPromotionPopup);
        // The result popup is already open at this point; the screen behind it is only expected to
        // be gone after one more frame.
        Frame();
        EXPECT_EQ(Get<CharacterPromotion>(), nullptr) << "the screen closes behind the result";
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        Frame();
    }
}

TEST_F(CharacterPromotionTest, AnErrorUnlocksTheButtonAndChangesNothing) {
    SetItem(kPROMOTION_GOLD, 100000);
    SetItem(kPROMOTION_MATERIAL, 50);
    CharacterPromotion* screen = Open(Esper(20, 0));
    ASSERT_NE(screen, nullptr);
    screen->m_RightTab->OnTouchPromotion();
    m_Network.Answer("", true);
    EXPECT_FALSE(screen->m_RightTab->IsLocked());
    EXPECT_FALSE(screen->IsRequested());
    // A success would have opened the popup after 0.8 s, so waiting a full second shows that no
    // chain was started.
    Run(1.0f);
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
    ASSERT_NE(Get<CharacterPromotion>(), nullptr);
    EXPECT_FALSE(Core(screen, 1)->m_End->IsPlaying());
    screen->m_RightTab->OnTouchPromotion();
    // The answered request has left the queue, so the one counted here is the new one.
    EXPECT_EQ(m_Network.Pending().size(), 1u) << "a new request may go out";
}

TEST_F(CharacterPromotionTest, TheStoryButtonOpensTheEspersGuidingStoryAsTheCharacterScreensAndHomeCloses) {
    RegisterScreenTemplate<GuidingStory>();
    CharacterPromotion* screen = Open(Esper(20, 0));
    ASSERT_NE(screen, nullptr);
    screen->OnTouchGuidingStory();
    GuidingStory* story = Get<GuidingStory>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->CallType(), GuidingStory::kCALL_TYPE::CharacterInformation);
    ASSERT_NE(story->Esper(), nullptr);
    EXPECT_EQ(story->Esper()->Index, 10101);
    // The story is removed first, so that the home touch is tested on the promotion screen by
    // itself.
    UIInstanceManager::Instance()->Destroy<GuidingStory>();
    screen->OnTouchHome();
    Frame();
    EXPECT_EQ(Get<CharacterPromotion>(), nullptr);
}

TEST_F(CharacterPromotionTest, ACostGroupWithoutGoldHidesTheCostAndLocksOnTheMaterialsAlone) {
    // The sample's scripts with the first promotion costing cores only.
    const std::filesystem::path root = std::filesystem::path(BRACKWEN_SOURCE_DIR) / "content/sample/packs/scripts";
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Directories and files of other kinds are passed over; each JSON file becomes one entry
        // of the bundle.
        if (entry.path().extension() != ".json") continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        // The source path has to be built before the next line, because replace_extension changes
        // relative in place and would strip the .json that reading needs.
        // Scripts/Table/CostGroup.json becomes the entry Scripts/Table/CostGroup.
        const std::string source = (std::filesystem::path("content/sample/packs/scripts") / relative).generic_string();
        const std::string path = relative.replace_extension("").generic_string();
        files.emplace_back(path, path == "Scripts/Table/CostGroup" ? R"([{"Index": 1001, "Item": [{"Index": 120106, "Qty": 5}]}])"
                                                                    : testpacks::ReadSource(source));
    }
    // The tables are replaced before any screen opens, so the screens below read the changed cost
    // group.
    LoadBundles(files);
    // With no gold at all, a screen that still asked for some would be locked in both passes.
    SetItem(kPROMOTION_GOLD, 0);
    for (int owned : {5, 4}) {
        SetItem(kPROMOTION_MATERIAL, owned);
        CharacterPromotion* screen = Open(Esper(20, 0));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Shown(screen->m_RightTab->m_ObjectOfCost)) << owned;
        EXPECT_TRUE(Material(screen, 0)->IsShown()) << owned;
        EXPECT_EQ(screen->m_RightTab->IsLocked(), owned < 5) << "no gold is needed, so " << owned << " cores decide";
        UIInstanceManager::Instance()->Destroy<CharacterPromotion>();
        Frame();
    }
}

} // namespace
