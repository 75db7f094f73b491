/*
 * Reads the table of language fonts from JSON and answers which font and material replace a
 * template's pair. ReadAsset first builds the fonts by name and then links the sets to them, so
 * sets naming the same font share one object. Instance loads the asset and builds its name table
 * before handing it out; TryGetFontData depends on that table. Material copies made along the way
 * are kept in the asset and reused by later lookups.
 */
#include "client/foundation/text/LocalizedFontAsset.h"

#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

namespace {

struct FontFile {
    std::string Name;
    float PointSize = 36;
    float AscentLine = 28;
    float DescentLine = -8;
    float RegularAdvance = 18;
    float WideAdvance = 36;
    float SpaceAdvance = 9;
    std::string Atlas;
    std::string Material;
    BRACKWEN_FIELDS(Name, PointSize, AscentLine, DescentLine, RegularAdvance, WideAdvance, SpaceAdvance, Atlas, Material)
};

struct FontDataFile {
    // The file holds the enumeration's number, so the meaning of existing entries depends on those
    // numbers staying as they are.
    int LANGUAGE = static_cast<int>(engine::kSYSTEM_LANGUAGE::Unknown);
    std::string FONT_ASSET;
    BRACKWEN_FIELDS(LANGUAGE, FONT_ASSET)
};

struct FontSetFile {
    std::string FontAsset;
    std::vector<FontDataFile> FontDatas;
    BRACKWEN_FIELDS(FontAsset, FontDatas)
};

struct LocalizedFontFile {
    std::vector<FontFile> m_Fonts;
    std::vector<FontSetFile> m_ArrayOfLocalizedFontSets;
    BRACKWEN_FIELDS(m_Fonts, m_ArrayOfLocalizedFontSets)
};

std::shared_ptr<engine::FontAsset> MakeFont(const FontFile& file) {
    auto font = std::make_shared<engine::FontAsset>(file.Name, file.PointSize, file.AscentLine, file.DescentLine);
    font->SetAdvances(file.RegularAdvance, file.WideAdvance, file.SpaceAdvance);
    // Names left empty are derived from the font: "Body" gets "Body Atlas" and "Body Material".
    std::string atlas = file.Atlas.empty() ? file.Name + " Atlas" : file.Atlas;
    font->SetAtlasTextureName(atlas);
    auto material = std::make_shared<engine::Material>("TextMeshPro/Distance Field",
                                                       file.Material.empty() ? file.Name + " Material" : file.Material);
    // The texture has the same name as the font's atlas, which is how AtlasTexture recognises it.
    // It is created with size 0 by 0 and stands for the atlas by name.
    material->SetMainTexture(std::make_shared<engine::Texture2D>(atlas, 0, 0));
    font->SetMaterial(std::move(material));
    return font;
}

std::shared_ptr<LocalizedFontAsset> ReadAsset(const engine::AssetBytes& bytes, std::string& error) {
    LocalizedFontFile file;
    if (!platform::FromJSONText(bytes.Text(), file, &error)) return nullptr;
    std::map<std::string, std::shared_ptr<engine::FontAsset>> fonts;
    // With duplicate names the first description is kept, since emplace does not overwrite.
    for (const auto& font : file.m_Fonts) fonts.emplace(font.Name, MakeFont(font));
    auto find = [&](const std::string& name) -> std::shared_ptr<engine::FontAsset> {
        auto it = fonts.find(name);
        if (it == fonts.end()) error = "font \"" + name + "\" is not described in m_Fonts";
        return it == fonts.end() ? nullptr : it->second;
    };
    std::vector<LocalizedFontSet> sets;
    for (const auto& setFile : file.m_ArrayOfLocalizedFontSets) {
        LocalizedFontSet set;
        // One name missing from m_Fonts rejects the whole asset, with the error set by find,
        // rather than loading a partial table.
        if (!(set.FontAsset = find(setFile.FontAsset))) return nullptr;
        for (const auto& dataFile : setFile.FontDatas) {
            LocalizedFontData data{static_cast<engine::kSYSTEM_LANGUAGE>(dataFile.LANGUAGE), find(dataFile.FONT_ASSET)};
            if (!data.FONT_ASSET) return nullptr;
            set.FontDatas.push_back(std::move(data));
        }
        sets.push_back(std::move(set));
    }
    return std::make_shared<LocalizedFontAsset>(std::string(bytes.Name), std::move(sets));
}

} // namespace

