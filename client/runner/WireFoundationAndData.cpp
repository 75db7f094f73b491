/*
 * Connects the foundation, content, table and player-data classes to the managers that do their
 * work, by handing them lambdas and function pointers through static setters. Control later runs
 * the other way: a low-level class calls its hook, and the hook looks up the network, sound, popup
 * or setting manager at that moment. The lambdas therefore hold no manager pointers, and a manager
 * need not exist while the wiring runs. Hooks that open popups capture ids or copies of lists,
 * because the popup's creation callback may run after the hook has returned.
 */
#include "client/runner/GameWiring.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/ActiveUserTracker.h"
#include "client/app/FirebaseManager.h"
#include "client/app/SettingManager.h"
#include "client/battle/BattleEntry.h"
#include "client/battle/CameraManager.h"
#include "client/foundation/content/BundleJsonData.h"
#include "client/foundation/content/SpriteManager.h"
#include "client/data/player/AsyncTask.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/StaminaManager.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StageJsonData.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/Utility.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIDoTweenPosition.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/LobbyUI.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/AutoModeItemExcessPopup.h"
#include "client/ui/common/ToastPopup.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"

namespace {

// The popup may open after a reload of the tables: it reads the sale's row then.
template <typename T>
void OpenFlashSalePopup(int saleIndex, float changeAnimationTime) {
    // T must offer UpdatePopup, Show and PlayPageAnimation, and be accepted by SetTopSUI. The
    // callback captures the index rather than a row pointer, and gives up before touching the
    // screen order if either the popup or the row is absent, so a sale that has left the table
    // shows nothing.
    PrefabCreator::CreateBundleSUI<T>([saleIndex, changeAnimationTime](T* popup) {
        if (!popup) return;
        const TableManager& tables = *TableManager::Instance();
        const ShopFlashSaleData* sale = tables.GetShopFlashSaleData(saleIndex);
        if (!sale) return;
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdatePopup(FlashShopObserver::OrderFlashShopDatas(tables.OpendFlashShopDataAll()), *sale);
        popup->Show();
        // Zero means no page animation. With 0.5 the popup is shown first and then animated with
        // that time.
        if (changeAnimationTime != 0) popup->PlayPageAnimation(changeAnimationTime);
    });
}

// Lets the bundle and sprite code reach the network, the dependency check, the data store and the
// resource loader without including them.
void WireContent() {
    // The pack tools' version records: the answer goes through the data store, whose version hook hands them on.
    BundleLoadServerData::SetPlatformDataRequester([](BundleLoadServerData::PlatformDataAnswer answer) {
        NetworkManager::Instance()->ReqGetPlatformData(std::move(answer));
    });
    // The check's bool result is dropped, so next runs whichever way the check ends and loading
    // goes on.
    BundleLoadServerData::SetDependencyCheck([](std::function<void()> next) {
        FirebaseManager::Instance()->CheckAndFixDependenciesAsync([next = std::move(next)](bool) { next(); });
    });
    // Two functions form this hook, one to add and one to remove. Both use owner as the key, so
    // the pointer given at removal has to be the one given when adding.
    BundleLoadServerData::SetVersionHook(
        {[](const void* owner, std::function<void(const platform::JSONNode&)> hook) {
             // The event's handlers return a task pointer while the hook returns nothing, so this
             // wrapper runs the hook at once and hands back an empty pointer.
             DataManager::Instance()->OnParseVersionDataAsync.Add(owner, [hook = std::move(hook)](const platform::JSONNode& node) {
                 hook(node);
                 return std::shared_ptr<AsyncTask>();
             });
         },
         [](const void* owner) { DataManager::Instance()->OnParseVersionDataAsync.Remove(owner); }});
    SpriteManager::SetSubSpriteLoader([](kBUNDLE bundle, const std::string& spritePath, const std::string& subSpriteName) {
        return ResourcesLoad::LoadSubObject<engine::Sprite>(bundle, spritePath, subSpriteName);
    });
    SpriteManager::SetMaxSizeFitter([](engine::Image* image, int size, bool isHorizontal) {
        if (isHorizontal)
            ResourcesLoad::UpdateMaxSize(image, size, ResourcesLoad::kRECT::Horizontal);
        else
            ResourcesLoad::UpdateMaxSize(image, size);
    });
}

// Covers the core services first (settings, reset time, tutorial state, keys, session), then the
// general UI helpers and the toast popup.
void WireFoundation() {
    Constants::SetCensorshipSetting([] { return SettingManager::Settings()->IsSubwayMode; });
    // ResetTime delivers its result through the argument. Starting from 0 keeps the returned value
    // defined even when nothing is written to it.
    Utility::SetResetTimeSource([] {
        int64_t reset = 0;
        TableManager::Instance()->ResetTime(reset);
        return reset;
    });
    GameManager::SetTutorialPlayingCheck([] { return TutorialManager::Instance()->IsTutorialPlaying(); });
    // HasInstance is tested first, so Instance is not called when there is no tutorial manager and
    // the answer is simply false. The GameManager check above has no such test.
    TutorialHooks::SetTutorialPlayingCheck([] { return TutorialManager::HasInstance() && TutorialManager::Instance()->IsTutorialPlaying(); });
    TutorialHooks::SetStartTutorial([] { TutorialManager::Instance()->StartTutorial(); });
    TutorialHooks::SetDisposeTutorial([] {
        if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
    });
    // The back key is swallowed while the network progress screen is active, so a screen cannot be
    // closed under a running request. Otherwise the top screen gets the escape.
    GameManager::SetBackKeyHandler([] {
        // The overlay is not in the screen registry, so its own visibility is asked as well.
        if (UIInstanceManager::Instance()->IsActive<UIBaseNetworkProgress>() || UIBaseNetworkProgress::IsAnyShown()) return;
        UIInstanceManager::Instance()->EscapeTopSUI(true);
    });
    GameManager::SetResumeHandler([] { ActiveUserTracker::Instance()->DirectUpdateSession(); });
    GameManager::SetQuitHandler([] { NetworkManager::Instance()->ReqLogout(nullptr); });

    UIDoTweenPosition::SetCameraViewer([] { CameraManager::Instance()->CameraView(); });
    // The screen manager passes itself in, so the lobby is looked up in that same registry.
    // Without a lobby the escape does nothing here.
    UIInstanceManager::SetLobbyEscapeHandler([](UIInstanceManager& screens) {
        if (LobbyUI* lobby = screens.GetObject<LobbyUI>()) lobby->OnTouchMenuPanel(false);
    });
    SetToastPopupTemplateRegistrar(&ToastPopup::RegisterTemplate);
    // The HasKey test makes this repeatable: the pool is created on the first call, with a size of
    // 1, and later calls leave it alone.
    UIToastCanvas::SetToastPopupPoolMaker([] {
        if (!Pooling::Instance()->HasKey<ToastPopup>()) PrefabCreator::CreatePoolBundle<ToastPopup>(1);
    });
    // The result tells the caller whether a toast was really shown; it is false when the pool
    // yields none. The value is optional: null picks the Show overload without a number, and a
    // non-null pointer is read during this call, so it need not outlive it.
    UIToastCanvas::SetToastPopupShower(
        [](engine::Transform* content, const std::string& toastMessage, ToastStyle style, const int* value) {
            ToastPopup* toast = Pooling::Instance()->Pop<ToastPopup>(content);
            if (!toast) return false;
            if (value)
                toast->Show(toastMessage, style, *value);
            else
                toast->Show(toastMessage, style);
            return true;
        });
}

// Gives the data tables their ways out to the network, sound, resources and popups. Rows are found
// again by index wherever a popup is filled later.
void WireTables() {
    TableManager::SetTimeoutLoader([] {
        if (NetworkManager* network = NetworkManager::Instance()) network->LoadTimeout();
    });
    TableManager::SetUISoundPlayer([](int soundKey) { SoundManager::Instance()->PlayUI(soundKey); });
    UserCharacterData::SetSkeletonDataLookup(&ResourcesLoad::IsNoSkeletonData);
    ChapterGroupData::SetStageMapReader(&ResourcesLoad::GetStageJsonData);
    // An unknown item index gives nullopt rather than a made-up text id, so the caller can tell a
    // missing item from a real name id.
    TextManager::SetItemNameIdFinder([](int itemIndex) -> std::optional<int> {
        const Item* item = TableManager::Instance()->GetItem(itemIndex);
        return item ? std::optional<int>(item->Index_Name) : std::nullopt;
    });
    // StoryStagePlayer is called right here and its result is stored, unlike the neighbouring
    // lambdas, which do their lookups when they are invoked.
    StageSeqData::SetScenarioStagePlayer(BattleEntry::StoryStagePlayer());
    TableManager::SetExcessPopupOpener([](const std::vector<int>& exceedingItemIds) {
        // The popup is built from its own template, registered on first need.
        if (!engine::Resources::HasTemplate(PrefabPaths::GetPath<AutoModeItemExcessPopup>()))
            AutoModeItemExcessPopup::RegisterTemplate();
        // The ids arrive by reference, so the callback captures a copy that stays valid if the
        // popup is created later.
        PrefabCreator::CreateSUI<AutoModeItemExcessPopup>([exceedingItemIds](AutoModeItemExcessPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateExessList(exceedingItemIds);
            popup->Show();
        });
    });
    ShopData::SetBuyPopupOpener([](const ShopData& product) {
        // The popup may open after a reload of the tables: it is filled from the
        // row of this product's id at that time, not from this row.
        const int index = product.Index;
        // One filler serves the three popup kinds, since the step and quantity popups convert to
        // ShopBuyPopup. If the row is gone by then, the popup is neither filled nor shown.
        auto fill = [index](ShopBuyPopup* popup) {
            const ShopData* row = TableManager::Instance()->GetShopData(index);
            if (!popup || !row) return;
            popup->UpdatePopup(*row);
            popup->Show();
        };
        // The step list wins over the quantity choice. For a product without a step list, a limit
        // of 5 opens the quantity popup, while a limit of 1 or 0 opens the plain one.
        if (product.IsShowStepProductList)
            PrefabCreator::CreateBundleSUI<ShopBuyPopupStep>([fill](ShopBuyPopupStep* popup) { fill(popup); });
        else if (product.PurchasesAtOneTimeLimitCount > 1)
            PrefabCreator::CreateBundleSUI<ShopBuyPopupQuantity>([fill](ShopBuyPopupQuantity* popup) { fill(popup); });
        else
            PrefabCreator::CreateBundleSUI<ShopBuyPopup>([fill](ShopBuyPopup* popup) { fill(popup); });
    });
    // The prefab name in the sale's row selects the popup class, by exact match including case.
    // Any name not listed ends in the general FlashSalePopup, so a new sale layout needs a branch
    // here.
    ShopFlashSaleData::SetBuyPopupOpener([](const ShopFlashSaleData& sale, float changeAnimationTime) {
        if (sale.FlashSalePrefab == "ChapterClearPackagePopup")
            OpenFlashSalePopup<ChapterClearPackagePopup>(sale.Index, changeAnimationTime);
        else if (sale.FlashSalePrefab == "StarterPackagePopup")
            OpenFlashSalePopup<StarterPackagePopup>(sale.Index, changeAnimationTime);
        else if (sale.FlashSalePrefab == "FlashSaleGachaEsper")
            OpenFlashSalePopup<FlashSaleGachaEsper>(sale.Index, changeAnimationTime);
        else if (sale.FlashSalePrefab == "FlashSaleGachaGuide")
            OpenFlashSalePopup<FlashSaleGachaGuide>(sale.Index, changeAnimationTime);
        else
            OpenFlashSalePopup<FlashSalePopup>(sale.Index, changeAnimationTime);
    });
    // Closes the top popup only if it is a purchase popup of one of these two families; another
    // screen on top is left alone. A null top is covered too, because dynamic_cast of null gives
    // null.
    FlashShopObserver::SetTopPopupEscaper([] {
        SUI* top = UIOrderManager::Instance()->GetTopSUI(true);
        if (dynamic_cast<ShopBuyPopup*>(top) || dynamic_cast<FlashSalePopup*>(top)) top->OnEscapeEvent();
    });
    FlashShopObserver::SetShopRefresher([] { UIInstanceManager::Instance()->Notify<Shop>(Shop::kNOTIFY::Refresh); });
}

void WirePlayerData() {
    // The setting is saved right after the change, so it does not wait for another save.
    DataManager::SetNightAlarmSetter([](bool isNightAlarm) {
        SettingManager::Settings()->IsNightAlarm = isNightAlarm;
        SettingManager::Save();
    });
    // The answer and its flag are both ignored: onEnd runs after a failed request as well, so the
    // caller is not left waiting.
    StaminaManager::SetAutoChargeRequester([](std::function<void()> onEnd) {
        NetworkManager::Instance()->ReqAutoChargeStamina(
            [onEnd = std::move(onEnd)](const platform::JSONNode&, bool) { onEnd(); });
    });
    UserLobbyData::LobbyBGM::SetTrackPlayer([](const SoundData& track, float fadeTime) {
        SoundManager* sound = SoundManager::Instance();
        if (!sound) return;
        std::shared_ptr<engine::AudioClip> current = sound->GetBGMAudioClip();
        // Asking for the track that is already playing must not restart it. The clip's name is
        // compared with the track's path, and a matching clip that has stopped still goes on to be
        // played.
        if (current && current->Name() == track.Path && sound->IsPlayingBGM()) return;
        sound->PlayBGMWithFade(track.Index, track.IS_BUNDLE, track.AudioClipVolume(), fadeTime);
    });
}

} // namespace

void WireFoundationAndData() {
    WireFoundation();
    WireContent();
    WireTables();
    WirePlayerData();
}
