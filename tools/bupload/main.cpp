// bupload: the pack tools on the object storage behind the content host (a
// folder laid out as a bucket, by default the sample content host).
//   bupload [--store DIR] [--server ORIGIN] [--output DIR] list
//   bupload ... upload <version>        every file below <output>/Android/ as AOS/<version>/<name>
//   bupload ... remove <version>...     every object of those versions, then the versions left
//   bupload invalidate <path>
// and the server data tools on the cloud backend's callable functions (a folder
// holding "platform.json" and "tables/"; by default a temporary copy seeded
// from the sample's server/content.json, gone when the tool ends):
//   bupload [--functions DIR] platform load | check | upload [AOS|IOS]
//   bupload [--functions DIR] tables check <server version>
//   bupload [--functions DIR] tables upload <server version> <folder of .json tables>
// The storage's key pair comes from BRACKWEN_STORE_KEY_ID and
// BRACKWEN_STORE_SECRET and is never printed. The client versions come from the
// platform data of the game server at ORIGIN, or of a local server run here.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/foundation/content/AssetBundleSetting.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/content/ObjectStore.h"
#include "client/runner/GameWiring.h"
#include "client/tools/BaseDataUploader.h"
#include "client/tools/PlatformVersionSetting.h"
#include "platform/TextUtil.h"
#include "platform/cloud/CloudBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"

namespace {
// Returns 2 for a wrong command line, while a command that was understood but failed ends with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: bupload [--store DIR] [--server ORIGIN] [--output DIR] list\n"
                 "       bupload [--store DIR] [--server ORIGIN] [--output DIR] upload <version>\n"
                 "       bupload [--store DIR] [--server ORIGIN] remove <version>...\n"
                 "       bupload invalidate <path>\n"
                 "       bupload [--functions DIR] platform load | check | upload [AOS|IOS]\n"
                 "       bupload [--functions DIR] tables check <server version>\n"
                 "       bupload [--functions DIR] tables upload <server version> <folder>\n"
                 "keys: BRACKWEN_STORE_KEY_ID, BRACKWEN_STORE_SECRET\n");
    return 2;
}

bool ReadVersion(const std::string& text, int& version) {
    // Nine digits at most keeps the value at 999999999 or below, which fits an int, so std::stoi
    // cannot throw. Signs, spaces and empty text are refused; "007" reads as 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    version = std::stoi(text);
    return true;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty text, since a std::string must not be built from a null
    // pointer.
    return value ? value : "";
}

// Lets every callable function in flight end and its routine hand the outcome on.
void Settle() {
    // Each round steps the engine, so that routines can start calls or take results, and then
    // joins the calls in flight. Repeating it covers an outcome that starts a further call. The
    // step after the loop delivers what the last join finished. Callers read their callbacks'
    // results straight after this returns.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
        platform::CloudBackend::Join();
    }
    engine::Engine::Step(1.0f / 60.0f);
}

void PrintStore(const char* name, int essential, int review, const std::vector<BaseVersionData>& list) {
    std::printf("%s essential %d review %d\n", name, essential, review);
    for (const BaseVersionData& entry : list)
        std::printf("  %s %s server %d bundle %d code %d\n", entry.VERSION_NAME.c_str(),
                    PlatformVersionSetting::kARRAY_STATE[static_cast<size_t>(entry.STATE)], entry.SERVER_VERSION,
                    entry.BUNDLE_VERSION, entry.VERSION_CODE);
}

// Loads the platform document into `setting`, with the store links the setting
// does not read itself (an upload would otherwise clear them).
bool LoadPlatform(PlatformVersionSetting& setting) {
    // Both requests, the setting's own load and the one for the links below, are ended by the
    // single Settle. The uploader is a local, so that Settle has to come before the function
    // returns.
    setting.Initialization();
    PlatformDataUploader uploader;
    uploader.ReqLoadServerPlatform([&setting](platform::JSONNode document) {
        // The stores may sit under "PLATFORM" or at the top of the document; both shapes are read
        // the same way from here on.
        const platform::JSONNode stores = document.HasKey("PLATFORM") ? document["PLATFORM"] : document;
        setting.m_AosURL = stores["AOS"]["URL"].Value();
        setting.m_IosURL = stores["IOS"]["URL"].Value();
    });
    Settle();
    if (!setting.IsServerDataLoad()) std::fprintf(stderr, "bupload: the platform data did not load (see the log)\n");
    return setting.IsServerDataLoad();
}

int PlatformCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    const std::string& what = args[1];
    // args[0] is the command word itself, so "load" and "check" must be the last word, and
    // "upload" may be followed by one store name.
    if (!(what == "load" && args.size() == 2) && !(what == "check" && args.size() == 2) &&
        !(what == "upload" && args.size() <= 3))
        return Usage();
    PlatformVersionSetting setting;
    // Loaded for an upload too, since the upload sends what the setting holds.
    if (!LoadPlatform(setting)) return 1;
    if (what == "load") {
        PrintStore("AOS", setting.AOSEssentialVersion(), setting.AOSReviewVersion(), setting.m_ListOfAosVersionData);
        PrintStore("IOS", setting.iOSEssentialVersion(), setting.iOSReviewVersion(), setting.m_ListOfIosVersionData);
        return 0;
    }
    if (what == "check") {
        std::string message;
        if (!setting.CheckValidVersion(message)) {
            std::printf("not valid: %s\n", message.c_str());
            return 1;
        }
        std::printf("valid\n");
        return 0;
    }
    if (args.size() == 3) {
        // Upper-cased first, so "aos" and "AOS" name the same store. Another name is refused here,
        // after the load but before anything is uploaded.
        const std::string store = platform::ToUpperInvariant(args[2]);
        if (store != "AOS" && store != "IOS") return Usage();
        setting.UploadServerPlatform(store, true);
    } else {
        setting.UploadServerPlatform();
    }
    Settle();
    std::printf("%s\n", setting.ShowUploadResult().c_str());
    // Success needs both no error and every counted upload finished: 1 of 2 done after Settle
    // gives status 1 even when no error was reported.
    return !setting.IsUploadError() && setting.CurrentUploadCount() == setting.TotalUploadCount() ? 0 : 1;
}

bool ReadTables(const std::filesystem::path& folder, ServerTableUploader::Tables& tables) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened yields an empty loop with `ec` set, which is why the error is
    // tested after it. Subfolders are not entered, and the extension must be lower-case ".json".
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "bupload: cannot read %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return false;
    }
    // Directory order is unspecified; sorting gives the tables the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Catches a file that did not open. An empty file leaves `in` good and goes on as a table
        // with empty text.
        if (!in) {
            std::fprintf(stderr, "bupload: cannot read %s\n", file.string().c_str());
            return false;
        }
        // The table is named by the file without folder or extension: "tables/Item.json" becomes
        // "Item".
        tables.emplace_back(file.stem().string(), text.str());
    }
    return true;
}

int TablesCommand(const std::vector<std::string>& args) {
    int version = 0;
    // The version is parsed before the subcommand is looked at, so both "check" and "upload" start
    // with a valid number.
    if (args.size() < 3 || !ReadVersion(args[2], version)) return Usage();
    ServerTableUploader uploader;
    if (args[1] == "check" && args.size() == 3) {
        // Set only by the callback, so a call that ends without an answer is told apart from an
        // answer listing zero tables.
        bool answered = false;
        uploader.ReqCheckServerTable(version, [&answered](const std::string& result) {
            answered = true;
            const platform::JSONNode names = platform::JSONNode::Parse(result);
            std::printf("%d tables held for server version", names.Count());
            for (const platform::JSONNode& name : names.Children()) std::printf(" %s", name.Value().c_str());
            std::printf("\n");
        });
        Settle();
        if (!answered) std::fprintf(stderr, "bupload: the check of server version %d failed (see the log)\n", version);
        return answered ? 0 : 1;
    }
    if (args[1] == "upload" && args.size() == 4) {
        ServerTableUploader::Tables tables;
        if (!ReadTables(args[3], tables)) return 1;
        // An empty folder is stopped here, before a request is made.
        if (tables.empty()) {
            std::fprintf(stderr, "bupload: no .json tables in %s\n", args[3].c_str());
            return 1;
        }
        // Stays -1 when no answer came, else 0 for success and 1 for an error. Anything but 0 is
        // reported as a failed upload.
        int outcome = -1;
        uploader.ReqUploadServerTable(version, tables, [&outcome](bool isError) { outcome = isError ? 1 : 0; });
        Settle();
        if (outcome == 0) std::printf("%zu tables uploaded to server version %d\n", tables.size(), version);
        else std::fprintf(stderr, "bupload: the upload of %zu tables failed (see the log)\n", tables.size());
        return outcome == 0 ? 0 : 1;
    }
    return Usage();
}

