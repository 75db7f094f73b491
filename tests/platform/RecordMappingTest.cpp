#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/RecordMapping.h"

using platform::JSONNode;

namespace {

enum class kRANK { None = 0, Low = 1, Mid = 2, High = 3, Top = 4, Best = 5 };

struct VoiceInfo {
    std::string Path;
    float Volume = 1.0f;
    BRACKWEN_FIELDS(Path, Volume)
};

struct BaseRecord {
    int Index = 0;
    kRANK Rank = kRANK::None;
};

struct SampleRecord : BaseRecord {
    std::string Name = "unnamed";
    int64_t OpenDate = 0;
    double Rate = 0;
    bool IsOpen = false;
    uint8_t Slot = 0;
    std::vector<int> Values;
    VoiceInfo Voice;
    std::vector<VoiceInfo> Extra;
    std::map<int, std::string> Labels;
    tsl::ordered_map<std::string, int> Counts;
    std::map<kRANK, int> PerRank;
    std::optional<int> Limit;
    std::shared_ptr<VoiceInfo> Alt;
    JSONNode Raw;
    int class_ = 0;
    BRACKWEN_FIELDS(Index, Name, Rank, OpenDate, Rate, IsOpen, Slot, Values, Voice, Extra, Labels, Counts, PerRank,
                    Limit, Alt, Raw, class_)
};

SampleRecord FilledRecord() {
    SampleRecord r;
    r.Index = 1001;
    r.Name = "한글 name";
    r.Rank = kRANK::Best;
    r.OpenDate = 1700000000000123; // beyond a double's exact integers
    r.Rate = 0.25;
    r.IsOpen = true;
    r.Slot = 200;
    r.Values = {3, -1, 7};
    r.Voice = {"sound/a", 0.1f};
    r.Extra = {{"x", 0.5f}, {"y", 2.0f}};
    r.Labels = {{2, "two"}, {10, "ten"}};
    r.Counts.insert({"zeta", 1});
    r.Counts.insert({"alpha", 2});
    r.PerRank = {{kRANK::High, 3}};
    r.Limit = 4;
    r.Alt = std::make_shared<VoiceInfo>(VoiceInfo{"alt", 0.75f});
    r.Raw = JSONNode::Parse(R"({"kept":[1,"as",true]})");
    r.class_ = 2;
    return r;
}

void ExpectSame(const SampleRecord& a, const SampleRecord& b) {
    EXPECT_EQ(a.Index, b.Index);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Rank, b.Rank);
    EXPECT_EQ(a.OpenDate, b.OpenDate);
    EXPECT_EQ(a.Rate, b.Rate);
    EXPECT_EQ(a.IsOpen, b.IsOpen);
    EXPECT_EQ(a.Slot, b.Slot);
    EXPECT_EQ(a.Values, b.Values);
    EXPECT_EQ(a.Voice.Path, b.Voice.Path);
    EXPECT_EQ(a.Voice.Volume, b.Voice.Volume);
    ASSERT_EQ(a.Extra.size(), b.Extra.size());
    for (size_t i = 0; i < a.Extra.size(); ++i) EXPECT_EQ(a.Extra[i].Path, b.Extra[i].Path);
    EXPECT_EQ(a.Labels, b.Labels);
    using Pairs = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Pairs(a.Counts.begin(), a.Counts.end()), Pairs(b.Counts.begin(), b.Counts.end()));
    EXPECT_EQ(a.PerRank, b.PerRank);
    EXPECT_EQ(a.Limit, b.Limit);
    ASSERT_EQ(a.Alt == nullptr, b.Alt == nullptr);
    if (a.Alt) {
        EXPECT_EQ(a.Alt->Volume, b.Alt->Volume);
    }
    EXPECT_EQ(a.Raw.ToString(), b.Raw.ToString());
    EXPECT_EQ(a.class_, b.class_);
}

// A record read again and again, as the player store reads its lists.
struct ReusedRecord {
    std::vector<int> Room;
    std::vector<int> Preset{7, 8};
    std::string Name = "unnamed";
    VoiceInfo Voice;
    // Not mapped, and still set back.
    int Unlisted = 9;
    BRACKWEN_FIELDS(Room, Preset, Name, Voice)
};

