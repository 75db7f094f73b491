#pragma once
#include <algorithm>
#include <concepts>
#include <cstring>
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
// requests may share one body. Clone() gives an independent copy. A value put
// into a tree that its own document already holds (a list rebuilt from a
// stored one and put back) is copied instead of shared.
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
    class View;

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
    bool SameAs(const JSONNode& other) const { return m_Data == other.m_Data && m_Index == other.m_Index; }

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

    // A reading position without a handle's reference count, for code that walks
    // a whole tree; valid while a handle keeps the tree and the tree does not change.
    View Look() const;

private:
    JSONNode(std::shared_ptr<Data> data, uint32_t index) : m_Data(std::move(data)), m_Index(index) {}
    template <std::integral T>
    static JSONNode FromInteger(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<uint64_t>(INT64_MAX)) return JSONNode(static_cast<double>(value));
        }
        return FromInt64(static_cast<int64_t>(value));
    }
    static JSONNode FromInt64(int64_t value);
    bool Contains(const Data* data, uint32_t index) const;
    // The value a container's child slot holds, through links.
    static JSONNode Child(const std::shared_ptr<Data>& data, uint32_t index);

    friend class JSONNodeBuilder;
    // The document holding the value, and the value's place in it.
    std::shared_ptr<Data> m_Data;
    uint32_t m_Index = 0;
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

// One document: every value of a tree in one flat array, texts and keys in one
// buffer. A parsed container's children sit side by side; a container changed
// later lists its children's places instead. A value put into another
// document's tree stays shared through a link, unless that document already
// holds this one: then it is copied, so that no ring of links keeps documents
// alive (JSONNodeBuilder::Place).
struct JSONNode::Data : std::enable_shared_from_this<Data> {
    // kNONE holds a level dropped for its depth; it reads as None.
    enum kKIND : uint8_t { kNULL, kFALSE, kTRUE, kINTEGER, kDOUBLE, kSTRING, kARRAY, kOBJECT, kLINK, kALIAS, kNONE };
    // Keys this long keep their length in front of their bytes.
    static constexpr uint16_t kLONG_KEY = 0xFFFF;

    struct Span {
        uint32_t First;
        uint32_t Count;
    };
    struct Slot {
        kKIND Kind = kNULL;
        // A container whose children are listed in Lists[Span.First].
        bool Listed = false;
        uint16_t KeyLength = 0;
        uint32_t KeyOffset = 0;
        // Integer, Double, a text's Span in Texts, a flat container's children,
        // a link's place in Links, an alias's slot.
        union {
            int64_t Integer = 0;
            double Double;
            Span Range;
        };
    };

    std::vector<Slot> Slots;
    std::string Texts;
    std::vector<std::vector<uint32_t>> Lists;
    std::vector<JSONNode> Links;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    std::string_view KeyOf(const Slot& slot) const {
        if (slot.KeyLength != kLONG_KEY) return std::string_view(Texts.data() + slot.KeyOffset, slot.KeyLength);
        uint32_t length = 0;
        std::memcpy(&length, Texts.data() + slot.KeyOffset, sizeof length);
        return std::string_view(Texts.data() + slot.KeyOffset + sizeof length, length);
    }
    std::string_view TextOf(const Slot& slot) const {
        return std::string_view(Texts.data() + slot.Range.First, slot.Range.Count);
    }
    uint32_t ChildCount(const Slot& slot) const {
        return slot.Listed ? static_cast<uint32_t>(Lists[slot.Range.First].size()) : slot.Range.Count;
    }
    // The slot of a container's child, before following a link.
    uint32_t ChildAt(const Slot& slot, uint32_t position) const {
        return slot.Listed ? Lists[slot.Range.First][position] : slot.Range.First + position;
    }
    // A parsed container's descendants lie just before its children, after
    // those of the container before it: the next element of a list of
    // records is fetched while this one is read.
    static void PrefetchNext(const Slot* base, const Slot& current, const Slot& next) {
        if ((next.Kind != kOBJECT && next.Kind != kARRAY) || next.Listed) return;
        const uint32_t end = next.Range.First + next.Range.Count;
        uint32_t from = end > 32 ? end - 32 : 0;
        if ((current.Kind == kOBJECT || current.Kind == kARRAY) && !current.Listed)
            from = std::max(from, current.Range.First + current.Range.Count);
        for (uint32_t at = from; at < end; at += 4) __builtin_prefetch(base + at);
    }
    // Follows links and aliases to the value itself.
    static void Resolve(const Data*& data, uint32_t& index) {
        for (;;) {
            const Slot& slot = data->Slots[index];
            if (slot.Kind == kALIAS) {
                index = slot.Range.First;
            } else if (slot.Kind == kLINK) {
                const JSONNode& link = data->Links[slot.Range.First];
                data = link.m_Data.get();
                index = link.m_Index;
            } else {
                return;
            }
        }
    }
};

