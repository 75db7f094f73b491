/*
 * Creates text objects from a template and checks which font and material their initializer gives
 * them for the stored language. The replacements come from a JSON resource that LocalizedFontAsset
 * loads into a shared instance. That instance must be disposed whenever the resource changes, or
 * the old table stays in use. A test stores a language, calls Make and inspects the text, at once
 * for FontInitializer and after a frame for LanguageFontInitializer.
 */
#include <memory>
#include <string>

#include "TextFixture.h"
#include "client/foundation/text/FontInitializer.h"
#include "client/foundation/text/LocalizedFontAsset.h"
#include "engine/Engine.h"
#include "engine/scene/Resources.h"

namespace {

// "Base SDF" has Japanese and Chinese stand-ins; a second set for the same
// font must lose to the first.
const char* kFONTS = R"({
    "m_Fonts": [
        {"Name": "Base SDF", "Atlas": "Base Atlas", "Material": "Base SDF Material"},
        {"Name": "JP SDF", "Atlas": "JP Atlas", "Material": "JP SDF Material"},
        {"Name": "SC SDF", "Atlas": "SC Atlas", "Material": "SC SDF Material"},
        {"Name": "Other SDF"}
    ],
    "m_ArrayOfLocalizedFontSets": [
        {"FontAsset": "Base SDF", "FontDatas": [{"LANGUAGE": 22, "FONT_ASSET": "JP SDF"}, {"LANGUAGE": 40, "FONT_ASSET": "SC SDF"}]},
        {"FontAsset": "Base SDF", "FontDatas": [{"LANGUAGE": 22, "FONT_ASSET": "Other SDF"}]}
    ]
})";

// Gives an empty name for a null material or one without a texture, so a comparison fails instead
// of dereferencing null.
std::string AtlasOf(const std::shared_ptr<engine::Material>& material) {
    return material && material->MainTexture() ? material->MainTexture()->Name() : "";
}

} // namespace

class FontInitializerTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        WriteResource("LocalizedFontAsset.json", kFONTS);
        // Drops any instance loaded earlier, so the Instance() call below reads the resource just
        // written.
        LocalizedFontAsset::Dispose();
        ASSERT_NE(LocalizedFontAsset::Instance(), nullptr);
        // The template's font is its own object with the same name as the asset's.
        m_BaseFont = std::make_shared<engine::FontAsset>("Base SDF");
        // The atlas name has to be set before AtlasTexture is asked for this font's texture below.
        m_BaseFont->SetAtlasTextureName("Base Atlas");
        m_BaseMaterial = std::make_shared<engine::Material>("TextMeshPro/Distance Field", "Base SDF Material");
        m_BaseMaterial->SetMainTexture(LocalizedFontAsset::AtlasTexture(*m_BaseFont));
        m_BaseFont->SetMaterial(m_BaseMaterial);
        // A second material on the same atlas that is not the font's own. This is the special
        // case, which needs a copy when the font changes.
        m_Outline = std::make_shared<engine::Material>("TextMeshPro/Distance Field", "Base Outline");
        m_Outline->SetMainTexture(m_BaseMaterial->MainTexture());
    }
    void TearDown() override {
        // The instance is shared across tests, so it must not carry this table into the next one.
        LocalizedFontAsset::Dispose();
        TextTest::TearDown();
    }

    // T is the initializer type under test. The text starts with the template font and the given
    // material, and the initializer receives the same two as its defaults.
    template <typename T>
    engine::Text* Make(std::shared_ptr<engine::Material> material) {
        // The template keeps a pointer to this fixture, so it must not be instantiated after the
        // fixture is gone.
        engine::Resources::RegisterTemplate("Test/FontText", [this, material](engine::SceneObject& root) {
            auto* text = root.AddComponent<engine::Text>();
            text->SetFont(m_BaseFont);
            text->SetMaterial(material);
            auto* init = root.AddComponent<T>();
            init->m_Text = text;
            init->m_DefaultFontAsset = m_BaseFont;
            init->m_DefaultFontMaterial = material;
        });
        return engine::Instantiate("Test/FontText")->GetComponent<engine::Text>();
    }

    std::shared_ptr<engine::FontAsset> m_BaseFont;
    std::shared_ptr<engine::Material> m_BaseMaterial;
    std::shared_ptr<engine::Material> m_Outline;
};

TEST_F(FontInitializerTest, DefaultMaterialTemplateTakesTheLanguageFontsOwn) {
    StoreLanguage("Japanese");
    engine::Text* text = Make<FontInitializer>(m_BaseMaterial);
    ASSERT_NE(text->Font(), nullptr);
    EXPECT_EQ(text->Font()->Name(), "JP SDF");
    // The pointers are equal: a text on the default material takes the new font's own material,
    // and no copy is made.
    EXPECT_EQ(text->GetMaterial(), text->Font()->GetMaterial());
    EXPECT_EQ(AtlasOf(text->GetMaterial()), "JP Atlas");
}

