// The tween shortcuts over drawing and UI components. Each tween's target and link is the
// component, so killing a transform's tweens leaves its renderer's running.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool Usable(const Object* o) {
    if (o && !o->IsDestroyed()) return true;
    Log::Error("A tween's target component is missing or destroyed.");
    return false;
}

template <class T, class C, class G, class S>
Tween On(C* target, G get, S set, T end, float duration) {
    if (!Usable(target)) return {};
    return Tweens::To(target, std::move(get), std::move(set), end, duration);
}

template <class C>
Tween ColorOf(C* c, Color to, float duration) {
    return On(c, [c] { return c->color; }, [c](Color v) { c->color = v; }, to, duration);
}

template <class C>
Tween AlphaOf(C* c, float alpha, float duration) {
    return On(c, [c] { return c->color.a; }, [c](float a) { c->color.a = a; }, alpha, duration);
}

}  // namespace

Tween Tweens::ColorTo(SpriteRenderer* r, Color to, float d) { return ColorOf(r, to, d); }
Tween Tweens::Fade(SpriteRenderer* r, float alpha, float d) { return AlphaOf(r, alpha, d); }
Tween Tweens::ColorTo(TextRenderer* r, Color to, float d) { return ColorOf(r, to, d); }
Tween Tweens::Fade(TextRenderer* r, float alpha, float d) { return AlphaOf(r, alpha, d); }
Tween Tweens::ColorTo(Graphic* g, Color to, float d) { return ColorOf(g, to, d); }
Tween Tweens::Fade(Graphic* g, float alpha, float d) { return AlphaOf(g, alpha, d); }

Tween Tweens::FillAmount(Image* image, float to, float d) {
    return On(image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, to, d);
}

Tween Tweens::Fade(CanvasGroup* group, float alpha, float d) {
    return On(group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha, d);
}

Tween Tweens::Typewriter(Text* label, std::string text, float d) {
    if (!Usable(label)) return {};
    bool rich = label->supportRichText;
    Tween t = Typewriter(label, Delegate<void(const std::string&)>(label, [label](const std::string& s) { label->text = s; }),
                         std::move(text), d);
    detail::SetTypewriterRichText(t, rich);
    return t;
}

Tween Tweens::Typewriter(TextRenderer* label, std::string text, float d) {
    if (!Usable(label)) return {};
    Tween t = Typewriter(label, Delegate<void(const std::string&)>(label, [label](const std::string& s) { label->text = s; }),
                         std::move(text), d);
    detail::SetTypewriterRichText(t, false);
    return t;
}

Tween Tweens::SizeDelta(RectTransform* rect, Vector2 to, float d, bool snapping) {
    return On(rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 v) { rect->sizeDelta(v); }, to, d)
        .SetSnapping(snapping);
}

Tween Tweens::SizeDeltaX(RectTransform* rect, float x, float d, bool snapping) {
    return On(
               rect, [rect] { return rect->sizeDelta().x; },
               [rect](float v) {
                   Vector2 s = rect->sizeDelta();
                   s.x = v;
                   rect->sizeDelta(s);
               },
               x, d)
        .SetSnapping(snapping);
}

Tween Tweens::SizeDeltaY(RectTransform* rect, float y, float d, bool snapping) {
    return On(
               rect, [rect] { return rect->sizeDelta().y; },
               [rect](float v) {
                   Vector2 s = rect->sizeDelta();
                   s.y = v;
                   rect->sizeDelta(s);
               },
               y, d)
        .SetSnapping(snapping);
}

Tween Tweens::AnchorPos(RectTransform* rect, Vector2 to, float d, bool snapping) {
    return On(rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 v) { rect->anchoredPosition(v); }, to, d)
        .SetSnapping(snapping);
}

Tween Tweens::AnchorPosX(RectTransform* rect, float x, float d, bool snapping) {
    return On(
               rect, [rect] { return rect->anchoredPosition().x; },
               [rect](float v) {
                   Vector2 p = rect->anchoredPosition();
                   p.x = v;
                   rect->anchoredPosition(p);
               },
               x, d)
        .SetSnapping(snapping);
}

Tween Tweens::AnchorPosY(RectTransform* rect, float y, float d, bool snapping) {
    return On(
               rect, [rect] { return rect->anchoredPosition().y; },
               [rect](float v) {
                   Vector2 p = rect->anchoredPosition();
                   p.y = v;
                   rect->anchoredPosition(p);
               },
               y, d)
        .SetSnapping(snapping);
}

Tween Tweens::OrthoSize(Camera* camera, float to, float d) {
    return On(camera, [camera] { return camera->orthographicSize; }, [camera](float v) { camera->orthographicSize = v; },
              to, d);
}

}  // namespace engine
