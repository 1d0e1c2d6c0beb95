/*
 * Turns the pages of the dress-up book with simulated swipes and checks what a turn does to pages,
 * items, hints and the swipe flag. A release far enough sideways starts a turn of 0.6 s, which
 * raises OnMask, swaps the drawing orders halfway and ends with OffMask and one page active. Until
 * it ends, isCompleteFlip is true and a further swipe starts nothing. Tests therefore wait 0.7 s
 * before they look at the result. The later tests mix the turns with items that are dragged, worn
 * or returned to a page out of view.
 */
#include "game/dressup/DiaryController2.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "services/common/AdViews.h"
#include "tests/game/dressup/DressupFixture.h"

namespace {

using namespace dressuptest;

// Builds a small book in code. The pages, items and hints are kept in lists of the fixture, so a
// test can reach page i and its item by index.
class DiaryController2Test : public DressupTest {
protected:
    DiaryController2* book = nullptr;
    std::vector<PageElement*> pageList;
    std::vector<ItemBase*> firstItems;  // one free shirt-like item per page
    std::array<engine::GameObject*, 3> hints{};
    BusCount bus;

    // A book of `n` pages under the page holder, each with a background and one item.
    void MakeBook(int n) {
        bus.Watch(GameEvents::OnMask);
        bus.Watch(GameEvents::OffMask);
        auto& go = world.CreateObject("Book", page);
        // Kept inactive while the flag, hints and pages are filled in, so the book does not start
        // on empty lists.
        go.SetActive(false);
        book = &go.AddComponent<DiaryController2>();
        // The book and the tests share this one variable: a test can switch swiping off through it
        // and also see the book switch it on again.
        book->isSwipe._variable = swipe;
        for (int i = 0; i < 3; ++i) {
            hints[static_cast<size_t>(i)] = &world.CreateObject("Hint " + std::to_string(i), &go.transform());
            book->tut[static_cast<size_t>(i)] = hints[static_cast<size_t>(i)];
        }
        const char* ids[] = {"Shirt_01", "Pant_01", "Hair_01", "Suit_01", "Shirt_04"};
        const ItemType kinds[] = {ItemType::Shirt, ItemType::Pant, ItemType::Hair, ItemType::Suit, ItemType::Shirt};
        for (int i = 0; i < n; ++i) {
            auto& p = world.CreateObject("Page " + std::to_string(i), &go.transform());
            p.SetActive(false);
            auto& element = p.AddComponent<PageElement>();
            auto& bg = world.CreateObject("Bg", &p.transform());
            element.bg = &bg.AddComponent<engine::SpriteRenderer>();
            // The index is taken modulo 5, so a book of more than five pages repeats the same
            // items and does not read past the arrays.
            auto& item = MakeItem(ids[i % 5], kinds[i % 5], {}, false, &p.transform());
            element.items.emplace_back(&item);
            pageList.push_back(&element);
            firstItems.push_back(&item);
            book->pages.emplace_back(&element);
        }
        go.SetActive(true);
        world.Step();
        // Gives the newly activated book its first frames before any input reaches it.
        world.RunFrames(3);
    }
    // The middle of the width at a fifth of the height, the starting point of the tests' ordinary
    // swipes.
    Vector2 Centre() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f}; }
    // Press, move and release each get a frame of their own, as input is read once per frame. The
    // release lies the full d away from the press, so d is the distance the book judges.
    void Swipe(Vector2 d) {
        Vector2 from = Centre();
        engine::Input::SimulatePointerDown(from);
        world.Step();
        engine::Input::SimulatePointerMove(from + d * 0.5f);
        world.Step();
        engine::Input::SimulatePointerUp(from + d);
        world.Step();
    }
    bool Active(int i) { return pageList[static_cast<size_t>(i)]->gameObject().activeSelf(); }
};

