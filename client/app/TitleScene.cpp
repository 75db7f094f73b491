/*
 * Opens the title scene and picks one of two ways through it, depending on whether the Initializer
 * has already run in this process. The first start creates the hidden splash and rating screens,
 * asks for the platform data and lets CheckPermission() either open the file-access popup or show
 * the splash. A later opening skips those screens and goes from the platform data straight to the
 * pack check, with a shorter sign-in step. From there the screens of TitleSplashBase carry the
 * road on.
 */
#include "client/app/TitleScene.h"

#include "client/app/AppScenes.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/app/FileAccessPopup.h"
#include "client/app/Initializer.h"
#include "client/app/PlatformManager.h"
#include "client/app/SceneLoader.h"
#include "client/app/TitleSplash.h"
#include "client/data/player/DataManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/net/NetworkManager.h"
#include "engine/audio/AudioSettings.h"

void TitleScene::Awake() {
    InitializeSceneScreens({kTAG::UICanvas, kTAG::PopupCanvas}, kTAG::UICanvas);
    SceneLoader::Instance()->SceneLoadBeginCallback.Add(this, [] { UIInstanceManager::Instance()->DestroyAll(); });
    Initializer* initializer = Initializer::Instance();
    // IsInit() has to be read before InitializeDefault() below, since it tells a re-entry from the
    // first start.
    if (initializer->IsInit()) {
        initializer->InitializeAdditional();
        // An answer with the error flag goes through the network layer's retry, which answers here again.
        NetworkManager::Instance()->ReqGetPlatformData([](const platform::JSONNode&, bool isError) {
            if (isError) return;
            PlayTitleBGM();
            TitleSplashBase::CheckBundleData([] {
                // This step leaves out the terms check that SignInStep() makes. CheckFirstLogin()
                // returns true when it has opened the sign-in screen, so the automatic sign-in
                // runs just for a stored login kind.
                if (!CheckFirstLogin()) PlatformManager::Instance()->AutoSignIn();
            });
        });
        return;
    }
    initializer->InitializeDefault();
    Pooling::Instance()->SetDefaultParent(kTAG::UICanvas);
    PlatformManager::Instance()->InitializationAdditional([] {
        // The screens are created before the request because its answer leads to
        // CheckPermission(), which looks the splash up and does not create it.
        CreateEarlyPopup();
        RequestPlatformData();
        PlayTitleBGM();
    });
}

void TitleScene::CreateEarlyPopup() {
    PrefabCreator::CreateSUI<Vantrel_Splash>([](Vantrel_Splash* splash) { splash->Hide(); });
    const bool korea = CountryCodeManager::Instance()->GetCountryCodeToString() == EnumToString(CountryCodeManager::kCOUNTRY_CODE_ADS::KR);
    if (korea) PrefabCreator::CreateSUI<DeliberationGrade>([](DeliberationGrade* screen) { screen->Hide(); });
    else PrefabCreator::CreateSUI<DeliberationGradeGlobal>([](DeliberationGradeGlobal* screen) { screen->Hide(); });
}

void TitleScene::RequestPlatformData() {
    NetworkManager::Instance()->ReqGetPlatformData([](const platform::JSONNode&, bool isError) {
        if (!isError) CheckPermission();
    });
}

bool TitleScene::CheckPermission() {
    if (!DataManager::Instance()->SettingData().IS_CHECK_PERMISSION) {
        PrefabCreator::CreateSUI<FileAccessPopup>();
        return false;
    }
    if (Vantrel_Splash* splash = UIInstanceManager::Instance()->GetObject<Vantrel_Splash>()) splash->Show();
    return true;
}

bool TitleScene::CheckFirstLogin() { return TitleSplashBase::CheckFirstLogin(); }

void TitleScene::PlayTitleBGM() {
    engine::AudioSettings::Reset(engine::AudioSettings::GetConfiguration());
    SoundManager::Instance()->PlayBGMWithFade(kTITLE_BGM, false, std::nullopt, kTITLE_BGM_FADE_SECONDS);
}
