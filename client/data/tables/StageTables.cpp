/*
 * Loads the chapter, stage and stage-group rows into the shared stores, answers lookups on them
 * and drives a story-only stage from its start request to its end request. The lookups return
 * pointers into the stores, so none may be kept across a release or reload. The row methods go
 * back through TableManager, UserDataQuery and TextManager for rewards, clear records and text.
 * The story flow and the stage map depend on installed hooks, so SetScenarioStagePlayer and
 * SetStageMapReader have to run before either can do its work.
 */
#include "client/data/tables/StageTables.h"

#include <algorithm>
#include <memory>
#include <set>

#include "client/foundation/core/Constants.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/FlagExtension.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/text/TextManager.h"
#include "client/data/tables/StageJsonData.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

// ---- Rows -------------------------------------------------------------------

StageReqData::kTYPE StageReqData::NeedType() const {
    if (ItemID == Constants::DungeonTicketItemCode) return kTYPE::DailyTicket;
    if (ItemID == Constants::ChallengeTicketItemCode) return kTYPE::ChallengeTicket;
    return kTYPE::Stamina;
}

// Holding exactly Value is enough: a cost of 5 is met by 5 and refused at 4.
bool StageReqData::IsHavingReqCurrency() const { return UserDataQuery::GetUserItemQty(ItemID) >= Value; }

ItemQuantities StageRewardData::GetRewardItems(kGROUP group) const {
    // A vector with a linear search, not a set, so that the groups stay in the order chosen. With
    // FirstClear 10, NormalClear 10, PurposeAllclear 20 and all three flags, it ends as 10, 20 and
    // group 10 pays once.
    std::vector<int> groups;
    const auto choose = [&](kGROUP flag, int id) {
        if (FlagExtension::Has(group, flag) && std::find(groups.begin(), groups.end(), id) == groups.end())
            groups.push_back(id);
    };
    choose(kGROUP::FirstClear, FirstClear);
    choose(kGROUP::NormalClear, NormalClear);
    choose(kGROUP::PurposeAllclear, PurposeAllclear);
    ItemQuantities totals;
    // Rows giving the same item add up under one key, within a group and across groups: 3 from one
    // and 2 from another make 5.
    for (int id : groups)
        for (const RewardData* row : TableManager::Instance()->GetRewardDatas(id)) totals[row->Item.ItemID] += row->Item.Qty;
    return totals;
}

StageSeqData::FormSlot::kTYPE StageSeqData::FormSlot::GetSlotRule() const {
    // Block wins whatever Value holds. Past this test Type is no longer read, so a slot typed
    // Experience with Value 0 still resolves to User.
    if (Type == kTYPE::Block) return kTYPE::Block;
    return Value != 0 ? kTYPE::Experience : kTYPE::User;
}

std::string StageSeqData::BattleTypeText() const {
    // Battle types without a case keep id 0, and the text lookup is still made with it.
    int text = 0;
    switch (BattleType) {
    case kTYPE::MainNormal: text = 356004; break;
    case kTYPE::MainHard: text = 356005; break;
    case kTYPE::Daily: text = 356001; break;
    default: break;
    }
    return TextManager::Instance()->GetBundleText(text);
}

// The existence of a clear record is the whole test; nothing inside it is read.
bool StageSeqData::IsCleared() const { return UserDataQuery::TryGetStageClearData(Index) != nullptr; }

bool StageSeqData::TryGetRestClearCount(int& restClearCount) const {
    if (DailyLimitCount == 0) {
        restClearCount = -1;
        return false;
    }
    // No record for today counts as zero clears: a limit of 3 gives 3 without a record and 1 after
    // two clears. The true returned below says that a limit exists, not that a clear is left, so
    // it also comes with 0.
    auto today = UserDataQuery::TryGetStageClearDataToDay(Index);
    restClearCount = DailyLimitCount - (today ? today->clearCount : 0);
    return true;
}