LocalizedFontAsset::LocalizedFontAsset(std::string assetName, std::vector<LocalizedFontSet> sets)
    : engine::AssetObject(std::move(assetName)), m_ArrayOfLocalizedFontSets(std::move(sets)) {}

void LocalizedFontAsset::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::AssetLoaders::Register<LocalizedFontAsset>(engine::kASSET_KIND::Json, &ReadAsset);
}

LocalizedFontAsset* LocalizedFontAsset::Instance() {
    if (!m_Instance) {
        RegisterLoader();
        m_Instance = ResourceManager::LoadResource<LocalizedFontAsset>(kASSET_NAME);
        // Without this step the name table would be empty and lookups would fall back to the
        // template font.
        if (m_Instance) m_Instance->OnValidate();
    }
    return m_Instance.get();
}

// A raw pointer from Instance must not be kept across this call. Fonts and materials already given
// to texts live on through their shared pointers.
void LocalizedFontAsset::Dispose() { m_Instance.reset(); }

void LocalizedFontAsset::OnValidate() {
    // Clearing first makes repeated calls harmless. The table holds positions in the vector, so it
    // must be rebuilt if the sets are ever reordered.
    m_DicOfLocalizedFontAsset.clear();
    for (size_t i = 0; i < m_ArrayOfLocalizedFontSets.size(); ++i) {
        const auto& font = m_ArrayOfLocalizedFontSets[i].FontAsset;
        if (font) m_DicOfLocalizedFontAsset.emplace(font->Name(), i);
    }
}

engine::TextureRef LocalizedFontAsset::AtlasTexture(const engine::FontAsset& font) {
    // The name check matters because a material's main texture can be replaced; one belonging to
    // another atlas is passed over.
    if (const auto& material = font.GetMaterial())
        if (engine::TextureRef texture = material->MainTexture(); texture && texture->Name() == font.AtlasTextureName())
            return texture;
    return std::make_shared<engine::Texture2D>(font.AtlasTextureName(), 0, 0);
}

bool LocalizedFontAsset::TryGetFontData(const std::shared_ptr<engine::FontAsset>& templateFont,
                                        const std::shared_ptr<engine::Material>& templateMaterial,
                                        std::string_view language, std::shared_ptr<engine::FontAsset>& font,
                                        std::shared_ptr<engine::Material>& material) {
    // Both results are set before the first check, so each early false return leaves the
    // template's pair in them.
    font = templateFont;
    material = templateMaterial;
    if (!templateFont || !templateMaterial) return false;
    auto systemLanguage = engine::ParseSystemLanguage(language);
    if (!systemLanguage) return false;
    auto set = m_DicOfLocalizedFontAsset.find(templateFont->Name());
    if (set == m_DicOfLocalizedFontAsset.end()) return false;
    std::shared_ptr<engine::FontAsset> languageFont;
    for (const auto& data : m_ArrayOfLocalizedFontSets[set->second].FontDatas) {
        // The first entry for a language decides; later ones for the same language are not looked
        // at.
        if (data.LANGUAGE == *systemLanguage) {
            languageFont = data.FONT_ASSET;
            break;
        }
    }
    if (!languageFont) return false;
    font = languageFont;

    const auto& templateDefault = templateFont->GetMaterial();
    // Materials are compared by name, so a separate object with the default's name counts as the
    // default. A font without a default material takes the copying path.
    if (!templateDefault || templateMaterial->Name() != templateDefault->Name()) {
        auto key = std::make_tuple(templateFont->Name(), templateMaterial->Name(), languageFont->Name());
        auto cached = m_DicOfLocalizedFontMaterial.find(key);
        // Returning the same copy matters to FontInitializer, which compares materials by pointer:
        // a new copy per call would make the text rebuild each time. For "Body", "Outline" and
        // "Body JP", the first call makes the copy and later ones find it. Changes made to the
        // template material afterwards do not reach the copy.
        if (cached != m_DicOfLocalizedFontMaterial.end()) {
            material = cached->second;
        } else {
            // Other texts still use the template material with the template font.
            auto copy = std::make_shared<engine::Material>(*templateMaterial);
            copy->SetMainTexture(AtlasTexture(*languageFont));
            m_DicOfLocalizedFontMaterial.emplace(std::move(key), copy);
            material = std::move(copy);
        }
        return true;
    }
    // The template used its font's default material, so the language font's own default replaces
    // it without a copy.
    material = languageFont->GetMaterial();
    return true;
}
