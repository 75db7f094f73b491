/*
 * Tests the event screen: which tabs it lists, how a tab's page is loaded, and how shortcuts
 * choose the starting tab. SetUp loads passes, roulettes and attendance boards together with event
 * rows, some of which must be filtered out. The tests open the screen or follow a shortcut, answer
 * the pending requests and then look up the created pages. A page appears only after its request
 * is answered, so the tests answer before they look for it.
 */
#include "EventFixture.h"
#include "client/features/roulette/Roulette.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"

namespace {

using Category = EventTab::EventCategory;

// Pass groups 1 (open) and 2 (closed); roulettes 1 (named) and 2 (unnamed);
// event board 3 closed an hour ago, new-player board 4 past its 28 days,
// returning-player board 5 a day into them, event board 8 without a record.
class EventScreenTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // In the event rows, EventType 1 leads to attendance boards, 2 to passes and 3 to
        // roulettes, and EventTypeValue names the board or group. Rows 11 and 13 are closed by
        // date, the latter at 08:00 Korean time when the clock stands at 09:00. Rows 14 and 16 are
        // within their dates and drop out only because of the player's records.
        LoadBundles({{"Scripts/Table/PassGroup", R"([{"Index": 1, "PassGroup": 1, "PassGroup_DESC": 58401},
                                                    {"Index": 2, "PassGroup": 2, "PassGroup_DESC": 58402}])"},
                     {"Scripts/Table/RouletteGroup", R"([{"Index": 1, "Index_DESC": 58501, "RouletteGroup": 1},
                                                        {"Index": 2, "Index_DESC": 0, "RouletteGroup": 2}])"},
                     {kATTENDANCE_GROUP, "[" + Board(3, 3) + "," + Board(4, 4) + "," + Board(5, 5) + "," + Board(8, 3) + "]"},
                     {kATTENDANCE_LIST, "[" + Days(3, 3) + "," + Days(4, 3) + "," + Days(5, 3) + "," + Days(8, 3) + "]"},
                     {kEVENT, R"([{"Index": 10, "EventType": 2, "EventTypeValue": 1, "Sort": 2, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                                  {"Index": 11, "EventType": 2, "EventTypeValue": 2, "Sort": 0, "OpenDate": "202401010000", "CloseDate": "202501010000"},
                                  {"Index": 12, "EventType": 3, "EventTypeValue": 1, "Sort": 1, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                                  {"Index": 9, "EventType": 3, "EventTypeValue": 2, "Sort": 2, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                                  {"Index": 13, "EventType": 1, "EventTypeValue": 3, "Sort": 0, "OpenDate": "202605010000", "CloseDate": "202606010800"},
                                  {"Index": 14, "EventType": 1, "EventTypeValue": 4, "Sort": 0, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                                  {"Index": 15, "EventType": 1, "EventTypeValue": 5, "Sort": 0, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                                  {"Index": 16, "EventType": 1, "EventTypeValue": 8, "Sort": 0, "OpenDate": "202605010000", "CloseDate": "203001010000"}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "Attendancelimit_01", "ConfigValue": [{"Value": 28}]}])"}});
        // Loading the tables starts the clock over.
        const int64_t now = Utc(2026, 6, 1, 0, 0);
        SetNowUtc(now);
        // Board 3 has a valid record, so its closed window alone hides it. Board 4 was created
        // exactly 28 days ago, which already reaches the configured limit, while board 5 is one
        // day in and stays visible. Board 8 gets no record on purpose.
        Record(3, 1, now - kDAY);
        Record(4, 1, now - 28 * kDAY);
        Record(5, 1, now - kDAY);
        ShortcutManager::Instance()->Initialization();
    }
    // The screen is created and shown within this call, so callers can use the result without
    // running a frame.
    static EventUI* OpenScreen() {
        PrefabCreator::CreateBundleSUI<EventUI>([](EventUI* screen) { screen->Show(); });
        return Get<EventUI>();
    }
    // Lists the unanswered requests in queue order without answering them, so one comparison
    // checks both their paths and their number.
    std::vector<std::string> PendingPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : Pending()) paths.push_back(Path(request));
        return paths;
    }
    // Relies on the tab objects lying under the root in the same order as Tabs().
    static engine::SceneObject* TabObject(EventUI* screen, size_t i) {
        return screen->m_EventTabsRoot->GetChild(static_cast<int>(i))->GetSceneObject();
    }
    using Selection = std::optional<std::pair<Category, int>>;
};