namespace {

using StageRequest = void(int index, std::function<void(bool isError)>);
using StoryEntry = void(const StageSeqData& stage, const std::string& storyFile, std::function<void()> onEnd);
// A function-local static is built on first use, so the hook exists whenever the wiring installs
// into it, whatever the order of static initialization. The other hook accessors follow the same
// pattern.
InstalledHook<StageRequest>& StageStartHook() {
    static InstalledHook<StageRequest> hook("the story-only stage's start request");
    return hook;
}
InstalledHook<StageRequest>& StageEndHook() {
    static InstalledHook<StageRequest> hook("the story-only stage's end request");
    return hook;
}
InstalledHook<StoryEntry>& StoryEntryHook() {
    static InstalledHook<StoryEntry> hook("the story-only stage's story player");
    return hook;
}

} // namespace

void StageSeqData::SetScenarioStagePlayer(ScenarioStagePlayer player) {
    StageStartHook().Set(std::move(player.ReqStageStart));
    StageEndHook().Set(std::move(player.ReqStageEnd));
    StoryEntryHook().Set(std::move(player.EnterStory));
}

// Runs as a chain of callbacks: the start request, DirectionFile1, OnEndScenarioStage,
// DirectionFile2 if set, then ReqEndStage. Only a failure at the start reaches onError; once the
// first story is entered, the flow reports through stageEndedCallback alone.
void StageSeqData::StartScenarioStage(std::function<void()> onError, std::function<void()> stageEndedCallback) const {
    const auto* start = StageStartHook().Get();
    // The story player is checked before the start request goes out, so no stage is started that
    // could not be played. A missing end hook does not stop the start, because ReqEndStage copes
    // with it.
    if (!start || !StoryEntryHook().Get()) {
        if (onError) onError();
        return;
    }
    // The flow outlives a reload of the tables, so it keeps its own copy of the row.
    auto stage = std::make_shared<const StageSeqData>(*this);
    (*start)(Index, [stage, onError, stageEndedCallback](bool isError) {
        // This runs when the request is answered, possibly long after the call. The story hook is
        // looked up again at that point, so it must still be installed then.
        if (isError) {
            if (onError) onError();
            return;
        }
        (*StoryEntryHook().Get())(*stage, stage->DirectionFile1, [stage, stageEndedCallback] { stage->OnEndScenarioStage(stageEndedCallback); });
    });
}

void StageSeqData::OnEndScenarioStage(std::function<void()> stageEndedCallback) const {
    // Copied again because this method can also be called directly on a table row, which may be
    // gone when the second story ends. The lambda's shared pointer keeps the copy alive until
    // then.
    auto stage = std::make_shared<const StageSeqData>(*this);
    // Null for two reasons, no second story or no story player, and both lead straight to the end
    // request.
    const auto* enter = DirectionFile2.empty() ? nullptr : StoryEntryHook().Get();
    if (!enter) {
        stage->ReqEndStage(std::move(stageEndedCallback));
        return;
    }
    (*enter)(*stage, DirectionFile2, [stage, stageEndedCallback] { stage->ReqEndStage(stageEndedCallback); });
}

void StageSeqData::ReqEndStage(std::function<void()> stageEndedCallback) const {
    // Without an end hook the stage counts as ended, and the callback runs before this method
    // returns.
    const auto* end = StageEndHook().Get();
    if (!end) {
        if (stageEndedCallback) stageEndedCallback();
        return;
    }
    // The answer needs only the number for its warning, so the lambda captures that instead of
    // `this`, which a table reload could destroy while the request is pending.
    const int index = Index;
    (*end)(Index, [index, stageEndedCallback](bool isError) {
        // The request queue has shown the error; the player still leaves the story.
        if (isError) engine::Log::Warning("stage " + std::to_string(index) + ": the end request failed");
        if (stageEndedCallback) stageEndedCallback();
    });
}

namespace {
using StageMapReader = std::optional<Brackwen::StageNodeTool::StageJsonData>(const std::string&);
InstalledHook<StageMapReader>& StageMapReaderHook() {
    static InstalledHook<StageMapReader> hook("the stage map reader");
    return hook;
}
} // namespace

