/*
 * Checks how RequestFraming decides from the bytes received so far whether an HTTP request is
 * still partial, is whole, or can already be refused. Feed is given everything from the first byte
 * each time, not just what is new. The table covers bodies by length and by chunks and both size
 * bounds; the second test follows a client that waits for leave to send its body.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/RequestReader.h"

namespace {

using server::RequestFraming;
using kSTATE = RequestFraming::kSTATE;

// Small bounds, so that short texts can pass them. The body bound of 64 is passed by a
// Content-Length of 65 and by a chunk size of 41, which is hexadecimal for 65.
constexpr size_t kMOST_HEADERS = 256;
constexpr size_t kMOST_BODY = 64;

// Fed all at once and again a byte at a time: the same end, and every prefix
// of a whole request partial, so that it goes on no sooner than its last byte.
TEST(RequestFramingTest, ARequestIsWholeAtItsLastByteAndNoSooner) {
    struct Case {
        const char* Name;
        std::string Bytes;
        kSTATE End;
    };
    // Ends after a header line without the blank line, so each case can add its own headers and
    // then close them.
    const std::string post = "POST /api/v1/x HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Chunk sizes are hexadecimal and may carry an extension: `a;x=1` announces ten bytes. An
    // oversized chunk or length is refusable from its announcement, before any of the body is
    // there.
    const Case cases[] = {
        {"a GET ends with its headers", "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9\r\n\r\n", kSTATE::Whole},
        {"headers without their blank line", "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n", kSTATE::Partial},
        {"a body of its length", post + "content-length: 5\r\n\r\nabcde", kSTATE::Whole},
        {"a body short of its length", post + "Content-Length:  5 \r\n\r\nabcd", kSTATE::Partial},
        {"an empty body", post + "Content-Length: 0\r\n\r\n", kSTATE::Whole},
        {"the first length counts", post + "Content-Length: 2\r\nContent-Length: 9\r\n\r\nab", kSTATE::Whole},
        {"chunks to the last", post + "Transfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\na;x=1\r\n0123456789\r\n0\r\n\r\n", kSTATE::Whole},
        {"chunks without their end", post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n", kSTATE::Partial},
        {"a chunk size that is no number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n", kSTATE::Refusable},
        {"a chunk not ended by its line end", post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", kSTATE::Refusable},
        {"chunks past the body bound", post + "Transfer-Encoding: chunked\r\n\r\n41\r\n", kSTATE::Refusable},
        {"a length past the body bound", post + "Content-Length: 65\r\n\r\n", kSTATE::Refusable},
        {"headers past their bound", "GET /x HTTP/1.1\r\nX-Long: " + std::string(kMOST_HEADERS, 'x'), kSTATE::Refusable},
        {"a body without a length runs to the client's end", post + "\r\nabc", kSTATE::Partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RequestFraming whole(kMOST_HEADERS, kMOST_BODY);
        EXPECT_EQ(whole.Feed(c.Bytes), c.End);
        RequestFraming trickled(kMOST_HEADERS, kMOST_BODY);
        kSTATE state = kSTATE::Partial;
        // Counts the bytes fed until the state leaves Partial. A refusal may come before the last
        // byte, so the count is compared with the full size for whole requests only.
        size_t at = 0;
        while (at < c.Bytes.size() && state == kSTATE::Partial) state = trickled.Feed(std::string_view(c.Bytes).substr(0, ++at));
        EXPECT_EQ(state, c.End);
        if (c.End == kSTATE::Whole) {
            EXPECT_EQ(at, c.Bytes.size()) << "whole before its last byte";
        }
    }
}

TEST(RequestFramingTest, ABodyAskedForWithContinueIsAwaitedAfterTheHeaders) {
    RequestFraming framing(kMOST_HEADERS, kMOST_BODY);
    const std::string head = "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n";
    // One byte short of the blank line's end the headers are not complete, so no body is awaited
    // yet. The next byte turns that round while the state stays Partial.
    EXPECT_EQ(framing.Feed(head.substr(0, head.size() - 1)), kSTATE::Partial);
    EXPECT_FALSE(framing.AwaitsBody());
    EXPECT_EQ(framing.Feed(head), kSTATE::Partial);
    EXPECT_TRUE(framing.AwaitsBody());
    EXPECT_TRUE(framing.ExpectsContinue());
    EXPECT_EQ(framing.Feed(head + "abc"), kSTATE::Whole);
    EXPECT_FALSE(framing.AwaitsBody());

    RequestFraming plain(kMOST_HEADERS, kMOST_BODY);
    EXPECT_EQ(plain.Feed("POST /x HTTP/1.1\r\nContent-Length: 3\r\n\r\n"), kSTATE::Partial);
    EXPECT_FALSE(plain.ExpectsContinue());
}

} // namespace
