#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/tables/TableTypes.h"

class TableManager;

// What the store and every family's queries share: the maps the rows are kept
// in and the lookups over them.
class TableStoreTypes {
public:
    // The stores' maps keep their rows in one block, in insertion order: a
    // store is filled once per load and never erased from, and nothing holds
    // a row's address while its store is still being filled. Emptying one
    // gives the block back, as a released store should.
    template <typename K, typename V>
    class Map : public tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                        std::vector<std::pair<K, V>>> {
        using Base = tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                      std::vector<std::pair<K, V>>>;

    public:
        using Base::Base;
        void clear() noexcept {
            Base::clear();
            Base::shrink_to_fit();
        }
    };
    template <typename T>
    using Dict = Map<int, T>;
    template <typename T>
    using GroupDict = Map<int, std::vector<T>>;
    template <typename T>
    using GradeDict = Map<kGRADE, Map<int, T>>;

protected:
    template <typename Map, typename Key>
    static const typename Map::mapped_type* Find(const Map& map, const Key& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    template <typename T>
    static std::vector<const T*> Values(const Dict<T>& dict) {
        std::vector<const T*> list;
        list.reserve(dict.size());
        for (const auto& [key, value] : dict) list.push_back(&value);
        return list;
    }
};

// The base of one family's queries. TableManager derives from every family,
// so a family's queries read the store they are part of: its dictionaries,
// and the queries of the other families.
template <class Family>
class TableQuery : public TableStoreTypes {
protected:
    // Both are defined beside the dictionaries, in TableStores.h.
    auto* Stores() const;
    const TableManager& Tables() const;
};
