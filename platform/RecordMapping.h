#pragma once
// Mapping between JSON objects and plain records by field name.
//
// A record declares its fields once, inside the class, in the order they are
// written:
//
//     struct ItemRow {
//         int Index = 0;
//         std::string Name;
//         std::vector<int> TagIds;
//         kKIND Kind = kKIND::None;
//         int64_t OpenDate = 0;
//         BRACKWEN_FIELDS(Index, Name, TagIds, Kind, OpenDate)
//     };
//
// The JSON key of a field is its name; a trailing underscore is dropped, for
// keys that are C++ keywords (`class_` maps "class"). Fields of a base class may
// be listed too.
//
// Reading: keys without a field are ignored; missing keys and null values keep
// the field's default (null clears texts, lists and maps and resets optionals and
// pointers). Integers take integer numbers, integral doubles and integer texts;
// floating-point fields take numbers and number texts; flags take booleans,
// integers and "true"/"false"; texts take strings and the invariant text of
// numbers and booleans. Enumerations are read as their integer values; nested
// records, std::vector, std::optional, std::shared_ptr, maps keyed by text or by
// integers (std::map, std::unordered_map, tsl::ordered_map), sets read from
// arrays (std::set, tsl::ordered_set; a repeated element is kept once) and
// JSONNode (kept as is) nest freely. Any other mismatch fails the read with the
// field's path.
//
// Writing gives an object with every field in declaration order; empty optionals
// and pointers are written as null.
//
// The mapping reads through a small reader interface (see JsonReader below), so
// a faster parser can be put behind it without touching the records.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Format.h"
#include "platform/JSONNode.h"
#include "platform/JsonTape.h"
#include "platform/TableText.h"

namespace platform {
namespace mapping {

consteval size_t CountFieldNames(std::string_view list) {
    size_t count = 1;
    for (char c : list) count += c == ',';
    return count;
}

template <size_t N>
consteval std::array<std::string_view, N> SplitFieldNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    size_t start = 0;
    for (size_t i = 0; i < N; ++i) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(start, end - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
            name.remove_suffix(1);
        if (name.size() > 1 && name.back() == '_') name.remove_suffix(1);
        names[i] = name;
        start = end + 1;
    }
    return names;
}

// std::tie, with a parameter that keeps the call dependent: a record's tuple
// of references, costly to make for a long field list, is then made only in
// the units that read or write the record, not in every unit that sees it.
template <int, typename... T>
constexpr std::tuple<T&...> TieFields(T&... fields) noexcept {
    return std::tuple<T&...>(fields...);
}

} // namespace mapping
} // namespace platform

