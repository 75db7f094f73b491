/*
 * Loads text tables from JSON files or packs and answers lookups by id. The Load methods for texts
 * fetch the raw JSON and hand it to ParseJsonToDictionary, which picks the table through TableOf
 * and stores the texts of the current language. The getters read those tables through Find or
 * Formatting, so a language change shows only after the tables are loaded again. Item names need a
 * finder installed beforehand, and material presets come from a separate collection that replaces
 * its table as a whole.
 */
#include "client/foundation/text/TextManager.h"

#include <set>

#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "platform/JSONNode.h"

namespace {

// These four patterns are compiled on first use and kept for the rest of the run. This one matches
// a colour tag such as [FF8800]: six letters or digits in brackets.
const platform::Regex& kBB_COLOR_TAG_REGEX() {
    static const platform::Regex regex("\\[[a-zA-Z0-9]{6}\\]");
    return regex;
}
const platform::Regex& kFORMAT_PLACEHOLDER_REGEX() {
    static const platform::Regex regex("\\{\\d+\\}");
    return regex;
}
// The lazy quantifier ends each match at the nearest '>', so in "<b>a</b>" the two tags match
// separately and the a survives their removal.
const platform::Regex& kRICH_TEXT_TAG_REGEX() {
    static const platform::Regex regex("<.*?>");
    return regex;
}
const platform::Regex& kNEW_LINE_REGEX() {
    static const platform::Regex regex("[\\r\\n]+");
    return regex;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. An empty search text would match everywhere and is turned
// away first.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool IsStory(TextManager::kTEXT_TYPE textType) {
    return textType == TextManager::kTEXT_TYPE::MainStory || textType == TextManager::kTEXT_TYPE::GuidingStory;
}

} // namespace

// Gives null for a number outside the enumeration, which an enum class can still hold after a
// cast; ParseJsonToDictionary checks for it.
TextManager::TextTable* TextManager::TableOf(kTEXT_TYPE textType) {
    switch (textType) {
    case kTEXT_TYPE::Local: return &m_DictLocalText;
    case kTEXT_TYPE::Bundle: return &m_DictBundleText;
    case kTEXT_TYPE::ServerError: return &m_DictServerErrorText;
    case kTEXT_TYPE::MainStory: return &m_DictMainStoryText;
    case kTEXT_TYPE::GuidingStory: return &m_DictGuidingStoryText;
    }
    return nullptr;
}

bool TextManager::ParseJsonToDictionary(std::string_view json, kTEXT_TYPE textType, bool isClear,
                                        bool isConvertingBB2Rich, std::string_view source) {
    TextTable* table = TableOf(textType);
    if (!table) {
        engine::Log::Error("no text table of kind " + EnumToString(textType));
        return false;
    }
    // Read the whole file before touching the table, so a bad file keeps the texts we have.
    platform::JSONNode root;
    std::string error;
    if (!platform::JSONNode::TryParse(json, root, &error) || !root.IsArray()) {
        engine::Log::Error(std::string(source) + " is not a JSON array of text entries" +
                           (error.empty() ? std::string() : ": " + error));
        return false;
    }
    if (isClear) table->clear();

    const std::string language = LocalizationSettings::GetCurrentLanguage();
    size_t skipped = 0;
    std::string firstError;
    root.ForEachElement([&](const platform::JSONNode& constElement) {
        // Remove changes the node, so it works on a copy of the const element; the record is read
        // further down from what is left without the script.
        platform::JSONNode element = constElement;
        platform::JSONNode script = element.Remove(kNAME_SCRIPT_COLUMN);
        if (script.IsNull()) return true;
        platform::JSONNode value = script[language];
        // Stays absent when the entry lacks the current language. The id is still stored below,
        // and lookups answer it with an empty text.
        std::optional<std::string> text;
        if (!value.IsNull()) text = value.Value();

        StringData data;
        std::string recordError;
        if (!platform::ReadRecord(platform::NodeReader(element), data, &recordError)) {
            if (skipped++ == 0) firstError = recordError;
            return true;
        }
        // The English text goes into its own table as written, before the duplicate check and
        // without tag conversion.
        if (textType == kTEXT_TYPE::Bundle) {
            platform::JSONNode english = script["English"];
            m_DictBundleTextENG.try_emplace(data.Index, english.IsNull() ? std::nullopt
                                                                         : std::optional<std::string>(english.Value()));
        }
        // The first entry of an id wins, within a file and across files loaded without clearing:
        // if id 7 is already stored, even without a text, a later 7 is ignored.
        if (table->contains(data.Index)) return true;
        if (isConvertingBB2Rich && text) text = BBCode2RichTag(*text);
        table->emplace(data.Index, std::move(text));
        // Reached only for entries that were stored. Both story kinds share this map, and an id
        // already in it keeps its first sound.
        if (IsStory(textType)) m_DictStorySoundID.try_emplace(data.Index, data.SoundID);
        return true;
    });
    if (skipped > 0)
        engine::Log::Warning(std::string(source) + ": " + std::to_string(skipped) +
                             " entries skipped; the first: " + firstError);
    return true;
}

