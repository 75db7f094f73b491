/*
 * Decides which game contents are unlocked, which events are open, and how content buttons behave
 * as a result. Rows of the contents and group tables share one evaluation of their unlock
 * condition, which reads the player's progress through UserDataQuery, and one builder for the
 * locked message. Events are found through an index from type and value to row id, built after the
 * event table is loaded and rebuilt on demand after a release. BindContentButton joins these
 * parts: it reads the group row, evaluates it and wires the click.
 */
#include "client/data/tables/ContentsTables.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

namespace {
InstalledHook<void(int)>& UISoundPlayer() {
    // Constructed on first use, so a player can be installed during start-up whatever order the
    // statics of other files are set up in.
    static InstalledHook<void(int)> hook("the interface sound");
    return hook;
}

// The numbers of both condition enumerations are the same; evaluation and
// messages work on the group table's, which is the larger.
using Condition = ContentsGroupData::kCONDITION;

template <typename TValue>
std::optional<int> ValueAt(const std::vector<TValue>& values, size_t position) {
    // Absence is kept apart from 0, so a condition that lacks its number stays locked instead of
    // being measured against 0.
    return position < values.size() ? std::optional<int>(values[position].Value) : std::nullopt;
}

template <typename TValue>
bool ConditionHolds(Condition condition, const std::vector<TValue>& values) {
    // The first number is a level, stage, chapter or character id depending on the condition; the
    // second, where used, is the stars required.
    const std::optional<int> v0 = ValueAt(values, 0);
    const std::optional<int> v1 = ValueAt(values, 1);
    switch (condition) {
    case Condition::No: return true;
    case Condition::MoreThanLevel: return v0 && UserDataQuery::GetAccountLevel() >= *v0;
    case Condition::StageClear: {
        if (!v0) return false;
        auto clear = UserDataQuery::TryGetStageClearData(*v0);
        // Having clear data is not enough: an entry whose first clear date is 0 does not count as
        // cleared.
        return clear && clear->firstClearDate != 0;
    }
    case Condition::StageAchieve: {
        if (!v0 || !v1) return false;
        auto clear = UserDataQuery::TryGetStageClearData(*v0);
        return clear && clear->starCount >= *v1;
    }
    case Condition::ChapterClear: {
        if (!v0) return false;
        TableManager* tables = TableManager::Instance();
        const ChapterGroupData* chapter = tables->GetChapterGroupData(*v0);
        if (!chapter) return false;
        std::vector<const StageChapterGroupData*> rows = tables->GetStageGroupDatas(chapter->StageMainGroup);
        if (rows.empty()) return false;
        // The normal stage of the highest sub-group decides for the whole chapter. Rows with
        // sub-groups 3, 1, 2 are tested by the stage of 3; on a tie the stable sort leaves the row
        // that came last in the list.
        std::stable_sort(rows.begin(), rows.end(), [](const StageChapterGroupData* a, const StageChapterGroupData* b) {
            return a->SUB_GROUP() < b->SUB_GROUP();
        });
        auto clear = UserDataQuery::TryGetStageClearData(rows.back()->StageNormal);
        return clear && clear->firstClearDate != 0;
    }
    case Condition::ChapterNormalAchievedCount:
    case Condition::ChapterHardAchievedCount: {
        if (!v0 || !v1) return false;
        const bool hard = condition == Condition::ChapterHardAchievedCount;
        const int count = ContentsData::ChapterAchievedCount(
            *v0, [hard](const StageChapterGroupData& row) { return hard ? row.StageHard : row.StageNormal; });
        // A target of 0 asks for at least one star. Comparing with >= would make it true for a
        // player with none.
        return *v1 == 0 ? count != 0 : count >= *v1;
    }
    case Condition::HavingEsper: return v0 && UserDataQuery::HasEsper(*v0);
    case Condition::HavingGuide: return v0 && UserDataQuery::HasGuide(*v0);
    // A condition number this code does not know keeps the content locked.
    default: return false;
    }
}

template <typename TValue>
std::string UnlockMessage(Condition condition, const std::vector<TValue>& values, int descId) {
    TextManager* texts = TextManager::Instance();
    // A message has to be built even from an incomplete row, so missing numbers become 0 here,
    // whereas ConditionHolds refuses them.
    const int v0 = ValueAt(values, 0).value_or(0);
    const int v1 = ValueAt(values, 1).value_or(0);
    switch (condition) {
    case Condition::MoreThanLevel:
    case Condition::ChapterClear: return texts->GetBundleTextFormating(descId, {v0});
    case Condition::StageClear:
    case Condition::StageAchieve: {
        // The table stores a stage's sequence index, while the message names the stage by its main
        // and sub group, hence the lookup. StageAchieve adds the stars required as a third
        // argument.
        const StageChapterGroupData* row = TableManager::Instance()->GetStageGroupDataBySequenceIndex(v0);
        if (!row) {
            engine::Log::Warning("unlock message: stage " + std::to_string(v0) + " is in no chapter");
            // Without a chapter row there is nothing to fill in, so the text goes out with its
            // placeholders as written.
            return texts->GetBundleText(descId);
        }
        if (condition == Condition::StageClear)
            return texts->GetBundleTextFormating(descId, {row->MAIN_GROUP(), row->SUB_GROUP()});
        return texts->GetBundleTextFormating(descId, {row->MAIN_GROUP(), row->SUB_GROUP(), v1});
    }
    case Condition::ChapterNormalAchievedCount:
    case Condition::ChapterHardAchievedCount: return texts->GetBundleTextFormating(descId, {v0, v1});
    case Condition::HavingEsper:
    case Condition::HavingGuide: return texts->GetBundleTextFormating(descId, {texts->GetBundleText(v0)});
    default: return texts->GetBundleText(descId);
    }
}

// Milliseconds of a table date, or nothing for a text that does not read.
std::optional<int64_t> ReadDate(const std::string& date) {
    if (date.empty()) return std::nullopt;
    return Utility::ReadEpochDate(date, "yyyyMMddHHmm");
}

// Minutes after midnight of an "HHmm" text, hours and minutes held to their ranges.
std::optional<int> ReadDayTime(const std::string& text) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // "0930" gives 9 * 60 + 30 = 570. Hours and minutes are held separately, so "2575" becomes
    // 23:59, which is 1439.
    const int hours = std::clamp((text[0] - '0') * 10 + (text[1] - '0'), 0, 23);
    const int minutes = std::clamp((text[2] - '0') * 10 + (text[3] - '0'), 0, 59);
    return hours * 60 + minutes;
}

} // namespace

