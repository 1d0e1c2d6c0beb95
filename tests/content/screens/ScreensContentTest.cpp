// The game screen and its popups as content builds them. With TAMSEL_SCREEN_SHOTS set to a
// folder, the walk through the screens also writes what a player would see there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/screens/ScreensContent.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/BaseVariable.h"
#include "game/presentation/TimerController.h"
#include "game/screens/CoinController.h"
#include "game/screens/GetMoreCoinPopUpController.h"
#include "game/screens/RatingController.h"
#include "game/screens/ScreenShotController.h"
#include "game/screens/SettingController.h"
#include "tests/engine/render/ImageFiles.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

void Shot(const std::string& name) {
    const char* folder = std::getenv("TAMSEL_SCREEN_SHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Graphics::Get().SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string()));
}

// The popup canvas: above the overlay, and a full-screen dim that takes touches first.
void ExpectPopupCanvas(Component& controller) {
    auto* canvas = controller.GetComponent<Canvas>();
    ASSERT_TRUE(canvas) << controller.gameObject().name;
    EXPECT_GT(canvas->sortingOrder, 10);
    auto* dim = controller.transform().GetChild(0)->gameObject().GetComponent<Image>();
    ASSERT_TRUE(dim);
    EXPECT_TRUE(dim->raycastTarget);
    auto* rt = static_cast<RectTransform*>(&dim->transform());
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
}

Tolvo::SOArchitecture::BoolVariable* SwipeFlag() {
    return Resources::Load<Tolvo::SOArchitecture::BoolVariable>(content::kSwipePageFlag);
}

}  // namespace

TEST(ScreensContent, TheGameScreenIsWiredAsItsControllersExpect) {
    GameScreen s;
    UiController* ui = s.Open();
    ASSERT_TRUE(ui);
    Shot("01-gameplay-daily-reward");
    for (auto* b : {ui->settingBtn.get(), ui->buyMoreCoinBtn.get(), ui->nextStepBtn.get(), ui->nextDressUpBtn.get(),
                    ui->nextMakeUpBtn.get(), ui->nextClickTutBtn.get(), ui->houseBtn.get()})
        ASSERT_TRUE(b);
    ASSERT_TRUE(ui->mask);
    ASSERT_TRUE(ui->rewardPanelFade);
    for (auto& p : ui->rewardEndChapterObjs) ASSERT_TRUE(p);
    EXPECT_EQ(ui->transform().position(), Vector3::zero());
    EXPECT_FALSE(ui->mask->gameObject().activeSelf());
    EXPECT_FALSE(ui->nextClickTutBtn->gameObject().activeSelf());
    for (auto* hidden : {ui->nextStepBtn.get(), ui->nextDressUpBtn.get(), ui->nextMakeUpBtn.get(), ui->houseBtn.get()})
        EXPECT_FALSE(hidden->gameObject().activeInHierarchy()) << hidden->gameObject().name << " does not pop in at start";
    EXPECT_TRUE(ui->settingBtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui->houseBtn->transform().childCount() > 0) << "the badge";

    auto* counter = CoinController::Instance();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->coinText->text, "100");
    auto& flying = *counter->magnetCoinControl;
    EXPECT_EQ(flying.totalEmission, 10);
    EXPECT_EQ(flying.emissionsPerSecond, 20);
    EXPECT_EQ(flying.parentCanvas.get(), ui->transform().GetChild(0)->gameObject().GetComponent<Canvas>());
    EXPECT_TRUE(flying.magnetTrans);

    auto timers = FindObjectsOfType<TimerController>(true);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->duration._variable.get(), Resources::Load<Tolvo::SOArchitecture::IntVariable>("chapterDuration"));
    EXPECT_EQ(timers[0]->transform().parent(), nullptr) << "kept across loads as a root";

    auto* photo = s.Find<ScreenShotController>();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->sp->transform().localScale().x, 0.5f);
    EXPECT_EQ(photo->sp->transform().parent(), photo->maskSp.get());
    EXPECT_FALSE(photo->captureCamera->gameObject().activeSelf());
    EXPECT_EQ(photo->captureCamera->orthographicSize, 5.12f) << "1:1 on the character";

    ASSERT_TRUE(s.CloseDailyReward());
    s.world.Step();
    Shot("02-gameplay");
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    s.Seconds(0.5);
    Shot("03-gameplay-next-and-house");
}