// The callable functions serve `folder`, or a temporary copy of the sample's platform data.
class FunctionsFolder {
public:
    bool Open(const std::string& folder) {
        std::string root = folder;
        if (root.empty()) {
            // The process id in the name keeps tools running at the same time out of each other's
            // copies.
            m_Temporary = std::filesystem::temp_directory_path() / ("bupload-functions-" + std::to_string(::getpid()));
            std::error_code ec;
            // A process id can be reused, so a folder left under the same name is cleared before
            // seeding.
            std::filesystem::remove_all(m_Temporary, ec);
            std::filesystem::create_directories(m_Temporary, ec);
            std::filesystem::copy_file(std::filesystem::path(server::SampleContentFolder()) / "server/content.json",
                                       m_Temporary / "platform.json", ec);
            // One test is enough for the seeding: if the folder could not be created, the copy
            // into it fails and sets `ec`.
            if (ec) {
                std::fprintf(stderr, "bupload: cannot seed %s: %s\n", m_Temporary.string().c_str(), ec.message().c_str());
                return false;
            }
            root = m_Temporary.string();
        } else if (!std::filesystem::is_directory(root)) {
            std::fprintf(stderr, "bupload: %s is not a folder\n", root.c_str());
            return false;
        }
        // Reads the present settings and changes one field, so the others keep their values.
        platform::CloudBackend::Settings settings = platform::CloudBackend::GetSettings();
        settings.FunctionsFolder = root;
        platform::CloudBackend::SetSettings(settings);
        return true;
    }
    // The backend is reset before the folder goes, so it no longer points there when the files are
    // deleted. This also runs after a failed Open and clears a half-seeded copy.
    ~FunctionsFolder() {
        platform::CloudBackend::Reset();
        std::error_code ec;
        if (!m_Temporary.empty()) std::filesystem::remove_all(m_Temporary, ec);
    }

private:
    // Filled only when Open makes its own copy; empty for a folder the user named, which the
    // destructor therefore leaves alone.
    std::filesystem::path m_Temporary;
};
} // namespace

