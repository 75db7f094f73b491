#include "client/features/inventory/InventoryDetailWidgets.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/render/ResourcesLoad.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/net/NetworkManager.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "engine/scene/Resources.h"

namespace {
constexpr int kSOUND_LOCK = 29;
constexpr int kSOUND_UNLOCK = 30;

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
const UserGuideData* AsGuide(const UserElementData* data) { return dynamic_cast<const UserGuideData*>(data); }
} // namespace

// Lock

void InventoryItemLock::UpdateUI(const UserElementData* data) {
    if (!data) {
        // Nothing shown: neither mark.
        Show(m_ObjectOfLock, false);
        Show(m_ObjectOfUnLock, false);
        return;
    }
    const auto* entity = dynamic_cast<const UserEntityData*>(data);
    if (!AsGuide(data) && !dynamic_cast<const UserChipsetData*>(data)) return;
    Show(m_ObjectOfLock, entity->IS_LOCK());
    Show(m_ObjectOfUnLock, !entity->IS_LOCK());
}

void InventoryItemLock::OnTouch(const UserElementData* data) {
    DataManager* store = DataManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    Callback callback = m_Callback;
    if (const UserGuideData* guide = AsGuide(data)) {
        std::shared_ptr<UserGuideData> stored = store->GetGuideData(guide->guideId);
        if (!stored) return;
        stored->isLock = !stored->isLock;
        UpdateUI(stored.get());
        SoundManager::Instance()->PlayUI(stored->isLock ? kSOUND_LOCK : kSOUND_UNLOCK);
        network->ReqGuideUpdateLock(*stored, [stored, callback](const platform::JSONNode&, bool isError) {
            if (!isError && callback) callback(stored);
        });
        return;
    }
    if (const auto* chipset = dynamic_cast<const UserChipsetData*>(data)) {
        std::shared_ptr<UserChipsetData> stored = store->GetChipsetData(chipset->chipsetId);
        if (!stored) return;
        stored->isLock = !stored->isLock;
        UpdateUI(stored.get());
        SoundManager::Instance()->PlayUI(stored->isLock ? kSOUND_LOCK : kSOUND_UNLOCK);
        network->ReqChipsetUpdateLock(*stored, [stored, callback](const platform::JSONNode&, bool isError) {
            if (!isError && callback) callback(stored);
        });
    }
}

// Names and pictures

void InventoryItemName::UpdateUI(const UserElementData* data) {
    TableManager* tables = TableManager::Instance();
    if (const UserGuideData* guide = AsGuide(data)) {
        Write(m_TextOfName, Bundle(guide->NAME_INDEX()));
    } else if (const auto* item = dynamic_cast<const UserItemData*>(data)) {
        const Item* row = tables->GetItem(item->tid);
        Write(m_TextOfName, row ? Bundle(row->Index_Name) : std::string());
    } else if (const auto* chipset = dynamic_cast<const UserChipsetData*>(data)) {
        const Item* row = tables->GetItemByChipsetIndex(chipset->tid);
        Write(m_TextOfName, row ? Bundle(row->Index_Name) : std::string());
    }
}

namespace {
const Item* ItemRow(const UserElementData* data) {
    const auto* item = dynamic_cast<const UserItemData*>(data);
    return item ? TableManager::Instance()->GetItem(item->tid) : nullptr;
}
} // namespace

void InventoryItemTypeInfo::UpdateUI(const UserElementData* data) {
    if (!dynamic_cast<const UserItemData*>(data)) return;
    const Item* row = ItemRow(data);
    std::string text;
    if (row)
        for (const Item::IndexType& type : row->Index_Type) {
            if (type.Type == 0) continue;
            if (!text.empty()) text += "\n";
            text += Bundle(type.Type);
        }
    Write(m_TextOfType, text);
}

void InventoryItemDesc::UpdateUI(const UserElementData* data) {
    if (!dynamic_cast<const UserItemData*>(data)) return;
    const Item* row = ItemRow(data);
    Write(m_TextOfDesc, row ? row->GetItemDesc() : std::string());
}

