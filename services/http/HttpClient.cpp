/*
 * Runs HTTP GET transfers over one shared curl multi handle. Send sets up an easy handle, attaches
 * it and enters the request in the active set; from then on Poll moves it along, while curl calls
 * OnHeader and OnBody to collect the status line and the body. When curl reports a transfer as
 * done, Poll passes its code to Finish, which detaches the request and settles the result. The
 * active set holds raw pointers, so a request must leave it through Detach before it goes away.
 * With no engine at Send, the caller has to poll.
 */
#include "services/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace services {

namespace {

// The shared multi handle and the requests attached to it.
struct Pump {
    CURLM* multi = nullptr;
    std::unordered_set<HttpRequest*> active;
    engine::Engine* hookedTo = nullptr;
    int hookKey = 0;  // owner key of the engine hooks

    // Global curl setup runs once per process, before the first handle exists. The multi handle is
    // made on first use; if that fails the result is null and the next call tries again.
    CURLM* Multi() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        if (!multi) multi = curl_multi_init();
        return multi;
    }
};

Pump& ThePump() {
    static Pump pump;
    return pump;
}

// Polls from the frame while an engine runs; the hook goes with the engine.
void HookIntoEngine() {
    auto& pump = ThePump();
    if (!engine::Engine::Exists()) return;
    auto& e = engine::Engine::Get();
    // One hook per engine: a second one would poll twice a frame. Shutdown clears hookedTo, so a
    // later engine is hooked again even if it lands at the same address.
    if (pump.hookedTo == &e) return;
    pump.hookedTo = &e;
    e.onPollEvents.Add(engine::Delegate<void()>(&pump.hookKey, [] { HttpClient::Poll(); }));
    e.onShutdown.Add(engine::Delegate<void()>(&pump.hookKey, [] { ThePump().hookedTo = nullptr; }));
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // The easy handle has to leave the multi handle before it is cleaned up, so Detach comes
    // first.
    Detach();
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void HttpRequest::Send() {
    if (sent_) {
        engine::Log::Warning("HttpRequest: a request is sent only once: " + url_);
        return;
    }
    // Set before the checks below, because isDone() needs both sent_ and a final result; a request
    // that fails here must still read as done.
    sent_ = true;
    if (engine::Engine::Exists() && !engine::MainThread::IsMainThread()) {
        Fail(HttpResult::ConnectionError, "HTTP requests are sent from the main thread only");
        return;
    }
    auto& pump = ThePump();
    CURLM* multi = pump.Multi();
    CURL* easy = curl_easy_init();
    if (!multi || !easy) {
        if (easy) curl_easy_cleanup(easy);
        Fail(HttpResult::ConnectionError, "Cannot start an HTTP transfer");
        return;
    }
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Lets Poll find the request from a bare easy handle. Curl also keeps pointers to this object
    // and its error buffer, so the request must stay at one address while attached.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses may come from remote content: only the web's own schemes, also on redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled transfer (under 1 byte/s for a minute) ends instead of hanging forever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tamsel/1.0");

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        // The easy handle is already in easy_, so the destructor frees it; Detach inside Fail does
        // nothing as attached_ is still false.
        Fail(HttpResult::ConnectionError, "Cannot start an HTTP transfer");
        return;
    }
    attached_ = true;
    pump.active.insert(this);
    HookIntoEngine();
}

void HttpRequest::Abort() {
    if (!sent_ || isDone()) return;
    Fail(HttpResult::ConnectionError, "Request aborted");
}

float HttpRequest::downloadProgress() const {
    if (isDone()) return 1.f;
    if (expectedBytes_ <= 0) return 0.f;
    // 50 bytes of an expected 200 give 0.25. The cap holds the share at 1 if more bytes arrive
    // than were announced.
    return std::min(1.f, static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(expectedBytes_)));
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    size_t n = size * count;
    // Counts the bytes that really arrive, so a body with no announced length is limited too. The
    // limit is 268435456 bytes, and a body of exactly that size still passes.
    if (r->body_.size() + n > kMaxBodyBytes) {
        r->tooLarge_ = true;
        return 0;  // ends the transfer with a write error
    }
    // Curl gives -1 while the length is unknown, so the question is repeated with the next chunk.
    if (r->expectedBytes_ < 0 && r->easy_) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(static_cast<CURL*>(r->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            r->expectedBytes_ = length;
    }
    r->body_.append(data, n);
    return n;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): forget the previous one's body.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        r->statusLine_.assign(line);
        r->body_.clear();
        r->expectedBytes_ = -1;
    }
    // Curl takes a count other than n as an error and ends the transfer, so lines that are not
    // used are still reported as consumed.
    return n;
}

// Can be called repeatedly: attached_ makes the second call a no-op, so Abort followed by
// destruction removes the handle once.
void HttpRequest::Detach() {
    if (!attached_) return;
    auto& pump = ThePump();
    curl_multi_remove_handle(pump.multi, static_cast<CURL*>(easy_));
    pump.active.erase(this);
    attached_ = false;
}

void HttpRequest::Fail(HttpResult result, std::string error) {
    Detach();
    result_ = result;
    error_ = std::move(error);
}

void HttpRequest::Finish(int code) {
    auto* easy = static_cast<CURL*>(easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Stored before the outcome is judged, so a transfer that breaks off after a 200 ends as
    // ConnectionError with responseCode 200.
    responseCode_ = status;
    Detach();
    if (code == CURLE_OK) {
        // For curl a 404 is a completed transfer, so error statuses are sorted out here; the error
        // text is then the status line, such as "HTTP/1.1 404 Not Found".
        if (status >= 400) {
            result_ = HttpResult::ProtocolError;
            error_ = statusLine_.empty() ? "HTTP error " + std::to_string(status) : statusLine_;
        } else {
            result_ = HttpResult::Success;
        }
        return;
    }
    // Two ways to be too large: curl refuses the size itself, or OnBody stops the transfer, which
    // arrives here as a plain write error and is told apart by tooLarge_.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        result_ = HttpResult::DataProcessingError;
        error_ = "The response is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return;
    }
    result_ = HttpResult::ConnectionError;
    error_ = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
}

void HttpClient::Poll() {
    auto& pump = ThePump();
    if (!pump.multi || pump.active.empty()) return;
    int running = 0;
    curl_multi_perform(pump.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(pump.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &request);
        // Copied out before Finish, which removes the handle from the multi handle; after that msg
        // may no longer be read.
        CURLcode code = msg->data.result;
        if (request && pump.active.count(request)) request->Finish(code);
    }
}

bool HttpClient::WaitForActivity(int timeoutMs) {
    auto& pump = ThePump();
    if (!pump.multi || pump.active.empty()) return false;
    int fds = 0;
    // Negative timeouts become 0, since curl rejects them. Running out of time leaves fds at 0 and
    // gives false.
    return curl_multi_poll(pump.multi, nullptr, 0, std::max(0, timeoutMs), &fds) == CURLM_OK && fds > 0;
}

size_t HttpClient::ActiveCount() { return ThePump().active.size(); }

}  // namespace services
