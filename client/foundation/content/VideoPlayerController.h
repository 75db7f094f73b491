#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"

// Sets a video player's source when it starts and hides the video after its single run.
class VideoPlayerController : public engine::Behaviour {
public:
    enum class VideoUsing { VideoClipAsset = 0, LoadFromStreamingAsset = 1, LoadFromResources = 2 };

    engine::Ref<engine::VideoPlayer> videoPlayer;
    // The object showing the video.
    engine::Ref<engine::SceneObject> RawImage;
    VideoUsing VideoLoadOption = VideoUsing::VideoClipAsset;
    std::string VideoPath;

    // Files shipped beside the built-in resources, in their "StreamingAssets" folder.
    static std::string StreamingAssetsPath();

    void OnVideoEnd(engine::VideoPlayer* player);

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
