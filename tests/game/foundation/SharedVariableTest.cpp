#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "game/foundation/BaseReference.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/Collection.h"
#include "game/foundation/GameEventListener.h"

using namespace Tolvo::SOArchitecture;

namespace {

template <class T>
T& MakeAsset(const std::string& name) {
    auto& a = engine::Resources::CreateInstance<T>();
    a.name = name;
    return a;
}

struct Listener : IGameEventListener<>, IGameEventListener<int> {
    std::vector<std::string>* log;
    std::string tag;
    GameEventBase<>* removeFrom = nullptr;
    Listener(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void OnEventRaised() override {
        log->push_back(tag);
        if (removeFrom) removeFrom->RemoveListener(static_cast<IGameEventListener<>*>(this));
    }
    void OnEventRaised(int v) override { log->push_back(tag + std::to_string(v)); }
};

// An engine object that listens in every way there is.
struct ObjectListener : engine::Object, IGameEventListener<>, IGameEventListener<int> {
    int heard = 0;
    void OnEventRaised() override { ++heard; }
    void OnEventRaised(int) override { ++heard; }
    void Note() { ++heard; }
    void NoteValue(int) { ++heard; }
};

// Two listeners in turn in one place in memory, as an allocator hands out a freed block again.
class ReusedPlace {
public:
    ObjectListener& Make() { return *std::construct_at(reinterpret_cast<ObjectListener*>(bytes_)); }
    void Destroy() { std::destroy_at(reinterpret_cast<ObjectListener*>(bytes_)); }

private:
    alignas(ObjectListener) unsigned char bytes_[sizeof(ObjectListener)];
};

struct SharedVariables : ::testing::Test {
    engine::TestWorld world;
    std::vector<std::string> log;
    int owner = 0;  // key for lambda callbacks
    engine::Action Note(const std::string& text) {
        return engine::Action(this, [this, text] { log.push_back(text); });
    }
};

// A kind built from the one template: every write raises, a change calls the change callbacks
// with the new value, a reference reads through, and only numbers clamp.
template <class TVariable, class TReference, class T>
void ExpectVariableKind(const char* kind, T first, T second) {
    auto& v = MakeAsset<TVariable>(kind);
    int raises = 0;
    std::vector<T> changes;
    v.AddListener(engine::Action(&raises, [&raises] { ++raises; }));
    v.AddListener(engine::Delegate<void(T)>(&changes, [&changes](T x) { changes.push_back(x); }));
    v.Value(first);
    v.Value(first);
    v.Value(second);
    EXPECT_EQ(raises, 3) << kind;
    ASSERT_EQ(changes.size(), 2u) << kind;
    EXPECT_TRUE(changes[0] == first && changes[1] == second) << kind;
    EXPECT_FALSE(v.Clampable()) << kind;
    EXPECT_TRUE(v.Type() == typeid(T)) << kind;
    TReference ref;
    ref._variable = &v;
    EXPECT_TRUE(ref.Value() == second) << kind;
}

// A typed game event kind and its listener component.
template <class TEvent, class TListener, class T>
void ExpectEventKind(engine::TestWorld& world, const char* kind, T value) {
    auto& e = MakeAsset<TEvent>(kind);
    std::vector<T> callbacks, responses;
    e.AddListener(engine::Delegate<void(T)>(&callbacks, [&callbacks](T x) { callbacks.push_back(x); }));
    auto& go = world.CreateObject(kind);
    go.SetActive(false);
    auto& listener = go.AddComponent<TListener>();
    listener._event = &e;
    listener._response.Add(engine::Delegate<void(T)>(&responses, [&responses](T x) { responses.push_back(x); }));
    go.SetActive(true);
    e.Raise(value);
    ASSERT_EQ(callbacks.size(), 1u) << kind;
    ASSERT_EQ(responses.size(), 1u) << kind;
    EXPECT_TRUE(callbacks[0] == value && responses[0] == value) << kind;
}

}  // namespace

TEST_F(SharedVariables, TheLaterKindsComeFromTheSameTemplate) {
    auto& low = engine::AudioClip::CreateTone("low", 0.2, 220);
    auto& high = engine::AudioClip::CreateTone("high", 0.2, 880);
    ExpectVariableKind<Vector4Variable, Vector4Reference>("Vector4", engine::Vector4(1, 2, 3, 4),
                                                          engine::Vector4(5, 6, 7, 8));
    ExpectVariableKind<Color32Variable, Color32Reference>("Color32", engine::Color32(255, 0, 0, 255),
                                                          engine::Color32(0, 0, 255, 128));
    ExpectVariableKind<LayerMaskVariable, LayerMaskReference>("LayerMask", engine::LayerMask(1 << 3),
                                                              engine::LayerMask((1 << 3) | (1 << 5)));
    ExpectVariableKind<AnimationCurveVariable, AnimationCurveReference>(
        "AnimationCurve", engine::AnimationCurve::Linear(0, 0, 1, 1), engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    ExpectVariableKind<AudioClipVariable, AudioClipReference>("AudioClip", engine::Ref<engine::AudioClip>(&low),
                                                              engine::Ref<engine::AudioClip>(&high));
    ExpectEventKind<Vector4GameEvent, Vector4GameEventListener>(world, "Vector4 event", engine::Vector4(1, 0, 0, 1));
    ExpectEventKind<AudioClipGameEvent, AudioClipGameEventListener>(world, "AudioClip event",
                                                                    engine::Ref<engine::AudioClip>(&low));

    auto& mask = MakeAsset<LayerMaskVariable>("Mask");
    mask.Value(engine::LayerMask(6));
    EXPECT_EQ(mask.ToString(), "6");
    auto& corner = MakeAsset<Vector4Variable>("Corner");
    corner.Value(engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(corner.ToString(), "(1.00, 2.00, 3.00, 4.00)");
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, 90);
    EXPECT_EQ(ToQuaternion(ToVector4(turn)), turn);
}

TEST_F(SharedVariables, ClampedWritesStayInsideTheBounds) {
    auto& v = MakeAsset<IntVariable>("Count");
    v._isClamped = true;
    v._minClampedValue = 0;
    v._maxClampedValue = 10;
    const struct { int write, stored; } cases[] = {{12, 10}, {-3, 0}, {7, 7}, {10, 10}};
    for (auto c : cases) {
        v.Value(c.write);
        EXPECT_EQ(v.Value(), c.stored) << "write " << c.write;
    }
    // A kind that cannot be clamped ignores the flag.
    auto& flag = MakeAsset<BoolVariable>("Flag");
    flag._isClamped = true;
    flag.Value(true);
    EXPECT_TRUE(flag.Value());
    EXPECT_FALSE(flag.Clampable());
    EXPECT_TRUE(v.Clampable());
}

TEST_F(SharedVariables, AReadOnlyWriteWarnsKeepsTheValueAndStillRaises) {
    auto& v = MakeAsset<BoolVariable>("configDone");
    v._readOnly = true;
    v.AddListener(Note("raised"));
    v.Value(true);
    v.Value(true);
    EXPECT_FALSE(v.Value());
    EXPECT_EQ(engine::Log::Count("Tried to set value on configDone, but value is readonly!"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"raised", "raised"}));

    v._raiseWarning = false;
    v.Value(true);
    EXPECT_EQ(engine::Log::Count("Tried to set value on configDone"), 2);
}

TEST_F(SharedVariables, AChangeSavesOnceAndEveryWriteRaises) {
    auto& v = MakeAsset<IntVariable>("Session");
    v._saveLoadAllow = true;
    v._saveLoadKey = "session_count";
    v.AddListener(Note("raised"));
    auto& store = engine::KeyValueStore::Default();

    v.Value(5);
    EXPECT_EQ(store.GetInt("session_count", -1), 5);
    store.SetInt("session_count", 99);  // a second save would overwrite this
    v.Value(5);
    EXPECT_EQ(store.GetInt("session_count", -1), 99);
    EXPECT_EQ(log, (std::vector<std::string>{"raised", "raised"}));
}

TEST_F(SharedVariables, TheChangeCallbackSeesTheOldValueAndRunsOnlyOnChange) {
    auto& v = MakeAsset<StringVariable>("Name");
    v._value = "old";
    v.AddListener(engine::Delegate<void(std::string)>(this, [&](std::string now) {
        log.push_back(now + " while " + v.Value());
    }));
    v.Value("new");
    v.Value("new");
    EXPECT_EQ(log, (std::vector<std::string>{"new while old"}));
    EXPECT_EQ(v.Value(), "new");
}

TEST_F(SharedVariables, LoadingAKeyNeverSavedYieldsTheDefaultAndRaisesNothing) {
    auto& v = MakeAsset<Vector2Variable>("BannerSize");
    v._saveLoadKey = "banner_size";
    v._value = {1, 1};
    v._saveLoadDefaultValue = {3, 4};
    v.AddListener(Note("raised"));
    v.Load();
    EXPECT_EQ(v.Value(), (engine::Vector2{3, 4}));
    EXPECT_TRUE(log.empty());

    engine::KeyValueStore::Default().SetVector2("banner_size", 5, 6);
    v.Load();
    EXPECT_EQ(v.Value(), (engine::Vector2{5, 6}));
}

TEST_F(SharedVariables, EveryGameKindSavesAndLoadsThroughTheStore) {
    auto& b = MakeAsset<BoolVariable>("b");
    auto& i = MakeAsset<IntVariable>("i");
    auto& f = MakeAsset<FloatVariable>("f");
    auto& s = MakeAsset<StringVariable>("s");
    auto& d = MakeAsset<DoubleVariable>("d");
    b._saveLoadKey = "kb", i._saveLoadKey = "ki", f._saveLoadKey = "kf", s._saveLoadKey = "ks", d._saveLoadKey = "kd";
    b._value = true, i._value = 42, f._value = 0.3f, s._value = "text", d._value = 0.1;
    b.Save(), i.Save(), f.Save(), s.Save(), d.Save();
    b._value = false, i._value = 0, f._value = 0, s._value = "", d._value = 0;
    b.Load(), i.Load(), f.Load(), s.Load(), d.Load();
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(i.Value(), 42);
    EXPECT_EQ(f.Value(), 0.3f);
    EXPECT_EQ(s.Value(), "text");
    EXPECT_EQ(d.Value(), 0.1);
}

namespace {

// A kind saves its value under its key and loads it back, a key never saved loads the default,
// and a list of the kind saves whole and loads empty when missing; nothing is logged as an error.
template <class TVariable, class T>
void ExpectSavedKind(const std::string& kind, const T& saved, const T& fallback) {
    auto& v = MakeAsset<TVariable>(kind);
    v._saveLoadKey = "kind_" + kind;
    v._saveLoadDefaultValue = fallback;
    v._value = saved;
    v.Save();
    v._value = fallback;
    v.Load();
    EXPECT_TRUE(v.Value() == saved) << kind << " reads back " << v.ToString();
    v._saveLoadKey = "never_" + kind;
    v._value = saved;
    v.Load();
    EXPECT_TRUE(v.Value() == fallback) << kind << ": a missing key loads the default";

    auto& c = MakeAsset<Collection<T>>(kind + " list");
    c._saveLoadKey = "list_" + kind;
    c._list = {saved, fallback};
    c.Save();
    c._list.clear();
    c.Load();
    EXPECT_TRUE(c._list == (std::vector<T>{saved, fallback})) << kind << " list";
    c._saveLoadKey = "never_list_" + kind;
    c.Load();
    EXPECT_TRUE(c._list.empty()) << kind << " list: a missing key loads empty";
    EXPECT_EQ(engine::Log::Count("cannot be"), 0) << kind;
}

}  // namespace

TEST_F(SharedVariables, EveryKindAndItsListRoundTripThroughTheStore) {
    using engine::Ref;
    const float inf = std::numeric_limits<float>::infinity();
    auto& holder = world.CreateObject("Saved holder");
    auto& component = holder.AddComponent<GameEventListener>();
    auto& other = world.CreateObject("Other holder");

    ExpectSavedKind<BoolVariable>("bool", true, false);
    ExpectSavedKind<ByteVariable, uint8_t>("byte", 255, 7);
    ExpectSavedKind<SByteVariable, int8_t>("sbyte", -128, 3);
    ExpectSavedKind<CharVariable, char16_t>("char", u'\u00e9', u'a');
    ExpectSavedKind<ShortVariable, int16_t>("short", -32768, 1);
    ExpectSavedKind<UShortVariable, uint16_t>("ushort", 65535, 1);
    ExpectSavedKind<IntVariable>("int", std::numeric_limits<int>::min(), 5);
    ExpectSavedKind<UIntVariable>("uint", std::numeric_limits<uint32_t>::max(), 5u);
    ExpectSavedKind<LongVariable>("long", std::numeric_limits<int64_t>::min(), int64_t{5});
    ExpectSavedKind<ULongVariable>("ulong", std::numeric_limits<uint64_t>::max(), uint64_t{5});
    ExpectSavedKind<FloatVariable>("float", 0.1f, 2.5f);
    ExpectSavedKind<DoubleVariable>("double", 0.1, 1e300);
    ExpectSavedKind<StringVariable>("string", std::string("caf\u00e9 \"quoted\""), std::string(""));
    ExpectSavedKind<Vector2Variable>("Vector2", engine::Vector2(1.5f, -2), engine::Vector2(3, 4));
    ExpectSavedKind<Vector3Variable>("Vector3", engine::Vector3(0.1f, -2, 3e7f), engine::Vector3(1, 1, 1));
    ExpectSavedKind<Vector4Variable>("Vector4", engine::Vector4(1, 2, 3, 4), engine::Vector4());
    ExpectSavedKind<ColorVariable>("Color", engine::Color(1, 0.5f, 0.25f, 0.1f), engine::Color());
    ExpectSavedKind<Color32Variable>("Color32", engine::Color32(255, 0, 128, 7), engine::Color32());
    ExpectSavedKind<QuaternionVariable>("Quaternion", engine::Quaternion::Euler(10, 20, 30), engine::Quaternion());
    ExpectSavedKind<LayerMaskVariable>("LayerMask", engine::LayerMask(1 << 31), engine::LayerMask(2));
    ExpectSavedKind<AnimationCurveVariable>(
        "AnimationCurve", engine::AnimationCurve({{0, 0, 0, inf}, {0.5f, 1, -inf, 0}, {1, 2}}),
        engine::AnimationCurve::Linear(0, 0, 1, 1));
    ExpectSavedKind<AudioClipVariable>("AudioClip", Ref<engine::AudioClip>(engine::AudioClip::Load("jingle")),
                                       Ref<engine::AudioClip>());
    ExpectSavedKind<GameObjectVariable>("GameObject", Ref<engine::GameObject>(&holder), Ref<engine::GameObject>(&other));
    ExpectSavedKind<ObjectVariable>("Object", Ref<engine::Object>(&component), Ref<engine::Object>(&holder));
    ExpectSavedKind<SceneVariable>("Scene", SceneInfo{"GamePlay", 1, true}, SceneInfo{});
}

TEST_F(SharedVariables, AStoredTextOfAnotherKindLoadsTheDefaultWithAWarning) {
    auto& v = MakeAsset<Vector3Variable>("Position");
    v._saveLoadKey = "position";
    v._saveLoadDefaultValue = {1, 2, 3};
    const std::string deep = R"({"x":1,"y":2,"z":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string texts[] = {"not json", "[1,2,3]", R"({"x":1,"y":2})", R"({"x":1,"y":2,"z":"far"})",
                                 R"({"x":1e99,"y":0,"z":0})", deep};
    for (const auto& text : texts) {
        engine::KeyValueStore::Default().SetString("position", text);
        v._value = {};
        v.Load();
        EXPECT_EQ(v.Value(), (engine::Vector3{1, 2, 3})) << text.substr(0, 40);
    }
    EXPECT_EQ(engine::Log::Count("Saved value of 'position' cannot be read as its kind"), 6);
}

