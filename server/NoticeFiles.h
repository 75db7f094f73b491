#pragma once
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace server {

struct ServerWorld;

// "/notice/NAME.png": the banner pictures of the sample notices, served from
// the content's server/notices folder.
inline constexpr std::string_view kNOTICE_FILE_PREFIX = "/notice/";
inline bool IsNoticeFilePath(std::string_view path) { return path.starts_with(kNOTICE_FILE_PREFIX); }
// GET only; a name that is not a plain file name (letters, digits, "_", "-",
// "."; not "." or "..") is refused, so nothing outside the folder is ever read.
void ServeNoticeFile(const ServerWorld& world, const httplib::Request& req, httplib::Response& res);

} // namespace server