bool TextManager::LoadLocalTextFile(const std::string& path, bool isClear, bool isConvertingBB2Rich) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    return text && ParseJsonToDictionary(*text, kTEXT_TYPE::Local, isClear, isConvertingBB2Rich, path);
}

bool TextManager::LoadServerErrorTextFile(const std::string& path, bool isClear) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // The false leaves BBCode tags in the texts as written; the two story loads do the same.
    return text && ParseJsonToDictionary(*text, kTEXT_TYPE::ServerError, isClear, false, path);
}

bool TextManager::LoadMainStoryTextFile(const std::string& path, bool isClear) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    return text && ParseJsonToDictionary(*text, kTEXT_TYPE::MainStory, isClear, false, path);
}

bool TextManager::LoadGuidingStoryTextFile(const std::string& path, bool isClear) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    return text && ParseJsonToDictionary(*text, kTEXT_TYPE::GuidingStory, isClear, false, path);
}

bool TextManager::LoadBundleTextFile(kTEXT_TYPE textType, kBUNDLE bundleName, const std::string& path,
                                     const std::string& extension, bool isClear, bool isConvertingBB2Rich) {
    auto asset = ResourceManager::Instance()->LoadBundle<engine::TextAsset>(bundleName, path, extension);
    if (!asset) {
        engine::Log::Error("text table " + path + extension + " could not be loaded from the pack " +
                           BundleName(bundleName));
        return false;
    }
    return ParseJsonToDictionary(asset->Text(), textType, isClear, isConvertingBB2Rich, path + extension);
}

bool TextManager::LoadTextMaterialPresetCollection(const std::string& path) {
    // The loader has to be registered before LoadResource asks for this type.
    TextMaterialPresetCollection::RegisterLoader();
    auto collection = ResourceManager::LoadResource<TextMaterialPresetCollection>(path);
    if (!collection) {
        engine::Log::Error("no text material preset collection at " + path);
        return false;
    }
    auto dictionary = collection->GetDictionary();
    if (!dictionary) return false;
    m_DictOfTextMaterialPreset = std::move(*dictionary);
    return true;
}

std::string TextManager::Find(const TextTable& table, int index) {
    auto it = table.find(index);
    return it != table.end() && it->second ? *it->second : std::string();
}

std::string TextManager::Formatting(const TextTable& table, int index, std::span<const platform::FormatArg> args) {
    auto it = table.find(index);
    if (it == table.end() || !it->second) return {};
    return platform::Format(*it->second, args);
}

std::string TextManager::GetLocalTextFormating(int index, std::span<const platform::FormatArg> args) const {
    return Formatting(m_DictLocalText, index, args);
}

std::string TextManager::GetBundleTextFormating(int index, std::span<const platform::FormatArg> args) const {
    return Formatting(m_DictBundleText, index, args);
}

std::string TextManager::GetRandomLocalText(int min, int max) const {
    // Range leaves out its upper bound, so the added 1 makes max reachable: 10 to 12 calls
    // Range(10, 13), which draws 10, 11 or 12.
    return GetLocalText(engine::Random::Range(min, max + 1));
}

std::string TextManager::GetRandomBundleText(int min, int max) const {
    return GetBundleText(engine::Random::Range(min, max + 1));
}

int TextManager::GetStorySoundID(int scriptIndex) const {
    auto it = m_DictStorySoundID.find(scriptIndex);
    return it == m_DictStorySoundID.end() ? 0 : it->second;
}

// For the text "{0} {1} {0}" the result is 3 with duplicates and 2 without.
int TextManager::GetBundleFormatPlaceholderCount(int index, bool isDuplicate) const {
    auto matches = kFORMAT_PLACEHOLDER_REGEX().Matches(GetBundleText(index));
    if (isDuplicate) return static_cast<int>(matches.size());
    std::set<std::string> distinct;
    for (const auto& match : matches) distinct.insert(match.Value);
    return static_cast<int>(distinct.size());
}

