#pragma once
#include <concepts>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Iteration with a callback.
class CollectionsExtension {
public:
    // Every element in the collection's own order.
    template <std::ranges::range C, typename F>
        requires std::invocable<F&, std::ranges::range_reference_t<C>>
    static void ForEach(C&& collection, F&& action) {
        for (auto&& element : collection) std::invoke(action, element);
    }

    // Every entry of a map as (key, value), in the map's order.
    template <std::ranges::range M, typename F>
        requires requires { typename std::remove_cvref_t<M>::mapped_type; } &&
                 std::invocable<F&, const typename std::remove_cvref_t<M>::key_type&,
                                typename std::remove_cvref_t<M>::mapped_type&>
    static void ForEach(M&& dictionary, F&& action) {
        for (auto&& [key, value] : dictionary) std::invoke(action, key, value);
    }

    // Walks a copy, so the action may add to or remove from the collection.
    template <std::ranges::range C, typename F>
    static void ForEachSafety(const C& collection, F&& action) {
        std::vector<std::ranges::range_value_t<C>> copy(std::ranges::begin(collection), std::ranges::end(collection));
        for (auto& element : copy) std::invoke(action, element);
    }
};

class ListExtension {
public:
    // A copy of the element at a random index of any sequence (it counts, then
    // walks to the index). An empty sequence gives nullopt and an error line:
    // callers are meant to pass only sequences with elements.
    template <std::ranges::forward_range C>
    static std::optional<std::ranges::range_value_t<C>> GetRandom(const C& sequence) {
        auto count = std::ranges::distance(sequence);
        if (count <= 0) {
            engine::Log::Error("GetRandom on an empty sequence");
            return std::nullopt;
        }
        int index = engine::Random::Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(sequence), index);
    }

    // For each position in turn, swaps it with a position drawn over the whole
    // list. Not an unbiased shuffle, but the game's: seeded runs draw the same
    // numbers and give the same orders.
    template <typename T>
    static void HardSuffle(std::vector<T>& list) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            int j = engine::Random::Range(0, static_cast<int>(list.size()));
            using std::swap;
            swap(list[i], list[j]);
        }
    }

    // Stable sort in ascending order: IsLeftBiggerThenRight(left, right) is
    // true when left must come after right. Ties keep their order.
    template <typename T, typename F>
        requires std::predicate<F&, const T&, const T&>
    static void MergeSort(std::vector<T>& list, F&& IsLeftBiggerThenRight) {
        if (list.empty()) return;
        std::vector<T> scratch(list);
        SortRange(list, scratch, 0, static_cast<int>(list.size()) - 1, IsLeftBiggerThenRight);
    }

private:
    template <typename T, typename F>
    static void SortRange(std::vector<T>& list, std::vector<T>& scratch, int lo, int hi, F& bigger) {
        if (lo >= hi) return;
        int mid = (lo + hi) / 2;
        SortRange(list, scratch, lo, mid, bigger);
        SortRange(list, scratch, mid + 1, hi, bigger);
        int left = lo, right = mid + 1;
        for (int out = lo; out <= hi; ++out) {
            bool takeRight = left > mid || (right <= hi && std::invoke(bigger, std::as_const(list[left]),
                                                                        std::as_const(list[right])));
            scratch[out] = takeRight ? list[right++] : list[left++];
        }
        for (int i = lo; i <= hi; ++i) list[i] = scratch[i];
    }
};

class ArrayExtension {
public:
    // The lowest index whose element satisfies the predicate; -1 when none.
    template <std::ranges::random_access_range A, typename P>
        requires std::predicate<P&, std::ranges::range_reference_t<const A&>>
    static int IndexOf(const A& array, P&& predicate) {
        int index = 0;
        for (auto&& element : array) {
            if (std::invoke(predicate, element)) return index;
            ++index;
        }
        return -1;
    }

    // The lowest index whose element equals the value; -1 when none.
    template <std::ranges::random_access_range A, typename V>
        requires(!std::predicate<V&, std::ranges::range_reference_t<const A&>>) &&
                std::equality_comparable_with<std::ranges::range_reference_t<const A&>, const V&>
    static int IndexOf(const A& array, const V& value) {
        int index = 0;
        for (auto&& element : array) {
            if (element == value) return index;
            ++index;
        }
        return -1;
    }
};
