#pragma once
// Opening a pack from outside bytes and loading every asset of it as every
// type a loader is registered for.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPack.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/spine/SkeletonData.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/video/VideoClip.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

inline void RegisterLoaders() {
    static const bool registered = [] {
        engine::AudioClip::RegisterAssetLoader();
        engine::VideoClip::RegisterAssetLoader();
        engine::RegisterTimelineAssetLoaders();
        engine::spine::RegisterSpineAssetLoaders();
        return true;
    }();
    (void)registered;
}

// Every name the pack lists, loaded as every asset type; the same asset twice gives the same object.
inline void LoadEverything(engine::AssetPack& pack) {
    for (const std::string& name : pack.GetAllAssetNames()) {
        fuzz::Check(pack.Contains(name), "a listed asset is not contained", name);
        (void)pack.KindOf(name);
        auto text = pack.LoadAsset<engine::TextAsset>(name);
        if (text) fuzz::Check(pack.LoadAsset<engine::TextAsset>(name) == text, "a second load gave another object", name);
        (void)pack.LoadAsset<engine::JsonAsset>(name);
        (void)pack.LoadAsset<engine::Texture2D>(name);
        (void)pack.LoadAssetWithSubAssets<engine::Sprite>(name);
        (void)pack.LoadAsset<engine::Sprite>(name);
        (void)pack.LoadAsset<engine::SpriteAtlas>(name);
        (void)pack.LoadAsset<engine::AudioClip>(name);
        (void)pack.LoadAsset<engine::VideoClip>(name);
        (void)pack.LoadAsset<engine::spine::SkeletonData>(name);
        (void)pack.LoadAsset<engine::TimelineAsset>(name);
    }
    (void)pack.LoadAllAssets<engine::Sprite>();
    if (const engine::PackManifest* manifest = pack.Manifest()) (void)manifest->GetAllPackNames();
    pack.Unload(true);
}

} // namespace fuzz
