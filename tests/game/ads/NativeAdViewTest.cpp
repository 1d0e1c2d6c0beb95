/*
 * Checks a native ad view from its fallback content to its requests, refreshes and removal,
 * together with the manager calls and the config pool behind it. MakeView builds a complete view,
 * which shows its fallback data first and asks the manager for a handler once the first network is
 * ready. The manager finds the key's ids and refresh interval in the pool, or hands over a handler
 * that was preloaded. No real ad is loaded: tests set the handler's flags by hand and step the
 * world so that the view reacts.
 */
#include "game/ads/NativeAdView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/NativeAdsHandler.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using engine::GameObject;
using engine::RectTransform;

// The pivot is off centre on purpose, so that a collider placed on the pivot instead of on the
// rectangle's centre is noticed.
RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vector2 size) {
    auto& go = GameObject::Create<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, size, {});
    return rt;
}

// A view with every element, built before it wakes.
struct ViewParts {
    NativeAdView* view = nullptr;
    NativeAdViewSO* fallback = nullptr;
};

// With loadOnCreate the view starts loading when it wakes; without it nothing happens until the
// test calls SetupData or LoadAd. The default key is one of the fixture's configs.
ViewParts MakeView(engine::TestWorld& world, bool loadOnCreate = true, std::string key = "icon_a") {
    engine::BuildScope scope;
    auto& root = GameObject::Create<RectTransform>("View");
    auto& view = root.AddComponent<NativeAdView>();
    view.key = std::move(key);
    view.placement = "test";
    view.loadOnCreate = loadOnCreate;
    auto& container = MakeRect("Container", root.transform(), {540, 300});
    view.container = &container.gameObject();
    auto text = [&](const char* name) { return &MakeRect(name, container, {200, 40}).gameObject().AddComponent<engine::Text>(); };
    view.iconImage = &MakeRect("Icon", container, {100, 80}).gameObject().AddComponent<engine::RawImage>();
    view.adChoicesLogoImage = &MakeRect("Logo", container, {20, 20}).gameObject().AddComponent<engine::RawImage>();
    view.headlineText = text("Headline");
    view.advertiserText = text("Advertiser");
    view.bodyText = text("Body");
    view.storeText = text("Store");
    view.priceText = text("Price");
    view.rateScoreText = text("Score");
    for (int i = 0; i < 5; ++i) {
        auto& star = MakeRect("Star", container, {20, 20}).gameObject().AddComponent<engine::Image>();
        // A dim grey that no lit star has, so a star that was never touched can be recognised. The
        // rating test repeats this value.
        star.color = engine::Color(0.5f, 0.5f, 0.5f, 0.25f);
        view.fiveStartImages.emplace_back(&star);
    }
    auto& cta = MakeRect("Cta", container, {200, 80});
    view.buttonCta = &cta.gameObject().AddComponent<engine::Button>();
    view.callToActionText = &MakeRect("CtaText", cta, {200, 80}).gameObject().AddComponent<engine::Text>();

    // Advertiser, body, store and price are left out, so the fallback covers just some of the
    // elements.
    auto& fallback = engine::Resources::CreateInstance<NativeAdViewSO>();
    fallback.data.iconTexture = engine::Texture::Create(4, 4, engine::Color::white());
    fallback.data.headlineText = "Headline";
    fallback.data.callToActionText = "Install";
    fallback.data.starRating = 4.5f;
    fallback.url = "https://example.com";
    view.fallbackDataObject = &fallback;
    (void)world;
    return {&view, &fallback};
}

class NativeAdViewTest : public AdsTest {
protected:
    AdMobNativeAdConfigPool* pool = nullptr;
    // The two entries differ in what the tests rely on: icon_a has two ids and a 30 second
    // refresh, while short has an interval of 10 seconds, which is too low to refresh.
    NativeAdViewTest() {
        pool = &engine::Resources::CreateInstance<AdMobNativeAdConfigPool>();
        pool->configs = {{"icon_a", 30, {"a-1", "a-2"}}, {"short", 10, {"s-1"}}};
        pool->fallbackId = "fallback-id";
        manager->nativeAdConfigPool = pool;
    }
};

