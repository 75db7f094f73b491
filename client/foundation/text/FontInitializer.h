#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"

// Swaps a text's font and material for the current language's (see
// LocalizedFontAsset). The fields are set by the template that carries it.
class FontInitializer : public SBehaviour {
public:
    engine::Ref<engine::Text> m_Text;
    // What the template was made with.
    std::shared_ptr<engine::FontAsset> m_DefaultFontAsset;
    std::shared_ptr<engine::Material> m_DefaultFontMaterial;

    // Applies the font of `language` (the current language when empty); the
    // template's own font and material where the language has none.
    virtual void UpdateFont(std::string language);

    // Both steps run; the text is re-enabled to rebuild when either changed it.
    void UpdateTextFont(const std::shared_ptr<engine::FontAsset>& fontAsset,
                        const std::shared_ptr<engine::Material>& fontMaterial);
    bool UpdateFontAsset(const std::shared_ptr<engine::FontAsset>& fontAsset);
    bool UpdateFontMaterial(const std::shared_ptr<engine::Material>& fontMaterial);

protected:
    void Awake() override;
};

// Applies the font at the end of the frame in which it was asked for, once
// the frame's layout work is done.
class LanguageFontInitializer : public FontInitializer {
public:
    void UpdateFont(std::string language) override;

private:
    engine::Routine UpdateFontAtEndOfFrame(std::string language);
};
