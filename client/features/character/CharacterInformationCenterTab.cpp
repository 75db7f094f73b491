/*
 * Fills the centre panel for one esper and one tab. UpdateUI stores the actor and the tab, hides
 * the pages, then shows the page that fits and hands over to the drawing method for it. Cards and
 * slots report touches through callbacks that look the panel up again by reference; the panel
 * moves the highlight and passes the chosen number on to its own listener. Removing a guide and
 * the automatic chipset equip both send the request, write the same change into the local store,
 * and then redraw from that store. The pages therefore read stored records, so a redraw has to
 * come after the store is written.
 */
#include "client/features/character/CharacterInformationCenterTab.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/ui/common/AppEventManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/spine/SkeletonGraphic.h"
#include "platform/Format.h"

namespace {
using kNOTIFY = CharacterInformation::kNOTIFY;

constexpr int kTEXT_GUIDE_LEVEL = 321009;
constexpr int kSOUND_SLOT = 2;
constexpr float kSTANDING_MARGIN = 50;
// The placeholder takes the slot number, counted from 1, so slot 3 reads Item_Chipset_SlotType_3.
constexpr const char* kSLOT_TYPE_KEY = "Item_Chipset_SlotType_{0}";

// A reference that resolves to nothing is skipped, so callers can pass template objects without
// checking them first.
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}

// Clears and plays again every particle effect under the object, children included.
void RestartParticles(const engine::Ref<engine::SceneObject>& obj) {
    engine::SceneObject* o = obj.Get();
    if (!o) return;
    for (engine::ParticleSystem* particles : o->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Clear(false);
        particles->Play(false);
    }
}

// Turns a table row into the player's own record. A null actor and the empty placeholder give null
// before the store is asked, and the callers here stop on null.
std::shared_ptr<UserEsperData> OwnedEsper(const ActorData* actor) {
    if (!actor || BattleReadySlot::IsEmptyActor(actor)) return nullptr;
    return DataManager::Instance()->GetEsperData(actor->Index);
}

// The automatic equip's ranking key: the main value at the chipset's level, then its sub-option sum.
struct ChipsetRank {
    int MainValue = 0;
    int SubValue = 0;
    // The defaulted comparison goes through the fields in the order they are declared, so
    // MainValue decides and SubValue only breaks ties: {120, 5} beats {100, 90}, and {100, 9}
    // beats {100, 7}. Swapping the two fields would change which chipsets get equipped.
    auto operator<=>(const ChipsetRank&) const = default;
};

ChipsetRank Rank(const UserChipsetData& chipset, ChipsetData::kTYPE_GROUP group) {
    ChipsetRank rank;
    // Without a level row MainValue stays 0, and the chipset is then ordered by its sub-options
    // alone.
    if (const ChipsetLevelData* level = TableManager::Instance()->GetChipsetLevelData(group, chipset.level)) rank.MainValue = level->MainValue;
    for (int option = 1; option <= 3; ++option) rank.SubValue += chipset.GetOptionValue(option);
    return rank;
}
} // namespace

// Guide card

void GuideCardSlot::UpdateUI(std::shared_ptr<const UserGuideData> data) {
    m_Data = std::move(data);
    // Null data means an empty card. This has to be settled before UpdateEquip, which reads m_Data
    // without checking it.
    if (!m_Data) {
        ShowObject(m_ObjectOfEquip, false);
        ShowObject(m_ObjectOfEmpty, true);
        return;
    }
    UpdateEquip();
}

