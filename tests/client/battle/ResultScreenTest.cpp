/*
 * Opens the battle result screen for won and lost stages and checks what it shows and where its
 * buttons lead. Open sets the current stage, creates the screen and hands it the account as it was
 * before the battle; the account after the battle has to be in place by then, through SetAccount.
 * Defeat tests first build a party with DefeatParty and put its table rows back with RestoreRows.
 * Tests that open several screens in a loop reset the scene or destroy the screen between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "client/app/SceneLoader.h"
#include "client/battle/BattleFixture.h"
#include "client/battle/UIBattleHudMissionSlot.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Time.h"

namespace {

// The result screen of the sample stages, opened as the result state opens it.
class ResultScreenTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadBundleTexts();
        SceneLoader::RegisterTemplate();
    }
    // 201003's espers at these levels, each with a guide and of `element` through its own
    // copy of its actor row, kept in `rows`; empty when the battle has another party size.
    std::vector<UnitBase*> DefeatParty(const std::vector<int>& levels, kELEMENTAL element,
                                       std::vector<std::unique_ptr<ActorData>>& rows) {
        CreateUnits(201003, {10101, 10102, 10105, 10107});
        std::vector<UnitBase*> party = Characters().GetAllUnitIsPlayer(true);
        // An empty result stands for a failed setup; callers assert the size before they use the
        // party.
        if (party.size() != levels.size()) return {};
        for (size_t i = 0; i < party.size(); ++i) {
            party[i]->m_Lv = levels[i];
            party[i]->guideDataInfo = std::make_shared<GuideData>();
            // Actor rows are shared table data, so the element is changed in a copy. The unit
            // holds only a raw pointer to it: rows must outlive that use, and callers run
            // RestoreRows before rows goes away.
            rows.push_back(std::make_unique<ActorData>(*party[i]->actorDataInfo));
            rows.back()->Elemental = element;
            party[i]->actorDataInfo = rows.back().get();
        }
        return party;
    }
    // The table's actor rows back in the party's units.
    static void RestoreRows(const std::vector<UnitBase*>& party) {
        // Looks each row up again by m_Cuid and needs no list of living units, so it works for the
        // fallen too.
        for (UnitBase* unit : party) unit->actorDataInfo = TableManager::Instance()->GetActorData(unit->m_Cuid);
    }
    static UIBattleHudResult* Open(int stageId, bool isWin, const UserInfoData& before = {},
                                   const std::vector<ViewRewardItem>& rewards = {}) {
        // InitData is given no stage, so the current stage is set before the screen is created and
        // filled. A null screen is reported with EXPECT and an if, because gtest's ASSERT macros
        // can't be used in a function that returns a value.
        StoryManager::Instance()->m_CurrentStageData = TableManager::Instance()->GetStageSeqData(stageId);
        UIBattleHudResult* screen = PrefabCreator::CreateBundleSUI<UIBattleHudResult>();
        EXPECT_NE(screen, nullptr);
        if (screen) screen->InitData(isWin, before, rewards);
        return screen;
    }
    static void SetAccount(int level, int exp) {
        auto info = std::make_shared<UserInfoData>();
        info->userId = "sample-battle";
        info->level = level;
        info->exp = exp;
        DataManager::Instance()->UserData()->userInfo = info;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
    static std::string Formatted(int id, int value) { return TextManager::Instance()->GetBundleTextFormating(id, {value}); }
    // Records a star result for a stage through the user data parser. The star text has one
    // character per purpose: 101 means the first and third were met and the second was missed.
    static void StarsOf(int stageId, const std::string& star) {
        platform::JSONNode answer = platform::JSONNode::Parse(
            R"({"stageList": [{"tid": )" + std::to_string(stageId) + R"(, "star": ")" + star + R"(", "starCount": 1, "firstClearDate": 1}]})");
        DataManager::Instance()->ParseToUserData(answer);
    }
};

TEST_F(ResultScreenTest, TheExperienceGaugeFillsWrapsOnceAtALevelUpAndOpensThePopupAtTheEnd) {
    struct Case {
        const char* what;
        int beforeExp;
        int afterLevel, afterExp;  // level 5 needs 1000, level 6 needs 1200
        int gained;
        float endFill;
    };
    // In the first case 1000 - 400 = 600 finishes level 5 and the other 200 of the 800 land in
    // level 6, so the gauge ends at 200 / 1200, about 0.17. The second stays in level 5: 400 + 100
    // = 500 of 1000, a gauge of 0.5.
    const Case cases[] = {
        {"400 of 1000 and 800 gained: level 6 with 200", 400, 6, 200, 800, 200.0f / 1200},
        {"400 of 1000 and 100 gained", 400, 5, 500, 100, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account already holds the values after the battle. The old ones reach the screen
        // only through before, and the gauge starts from them: 400 / 1000 = 0.4 in both cases.
        SetAccount(c.afterLevel, c.afterExp);
        UserInfoData before;
        before.level = 5;
        before.exp = c.beforeExp;
        UIBattleHudResult* screen = Open(101002, true, before);
        ASSERT_NE(screen, nullptr);
        EXPECT_NEAR(screen->m_ImageOfExpGauge->FillAmount(), 0.4f, 1e-4);
        EXPECT_EQ(Text(screen->m_TextOfLevel), "5");
        EXPECT_EQ(Text(screen->m_TextOfGetExp), Formatted(UIBattleHudResult::kADDED_EXP_FORMAT, 0));
        // What is still missing after the battle, shown before the first frame runs: 1200 - 200 =
        // 1000 for the level-up, 1000 - 500 = 500 otherwise.
        const int next = (c.afterLevel == 6 ? 1200 : 1000) - c.afterExp;
        EXPECT_EQ(Text(screen->m_TextOfNextExp), Formatted(UIBattleHudResult::kNEXT_LEVEL_FORMAT, next));

        // Frame by frame: the level text turns once, the gauge only rises between and after.
        float last = screen->m_ImageOfExpGauge->FillAmount();
        int turns = 0;
        std::string level = "5";
        bool popupEarly = false;
        for (int i = 0; i < 40 && screen->m_TweenProgress < 1; ++i) {
            Frame(kFRAME);
            // Looks only at frames strictly inside the tween: the popup may open as it ends, not
            // while the gauge is still moving.
            popupEarly |= screen->m_TweenProgress > 0 && screen->m_TweenProgress < 1 &&
                          UIInstanceManager::Instance()->GetObject<UserLevelUPPopup>() != nullptr;
            const float fill = screen->m_ImageOfExpGauge->FillAmount();
            // In the frame where the level changes the gauge may drop, as it starts over in the
            // new level. In other frames it may not fall; the small margin is for float rounding.
            if (Text(screen->m_TextOfLevel) != level) {
                ++turns;
                level = Text(screen->m_TextOfLevel);
            } else {
                EXPECT_GE(fill + 1e-5f, last);
            }
            // The wrap must not show a full gauge: the fill goes from below 1 straight to a share
            // of the new level.
            EXPECT_LT(fill, 1.0f);
            last = fill;
        }
        RunFor(0.5);
        EXPECT_FALSE(popupEarly);
        EXPECT_EQ(turns, c.afterLevel > 5 ? 1 : 0);
        EXPECT_EQ(Text(screen->m_TextOfLevel), std::to_string(c.afterLevel));
        EXPECT_NEAR(screen->m_ImageOfExpGauge->FillAmount(), c.endFill, 1e-3);
        EXPECT_EQ(Text(screen->m_TextOfGetExp), Formatted(UIBattleHudResult::kADDED_EXP_FORMAT, c.gained));
        // Progress returns to 0 once the tween is over, so a value of 0 can't tell a finished
        // tween from one not yet started.
        EXPECT_FLOAT_EQ(screen->m_TweenProgress, 0);
        EXPECT_EQ(UIInstanceManager::Instance()->GetObject<UserLevelUPPopup>() != nullptr, c.afterLevel > 5);
        // A popup left over from the level-up case would be found by the next case, which expects
        // none.
        UIInstanceManager::Instance()->Destroy<UserLevelUPPopup>();
        UIInstanceManager::Instance()->Destroy<UIBattleHudResult>();
        Frame(kFRAME);
    }
}

TEST_F(ResultScreenTest, TheRecommendedElementsAreTheMostCommonWeaknessesTiesToTheLowerElement) {
    using E = kELEMENTAL;
    struct Case {
        int stageId;
        std::vector<kELEMENTAL> elements;
    };
    // 201003: Enforce 3, Nature 3, Damaged 2, Control 2, Mutation 1, Handling 1.
    const Case cases[] = {
        {201003, {E::Enforce, E::Nature, E::Damaged}},
        {101005, {E::Damaged, E::Mutation, E::Control}},
        {101002, {E::Enforce, E::Nature, E::Damaged}},
        {999999, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UIBattleHudResult::RecommendElementals(c.stageId), c.elements) << c.stageId;
}

TEST_F(ResultScreenTest, TheDefeatViewComparesLevelsAndGivesTheFirstTipThatApplies) {
    // 201003's waves are levels 7, 8 and 9: recommended 8.
    struct Case {
        const char* what;
        int partyLevel;
        bool oneWithoutGuide;
        kELEMENTAL element;  // of every esper
        const char* colour;
        int tip;
    };
    // Each case but the last leaves exactly one thing to fault. The recommended level is (7 + 8 +
    // 9) / 3 = 8, and a party at 8 is not below it, so the number stays white.
    const Case cases[] = {
        {"below the recommended level", 7, false, kELEMENTAL::Enforce, "#E10000", UIBattleHudResult::kTIP_LEVEL},
        {"an esper without a guide", 8, true, kELEMENTAL::Enforce, "#FFFFFF", UIBattleHudResult::kTIP_GUIDE},
        {"no esper of a recommended element", 9, false, kELEMENTAL::Distortion, "#FFFFFF", UIBattleHudResult::kTIP_ELEMENTAL},
        {"nothing to fault", 8, false, kELEMENTAL::Nature, "#FFFFFF", UIBattleHudResult::kTIP_DEFAULT},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        std::vector<std::unique_ptr<ActorData>> rows;
        const std::vector<UnitBase*> party = DefeatParty(std::vector<int>(4, c.partyLevel), c.element, rows);
        ASSERT_EQ(party.size(), 4u);
        if (c.oneWithoutGuide) party.back()->guideDataInfo.reset();
        UIBattleHudResult* screen = Open(201003, false);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->m_ListOfWinObject.front()->ActiveSelf());
        EXPECT_TRUE(screen->m_ListOfLoseObject.front()->ActiveSelf());
        EXPECT_EQ(Text(screen->m_TextOfRecommendLevel), "8");
        EXPECT_EQ(screen->m_TextOfRecommendLevel->GetColor(), ColorHelper::HexToColor(c.colour).ToColor());
        // Guards the next comparison, which would also hold if both texts were empty.
        EXPECT_FALSE(Bundle(c.tip).empty());
        EXPECT_EQ(Text(screen->m_TextOfTip), Bundle(c.tip));
        for (const auto& slot : screen->m_ListOfElementalSlot) EXPECT_TRUE(slot->GetSceneObject()->ActiveSelf());
        RestoreRows(party);
    }
}

TEST_F(ResultScreenTest, TheDefeatViewsPartyLevelCountsTheFallenEspers) {
    // 201003 recommends level 8; the fallen have left the living list, as the dying state leaves it.
    struct Case {
        const char* what;
        std::vector<int> levels;
        int fallen;  // the last ones
        const char* colour;
        int tip;
    };
    // The first party averages (9 + 9 + 6 + 6) / 4 = 7.5, taken as 7 and so below 8; the two still
    // standing would give 9 and no warning. In the second nobody stands, so an average over the
    // living would have nothing to count, yet the party must still pass as level 9.
    const Case cases[] = {
        {"two standing at 9, two fallen at 6: 7 on average", {9, 9, 6, 6}, 2, "#E10000", UIBattleHudResult::kTIP_LEVEL},
        {"all four fallen at 9", {9, 9, 9, 9}, 4, "#FFFFFF", UIBattleHudResult::kTIP_DEFAULT},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        std::vector<std::unique_ptr<ActorData>> rows;
        const std::vector<UnitBase*> party = DefeatParty(c.levels, kELEMENTAL::Nature, rows);
        ASSERT_EQ(party.size(), 4u);
        // With 4 members and 2 fallen this starts at index 2, the two at level 6. The party vector
        // is a copy of the living list, so it still holds them after their removal and RestoreRows
        // reaches them.
        for (size_t i = party.size() - static_cast<size_t>(c.fallen); i < party.size(); ++i) {
            Characters().RefreshAliveState(party[i]);
            Characters().SetUnitRemove(party[i]);
        }
        ASSERT_EQ(Characters().GetAllUnitIsPlayer(true).size(), party.size() - static_cast<size_t>(c.fallen));
        UIBattleHudResult* screen = Open(201003, false);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_TextOfRecommendLevel->GetColor(), ColorHelper::HexToColor(c.colour).ToColor());
        EXPECT_EQ(Text(screen->m_TextOfTip), Bundle(c.tip));
        RestoreRows(party);
    }
}

TEST_F(ResultScreenTest, MissionSlotsShowThePurposesStarsAndGoBackToTheirPoolForTheNextScreen) {
    using kTYPE = UIBattleHudMissionSlot::kTYPE;
    struct Case {
        int stageId;
        const char* star;
        std::vector<kTYPE> types;
    };
    // A 0 in the star text turns its slot Off; a 1 gives Normal or Hard, depending on the stage.
    const Case cases[] = {
        {101002, "101", {kTYPE::Normal, kTYPE::Off, kTYPE::Normal}},
        {102002, "110", {kTYPE::Hard, kTYPE::Hard, kTYPE::Off}},
    };
    SetAccount(10, 0);
    UserInfoData before;
    before.level = 10;
    std::set<engine::SceneObject*> firstSlots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        StarsOf(c.stageId, c.star);
        std::shared_ptr<UserStageDataNew::stageInfo> record;
        ASSERT_TRUE(DataManager::Instance()->TryGetStageClearData(c.stageId, record));
        ASSERT_EQ(record->GetStar().size(), c.types.size());
        ASSERT_NE(TableManager::Instance()->GetBattlePurposeData(1), nullptr);
        UIBattleHudResult* screen = Open(c.stageId, true, before);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->m_ListOfMissionSlot.size(), c.types.size());
        std::set<engine::SceneObject*> slots;
        for (size_t i = 0; i < c.types.size(); ++i) {
            UIBattleHudMissionSlot* slot = screen->m_ListOfMissionSlot[i];
            EXPECT_EQ(slot->m_Type, c.types[i]) << i;
            // The type is set at once, but none of the three looks is active until the show clip's
            // star event reaches the slot.
            EXPECT_FALSE(slot->m_ObjectOfNormal->ActiveSelf());
            EXPECT_FALSE(slot->m_ObjectOfHard->ActiveSelf());
            EXPECT_FALSE(slot->m_ObjectOfOff->ActiveSelf());
            slots.insert(slot->GetSceneObject());
        }
        // The show clip's star events, 0.6 s to 0.9 s in, play each slot's clip of its type.
        RunFor(0.95);
        for (UIBattleHudMissionSlot* slot : screen->m_ListOfMissionSlot) {
            const std::string& clip = slot->m_Type == kTYPE::Hard     ? slot->kMISSION_HARD
                                      : slot->m_Type == kTYPE::Normal ? slot->kMISSION_NORMAL
                                                                      : slot->kMISSION_OFF;
            EXPECT_TRUE(slot->m_Animation->IsPlaying(clip)) << clip;
        }
        // Slots are compared by address, without regard to order. Destroying the first screen has
        // to return its slots to the pool for the second to get the very same objects.
        if (firstSlots.empty()) firstSlots = slots;
        else EXPECT_EQ(slots, firstSlots) << "the second screen took new slots";
        UIInstanceManager::Instance()->Destroy<UIBattleHudResult>();
        Frame(kFRAME);
    }
}

TEST_F(ResultScreenTest, TheExitsActOnceAfterAWonStagesClosingStoryAndTheProloguePassesStraightThrough) {
    struct Case {
        const char* what;
        int stageId;
        bool isWin;
        bool story;  // the closing story plays before the lobby
    };
    const int prologue = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    const Case cases[] = {
        {"the prologue", prologue, true, false},
        {"a won stage with a closing story", 101005, true, true},
        {"a lost stage with a closing story", 101005, false, false},
        {"a won stage without one", 101002, true, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        SetAccount(10, 0);
        UserInfoData before;
        before.level = 10;
        SceneLoader* loader = SceneLoader::Instance();
        UIBattleHudResult* screen = Open(c.stageId, c.isWin, before);
        ASSERT_NE(screen, nullptr);
        if (c.stageId == prologue) {
            // Nothing is shown: the closing story, then the lobby with the first chapter's map, load.
            EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
            EXPECT_TRUE(loader->IsLoading());
            const StageSeqData* row = TableManager::Instance()->GetStageSeqData(prologue);
            ASSERT_NE(row, nullptr);
            // The checks follow the stage row: without a closing story file the lobby's callback
            // is registered at once, with one it has to wait for the story to end.
            EXPECT_EQ(StoryManager::Instance()->IsPlayingStory(), !row->DirectionFile2.empty());
            if (row->DirectionFile2.empty()) {
                EXPECT_EQ(loader->SceneLoadEndCallback.Count(), 1u);
                continue;
            }
            EXPECT_EQ(StoryManager::Instance()->StoryFile(), row->DirectionFile2);
            // Lets the load already under way finish, within 600 frames at most. Only then is the
            // story ended by hand, so the load seen afterwards is a new one.
            for (int i = 0; i < 600 && loader->IsLoading(); ++i) Frame();
            StoryManager::Instance()->TriggerStoryEndCallback();
            EXPECT_TRUE(loader->IsLoading());
            EXPECT_EQ(loader->SceneLoadEndCallback.Count(), 1u);
            continue;
        }
        EXPECT_TRUE(screen->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(loader->IsLoading());
        // Three exits in a row, by two different handlers: the first starts the scene change and
        // the others must do nothing. One that got through would show as a callback count above 1.
        screen->OnTouchGameEnd();
        screen->OnTouchGameEnd();
        screen->OnTouchGoCharacterInformation();
        EXPECT_TRUE(screen->m_IsStartedSceneLoading);
        EXPECT_EQ(StoryManager::Instance()->IsPlayingStory(), c.story);
        // Before the story ends nothing is registered for the lobby; else exactly one reopen.
        EXPECT_EQ(loader->SceneLoadEndCallback.Count(), c.story ? 0u : 1u);
        // The lobby loads, or the story's own scene.
        EXPECT_TRUE(loader->IsLoading());
        // Only the won stage 101005 goes on from here: its lobby callback must be missing until
        // the story ends and then be there once.
        if (!c.story) continue;
        EXPECT_EQ(StoryManager::Instance()->StoryFile(), "Story_101005_End");
        for (int i = 0; i < 600 && loader->IsLoading(); ++i) Frame();
        StoryManager::Instance()->TriggerStoryEndCallback();
        EXPECT_TRUE(loader->IsLoading());
        EXPECT_EQ(loader->SceneLoadEndCallback.Count(), 1u);
    }
}

} // namespace