// Wider than the records that look a key up by comparing names.
struct WideRow {
    int F0 = 0, F1 = 0, F2 = -1, F3 = 0, F4 = 0, F5 = 0, F6 = 0, F7 = 0, F8 = 0, F9 = 0, F10 = 0, F11 = 0;
    int F12 = 0, F13 = 0, F14 = 0, F15 = 0, F16 = 0, F17 = 0, F18 = 0, F19 = 0, F20 = 0, F21 = 0, F22 = 0;
    int F23 = 0, F24 = 0, F25 = 0, F26 = 0, F27 = 0, F28 = 0, F29 = 0, F30 = 0, F31 = 0, F32 = 0, F33 = 0;
    BRACKWEN_FIELDS(F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18, F19, F20,
                    F21, F22, F23, F24, F25, F26, F27, F28, F29, F30, F31, F32, F33)
};
static_assert(WideRow::BrackwenFieldNames().size() > platform::mapping::kSCANNED_FIELDS);

// Names of every length the key comparison treats apart.
struct NameLengths {
    int a = 0, bc = 0, def = 0, ghij = 0, klmno = 0, pqrstuv = 0, OpenDate = 0, OpenDates = 0;
    int abcdefghijklmno = 0, abcdefghijklmnop = 0, abcdefghijklmnopq = 0, abcdefghijklmnopqrstuvwx = 0;
    int abcdefghijklmnopqrstuvwxy = 0, abcdefghijklmnopqrstuvwxyzABCDEFG = 0;
    BRACKWEN_FIELDS(a, bc, def, ghij, klmno, pqrstuv, OpenDate, OpenDates, abcdefghijklmno, abcdefghijklmnop,
                    abcdefghijklmnopq, abcdefghijklmnopqrstuvwx, abcdefghijklmnopqrstuvwxy, abcdefghijklmnopqrstuvwxyzABCDEFG)
};

// Lists of a type inside the elements of a list of the same type.
struct TreeRow {
    int Id = 0;
    std::vector<TreeRow> Kids;
    std::vector<int> Tags;
    BRACKWEN_FIELDS(Id, Kids, Tags)
};

std::string Shape(const TreeRow& row) {
    std::string out = std::to_string(row.Id);
    for (int tag : row.Tags) out += "#" + std::to_string(tag);
    if (!row.Kids.empty()) {
        out += "(";
        for (const TreeRow& kid : row.Kids) out += Shape(kid) + " ";
        out += ")";
    }
    return out;
}

} // namespace

TEST(RecordMappingTest, NestedListsOfOneTypeReadWholeAndAFailedOneLeavesTheNextRowsRight) {
    const std::string text =
        R"([{"Id":1,"Tags":[1,2],"Kids":[{"Id":2,"Kids":[{"Id":3,"Tags":[3]}]},{"Id":4}]},)"
        R"({"Id":5,"Kids":[{"Id":6,"Kids":[{"Id":"bad"}]}]},)"
        R"({"Id":7,"Tags":[7,7,7],"Kids":[{"Id":8,"Tags":[8]}]}])";
    for (size_t window : {size_t{1}, size_t{40}, platform::TableText::kWINDOW_BYTES}) {
        std::vector<TreeRow> rows;
        const auto result = platform::ParseRecordList(text, rows, window);
        EXPECT_TRUE(result.Ok);
        EXPECT_EQ(result.Skipped, 1u) << window;
        EXPECT_NE(result.Error.find("Kids[0].Kids[0].Id"), std::string::npos) << result.Error;
        ASSERT_EQ(rows.size(), 2u) << window;
        EXPECT_EQ(Shape(rows[0]), "1#1#2(2(3#3 ) 4 )");
        EXPECT_EQ(Shape(rows[1]), "7#7#7#7(8#8 )");
    }
}

