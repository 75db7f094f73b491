/*
 * Pins down how JSONNode reads, changes and writes JSON trees. Reading is lenient: a missing key,
 * a wrong kind or an index out of range gives a none node or a zero value, and none is distinct
 * from JSON null. Nodes are handles, so a child and its parent see each other's changes until
 * Clone() makes a separate tree. Many tests compare ToString() with an exact text, because that
 * checks content, kinds and member order at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <climits>

#include "platform/JSONNode.h"

using platform::JSONNode;
using platform::kJSON_TYPE;

TEST(JSONNodeTest, ReadingMissingKeysNeverInserts) {
    JSONNode node = JSONNode::Parse(R"({"a":1,"list":[1,2]})");
    EXPECT_TRUE(node["missing"].IsNone());
    // A lookup on a none node gives none again, so a chain of any depth needs no checks in
    // between.
    EXPECT_TRUE(node["missing"]["deeper"][3].IsNone());
    EXPECT_EQ(node["missing"].AsInt(), 0);
    EXPECT_EQ(node["missing"].Value(), "");
    EXPECT_FALSE(node["missing"].AsBool());
    EXPECT_TRUE(node["list"][5].IsNone());
    EXPECT_TRUE(node["a"]["x"].IsNone());
    EXPECT_FALSE(node.HasKey("missing"));
    // A write through a missing member has nowhere to go.
    EXPECT_FALSE(node["missing"].Set("x", 1));
    EXPECT_FALSE(node["missing"].Add(1));
    EXPECT_EQ(node.Count(), 2);
    // Comparing the whole text shows that neither the reads nor the refused writes left anything
    // behind.
    EXPECT_EQ(node.ToString(), R"({"a":1,"list":[1,2]})");
}

TEST(JSONNodeTest, RemoveTakesMemberOutAndKeepsTheRestInOrder) {
    JSONNode node = JSONNode::Parse(R"({"a":1,"data":{"x":[1,2]},"c":"t","d":null})");
    // The removed subtree stays usable through the returned node after it has left its parent.
    JSONNode data = node.Remove("data");
    EXPECT_EQ(data["x"][1].AsInt(), 2);
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(node.ToString(), R"({"a":1,"c":"t","d":null})");
    // Removing a key that is already gone returns none and changes nothing.
    EXPECT_TRUE(node.Remove("data").IsNone());
    EXPECT_EQ(node.Count(), 3);

    JSONNode removed = node.RemoveAt(0);
    EXPECT_EQ(removed.AsInt(), 1);
    EXPECT_EQ(node.ToString(), R"({"c":"t","d":null})");
}

TEST(JSONNodeTest, ChildHandlesShareTheTree) {
    JSONNode answer = JSONNode::Parse(R"({"userInfo":{"name":"n","connectList":[1]},"rest":0})");
    JSONNode info = answer["userInfo"];
    // The removal goes through info, yet it shows in the text of answer, because info refers to
    // the same tree and is not a copy.
    JSONNode list = info.Remove("connectList");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(answer.ToString(), R"({"userInfo":{"name":"n"},"rest":0})");

    JSONNode copy = answer.Clone();
    // The change is made one level down, so a clone that still shared its children would fail
    // here.
    copy["userInfo"].Set("name", "changed");
    EXPECT_EQ(answer["userInfo"]["name"].Value(), "n");
    EXPECT_EQ(copy["userInfo"]["name"].Value(), "changed");
}

TEST(JSONNodeTest, EmptyTextParsesToNodeWithoutMembers) {
    for (std::string_view text : {"", "  \n\t"}) {
        JSONNode node;
        // Filled beforehand to show that a successful parse clears the error.
        std::string error = "unset";
        EXPECT_TRUE(JSONNode::TryParse(text, node, &error));
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(node.IsObject());
        EXPECT_EQ(node.Count(), 0);
        EXPECT_TRUE(node["data"].IsNone());
        EXPECT_TRUE(node.Set("added", 1)) << "the empty node is writable";
    }
}

TEST(JSONNodeTest, MalformedTextGivesAnErrorAndAnEmptyNode) {
    // 100000 open brackets: nesting this deep has to come back as an ordinary parse error, not
    // exhaust the stack.
    const std::string deep(100000, '[');
    // Covers input that is cut off, text after a complete value, an unfinished literal, single
    // quotes, a byte that is not valid UTF-8 and a missing colon.
    for (std::string_view text : {std::string_view(R"({"a":)"), std::string_view("[1,2"), std::string_view(R"({"a":1}x)"),
                                  std::string_view("tru"), std::string_view("{'a':1}"), std::string_view("\"\xff\""),
                                  std::string_view(R"({"a" 1})"), std::string_view(deep)}) {
        JSONNode node;
        std::string error;
        EXPECT_FALSE(JSONNode::TryParse(text, node, &error)) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
        // After a failure the node is an empty object, not none, so callers can go on reading from
        // it.
        EXPECT_TRUE(node.IsObject());
        EXPECT_EQ(node.Count(), 0);
        EXPECT_EQ(JSONNode::Parse(text).Count(), 0);
    }
}

TEST(JSONNodeTest, LenientReadsOfEveryKind) {
    struct Case {
        const char* Json;
        int Int;
        int64_t Long;
        double Double;
        bool Bool;
        const char* Value;
    };
    // Fractions are cut toward zero, so -3.7 reads as -3. Values out of range are clamped: 1e10
    // gives INT_MAX and -1e30 gives LLONG_MIN. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so AsDouble() gives the value one lower while AsLong() stays exact. Strings are read
    // as numbers where possible, with blanks around them ignored. "TRUE" in quotes counts as true
    // but as the number 0.
    const Case cases[] = {
        {"12", 12, 12, 12, true, "12"},
        {"\"12\"", 12, 12, 12, true, "12"},
        {"\" 1.5 \"", 1, 1, 1.5, true, " 1.5 "},
        {"-3.7", -3, -3, -3.7, true, "-3.7"},
        {"1e10", INT_MAX, 10000000000LL, 1e10, true, "10000000000"},
        {"-1e30", INT_MIN, LLONG_MIN, -1e30, true, "-1E+30"},
        {"0.000012", 0, 0, 0.000012, true, "1.2E-05"},
        {"0.00012", 0, 0, 0.00012, true, "0.00012"},
        {"123.25", 123, 123, 123.25, true, "123.25"},
        {"9007199254740993", INT_MAX, 9007199254740993LL, 9007199254740992.0, true, "9007199254740993"},
        {"true", 1, 1, 1, true, "true"},
        {"false", 0, 0, 0, false, "false"},
        {"\"TRUE\"", 0, 0, 0, true, "TRUE"},
        {"\"abc\"", 0, 0, 0, false, "abc"},
        {"\"0\"", 0, 0, 0, false, "0"},
        {"null", 0, 0, 0, false, ""},
        {"[1]", 0, 0, 0, false, ""},
        {"{\"a\":1}", 0, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        JSONNode node = JSONNode::Parse(c.Json);
        EXPECT_EQ(node.AsInt(), c.Int) << c.Json;
        EXPECT_EQ(node.AsLong(), c.Long) << c.Json;
        EXPECT_DOUBLE_EQ(node.AsDouble(), c.Double) << c.Json;
        EXPECT_FLOAT_EQ(node.AsFloat(), static_cast<float>(c.Double)) << c.Json;
        EXPECT_EQ(node.AsBool(), c.Bool) << c.Json;
        // Value() returns a string unchanged, blanks included, and formats numbers itself: 0.00012
        // stays plain, while 0.000012 becomes 1.2E-05. Null, arrays and objects give an empty
        // text.
        EXPECT_EQ(node.Value(), c.Value) << c.Json;
    }
    EXPECT_TRUE(JSONNode::Parse("null").IsNull());
    EXPECT_FALSE(JSONNode::Parse("null").IsNone());
    EXPECT_FALSE(static_cast<bool>(JSONNode::Parse("null")));
    // Conversion to bool asks whether a value is present, not whether it is true: 0 converts to
    // true although AsBool() gives false for it.
    EXPECT_TRUE(static_cast<bool>(JSONNode::Parse("0")));
    EXPECT_TRUE(JSONNode::Parse("3").IsInteger());
    EXPECT_FALSE(JSONNode::Parse("3.0").IsInteger());
}

TEST(JSONNodeTest, ExplicitWritesAndCompactAndIndentedText) {
    JSONNode body = JSONNode::NewObject();
    body.Set("itemId", 5);
    body.Set("isFree", false);
    body.Set("name", "a\"b\n\x01");
    body.Set("rate", 1.5);
    // Written as 2.0 and not 2, so that the number is still not an integer when it is read back.
    body.Set("whole", 2.0);
    body.Set("time", int64_t{1700000000000123});
    JSONNode list = JSONNode::NewArray();
    list.Add("x");
    list.Add(JSONNode::NewNull());
    // A none node has no JSON form of its own, so it is written as null, just like the explicit
    // null before it.
    list.Add(JSONNode());
    list.Add(JSONNode::NewObject());
    body.Set("list", list);
    body.Set("itemId", 6); // replaced in place
    // The stray byte is replaced by U+FFFD when written, which keeps the output valid UTF-8.
    body.Set("broken", std::string("ok\xff"));

    EXPECT_EQ(body.ToString(), "{\"itemId\":6,\"isFree\":false,\"name\":\"a\\\"b\\n\\u0001\",\"rate\":1.5,"
                               "\"whole\":2.0,\"time\":1700000000000123,\"list\":[\"x\",null,null,{}],"
                               "\"broken\":\"ok\xEF\xBF\xBD\"}");

    JSONNode small = JSONNode::Parse(R"({"a":[1,{"b":true}],"e":[]})");
    // Each level adds two blanks, and an empty array stays on one line.
    EXPECT_EQ(small.ToString(2), "{\n  \"a\": [\n    1,\n    {\n      \"b\": true\n    }\n  ],\n  \"e\": []\n}");

    // What is written reads back the same.
    JSONNode reread = JSONNode::Parse(body.ToString());
    EXPECT_EQ(reread.ToString(), body.ToString());
    EXPECT_EQ(reread["time"].AsLong(), 1700000000000123);
    EXPECT_FALSE(reread["whole"].IsInteger());
    EXPECT_EQ(JSONNode().ToString(), "null");
}

// Texts are written in runs of plain bytes between the bytes that need more:
// each kind of byte, alone, at either end and between runs, in values and keys.
TEST(JSONNodeTest, EveryByteOfATextIsWrittenAsJsonWantsIt) {
    struct Case {
        std::string Text;
        std::string Written;
    };
    // Each byte that belongs to no valid sequence gets its own U+FFFD: the encoded surrogate ED A0
    // 80 gives three, the overlong C0 80 two, and the cut sequence at the end two. DEL is written
    // as it is. Some literals are split because a hex escape would otherwise swallow a following
    // letter such as a, b or c.
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"plain text ~ and DEL \x7F", "\"plain text ~ and DEL \x7F\""},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"back\\slash\\", R"("back\\slash\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("a\0b", 3) + "\x1F" "c\x01", R"("a\u0000b\u001fc\u0001")"},
        {"caf\xC3\xA9 \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80!", "\"caf\xC3\xA9 \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80!\""},
        {"\xFF" "a\xC3" "b\xED\xA0\x80" "c\xC0\x80", "\"\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"ends in a cut sequence \xE2\x82", "\"ends in a cut sequence \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        JSONNode node = JSONNode::NewObject();
        node.Set("v", c.Text);
        EXPECT_EQ(node.ToString(), "{\"v\":" + c.Written + "}") << c.Written;
        JSONNode keyed = JSONNode::NewObject();
        // Keys follow the same escaping as values, and the first case shows that an empty key is
        // allowed.
        keyed.Set(c.Text, 1);
        EXPECT_EQ(keyed.ToString(), "{" + c.Written + ":1}") << c.Written;
    }
}

TEST(JSONNodeTest, WritesThatWouldBreakTheTreeAreRefused) {
    JSONNode object = JSONNode::NewObject();
    JSONNode array = JSONNode::NewArray();
    EXPECT_FALSE(object.Add(1));
    EXPECT_FALSE(array.Set("k", 1));
    EXPECT_FALSE(JSONNode(5).Set("k", 1));
    // SetAt() replaces existing elements only; index 0 of an empty array is already out of range.
    EXPECT_FALSE(array.SetAt(0, 1));

    EXPECT_TRUE(object.Set("array", array));
    // A node that contained itself, directly or through the array below, would have no end when
    // written out.
    EXPECT_FALSE(object.Set("self", object));
    EXPECT_FALSE(array.Add(object)) << "the object already holds the array";
    EXPECT_EQ(object.ToString(), R"({"array":[]})");
}

TEST(JSONNodeTest, IndexersAndIterationFollowDocumentOrder) {
    JSONNode node = JSONNode::Parse(R"({"z":1,"a":[10,20,30],"m":"x","z":2})");
    // A repeated key keeps its first position and its last value.
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    // An integer index also works on objects and counts members by position, so 0 is "z" with its
    // later value 2.
    EXPECT_EQ(node[0].AsInt(), 2);
    EXPECT_EQ(node[1][2].AsInt(), 30);
    EXPECT_TRUE(node[3].IsNone());
    // A negative index does not count from the end.
    EXPECT_TRUE(node[-1].IsNone());

    std::vector<int> values;
    for (const JSONNode& child : node["a"].Children()) values.push_back(child.AsInt());
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));

    // Snapshots stay valid while the node changes.
    for (auto& [key, value] : node.Members())
        if (key != "a") node.Remove(key);
    EXPECT_EQ(node.ToString(), R"({"a":[10,20,30]})");
}

TEST(JSONNodeTest, ConvertsToAndFromNlohmannKeepingOrder) {
    // The ordered variant is needed: plain nlohmann::json sorts its keys, which would put "a"
    // before "b" and hide a loss of order.
    auto json = nlohmann::ordered_json::parse(R"({"b":1,"a":{"d":[true,null,1.5],"c":"t"}})");
    JSONNode node = JSONNode::FromJson(json);
    EXPECT_EQ(node.ToString(), R"({"b":1,"a":{"d":[true,null,1.5],"c":"t"}})");
    EXPECT_EQ(node.ToJson(), json);
}
