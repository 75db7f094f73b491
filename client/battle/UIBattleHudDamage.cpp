/*
 * Fills in one floating battle number and moves it upward until its time is up. SetDamage first
 * hides the looks left from an earlier use, then shows the texts for the given type and plays its
 * sound. Update drives the rise through Float, which UIDamage uses too. At the end a
 * UIBattleHudDamage refills its timer and is parked in Pieces for reuse, while a UIDamage is
 * destroyed.
 */
#include "client/battle/UIBattleHudDamage.h"

#include "client/services/sound/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "platform/Format.h"

namespace {

void SetShown(engine::SceneObject* obj, bool isView) {
    if (obj) obj->SetActive(isView);
}

void SetShown(engine::Text* text, bool isView) {
    if (text) text->GetSceneObject()->SetActive(isView);
}

// Turns the object on before writing, because SetDamage may have hidden it; a missing text is
// skipped.
void Write(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->GetSceneObject()->SetActive(true);
    text->SetText(value);
}

std::string Amount(int damage) { return platform::Format("{0}", {damage}); }

// Rises by the speed; true once its time is up.
bool Float(SBehaviour& number, float moveSpeed, float& destroyTime) {
    // Scaling by the frame time keeps the rise independent of the frame rate: at speed 1 for 1.5
    // seconds a number climbs about 1.5 local units.
    const float delta = engine::Time::DeltaTime();
    engine::Transform* transform = number.GetTransform();
    transform->SetLocalPosition(transform->LocalPosition() + engine::Vector3(0, moveSpeed * delta, 0));
    destroyTime -= delta;
    return destroyTime <= 0;
}

} // namespace

int UIBattleHudDamage::DamageSound(kGameDamageType damageType) {
    switch (damageType) {
    case kGameDamageType::Normal: return 5028;
    case kGameDamageType::Miss: return 5026;
    case kGameDamageType::Critical: return 5030;
    case kGameDamageType::Weakness: return 5029;
    case kGameDamageType::MissWeakness: return 5027;
    case kGameDamageType::CriticalWeakness: return 5031;
    default: return 0;
    }
}

void UIBattleHudDamage::SetDamage(kGameDamageType damageType, int damage) {
    SetShown(m_Weakge.Get(), false);
    SetShown(m_Critical.Get(), false);
    for (engine::Text* text : {m_Hp.Get(), m_MinusHp.Get(), m_Bp.Get(), m_MinusBp.Get(), m_MissDamage.Get(), m_NormalDamage.Get()})
        SetShown(text, false);
    // A weakness type differs from its plain counterpart only by this mark and its sound; the
    // number itself is written by the same method.
    const bool weak = damageType == kGameDamageType::Weakness || damageType == kGameDamageType::MissWeakness ||
                      damageType == kGameDamageType::CriticalWeakness;
    SetShown(m_Weakge.Get(), weak);
    switch (damageType) {
    case kGameDamageType::Normal:
    case kGameDamageType::Weakness: Normal(damage); break;
    case kGameDamageType::Miss:
    case kGameDamageType::MissWeakness: Miss(damage); break;
    case kGameDamageType::Critical:
    case kGameDamageType::CriticalWeakness: Critical(damage); break;
    // The sign and the amount are two texts, so a heal of 120 shows "+" in one and "120" in the
    // other.
    case kGameDamageType::HealPlus:
        Write(m_Hp.Get(), "+");
        Write(m_HpText.Get(), Amount(damage));
        break;
    case kGameDamageType::HealMinus:
        Write(m_MinusHp.Get(), "-");
        Write(m_MinusHpText.Get(), Amount(damage));
        break;
    case kGameDamageType::MentalPlus:
        Write(m_Bp.Get(), "+");
        Write(m_BpText.Get(), Amount(damage));
        break;
    case kGameDamageType::MentalMinus:
        Write(m_MinusBp.Get(), "-");
        Write(m_MinusBpText.Get(), Amount(damage));
        break;
    default: break;
    }
    // A sound of 0 means silence, which covers heals and mental changes.
    if (const int sound = DamageSound(damageType)) SoundManager::Instance()->PlayEffect(sound);
}

void UIBattleHudDamage::Normal(int damage) { Write(m_NormalDamage.Get(), Amount(damage)); }

void UIBattleHudDamage::Miss(int damage) { Write(m_MissDamage.Get(), Amount(damage)); }

void UIBattleHudDamage::Critical(int damage) {
    SetShown(m_Critical.Get(), true);
    Write(m_CriticalDamage.Get(), Amount(damage));
}

HudPieces& UIBattleHudDamage::Pieces() {
    // Never destroyed: its handles must not outlive the engine's allocator at exit.
    static HudPieces* pieces = new HudPieces;
    return *pieces;
}

void UIBattleHudDamage::Update() {
    if (!Float(*this, moveSpeed, destroyTime)) return;
    // Refilled before parking; a number handed out again with its spent timer would be put away on
    // its first update.
    destroyTime = kDESTROY_TIME;
    Pieces().Park(GetSceneObject());
}

void UIDamage::print(const std::string& text) {
    if (engine::Text* label = damage.Get()) label->SetText(platform::Format(" {0}", {text}));
}

void UIDamage::Update() {
    if (Float(*this, moveSpeed, destroyTime)) engine::Object::Destroy(GetSceneObject());
}
