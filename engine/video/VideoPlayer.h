#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace engine {

class RawImage;

enum class kVIDEO_SOURCE { VideoClip, Url };

// Plays a video in the game's mind: preparation, position, the end of the video.
//
// Prepare() finishes at the start of the next frame (PrepareCompleted). Play() on an unprepared
// player prepares first and starts playing in that same frame (Started). Playback runs on
// unscaled time times the playback speed. LoopPointReached is raised every time the end is
// reached: once for a video that does not loop (it then stops, holding its last frame), and at
// every wrap for a looping one, several times when one frame covers several lengths (a looping
// video of length 0 ends once and stops).
//
// A URL names a file (an optional "file://" is dropped). Its length and size come from a
// description beside it, "<file>.meta" ({"length", "width", "height"}), as for packed clips;
// without one the video has length 0 and ends as soon as it starts. A missing clip or file
// raises ErrorReceived, logs and leaves the player unprepared.
//
// Disabling the player or deactivating its object stops it.
class VideoPlayer : public Behaviour {
public:
    kVIDEO_SOURCE Source() const { return m_Source; }
    void SetSource(kVIDEO_SOURCE source);
    const std::shared_ptr<VideoClip>& Clip() const { return m_Clip; }
    // Also switches the source to the clip. A different clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::string& Url() const { return m_Url; }
    // Also switches the source to the URL. A different URL stops the player.
    void SetUrl(std::string url);

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }
    // The UI picture showing the video.
    const Ref<RawImage>& TargetRawImage() const { return m_TargetRawImage; }
    void SetTargetRawImage(Ref<RawImage> image) { m_TargetRawImage = std::move(image); }

    bool PlayOnAwake() const { return m_PlayOnAwake; }
    // Plays whenever the player is enabled (default on).
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    float PlaybackSpeed() const { return m_Speed; }
    void SetPlaybackSpeed(float speed);  // clamped to [0, 10]

    bool IsPrepared() const { return m_Prepared; }
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Paused; }
    // Seconds. Setting clamps to [0, length] once prepared.
    double Time() const { return m_Time; }
    void SetTime(double seconds);
    // Known once prepared; 0 before.
    double Length() const { return m_Prepared ? m_Length : 0.0; }
    int Width() const { return m_Prepared ? m_Width : 0; }
    int Height() const { return m_Prepared ? m_Height : 0; }
    double FrameRate() const { return m_FrameRate; }
    long Frame() const;
    long FrameCount() const;

    void Prepare();
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();

    Event<VideoPlayer*> PrepareCompleted;
    Event<VideoPlayer*> Started;
    Event<VideoPlayer*> LoopPointReached;
    Event<VideoPlayer*, const std::string&> ErrorReceived;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void TickOne(VideoPlayer& player);
    void Tick(double seconds);
    bool Resolve(std::string& error);
    void BeginPlayback();

    kVIDEO_SOURCE m_Source = kVIDEO_SOURCE::VideoClip;
    std::shared_ptr<VideoClip> m_Clip;
    std::string m_Url;
    std::shared_ptr<RenderTexture> m_TargetTexture;
    Ref<RawImage> m_TargetRawImage;
    bool m_PlayOnAwake = true;
    bool m_Looping = false;
    float m_Speed = 1;

    bool m_Preparing = false;
    bool m_Prepared = false;
    bool m_PlayRequested = false;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_AtEnd = false;
    double m_Time = 0;
    double m_Length = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_FrameRate = 30;
};

} // namespace engine