class JSONNode::View {
public:
    View() = default;
    View(const Data* data, uint32_t index) : m_Data(data), m_Index(index) {}

    bool IsNone() const { return !m_Data; }
    kJSON_TYPE Type() const {
        if (!m_Data) return kJSON_TYPE::None;
        switch (Get().Kind) {
        case Data::kNULL: return kJSON_TYPE::Null;
        case Data::kFALSE:
        case Data::kTRUE: return kJSON_TYPE::Boolean;
        case Data::kINTEGER:
        case Data::kDOUBLE: return kJSON_TYPE::Number;
        case Data::kSTRING: return kJSON_TYPE::String;
        case Data::kARRAY: return kJSON_TYPE::Array;
        case Data::kOBJECT: return kJSON_TYPE::Object;
        default: return kJSON_TYPE::None;
        }
    }
    bool IsInteger() const { return m_Data && Get().Kind == Data::kINTEGER; }
    std::string_view Text() const {
        if (!m_Data || Get().Kind != Data::kSTRING) return {};
        return m_Data->TextOf(Get());
    }
    int64_t AsLong() const {
        if (m_Data && Get().Kind == Data::kINTEGER) return Get().Integer;
        return LongOf();
    }
    double AsDouble() const {
        if (m_Data && Get().Kind == Data::kDOUBLE) return Get().Double;
        if (m_Data && Get().Kind == Data::kINTEGER) return static_cast<double>(Get().Integer);
        return DoubleOf();
    }
    bool AsBool() const {
        if (m_Data && Get().Kind <= Data::kTRUE) return Get().Kind == Data::kTRUE;
        return BoolOf();
    }
    // The value of an integer number; false for any other node.
    bool ExactInteger(int64_t& out) const {
        if (!m_Data || Get().Kind != Data::kINTEGER) return false;
        out = Get().Integer;
        return true;
    }
    // The value of a boolean; false for any other node.
    bool ExactBool(bool& out) const {
        if (!m_Data || (Get().Kind != Data::kTRUE && Get().Kind != Data::kFALSE)) return false;
        out = Get().Kind == Data::kTRUE;
        return true;
    }
    // Members of an object, elements of an array.
    uint32_t ChildCount() const {
        if (!m_Data || (Get().Kind != Data::kARRAY && Get().Kind != Data::kOBJECT)) return 0;
        return m_Data->ChildCount(Get());
    }
    JSONNode Node() const;

