#include "client/battle/UIBattleHud.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

void UIBattleHud::StartCooldown(float delay) {
    if (cooldownRoutine) StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(ButtonCooldownRoutine(delay));
}

engine::Routine UIBattleHud::ButtonCooldownRoutine(float delay) {
    isButtonCooldown = true;
    const double end = engine::Time::UnscaledTime() + delay;
    while (engine::Time::UnscaledTime() < end) co_await engine::NextFrame();
    isButtonCooldown = false;
}

void UIBattleHud::ResetButtonState() {
    if (cooldownRoutine) StopRoutine(cooldownRoutine);
    cooldownRoutine = {};
    if (IsActiveAndEnabled())
        StartCooldown(kBUTTON_COOLDOWN);
    else
        isButtonCooldown = false;
}
