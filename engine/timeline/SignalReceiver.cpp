/*
 * Keeps a vector of signal names, each with its reactions, searched front to back by exact name.
 * AddReaction extends a name's existing entry before it makes a new one, so a name has one entry
 * at most and OnNotify can stop at its first match.
 */
#include "engine/timeline/SignalReceiver.h"

#include <algorithm>

namespace engine {

void SignalReceiver::AddReaction(std::string signalName, Reaction reaction) {
    for (auto& [name, reactions] : m_Reactions)
        if (name == signalName) {
            reactions.push_back(std::move(reaction));
            return;
        }
    m_Reactions.emplace_back(std::move(signalName), std::vector<Reaction>{std::move(reaction)});
}

void SignalReceiver::RemoveReactions(std::string_view signalName) {
    // The entry goes with its place: a name added again later moves to the end of the order.
    std::erase_if(m_Reactions, [&](const auto& entry) { return entry.first == signalName; });
}

bool SignalReceiver::HasReaction(std::string_view signalName) const {
    return std::any_of(m_Reactions.begin(), m_Reactions.end(), [&](const auto& entry) { return entry.first == signalName; });
}

std::vector<std::string> SignalReceiver::SignalNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_Reactions) names.push_back(entry.first);
    return names;
}

bool SignalReceiver::OnNotify(std::string_view signalName) {
    for (const auto& entry : m_Reactions)
        if (entry.first == signalName) {
            // A reaction may add or remove reactions; run the ones there were.
            std::vector<Reaction> reactions = entry.second;
            for (const auto& r : reactions)
                if (r) r();
            // True even if every reaction stored here is an empty function.
            return true;
        }
    return false;
}

} // namespace engine
