/*
 * Shows the pack download's size as the popup opens and turns the player's two answers into
 * closing the popup or ending the application.
 */
#include "client/app/ResourceDownPopup.h"

#include <cmath>
#include <cstdint>

#include "client/foundation/core/UtilManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/content/BundleManager.h"

// 12.1 gives 13, 0.2 gives 1 and 12.0 stays 12; NaN, an infinity, zero and a negative size give 0,
// so the cast below meets only finite positive values.
int64_t ResourceDownPopup::WholeMebibytes(double mebibytes) {
    if (!std::isfinite(mebibytes) || mebibytes <= 0) return 0;
    // Past what 64 bits hold the cast would be undefined; no document names such a size.
    if (mebibytes >= 0x1p63) return INT64_MAX;
    return static_cast<int64_t>(std::ceil(mebibytes));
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
