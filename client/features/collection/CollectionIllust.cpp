/*
 * Runs the illustration archive: a tab column, a scrolling list of BookData rows and the step from
 * one open illustration to the next. A tab touch leads to UpdateUI, which collects the rows of the
 * tab's resource group and then refills the cells from them. Touching an open cell stores it as
 * m_SelectedData and opens the play popup, whose left and right notices come back through Notify
 * and move that selection. Cells and callbacks hold Refs to the archive, so late calls after its
 * destruction do nothing.
 */
#include "client/features/collection/CollectionIllust.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/features/collection/CollectionIllustPlayPopup.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/scene/Resources.h"

namespace {
// Skips an empty reference, so a cell layout may leave out any of these marks.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}
// Gives 0 while there is no user data or state, so callers need no null checks.
int RepresentativeImage() {
    const UserData* user = DataManager::Instance()->UserData().get();
    return user && user->userState ? user->userState->representativeImage : 0;
}
} // namespace

// ---- Cell ---------------------------------------------------------------------

void CollectionIllustListSlot::UpdateUI(const BookData* data, bool isOpen, bool isProfile) {
    m_Data = data;
    if (!data) return;
    SetShown(m_ObjectOfLock, !isOpen);
    SetShown(m_ObjectOfEnable, isOpen);
    // Shown only on open cells, so it never sits together with the lock.
    SetShown(m_ObjectOfCensored, isOpen && data->IsPrevent && Constants::IsCensored());
    SetShown(m_ObjectOfProfileEquip, isProfile && RepresentativeImage() == data->Index);
    SetShown(m_ObjectOfPlayIcon, !isProfile && data->Type == BookData::kTYPE::Spine);
    engine::Image* image = m_ImageOfIllust.Get();
    // A locked cell stops here and its illustration is not loaded.
    if (!isOpen || !image) return;
    // Taken once, before anything resizes the image. A cell can be filled again after MakeMaxSize
    // has changed it, and reading the size then would make the changed size the new base.
    if (!m_IllustOriginSize) m_IllustOriginSize = image->GetTransform()->SizeDelta();
    ResourcesLoad::UpdateCollectionIllustSlot(image, *data);
    if (data->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::StoryCutscene && image->GetSprite())
        CollectionIllustPlayPopup::MakeMaxSize(image, *m_IllustOriginSize);
    else
        image->GetTransform()->SetSizeDelta(*m_IllustOriginSize);
}

void CollectionIllustListSlot::OnTouch() {
    // Passes on the row as it is, null included; OnTouchSlotEvent does the null check.
    if (m_Callback) m_Callback(m_Data);
}

// ---- Tabs ---------------------------------------------------------------------

void CollectionIllustLeftTabSlot::UpdateUI(int tab) {
    // Each slot compares the selected tab with its own, so calling this on all slots moves the
    // mark without knowing which one had it.
    SetShown(m_ObjectOfSlotOn, tab == m_TabType);
    SetShown(m_ObjectOfSlotOff, tab != m_TabType);
}

void CollectionIllustLeftTabSlot::OnTouch() {
    if (m_Callback) m_Callback(m_TabType);
}

// Wraps the given callback for each slot: the column first moves its mark, then the callback runs.
// The callback is copied into each slot, and an empty one still leaves the marking at work.
void CollectionIllustLeftTab::InitOnTouchCallback(std::function<void(int)> callback) {
    engine::Ref<CollectionIllustLeftTab> self(this);
    for (const auto& ref : m_ListOfSlot)
        if (CollectionIllustLeftTabSlot* slot = ref.Get())
            slot->SetCallback([self, callback](int tab) {
                if (CollectionIllustLeftTab* t = self.Get()) t->UpdateUI(tab);
                if (callback) callback(tab);
            });
}

void CollectionIllustLeftTab::UpdateUI(int tab) {
    for (const auto& ref : m_ListOfSlot)
        if (CollectionIllustLeftTabSlot* slot = ref.Get()) slot->UpdateUI(tab);
}

// ---- Archive ------------------------------------------------------------------

bool CollectionIllust::CheckIllustOpen(kTAB_TYPE, int index) {
    // The tab is not used; the row alone decides, and an index without a row counts as closed.
    const BookData* row = TableManager::Instance()->GetBookData(index);
    return row && row->IsOpenData();
}

// Finds the side-story row that lists the index and asks three things: the player has that
// character, the stage with the same index is cleared, and the current promotion has opened the
// entry. The first row that lists the index settles the answer, so later rows are not searched.
bool CollectionIllust::CheckGuidingIllustOpen(int index) {
    for (const ActorSideStory* row : TableManager::Instance()->GetActorSideStories()) {
        if (!row) continue;
        const bool holds = std::any_of(row->SideStoryIndex.begin(), row->SideStoryIndex.end(),
                                       [index](const ActorSideStory::AscendPairSideStory& entry) { return entry.SideStoryID == index; });
        if (!holds) continue;
        const std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(row->Index);
        if (!esper || !UserDataQuery::HasStageClear(index)) return false;
        for (const ActorSideStory::Entry& entry : row->GetOpenSideStories(esper->promotion))
            if (entry.second && entry.second->SideStoryID == index) return true;
        return false;
    }
    return false;
}

// Sets the cell template and the tab callback, both of which UpdateUI relies on, so it has to run
// before the first fill.
void CollectionIllust::Initialization() {
    SUI::Initialization();
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfSlot)) list->SetCellTemplate(*tmpl);
    if (CollectionIllustLeftTab* tab = m_LeftTab.Get()) {
        engine::Ref<CollectionIllust> self(this);
        tab->InitOnTouchCallback([self](int value) {
            if (CollectionIllust* archive = self.Get()) archive->OnTouchLeftTab(value);
        });
    }
}

