/*
 * Collects HTTP requests from many sockets on one epoll thread, and hands each on once it is
 * whole, refusable, ended by the client or timed out. Add queues a socket and wakes the thread,
 * which takes it over, reads without blocking and lets RequestFraming judge after every read
 * whether the request is complete. The framing finds the end of the headers, then measures the
 * body by length, by chunks or by the client's end. After each round of events the thread expires
 * late connections, then closes the oldest while the bounds on count or bytes are exceeded.
 */
#include "server/RequestReader.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view kLINE_END = "\r\n";
constexpr std::string_view kHEAD_END = "\r\n\r\n";
// A chunk's size line longer than this is no size line.
constexpr size_t kMOST_CHUNK_LINE = 1024;

// Compares without regard to case. The casts matter: std::tolower is undefined for a negative
// char.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The methods whose body the HTTP library reads; any other request ends with its headers.
bool ReadsBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "PRI" || method == "DELETE";
}

} // namespace

// Takes all bytes received so far, not just the new ones, since the kept offsets count from the
// request's start. Whole and Refusable are final: later calls return them unread.
RequestFraming::kSTATE RequestFraming::Feed(std::string_view bytes) {
    if (m_State != kSTATE::Partial) return m_State;
    if (m_HeadEnd == 0) {
        m_State = ReadHead(bytes);
        // Goes on only when the headers are complete and a body is due, because that body may have
        // come in the same read.
        if (m_State != kSTATE::Partial || m_HeadEnd == 0) return m_State;
    }
    if (m_Chunked) return m_State = ReadChunks(bytes);
    // No length was given, so the state stays Partial until the client stops sending; ReadFrom
    // then hands the request over as ended.
    if (m_BodyLength == SIZE_MAX) return m_State;
    // With headers ending at 120 and a length of 30, the request is whole at 150 bytes. Bytes
    // beyond that do not matter here and stay in the buffer.
    if (bytes.size() - m_HeadEnd >= m_BodyLength) m_State = kSTATE::Whole;
    return m_State;
}

RequestFraming::kSTATE RequestFraming::ReadHead(std::string_view bytes) {
    const size_t end = bytes.find(kHEAD_END, m_Scanned);
    if (end == std::string_view::npos) {
        // Steps back three bytes, one less than the terminator, so that one split between two
        // reads is still found: after 100 bytes without it, the next search starts at 97.
        m_Scanned = bytes.size() < kHEAD_END.size() ? 0 : bytes.size() - (kHEAD_END.size() - 1);
        return bytes.size() > m_MostHeaderBytes ? kSTATE::Refusable : kSTATE::Partial;
    }
    m_HeadEnd = end + kHEAD_END.size();
    // The limit is checked again here, as one read can bring the terminator along with headers
    // that are already too long.
    if (m_HeadEnd > m_MostHeaderBytes) return kSTATE::Refusable;
    // Keeps the last header's own line end but not the empty line, so the search for a line end in
    // the loop below succeeds for every line. Without headers the loop does not run.
    const std::string_view head = bytes.substr(0, end + kLINE_END.size());
    const size_t firstLineEnd = head.find(kLINE_END);
    // With no space in the first line, the method is that whole line.
    const std::string_view method = head.substr(0, std::min(head.find(' '), firstLineEnd));
    // The first of each header counts, as the HTTP library reads them.
    std::optional<std::string_view> length, encoding, expect;
    for (size_t at = firstLineEnd + kLINE_END.size(); at < head.size();) {
        const size_t lineEnd = head.find(kLINE_END, at);
        const std::string_view line = head.substr(at, lineEnd - at);
        at = lineEnd + kLINE_END.size();
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
        if (!length && SameName(name, "Content-Length")) length = value;
        if (!encoding && SameName(name, "Transfer-Encoding")) encoding = value;
        if (!expect && SameName(name, "Expect")) expect = value;
    }
    if (!ReadsBody(method)) return kSTATE::Whole;
    m_ExpectsContinue = expect == "100-continue";
    // Looked at before the length, so a request with both is framed by its chunks.
    if (encoding && SameName(*encoding, "chunked")) {
        m_Chunked = true;
        m_ChunkAt = m_HeadEnd;
        return kSTATE::Partial;
    }
    // Without a length the body runs to the end of what the client sends.
    if (!length) {
        m_BodyLength = SIZE_MAX;
        return kSTATE::Partial;
    }
    const std::string digits(*length);
    const unsigned long long declared = std::strtoull(digits.c_str(), nullptr, 10);
    // Compared before narrowing to size_t. strtoull returns its greatest value for a number that
    // does not fit, so an overflowing length does not come out small.
    if (declared > m_MostBodyBytes) return kSTATE::Refusable;
    m_BodyLength = static_cast<size_t>(declared);
    return kSTATE::Partial;
}

