#include "services/android/AndroidJava.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Delegate;
using servicestest::CallLog;
using servicestest::Stepper;

// Handles need the full class name, whereas the throwOn setting and the receiving GameObject go by
// its last part, ApplovinMaxUtils.
const std::string kMaxClass = "com.tolvo.ads.ApplovinMaxUtils";
const std::string kAdMobClass = "com.tolvo.ads.AdMobUtils";

// A receiver object as the game's bridge makes one: named after the plug-in, a handler per message.
engine::GameObject& MakeReceiver(const std::string& name, CallLog& log, std::vector<std::string> methods) {
    // Creates a new object even if the name is taken; the test of absent receivers relies on
    // having two of the same name.
    auto& go = engine::GameObject::Create(name);
    for (auto& m : methods)
        AndroidMessages::Register(go, m, Delegate<void(std::string)>(&go, [&log, m](std::string text) {
                                      // The method name is captured by copy because the loop's
                                      // list ends with this function. The log is captured by
                                      // reference, so it has to exist for as long as messages can
                                      // still arrive. An entry reads like a call, for example
                                      // Log(hello).
                                      log.Add(m + "(" + text + ")");
                                  }));
    return go;
}

// The class handle is closed on return, yet the activity object stays usable, so callers start
// with no open handles.
AndroidJavaObject Activity() {
    AndroidJavaClass player(AndroidPlugins::kPlayerClass);
    return player.GetStaticObject("currentActivity");
}

TEST(AndroidJava, StaticCallsAreRecordedInOrderWithTheirFourKinds) {
    engine::TestWorld world;
    AndroidJavaObject activity = Activity();
    EXPECT_TRUE(activity.valid());
    EXPECT_EQ(activity, AndroidPlugins::CurrentActivity());
    {
        // The inner scope destroys both class handles before OpenClassHandles is checked at the
        // end.
        AndroidJavaClass max(kMaxClass);
        max.CallStatic("createMrec", activity, "0123456789abcdef", 3.0f);
        max.CallStatic("updateMrec", activity, 320, 250, 40, 10);
        max.CallStatic("setNativeAdVisible", activity, "native-1", true);
        AndroidJavaClass admob(kAdMobClass);
        admob.CallStatic("updateNativeAdPosition", activity, std::string("key"), 7, 5, 100, 50);
    }
    auto calls = AndroidPlugins::Calls();
    // Fetching the activity through GetStaticObject is not recorded; only the four CallStatic
    // calls count.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].className, kMaxClass);
    EXPECT_EQ(calls[0].method, "createMrec");
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_STREQ(calls[0].args[0].kind(), "Object");
    EXPECT_EQ(calls[0].args[1], AndroidArg("0123456789abcdef"));
    EXPECT_STREQ(calls[0].args[2].kind(), "float");
    EXPECT_EQ(calls[0].args[2], AndroidArg(3.0f));
    EXPECT_EQ(calls[1].args, (std::vector<AndroidArg>{activity, 320, 250, 40, 10}));
    EXPECT_STREQ(calls[2].args[2].kind(), "boolean");
    EXPECT_EQ(calls[3].className, kAdMobClass);
    // ToString puts quotes around a string argument, so the expected text contains them.
    EXPECT_EQ(calls[3].args[1].ToString(), "\"key\"");
    EXPECT_EQ(AndroidPlugins::OpenClassHandles(), 0) << "every handle was released by its owner";
}

TEST(AndroidJava, AConfiguredThrowReachesTheCallerAndTheHandleStillGoes) {
    engine::TestWorld world;
    // The entry names one method of one class, so hideMrec on the same handle still goes through.
    ServicesConfig::Patch({{"android", {{"throwOn", {"ApplovinMaxUtils.showMrec"}}}}});
    AndroidJavaObject activity = Activity();
    bool threw = false;
    try {
        AndroidJavaClass max(kMaxClass);
        EXPECT_EQ(AndroidPlugins::OpenClassHandles(), 1);
        max.CallStatic("hideMrec", activity);  // not configured to throw
        // Unwinding destroys max before the catch block runs, which is what brings the handle
        // count back to 0.
        max.CallStatic("showMrec", activity);
    } catch (const AndroidJavaException& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find("showMrec"), std::string::npos);
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(AndroidPlugins::OpenClassHandles(), 0) << "released although the call threw";
    // The call is recorded before it throws, so a test can still see what was attempted.
    EXPECT_EQ(AndroidPlugins::Calls().size(), 2u) << "the throwing call is recorded too";

    AndroidJavaClass released(kMaxClass);
    released.Dispose();
    EXPECT_TRUE(released.disposed());
    EXPECT_THROW(released.CallStatic("hideMrec", activity), std::logic_error) << "a released handle refuses calls";
}

