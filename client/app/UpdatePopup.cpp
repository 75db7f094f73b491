/*
 * Shows one popup in two kinds, an outdated client or a failed download, with m_Type deciding the
 * texts, the visible page and what the confirm does.
 */
#include "client/app/UpdatePopup.h"

#include "client/app/PlatformSettings.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"

void UpdatePopup::UpdateUI(kTYPE type) {
    m_Type = type;
    // Reads m_Type, so the kind has to be stored first.
    UpdateText();
    if (engine::SceneObject* page = m_ObjectOfNeedUpdate.Get()) page->SetActive(type == kTYPE::ClientUpdate);
    if (engine::SceneObject* page = m_ObjectOfDownloadFail.Get()) page->SetActive(type == kTYPE::DownloadFail);
}

void UpdatePopup::UpdateText() {
    // Anything but DownloadFail, None included, gets the update texts.
    const bool failed = m_Type == kTYPE::DownloadFail;
    TMPExtension::SetLocalText(m_TextOfTitle.Get(), failed ? kTITLE_DOWNLOAD_FAILED : kTITLE_NEED_UPDATE);
    TMPExtension::SetLocalText(m_TextOfCancel.Get(), failed ? kCANCEL_DOWNLOAD_FAILED : kCANCEL_NEED_UPDATE);
    TMPExtension::SetLocalText(m_TextOfConfirm.Get(), failed ? kCONFIRM_DOWNLOAD_FAILED : kCONFIRM_NEED_UPDATE);
}

void UpdatePopup::OnTouchConfirm() {
    switch (m_Type) {
    // Closing is all that happens here; the retry is the opener's close callback.
    case kTYPE::DownloadFail: UIInstanceManager::Instance()->Destroy<UpdatePopup>(); break;
    case kTYPE::ClientUpdate: UtilManager::Instance()->OpenURL(PlatformPage(kURL_CLIENT_UPDATE), nullptr); break;
    case kTYPE::None: break;
    }
}

void UpdatePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UtilManager::KillApp();
}
