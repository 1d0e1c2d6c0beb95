/*
 * Builds the dress-up pieces as templates: a character with one slot per item kind, a book of four
 * item pages and a make-up kit, plus a demo scene that puts them together. The kLooks table gives
 * sizes and places to the slots and sizes to the items. The templates hold no pointers to each
 * other; once instantiated, they are joined to a particular character by AddDropRules and
 * WireMakeupKit, and two flags loaded by name link the rest. RegisterDressup must have run before
 * the demo scene is built, since its builder uses the instantiated templates straight away.
 */
#include "content/dressup/DressupContent.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/screens/ScreensContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/dressup/Brush.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/DressUpDemo.h"
#include "game/dressup/DropItemBase.h"
#include "game/dressup/DropItemFace.h"
#include "game/dressup/EyesShadowColor.h"
#include "game/dressup/ItemBase.h"
#include "game/dressup/LipstickBase.h"
#include "game/dressup/MainCharacterController.h"
#include "game/dressup/PageElement.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/ColliderBtn.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Tolvo::SOArchitecture::BoolVariable;

// One row of kLooks. The pivot defaults to the picture's centre, and Hair is the only row that
// overrides it.
struct KindLook {
    Vector3 endPos;   // the catalog's EndPos of the kind
    Vector2 pixels;   // placeholder size of its sprites
    int order;        // the slot sprite's order before anything is worn
    Vector2 pivot{0.5f, 0.5f};
};

// In ItemType order; positions agree with the outfit catalogs.
const std::array<KindLook, kItemTypeCount> kLooks = {{
    {{0, 0, 0}, {320, 1500}, 0},      // Skin
    {{0, -4.2f, 0}, {220, 160}, 0},   // Socks
    {{0, 1.655f, 0}, {260, 330}, 1},  // Pant
    {{0, 1.2f, 0}, {300, 90}, 0},     // Glove
    {{0, 3.699f, 0}, {300, 280}, 1},  // Shirt
    {{0, 3.9f, 0}, {330, 300}, 0},    // Jacket
    {{0, 2.6f, 0}, {320, 560}, 0},    // Suit
    // A drawn hair leaves the face open; its stand-in sits above the face instead of over it.
    {{0, 6.4f, 0}, {360, 200}, 8, {0.5f, -0.2f}},  // Hair
    {{0, 1.5f, 0}, {300, 50}, 0},     // Bracelet
    {{0, 4.9f, 0}, {140, 90}, 0},     // Necklace
    {{0, 6.6f, 0}, {190, 60}, 0},     // Glasses
    {{0, 4.8f, 0}, {70, 140}, 0},     // Cravat
    {{0, 2.4f, 0}, {260, 50}, 0},     // Belt
    {{0, 5.0f, 0}, {240, 120}, 0},    // Scarf
    {{0.6f, 7.3f, 0}, {70, 50}, 0},   // HairClip
    {{0, 7.8f, 0}, {340, 180}, 0},    // Hat
    {{1.6f, 2.0f, 0}, {120, 130}, 0}, // Bag
    {{0, 6.2f, 0}, {200, 180}, 0},    // Mask
    {{0, 6.3f, 0}, {230, 60}, 0},     // Earring
    {{0, -5.6f, 0}, {240, 100}, 0},   // Shoes
    {{-1.8f, 1.5f, 0}, {90, 160}, 0}, // Item
    {{0, 6.0f, 0}, {90, 36}, 3},      // Mouth
    {{0, 6.5f, 0}, {150, 44}, 2},     // Len
    {{0, 6.55f, 0}, {170, 40}, 3},    // Mascara
    {{0, 6.8f, 0}, {170, 30}, 3},     // EyeBrow
    {{0, 6.5f, 0}, {160, 50}, 1},     // Eyes
    {{0, 6.6f, 0}, {170, 40}, 3},     // EyesShadow
}};

