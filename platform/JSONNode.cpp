#include "platform/JSONNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Format.h"

namespace platform {
namespace {

// Deeper texts are refused: they only come from broken or hostile input, and
// the tree's destruction and writing recurse.
constexpr int kMAX_DEPTH = 512;

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

template <typename T>
T SaturateDouble(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

int64_t StringToLong(const std::string& text) {
    int64_t integer = 0;
    if (TryParseLong(text, integer)) return integer;
    double number = 0;
    if (TryParseDouble(text, number)) return SaturateDouble<int64_t>(number);
    return 0;
}

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    static const char* const kHex = "0123456789abcdef";
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
            }
            ++i;
            continue;
        }
        // Copy a well-formed UTF-8 sequence; replace a malformed byte.
        size_t length = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { length = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { length = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { length = 4; cp = c & 0x07; }
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid) {
            static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= kMin[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    out.append(text);
    // Keep the number a floating-point one when read back.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void AppendIndent(std::string& out, int indent, int depth) {
    out.push_back('\n');
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

void Write(std::string& out, const JSONNode& node, int indent, int depth) {
    if (node.IsNone()) {
        out += "null";
        return;
    }
    switch (node.Type()) {
    case kJSON_TYPE::None:
    case kJSON_TYPE::Null: out += "null"; return;
    case kJSON_TYPE::Boolean: out += node.AsBool() ? "true" : "false"; return;
    case kJSON_TYPE::Number:
        if (node.IsInteger()) out += std::to_string(node.AsLong());
        else AppendDouble(out, node.AsDouble());
        return;
    case kJSON_TYPE::String: AppendEscaped(out, node.Value()); return;
    case kJSON_TYPE::Array: {
        if (node.Count() == 0) {
            out += "[]";
            return;
        }
        out.push_back('[');
        bool first = true;
        node.ForEachElement([&](const JSONNode& element) {
            if (!first) out.push_back(',');
            first = false;
            if (indent >= 0) AppendIndent(out, indent, depth + 1);
            Write(out, element, indent, depth + 1);
            return true;
        });
        if (indent >= 0) AppendIndent(out, indent, depth);
        out.push_back(']');
        return;
    }
    case kJSON_TYPE::Object: {
        if (node.Count() == 0) {
            out += "{}";
            return;
        }
        out.push_back('{');
        bool first = true;
        node.ForEachMember([&](std::string_view key, const JSONNode& value) {
            if (!first) out.push_back(',');
            first = false;
            if (indent >= 0) AppendIndent(out, indent, depth + 1);
            AppendEscaped(out, key);
            out += indent >= 0 ? ": " : ":";
            Write(out, value, indent, depth + 1);
            return true;
        });
        if (indent >= 0) AppendIndent(out, indent, depth);
        out.push_back('}');
        return;
    }
    }
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

} // namespace

// Builds a tree straight from the parser's events.
class JSONNodeBuilder {
public:
    using Json = nlohmann::json;

    bool null() { return Put(JSONNode::NewNull()); }
    bool boolean(bool value) { return Put(JSONNode(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(JSONNode::FromInt64(value)); }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (value <= static_cast<uint64_t>(INT64_MAX)) return Put(JSONNode::FromInt64(static_cast<int64_t>(value)));
        return Put(JSONNode(static_cast<double>(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(JSONNode(value)); }
    bool string(Json::string_t& value) { return Put(JSONNode(std::move(value))); }
    bool binary(Json::binary_t&) {
        m_Error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return Open(JSONNode::NewObject()); }
    bool key(Json::string_t& value) {
        m_Key = std::move(value);
        return true;
    }
    bool end_object() {
        m_Stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(JSONNode::NewArray()); }
    bool end_array() {
        m_Stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        m_Error = ex.what();
        return false;
    }

    JSONNode& Root() { return m_Root; }
    const std::string& Error() const { return m_Error; }

private:
    bool Put(JSONNode value) {
        if (m_Stack.empty()) {
            m_Root = std::move(value);
            return true;
        }
        auto& top = m_Stack.back()->Value;
        if (auto* array = std::get_if<JSONNode::Data::Array>(&top)) array->push_back(std::move(value));
        else std::get<JSONNode::Data::Object>(top).insert_or_assign(std::move(m_Key), std::move(value));
        return true;
    }
    bool Open(JSONNode container) {
        if (static_cast<int>(m_Stack.size()) >= kMAX_DEPTH) {
            m_Error = "nesting deeper than " + std::to_string(kMAX_DEPTH) + " levels";
            return false;
        }
        JSONNode::Data* data = container.m_Data.get();
        Put(std::move(container));
        m_Stack.push_back(data);
        return true;
    }

    JSONNode m_Root;
    std::vector<JSONNode::Data*> m_Stack;
    std::string m_Key;
    std::string m_Error;
};

namespace {
template <typename T, typename V>
std::shared_ptr<JSONNode::Data> MakeData(V&& value) {
    auto data = std::make_shared<JSONNode::Data>();
    data->Value.emplace<T>(std::forward<V>(value));
    return data;
}
} // namespace

JSONNode::JSONNode(bool value) : m_Data(MakeData<bool>(value)) {}
JSONNode::JSONNode(double value) : m_Data(MakeData<double>(value)) {}
JSONNode::JSONNode(float value) : JSONNode(static_cast<double>(value)) {}
JSONNode::JSONNode(std::string value) : m_Data(MakeData<std::string>(std::move(value))) {}
JSONNode::JSONNode(std::string_view value) : JSONNode(std::string(value)) {}
JSONNode::JSONNode(const char* value) : JSONNode(std::string(value ? value : "")) {}

JSONNode JSONNode::FromInt64(int64_t value) { return JSONNode(MakeData<int64_t>(value)); }

JSONNode JSONNode::NewObject() {
    auto data = std::make_shared<Data>();
    data->Value.emplace<Data::Object>();
    return JSONNode(std::move(data));
}

JSONNode JSONNode::NewArray() {
    auto data = std::make_shared<Data>();
    data->Value.emplace<Data::Array>();
    return JSONNode(std::move(data));
}

JSONNode JSONNode::NewNull() { return JSONNode(std::make_shared<Data>()); }

JSONNode JSONNode::Parse(std::string_view text) {
    JSONNode node;
    TryParse(text, node);
    return node;
}

bool JSONNode::TryParse(std::string_view text, JSONNode& out, std::string* error) {
    if (IsBlank(text)) {
        out = NewObject();
        if (error) error->clear();
        return true;
    }
    JSONNodeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& ex) {
        ok = false;
        if (builder.Error().empty() && error) *error = ex.what();
    }
    if (!ok) {
        out = NewObject();
        if (error && !builder.Error().empty()) *error = builder.Error();
        else if (error && error->empty()) *error = "malformed JSON";
        return false;
    }
    out = std::move(builder.Root());
    if (error) error->clear();
    return true;
}

kJSON_TYPE JSONNode::Type() const {
    if (!m_Data) return kJSON_TYPE::None;
    switch (m_Data->Value.index()) {
    case 0: return kJSON_TYPE::Null;
    case 1: return kJSON_TYPE::Boolean;
    case 2:
    case 3: return kJSON_TYPE::Number;
    case 4: return kJSON_TYPE::String;
    case 5: return kJSON_TYPE::Array;
    default: return kJSON_TYPE::Object;
    }
}

bool JSONNode::IsNull() const { return !m_Data || m_Data->Value.index() == 0; }
bool JSONNode::IsInteger() const { return m_Data && m_Data->Value.index() == 2; }

JSONNode JSONNode::operator[](std::string_view key) const {
    if (!m_Data) return {};
    auto* object = std::get_if<Data::Object>(&m_Data->Value);
    if (!object) return {};
    auto it = object->find(key);
    return it == object->end() ? JSONNode() : it->second;
}

JSONNode JSONNode::operator[](int index) const {
    if (!m_Data || index < 0) return {};
    if (auto* array = std::get_if<Data::Array>(&m_Data->Value))
        return static_cast<size_t>(index) < array->size() ? (*array)[static_cast<size_t>(index)] : JSONNode();
    if (auto* object = std::get_if<Data::Object>(&m_Data->Value))
        return static_cast<size_t>(index) < object->size() ? object->nth(static_cast<size_t>(index))->second : JSONNode();
    return {};
}

bool JSONNode::HasKey(std::string_view key) const {
    if (!m_Data) return false;
    auto* object = std::get_if<Data::Object>(&m_Data->Value);
    return object && object->find(key) != object->end();
}

int JSONNode::Count() const {
    if (!m_Data) return 0;
    if (auto* array = std::get_if<Data::Array>(&m_Data->Value)) return static_cast<int>(array->size());
    if (auto* object = std::get_if<Data::Object>(&m_Data->Value)) return static_cast<int>(object->size());
    return 0;
}

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    ForEachMember([&](std::string_view key, const JSONNode&) {
        keys.emplace_back(key);
        return true;
    });
    return keys;
}

std::vector<JSONNode> JSONNode::Children() const {
    std::vector<JSONNode> children;
    ForEachElement([&](const JSONNode& element) {
        children.push_back(element);
        return true;
    });
    ForEachMember([&](std::string_view, const JSONNode& value) {
        children.push_back(value);
        return true;
    });
    return children;
}

std::vector<std::pair<std::string, JSONNode>> JSONNode::Members() const {
    std::vector<std::pair<std::string, JSONNode>> members;
    ForEachMember([&](std::string_view key, const JSONNode& value) {
        members.emplace_back(std::string(key), value);
        return true;
    });
    return members;
}

int JSONNode::AsInt() const { return static_cast<int>(std::clamp<int64_t>(AsLong(), INT_MIN, INT_MAX)); }

int64_t JSONNode::AsLong() const {
    if (!m_Data) return 0;
    switch (m_Data->Value.index()) {
    case 1: return std::get<bool>(m_Data->Value) ? 1 : 0;
    case 2: return std::get<int64_t>(m_Data->Value);
    case 3: return SaturateDouble<int64_t>(std::get<double>(m_Data->Value));
    case 4: return StringToLong(std::get<std::string>(m_Data->Value));
    default: return 0;
    }
}

double JSONNode::AsDouble() const {
    if (!m_Data) return 0;
    switch (m_Data->Value.index()) {
    case 1: return std::get<bool>(m_Data->Value) ? 1 : 0;
    case 2: return static_cast<double>(std::get<int64_t>(m_Data->Value));
    case 3: return std::get<double>(m_Data->Value);
    case 4: {
        double number = 0;
        return TryParseDouble(std::get<std::string>(m_Data->Value), number) ? number : 0;
    }
    default: return 0;
    }
}

float JSONNode::AsFloat() const {
    double value = AsDouble();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool JSONNode::AsBool() const {
    if (!m_Data) return false;
    switch (m_Data->Value.index()) {
    case 1: return std::get<bool>(m_Data->Value);
    case 2: return std::get<int64_t>(m_Data->Value) != 0;
    case 3: return std::get<double>(m_Data->Value) != 0;
    case 4: {
        std::string_view text = std::get<std::string>(m_Data->Value);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        if (text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' && (text[2] | 0x20) == 'u' &&
            (text[3] | 0x20) == 'e')
            return true;
        double number = 0;
        return TryParseDouble(text, number) && number != 0;
    }
    default: return false;
    }
}

std::string_view JSONNode::Text() const {
    if (!m_Data) return {};
    auto* text = std::get_if<std::string>(&m_Data->Value);
    return text ? std::string_view(*text) : std::string_view();
}

std::string JSONNode::Value() const {
    if (!m_Data) return EmptyString();
    switch (m_Data->Value.index()) {
    case 1: return std::get<bool>(m_Data->Value) ? "true" : "false";
    case 2: return std::to_string(std::get<int64_t>(m_Data->Value));
    case 3: return DoubleToInvariantText(std::get<double>(m_Data->Value));
    case 4: return std::get<std::string>(m_Data->Value);
    default: return EmptyString();
    }
}

bool JSONNode::Contains(const Data* target) const {
    if (!m_Data) return false;
    if (m_Data.get() == target) return true;
    bool found = false;
    ForEachElement([&](const JSONNode& element) {
        found = element.Contains(target);
        return !found;
    });
    if (!found)
        ForEachMember([&](std::string_view, const JSONNode& value) {
            found = value.Contains(target);
            return !found;
        });
    return found;
}

bool JSONNode::Set(std::string_view key, JSONNode value) {
    if (!m_Data) return false;
    auto* object = std::get_if<Data::Object>(&m_Data->Value);
    if (!object || value.Contains(m_Data.get())) return false;
    if (value.IsNone()) value = NewNull();
    auto it = object->find(key);
    if (it != object->end()) it.value() = std::move(value);
    else object->emplace(std::string(key), std::move(value));
    return true;
}

bool JSONNode::Add(JSONNode value) {
    if (!m_Data) return false;
    auto* array = std::get_if<Data::Array>(&m_Data->Value);
    if (!array || value.Contains(m_Data.get())) return false;
    if (value.IsNone()) value = NewNull();
    array->push_back(std::move(value));
    return true;
}

bool JSONNode::SetAt(int index, JSONNode value) {
    if (!m_Data || index < 0) return false;
    auto* array = std::get_if<Data::Array>(&m_Data->Value);
    if (!array || static_cast<size_t>(index) >= array->size() || value.Contains(m_Data.get())) return false;
    if (value.IsNone()) value = NewNull();
    (*array)[static_cast<size_t>(index)] = std::move(value);
    return true;
}

JSONNode JSONNode::Remove(std::string_view key) {
    if (!m_Data) return {};
    auto* object = std::get_if<Data::Object>(&m_Data->Value);
    if (!object) return {};
    auto it = object->find(key);
    if (it == object->end()) return {};
    JSONNode removed = it->second;
    object->erase(it);
    return removed;
}

JSONNode JSONNode::RemoveAt(int index) {
    if (!m_Data || index < 0) return {};
    auto position = static_cast<size_t>(index);
    if (auto* array = std::get_if<Data::Array>(&m_Data->Value)) {
        if (position >= array->size()) return {};
        JSONNode removed = (*array)[position];
        array->erase(array->begin() + index);
        return removed;
    }
    if (auto* object = std::get_if<Data::Object>(&m_Data->Value)) {
        if (position >= object->size()) return {};
        auto it = object->nth(position);
        JSONNode removed = it->second;
        object->erase(it);
        return removed;
    }
    return {};
}

JSONNode JSONNode::Clone() const {
    if (!m_Data) return {};
    if (auto* array = std::get_if<Data::Array>(&m_Data->Value)) {
        JSONNode copy = NewArray();
        auto& target = std::get<Data::Array>(copy.m_Data->Value);
        target.reserve(array->size());
        for (auto& element : *array) target.push_back(element.Clone());
        return copy;
    }
    if (auto* object = std::get_if<Data::Object>(&m_Data->Value)) {
        JSONNode copy = NewObject();
        auto& target = std::get<Data::Object>(copy.m_Data->Value);
        target.reserve(object->size());
        for (auto it = object->begin(); it != object->end(); ++it) target.emplace(it->first, it->second.Clone());
        return copy;
    }
    return JSONNode(std::make_shared<Data>(*m_Data));
}

std::string JSONNode::ToString() const {
    std::string out;
    Write(out, *this, -1, 0);
    return out;
}

std::string JSONNode::ToString(int indent) const {
    std::string out;
    Write(out, *this, indent < 0 ? 0 : indent, 0);
    return out;
}

template <typename Json>
JSONNode JSONNode::Convert(const Json& value, int depth) {
    switch (value.type()) {
    case Json::value_t::object: {
        if (depth >= kMAX_DEPTH) return {};
        JSONNode node = NewObject();
        auto& object = std::get<Data::Object>(node.m_Data->Value);
        object.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it)
            object.insert_or_assign(it.key(), Convert(it.value(), depth + 1));
        return node;
    }
    case Json::value_t::array: {
        if (depth >= kMAX_DEPTH) return {};
        JSONNode node = NewArray();
        auto& array = std::get<Data::Array>(node.m_Data->Value);
        array.reserve(value.size());
        for (auto& element : value) array.push_back(Convert(element, depth + 1));
        return node;
    }
    case Json::value_t::string: return JSONNode(value.template get_ref<const std::string&>());
    case Json::value_t::boolean: return JSONNode(value.template get<bool>());
    case Json::value_t::number_integer: return FromInt64(value.template get<int64_t>());
    case Json::value_t::number_unsigned: return JSONNode(value.template get<uint64_t>());
    case Json::value_t::number_float: return JSONNode(value.template get<double>());
    case Json::value_t::discarded: return {};
    default: return NewNull();
    }
}

JSONNode JSONNode::FromJson(const nlohmann::ordered_json& value) { return Convert(value, 0); }
JSONNode JSONNode::FromJson(const nlohmann::json& value) { return Convert(value, 0); }

nlohmann::ordered_json JSONNode::ToJson() const {
    if (!m_Data) return nullptr;
    switch (m_Data->Value.index()) {
    case 1: return std::get<bool>(m_Data->Value);
    case 2: return std::get<int64_t>(m_Data->Value);
    case 3: return std::get<double>(m_Data->Value);
    case 4: return std::get<std::string>(m_Data->Value);
    case 5: {
        auto out = nlohmann::ordered_json::array();
        for (auto& element : std::get<Data::Array>(m_Data->Value)) out.push_back(element.ToJson());
        return out;
    }
    case 6: {
        auto out = nlohmann::ordered_json::object();
        auto& object = std::get<Data::Object>(m_Data->Value);
        for (auto it = object.begin(); it != object.end(); ++it) out[it->first] = it->second.ToJson();
        return out;
    }
    default: return nullptr;
    }
}

std::string DoubleToInvariantText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // Shortest round-trip digits, in the common invariant layout:
    // plain from 0.0001 up to 1e15, else "1.5E+20".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    std::string out;
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits;
    digits.push_back(text[0]);
    if (e > 2) digits.append(text.substr(2, e - 2));
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    if (exponent >= 15 || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) out.push_back('0');
        out += magnitude;
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out.push_back('.');
            out.append(digits, integerDigits);
        }
    }
    return out;
}

} // namespace platform