TEST_F(EventScreenTest, TabsHoldTheOpenEventsInSortThenIndexOrder) {
    RedDotTreeConfig config;
    // The tree has to exist before the screen opens, since the tabs bind their badges to it. The
    // placeholder is filled with the event row's index, so the first tab, from row 15, gets
    // "Event.Tab_15".
    config.nodes = {{"Event", ""}, {"Event.Tab_{0}", "Event"}};
    RedDotManager::Instance()->Initialization(config);
    EventUI* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    struct Expect {
        Category Kind;
        int Group;
        std::string Label;
    };
    // Row 15 has sort 0 and row 12 has sort 1. Rows 9 and 10 share sort 2, so the lower index puts
    // roulette 2 before pass 1. Roulette 2 has a description id of 0 and falls back to a label
    // made from its group number.
    const std::vector<Expect> expected = {
        {Category::Attendance, 5, Text(58901, {})},
        {Category::Roulette, 1, Text(58501, {})},
        {Category::Roulette, 2, "Group 2"},
        {Category::SeasonPass, 1, Text(58401, {})},
    };
    const auto tabs = screen->Tabs();
    // Has to be an assert, because the loop uses the same index for both lists.
    ASSERT_EQ(tabs.size(), expected.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs[i].Category, expected[i].Kind);
        EXPECT_EQ(tabs[i].GroupId, expected[i].Group);
        EXPECT_EQ(tabs[i].Label, expected[i].Label);
    }
    EXPECT_EQ(screen->CurrentSelection(), (Selection{{Category::Attendance, 5}})) << "the first tab is chosen";
    auto* badge = TabObject(screen, 0)->GetComponent<RedDotManualComponent>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->BoundKey(), "Event.Tab_15") << "keyed by the event row";
}

TEST_F(EventScreenTest, EachTabLoadsItsPageOnceItsRequestAnswersAndTheSameTabAgainSendsNothing) {
    EventUI* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Opening the screen selects the first tab, which sends its list request at once; the page
    // itself waits for the answer.
    EXPECT_EQ(PendingPaths(), std::vector<std::string>{"/api/v1/event/getAttendanceList"});
    EXPECT_FALSE(screen->m_TipButton->ActiveSelf()) << "no tips for attendance";
    Answer("{}", true);
    auto* page = Get<EventDailyReward>();
    ASSERT_NE(page, nullptr) << "an error still loads the page";
    EXPECT_EQ(page->GroupId(), 5);
    EXPECT_EQ(page->Holder(), screen);
    const int count = screen->m_Root->ChildCount();
    // The page is placed directly under the fixed children at the top. With ten children and three
    // of them fixed, those hold indexes 7 to 9 and the page sits at 6.
    EXPECT_EQ(page->CacheTransform()->GetSiblingIndex(), count - screen->m_FixedTop - 1) << "below the three fixed children";
    EXPECT_TRUE(screen->m_AttendanceContentRoot->ActiveSelf());

    engine::InputDriver::Tap(TabObject(screen, 0));
    Frame();
    EXPECT_TRUE(Pending().empty()) << "the selected tab again sends nothing";

    engine::InputDriver::Tap(TabObject(screen, 2));
    Frame();
    // Roulette 2 is the third tab, so the request has to carry the group of the tapped tab and not
    // that of the first roulette.
    ASSERT_EQ(PendingPaths(), std::vector<std::string>{"/api/v1/roulette/getReceivedRewardInfo"}) << "the page reads its board";
    EXPECT_EQ(Body(Pending()[0])["rouletteId"].AsInt(), 2);
    Answer("{}");
    ASSERT_NE(Get<Roulette>(), nullptr);
    EXPECT_EQ(Get<Roulette>()->GroupId(), 2);
    EXPECT_TRUE(screen->m_TipButton->ActiveSelf());
    EXPECT_TRUE(screen->m_RouletteContentRoot->ActiveSelf());
    EXPECT_FALSE(screen->m_AttendanceContentRoot->ActiveSelf());
    // Exactly one tab may have its "On" object active, so all four are checked and not just the
    // tapped one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TabObject(screen, i)->GetTransform()->Find("On")->GetSceneObject()->ActiveSelf(), i == 2) << "tab " << i;

    engine::InputDriver::Tap(TabObject(screen, 3));
    Frame();
    ASSERT_EQ(PendingPaths(), std::vector<std::string>{"/api/v1/pass/getList"});
    EXPECT_EQ(Body(Pending()[0])["passId"].AsInt(), 1);
    Answer("{}");
    ASSERT_NE(Get<SeasonPass_Base>(), nullptr);
    EXPECT_EQ(Get<SeasonPass_Base>()->GroupId(), 1);
    EXPECT_FALSE(Get<SeasonPass_Base>()->IsMissionTab());

    // The hide clip's end puts the screen and its pages away, kept for the next opening.
    screen->OnTouchBack();
    // The objects are switched off only when the hide clip ends, so time has to pass before the
    // checks.
    Run(0.3f);
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(page->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Get<EventUI>(), screen);
}

