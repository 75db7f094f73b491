/*
 * Drives the bundle loading screen against a local pack server: it compares published packs with
 * cached ones, asks before downloading, downloads what is missing and then loads the packs. The
 * fixture points the loader at the server and counts completions, while the tests press the popups
 * and record progress texts. Bundles stay loaded after a screen is destroyed, which one test uses
 * to reach a run with nothing left to do. The last test leaves the check out and watches only the
 * rotating pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/ResourceDownPopup.h"
#include "client/app/UIBundleLoader.h"
#include "client/app/UpdatePopup.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PackHostFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace {

using namespace packhost;

// Joins the network fixture with the pack host. Both the loader URL and the list of loaded bundles
// are shared state, so SetUp sets them and TearDown restores the URL.
class BundleLoaderTest : public NetTest, public PackHost {
protected:
    using PackHost::RunUntil;
    void SetUp() override {
        NetTest::SetUp();
        // The host must be running before its content URL is handed to the loader.
        StartHost();
        BundleManager::Instance()->ClearLoadedBundles();
        UIBundleLoader::SetAssetBundleURL(m_Server.ContentURL());
        UIBundleLoader::RegisterTemplates();
        auto server = std::make_shared<ServerData>();
        server->VERSION.BUNDLE_VERSION = 1;
        DataManager::Instance()->SetServerData(server);
    }
    void TearDown() override {
        StopHost();
        UIBundleLoader::SetAssetBundleURL(Constants::kASSET_BUNDLE_URL_CLOUDFRONT);
        NetTest::TearDown();
    }

    // Opens the screen as the title road does and starts the check.
    UIBundleLoader* Open() {
        // The check starts inside the creation callback. Completions are counted, not flagged, so
        // a second call for one run would show up.
        return PrefabCreator::CreateSUI<UIBundleLoader>([this](UIBundleLoader* screen) {
            screen->CheckBundleData([this] { ++m_Completions; });
        });
    }
    static UIBundleLoader* Screen() { return UIInstanceManager::Instance()->GetObject<UIBundleLoader>(); }
    static std::string ProgressText() { return Screen()->m_TextOfProgressing->GetText(); }
    // Runs frames, noting every new progress text.
    void RunRecording(const std::function<bool()>& done) {
        // The text is sampled before the end condition is tested, so the final poll is recorded
        // too. Repeats and empty texts are skipped, which leaves one entry per change.
        RunUntil([&] {
            if (Screen()) {
                const std::string text = ProgressText();
                if (!text.empty() && (m_Texts.empty() || m_Texts.back() != text)) m_Texts.push_back(text);
            }
            return done();
        });
    }

    int m_Completions = 0;
    std::vector<std::string> m_Texts;
};

TEST_F(BundleLoaderTest, QuestionThenDownloadsThenEveryLoad) {
    Publish({"a", "b", "c", "d", "e"});
    // Three of five packs are cached, so two are downloaded but five are loaded. The counters
    // start at 0 and stop one short of the total: 0/2 and 1/2, then 0/5 to 4/5.
    for (const char* cached : {"a", "c", "e"}) CacheAlready(cached);
    UIBundleLoader* screen = Open();
    ASSERT_NE(screen, nullptr);
    RunUntil([] { return UIInstanceManager::Instance()->GetObject<ResourceDownPopup>() != nullptr; });
    ResourceDownPopup* question = UIInstanceManager::Instance()->GetObject<ResourceDownPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->m_TextOfResourceSize->GetText().find('1'), std::string::npos) << "under 1 MB rounds up to 1";
    EXPECT_FALSE(screen->m_RootOfProgressing->ActiveSelf());

    question->OnTouchConfirm();
    RunRecording([&] { return m_Completions > 0; });
    ASSERT_EQ(m_Completions, 1);
    EXPECT_EQ(screen->State(), UIBundleLoader::kSTATE::Complete);
    const std::vector<std::string> expected{"Downloading (0/2)", "Downloading (1/2)", "Loading (0/5)", "Loading (1/5)",
                                            "Loading (2/5)",     "Loading (3/5)",     "Loading (4/5)"};
    EXPECT_EQ(m_Texts, expected);
    EXPECT_EQ(BundleManager::Instance()->LoadedBundleNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(ShortcutManager::Instance()->IsInitialized());
    EXPECT_FALSE(screen->m_RootOfProgressing->ActiveSelf());
}

TEST_F(BundleLoaderTest, NothingToDownloadLoadsAtOnceAndEmptyPhasesEndAtOnce) {
    Publish({"a", "b"});
    CacheAlready("a");
    CacheAlready("b");
    Open();
    RunRecording([&] { return m_Completions > 0; });
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<ResourceDownPopup>(), nullptr) << "no question";
    EXPECT_EQ(m_Texts.front(), "Loading (0/2)");

    // Everything cached and loaded: the screen completes at once.
    UIInstanceManager::Instance()->Destroy<UIBundleLoader>();
    Open();
    // The counter still holds 1 from the first screen, so the second completion is the one that
    // takes it above 1.
    RunUntil([&] { return m_Completions > 1; });
    EXPECT_EQ(m_Completions, 2);
    EXPECT_EQ(Screen()->State(), UIBundleLoader::kSTATE::Complete);
}

TEST_F(BundleLoaderTest, RetryAfterAFailureSkipsTheQuestion) {
    Publish({"a", "b"});
    // Only pack b fails, and the test never clears the fault: the second attempt is expected to
    // get through by itself.
    m_Server.SetFault(PackPath("b"), {server::kFAULT::HttpStatus, 0, 500, 1});
    UIBundleLoader* screen = Open();
    RunUntil([] { return UIInstanceManager::Instance()->GetObject<ResourceDownPopup>() != nullptr; });
    UIInstanceManager::Instance()->GetObject<ResourceDownPopup>()->OnTouchConfirm();
    RunUntil([] { return UIInstanceManager::Instance()->GetObject<UpdatePopup>() != nullptr; });
    UpdatePopup* failed = UIInstanceManager::Instance()->GetObject<UpdatePopup>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Kind(), UpdatePopup::kTYPE::DownloadFail);
    EXPECT_EQ(failed->m_TextOfConfirm->GetText(), "Try again");

    failed->OnTouchConfirm();
    RunUntil([&] { return m_Completions > 0; });
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<ResourceDownPopup>(), nullptr) << "the retry asks nothing";
    EXPECT_EQ(screen->State(), UIBundleLoader::kSTATE::Complete);
}

TEST_F(BundleLoaderTest, PicturesRotateEveryTenSecondsOverTheTitleRows) {
    // Only rows with LoadingType 4 take part, ordered by Index and not by their place in the file:
    // 3, 4, 5, then 3 again. Row 9 has another type and must never appear. Row 4 has no Info_DESC,
    // so its tip is hidden.
    WriteResource("Scripts/Table/LocalLoading.json",
                  R"([{"Index":5,"LoadingType":4,"FolderPath":"T","Path":"p5","Title_DESC":101,"Info_DESC":102},
                      {"Index":3,"LoadingType":4,"FolderPath":"T","Path":"p3","Title_DESC":103,"Info_DESC":104},
                      {"Index":4,"LoadingType":4,"FolderPath":"T","Path":"p4","Title_DESC":103,"Info_DESC":0},
                      {"Index":9,"LoadingType":1,"FolderPath":"T","Path":"lobby","Title_DESC":1,"Info_DESC":2}])");
    TableManager::Instance()->LoadDefaultLocal();
    UIBundleLoader* screen = PrefabCreator::CreateSUI<UIBundleLoader>();
    ASSERT_NE(screen, nullptr);
    std::vector<int> shown{screen->ShownLoadingIndex()};
    EXPECT_TRUE(screen->m_RootOfTip->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        // The 20-second limit stops the loop if the picture never changes. Frames advance by 0.25
        // s, so a change can be seen up to one step late, which the 0.26 tolerance allows for.
        const double start = engine::Time::TimeSinceStart();
        while (screen->ShownLoadingIndex() == shown.back() && engine::Time::TimeSinceStart() - start < 20) Frame(0.25f);
        EXPECT_NEAR(engine::Time::TimeSinceStart() - start, UIBundleLoader::kPICTURE_SECONDS, 0.26);
        shown.push_back(screen->ShownLoadingIndex());
        if (shown.back() == 4) {
            EXPECT_FALSE(screen->m_RootOfTip->ActiveSelf()) << "a row without both tip texts";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 3}));
    EXPECT_EQ(screen->m_TextOfVersion->GetText(), "Version 1.4.0");

    // No Title rows: no picture, and nothing fails.
    UIInstanceManager::Instance()->Destroy<UIBundleLoader>();
    WriteResource("Scripts/Table/LocalLoading.json", "[]");
    TableManager::Instance()->LoadDefaultLocal();
    screen = PrefabCreator::CreateSUI<UIBundleLoader>();
    // 120 frames of 0.25 s make 30 seconds, long enough for several picture changes, and the shown
    // index must still be 0.
    for (int s = 0; s < 120; ++s) Frame(0.25f);
    EXPECT_EQ(screen->ShownLoadingIndex(), 0);
}

} // namespace
