#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/JSONNode.h"
#include "platform/store/StoreService.h"

struct InGameUserEsperData;
class StageSeqData;

// The title screen a successful sign-in opens: the start into the lobby (or
// the first tutorial), the version label, the login kind's icon, sign-out,
// notices, settings, customer service and, for guests, the account link.
class TitleUI : public SUI {
public:
    BRACKWEN_CLASS_NAME("TitleUI")
    enum class kNOTIFY { SignInSuccess = 0 };
    static constexpr int kFORMAT_VERSION = 358506;
    static constexpr const char* kPROLOGUE = "Prologue_Stage_01";
    static constexpr int kTEXT_LOGOUT_TITLE = 358015;
    static constexpr int kTEXT_LOGOUT_MESSAGE = 358017;
    static constexpr int kTEXT_NO_NOTICE = 51012;
    // The customer-service page: a key of the deployment's page settings.
    static constexpr const char* kURL_SERVICES_CENTER = "ServicesCenter";

    engine::Ref<engine::SceneObject> m_StartButton;
    engine::Ref<engine::Text> m_TextOfVersionName;
    engine::Ref<engine::SceneObject> m_RootOfVantrelAccountLink;
    engine::Ref<engine::Image> m_ImageOfPlatformIcon;

    void Initialization() override;
    void OnTouchStart();
    void OnTouchLogOut();
    void OnTouchNotice();
    void OnTouchSetting();
    void OnTouchServicesCenter();
    void OnTouchAccountLink();
    void UpdateAccountLink();
    void UpdateLoginIcon();
    void StartPrologue();

    // Store editions: the title's answer to the store's readiness and the
    // network layer's purchase handler are subscribed, then the products are
    // registered with the store. The start does it when the store platform is
    // not the publisher's.
    static void PrepareStore();
    // Ready: the shop redraws its prices. Failed: the products are registered again.
    static void OnPurchaseReady(bool error, platform::StoreService::kINITIALIZATION_FAILURE reason);

    // The version label's argument: the version alone in a LIVE build, else the environment's name first.
    static std::string VersionLabel();
    // The icon of a login kind in the Common atlas; "" for None.
    static std::string LoginIconName(kLOGIN_TYPE type);
    // The battle line-up of a stage-start answer's "currentFormation" array, as
    // the battle's entry reads it (empty until the game's wiring installs it).
    static std::shared_ptr<InGameUserEsperData> ReadCurrentFormation(const platform::JSONNode& currentFormation);

    // The stories and the battle live above the app shell: the game's wiring
    // sets what the start caches for the stories, how the battle reads a
    // start's line-up, and how the prologue's stage is entered once the server
    // started it (its story first, then its battle).
    static void SetStoryAssetCache(std::function<void()> cache);
    static void SetFormationReader(std::function<std::shared_ptr<InGameUserEsperData>(const platform::JSONNode& currentFormation)> reader);
    static void SetStageEntry(std::function<void(const StageSeqData&)> entry);
    // The shop lives above the app shell too: how it is told that the store's prices are in.
    static void SetShopPriceRefresh(std::function<void()> refresh);

private:
    static void StartStage(int stageIndex, int formationIndex);
};

// Registers the title screen's template (named by the Prefabs pack's entry).
void RegisterTitleUITemplate();
