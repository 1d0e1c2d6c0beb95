/*
 * Builds the six room scenes with one routine, where the id selects the art, the number of slots,
 * the amount of clutter and the cleaning component. BuildRoom lays out the sprites first and the
 * canvas after them, handing the pieces to RoomBase, whose lists are indexed by slot or by design.
 * The cleaning hangs under "Dirty" and the shine under "Clean", and both branches are built
 * switched off. Taps on the tabs and choices call back into RoomBase. The designs must be loaded
 * before the tabs are built, because each tab shows its slot's first design.
 */
#include "content/designhouse/DesignHouseContent.h"
#include "content/screens/ScreensBuilders.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TamselLocalData.h"
#include "game/designhouse/CleanRoom.h"
#include "game/designhouse/RoomBase.h"
#include "game/designhouse/SelectItemBtn.h"
#include "game/presentation/AnimationObject.h"

namespace content {

// Called from RegisterDesignHouse, which has its own copy of this declaration.
void RegisterRoomScenes();

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using namespace content::screens;

// The room's sprites sort over the game screen and the picker, its canvas over its sprites.
constexpr int kRoomOrder = 100;
// Slot s sorts at kSlotOrder + s, so six slots reach 115 and the dirt at 120 still covers them
// all.
constexpr int kSlotOrder = 110;
constexpr int kDirtOrder = 120;
constexpr int kClutterOrder = 121;
constexpr int kToolOrder = 125;
constexpr int kRoomCanvasOrder = 130;
constexpr float kPanelHeight = 660;
// This comes to -1260. The panel's pivot is at its bottom, so its top edge lies 600 below the safe
// area's foot; the done button reaches 230 above that edge and still ends 370 below.
constexpr float kPanelHiddenY = -kPanelHeight - 600;  // below the screen with its done button, whatever the banner
constexpr float kDesignPixels = 240;

// Where each slot hangs in the room (world units; the slots' parent sits at the origin).
constexpr std::array<Vector3, 6> kSlotPos = {Vector3(-2.7f, 6.2f, 0), Vector3(2.7f, 6.2f, 0), Vector3(0, 3.6f, 0),
                                             Vector3(-2.9f, 1.0f, 0), Vector3(2.9f, 1.0f, 0), Vector3(0, 8.2f, 0)};
// Paired by index with kClutterArt: piece i takes its place from here and its picture from there.
constexpr std::array<Vector3, 5> kClutterPos = {Vector3(-1.0f, -0.6f, 0), Vector3(1.6f, -1.3f, 0), Vector3(3.6f, -0.3f, 0),
                                                Vector3(0.4f, 1.3f, 0), Vector3(-2.6f, 1.6f, 0)};
constexpr std::array<const char*, 5> kClutterArt = {"room_clutter_box", "room_clutter_socks", "room_clutter_paper",
                                                    "room_clutter_can", "room_clutter_books"};
// Indexed by room id. No count may exceed 5, the length of the two tables above. Room 1 has 3, so
// it gets the box, the socks and the paper.
constexpr int kClutterCount[6] = {5, 3, 4, 5, 4, 3};

// The sprite may be left out: the slots start with an empty renderer, while their designs go
// separately into the room's lists.
SpriteRenderer& MakeSprite(const std::string& name, engine::Transform& parent, Vector3 pos, int order,
                           engine::SpritePtr sprite = nullptr) {
    auto& go = GameObject::Create(name, &parent);
    go.transform().localPosition(pos);
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

// Room 2, slot 1, design 0 gives "Room2_Slot1_0"; the art has to be named this way.
std::string DesignName(int room, int slot, int k) {
    return "Room" + std::to_string(room) + "_Slot" + std::to_string(slot) + "_" + std::to_string(k);
}

// The cleaning: dirt, clutter and the two tools that slide in from the left.
CleanRoomBase& BuildCleaning(int id, GameObject& dirty) {
    // BuildRoom has already switched the parent off, so nothing built here shows until "Dirty" is
    // switched on.
    auto& go = GameObject::Create("Cleaning", &dirty.transform());
    CleanRoomBase* cleaning = nullptr;
    switch (id) {
        case 0: cleaning = &go.AddComponent<CleanRoom0>(); break;
        case 1: cleaning = &go.AddComponent<CleanRoom1>(); break;
        case 2: cleaning = &go.AddComponent<CleanRoom2>(); break;
        case 3: cleaning = &go.AddComponent<CleanRoom3>(); break;
        case 4: cleaning = &go.AddComponent<CleanRoom4>(); break;
        // Meant for id 5. Any other number would end up here too, but RegisterRoomScenes passes
        // only 0 to 5.
        default: cleaning = &go.AddComponent<CleanRoom5>(); break;
    }
    cleaning->roomId = id;
    auto& dirt = MakeSprite("Dirt", go.transform(), {0, -1.5f, 0}, kDirtOrder, engine::Sprite::Load("room_dirt", {1040, 1100}));
    // An alpha of 0.55 lets the room and its slots show through the dirt.
    dirt.color = Color(0.55f, 0.42f, 0.30f, 0.55f);
    cleaning->dirty = &dirt;
    for (int i = 0; i < kClutterCount[id]; ++i) {
        auto& item = MakeSprite("Clutter " + std::to_string(i), go.transform(), kClutterPos[i], kClutterOrder,
                                engine::Sprite::Load(kClutterArt[i], {170, 150}));
        cleaning->itemCleans.emplace_back(&item.transform());
    }
    // The broom sorts one above the dust pan and so is drawn in front where the two overlap.
    cleaning->broom = &MakeSprite("Broom", go.transform(), {-8, -2.2f, 0}, kToolOrder + 1,
                                  engine::Sprite::Load("room_broom", {150, 420}))
                           .transform();
    cleaning->dustPan = &MakeSprite("Dust Pan", go.transform(), {-8, -3.7f, 0}, kToolOrder,
                                    engine::Sprite::Load("room_dust_pan", {230, 170}))
                             .transform();
    return *cleaning;
}

SelectItemBtn& BuildChoice(RectTransform& panel, RoomBase& room, int k) {
    const Vector2 size{300, 300};
    // k runs from 0 to 2, which puts the cards at x = -330, 0 and 330, with 30 between cards of
    // 300.
    auto& button = MakeButton("Choice " + std::to_string(k), panel, size, {(k - 1) * 330.f, -60}, Color::white(), "");
    // Only the design index is passed on, not the slot: the room itself has to know which slot is
    // being changed.
    button.onClick.AddListener(engine::Delegate<void()>(&room, [&room, k] { room.OnChangeItemSp(k); }));
    auto& rt = Rect(button.gameObject());
    auto& choice = button.gameObject().AddComponent<SelectItemBtn>();

    // Stretched over the card with 20 added to each dimension: 320 by 320 against 300, so it
    // reaches 10 past the card on every side.
    auto& outline = MakeRect("Outline", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 20});
    AddImage(outline, kPink);
    outline.SetAsFirstSibling();  // a frame behind the card
    outline.gameObject().SetActive(false);
    choice.OutLine = &outline.gameObject();

    // The picture above the price tag, both inside the card.
    auto& image = AddImage(MakeCentred("Item Image", rt, {200, 200}, {0, 40}), Color::white());
    image.preserveAspect = true;
    choice.ItemImage = &image;

    // This badge and the coin tag below both start hidden; the card's component gets a pointer to
    // each, so they can be switched separately.
    auto& ads = MakeRect("Ads Icon", rt, {1, 1}, {1, 1}, {0.5f, 0.5f}, {96, 96}, {-30, -30});
    AddImage(ads, Color::white()).sprite = engine::Sprite::Load("icon_ads", {96, 96});
    ads.gameObject().SetActive(false);
    choice.AdsIcon = &ads.gameObject();

    auto& coin = MakeRect("Coin Icon", rt, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {220, 76}, {0, 12});
    AddImage(coin, kInk);
    MakePicture("Coin", coin, {64, 64}, {-70, 0}, "coin");
    // Stretched over the 220 wide tag less 90, the text is 130 wide and, shifted by 35, runs from
    // -30 to 100. The coin picture ends at -38, so the two never touch.
    choice.PriceText = &AddText(MakeRect("Price", coin, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-90, 0}, {35, 0}), "0", 44,
                                Color::white());
    coin.gameObject().SetActive(false);
    choice.CoinIcon = &coin.gameObject();
    return choice;
}

