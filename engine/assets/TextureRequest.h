#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/PngCodec.h"

namespace engine {

// A texture that holds its pixels: downloaded or decoded at run time, not from a pack.
class LoadedTexture2D : public Texture2D {
public:
    LoadedTexture2D(std::string name, RgbaImage pixels)
        : Texture2D(std::move(name), pixels.Width, pixels.Height), m_Pixels(std::move(pixels)) {}
    const RgbaImage& Pixels() const { return m_Pixels; }

private:
    RgbaImage m_Pixels;
};

// An HTTP GET of an image link that yields a texture. The engine has no HTTP
// client of its own: the layer that has one installs the fetch (SetFetcher);
// without it every request fails.
class TextureRequest {
public:
    struct FetchResult {
        // False: no answer at all (connection refused, time-out, cancelled).
        bool Answered = false;
        int Status = 0;
        std::string Body;
        std::string Error;
    };
    // Runs `done` once, on the main thread.
    using Fetcher = std::function<void(const std::string& url, std::function<void(FetchResult)> done)>;
    static void SetFetcher(Fetcher fetcher);

    // Starts the download; the request is done on a later frame (or at once when it cannot start).
    static std::shared_ptr<TextureRequest> Get(const std::string& url);

    bool IsDone() const { return m_IsDone; }
    // A 2xx answer whose body is a PNG.
    bool Succeeded() const { return m_Texture != nullptr; }
    // Why it failed: a connection error, an HTTP status or an undecodable body.
    const std::string& Error() const { return m_Error; }
    std::shared_ptr<LoadedTexture2D> Texture() const { return m_Texture; }

private:
    void Finish(FetchResult result);

    std::string m_Url;
    bool m_IsDone = false;
    std::string m_Error;
    std::shared_ptr<LoadedTexture2D> m_Texture;
};

} // namespace engine