TEST_F(SharedVariables, AnUnboundReferenceSwitchesToItsConstantOnItsFirstWrite) {
    BoolReference unbound;
    EXPECT_FALSE(unbound.IsValueDefined());
    unbound.Value(true);
    EXPECT_TRUE(unbound.Value());
    EXPECT_TRUE(unbound._useConstant);

    auto& v = MakeAsset<IntVariable>("Bound");
    IntReference bound;
    bound._variable = &v;
    bound.Value(3);
    EXPECT_EQ(v.Value(), 3);
    EXPECT_FALSE(bound._useConstant);
    IntReference copy = bound.CreateCopy();
    EXPECT_EQ(copy.Value(), 3);

    IntReference constant(8);
    constant._variable = &v;
    EXPECT_EQ(constant.Value(), 8);
}

TEST_F(SharedVariables, ListenersRunFromTheLastAddedAndAreHeldOnce) {
    GameEvent& e = MakeAsset<GameEvent>("Signal");
    Listener a(&log, "A"), b(&log, "B");
    e.AddListener(&a);
    e.AddListener(&b);
    e.AddListener(&a);
    e.AddListener(engine::Action(this, [this] { log.push_back("action1"); }));
    e.AddListener(engine::Action(this, [this] { log.push_back("action2"); }));
    engine::Action third = Note("action3");
    e.AddListener(third);
    e.AddListener(third);  // a copy of one callback: the same callback
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "action3", "action2", "action1"}));
}

