/*
 * Checks the chain of popups that greets a player in the lobby, and the notices popup with its
 * banner cache. The lobby fills the LobbyEventQueue singleton when it is made; once the loading
 * screen has faded out, events run one at a time, each starting the next when its popup closes or
 * when it has nothing to show. The fixture answers the server calls from a script and logs their
 * paths, so the tests can count requests as well as popups. The queue, the player data and the
 * clock are shared by all tests, hence the fresh account per Open() and the disposal in TearDown.
 * The cache tests in between need no lobby.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestLobbyEvents.h"
#include "client/app/AccountProtectPopup.h"
#include "client/app/GameNoticePopup.h"
#include "client/app/NoticeImageCache.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Application.h"
#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/support/TutorialTestStep.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/features/gacha/GachaPickupPopup.h"
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyUI.h"
#include "engine/core/Log.h"
#include "support/ScriptedNetwork.h"

namespace {

// The kind of a waiting event, as a short name.
std::string KindOf(const LobbyEvent* event) {
    if (dynamic_cast<const LobbyEvent_MonthlyAttendance*>(event)) return "monthly";
    if (dynamic_cast<const LobbyEvent_EventAttendance*>(event)) return "event";
    if (dynamic_cast<const LobbyEvent_AlwaysAttendance*>(event)) return "always";
    if (dynamic_cast<const LobbyEvent_GachaPickup*>(event)) return "pickup";
    if (dynamic_cast<const LobbyEvent_FlashSale*>(event)) return "flash";
    if (dynamic_cast<const LobbyEvent_Notice*>(event)) return "notice";
    if (dynamic_cast<const LobbyEvent_AccountProtect*>(event)) return "account";
    // Callback events, which the tests add themselves, come out as this.
    return "other";
}

// Lists the queue from front to back, so comparing it checks both which events wait and their
// order.
std::vector<std::string> WaitingKinds() {
    std::vector<std::string> kinds;
    for (const LobbyEvent* event : LobbyEventQueue::Instance()->Events()) kinds.push_back(KindOf(event));
    return kinds;
}

std::string ReadText(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so a missing record shows up as a
    // failed check on its fields.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The endDate of 0 does not keep this notice from being shown, and with an empty IMAGELINK no
// banner has to be served.
constexpr const char* kNOTICES = R"({"notificationList": [{"name": "spring", "startDate": 1, "endDate": 0, "platforms": ["Vantrel"],
    "message": [{"LANGUAGE": "English", "TITLE": "Spring", "IMAGELINK": "", "WEBLINK": ""}]}]})";

class LobbyEventQueueTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        // Switched back on at the end of TearDown, since the setting is global to the process.
        engine::Log::SetEchoToStderr(false);
        m_Network.Transport().SetHandler([this](const platform::HttpRequest& request) {
            // Logs the path from "/api/" on. A link without that part makes find return npos and
            // substr throw, so tests with banner links must install the handler of ServeBanners
            // first.
            m_Paths.push_back(request.Url.substr(request.Url.find("/api/")));
            const bool notices = request.Url.ends_with("notification/getList");
            // The check-in makes the record of the daily board, dated a day back so that it is due at every visit.
            if (request.Url.ends_with("event/updateAttendance")) {
                // One day is 24 * 3600 * 1000 = 86,400,000 milliseconds. The group id 7 in the
                // answer has to match the AttendanceGroup row of InstallArrivalTables.
                const std::string yesterday = std::to_string(ServerClock::GetUniversalTime() - 24LL * 3600 * 1000);
                return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope(
                    R"({"attendanceList": [{"groupId": 7, "nowCount": 1, "lastAttendanceDate": )" + yesterday + "}]}"));
            }
            // m_Notices is read when the request comes, not when the handler is set, so a test may
            // replace the list after SetUp as long as the notices have not been asked for.
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope(notices ? m_Notices : "{}"));
        });
        InstallArrivalPrefabs({});
    }
    void TearDown() override {
        // The queue outlives the test, and its events may hold references to the test's local
        // variables. They are dropped before the scene is torn down so that nothing can start them
        // later.
        LobbyEventQueue::Instance()->Dispose();
        LobbyReopenTest::TearDown();
        engine::Log::SetEchoToStderr(true);
    }

    // The lobby's screens and every arrival popup but those left out.
    static void InstallArrivalPrefabs(const Names& leftOut) {
        std::vector<engine::PackSourceAsset> assets;
        for (const char* name : {"LobbyUI", "Inventory", "RewardItem", "CollectionMenuFullPopup", "LobbyGuidingStory", "DailyRewardFullPopup",
                                 "MonthlyPackagePopup", "GachaPickupPopup", "GameNoticePopup", "GameNoticeIndicatorSlot", "AccountProtectPopup"}) {
            // A name left out here has no template in the pack, which is how a test makes the
            // creation of that popup fail.
            if (std::ranges::find(leftOut, name) != leftOut.end()) continue;
            const std::string& path = PrefabPaths::GetPath(name);
            assets.push_back(testpacks::Asset(path + ".prefab", engine::kASSET_KIND::Template, R"({"template": ")" + path + "\"}"));
        }
        // SetUp installs the full set; a test that wants a popup to fail calls this again before
        // it opens the lobby.
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
    }

    // An always board open for a check-in, two adverts of an open banner and the attendance order given.
    static void InstallArrivalTables(const std::string& attendanceSort = R"([{"Value": 1}, {"Value": 2}, {"Value": 3}])") {
        // Group 7 is the only attendance board, so the monthly and event kinds have nothing to
        // show. Both popup rows belong to banner 1; once the first has been shown, the second ends
        // at once. The values of the sort list are 1 for always, 2 for monthly and 3 for event.
        LoadBundles({{"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "Lobby_Attendance_Sort", "ConfigValue": )" + attendanceSort + "}]"},
                     {"Scripts/Table/AttendanceGroup", R"([{"Index": 7, "AttendanceType": 1, "RepeatType": 1, "Sort": 1}])"},
                     {"Scripts/Table/GachaData", R"([{"Index": 1}])"},
                     {"Scripts/Table/GachaPopupData", R"([{"Index": 1, "GACHAID": 1}, {"Index": 2, "GACHAID": 1}])"}});
    }

    // A fresh account on every run: what the lobby does once per account must start anew.
    LobbyUI* Open(bool guest = true) {
        // Static, so the number goes on counting across the tests of one process and no two
        // openings share an id.
        static int s_Accounts = 0;
        m_UserId = "arrival-" + std::to_string(++s_Accounts);
        DataManager* data = DataManager::Instance();
        data->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": ")" + m_UserId +
                                                        R"(", "level": 3, "nickname": "Wren"}, "tutorialList": []})"));
        // Only a guest gets the account request; tests that want a shorter chain open the lobby
        // with false.
        data->SettingData().LOGIN_TYPE = guest ? kLOGIN_TYPE::Guest : kLOGIN_TYPE::Vantrel;
        // Cleared by hand, because an earlier test may have left it set and the notices would then
        // be skipped.
        data->LocalData().IS_LOBBY_NOTICE_SHOWN = false;
        if (!Load(kSCENE::Lobby)) return nullptr;
        return UIInstanceManager::Instance()->GetObject<LobbyUI>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The lobby's arrival events, queued when the lobby was made, run from the loading screen's fade-out.
    bool Arrive(LobbyUI*) {
        if (!FadeOutEnded()) return false;
        // Waits at most 60 frames for the first event and returns true even if none started; what
        // did open is for the caller to check. The frames after it give the popup time to be made.
        for (int i = 0; i < 60 && LobbyEventQueue::Instance()->StartedCount() == 0; ++i) Frame();
        Frames(5);
        return true;
    }
    // The one open arrival popup's name, or "none"; the lobby and the inventory are not counted.
    static std::string OpenPopup() {
        std::string open = "none";
        // Screens of other kinds leave the answer at "none", the covering CollectionMenuFullPopup
        // among them. If two popups were open the later one in the list would win, so the tests
        // keep to one at a time.
        for (SUI* screen : UIInstanceManager::Instance()->Registered()) {
            if (dynamic_cast<DailyRewardFullPopup*>(screen)) open = "attendance";
            else if (dynamic_cast<MonthlyPackagePopup*>(screen)) open = "monthly";
            else if (auto* pickup = dynamic_cast<GachaPickupPopup*>(screen)) open = "pickup " + std::to_string(pickup->GachaPopupIndex());
            else if (dynamic_cast<GameNoticePopup*>(screen)) open = "notice";
            else if (dynamic_cast<AccountProtectPopup*>(screen)) open = "account";
        }
        return open;
    }
    // Closes the open popup with the back key's handler and lets the next one open.
    static void CloseTop() {
        for (SUI* screen : UIInstanceManager::Instance()->Registered())
            if (!dynamic_cast<LobbyUI*>(screen) && screen->GetSceneObject()->Name() != "Inventory(Clone)") {
                // The loop must stop right here: closing a screen can change the list it is
                // walking through.
                screen->OnEscapeEvent();
                break;
            }
        Frames(5);
    }
    // The whole path must match, so a request with anything after the name is not counted.
    long Sent(const std::string& path) const { return std::ranges::count(m_Paths, "/api/v1/" + path); }
    // Banner links on "images.test" get `body` with `status`; they are logged by their whole link.
    void ServeBanners(std::string body, int status = 200) {
        // Replaces the handler of SetUp completely, which is why the attendance and notice answers
        // appear again below. With a status such as 500 the body is still sent, but the download
        // counts as failed.
        m_Network.Transport().SetHandler([this, body = std::move(body), status](const platform::HttpRequest& request) {
            if (request.Url.starts_with("http://images.test/")) {
                // Logged before the answer, so failed downloads are counted too.
                m_Paths.push_back(request.Url);
                return platform::ScriptedAnswer::Ok(body, status);
            }
            const bool notices = request.Url.ends_with("notification/getList");
            // The check-in makes the record of the daily board, dated a day back so that it is due at every visit.
            if (request.Url.ends_with("event/updateAttendance")) {
                const std::string yesterday = std::to_string(ServerClock::GetUniversalTime() - 24LL * 3600 * 1000);
                return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope(
                    R"({"attendanceList": [{"groupId": 7, "nowCount": 1, "lastAttendanceDate": )" + yesterday + "}]}"));
            }
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope(notices ? m_Notices : "{}"));
        });
    }
    // An empty persistent-data folder of this test's own, the previous one restored and the folder removed at its end.
    struct TemporaryDataFolder {
        // The process id keeps parallel runs apart. Previous is read in the initialiser list,
        // before the body changes the path; reading it later would restore the temporary folder
        // instead.
        explicit TemporaryDataFolder(const std::string& name)
            : Path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
              Previous(engine::Application::PersistentDataPath()) {
            std::filesystem::remove_all(Path);
            std::filesystem::create_directories(Path);
            engine::Application::SetPersistentDataPath(Path.string());
        }
        ~TemporaryDataFolder() {
            // The path goes back first, so the application never points at a deleted folder. As a
            // destructor this also runs when an ASSERT leaves the test early.
            engine::Application::SetPersistentDataPath(Previous);
            std::filesystem::remove_all(Path);
        }
        std::filesystem::path Path;
        std::string Previous;
    };

    ScriptedNetwork m_Network;
    std::vector<std::string> m_Paths;
    // The list the server hands out; set it before the notices event runs.
    std::string m_Notices = kNOTICES;
    std::string m_UserId;
};

TEST_F(LobbyEventQueueTest, TheConfiguredOrderDecidesWhichAttendanceKindsWaitAndInWhatOrder) {
    InstallArrivalTables();
    LobbyUI* lobby = Open(false);
    ASSERT_NE(lobby, nullptr);
    // The first case shows that the configured order wins, the second that a repeated value counts
    // once, the third that 4 and 5, which name no kind, are passed over, and the last that an
    // empty list queues nothing.
    const struct {
        const char* Sort;
        std::vector<std::string> Kinds;
    } cases[] = {
        {R"([{"Value": 2}, {"Value": 1}, {"Value": 3}])", {"monthly", "always", "event"}},
        {R"([{"Value": 1}, {"Value": 1}])", {"always"}},
        {R"([{"Value": 3}, {"Value": 4}, {"Value": 5}])", {"event"}},
        {R"([])", {}},
    };
    for (const auto& c : cases) {
        InstallArrivalTables(c.Sort);
        // Drops what the opening of the lobby or the previous case queued; otherwise the old kinds
        // would stand in front of the new ones. The log is emptied after some frames so that a
        // late request does not count for this case.
        LobbyEventQueue::Instance()->Dispose();
        Frames(5);
        m_Paths.clear();
        lobby->SetAttendanceLobbyEvent();
        // Read before a frame has passed: filling the queue does not start it.
        EXPECT_EQ(WaitingKinds(), c.Kinds) << c.Sort;
        Frames(3);
        EXPECT_EQ(Sent("event/updateAttendance"), 1) << c.Sort << ": an open board is checked in whatever kinds wait";
    }
}

TEST_F(LobbyEventQueueTest, ArrivalPopupsOpenOneAfterAnotherAndASecondVisitShowsOnlyAttendance) {
    InstallArrivalTables();
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Arrive(lobby));
    ASSERT_EQ(OpenPopup(), "attendance");
    auto* board = UIInstanceManager::Instance()->GetObject<DailyRewardFullPopup>();
    ASSERT_NE(board->Current(), nullptr);
    EXPECT_EQ(board->Current()->Index, 7);
    // Time for the stamp and the rewards; the exit button appears only when they are done.
    Frames(40);
    ASSERT_TRUE(board->m_RootOfExitButton->ActiveSelf()) << "the day's stamp and rewards are done";
    CloseTop();
    // The monthly and event kinds stood between these two and ended by themselves, having no board
    // to show.
    EXPECT_EQ(OpenPopup(), "pickup 1");
    CloseTop();
    // The second advert ends at once, the flash sale finds nothing, the notices come.
    EXPECT_EQ(OpenPopup(), "notice");
    EXPECT_EQ(Sent("notification/getList"), 1);
    EXPECT_TRUE(DataManager::Instance()->LocalData().IS_LOBBY_NOTICE_SHOWN);
    CloseTop();
    EXPECT_EQ(OpenPopup(), "account");
    CloseTop();
    EXPECT_EQ(OpenPopup(), "none");
    EXPECT_EQ(LobbyEventQueue::Instance()->Count(), 0u);

    // Leaving for the title and coming back makes a new LobbyUI for the same account. The old
    // lobby pointer is not used from here on.
    ASSERT_TRUE(Load(kSCENE::Title));
    ASSERT_TRUE(Load(kSCENE::Lobby));
    ASSERT_TRUE(Arrive(UIInstanceManager::Instance()->GetObject<LobbyUI>()));
    EXPECT_EQ(OpenPopup(), "attendance") << "a board open for a check-in opens at every visit";
    Frames(40);
    CloseTop();
    // Extra frames, so that a popup that wrongly came back would have opened by now.
    Frames(10);
    EXPECT_EQ(OpenPopup(), "none") << "no advert, notices or account request a second time";
    EXPECT_EQ(Sent("notification/getList"), 1);
}

TEST_F(LobbyEventQueueTest, ACoveringScreenHoldsTheAdvertAndEverythingBehindItUntilTheLobbyIsOnTop) {
    // No attendance, no notices and no guest leave the adverts as the only popups on arrival.
    InstallArrivalTables(R"([])");
    m_Notices = R"({"notificationList": []})";
    LobbyUI* lobby = Open(false);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Arrive(lobby));
    Frames(5);
    ASSERT_EQ(OpenPopup(), "pickup 1");
    CloseTop();
    ASSERT_EQ(OpenPopup(), "none");

    // Another account, so that its advert is due again.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": ")" + m_UserId + R"(-b"}})"));
    PrefabCreator::CreateBundleSUI<CollectionMenuFullPopup>();
    ASSERT_NE(UIInstanceManager::Instance()->GetObject<CollectionMenuFullPopup>(), nullptr);
    bool behind = false;
    LobbyEventQueue* queue = LobbyEventQueue::Instance();
    // The callback behind the advert is the probe: it may run only when the advert's popup has
    // been closed.
    queue->Enqueue(std::make_shared<LobbyEvent_GachaPickup>(*TableManager::Instance()->GetGachaPopupData(1)));
    queue->Enqueue(CallbackLobbyEvent::Make([&] { behind = true; }));
    // The arrival run is over, so events added now need this call to start.
    queue->DequeueAndInvoke();
    Frames(5);
    EXPECT_EQ(OpenPopup(), "none");
    EXPECT_FALSE(behind);
    // Nobody calls DequeueAndInvoke again; the held advert has to notice by itself that the lobby
    // is on top.
    UIInstanceManager::Instance()->Destroy<CollectionMenuFullPopup>();
    Frames(2);
    EXPECT_EQ(OpenPopup(), "pickup 1") << "the lobby back on top";
    EXPECT_FALSE(behind);
    CloseTop();
    EXPECT_TRUE(behind);
}

TEST_F(LobbyEventQueueTest, WithATutorialPlayingTheQueueIsFilledButNeverStarted) {
    InstallArrivalTables();
    ScopedTutorialStep step;
    // The step must be running before the lobby is made and the loading screen fades out, since
    // that is when the queue would start.
    step.Start();
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(FadeOutEnded());
    Frames(10);
    // The full chain for a guest: the three attendance kinds in the default order 1, 2, 3, one
    // pickup for each popup row, then the flash sale, the notices and the account request.
    EXPECT_EQ(WaitingKinds(), (std::vector<std::string>{"always", "monthly", "event", "pickup", "pickup", "flash", "notice", "account"}));
    EXPECT_EQ(OpenPopup(), "none");
    step.End();
}

TEST_F(LobbyEventQueueTest, AnEventThatCannotShowItsPopupOrWaitsOnASleepingObserverEndsAtOnce) {
    InstallArrivalTables(R"([])");
    // Takes away the prefabs of the advert and the account request, so both events run but cannot
    // make their popups.
    InstallArrivalPrefabs({"GachaPickupPopup", "AccountProtectPopup"});
    m_Notices = R"({"notificationList": []})";
    bool last = false;
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // Added once the lobby has queued its own events, so it stands last and runs only if each
    // event before it has ended.
    LobbyEventQueue::Instance()->Enqueue(CallbackLobbyEvent::Make([&] { last = true; }));
    ASSERT_TRUE(FadeOutEnded());
    Frames(10);
    EXPECT_TRUE(last) << "no advert and no account popup to make: the queue still reaches its end";
    EXPECT_EQ(Sent("notification/getList"), 1);

    last = false;
    FlashShopObserver::Instance()->Sleep();
    LobbyEventQueue* queue = LobbyEventQueue::Instance();
    queue->Enqueue(std::make_shared<LobbyEvent_FlashSale>());
    queue->Enqueue(CallbackLobbyEvent::Make([&] { last = true; }));
    queue->DequeueAndInvoke();
    // Checked without a single frame in between: the flash sale event must end within the call
    // itself. If it waited for an answer, everything behind it would be stuck.
    EXPECT_TRUE(last) << "a sleeping observer never answers";
}

TEST_F(LobbyEventQueueTest, DisposingDropsWaitingEventsAndALatePopupEndStartsNothing) {
    InstallArrivalTables(R"([{"Value": 1}])");
    LobbyUI* lobby = Open(false);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Arrive(lobby));
    ASSERT_EQ(OpenPopup(), "attendance");
    LobbyEventQueue* queue = LobbyEventQueue::Instance();
    // The attendance popup stays on screen; only the queue forgets it. Its closing is then the end
    // signal of a run that no longer exists.
    queue->Dispose();
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(queue->StartedCount(), 0u);
    bool ran = false;
    // This event is still waiting when the test ends, with a reference to a local that is gone by
    // then. TearDown must therefore drop it and not run it.
    queue->Enqueue(CallbackLobbyEvent::Make([&] { ran = true; }));
    CloseTop();
    EXPECT_FALSE(ran) << "the popup of a disposed queue closes without starting a later one";
    EXPECT_EQ(queue->Count(), 1u);
}

} // namespace

namespace {

TEST(NoticeImageCacheTest, TheKeyIsThePlainFileNameBeforeTheLastPng) {
    // The key becomes a file name in the cache folder, so it has to be a plain one. In the second
    // link the ".png" of the folder and the query are ignored, leaving "banner-2.v3". "..png"
    // would leave just ".", ".png" an empty name, and "x y" contains a space; all three give no
    // key.
    const struct {
        const char* Link;
        std::optional<std::string> Key;
    } cases[] = {
        {"https://cdn.example.com/event/spring_sale.png", "spring_sale"},
        {"https://cdn.example.com/a.png/b/banner-2.v3.png?x=1", "banner-2.v3"},
        {"https://cdn.example.com/event/spring_sale", std::nullopt},
        {"https://cdn.example.com/..png", std::nullopt},
        {"https://cdn.example.com/.png", std::nullopt},
        {"https://cdn.example.com/%2e%2e/x y.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NoticeImageCache::Key(c.Link), c.Key) << c.Link;
    EXPECT_TRUE(NoticeImageCache::IsWebLink("https://a/b.png"));
    // A notice's link comes from the server, and one that names a local file is turned down.
    EXPECT_FALSE(NoticeImageCache::IsWebLink("file:///etc/passwd"));
}

TEST(NoticeImageCacheTest, ASavedPictureReadsBackAndABadRecordReadsAsMissing) {
    const auto folder = std::filesystem::temp_directory_path() / ("brackwen-notices-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const NoticeImageCache cache(folder);
    // Two pixels in one row, four bytes each: 2 * 1 * 4 = 8 bytes. The second pixel differs from
    // the first, so swapped pixels or channels would be noticed.
    engine::RgbaImage pixels{2, 1, {10, 20, 30, 255, 200, 100, 50, 255}};
    ASSERT_TRUE(cache.Save("spring_sale", engine::LoadedTexture2D("spring_sale", pixels)));
    // One picture makes two files: the image under the key plus "_IMAGE", and a JSON record with
    // its size under the bare key.
    EXPECT_TRUE(std::filesystem::exists(folder / "spring_sale_IMAGE"));
    const platform::JSONNode record = platform::JSONNode::Parse(ReadText(folder / "spring_sale"));
    EXPECT_EQ(record["WIDTH"].AsInt(), 2);
    EXPECT_EQ(record["HEIGHT"].AsInt(), 1);
    auto back = cache.Load("spring_sale");
    ASSERT_NE(back, nullptr);
    // Compared byte for byte, so saving must not lose any colour.
    EXPECT_EQ(back->Pixels().Rgba, pixels.Rgba);

    const std::string outside = (folder.parent_path() / "elsewhere_IMAGE").string();
    // The record says where its image lies, and that path must stay inside the folder. The
    // climbing path begins with the folder's own name, so comparing beginnings alone would let it
    // through.
    const struct {
        const char* Name;
        std::string Record;
    } bad[] = {
        {"not JSON", "{"},
        {"an image outside the folder", R"({"WIDTH": 2, "HEIGHT": 1, "IMAGE_PATH": ")" + outside + "\"}"},
        {"a climbing path", R"({"WIDTH": 2, "HEIGHT": 1, "IMAGE_PATH": ")" + (folder / ".." / "x").string() + "\"}"},
        {"a missing image", R"({"WIDTH": 2, "HEIGHT": 1, "IMAGE_PATH": ")" + (folder / "gone_IMAGE").string() + "\"}"},
    };
    for (const auto& c : bad) {
        // The stream is a temporary that closes at the end of this statement, so the record is on
        // disk before Load reads it; trunc removes the previous case's text.
        std::ofstream(folder / "broken", std::ios::trunc) << c.Record;
        EXPECT_EQ(cache.Load("broken"), nullptr) << c.Name;
    }
    EXPECT_EQ(cache.Load("never_saved"), nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(LobbyEventQueueTest, TheNoticesPopupPagesAndOnlyItsCloseButtonStoresTheCheck) {
    InstallArrivalTables(R"([])");
    m_Notices = R"({"notificationList": [{"name": "one", "startDate": 1, "endDate": 0, "platforms": ["Vantrel"],
        "message": [{"LANGUAGE": "English", "TITLE": "One", "IMAGELINK": "http://images.test/event/one.png", "WEBLINK": ""}]}]})";
    // Status 500 makes the banner fail, so the popup has to open without it.
    ServeBanners("fault", 500);
    // Must exist before the lobby opens, so that whatever the cache writes goes here.
    const TemporaryDataFolder data("brackwen-notice-popup");
    const std::filesystem::path& folder = data.Path;
    LobbyUI* lobby = Open(false);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Arrive(lobby));
    // The adverts come before the notices. The bound of 3 covers both popup rows and keeps a popup
    // that will not close from looping forever.
    for (int i = 0; i < 3 && OpenPopup().starts_with("pickup"); ++i) CloseTop();
    GameNoticePopup* popup = nullptr;
    // Stops on the very frame in which loading has ended. Running on for a fixed number of frames
    // would miss the start of the show clip, which the next checks look at.
    for (int i = 0; i < 60 && !(popup && popup->IsLoadEnd()); ++i) {
        Frame();
        popup = UIInstanceManager::Instance()->GetObject<GameNoticePopup>();
    }
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsLoadEnd());
    // Hidden while the banners load; the show clip fades it in once they are ready.
    EXPECT_TRUE(popup->m_Animation->IsPlaying("Common_Popup_Show"));
    EXPECT_LT(popup->m_CanvasGroup->Alpha(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(popup->m_CanvasGroup->Alpha(), 1.0f);
    // One request: a failed banner is not asked for again while the popup is open.
    EXPECT_EQ(std::ranges::count(m_Paths, "http://images.test/event/one.png"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a failed download saves nothing";
    EXPECT_EQ(popup->m_ImageOfBanner->GetSprite(), ResourcesLoad::GetDefaultBanner());
    EXPECT_EQ(popup->m_TextOfTitle->GetText(), "One");
    // With a single notice there is nowhere to page to, so both arrows are grey and the only
    // indicator has the colour of the current page.
    const engine::Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    EXPECT_EQ(popup->m_ImageOfLeft->GetColor(), grey);
    EXPECT_EQ(popup->m_ImageOfRight->GetColor(), grey);
    ASSERT_EQ(popup->IndicatorSlots().size(), 1u);
    const engine::Color lit{0x4D / 255.0f, 0xDA / 255.0f, 0xB1 / 255.0f, 1};
    EXPECT_EQ(popup->IndicatorSlots()[0]->m_Image->GetColor(), lit);
    // Paging past either end leaves the index at 0 and does not wrap around.
    popup->OnTouchRight();
    popup->OnTouchLeft();
    EXPECT_EQ(popup->CurrentIndex(), 0);

    std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    ASSERT_NE(local, nullptr);
    // A known start value, so that the next check can tell "not stored" from "stored earlier".
    local->IGNORE_NOTICE_COOLTIME = 0;
    popup->OnTouchDontSee24Hour(true);
    popup->OnEscapeEvent();
    EXPECT_EQ(local->IGNORE_NOTICE_COOLTIME, 0) << "the back key stores nothing";

    lobby->OnTouchNotice();
    Frames(30);
    // Fetched again, because the first popup is gone and its pointer with it; the choice for 24
    // hours has to be ticked anew as well.
    popup = UIInstanceManager::Instance()->GetObject<GameNoticePopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnTouchDontSee24Hour(true);
    popup->OnTouchClose();
    // The moment of closing is stored, not the end of the 24 hours. The exact comparison relies on
    // the server clock standing still between the close and this read.
    EXPECT_EQ(local->IGNORE_NOTICE_COOLTIME, ServerClock::GetUniversalTime());
    // Gone at once, with no frame in between.
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<GameNoticePopup>(), nullptr);
}

} // namespace

namespace {

TEST_F(LobbyEventQueueTest, ADownloadedBannerIsCachedAndTheNextOpeningReadsItFromTheCache) {
    InstallArrivalTables(R"([])");
    // Text 351004 is the pattern for the end date; it has to be loaded before the popup writes its
    // time.
    InstallScriptsPack({{kBUNDLE_TEXT, R"([{"Index": 351004, "SoundID": 0, "Script": {"English": "yyyy.MM.dd HH:mm"}}])"}});
    TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json");
    // Without their prefab the adverts end by themselves, so the notices are the first popup to
    // open.
    InstallArrivalPrefabs({"GachaPickupPopup"});
    m_Notices = R"({"notificationList": [{"name": "spring", "startDate": 1, "endDate": 1700000000000, "platforms": ["Vantrel"],
        "message": [{"LANGUAGE": "English", "TITLE": "Spring", "IMAGELINK": "http://images.test/event/spring_sale.png", "WEBLINK": ""}]}]})";
    // A picture of 4 by 2 pixels with all 4 * 2 * 4 = 32 bytes set to 200.
    const engine::RgbaImage banner{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
    const std::vector<std::uint8_t> png = *engine::PngCodec::Encode(banner.Width, banner.Height, banner.Rgba);
    // Built from a range and not from a C string, because a PNG contains zero bytes that would cut
    // it short.
    ServeBanners(std::string(png.begin(), png.end()));
    const TemporaryDataFolder data("brackwen-notice-cache");
    const std::filesystem::path& folder = data.Path;
    LobbyUI* lobby = Open(false);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Arrive(lobby));
    Frames(30);
    GameNoticePopup* popup = UIInstanceManager::Instance()->GetObject<GameNoticePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsLoadEnd());
    EXPECT_EQ(popup->m_CanvasGroup->Alpha(), 1.0f) << "visible once every banner is ready";
    ASSERT_NE(popup->m_ImageOfBanner->GetSprite(), nullptr);
    // The width of the served picture shows that the download is on screen.
    EXPECT_EQ(popup->m_ImageOfBanner->GetSprite()->Width(), 4);
    EXPECT_TRUE(popup->m_RootOfTime->ActiveSelf());
    // 1700000000000 milliseconds is 2023-11-14 22:13:20 in UTC; nine hours more gives 07:13 on the
    // 15th.
    EXPECT_EQ(popup->m_TextOfTime->GetText(), "2023.11.15 07:13") << "the end date, in Korean time, in text 351004's pattern";
    EXPECT_TRUE(std::filesystem::exists(folder / "spring_sale"));
    EXPECT_TRUE(std::filesystem::exists(folder / "spring_sale_IMAGE"));
    popup->OnEscapeEvent();

    // Same lobby and same folder, so the files saved above are what the second popup finds.
    lobby->OnTouchNotice();
    Frames(30);
    popup = UIInstanceManager::Instance()->GetObject<GameNoticePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_ImageOfBanner->GetSprite(), nullptr);
    EXPECT_EQ(popup->m_ImageOfBanner->GetSprite()->Width(), 4);
    // The count includes both openings, so it would be 2 if the picture had been fetched again.
    EXPECT_EQ(std::ranges::count(m_Paths, "http://images.test/event/spring_sale.png"), 1) << "the second opening reads the cache";
    popup->OnEscapeEvent();
}

} // namespace
