/*
 * Copies profiles by cloning each effect, so the copy owns separate ones.
 */
#include "engine/render/VolumeProfile.h"

namespace engine {

VolumeProfile::VolumeProfile(const VolumeProfile& other) : m_Name(other.m_Name) {
    for (auto& c : other.m_Components) m_Components.push_back(c->Clone());
}

VolumeProfile& VolumeProfile::operator=(const VolumeProfile& other) {
    if (this == &other) return *this;
    // Copying first leaves this profile unchanged if a clone throws.
    VolumeProfile copy(other);
    m_Name = std::move(copy.m_Name);
    m_Components = std::move(copy.m_Components);
    return *this;
}

} // namespace engine