// Needs m_Data to be set. The images and the text are each optional, so a card template may carry
// just some of them.
void GuideCardSlot::UpdateEquip() {
    ShowObject(m_ObjectOfEquip, true);
    ShowObject(m_ObjectOfEmpty, false);
    const GuideData* row = TableManager::Instance()->GetGuideData(m_Data->INDEX());
    // A guide without a table row is drawn with grade None instead of being left out.
    const kGRADE grade = row ? row->Grade : kGRADE::None;
    if (engine::Image* image = m_ImageOfGuide.Get()) ResourcesLoad::UpdateGuideCardIllust(image, m_Data->INDEX());
    if (engine::Image* image = m_ImageOfFrame.Get()) ResourcesLoad::UpdateGuideCardFrame(image, grade);
    if (engine::Image* image = m_ImageOfGrade.Get())
        ResourcesLoad::UpdateActorGradeImage(image, grade, image->GetSceneObject()->GetTransform()->SizeDelta().y);
    if (engine::Image* deco = m_ImageOfFrameDeco.Get()) {
        // SR gives #784BCA and SSR gives #E3A235; the remaining grades, None included, share
        // #45ACF2.
        const char* hex = grade == kGRADE::SR ? "#784BCA" : grade == kGRADE::SSR ? "#E3A235" : "#45ACF2";
        deco->SetColor(ColorHelper::HexToColor(hex, 255).ToColor());
    }
    if (engine::Text* text = m_TextOfLevel.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_GUIDE_LEVEL, {m_Data->LEVEL()}));
}

// Reads the guide stored by UpdateUI, so it has to run after it. An empty card gets its remove
// object hidden and nothing more.
void GuideCardSlot::UpdateRemove() {
    ShowObject(m_ObjectOfRemove, m_Data != nullptr);
    if (!m_Data) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(m_Data->INDEX());
    if (engine::Image* image = m_ImageOfRemove.Get()) ResourcesLoad::UpdateGudieCardRemoveButton(image, row ? row->Grade : kGRADE::None);
}

// Makes guide data from the index alone, with the other values at 0, and sends it through the
// normal drawing path.
void GuideCardSlot::UpdatePreview(int index) { UpdateUI(UserGuideData::MakePreview(index, 0, 0, 0, 0)); }

void GuideCardSlot::OnTouchSlot() {
    // The callback also runs for an empty card and then receives null.
    if (m_OnTouchCallback) m_OnTouchCallback(m_Data);
}

void GuideCardSlot::OnTouchRemove() {
    if (m_OnRemoveCallback) m_OnRemoveCallback(m_Data);
}

// Chipset slot

void ChipsetSlot::UpdateUI(int slotIndex, std::shared_ptr<const UserChipsetData> data) {
    // The number is stored even when the slot is empty, because a touch reports the number and not
    // the chipset.
    m_SlotIndex = slotIndex;
    m_Data = std::move(data);
    ShowObject(m_ObjectOfChipset, m_Data != nullptr);
}

void ChipsetSlot::UpdateSelect(bool isOn) { ShowObject(m_ObjectOfSelect, isOn); }

// UpdateChipset calls this as well for the slot it preselects, so the sound and the callback run
// there just as they do for a touch.
void ChipsetSlot::OnTouchSlot() {
    SoundManager::Instance()->PlayUI(kSOUND_SLOT);
    if (m_OnTouchCallback) m_OnTouchCallback(m_SlotIndex);
}

// Centre

void CharacterInformationCenterTab::HideAllPages() {
    for (const auto* page : {&m_ObjectOfEsperPage, &m_ObjectOfGuidePage, &m_ObjectOfNonEquipPage, &m_ObjectOfChipsetPage,
                             &m_ObjectOfMemoryImprintPage})
        ShowObject(*page, false);
}

// Read from the page object itself and not from a flag, so it follows whatever last switched the
// page. Without a page object the answer is false.
bool CharacterInformationCenterTab::IsEmptyPage() const {
    engine::SceneObject* page = m_ObjectOfNonEquipPage.Get();
    return page && page->ActiveSelf();
}

const std::shared_ptr<const UserGuideData>& CharacterInformationCenterTab::PreviewGuide() const {
    // The method returns a reference, so the case without a card needs a null pointer that
    // outlives the call.
    static const std::shared_ptr<const UserGuideData> kNone;
    GuideCardSlot* card = m_GuideCardOfGuideTab.Get();
    return card ? card->Data() : kNone;
}

