/*
 * Builds the gacha screen's banner tabs and fills its illustrations, character labels and small
 * pickup cards from table rows. The list takes tabs from the pool and switches one on; a tab that
 * is switched on reports to Gacha. Illustrations pass the banner and a character on to their
 * labels, and a touched label goes back to Gacha or opens the character information itself. The
 * regular illustration works from its own character lists and hands its side pickups to Gacha.
 * Views keep plain pointers to table rows without owning them, so the rows must outlive the views.
 */
#include "client/features/gacha/GachaBanners.h"

#include <algorithm>

#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/gacha/Gacha.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace {
// Colour A and colour B of the element box, by element.
struct ElementBox {
    kELEMENTAL Element;
    const char* A;
    const char* B;
};
// An element without a row here leaves the box white, because UpdateLabel resets both colours
// before it searches.
constexpr ElementBox kELEMENT_BOXES[] = {
    {kELEMENTAL::Enforce, "#A81717", "#FF3D3D"},    {kELEMENTAL::Mutation, "#D03B13", "#FF6D3A"},
    {kELEMENTAL::Nature, "#8A95A4", "#C7CED3"},     {kELEMENTAL::Damaged, "#8C32C0", "#BE6FED"},
    {kELEMENTAL::Control, "#B97A07", "#FFDD44"},    {kELEMENTAL::Distortion, "#26B369", "#6EF3AD"},
    {kELEMENTAL::Handling, "#3B52B5", "#6B86FB"},
};

void ScaleAll(engine::Transform* t, float scale) { t->SetLocalScale({scale, scale, scale}); }
} // namespace

// ---- Banner tabs ----------------------------------------------------------

void GachaBanner::UpdateSlot(const GachaData* gachaData) {
    m_GachaData = gachaData;
    // A null row is stored but leaves the pictures and the title as they were.
    if (!gachaData) return;
    if (auto* limited = m_RootLimitedBanner.Get()) limited->SetActive(gachaData->IsLimited());
    if (auto* always = m_RootAlwaysBanner.Get()) always->SetActive(!gachaData->IsLimited());
    if (engine::Image* image = m_BannerImage.Get()) ResourcesLoad::UpdateGachaTexture(image, gachaData->PrefabBanner);
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(gachaData->BannerTitle));
}

void GachaBanner::SetToggle(bool isOn) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(isOn);
}

void GachaBanner::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
}

void GachaBanner::OnToggle(bool isOn) {
    // Switching tabs within a group turns one off and another on; ignoring the off side means a
    // switch sends one notice instead of two.
    if (!isOn) return;
    UIInstanceManager::Instance()->SendObject<Gacha>(Gacha::kNOTIFY::UpdateGachaTab, this);
}

// Readies the tab for reuse: it leaves the group, goes off and forgets its row before the pool can
// hand it out again.
void GachaBanner::DisposeObject() {
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Out of the group first: a group keeps its last toggle on.
        toggle->SetGroup({});
        // Set without notification, so that clearing a tab is not taken for a choice by the
        // player.
        toggle->SetIsOnWithoutNotify(false);
    }
    m_GachaData = nullptr;
    if (Pooling::HasInstance()) Pooling::Instance()->Push(this);
}

// Limited banners come first, then the others, each part by rising Index. Limited 7, regular 1 and
// limited 3 come out as 3, 7, 1.
std::vector<const GachaData*> GachaBannerList::OrderedBanners() {
    std::vector<const GachaData*> banners = TableManager::Instance()->GetValidGachaDatas();
    // The comparison below reads through both pointers, so null rows must be gone before the sort.
    std::erase(banners, nullptr);
    // A stable sort keeps rows with equal Index in table order, so tabs do not swap places between
    // updates.
    std::stable_sort(banners.begin(), banners.end(), [](const GachaData* a, const GachaData* b) {
        if (a->IsLimited() != b->IsLimited()) return a->IsLimited();
        return a->Index < b->Index;
    });
    return banners;
}

// Each tab goes back to the pool through its own DisposeObject. The references are then dropped,
// so a second call cannot return the same tab twice.
void GachaBannerList::ReleaseSlots() {
    for (const engine::Ref<GachaBanner>& slot : m_BannerSlots)
        if (GachaBanner* banner = slot.Get()) banner->DisposeObject();
    m_BannerSlots.clear();
}

