/*
 * Drives the story archive: tabs switch between the campaign's chapters and the espers in service,
 * and a touched chapter opens a popup of its episodes, from which stories are replayed. Each list
 * is first built as a vector of table rows; the recycling scroll then asks a fill callback for one
 * row at a time, which also rebinds the cell's touch handler. These callbacks hold a Ref and
 * resolve it when they run, so they do nothing once it yields null. Whether an entry may be opened
 * is decided at the touch, whatever its cell shows.
 */
#include "client/features/collection/CollectionStory.h"

#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/collection/CollectionStorySideSlot.h"
#include "client/features/collection/GuidingStory.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/LoopScrollRectExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/story/StoryManager.h"
#include "platform/Format.h"

namespace {
constexpr int kSOUND_TOUCH = 2;
constexpr int kSOUND_CLOSE = 7;
constexpr int kSOUND_REFUSED = 13;

// Leaves the scroll without a new template when the path is empty or the load fails; the fill
// methods test HasCellTemplate before they use it.
void SetCellTemplate(engine::RecyclingScrollList* scroll, const std::string& path) {
    if (!scroll || path.empty()) return;
    if (std::shared_ptr<const engine::Template> cell = engine::Resources::Load(path)) scroll->SetCellTemplate(*cell);
}

// Index 0 counts as not cleared without asking the player data. Only the lookup's success matters
// here; the record it fetches is dropped.
bool HasClear(int stageIndex) {
    if (stageIndex == 0) return false;
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    return DataManager::Instance()->TryGetStageClearData(stageIndex, clear);
}
} // namespace

// ---- Left tab ----------------------------------------------------------------

void CollectionStoryLeftTabSlot::SetOn(bool isOn) {
    if (engine::SceneObject* on = m_ObjectOfSlotOn.Get()) on->SetActive(isOn);
    if (engine::SceneObject* off = m_ObjectOfSlotOff.Get()) off->SetActive(!isOn);
}

// Reads the state back from the on look itself, so a slot without that object reports off even
// after SetOn(true).
bool CollectionStoryLeftTabSlot::IsOn() const {
    const engine::SceneObject* on = m_ObjectOfSlotOn.Get();
    return on && on->ActiveSelf();
}

void CollectionStoryLeftTabSlot::OnTouch() {
    if (m_Callback) m_Callback(m_TabType);
}

// Gives each slot a handler that first moves the highlight and then passes the tab type on, so the
// highlight is already right when the archive fills its list.
void CollectionStoryLeftTab::Initialize(std::function<void(int)> callback) {
    engine::Ref<CollectionStoryLeftTab> self(this);
    for (const auto& ref : m_ListOfTabSlots) {
        CollectionStoryLeftTabSlot* slot = ref.Get();
        if (!slot) continue;
        slot->SetCallback([self, callback](int tabType) {
            if (CollectionStoryLeftTab* tab = self.Get()) tab->SelectTab(tabType);
            if (callback) callback(tabType);
        });
    }
}

// Changes looks only and calls no callback. Clearing in a pass of its own leaves all slots off
// when none has the type.
void CollectionStoryLeftTab::SelectTab(int tabType) {
    for (const auto& ref : m_ListOfTabSlots)
        if (CollectionStoryLeftTabSlot* slot = ref.Get()) slot->SetOn(false);
    for (const auto& ref : m_ListOfTabSlots)
        if (CollectionStoryLeftTabSlot* slot = ref.Get(); slot && slot->TabType() == tabType) slot->SetOn(true);
}

// ---- Archive -----------------------------------------------------------------

void CollectionStory::Initialization() {
    SUI::Initialization();
    IsEscapeEvent = true;
    engine::Ref<CollectionStory> self(this);
    if (CollectionStoryLeftTab* tab = m_LeftTab.Get())
        tab->Initialize([self](int tabType) {
            if (CollectionStory* story = self.Get()) story->OnTouchLeftTabEvent(static_cast<kTAB_TYPE>(tabType));
        });
    // Must come before the first UpdateUI, as FillChapters and FillEspers stop early without a
    // template.
    SetCellTemplate(m_ScrollOfChapterList.Get(), m_ObjectOfChapterListSlot);
    SetCellTemplate(m_ScrollOfSideStory.Get(), m_ObjectOfSideStorySlot);
}

