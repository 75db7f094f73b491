/*
 * Checks how the bundle documents are read: the folder address built for a version, the sizes
 * listed for the packs, and the version records of one platform. The parsers take literal JSON,
 * and the cases concentrate on the borders between a value that is read, one that is left empty
 * and one that refuses the whole document.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/foundation/content/BundleJsonData.h"

namespace {

TEST(BundleJsonDataTest, VersionFolderHasOneSlashAfterTheBase) {
    EXPECT_EQ(BundleUrls::VersionFolder("https://cdn.example/packs", 7), "https://cdn.example/packs/AOS/7/");
    EXPECT_EQ(BundleUrls::VersionFolder("https://cdn.example/packs/", 7), "https://cdn.example/packs/AOS/7/");
}

TEST(BundleJsonDataTest, DocumentSizesAreWholeBytesByExactName) {
    auto data = BundleJsonData::ParseTo(
        R"({"MANIFEST_NAME":"manifest","HASH":"00112233445566778899aabbccddeeff","BUNDLE_SIZE":{"scripts":1048576,"Scripts":2.0,"big":3221225472},"TOTAL_SIZE":1048576.5})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MANIFEST_NAME, "manifest");
    EXPECT_EQ(data->HASH, "00112233445566778899aabbccddeeff");
    // Names differing in case alone are separate entries, so scripts and Scripts keep their own
    // sizes. A 2.0 counts as the whole number 2.
    EXPECT_EQ(data->BUNDLE_SIZE.at("scripts"), 1048576);
    EXPECT_EQ(data->BUNDLE_SIZE.at("Scripts"), 2);
    EXPECT_EQ(data->BUNDLE_SIZE.at("big"), int64_t(3) << 30) << "a pack above 2 GiB";
    EXPECT_DOUBLE_EQ(data->TOTAL_SIZE, 1048576.5);

    // Fields left out come back empty and do not make the document fail. Broken text, an empty
    // string or a root that is not an object does.
    auto bare = BundleJsonData::ParseTo(R"({"MANIFEST_NAME":"m"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->BUNDLE_SIZE.empty());
    EXPECT_TRUE(bare->HASH.empty());
    for (const char* bad : {"{\"MANIFEST_NAME\":", "[1,2]", "\"text\"", ""}) EXPECT_FALSE(BundleJsonData::ParseTo(bad)) << bad;
}

// A size is read as the number it is, fractions kept; one no pack could have
// (negative, endless, past the bound, not a number) makes the whole document
// malformed, named by its field.
TEST(BundleJsonDataTest, SizesKeepTheirFractionsAndASizeNoPackHasRefusesTheDocument) {
    // An empty Read means the document must be refused. The upper bound is inclusive:
    // 1099511627776, which is 2^40, is read, and one more is not. A number in quotes is refused as
    // well.
    const struct {
        const char* Size;
        std::optional<double> Read;
    } cases[] = {
        {"0.5", 0.5},
        {"1048576.25", 1048576.25},
        {"2.0", 2.0},
        {"0", 0.0},
        {"1099511627776", 1099511627776.0},
        {"1e300", std::nullopt},
        {"-1", std::nullopt},
        {"-0.5", std::nullopt},
        {"\"12\"", std::nullopt},
        {"null", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1099511627777", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        // A good entry stands before the one under test, so the refusals show that one bad size is
        // enough to lose the document, and the message must name that entry.
        const std::string document = std::string(R"({"MANIFEST_NAME":"m","HASH":"00","BUNDLE_SIZE":{"ok":1,"sound":)") + c.Size + "}}";
        const auto data = BundleJsonData::ParseTo(document, &error);
        if (!c.Read) {
            EXPECT_FALSE(data) << c.Size;
            EXPECT_NE(error.find("\"BUNDLE_SIZE\" of \"sound\""), std::string::npos) << c.Size << ": " << error;
            continue;
        }
        ASSERT_TRUE(data) << c.Size << ": " << error;
        EXPECT_EQ(data->BUNDLE_SIZE.at("sound"), *c.Read) << c.Size;
        EXPECT_EQ(data->BUNDLE_SIZE.at("ok"), 1) << c.Size;
    }
}

TEST(BundleJsonDataTest, VersionRecordsComeFromThePlatformNodesAOSInDocumentOrder) {
    BundleLoadServerData loader;
    // The IOS node must add nothing to the list. Records keep the order of the text, 1.0.16 before
    // 1.0.15, and a BUNDLE_VERSION written as the string "2" is read as the number 2.
    loader.ParseToPlatform(platform::JSONNode::Parse(R"({"AOS":{"DT":1,"VERSION":{
        "1.0.16":{"SERVER_VERSION":2,"STATE":"LIVE","VERSION_CODE":16,"BUNDLE_VERSION":3},
        "1.0.15":{"SERVER_VERSION":1,"STATE":"LIVE","VERSION_CODE":15,"BUNDLE_VERSION":"2"}}},
        "IOS":{"VERSION":{"9.9.9":{"VERSION_CODE":99}}}})"));
    const auto& list = loader.GetVersionList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].VERSION_NAME, "1.0.16");
    EXPECT_EQ(list[0].BUNDLE_VERSION, 3);
    EXPECT_EQ(list[0].VERSION_CODE, 16);
    EXPECT_EQ(list[1].VERSION_NAME, "1.0.15");
    EXPECT_EQ(list[1].BUNDLE_VERSION, 2);

    // The same loader is used again, so the two records from before must be dropped and not kept
    // beside the new result.
    loader.ParseToPlatform(platform::JSONNode());
    EXPECT_TRUE(loader.GetVersionList().empty()) << "an absent node empties the list";
}

} // namespace
