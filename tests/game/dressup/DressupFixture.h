#pragma once
// A small dress-up stage: a camera, the character with its 27 slots, the drop rules, a book page
// far below the body and outfit items built as the book builds them, with their own catalogs.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/data/DataManager.h"
#include "game/dressup/DropItemBase.h"
#include "game/dressup/ItemBase.h"
#include "game/dressup/MainCharacterController.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/EventManager.h"
#include "tests/game/data/AddressableWrapperFixture.h"

namespace dressuptest {

using engine::Vector2;
using engine::Vector3;

inline Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

// Counts payload-less bus events.
struct BusCount {
    std::vector<std::pair<GameEvents, engine::Delegate<void()>>> handlers;
    std::vector<std::string> lines;
    ~BusCount() {
        for (auto& [e, h] : handlers) EventManager::UnRegisterEvent(e, h);
    }
    void Watch(GameEvents e) {
        handlers.emplace_back(e, engine::Delegate<void()>(this, [this, e] { lines.push_back(std::string(engine::ToText(e))); }));
        EventManager::RegisterEvent(e, handlers.back().second);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& l : lines) n += l == name;
        return n;
    }
};

// Counts the releases that reach the drop rules while it lives.
struct DropCounter {
    int checks = 0;
    engine::Delegate<void(ItemBase*)> handler{this, &DropCounter::On};
    DropCounter() { DropItemBase::OnDragItem.Add(handler); }
    ~DropCounter() { DropItemBase::OnDragItem.Remove(handler); }
    DropCounter(const DropCounter&) = delete;
    void On(ItemBase*) { ++checks; }
};

// Slot positions (the kinds' EndPos) used by the catalogs below.
inline Vector3 SlotPos(ItemType t) {
    switch (t) {
        case ItemType::Pant: return {0, 1.655f, 0};
        case ItemType::Shirt: return {0, 3.699f, 0};
        case ItemType::Suit: return {0, 2.6f, 0};
        case ItemType::Hair: return {0, 6.4f, 0};
        case ItemType::Mask: return {0, 6.2f, 0};
        case ItemType::Len: return {0, 6.5f, 0};
        case ItemType::Mouth: return {0, 6.0f, 0};
        case ItemType::EyesShadow: return {0, 6.6f, 0};
        default: return {0, 4, 0};
    }
}

class DressupTest : public CatalogTest {
protected:
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    MainCharacterController* character = nullptr;
    DropItemBase* drop = nullptr;
    engine::Transform* page = nullptr;
    engine::Ref<Tolvo::SOArchitecture::BoolVariable> swipe;
    engine::Ref<Tolvo::SOArchitecture::BoolVariable> done;

    void SetUp() override {
        CatalogTest::SetUp();
        WriteCatalogs();
        auto& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        swipe = &engine::Resources::CreateInstance<Tolvo::SOArchitecture::BoolVariable>();
        swipe->Value(true);
        done = &engine::Resources::CreateInstance<Tolvo::SOArchitecture::BoolVariable>();
        BuildCharacter();
        auto& stage = world.CreateObject("DressUp");
        stage.SetActive(false);
        drop = &stage.AddComponent<DropItemBase>();
        drop->mainCharacter = character;
        drop->isDone._variable = done;
        drop->pantDefault = &Slot(ItemType::Pant).ItemSp->gameObject();
        drop->shirtDefault = &Slot(ItemType::Shirt).ItemSp->gameObject();
        stage.SetActive(true);
        page = &world.CreateObject("Page").transform();
        page->position({0, -8, 0});
        world.Step();
        character->ResetBodyDefault();
    }

