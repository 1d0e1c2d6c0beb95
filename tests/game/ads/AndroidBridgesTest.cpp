#include <gtest/gtest.h>

#include <locale>

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/ads/AdMobUtils.h"
#include "game/ads/ApplovinMaxUtils.h"
#include "services/android/AndroidJava.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using services::AndroidArg;
using services::AndroidCall;
using services::AndroidPlugins;

std::vector<AndroidCall> CallsOf(const std::string& method) {
    std::vector<AndroidCall> out;
    for (auto& c : AndroidPlugins::Calls())
        if (c.method == method) out.push_back(c);
    return out;
}

// The activity, then `tail`: every plug-in call's arguments.
std::vector<AndroidArg> Args(const std::vector<AndroidArg>& tail) {
    std::vector<AndroidArg> all;
    all.reserve(tail.size() + 1);
    all.emplace_back(AndroidPlugins::CurrentActivity());
    for (auto& a : tail) all.push_back(a);
    return all;
}

// A comma for the decimal point, as a device in many languages has.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class AndroidBridgesTest : public AdsTest {
protected:
    AndroidBridgesTest() {
        // The bridges' player-class handles stay open for the run once read.
        (void)AdMobUtils::currentActivity();
        (void)ApplovinMaxUtils::currentActivity();
        handlesAtStart = AndroidPlugins::OpenClassHandles();
    }
    // The events are the process's: the handlers of one test must not outlive it.
    ~AndroidBridgesTest() override {
        ApplovinMaxUtils::OnMrecLoaded.Clear();
        ApplovinMaxUtils::OnMrecLoadFailed.Clear();
        ApplovinMaxUtils::OnMrecPaid.Clear();
        ApplovinMaxUtils::OnNativeLoaded.Clear();
        ApplovinMaxUtils::OnNativeLoadFailed.Clear();
        ApplovinMaxUtils::OnNativePaid.Clear();
    }

    int handlesAtStart = 0;
    void Send(const std::string& receiver, const std::string& method, const std::string& text) {
        AndroidPlugins::SendMessage(receiver, method, text);
        Step(2);
    }
};

TEST_F(AndroidBridgesTest, CallsTruncateTowardZeroInThePluginsArgumentOrder) {
    ApplovinMaxUtils::UpdateMrec(320.7f, 250.2f, 10.9f, 40.5f);
    AdMobUtils::UpdateNativePosition("key", 5.9f, 7.2f, 100, 50);
    ApplovinMaxUtils::UpdateNative("unit", 5.9f, -7.2f, 100.99f, 50);
    ApplovinMaxUtils::UpdateMrecScale(0.75f);
    AdMobUtils::SetNativeAdVisible("key", false);
    AdMobUtils::CreateNative("admob-unit", "key");
    ApplovinMaxUtils::SetNativeVisible("unit", true);

    auto calls = AndroidPlugins::Calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].className, ApplovinMaxUtils::PluginClass);
    EXPECT_EQ(calls[0].method, "updateMrec");
    EXPECT_EQ(calls[0].args, Args({320, 250, 40, 10}));
    EXPECT_EQ(calls[1].className, AdMobUtils::PluginClass);
    EXPECT_EQ(calls[1].method, "updateNativeAdPosition");
    EXPECT_EQ(calls[1].args, Args({"key", 7, 5, 100, 50}));
    EXPECT_EQ(calls[2].args, Args({"unit", -7, 5, 100, 50}));
    EXPECT_EQ(calls[3].args, Args({0.75f}));
    EXPECT_EQ(calls[4].args, Args({"key", false}));
    EXPECT_EQ(calls[5].args, Args({"admob-unit", "key"}));
    EXPECT_EQ(calls[6].args, Args({"unit", true}));
    EXPECT_EQ(AndroidPlugins::OpenClassHandles(), handlesAtStart) << "each call releases its plug-in handle";
}

TEST_F(AndroidBridgesTest, TheMrecScaleFollowsTheScreensDensity) {
    const struct {
        float dpi;
        float scale;
    } cases[] = {{480, 3}, {160, 1}, {0, 1}, {-5, 1}};
    for (auto c : cases) {
        engine::Screen::SetDpi(c.dpi);
        ApplovinMaxUtils::mrecLoaded = true;
        ApplovinMaxUtils::CreateMrec("mrec-unit");
        EXPECT_FALSE(ApplovinMaxUtils::mrecLoaded) << "cleared before the call";
        auto created = CallsOf("createMrec");
        ASSERT_FALSE(created.empty());
        EXPECT_EQ(created.back().args, Args({"mrec-unit", c.scale})) << "dpi " << c.dpi;
    }
}

