/*
 * Builds a throwaway folder with one text inside the resource root and one beside it, then checks
 * that only relative names staying under the root are read. The fixture swaps the process-wide
 * root and log echo in SetUp and restores both in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

class ResourceTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = Resources::ResourceRoot();
        // The process id keeps runs going on at the same time out of each other's folder.
        m_Base = fs::temp_directory_path() / ("brackwen-resources-" + std::to_string(::getpid()));
        fs::remove_all(m_Base);
        fs::create_directories(m_Base / "root/Texts");
        std::ofstream(m_Base / "root/Texts/Hello.txt") << "hello";
        std::ofstream(m_Base / "outside.txt") << "secret";
        Resources::SetResourceRoot((m_Base / "root").string());
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Log::SetEchoToStderr(true);
        Resources::SetResourceRoot(m_Previous);
        std::error_code ignored;
        // The error_code overload reports a failed cleanup without throwing.
        fs::remove_all(m_Base, ignored);
    }

    std::string m_Previous;
    fs::path m_Base;
};

TEST_F(ResourceTextTest, OnlyRelativePathsUnderTheFolderAreRead) {
    EXPECT_TRUE(Resources::HasText("Texts/Hello"));
    EXPECT_EQ(Resources::LoadText("Texts/Hello.txt"), "hello");

    const std::string outside = (m_Base / "outside").string();
    // The length 17 (15 characters, the null, then x) keeps what follows the null in the string.
    const std::string refused[] = {outside, outside + ".txt", "/etc/hostname", "../outside", "Texts/../../outside",
                                   std::string("Texts/Hello.txt\0x", 17)};
    for (const auto& path : refused) {
        LogCapture log;
        EXPECT_FALSE(Resources::HasText(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        // HasText and LoadText on one refused path log one error between them, not two.
        EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1) << path;
    }
}
