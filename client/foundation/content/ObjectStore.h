#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The object storage behind the content host, as the pack tools use it.
// Answers carry an HTTP-like status (200 on success) and a reason otherwise.
// UploadPart may be called from several threads at once.
class ObjectStore {
public:
    struct Answer {
        int Status = 200;
        std::string Error;
        bool Ok() const { return Status == 200; }
    };
    struct ObjectInfo {
        std::string Key;
        std::uint64_t Size = 0;
    };

    virtual ~ObjectStore() = default;
    virtual Answer ListBuckets(std::vector<std::string>& names) = 0;
    // Keys in key order; an empty prefix lists every object.
    virtual Answer ListObjects(const std::string& bucket, const std::string& prefix, std::vector<ObjectInfo>& objects) = 0;
    virtual Answer InitiateMultipartUpload(const std::string& bucket, const std::string& key, bool publicRead, std::string& uploadId) = 0;
    virtual Answer UploadPart(const std::string& bucket, const std::string& key, const std::string& uploadId, int partNumber,
                              std::span<const std::uint8_t> bytes, std::string& entityTag) = 0;
    // Joins the parts in the order given into the object.
    virtual Answer CompleteMultipartUpload(const std::string& bucket, const std::string& key, const std::string& uploadId,
                                           const std::vector<std::pair<int, std::string>>& parts) = 0;
    virtual Answer AbortMultipartUpload(const std::string& bucket, const std::string& key, const std::string& uploadId) = 0;
    virtual Answer DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) = 0;
};

// A folder laid out as one bucket named after the folder: an object's key is
// its path below the folder (the content host's root). Parts wait in a hidden
// folder of uploads; completing joins them into a temporary file renamed onto
// the key, so a reader never sees half an object. Keys with empty, "." or
// ".." parts, backslashes or a leading "/" are refused. The access key pair
// must be given; it is not kept.
class FolderObjectStore : public ObjectStore {
public:
    static constexpr const char* kUPLOADS_FOLDER = ".uploads";

    FolderObjectStore(std::filesystem::path root, const std::string& accessKeyId, const std::string& secretAccessKey);

    const std::filesystem::path& Root() const { return m_Root; }
    std::string BucketName() const { return m_Root.filename().string(); }
    static bool IsValidKey(std::string_view key);

    Answer ListBuckets(std::vector<std::string>& names) override;
    Answer ListObjects(const std::string& bucket, const std::string& prefix, std::vector<ObjectInfo>& objects) override;
    Answer InitiateMultipartUpload(const std::string& bucket, const std::string& key, bool publicRead, std::string& uploadId) override;
    Answer UploadPart(const std::string& bucket, const std::string& key, const std::string& uploadId, int partNumber,
                      std::span<const std::uint8_t> bytes, std::string& entityTag) override;
    Answer CompleteMultipartUpload(const std::string& bucket, const std::string& key, const std::string& uploadId,
                                   const std::vector<std::pair<int, std::string>>& parts) override;
    Answer AbortMultipartUpload(const std::string& bucket, const std::string& key, const std::string& uploadId) override;
    Answer DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) override;

private:
    Answer Check(const std::string& bucket) const;
    std::filesystem::path UploadFolder(const std::string& uploadId) const { return m_Root / kUPLOADS_FOLDER / uploadId; }

    std::filesystem::path m_Root;
    bool m_HasKeys = false;
    std::mutex m_Mutex;
    int m_NextUpload = 0;
};
