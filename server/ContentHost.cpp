/*
 * Answers GET requests below the content prefix with files from one root folder, and can spoil an
 * answer on demand. Serve checks the method first, then an injected status, and only then asks
 * Resolve for the file, so an injected status wins even for a path that names nothing. Resolve
 * works in two stages: part by part on the text of the path, then on the canonical path once links
 * have been followed. The other faults act on the body after it has been read whole into memory.
 */
#include "server/ContentHost.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <httplib.h>

namespace server {

namespace {
// Judges one part by its text before the disk is touched. An empty part is refused too, so "a//b"
// names no file.
bool IsPlainPart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

void WriteStatus(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", "text/plain");
}

// How long a stalled answer holds its connection at most.
constexpr int kSTALL_MS = 120 * 1000;
} // namespace

std::filesystem::path ContentHost::Resolve(std::string_view path) const {
    namespace fs = std::filesystem;
    if (!Owns(path) || m_Root.empty()) return {};
    std::string_view rest = path.substr(kPATH_PREFIX.size());
    fs::path relative;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (!IsPlainPart(part)) return {};
        relative /= std::string(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // A trailing slash leaves nothing after it, so "/content/a/" is refused even when "a" is a
        // file.
        if (slash != std::string_view::npos && rest.empty()) return {};
    }
    if (relative.empty()) return {};
    std::error_code ec;
    const fs::path root = fs::canonical(m_Root, ec);
    if (ec) return {};
    // Symbolic links are followed, and the file they reach must still be inside.
    const fs::path file = fs::canonical(root / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) return {};
    // Paths are compared by whole parts, not by characters: below a root of /srv/data, /srv/data/a
    // passes, while /srv/data2/a stops at "data2" before the root is used up.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return {};
    return file;
}

void ContentHost::Serve(const httplib::Request& req, httplib::Response& res, const Fault& fault,
                        const std::function<void(int)>& pause) const {
    if (req.method != "GET") {
        res.set_header("Allow", "GET");
        return WriteStatus(res, 405, "only GET");
    }
    if (fault.Kind == kFAULT::HttpStatus) return WriteStatus(res, fault.Value, "injected status");
    const std::filesystem::path file = Resolve(req.path);
    if (file.empty()) return WriteStatus(res, 404, "no such file");
    std::ifstream in(file, std::ios::binary);
    // Shared, because the content provider below still reads the body after Serve has returned.
    auto body = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set and ends here as a 500 instead of an
    // empty 200.
    if (!in.good() && !in.eof()) return WriteStatus(res, 500, "cannot read the file");

    if (fault.Kind == kFAULT::ChangedByte && !body->empty()) (*body)[body->size() / 2] ^= 0x5A;
    if (fault.Kind != kFAULT::CutBody && fault.Kind != kFAULT::Stall) {
        res.set_content(*body, "application/octet-stream");
        return;
    }
    // The length header promises the whole file; half of it arrives, then the
    // connection closes (CutBody) or stays silent (Stall).
    const size_t half = body->size() / 2;
    const bool stall = fault.Kind == kFAULT::Stall;
    res.set_content_provider(body->size(), "application/octet-stream",
                             [body, half, stall, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                 // For a body of 5 bytes, half is 2: the call at offset 0 writes
                                 // two bytes, and the next one, at offset 2, returns false, which
                                 // ends the answer short of its promised length.
                                 if (offset < half) return sink.write(body->data(), half);
                                 if (stall) pause(kSTALL_MS);
                                 return false;
                             });
}

} // namespace server
