#pragma once
#include <any>
#include <map>
#include <string>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"

// Names the player's navigation and growth actions as app events. The sink
// sends and keeps nothing in this build; only while recording is switched on
// (test programs do) are the names built kept, so that a caller's events can be
// checked. It sits with the shared widgets, the lowest of the screens that name
// their taps through it.
class AppEventManager : public SingletonObject<AppEventManager> {
public:
    enum class kEVENT_TYPE {
        None = 0, LOBBY_MAIL = 1, LOBBY_MISSION = 2, LOBBY_MENU = 3, MENU_INVENTORY = 4, MENU_MIX = 5,
        MIX_LV_ESPER_CORE = 6, MIX_LV_GUIDE_CORE = 7, MIX_LV_OBJECT = 8, MIX_SKILL_BOOK = 9, MIX_SKILL_CORE = 10,
        MENU_ARCHIVE = 11, MENU_ACHIEVEMENT = 12, MENU_COMMUNITY = 13, MENU_EXPLORATION = 14, MENU_AI_CHAT = 15,
        LOBBY_COIN = 16, LOBBY_CURRENCY_SUB = 17, LOBBY_CURRENCY_MAIN = 18, LOBBY_BATTLE = 19, BATTLE_2 = 20,
        LOBBY_GUIDING_STORY = 21, LOBBY_CHAR = 22, LOBBY_GACHA = 23, LOBBY_SHOP = 24
    };
    enum class kGACHA_SUFFIX { None = 0, TUTORIAL = 1, MAX = 2 };
    enum class kCHAR_SUFFIX { None = 0, LV_UP = 1, STORY = 2, SKILL_UP = 3, CHIPSET = 4, MEMORY = 5 };

    using Params = std::map<std::string, std::any>;

    static constexpr const char* kFORMAT_TWICE = "{0}_{1}";
    static constexpr const char* kPREFIX_GACHA = "GACHA_{0}_{1}";
    static constexpr const char* kPREFIX_GACHA_UNDERBAR = "GACHA_{0}_{1}_";
    static constexpr const char* kPREFIX_CHARACTER = "CHAR_{0}_";
    static constexpr const char* kPREFIX_CHARACTER_THIRD = "CHAR_{0}_{1}_{2}";

    // The sink.
    static void AppEvent(const std::string& name, const Params& param, bool isImmediate);
    static bool IsIgnoreAppEvent() { return true; }
    static Params GetDefaultParams() { return {}; }

    static void AppEvent(kEVENT_TYPE name);
    static void DailyDungeonAppEvent(int dungeonGroup);
    static void GachaAppEvent(int index, int count, kGACHA_SUFFIX suffix);
    static void CharacterAppEvent(kCHAR_SUFFIX suffix, int charIndex);
    static void CharacterSuffixIndexAppEvent(kCHAR_SUFFIX suffix, int charIndex, int subIndex);

    // Turning recording on or off starts an empty record.
    static void SetRecording(bool isRecording) {
        s_IsRecording = isRecording;
        s_BuiltEvents.clear();
    }
    static const std::vector<std::string>& BuiltEvents() { return s_BuiltEvents; }
    static void ClearBuiltEvents() { s_BuiltEvents.clear(); }

private:
    static inline bool s_IsRecording = false;
    static inline std::vector<std::string> s_BuiltEvents;
};
BRACKWEN_ENUM_NAMES(AppEventManager::kEVENT_TYPE, None, LOBBY_MAIL, LOBBY_MISSION, LOBBY_MENU, MENU_INVENTORY, MENU_MIX,
                    MIX_LV_ESPER_CORE, MIX_LV_GUIDE_CORE, MIX_LV_OBJECT, MIX_SKILL_BOOK, MIX_SKILL_CORE, MENU_ARCHIVE,
                    MENU_ACHIEVEMENT, MENU_COMMUNITY, MENU_EXPLORATION, MENU_AI_CHAT, LOBBY_COIN, LOBBY_CURRENCY_SUB,
                    LOBBY_CURRENCY_MAIN, LOBBY_BATTLE, BATTLE_2, LOBBY_GUIDING_STORY, LOBBY_CHAR, LOBBY_GACHA, LOBBY_SHOP)
BRACKWEN_ENUM_NAMES(AppEventManager::kGACHA_SUFFIX, None, TUTORIAL, MAX)
BRACKWEN_ENUM_NAMES(AppEventManager::kCHAR_SUFFIX, None, LV_UP, STORY, SKILL_UP, CHIPSET, MEMORY)