void CharacterInformationCenterTab::UpdateUI(const ActorData* data, kTAB_TYPE tabType) {
    // Stored before the empty check on purpose: after a call with null, the remove and auto equip
    // actions find no owned esper and do nothing.
    m_Data = data;
    m_Tab = tabType;
    HideAllPages();
    if (!data || BattleReadySlot::IsEmptyActor(data)) {
        ShowObject(m_ObjectOfNonEquipPage, true);
        return;
    }
    DataManager* store = DataManager::Instance();
    switch (tabType) {
    case kTAB_TYPE::Esper:
        ShowObject(m_ObjectOfEsperPage, true);
        // Drawing the tab anew goes back to the standing art. The illustration toggle calls
        // UpdateEsperTab directly, since coming through here would undo it.
        m_IsShowGachaIllust = false;
        UpdateEsperTab();
        break;
    case kTAB_TYPE::Guide:
        ShowObject(m_ObjectOfGuidePage, true);
        UpdateGudieCard(m_GuideCardOfGuideTab.Get(), store->GetEsperEquipGuide(data->Index), true);
        break;
    case kTAB_TYPE::Chipset:
        ShowObject(m_ObjectOfChipsetPage, true);
        // A newly opened page starts on slot 1, while later redraws pass the remembered slot.
        UpdateChipset(1);
        break;
    case kTAB_TYPE::MemoryImprint:
        ShowObject(m_ObjectOfMemoryImprintPage, true);
        UpdateMemoryImprint();
        break;
    // Skill and Nothing have no page here, so the centre stays blank for them.
    default: break;
    }
}

// Standing art and illustration exclude each other. The guide card goes with the standing art and
// is also kept hidden on a preview page.
void CharacterInformationCenterTab::UpdateEsperTab() {
    ShowObject(m_ObjectOfGachaIllust, m_IsShowGachaIllust);
    ShowObject(m_ObjectOfStanding, !m_IsShowGachaIllust);
    ShowObject(m_ObjectOfGuideCard, !m_IsShowGachaIllust && !m_IsPreviewPage);
    if (!m_Data) return;
    if (m_IsShowGachaIllust) {
        UpdateGachaIllust(m_Data);
        return;
    }
    UpdateCharacterStanding(m_Data);
    UpdateGudieCard(m_GuideCardOfEsperTab.Get(), DataManager::Instance()->GetEsperEquipGuide(m_Data->Index), false);
}

void CharacterInformationCenterTab::UpdateCharacterStanding(const ActorData* data) {
    if (!data) return;
    std::shared_ptr<engine::spine::SkeletonData> skeleton = ResourcesLoad::LoadSpinePlayableLD(data->Index);
    GetSceneObject()->SetActive(skeleton != nullptr);
    engine::spine::SkeletonGraphic* graphic = m_EsperStanding.Get();
    // When the same skeleton is already set, the running animation is left alone and no second fit
    // is started.
    if (!skeleton || !graphic || graphic->SkeletonDataAsset() == skeleton) return;
    // Drawn fully transparent until FitStanding has sized it one frame later, so the unfitted pose
    // is not seen.
    graphic->SetColor(engine::Color::Clear());
    graphic->SetSkeletonDataAsset(skeleton);
    SpineAnimationExtension::SetSkinFromUserSetting(*graphic, data->Index);
    // Initialize(true) rebuilds the skeleton and its animation state, so the idle animation has to
    // be started after it.
    graphic->Initialize(true);
    SpineAnimationExtension::PlayLDAnimation(*graphic, 0, "Idle", false, true);
    StartRoutine(FitStanding());
}

engine::Routine CharacterInformationCenterTab::FitStanding() {
    co_await engine::NextFrame();
    // Looked up again after the wait, because the graphic may have gone during that frame.
    engine::spine::SkeletonGraphic* graphic = m_EsperStanding.Get();
    if (!graphic) co_return;
    // The margin is added once to each dimension after a successful match, so bounds of 600 by 900
    // become 650 by 950. If the match fails the size is left alone, but the graphic is still made
    // visible below.
    if (graphic->MatchRectTransformWithBounds()) {
        engine::Transform* rect = graphic->GetSceneObject()->GetTransform();
        const engine::Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.x + kSTANDING_MARGIN, size.y + kSTANDING_MARGIN});
    }
    graphic->SetColor(engine::Color::White());
}

