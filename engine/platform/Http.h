#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace engine {

// One HTTP transfer. Filled in by HttpClient::Poll() on the main thread.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Finished without a transport error and with a status below 400.
  bool Succeeded() const { return done_ && error_.empty() && status_ > 0 && status_ < 400; }
  long Status() const { return status_; }
  const std::string& Body() const { return body_; }
  // Empty on success; otherwise the transport error or the failing status.
  const std::string& Error() const { return error_; }

 private:
  friend class HttpClient;

  std::string url_;
  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

// HTTP and HTTPS only, TLS verified, redirects followed; connecting may take 10 s, a whole transfer 30 s
// unless SetTimeouts says otherwise. Transfers advance in Poll(), which the main loop calls once a
// frame and which never blocks.
class HttpClient {
 public:
  struct Timeouts {
    long connectMilliseconds = 10'000;
    long totalMilliseconds = 30'000;
  };
  // For transfers started afterwards to addresses that begin with `addressPrefix` (every address when
  // it is empty); the longest matching prefix wins. ResetTimeouts() restores the defaults everywhere.
  static void SetTimeouts(Timeouts timeouts, const std::string& addressPrefix = "");
  static void ResetTimeouts();
  static constexpr std::size_t kAnyBodySize = std::numeric_limits<std::size_t>::max();
  // A body (as decoded, when it came compressed) that grows past `bodyLimitBytes` fails the transfer
  // as it arrives, so it is never held whole.
  static std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t bodyLimitBytes = kAnyBodySize);
  static std::shared_ptr<HttpRequest> Head(const std::string& url);
  static void Poll();
  // Abandons every running transfer (each ends as failed) and releases the transport's handles.
  static void Shutdown();

 private:
  // The transport's own part (libcurl on a desktop, the page's fetch in a browser).
  class Detail;
  static std::shared_ptr<HttpRequest> Start(const std::string& url, bool headOnly, std::size_t bodyLimitBytes);

  // Shared by both transports.
  static Timeouts TimeoutsFor(const std::string& url);
  static void Fail(HttpRequest& request, std::string error);
  // A transfer that arrived: a status of 400 or more, or none, fails it; any other completes it.
  static void Settle(HttpRequest& request, long status);
  static std::string BodyTooLargeError(std::size_t bodyLimitBytes);
};

}  // namespace engine
