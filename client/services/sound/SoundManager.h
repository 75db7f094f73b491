#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/services/sound/SoundPlayer.h"
#include "engine/scene/Resources.h"

// The client's audio hub: one music player, one interface player, pools of
// effect and story-effect players and two alternating voice players, all made
// from one player template. Sounds are played by sound-table id on a layer;
// the volume of a play is the table volume times the caller's volume (when
// given), the layer's volume and the master volume.
class SoundManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/UI/SoundManager";
    static constexpr const char* kPLAYER_PREFAB_PATH = "Prefabs/UI/SoundPlayer";
    enum class kSTORY_SFX { Once = 2, Loop = 4, All = 6 };

    // The manager in the scenes, else one made from its built-in template; initialised once.
    static SoundManager* Instance();
    // Registers the built-in manager and player templates.
    static void RegisterTemplate();

    void Initialize();
    bool IsInitialized() const { return m_IsInit; }

    void PlayBGM(int key, bool isBundleClip = true, std::optional<float> volume = std::nullopt, float delay = 0);
    void PlayBGMWithFade(int key, bool isBundleClip, std::optional<float> volume, float fadeTime);
    void StopBGM();
    void StopBGMWithFade(float fadeTime);
    void PlayEffect(int key, bool isBundleClip = true, bool loop = false, std::optional<float> volume = std::nullopt);
    void PlayEffectSkill(int key, float speed, bool isBundleClip = true, std::optional<float> volume = std::nullopt);
    void PlayUI(int key, bool isBundleClip = true, bool loop = false, std::optional<float> volume = std::nullopt);
    // By built-in resource path instead of id.
    void PlayBGM(const std::string& path, bool isBundleClip, std::optional<float> volume = std::nullopt);
    void PlayEffect(const std::string& path, bool loop, std::optional<float> volume = std::nullopt);

    // A looping story effect plays once at a time (fading in over a second).
    void PlayStoryEffect(int key, bool isBundleClip = true, bool loop = false, std::optional<float> volume = std::nullopt);
    void StopStoryEffectWithFade(int key, float fadeTime);
    void StopAllStoryEffectWithFade(kSTORY_SFX sfx, float fadeTime);

    // Fades the current voice out and plays on the other voice player.
    void PlayCV(int key, std::optional<float> volume = std::nullopt);
    void StopCV();
    void StopAllCV();
    bool IsPlayingCV() const;

    void StopAllEffect();
    void StopUI();
    // Music, interface, effects and story effects; not the voices.
    void StopAll();

    void SetLayer(kSoundLayer layer, bool enable);
    void SetOnlyLayer(kSoundLayer layer);
    bool IsLayerEnabled(kSoundLayer layer) const { return m_EnabledLayers.contains(layer); }
    // Re-applies the layer and master volumes to the music, interface and effect players.
    void UpdateAllVolumes();

    bool TryGetPlayingInfo(kSoundLayer layer, float& playback, float& time) const;
    std::shared_ptr<engine::AudioClip> GetBGMAudioClip() const;
    bool IsPlayingBGM() const;
    bool IsPlayingBGM(int key) const;

    float MasterVolume() const { return m_MasterVolume; }
    void SetMasterVolume(float v) { m_MasterVolume = v; }
    float BGMVolume() const { return m_BGMVolume; }
    void SetBGMVolume(float v) { m_BGMVolume = v; }
    float SFXVolume() const { return m_SFXVolume; }
    void SetSFXVolume(float v) { m_SFXVolume = v; }
    float UIVolume() const { return m_UIVolume; }
    void SetUIVolume(float v) { m_UIVolume = v; }
    float VoiceVolume() const { return m_VoiceVolume; }
    void SetVoiceVolume(float v) { m_VoiceVolume = v; }

    // The first player neither playing nor fading; when all are busy, the first one, stopped.
    SoundPlayer* GetAvailablePlayerInPool(const std::vector<engine::Ref<SoundPlayer>>& pool);

    SoundPlayer* BgmPlayer() const { return m_BgmPlayer.Get(); }
    SoundPlayer* UIPlayer() const { return m_UIPlayer.Get(); }
    const std::vector<engine::Ref<SoundPlayer>>& SfxPool() const { return m_SfxPool; }
    const std::vector<engine::Ref<SoundPlayer>>& StoryEffectPool() const { return m_StoryEffectPool; }
    const std::map<int, engine::Ref<SoundPlayer>>& LoopStoryEffects() const { return m_LoopStoryEffects; }
    SoundPlayer* CVBuffer(int index) const { return m_CVBuffers[index].Get(); }
    int CVBufferIndex() const { return m_CVBufferIndex; }

    // Set on the manager's template.
    std::shared_ptr<const engine::Template> m_SoundPlayerPrefab;
    int sfxPoolSize = 10;
    int storyEffectPoolSize = 15;

protected:
    void OnApplicationFocus(bool focus) override;
    bool WantsUpdate() const override { return false; }

private:
    // The caller's volume, when given, times the layer's and the master volume.
    float PlayVolume(float layerVolume, std::optional<float> volume) const;
    SoundPlayer* TakePlayer(const char* name, kSoundLayer layer, kSoundType type);
    std::vector<SoundPlayer*> AllPlayers() const;

    bool m_IsInit = false;
    engine::Ref<SoundPlayer> m_BgmPlayer;
    engine::Ref<SoundPlayer> m_UIPlayer;
    std::vector<engine::Ref<SoundPlayer>> m_SfxPool;
    std::vector<engine::Ref<SoundPlayer>> m_StoryEffectPool;
    std::set<kSoundLayer> m_EnabledLayers;
    float m_MasterVolume = 1;
    float m_BGMVolume = 1;
    float m_SFXVolume = 1;
    float m_UIVolume = 1;
    float m_VoiceVolume = 1;
    std::map<int, engine::Ref<SoundPlayer>> m_LoopStoryEffects;
    std::array<engine::Ref<SoundPlayer>, 2> m_CVBuffers;
    int m_CVBufferIndex = 1;

    static inline engine::Ref<SoundManager> s_Instance;
};
