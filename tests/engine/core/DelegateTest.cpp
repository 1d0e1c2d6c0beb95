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
    auto make = [](Counter* owner) { return Delegate<void()>(owner, [owner] { owner->Hit(); }); };
    EXPECT_EQ(make(&a), make(&a)) << "one lambda expression, one owner";
    EXPECT_FALSE(make(&a) == make(&b));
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
