#include "client/app/ResourceDownPopup.h"

#include <cmath>

#include "client/foundation/core/UtilManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/net/BundleManager.h"

void ResourceDownPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN, false);
    const int megabytes = static_cast<int>(std::ceil(BundleManager::Instance()->GetDownloadSize()));
    if (engine::Text* text = m_TextOfMessage.Get())
        text->SetText(TextManager::Instance()->GetLocalTextFormating(kLOCAL_TEXT_DOWNLOAD_SIZE, {megabytes}));
}

void ResourceDownPopup::OnTouchConfirm() { UIInstanceManager::Instance()->Destroy<ResourceDownPopup>(); }

void ResourceDownPopup::OnEscapeEvent() { UtilManager::KillApp(); }
