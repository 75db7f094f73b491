/*
 * Checks the chipset upgrade screen page by page: levelling with materials, locking and re-rolling
 * options, automatic re-roll runs and overclocking. The tests set owned item counts and a chipset,
 * open the screen on one tab and drive it through its touch handlers. Requests are held until the
 * test answers them, often with a changed copy of the chipset that the screen must then pick up.
 * Some rules depend on time, such as the day marks that skip a question and the half second
 * between re-rolls, so the server time is set beforehand and frames are run in measured steps.
 */
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "client/data/player/LocalData.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/foundation/core/ServerClock.h"

// Sample attack chipsets (40101) level at 150, 300, 450 ... need; level 14 sits at
// 13650 total and the top, 15, at 15750. Materials 120105 (R, 100 exp, 100 gold),
// 120114 (SR, 200, 1000), 120115 (SSR, 300, 10000). The option tab opens at 9, overclock
// at 12; two locks at most, ten re-rolls; re-rolls cost 50, 100, 200 gems (1002001) for
// 0, 1, 2 locks; overclock costs 5 of 120202.
namespace {

constexpr int kCHIP_GOLD = 1001001;
constexpr int kCHIP_GEM = 1002001;
constexpr int kCHIP_ESSENCE = 120202;
using kTAB_TYPE = ChipsetUpgrade::kTAB_TYPE;

// A loaded table value changed for one test and put back when it ends, whatever fails.
template <typename T>
class ScopedTableValue {
public:
    // Table rows are handed out as const, so the cast is what lets a test write to one. The old
    // value is copied before the new one is moved in.
    ScopedTableValue(const T& field, T value) : m_Field(const_cast<T&>(field)), m_Old(m_Field) { m_Field = std::move(value); }
    ~ScopedTableValue() { m_Field = m_Old; }

private:
    // Members are initialised in the order declared, and m_Old reads m_Field, so the reference has
    // to stay first.
    T& m_Field;
    T m_Old;
};

class ChipsetUpgradeTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        ChipsetInventory::RegisterTemplate();
        // Noon in Korea, 10 January 2026.
        DataManager::Instance()->SetServerDT(1768014000000);
        User().userInfo = std::make_shared<UserInfoData>();
        User().userInfo->userId = "chipset-test";
    }

    static std::shared_ptr<UserChipsetData> Chip(const std::string& id, int level, std::vector<ChipsetOptionData> options = {}) {
        auto chipset = Chipset(id, 40101, level);
        chipset->subSlotData = std::move(options);
        return chipset;
    }
    // Other tests lean on these values: ATK% 300 is below its top of 500, 16 is the top of 20102,
    // and 80 is below the 160 that tops 30102.
    static std::vector<ChipsetOptionData> ThreeOptions() { return {{10101, 300, false}, {20102, 16, false}, {30102, 80, false}}; }
    static ChipsetUpgrade* Open(const std::shared_ptr<UserChipsetData>& chipset, kTAB_TYPE tab) {
        std::shared_ptr<const UserChipsetData> shown = chipset;
        PrefabCreator::CreateBundleSUI<ChipsetUpgrade>([tab, shown](ChipsetUpgrade* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(tab, shown);
        });
        Frame();
        return Get<ChipsetUpgrade>();
    }
    // These are the amounts chosen, not owned, in the order R, SR, SSR. A material the player
    // lacks still has its entry, with 0.
    static std::vector<int> Counts(const ChipsetUpgradeLevelupPage& page) {
        std::vector<int> counts;
        for (const auto& material : page.Materials()) counts.push_back(material->count);
        return counts;
    }
    // The text ends with the object's closing brace; tests add more keys by inserting just before
    // that last character.
    static std::string Answered(const std::shared_ptr<UserChipsetData>& chipset) {
        return R"({"chipsetList":[)" + platform::ToJSONText(*chipset) + "]}";
    }
};