// Indexes by the enum's value without a range check, so a new kind needs its row at the matching
// position. A missing last row would still compile and leave that kind with default values.
const KindLook& Look(ItemType t) { return kLooks[static_cast<size_t>(t)]; }
// The name picks the art, the kind its placeholder size and pivot. Hair's pivot of -0.2 lies below
// the picture: at 200 pixels high, the lower edge starts 40 pixels above the slot's position.
engine::SpritePtr KindSprite(const std::string& name, ItemType t) { return engine::Sprite::Load(name, Look(t).pixels, Look(t).pivot); }
// The kinds with a second picture behind the body. MakeItem loads "<id>_behind" for these and
// leaves that renderer empty for the others, so each new item of these kinds needs both pictures.
bool HasBehind(ItemType t) { return t == ItemType::Hair || t == ItemType::Hat || t == ItemType::Scarf || t == ItemType::Suit; }

// The book and its items all get the flag through this loader, so they ask for the same asset.
engine::Ref<BoolVariable> SwipeFlag() { return engine::Resources::Load<BoolVariable>(kSwipePageFlag); }
// Bound by both the drop rules and the demo, which lets the demo follow the outfit's state without
// a pointer to the rules.
engine::Ref<BoolVariable> DoneFlag() { return engine::Resources::Load<BoolVariable>(kDressUpDoneFlag); }

// A null sprite is allowed and leaves an empty renderer to be filled later, as in the character's
// slots. The position is local to the parent.
GameObject& MakeSprite(const std::string& name, Transform* parent, const engine::SpritePtr& sprite, Vector3 at, int order) {
    auto& go = GameObject::Create(name, parent);
    go.transform().localPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return go;
}

// A touchable piece: its sprite, its outline as the collider, a pointer-event trigger.
template <class T>
T& MakePiece(const std::string& name, Transform* parent, const engine::SpritePtr& sprite, Vector3 at, int order) {
    auto& go = MakeSprite(name, parent, sprite, at, order);
    // Comes after the sprite, from which the collider takes its outline.
    go.AddComponent<engine::PolygonCollider2D>();
    auto& trigger = go.AddComponent<engine::EventTrigger>();
    auto& piece = go.AddComponent<T>();
    // T must have an eventTrigger field. The trigger is handed over here, so the piece need not
    // look for it.
    piece.eventTrigger = &trigger;
    return piece;
}

// ---- the character ----

GameObject& BuildMainCharacter(Transform* parent) {
    auto& root = GameObject::Create(kMainCharacterTemplate, parent);
    root.SetActive(false);
    auto& c = root.AddComponent<MainCharacterController>();
    // Goes through the kinds in enum order, so bodys[i] is the slot of the kind with value i.
    for (int i = 0; i < kItemTypeCount; ++i) {
        auto type = static_cast<ItemType>(i);
        auto& slot = GameObject::Create(std::string(ToString(type)), &root.transform());
        auto& body = slot.AddComponent<BodyBase>();
        body.ItemType = type;
        // The kind's place is put on the sprite child, while the slot object itself stays at the
        // character's origin.
        auto& sp = MakeSprite("ItemSp", &slot.transform(), nullptr, Look(type).endPos, Look(type).order);
        body.ItemSp = sp.GetComponent<engine::SpriteRenderer>();
        // A child of the slot's sprite, so it moves along with it. Order -1 puts it under every
        // slot, as the orders in kLooks start at 0.
        body.ItemSpBehaid = MakeSprite("ItemSpBehaid", &sp.transform(), nullptr, {}, -1).GetComponent<engine::SpriteRenderer>();
        c.bodys.emplace_back(&body);
    }
    // "Skin" loads Skin_default_0, Skin_default_1 and Skin_default_2, so a default's id is also
    // its index in the list.
    auto three = [](const std::string& stem, ItemType t) {
        std::vector<engine::SpritePtr> s;
        for (int id = 0; id < 3; ++id) s.push_back(KindSprite(stem + "_default_" + std::to_string(id), t));
        return s;
    };
    // Each of these nine lists gets three entries, so an id from 0 to 2 is valid in all of them.
    c.skins = three("Skin", ItemType::Skin);
    c.mouthDefaults = three("Mouth", ItemType::Mouth);
    c.lendDefaults = three("Len", ItemType::Len);
    c.mascaraDefaults = three("Mascara", ItemType::Mascara);
    c.eyeBrowDefaults = three("EyeBrow", ItemType::EyeBrow);
    c.eyeDefaults = three("Eyes", ItemType::Eyes);
    c.hairDefaults = three("Hair", ItemType::Hair);
    c.pantDefaults = three("Pant", ItemType::Pant);
    c.shirtDefaults = three("Shirt", ItemType::Shirt);
    // Repeats the place in Hair's row of kLooks; change the two together.
    c.hairDefaultPos = {0, 6.4f, 0};
    return root;
}

