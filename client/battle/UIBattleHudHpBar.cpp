/*
 * Drives a monster's HP bar with its three fills, its weakness icons and its buff icons. SetHp and
 * SeturrentHp set the health at once, while TakeDamage also starts a tween that slides two of the
 * fills; InitTakeDamage only previews a hit and leaves m_currentHealth alone. InitWeakType fills
 * the map of icons that InitShowWeakType and HideAllWeakTypes switch. m_Slide and _playingCR hold
 * the running tween and clip routine, and StopAnimation clears both so that a new animation can
 * take over.
 */
#include "client/battle/UIBattleHudHpBar.h"

#include <algorithm>
#include <cmath>

#include "client/battle/UnitBase.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenEngine.h"
#include "platform/Format.h"

// ---- Weakness icon ---------------------------------------------------------------

void UIBattleHudWeakType::InitSetData(bool, kELEMENTAL elemental) {
    SetWeakTypeView(false);
    SetWeakTypeData(elemental);
}

void UIBattleHudWeakType::SetWeakTypeView(bool isView) {
    if (engine::Animation* animation = m_Animation.Get()) {
        if (isView) AnimationExtension::PlayNaturally(*animation, kCLIP_ON);
        else animation->Stop();
    }
    // The lit and unlit objects are opposites, so exactly one shows when both are set; IsOn reads
    // the lit one.
    if (m_EnemyWeaknessOn) m_EnemyWeaknessOn->SetActive(isView);
    if (m_EnemyWeaknessOff) m_EnemyWeaknessOff->SetActive(!isView);
}

void UIBattleHudWeakType::SetWeakTypeData(kELEMENTAL elemental) {
    ResourcesLoad::UpdateElementalIcon(m_EnemyImageWeaknessOn.Get(), elemental, true);
    ResourcesLoad::UpdateElementalIcon(m_EnemyImageWeaknessOff.Get(), elemental, true);
    // Both icons name the element's sprite by its number.
    ResourcesLoad::UpdateElementalIcon(m_buffIconSprite.Get(), elemental, false);
    if (engine::Image* off = m_buffIconOffSprite.Get()) off->SetColor(ColorHelper::ElementalIconColorOffHelper(elemental).ToColor());
    // The lit icon gets its element colour through the glow of its material, while the unlit one
    // is simply tinted.
    if (engine::Image* lit = m_buffIconSprite.Get())
        if (auto material = lit->GetMaterialInstance())
            material->SetColor(kGLOW_COLOR, ColorHelper::ElementalIconColorOnHelper(elemental).ToColor());
}

// ---- HP bar ------------------------------------------------------------------------

void UIBattleHudHpBar::Start() { m_currentHealth = maxHealth; }

void UIBattleHudHpBar::InitBoss(const std::string& name, int hp, bool boss) {
    // Must be set before SetHP, which writes the percentage only for a boss.
    isBoss = boss;
    if (textName) textName->SetText(name);
    SetHP(hp);
}

// Takes a percentage and touches only the boss's text. SetHp, with a small p, takes health points
// and refills the bar.
void UIBattleHudHpBar::SetHP(int percent) {
    if (isBoss && textNameHP) textNameHP->SetText(platform::Format("{0}%", {percent}));
}

void UIBattleHudHpBar::SetHp(int maxHp) {
    maxHealth = static_cast<float>(maxHp);
    m_currentHealth = maxHealth;
    UpdateHealthUI();
}

void UIBattleHudHpBar::SeturrentHp(int hp) {
    m_currentHealth = static_cast<float>(hp);
    UpdateHealthUI();
}

void UIBattleHudHpBar::UpdateHealthUI() {
    const float fill = Fraction(m_currentHealth);
    if (preDamageHealthBar) preDamageHealthBar->SetFillAmount(fill);
    // The cast drops the fraction: 200 of 300 health gives a fill of about 0.667 and the text
    // "66%".
    SetHP(static_cast<int>(fill * 100));
}

