/*
 * Draws two small profile widgets, a character icon in its frame and a title banner, from the ids
 * or rows their owners pass in. Updates remember the value before drawing, because the touch
 * methods later report that remembered value through the callbacks. A title chooses one of four
 * layout groups by its banner type, hides the others and fills the chosen group's text and
 * picture.
 */
#include "client/features/profile/UserProfileSlots.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/EnumNames.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"

void UserProfileIconSlot::UpdateUI(int characterId) {
    // Stored even when no image is set, so that CharacterIndex and the touch callback still give
    // the right character.
    m_CharacterId = characterId;
    if (auto* icon = m_Icon.Get()) ResourcesLoad::UpdateProfileIcon(icon, characterId);
}

void UserProfileIconSlot::UpdateFrame(int frameIndex) {
    m_FrameIndex = frameIndex;
    if (auto* frame = m_Frame.Get()) ResourcesLoad::UpdateProfileFrameImage(frame, frameIndex);
}

void UserProfileIconSlot::UpdateSelected(bool isSelected) {
    if (auto* selected = m_ObjectOfSelected.Get()) selected->SetActive(isSelected);
}

void UserProfileIconSlot::OnTouchIcon() {
    if (m_OnTouchIcon) m_OnTouchIcon(m_CharacterId);
}

namespace {
using kBANNER_TYPE = BannerData::kBANNER_TYPE;

// A row may hold fewer values than its type reads; the missing ones count as 0.
int Value(const BannerData& data, size_t i) { return i < data.Value.size() ? data.Value[i].Value : 0; }

std::string Desc(const BannerData& data, size_t i) {
    return i < data.Banner_DESC.size() ? TextManager::Instance()->GetBundleText(data.Banner_DESC[i].DESC) : std::string();
}

std::string DescFormatted(const BannerData& data, const std::string& value) {
    // The first description serves as the format text into which the value is put; a row without
    // descriptions falls back to id 0.
    const int id = data.Banner_DESC.empty() ? 0 : data.Banner_DESC[0].DESC;
    return TextManager::Instance()->GetBundleTextFormating(id, {value});
}
} // namespace

// A new banner type has to be added here as well as in the switch of UpdateUI; otherwise it gets 0
// and no group is shown.
int UserTitleSlot::GroupOf(const BannerData& data) {
    switch (data.BannerType) {
    case kBANNER_TYPE::TextBanner: return 1;
    case kBANNER_TYPE::ElementTextBanner:
    case kBANNER_TYPE::TeamTextBanner:
    case kBANNER_TYPE::EsperGuideIconTextBanner:
    case kBANNER_TYPE::ItemIconTextBanner: return 2;
    case kBANNER_TYPE::CharacterLDTextBanner:
    case kBANNER_TYPE::CharacterFaceTextBanner: return 3;
    case kBANNER_TYPE::ChallengeTextBanner: return 4;
    }
    return 0;
}

void UserTitleSlot::SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (auto* o = obj.Get()) o->SetActive(shown);
}

void UserTitleSlot::UpdateUI(int bannerId) { UpdateUI(TableManager::Instance()->GetBannerData(bannerId)); }

void UserTitleSlot::UpdateUI(const BannerData* data) {
    m_Data = data;
    // A reused slot may still show the group of its last banner, so all are hidden before one is
    // chosen.
    for (const auto& group : m_ListOfGroups) SetShown(group, false);
    if (!data) {
        // An empty slot hides its four markers. With a banner just the lock is decided here;
        // equipped, minus and selected keep what the owner set.
        for (const auto* marker : {&m_ObjectOfLock, &m_ObjectOfEquiped, &m_ObjectOfMinus, &m_ObjectOfSelected}) SetShown(*marker, false);
        return;
    }
    SetShown(m_ObjectOfLock, DataManager::Instance()->GetUserItemQty(data->ItemID) < 1);
    const int group = GroupOf(*data);
    // No group is drawn for such a type, yet m_Data and the lock are already set, so a tap still
    // reports the banner.
    if (group == 0) return;
    // The first value means something different per type: an element, a team, an item id or a
    // character id.
    const int v0 = Value(*data, 0);
    std::string text;
    switch (data->BannerType) {
    case kBANNER_TYPE::ElementTextBanner: {
        const auto element = static_cast<kELEMENTAL>(v0);
        ResourcesLoad::UpdateElementalIcon(m_ImageOfIcon.Get(), element, true);
        text = DescFormatted(*data, TextManager::Instance()->GetBundleElementalText(element));
        break;
    }
    case kBANNER_TYPE::TeamTextBanner:
        ResourcesLoad::UpdateTeamIcon(m_ImageOfIcon.Get(), static_cast<kTEAM_TYPE>(v0));
        text = DescFormatted(*data, EnumToString(static_cast<kTEAM_TYPE>(v0)));
        break;
    case kBANNER_TYPE::EsperGuideIconTextBanner:
        ResourcesLoad::UpdateCollectionMainMenuIcon(m_ImageOfIcon.Get(), v0);
        text = Desc(*data, 0);
        break;
    case kBANNER_TYPE::ItemIconTextBanner:
        ResourcesLoad::UpdateItemImage(m_ImageOfIcon.Get(), v0, false);
        text = Desc(*data, 0);
        break;
    case kBANNER_TYPE::CharacterLDTextBanner: {
        const CharacterData* character = TableManager::Instance()->GetCharacterData(v0);
        text = DescFormatted(*data, character ? TextManager::Instance()->GetBundleText(character->Name_DESC) : std::string());
        break;
    }
    case kBANNER_TYPE::CharacterFaceTextBanner:
        ResourcesLoad::UpdateUserTitleFaceChip(m_ImageOfFaceChip.Get(), v0, Value(*data, 1));
        // The second description follows in the same label, made smaller by a rich text size tag.
        text = Desc(*data, 0) + " <size=16>" + Desc(*data, 1) + "</size>";
        break;
    default: text = Desc(*data, 0); break;
    }
    // Groups count from 1 and the lists from 0, so group 3 uses element 2. The bounds are tested
    // because the template fills the lists.
    const size_t at = static_cast<size_t>(group - 1);
    if (at < m_ListOfGroups.size()) SetShown(m_ListOfGroups[at], true);
    if (at < m_ListOfTexts.size())
        if (auto* label = m_ListOfTexts[at].Get()) label->SetText(text);
}

void UserTitleSlot::OnTouch() {
    // Reports the banner's own index, not its ItemID, and stays silent for an empty slot.
    if (m_OnTouchSlot && m_Data) m_OnTouchSlot(m_Data->Index);
}

void UserTitleSlot::OnTouchMinus() {
    if (m_OnTouchMinus && m_Data) m_OnTouchMinus(m_Data->Index);
}