void CharacterInformationCenterTab::UpdateGachaIllust(const ActorData* data) {
    if (!data) return;
    if (engine::Image* image = m_ImageOfGachaIllust.Get()) ResourcesLoad::UpdateGachaBestCut(image, data->Index);
}

void CharacterInformationCenterTab::UpdateGudieCard(GuideCardSlot* card, std::shared_ptr<const UserGuideData> data,
                                                    bool isRemovable) {
    // Serves the card of the esper tab, the card of the guide tab and the guide preview;
    // isRemovable is true just for the guide tab drawn for an esper.
    if (!card) return;
    const bool hasGuide = data != nullptr;
    card->UpdateUI(data);
    engine::Ref<CharacterInformationCenterTab> self(this);
    card->SetOnTouchCallback([self, hasGuide](const std::shared_ptr<const UserGuideData>&) {
        CharacterInformationCenterTab* center = self.Get();
        // Only an empty card opens the guide screen. hasGuide is fixed when the card is drawn, so
        // the card has to be redrawn whenever the pairing changes.
        if (hasGuide || !center || !center->m_Data) return;
        // Copied out now, so the screen's callback depends on neither the panel nor its current
        // actor.
        const int esper = center->m_Data->Index;
        PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([esper](GuideInformation* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateEquipUI(esper, nullptr);
        });
    });
    // The remove button and the pairing effects below are for the removable card.
    if (!isRemovable) return;
    card->UpdateRemove();
    card->SetOnRemoveCallback([self](const std::shared_ptr<const UserGuideData>&) {
        if (CharacterInformationCenterTab* center = self.Get()) center->OnRemoveGuide();
    });
    // Switched off first, so moving from a paired guide to an unpaired one, or to none, clears the
    // effects.
    ShowObject(m_ObjectOfGuideGlow, false);
    ShowObject(m_ObjectOfGuideBG, false);
    const GuideData* row = data ? TableManager::Instance()->GetGuideData(data->INDEX()) : nullptr;
    if (row && m_Data && row->IsPairing(m_Data->Index)) {
        // The objects are turned on before their particles restart, so the effect begins from its
        // first frame on each redraw.
        ShowObject(m_ObjectOfGuideGlow, true);
        ShowObject(m_ObjectOfGuideBG, true);
        RestartParticles(m_ObjectOfGuideGlow);
        RestartParticles(m_ObjectOfGuideBG);
    }
}

void CharacterInformationCenterTab::OnRemoveGuide() {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_Data);
    // Nothing is sent when the esper is not owned or wears no guide.
    if (!esper || esper->IsGuideEmpty()) return;
    // The server takes the guide off when it is named again; the local unpairing shows at once.
    NetworkManager::Instance()->ReqEsperEquipGuide(esper->esperId, esper->equipGuideId, nullptr);
    // Comes after the request, which still needs the id of the guide being taken off.
    DataManager::Instance()->SetEsperEquipGuide(esper->tid, "");
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // Sent through the screen and not drawn here, because the right panel has to follow the change
    // too.
    screens->Notify<CharacterInformation>(kNOTIFY::RefreshCenterTab);
    screens->Notify<CharacterInformation>(kNOTIFY::RefreshRightTab);
}

