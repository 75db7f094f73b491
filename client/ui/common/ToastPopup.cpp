/*
 * Builds the styled toast's template in code and switches its instances between a plain and an AI
 * chat look. The builder stores the parts in the toast's fields, through which the styled Show
 * overloads recolour and toggle them later. Both of these overloads call ResetLook before the base
 * class shows the text, and the AI chat look is then laid over that plain state. Disposal pushes
 * the toast to the pool with its current look, so the reset belongs to the next show.
 */
#include "client/ui/common/ToastPopup.h"

#include "client/data/tables/CharacterProfileTables.h"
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

// A part pinned to one corner of the toast, or to the middle of one side.
engine::SceneObject* Pinned(engine::SceneObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 position = {}) {
    engine::SceneObject* part = Child(parent, name);
    engine::Transform* t = part->GetTransform();
    // With both anchors and the pivot on the same point, the size is the literal width and height,
    // and the position is an offset from that point. An anchor of {1, 1} therefore keeps the part
    // inside the top right corner.
    t->SetAnchorMin(anchor);
    t->SetAnchorMax(anchor);
    t->SetPivot(anchor);
    t->SetSizeDelta(size);
    t->SetAnchoredPosition(position);
    return part;
}

constexpr float kWIDTH = 900;
constexpr float kHEIGHT = 120;
constexpr float kDECORATION_HEIGHT = 6;
constexpr float kPORTRAIT_SIZE = 96;
// The text keeps clear of the portrait on both sides, so that it stays centred with or without it.
constexpr float kTEXT_MARGIN = 128;

void BuildToastPopup(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({kWIDTH, kHEIGHT});
    auto* toast = root.AddComponent<ToastPopup>();
    // The chat look's soft halo, a little larger than the band.
    engine::SceneObject* blur = Child(root, "Blur");
    Stretch(blur->GetTransform());
    blur->GetTransform()->SetOffsetMin({-12, -12});
    blur->GetTransform()->SetOffsetMax({12, 12});
    blur->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
    blur->SetActive(false);
    toast->m_SpriteBlur = blur;
    // A dark band of its own size, as the plain toast: what lies around it stays in sight.
    engine::SceneObject* background = Child(root, "Background");
    Stretch(background->GetTransform());
    toast->m_SpriteBG = background->AddComponent<engine::Image>();
    toast->m_SpriteBG->SetColor({0.08f, 0.08f, 0.1f, 0.85f});
    // Thin lines along the top and the bottom edge, each in a left and a right half.
    const engine::Vector2 half{kWIDTH / 2, kDECORATION_HEIGHT};
    // Each half is 900 / 2 = 450 wide and grows inward from its own corner, so the pair meets in
    // the middle of the toast.
    toast->m_TopDeco.push_back(Pinned(root, "TopDeco_L", {0, 1}, half)->AddComponent<engine::Image>());
    toast->m_TopDeco.push_back(Pinned(root, "TopDeco_R", {1, 1}, half)->AddComponent<engine::Image>());
    toast->m_BottomDeco.push_back(Pinned(root, "BottomDeco_L", {0, 0}, half)->AddComponent<engine::Image>());
    toast->m_BottomDeco.push_back(Pinned(root, "BottomDeco_R", {1, 0}, half)->AddComponent<engine::Image>());
    // The left inset is (120 - 96) / 2 = 12, equal to the gap above and below. The portrait ends
    // at 12 + 96 = 108, which leaves 20 before the text margin of 128.
    engine::SceneObject* character =
        Pinned(root, "AIChatCharacter", {0, 0.5f}, {kPORTRAIT_SIZE, kPORTRAIT_SIZE}, {(kHEIGHT - kPORTRAIT_SIZE) / 2, 0});
    character->AddComponent<engine::Image>();
    character->SetActive(false);
    toast->m_AIChatCharacter = character;
    // As a child of the character object, the icon appears and disappears with it; the show code
    // toggles only the parent.
    engine::SceneObject* portrait = Child(*character, "Portrait");
    Stretch(portrait->GetTransform());
    toast->m_OtherIcon = portrait->AddComponent<engine::Image>();
    toast->m_Text = AddText(root);
    toast->m_Text->GetTransform()->SetOffsetMin({kTEXT_MARGIN, kDECORATION_HEIGHT});
    toast->m_Text->GetTransform()->SetOffsetMax({-kTEXT_MARGIN, -kDECORATION_HEIGHT});
    toast->m_Text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    AddDisplayAnimation(root, "ToastPopup");
}
} // namespace

void ToastPopup::ResetLook() {
    auto decorations = [this](auto&& visit) {
        for (auto* list : {&m_TopDeco, &m_BottomDeco})
            for (auto& image : *list) visit(image.Get());
    };
    // The colours have to be saved before the first recolouring, otherwise the AI chat colours
    // would be kept as the template's.
    if (!m_HasTemplateLook) {
        m_HasTemplateLook = true;
        if (auto* background = m_SpriteBG.Get()) m_TemplateBackground = background->GetColor();
        // White fills the place of an unset image, so that saved colours and images keep matching
        // by index.
        decorations([this](engine::Image* image) { m_TemplateDecorations.push_back(image ? image->GetColor() : engine::Color::White()); });
    }
    if (auto* blur = m_SpriteBlur.Get()) blur->SetActive(false);
    if (auto* character = m_AIChatCharacter.Get()) character->SetActive(false);
    if (auto* background = m_SpriteBG.Get()) background->SetColor(m_TemplateBackground);
    size_t i = 0;
    decorations([&](engine::Image* image) {
        if (image && i < m_TemplateDecorations.size()) image->SetColor(m_TemplateDecorations[i]);
        // Unset images are counted too, because the save pass stored an entry for them in this
        // same order, top list before bottom list.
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
    // Other styles stop here with the template look, and their value is not used.
    if (style != ToastStyle::AIChat) return;
    if (auto* blur = m_SpriteBlur.Get()) blur->SetActive(true);
    if (auto* character = m_AIChatCharacter.Get()) character->SetActive(true);
    if (auto* background = m_SpriteBG.Get()) background->SetColor(ColorHelper::HexToColor(kAICHAT_BACKGROUND_HEX).ToColor());
    const engine::Color deco = ColorHelper::HexToColor(kAICHAT_DECORATION_HEX).ToColor();
    for (auto* list : {&m_TopDeco, &m_BottomDeco})
        for (auto& image : *list)
            if (image) image->SetColor(deco);
    const CharacterData* character = TableManager::Instance()->GetCharacterData(value);
    // An id without character data takes the else branch too, so the portrait lookup there
    // receives ids that may be absent from the table.
    if (character && character->Type == CharacterData::kTYPE::Guide)
        ResourcesLoad::UpdateAIChattingGuideImage(m_OtherIcon.Get(), value);
    else
        ResourcesLoad::UpdateEsperListSlot(m_OtherIcon.Get(), value);
}

void ToastPopup::DisposeObject() { Pooling::Instance()->Push<ToastPopup>(this); }

void ToastPopup::RegisterTemplate() { engine::Resources::RegisterTemplate(PrefabPaths::GetPath<ToastPopup>(), BuildToastPopup); }
