#pragma once
#include <cstdint>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The download question of the pack check: the size to download in whole
// mebibytes, rounded up. Confirming closes it, which runs the close callback
// given at opening (the download); the back key quits the application.
class ResourceDownPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ResourceDownPopup")
    static constexpr int kDOWNLOAD_VOLUME_FORMAT = 1302;
    static constexpr int kSOUND_OPEN = 4;

    engine::Ref<engine::Text> m_TextOfResourceSize;

    // A size in mebibytes as the popup shows it: rounded up to a whole number.
    static int64_t WholeMebibytes(double mebibytes);

    void Initialization() override;
    void OnTouchConfirm();
    void OnEscapeEvent() override;
};
