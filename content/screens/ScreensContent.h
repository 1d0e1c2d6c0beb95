#pragma once

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class UiController;
class CoinController;
class ScreenShotController;

namespace content {

// The game screen ("GamePlay") and its popups ("DailyReward", "BuyMoreCoin", "Setting",
// "Rating"), the shared flag "isSwipePage" and the asset "Policy links".
void RegisterScreens();

// Their parts, for tests that want only some.
void RegisterScreenAssets();
void RegisterGamePlayScene();
void RegisterPopupScenes();

// Names content gives.
inline constexpr const char* kSwipePageFlag = "isSwipePage";
inline constexpr const char* kFlyingCoinTemplate = "Flying coin";
// The game screen's panel that its safe area keeps inside the device's safe area and above the
// bottom banner; the controls at the screen's foot sit in it, and the item book rests above it.
inline constexpr const char* kBannerSafeArea = "Banner Safe Area";

// What the game screen offers the chapter machinery.
struct GamePlayParts {
    engine::GameObject* root = nullptr;          // the scene's root object, at the world origin
    engine::Camera* mainCamera = nullptr;
    engine::RectTransform* overlay = nullptr;    // the overlay canvas
    engine::RectTransform* safeArea = nullptr;   // its banner-safe panel
    engine::RectTransform* rewardPanel = nullptr;
    UiController* ui = nullptr;
    CoinController* coins = nullptr;
    ScreenShotController* photo = nullptr;
};

// The chapter machinery's place on the game screen: builds the chapters' objects beside the
// overlay. Empty until the chapters exist.
void AddChapterMachinery(GamePlayParts& parts);

}  // namespace content
