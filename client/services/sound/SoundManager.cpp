/*
 * Routes play requests to a fixed set of SoundPlayers, which are taken from a pool once during
 * Initialize and then reused. A request first passes the check of its layer, then gets a player
 * and a volume made from the caller's, layer and master values; the player adds the table volume
 * itself. Music and interface sounds have one player each, effects pick a free one from their
 * pool, and voices alternate between two. The volume setters only store a number: later plays read
 * it, while UpdateAllVolumes brings it to sounds already running.
 */
#include "client/services/sound/SoundManager.h"

#include "client/foundation/ui/Pooling.h"
#include "engine/audio/AudioSettings.h"

// Looks for the manager in three places: the cached reference, the loaded scenes, then the
// template. Returns null only when instantiating fails.
SoundManager* SoundManager::Instance() {
    if (SoundManager* live = s_Instance.Get()) return live;
    SoundManager* manager = engine::FindObjectOfType<SoundManager>();
    if (!manager) {
        // A template already registered under this path is kept.
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        manager = engine::Instantiate<SoundManager>(*engine::Resources::Load(kPREFAB_PATH));
        if (!manager) return nullptr;
    }
    // Cached before Initialize, so a call to Instance during the setup gets this same manager and
    // doesn't make another.
    s_Instance = manager;
    manager->Initialize();
    return manager;
}

void SoundManager::RegisterTemplate() {
    // The player template comes first because the manager's builder loads it by path.
    if (!engine::Resources::HasTemplate(kPLAYER_PREFAB_PATH))
        engine::Resources::RegisterTemplate(kPLAYER_PREFAB_PATH, [](engine::SceneObject& root) {
            root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
            root.AddComponent<SoundPlayer>();
        });
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        root.AddComponent<SoundManager>()->m_SoundPlayerPrefab = Pooling::LoadTemplate(kPLAYER_PREFAB_PATH, false);
    });
}

void SoundManager::Initialize() {
    // A second run would take another set of players and append it to the pools.
    if (m_IsInit) return;
    m_IsInit = true;
    // The topmost parent is the object kept across scene loads, and the manager stays alive as
    // part of its hierarchy.
    engine::SceneObject* root = GetSceneObject();
    while (engine::SceneObject* parent = root->ParentObject()) root = parent;
    engine::SceneObject::DontDestroyOnLoad(root);

    // Direction isn't in the starting set, so IsLayerEnabled answers false for it until SetLayer
    // or SetOnlyLayer adds it.
    m_EnabledLayers = {kSoundLayer::BGM, kSoundLayer::Ingame, kSoundLayer::UI, kSoundLayer::CharVoice};
    Pooling::Instance()->Create<SoundPlayer>(m_SoundPlayerPrefab, sfxPoolSize + 2);

    m_BgmPlayer = TakePlayer("BgmSoundPlayer", kSoundLayer::BGM, kSoundType::BGM);
    m_UIPlayer = TakePlayer("uiSoundPlayer", kSoundLayer::UI, kSoundType::UI);
    for (int i = 0; i < sfxPoolSize; ++i)
        if (SoundPlayer* p = TakePlayer("sfxSoundPlayer", kSoundLayer::Ingame, kSoundType::Effect)) m_SfxPool.emplace_back(p);
    // Story effects get their own players but share the Ingame layer with ordinary effects, so
    // switching that layer affects both.
    for (int i = 0; i < storyEffectPoolSize; ++i)
        if (SoundPlayer* p = TakePlayer("storySfx SoundPlayer", kSoundLayer::Ingame, kSoundType::StoryEffect))
            m_StoryEffectPool.emplace_back(p);
    for (auto& slot : m_CVBuffers) slot = TakePlayer("characterVoice", kSoundLayer::CharVoice, kSoundType::CharVoice);
}