int main(int argc, char** argv) {
    WireGame();
    std::string store = server::SampleContentHostFolder();
    std::string origin;
    std::string output;
    std::string functions;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option given as the last word has no value, so it falls through to the "--" branch
        // and prints the usage.
        if (arg == "--store" && hasValue) store = argv[++i];
        else if (arg == "--server" && hasValue) origin = argv[++i];
        else if (arg == "--output" && hasValue) output = argv[++i];
        else if (arg == "--functions" && hasValue) functions = argv[++i];
        else if (arg.starts_with("--")) return Usage();
        else positional.push_back(arg);
    }
    if (positional.empty()) return Usage();
    const std::string command = positional[0];
    AssetBundleSetting settings;
    // Answered from the settings alone, before the engine, a server or the key pair is needed.
    if (command == "invalidate" && positional.size() == 2) {
        std::printf("%s\n", settings.CloudFrontInvalidation(positional[1]).c_str());
        return 0;
    }
    if (command == "platform" || command == "tables") {
        engine::Engine::Reset();
        int status = 2;
        {
            // The inner block makes the folder's destructor run before Engine::Quit, while the
            // status outlives it.
            FunctionsFolder folder;
            if (!folder.Open(functions)) return 1;
            status = command == "platform" ? PlatformCommand(positional) : TablesCommand(positional);
        }
        engine::Engine::Quit();
        return status;
    }
    // Unknown commands stop here, before a local server is started for them.
    if (command != "list" && command != "upload" && command != "remove") return Usage();

    engine::Engine::Reset();
    // Stays null when --server names an origin; the transport setup and the shutdown below test it
    // to see whether a server runs here.
    std::unique_ptr<server::GameServer> local;
    if (origin.empty()) {
        local = std::make_unique<server::GameServer>();
        if (!local->Start()) {
            std::fprintf(stderr, "bupload: the local server did not start: %s\n", local->LastError().c_str());
            return 1;
        }
        origin = local->Origin();
    }
    // Done before the settings are initialized, so that their request for platform data goes to
    // the chosen origin.
    if (!CloudFunctionsAPI::OverrideBaseURL(Constants::kBUILD_TYPE, CloudFunctionsAPI::ServerType::Login, origin)) {
        std::fprintf(stderr, "bupload: %s is not an HTTPS origin (plain HTTP only on loopback)\n", origin.c_str());
        return 2;
    }
    NetworkManager::SetTransport(platform::CreateCurlTransport({"", local != nullptr}));

    const std::filesystem::path root(store);
    // The folder is captured by value, so the factory does not depend on this local. It is set
    // ahead of Initialization, which supplies the key pair.
    settings.SetStoreFactory([root](const std::string& id, const std::string& secret) {
        return std::make_unique<FolderObjectStore>(root, id, secret);
    });
    // The bucket takes the folder's last path part: a store at "/data/bundles" is the bucket
    // "bundles".
    settings.SetBucketName(root.filename().string());
    if (!output.empty()) settings.m_OutPutPath = output + "/";
    if (!settings.Initialization(Environment("BRACKWEN_STORE_KEY_ID"), Environment("BRACKWEN_STORE_SECRET"))) {
        std::fprintf(stderr, "bupload: the storage refused the key pair or cannot be used (see the log)\n");
        return 1;
    }
    // The platform data arrives over the network while the engine steps. 600 frames with a 16 ms
    // sleep wait at least 9.6 seconds before giving up, and the loop ends as soon as the data is
    // there.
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
        // A partial upload is a failure: 7 of 8 files gives status 1, though the 7 stay counted in
        // the line printed above.
        status = uploaded == settings.TargetProgressCount() ? 0 : 1;
    } else {
        if (positional.size() < 2) return Usage();
        // All the numbers are read before anything is deleted, so "remove 12 x" marks version 12
        // and then ends with the usage, leaving the objects in place. A number that matches no
        // listed version marks nothing.
        for (size_t i = 1; i < positional.size(); ++i) {
            int version = 0;
            if (!ReadVersion(positional[i], version)) return Usage();
            for (auto& entry : settings.S3Versions())
                if (entry.VERSION == version) entry.CHECKED = true;
        }
        // Takes no versions: it works from the CHECKED marks set above.
        std::printf("%d objects deleted\n", settings.S3RemoveBundle());
        // What the bucket holds now, named by the server's records as they stand.
        std::optional<bool> listed;
        // `listed` has three states: empty until the callback runs, then true or false. The loop
        // waits only for it to be filled.
        settings.ReloadBucketObject([&listed](bool ok) { listed = ok; });
        for (int frame = 0; frame < 600 && !listed; ++frame) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Covers both a refused listing and no answer in time, since an empty optional is not
        // equal to true. The versions are still printed below, with status 1.
        if (listed != true) {
            std::fprintf(stderr, "bupload: the bucket could not be listed again\n");
            status = 1;
        }
        for (const auto& version : settings.S3Versions())
            std::printf("%d %s\n", version.VERSION, version.SERVER_NAME.empty() ? "-" : version.SERVER_NAME.c_str());
    }
    // The engine ends before the local server, so the server is still up while the engine shuts
    // down.
    engine::Engine::Quit();
    if (local) local->Stop();
    return status;
}
