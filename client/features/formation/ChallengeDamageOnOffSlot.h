#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

class ChallengeDamageData;

// One condition of a challenge boss in the battle-ready popup: its text, lit
// while the formation meets it. Pooled.
class ChallengeDamageOnOffSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeDamageOnOffSlot")

    engine::Ref<engine::SceneObject> m_OnRoot;
    engine::Ref<engine::SceneObject> m_OffRoot;
    engine::Ref<engine::Text> m_OnDesc;
    engine::Ref<engine::Text> m_OffDesc;

    void UpdateUI(const ChallengeDamageData* data);
    void UpdateActive(bool isOn);
    const ChallengeDamageData* Data() const { return m_Data; }
    bool IsOn() const { return m_IsOn; }
    void DisposeObject() override;

private:
    const ChallengeDamageData* m_Data = nullptr;
    bool m_IsOn = false;
};
