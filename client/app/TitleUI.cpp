/*
 * Drives the title screen after the sign-in: it shows version, login icon and account link, and
 * answers the buttons. Tapping the start prepares the store, removes the screen and goes on to the
 * lobby or the tutorial. The prologue runs on static methods, which make sure the server knows the
 * formation, request the stage and pass the answer on. Work that belongs to other modules goes
 * through four hooks set from outside, and a hook that is not set is skipped. Callbacks that can
 * outlive the screen hold a weak reference or use just the singletons.
 */
#include "client/app/TitleUI.h"

#include "client/app/AdjustManager.h"
#include "client/app/IAPManager.h"
#include "client/foundation/core/Constants.h"
#include "client/app/Initializer.h"
#include "client/app/PlatformManager.h"
#include "client/app/PlatformSettings.h"
#include "client/app/PushManager.h"
#include "client/app/SceneLoader.h"
#include "client/app/SettingPopup.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/app/GameNoticePopup.h"
#include "client/services/net/NetworkManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {
// Without it the story backgrounds are not collected.
InstalledHook<void()>& StoryAssetCache() {
    // A static inside a function is built on first use, so a module may set its hook during
    // start-up without depending on the order in which files initialise their globals.
    static InstalledHook<void()> hook("the story asset cache of the title start");
    return hook;
}

// Without it the shop is not told that the store's prices are in.
InstalledHook<void()>& ShopPriceRefresh() {
    static InstalledHook<void()> hook("the shop's price refresh");
    return hook;
}

// Without it the prologue's stage is not entered.
InstalledHook<void(const StageSeqData&)>& StageEntry() {
    static InstalledHook<void(const StageSeqData&)> hook("the prologue's stage entry");
    return hook;
}

// Without it a start's line-up is empty.
using FormationRead = std::shared_ptr<InGameUserEsperData>(const platform::JSONNode&);
InstalledHook<FormationRead>& FormationReader() {
    static InstalledHook<FormationRead> hook("the battle's reading of a start's formation");
    return hook;
}
} // namespace

void TitleUI::SetStoryAssetCache(std::function<void()> cache) { StoryAssetCache().Set(std::move(cache)); }

void TitleUI::SetStageEntry(std::function<void(const StageSeqData&)> entry) { StageEntry().Set(std::move(entry)); }
void TitleUI::SetFormationReader(std::function<FormationRead> reader) { FormationReader().Set(std::move(reader)); }

void TitleUI::SetShopPriceRefresh(std::function<void()> refresh) { ShopPriceRefresh().Set(std::move(refresh)); }

void TitleUI::PrepareStore() {
    // Owned by the title's class, not the screen: the store answers after the
    // screen is gone. A second start replaces the handlers, never doubles them.
    static const int kOWNER = 0;
    IAPManager::OnPurchaseReady.Remove(&kOWNER);
    IAPManager::OnPurchaseReady.Add(&kOWNER, &TitleUI::OnPurchaseReady);
    IAPManager::OnPurchaseComplete.Remove(&kOWNER);
    IAPManager::OnPurchaseComplete.Add(&kOWNER, [](const std::string& pid, int count, const Receipt& receipt, IAPManager::ConfirmAction confirm) {
        NetworkManager::Instance()->OnPurchase(pid, count, receipt, std::move(confirm));
    });
    // Comes after the handlers are in place, so that the answer to this call finds them.
    IAPManager::Instance()->InitProductIds(TableManager::Instance()->GetShopIAPDatas());
}

void TitleUI::OnPurchaseReady(bool error, platform::StoreService::kINITIALIZATION_FAILURE) {
    // A failed initialisation requests the products again, and the shop's prices are refreshed
    // when an answer without an error arrives.
    if (error) {
        IAPManager::Instance()->InitProductIds(TableManager::Instance()->GetShopIAPDatas());
        return;
    }
    if (const auto* refresh = ShopPriceRefresh().Get()) (*refresh)();
}

