/*
 * Turns an HTTP answer into a texture. Get hands the link to the one process-wide fetcher, whose
 * callback brings the answer to Finish; that either decodes the body into a texture or leaves a
 * reason in m_Error.
 */
#include "engine/assets/TextureRequest.h"

namespace engine {
namespace {
TextureRequest::Fetcher& InstalledFetcher() {
    static TextureRequest::Fetcher fetcher;
    return fetcher;
}
} // namespace

void TextureRequest::SetFetcher(Fetcher fetcher) { InstalledFetcher() = std::move(fetcher); }

std::shared_ptr<TextureRequest> TextureRequest::Get(const std::string& url) {
    auto request = std::make_shared<TextureRequest>();
    request->m_Url = url;
    const Fetcher& fetcher = InstalledFetcher();
    if (!fetcher) {
        request->Finish({false, 0, {}, "no HTTP client is installed"});
        return request;
    }
    // The callback holds its own shared pointer, so the request outlives a caller that lets go
    // early.
    fetcher(url, [request](FetchResult result) { request->Finish(std::move(result)); });
    return request;
}

void TextureRequest::Finish(FetchResult result) {
    // The first answer settles the request; a later one is ignored.
    if (m_IsDone) return;
    m_IsDone = true;
    if (!result.Answered) {
        m_Error = result.Error.empty() ? "connection error" : result.Error;
        return;
    }
    if (result.Status < 200 || result.Status > 299) {
        m_Error = "HTTP " + std::to_string(result.Status);
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.Body.data());
    std::optional<RgbaImage> image = PngCodec::Decode({bytes, result.Body.size()}, &m_Error);
    if (!image) return;
    m_Error.clear();
    // "img/cat.png" names the texture "cat.png".
    const size_t slash = m_Url.find_last_of('/');
    m_Texture = std::make_shared<LoadedTexture2D>(slash == std::string::npos ? m_Url : m_Url.substr(slash + 1), std::move(*image));
}

} // namespace engine
