#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "client/app/AppScenes.h"
#include "client/app/AppTemplates.h"
#include "client/app/Initializer.h"
#include "client/app/SceneLoader.h"
#include "client/app/SettingManager.h"
#include "client/data/tables/TableFixture.h"
#include "engine/scene/SceneManager.h"
#include "platform/OnlineServices.h"

// Start-up tests: the scenes of the build are registered, the loader is
// fresh, and the start-up steps of the process-wide starter are recorded.
class AppTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        SettingManager::ResetCache();
        platform::OnlineServices::Reset();
        RegisterAppScenes();
        RegisterAppTemplates();
        Initializer::Instance()->SetStepObserver([this](std::string_view step) { m_Steps.emplace_back(step); });
    }
    void TearDown() override {
        Initializer::Instance()->SetStepObserver(nullptr);
        platform::OnlineServices::Reset();
        SettingManager::ResetCache();
        TablesTest::TearDown();
    }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->Name() : std::string();
    }
    // Steps frames until the scene is active and the loader idle; false after `frames`.
    static bool RunUntilScene(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (ActiveScene() == name && !SceneLoader::Instance()->IsLoading()) return true;
            Frame();
        }
        return false;
    }
    int CountSteps(std::string_view step) const {
        int n = 0;
        for (const auto& s : m_Steps) n += s == step;
        return n;
    }

    std::vector<std::string> m_Steps;
};
