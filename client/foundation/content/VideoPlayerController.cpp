/*
 * Gives a video player its source at start, from a built-in description, a streaming file or the
 * clip it already has, and hides the video once it reaches its end. A missing player makes Start
 * do nothing at all.
 */
#include "client/foundation/content/VideoPlayerController.h"

#include <filesystem>
#include <memory>

#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoClip.h"

namespace {
// A built-in video is its description in JSON: {"length", "width", "height", "frameRate"?}.
std::shared_ptr<engine::VideoClip> ReadBuiltInVideoClip(const engine::AssetBytes& bytes, std::string& error) {
    // Broken JSON does not throw here; it gives a value that is not an object, so the number
    // checks fail and the error is set.
    auto doc = nlohmann::json::parse(bytes.Text(), nullptr, false);
    auto number = [&](const char* key) { return doc.is_object() && doc.contains(key) && doc[key].is_number(); };
    if (!number("length") || !number("width") || !number("height")) {
        error = "a video clip description needs 'length', 'width' and 'height'";
        return nullptr;
    }
    return std::make_shared<engine::VideoClip>(std::string(bytes.Name), doc["length"].get<double>(), doc["width"].get<int>(),
                                               doc["height"].get<int>(), std::string(bytes.Path),
                                               number("frameRate") ? doc["frameRate"].get<double>() : 30.0);
}
} // namespace

std::string VideoPlayerController::StreamingAssetsPath() {
    return (std::filesystem::path(engine::Resources::ResourceRoot()) / "StreamingAssets").string();
}

void VideoPlayerController::Start() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    switch (VideoLoadOption) {
    case VideoUsing::LoadFromResources: {
        // The loader must be registered before LoadResource asks for one; the static keeps this to
        // one registration however many controllers start.
        static const bool registered =
            (engine::AssetLoaders::Register<engine::VideoClip>(engine::kASSET_KIND::Json, &ReadBuiltInVideoClip), true);
        (void)registered;
        player->SetClip(ResourceManager::LoadResource<engine::VideoClip>(VideoPath));
        break;
    }
    case VideoUsing::LoadFromStreamingAsset:
        player->SetUrl((std::filesystem::path(StreamingAssetsPath()) / VideoPath).string());
        break;
    // The player keeps the clip it was set up with.
    case VideoUsing::VideoClipAsset:
        break;
    }
    // The handler holds a reference it can test, not a bare this, because the event may be raised
    // after the controller has gone.
    engine::Ref<VideoPlayerController> self = this;
    player->LoopPointReached.Add(this, [self](engine::VideoPlayer* p) {
        if (self) self->OnVideoEnd(p);
    });
}

void VideoPlayerController::OnVideoEnd(engine::VideoPlayer* player) {
    if (player) player->GetSceneObject()->SetActive(false);
    if (RawImage) RawImage->SetActive(false);
}
