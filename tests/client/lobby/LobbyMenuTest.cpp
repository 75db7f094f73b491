/*
 * Drives the lobby's menu buttons and checks which screen each one opens, what it asks the server,
 * which event it logs and how the lobby itself hides and returns. The fixture installs tables and
 * prefab entries first, then Open parses the player's data and loads the lobby scene; a test that
 * needs other tables calls Install again before Open. Requests go to a scripted network, which
 * answers at once unless a test holds them. Screens, badges, events and the flash sale observer
 * are shared singletons, so tests that loop over cases load the title scene between rounds, and
 * hooks or settings changed by a test are put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/profile/UserProfile.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/features/events/EventScreens.h"
#include "client/features/shop/Shop.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/MissionMain.h"
#include "client/lobby/menu/SettingFullPopup.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScriptedNetwork.h"

namespace {

using Brackwen::Lobby::ChangePanel;
using kANIMATION = CharacterInformation::kANIMATION;

// The screens reached from the menu buttons. InstallMenuTargets gives each a pack entry, and a
// button whose target has no entry opens nothing.
constexpr const char* kMENU_TARGETS[] = {"Gacha",           "UserProfile", "Mail",     "AchievementMenuFullPopup",
                                         "Shop",            "SettingFullPopup", "TipFullPopup", "DailyReward",
                                         "EventUI",         "MissionMain", "CombinationSelect"};

class LobbyMenuTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        InstallMenuTargets();
        // Every request succeeds with an empty object, so a screen that waits for an answer gets
        // one that changes no player data.
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        Install({});
        // Built events gather in a static list, so they are cleared here to let each test count
        // from zero.
        AppEventManager::ClearBuiltEvents();
    }
    // The lobby's tables with `extra` beside them.
    static void Install(Files extra) {
        // The list is taken by value, so the base rows can be appended to it. They are added on
        // each call, so a test that installs its own tables still has the lobby's chapter, actor
        // and guide rows.
        extra.push_back({"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"});
        extra.push_back({kACTOR, R"([{"Index": 10101, "Type": 1}])"});
        extra.push_back({kGUIDE, R"([{"Index": 20101, "GuideGroupID": 10103}])"});
        LoadBundles(extra);
    }
    void TearDown() override {
        // Test openers capture local variables of the test, so the hook must not outlive it.
        UtilManager::SetURLOpener(nullptr);
        // A saved root that is not empty means the test ended with replaced settings still in
        // force. The root is restored before the temporary folder it pointed to is deleted.
        if (!m_ResourceRoot.empty()) engine::Resources::SetResourceRoot(m_ResourceRoot);
        if (!m_PlatformRoot.empty()) std::filesystem::remove_all(m_PlatformRoot);
        LobbyReopenTest::TearDown();
    }

    // The lobby's own screens and every menu target get a pack entry naming their built-in template.
    static void InstallMenuTargets() {
        std::vector<engine::PackSourceAsset> assets;
        for (const char* name : {"LobbyUI", "Inventory", "RewardItem", "StageChapterListFullPopup", "StageFullPopup",
                                 "DailyDungeonStage", "CollectionMenuFullPopup", "CollectionStory",
                                 "CollectionStoryChapterListPopup", "GuidingStory", "CharacterInformation", "LobbyGuidingStory"})
            assets.push_back(Entry(name));
        for (const char* name : kMENU_TARGETS) assets.push_back(Entry(name));
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
    }
    // Builds one template asset from the screen's registered path. For a path P the asset is named
    // P.prefab and its body is {"template": "P"}.
    static engine::PackSourceAsset Entry(const char* name) {
        const std::string& path = PrefabPaths::GetPath(name);
        return testpacks::Asset(path + ".prefab", engine::kASSET_KIND::Template, R"({"template": ")" + path + "\"}");
    }

    // The state is pasted unquoted into the JSON, so it must be a complete object. The user id is
    // fixed to p, which tests rely on when they write preferences kept per user. Gives null if the
    // scene does not load.
    LobbyUI* Open(const std::string& state = R"({"profileCharacterType": 1, "profileCharacterIndex": 10101})") {
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 3, "exp": 0, "nickname": "Wren"}, "tutorialList": [], "userState": )" + state +
            "}"));
        // Keeps the observer from sending flash sale requests that would blur the counts of other
        // tests. The flash sale test wakes it again after Open.
        FlashShopObserver::Instance()->Sleep();
        if (!Load(kSCENE::Lobby)) return nullptr;
        // Lets thirty frames pass, so a test meets the lobby after its first frames and not in the
        // middle of opening.
        for (int i = 0; i < 30; ++i) Frame();
        return UIInstanceManager::Instance()->GetObject<LobbyUI>();
    }
    // Counts matching requests over everything the network has recorded. Tests that visit a path
    // more than once therefore compare with an earlier count.
    int Sent(const std::string& path) const {
        int n = 0;
        for (const auto& request : m_Network.Sent())
            if (ScriptedNetwork::Path(request) == path) ++n;
        return n;
    }
    static int Events(const char* name) { return static_cast<int>(std::ranges::count(AppEventManager::BuiltEvents(), name)); }
    template <typename T>
    static T* Screen() { return UIInstanceManager::Instance()->GetObject<T>(); }
    // A screen that was never created and one that is hidden both give false. To check that a
    // screen exists but is hidden, combine this with Screen.
    template <typename T>
    static bool Shown() {
        T* screen = Screen<T>();
        return screen && screen->GetSceneObject()->ActiveSelf();
    }
    // The built-in resources with the platform settings replaced by `settings`.
    void PlatformSettings(const std::string& settings) {
        m_ResourceRoot = engine::Resources::ResourceRoot();
        const std::filesystem::path root = std::filesystem::temp_directory_path() / ("lobby-menu-" + std::to_string(::getpid()));
        m_PlatformRoot = root;
        std::filesystem::create_directories(root / "Settings");
        std::ofstream(root / "Settings" / "Platform.json") << settings;
        engine::Resources::SetResourceRoot(root.string());
    }

    ScriptedNetwork m_Network;
    // Empty while the normal resource root is in use. TearDown reads it as the sign that something
    // has to be restored.
    std::string m_ResourceRoot;
    // The built-in resources PlatformSettings made, removed with the test.
    std::filesystem::path m_PlatformRoot;
};

// The screens that wait for a list request: created hidden at once, then
// raised and shown on the answer, also when the answer is an error.
TEST_F(LobbyMenuTest, ListScreensOpenHiddenAndShowOnTheAnswerEvenAnError) {
    // One button with what its touch must cause. A null event and a badge of 0 mean that nothing
    // is checked for them, as in the attendance row.
    struct Case {
        const char* name;
        void (LobbyUI::*touch)();
        const char* path;
        const char* event;
        int badge;
        std::function<bool()> hidden;
        std::function<bool()> filled;
    };
    const Case cases[] = {
        {"mail", &LobbyUI::OnTouchMail, "/api/v1/mail/getList", "LOBBY_MAIL", RedDotManager::Mail,
         [] { return Screen<Mail>() && !Shown<Mail>(); },
         [] { return Shown<Mail>() && Screen<Mail>()->Updates() == 1 && Screen<Mail>()->TabType() == Mail::kTAB_TYPE::Normal; }},
        {"missions", &LobbyUI::OnTouchMission, "/api/v1/achievement/getList", "LOBBY_MISSION", RedDotManager::Achievement,
         [] { return Screen<MissionMain>() && !Shown<MissionMain>(); },
         [] { return Shown<MissionMain>() && Screen<MissionMain>()->ContentsType() == MissionData::kCONTENTS_TYPE::DailyMission; }},
        {"achievements", &LobbyUI::OnTouchAchievement, "/api/v1/achievement/getList", "MENU_ACHIEVEMENT", RedDotManager::Achievement,
         [] { return Screen<AchievementMenuFullPopup>() && !Shown<AchievementMenuFullPopup>(); },
         [] { return Shown<AchievementMenuFullPopup>() && Screen<AchievementMenuFullPopup>()->ShowAnimations() == 1; }},
        {"attendance", &LobbyUI::OnTouchAttendance, "/api/v1/event/getAttendanceList", nullptr, 0,
         [] { return Screen<DailyReward>() && !Shown<DailyReward>(); },
         [] { return Shown<DailyReward>() && Screen<DailyReward>()->m_LeftTab && Screen<DailyReward>()->m_LeftTab->IsToggleCreated(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyUI* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        // Holding the answer back opens a gap in which the created but hidden screen can be
        // observed.
        m_Network.HoldRequests();
        const size_t refreshes = RedDotManager::Instance()->LocalRefreshes().size();
        // Missions and achievements ask the same path, so by the achievements round the path has
        // already been counted once. Only the increase of one belongs to this touch.
        const int sent = Sent(c.path);
        (lobby->*c.touch)();
        EXPECT_TRUE(c.hidden()) << "created and hidden before the answer";
        EXPECT_EQ(Sent(c.path), sent + 1);
        ASSERT_TRUE(m_Network.Answer("", true));
        EXPECT_TRUE(c.filled()) << "an error still opens the screen";
        if (c.event) {
            EXPECT_EQ(Events(c.event), 1);
        }
        const auto& local = RedDotManager::Instance()->LocalRefreshes();
        // One touch may add exactly one local refresh, and it must name the badge of the screen
        // just opened.
        if (c.badge) {
            ASSERT_EQ(local.size(), refreshes + 1);
            EXPECT_EQ(local.back(), c.badge);
        }
        // Goes back to immediate answers, so the requests of the next round's Open are not left
        // waiting.
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // Leaving for the title scene drops the lobby and its screens. Without that, and without
        // clearing the events, the next round could find a screen already created or count an
        // event of this one.
        ASSERT_TRUE(Load(kSCENE::Title));
        AppEventManager::ClearBuiltEvents();
    }
}

TEST_F(LobbyMenuTest, TheShopOpensOnTheMainGroupsFirstTabsAndTheLobbyComesBackWhenItHides) {
    const std::string product = R"("IsProductOnFlag": true, "IsPlatformType": {"Google": 1, "AppStore": 1, "Steam": 1, "QPX": 1, "Vantrel": 1})";
    // The rows are arranged so that a wrong rule gives a wrong tab. Group 1000 has major tabs 4, 2
    // and 2, so the lowest is 2, although 4 stands first. Under major tab 2 the sub tabs come as 7
    // and then 3, so the first in table order is 7 and the lowest would be 3. Row 5004 has major
    // tab 1 but belongs to group 1, so it must not count.
    Install({{"Scripts/Table/Shop", "[{\"Index\": 5001, \"ShopGroup\": 1000, \"CategoryNo\": 4, \"IsSubCategoryUse\": true, "
                                        "\"SubCategoryNo\": 9, " + product + "},"
                                        "{\"Index\": 5002, \"ShopGroup\": 1000, \"CategoryNo\": 2, \"IsSubCategoryUse\": true, "
                                        "\"SubCategoryNo\": 7, " + product + "},"
                                        "{\"Index\": 5003, \"ShopGroup\": 1000, \"CategoryNo\": 2, \"IsSubCategoryUse\": true, "
                                        "\"SubCategoryNo\": 3, " + product + "},"
                                        "{\"Index\": 5004, \"ShopGroup\": 1, \"CategoryNo\": 1, " + product + "}]"}});
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchShop();
    Shop* shop = Screen<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShopGroup(), 1000);
    EXPECT_EQ(shop->MajorTab(), 2) << "the lowest major tab";
    EXPECT_EQ(shop->SubTab(), 7) << "the major tab's first sub tab in the table's order";
    EXPECT_FALSE(lobby->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(Events("LOBBY_SHOP"), 1);

    // Asked again from the open shop: still one way back.
    lobby->OnTouchShop();
    // A second handler here would mean that every touch on the shop button adds another one.
    EXPECT_EQ(shop->OnHidden.Count(), 1u);
    shop->Hide();
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf());
}

// SetUp's tables hold no shop rows, so group 1000 is still chosen but has nothing to select. Both
// tabs stay without a value; they do not fall back to 0.
TEST_F(LobbyMenuTest, AShopGroupWithoutTabsOpensWithNoSelection) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchShop();
    ASSERT_NE(Screen<Shop>(), nullptr);
    EXPECT_EQ(Screen<Shop>()->ShopGroup(), 1000);
    EXPECT_EQ(Screen<Shop>()->MajorTab(), std::nullopt);
    EXPECT_EQ(Screen<Shop>()->SubTab(), std::nullopt);
}

TEST_F(LobbyMenuTest, TheGachaHidesTheLobbyUntilItClosesAndOpensOnItsFirstBanner) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchGacha();
    Gacha* gacha = Screen<Gacha>();
    ASSERT_NE(gacha, nullptr);
    EXPECT_TRUE(Shown<Gacha>());
    EXPECT_EQ(gacha->SelectedBanner(), 0);
    EXPECT_FALSE(lobby->CacheGameObject()->ActiveSelf());
    lobby->OnTouchGacha();
    // The second touch reuses the open screen and redraws its banners, so the updates and the
    // logged events reach 2 while the close hook stays at 1.
    EXPECT_EQ(gacha->BannerUpdates(), 2);
    EXPECT_EQ(gacha->OnClose.Count(), 1u) << "the way back is added once";
    EXPECT_EQ(Events("LOBBY_GACHA"), 2);
    // The event is raised directly, without closing the screen, which shows that the hook alone
    // brings the lobby back.
    gacha->OnClose.Invoke();
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf());
}

TEST_F(LobbyMenuTest, TheOtherMenuTargetsOpenRaisedAndAMissingTemplateOpensNothing) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchUserProfile();
    lobby->OnTouchUserProfile();
    ASSERT_NE(Screen<UserProfile>(), nullptr);
    EXPECT_EQ(Screen<UserProfile>()->Updates(), 2) << "reused, redrawn";
    lobby->OnTouchTip();
    // Each screen is opened over the previous ones without closing them, so being on top shows
    // that the touch raised it.
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<TipFullPopup>());
    lobby->OnTouchSetting();
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<SettingFullPopup>());
    lobby->OnTouchCombination();
    ASSERT_NE(Screen<CombinationSelect>(), nullptr);
    EXPECT_EQ(Screen<CombinationSelect>()->MainCategoryGroup(), 0);

    lobby->OnTouchEvent();
    EventUI* event = Screen<EventUI>();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<EventUI>());
    // Hides the event screen without destroying it. The next touch must show the same object,
    // which the pointer comparison below confirms.
    event->Hide();
    lobby->OnTouchEvent();
    EXPECT_TRUE(Shown<EventUI>()) << "an open event screen is only activated again";
    EXPECT_EQ(Screen<EventUI>(), event);

    // Before the features' own screens land, the pack has no entry: nothing opens.
    ASSERT_TRUE(Load(kSCENE::Title));
    InstallPrefabs({});
    lobby = Open();
    ASSERT_NE(lobby, nullptr);
    engine::LogCapture log;
    lobby->OnTouchGacha();
    EXPECT_TRUE(log.Contains("no pack template for Gacha"));
    EXPECT_EQ(Screen<Gacha>(), nullptr);
    // The lobby gives way only to a screen that really opened. Hiding it first would leave the
    // player with nothing on show.
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf());
}

// Only http and https addresses reach the opener; a script address, a file address and an empty
// page are dropped without a call.
TEST_F(LobbyMenuTest, TheFreeCoinPageOpensOnlyAsAWebAddressAndOnlyWhileItsControlShows) {
    struct Case {
        const char* page;
        bool opened;
    };
    const Case cases[] = {{"https://coin.brackwen.example/free", true},
                          {"http://coin.brackwen.example/free", true},
                          {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::vector<std::string> opened;
        // The opener records the address, so no browser is started. It captures this round's
        // vector, and the next round replaces it before its own touch.
        UtilManager::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
        LobbyUI* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(lobby->m_RootOfFreeVcoin->ActiveSelf());
        // The page is replaced after the lobby has opened, so the touch itself has to pick up the
        // new setting.
        PlatformSettings(std::string(R"({"Pages": {"FreeCoin": ")") + c.page + "\"}}");
        lobby->OnTouchFreeVcoin();
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        lobby->m_RootOfFreeVcoin->SetActive(false);
        lobby->OnTouchFreeVcoin();
        // For an accepted address the count stays at the 1 from the first touch, and for a refused
        // one it stays at 0.
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << "hidden control: nothing";
        engine::Resources::SetResourceRoot(m_ResourceRoot);
        // Cleared once the root is back, so TearDown does not restore it a second time.
        m_ResourceRoot.clear();
        ASSERT_TRUE(Load(kSCENE::Title));
    }
}

// A settings tab that counts what the change panel asks of it.
class CountingSetting : public Brackwen::Lobby::LobbySpineSetting {
public:
    // Neither override calls its base class, so only the count changes and the real tab's work
    // does not run.
    void Close() override { ++Closes; }
    void ShowCharacters() override { ++Shows; }
    int Closes = 0;
    int Shows = 0;
};

// The same counter on another base, because the panel keeps its spine and illustration tabs in
// separate fields of their own types.
class CountingIllustSetting : public Brackwen::Lobby::LobbyIllustSetting {
public:
    void Close() override { ++Closes; }
    void ShowCharacters() override { ++Shows; }
    int Closes = 0;
    int Shows = 0;
};

// Counts closes for the tabs that have no characters to show. The tab type is a parameter, so one
// class serves both background and music.
template <typename Tab>
class CountingPlainSetting : public Tab {
public:
    void Close() override { ++Closes; }
    int Closes = 0;
};

TEST_F(LobbyMenuTest, EveryNoticeReachesTheChangePanelsTabAndOthersAreIgnored) {
    // This state makes the lobby stand characters, which decides below that the request to show
    // characters goes to the spine tab and not to the illustration tab.
    LobbyUI* lobby = Open(R"({"lobbyImageType": 11, "lobbyCharacter": [0, 1, 10101]})");
    ASSERT_NE(lobby, nullptr);
    // The panel is put together by hand on a bare object, with counters in place of its tabs. It
    // has to be handed to the lobby before the first notice, since the lobby passes notices on to
    // the panel it holds.
    engine::SceneObject* holder = engine::SceneObject::CreateUI("ChangePanel", lobby->CacheTransform());
    auto* panel = holder->AddComponent<ChangePanel>();
    auto* spine = holder->AddComponent<CountingSetting>();
    auto* illust = holder->AddComponent<CountingIllustSetting>();
    auto* background = holder->AddComponent<CountingPlainSetting<Brackwen::Lobby::LobbyBackgroundSetting>>();
    auto* music = holder->AddComponent<CountingPlainSetting<Brackwen::Lobby::LobbyBGMSetting>>();
    panel->m_CharacterSetting = spine;
    panel->m_GachaIllustSetting = illust;
    panel->m_BackgroundSetting = background;
    panel->m_BGMSetting = music;
    engine::SceneObject* backgroundTab = engine::SceneObject::CreateUI("BackgroundTab", holder->GetTransform());
    engine::SceneObject* musicTab = engine::SceneObject::CreateUI("BgmTab", holder->GetTransform());
    panel->m_SettingTabs = {{ChangePanel::kTAB::Background, backgroundTab}, {ChangePanel::kTAB::BGM, musicTab}};
    lobby->m_LobbyChangePanel = panel;

    UIInstanceManager* screens = UIInstanceManager::Instance();
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterSpine);
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterIllust);
    // Sent twice on purpose: with counts of 1 for spine and 2 for illustration, a mix-up of the
    // two handlers would show.
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterIllust);
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseBackground);
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseBGM);
    EXPECT_EQ(spine->Closes, 1);
    EXPECT_EQ(illust->Closes, 2);
    EXPECT_EQ(background->Closes, 1);
    EXPECT_EQ(music->Closes, 1);

    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_ShowLobbyCharacters);
    EXPECT_EQ(spine->Shows, 1) << "the working copy stands characters";
    EXPECT_EQ(illust->Shows, 0);

    // The music tab is checked as well, to show that the notice switches off just the one tab it
    // names.
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_DeactiveBackgroundTab);
    EXPECT_FALSE(backgroundTab->ActiveSelf());
    EXPECT_TRUE(musicTab->ActiveSelf());
    screens->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_ActiveBackgroundTab);
    EXPECT_TRUE(backgroundTab->ActiveSelf());

    screens->Notify<LobbyUI>(Mail::kTAB_TYPE::Character);
    EXPECT_EQ(background->Closes, 1) << "a value of another enumeration is no notice of the lobby";
}

TEST_F(LobbyMenuTest, TheCharacterScreensClipsHideAndShowTheLobbyThroughOneHookEach) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchCharacters();
    // Touching again must not add another pair of hooks. The events are static and shared, so each
    // extra hook would make the lobby react once more to every clip.
    lobby->OnTouchCharacters();
    EXPECT_TRUE(CharacterInformation::OnAnimationEnd().Contains(lobby));
    EXPECT_EQ(CharacterInformation::OnAnimationEnd().Count(), 1u);
    EXPECT_EQ(CharacterInformation::OnAnimationStart().Count(), 1u);

    // The lobby stays visible while either clip plays: it hides when the show clip has ended and
    // returns when the hide clip starts. The start of the show clip and the end of the hide clip
    // must therefore leave it alone.
    CharacterInformation::OnAnimationStart().Invoke(kANIMATION::UI_CharacterInfo_Show);
    CharacterInformation::OnAnimationEnd().Invoke(kANIMATION::UI_CharacterInfo_Hide);
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf()) << "only the end of the show clip hides the lobby";
    CharacterInformation::OnAnimationEnd().Invoke(kANIMATION::UI_CharacterInfo_Show);
    EXPECT_FALSE(lobby->CacheGameObject()->ActiveSelf());
    CharacterInformation::OnAnimationStart().Invoke(kANIMATION::UI_CharacterInfo_Hide);
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf());

    ASSERT_TRUE(Load(kSCENE::Title));
    // The static events outlive the lobby, so it has to take its hooks off when it is disposed; a
    // hook left behind would call into a destroyed screen.
    EXPECT_TRUE(CharacterInformation::OnAnimationEnd().Empty()) << "the disposed lobby hears nothing";
    EXPECT_TRUE(CharacterInformation::OnAnimationStart().Empty());
}

TEST_F(LobbyMenuTest, BothProfileIconsShowTheChosenCharacterAndTheFrameKeptOnTheDevice) {
    // The key ends in p, the user id that Open sets, so the frame is found for this player. It has
    // to be written before the lobby opens and draws its icons.
    engine::Preferences::SetInt("LOCAL_PROFILE_FRAME_p", 4);
    // Type 2 selects a guide, not a character. The installed guide row 20101 has GuideGroupID
    // 10103, so the icons must show 10103; type 1, used further down, gives its index 10101
    // directly.
    LobbyUI* lobby = Open(R"({"profileCharacterType": 2, "profileCharacterIndex": 20101})");
    ASSERT_NE(lobby, nullptr);
    for (UserProfileIconSlot* icon : {lobby->m_LobbyIcon.Get(), lobby->m_MenuIcon.Get()}) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->CharacterId(), 10103) << "a guide shows its group";
        EXPECT_EQ(icon->FrameIndex(), 4);
    }
    // Changes the stored profile only. The icons keep the old character until the change event is
    // raised, so code that changes a profile has to raise that event as well.
    DataManager::Instance()->ParseToUserData(
        platform::JSONNode::Parse(R"({"userState": {"profileCharacterType": 1, "profileCharacterIndex": 10101}})"));
    EXPECT_EQ(lobby->m_LobbyIcon->CharacterId(), 10103) << "redrawn on the change event, not on every answer";
    UserProfileIconChangePopup::OnProfileChanged().Invoke();
    EXPECT_EQ(lobby->m_LobbyIcon->CharacterId(), 10101);
    EXPECT_EQ(lobby->m_MenuIcon->CharacterId(), 10101);
    // Preferences are shared, so the key is deleted to keep the frame from reaching other tests.
    engine::Preferences::DeleteKey("LOCAL_PROFILE_FRAME_p");
    ASSERT_TRUE(Load(kSCENE::Title));
    EXPECT_TRUE(UserProfileIconChangePopup::OnProfileChanged().Empty());
}

TEST_F(LobbyMenuTest, TheCountersShowTheOwnedCurrenciesAndFollowEveryAnswer) {
    // The dialogue row together with the empty tutorial list from Open puts the player before the
    // end of the first tutorial, where the counters must already follow the answers.
    Install({{"Scripts/Table/TutorialDialogue", R"([{"Index": 1, "Group": 1, "Trigger": 1}])"}});
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->m_AssetSlots.size(), 3u);
    CommonAssetSlot* gold = lobby->m_AssetSlots[1].Get();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->AssetType(), CommonAssetSlot::kASSETS::Gold);
    // The answer arrives after the lobby was drawn, and no frame passes before the check, so the
    // slot must update as part of the parse. The count 1250 is shown as plain digits.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"itemList": [{"tid": 1001001, "count": 1250}]})"));
    EXPECT_EQ(gold->m_AssetText->GetText(), "1250") << "live before the first tutorial ends";
}

TEST_F(LobbyMenuTest, EveryReturnToTheLobbyAsksForTheFlashSalesThatAreDue) {
    const std::string product = R"("IsProductOnFlag": true, "IsPlatformType": {"Google": 1, "AppStore": 1, "Steam": 1, "QPX": 1, "Vantrel": 1}, "BuyLimitType": 1)";
    // Both sales offer product 7001 with the same sale type and differ in the guide they require.
    // The player gets guide 20101, so sale 61 is due, while sale 62 waits for 20999 and must never
    // be asked for.
    Install({{"Scripts/Table/Shop", "[{\"Index\": 7001, \"ShopGroup\": 9, \"CategoryNo\": 1, " + product + "}]"},
                 {"Scripts/Table/ShopFlashSale", R"([{"Index": 61, "FlashSaleCheckType": 1, "FlashSaleType": 12, "OpenConditionValue": 20101, "LimitProduct": 7001},
                                                    {"Index": 62, "FlashSaleType": 12, "OpenConditionValue": 20999, "LimitProduct": 7001}])"}});
    LobbyUI* lobby = Open(R"({"getGuideTidList": [20101]})");
    ASSERT_NE(lobby, nullptr);
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"guideList": [{"guideId": "g1", "tid": 20101}]})"));
    // Open put the observer to sleep, so it has to be woken before it can ask for anything.
    FlashShopObserver::Instance()->WakeUp();
    // The watch list is made at the game's start, from the sales then in the tables.
    FlashShopObserver::Instance()->Initialize();
    UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SubscribeFlashShopEvent);
    // The second notice must be ignored; a doubled subscription would make each return to the
    // lobby ask twice.
    UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SubscribeFlashShopEvent);

    // The top screen event is raised by hand, so the test controls which screen the observer is
    // told about. Settle runs before each count, so a request still on its way is not missed.
    UIOrderManager::Instance()->OnChangedTopShow.Invoke(Screen<Inventory>());
    ScriptedNetwork::Settle();
    EXPECT_EQ(Sent("/api/v1/shop/openFlashSale"), 0) << "another top screen";

    UIOrderManager::Instance()->OnChangedTopShow.Invoke(lobby);
    ScriptedNetwork::Settle();
    ASSERT_EQ(Sent("/api/v1/shop/openFlashSale"), 1) << "subscribed once; only the sale whose guide is owned";
    for (const auto& request : m_Network.Sent())
        if (ScriptedNetwork::Path(request) == "/api/v1/shop/openFlashSale") {
            // The request names the sale by its own index, 61, and not by the product it sells.
            EXPECT_EQ(ScriptedNetwork::Body(request)["index"].AsInt(), 61);
        }

    // An active object with this component stands for a gacha scene on show. While it is active,
    // even a return to the lobby asks nothing, so the count stays at 1.
    engine::SceneObject* gachaScene = engine::SceneObject::Create("GachaScene");
    gachaScene->AddComponent<GachaSceneActivation>();
    UIOrderManager::Instance()->OnChangedTopShow.Invoke(lobby);
    ScriptedNetwork::Settle();
    EXPECT_EQ(Sent("/api/v1/shop/openFlashSale"), 1) << "not while the gacha's scene shows";
    gachaScene->SetActive(false);
    // The scripted answer is an empty object, so sale 61 was never reported as open and remains
    // due. With the gacha scene inactive, this return raises the count from 1 to 2.
    UIOrderManager::Instance()->OnChangedTopShow.Invoke(lobby);
    ScriptedNetwork::Settle();
    EXPECT_EQ(Sent("/api/v1/shop/openFlashSale"), 2) << "the sale did not open: asked again on the next return";
    FlashShopObserver::Instance()->Sleep();
    UIOrderManager::Instance()->OnChangedTopShow.Invoke(lobby);
    ScriptedNetwork::Settle();
    EXPECT_EQ(Sent("/api/v1/shop/openFlashSale"), 2) << "a sleeping observer asks nothing";
    // The test created this object itself, so it also removes it.
    engine::SceneObject::DestroyImmediate(gachaScene);
}

} // namespace

namespace {

// The mail, mission and achievement buttons each follow their badge key.
TEST_F(LobbyMenuTest, TheMenuButtonsCarryTheirBadges) {
    RedDotTreeConfig config;
    // Each pair is a key and its parent, with an empty parent for a root. The {0} is a place for a
    // number, so Achievement.Category_2 used below matches that pattern.
    config.nodes = {{"Mail", ""}, {"Mail.Normal", "Mail"}, {"Mission", ""}, {"Mission.Daily", "Mission"}, {"Achievement", ""},
                    {"Achievement.Category_{0}", "Achievement"}};
    // The tree has to exist before the lobby opens, because the buttons bind their badges to its
    // keys.
    RedDotManager::Instance()->Initialization(config);
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    engine::Transform* root = lobby->GetTransform();
    // The achievement button sits in the menu panel, bound while the panel is open.
    lobby->OnTouchMenuPanel(true);
    for (int i = 0; i < 30; ++i) Frame();
    // Pairs the badge's path below the lobby's root with the key that must light it. The keys are
    // children in the tree, not the root keys.
    struct Case {
        const char* Badge;
        const char* Key;
    };
    for (const Case& test : {Case{"ViewModeRoot/Mail/MailBadge", "Mail.Normal"}, Case{"ViewModeRoot/Mission/MissionBadge", "Mission.Daily"},
                             Case{"MenuPanel/Column/Achievement/AchievementBadge", "Achievement.Category_2"}}) {
        engine::Transform* badge = root->Find(test.Badge);
        ASSERT_NE(badge, nullptr) << test.Badge;
        EXPECT_FALSE(badge->GetSceneObject()->ActiveSelf()) << test.Badge;
        // The badge must follow at once in both directions, since no frame passes between the
        // change of state and the check.
        RedDotManager::Instance()->SetState(test.Key, true);
        EXPECT_TRUE(badge->GetSceneObject()->ActiveSelf()) << test.Badge;
        RedDotManager::Instance()->SetState(test.Key, false);
        EXPECT_FALSE(badge->GetSceneObject()->ActiveSelf()) << test.Badge;
    }
    // The manager is shared, so this test's tree is taken down again and does not reach later
    // tests.
    RedDotManager::Instance()->DisposeObject();
}

} // namespace