SoundPlayer* SoundManager::TakePlayer(const char* name, kSoundLayer layer, kSoundType type) {
    SoundPlayer* player = Pooling::Instance()->Pop<SoundPlayer>(CacheTransform());
    // An empty result leaves the slot null or the pool shorter; the play methods check for that.
    if (!player) return nullptr;
    player->GetSceneObject()->SetName(name);
    player->SetLayer(layer);
    player->SetType(type);
    return player;
}

float SoundManager::PlayVolume(float layerVolume, std::optional<float> volume) const {
    // With a layer volume of 0.8 and a master volume of 0.5, a caller's 0.5 gives 0.2, and no
    // caller's volume gives 0.4.
    return volume ? *volume * layerVolume * m_MasterVolume : layerVolume * m_MasterVolume;
}

SoundPlayer* SoundManager::GetAvailablePlayerInPool(const std::vector<engine::Ref<SoundPlayer>>& pool) {
    SoundPlayer* first = nullptr;
    for (const auto& ref : pool) {
        SoundPlayer* p = ref.Get();
        // Players that no longer exist are passed over, so the result is null only when the pool
        // has no live player.
        if (!p) continue;
        if (!first) first = p;
        // A fading player counts as busy even when silent, since its sequence may be about to
        // start or stop a sound.
        if (!p->IsPlaying() && !p->IsFading()) return p;
    }
    // With every player busy, the first live one gives up its sound to the new request.
    if (first) first->Stop();
    return first;
}

void SoundManager::PlayBGM(int key, bool isBundleClip, std::optional<float> volume, float delay) {
    // A request on a disabled layer is dropped, not played silently, so enabling the layer later
    // doesn't bring it back.
    if (!IsLayerEnabled(kSoundLayer::BGM) || !m_BgmPlayer) return;
    // Music is started as a loop here, whatever the caller wants.
    m_BgmPlayer->Play(key, PlayVolume(m_BGMVolume, volume), true, isBundleClip, kBUNDLE::BGM, delay);
}

void SoundManager::PlayBGMWithFade(int key, bool isBundleClip, std::optional<float> volume, float fadeTime) {
    if (!IsLayerEnabled(kSoundLayer::BGM) || !m_BgmPlayer) return;
    m_BgmPlayer->PlayWithFade(key, PlayVolume(m_BGMVolume, volume), true, fadeTime, isBundleClip, kBUNDLE::BGM);
}

void SoundManager::StopBGM() {
    if (m_BgmPlayer) m_BgmPlayer->Stop();
}

void SoundManager::StopBGMWithFade(float fadeTime) {
    if (m_BgmPlayer) m_BgmPlayer->StopWithFade(fadeTime);
}

void SoundManager::PlayEffect(int key, bool isBundleClip, bool loop, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::Ingame)) return;
    if (SoundPlayer* p = GetAvailablePlayerInPool(m_SfxPool))
        p->Play(key, PlayVolume(m_SFXVolume, volume), loop, isBundleClip, kBUNDLE::SFX, 0.0f);
}

void SoundManager::PlayEffectSkill(int key, float speed, bool isBundleClip, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::Ingame)) return;
    if (SoundPlayer* p = GetAvailablePlayerInPool(m_SfxPool))
        p->Play(key, PlayVolume(m_SFXVolume, volume), speed, isBundleClip, kBUNDLE::SFX);
}

void SoundManager::PlayUI(int key, bool isBundleClip, bool loop, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::UI) || !m_UIPlayer) return;
    // The interface has a single player, so a new sound replaces the clip of the one before.
    m_UIPlayer->Play(key, PlayVolume(m_UIVolume, volume), loop, isBundleClip, kBUNDLE::SFX, 0.0f);
}

void SoundManager::PlayBGM(const std::string& path, bool, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::BGM) || !m_BgmPlayer) return;
    // The player's path overload uses no sound table, so this product is the final volume.
    m_BgmPlayer->Play(path, PlayVolume(m_BGMVolume, volume), true);
}

