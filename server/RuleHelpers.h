#pragma once
// What the game rules share: reading the body, the player's items and owned
// records as the store keeps them, cost groups, reward groups and the
// configuration rows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/JSONNode.h"
#include "server/RuleContext.h"

namespace server {

inline constexpr int kREWARD_TYPE_ESPER = 1;
inline constexpr int kREWARD_TYPE_GUIDE = 2;
inline constexpr int kREWARD_TYPE_ITEM = 3;
inline constexpr int kREWARD_TYPE_CHIPSET = 4;

// Body members of a given JSON type; a refusal (validation) otherwise.
bool ReadInt(RuleContext& context, std::string_view key, int64_t& value);
bool ReadBool(RuleContext& context, std::string_view key, bool& value);
bool ReadText(RuleContext& context, std::string_view key, std::string& value);
bool ReadArray(RuleContext& context, std::string_view key, platform::JSONNode& value);
// A number (integer or not).
bool ReadNumber(RuleContext& context, std::string_view key, double& value);
// A count the body asks for: an integer from 1 to `most`.
bool ReadCount(RuleContext& context, std::string_view key, int64_t& value, int64_t most);

// Products and sums of counts and prices; false when the result leaves 64 bits.
inline bool CheckedMul(int64_t a, int64_t b, int64_t& out) { return !__builtin_mul_overflow(a, b, &out); }
inline bool CheckedAdd(int64_t a, int64_t b, int64_t& out) { return !__builtin_add_overflow(a, b, &out); }
// The same, refusing the request (validation) on overflow.
bool Times(RuleContext& context, int64_t a, int64_t b, int64_t& out);
bool Plus(RuleContext& context, int64_t a, int64_t b, int64_t& out);

// The player's items as the store keeps them, changed in place and written back once.
class Items {
public:
    explicit Items(RuleContext& context);
    int64_t Count(int64_t tid) const;
    void Add(int64_t tid, int64_t count);
    // Adds within the item's holding limit ("MaxStack", 0 for none); refused
    // past it, and past 64 bits.
    bool AddWithin(int64_t tid, int64_t count);
    // Takes `count` (at least 1) of an item; refused (not enough) when the
    // player holds less, and refused for a count of 0 or less: a payment is never free.
    bool Pay(int64_t tid, int64_t count);
    // Takes a price the tables set, `each` of an item per unit, for `units`
    // units (at least 1). A price of no item or of 0 asks nothing; a negative
    // one, or a total past 64 bits, is refused.
    bool PayPrice(int64_t tid, int64_t each, int64_t units = 1);
    // Takes every entry of a cost group `times` times; refused whole when one is short.
    bool PayCostGroup(int64_t groupId, int64_t times = 1);
    // Writes the list and answers it whole: the client replaces its item list with it.
    // A charged item spent from its full stock starts its refill period now.
    bool Save();
    bool Changed() const { return m_Changed; }

private:
    RuleContext& m_Context;
    platform::JSONNode m_List;
    // The counts of the charged items when the list was read.
    std::vector<std::pair<int64_t, int64_t>> m_ChargedBefore;
    bool m_Changed = false;
};

// An item that refills by its "ChargingPeriod" row up to its refill maximum,
// the third value of the configuration row ("MaxStamina", "MaxDungeonTicket",
// "MaxChat") whose first value names it.
struct ChargedItem {
    int64_t ItemId = 0;
    int64_t PeriodMs = 0;
    int64_t Amount = 0;
    int64_t Most = 0;
    // Refilled by whole periods from the moment the holding fell below the
    // maximum; otherwise at the period ends of the game day.
    bool ByHolding = true;
    // The stamina keeps its refill time in the player state ("staminaUpdateDate").
    bool IsStamina = false;
};
std::vector<ChargedItem> ChargedItems(const ServerTables& tables);
// The item's refill period starts again now.
bool RestartRefill(RuleContext& context, const ChargedItem& item);
// Refills the charged items other than the stamina (which the client asks for
// with item/autoChargeState) up to the request's moment.
bool RefillTickets(RuleContext& context);

// One list of owned records ("esperList", "guideList", "chipsetList"), found by
// their unique id member.
class Records {
public:
    Records(RuleContext& context, std::string_view member, std::string_view idKey);
    // The record (a handle into the list), None when the player has none with that id.
    platform::JSONNode Find(std::string_view id) const;
    // The record, or a refusal (not owned).
    bool Owned(std::string_view id, platform::JSONNode& record);
    // The first record of a table id; None when none.
    platform::JSONNode FindByTid(int64_t tid) const;
    std::vector<platform::JSONNode> All() const { return m_List.Children(); }
    void Add(platform::JSONNode record);
    void Remove(std::string_view id);
    // A unique id not yet in the list, drawn from the server's generator.
    std::string NewId(char prefix) const;
    void Touch() { m_Changed = true; }
    // Writes the list and answers it whole, as the client replaces it.
    bool Save();

private:
    RuleContext& m_Context;
    std::string m_Member;
    std::string m_IdKey;
    platform::JSONNode m_List;
    bool m_Changed = false;
};

// The "ConfigData" row of a key, None when absent; its value at a position
// (counting from 0), `fallback` when absent.
platform::JSONNode ConfigRow(const ServerTables& tables, std::string_view key);
double ConfigValue(const ServerTables& tables, std::string_view key, size_t position, double fallback = 0);
// The first row of a table whose `key` member is `value`; None when absent.
platform::JSONNode RowBy(const ServerTables& tables, std::string_view table, std::string_view key, int64_t value);

// One reward as the client's reward reader takes it.
platform::JSONNode ViewReward(int rewardType, int64_t tid, int64_t count);
// Grants the item rewards of a reward group and lists them in `viewRewards`.
void GrantGroup(RuleContext& context, int64_t groupId, Items& items, platform::JSONNode& viewRewards);

// Adds account experience and answers "getExp" (and "userInfo" when it changed).
// "exp" is what the current level has gathered: each level's "NeedExp" of the
// account level table raises the level, several at once if the gain is large,
// up to the table's top level, where experience stops at that level's need.
// Each level gained pays "UserLevelUpReward" (value 1 of item value 0) and
// raises the account-level missions.
bool AddAccountExp(RuleContext& context, int64_t exp);

// The stage record of a stage, None when the player has none; stores one
// (replacing the earlier) and answers the whole list.
platform::JSONNode StageRecord(RuleContext& context, int64_t stageId);
bool SaveStageRecord(RuleContext& context, const platform::JSONNode& record);
// A first-clear record with every purpose met (stages whose outcome is not a
// battle's: stories, the challenge, a developer's clear).
platform::JSONNode NewStageRecord(RuleContext& context, int64_t stageId, const platform::JSONNode& row);
// The record after a won battle: each goal of the stage ("BattlePurposeID") is
// judged from the clear data and, once met, stays met; "purposeAllClearDate"
// is set the first time every goal is met, which `allMetNow` reports.
platform::JSONNode JudgeStageRecord(RuleContext& context, const platform::JSONNode& row, const platform::JSONNode& earlier,
                                    const platform::JSONNode& clearData, bool& allMetNow);
// The stored clears of today's game day; records of earlier days count for nothing.
platform::JSONNode TodayStageClears(RuleContext& context);
// The same, dropping earlier days' records from the store.
bool PruneStageClears(RuleContext& context, platform::JSONNode& today);
// Whether the contents row of `contentsId` lets the player in now; no row, no lock.
bool ContentsUnlocked(RuleContext& context, int64_t contentsId);

// The stage row, or a refusal (stage not open).
bool StageRow(RuleContext& context, int64_t stageId, platform::JSONNode& row);
// Takes a stage's entry cost `times` times; refused whole when it cannot be paid.
bool PayEntry(const platform::JSONNode& row, int64_t times, Items& items);
// Answers "currentFormation", the slots of the formation a battle entry uses.
void AnswerFormation(RuleContext& context, int64_t formationNum);
// The line-up of a battle entry with the stage `row`: the formation's espers
// and, when `isNPC` and the stage has an experience slot, its guest fourth
// (an object of its NPC row) with the slots around it; the guest's own esper
// leaves the formation. A battle is refused (validation) when neither an esper nor a guest stands.
bool EntryLineUp(RuleContext& context, const platform::JSONNode& row, int64_t formationNum, bool isNPC, platform::JSONNode& lineUp);

// Battle statistics are computed on the client; only what no battle can give is
// refused: a missing or negative count. `roundsOver`, given for a battle that the
// stage's round limit ends (the challenge), is how far past that limit the clear
// turn may lie; a normal stage's battle runs until one side is wiped out.
bool PlausibleClearData(const platform::JSONNode& clearData, const platform::JSONNode& row,
                        std::optional<int64_t> roundsOver = std::nullopt);
// Whether the kills and deaths of the clear data fit the stage: no more kills
// than its waves place monsters, no more deaths than a line-up holds.
bool ClearDataFitsStage(const ServerTables& tables, const platform::JSONNode& clearData, int64_t stageId);

// A member of the new-player file as an account starts with it. The file gives a moment that
// must lie ahead of the clock (an exploration still running) as {"msFromNow": N}, which becomes
// the server's time plus N; a rule of this server, so that a sample player ages like a game's.
platform::JSONNode NewPlayerMember(const platform::JSONNode& value, int64_t now);

// Stores a member and refuses the request when the store fails.
bool SaveMember(RuleContext& context, std::string_view member, const platform::JSONNode& value);

// A history kept beside the answer members but never sent whole (a banner's
// draws, a roulette's spins): an object of lists by id, each newest first.
// Puts `entry` first in the list of `id`, keeping the newest `kept`, and stores it.
bool AddToHistory(RuleContext& context, std::string_view member, int64_t id, const platform::JSONNode& entry, size_t kept);
// The list of `id`; an empty array when there is none.
platform::JSONNode History(RuleContext& context, std::string_view member, int64_t id);

// A "yyyyMMddHHmm" Korean wall time as epoch milliseconds; nothing when malformed.
std::optional<int64_t> KoreanWallTime(std::string_view text);
// Whether `now` lies in a window of two such texts, both ends inclusive; an
// empty end is unbounded, a malformed one closes the window.
bool InKoreanWindow(std::string_view open, std::string_view close, int64_t now);

// A new record of an esper or a guide the player has just obtained.
platform::JSONNode NewEsper(const Records& espers, int64_t tid);
platform::JSONNode NewGuide(const Records& guides, int64_t tid);

// The rewards of one request, of any kind, listed as the client's reward reader takes them.
class Grants {
public:
    explicit Grants(RuleContext& context);
    Items& ItemList() { return m_Items; }
    // Items within their holding limits, espers (a repeated one gives its
    // "MaxUpReward") and guides; any other kind is refused. A non-zero
    // `step` names the exploration area the reward came from.
    bool Add(int64_t rewardType, int64_t tid, int64_t count, int64_t step = 0);
    const platform::JSONNode& View() const { return m_View; }
    // Writes what changed and answers the changed lists and "viewRewardList".
    bool Save();

private:
    RuleContext& m_Context;
    Items m_Items;
    Records m_Espers;
    Records m_Guides;
    platform::JSONNode m_View;
};

inline constexpr int64_t kDAY_MS = 86400000;
// The start of the game day holding `now`: days turn at "ResetTime" (HHmm) Korean time.
int64_t DayStart(const ServerTables& tables, int64_t now);
// Brings the player to the request's moment, first in its transaction: the
// tickets refill, and the first request of a game day starts it: the day's
// charge and purchase counters go back to 0 and the returning-player board
// may open again.
bool StartPlayerDay(RuleContext& context);
// Purchase counters whose limit window has passed start again; true when one did.
bool RenewPurchaseCounters(const ServerTables& tables, platform::JSONNode& purchaseList, int64_t now);
// The account's last attendance check-in as the client reads it ("lastAttendanceDate"):
// the account's creation before its first one.
int64_t LastAttendanceDate(RuleContext& context);
// A new game day of a returning player: a returning-player board whose window
// has passed gives way to a new one.
bool StartAttendanceDay(RuleContext& context);
// The start of the game week holding `now`: weeks turn on "MissionResetDay" (0 Sunday) at the daily reset.
int64_t WeekStart(const ServerTables& tables, int64_t now);
// The start of the game month holding `now`: months turn on their first day at the daily reset.
int64_t MonthStart(const ServerTables& tables, int64_t now);

// The level rows of a pass, by level, and the experience a level needs ("NeedExp", at least 1).
std::vector<platform::JSONNode> PassLevels(const ServerTables& tables, int64_t passGroup);
int64_t PassLevelNeed(const platform::JSONNode& row);
// The levels a pass has completed with `exp`.
int64_t PassLevelReached(const ServerTables& tables, int64_t passGroup, int64_t exp);
// The next spin-count reward of a roulette group row after `taken` of them,
// with the spin count that earns it; None when none is left.
platform::JSONNode NextSpinReward(const platform::JSONNode& rouletteGroup, int64_t taken, int64_t& threshold);

// Raises the counters of the missions whose class counts this subject and
// action over everything (filter All); the achievement list is answered when it changed.
bool RaiseMissions(RuleContext& context, int subject, int action, int64_t amount);

// What a request did, for the missions that narrow their count by a chapter,
// a stage, a dungeon, a team or an element.
struct MissionEvent {
    int Subject = 0;
    int Action = 0;
    // Added to a counter that adds up.
    int64_t Amount = 0;
    // Kept by a counter that keeps the best value.
    int64_t Best = 0;
    int64_t Chapter = 0;
    int64_t Stage = 0;
    // The dungeon main group of a daily dungeon stage.
    int64_t Dungeon = 0;
    // The challenge season of a challenge battle.
    int64_t Season = 0;
    // The stage's "BattleType" (main normal, hard, daily dungeon, ...).
    int64_t BattleType = 0;
    // The esper table ids taking part: a battle's formation, or the esper that grew.
    std::vector<int64_t> Members;
};
// Raises the missions of the event's subject and action whose filter it meets;
// a filter the server cannot judge never matches.
bool RaiseMissions(RuleContext& context, const MissionEvent& event);
// The missions a stage clear meets: every clear, the chapter's normal or hard
// stages, the daily dungeons. `entry` is the open stage entry, with the
// formation it was entered with under "form".
bool RaiseClearMissions(RuleContext& context, const platform::JSONNode& stageRow, const platform::JSONNode& entry);
// The missions `clears` sweeps of a stage meet: the sweep's own, and the
// chapter's and the daily dungeon's stage clears (a sweep fights no battle).
bool RaiseSweepMissions(RuleContext& context, const platform::JSONNode& stageRow, int64_t clears);
// The esper slots of a stored formation; an empty array when it has none.
platform::JSONNode FormationSlots(RuleContext& context, int64_t formationNum);
// Adds experience to a pass within what its week has left ("WeeklyEXPLimit")
// and answers "passInfo"; refused for a pass with no row.
bool AddPassExp(RuleContext& context, int64_t passGroup, int64_t exp);

// A number drawn from the server's generator in [0, bound); 0 when bound <= 0.
int64_t Draw(RuleContext& context, int64_t bound);

// Items a holding limit has no room for, as reward rows ({"RewardType",
// "ItemID", "Qty"}), wait in one mail of the "storage full" template.
bool MailStorageFull(RuleContext& context, const platform::JSONNode& rewards);

// What a drawn or granted esper the player already holds gives: its
// "MaxUpReward" row, added to `items` and listed as the reward's "getItem".
platform::JSONNode DuplicateEsperReward(RuleContext& context, int64_t tid, Items& items);

// Whether a daily dungeon step is open: every earlier step of its sub group
// is cleared. A stage that is no dungeon step is open.
bool DungeonStepOpen(RuleContext& context, int64_t stageId);

// Puts one unread, unclaimed and unlocked mail of the Mail table's `row` in the
// player's mailbox, holding `message` and `rewards`, and saves the mailbox.
bool AddMail(RuleContext& context, const platform::JSONNode& row, const platform::JSONNode& message,
             const platform::JSONNode& rewards, int64_t startDate, int64_t endDate);

} // namespace server
