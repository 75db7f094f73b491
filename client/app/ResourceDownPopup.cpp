#include "client/app/ResourceDownPopup.h"

#include <cmath>

#include "client/foundation/core/UtilManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/content/BundleManager.h"

int64_t ResourceDownPopup::WholeMebibytes(double mebibytes) {
    return std::isfinite(mebibytes) && mebibytes > 0 ? static_cast<int64_t>(std::ceil(mebibytes)) : 0;
}

void ResourceDownPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN, false);
    TMPExtension::SetLocalTextFormating(m_TextOfResourceSize.Get(), kDOWNLOAD_VOLUME_FORMAT,
                                        {WholeMebibytes(BundleManager::Instance()->GetDownloadSize())});
}

void ResourceDownPopup::OnTouchConfirm() { UIInstanceManager::Instance()->Destroy<ResourceDownPopup>(); }

void ResourceDownPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UtilManager::KillApp();
}