// ---- the fallback content ----

TEST_F(NativeAdViewTest, StarRatingsLightTheirStarsAndShowTheScore) {
    const engine::Color dim(0.5f, 0.5f, 0.5f, 0.25f);
    struct Case {
        float rating;
        bool textShown;
        const char* text;
        float alphas[5];  // -1: the star keeps its colour
    } cases[] = {
        {3.5f, true, "3.5", {1, 1, 1, 0.5f, -1}},
        {0.4f, true, "0.4", {0.4f, -1, -1, -1, -1}},
        {5.f, true, "5.0", {1, 1, 1, 1, 1}},
        {6.f, false, "", {-1, -1, -1, -1, -1}},
        {0.f, false, "", {-1, -1, -1, -1, -1}},
    };
    // For 3.5, three stars get alpha 1, the fourth gets the remaining 0.5 and the fifth is left
    // alone. A rating of 6 lies outside the scale and is treated like 0: no score and no lit star.
    for (auto& c : cases) {
        // Loading is off, because the fallback's own rating of 4.5 would otherwise light stars
        // before the case does.
        auto parts = MakeView(world, false);
        NativeAdData data;
        data.starRating = c.rating;
        NativeAdView::SetupData(*parts.view, data);
        SCOPED_TRACE("rating " + std::to_string(c.rating));
        EXPECT_EQ(parts.view->rateScoreText->gameObject().activeSelf(), c.textShown);
        if (c.textShown) {
            EXPECT_EQ(parts.view->rateScoreText->text, c.text);
        }
        for (int i = 0; i < 5; ++i) {
            auto color = parts.view->fiveStartImages[i]->color;
            if (c.alphas[i] < 0) {
                EXPECT_EQ(color, dim) << "star " << i << " keeps its colour";
            } else {
                EXPECT_NEAR(color.a, c.alphas[i], 1e-5) << "star " << i;
                // A lit star turns from grey to full colour even when its alpha is partial.
                EXPECT_EQ(color.r, 1.f) << "star " << i;
            }
        }
    }
}

