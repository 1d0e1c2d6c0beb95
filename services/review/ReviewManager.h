#pragma once
// The store's in-app review facility, stood in: a manager requests the review flow (an
// asynchronous operation giving the review information or an error code) and launches it with
// that information (an operation giving an error code). The launch shows the store's review
// sheet as a dialog over the app, closed by its button or after "reviewShow" seconds of real
// time; the operation completes when it closes. Both complete on the main thread and can be
// awaited by routines and tasks. Requests and launches are recorded.
//
// The "review" section of the services configuration decides: "requestError" and "launchError"
// (an error code name, "NoError" by default), "requestDelay", "launchDelay" (seconds of real time
// before an answer without the sheet) and "reviewShow".
#include <functional>
#include <memory>
#include <vector>

namespace services {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, ErrorRequestingFlow, ErrorLaunchingFlow };

const char* ToString(ReviewErrorCode code);

// What a request gives: good for one launch.
class PlayReviewInfo {
public:
    PlayReviewInfo() = default;
    explicit PlayReviewInfo(int id) : id_(id) {}
    int id() const { return id_; }
    bool valid() const { return id_ != 0; }

private:
    int id_ = 0;
};

class ReviewOperation {
public:
    struct State {
        bool done = false;
        ReviewErrorCode error = ReviewErrorCode::NoError;
        PlayReviewInfo info;
    };
    ReviewOperation() : state_(std::make_shared<State>()) {}
    explicit ReviewOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool IsDone() const { return state_->done; }
    bool IsSuccessful() const { return state_->done && state_->error == ReviewErrorCode::NoError; }
    ReviewErrorCode Error() const { return state_->error; }
    // For awaiting from routines and tasks.
    std::function<bool()> AwaitCondition() const {
        auto s = state_;
        return [s] { return s->done; };
    }

protected:
    std::shared_ptr<State> state_;
};

class ReviewRequestOperation : public ReviewOperation {
public:
    using ReviewOperation::ReviewOperation;
    // The review information once done without error, else an invalid one.
    PlayReviewInfo GetResult() const { return IsSuccessful() ? state_->info : PlayReviewInfo(); }
};

using ReviewLaunchOperation = ReviewOperation;

struct ReviewRecord {
    enum class Kind { Request, Launch };
    Kind kind = Kind::Request;
    ReviewErrorCode error = ReviewErrorCode::NoError;  // as answered
    double realTime = 0;
};

class ReviewManager {
public:
    ReviewManager();
    ReviewRequestOperation RequestReviewFlow();
    // Each review information launches once; a second launch with it, or one with an invalid
    // information, answers InvalidRequest.
    ReviewLaunchOperation LaunchReviewFlow(const PlayReviewInfo& info);

    // ---- records ----
    static std::vector<ReviewRecord> Records();
    static bool IsSheetShowing();
};

}  // namespace services