// Puts all three fills on the current health at once, which also takes back a preview drawn by
// InitTakeDamage.
void UIBattleHudHpBar::ResetHealthUI() {
    isDone = true;
    const float fill = Fraction(m_currentHealth);
    for (engine::Image* bar : {futureHealthBar.Get(), currentHealthBar.Get(), preDamageHealthBar.Get()})
        if (bar) bar->SetFillAmount(fill);
}

void UIBattleHudHpBar::TakeDamage(int damage) {
    // Damage beyond the remaining health stops at 0. With 80 of 100 health, a hit of 30 gives a
    // target of 50 and a future fill of 0.5.
    const float target = std::max(m_currentHealth - static_cast<float>(damage), 0.0f);
    // The old slide has to end first, or two tweens would write the same fills. The health is then
    // stored at once, so a second hit during the slide counts from the real value and not from the
    // drawn one.
    StopAnimation();
    m_currentHealth = target;
    SetHP(static_cast<int>(Fraction(target) * 100));
    if (futureHealthBar) futureHealthBar->SetFillAmount(Fraction(target));
    AnimateHealthBars(target);
}

void UIBattleHudHpBar::AnimateHealthBars(float target) {
    const float goal = Fraction(target);
    // The slide starts from the fills as drawn, so a hit that lands during an earlier slide goes
    // on from there without a jump. A missing image uses the goal as its start.
    const float currentStart = currentHealthBar ? currentHealthBar->FillAmount() : goal;
    const float preStart = preDamageHealthBar ? preDamageHealthBar->FillAmount() : goal;
    isDone = false;
    // The tween keeps these callbacks, so they hold a reference that is checked on each call
    // instead of a bare this. The progress value is shared because both the getter and the setter
    // need it after this method has returned.
    engine::Ref<UIBattleHudHpBar> self = this;
    auto progress = std::make_shared<float>(0.0f);
    auto apply = [self, goal, currentStart, preStart](float t) {
        UIBattleHudHpBar* bar = self.Get();
        if (!bar) return;
        if (bar->currentHealthBar) bar->currentHealthBar->SetFillAmount(currentStart + (goal - currentStart) * std::clamp(t, 0.0f, 1.0f));
        // Going from 0.8 to 0.5, at t = 0.5 the current fill is at 0.65 and this one at 0.6725. At
        // t = 1 it has covered only 85% of the way and stands at 0.545.
        if (bar->preDamageHealthBar)
            bar->preDamageHealthBar->SetFillAmount(preStart + (goal - preStart) * std::clamp(kPRE_DAMAGE_PACE * t, 0.0f, 1.0f));
    };
    m_Slide = engine::TweenEngine::To<float>([progress] { return *progress; },
                                             [progress, apply](float t) {
                                                 *progress = t;
                                                 apply(t);
                                             },
                                             1.0f, damageAnimationDuration);
    m_Slide->SetEase(engine::kEASE::Linear)->SetTarget(this)->OnComplete([self, goal] {
        UIBattleHudHpBar* bar = self.Get();
        if (!bar) return;
        // The pre-damage fill is still short of the goal when the tween ends, so the fills are set
        // to it exactly here. Dropping m_Slide afterwards lets IsAnimating report the bar as idle.
        for (engine::Image* fill : {bar->futureHealthBar.Get(), bar->currentHealthBar.Get(), bar->preDamageHealthBar.Get()})
            if (fill) fill->SetFillAmount(goal);
        bar->isDone = true;
        bar->m_Slide.reset();
    });
}

void UIBattleHudHpBar::StopAnimation() {
    if (m_Slide) {
        // Moved out before the kill, so m_Slide is already empty for anything that runs during
        // Kill.
        engine::TweenerPtr slide = std::move(m_Slide);
        slide->Kill(false);
    }
    if (_playingCR) {
        StopRoutine(_playingCR);
        _playingCR.reset();
    }
}

