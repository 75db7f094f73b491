#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/app/Initializer.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/services/net/NetworkErrorPopup.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/BuildPaths.h"
#include "engine/ui/Canvas.h"
#include "platform/DeviceClock.h"

// The request manager on the scripted transport (requests without a scripted
// answer wait until answered by hand), with the sample server settings, the
// sample local and server-error texts, the title's canvases and the toast
// and login-queue templates in a Prefabs pack.
class NetTest : public GameDataTest {
protected:
    using Record = std::shared_ptr<NetworkManager::RequestData>;

    struct Call {
        std::string Node;
        bool IsError = false;
        bool IsNone = false;
    };

    void SetUp() override {
        GameDataTest::SetUp();
        UseResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
        CloudFunctionsAPI::ClearOverrides();
        ASSERT_TRUE(CloudFunctionsAPI::LoadSettings());
        ASSERT_TRUE(TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL"));
        ASSERT_TRUE(TextManager::Instance()->LoadServerErrorTextFile("Scripts/STRING_SERVERERROR"));
        UseResources(Root());
        MakeCanvas("UICanvas", 0);
        MakeCanvas("PopupCanvas", 10);
        std::vector<kTAG> tags{kTAG::UICanvas, kTAG::PopupCanvas};
        CanvasManager::Instance()->Initilaization(tags);
        UIOrderManager::Instance()->Initilaization(tags);
        UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
        RegisterFoundationTemplates();
        std::vector<engine::PackSourceAsset> assets;
        testpacks::AddToastTemplates(assets);
        testpacks::AddTemplates(assets, {"Prefabs/Login/QueuePopup"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
        m_RestartsBefore = Initializer::Instance()->RestartCount();
    }
    void TearDown() override {
        platform::DeviceClock::Freeze(std::nullopt);
        CloudFunctionsAPI::ClearOverrides();
        GameDataTest::TearDown();
    }

    static engine::SceneObject* MakeCanvas(const std::string& tag, int sorting) {
        auto* o = engine::SceneObject::CreateUI(tag);
        o->SetTag(tag);
        o->AddComponent<engine::Canvas>()->SetSortingOrder(sorting);
        return o;
    }

    static NetworkManager& Net() { return *NetworkManager::Instance(); }
    // Steps frames (the wall clock runs too) until the condition holds; false
    // when `seconds` of wall time pass first.
    static bool RunUntil(const std::function<bool()>& done, double seconds = 10) { return localserver::RunUntil(done, seconds); }
    static bool Idle() { return localserver::Idle(); }
    static NetworkErrorPopup& Popup() { return *Net().ServerErrorPopup(); }
    static bool OverlayShown() { return Net().NetworkProgress()->IsShown(); }
    static Record Make(const CloudFunctionsAPI::FunctionData& function) {
        return std::make_shared<NetworkManager::RequestData>(function);
    }
    // A callback that records every call.
    static NetworkManager::OnRequestHandler Recorder(std::vector<Call>& calls) {
        return [&calls](const platform::JSONNode& node, bool isError) { calls.push_back({node.ToString(), isError, node.IsNone()}); };
    }
    int Restarts() const { return Initializer::Instance()->RestartCount() - m_RestartsBefore; }
    static std::string PopupMessage() { return Popup().m_Message->GetText(); }
    static bool TwoButtons() { return Popup().m_ObjectOfTwoButton->ActiveSelf(); }
    // Runs frames until the popup's hide clip has ended.
    static void FinishHideClip() {
        for (int i = 0; i < 10; ++i) Frame(0.1f);
    }

    int m_RestartsBefore = 0;
};
