#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/EventManager.h"

using engine::Delegate;

namespace {

// Stand-ins for the tracking records, which the trackers define.
struct Record {
    std::string name;
};

struct Subscriber : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnA() { log->push_back(tag + ":A"); }
    void OnB() { log->push_back(tag + ":B"); }
    void OnInt(int v) { log->push_back(tag + ":" + std::to_string(v)); }
    void OnRecord(Record r) { log->push_back(tag + ":" + r.name); }
    void Throw() { throw std::runtime_error("handler failed"); }

    // A chapter step: unsubscribes itself and subscribes the next step.
    void Step1() {
        log->push_back(tag + ":step1");
        EventManager::UnRegisterEvent(GameEvents::NextStep, Delegate(this, &Subscriber::Step1));
        EventManager::RegisterEvent(GameEvents::NextStep, Delegate(this, &Subscriber::Step2));
    }
    void Step2() {
        log->push_back(tag + ":step2");
        EventManager::UnRegisterEvent(GameEvents::NextStep, Delegate(this, &Subscriber::Step2));
    }
    // Removes the other subscriber and adds a third one during the raise.
    Subscriber* other = nullptr;
    Subscriber* late = nullptr;
    void Meddle() {
        log->push_back(tag + ":meddle");
        EventManager::UnRegisterEvent(GameEvents::NextStep, Delegate(other, &Subscriber::OnA));
        EventManager::RegisterEvent(GameEvents::NextStep, Delegate(late, &Subscriber::OnA));
    }
};

struct EventBus : ::testing::Test {
    engine::TestWorld world;
    std::vector<std::string> log;
    Subscriber& Make(const std::string& tag) {
        auto& s = world.CreateObject(tag).AddComponent<Subscriber>();
        s.log = &log;
        s.tag = tag;
        return s;
    }
};

// Numbers past the game's events: a payload type that a test fixes on them meets none that the
// game's code fixed earlier in the same process, and binds nothing the game raises.
constexpr GameEvents kSpareEvent = static_cast<GameEvents>(100);
constexpr GameEvents kOtherSpareEvent = static_cast<GameEvents>(101);

std::string DifferentTypeError(const std::function<void()>& subscribe) {
    try {
        subscribe();
    } catch (const InvalidCastException& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(EventBus, FirstSubscriptionFixesThePayloadTypeForGood) {
    auto& s = Make("s");
    // A raise before any subscription leaves the type open.
    EventManager::TriggerEvent<Record>(kSpareEvent, Record{"early"});
    EventManager::TriggerEvent(kSpareEvent);
    EventManager::RegisterEvent(kSpareEvent, Delegate(&s, &Subscriber::OnRecord));

    EXPECT_EQ(DifferentTypeError([&] { EventManager::RegisterEvent(kSpareEvent, Delegate(&s, &Subscriber::OnInt)); }),
              "Event 100 is already registered with a different parameter type.");
    EXPECT_EQ(DifferentTypeError([&] { EventManager::RegisterEvent(kSpareEvent, Delegate(&s, &Subscriber::OnA)); }),
              "Event 100 is already registered with a different parameter type.");

    // An empty list keeps the type.
    EventManager::UnRegisterEvent(kSpareEvent, Delegate(&s, &Subscriber::OnRecord));
    EXPECT_EQ(DifferentTypeError([&] { EventManager::RegisterEvent(kSpareEvent, Delegate(&s, &Subscriber::OnInt)); }),
              "Event 100 is already registered with a different parameter type.");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, RaisesOfAnotherPayloadTypeReachNobody) {
    auto& s = Make("s");
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&s, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::TrackingStartChapter, Delegate(&s, &Subscriber::OnInt));

    EventManager::TriggerEvent<int>(GameEvents::NextStep, 1);
    EventManager::TriggerEvent(GameEvents::TrackingStartChapter);
    EventManager::TriggerEvent<long>(GameEvents::TrackingStartChapter, 2);  // a near type
    EventManager::UnRegisterEvent(GameEvents::NextStep, Delegate(&s, &Subscriber::OnInt));  // ignored
    EXPECT_TRUE(log.empty());

    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent<int>(GameEvents::TrackingStartChapter, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"s:A", "s:3"}));
}

