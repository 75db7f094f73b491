/*
 * Fills one pooled slot of the result overview from a drawn result. GachaResultSlot picks the look
 * whose grade matches, hides the others and passes the result on; the look then restarts its begin
 * clip, sets picture, class and team, and rebuilds its row of item icons. The begin clip drives
 * the rest through named events: the skip point runs the one-shot handler, the end starts the
 * loop. Disposal clears the look before the slot goes back to the pool, so the next use finds no
 * old handlers or icons.
 */
#include "client/features/gacha/GachaResultSlot.h"

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/ui/common/RewardItem.h"
#include "engine/animation/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using sceneobjects::SetActive;
// The class's name as the game spells it, in upper case.
std::string ClassLabel(UserCharacterData::kCLASS type) {
    switch (type) {
    case UserCharacterData::kCLASS::Esper: return "ESPER";
    case UserCharacterData::kCLASS::Guide: return "GUIDE";
    default: return "NONE";
    }
}
} // namespace

void GachaResultSlotByGrade::Awake() {
    RegisterAction(kSKIP_POINT, [this] { OnBeginAnimationSkipPoint(); });
    RegisterAction(kBEGIN_END, [this] { OnBeginAnimationEnd(); });
}

void GachaResultSlotByGrade::UpdateSlot(const ViewRewardItem& result) {
    SetActive(m_NewTag, result.isFirst);
    if (engine::Animation* animation = m_SlotAniamtion.Get()) {
        if (!m_SlotAniamtionLoop.empty()) SampleAnimation(m_SlotAniamtionBegin);
        animation->Stop();
        animation->PlayAndSample(m_SlotAniamtionBegin);
    }
    SoundManager::Instance()->PlayUI(kSOUND_SLOT);
    if (const UserCharacterData* character = result.ToCharacterData()) UpdateCharacter(*character);

    // A reused slot still holds the icons of its last result; without this they would stay in the
    // row beside the new ones.
    DisposeRewards();
    for (const ViewRewardItem::SimpleItem& item : result.OrganizedItemList()) {
        RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(m_DuplicateRewardGroup.Get());
        if (!icon) break;
        icon->UpdateRewardSlot(item.tid, item.count, kREWARD_TYPE::Item, kITEM_DECO_ALPHA);
        icon->SetMaskable(false);
        icon->SetScale(kITEM_SCALE);
        icon->GetSceneObject()->SetActive(true);
        m_DuplicateRewardSlots.emplace_back(icon);
    }
    // Goes by the icons really obtained, not by the item list: if the first Pop gives null, the
    // loop ends with none and the row is hidden.
    SetActive(m_DuplicateRewardRoot, !m_DuplicateRewardSlots.empty());
}

void GachaResultSlotByGrade::UpdateCharacter(const UserCharacterData& characterData) {
    engine::Image* image = m_CharacterImage.Get();
    const UserCharacterData::kCLASS type = characterData.CLASS();
    if (image) {
        // Read once, before the esper branch can clear it: an esper shown first saves the material
        // and sets null, and a guide shown later gets the saved one back. The flag is separate
        // because the saved material may itself be null.
        if (!m_HasFaceMaterial) {
            m_FaceMaterial = image->GetMaterial();
            m_HasFaceMaterial = true;
        }
        ResourcesLoad::UpdateGachaResultSlot(image, type, characterData.INDEX());
    }
    kTEAM_TYPE team = kTEAM_TYPE::None;
    if (type == UserCharacterData::kCLASS::Guide) {
        if (image) image->SetMaterial(m_FaceMaterial);
        SetActive(m_EsperTypeRoot, false);
        if (const GuideData* guide = TableManager::Instance()->GetGuideData(characterData.INDEX())) team = guide->TeamType;
    } else {
        if (image) image->SetMaterial(nullptr);
        if (const ActorData* esper = TableManager::Instance()->GetActorData(characterData.INDEX())) {
            team = esper->TeamType;
            if (engine::Image* icon = m_EsperTypeIcon.Get()) {
                ResourcesLoad::UpdateElementalIcon(icon, esper->Elemental);
                icon->SetColor({1, 1, 1, 1});
            }
        }
        SetActive(m_EsperTypeRoot, true);
    }
    if (engine::Text* text = m_TypeText.Get()) text->SetText(ClassLabel(type));
    if (engine::Image* logo = m_TeamLogo.Get()) ResourcesLoad::UpdateTeamLogo(logo, team, false);
}

void GachaResultSlotByGrade::SampleAnimation(const std::string& name) {
    if (engine::Animation* animation = m_SlotAniamtion.Get(); animation && !name.empty()) animation->Sample(name, 0);
}

// Emptied before it runs, so a handler that adds a new one to this same event keeps it; clearing
// afterwards would drop it. Clear follows the move since a moved-from event need not be empty.
void GachaResultSlotByGrade::OnBeginAnimationSkipPoint() {
    engine::Event<> running = std::move(OnProgressNextSlot);
    OnProgressNextSlot.Clear();
    running.Invoke();
}

void GachaResultSlotByGrade::OnBeginAnimationEnd() {
    if (engine::Animation* animation = m_SlotAniamtion.Get(); animation && !m_SlotAniamtionLoop.empty())
        animation->Play(m_SlotAniamtionLoop);
}

void GachaResultSlotByGrade::DisposeRewards() {
    for (const engine::Ref<RewardItem>& icon : m_DuplicateRewardSlots)
        if (RewardItem* item = icon.Get()) item->DisposeObject();
    m_DuplicateRewardSlots.clear();
}

void GachaResultSlotByGrade::DisposeSlot() {
    // Dropped without being run, so disposing a slot midway does not start the next one.
    OnProgressNextSlot.Clear();
    if (engine::Animation* animation = m_SlotAniamtion.Get()) {
        animation->Stop();
        SampleAnimation(m_SlotAniamtionLoop);
    }
    DisposeRewards();
    GetSceneObject()->SetActive(false);
}

void GachaResultSlot::UpdateSlot(const ViewRewardItem& result) {
    const UserCharacterData* character = result.ToCharacterData();
    const kGRADE grade = character ? character->GRADE() : kGRADE::None;
    m_SelectSlot = {};
    for (const GradePairSlot& pair : m_Slots) {
        GachaResultSlotByGrade* look = pair.Slot.Get();
        if (!look) continue;
        // The first live look of the grade wins; a second one of the same grade falls through and
        // is hidden. A result without character data counts as None and selects nothing unless a
        // look is listed for None.
        if (pair.Grade == grade && !m_SelectSlot.Get()) {
            m_SelectSlot = pair.Slot;
            continue;
        }
        look->GetSceneObject()->SetActive(false);
    }
    if (GachaResultSlotByGrade* look = m_SelectSlot.Get()) {
        // Made active first, because the update starts a clip on it.
        look->GetSceneObject()->SetActive(true);
        look->UpdateSlot(result);
    }
}

void GachaResultSlot::DisposeObject() {
    if (GachaResultSlotByGrade* look = m_SelectSlot.Get()) look->DisposeSlot();
    m_SelectSlot = {};
    if (Pooling::HasInstance()) Pooling::Instance()->Push(this);
}