std::optional<Brackwen::StageNodeTool::StageJsonData> ChapterGroupData::StageNodeJson() const {
    // Nothing is cached here: each call runs the reader again, so a caller that needs the map
    // repeatedly should keep the result.
    const auto* reader = StageMapReaderHook().Get();
    return reader ? (*reader)(StageNode) : std::nullopt;
}

void ChapterGroupData::SetStageMapReader(std::function<StageMapReader> reader) { StageMapReaderHook().Set(std::move(reader)); }

std::string ChapterGroupData::EditorStringOfMainGroup() const {
    return platform::Format("<color=#8F8F8F>StageMainGroup</color> {0}", {StageMainGroup});
}

std::string StageChapterGroupData::GetStageNumberText() const {
    return TextManager::Instance()->GetBundleTextFormating(357049, {StageMainGroup, StageSubGroup});
}

bool StageChapterGroupData::IsBattleStage(int stageIndex) {
    const StageSeqData* row = TableManager::Instance()->GetStageSeqData(stageIndex);
    return row && row->IsBattle;
}

bool StageChapterGroupData::IsHardUnlocked() const {
    // The zero test has to come first. A missing contents row counts as open, so a spot without a
    // hard stage could otherwise be reported as unlocked.
    return StageHard != 0 && TableManager::Instance()->IsUnlockConditionAchieved(StageHard);
}

// Keeps one entry per tid, in order of first sight. Adding 3 for tid 7 to a list holding tid 7
// with 2 makes it 5; adding 1 for tid 9 then appends a new entry.
void ClearData::AddCount(std::vector<EsperCount>& list, int tid, int count) {
    for (EsperCount& entry : list)
        if (entry.tid == tid) {
            entry.count += count;
            return;
        }
    list.push_back({tid, count});
}

void ClearData::AddCount(std::vector<ElementalCount>& list, kELEMENTAL elemental, int count) {
    // Entries store the element as a plain int, so it is converted once for both the comparison
    // and the new entry.
    const int value = static_cast<int>(elemental);
    for (ElementalCount& entry : list)
        if (entry.elemental == value) {
            entry.count += count;
            return;
        }
    list.push_back({value, count});
}

// ---- Loading ----------------------------------------------------------------

void TableManager::ReleaseStageDatas() {
    m_Stores->m_ChapterGroupDatas.clear();
    m_Stores->m_StageSeqDatas.clear();
    m_Stores->m_StageGroupDatas.clear();
    // Filled from the stage-group rows. LoadStageGroupDatas empties only the stage groups before
    // it fills them, so book conditions of an earlier load are dropped here.
    m_Stores->m_BookOpenConditions.clear();
    m_Stores->m_DungeonGroupDatas.clear();
    m_Stores->m_DungeonMainGroupDatas.clear();
    m_Stores->m_DungeonSubGroupDatas.clear();
    m_Stores->m_DungeonStageGroupDatas.clear();
    ReleaseStageBattleDatas();
}

