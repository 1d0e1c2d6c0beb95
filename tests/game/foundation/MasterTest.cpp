#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/AudioPlayer.h"
#include "game/foundation/FlashScene.h"
#include "game/foundation/LoadSource.h"
#include "game/foundation/Master.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TweenMaster.h"

using Okv::Common::Master;
using Okv::Common::ObjectPool;

namespace {
struct Marker : engine::Behaviour {};
}  // namespace

TEST(Master, TimeTexts) {
    const struct {
        std::string (*format)(int);
        int value;
        const char* text;
    } cases[] = {
        {Master::ConvertSecond, 5, "05"},
        {Master::ConvertSecond, 59, "59"},
        {Master::ConvertSecond, 60, "01:00"},
        {Master::ConvertSecond, 75, "01:15"},
        {Master::ConvertSecond, 3599, "59:59"},
        {Master::ConvertSecond, 3600, "01:00:00"},
        {Master::ConvertSecond, 7205, "02:00:05"},
        {Master::ConvertSecond, 86399, "23:59:59"},
        {Master::ConvertSecond, 86400, "1d 00:00:00"},
        {Master::ConvertSecond, 86405, "1d 00:00:05"},
        {Master::ConvertSecond2, 75, "01:15"},
        {Master::ConvertSecond2, 3600, "60:00"},
        {Master::ConvertSecondWithPara, 5, "5s"},
        {Master::ConvertSecondWithPara, 59, "59s"},
        {Master::ConvertSecondWithPara, 75, "01m 15s"},
        {Master::ConvertSecondWithPara, 7205, "02h 00m 05s"},
        {Master::ConvertSecondWithPara, 86399, "23h 59m 59s"},
        {Master::ConvertSecondWithPara, 86400, "> 2 days"},
        {Master::ConvertMinute, 5, "5m"},
        {Master::ConvertMinute, 59, "59m"},
        {Master::ConvertMinute, 60, "1h"},
        {Master::ConvertMinute, 125, "2h 5m"},
        {Master::ConvertMinute, 1439, "23h 59m"},
        {Master::ConvertMinute, 1440, "1d"},
        {Master::ConvertMinute, 1445, "1d 5m"},
        {Master::ConvertMinute, 1565, "1d 2h 5m"},
        {Master::ConvertMinute, 1560, "1d 2h"},
    };
    for (auto& c : cases) EXPECT_EQ(c.format(c.value), c.text) << c.value;
}

TEST(Master, RichTextAndChildLookup) {
    engine::TestWorld world;
    EXPECT_EQ(Master::ColorRichText("Hi", "FF0000"), "<color=#FF0000>Hi</color>");

    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root.transform());
    auto& deep = world.CreateObject("Target", &a.transform());
    auto& later = world.CreateObject("Target", &root.transform());
    a.SetActive(false);
    EXPECT_EQ(Master::GetChildByName(&root, "Target"), &deep);
    EXPECT_EQ(Master::GetChildByName(&root, "Root"), &root);
    EXPECT_EQ(Master::GetChildByName(&root, "None"), nullptr);
    (void)later;

    deep.AddComponent<Marker>();
    world.CreateObject("Other").AddComponent<Marker>();
    EXPECT_EQ(Master::FindAllObjectsOfType<Marker>().size(), 2u);
    // Only the active scene's roots: an object kept across loads is outside it.
    auto& kept = world.CreateObject("Kept");
    kept.AddComponent<Marker>();
    engine::Object::DontDestroyOnLoad(&kept);
    EXPECT_EQ(Master::FindAllObjectsOfType<Marker>().size(), 2u);
}

namespace {

int ErrorLines() {
    int n = 0;
    for (const auto& e : engine::Log::Captured())
        if (e.level == engine::LogLevel::Error) ++n;
    return n;
}

}  // namespace

TEST(LoadSource, AMissingResourceYieldsNoneQuietly) {
    engine::TestWorld world;
    engine::Resources::RegisterTemplate("Spark", [](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create("Spark", parent);
    });
    EXPECT_NE(Okv::Common::LoadSource::LoadObject<engine::Prefab>("Spark"), nullptr);
    EXPECT_EQ(Okv::Common::LoadSource::LoadObject<engine::Prefab>("No such template"), nullptr);
    EXPECT_EQ(ErrorLines(), 0) << "the caller says what is missing";
}

// One miss, one line: each caller of a missing resource says once what it goes without.
TEST(LoadSource, EachMissIsOneErrorLine) {
    const struct {
        const char* caller;
        std::function<void()> reach;
        int misses;
        const char* names;
    } cases[] = {
        {"the tween shortcuts", [] { Okv::Common::TweenMaster::Instance(); }, 1, "Tween master"},
        {"the flash curtain", [] { Okv::Common::FlashScene::Instance(); }, 1, "Flash scene"},
        {"the audio player, without its template and its settings", [] { Okv::Audio::AudioPlayer::Instance(); }, 2,
         "Audio setting"},
    };
    for (const auto& c : cases) {
        engine::TestWorld world;
        c.reach();
        EXPECT_EQ(ErrorLines(), c.misses) << c.caller;
        EXPECT_TRUE(world.LoggedError(c.names)) << c.caller;
    }
}

TEST(ObjectPool, ReusesReturnedCopiesAndIgnoresStrangers) {
    engine::TestWorld world;
    engine::Resources::RegisterTemplate("Spark", [](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create("Spark", parent);
    });
    auto& spawner = world.CreateObject("Spawner");
    auto& elsewhere = world.CreateObject("Elsewhere");
    ObjectPool pool(engine::Resources::Load<engine::Prefab>("Spark"), &spawner.transform());
    std::vector<engine::GameObject*> removed;
    int key = 0;
    pool.OnObjRemoved = engine::Delegate<void(engine::GameObject*)>(&key, [&](engine::GameObject* g) { removed.push_back(g); });

    auto* a = pool.GetObjInPool();
    auto* b = pool.GetObjInPool();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &spawner.transform());
    EXPECT_EQ(pool.ListCurrent().size(), 2u);

    a->transform().SetParent(&elsewhere.transform());
    pool.RemoveObj(a);
    EXPECT_EQ(a->transform().parent(), &spawner.transform());
    pool.RemoveObj(a);  // no longer handed out
    pool.RemoveObj(&elsewhere);
    EXPECT_EQ(removed, (std::vector<engine::GameObject*>{a}));
    EXPECT_EQ(pool.GetObjInPool(), a);

    pool.RemoveAllCurrentObj();
    EXPECT_EQ(pool.ListCurrent().size(), 0u);
    EXPECT_EQ(pool.ListAvailable().size(), 2u);
    pool.DestroyListAvailable();
    world.Step();
    EXPECT_EQ(pool.ListAvailable().size(), 0u);
    EXPECT_EQ(spawner.transform().childCount(), 0);
}

TEST(ObjectPool, CopiesDestroyedElsewhereDropOut) {
    engine::TestWorld world;
    engine::Resources::RegisterTemplate("Spark", [](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create("Spark", parent);
    });
    auto& spawner = world.CreateObject("Spawner");
    auto& holder = world.CreateObject("Holder");
    ObjectPool pool(engine::Resources::Load<engine::Prefab>("Spark"), &spawner.transform());
    auto* a = pool.GetObjInPool();
    a->transform().SetParent(&holder.transform());
    engine::Object::Destroy(&holder);
    world.Step();
    pool.RemoveAllCurrentObj();
    EXPECT_EQ(pool.ListCurrent().size(), 0u);
    EXPECT_EQ(pool.ListAvailable().size(), 0u);
    EXPECT_NE(pool.GetObjInPool(), nullptr);
}
