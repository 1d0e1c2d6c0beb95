#include "content/presentation/PresentationBuilders.h"
#include "content/presentation/PresentationContent.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/presentation/AnimationSkeletonController.h"
#include "game/presentation/FocusController.h"
#include "game/presentation/PointerAnimName.h"
#include "game/presentation/TutorialManager.h"
#include "game/presentation/TutorialSettings.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::presentation;
using namespace Okv::Tutorial;

constexpr float kSpinPeriod = 1.2f;  // seconds a turn
constexpr float kFlatSquash = 0.4f;  // the flat arrow lies on the table, seen from above the front

std::shared_ptr<engine::AnimationClip> SpinClip(float tiltY) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->wrapMode = engine::WrapMode::Loop;
    clip->Key("Tilt", AnimatedProperty::ScaleY, {{0, tiltY}, {kSpinPeriod, tiltY}});
    clip->Key("Tilt/Arrow", AnimatedProperty::RotationZ, {{0, 0}, {kSpinPeriod, 360}});
    return clip;
}

// A dark panel of the spotlight, reaching out from its corner or side of the hole.
RectTransform& Panel(const char* name, RectTransform& hole, Vector2 anchor, Vector2 pivot) {
    auto& rt = MakeRect(name, hole, anchor, anchor, pivot, {0, 0});
    AddImage(rt, Color::black(), true);  // the dark part swallows touches; only the hole lets them through
    return rt;
}

FocusController& BuildFocus(RectTransform& canvas) {
    auto& root = MakeStretched("Focus", canvas);
    auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    auto& focus = root.gameObject().AddComponent<FocusController>();

    auto& hole = MakeCentred("Hole", root, {300, 300});
    AddImage(hole, Color::white());
    focus.center = &hole;
    focus.bottomLeft = &Panel("BottomLeft", hole, {0, 0}, {1, 1});
    focus.bottomRight = &Panel("BottomRight", hole, {1, 0}, {0, 1});
    focus.topRight = &Panel("TopRight", hole, {1, 1}, {0, 0});
    focus.topLeft = &Panel("TopLeft", hole, {0, 1}, {1, 0});
    focus.left = &Panel("Left", hole, {0, 0.5f}, {1, 0.5f});
    focus.right = &Panel("Right", hole, {1, 0.5f}, {0, 0.5f});
    focus.top = &Panel("Top", hole, {0.5f, 1}, {0.5f, 0});
    focus.bottom = &Panel("Bottom", hole, {0.5f, 0}, {0.5f, 1});
    focus.focusSp = {engine::Sprite::Load("tutorial_focus_frame"), engine::Sprite::Load("tutorial_focus_circle")};

    auto& block = MakeStretched("Block panel", root);
    AddImage(block, Color::clear(), true);
    block.gameObject().SetActive(false);
    focus.blockPanel = &block.gameObject();
    focus.canvasGroup = &group;
    focus.parentCanvas = &canvas;
    return focus;
}

// A trail of soft dots left behind the moving hand.
engine::ParticleSystem& BuildTrail(engine::Transform& parent) {
    auto& go = GameObject::Create("Trail", &parent);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.duration = 1;
    ps.main.startLifetime = 0.45f;
    ps.main.startSpeed = 0;
    ps.main.startSize = {0.25f, 0.4f};
    ps.main.startColor = Color(1, 0.95f, 0.6f, 0.9f);
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps.main.maxParticles = 60;
    ps.emission.rateOverTime = 45;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Point;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = Color(1, 1, 1, 0);
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 0.3f;
    go.AddComponent<engine::ParticleSystemRenderer>().sprite = engine::Sprite::Load("particle_soft");
    return ps;
}

GameObject& BuildTutorialCanvas(engine::Transform* parent) {
    auto& root = GameObject::Create<RectTransform>("Tutorial Canvas", parent);
    auto& canvasRect = Rect(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0;

    FocusController& focus = BuildFocus(canvasRect);

    // The hand: its origin is the fingertip; child 0 is the skeleton that draws it.
    auto& pointer = MakeCentred("Pointer", canvasRect, {0, 0});
    auto& handRect = MakeCentred("Hand", pointer, {0, 0});
    auto& skeleton = handRect.gameObject().AddComponent<engine::SkeletonGraphic>();
    skeleton.skeletonDataName = "tutorial_hand";
    auto& wrapper = handRect.gameObject().AddComponent<Okv::Animation::AnimationSkeletonController>();
    auto& particles = GameObject::Create("Particles", &pointer);
    BuildTrail(particles.transform());

    auto& spin = MakeCentred("Spin arrow", canvasRect, {300, 300});
    auto& spinAnimation = spin.gameObject().AddComponent<engine::Animation>();
    spinAnimation.playAutomatically = false;
    spinAnimation.AddClip(SpinClip(1), "SpinArrow");
    spinAnimation.AddClip(SpinClip(kFlatSquash), "SpinArrowFlat");
    auto& tilt = MakeCentred("Tilt", spin, {300, 300});
    auto& arrow = MakeCentred("Arrow", tilt, {300, 300});
    auto& arrowImage = AddImage(arrow, Color::white());
    arrowImage.sprite = engine::Sprite::Load("tutorial_spin_arrow");

    auto& names = root.AddComponent<PointerAnimName>();
    names.idle.animName = "point";
    names.hold.animName = "hold";
    names.click.animName = "tap";

    auto& manager = root.AddComponent<TutorialManager>();
    manager.pointerTrans = &pointer;
    manager.parTrans = &particles.transform();
    manager.pointerAnim = &wrapper;
    manager.animName = &names;
    manager.spinArrowTrans = &spin;
    manager.spinAnimation = &spinAnimation;
    manager.arrowImage = {&arrowImage};
    manager.focusController = &focus;
    return root;
}

}  // namespace

void RegisterTutorial() {
    engine::Resources::RegisterAsset<TutorialSettings>(TutorialSettings::AssetName, [](TutorialSettings& s) {
        s.sortingLayer = "Tutorial";
        s.orderInLayer = 0;
        s.referenceResolution = {1080, 1920};
        s.delayStartTime = 3;
        s.noReactTime = 5;
        s.pointerScale = 1;
        s.pointerVelocity = 7;
        s.planeDis = 10;
        s.focusExpand = 50;
        s.focusAlpha = 0.66f;
    });
    engine::Resources::RegisterTemplate("Tutorial Canvas", BuildTutorialCanvas);
}

}  // namespace content
