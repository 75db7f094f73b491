/*
 * Feeds the same texts to nlohmann's parser, through ReferenceParse, and to the readers under test
 * (JSONNode, FromJSONText, ParseRecordList), then compares verdicts, contents and, where the
 * message is part of the contract, error texts. Contents are compared as written JSON, so one
 * string comparison covers a whole record, table or tree. Row is the record read in these
 * comparisons, and its texts double as node texts. The other tests work on JSONNode alone: which
 * handles see a change, when linked documents are freed, and how large a document grows under
 * repeated changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/BuildPaths.h"
#include "platform/RecordMapping.h"

// The parser behind nodes and tables must read every text as nlohmann's
// parser reads it: these cases compare the two on the corners where parsers
// usually part ways.

using platform::JSONNode;

namespace {

struct Inner {
    int A = 0;
    int B = 0;
    BRACKWEN_FIELDS(A, B)
};

struct Row {
    int I = 7;
    int64_t L = 0;
    double D = 0;
    float F = 0;
    bool Flag = false;
    std::string S = "default";
    std::vector<int> V{1};
    Inner Sub;
    std::map<std::string, int> M;
    std::optional<int> O;
    JSONNode N;
    BRACKWEN_FIELDS(I, L, D, F, Flag, S, V, Sub, M, O, N)
};

// Every entry must be a text the reference parser takes, since both tests that use the list assert
// it; text that is not JSON belongs in the malformed cases. An entry may still fail as a record.
// The large numbers sit on edges: 16777217 is 2^24 + 1 and 9007199254740993 is 2^53 + 1, the first
// whole numbers a float and a double cannot hold, and 9223372036854775808 is one past INT64_MAX.
const char* const kRowTexts[] = {
    "{}",
    R"({"I":null,"L":null,"D":null,"S":null,"V":null,"Sub":null,"M":null,"O":null,"N":null})",
    R"({"I":"x"})",
    R"({"I":1.5})",
    R"({"I":"12","D":"1.25","Flag":"TRUE","S":12})",
    R"({"I":16777217,"F":16777217,"D":16777217})",
    R"({"L":9007199254740993,"D":9007199254740993})",
    R"({"L":9223372036854775807})",
    R"({"L":9223372036854775808})",
    R"({"L":-9223372036854775808})",
    R"({"L":18446744073709551616})",
    R"({"I":-0,"D":-0,"S":-0.0,"N":-0.0})",
    R"({"D":1e-400,"S":1E2})",
    R"({"\u0049":5,"S":"\u00e9\ud83d\ude00"})",
    R"({"M":{"한글":1,"\u0000":2},"N":{"ключ":[1,{"x":null}]}})",
    R"({"I":1,"I":2})",
    R"({"I":"bad","I":2})",
    R"({"I":2,"I":"bad"})",
    R"({"I":2,"I":null})",
    R"({"S":"a","S":null})",
    R"({"Sub":{"A":1},"Sub":{"B":2}})",
    R"({"Sub":{"A":1,"A":3}})",
    R"({"M":{"k":1,"k":"x"}})",
    R"({"M":{"k":"x","k":1}})",
    R"({"M":{"k":1,"j":2,"k":3}})",
    R"({"N":{"a":1,"b":2,"a":3}})",
    R"({"V":[1,2],"V":null})",
    R"({"O":3,"O":null})",
    R"({"unknown":1,"unknown":{"deep":[1,2]},"I":3})",
    R"({"I":2147483648})",
    "\xEF\xBB\xBF{\"I\":3}",
    R"([1,2])",
    R"("text")",
};

// What nlohmann's parser and reader make of a text.
struct Reference {
    bool Parsed = false;
    std::string Error;
    // Ordered, so members stay in the order of the text and the written forms can be compared as
    // plain strings.
    nlohmann::ordered_json Json;
};

// The callers look at Parsed before they use Json. Error carries the message that FromJSONText and
// ParseRecordList are expected to repeat word for word.
Reference ReferenceParse(std::string_view text) {
    Reference out;
    out.Parsed = platform::mapping::ParseForMapping(text, out.Json, &out.Error);
    return out;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each text is read as a single record and then, doubled into an array, as a table of two rows.
// The expected side walks the tree nlohmann built with the same record reader, so a difference
// points at the parsing and not at the rules for converting fields.
TEST(JsonCornersTest, RecordReadsMatchTheReferenceReader) {
    for (const char* text : kRowTexts) {
        const Reference reference = ReferenceParse(text);
        ASSERT_TRUE(reference.Parsed) << text;

        Row expected;
        std::string expectedError;
        const bool expectedOk =
            platform::ReadRecord(platform::NlohmannReader<nlohmann::ordered_json>(reference.Json), expected, &expectedError);
        Row row;
        std::string error;
        const bool ok = platform::FromJSONText(text, row, &error);
        EXPECT_EQ(ok, expectedOk) << text;
        // Only a successful read compares the fields. After a failed one the message alone is
        // compared, so this test says nothing about what a half-read row holds.
        if (expectedOk) EXPECT_EQ(platform::ToJSONText(row), platform::ToJSONText(expected)) << text;
        else EXPECT_EQ(error, expectedError) << text;

        // The same record as a table row.
        const std::string table = "[" + std::string(text) + "," + std::string(text) + "]";
        const Reference tableReference = ReferenceParse(table);
        // A text can be fine alone and broken inside an array. The entry that starts with a byte
        // order mark is one: the mark is skipped at the start of a text, but after the opening
        // bracket it is a stray character.
        if (!tableReference.Parsed) {
            std::vector<Row> rows;
            auto list = platform::ParseRecordList(table, rows);
            EXPECT_FALSE(list.Ok) << table;
            EXPECT_EQ(list.Error, tableReference.Error) << table;
            continue;
        }
        std::vector<Row> expectedRows;
        std::vector<Row> rows;
        auto expectedList = platform::ReadRecordList(platform::NlohmannReader<nlohmann::ordered_json>(tableReference.Json), expectedRows);
        auto list = platform::ParseRecordList(table, rows);
        EXPECT_EQ(list.Ok, expectedList.Ok) << table;
        // The counts are compared apart from the rows, so a reader that builds the right rows but
        // reports them wrongly is caught too.
        EXPECT_EQ(list.Appended, expectedList.Appended) << table;
        EXPECT_EQ(list.Skipped, expectedList.Skipped) << table;
        EXPECT_EQ(list.Error, expectedList.Error) << table;
        EXPECT_EQ(platform::ToJSONText(rows), platform::ToJSONText(expectedRows)) << table;
    }
}

TEST(JsonCornersTest, NodeReadsMatchTheReferenceParser) {
    const std::string nested512 = std::string(512, '[') + std::string(512, ']');
    // The explicit length of 8 keeps the NUL after the seven characters of {"a":1}; built from the
    // bare literal, the string would stop before it. The reference parser takes a NUL as the end
    // of input, so the text has to be accepted.
    const std::string nul("{\"a\":1}\0", 8);
    std::vector<std::string> texts(std::begin(kRowTexts), std::end(kRowTexts));
    // Objects of about a record's size, a key repeated at both ends.
    for (int members : {2, 16, 17, 40}) {
        std::string text = "{";
        // Writes members - 1 different keys, and the line below repeats k0 as the last entry. For
        // members = 2 the result is {"k0":0,"k0":"last"}; for 17 it is k0 to k15 and then k0
        // again.
        for (int i = 0; i + 1 < members; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        texts.push_back(text + "\"k0\":\"last\"}");
    }
    for (const std::string& text : {std::string("-0"), std::string("[-0.0,0.0,1.0,1e20,1.5e-7,123456789012345678901234567890]"),
                                   std::string(R"({"z":1,"a":2,"z":{"q":[]},"m":null})"), nested512, nul,
                                   std::string(R"(["\u0000\u001f\u007f\/"])")})
        texts.push_back(text);
    for (const std::string& text : texts) {
        const Reference reference = ReferenceParse(text);
        ASSERT_TRUE(reference.Parsed) << text;
        JSONNode node;
        // Filled beforehand so that the check for an empty string below proves that a successful
        // parse clears the message.
        std::string error = "unset";
        EXPECT_TRUE(JSONNode::TryParse(text, node, &error)) << text;
        EXPECT_TRUE(error.empty()) << text;
        // dump() tells integers from doubles, so this compares kinds too; a node
        // keeps integers beyond int64_t as doubles.
        EXPECT_EQ(node.ToJson().dump(), JSONNode::FromJson(reference.Json).ToJson().dump()) << text;
        EXPECT_EQ(node.ToString(), JSONNode::FromJson(reference.Json).ToString()) << text;
        if (reference.Json.is_object()) {
            std::vector<std::string> keys;
            for (auto it = reference.Json.begin(); it != reference.Json.end(); ++it) keys.push_back(it.key());
            // Compared as a list, so a key in the wrong place or listed twice fails as surely as a
            // missing one.
            EXPECT_EQ(node.Keys(), keys) << text;
        }
    }
    JSONNode big = JSONNode::Parse("[9223372036854775807,9223372036854775808,-9223372036854775809]");
    EXPECT_TRUE(big[0].IsInteger());
    EXPECT_EQ(big[0].AsLong(), INT64_MAX);
    EXPECT_FALSE(big[1].IsInteger()) << "beyond int64_t a number is kept as a double";
    // As a double this number is 2^63, one more than int64_t can hold. AsLong has to stop at the
    // limit, because a plain C++ conversion of an out-of-range double is undefined.
    EXPECT_EQ(big[1].AsLong(), INT64_MAX);
    EXPECT_FALSE(big[2].IsInteger());
    // -9223372036854775809 rounds to -2^63 as a double, which is INT64_MIN itself, so the value
    // reads back as the limit although the node is no integer.
    EXPECT_EQ(big[2].AsLong(), INT64_MIN);
}

// Each refused text goes through three readers with different duties. The node becomes an empty
// object, the row keeps its values, and the list keeps its length. The row and list messages must
// equal the reference's, while the node's message only has to be there.
TEST(JsonCornersTest, MalformedTextIsRefusedAsTheReferenceRefusesIt) {
    const std::string deep513 = std::string(513, '[') + std::string(513, ']');
    // Despite its length this fails at the second brace, where an object needs a key, so it tests
    // the refusal and not the depth limit.
    const std::string deep2000 = std::string(2000, '{') ;
    const std::string cases[] = {
        R"({"I":5,"S":"tr)",
        R"([{"I":1},{"I":2})",
        "{\"S\":\"\xC3\x28\"}",
        "{\"S\":\"\xED\xA0\x80\"}",
        R"({"S":"\ud800"})",
        "{\"S\":\"a\x01\"}",
        "[{\"S\":1},{\"S\xFF\":1}]",
        "[{\"S\":1},{\"\x1F\":1}]",
        "{\"S\":\"a\tb\"}",
        R"({"D":1e400})",
        R"({"I":01})",
        R"({"I":1,})",
        R"({"I":1} {"I":2})",
        deep2000,
    };
    for (const std::string& text : cases) {
        const Reference reference = ReferenceParse(text);
        ASSERT_FALSE(reference.Parsed) << text;

        // Starts with a member so that the Count check below shows the old content is gone.
        JSONNode node = JSONNode::Parse(R"({"kept":1})");
        std::string error;
        EXPECT_FALSE(JSONNode::TryParse(text, node, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(node.IsObject());
        EXPECT_EQ(node.Count(), 0);

        Row row;
        row.I = 42;
        std::string rowError;
        EXPECT_FALSE(platform::FromJSONText(text, row, &rowError)) << text;
        EXPECT_EQ(rowError, reference.Error);
        EXPECT_EQ(row.I, 42) << "a refused text changes nothing";

        std::vector<Row> rows(2);
        auto list = platform::ParseRecordList(text, rows);
        EXPECT_FALSE(list.Ok) << text;
        EXPECT_EQ(list.Error, reference.Error);
        // Some refused tables begin with whole rows, such as [{"I":1},{"I":2} with no closing
        // bracket. Those rows must not stay appended, so the two rows from before are all that is
        // left.
        EXPECT_EQ(rows.size(), 2u);
    }

    // Nodes refuse nesting past 512 levels; tables take it as the reference does.
    JSONNode node;
    std::string error;
    EXPECT_FALSE(JSONNode::TryParse(deep513, node, &error));
    EXPECT_EQ(error, "nesting deeper than 512 levels");
    // Cutting the first and the last character from the 1026 leaves 512 opening and 512 closing
    // brackets, the deepest text a node takes.
    EXPECT_TRUE(JSONNode::TryParse(deep513.substr(1, 1024), node));
    // Row has no field x, so the 1500 nested arrays are stepped over. The row must still be read,
    // although the text is nested about three times deeper than a node allows.
    const std::string deepRow = "[{\"I\":3,\"x\":" + std::string(1500, '[') + std::string(1500, ']') + "}]";
    std::vector<Row> rows;
    auto list = platform::ParseRecordList(deepRow, rows);
    EXPECT_TRUE(list.Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].I, 3);
}

TEST(JsonCornersTest, ParsedSampleTextsWriteBackAsBefore) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(BRACKWEN_SOURCE_DIR) / "content" / "sample"))
        if (entry.path().extension() == ".json") texts.emplace_back(entry.path().string(), ReadText(entry.path()));
    // Without this bound a moved or emptied sample folder would leave the test passing on the
    // built answer alone.
    ASSERT_GT(texts.size(), 10u);
    std::string answer = R"({"esperList":[)";
    // std::to_string writes six decimals, so i = 1 gives 0.370000. The node has to write it back
    // in the short form the reference writer uses, not as it stood in the text.
    for (int i = 0; i < 50; ++i)
        answer += (i ? "," : "") + std::string(R"({"esperId":"esper-)") + std::to_string(i) + R"(","tid":)" + std::to_string(100000 + i) +
                  R"(,"isLock":true,"rate":)" + std::to_string(i * 0.37) + R"(,"skillLevel":[1,2,3],"name":"이름 \"q\" \\ \/ \n"})";
    // 9007199254740993 is 2^53 + 1 and would come back as 9007199254740992 if it passed through a
    // double; -0.0 has to keep its sign.
    answer += R"(],"userInfo":{"nickname":"Ärger","gold":9007199254740993,"exp":-0.0,"flags":[true,false,null]}})";
    texts.emplace_back("answer", answer);
    for (const auto& [name, text] : texts) {
        const Reference reference = ReferenceParse(text);
        ASSERT_TRUE(reference.Parsed) << name;
        const JSONNode node = JSONNode::Parse(text);
        const JSONNode expected = JSONNode::FromJson(reference.Json);
        EXPECT_EQ(node.ToString(), expected.ToString()) << name;
        EXPECT_EQ(node.ToString(2), expected.ToString(2)) << name;
        // Compares with nlohmann's own writer, without FromJson in between to hide a shared
        // mistake. It holds only while the samples contain no integer from 2^63 to 2^64 - 1, which
        // a node keeps as a double and nlohmann writes as an integer.
        EXPECT_EQ(node.ToString(), reference.Json.dump()) << name;
        EXPECT_EQ(JSONNode::Parse(node.ToString()).ToString(), node.ToString()) << name;
        EXPECT_EQ(node.Clone().ToString(), node.ToString()) << name;
    }
}

TEST(JsonCornersTest, ValuesPutIntoATreeStayShared) {
    JSONNode body = JSONNode::NewObject();
    JSONNode list = JSONNode::NewArray();
    // The order matters: list is put in while still empty and filled afterwards through its own
    // handle, so the 1 can reach body only if both refer to the same array.
    body.Set("list", list);
    list.Add(1);
    EXPECT_EQ(body.ToString(), R"({"list":[1]})") << "a value held elsewhere is linked, not copied";
    EXPECT_TRUE(body["list"].SameAs(list));

    JSONNode parsed = JSONNode::Parse(R"({"a":{"x":1},"b":2})");
    // Members a and c now name one object. The y set through a therefore shows under c as well,
    // and so does the removal of x further down.
    parsed.Set("c", parsed["a"]);
    parsed["a"].Set("y", 3);
    EXPECT_EQ(parsed.ToString(), R"({"a":{"x":1,"y":3},"b":2,"c":{"x":1,"y":3}})");
    JSONNode old = parsed["b"];
    // Set changes what the member b refers to and not the value that was there, so the handle old
    // still reads 2.
    parsed.Set("b", "new");
    EXPECT_EQ(old.AsInt(), 2) << "a replaced value stays as its holder knew it";
    EXPECT_EQ(parsed["b"].Value(), "new");

    // Taken before x is removed, and expected to keep it: a clone shares nothing with its source,
    // though both of its members a and c carry the content.
    JSONNode copy = parsed.Clone();
    parsed["a"].Remove("x");
    EXPECT_EQ(copy.ToString(), R"({"a":{"x":1,"y":3},"b":"new","c":{"x":1,"y":3}})");
    EXPECT_EQ(parsed["c"].ToString(), R"({"y":3})");
    EXPECT_FALSE(parsed["a"].Set("loop", parsed)) << "a tree cannot hold itself";
}

// Documents that link each other would keep each other alive once their
// handles are gone: a list rebuilt from a stored one and put back, the stored
// one put into a list that it holds, or a ring through a third document.
TEST(JsonCornersTest, DocumentsLinkedToEachOtherAreFreedWithTheirHandles) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture. The handles
        // passed in are an object with an array under "7", an empty array and an empty object, in
        // that order; a new case has to use Set and Add to match.
        void (*build)(JSONNode& a, JSONNode& b, JSONNode& c);
    };
    const Case cases[] = {
        {"rebuilt and put back",
         [](JSONNode& logs, JSONNode& log, JSONNode&) {
             log.Add(1);
             // The rows added here come from the document of logs, so when log is put back under
             // "7", each document would need the other.
             for (const JSONNode& earlier : logs["7"].Children()) log.Add(earlier);
             logs.Set("7", log);
         }},
        {"each holds the other",
         [](JSONNode& a, JSONNode& b, JSONNode&) {
             a.Set("b", b);
             b.Add(a);
         }},
        {"a ring through a third",
         [](JSONNode& a, JSONNode& b, JSONNode& c) {
             a.Set("b", b);
             b.Add(c);
             c.Set("a", a);
         }},
        {"a child of one put into the other's child",
         [](JSONNode& a, JSONNode& b, JSONNode&) {
             // Here the link starts below the top: b takes the array inside a, that array takes b,
             // and an object inside b takes a.
             b.Add(a["7"]);
             JSONNode inner = JSONNode::NewObject();
             b.Add(inner);
             a["7"].Add(b);
             inner.Set("again", a);
         }},
    };
    for (const Case& c : cases) {
        // Declared outside the block so that they outlive the handles; a weak pointer does not
        // keep its document alive itself.
        std::weak_ptr<const JSONNode::Data> first, second, third;
        std::string written;
        {
            JSONNode a = JSONNode::Parse(R"({"7":[{"n":2},{"n":3}]})");
            JSONNode b = JSONNode::NewArray();
            JSONNode d = JSONNode::NewObject();
            c.build(a, b, d);
            first = a.Look().Document()->weak_from_this();
            second = b.Look().Document()->weak_from_this();
            third = d.Look().Document()->weak_from_this();
            // Written while the links are in place, which also requires that walking the tree
            // comes to an end.
            written = a.ToString();
        }
        EXPECT_TRUE(first.expired() && second.expired() && third.expired()) << c.what;
        EXPECT_FALSE(written.empty()) << c.what;
    }

    // The stored list rebuilt and put back reads as it was built.
    JSONNode logs = JSONNode::Parse(R"({"7":[{"n":2},{"n":3}]})");
    JSONNode log = JSONNode::NewArray();
    log.Add(JSONNode::Parse(R"({"n":1})"));
    for (const JSONNode& earlier : logs["7"].Children()) log.Add(earlier);
    logs.Set("7", log);
    EXPECT_EQ(logs.ToString(), R"({"7":[{"n":1},{"n":2},{"n":3}]})");
    // Where no ring can form, a value put in stays shared.
    JSONNode body = JSONNode::NewObject();
    JSONNode list = JSONNode::NewArray();
    body.Set("list", list);
    // logs holds no link back to list or body, so the row can be linked without closing a ring.
    list.Add(logs["7"][0]);
    EXPECT_TRUE(body["list"].SameAs(list));
    EXPECT_EQ(body.ToString(), R"({"list":[{"n":1}]})");
}

// Objects side by side in an array share their keys' bytes and skip the check
// for a repeated key when they match the last object's keys.
TEST(JsonCornersTest, ObjectsSideBySideReadAsTheReferenceReadsThem) {
    // The first text opens its second object with the same keys as the object before, a and b, and
    // then repeats a: having matched so far must not hide the repeat. The third text uses ab, cd,
    // c and a, keys that begin alike but differ in length, and an empty key that is repeated.
    const char* const texts[] = {
        R"([{"a":1,"b":2},{"a":3,"b":4,"a":5},{"a":6,"b":7},{"b":8,"a":9},{"a":1},{"a":1,"b":2,"c":3}])",
        R"([{"a":1,"a":2},{"a":3,"a":4},{"a":5,"b":6}])",
        R"([{"ab":1,"cd":2},{"ab":1,"c":2},{"a":1,"cd":2},{"":0,"":1}])",
        R"([{"x":{"a":1,"b":2},"y":[{"a":1,"b":2},{"a":2,"b":3,"b":4}]},{"x":{"a":5,"b":6},"y":[{"a":1,"b":2,"b":5}]}])",
        R"([{"kA":1,"kA":2},{"kA":3,"kA":4}])",
    };
    for (const char* text : texts) {
        const Reference reference = ReferenceParse(text);
        ASSERT_TRUE(reference.Parsed) << text;
        EXPECT_EQ(JSONNode::Parse(text).ToJson().dump(), JSONNode::FromJson(reference.Json).ToJson().dump()) << text;
    }
    // Changing one object leaves the keys of its neighbours as they were.
    JSONNode rows = JSONNode::Parse(R"([{"a":1,"b":2},{"a":3,"b":4},{"a":5,"b":6}])");
    // The three rows begin with the same keys and then change in different ways: one loses a key,
    // one gets a new value under an old key, one gains a key. A change made to a shared key list
    // would show up in a neighbour.
    rows[1].Remove("a");
    rows[0].Set("a", 9);
    rows[2].Set("c", 7);
    EXPECT_EQ(rows.ToString(), R"([{"a":9,"b":2},{"b":4},{"a":5,"b":6,"c":7}])");
    // The extra parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ(rows[2].Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

// A whole text is checked token by token while its node fills: each case is
// taken or refused as the reference parser takes or refuses it, and a refused
// text leaves the node it was parsed into as an empty object.
TEST(JsonCornersTest, TokensAreTakenAndRefusedAsTheReferenceDoes) {
    std::string wide = "[";
    for (int i = 0; i < 700; ++i) wide += std::to_string(i) + ",";
    wide += "{\"k\":[\"" + std::string(40, 'x') + "\\n\"]}]";
    // At 70000 bytes the key is longer than a 16-bit length can count.
    const std::string longKey = "{\"" + std::string(70000, 'k') + "\":1,\"a\":2}";
    const std::string cases[] = {
        "5", "-0", "\"x\"", "true", " null ", "[]", "{}", "[[],{}]",
        "[1\"a\"]", "[truex]", "[true\"a\"]", "[nul]", "[1.]", "[-]", "[.5]", "[1e]", "[1e+]", "[-01]", "[1.5e3x]",
        "[\"a\"x]", "[1 2]", "[1:2]", "{\"a\" 1}", "{\"a\":}", "{1:2}", "{\"a\":1,}", "[1,]", "[,1]", "[1}", "{\"a\":1]",
        "[1] 2", "[1]]", "{\"a\":1}}", "[\"\\x\"]", "[\"\\u12\"]", "[\"\\ud800\\u0041\"]", "[\"\\udc00\"]",
        R"({"\ud83d\ude00":"\u00e9\n\t\"\\\/"})",
        R"([{"a":1},{"\u0061":2},{"a":3}])",
        R"([{"a\"b":1},{"a\"b":2},{"a":3,"b":4}])",
        R"([{"a":1,"b":2},{"a":1,"b":2,"a":3},{"a":4,"b":5}])",
        "[18446744073709551615,-9223372036854775808,-9223372036854775809,1E2,1e-400,0.1e1,-0.0]",
        "[12345678901234567890,1234567890123456789,-1234567890123456789]",
        wide, longKey,
    };
    for (const std::string& text : cases) {
        const Reference reference = ReferenceParse(text);
        JSONNode node = JSONNode::Parse(R"({"kept":1})");
        std::string error;
        // The expected verdict comes from the reference, so texts to take and texts to refuse can
        // stand in one list. The refusal message is only checked for being there, not for its
        // wording.
        EXPECT_EQ(JSONNode::TryParse(text, node, &error), reference.Parsed) << text;
        if (!reference.Parsed) {
            EXPECT_FALSE(error.empty()) << text;
            EXPECT_TRUE(node.IsObject()) << text;
            EXPECT_EQ(node.Count(), 0) << text;
            continue;
        }
        EXPECT_EQ(node.ToJson().dump(), JSONNode::FromJson(reference.Json).ToJson().dump()) << text;
        EXPECT_EQ(node.ToString(), JSONNode::FromJson(reference.Json).ToString()) << text;
    }
    // A string ending at the very end of the text, and the text cut inside a string or an escape.
    for (const std::string& text : {std::string("\"abc\""), std::string("[\"ab"), std::string("[\"a\\"), std::string("{\"a\":\"\\u00")}) {
        JSONNode node;
        EXPECT_EQ(JSONNode::TryParse(text, node), ReferenceParse(text).Parsed) << text;
    }
}

TEST(JsonCornersTest, BytesAfterTheTextAreNeverRead) {
    // A text is read where it lies when it can be: the bytes after it in
    // memory (here a longer text it is cut from) change nothing, whether it
    // ends at a page's end or well inside one.
    struct Case {
        const char* text;
        const char* after;
    };
    // In some pairs, reading on would turn a refusal into a success: [1 followed by ] would become
    // a whole array. In others the text is complete, and the bytes after it would add a member,
    // lengthen a token or leave a stray character.
    const Case cases[] = {
        {R"({"a":1})", "23,\"b\":4}"},
        {R"(["ab"])", "cd\"]"},
        {R"(["a\"b"])", "\\\"c\"]"},
        {R"({"k":true})", "x"},
        {R"([[1,2],{"k":"v"}])", "\"\"\"\""},
        {R"({"a":1,"a":2})", "\\u0041"},
        {R"([1.5])", "e10]"},
        {R"(["a"] )", "\"x"},
        {R"([1)", "]"},
        {R"({"a":"b)", "\"}"},
        {R"(["}])", "\"]"},
        {R"([{"a}":1},{"a})", "\":1}]"},
    };
    constexpr size_t kPAGE = 4096;
    std::vector<char> pages(3 * kPAGE);
    // Rounds the address two pages in down to a page boundary. More than one page of the buffer
    // then lies before the boundary and at least one after it, wherever the vector starts. With
    // data at 0x1010 the sum is 0x3010 and the boundary 0x3000.
    char* const pageEnd = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(pages.data()) + 2 * kPAGE) / kPAGE * kPAGE);
    for (const Case& c : cases) {
        const std::string text = c.text;
        const Reference reference = ReferenceParse(text);
        const std::string whole = text + c.after;
        for (const size_t gap : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{200}}) {
            char* at = pageEnd - gap - text.size();
            // Copies no more of the following bytes than fit before the boundary. With gap 0 the
            // text ends right at the boundary and nothing follows it but the zeros of the buffer;
            // with gap 1 only the first following byte is there.
            std::memcpy(at, whole.data(), std::min(whole.size(), text.size() + gap));
            JSONNode node;
            EXPECT_EQ(JSONNode::TryParse(std::string_view(at, text.size()), node), reference.Parsed) << text << " gap " << gap;
            if (reference.Parsed) {
                EXPECT_EQ(node.ToString(), JSONNode::FromJson(reference.Json).ToString()) << text << " gap " << gap;
            }
        }
    }
}

TEST(JsonCornersTest, BigTablesReadWindowByWindowAsAWhole) {
    // Rows whose texts hold brackets, commas and quotes, past a few windows' worth.
    std::string rows;
    int count = 0;
    while (rows.size() < 100000) {
        if (count) rows += ",\n ";
        // Brackets, commas, an escaped quote and a closing backslash pair inside strings: a reader
        // that looks for the end of a row by its brackets must know when it is inside a string.
        rows += R"({"I":)" + std::to_string(count) + R"(,"S":"a,]\"[{},\\","V":[1,[2,{"x":"]"}]],"N":{"k":[",",{}]}})";
        // At counts 7, 1007 and so on, adds rows with a wrong type or a repeated key, elements
        // that are no objects, and a string of backslashes right before its closing quote.
        if (count % 1000 == 7) rows += R"(,{"I":"bad"},5,{"I":1,"I":2},"}{",{"S":"\\\\}"})";
        ++count;
    }
    const std::string good = "  [" + rows + "]\n";
    const std::string cases[] = {
        good,
        "[" + rows + ",]",
        "[" + rows + "",
        "[" + rows + "]]",
        "[" + rows + "}",
        "[" + rows + R"(,{"S":"\\\\\\\"]},"}])",
        "[" + rows + "] x",
        "[" + rows + R"(,{"I":1}})" + "]",
        "[" + rows + R"(,{"L":18446744073709551616}])",
        "[" + rows + R"(,{"S":"\ud800"}])",
        "[" + rows + ",,{}]",
        "[" + rows + R"(,{"S":"unclosed}, {"I":1}])",
        "\xEF\xBB\xBF[" + rows + "]",
        // Raw UTF-8 and control characters, in values read, keys and values stepped over.
        "[" + rows + ",{\"S\":\"\xF0\x9F\x98\x80 \x7F\",\"M\":{\"\xED\x95\x9C\":1},\"Z\":[\"\xC3\xA9\"]}]",
        "[" + rows + ",{\"S\":\"\xC3\x28\"}]",
        "[" + rows + ",{\"S\":\"\xF0\x9F\x98\"}]",
        "[" + rows + ",{\"\xC0\x80\":1}]",
        "[" + rows + ",{\"Z\":[{\"k\":\"\xED\xA0\x80\"}]}]",
        "[" + rows + ",{\"S\":\"a\tb\"}]",
        "[" + rows + ",{\"Z\":\"a\\n\x1F\"}]",
        "[" + rows + ",\xC3\xA9]",
    };
    // If the common rows were themselves malformed, every case would be refused and the
    // comparisons below would prove little.
    ASSERT_TRUE(ReferenceParse(good).Parsed);
    // Windows down to a byte, so rows and strings are cut anywhere; a row
    // longer than its window is read from a longer one.
    for (const std::string& text : cases) {
        const Reference reference = ReferenceParse(text);
        // Both lists start with one row, so the comparison also shows that rows are added behind
        // it and that a refused text leaves it alone.
        std::vector<Row> expected(1);
        platform::RecordListResult expectedList;
        if (reference.Parsed) expectedList = platform::ReadRecordList(platform::NlohmannReader<nlohmann::ordered_json>(reference.Json), expected);
        else expectedList.Error = reference.Error;
        const std::string expectedText = platform::ToJSONText(expected);
        // A window of 1 is shorter than any row, 300 holds a few rows, and 4096 holds many. The
        // result must not depend on the choice.
        for (const size_t window : {size_t{1}, size_t{300}, size_t{4096}}) {
            std::vector<Row> read(1);
            auto list = platform::ParseRecordList(text, read, window);
            // The texts are over 100000 bytes long and most differ near their end, so the window
            // and the last 40 characters are enough to name a failure.
            const std::string head = std::to_string(window) + ": " + text.substr(text.size() - 40);
            EXPECT_EQ(list.Ok, expectedList.Ok) << head;
            EXPECT_EQ(list.Appended, expectedList.Appended) << head;
            EXPECT_EQ(list.Skipped, expectedList.Skipped) << head;
            EXPECT_EQ(list.Error, expectedList.Error) << head;
            EXPECT_EQ(read.size(), expected.size()) << head;
            // Compared as a bool so that a failure does not print two very long texts.
            EXPECT_TRUE(platform::ToJSONText(read) == expectedText) << head;
        }
    }
}

// The first loop makes 40000 replacements. If each left its old value behind, the slots would
// number in the tens of thousands, far past the bound checked below.
TEST(JsonCornersTest, AKeptNodeChangedOftenStaysSmall) {
    JSONNode state = JSONNode::Parse(R"({"frame":0,"name":"start","list":[]})");
    for (int i = 0; i < 20000; ++i) {
        state.Set("frame", i);
        state.Set("name", "frame " + std::to_string(i));
    }
    EXPECT_EQ(state.ToString(), R"({"frame":19999,"name":"frame 19999","list":[]})");
    EXPECT_LT(state.Look().Document()->Slots.size(), 2048u) << "replaced values are let go";

    // A value shared inside the tree stays shared however often the tree changes.
    JSONNode shared = JSONNode::Parse(R"({"a":{"x":1},"b":0})");
    shared.Set("c", shared["a"]);
    // Many replacements next to the shared object: whatever is tidied away meanwhile, a and c must
    // still be one object when y is set.
    for (int i = 0; i < 5000; ++i) shared.Set("b", i);
    shared["a"].Set("y", 2);
    EXPECT_EQ(shared.ToString(), R"({"a":{"x":1,"y":2},"b":4999,"c":{"x":1,"y":2}})");

    // A child handle kept elsewhere keeps the document as it was for that child.
    JSONNode list = state["list"];
    for (int i = 0; i < 5000; ++i) state.Set("frame", i);
    // The handle was taken before the 5000 changes, and what is added through it must still arrive
    // in the tree.
    list.Add(1);
    EXPECT_EQ(state["list"].ToString(), "[1]");
}

// Doubles are written with the reference writer's layout: plain notation for decimal exponents
// from -4 to 15, scientific with a signed two-digit exponent beyond.
TEST(JsonCornersTest, DoublesWriteAsTheReferenceWriterDoes) {
    // 1e14 to 1e16 and 0.0001 with 0.00001 lie around the points where the notation changes. The
    // list also has the largest finite double, the smallest positive one, both zeros, and 0.1 +
    // 0.2, which needs 17 digits.
    const double values[] = {0.0001, 0.00001, 1e15, 1e14, 1e16, 123.456, 5.0, -0.0, 0.0, -2.5e-7, 1.7976931348623157e308,
                             4.9e-324, 0.1 + 0.2, 12345678901234.5};
    for (double value : values) {
        const std::string expected = nlohmann::ordered_json(value).dump();
        // The value goes in as the reference's text, so reading and writing must both be exact.
        // 5.0 has to come back as 5.0, which also shows it was not turned into an integer.
        EXPECT_EQ(JSONNode::Parse("[" + expected + "]").ToString(), "[" + expected + "]") << value;
    }
}
