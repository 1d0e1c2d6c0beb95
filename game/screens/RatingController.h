#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/review/ReviewManager.h"

// The rating popup (scene "Rating"): five stars; more than three start the store's in-app review,
// and only a review that launched marks the player as having rated.
class RatingController : public engine::Behaviour {
public:
    engine::SpritePtr starRate;
    engine::SpritePtr starUnRate;
    engine::Ref<engine::Button> later;
    engine::Ref<engine::Button> submit;
    std::vector<engine::Ref<engine::Image>> imageRate;  // the stars, in order
    int rate = 0;
    std::unique_ptr<services::ReviewManager> _reviewManager;
    services::PlayReviewInfo _playReviewInfo;
    bool isActive = false;

    // Lights the first `_rate` stars and offers the submit button.
    void Rate(int _rate);
    void Submit();
    // Closes once.
    engine::Task<> Hide();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLaterPressed();
    engine::Routine RequestReview();
    engine::RoutineHandle review_;
};