// ---- Rows -------------------------------------------------------------------

bool ContentsData::IsAchieved() const {
    // Closed content counts as not achieved even when its condition is met or is No.
    if (ContentsType == kCONTENTS_TYPE::Close) return false;
    return ConditionHolds(static_cast<Condition>(UnlockCondition), Value);
}

bool ContentsGroupData::IsAchieved() const {
    if (ContentsType == kCONTENTS_TYPE::Close) return false;
    return ConditionHolds(UnlockCondition, Value);
}

int ContentsData::ChapterAchievedCount(int chapterIndex,
                                       const std::function<int(const StageChapterGroupData&)>& getStageIndex) {
    TableManager* tables = TableManager::Instance();
    const ChapterGroupData* chapter = tables->GetChapterGroupData(chapterIndex);
    if (!chapter) return 0;
    int stars = 0;
    for (const StageChapterGroupData* row : tables->GetStageGroupDatas(chapter->StageMainGroup))
        if (auto clear = UserDataQuery::TryGetStageClearData(getStageIndex(*row))) stars += clear->starCount;
    return stars;
}

// 0 stands for an empty or unreadable date, and the two methods below report it as false.
// TryGetEventWindow calls ReadDate itself, which keeps a failed read apart from a real time of 0.
int64_t EventData::GetEpochDate(const std::string& dateString) { return ReadDate(dateString).value_or(0); }

bool EventData::OpenDateEpoch(int64_t& epochTime) const {
    epochTime = GetEpochDate(OpenDate);
    return epochTime != 0;
}

bool EventData::CloseDateEpoch(int64_t& epochTime) const {
    epochTime = GetEpochDate(CloseDate);
    return epochTime != 0;
}

bool EventData::IsWithinDayWindow(int64_t nowKst) const {
    // The time passed in must already be shifted to Korean time, since weekday, hour and minute
    // are taken from it directly.
    const platform::DateTime now = platform::DateTime::FromEpochMilliseconds(nowKst);
    // Monday is 1 and Sunday 7.
    const int weekday = now.DayOfWeek() == 0 ? 7 : now.DayOfWeek();
    const int dayType = static_cast<int>(DayType);
    // A day type outside 1 to 7 sets no limit on the weekday.
    if (dayType >= 1 && dayType <= 7 && dayType != weekday) return false;
    const std::optional<int> open = ReadDayTime(DayOpenTime);
    const std::optional<int> close = ReadDayTime(DayCloseTime);
    // The daily hours apply when both texts read; otherwise the whole day counts as open.
    if (!open || !close) return true;
    const int minute = now.Hour() * 60 + now.Minute();
    // Both ends are included and seconds are ignored, so with a close of "1800" it is still open
    // at 18:00:59.
    if (*open <= *close) return *open <= minute && minute <= *close;
    // Open later than close means the hours run past midnight. From "2200" (1320) to "0200" (120),
    // 23:30 (1410) passes the first test, 01:00 (60) the second, and noon (720) neither.
    return minute >= *open || minute <= *close;
}