void SoundManager::PlayEffect(const std::string& path, bool loop, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::Ingame)) return;
    if (SoundPlayer* p = GetAvailablePlayerInPool(m_SfxPool)) p->Play(path, PlayVolume(m_SFXVolume, volume), loop);
}

void SoundManager::PlayStoryEffect(int key, bool isBundleClip, bool loop, std::optional<float> volume) {
    if (!IsLayerEnabled(kSoundLayer::Ingame)) return;
    // A looping effect is tracked by its id, and while the id is listed another looping request
    // for it is ignored. One-shot requests aren't tracked and may overlap.
    if (loop && m_LoopStoryEffects.contains(key)) return;
    SoundPlayer* p = GetAvailablePlayerInPool(m_StoryEffectPool);
    if (!p) return;
    p->StopFading();
    float v = PlayVolume(m_SFXVolume, volume);
    if (loop) {
        m_LoopStoryEffects[key] = p;
        p->PlayWithFade(key, v, true, 1.0f, isBundleClip, kBUNDLE::SFX);
    } else {
        p->Play(key, v, false, isBundleClip, kBUNDLE::SFX, 0.0f);
    }
}

void SoundManager::StopStoryEffectWithFade(int key, float fadeTime) {
    auto it = m_LoopStoryEffects.find(key);
    if (it == m_LoopStoryEffects.end()) return;
    if (SoundPlayer* p = it->second.Get()) p->StopWithFade(fadeTime);
    // The entry goes even if its player is gone, which lets the same id be started as a loop
    // again.
    m_LoopStoryEffects.erase(it);
}

void SoundManager::StopAllStoryEffectWithFade(kSTORY_SFX sfx, float fadeTime) {
    // The values are bits: All is 6, which is 2 | 4, so both branches run.
    int flags = static_cast<int>(sfx);
    if (flags & static_cast<int>(kSTORY_SFX::Once))
        for (const auto& ref : m_StoryEffectPool)
            if (SoundPlayer* p = ref.Get(); p && p->IsPlaying() && !p->IsLooping()) {
                p->StopFading();
                p->StopWithFade(fadeTime);
            }
    if (flags & static_cast<int>(kSTORY_SFX::Loop)) {
        // StopStoryEffectWithFade erases from the map, so the keys are copied first to keep the
        // iteration valid.
        std::vector<int> keys;
        for (const auto& [key, player] : m_LoopStoryEffects) keys.push_back(key);
        for (int key : keys) StopStoryEffectWithFade(key, fadeTime);
    }
}

void SoundManager::PlayCV(int key, std::optional<float> volume) {
    if (key == 0 || !IsLayerEnabled(kSoundLayer::CharVoice)) return;
    if (SoundPlayer* current = m_CVBuffers[m_CVBufferIndex].Get()) current->StopWithFade(0.5f);
    // The index starts at 1, so the first voice plays on slot 0, the second on slot 1 and the
    // third on slot 0 again. The old voice fades for half a second under the new one.
    m_CVBufferIndex = m_CVBufferIndex == 1 ? 0 : 1;
    if (SoundPlayer* next = m_CVBuffers[m_CVBufferIndex].Get()) {
        // This player may still be fading out from an earlier voice. Play doesn't end a fade, so
        // without this the old fade's final Stop would cut off the new voice.
        next->StopFading();
        next->Play(key, PlayVolume(m_VoiceVolume, volume), false, true, kBUNDLE::CV, 0.0f);
    }
}

void SoundManager::StopCV() {
    // The other slot needs no call, because PlayCV began its fade when it switched away.
    if (SoundPlayer* current = m_CVBuffers[m_CVBufferIndex].Get()) current->StopWithFade(0.5f);
}

void SoundManager::StopAllCV() {
    for (const auto& ref : m_CVBuffers)
        if (SoundPlayer* p = ref.Get()) {
            p->StopFading();
            p->StopWithFade(0.5f);
        }
}

