/*
 * Drives the tip browser, the smaller help popup and their widgets against a small tip table
 * installed for each test. The fixture writes the tip and configuration rows into the scripts pack
 * and reloads the table manager, so a test changes which tips are hidden by installing the tables
 * again. Screens are made through the prefab creator and then used as a player would: buttons are
 * pressed, time is run forward, and the selected topic, page, text, picture and sound are read
 * back. Much of the checking is about timing, since page, topic and category switches run over
 * several frames and presses made meanwhile are ignored, undone or kept waiting.
 */
#include <set>
#include <string>
#include <vector>

#include "client/ui/tips/TipFullPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/ui/tips/TipRules.h"
#include "client/features/tutorial/ToggleSlot.h"
#include "client/ui/common/PopupFixture.h"
#include "support/EngineTest.h"

namespace {

// Categories 1, 2 and 3 with their rows out of Index order; the table groups them by
// category (2 first). Topic 901 {1, 3}, 904 {5, 6, 11}, 902 {7, 9}, 903 {10, 12}.
constexpr const char* kTIPS = R"([
  {"Index": 7, "TipGroup": 2, "ListGroup_DESC": 902, "Tip_DESC": [{"Desc": 9021}]},
  {"Index": 3, "TipGroup": 1, "ListGroup_DESC": 901, "Tip_DESC": [{"Desc": 9012}]},
  {"Index": 12, "TipGroup": 3, "ListGroup_DESC": 903, "Tip_DESC": [{"Desc": 9032}]},
  {"Index": 1, "TipGroup": 1, "ListGroup_DESC": 901, "Tip_DESC": [{"Desc": 9011}, {"Desc": 345371}]},
  {"Index": 9, "TipGroup": 2, "ListGroup_DESC": 902, "Tip_DESC": [{"Desc": 9022}]},
  {"Index": 10, "TipGroup": 3, "ListGroup_DESC": 903, "Tip_DESC": [{"Desc": 9031}]},
  {"Index": 11, "TipGroup": 1, "ListGroup_DESC": 904, "Tip_DESC": [{"Desc": 9043}]},
  {"Index": 5, "TipGroup": 1, "ListGroup_DESC": 904, "Tip_DESC": [{"Desc": 9041}]},
  {"Index": 6, "TipGroup": 1, "ListGroup_DESC": 904, "Tip_DESC": [{"Desc": 9042}]}
])";

