// bpack: builds asset packs and the manifest pack.
//   bpack pack <folder> <out> [--name N] [--prefix P]
//   bpack manifest <out> <pack files...> [--name N]
// Prints "<name> <hash>" of the pack written; errors go to stderr with exit status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/PackBuilder.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: bpack pack <folder> <out> [--name N] [--prefix P]\n"
                 "       bpack manifest <out> <pack files...> [--name N]\n");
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
    return Usage();
}
