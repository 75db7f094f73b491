/*
 * Fills one mission row and plays the clip for its state; UpdateUI has to come before
 * PlayAnimation, which picks the clip from the stored m_Type.
 */
#include "client/battle/UIBattleHudMissionSlot.h"

#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"

void UIBattleHudMissionSlot::UpdateUI(kTYPE type, const std::string& str) {
    m_Type = type;
    if (engine::Text* text = m_TextOfMission.Get()) text->SetText(str);
    // The type's clip shows the right one.
    for (const auto& object : {m_ObjectOfNormal, m_ObjectOfHard, m_ObjectOfOff})
        if (engine::SceneObject* o = object.Get()) o->SetActive(false);
}

void UIBattleHudMissionSlot::PlayAnimation() {
    engine::Animation* animation = m_Animation.Get();
    if (!animation) return;
    const std::string& clip = m_Type == kTYPE::Hard ? kMISSION_HARD : m_Type == kTYPE::Normal ? kMISSION_NORMAL : kMISSION_OFF;
    AnimationExtension::PlayNaturally(*animation, clip);
}

void UIBattleHudMissionSlot::DisposeObject() {
    // The row goes back only while the pool exists; without one it is left as it is.
    if (Pooling::HasInstance()) Pooling::Instance()->Push<UIBattleHudMissionSlot>(this);
}
