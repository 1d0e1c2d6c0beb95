#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Delegate.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {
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
    auto make = [&](int tag) { return Delegate<void()>(&owner, [&hits, tag] { hits.push_back(tag); }); };
    Delegate<void()> one = make(1), two = make(2), three = make(3);
    EXPECT_FALSE(one == two) << "one lambda expression, one owner, other captures";
    EXPECT_FALSE(make(1) == make(1)) << "the same captures, bound twice";
    Delegate<void()> copy = one;
    EXPECT_EQ(copy, one);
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

TEST(Delegate, EventAllowsDuplicatesAndRemovesOneAtATime) {
    Counter a;
    Event<> ev;
    Delegate<void()> d(&a, &Counter::Hit);
    ev.Add(d);
    ev.Add(d);
    ev.Invoke();
    EXPECT_EQ(a.n, 2);
    EXPECT_FALSE(ev.AddUnique(d));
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
    ev.Invoke();
    EXPECT_EQ(late.n, 1);
}

TEST(Delegate, ThrowingHandlerIsLoggedAndTheRaiseGoesOn) {
    TestWorld world;
    Event<int> ev;
    int got = 0;
    ev.Add(Delegate<void(int)>(&got, [](int) { throw std::runtime_error("bad handler"); }));
    ev.Add(Delegate<void(int)>(&got, [&got](int v) { got = v; }));
    ev.Invoke(7);
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(world.LoggedError("bad handler"));
    EXPECT_THROW(ev.InvokeRaw(1), std::runtime_error);
}

TEST(Delegate, EventIsSafeToChangeFromManyThreads) {
    Event<> ev;
    std::vector<Counter> counters(8);
    std::vector<std::thread> threads;
    for (auto& c : counters)
        threads.emplace_back([&ev, &c] {
            for (int i = 0; i < 200; ++i) {
                ev.Add(Delegate(&c, &Counter::Hit));
                ev.Remove(Delegate(&c, &Counter::Hit));
            }
            ev.Add(Delegate(&c, &Counter::Hit));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ev.Count(), 8u);
}