// Walks the chunks from m_ChunkAt, which moves only past a complete chunk or the last size line;
// an incomplete chunk is parsed again on the next call. For "5\r\nhello\r\n0\r\n\r\n", counted
// from the body's start, the data ends at 8, the next size line starts at 10, the closing empty
// line at 13, and the body is whole at 15.
RequestFraming::kSTATE RequestFraming::ReadChunks(std::string_view bytes) {
    for (;;) {
        if (m_LastChunk) {
            if (bytes.size() < m_ChunkAt + kLINE_END.size()) return kSTATE::Partial;
            // Anything but an empty line after the zero chunk, trailer fields included, is
            // Refusable.
            return bytes.substr(m_ChunkAt, kLINE_END.size()) == kLINE_END ? kSTATE::Whole : kSTATE::Refusable;
        }
        const size_t lineEnd = bytes.find(kLINE_END, m_ChunkAt);
        if (lineEnd == std::string_view::npos) return bytes.size() - m_ChunkAt > kMOST_CHUNK_LINE ? kSTATE::Refusable : kSTATE::Partial;
        const std::string line(bytes.substr(m_ChunkAt, lineEnd - m_ChunkAt));
        char* digitsEnd = nullptr;
        // Hexadecimal, stopping at the first other character: "1a;x=1" gives 26 and the extension
        // is ignored.
        const unsigned long size = std::strtoul(line.c_str(), &digitsEnd, 16);
        // The size is checked alone before it is added, so the sum is made of two numbers that are
        // each within the bound.
        if (digitsEnd == line.c_str() || size > m_MostBodyBytes || m_ChunkedBody + size > m_MostBodyBytes) return kSTATE::Refusable;
        if (size == 0) {
            m_LastChunk = true;
            m_ChunkAt = lineEnd + kLINE_END.size();
            continue;
        }
        const size_t dataEnd = lineEnd + kLINE_END.size() + size;
        if (bytes.size() < dataEnd + kLINE_END.size()) return kSTATE::Partial;
        if (bytes.substr(dataEnd, kLINE_END.size()) != kLINE_END) return kSTATE::Refusable;
        m_ChunkedBody += size;
        m_ChunkAt = dataEnd + kLINE_END.size();
    }
}

// State of the reader. Bounds, OnReady and the two descriptors are set before the thread starts
// and read by it without a lock; the connections belong to the thread alone.
struct RequestReader::Impl {
    Limits Bounds;
    Ready OnReady;
    int Events = -1;
    int Wake = -1;
    std::thread Thread;
    std::atomic<bool> Running{false};

    // Guards Arrived, the one container that Add and Stop share with the thread.
    std::mutex Mutex;
    std::vector<int> Arrived;

    // Reader thread only.
    struct Connection {
        uint64_t Id = 0;
        std::string Bytes;
        RequestFraming Framing;
        bool Continued = false;
        SteadyClock::time_point LastByte;
    };
    std::unordered_map<int, Connection> Held;
    struct Arrival {
        SteadyClock::time_point Deadline;
        int Socket;
        uint64_t Id;
    };
    // By arrival, so by deadline; entries of connections no longer held stay until they reach the front.
    std::deque<Arrival> Order;
    uint64_t NextId = 0;
    // Sum of the Bytes sizes in Held; ReadFrom adds, Forget and HandOver subtract, and Evict
    // relies on it.
    size_t HeldBytes = 0;
    SteadyClock::time_point LastIdleSweep;

    void Run() {
        epoll_event ready[256];
        while (Running.load()) {
            // Longest sleep in milliseconds. It also limits how late an idle connection is
            // noticed, since idle times do not shorten the wait.
            int wait = 250;
            const auto now = SteadyClock::now();
            // Sleeps no longer than the first deadline: 40 ms away gives 40, already past gives 0.
            // Rounding up turns 0.4 ms into 1, where 0 would spin until the deadline.
            if (!Order.empty())
                wait = static_cast<int>(std::clamp<int64_t>(
                    std::chrono::ceil<std::chrono::milliseconds>(Order.front().Deadline - now).count(), 0, wait));
            const int count = ::epoll_wait(Events, ready, static_cast<int>(std::size(ready)), wait);
            if (count < 0 && errno != EINTR) break;
            for (int i = 0; i < count; ++i) {
                const int socket = ready[i].data.fd;
                if (socket == Wake) TakeArrived();
                else ReadFrom(socket);
            }
            // Expire goes before Evict, so that late connections are answered where possible and
            // may already bring the totals within bounds.
            Expire();
            Evict();
        }
        // On the way out, held connections are closed without being handed over.
        for (auto& [socket, connection] : Held) ::close(socket);
        Held.clear();
        Order.clear();
        HeldBytes = 0;
        std::lock_guard lock(Mutex);
        for (int socket : Arrived) ::close(socket);
        Arrived.clear();
    }

