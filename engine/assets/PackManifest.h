#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Hash128.h"

namespace engine {

// The index of a content version held by its manifest pack: every pack's name and the hash of its
// file, in the manifest's order. Names match exactly, with case.
class PackManifest {
public:
    struct Entry {
        std::string Name;
        Hash128 Hash;
    };

    // False when the name is already listed.
    bool Add(std::string name, const Hash128& hash);

    const std::vector<Entry>& Entries() const { return m_Entries; }
    std::vector<std::string> GetAllPackNames() const;
    std::optional<Hash128> HashOf(std::string_view name) const;
    int Count() const { return static_cast<int>(m_Entries.size()); }

private:
    std::vector<Entry> m_Entries;
};

} // namespace engine
