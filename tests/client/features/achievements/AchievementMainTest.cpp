/*
 * Drives the achievement screen, its category tabs and the menu popup that opens it, with a
 * scripted network in place of a server. The fixture loads small tables and writes achievement
 * records straight into the user data; the tests then call touch handlers, step frames and look at
 * rows, requests and active objects. Records in the user data are the shared state: the screen
 * derives its list and claim decisions from them, but a changed record shows in the list only
 * after a rebuild. Menu and screen are linked by the escape handler, which brings the menu back
 * when the screen is left with back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/features/achievements/AchievementLeftTab.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/ui/common/PopupFixture.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/BuildPaths.h"

namespace {

using kCATEGORY = AchievementsData::kCATEGORY;
using kSTATE = MissionData::kMISSION_STATE;
using kTYPE = MissionData::kCONTENTS_TYPE;

// Categories 1 to 4; the menu icon of 4 names no sprite. User lines: 101 without a record (step 1 of 10), 102 at step 2 (row 103, 5 of
// 20), 104 claimed at its goal, 105 and 106 claimable, 107 paying an unknown
// item. Item lines: 301 pays 60 of item 1001001 (limit 100), 302 pays item
// 1003001 (no limit).
class AchievementMainTest : public PopupTest {
protected:
    // The base fixture has to be up before the template, pool, badges and tables are added to it.
    void SetUp() override {
        PopupTest::SetUp();
        AchievementMenuFullPopup::RegisterTemplate();
        PrefabCreator::CreatePoolBundle<RewardItem>(6);
        RedDotManager::Instance()->Initialization();
        // Builds one mission row as JSON. Rows with the same list group are steps of one line: 102
        // and 103 share group 102 as its steps 1 and 2. Contents type 10 is listed under the user
        // category, 11 under foster and 13 under item.
        auto row = [](int index, int type, int group, int step, int count, int item, int qty = 10) {
            return R"({"Index": )" + std::to_string(index) + R"(, "MissionContentsType": )" + std::to_string(type) +
                   R"(, "MissionClassID": 1, "ListGroup": )" + std::to_string(group) + R"(, "MissionStep": )" + std::to_string(step) +
                   R"(, "MissionClearCount": )" + std::to_string(count) + R"(, "MissionTitle_DESC": 58611, "Mission_DESC": 58612,
                   "RewardItem": [{"RewardType": 3, "ItemID": )" + std::to_string(item) + R"(, "Qty": )" + std::to_string(qty) + "}]}";
        };
        LoadBundles({{"Scripts/Table/Sound", SampleTable("Sound")},
                     {"Scripts/Table/Achievements", R"([
            {"Index": 1, "AchievementCategory": 1, "Category_DESC": 58701, "IconCategory": "Icon_Achv_User", "IconTab": "Tab_Achv_User"},
            {"Index": 2, "AchievementCategory": 2, "Category_DESC": 58702, "IconCategory": "Icon_Achv_Foster", "IconTab": "Tab_Achv_Foster"},
            {"Index": 3, "AchievementCategory": 3, "Category_DESC": 58703, "IconCategory": "Icon_Achv_Battle", "IconTab": "Tab_Achv_Battle"},
            {"Index": 4, "AchievementCategory": 4, "Category_DESC": 58704, "IconCategory": "Icon_Achv_Lost", "IconTab": "Tab_Achv_Item"}])"},
                     {kITEM, R"([{"Index": 1002001, "MaxStack": 0}, {"Index": 1001001, "MaxStack": 100}, {"Index": 1003001, "MaxStack": 0}])"},
                     {"Scripts/Table/Mission", "[" + row(101, 10, 101, 1, 10, 1002001) + "," + row(102, 10, 102, 1, 5, 1002001) + "," +
                                                   row(103, 10, 102, 2, 20, 1002001) + "," + row(104, 10, 104, 1, 3, 1002001) + "," +
                                                   row(105, 10, 105, 1, 1, 1002001) + "," + row(106, 10, 106, 1, 1, 1002001) + "," +
                                                   row(107, 10, 107, 1, 1, 999999) + "," + row(301, 13, 301, 1, 1, 1001001, 60) + "," +
                                                   row(302, 13, 302, 1, 1, 1003001, 500) + "," + Plain() + "]"}});
        // The first argument is the list group, not the row index: step 2 of group 102 makes row
        // 103 current, at 5 of 20. Group 101 gets no record and so counts as step 1 with nothing
        // done.
        Record(102, 2, 5);
        Record(104, 1, 3, true);
        Record(105, 1, 1);
        // The value 2 is past the goal of 1; such a line is claimable just like one that stands
        // exactly at its goal.
        Record(106, 1, 2);
        Record(107, 1, 1);
        Record(301, 1, 1);
        Record(302, 1, 1);
    }
    void TearDown() override {
        // Asks for an existing instance first, so that teardown does not create a manager only to
        // dispose it.
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        PopupTest::TearDown();
    }
    // Growth lines 400 to 411, nothing done, paying nothing: enough rows to scroll.
    static std::string Plain() {
        std::string rows;
        // The comma goes before each row but the first, so the text can stand at the end of the
        // mission array. These rows have no reward entry and are still listed, unlike 107, whose
        // reward names an item without a row.
        for (int i = 0; i < 12; ++i)
            rows += std::string(i ? "," : "") + R"({"Index": )" + std::to_string(400 + i) + R"(, "MissionContentsType": 11, "ListGroup": )" +
                    std::to_string(400 + i) + R"(, "MissionStep": 1, "MissionClearCount": 5})";
        return rows;
    }
    // Gives an empty string when the file cannot be opened; the failure then shows only later, in
    // what the table lacks.
    static std::string SampleTable(const std::string& name) {
        std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/packs/scripts/Scripts/Table/" + name + ".json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Puts a new record in place of the group's earlier one and creates the list on first use.
    // Nothing is notified, so a screen that is already open keeps its rows until something makes
    // it rebuild.
    static void Record(int listGroup, int step, int value, bool isReward = false) {
        UserData& user = User();
        if (!user.achievementList) user.achievementList = std::make_shared<UserMap<int, UserAchievementData>>();
        auto record = std::make_shared<UserAchievementData>();
        record->listGroup = listGroup;
        record->step = step;
        record->value = value;
        record->isReward = isReward;
        (*user.achievementList)[listGroup] = record;
    }
    AchievementMain* Open(kCATEGORY category = kCATEGORY::User) {
        AchievementMain* screen = PrefabCreator::CreateBundleSUI<AchievementMain>();
        // A fatal ASSERT cannot be used in a function that returns a value, so this records the
        // failure and returns null; callers have to check the result before using it.
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        screen->Initialize(category);
        screen->Show();
        // The caller gets the screen one frame after it was shown, with its visible slots ready to
        // be searched.
        Frame();
        return screen;
    }
    static std::vector<int> Indexes(const std::vector<const MissionData*>& rows) {
        std::vector<int> indexes;
        for (const MissionData* row : rows) indexes.push_back(row->Index);
        return indexes;
    }
    // Searches only the slots now in view, so a row scrolled out of sight gives null even though
    // it is in the list. Slots without data are passed over.
    static AchievementListSlot* Row(AchievementMain* screen, int index) {
        for (AchievementListSlot* slot : screen->VisibleSlots())
            if (slot->Data() && slot->Data()->Index == index) return slot;
        return nullptr;
    }
    // Matches any part of the request path, so "achievement/getReward" also counts requests to
    // "achievement/getRewardAll". A check for zero of the shorter path therefore covers both claim
    // buttons, while a check for one has to come before claim all is sent.
    size_t Sent(const std::string& path) const {
        size_t n = 0;
        for (const auto& request : m_Network.Sent())
            if (ScriptedNetwork::Path(request).find(path) != std::string::npos) ++n;
        return n;
    }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
    // Looks the tab up by category rather than by position, and gives null when the category has
    // no tab.
    static AchievementLeftTabToggle* Tab(AchievementMain* screen, kCATEGORY category) {
        for (const auto& tab : screen->m_LeftTab->Toggles())
            if (tab.Get() && tab->Category() == category) return tab.Get();
        return nullptr;
    }
};

TEST_F(AchievementMainTest, EachCategoryShowsItsContentsType) {
    struct Case {
        int category;
        kTYPE type;
    };
    // 0 and 5 lie outside the four categories of the table and fall back to the user type.
    for (Case c : {Case{0, kTYPE::UserAchievement}, Case{1, kTYPE::UserAchievement}, Case{2, kTYPE::FosterAchievement},
                   Case{3, kTYPE::BattleAchievement}, Case{4, kTYPE::ItemAchievement}, Case{5, kTYPE::UserAchievement}})
        EXPECT_EQ(AchievementMain::ContentsType(static_cast<kCATEGORY>(c.category)), c.type) << c.category;
}

TEST_F(AchievementMainTest, TheListHoldsTheCurrentStepsClaimableFirstAndClaimedLast) {
    // The static query only picks the current step of each line, in index order; it neither sorts
    // by state nor drops 107.
    EXPECT_EQ(Indexes(AchievementMain::CurrentStepMissionDatas(kTYPE::UserAchievement)), (std::vector<int>{101, 103, 104, 105, 106, 107}))
        << "line 102 is at its second step";
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Claimable rows 105 and 106 come first, then 101 and 103 in progress, then the claimed 104.
    // Within one state the index order is kept.
    EXPECT_EQ(Indexes(screen->Missions()), (std::vector<int>{105, 106, 101, 103, 104})) << "107 pays no known item";
    struct Case {
        int index;
        kSTATE state;
        std::string progress;
    };
    for (const Case& c : {Case{105, kSTATE::Achieve, "1 / 1"}, Case{101, kSTATE::InProgress, "0 / 10"},
                          Case{103, kSTATE::InProgress, "5 / 20"}, Case{104, kSTATE::Achieved, "3 / 3"}}) {
        SCOPED_TRACE(c.index);
        AchievementListSlot* row = Row(screen, c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ButtonState(), c.state);
        EXPECT_EQ(row->m_ProgressText->GetText(), c.progress);
        // The loop alone would pass if no button belonged to the row's state, since then all would
        // be hidden as expected. The count makes sure that exactly one is shown.
        int shown = 0;
        for (const auto& button : row->m_Buttons) {
            EXPECT_EQ(button.Root->ActiveSelf(), button.State == c.state);
            shown += button.Root->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(row->RewardSlots().size(), 1u);
    }
    // The handler of a row already claimed, which only shows a message; OnTouchReceive is the one
    // that claims.
    Row(screen, 104)->OnTouchReceived();
    Frame();
    EXPECT_TRUE(Dumped(Bundle(AchievementListSlot::kTEXT_RECEIVED)));
}

TEST_F(AchievementMainTest, ClaimsAreRefusedOverAHoldingLimitAndClaimAllNeedsAClaimableRow) {
    AchievementMain* screen = Open(kCATEGORY::Item);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Indexes(screen->Missions()), (std::vector<int>{301, 302}));
    // The reward of 301 is 60, so 50 held would become 110 with a limit of 100.
    SetItem(1001001, 50);
    Row(screen, 301)->OnTouchReceive();
    // Claim all is refused as a whole: 302 could be paid by itself, but the overflow of 301 stops
    // the request for the category.
    screen->OnTouchReceiveAll();
    Frame();
    EXPECT_EQ(Sent("achievement/getReward"), 0u) << "50 held and 60 more pass 100";
    EXPECT_TRUE(Dumped(Bundle(317106)));

    // With none held, 301 fits as well (60 of 100), which the claim all further down needs in
    // order to be sent.
    SetItem(1001001, 0);
    Row(screen, 302)->OnTouchReceive();
    Frame();
    EXPECT_EQ(Sent("achievement/getReward"), 1u) << "an item without a limit never blocks";
    // Completes the single claim before the next one starts. The empty answer does not mark the
    // rows claimed, so claim all still finds something to ask for.
    Answer("{}");
    screen->OnTouchReceiveAll();
    Frame();
    ASSERT_EQ(Sent("achievement/getRewardAll"), 1u);
    EXPECT_EQ(Body(m_Network.Sent().back())["contentsType"].AsInt(), 13);
    Answer("{}");

    // Both lines are marked claimed in the user data without telling the screen, so claim all has
    // to look at the current records when it is touched, not at what the list last showed.
    Record(301, 1, 1, true);
    Record(302, 1, 1, true);
    screen->OnTouchReceiveAll();
    Frame();
    EXPECT_EQ(Sent("achievement/getRewardAll"), 1u) << "nothing claimable: nothing sent";
}

TEST_F(AchievementMainTest, AReceivedRewardRebuildsTheListAndKeepsItsScrollPosition) {
    AchievementMain* screen = Open(kCATEGORY::Foster);
    ASSERT_NE(screen, nullptr);
    screen->m_Scroll->SetVerticalNormalizedPosition(0.4f);
    Frame();
    // The position is read back after a frame and used as the reference instead of 0.4. The check
    // below 0.9 makes sure that the list is long enough to scroll; otherwise keeping the position
    // would prove nothing.
    const float position = screen->m_Scroll->VerticalNormalizedPosition();
    ASSERT_LT(position, 0.9f);
    Record(405, 1, 5);
    screen->Notify(AchievementMain::kNOTIFY::ReceivedReward);
    Frame();
    EXPECT_EQ(screen->Missions().front()->Index, 405) << "rebuilt from the store";
    EXPECT_NEAR(screen->m_Scroll->VerticalNormalizedPosition(), position, 0.01f);
}

TEST_F(AchievementMainTest, TabsAreBuiltOnceAndTurnOnlyWhenTheirLookChanges) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementLeftTab* tabs = screen->m_LeftTab.Get();
    ASSERT_EQ(tabs->Toggles().size(), 4u);
    // A second call, even with another category, must not add a second set of tabs.
    tabs->CreateToggleTabs(kCATEGORY::Battle);
    EXPECT_EQ(tabs->Toggles().size(), 4u) << "built once";

    AchievementLeftTabToggle* user = Tab(screen, kCATEGORY::User);
    AchievementLeftTabToggle* item = Tab(screen, kCATEGORY::Item);
    ASSERT_TRUE(user && item);
    EXPECT_TRUE(user->IsOn());
    EXPECT_TRUE(user->IsSequenceOn());
    // Transitions is a running count, so comparing it before and after a call shows whether that
    // call started an animation.
    const int userTurns = user->Transitions();
    screen->UpdateCategory(kCATEGORY::User);
    EXPECT_EQ(user->Transitions(), userTurns) << "the selected category again starts nothing";

    // A tab turned on tells the screen, which switches its list.
    item->SetIsOn(true);
    // Control runs from the tab to the screen and back: turning the item tab on changes the
    // screen's category, and the user tab is turned off in turn.
    EXPECT_EQ(screen->Category(), kCATEGORY::Item);
    EXPECT_EQ(Indexes(screen->Missions()), (std::vector<int>{301, 302}));
    EXPECT_FALSE(user->IsOn());
    EXPECT_FALSE(user->IsSequenceOn());

    const int itemTurns = item->Transitions();
    const int turnsBack = user->Transitions();
    // Selecting None turns off even the item tab, which was on until now, without starting a
    // transition; the unchanged counts below show it.
    tabs->SelectTab(kCATEGORY::None);
    for (const auto& tab : tabs->Toggles()) EXPECT_FALSE(tab->IsOn());
    EXPECT_EQ(item->Transitions(), itemTurns);
    EXPECT_EQ(user->Transitions(), turnsBack);
}

TEST_F(AchievementMainTest, ATurnDuringATransitionStartsFromTheCurrentLook) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementLeftTabToggle* tab = Tab(screen, kCATEGORY::Battle);
    ASSERT_NE(tab, nullptr);
    // Lets the transitions started by opening the screen finish, so that the colour read next is
    // the resting off colour.
    Run(1.0f);
    const engine::Color off = tab->m_IconGradient->ColorA;
    const engine::Color on = tab->m_TweenOnGradient.Evaluate(1);
    tab->OnToggle(true);
    // Stops halfway through the transition to on. The two checks that follow make sure this colour
    // differs from both ends, or the later comparison could not tell a continued turn from one
    // that jumped to an end colour.
    Frame(tab->m_Duration / 2);
    const engine::Color middle = tab->m_IconGradient->ColorA;
    ASSERT_NE(middle.r, off.r);
    ASSERT_NE(middle.r, on.r);
    // Held here because the tab starts another sequence on the next toggle, and the old one still
    // has to be asked whether it is active.
    engine::SequencePtr first = tab->Sequence();
    tab->OnToggle(false);
    EXPECT_FALSE(first->IsActive()) << "the running transition is killed";
    // A frame of one millisecond starts the new transition but hardly moves it, so the colour must
    // still be close to the one halfway.
    Frame(0.001f);
    EXPECT_NEAR(tab->m_IconGradient->ColorA.r, middle.r, 0.02f) << "from where it stood, not from a look";
    EXPECT_NEAR(tab->TitleGradient().TopLeft.r, middle.r, 0.05f);
    // Long enough for the turn back to end, after which the colour must be the end value of the
    // off gradient.
    Run(1.0f);
    EXPECT_NEAR(tab->m_IconGradient->ColorA.r, tab->m_TweenOffGradient.Evaluate(1).r, 0.001f);
    EXPECT_FLOAT_EQ(tab->m_Title->FontSizeMax(), AchievementLeftTabToggle::kFONT_SIZE_OFF);
}

TEST_F(AchievementMainTest, TheShowClipHidesTheRowsAndBlocksTouchesUntilTheyAreIn) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowAnimation();
    // One frame into the clip touches must already be blocked, before any row has come in.
    Frame(1.0f / 60);
    EXPECT_FALSE(screen->m_AnimationCanvasGroup->BlocksRaycasts());
    // Two seconds outlast the clip. Touches are then accepted again and no visible row or tab may
    // be left hidden.
    Run(2.0f);
    EXPECT_TRUE(screen->m_AnimationCanvasGroup->BlocksRaycasts());
    for (AchievementListSlot* row : screen->VisibleSlots()) EXPECT_TRUE(row->GetSceneObject()->ActiveSelf());
    for (const auto& tab : screen->m_LeftTab->Toggles()) EXPECT_TRUE(tab->GetSceneObject()->ActiveSelf());
}

TEST_F(AchievementMainTest, BackRunsTheEscapeHandlerOnceAndKeepsTheScreen) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    int escaped = 0;
    screen->OnEscaped = [&escaped] { ++escaped; };
    screen->OnTouchBack();
    // Gives the closing animation time to end before the handler count and the hidden state are
    // checked.
    Run(1.0f);
    EXPECT_EQ(escaped, 1);
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
    // Leaving only deactivates the screen; the same object stays registered and is shown again
    // later.
    EXPECT_EQ(Get<AchievementMain>(), screen);
    // Shown again without setting OnEscaped: the handler is dropped once it has run, so whoever
    // opens the screen has to set it for each visit.
    screen->Show();
    screen->OnTouchBack();
    Run(1.0f);
    EXPECT_EQ(escaped, 1) << "cleared after running";
    for (const auto& tab : screen->m_LeftTab->Toggles()) EXPECT_FALSE(tab->IsSequenceOn()) << "hidden, every tab off";
}

TEST_F(AchievementMainTest, MenuButtonsFollowTheCategoryRowsAndAnUnknownIconIsLeftOff) {
    auto* menu = PrefabCreator::CreateBundleSUI<AchievementMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Buttons().size(), 4u);
    // Buttons come in the order of the category rows, so index 0 is category 1 and index 3 is
    // category 4.
    AchievementMenuButton* user = menu->Buttons()[0].Get();
    AchievementMenuButton* item = menu->Buttons()[3].Get();
    EXPECT_EQ(user->Category(), kCATEGORY::User);
    EXPECT_EQ(user->m_TitleText->GetText(), Bundle(58701));
    EXPECT_EQ(SpriteName(user->m_IconImage.Get()), "Icon_Achv_User");
    EXPECT_TRUE(user->m_IconImage->Enabled());
    EXPECT_EQ(item->Category(), kCATEGORY::Item);
    // The icon name in row 4 matches no sprite. The image is switched off instead of being drawn
    // with nothing to show, while the title and badge of that button work as usual.
    EXPECT_FALSE(item->m_IconImage->Enabled());
    EXPECT_EQ(item->m_IconImage->GetSprite(), ResourcesLoad::EmptySprite()) << "never given a sprite: the empty one";
    EXPECT_EQ(item->m_RedDot->BoundKey(), "Achievement.Category_4");
}

TEST_F(AchievementMainTest, TheMenuOpensOneScreenAndComesBackOnceWhenItIsLeft) {
    auto* menu = PrefabCreator::CreateBundleSUI<AchievementMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    menu->Show();
    menu->Buttons()[1]->OnTouch();
    Frame();
    AchievementMain* screen = Get<AchievementMain>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Category(), kCATEGORY::Foster);
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<AchievementMain>());
    // Half transparent, as if a fade had been interrupted. The alpha must be 1 again when the menu
    // comes back at the end.
    menu->m_CanvasGroupOfRoot->SetAlpha(0.5f);
    // Closes the menu while the screen it opened still exists, so the next touch on a button has
    // to use that screen again.
    menu->OnTouchBack();
    Run(1.0f);
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf());

    menu->Show();
    menu->Buttons()[3]->OnTouch();
    Run(1.0f);
    EXPECT_EQ(Get<AchievementMain>(), screen) << "created once, then aimed again";
    EXPECT_EQ(screen->Category(), kCATEGORY::Item);
    EXPECT_TRUE(screen->GetSceneObject()->ActiveSelf());
    // Hidden by hand, so that only the screen's escape handler can make the menu visible again.
    menu->Hide();
    screen->OnTouchBack();
    Run(1.0f);
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf()) << "left with back: the menu again";
    EXPECT_FLOAT_EQ(menu->m_CanvasGroupOfRoot->Alpha(), 1);
    // The menu has been shown three times by now, twice directly and once by the handler, and may
    // still stand only once in the sorted list.
    const std::vector<SUI*> sorted = UIOrderManager::Instance()->GetList(menu->ParentCanvasTag);
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), menu), 1) << "sorted once however often shown";
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());

    // This time the screen is shown directly and not through a menu button, so no new handler is
    // set and back must leave the menu hidden.
    menu->Hide();
    screen->Show();
    screen->OnTouchBack();
    Run(1.0f);
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf()) << "the handler ran once";
}

TEST_F(AchievementMainTest, MenuButtonsTakeNoTouchUntilTheLastEntranceHasEnded) {
    auto* menu = PrefabCreator::CreateBundleSUI<AchievementMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    menu->Show();
    menu->ShowPopupAnimation();
    for (const auto& button : menu->Buttons()) EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());
    // Needed because touches might be open before the last button has begun its entrance; the loop
    // may end only after that entrance was seen.
    bool sawLastPlaying = false;
    int frames = 0;
    // The limit of 600 frames is ten seconds at 60 frames a second, so an entrance that never ends
    // fails the test instead of hanging it.
    for (; frames < 600 && !(sawLastPlaying && menu->m_CanvasGroupOfSlot->BlocksRaycasts()); ++frames) {
        Frame(1.0f / 60);
        bool playing = false;
        for (const auto& button : menu->Buttons()) playing = playing || button->IsPlayAnimation();
        sawLastPlaying = sawLastPlaying || menu->Buttons().back()->IsPlayAnimation();
        // While a single button is still playing, the whole group must refuse touches.
        if (playing) {
            EXPECT_FALSE(menu->m_CanvasGroupOfSlot->BlocksRaycasts()) << "frame " << frames;
        }
    }
    EXPECT_TRUE(sawLastPlaying);
    EXPECT_TRUE(menu->m_CanvasGroupOfSlot->BlocksRaycasts());
    for (const auto& button : menu->Buttons()) EXPECT_TRUE(button->GetSceneObject()->ActiveSelf());
}

TEST_F(AchievementMainTest, TabsShowTheirCategoryIconNameAndBadge) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementLeftTabToggle* item = Tab(screen, kCATEGORY::Item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_Title->GetText(), Bundle(58704));
    // Tabs take their sprite from IconTab and menu buttons from IconCategory. Row 4 has a known
    // tab icon, so the tab shows one although the menu button cannot.
    EXPECT_EQ(SpriteName(item->m_Icon.Get()), "Tab_Achv_Item");
    EXPECT_EQ(item->m_RedDot->BoundKey(), "Achievement.Category_4");
}

TEST_F(AchievementMainTest, ClaimAllTakesARewardWithoutAnItemRowAsUnlimited) {
    AchievementMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Item 999999 has no row and therefore no limit that could refuse the claim. 107 does not
    // appear in the list, yet it must not block claim all for the others.
    screen->OnTouchReceiveAll();
    Frame();
    ASSERT_EQ(Sent("achievement/getRewardAll"), 1u) << "105, 106 and the unlisted 107 are claimable";
    EXPECT_EQ(Body(m_Network.Sent().back())["contentsType"].AsInt(), 10);
}

TEST_F(AchievementMainTest, TheCategoryShortcutOpensTheMenuAndThenTheCategory) {
    ShortcutManager::Instance()->Initialization();
    // The 4 in the argument list is the category the shortcut leads to. Menu and screen do not
    // appear together at once: the menu is created hidden, the achievement list is requested, and
    // only the answer shows the menu and then opens the screen above it.
    ShortcutManager::Instance()->MoveToAcquireLocation(1410000, {4});
    Frame();
    auto* menu = Get<AchievementMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf()) << "hidden until the list is answered";
    EXPECT_EQ(Get<AchievementMain>(), nullptr);
    ASSERT_EQ(Sent("achievement/getList"), 1u);
    Answer("{}");
    Frame();
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf());
    // The menu's entrance animation must run once, not once for the shortcut and again for the
    // answer.
    EXPECT_EQ(menu->ShowAnimations(), 1);
    ASSERT_NE(Get<AchievementMain>(), nullptr);
    EXPECT_EQ(Get<AchievementMain>()->Category(), kCATEGORY::Item);
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<AchievementMain>());
}

TEST_F(AchievementMainTest, HelpShowsTheAchievementTipsAndHomeLeavesTheScreenAndTheMenu) {
    TipPopup::RegisterTemplate();
    auto* menu = PrefabCreator::CreateBundleSUI<AchievementMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    menu->Show();
    menu->Buttons()[0]->OnTouch();
    Run(1.0f);
    AchievementMain* screen = Get<AchievementMain>();
    ASSERT_NE(screen, nullptr);
    screen->OnTouchHelp();
    ASSERT_NE(Get<TipPopup>(), nullptr);
    EXPECT_EQ(Get<TipPopup>()->ListGroupDesc(), AchievementMain::kTIP_LIST_INDEX);
    EXPECT_EQ(Get<TipPopup>()->Page(), AchievementMain::kTIP_PAGE_INDEX);
    // Removes the tip popup first, so that home acts on the achievement screen alone.
    UIInstanceManager::Instance()->Destroy<TipPopup>();
    Frame();
    int escaped = 0;
    // Replaces the handler that the menu button installed with one that only counts. Home must
    // close both the screen and the menu without calling it.
    screen->OnEscaped = [&escaped] { ++escaped; };
    screen->OnTouchHome();
    Run(1.0f);
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(escaped, 0) << "home is not back: the menu stays away";
}

} // namespace