TEST_F(EventBus, AHandlerIsHeldOnceAndRemovedByOneUnsubscribe) {
    auto& s = Make("s");
    for (int i = 0; i < 2; ++i) {
        EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&s, &Subscriber::OnA));
        EventManager::RegisterEvent(GameEvents::TrackingEndChapter, Delegate(&s, &Subscriber::OnInt));
    }
    EventManager::TriggerEvent(GameEvents::OnMask);
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"s:A", "s:7"}));

    EventManager::UnRegisterEvent(GameEvents::OnMask, Delegate(&s, &Subscriber::OnA));
    EventManager::UnRegisterEvent(GameEvents::TrackingEndChapter, Delegate(&s, &Subscriber::OnInt));
    // Unsubscribing what was never subscribed changes nothing.
    EventManager::UnRegisterEvent(GameEvents::OffMask, Delegate(&s, &Subscriber::OnB));
    log.clear();
    EventManager::TriggerEvent(GameEvents::OnMask);
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, 7);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, HandlerIdentityIsObjectAndMethod) {
    auto& a = Make("a");
    auto& b = Make("b");
    EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&a, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&a, &Subscriber::OnB));
    EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&b, &Subscriber::OnA));
    EventManager::TriggerEvent(GameEvents::OnMask);
    EXPECT_EQ(log, (std::vector<std::string>{"a:A", "a:B", "b:A"}));
}

TEST_F(EventBus, AStepThatHandsOverToTheNextStepAdvancesOnePerRaise) {
    auto& s = Make("s");
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&s, &Subscriber::Step1));
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(log, (std::vector<std::string>{"s:step1"}));
    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(log, (std::vector<std::string>{"s:step1", "s:step2"}));
}

TEST_F(EventBus, ARaiseCallsTheListAsItStoodWhenItBegan) {
    auto& first = Make("first");
    auto& removed = Make("removed");
    auto& late = Make("late");
    first.other = &removed;
    first.late = &late;
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&first, &Subscriber::Meddle));
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&removed, &Subscriber::OnA));

    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first:meddle", "removed:A"}));

    log.clear();
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first:meddle", "late:A"}));
}

TEST_F(EventBus, AThrowingHandlerEndsTheRaiseAndReleasesTheLock) {
    auto& a = Make("a");
    auto& b = Make("b");
    EventManager::RegisterEvent(GameEvents::OnReward, Delegate(&a, &Subscriber::Throw));
    EventManager::RegisterEvent(GameEvents::OnReward, Delegate(&b, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::OffReward, Delegate(&b, &Subscriber::OnB));

    EXPECT_THROW(EventManager::TriggerEvent(GameEvents::OnReward), std::runtime_error);
    EXPECT_TRUE(log.empty());

    // Another thread gets the lock at once; a leaked lock would leave it waiting.
    auto other = std::async(std::launch::async, [] { EventManager::TriggerEvent(GameEvents::OffReward); });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(log, (std::vector<std::string>{"b:B"}));
}

TEST_F(EventBus, DestroyedOwnersAreSkippedAndDisabledOnesStillCalled) {
    auto& gone = Make("gone");
    auto& off = Make("off");
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&gone, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::NextStep, Delegate(&off, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::TrackingCharacterSelect, Delegate(&gone, &Subscriber::OnInt));
    off.enabled = false;
    engine::Object::DestroyImmediate(&gone.gameObject());
    world.Step();

    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent<int>(GameEvents::TrackingCharacterSelect, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"off:A"}));
}

