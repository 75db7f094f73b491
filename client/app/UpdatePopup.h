#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The update popup: a client older than the essential version (its confirm
// opens the client-update page and the popup stays), or a failed pack download
// (its confirm closes it, running the close callback given at opening, the
// loader's retry). The back key quits the application.
class UpdatePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UpdatePopup")
    enum class kTYPE { None = 0, ClientUpdate = 1, DownloadFail = 2 };
    static constexpr int kTITLE_NEED_UPDATE = 1400;
    static constexpr int kCANCEL_NEED_UPDATE = 1402;
    static constexpr int kCONFIRM_NEED_UPDATE = 1403;
    static constexpr int kTITLE_DOWNLOAD_FAILED = 1306;
    static constexpr int kCANCEL_DOWNLOAD_FAILED = 1308;
    static constexpr int kCONFIRM_DOWNLOAD_FAILED = 1309;
    // The client-update page: a key of the deployment's page settings.
    static constexpr const char* kURL_CLIENT_UPDATE = "ClientUpdate";

    engine::Ref<engine::SceneObject> m_ObjectOfNeedUpdate;
    engine::Ref<engine::SceneObject> m_ObjectOfDownloadFail;
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfCancel;
    engine::Ref<engine::Text> m_TextOfConfirm;

    using SUI::UpdateUI;
    void UpdateUI(kTYPE type);
    void UpdateText();
    kTYPE Kind() const { return m_Type; }
    void OnTouchConfirm();
    void OnEscapeEvent() override;

private:
    kTYPE m_Type = kTYPE::None;
};
