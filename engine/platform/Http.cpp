/*
 * Holds what both transports share: the timeouts, the two entry points and the ways a request
 * ends. Each ending sets done_, which callers poll.
 */
#include "engine/platform/Http.h"

#include "engine/core/Log.h"

namespace engine {

HttpClient::Timeouts& HttpClient::CurrentTimeouts() {
  static Timeouts timeouts;
  return timeouts;
}

void HttpClient::SetTimeouts(Timeouts timeouts) { CurrentTimeouts() = timeouts; }

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) { return Start(url, false); }

std::shared_ptr<HttpRequest> HttpClient::Head(const std::string& url) { return Start(url, true); }

void HttpClient::Fail(HttpRequest& request, std::string error) {
  request.error_ = std::move(error);
  request.done_ = true;
  log::Warning("HTTP request failed: " + request.url_);
}

// Status 204 completes the request, while 404 fails it with the error "HTTP status 404" and 0
// fails it too.
void HttpClient::Settle(HttpRequest& request, long status) {
  request.status_ = status;
  if (status >= 400 || status <= 0) {
    Fail(request, "HTTP status " + std::to_string(status));
  } else {
    request.done_ = true;
  }
}

}  // namespace engine