TEST(RecordMappingTest, ResetRecordGivesTheDefaultsAndKeepsTheListsRoom) {
    ReusedRecord record;
    record.Room.assign(40, 1);
    record.Preset = {1, 2, 3};
    record.Name = "a name far too long to sit inside the string itself";
    record.Voice = {"sound/b", 0.5f};
    record.Unlisted = 1;
    const int* room = record.Room.data();
    const size_t capacity = record.Room.capacity();
    platform::ResetRecord(record);
    EXPECT_TRUE(record.Room.empty());
    EXPECT_EQ(record.Room.capacity(), capacity);
    EXPECT_EQ(record.Preset, (std::vector<int>{7, 8}));
    EXPECT_EQ(record.Name, "unnamed");
    EXPECT_EQ(record.Voice.Path, "");
    EXPECT_EQ(record.Voice.Volume, 1.0f);
    EXPECT_EQ(record.Unlisted, 9);

    // The next read fills the same room.
    ASSERT_TRUE(platform::ReadRecord(platform::NodeReader(JSONNode::Parse(R"({"Room":[4,5,6],"Name":"next"})")), record));
    EXPECT_EQ(record.Room, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(record.Room.data(), room);
    EXPECT_EQ(record.Preset, (std::vector<int>{7, 8}));
    EXPECT_EQ(record.Name, "next");

    SampleRecord sample = FilledRecord();
    platform::ResetRecord(sample);
    ExpectSame(sample, SampleRecord{});
}

TEST(RecordMappingTest, RecordRoundTripsThroughItsFieldList) {
    SampleRecord original = FilledRecord();
    JSONNode node = platform::ToJSON(original);
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"Index", "Name", "Rank", "OpenDate", "Rate", "IsOpen", "Slot",
                                                     "Values", "Voice", "Extra", "Labels", "Counts", "PerRank",
                                                     "Limit", "Alt", "Raw", "class"}));
    EXPECT_EQ(node["Rank"].AsInt(), 5);
    EXPECT_EQ(node["Voice"].ToString(), R"({"Path":"sound/a","Volume":0.1})");
    EXPECT_EQ(node["Labels"].ToString(), R"({"2":"two","10":"ten"})");
    EXPECT_EQ(node["Counts"].ToString(), R"({"zeta":1,"alpha":2})");

    const std::string text = node.ToString();
    // Through the node model, and straight from text through the other reader.
    SampleRecord fromNode;
    std::string error;
    ASSERT_TRUE(platform::FromJSON(JSONNode::Parse(text), fromNode, &error)) << error;
    ExpectSame(fromNode, original);
    SampleRecord fromText;
    ASSERT_TRUE(platform::FromJSONText(text, fromText, &error)) << error;
    ExpectSame(fromText, original);
    EXPECT_EQ(platform::ToJSONText(fromText), text);
}

// The shortest text of a float near the top of its range reads, as a double,
// beyond the float range: such values are written in full.
TEST(RecordMappingTest, FloatsReadBackExactlyAcrossTheirRange) {
    const float kCASES[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::nextafter(std::numeric_limits<float>::max(), 0.0f), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), -0.0f, 0.1f, 16777217.0f, 3.4e38f};
    for (float value : kCASES) {
        const std::string text = platform::ToJSONText(VoiceInfo{"v", value});
        for (bool throughNode : {false, true}) {
            VoiceInfo back{"", 1.0f};
            std::string error;
            const bool read = throughNode ? platform::FromJSON(JSONNode::Parse(text), back, &error)
                                          : platform::FromJSONText(text, back, &error);
            ASSERT_TRUE(read) << text << ": " << error;
            EXPECT_EQ(back.Volume, value) << text;
            EXPECT_EQ(std::signbit(back.Volume), std::signbit(value)) << text;
        }
    }
    // Short texts stay short.
    EXPECT_EQ(platform::ToJSONText(VoiceInfo{"v", 0.1f}), R"({"Path":"v","Volume":0.1})");
}

