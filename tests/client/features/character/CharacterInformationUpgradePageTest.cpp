/*
 * Drives the character upgrade page and the popups that follow it through their touch handlers,
 * with table data behind them and a scripted network in front. A test stores an esper in the user
 * data, opens the screen, binds the page to the level-up or the skill face, then touches slots and
 * the upgrade button. Upgrade requests are held until the test answers them, and the answer
 * decides which popup or callback comes next. Stock has to be set before the page is bound, and
 * popups left open are destroyed before the next test. The later tests open the growth and story
 * popups directly, without the page.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/GuidingStoryConnectPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/core/Log.h"
#include "platform/Format.h"
#include "support/ScriptedNetwork.h"

namespace {

using kVALID_SKILLUP = CharacterInformationUpgradePage::kVALID_SKILLUP;
constexpr int kGOLD = 1001001;
// The item of the first slot. At 100 a piece it keeps the sums easy: 5 pieces are 500 experience.
constexpr int kEXP_1 = 120103; // grade slot 1: 100 experience
constexpr int kSKILL_MATERIAL = 120101;

// Esper 10101 (grade 5, level-limit row 1: caps 20, 30, 40, 50); grade 5
// reaches level 20 at 22800 experience, level 19 at 20520.
class CharacterInformationUpgradePageTest : public PopupTest {
protected:
    // The log echo goes off after the base setup and comes back in TearDown. Requests are held, so
    // a test can inspect what was sent before it calls Answer. The 100000 gold keeps costs from
    // being what locks the button.
    void SetUp() override {
        PopupTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        CharacterInformation::RegisterTemplate();
        CharacterGridListPopup::RegisterTemplate();
        TipPopup::RegisterTemplate();
        RegisterScreenTemplate<GuidingStory>();
        m_Network.HoldRequests();
        SetItem(kGOLD, 100000);
    }
    // Popups go before the screen, and the extra frame lets the destruction finish while the base
    // fixture is still standing. The base teardown must stay last.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        UIInstanceManager::Instance()->Destroy<GuidingStoryConnectPopup>();
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
        engine::Log::SetEchoToStderr(true);
        PopupTest::TearDown();
    }

    // Builds a record and stores it under its tid. Each call uses tid 10101, so a later call
    // replaces the entry while a page bound earlier still holds the old record; rebind the page
    // after calling it again. exp counts from the start of the current level, not from level 1.
    // skills is indexed from the first skill type, so {1, 3, 1, 1} puts the Active skill at 3.
    static std::shared_ptr<UserEsperData> Esper(int level, int exp = 0, int promotion = 0, int limitBreak = 0,
                                                std::vector<int> skills = {1, 1, 1, 1}) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->esperId = "E1";
        esper->level = level;
        esper->exp = exp;
        esper->promotion = promotion;
        esper->limitBreak = limitBreak;
        esper->skillLevel = std::move(skills);
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[esper->tid] = esper;
        return esper;
    }
    // The screen's own upgrade page, bound to the esper's level-up face.
    CharacterInformationUpgradePage* LevelUpPage(std::shared_ptr<UserEsperData> esper) {
        // The esper argument was built by the caller, so its record is already in the user data
        // when the screen opens here.
        CharacterInformationUpgradePage* page = Page();
        if (page) page->UpdateLevelUp(std::move(esper));
        return page;
    }
    // Opens the whole screen and returns its upgrade tab, switched on by hand but not yet bound to
    // an esper. Returns null when the screen did not come up, which is why callers assert on the
    // result before using it.
    CharacterInformationUpgradePage* Page() {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* s) { s->UpdateUI(); });
        CharacterInformation* screen = Get<CharacterInformation>();
        if (!screen) return nullptr;
        CharacterInformationUpgradePage* page = screen->m_UpgradeTab.Get();
        if (page) page->GetSceneObject()->SetActive(true);
        return page;
    }
    // index counts from 0, while the level-up config rows count from 1. An index out of range
    // throws from at() instead of reading past the list.
    static CharacterInformationUpgradeMaterialSlot* Slot(CharacterInformationUpgradePage* page, int index) {
        return page->m_ListOfItemSlot.at(static_cast<size_t>(index)).Get();
    }
    // Builds the expected "selected of owned" label from the same bundle text, so the checks hold
    // in whatever language the texts are loaded.
    static std::string CountText(int selected, int owned) {
        return TextManager::Instance()->GetBundleTextFormating(51100, {selected, owned});
    }
    static std::string Label(const CharacterInformationUpgradePage* page) { return page->m_TextOfButton->GetText(); }
    static std::string CostText(const CharacterInformationUpgradePage* page) { return page->m_TextOfCost->GetText(); }
    static bool CostShown(const CharacterInformationUpgradePage* page) { return page->m_ObjectOfCost->ActiveSelf(); }

    ScriptedNetwork m_Network;
};

TEST_F(CharacterInformationUpgradePageTest, TheAddingRuleLetsTheLastMaterialPassTheCapAndNothingAfter) {
    // Five are owned, so when the second piece is refused the reason is the level cap and not the
    // stock.
    SetItem(kEXP_1, 5);
    // 30 experience short of level 20.
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(19, 2280 - 30));
    ASSERT_NE(page, nullptr);
    CharacterInformationUpgradeMaterialSlot* slot = Slot(page, 0);
    ASSERT_EQ(slot->Data()->tid, kEXP_1);
    EXPECT_TRUE(page->IsButtonLocked()) << "nothing selected";
    // The esper has 2250 of the 2280 experience that level 19 needs. One piece makes 2350, which
    // is 70 over, and it is still accepted because the cap was not reached before it was added.
    slot->OnTouch();
    EXPECT_EQ(page->SelectedCount(kEXP_1), 1);
    EXPECT_EQ(page->CalculateLevel(), 1);
    EXPECT_TRUE(slot->IsMinusShown());
    EXPECT_EQ(slot->CountText(), CountText(1, 5));
    EXPECT_FALSE(page->IsButtonLocked());
    // With the first piece selected the reckoned level is already 20, so the rule closes and the
    // count stays at 1.
    slot->OnTouch();
    EXPECT_EQ(page->SelectedCount(kEXP_1), 1) << "a second one is refused";
    EXPECT_FALSE(page->IsValidAddItem());
    slot->OnTouchMinus();
    EXPECT_EQ(page->SelectedCount(kEXP_1), 0);
    EXPECT_FALSE(slot->IsMinusShown());

    // At the cap: nothing can be taken, by touch or by the register button.
    page->UpdateLevelUp(Esper(20));
    // The slot pointer outlives the rebinding: UpdateLevelUp refills the same slot objects, so the
    // touch acts on the level 20 esper.
    slot->OnTouch();
    page->OnTouchAutoRegister();
    EXPECT_EQ(page->SelectedCount(kEXP_1), 0);
    EXPECT_EQ(page->CalculateLevelUpCost(), 0);
    EXPECT_FALSE(CostShown(page));
    EXPECT_TRUE(page->IsButtonLocked());
}

TEST_F(CharacterInformationUpgradePageTest, BothFacesShowTheItemsOwnPicturesTheGoldIconAndTheEspersMarks) {
    // Pictures as an item cell draws them.
    const auto itemPicture = [](int item) {
        // Draws the item into a throwaway image through the shared loader and reads back the
        // sprite name, so no picture names are written into the test. The object is destroyed at
        // once to leave nothing in the scene.
        auto* scratch = engine::SceneObject::CreateUI("Scratch")->AddComponent<engine::Image>();
        ResourcesLoad::UpdateItemImage(scratch, item);
        std::string name = SpriteName(scratch);
        engine::Object::DestroyImmediate(scratch->GetSceneObject());
        return name;
    };
    SetItem(kEXP_1, 5);
    std::shared_ptr<UserEsperData> esper = Esper(5);
    CharacterInformationUpgradePage* page = LevelUpPage(esper);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < CharacterInformationUpgradePage::kSLOT_COUNT; ++i) {
        // Rows are numbered from 1, hence i + 1. Column 0 holds the item, and column 3, used by
        // the cost checks further down, holds the gold for one piece.
        const int item = CharacterInformationUpgradePage::GetLevelUpConfigData(i + 1, 0);
        // Without this check a picture that failed to load would give two empty names, and the
        // comparison below would pass.
        EXPECT_FALSE(itemPicture(item).empty()) << item;
        EXPECT_EQ(SpriteName(Slot(page, i)->m_ImageOfItem.Get()), itemPicture(item)) << i;
    }
    // The cost is hidden while nothing is selected, so one piece is taken before the gold icon is
    // checked.
    Slot(page, 0)->OnTouch();
    ASSERT_TRUE(CostShown(page));
    EXPECT_EQ(SpriteName(page->m_ImageOfCost.Get()), itemPicture(kGOLD));
    EXPECT_FALSE(page->m_LevelUpEsperFavorite.m_ObjectOfFavorite->ActiveSelf());
    EXPECT_TRUE(page->m_LevelUpEsperElemental.m_ImageOfElementalIcon->GetSprite() != nullptr);
    // The page works on the shared record and not on a copy, so the mark shows up in the esper the
    // test still holds.
    page->OnTouchFavorit();
    EXPECT_TRUE(esper->isFavorite) << "the stored esper is marked";
    EXPECT_TRUE(page->m_LevelUpEsperFavorite.m_ObjectOfFavorite->ActiveSelf());
    page->OnTouchCost();
    ItemInfoPopup* info = Get<ItemInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_TextOfItemName->GetText(), TextManager::Instance()->GetBundleText(TableManager::Instance()->GetItem(kGOLD)->Index_Name));
    // The fixture's TearDown does not list this popup, so the test removes it here.
    UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();

    // The skill face: the required material's picture, the team, and the preview on the shown skill.
    SetItem(kSKILL_MATERIAL, 100);
    // Binds the same page to its other face. Slot 0, which held an experience item until now, is
    // refilled with the material of the skill row.
    page->UpdateSkill(Esper(30, 0, 1, 0, {1, 3, 1, 1}), kSkillType::Active);
    EXPECT_EQ(SpriteName(Slot(page, 0)->m_ImageOfItem.Get()), itemPicture(Slot(page, 0)->Data()->tid));
    const ActorData* actor = TableManager::Instance()->GetActorData(10101);
    EXPECT_TRUE(page->m_SkillEsperTeam.m_Root->ActiveSelf());
    EXPECT_EQ(page->m_SkillEsperTeam.m_TextOfTeam->GetText(), TextManager::Instance()->GetTeamTypeText(actor->TeamType).value_or(""));
    // value_or turns a missing team text into an empty string, which an empty label would match.
    // This line rules that out.
    EXPECT_FALSE(page->m_SkillEsperTeam.m_TextOfTeam->GetText().empty());
    page->OnTouchSkillPreview();
    CharacterPreviewPopup* preview = Get<CharacterPreviewPopup>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Tab(), CharacterPreviewPopup::kTAB_TYPE::EsperSkill);
    // The pointer form of any_cast gives null on a wrong type, so the test stops here with a clear
    // failure instead of the value form below throwing.
    ASSERT_NE(std::any_cast<kSkillType>(&preview->Parameter()), nullptr);
    EXPECT_EQ(std::any_cast<kSkillType>(preview->Parameter()), kSkillType::Active);
    UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>();
}

TEST_F(CharacterInformationUpgradePageTest, TheRegisterButtonFillsGradeSlotsInOrderAndASecondTouchClears) {
    SetItem(kEXP_1, 3);
    SetItem(120110, 2);
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(1));
    ASSERT_NE(page, nullptr);
    // The register button gets its behaviour from InitButton and its label from UpdateUI, so both
    // run before it is touched.
    page->InitButton();
    page->UpdateUI();
    engine::Text* label = page->m_EsperRegisterExpItemButton.m_Text.Get();
    EXPECT_EQ(label->GetText(), TextManager::Instance()->GetBundleText(310006));
    // All five pieces go in: 3 * 100 + 2 * 500 is 1300 experience, far below the 22800 that level
    // 20 takes, so the stock is the limit here and not the cap.
    page->m_EsperRegisterExpItemButton.OnTouch(page->Data().get());
    EXPECT_EQ(page->SelectedCount(kEXP_1), 3);
    EXPECT_EQ(page->SelectedCount(120110), 2);
    EXPECT_EQ(page->CalculateLevelUpExp(), 3 * 100 + 2 * 500);
    // Item 120110 sits in the fourth slot, so its gold comes from row 4, and its slot is index 3
    // in the check at the end.
    const int gold = 3 * CharacterInformationUpgradePage::GetLevelUpConfigData(1, 3) + 2 * CharacterInformationUpgradePage::GetLevelUpConfigData(4, 3);
    // Guards the cost comparison: if both config lookups gave 0, the test would otherwise compare
    // nothing of value.
    EXPECT_GT(gold, 0);
    EXPECT_EQ(CostText(page), std::to_string(gold));
    EXPECT_EQ(label->GetText(), TextManager::Instance()->GetBundleText(310007));
    // The same button now clears, because a selection exists; its label had already changed from
    // text 310006 to 310007.
    page->m_EsperRegisterExpItemButton.OnTouch(page->Data().get());
    EXPECT_TRUE(page->IsListEmpty());
    EXPECT_FALSE(Slot(page, 3)->IsMinusShown());
}

TEST_F(CharacterInformationUpgradePageTest, AHoldAddsOneATenthThenTwoAndStopsAtWhatIsOwned) {
    SetItem(kEXP_1, 100);
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(1));
    ASSERT_NE(page, nullptr);
    CharacterInformationUpgradeMaterialSlot* slot = Slot(page, 0);
    // The press itself counts as the first pass, before any time has gone by.
    slot->OnTouchDown();
    EXPECT_EQ(page->SelectedCount(kEXP_1), 1) << "one pass at once";
    std::vector<int> gains;
    // Each frame is exactly one press interval long and so yields one pass. With the one taken at
    // once, the 13 passes give 1 + 9 + 4 * 2 = 18 pieces, well inside the 100 owned.
    for (int i = 0; i < 13; ++i) {
        const int before = page->SelectedCount(kEXP_1);
        Frame(CharacterInformationUpgradePage::kPRESS_INTERVAL);
        gains.push_back(page->SelectedCount(kEXP_1) - before);
    }
    // The pass made on touch-down is not in gains, so nine ones here mean ten single passes in all
    // before the step becomes two.
    for (size_t i = 0; i < gains.size(); ++i) EXPECT_EQ(gains[i], i < 9 ? 1 : 2) << "pass " << i + 1;
    slot->OnTouchUp();
    const int held = page->SelectedCount(kEXP_1);
    // One second is several intervals long, so a hold that had survived the release would show up
    // as extra pieces.
    Frame(1.0f);
    EXPECT_EQ(page->SelectedCount(kEXP_1), held) << "released";

    SetItem(kEXP_1, 5);
    page->UpdateLevelUp(Esper(1));
    slot->OnTouchDown();
    // The press takes one and the next four passes take the rest. The remaining passes find
    // nothing left to take, and the count stays at 5 without the touch being released.
    for (int i = 0; i < 10; ++i) Frame(CharacterInformationUpgradePage::kPRESS_INTERVAL);
    EXPECT_EQ(page->SelectedCount(kEXP_1), 5);
    EXPECT_EQ(slot->CountText(), CountText(5, 5));
    EXPECT_EQ(page->CalculateLevelUpExp(), 500);
    EXPECT_EQ(CostText(page), std::to_string(5 * CharacterInformationUpgradePage::GetLevelUpConfigData(1, 3)));
    // 500 experience from level 1 of grade 5: 120 to level 2, 240 more to level 3.
    EXPECT_EQ(page->CalculateLevel(), 2);
}

TEST_F(CharacterInformationUpgradePageTest, ATapOnASlotTakesOneAndAHeldPressRepeatsUntilReleased) {
    SetItem(kEXP_1, 100);
    Esper(1);
    ASSERT_NE(Page(), nullptr);
    // Opened as the screen opens it, over the panels it hides.
    CharacterInformation* screen = Get<CharacterInformation>();
    // Here the screen binds the page itself, unlike in the tests that call UpdateLevelUp, so the
    // path from the screen's level-up button is covered as well.
    screen->UpdateEsper(TableManager::Instance()->GetActorData(10101), true);
    screen->OnLevelUpTouchEvent();
    Run(0.5f);
    CharacterInformationUpgradePage* page = screen->m_UpgradeTab.Get();
    ASSERT_EQ(page->Data()->tid, 10101);
    // The input is aimed at the icon inside the slot, so the touch has to reach the slot's
    // handlers from a child object and past whatever lies over it.
    engine::Transform* icon = Slot(page, 0)->CacheTransform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Ref<engine::SceneObject> target(icon->GetSceneObject());
    ASSERT_TRUE(engine::InputDriver::Tap(target));
    EXPECT_EQ(page->SelectedCount(kEXP_1), 1);
    // Half a second before the hold starts, then one more each tenth.
    ASSERT_TRUE(engine::InputDriver::PressAndHold(target, 1.0f));
    const int held = page->SelectedCount(kEXP_1);
    // The tap left 1 selected. A one-second press spends half a second waiting and has about five
    // tenths left, so 5 to 7 more are allowed, which leaves room for where the frames fall.
    EXPECT_GE(held, 1 + 5);
    EXPECT_LE(held, 1 + 7);
    Run(1.0f);
    EXPECT_EQ(page->SelectedCount(kEXP_1), held) << "the release ends the hold";
}

TEST_F(CharacterInformationUpgradePageTest, TheSkillStateFollowsTheCapsAndLocksTheButton) {
    // Skills cap at 10, each imprint step adds 1, up to 5 more.
    SetItem(kSKILL_MATERIAL, 1000);
    // Level is that of the Normal skill alone; the other three stay at 1. A Label of 0 means the
    // button text is not checked for that case.
    struct Case {
        int Level, LimitBreak;
        kVALID_SKILLUP State;
        bool Locked;
        int Label;
    };
    const Case cases[] = {
        {5, 0, kVALID_SKILLUP::Ok, false, 313002},
        {10, 0, kVALID_SKILLUP::NeedLimitBreak, true, 310012},
        {10, 1, kVALID_SKILLUP::Ok, false, 313002},
        {12, 2, kVALID_SKILLUP::NeedLimitBreak, true, 310012},
        {15, 5, kVALID_SKILLUP::Max, true, 0},
        // The steps never lift the cap past the final one.
        {15, 6, kVALID_SKILLUP::Max, true, 0},
    };
    CharacterInformationUpgradePage* page = Page();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        // The cap is 10 plus the imprint steps, counted up to 5. Level 10 with 0 steps is at its
        // cap of 10, and with 1 step the cap is 11 and the button opens. Level 12 with 2 steps is
        // at 12 again. Level 15 with 5 or 6 steps is at the final 15.
        page->UpdateSkill(Esper(30, 0, 1, c.LimitBreak, {c.Level, 1, 1, 1}), kSkillType::Normal);
        EXPECT_EQ(page->GetValidSkillUp(), c.State) << c.Level << " +" << c.LimitBreak;
        EXPECT_EQ(page->IsButtonLocked(), c.Locked) << c.Level << " +" << c.LimitBreak;
        if (c.Label) {
            EXPECT_EQ(Label(page), TextManager::Instance()->GetBundleText(c.Label));
        }
        // Max alone swaps the material and cost panels for the max panel. A skill that waits for
        // an imprint step still shows what the next level would take, although its button is
        // locked.
        const bool isMax = c.State == kVALID_SKILLUP::Max;
        EXPECT_EQ(page->m_ObjectOfMaxUp->ActiveSelf(), isMax);
        EXPECT_EQ(page->m_ObjectOfMaterial->ActiveSelf(), !isMax);
        EXPECT_EQ(CostShown(page), !isMax);
    }
    page->UpdateSkill(Esper(30, 0, 1, 0, {5, 1, 1, 1}), kSkillType::Normal);
    EXPECT_EQ(Slot(page, 0)->Data()->tid, kSKILL_MATERIAL);
    // The gold of the skill row goes to the cost display, so the second slot stays hidden when the
    // row asks for one material.
    EXPECT_FALSE(Slot(page, 1)->IsShown()) << "gold is no slot";
    // Level 5 is below the cap, so the lock checked next comes from the stock and not from the
    // skill state. The page is bound again to pick up the new count.
    SetItem(kSKILL_MATERIAL, 0);
    page->UpdateSkill(Esper(30, 0, 1, 0, {5, 1, 1, 1}), kSkillType::Normal);
    EXPECT_TRUE(page->IsButtonLocked()) << "short of a material";
}

TEST_F(CharacterInformationUpgradePageTest, ASkillRowWithoutGoldCostsNothingAndStaysLocked) {
    // Swaps in small tables whose one skill row, for level 6, asks for a single material and no
    // gold. The caps match the usual ones, so a level 5 skill is still in the Ok state.
    LoadBundles({{kACTOR, R"([{"Index": 10101, "Type": 1, "Grade": 5, "SkillUpGroup": 10101, "ActorLevelLimitID": 1}])"},
                 {kCONFIG, R"([{"ConfigKey": "Skill_MaxLevel_01", "ConfigValue": [{"Value": 10}, {"Value": 5}]},
                              {"ConfigKey": "Skill_MaxUp_01", "ConfigValue": [{"Value": 1}, {"Value": 5}]}])"},
                 {"Scripts/Table/ActorSkillUp",
                  R"([{"Index": 1, "SkillUpGroup": 10101, "SkillLevel": 6, "NormalAttack": [{"Index": 120101, "Qty": 1}]}])"}});
    // Ten are owned and one is asked for, so a shortage of material cannot be what locks the
    // button.
    SetItem(kSKILL_MATERIAL, 10);
    CharacterInformationUpgradePage* page = Page();
    ASSERT_NE(page, nullptr);
    page->UpdateSkill(Esper(30, 0, 1, 0, {5, 1, 1, 1}), kSkillType::Normal);
    EXPECT_EQ(page->GetValidSkillUp(), kVALID_SKILLUP::Ok);
    EXPECT_EQ(page->CalculateLevelUpCost(), 0);
    EXPECT_FALSE(CostShown(page));
    EXPECT_TRUE(page->IsButtonLocked());
}

TEST_F(CharacterInformationUpgradePageTest, ALevelUpSendsTheCountsAboveZeroAndRoutesItsAnswer) {
    // promotion 0 ends at 20 (a step with more to come), promotion 3 at 50 (the last one).
    struct Case {
        const char* Name;
        int Promotion, Level, NewLevel;
        bool WithRewards, EndCalled, GrowthPopup;
    };
    const Case cases[] = {
        {"below the cap", 0, 1, 5, false, false, true},
        {"at a step's cap", 0, 19, 20, false, true, true},
        {"at the final cap", 3, 49, 50, false, false, true},
        {"no gain, rewards", 0, 5, 5, true, false, false},
    };
    SetItem(kEXP_1, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case opens a new screen, because the last one was destroyed at the end of the loop
        // body.
        CharacterInformationUpgradePage* page = LevelUpPage(Esper(c.Level, 0, c.Promotion));
        ASSERT_NE(page, nullptr);
        int ends = 0;
        // The callback holds a reference to a local of this pass, so the screen that owns it must
        // be destroyed before the pass ends, as happens below.
        page->m_OnUpgradeEndEvent = [&ends] { ++ends; };
        Slot(page, 0)->OnTouch();
        Slot(page, 0)->OnTouch();
        // The second touch comes while the first request is still unanswered and must send nothing
        // more.
        page->OnTouchUpgrade();
        page->OnTouchUpgrade();
        const std::vector<platform::HttpRequest> sent = m_Network.Pending();
        ASSERT_EQ(sent.size(), 1u) << "one request in flight";
        EXPECT_EQ(ScriptedNetwork::Path(sent[0]), "/api/v1/esper/levelUp");
        const platform::JSONNode body = ScriptedNetwork::Body(sent[0]);
        EXPECT_EQ(body["esperId"].Value(), "E1");
        ASSERT_EQ(body["useItemList"].Count(), 1) << "slots at 0 are left out";
        EXPECT_EQ(body["useItemList"][0]["tid"].AsInt(), kEXP_1);
        EXPECT_EQ(body["useItemList"][0]["count"].AsInt(), 2);
        // The level in the answer is what counts. In the first case two pieces are 200 experience,
        // enough for level 2 by the page's own sum, yet the answer says 5 and the page has to
        // follow it.
        const std::string esper = R"({"esperId":"E1","tid":10101,"level":)" + std::to_string(c.NewLevel) +
                                  R"(,"exp":0,"promotion":)" + std::to_string(c.Promotion) + R"(,"skillLevel":[1,1,1,1]})";
        const std::string rewards = c.WithRewards ? R"([{"rewardType":3,"tid":120103,"count":2}])" : "[]";
        m_Network.Answer(R"({"esperList":[)" + esper + R"(],"getItemList":)" + rewards + "}");
        EXPECT_FALSE(page->IsRequested());
        EXPECT_EQ(ends, c.EndCalled ? 1 : 0);
        CharacterGrowthPopup* growth = Get<CharacterGrowthPopup>();
        EXPECT_EQ(growth != nullptr, c.GrowthPopup);
        // No case has both rewards and a level gain, so here the reward popup opens straight away.
        // The order of the two popups is tested separately below.
        EXPECT_EQ(Get<CommonRewardPopup>() != nullptr, c.WithRewards) << "the reward popup waits for the growth popup";
        // When the end event fires, the page is handed over to its listener, so the rebinding is
        // checked just for the other cases.
        if (!c.EndCalled) {
            EXPECT_EQ(page->Data()->level, c.NewLevel) << "rebound to the fresh record";
            EXPECT_TRUE(page->IsListEmpty());
        }
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
    }
}

TEST_F(CharacterInformationUpgradePageTest, TheRewardPopupFollowsTheGrowthPopupsClose) {
    SetItem(kEXP_1, 50);
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(1));
    ASSERT_NE(page, nullptr);
    Slot(page, 0)->OnTouch();
    page->OnTouchUpgrade();
    // The answer carries both a level gain and a reward, so both popups are due and the reward one
    // has to wait.
    m_Network.Answer(R"({"esperList":[{"esperId":"E1","tid":10101,"level":2,"exp":0,"skillLevel":[1,1,1,1]}],
                        "getItemList":[{"rewardType":3,"tid":120103,"count":2}]})");
    CharacterGrowthPopup* growth = Get<CharacterGrowthPopup>();
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);
    // The first touch skips the running clip to its end and the second closes the popup. The frame
    // after them lets the close finish and the reward popup open.
    growth->OnClickWholePopup();
    growth->OnClickWholePopup();
    Frame();
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(Get<CommonRewardPopup>()->Rewards().size(), 1u);
}

TEST_F(CharacterInformationUpgradePageTest, AnErrorAnswerKeepsTheSelection) {
    SetItem(kEXP_1, 50);
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(1));
    ASSERT_NE(page, nullptr);
    Slot(page, 0)->OnTouch();
    Slot(page, 0)->OnTouch();
    page->OnTouchUpgrade();
    // The second argument marks the answer as failed. The request flag has to be cleared on this
    // path too, or the page would refuse all later upgrades.
    m_Network.Answer("", true);
    EXPECT_FALSE(page->IsRequested());
    EXPECT_EQ(page->SelectedCount(kEXP_1), 2);
    EXPECT_EQ(page->Data()->level, 1);
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
    // The two selected pieces are still there, so the upgrade can be sent again without picking
    // them anew. The failed request has left the pending list, so a count of 1 is the new one.
    page->OnTouchUpgrade();
    EXPECT_EQ(m_Network.Pending().size(), 1u) << "a new request may go out";
}

TEST_F(CharacterInformationUpgradePageTest, ASkillUpSendsTheTypeMinusOneAndRebinds) {
    SetItem(kSKILL_MATERIAL, 100);
    CharacterInformationUpgradePage* page = Page();
    ASSERT_NE(page, nullptr);
    std::vector<kSkillType> marked;
    // Records each call, so the check below also shows that the event fired exactly once and
    // before any answer came.
    page->m_OnSkillUpgradeEvent = [&marked](kSkillType type) { marked.push_back(type); };
    page->UpdateSkill(Esper(30, 0, 1, 0, {1, 3, 1, 1}), kSkillType::Active);
    page->OnTouchUpgrade();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(marked, std::vector<kSkillType>{kSkillType::Active}) << "marked before the answer";
    const platform::JSONNode body = ScriptedNetwork::Body(m_Network.Pending()[0]);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending()[0]), "/api/v1/esper/skillUp");
    // The request counts skill types from 0, one below the page's own numbering, so Active goes
    // out as 1. That is also its place in the skillLevel list, where the answer raises 3 to 4.
    EXPECT_EQ(body["skillType"].AsInt(), 1);
    m_Network.Answer(R"({"esperList":[{"esperId":"E1","tid":10101,"level":30,"promotion":1,"skillLevel":[1,4,1,1]}]})");
    EXPECT_FALSE(page->IsRequested());
    // Rebinding to the fresh record must keep the face on the skill that was upgraded.
    EXPECT_EQ(page->SkillType(), kSkillType::Active);
    EXPECT_EQ(page->Data()->GetSkillLevel(kSkillType::Active), 4);
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr) << "no growth popup after a skill-up";
}

TEST_F(CharacterInformationUpgradePageTest, TheGrowthPopupSkipsOnTheFirstTouchAndClosesOnTheNext) {
    CharacterGrowthPopup::RegisterTemplate();
    std::shared_ptr<UserEsperData> esper = Esper(3);
    int closed = 0;
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([&closed](CharacterGrowthPopup* popup) {
        // The close callback is set before UpdateUI starts the popup. The counter it refers to
        // lives until the end of the test.
        popup->m_OnClosed = [&closed] { ++closed; };
        popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperLevelUp, 1, 3, 10101);
    });
    CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
    ASSERT_NE(popup, nullptr);
    CharacterGrowthEsperLevelUp* page = popup->m_EsperLevelUp.Get();
    ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(page->m_BeforLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(300004, {1}));
    EXPECT_EQ(page->m_AfterLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(300004, {3}));
    const ActorData* actor = TableManager::Instance()->GetActorData(10101);
    // Works out the expected text with the same state helper and number format, at promotion and
    // imprint 0 like the stored esper.
    const auto hp = [actor](int level) {
        return platform::FormatValue(StateHelper::StateSingleDouble(*actor, level, 0, 0, kSTAT::HP, true, true));
    };
    EXPECT_EQ(page->m_BeforHP->GetText(), hp(1));
    EXPECT_EQ(page->m_AfterHP->GetText(), hp(3));
    // If both levels gave the same value, the two checks above could not tell a swapped before and
    // after.
    EXPECT_NE(hp(1), hp(3));

    EXPECT_FALSE(popup->AnimEnded());
    popup->OnClickWholePopup();
    EXPECT_TRUE(popup->AnimEnded()) << "skipped to the end";
    Frame();
    ASSERT_NE(Get<CharacterGrowthPopup>(), nullptr) << "the first touch does not close";
    EXPECT_EQ(closed, 0);
    popup->OnClickWholePopup();
    Frame();
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
    EXPECT_EQ(closed, 1);
    // Runs on past the time the clip would have taken, to show that a skipped clip does not report
    // the close a second time.
    Run(2.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(CharacterInformationUpgradePageTest, APromotionResultNamesTheGuidingStoryItsStepUnlocks) {
    CharacterGrowthPopup::RegisterTemplate();
    struct Case {
        int Promotion, Story;
    };
    // Promotions 1, 3 and 6 unlock stories 1, 2 and 3. Promotion 2 unlocks none, and the label
    // then holds a single space, not an empty string.
    for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{3, 2}, Case{6, 3}}) {
        // The popup is given levels and a tid but no promotion, so the step has to be in the
        // stored record before it opens.
        Esper(30, 0, c.Promotion);
        PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>(
            [](CharacterGrowthPopup* popup) { popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperPromotion, 30, 30, 10101); });
        CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
        ASSERT_NE(popup, nullptr);
        CharacterGrowthEsperPromotion* page = popup->m_EsperPromotion.Get();
        ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(popup->m_EsperLevelUp->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(popup->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_EsperPromotionPopup);
        EXPECT_EQ(page->m_GuidingStory->GetText(),
                  c.Story ? TextManager::Instance()->GetBundleTextFormating(300016, {c.Story}) : std::string(" "))
            << c.Promotion;
        // Stars past the promotion stay in place but faded, so a star counts as lit when its alpha
        // is above one half.
        int lit = 0;
        for (const auto& star : page->m_AfterStars) lit += star->GetColor().a > 0.5f ? 1 : 0;
        EXPECT_EQ(lit, c.Promotion);
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        Frame();
    }
}

TEST_F(CharacterInformationUpgradePageTest, AnImprintResultShowsTheStepAndTheSkillCapsBeforeAndAfter) {
    CharacterGrowthPopup::RegisterTemplate();
    // Skill caps start at 10 and rise by 1 a step.
    Esper(30, 0, 1, 2);
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>(
        [](CharacterGrowthPopup* popup) { popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperMemoryImprint, 30, 30, 10101); });
    CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
    ASSERT_NE(popup, nullptr);
    CharacterGrowthEsperLimitBreak* page = popup->m_EsperMemoryImprint.Get();
    ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
    TextManager* texts = TextManager::Instance();
    // The stored record, at step 2, is the state before the imprint, and the popup works out the
    // step after it as 3. The skill caps follow: 10 + 2 = 12 before and 10 + 3 = 13 after.
    EXPECT_EQ(page->m_BeforLevel->GetText(), texts->GetBundleTextFormating(300008, {2}));
    EXPECT_EQ(page->m_AfterLevel->GetText(), texts->GetBundleTextFormating(300008, {3}));
    for (const auto* cap : {&page->m_BeforeSkil1, &page->m_BeforeSkil4}) EXPECT_EQ((*cap)->GetText(), texts->GetBundleTextFormating(300004, {"12"}));
    for (const auto* cap : {&page->m_AfterSkil1, &page->m_AfterSkil4}) EXPECT_EQ((*cap)->GetText(), texts->GetBundleTextFormating(300004, {"13"}));
}

TEST_F(CharacterInformationUpgradePageTest, AGuideLimitBreakResultListsEachPairSkillOnce) {
    // The pair skills are 1, 1, 2 and 0. The repeated 1 is listed once and the 0, which names no
    // skill, is left out, so two lines of text remain.
    LoadBundles({{kGUIDE, R"([{"Index": 20101, "Grade": 5, "CoupleSkillID": [{"Passive": 1}, {"Passive": 1}, {"Passive": 2}, {"Passive": 0}]}])"},
                 {kSKILL, R"([{"Index": 1, "Index_DESC": 60010, "Desc_DESC": 60010}, {"Index": 2, "Index_DESC": 60011, "Desc_DESC": 60011}])"}});
    CharacterGrowthPopup::RegisterTemplate();
    auto guide = std::make_shared<UserGuideData>();
    guide->guideId = "G1";
    guide->tid = 20101;
    guide->limitBreak = 1;
    UserData& user = User();
    // Guides are kept by their string id, unlike espers, which are kept by tid. The popup is
    // opened with that same id.
    if (!user.guideList) user.guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
    (*user.guideList)["G1"] = guide;
    // Unlike the imprint popup, this one finds the state after the step in the user data and is
    // handed the state before it. A separate copy is needed, as changing the shared record would
    // make both sides show step 0.
    UserGuideData before = *guide;
    before.limitBreak = 0;
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>(
        [&before](CharacterGrowthPopup* popup) { popup->UpdateUI(CharacterGrowthPopup::kTYPE::GuideOverlap, before, "G1"); });
    CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
    ASSERT_NE(popup, nullptr);
    CharacterGrowthGuideLimitBreak* page = popup->m_GuideOverlap.Get();
    ASSERT_TRUE(page->GetSceneObject()->ActiveSelf());
    TextManager* texts = TextManager::Instance();
    // Skills 1 and 2 point to texts 60010 and 60011, joined by one line break in table order.
    EXPECT_EQ(page->m_Desc->GetText(), texts->GetBundleText(60010) + "\n" + texts->GetBundleText(60011));
    EXPECT_FALSE(page->m_BeforeOverlapImage->GetSceneObject()->ActiveSelf()) << "no icon for step 0";
    EXPECT_EQ(page->m_BeforeOverlap->GetText(), texts->GetBundleTextFormating(320000, {0}));
    EXPECT_EQ(page->m_AfterOverlap->GetText(), texts->GetBundleTextFormating(320000, {1}));
    EXPECT_EQ(popup->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_GuideOverlapPopup);
}

TEST_F(CharacterInformationUpgradePageTest, TheStoryConnectPopupConfirmsThenClosesAndItsBackKeyWaitsItsTurn) {
    CharacterInformation::RegisterTemplate();
    int confirmed = 0, cancelled = 0;
    PrefabCreator::CreateBundleSUI<GuidingStoryConnectPopup>([&](GuidingStoryConnectPopup* popup) {
        // The back key is answered by the popup on top, so this one is registered as the top
        // before the growth popup takes that place further down.
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI([&confirmed] { ++confirmed; }, [&cancelled] { ++cancelled; }, "Level up to read this story.");
        popup->Show();
    });
    GuidingStoryConnectPopup* popup = Get<GuidingStoryConnectPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TextOfMessage->GetText(), "Level up to read this story.");
    Run(0.5f);
    // Another popup above: the back key only sounds.
    Esper(3);
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([](CharacterGrowthPopup* growth) { UIOrderManager::Instance()->SetTopSUI(growth); });
    ASSERT_NE(Get<CharacterGrowthPopup>(), nullptr);
    // The popup is not on top now, so the key must neither hide it nor call one of its callbacks.
    popup->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), 5);
    EXPECT_FALSE(popup->IsHiding());
    UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
    Frame();
    // The callback runs at once, but the popup itself stays until its hide clip has played, so it
    // is still there for the IsHiding check.
    popup->OnTouchConfirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(popup->IsHiding());
    // A back key during the hide clip must not start the close over or confirm again.
    popup->OnEscapeEvent();
    Run(0.5f);
    EXPECT_EQ(Get<GuidingStoryConnectPopup>(), nullptr) << "closed at the end of the hide clip";
    EXPECT_EQ(confirmed, 1);
}

TEST_F(CharacterInformationUpgradePageTest, TheGrowthClipEndsByItself) {
    CharacterGrowthPopup::RegisterTemplate();
    Esper(3);
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>(
        [](CharacterGrowthPopup* popup) { popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperLevelUp, 1, 3, 10101); });
    CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
    ASSERT_NE(popup, nullptr);
    // The effect object starts switched off and is turned on by an event inside the clip, so its
    // state shows whether the clip really played through.
    EXPECT_FALSE(popup->m_ObjectOfEsperLevelUpVFX->ActiveSelf());
    // Long enough for the clip to reach its end with no touch. After that the first touch has
    // nothing to skip and closes the popup.
    Run(1.2f);
    EXPECT_TRUE(popup->AnimEnded());
    EXPECT_TRUE(popup->m_ObjectOfEsperLevelUpVFX->ActiveSelf()) << "the effect event ran";
    popup->OnClickWholePopup();
    Frame();
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr) << "one touch closes an ended clip";
}

} // namespace

// A held slot speeds up, but each material it takes passes the adding rule, so the
// last pass never takes more than the rule would.
TEST_F(CharacterInformationUpgradePageTest, AHeldSlotStopsWhereTheAddingRuleStops) {
    SetItem(kEXP_1, 1000);
    CharacterInformationUpgradePage* page = LevelUpPage(Esper(1));
    ASSERT_NE(page, nullptr);
    // The register button adds under the same rule without a hold, so its result serves as the
    // expected limit. With 1000 owned the cap stops it and not the stock: at 100 a piece, the
    // 22800 experience to level 20 takes 228 pieces.
    page->OnTouchAutoRegister();
    const int limit = page->SelectedCount(kEXP_1);
    ASSERT_GT(limit, 30) << "far enough for the hold to speed up";
    ASSERT_LT(limit, 1000);
    // Owning just 1 to 8 pieces more than the limit leaves the stock almost level with the cap, so
    // a fast last pass that checked the stock alone would overshoot by a different amount each
    // time.
    for (int extra = 1; extra <= 8; ++extra) {
        SetItem(kEXP_1, limit + extra);
        page = LevelUpPage(Esper(1));
        ASSERT_NE(page, nullptr);
        CharacterInformationUpgradeMaterialSlot* slot = Slot(page, 0);
        ASSERT_EQ(slot->Data()->tid, kEXP_1);
        // Calls the page's press handler directly with the slot's data, so the hold starts without
        // the slot's own touch handling.
        page->OnSlotTouchDownEvent(slot->Data());
        // Far more passes than needed: even at one piece a pass, 400 of them go beyond 228, so the
        // hold has certainly run into the rule by the end.
        for (int i = 0; i < 400; ++i) Frame(CharacterInformationUpgradePage::kPRESS_INTERVAL);
        page->OnSlotTouchUpEvent(slot->Data());
        EXPECT_EQ(page->SelectedCount(kEXP_1), limit) << limit + extra << " owned";
        EXPECT_FALSE(page->IsValidAddItem());
    }
}
