// The screen's layout as a player meets it in windows of three sizes: every thing that can be
// pressed lies above the bottom banner at every moment of chapters 0 and 1 (each page of the item
// book, the make-up kit, the story, the claim, the finish), in the settings popup and in the design
// house; and at the smallest size a player dresses the character from the book's second row.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/ads/AdsContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsManager.h"
#include "game/chapters/DressUpStateController.h"
#include "game/data/DataManager.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"
#include "game/foundation/BaseVariable.h"
#include "services/common/AdViews.h"
#include "tests/play/ChapterPlayer.h"

namespace {

using Okv::BinaryData::DataManager;

struct WindowSize {
    int width, height;
};

std::string SizeName(const WindowSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The top of the bottom banner as drawn, in screen pixels from the bottom; 0 without one.
float BannerTop() {
    auto* ads = AdsManager::Instance();
    if (!ads) return 0;
    float top = 0;
    for (auto* slot : {&ads->adaptiveBanner, &ads->collapsibleBanner})
        if (slot->bannerView) {
            engine::Rect r = slot->bannerView->DrawnRect();
            if (r.height > 0 && r.y < 1) top = std::max(top, r.yMax());
        }
    return top;
}

engine::Canvas* CanvasOf(const engine::Transform& t) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<engine::Canvas>(); c && c->enabled) return c;
    return nullptr;
}

int RootSortingOrder(const engine::Transform& t) {
    int order = 0;
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<engine::Canvas>()) order = c->sortingOrder;
    return order;
}

