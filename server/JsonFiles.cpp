/*
 * Reads a file as raw bytes and parses them into a JSON node. A failure to open or to parse
 * returns false and, when error is not null, a message naming the path.
 */
#include "server/JsonFiles.h"

#include <fstream>
#include <sstream>

namespace server {

bool ReadJsonFile(const std::filesystem::path& path, platform::JSONNode& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!platform::JSONNode::TryParse(text.str(), out, &reason)) {
        if (error) *error = "malformed JSON in " + path.string() + ": " + reason;
        return false;
    }
    return true;
}

} // namespace server