bool UIBattleHudHpBar::IsAnimating() const { return (m_Slide && m_Slide->IsActive()) || (_playingCR && _playingCR->IsRunning()); }

// Previews a hit: with 80 of 100 health and 30 damage, the future fill shows 0.5 and the
// pre-damage fill 0.8. The result is kept in newHealth, and the matching weakness icon lights up
// if the monster has one.
void UIBattleHudHpBar::InitTakeDamage(bool isDoneValue, int damageAmount, kELEMENTAL elemental) {
    isDone = isDoneValue;
    newHealth = std::max(m_currentHealth - static_cast<float>(damageAmount), 0.0f);
    if (futureHealthBar) futureHealthBar->SetFillAmount(Fraction(newHealth));
    if (preDamageHealthBar) preDamageHealthBar->SetFillAmount(Fraction(m_currentHealth));
    InitShowWeakType(elemental);
}

UIBattleHudWeakType* UIBattleHudHpBar::GetWeakType(kELEMENTAL elemental) const {
    // An element the monster is not weak to has no entry and gives null, which InitShowWeakType
    // passes over.
    auto it = m_weakenssDict.find(elemental);
    return it == m_weakenssDict.end() ? nullptr : it->second.Get();
}

void UIBattleHudHpBar::InitShowWeakType(kELEMENTAL elemental) {
    if (UIBattleHudWeakType* icon = GetWeakType(elemental)) icon->SetWeakTypeView(true);
}

void UIBattleHudHpBar::HideAllWeakTypes() {
    for (const auto& [element, icon] : m_weakenssDict)
        if (icon) icon->SetWeakTypeView(false);
}

void UIBattleHudHpBar::InitWeakType(UnitBase* unit) {
    if (!unit || !m_BattleHudWeakTypeObj) return;
    const SpawnerMonData* row = TableManager::Instance()->GetSpawnerMonDataByActorID(unit->m_Cuid);
    if (!row) return;
    engine::Transform* parent = m_weaknessRoot ? m_weaknessRoot.Get() : GetTransform();
    for (const SpawnerMonData::Weakness& weak : row->Weak) {
        // One icon per element: a repeated row entry, or a second call for the same monster, adds
        // nothing for an element already in the map.
        if (m_weakenssDict.count(weak.Elemental)) continue;
        engine::SceneObject* copy = engine::Instantiate(*m_BattleHudWeakTypeObj, parent);
        UIBattleHudWeakType* icon = copy ? copy->GetComponent<UIBattleHudWeakType>() : nullptr;
        // A copy without the icon component is destroyed, so no stray object stays under the
        // parent.
        if (!icon) {
            if (copy) engine::Object::Destroy(copy);
            continue;
        }
        icon->InitSetData(false, weak.Elemental);
        m_weakenssDict[weak.Elemental] = icon;
    }
}

namespace {

// The monsters' icon rows: no berserk look and no log lines.
void AddIcon(engine::SceneObject* row, const engine::Template* iconTemplate, UIBattleHudBuff::IconList& list,
             const std::shared_ptr<SkillBuffData>& record) {
    if (!iconTemplate || !row) return;
    if (!list.empty()) row->SetActive(true);
    UIBattleHudBuff::AddToRow(row, iconTemplate, list, record, nullptr);
    UIBattleHudBuff::ShowRow(row, list);
}

void RemoveIcon(engine::SceneObject* row, UIBattleHudBuff::IconList& list, const std::shared_ptr<SkillBuffData>& record) {
    if (!record) return;
    // The icon is matched by buffId, so the record passed in need not be the one the icon was
    // added with.
    engine::Ref<UIBattleHudBuff> icon = UIBattleHudBuff::TakeFromRow(list, record->buffId);
    if (!icon) return;
    engine::Object::Destroy(icon->GetSceneObject());
    // The row is hidden with its last icon; AddIcon brings it back through ShowRow.
    if (list.empty() && row) row->SetActive(false);
}

} // namespace

