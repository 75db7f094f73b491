#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The download question of the pack check: the size to download in whole
// megabytes (rounded up). Confirming closes it, which runs the close callback
// given at opening; the back key quits the application.
class ResourceDownPopup : public SUI {
public:
    static constexpr int kLOCAL_TEXT_DOWNLOAD_SIZE = 1302;
    static constexpr int kSOUND_OPEN = 4;

    engine::Ref<engine::Text> m_TextOfMessage;

    void Initialization() override;
    void OnTouchConfirm();
    void OnEscapeEvent() override;
};