class TipBrowserTest : public PopupTest {
protected:
    void SetUp() override {
        // The base fixture comes first, then the templates, which have to be registered before a
        // test can create either popup.
        PopupTest::SetUp();
        TipFullPopup::RegisterTemplate();
        TipPopup::RegisterTemplate();
        LoadTexts({{900, "-"}, {901, "Basics"}, {902, "Growth"}, {903, "Other"}, {904, "Skills"}, {9011, "p1"}, {9012, "p3"},
                   {9021, "p7"}, {9022, "p9"}, {9031, "p10"}, {9032, "p12"}, {9041, "p5"}, {9042, "p6"}, {9043, "p11"},
                   {345371, "reset {0}"}, {345372, "day {0}"}, {345433, "hour {0}"}, {51106, "Monday"}, {51107, "Tuesday"},
                   {51109, "Thursday"}});
        Tables(kTIPS, "");
    }
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<TipPopup>();
        UIInstanceManager::Instance()->Destroy<TipFullPopup>();
        // One frame runs after the two destroys, so that work they put off is done before the base
        // fixture is taken down.
        Frame();
        PopupTest::TearDown();
    }

    // The tip rows and the configuration rows (beside a reset time of 500 and reset day 1 unless given).
    static void Tables(const std::string& tips, const std::string& config) {
        std::string rows = config;
        // A configuration that mentions ResetTime brings its own reset rows, and one that mentions
        // NoReset asks for none. Any other, such as the row Hide writes, gets the two default rows
        // appended after a comma.
        if (rows.find("ResetTime") == std::string::npos && rows.find("NoReset") == std::string::npos)
            rows += std::string(rows.empty() ? "" : ",") + R"({"Index": 1, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]},
              {"Index": 2, "ConfigKey": "MissionResetDay", "ConfigValue": [{"Value": 1}]})";
        InstallScriptsPack({{kTIP_LIST, tips}, {kTIP_GROUP, "[]"}, {kCONFIG, "[" + rows + "]"}});
        TableManager* tables = TableManager::Instance();
        // The tips of an earlier call are released before loading, because a test may install its
        // tables several times.
        tables->ReleaseTipDatas();
        tables->LoadTipDatas();
        tables->LoadConfigData();
    }
    // Hides the tips whose Index lies between from and to, both included: Hide(5, 5) hides tip 5
    // alone, and Hide(0, -1) is an empty range that hides nothing. The tables are installed anew,
    // so an earlier range is replaced and not added to.
    static void Hide(int from, int to) {
        Tables(kTIPS, R"({"Index": 3, "ConfigKey": "Platform_Locked_Tip", "ConfigValue": [{"Value": )" + std::to_string(from) +
                          R"(}, {"Value": )" + std::to_string(to) + "}]}");
    }

    // Creates the browser or gets the one already open, and makes it the top screen without
    // showing any category. The pointer is set inside the callback, so the result is null if the
    // callback has not run by the time the creator returns; callers that depend on it assert this.
    static TipFullPopup* Browser() {
        TipFullPopup* shown = nullptr;
        PrefabCreator::CreateOrGetSUI<TipFullPopup>([&](TipFullPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            shown = popup;
        });
        return shown;
    }
    // 0 stands for no current tip, which is unambiguous because no row of the table has Index 0.
    static int TipIndex(const TipFullPopup* popup) { return popup->CurrentTip() ? popup->CurrentTip()->Index : 0; }
    static std::string Detail(const TipFullPopup* popup) { return popup->m_DetailText.Get()->GetText(); }
};

TEST_F(TipBrowserTest, EachCategoryListsItsTopicsBySmallestIndexWithTheFirstOneOpen) {
    struct Case {
        int Group;
        std::vector<int> Topics;
        int FirstTip;
        std::string Title;
    };
    // Category 0 takes in every topic. The smallest indices are 1 for 901, 5 for 904, 7 for 902
    // and 10 for 903, so 904 comes before 902 although its number is larger.
    for (const Case& c : {Case{0, {901, 904, 902, 903}, 1, "All"}, Case{1, {901, 904}, 1, "Battle"}, Case{2, {902}, 7, "System"}}) {
        LoadTexts({{300027, "All"}, {343000, "Battle"}, {343001, "System"}});
        TipFullPopup* popup = Browser();
        ASSERT_NE(popup, nullptr);
        popup->OpenGroup(c.Group);
        EXPECT_EQ(popup->ListGroupDescs(), c.Topics) << c.Group;
        EXPECT_EQ(popup->SelectedListGroupDesc(), c.Topics.front()) << c.Group;
        EXPECT_EQ(popup->CurrentPage(), 0);
        EXPECT_EQ(TipIndex(popup), c.FirstTip) << c.Group;
        EXPECT_EQ(popup->m_TitleText.Get()->GetText(), c.Title);
        // The tab's enum values follow the category numbers, which is what lets the cast compare
        // them.
        EXPECT_EQ(popup->m_LeftTab.Get()->State(), static_cast<TipLeftTab::TabType>(c.Group));
        EXPECT_EQ(popup->IndicatorCount(), popup->PageCount());
        // The browser is destroyed and a frame run so that the next case opens a new one instead
        // of getting this one back.
        UIInstanceManager::Instance()->Destroy<TipFullPopup>();
        Frame();
    }
}