void UIBattleHudHpBar::AddBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    AddIcon(m_buffObj.Get(), m_BattleHudBuff.get(), m_BattleHudBuffList, record);
}

void UIBattleHudHpBar::RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    RemoveIcon(m_buffObj.Get(), m_BattleHudBuffList, record);
}

void UIBattleHudHpBar::PlayClip(const char* clip, std::function<void()> onComplete) {
    // A bar that is not on screen plays nothing, and its caller must not wait on it.
    if (!IsActiveAndEnabled()) {
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<UIBattleHudHpBar> self = this;
    _playingCR = StartRoutine(PlayAnimationWithCallback(clip, [self, onComplete] {
        // The handle is cleared before the callback runs. Otherwise a callback that starts the
        // next clip would find this ending routine still recorded and stop it.
        if (UIBattleHudHpBar* bar = self.Get()) bar->_playingCR.reset();
        if (onComplete) onComplete();
    }));
}

void UIBattleHudHpBar::BattleHpBarShow(std::function<void()> onComplete) {
    // Ends a running slide or clip first, so PlayClip does not overwrite the handle of a routine
    // that is still going.
    StopAnimation();
    PlayClip(kCLIP_SHOW, std::move(onComplete));
}

void UIBattleHudHpBar::BattleHpBarHide(std::function<void()> onComplete) {
    // One animation at a time: a running slide or clip is left alone and the caller goes on.
    if (IsAnimating()) {
        if (onComplete) onComplete();
        return;
    }
    StopAnimation();
    PlayClip(kCLIP_HIDE, std::move(onComplete));
}

// The name and the callback are taken by value because the coroutine uses them after its caller
// has returned. The paths that run to the end, with or without a clip, call onComplete, so a
// missing animation does not hold up the caller.
engine::Routine UIBattleHudHpBar::PlayAnimationWithCallback(std::string animName, std::function<void()> onComplete) {
    // Held as a reference because the animation can be destroyed during a wait; the loops below
    // test it again after each frame.
    engine::Ref<engine::Animation> player = anim;
    if (!player) {
        if (onComplete) onComplete();
        co_return;
    }
    if (!player->HasClip(animName)) {
        co_await engine::NextFrame();
        if (onComplete) onComplete();
        co_return;
    }
    engine::AnimationState* state = player->GetState(animName);
    // A clip with almost no speed would not advance, so it is set to normal speed before it plays.
    if (std::abs(state->Speed()) < 1e-4f) state->SetSpeed(1);
    const float speed = state->Speed();
    const float length = state->Length();
    player->Play(animName);
    co_await engine::NextFrame();
    float waited = 0;
    // Playback may not be reported at once, so the routine allows up to kCLIP_START_CAP seconds
    // for it to begin before waiting for the end.
    while (player && !player->IsPlaying(animName) && waited < kCLIP_START_CAP) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    // The longest wait is the clip's length at its speed plus the margin: a 1 second clip at speed
    // 2 gets 0.5 + 0.5 = 1 second. A looping clip therefore cannot hold the callback forever, and
    // unscaled time keeps the limit running while the game is paused.
    const float cap = std::max(length / std::max(std::abs(speed), 1e-4f), 0.01f) + kCLIP_END_MARGIN;
    waited = 0;
    while (player && player->IsPlaying(animName) && waited < cap) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    if (onComplete) onComplete();
}

// ---- Boss panel ----------------------------------------------------------------------

void UIBossMonsterInformation::AddBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    // The panel has its own row and list and shares only the helpers with the HP bar, so a buff
    // added to one does not appear on the other.
    AddIcon(m_buffObj.Get(), m_BattleHudBuff.get(), m_BattleHudBuffList, record);
}

void UIBossMonsterInformation::RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    RemoveIcon(m_buffObj.Get(), m_BattleHudBuffList, record);
}