TEST_F(DiaryController2Test, ASwipeTurnsFromAHundredPixelsWhenMostlySideways) {
    struct Case {
        Vector2 d;
        bool turns;
    };
    // The third row has 100 pixels each way and must not turn, so the sideways part has to be
    // larger than the upright part as well as at least 100.
    for (const Case& c : {Case{{-99, 0}, false}, Case{{-100, 0}, true}, Case{{-100, 100}, false}, Case{{0, -300}, false},
                          Case{{120, -40}, true}}) {
        SCOPED_TRACE(testing::Message() << c.d.x << "," << c.d.y);
        int before = book ? book->currentPage : 0;
        // The book is built once and carries its page from row to row: the second row moves it
        // from 0 to 1, the next two leave it there, and the last brings it back to 0.
        if (!book) MakeBook(4);
        before = book->currentPage;
        Swipe(c.d);
        EXPECT_EQ(book->isCompleteFlip, c.turns);
        world.RunSeconds(0.7);
        EXPECT_FALSE(book->isCompleteFlip);
        // Adding 3 modulo 4 is one step back without a negative number: from page 1, (1 + 3) % 4 =
        // 0.
        int expect = c.turns ? (c.d.x < 0 ? (before + 1) % 4 : (before + 3) % 4) : before;
        EXPECT_EQ(book->currentPage, expect);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(i), i == expect) << "page " << i;
    }
}

TEST_F(DiaryController2Test, ATurnTakesSixTenthsSwapsOrdersAtItsCentreAndGoesThroughEveryAngle) {
    MakeBook(3);
    auto& turning = pageList[0]->transform();
    Swipe({-300, 0});
    // Read after the frame of the release, which is the frame that starts the turn, so the times
    // below count from there.
    double t0 = engine::Time::timeAsDouble();
    EXPECT_EQ(bus.Count("OnMask"), 1);
    // The background is drawn one below its page's base order and the item one above it, so a
    // whole page moves to front or back when its base changes.
    EXPECT_EQ(pageList[0]->bg->sortingOrder, DiaryController2::kTopOrder - 1);
    EXPECT_EQ(pageList[1]->bg->sortingOrder, DiaryController2::kBeneathOrder - 1);
    EXPECT_TRUE(Active(1)) << "the page beneath shows from the start";
    // A quarter of the way through the 0.6 s, so the page has left 0 degrees but not yet reached
    // its edge-on position.
    world.RunUntilGameTime(t0 + 0.15);
    float y = turning.localEulerAngles().y;
    EXPECT_GT(y, 0.f);
    EXPECT_LT(y, 90.f);
    // Three quarters of the way, past the centre at 0.3 s where the orders are swapped.
    world.RunUntilGameTime(t0 + 0.45);
    y = turning.localEulerAngles().y;
    EXPECT_GT(y, 90.f) << "the forward turn goes on past a quarter, not back";
    // Euler angles are read from 0 to 360, so a page swinging back the other way would show up
    // here as more than 270.
    EXPECT_LT(y, 270.f);
    EXPECT_EQ(pageList[0]->bg->sortingOrder, DiaryController2::kBeneathOrder - 1);
    EXPECT_EQ(pageList[1]->bg->sortingOrder, DiaryController2::kTopOrder - 1);
    EXPECT_EQ(firstItems[1]->spriteRenderer->sortingOrder, DiaryController2::kTopOrder + 1);
    EXPECT_TRUE(book->isCompleteFlip);
    world.RunUntilGameTime(t0 + 0.62);
    EXPECT_FALSE(book->isCompleteFlip);
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_FALSE(Active(0));
    EXPECT_NEAR(turning.localEulerAngles().y, 0.f, 1e-3f);
    EXPECT_EQ(bus.Count("OffMask"), 1);
    EXPECT_TRUE(swipe->Value());
}

TEST_F(DiaryController2Test, TheBookWrapsBothWays) {
    MakeBook(3);
    // A swipe to the right goes back a page, and from page 0 that has to wrap to the last one, 2.
    Swipe({300, 0});
    world.RunSeconds(0.7);
    EXPECT_EQ(book->currentPage, 2) << "back from page 0 shows the last page";
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(0));
    Swipe({-300, 0});
    world.RunSeconds(0.7);
    EXPECT_EQ(book->currentPage, 0) << "forward from the last page shows page 0";
    EXPECT_TRUE(Active(0));
}

