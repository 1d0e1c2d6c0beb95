#include "game/screens/ScreenShotController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// The game screen with a red square where the capture camera looks, its popup closed.
struct Photo {
    GameScreen s;
    ScreenShotController* photo = nullptr;

    Photo() {
        EXPECT_TRUE(s.Open());
        EXPECT_TRUE(s.CloseDailyReward());
        auto& square = s.world.CreateObject("Red square");
        square.transform().position({0, -1, 0});
        square.AddComponent<SpriteRenderer>().sprite =
            Sprite::Create(Texture::Create(200, 200, Color::red()), Rect(0, 0, 200, 200));
        photo = s.Find<ScreenShotController>();
    }
    Transform& Frame() { return *photo->maskSp; }
    std::weak_ptr<Texture> PhotoTexture() { return photo->sp->sprite ? photo->sp->sprite->texture() : nullptr; }
};

void ExpectReset(Photo& p, bool shown) {
    EXPECT_EQ(p.Frame().gameObject().activeSelf(), shown);
    EXPECT_EQ(p.Frame().localScale(), Vector3::one() * ScreenShotController::kFrameScale);
    EXPECT_EQ(p.Frame().localPosition(), Vector3::zero());
    EXPECT_EQ(p.photo->sp->sortingOrder, 7);
}

}  // namespace

TEST(ScreenShotController, TheRenderTextureIsMadeOnceAndIsTheCaptureCamerasTarget) {
    Photo p;
    ASSERT_TRUE(p.photo->renderTexture);
    EXPECT_EQ(p.photo->renderTexture->width(), 1024);
    EXPECT_EQ(p.photo->renderTexture->height(), 1024);
    EXPECT_EQ(p.photo->renderTexture->depth(), 24);
    EXPECT_EQ(p.photo->captureCamera->targetTexture, p.photo->renderTexture);
    EXPECT_FALSE(p.photo->captureCamera->gameObject().activeSelf());
    EXPECT_FALSE(p.Frame().gameObject().activeSelf());
}

TEST(ScreenShotController, ACaptureShowsWhatTheCameraSawScreenWide) {
    Photo p;
    EventManager::TriggerEvent(GameEvents::OnCapture);
    ExpectReset(p, true);
    EXPECT_FALSE(p.photo->captureCamera->gameObject().activeSelf()) << "off again after its one render";
    auto texture = p.PhotoTexture().lock();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1024);
    Color centre = texture->GetPixel(512, 512);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_GT(texture->GetPixel(5, 5).g, 0.5f) << "the background around the square";

    // The photo at half size in the frame at 2.109375: 1024 pixels become the screen's 10.8 units.
    Bounds b = p.photo->sp->bounds();
    EXPECT_NEAR(b.size().x, 10.8f, 1e-3);
    p.s.world.Step();
    auto screen = Graphics::Get().ReadScreen();
    ASSERT_TRUE(screen);
    Color seen = screen->GetPixel(screen->width() / 2, screen->height() / 2);
    EXPECT_GT(seen.r, 0.9f);
    EXPECT_LT(seen.g, 0.1f) << "the photo is drawn over the game";
}

TEST(ScreenShotController, ASecondCaptureReplacesAndFreesTheFirstPhoto) {
    Photo p;
    EventManager::TriggerEvent(GameEvents::OnCapture);
    auto first = p.PhotoTexture();
    p.Frame().localPosition({1, 2, 0});
    EventManager::TriggerEvent(GameEvents::OnCapture);
    EXPECT_TRUE(first.expired()) << "the old photo is released";
    ExpectReset(p, true);
    auto second = p.PhotoTexture();
    EXPECT_FALSE(second.expired());
    EventManager::TriggerEvent(GameEvents::OffCapture);
    EXPECT_TRUE(second.expired()) << "clearing the frame releases its photo";
    ExpectReset(p, false);
}

TEST(ScreenShotController, TheFrameIsFiledIntoTheDiary) {
    Photo p;
    EventManager::TriggerEvent(GameEvents::OnCapture);
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    p.s.Seconds(1.5);
    EXPECT_GT(p.Frame().position().y, 0.3f);
    EXPECT_LT(p.Frame().localScale().x, ScreenShotController::kFrameScale);
    EXPECT_EQ(p.photo->sp->sortingOrder, 7);
    p.s.Seconds(2);
    EXPECT_NEAR(p.Frame().position().y, 1.42f, 1e-4);
    EXPECT_NEAR(p.Frame().localScale().x, 1, 1e-4);
    EXPECT_NEAR(p.Frame().localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(p.photo->sp->sortingOrder, 3);
}

TEST(ScreenShotController, ClearingMidMotionStopsTheMotion) {
    Photo p;
    EventManager::TriggerEvent(GameEvents::OnCapture);
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    p.s.Seconds(1);
    EventManager::TriggerEvent(GameEvents::OffCapture);
    EXPECT_FALSE(Tweens::IsTweening(&p.Frame()));
    p.s.Seconds(3);
    ExpectReset(p, false);
    EXPECT_EQ(p.Frame().localEulerAngles(), Vector3::zero());
}

TEST(ScreenShotController, MovingWithoutACaptureMovesTheHiddenFrame) {
    Photo p;
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    p.s.Seconds(3.5);
    EXPECT_FALSE(p.Frame().gameObject().activeSelf());
    EXPECT_NEAR(p.Frame().position().y, 1.42f, 1e-4);
    EXPECT_EQ(p.photo->sp->sprite, nullptr);
}