// Level n needs 150 x n exp. From level 1, 449 exp pays 150 for level 2 and leaves 299, one short
// of the next 300. From 14, 5000 pays 2100 and the remaining 2900 is kept at level 15, where
// nothing more is subtracted.
TEST_F(ChipsetUpgradeTest, CalculateNextStopsAtTheTopAndTheRoomLetsTheLastMaterialOvershoot) {
    struct Case {
        int Level, Exp, Add, NextLevel, NextExp;
    };
    const Case cases[] = {{1, 0, 0, 1, 0}, {1, 100, 50, 2, 0}, {1, 0, 449, 2, 299}, {14, 0, 5000, 15, 2900}, {15, 0, 100, 15, 100}};
    for (const Case& c : cases) {
        auto chip = Chip("c", c.Level);
        chip->exp = c.Exp;
        EXPECT_EQ(ChipsetUpgradeCenterTab::CalculateNext(*chip, c.Add), std::make_pair(c.NextLevel, c.NextExp)) << c.Level << "+" << c.Add;
    }

    // 2100 exp is left to the top: the 22nd R material still fits, a 23rd does not.
    Item(120105, 30);
    // SR materials are owned so that the later refusal comes from the missing room and not from an
    // empty stock.
    Item(120114, 5);
    Item(kCHIP_GOLD, 100000);
    ChipsetUpgrade* screen = Open(Chip("near", 14), kTAB_TYPE::Levelup);
    ASSERT_NE(screen, nullptr);
    ChipsetUpgradeLevelupPage& page = screen->m_LevelupPage;
    // 21 pieces would give exactly 2100 and one more is still taken; at 2200 the page reports that
    // nothing can be added.
    page.OnTouchAutoRegister();
    EXPECT_EQ(Counts(page), (std::vector<int>{22, 0, 0})) << "R materials first, the last one past the top";
    EXPECT_EQ(page.CalculateExp(), 2200);
    EXPECT_EQ(page.CalculateLevelUpCost(), 2200);
    EXPECT_FALSE(page.IsValidAddItem());
    EXPECT_EQ(page.m_TextOfRegister->GetText(), Text(310007));
    EXPECT_TRUE(Active(screen->m_CenterTab.m_ListOfNextLevelObjects[0]));
    EXPECT_EQ(screen->m_CenterTab.m_TextOfNextLevel->GetText(), "15");
    EXPECT_EQ(page.m_TextOfPlusMainStat->GetText(), Formatted(311017, {104 - 98}));
    page.OnTouchItemSlotEvent(page.Materials()[1]);
    EXPECT_EQ(Counts(page)[1], 0) << "no room for an SR material";

    page.OnTouchAutoRegister();
    EXPECT_EQ(Counts(page), (std::vector<int>{0, 0, 0})) << "a second touch clears";
    EXPECT_EQ(page.m_TextOfRegister->GetText(), Text(310006));
    EXPECT_TRUE(page.IsButtonLocked()) << "nothing chosen";
}

TEST_F(ChipsetUpgradeTest, AMaterialCostingNothingStillUnlocksTheLevelUpWithoutGold) {
    Item(120105, 3);
    Item(120114, 3);
    Item(kCHIP_GOLD, 0);
    ChipsetUpgrade* screen = Open(Chip("c", 1), kTAB_TYPE::Levelup);
    ASSERT_NE(screen, nullptr);
    ChipsetUpgradeLevelupPage& page = screen->m_LevelupPage;
    page.OnTouchItemSlotEvent(page.Materials()[1]);
    EXPECT_EQ(page.CalculateLevelUpCost(), 1000);
    EXPECT_TRUE(page.IsButtonLocked()) << "1000 gold short";
    EXPECT_TRUE(SameColor(page.m_TextOfLevelUpCost->GetColor(), "#FF0000"));
    // The SR material is taken back first, so the next cost comes from the R material alone.
    page.OnTouchMinusEvent(page.Materials()[1]);

    // The rows' prices are their string values; one that is no number costs nothing.
    const ConfigData* row = TableManager::Instance()->GetConfigData("Item_Exp_Chipset_1");
    ASSERT_NE(row, nullptr);
    // The price must stay changed until the level-up is sent, so this lives to the end of the
    // test. A cost of 0 hides the cost line and unlocks the button with no gold owned.
    ScopedTableValue<std::string> price(row->StringValue, "free");
    page.OnTouchItemSlotEvent(page.Materials()[0]);
    EXPECT_EQ(page.CalculateLevelUpCost(), 0);
    EXPECT_FALSE(Active(page.m_ObjectOfCost));
    EXPECT_FALSE(page.IsButtonLocked());
    page.OnTouchLevelup();
    ASSERT_EQ(Pending().size(), 1u);
    // Materials with a count of 0 are left out of the request.
    EXPECT_EQ(Body(Pending()[0])["useItemList"].ToString(), R"([{"tid":120105,"count":1}])");
}

