#pragma once
#include "client/foundation/ui/UIToast.h"
#include "engine/ui/Image.h"

// The plain toast.
class ToastMessage : public UIToast {
public:
    engine::Ref<engine::Image> m_Icon;

    // Back to the pool of ToastMessage.
    void DisposeObject() override;
};
