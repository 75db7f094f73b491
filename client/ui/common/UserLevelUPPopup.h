#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

// The account level-up popup: the level's digits roll from before to after,
// with the reward for the levels gained; a tap hides and destroys it.
class UserLevelUPPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserLevelUPPopup")
    static constexpr int kSOUND_LEVEL_UP = 1000;
    static constexpr int kTEXT_REWARD_QTY = 311017;

    engine::Ref<engine::SceneObject> m_ObjectOfTensDigit;
    engine::Ref<engine::Text> m_TextOfBeforeTensDigitLevel;
    engine::Ref<engine::Text> m_TextOfBeforeUnitDigitLevel;
    engine::Ref<engine::Text> m_TextOfAfterTensDigitLevel;
    engine::Ref<engine::Text> m_TextOfAfterUnitDigitLevel;
    engine::Ref<engine::Animation> m_AnimationOfPopup;
    std::string kPOPUP_SHOW_ANIMATION = "UI_UserLevelUPPopup_Show";
    std::string kPOPUP_HIDE_ANIMATION = "UI_UserLevelUPPopup_Hide";
    engine::Ref<engine::Animation> m_AnimationOfTensDigitLevel;
    engine::Ref<engine::Animation> m_AnimationOfUnitDigitLevel;
    std::string kTEXT_ANIMATION = "UI_UserLevelUPPopupText";
    engine::Ref<engine::Text> m_TextOfRewardItem;
    engine::Ref<engine::Text> m_TextOfRewardQty;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    void Initialization() override;
    void UpdateUI(int beforeLevel, int afterLevel);
    using SUI::UpdateUI;
    void OnTouch();
};