TEST(AndroidJava, UnknownClassesMethodsAndSignaturesThrowAsTheJavaSideWould) {
    engine::TestWorld world;
    AndroidJavaObject activity = Activity();
    // An unknown class already fails when the handle is made, before any method is called.
    EXPECT_THROW(AndroidJavaClass("com.example.Missing"), AndroidJavaException);
    AndroidJavaClass max(kMaxClass);
    EXPECT_THROW(max.CallStatic("noSuchMethod", activity), AndroidJavaException);
    // The other arguments are as in the accepted call of the first test; the float kind of 320.5f
    // alone causes the refusal, as numbers are not converted.
    EXPECT_THROW(max.CallStatic("updateMrec", activity, 320.5f, 250, 40, 10), AndroidJavaException)
        << "a float where the method takes an int";
    EXPECT_THROW(max.CallStatic("showMrec"), AndroidJavaException) << "the activity comes first";
    EXPECT_THROW(max.GetStaticObject("currentActivity"), AndroidJavaException) << "only the player class has it";
}

TEST(AndroidJava, MrecAndNativeCallsAreAnsweredAsMessagesOnTheMainThread) {
    engine::TestWorld world;
    Stepper step{world};
    // This name applies to native ads only; the paid message of the MREC still says AppLovin.
    ServicesConfig::Patch({{"android", {{"native", {{"networkName", "Mintegral"}}}}}});
    CallLog log;
    // No handler is registered for NotifyNativePaid, so that message is missing from the list
    // below although a loaded native ad sends it.
    MakeReceiver("ApplovinMaxUtils", log,
                 {"NotifyMrecLoaded", "NotifyMrecLoadFailed", "NotifyMrecPaid", "NotifyNativeLoaded", "NotifyNativeLoadFailed"});
    AndroidJavaObject activity = Activity();
    AndroidJavaClass max(kMaxClass);
    max.CallStatic("createMrec", activity, "mrec-unit", 1.0f);
    max.CallStatic("createNativeAd", activity, "native-unit");
    // Nothing may have arrived after 0.9 seconds and everything must have by 1.1, which places the
    // answers in between and proves they are not sent from within the call.
    step.Seconds(0.9);
    EXPECT_TRUE(log.Texts().empty());
    step.Seconds(0.2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"NotifyMrecLoaded(mrec-unit)", "NotifyMrecPaid(0.0002|AppLovin|mrec-unit)",
                                                     "NotifyNativeLoaded(native-unit|Mintegral)"}));
    for (auto& l : log.Lines()) EXPECT_TRUE(l.mainThread) << l.text;

    log.Clear();
    // Without a fill there is one failure message per request, carrying just the unit, and no paid
    // message follows.
    ServicesConfig::Patch({{"android", {{"mrec", {{"fill", false}}}, {"native", {{"fill", false}}}}}});
    max.CallStatic("createMrec", activity, "mrec-unit", 1.0f);
    max.CallStatic("createNativeAd", activity, "native-unit");
    step.Seconds(1.1);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"NotifyMrecLoadFailed(mrec-unit)", "NotifyNativeLoadFailed(native-unit)"}));
}

TEST(AndroidJava, MessagesToAnAbsentReceiverOrMethodAreDroppedWithAWarning) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    // Creation order matters: the first object of the name is the receiver as long as it is
    // active.
    auto& first = MakeReceiver("ApplovinMaxUtils", log, {"Log"});
    auto& second = MakeReceiver("ApplovinMaxUtils", log, {"Log", "LogError"});
    (void)second;

    // SendMessage only queues the text; it takes the following step to deliver it, or to drop it
    // with a warning.
    AndroidPlugins::SendMessage("Nobody", "Log", "hello");
    step.Step();
    EXPECT_TRUE(world.LoggedWarning("no active object has that name"));
    // The object is chosen by name alone and the method is looked up afterwards, so the second
    // object's LogError is not tried.
    AndroidPlugins::SendMessage("ApplovinMaxUtils", "LogError", "x");
    step.Step();
    EXPECT_TRUE(world.LoggedWarning("has no handler")) << "the first object of the name has no such handler";
    EXPECT_TRUE(log.Texts().empty());

    // Malformed text reaches the handler as it is; judging it is the receiver's business.
    AndroidPlugins::SendMessage("ApplovinMaxUtils", "Log", "0.x||");
    step.Step();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Log(0.x||)"});

    // An inactive object is not a receiver; the next one of the name is.
    first.SetActive(false);
    log.Clear();
    AndroidPlugins::SendMessage("ApplovinMaxUtils", "LogError", "y");
    step.Step();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"LogError(y)"});

    // A receiver that is destroyed hears nothing more.
    engine::Object::DestroyImmediate(&second);
    // Now neither object can receive: the first is inactive, the second destroyed. The log was not
    // cleared, so the single entry counted below is still LogError(y).
    AndroidPlugins::SendMessage("ApplovinMaxUtils", "LogError", "z");
    step.Step();
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST(AndroidJava, ShowMrecDrawsItWhereTheLastUpdatePutIt) {
    engine::TestWorld world;
    Stepper step{world};
    engine::Screen::SetDpi(320);  // 2 pixels per dp
    AndroidJavaObject activity = Activity();
    AndroidJavaClass max(kMaxClass);
    // The arguments are pixels, not dp: at 2 pixels per dp, 600 by 500 comes back as 600 by 500.
    max.CallStatic("updateMrec", activity, 600, 500, 100, 20);  // width, height, top, left
    max.CallStatic("showMrec", activity);
    step.Step();
    engine::Rect r = AndroidPlugins::MrecRect();
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, 500);
    EXPECT_EQ(r.x, 20);
    // Rectangles have their origin at the bottom left, so the upper edge is y + height, which lies
    // 100 below the top of the screen.
    EXPECT_EQ(r.y + r.height, engine::Screen::height() - 100) << "top is measured from the top edge";
    max.CallStatic("updateMrecScale", activity, 0.5f);
    step.Step();
    r = AndroidPlugins::MrecRect();
    EXPECT_EQ(r.width, 300) << "scaled about its centre";
    // Halving 600 leaves 300, and the 300 removed is split between both sides, so the left edge
    // moves from 20 to 170.
    EXPECT_EQ(r.x, 20 + 150);
    max.CallStatic("hideMrec", activity);
    step.Step();
    // A width of 0 is how the rectangle says that nothing is drawn.
    EXPECT_EQ(AndroidPlugins::MrecRect().width, 0);
}

}  // namespace

