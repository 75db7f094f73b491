#include <gtest/gtest.h>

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
    EXPECT_EQ(data->BUNDLE_SIZE.at("scripts"), 1048576);
    EXPECT_EQ(data->BUNDLE_SIZE.at("Scripts"), 2);
    EXPECT_EQ(data->BUNDLE_SIZE.at("big"), int64_t(3) << 30) << "a pack above 2 GiB";
    EXPECT_DOUBLE_EQ(data->TOTAL_SIZE, 1048576.5);

    auto bare = BundleJsonData::ParseTo(R"({"MANIFEST_NAME":"m"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->BUNDLE_SIZE.empty());
    EXPECT_TRUE(bare->HASH.empty());
    for (const char* bad : {"{\"MANIFEST_NAME\":", "[1,2]", "\"text\"", ""}) EXPECT_FALSE(BundleJsonData::ParseTo(bad)) << bad;
}

// A size that is not a whole number of bytes a pack could have makes the whole
// document malformed, named by its field.
TEST(BundleJsonDataTest, ASizeNoPackHasRefusesTheDocumentNamingTheField) {
    for (const char* size : {"1e300", "-1", "0.5", "\"12\"", "null", "9223372036854775808", "1099511627777"}) {
        std::string error;
        const std::string document = std::string(R"({"MANIFEST_NAME":"m","HASH":"00","BUNDLE_SIZE":{"ok":1,"sound":)") + size + "}}";
        EXPECT_FALSE(BundleJsonData::ParseTo(document, &error)) << size;
        EXPECT_NE(error.find("\"BUNDLE_SIZE\" of \"sound\""), std::string::npos) << size << ": " << error;
    }
    std::string error;
    const auto largest = BundleJsonData::ParseTo(R"({"BUNDLE_SIZE":{"a":1099511627776,"b":0}})", &error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->BUNDLE_SIZE.at("a"), BundleJsonData::kMAX_PACK_BYTES);
}

TEST(BundleJsonDataTest, VersionRecordsComeFromThePlatformNodesAOSInDocumentOrder) {
    BundleLoadServerData loader;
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

    loader.ParseToPlatform(platform::JSONNode());
    EXPECT_TRUE(loader.GetVersionList().empty()) << "an absent node empties the list";
}

} // namespace