TEST(RecordMappingTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto record = platform::MapJSON<SampleRecord>(JSONNode::Parse(R"({"Index":7,"Unknown":{"deep":[1]}})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Index, 7);
    EXPECT_EQ(record->Name, "unnamed");
    EXPECT_EQ(record->Rank, kRANK::None);
    EXPECT_EQ(record->Voice.Volume, 1.0f) << "an absent nested record keeps its defaults";
    EXPECT_FALSE(record->Limit);
    EXPECT_EQ(record->Alt, nullptr);
    EXPECT_TRUE(record->Raw.IsNone());

    // Null clears texts and resets optionals; numbers keep their defaults.
    SampleRecord target = FilledRecord();
    ASSERT_TRUE(platform::FromJSON(JSONNode::Parse(R"({"Name":null,"Limit":null,"Index":null,"Alt":null})"), target));
    EXPECT_EQ(target.Name, "");
    EXPECT_FALSE(target.Limit);
    EXPECT_EQ(target.Index, 1001);
    EXPECT_EQ(target.Alt, nullptr);
}

TEST(RecordMappingTest, LenientScalarReads) {
    struct Case {
        const char* Json;
        std::function<bool(const SampleRecord&)> Check;
    };
    const Case cases[] = {
        {R"({"Index":"12"})", [](auto& r) { return r.Index == 12; }},
        {R"({"Index":3.0})", [](auto& r) { return r.Index == 3; }},
        {R"({"IsOpen":1})", [](auto& r) { return r.IsOpen; }},
        {R"({"IsOpen":"True"})", [](auto& r) { return r.IsOpen; }},
        {R"({"Name":42})", [](auto& r) { return r.Name == "42"; }},
        {R"({"Name":true})", [](auto& r) { return r.Name == "True"; }},
        {R"({"Rate":"2.5"})", [](auto& r) { return r.Rate == 2.5; }},
        {R"({"Rank":4})", [](auto& r) { return r.Rank == kRANK::Top; }},
        {R"({"OpenDate":"1700000000000123"})", [](auto& r) { return r.OpenDate == 1700000000000123; }},
        {R"({"Labels":{"-3":"neg"}})", [](auto& r) { return r.Labels.at(-3) == "neg"; }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto record = platform::MapJSON<SampleRecord>(JSONNode::Parse(c.Json), &error);
        ASSERT_TRUE(record) << c.Json << ": " << error;
        EXPECT_TRUE(c.Check(*record)) << c.Json;
    }
}

TEST(RecordMappingTest, MismatchFailsWithThePathAndLeavesTheRecordAsItWas) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Index":"abc"})", "field 'Index'"},
        {R"({"Index":1.5})", "field 'Index'"},
        {R"({"Index":3000000000})", "field 'Index'"},
        {R"({"Slot":256})", "field 'Slot'"},
        {R"({"IsOpen":"yes"})", "field 'IsOpen'"},
        {R"({"Name":{"a":1}})", "field 'Name'"},
        {R"({"Values":[1,"x"]})", "field 'Values[1]'"},
        {R"({"Values":{"a":1}})", "field 'Values'"},
        {R"({"Voice":{"Volume":"loud"}})", "field 'Voice.Volume'"},
        {R"({"Voice":[1]})", "field 'Voice'"},
        {R"({"Extra":[{}, {"Path":[1]}]})", "field 'Extra[1].Path'"},
        {R"({"Labels":{"x":"a"}})", "field 'Labels'"},
        {R"({"Labels":{"1":[5]}})", "field 'Labels.1'"},
        {R"({"Rate":1e300,"Voice":{"Volume":1e300}})", "field 'Voice.Volume'"},
    };
    for (auto [json, path] : cases) {
        SampleRecord record = FilledRecord();
        std::string error;
        EXPECT_FALSE(platform::FromJSON(JSONNode::Parse(json), record, &error)) << json;
        EXPECT_NE(error.find(path), std::string::npos) << json << " gave: " << error;
        ExpectSame(record, FilledRecord());
        EXPECT_FALSE(platform::MapJSON<SampleRecord>(JSONNode::Parse(json))) << json;
    }
}

TEST(RecordMappingTest, MalformedTextGivesAnErrorNotAPartialRecord) {
    for (std::string_view text : {R"({"Index":5,"Name":)", R"({"Index":5} trailing)", R"({"Index":5,})"}) {
        SampleRecord record = FilledRecord();
        std::string error;
        EXPECT_FALSE(platform::FromJSONText(text, record, &error)) << text;
        EXPECT_FALSE(error.empty());
        ExpectSame(record, FilledRecord());

        std::vector<SampleRecord> rows(1);
        auto result = platform::ParseRecordList(text, rows);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Error.empty());
        EXPECT_EQ(rows.size(), 1u);
    }
}

