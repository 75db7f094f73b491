#include "client/battle/BattleLog.h"

#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBase.h"
#include "engine/core/Log.h"

std::string BattleLog::Text() const {
    std::string text;
    for (const std::string& line : m_Lines) text += line + "\n";
    return text;
}

int BattleLog::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : m_Lines)
        if (line.rfind(prefix, 0) == 0) ++count;
    return count;
}

void BattleLog::Write(std::string line) {
    engine::Log::Info("[Battle] " + line);
    m_Lines.push_back(std::move(line));
}

std::string BattleLog::Name(const UnitBase& unit) {
    return std::string(unit.isPlayer ? "esper " : "monster ") + std::to_string(unit.m_Cuid) + "#" +
           std::to_string(unit.m_Suid);
}

void BattleLog::Wave(int wave, int maxWave) { Write("wave " + std::to_string(wave) + "/" + std::to_string(maxWave)); }
void BattleLog::Round(int round) { Write("round " + std::to_string(round)); }
void BattleLog::Actor(const UnitBase& unit) { Write("actor " + Name(unit)); }
void BattleLog::SkippedTurn(const UnitBase& unit, const std::string& reason) {
    Write("skip " + Name(unit) + " " + reason);
}
void BattleLog::State(kGameState state) { Write("state " + EnumToString(state)); }
void BattleLog::Result(bool isWin, int clearTurn) {
    Write(std::string("result ") + (isWin ? "win" : "loss") + " clearTurn " + std::to_string(clearTurn));
}
void BattleLog::Banner(const std::string& kind, int number) { Write("banner " + kind + " " + std::to_string(number)); }

namespace {

std::string TargetList(const std::vector<UnitBase*>& targets) {
    std::string text = " ->";
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) text += (i == 0 ? " " : ", ") + BattleLog::Name(*targets[i]);
    return text;
}

} // namespace

void BattleLog::Action(const UnitBase& actor, int skillId, const std::vector<UnitBase*>& targets) {
    std::string line = "action " + Name(actor) + " skill " + std::to_string(skillId) + TargetList(targets);
    if (GameInfoBase::HasInstance()) {
        const GameInfoBase* info = GameInfoBase::Instance();
        line += " (round " + std::to_string(info->CurTurn()) + ", wave " + std::to_string(info->CurBattleWave) + ")";
    }
    Write(std::move(line));
}

void BattleLog::Clip(const std::string& kind, const UnitBase& caster, const std::vector<UnitBase*>& targets) {
    Write("clip " + kind + " " + Name(caster) + TargetList(targets));
}

void BattleLog::AIChoice(const UnitBase& unit, int row, int skillId, const std::vector<UnitBase*>& targets) {
    Write("ai " + Name(unit) + " row " + std::to_string(row) + " skill " + std::to_string(skillId) + TargetList(targets));
}

void BattleLog::UnitState(const UnitBase& unit, kUnitState state) { Write("unit " + Name(unit) + " " + EnumToString(state)); }

void BattleLog::Death(const UnitBase& unit) { Write("death " + Name(unit)); }

void BattleLog::Hit(const UnitBase* attacker, const UnitBase& target, kGameDamageType type, int damage, int mental) {
    Write("hit " + (attacker ? Name(*attacker) : std::string("none")) + " -> " + Name(target) + " " + EnumToString(type) +
          " " + std::to_string(damage) + " mental " + std::to_string(mental) + " hp " + std::to_string(target._CurrentHp));
}

void BattleLog::Counter(const UnitBase& counterer, const UnitBase& attacker) {
    Write("counter " + Name(counterer) + " -> " + Name(attacker));
}

void BattleLog::Kill(const UnitBase* killer, const UnitBase& defender) {
    Write("kill " + (killer ? Name(*killer) : std::string("none")) + " -> " + Name(defender));
}

void BattleLog::BuffEvent(const std::string& kind, const UnitBase& unit, int buffId, int value) {
    Write("buff " + kind + " " + Name(unit) + " " + std::to_string(buffId) + " " + std::to_string(value));
}
