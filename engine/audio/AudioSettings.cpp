/*
 * Holds the output configuration, the reset count and the change event in one shared state,
 * created at first use. Reset validates first, then stores the configuration, stops the sources
 * and raises the event.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
struct State {
    AudioConfiguration Configuration;
    int ResetCount = 0;
    Event<bool> Changed;
};

State& Get() {
    static State state;
    // Hooked once, on first access. An engine reset only restores this state: it stops no source
    // here and raises no event.
    static const bool hooked = (Engine::AddResetHook([] {
                                    state.Configuration = {};
                                    state.ResetCount = 0;
                                    state.Changed.Clear();
                                }),
                                true);
    (void)hooked;
    return state;
}
} // namespace

AudioConfiguration AudioSettings::GetConfiguration() { return Get().Configuration; }

bool AudioSettings::Reset(const AudioConfiguration& configuration) {
    if (configuration.SampleRate <= 0 || configuration.DspBufferSize <= 0 || configuration.NumRealVoices <= 0 ||
        configuration.NumVirtualVoices <= 0) {
        Log::Error("AudioSettings.Reset: invalid configuration; the output keeps its settings");
        return false;
    }
    State& state = Get();
    state.Configuration = configuration;
    state.ResetCount++;
    for (auto& ref : AudioSource::All())
        if (AudioSource* s = ref.Get()) s->Stop();
    // Raised last, so handlers see the new configuration and count, and a source they restart is
    // not stopped again by the loop above.
    state.Changed.Invoke(false);
    return true;
}

int AudioSettings::ResetCount() { return Get().ResetCount; }

Event<bool>& AudioSettings::OnAudioConfigurationChanged() { return Get().Changed; }

} // namespace engine
