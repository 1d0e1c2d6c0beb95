/*
 * Builds the four popups (daily reward, more coins, settings, rating) in code, one builder
 * function per scene. Each builder makes a canvas, a dim and a titled card, then adds a controller
 * to the canvas object and fills the controller's fields with the buttons, images and sprites it
 * has just made. Apart from the star presses, no click is wired here, so a control works only
 * through the field that its controller holds. The builders share no state with each other;
 * RegisterPopupScenes ties them to their scene names.
 */
#include "content/screens/ScreensBuilders.h"
#include "content/screens/ScreensContent.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/SceneConst.h"
#include "game/presentation/AnimScaleLoopBtn.h"
#include "game/screens/DailyRewardController.h"
#include "game/screens/GetMoreCoinPopUpController.h"
#include "game/screens/ItemRewardBase.h"
#include "game/screens/RatingController.h"
#include "game/screens/SettingController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::screens;

// Each popup sorts over the game screen's overlay, the later one over the earlier.
constexpr int kDailyRewardOrder = 90;  // the popups cover the overlay
constexpr int kBuyMoreCoinOrder = 91;
constexpr int kSettingOrder = 92;
constexpr int kRatingOrder = 93;

// The daily reward, more coins and settings popups all load the flag by this one name; the rating
// popup takes none.
engine::Ref<Tolvo::SOArchitecture::BoolVariable> SwipeFlag() {
    return engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>(kSwipePageFlag);
}