TEST_F(AndroidBridgesTest, AThrowingCallReachesTheCallerAndReleasesItsHandle) {
    Patch({{"android", {{"throwOn", {"showMrec"}}}}});
    EXPECT_THROW(ApplovinMaxUtils::ShowMrec(), services::AndroidJavaException);
    EXPECT_EQ(AndroidPlugins::OpenClassHandles(), handlesAtStart);
}

TEST_F(AndroidBridgesTest, EachReceiverIsOneObjectOfItsNameThatSurvivesSceneLoads) {
    auto& max = ApplovinMaxUtils::Initiate();
    EXPECT_EQ(&ApplovinMaxUtils::Initiate(), &max);
    auto& admob = AdMobUtils::Initiate();
    EXPECT_EQ(&AdMobUtils::Initiate(), &admob);
    EXPECT_EQ(max.gameObject().name, "ApplovinMaxUtils");
    EXPECT_EQ(admob.gameObject().name, "AdMobUtils");
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(world.LoadScene("Empty"));
    ASSERT_NE(ApplovinMaxUtils::instance, nullptr);
    ASSERT_NE(AdMobUtils::instance, nullptr);

    Send("AdMobUtils", "LogError", "from the AdMob plug-in");
    Send("ApplovinMaxUtils", "LogWarning", "from the AppLovin plug-in");
    Send("ApplovinMaxUtils", "Log", "plain line");
    EXPECT_TRUE(world.LoggedError("from the AdMob plug-in"));
    EXPECT_TRUE(world.LoggedWarning("from the AppLovin plug-in"));
    EXPECT_TRUE(world.Logged("plain line"));
    EXPECT_FALSE(world.LoggedWarning("dropped"));
}

TEST_F(AndroidBridgesTest, PaidRevenueReadsWithAPointWhateverTheLanguage) {
    ApplovinMaxUtils::Initiate();
    struct Heard {
        double revenue;
        std::string second, third;
    };
    std::vector<Heard> mrec, native;
    using PaidHandler = engine::Delegate<void(double, std::string, std::string)>;
    ApplovinMaxUtils::OnMrecPaid.Add(
        PaidHandler(&adstest::owner, [&](double r, std::string a, std::string b) { mrec.push_back({r, a, b}); }));
    ApplovinMaxUtils::OnNativePaid.Add(
        PaidHandler(&adstest::owner, [&](double r, std::string a, std::string b) { native.push_back({r, a, b}); }));
    auto previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Send("ApplovinMaxUtils", "NotifyMrecPaid", "0.0123|a|b");
    Send("ApplovinMaxUtils", "NotifyNativePaid", "1e-4|x|");
    std::locale::global(previous);
    ASSERT_EQ(mrec.size(), 1u);
    EXPECT_DOUBLE_EQ(mrec[0].revenue, 0.0123);
    EXPECT_EQ(mrec[0].second, "a");
    EXPECT_EQ(mrec[0].third, "b");
    ASSERT_EQ(native.size(), 1u);
    EXPECT_DOUBLE_EQ(native[0].revenue, 1e-4);
    EXPECT_EQ(native[0].second, "x");
    EXPECT_EQ(native[0].third, "") << "an empty field is still a field";
}

TEST_F(AndroidBridgesTest, MalformedMessagesAreDroppedWithAWarning) {
    ApplovinMaxUtils::Initiate();
    int paid = 0, loaded = 0;
    ApplovinMaxUtils::OnMrecPaid.Add(engine::Delegate<void(double, std::string, std::string)>(
        &adstest::owner, [&](double, std::string, std::string) { ++paid; }));
    ApplovinMaxUtils::OnNativeLoaded.Add(
        engine::Delegate<void(std::string, std::string)>(&adstest::owner, [&](std::string, std::string) { ++loaded; }));
    for (const char* text : {"x|a", "x|a|b", "0,5|a|b", "|a|b", "0.1|a", "nan|a|b", "0.1 |a|b", "x|a|b|c"}) {
        log.Clear();
        Send("ApplovinMaxUtils", "NotifyMrecPaid", text);
        EXPECT_EQ(log.Count("NotifyMrecPaid dropped"), 1) << text;
    }
    for (const char* text : {"unit", ""}) {
        log.Clear();
        Send("ApplovinMaxUtils", "NotifyNativeLoaded", text);
        EXPECT_EQ(log.Count("NotifyNativeLoaded dropped"), 1) << text;
    }
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(loaded, 0);
}