TEST_F(TipBrowserTest, APageJoinsItsParagraphsAndShowsTheTipsPicture) {
    TipFullPopup* popup = Browser();
    popup->Show();
    // Tip 1 has two paragraphs, 9011 and 345371. The second is a special one whose {0} is filled
    // from the reset time, 500 giving 5, and a line break joins them.
    EXPECT_EQ(Detail(popup), "p1\nreset 5");
    EXPECT_EQ(popup->m_TipImage.Get()->Shown(), "StageDifficultyLevelReward") << "tip 1 is picture 1";
    ASSERT_NE(popup->Indicator(0), nullptr);
    EXPECT_TRUE(popup->Indicator(0)->IsOn());
    EXPECT_EQ(popup->Indicator(1)->CheckGraphic()->RendererColor().a, 0) << "an indicator made off is unmarked";
    // Switching an indicator on turns to its page at once, with no frame run in between.
    popup->Indicator(1)->SetIsOn(true);
    EXPECT_EQ(popup->CurrentPage(), 1);
    EXPECT_EQ(Detail(popup), "p3");
    EXPECT_EQ(popup->m_TipImage.Get()->Shown(), "EsperDetail");
    EXPECT_FALSE(popup->Indicator(0)->IsOn());
    for (int i : {0, 1})
        EXPECT_EQ(popup->Indicator(i)->CheckGraphic()->RendererColor().a, i == 1 ? 1 : 0) << "only the page shown is marked";
}

TEST_F(TipBrowserTest, HiddenTipsLoseTheirPagesAndATopicOfOnlyHiddenTipsGoes) {
    // The range covers both tips of topic 903, so the topic goes, and takes 11 from topic 904,
    // which keeps tips 5 and 6.
    Hide(10, 12);
    // Opened the way a shortcut opens it, with no earlier Show in this process.
    TipFullPopup* popup = Browser();
    popup->OpenGroup(0);
    EXPECT_EQ(popup->ListGroupDescs(), (std::vector<int>{901, 904, 902}));
    // Page 9 is far beyond the two pages left, so it is clamped to page 1, which holds tip 6.
    popup->OpenAt(904, 9);
    EXPECT_EQ(popup->PageCount(), 2);
    EXPECT_EQ(TipIndex(popup), 6) << "the last page left";
    EXPECT_TRUE(popup->IsHiddenIndex(11));
    EXPECT_FALSE(popup->IsHiddenIndex(9));

    Hide(0, -1);
    popup->OpenGroup(0);
    EXPECT_EQ(popup->ListGroupDescs(), (std::vector<int>{901, 904, 902, 903})) << "the range is read again";
}

TEST_F(TipBrowserTest, OpeningByTipIndexCountsHiddenRowsBeforeTheTipThenClamps) {
    Hide(5, 5);
    struct Case {
        int TipIndex;
        int Group;
        int Topic;
        int Page;
        int Shown;
    };
    // Topic 904 holds 5 (hidden), 6 and 11: tip 6 is its second row, so page 1, which is tip 11.
    for (const Case& c : {Case{6, 1, 904, 1, 11}, Case{11, 1, 904, 1, 11}, Case{3, 1, 901, 1, 3}, Case{99, 0, 901, 0, 1}}) {
        TipFullPopup* popup = Browser();
        popup->OpenByTipIndex(c.TipIndex);
        EXPECT_EQ(popup->CurrentGroup(), c.Group) << c.TipIndex;
        EXPECT_EQ(popup->SelectedListGroupDesc(), c.Topic) << c.TipIndex;
        EXPECT_EQ(popup->CurrentPage(), c.Page) << c.TipIndex;
        EXPECT_EQ(TipIndex(popup), c.Shown) << c.TipIndex;
    }
}