// A handler made from a lambda is its own binding: three bindings of one lambda expression on one
// owner, with other captures, are three handlers, and a copy of one is that one.
TEST_F(EventBus, HandlersFromOneLambdaWithOtherCapturesAreApart) {
    auto& s = Make("s");
    auto plain = [&](std::string tag) { return Delegate<void()>(&s, [this, tag] { log.push_back(tag); }); };
    auto typed = [&](std::string tag) {
        return Delegate<void(int)>(&s, [this, tag](int v) { log.push_back(tag + std::to_string(v)); });
    };
    auto a = plain("a"), b = plain("b"), c = plain("c");
    auto ta = typed("a"), tb = typed("b"), tc = typed("c");
    for (const auto* h : {&a, &b, &c, &b}) EventManager::RegisterEvent(GameEvents::NextStep, *h);
    for (const auto* h : {&ta, &tb, &tc, &tb}) EventManager::RegisterEvent(GameEvents::TrackingStartChapter, *h);
    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent<int>(GameEvents::TrackingStartChapter, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a1", "b1", "c1"}));

    EventManager::UnRegisterEvent(GameEvents::NextStep, b);
    EventManager::UnRegisterEvent(GameEvents::TrackingStartChapter, tb);
    log.clear();
    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent<int>(GameEvents::TrackingStartChapter, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a2", "c2"}));
}

// An owner destroyed without unsubscribing leaves nothing in the bus once any operation touches
// one of its events, payload-less wrappers and their map entries included; then nothing holds on
// to its life token.
TEST_F(EventBus, ADestroyedOwnerThatNeverUnsubscribedKeepsNothing) {
    auto& stay = Make("stay");
    struct Case {
        const char* name;
        std::function<void(Subscriber&)> subscribe;
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"payload-less, then a raise",
         [](Subscriber& s) { EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&s, &Subscriber::OnA)); },
         [] { EventManager::TriggerEvent(GameEvents::OnMask); }},
        {"payload-less, then an unsubscribe from its event",
         [](Subscriber& s) { EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&s, &Subscriber::OnA)); },
         [&] { EventManager::UnRegisterEvent(GameEvents::OnMask, Delegate(&stay, &Subscriber::OnB)); }},
        {"payload-less on two events, then a subscription to a third",
         [](Subscriber& s) {
             EventManager::RegisterEvent(GameEvents::OnMask, Delegate(&s, &Subscriber::OnA));
             EventManager::RegisterEvent(GameEvents::OffMask, Delegate(&s, &Subscriber::OnA));
         },
         [&] { EventManager::RegisterEvent(GameEvents::OnReward, Delegate(&stay, &Subscriber::OnA)); }},
        {"typed, then a raise",
         [](Subscriber& s) {
             EventManager::RegisterEvent(GameEvents::TrackingEndChapter, Delegate(&s, &Subscriber::OnInt));
         },
         [] { EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, 1); }},
    };
    for (const auto& c : cases) {
        auto& gone = Make("gone");
        std::weak_ptr<engine::LifeToken> life = gone.Token();
        c.subscribe(gone);
        engine::Object::DestroyImmediate(&gone.gameObject());
        world.Step();
        c.touch();
        EXPECT_TRUE(life.expired()) << c.name;
    }
    EXPECT_TRUE(log.empty());
}

