#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

namespace platform {

enum class kJSON_TYPE { None, Null, Boolean, Number, String, Array, Object };

// A JSON value as the client's code handles it: requests, answers, saves.
//
// A JSONNode is a handle: copies share the value, so a child taken with [] and
// then changed (a member removed, say) changes the tree it came from, and two
// requests may share one body. Clone() gives an independent copy.
//
// Reads are lenient and never insert: a missing key, a position out of range or
// a read through a non-container gives a node of type None, which reads as null,
// 0, false or the empty text. Writes are explicit (Set, Add, Remove) and do
// nothing on a None node. Numbers keep whether they were integers.
//
// Not thread-safe; a tree belongs to one thread at a time.
class JSONNode {
public:
    struct Data;

    // A None node (absent).
    JSONNode() = default;
    JSONNode(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JSONNode(T value) : JSONNode(FromInteger(value)) {}
    JSONNode(double value);
    JSONNode(float value);
    JSONNode(std::string value);
    JSONNode(std::string_view value);
    JSONNode(const char* value);
    // Keeps a stray pointer from turning into a boolean.
    JSONNode(const void*) = delete;

    static JSONNode NewObject();
    static JSONNode NewArray();
    static JSONNode NewNull();

    // Never throws. A malformed text gives an empty object; empty text (or only
    // white space) gives an empty object too and is not an error.
    static JSONNode Parse(std::string_view text);
    // Returns false with a readable reason on malformed text; `out` then holds an
    // empty object.
    static bool TryParse(std::string_view text, JSONNode& out, std::string* error = nullptr);

    kJSON_TYPE Type() const;
    bool IsNone() const { return !m_Data; }
    // True for a None node too: absent and null read alike.
    bool IsNull() const;
    bool IsBool() const { return Type() == kJSON_TYPE::Boolean; }
    bool IsNumber() const { return Type() == kJSON_TYPE::Number; }
    // A number that was written or parsed as an integer.
    bool IsInteger() const;
    bool IsString() const { return Type() == kJSON_TYPE::String; }
    bool IsArray() const { return Type() == kJSON_TYPE::Array; }
    bool IsObject() const { return Type() == kJSON_TYPE::Object; }
    // Present and not JSON null.
    explicit operator bool() const { return !IsNull(); }

    // The member with that key, or None.
    JSONNode operator[](std::string_view key) const;
    JSONNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JSONNode operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    // The element at that position of an array, or the value of the member at that
    // position of an object; None when out of range.
    JSONNode operator[](int index) const;
    bool HasKey(std::string_view key) const;
    // Members of an object, elements of an array, 0 otherwise.
    int Count() const;

    // Snapshots; safe to keep while the node changes.
    std::vector<std::string> Keys() const;
    std::vector<JSONNode> Children() const;
    std::vector<std::pair<std::string, JSONNode>> Members() const;

    // Visits members / elements in order without copying. The visitor returns
    // false to stop. The node must not change during the visit.
    template <typename F>
    bool ForEachMember(F&& visit) const;
    template <typename F>
    bool ForEachElement(F&& visit) const;

    // Lenient readers. Numbers convert toward zero and saturate at the target's
    // range. A string is read as an invariant-culture number when it holds one
    // ("12" reads as 12, "1.5" as 1 by AsInt and 1.5 by AsDouble), otherwise 0.
    // AsBool: true, a non-zero number, or the string "true" (any case) or a
    // non-zero number text. Value: the text of a string, the invariant text of a
    // number, "true"/"false" for booleans, and "" for null, None, objects and arrays.
    int AsInt() const;
    int64_t AsLong() const;
    double AsDouble() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string Value() const;
    // The text of a string node without a copy; empty for any other node. Valid
    // while the node lives and its text is not replaced.
    std::string_view Text() const;

    // Sets or replaces a member of an object, keeping its position when it exists.
    // A None value is stored as null. Returns false (and changes nothing) when this
    // node is not an object or when the value contains this node.
    bool Set(std::string_view key, JSONNode value);
    // Appends to an array; false when this node is not an array (or on a cycle).
    bool Add(JSONNode value);
    // Replaces an element of an array; false when out of range.
    bool SetAt(int index, JSONNode value);
    // Takes a member out and returns it (None when absent); the others keep their order.
    JSONNode Remove(std::string_view key);
    JSONNode RemoveAt(int index);

    JSONNode Clone() const;
    // Whether both handles share one value.
    bool SameAs(const JSONNode& other) const { return m_Data == other.m_Data; }

    // Compact JSON; a None node writes as null. Invalid UTF-8 in texts is
    // written as U+FFFD.
    std::string ToString() const;
    // Indented with `indent` spaces per level.
    std::string ToString(int indent) const;

    // Conversions to and from nlohmann's model. Levels nested deeper than the
    // parser accepts are dropped (read as None).
    static JSONNode FromJson(const nlohmann::ordered_json& value);
    static JSONNode FromJson(const nlohmann::json& value);
    nlohmann::ordered_json ToJson() const;

private:
    explicit JSONNode(std::shared_ptr<Data> data) : m_Data(std::move(data)) {}
    template <std::integral T>
    static JSONNode FromInteger(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<uint64_t>(INT64_MAX)) return JSONNode(static_cast<double>(value));
        }
        return FromInt64(static_cast<int64_t>(value));
    }
    static JSONNode FromInt64(int64_t value);
    bool Contains(const Data* target) const;
    template <typename Json>
    static JSONNode Convert(const Json& value, int depth);

    friend class JSONNodeBuilder;
    std::shared_ptr<Data> m_Data;
};

namespace detail {
struct JsonKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
struct JsonKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
} // namespace detail

struct JSONNode::Data {
    using Array = std::vector<JSONNode>;
    using Object = tsl::ordered_map<std::string, JSONNode, detail::JsonKeyHash, detail::JsonKeyEqual>;
    // Index order matters: null, bool, integer, double, string, array, object.
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> Value;
};

template <typename F>
bool JSONNode::ForEachMember(F&& visit) const {
    if (!m_Data) return true;
    auto* object = std::get_if<Data::Object>(&m_Data->Value);
    if (!object) return true;
    for (auto it = object->begin(); it != object->end(); ++it)
        if (!visit(std::string_view(it->first), it->second)) return false;
    return true;
}

template <typename F>
bool JSONNode::ForEachElement(F&& visit) const {
    if (!m_Data) return true;
    auto* array = std::get_if<Data::Array>(&m_Data->Value);
    if (!array) return true;
    for (auto& element : *array)
        if (!visit(element)) return false;
    return true;
}

// The invariant text of a double as Value() gives it: the shortest digits that
// read back the same, plain from 0.0001 up to 1e15 and with an exponent beyond
// ("1", "1.5", "10000000000", "1E+20", "1E-05").
std::string DoubleToInvariantText(double value);

} // namespace platform
