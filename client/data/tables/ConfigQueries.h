#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "client/data/tables/ConfigData.h"
#include "client/data/tables/TableQuery.h"
#include "client/foundation/core/SimpleTypeName.h"
#include "platform/Format.h"

// The queries of the configuration table.
class ConfigQueries : public TableQuery<ConfigQueries> {
public:
    const ConfigData* GetConfigData(const std::string& configKey) const;
    // The first row in table order with that non-empty key.
    const ConfigData* GetConfigKeyData(const std::string& compareString) const;
    // Every row whose non-empty StringValue equals the text, in table order.
    std::vector<const ConfigData*> GetConfigDataList(const std::string& compareString) const;
    // The first "Book_FaceChip" row whose first value is `index`.
    const ConfigData* GetBookFaceLimitConfigData(int index) const;
    // The first row whose first two values are `grade` and `type`.
    const ConfigData* GetConfigData(int grade, int type) const;

    // One value of a row: position 1 to n a number, n + 1 StringValue read as
    // a number; converted to int32_t, float, double, int64_t or uint8_t. A
    // missing key gives 0. A bad position, an unreadable text, an overflow or
    // another type gives 0 with the error logged and, when asked, described.
    // Integer results come from the number as written, so large ids are exact.
    template <typename T>
    T GetConfigDataValue(const std::string& configKey, int index, ConfigValueError* error = nullptr) const;

    // Named accessors. A row that is missing or holds fewer values than read
    // gives 0 for what it lacks, with one error in the log; the row (or null)
    // is handed out where the accessor has a row parameter.
    const ConfigData* ResetTime(int64_t& msec) const;
    bool Skill_MaxUp_01(int& skillLevel, int& maxLimit) const;
    bool Guide_MaxUp_01(int& minLimit, int& maxLimit) const;
    bool Gacha_Jump_Chance(int& fromRToSSR, int& fromSRToSSR, int& fromRToSR) const;
    bool Gacha_Pity_Regular(int& pity, int& pityMax) const;
    bool Gacha_Pity_Event(int& pity, int& pityMax) const;
    bool MaxStamina(int& itemId, int& havingMax, int& max) const;
    bool MaxStamina(int& max) const;
    bool MaxDungeonTicket(int& itemId, int& havingMax, int& max) const;
    int GuideMaxStack(const ConfigData*& configData) const;
    int ChipsetMaxStack(const ConfigData*& configData) const;
    // Value `timeIndex`; at or beyond the count, StringValue read as an integer.
    int ExploreTime(int timeIndex, const ConfigData*& configData) const;
    int MaxExploreTimeIndex() const;
    int ExploreFormationMin(const ConfigData*& configData) const;
    int ExploreTimeBuff(int timeIndex, const ConfigData*& configData) const;
    // 0 for no satisfied condition, else value satisfyCount - 1 (StringValue beyond the count).
    int ExploreConditioBuff(int satisfyCount, const ConfigData*& configData) const;
    float LobbyBubbleSpeechHolding(const ConfigData*& configData) const;
    float LobbyBubbleSpeechLeaving(const ConfigData*& configData) const;

private:
    // Whether the row is there with at least `count` values; an error (once per key) when not.
    bool HasConfigValues(const ConfigData* row, const char* configKey, size_t count) const;
    // The first values of the row as integers (all 0 when it lacks them).
    bool ReadConfigInts(const char* configKey, std::initializer_list<int*> outs) const;
    int FirstConfigInt(const char* configKey, const ConfigData*& configData) const;
    // Value `timeIndex`, or StringValue read as an integer beyond the count.
    int ValueOrString(const char* configKey, int timeIndex, const ConfigData*& configData) const;
    // The number of position `index` (from 1; n + 1 is StringValue); false with the error.
    bool ReadConfigNumber(const std::string& configKey, int index, double& number, bool& found,
                          ConfigValueError& error) const;
    static void ReportConfigError(ConfigValueError& error, ConfigValueError* out);
};

template <typename T>
T ConfigQueries::GetConfigDataValue(const std::string& configKey, int index, ConfigValueError* out) const {
    ConfigValueError error;
    double number = 0;
    bool found = false;
    if (!ReadConfigNumber(configKey, index, number, found, error)) {
        ReportConfigError(error, out);
        return T{};
    }
    if (!found) return T{};
    const auto overflow = [&](const char* typeName) {
        error.Kind = ConfigValueError::kKIND::Overflow;
        error.Cause = std::string("Value was either too large or too small for ") + typeName + ".";
        error.Message = platform::Format("[GetConfigDataValue] 변환 중 Overflow 발생. configKey={0}, index={1}, targetType={2}, value={3}",
                                         {configKey, index, std::string(typeName), static_cast<float>(number)});
        ReportConfigError(error, out);
        return T{};
    };
    if constexpr (std::is_same_v<T, int32_t>) {
        if (!std::isfinite(number)) return std::numeric_limits<int32_t>::min();
        if (number > 2147483647.0) return overflow("Int32");
        if (number < -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(number);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (!std::isfinite(number)) return std::numeric_limits<int64_t>::min();
        if (number >= 9223372036854775808.0) return overflow("Int64");
        if (number < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(number);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        // A negative number has no byte either: refused like one above 255.
        if (!(number < 256.0) || !(number > -1.0)) return overflow("Byte");
        return static_cast<uint8_t>(number);
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(number);
    } else if constexpr (std::is_same_v<T, double>) {
        // Widened from the stored float, as the table holds it.
        return static_cast<double>(static_cast<float>(number));
    } else {
        error.Kind = ConfigValueError::kKIND::NotSupported;
        error.Message = platform::Format("Type {0} is not supported.", {GetSimpleTypeName<T>()});
        ReportConfigError(error, out);
        return T{};
    }
}