// Redraws the slots from the owned record and then selects selectSlotIndex, counted from 1. A
// number that matches no slot selects nothing and leaves the listener uncalled.
void CharacterInformationCenterTab::UpdateChipset(int selectSlotIndex) {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_Data);
    if (!esper) return;
    const auto held = [&](int slot) { return !esper->GetEquipChipsetUniqueId(slot).empty(); };
    bool any = false;
    for (int slot = 1; slot <= kCHIPSET_SLOT_COUNT; ++slot) any = any || held(slot);
    ShowObject(m_ObjectOfNonChipset, !any);
    ShowObject(m_ObjectOfChipset, any);
    if (any) {
        // Slots work in pairs: 1 and 2 for attack, 3 and 4 for defence, 5 and 6 for HP. A chipset
        // in slot 4 alone lights just the defence object.
        ShowObject(m_ObjectOfChipsetAtkEquipped, held(1) || held(2));
        ShowObject(m_ObjectOfChipsetDefEquipped, held(3) || held(4));
        ShowObject(m_ObjectOfChipsetHpEquipped, held(5) || held(6));
    }
    DataManager* store = DataManager::Instance();
    engine::Ref<CharacterInformationCenterTab> self(this);
    ChipsetSlot* selected = nullptr;
    for (size_t i = 0; i < m_ChipsetSlots.size(); ++i) {
        ChipsetSlot* slot = m_ChipsetSlots[i].Get();
        if (!slot) continue;
        // The list counts from 0 and the slots from 1, so the first entry is slot 1.
        const int number = static_cast<int>(i) + 1;
        const std::string id = esper->GetEquipChipsetUniqueId(number);
        slot->UpdateUI(number, id.empty() ? nullptr : store->GetChipsetData(id));
        slot->SetOnTouchCallback([self](int k) {
            if (CharacterInformationCenterTab* center = self.Get()) center->SelectChipset(k);
        });
        if (number == selectSlotIndex) selected = slot;
    }
    // Done after the loop, when all slots have their data and callbacks. The touch leads through
    // SelectChipset, which moves the highlight, remembers the slot and tells the listener.
    if (selected) selected->OnTouchSlot();
}

void CharacterInformationCenterTab::SelectChipset(int slotIndex) {
    for (const auto& ref : m_ChipsetSlots)
        if (ChipsetSlot* slot = ref.Get()) slot->UpdateSelect(slot->SlotIndex() == slotIndex);
    // Remembered so that UpdateChipsetUI and the automatic equip can redraw without moving the
    // player's selection. It is set before the listener runs.
    m_CurrentSelectChipsetSlotIndex = slotIndex;
    if (m_ChipsetSelectChangeCallback) m_ChipsetSelectChangeCallback(slotIndex);
}

void CharacterInformationCenterTab::UpdateChipsetUI(const ActorData* data) {
    // Espers alone have chipsets; other actors, null and the placeholder get the empty page.
    if (data && !BattleReadySlot::IsEmptyActor(data) && data->CLASS() == UserCharacterData::kCLASS::Esper) {
        m_Data = data;
        ShowObject(m_ObjectOfEsperPage, false);
        ShowObject(m_ObjectOfGuidePage, false);
        ShowObject(m_ObjectOfNonEquipPage, false);
        ShowObject(m_ObjectOfChipsetPage, true);
        UpdateChipset(m_CurrentSelectChipsetSlotIndex);
    } else {
        ShowObject(m_ObjectOfNonEquipPage, true);
    }
}

