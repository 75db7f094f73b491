#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// A short message over everything that goes away by itself. Toasts are pooled
// copies; they are never registered as screens and never take the back key.
class UIToast : public SUI {
public:
    // The name of the action the toast's display animation calls when it ends.
    static constexpr const char* kEND_CALLBACK = "EndCallback";

    engine::Ref<engine::Text> m_Text;

    using SUI::Show;
    // The text of the id, from the local text table or else the pack's.
    virtual void Show(int toastTextCode, bool isLocalText);
    virtual void Show(const std::string& toastMessage);
    // Runs when the toast's display ends; the kinds return themselves to their pool.
    virtual void EndCallback();

    void DisposeObject() override;

protected:
    void Awake() override;
};
