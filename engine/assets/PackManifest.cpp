/*
 * Holds the list of packs with their hashes and converts it to and from the index's JSON. Reading
 * sends each item through Add, which uses HashOf to refuse repeated names, so a parsed manifest
 * has unique names in the order of the list.
 */
#include "engine/assets/PackManifest.h"

#include "engine/assets/PackIndexJson.h"

namespace engine {

std::optional<PackManifest> ReadPackManifest(const nlohmann::ordered_json& packs, std::string& error) {
    if (!packs.is_array()) {
        error = "the pack list is not a list";
        return std::nullopt;
    }
    PackManifest manifest;
    for (const auto& item : packs) {
        // The order of these tests matters: operator[] on a const JSON object requires the key to
        // exist, and get_ref below throws if the value is not a string.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("hash") ||
            !item["hash"].is_string()) {
            error = "a pack list item lacks a text 'name' or 'hash'";
            return std::nullopt;
        }
        const auto& name = item["name"].get_ref<const std::string&>();
        auto hash = Hash128::Parse(item["hash"].get_ref<const std::string&>());
        if (name.empty() || !hash) {
            error = "pack '" + name + "' has an empty name or a hash that is not 32 hexadecimal digits";
            return std::nullopt;
        }
        if (!manifest.Add(name, *hash)) {
            error = "pack '" + name + "' is listed twice";
            return std::nullopt;
        }
    }
    return manifest;
}

nlohmann::ordered_json WritePackManifest(const PackManifest& manifest) {
    // Starting from an explicit array makes an empty manifest come out as [], which
    // ReadPackManifest accepts; a null value would be refused.
    auto packs = nlohmann::ordered_json::array();
    for (const auto& e : manifest.Entries()) packs.push_back({{"name", e.Name}, {"hash", e.Hash.ToString()}});
    return packs;
}

bool PackManifest::Add(std::string name, const Hash128& hash) {
    // Each Add scans the whole list, which keeps the order without a second index but makes
    // filling a manifest quadratic in its size.
    if (HashOf(name)) return false;
    m_Entries.push_back({std::move(name), hash});
    return true;
}

std::vector<std::string> PackManifest::GetAllPackNames() const {
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& e : m_Entries) names.push_back(e.Name);
    return names;
}

std::optional<Hash128> PackManifest::HashOf(std::string_view name) const {
    for (const auto& e : m_Entries)
        if (e.Name == name) return e.Hash;
    return std::nullopt;
}

} // namespace engine
