#pragma once
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Object;

// Logs what reached a callback boundary, as "Exception in <what> of '<owner>' (<type>): <message>".
// A name stands in for the owner where the object may be gone (tasks, scenes, assets).
void LogBoundaryException(const char* what, const Object* owner, std::string_view ownerName, const char* message);
// The same for an exception already caught (coroutine failure hooks).
void LogBoundaryException(const char* what, const Object* owner, std::string_view ownerName, std::exception_ptr error);

// Runs `f` at a boundary where the engine calls the game: life-cycle calls, routine and task steps
// and their wait conditions, delegates, scene builders, asset set-ups, posted work. Whatever it
// throws is logged with its owner's name and goes no further, so the frame goes on. Returns false
// when it threw.
template <class F>
bool Guard(const char* what, const Object* owner, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        LogBoundaryException(what, owner, {}, e.what());
    } catch (...) {
        LogBoundaryException(what, owner, {}, "unknown exception");
    }
    return false;
}

template <class F>
bool Guard(const char* what, std::string_view ownerName, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        LogBoundaryException(what, nullptr, ownerName, e.what());
    } catch (...) {
        LogBoundaryException(what, nullptr, ownerName, "unknown exception");
    }
    return false;
}

}  // namespace engine
