/*
 * Loads whole files into memory and replaces files in one step through a temporary beside the
 * target. Both functions report failure by returning false with a message in `error`, and leave
 * `error` alone on success. The writer works on a raw descriptor and depends on its order of
 * steps: data to disk, then the rename, then the folder to disk.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// A failed open leaves `bytes` as it was; a read error leaves in it what came before the error.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[1 << 16];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short read means end of file or an error, told apart below. A file of 70000 bytes
        // takes reads of 65536 and 4464.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                         const std::function<bool()>& beforeRename) {
    // A fresh name no other writer (or planted link) can hold: mkostemp creates it exclusively.
    std::string pattern = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file beside '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    const std::filesystem::path temp = pattern;
    ::fchmod(fd, 0644);
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so each pass goes on from `written`.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the new name on incomplete data.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Closed after a failed write too, so the descriptor does not leak; close can itself report a
    // late write error.
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        error = "cannot write '" + temp.string() + "': " + std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    if (beforeRename && !beforeRename()) {
        error = "the write of '" + path.string() + "' was abandoned before the rename";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot move '" + temp.string() + "' to '" + path.string() + "': " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too. The new file is in place
    // either way, so a failure here is only logged.
    auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        Log::Warning("cannot flush the folder of '" + path.string() + "': " + std::strerror(errno));
    if (dir >= 0) ::close(dir);
    return true;
}

} // namespace engine