// Rebuilds the tabs from nothing, then selects the one whose Index is selectBanner. An Index that
// is not in the list, such as -1, falls back to the first tab.
void GachaBannerList::UpdateList(int selectBanner) {
    // Runs before the early return, so a missing root or pool leaves an empty list and not the old
    // tabs.
    ReleaseSlots();
    engine::SceneObject* root = m_SlotRoot.Get();
    if (!root || !Pooling::HasInstance()) return;
    for (const GachaData* row : OrderedBanners()) {
        GachaBanner* banner = Pooling::Instance()->Pop<GachaBanner>(root->GetTransform());
        // When the pool gives no tab the list ends here; the tabs already made stay usable.
        if (!banner) break;
        banner->UpdateSlot(row);
        // Named by its banner, so that a tab can be found by path.
        banner->GetSceneObject()->SetName("Banner" + std::to_string(row->Index));
        banner->SetToggleGroup(m_SlotToggleGroup.Get());
        banner->Show();
        m_BannerSlots.emplace_back(banner);
    }
    GachaBanner* selected = nullptr;
    for (const engine::Ref<GachaBanner>& slot : m_BannerSlots) {
        GachaBanner* banner = slot.Get();
        if (banner && banner->Data() && banner->Data()->Index == selectBanner) {
            selected = banner;
            break;
        }
    }
    if (!selected && !m_BannerSlots.empty()) selected = m_BannerSlots.front().Get();
    // Switched on last, when all tabs are filled and in the group, so whatever reacts to the
    // selection finds the complete list.
    if (selected) selected->SetToggle(true);
}

void GachaBannerList::DisposeObject() {
    ReleaseSlots();
    SBehaviour::DisposeObject();
}

// ---- Labels ---------------------------------------------------------------

void GachaPickupLabel::UpdateLabel(const GachaData* gachaData, const UserCharacterData* characterData) {
    m_GachaData = gachaData;
    if (!characterData) return;
    m_Pickup = characterData;
    // The row's real type decides the extra part: an ActorData fills the element icon and box, a
    // GuideData the nickname. Grade and name are set for both.
    if (const auto* esper = dynamic_cast<const ActorData*>(characterData)) {
        if (engine::Image* icon = m_ElementalIcon.Get()) ResourcesLoad::UpdateElementalIcon(icon, esper->Elemental, false);
        if (UIGradient* box = m_ElementalIconBox.Get()) {
            // A label can be filled again for another character, so the previous element's colours
            // must not remain when no row matches.
            box->ColorA = engine::Color::White();
            box->ColorB = engine::Color::White();
            for (const ElementBox& row : kELEMENT_BOXES) {
                if (row.Element != esper->Elemental) continue;
                box->ColorA = ColorHelper::HexToColor(row.A).ToColor();
                box->ColorB = ColorHelper::HexToColor(row.B).ToColor();
            }
            // The colours are written straight into the fields, so the box must be told to rebuild
            // its vertices to show them.
            box->SetVerticesDirty();
        }
    } else if (const auto* guide = dynamic_cast<const GuideData*>(characterData)) {
        if (engine::Text* sub = m_SubName.Get()) sub->SetText(TextManager::Instance()->GetBundleText(guide->GuideNickname));
    }
    if (engine::Image* grade = m_GradeImage.Get()) {
        // SSR has a picture of its own here; other grades use the common grade image, fitted to
        // the height the image has now.
        if (characterData->GRADE() == kGRADE::SSR) ResourcesLoad::UpdateGachaTexture(grade, kSSR_GRADE_IMAGE);
        else ResourcesLoad::UpdateActorGradeImage(grade, characterData->GRADE(), grade->GetTransform()->SizeDelta().y);
    }
    if (engine::Text* name = m_NameText.Get()) name->SetText(TextManager::Instance()->GetBundleText(characterData->NAME_INDEX()));
}

