#include "services/review/ReviewManager.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/common/AdViews.h"
#include "services/common/EngineBound.h"
#include "services/common/ServiceWorker.h"
#include "services/common/ServicesConfig.h"

namespace services {

namespace {

const char* const kNames[] = {"NoError", "PlayStoreNotFound", "InvalidRequest", "ErrorRequestingFlow",
                              "ErrorLaunchingFlow"};

struct State {
    std::mutex mutex;
    std::vector<ReviewRecord> records;
    std::vector<int> issued;  // review informations not launched yet
    int nextInfo = 1;
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.records.clear();
    s.issued.clear();
    s.nextInfo = 1;
}

ReviewErrorCode Parse(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<ReviewErrorCode>(i);
    engine::Log::WarningF("Review stand-in: unknown error code '{}'; answering ErrorLaunchingFlow.", name);
    return ReviewErrorCode::ErrorLaunchingFlow;
}

void Complete(const std::shared_ptr<ReviewOperation::State>& op, ReviewRecord::Kind kind, ReviewErrorCode error) {
    op->error = error;
    op->done = true;
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.records.push_back({kind, error, engine::Time::unscaledTimeAsDouble()});
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
    auto i = static_cast<size_t>(code);
    return i < std::size(kNames) ? kNames[i] : "ErrorLaunchingFlow";
}

ReviewManager::ReviewManager() { ResetWithEngine(&Reset); }

ReviewRequestOperation ReviewManager::RequestReviewFlow() {
    ResetWithEngine(&Reset);
    auto cfg = ServicesConfig::Section("review");
    ReviewErrorCode error = Parse(ReadString(cfg, "requestError", "NoError", "review"));
    double delay = ReadNumber(cfg, "requestDelay", 0.3, "review");
    auto op = std::make_shared<ReviewOperation::State>();
    ServiceWorker::After(delay, CallbackThread::Main, [op, error] {
        if (error == ReviewErrorCode::NoError) {
            auto& s = TheState();
            std::lock_guard lock(s.mutex);
            op->info = PlayReviewInfo(s.nextInfo++);
            s.issued.push_back(op->info.id());
        }
        Complete(op, ReviewRecord::Kind::Request, error);
    });
    return ReviewRequestOperation(op);
}

ReviewLaunchOperation ReviewManager::LaunchReviewFlow(const PlayReviewInfo& info) {
    ResetWithEngine(&Reset);
    auto cfg = ServicesConfig::Section("review");
    ReviewErrorCode error = Parse(ReadString(cfg, "launchError", "NoError", "review"));
    double delay = ReadNumber(cfg, "launchDelay", 0.3, "review");
    double show = ReadNumber(cfg, "reviewShow", 3, "review");
    auto op = std::make_shared<ReviewOperation::State>();
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        auto it = std::find(s.issued.begin(), s.issued.end(), info.id());
        if (!info.valid() || it == s.issued.end()) {
            if (error == ReviewErrorCode::NoError) error = ReviewErrorCode::InvalidRequest;
        } else {
            s.issued.erase(it);
        }
    }
    if (error != ReviewErrorCode::NoError) {
        ServiceWorker::After(delay, CallbackThread::Main,
                             [op, error] { Complete(op, ReviewRecord::Kind::Launch, error); });
        return ReviewLaunchOperation(op);
    }
    RunOnMainThread([op, show] {
        auto& dialog = PlatformDialog::Open("Enjoying the game?", "Test review: the store's rating sheet", "Close", [op] {
            Complete(op, ReviewRecord::Kind::Launch, ReviewErrorCode::NoError);
        });
        engine::Ref<PlatformDialog> ref = &dialog;
        ServiceWorker::After(show, CallbackThread::Main, [ref] {
            if (ref) ref->Close();
        });
    });
    return ReviewLaunchOperation(op);
}

std::vector<ReviewRecord> ReviewManager::Records() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.records;
}

bool ReviewManager::IsSheetShowing() { return PlatformDialog::Current() != nullptr; }

}  // namespace services
