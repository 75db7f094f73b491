/*
 * Gives title-screen tests a process in a known state and the means to drive it frame by frame.
 * SetUp resets what outlives a single test (settings cache, device bridge, publisher SDK,
 * initializer) and then registers templates and installs the pack; TearDown resets the first three
 * again. A test may swap in the recording platform, answers the requests waiting on the network,
 * and looks at the screens through Screen and Shown.
 */
#pragma once
#include <string>
#include <vector>

#include "client/app/AppTemplates.h"
#include "client/app/Initializer.h"
#include "client/app/PlatformManager.h"
#include "client/app/SettingManager.h"
#include "client/app/TitleScene.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetFixture.h"
#include "client/app/UIBundleLoader.h"
#include "engine/core/Application.h"
#include "engine/core/BuildPaths.h"
#include "platform/device/DeviceBridge.h"
#include "platform/publisher/VantrelSDK.h"

// A platform that only records what the title road asks of it.
class RecordingPlatform : public PlatformBase {
public:
    // The list is borrowed, not owned: the fixture keeps it, so a test can read the calls after
    // the platform object has been handed to PlatformManager.
    explicit RecordingPlatform(std::vector<std::string>& calls) : m_Calls(calls) {}
    void Initialization() override { m_Calls.push_back("Initialization"); }
    void InitializationAdditional(std::function<void()> callback) override {
        // Calls back at once, within the same call, so the caller's next step does not wait for a
        // frame. This step is not recorded.
        if (callback) callback();
    }
    void OpenSignIn() override { m_Calls.push_back("OpenSignIn"); }
    // The login type's name is part of the entry, so a test can tell which way of signing in was
    // chosen.
    void SignIn(kLOGIN_TYPE type) override { m_Calls.push_back("SignIn " + std::string(EnumToString(type))); }
    void ResSignIn(std::string_view) override {}
    void UpdateLoginType(std::function<void(kLOGIN_TYPE)>) override {}
    void SignOut(std::function<void(bool)> callback) override {
        m_Calls.push_back("SignOut");
        // Reports success straight away, after the call has been recorded, so the list already
        // holds "SignOut" when the callback runs.
        if (callback) callback(true);
    }

private:
    std::vector<std::string>& m_Calls;
};

// The title road's screens on the scripted network: the sample's built-in
// resources and texts, the app's templates and the Prefabs pack's title entries.
class TitleTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Comes after the base set-up and before any screen exists, so settings kept from an
        // earlier test are not seen.
        SettingManager::ResetCache();
        UseResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
        platform::VantrelSDK::Reset();
        platform::DeviceBridge::Reset();
        platform::DeviceBridge::Settings device;
        // The device has the country code plug-in but an empty country, until a test calls
        // SetCountry.
        device.PlugIns = {platform::DeviceBridge::kCOUNTRY_CODE_PLUGIN};
        device.Country = "";
        platform::DeviceBridge::SetSettings(device);
        RegisterAppTemplates();
        UIBundleLoader::RegisterTemplates();
        std::vector<engine::PackSourceAsset> assets;
        testpacks::AddToastTemplates(assets);
        testpacks::AddTemplates(assets, {"Prefabs/Login/QueuePopup", "Prefabs/Login/AgreetoTermsPopup", "Prefabs/Login/AccountProtectPopup",
                                         "Prefabs/Title/Title", "Prefabs/Setting/SettingPopup", "Prefabs/Lobby/GameNoticePopup"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
        Initializer::Instance()->ResetForNewRun();
    }
    void TearDown() override {
        SettingManager::ResetCache();
        platform::DeviceBridge::Reset();
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }

    // Starts from the current settings, so the plug-in list made in SetUp is kept and the country
    // alone changes.
    static void SetCountry(const std::string& code) {
        platform::DeviceBridge::Settings device = platform::DeviceBridge::GetSettings();
        device.Country = code;
        platform::DeviceBridge::SetSettings(device);
    }
    static SettingData& Setting() { return DataManager::Instance()->SettingData(); }
    // The platform answer, with this client's version entry and the essential version given.
    static std::string PlatformData(int essentialVersion) {
        // The number is spliced between two raw strings: PlatformData(2) yields
        // "ESSENTIAL_VERSION":2, while the entry for version 1.4.0 stays the same.
        return R"({"platformData":{"AOS":{"DT":0,"ESSENTIAL_VERSION":)" + std::to_string(essentialVersion) +
               R"(,"REVIEW_VERSION":0,"URL":"","VERSION":{"1.4.0":{"SERVER_VERSION":1,"BUNDLE_VERSION":1,"VERSION_CODE":15}}}}})";
    }
    // The platform records the title road's calls from here on.
    void RecordPlatform() { PlatformManager::Instance()->SetPlatform(std::make_unique<RecordingPlatform>(m_PlatformCalls)); }
    template <typename T>
    static T* Screen() {
        return UIInstanceManager::Instance()->GetObject<T>();
    }
    template <typename T>
    static bool Shown() {
        // A screen that was never created gives null and counts as not shown, as does one that
        // exists but is inactive.
        T* screen = Screen<T>();
        return screen && screen->GetSceneObject()->ActiveInHierarchy();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static bool Quit() { return engine::Application::QuitRequested(); }
    // Answers the platform-data request with `data`, after failing every request sent before it.
    void AnswerPlatformData(const std::string& data) {
        // Requests are failed from the front until the platform-data one leads the queue. With two
        // others waiting ahead of it, both get the error envelope and the third gets the data.
        while (!Pending().empty() && Path(Pending().front()) != "/api/v1/getPlatformData")
            m_Network.Transport().ReleaseFirst(platform::ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(ScriptedNetwork::kANSWERED_ERROR)));
        // Stops this helper if the queue ran empty. A fatal assertion returns from this function
        // alone, so the calling test carries on.
        ASSERT_FALSE(Pending().empty()) << "no platform-data request";
        Answer(data);
    }

    // Filled by the platform that RecordPlatform installs, in call order; it stays empty in a test
    // that does not call it.
    std::vector<std::string> m_PlatformCalls;
};