TEST_F(TipBrowserTest, PagingRunsIntoTheNeighbouringTopicsAndIgnoresPressesWithinTheCoolDown) {
    TipFullPopup* popup = Browser();
    popup->Show();
    Run(0.5f);
    popup->OnClickNextPage();
    EXPECT_TRUE(popup->IsInputLocked());
    Run(0.3f);
    EXPECT_EQ(TipIndex(popup), 3);
    // This press comes 0.3 s after the first one, inside the cool-down, and is dropped rather than
    // kept for later.
    popup->OnClickNextPage();
    Run(0.3f);
    EXPECT_EQ(TipIndex(popup), 3) << "pressed within 0.5 s";
    // By now 0.6 s have passed since the accepted press, so this one counts. Tip 3 is the last
    // page of topic 901, and the browser moves on to the first page of 904.
    popup->OnClickNextPage();
    Run(0.6f);
    EXPECT_EQ(popup->SelectedListGroupDesc(), 904) << "past the topic's last page";
    EXPECT_EQ(popup->CurrentPage(), 0);
    EXPECT_EQ(TipIndex(popup), 5);
    // Going back from page 0 lands on the last page of the previous topic, not on its first.
    popup->OnClickPrevPage();
    Run(0.6f);
    EXPECT_EQ(popup->SelectedListGroupDesc(), 901);
    EXPECT_EQ(TipIndex(popup), 3) << "the previous topic's last page";

    // Topic 903 is last in the list and page 1 is its last page, so there is nothing further to
    // turn to.
    popup->OpenAt(903, 1);
    Run(0.6f);
    ASSERT_EQ(TipIndex(popup), 12);
    popup->OnClickNextPage();
    Run(0.25f);
    EXPECT_TRUE(popup->m_Animation.Get()->IsPlaying(popup->m_ContentChange)) << "the clip plays at the end too";
    Run(0.4f);
    EXPECT_EQ(popup->SelectedListGroupDesc(), 903);
    EXPECT_EQ(TipIndex(popup), 12) << "the last page of the last topic stays";
}

TEST_F(TipBrowserTest, CategoryPressesDuringASwitchLeaveOnlyTheLastOneWaiting) {
    TipFullPopup* popup = Browser();
    popup->Show();
    Run(0.5f);
    // Samples the category on every frame for the given time and notes it when it differs from the
    // last one noted. The result is the sequence of categories shown, beginning with the one
    // current on the first frame.
    auto watch = [&](float seconds) {
        std::vector<int> groups;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            Frame(1.0f / 60);
            if (groups.empty() || groups.back() != popup->CurrentGroup()) groups.push_back(popup->CurrentGroup());
        }
        return groups;
    };
    popup->OnClickGroupButton(1);
    EXPECT_TRUE(popup->IsGroupSwitching());
    EXPECT_FALSE(popup->m_AllButton.Get()->Interactable());
    // The handlers are called directly, so these presses arrive even though the buttons are not
    // interactable. The press for 0 replaces the waiting press for 2.
    popup->OnClickGroupButton(2);
    popup->OnClickGroupButton(0);
    EXPECT_EQ(watch(1.5f), (std::vector<int>{0, 1, 0})) << "System never ran";
    EXPECT_FALSE(popup->IsGroupSwitching());
    EXPECT_TRUE(popup->m_AllButton.Get()->Interactable());
    EXPECT_EQ(popup->ListGroupDescs(), (std::vector<int>{901, 904, 902, 903}));

    popup->OnClickGroupButton(2);
    // The second press waits like any other, but names the category the switch has just reached,
    // so no further switch follows.
    popup->OnClickGroupButton(2);
    EXPECT_EQ(watch(1.0f), (std::vector<int>{0, 2})) << "the category just switched to is dropped";
    EXPECT_FALSE(popup->IsGroupSwitching());
}