namespace {

// Whether the thread sleeps in the kernel (as one waiting for a lock does).
bool Sleeping(pid_t tid) {
    if (tid == 0) return false;
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

}  // namespace

// A raise from a second thread waits for the raise in progress to finish all its handlers: the
// first handler starts the other raise and holds on until that one has either run (the fault) or
// sleeps on the bus's lock.
TEST_F(EventBus, ARaiseFromAnotherThreadWaitsUntilTheFirstRaiseEnds) {
    auto& s = Make("s");
    std::mutex logLock;
    auto note = [&](const char* what) {
        std::lock_guard lock(logLock);
        log.push_back(what);
    };
    std::atomic<pid_t> otherThread{0};
    std::atomic<bool> otherRan{false};
    std::thread other;
    Delegate<void()> first(&s, [&] {
        note("first");
        other = std::thread([&] {
            otherThread = gettid();
            EventManager::TriggerEvent(GameEvents::OffReward);
        });
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!otherRan && !Sleeping(otherThread) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        note("first ends");
    });
    Delegate<void()> second(&s, [&] { note("second"); });
    Delegate<void()> fromOther(&s, [&] {
        otherRan = true;
        note("other");
    });
    EventManager::RegisterEvent(GameEvents::OnReward, first);
    EventManager::RegisterEvent(GameEvents::OnReward, second);
    EventManager::RegisterEvent(GameEvents::OffReward, fromOther);

    EventManager::TriggerEvent(GameEvents::OnReward);
    other.join();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first ends", "second", "other"}));
}

// The payload-less entries are kept per event and handler, and only for subscriptions that took.
TEST_F(EventBus, OnePayloadLessMethodMayServeSeveralEvents) {
    auto& s = Make("s");
    EventManager::RegisterEvent(GameEvents::OnHouseBtn, Delegate(&s, &Subscriber::OnA));
    EventManager::RegisterEvent(GameEvents::OnSettingBtn, Delegate(&s, &Subscriber::OnA));
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    EventManager::TriggerEvent(GameEvents::OnSettingBtn);
    EXPECT_EQ(log, (std::vector<std::string>{"s:A", "s:A"}));

    // An unsubscribe from an event it is not on leaves the others alone and removable.
    EventManager::UnRegisterEvent(GameEvents::OffHouseBtn, Delegate(&s, &Subscriber::OnA));
    EventManager::UnRegisterEvent(GameEvents::OnHouseBtn, Delegate(&s, &Subscriber::OnA));
    log.clear();
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    EventManager::TriggerEvent(GameEvents::OnSettingBtn);
    EXPECT_EQ(log, (std::vector<std::string>{"s:A"}));
    EventManager::UnRegisterEvent(GameEvents::OnSettingBtn, Delegate(&s, &Subscriber::OnA));
    log.clear();
    EventManager::TriggerEvent(GameEvents::OnSettingBtn);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, ARefusedPayloadLessSubscriptionLeavesNothingBehind) {
    auto& s = Make("s");
    EventManager::RegisterEvent(kOtherSpareEvent, Delegate(&s, &Subscriber::OnRecord));
    EXPECT_THROW(EventManager::RegisterEvent(kOtherSpareEvent, Delegate(&s, &Subscriber::OnA)),
                 InvalidCastException);
    EventManager::RegisterEvent(GameEvents::CleanRoom, Delegate(&s, &Subscriber::OnA));
    EventManager::TriggerEvent(GameEvents::CleanRoom);
    EXPECT_EQ(log, (std::vector<std::string>{"s:A"}));
}

// Every typed event's payload as the raisers and subscribers spell it; a raise in that type
// reaches a subscriber of that type.
TEST_F(EventBus, EachTypedEventCarriesItsDeclaredPayload) {
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::TrackingStartChapter>, int>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::TrackingEndChapter>, int>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::TrackingCharacterSelect>, int>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::TrackingOutfit>, OutfitEventData>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::TrackingRoomDecor>, DecorRoomEventData>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::BtnClick>, TrackingDesignEventData>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::ScreenShow>, TrackingDesignEventData>);
    static_assert(std::is_same_v<GameEventPayloadT<GameEvents::PopUpShow>, TrackingDesignEventData>);
    static_assert(std::is_void_v<GameEventPayloadT<GameEvents::NextStep>>);

    auto& s = Make("s");
    const GameEvents intEvents[] = {GameEvents::TrackingStartChapter, GameEvents::TrackingEndChapter,
                                    GameEvents::TrackingCharacterSelect};
    for (auto e : intEvents) {
        log.clear();
        EventManager::RegisterEvent(e, Delegate<void(GameEventPayloadT<GameEvents::TrackingStartChapter>)>(
                                           &s, &Subscriber::OnInt));
        EventManager::TriggerEvent<int>(e, 4);
        EXPECT_EQ(log, (std::vector<std::string>{"s:4"})) << engine::ToText(e);
    }
}

TEST(GameEventsNames, NameEveryEventInDeclarationOrder) {
    EXPECT_EQ(engine::ToText(GameEvents::TutDressUp), "TutDressUp");
    EXPECT_EQ(engine::ToText(GameEvents::OnMask), "OnMask");
    EXPECT_EQ(engine::ToText(GameEvents::CleanRoom), "CleanRoom");
    EXPECT_EQ(engine::ToText(GameEvents::PopUpShow), "PopUpShow");
    EXPECT_EQ(static_cast<int>(GameEvents::PopUpShow), 43);
}