TEST_F(AndroidBridgesTest, LongerMessagesAreReadByTheirFirstFields) {
    ApplovinMaxUtils::Initiate();
    std::vector<std::string> heard;
    using PaidHandler = engine::Delegate<void(double, std::string, std::string)>;
    auto note = [&](const char* what) {
        return PaidHandler(&adstest::owner, [&heard, what](double r, std::string a, std::string b) {
            heard.push_back(std::string(what) + " " + engine::ToText(r) + " " + a + " " + b);
        });
    };
    ApplovinMaxUtils::OnMrecPaid.Add(note("mrec"));
    ApplovinMaxUtils::OnNativePaid.Add(note("native"));
    ApplovinMaxUtils::OnNativeLoaded.Add(engine::Delegate<void(std::string, std::string)>(
        &adstest::owner, [&](std::string id, std::string second) { heard.push_back("loaded " + id + " " + second); }));
    Send("ApplovinMaxUtils", "NotifyMrecPaid", "0.5|a|b|extra");
    Send("ApplovinMaxUtils", "NotifyNativePaid", "0.25|x|y||z");
    Send("ApplovinMaxUtils", "NotifyNativeLoaded", "unit|a|b");
    EXPECT_EQ(heard, (std::vector<std::string>{"mrec 0.5 a b", "native 0.25 x y", "loaded unit a"}));
    EXPECT_FALSE(world.LoggedWarning("dropped"));
}

TEST_F(AndroidBridgesTest, MrecMessagesSetTheLoadedFlagAndRaiseTheirEvents) {
    ApplovinMaxUtils::Initiate();
    std::vector<std::string> heard;
    ApplovinMaxUtils::OnMrecLoaded.Add(engine::Action(&adstest::owner, [&] { heard.push_back("loaded"); }));
    ApplovinMaxUtils::OnMrecLoadFailed.Add(engine::Action(&adstest::owner, [&] { heard.push_back("failed"); }));
    Send("ApplovinMaxUtils", "NotifyMrecLoaded", "");
    EXPECT_TRUE(ApplovinMaxUtils::mrecLoaded);
    Send("ApplovinMaxUtils", "NotifyMrecLoadFailed", "whatever");
    EXPECT_FALSE(ApplovinMaxUtils::mrecLoaded);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "failed"}));
}

TEST_F(AndroidBridgesTest, NativeFailuresRetryAfterTwoTwoFourSecondsUntilALoadResets) {
    Patch({{"android", {{"native", {{"loadDelay", 1000}}}}}});  // the plug-in stays quiet
    ApplovinMaxUtils::Initiate();
    std::vector<std::string> failed;
    ApplovinMaxUtils::OnNativeLoadFailed.Add(
        engine::Delegate<void(std::string)>(&adstest::owner, [&](std::string id) { failed.push_back(id); }));
    engine::Time::timeScale = 0;  // the retries wait real time

    auto failOnce = [&](double expectedDelay) {
        size_t before = CallsOf("createNativeAd").size();
        AndroidPlugins::SendMessage("ApplovinMaxUtils", "NotifyNativeLoadFailed", "unit");
        ASSERT_TRUE(Until([&] { return log.Count("native ad load failed: unit") > 0; }));
        double at = log.TimesOf("native ad load failed: unit").back();
        EXPECT_EQ(log.Starting("native ad load failed: unit").back().text,
                  "native ad load failed: unit, reload in: " + engine::ToText(static_cast<float>(expectedDelay)));
        ASSERT_TRUE(Until([&] { return CallsOf("createNativeAd").size() > before; }, 200));
        EXPECT_NEAR(Now() - at, expectedDelay, 1.5 * kFrame);
        EXPECT_EQ(CallsOf("createNativeAd").back().args, Args({"unit"}));
        log.Clear();
    };
    failOnce(2);
    failOnce(2);
    failOnce(4);
    Send("ApplovinMaxUtils", "NotifyNativeLoaded", "unit|AppLovin");
    EXPECT_EQ(ApplovinMaxUtils::instance->retryAttemps["unit"], 0);
    failOnce(2);
    EXPECT_EQ(failed, (std::vector<std::string>(4, "unit")));
}

TEST_F(AndroidBridgesTest, TheManagerForwardsTheMrecAndThePluginAnswers) {
    engine::Screen::SetDpi(320);
    int loaded = 0;
    ApplovinMaxUtils::OnMrecLoaded.Add(engine::Action(&adstest::owner, [&] { ++loaded; }));
    manager->UseApplovinMrec();
    ASSERT_NE(ApplovinMaxUtils::instance, nullptr);
    EXPECT_EQ(CallsOf("createMrec").back().args, Args({ids->applovinMrec, 2.f}));
    ASSERT_TRUE(Until([&] { return ApplovinMaxUtils::mrecLoaded; }, 5));
    EXPECT_EQ(loaded, 1);
    manager->UpdateMrecPositionAndSize(600, 500, 20.6f, 100);
    manager->UpdateMrecScale(0.5f);
    manager->ShowMrec();
    Step(2);
    EXPECT_EQ(AndroidPlugins::MrecRect().width, 300.f) << "600 px scaled by half";
    manager->HideMrec();
    Step(2);
    EXPECT_EQ(AndroidPlugins::MrecRect().width, 0.f);
}

}  // namespace
