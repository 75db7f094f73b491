/*
 * Keeps a tree of badge nodes lit or dark according to the player's data. Loading the
 * configuration stores key templates and id mappings, which have to be in place before a refresh,
 * since a key that fits no template gets no node. A refresh gathers entries per badge kind with
 * the Check methods, then ApplyRedDotData clears that kind's keys and lights the listed ones; each
 * change climbs from the node to its ancestors. Update drives this on a timer: a local refresh
 * first, then, if some badge is still off, a server request whose answer passes through the same
 * ApplyRedDotData.
 */
#include "client/ui/badges/RedDotManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "platform/RecordMapping.h"

namespace {

std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Empty parts are kept, so "a..b" gives three segments and an empty key gives one. The views point
// into the caller's text, which has to outlive them.
std::vector<std::string_view> Segments(std::string_view key) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// The whole text must be one number that fits 64 bits: "12", "+12" and "-12" pass, while "12a", a
// lone sign and an overflowing run of digits do not.
bool IsSignedInteger(std::string_view text) {
    if (text.empty()) return false;
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;  // from_chars takes a minus only
    if (first == last || (*first == '-' && first + 1 == last)) return false;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// A segment holds at most one placeholder: the first brace pair stands for an integer, and the
// text around it has to match exactly. Pattern "Slot_{0}" accepts "Slot_12" because "12" is left
// after the prefix, and refuses "Slot_" because nothing is left. What stands between the braces is
// not looked at here.
bool SegmentMatches(std::string_view concrete, std::string_view pattern) {
    const size_t open = pattern.find('{');
    const size_t close = open == std::string_view::npos ? std::string_view::npos : pattern.find('}', open + 1);
    if (close == std::string_view::npos) return concrete == pattern;
    const std::string_view prefix = pattern.substr(0, open);
    const std::string_view suffix = pattern.substr(close + 1);
    // The length test comes first: it stops prefix and suffix from claiming the same characters
    // and keeps the unsigned subtraction below from wrapping.
    if (concrete.size() < prefix.size() + suffix.size() || !concrete.starts_with(prefix) || !concrete.ends_with(suffix)) return false;
    return IsSignedInteger(concrete.substr(prefix.size(), concrete.size() - prefix.size() - suffix.size()));
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end; FillTemplate passes a
// braced number.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}

std::vector<const EventData*> OpenEvents(EventData::kEVENT_TYPE type) { return TableManager::Instance()->GetOpenEvents(type); }

} // namespace

// ---- Nodes -------------------------------------------------------------------

void RedDotNode::AddChild(RedDotNode* child) {
    // Attaching does not recompute the parent's state. GetOrCreateNode attaches nodes it has just
    // made, which are still dark.
    if (!child || child->m_Parent || child == this) return;
    child->m_Parent = this;
    m_Children.push_back(child);
}

// The new state is stored before listeners run, and this node's listeners run before those of its
// ancestors. Setting the state it already has raises nothing.
void RedDotNode::SetState(bool active) {
    if (active == m_IsActive) return;
    m_IsActive = active;
    OnStateChanged.Invoke(active);
    if (m_Parent) m_Parent->UpdateState();
}

// On a node without children this turns the node dark, because no child is lit.
void RedDotNode::UpdateState() {
    for (RedDotNode* node = this; node; node = node->m_Parent) {
        const bool lit = std::any_of(node->m_Children.begin(), node->m_Children.end(), [](RedDotNode* c) { return c->m_IsActive; });
        // An ancestor depends on this node only through its state, so an unchanged state ends the
        // climb. With two lit children, turning one off leaves the parent lit and nothing above is
        // touched.
        if (lit == node->m_IsActive) return;
        node->m_IsActive = lit;
        node->OnStateChanged.Invoke(lit);
    }
}

// ---- Configuration and keys --------------------------------------------------

void RedDotManager::Initialization() {
    // Counted before the load, so an attempt that finds no usable configuration counts too and
    // leaves templates, mappings and nodes as they were.
    ++m_InitializationCount;
    const std::optional<std::string> text = engine::Resources::LoadText(kTREE_CONFIG_PATH);
    if (!text) return;
    RedDotTreeConfig config;
    std::string error;
    if (!platform::FromJSONText(*text, config, &error)) {
        engine::Log::Error("badge tree configuration unreadable: " + error);
        return;
    }
    Initialization(config);
}

// May run again on a live tree. Templates accumulate and the first definition of a key wins, while
// the mappings are replaced as a whole and the last entry for an id wins. Existing nodes keep
// their state and their parents.
void RedDotManager::Initialization(const RedDotTreeConfig& config) {
    for (const RedDotNodeData& node : config.nodes)
        if (m_TemplateIndex.emplace(node.key, m_NodeTemplates.size()).second) m_NodeTemplates.push_back(node);
    m_KeyMap.clear();
    for (const RedDotKeyMapping& mapping : config.keyMappings) m_KeyMap[mapping.mappingId] = mapping.redDotKeyTemplate;
    // Only keys without a placeholder can be made up front; the others wait until a refresh
    // supplies their ids.
    for (const RedDotNodeData& node : std::vector<RedDotNodeData>(m_NodeTemplates))
        if (node.key.find('{') == std::string::npos) GetOrCreateNode(node.key);
}

// Keys match segment by segment, so a placeholder cannot span a dot. The trimmed copies are named
// locals because the segment views point into them.
bool RedDotManager::IsMatch(const std::string& concreteKey, const std::string& templateKey) {
    const std::string concrete = Trim(concreteKey);
    const std::string pattern = Trim(templateKey);
    const std::vector<std::string_view> a = Segments(concrete);
    const std::vector<std::string_view> b = Segments(pattern);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SegmentMatches(a[i], b[i])) return false;
    return true;
}

// Collects the runs of digits from left to right: "Character.Slot_1001.Book_3" gives 1001 and 3.
// Digits in the fixed part of a key take a position as well, which shifts the numbers a parent
// template's placeholders refer to.
std::vector<int64_t> RedDotManager::GetIdsFromKey(const std::string& concreteKey) {
    std::vector<int64_t> ids;
    for (size_t i = 0; i < concreteKey.size();) {
        if (!std::isdigit(static_cast<unsigned char>(concreteKey[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < concreteKey.size() && std::isdigit(static_cast<unsigned char>(concreteKey[end]))) ++end;
        // from_chars leaves the value untouched when the run overflows, so such a run is stored as
        // 0.
        int64_t value = 0;
        // A run too long for 64 bits still takes its place, so later ids keep their positions.
        std::from_chars(concreteKey.data() + i, concreteKey.data() + end, value);
        ids.push_back(value);
        i = end;
    }
    return ids;
}

// The number in the braces picks the id, whatever its place in the text: "Slot_{1}.Tab_{0}" with 7
// and 9 becomes "Slot_9.Tab_7". Surplus ids are ignored, and a placeholder without an id stays as
// written.
std::string RedDotManager::FillTemplate(const std::string& templateKey, const std::vector<int64_t>& ids) {
    std::string key = templateKey;
    for (size_t i = 0; i < ids.size(); ++i) ReplaceAll(key, "{" + std::to_string(i) + "}", std::to_string(ids[i]));
    return key;
}

// Among the matching templates the longest text wins, and the earlier one on a tie. The pointer
// leads into the template list, so it may dangle once Initialization adds templates.
const RedDotNodeData* RedDotManager::FindBestTemplate(const std::string& concreteKey) const {
    const RedDotNodeData* best = nullptr;
    for (const RedDotNodeData& node : m_NodeTemplates)
        if ((!best || node.key.size() > best->key.size()) && IsMatch(concreteKey, node.key)) best = &node;
    return best;
}

RedDotNode* RedDotManager::FindNode(const std::string& concreteKey) const {
    auto found = m_RuntimeNodes.find(concreteKey);
    return found == m_RuntimeNodes.end() ? nullptr : found->second.get();
}

// Makes the node and, by recursion, the ancestors it lacks. An empty key or one that fits no
// template gives null.
RedDotNode* RedDotManager::GetOrCreateNode(const std::string& concreteKey) {
    if (concreteKey.empty()) return nullptr;
    if (RedDotNode* node = FindNode(concreteKey)) return node;
    const RedDotNodeData* best = FindBestTemplate(concreteKey);
    if (!best) return nullptr;
    // A configuration whose parents lead back to a key being made would recurse
    // for ever: the chain stops there and the node it reached stays a root.
    if (std::find(m_Creating.begin(), m_Creating.end(), concreteKey) != m_Creating.end()) {
        engine::Log::Error("badge tree: the parents of \"" + concreteKey + "\" form a cycle");
        return nullptr;
    }
    // The ancestors are made before this node is registered, so until then m_Creating is the only
    // trace of the keys in progress, and it is what the cycle test reads.
    const std::string parentTemplate = best->parentKey;
    auto made = std::make_unique<RedDotNode>(concreteKey);
    RedDotNode* parent = nullptr;
    if (!parentTemplate.empty()) {
        m_Creating.push_back(concreteKey);
        // The parent's key reuses this key's numbers: with the parent template
        // "Character.Slot_{0}", the key "Character.Slot_1001.Book_3" leads to
        // "Character.Slot_1001" and the 3 goes unused.
        parent = GetOrCreateNode(FillTemplate(parentTemplate, GetIdsFromKey(concreteKey)));
        m_Creating.pop_back();
        // The parent's creation may have reached this key by another way.
        if (RedDotNode* existing = FindNode(concreteKey)) return existing;
    }
    RedDotNode* node = made.get();
    // The map owns the nodes; parent and child links are plain pointers. They survive a rehash
    // because each node is allocated on its own.
    m_RuntimeNodes.emplace(concreteKey, std::move(made));
    // Without a parent, because none is configured, none matches or the chain was cut, the node
    // stays a root.
    if (parent) parent->AddChild(node);
    return node;
}

// Creates the node if needed, even when the state asked for is off. Only childless nodes enter the
// active list; a node with children takes the state directly until a change in a child recomputes
// it.
void RedDotManager::SetState(const std::string& concreteKey, bool active) {
    RedDotNode* node = GetOrCreateNode(concreteKey);
    if (!node) return;
    if (node->Children().empty()) {
        // The set reports whether it really changed, so repeated calls raise no list event. Its
        // listeners run while the node itself still has its old state.
        const bool changed = active ? m_ActiveLeafNodes.insert(concreteKey).second : m_ActiveLeafNodes.erase(concreteKey) > 0;
        if (changed) OnActiveListChanged.Invoke();
    }
    node->SetState(active);
}

// Without arguments the placeholders stay in the result, which is enough for ApplyRedDotData to
// read a key's first segment.
std::optional<std::string> RedDotManager::GetKey(RedDotMap id, const std::vector<int64_t>& args) const {
    auto found = m_KeyMap.find(static_cast<int>(id));
    if (found == m_KeyMap.end()) return std::nullopt;
    return args.empty() ? found->second : FillTemplate(found->second, args);
}

void RedDotManager::ClearStatesByPrefix(const std::string& prefix) {
    // Keys are gathered first because SetState raises events, and a listener that makes a node
    // would alter the map during the loop. Each key is then looked up afresh.
    std::vector<std::string> keys;
    for (const auto& [key, node] : m_RuntimeNodes)
        if (key.starts_with(prefix)) keys.push_back(key);
    // Parents are passed over; they go dark by themselves when their last lit child does.
    for (const std::string& key : keys)
        if (RedDotNode* node = FindNode(key); node && node->Children().empty()) SetState(key, false);
}

// An id the configuration does not map is skipped without a log entry.
void RedDotManager::SetKey(RedDotMap id, const std::vector<int64_t>& args, bool active) {
    if (std::optional<std::string> key = GetKey(id, args)) SetState(*key, active);
}

// ---- Local checks ------------------------------------------------------------

std::vector<UserRedDotData::GuidingStory> RedDotManager::CheckGuidingStory(bool isReverse) const {
    std::vector<UserRedDotData::GuidingStory> list;
    DataManager* store = DataManager::Instance();
    auto espers = store->GetEsperDatas();
    if (!espers) return list;
    for (const auto& [index, esper] : *espers) {
        if (!esper) continue;
        UserRedDotData::GuidingStory record;
        record.tid = esper->tid;
        if (const ActorSideStory* row = TableManager::Instance()->GetActorSideStory(esper->tid))
            for (const ActorSideStory::Entry& entry : row->GetActualSideStories()) {
                std::shared_ptr<UserStageDataNew::stageInfo> clear;
                // A book is on offer once the esper's promotion reaches the entry's number and the
                // player has no clear record for that story. Only the return value counts; the
                // record fetched into `clear` is not read.
                if (esper->promotion >= entry.first && !store->TryGetStageClearData(entry.second->SideStoryID, clear))
                    record.bookId.push_back(entry.first);
            }
        // The normal mode lists espers with at least one book on offer, the reverse mode those
        // with none, whose record then has an empty book list.
        if (record.bookId.empty() == isReverse) list.push_back(std::move(record));
    }
    return list;
}

// Lists the mission types that have a reward to collect or, in reverse, those that have none.
std::vector<UserRedDotData::TypeEntry> RedDotManager::CheckAchievement(bool isReverse) const {
    using kCONTENTS = MissionData::kCONTENTS_TYPE;
    TableManager* tables = TableManager::Instance();
    DataManager* store = DataManager::Instance();
    std::vector<int> candidates = {static_cast<int>(kCONTENTS::DailyMission),     static_cast<int>(kCONTENTS::WeeklyMission),
                                   static_cast<int>(kCONTENTS::ChallengeDungeonMission), static_cast<int>(kCONTENTS::UserAchievement),
                                   static_cast<int>(kCONTENTS::FosterAchievement), static_cast<int>(kCONTENTS::BattleAchievement),
                                   static_cast<int>(kCONTENTS::ItemAchievement)};
    for (const PassGroupData* group : tables->GetOpenPassGroups()) candidates.push_back(group->MissionContentsType);
    // The challenge list counts only while a boss is current and it has missions of that boss's season.
    const ChallengeBossData* boss = tables->GetCurrentChallengeBossData();
    const std::vector<const MissionData*> challenge = tables->GetMissionDatas(static_cast<int>(kCONTENTS::ChallengeDungeonMission));
    // The season is the first mission parameter; a mission without parameters counts as season 0.
    const bool challengeOpen = boss && std::any_of(challenge.begin(), challenge.end(), [boss](const MissionData* m) {
                                   return (m->MissionParameter.empty() ? 0 : m->MissionParameter.front().Value) == boss->Season;
                               });
    std::vector<UserRedDotData::TypeEntry> list;
    for (int type : candidates) {
        // A closed challenge list is left out in both modes. Otherwise the reverse mode would
        // report it as an unlit badge and IsServerRedDotAllActive could not become true.
        if (type == static_cast<int>(kCONTENTS::ChallengeDungeonMission) && !challengeOpen) continue;
        bool rewardable = false;
        for (const MissionData* mission : tables->GetMissionDatas(type)) {
            auto record = store->GetUserAchievementData(mission->ListGroup);
            // Only the mission at the player's current step of its group is tested, and a group
            // without a record stands at step 0. With a record at step 2, the missions of steps 0,
            // 1 and 3 are passed over.
            const int step = record ? record->step : 0;
            if (mission->MissionStep == step && store->IsUserAchievementRewardable(*mission)) {
                rewardable = true;
                break;
            }
        }
        if (rewardable != isReverse) list.push_back({type});
    }
    return list;
}

std::vector<UserRedDotData::IndexEntry> RedDotManager::CheckExploration(bool isReverse) const {
    std::vector<UserRedDotData::IndexEntry> list;
    auto slots = DataManager::Instance()->GetExplorationDataAll();
    if (!slots) return list;
    // The entry carries the slot's `step`, which later fills the Exploration_Slot key. Null slots
    // are listed in neither mode.
    for (const auto& [index, slot] : *slots)
        if (slot && slot->IsRewardable() != isReverse) list.push_back({slot->step});
    return list;
}

// Sorts mail into two badges, one for the Character kind and one, numbered 0, for all other kinds
// from 1 to 9.
std::vector<UserRedDotData::TypeEntry> RedDotManager::CheckMail(bool isReverse) const {
    std::vector<UserRedDotData::TypeEntry> list;
    auto mails = DataManager::Instance()->GetMailDatas();
    if (!mails) return list;
    for (int kind = 1; kind <= 9; ++kind) {
        bool any = false, waiting = false;
        for (const auto& [id, mail] : *mails) {
            if (!mail || static_cast<int>(mail->type) != kind) continue;
            any = true;
            // Mail that has been read still counts as waiting while it holds an unclaimed reward.
            if (!mail->isRead || (!mail->rewardData.empty() && !mail->isReward)) waiting = true;
        }
        // The reverse mode wants kinds that have mail with nothing waiting, so a kind without mail
        // is listed in neither mode.
        if (isReverse ? !(any && !waiting) : !waiting) continue;
        const int tab = kind == static_cast<int>(MailData::kTYPE::Character) ? kind : 0;
        // Several kinds share tab 0, so it is added once.
        if (std::none_of(list.begin(), list.end(), [tab](const UserRedDotData::TypeEntry& e) { return e.type == tab; })) list.push_back({tab});
    }
    return list;
}

// The flag is ignored: both modes list the open roulette events for which the player holds at
// least one unit of the currency.
std::vector<UserRedDotData::IndexEntry> RedDotManager::CheckRoulette(bool) const {
    std::vector<UserRedDotData::IndexEntry> list;
    for (const EventData* event : OpenEvents(EventData::kEVENT_TYPE::Roulette))
        if (const RouletteGroupData* group = TableManager::Instance()->GetRouletteGroupData(event->EventTypeValue))
            if (DataManager::Instance()->GetUserItemQty(group->RouletteCurrencyItemID) > 0) list.push_back({event->Index});
    return list;
}

// The `type` of these entries holds the event's index, not a contents type; ApplyRedDotData uses
// it as the argument of Event_PassReward.
std::vector<UserRedDotData::TypeEntry> RedDotManager::CheckPass(bool isReverse) const {
    std::vector<UserRedDotData::TypeEntry> list;
    for (const EventData* event : OpenEvents(EventData::kEVENT_TYPE::Pass))
        if (DataManager::Instance()->IsPassAllClaimed(event->EventTypeValue) == isReverse) list.push_back({event->Index});
    return list;
}

int RedDotManager::GetEventGroupByMissionContents(int missionContentsType) {
    TableManager* tables = TableManager::Instance();
    // The first open group with this contents type decides. If it has no pass event the result is
    // 0, and later groups are not tried.
    for (const PassGroupData* group : tables->GetOpenPassGroups())
        if (group->MissionContentsType == missionContentsType) {
            const EventData* event = tables->GetEventDataByType(EventData::kEVENT_TYPE::Pass, group->PassGroup);
            return event ? event->Index : 0;
        }
    return 0;
}

int RedDotManager::GetCategoryFromContentsType(int type) { return type >= 10 && type <= 13 ? type - 9 : 0; }

// ---- Refreshes ---------------------------------------------------------------

void RedDotManager::LocalRedDot(int type) {
    if (!DataManager::Instance()->UserData()) return;
    m_LocalRefreshes.push_back(type & Everything);
    // Kinds that were not asked for stay empty in the record. Passing the same mask on keeps
    // ApplyRedDotData from reading those empty lists as "nothing to light" and clearing their
    // badges.
    UserRedDotData data;
    if (type & GuidingStory) data.newGuidingStory = CheckGuidingStory(false);
    if (type & Achievement) data.newAchievement = CheckAchievement(false);
    if (type & Exploration) data.newExploration = CheckExploration(false);
    if (type & Mail) data.newMail = CheckMail(false);
    if (type & Roulette) data.newRoulette = CheckRoulette(false);
    if (type & Pass) data.newPass = CheckPass(false);
    ApplyRedDotData(&data, type);
}

// Each kind in the mask is rebuilt: its keys are cleared, then the listed ones are lit. A badge
// that stays on therefore goes off and on again, and its listeners hear both changes.
void RedDotManager::ApplyRedDotData(const UserRedDotData* data, int type) {
    if (!data) return;
    using M = RedDotMap;
    TableManager* tables = TableManager::Instance();
    // Turns a mapped key such as "Mission.Daily" into "Mission.". The closing dot keeps a branch
    // named "Missions" out of the prefix clear.
    auto firstSegment = [this](M id) -> std::optional<std::string> {
        std::optional<std::string> key = GetKey(id);
        if (!key) return std::nullopt;
        return key->substr(0, key->find('.')) + ".";
    };
    if (type & Mail) {
        SetKey(M::Mail_Normal, {}, false);
        SetKey(M::Mail_Character, {}, false);
        for (const auto& mail : data->newMail) SetKey(mail.type == static_cast<int>(MailData::kTYPE::Character) ? M::Mail_Character : M::Mail_Normal, {}, true);
    }
    if (type & Achievement) {
        if (auto prefix = firstSegment(M::Mission_Daily)) ClearStatesByPrefix(*prefix);
        if (auto prefix = firstSegment(M::Achievement_User)) ClearStatesByPrefix(*prefix);
        // The prefix clears reach only the branches of Mission_Daily and Achievement_User, so
        // these ids are cleared by key, wherever the configuration places them.
        SetKey(M::Mission_ChallengeDungeon, {}, false);
        for (const EventData* event : OpenEvents(EventData::kEVENT_TYPE::Pass)) SetKey(M::Event_PassMission, {event->Index}, false);
        const std::vector<const PassGroupData*> passes = tables->GetOpenPassGroups();
        for (const auto& entry : data->newAchievement) {
            const int kind = entry.type;
            // Pass types come from the tables and are tested before the fixed numbers of the
            // switch. The type is translated to an event index because the Event_PassMission keys
            // cleared above are built from that index.
            if (std::any_of(passes.begin(), passes.end(), [kind](const PassGroupData* g) { return g->MissionContentsType == kind; })) {
                SetKey(M::Event_PassMission, {GetEventGroupByMissionContents(kind)}, true);
                continue;
            }
            switch (kind) {
            case 1: SetKey(M::Mission_Daily, {}, true); break;
            case 2: SetKey(M::Mission_Weekly, {}, true); break;
            case 5: SetKey(M::Mission_ChallengeDungeon, {}, true); break;
            case 10: case 11: case 12: case 13: {
                // The order has to follow the types 10 to 13, as the type minus 10 is the index.
                static constexpr M kIDS[] = {M::Achievement_User, M::Achievement_Foster, M::Achievement_Battle, M::Achievement_Item};
                const int64_t category = GetCategoryFromContentsType(kind);
                // The category is given twice to fill both {0} and {1}: type 12 lights
                // Achievement_Battle with 3 and 3.
                SetKey(kIDS[kind - 10], {category, category}, true);
                break;
            }
            default: break;
            }
        }
    }
    if (type & GuidingStory) {
        // These prefixes are fixed text, while the keys lit below come from the configuration. A
        // template that begins with neither prefix would leave its old badges lit after the story
        // is done.
        ClearStatesByPrefix("Character.Slot_");
        ClearStatesByPrefix("GuidingStory.Slot_");
        for (const auto& record : data->newGuidingStory)
            for (int book : record.bookId) {
                SetKey(M::GuidingStory_CharacterView, {record.tid, book}, true);
                SetKey(M::GuidingStory_MainView, {record.tid, book}, true);
            }
    }
    if (type & Exploration) {
        ClearStatesByPrefix("Exploration.Slot_");
        for (const auto& record : data->newExploration) SetKey(M::Exploration_Slot, {record.index}, true);
    }
    if (type & Roulette) {
        for (const EventData* event : OpenEvents(EventData::kEVENT_TYPE::Roulette)) SetKey(M::Event_Tab, {event->Index}, false);
        for (const auto& record : data->newRoulette) SetKey(M::Event_Tab, {record.index}, true);
    }
    if (type & Pass) {
        for (const EventData* event : OpenEvents(EventData::kEVENT_TYPE::Pass)) SetKey(M::Event_PassReward, {event->Index}, false);
        for (const auto& record : data->newPass) SetKey(M::Event_PassReward, {record.type}, true);
    }
}

// Sends the local findings for three kinds; the answer, once it arrives, replaces those badges.
void RedDotManager::ServerRedDot() {
    if (!DataManager::Instance()->UserData()) return;
    ++m_ServerRefreshes;
    UserRedDotData data;
    data.newAchievement = CheckAchievement(false);
    data.newMail = CheckMail(false);
    data.newPass = CheckPass(false);
    NetworkManager::Instance()->ReqRedDotList(data, [](const platform::JSONNode& answer, bool isError) {
        // The answer can arrive after a restart has destroyed the manager, so the callback
        // captures no pointer to it and looks it up again.
        if (isError || !RedDotManager::HasInstance()) return;
        const platform::JSONNode info = answer["reddotInfo"];
        if (!info.IsObject()) return;
        UserRedDotData server;
        std::string error;
        // A failed parse returns before anything is applied, so the badges keep their local state.
        if (!platform::FromJSON(info, server, &error)) {
            engine::Log::Error("badge answer unreadable: " + error);
            return;
        }
        // The mask names just the kinds sent; guiding story, exploration and roulette keep their
        // local result.
        RedDotManager::Instance()->ApplyRedDotData(&server, Achievement | Mail | Pass);
    });
}

// The reverse lists name the badges that are off, so three empty lists mean the server could add
// nothing. The player's data is read here, not the state of the nodes.
bool RedDotManager::IsServerRedDotAllActive() const { return CheckAchievement(true).empty() && CheckMail(true).empty() && CheckPass(true).empty(); }

void RedDotManager::Update() {
    const float frame = engine::Time::UnscaledDeltaTime();
    // A frame longer than the engine's maximum, such as a stall, is left out entirely instead of
    // being added to the tick.
    if (frame <= engine::Time::MaximumDeltaTime()) m_Tick += frame;
    if (m_Tick < 1) return;
    // Subtracting keeps the remainder: a tick of 1.02 carries 0.02 on, so the checks do not drift.
    m_Tick -= 1;
    Check();
}

void RedDotManager::Check() {
    DataManager* store = DataManager::Instance();
    // Returning before the time is stored lets the refresh run on the first tick after both sets
    // of data are present.
    if (!store->ServerData() || !store->UserData()) return;
    const int64_t now = ServerClock::GetUniversalTime();
    // The interval is scaled by 1000 to the clock's unit: 300 becomes 300000.
    if (now - m_LastNetwork < kREDDOT_REQUEST_TIME * 1000) return;
    // Stored before the work, so a failed server request also waits for the next interval.
    m_LastNetwork = now;
    // The local refresh goes first because it rebuilds all kinds and would overwrite a server
    // answer applied before it.
    LocalRedDot(Everything);
    if (!IsServerRedDotAllActive()) ServerRedDot();
}
