#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/scene/Object.h"

// What the story layers that keep one slot per record id do alike with their slots.
namespace storyslots {

// Whether any slot still plays its direction.
template <typename Slot>
bool AnyDirecting(const std::map<std::string, engine::Ref<Slot>>& slots) {
    for (const auto& [id, ref] : slots)
        if (Slot* slot = ref.Get(); slot && slot->IsEnableDirection()) return true;
    return false;
}

// Disposes and forgets every slot whose id this step did not use.
template <typename Slot, typename Used>
void DisposeUnused(std::map<std::string, engine::Ref<Slot>>& slots, const Used& used) {
    for (auto it = slots.begin(); it != slots.end();) {
        if (used.contains(it->first)) {
            ++it;
            continue;
        }
        if (Slot* slot = it->second.Get()) slot->DisposeObject();
        it = slots.erase(it);
    }
}

// Forgets every slot, then disposes them.
template <typename Slot>
void DisposeAll(std::map<std::string, engine::Ref<Slot>>& slots) {
    const auto taken = std::exchange(slots, {});
    for (const auto& [id, ref] : taken)
        if (Slot* slot = ref.Get()) slot->DisposeObject();
}

} // namespace storyslots
