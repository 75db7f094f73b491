/*
 * Keeps the start configuration and the tracked events in one process-wide state, which Start
 * opens, TrackEvent adds to and Reset empties.
 */
#include "platform/attribution/AttributionSDK.h"

#include "engine/core/Time.h"

namespace platform {

namespace {

struct State {
    std::optional<AttributionSDK::Config> Config;
    std::vector<AttributionSDK::Tracked> Tracked;
};

State& Sdk() {
    static State state;
    return state;
}

} // namespace

void AttributionSDK::Start(const Config& config) {
    // The first configuration wins: a further Start changes nothing until Reset.
    if (!Sdk().Config) Sdk().Config = config;
}

bool AttributionSDK::IsStarted() { return Sdk().Config.has_value(); }

const std::optional<AttributionSDK::Config>& AttributionSDK::StartedWith() { return Sdk().Config; }

void AttributionSDK::TrackEvent(const Event& event) {
    // An event with an empty token is dropped too, even after the start.
    if (!IsStarted() || event.Token.empty()) return;
    Sdk().Tracked.push_back({event, engine::Time::FrameCount()});
}

const std::vector<AttributionSDK::Tracked>& AttributionSDK::Recorded() { return Sdk().Tracked; }

void AttributionSDK::Reset() { Sdk() = State{}; }

} // namespace platform
