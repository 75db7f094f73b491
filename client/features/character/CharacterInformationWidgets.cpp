/*
 * Fills the small parts of the character screens from a player record, joined with the table rows
 * that its index leads to. Where one widget serves both kinds of record, dynamic_cast tells espers
 * from guides, so a new record type draws nothing there until it gets its own branch. The
 * favourite and lock touches change the record held by DataManager, redraw from it and then send
 * the request; the element and stat touches open a popup instead. Scene references are tested
 * before use, so a widget with some of them unbound still draws the rest.
 */
#include "client/features/character/CharacterInformationWidgets.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/features/character/CharacterInformationPopups.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"

namespace {
constexpr int kTEXT_NONE = 320010;
constexpr int kTEXT_LEVEL = 311000;
constexpr int kTEXT_LEVEL_FINAL = 311001;
constexpr int kTEXT_LIMIT_BREAK = 320000;
constexpr int kSOUND_LOCK = 29;
constexpr int kSOUND_UNLOCK = 30;

// An unbound reference is skipped, which lets callers pass optional scene objects without testing
// them first.
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
using sceneobjects::SetText;
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }

// The current and the final cap of a level-limit row; nothing without entries.
bool Caps(const LevelLimit* limit, int promotion, int& cap, int& finalCap) {
    if (!limit || limit->LimitLevel.empty()) return false;
    const int last = static_cast<int>(limit->LimitLevel.size()) - 1;
    // The clamp keeps a promotion outside the row on its nearest entry: with four entries,
    // promotion 6 reads entry 3 and -1 reads entry 0. At the last entry cap equals finalCap, and
    // that equality is how UpdateUI of the level widget recognises the final cap.
    cap = limit->LimitLevel[static_cast<size_t>(std::clamp(promotion, 0, last))].AscendCount;
    finalCap = limit->LimitLevel.back().AscendCount;
    return true;
}

// Share of the bar to fill: 150 of 600 gives 0.25, and 700 of 600 is held at 1. A missing or
// non-positive need gives 0, which also keeps the division away from zero.
float Fraction(int exp, std::optional<int> need) {
    if (!need || *need <= 0) return 0;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(*need), 0.0f, 1.0f);
}
} // namespace

std::string CharacterInformationNumberText(double value) {
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the range up to end. It
    // also ignores the locale, so the decimal sign is a point on every device.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void CharacterInformationName::UpdateUI(const UserEntityData* data) {
    SetText(m_TextOfName, Bundle(data ? data->NAME_INDEX() : kTEXT_NONE));
}

// Three outcomes: null writes the "none" text, a guide writes its nickname, and another kind of
// record returns before the text is touched.
void CharacterInformationSubName::UpdateUI(const UserEntityData* data) {
    if (!data) {
        SetText(m_TextOfSubName, Bundle(kTEXT_NONE));
        return;
    }
    if (!dynamic_cast<const UserGuideData*>(data)) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(data->INDEX());
    // A guide without a table row clears the text, so the nickname of the guide drawn before it
    // does not linger.
    SetText(m_TextOfSubName, row ? Bundle(row->GuideNickname) : std::string());
}

void CharacterInformationFavorite::UpdateUI(const UserEsperData* esper) {
    ShowObject(m_ObjectOfFavorite, esper && esper->IS_FAVORITE());
}

void CharacterInformationFavorite::SetActive(bool isActive) { ShowObject(m_Root, isActive); }

// The flip, the redraw and the callback come before the request, so the screen reacts at once and
// a callback that reads the stored esper finds the new state.
void CharacterInformationFavorite::OnTouch(const UserEsperData* esper) {
    if (!esper) return;
    std::shared_ptr<UserEsperData> stored = DataManager::Instance()->GetEsperData(esper->INDEX());
    if (!stored) return;
    stored->isFavorite = !stored->isFavorite;
    // Draws the stored flag, not that of the record passed in, which may be a copy holding the old
    // value.
    ShowObject(m_ObjectOfFavorite, stored->isFavorite);
    // Calling an empty std::function throws, so a widget without a callback must skip this.
    if (m_Callback) m_Callback();
    NetworkManager::Instance()->ReqEsperUpdateFavorite(*stored, nullptr);
}