// Works out the automatic equip without changing anything. For each slot it ranks the owned
// chipsets of the slot's group and takes the best free one, if that beats what is worn. Slots that
// gain nothing are left out, so an empty result means there is nothing to send.
std::vector<std::pair<int, std::string>> CharacterInformationCenterTab::ChooseChipsetPairs(const UserEsperData& esper) {
    TableManager* tables = TableManager::Instance();
    DataManager* store = DataManager::Instance();
    // The candidates below keep raw pointers taken from this list, so it has to outlive them.
    const UserList<UserChipsetData> owned = store->GetChipsetDatas();
    std::vector<std::pair<int, std::string>> pairs;
    // Picks are not equipped until later, so a chipset picked for one slot still counts as free
    // for the next. With two slots of one group and free chipsets ranked A above B, the first
    // takes A and the second, skipping A, takes B.
    std::vector<std::string> chosen;
    for (int slot = 1; slot <= kCHIPSET_SLOT_COUNT; ++slot) {
        const auto group = static_cast<ChipsetData::kTYPE_GROUP>(
            static_cast<int>(tables->GetConfigDataValue<double>(platform::Format(kSLOT_TYPE_KEY, {slot}), 1)));
        struct Candidate {
            const UserChipsetData* Chipset;
            ChipsetRank Rank;
        };
        std::vector<Candidate> candidates;
        for (const auto& chipset : owned) {
            if (!chipset) continue;
            const ChipsetData* row = tables->GetChipsetData(chipset->tid);
            // Worn chipsets are kept as candidates too, since the current one needs a rank to be
            // compared with. Chipsets without a table row drop out.
            if (row && row->ChipsetTypeGroup == group) candidates.push_back({chipset.get(), Rank(*chipset, group)});
        }
        if (candidates.empty()) continue;
        // Highest rank first, so the first usable entry is the best one. The stable sort keeps
        // equal ranks in the order of the owned list.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.Rank > b.Rank; });
        const auto best = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
            // A chipset worn by any esper is passed over, so the automatic equip does not strip
            // another one.
            return c.Chipset->IsEsperEmpty() && std::find(chosen.begin(), chosen.end(), c.Chipset->chipsetId) == chosen.end();
        });
        if (best == candidates.end()) continue;
        // A worn chipset of the slot's group that ranks at least as high stays where it is.
        const std::string worn = esper.GetEquipChipsetUniqueId(slot);
        // Searched among the slot's candidates, so a worn chipset of another group counts as not
        // held and gives way to the best free one.
        const auto held = std::find_if(candidates.begin(), candidates.end(),
                                       [&](const Candidate& c) { return !worn.empty() && c.Chipset->chipsetId == worn; });
        // With {100, 20} worn, a free {100, 20} changes nothing, while a free {100, 21} takes the
        // slot.
        if (held != candidates.end() && held->Rank >= best->Rank) continue;
        chosen.push_back(best->Chipset->chipsetId);
        pairs.emplace_back(slot, best->Chipset->chipsetId);
    }
    return pairs;
}

void CharacterInformationCenterTab::OnTouchChipsetAutoRegister() {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_Data);
    if (!esper) return;
    const std::vector<std::pair<int, std::string>> pairs = ChooseChipsetPairs(*esper);
    // Leaves before the app event and the request, so a touch that improves nothing has no effect.
    if (pairs.empty()) return;
    AppEventManager::CharacterAppEvent(AppEventManager::kCHAR_SUFFIX::CHIPSET, esper->tid);
    NetworkManager::Instance()->ReqEsperEquipChipset(esper->esperId, pairs, nullptr);
    // The redraw below reads the stored record, so the new ids have to be written first.
    for (const auto& [slot, chipsetId] : pairs) DataManager::Instance()->SetEsperEquipChipset(esper->tid, slot, chipsetId);
    UpdateChipset(m_CurrentSelectChipsetSlotIndex);
}

