/*
 * Builds the claw machine minigame as a canvas of its own and wires its pieces into
 * MinigameState15. Small helpers make centred images, labels and buttons; BuildClawMachine places
 * them in canvas units from the centre. Siblings created later draw in front, so the order of the
 * calls is also the layering, from the machine at the back to the replay box on top.
 */
#include <string>

#include "content/chapters/minigames/MinigameContent.h"
#include "content/presentation/PresentationBuilders.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/chapters/minigames/MinigameState15.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::presentation;

namespace {

// The same size goes to the rect and to the sprite, so the picture is not stretched. Raycasts are
// off by default, which keeps decoration from catching taps meant for a button.
engine::Image& MakeImage(const std::string& name, RectTransform& parent, const std::string& sprite, Vector2 size,
                         Vector2 pos, bool raycast = false) {
    auto& rt = MakeCentred(name, parent, size, pos);
    auto& image = AddImage(rt, Color::white(), raycast);
    image.sprite = engine::Sprite::Load(sprite, size);
    return image;
}

engine::Text& MakeLabel(const std::string& name, RectTransform& parent, const std::string& text, int size, Vector2 box,
                        Vector2 pos) {
    auto& rt = MakeCentred(name, parent, box, pos);
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A label can lie on a button, as REPLAY does, and must let the tap through to it.
    label.raycastTarget = false;
    return label;
}

engine::Button& MakeButton(const std::string& name, RectTransform& parent, const std::string& sprite, Vector2 size,
                           Vector2 pos) {
    // The image has to be a raycast target, since it is what the button is pressed through.
    auto& image = MakeImage(name, parent, sprite, size, pos, true);
    return image.gameObject().AddComponent<engine::Button>();
}

}  // namespace

engine::GameObject& BuildClawMachine(engine::Transform* parent) {
    auto& go = GameObject::Create<RectTransform>("claw machine", parent);
    auto& canvas = go.AddComponent<engine::Canvas>();
    // The minigame puts it in front of the main camera at plane distance 20 on its first frame.
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = 40;
    // Matching 0 scales by width alone: the layout keeps its width in units on each screen, while
    // the visible height varies.
    go.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0;
    auto& game = go.AddComponent<MinigameState15>();
    game.canvas = &canvas;
    auto& root = Rect(go);

    MakeImage("machine", root, "ch15_claw_machine", {1000, 1560}, {0, 60});
    game.text = &MakeLabel("prize box", root, "PRIZE BOX: 2", 56, {700, 90}, {0, 770});

    // The heap: the claw comes down to y 200 of the canvas, so a toy within 100 units of it is in
    // reach when the carriage stands over it.
    auto& heap = MakeCentred("toys", root, {900, 300}, {0, 0});
    // The heap is centred on the canvas, so these are canvas positions as well. Five toys lie
    // within 15 units of y 200; the last, at y 100, is a full 100 below and so at the very edge of
    // reach. The loop's 6 and the numbered sprites have to match this list.
    const Vector2 toyAt[6] = {{-290, 185}, {-150, 215}, {-10, 190}, {130, 210}, {270, 185}, {60, 100}};
    for (int i = 0; i < 6; ++i) {
        auto& toy = MakeImage("toy " + std::to_string(i), heap, "ch15_toy_" + std::to_string(i), {130, 130}, toyAt[i]);
        game.toys.emplace_back(&toy.transform());
    }

    // Carriage, cable and claw: the claw hangs 90 below the carriage and has no children of its own.
    auto& carriage = MakeImage("tool", root, "ch15_carriage", {180, 60}, {-300, 600});
    // The carriage starts at x -300, almost over toy 0: a claw lowered to (-300, 200) is about 18
    // units from that toy at (-290, 185).
    game.tool = &carriage.transform();
    // The pivot is at the top edge, so a change of height lengthens the cable downwards from the
    // carriage.
    auto& cableRect = MakeRect("tool1", *carriage.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {16, 130}, {0, 0});
    AddImage(cableRect, Color(0.35f, 0.35f, 0.4f, 1));
    game.tool1 = &cableRect;
    // Being a child of the carriage, the claw travels with it. It starts at canvas y 510, so
    // reaching y 200 takes a drop of 310.
    auto& claw = MakeImage("tool2", *carriage.rectTransform(), "ch15_claw", {150, 110}, {0, -90});
    game.tool2 = &claw.transform();

    auto& tray = MakeImage("prize tray", root, "ch15_prize_tray", {260, 160}, {-330, -260});
    game.tempItem = &tray.transform();

    // The pivot is at the foot, so turning the stick tilts it about its base.
    auto& stick = MakeRect("joyStick", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {50, 190}, {-250, -560});
    AddImage(stick, Color(0.85f, 0.2f, 0.3f, 1));
    game.joyStick = &stick;
    game.pick = &MakeButton("pick", root, "ch15_btn_pick", {280, 170}, {220, -470});
    // Below the screen's coin panel, which takes the top right corner down to 180 units.
    game.close = &MakeButton("close", root, "btn_close", {120, 120}, {430, 700});

    // Created last to cover the machine, and switched off below with everything in it.
    auto& box = MakeImage("rePlayBox", root, "ch15_replay_panel", {640, 360}, {0, -60});
    auto& replay = MakeButton("rePlay", *box.rectTransform(), "ch15_btn_replay", {380, 150}, {0, -40});
    MakeLabel("label", Rect(replay.gameObject()), "REPLAY", 52, {360, 140}, {0, 0});
    // The badge has its own switch and stays hidden even when the box is shown.
    MakeImage("ad badge", Rect(replay.gameObject()), "ch15_ad_badge", {90, 60}, {170, 60}).gameObject().SetActive(false);
    game.rePlay = &replay;
    game.rePlayBox = &box.transform();
    box.gameObject().SetActive(false);
    return go;
}

}  // namespace content
