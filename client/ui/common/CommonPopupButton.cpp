/*
 * Dresses a popup button from its kind and handles its press. UpdateButton takes the caption from
 * DefaultCaption when none is given, and the sprite name from kBUTTON_NAME. OnTouchButton empties
 * OnClick at each press, so actions must be added again before the next one.
 */
#include "client/ui/common/CommonPopupButton.h"

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/common/CommonPopup.h"

namespace {
constexpr int kCONFIRM_TEXT = 51000;
constexpr int kCANCEL_TEXT = 51001;
constexpr int kACCOUNT_CONNECT_TEXT = 358016;
} // namespace

const std::map<CommonPopupButton::kTYPE, std::string>& CommonPopupButton::kBUTTON_NAME() {
    static const std::map<kTYPE, std::string> names{{kTYPE::Confirm, "Common_PopupButtonBG_01"},
                                                    {kTYPE::Cancel, "Common_PopupButtonBG_02"},
                                                    {kTYPE::VantrelAccountConnect, "Common_PopupButtonBG_01"}};
    return names;
}

std::string CommonPopupButton::DefaultCaption(kTYPE type) {
    TextManager* texts = TextManager::Instance();
    switch (type) {
    case kTYPE::Confirm: return texts->GetLocalText(kCONFIRM_TEXT);
    case kTYPE::Cancel: return texts->GetLocalText(kCANCEL_TEXT);
    case kTYPE::VantrelAccountConnect: return texts->GetBundleText(kACCOUNT_CONNECT_TEXT);
    case kTYPE::None: break;
    }
    return {};
}

// Only nullopt falls back to the kind's caption; an empty string blanks it.
void CommonPopupButton::UpdateButton(kTYPE type, const std::optional<std::string>& text) {
    if (engine::Text* caption = m_Text.Get()) caption->SetText(text ? *text : DefaultCaption(type));
    engine::Image* background = m_Background.Get();
    auto entry = kBUTTON_NAME().find(type);
    // None has no sprite entry: it ends here with its caption set and its background unchanged.
    if (!background || entry == kBUTTON_NAME().end()) return;
    const auto& current = background->GetSprite();
    // Two kinds share a sprite name, so switching between them ends here.
    if (current && current->Name() == entry->second) return;
    ResourcesLoad::UpdateSprite(background, kSPRITE::Common, entry->second);
}

void CommonPopupButton::OnTouchButton() {
    // Taken out before the box hides, which drops what its buttons still hold.
    std::vector<std::function<void()>> actions = std::move(OnClick);
    OnClick.clear();
    UIInstanceManager::Instance()->Hide<CommonPopup>();
    // The loop walks the local list, so an action may add to OnClick; what it adds waits for the
    // next press.
    for (auto& action : actions)
        if (action) action();
}