TEST_F(FontInitializerTest, SpecialMaterialIsCopiedOnceAndTheTemplatesIsLeftAlone) {
    StoreLanguage("Japanese");
    engine::Text* first = Make<FontInitializer>(m_Outline);
    // A second text with the same font and material must reuse the first one's copy, which the
    // pointer comparison and the count of 1 below confirm.
    engine::Text* second = Make<FontInitializer>(m_Outline);
    EXPECT_EQ(first->Font()->Name(), "JP SDF");
    ASSERT_NE(first->GetMaterial(), m_Outline);
    // The copy keeps the name of its source and differs in the atlas, which has to match the new
    // font for the glyphs to be found.
    EXPECT_EQ(first->GetMaterial()->Name(), "Base Outline");
    EXPECT_EQ(AtlasOf(first->GetMaterial()), "JP Atlas");
    EXPECT_EQ(second->GetMaterial(), first->GetMaterial());
    EXPECT_EQ(LocalizedFontAsset::Instance()->MaterialCount(), 1);
    EXPECT_EQ(AtlasOf(m_Outline), "Base Atlas");

    // A text still on the template font keeps a template material that shows its own atlas.
    StoreLanguage("Korean");
    engine::Text* korean = Make<FontInitializer>(m_Outline);
    // Compared by pointer, because the loaded asset holds another font object with the same name.
    EXPECT_EQ(korean->Font(), m_BaseFont);
    EXPECT_EQ(korean->GetMaterial(), m_Outline);
    EXPECT_EQ(AtlasOf(korean->GetMaterial()), "Base Atlas");
}

TEST_F(FontInitializerTest, LanguagesWithoutAStandInRestoreTheTemplate) {
    // Starts on a replaced font, so that the first restore has something to undo.
    StoreLanguage("ChineseSimplified");
    engine::Text* text = Make<FontInitializer>(m_BaseMaterial);
    EXPECT_EQ(text->Font()->Name(), "SC SDF");
    auto* init = text->GetSceneObject()->GetComponent<FontInitializer>();
    // Korean and Hindi have no entry in the table, and "Nonsense" is not a language name; all
    // three must lead back to the template's font and material.
    for (const char* language : {"Korean", "Hindi", "Nonsense"}) {
        init->UpdateFont(language);
        EXPECT_EQ(text->Font(), m_BaseFont) << language;
        EXPECT_EQ(text->GetMaterial(), m_BaseMaterial) << language;
    }
    // A restored text can still be switched, so restoring does not lose the link to the table.
    init->UpdateFont("Japanese");
    EXPECT_EQ(text->Font()->Name(), "JP SDF");
}

TEST_F(FontInitializerTest, LanguageFontInitializerAppliesAtTheEndOfTheFrame) {
    StoreLanguage("Korean");
    engine::Text* text = Make<LanguageFontInitializer>(m_BaseMaterial);
    Frame();
    EXPECT_EQ(text->Font(), m_BaseFont);

    text->GetSceneObject()->GetComponent<LanguageFontInitializer>()->UpdateFont("Japanese");
    // UpdateFont alone changes nothing yet; the new font appears after the next frame.
    EXPECT_EQ(text->Font(), m_BaseFont);
    Frame();
    EXPECT_EQ(text->Font()->Name(), "JP SDF");
}

TEST_F(FontInitializerTest, TryGetFontDataReportsWhatIsMissing) {
    LocalizedFontAsset* fonts = LocalizedFontAsset::Instance();
    std::shared_ptr<engine::FontAsset> font;
    std::shared_ptr<engine::Material> material;
    EXPECT_FALSE(fonts->TryGetFontData(nullptr, m_BaseMaterial, "Japanese", font, material));
    EXPECT_FALSE(fonts->TryGetFontData(m_BaseFont, nullptr, "Japanese", font, material));
    // The misspelled name matches no language, so the lookup fails even though the font has a set.
    EXPECT_FALSE(fonts->TryGetFontData(m_BaseFont, m_BaseMaterial, "Japanse", font, material));
    auto stranger = std::make_shared<engine::FontAsset>("Stranger SDF");
    EXPECT_FALSE(fonts->TryGetFontData(stranger, m_BaseMaterial, "Japanese", font, material));
    // A failed lookup still fills the outputs with the font and material passed in, so a caller
    // can apply them regardless of the result.
    EXPECT_EQ(font, stranger);
    EXPECT_EQ(material, m_BaseMaterial);
    // English is a known language without an entry in this font's set, which also counts as not
    // found.
    EXPECT_FALSE(fonts->TryGetFontData(m_BaseFont, m_BaseMaterial, "English", font, material));
    EXPECT_TRUE(fonts->TryGetFontData(m_BaseFont, m_BaseMaterial, "Japanese", font, material));
    EXPECT_EQ(font->Name(), "JP SDF");
}

TEST_F(FontInitializerTest, BadFontAssetLoadsAsNothing) {
    // The set names a font that no m_Fonts entry defines, which makes the whole asset invalid.
    WriteResource("LocalizedFontAsset.json", R"({"m_ArrayOfLocalizedFontSets": [{"FontAsset": "Missing SDF"}]})");
    LocalizedFontAsset::Dispose();
    engine::LogCapture log;
    EXPECT_EQ(LocalizedFontAsset::Instance(), nullptr);
    // Counted before the text is made below, since that may try to load the asset again.
    EXPECT_EQ(log.CountContaining("Missing SDF"), 1);
    StoreLanguage("Japanese");
    engine::Text* text = Make<FontInitializer>(m_BaseMaterial);
    // With no instance to ask, the text keeps the font from its template.
    EXPECT_EQ(text->Font(), m_BaseFont);
}