engine::Button& BuildTab(RectTransform& panel, RoomBase& room, int slot, int slots, const engine::SpritePtr& icon) {
    const float width = 150, gap = 14;
    // Centres the row for any number of slots: with 5 slots the tabs run from -2 * 164 = -328 to
    // 328, with 6 from -410 to 410.
    const float x = (slot - (slots - 1) / 2.f) * (width + gap);
    auto& button = MakeButton("Tab " + std::to_string(slot), panel, {width, width}, {x, 200}, Color(1, 0.9f, 0.93f, 1), "");
    button.onClick.AddListener(engine::Delegate<void()>(&room, [&room, slot] { room.SelectItemType(slot); }));
    auto& rt = Rect(button.gameObject());
    // Unlike a choice's outline, this object is stored in no field, so its place among the
    // children is the handle to it: add nothing in front of it.
    auto& highlight = MakeRect("Highlight", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddImage(highlight, kPink);
    highlight.SetAsFirstSibling();  // child 0
    highlight.gameObject().SetActive(false);
    auto& picture = AddImage(MakeCentred("Icon", rt, {120, 120}), Color::white());
    picture.sprite = icon;
    picture.preserveAspect = true;
    return button;
}

void BuildRoom(int id) {
    // Must not exceed 6, the length of both kSlotPos and designs, which are indexed by slot
    // without a check.
    const int slots = Okv::BinaryData::TamselLocalData::kRoomSlotCounts[static_cast<size_t>(id)];
    auto& root = GameObject::Create("Room" + std::to_string(id));
    auto& room = root.AddComponent<RoomBase>();
    room.roomId = id;

    MakeSprite("Room Background", root.transform(), {0, 0, 0}, kRoomOrder,
               engine::Sprite::Load("Room" + std::to_string(id) + "_Background", {1080, 1920}));

    // Applied as local positions, so the parent stays at the origin, unscaled and unturned.
    auto& slotsParent = GameObject::Create("Items", &root.transform());
    // Gives the six separately named lists an index, so that the loop can fill list s. Lists past
    // the room's slot count stay empty.
    std::vector<engine::SpritePtr>* designs[6] = {&room.itemSp0, &room.itemSp1, &room.itemSp2,
                                                  &room.itemSp3, &room.itemSp4, &room.itemSp5};
    for (int s = 0; s < slots; ++s) {
        // items, itemEndPos and designs are filled in the same pass, so entry s means the same
        // slot in each. The end position equals the place where the slot is built.
        room.items.emplace_back(&MakeSprite("Slot " + std::to_string(s), slotsParent.transform(), kSlotPos[s], kSlotOrder + s));
        for (int k = 0; k < 3; ++k)
            designs[s]->push_back(engine::Sprite::Load(DesignName(id, s, k), {kDesignPixels, kDesignPixels}));
        room.itemEndPos.push_back(kSlotPos[s]);
    }

    auto& clean = GameObject::Create("Clean", &root.transform());
    // One above the background and below the slots, so the glow lights the wall without washing
    // over the furniture.
    auto& shine = MakeSprite("Shine", clean.transform(), {0, 2.5f, 0}, kRoomOrder + 1, engine::Sprite::Load("glow", {900, 900}));
    shine.color = Color(1, 1, 0.9f, 0.35f);
    clean.SetActive(false);
    room.clean = &clean;

    // Shown by the room on its first frame only while the room is dirty.
    auto& dirty = GameObject::Create("Dirty", &root.transform());
    dirty.SetActive(false);
    room.dirty = &dirty;
    CleanRoomBase& cleaning = BuildCleaning(id, dirty);

    auto& canvas = MakeScreenCanvas("Room Canvas", kRoomCanvasOrder, &root.transform());
    // Nothing of the game screen under the room takes a touch.
    AddImage(MakeStretched("Blocker", canvas), Color::clear(), true);
    // Over the broom's rest point, where the hand points.
    auto& cleanButton = MakeButton("Clean Button", canvas, {300, 130}, {-350, -220}, kGreen, "Clean!", 56);
    // The button hangs on the canvas, outside "Dirty", so that object's state does not hide it and
    // it has to be switched off by itself.
    cleanButton.gameObject().SetActive(false);
    cleaning.cleanRoomBtn = &cleanButton;

    // It rises onto the foot of the panel that the safe area keeps above the banner.
    auto& safeArea = MakeBannerSafeArea("Room Safe Area", canvas);
    auto& panel = MakeRect("Ui Panel", safeArea, {0, 0}, {1, 0}, {0.5f, 0}, {0, kPanelHeight}, {0, kPanelHiddenY});
    AddImage(panel, kPanel, true);
    AddImage(MakeRect("Edge", panel, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 14}), kPanelEdge);
    room.UiPanel = &panel;
    // Relies on the loop above having filled designs: taking element 0 of an empty list would be
    // undefined.
    for (int s = 0; s < slots; ++s) room.itemTypeBtns.emplace_back(&BuildTab(panel, room, s, slots, (*designs[s])[0]));
    for (int k = 0; k < 3; ++k) room.itemBtns.emplace_back(&BuildChoice(panel, room, k));

    // Anchored to the panel's top right corner with its pivot at the bottom, so it stands 30 above
    // the panel and travels with it.
    auto& done = MakeSpriteButton("Done Button", panel, {1, 1}, {1, 0}, {200, 200}, {-30, 30}, "btn_done");
    room.doneBtn = &done.gameObject().AddComponent<AnimationScale>();
}

}  // namespace

void RegisterRoomScenes() {
    // Each lambda holds its own copy of id, since the loop variable is gone when a scene is
    // finally built.
    for (int id = 0; id < 6; ++id)
        engine::SceneManager::Register("Room" + std::to_string(id), [id](engine::Scene&) { BuildRoom(id); });
}

}  // namespace content
