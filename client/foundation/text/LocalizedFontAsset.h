#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/SystemLanguage.h"
#include "engine/render/Material.h"
#include "engine/ui/FontAsset.h"

struct LocalizedFontData {
    engine::kSYSTEM_LANGUAGE LANGUAGE = engine::kSYSTEM_LANGUAGE::Unknown;
    std::shared_ptr<engine::FontAsset> FONT_ASSET;
};

// The language fonts of one template font.
struct LocalizedFontSet {
    std::shared_ptr<engine::FontAsset> FontAsset;
    std::vector<LocalizedFontData> FontDatas;
};

// Which font (and material) stands in for a template font in each language.
// As a built-in resource ("LocalizedFontAsset") it is a JSON object:
//   "m_Fonts": [{"Name", "PointSize", "AscentLine", "DescentLine", "RegularAdvance", "WideAdvance",
//                "SpaceAdvance", "Atlas", "Material"}]   the fonts the sets name
//   "m_ArrayOfLocalizedFontSets": [{"FontAsset": font name, "FontDatas": [{"LANGUAGE": number,
//                "FONT_ASSET": font name}]}]
// A font's default material is named by "Material" and holds its atlas as main texture.
class LocalizedFontAsset : public engine::AssetObject {
public:
    static constexpr const char* kASSET_NAME = "LocalizedFontAsset";

    LocalizedFontAsset(std::string assetName, std::vector<LocalizedFontSet> sets);

    // Loaded on first use, with its name table built; null while the resource is missing.
    static LocalizedFontAsset* Instance();
    // Forgets the loaded asset; the next Instance loads it again.
    static void Dispose();

    // Builds the name table: the first set of each template font name wins.
    void OnValidate();
    void InitializeManually() { OnValidate(); }

    // The font and material that stand in for the template's in `language`;
    // false (with the template's own two in the results) when there are none.
    // A template material other than its font's default is never changed: the
    // stand-in is a copy carrying the language font's atlas, made once per
    // (template font, template material, language font).
    bool TryGetFontData(const std::shared_ptr<engine::FontAsset>& templateFont,
                        const std::shared_ptr<engine::Material>& templateMaterial, std::string_view language,
                        std::shared_ptr<engine::FontAsset>& font, std::shared_ptr<engine::Material>& material);

    // A language change needs nothing here: initializers ask on every update.
    void OnChangedLocalizeSetting(const std::string& previousLanguage) {}

    // The font's atlas texture: its default material's main texture, else a
    // texture of the atlas's name.
    static engine::TextureRef AtlasTexture(const engine::FontAsset& font);

    const std::vector<LocalizedFontSet>& Sets() const { return m_ArrayOfLocalizedFontSets; }
    int MaterialCount() const { return static_cast<int>(m_DicOfLocalizedFontMaterial.size()); }

private:
    static void RegisterLoader();

    std::vector<LocalizedFontSet> m_ArrayOfLocalizedFontSets;
    std::map<std::string, size_t, std::less<>> m_DicOfLocalizedFontAsset;
    std::map<std::tuple<std::string, std::string, std::string>, std::shared_ptr<engine::Material>>
        m_DicOfLocalizedFontMaterial;

    static inline std::shared_ptr<LocalizedFontAsset> m_Instance;
};
