#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/text/TextMaterialPresetCollection.h"
#include "client/foundation/content/BundleKind.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"
#include "platform/RecordMapping.h"
#include "platform/Regex.h"

// Shared enumerations, defined with the tables that own them.
enum class kELEMENTAL;
enum class kTEAM_TYPE;
enum class kDAY_TYPE;

// The non-text members of one text-table entry.
struct StringData {
    int32_t Index = 0;
    std::string String;
    int32_t SoundID = 0;
    BRACKWEN_FIELDS(Index, String, SoundID)
};

// Every text the client shows, by text id, in the language that was current
// when its table was loaded. A table file is a JSON array of
// {"Index", "SoundID", "Script": {"<language name>": text, ...}}.
class TextManager : public SingletonGameObject<TextManager> {
public:
    BRACKWEN_CLASS_NAME("TextManager")

    enum class kTEXT_TYPE { Local = 0, Bundle = 1, ServerError = 2, MainStory = 3, GuidingStory = 4 };

    static constexpr const char* kNAME_SCRIPT_COLUMN = "Script";
    static constexpr const char* kPATH_TEXT_MATERIAL_PRESET_COLLECTION = "TextMaterialPresetCollection";

    // Loading. A load that fails (no file, not a JSON array) changes nothing and
    // returns false with an error in the log; clearing happens only once the new
    // table has been read.
    bool LoadLocalTextFile(const std::string& path, bool isClear = true, bool isConvertingBB2Rich = true);
    bool LoadServerErrorTextFile(const std::string& path, bool isClear = true);
    bool LoadBundleTextFile(kTEXT_TYPE textType, kBUNDLE bundleName, const std::string& path,
                            const std::string& extension, bool isClear = true, bool isConvertingBB2Rich = true);
    bool LoadMainStoryTextFile(const std::string& path, bool isClear = true);
    bool LoadGuidingStoryTextFile(const std::string& path, bool isClear = true);
    // `source` names the text in the error message.
    bool ParseJsonToDictionary(std::string_view json, kTEXT_TYPE textType, bool isClear, bool isConvertingBB2Rich,
                               std::string_view source = "text table");
    void ClearStorySoundID() { m_DictStorySoundID.clear(); }
    // Replaces the preset table by the collection's; a missing or bad collection leaves it.
    bool LoadTextMaterialPresetCollection(const std::string& path);

    // Lookups: a missing id, or an entry without a text in its language, gives "".
    std::string GetLocalText(int index) const { return Find(m_DictLocalText, index); }
    std::string GetBundleText(int index) const { return Find(m_DictBundleText, index); }
    std::string GetBundleENGText(int index) const { return Find(m_DictBundleTextENG, index); }
    std::string GetServerErrorText(int index) const { return Find(m_DictServerErrorText, index); }
    std::string GetMainStoryText(int index) const { return Find(m_DictMainStoryText, index); }
    std::string GetGuidingStoryText(int index) const { return Find(m_DictGuidingStoryText, index); }

    // The text filled with the arguments ({0}, {1:N0}, ...); the text as stored
    // when it does not format (logged), "" for a missing id.
    std::string GetLocalTextFormating(int index, std::span<const platform::FormatArg> args) const;
    std::string GetLocalTextFormating(int index, std::initializer_list<platform::FormatArg> args) const {
        return GetLocalTextFormating(index, std::span<const platform::FormatArg>(args.begin(), args.size()));
    }
    std::string GetBundleTextFormating(int index, std::span<const platform::FormatArg> args) const;
    std::string GetBundleTextFormating(int index, std::initializer_list<platform::FormatArg> args) const {
        return GetBundleTextFormating(index, std::span<const platform::FormatArg>(args.begin(), args.size()));
    }

    // The text of an id drawn from min to max, both included.
    std::string GetRandomLocalText(int min, int max) const;
    std::string GetRandomBundleText(int min, int max) const;
    // 0 when no voice is recorded.
    int GetStorySoundID(int scriptIndex) const;
    // Matches of "{n}" in the Bundle text; without duplicates each distinct placeholder once.
    int GetBundleFormatPlaceholderCount(int index, bool isDuplicate) const;

    // Fixed ids.
    std::string GetBundleElementalText(kELEMENTAL elemental) const;
    // Absent for a value outside the enumeration.
    std::optional<std::string> GetTeamTypeText(kTEAM_TYPE teamType) const;
    // "" (and an error) for a value outside Monday..AllDay.
    std::string GetDayTypeText(kDAY_TYPE type) const;
    // The name text of the item row of that code; "" when the table has no
    // such (unlocked) row.
    std::string GetItemName(int itemIndex) const;
    // The item table lies above the texts: the wiring installs how an item
    // code finds its row's name text id (nothing for no usable row).
    static void SetItemNameIdFinder(std::function<std::optional<int>(int itemIndex)> finder);

    static std::string BBCode2RichTag(std::string_view input);
    static std::string RemoveRichTextTag(std::string_view text);
    static std::string RemoveNewLine(std::string_view text);

    void ApplyMaterialPresetAsShared(kTEXT_MATERIAL_PRESET preset, engine::Text* text) const;
    void ApplyMaterialPresetAsIndependent(kTEXT_MATERIAL_PRESET preset, engine::Text* text) const;

    // Empties every table but the story voices and releases the singleton.
    void DisposeObject() override;

private:
    using TextTable = std::unordered_map<int32_t, std::optional<std::string>>;

    static std::string Find(const TextTable& table, int index);
    static std::string Formatting(const TextTable& table, int index, std::span<const platform::FormatArg> args);
    TextTable* TableOf(kTEXT_TYPE textType);

    TextTable m_DictLocalText;
    TextTable m_DictBundleText;
    TextTable m_DictBundleTextENG;
    TextTable m_DictServerErrorText;
    TextTable m_DictMainStoryText;
    TextTable m_DictGuidingStoryText;
    std::unordered_map<int32_t, int32_t> m_DictStorySoundID;
    TextMaterialPresetCollection::Dictionary m_DictOfTextMaterialPreset;
};
BRACKWEN_ENUM_NAMES(TextManager::kTEXT_TYPE, Local, Bundle, ServerError, MainStory, GuidingStory)