    // Rows: <kind>_01 free, <kind>_02 coin 200, <kind>_03 reward, <kind>_04 free, for the kinds the tests use.
    void WriteCatalogs() {
        for (auto t : {ItemType::Pant, ItemType::Shirt, ItemType::Suit, ItemType::Hair, ItemType::Mask, ItemType::Len}) {
            std::string kind(ToString(t));
            auto p = SlotPos(t);
            std::string pos = "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", 0]";
            std::string rows;
            const char* ads[] = {"Free", "Coin", "Reward", "Free"};
            for (int i = 1; i <= 4; ++i) {
                if (i > 1) rows += ",";
                rows += R"({"Id": ")" + kind + "_0" + std::to_string(i) + R"(", "OrderInLayer": 5, "Price": )" +
                        (i == 2 ? "200" : "0") + R"(, "EndPos": )" + pos + R"(, "BehaidEndPos": [0, -0.5, 0], "AdsType": ")" +
                        ads[i - 1] + R"(", "Type": )" + std::to_string(static_cast<int>(t)) + "}";
            }
            Write("Outfits/OutfitStats " + kind, R"({"Outfits": [)" + rows + "]}");
        }
    }

    void BuildCharacter() {
        auto S = [](const std::string& n) { return engine::Sprite::Placeholder(n, {100, 100}); };
        auto three = [&](const std::string& stem) {
            return std::vector<engine::SpritePtr>{S(stem + "_default_0"), S(stem + "_default_1"), S(stem + "_default_2")};
        };
        root = &world.CreateObject("Main Character");
        root->SetActive(false);
        auto& c = root->AddComponent<MainCharacterController>();
        for (int i = 0; i < kItemTypeCount; ++i) {
            auto type = static_cast<ItemType>(i);
            auto& slot = world.CreateObject(std::string(ToString(type)), &root->transform());
            auto& body = slot.AddComponent<BodyBase>();
            body.ItemType = type;
            auto& sp = world.CreateObject("ItemSp", &slot.transform());
            sp.transform().localPosition(SlotPos(type));
            body.ItemSp = &sp.AddComponent<engine::SpriteRenderer>();
            auto& behind = world.CreateObject("ItemSpBehaid", &sp.transform());
            body.ItemSpBehaid = &behind.AddComponent<engine::SpriteRenderer>();
            body.ItemSpBehaid->sortingOrder = -1;
            c.bodys.emplace_back(&body);
        }
        c.skins = three("Skin");
        c.mouthDefaults = three("Mouth");
        c.lendDefaults = three("Len");
        c.mascaraDefaults = three("Mascara");
        c.eyeBrowDefaults = three("EyeBrow");
        c.eyeDefaults = three("Eyes");
        c.hairDefaults = three("Hair");
        c.pantDefaults = three("Pant");
        c.shirtDefaults = three("Shirt");
        c.hairDefaultPos = {0, 6.4f, 0};
        character = &c;
        root->SetActive(true);
    }

    BodyBase& Slot(ItemType t) { return *character->bodys[static_cast<size_t>(t)]; }

    // An item as the book holds it: sprite = id, child 0 behind part, child 1 ad badge, child 2 coin
    // badge (sprite, price text). Registered as a shown page registers it.
    ItemBase& MakeItem(const std::string& id, ItemType type, Vector3 onPage = {}, bool registerNow = true,
                       engine::Transform* parent = nullptr) {
        auto& go = world.CreateObject(id, parent ? parent : page);
        go.SetActive(false);
        go.transform().localPosition(onPage);
        go.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Placeholder(id, {100, 100});
        go.AddComponent<engine::PolygonCollider2D>();
        auto& trigger = go.AddComponent<engine::EventTrigger>();
        auto& behind = world.CreateObject("Behind", &go.transform());
        behind.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Placeholder(id + "_behind", {100, 100});
        behind.AddComponent<engine::PolygonCollider2D>();
        auto& ad = world.CreateObject("Ads", &go.transform());
        ad.AddComponent<engine::SpriteRenderer>();
        auto& coin = world.CreateObject("Coin", &go.transform());
        world.CreateObject("Badge", &coin.transform()).AddComponent<engine::SpriteRenderer>();
        world.CreateObject("Price", &coin.transform()).AddComponent<engine::TextRenderer>();
        auto& item = go.AddComponent<ItemBase>();
        item.Type = type;
        item.eventTrigger = &trigger;
        item.Behind = &behind.transform();
        item.isSwipePage._variable = swipe;
        go.SetActive(true);
        if (registerNow) item.RegisterEvent();
        if (go.activeInHierarchy()) world.RunUntil([&] { return item.IsSetUp(); }, 10);
        return item;
    }

    Vector2 Screen(Vector3 at) {
        auto p = camera->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    void Press(Vector3 at) {
        engine::Input::SimulatePointerDown(Screen(at));
        world.Step();
    }
    void MoveTo(Vector3 at) {
        engine::Input::SimulatePointerMove(Screen(at));
        world.Step();
    }
    void Release(Vector3 at) {
        engine::Input::SimulatePointerUp(Screen(at));
        world.Step();
    }
    // Press on `from`, move in steps to `to`, release there; then let the tweens end.
    void DragTo(Vector3 from, Vector3 to, double settle = 0.5) {
        Press(from);
        for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4.f));
        Release(to);
        world.RunSeconds(settle);
    }
    void Tap(Vector3 at) {
        Press(at);
        Release(at);
    }
    // Drags the item from where it is onto its slot.
    void Wear(ItemBase& item) {
        DragTo(item.transform().position(), Slot(item.Type).ItemSp->transform().position());
    }
    bool Worn(ItemBase& item) { return Slot(item.Type).IsActive && Slot(item.Type).ItemBase.get() == &item && item.IsUse; }
    std::string Record(ItemType t) { return Save().ItemStatsData().TempItemStats[static_cast<size_t>(t)]; }
};

}  // namespace dressuptest
