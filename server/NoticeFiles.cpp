/*
 * Answers a GET for one notice file with its bytes from the content folder, and turns a refused
 * name or an unreadable file into a 404.
 */
#include "server/NoticeFiles.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/FileName.h"
#include "server/RuleContext.h"

namespace server {

void ServeNoticeFile(const ServerWorld& world, const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET") {
        res.status = 405;
        res.set_header("Allow", "GET");
        return;
    }
    // The path must already have passed IsNoticeFilePath, since substr throws when it is shorter
    // than the prefix. "/notice/a.png" leaves "a.png".
    const std::string_view name = std::string_view(req.path).substr(kNOTICE_FILE_PREFIX.size());
    if (!platform::IsPlainFileName(name)) {
        res.status = 404;
        return;
    }
    const std::filesystem::path file = std::filesystem::path(world.Options.ContentFolder) / "server/notices" / std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        res.status = 404;
        return;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.status = 200;
    res.set_content(std::move(body), name.ends_with(".png") ? "image/png" : "application/octet-stream");
}

} // namespace server
