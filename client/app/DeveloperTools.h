#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "platform/RecordMapping.h"

// Editor-side helpers kept in the client's sources. In a player build they
// give nothing and create nothing.

struct CustomPrefabSettingData;

// The prefab pieces a developer drops into a screen in the editor.
struct CustomPrefabSetting {
    enum class kTYPE { BlurBG = 0, OKButton = 1, CancelButton = 2, EscapeButton = 3, ADButton = 4, ProgressBar = 5, ProgressBarWithText = 6, RedDot = 7 };

    std::vector<CustomPrefabSettingData> m_ListOfSettingData;

    // The asset the editor set: a player build has none.
    static CustomPrefabSetting* Instance() { return nullptr; }
    // Creates the piece in the editor; nothing in a player build.
    static engine::SceneObject* CreatePrefab(kTYPE type) { return nullptr; }
};

struct CustomPrefabSettingData {
    engine::Ref<engine::SceneObject> TARGET;
    CustomPrefabSetting::kTYPE TYPE = CustomPrefabSetting::kTYPE::BlurBG;
};

// The comment header of generated source files, signed with the developer's name.
struct ScriptGeneratorPreset {
    static constexpr const char* kASSET_NAME = "ScriptGeneratorPreset";
    std::string m_DeveloperName;
    BRACKWEN_FIELDS(m_DeveloperName)

    // Five comment lines: a rule, the date `now` (local time) as "ddd MMM dd
    // yyyy" in English, an empty line, the year with the developer's name, a rule.
    std::string BuildHeader(std::time_t now) const;
};

// The record mapper's converters for the types read from JSON without a
// table behind them: lists of strings and integers, the stage map and lists of it.
struct JsonAOTHelper {
    // Builds each converter once on an empty value; false names no type, it
    // only says one of them failed to map its own output back.
    static bool RegisterAOTTypes();
};
