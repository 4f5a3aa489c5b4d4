#include "engine/platform/Http.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// By address prefix; the empty prefix holds the timeouts of every other address.
std::map<std::string, HttpClient::Timeouts>& TimeoutsByPrefix() {
  static std::map<std::string, HttpClient::Timeouts> timeouts{{"", {}}};
  return timeouts;
}

}  // namespace

void HttpClient::SetTimeouts(Timeouts timeouts, const std::string& addressPrefix) {
  TimeoutsByPrefix()[addressPrefix] = timeouts;
}

void HttpClient::ResetTimeouts() { TimeoutsByPrefix() = {{"", {}}}; }

HttpClient::Timeouts HttpClient::TimeoutsFor(const std::string& url) {
  // The prefixes of one address sort before their own extensions, so the last match is the longest.
  Timeouts chosen;
  for (const auto& [prefix, timeouts] : TimeoutsByPrefix()) {
    if (url.rfind(prefix, 0) == 0) chosen = timeouts;
  }
  return chosen;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, std::size_t bodyLimitBytes) {
  return Start(url, false, bodyLimitBytes);
}

std::shared_ptr<HttpRequest> HttpClient::Head(const std::string& url) { return Start(url, true, kAnyBodySize); }

void HttpClient::Fail(HttpRequest& request, std::string error) {
  request.error_ = std::move(error);
  request.body_.clear();
  request.body_.shrink_to_fit();
  request.done_ = true;
  log::Warning("HTTP request failed: " + request.url_ + " (" + request.error_ + ")");
}

std::string HttpClient::BodyTooLargeError(std::size_t bodyLimitBytes) {
  return "Body larger than " + std::to_string(bodyLimitBytes) + " bytes";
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
