#include <cstdio>
<<<<<<< HEAD
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client/app/ClientRunner.h"
#include "server/GameServer.h"

=======
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/PlatformManager.h"
#include "client/app/ResourceDownPopup.h"
#include "client/app/SampleBoot.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserInfoData.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/net/CloudFunctionsAPI.h"
#include "client/net/NetworkManager.h"
#include "client/net/UIBundleLoader.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "server/GameServer.h"

namespace {
class Heartbeat : public engine::Behaviour {
public:
    int m_Updates = 0;

protected:
    void Start() override { engine::Log::Info("heartbeat started"); }
    void Update() override { ++m_Updates; }
};

enum class kSIGN_IN { Running, Done, Failed };

// The title's canvases, where the pack check's screen and popups open.
void MakeTitleCanvases() {
    const std::vector<kTAG> tags{kTAG::UICanvas, kTAG::PopupCanvas};
    int sorting = 0;
    for (kTAG tag : tags) {
        engine::SceneObject* canvas = engine::SceneObject::CreateUI(EnumToString(tag));
        canvas->SetTag(EnumToString(tag));
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sorting += 10);
        engine::SceneObject::DontDestroyOnLoad(canvas);
    }
    CanvasManager::Instance()->Initilaization(tags);
    UIOrderManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
    UIBundleLoader::RegisterTemplates();
}

// The pack check of the title road on the pack check screen; `next` runs once
// the packs, the pack texts and the tables are loaded.
void CheckPacks(std::function<void()> next) {
    PrefabCreator::CreateSUI<UIBundleLoader>([next](UIBundleLoader* screen) {
        screen->CheckBundleData([next] {
            UIInstanceManager::Instance()->Destroy<UIBundleLoader>();
            engine::Log::Info("packs loaded: " + std::to_string(BundleManager::Instance()->LoadedBundleNames().size()));
            next();
        });
    });
}

// The sign-in of every start: platform data, pack check, connect, start-game init.
void SignIn(kSIGN_IN& state) {
    NetworkManager* network = NetworkManager::Instance();
    auto fail = [&state](const char* step) {
        engine::Log::Error(std::string("sign-in stopped at ") + step);
        state = kSIGN_IN::Failed;
    };
    network->ReqGetPlatformData([&state, fail](const platform::JSONNode&, bool isError) {
        if (isError) return fail("the platform data");
        CheckPacks([&state, fail] {
        NetworkManager::Instance()->ReqConnect(kLOGIN_TYPE::Vantrel, [&state, fail](const platform::JSONNode&, bool connectError) {
            if (connectError) return fail("the connect");
            NetworkManager::Instance()->ReqStartGameInit([&state, fail](const platform::JSONNode&, bool startError) {
                if (startError) return fail("the start-game init");
                const auto& user = DataManager::Instance()->UserData();
                engine::Log::Info("signed in as " + (user && user->userInfo ? user->userInfo->userId : std::string("?")));
                state = kSIGN_IN::Done;
            });
        });
        });
    });
}
} // namespace

>>>>>>> main
int main(int argc, char** argv) {
    std::string error;
    std::optional<ClientRunOptions> options = ParseClientArguments(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr,
                     "brackwen: %s\n"
                     "usage: brackwen [--server URL] [--scenario FILE] [--save DIR] [--screen WxH] [--fps N] [--dump] "
                     "[--platform FILE]\n",
                     error.c_str());
        return 2;
    }
<<<<<<< HEAD
=======
    const float frame = 1.0f / 60.0f;
    engine::Application::SetTargetFrameRate(60);
    engine::Engine::Reset();
    // Packs arrive through the pack check, into the pack cache in the save folder.
    OpenSaveFolder(saveFolder);
    BootSampleResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
    TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL");
    TextManager::Instance()->LoadServerErrorTextFile("Scripts/STRING_SERVERERROR");

>>>>>>> main
    // Without a server given, the local one runs in this process on a free loopback port.
    std::unique_ptr<server::GameServer> local;
    if (options->ServerUrl.empty()) {
        local = std::make_unique<server::GameServer>();
        if (!local->Start()) {
            std::fprintf(stderr, "brackwen: the local server did not start: %s\n", local->LastError().c_str());
            return 2;
        }
        options->ServerUrl = local->Origin();
        options->LocalServer = true;
        options->LocalTicket = local->IssueTicket();
    }
<<<<<<< HEAD
    const int code = RunClient(*options, std::cout);
=======
    using CF = CloudFunctionsAPI;
    if (!CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Game, serverOrigin) ||
        !CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Login, serverOrigin)) {
        std::fprintf(stderr, "brackwen: %s is not an HTTPS origin (plain HTTP only on loopback)\n", serverOrigin.c_str());
        return 2;
    }
    NetworkManager::SetTransport(platform::CreateCurlTransport({"", local != nullptr}));
    UIBundleLoader::SetAssetBundleURL(serverOrigin + "/content");
    MakeTitleCanvases();
    if (local) {
        // The publisher SDK stand-in signs in the local server's sample account, and
        // the login queue (not part of this client yet) is passed with a ticket of its own.
        UseSamplePublisherAccount();
        PlatformManager::Instance()->SetTicketId(local->IssueTicket());
    }

    engine::SceneManager::RegisterScene("Title", 0, [](engine::Scene&) {
        engine::SceneObject::Create("Heartbeat")->AddComponent<Heartbeat>();
    });
    engine::SceneManager::SceneLoaded().Add([](engine::Scene* s, engine::kLOAD_SCENE_MODE) {
        engine::Log::Info("scene loaded: " + s->Name());
    });
    engine::SceneManager::LoadSceneAsync("Title");
    kSIGN_IN signIn = kSIGN_IN::Running;
    SignIn(signIn);

    // Paced at the frame rate: the requests complete on the HTTP worker in real time.
    constexpr double kSIGN_IN_GRACE_SECONDS = 15;
    auto next = std::chrono::steady_clock::now();
    while (!engine::Application::QuitRequested()) {
        const double now = engine::Time::UnscaledTime();
        if (now >= seconds && (signIn != kSIGN_IN::Running || now >= seconds + kSIGN_IN_GRACE_SECONDS)) break;
        engine::Engine::Step(frame);
        // Headless, the download question is answered yes.
        if (ResourceDownPopup* question = UIInstanceManager::Instance()->GetObject<ResourceDownPopup>()) question->OnTouchConfirm();
        next += std::chrono::microseconds(static_cast<int64_t>(frame * 1e6));
        std::this_thread::sleep_until(next);
    }
    auto* beat = engine::FindObjectOfType<Heartbeat>();
    std::printf("brackwen: %lld frames, %.2f s, heartbeat updates %d, signed in %s\n",
                static_cast<long long>(engine::Time::FrameCount()), engine::Time::UnscaledTime(), beat ? beat->m_Updates : 0,
                signIn == kSIGN_IN::Done ? "yes" : "no");
    engine::Engine::Quit();
>>>>>>> main
    if (local) local->Stop();
    return code;
}
