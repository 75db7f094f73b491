#include "client/battle/UIBattleHudDamage.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void UIBattleHudDamage::SetDamage(kGameDamageType type, int value) {
    damageType = type;
    damage = value;
    if (engine::Text* text = GetComponentInChildren<engine::Text>())
        text->SetText(type == kGameDamageType::Miss || type == kGameDamageType::MissWeakness ? "Miss" : std::to_string(value));
}

void UIBattleHudDamage::Update() {
    m_Elapsed += engine::Time::DeltaTime();
    if (m_Elapsed >= kLIFETIME) engine::Object::Destroy(GetSceneObject());
}
