/*
 * Checks that ForEach visits a sequence in order and leaves no iterator alive, even when the
 * visitor throws, and that ToEnumerable walks the very enumerator it was given. One source counts
 * its live iterators through an int the test owns. The other hands out 0 to 3 and remembers how
 * far it got.
 */
#include "game/foundation/Extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/foundation/EnumeratorExtensions.h"

namespace {

// A sequence that counts how many walks over it are still open.
struct CountedSequence {
    std::vector<int> items;
    int* open;
    struct iterator {
        const std::vector<int>* items;
        size_t i;
        int* open;
        iterator(const std::vector<int>* it, size_t index, int* o) : items(it), i(index), open(o) { ++*open; }
        // Copies must count too: the destructor takes one off for each iterator, so an uncounted
        // copy would push the total below zero.
        iterator(const iterator& o) : items(o.items), i(o.i), open(o.open) { ++*open; }
        ~iterator() { --*open; }
        int operator*() const { return (*items)[i]; }
        iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i != o.i; }
    };
    iterator begin() const { return {&items, 0, open}; }
    iterator end() const { return {&items, items.size(), open}; }
};

TEST(Extensions, ForEachVisitsInOrderAndReleasesTheWalkOnAThrow) {
    int open = 0;
    CountedSequence seq{{1, 2, 3}, &open};
    std::vector<int> seen;
    Extensions::ForEach(seq, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(open, 0);

    // The throw comes at the second element, with the loop's iterators still alive; unwinding has
    // to destroy them.
    EXPECT_THROW(Extensions::ForEach(seq, [](int v) { if (v == 2) throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(open, 0);
}

struct CountingEnumerator {
    int next = 0, last = 4;
    int current = -1;
    bool MoveNext() {
        if (next >= last) return false;
        current = next++;
        return true;
    }
    int Current() const { return current; }
};

TEST(EnumeratorExtensions, WalkingAgainContinuesTheSameEnumerator) {
    CountingEnumerator e;
    e.MoveNext();  // already at 0: the sequence starts after it
    auto seq = Tolvo::Utils::EnumeratorExtensions::ToEnumerable(e);
    std::vector<int> first;
    for (int v : seq) {
        first.push_back(v);
        // Leaves the enumerator with current 2 and next 3, so the second loop gets 3 and then
        // ends.
        if (v == 2) break;
    }
    std::vector<int> rest;
    for (int v : seq) rest.push_back(v);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(rest, (std::vector<int>{3}));
}

}  // namespace