// Null hides the whole lock object and leaves the icon inside it as it was; the icon is set again
// with the next guide.
void CharacterInformationLock::UpdateUI(const UserGuideData* guide) {
    ShowObject(m_ObjectOfLock, guide != nullptr);
    if (guide) ShowObject(m_ObjectOfLockIcon, guide->IS_LOCK());
}

void CharacterInformationLock::SetActive(bool isActive) { ShowObject(m_ObjectOfLock, isActive); }

// The stored guide is found by guideId, not by table index as espers are: a player can hold
// several guides of one index, and only the touched one may change.
void CharacterInformationLock::OnTouch(const UserGuideData* guide) {
    if (!guide) return;
    // The shown record is the stored one; a copy (a preview) has no stored guide and stays as it is.
    std::shared_ptr<UserGuideData> stored = DataManager::Instance()->GetGuideData(guide->guideId);
    if (!stored) return;
    stored->isLock = !stored->isLock;
    ShowObject(m_ObjectOfLockIcon, stored->isLock);
    // Chosen after the flip, so the sound matches the new state: a guide that has just become
    // locked plays the lock sound.
    SoundManager::Instance()->PlayUI(stored->isLock ? kSOUND_LOCK : kSOUND_UNLOCK);
    NetworkManager::Instance()->ReqGuideUpdateLock(*stored, nullptr);
}

// Lights as many stars as the record has promotions and dims the others. Null keeps lit at 0, so
// every bound star is dimmed.
void CharacterInformationPromotion::UpdateUI(const UserElementData* data) {
    int lit = 0;
    if (data) {
        const auto* entity = dynamic_cast<const UserEntityData*>(data);
        // Tested before entity is used, so a record of another kind leaves here with the stars
        // untouched.
        if (!dynamic_cast<const UserEsperData*>(data) && !dynamic_cast<const UserGuideData*>(data)) return;
        lit = entity->PROMOTION();
    }
    int index = 0;
    // With lit at 3, stars 0 to 2 get the full alpha of 255 and those from 3 on get 76. The index
    // also advances over an unbound star, so the later ones keep their positions.
    for (const auto& ref : m_ListOfStarImage) {
        if (engine::Image* star = ref.Get())
            star->SetColor(engine::Color32{255, 255, 255, index < lit ? kACTIVE_ALPHA : kDISABLE_ALPHA}.ToColor());
        ++index;
    }
}

void CharacterInformationElemental::UpdateUI(const UserEsperData* esper) {
    ShowObject(m_Root, esper != nullptr);
    if (!esper) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->INDEX());
    // An esper without an actor row is drawn with the None element; the icon and the gradients are
    // still refreshed, so nothing stays from the esper before it.
    const kELEMENTAL element = actor ? actor->Elemental : kELEMENTAL::None;
    if (engine::Image* icon = m_ImageOfElementalIcon.Get()) {
        ResourcesLoad::UpdateElementalIcon(icon, element, true);
        icon->SetColor(engine::Color::White());
    }
    const ColorHelper::ColorPair colors = ColorHelper::ElementalIconGradientHelper(element);
    for (UIGradient* gradient : {m_GradientOfElementalFrame.Get(), m_GradientOfElementalIcon.Get()}) {
        if (!gradient) continue;
        gradient->ColorA = colors.first.ToColor();
        gradient->ColorB = colors.second.ToColor();
    }
    // Off and on again, so that the new colours are applied at once.
    for (UIGradient* gradient : {m_GradientOfElementalFrame.Get(), m_GradientOfElementalIcon.Get()}) {
        if (!gradient) continue;
        gradient->SetEnabled(false);
        gradient->SetEnabled(true);
    }
}

void CharacterInformationElemental::OnTouch(const UserEsperData* esper) {
    if (!esper) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->INDEX());
    const kELEMENTAL element = actor ? actor->Elemental : kELEMENTAL::None;
    // The lambda captures the element by value and not the esper, so the popup does not depend on
    // the record's lifetime.
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformationTypePopup>([element](CharacterInformationTypePopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(element);
    });
}

// Both texts take the same two numbers; isMax only selects the wording used once the cap can rise
// no further.
void CharacterInformationLevel::UpdateLevelText(int currentLevel, int maxLevel, bool isMax) {
    SetText(m_TextOfLevel, TextManager::Instance()->GetBundleTextFormating(isMax ? kTEXT_LEVEL_FINAL : kTEXT_LEVEL,
                                                                           {currentLevel, maxLevel}));
}