void TitleUI::Initialization() {
    SUI::Initialization();
    // The title's own back key does nothing: it lets the key through to the popups opened
    // over it (notices, settings), which sit on the canvas after this one.
    IsEscapeEvent = false;
    AdjustManager* attribution = AdjustManager::Instance();
    attribution->Event(AdjustManager::kEVENT_NAME::GAME_START, {}, false);
    DataManager* store = DataManager::Instance();
    const std::shared_ptr<UserData>& user = store->UserData();
    // Missing user data, missing user info and an empty nickname all count as a player who has not
    // chosen a name yet.
    const bool noNickname = !user || !user->userInfo || user->userInfo->nickname.empty();
    // Both conditions are needed: the stored flag keeps the event from repeating on this device,
    // and the nickname test leaves out players who already have an account but a fresh install.
    if (!store->SettingData().IS_FIRST_START_EVENT && noNickname) {
        attribution->Event(AdjustManager::kEVENT_NAME::FIRST_START, {}, false);
        store->SetFirstEvent();
    }
    TMPExtension::SetBundleTextFormating(m_TextOfVersionName.Get(), kFORMAT_VERSION, {VersionLabel()});
    UpdateAccountLink();
    UpdateLoginIcon();
}

std::string TitleUI::VersionLabel() {
    // A live build shows the bare version name; every other build puts the name of its environment
    // and a space in front.
    if (Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::LIVE) return Constants::kVERSION_NAME;
    return std::string(EnumToString(Constants::kBUILD_TYPE)) + " " + Constants::kVERSION_NAME;
}

std::string TitleUI::LoginIconName(kLOGIN_TYPE type) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added login type. None, or a value outside the enum, falls through to the empty name, which
    // makes UpdateLoginIcon() hide the icon.
    switch (type) {
    case kLOGIN_TYPE::Guest: return "Common_Profile";
    case kLOGIN_TYPE::Google: return "Platform_AOS";
    case kLOGIN_TYPE::Apple: return "Platform_IOS";
    case kLOGIN_TYPE::Vantrel: return "Platform_Vantrel02";
    case kLOGIN_TYPE::Steam: return "Platform_Steam";
    case kLOGIN_TYPE::None: break;
    }
    return {};
}

void TitleUI::UpdateAccountLink() {
    // The link is offered to guests alone, so this has to run again whenever the login type
    // changes, as OnTouchAccountLink() does.
    if (engine::SceneObject* link = m_RootOfVantrelAccountLink.Get())
        link->SetActive(DataManager::Instance()->SettingData().LOGIN_TYPE == kLOGIN_TYPE::Guest);
}

void TitleUI::UpdateLoginIcon() {
    engine::Image* icon = m_ImageOfPlatformIcon.Get();
    if (!icon) return;
    const std::string name = LoginIconName(DataManager::Instance()->SettingData().LOGIN_TYPE);
    // A signed-in title never meets None; no icon then.
    if (name.empty()) icon->SetEnabled(false);
    else ResourcesLoad::UpdateSprite(icon, kSPRITE::Common, name);
}

void TitleUI::OnTouchStart() {
    // The store's handlers are tied to the class and not to this object, so they go on working
    // after the screen is destroyed below.
    if (Constants::StorePlatform() != kSTORE_PLATFORM::Vantrel) PrepareStore();
    // From here on the method uses no member of the screen, just singletons and static hooks.
    // Anything added below that needs a member has to be moved above this line.
    UIInstanceManager::Instance()->Destroy<TitleUI>();
    FlashShopObserver::Instance()->Initialize();
    PushManager::Instance()->Initialization();
    if (const auto* cache = StoryAssetCache().Get()) (*cache)();
    ResourcesLoad::Instance()->CacheLobbyBackgroundPaths();
    SoundManager::Instance()->StopBGM();
    // Players who have cleared the GameStart tutorial go to the lobby; the others begin the
    // tutorial.
    if (DataManager::Instance()->IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE::GameStart)) SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
    else TutorialHooks::StartTutorial();
}