void InventoryItemStory::UpdateUI(const UserElementData* data) {
    if (!dynamic_cast<const UserItemData*>(data)) return;
    const Item* row = ItemRow(data);
    const bool has = row && row->IndexStory_DESC != 0;
    Show(m_Root, has);
    Write(m_TextOfStory, has ? Bundle(row->IndexStory_DESC) : std::string());
}

std::vector<InventoryGetInfoSlot*> InventoryGetInfoContents::Slots() const {
    std::vector<InventoryGetInfoSlot*> out;
    for (const auto& slot : m_Slots)
        if (InventoryGetInfoSlot* s = slot.Get()) out.push_back(s);
    return out;
}

void InventoryGetInfoContents::Clear() {
    for (InventoryGetInfoSlot* slot : Slots()) slot->DisposeObject();
    m_Slots.clear();
}

void InventoryGetInfoContents::UpdateUI(const UserElementData* data) {
    if (!dynamic_cast<const UserItemData*>(data)) return;
    Clear();
    const Item* row = ItemRow(data);
    const bool listed = row && !row->GetInfo.empty();
    Show(m_Root, listed);
    if (!listed) return;
    engine::SceneObject* content = m_Content.Get();
    for (const Item::GetInfoData& entry : row->GetInfo) {
        InventoryGetInfoSlot* slot = Pooling::Instance()->Pop<InventoryGetInfoSlot>(content ? content->GetTransform() : nullptr);
        if (!slot) continue;
        slot->Show();
        slot->UpdateUI(entry, *row);
        slot->SetInteractable(true);
        m_Slots.emplace_back(slot);
    }
}

void InventoryGuideSubTitleInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    Write(m_TextOfSubTitle, row ? Bundle(row->GuideNickname) : std::string());
}

void InventoryGuideBannerInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    if (engine::Image* banner = m_ImageOfBanner.Get()) ResourcesLoad::UpdateGuideBanner(banner, guide->tid);
}

// Growth

void InventoryGuideLevelInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*guide);
    // Without a level-limit row the guide's own level is its limit.
    const int cap = limit && !limit->LimitLevel.empty() ? limit->GetAscendCount(guide->promotion) : guide->level;
    Write(m_TextOfLevel, TextManager::Instance()->GetBundleTextFormating(kLEVEL_STRING, {guide->level, cap}));
}

void InventoryGuidePromotionInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    int index = 0;
    for (const auto& ref : m_ListOfStar) {
        if (engine::Image* star = ref.Get())
            star->SetColor(engine::Color32{255, 255, 255, index < guide->promotion ? kACTIVE_ALPHA : kDISABLE_ALPHA}.ToColor());
        ++index;
    }
}

void InventoryLimitBreakInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    Show(m_Root, true);
    Write(m_TextOfLimitBreak, TextManager::Instance()->GetBundleTextFormating(kLIMIT_BREAK_STRING, {guide->limitBreak}));
    if (engine::Image* icon = m_ImageOfLimitBreak.Get()) {
        icon->GetSceneObject()->SetActive(guide->limitBreak != 0);
        if (guide->limitBreak != 0) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, guide->limitBreak);
    }
}

void InventoryEsperEquipped::UpdateUI(const UserElementData* data) {
    std::string holderId;
    if (const UserGuideData* guide = AsGuide(data)) holderId = guide->equipEsperId;
    else if (const auto* chipset = dynamic_cast<const UserChipsetData*>(data)) holderId = chipset->equipEsperId;
    else return;
    std::shared_ptr<UserEsperData> holder = holderId.empty() ? nullptr : DataManager::Instance()->GetEsperData(holderId);
    Show(m_Root, holder != nullptr);
    if (!holder) return;
    Write(m_TextOfEsper, Bundle(holder->NAME_INDEX()));
    if (engine::Image* face = m_ImageOfEsper.Get()) ResourcesLoad::UpdateEsperListSlot(face, holder->tid);
}

// Descriptions

void InventoryGuidePairDescSlot::UpdateUI(const UserElementData* data, int coupleActorID, int coupleSkillID, int setLimitBreak) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    m_CoupleActorID = coupleActorID;
    Write(m_TextOfEsper, Bundle(coupleActorID));
    if (engine::Image* face = m_ImageOfEsper.Get()) ResourcesLoad::UpdateInventoryPairEsperImage(face, coupleActorID);
    const SkillData* skill = TableManager::Instance()->GetSkillData(coupleSkillID);
    Write(m_TextOfDesc, skill ? skill->GetSkillDesc(setLimitBreak < 0 ? guide->limitBreak : setLimitBreak) : std::string());
}

