/*
 * Keeps a volume's weight in range and creates its own profile lazily.
 */
#include "engine/render/Volume.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Volume::SetWeight(float weight) {
    // NaN and infinities leave the old weight; 1.5 is stored as 1.
    if (std::isfinite(weight)) m_Weight = std::clamp(weight, 0.0f, 1.0f);
}

VolumeProfile* Volume::Profile() {
    if (!m_Instance) {
        m_Instance = m_Shared ? std::make_shared<VolumeProfile>(*m_Shared) : std::make_shared<VolumeProfile>();
        if (m_Shared) m_Instance->SetName(m_Shared->Name() + " (Instance)");
    }
    return m_Instance.get();
}

} // namespace engine
