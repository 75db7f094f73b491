/*
 * These tests cover reading the config table, where a row holds a list of numbers and one text
 * under a key. The fixture loads a shared set of rows before each test, and some tests then load a
 * table of their own over it. Values are read by position and target type through
 * GetConfigDataValue, or through named accessors that know their row. A value that can't be read
 * comes back as zero, with the reason in a ConfigValueError when the caller passes one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/data/tables/TableFixture.h"
#include "engine/core/Log.h"

namespace {

using kKIND = ConfigValueError::kKIND;

class ConfigTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The rows are chosen for their edges: fractions and negatives in Three, no numbers at all
        // in Word and Blank, values too large for an int or a byte in Big, and equal number pairs
        // in rows 12 and 13 to show which one a scan takes.
        LoadBundles({{kCONFIG, R"([
            {"Index": 1, "ConfigKey": "Three", "ConfigValue": [{"Value": 1.9}, {"Value": -2.7}, {"Value": 3}], "StringValue": "12"},
            {"Index": 2, "ConfigKey": "Frac", "ConfigValue": [{"Value": 5}], "StringValue": "2.9"},
            {"Index": 3, "ConfigKey": "Word", "StringValue": "abc"},
            {"Index": 4, "ConfigKey": "Blank"},
            {"Index": 5, "ConfigKey": "Big", "ConfigValue": [{"Value": 3000000000}, {"Value": 300}, {"Value": -1}, {"Value": 255}, {"Value": 0.1}]},
            {"Index": 6, "ConfigKey": "Id", "ConfigValue": [{"Value": 16777217}]},
            {"Index": 7, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": 1730}]},
            {"Index": 8, "ConfigKey": "ExploreTime", "ConfigValue": [{"Value": 240}, {"Value": 480}, {"Value": 720}], "StringValue": "1440"},
            {"Index": 9, "ConfigKey": "ExploreExtraBuff", "ConfigValue": [{"Value": 300}], "StringValue": "x"},
            {"Index": 10, "ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 16777217}, {"Value": 999}]},
            {"Index": 11, "ConfigKey": "Book_FaceChip_01", "ConfigValue": [{"Value": 10101.9}, {"Value": 3}], "StringValue": "HP_PER_LEVEL"},
            {"Index": 12, "ConfigKey": "Grow_1", "ConfigValue": [{"Value": 4}, {"Value": 2}], "StringValue": "HP_PER_LEVEL"},
            {"Index": 13, "ConfigKey": "", "ConfigValue": [{"Value": 4}, {"Value": 2}]}
        ])"}});
    }
};

// A type without a conversion, used to reach the NotSupported error, whose message carries the
// type's name.
struct Meters {};

// With n numbers in a row, positions 1 to n read them, n + 1 reads the text, and others are out of
// range. Three has three numbers, so 4 gives its text, 12, and 5 fails. Word has none, so position
// 1 is already its text.
TEST_F(ConfigTest, PositionsCountFromOneAndOnePastTheValuesIsTheText) {
    struct Case {
        const char* Key;
        int Index;
        int Expected;
        kKIND Error;
    };
    const Case cases[] = {
        {"Three", 1, 1, kKIND::None},      // truncated toward zero
        {"Three", 2, -2, kKIND::None},
        {"Three", 3, 3, kKIND::None},
        {"Three", 4, 12, kKIND::None},     // StringValue
        {"Frac", 2, 2, kKIND::None},       // "2.9" read as a float, then truncated
        {"Three", 0, 0, kKIND::OutOfRange},
        {"Three", 5, 0, kKIND::OutOfRange},
        {"Three", -1, 0, kKIND::OutOfRange},
        {"Word", 1, 0, kKIND::InvalidFloatString},
        {"Blank", 1, 0, kKIND::InvalidFloatString},
        {"Blank", 2, 0, kKIND::OutOfRange},
        {"Missing", 1, 0, kKIND::None},    // no row: the zero value, no error
        {"Missing", 9, 0, kKIND::None},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case lets the count below start from zero, so one failure must
        // log exactly one error and a missing row none.
        engine::LogCapture log;
        ConfigValueError error;
        EXPECT_EQ(Tables().GetConfigDataValue<int>(c.Key, c.Index, &error), c.Expected) << c.Key << " " << c.Index;
        EXPECT_EQ(error.Kind, c.Error) << c.Key << " " << c.Index;
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), c.Error == kKIND::None ? 0 : 1) << c.Key << " " << c.Index;
    }
}

TEST_F(ConfigTest, ErrorTexts) {
    ConfigValueError error;
    Tables().GetConfigDataValue<int>("Word", 1, &error);
    EXPECT_EQ(error.Message, "Invalid float string: abc");
    Tables().GetConfigDataValue<int>("Blank", 1, &error);
    EXPECT_EQ(error.Message, "Invalid float string: ");

    Tables().GetConfigDataValue<int>("Big", 1, &error);
    EXPECT_EQ(error.Kind, kKIND::Overflow);
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    // How the number after "value=" is written is left open.
    EXPECT_EQ(error.Message.rfind("[GetConfigDataValue] 변환 중 Overflow 발생. configKey=Big, index=1, targetType=Int32, value=", 0), 0u)
        << error.Message;
    EXPECT_FALSE(error.Cause.empty());

    Tables().GetConfigDataValue<Meters>("Three", 1, &error);
    EXPECT_EQ(error.Kind, kKIND::NotSupported);
    EXPECT_EQ(error.Message, "Type Meters is not supported.");
}

TEST_F(ConfigTest, ConversionsByTargetType) {
    ConfigValueError error;
    // 3000000000 is above the int limit of 2147483647 but fits 64 bits, so the entry that
    // overflows as an int is read whole here.
    EXPECT_EQ(Tables().GetConfigDataValue<int64_t>("Big", 1), 3000000000LL);
    EXPECT_EQ(Tables().GetConfigDataValue<uint8_t>("Big", 4), 255);
    // Out of range values give 0 and do not wrap: 300 would wrap to 44 in a byte, and -1 below
    // would wrap to 255.
    EXPECT_EQ(Tables().GetConfigDataValue<uint8_t>("Big", 2, &error), 0);
    EXPECT_EQ(error.Kind, kKIND::Overflow);
    EXPECT_NE(error.Message.find("targetType=Byte"), std::string::npos);
    // Cleared so that the Overflow checked next must come from the second call.
    error = {};
    EXPECT_EQ(Tables().GetConfigDataValue<uint8_t>("Big", 3, &error), 0);
    EXPECT_EQ(error.Kind, kKIND::Overflow);
    // Floats are the stored value; doubles widen it.
    EXPECT_EQ(Tables().GetConfigDataValue<float>("Big", 5), 0.1f);
    EXPECT_EQ(Tables().GetConfigDataValue<double>("Big", 5), static_cast<double>(0.1f));
    EXPECT_EQ(Tables().GetConfigDataValue<float>("Frac", 2), 2.9f);
}

TEST_F(ConfigTest, IntegersBeyondTheFloatsPrecisionStayExact) {
    const ConfigData* id = Tables().GetConfigData("Id");
    ASSERT_NE(id, nullptr);
    // 16777217 is 2^24 + 1, the first whole number a float can't hold, so the float field rounds
    // to 16777216. ToInt still gives the exact number, and int reads must go the same way.
    EXPECT_EQ(id->ConfigValue[0].Value, 16777216.0f);
    EXPECT_EQ(id->ConfigValue[0].ToInt(), 16777217);
    EXPECT_EQ(Tables().GetConfigDataValue<int>("Id", 1), 16777217);
}

// The value is read as hours and minutes in one number: 1730 is 17 h 30 min, or 63000 seconds,
// which makes 63000000 ms.
TEST_F(ConfigTest, ResetTime) {
    struct Case {
        float Value;
        int64_t Msec;
    };
    for (const Case& c : {Case{500, 18000000}, Case{1730, 63000000}, Case{0, 0}}) {
        LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": )" + std::to_string(c.Value) + "}]}]"}});
        int64_t msec = -1;
        EXPECT_NE(Tables().ResetTime(msec), nullptr);
        EXPECT_EQ(msec, c.Msec) << c.Value;
    }
    LoadBundles({});
    // Starting from -1 shows that the accessor writes 0 itself when the row is missing.
    int64_t msec = -1;
    EXPECT_EQ(Tables().ResetTime(msec), nullptr);
    EXPECT_EQ(msec, 0);
}

TEST_F(ConfigTest, ExploreAccessorsReadValuesThenTheText) {
    const ConfigData* row = nullptr;
    // Indexes count from 0 here, unlike in GetConfigDataValue. 0 to 2 are the three numbers, 3 is
    // the text 1440, and 7 is held to that last choice, which is why the highest index is 3.
    EXPECT_EQ(Tables().ExploreTime(0, row), 240);
    EXPECT_EQ(row, Tables().GetConfigData("ExploreTime"));
    EXPECT_EQ(Tables().ExploreTime(2, row), 720);
    EXPECT_EQ(Tables().ExploreTime(3, row), 1440);
    EXPECT_EQ(Tables().ExploreTime(7, row), 1440);
    EXPECT_EQ(Tables().MaxExploreTimeIndex(), 3);
    // For this accessor index 0 means no buff, and the row's first number answers to index 1.
    EXPECT_EQ(Tables().ExploreConditioBuff(0, row), 0);
    EXPECT_EQ(Tables().ExploreConditioBuff(1, row), 300);
    EXPECT_EQ(Tables().ExploreConditioBuff(2, row), 0); // the text is not an integer
}

TEST_F(ConfigTest, NamedAccessorsOnMissingOrShortRowsGiveZerosAndOneError) {
    engine::LogCapture log;
    // A pointer that is not null and is never followed, so the null below must have been written
    // by the accessor.
    const ConfigData* row = reinterpret_cast<const ConfigData*>(1);
    EXPECT_EQ(Tables().GuideMaxStack(row), 0);
    EXPECT_EQ(row, nullptr);
    EXPECT_EQ(Tables().GuideMaxStack(row), 0);
    // Two calls on the same missing row leave a single message.
    EXPECT_EQ(log.CountContaining("Item_MaxStack_Guide is missing"), 1);
    EXPECT_EQ(Tables().ExploreTimeBuff(0, row), 0);
    EXPECT_EQ(Tables().LobbyBubbleSpeechHolding(row), 0.0f);

    // MaxStamina holds two values where three are read; the integers it has are exact.
    int item = -1, having = -1, max = -1;
    EXPECT_FALSE(Tables().MaxStamina(item, having, max));
    // A row that is too short is not used in part: item stays 0 although its number is there.
    EXPECT_EQ(item, 0);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(log.CountContaining("MaxStamina holds 2 values, 3 are read"), 1);
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 16777217}, {"Value": 999}, {"Value": 120}]}])"}});
    EXPECT_TRUE(Tables().MaxStamina(item, having, max));
    EXPECT_EQ(item, 16777217);
    EXPECT_EQ(having, 999);
    EXPECT_EQ(max, 120);
}

TEST_F(ConfigTest, ScansByTextAndByValue) {
    std::vector<int> group;
    for (const ConfigData* row : Tables().GetConfigDataList("HP_PER_LEVEL")) group.push_back(row->Index);
    EXPECT_EQ(group, (std::vector<int>{11, 12}));
    EXPECT_TRUE(Tables().GetConfigDataList("").empty());
    EXPECT_EQ(Tables().GetConfigKeyData(""), nullptr);

    ASSERT_NE(Tables().GetBookFaceLimitConfigData(10101), nullptr);
    // The row stores 10101.9, so the fraction is dropped before comparing. The value 4 opens rows
    // 12 and 13 and still finds nothing, so a matching number alone is not enough.
    EXPECT_EQ(Tables().GetBookFaceLimitConfigData(10101)->Index, 11);
    EXPECT_EQ(Tables().GetBookFaceLimitConfigData(4), nullptr);

    ASSERT_NE(Tables().GetConfigData(4, 2), nullptr);
    // Rows 12 and 13 both hold 4 and 2, and the first is taken. The order counts, as 2 and 4 find
    // nothing.
    EXPECT_EQ(Tables().GetConfigData(4, 2)->Index, 12);
    EXPECT_EQ(Tables().GetConfigData(2, 4), nullptr);
}

} // namespace