void InventoryGuideSkillDescSlot::UpdateUI(const UserElementData* data, int setLimitBreak) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    const SkillData* skill = row ? TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding) : nullptr;
    Write(m_TextOfName, skill ? Bundle(skill->Index_DESC) : std::string());
    Write(m_TextOfDesc, skill ? skill->GetSkillDesc(setLimitBreak < 0 ? guide->limitBreak : setLimitBreak) : std::string());
}

void InventoryGuideDesc::Clear() {
    for (const auto& row : m_PairRows)
        if (InventoryGuidePairDescSlot* r = row.Get()) engine::Object::DestroyImmediate(r->GetSceneObject());
    m_PairRows.clear();
    if (InventoryGuideSkillDescSlot* r = m_SkillRow.Get()) engine::Object::DestroyImmediate(r->GetSceneObject());
    m_SkillRow = nullptr;
}

void InventoryGuideDesc::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    engine::SceneObject* content = m_Content.Get();
    if (!guide || !content) return;
    Clear();
    RegisterTemplates();
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    if (row)
        for (size_t i = 0; i < row->CoupleActorID.size(); ++i) {
            engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryGuidePairDescSlot>(), content->GetTransform());
            auto* slot = made ? made->GetComponent<InventoryGuidePairDescSlot>() : nullptr;
            if (!slot) continue;
            // A pair without its passive at the same position still names its esper.
            const int passive = i < row->CoupleSkillID.size() ? row->CoupleSkillID[i].Passive : 0;
            slot->UpdateUI(guide, row->CoupleActorID[i].ID, passive, -1);
            m_PairRows.emplace_back(slot);
        }
    engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryGuideSkillDescSlot>(), content->GetTransform());
    if (auto* slot = made ? made->GetComponent<InventoryGuideSkillDescSlot>() : nullptr) {
        slot->UpdateUI(guide, -1);
        m_SkillRow = slot;
    }
}

namespace {
engine::Text* RowLabel(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                       engine::kTEXT_ALIGNMENT alignment) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize, alignment);
    label->SetRaycastTarget(false);
    return label;
}
} // namespace

void InventoryGuideDesc::RegisterTemplates() {
    const std::string& pairPath = PrefabPaths::GetPath<InventoryGuidePairDescSlot>();
    if (!engine::Resources::HasTemplate(pairPath))
        engine::Resources::RegisterTemplate(pairPath, [](engine::SceneObject& root) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            t->SetSizeDelta({700, 80});
            root.AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
            auto* slot = root.AddComponent<InventoryGuidePairDescSlot>();
            auto* face = UIChild(t, "Esper", {64, 64}, {-306, 0})->AddComponent<engine::Image>();
            face->SetRaycastTarget(false);
            slot->m_ImageOfEsper = face;
            slot->m_TextOfEsper = RowLabel(t, "EsperName", {580, 34}, {40, 20}, 22, engine::kTEXT_ALIGNMENT::Left);
            slot->m_TextOfDesc = RowLabel(t, "Desc", {580, 40}, {40, -18}, 18, engine::kTEXT_ALIGNMENT::Left);
        });
    const std::string& skillPath = PrefabPaths::GetPath<InventoryGuideSkillDescSlot>();
    if (!engine::Resources::HasTemplate(skillPath))
        engine::Resources::RegisterTemplate(skillPath, [](engine::SceneObject& root) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            t->SetSizeDelta({700, 80});
            root.AddComponent<engine::Image>()->SetColor({0.18f, 0.16f, 0.24f, 1});
            auto* slot = root.AddComponent<InventoryGuideSkillDescSlot>();
            slot->m_TextOfName = RowLabel(t, "Name", {660, 34}, {0, 20}, 22, engine::kTEXT_ALIGNMENT::Left);
            slot->m_TextOfDesc = RowLabel(t, "Desc", {660, 40}, {0, -18}, 18, engine::kTEXT_ALIGNMENT::Left);
        });
}
