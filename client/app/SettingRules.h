#pragma once
#include <string>

#include "client/app/SettingManager.h"

// What the title's settings popup and the lobby's settings screen both do with a
// setting: write it through the store, set the sound volumes with their samples,
// and take a confirmed language.
namespace SettingRules {

// One change written through: stored, saved and read back.
template <typename Edit>
void Store(Edit edit) {
    edit(*SettingManager::Settings());
    SettingManager::Save();
    SettingManager::Refresh();
}

// A slider's value (0 to 10) becomes the volume ÷ 10 and is stored when it differs.
// The effects also set the UI volume and play their sample, the voices theirs, only
// when the volume really changed.
void ApplyMasterVolume(float value);
void ApplyBGMVolume(float value);
void ApplySFXVolume(float value);
void ApplyVoiceVolume(float value);

// A confirmed language: set, stored by its list index, the texts reloaded, the
// client restarted and the fonts told which language went before.
void ApplyLanguage(const std::string& language, int index, const std::string& previous);

} // namespace SettingRules
