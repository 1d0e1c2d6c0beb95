// Clocks, calendar, application notices, the shared generator, value text and the main-thread
// queue: the small services every module uses.
#include <spawn.h>
#include <sys/wait.h>

#include <charconv>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PersistentDataPath.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

extern char** environ;

namespace engine {

// ---- calendar ----
namespace {
DateTime::TimePoint& StartPoint() {
    static DateTime::TimePoint start = std::chrono::system_clock::now();
    return start;
}
}  // namespace

DateTime::TimePoint DateTime::UtcNow() {
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(Time::realtimeSinceStartupAsDouble()));
    return StartPoint() + elapsed;
}

int64_t DateTime::UtcNowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

int DateTime::LocalDayOfYear() {
    std::time_t t = static_cast<std::time_t>(UtcNowUnixSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_yday + 1;
}

int DateTime::LocalYear() {
    std::time_t t = static_cast<std::time_t>(UtcNowUnixSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

void DateTime::SetStart(TimePoint start) { StartPoint() = start; }

// ---- application ----

Event<bool> Application::onPause;
Event<> Application::quitting;
namespace {
bool focused = true;
}

bool Application::isFocused() { return focused; }

std::string Application::persistentDataPath() { return PersistentDataPath::Path().string(); }

bool Application::OpenURL(std::string_view url) {
    std::string u(url);
    bool web = u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
    if (!web || u.find_first_of("\r\n") != std::string::npos) {
        Log::ErrorF("OpenURL refused '{}': only http and https addresses are opened.", u);
        return false;
    }
    if (!Engine::Exists() || Engine::Get().config().headless) {
        Log::InfoF("OpenURL: {}", u);
        return true;
    }
    // Straight to the opener with the address as one argument: no shell sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", u.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::ErrorF("OpenURL could not start the desktop opener for '{}'.", u);
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Application::Quit() {
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

void Application::NotifyPause(bool paused) {
    if (Engine::Exists()) Engine::Get().SendPause(paused);
    onPause.Invoke(paused);
}

void Application::NotifyQuit() {
    if (Engine::Exists()) Engine::Get().SendQuit();
    quitting.Invoke();
}

void Application::NotifyFocus(bool f) { focused = f; }

// ---- random ----

std::mt19937& Random::Generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

double Random::UnitInclusive(std::mt19937& g) {
    return static_cast<double>(g() - std::mt19937::min()) / static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    double u = UnitInclusive(Generator());
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value() { return static_cast<float>(UnitInclusive(Generator())); }

// ---- value text ----

std::size_t Utf8Unit(std::string_view s, std::size_t i, bool& valid) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    valid = b < 0x80;
    if (valid) return 1;
    std::size_t need;
    std::uint8_t lower = 0x80, upper = 0xBF;  // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) need = 1;
    else if (b == 0xE0) need = 2, lower = 0xA0;
    else if (b == 0xED) need = 2, upper = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) need = 2;
    else if (b == 0xF0) need = 3, lower = 0x90;
    else if (b == 0xF4) need = 3, upper = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) need = 3;
    else return 1;
    std::size_t j = i + 1;
    for (std::size_t k = 0; k < need; ++k, ++j) {
        if (j >= s.size()) return j - i;
        const auto c = static_cast<std::uint8_t>(s[j]);
        if (c < (k == 0 ? lower : 0x80) || c > (k == 0 ? upper : 0xBF)) return j - i;
    }
    valid = true;
    return j - i;
}

std::string ToValidUtf8(std::string_view bytes, bool* replaced) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    out.reserve(bytes.size());
    bool any = false;
    for (std::size_t i = 0; i < bytes.size();) {
        bool valid;
        std::size_t n = Utf8Unit(bytes, i, valid);
        if (valid) {
            out.append(bytes.data() + i, n);
        } else {
            out.append(kReplacement);
            any = true;
        }
        i += n;
    }
    if (replaced) *replaced = any;
    return out;
}

std::string ToText(bool v) { return v ? "True" : "False"; }

std::string ToText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ToText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// ---- main-thread queue ----
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue, draining;
std::thread::id mainThread;
}  // namespace

void SetMainThreadHere() { mainThread = std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == mainThread; }

size_t MainThread::Pending() {
    std::lock_guard lock(queueMutex);
    return queue.size();
}

void DrainMainThreadQueue() {
    {
        std::lock_guard lock(queueMutex);
        if (queue.empty()) return;
        draining.swap(queue);
    }
    for (auto& w : draining) Guard("work posted to the main thread", nullptr, w);
    draining.clear();
}

}  // namespace engine
