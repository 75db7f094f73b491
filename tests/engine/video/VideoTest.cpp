/*
 * Steps a video player through frames of chosen length and checks its state and callbacks. The
 * fixture makes one player before each test and turns its callbacks into words in an event list,
 * so a test can check both how often and in what order they came. Most tests run one frame to let
 * the clip prepare and then more frames to move its time. Tests that need files write them to a
 * temporary folder, which the tear-down removes.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class VideoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Player = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
        // Turned off so that playback starts only where a test asks for it.
        m_Player->SetPlayOnAwake(false);
        m_Player->PrepareCompleted.Add([this](VideoPlayer*) { m_Events.push_back("prepared"); });
        m_Player->Started.Add([this](VideoPlayer*) { m_Events.push_back("started"); });
        m_Player->LoopPointReached.Add([this](VideoPlayer*) { m_Events.push_back("end"); });
        m_Player->ErrorReceived.Add([this](VideoPlayer*, const std::string&) { m_Events.push_back("error"); });
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the tear-down.
        std::error_code ec;
        if (!m_Folder.empty()) fs::remove_all(m_Folder, ec);
        EngineTest::TearDown();
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(m_Events.begin(), m_Events.end(), event)); }
    // Makes the folder on first use, so tests without files leave nothing on disk. The process id
    // keeps test processes that run side by side apart.
    fs::path Folder() {
        if (m_Folder.empty()) {
            m_Folder = fs::temp_directory_path() / ("brackwen-video-" + std::to_string(::getpid()));
            fs::create_directories(m_Folder);
        }
        return m_Folder;
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the player looks for the file.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    VideoPlayer* m_Player = nullptr;
    std::vector<std::string> m_Events;
    fs::path m_Folder;
};

TEST_F(VideoTest, PlayPreparesOnTheNextFrameAndTheEndIsReachedOnce) {
    m_Player->SetClip(std::make_shared<VideoClip>("Intro", 1.0, 1280, 720, "UI/Video/Intro.mp4"));
    m_Player->Play();
    EXPECT_FALSE(m_Player->IsPrepared());
    EXPECT_EQ(m_Player->Length(), 0.0);

    // The frame that prepares the clip does not count towards playback: its 0.5 seconds leave the
    // time at 0.
    Frame(0.5f);
    EXPECT_TRUE(m_Player->IsPrepared());
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->Time(), 0.0);
    EXPECT_EQ(m_Player->Width(), 1280);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"prepared", "started"}));

    Frame(0.6f);
    EXPECT_EQ(Count("end"), 0);
    EXPECT_NEAR(m_Player->Time(), 0.6, 1e-6);
    // 0.6 + 0.6 = 1.2 passes the length of 1.0, so the time is held at exactly 1.0.
    Frame(0.6f);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->Time(), 1.0);  // holds the last frame
    for (int i = 0; i < 5; ++i) Frame(1.0f);
    EXPECT_EQ(Count("end"), 1);

    // Playing again from the end starts over.
    m_Player->Play();
    EXPECT_EQ(m_Player->Time(), 0.0);
    EXPECT_TRUE(m_Player->IsPlaying());
}

TEST_F(VideoTest, LoopingReachesTheEndAtEveryWrapOnUnscaledTime) {
    // Scaled time stands still at 0, so the progress below must come from unscaled time.
    Time::SetTimeScale(0);
    m_Player->SetClip(std::make_shared<VideoClip>("Loop", 1.0, 64, 64));
    m_Player->SetLooping(true);
    m_Player->Play();
    Frame();
    Frame(0.6f);
    Frame(0.6f);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_NEAR(m_Player->Time(), 0.2, 1e-5);
    // The time goes from 0.2 to 2.2, which wraps twice and leaves 0.2 again; with the earlier wrap
    // that makes three ends.
    Frame(2.0f);  // two wraps in one frame
    EXPECT_EQ(Count("end"), 3);
    EXPECT_NEAR(m_Player->Time(), 0.2, 1e-5);
    EXPECT_TRUE(m_Player->IsPlaying());
}

TEST_F(VideoTest, PrepareAlonePreparesWithoutPlayingAndPauseHoldsTime) {
    m_Player->SetClip(std::make_shared<VideoClip>("Clip", 3.0, 64, 64));
    m_Player->Prepare();
    Frame();
    Frame();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"prepared"}));
    EXPECT_FALSE(m_Player->IsPlaying());
    // 3.0 seconds give 90 frames: a clip made without a frame rate counts 30 a second.
    EXPECT_EQ(m_Player->FrameCount(), 90);

    m_Player->Play();  // prepared: starts at once
    EXPECT_EQ(Count("started"), 1);
    Frame(1.0f);
    m_Player->Pause();
    EXPECT_TRUE(m_Player->IsPaused());
    EXPECT_FALSE(m_Player->IsPlaying());
    Frame(5.0f);
    EXPECT_NEAR(m_Player->Time(), 1.0, 1e-6);
    // Resuming goes on from 1.0 and raises no second started event.
    m_Player->Play();
    Frame(1.0f);
    EXPECT_NEAR(m_Player->Time(), 2.0, 1e-6);
    EXPECT_EQ(Count("started"), 1);

    m_Player->Stop();
    EXPECT_FALSE(m_Player->IsPrepared());
    EXPECT_EQ(m_Player->Time(), 0.0);
    Frame(5.0f);
    EXPECT_EQ(Count("end"), 0);
}

TEST_F(VideoTest, DisablingStopsThePlayer) {
    m_Player->SetClip(std::make_shared<VideoClip>("Clip", 1.0, 64, 64));
    auto* image = SceneObject::CreateUI("Screen")->AddComponent<RawImage>();
    m_Player->SetTargetRawImage(image);
    auto texture = std::make_shared<RenderTexture>("VideoTexture", 64, 64);
    m_Player->SetTargetTexture(texture);
    m_Player->Play();
    Frame();
    m_Player->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(m_Player->IsPlaying());
    Frame(5.0f);
    EXPECT_EQ(Count("end"), 0);
    EXPECT_EQ(m_Player->TargetTexture(), texture);
    // The player must not hand out an image that is gone: its target reads as null afterwards.
    Object::DestroyImmediate(image->GetSceneObject());
    EXPECT_FALSE(m_Player->TargetRawImage());
}

TEST_F(VideoTest, AnEndHandlerMayDestroyThePlayer) {
    m_Player->SetClip(std::make_shared<VideoClip>("Clip", 0.5, 64, 64));
    m_Player->SetLooping(true);
    // Once this handler has run, m_Player must not be used. The test reads only m_Events, which
    // belongs to the fixture.
    m_Player->LoopPointReached.Add([](VideoPlayer* p) { Object::DestroyImmediate(p->GetSceneObject()); });
    m_Player->Play();
    Frame();
    Frame(3.0f);  // six wraps, but the first end destroys it
    EXPECT_EQ(Count("end"), 1);
}

TEST_F(VideoTest, UrlReadsTheDescriptionBesideTheFile) {
    fs::path file = Folder() / "movie.mp4";
    Write(file, "not really a movie");
    // The description's name is the whole file name plus .meta, here movie.mp4.meta. The movie
    // file holds plain text, so the length and size can only come from the description.
    Write(file.string() + ".meta", R"({"length": 2.5, "width": 1920, "height": 1080})");
    m_Player->SetUrl("file://" + file.string());
    EXPECT_EQ(m_Player->Source(), kVIDEO_SOURCE::Url);
    m_Player->Play();
    Frame();
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_DOUBLE_EQ(m_Player->Length(), 2.5);
    EXPECT_EQ(m_Player->Height(), 1080);
}

TEST_F(VideoTest, BadSourcesReportAnErrorOrPlayAsEmpty) {
    LogCapture log;
    m_Player->Play();  // no clip at all
    Frame();
    EXPECT_EQ(Count("error"), 1);
    EXPECT_FALSE(m_Player->IsPrepared());

    m_Player->SetUrl((Folder() / "missing.mp4").string());
    m_Player->Play();
    Frame();
    EXPECT_EQ(Count("error"), 2);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 2);

    // A file with an unreadable description plays as length 0: its end comes at once.
    fs::path file = Folder() / "bare.mp4";
    Write(file, "x");
    Write(file.string() + ".meta", "{ not json");
    m_Player->SetUrl(file.string());
    m_Player->Play();
    Frame();
    EXPECT_TRUE(m_Player->IsPrepared());
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1);
    // The first frame only prepares; the end at length 0 comes with the next one.
    Frame();
    EXPECT_EQ(Count("end"), 1);
    EXPECT_FALSE(m_Player->IsPlaying());
}

} // namespace
