// Chapters 2 to 9, each played from its cover as a player would, each in a launch of its own on a
// save written by the game at that chapter: the common steps by what the screen asks for, the
// three minigames by pointer input in the chapter's own hook, and the save read back from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/chapters/minigames/MiniGame2.h"
#include "game/chapters/minigames/MiniGame5.h"
#include "game/chapters/minigames/Minigame8.h"
#include "game/data/DataManager.h"
#include "tests/play/ChapterPlayer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using play::Launch;

constexpr int kClaimedCoins = 100;  // the plain claim

Vector2 ScreenOf(Vector3 world) {
    auto* camera = engine::Camera::main();
    if (!camera) return {};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// ---- chapter 2: the torn letter ----

struct Letter {
    bool done = false;
    int missedCount = -1;        // pieces counted after the miss
    bool missRestored = false;   // the missed piece lies where it lay, as it lay
    int countAtEnd = 0;
};

// One miss, then the nine pieces, each dragged by its middle to its place, in an order of its own.
bool MendLetter(Launch& game, Letter& s) {
    if (s.done) return false;
    auto* minigame = engine::FindObjectOfType<MiniGame2>();
    if (!minigame || minigame->trans.size() != 9 || !minigame->trans[0]) return false;
    if (!play::Reachable(minigame->trans[0]->gameObject().name)) return false;  // the flash still covers it
    engine::Ref<MiniGame2> mg = minigame;
    game.Shot("letter pieces");
    auto item = [&](int i) { return mg->trans[static_cast<size_t>(i)]->gameObject().GetComponent<ItemMiniGame2>(); };
    auto placeOf = [&](int i) {
        auto& t = *mg->trans[static_cast<size_t>(i)];
        return t.parent() ? t.parent()->TransformPoint(item(i)->EndPos) : item(i)->EndPos;
    };

    // A drop well short of the place is a miss: the piece goes back as it lay.
    {
        auto& t = *mg->trans[3];
        Vector3 lay = t.localPosition(), turned = t.localEulerAngles();
        Vector3 shortOf = placeOf(3) + Vector3{0, -3.5f, 0};
        game.DragBetween(ScreenOf(t.position()), ScreenOf(shortOf));
        game.Wait(0.5);
        s.missedCount = mg->countItemDone;
        s.missRestored = Vector3::Distance(t.localPosition(), lay) < 1e-3f &&
                         Vector3::Distance(t.localEulerAngles(), turned) < 1e-2f;
    }
    for (int i : {4, 8, 0, 6, 2, 7, 1, 5, 3}) {
        auto& t = *mg->trans[static_cast<size_t>(i)];
        game.WaitUntil("piece " + std::to_string(i) + " can be taken",
                       [&] { return play::Reachable(t.gameObject().name); }, 5);
        game.DragBetween(ScreenOf(t.position()), ScreenOf(placeOf(i)));
        game.Wait(0.4);
        if (i == 6) game.Shot("letter half mended");
    }
    s.countAtEnd = mg->countItemDone;
    game.Wait(0.6);
    game.Shot("letter mended");
    s.done = true;
    return true;
}

// ---- chapter 5: the cat care ----

struct CatCare {
    bool done = false;
    bool earlyPressIgnored = false;
    int pressed = 0;  // items pressed once armed, in order
};

bool Armed(const ItemMiniGame5* item) { return item && item->enabled && item->OnStartActionMinigame5.Count() > 0 && !item->isStopTut; }

// The wash tub pressed before its step, then the peel, the tub, the tray and the bottle, each once
// its step has armed it.
bool CareForCat(Launch& game, CatCare& s) {
    if (s.done) return false;
    auto* minigame = engine::FindObjectOfType<MiniGame5>();
    if (!minigame || minigame->itemMiniGame5s.size() != 4 || !minigame->itemMiniGame5s[0]) return false;
    engine::Ref<MiniGame5> mg = minigame;
    auto item = [&](int i) { return mg->itemMiniGame5s[static_cast<size_t>(i)].get(); };
    if (!Armed(item(0)) || !play::Reachable(item(0)->gameObject().name)) return false;
    game.Shot("cat care");

    // Before its step the tub takes no press: the cat stays where it rests.
    Vector3 catAt = mg->cat->position();
    game.Press(item(1)->gameObject().name);
    game.Wait(0.3);
    s.earlyPressIgnored = Vector3::Distance(mg->cat->position(), catAt) < 1e-3f && !item(1)->isStopTut;

    for (int i = 0; i < 4; ++i) {
        const std::string name = item(i)->gameObject().name;
        game.WaitUntil(name + " is armed", [&] { return Armed(item(i)) && play::Reachable(name); }, 20);
        game.Press(name);
        if (item(i)->isStopTut) ++s.pressed;
        game.Wait(0.5);
        game.Shot("cat care after " + name);
    }
    s.done = true;
    return true;
}

// ---- chapter 8: the ice cream ----

struct IceCream {
    bool done = false;
    int scoops = 0;
    bool cupLook = false, scoopLooks = false, toppingLook = false;
    // Once the minigame has gone, the story still shows the ice cream that was made.
    engine::Ref<Minigame8> minigame;
    bool keptChecked = false, keptInStory = false;
    // The round Next button takes a press at its middle, not at its clear corner.
    bool nextTakesMiddle = false, nextTakesCorner = true;
};

// Whether a press at the point (a fraction of the rect, from its bottom left) reaches the object.
bool PressAtReaches(const engine::RectTransform& rect, engine::Vector2 fraction) {
    const engine::Camera* cam = nullptr;
    for (const engine::Transform* t = &rect; t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>(); canvas && canvas->enabled) {
            cam = canvas->eventCamera();
            break;
        }
    engine::Rect r = rect.rect();
    engine::Vector3 local{r.x + r.width * fraction.x, r.y + r.height * fraction.y, 0};
    auto hit = engine::EventSystem::RaycastTopmost(engine::RectTransformUtility::WorldToScreenPoint(cam, rect.TransformPoint(local)));
    for (auto* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
        if (t == &rect) return true;
    return false;
}

// Two cups, two flavours, two toppings, each the second of its kind the one that counts.
bool MakeIceCream(Launch& game, IceCream& s) {
    if (s.done) {
        if (!s.keptChecked && s.minigame && !s.minigame->gameObject().activeInHierarchy() && s.minigame->cup) {
            s.keptInStory = s.minigame->cup->gameObject().activeInHierarchy() && s.minigame->icreamTrans[1] &&
                            s.minigame->icreamTrans[1]->gameObject().activeInHierarchy();
            s.keptChecked = true;
        }
        return false;
    }
    auto* minigame = engine::FindObjectOfType<Minigame8>();
    if (!minigame || minigame->itemMiniGame8s.size() != 13 || !minigame->itemMiniGame8s[0]) return false;
    engine::Ref<Minigame8> mg = minigame;
    auto name = [&](int id) { return mg->itemMiniGame8s[static_cast<size_t>(id)]->gameObject().name; };
    if (!play::Reachable(name(0))) return false;
    game.Shot("ice cream");
    for (int id : {1, 3, 6, 9, 10, 12}) {
        play::PressWhenReachable(game, name(id), 5);
        game.Wait(0.4);
    }
    game.Shot("ice cream made");
    game.WaitUntil("the Next button is up", [] { return play::Reachable("Next Button"); }, 5);
    game.Wait(1);  // its scale-in
    if (auto* next = dynamic_cast<engine::RectTransform*>(&Launch::FindActive("Next Button")->transform())) {
        s.nextTakesMiddle = PressAtReaches(*next, {0.5f, 0.5f});
        s.nextTakesCorner = PressAtReaches(*next, {0.06f, 0.94f});
    }
    s.scoops = mg->icreamCount;
    s.cupLook = mg->cup && mg->cup->sprite == mg->cupSps[3];
    s.scoopLooks = mg->icreamTrans.size() >= 2 && mg->icreamTrans[0]->sprite == mg->icreams[2] &&
                   mg->icreamTrans[1]->sprite == mg->icreams[5];
    s.toppingLook = mg->decor && mg->decor->gameObject().activeInHierarchy() && mg->decor->sprite == mg->decors[2];
    s.minigame = mg;
    s.done = true;
    return true;
}

// ---- the play ----

struct Case {
    int chapter;
    std::function<bool(Launch&)> own;
    std::function<void()> check;  // the chapter's own outcome, once played
};

void PlayFromCover(const Case& c) {
    play::PlayFolder folder;
    play::MakeSaveAtChapter(folder, c.chapter);
    const std::string name = "chapter " + std::to_string(c.chapter);
    Launch game(name, folder);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    game.WaitUntil("the cover is shown", [&] {
        play::ClosePopupsAndAds(game);
        return Launch::FindActive("Cover") != nullptr;
    }, 20);
    auto* root = play::CurrentChapterRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, play::ChapterRootName(c.chapter));
    game.Shot("cover");
    const int startCoins = Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin;

    // A look at the first tap, at the story a few seconds in, and at the claim.
    bool tapShot = false, storyShot = false, claimShot = false;
    double storyAt = -1;
    auto own = [&](Launch& g) {
        if (!tapShot && play::Pressable("Tap Anywhere")) {
            g.Shot("first tap");
            tapShot = true;
        }
        if (storyAt < 0 && Launch::FindActive("Story State")) storyAt = engine::Time::timeAsDouble();
        if (!storyShot && storyAt >= 0 && engine::Time::timeAsDouble() - storyAt > 4) {
            g.Shot("story");
            storyShot = true;
        }
        if (!claimShot && play::Pressable("x1 Coin")) {
            g.Shot("claim");
            claimShot = true;
        }
        return c.own && c.own(g);
    };
    play::PlayChapter(game, {c.chapter, own});
    game.Shot("next chapter");
    if (c.check) c.check();

    engine::Application::NotifyPause(true);
    auto save = folder.ReadSave();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["userData"]["CurrentChapter"], c.chapter + 1);
    EXPECT_EQ(save["currencyData"]["coin"].get<int>() - startCoins, kClaimedCoins);
    game.Quit();
}

