#include "game/screens/CoinController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/Content.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "services/vibration/Vibration.h"

using namespace engine;

namespace {

class SoundLog : public AudioSoChannels {
public:
    std::vector<std::string> sounds;
    void PlaySound(AudioClip& clip, bool) override { sounds.push_back(clip.GetName()); }
    void StopSound(AudioClip&) override {}
    void PlayMusic(AudioClip&, bool) override {}
    void ChangeSoundVol(float) override {}
    void ChangeMusicVol(float) override {}
};

int& Saved() { return Okv::BinaryData::DataManager::Instance().LocalData().CurrencyData().coin; }

// A counter with its label in a panel at (1, 2), and flying coins that burst for 0.2 s.
struct Counter {
    TestWorld world;
    SoundLog sound;
    CoinController* counter = nullptr;
    Text* label = nullptr;
    Transform* panel = nullptr;
    Yrk::MagnetCoin::MagnetCoinControl* flying = nullptr;
    int buyMoreCoin = 0;

    Counter() {
        content::RegisterAll();
        AudioSoManager::SetChannels(&sound);
        panel = &world.CreateObject("Coin Panel").transform();
        panel->localPosition({1, 2, 0});
        auto& labelObject = GameObject::Create<RectTransform>("Coin Text", panel);
        label = &labelObject.AddComponent<Text>();
        label->color = Color(0.2f, 0.9f, 0.4f, 1);
        auto& go = world.CreateObject("Counter");
        auto& flyingObject = world.CreateObject("Flying");
        flying = &flyingObject.AddComponent<Yrk::MagnetCoin::MagnetCoinControl>();
        flying->coinPrefab = Resources::Load<Prefab>("Flying coin");
        flying->totalEmission = 4;
        flying->emissionsPerSecond = 20;
        flying->explodeSession.time = 0.2f;
        flying->magnetTrans = panel;
        counter = &go.AddComponent<CoinController>();
        counter->coinText = label;
        counter->magnetCoinControl = flying;
        // Owned by the counter component: the bus outlives the test and never calls it after.
        EventManager::RegisterEvent(GameEvents::OnBuyMoreCoin, Delegate<void()>(counter, [this] { ++buyMoreCoin; }));
        world.Step();
    }
    ~Counter() { AudioSoManager::SetChannels(nullptr); }
    int Label() const { return std::stoi(label->text); }
};

}  // namespace

TEST(CoinController, ShowsTheSavedTotalAndIsTheInstance) {
    Counter c;
    EXPECT_EQ(CoinController::Instance(), c.counter);
    EXPECT_EQ(c.label->text, "100");
    c.world.CreateObject("Second").AddComponent<CoinController>();
    EXPECT_EQ(CoinController::Instance(), c.counter);
}

TEST(CoinController, ASecondCountJumpsTheLabelToTheFirstTargetAndTheSaveHoldsTheSumAtOnce) {
    Counter c;
    c.counter->SetCoin(50, 0.5f);
    EXPECT_EQ(Saved(), 150);
    c.world.RunSeconds(0.1);
    int midway = c.Label();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 150);
    c.counter->SetCoin(30, 0.5f);
    EXPECT_EQ(c.Label(), 150) << "the first count jumps to its end";
    EXPECT_EQ(Saved(), 180);
    int last = 150;
    for (int i = 0; i < 40; ++i) {
        c.world.Step();
        EXPECT_GE(c.Label(), last);
        last = c.Label();
    }
    EXPECT_EQ(c.Label(), 180);
}

TEST(CoinController, APurchaseOfTheWholeTotalIsAcceptedAndOneCoinMoreIsRefused) {
    const struct {
        int price;
        bool paid;
        int left;
        int buyMoreCoin;
    } cases[] = {{100, true, 0, 0}, {101, false, 100, 1}, {0, true, 100, 0}};
    Counter c;
    for (auto& k : cases) {
        Saved() = 100;
        c.counter->InitCoin();
        c.buyMoreCoin = 0;
        int done = 0;
        c.counter->BuyItemByCoin(k.price, Action(&c, [&] { ++done; }));
        EXPECT_EQ(done, k.paid ? 1 : 0) << k.price;
        EXPECT_EQ(Saved(), k.left) << k.price;
        EXPECT_EQ(c.buyMoreCoin, k.buyMoreCoin) << k.price;
        c.world.RunSeconds(0.6);
        EXPECT_EQ(c.Label(), k.left) << k.price;
    }
}

TEST(CoinController, ARefusalTurnsTheLabelRedShakesVibratesAndRestores) {
    Counter c;
    const Color normal = c.label->color;
    c.counter->BuyItemByCoin(500);
    EXPECT_EQ(c.label->color, Color::red());
    auto records = services::Vibration::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].milliseconds, 300);
    EXPECT_EQ(records[0].amplitude, 3);
    EXPECT_TRUE(records[0].cancelFirst);
    c.world.RunSeconds(0.2);
    // Refused again mid-shake: the panel still comes to rest where it stood, and the label red
    // until the last shake ends.
    c.counter->BuyItemByCoin(500);
    EXPECT_EQ(c.label->color, Color::red());
    c.world.RunSeconds(0.3);
    EXPECT_EQ(c.label->color, Color::red());
    c.world.RunSeconds(0.4);
    EXPECT_EQ(c.label->color, normal);
    EXPECT_EQ(c.panel->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(c.buyMoreCoin, 2);
    EXPECT_THROW(c.counter->BuyItemByCoin(-5), std::invalid_argument);
    EXPECT_EQ(Saved(), 100);
}

TEST(CoinController, FlyingCoinsPayWhenTheLastHasBurstOutEvenWhenTheirStarterIsGone) {
    Counter c;
    auto& popup = c.world.CreateObject("Popup");
    popup.transform().position({-3, -4, 0});
    CoinController* counter = c.counter;
    c.counter->AnimCoin(&popup.transform(), [counter] { counter->SetCoin(70, 0.5f); }, true);
    // An Action bound to the popup itself goes with the popup.
    c.counter->AnimCoin(&popup.transform(), Action(&popup, [counter] { counter->SetCoin(1000, 0.5f); }), true);
    Object::Destroy(&popup);
    c.world.RunSeconds(0.1);
    EXPECT_EQ(Saved(), 100) << "the coins are still bursting";
    c.world.RunSeconds(0.4);
    EXPECT_EQ(Saved(), 170);
    c.world.RunSeconds(2);
    EXPECT_EQ(Saved(), 170);
    EXPECT_EQ(c.sound.sounds, (std::vector<std::string>{"sfx_coin", "sfx_coin"}));
    EXPECT_EQ(c.panel->localPosition(), (Vector3{1, 2, 0})) << "the panel shook and came to rest";
}
