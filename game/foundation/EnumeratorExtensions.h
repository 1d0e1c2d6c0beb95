#pragma once
#include <iterator>
#include <utility>

namespace Tolvo::Utils {

// An enumerator in the sense of these utilities: `MoveNext()` steps to the next element and says
// whether there is one; `Current()` reads it.
template <class E>
concept Enumerator = requires(E& e) {
    { e.MoveNext() } -> std::convertible_to<bool>;
    e.Current();
};

// A sequence over an enumerator that yields what the enumerator yields from where it stands.
// Every walk over it continues the same enumerator; nothing restarts it.
template <Enumerator E>
class EnumeratorSequence {
public:
    explicit EnumeratorSequence(E& enumerator) : e_(&enumerator) {}

    class iterator {
    public:
        using value_type = std::remove_cvref_t<decltype(std::declval<E&>().Current())>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(E* e) : e_(e) { Advance(); }
        decltype(auto) operator*() const { return e_->Current(); }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return e_ == nullptr; }

    private:
        void Advance() {
            if (e_ && !e_->MoveNext()) e_ = nullptr;
        }
        E* e_ = nullptr;
    };

    iterator begin() const { return iterator(e_); }
    std::default_sentinel_t end() const { return {}; }

private:
    E* e_;
};

class EnumeratorExtensions {
public:
    // The enumerator must outlive the sequence.
    template <Enumerator E>
    static EnumeratorSequence<E> ToEnumerable(E& enumerator) {
        return EnumeratorSequence<E>(enumerator);
    }
};

}  // namespace Tolvo::Utils
