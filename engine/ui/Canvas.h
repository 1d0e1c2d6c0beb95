#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree: it draws every graphic below it (in hierarchy order, each over the
// ones before) and its graphics take pointer events before sprites do.
// - ScreenSpaceOverlay: the canvas's space is the screen, in pixels from the bottom-left; it is
//   drawn over every camera.
// - ScreenSpaceCamera: the canvas stands `planeDistance` in front of `worldCamera`, scaled so
//   that it covers the camera's view; its space is world space, so its positions compare with
//   sprites', and it sorts among them by its sorting layer and order. Without a camera it acts
//   as an overlay.
// - WorldSpace: placed by its own transform, drawn by every camera that sees its layer.
// A canvas below another is part of that one, except that with `overrideSorting` it draws (and
// is hit) with its own sorting layer and order. The canvas's object needs a RectTransform.
class Canvas : public Behaviour, public DrawSource {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    int sortingOrder = 0;
    float referencePixelsPerUnit = 100;
    bool pixelPerfect = false;

    std::string sortingLayerName() const;
    void sortingLayerName(const std::string& name);  // unknown names fall back to "Default"
    int sortingLayerID() const { return sortingLayerID_; }
    void sortingLayerID(int id);

    // Canvas units to screen pixels; set by a CanvasScaler on the same object when there is one.
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float f);

    bool isRootCanvas() const;
    // The outermost enabled canvas of this one's parents (itself when it has none).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera that sees this canvas's pointer events: null for overlay space.
    const Camera* eventCamera() const;
    bool isOverlay() const;
    // Sorting that this canvas's graphics draw with (inherited from the parent canvas unless
    // this one overrides).
    int effectiveSortingLayerID() const;
    int effectiveSortingOrder() const;
    // Size of the area the root canvas covers, in pixels.
    Rect pixelRect() const;

    // Places every root canvas for the current screen and cameras.
    static void ForceUpdateCanvases();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    // UI hits at a screen point over every canvas, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

    void Collect(DrawList& list, const DrawView& view) override;

    // Places this canvas when it is a root in a screen space (done every frame).
    void UpdateRootPlacement();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    bool DrawsIn(const DrawView& view) const;
    int sortingLayerID_ = 0;
    float scaleFactor_ = 1;
    bool registered_ = false;
    bool warnedNoRect_ = false;
};

}  // namespace engine
