/*
 * Turns battle events into one-line text records and keeps them in order in m_Lines, while sending
 * the same text to the engine log. The event methods build their text in a Line, which starts with
 * the log prefix, and pass the finished string to WriteLogged, which logs it whole and stores it
 * without the prefix. Write is the other way in, for text that has no prefix yet. Text and Count
 * only read what has been stored since the last Clear.
 */
#include "client/battle/BattleLog.h"

#include <charconv>
#include <string_view>
#include <type_traits>

#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBase.h"
#include "engine/core/Log.h"

// Every record ends with a newline, the last one too; an empty record gives an empty text.
std::string BattleLog::Text() const {
    std::string text;
    for (const std::string& line : m_Lines) text += line + "\n";
    return text;
}

// An empty prefix matches every line, so it returns the size of the record.
int BattleLog::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : m_Lines)
        if (line.rfind(prefix, 0) == 0) ++count;
    // The search was pinned to position 0, so a prefix found later in a line does not count.
    return count;
}

namespace {

constexpr std::string_view kLOG_PREFIX = "[Battle] ";

// One record line written in place: the engine log's prefix, then the pieces appended
// one after the other into a single text, without a temporary text per piece.
class Line {
public:
    Line() {
        m_Text.reserve(128);
        m_Text.append(kLOG_PREFIX);
    }
    Line& operator<<(std::string_view piece) {
        m_Text.append(piece);
        return *this;
    }
    // Without this overload a string literal would convert equally well to string_view and to
    // std::string, and the call would be ambiguous.
    Line& operator<<(const char* piece) { return *this << std::string_view(piece); }
    Line& operator<<(const std::string& piece) { return *this << std::string_view(piece); }
    template <typename T>
        requires std::is_integral_v<T>
    Line& operator<<(T number) {
        // The longest 64-bit value takes 20 characters with its sign, so 24 are enough and the
        // error code needs no check.
        char digits[24];
        // to_chars writes no terminating zero, so the digits are appended as a range up to the
        // returned end.
        const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
        m_Text.append(digits, end);
        return *this;
    }
    // Must give the same form as Name, for example "esper 10101#30203".
    Line& operator<<(const UnitBase& unit) {
        return *this << (unit.isPlayer ? "esper " : "monster ") << unit.m_Cuid << "#" << unit.m_Suid;
    }
    // Null entries are left out; an empty list still writes the arrow.
    Line& Targets(const std::vector<UnitBase*>& targets) {
        *this << " ->";
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i]) *this << (i == 0 ? " " : ", ") << *targets[i];
        return *this;
    }
    // The whole line, the engine log's prefix first.
    std::string Take() { return std::move(m_Text); }

private:
    std::string m_Text;
};

} // namespace

void BattleLog::Write(std::string line) {
    // Logged first, because the next statement moves the text away.
    engine::Log::Info("[Battle] " + line);
    m_Lines.push_back(std::move(line));
}

// The text must start with kLOG_PREFIX: its length is cut off unchecked, so "[Battle] wave 1/3" is
// stored as "wave 1/3".
void BattleLog::WriteLogged(std::string logged) {
    engine::Log::Info(logged);
    logged.erase(0, kLOG_PREFIX.size());
    m_Lines.push_back(std::move(logged));
}

std::string BattleLog::Name(const UnitBase& unit) {
    return std::string(unit.isPlayer ? "esper " : "monster ") + std::to_string(unit.m_Cuid) + "#" +
           std::to_string(unit.m_Suid);
}

void BattleLog::Wave(int wave, int maxWave) {
    WriteLogged((Line() << "wave " << wave << "/" << maxWave).Take());
}
void BattleLog::Round(int round) {
    WriteLogged((Line() << "round " << round).Take());
}
void BattleLog::Actor(const UnitBase& unit) {
    WriteLogged((Line() << "actor " << unit).Take());
}
void BattleLog::SkippedTurn(const UnitBase& unit, const std::string& reason) {
    WriteLogged((Line() << "skip " << unit << " " << reason).Take());
}
void BattleLog::State(kGameState state) {
    WriteLogged((Line() << "state " << EnumToString(state)).Take());
}
void BattleLog::Result(bool isWin, int clearTurn) {
    WriteLogged((Line() << "result " << (isWin ? "win" : "loss") << " clearTurn " << clearTurn).Take());
}
void BattleLog::Banner(const std::string& kind, int number) {
    WriteLogged((Line() << "banner " << kind << " " << number).Take());
}

void BattleLog::Action(const UnitBase& actor, int skillId, const std::vector<UnitBase*>& targets) {
    Line line;
    line << "action " << actor << " skill " << skillId;
    line.Targets(targets);
    // Without a game info instance the line simply ends after the targets, with no round and wave.
    if (GameInfoBase::HasInstance()) {
        const GameInfoBase* info = GameInfoBase::Instance();
        line << " (round " << info->CurTurn() << ", wave " << info->CurBattleWave << ")";
    }
    WriteLogged(line.Take());
}

void BattleLog::Clip(const std::string& kind, const UnitBase& caster, const std::vector<UnitBase*>& targets) {
    WriteLogged((Line() << "clip " << kind << " " << caster).Targets(targets).Take());
}

void BattleLog::AIChoice(const UnitBase& unit, int row, int skillId, const std::vector<UnitBase*>& targets) {
    WriteLogged((Line() << "ai " << unit << " row " << row << " skill " << skillId).Targets(targets).Take());
}

void BattleLog::UnitState(const UnitBase& unit, kUnitState state) {
    WriteLogged((Line() << "unit " << unit << " " << EnumToString(state)).Take());
}

void BattleLog::Death(const UnitBase& unit) {
    WriteLogged((Line() << "death " << unit).Take());
}

// The HP is read from the target during this call, so call it after the damage has been applied.
void BattleLog::Hit(const UnitBase* attacker, const UnitBase& target, kGameDamageType type, int damage, int mental) {
    Line line;
    line << "hit ";
    if (attacker) line << *attacker;
    else line << "none";
    WriteLogged((line << " -> " << target << " " << EnumToString(type) << " " << damage << " mental " << mental << " hp "
             << target._CurrentHp).Take());
}

void BattleLog::Counter(const UnitBase& counterer, const UnitBase& attacker) {
    WriteLogged((Line() << "counter " << counterer << " -> " << attacker).Take());
}

void BattleLog::Kill(const UnitBase* killer, const UnitBase& defender) {
    Line line;
    line << "kill ";
    if (killer) line << *killer;
    else line << "none";
    WriteLogged((line << " -> " << defender).Take());
}

void BattleLog::BuffEvent(const std::string& kind, const UnitBase& unit, int buffId, int value) {
    WriteLogged((Line() << "buff " << kind << " " << unit << " " << buffId << " " << value).Take());
}
