#include "game/foundation/FileLib.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "services/http/HttpClient.h"

namespace Okv::Common {

namespace {

namespace fs = std::filesystem;

// A file operation done on a worker thread; the main thread only looks at it once `done` is set.
struct FileJob {
    std::atomic<bool> done{false};
    bool ok = false;
    bool missing = false;
    std::string error;
    std::string content;
};

bool WriteWhole(const fs::path& full, std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + full.parent_path().string() + ": " + ec.message();
        return false;
    }
    return engine::AtomicFile::Write(full, bytes, &error);
}

void ReadWhole(const fs::path& full, FileJob& job) {
    std::error_code ec;
    if (!fs::exists(full, ec)) {
        job.missing = true;
        return;
    }
    if (auto content = engine::AtomicFile::ReadAll(full, &job.error)) {
        job.content = std::move(*content);
        job.ok = true;
    }
}

// The count of jobs still running off the main thread. Never destroyed: a detached worker may
// still end after the statics are gone.
struct InFlight {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};
InFlight& Jobs() {
    static auto* jobs = new InFlight;
    return *jobs;
}

// Runs `work` on a worker thread; the job state is shared, so a caller that is gone before the
// work ends leaves nothing dangling. Without a thread the work runs here.
template <class F>
std::shared_ptr<FileJob> RunOffThread(F work) {
    auto job = std::make_shared<FileJob>();
    {
        std::lock_guard lock(Jobs().mutex);
        ++Jobs().count;
    }
    auto run = [job, work = std::move(work)]() mutable {
        work(*job);
        job->done.store(true, std::memory_order_release);
        auto& jobs = Jobs();
        {
            std::lock_guard lock(jobs.mutex);
            --jobs.count;
        }
        jobs.ended.notify_all();
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error&) {
        run();
    }
    return job;
}

// Callers name the wait before they await it: GCC 12 can destroy a closure that is written inside
// a co_await twice.
std::function<bool()> Finished(const std::shared_ptr<FileJob>& job) {
    return [job] { return job->done.load(std::memory_order_acquire); };
}

std::optional<fs::path> ResolveOrLog(std::string_view shortPath) {
    auto full = engine::DataFolder::Resolve(shortPath);
    if (!full)
        engine::Log::ErrorF("FileLib: refused the path \"{}\": it must be a relative path inside the data folder",
                            shortPath);
    return full;
}

std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

bool FileLib::WaitForFileWork(int timeoutMs) {
    auto& jobs = Jobs();
    std::unique_lock lock(jobs.mutex);
    return jobs.ended.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [&] { return jobs.count == 0; });
}

// ---- downloads ----

engine::RoutineHandle FileLib::DownloadText(engine::Behaviour* host, std::string URL, TextCallback onComplete,
                                            ProgressCallback onProgress) {
    if (engine::IsNull(host)) {
        engine::Log::Error("FileLib: DownloadText needs a host component");
        return {};
    }
    return host->StartCoroutine(DownloadTextIE(std::move(URL), std::move(onComplete), std::move(onProgress)));
}

// Sends the request and waits for its end, reporting progress once a frame.
engine::Routine FileLib::Transfer(services::HttpRequest& request, ProgressCallback onProgress) {
    request.Send();
    while (!request.isDone()) {
        if (onProgress) onProgress(request.downloadProgress());
        co_await engine::NextFrame{};
    }
}

engine::Routine FileLib::DownloadTextIE(std::string URL, TextCallback onComplete, ProgressCallback onProgress) {
    services::HttpRequest request(URL);
    co_await Transfer(request, onProgress);
    if (request.result() != services::HttpResult::Success) {
        engine::Log::Error("Error: " + request.error());
        if (onComplete) onComplete(false, {});
        co_return;
    }
    // Text as a text decoder reads it: ill-formed bytes become U+FFFD, and the caller still gets it.
    bool replaced = false;
    std::string text = engine::ToValidUtf8(request.data(), &replaced);
    if (replaced)
        engine::Log::Warning("FileLib: the text from " + URL + " is not valid UTF-8; its ill-formed bytes were read as U+FFFD");
    if (onComplete) onComplete(true, text);
}

