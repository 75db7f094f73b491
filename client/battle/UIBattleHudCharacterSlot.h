/*
 * Declares the widget that shows one battle unit in the HUD's row, and a small component that
 * pairs an icon with a full-charge effect. InitData takes the unit, and the setters take the
 * health, points, gauge, buff and mark changes that the slot's scene objects show. Presses can
 * leave the slot through two callbacks that carry the slot itself, the same argument that the
 * HUD's HandleUltimateSkillActivateButton and HandleTargetClicked accept. The HUD then reads
 * Index, CurrentHp and GetUnit from the slot to decide what the press may do.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/TouchEventButton.h"
#include "client/battle/UIBattleHudBuff.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/GrayscaleControl.h"
#include "engine/animation/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

// A forward declaration is enough because this header uses UnitBase only through pointers and Ref;
// code that calls into the unit must include its full header.
class UnitBase;

// The HUD slot of one esper of the formation: face, element, HP and BP as
// numbers and bars, the ultimate gauge with its own copy of the charge
// material, the burst and target marks, the buff icons and the acting look.
class UIBattleHudCharacterSlot : public TouchEventButton, public engine::IDeselectHandler {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudCharacterSlot")
    static constexpr const char* kCLIP_CURRENT = "BattleHud_CharacterSlot_Current";
    static constexpr const char* kCLIP_WAITING = "BattleHud_CharacterSlot_Waiting";
    static constexpr const char* kCLIP_HIT = "BattleHud_CharacterSlot_Hit";
    // Shader property looked up by text, so it must match the name in the charge material's shader
    // exactly.
    static constexpr const char* kSLIDER = "_Slider";
    static constexpr const char* kBUFF_CHILD = "Buff/BattleHudBuff";
    // The HUD's arming check does not use this tolerance: it compares the unit's gauge with 1.0f
    // exactly.
    static constexpr float kFULL_CHARGE_TOLERANCE = 0.0001f;
    static constexpr float kFULL_CHARGE_WAITING_X = -8.0f;

    engine::Ref<UnitBase> m_unitBase;
    engine::Ref<engine::SceneObject> m_Current, m_Target;
    engine::Ref<engine::Transform> m_CurrentRectTransform, m_HpImageTransform, m_BpImageRectTransform;
    engine::Ref<engine::Image> m_CurrentCharacter, m_HpImage, m_BpImage, m_ElementalImage;
    engine::Ref<GrayscaleControl> m_GrayscaleControl;
    float m_currentHealth = 0;
    engine::Ref<engine::Text> TextHpGauge, TextBpGauge;
    int Index = 0;
    // CurrentHp is the slot's own copy. Ally picking tests this copy and not the unit, so it has
    // to follow the unit's health for a fallen esper to be refused.
    int MaxHp = 0, CurrentHp = 0, MaxBp = 0, CurrentBp = 0;
    engine::Ref<engine::SceneObject> m_Burst;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::SceneObject> m_Charging;
    engine::Ref<engine::Image> m_ChargingIcon, m_ChargingImage;
    engine::Ref<engine::SceneObject> m_FullCharge;
    engine::Ref<engine::Image> m_FullChargeIcon, m_FullChargeImage;
    engine::Ref<engine::Image> m_EffectLine, m_SpriteLine;
    engine::Ref<engine::SceneObject> m_buffObj;
    std::shared_ptr<const engine::Template> m_BattleHudBuff;
    UIBattleHudBuff::IconList m_BattleHudBuffList;
    std::vector<engine::Ref<engine::SceneObject>> m_ElementalEffectList, m_BGParticle, m_AuraParticle, m_OutlineParticle;
    engine::Ref<engine::SceneObject> elementalObj, bgParticle, auraParticle, outLineParticle;
    engine::Ref<engine::Renderer> elementalRenderer;
    bool m_IsMaterialInstanced = false;
    engine::Ref<engine::Button> ulChargingSkillButton;
    engine::Ref<TouchEventButton> BtnOnTouch;
    engine::Ref<engine::SceneObject> m_CurrentTurnParticle;
    // Both are empty until assigned, and calling an empty std::function throws, so test them
    // before the call.
    std::function<void(UIBattleHudCharacterSlot*)> OnUltimateSkillClicked, OnTargetClicked;
    bool m_attkCurrent = false;
    int berserkCount = 0;

    void InitData(UnitBase* unit);
    // Can return null, and both HUD handlers test for that before they use the unit.
    UnitBase* GetUnit() const { return m_unitBase.Get(); }
    void SetImageScale(bool attkCurrent);
    void SetIcon(kELEMENTAL elemental);
    void InitUltimateParticle(kELEMENTAL elemental);
    void SetUltimateParticle(bool isView);
    // The flag is passed on unchanged, so this is the same call as SetUltimateParticle and not its
    // inverse.
    void SetAllHideElemental(bool isView) { SetUltimateParticle(isView); }
    void SetTakeDamage(int currentHp);
    void SetTakeBpDamage(int currentBp);
    void Burst(bool isView);
    void AddBuffUI(const std::shared_ptr<SkillBuffData>& record);
    void RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record);
    void GetBuff(int buffIndex, int buffCount) { UIBattleHudBuff::CountInRow(m_BattleHudBuffList, buffIndex, buffCount); }
    // Marks this slot without touching the others; the HUD clears the whole row first to keep a
    // single mark.
    void SetTarget(bool isView);
    void SetDieImage(bool isDie);
    void SetDieCurrentGauge(float fill);
    void SetFullCharge(bool isView);
    void SetCurrentGauge(float fill);
    void SetCommonGauge(float fill);
    void SetUltimateGauge(float fill);
    void HandleUltimateSkillButtonClicked();
    void HandleTargetButtonClicked();
    void OnInGameTouch();
    void OnInGameDeselect(engine::PointerEventData& eventData);
    // The engine's deselect event and a direct call to OnInGameDeselect share one path.
    void OnDeselect(engine::PointerEventData& eventData) override { OnInGameDeselect(eventData); }
    engine::Transform* GetRectTransform(engine::SceneObject* obj) const;
    void SetRectTransformSize(engine::Transform* rect, float width, float height) const;
    // The "_Slider" value of the slot's charge material.
    float ChargeSlider() const;

protected:
    void Start() override;

private:
    void SetSlider(float value);
    std::vector<engine::SceneObject*> ChosenParticles() const;
};

// An esper's ultimate icon on the field; nothing in the battle uses it.
class UIBattleHudCharacterEffectSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudCharacterEffectSlot")
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::SceneObject> fullChargeEffect;

    void SetIcon(const std::string& name);
    // A missing effect object is ignored, so the icon can be used without one.
    void SetFullEffect(bool isView) {
        if (fullChargeEffect) fullChargeEffect->SetActive(isView);
    }

protected:
    bool WantsUpdate() const override { return false; }
};
