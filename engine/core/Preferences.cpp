#include "engine/core/Preferences.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct Store {
    bool Open = false;
    fs::path File;
    std::map<std::string, Value> Values;
    std::optional<std::string> SetAside;
    std::function<bool()> BeforeRename;
};

Store& S() {
    static Store s;
    return s;
}

bool Parse(const std::string& text, std::map<std::string, Value>& out) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (auto& [key, entry] : j.items()) {
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) return false;
        const auto& t = entry["t"];
        const auto& v = entry["v"];
        if (t == "i" && v.is_number_integer())
            out[key] = v.get<int>();
        else if (t == "f" && v.is_number())
            out[key] = v.get<float>();
        else if (t == "s" && v.is_string())
            out[key] = v.get<std::string>();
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
    std::map<std::string, Value> values;
    if (in.bad() || !Parse(ss.str(), values)) {
        fs::path aside = s.File;
        aside += ".corrupt";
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
    return std::get_if<T>(&it->second);
}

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
    s.SetAside.reset();
    Load();
}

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
    if (EnsureOpen()) S().Values[key] = value;
}
void Preferences::SetFloat(const std::string& key, float value) {
    if (EnsureOpen()) S().Values[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    if (EnsureOpen()) S().Values[key] = value;
}
bool Preferences::HasKey(const std::string& key) { return S().Values.count(key) != 0; }
void Preferences::DeleteKey(const std::string& key) { S().Values.erase(key); }
void Preferences::DeleteAll() { S().Values.clear(); }

bool Preferences::Save() {
    if (!EnsureOpen()) return false;
    auto& s = S();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : s.Values) {
        if (auto* i = std::get_if<int>(&value))
            j[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value))
            j[key] = {{"t", "f"}, {"v", *f}};
        else
            j[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    std::string text = j.dump();
    fs::path temp = s.File;
    temp += ".tmp";
    FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f) {
        Log::Error("preferences could not be written to " + temp.string());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        Log::Error("preferences could not be written to " + temp.string());
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    if (s.BeforeRename && !s.BeforeRename()) return false;
    std::error_code ec;
    fs::rename(temp, s.File, ec);
    if (ec) {
        Log::Error("preferences could not replace " + s.File.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> Preferences::SetAsidePath() { return S().SetAside; }

void Preferences::SetBeforeRenameHook(std::function<bool()> hook) { S().BeforeRename = std::move(hook); }

} // namespace engine