engine::RoutineHandle FileLib::DownloadTexture(engine::Behaviour* host, std::string imageURL,
                                               SpriteCallback onComplete, ProgressCallback onProgress) {
    if (engine::IsNull(host)) {
        engine::Log::Error("FileLib: DownloadTexture needs a host component");
        return {};
    }
    return host->StartCoroutine(DownloadTextureIE(std::move(imageURL), std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadTextureIE(std::string imageURL, SpriteCallback onComplete,
                                           ProgressCallback onProgress) {
    services::HttpRequest request(imageURL);
    co_await Transfer(request, onProgress);
    if (request.result() != services::HttpResult::Success) {
        engine::Log::Error("Error: " + request.error());
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    // Bytes that do not decode are a failed download, not a sprite of nothing.
    auto texture = engine::Texture::FromImage(AsBytes(request.data()), imageURL);
    if (!texture) {
        engine::Log::Error("Error: the response from " + imageURL + " is not an image");
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                               static_cast<float>(texture->height())),
                                         engine::Vector2(0, 0));
    if (onComplete) onComplete(true, sprite);
}

engine::RoutineHandle FileLib::DownloadAndSaveVideo(engine::Behaviour* host, std::string videoURL,
                                                    std::string shortPath, PathCallback onComplete,
                                                    ProgressCallback onProgress) {
    if (engine::IsNull(host)) {
        engine::Log::Error("FileLib: DownloadAndSaveVideo needs a host component");
        return {};
    }
    return host->StartCoroutine(DownloadAndSaveVideoIE(std::move(videoURL), std::move(shortPath),
                                                       std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath, PathCallback onComplete,
                                                ProgressCallback onProgress) {
    auto full = ResolveOrLog(shortPath);
    if (!full) {
        if (onComplete) onComplete(false, {});
        co_return;
    }
    services::HttpRequest request(videoURL);
    co_await Transfer(request, onProgress);
    if (request.result() != services::HttpResult::Success) {
        engine::Log::Error("Error: " + request.error());
        if (onComplete) onComplete(false, {});
        co_return;
    }
    auto job = RunOffThread([path = *full, bytes = request.data()](FileJob& j) { j.ok = WriteWhole(path, bytes, j.error); });
    engine::WaitUntil written(Finished(job));
    co_await std::move(written);
    // Bytes that never reached the disk are a failed download.
    if (!job->ok) {
        engine::Log::Error("Error: " + job->error);
        if (onComplete) onComplete(false, {});
        co_return;
    }
    if (onComplete) onComplete(true, full->string());
}

// ---- conversions ----

std::vector<uint8_t> FileLib::ConvertSpriteToBytes(const engine::SpritePtr& sp) {
    if (!sp || !sp->texture()) {
        engine::Log::Error("FileLib: ConvertSpriteToBytes got no sprite");
        return {};
    }
    return sp->texture()->EncodeToPNG();
}

engine::SpritePtr FileLib::ConvertBytesToSprite(std::span<const uint8_t> bytes) {
    auto texture = engine::Texture::FromImage(bytes);
    if (!texture) return nullptr;
    texture->filterMode = engine::FilterMode::Trilinear;
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                        static_cast<float>(texture->height())),
                                  engine::Vector2(0, 0));
}

// ---- files ----

std::optional<std::string> FileLib::ConvertShortPathToFullPath(std::string_view shortPath) {
    auto full = ResolveOrLog(shortPath);
    if (!full) return std::nullopt;
    return full->string();
}

bool FileLib::SaveFileOnDisk(std::string_view shortPath, std::span<const uint8_t> bytes) {
    auto full = ResolveOrLog(shortPath);
    if (!full) return false;
    std::string error;
    if (!WriteWhole(*full, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) {
        engine::Log::ErrorF("FileLib: cannot save {}: {}", full->string(), error);
        return false;
    }
    return true;
}

engine::Task<bool> FileLib::SaveFileOnDiskAsync(std::string shortPath, std::vector<uint8_t> bytes) {
    auto full = ResolveOrLog(shortPath);
    if (!full) co_return false;
    auto job = RunOffThread([path = *full, data = std::string(bytes.begin(), bytes.end())](FileJob& j) {
        j.ok = WriteWhole(path, data, j.error);
    });
    engine::WaitUntil written(Finished(job));
    co_await std::move(written);
    if (!job->ok) engine::Log::ErrorF("FileLib: cannot save {}: {}", full->string(), job->error);
    co_return job->ok;
}

std::optional<std::vector<uint8_t>> FileLib::LoadFileOnDisk(std::string_view shortPath) {
    auto full = ResolveOrLog(shortPath);
    if (!full) return std::nullopt;
    FileJob job;
    ReadWhole(*full, job);
    if (job.missing) return std::nullopt;
    if (!job.ok) {
        engine::Log::ErrorF("FileLib: cannot read {}: {}", full->string(), job.error);
        return std::nullopt;
    }
    return std::vector<uint8_t>(job.content.begin(), job.content.end());
}

engine::Task<std::optional<std::vector<uint8_t>>> FileLib::LoadFileOnDiskAsync(std::string shortPath) {
    auto full = ResolveOrLog(shortPath);
    if (!full) co_return std::nullopt;
    auto job = RunOffThread([path = *full](FileJob& j) { ReadWhole(path, j); });
    engine::WaitUntil read(Finished(job));
    co_await std::move(read);
    if (job->missing) co_return std::nullopt;
    if (!job->ok) {
        engine::Log::ErrorF("FileLib: cannot read {}: {}", full->string(), job->error);
        co_return std::nullopt;
    }
    co_return std::vector<uint8_t>(job->content.begin(), job->content.end());
}

}  // namespace Okv::Common
