#include "game/screens/RatingController.h"

#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"

void RatingController::Awake() { _reviewManager = std::make_unique<services::ReviewManager>(); }

void RatingController::Start() {
    if (later) later->onClick.AddListener(engine::Delegate<void()>(this, &RatingController::OnLaterPressed));
    if (submit) submit->onClick.AddListener(engine::Delegate<void()>(this, &RatingController::Submit));
}

void RatingController::Rate(int _rate) {
    rate = _rate;
    for (size_t i = 0; i < imageRate.size(); ++i)
        if (imageRate[i]) imageRate[i]->sprite = static_cast<int>(i) < rate ? starRate : starUnRate;
    if (later) later->gameObject().SetActive(false);
    if (submit) submit->gameObject().SetActive(true);
}

void RatingController::Submit() {
    // One review at a time: a second press while the store answers starts no second flow.
    if (IsRunning(review_)) return;
    if (rate > 3) review_ = StartCoroutine(RequestReview());
    else Hide().Forget();
}

void RatingController::OnLaterPressed() { Hide().Forget(); }

engine::Routine RatingController::RequestReview() {
    services::ReviewRequestOperation request = _reviewManager->RequestReviewFlow();
    co_await request;
    if (request.Error() != services::ReviewErrorCode::NoError) {
        Hide().Forget();
        co_return;
    }
    _playReviewInfo = request.GetResult();
    services::ReviewLaunchOperation launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await launch;
    _playReviewInfo = services::PlayReviewInfo();
    if (launch.Error() == services::ReviewErrorCode::NoError)
        Okv::BinaryData::DataManager::Instance().LocalData().UserData().IsRating = rate > 3;
    Hide().Forget();
}

engine::Task<> RatingController::Hide() {
    if (isActive) co_return;
    isActive = true;
    co_await SceneManagerWrapper::Close(SceneConst::RatingScene);
}