// Callbacks bound from one lambda expression on one owner are apart when their captures are: each
// is added, and removing one leaves the others.
TEST_F(SharedVariables, CallbacksFromOneLambdaWithOtherCapturesAreApart) {
    auto& signal = MakeAsset<GameEvent>("Signal");
    auto& typed = MakeAsset<StringGameEvent>("Typed");
    auto& variable = MakeAsset<IntVariable>("Count");
    auto typedNote = [this](std::string tag) {
        return engine::Delegate<void(std::string)>(this, [this, tag](std::string v) { log.push_back(tag + v); });
    };
    auto changeNote = [this](std::string tag) {
        return engine::Delegate<void(int)>(this, [this, tag](int v) { log.push_back(tag + std::to_string(v)); });
    };
    engine::Action a = Note("a"), b = Note("b"), c = Note("c");
    auto ta = typedNote("a"), tb = typedNote("b"), tc = typedNote("c");
    auto ca = changeNote("a"), cb = changeNote("b"), cc = changeNote("c");
    for (const auto* h : {&a, &b, &c}) signal.AddListener(*h);
    for (const auto* h : {&ta, &tb, &tc}) typed.AddListener(*h);
    for (const auto* h : {&ca, &cb, &cc}) variable.AddListener(*h);
    signal.Raise();
    typed.Raise("!");
    variable.Value(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a", "c!", "b!", "a!", "a1", "b1", "c1"}));

    signal.RemoveListener(b);
    typed.RemoveListener(tb);
    variable.RemoveListener(cb);
    log.clear();
    signal.Raise();
    typed.Raise("?");
    variable.Value(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "c?", "a?", "a2", "c2"}));
}

