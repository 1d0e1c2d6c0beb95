#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "game/adkit/AdmobBanner.h"

using Tolvo::Ad::BannerPosition;
using Tolvo::Ad::Admob::AdmobAdBanner;

namespace {

TEST(AdmobBannerTest, CenterPositionsAreRefusedAtSetUpAndTheOthersLoad) {
    engine::TestWorld world;
    auto& refused = world.CreateObject("a").AddComponent<AdmobAdBanner>();
    refused.position = BannerPosition::CenterLeft;
    refused.Init("unit");
    EXPECT_TRUE(world.LoggedError("position"));
    EXPECT_EQ(refused._bannerView, nullptr);

    auto& banner = world.CreateObject("b").AddComponent<AdmobAdBanner>();
    banner.Init("unit");
    ASSERT_NE(banner._bannerView, nullptr);
    EXPECT_TRUE(world.RunUntil([&] { return banner.bannerSize.Value().y > 0; }, 60 * 30));
    EXPECT_FALSE(banner._loading);
}

TEST(AdmobBannerTest, HiddenByAnotherAdItComesBackFreshlyLoadedOnlyWhenWanted) {
    engine::TestWorld world;
    auto& banner = world.CreateObject("b").AddComponent<AdmobAdBanner>();
    banner.Init("unit");
    ASSERT_TRUE(world.RunUntil([&] { return !banner._loading; }, 60 * 30));
    auto* first = banner._bannerView.get();
    banner.ShowByOther();  // not wanted: nothing happens
    EXPECT_EQ(banner._bannerView.get(), first);
    banner.Show("home");
    banner.HideByOther();
    EXPECT_TRUE(banner._isUsed);
    banner.ShowByOther();
    EXPECT_NE(banner._bannerView.get(), nullptr);
    EXPECT_TRUE(banner._loading) << "a fresh load is under way";
}

TEST(AdmobBannerTest, AnotherAdClosingDuringALoadKeepsThatLoadAndShowsItsView) {
    engine::TestWorld world;
    auto& banner = world.CreateObject("b").AddComponent<AdmobAdBanner>();
    banner.Init("unit");
    banner.Show("home");
    ASSERT_TRUE(banner._loading);
    auto* inFlight = banner._bannerView.get();
    banner.HideByOther();
    banner.ShowByOther();
    EXPECT_EQ(banner._bannerView.get(), inFlight) << "no second load replaces the one under way";
    EXPECT_TRUE(world.RunUntil([&] { return !banner._loading; }, 60 * 30));
    EXPECT_GT(banner.bannerSize.Value().y, 0);
    EXPECT_EQ(banner._bannerView.get(), inFlight);
}

}  // namespace