// With Gacha on top, the screen itself handles the preview. Under any other top screen the label
// opens the character information directly. A label without a character ignores the touch.
void GachaPickupLabel::OnTouchLabel() {
    if (!m_Pickup) return;
    if (UIOrderManager::Instance()->IsTopSUI<Gacha>()) {
        UIInstanceManager::Instance()->SendObject<Gacha>(Gacha::kNOTIFY::ShowCharacterPreview, this);
        return;
    }
    // Copied to locals so that the callback captures the two rows and not the label, which may be
    // reused or gone by the time it runs.
    const GachaData* gachaData = m_GachaData;
    const UserCharacterData* pickup = m_Pickup;
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformation>([gachaData, pickup](CharacterInformation* preview) {
        UIOrderManager::Instance()->SetTopSUI(preview);
        preview->UpdatePreview(gachaData, pickup);
        using kTAB = CharacterInformation::kTAB_TYPE;
        // Guides get the Nothing tab; every other class gets the Esper tab.
        preview->ShowTabOnly({pickup->CLASS() == UserCharacterData::kCLASS::Guide ? kTAB::Nothing : kTAB::Esper});
        UIOrderManager::Instance()->SetTopSUI<CharacterGridListPopup>();
    });
}

// ---- Illustrations --------------------------------------------------------

float GachaBackIllust::ResolutionScaling(engine::Vector2 reference, engine::Vector2 canvas, float match) {
    // These three values are divisors here or below; a zero or negative one means no scaling.
    if (reference.x <= 0 || reference.y <= 0 || canvas.x <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    const float ratio = canvas.y / reference.y + (reference.x / canvas.x - canvas.y / reference.y) * match;
    return (ratio - 1) * 0.5f + 1;
}

// Reads the sizes from the canvas that the Gacha screen is placed on, found by its tag. If the
// screen, canvas or scaler is missing the result is 1, which leaves the picture at its original
// scale.
float GachaBackIllust::ResolutionScaling() {
    Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>();
    if (!gacha) return 1;
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag(EnumToString(gacha->ParentCanvasTag));
    if (!canvas) return 1;
    const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    if (!scaler) return 1;
    return ResolutionScaling(scaler->ReferenceResolution(), canvas->GetTransform()->SizeDelta(), scaler->MatchWidthOrHeight());
}

void GachaBackIllustEsper::UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                                        const std::vector<const UserCharacterData*>&) {
    if (!mainData) return;
    engine::Image* character = m_CharacterImage.Get();
    // The original scale is read once, before the first scaling. Reading it on each update would
    // compound the factor: 0.9 applied twice would give 0.81.
    if (character && !m_HasOriginScale) {
        m_OriginScale = character->GetTransform()->LocalScale().x;
        m_HasOriginScale = true;
    }
    if (character) {
        ResourcesLoad::UpdateGachaIllustEsperCut(character, mainData->INDEX());
        // One factor, taken from the x scale, is used on all three axes, so the picture keeps its
        // proportions.
        ScaleAll(character->GetTransform(), m_OriginScale * ResolutionScaling());
    }
    if (engine::Image* back = m_CharacterBackgroundImage.Get()) ResourcesLoad::UpdateGachaIllustEsperCutBG(back, mainData->INDEX());
    if (const auto* esper = dynamic_cast<const ActorData*>(mainData))
        if (engine::Image* background = m_BackgroundImage.Get()) ResourcesLoad::UpdateGachaTeamBG(background, esper->TeamType);
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->UpdateLabel(gachaData, mainData);
}

void GachaBackIllustEsper::Show() {
    SBehaviour::Show();
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->Show();
}

// Undoes Show in reverse: the label goes first, then the illustration.
void GachaBackIllustEsper::Hide() {
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->Hide();
    SBehaviour::Hide();
}

// Works like the esper version, with the guide's banner card in place of the cut and its separate
// background.
void GachaBackIllustGuide::UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                                        const std::vector<const UserCharacterData*>&) {
    if (!mainData) return;
    engine::Image* card = m_GuideCard.Get();
    // Kept from the first update for the same reason as in the esper version: later updates must
    // start from the unscaled size.
    if (card && !m_HasOriginScale) {
        m_OriginScale = card->GetTransform()->LocalScale().x;
        m_HasOriginScale = true;
    }
    if (card) {
        ResourcesLoad::UpdateGuideBanner(card, mainData->INDEX());
        ScaleAll(card->GetTransform(), m_OriginScale * ResolutionScaling());
    }
    if (const auto* guide = dynamic_cast<const GuideData*>(mainData))
        if (engine::Image* background = m_BackgroundImage.Get()) ResourcesLoad::UpdateGachaTeamBG(background, guide->TeamType);
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->UpdateLabel(gachaData, mainData);
}

void GachaBackIllustGuide::Show() {
    SBehaviour::Show();
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->Show();
}

void GachaBackIllustGuide::Hide() {
    if (GachaPickupLabel* label = m_PickupLabel.Get()) label->Hide();
    SBehaviour::Hide();
}

