#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// How a request ended. Connection errors cover everything before a response (refused, DNS, TLS,
// timeouts, abort); protocol errors are responses with a 4xx or 5xx status; data processing
// errors are responses whose body could not be taken (too large).
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(HttpResult result);

// One HTTP GET through libcurl. Send() only queues it: the transfer advances when HttpClient
// polls, once a frame, so it never blocks the frame. Destroying the request aborts it.
// Main thread only.
class HttpRequest {
public:
    explicit HttpRequest(std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts the transfer. A request is sent at most once.
    void Send();
    // Stops a running transfer; it then ends as a connection error "Request aborted".
    void Abort();

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != HttpResult::InProgress && sent_; }
    HttpResult result() const { return result_; }
    // The last status code received (0 before a response).
    long responseCode() const { return responseCode_; }
    // Share of the body received, 0 to 1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;
    uint64_t downloadedBytes() const { return body_.size(); }
    // What went wrong, in a line; empty on success.
    const std::string& error() const { return error_; }
    // The body as received (also for protocol errors).
    const std::string& data() const { return body_; }

    // Bodies beyond this size are refused as a data processing error.
    static constexpr size_t kMaxBodyBytes = size_t{256} << 20;

private:
    friend class HttpClient;
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);
    void Fail(HttpResult result, std::string error);
    void Detach();

    std::string url_;
    void* easy_ = nullptr;  // CURL*
    bool sent_ = false;
    bool attached_ = false;
    bool tooLarge_ = false;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    int64_t expectedBytes_ = -1;
    std::string statusLine_;
    std::string body_;
    std::string error_;
    char errorBuffer_[256] = {};
};

// The transfer pump shared by every request: one curl multi handle, polled once a frame from the
// engine's event phase (hooked on the first Send while an engine exists).
class HttpClient {
public:
    // Advances every running transfer without waiting and finishes the ones that are done.
    static void Poll();
    // Blocks up to `timeoutMs` until a running transfer has socket activity. For tests and
    // tools that wait on the network between frames; never call it from the frame itself.
    // False at once when nothing is running.
    static bool WaitForActivity(int timeoutMs);
    // Transfers sent and not yet finished.
    static size_t ActiveCount();
};

}  // namespace services