// Shows a tab without a touch, so the highlight has to be set here. A touch goes through
// OnTouchLeftTabEvent instead, where the tab column has already moved it.
void CollectionStory::UpdateUI(kTAB_TYPE tabType) {
    if (CollectionStoryLeftTab* tab = m_LeftTab.Get()) tab->SelectTab(static_cast<int>(tabType));
    ShowTab(tabType);
}

void CollectionStory::OnTouchLeftTabEvent(kTAB_TYPE tabType) { ShowTab(tabType); }

void CollectionStory::ShowTab(kTAB_TYPE tabType) {
    m_TabType = tabType;
    if (engine::SceneObject* chapters = m_ObjectOfChapterList.Get()) chapters->SetActive(tabType == kTAB_TYPE::MainStory);
    if (engine::SceneObject* side = m_ObjectOfSideStory.Get()) side->SetActive(tabType == kTAB_TYPE::SideStory);
    // Both lists are emptied at each switch, so a late fill request for the hidden scroll fails
    // the range check in its callback instead of showing an old row. On the event tab both stay
    // empty.
    m_Chapters.clear();
    m_Espers.clear();
    switch (tabType) {
    case kTAB_TYPE::MainStory: FillChapters(); break;
    case kTAB_TYPE::SideStory: FillEspers(); break;
    case kTAB_TYPE::EventStory: break;
    }
}

void CollectionStory::FillChapters() {
    if (engine::RecyclingScrollList* side = m_ScrollOfSideStory.Get()) side->ClearCells();
    m_Chapters = TableManager::Instance()->GetChapterGroupDatas();
    engine::RecyclingScrollList* scroll = m_ScrollOfChapterList.Get();
    if (!scroll || !scroll->HasCellTemplate()) return;
    engine::Ref<CollectionStory> self(this);
    // Cells are reused for different rows, so name, content and touch handler are all set again at
    // each fill. The row is read from m_Chapters at that moment, not captured.
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionStory* story = self.Get();
        auto* slot = cell ? cell->GetComponent<StageChapterSlot>() : nullptr;
        if (!story || !slot || index < 0 || index >= static_cast<int>(story->m_Chapters.size())) return;
        const ChapterGroupData* chapter = story->m_Chapters[index];
        cell->SetName("Chapter_" + std::to_string(chapter->Index));
        slot->UpdateSlot(chapter);
        slot->SetOnTouchCallback([self](const ChapterGroupData* touched) {
            if (CollectionStory* s = self.Get()) s->OnTouchChapterSlotEvent(touched);
        });
    });
    // The count and the callback must be in place before RefillCells, which draws from them.
    scroll->SetTotalCount(static_cast<int>(m_Chapters.size()));
    scroll->RefillCells();
}

void CollectionStory::FillEspers() {
    if (engine::RecyclingScrollList* chapters = m_ScrollOfChapterList.Get()) chapters->ClearCells();
    TableManager* tables = TableManager::Instance();
    // Espers are listed whether or not the player owns them; other actor types and characters
    // missing or out of service are left out.
    for (const ActorData* actor : tables->GetActorDatas()) {
        if (!actor || actor->Type != ActorData::kTYPE::Esper) continue;
        const CharacterData* character = tables->GetCharacterData(actor->Index);
        if (character && character->IsService) m_Espers.push_back(actor);
    }
    engine::RecyclingScrollList* scroll = m_ScrollOfSideStory.Get();
    if (!scroll || !scroll->HasCellTemplate()) return;
    engine::Ref<CollectionStory> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionStory* story = self.Get();
        auto* slot = cell ? cell->GetComponent<CollectionStorySideSlot>() : nullptr;
        if (!story || !slot || index < 0 || index >= static_cast<int>(story->m_Espers.size())) return;
        const ActorData* actor = story->m_Espers[index];
        cell->SetName("Esper_" + std::to_string(actor->Index));
        slot->UpdateUI(actor, true);
        slot->SetTouchCallback([self](const ActorData* touched) {
            if (CollectionStory* s = self.Get()) s->OnTouchGuideSlotEvent(touched);
        });
    });
    scroll->SetTotalCount(static_cast<int>(m_Espers.size()));
    scroll->RefillCells();
    LoopScrollRectExtension::MakeScrollable(*scroll);
}

