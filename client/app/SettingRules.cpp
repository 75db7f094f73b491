/*
 * Carries a changed setting to the sound and text systems and into the store. Each volume function
 * sets the sound manager first and then compares with the stored record, so showing an already
 * stored value causes no save. Samples depend on a different comparison, with the sound manager's
 * own volume before the change.
 */
#include "client/app/SettingRules.h"

#include <optional>

#include "client/app/Initializer.h"
#include "client/data/tables/ShopTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/LocalizedFontAsset.h"
#include "client/foundation/text/TextManager.h"
#include "platform/Format.h"

namespace SettingRules {
namespace {
using Settings = SettingManager::UserSettings;

// Keys of configuration rows: the effect is read as an integer value, the voice from the row's
// StringValue.
constexpr const char* kSAMPLE_SFX = "Setting_Sample_SFX";
constexpr const char* kSAMPLE_CV = "Setting_Sample_CV";
} // namespace

void ApplyMasterVolume(float value) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetMasterVolume(value / 10);
    sound->UpdateAllVolumes();
    if (value != SettingManager::Settings()->MasterVolume) Store([value](Settings& s) { s.MasterVolume = value; });
}

void ApplyBGMVolume(float value) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetBGMVolume(value / 10);
    sound->UpdateAllVolumes();
    if (value != SettingManager::Settings()->BGMVolume) Store([value](Settings& s) { s.BGMVolume = value; });
}

void ApplySFXVolume(float value) {
    SoundManager* sound = SoundManager::Instance();
    // Taken before the set, to tell a real change: with the volume at 0.7, a slider value of 7
    // stays silent and 8 plays the sample. UpdateAllVolumes comes before the sample, so it is
    // heard at the new level.
    const float before = sound->SFXVolume();
    sound->SetSFXVolume(value / 10);
    sound->SetUIVolume(value / 10);
    sound->UpdateAllVolumes();
    if (value != SettingManager::Settings()->SFXVolume) Store([value](Settings& s) { s.SFXVolume = value; });
    // The sample is the row's first value (configuration values count from 1).
    if (sound->SFXVolume() != before) sound->PlayEffect(TableManager::Instance()->GetConfigDataValue<int>(kSAMPLE_SFX, 1));
}

void ApplyVoiceVolume(float value) {
    SoundManager* sound = SoundManager::Instance();
    const float before = sound->VoiceVolume();
    sound->SetVoiceVolume(value / 10);
    sound->UpdateAllVolumes();
    if (value != SettingManager::Settings()->VoiceVolume) Store([value](Settings& s) { s.VoiceVolume = value; });
    if (sound->VoiceVolume() == before) return;
    const ConfigData* row = TableManager::Instance()->GetConfigData(kSAMPLE_CV);
    int voice = 0;
    // A missing row or a text that is no integer plays nothing; the volume is already set and
    // stored by then.
    if (row && platform::TryParseInt(row->StringValue, voice)) sound->PlayCV(voice);
}

void ApplyLanguage(const std::string& language, int index, const std::string& previous) {
    // Comes before the text loading, which is given a path but no language.
    LocalizationSettings::SetLanguage(language);
    // Stored before ReStart(), so the restarted client finds the new index in the record.
    if (index != SettingManager::Settings()->LanguageIndex) Store([index](Settings& s) { s.LanguageIndex = index; });
    TextManager* texts = TextManager::Instance();
    texts->LoadLocalTextFile(Initializer::kSTRING_LOCAL_PATH, true, true);
    Initializer::Instance()->ReStart();
    texts->LoadServerErrorTextFile(Initializer::kSTRING_SERVERERROR_PATH, true);
    // The caller has to supply the previous language, because SetLanguage has already replaced it.
    if (LocalizedFontAsset* font = LocalizedFontAsset::Instance()) font->OnChangedLocalizeSetting(previous);
}

} // namespace SettingRules
