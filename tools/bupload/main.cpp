// bupload: the pack tools on the object storage behind the content host (a
// folder laid out as a bucket, by default the sample content host).
//   bupload [--store DIR] [--server ORIGIN] [--output DIR] list
//   bupload ... upload <version>        every file below <output>/Android/ as AOS/<version>/<name>
//   bupload ... remove <version>...     every object of those versions
//   bupload invalidate <path>
// The storage's key pair comes from BRACKWEN_STORE_KEY_ID and
// BRACKWEN_STORE_SECRET and is never printed. The client versions come from the
// platform data of the game server at ORIGIN, or of a local server run here.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/content/AssetBundleSetting.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/net/NetworkManager.h"
#include "client/content/ObjectStore.h"
#include "client/runner/GameWiring.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: bupload [--store DIR] [--server ORIGIN] [--output DIR] list\n"
                 "       bupload [--store DIR] [--server ORIGIN] [--output DIR] upload <version>\n"
                 "       bupload [--store DIR] [--server ORIGIN] remove <version>...\n"
                 "       bupload invalidate <path>\n"
                 "keys: BRACKWEN_STORE_KEY_ID, BRACKWEN_STORE_SECRET\n");
    return 2;
}

bool ReadVersion(const std::string& text, int& version) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    version = std::stoi(text);
    return true;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

int main(int argc, char** argv) {
    WireGame();
    std::string store = server::SampleContentHostFolder();
    std::string origin;
    std::string output;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--store" && hasValue) store = argv[++i];
        else if (arg == "--server" && hasValue) origin = argv[++i];
        else if (arg == "--output" && hasValue) output = argv[++i];
        else if (arg.starts_with("--")) return Usage();
        else positional.push_back(arg);
    }
    if (positional.empty()) return Usage();
    const std::string command = positional[0];
    AssetBundleSetting settings;
    if (command == "invalidate" && positional.size() == 2) {
        std::printf("%s\n", settings.CloudFrontInvalidation(positional[1]).c_str());
        return 0;
    }
    if (command != "list" && command != "upload" && command != "remove") return Usage();

    engine::Engine::Reset();
    std::unique_ptr<server::GameServer> local;
    if (origin.empty()) {
        local = std::make_unique<server::GameServer>();
        if (!local->Start()) {
            std::fprintf(stderr, "bupload: the local server did not start: %s\n", local->LastError().c_str());
            return 1;
        }
        origin = local->Origin();
    }
    if (!CloudFunctionsAPI::OverrideBaseURL(Constants::kBUILD_TYPE, CloudFunctionsAPI::ServerType::Login, origin)) {
        std::fprintf(stderr, "bupload: %s is not an HTTPS origin (plain HTTP only on loopback)\n", origin.c_str());
        return 2;
    }
    NetworkManager::SetTransport(platform::CreateCurlTransport({"", local != nullptr}));

    const std::filesystem::path root(store);
    settings.SetStoreFactory([root](const std::string& id, const std::string& secret) {
        return std::make_unique<FolderObjectStore>(root, id, secret);
    });
    settings.SetBucketName(root.filename().string());
    if (!output.empty()) settings.m_OutPutPath = output + "/";
    if (!settings.Initialization(Environment("BRACKWEN_STORE_KEY_ID"), Environment("BRACKWEN_STORE_SECRET"))) {
        std::fprintf(stderr, "bupload: the storage refused the key pair or cannot be used (see the log)\n");
        return 1;
    }
    for (int frame = 0; frame < 600 && !settings.IsS3DataLoad(); ++frame) {
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (!settings.IsS3DataLoad()) {
        std::fprintf(stderr, "bupload: no platform data from %s\n", origin.c_str());
        return 1;
    }

    int status = 0;
    if (command == "list") {
        for (const auto& version : settings.S3Versions())
            std::printf("%d %s\n", version.VERSION, version.SERVER_NAME.empty() ? "-" : version.SERVER_NAME.c_str());
    } else if (command == "upload") {
        int version = 0;
        if (positional.size() != 2 || !ReadVersion(positional[1], version)) return Usage();
        const int uploaded = settings.S3UploadBundle(version);
        std::printf("%d of %d files uploaded to AOS/%d/\n", uploaded, settings.TargetProgressCount(), version);
        status = uploaded == settings.TargetProgressCount() ? 0 : 1;
    } else {
        if (positional.size() < 2) return Usage();
        for (size_t i = 1; i < positional.size(); ++i) {
            int version = 0;
            if (!ReadVersion(positional[i], version)) return Usage();
            for (auto& entry : settings.S3Versions())
                if (entry.VERSION == version) entry.CHECKED = true;
        }
        std::printf("%d objects deleted\n", settings.S3RemoveBundle());
    }
    engine::Engine::Quit();
    if (local) local->Stop();
    return status;
}
