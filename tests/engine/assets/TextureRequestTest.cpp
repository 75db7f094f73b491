/*
 * Drives texture downloads without a network by replacing the fetcher that TextureRequest calls. A
 * test installs a fetcher, calls Get, and then inspects the returned request: done or not, a
 * texture or an error text. The fetcher is shared static state, so the fixture clears it after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureRequest.h"

using engine::TextureRequest;

namespace {

// Answers every fetch at once with the given result.
class TextureRequestTest : public ::testing::Test {
protected:
    // One test installs a fetcher that refers to its own local variables; left in place, it would
    // point at dead stack memory.
    void TearDown() override { TextureRequest::SetFetcher(nullptr); }
    static void AnswerWith(TextureRequest::FetchResult result) {
        // The result is captured by value because the fetcher runs after AnswerWith has returned.
        // It calls done before returning, so the request is already complete when Get hands it
        // back.
        TextureRequest::SetFetcher([result](const std::string&, std::function<void(TextureRequest::FetchResult)> done) { done(result); });
    }
};

TEST_F(TextureRequestTest, APngAnswerBecomesATextureAndEveryOtherOutcomeAnError) {
    const engine::RgbaImage image{2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 255)};
    const auto png = *engine::PngCodec::Encode(image.Width, image.Height, image.Rgba);
    AnswerWith({true, 200, std::string(png.begin(), png.end()), ""});
    auto ok = TextureRequest::Get("https://cdn.test/event/banner.png");
    ASSERT_TRUE(ok->IsDone());
    ASSERT_TRUE(ok->Succeeded()) << ok->Error();
    EXPECT_EQ(ok->Texture()->Width(), 2);
    EXPECT_EQ(ok->Texture()->Height(), 3);
    EXPECT_EQ(ok->Texture()->Pixels().Rgba, image.Rgba);

    // The three cases fail at successive stages: the transport, the status, then the decoding. The
    // 500 answer carries a valid PNG, which proves that the status is judged before the body.
    const struct {
        const char* Name;
        TextureRequest::FetchResult Result;
        const char* Error;
    } failures[] = {
        {"no answer", {false, 0, "", "connection refused"}, "connection refused"},
        {"a server fault", {true, 500, std::string(png.begin(), png.end()), ""}, "HTTP 500"},
        {"not a picture", {true, 200, "<html></html>", ""}, "not a PNG file"},
    };
    for (const auto& f : failures) {
        AnswerWith(f.Result);
        auto request = TextureRequest::Get("https://cdn.test/x.png");
        EXPECT_TRUE(request->IsDone()) << f.Name;
        EXPECT_FALSE(request->Succeeded()) << f.Name;
        EXPECT_EQ(request->Texture(), nullptr) << f.Name;
        EXPECT_EQ(request->Error(), f.Error) << f.Name;
    }
    TextureRequest::SetFetcher(nullptr);
    EXPECT_FALSE(TextureRequest::Get("https://cdn.test/x.png")->Succeeded()) << "without an HTTP client nothing is fetched";
}

TEST_F(TextureRequestTest, ALateAnswerCompletesTheRequestOnce) {
    std::function<void(TextureRequest::FetchResult)> pending;
    // Storing the callback instead of calling it leaves the request open until the test chooses to
    // answer.
    TextureRequest::SetFetcher([&](const std::string&, std::function<void(TextureRequest::FetchResult)> done) { pending = std::move(done); });
    auto request = TextureRequest::Get("https://cdn.test/late.png");
    EXPECT_FALSE(request->IsDone());
    pending({true, 404, "", ""});
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "HTTP 404");
    // This answer has a different status and an empty body, so handling it would replace the 404
    // text.
    pending({true, 200, "", ""});
    EXPECT_EQ(request->Error(), "HTTP 404") << "a second answer changes nothing";
}

} // namespace
