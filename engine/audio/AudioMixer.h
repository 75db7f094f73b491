#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioMixer;

// A named bus of a mixer. Its volume is in decibels and multiplies with its parents'.
class AudioMixerGroup {
public:
    static constexpr float kMIN_DB = -80.0f;
    static constexpr float kMAX_DB = 20.0f;

    const std::string& Name() const { return m_Name; }
    // "Master/Music/Battle".
    const std::string& Path() const { return m_Path; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return m_Parent; }
    const std::string& MixerName() const { return m_MixerName; }

    float VolumeDecibels() const { return m_VolumeDb; }
    // Clamped to [kMIN_DB, kMAX_DB]; kMIN_DB is silence.
    void SetVolumeDecibels(float db);
    // Linear gain of this group and all its parents.
    float EffectiveVolume() const;

    static float DecibelsToLinear(float db);

private:
    friend class AudioMixer;
    std::string m_Name;
    std::string m_Path;
    std::string m_MixerName;
    std::shared_ptr<AudioMixerGroup> m_Parent;
    float m_VolumeDb = 0;
};

// A mixer: a tree of groups under "Master" and volumes exposed under parameter names.
class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return m_Groups.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return m_Groups; }

    // Under the parent (Master when null). Null, with an error logged, for an empty or taken
    // name or a parent of another mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // Exact name; null when absent.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Groups whose path contains the text, ignoring case, in the mixer's order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Publishes the group's volume under the parameter name. False (logged) for an empty or
    // taken name or a group of another mixer.
    bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // Exposed parameters, in decibels. False for an unknown name; nothing changes then.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    // Back to 0 dB.
    bool ClearFloat(std::string_view parameter);
    std::vector<std::string> ExposedParameters() const;

private:
    std::string m_Name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;
    std::vector<std::pair<std::string, std::shared_ptr<AudioMixerGroup>>> m_Exposed;
};

} // namespace engine
