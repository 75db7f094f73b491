/*
 * Supplies the network client with what it needs from the app around it: credentials, account
 * data, popups and a restart. The sources are asked when a request needs them, so a changed ticket
 * or account is picked up without wiring again. Hooks with a done callback turn the answer of
 * another manager into a plain bool for the waiting caller. A flash sale takes the opposite path,
 * from the shop observer into the network client.
 */
#include "client/runner/GameWiring.h"

#include <functional>
#include <string>
#include <utility>

#include "client/app/AppTemplates.h"
#include "client/app/Initializer.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/VantrelManager.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/StaminaChargePopup.h"

void WireRequestClient() {
    NetworkManager::SetTemplateRegistrar(&RegisterAppTemplates);
    NetworkManager::SetTicketSource([] { return PlatformManager::Instance()->Ticket(); });
    // Token, user id and guest flag are read together into one value, so the client works with a
    // snapshot of a single moment.
    NetworkManager::SetPublisherAccountSource([] {
        VantrelManager* publisher = VantrelManager::Instance();
        return NetworkManager::PublisherAccount{publisher->Token(), publisher->UserId(), publisher->IsGuest()};
    });
    // The result type is reduced to a bool: true for Success, false for any other result. An empty
    // done is allowed and skipped.
    NetworkManager::SetPublisherBinder([](std::function<void(bool)> done) {
        VantrelManager::Instance()->OpenBind([done = std::move(done)](VantrelManager::kRESULT_TYPE result) {
            if (done) done(result == VantrelManager::kRESULT_TYPE::Success);
        });
    });
    NetworkManager::SetSignInCredentialSource(&PlatformManager::SignInCredentials);
    NetworkManager::SetConnectObserver([] { ReconnectScheduler::Instance()->OnConnected(); });
    // The cloud edition's sign-in screen gives way to the queue; once a slot is
    // granted the platform's sign-in opens again.
    NetworkManager::SetLoginQueueOpener([] {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        // Destroy is called only for a sign-in screen that was created, since the queue can also
        // open without one.
        if (screens->IsCreated<LoginFullPopup>()) screens->Destroy<LoginFullPopup>();
        PrefabCreator::CreateBundleSUI<QueuePopup>([](QueuePopup* queue) {
            queue->SetDisposeCallback([] { PlatformManager::Instance()->OpenSignIn(); });
        });
    });
    NetworkManager::SetRestarter([] { Initializer::Instance()->ReStart(); });
    NetworkManager::SetStaminaChargeOpener([](StageReqData::kTYPE needType) {
        PrefabCreator::CreateBundleSUI<StaminaChargePopup>([needType](StaminaChargePopup* popup) {
            popup->QuestionPopup(needType);
            popup->Show();
        });
    });
    // The template is registered before the popup is requested, so a message does not depend on
    // the other templates having been registered. The text is captured by copy for the creation
    // callback.
    NetworkManager::SetMessagePopupOpener([](const std::string& message) {
        CommonPopup::RegisterTemplate();
        PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* popup) {
            popup->m_IsBackgroundEscape = true;
            popup->OneButtonPopup(message, std::string(), nullptr);
        });
    });
    // Here done receives isError, so true means failure. That is the reverse of the publisher
    // binding above, where true means success.
    FlashShopObserver::SetSaleOpener([](int saleIndex, std::function<void(bool)> done) {
        NetworkManager::Instance()->ReqFlashSale(saleIndex, [done = std::move(done)](const platform::JSONNode&, bool isError) {
            if (done) done(isError);
        });
    });
}