    template <typename F>
    bool ForEachMember(F&& visit) const {
        if (!m_Data || Get().Kind != Data::kOBJECT) return true;
        const Data::Slot& slot = Get();
        if (!slot.Listed) {
            // A parsed object: its members side by side, mostly plain values.
            const Data::Slot* base = m_Data->Slots.data();
            for (uint32_t index = slot.Range.First, end = index + slot.Range.Count; index < end; ++index) {
                const Data::Slot& child = base[index];
                if (child.Kind < Data::kLINK) [[likely]] {
                    if (!visit(m_Data->KeyOf(child), View(m_Data, index))) return false;
                    continue;
                }
                const Data* data = m_Data;
                uint32_t target = index;
                Data::Resolve(data, target);
                if (!visit(m_Data->KeyOf(child), data->Slots[target].Kind == Data::kNONE ? View() : View(data, target))) return false;
            }
            return true;
        }
        const uint32_t count = m_Data->ChildCount(slot);
        for (uint32_t i = 0; i < count; ++i) {
            const Data* data = m_Data;
            uint32_t index = m_Data->ChildAt(slot, i);
            std::string_view key = m_Data->KeyOf(m_Data->Slots[index]);
            Data::Resolve(data, index);
            if (!visit(key, data->Slots[index].Kind == Data::kNONE ? View() : View(data, index))) return false;
        }
        return true;
    }
    template <typename F>
    bool ForEachElement(F&& visit) const {
        if (!m_Data || Get().Kind != Data::kARRAY) return true;
        const Data::Slot& slot = Get();
        if (!slot.Listed) {
            const Data::Slot* base = m_Data->Slots.data();
            for (uint32_t index = slot.Range.First, end = index + slot.Range.Count; index < end; ++index) {
                if (index + 1 < end) Data::PrefetchNext(base, base[index], base[index + 1]);
                if (base[index].Kind < Data::kLINK) [[likely]] {
                    if (!visit(View(m_Data, index))) return false;
                    continue;
                }
                const Data* data = m_Data;
                uint32_t target = index;
                Data::Resolve(data, target);
                if (!visit(data->Slots[target].Kind == Data::kNONE ? View() : View(data, target))) return false;
            }
            return true;
        }
        const uint32_t count = m_Data->ChildCount(slot);
        for (uint32_t i = 0; i < count; ++i) {
            const Data* data = m_Data;
            uint32_t index = m_Data->ChildAt(slot, i);
            Data::Resolve(data, index);
            if (!visit(data->Slots[index].Kind == Data::kNONE ? View() : View(data, index))) return false;
        }
        return true;
    }

    const Data* Document() const { return m_Data; }
    uint32_t Index() const { return m_Index; }

private:
    int64_t LongOf() const;
    double DoubleOf() const;
    bool BoolOf() const;
    const Data::Slot& Get() const { return m_Data->Slots[m_Index]; }
    const Data* m_Data = nullptr;
    uint32_t m_Index = 0;
};

inline JSONNode JSONNode::Child(const std::shared_ptr<Data>& data, uint32_t index) {
    const std::shared_ptr<Data>* owner = &data;
    for (;;) {
        const Data::Slot& slot = (*owner)->Slots[index];
        if (slot.Kind == Data::kALIAS) {
            index = slot.Range.First;
        } else if (slot.Kind == Data::kLINK) {
            const JSONNode& link = (*owner)->Links[slot.Range.First];
            owner = &link.m_Data;
            index = link.m_Index;
        } else if (slot.Kind == Data::kNONE) {
            return JSONNode();
        } else {
            return JSONNode(*owner, index);
        }
    }
}

inline JSONNode::View JSONNode::Look() const { return View(m_Data.get(), m_Index); }

template <typename F>
bool JSONNode::ForEachMember(F&& visit) const {
    if (!m_Data) return true;
    const Data::Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kOBJECT) return true;
    const uint32_t count = m_Data->ChildCount(slot);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = m_Data->ChildAt(m_Data->Slots[m_Index], i);
        const JSONNode child = Child(m_Data, index);
        if (!visit(m_Data->KeyOf(m_Data->Slots[index]), child)) return false;
    }
    return true;
}

template <typename F>
bool JSONNode::ForEachElement(F&& visit) const {
    if (!m_Data) return true;
    const Data::Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kARRAY) return true;
    const uint32_t count = m_Data->ChildCount(slot);
    for (uint32_t i = 0; i < count; ++i) {
        const JSONNode child = Child(m_Data, m_Data->ChildAt(m_Data->Slots[m_Index], i));
        if (!visit(child)) return false;
    }
    return true;
}

// The invariant text of a double as Value() gives it: the shortest digits that
// read back the same, plain from 0.0001 up to 1e15 and with an exponent beyond
// ("1", "1.5", "10000000000", "1E+20", "1E-05").
std::string DoubleToInvariantText(double value);

} // namespace platform