// Writes this illustration's main characters into the caller's row as its sub characters. The row
// has one class for all ids, taken from the first entry: mains 11 and 12 give the ids 11, 12 and
// the class of 11. Without mains the class is None and the id list empty.
void GachaBackIllustRegular::UpdatePickupData(GachaData& row) const {
    row.SubCharacterType = m_MainCharacters.empty() ? UserCharacterData::kCLASS::None : m_MainCharacters.front().Class;
    row.SubCharacterID.clear();
    for (const GachaBackImage& main : m_MainCharacters) row.SubCharacterID.push_back({main.Index});
}

// Ignores the main character it is given and shows the ones set on the illustration, looked up by
// class and index.
void GachaBackIllustRegular::UpdateIllust(const GachaData* gachaData, const UserCharacterData*,
                                          const std::vector<const UserCharacterData*>&) {
    TableManager* tables = TableManager::Instance();
    for (const GachaBackImage& main : m_MainCharacters) {
        const UserCharacterData* row = nullptr;
        if (main.Class == UserCharacterData::kCLASS::Esper) row = tables->GetActorData(main.Index);
        else if (main.Class == UserCharacterData::kCLASS::Guide) row = tables->GetGuideData(main.Index);
        // An entry with an unknown class or index keeps its present picture and label; the others
        // are still filled.
        if (!row) continue;
        if (engine::Image* image = main.Image.Get()) {
            ResourcesLoad::UpdateCharacterStanding(image, main.Class, main.Index, false);
            // Called after the new picture is set, with the image's current height as the limit.
            ResourcesLoad::UpdateMaxHeight(image, image->GetTransform()->SizeDelta().y);
        }
        if (GachaPickupLabel* label = main.PickupLabel.Get()) label->UpdateLabel(gachaData, row);
    }
    std::vector<const UserCharacterData*> subs;
    for (const GachaSubSlot& sub : m_SubCharacters) {
        if (sub.Class != UserCharacterData::kCLASS::Esper && sub.Class != UserCharacterData::kCLASS::Guide) continue;
        if (const GuideData* guide = tables->GetGuideData(sub.Index)) subs.push_back(guide);
    }
    if (Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>()) gacha->UpdateSubPickups(subs);
}

void GachaBackIllustRegular::Show() {
    for (const GachaBackImage& main : m_MainCharacters)
        if (GachaPickupLabel* label = main.PickupLabel.Get()) label->Show();
    SBehaviour::Show();
}

void GachaBackIllustRegular::Hide() {
    for (const GachaBackImage& main : m_MainCharacters)
        if (GachaPickupLabel* label = main.PickupLabel.Get()) label->Hide();
    SBehaviour::Hide();
}

void GachaOtherPickupEsper::UpdatePickup(int esperIndex) {
    m_EsperIndex = esperIndex;
    if (engine::Image* image = m_EsperImage.Get()) ResourcesLoad::UpdateGachaOtherPickupEsper(image, esperIndex);
}

// Each card holds one set of images per class, with an entry per grade. For an SSR esper, the SSR
// esper entry is switched on and filled, while the other esper grades and all guide entries go
// off.
void GachaOtherPickup::UpdatePickup(const UserCharacterData* character) {
    if (!character) {
        Hide();
        return;
    }
    const bool isEsper = character->CLASS() == UserCharacterData::kCLASS::Esper;
    std::vector<GradePairImage>& shown = isEsper ? m_EsperImages : m_GuideImages;
    std::vector<GradePairImage>& other = isEsper ? m_GuideImages : m_EsperImages;
    bool matched = false;
    for (GradePairImage& entry : shown) {
        const bool isGrade = entry.Grade == character->GRADE();
        if (auto* root = entry.Root.Get()) root->SetActive(isGrade);
        if (!isGrade) continue;
        matched = true;
        if (engine::Image* image = entry.Image.Get())
            ResourcesLoad::UpdateGachaOtherPickup(image, character->CLASS(), character->INDEX());
    }
    // The card may have shown the other class before, so that whole set is switched off too.
    for (GradePairImage& entry : other)
        if (auto* root = entry.Root.Get()) root->SetActive(false);
    // A grade without an entry would leave an empty card, so the card is hidden instead.
    if (matched) Show();
    else Hide();
}

void GachaOtherPickup::DisposeObject() {
    if (Pooling::HasInstance()) Pooling::Instance()->Push(this);
}
