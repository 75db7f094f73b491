#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace server {

// How far the bytes of one HTTP/1.1 request go, read as they arrive: the
// request line and headers up to their blank line, then the body by its
// Content-Length or its chunks. Each Feed looks only at the bytes it has not
// seen, so a request that arrives a byte at a time costs no more than one
// that arrives at once.
class RequestFraming {
public:
    enum class kSTATE {
        // More bytes are needed.
        Partial,
        // The request is all there; nothing the HTTP library reads is missing.
        Whole,
        // The bytes already break a bound or the grammar: the HTTP library
        // refuses them without reading more (a body too large, a bad chunk).
        Refusable,
    };
    RequestFraming(size_t mostHeaderBytes, size_t mostBodyBytes) : m_MostHeaderBytes(mostHeaderBytes), m_MostBodyBytes(mostBodyBytes) {}

    // `bytes` is everything received so far (the last call's and more).
    kSTATE Feed(std::string_view bytes);
    // Whether the request asks for "100 Continue" before it sends its body,
    // once its headers are read.
    bool ExpectsContinue() const { return m_ExpectsContinue; }
    // Whether the headers are read and a body is still to come.
    bool AwaitsBody() const { return m_HeadEnd != 0 && m_State == kSTATE::Partial; }

private:
    kSTATE ReadHead(std::string_view bytes);
    kSTATE ReadChunks(std::string_view bytes);

    size_t m_MostHeaderBytes, m_MostBodyBytes;
    kSTATE m_State = kSTATE::Partial;
    // Where the search for the blank line goes on; past it once found.
    size_t m_Scanned = 0;
    size_t m_HeadEnd = 0;
    bool m_Chunked = false;
    bool m_ExpectsContinue = false;
    size_t m_BodyLength = 0;
    // Chunked: where the next chunk's size line starts, and the body so far.
    size_t m_ChunkAt = 0;
    size_t m_ChunkedBody = 0;
    bool m_LastChunk = false;
};

// Reads the requests of every connection on one thread until each is whole,
// so that a connection that sends its request slowly holds no thread that
// carries requests out, and delays no complete one. A whole request goes to
// `ready` with its bytes and its socket; so does one that breaks a bound
// (the HTTP library answers it), one whose client stopped sending, and one
// still partial at its deadline (the library answers with an error). One
// that sent nothing is closed. Past `MostConnections` or `MostBytes` held, the
// oldest connection still being read is closed.
class RequestReader {
public:
    struct Limits {
        std::chrono::milliseconds Deadline{10000};
        // A connection silent this long is treated as at its deadline.
        std::chrono::milliseconds Idle{5000};
        size_t MostHeaderBytes = size_t(64) << 10;
        size_t MostBodyBytes = size_t(1) << 20;
        size_t MostConnections = 4096;
        size_t MostBytes = size_t(256) << 20;
    };
    struct Request {
        int Socket = -1;
        std::string Bytes;
        // The reader answered "100 Continue" already.
        bool Continued = false;
        // The client shut its side after these bytes: a body without a
        // length ends here. Otherwise the bytes end where reading stopped.
        bool Ended = false;
    };
    using Ready = std::function<void(Request)>;

    RequestReader();
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // False when the system refuses the reader its event queue or thread.
    bool Start(Limits limits, Ready ready);
    // Takes a connection's socket over; called from the accepting thread.
    void Add(int socket);
    // Closes every connection still being read, and stops.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace server