TEST_F(EventScreenTest, ShortcutsOpenTheScreenOnTheirCategoryAndGroup) {
    struct Case {
        int Id;
        std::vector<int> Args;
        Selection Selected;
    };
    // Without an argument the category's first tab is chosen. Group 99 does not exist and falls
    // back in the same way, to roulette 1, whereas group 2 is found and selected.
    const Case cases[] = {
        {1600000, {}, {{Category::Roulette, 1}}},
        {1610000, {}, {{Category::Roulette, 1}}},
        {1610000, {2}, {{Category::Roulette, 2}}},
        {1610000, {99}, {{Category::Roulette, 1}}},
        {2000000, {}, {{Category::SeasonPass, 1}}},
        {2010000, {1}, {{Category::SeasonPass, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Id) + (c.Args.empty() ? "" : " " + std::to_string(c.Args[0])));
        ShortcutManager::Instance()->MoveToAcquireLocation(c.Id, c.Args);
        Frame();
        Frame();
        ASSERT_NE(Get<EventUI>(), nullptr);
        EXPECT_EQ(Get<EventUI>()->CurrentSelection(), c.Selected);
        while (!Pending().empty()) Answer("{}");
        // Screens that are merely hidden are kept and reused, so all are destroyed to give the
        // next case a new one. The requests are drained first so that none carries over.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(EventScreenTest, ThePassMissionsShortcutWithGroupZeroOpensTheFirstPassOnItsMissions) {
    // Group 0 names no pass and stands for the first open one, here pass 1. The choice is followed
    // through three activations: the first two land on the pass and the third returns to the first
    // tab.
    ShortcutManager::Instance()->MoveToAcquireLocation(2010200, {0});
    EventUI* screen = Get<EventUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentSelection(), (Selection{{Category::SeasonPass, 1}}));
    while (!Pending().empty()) Answer("{}");
    ASSERT_NE(Get<SeasonPass_Base>(), nullptr);
    EXPECT_EQ(Get<SeasonPass_Base>()->GroupId(), 1);
    EXPECT_TRUE(Get<SeasonPass_Base>()->IsMissionTab());

    // Hidden and opened again from the lobby: the one-time selection applies once more.
    screen->OnTouchBack();
    Run(0.3f);
    // Activated directly, without the shortcut, so the selection can only come from what the
    // screen has kept.
    screen->GetSceneObject()->SetActive(true);
    Frame();
    EXPECT_EQ(screen->CurrentSelection(), (Selection{{Category::SeasonPass, 1}}));
    while (!Pending().empty()) Answer("{}");
    // Used once: the activation after it starts on the first tab.
    screen->OnTouchBack();
    Run(0.3f);
    screen->GetSceneObject()->SetActive(true);
    Frame();
    EXPECT_EQ(screen->CurrentSelection(), (Selection{{Category::Attendance, 5}}));
}

} // namespace
