/*
 * Keeps a mixer's groups in one flat list, where each group points up to its parent and a volume
 * is found by multiplying gains along that chain. Parameter names map to groups, so SetFloat and
 * GetFloat reach the same volume as the group's own methods. Membership is checked by pointer
 * against the list before a group becomes a parent or is exposed.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// An empty part matches any non-empty text, so an empty subPath returns every group. The casts
// matter because tolower is undefined for negative char values.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}
} // namespace

void AudioMixerGroup::SetVolumeDecibels(float db) {
    // Clamp would let NaN through, and it would then spread to the groups below.
    if (!std::isfinite(db)) return;
    m_VolumeDb = std::clamp(db, kMIN_DB, kMAX_DB);
}

float AudioMixerGroup::DecibelsToLinear(float db) {
    // The floor is true silence; the formula alone would give 0.0001 at -80 dB.
    if (db <= kMIN_DB) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

// A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveVolume() const {
    float gain = DecibelsToLinear(m_VolumeDb);
    return m_Parent ? gain * m_Parent->EffectiveVolume() : gain;
}

AudioMixer::AudioMixer(std::string name) : m_Name(std::move(name)) {
    auto master = std::make_shared<AudioMixerGroup>();
    master->m_Name = "Master";
    master->m_Path = "Master";
    master->m_MixerName = m_Name;
    // Master must stay the first entry, since Master() returns the front of the list.
    m_Groups.push_back(std::move(master));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    const auto& under = parent ? parent : Master();
    // Names are unique across the whole mixer, not just among siblings, because FindGroup looks at
    // the name alone.
    if (name.empty() || FindGroup(name)) {
        Log::Error("AudioMixer '" + m_Name + "': group name '" + name + "' is empty or taken");
        return nullptr;
    }
    if (std::find(m_Groups.begin(), m_Groups.end(), under) == m_Groups.end()) {
        Log::Error("AudioMixer '" + m_Name + "': parent of group '" + name + "' belongs to another mixer");
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>();
    // The path is built before the name is moved away.
    group->m_Path = under->m_Path + "/" + name;
    group->m_Name = std::move(name);
    group->m_MixerName = m_Name;
    // Copied before the push_back, which may move the list's storage that "under" can refer to.
    group->m_Parent = under;
    m_Groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : m_Groups)
        if (g->m_Name == name) return g;
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : m_Groups)
        if (ContainsIgnoringCase(g->m_Path, subPath)) out.push_back(g);
    return out;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    bool taken = std::any_of(m_Exposed.begin(), m_Exposed.end(), [&](auto& e) { return e.first == parameter; });
    if (parameter.empty() || taken || std::find(m_Groups.begin(), m_Groups.end(), group) == m_Groups.end()) {
        Log::Error("AudioMixer '" + m_Name + "': cannot expose '" + parameter + "'");
        return false;
    }
    m_Exposed.emplace_back(std::move(parameter), group);
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    for (auto& [name, group] : m_Exposed)
        if (name == parameter) {
            group->SetVolumeDecibels(db);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    for (auto& [name, group] : m_Exposed)
        if (name == parameter) {
            db = group->VolumeDecibels();
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (auto& e : m_Exposed) out.push_back(e.first);
    return out;
}

} // namespace engine
