#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// The divider of a formation slot, lit while an esper and its guide form a pair.
class HeartDivideLine : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("HeartDivideLine")
    static const engine::Color& kCOLOR_PAIRING_ON();
    static const engine::Color& kCOLOR_PAIRING_OFF();

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<engine::Image>> m_AllImage;

    void SetColor(bool isPairing);
    // The group takes the colour's alpha; the lines its red, green and blue, opaque.
    void SetColor(const engine::Color& color);
};