namespace {

TEST(AndroidJava, ALoadedNativeAdIsDrawnWherePlacedWhileVisible) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    MakeReceiver("ApplovinMaxUtils", log, {"NotifyNativeLoaded", "NotifyNativePaid"});
    AndroidJavaObject activity = Activity();
    AndroidJavaClass max(kMaxClass);
    // The order differs from updateMrec, which takes width and height first. The position may be
    // set before any ad exists and is kept until one loads.
    max.CallStatic("updateNativeAdPosition", activity, "native-unit", 100, 20, 300, 150);  // top, left, w, h
    step.Step();
    EXPECT_EQ(AndroidPlugins::NativeRect(true, "native-unit").width, 0.f) << "placed, but no ad yet";
    max.CallStatic("createNativeAd", activity, "native-unit");
    step.Seconds(1.1);
    EXPECT_TRUE(log.Has("NotifyNativeLoaded(native-unit|AppLovin)"));
    EXPECT_TRUE(log.Has("NotifyNativePaid(0.0002|AppLovin|native-unit)"));
    // The first argument picks the plug-in, true for ApplovinMaxUtils and false for AdMobUtils,
    // and the second the ad within it.
    engine::Rect r = AndroidPlugins::NativeRect(true, "native-unit");
    EXPECT_EQ(r.x, 20.f);
    // The lower edge lies 100 + 150 = 250 below the top of the screen.
    EXPECT_EQ(r.y, static_cast<float>(engine::Screen::height()) - 250.f) << "from the bottom";
    EXPECT_EQ(r.width, 300.f);
    EXPECT_EQ(r.height, 150.f);
    max.CallStatic("setNativeAdVisible", activity, "native-unit", false);
    step.Step();
    EXPECT_EQ(AndroidPlugins::NativeRect(true, "native-unit").width, 0.f);
    EXPECT_EQ(AndroidPlugins::NativeRect(false, "native-unit").width, 0.f) << "the other plug-in's views are apart";
}

TEST(AndroidJava, TheAdMobNativePluginLogsItsLoadOrFailure) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    // This plug-in reports in free text through Log and LogError, where the other one sends
    // separate Notify messages with fields split by a bar.
    MakeReceiver("AdMobUtils", log, {"Log", "LogError"});
    AndroidJavaObject activity = Activity();
    AndroidJavaClass admob(kAdMobClass);
    admob.CallStatic("updateNativeAdPosition", activity, std::string("key"), 0, 0, 200, 100);
    // The key, not the ad unit, ties the ad to its position, so it must match the one given to
    // updateNativeAdPosition. The ad is drawn once loaded, with no call to setNativeAdVisible.
    admob.CallStatic("createNativeAd", activity, "admob-unit", "key");
    step.Seconds(1.1);
    EXPECT_TRUE(log.Has("Log(native ad key requested for admob-unit)"));
    EXPECT_TRUE(log.Has("Log(native ad key loaded)"));
    EXPECT_EQ(AndroidPlugins::NativeRect(false, "key").width, 200.f);

    ServicesConfig::Patch({{"android", {{"native", {{"fill", false}}}}}});
    // Asking again under the same key gives up the ad already shown: when the new load fails, the
    // width drops from 200 to 0 instead of the old ad staying.
    admob.CallStatic("createNativeAd", activity, "admob-unit", "key");
    step.Seconds(1.1);
    EXPECT_TRUE(log.Has("LogError(native ad key failed to load: no fill)"));
    EXPECT_EQ(AndroidPlugins::NativeRect(false, "key").width, 0.f) << "no ad, nothing drawn";
}

}  // namespace