// Declares the mapped fields of a record, inside its class body. The members
// are templates so that their bodies are made only where they are used.
#define BRACKWEN_FIELDS(...)                                                                               \
    template <int BrackwenLazy = 0>                                                                        \
    auto BrackwenFieldRefs() { return ::platform::mapping::TieFields<BrackwenLazy>(__VA_ARGS__); }         \
    template <int BrackwenLazy = 0>                                                                        \
    auto BrackwenFieldRefs() const { return ::platform::mapping::TieFields<BrackwenLazy>(__VA_ARGS__); }   \
    template <int = 0>                                                                                     \
    static constexpr auto BrackwenFieldNames() {                                                           \
        return ::platform::mapping::SplitFieldNames<::platform::mapping::CountFieldNames(#__VA_ARGS__)>( \
            #__VA_ARGS__);                                                                                 \
    }

namespace platform {

template <typename T>
concept MappedRecord = requires(T& record, const T& constRecord) {
    record.BrackwenFieldRefs();
    constRecord.BrackwenFieldRefs();
    T::BrackwenFieldNames();
};

// What the mapping needs from a parsed JSON value: its type, scalars, and visits
// of members (key, reader) and elements (reader), whose visitor returns false to
// stop. ToNode copies the value into a JSONNode, for JSONNode fields.
template <typename R>
concept JsonReader = requires(const R& reader) {
    { reader.Type() } -> std::same_as<kJSON_TYPE>;
    { reader.IsInteger() } -> std::same_as<bool>;
    { reader.GetBool() } -> std::same_as<bool>;
    { reader.GetInt64() } -> std::same_as<int64_t>;
    { reader.GetDouble() } -> std::same_as<double>;
    { reader.GetString() } -> std::same_as<std::string_view>;
    { reader.ToNode() } -> std::same_as<JSONNode>;
    reader.ForEachMember([](std::string_view, const R&) { return true; });
    reader.ForEachElement([](const R&) { return true; });
};

// Reads a JSONNode.
class NodeReader {
public:
    explicit NodeReader(const JSONNode& node) : m_Node(node.Look()) {}
    explicit NodeReader(JSONNode::View node) : m_Node(node) {}
    kJSON_TYPE Type() const { return m_Node.Type(); }
    bool IsInteger() const { return m_Node.IsInteger(); }
    bool GetBool() const { return m_Node.AsBool(); }
    int64_t GetInt64() const { return m_Node.AsLong(); }
    double GetDouble() const { return m_Node.AsDouble(); }
    std::string_view GetString() const { return m_Node.Text(); }
    // An integer number, read in one step; false for anything else.
    bool ExactInteger(int64_t& out) const { return m_Node.ExactInteger(out); }
    // A boolean, read in one step; false for anything else.
    bool ExactBool(bool& out) const { return m_Node.ExactBool(out); }
    // Elements of an array, for reserving.
    size_t ElementCount() const { return m_Node.Type() == kJSON_TYPE::Array ? m_Node.ChildCount() : 0; }
    JSONNode ToNode() const { return m_Node.Node(); }
    template <typename F>
    bool ForEachMember(F&& visit) const {
        return m_Node.ForEachMember(
            [&](std::string_view key, JSONNode::View value) __attribute__((always_inline)) { return visit(key, NodeReader(value)); });
    }
    template <typename F>
    bool ForEachElement(F&& visit) const {
        return m_Node.ForEachElement([&](JSONNode::View value) __attribute__((always_inline)) { return visit(NodeReader(value)); });
    }

private:
    JSONNode::View m_Node;
};

namespace mapping {
// A tape value as a node, levels nested past the node's depth cap dropped.
JSONNode TapeToNode(const JsonTape& tape, uint32_t at);
} // namespace mapping

// Reads simdjson's tape in place. Its objects keep every repeated key, where
// the other readers keep the last value only: the mapping notices a field
// read twice and reads the record again through a node.
class TapeReader {
public:
    static constexpr bool kRepeatsKeys = true;

    TapeReader(const JsonTape& tape, uint32_t at) : m_Tape(&tape), m_At(at) {}
    kJSON_TYPE Type() const {
        switch (m_Tape->TypeAt(m_At)) {
        case 'n': return kJSON_TYPE::Null;
        case 't':
        case 'f': return kJSON_TYPE::Boolean;
        case 'l':
        case 'u':
        case 'd': return kJSON_TYPE::Number;
        case '"': return kJSON_TYPE::String;
        case '[': return kJSON_TYPE::Array;
        case '{': return kJSON_TYPE::Object;
        default: return kJSON_TYPE::None;
        }
    }
    // Integers beyond int64_t are kept as doubles, as in a node.
    bool IsInteger() const {
        const char type = m_Tape->TypeAt(m_At);
        return type == 'l' || (type == 'u' && m_Tape->Uint64At(m_At) <= static_cast<uint64_t>(INT64_MAX));
    }
    bool GetBool() const { return m_Tape->TypeAt(m_At) == 't'; }
    int64_t GetInt64() const {
        switch (m_Tape->TypeAt(m_At)) {
        case 'l': return m_Tape->Int64At(m_At);
        case 'u': {
            const uint64_t value = m_Tape->Uint64At(m_At);
            return value <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(value) : INT64_MAX;
        }
        case 'd': {
            const double value = m_Tape->DoubleAt(m_At);
            if (std::isnan(value)) return 0;
            if (value >= 9223372036854775807.0) return INT64_MAX;
            if (value <= -9223372036854775808.0) return INT64_MIN;
            return static_cast<int64_t>(value);
        }
        case 't': return 1;
        default: return 0;
        }
    }
    double GetDouble() const {
        switch (m_Tape->TypeAt(m_At)) {
        case 'l': return static_cast<double>(m_Tape->Int64At(m_At));
        case 'u': return static_cast<double>(m_Tape->Uint64At(m_At));
        case 'd': return m_Tape->DoubleAt(m_At);
        case 't': return 1;
        default: return 0;
        }
    }
    std::string_view GetString() const { return m_Tape->TypeAt(m_At) == '"' ? m_Tape->StringAt(m_At) : std::string_view(); }
    bool ExactInteger(int64_t& out) const {
        if (m_Tape->TypeAt(m_At) != 'l') return false;
        out = m_Tape->Int64At(m_At);
        return true;
    }
    size_t ElementCount() const { return m_Tape->TypeAt(m_At) == '[' ? m_Tape->CountAt(m_At) : 0; }
    JSONNode ToNode() const { return mapping::TapeToNode(*m_Tape, m_At); }
    template <typename F>
    bool ForEachMember(F&& visit) const {
        if (m_Tape->TypeAt(m_At) != '{') return true;
        const uint32_t end = static_cast<uint32_t>(m_Tape->WordAt(m_At)) - 1;
        for (uint32_t i = m_At + 1; i < end; i = m_Tape->After(i + 1))
            if (!visit(m_Tape->StringAt(i), TapeReader(*m_Tape, i + 1))) return false;
        return true;
    }
    template <typename F>
    bool ForEachElement(F&& visit) const {
        if (m_Tape->TypeAt(m_At) != '[') return true;
        const uint32_t end = static_cast<uint32_t>(m_Tape->WordAt(m_At)) - 1;
        for (uint32_t i = m_At + 1; i < end; i = m_Tape->After(i))
            if (!visit(TapeReader(*m_Tape, i))) return false;
        return true;
    }

private:
    const JsonTape* m_Tape;
    uint32_t m_At;
};

// Reads a table text in place, straight from its bytes (see TableText).
// Every value read or stepped over has its grammar checked; a fault (the
// window ending inside the value, or malformed text) stops the visits and is
// left on the text for the table reader. Like the tape, objects keep every
// repeated key.
class TableReader {
public:
    static constexpr bool kRepeatsKeys = true;
    static constexpr bool kSlowToCount = true;
    static constexpr bool kInLineIntegers = true;

    // `at` is the first byte of the value.
    TableReader(TableText& text, const char* at) : m_Text(&text), m_At(at) {}
    [[gnu::always_inline]] kJSON_TYPE Type() const {
        switch (*m_At) {
        case 'n': return kJSON_TYPE::Null;
        case 't':
        case 'f': return kJSON_TYPE::Boolean;
        case '"': return kJSON_TYPE::String;
        case '[': return kJSON_TYPE::Array;
        case '{': return kJSON_TYPE::Object;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return kJSON_TYPE::Number;
        // Not a value: stepping over it notes the fault.
        default: return kJSON_TYPE::None;
        }
    }
    bool IsInteger() const {
        tabletext::Number number;
        return ReadNumber(number) && number.Kind == 'l';
    }
    bool GetBool() const {
        const char c = *m_At;
        if (c != 't' && c != 'f') return false;
        return Literal() && c == 't';
    }
    // As the tape reads: integers beyond int64_t saturate, doubles are cut toward zero.
    int64_t GetInt64() const {
        tabletext::Number number;
        if (ReadNumber(number)) {
            switch (number.Kind) {
            case 'l': return number.Integer;
            case 'u': return INT64_MAX;
            default: {
                const double value = number.Double;
                if (std::isnan(value)) return 0;
                if (value >= 9223372036854775807.0) return INT64_MAX;
                if (value <= -9223372036854775808.0) return INT64_MIN;
                return static_cast<int64_t>(value);
            }
            }
        }
        return *m_At == 't' && Literal() ? 1 : 0;
    }
    double GetDouble() const {
        tabletext::Number number;
        if (ReadNumber(number)) {
            switch (number.Kind) {
            case 'l': return static_cast<double>(number.Integer);
            case 'u': return static_cast<double>(number.Unsigned);
            default: return number.Double;
            }
        }
        return *m_At == 't' && Literal() ? 1 : 0;
    }
    [[gnu::always_inline]] std::string_view GetString() const {
        if (*m_At != '"') return {};
        const TextSpan span = m_Text->ReadString(m_At, 0);
        if (!span.Text.data()) return {};
        m_Text->Next = span.After;
        return span.Text;
    }
    // A short plain integer, which most numbers in a table are; false for
    // anything else, which the caller reads apart. Nothing is called here, so
    // that a field reader that only meets such integers calls nothing either.
    [[gnu::always_inline]] bool ExactInteger(int64_t& out) const {
        uint64_t value = 0;
        if (const int length = tabletext::ShortInteger(m_At, value); length > 0 && tabletext::IsTokenEnd(m_At[length])) [[likely]] {
            out = static_cast<int64_t>(value);
            m_Text->Next = m_At + length;
            return true;
        }
        return false;
    }
    bool ExactBool(bool& out) const {
        const char c = *m_At;
        if (c != 't' && c != 'f') return false;
        const char* after = m_Text->CheckLiteral(m_At, c);
        if (!after) return false;
        out = c == 't';
        m_Text->Next = after;
        return true;
    }
    size_t ElementCount() const { return m_Text->CountElements(m_At); }
    // Through the tape, as a tape value becomes a node.
    JSONNode ToNode() const {
        const char* end = m_Text->Skip(m_At);
        if (!end) return JSONNode();
        JsonTape tape;
        if (!tape.Parse(std::string_view(m_At, static_cast<size_t>(end - m_At)))) {
            m_Text->Fail(TableText::kBAD);
            return JSONNode();
        }
        m_Text->Next = end;
        return mapping::TapeToNode(tape, JsonTape::kROOT);
    }
    template <typename F>
    bool ForEachMember(F&& visit) const {
        TableText& text = *m_Text;
        if (*m_At != '{') return true;
        if (++text.Depth > TableText::kMAX_DEPTH) return text.Stop(TableText::kBAD);
        const char* p = text.Token(m_At + 1);
        if (!p) return false;
        if (*p == '}') return Close(p);
        for (;;) {
            if (*p != '"') return text.Stop(TableText::kBAD);
            const TextSpan key = text.ReadString(p, text.Depth);
            if (!key.Text.data()) return false;
            p = text.Token(key.After);
            if (!p) return false;
            if (*p != ':') return text.Stop(TableText::kBAD);
            const char* value = text.Token(p + 1);
            if (!value) return false;
            text.Next = nullptr;
            if (!visit(key.Text, TableReader(text, value)) || text.Fault() != TableText::kNONE) return false;
            bool closed = false;
            p = NextItem(value, '}', closed);
            if (!p) return closed;
        }
    }
    template <typename F>
    bool ForEachElement(F&& visit) const {
        TableText& text = *m_Text;
        if (*m_At != '[') return true;
        if (++text.Depth > TableText::kMAX_DEPTH) return text.Stop(TableText::kBAD);
        const char* p = text.Token(m_At + 1);
        if (!p) return false;
        if (*p == ']') return Close(p);
        for (;;) {
            text.Next = nullptr;
            if (!visit(TableReader(text, p)) || text.Fault() != TableText::kNONE) return false;
            bool closed = false;
            p = NextItem(p, ']', closed);
            if (!p) return closed;
        }
    }

private:
    bool ReadNumber(tabletext::Number& out) const {
        const char* after = m_Text->ReadNumber(m_At, out);
        if (!after) return false;
        m_Text->Next = after;
        return true;
    }
    bool Literal() const {
        const char* after = m_Text->CheckLiteral(m_At, *m_At);
        if (!after) return m_Text->Stop(TableText::kBAD);
        m_Text->Next = after;
        return true;
    }
    // The container closing at `at` has been read whole.
    bool Close(const char* at) const {
        --m_Text->Depth;
        m_Text->Next = at + 1;
        return true;
    }
    // After the item whose value starts at `value`, in a container that
    // `close` closes: the next item's first byte, past the comma; or null,
    // with `closed` set when the container closed there (a fault is noted otherwise).
    [[gnu::always_inline]] const char* NextItem(const char* value, char close, bool& closed) const {
        TableText& text = *m_Text;
        const char* after = text.Next ? text.Next : text.Skip(value);
        if (!after) return nullptr;
        const char* p = text.Token(after);
        if (!p) return nullptr;
        if (*p == close) {
            closed = Close(p);
            return nullptr;
        }
        if (*p != ',') return text.Fail(TableText::kBAD);
        return text.Token(p + 1);
    }

    TableText* m_Text;
    const char* m_At;
};

// Reads a value of nlohmann's model (nlohmann::json or nlohmann::ordered_json).
template <typename Json>
class NlohmannReader {
public:
    explicit NlohmannReader(const Json& value) : m_Value(&value) {}
    kJSON_TYPE Type() const {
        switch (m_Value->type()) {
        case Json::value_t::null: return kJSON_TYPE::Null;
        case Json::value_t::object: return kJSON_TYPE::Object;
        case Json::value_t::array: return kJSON_TYPE::Array;
        case Json::value_t::string: return kJSON_TYPE::String;
        case Json::value_t::boolean: return kJSON_TYPE::Boolean;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return kJSON_TYPE::Number;
        default: return kJSON_TYPE::None;
        }
    }
    bool IsInteger() const {
        return m_Value->is_number_integer() &&
               (!m_Value->is_number_unsigned() ||
                m_Value->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    }
    bool GetBool() const { return m_Value->is_boolean() && m_Value->template get<bool>(); }
    int64_t GetInt64() const { return m_Value->is_number() ? m_Value->template get<int64_t>() : 0; }
    double GetDouble() const { return m_Value->is_number() ? m_Value->template get<double>() : 0.0; }
    std::string_view GetString() const {
        return m_Value->is_string() ? std::string_view(m_Value->template get_ref<const std::string&>()) : std::string_view();
    }
    JSONNode ToNode() const { return JSONNode::FromJson(*m_Value); }
    template <typename F>
    bool ForEachMember(F&& visit) const {
        if (!m_Value->is_object()) return true;
        for (auto it = m_Value->begin(); it != m_Value->end(); ++it)
            if (!visit(std::string_view(it.key()), NlohmannReader(it.value()))) return false;
        return true;
    }
    template <typename F>
    bool ForEachElement(F&& visit) const {
        if (!m_Value->is_array()) return true;
        for (auto& element : *m_Value)
            if (!visit(NlohmannReader(element))) return false;
        return true;
    }

private:
    const Json* m_Value;
};

namespace mapping {

// The first failure of a read, with the path to it built while unwinding.
struct ReadContext {
    std::string Path;
    std::string Message;

    bool Fail(std::string message) {
        Message = std::move(message);
        return false;
    }
    void PrefixKey(std::string_view key) {
        if (Path.empty() || Path.front() == '[') Path.insert(0, key);
        else Path.insert(0, std::string(key) + ".");
    }
    void PrefixIndex(size_t index) {
        std::string prefix = "[" + std::to_string(index) + "]";
        if (!Path.empty() && Path.front() != '[') prefix.push_back('.');
        Path.insert(0, prefix);
    }
    std::string Describe() const { return Path.empty() ? Message : "field '" + Path + "': " + Message; }
};

inline const char* TypeName(kJSON_TYPE type) {
    switch (type) {
    case kJSON_TYPE::None: return "nothing";
    case kJSON_TYPE::Null: return "null";
    case kJSON_TYPE::Boolean: return "a boolean";
    case kJSON_TYPE::Number: return "a number";
    case kJSON_TYPE::String: return "a text";
    case kJSON_TYPE::Array: return "an array";
    case kJSON_TYPE::Object: return "an object";
    }
    return "?";
}

template <typename R>
concept RepeatsKeys = R::kRepeatsKeys;

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
concept MapLike = !std::same_as<T, std::string> && requires(T map) {
    typename T::key_type;
    typename T::mapped_type;
    map.insert_or_assign(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
};

template <typename T>
concept SetLike = !std::same_as<T, std::string> && !MapLike<T> && requires(T set) {
    typename T::key_type;
    set.insert(std::declval<typename T::key_type>());
};

template <typename T>
bool InIntegerRange(int64_t value) {
    return std::in_range<T>(value);
}

template <typename T>
bool DoubleToInteger(double value, T& out) {
    if (!std::isfinite(value) || value != std::trunc(value)) return false;
    // 2^63 is exact in a double; anything at or beyond it does not fit int64_t.
    if (value >= 9223372036854775808.0 || value < -9223372036854775808.0) return false;
    int64_t integer = static_cast<int64_t>(value);
    if (!InIntegerRange<T>(integer)) return false;
    out = static_cast<T>(integer);
    return true;
}

template <typename T, JsonReader R>
[[gnu::noinline]] bool ReadIntegerSlowly(const R& reader, T& out, ReadContext& context);

// Most integers in a table are plain integers in range: read in line, the rest apart.
template <typename T, JsonReader R>
[[gnu::always_inline]] inline bool ReadInteger(const R& reader, T& out, ReadContext& context) {
    if constexpr (requires(int64_t& value) { reader.ExactInteger(value); }) {
        int64_t value = 0;
        if (reader.ExactInteger(value) && InIntegerRange<T>(value)) {
            out = static_cast<T>(value);
            return true;
        }
    }
    return ReadIntegerSlowly(reader, out, context);
}

template <typename T, JsonReader R>
bool ReadIntegerSlowly(const R& reader, T& out, ReadContext& context) {
    switch (reader.Type()) {
    case kJSON_TYPE::None:
    case kJSON_TYPE::Null: return true;
    case kJSON_TYPE::Number: {
        if (reader.IsInteger()) {
            int64_t value = reader.GetInt64();
            if (!InIntegerRange<T>(value)) return context.Fail("integer " + std::to_string(value) + " out of range");
            out = static_cast<T>(value);
            return true;
        }
        if (!DoubleToInteger(reader.GetDouble(), out))
            return context.Fail("expected an integer, got " + DoubleToInvariantText(reader.GetDouble()));
        return true;
    }
    case kJSON_TYPE::String: {
        int64_t value = 0;
        if (!TryParseLong(reader.GetString(), value) || !InIntegerRange<T>(value))
            return context.Fail("expected an integer, got the text \"" + std::string(reader.GetString()) + "\"");
        out = static_cast<T>(value);
        return true;
    }
    default: return context.Fail(std::string("expected an integer, got ") + TypeName(reader.Type()));
    }
}

template <typename T, JsonReader R>
bool ReadValue(const R& reader, T& out, ReadContext& context);

// A reader whose arrays are counted by walking them.
template <typename R>
concept SlowToCount = R::kSlowToCount;

// The elements of a list being read, kept per element type and thread.
template <typename V>
struct ListScratch {
    std::vector<V> Items;
    bool Busy = false;
};
template <typename V>
ListScratch<V>& ScratchOf() {
    thread_local ListScratch<V> scratch;
    return scratch;
}
template <typename V>
class ScratchUse {
public:
    explicit ScratchUse(ListScratch<V>& scratch) : m_Scratch(scratch) { m_Scratch.Busy = true; }
    ~ScratchUse() {
        m_Scratch.Items.clear();
        m_Scratch.Busy = false;
    }
    ScratchUse(const ScratchUse&) = delete;
    ScratchUse& operator=(const ScratchUse&) = delete;

private:
    ListScratch<V>& m_Scratch;
};

// Reads each element of an array onto a value from defaults and hands it to
// `add`; false at the first element that does not map.
template <typename V, JsonReader R, typename Add>
bool ReadElements(const R& reader, ReadContext& context, Add&& add) {
    size_t index = 0;
    return reader.ForEachElement([&](const R& element) {
        V value{};
        if (!ReadValue(element, value, context)) {
            context.PrefixIndex(index);
            return false;
        }
        add(std::move(value));
        ++index;
        return true;
    });
}

// Field names are short and known when compiling: a key is compared with one
// in place, by its length and then a word or two of its bytes against words
// of the name made at compile time (the last word overlapping the one
// before), without a call into the C library.
inline uint64_t LoadWord(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
inline uint32_t LoadHalfWord(const char* at) {
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
// The bytes of `text` from `at` as a load of them gives.
template <typename W>
constexpr W WordOf(std::string_view text, size_t at) {
    std::array<char, sizeof(W)> bytes{};
    for (size_t k = 0; k < sizeof(W); ++k) bytes[k] = text[at + k];
    return std::bit_cast<W>(bytes);
}
// Field I's name, and its bytes from `At` as a load of them gives.
template <typename T, size_t I>
inline constexpr std::string_view kFIELD_NAME = T::BrackwenFieldNames()[I];
template <typename T, size_t I, typename W, size_t At>
inline constexpr W kFIELD_NAME_WORD = WordOf<W>(kFIELD_NAME<T, I>, At);
template <typename T, size_t I>
[[gnu::always_inline]] inline bool IsFieldName(std::string_view key) {
    constexpr std::string_view kName = kFIELD_NAME<T, I>;
    constexpr size_t kSize = kName.size();
    if (key.size() != kSize) return false;
    const char* k = key.data();
    if constexpr (kSize >= 8) {
        return [&]<size_t... J>(std::index_sequence<J...>) __attribute__((always_inline)) {
            return ((LoadWord(k + 8 * J) == kFIELD_NAME_WORD<T, I, uint64_t, 8 * J>) && ...);
        }(std::make_index_sequence<(kSize - 1) / 8>{}) && LoadWord(k + kSize - 8) == kFIELD_NAME_WORD<T, I, uint64_t, kSize - 8>;
    } else if constexpr (kSize >= 4) {
        return LoadHalfWord(k) == kFIELD_NAME_WORD<T, I, uint32_t, 0> &&
               LoadHalfWord(k + kSize - 4) == kFIELD_NAME_WORD<T, I, uint32_t, kSize - 4>;
    } else {
        return [&]<size_t... J>(std::index_sequence<J...>) __attribute__((always_inline)) { return ((k[J] == kName[J]) && ...); }(std::make_index_sequence<kSize>{});
    }
}
// Whether `key` is the name of field `field` of T.
template <typename T>
[[gnu::always_inline]] inline bool IsNameOf(size_t field, std::string_view key) {
    constexpr size_t kCount = T::BrackwenFieldNames().size();
    if constexpr (kCount <= 8) {
        bool same = false;
        [&]<size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
            (void)((I == field ? (same = IsFieldName<T, I>(key), true) : false) || ...);
        }(std::make_index_sequence<kCount>{});
        return same;
    } else {
        // Past a few fields, one call through a table beats a test per field.
        using Check = bool (*)(std::string_view);
        static constexpr auto kChecks = []<size_t... I>(std::index_sequence<I...>) {
            return std::array<Check, sizeof...(I)>{+[](std::string_view name) { return IsFieldName<T, I>(name); }...};
        }(std::make_index_sequence<kCount>{});
        return kChecks[field](key);
    }
}

// A reader whose integers are read faster in a record's field loop itself
// than through a call (the table reader's: a node's grow the loop for less).
template <typename R>
concept InLineIntegers = R::kInLineIntegers;

// A field's value: for such a reader an integer, the commonest field, is read
// in line; the rest through ReadValue, which reads integers the same way.
template <typename T, JsonReader R>
[[gnu::always_inline]] inline bool ReadFieldValue(const R& reader, T& out, ReadContext& context) {
    if constexpr (InLineIntegers<R> && std::is_integral_v<T> && !std::same_as<T, bool>) return ReadInteger(reader, out, context);
    else return ReadValue(reader, out, context);
}

// Records of up to this many fields look a key up by comparing names, not through a hash.
inline constexpr size_t kSCANNED_FIELDS = 32;

// The field of a key other than the one expected next; the field count when
// no field has it. Apart from the field loop, which stays small that way.
template <typename T>
[[gnu::noinline]] size_t FindField(std::string_view key) {
    static constexpr auto kNames = T::BrackwenFieldNames();
    constexpr size_t kCount = kNames.size();
    if constexpr (kCount <= kSCANNED_FIELDS) {
        // A few names are compared faster than a key is hashed: most differ in length.
        size_t field = kCount;
        [&]<size_t... I>(std::index_sequence<I...>) {
            (void)((IsFieldName<T, I>(key) ? (field = I, true) : false) || ...);
        }(std::make_index_sequence<kCount>{});
        return field;
    } else {
        static const auto kIndex = [] {
            std::unordered_map<std::string_view, size_t> index;
            for (size_t i = 0; i < kCount; ++i) index.emplace(kNames[i], i);
            return index;
        }();
        auto it = kIndex.find(key);
        return it == kIndex.end() ? kCount : it->second;
    }
}

template <typename T, JsonReader R>
bool ReadFields(const R& reader, T& out, ReadContext& context) {
    static constexpr auto kNames = T::BrackwenFieldNames();
    constexpr size_t kCount = kNames.size();
    auto refs = out.BrackwenFieldRefs();
    static_assert(std::tuple_size_v<decltype(refs)> == kCount, "BRACKWEN_FIELDS lists a field name it cannot split");
    // Keys usually follow declaration order: try the field after the last match
    // first, then the names.
    size_t hint = 0;
    // For a reader that hands over a key given twice: while every key has been
    // the one expected, the fields seen are those before the hint, and none
    // can come again; past the first other key, each field seen is marked.
    [[maybe_unused]] bool inOrder = true;
    [[maybe_unused]] std::array<uint64_t, (kCount + 63) / 64> seen{};
    [[maybe_unused]] auto seenBefore = [&](size_t field) {
        const uint64_t bit = uint64_t{1} << (field % 64);
        if (seen[field / 64] & bit) return true;
        seen[field / 64] |= bit;
        return false;
    };
    [[maybe_unused]] auto repeated = [&](std::string_view key) {
        context.PrefixKey(key);
        return context.Fail("repeated key");
    };
    // The visitor stays in line, so that a field's read is no call of its own.
    return reader.ForEachMember([&](std::string_view key, const R& value) __attribute__((always_inline)) {
        size_t field = kCount;
        if (hint < kCount && IsNameOf<T>(hint, key)) {
            field = hint;
            if constexpr (RepeatsKeys<R>)
                if (!inOrder && seenBefore(field)) return repeated(key);
        } else {
            field = FindField<T>(key);
            if (field == kCount) return true;
            if constexpr (RepeatsKeys<R>) {
                if (inOrder) {
                    inOrder = false;
                    for (size_t before = 0; before < hint; ++before) seen[before / 64] |= uint64_t{1} << (before % 64);
                }
                if (seenBefore(field)) return repeated(key);
            }
        }
        hint = field + 1;
        bool ok = true;
        if constexpr (kCount <= 8) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                (void)((I == field ? (ok = ReadFieldValue(value, std::get<I>(refs), context), true) : false) || ...);
            }(std::make_index_sequence<kCount>{});
        } else {
            // Past a few fields, one call through a table beats a test per field.
            using FieldReader = bool (*)(const R&, T&, ReadContext&);
            static constexpr auto kReaders = []<size_t... I>(std::index_sequence<I...>) {
                return std::array<FieldReader, sizeof...(I)>{+[](const R& value, T& record, ReadContext& context) {
                    return ReadFieldValue(value, std::get<I>(record.BrackwenFieldRefs()), context);
                }...};
            }(std::make_index_sequence<kCount>{});
            ok = kReaders[field](value, out, context);
        }
        if (!ok) context.PrefixKey(key);
        return ok;
    });
}

template <JsonReader R>
[[gnu::noinline]] bool ReadBoolSlowly(const R& reader, bool& out, ReadContext& context) {
    const kJSON_TYPE type = reader.Type();
    switch (type) {
    case kJSON_TYPE::None:
    case kJSON_TYPE::Null: return true;
    case kJSON_TYPE::Boolean: out = reader.GetBool(); return true;
    case kJSON_TYPE::Number:
        if (reader.IsInteger()) {
            out = reader.GetInt64() != 0;
            return true;
        }
        return context.Fail("expected a boolean, got " + DoubleToInvariantText(reader.GetDouble()));
    case kJSON_TYPE::String: {
        std::string lower(reader.GetString());
        for (auto& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (lower == "true" || lower == "false") {
            out = lower == "true";
            return true;
        }
        return context.Fail("expected a boolean, got the text \"" + std::string(reader.GetString()) + "\"");
    }
    default: return context.Fail(std::string("expected a boolean, got ") + TypeName(type));
    }
}

template <typename T, JsonReader R>
bool ReadValue(const R& reader, T& out, ReadContext& context) {
    const kJSON_TYPE type = reader.Type();
    if constexpr (std::same_as<T, bool>) {
        // A boolean read in line, the rest apart.
        if constexpr (requires(bool& value) { reader.ExactBool(value); })
            if (reader.ExactBool(out)) return true;
        return ReadBoolSlowly(reader, out, context);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value = static_cast<std::underlying_type_t<T>>(out);
        if (!ReadInteger(reader, value, context)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(reader, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        // An integer, as most numbers in a table are, read in line: its double
        // is the one GetDouble gives, and no 64-bit integer is beyond a float.
        if constexpr (requires(int64_t& integer) { reader.ExactInteger(integer); }) {
            if (int64_t integer = 0; reader.ExactInteger(integer)) {
                out = static_cast<T>(static_cast<double>(integer));
                return true;
            }
        }
        switch (type) {
        case kJSON_TYPE::None:
        case kJSON_TYPE::Null: return true;
        case kJSON_TYPE::Number: value = reader.GetDouble(); break;
        case kJSON_TYPE::String:
            if (!TryParseDouble(reader.GetString(), value))
                return context.Fail("expected a number, got the text \"" + std::string(reader.GetString()) + "\"");
            break;
        default: return context.Fail(std::string("expected a number, got ") + TypeName(type));
        }
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return context.Fail("number " + DoubleToInvariantText(value) + " out of range");
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        switch (type) {
        case kJSON_TYPE::None: return true;
        case kJSON_TYPE::Null: out.clear(); return true;
        case kJSON_TYPE::String: {
            // Appended to the emptied text: the same text as assign gives, by a shorter way.
            const std::string_view text = reader.GetString();
            out.clear();
            out.append(text.data(), text.size());
            return true;
        }
        case kJSON_TYPE::Number:
            out = reader.IsInteger() ? std::to_string(reader.GetInt64()) : DoubleToInvariantText(reader.GetDouble());
            return true;
        case kJSON_TYPE::Boolean: out = reader.GetBool() ? "True" : "False"; return true;
        default: return context.Fail(std::string("expected a text, got ") + TypeName(type));
        }
    } else if constexpr (std::same_as<T, JSONNode>) {
        if (type != kJSON_TYPE::None) out = reader.ToNode();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (type == kJSON_TYPE::None) return true;
        if (type == kJSON_TYPE::Null) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadValue(reader, value, context)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (type == kJSON_TYPE::None) return true;
        if (type == kJSON_TYPE::Null) {
            out.reset();
            return true;
        }
        auto value = std::make_shared<typename T::element_type>();
        if (!ReadValue(reader, *value, context)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value || SetLike<T>) {
        if (type == kJSON_TYPE::None) return true;
        if (type == kJSON_TYPE::Null) {
            out.clear();
            return true;
        }
        if (type != kJSON_TYPE::Array) return context.Fail(std::string("expected an array, got ") + TypeName(type));
        using Element = typename T::value_type;
        if constexpr (IsVector<T>::value && SlowToCount<R> && !std::same_as<Element, bool>) {
            // Gathered in a list kept per type and moved into one allocation
            // of the right size, rather than counted first; a list of the same
            // type inside one of its elements is counted instead.
            ListScratch<Element>& scratch = ScratchOf<Element>();
            if (!scratch.Busy) {
                const ScratchUse use(scratch);
                const bool ok = ReadElements<Element>(reader, context, [&](Element&& value) { scratch.Items.push_back(std::move(value)); });
                if (ok) out.assign(std::make_move_iterator(scratch.Items.begin()), std::make_move_iterator(scratch.Items.end()));
                return ok;
            }
        }
        if constexpr (IsVector<T>::value) {
            // Read over the list itself, so that a record read again (see
            // ResetRecord) keeps its lists' room; a failed read leaves it part read.
            out.clear();
            if constexpr (requires { reader.ElementCount(); }) out.reserve(reader.ElementCount());
            return ReadElements<Element>(reader, context, [&](Element&& value) { out.push_back(std::move(value)); });
        } else {
            // A set keeps a repeated element once.
            T values;
            const bool ok = ReadElements<Element>(reader, context, [&](Element&& value) { values.insert(std::move(value)); });
            if (ok) out = std::move(values);
            return ok;
        }
    } else if constexpr (MapLike<T>) {
        using Key = typename T::key_type;
        if (type == kJSON_TYPE::None) return true;
        if (type == kJSON_TYPE::Null) {
            out.clear();
            return true;
        }
        if (type != kJSON_TYPE::Object) return context.Fail(std::string("expected an object, got ") + TypeName(type));
        T values;
        bool ok = reader.ForEachMember([&](std::string_view key, const R& element) {
            Key mapKey{};
            if constexpr (std::same_as<Key, std::string>) {
                mapKey = std::string(key);
            } else {
                static_assert(std::is_integral_v<Key> || std::is_enum_v<Key>, "map keys must be texts or integers");
                int64_t number = 0;
                using Raw = std::conditional_t<std::is_enum_v<Key>, std::underlying_type<Key>, std::type_identity<Key>>;
                if (!TryParseLong(key, number) || !InIntegerRange<typename Raw::type>(number)) {
                    context.Fail("key \"" + std::string(key) + "\" is not an integer");
                    return false;
                }
                mapKey = static_cast<Key>(number);
            }
            typename T::mapped_type value{};
            if (!ReadValue(element, value, context)) {
                context.PrefixKey(key);
                return false;
            }
            values.insert_or_assign(std::move(mapKey), std::move(value));
            return true;
        });
        if (ok) out = std::move(values);
        return ok;
    } else if constexpr (MappedRecord<T>) {
        if (type == kJSON_TYPE::None || type == kJSON_TYPE::Null) return true;
        if (type != kJSON_TYPE::Object) return context.Fail(std::string("expected an object, got ") + TypeName(type));
        return ReadFields(reader, out, context);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping: declare BRACKWEN_FIELDS or use a supported type");
        return false;
    }
}

inline double FloatToDouble(float value) {
    // Through the shortest text, so 0.1f is written as 0.1. Read as a double,
    // that text can land beyond the float range (3.4028235e+38) or round to
    // another float; the exact value is written then.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    std::from_chars(buffer, result.ptr, out);
    if (std::abs(out) > static_cast<double>(std::numeric_limits<float>::max()) || static_cast<float>(out) != value)
        return static_cast<double>(value);
    return out;
}

template <typename T>
JSONNode WriteValue(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return JSONNode(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JSONNode(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return JSONNode(value);
    } else if constexpr (std::same_as<T, float>) {
        return std::isfinite(value) ? JSONNode(FloatToDouble(value)) : JSONNode::NewNull();
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) ? JSONNode(static_cast<double>(value)) : JSONNode::NewNull();
    } else if constexpr (std::same_as<T, std::string>) {
        return JSONNode(value);
    } else if constexpr (std::same_as<T, JSONNode>) {
        return value.IsNone() ? JSONNode::NewNull() : value;
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return value ? WriteValue(*value) : JSONNode::NewNull();
    } else if constexpr (IsVector<T>::value || SetLike<T>) {
        JSONNode array = JSONNode::NewArray();
        for (const auto& element : value) array.Add(WriteValue(static_cast<const typename T::value_type&>(element)));
        return array;
    } else if constexpr (MapLike<T>) {
        JSONNode object = JSONNode::NewObject();
        for (const auto& [key, element] : value) {
            if constexpr (std::same_as<typename T::key_type, std::string>) object.Set(key, WriteValue(element));
            else if constexpr (std::is_enum_v<typename T::key_type>)
                object.Set(std::to_string(static_cast<std::underlying_type_t<typename T::key_type>>(key)), WriteValue(element));
            else object.Set(std::to_string(key), WriteValue(element));
        }
        return object;
    } else if constexpr (MappedRecord<T>) {
        static constexpr auto kNames = T::BrackwenFieldNames();
        JSONNode object = JSONNode::NewObject();
        auto refs = value.BrackwenFieldRefs();
        [&]<size_t... I>(std::index_sequence<I...>) {
            (object.Set(kNames[I], WriteValue(std::get<I>(refs))), ...);
        }(std::make_index_sequence<kNames.size()>{});
        return object;
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping: declare BRACKWEN_FIELDS or use a supported type");
        return {};
    }
}

bool IsBlank(std::string_view text);
// Parses text with nlohmann's parser, keeping member order (ordered maps rely
// on it); false with the reason on malformed text. Blank text gives an empty
// object.
bool ParseForMapping(std::string_view text, nlohmann::ordered_json& out, std::string* error);

} // namespace mapping

// Reads any mapped type from a reader. On failure `out` may be partly filled;
// read into a fresh value, or use FromJSON.
template <typename T, JsonReader R>
bool ReadRecord(const R& reader, T& out, std::string* error = nullptr) {
    mapping::ReadContext context;
    if (mapping::ReadValue(reader, out, context)) return true;
    if (error) *error = context.Describe();
    return false;
}

namespace mapping {
// A field's list goes to the record made from defaults, emptied, when the
// defaults hold no list there.
template <typename F>
void KeepListRoom(F& field, F& fresh) {
    if constexpr (IsVector<F>::value) {
        if (fresh.empty()) {
            field.clear();
            std::swap(field, fresh);
        }
    }
}
} // namespace mapping

// Sets a record back to T's defaults, as `record = T{}` does, but its lists
// keep their room, for a record about to be read again.
template <MappedRecord T>
void ResetRecord(T& record) {
    T fresh{};
    auto mine = record.BrackwenFieldRefs();
    auto theirs = fresh.BrackwenFieldRefs();
    [&]<size_t... I>(std::index_sequence<I...>) {
        (mapping::KeepListRoom(std::get<I>(mine), std::get<I>(theirs)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(mine)>>{});
    record = std::move(fresh);
}

// Reads from a node; `out` changes only when the whole read succeeds.
template <typename T>
bool FromJSON(const JSONNode& node, T& out, std::string* error = nullptr) {
    T value = out;
    if (!ReadRecord(NodeReader(node), value, error)) return false;
    out = std::move(value);
    return true;
}

// A fresh value read from a node (starting from T's defaults), or nothing.
template <typename T>
std::optional<T> MapJSON(const JSONNode& node, std::string* error = nullptr) {
    T value{};
    if (!ReadRecord(NodeReader(node), value, error)) return std::nullopt;
    return value;
}

// Parses and reads a text; malformed text or a failed read leaves `out` as it was.
template <typename T>
bool FromJSONText(std::string_view text, T& out, std::string* error = nullptr) {
    JsonTape tape;
    if (!mapping::IsBlank(text) && tape.Parse(text)) {
        T value = out;
        if (!ReadRecord(TapeReader(tape, JsonTape::kROOT), value)) {
            // A failure may come from a key given twice: read again with the last value of each.
            value = out;
            if (!ReadRecord(NodeReader(mapping::TapeToNode(tape, JsonTape::kROOT)), value, error)) return false;
        }
        out = std::move(value);
        return true;
    }
    // Texts simdjson refuses go to the reference parser, which decides and words the error.
    nlohmann::ordered_json parsed;
    if (!mapping::ParseForMapping(text, parsed, error)) return false;
    T value = out;
    if (!ReadRecord(NlohmannReader<nlohmann::ordered_json>(parsed), value, error)) return false;
    out = std::move(value);
    return true;
}

template <typename T>
JSONNode ToJSON(const T& value) {
    return mapping::WriteValue(value);
}

template <typename T>
std::string ToJSONText(const T& value) {
    return ToJSON(value).ToString();
}

struct RecordListResult {
    // False when the text is not a JSON array (nothing is appended then).
    bool Ok = false;
    size_t Appended = 0;
    // Elements that are not objects or do not map; Error describes the first.
    size_t Skipped = 0;
    std::string Error;
};

// A table text: a JSON array of objects, each mapped onto a new T (from T's
// defaults) and appended to `out` in array order.
namespace mapping {

// Maps the elements of an array onto records appended to `out`; `index` counts
// elements across calls, for the error's place.
template <MappedRecord T, JsonReader R>
void ReadRecordElements(const R& array, std::vector<T>& out, RecordListResult& result, size_t& index) {
    if constexpr (requires { array.ElementCount(); }) {
        // Grown as push_back would, so tables read a slice at a time do not reallocate per slice.
        const size_t needed = out.size() + array.ElementCount();
        if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
    }
    array.ForEachElement([&](const R& element) {
        std::string error;
        if (element.Type() != kJSON_TYPE::Object) {
            error = std::string("is ") + mapping::TypeName(element.Type()) + ", not an object";
        } else {
            // Read in place; a record that does not map is taken off again.
            T& record = out.emplace_back();
            bool ok = ReadRecord(element, record, &error);
            if constexpr (mapping::RepeatsKeys<R>) {
                // A failure may come from a key given twice: read again with the last value of each.
                if (!ok) {
                    record = T{};
                    error.clear();
                    ok = ReadRecord(NodeReader(element.ToNode()), record, &error);
                }
            }
            if (ok) {
                ++result.Appended;
                ++index;
                return true;
            }
            out.pop_back();
            error.insert(0, ": ");
        }
        if (result.Skipped++ == 0) result.Error = "element " + std::to_string(index) + " " + error;
        ++index;
        return true;
    });
}

} // namespace mapping

template <MappedRecord T, JsonReader R>
RecordListResult ReadRecordList(const R& array, std::vector<T>& out) {
    RecordListResult result;
    if (array.Type() != kJSON_TYPE::Array) {
        result.Error = std::string("expected an array of records, got ") + mapping::TypeName(array.Type());
        return result;
    }
    result.Ok = true;
    size_t index = 0;
    mapping::ReadRecordElements(array, out, result, index);
    return result;
}

namespace mapping {

// The text begins, after white space, with '['; the offset of that bracket.
size_t ArrayStart(std::string_view text);

// Notes the first failed element of a table.
inline void NoteSkipped(RecordListResult& result, size_t index, const std::string& error) {
    if (result.Skipped++ == 0) result.Error = "element " + std::to_string(index) + " " + error;
}

// Reads the array at `start` of a table text window by window, appending its
// rows to `out`. False, with `out` and `result` as they were, when the text
// is not read whole this way: it is malformed or nested past the cap.
template <MappedRecord T>
bool ReadTableText(std::string_view text, size_t start, std::vector<T>& out, RecordListResult& result, size_t windowBytes) {
    TableText table(text, windowBytes);
    const size_t before = out.size();
    auto giveUp = [&] {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
        result = RecordListResult();
        return false;
    };
    result.Ok = true;
    // Where the next window begins: at the bracket, at an element, or after one.
    enum { kOPEN, kFIRST, kELEMENT, kAFTER } state = kOPEN;
    size_t from = start;
    size_t least = 0;
    size_t index = 0;
    bool reserved = false;
    for (;;) {
        if (!table.Window(from, least)) return giveUp();
        const char* p = table.First();
        size_t restart = 0;
        for (;;) {
            p = table.Blank(p);
            if (!table.Inside(p)) {
                // The window ends between values: the next goes on from here.
                restart = table.Offset(p);
                break;
            }
            const char c = *p;
            if (state == kOPEN) {
                ++p;
                state = kFIRST;
                continue;
            }
            if (state == kAFTER || (state == kFIRST && c == ']')) {
                if (c == ']') {
                    // Nothing may follow the array.
                    if (!IsBlank(text.substr(table.Offset(p) + 1))) return giveUp();
                    return true;
                }
                if (c != ',') return giveUp();
                ++p;
                state = kELEMENT;
                continue;
            }
            // An element.
            table.Depth = 1;
            table.Next = nullptr;
            const char* after = nullptr;
            if (c == '{') {
                T& record = out.emplace_back();
                std::string error;
                bool ok = ReadRecord(TableReader(table, p), record, &error);
                if (!ok && table.Fault() == TableText::kNONE) {
                    // A failure may come from a key given twice: read again with the last value of each.
                    record = T{};
                    error.clear();
                    table.Depth = 1;
                    ok = ReadRecord(NodeReader(TableReader(table, p).ToNode()), record, &error);
                }
                if (table.Fault() == TableText::kNONE) after = table.Next ? table.Next : table.Skip(p);
                if (!after) {
                    out.pop_back();
                } else if (ok) {
                    ++result.Appended;
                } else {
                    out.pop_back();
                    NoteSkipped(result, index, ": " + error);
                }
            } else {
                after = table.Skip(p);
                if (after) NoteSkipped(result, index, std::string("is ") + TypeName(TableReader(table, p).Type()) + ", not an object");
            }
            if (!after) {
                if (table.Fault() == TableText::kBAD || table.Final()) return giveUp();
                // The window ended inside the element: read it again from the next.
                table.ClearFault();
                restart = table.Offset(p);
                state = kELEMENT;
                break;
            }
            ++index;
            p = after;
            state = kAFTER;
        }
        if (table.Final()) return giveUp();
        if (!reserved && out.size() > before) {
            // The rows to come, as many per byte as in the first window, and a little more.
            reserved = true;
            const size_t rows = (out.size() - before) * (text.size() - start) / std::max<size_t>(restart - start, 1);
            out.reserve(before + rows + rows / 16);
        }
        // A window that held not even one element is followed by a longer one.
        least = restart == table.Begin() ? 2 * (table.End() - table.Begin()) : 0;
        from = restart;
    }
}

} // namespace mapping

// Empty text (or only white space) is an empty table. A table is read in
// place a window of `windowBytes` at a time.
template <MappedRecord T>
RecordListResult ParseRecordList(std::string_view text, std::vector<T>& out, size_t windowBytes = TableText::kWINDOW_BYTES) {
    RecordListResult result;
    if (mapping::IsBlank(text)) {
        result.Ok = true;
        return result;
    }
    const size_t start = mapping::ArrayStart(text);
    if (start != std::string_view::npos) {
        if (mapping::ReadTableText(text, start, out, result, windowBytes)) return result;
    } else {
        JsonTape tape;
        if (tape.Parse(text)) return ReadRecordList(TapeReader(tape, JsonTape::kROOT), out);
    }
    // Texts refused here go to the reference parser, which decides and words the error.
    nlohmann::ordered_json parsed;
    if (!mapping::ParseForMapping(text, parsed, &result.Error)) return result;
    return ReadRecordList(NlohmannReader<nlohmann::ordered_json>(parsed), out);
}

} // namespace platform
