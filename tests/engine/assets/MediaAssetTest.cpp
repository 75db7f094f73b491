/*
 * Builds small packs in memory from JSON-like descriptions and loads audio and video clips back
 * out of them. The descriptions are written without being judged; a bad value comes to light when
 * the clip is loaded, as a null result plus a reason. The last test skips packs and gives the clip
 * constructors out-of-range numbers directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/video/VideoClip.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class MediaAssetTest : public EngineTest {
protected:
    // Writes the assets into a byte buffer and opens that buffer as a pack named "media". The
    // checks here do not stop the test, so a caller must assert the returned pointer before using
    // it.
    std::shared_ptr<AssetPack> Pack(const std::vector<PackSourceAsset>& assets) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(PackBuilder::WritePack("media", assets, nullptr, bytes, error)) << error;
        auto pack = AssetPack::OpenMemory(std::move(bytes), "media", &error);
        EXPECT_TRUE(pack) << error;
        return pack;
    }
};

TEST_F(MediaAssetTest, ClipsLoadFromTheirPackDescriptions) {
    auto pack = Pack({
        {"Sound/BGM/Title.ogg", kASSET_KIND::Audio, {{"length", 93.5}, {"channels", 1}}, std::nullopt},
        {"UI/Story/Cutscene/Video/Op.mp4", kASSET_KIND::Video, {{"length", 12.0}, {"width", 1920}, {"height", 1080}},
         std::nullopt},
    });
    ASSERT_TRUE(pack);
    auto audio = pack->LoadAsset<AudioClip>("Sound/BGM/Title.ogg");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->Name(), "Title");
    EXPECT_FLOAT_EQ(audio->Length(), 93.5f);
    EXPECT_EQ(audio->Channels(), 1);
    // The description gives no frequency, so this is the default.
    EXPECT_EQ(audio->Frequency(), 44100);

    auto video = pack->LoadAsset<VideoClip>("UI/Story/Cutscene/Video/Op.mp4");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->Name(), "Op");
    EXPECT_EQ(video->OriginalPath(), "UI/Story/Cutscene/Video/Op.mp4");
    EXPECT_DOUBLE_EQ(video->Length(), 12.0);
    EXPECT_EQ(video->Width(), 1920);
    // No frame rate is described either: 12 seconds at the default 30 frames per second make 360
    // frames.
    EXPECT_EQ(video->FrameCount(), 360);
    EXPECT_EQ(pack->LoadAllAssets<AudioClip>().size(), 1u);
}

TEST_F(MediaAssetTest, ABadDescriptionIsRefusedWithItsReason) {
    // Building succeeds even with these values, since Pack expects WritePack to return true; the
    // refusal belongs to LoadAsset.
    auto pack = Pack({
        {"a.ogg", kASSET_KIND::Audio, {{"length", "long"}}, std::nullopt},
        {"b.ogg", kASSET_KIND::Audio, {{"length", -1}}, std::nullopt},
        {"c.mp4", kASSET_KIND::Video, {{"length", 1.0}, {"width", 1.5}, {"height", 10}}, std::nullopt},
        {"d.mp4", kASSET_KIND::Video, {{"length", 1.0}}, std::nullopt},
    });
    ASSERT_TRUE(pack);
    LogCapture log;
    for (const char* path : {"a.ogg", "b.ogg"}) {
        std::string error;
        EXPECT_EQ(pack->LoadAsset<AudioClip>(path, &error), nullptr);
        EXPECT_NE(error.find("length"), std::string::npos) << error;
    }
    // c.mp4 has a fractional width and d.mp4 has none, and both errors must name that field.
    for (const char* path : {"c.mp4", "d.mp4"}) {
        std::string error;
        EXPECT_EQ(pack->LoadAsset<VideoClip>(path, &error), nullptr);
        EXPECT_NE(error.find("width"), std::string::npos) << error;
    }
    EXPECT_EQ(pack->LoadAsset<AudioClip>("missing.ogg"), nullptr);
}

TEST(MediaClipTest, OutOfRangeNumbersReadAsTheDocumentedFallbacks) {
    AudioClip audio("a", -3, 0, -2);
    EXPECT_EQ(audio.Length(), 0.0f);
    EXPECT_EQ(audio.Frequency(), 1);
    EXPECT_EQ(audio.Channels(), 1);
    // NaN compares false with every number, so a plain "less than zero" test would let it pass as
    // a length. A frame rate of 0 reads as 30, not as 0.
    VideoClip video("v", std::nan(""), -5, 4, "", 0);
    EXPECT_EQ(video.Length(), 0.0);
    EXPECT_EQ(video.Width(), 0);
    EXPECT_EQ(video.FrameRate(), 30.0);
}

} // namespace