    void TakeArrived() {
        uint64_t signals = 0;
        // Resets the eventfd, which would otherwise stay readable and end every wait at once. It
        // is drained before the list is taken: a socket added after the swap then signals anew,
        // whereas draining later could swallow its signal.
        [[maybe_unused]] const ssize_t drained = ::read(Wake, &signals, sizeof signals);
        std::vector<int> arrived;
        {
            std::lock_guard lock(Mutex);
            arrived.swap(Arrived);
        }
        const auto now = SteadyClock::now();
        for (int socket : arrived) {
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
            epoll_event watched{};
            watched.events = EPOLLIN | EPOLLRDHUP;
            watched.data.fd = socket;
            if (::epoll_ctl(Events, EPOLL_CTL_ADD, socket, &watched) != 0) {
                ::close(socket);
                continue;
            }
            // The system reuses socket numbers, so the id tells connections apart. If socket 7
            // with id 3 is gone and 7 comes back with id 9, the old entry in Order no longer
            // matches and is skipped.
            const uint64_t id = ++NextId;
            // LastByte starts at the arrival, so a client that sends nothing also runs into the
            // idle time.
            Held.insert_or_assign(socket, Connection{id, {}, RequestFraming(Bounds.MostHeaderBytes, Bounds.MostBodyBytes), false, now});
            Order.push_back({now + Bounds.Deadline, socket, id});
        }
    }