TEST_F(ChipsetUpgradeTest, AtTheTopLevelNothingIsAddedAndTheBarIsFull) {
    Item(120105, 10);
    ChipsetUpgrade* screen = Open(Chip("top", 15, ThreeOptions()), kTAB_TYPE::Levelup);
    ASSERT_NE(screen, nullptr);
    ChipsetUpgradeLevelupPage& page = screen->m_LevelupPage;
    EXPECT_TRUE(Active(page.m_ObjectOfMaxLevel));
    EXPECT_FALSE(Active(page.m_ObjectOfLevelUp));
    EXPECT_FLOAT_EQ(screen->m_CenterTab.m_ImageOfCurrentExp->FillAmount(), 1.0f);
    // An owned material is refused silently at the top level, while one with no stock opens its
    // information even there.
    page.OnTouchItemSlotEvent(page.Materials()[0]);
    page.OnTouchAutoRegister();
    EXPECT_EQ(Counts(page), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
    page.OnTouchItemSlotEvent(page.Materials()[1]);  // none owned
    EXPECT_NE(Get<ItemInfoPopup>(), nullptr) << "a material the player lacks opens its information";
}

TEST_F(ChipsetUpgradeTest, LockedTabsShowTheirOpeningLevelAndRefuseTheTouch) {
    struct Case {
        int Level;
        bool OptionLocked, OverclockLocked;
    };
    // Option opens at 9 and overclock at 12, so the three levels cover both locked, one locked and
    // none locked.
    for (const Case& c : {Case{5, true, true}, Case{9, false, true}, Case{12, false, false}}) {
        ChipsetUpgrade* screen = Open(Chip("c" + std::to_string(c.Level), c.Level, ThreeOptions()), kTAB_TYPE::Levelup);
        ASSERT_NE(screen, nullptr);
        ChipsetUpgradeLeftTabSlot* option = screen->m_LeftTab.Slot(kTAB_TYPE::Option);
        ChipsetUpgradeLeftTabSlot* overclock = screen->m_LeftTab.Slot(kTAB_TYPE::Overclock);
        ASSERT_TRUE(option && overclock);
        EXPECT_EQ(option->IsLocked(), c.OptionLocked) << c.Level;
        EXPECT_EQ(overclock->IsLocked(), c.OverclockLocked) << c.Level;
        if (c.OptionLocked) {
            EXPECT_EQ(option->m_TextOfLock->GetText(), Text(315031) + "(" + std::to_string(c.Level) + "/9)");
        }
        // A refused touch leaves the tab as it was, plays sound 13 and gives a message naming
        // level 12.
        overclock->OnTouch(true);
        EXPECT_EQ(screen->TabType(), c.OverclockLocked ? kTAB_TYPE::Levelup : kTAB_TYPE::Overclock) << c.Level;
        if (c.OverclockLocked) {
            EXPECT_EQ(PlayingUISound(), 13);
            EXPECT_TRUE(Dumped(Formatted(315023, {12})));
        }
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
        Frame();
    }
}

TEST_F(ChipsetUpgradeTest, ALevelUpShowsThePredictionThenTheRewardsOnlyWhenTheAnswerHasSome) {
    Item(120105, 10);
    Item(kCHIP_GOLD, 100000);
    for (const bool withRewards : {false, true}) {
        SCOPED_TRACE(withRewards);
        auto chip = Chip("c", 1);
        ChipsetUpgrade* screen = Open(chip, kTAB_TYPE::Levelup);
        ASSERT_NE(screen, nullptr);
        // Five R materials give 500 exp: 150 for level 2, 300 for level 3 and 50 left, which is
        // what the answer below reports.
        for (int i = 0; i < 5; ++i) screen->m_LevelupPage.OnTouchItemSlotEvent(screen->m_LevelupPage.Materials()[0]);
        screen->m_LevelupPage.OnTouchLevelup();
        ASSERT_EQ(Pending().size(), 1u);
        // A copy, so the shown record stays at level 1 until the answer arrives.
        auto merged = std::make_shared<UserChipsetData>(*chip);
        merged->level = 3;
        merged->exp = 50;
        std::string answer = Answered(merged);
        answer.insert(answer.size() - 1, withRewards ? R"(,"getItemList":[{"RewardType":3,"ItemID":120201,"Qty":1}])" : R"(,"getItemList":[])");
        Answer(answer);
        Frame();
        ChipsetLevelUPPopup* popup = Get<ChipsetLevelUPPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_BeforeLevel->GetText(), Formatted(300004, {1}));
        EXPECT_EQ(popup->m_AfterLevel->GetText(), Formatted(300005, {3}));
        // The sample stat grows by 6 a level: 32 at level 3 lines up with 98 at 14 and 104 at 15.
        EXPECT_EQ(popup->m_StatAfter->GetText(), "32");
        EXPECT_EQ(Counts(screen->m_LevelupPage), (std::vector<int>{0, 0, 0})) << "the refresh reset the cells";
        EXPECT_EQ(screen->Data()->level, 3);
        // The first touch finishes the animation and the second closes the popup; the reward popup
        // is looked for after that.
        popup->OnClickWholePopup();
        EXPECT_TRUE(popup->AnimEnded());
        EXPECT_NE(Get<ChipsetLevelUPPopup>(), nullptr) << "the first touch ends the clip";
        popup->OnClickWholePopup();
        Frame();
        EXPECT_EQ(Get<ChipsetLevelUPPopup>(), nullptr);
        EXPECT_EQ(Get<CommonRewardPopup>() != nullptr, withRewards);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(ChipsetUpgradeTest, LocksStopAtTheLimitAndTheCostFollowsThemAtOnce) {
    Item(kCHIP_GEM, 100);
    ChipsetUpgrade* screen = Open(Chip("c", 12, ThreeOptions()), kTAB_TYPE::Option);
    ASSERT_NE(screen, nullptr);
    ChipsetUpgradeOptionPage& page = screen->m_OptionPage;
    struct Step {
        int Index;
        bool Sent;
        int Locks;
        const char* Cost;
        const char* Colour;
        int LockText;
    };
    EXPECT_EQ(page.m_TextOfResetCost->GetText(), "50");
    const Step steps[] = {
        {0, true, 1, "100", "#FFFFFF", 315040},  // exactly owned: white
        {1, true, 2, "200", "#D93131", 315053},
        {2, false, 2, "200", "#D93131", 315053},  // at the limit: refused
        {0, true, 1, "100", "#FFFFFF", 315040},   // unlocking is always allowed
    };
    std::vector<platform::JSONNode> sent;
    for (const Step& s : steps) {
        page.OnTouchLock(s.Index);
        EXPECT_EQ(Pending().size(), s.Sent ? 1u : 0u) << s.Index;
        // The body is saved before answering, because an answered request leaves Pending. The
        // empty answer carries no chipset, so the lock counted below was set locally.
        while (!Pending().empty()) {
            sent.push_back(Body(Pending()[0]));
            Answer("{}");
        }
        EXPECT_EQ(page.LockCount(), s.Locks);
        EXPECT_EQ(page.m_TextOfResetCost->GetText(), s.Cost);
        EXPECT_TRUE(SameColor(page.m_TextOfResetCost->GetColor(), s.Colour)) << s.Cost;
        EXPECT_EQ(page.m_TextOfLockCount->GetText(), Formatted(s.LockText, {s.Locks, 2}));
    }
    // Four touches send three requests, the refused one none. Rows count from 0 and slotNumber
    // from 1, so sent[1], the touch on row 1, carries slot 2; sent[2] is the unlocking of row 0.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["slotNumber"].AsInt(), 2);
    EXPECT_EQ(sent[1]["isLock"].AsBool(), true);
    EXPECT_EQ(sent[2]["isLock"].AsBool(), false);
}

TEST_F(ChipsetUpgradeTest, TheDayMarksSkipAQuestionOnlyOnTheGameDayItWasTicked) {
    Item(kCHIP_GEM, 300);
    std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    ASSERT_NE(local, nullptr);
    struct Case {
        const char* Name;
        int64_t Mark;
        bool Asked;
    };
    const int64_t now = ServerClock::GetKST();
    // The server time was set to noon, so 24 hours back falls on the previous game day and one
    // hour back, 11:00, on the same one.
    for (const Case& c : {Case{"never", 0, true}, Case{"yesterday", now - 86400000, true}, Case{"an hour ago", now - 3600000, false}}) {
        // Set again for each case, since ticking the box overwrites the mark.
        local->RESET_CHIPSET_DEFAULT_COOLTIME = c.Mark;
        ChipsetUpgrade* screen = Open(Chip("c", 12, {{10101, 300, false}}), kTAB_TYPE::Option);
        ASSERT_NE(screen, nullptr);
        screen->m_OptionPage.OnTouchReset();
        Frame();
        EXPECT_EQ(Get<ChipsetOptionCheckPopup>() != nullptr, c.Asked) << c.Name;
        EXPECT_EQ(Pending().size(), c.Asked ? 0u : 1u) << c.Name;
        if (c.Asked) {
            Get<ChipsetOptionCheckPopup>()->OnTouchCheckBox(true);
            Get<ChipsetOptionCheckPopup>()->OnTouchConfirm();
            Run(0.5f);
            EXPECT_EQ(Pending().size(), 1u) << c.Name;
            // The clock may move on between the tick and this line, so the mark is allowed to
            // differ by up to two seconds.
            EXPECT_NEAR(static_cast<double>(local->RESET_CHIPSET_DEFAULT_COOLTIME), static_cast<double>(ServerClock::GetKST()), 2000)
                << "ticked: marked now";
        }
        EXPECT_EQ(Get<ChipsetOptionCheckPopup>(), nullptr);
        Answer("{}");
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

// Both questions apply here: the default one is unmarked and the high-option one is marked today.
// The mark may skip the second question, but it must not stand in for the first one's
// confirmation; otherwise cancelling would still send a re-roll the player refused.
TEST_F(ChipsetUpgradeTest, CancellingTheFirstOfTwoQuestionsSendsNothingEvenWithTheSecondTickedToday) {
    Item(kCHIP_GEM, 300);
    std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    ASSERT_NE(local, nullptr);
    local->RESET_CHIPSET_DEFAULT_COOLTIME = 0;
    local->RESET_CHIPSET_HIGH_OPTION_COOLTIME = ServerClock::GetKST();
    // No sample row has eight steps: one is given an eighth that the chipset's third option reaches.
    auto chip = Chip("c", 12, ThreeOptions());
    ChipsetUpgrade* screen = Open(chip, kTAB_TYPE::Option);
    ASSERT_NE(screen, nullptr);
    const ChipsetOptionGroupData* row = TableManager::Instance()->GetChipsetOptionGroupData(30102);
    ASSERT_NE(row, nullptr);
    // The change is made before the touch and lasts through both attempts. The assertion after it
    // confirms that the chipset counts as high before anything relies on it.
    ScopedTableValue<int> eighth(row->SubValue_8, 80);  // the chipset's third option now counts as high
    ASSERT_TRUE(ChipsetLockRules::IsHighOption(*chip));
    screen->m_OptionPage.OnTouchReset();
    Frame();
    ChipsetOptionCheckPopup* popup = Get<ChipsetOptionCheckPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentTabType(), ChipsetOptionCheckPopup::kTAB_TYPE::Default);
    popup->OnTouchCancel();
    Run(0.5f);
    EXPECT_EQ(Get<ChipsetOptionCheckPopup>(), nullptr);
    EXPECT_TRUE(Pending().empty()) << "the second entry was dropped";

    // The same setting, but confirmed this time: the marked question is passed over and exactly
    // one request goes out.
    screen->m_OptionPage.OnTouchReset();
    Frame();
    ASSERT_NE(Get<ChipsetOptionCheckPopup>(), nullptr);
    Get<ChipsetOptionCheckPopup>()->OnTouchConfirm();
    Run(0.5f);
    EXPECT_EQ(Get<ChipsetOptionCheckPopup>(), nullptr) << "the high-option question was ticked today";
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_NE(Path(Pending()[0]).find("chipset/resetSubSlotRandom"), std::string::npos);
}

// Adds what an automatic re-roll run needs: a popup with a target, and an answer that moves the
// chipset on by one re-roll.
class ChipsetResetRunTest : public ChipsetUpgradeTest {
protected:
    // The reset popup on the chipset, aimed at ATK% (pick-up row 2) at `step`.
    ChipsetOptionResetPopup* OpenRun(const std::shared_ptr<UserChipsetData>& chip, int step) {
        ChipsetUpgrade* screen = Open(chip, kTAB_TYPE::Option);
        if (!screen) return nullptr;
        screen->m_OptionPage.OnTouchSetting();
        Frame();
        ChipsetOptionResetPopup* popup = Get<ChipsetOptionResetPopup>();
        if (!popup) return nullptr;
        popup->OnTouchStatSlotEvent(TableManager::Instance()->GetChipsetPickupOptionData(2));
        // Choosing the stat aims at step 1, so step 4 takes three touches and step 1 none.
        for (int i = 1; i < step; ++i) popup->OnTouchPlus();
        return popup;
    }
    // Answers the waiting re-roll with the chipset's new options and count.
    void Reroll(const std::shared_ptr<UserChipsetData>& chip, std::vector<ChipsetOptionData> options, int gems) {
        // Copied from the stored record and not from chip, since an earlier answer may have
        // replaced it; a stale copy would report resetCount 1 again instead of 2.
        auto merged = std::make_shared<UserChipsetData>(*DataManager::Instance()->GetChipsetData(chip->chipsetId));
        merged->subSlotData = std::move(options);
        merged->resetCount += 1;
        std::string answer = Answered(merged);
        // The count sent is the gems left, not the gems spent.
        answer.insert(answer.size() - 1, R"(,"itemList":[{"tid":1002001,"count":)" + std::to_string(gems) + "}]");
        Answer(answer);
    }
};

// The low options hold ATK+ and no ATK%, so they cannot meet the ATK% target at step 4 and
// something else must end the run. In the third case 500 already passes step 1, yet one re-roll is
// sent, and the 300 it brings ends the run without a message.
TEST_F(ChipsetResetRunTest, TheRunStopsOnTheLimitTheCostOrTheTargetAndAlwaysRerollsOnce) {
    struct Case {
        const char* Name;
        int ResetCount, Gems, Step;
        std::vector<ChipsetOptionData> Before, After;
        int Toast;
    };
    const std::vector<ChipsetOptionData> low{{10102, 10, false}, {20102, 8, false}, {30102, 80, false}};
    const Case cases[] = {
        {"the limit reached mid-run", 9, 300, 4, low, low, 315051},
        {"exactly the cost: one more", 0, 50, 4, low, low, 315052},
        {"already on target", 0, 300, 1, {{10101, 500, false}, {20102, 8, false}, {30102, 80, false}},
         {{10101, 300, false}, {20102, 8, false}, {30102, 80, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Item(kCHIP_GEM, c.Gems);
        auto chip = Chip("c", 12, c.Before);
        // In the first case 9 + 1 reaches the limit of 10 with gems to spare; in the second 50 -
        // 50 leaves no gems with re-rolls to spare. Each can thus stop for one reason alone.
        chip->resetCount = c.ResetCount;
        ChipsetOptionResetPopup* popup = OpenRun(chip, c.Step);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TargetOptionIndex(), c.Step);
        popup->OnTouchReset();
        EXPECT_TRUE(popup->IsPlaying());
        EXPECT_EQ(popup->m_TextOfResetCount->GetText(), Text(315054));
        Frame();
        ASSERT_EQ(Pending().size(), 1u) << "the first re-roll goes whatever the options";
        Reroll(chip, c.After, c.Gems - 50);
        // Longer than the half second between re-rolls, so a run that had not stopped would have
        // sent its next request by now.
        Run(0.6f);
        EXPECT_TRUE(Pending().empty()) << "stopped before another";
        EXPECT_FALSE(popup->IsPlaying());
        EXPECT_EQ(popup->m_TextOfResetCount->GetText(), Formatted(315043, {c.ResetCount + 1, 10}));
        if (c.Toast) {
            EXPECT_TRUE(Dumped(Text(c.Toast)));
        }
        UIInstanceManager::Instance()->DestroyAll();
        Run(3);
    }
}

TEST_F(ChipsetResetRunTest, TheRunGoesOnHalfASecondAfterEachAnswerUntilTouchedAndStopsOnARefusal) {
    Item(kCHIP_GEM, 300);
    const std::vector<ChipsetOptionData> low{{10102, 10, false}, {20102, 8, false}, {30102, 80, false}};
    auto chip = Chip("c", 12, low);
    ChipsetOptionResetPopup* popup = OpenRun(chip, 4);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchReset();
    Frame();
    Reroll(chip, low, 250);
    // 0.3 seconds falls short of the half second and 0.6 passes it, so the two checks bracket the
    // wait.
    Run(0.3f);
    EXPECT_TRUE(Pending().empty()) << "waits half a second";
    Run(0.3f);
    ASSERT_EQ(Pending().size(), 1u);
    // This touch stops the run while its second re-roll is still out. The answer is taken in,
    // bringing the count to 2, but no third request follows.
    popup->OnTouchReset();
    EXPECT_FALSE(popup->IsPlaying());
    Reroll(chip, low, 200);
    Run(1);
    EXPECT_TRUE(Pending().empty()) << "stopped by the touch";

    popup->OnTouchReset();
    Frame();
    ASSERT_EQ(Pending().size(), 1u);
    // Answered as a failure. The count stays at 2, as a refused re-roll is not counted, and the
    // 200 gems left would have paid for more.
    Answer("{}", true);
    Run(1);
    EXPECT_FALSE(popup->IsPlaying()) << "a refused re-roll ends the run";
    EXPECT_EQ(popup->m_TextOfResetCount->GetText(), Formatted(315043, {2, 10}));
    EXPECT_TRUE(Pending().empty());
}

// Stopped with a re-roll out and started again: the first answer belongs to the first
// run, so the new run still waits for its own before the half second to the next.
TEST_F(ChipsetResetRunTest, AnAnswerToAStoppedRunDoesNotCountForTheNextOne) {
    Item(kCHIP_GEM, 300);
    const std::vector<ChipsetOptionData> low{{10102, 10, false}, {20102, 8, false}, {30102, 80, false}};
    auto chip = Chip("c", 12, low);
    ChipsetOptionResetPopup* popup = OpenRun(chip, 4);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchReset();
    Frame();
    ASSERT_EQ(Pending().size(), 1u);
    // Stopped and restarted with no frame or answer in between, so the first run's request is
    // still the one waiting.
    popup->OnTouchReset();
    popup->OnTouchReset();
    ASSERT_TRUE(popup->IsPlaying());
    Frame();
    // This answer belongs to the stopped run. It lets the new run's own request go out, but must
    // not start that run's half-second wait, which begins with the next answer.
    Reroll(chip, low, 250);
    Run(0.6f);
    ASSERT_EQ(Pending().size(), 1u) << "the new run's re-roll, sent after the first answer";
    Reroll(chip, low, 200);
    Run(0.3f);
    EXPECT_TRUE(Pending().empty()) << "the new run waits half a second after its own answer";
    Run(0.3f);
    EXPECT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(popup->IsPlaying());
}

TEST_F(ChipsetResetRunTest, TheSliderStepsByTheRowsStepsAndNeverAimsBelowTheFirst) {
    struct Case {
        float Value;
        int Steps;
        float Snapped;
    };
    // The snapped values are percentages rounded to the nearest multiple of the step count: 33
    // over 4 gives 8 x 4 = 32, 27 over 10 gives 30, and 1 over 4 gives 0.
    for (const Case& c : {Case{0.33f, 4, 0.32f}, Case{0.27f, 10, 0.3f}, Case{0.97f, 10, 1.0f}, Case{0.01f, 4, 0.0f}})
        EXPECT_NEAR(ChipsetOptionResetPopup::SnapSlider(c.Value, c.Steps), c.Snapped, 1e-5) << c.Value << " over " << c.Steps;

    ChipsetOptionResetPopup* popup = OpenRun(Chip("c", 12, ThreeOptions()), 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->m_ObjectOfMinusLock));
    EXPECT_EQ(popup->m_TextOfOptionTarget->GetText(), "2%");
    popup->OnSliderValueChanged(0);
    EXPECT_EQ(popup->TargetOptionIndex(), 1) << "slider 0 aims at the first step";
    // The row has four steps, 200 to 500, so five touches from step 1 run past the end and are
    // held at 4, shown as 5%.
    for (int i = 0; i < 5; ++i) popup->OnTouchPlus();
    EXPECT_EQ(popup->TargetOptionIndex(), 4);
    EXPECT_TRUE(Active(popup->m_ObjectOfPlusLock));
    EXPECT_EQ(popup->m_TextOfOptionTarget->GetText(), "5%");
}

TEST_F(ChipsetUpgradeTest, OverclockTakesOneRowBelowItsTopAndAsksBeforeSending) {
    Item(kCHIP_ESSENCE, 5);
    ChipsetUpgrade* screen = Open(Chip("c", 12, ThreeOptions()), kTAB_TYPE::Overclock);
    ASSERT_NE(screen, nullptr);
    ChipsetUpgradeOverclock& page = screen->m_OverclockPage;
    EXPECT_FALSE(page.m_ListOfChipsetOption[0].IsLock());
    EXPECT_TRUE(page.m_ListOfChipsetOption[1].IsLock()) << "16 is the top of 20102";
    EXPECT_TRUE(Active(page.m_ObjectOfOverclockButtonLock));
    EXPECT_FALSE(Active(page.m_ObjectOfOverclockCost));

    page.OnTouchSelect(1);
    EXPECT_EQ(page.SelectedCount(), 0) << "a row at its top";
    // The refused second touch leaves the first row chosen rather than replacing it.
    page.OnTouchSelect(0);
    page.OnTouchSelect(2);
    EXPECT_EQ(page.SelectedCount(), 1) << "a second row is refused";
    EXPECT_TRUE(page.m_ListOfChipsetOption[0].IsSelect());
    EXPECT_EQ(page.m_TextOfOverclockCost->GetText(), "5");
    EXPECT_TRUE(SameColor(page.m_TextOfOverclockCost->GetColor(), "#FFFFFF")) << "exactly the cost";
    EXPECT_FALSE(Active(page.m_ObjectOfOverclockButtonLock));
    EXPECT_EQ(page.m_TextOfOverclockSelect->GetText(), Formatted(315066, {1, 1}));
    page.OnTouchSelect(0);
    EXPECT_EQ(page.SelectedCount(), 0);
    EXPECT_FALSE(Active(page.m_ObjectOfOverclockCost));
    // With nothing selected the touch plays the same sound as a locked tab and asks nothing.
    page.OnTouchOverclock();
    EXPECT_EQ(PlayingUISound(), 13);
    EXPECT_EQ(Get<CommonPopup>(), nullptr);

    page.OnTouchSelect(2);
    page.OnTouchOverclock();
    Frame();
    ASSERT_NE(Get<CommonPopup>(), nullptr);
    EXPECT_TRUE(Pending().empty());
    // The request waits for this confirmation; row index 2 then goes out as slotNumber 3.
    Get<CommonPopup>()->OnTouchConfirm();
    Run(0.5f);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0])["slotNumber"].AsInt(), 3);
    // The answer raises the third option to 160, the top of 30102, so the open page must lock that
    // row and drop its selection.
    auto merged = std::make_shared<UserChipsetData>(*DataManager::Instance()->GetChipsetData("c"));
    merged->subSlotData[2].value = 160;
    Answer(Answered(merged));
    Frame();
    EXPECT_TRUE(page.m_ListOfChipsetOption[2].IsLock()) << "at its top after the refresh";
    EXPECT_EQ(page.SelectedCount(), 0);
}

} // namespace
