#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The update popup: a client update or a failed pack download. In the
// DownloadFail kind confirming closes it, running the close callback given at
// opening; the back key quits the application.
class UpdatePopup : public SUI {
public:
    enum class kTYPE { None = 0, ClientUpdate = 1, DownloadFail = 2 };

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfCancel;
    engine::Ref<engine::Text> m_TextOfConfirm;
    engine::Ref<engine::SceneObject> m_PageOfClientUpdate;
    engine::Ref<engine::SceneObject> m_PageOfDownloadFail;

    using SUI::UpdateUI;
    void UpdateUI(kTYPE kind);
    kTYPE Kind() const { return m_Type; }
    void OnTouchConfirm();
    void OnEscapeEvent() override;

private:
    kTYPE m_Type = kTYPE::None;
};
