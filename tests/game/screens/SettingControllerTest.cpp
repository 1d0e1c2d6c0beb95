#include "game/screens/SettingController.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/BaseVariable.h"
#include "services/vibration/Vibration.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

class Levels : public AudioSoChannels {
public:
    std::vector<float> music, sound;
    void PlaySound(AudioClip&, bool) override {}
    void StopSound(AudioClip&) override {}
    void PlayMusic(AudioClip&, bool) override {}
    void ChangeSoundVol(float db) override { sound.push_back(db); }
    void ChangeMusicVol(float db) override { music.push_back(db); }
};

// The settings popup opened from the game screen, the daily reward closed first.
template <class Screen>
SettingController& OpenSettings(Screen& s) {
    UiController* ui = s.Open();
    EXPECT_TRUE(ui);
    EXPECT_TRUE(s.CloseDailyReward());
    ui->OnAddSceneById(0).Forget();
    EXPECT_TRUE(s.RunUntilLoaded(SceneConst::SettingScene));
    s.world.Step();
    return *s.template Find<SettingController>();
}

bool SwipeAllowed() { return Resources::Load<Tolvo::SOArchitecture::BoolVariable>("isSwipePage")->Value(); }

}  // namespace

TEST(SettingController, TheCloseButtonWorksOnlyFromOneAndATenthSecondsAndOnce) {
    GameScreenWithAds s;
    SettingController& settings = OpenSettings(s);
    EXPECT_FALSE(SwipeAllowed());
    double opened = Time::unscaledTimeAsDouble();
    s.Seconds(0.9);
    s.Tap(*settings.closeBtn);
    s.Seconds(0.1);
    EXPECT_TRUE(s.Loaded(SceneConst::SettingScene)) << "too early: nothing";
    s.world.RunUntilRealTime(opened + 1.15);
    settings.closeBtn->onClick.Invoke();
    EXPECT_EQ(settings.closeBtn->onClick.Count(), 0) << "further presses do nothing";
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::SettingScene));
    s.world.Step();
    EXPECT_TRUE(SwipeAllowed());
    EXPECT_TRUE(s.manager->CollapsibleBannerOpenningEvent) << "the collapsible banner was asked for";
}

TEST(SettingController, SwitchesFlipTheSettingsIconsAndLevels) {
    GameScreen s;
    Levels levels;
    AudioSoManager::SetChannels(&levels);
    SettingController& settings = OpenSettings(s);
    // The game screen applied both settings as it started; only the switches' levels count here.
    levels.music.clear();
    levels.sound.clear();
    SettingData& data = Save().settingData;
    auto icon = [](engine::Button& b) { return b.image()->sprite; };
    EXPECT_EQ(icon(*settings.musicBtn), settings.musicImage[0]);
    EXPECT_EQ(icon(*settings.languageBtn), nullptr);
    EXPECT_EQ(settings.languageBtn->onClick.Count(), 0) << "the language stays";

    s.Tap(*settings.musicBtn);
    EXPECT_FALSE(data.IsMusic);
    EXPECT_EQ(icon(*settings.musicBtn), settings.musicImage[1]);
    s.Tap(*settings.musicBtn);
    EXPECT_TRUE(data.IsMusic);
    EXPECT_EQ(levels.music, (std::vector<float>{-80, -10})) << "music comes back at -10 dB";

    s.Tap(*settings.soundBtn);
    s.Tap(*settings.soundBtn);
    EXPECT_EQ(levels.sound, (std::vector<float>{-80, 0}));
    EXPECT_EQ(icon(*settings.soundBtn), settings.soundImage[0]);

    ASSERT_TRUE(data.IsVibrate);
    s.Tap(*settings.vibrateBtn);
    EXPECT_FALSE(data.IsVibrate);
    EXPECT_EQ(icon(*settings.vibrateBtn), settings.vibrateImage[1]);
    EXPECT_TRUE(services::Vibration::Records().empty()) << "turning it off does not vibrate";
    s.Tap(*settings.vibrateBtn);
    EXPECT_TRUE(data.IsVibrate);
    auto records = services::Vibration::Records();
    ASSERT_EQ(records.size(), 1u) << "turning it on vibrates once";
    EXPECT_EQ(records[0].milliseconds, 300);
    EXPECT_EQ(records[0].amplitude, 3);
    EXPECT_TRUE(records[0].cancelFirst);
    AudioSoManager::SetChannels(nullptr);
}

TEST(SettingController, TheGameScreenAppliesTheSavedSwitchesAsItStarts) {
    const struct {
        bool music, sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (auto c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
        GameScreen s;
        Levels levels;
        AudioSoManager::SetChannels(&levels);
        struct Unset {
            ~Unset() { AudioSoManager::SetChannels(nullptr); }
        } unset;
        Save().settingData.IsMusic = c.music;
        Save().settingData.IsSound = c.sound;
        ASSERT_TRUE(s.Open(false));
        s.world.Step();
        ASSERT_FALSE(levels.music.empty());
        ASSERT_FALSE(levels.sound.empty());
        EXPECT_EQ(levels.music.front(), c.music ? -10.f : -80.f);
        EXPECT_EQ(levels.sound.front(), c.sound ? 0.f : -80.f);
    }
}

TEST(SettingController, BothLinksOpenTheOnePolicyPage) {
    GameScreen s;
    SettingController& settings = OpenSettings(s);
    s.Tap(*settings.policyBtn);
    EXPECT_TRUE(s.world.Logged("OpenURL: https://tamsel.example/privacy-policy"));
    Log::ClearCaptured();
    s.Tap(*settings.termBtn);
    EXPECT_TRUE(s.world.Logged("OpenURL: https://tamsel.example/privacy-policy"));

    auto& own = Resources::CreateInstance<PolicyLinks>();
    own.policyUrl = "https://tamsel.example/other-policy";
    settings.links = &own;
    Log::ClearCaptured();
    s.Tap(*settings.termBtn);
    EXPECT_TRUE(s.world.Logged("OpenURL: https://tamsel.example/other-policy"));
    Log::ClearCaptured();
    s.Tap(*settings.policyBtn);
    EXPECT_TRUE(s.world.Logged("OpenURL: https://tamsel.example/other-policy"));
}