TEST(RecordMappingTest, TableTextMapsEachElementOnItsOwn) {
    std::vector<SampleRecord> rows;
    auto result = platform::ParseRecordList(
        R"([{"Index":1},{"Index":2,"Name":"b"},5,{"Index":"bad"},{"Index":4,"Voice":{"Path":"p"}}])", rows);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Appended, 3u);
    EXPECT_EQ(result.Skipped, 2u);
    EXPECT_NE(result.Error.find("element 2"), std::string::npos) << result.Error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "unnamed") << "a row does not inherit from the one before";
    EXPECT_EQ(rows[1].Name, "b");
    EXPECT_EQ(rows[2].Index, 4);
    EXPECT_EQ(rows[2].Voice.Path, "p");

    rows.clear();
    EXPECT_TRUE(platform::ParseRecordList("", rows).Ok);
    EXPECT_TRUE(platform::ParseRecordList("[]", rows).Ok);
    EXPECT_TRUE(rows.empty());
    auto notArray = platform::ParseRecordList(R"({"Index":1})", rows);
    EXPECT_FALSE(notArray.Ok);
    EXPECT_TRUE(rows.empty());
}

// A key is its field's name only when every byte and the length agree, for
// names of one byte to more than two words, by the expected field's name and
// by the search over all names.
TEST(RecordMappingTest, KeysMatchFieldNamesByEveryByte) {
    constexpr auto kNames = NameLengths::BrackwenFieldNames();
    for (size_t field = 0; field < kNames.size(); ++field) {
        const std::string name(kNames[field]);
        // The key sits in a longer buffer, as keys do in a text.
        const std::string buffer = "\"" + name + "\":0," + name + "x";
        const std::string_view key(buffer.data() + 1, name.size());
        EXPECT_TRUE(platform::mapping::IsNameOf<NameLengths>(field, key)) << name;
        EXPECT_EQ(platform::mapping::FindField<NameLengths>(key), field) << name;
        for (size_t at = 0; at < name.size(); ++at) {
            std::string changed = buffer;
            changed[1 + at] ^= 0x20;
            const std::string_view other(changed.data() + 1, name.size());
            EXPECT_FALSE(platform::mapping::IsNameOf<NameLengths>(field, other)) << name << " changed at " << at;
            EXPECT_EQ(platform::mapping::FindField<NameLengths>(other), kNames.size()) << name << " changed at " << at;
        }
        EXPECT_FALSE(platform::mapping::IsNameOf<NameLengths>(field, std::string_view(buffer.data() + 1, name.size() - 1))) << name;
        EXPECT_FALSE(platform::mapping::IsNameOf<NameLengths>(field, std::string_view(buffer.data() + 1, name.size() + 1))) << name;
    }
    // Read through a table, a key of each length finds its field.
    std::string row = "{";
    for (size_t field = 0; field < kNames.size(); ++field)
        row += (field ? ",\"" : "\"") + std::string(kNames[field]) + "\":" + std::to_string(field + 1);
    row += "}";
    std::vector<NameLengths> rows;
    ASSERT_EQ(platform::ParseRecordList("[" + row + "]", rows).Appended, 1u);
    EXPECT_EQ(rows[0].a, 1);
    EXPECT_EQ(rows[0].OpenDates, 8);
    EXPECT_EQ(rows[0].abcdefghijklmnopq, 11);
    EXPECT_EQ(rows[0].abcdefghijklmnopqrstuvwxyzABCDEFG, 14);
}

