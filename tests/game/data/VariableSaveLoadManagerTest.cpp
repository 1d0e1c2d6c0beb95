#include "game/data/VariableSaveLoadManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/storage/KeyValueStore.h"

using namespace Tolvo::SaveLoad;
using namespace Tolvo::SOArchitecture;

// A variable kind that names its value type, for the fixture's helper.
template <class T>
struct Typed : Variable<T> {
    using ValueType = T;
};

namespace {

// A variable whose stored form cannot be read at all.
class BrokenVariable : public IntVariable {
public:
    void Load() override { throw std::runtime_error("unreadable"); }
};

class VariableSaveLoadManagerTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    VariablesSettings& variables = engine::Resources::CreateInstance<VariablesSettings>();
    CollectionsSettings& collections = engine::Resources::CreateInstance<CollectionsSettings>();
    GameEvent& dataLoaded = engine::Resources::CreateInstance<GameEvent>();
    std::vector<std::string> heard;  // what the data-loaded listener saw

    void SetUp() override { engine::KeyValueStore::ResetDefault(); }
    void TearDown() override { engine::KeyValueStore::ResetDefault(); }
    engine::KeyValueStore& store() { return engine::KeyValueStore::Default(); }

    template <class V>
    V& Variable(const std::string& key, bool save, typename V::ValueType value, typename V::ValueType fallback) {
        auto& v = engine::Resources::CreateInstance<V>();
        v.name = key;
        v._saveLoadAllow = save;
        v._saveLoadKey = key;
        v._value = value;
        v._saveLoadDefaultValue = fallback;
        variables.Variables.emplace_back(&v);
        return v;
    }
    VariableSaveLoadManager& Manager() {
        auto& go = world.CreateObject("Save load");
        auto& m = go.AddComponent<VariableSaveLoadManager>();
        m.eventDataLoaded = &dataLoaded;
        m.variablesSettings = &variables;
        m.collectionsSettings = &collections;
        return m;
    }
};

}  // namespace

TEST_F(VariableSaveLoadManagerTest, LoadsEachListedValueOnTheFirstFrameThenRaisesOnce) {
    auto& off = Variable<Typed<int>>("off", false, 5, 9);
    auto& missing = Variable<Typed<int>>("missing", true, 5, 9);
    auto& stored = Variable<Typed<std::string>>("name", true, "asset", "fallback");
    auto& wrongKind = Variable<Typed<int>>("wrong kind", true, 5, 9);
    auto& badText = Variable<Typed<int64_t>>("bad text", true, 5, 9);
    auto& vector = Variable<Typed<engine::Vector2>>("banner", true, {1, 1}, {3, 4});
    variables.Variables.emplace_back(nullptr);  // an empty entry
    store().SetInt("off", 1);
    store().SetString("name", "stored");
    store().SetString("wrong kind", "twelve");
    store().SetString("bad text", "12x");
    store().SetBool("banner", true);

    auto& list = engine::Resources::CreateInstance<StringCollection>();
    list._saveLoadAllow = true;
    list._saveLoadKey = "list";
    collections.Collections = {nullptr, &list};
    store().SetStringList("list", {"a", "b"});

    dataLoaded.AddListener(engine::Action(this, [&] {
        heard.push_back(std::to_string(off.Value()) + " " + std::to_string(missing.Value()) + " " + stored.Value() +
                        " " + std::to_string(wrongKind.Value()) + " " + std::to_string(badText.Value()) + " " +
                        std::to_string(static_cast<int>(vector.Value().x)) + " " + std::to_string(list.Count()));
    }));

    Manager();
    EXPECT_TRUE(heard.empty());  // not before the first frame
    world.RunFrames(3);
    // Off keeps its asset value; missing and unreadable values take the default.
    EXPECT_EQ(heard, std::vector<std::string>{"5 9 stored 9 9 3 2"});
    EXPECT_TRUE(world.LoggedWarning("wrong kind"));
    EXPECT_TRUE(world.LoggedWarning("bad text"));
}

TEST_F(VariableSaveLoadManagerTest, AnEntryThatFailsToLoadIsLoggedAndThePassGoesOn) {
    Variable<Typed<int>>("before", true, 0, 1);
    auto& broken = engine::Resources::CreateInstance<BrokenVariable>();
    broken.name = "broken";
    broken._saveLoadAllow = true;
    broken._value = 7;
    variables.Variables.emplace_back(&broken);
    auto& after = Variable<Typed<int>>("after", true, 0, 1);
    store().SetInt("after", 42);
    int raised = 0;
    dataLoaded.AddListener(engine::Action(this, [&] { ++raised; }));

    Manager();
    world.RunFrames(2);
    EXPECT_EQ(after.Value(), 42);
    EXPECT_EQ(broken.Value(), 7);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(world.LoggedError("The saved variable 'broken' could not be loaded (unreadable)"));
}

TEST_F(VariableSaveLoadManagerTest, OnePassPerRunEvenWithASecondManager) {
    auto& v = Variable<Typed<int>>("count", true, 0, 0);
    int raised = 0;
    dataLoaded.AddListener(engine::Action(this, [&] { ++raised; }));
    Manager();
    Manager();  // a duplicate destroys itself
    world.RunFrames(3);
    EXPECT_EQ(raised, 1);

    store().SetInt("count", 3);
    world.CreateObject("Later").AddComponent<VariableSaveLoadManager>();
    world.RunFrames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(v.Value(), 0);
}

TEST_F(VariableSaveLoadManagerTest, WithoutSettingsOrEventTheFirstFrameDoesNothing) {
    auto& m = world.CreateObject("Bare").AddComponent<VariableSaveLoadManager>();
    world.RunFrames(2);
    EXPECT_TRUE(m.enabled);
    for (const auto& e : engine::Log::Captured()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}
