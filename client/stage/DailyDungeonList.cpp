/*
 * Builds the stage hub's daily dungeon page from the dungeon tables out of pooled objects. The
 * list pops one slot per dungeon group, each slot pops one card per main group, and a touched card
 * opens the stage screen while the chapter list is hidden. Disposal follows the same tree, with a
 * slot handing back its cards before it goes to the pool itself. Initialize has to run before
 * SetActive(true) for the page to have content.
 */
#include "client/stage/DailyDungeonList.h"

#include <string>

#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/DailyDungeonStage.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/ui/common/CommonAssetSlot.h"

void DailyDungeonContentSlot::UpdateUI(const DungeonMainGroupData* data) {
    // The row is stored before the null check, so a null row clears the card's data but leaves the
    // old images and texts in place; OnTouch then does nothing.
    m_Data = data;
    if (!data) return;
    ResourcesLoad::UpdateDailyDungeonContentSlotItem(m_ImageOfContent.Get(), data->ShowItem);
    ResourcesLoad::UpdateDailyDungeonContentSlotBG(m_ImageOfBG.Get(), data->PrefabSlot);
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(texts->GetBundleText(data->Index_DESC));
    if (engine::Text* subtitle = m_TextOfSubTitle.Get()) subtitle->SetText(texts->GetBundleText(data->PrefabSlot_DESC));
}

void DailyDungeonContentSlot::OnTouch() {
    if (!m_Data) return;
    const auto subs = TableManager::Instance()->GetDungeonSubGroupDatas(m_Data->MainGroup);
    if (subs.empty() || !subs.front()) return;
    // Only the sub group's value is captured, so the creation callback does not depend on what
    // this pooled card shows by the time it runs.
    const auto sub = subs.front()->SubGroup;
    PrefabCreator::CreateBundleSUI<DailyDungeonStage>(
        [sub](DailyDungeonStage* stage) {
            UIOrderManager::Instance()->SetTopSUI(stage);
            stage->UpdateUI(sub);
            stage->Show();
        },
        [] { UIInstanceManager::Instance()->Show<StageChapterListFullPopup>(); });
    UIInstanceManager::Instance()->Hide<StageChapterListFullPopup>();
}

void DailyDungeonContentSlot::DisposeObject() {
    m_Data = nullptr;
    Pooling::Instance()->Push<DailyDungeonContentSlot>(this);
}

void DailyDungeonSlot::UpdateUI(const DungeonGroupData* data) {
    // Runs before the null check too, so a reused slot drops the cards of its former group even
    // when it gets no new row.
    DisposeSlots();
    m_Data = data;
    if (!data) return;
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(data->Index_DESC));
    for (const DungeonMainGroupData* main : TableManager::Instance()->GetDungeonMainGroupDatas(data->DungeonGroup)) {
        auto* card = Pooling::Instance()->Pop<DailyDungeonContentSlot>(m_ObjectOfContent.Get());
        if (!card) break;
        card->UpdateUI(main);
        card->GetSceneObject()->SetName("Card_" + std::to_string(main ? static_cast<int>(main->MainGroup) : 0));
        card->Show();
        m_ListOfslots.emplace_back(card);
    }
}

void DailyDungeonSlot::DisposeSlots() {
    for (const auto& card : m_ListOfslots)
        if (DailyDungeonContentSlot* c = card.Get()) c->DisposeObject();
    // Emptying the list means a later call, such as UpdateUI on a slot popped again, does not push
    // the same cards twice.
    m_ListOfslots.clear();
}

std::vector<DailyDungeonContentSlot*> DailyDungeonSlot::Cards() const {
    std::vector<DailyDungeonContentSlot*> out;
    for (const auto& card : m_ListOfslots)
        if (DailyDungeonContentSlot* c = card.Get()) out.push_back(c);
    return out;
}

void DailyDungeonSlot::DisposeObject() {
    DisposeSlots();
    m_Data = nullptr;
    Pooling::Instance()->Push<DailyDungeonSlot>(this);
}

// Slots are appended without clearing m_Slots, so a repeated call needs a DisposeObject in between
// or the groups appear twice. The page ends inactive until SetActive(true).
void DailyDungeonList::Initialize() {
    PrefabCreator::CreatePoolBundle<DailyDungeonSlot>(1);
    PrefabCreator::CreatePoolBundle<DailyDungeonContentSlot>(1);
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    engine::ScrollRect* scroll = m_DungeonScroll.Get();
    for (const DungeonGroupData* group : TableManager::Instance()->GetDungeonGroupDatas()) {
        auto* slot = Pooling::Instance()->Pop<DailyDungeonSlot>(scroll ? scroll->Content() : nullptr);
        if (!slot) break;
        slot->GetSceneObject()->SetName("Dungeon_" + std::to_string(group ? group->Index : 0));
        slot->UpdateUI(group);
        slot->Show();
        m_Slots.emplace_back(slot);
    }
    GetSceneObject()->SetActive(false);
}

void DailyDungeonList::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
    if (m_ObjectOfAsset) m_ObjectOfAsset->SetActive(isActive);
    // Switching off stops here; the asset refresh and the tutorial run on each call with true,
    // even if the page was already active.
    if (!isActive) return;
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Refresh();
    TutorialHooks::StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP::DailyDungeonGroup);
}

void DailyDungeonList::DisposeObject() {
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    for (const auto& slot : m_Slots)
        if (DailyDungeonSlot* s = slot.Get()) s->DisposeObject();
    m_Slots.clear();
}

std::vector<DailyDungeonSlot*> DailyDungeonList::Slots() const {
    std::vector<DailyDungeonSlot*> out;
    for (const auto& slot : m_Slots)
        if (DailyDungeonSlot* s = slot.Get()) out.push_back(s);
    return out;
}