TEST_F(NativeAdViewTest, AbsentAssetsHideTheirElementsAndNoCallToActionHidesTheButton) {
    auto parts = MakeView(world, false);
    // All other fields keep their defaults, which SetupData must take as absent.
    NativeAdData data;
    data.headlineText = "Only a headline";
    NativeAdView::SetupData(*parts.view, data);
    auto& v = *parts.view;
    EXPECT_TRUE(v.headlineText->gameObject().activeSelf());
    EXPECT_EQ(v.headlineText->text, "Only a headline");
    for (auto* hidden : {&v.bodyText->gameObject(), &v.advertiserText->gameObject(), &v.storeText->gameObject(),
                         &v.priceText->gameObject(), &v.iconImage->gameObject(), &v.adChoicesLogoImage->gameObject(),
                         &v.buttonCta->gameObject()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
}

TEST_F(NativeAdViewTest, TheFallbackShowsAtOnceAndItsButtonOpensTheUrlOnceAcrossReloads) {
    // No network is ready and no frame is stepped, so what is seen next can come only from the
    // fallback.
    auto parts = MakeView(world);
    auto& v = *parts.view;
    EXPECT_EQ(v.headlineText->text, "Headline");
    EXPECT_EQ(v.callToActionText->text, "Install");
    EXPECT_TRUE(v.iconImage->gameObject().activeSelf());
    // Each load sets the button up again and must not leave a second listener behind, or one click
    // would open the URL more than once.
    v.LoadAd();
    v.LoadAd();
    EXPECT_EQ(v.buttonCta->onClick.Count(), 1) << "one listener however often the view reloads";
    v.buttonCta->onClick.Invoke();
    EXPECT_EQ(log.Count("OpenURL: https://example.com"), 1);
}

TEST_F(NativeAdViewTest, WithoutFallbackOrAdTheContainerStaysHidden) {
    engine::BuildScope scope;
    auto& root = GameObject::Create<RectTransform>("Bare");
    auto& view = root.AddComponent<NativeAdView>();
    auto& container = MakeRect("Container", root.transform(), {10, 10});
    view.container = &container.gameObject();
    view.loadOnCreate = false;
    // There is neither fallback data nor a handler, so LoadAd has nothing to show and must hide
    // the container, which was created active.
    view.LoadAd();
    EXPECT_FALSE(container.gameObject().activeSelf());
}

// ---- loading ----

TEST_F(NativeAdViewTest, TheLoadWaitsForTheFirstNetworkThenTheDelayOfTheFirstLoadOnly) {
    ViewParts parts;
    {
        // This outer scope keeps the view asleep after MakeView returns, so the delay is in place
        // before the load starts.
        engine::BuildScope scope;
        parts = MakeView(world);
        parts.view->loadDelayTime = 3;
    }
    Step(30);
    EXPECT_EQ(parts.view->adsHandler, nullptr) << "no request before the first network is ready";
    manager->isApplovinInitialized = true;
    double readyAt = Now();
    Step(1);
    // Game time is stopped: the delay is real time.
    engine::Time::timeScale = 0;
    ASSERT_TRUE(Until([&] { return parts.view->adsHandler != nullptr; }));
    EXPECT_NEAR(Now() - readyAt, 3, 3 * kFrame);
    EXPECT_EQ(parts.view->adsHandler->placement, "test");
    EXPECT_FLOAT_EQ(parts.view->adsHandler->refreshInterval, 30);

    // Keeps the first handler alive, so the comparison below cannot be fooled by a reused address.
    auto first = parts.view->adsHandler;
    parts.view->LoadAd();
    // Two frames are far less than the 3 second delay, so a reload that waited again would still
    // hold the first handler.
    Step(2);
    EXPECT_NE(parts.view->adsHandler, first) << "the reload asks at once, without the delay";
}

TEST_F(NativeAdViewTest, TheFirstLoadTakesAPreloadedHandlerAndALoadedOneIsSetUp) {
    manager->isApplovinInitialized = true;
    // Must come before the view is made, because the view looks for a preloaded handler on its
    // first load.
    manager->PreLoadAdWithKey("icon_a");
    auto preloaded = manager->preloadedNativeAds["icon_a"].front();
    preloaded->loaded = true;  // as a load step would leave it
    auto parts = MakeView(world);
    Step(3);
    // The very same handler has to arrive, not a new request for the same key. It also leaves the
    // queue, so no second view can be given it.
    EXPECT_EQ(parts.view->adsHandler, preloaded);
    EXPECT_EQ(preloaded->placement, "test");
    EXPECT_TRUE(parts.view->isAdAssetsAvailable);
    EXPECT_FALSE(parts.view->buttonCta->enabled) << "the ad's click areas take over";
    auto* box = parts.view->iconImage->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The collider takes the rectangle's size. Its offset is (0.5 - 0.25) * 100 = 25 across and
    // (0.5 - 0.75) * 80 = -20 up.
    EXPECT_EQ(box->size, engine::Vector2(100, 80));
    // Pivot (0.25, 0.75): the centre lies right of and below the pivot.
    EXPECT_EQ(box->offset, engine::Vector2(25, -20));
    EXPECT_TRUE(manager->preloadedNativeAds["icon_a"].empty());
}

TEST_F(NativeAdViewTest, ADestroyedViewsLoadStopsOnTheManager) {
    auto parts = MakeView(world, true, "missing");  // a request would log the unknown key
    Step(2);
    // The view goes while its load is still waiting for a network. Setting the flag afterwards
    // would release that wait, and a load that had survived would log the unknown key.
    engine::Object::Destroy(&parts.view->gameObject());
    Step(2);
    manager->isApplovinInitialized = true;
    log.Clear();
    Step(5);
    EXPECT_EQ(log.Count("Can not find native ad key"), 0);
    EXPECT_FALSE(world.LoggedError("exception"));
}

// Both cases share one world, so each must leave the time scale at 1 and its view gone for the
// next.
TEST_F(NativeAdViewTest, ALoadedViewRefreshesAfterItsIntervalOfImpressionTimeOnly) {
    struct Case {
        const char* key;
        bool reloads;
    } cases[] = {{"icon_a", true}, {"short", false}};
    manager->isApplovinInitialized = true;
    for (auto& c : cases) {
        auto parts = MakeView(world, true, c.key);
        Step(3);
        ASSERT_NE(parts.view->adsHandler, nullptr);
        log.Clear();
        // Longer than the 30 second interval, so a refresh timer that ran without an impression
        // would have fired by now.
        Seconds(40);
        EXPECT_EQ(log.Count("reload ad"), 0) << c.key << ": no impression, no refresh time";
        parts.view->adsHandler->OnNativeAdImpression();
        engine::Time::timeScale = 0;  // refresh time is real time
        double from = Now();
        // Just past the interval of 30 and well short of 60, so exactly one reload is expected for
        // icon_a.
        Seconds(31);
        auto reloads = log.TimesOf(std::string("reload ad ") + c.key);
        if (c.reloads) {
            ASSERT_EQ(reloads.size(), 1u) << c.key;
            EXPECT_NEAR(reloads[0] - from, 30, 2 * kFrame);
        } else {
            EXPECT_TRUE(reloads.empty()) << c.key << ": 10 s or less never refreshes";
        }
        engine::Time::timeScale = 1;
        // Removed at once, so that this view cannot log a reload while the next case is being
        // measured.
        engine::Object::DestroyImmediate(&parts.view->gameObject());
    }
}

TEST_F(NativeAdViewTest, RemovingAViewDisposesItsHandler) {
    manager->isApplovinInitialized = true;
    auto parts = MakeView(world);
    Step(3);
    auto handler = parts.view->adsHandler;
    ASSERT_NE(handler, nullptr);
    // Both flags are raised first, so that reading false afterwards proves the view disposed of
    // its handler. The local pointer keeps the handler readable once the view is gone.
    handler->loaded = handler->impressionRecorded = true;
    engine::Object::DestroyImmediate(&parts.view->gameObject());
    EXPECT_FALSE(handler->IsLoaded());
    EXPECT_FALSE(handler->ImpressionRecorded());
}

// ---- the manager's native calls and the pool ----

TEST_F(NativeAdViewTest, PreloadingQueuesPerKnownKeyAndHandsOutOldestFirst) {
    // An unknown key is not queued at all, and asking for it returns null instead of the fallback
    // config.
    manager->PreLoadAdWithKey("unknown");
    EXPECT_TRUE(manager->preloadedNativeAds.empty());
    EXPECT_EQ(manager->RequestPreloadedNativeAd("unknown", "x"), nullptr);
    manager->PreLoadAdWithKey("icon_a");
    manager->PreLoadAdWithKey("icon_a");
    EXPECT_EQ(log.Count("PreLoad native ad with key icon_a"), 2);
    // Read before the requests below, which take the handlers out of the queue.
    auto first = manager->preloadedNativeAds["icon_a"][0];
    auto second = manager->preloadedNativeAds["icon_a"][1];
    EXPECT_EQ(manager->RequestPreloadedNativeAd("icon_a", "top"), first);
    EXPECT_EQ(first->placement, "top");
    EXPECT_EQ(log.Count("request preloaded native ad with key icon_a, position top"), 1);
    EXPECT_EQ(manager->RequestPreloadedNativeAd("icon_a", "bottom"), second);
    // An empty queue gives null; this call does not start a fresh request in its place.
    EXPECT_EQ(manager->RequestPreloadedNativeAd("icon_a", "again"), nullptr);
}

TEST_F(NativeAdViewTest, RequestsChainTheConfigsIdsOrTheTestId) {
    auto handler = manager->RequestNativeAd("icon_a", "p");
    EXPECT_EQ(handler->idChain.ids, (std::vector<std::string>{"a-1", "a-2"}));
    // The chain starts at the end of the list, so of a-1 and a-2 the second is tried first.
    EXPECT_EQ(handler->idChain.GetId(), "a-2") << "tried from the last id";
    EXPECT_FLOAT_EQ(handler->idChain.reloadDelayed, 0.5f);
    EXPECT_EQ(handler->routineHost.get(), manager);
    // Later requests get a single test id in place of the config's ids.
    manager->UseAdmobTestId(true);
    auto test = manager->RequestNativeAd("icon_a", "p");
    EXPECT_EQ(test->idChain.ids, (std::vector<std::string>{services::MobileAds::kTestNativeId}));
    auto unknown = manager->RequestNativeAd("nope", "p");
    // The fallback config has an interval of 0, so an ad requested with an unknown key is not
    // refreshed.
    EXPECT_FLOAT_EQ(unknown->refreshInterval, 0);
}

TEST_F(NativeAdViewTest, UnknownKeysShareOneFallbackConfigAndEachLogs) {
    // The addresses are compared, not the contents: both lookups must return the one shared
    // config, though each still logs its own key.
    const NativeAdConfig* a = &pool->GetConfig("nope");
    const NativeAdConfig* b = &pool->GetConfig("other");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->key, "fallback");
    EXPECT_EQ(a->ids, (std::vector<std::string>{"fallback-id"}));
    EXPECT_FLOAT_EQ(a->refresh_interval, 0);
    EXPECT_EQ(log.Count("Can not find native ad key (nope), return fallback config"), 1);
    EXPECT_EQ(log.Count("Can not find native ad key (other), return fallback config"), 1);
}

TEST_F(NativeAdViewTest, ConfigJsonReplacesTheListAndBadTextChangesNothing) {
    // The new list replaces the old one as a whole, so icon_a is gone afterwards and not merged
    // with k.
    manager->LoadNativeAdConfig(R"({"configs":[{"key":"k","refresh_interval":12.5,"ids":["x","y"]}]})");
    EXPECT_TRUE(manager->ContainNativeKey("k"));
    EXPECT_FALSE(manager->ContainNativeKey("icon_a"));
    EXPECT_FLOAT_EQ(pool->GetConfig("k").refresh_interval, 12.5f);
    // Nested 150000 levels deep, far past the limit of 64, so the text has to be refused before a
    // recursive reader runs out of stack.
    const std::string deep = R"({"configs":)" + std::string(150000, '[') + std::string(150000, ']') + "}";
    // The four texts fail in different ways: no JSON at all, an entry without its interval and
    // ids, no configs list, and too much nesting. After each of them the earlier key k must still
    // be there.
    for (std::string bad : {std::string("not json"), std::string(R"({"configs":[{"key":"k2"}]})"),
                            std::string(R"({"other":1})"), deep}) {
        EXPECT_FALSE(pool->LoadFrom(bad)) << bad.substr(0, 40);
        EXPECT_TRUE(pool->ContainKey("k")) << bad.substr(0, 40);
    }
    // Just the nested text may log this message; the other three are refused for other reasons.
    EXPECT_EQ(log.Count("Native ad configs not loaded, the text is nested more than 64 levels deep."), 1);
}

TEST_F(NativeAdViewTest, AHandlerDroppedBeforeItsLoadIsNotReached) {
    std::weak_ptr<NativeAdsHandler> weak;
    {
        auto handler = manager->RequestNativeAd("icon_a", "p");
        // A weak pointer does not keep the handler alive, so at the end of the block the test no
        // longer holds it.
        weak = handler;
    }
    // Gives the requested load time to start. It must neither touch the dropped handler nor have
    // kept it alive.
    Step(2);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
