/*
 * Checks the binding of handlers to an owner and the event lists that call them. A Delegate holds
 * a method, a function or a closure; its identity decides what AddUnique refuses and what Remove
 * and RemoveAll find. An Event calls its entries in the order they were added, from the list as it
 * stood when the raise began, so handlers and other threads may change it meanwhile. Owners that
 * are engine objects are also tracked: once destroyed, their handlers are no longer called. Plain
 * structs serve as owners where lifetime does not matter, and a TestWorld is built where game
 * objects or logged errors are needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {
// A plain owner with no engine lifetime. Hit adds 1 and Other adds 100, so n tells which method
// ran.
struct Counter {
    int n = 0;
    void Hit() { ++n; }
    void Other() { n += 100; }
};
int freeCalls = 0;
void FreeHit() { ++freeCalls; }
}  // namespace

TEST(Delegate, IdentityIsObjectAndMethod) {
    Counter a, b;
    EXPECT_EQ(Delegate(&a, &Counter::Hit), Delegate(&a, &Counter::Hit));
    EXPECT_FALSE(Delegate(&a, &Counter::Hit) == Delegate(&b, &Counter::Hit));
    EXPECT_FALSE(Delegate(&a, &Counter::Hit) == Delegate(&a, &Counter::Other));
    EXPECT_EQ(Delegate(&FreeHit), Delegate(&FreeHit));
}

// A lambda binding is the closure it holds: copies are that handler, every new binding another.
TEST(Delegate, EachLambdaBindingIsAHandlerOfItsOwn) {
    Counter owner;
    std::vector<int> hits;
    // Every call builds a new closure from the same lambda expression, so the handlers share type
    // and owner, and neither of these can tell them apart.
    auto make = [&](int tag) { return Delegate<void()>(&owner, [&hits, tag] { hits.push_back(tag); }); };
    Delegate<void()> one = make(1), two = make(2), three = make(3);
    EXPECT_FALSE(one == two) << "one lambda expression, one owner, other captures";
    EXPECT_FALSE(make(1) == make(1)) << "the same captures, bound twice";
    Delegate<void()> copy = one;
    EXPECT_EQ(copy, one);
    // Identity passes through both a copy and a move, so AddUnique below still takes this one for
    // the first handler.
    Delegate<void()> moved = std::move(copy);
    EXPECT_EQ(moved, one);

    Event<> ev;
    EXPECT_TRUE(ev.AddUnique(one));
    EXPECT_TRUE(ev.AddUnique(two));
    EXPECT_TRUE(ev.AddUnique(three));
    EXPECT_FALSE(ev.AddUnique(moved));
    EXPECT_TRUE(ev.Remove(two));
    ev.Invoke();
    EXPECT_EQ(hits, (std::vector<int>{1, 3}));
}

// An owner that takes a destroyed owner's place in memory subscribes as itself.
TEST(Delegate, AUniqueAddIsNotRefusedForADestroyedOwnerInTheSamePlace) {
    struct Listener : Object {
        int n = 0;
        void Hit() { ++n; }
    };
    // Raw storage lets two listeners live at the same address one after the other. Comparing
    // addresses alone would take the second for the first.
    alignas(Listener) unsigned char place[sizeof(Listener)];
    auto* first = std::construct_at(reinterpret_cast<Listener*>(place));
    Event<> ev;
    EXPECT_TRUE(ev.AddUnique(Delegate(first, &Listener::Hit)));
    // The first listener's entry is still in the event at this point, with the same address and
    // method as the one added next.
    std::destroy_at(first);
    auto* second = std::construct_at(reinterpret_cast<Listener*>(place));
    EXPECT_TRUE(ev.AddUnique(Delegate(second, &Listener::Hit)));
    ev.Invoke();
    EXPECT_EQ(second->n, 1);
    EXPECT_EQ(ev.Count(), 1u) << "the destroyed owner's entry went";
    std::destroy_at(second);
}

TEST(Delegate, EventAllowsDuplicatesAndRemovesOneAtATime) {
    Counter a;
    Event<> ev;
    Delegate<void()> d(&a, &Counter::Hit);
    ev.Add(d);
    ev.Add(d);
    ev.Invoke();
    EXPECT_EQ(a.n, 2);
    EXPECT_FALSE(ev.AddUnique(d));
    // Only one of the two equal entries goes, so the next raise adds 1 and n becomes 3.
    ev.Remove(d);
    ev.Invoke();
    EXPECT_EQ(a.n, 3);
    ev.Remove(d);
    EXPECT_TRUE(ev.Empty());
}

TEST(Delegate, RaiseWalksTheListAsItStoodAtTheStart) {
    Counter late;
    Event<> ev;
    std::vector<std::string> order;
    Delegate<void()> second(&order, [&] { order.push_back("second"); });
    // Runs first and changes the event during its own raise: it removes a handler that has not
    // been called yet and adds a new one.
    Delegate<void()> adder(&late, [&] {
        order.push_back("first");
        ev.Remove(second);
        ev.Add(Delegate(&late, &Counter::Hit));
    });
    ev.Add(adder);
    ev.Add(second);
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "removed during the raise: still called";
    EXPECT_EQ(late.n, 0) << "added during the raise: not called in it";
    // The list now holds the adder and one Hit. The adder puts in another Hit, but that one again
    // waits for the next raise, so late.n is 1 and not 2.
    ev.Invoke();
    EXPECT_EQ(late.n, 1);
}

TEST(Delegate, ThrowingHandlerIsLoggedAndTheRaiseGoesOn) {
    TestWorld world;
    Event<int> ev;
    int got = 0;
    // Added first, so the second handler gets its value only if the raise goes on past the
    // exception.
    ev.Add(Delegate<void(int)>(&got, [](int) { throw std::runtime_error("bad handler"); }));
    ev.Add(Delegate<void(int)>(&got, [&got](int v) { got = v; }));
    ev.Invoke(7);
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(world.LoggedError("bad handler"));
    // InvokeRaw does not catch: the first handler's exception reaches the caller.
    EXPECT_THROW(ev.InvokeRaw(1), std::runtime_error);
}

TEST(Delegate, EventIsSafeToChangeFromManyThreads) {
    Event<> ev;
    // Sized before the threads start and never resized, so the addresses bound by the delegates
    // stay valid.
    std::vector<Counter> counters(8);
    std::vector<std::thread> threads;
    for (auto& c : counters)
        threads.emplace_back([&ev, &c] {
            // Each thread removes only the handler it has just added. Equal entries never come
            // from two threads, so a lost or doubled change would show in the final count.
            for (int i = 0; i < 200; ++i) {
                ev.Add(Delegate(&c, &Counter::Hit));
                ev.Remove(Delegate(&c, &Counter::Hit));
            }
            // One last entry per thread stays, which makes the 8 checked below.
            ev.Add(Delegate(&c, &Counter::Hit));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ev.Count(), 8u);
}

namespace {
struct Base {
    int n = 0;
    virtual ~Base() = default;
    virtual int Twice(int v) { return 2 * v; }
    int Plus(int v) const { return n + v; }
};
// The factor of 20 instead of 2 shows which version ran: 60 for an argument of 3 means the
// override, 6 would mean the base.
struct Derived : Base {
    int Twice(int v) override { return 20 * v; }
};
int Negate(int v) { return -v; }
// A component as owner, so its handlers end with its game object. Value returns something other
// than 0, to stand apart from the default a stopped handler gives.
struct Hits : Behaviour {
    int n = 0;
    void Hit() { ++n; }
    int Value() const { return 42; }
};
}  // namespace

// Every kind of binding calls its target with the arguments and hands the result back; a virtual
// method reaches the override.
TEST(Delegate, EveryKindCallsItsTargetAndReturnsItsResult) {
    Derived d;
    d.n = 5;
    const Base& constBase = d;
    int offset = 7;
    // 64 characters do not fit the inline buffer of the common std::string implementations, so
    // copying the closure has to copy heap memory as well.
    std::string big(64, 'x');  // a capture that owns memory
    struct Case {
        const char* name;
        Delegate<int(int)> handler;
        int expected;
    } cases[] = {
        {"virtual method", Delegate(static_cast<Base*>(&d), &Base::Twice), 60},
        {"const method", Delegate(&constBase, &Base::Plus), 8},
        {"function", Delegate(&Negate), -3},
        {"small lambda", Delegate<int(int)>(&d, [&offset](int v) { return v + offset; }), 10},
        {"owning lambda", Delegate<int(int)>(&d, [big](int v) { return v + static_cast<int>(big.size()); }), 67},
        {"mutable lambda", Delegate<int(int)>(&d, [calls = 0](int v) mutable { return v + ++calls; }), 4},
        {"lambda returning a wider type", Delegate<int(int)>(&d, [](int v) -> long { return v * 3L; }), 9},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(c.handler.IsBound()) << c.name;
        Delegate<int(int)> copy = c.handler;
        EXPECT_EQ(copy, c.handler) << c.name;
        // With 3 as the argument, the const method gives 5 + 3, the small lambda 3 + 7 and the
        // owning one 3 + 64.
        EXPECT_EQ(c.handler(3), c.expected) << c.name;
        // For the mutable lambda this shows separate state: the original has already counted to 1,
        // yet the copy also returns 3 + 1. A shared closure would give 5.
        EXPECT_EQ(copy(3), c.expected) << c.name << ": a copy keeps a closure of its own";
    }
}

// What binds nothing is no handler: an event takes no entry for it and a call does nothing.
TEST(Delegate, EmptyTargetsBindNothing) {
    Counter c;
    void (*noFunction)() = nullptr;
    // A null method pointer with a valid owner; together with the empty std::function it shows
    // that a real owner alone does not make a binding.
    void (Counter::*noMethod)() = nullptr;
    std::function<void()> noCallable;
    Delegate<void()> handlers[] = {Delegate<void()>(), Delegate<void()>(nullptr), Delegate<void()>(noFunction),
                                   Delegate<void()>(&c, noMethod), Delegate<void()>(&c, noCallable)};
    Event<> ev;
    for (auto& h : handlers) {
        EXPECT_FALSE(h.IsBound());
        // All empty handlers are equal, whichever kind of target was missing.
        EXPECT_EQ(h, Delegate<void()>());
        h();  // harmless
        ev.Add(h);
    }
    EXPECT_TRUE(ev.Empty());
}

// A binding of a method through the derived type is the same handler as through its base, and
// unlike the same object's other methods or a lambda bound to it.
TEST(Delegate, IdentityAcrossKindsOnOneObject) {
    Derived d;
    Base* asBase = &d;
    // Base::Twice is named through a Derived pointer. Owner and method are the same as in the line
    // below, so the two must compare equal.
    auto viaDerived = Delegate<int(int)>(&d, &Base::Twice);
    EXPECT_EQ(viaDerived, Delegate(asBase, &Base::Twice));
    EXPECT_FALSE(viaDerived == Delegate(&d, &Derived::Twice)) << "another method type";
    EXPECT_FALSE(viaDerived == Delegate<int(int)>(&d, [](int v) { return v; }));
    EXPECT_FALSE(Delegate<int(int)>(&Negate) == Delegate<int(int)>(static_cast<int*>(nullptr), &Negate)) << "a lambda binding of the function";
}

// The captures of a lambda live exactly as long as the last copy of its binding, whatever the
// copies and moves between kinds of binding.
TEST(Delegate, CapturesLiveAsLongAsTheLastCopy) {
    auto state = std::make_shared<int>(0);
    Counter c;
    {
        Delegate<void()> owning(&c, [state] { ++*state; });
        // One count for the local pointer and one for the capture inside the delegate.
        EXPECT_EQ(state.use_count(), 2);
        Delegate<void()> copy = owning;
        EXPECT_EQ(state.use_count(), 3) << "each copy holds its closure";
        Delegate<void()> moved = std::move(copy);
        EXPECT_EQ(state.use_count(), 3) << "a move takes the closure over";
        EXPECT_FALSE(copy.IsBound()) << "a moved-from handler is empty";
        // The moved handler and the original each add 1 to the same integer, because their
        // closures share the pointer.
        moved();
        owning();
        EXPECT_EQ(*state, 2);

        Delegate<void()> other(&c, &Counter::Hit);
        // The assignment must replace the method binding and take a copy of the closure, which the
        // equality below confirms.
        other = owning;  // method bits replaced by the closure
        EXPECT_EQ(other, owning);
        owning = Delegate<void()>(&c, &Counter::Other);  // the closure replaced by method bits
        const Delegate<void()>& self = owning;
        // Self-assignment through a reference. The binding has to survive it, and the single call
        // to Other, which adds 100, proves that it does.
        owning = self;
        owning();
        EXPECT_EQ(c.n, 100);
        // Two closures still hold the state here, in moved and other. This line releases the first
        // and the next line the second, which leaves only the local pointer.
        moved = Delegate<void()>(&c, [] {});
        other = std::move(moved);
        EXPECT_EQ(state.use_count(), 1) << "no copy holds the closure any more";
    }
    EXPECT_EQ(state.use_count(), 1);
}

// A handler owned by a game object stops with it, whichever kind it is, and names no owner then.
TEST(Delegate, EveryKindStopsWithItsOwner) {
    TestWorld world;
    auto& go = world.CreateObject("owner");
    auto& h = go.AddComponent<Hits>();
    int lambdaHits = 0;
    std::string big(64, 'x');
    // One handler of each kind on the same component: a method, a small closure and one that owns
    // memory.
    Delegate<void()> handlers[] = {Delegate(&h, &Hits::Hit), Delegate<void()>(&h, [&lambdaHits] { ++lambdaHits; }),
                                   Delegate<void()>(&h, [&lambdaHits, big] { lambdaHits += 10; })};
    Delegate<int()> value(&h, &Hits::Value);
    for (auto& d : handlers) EXPECT_TRUE(d.SafeInvoke());
    // 1 from the method, 1 from the small lambda and 10 from the owning one.
    EXPECT_EQ(h.n + lambdaHits, 12);
    EXPECT_EQ(value(), 42);
    EXPECT_EQ(handlers[0].OwnerObject(), &h);
    Object::DestroyImmediate(&go);
    for (auto& d : handlers) {
        EXPECT_TRUE(d.IsOwnerDestroyed());
        EXPECT_FALSE(d.IsCallable());
        EXPECT_EQ(d.OwnerObject(), nullptr);
        // Calling a handler whose owner is gone does nothing; lambdaHits stays at 11 after the
        // loop.
        d();
    }
    EXPECT_EQ(lambdaHits, 11);
    EXPECT_EQ(value(), 0) << "a stopped handler returns the value type's default";
}

TEST(Event, RemoveAllTakesEveryEqualEntryAndKeepsTheOrder) {
    Counter a, b;
    Event<> ev;
    std::vector<int> order;
    Delegate<void()> first(&a, [&order] { order.push_back(1); });
    Delegate<void()> second(&b, [&order] { order.push_back(2); });
    // The entries alternate 1, 2, 1, 2, 1, so removing the first handler has to take entries from
    // the start, the middle and the end.
    for (auto* h : {&first, &second, &first, &second, &first}) ev.Add(*h);
    EXPECT_EQ(ev.RemoveAll(first), 3);
    // With no equal entry left, the call reports 0 and changes nothing.
    EXPECT_EQ(ev.RemoveAll(first), 0);
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{2, 2}));
    EXPECT_EQ(ev.RemoveAll(second), 2);
    EXPECT_TRUE(ev.Empty());
    // Snapshot gives null for an empty list, so a caller has to check it before walking the
    // entries.
    EXPECT_EQ(ev.Snapshot(), nullptr) << "an emptied list holds no block";
}
