#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Reacts to timeline signals by name: a director delivers each signal it passes to the active
// and enabled receivers on the object bound to the signal's track.
class SignalReceiver : public Behaviour {
public:
    using Reaction = std::function<void()>;

    // Adds a reaction to the signal; a signal may have several, run in the order added.
    void AddReaction(std::string signalName, Reaction reaction);
    void RemoveReactions(std::string_view signalName);
    bool HasReaction(std::string_view signalName) const;
    // Signal names in the order their first reaction was added.
    std::vector<std::string> SignalNames() const;

    // Runs the signal's reactions; false when it has none.
    bool OnNotify(std::string_view signalName);

private:
    std::vector<std::pair<std::string, std::vector<Reaction>>> m_Reactions;
};

} // namespace engine
