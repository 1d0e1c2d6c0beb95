#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BaseReference.h"

namespace Tolvo::UI {

// Keeps a canvas panel inside the device's safe area, clear of a top or bottom banner and of
// world-space limits at the top and bottom. It checks every frame and sets the panel's anchors
// only when something changed.
class UISafeArea : public engine::Behaviour {
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

    static inline SimDevice Sim = SimDevice::None;  // editor only

    // Safe areas as fractions of the screen: [0] portrait, [1] landscape.
    static inline const engine::Rect NSA_iPhoneX[2] = {
        {0.f, 102.f / 2436.f, 1.f, 2202.f / 2436.f}, {132.f / 2436.f, 63.f / 1125.f, 2172.f / 2436.f, 1062.f / 1125.f}};
    static inline const engine::Rect NSA_iPhoneXsMax[2] = {
        {0.f, 102.f / 2688.f, 1.f, 2454.f / 2688.f}, {132.f / 2688.f, 63.f / 1242.f, 2424.f / 2688.f, 1179.f / 1242.f}};
    static inline const engine::Rect NSA_Pixel3XL_LSL[2] = {{0.f, 0.f, 1.f, 2789.f / 2960.f}, {0.f, 0.f, 2789.f / 2960.f, 1.f}};
    static inline const engine::Rect NSA_Pixel3XL_LSR[2] = {{0.f, 0.f, 1.f, 2789.f / 2960.f},
                                                            {171.f / 2960.f, 0.f, 2789.f / 2960.f, 1.f}};

    engine::Ref<engine::RectTransform> _panel;  // own
    engine::Rect _lastSafeArea{0, 0, 0, 0};
    int _lastScreenSize[2] = {0, 0};
    engine::ScreenOrientation _lastOrientation = engine::ScreenOrientation::AutoRotation;
    bool conformX = true;
    bool conformY = true;
    bool logging = false;
    bool bannerTop = false;
    bool bannerBottom = true;
    SOArchitecture::Vector2Reference bannerSize;  // screen pixels, written by the banners
    engine::Vector2 _lastBannerSize;
    engine::Vector2 _currentBannerSize;
    float _lastWorldSpaceTopSize = 1;
    float _currentWorldSpaceTopSize = 1;
    float _lastWorldSpaceBottomSize = 0;
    float _currentWorldSpaceBottomSize = 0;

    // Reads the banner size again (content binds it to the size's change).
    void OnBannerSizeChanged();
    // Keeps the panel below / above the height of a world-space object, seen by the main camera.
    void AlignToWorldSpaceTopTrans(engine::Transform* t);
    void AlignToWorldSpaceBottomTrans(engine::Transform* t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);
    bool ViewportHeightOf(engine::Transform* t, float& out) const;
};

}  // namespace Tolvo::UI