// ---- outfit items ----

constexpr float kBadgeSize = 0.5f;  // world units of the ad and coin badges

// A badge's picture at the badge size, whatever the size of its art.
engine::SpritePtr BadgeSprite(const std::string& name) {
    const float pixels = kBadgeSize * 100;
    auto art = engine::Sprite::Load(name, {pixels, pixels});
    engine::Rect r = art->rect();
    // Measuring by the longer side keeps the picture's proportions and guarantees that neither
    // side exceeds the badge size.
    const float side = std::max(r.width, r.height);
    // An empty rectangle would make the pixels per unit below zero in value 0, so the art is
    // returned as it was loaded.
    if (side <= 0) return art;
    // The last argument is pixels per unit. Art of 128 by 96 gets 128 / 0.5 = 256 and so shows 0.5
    // wide and 0.375 high.
    auto sized = engine::Sprite::Create(art->texture(), r, art->pivotNormalized(), side / kBadgeSize);
    sized->name = art->name;
    return sized;
}

// An item as the book holds it: sprite = its catalog id, child 0 its behind part, child 1 the ad
// badge, child 2 the coin badge (sprite, price text). Scaled to fit a cell of the page.
ItemBase& MakeItem(const std::string& id, ItemType type, Transform* parent, Vector3 at, float cell) {
    auto& item = MakePiece<ItemBase>(id, parent, KindSprite(id, type), at, 0);
    item.Type = type;
    item.isSwipePage._variable = SwipeFlag();
    Vector2 px = Look(type).pixels;
    // Shrinks by the longer side at 100 pixels per unit and never enlarges. In a cell of 1.6 a
    // suit of 320 by 560 gets 1.6 / 5.6 = 0.286, while a hair clip of 70 by 50 stays at 1.
    float scale = std::min(1.f, cell / (std::max(px.x, px.y) / 100.f));
    item.transform().localScale({scale, scale, 1});
    // Created even for kinds without a behind part, because the badges have to remain children 1
    // and 2.
    auto& behind = MakeSprite("Behind", &item.transform(), HasBehind(type) ? KindSprite(id + "_behind", type) : nullptr, {}, -1);
    behind.AddComponent<engine::PolygonCollider2D>();
    item.Behind = &behind.transform();
    // The badges keep their world size (the page undoes the item's scale on them) and sit on the
    // picture's top edge at its right, or on the cell's top edge when the picture reaches above
    // it: clear of the label at the picture's centre and of the neighbours' pictures.
    const float pictureRight = px.x / 200.f * scale;
    // How far the picture reaches above the item's position, after scaling. Hair in a cell of 1.6
    // has scale 0.444 and, with its pivot at -0.2, gets 200 * 1.2 / 100 * 0.444 = 1.07.
    const float pictureTop = px.y * (1 - Look(type).pivot.y) / 100.f * scale;
    // Divided by the scale because the position is local to the scaled item. For that hair the top
    // of 1.07 is cut to half the cell, 0.8, and half a badge is added, so the badge's centre sits
    // 1.05 above the item in its parent's units.
    const Vector3 badgeAt{(pictureRight - kBadgeSize / 2) / scale,
                          std::min(pictureTop, cell / 2) / scale + kBadgeSize / 2 / scale, 0};
    auto& ad = MakeSprite("Ad Badge", &item.transform(), BadgeSprite("badge_ad"), badgeAt, 2);
    ad.SetActive(false);
    // An empty holder for the coin picture and the price, so that one switch shows or hides both.
    auto& coin = GameObject::Create("Coin Badge", &item.transform());
    coin.transform().localPosition(badgeAt);
    coin.SetActive(false);
    MakeSprite("Badge", &coin.transform(), BadgeSprite("coin"), {}, 2);
    // The price to the coin's left, on the same line.
    auto& price = GameObject::Create("Price", &coin.transform());
    // The text is right-aligned, so it ends here, 0.05 left of the coin's edge, and a longer price
    // grows to the left, away from the coin.
    price.transform().localPosition({-kBadgeSize / 2 - 0.05f, 0, 0});
    auto& text = price.AddComponent<engine::TextRenderer>();
    text.fontSize = 30;
    text.alignment = engine::TextAnchor::MiddleRight;
    text.color = engine::Color(0.33f, 0.18f, 0.27f, 1);
    text.sortingOrder = 3;
    return item;
}

