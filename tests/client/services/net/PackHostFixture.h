/*
 * Publishes small packs into a folder, serves that folder from a game server and lets the bundle
 * and packet managers fetch from it. A test calls StartHost first and then Publish, which keeps
 * each pack's bytes in m_Packs. CacheAlready and IsCached hash those same bytes to find the cache
 * entry, so both need a Publish before them. RunUntil steps the engine while transfers run, and
 * StopHost resets the paths and deletes the folder.
 */
#pragma once
// A content host on the local server, over real loopback HTTP, with a real
// pack cache folder: version 1 of the host holds the packs given to Publish,
// their manifest and their document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/foundation/content/BundleManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/content/PacketManager.h"
#include "engine/Engine.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Application.h"
#include "server/GameServer.h"

namespace packhost {

namespace fs = std::filesystem;

// A failed write is reported as a non-fatal test failure, so the caller still gets a vector back.
// Ordinary packs pass no manifest; Publish passes one with an empty asset list.
inline std::vector<std::uint8_t> BuildPack(const std::string& name, const std::vector<engine::PackSourceAsset>& assets,
                                           const engine::PackManifest* manifest = nullptr) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::PackBuilder::WritePack(name, assets, manifest, bytes, error)) << error;
    return bytes;
}

inline void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // An output stream does not create missing folders, so they are made first.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything serves it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const fs::path& path, const std::string& text) { WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end())); }

class PackHost {
protected:
    // Call after the engine's reset: the persistent data folder and the cache move to a fresh folder.
    void StartHost() {
        // The process id keeps test processes running side by side apart. The test name needs a
        // running test, so this cannot be called from a suite-wide set-up.
        m_Folder = fs::temp_directory_path() / ("brackwen-bundle-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id and test name may have left.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder / "host");
        engine::Application::SetPersistentDataPath((m_Folder / "save").string());
        BundleManager::SetCacheRoot(m_Folder / "save" / "PackCache");
        server::GameServerOptions options;
        options.ContentHostRoot = (m_Folder / "host").string();
        // A failed start returns from this function only, before the transport is set; the caller
        // carries on unless it checks for the failure.
        ASSERT_TRUE(m_Server.Start(options)) << m_Server.LastError();
        NetworkManager::SetTransport(platform::CreateCurlTransport({"", true}));
    }
    void StopHost() {
        // The server stops before its folder is deleted, and the two paths are moved away first as
        // well.
        m_Server.Stop();
        BundleManager::SetCacheRoot({});
        engine::Application::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    fs::path VersionFolder() const { return m_Folder / "host/AOS/1"; }
    std::string PackPath(const std::string& name) const { return "/content/AOS/1/" + name; }

    // Packs named as given, each with one text asset, and the manifest listing
    // them in that order; `sizes`, when given, are the document's sizes.
    void Publish(const std::vector<std::string>& names, std::map<std::string, double> sizes = {}, const std::string& salt = "") {
        engine::PackManifest manifest;
        // Must be read before the loop, which fills `sizes` itself. With names a and b and no
        // sizes given, a test inside the loop would find the map filled after a and leave b
        // without a size.
        const bool explicitSizes = !sizes.empty();
        for (const std::string& name : names) {
            engine::PackSourceAsset asset{"Assets/" + name + ".txt", engine::kASSET_KIND::Text, nlohmann::ordered_json::object(),
                                          std::vector<std::uint8_t>(name.begin(), name.end())};
            // The salt changes the content and so the hash: pack "ui" holds "ui", and with salt
            // "2" it holds "ui2". Publishing again this way makes an earlier cached copy stale.
            asset.Data->insert(asset.Data->end(), salt.begin(), salt.end());
            std::vector<std::uint8_t> bytes = BuildPack(name, {asset});
            m_Packs[name] = bytes;
            manifest.Add(name, engine::Hash128::Compute(bytes));
            if (!explicitSizes) sizes[name] = static_cast<double>(bytes.size());
            WriteFile(VersionFolder() / name, bytes);
        }
        // Built after the loop because it carries every pack's hash; the document follows because
        // it carries the manifest's hash.
        std::vector<std::uint8_t> manifestBytes = BuildPack("manifest", {}, &manifest);
        WriteFile(VersionFolder() / "manifest", manifestBytes);
        nlohmann::ordered_json document = {{"MANIFEST_NAME", "manifest"},
                                           {"HASH", engine::Hash128::Compute(manifestBytes).ToString()},
                                           {"BUNDLE_SIZE", sizes}};
        WriteFile(VersionFolder() / "BundleData.json", document.dump());
    }
    void CacheAlready(const std::string& name) {
        // Throws when the name was not published.
        const auto& bytes = m_Packs.at(name);
        ASSERT_TRUE(BundleManager::Instance()->Cache()->Store(name, engine::Hash128::Compute(bytes), bytes));
    }
    bool IsCached(const std::string& name) { return BundleManager::Instance()->Cache()->IsCached(name, engine::Hash128::Compute(m_Packs.at(name))); }

    // Runs frames (real time passes for the loopback transfers) until `done` or a limit.
    static void RunUntil(const std::function<bool()>& done, float frame = 1.0f / 60.0f, int limit = 2000) {
        // Tested before each frame, so a condition already true runs none. Reaching the limit is
        // not reported; the caller has to check the outcome.
        for (int i = 0; i < limit && !done(); ++i) {
            engine::Engine::Step(frame);
            // At 2000 frames this allows at least two seconds of real time, where frames without a
            // pause could run out before a transfer ends.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void RunUntilIdle() {
        // Both parts are needed, since an empty queue alone does not mean that the last download
        // has ended.
        RunUntil([] { return PacketManager::Instance()->QueuedCount() == 0 && !PacketManager::Instance()->IsDownloading(); });
    }

    fs::path m_Folder;
    server::GameServer m_Server;
    std::map<std::string, std::vector<std::uint8_t>> m_Packs;
};

} // namespace packhost
