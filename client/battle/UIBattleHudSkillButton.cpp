/*
 * Switches the look of the skill buttons and skill-point pips by playing or sampling clips,
 * swapping icons and recolouring the cost. The isUltimateSkill flag splits the button's behaviour:
 * an ultimate shows a particle chosen by its element, while the other skills have an on and an off
 * face that get the same icon. SetSkillElement turns the listed particles off and only picks the
 * new one, so an ultimate's particle stays dark until SetOnOffBtn runs after it.
 */
#include "client/battle/UIBattleHudSkillButton.h"

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "platform/Format.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"

void UIBattleHudSkillButton::SetOnOffBtn(bool isView) {
    if (isUltimateSkill) {
        if (BtnUltimate) BtnUltimate->SetActive(true);
        if (UltimateParticle) UltimateParticle->SetActive(true);
        return;
    }
    engine::Animation* animation = m_Animation.Get();
    if (isView) {
        if (!animation) return;
        engine::Ref<engine::Animation> ref = animation;
        // The Ref is asked again when the clip ends, because the animation component may have been
        // destroyed by then.
        AnimationExtension::PlayAndInvoke(*animation, kCLIP_SKILL_ON, [ref] {
            if (engine::Animation* clips = ref.Get()) AnimationExtension::BlendNaturally(*clips, kCLIP_CURRENT_SKILL);
        }, true);
        return;
    }
    if (EffectObj) EffectObj->SetActive(false);
    if (!animation) return;
    // Either clip playing means the lit face is up, so the change to off is animated.
    if (animation->IsPlaying(kCLIP_CURRENT_SKILL) || animation->IsPlaying(kCLIP_SKILL_ON)) {
        animation->Stop(kCLIP_SKILL_OFF);
        AnimationExtension::PlayNaturally(*animation, kCLIP_SKILL_OFF);
        return;
    }
    // Idle: the off look at once, without animating.
    AnimationExtension::SampleLastFrame(*animation, kCLIP_SKILL_ON);
    // Sampled second, so that where both clips drive the same property the off clip's final value
    // is the one that stays.
    AnimationExtension::SampleLastFrame(*animation, kCLIP_SKILL_OFF);
}

void UIBattleHudSkillButton::SetTextPointColor(bool isView) {
    if (DisableObj) DisableObj->SetActive(!isView);
    const engine::Color color = ColorHelper::HexToColor(isView ? kCOLOR_AFFORDABLE : kCOLOR_UNAFFORDABLE, 255).ToColor();
    for (engine::Text* text : {TextPointOn.Get(), TextPointOff.Get()})
        if (text) text->SetColor(color);
}

void UIBattleHudSkillButton::SetTextPoint(int point) {
    for (engine::Text* text : {TextPointOn.Get(), TextPointOff.Get()})
        if (text) text->SetText(std::to_string(point));
}

void UIBattleHudSkillButton::SetSkillBtnImage(const ActorData* actorData, const std::string& IconPath) {
    if (!isUltimateSkill) {
        ResourcesLoad::UpdateInGameUIImage(ImageSkillBtnOn.Get(), IconPath);
        ResourcesLoad::UpdateInGameUIImage(ImageSkillBtnOff.Get(), IconPath);
        return;
    }
    if (!actorData) return;
    // Index 12, for example, gives "Icon_Battle_Ultimate_12". Only the on image is changed for an
    // ultimate.
    ResourcesLoad::UpdateInGameUIImage(ImageSkillBtnOn.Get(), platform::Format(kULTIMATE_ICON, {actorData->Index}));
}

void UIBattleHudSkillButton::SetSkillElement(kELEMENTAL elemental) {
    for (engine::Image* image : {ImageElementBtnOn.Get(), ImageElementBtnOff.Get(), ImageElementBtnUltimate.Get()})
        ResourcesLoad::UpdateElementalIcon(image, elemental, true);
    if (!isUltimateSkill) return;
    for (const auto& particle : m_UltimateParticle)
        if (particle) particle->SetActive(false);
    // Elements are numbered from 1 and the list from 0: element 1 takes entry 0. Element 0 gives
    // -1, and that or a position past the end leaves UltimateParticle empty.
    const int position = static_cast<int>(elemental) - 1;
    UltimateParticle = position >= 0 && position < static_cast<int>(m_UltimateParticle.size()) ? m_UltimateParticle[position]
                                                                                                : engine::Ref<engine::SceneObject>();
}

// Each state is posed as the start of the clip that leaves it: lit is frame one of the use check,
// unlit is frame one of the gain check.
void UIBattleHudSkillPointSlot::SetFirstFrame(bool isOn) {
    if (engine::Animation* animation = m_Animation.Get())
        AnimationExtension::SampleFirstFrame(*animation, isOn ? kCLIP_USE_CHECK : kCLIP_GAIN_CHECK);
}

void UIBattleHudSkillPointSlot::Play(const char* clip, Action callback) {
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayAndInvoke(*animation, clip, std::move(callback), true);
}

void UIBattleHudSkillPointSlot::UpdateActive(bool isOn) {
    if (m_ObjectOfOn) m_ObjectOfOn->SetActive(isOn);
    if (!isOn) SetFirstFrame(false);
}
