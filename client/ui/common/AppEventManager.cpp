/*
 * Builds event names from enum names and numbers and passes them to the AppEvent overload that
 * takes text, which keeps a name while recording is on and otherwise drops it.
 */
#include "client/ui/common/AppEventManager.h"

#include "client/ui/common/AppEventRecording.h"

#include "platform/Format.h"

void AppEventManager::AppEvent(const std::string& name, const Params&, bool) {
    if (s_IsRecording) s_BuiltEvents.push_back(name);
}

void AppEventManager::AppEvent(kEVENT_TYPE name) { AppEvent(EnumToString(name), GetDefaultParams(), false); }

void AppEventManager::DailyDungeonAppEvent(int dungeonGroup) {
    // Group 5 gives "BATTLE_2_5"; the 2 belongs to the enum name.
    AppEvent(platform::Format(kFORMAT_TWICE, {EnumToString(kEVENT_TYPE::BATTLE_2), dungeonGroup}), GetDefaultParams(), false);
}

// The None suffix takes the format without the closing underscore: 3 and 10 give "GACHA_3_10", or
// "GACHA_3_10_MAX" with MAX.
void AppEventManager::GachaAppEvent(int index, int count, kGACHA_SUFFIX suffix) {
    const std::string name = suffix == kGACHA_SUFFIX::None
                                 ? platform::Format(kPREFIX_GACHA, {index, count})
                                 : platform::Format(kPREFIX_GACHA_UNDERBAR, {index, count}) + EnumToString(suffix);
    AppEvent(name, GetDefaultParams(), false);
}

void AppEventManager::CharacterAppEvent(kCHAR_SUFFIX suffix, int charIndex) {
    AppEvent(platform::Format(kPREFIX_CHARACTER, {charIndex}) + EnumToString(suffix), GetDefaultParams(), false);
}

// Character 12 with SKILL_UP and 3 gives "CHAR_12_SKILL_UP_3".
void AppEventManager::CharacterSuffixIndexAppEvent(kCHAR_SUFFIX suffix, int charIndex, int subIndex) {
    AppEvent(platform::Format(kPREFIX_CHARACTER_THIRD, {charIndex, EnumToString(suffix), subIndex}), GetDefaultParams(), false);
}

void SetAppEventRecording(bool isRecording) { AppEventManager::SetRecording(isRecording); }
