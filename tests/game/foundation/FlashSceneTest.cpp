/*
 * Drives a screen-covering flash through fade in, callbacks and fade out on the clock of a
 * TestWorld. The fixture registers the content the curtain is made from and keeps a list of
 * callback names with their game times, from which the tests read order and timing. The last test
 * uses no fixture, registers nothing and expects a null instance with a logged error.
 */
#include <gtest/gtest.h>

#include "content/foundation/FoundationContent.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/FlashScene.h"
#include "game/foundation/LoadSceneManager.h"

using Okv::Common::FlashScene;

namespace {

struct FlashCurtain : ::testing::Test {
    engine::TestWorld world;
    std::vector<std::pair<std::string, double>> calls;
    // The world member is already built when this body runs, so the content is registered into a
    // running world.
    FlashCurtain() { content::RegisterFoundation(); }
    // Only the pointer is captured and it becomes a string when the callback fires, so pass a
    // literal or other text that lives that long.
    engine::Action Note(const char* what) {
        return engine::Action(this, [this, what] { calls.push_back({what, engine::Time::timeAsDouble()}); });
    }
};

}  // namespace

TEST_F(FlashCurtain, IsSetUpOnceUnderThePersistentRootWithItsImageHidden) {
    FlashScene* flash = FlashScene::Instance();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(FlashScene::Instance(), flash);
    EXPECT_EQ(flash->transform().parent(), &Okv::Common::DDOL::Instance().transform());
    ASSERT_TRUE(flash->image);
    EXPECT_FALSE(flash->image->enabled);
    EXPECT_EQ(flash->image->color.a, 0.f);
    auto* canvas = flash->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 1000);
}

TEST_F(FlashCurtain, CallsBackAtFullCoverAndAtTheEnd) {
    FlashScene* flash = FlashScene::Instance();
    int key = 0;
    const engine::Action loadComplete(&key, [this] { calls.push_back({"loadComplete", engine::Time::timeAsDouble()}); });
    FlashScene::OnLoadComplete.Add(loadComplete);
    // The event is the process's; the handler goes with this test.
    struct Unsubscribe {
        const engine::Action& handler;
        ~Unsubscribe() { FlashScene::OnLoadComplete.Remove(handler); }
    } unsubscribe{loadComplete};
    flash->PlayFlash(0.5f, Note("fadeIn"), Note("complete"));
    EXPECT_TRUE(flash->image->enabled);

    // Halfway through a 0.5 second fade, out-sine gives sin(45 degrees), about 0.71; a linear fade
    // would give 0.5.
    world.RunUntilGameTime(0.25);
    float half = flash->image->color.a;
    EXPECT_GT(half, 0.5f);  // out-sine is past half way at half time
    EXPECT_LT(half, 1.f);
    world.RunUntilGameTime(1.2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "fadeIn");
    // The duration applies to each half: full cover at 0.5, the end at 1.0. Callbacks fire on
    // frames, hence the slack of two frames.
    EXPECT_NEAR(calls[0].second, 0.5, 2 * engine::TestWorld::kFrame);
    EXPECT_EQ(calls[1].first, "complete");
    EXPECT_NEAR(calls[1].second, 1.0, 2 * engine::TestWorld::kFrame);
    EXPECT_EQ(calls[2].first, "loadComplete");
    EXPECT_FALSE(flash->image->enabled);
    EXPECT_EQ(flash->image->color.a, 0.f);
}

TEST_F(FlashCurtain, DoesNotProgressWhileGameTimeIsPaused) {
    FlashScene* flash = FlashScene::Instance();
    engine::Time::timeScale = 0;
    flash->PlayFlash(0.5f, Note("fadeIn"), Note("complete"));
    // Six times the fade's length in real time, so a fade that ran on real time would be over by
    // now.
    world.RunUntilRealTime(3.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(flash->image->color.a, 0.f);
    engine::Time::timeScale = 1;
    world.RunUntilGameTime(1.2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FlashCurtain, AThrowingCoverCallbackStillUncoversTheScreen) {
    FlashScene* flash = FlashScene::Instance();
    int key = 0;
    flash->PlayFlash(0.1f, engine::Action(&key, [] { throw std::runtime_error("swap failed"); }), Note("complete"));
    world.RunUntilGameTime(0.5);
    EXPECT_TRUE(world.LoggedError("swap failed"));
    // The throwing callback notes nothing, so the single entry is "complete".
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(flash->image->enabled);
}

TEST_F(FlashCurtain, TakesTheMainCameraAfterALoaderSceneLoad) {
    FlashScene* flash = FlashScene::Instance();
    auto* canvas = flash->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->worldCamera.get(), nullptr);
    auto& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    // The event is raised by hand without loading a scene. The tagged camera must exist by now,
    // because the canvas is checked with no frame in between.
    Okv::Common::LoadSceneManager::OnLoadSceneDone.Invoke("GamePlay");
    EXPECT_EQ(canvas->worldCamera.get(), &camera);
}

TEST(FlashCurtainMissing, AMissingTemplateYieldsNoCurtain) {
    engine::TestWorld world;
    EXPECT_EQ(FlashScene::Instance(), nullptr);
    EXPECT_TRUE(world.LoggedError("Flash scene"));
}
