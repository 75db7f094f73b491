#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

// One stage-purpose row of the result screen; pooled. Its clip shows the
// normal, hard or off look.
class UIBattleHudMissionSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudMissionSlot")
    enum class kTYPE { Off = 0, Normal = 1, Hard = 2 };

    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Text> m_TextOfMission;
    engine::Ref<engine::SceneObject> m_ObjectOfNormal;
    engine::Ref<engine::SceneObject> m_ObjectOfHard;
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    kTYPE m_Type = kTYPE::Off;
    const std::string kMISSION_OFF = "BattleHudResult_Mission_Default";
    const std::string kMISSION_NORMAL = "BattleHudResult_Mission_NomalClear";
    const std::string kMISSION_HARD = "BattleHudResult_Mission_HardClear";

    void UpdateUI(kTYPE type, const std::string& str);
    void PlayAnimation();
    // Back to its pool.
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};
