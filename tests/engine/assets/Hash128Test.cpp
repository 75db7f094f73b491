/*
 * Checks that Hash128 gives the expected MD5 values, that Parse reverses ToString and turns down
 * malformed text, and that hashing a file agrees with hashing the same bytes in memory. Failure
 * shows up as nullopt rather than as an exception.
 */
#include <gtest/gtest.h>

#include "PackTestSupport.h"
#include "engine/assets/Hash128.h"

using engine::Hash128;

TEST(Hash128Test, ComputesMd5AndPrintsLowerCaseHex) {
    EXPECT_EQ(Hash128::Compute(std::string_view("")).ToString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hash128::Compute(std::string_view("abc")).ToString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(Hash128().IsValid());
    EXPECT_TRUE(Hash128::Compute(std::string_view("")).IsValid());
}

TEST(Hash128Test, ParsesWhatItPrintsInEitherCase) {
    auto hash = Hash128::Compute(std::string_view("abc"));
    EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
    EXPECT_EQ(Hash128::Parse("900150983CD24FB0D6963F7D28E17F72"), hash);
    EXPECT_EQ(Hash128::Parse("00000000000000000000000000000000"), Hash128());
}

TEST(Hash128Test, RefusesAnythingButThirtyTwoHexDigits) {
    // The first cases have the wrong length, 31 and 33 digits among them. The last four are 32
    // characters long with one bad character, so a length check alone would let them through.
    for (const char* text : {"", "900150983cd24fb0d6963f7d28e17f7", "900150983cd24fb0d6963f7d28e17f721",
                             "900150983cd24fb0d6963f7d28e17f7g", " 900150983cd24fb0d6963f7d28e17f7",
                             "0x0150983cd24fb0d6963f7d28e17f72", "900150983cd24fb0-6963f7d28e17f72"})
        EXPECT_EQ(Hash128::Parse(text), std::nullopt) << '"' << text << '"';
}

TEST(Hash128Test, FileHashMatchesTheBytesAndAMissingFileFails) {
    packtest::TempFolder temp;
    std::string content(200000, 'x');
    // One odd byte makes the content uneven, so a file read that put blocks in the wrong order
    // could not match by luck.
    content[12345] = 'y';
    packtest::WriteFile(temp / "f", content);
    EXPECT_EQ(Hash128::ComputeFile(temp / "f"), Hash128::Compute(content));
    std::string error;
    EXPECT_EQ(Hash128::ComputeFile(temp / "absent", &error), std::nullopt);
    EXPECT_NE(error.find("absent"), std::string::npos);
}