// The kind is stated beside the id and not read from it. It decides size, pivot and whether a
// behind picture is loaded, so the two must agree.
struct BookItem {
    const char* id;
    ItemType type;
};

// Every page mixes free, coin and rewarded items; page 0 holds a free hair, suit, shirt and
// pants; page 2 has the masks.
const BookItem kPages[4][8] = {
    {{"Hair_01", ItemType::Hair}, {"Suit_01", ItemType::Suit}, {"Shirt_01", ItemType::Shirt}, {"Pant_01", ItemType::Pant},
     {"Hair_02", ItemType::Hair}, {"Shirt_03", ItemType::Shirt}, {"Pant_04", ItemType::Pant}, {"Shoes_01", ItemType::Shoes}},
    {{"Hat_01", ItemType::Hat}, {"Scarf_01", ItemType::Scarf}, {"Hair_03", ItemType::Hair}, {"Suit_04", ItemType::Suit},
     {"Shirt_02", ItemType::Shirt}, {"Pant_02", ItemType::Pant}, {"Glasses_01", ItemType::Glasses}, {"Necklace_03", ItemType::Necklace}},
    {{"Mask_01", ItemType::Mask}, {"Mask_03", ItemType::Mask}, {"Earring_01", ItemType::Earring}, {"HairClip_04", ItemType::HairClip},
     {"Belt_01", ItemType::Belt}, {"Jacket_01", ItemType::Jacket}, {"Bag_01", ItemType::Bag}, {"Suit_02", ItemType::Suit}},
    {{"Hair_04", ItemType::Hair}, {"Shirt_08", ItemType::Shirt}, {"Pant_08", ItemType::Pant}, {"Glove_01", ItemType::Glove},
     {"Bracelet_03", ItemType::Bracelet}, {"Socks_01", ItemType::Socks}, {"Cravat_01", ItemType::Cravat}, {"Item_01", ItemType::Item}},
};

GameObject& BuildItemBook(Transform* parent) {
    auto& root = GameObject::Create(kItemBookTemplate, parent);
    auto& book = root.AddComponent<DiaryController2>();
    // The same flag that MakeItem binds to each item's isSwipePage, so book and items share one
    // swipe state.
    book.isSwipe._variable = SwipeFlag();
    for (int p = 0; p < 4; ++p) {
        auto& page = GameObject::Create("Page " + std::to_string(p), &root.transform());
        // All pages start hidden; the book gets them in order through its pages list.
        page.SetActive(false);
        auto& element = page.AddComponent<PageElement>();
        element.bg = MakeSprite("Bg", &page.transform(), engine::Sprite::Load("book_page", {1060, 400}), {}, DiaryController2::kTopOrder - 1)
                         .GetComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 8; ++i) {
            const BookItem& b = kPages[p][i];
            // Four columns from -3.9 to 3.9 and two rows: item 5 is in column 1 of the lower row,
            // at (-1.3, -0.9). Rows are 1.8 apart and columns 2.6, which leaves room around cells
            // of 1.6.
            Vector3 at{-3.9f + 2.6f * static_cast<float>(i % 4), i < 4 ? 0.9f : -0.9f, 0};
            element.items.emplace_back(&MakeItem(b.id, b.type, &page.transform(), at, 1.6f));
        }
        book.pages.emplace_back(&element);
    }
    // The art counts from 1 and the array from 0: tut[0] shows book_hint_1.
    for (int h = 0; h < 3; ++h) {
        auto& hint = MakeSprite("Hint " + std::to_string(h), &root.transform(),
                                engine::Sprite::Load("book_hint_" + std::to_string(h + 1), {420, 70}), {0, 2.4f, 0}, 20);
        hint.SetActive(false);
        book.tut[static_cast<size_t>(h)] = &hint;
    }
    return root;
}