TEST_F(DiaryController2Test, OnePageNeverTurnsAway) {
    MakeBook(1);
    // With one page the next page is the page itself. A turn would end by hiding the page it had
    // just shown, so none may start and no mask may be raised.
    Swipe({-300, 0});
    world.RunSeconds(0.7);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(book->currentPage, 0);
    EXPECT_EQ(bus.Count("OnMask"), 0);
    EXPECT_TRUE(swipe->Value());
}

TEST_F(DiaryController2Test, ASwipeEndingDuringATurnStartsNoSecond) {
    MakeBook(4);
    Swipe({-300, 0});
    // Takes only three frames, so it ends long before the 0.6 s of the first turn. Were it
    // counted, the book would stand on page 2 with two masks raised.
    Swipe({-300, 0});
    world.RunSeconds(0.7);
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_EQ(bus.Count("OnMask"), 1);
}

TEST_F(DiaryController2Test, HoldingAnItemTurnsNoPageAndAReleaseWithoutItsPressIsNoSwipe) {
    MakeBook(3);
    ItemBase& item = *firstItems[0];
    // The press lands on the item, so the movement belongs to the drag and must not be read as a
    // swipe as well.
    DragTo(item.transform().position(), item.transform().position() + Vector3{-6, 0, 0}, 0.5);
    EXPECT_EQ(book->currentPage, 0) << "an item dragged sideways is no swipe";
    EXPECT_EQ(bus.Count("OnMask"), 0);
    // A press the book did not see (the flag was off), then a far release.
    swipe->Value(false);
    engine::Input::SimulatePointerDown(Centre());
    world.Step();
    swipe->Value(true);
    // 400 pixels would be plenty for a turn, but the book has no press of its own to measure from,
    // and an old or zero starting point must not stand in for it.
    engine::Input::SimulatePointerUp(Centre() + Vector2{-400, 0});
    world.Step();
    EXPECT_FALSE(book->isCompleteFlip);
}

// A phone's banner takes the touches on it: a sideways swipe that starts on the bottom banner,
// fed through the window's event queue, turns no page; the same swipe above it does.
TEST_F(DiaryController2Test, ASwipeThatStartsOnTheBottomBannerTurnsNoPage) {
    // The swipes of this test go through SDL's event queue, not the Simulate calls, so the event
    // subsystem has to be running. It is shut down again at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    MakeBook(4);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    auto& banner = services::AdViewBox::Create("Test banner", "Test banner");
    banner.Place(services::AnchoredRect(services::AdAnchor::BottomCenter, {w, 84}));
    banner.SetVisible(true);
    world.Step();
    // SDL counts y down from the top and the game counts it up from the bottom, hence h - y: in a
    // window 1000 pixels high, y = 40 becomes 960.
    auto push = [h](Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union, so the position
        // has to go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(h - at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(h - at.y);
        }
        SDL_PushEvent(&e);
    };
    // Runs from 80% to 20% of the width at one height, then waits until any turn it started is
    // over.
    auto swipeAt = [&](float y) {
        push(SDL_MOUSEBUTTONDOWN, {w * 0.8f, y});
        world.Step();
        push(SDL_MOUSEMOTION, {w * 0.5f, y});
        world.Step();
        push(SDL_MOUSEBUTTONUP, {w * 0.2f, y});
        world.Step();
        world.RunSeconds(0.7);
    };
    // The banner covers the lowest 84 pixels, so y = 40 lies on it for the whole swipe.
    swipeAt(40);
    EXPECT_EQ(book->currentPage, 0) << "a swipe along the banner turned the book";
    EXPECT_EQ(bus.Count("OnMask"), 0);
    swipeAt(h * 0.2f);
    EXPECT_EQ(book->currentPage, 1) << "a swipe on the game turns the book";
    // Empties the queue before the subsystem goes, so no pushed event is left over for a later
    // test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(DiaryController2Test, HintsStepOnPickUpsDropsAndTurnsThenStayOnTheLast) {
    MakeBook(3);
    // Gives the index of the one active hint, -1 for none and 9 for more than one, so a single
    // comparison also proves that the other hints are off.
    auto shown = [&] {
        int s = -1;
        for (int i = 0; i < 3; ++i)
            if (hints[static_cast<size_t>(i)]->activeSelf()) s = s == -1 ? i : 9;
        return s;
    };
    EXPECT_EQ(shown(), 0);
    EventManager::TriggerEvent(GameEvents::TutDressUp);
    EXPECT_EQ(shown(), 1);
    Swipe({-300, 0});
    // The hint moves on as soon as the turn starts, before the page has arrived.
    EXPECT_EQ(shown(), 2);
    world.RunSeconds(0.7);
    // One more step than there are hints: the count has to stop at 2, the last index of the three.
    EventManager::TriggerEvent(GameEvents::TutDressUp);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(book->tutCount, 2);
}

