#include "services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/services/http/LoopbackHttpServer.h"

namespace {

using services::HttpClient;
using services::HttpRequest;
using services::HttpResult;

// Drives the transfer pump by hand (no engine here), waiting on the sockets between polls.
bool PumpUntilDone(const HttpRequest& r, int maxRounds = 2000) {
    for (int i = 0; i < maxRounds && !r.isDone(); ++i) {
        HttpClient::WaitForActivity(10);
        HttpClient::Poll();
    }
    return r.isDone();
}

TEST(HttpClient, GetsTheBodyOfASuccessfulResponse) {
    testsupport::LoopbackHttpServer server({{"/hello.txt", {200, "hello there"}}});
    HttpRequest r(server.Url("/hello.txt"));
    r.Send();
    EXPECT_FALSE(r.isDone()) << "Send only queues the transfer";
    ASSERT_TRUE(PumpUntilDone(r));
    EXPECT_EQ(r.result(), HttpResult::Success);
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.data(), "hello there");
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.downloadProgress(), 1.f);
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST(HttpClient, ClassifiesFailures) {
    testsupport::LoopbackHttpServer server({{"/broken", {500, "oops"}}});
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::UnusedPort()) + "/x";
    const struct {
        std::string url;
        HttpResult result;
        long code;
        std::string error;  // the start of the error line
    } cases[] = {
        {server.Url("/missing"), HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/broken"), HttpResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
        {refused, HttpResult::ConnectionError, 0, ""},
        {"file:///etc/passwd", HttpResult::ConnectionError, 0, ""},
        {"ftp://127.0.0.1/x", HttpResult::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        HttpRequest r(c.url);
        r.Send();
        ASSERT_TRUE(PumpUntilDone(r)) << c.url;
        EXPECT_EQ(r.result(), c.result) << c.url << ": " << services::ToString(r.result());
        EXPECT_EQ(r.responseCode(), c.code) << c.url;
        EXPECT_FALSE(r.error().empty()) << c.url;
        EXPECT_TRUE(r.error().starts_with(c.error)) << c.url << ": " << r.error();
    }
}

TEST(HttpClient, ReportsPartialProgressAndAbortsWhenDestroyed) {
    testsupport::HttpRoute slow{200, std::string(1000, 'x'), true, 250};
    testsupport::LoopbackHttpServer server({{"/slow", slow}});
    auto r = std::make_unique<HttpRequest>(server.Url("/slow"));
    r->Send();
    for (int i = 0; i < 2000 && r->downloadedBytes() < 250; ++i) {
        HttpClient::WaitForActivity(10);
        HttpClient::Poll();
    }
    ASSERT_EQ(r->downloadedBytes(), 250u);
    EXPECT_FALSE(r->isDone());
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.25f);
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);

    r.reset();
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    HttpClient::Poll();  // nothing left that could point at the freed request
}

TEST(HttpClient, AbortEndsAsAConnectionError) {
    testsupport::LoopbackHttpServer server({{"/slow", {200, std::string(100, 'x'), true, 10}}});
    HttpRequest r(server.Url("/slow"));
    r.Send();
    r.Abort();
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    EXPECT_EQ(r.error(), "Request aborted");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

}  // namespace
