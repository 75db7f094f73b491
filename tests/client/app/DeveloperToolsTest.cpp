/*
 * Checks the comment header built for a generated script, the null results of the prefab setting,
 * and the success reported by the JSON converters' registration.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "client/app/DeveloperTools.h"

namespace {

TEST(DeveloperToolsTest, TheGeneratedHeaderHasFiveLinesWithTheDateAndTheSignature) {
    // 2026-03-05 14:00 UTC, read in UTC so the day cannot move.
    const char* zone = std::getenv("TZ");
    // Copied because a later setenv may invalidate the pointer from getenv; afterwards the pointer
    // only tells whether TZ was set at all.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    ScriptGeneratorPreset preset;
    preset.m_DeveloperName = "Hana";
    const std::string header = preset.BuildHeader(1772719200);
    if (zone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    std::vector<std::string> lines;
    size_t begin = 0;
    // Only text ended by a newline is collected, so the count of five also requires the last
    // header line to end in one.
    for (size_t end; (end = header.find('\n', begin)) != std::string::npos; begin = end + 1) lines.push_back(header.substr(begin, end - begin));
    ASSERT_EQ(lines.size(), 5u) << header;
    EXPECT_EQ(lines[1], "// Thu Mar 05 2026");
    EXPECT_EQ(lines[3], "// 2026 Hana");
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("//", 0), 0u) << line;
    EXPECT_EQ(lines[0], lines[4]);
}

TEST(DeveloperToolsTest, APlayerBuildHasNoPrefabSettingAndCreatesNothing) {
    EXPECT_EQ(CustomPrefabSetting::Instance(), nullptr);
    EXPECT_EQ(CustomPrefabSetting::CreatePrefab(CustomPrefabSetting::kTYPE::RedDot), nullptr);
    EXPECT_EQ(static_cast<int>(CustomPrefabSetting::kTYPE::ProgressBarWithText), 6);
}

TEST(DeveloperToolsTest, TheListAndStageMapConvertersMapTheirOwnOutputBack) { EXPECT_TRUE(JsonAOTHelper::RegisterAOTTypes()); }

} // namespace
