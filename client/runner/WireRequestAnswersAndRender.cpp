/*
 * Connects the network client's answers to the screens and trackers that react to them, and the
 * render classes to the story and scene managers. When a purchase, reward or exploration request
 * has been answered, the client calls a hook set here, which refreshes screens through the UI
 * manager, opens a result popup, or does both. Reward lists are copied into the popup callbacks,
 * since the references passed to the hooks need only last for the call.
 */
#include "client/runner/GameWiring.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/AdjustManager.h"
#include "client/app/SceneLoader.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/features/exploration/ExplorationRewardPopup.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/URPCameraStackComponent.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/MissionMain.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/ChallengeInformationPopup.h"
#include "client/story/StoryManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "platform/JSONNode.h"

namespace {

// Splits a purchase into separate hooks: reading the balance, tracking, notifying the open
// screens, and opening the result popups. The network client decides when each of them runs.
void WirePurchases() {
    NetworkManager::SetVcoinBalanceReader([](const platform::JSONNode& node) { VantrelManager::Instance()->ParseToServerVcoinData(node); });
    NetworkManager::SetPurchaseTracker([](int index) { AdjustManager::Instance()->ShopPurchaseEvent(index); });
    NetworkManager::SetTicketPurchaseTracker([](int index, const std::vector<ViewRewardItem>& rewards) {
        AdjustManager::Instance()->GachaTicketPurchaseEvent(index, rewards);
    });
    // There are two outcomes for the screens: Success, and everything else, which is reported as
    // an abort. Only success refreshes the shop and the AI chat, as an aborted purchase has
    // changed nothing they show.
    NetworkManager::SetPurchaseOutcomeNotifier([](NetworkManager::kPURCHASE_RESPONSE response) {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        if (response == NetworkManager::kPURCHASE_RESPONSE::Success) {
            screens->Notify<Shop>(Shop::kNOTIFY::Refresh);
            // Notify picks its target by screen type, so the plain, quantity and step popups are
            // told separately although they share one kNOTIFY enum. A further buy popup class
            // needs its own line here and in the abort branch.
            screens->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
            screens->Notify<ShopBuyPopupQuantity>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
            screens->Notify<ShopBuyPopupStep>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
            screens->Notify<SeasonPassBuyPopup>(SeasonPassBuyPopup::kNOTIFY::PurchaseWasSuccess);
            screens->Notify<AIChatting>(AIChatting::kNOTIFY::Refresh);
            return;
        }
        screens->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
        screens->Notify<ShopBuyPopupQuantity>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
        screens->Notify<ShopBuyPopupStep>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
        screens->Notify<SeasonPassBuyPopup>(SeasonPassBuyPopup::kNOTIFY::PurchaseWasAbort);
    });
    NetworkManager::SetPurchaseSuccessPopupOpener([](int index, const std::vector<ViewRewardItem>& rewards,
                                                     std::function<void(std::function<void()>)> monthlyPurchaseCallback) {
        // The rewards are copied and the callback is moved into the closure, so both survive until
        // the popup has been created.
        PrefabCreator::CreateBundleSUI<ShopBuySuccessPopup>(
            [index, ordered = rewards, monthlyPurchaseCallback = std::move(monthlyPurchaseCallback)](ShopBuySuccessPopup* popup) {
                UIOrderManager::Instance()->SetTopSUI(popup);
                popup->UpdateUI(index, ordered);
                // Closing refreshes; the request client raises the outcome again after it.
                popup->SetDisposeCallback([monthlyPurchaseCallback] {
                    monthlyPurchaseCallback([] {
                        UIInstanceManager::Instance()->Notify<Shop>(Shop::kNOTIFY::Refresh);
                        UIInstanceManager::Instance()->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
                    });
                });
                popup->Show();
            });
    });
    NetworkManager::SetMonthlyPackagePopupOpener([](int group) {
        // The buy popup is destroyed before the monthly package popup is requested, so the two do
        // not stand on screen together.
        UIInstanceManager::Instance()->Destroy<ShopBuyPopup>();
        const AttendanceGroupData* board = TableManager::Instance()->GetAttendanceGroup(group);
        PrefabCreator::CreateBundleSUI<MonthlyPackagePopup>([board, group](MonthlyPackagePopup* popup) {
            // The list is replaced, not extended, so the popup works on exactly one board: the one
            // looked up for this group.
            popup->m_ListOfRewardDatas = {board};
            popup->ShowRewardAnimation(group);
        });
    });
}

// One observer serves the mission, achievement and challenge screens; contentsType is passed on to
// the popup so that it can tell where the rewards came from.
void WireRewards() {
    NetworkManager::SetAchievementRewardObserver([](MissionData::kCONTENTS_TYPE contentsType, const std::vector<ViewRewardItem>& rewards) {
        // An empty reward list skips the popup, but the screens below are still notified, because
        // the state of a mission can change without anything to display.
        if (!rewards.empty()) {
            PrefabCreator::CreateBundleSUI<CommonRewardPopup>([contentsType, rewards](CommonRewardPopup* popup) {
                popup->UpdatePopup(contentsType, rewards);
                popup->Show();
            });
        }
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Notify<MissionMain>(MissionMain::kNOTIFY::ReceivedReward);
        screens->Notify<AchievementMain>(AchievementMain::kNOTIFY::ReceivedReward);
        screens->Notify<ChallengeInformationPopup>(ChallengeInformationPopup::kNOTIFY::ReceivedReward);
    });
}

// Start, reward and give-up each end with a refresh of the main exploration screen, so its list
// follows the server's answer.
void WireExploration() {
    NetworkManager::SetExploreStartObserver([] {
        // Starting is the one case that also refreshes the detail popup, which is told before the
        // main screen.
        UIInstanceManager::Instance()->Notify<ExplorationDetailPopup>(ExplorationDetailPopup::kNOTI::Refresh);
        UIInstanceManager::Instance()->Notify<ExplorationMain>(ExplorationMain::kNOTI::Refresh);
    });
    NetworkManager::SetExploreRewardObserver([](const std::vector<ViewRewardItem>& rewards) {
        // The popup is raised to the top before it is filled. The refresh below is sent without
        // waiting for the popup's callback.
        PrefabCreator::CreateBundleSUI<ExplorationRewardPopup>([rewards](ExplorationRewardPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(rewards);
        });
        UIInstanceManager::Instance()->Notify<ExplorationMain>(ExplorationMain::kNOTI::Refresh);
    });
    NetworkManager::SetExploreGiveupObserver([] { UIInstanceManager::Instance()->Notify<ExplorationMain>(ExplorationMain::kNOTI::Refresh); });
}

// Keeps the render classes free of the story and scene managers: sprites are found by name through
// the story manager, and cameras enter and leave the stack through the scene loader.
void WireRender() {
    ResourcesLoad::SetStoryBackgroundFinder([](const std::string& spriteName) { return StoryManager::Instance()->BackgroundSprite(spriteName); });
    // The two hooks are a pair, adding and then removing the same camera pointer. Adding asks for
    // the loader without a check, while removing first tests that one exists.
    URPCameraStackComponent::SetStackHooks([](URPCameraStackComponent* camera) { SceneLoader::Instance()->AddStackableCamera(camera); },
                                           [](URPCameraStackComponent* camera) {
                                               // Without a loader there is nothing to leave; making one while objects
                                               // are torn down would be wrong.
                                               if (SceneLoader::HasInstance()) SceneLoader::Instance()->RemoveStackableCamera(camera);
                                           });
}

} // namespace

void WireRequestAnswersAndRender() {
    WirePurchases();
    WireRewards();
    WireExploration();
    WireRender();
}