TEST_F(DiaryController2Test, AnItemSentBackToAHiddenPageAnswersOneCheckPerReleaseAndKeepsItsGrabPoint) {
    MakeBook(3);
    DropCounter counter;
    ItemBase& shirt = *firstItems[0];
    Wear(shirt);
    ASSERT_TRUE(Worn(shirt));
    Swipe({-300, 0});
    world.RunSeconds(0.7);
    // The shirt's own page must be out of view before the shirt is taken off, because returning to
    // an inactive page is the case under test.
    ASSERT_FALSE(Active(0));
    // Taken off while its page is hidden: back on the hidden page.
    DragTo(shirt.transform().position(), {20, 20, 0});
    EXPECT_EQ(shirt.transform().parent(), &pageList[0]->transform());
    Swipe({300, 0});
    world.RunSeconds(0.7);
    ASSERT_TRUE(Active(0));
    // Exactly one listener, although the shirt was worn, returned to a hidden page and shown
    // again. A second one would make a single release run the check twice.
    EXPECT_EQ(shirt.EventTrigger()->ListenerCount(engine::EventTriggerType::PointerUp), 1);
    // Wearing the shirt and taking it off may already have been counted, so only the release below
    // is measured.
    counter.checks = 0;
    Vector3 start = shirt.transform().position();
    // Pressed off centre by (0.3, -0.2) and moved to (1.3, 0.8), so the pointer travels (1, 1).
    // The shirt must travel the same and not jump its centre to the pointer.
    Press(start + Vector3{0.3f, -0.2f, 0});
    MoveTo(start + Vector3{1.3f, 0.8f, 0});
    EXPECT_NEAR(shirt.transform().position().x, start.x + 1, 0.02f);
    EXPECT_NEAR(shirt.transform().position().y, start.y + 1, 0.02f);
    Release(start + Vector3{1.3f, 0.8f, 0});
    EXPECT_EQ(counter.checks, 1);
}

TEST_F(DiaryController2Test, AfterTheEndOfDressUpNoItemAnswersWornOrNot) {
    MakeBook(3);
    ItemBase& shirt = *firstItems[0];
    Wear(shirt);
    book->EndDressUp();
    // Goes over all three items: the shirt is on the doll and the other two still lie on their
    // pages, and both kinds must have lost their listeners.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(firstItems[static_cast<size_t>(i)]->EventTrigger()->ListenerCount(engine::EventTriggerType::PointerDown), 0);
        EXPECT_EQ(firstItems[static_cast<size_t>(i)]->EventTrigger()->ListenerCount(engine::EventTriggerType::PointerUp), 0);
    }
    Vector3 at = shirt.transform().position();
    // The same kind of drag takes a worn item off while dressing up is still on; now the shirt has
    // to stay where it is.
    DragTo(at, {20, 20, 0});
    EXPECT_TRUE(Worn(shirt));
    EXPECT_NEAR(shirt.transform().position().x, at.x, 1e-3f);
}

}  // namespace