void TitleUI::OnTouchLogOut() {
    const kLOGIN_TYPE kind = DataManager::Instance()->SettingData().LOGIN_TYPE;
    // These two kinds are ignored: no popup opens and no sign-out is sent.
    if (kind == kLOGIN_TYPE::None || kind == kLOGIN_TYPE::Steam) return;
    // Captures nothing, so the popup can keep it and run it even after the title screen has gone.
    auto signOut = [] {
        PlatformManager::Instance()->SignOut([](bool isSuccess) {
            // After a failed sign-out the game does not restart and the title stays as it is.
            if (isSuccess) Initializer::Instance()->ReStart();
        });
    };
    if (kind != kLOGIN_TYPE::Guest) {
        signOut();
        return;
    }
    // A guest loses the account with the sign-out: confirm first.
    TextManager* texts = TextManager::Instance();
    const std::string title = texts->GetBundleText(kTEXT_LOGOUT_TITLE);
    const std::string message = texts->GetBundleText(kTEXT_LOGOUT_MESSAGE);
    PrefabCreator::CreateOrGetSUI<CommonPopup>([signOut, title, message](CommonPopup* popup) {
        popup->SetEscapeEvent(false);
        // The sign-out is tied to the confirmation, and cancelling has no action. The message goes
        // before the title; both are strings, so swapping them would still compile.
        popup->ShowConfirmCancelPopup(signOut, nullptr, message, title, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
}

void TitleUI::OnTouchNotice() {
    NetworkManager::Instance()->ReqNotificationList([](const platform::JSONNode&, bool) {
        // The error flag is not used: the list that DataManager holds at this moment decides. A
        // null or empty list gives the toast, anything else opens the popup.
        const auto& notices = DataManager::Instance()->NotificationData();
        if (!notices || notices->empty()) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_NO_NOTICE, false);
            return;
        }
        PrefabCreator::CreateBundleSUI<GameNoticePopup>([](GameNoticePopup* popup) {
            // Raised to the top first, so that the notices appear above the title and whatever
            // else is open.
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI();
        });
    });
}

void TitleUI::OnTouchSetting() {
    PrefabCreator::CreateBundleSUI<SettingPopup>([](SettingPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
    });
}

void TitleUI::OnTouchServicesCenter() { UtilManager::Instance()->OpenURL(PlatformPage(kURL_SERVICES_CENTER), nullptr); }

void TitleUI::OnTouchAccountLink() {
    engine::SceneObject* link = m_RootOfVantrelAccountLink.Get();
    // The request is sent only while the link is showing, that is, while UpdateAccountLink() last
    // found a guest.
    if (!link || !link->ActiveSelf()) return;
    // The answer may come after the screen is gone, so the callback holds a weak reference. The
    // login type is stored either way; just the link's update needs the screen.
    engine::Ref<TitleUI> self(this);
    NetworkManager::Instance()->ReqConnectUser(kLOGIN_TYPE::Vantrel, [self](const platform::JSONNode&, bool isError) {
        if (!isError) DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Vantrel);
        if (TitleUI* screen = self.Get()) screen->UpdateAccountLink();
    });
}

// ---- Prologue ------------------------------------------------------------------

std::shared_ptr<InGameUserEsperData> TitleUI::ReadCurrentFormation(const platform::JSONNode& currentFormation) {
    if (const auto* reader = FormationReader().Get()) return (*reader)(currentFormation);
    // Without a reader the result is an empty line-up and not null, so the caller always stores an
    // object.
    return std::make_shared<InGameUserEsperData>();
}

void TitleUI::StartPrologue() {
    const int stageIndex = TableManager::Instance()->GetConfigDataValue<int>(kPROLOGUE, 1);
    DataManager* store = DataManager::Instance();
    const int formationIndex = store->GetCurrentFormationIndex();
    const std::shared_ptr<UserData>& user = store->UserData();
    std::shared_ptr<UserFormationData::Formation> formation;
    if (user && user->formationInfoList) {
        auto found = user->formationInfoList->FORM.find(formationIndex);
        // Stays null when the user, the formation list or the current index is missing; the
        // default members are used then.
        if (found != user->formationInfoList->FORM.end()) formation = found->second;
    }
    // A formation that is not local-only needs no upload, so the stage can be requested directly.
    if (formation && !formation->IsLocalOnly) return StartStage(stageIndex, formationIndex);
    const std::vector<int> members = formation ? formation->FORM() : UserFormationData::kFORMATION;
    // The stage request names the formation by its index alone, so the members are sent first and
    // the stage is requested from the answer.
    NetworkManager::Instance()->ReqUpdateFormation(formationIndex, members, "", [stageIndex, formationIndex](const platform::JSONNode&, bool) {
        StartStage(stageIndex, formationIndex);
    });
}