// Stretches with the card's width, 40 units in from each side, and hangs 40 below the top edge.
void AddTitle(RectTransform& card, const std::string& text) {
    AddText(MakeRect("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {-80, 150}, {0, -40}), text, 72, kInk);
}

// Centred 20 units in from the panel's top right corner, so at 130 across it juts 45 past the
// panel's edges.
engine::Button& AddCloseButton(RectTransform& card) {
    return MakeSpriteButton("Close", card, {1, 1}, {0.5f, 0.5f}, {130, 130}, {-20, -20}, "btn_close");
}

// ---- daily reward ----

constexpr int kDayCoins[] = {50, 80, 100, 150, 200, 300, 500};

// `day` counts from 1 and must stay within 1 to 7, since it indexes kDayCoins as day - 1: day 1
// gives 50 coins, day 7 gives 500.
ItemRewardBase& BuildDayCell(RectTransform& card, int day, Vector2 size, Vector2 pos) {
    auto& cell = MakeCentred("Day " + std::to_string(day), card, size, pos);
    AddImage(cell, Color(1, 0.88f, 0.92f, 1), true);
    auto& reward = cell.gameObject().AddComponent<ItemRewardBase>();
    reward.coinVal = kDayCoins[day - 1];

    AddText(MakeRect("Day", cell, {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -10}), "Day " + std::to_string(day), 40, kInk);
    reward.image = &MakePicture("Coins", cell, {130, 130}, {0, 40}, day == 7 ? "coin_pile" : "coin");
    // The amount travels in coinVal; this label holds just a starting "0".
    reward.coinText = &AddText(MakeCentred("Amount", cell, {size.x, 56}, {0, -50}), "0", 44, kInk);
    // Both claim buttons take the same place, so they would overlap if shown together. In a cell
    // 340 high their centre is at -170 + 60 = -110, which leaves 20 units beneath them.
    reward.ClaimFreeBtn = &MakeButton("Claim Free", cell, {size.x - 50, 80}, {0, -size.y / 2 + 60}, kGreen, "Claim", 40);
    reward.AdsBtn = &MakeButton("Claim Ad", cell, {size.x - 50, 80}, {0, -size.y / 2 + 60}, kViolet, "Watch ad", 36);
    // Only today's claim is shown, and it pulses.
    reward.ClaimFreeBtn->gameObject().AddComponent<AnimScaleLoopBtn>();
    reward.AdsBtn->gameObject().AddComponent<AnimScaleLoopBtn>();

    // Made last so that it draws over the rest of the cell, and left inactive until the day counts
    // as claimed.
    auto& done = MakeStretched("Done", cell);
    AddImage(done, Color(1, 1, 1, 0.7f));
    MakePicture("Check", done, {150, 150}, {0, 0}, "check");
    reward.DoneTrans = &done;
    done.gameObject().SetActive(false);
    return reward;
}

void BuildDailyReward(engine::Scene&) {
    auto& canvas = MakeScreenCanvas("Daily Reward Canvas", kDailyRewardOrder);
    AddDim(canvas);
    auto& card = MakeCard(canvas, {1000, 1300});
    AddTitle(card, "Daily Reward");

    auto& controller = canvas.gameObject().AddComponent<DailyRewardController>();
    const Vector2 cell{290, 340};
    for (int day = 1; day <= 6; ++day) {
        // Three cells to a row: day 5 gives row 1, column 1, so it sits at (0, -90). Steps of 310
        // and 360 leave 20 units between cells of 290 by 340.
        int row = (day - 1) / 3, column = (day - 1) % 3;
        Vector2 pos{(column - 1) * 310.f, 270 - row * 360.f};
        controller.itemRewardBases.emplace_back(&BuildDayCell(card, day, cell, pos));
    }
    // Added after the loop so that a cell's index stays day - 1. Its width of 910 spans the three
    // columns above: 3 * 290 + 2 * 20.
    controller.itemRewardBases.emplace_back(&BuildDayCell(card, 7, {910, 340}, {0, -450}));
    controller.close = &AddCloseButton(card);
    controller.isSwipe._variable = SwipeFlag();
}

// ---- more coins ----

void BuildBuyMoreCoin(engine::Scene&) {
    auto& canvas = MakeScreenCanvas("Buy More Coin Canvas", kBuyMoreCoinOrder);
    // The dim comes before the card, as later siblings draw on top and get touches first; the
    // other way round it would cover the card's buttons.
    AddDim(canvas);
    auto& card = MakeCard(canvas, {900, 1100});
    AddTitle(card, "More coins");

    auto& controller = canvas.gameObject().AddComponent<GetMoreCoinPopUpController>();
    // Made before the coin pile, which shares its centre, so the glow shows behind it.
    auto& glow = MakePicture("Glow", card, {640, 640}, {0, 90}, "glow");
    controller.glow = &glow.transform();
    MakePicture("Coin Pile", card, {360, 360}, {0, 90}, "coin_pile");
    // Built from the controller's own constant, so the offer shown follows any change to it.
    AddText(MakeCentred("Offer", card, {800, 80}, {0, -270}), "+" + std::to_string(GetMoreCoinPopUpController::kCoinsPerAd),
            64, kInk);
    controller.getCoin = &MakeButton("Get Coin", card, {560, 160}, {0, -410}, kViolet, "Watch ad", 56);
    controller.getCoin->gameObject().AddComponent<AnimScaleLoopBtn>();
    controller.close = &AddCloseButton(card);
    controller.isSwipePage._variable = SwipeFlag();
}

// ---- settings ----

std::array<engine::SpritePtr, 2> Switch(const std::string& name) {
    // Index 0 is the on picture and index 1 the off one.
    return {engine::Sprite::Load(name + "_on", {220, 110}), engine::Sprite::Load(name + "_off", {220, 110})};
}

// The label ends at x = 50 and the switch starts at x = 120, both measured from the card's centre,
// so a longer label has little room to grow.
engine::Button& AddSettingRow(RectTransform& card, const std::string& label, float y, const std::string& sprite) {
    AddText(MakeCentred(label + " Label", card, {440, 110}, {-170, y}), label, 54, kInk, engine::TextAnchor::MiddleLeft);
    auto& button = MakeSpriteButton(label, card, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 110}, {230, y}, sprite);
    return button;
}

void BuildSetting(engine::Scene&) {
    auto& canvas = MakeScreenCanvas("Setting Canvas", kSettingOrder);
    AddDim(canvas);
    auto& card = MakeCard(canvas, {900, 1320});
    AddTitle(card, "Settings");

    auto& controller = canvas.gameObject().AddComponent<SettingController>();
    controller.musicImage = Switch("switch_music");
    controller.soundImage = Switch("switch_sound");
    controller.vibrateImage = Switch("switch_vibrate");
    // Each switch is first drawn as on, whatever the player's setting; no saved value is read
    // here.
    controller.musicBtn = &AddSettingRow(card, "Music", 330, "switch_music_on");
    controller.soundBtn = &AddSettingRow(card, "Sound", 180, "switch_sound_on");
    controller.vibrateBtn = &AddSettingRow(card, "Vibration", 30, "switch_vibrate_on");
    controller.languageBtn = &MakeButton("Language", card, {640, 120}, {0, -140}, kGrey, "English", 48);
    controller.policyBtn = &MakeButton("Privacy Policy", card, {640, 120}, {0, -290}, kPink, "Privacy policy", 46);
    controller.termBtn = &MakeButton("Terms Of Use", card, {640, 120}, {0, -440}, kPink, "Terms of use", 46);
    controller.closeBtn = &AddCloseButton(card);
    controller.isSwipePage._variable = SwipeFlag();
    controller.links = engine::Resources::Load<PolicyLinks>(PolicyLinks::AssetName);
}

// ---- rating ----

void BuildRating(engine::Scene&) {
    auto& canvas = MakeScreenCanvas("Rating Canvas", kRatingOrder);
    AddDim(canvas);
    auto& card = MakeCard(canvas, {920, 860});
    AddTitle(card, "Enjoying the story?");
    AddText(MakeCentred("Ask", card, {800, 90}, {0, 170}), "Tap a star to rate us", 46, kInk, engine::TextAnchor::MiddleCenter,
            engine::FontStyle::Normal);

    auto& controller = canvas.gameObject().AddComponent<RatingController>();
    controller.starRate = engine::Sprite::Load("star_on", {150, 150});
    controller.starUnRate = engine::Sprite::Load("star_off", {150, 150});
    for (int star = 1; star <= 5; ++star) {
        // Star 3 is centred; stars 1 and 5 land at x = -320 and 320.
        auto& button = MakeSpriteButton("Star " + std::to_string(star), card, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150},
                                        {(star - 3) * 160.f, 20}, "star_off");
        auto* image = button.GetComponent<engine::Image>();
        image->sprite = controller.starUnRate;
        // Filled in star order, so star n is at index n - 1, while Rate gets n itself.
        controller.imageRate.emplace_back(image);
        RatingController* rating = &controller;
        // `star` is captured by value because the loop variable changes and is gone by the time of
        // a press.
        button.onClick.AddListener(engine::Delegate<void()>(rating, [rating, star] { rating->Rate(star); }));
    }
    controller.later = &MakeButton("Later", card, {420, 130}, {0, -250}, kGrey, "Later", 50);
    // Shares Later's exact place, so it starts inactive and Later is the one seen first.
    controller.submit = &MakeButton("Submit", card, {420, 130}, {0, -250}, kPink, "Submit", 50);
    controller.submit->gameObject().SetActive(false);
}

}  // namespace

// Nothing is built here; each scene name is just paired with the function that builds it.
void RegisterPopupScenes() {
    engine::SceneManager::Register(SceneConst::DailyRewardScene, BuildDailyReward);
    engine::SceneManager::Register(SceneConst::BuyMoreCoin, BuildBuyMoreCoin);
    engine::SceneManager::Register(SceneConst::SettingScene, BuildSetting);
    engine::SceneManager::Register(SceneConst::RatingScene, BuildRating);
}

}  // namespace content
