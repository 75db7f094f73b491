/*
 * Keeps one program-wide map from track kind to clip factory, and resolves a clip's references
 * through its director.
 */
#include "engine/timeline/PlayableBehaviour.h"

#include <map>

#include "engine/timeline/PlayableDirector.h"

namespace engine {

namespace {
std::map<std::string, TimelineTrackKinds::ClipFactory, std::less<>>& Kinds() {
    // Built on first use, so registration during static initialisation finds it ready.
    static std::map<std::string, TimelineTrackKinds::ClipFactory, std::less<>> kinds;
    return kinds;
}
} // namespace

Object* ClipCreateContext::Resolve(std::string_view referenceName) const { return Director.GetReferenceValue(referenceName); }

void TimelineTrackKinds::Register(std::string kind, ClipFactory factory) {
    Kinds().insert_or_assign(std::move(kind), std::move(factory));
}

void TimelineTrackKinds::Unregister(std::string_view kind) {
    auto it = Kinds().find(kind);
    if (it != Kinds().end()) Kinds().erase(it);
}

const TimelineTrackKinds::ClipFactory* TimelineTrackKinds::Find(std::string_view kind) {
    auto it = Kinds().find(kind);
    // The pointer outlasts other registrations, as map nodes do not move, but not Unregister of
    // this kind.
    return it == Kinds().end() ? nullptr : &it->second;
}

} // namespace engine