void TableManager::LoadStageDatas() {
    // Keyed by StageMainGroup, not Index, because GetChapterGroupData looks up by chapter number,
    // the same number that keys the outer map of the stage groups.
    LoadDataToDict(m_PathOfChapterGroup, m_Stores->m_ChapterGroupDatas, [](const ChapterGroupData& row) { return row.StageMainGroup; });
    LoadDataToDict(m_PathOfStageSequence, m_Stores->m_StageSeqDatas, [](const StageSeqData& row) { return row.Index; });
    LoadStageBattleDatas();
    LoadDataToDict(m_PathOfDungeonGroup, m_Stores->m_DungeonGroupDatas, [](const DungeonGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfDungeonMainGroup, m_Stores->m_DungeonMainGroupDatas, [](const DungeonMainGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfDungeonSubGroup, m_Stores->m_DungeonSubGroupDatas, [](const DungeonSubGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfDungeonStageGroup, m_Stores->m_DungeonStageGroupDatas,
                   [](const DungeonStageGroupData& row) { return row.Index; });
    LoadStageGroupDatas();
    LoadStageWaveDatas();
}

void TableManager::LoadStageGroupDatas() {
    m_Stores->m_StageGroupDatas.clear();
    for (StageChapterGroupData& row : GetBundleJson<StageChapterGroupData>(m_PathOfStageGroup)) {
        // Has to run before the row is moved into its chapter below, which would leave BookID
        // emptied.
        for (const StageChapterGroupData::BookOpenConditionStage& book : row.BookID) {
            // The subscript creates the set at a book's first mention. Stages gather there from
            // every spot naming the book, and a stage met twice is held once.
            std::set<int>& stages = m_Stores->m_BookOpenConditions[book.ID];
            if (row.StageNormal != 0) stages.insert(row.StageNormal);
            if (row.StageHard != 0) stages.insert(row.StageHard);
        }
        Dict<StageChapterGroupData>& chapter = m_Stores->m_StageGroupDatas[row.StageMainGroup];
        // Copied out before the row is moved, since the warning below still needs it.
        const int index = row.Index;
        // An Index repeated within a chapter keeps its first row, like every keyed table.
        if (!chapter.try_emplace(index, std::move(row)).second)
            engine::Log::Warning("stage group " + std::to_string(index) + " repeats in its chapter; the first row is kept");
    }
}

// ---- Lookups ----------------------------------------------------------------

int StageQueries::GetStageDescByIndex(int index) const {
    const StageSeqData* row = GetStageSeqData(index);
    return row ? row->Index_DESC : 0;
}

const StageSeqData* StageQueries::GetStageSeqDataByBattleType(StageSeqData::kTYPE battleType) const {
    // The binding is a reference into the store, so the returned address outlives the loop. When
    // several stages share the type, the first in the map's order is returned.
    for (const auto& [index, row] : Stores()->m_StageSeqDatas)
        if (row.BattleType == battleType) return &row;
    return nullptr;
}

std::vector<const StageChapterGroupData*> StageQueries::GetStageGroupDatas(int chapterIndex) const {
    const Dict<StageChapterGroupData>* chapter = Find(Stores()->m_StageGroupDatas, chapterIndex);
    return chapter ? Values(*chapter) : std::vector<const StageChapterGroupData*>{};
}

std::vector<const StageChapterGroupData*> StageQueries::GetStageGroupDatas() const {
    std::vector<const StageChapterGroupData*> list;
    for (const auto& [chapter, rows] : Stores()->m_StageGroupDatas)
        for (const auto& [index, row] : rows) list.push_back(&row);
    return list;
}

const StageChapterGroupData* StageQueries::GetStageGroupData(int chapterIndex, int index) const {
    const Dict<StageChapterGroupData>* chapter = Find(Stores()->m_StageGroupDatas, chapterIndex);
    return chapter ? Find(*chapter, index) : nullptr;
}

const StageChapterGroupData* StageQueries::GetStageGroupData(int groupIndex) const {
    // Index is kept unique only within a chapter. If two chapters use the same one, the first
    // chapter in the map's order wins; the overload taking a chapter number is exact.
    for (const auto& [chapter, rows] : Stores()->m_StageGroupDatas)
        if (const StageChapterGroupData* row = Find(rows, groupIndex)) return row;
    return nullptr;
}

const StageChapterGroupData* StageQueries::GetStageGroupDataBySequenceIndex(int index) const {
    // 0 names no stage (a spot without a hard stage holds 0).
    if (index == 0) return nullptr;
    // Scans every spot, since the stores are not keyed by stage here. A spot with normal stage 101
    // and hard stage 201 is found by either number.
    for (const auto& [chapter, rows] : Stores()->m_StageGroupDatas)
        for (const auto& [id, row] : rows)
            if (row.StageHard == index || row.StageNormal == index) return &row;
    return nullptr;
}

const StageSeqData* StageQueries::GetStageSeqData(int index) const { return Find(Stores()->m_StageSeqDatas, index); }
std::vector<const StageSeqData*> StageQueries::GetStageSeqDatas() const { return Values(Stores()->m_StageSeqDatas); }
const ChapterGroupData* StageQueries::GetChapterGroupData(int index) const {
    return Find(Stores()->m_ChapterGroupDatas, index);
}
std::vector<const ChapterGroupData*> StageQueries::GetChapterGroupDatas() const {
    return Values(Stores()->m_ChapterGroupDatas);
}
