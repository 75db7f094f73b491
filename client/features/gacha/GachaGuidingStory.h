#pragma once
#include "client/foundation/core/SBehaviour.h"

// The guiding-story strip of an esper pick-up on the gacha screen. Until it is
// built it keeps the esper it shows and whether it scrolls.
class GachaGuidingStory : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaGuidingStory")
    void UpdateGuidingStory(int esperIndex) {
        m_EsperIndex = esperIndex;
        m_IsScrolling = true;
    }
    void StopScroll() { m_IsScrolling = false; }
    int EsperIndex() const { return m_EsperIndex; }
    bool IsScrolling() const { return m_IsScrolling; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    int m_EsperIndex = 0;
    bool m_IsScrolling = false;
};
