#include "client/ui/common/ToastPopup.h"

#include "client/data/tables/TableManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/render/ResourcesLoad.h"
#include "client/ui/common/ColorHelper.h"

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style) { UIToast::Show(toastMessage); }

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style, int value) {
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
