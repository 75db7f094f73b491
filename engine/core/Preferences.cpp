/*
 * Keeps typed settings in one in-memory map and carries them to and from a JSON file. Open reads
 * the file into the map, the getters and setters work on the map alone, and changes reach the disk
 * only when Save writes the whole map out. An entry is stored under its key as an object with a
 * type tag "t" and a value "v", which lets Parse restore the type that was set. Texts that JSON
 * cannot hold take a detour through hexadecimal in both directions.
 */
#include "engine/core/Preferences.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct Store {
    bool Open = false;
    fs::path File;
    std::map<std::string, Value> Values;
    // Cleared by Open just before loading, so it tells about the latest Open; Close leaves it
    // alone.
    std::optional<std::string> SetAside;
    // Neither Open nor Close resets the hook: once set, it is passed along with each Save.
    std::function<bool()> BeforeRename;
};

Store& S() {
    static Store s;
    return s;
}

// JSON holds only UTF-8, but keys and texts can come from outside (a player's name, a server
// text). A text that is not UTF-8 is stored as hexadecimal bytes: a value with the type "b", a
// key behind kHEX_KEY (as is any key that itself begins so, to keep keys apart).
constexpr std::string_view kHEX_KEY = "\x01";

// Serialising is the test: dump() throws type_error on bytes that are not UTF-8, such as a lone
// 0xFF.
bool IsJsonText(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes are read as unsigned: with a signed char, 0xE9 would be negative and c >> 4 would
    // index before the table. Here it gives 'e' and '9'.
    for (unsigned char c : bytes) {
        out.push_back(kDIGITS[c >> 4]);
        out.push_back(kDIGITS[c & 0xF]);
    }
    return out;
}

// The inverse of ToHex. It takes lower-case digits only, and an odd length or another character
// gives nullopt; "4a" becomes 4 << 4 | 10 = 74, the letter J.
std::optional<std::string> FromHex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi << 4 | lo));
    }
    return out;
}

// JSON has no NaN or infinities (the writer turns them into null); they are stored by name.
std::string NonFiniteName(float f) { return std::isnan(f) ? "NaN" : f > 0 ? "Infinity" : "-Infinity"; }