// A record of a few fields finds a key by comparing names, a wide one through
// a hash; both take keys in any order, skip unknown ones (also those as long
// as a field's name) and read integers into floating-point fields as doubles do.
TEST(RecordMappingTest, KeysInAnyOrderFindTheirFieldsInSmallAndWideRecords) {
    const std::string small = R"({"Volume":123456789012345,"Pat_":"no","Extra":[1],"Path":"p/a"})";
    const std::string large = R"({"class":3,"Voice":{"Volume":-2},"Rat":1,"Rate":7,"Slot":9,"Index":5,"Name":"n","Rank":2})";
    const std::string wide = R"({"F33":33,"F0":100,"F32":32,"F3":"3","Fx":1,"F17":17,"F1":1})";
    auto checkSmall = [](const VoiceInfo& voice, const char* reader) {
        EXPECT_EQ(voice.Path, "p/a") << reader;
        EXPECT_EQ(voice.Volume, static_cast<float>(123456789012345.0)) << reader;
    };
    auto checkLarge = [](const SampleRecord& record, const char* reader) {
        EXPECT_EQ(record.class_, 3) << reader;
        EXPECT_EQ(record.Voice.Volume, -2.0f) << reader;
        EXPECT_EQ(record.Rate, 7.0) << reader;
        EXPECT_EQ(record.Slot, 9) << reader;
        EXPECT_EQ(record.Index, 5) << reader;
        EXPECT_EQ(record.Name, "n") << reader;
        EXPECT_EQ(record.Rank, kRANK::Mid) << reader;
    };
    auto checkWide = [](const WideRow& row, const char* reader) {
        EXPECT_EQ(row.F0, 100) << reader;
        EXPECT_EQ(row.F1, 1) << reader;
        EXPECT_EQ(row.F2, -1) << reader << ": a missing key keeps the default";
        EXPECT_EQ(row.F3, 3) << reader;
        EXPECT_EQ(row.F17, 17) << reader;
        EXPECT_EQ(row.F32, 32) << reader;
        EXPECT_EQ(row.F33, 33) << reader;
    };

    // Through a node, the tape and the table reader (two rows, so the second starts fresh).
    auto everyReader = []<typename T>(const std::string& text, auto check, T*) {
        auto fromNode = platform::MapJSON<T>(JSONNode::Parse(text));
        ASSERT_TRUE(fromNode) << text;
        check(*fromNode, "node");
        T fromTape;
        ASSERT_TRUE(platform::FromJSONText(text, fromTape)) << text;
        check(fromTape, "tape");
        std::vector<T> rows;
        ASSERT_EQ(platform::ParseRecordList("[" + text + "," + text + "]", rows).Appended, 2u) << text;
        for (const T& row : rows) check(row, "table");
    };
    everyReader(small, checkSmall, static_cast<VoiceInfo*>(nullptr));
    everyReader(large, checkLarge, static_cast<SampleRecord*>(nullptr));
    everyReader(wide, checkWide, static_cast<WideRow*>(nullptr));

    // A key given twice: the table takes its last value, as a node does, also
    // when the second comes where the order of the fields expects it.
    struct Repeat {
        const char* Text;
        int Index;
        std::string Name;
    };
    for (const Repeat& repeat : {
             Repeat{R"({"Index":1,"Name":"a","Index":2})", 2, "a"},
             Repeat{R"({"Name":"a","Rank":1,"Index":3,"Name":"b"})", 3, "b"},
             Repeat{R"({"Nope":0,"Index":4,"Index":5})", 5, "unnamed"},
             Repeat{R"({"Index":1,"Name":"a","Rank":1,"OpenDate":2,"Name":"c"})", 1, "c"},
         }) {
        std::vector<SampleRecord> rows;
        ASSERT_EQ(platform::ParseRecordList(std::string("[") + repeat.Text + "]", rows).Appended, 1u) << repeat.Text;
        EXPECT_EQ(rows[0].Index, repeat.Index) << repeat.Text;
        EXPECT_EQ(rows[0].Name, repeat.Name) << repeat.Text;
        auto fromNode = platform::MapJSON<SampleRecord>(JSONNode::Parse(repeat.Text));
        ASSERT_TRUE(fromNode) << repeat.Text;
        EXPECT_EQ(fromNode->Index, repeat.Index) << repeat.Text;
        EXPECT_EQ(fromNode->Name, repeat.Name) << repeat.Text;
    }
    std::vector<VoiceInfo> repeated;
    ASSERT_EQ(platform::ParseRecordList(R"([{"Path":"a","Volume":2,"Path":"b"}])", repeated).Appended, 1u);
    EXPECT_EQ(repeated[0].Path, "b");
}