TEST_F(TipBrowserTest, SpecialParagraphsReadTheirConfigurationValues) {
    struct Case {
        std::string Config;
        int Id;
        std::string Text;
    };
    // An unfinished piece of JSON: each case closes it with its own reset day. As it already
    // contains ResetTime, Tables adds no default rows to it.
    const std::string day = R"({"Index": 1, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]},
        {"Index": 2, "ConfigKey": "MissionResetDay", "ConfigValue": [{"Value": )";
    // The day is rounded half to even before its name is looked up: 2.5 becomes 2, Tuesday, and
    // 3.5 becomes 4, Thursday. An id that is not special, such as 9011, and a missing
    // configuration value both give a single space.
    for (const Case& c : {Case{day + "1}]}", 345371, "reset 5"}, Case{day + "1}]}", 345433, "hour 5"},
                          Case{day + "1}]}", 345372, "day Monday"}, Case{day + "2.5}]}", 345372, "day Tuesday"},
                          Case{day + "3.5}]}", 345372, "day Thursday"}, Case{day + "1}]}", 9011, " "},
                          Case{R"({"Index": 9, "ConfigKey": "NoReset", "ConfigValue": []})", 345371, " "},
                          Case{R"({"Index": 9, "ConfigKey": "NoReset", "ConfigValue": []})", 345372, " "}}) {
        Tables(kTIPS, c.Config);
        EXPECT_EQ(TipFullPopup::FormatSpecial(c.Id), c.Text) << c.Id << " " << c.Config;
    }
    // Ties go to the even neighbour, where the usual rounding away from zero would turn 2.5 into
    // 3.
    EXPECT_EQ(TipRules::RoundHalfEven(2.5), 2);
    EXPECT_EQ(TipRules::RoundHalfEven(3.5), 4);
    EXPECT_EQ(TipRules::RoundHalfEven(-0.5), 0);
}

TEST_F(TipBrowserTest, ClosingLeavesTheSortingListAtOnceSoundsAndDestroysLater) {
    TipFullPopup* popup = Browser();
    popup->Show();
    Run(0.5f);
    ASSERT_TRUE(UIOrderManager::Instance()->IsTopSUI<TipFullPopup>());
    popup->OnTouchBack();
    // The sorting list lets go of the browser in the same call, while the object itself lives on
    // until its hide clip is done: still there after 0.3 s, gone after 0.7 s.
    EXPECT_FALSE(UIOrderManager::Instance()->IsTopSUI<TipFullPopup>());
    EXPECT_EQ(PlayingUISound(), 7);
    EXPECT_TRUE(popup->m_Animation.Get()->IsPlaying(popup->m_AnimationHide));
    Run(0.3f);
    EXPECT_NE(Get<TipFullPopup>(), nullptr);
    Run(0.4f);
    EXPECT_EQ(Get<TipFullPopup>(), nullptr);
}

TEST_F(TipBrowserTest, APagePressDuringATopicSwitchStillShowsTheContentAgain) {
    TipFullPopup* popup = Browser();
    popup->OpenGroup(0);
    Run(0.6f);
    // Slot 1 is topic 904, whose first page is tip 5.
    ASSERT_TRUE(popup->ListSlots()[1]->SlotToggle.Get()->Press());
    EXPECT_EQ(popup->m_TextTip.Get()->GetColor().a, 0) << "hidden while the topics switch";
    // The page routine plays the clip while the switch's own clip still plays.
    Run(0.3f);
    popup->OnClickNextPage();
    Run(1.0f);
    // The page press is carried out from the new topic, so tip 5 gives way to tip 6, and both text
    // and picture must end up visible whichever clip finishes last.
    EXPECT_EQ(TipIndex(popup), 6);
    EXPECT_EQ(popup->m_TextTip.Get()->GetColor().a, 1);
    EXPECT_EQ(popup->m_TipImageGroup.Get()->Alpha(), 1);
}

TEST_F(TipBrowserTest, HomeClosesTheBrowserAndEveryScreenLeftOpen) {
    TipPopup* help = nullptr;
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([&](TipPopup* popup) {
        popup->Show(901, 0);
        help = popup;
    });
    ASSERT_NE(help, nullptr);
    TipFullPopup* popup = Browser();
    popup->Show();
    Run(0.5f);
    popup->OnTouchHome();
    // The two screens close with different sounds, 7 for the browser and 5 for the help popup, so
    // hearing 5 last tells the order in which they closed.
    EXPECT_EQ(PlayingUISound(), 5) << "the help popup closed after the browser";
    Run(0.6f);
    EXPECT_EQ(Get<TipFullPopup>(), nullptr);
    EXPECT_EQ(Get<TipPopup>(), nullptr);
}

TEST_F(TipBrowserTest, SlotsGoBackToThePoolWithoutTheirOwner) {
    TipFullPopup* popup = Browser();
    popup->OpenGroup(0);
    // References are kept instead of raw pointers, so a slot that was destroyed reads as null in
    // the loop below.
    std::vector<engine::Ref<TipListSlot>> first;
    for (TipListSlot* slot : popup->ListSlots()) first.push_back(slot);
    ASSERT_EQ(first.size(), 4u);
    Run(0.5f);
    popup->OnClickGroupButton(2);
    Run(0.5f);
    ASSERT_EQ(popup->ListSlots().size(), 1u);
    int parked = 0;
    for (engine::Ref<TipListSlot>& slot : first)
        if (slot.Get() && !slot.Get()->GetSceneObject()->ActiveSelf()) {
            ++parked;
            // A parked slot's toggle no longer reaches the browser.
            slot.Get()->SlotToggle.Get()->SetIsOn(true);
        }
    EXPECT_EQ(parked, 4) << "the pool hands out its oldest copy first, the fifth";
    EXPECT_EQ(popup->ListGroupDescs(), (std::vector<int>{902}));
    // Switching on the toggles of the parked slots, which stood for other topics, must leave the
    // selection where it was.
    EXPECT_EQ(popup->SelectedListGroupDesc(), 902);
}

TEST_F(TipBrowserTest, ATouchedTopicOpensAndASecondChangeWithinHalfASecondIsUndone) {
    TipFullPopup* popup = Browser();
    popup->OpenGroup(0);
    Run(0.6f);
    std::vector<TipListSlot*> slots = popup->ListSlots();
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_TRUE(slots[1]->SlotToggle.Get()->Press());
    EXPECT_EQ(popup->SelectedListGroupDesc(), 904);
    EXPECT_TRUE(slots[1]->IsLocked());
    // The second press would switch the open topic's toggle off. It comes while the slot is
    // locked, so the toggle is put back on and the topic stays.
    slots[1]->SlotToggle.Get()->Press();
    EXPECT_TRUE(slots[1]->IsOn()) << "switched back";
    Run(0.6f);
    EXPECT_EQ(popup->SelectedListGroupDesc(), 904);
    EXPECT_EQ(TipIndex(popup), 5);
    EXPECT_EQ(popup->m_Page.Get()->Alpha(), 1) << "the content is shown again after the switch";
    slots[2]->SlotToggle.Get()->Press();
    Run(0.6f);
    EXPECT_EQ(popup->SelectedListGroupDesc(), 902);
    EXPECT_EQ(TipIndex(popup), 7);
}

// Adds a way to open the help popup to the browser's fixture, whose tables and helpers these tests
// share.
class TipPopupTest : public TipBrowserTest {
protected:
    // Unlike Browser, this also shows a topic, so the popup returned already has its pages.
    static TipPopup* Popup(int topic, int page) {
        TipPopup* shown = nullptr;
        PrefabCreator::CreateOrGetBundleSUI<TipPopup>([&](TipPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->Show(topic, page);
            shown = popup;
        });
        return shown;
    }
};

TEST_F(TipPopupTest, TheStartPageIsClampedAndHiddenTipsShowHere) {
    Hide(5, 5);
    struct Case {
        int Page;
        int Shown;
    };
    // Topic 904 has tips 5, 6 and 11 here, hidden or not: page 9 is clamped to 2, tip 11, and page
    // -3 to 0, tip 5.
    for (const Case& c : {Case{9, 11}, Case{-3, 5}, Case{1, 6}}) {
        TipPopup* popup = Popup(904, c.Page);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->PageCount(), 3) << "no tip hidden";
        EXPECT_EQ(popup->CurrentTip() ? popup->CurrentTip()->Index : 0, c.Shown) << c.Page;
        EXPECT_EQ(popup->IndicatorCount(), 3);
        EXPECT_EQ(PlayingUISound(), 4);
    }
    TipPopup* popup = Popup(904, 2);
    popup->OnClickNextPage();
    Run(0.3f);
    EXPECT_EQ(popup->Page(), 2) << "the popup never leaves its topic";
    popup->OnClickPrevPage();
    // The second press arrives while the first page routine still runs and is ignored; if both
    // counted, the page would be 0.
    popup->OnClickPrevPage();
    Run(0.3f);
    EXPECT_EQ(popup->Page(), 1) << "one page routine at a time";
    EXPECT_EQ(popup->m_DetailText.Get()->GetText(), "p6");
}

TEST_F(TipPopupTest, TheBrowserButtonHandsTheTopicAndPageOverAndCloses) {
    Hide(5, 5);
    TipPopup* popup = Popup(904, 2);
    popup->OnClickOpenFullPopup();
    TipFullPopup* browser = Get<TipFullPopup>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->SelectedListGroupDesc(), 904);
    // The browser leaves out hidden tip 5 and has pages for 6 and 11, so page 1 there is the same
    // tip that page 2 was in the popup.
    EXPECT_EQ(browser->CurrentPage(), 1) << "page 2 of three clamped to the browser's two";
    EXPECT_EQ(TipIndex(browser), 11);
    EXPECT_EQ(PlayingUISound(), 5);
    Run(0.6f);
    EXPECT_EQ(Get<TipPopup>(), nullptr);
    EXPECT_NE(Get<TipFullPopup>(), nullptr);
}