// Keeps the lobby mode the archive was opened with; only the tab changes.
void CollectionIllust::OnTouchLeftTab(int tab) { UpdateUI(static_cast<kTAB_TYPE>(tab), m_IsLobby); }

void CollectionIllust::UpdateUI(kTAB_TYPE tabType, bool isLobby) {
    m_TabType = tabType;
    m_IsLobby = isLobby;
    using B = CollectionCharacterTopTab::kBUTTON;
    // In lobby mode the bar offers Back alone, without Home.
    if (CollectionCharacterTopTab* top = m_TopTab.Get()) top->UpdateUI(isLobby ? std::vector<B>{B::Back} : std::vector<B>{B::Back, B::Home});
    if (CollectionIllustLeftTab* tab = m_LeftTab.Get()) tab->UpdateUI(static_cast<int>(tabType));
    // Rows first, cells second: the fill callback reads the list that UpdateDatas has just
    // rebuilt.
    UpdateDatas();
    UpdateSlots();
}

void CollectionIllust::UpdateDatas() {
    // The event tab has no rows of its own and lists the guiding illustrations.
    const BookData::kRESOURCE_GROUP group =
        m_TabType == kTAB_TYPE::Chapter ? BookData::kRESOURCE_GROUP::ChapterIllust : BookData::kRESOURCE_GROUP::GuidingIllust;
    m_ListOfResourcesDatas.clear();
    for (const BookData* row : TableManager::Instance()->GetBookDatas())
        if (row && row->BookResourceGroup == group) m_ListOfResourcesDatas.push_back(row);
}

void CollectionIllust::UpdateSlots() {
    engine::RecyclingScrollList* list = m_ScrollRect.Get();
    if (!list) return;
    list->ClearCells();
    engine::Ref<CollectionIllust> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionIllust* archive = self.Get();
        // The rows are read at fill time, not captured, so the index is checked against the list
        // as it stands then.
        if (!archive || !cell || index < 0 || index >= static_cast<int>(archive->m_ListOfResourcesDatas.size())) return;
        auto* slot = cell->GetComponent<CollectionIllustListSlot>();
        if (!slot) return;
        const BookData* row = archive->m_ListOfResourcesDatas[static_cast<size_t>(index)];
        // Named after the row, so that a script finds the illustration.
        cell->SetName("Illust_" + std::to_string(row->Index));
        // The lobby flag is passed as the cell's isProfile, which turns on the equipped mark and
        // turns off the play icon.
        slot->UpdateUI(row, CheckIllustOpen(archive->m_TabType, row->Index), archive->m_IsLobby);
        slot->SetCallback([self](const BookData* touched) {
            if (CollectionIllust* a = self.Get()) a->OnTouchSlotEvent(touched);
        });
    });
    list->SetTotalCount(static_cast<int>(m_ListOfResourcesDatas.size()));
    list->RefillCells();
}

void CollectionIllust::OnTouchSlotEvent(const BookData* data) {
    if (!data) return;
    // Checked again at the touch, so a locked cell answers with a sound and a toast and leaves the
    // selection alone.
    if (!CheckIllustOpen(m_TabType, data->Index)) {
        SoundManager::Instance()->PlayUI(kSOUND_LOCKED);
        UIToastCanvas::Instance()->ShowToast(kLOCK_ILLUST_STRING, false);
        return;
    }
    // Stored before the popup opens, because Notify counts its steps from this row.
    m_SelectedData = data;
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    const bool isLobby = m_IsLobby;
    PrefabCreator::CreateOrGetBundleSUI<CollectionIllustPlayPopup>(
        [data, isLobby](CollectionIllustPlayPopup* popup) { popup->UpdateUI(data, isLobby); });
}

void CollectionIllust::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type, which is then ignored
    // instead of throwing.
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (!value) return;
    // Only open rows are collected, so stepping passes over locked ones. The early return on an
    // empty list also keeps the modulo below from dividing by zero.
    std::vector<const BookData*> open;
    for (const BookData* row : m_ListOfResourcesDatas)
        if (CheckIllustOpen(m_TabType, row->Index)) open.push_back(row);
    const int n = static_cast<int>(open.size());
    if (n == 0) return;
    const auto found = std::find(open.begin(), open.end(), m_SelectedData);
    // A selection that is not among the open rows of this tab counts as position 0.
    const int p = found == open.end() ? 0 : static_cast<int>(found - open.begin());
    SoundManager::Instance()->PlayUI(kSOUND_STEP);
    // Wraps at both ends. With 4 open rows, right from 3 gives 4 % 4 = 0, and left from 0 gives 3
    // % 4 = 3; adding n - 1 keeps the left side from going negative. Any notice other than
    // OnTouchRight steps left.
    const int next = *value == kNOTIFY::OnTouchRight ? (p + 1) % n : (p + n - 1) % n;
    m_SelectedData = open[static_cast<size_t>(next)];
    const BookData* row = m_SelectedData;
    const bool isLobby = m_IsLobby;
    // Updates the popup only if one exists; the selection has moved either way.
    if (CollectionIllustPlayPopup* popup = UIInstanceManager::Instance()->GetObject<CollectionIllustPlayPopup>()) popup->UpdateUI(row, isLobby);
}

void CollectionIllust::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<CollectionIllust>();
}

void CollectionIllust::OnTouchHome() {
    // Closes the archive with its usual sound, then has the manager close the rest. No member is
    // used after this call, since it has asked for the archive's destruction.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}