void CharacterInformationCenterTab::UpdateMemoryImprint() {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_Data);
    if (!esper) return;
    for (engine::Image* face : {m_ImageOfMemoryImprintFace.Get(), m_ImageOfMemoryImprintFace2.Get()})
        if (face) ResourcesLoad::UpdateCharacterMemoryImprintFace(face, esper->tid);
    // The table is checked for entries first, because size() - 1 would wrap around on an empty
    // one. The limit break is then held within the table: -1 uses entry 0, and with 7 entries a
    // value of 9 would use entry 6.
    if (engine::Image* gauge = m_ImageOfMemoryImprintGauge.Get(); gauge && !kMEMORY_IMPRINT_GAUGE_VALUE.empty()) {
        const size_t entry = std::min(static_cast<size_t>(std::max(esper->limitBreak, 0)), kMEMORY_IMPRINT_GAUGE_VALUE.size() - 1);
        gauge->SetFillAmount(kMEMORY_IMPRINT_GAUGE_VALUE[entry]);
    }
    // Selects the newest step reached, or step 1 before the first limit break. A limit break of 3
    // marks steps 1 to 3 as reached and selects step 3.
    const int selected = esper->limitBreak > 0 ? esper->limitBreak : 1;
    engine::Ref<CharacterInformationCenterTab> self(this);
    for (size_t i = 0; i < m_ListOfMemoryImprintSlots.size(); ++i) {
        CharacterInformationMemoryImprintSlot* slot = m_ListOfMemoryImprintSlots[i].Get();
        if (!slot) continue;
        const int step = static_cast<int>(i) + 1;
        slot->UpdateUI(step, esper->limitBreak >= step);
        slot->UpdateSelect(step == selected);
        slot->SetOnTouchCallback([self](int k) {
            if (CharacterInformationCenterTab* center = self.Get()) center->SelectMemoryImprint(k);
        });
    }
    // The first selection goes straight to the listener and skips the check that
    // SelectMemoryImprint makes for touches.
    if (m_MemoryImprintSelectChangeCallback) m_MemoryImprintSelectChangeCallback(selected);
}

void CharacterInformationCenterTab::SelectMemoryImprint(int step) {
    // A touch is refused when the check says no and also when no check has been set; highlight and
    // listener then stay as they were.
    if (!m_MemoryImprintSlotTouchValidFunc || !m_MemoryImprintSlotTouchValidFunc()) return;
    for (const auto& ref : m_ListOfMemoryImprintSlots)
        if (CharacterInformationMemoryImprintSlot* slot = ref.Get()) slot->UpdateSelect(slot->Index() == step);
    if (m_MemoryImprintSelectChangeCallback) m_MemoryImprintSelectChangeCallback(step);
}

// Shows a guide by itself: m_Data is not changed, and the card is drawn without remove handling.
void CharacterInformationCenterTab::UpdateGuideUI(std::shared_ptr<const UserGuideData> data) {
    ShowObject(m_ObjectOfEsperPage, false);
    ShowObject(m_ObjectOfNonEquipPage, false);
    ShowObject(m_ObjectOfChipsetPage, false);
    ShowObject(m_ObjectOfGuidePage, true);
    UpdateGudieCard(m_GuideCardOfGuideTab.Get(), std::move(data), false);
}

void CharacterInformationCenterTab::UpdateOnTouchGachaIllust() { UpdateOnTouchGachaIllust(!m_IsShowGachaIllust); }

void CharacterInformationCenterTab::UpdateOnTouchGachaIllust(bool isOn) {
    m_IsShowGachaIllust = isOn;
    // Redraws from the stored actor; with none stored, just the visibility of the objects changes.
    UpdateEsperTab();
}

void CharacterInformationCenterTab::ShowEsperGuideSlot() {
    if (GuideCardSlot* card = m_GuideCardOfEsperTab.Get()) card->Show();
}

void CharacterInformationCenterTab::HideEsperGuideSlot() {
    if (GuideCardSlot* card = m_GuideCardOfEsperTab.Get()) card->Hide();
}

// Brings the page back without filling it, so the slots show what UpdateMemoryImprint last drew.
void CharacterInformationCenterTab::ShowMemoryImprint() {
    m_Tab = kTAB_TYPE::MemoryImprint;
    ShowObject(m_ObjectOfMemoryImprintPage, true);
}

void CharacterInformationCenterTab::HideMemoryImprint() { ShowObject(m_ObjectOfMemoryImprintPage, false); }

void CharacterInformationCenterTab::DisposeObject() {
    // Freezing stops the skeleton graphic from updating once the panel is put away.
    if (engine::spine::SkeletonGraphic* graphic = m_EsperStanding.Get()) graphic->SetFreeze(true);
    // Cleared because the flag hides the guide card of the esper tab, which would otherwise stay
    // hidden if the panel is used again.
    m_IsPreviewPage = false;
    SBehaviour::DisposeObject();
}
