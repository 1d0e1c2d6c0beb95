#include "game/presentation/SetupUiCanvas.h"

#include "engine/render/Camera.h"

void SetupUiCanvas::Awake() {
    canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->worldCamera = engine::Camera::main();
    // Placed in front of the camera now, so world positions read below it are right at once.
    canvas->UpdateRootPlacement();
}
