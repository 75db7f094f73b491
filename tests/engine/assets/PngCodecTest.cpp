/*
 * Checks that an RGBA image survives encoding to PNG and decoding again, both in memory and
 * through a file. One tiny image with differing colours and alpha values feeds the tests, so a
 * swapped channel or a lost transparency shows up as a pixel mismatch. The failure tests expect a
 * false result, and where they look at the error text, a reason in it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/PngCodec.h"

using engine::PngCodec;
using engine::RgbaImage;

namespace {

// 3 x 2: opaque red, green, blue on top; half-transparent white, clear, opaque grey below.
RgbaImage SmallImage() {
    // Rows run top to bottom with four bytes per pixel, so 3 x 2 pixels take 24 bytes.
    return {3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128, 0, 0, 0, 0, 90, 90, 90, 255}};
}

TEST(PngCodecTest, EncodedPixelsDecodeToTheSameImage) {
    const RgbaImage image = SmallImage();
    std::string error;
    const auto png = PngCodec::Encode(image.Width, image.Height, image.Rgba, &error);
    ASSERT_TRUE(png) << error;
    ASSERT_GE(png->size(), 8u);
    // A PNG opens with an eight-byte signature whose second to fourth bytes spell its name.
    EXPECT_EQ((*png)[1], 'P');
    const auto back = PngCodec::Decode(*png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width, 3);
    EXPECT_EQ(back->Height, 2);
    EXPECT_EQ(back->Rgba, image.Rgba);
}

TEST(PngCodecTest, BadInputIsRefusedWithAReason) {
    const RgbaImage image = SmallImage();
    const std::vector<std::uint8_t> png = *PngCodec::Encode(image.Width, image.Height, image.Rgba);
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> huge = png;
    // The width is a big-endian number starting at byte 16, after the signature (8), the chunk
    // length (4) and the chunk type (4). Changing its top byte turns 3 into 0x7F000003, over two
    // thousand million.
    huge[16] = 0x7F; // width far beyond what any surface holds
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cut in half", cut},
        {"a header claiming a giant size", huge},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(c.Bytes, &error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
    std::string error;
    EXPECT_FALSE(PngCodec::Encode(0, 0, {}, &error)) << "no pixels";
    // A 3 x 3 image needs 36 bytes, and the sample holds 24.
    EXPECT_FALSE(PngCodec::Encode(3, 3, image.Rgba, &error)) << "fewer pixels than the size";
}

TEST(PngCodecTest, FilesRoundTripAndAMissingFileFails) {
    const auto folder = std::filesystem::temp_directory_path() / ("brackwen-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const RgbaImage image = SmallImage();
    const std::string file = (folder / "image.png").string();
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(image.Width, image.Height, image.Rgba, file, &error)) << error;
    const auto back = PngCodec::ReadFile(file, &error);
    EXPECT_FALSE(PngCodec::ReadFile((folder / "missing.png").string(), &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // The parent folder "no" was never created, so the file can't be opened.
    EXPECT_FALSE(PngCodec::WriteFile(image.Width, image.Height, image.Rgba, (folder / "no" / "such.png").string(), &error));
    std::filesystem::remove_all(folder);
    // The read result is checked after the folder is gone, so a failed read still leaves nothing
    // on disk.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Rgba, image.Rgba);
}

} // namespace
