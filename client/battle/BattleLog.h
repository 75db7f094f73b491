#pragma once
#include <string>
#include <vector>

#include "client/battle/BattleTypes.h"
#include "client/foundation/core/Singleton.h"

class UnitBase;

// The battle's debug record: one line per event, kept in memory for the
// battle and written to the log. A new battle starts an empty record.
class BattleLog : public SingletonObject<BattleLog> {
public:
    void Clear() { m_Lines.clear(); }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The record as one text, a line each.
    std::string Text() const;
    // How many lines start with the prefix.
    int Count(const std::string& prefix) const;

    void Write(std::string line);
    void Wave(int wave, int maxWave);
    void Round(int round);
    void Actor(const UnitBase& unit);
    void SkippedTurn(const UnitBase& unit, const std::string& reason);
    void State(kGameState state);
    // "result win clearTurn 7" / "result loss clearTurn 3"
    void Result(bool isWin, int clearTurn);
    // "banner round 3": the HUD's round, wave or boss banner that starts the next action.
    void Banner(const std::string& kind, int number);
    // "action <actor> skill <id> -> <target>, <target> (round R, wave W)"
    void Action(const UnitBase& actor, int skillId, const std::vector<UnitBase*>& targets);
    // "hit <attacker> -> <target> <type> <damage> mental <mental> hp <target's HP after>"; the attacker may be gone.
    void Hit(const UnitBase* attacker, const UnitBase& target, kGameDamageType type, int damage, int mental);
    void Counter(const UnitBase& counterer, const UnitBase& attacker);
    void Kill(const UnitBase* killer, const UnitBase& defender);
    // "ai <unit> row <index> skill <id> -> <target>, <target>"; skill 0 for a row that starts no skill.
    void AIChoice(const UnitBase& unit, int row, int skillId, const std::vector<UnitBase*>& targets);
    // "unit <unit> <state>": the unit entered the state.
    void UnitState(const UnitBase& unit, kUnitState state);
    // "buff <kind> <unit> <buff id> <value>": attach, refresh, remove, expire and
    // resisted with the record's duration, tick with the amount dealt.
    void BuffEvent(const std::string& kind, const UnitBase& unit, int buffId, int value);
    // "death <unit>"
    void Death(const UnitBase& unit);
    // "clip <kind> <caster> -> <target>, <target>": a skill timeline clip fired its hits.
    void Clip(const std::string& kind, const UnitBase& caster, const std::vector<UnitBase*>& targets);

    // "esper 10101#30203" / "monster 19001#190010": the side, the actor and the unit id.
    static std::string Name(const UnitBase& unit);

private:
    // A line that starts with the engine log's prefix: logged whole, recorded without it.
    void WriteLogged(std::string logged);

    std::vector<std::string> m_Lines;
};
