/*
 * Loads the configuration table and reads typed numbers out of its rows, each a key with a list of
 * numbers and a text. The loader keeps every number twice, as a float and as the double it was
 * read as, so that integer reads stay exact. Most named accessors go through a few shared helpers
 * that check the length of the row, log a shortage once per key and fall back to 0. Reloading
 * replaces the rows, so row pointers handed out before it must be dropped.
 */
#include "client/data/tables/ConfigData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/StringExtension.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

int ConfigValue::ToInt() const {
    const double number = Number();
    // The bound lies one below the smallest int because the cast truncates: -2147483648.5 still
    // becomes -2147483648. The negated comparison also catches NaN, which would be undefined to
    // cast.
    if (!(number > -2147483649.0)) return std::numeric_limits<int>::min();
    // 2147483647.9 passes this check and truncates to 2147483647, the largest int.
    if (number >= 2147483648.0) return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

std::string ConfigData::ToBundleString() const {
    int32_t id = 0;
    if (!platform::TryParseInt(StringValue, id)) return {};
    return TextManager::Instance()->GetBundleText(id);
}

void TableManager::LoadConfigData() {
    auto& dict = m_Stores->m_DictOfConfigData;
    dict.clear();
    // Forgetting the reported keys lets a shortage that is still there after a reload be logged
    // again.
    m_Stores->m_ReportedConfigKeys.clear();
    std::vector<ConfigDataSource> sources = GetBundleJson<ConfigDataSource>(m_PathOfConfigData);
    dict.reserve(sources.size());
    for (ConfigDataSource& source : sources) {
        // One number beyond the float range drops the whole row, since narrowing it to float below
        // would be undefined. As the row is skipped before it claims its key, a later row with the
        // same key can still take its place.
        const bool fits = std::none_of(source.ConfigValue.begin(), source.ConfigValue.end(), [](const ConfigNumberSource& number) {
            return std::abs(number.Value) > static_cast<double>(std::numeric_limits<float>::max());
        });
        if (!fits) {
            // A key already held keeps its row without a word about the later one.
            if (!dict.contains(source.ConfigKey))
                engine::Log::Error("table " + m_PathOfConfigData + ": row " + source.ConfigKey +
                                   " skipped, a value is beyond the float range");
            continue;
        }
        // The first accepted row of a key wins. The map takes its own copy of the key here, so
        // moving source.ConfigKey into the row afterwards does not disturb it.
        auto [it, inserted] = dict.try_emplace(source.ConfigKey);
        if (!inserted) continue;
        ConfigData& row = it.value();
        row.Index = source.Index;
        row.ConfigKey = std::move(source.ConfigKey);
        row.StringValue = std::move(source.StringValue);
        row.ConfigValue.resize(source.ConfigValue.size());
        for (size_t i = 0; i < source.ConfigValue.size(); ++i) {
            row.ConfigValue[i].Value = static_cast<float>(source.ConfigValue[i].Value);
            // 16777217 turns into 16777216 as a float; this copy keeps the number that ToInt and
            // ReadConfigNumber use.
            row.ConfigValue[i].m_Written = source.ConfigValue[i].Value;
        }
    }
}

const ConfigData* ConfigQueries::GetConfigData(const std::string& configKey) const {
    return Find(Stores()->m_DictOfConfigData, configKey);
}

const ConfigData* ConfigQueries::GetConfigKeyData(const std::string& compareString) const {
    // A scan rather than a key lookup; an empty search text matches nothing.
    for (const auto& [key, row] : Stores()->m_DictOfConfigData)
        if (!row.ConfigKey.empty() && row.ConfigKey == compareString) return &row;
    return nullptr;
}

std::vector<const ConfigData*> ConfigQueries::GetConfigDataList(const std::string& compareString) const {
    std::vector<const ConfigData*> list;
    for (const auto& [key, row] : Stores()->m_DictOfConfigData)
        if (!row.StringValue.empty() && row.StringValue == compareString) list.push_back(&row);
    return list;
}

const ConfigData* ConfigQueries::GetBookFaceLimitConfigData(int index) const {
    for (const auto& [key, row] : Stores()->m_DictOfConfigData)
        if (row.ConfigKey.find("Book_FaceChip") != std::string::npos && !row.ConfigValue.empty() &&
            row.ConfigValue[0].ToInt() == index)
            return &row;
    return nullptr;
}

const ConfigData* ConfigQueries::GetConfigData(int grade, int type) const {
    // Compared as floats without truncation, so 1.5 does not match grade 1, unlike in
    // GetBookFaceLimitConfigData. Values after the second are ignored.
    for (const auto& [key, row] : Stores()->m_DictOfConfigData)
        if (row.ConfigValue.size() >= 2 && row.ConfigValue[0].Value == static_cast<float>(grade) &&
            row.ConfigValue[1].Value == static_cast<float>(type))
            return &row;
    return nullptr;
}

bool ConfigQueries::ReadConfigNumber(const std::string& configKey, int index, double& number, bool& found,
                                    ConfigValueError& error) const {
    found = false;
    const ConfigData* row = GetConfigData(configKey);
    // A missing key is not an error: the result is true with found still false, which
    // GetConfigDataValue turns into a silent zero.
    if (!row) return true;
    const int count = static_cast<int>(row->ConfigValue.size());
    // With three values, positions 1 to 3 read the list, 4 reads StringValue, and 0 or 5 is out of
    // range.
    if (index == count + 1) {
        double parsed = 0;
        if (!platform::TryParseDouble(row->StringValue, parsed) ||
            std::abs(parsed) > static_cast<double>(std::numeric_limits<float>::max())) {
            error.Kind = ConfigValueError::kKIND::InvalidFloatString;
            error.Message = "Invalid float string: " + row->StringValue;
            return false;
        }
        number = parsed;
    } else if (index >= 1 && index <= count) {
        number = row->ConfigValue[static_cast<size_t>(index - 1)].Number();
    } else {
        error.Kind = ConfigValueError::kKIND::OutOfRange;
        error.Message = platform::Format("[GetConfigDataValue] index out of range. configKey={0}, index={1}, count={2}",
                                         {configKey, index, count});
        return false;
    }
    found = true;
    return true;
}

void ConfigQueries::ReportConfigError(ConfigValueError& error, ConfigValueError* out) {
    // Logged before the move below, which leaves the error's texts unspecified.
    engine::Log::Error(error.Cause.empty() ? error.Message : error.Message + " (" + error.Cause + ")");
    if (out) *out = std::move(error);
}

const ConfigData* ConfigQueries::ResetTime(int64_t& msec) const {
    msec = 0;
    const ConfigData* row = GetConfigData("ResetTime");
    if (!row) return nullptr;
    const float v = row->ConfigValue.empty() ? 0.0f : row->ConfigValue[0].Value;
    // The value is a clock time written as hours times 100 plus minutes: 530 gives 5 hours and 30
    // minutes, 18000000 + 1800000 = 19800000 milliseconds. A row without values gives 0 and is
    // still returned.
    msec = static_cast<int64_t>(std::floor(v / 100.0f)) * 3600000 +
           static_cast<int64_t>(std::floor(std::fmod(v, 100.0f))) * 60000;
    return row;
}

bool ConfigQueries::HasConfigValues(const ConfigData* row, const char* configKey, size_t count) const {
    if (row && row->ConfigValue.size() >= count) return true;
    // The insertion succeeds the first time a key falls short, so an accessor that runs often does
    // not flood the log. A count of 0 asks just for the row to exist.
    if (Stores()->m_ReportedConfigKeys.insert(configKey).second) {
        if (!row)
            engine::Log::Error(std::string("configuration row ") + configKey + " is missing");
        else
            engine::Log::Error(std::string("configuration row ") + configKey + " holds " +
                               std::to_string(row->ConfigValue.size()) + " values, " + std::to_string(count) + " are read");
    }
    return false;
}

bool ConfigQueries::ReadConfigInts(const char* configKey, std::initializer_list<int*> outs) const {
    const ConfigData* row = GetConfigData(configKey);
    const bool ok = HasConfigValues(row, configKey, outs.size());
    size_t i = 0;
    // All or nothing: a row with two values asked for three sets the three outputs to 0. When the
    // check failed, the row, which may be null, is not touched.
    for (int* out : outs) *out = ok ? row->ConfigValue[i++].ToInt() : 0;
    return ok;
}

bool ConfigQueries::Skill_MaxUp_01(int& skillLevel, int& maxLimit) const {
    return ReadConfigInts("Skill_MaxUp_01", {&skillLevel, &maxLimit});
}

bool ConfigQueries::Guide_MaxUp_01(int& minLimit, int& maxLimit) const {
    return ReadConfigInts("Guide_MaxUp_01", {&minLimit, &maxLimit});
}

bool ConfigQueries::Gacha_Jump_Chance(int& fromRToSSR, int& fromSRToSSR, int& fromRToSR) const {
    return ReadConfigInts("Gacha_Jump_Chance", {&fromRToSSR, &fromSRToSSR, &fromRToSR});
}

bool ConfigQueries::Gacha_Pity_Regular(int& pity, int& pityMax) const {
    return ReadConfigInts("Gacha_Pity_Regular", {&pity, &pityMax});
}

bool ConfigQueries::Gacha_Pity_Event(int& pity, int& pityMax) const {
    return ReadConfigInts("Gacha_Pity_Event", {&pity, &pityMax});
}

bool ConfigQueries::MaxStamina(int& itemId, int& havingMax, int& max) const {
    return ReadConfigInts("MaxStamina", {&itemId, &havingMax, &max});
}

bool ConfigQueries::MaxStamina(int& max) const {
    int itemId = 0, havingMax = 0;
    // The row must hold three values even though the caller wants the third alone; the other two
    // go into locals.
    return ReadConfigInts("MaxStamina", {&itemId, &havingMax, &max});
}

bool ConfigQueries::MaxDungeonTicket(int& itemId, int& havingMax, int& max) const {
    return ReadConfigInts("MaxDungeonTicket", {&itemId, &havingMax, &max});
}

int ConfigQueries::FirstConfigInt(const char* configKey, const ConfigData*& configData) const {
    // Set before the check, so the caller receives the row even when it holds no values, and null
    // when there is none.
    configData = GetConfigData(configKey);
    return HasConfigValues(configData, configKey, 1) ? configData->ConfigValue[0].ToInt() : 0;
}

int ConfigQueries::GuideMaxStack(const ConfigData*& configData) const {
    return FirstConfigInt("Item_MaxStack_Guide", configData);
}

int ConfigQueries::ChipsetMaxStack(const ConfigData*& configData) const {
    return FirstConfigInt("Item_MaxStack_Chipset", configData);
}

int ConfigQueries::ValueOrString(const char* configKey, int timeIndex, const ConfigData*& configData) const {
    configData = GetConfigData(configKey);
    if (!HasConfigValues(configData, configKey, 0)) return 0;
    // Must come before the cast to size_t, where -1 would become a huge number and be answered
    // from StringValue.
    if (timeIndex < 0) {
        engine::Log::Error(std::string("configuration row ") + configKey + " has no position " + std::to_string(timeIndex));
        return 0;
    }
    // With four values, indexes 0 to 3 read the list and 4 or more reads the text. That is why the
    // check above asks for 0 values: a row with a text alone is enough.
    if (static_cast<size_t>(timeIndex) >= configData->ConfigValue.size()) return StringExtension::ToInt(configData->StringValue);
    return configData->ConfigValue[static_cast<size_t>(timeIndex)].ToInt();
}

int ConfigQueries::ExploreTime(int timeIndex, const ConfigData*& configData) const {
    return ValueOrString("ExploreTime", timeIndex, configData);
}

int ConfigQueries::MaxExploreTimeIndex() const {
    const ConfigData* row = GetConfigData("ExploreTime");
    // This is the count, not the last list position. Passed to ExploreTime it selects StringValue,
    // so indexes 0 up to and including this number have distinct sources.
    return HasConfigValues(row, "ExploreTime", 0) ? static_cast<int>(row->ConfigValue.size()) : 0;
}

int ConfigQueries::ExploreFormationMin(const ConfigData*& configData) const {
    return FirstConfigInt("ExploreMin", configData);
}

int ConfigQueries::ExploreTimeBuff(int timeIndex, const ConfigData*& configData) const {
    return ValueOrString("ExploreTimeBuff", timeIndex, configData);
}

int ConfigQueries::ExploreConditioBuff(int satisfyCount, const ConfigData*& configData) const {
    // One satisfied condition reads value 0 and three read value 2. None would give position -1,
    // which ValueOrString logs as an error, so it is answered here with the row still handed out.
    if (satisfyCount == 0) {
        configData = GetConfigData("ExploreExtraBuff");
        return 0;
    }
    return ValueOrString("ExploreExtraBuff", satisfyCount - 1, configData);
}

float ConfigQueries::LobbyBubbleSpeechHolding(const ConfigData*& configData) const {
    configData = GetConfigData("LobbyBubbleSpeechTime");
    // Takes the float itself rather than ToInt, so a fraction such as 2.5 is kept.
    return HasConfigValues(configData, "LobbyBubbleSpeechTime", 1) ? configData->ConfigValue[0].Value : 0.0f;
}

float ConfigQueries::LobbyBubbleSpeechLeaving(const ConfigData*& configData) const {
    configData = GetConfigData("LobbyBubbleSpeechPeriod");
    return HasConfigValues(configData, "LobbyBubbleSpeechPeriod", 1) ? configData->ConfigValue[0].Value : 0.0f;
}
