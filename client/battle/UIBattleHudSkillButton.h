/*
 * Declares the skill button and the skill-point pip of the battle HUD, both of which take their
 * look from named animation clips. The caller pushes element, icon, cost and affordability into
 * the button through separate setters, and the button keeps no copy of the cost or the skill. The
 * pip offers one method per clip, and these share a single private Play.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/battle/TouchEventButton.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ActorData;

// One of the four skill buttons of the HUD (0 normal attack, 1 active skill,
// 2 guiding skill, 3 ultimate): its faces, cost, skill icon and element.
// The on and off faces are switched only by the button's clips.
class UIBattleHudSkillButton : public TouchEventButton {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudSkillButton")
    static constexpr const char* kCLIP_SKILL_ON = "Button_BattleHud_SkillOn";
    static constexpr const char* kCLIP_CURRENT_SKILL = "Button_BattleHud_CurrentSkill";
    static constexpr const char* kCLIP_SKILL_OFF = "Button_BattleHud_SkillOff";
    // Both colours are written without a leading # and are passed to HexToColor with an alpha of
    // 255.
    static constexpr const char* kCOLOR_AFFORDABLE = "E8EAF0";
    static constexpr const char* kCOLOR_UNAFFORDABLE = "F04447";
    static constexpr const char* kULTIMATE_ICON = "Icon_Battle_Ultimate_{0}";

    engine::Ref<engine::SceneObject> BtnOn, BtnOff, BtnUltimate;
    engine::Ref<engine::Text> TextPointOn, TextPointOff;
    engine::Ref<engine::Image> ImageElementBtnOn, ImageElementBtnOff, ImageElementBtnUltimate;
    engine::Ref<engine::Image> ImageSkillBtnOn, ImageSkillBtnOff;
    engine::Ref<TouchEventButton> BtnOnTouch, BtnOffTouch, BtnUltimateTouch;
    engine::Ref<engine::SceneObject> DisableObj;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::SceneObject> EffectObj;
    // The entry of m_UltimateParticle for the current element, or empty if the list has none for
    // it. SetSkillElement sets it and SetOnOffBtn turns it on.
    engine::Ref<engine::SceneObject> UltimateParticle;
    std::vector<engine::Ref<engine::SceneObject>> m_UltimateParticle;
    // Must be set before the setters are called, since the on/off look, the icon and the particle
    // all branch on it.
    bool isUltimateSkill = false;

    // On plays the on clip and then blends into the current-skill clip. Off animates only if one
    // of those two is playing, and otherwise takes the off pose at once. An ultimate ignores
    // isView.
    void SetOnOffBtn(bool isView);
    // isView: the shared skill points cover the cost.
    void SetTextPointColor(bool isView);
    void SetTextPoint(int point);
    // IconPath is used for ordinary skills and actorData for an ultimate, whose icon name is built
    // from the actor's index. An ultimate with a null actorData keeps its present icon.
    void SetSkillBtnImage(const ActorData* actorData, const std::string& IconPath);
    void SetSkillElement(kELEMENTAL elemental);

protected:
    void HandleClick() override { TouchEventButton::HandleClick(); }
    void HandlePress() override { TouchEventButton::HandlePress(); }
};

// One of the five skill-point pips; its lit and unlit looks are its clips.
class UIBattleHudSkillPointSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudSkillPointSlot")
    using Action = std::function<void()>;
    static constexpr const char* kCLIP_GAIN_CHECK = "BattleHud_SkillPoint_GainCheck";
    static constexpr const char* kCLIP_USE_CHECK = "BattleHud_SkillPoint_UseCheck";
    static constexpr const char* kCLIP_GAIN = "BattleHud_SkillPoint_Gain";
    static constexpr const char* kCLIP_USE = "BattleHud_SkillPoint_Use";

    engine::Ref<engine::SceneObject> m_ObjectOfOn, m_ObjectOfOff, m_ObjectOfDebuff;
    engine::Ref<engine::Transform> RootTransform;
    engine::Ref<engine::Animation> m_Animation;

    void SetFirstFrame(bool isOn);
    void SetGainCheck(Action callback) { Play(kCLIP_GAIN_CHECK, std::move(callback)); }
    void SetUseCheck(Action callback) { Play(kCLIP_USE_CHECK, std::move(callback)); }
    void SetGain(Action callback) { Play(kCLIP_GAIN, std::move(callback)); }
    void SetUse(Action callback) { Play(kCLIP_USE, std::move(callback)); }
    // Turning a pip off also resets it to the unlit first frame; turning it on leaves the pose to
    // the clips.
    void UpdateActive(bool isOn);

protected:
    bool WantsUpdate() const override { return false; }

private:
    void Play(const char* clip, Action callback);
};
