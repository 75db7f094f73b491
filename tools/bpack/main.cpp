// bpack: builds asset packs and the manifest pack.
//   bpack pack <folder> <out> [--name N] [--prefix P]
//   bpack manifest <out> <pack files...> [--name N]
//   bpack bundle-data <out> <manifest file> <pack files...>
//     writes the pack document: the manifest's file name and hash, each pack's
//     size in bytes by file name, and their total.
// Prints "<name> <hash>" of the pack written; errors go to stderr with exit status 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Hash128.h"
#include "engine/assets/PackBuilder.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: bpack pack <folder> <out> [--name N] [--prefix P]\n"
                 "       bpack manifest <out> <pack files...> [--name N]\n"
                 "       bpack bundle-data <out> <manifest file> <pack files...>\n");
    return 2;
}

int Finish(const engine::PackBuildResult& result) {
    if (!result.Ok) {
        std::fprintf(stderr, "bpack: %s\n", result.Error.c_str());
        return 1;
    }
    std::printf("%s %s\n", result.Name.c_str(), result.Hash.ToString().c_str());
    return 0;
}
int BundleData(const std::filesystem::path& out, const std::filesystem::path& manifest,
               const std::vector<std::filesystem::path>& packs) {
    std::string error;
    std::optional<engine::Hash128> hash = engine::Hash128::ComputeFile(manifest, &error);
    if (!hash) {
        std::fprintf(stderr, "bpack: %s\n", error.c_str());
        return 1;
    }
    nlohmann::ordered_json sizes = nlohmann::ordered_json::object();
    std::uintmax_t total = 0;
    for (const auto& pack : packs) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(pack, ec);
        if (ec) {
            std::fprintf(stderr, "bpack: %s: %s\n", pack.string().c_str(), ec.message().c_str());
            return 1;
        }
        sizes[pack.filename().string()] = size;
        total += size;
    }
    nlohmann::ordered_json document = {{"MANIFEST_NAME", manifest.filename().string()},
                                       {"HASH", hash->ToString()},
                                       {"BUNDLE_SIZE", sizes},
                                       {"TOTAL_SIZE", total}};
    // Written beside its place and renamed, so a failure leaves the old document.
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << document.dump(2) << "\n";
        if (!file) {
            std::fprintf(stderr, "bpack: cannot write %s\n", temporary.string().c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, out, ec);
    if (ec) {
        std::fprintf(stderr, "bpack: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("%s %s\n", manifest.filename().string().c_str(), hash->ToString().c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string name;
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--name" || arg == "--prefix") && i + 1 < argc)
            (arg == "--name" ? name : prefix) = argv[++i];
        else if (arg.starts_with("--"))
            return Usage();
        else
            positional.push_back(arg);
    }
    if (positional.size() == 3 && positional[0] == "pack")
        return Finish(engine::PackBuilder::BuildFromFolder(positional[1], positional[2], {name, prefix}));
    if (positional.size() >= 3 && positional[0] == "manifest" && prefix.empty())
        return Finish(engine::PackBuilder::BuildManifest(positional[1], {positional.begin() + 2, positional.end()}, name));
    if (positional.size() >= 3 && positional[0] == "bundle-data" && name.empty() && prefix.empty())
        return BundleData(positional[1], positional[2], {positional.begin() + 3, positional.end()});
    return Usage();
}