engine::Rect ScreenRectOf(const engine::RectTransform& rt) {
    const engine::Camera* camera = nullptr;
    if (auto* canvas = CanvasOf(rt)) camera = canvas->eventCamera();
    auto corners = rt.GetWorldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& c : corners) {
        engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect ScreenRectOf(const engine::Collider2D& collider) {
    auto* camera = engine::Camera::main();
    if (!camera) return {};
    auto b = collider.bounds();
    engine::Vector3 a = camera->WorldToScreenPoint(b.min());
    engine::Vector3 c = camera->WorldToScreenPoint(b.max());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

// Watches what can be pressed. A thing is checked once it has stood still between two looks (so
// that the pieces sliding in or out, and an item in the hand, are not); it must lie wholly above
// the banner, or, when it is a quarter of the screen tall or more, show three quarters of itself
// there. The game's full-screen catchers (tap anywhere, dims, backgrounds) are reachable
// everywhere and are left out, as are the ad views themselves.
class LayoutWatch {
public:
    void Look(const std::string& moment) {
        ++looks_;
        const float sw = static_cast<float>(engine::Screen::width());
        const float sh = static_cast<float>(engine::Screen::height());
        const float bannerTop = BannerTop();
        if (bannerTop > 0) sawBanner_ = true;
        std::map<const void*, engine::Rect> now;
        auto judge = [&](const void* key, const std::string& name, engine::Rect r) {
            if (r.width < 1 || r.height < 1) return;  // shown at scale 0, not yet up
            if (r.xMax() <= 0 || r.x >= sw || r.yMax() <= 0 || r.y >= sh) return;  // off screen
            if (r.height >= 0.9f * sh) return;
            now[key] = r;
            auto before = last_.find(key);
            bool still = before != last_.end() && std::fabs(before->second.x - r.x) < 0.5f &&
                         std::fabs(before->second.y - r.y) < 0.5f;
            if (!still) return;
            ++checked_;
            // A large piece (a garment on the zoomed-in character) is reached by what shows of it.
            const float shown = std::min(r.yMax(), sh) - std::max(r.y, 0.f);
            const float clear = std::min(r.yMax(), sh) - std::max(r.y, bannerTop);
            const bool reached = shown >= 0.25f * sh ? clear >= 0.75f * shown : r.y >= bannerTop - 0.5f;
            if (!reached) {
                std::ostringstream out;
                out << moment << ": '" << name << "' reaches down to y " << r.y << " under the banner's top "
                    << bannerTop;
                faults_.push_back(out.str());
            }
        };
        for (auto* s : engine::FindObjectsOfType<engine::Selectable>()) {
            if (!s->enabled || !s->IsInteractable()) continue;
            if (RootSortingOrder(s->transform()) >= services::ad_layers::kBanners) continue;
            if (auto* b = dynamic_cast<engine::Button*>(s); b && b->onClick.Count() == 0) continue;
            if (auto* rt = dynamic_cast<engine::RectTransform*>(&s->transform())) judge(s, s->gameObject().name, ScreenRectOf(*rt));
        }
        for (auto* c : engine::FindObjectsOfType<engine::Collider2D>()) {
            if (!c->enabled) continue;
            judge(c, c->gameObject().name, ScreenRectOf(*c));
        }
        last_ = std::move(now);
    }

    // A new launch: nothing seen before stands still.
    void Forget() { last_.clear(); }
    bool sawBanner() const { return sawBanner_; }
    int checked() const { return checked_; }
    const std::vector<std::string>& faults() const { return faults_; }
    std::string Report() const {
        std::string out;
        for (size_t i = 0; i < faults_.size() && i < 20; ++i) out += "\n  " + faults_[i];
        return out;
    }

private:
    std::map<const void*, engine::Rect> last_;
    std::vector<std::string> faults_;
    int looks_ = 0;
    int checked_ = 0;
    bool sawBanner_ = false;
};

bool Intersect(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

bool Contains(const engine::Bounds& outer, const engine::Bounds& inner) {
    return outer.min().x <= inner.min().x && outer.min().y <= inner.min().y && outer.max().x >= inner.max().x &&
           outer.max().y >= inner.max().y;
}

// Where a placeholder picture writes its name: the middle of the picture.
engine::Bounds LabelBand(const engine::Bounds& picture) {
    engine::Vector3 size = picture.max() - picture.min();
    return engine::Bounds(picture.center, {size.x * 0.8f, size.y * 0.3f, 0});
}

// The texts in the world that show: not under an opaque picture drawn over them.
std::vector<engine::TextRenderer*> ShownTexts() {
    std::vector<engine::SpriteRenderer*> sprites;
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
        if (r->isVisible() && r->sprite && r->color.a > 0.99f) sprites.push_back(r);
    std::vector<engine::TextRenderer*> texts;
    for (auto* t : engine::FindObjectsOfType<engine::TextRenderer>()) {
        if (!t->isVisible() || t->text.empty() || t->color.a < 0.01f) continue;
        // A closed speech bubble keeps its text, scaled to nothing.
        if (t->bounds().size().x <= 0 || t->bounds().size().y <= 0) continue;
        bool hidden = false;
        for (auto* s : sprites)
            if (s->sortingLayerID() == t->sortingLayerID() && s->sortingOrder > t->sortingOrder &&
                Contains(s->bounds(), t->bounds()))
                hidden = true;
        if (!hidden) texts.push_back(t);
    }
    return texts;
}

// What a player reads in the world must not overlap: the texts that show, and the item badges
// against the label of every item not worn.
std::vector<std::string> ReadingOverlaps(const std::string& moment) {
    std::vector<std::string> out;
    auto texts = ShownTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Intersect(texts[i]->bounds(), texts[j]->bounds()))
                out.push_back(moment + ": \"" + texts[i]->text + "\" over \"" + texts[j]->text + "\"");
    for (auto* item : engine::FindObjectsOfType<ItemBase>()) {
        for (const char* name : {"Ad Badge", "Coin Badge"}) {
            auto* badge = item->transform().Find(name);
            if (!badge || !badge->gameObject().activeInHierarchy()) continue;
            std::vector<engine::Bounds> marks;
            for (auto* r : badge->gameObject().GetComponentsInChildren<engine::Renderer>()) marks.push_back(r->bounds());
            for (auto* other : engine::FindObjectsOfType<ItemBase>()) {
                if (other->IsUse) continue;  // worn, on the character behind the book or the kit
                auto* picture = other->GetComponent<engine::SpriteRenderer>();
                if (!picture || !picture->isVisible() || !picture->sprite) continue;
                for (auto& m : marks)
                    if (Intersect(m, LabelBand(picture->bounds())))
                        out.push_back(moment + ": " + item->gameObject().name + "'s " + name + " over the label of " +
                                      other->gameObject().name);
            }
        }
    }
    return out;
}

// Two looks a little apart, so that what stands still is checked.
void LookTwice(play::Launch& game, LayoutWatch& watch, const std::string& moment) {
    watch.Look(moment);
    game.Wait(0.1);
    watch.Look(moment);
    for (auto& overlap : ReadingOverlaps(moment)) ADD_FAILURE() << overlap;
}

void WaitForBanner(play::Launch& game) {
    game.WaitUntil("the bottom banner is drawn", [] { return BannerTop() > 0; }, 30);
}

class LayoutPlay : public ::testing::TestWithParam<WindowSize> {
protected:
    void TearDown() override { DataManager::ResetInstance(); }
};

TEST_P(LayoutPlay, EveryPressableThingLiesAboveTheBanner) {
    const WindowSize size = GetParam();
    play::PlayFolder folder;
    LayoutWatch watch;
    {
    play::Launch game("layout " + SizeName(size), folder, nlohmann::json::object(), "Init", size.width, size.height);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    WaitForBanner(game);
    // The safe areas read the size that the banner has at this width.
    auto* shared = engine::Resources::Load<Tolvo::SOArchitecture::Vector2Variable>(content::kBannerSizeVariable);
    ASSERT_TRUE(shared);
    const float d = services::ScreenDensity();
    EXPECT_FLOAT_EQ(shared->Value().y, std::round(services::AdaptiveBannerHeightDp(0, true) * d));
    EXPECT_FLOAT_EQ(BannerTop(), shared->Value().y);

    for (int chapter : {0, 1}) {
        auto own = play::OwnInputs(chapter);
        bool bookSeen = false, kitSeen = false, finishSeen = false;
        play::ChapterPlay p;
        p.chapter = chapter;
        p.own = [&](play::Launch& g) {
            watch.Look("chapter " + std::to_string(chapter));
            if (!bookSeen && play::Pressable("Hair_01")) {
                // Every page of the book, at rest; four turns bring page 0 back.
                bookSeen = true;
                g.Wait(1);
                for (int page = 0; page < 4; ++page) {
                    play::ClosePopupsAndAds(g);
                    LookTwice(g, watch, "book page " + std::to_string(page));
                    if (page == 1) g.Shot("book page 1");
                    g.SwipeBookPage(true);
                }
                g.Shot("book page 0");
                return true;
            }
            if (!kitSeen && play::Launch::FindActive("Len_01")) {
                kitSeen = true;
                g.Wait(1.5);
                LookTwice(g, watch, "make-up kit");
                g.Shot("make-up kit");
                return false;
            }
            if (!finishSeen && play::Reachable("Next Button") && play::Launch::FindActive("New Chapter Item 1")) {
                finishSeen = true;
                for (auto& overlap : ReadingOverlaps("finish")) ADD_FAILURE() << overlap;
                // The next chapter's cover has come over the finished chapter's lines.
                for (auto* t : ShownTexts())
                    EXPECT_EQ(t->gameObject().name.rfind("Diary Item", 0), std::string::npos)
                        << "\"" << t->text << "\" shows beside the next chapter's cover";
                g.Shot("finish");
            }
            return own && own(g);
        };
        play::PlayChapter(game, p);
        EXPECT_TRUE(bookSeen && kitSeen && finishSeen) << "chapter " << chapter;
    }

    game.Quit();
    }

    // The next launch: chapter 2's cover, the settings popup, the design house and a room.
    watch.Forget();
    play::Launch again("layout again " + SizeName(size), folder, nlohmann::json::object(), "Init", size.width, size.height);
    again.WaitForScene("GamePlay", play::kStartUpCap);
    WaitForBanner(again);
    again.WaitUntil("the cover's buttons are up", [&] {
        play::ClosePopupsAndAds(again);
        return play::Reachable("House Button") && play::Reachable("Next Button");
    }, 20);
    again.Wait(0.5);
    LookTwice(again, watch, "cover");
    again.Shot("cover");
    play::PressWhenReachable(again, "Setting Button", 10);
    again.Wait(1);
    LookTwice(again, watch, "settings");
    again.Shot("settings");
    play::ClosePopupsAndAds(again);
    again.Wait(1);
    play::PressWhenReachable(again, "House Button", 20);
    again.WaitForScene("DesignHouse", 10);
    again.Wait(1.5);
    LookTwice(again, watch, "design house");
    again.Shot("design house");
    play::PressWhenReachable(again, "Room 0", 10);
    again.WaitForScene("Room0", 10);
    again.Wait(2);
    LookTwice(again, watch, "room 0");
    again.Shot("room 0");
    // Cleaned, the room brings up its panel of tabs and designs.
    play::PressWhenReachable(again, "Clean Button", 10);
    again.WaitUntil("the room's panel is up", [] { return play::Reachable("Choice 1"); }, 10);
    again.Wait(1);
    LookTwice(again, watch, "room 0 panel");
    again.Shot("room 0 panel");
    // Each design's price tag and picture lie inside its card, apart.
    for (int k = 0; k < 3; ++k) {
        auto* card = play::Launch::FindActive("Choice " + std::to_string(k));
        ASSERT_TRUE(card);
        auto* tag = card->transform().Find("Coin Icon");
        auto* picture = card->transform().Find("Item Image");
        ASSERT_TRUE(tag && picture);
        auto inCard = ScreenRectOf(static_cast<engine::RectTransform&>(card->transform()));
        auto t = ScreenRectOf(static_cast<engine::RectTransform&>(*tag));
        auto p = ScreenRectOf(static_cast<engine::RectTransform&>(*picture));
        EXPECT_GE(t.y, inCard.y - 0.5f) << "choice " << k << ": the tag hangs below its card";
        EXPECT_LE(t.yMax(), p.y + 0.5f) << "choice " << k << ": the tag over the picture";
    }

    EXPECT_TRUE(watch.sawBanner());
    EXPECT_GT(watch.checked(), 100);
    EXPECT_TRUE(watch.faults().empty()) << watch.faults().size() << " under the banner:" << watch.Report();
    again.Quit();
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutPlay, ::testing::Values(WindowSize{450, 800}, WindowSize{540, 960}, WindowSize{1080, 1920}),
                         [](const auto& info) { return SizeName(info.param); });

std::string Worn(ItemType kind) {
    auto& record = DataManager::Instance().LocalData().ItemStatsData().TempItemStats;
    auto i = static_cast<size_t>(kind);
    return i < record.size() ? record[i] : std::string();
}

// In the smallest window the book's second row is above the banner: a player takes the shoes and
// a hair from it.
TEST(LayoutPlayBook, AtFourFiftyWideThePlayerDressesFromTheBooksSecondRow) {
    play::PlayFolder folder;
    play::Launch game("second row 450x800", folder, nlohmann::json::object(), "Init", 450, 800);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    WaitForBanner(game);
    auto own = play::OwnInputs(0);
    bool dressed = false;
    std::string shoes, hair;
    play::ChapterPlay p;
    p.chapter = 0;
    p.own = [&](play::Launch& g) {
        if (!dressed && play::Pressable("Shoes_01")) {
            dressed = true;
            g.Wait(1);
            play::ClosePopupsAndAds(g);
            EXPECT_TRUE(play::Reachable("Shoes_01")) << "nothing over the second row";
            EXPECT_TRUE(play::Reachable("Hair_02"));
            g.Shot("the book");
            g.DragItemToSlot("Shoes_01");
            g.DragItemToSlot("Hair_02");
            shoes = Worn(ItemType::Shoes);
            hair = Worn(ItemType::Hair);
            g.Shot("second row worn");
            return true;
        }
        return own && own(g);
    };
    play::PlayChapter(game, p);
    EXPECT_TRUE(dressed);
    EXPECT_EQ(shoes, "Shoes_01");
    EXPECT_EQ(hair, "Hair_02");
    game.Quit();
}

// Ads turned off while the book rests above the banner: the banner goes, and the book settles to
// the stage's own resting place, its lowest items still on the screen.
TEST(LayoutPlayBook, TheRestingBookFollowsTheBannerWhenAdsAreTurnedOff) {
    play::PlayFolder folder;
    play::Launch game("ads off 540x960", folder);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    WaitForBanner(game);
    auto own = play::OwnInputs(0);
    bool checked = false;
    play::ChapterPlay p;
    p.chapter = 0;
    p.own = [&](play::Launch& g) {
        if (checked || !play::Pressable("Hair_01")) return own && own(g);
        checked = true;
        g.Wait(1);
        auto* book = engine::FindObjectOfType<DiaryController2>();
        auto* state = engine::FindObjectOfType<DressUpStateController>();
        EXPECT_TRUE(book && state);
        if (!book || !state) return false;
        const float raised = book->transform().position().y;
        EXPECT_GT(raised, -7.33f) << "raised above the banner";
        EXPECT_FLOAT_EQ(raised, state->diaryEndPos.y);
        AdsManager::Instance()->SetRemovedAds(true);
        g.Wait(0.5);
        EXPECT_EQ(BannerTop(), 0);
        EXPECT_FLOAT_EQ(book->transform().position().y, -7.33f) << "back at the stage's own resting place";
        EXPECT_FLOAT_EQ(state->diaryEndPos.y, -7.33f);
        g.Shot("ads off");
        return false;
    };
    play::PlayChapter(game, p);
    EXPECT_TRUE(checked);
    game.Quit();
}

}  // namespace