void CollectionStory::OnTouchChapterSlotEvent(const ChapterGroupData* chapter) {
    if (!chapter) return;
    if (!TableManager::Instance()->IsUnlockConditionAchieved(chapter->ContentUnlock)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_CHAPTER_LOCKED, false);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    // The popup may be one that already exists, so it is refilled with this chapter before it is
    // shown. Only the table row is captured, so the callback does not depend on the archive.
    PrefabCreator::CreateOrGetBundleSUI<CollectionStoryChapterListPopup>([chapter](CollectionStoryChapterListPopup* list) {
        UIOrderManager::Instance()->SetTopSUI(list);
        list->UpdateUI(chapter);
        list->Show();
    });
}

void CollectionStory::OnTouchGuideSlotEvent(const ActorData* actor) {
    if (!actor) return;
    // Unowned espers are listed too, so ownership has to be tested here before the guiding story
    // opens.
    if (!DataManager::Instance()->GetEsperData(actor->Index)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_NOT_OWNED, false);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    PrefabCreator::CreateOrGetBundleSUI<GuidingStory>([actor](GuidingStory* story) {
        UIOrderManager::Instance()->SetTopSUI(story);
        story->UpdateUI(actor, GuidingStory::kCALL_TYPE::Collection);
        story->Show();
    });
}

void CollectionStory::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<CollectionStory>();
}

// OnEscapeEvent destroys this screen, so nothing after it may touch a member; the remaining call
// goes through the manager alone.
void CollectionStory::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

// ---- Chapter episodes -------------------------------------------------------

void CollectionStoryChapterListSlot::UpdateUI(const StageChapterGroupData* group, bool isOpen) {
    // Stored before the null check, so a slot refilled with null drops its old episode and OnTouch
    // ignores it.
    m_Data = group;
    if (!group) return;
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(group->StageNormal);
    // Picks between the on and off colour of a part. One of them is applied at every fill, because
    // a reused cell still carries the colours of its last episode.
    auto colour = [isOpen](const char* on, const char* off) { return ColorHelper::HexToColor(isOpen ? on : off).ToColor(); };
    if (engine::Text* name = m_TextOfStoryName.Get()) {
        name->SetText(stage ? TextManager::Instance()->GetBundleText(stage->Index_DESC) : std::string());
        name->SetColor(colour(kSTORY_TITLE_ON, kSTORY_TITLE_OFF));
    }
    if (engine::Text* number = m_TextOfStoryNumber.Get()) {
        // Pads to two digits: sub group 3 reads 03, and 12 stays 12.
        number->SetText(platform::Format("{0:D2}", {group->StageSubGroup}));
        number->SetColor(colour(kSTORY_NUMBER_ON, kSTORY_NUMBER_OFF));
    }
    if (engine::Image* deco = m_ImageOfNumberBGDeco.Get()) deco->SetColor(colour(kSTORY_BG_ON, kSTORY_BG_OFF));
    if (engine::Image* icon = m_ImageOfStoryIcon.Get()) {
        ResourcesLoad::UpdateCollectionStoryChapterSlotIcon(icon, isOpen);
        icon->SetColor(colour(kSTORY_ICON_COLOR_ON, kSTORY_ICON_COLOR_OFF));
    }
    if (engine::SceneObject* play = m_ObjectOfPlayButton.Get()) play->SetActive(isOpen);
}

void CollectionStoryChapterListSlot::OnTouch() {
    if (m_Callback && m_Data) m_Callback(m_Data);
}

void CollectionStoryChapterListPopup::Initialization() {
    SUI::Initialization();
    IsEscapeEvent = true;
    SetCellTemplate(m_ScrollRect.Get(), m_ObjectOfSlot);
}