// Every art file replaced by an image of 4096 x 4096 pixels (64 MiB each once decoded): the art
// stays within its budget, the rest is drawn as placeholders, and the screen is built whole.
TEST(ScreensContent, TheGameScreenIsBuiltWholeWhenEveryArtFileIsHuge) {
    auto built = [](const std::string& artFolder) {
        GameScreen s;
        Sprite::SetArtFolder(artFolder);
        EXPECT_TRUE(s.Open());
        std::size_t objects = FindObjectsOfType<Transform>(true).size();
        EXPECT_FALSE(Log::Contains("xception")) << "nothing thrown while it was built";
        Sprite::SetArtFolder(ContentPath("art").string());
        return objects;
    };
    const std::size_t whole = built(ContentPath("art").string());

    auto folder = std::filesystem::temp_directory_path() / ("tamsel-huge-art-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto huge = render_test::BlackPng(4096, 4096);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ContentPath("art"))) {
        if (!entry.is_regular_file()) continue;
        auto to = folder / std::filesystem::relative(entry.path(), ContentPath("art"));
        std::filesystem::create_directories(to.parent_path());
        render_test::WriteBytes(to, huge);
        ++files;
    }
    ASSERT_GT(files, 2);
    EXPECT_EQ(built(folder.string()), whole);
    std::filesystem::remove_all(folder);
}

TEST(ScreensContent, ALaterGameScreenKeepsTheFirstPlayTimeCounter) {
    GameScreen s;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.world.LoadScene(SceneConst::GamePlayScene));
    s.Seconds(0.2);
    EXPECT_EQ(FindObjectsOfType<TimerController>(true).size(), 1u);
}

TEST(ScreensContent, TheRewardPanelAndTheFlyingCoins) {
    GameScreen s;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.CloseDailyReward());
    EventManager::TriggerEvent(GameEvents::OnReward);
    s.Seconds(1.4);
    Shot("04-reward-panel");
    EventManager::TriggerEvent(GameEvents::OffReward);
    s.Seconds(0.5);
    auto* counter = CoinController::Instance();
    auto& from = s.world.CreateObject("From");
    counter->AnimCoin(&from.transform(), [counter] { counter->SetCoin(300, 0.5f); }, true);
    s.Seconds(0.5);
    Shot("05-flying-coins");
    s.Seconds(2);
    EXPECT_EQ(counter->coinText->text, "400");
}

TEST(ScreensContent, EachPopupSitsOverTheGameScreenAndHoldsThePageSwipesOff) {
    GameScreen s;
    UiController* ui = s.Open();
    ASSERT_TRUE(ui);
    auto& daily = *s.Find<DailyRewardController>();
    ExpectPopupCanvas(daily);
    EXPECT_EQ(daily.itemRewardBases.size(), 7u);
    EXPECT_EQ(daily.isSwipe._variable.get(), SwipeFlag());
    daily.itemRewardBases[0]->ClaimFreeHandler();
    s.Seconds(1.5);
    Shot("06-daily-reward-claimed");
    ASSERT_TRUE(s.CloseDailyReward());

    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::BuyMoreCoin));
    s.Seconds(1);
    auto& more = *s.Find<GetMoreCoinPopUpController>();
    ExpectPopupCanvas(more);
    EXPECT_EQ(more.isSwipePage._variable.get(), SwipeFlag());
    EXPECT_FALSE(SwipeFlag()->Value());
    Shot("07-buy-more-coin");
    more.Close().Forget();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::BuyMoreCoin));
    s.Seconds(0.1);

    ui->OnAddSceneById(0).Forget();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::SettingScene));
    s.world.Step();
    auto& settings = *s.Find<SettingController>();
    ExpectPopupCanvas(settings);
    EXPECT_EQ(settings.isSwipePage._variable.get(), SwipeFlag());
    settings.SetMusic();
    Shot("08-setting");
    settings.SetMusic();
    s.Seconds(1.2);
    settings.closeBtn->onClick.Invoke();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::SettingScene));

    SceneManagerWrapper::Add(SceneConst::RatingScene).Forget();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::RatingScene));
    s.world.Step();
    auto& rating = *s.Find<RatingController>();
    ExpectPopupCanvas(rating);
    Shot("09-rating");
    rating.Rate(4);
    s.world.Step();
    Shot("10-rating-four-stars");
    EXPECT_TRUE(SwipeFlag()->Value());
}

TEST(ScreensContent, ThePhotoOfTheLook) {
    GameScreen s;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.CloseDailyReward());
    auto& look = s.world.CreateObject("Look");
    look.transform().position({0, -1, 0});
    look.AddComponent<SpriteRenderer>().sprite = Sprite::Load("character_default", {360, 640});
    EventManager::TriggerEvent(GameEvents::OnCapture);
    s.world.Step();
    Shot("11-photo");
    // The photo shows the look, not the frame it is about to fill.
    auto* photo = s.Find<ScreenShotController>();
    auto texture = photo->sp->sprite->texture();
    Color centre = texture->GetPixel(512, 400);
    EXPECT_LT(centre.g, 0.6f) << "the character's colour, not the white frame";
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    s.Seconds(3.5);
    Shot("12-photo-filed");
}