// The names must match NonFiniteName exactly. An unknown name gives nullopt, and Parse then
// refuses the entry.
std::optional<float> NonFinite(const std::string& name) {
    if (name == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (name == "Infinity") return std::numeric_limits<float>::infinity();
    if (name == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// A key "\x01a" comes out as \x01 followed by "0161", so it cannot collide with the hexadecimal
// form of another key.
std::string StoredKey(const std::string& key) {
    if (!key.starts_with(kHEX_KEY) && IsJsonText(key)) return key;
    return std::string(kHEX_KEY) + ToHex(key);
}

// One malformed entry fails the whole text, by which time out may be partly filled, so the caller
// must drop it on false.
bool Parse(const std::string& text, std::map<std::string, Value>& out) {
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (auto& [stored, entry] : j.items()) {
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) return false;
        std::string key = stored;
        if (key.starts_with(kHEX_KEY)) {
            auto bytes = FromHex(std::string_view(key).substr(kHEX_KEY.size()));
            if (!bytes) return false;
            key = std::move(*bytes);
        }
        const auto& t = entry["t"];
        const auto& v = entry["v"];
        // Tag and JSON type must agree, or the chain falls through to the refusal at its end. The
        // tag "f" takes integers too, so a plain 2 loads as 2.0f.
        if (t == "i" && v.is_number_integer())
            out[key] = v.get<int>();
        else if (t == "f" && v.is_number())
            // Out of the float range the conversion is undefined: the nearest float is kept.
            out[key] = static_cast<float>(std::clamp(v.get<double>(), -double(std::numeric_limits<float>::max()),
                                                     double(std::numeric_limits<float>::max())));
        else if (auto special = t == "f" && v.is_string() ? NonFinite(v.get<std::string>()) : std::nullopt)
            out[key] = *special;
        else if (t == "s" && v.is_string())
            out[key] = v.get<std::string>();
        else if (auto bytes = t == "b" && v.is_string() ? FromHex(v.get<std::string>()) : std::nullopt)
            out[key] = std::move(*bytes);
        else
            return false;
    }
    return true;
}

void Load() {
    auto& s = S();
    s.Values.clear();
    std::error_code ec;
    if (!fs::exists(s.File, ec)) return;
    std::ifstream in(s.File, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Parsed into a local map, so a failure halfway leaves the store empty instead of half filled.
    std::map<std::string, Value> values;
    // An empty file is not valid JSON either and takes the same path as a damaged one.
    if (in.bad() || !Parse(ss.str(), values)) {
        fs::path aside = s.File;
        aside += ".corrupt";
        // Looks for a free name, so that a file set aside earlier is kept: first ".corrupt", then
        // ".corrupt1", ".corrupt2" and so on.
        for (int n = 1; fs::exists(aside, ec); ++n) {
            aside = s.File;
            aside += ".corrupt" + std::to_string(n);
        }
        fs::rename(s.File, aside, ec);
        s.SetAside = aside.string();
        Log::Error("preferences at " + s.File.string() + " could not be read; kept as " + aside.string() +
                   " and starting empty");
        return;
    }
    s.Values = std::move(values);
}

template <typename T>
const T* Find(const std::string& key) {
    auto& s = S();
    auto it = s.Values.find(key);
    if (it == s.Values.end()) return nullptr;
    // A value of another type gives null, so the getters fall back to their default instead of
    // converting: after SetInt, GetFloat on that key returns its default.
    return std::get_if<T>(&it->second);
}

// Guards the setters and Save. The getters go without it, as a closed store is empty and yields
// defaults.
bool EnsureOpen() {
    if (S().Open) return true;
    Log::Error("preferences used before they were opened");
    return false;
}
} // namespace

void Preferences::Open(const std::string& folder, const std::string& fileName) {
    auto& s = S();
    std::error_code ec;
    fs::create_directories(folder, ec);
    s.File = fs::path(folder) / fileName;
    s.Open = true;
    // Has to come before Load, which may set it again.
    s.SetAside.reset();
    Load();
}

// Does not save: unsaved changes are lost. The path is kept, so FilePath still answers afterwards.
void Preferences::Close() {
    auto& s = S();
    s.Open = false;
    s.Values.clear();
}

bool Preferences::IsOpen() { return S().Open; }
std::string Preferences::FilePath() { return S().File.string(); }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    // Assignment replaces the old value whatever its type, so a key holds one type at a time.
    if (EnsureOpen()) S().Values[key] = value;
}
void Preferences::SetFloat(const std::string& key, float value) {
    if (EnsureOpen()) S().Values[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    if (EnsureOpen()) S().Values[key] = value;
}
// True for a value of any type, so a key can exist while the getter of another type returns its
// default.
bool Preferences::HasKey(const std::string& key) { return S().Values.count(key) != 0; }
void Preferences::DeleteKey(const std::string& key) { S().Values.erase(key); }
void Preferences::DeleteAll() { S().Values.clear(); }

bool Preferences::Save() {
    if (!EnsureOpen()) return false;
    auto& s = S();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : s.Values) {
        // Distinct keys have distinct stored forms, so no entry overwrites another.
        nlohmann::json& entry = j[StoredKey(key)];
        if (auto* i = std::get_if<int>(&value))
            entry = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value))
            entry = {{"t", "f"}, {"v", std::isfinite(*f) ? nlohmann::json(*f) : nlohmann::json(NonFiniteName(*f))}};
        else if (const auto& text = std::get<std::string>(value); IsJsonText(text))
            entry = {{"t", "s"}, {"v", text}};
        else
            entry = {{"t", "b"}, {"v", ToHex(text)}};
    }
    std::string text = j.dump();
    std::string error;
    // A failed write leaves the map untouched, so the caller can try Save again.
    if (!WriteFileAtomically(s.File, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error,
                             s.BeforeRename)) {
        Log::Error("preferences were not saved: " + error);
        return false;
    }
    return true;
}

std::optional<std::string> Preferences::SetAsidePath() { return S().SetAside; }

void Preferences::SetBeforeRenameHook(std::function<bool()> hook) { S().BeforeRename = std::move(hook); }

} // namespace engine
