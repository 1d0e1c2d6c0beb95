#pragma once
#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/foundation/ThreadSafeRandom.h"

// ---- the small utility library's list operations (per-thread generator) ----

// One drawn element and its position in the source list.
template <class T>
struct RandomResult {
    int Index = 0;
    T Value{};
};

// How many elements to draw, and which never to draw.
template <class T>
struct RandomOption {
    int randomCount = 1;
    std::vector<T> ignores;

    RandomOption() = default;
    RandomOption(int randomCount_, std::vector<T> ignores_) : randomCount(randomCount_), ignores(std::move(ignores_)) {}
    // A count alone. For lists of int a lone number is the ignored element, as the single-ignore
    // form below takes it.
    explicit RandomOption(int randomCount_)
        requires(!std::is_same_v<T, int>)
        : randomCount(randomCount_) {}
    // One ignored element; the count stays 0, so a draw with it returns nothing.
    explicit RandomOption(T ignore) : randomCount(0), ignores{std::move(ignore)} {}
};

class ListExtensions {
public:
    // Fisher-Yates from the end, in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) {
            auto k = static_cast<size_t>(ThreadSafeRandom::Next(0, static_cast<int>(n)));
            std::swap(list[n - 1], list[k]);
        }
    }

    // One element and its position. Throws std::invalid_argument for an empty list.
    template <class T>
    static RandomResult<T> Random(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("Random: the list is empty");
        int i = ThreadSafeRandom::Next(0, static_cast<int>(list.size()));
        return {i, list[static_cast<size_t>(i)]};
    }

    // `option.randomCount` elements of distinct positions, none of them in `option.ignores`, in
    // the order drawn; each result's Index is the first position of an equal element in `list`.
    // No option means one draw with nothing ignored.
    template <class T>
    static std::vector<RandomResult<T>> Random(const std::vector<T>& list, std::nullopt_t) {
        return Random(list, RandomOption<T>());
    }
    template <class T>
    static std::vector<RandomResult<T>> Random(const std::vector<T>& list, const RandomOption<T>& opt) {
        if (static_cast<long long>(list.size()) < opt.randomCount)
            throw std::invalid_argument("Count random must be greater than list!");
        std::vector<T> pool;
        for (const auto& x : list)
            if (std::find(opt.ignores.begin(), opt.ignores.end(), x) == opt.ignores.end()) pool.push_back(x);
        // The count check above is on the whole list; drawing past what the ignores left would
        // read beyond the pool.
        if (static_cast<long long>(pool.size()) < opt.randomCount)
            throw std::invalid_argument("Random: too few elements are left once the ignored ones are removed");
        std::vector<RandomResult<T>> results;
        for (int n = 0; n < opt.randomCount; ++n) {
            auto e = static_cast<size_t>(ThreadSafeRandom::Next(0, static_cast<int>(pool.size())));
            const T& x = pool[e];
            auto first = std::find(list.begin(), list.end(), x);
            results.push_back({static_cast<int>(first - list.begin()), x});
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(e));
        }
        return results;
    }

    // True when at least one element of `list` is also in `collection`.
    template <class T, class Collection>
    static bool Contains(const std::vector<T>& list, const Collection& collection) {
        return std::any_of(list.begin(), list.end(), [&](const T& x) { return In(collection, x); });
    }

    // The first element of `list` that is in `collection` and is not `ignore`; else the default.
    template <class T, class Collection>
    static T FindSame(const std::vector<T>& list, const Collection& collection, const T& ignore) {
        for (const auto& x : list)
            if (In(collection, x) && !(x == ignore)) return x;
        return T{};
    }
    // The same, with every element of `ignores` left out.
    template <class T, class Collection>
    static T FindSame(const std::vector<T>& list, const Collection& collection, const std::vector<T>& ignores) {
        for (const auto& x : list)
            if (In(collection, x) && !In(ignores, x)) return x;
        return T{};
    }

private:
    template <class Collection, class T>
    static bool In(const Collection& c, const T& x) {
        return std::find(std::begin(c), std::end(c), x) != std::end(c);
    }
};

// ---- the maker's common package's list operations ----

namespace Tolvo::Utils {

class ListExtensions {
public:
    // True for an absent list or one without elements.
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    // A new list with the same elements in the same order (elements held by pointer stay shared).
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }
    // Exchanges two elements; std::out_of_range for a position outside the list.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        std::swap(list.at(static_cast<size_t>(indexA)), list.at(static_cast<size_t>(indexB)));
    }
};

}  // namespace Tolvo::Utils
