#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class Behaviour;

namespace detail {

// Where each concrete class keeps its T part, as the offset from its Component part. A
// class's layout is fixed, so the offset found by one dynamic_cast holds for every object
// of that class; the cast itself walks the bases and compares type names on every call.
class CastOffsets {
public:
    static constexpr std::ptrdiff_t kNONE = PTRDIFF_MIN;

    // False when the class has not been seen yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (m_Slots.empty()) return false;
        const size_t mask = m_Slots.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_Slots[i];
            if (slot.Type == type) return offset = slot.Offset, true;
            if (!slot.Type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((m_Count + 1) * 2 > m_Slots.size()) Grow();
        Place(type, offset);
        ++m_Count;
    }

private:
    struct Slot {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0;
    };
    static size_t Hash(const std::type_info* type) {
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    void Place(const std::type_info* type, std::ptrdiff_t offset) {
        const size_t mask = m_Slots.size() - 1;
        size_t i = Hash(type) & mask;
        while (m_Slots[i].Type) i = (i + 1) & mask;
        m_Slots[i] = {type, offset};
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.Type) Place(slot.Type, slot.Offset);
    }

    std::vector<Slot> m_Slots;
    size_t m_Count = 0;
};

} // namespace detail

// dynamic_cast<T*>(component), with the answer kept per concrete class.
template <typename T, typename C>
T* ComponentCast(C* component) {
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        // Only a behaviour can be one, and most components (every transform) are not.
        if (component->Kind() != Object::kKIND::Behaviour) return nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Behaviour>) return static_cast<T*>(component);
    }
    thread_local detail::CastOffsets offsets;
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset;
    if (!offsets.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(component);
        offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : detail::CastOffsets::kNONE;
        offsets.Add(type, offset);
        return cast;
    }
    if (offset == detail::CastOffsets::kNONE) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

} // namespace engine
