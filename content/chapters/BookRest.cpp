#include "content/chapters/BookRest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/screens/ScreensContent.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/DressUpStateController.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"

namespace content::chapters {

float BookRest::ItemsBelow() const {
    // From the book's pivot to the lowest edge of any item's picture on any page.
    auto* book = state ? state->diaryController.get() : nullptr;
    if (!book) return 0;
    float lowest = std::numeric_limits<float>::max();
    for (auto* item : book->GetComponentsInChildren<ItemBase>(true))
        if (auto* sprite = item->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
            lowest = std::min(lowest, sprite->bounds().min().y);
    if (lowest == std::numeric_limits<float>::max()) return 0;
    return book->transform().position().y - lowest;
}

float BookRest::SafeBottom() {
    if (!safeArea_) {
        auto* panel = engine::GameObject::Find(kBannerSafeArea);
        safeArea_ = panel ? dynamic_cast<engine::RectTransform*>(&panel->transform()) : nullptr;
    }
    if (!safeArea_) return -std::numeric_limits<float>::max();
    // The panel lies on the camera's canvas, in the world the book lives in.
    return safeArea_->TransformPoint(engine::Vector3(safeArea_->rect().position())).y;
}

float BookRest::RestY() {
    if (!state) return 0;
    if (!ownRest_) ownRest_ = state->diaryEndPos.y;
    if (!itemsBelow_) itemsBelow_ = ItemsBelow();
    return std::max(*ownRest_, SafeBottom() + *itemsBelow_ + margin);
}

void BookRest::OnEnable() {
    if (state) state->diaryEndPos.y = RestY();
}

void BookRest::LateUpdate() {
    if (!state) return;
    const float was = state->diaryEndPos.y;
    const float now = RestY();
    if (std::fabs(now - was) < 1e-4f) return;
    state->diaryEndPos.y = now;
    auto* book = state->diaryController.get();
    if (!book) return;
    // Only a book at rest moves: one on its way in or out keeps its own course.
    engine::Vector3 at = book->transform().position();
    if (std::fabs(at.y - was) < 1e-3f) book->transform().position({at.x, now, at.z});
}

}  // namespace content::chapters