void PlainChapter(int chapter) { PlayFromCover({chapter, {}, {}}); }

}  // namespace

namespace play {

std::function<bool(Launch&)> Chapters2To9Inputs(int chapter) {
    switch (chapter) {
        case 2: return [s = std::make_shared<Letter>()](Launch& g) { return MendLetter(g, *s); };
        case 5: return [s = std::make_shared<CatCare>()](Launch& g) { return CareForCat(g, *s); };
        case 8: return [s = std::make_shared<IceCream>()](Launch& g) { return MakeIceCream(g, *s); };
        default: return {};
    }
}

}  // namespace play

TEST(Chapters2To9Play, Chapter2MendsTheLetterPieceByPiece) {
    auto letter = std::make_shared<Letter>();
    PlayFromCover({2, [letter](Launch& g) { return MendLetter(g, *letter); }, [letter] {
                       ASSERT_TRUE(letter->done) << "the letter minigame never came";
                       EXPECT_EQ(letter->missedCount, 0);
                       EXPECT_TRUE(letter->missRestored);
                       EXPECT_EQ(letter->countAtEnd, 9);
                   }});
}

TEST(Chapters2To9Play, Chapter3) { PlainChapter(3); }

TEST(Chapters2To9Play, Chapter4) { PlainChapter(4); }