// Example with caps 30, 40, 50 and 60: at promotion 1 and level 40 the text shows 40 of 40 in the
// ordinary wording, as the final cap is 60. An esper's bar is then full, while a guide's still
// shows its experience against the need of level 40.
void CharacterInformationLevel::UpdateUI(const UserEntityData* data) {
    engine::Image* fill = m_ImageOfExp.Get();
    if (!data) {
        UpdateLevelText(0, 0, false);
        if (fill) fill->SetFillAmount(0);
        return;
    }
    TableManager* tables = TableManager::Instance();
    int cap = 0;
    int finalCap = 0;
    if (const auto* esper = dynamic_cast<const UserEsperData*>(data)) {
        const ActorData* actor = tables->GetActorData(esper->INDEX());
        // Without a limit row neither the text nor the bar is touched, so both keep what was drawn
        // last.
        if (!Caps(tables->GetActorLevelLimit(*esper), esper->PROMOTION(), cap, finalCap)) return;
        UpdateLevelText(esper->LEVEL(), cap, finalCap == cap);
        if (fill)
            fill->SetFillAmount(esper->LEVEL() == cap ? 1.0f
                                                      : Fraction(esper->EXP(), actor ? tables->GetActorNeedExp(actor->Grade, esper->LEVEL())
                                                                                     : std::nullopt));
    } else if (const auto* guide = dynamic_cast<const UserGuideData*>(data)) {
        const GuideData* row = tables->GetGuideData(guide->INDEX());
        if (!Caps(tables->GetGuideLevelLimit(*guide), guide->PROMOTION(), cap, finalCap)) return;
        UpdateLevelText(guide->LEVEL(), cap, finalCap == cap);
        if (fill)
            fill->SetFillAmount(guide->LEVEL() == finalCap ? 1.0f
                                                           : Fraction(guide->EXP(), row ? tables->GetGuideNeedExp(row->Grade, guide->LEVEL())
                                                                                        : std::nullopt));
    }
}

void CharacterInformationStat::UpdateUI(const UserEntityData* data) {
    const auto* esper = dynamic_cast<const UserEsperData*>(data);
    const auto* guide = dynamic_cast<const UserGuideData*>(data);
    // Separates null, which empties the slots below, from a record that is neither esper nor
    // guide, which leaves them as they are.
    if (data && !esper && !guide) return;
    for (const auto& ref : m_ListOfSlot) {
        CharacterInformationStatSlot* slot = ref.Get();
        if (!slot) continue;
        // Each slot names the stat it shows, so the order and number of slots can change without
        // touching this loop. Esper values arrive as numbers and are turned into text here; guide
        // values arrive as finished text.
        if (esper) slot->UpdateUI(CharacterInformationNumberText(StateHelper::StateSingleDouble(*esper, slot->StatType())));
        else if (guide) slot->UpdateUI(StateHelper::StateGuideString(guide, slot->StatType()));
        else slot->UpdateEmpty();
    }
}

void CharacterInformationStat::OnTouch(const UserEntityData* data) {
    // The popup is drawn before this returns: the record need not outlive the call.
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformationStatPopup>([data](CharacterInformationStatPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(data);
    });
}

void CharacterInformationLimitBreak::UpdateUI(const UserGuideData* guide) {
    if (!guide) {
        ShowObject(m_ObjectOfLimitBreak, false);
        return;
    }
    SetText(m_TextOfGuideLimitBreak, TextManager::Instance()->GetBundleTextFormating(kTEXT_LIMIT_BREAK, {guide->LIMIT_BREAK()}));
    ShowObject(m_ObjectOfLimitBreak, guide->LIMIT_BREAK() != 0);
    // The icon is loaded only for a count above or below zero; at 0 its object has just been
    // hidden, so the old picture is not seen.
    if (guide->LIMIT_BREAK() != 0)
        if (engine::Image* icon = m_ImageOfGuideLimitBreak.Get()) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, guide->LIMIT_BREAK());
}

void CharacterInformationEquip::UpdateUI(const UserGuideData* guide) {
    for (const auto& obj : m_ObjectOfEquip) ShowObject(obj, guide != nullptr);
}

// The counterpart of CharacterInformationEquip: given the same guide pointer, exactly one of the
// two shows its objects.
void CharacterInformationUnEquip::UpdateUI(const UserEntityData* data) { ShowObject(m_ObjectOfUnEquip, data == nullptr); }