std::string TextManager::GetBundleElementalText(kELEMENTAL elemental) const {
    int value = static_cast<int>(elemental);
    // Values 1 to 7 map to the ids 150 to 156.
    return value >= 1 && value <= 7 ? GetBundleText(149 + value) : std::string();
}

std::optional<std::string> TextManager::GetTeamTypeText(kTEAM_TYPE teamType) const {
    int value = static_cast<int>(teamType);
    if (value < 0 || value > 6) return std::nullopt;
    // Values 0 to 6 map to the ids 160 to 166; 0 is accepted here, unlike in the elemental lookup.
    return GetBundleText(160 + value);
}

std::string TextManager::GetDayTypeText(kDAY_TYPE type) const {
    int value = static_cast<int>(type);
    if (value < 1 || value > 8) {
        engine::Log::Error("no day text for day type " + std::to_string(value));
        return {};
    }
    // Values 1 to 8 map to the ids 51106 to 51113.
    return GetBundleText(51105 + value);
}

namespace {

InstalledHook<std::optional<int>(int)>& ItemNameIdFinder() {
    static InstalledHook<std::optional<int>(int)> hook("the item name finder");
    return hook;
}

} // namespace

std::string TextManager::GetItemName(int itemIndex) const {
    const auto* finder = ItemNameIdFinder().Get();
    const std::optional<int> nameId = finder ? (*finder)(itemIndex) : std::nullopt;
    return nameId ? GetBundleText(*nameId) : std::string();
}

void TextManager::SetItemNameIdFinder(std::function<std::optional<int>(int itemIndex)> finder) {
    ItemNameIdFinder().Set(std::move(finder));
}

// Fixed tags are replaced first, then colour tags: "[FF0000]red[-]" becomes
// "<color=#FF0000>red</color>".
std::string TextManager::BBCode2RichTag(std::string_view input) {
    std::string text(input);
    if (text.empty()) return text;
    static constexpr std::pair<std::string_view, std::string_view> kTAGS[] = {
        {"[i]", "<i>"}, {"[/i]", "</i>"}, {"[b]", "<b>"}, {"[/b]", "</b>"}, {"[s]", "<s>"},
        {"[/s]", "</s>"}, {"[c]", ""},    {"[/c]", ""},   {"[-]", "</color>"},
    };
    for (const auto& [from, to] : kTAGS) ReplaceAll(text, from, to);
    // The matches are collected before the first replacement. ReplaceAll handles all occurrences
    // of a tag at once, so a repeated match finds nothing left to do; substr(1, 6) takes the six
    // characters between the brackets.
    for (const auto& match : kBB_COLOR_TAG_REGEX().Matches(text))
        ReplaceAll(text, match.Value, "<color=#" + match.Value.substr(1, 6) + ">");
    return text;
}

std::string TextManager::RemoveRichTextTag(std::string_view text) { return kRICH_TEXT_TAG_REGEX().Replace(text, ""); }

std::string TextManager::RemoveNewLine(std::string_view text) { return kNEW_LINE_REGEX().Replace(text, ""); }

// Passes on the table's own material pointer, so each text given this preset receives the same
// object. An unknown preset or a null text changes nothing.
void TextManager::ApplyMaterialPresetAsShared(kTEXT_MATERIAL_PRESET preset, engine::Text* text) const {
    auto it = m_DictOfTextMaterialPreset.find(preset);
    if (it == m_DictOfTextMaterialPreset.end() || !text) return;
    text->SetMaterial(it->second);
}

void TextManager::ApplyMaterialPresetAsIndependent(kTEXT_MATERIAL_PRESET preset, engine::Text* text) const {
    auto it = m_DictOfTextMaterialPreset.find(preset);
    if (it == m_DictOfTextMaterialPreset.end() || !text) return;
    text->SetMaterial(it->second);
    // The result is not needed; this call is the one difference from the shared variant and must
    // follow SetMaterial to act on the preset's material.
    text->GetMaterialInstance();
}

void TextManager::DisposeObject() {
    m_DictLocalText.clear();
    m_DictBundleText.clear();
    m_DictBundleTextENG.clear();
    m_DictServerErrorText.clear();
    m_DictMainStoryText.clear();
    m_DictGuidingStoryText.clear();
    m_DictOfTextMaterialPreset.clear();
    // Comes last because it releases the singleton; the tables are emptied while the object is
    // still in place.
    SingletonGameObject<TextManager>::DisposeObject();
}