// ---- Loading ----------------------------------------------------------------

void TableManager::ReleaseContentsList() {
    m_Stores->m_DictOfContents.clear();
    m_Stores->m_DictOfEvent.clear();
    // The index names rows of the table just released.
    m_Stores->m_EventByKey.reset();
}

void TableManager::LoadContentsList() {
    LoadDataToDict(m_PathOfContentsList, m_Stores->m_DictOfContents, [](const ContentsData& row) { return row.Index; });
    LoadDataToDict(m_PathOfEventList, m_Stores->m_DictOfEvent, [](const EventData& row) { return row.Index; });
    LoadDataToDict(m_PathOfContentsGroupList, m_Stores->m_DictOfContentsGroup, [](const ContentsGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfBannerList, m_Stores->m_DictOfBannerList, [](const BannerListData& row) { return row.Index; });
    // Must follow the load of the events. GetEvent builds the index just when there is none, so
    // one left from an earlier load would go on naming old rows.
    BuildEventIndex();
}

// ---- Unlocks ----------------------------------------------------------------

std::vector<const BannerListData*> ContentsQueries::GetAllBanners() const { return Values(Stores()->m_DictOfBannerList); }

bool ContentsQueries::IsUnlockConditionAchieved(int contentsID) const {
    const ContentsData* row = GetContentsData(contentsID);
    return !row || row->IsAchieved();
}

bool ContentsQueries::IsUnlockGroupConditionAchieved(int contentsID) const {
    const ContentsGroupData* row = GetContentsGroupData(contentsID);
    return !row || row->IsAchieved();
}

bool ContentsQueries::TryGetContentsUnlockMessage(int contentsID, std::string& msg) const {
    const ContentsData* row = GetContentsData(contentsID);
    // On false msg is left as the caller passed it.
    if (!row) return false;
    const auto condition = static_cast<Condition>(row->UnlockCondition);
    engine::Log::Info("contents " + std::to_string(contentsID) + " unlock condition " +
                      std::to_string(static_cast<int>(condition)));
    msg = UnlockMessage(condition, row->Value, row->UnlockCondition_DESC);
    return true;
}

std::string ContentsQueries::GetContentsGroupUnlockMessage(const ContentsGroupData& row) const {
    return UnlockMessage(row.UnlockCondition, row.Value, row.UnlockCondition_DESC);
}

// ---- Events -----------------------------------------------------------------

std::string ContentsQueries::MakeEventKey(EventData::kEVENT_TYPE type, int value) {
    return platform::Format("{0}:{1}", {static_cast<int>(type), value});
}

void ContentsQueries::BuildEventIndex() const {
    Map<std::string, int> index;
    // Stores row ids rather than pointers, so every answer goes through the event table. For rows
    // with the same type and value, a later one overwrites the earlier; GetEventDataByType, which
    // scans, gives the first.
    for (const auto& [id, row] : Stores()->m_DictOfEvent) index[MakeEventKey(row.EventType, row.EventTypeValue)] = id;
    Stores()->m_EventByKey = std::move(index);
}

const EventData* ContentsQueries::GetEvent(EventData::kEVENT_TYPE type, int typeValue) const {
    // Needed after a release, which drops the index. An index built from an empty table is still
    // an index, so it is not built again on each call.
    if (!Stores()->m_EventByKey) BuildEventIndex();
    auto it = Stores()->m_EventByKey->find(MakeEventKey(type, typeValue));
    return it == Stores()->m_EventByKey->end() ? nullptr : Find(Stores()->m_DictOfEvent, it->second);
}

const EventData* ContentsQueries::GetEventDataByType(EventData::kEVENT_TYPE type, int typeValue) const {
    for (const auto& [id, row] : Stores()->m_DictOfEvent)
        if (row.EventType == type && row.EventTypeValue == typeValue) return &row;
    return nullptr;
}

bool ContentsQueries::TryGetEventWindow(const EventData* ev, int64_t& openMs, int64_t& closeMs) {
    openMs = 0;
    closeMs = 0;
    if (!ev || ev->OpenDate.empty() || ev->CloseDate.empty()) return false;
    const std::optional<int64_t> open = ReadDate(ev->OpenDate);
    const std::optional<int64_t> close = ReadDate(ev->CloseDate);
    // An unreadable date gives no window at all rather than one from 1970.
    if (!open || !close) return false;
    openMs = *open;
    closeMs = *close;
    // The return value has to be checked, not the times: a window that closes before it opens
    // gives false with both times filled in, while the earlier failures leave them 0.
    return openMs < closeMs;
}

bool ContentsQueries::IsContentOpen(EventData::kEVENT_TYPE type, int typeValue, int64_t now) const {
    const EventData* ev = GetEvent(type, typeValue);
    if (!ev) return false;
    int64_t openMs = 0;
    int64_t closeMs = 0;
    if (!TryGetEventWindow(ev, openMs, closeMs)) return false;
    return UtilManager::IsValidTime(openMs, now, closeMs);
}

std::vector<const EventData*> ContentsQueries::GetOpenEvents(EventData::kEVENT_TYPE type) const {
    // Read once, so the whole list is judged at the same moment.
    const int64_t now = ServerClock::GetKST();
    std::vector<const EventData*> open;
    for (const auto& [id, row] : Stores()->m_DictOfEvent)
        if (row.EventType == type && IsContentOpen(type, row.EventTypeValue, now)) open.push_back(&row);
    return open;
}

// ---- Content buttons --------------------------------------------------------

void ContentsQueries::BindContentButton(engine::SceneObject* button, kCONTENTS_GROUP group, std::function<void()> onClick) {
    if (!button) return;
    const ContentsGroupData* row = GetContentsGroupData(static_cast<int>(group));
    if (!row) {
        // Content without a group row is hidden, although IsUnlockGroupConditionAchieved would
        // report it as unlocked.
        button->SetActive(false);
        return;
    }
    // Evaluated at binding time. A button does not follow later progress by itself; it has to be
    // bound again once a condition may have changed.
    const bool achieved = IsUnlockGroupConditionAchieved(static_cast<int>(group));
    engine::Button* component = button->GetComponent<engine::Button>();
    if (!component) {
        engine::Log::Warning(platform::Format("BindContentButton: Button 없음 -> {0}", {EnumToString(group)}));
        button->SetActive(false);
        return;
    }
    engine::ButtonClickedEvent& click = component->OnClick();
    // Clearing both kinds of listener first means that binding a button twice still runs the
    // action once per click, and that a button now locked loses the action it had.
    click.RemoveAllPersistentListeners();
    click.RemoveAllListeners();
    // Holds its own copy of onClick, as the click comes after this method has returned, and
    // accepts an empty function.
    const auto run = [onClick] {
        if (onClick) onClick();
    };
    using kTYPE = ContentsGroupData::kCONTENTS_TYPE;
    switch (row->ContentsType) {
    case kTYPE::Close: button->SetActive(false); break;
    case kTYPE::AlwaysOpen:
        button->SetActive(true);
        click.AddListener(run);
        break;
    case kTYPE::ConditionOpenHide:
        button->SetActive(achieved);
        if (achieved) click.AddListener(run);
        break;
    case kTYPE::ConditionOpenDim:
        button->SetActive(true);
        if (achieved) {
            click.AddListener(run);
        } else {
            // Captures the group number, not the row, and looks it up again on each click, because
            // the table may have been reloaded since. The query object itself is captured by
            // pointer and must outlive the listener.
            click.AddListener([this, group] {
                if (const auto* player = UISoundPlayer().Get()) (*player)(13);
                const ContentsGroupData* locked = GetContentsGroupData(static_cast<int>(group));
                if (locked) UIToastCanvas::Instance()->ShowToast(GetContentsGroupUnlockMessage(*locked));
            });
        }
        break;
    // A type not listed leaves the button's visibility as it was, but without its former
    // listeners.
    default: break;
    }
}

void ContentsQueries::SetUISoundPlayer(std::function<void(int)> player) { UISoundPlayer().Set(std::move(player)); }

// An id without a row gives null, which the unlock check for contents reads as unlocked and
// TryGetContentsUnlockMessage as no message.
const ContentsData* ContentsQueries::GetContentsData(int contentsID) const {
    return Find(Stores()->m_DictOfContents, contentsID);
}
const ContentsGroupData* ContentsQueries::GetContentsGroupData(int contentsID) const {
    return Find(Stores()->m_DictOfContentsGroup, contentsID);
}
const BannerListData* ContentsQueries::GetBannerListData(int index) const {
    return Find(Stores()->m_DictOfBannerList, index);
}