TEST_F(TipPopupTest, BeforeShowTheBrowserButtonDoesNothingAndAnEmptyTopicShowsNoText) {
    TipPopup* popup = nullptr;
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([&](TipPopup* p) { popup = p; });
    ASSERT_NE(popup, nullptr);
    popup->OnClickOpenFullPopup();
    EXPECT_EQ(Get<TipFullPopup>(), nullptr);
    EXPECT_NE(Get<TipPopup>(), nullptr);

    popup->Show(904, 0);
    // No tip belongs to topic 0. Showing it after a real topic checks that the old pages,
    // indicators and text are cleared.
    popup->Show(0, 0);
    EXPECT_EQ(popup->PageCount(), 0);
    EXPECT_EQ(popup->IndicatorCount(), 0);
    EXPECT_EQ(popup->m_DetailText.Get()->GetText(), "");
    EXPECT_EQ(popup->m_TipImage.Get()->Shown(), "EsperSkill") << "the picture is left as it was";
    // Once Show has been called the button works even for an empty topic, and the browser opens on
    // category 0 with no topic selected.
    popup->OnClickOpenFullPopup();
    TipFullPopup* browser = Get<TipFullPopup>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->CurrentGroup(), 0);
    EXPECT_EQ(browser->SelectedListGroupDesc(), std::nullopt) << "no topic 0 to select";
}

