// The preference store over any file and any keys and values. The first byte
// chooses what the rest is:
//   even: the store file as found on disk. A file the store reads keeps every
//         key through save, reopen and save: both saves write the same bytes.
//   odd:  a list of writes (key and value bytes from the input, any type). After
//         a save and a reopen every key reads back as written, and a second save
//         writes the same bytes as the first.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Preferences.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

namespace {

using engine::Preferences;
using Value = std::variant<int, float, std::string>;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Takes a length-prefixed piece of the input.
std::string Take(std::string_view& rest) {
    if (rest.empty()) return {};
    const size_t length = std::min<size_t>(static_cast<unsigned char>(rest.front()) % 24, rest.size() - 1);
    std::string piece(rest.substr(1, length));
    rest.remove_prefix(1 + length);
    return piece;
}

bool SameFloat(float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b); }

void SaveReopenSave(const std::filesystem::path& folder, const std::map<std::string, Value>* expected) {
    fuzz::Check(Preferences::Save(), "a save failed");
    const std::string first = ReadFile(folder / "preferences.json");
    Preferences::Open(folder.string());
    fuzz::Check(!Preferences::SetAsidePath(), "the store's own file was refused", first);
    if (expected) {
        for (const auto& [key, value] : *expected) {
            fuzz::Check(Preferences::HasKey(key), "a key was lost", first);
            if (const int* i = std::get_if<int>(&value)) {
                fuzz::Check(Preferences::GetInt(key, *i ^ 1) == *i, "an integer changed", first);
            } else if (const float* f = std::get_if<float>(&value)) {
                fuzz::Check(SameFloat(Preferences::GetFloat(key, 0.5f), *f) || (*f == 0.5f), "a float changed", first);
            } else {
                const std::string& text = std::get<std::string>(value);
                fuzz::Check(Preferences::GetString(key, text + "x") == text, "a text changed", first);
            }
        }
    }
    fuzz::Check(Preferences::Save(), "the second save failed");
    fuzz::Check(ReadFile(folder / "preferences.json") == first, "save, reopen, save changed the store", first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::ScratchFolder("preferences");
    fuzz::Reset(folder);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (data[0] % 2 == 0) {
        std::ofstream(folder / "preferences.json", std::ios::binary) << rest;
        Preferences::Open(folder.string());
        if (Preferences::SetAsidePath()) {
            // Refused whole: the file is kept aside, untouched, and the store starts empty.
            fuzz::Check(ReadFile(*Preferences::SetAsidePath()) == rest, "a refused store was not kept as it was");
            return 0;
        }
        SaveReopenSave(folder, nullptr);
        return 0;
    }

    Preferences::Open(folder.string());
    std::map<std::string, Value> expected;
    while (!rest.empty()) {
        const unsigned char kind = static_cast<unsigned char>(rest.front()) % 4;
        rest.remove_prefix(1);
        std::string key = Take(rest);
        std::string bytes = Take(rest);
        switch (kind) {
        case 0: {
            int value = 0;
            std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
            Preferences::SetInt(key, value);
            expected[key] = value;
            break;
        }
        case 1: {
            float value = 0;
            std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
            Preferences::SetFloat(key, value);
            expected[key] = value;
            break;
        }
        case 2:
            Preferences::SetString(key, bytes);
            expected[key] = bytes;
            break;
        default:
            Preferences::DeleteKey(key);
            expected.erase(key);
            break;
        }
    }
    SaveReopenSave(folder, &expected);
    return 0;
}
