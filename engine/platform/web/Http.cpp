#include "engine/platform/Http.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <map>


// The page's fetch() does the transfers. Its promises only record what arrived in a JavaScript table;
// Poll() takes the finished ones from there, so a request changes only on the main loop's turn.
// The browser follows redirects and decodes compressed bodies itself.

// Starts a transfer and returns its number. `timeoutMs` bounds the whole transfer, body included. A
// body (as the browser decoded it) that grows past `bodyLimitBytes` stops the transfer as it arrives
// and fails it with `tooLargeError`.
EM_JS(int, glimpse_http_start,
      (const char* url, int headOnly, int timeoutMs, double bodyLimitBytes, const char* tooLargeError), {
  var http = Module.glimpseHttp || (Module.glimpseHttp = {next: 1, running: {}, finished: []});
  var id = http.next++;
  var controller = new AbortController();
  var transfer = {controller: controller, status: 0, body: null, error: "", timedOut: false, tooLarge: false};
  var tooLargeText = UTF8ToString(tooLargeError);
  http.running[id] = transfer;
  var finish = function() {
    clearTimeout(transfer.timer);
    if (http.running[id] !== transfer) return;  // abandoned meanwhile
    delete http.running[id];
    http.finished.push([id, transfer]);
  };
  transfer.timer = setTimeout(function() {
    transfer.timedOut = true;
    controller.abort();
  }, timeoutMs);
  var readBody = function(response) {
    if (!response.body) return new Uint8Array(0);
    var reader = response.body.getReader();
    var chunks = [];
    var received = 0;
    var readOn = function() {
      return reader.read().then(function(part) {
        if (part.done) {
          var body = new Uint8Array(received);
          var offset = 0;
          chunks.forEach(function(chunk) {
            body.set(chunk, offset);
            offset += chunk.length;
          });
          return body;
        }
        received += part.value.length;
        if (received > bodyLimitBytes) {
          transfer.tooLarge = true;
          chunks = [];
          controller.abort();
          throw new Error(tooLargeText);
        }
        chunks.push(part.value);
        return readOn();
      });
    };
    return readOn();
  };
  fetch(UTF8ToString(url), {method: headOnly ? "HEAD" : "GET", signal: controller.signal, redirect: "follow"})
      .then(function(response) {
        transfer.status = response.status;
        return readBody(response);
      })
      .then(function(body) {
        transfer.body = body;
        finish();
      })
      .catch(function(error) {
        transfer.error = transfer.tooLarge   ? tooLargeText
                         : transfer.timedOut ? "Operation timed out after " + timeoutMs + " milliseconds"
                                             : String((error && error.message) || error || "network error");
        finish();
      });
  return id;
});

// The number of the next finished transfer, or 0; its status stays readable until it is forgotten.
EM_JS(int, glimpse_http_next_finished, (), {
  var http = Module.glimpseHttp;
  if (!http || http.finished.length === 0) return 0;
  var entry = http.finished[0];
  http.current = entry[1];
  return entry[0];
});

EM_JS(int, glimpse_http_status, (), { return Module.glimpseHttp.current.status; });

EM_JS(int, glimpse_http_body_size, (), {
  var body = Module.glimpseHttp.current.body;
  return body ? body.length : 0;
});

EM_JS(void, glimpse_http_copy_body, (char* target), {
  var body = Module.glimpseHttp.current.body;
  if (body) HEAPU8.set(body, target);
});

// Bytes of the error text with its terminating zero; 1 when there is none.
EM_JS(int, glimpse_http_error_size, (), { return lengthBytesUTF8(Module.glimpseHttp.current.error) + 1; });

EM_JS(void, glimpse_http_copy_error, (char* target, int size), {
  stringToUTF8(Module.glimpseHttp.current.error, target, size);
});

EM_JS(void, glimpse_http_forget_finished, (), {
  var http = Module.glimpseHttp;
  http.finished.shift();
  http.current = null;
});

// Stops every running transfer; none of them is reported as finished afterwards.
EM_JS(void, glimpse_http_abandon_all, (), {
  var http = Module.glimpseHttp;
  if (!http) return;
  var running = http.running;
  http.running = {};
  http.finished = [];
  http.current = null;
  for (var id in running) {
    clearTimeout(running[id].timer);
    running[id].controller.abort();
  }
});

namespace engine {
namespace {

// The requests still waiting for an answer, by the browser's transfer number. A request refused
// before it started waits here under a number of its own (negative), so it fails in Poll() too.
struct Transfers {
  std::map<int, std::shared_ptr<HttpRequest>> running;
  std::map<int, std::string> refused;
  int lastRefused = 0;
};

Transfers& TheTransfers() {
  static Transfers transfers;
  return transfers;
}

// fetch() would read anything else as an address relative to the page, or as a local file.
bool IsHttpAddress(const std::string& url) {
  auto startsWith = [&url](const std::string& prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string CurrentError() {
  std::string error(static_cast<size_t>(glimpse_http_error_size()), '\0');
  glimpse_http_copy_error(error.data(), static_cast<int>(error.size()));
  error.resize(error.size() - 1);
  return error;
}

}  // namespace

class HttpClient::Detail {
 public:
  static void Finish(HttpRequest& request);
};

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, bool headOnly, std::size_t bodyLimitBytes) {
  auto request = std::make_shared<HttpRequest>(url);
  Transfers& transfers = TheTransfers();
  if (!IsHttpAddress(url)) {
    const int number = --transfers.lastRefused;
    transfers.running.emplace(number, request);
    transfers.refused.emplace(number, "Unsupported protocol or malformed address");
    return request;
  }
  const long timeout = TimeoutsFor(url).totalMilliseconds;
  const int number = glimpse_http_start(url.c_str(), headOnly ? 1 : 0, static_cast<int>(timeout),
                                        static_cast<double>(bodyLimitBytes), BodyTooLargeError(bodyLimitBytes).c_str());
  transfers.running.emplace(number, request);
  return request;
}

void HttpClient::Detail::Finish(HttpRequest& request) {
  std::string error = CurrentError();
  const long status = glimpse_http_status();
  if (!error.empty()) {
    request.status_ = status;
    Fail(request, std::move(error));
    return;
  }
  request.body_.resize(static_cast<size_t>(glimpse_http_body_size()));
  if (!request.body_.empty()) glimpse_http_copy_body(request.body_.data());
  Settle(request, status);
}

void HttpClient::Poll() {
  Transfers& transfers = TheTransfers();
  if (transfers.running.empty()) return;
  for (auto& [number, error] : transfers.refused) {
    auto found = transfers.running.find(number);
    std::shared_ptr<HttpRequest> request = std::move(found->second);
    transfers.running.erase(found);
    Fail(*request, std::move(error));
  }
  transfers.refused.clear();
  while (const int number = glimpse_http_next_finished()) {
    auto found = transfers.running.find(number);
    if (found != transfers.running.end()) {
      std::shared_ptr<HttpRequest> request = std::move(found->second);
      transfers.running.erase(found);
      Detail::Finish(*request);
    }
    glimpse_http_forget_finished();
  }
}

void HttpClient::Shutdown() {
  Transfers& transfers = TheTransfers();
  glimpse_http_abandon_all();
  for (auto& [number, request] : transfers.running) Fail(*request, "HTTP transfer abandoned");
  transfers.running.clear();
  transfers.refused.clear();
}

}  // namespace engine