// A destroyed listener leaves nothing behind: the next one in its place is heard, in every list.
TEST_F(SharedVariables, ANewListenerInADestroyedOnesPlaceIsHeard) {
    auto& signal = MakeAsset<IntGameEvent>("Signal");
    auto& count = MakeAsset<IntVariable>("Count");
    using Subscribe = std::function<void(ObjectListener&, bool add)>;
    const struct {
        const char* list;
        Subscribe subscribe;
        std::function<void()> raise;
    } cases[] = {
        {"plain listeners",
         [&](ObjectListener& l, bool add) {
             auto* p = static_cast<IGameEventListener<>*>(&l);
             add ? signal.AddListener(p) : signal.RemoveListener(p);
         },
         [&] { signal.Raise(); }},
        {"typed listeners",
         [&](ObjectListener& l, bool add) {
             auto* p = static_cast<IGameEventListener<int>*>(&l);
             add ? signal.AddListener(p) : signal.RemoveListener(p);
         },
         [&] { signal.Raise(1); }},
        {"plain callbacks",
         [&](ObjectListener& l, bool add) {
             engine::Action a(&l, &ObjectListener::Note);
             add ? signal.AddListener(a) : signal.RemoveListener(a);
         },
         [&] { signal.Raise(); }},
        {"typed callbacks",
         [&](ObjectListener& l, bool add) {
             engine::Delegate<void(int)> a(&l, &ObjectListener::NoteValue);
             add ? signal.AddListener(a) : signal.RemoveListener(a);
         },
         [&] { signal.Raise(2); }},
        {"change callbacks",
         [&](ObjectListener& l, bool add) {
             engine::Delegate<void(int)> a(&l, &ObjectListener::NoteValue);
             add ? count.AddListener(a) : count.RemoveListener(a);
         },
         [&] { count.Value(count.Value() + 1); }},
    };
    for (const auto& c : cases) {
        ReusedPlace place;
        c.subscribe(place.Make(), true);
        place.Destroy();
        ObjectListener& next = place.Make();
        c.subscribe(next, true);
        c.raise();
        EXPECT_EQ(next.heard, 1) << c.list;
        c.subscribe(next, false);
        c.raise();
        EXPECT_EQ(next.heard, 1) << c.list << ": removed";
        place.Destroy();
    }
}

