#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "server/GameServer.h"

// The HTTP library stays behind the sources that serve with it.
namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace server {

// The content host: GET of the files below its root (the pack document, the
// manifest pack and the packs) under the path prefix "/content/", whole files
// only. Paths are confined to the root: no "..", absolute or backslash parts,
// and no symbolic link leading out. The server's faults of a path apply here
// too; Stall sends half the file and then nothing, ChangedByte flips one byte.
class ContentHost {
public:
    static constexpr std::string_view kPATH_PREFIX = "/content/";

    static bool Owns(std::string_view path) { return path.starts_with(kPATH_PREFIX); }

    explicit ContentHost(std::filesystem::path root) : m_Root(std::move(root)) {}
    const std::filesystem::path& Root() const { return m_Root; }

    // The file a request path names, or empty when it names none inside the root.
    std::filesystem::path Resolve(std::string_view path) const;
    // `pause` waits the given milliseconds or until the server stops.
    void Serve(const httplib::Request& req, httplib::Response& res, const Fault& fault,
               const std::function<void(int)>& pause) const;

private:
    std::filesystem::path m_Root;
};

} // namespace server
