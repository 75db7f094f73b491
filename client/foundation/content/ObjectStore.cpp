/*
 * Keeps objects as plain files below a root folder and answers requests with HTTP-like statuses.
 * InitiateMultipartUpload makes a folder under a new id, UploadPart writes numbered files there
 * and returns their hashes as tags, and CompleteMultipartUpload checks the tags, joins the parts
 * and renames the result onto the key; AbortMultipartUpload drops the folder instead. Upload state
 * lives on disk except for the id counter, which the mutex guards.
 */
#include "client/foundation/content/ObjectStore.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/assets/Hash128.h"

namespace fs = std::filesystem;

// Remembers only whether both strings are non-empty; with either one empty, Check and ListBuckets
// answer 403.
FolderObjectStore::FolderObjectStore(fs::path root, const std::string& accessKeyId, const std::string& secretAccessKey)
    : m_Root(std::move(root)), m_HasKeys(!accessKeyId.empty() && !secretAccessKey.empty()) {}

// Walks the key part by part: "a/b" passes as "a" then "b", while "a//b" fails on its empty middle
// part. The uploads folder's name is refused at any depth, matching what ListObjects skips.
bool FolderObjectStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos)
        return false;
    while (!key.empty()) {
        const size_t slash = key.find('/');
        const std::string_view part = key.substr(0, slash);
        if (part.empty() || part == "." || part == ".." || part == kUPLOADS_FOLDER) return false;
        if (slash == std::string_view::npos) break;
        key = key.substr(slash + 1);
        // A trailing slash, as in "a/", leaves nothing after the cut; without this test the loop
        // would end and accept the key.
        if (key.empty()) return false;
    }
    return true;
}

ObjectStore::Answer FolderObjectStore::Check(const std::string& bucket) const {
    if (!m_HasKeys) return {403, "no access key"};
    if (bucket != BucketName()) return {404, "no bucket " + bucket};
    std::error_code ec;
    if (!fs::is_directory(m_Root, ec)) return {404, "the bucket's folder " + m_Root.string() + " is missing"};
    return {};
}

ObjectStore::Answer FolderObjectStore::ListBuckets(std::vector<std::string>& names) {
    names.clear();
    if (!m_HasKeys) return {403, "no access key"};
    std::error_code ec;
    // A missing folder is no error here: the list stays empty and the status is 200.
    if (fs::is_directory(m_Root, ec)) names.push_back(BucketName());
    return {};
}

ObjectStore::Answer FolderObjectStore::ListObjects(const std::string& bucket, const std::string& prefix, std::vector<ObjectInfo>& objects) {
    objects.clear();
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(m_Root, ec), end; !ec && it != end; it.increment(ec)) {
        // Leaves out the whole subtree, so parts of pending uploads are not listed as objects.
        if (it->path().filename() == kUPLOADS_FOLDER) {
            it.disable_recursion_pending();
            continue;
        }
        // Links are not followed out of the bucket.
        if (it->is_symlink() || !it->is_regular_file()) continue;
        const std::string key = fs::relative(it->path(), m_Root).generic_string();
        // A plain text match, not a folder match: the prefix "a/b" also takes "a/bc".
        if (key.starts_with(prefix)) objects.push_back({key, static_cast<std::uint64_t>(it->file_size())});
    }
    if (ec) return {500, ec.message()};
    std::sort(objects.begin(), objects.end(), [](const ObjectInfo& a, const ObjectInfo& b) { return a.Key < b.Key; });
    return {};
}

ObjectStore::Answer FolderObjectStore::InitiateMultipartUpload(const std::string& bucket, const std::string& key, bool,
                                                               std::string& uploadId) {
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    if (!IsValidKey(key)) return {400, "not a usable key: " + key};
    {
        // The lock keeps ids unique across threads, the process id across processes sharing the
        // folder: process 4711 hands out "4711-1", then "4711-2".
        std::lock_guard lock(m_Mutex);
        uploadId = std::to_string(::getpid()) + "-" + std::to_string(++m_NextUpload);
    }
    std::error_code ec;
    fs::create_directories(UploadFolder(uploadId), ec);
    if (ec) return {500, ec.message()};
    return {};
}

ObjectStore::Answer FolderObjectStore::UploadPart(const std::string& bucket, const std::string& key, const std::string& uploadId,
                                                  int partNumber, std::span<const std::uint8_t> bytes, std::string& entityTag) {
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    std::error_code ec;
    if (partNumber < 1 || !fs::is_directory(UploadFolder(uploadId), ec)) return {404, "no such upload or part"};
    // Each part has its own file, so parallel calls for different numbers need no lock, and
    // sending a number again replaces its earlier bytes.
    std::ofstream out(UploadFolder(uploadId) / std::to_string(partNumber), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return {500, "cannot write part " + std::to_string(partNumber) + " of " + key};
    entityTag = engine::Hash128::Compute(bytes).ToString();
    return {};
}

ObjectStore::Answer FolderObjectStore::CompleteMultipartUpload(const std::string& bucket, const std::string& key, const std::string& uploadId,
                                                               const std::vector<std::pair<int, std::string>>& parts) {
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    if (!IsValidKey(key)) return {400, "not a usable key: " + key};
    const fs::path target = m_Root / key;
    // Lies below the same root as the target, so the rename normally stays on one file system; the
    // name cannot clash with the parts, which are named by number.
    const fs::path temporary = UploadFolder(uploadId) / "object";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& [number, tag] : parts) {
            std::ifstream in(UploadFolder(uploadId) / std::to_string(number), std::ios::binary);
            const std::string part((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A part file that could not be opened leaves the stream failed but not at
            // end-of-file.
            if (!in.good() && !in.eof()) return {400, "part " + std::to_string(number) + " was not uploaded"};
            if (engine::Hash128::Compute(part).ToString() != tag) return {400, "part " + std::to_string(number) + " has another tag"};
            out << part;
        }
        if (!out) return {500, "cannot write " + key};
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // The inner scope has closed the joined file by now. The rename replaces an object already
    // under the key, and it also fails when the parent folder could not be made.
    fs::rename(temporary, target, ec);
    if (ec) return {500, ec.message()};
    // The object is in place already, so a failed cleanup does not change the answer.
    fs::remove_all(UploadFolder(uploadId), ec);
    return {};
}

ObjectStore::Answer FolderObjectStore::AbortMultipartUpload(const std::string& bucket, const std::string&, const std::string& uploadId) {
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    std::error_code ec;
    fs::remove_all(UploadFolder(uploadId), ec);
    return ec ? Answer{500, ec.message()} : Answer{};
}

// Stops at the first failure, with the earlier keys already deleted; a key without an object is no
// error.
ObjectStore::Answer FolderObjectStore::DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) {
    if (Answer answer = Check(bucket); !answer.Ok()) return answer;
    for (const std::string& key : keys) {
        if (!IsValidKey(key)) return {400, "not a usable key: " + key};
        std::error_code ec;
        fs::remove(m_Root / key, ec);
        if (ec) return {500, ec.message()};
    }
    return {};
}
