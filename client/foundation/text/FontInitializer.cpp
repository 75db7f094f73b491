/*
 * Puts the font and material of a language on a text, falling back to the template's own pair.
 * UpdateFont picks the pair and UpdateTextFont applies it, font first and material second. The
 * language variant overrides UpdateFont to do the same work later, and since Awake calls it
 * virtually, the first update waits there too.
 */
#include "client/foundation/text/FontInitializer.h"

#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/LocalizedFontAsset.h"

void FontInitializer::Awake() {
    if (m_Text) UpdateFont(LocalizationSettings::GetCurrentLanguage());
}

void FontInitializer::UpdateFont(std::string language) {
    if (language.empty()) language = LocalizationSettings::GetCurrentLanguage();
    if (!m_DefaultFontAsset || !m_DefaultFontMaterial || !m_Text) return;
    std::shared_ptr<engine::FontAsset> font;
    std::shared_ptr<engine::Material> material;
    LocalizedFontAsset* fonts = LocalizedFontAsset::Instance();
    if (!fonts || !fonts->TryGetFontData(m_DefaultFontAsset, m_DefaultFontMaterial, language, font, material)) {
        font = m_DefaultFontAsset;
        material = m_DefaultFontMaterial;
    }
    UpdateTextFont(font, material);
}

void FontInitializer::UpdateTextFont(const std::shared_ptr<engine::FontAsset>& fontAsset,
                                     const std::shared_ptr<engine::Material>& fontMaterial) {
    // The material step takes its atlas from the font the text has by then, so the font must be
    // set first. Separate variables keep the second call from being short-circuited.
    bool fontChanged = UpdateFontAsset(fontAsset);
    bool materialChanged = UpdateFontMaterial(fontMaterial);
    engine::Text* text = m_Text.Get();
    if ((fontChanged || materialChanged) && text && text->Enabled()) {
        text->SetEnabled(false);
        text->SetEnabled(true);
    }
}

bool FontInitializer::UpdateFontAsset(const std::shared_ptr<engine::FontAsset>& fontAsset) {
    engine::Text* text = m_Text.Get();
    // Compared by pointer, so a repeated update with the same objects causes no rebuild.
    if (!text || text->Font() == fontAsset) return false;
    text->SetFont(fontAsset);
    return true;
}

bool FontInitializer::UpdateFontMaterial(const std::shared_ptr<engine::Material>& fontMaterial) {
    engine::Text* text = m_Text.Get();
    if (!text || text->GetMaterial() == fontMaterial) return false;
    text->SetMaterial(fontMaterial);
    if (text->GetMaterial() && text->Font())
        text->GetMaterial()->SetMainTexture(LocalizedFontAsset::AtlasTexture(*text->Font()));
    return true;
}

void LanguageFontInitializer::UpdateFont(std::string language) { StartRoutine(UpdateFontAtEndOfFrame(std::move(language))); }

// The language is held by value because the caller's string may be gone on resuming. An empty one
// is resolved after the wait.
engine::Routine LanguageFontInitializer::UpdateFontAtEndOfFrame(std::string language) {
    co_await engine::EndOfFrame();
    // The qualified call bypasses the override, which would otherwise start another routine
    // instead of updating.
    FontInitializer::UpdateFont(language);
}
