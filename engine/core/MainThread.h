#pragma once
#include <functional>

namespace engine {

// Work from other threads runs here on the main thread, once a frame before Update.
class MainThread {
public:
    static void Post(std::function<void()> work);
    static bool IsMainThread();
    static size_t Pending();
};

}  // namespace engine