    void ReadFrom(int socket) {
        auto it = Held.find(socket);
        // The connection may have left Held earlier in the same round of events.
        if (it == Held.end()) return;
        Connection& connection = it->second;
        const size_t most = Bounds.MostHeaderBytes + Bounds.MostBodyBytes;
        char buffer[64 << 10];
        // Limits the read to the room left. A connection that reaches `most` is handed over below,
        // so the length stays above 0; asking for 0 bytes would return 0 and look like the
        // client's end. What one read leaves behind makes epoll report the socket again.
        const ssize_t got = ::recv(socket, buffer, std::min(sizeof buffer, most - connection.Bytes.size()), MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            return Close(it);
        }
        // The client sends no more: what it sent is all the request there is.
        if (got == 0) return connection.Bytes.empty() ? Close(it) : HandOver(it, true);
        connection.Bytes.append(buffer, static_cast<size_t>(got));
        connection.LastByte = SteadyClock::now();
        HeldBytes += static_cast<size_t>(got);
        const RequestFraming::kSTATE state = connection.Framing.Feed(connection.Bytes);
        if (state != RequestFraming::kSTATE::Partial || connection.Bytes.size() >= most) return HandOver(it, false);
        // A client that sent Expect waits for this go-ahead before its body. `Continued` prevents
        // a second one and goes along in the Request.
        if (connection.Framing.AwaitsBody() && connection.Framing.ExpectsContinue() && !connection.Continued) {
            static constexpr std::string_view kCONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
            connection.Continued = ::send(socket, kCONTINUE.data(), kCONTINUE.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                                   static_cast<ssize_t>(kCONTINUE.size());
        }
    }

    // Takes the connection out of epoll and the totals but leaves its socket open for the caller
    // to close or pass on. Without the removal, a socket handed over would go on raising events
    // here. The iterator is invalid afterwards.
    void Forget(std::unordered_map<int, Connection>::iterator it) {
        ::epoll_ctl(Events, EPOLL_CTL_DEL, it->first, nullptr);
        HeldBytes -= it->second.Bytes.size();
        Held.erase(it);
    }
    void Close(std::unordered_map<int, Connection>::iterator it) {
        const int socket = it->first;
        Forget(it);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }
    // Passes the socket, still open and non-blocking, to OnReady, which owns it from then on.
    // OnReady runs on the reader's thread, so a slow one holds up all other connections.
    void HandOver(std::unordered_map<int, Connection>::iterator it, bool ended) {
        Request request{it->first, std::move(it->second.Bytes), it->second.Continued, ended};
        // The bytes moved into the request are subtracted next; emptying the string makes Forget
        // subtract 0 instead of counting them twice.
        it->second.Bytes.clear();
        HeldBytes -= request.Bytes.size();
        Forget(it);
        OnReady(std::move(request));
    }
    // Past its deadline, or silent past the idle time: what arrived is answered
    // (with an error, since it is not whole); nothing at all is closed.
    void TimeOut(std::unordered_map<int, Connection>::iterator it) {
        if (it->second.Bytes.empty()) Close(it);
        else HandOver(it, false);
    }

    void Expire() {
        const auto now = SteadyClock::now();
        // Deadlines are the arrival time plus a constant, so the loop can stop at the first one
        // still ahead.
        while (!Order.empty() && Order.front().Deadline <= now) {
            const Arrival arrival = Order.front();
            Order.pop_front();
            auto it = Held.find(arrival.Socket);
            if (it != Held.end() && it->second.Id == arrival.Id) TimeOut(it);
        }
        // The idle check goes through all connections, so it is done at most once in 100 ms.
        if (now - LastIdleSweep < std::chrono::milliseconds(100)) return;
        LastIdleSweep = now;
        // Collected first, because TimeOut erases from Held and would invalidate the loop's
        // iterator.
        std::vector<int> idle;
        for (const auto& [socket, connection] : Held)
            if (now - connection.LastByte >= Bounds.Idle) idle.push_back(socket);
        for (int socket : idle) TimeOut(Held.find(socket));
    }

    // Closes the oldest connections, without an answer, until both bounds hold. An entry whose
    // connection is already gone is dropped and closes nothing.
    void Evict() {
        while ((Held.size() > Bounds.MostConnections || HeldBytes > Bounds.MostBytes) && !Order.empty()) {
            const Arrival arrival = Order.front();
            Order.pop_front();
            auto it = Held.find(arrival.Socket);
            if (it != Held.end() && it->second.Id == arrival.Id) Close(it);
        }
    }
};

RequestReader::RequestReader() : m_Impl(std::make_unique<Impl>()) {}

RequestReader::~RequestReader() { Stop(); }

// False when already running or when epoll or the eventfd cannot be set up; whichever descriptor
// was opened is closed again, so Start can be retried.
bool RequestReader::Start(Limits limits, Ready ready) {
    Impl& impl = *m_Impl;
    if (impl.Running.load()) return false;
    impl.Bounds = limits;
    impl.OnReady = std::move(ready);
    impl.Events = ::epoll_create1(EPOLL_CLOEXEC);
    impl.Wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event watched{};
    watched.events = EPOLLIN;
    watched.data.fd = impl.Wake;
    if (impl.Events < 0 || impl.Wake < 0 || ::epoll_ctl(impl.Events, EPOLL_CTL_ADD, impl.Wake, &watched) != 0) {
        if (impl.Events >= 0) ::close(impl.Events);
        if (impl.Wake >= 0) ::close(impl.Wake);
        impl.Events = impl.Wake = -1;
        return false;
    }
    // Set before the thread starts, since Run would otherwise find it false and leave at once.
    impl.Running = true;
    impl.Thread = std::thread([&impl] { impl.Run(); });
    return true;
}

// Takes ownership of the socket: it is closed here if the reader is not running.
void RequestReader::Add(int socket) {
    Impl& impl = *m_Impl;
    if (!impl.Running.load()) {
        ::close(socket);
        return;
    }
    {
        std::lock_guard lock(impl.Mutex);
        impl.Arrived.push_back(socket);
    }
    // Written after the socket is queued, so that the woken thread finds it.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(impl.Wake, &one, sizeof one);
}

// Must not be called from OnReady, as the thread would then join itself.
void RequestReader::Stop() {
    Impl& impl = *m_Impl;
    // The exchange lets one caller through, so the destructor does nothing after an explicit Stop.
    if (!impl.Running.exchange(false)) return;
    const uint64_t one = 1;
    // Ends the thread's epoll_wait at once instead of after its timeout.
    [[maybe_unused]] const ssize_t written = ::write(impl.Wake, &one, sizeof one);
    if (impl.Thread.joinable()) impl.Thread.join();
    {
        // An Add that saw Running still true may have queued a socket after the thread emptied the
        // list; it is closed here. The descriptors are closed after the join because the thread
        // uses them until it ends.
        std::lock_guard lock(impl.Mutex);
        for (int socket : impl.Arrived) ::close(socket);
        impl.Arrived.clear();
    }
    ::close(impl.Events);
    ::close(impl.Wake);
    impl.Events = impl.Wake = -1;
}

} // namespace server
