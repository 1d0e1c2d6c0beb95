#pragma once
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Which clock a wait, tween or delayed call follows.
enum class TimeMode { Game, Real };

// Resumes once `seconds` of the chosen clock have passed; zero or less resumes on the next frame.
struct WaitForSeconds {
    float seconds = 0;
    TimeMode mode = TimeMode::Game;
    explicit WaitForSeconds(float s, TimeMode m = TimeMode::Game) : seconds(s), mode(m) {}
};
struct WaitForSecondsRealtime : WaitForSeconds {
    explicit WaitForSecondsRealtime(float s) : WaitForSeconds(s, TimeMode::Real) {}
};
inline WaitForSeconds Delay(float seconds, TimeMode mode = TimeMode::Game) { return WaitForSeconds(seconds, mode); }

// Resumes on the next frame (or after `count` frames).
struct NextFrame {
    int count = 1;
};
using WaitForFrames = NextFrame;

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {};

// GCC 12 destroys the members of a lambda or aggregate made inside a co_await expression twice,
// so `co_await WaitUntil([job] {...})` frees `job` early. A condition whose captures need
// destroying is made before the await: a named std::function, or a function that returns one.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> &&
                        (std::is_trivially_destructible_v<std::decay_t<F>> ||
                         std::is_same_v<std::decay_t<F>, std::function<bool()>>);

// Resumes on the first frame the condition holds, checked once a frame (at once when it already holds).
struct WaitUntil {
    std::function<bool()> condition;
    template <WaitCondition F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
};
struct WaitWhile {
    std::function<bool()> condition;
    template <WaitCondition F>
    explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {}
};

// A scheduled wait, as the engine keeps it.
struct WaitSpec {
    enum class Kind { None, Frames, Time, Condition, EndOfFrame } kind = Kind::None;
    TimeMode mode = TimeMode::Game;
    double until = 0;       // clock value to reach
    long long frame = 0;    // frame number to reach
    std::function<bool()> condition;
    bool negate = false;
};

namespace detail {

// Fills in the clock or frame to reach.
WaitSpec MakeSpec(WaitForSeconds w);
WaitSpec MakeSpec(NextFrame w);
WaitSpec MakeSpec(WaitForEndOfFrame w);
WaitSpec MakeSpec(WaitUntil w);
WaitSpec MakeSpec(WaitWhile w);
bool SpecReady(const WaitSpec& s);

// Something that says when it is done (tasks, tweens, scene operations).
template <class A>
concept OffersCondition = requires(A& a) { a.AwaitCondition(); };
// Something that can resume the coroutine awaiting it itself.
template <class A>
concept ResumesAwaiter = requires(A& a) { a.await_ready(); };

// What routines and tasks can await, written once. `Promise` turns a wait into its own awaiter
// (`MakeAwaiter(WaitSpec)`) and says whether it may be resumed by what it awaits (`kAwaitsDirectly`):
// a task may; a routine is resumed only by its scheduler, so it checks a condition once a frame.
template <class Promise>
struct AwaitTransforms {
    auto await_transform(WaitForSeconds w) { return self().MakeAwaiter(MakeSpec(w)); }
    auto await_transform(NextFrame w) { return self().MakeAwaiter(MakeSpec(w)); }
    auto await_transform(WaitForEndOfFrame w) { return self().MakeAwaiter(MakeSpec(w)); }
    auto await_transform(WaitUntil w) { return self().MakeAwaiter(MakeSpec(std::move(w))); }
    auto await_transform(WaitWhile w) { return self().MakeAwaiter(MakeSpec(std::move(w))); }
    template <OffersCondition A>
        requires(!(ResumesAwaiter<A> && Promise::kAwaitsDirectly))
    auto await_transform(A&& a) {
        return self().MakeAwaiter(MakeSpec(WaitUntil(a.AwaitCondition())));
    }
    template <ResumesAwaiter A>
        requires(Promise::kAwaitsDirectly)
    A&& await_transform(A&& a) {
        return std::forward<A>(a);
    }

private:
    Promise& self() { return static_cast<Promise&>(*this); }
};

}  // namespace detail

}  // namespace engine
