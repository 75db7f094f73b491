#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "client/data/player/StoreAccess.h"
#include "engine/core/Preferences.h"
#include "platform/JSONNode.h"
#include "support/EngineTest.h"

// A fresh store over an empty preference store in a folder of its own.
class PlayerTest : public EngineTest, protected StoreAccess {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Dir = std::filesystem::temp_directory_path() /
                ("brackwen-player-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Dir);
        engine::Preferences::Open(m_Dir.string());
        engine::Preferences::DeleteAll();
        ResetStore();
    }
    void TearDown() override {
        ClearLookups();
        engine::Preferences::Close();
        std::filesystem::remove_all(m_Dir);
        EngineTest::TearDown();
    }

    // Merges the text and hands back what the merge left of it.
    static platform::JSONNode Merge(std::string_view text) {
        platform::JSONNode answer = J(text);
        Store().ParseToUserData(answer);
        return answer;
    }

    std::filesystem::path m_Dir;
};
