/*
 * Builds the room picker as one screen canvas with a title, a close button and a grid of six room
 * buttons, and registers it together with the room scenes. The controller sits on the canvas
 * itself and is handed its buttons as they are built. A tap goes back to it through OpenRoom with
 * the room's zero-based id, while the label and the unlock level count from one.
 */
#include "content/designhouse/DesignHouseContent.h"
#include "content/screens/ScreensBuilders.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/designhouse/DesignHouseController.h"
#include "game/designhouse/SelectRoomBtn.h"
#include "game/foundation/SceneConst.h"

namespace content {

// Defined in RoomScenes.cpp; the shared header declares only RegisterDesignHouse, so this line
// must keep matching that definition.
void RegisterRoomScenes();

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace content::screens;

// Over the game screen and its popups, under the rooms.
constexpr int kDesignHouseOrder = 95;  // over the game screen's overlay
// The same count as the loop in RegisterRoomScenes; change both together.
constexpr int kRooms = 6;

SelectRoomBtn& BuildRoomButton(RectTransform& parent, DesignHouseController& controller, int id, Vector2 pos) {
    const Vector2 size{440, 440};
    auto& button = MakeSpriteButton("Room " + std::to_string(id), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos,
                                    "DesignHouse_Room" + std::to_string(id));
    // id is captured by value because the parameter is gone by the time the button is tapped.
    button.onClick.AddListener(engine::Delegate<void()>(&controller, [&controller, id] { controller.OpenRoom(id); }));
    auto& rt = Rect(button.gameObject());
    AddText(MakeRect("Name", rt, {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}), "Room " + std::to_string(id + 1), 48, kInk);

    // Created after the name label, so that the dark overlay covers it as well as the picture.
    auto& lock = MakeStretched("Lock", rt);
    AddImage(lock, Color(0.1f, 0.06f, 0.12f, 0.72f));
    MakePicture("Padlock", lock, {150, 150}, {0, 50}, "icon_lock");
    auto& room = button.gameObject().AddComponent<SelectRoomBtn>();
    room.IdUnlock = id + 1;  // room i opens with chapter i, the player's level i + 1
    room.iconLock = &lock.gameObject();
    room.text = &AddText(MakeCentred("Text", lock, {430, 80}, {0, -100}), "", 34, Color::white());
    room.button = &button;
    return room;
}

void BuildDesignHouse(engine::Scene&) {
    auto& canvas = MakeScreenCanvas("Design House Canvas", kDesignHouseOrder);
    AddImage(MakeStretched("Background", canvas), Color(0.99f, 0.93f, 0.88f, 1), true);
    AddText(MakeRect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {0, -90}), "Design House", 90, kInk);

    auto& controller = canvas.gameObject().AddComponent<DesignHouseController>();
    controller.close = &MakeSpriteButton("Design House Close", canvas, {1, 1}, {1, 1}, {140, 140}, {-40, -80}, "btn_close");
    auto& grid = MakeCentred("Rooms", canvas, {1000, 1440}, {0, -60});
    for (int i = 0; i < kRooms; ++i) {
        int row = i / 2, column = i % 2;
        // Two columns, three rows: room 3 has row 1 and column 1, so it lands at (240, 0). The
        // step of 480 leaves 40 between buttons of 440.
        Vector2 pos{column == 0 ? -240.f : 240.f, 480 - row * 480.f};
        controller.selectRoomBtns.emplace_back(&BuildRoomButton(grid, controller, i, pos));
    }
}

}  // namespace

void RegisterDesignHouse() {
    engine::SceneManager::Register(SceneConst::DesignHouse, BuildDesignHouse);
    RegisterRoomScenes();
}

}  // namespace content
