/*
 * Drives the HTTP client against a loopback server that runs on its own thread. Requests start
 * with Get or Head and advance only while Poll is called, so the tests poll until a request is
 * done and then read its status, body and error. Client state such as timeouts and running
 * transfers is shared by the whole process, which is why each test ends with Shutdown. Failures
 * are checked both on the request and in the log.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "GzipBytes.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using testing_support::LoopbackHttpServer;

namespace {

// Polls as the main loop would, one "frame" every millisecond, for as long as a busy machine may
// take to answer.
bool PollUntilDone(const HttpRequest& request) {
  // The deadline turns a request that never finishes into a failed assertion instead of a hanging
  // test. Poll serves all running requests, so waiting for one may finish others as well.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
    HttpClient::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request.IsDone();
}

class HttpTest : public ::testing::Test {
 protected:
  // Runs before the server member is destroyed, so no transfer outlives the server it talks to.
  void TearDown() override { HttpClient::Shutdown(); }

  LoopbackHttpServer server_{{
      {"/Downloads/settings", {200, std::string("bundle\0bytes", 12), ""}},
      {"/moved", {302, "", "Location: /Downloads/settings\r\n"}},
      {"/broken", {500, "oops", ""}},
  }};
};

TEST_F(HttpTest, GetAndHeadOfAnExistingFile) {
  auto get = HttpClient::Get(server_.Url("/Downloads/settings?v=133"));
  auto head = HttpClient::Head(server_.Url("/Downloads/settings"));
  // Holds however fast the server answers, since Poll has not run yet.
  EXPECT_FALSE(get->IsDone()) << "a request finishes in a later Poll";
  ASSERT_TRUE(PollUntilDone(*get));
  ASSERT_TRUE(PollUntilDone(*head));

  EXPECT_TRUE(get->Succeeded()) << get->Error();
  EXPECT_EQ(get->Status(), 200);
  EXPECT_EQ(get->Body(), std::string("bundle\0bytes", 12));
  EXPECT_TRUE(head->Succeeded()) << head->Error();
  // The server's head announces 12 bytes, but none follow for HEAD; the client must not wait for
  // them.
  EXPECT_TRUE(head->Body().empty());

  auto requests = server_.Requests();
  // Both transfers run at once, so the order in which they reach the server is not fixed.
  std::sort(requests.begin(), requests.end());
  EXPECT_EQ(requests, (std::vector<std::string>{"GET /Downloads/settings?v=133", "HEAD /Downloads/settings"}));
}

TEST_F(HttpTest, RedirectIsFollowed) {
  auto get = HttpClient::Get(server_.Url("/moved"));
  ASSERT_TRUE(PollUntilDone(*get));
  EXPECT_TRUE(get->Succeeded()) << get->Error();
  EXPECT_EQ(get->Body(), std::string("bundle\0bytes", 12));
}

TEST_F(HttpTest, ErrorStatusesAndTransportErrorsFail) {
  struct Case {
    std::string url;
    long status;
  };
  // A status of 0 stands for no HTTP answer at all: a refused connection, a scheme other than
  // HTTP, or text that is no address.
  const Case cases[] = {
      {server_.Url("/Downloads/missing.png"), 404},
      {server_.Url("/broken"), 500},
      {LoopbackHttpServer::RefusingUrl(), 0},
      {"file:///etc/hostname", 0},
      {"not a url", 0},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    testing_support::LogCapture log;
    auto get = HttpClient::Get(c.url);
    ASSERT_TRUE(PollUntilDone(*get)) << c.url;
    EXPECT_FALSE(get->Succeeded()) << c.url;
    EXPECT_EQ(get->Status(), c.status) << c.url;
    EXPECT_FALSE(get->Error().empty()) << c.url;
    EXPECT_TRUE(log.Contains("HTTP request failed: " + c.url)) << c.url;
  }
  auto head = HttpClient::Head(server_.Url("/nothing"));
  ASSERT_TRUE(PollUntilDone(*head));
  EXPECT_FALSE(head->Succeeded());
  EXPECT_EQ(head->Status(), 404);
}

// The limit holds for the body as decoded, whether it came compressed or without a length; a body
// past it is refused while it arrives, so the transfer stops long before the server has sent it all.
TEST_F(HttpTest, ABodyPastItsLimitIsRefusedAsItArrives) {
  constexpr size_t kLimit = 1 << 20;
  constexpr long long kEndless = 64ll * kLimit;
  auto unannounced = [](long long bytes) {
    LoopbackHttpServer::Response response;
    response.unannouncedBodyBytes = bytes;
    return response;
  };
  struct Case {
    std::string what;
    LoopbackHttpServer::Response response;
    bool refused;
  };
  const std::string gzip = "Content-Encoding: gzip\r\n";
  // The gzip pair sits on both sides of the boundary: 1048576 decoded bytes pass, 1048577 do not.
  const Case cases[] = {
      {"gzip inflating to the limit", {200, testing_support::GzipOfZeros(kLimit), gzip}, false},
      {"gzip inflating past the limit", {200, testing_support::GzipOfZeros(kLimit + 1), gzip}, true},
      {"no length, the limit's size", unannounced(kLimit), false},
      {"no length, without end", unannounced(kEndless), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The compressed bodies must stay below 16384 bytes, so a limit applied to the received bytes
    // would not catch them. The unannounced cases have an empty `body` and pass this trivially.
    ASSERT_LT(c.response.body.size(), kLimit / 64) << "small on the wire";
    server_.SetRoute("/big", c.response);
    testing_support::LogCapture log;
    auto get = HttpClient::Get(server_.Url("/big"), kLimit);
    ASSERT_TRUE(PollUntilDone(*get));
    if (!c.refused) {
      EXPECT_TRUE(get->Succeeded()) << get->Error();
      EXPECT_EQ(get->Body().size(), kLimit);
      continue;
    }
    EXPECT_FALSE(get->Succeeded());
    EXPECT_EQ(get->Error(), "Body larger than 1048576 bytes");
    EXPECT_TRUE(get->Body().empty()) << "nothing of a refused body is kept";
    EXPECT_TRUE(log.Contains("HTTP request failed: " + server_.Url("/big") + " (Body larger than 1048576 bytes)"));
    if (c.response.unannouncedBodyBytes > 0) {
      // The server, one connection at a time, answers the next request once the client has hung up.
      server_.SetRoute("/after", LoopbackHttpServer::Response{});
      auto after = HttpClient::Get(server_.Url("/after"));
      ASSERT_TRUE(PollUntilDone(*after));
      // The server stores its count when it stops sending, so the answer to the later request
      // means the count is final. The bound of 32 MiB leaves ample room for data sitting in socket
      // buffers beyond the 1 MiB limit.
      EXPECT_LT(server_.UnannouncedBytesSent(), kEndless / 2) << "the client read on after refusing";
    }
  }
}

// A short timeout for one address ends only its transfers; another, slower to answer than that
// timeout, still arrives.
TEST_F(HttpTest, TimeoutsApplyToTheAddressesTheyName) {
  // The destructor also runs when an assertion leaves the test early, so the short timeout cannot
  // carry over into later tests.
  struct ShortTimeout {
    explicit ShortTimeout(const std::string& address) { HttpClient::SetTimeouts({10'000, 200}, address); }
    ~ShortTimeout() { HttpClient::ResetTimeouts(); }
  } shortTimeout(server_.Url("/stalled"));
  LoopbackHttpServer::Response stalled{200, "late", ""};
  // The hold ends early once the client hangs up. If this request is served first, the slow one
  // waits about 200 ms for its turn and then its own 1000 ms, not a whole minute.
  stalled.holdMilliseconds = 60'000;
  server_.SetRoute("/stalled", stalled);
  LoopbackHttpServer::Response slow{200, "slow", ""};
  slow.holdMilliseconds = 1'000;
  server_.SetRoute("/slow", slow);

  testing_support::LogCapture log;
  // The timeout was set for the address without a query and has to cover this one too.
  auto timedOut = HttpClient::Get(server_.Url("/stalled?v=1"));
  auto arrived = HttpClient::Get(server_.Url("/slow"));
  ASSERT_TRUE(PollUntilDone(*timedOut));
  ASSERT_TRUE(PollUntilDone(*arrived));
  EXPECT_FALSE(timedOut->Succeeded());
  EXPECT_TRUE(log.Contains("HTTP request failed: " + server_.Url("/stalled?v=1")));
  EXPECT_TRUE(arrived->Succeeded()) << arrived->Error();
  EXPECT_EQ(arrived->Body(), "slow");
}

TEST_F(HttpTest, ShutdownEndsRunningTransfersAsFailed) {
  auto pending = HttpClient::Get(server_.Url("/Downloads/settings"));
  HttpClient::Shutdown();
  // Shutdown itself completes the request; no Poll follows it.
  EXPECT_TRUE(pending->IsDone());
  EXPECT_FALSE(pending->Succeeded());

  // The client has to start again by itself after a shutdown, and TearDown then shuts it down a
  // second time.
  auto afterwards = HttpClient::Get(server_.Url("/Downloads/settings"));
  ASSERT_TRUE(PollUntilDone(*afterwards));
  EXPECT_TRUE(afterwards->Succeeded()) << afterwards->Error();
}

}  // namespace