class TipWidgetTest : public EngineTest {};

TEST_F(TipWidgetTest, ShowsOnlyTheTipsPictureAndHidesAllForAnIndexWithoutOne) {
    engine::SceneObject* holder = engine::SceneObject::CreateUI("Pictures");
    // Three children are tip pictures and Frame is not, which shows whether the widget touches
    // children that are not its own.
    for (const char* name : {"StageAutoMode", "EsperDetail", "LobbySetting", "Frame"})
        engine::SceneObject::CreateUI(name, holder->GetTransform());
    auto* image = holder->AddComponent<TipImage>();
    // The children have to exist before they are cached, and the cache is filled before the first
    // picture is asked for.
    image->CacheChildren();
    auto active = [&] {
        std::set<std::string> on;
        for (engine::Transform* child : holder->GetTransform()->Children())
            if (child->GetSceneObject()->ActiveSelf()) on.insert(child->GetSceneObject()->Name());
        return on;
    };
    image->ShowByIndex(3);
    EXPECT_EQ(active(), (std::set<std::string>{"EsperDetail", "Frame"})) << "other children are left alone";
    image->ShowByIndex(50);
    EXPECT_EQ(active(), (std::set<std::string>{"LobbySetting", "Frame"}));
    // 0 and -1 lie below the indices used for tips and 51 just above 50, which still has a
    // picture.
    for (int index : {0, 51, -1}) {
        image->ShowByIndex(index);
        EXPECT_EQ(active(), (std::set<std::string>{"Frame"})) << index;
    }
    engine::Object::DestroyImmediate(holder);
}