// ---- the make-up kit ----

GameObject& BuildMakeupKit(Transform* parent) {
    auto& root = GameObject::Create(kMakeupKitTemplate, parent);
    auto* kit = &root.transform();
    // The demo finds the lid and the three trays by these names, and WireMakeupKit finds "Face"
    // the same way, so renaming an object here means changing its lookup too.
    auto& lid = MakeSprite("Kit Up", kit, engine::Sprite::Load("kit_lid", {1000, 420}), {0, 2.2f, 0}, 21);
    // A child of the lid, so it travels with it when the lid moves.
    MakeSprite("Lid Shine", &lid.transform(), engine::Sprite::Load("kit_lid_shine", {900, 60}), {0, 1.5f, 0}, 22);
    MakeSprite("Kit Left", kit, engine::Sprite::Load("kit_tray_left", {420, 380}), {-3, 1.2f, 0}, 18);
    MakeSprite("Kit Right", kit, engine::Sprite::Load("kit_tray_right", {420, 380}), {3, 1.2f, 0}, 18);
    MakeSprite("Kit Down", kit, engine::Sprite::Load("kit_tray_down", {1000, 260}), {0, -1.2f, 0}, 18);

    auto& faceObject = GameObject::Create("Face", kit);
    faceObject.transform().localPosition({0, kKitFaceY, 0});
    auto& face = faceObject.AddComponent<DropItemFace>();
    // These two points mirror each other, 0.45 to either side of the middle. They and brushEndPos
    // are written from kKitFaceY and shift when it changes; brushStartPos is a fixed place.
    face.startPos = {0.45f, kKitFaceY - 0.65f, 0};
    face.endPos = {-0.45f, kKitFaceY - 0.65f, 0};
    face.brushStartPos = {3.6f, 6.4f, 0};
    face.brushEndPos = {-0.8f, kKitFaceY + 0.85f, 0};
    // The art counts from 1 but the lists from 0: Mouth_01 is entry 0, matching the Id of the
    // first lipstick, and EyesShadow_01 likewise matches the first swatch.
    for (int i = 1; i <= 4; ++i) {
        face.lipsSprites.push_back(KindSprite("Mouth_0" + std::to_string(i), ItemType::Mouth));
        face.eyeShadowSprites.push_back(KindSprite("EyesShadow_0" + std::to_string(i), ItemType::EyesShadow));
    }
    // Ids run from 0 to 3, as many as there are entries in lipsSprites. The sticks stand 0.6
    // apart, from x = -4.2 to -2.4.
    for (int i = 0; i < 4; ++i) {
        auto& lipstick = MakePiece<LipstickBase>("Lipstick " + std::to_string(i), kit,
                                                 engine::Sprite::Load("lipstick_0" + std::to_string(i + 1), {60, 180}),
                                                 {-4.2f + 0.6f * static_cast<float>(i), 1.2f, 0}, 24);
        lipstick.Id = i;
    }
    auto& brush = MakePiece<Brush>("Brush", kit, engine::Sprite::Load("brush", {60, 240}), {0, 3.2f, 0}, 24);
    // The tip is a separate sprite one order above the brush, so it can be coloured without
    // tinting the handle.
    brush.sp = MakeSprite("Tip", &brush.transform(), engine::Sprite::Load("brush_tip", {50, 50}), {0, 1.1f, 0}, 25)
                   .GetComponent<engine::SpriteRenderer>();
    // Four colours, as many as there are swatches; a fifth swatch would need an entry here and in
    // eyeShadowSprites.
    brush.colors = {engine::Color(0.85f, 0.35f, 0.55f, 1), engine::Color(0.45f, 0.35f, 0.8f, 1),
                    engine::Color(0.3f, 0.6f, 0.75f, 1), engine::Color(0.85f, 0.6f, 0.3f, 1)};
    face.brush = &brush;
    for (int i = 0; i < 4; ++i) {
        // Two by two: swatch 3 is in the right column of the lower row, at x = 2.1 + 1.2 = 3.3 and
        // y = 0.6.
        auto& swatch = MakePiece<EyesShadowColor>("Swatch " + std::to_string(i), kit,
                                                  engine::Sprite::Load("eyeshadow_0" + std::to_string(i + 1), {100, 100}),
                                                  {2.1f + 0.6f * static_cast<float>(i % 2) * 2, i < 2 ? 1.8f : 0.6f, 0}, 24);
        swatch.Id = i;
        swatch.isDragable = false;  // tapped, never dragged
    }
    // Lens items of mixed kinds: free, free, coin, reward.
    // In a row between the lipsticks and the swatches, where the bottom tray comes to rest (clear
    // of the banner at the screen's foot).
    for (int i = 1; i <= 4; ++i)
        MakeItem("Len_0" + std::to_string(i), ItemType::Len, kit, {-1.8f + 0.9f * static_cast<float>(i - 1), 1, 0}, 0.8f);
    return root;
}

