#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// A string-keyed store of integers, floats and strings in one file under the
// save folder. Save writes a temporary file, flushes it and renames it over
// the store, so an interrupted save leaves the previous store whole. A store
// that cannot be read is reported once, read as empty and moved aside rather
// than overwritten.
class Preferences {
public:
    // Opens (or re-opens) the store in the folder; unsaved changes are dropped.
    static void Open(const std::string& folder, const std::string& fileName = "preferences.json");
    static void Close();
    static bool IsOpen();
    static std::string FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Returns false (and logs) when the store could not be written; the old file stays.
    static bool Save();

    // Where a store that could not be read was moved, if one was.
    static std::optional<std::string> SetAsidePath();

    // For tests: runs between writing the temporary file and renaming it;
    // returning false abandons the save there, as a crash would.
    static void SetBeforeRenameHook(std::function<bool()> hook);
};

} // namespace engine