TEST_F(SharedVariables, AListenerRemovingItselfLetsTheWalkGoOn) {
    GameEvent& e = MakeAsset<GameEvent>("Signal");
    Listener a(&log, "A"), b(&log, "B"), c(&log, "C");
    b.removeFrom = &e;
    e.AddListener(&a);
    e.AddListener(&b);
    e.AddListener(&c);
    e.Raise();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A", "C", "A"}));
}

TEST_F(SharedVariables, ATypedRaiseCallsTypedThenPlainListsEachFromTheLast) {
    auto& e = MakeAsset<IntGameEvent>("Typed");
    Listener a(&log, "A");
    e.AddListener(static_cast<IGameEventListener<int>*>(&a));
    e.AddListener(static_cast<IGameEventListener<>*>(&a));
    e.AddListener(engine::Delegate<void(int)>(this, [&](int v) { log.push_back("typed" + std::to_string(v)); }));
    e.AddListener(Note("plain"));
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"A5", "A", "typed5", "plain"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "plain"}));
}

TEST_F(SharedVariables, AnUntypedWriteOfAnotherTypeIsAnInvalidCast) {
    auto& v = MakeAsset<IntVariable>("Count");
    EXPECT_THROW(v.BaseValue(std::any(std::string("x"))), InvalidCastException);
    v.BaseValue(std::any(4));
    EXPECT_EQ(std::any_cast<int>(v.BaseValue()), 4);
}

TEST_F(SharedVariables, AListenerComponentFollowsItsEnabledState) {
    GameEvent& e = MakeAsset<GameEvent>("Signal");
    auto& go = world.CreateObject("L");
    go.SetActive(false);
    auto& l = go.AddComponent<GameEventListener>();
    l._event = &e;
    l._response.Add(Note("response"));
    go.SetActive(true);
    e.Raise();
    l.enabled = false;
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"response"}));
}

TEST_F(SharedVariables, ACollectionSavesItsWholeListAndLoadsEmptyWhenMissing) {
    auto& c = MakeAsset<StringCollection>("Names");
    c._saveLoadKey = "names";
    c.Add("a");
    c.Add("b");
    c.Add("a");
    EXPECT_EQ(c.Count(), 2);
    c.Save();
    c.Clear();
    c.Load();
    EXPECT_EQ(c.List(), (std::vector<std::string>{"a", "b"}));
    c._saveLoadKey = "never";
    c.Load();
    EXPECT_EQ(c.Count(), 0);
}
