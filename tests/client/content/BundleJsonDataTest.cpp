/*
 * Checks how bundle metadata is read from JSON and how the folder address of a version is put
 * together, with literal inputs and no fixture. Each case builds what it needs, so none depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include "client/content/BundleJsonData.h"

namespace {

TEST(BundleJsonDataTest, VersionFolderHasOneSlashAfterTheBase) {
    EXPECT_EQ(BundleUrls::VersionFolder("https://cdn.example/packs", 7), "https://cdn.example/packs/AOS/7/");
    EXPECT_EQ(BundleUrls::VersionFolder("https://cdn.example/packs/", 7), "https://cdn.example/packs/AOS/7/");
}

TEST(BundleJsonDataTest, DocumentSizesAreDoublesByExactName) {
    auto data = BundleJsonData::ParseTo(
        R"({"MANIFEST_NAME":"manifest","HASH":"00112233445566778899aabbccddeeff","BUNDLE_SIZE":{"scripts":1048576,"Scripts":0.5},"TOTAL_SIZE":1048576.5})");
    // The checks below dereference the result, so a failed parse has to end the test here.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MANIFEST_NAME, "manifest");
    EXPECT_EQ(data->HASH, "00112233445566778899aabbccddeeff");
    // The two names differ only in case and must stay separate entries, 1048576 and 0.5.
    EXPECT_DOUBLE_EQ(data->BUNDLE_SIZE.at("scripts"), 1048576.0);
    EXPECT_DOUBLE_EQ(data->BUNDLE_SIZE.at("Scripts"), 0.5);
    EXPECT_DOUBLE_EQ(data->TOTAL_SIZE, 1048576.5);

    auto bare = BundleJsonData::ParseTo(R"({"MANIFEST_NAME":"m"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->BUNDLE_SIZE.empty());
    EXPECT_TRUE(bare->HASH.empty());
    // Text cut short, an array, a bare string and empty text all give no document, since only an
    // object is accepted.
    for (const char* bad : {"{\"MANIFEST_NAME\":", "[1,2]", "\"text\"", ""}) EXPECT_FALSE(BundleJsonData::ParseTo(bad)) << bad;
}

TEST(BundleJsonDataTest, VersionRecordsComeFromThePlatformNodesAOSInDocumentOrder) {
    BundleLoadServerData loader;
    // BUNDLE_VERSION arrives once as a number and once as the string "2", and both read as
    // integers. The IOS record must not reach the list.
    loader.ParseToPlatform(platform::JSONNode::Parse(R"({"AOS":{"DT":1,"VERSION":{
        "1.0.16":{"SERVER_VERSION":2,"STATE":"LIVE","VERSION_CODE":16,"BUNDLE_VERSION":3},
        "1.0.15":{"SERVER_VERSION":1,"STATE":"LIVE","VERSION_CODE":15,"BUNDLE_VERSION":"2"}}},
        "IOS":{"VERSION":{"9.9.9":{"VERSION_CODE":99}}}})"));
    const auto& list = loader.GetVersionList();
    ASSERT_EQ(list.size(), 2u);
    // Sorting by name would put 1.0.15 first, so this pins the order of the document.
    EXPECT_EQ(list[0].VERSION_NAME, "1.0.16");
    EXPECT_EQ(list[0].BUNDLE_VERSION, 3);
    EXPECT_EQ(list[0].VERSION_CODE, 16);
    EXPECT_EQ(list[1].VERSION_NAME, "1.0.15");
    EXPECT_EQ(list[1].BUNDLE_VERSION, 2);

    loader.ParseToPlatform(platform::JSONNode());
    EXPECT_TRUE(loader.GetVersionList().empty()) << "an absent node empties the list";
}

} // namespace