bool SoundManager::IsPlayingCV() const {
    for (const auto& ref : m_CVBuffers)
        if (ref && ref->IsPlaying()) return true;
    return false;
}

void SoundManager::StopAllEffect() {
    for (const auto& ref : m_SfxPool)
        if (ref) ref->Stop();
    for (const auto& ref : m_StoryEffectPool)
        if (ref) ref->Stop();
}

void SoundManager::StopUI() {
    if (m_UIPlayer) m_UIPlayer->Stop();
}

void SoundManager::StopAll() {
    StopBGM();
    StopUI();
    StopAllEffect();
}

// Disabling a layer sets its running music, interface or effect players to volume 0 without
// stopping them, so they can be heard again from their current position once it is enabled. Voices
// that are already playing keep their volume.
void SoundManager::SetLayer(kSoundLayer layer, bool enable) {
    if (enable)
        m_EnabledLayers.insert(layer);
    else
        m_EnabledLayers.erase(layer);
    UpdateAllVolumes();
}

void SoundManager::SetOnlyLayer(kSoundLayer layer) {
    m_EnabledLayers = {layer};
    UpdateAllVolumes();
}

void SoundManager::UpdateAllVolumes() {
    if (m_BgmPlayer) m_BgmPlayer->SetVolume(IsLayerEnabled(kSoundLayer::BGM) ? m_MasterVolume * m_BGMVolume : 0.0f);
    if (m_UIPlayer) m_UIPlayer->SetVolume(IsLayerEnabled(kSoundLayer::UI) ? m_MasterVolume * m_UIVolume : 0.0f);
    for (const auto* pool : {&m_SfxPool, &m_StoryEffectPool})
        for (const auto& ref : *pool)
            if (SoundPlayer* p = ref.Get()) p->SetVolume(IsLayerEnabled(p->Layer()) ? m_MasterVolume * m_SFXVolume : 0.0f);
}

bool SoundManager::TryGetPlayingInfo(kSoundLayer layer, float& playback, float& time) const {
    // Cleared before the checks, so the caller reads zeros whenever the result is false.
    playback = 0;
    time = 0;
    if (layer != kSoundLayer::BGM || !m_BgmPlayer) return false;
    return m_BgmPlayer->TryGetPlayingInfo(playback, time);
}

std::shared_ptr<engine::AudioClip> SoundManager::GetBGMAudioClip() const {
    return m_BgmPlayer ? m_BgmPlayer->GetAudioClip() : nullptr;
}

bool SoundManager::IsPlayingBGM() const { return m_BgmPlayer && m_BgmPlayer->IsPlaying(); }

// Music started by path has key 0 and so doesn't match a table id other than 0.
bool SoundManager::IsPlayingBGM(int key) const { return IsPlayingBGM() && m_BgmPlayer->GetKey() == key; }

std::vector<SoundPlayer*> SoundManager::AllPlayers() const {
    std::vector<SoundPlayer*> all;
    auto add = [&](const engine::Ref<SoundPlayer>& ref) {
        if (ref) all.push_back(ref.Get());
    };
    add(m_BgmPlayer);
    add(m_UIPlayer);
    for (const auto& ref : m_SfxPool) add(ref);
    for (const auto& ref : m_StoryEffectPool) add(ref);
    for (const auto& ref : m_CVBuffers) add(ref);
    return all;
}

void SoundManager::OnApplicationFocus(bool focus) {
    if (!focus) {
        // Pause stores each player's position, which Resume needs below.
        for (SoundPlayer* p : AllPlayers()) p->Pause();
        return;
    }
    engine::AudioSettings::Reset(engine::AudioSettings::GetConfiguration());
    // Resuming follows the audio reset, so each saved position is applied to the source after its
    // reconfiguration.
    for (SoundPlayer* p : AllPlayers()) p->Resume();
}