void TitleUI::StartStage(int stageIndex, int formationIndex) {
    NetworkManager::Instance()->ReqStageStart(stageIndex, formationIndex, true, [stageIndex](const platform::JSONNode& answer, bool isError) {
        if (isError) return;
        // A stage index that is not in the table ends the prologue start here, before the line-up
        // is replaced.
        const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stageIndex);
        if (!stage) return;
        // Set before the entry hook runs, so that the stage begins with the line-up from the
        // server's answer.
        GameManager::Instance()->InGameUserEsperData = ReadCurrentFormation(answer["currentFormation"]);
        if (const auto* entry = StageEntry().Get()) (*entry)(*stage);
    });
}

// ---- Template --------------------------------------------------------------------

namespace {
constexpr int kTOUCH_TO_START = 1;
} // namespace

void RegisterTitleUITemplate() {
    // The title screen sits on the UI canvas, under the title's popups.
    RegisterScreenTemplate<TitleUI>(kTAG::UICanvas, [](engine::SceneObject& root, TitleUI& screen) {
        engine::Ref<TitleUI> self(&screen);
        engine::Transform* parent = root.GetTransform();
        // This helper captures by reference and is used just while the template runs. The click
        // listener inside it outlives that call, so it takes its own copies of self and touch.
        auto button = [&](const char* name, engine::Vector2 size, engine::Vector2 at, void (TitleUI::*touch)()) {
            engine::SceneObject* object = UIChild(parent, name, size, at);
            object->AddComponent<engine::Image>();  // the graphic taps land on
            object->AddComponent<engine::Button>()->OnClick().AddListener([self, touch] {
                if (TitleUI* s = self.Get()) (s->*touch)();
            });
            return object;
        };
        // The start takes a tap anywhere in the middle of the screen: it draws nothing but its caption.
        screen.m_StartButton = button("Start", {2340, 700}, {0, -100}, &TitleUI::OnTouchStart);
        // Zero alpha makes the image invisible, but it has to stay because it is the graphic that
        // receives the taps.
        screen.m_StartButton->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        engine::Text* touchToStart = UITextStyle(
            UIPlace(UIChild(screen.m_StartButton->GetTransform(), "Text", {}), UIAnchor::kBOTTOM, {1200, 80}, {0, 40})->AddComponent<engine::Text>(), 56);
        TMPExtension::SetLocalText(touchToStart, kTOUCH_TO_START);
        screen.m_TextOfVersionName = UIChild(parent, "Version", {400, 50}, {-900, -480})->AddComponent<engine::Text>();
        screen.m_ImageOfPlatformIcon = UIChild(parent, "PlatformIcon", {80, 80}, {900, 480})->AddComponent<engine::Image>();
        // The side buttons form one column, 100 apart and 80 high, which leaves 20 between them:
        // 480, 380, 280, 180 and 80.
        button("LogOut", {160, 80}, {1050, 480}, &TitleUI::OnTouchLogOut);
        button("Notice", {160, 80}, {1050, 380}, &TitleUI::OnTouchNotice);
        button("Setting", {160, 80}, {1050, 280}, &TitleUI::OnTouchSetting);
        button("ServicesCenter", {160, 80}, {1050, 180}, &TitleUI::OnTouchServicesCenter);
        // The button's object is kept so that UpdateAccountLink() can show or hide the whole
        // button.
        screen.m_RootOfVantrelAccountLink = button("AccountLink", {160, 80}, {1050, 80}, &TitleUI::OnTouchAccountLink);
    });
}
