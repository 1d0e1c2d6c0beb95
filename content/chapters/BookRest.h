#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

class DressUpStateController;

namespace content::chapters {

// Keeps the item book's resting place above the bottom banner: the lowest edge of the book's items
// stays above the game screen's banner-safe panel, and the book never rests lower than the stage's
// own resting place. A book at rest follows when the banner's size changes.
class BookRest : public engine::Behaviour {
public:
    engine::Ref<DressUpStateController> state;
    float margin = 0.1f;  // world units between the items' lowest edge and the panel

    // The world y at which the book rests now.
    float RestY();

protected:
    // Before the stage's first frame, which sends the book to its resting place.
    void OnEnable() override;
    void LateUpdate() override;

private:
    float SafeBottom();
    float ItemsBelow() const;

    std::optional<float> ownRest_;   // the stage's resting height as content gave it
    std::optional<float> itemsBelow_;
    engine::Ref<engine::RectTransform> safeArea_;
};

}  // namespace content::chapters
