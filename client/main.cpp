#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/app/SampleBoot.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {
class Heartbeat : public engine::Behaviour {
public:
    int m_Updates = 0;

protected:
    void Start() override { engine::Log::Info("heartbeat started"); }
    void Update() override { ++m_Updates; }
};
} // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    std::string saveFolder = "save";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--save-dir" && i + 1 < argc) saveFolder = argv[++i];
    }
    const float frame = 1.0f / 60.0f;
    engine::Application::SetTargetFrameRate(60);
    engine::Engine::Reset();
    OpenSaveFolder(saveFolder);
    BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR);
    engine::SceneManager::RegisterScene("Title", 0, [](engine::Scene&) {
        engine::SceneObject::Create("Heartbeat")->AddComponent<Heartbeat>();
    });
    engine::SceneManager::SceneLoaded().Add([](engine::Scene* s, engine::kLOAD_SCENE_MODE) {
        engine::Log::Info("scene loaded: " + s->Name());
    });
    engine::SceneManager::LoadSceneAsync("Title");
    while (engine::Time::UnscaledTime() < seconds && !engine::Application::QuitRequested()) engine::Engine::Step(frame);
    auto* beat = engine::FindObjectOfType<Heartbeat>();
    std::printf("brackwen: %lld frames, %.2f s, heartbeat updates %d\n", static_cast<long long>(engine::Time::FrameCount()),
                engine::Time::UnscaledTime(), beat ? beat->m_Updates : 0);
    engine::Engine::Quit();
    return engine::Application::QuitExitCode();
}