TEST(Chapters2To9Play, Chapter5CaresForTheCatItemByItem) {
    auto care = std::make_shared<CatCare>();
    PlayFromCover({5, [care](Launch& g) { return CareForCat(g, *care); }, [care] {
                       ASSERT_TRUE(care->done) << "the cat care never came";
                       EXPECT_TRUE(care->earlyPressIgnored);
                       EXPECT_EQ(care->pressed, 4);
                   }});
}

TEST(Chapters2To9Play, Chapter6) { PlainChapter(6); }

TEST(Chapters2To9Play, Chapter7) { PlainChapter(7); }

TEST(Chapters2To9Play, Chapter8MakesAnIceCream) {
    auto ice = std::make_shared<IceCream>();
    PlayFromCover({8, [ice](Launch& g) { return MakeIceCream(g, *ice); }, [ice] {
                       ASSERT_TRUE(ice->done) << "the ice cream never came";
                       EXPECT_EQ(ice->scoops, 2);
                       EXPECT_TRUE(ice->cupLook);
                       EXPECT_TRUE(ice->scoopLooks);
                       EXPECT_TRUE(ice->toppingLook);
                       EXPECT_TRUE(ice->nextTakesMiddle);
                       EXPECT_FALSE(ice->nextTakesCorner) << "the round button takes presses on its clear corner";
                       EXPECT_TRUE(ice->keptChecked) << "the minigame never went";
                       EXPECT_TRUE(ice->keptInStory) << "the story after it no longer shows the ice cream";
                   }});
}

TEST(Chapters2To9Play, Chapter9) { PlainChapter(9); }
