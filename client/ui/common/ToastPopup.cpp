#include "client/ui/common/ToastPopup.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace {
using toasttemplate::AddText;
using toasttemplate::Child;
using toasttemplate::Stretch;

void BuildToastPopup(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({900, 120});
    auto* toast = root.AddComponent<ToastPopup>();
    engine::SceneObject* blur = Child(root, "Blur");
    Stretch(blur->GetTransform());
    blur->AddComponent<engine::Image>();
    blur->SetActive(false);
    toast->m_SpriteBlur = blur;
    engine::SceneObject* background = Child(root, "Background");
    Stretch(background->GetTransform());
    toast->m_SpriteBG = background->AddComponent<engine::Image>();
    // Two lines of decoration above the body and two below.
    for (const char* name : {"TopDeco_L", "TopDeco_R"}) toast->m_TopDeco.push_back(Child(root, name)->AddComponent<engine::Image>());
    for (const char* name : {"BottomDeco_L", "BottomDeco_R"})
        toast->m_BottomDeco.push_back(Child(root, name)->AddComponent<engine::Image>());
    engine::SceneObject* character = Child(root, "AIChatCharacter");
    character->GetTransform()->SetSizeDelta({100, 100});
    character->AddComponent<engine::Image>();
    character->SetActive(false);
    toast->m_AIChatCharacter = character;
    toast->m_OtherIcon = Child(*character, "Portrait")->AddComponent<engine::Image>();
    toast->m_Text = AddText(root);
    AddDisplayAnimation(root, "ToastPopup");
}
} // namespace

void ToastPopup::ResetLook() {
    auto decorations = [this](auto&& visit) {
        for (auto* list : {&m_TopDeco, &m_BottomDeco})
            for (auto& image : *list) visit(image.Get());
    };
    if (!m_HasTemplateLook) {
        m_HasTemplateLook = true;
        if (auto* background = m_SpriteBG.Get()) m_TemplateBackground = background->GetColor();
        decorations([this](engine::Image* image) { m_TemplateDecorations.push_back(image ? image->GetColor() : engine::Color::White()); });
    }
    if (auto* blur = m_SpriteBlur.Get()) blur->SetActive(false);
    if (auto* character = m_AIChatCharacter.Get()) character->SetActive(false);
    if (auto* background = m_SpriteBG.Get()) background->SetColor(m_TemplateBackground);
    size_t i = 0;
    decorations([&](engine::Image* image) {
        if (image && i < m_TemplateDecorations.size()) image->SetColor(m_TemplateDecorations[i]);
        ++i;
    });
}

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style) {
    ResetLook();
    UIToast::Show(toastMessage);
}

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style, int value) {
    ResetLook();
    UIToast::Show(toastMessage);
    if (style != ToastStyle::AIChat) return;
    if (auto* blur = m_SpriteBlur.Get()) blur->SetActive(true);
    if (auto* character = m_AIChatCharacter.Get()) character->SetActive(true);
    if (auto* background = m_SpriteBG.Get()) background->SetColor(ColorHelper::HexToColor(kAICHAT_BACKGROUND_HEX).ToColor());
    const engine::Color deco = ColorHelper::HexToColor(kAICHAT_DECORATION_HEX).ToColor();
    for (auto* list : {&m_TopDeco, &m_BottomDeco})
        for (auto& image : *list)
            if (image) image->SetColor(deco);
    const CharacterData* character = TableManager::Instance()->GetCharacterData(value);
    if (character && character->Type == CharacterData::kTYPE::Guide)
        ResourcesLoad::UpdateAIChattingGuideImage(m_OtherIcon.Get(), value);
    else
        ResourcesLoad::UpdateEsperListSlot(m_OtherIcon.Get(), value);
}

void ToastPopup::DisposeObject() { Pooling::Instance()->Push<ToastPopup>(this); }

void ToastPopup::RegisterTemplate() { engine::Resources::RegisterTemplate(PrefabPaths::GetPath<ToastPopup>(), BuildToastPopup); }