// ---- the demo scene ----

void BuildDressUpDemo(engine::Scene&) {
    auto& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().position({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = engine::Color(0.98f, 0.9f, 0.93f, 1);

    // Everything except the camera hangs under this object, so the local positions below are also
    // world positions for its direct children.
    auto& stage = GameObject::Create("DressUp Demo");
    auto* characterObject = engine::Instantiate(kMainCharacterTemplate, &stage.transform());
    auto* character = characterObject->GetComponent<MainCharacterController>();
    characterObject->transform().localPosition({0, 2.5f, 0});
    characterObject->transform().localScale({0.65f, 0.65f, 0.65f});
    // The rules get an object of their own on the stage and refer to this one character.
    AddDropRules(GameObject::Create("DressUp", &stage.transform()), *character);

    auto* book = engine::Instantiate(kItemBookTemplate, &stage.transform());
    book->transform().localPosition({0, -7.4f, 0});

    auto* kit = engine::Instantiate(kMakeupKitTemplate, &stage.transform());
    kit->transform().localPosition({0, kKitY, 0});
    // The kit template is built without a character, so its face has no lips or eye shadow to
    // paint until this call.
    WireMakeupKit(*kit, *character);
    kit->SetActive(false);

    auto& demo = stage.AddComponent<DressUpDemo>();
    demo.character = character;
    demo.book = book->GetComponent<DiaryController2>();
    demo.makeupKit = kit;
    demo.isDone._variable = DoneFlag();
    demo.kitPos = {0, kKitY, 0};
    demo.kitUp = kit->transform().Find("Kit Up");
    demo.kitLeft = kit->transform().Find("Kit Left");
    demo.kitRight = kit->transform().Find("Kit Right");
    demo.kitDown = kit->transform().Find("Kit Down");
    // A lens that is not found is skipped, so the list can be shorter than four and the later ones
    // then move up.
    for (int i = 1; i <= 4; ++i)
        if (auto* lens = kit->transform().Find("Len_0" + std::to_string(i)))
            demo.lens.emplace_back(lens->gameObject().GetComponent<ItemBase>());
    // The flag's face in this scene: the character's make-up follows from the done button.
    demo.makeUpCharacterPos = {0, 3.4f - 6.3f * demo.makeUpCharacterScale, 0};

    auto& done = MakeSprite("Done Button", &stage.transform(), engine::Sprite::Load("btn_done_locked", {200, 200}), {4.2f, -2.6f, 0}, 40);
    demo.doneButton = done.GetComponent<engine::SpriteRenderer>();
    demo.doneSprite = engine::Sprite::Load("btn_done", {200, 200});
    // Taken from the renderer, which was built with the locked art, so that the button can return
    // to it after showing doneSprite.
    demo.doneLockedSprite = demo.doneButton->sprite;
    // Two units a side, the button's 200 pixels at 100 per unit.
    done.AddComponent<engine::BoxCollider2D>().size = {2, 2};
    done.AddComponent<Tolvo::Runtime::ColliderBtn>().onClick.AddListener(engine::Action(&demo, [d = &demo] { d->OnDone(); }));
}

}  // namespace

// Returns the new component so that the caller can set more on it. The character is kept by
// pointer, and its slots must already exist, since they are looked up once, here.
DropItemBase& AddDropRules(GameObject& stage, MainCharacterController& character) {
    auto& drop = stage.AddComponent<DropItemBase>();
    drop.mainCharacter = &character;
    drop.isDone._variable = DoneFlag();
    // Points at the slot's own sprite object, not at a copy. Without such a slot the field is
    // simply left as it was; the shirt is treated the same way.
    if (auto* pant = character.Body(ItemType::Pant); pant && pant->ItemSp) drop.pantDefault = &pant->ItemSp->gameObject();
    if (auto* shirt = character.Body(ItemType::Shirt); shirt && shirt->ItemSp) drop.shirtDefault = &shirt->ItemSp->gameObject();
    return drop;
}

// Joins a kit to the character whose face it paints. Call it once for each pair, as every call
// adds another two overlay sprites to the character. A kit without a "Face" is left unchanged.
void WireMakeupKit(GameObject& kit, MainCharacterController& character) {
    auto* faceObject = kit.transform().Find("Face");
    auto* face = faceObject ? faceObject->gameObject().GetComponent<DropItemFace>() : nullptr;
    if (!face) return;
    // Makes an empty overlay as a child of the slot's sprite, so it shares its place and follows
    // its movement. A missing slot or sprite gives null.
    auto over = [](BodyBase* slot, const char* name) -> engine::SpriteRenderer* {
        if (!slot || !slot->ItemSp) return nullptr;
        auto& temp = MakeSprite(name, &slot->ItemSp->transform(), nullptr, {}, 2);
        auto* r = temp.GetComponent<engine::SpriteRenderer>();
        // Only the alpha is cleared, so the overlay stays invisible until its alpha is raised.
        r->color.a = 0;
        return r;
    };
    auto* mouth = character.Body(ItemType::Mouth);
    auto* shadow = character.Body(ItemType::EyesShadow);
    // The character's real renderers, with the overlays set beside them below. Any of the four can
    // be null if the character lacks the slot.
    face->lips = mouth ? mouth->ItemSp.get() : nullptr;
    face->eyesShadow = shadow ? shadow->ItemSp.get() : nullptr;
    face->lipsTemp = over(mouth, "Lips Temp");
    face->eyesShadowTemp = over(shadow, "Eyes Shadow Temp");
}

void RegisterDressup() {
    // Written by the drop rules on every check; not saved.
    engine::Resources::RegisterAsset<BoolVariable>(kDressUpDoneFlag, [](BoolVariable& v) { v._value = false; });
    // Registers the builder functions under the same constants that the demo passes to
    // Instantiate.
    engine::Resources::RegisterTemplate(kMainCharacterTemplate, BuildMainCharacter);
    engine::Resources::RegisterTemplate(kItemBookTemplate, BuildItemBook);
    engine::Resources::RegisterTemplate(kMakeupKitTemplate, BuildMakeupKit);
    engine::SceneManager::Register(kDressUpDemoScene, BuildDressUpDemo);
}

}  // namespace content