void CollectionStoryChapterListPopup::UpdateUI(const ChapterGroupData* data) {
    m_Data = data;
    // A null chapter empties the list and returns, leaving the header and cells as they were; the
    // fill callback's range check rejects later requests for those cells.
    m_Episodes.clear();
    if (!data) return;
    TableManager* tables = TableManager::Instance();
    if (engine::Image* image = m_ImageOfChapter.Get()) ResourcesLoad::UpdateCollectionStoryChapterImage(image, data->Index);
    if (engine::Text* number = m_TextOfChapterNumber.Get()) number->SetText(platform::Format(kCHAPTER_NUMBER_FORMAT, {data->Index}));
    if (engine::Text* name = m_TextOfChapterName.Get()) name->SetText(TextManager::Instance()->GetBundleText(data->ChapterString));
    for (const StageChapterGroupData* group : tables->GetStageGroupDatas(data->StageMainGroup)) {
        const StageSeqData* normal = group ? tables->GetStageSeqData(group->StageNormal) : nullptr;
        // Only the normal stage's files decide whether an episode is listed: one with either file
        // is kept, one with neither has nothing to replay and is skipped.
        if (!normal || (normal->DirectionFile1.empty() && normal->DirectionFile2.empty())) continue;
        m_Episodes.emplace_back(group, HasClear(group->StageNormal) || HasClear(group->StageHard));
    }
    engine::RecyclingScrollList* scroll = m_ScrollRect.Get();
    if (!scroll || !scroll->HasCellTemplate()) return;
    engine::Ref<CollectionStoryChapterListPopup> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionStoryChapterListPopup* list = self.Get();
        auto* slot = cell ? cell->GetComponent<CollectionStoryChapterListSlot>() : nullptr;
        if (!list || !slot || index < 0 || index >= static_cast<int>(list->m_Episodes.size())) return;
        const auto& [group, open] = list->m_Episodes[index];
        cell->SetName("Episode_" + std::to_string(group->StageSubGroup));
        slot->UpdateUI(group, open);
        slot->SetCallback([self](const StageChapterGroupData* touched) {
            if (CollectionStoryChapterListPopup* l = self.Get()) l->OnTouchSlotEvent(touched);
        });
    });
    scroll->SetTotalCount(static_cast<int>(m_Episodes.size()));
    scroll->RefillCells();
}

void CollectionStoryChapterListPopup::OnTouchSlotEvent(const StageChapterGroupData* group) {
    if (!group) return;
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(group->StageNormal);
    if (!stage || !HasClear(stage->Index)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_NOT_CLEARED, false);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    const ChapterGroupData* chapter = m_Data;
    // Captures the chapter row instead of this, since it runs after the story, when the popup may
    // no longer exist. The reopening is registered before the lobby load starts, so that it is
    // already waiting when the scene arrives.
    auto backToArchive = [chapter] {
        SceneLoader* loader = SceneLoader::Instance();
        loader->RegistCallbackShowCollectionChapterStory(chapter);
        loader->LoadScene(kSCENE::Lobby);
    };
    // The opening file is preferred. With files A and B on a story-battle-story stage, A plays,
    // then B, then the lobby loads; on another stage type A alone plays. With only B, B plays once
    // and the lobby follows.
    const bool opening = !stage->DirectionFile1.empty();
    const std::string& file = opening ? stage->DirectionFile1 : stage->DirectionFile2;
    StoryManager::Instance()->EnterCollectionStory(*stage, file, [stage, opening, backToArchive] {
        // A story-battle-story stage tells its closing story after the opening one; the battle is not replayed.
        if (opening && stage->StageType == StageSeqData::kSTAGE_TYPE::MainStory_Battle_MainStory && !stage->DirectionFile2.empty())
            StoryManager::Instance()->EnterCollectionStory(*stage, stage->DirectionFile2, backToArchive);
        else backToArchive();
    });
}

// Removes this popup alone and plays no sound itself; the archive is not touched.
void CollectionStoryChapterListPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CollectionStoryChapterListPopup>(); }

void CollectionStoryChapterListPopup::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}
