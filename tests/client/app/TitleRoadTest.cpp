/*
 * Drives the title scene's road from file access through splash, rating and version check to the
 * pack check, and tests the sign-in step on its own. The network holds each request until the test
 * answers it, so the state before and after the platform data can be told apart. Some tests play
 * the whole road and compare the order in which screens appeared; others create one screen and
 * check what it hands over to. Whether a start counts as the first depends on state that outlives
 * the scene, so tests either reset it or rely on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TitleFixture.h"
#include "client/app/AgreetoTermsPopup.h"
#include "client/app/FileAccessPopup.h"
#include "client/app/TitleSplash.h"
#include "client/app/UpdatePopup.h"
#include "client/services/sound/SoundManager.h"
#include "engine/ui/Device.h"

namespace {

// The road's screens in the order they came into view, by class.
class ShownScreens {
public:
    // Has to be called after every frame, since a screen that comes and goes between two calls is
    // missed. A screen is listed at its first appearance only, so one that stays or returns adds
    // nothing.
    void Frame() {
        for (SUI* screen : UIInstanceManager::Instance()->Registered()) {
            // Entries can be null, and a screen may be created hidden; it counts only once it and
            // all its parents are active.
            if (!screen || !screen->GetSceneObject()->ActiveInHierarchy()) continue;
            std::string name = screen->GetSceneObject()->Name();
            // "Loading(Clone)" becomes "Loading". If the suffix is absent, find gives npos and
            // substr keeps the whole name.
            name = name.substr(0, name.find("(Clone)"));
            if (std::ranges::find(m_Order, name) == m_Order.end()) m_Order.push_back(name);
        }
    }
    const std::vector<std::string>& Order() const { return m_Order; }

private:
    std::vector<std::string> m_Order;
};

class TitleRoadTest : public TitleTest {
protected:
    // Opens the title scene's controller and plays the road up to its pack
    // check or its stop, answering the platform data with `answer` and
    // confirming file access when asked.
    std::vector<std::string> PlayRoad(const std::string& answer) {
        ShownScreens shown;
        engine::SceneObject::Create("TitleScene")->AddComponent<TitleScene>();
        Frames(2);
        // Sampled before the answer, because on a re-entry the music starts only after it;
        // sampling later could not tell the two cases apart.
        m_MusicBeforeAnswer = SoundManager::Instance()->IsPlayingBGM(TitleScene::kTITLE_BGM);
        AnswerPlatformData(answer);
        // The loop runs its full length and does not stop at the expected last screen, so a screen
        // that wrongly followed it would show up in the order too.
        for (int i = 0; i < 240; ++i) {
            // The popup is left alone while i is 0 to 2, so shown.Frame() can record it before the
            // confirm closes it; the first touch comes at i = 3.
            if (FileAccessPopup* popup = Screen<FileAccessPopup>(); popup && i > 2) popup->OnTouchConfirm();
            Frame();
            shown.Frame();
        }
        return shown.Order();
    }
    bool m_MusicBeforeAnswer = false;
};

TEST_F(TitleRoadTest, TheFirstStartShowsItsScreensInOrderAndEndsInThePackCheckOrTheUpdatePopup) {
    struct Case {
        const char* Name;
        bool PermissionRecorded;
        const char* Country;
        int EssentialVersion;
        std::vector<std::string> Screens;
    };
    // An empty country gets the global rating screen, and lower-case "kr" counts as Korea just as
    // "KR" does. Essential version 15 lets the client pass, while 16 puts UpdatePopup where
    // Loading would have been.
    const std::vector<Case> cases = {
        {"new device", false, "", 15, {"FileAccessPopup", "Vantrel_Splash", "DeliberationGradeGlobal", "Loading"}},
        {"Korea", true, "kr", 15, {"Vantrel_Splash", "DeliberationGrade", "Loading"}},
        {"United States", true, "US", 15, {"Vantrel_Splash", "DeliberationGradeGlobal", "Loading"}},
        {"old client", true, "KR", 16, {"Vantrel_Splash", "DeliberationGrade", "UpdatePopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has to look like a new process: the old screens go, a frame passes, and the
        // initializer is reset. Without the reset, every case after the first would take the
        // shorter re-entry road.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        Initializer::Instance()->ResetForNewRun();
        Setting().IS_CHECK_PERMISSION = c.PermissionRecorded;
        SetCountry(c.Country);
        EXPECT_EQ(PlayRoad(PlatformData(c.EssentialVersion)), c.Screens);
        EXPECT_TRUE(m_MusicBeforeAnswer) << "the first start's music does not wait for the platform data";
        EXPECT_TRUE(Setting().IS_CHECK_PERMISSION);
        if (c.EssentialVersion > 15) {
            ASSERT_TRUE(Shown<UpdatePopup>());
            EXPECT_EQ(Screen<UpdatePopup>()->Kind(), UpdatePopup::kTYPE::ClientUpdate);
            // The loader's absence shows that an outdated client never begins the pack check.
            EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<UIBundleLoader>());
        }
    }
}

TEST_F(TitleRoadTest, ReEntryOnlyChecksThePacksAndItsMusicWaitsForThePlatformData) {
    // This first pass is only setup. The initializer is not reset after it, which makes the next
    // pass a re-entry.
    PlayRoad(PlatformData(15));
    UIInstanceManager::Instance()->DestroyAll();
    // Stopped so that the music sampled in the second pass cannot be left over from the first.
    SoundManager::Instance()->StopBGM();
    Frame();
    // An essential version of 99 would end a first start in the update popup; seeing only Loading
    // proves that the version is not checked again.
    const std::vector<std::string> screens = PlayRoad(PlatformData(99));
    EXPECT_EQ(screens, std::vector<std::string>{"Loading"}) << "no splash, rating, version check or terms";
    EXPECT_FALSE(m_MusicBeforeAnswer);
    EXPECT_TRUE(SoundManager::Instance()->IsPlayingBGM(TitleScene::kTITLE_BGM));
}

TEST_F(TitleRoadTest, AFailedPlatformDataRequestIsRetriedByTheNetworkLayerAndTheRoadGoesOn) {
    Setting().IS_CHECK_PERMISSION = true;
    engine::SceneObject::Create("TitleScene")->AddComponent<TitleScene>();
    Frames(2);
    ASSERT_EQ(Pending().size(), 1u);
    // The held request ends as a transport failure, not as a server answer, and Settle lets the
    // network layer deal with it before frames run.
    m_Network.Transport().ReleaseFirst(platform::ScriptedAnswer::Failure(platform::kHTTP_OUTCOME::TransportFailed, "dropped"));
    ScriptedNetwork::Settle();
    Frames(30);
    EXPECT_FALSE(Shown<Vantrel_Splash>()) << "an error answer moves the road nowhere";
    ASSERT_TRUE(Popup().IsOpen());
    Popup().OnTouchConfirm();
    // The retry is looked for only after the popup's hide clip has finished.
    FinishHideClip();
    ASSERT_EQ(Pending().size(), 1u) << "the retry";
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/getPlatformData");
    Answer(PlatformData(15));
    // The splash appears only now, so the retried answer takes the road up where the failed one
    // left it.
    EXPECT_TRUE(Shown<Vantrel_Splash>());
}

TEST_F(TitleRoadTest, WithoutPlatformDataTheRatingScreenAsksAgainAndTheRoadGoesOn) {
    // The test rests on there being no platform data yet; with data present the rating screen
    // would have nothing to ask for.
    ASSERT_EQ(DataManager::Instance()->ServerData(), nullptr);
    PrefabCreator::CreateSUI<DeliberationGradeGlobal>([](DeliberationGradeGlobal* screen) { screen->Show(); });
    // Enough frames for the rating screen to run out its time and close.
    Frames(60);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<DeliberationGradeGlobal>());
    ASSERT_EQ(Pending().size(), 1u) << "the platform data is asked for again";
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/getPlatformData");
    // The pack check waits for the data; the loader is created once the answer below arrives.
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<UIBundleLoader>());
    Answer(PlatformData(15));
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<UIBundleLoader>());
}

TEST_F(TitleRoadTest, TheSplashSkipsDisabledPagesAndKeepsTheLastOneUnlessAskedToHideIt) {
    struct Case {
        const char* Name;
        std::vector<bool> Disabled;
        bool HideLast;
        // Frames until the splash is gone, and the pages seen in order.
        int Frames;
        std::vector<int> Pages;
    };
    // Half-second pages at quarter-second frames: two frames a page, then one to end.
    for (const Case& c : {Case{"all disabled", {true, true, true}, false, 1, {}},
                          Case{"middle disabled", {false, true, false}, false, 5, {0, 2}},
                          Case{"last hidden", {false, false, true}, true, 5, {0, 1}}}) {
        SCOPED_TRACE(c.Name);
        // Created hidden, so that its being shown at the end can only come from the splash
        // finishing.
        PrefabCreator::CreateSUI<DeliberationGradeGlobal>([](DeliberationGradeGlobal* rating) { rating->Hide(); });
        // Hidden at first, so the page lists can be replaced before Show starts to play them.
        Vantrel_Splash* splash = PrefabCreator::CreateSUI<Vantrel_Splash>([](Vantrel_Splash* s) { s->Hide(); });
        ASSERT_NE(splash, nullptr);
        std::vector<engine::Ref<engine::SceneObject>> pages;
        for (size_t i = 0; i < c.Disabled.size(); ++i)
            pages.emplace_back(engine::SceneObject::CreateUI("Page" + std::to_string(i), splash->CacheTransform()));
        // The three lists are read by the same index, so they must have equal lengths.
        splash->m_RootOfSplashList = pages;
        // 0.5 and the 0.25 frame step are exact in binary, so the frame count cannot drift through
        // rounding.
        splash->m_SplashTimeList = std::vector<float>(pages.size(), 0.5f);
        splash->m_SplashDisabledList = c.Disabled;
        splash->m_IsInactiveLastSplash = c.HideLast;
        splash->Show();
        std::vector<int> seen;
        int frames = 0;
        bool lastVisibleAtEnd = false;
        // The splash destroys itself when done. The Ref then turns false, where the raw pointer
        // would dangle; the limit of 200 keeps a splash that never ends from hanging the test.
        engine::Ref<Vantrel_Splash> ref(splash);
        while (ref && frames < 200) {
            for (int i = 0; i < static_cast<int>(pages.size()); ++i)
                if (pages[i]->ActiveSelf() && (seen.empty() || seen.back() != i)) seen.push_back(i);
            // Taken before each frame, so after the loop it holds what was visible going into the
            // splash's final frame. The pages are tested for null first because they are children
            // of the splash and can go with it.
            lastVisibleAtEnd = std::ranges::any_of(pages, [](auto& p) { return p && p->ActiveSelf(); });
            Frame(0.25f);
            ++frames;
        }
        // With the middle page disabled, pages 0 and 2 take 0.5 / 0.25 = 2 frames each and one
        // more ends the splash, giving 5. With every page disabled only the ending frame is left,
        // giving 1.
        EXPECT_EQ(frames, c.Frames);
        EXPECT_EQ(seen, c.Pages);
        if (!c.Pages.empty()) {
            // The last page means the last one played: in the "last hidden" case that is page 1,
            // since page 2 is disabled.
            EXPECT_EQ(lastVisibleAtEnd, !c.HideLast) << "the last page on the splash's last frame";
        }
        EXPECT_TRUE(Shown<DeliberationGradeGlobal>()) << "the rating screen follows the splash";
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(TitleRoadTest, FileAccessAsksBelowApi33AndStaysUntilTheSystemGrants) {
    for (int api : {32, 33}) {
        SCOPED_TRACE(api);
        engine::Device::SetAndroidApiLevel(api);
        Setting().IS_CHECK_PERMISSION = false;
        platform::DeviceBridge::Settings device = platform::DeviceBridge::GetSettings();
        // Makes the simulated system refuse without asking the player, as after a permanent
        // denial.
        device.DontAskAgain = {FileAccessPopup::kPERMISSION};
        platform::DeviceBridge::SetSettings(device);
        // The hidden splash stands ready, so its being shown tells that file access let the road
        // go on.
        PrefabCreator::CreateSUI<Vantrel_Splash>([](Vantrel_Splash* s) { s->Hide(); });
        FileAccessPopup* popup = PrefabCreator::CreateSUI<FileAccessPopup>();
        ASSERT_NE(popup, nullptr);
        engine::Ref<FileAccessPopup> ref(popup);
        popup->OnTouchConfirm();
        Frames(2);
        if (api == 32) {
            // Denied for good: a further confirm is denied at once and the popup stays.
            popup->OnTouchConfirm();
            Frames(2);
            EXPECT_TRUE(ref);
            EXPECT_FALSE(Setting().IS_CHECK_PERMISSION);
            EXPECT_FALSE(Shown<Vantrel_Splash>());
            // One request for each of the two confirms: a denial does not keep the popup from
            // trying again.
            EXPECT_EQ(platform::DeviceBridge::Recorded().PermissionRequests.size(), 2u);
            // Granted in the system's settings: the next confirm passes straight through.
            device.Held = {FileAccessPopup::kPERMISSION};
            platform::DeviceBridge::SetSettings(device);
            popup->OnTouchConfirm();
            // Still 2, so a permission already held is noticed before a request is made.
            EXPECT_EQ(platform::DeviceBridge::Recorded().PermissionRequests.size(), 2u);
        } else {
            EXPECT_TRUE(platform::DeviceBridge::Recorded().PermissionRequests.empty()) << "nothing to ask from API 33 on";
        }
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<FileAccessPopup>());
        EXPECT_TRUE(Setting().IS_CHECK_PERMISSION);
        EXPECT_TRUE(Shown<Vantrel_Splash>());
        UIInstanceManager::Instance()->DestroyAll();
        // Clears the recorded requests as well; otherwise those made at API 32 would break the
        // empty check at API 33.
        platform::DeviceBridge::Reset();
    }
    // The back key quits.
    FileAccessPopup* popup = PrefabCreator::CreateSUI<FileAccessPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Quit());
    popup->OnEscapeEvent();
    EXPECT_TRUE(Quit());
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<FileAccessPopup>());
}

TEST_F(TitleRoadTest, TheSignInStepOpensTheTermsOrTheSignInOrSignsInWithTheStoredKind) {
    struct Case {
        bool FirstConnection;
        kLOGIN_TYPE Stored;
        bool Terms;
        std::vector<std::string> Calls;
    };
    RecordPlatform();
    // A first connection opens the terms whatever kind is stored, and makes no platform call yet.
    // After that, the stored kind decides: None opens the sign-in choice, and Guest signs in
    // directly.
    for (const Case& c : {Case{true, kLOGIN_TYPE::None, true, {}}, Case{true, kLOGIN_TYPE::Vantrel, true, {}},
                          Case{false, kLOGIN_TYPE::None, false, {"OpenSignIn"}},
                          Case{false, kLOGIN_TYPE::Guest, false, {"SignIn Guest"}}}) {
        SCOPED_TRACE(std::string(EnumToString(c.Stored)) + (c.FirstConnection ? " first" : ""));
        // The whole list is compared below, so calls from the previous case must not remain.
        m_PlatformCalls.clear();
        Setting().IS_FIRST_CONNECTION = c.FirstConnection;
        Setting().LOGIN_TYPE = c.Stored;
        TitleSplashBase::SignInStep();
        EXPECT_EQ(UIInstanceManager::Instance()->IsCreated<AgreetoTermsPopup>(), c.Terms);
        EXPECT_EQ(m_PlatformCalls, c.Calls);
        UIInstanceManager::Instance()->DestroyAll();
        // Closing the terms by confirming leads on to the sign-in, but being destroyed with all
        // other screens must not, so the calls are compared a second time.
        EXPECT_EQ(m_PlatformCalls, c.Calls) << "clearing the screens for a scene change moves no road on";
        Frame();
    }
}

} // namespace
