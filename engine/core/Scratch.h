#pragma once
#include <vector>

namespace engine {

// A vector borrowed from a per-thread pool for one scope. Tree walks keep their explicit stacks and
// snapshots in it: deep hierarchies never deepen the call stack, walks may nest (a script run by one
// starts another), and once warm a walk allocates nothing.
template <class T>
class Scratch {
public:
    Scratch() {
        auto& pool = Pool();
        if (!pool.empty()) {
            v_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch() {
        v_.clear();
        Pool().push_back(std::move(v_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return v_; }
    std::vector<T>* operator->() { return &v_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
    std::vector<T> v_;
};

}  // namespace engine
