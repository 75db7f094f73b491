#include "client/app/UpdatePopup.h"

#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"

void UpdatePopup::UpdateUI(kTYPE kind) {
    m_Type = kind;
    struct Texts {
        int Title, Cancel, Confirm;
    };
    const Texts texts = kind == kTYPE::DownloadFail ? Texts{1306, 1308, 1309} : Texts{1400, 1402, 1403};
    TMPExtension::SetLocalText(m_TextOfTitle.Get(), texts.Title);
    TMPExtension::SetLocalText(m_TextOfCancel.Get(), texts.Cancel);
    TMPExtension::SetLocalText(m_TextOfConfirm.Get(), texts.Confirm);
    if (engine::SceneObject* page = m_PageOfClientUpdate.Get()) page->SetActive(kind == kTYPE::ClientUpdate);
    if (engine::SceneObject* page = m_PageOfDownloadFail.Get()) page->SetActive(kind == kTYPE::DownloadFail);
}

void UpdatePopup::OnTouchConfirm() {
    if (m_Type == kTYPE::DownloadFail) UIInstanceManager::Instance()->Destroy<UpdatePopup>();
}

void UpdatePopup::OnEscapeEvent() { UtilManager::KillApp(); }