TEST_F(TipWidgetTest, ToggleSlotColoursIconAndTextByTheToggle) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI("Slot");
    auto* slot = obj->AddComponent<ToggleSlot>();
    slot->m_Icon = engine::SceneObject::CreateUI("Icon", obj->GetTransform())->AddComponent<engine::Image>();
    slot->m_Text = engine::SceneObject::CreateUI("Text", obj->GetTransform())->AddComponent<engine::Text>();
    slot->m_OnColor = {1, 0.5f, 0, 1};
    slot->OnToggle(true);
    EXPECT_EQ(slot->m_Icon.Get()->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(slot->m_Text.Get()->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
    // No colour is set for the off state, so icon and text go back to white.
    slot->OnToggle(false);
    EXPECT_EQ(slot->m_Icon.Get()->GetColor(), engine::Color::White());
    EXPECT_EQ(slot->m_Text.Get()->GetColor(), engine::Color::White());
    engine::Object::DestroyImmediate(obj);
}

} // namespace

TEST_F(TipPopupTest, AScreenReopenedWhileItClosesStaysOpenAndOnTop) {
    struct Case {
        const char* Name;
        std::function<void()> Open;
        std::function<void()> Close;
        std::function<SUI*()> Shown;
        std::function<bool()> IsTop;
    };
    // Each close looks its screen up first and does nothing when it is not there, so the same
    // steps run for both screens.
    const std::vector<Case> cases{
        {"browser", [] { Browser()->Show(); }, [] { if (TipFullPopup* p = Get<TipFullPopup>()) p->OnTouchBack(); },
         [] { return static_cast<SUI*>(Get<TipFullPopup>()); },
         [] { return UIOrderManager::Instance()->IsTopSUI<TipFullPopup>(); }},
        {"help", [] { Popup(904, 0); }, [] { if (TipPopup* p = Get<TipPopup>()) p->OnClickClose(); },
         [] { return static_cast<SUI*>(Get<TipPopup>()); }, [] { return UIOrderManager::Instance()->IsTopSUI<TipPopup>(); }},
    };
    for (const Case& c : cases) {
        c.Open();
        Run(0.5f);
        SUI* first = c.Shown();
        ASSERT_NE(first, nullptr) << c.Name;
        c.Close();
        Run(0.1f);
        // Only 0.1 s after closing, the old screen is still on its way out. Opening it again has
        // to call off the pending destruction, or the screen would vanish during the second that
        // follows.
        c.Open();
        Run(1.0f);
        EXPECT_EQ(c.Shown(), first) << c.Name << ": the reopened screen is the one the player sees";
        EXPECT_TRUE(c.IsTop()) << c.Name;
        // Having been saved once must not keep the screen from closing normally the next time.
        c.Close();
        Run(0.6f);
        EXPECT_EQ(c.Shown(), nullptr) << c.Name << ": closed again, it goes";
    }
}
