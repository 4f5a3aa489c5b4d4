/*
 * Runs HTTP transfers on one libcurl multi handle, without threads of its own. Start configures an
 * easy handle and files its Transfer under that handle; Poll drives them all and passes each
 * finished one to Finish, which settles the request and frees the handle. The caller and the
 * Transfer share the request, so it stays valid even if the caller drops it midway. The shared
 * state has no lock, so all calls belong on one thread.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <map>


namespace engine {
namespace {

constexpr long kMaxRedirects = 8;

struct Transfer {
  std::shared_ptr<HttpRequest> request;
  // Points into the request's own body, which the shared pointer above keeps alive.
  std::string* body = nullptr;
  std::size_t bodyLimitBytes = HttpClient::kAnyBodySize;
  bool bodyTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

struct Multi {
  CURLM* handle = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;
};

Multi& TheMulti() {
  static Multi multi;
  return multi;
}

// Created on first use, and again after a Shutdown; the global initialisation runs only once. Null
// when libcurl cannot start.
CURLM* MultiHandle() {
  Multi& multi = TheMulti();
  if (!multi.handle) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) multi.handle = curl_multi_init();
  }
  return multi.handle;
}

// Called with the body as decoded, so a small compressed body that inflates past the limit is
// refused as its bytes come out of the decoder. Taking fewer bytes than offered stops the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto& transfer = *static_cast<Transfer*>(target);
  const size_t bytes = size * count;
  // The body never exceeds the limit, so the subtraction cannot wrap, whereas adding the sizes
  // could with kAnyBodySize. With a limit of 100 and 80 held, 20 more bytes fit and 21 are
  // refused.
  if (bytes > transfer.bodyLimitBytes - transfer.body->size()) {
    transfer.bodyTooLarge = true;
    return 0;
  }
  transfer.body->append(data, bytes);
  return bytes;
}

}  // namespace

class HttpClient::Detail {
 public:
  static void Finish(CURL* easy, CURLcode result);
};

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, bool headOnly, std::size_t bodyLimitBytes) {
  auto request = std::make_shared<HttpRequest>(url);
  CURLM* multi = MultiHandle();
  CURL* easy = multi ? curl_easy_init() : nullptr;
  if (!easy) {
    Fail(*request, "HTTP client unavailable");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->body = &request->body_;
  transfer->bodyLimitBytes = bodyLimitBytes;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Chosen by the requested address; a redirect does not change them.
  const Timeouts timeouts = TimeoutsFor(url);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMilliseconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeouts.totalMilliseconds);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // libcurl keeps raw pointers to the error buffer and the Transfer, so the Transfer lives on the
  // heap and must outlast the easy handle.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  if (headOnly) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    Fail(*request, "HTTP client unavailable");
    return request;
  }
  TheMulti().transfers.emplace(easy, std::move(transfer));
  return request;
}

void HttpClient::Detail::Finish(CURL* easy, CURLcode result) {
  Multi& multi = TheMulti();
  auto found = multi.transfers.find(easy);
  if (found == multi.transfers.end()) return;
  // Taken out of the map but kept until the end of this call, as the error text is still read
  // after the handle is gone.
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  multi.transfers.erase(found);
  HttpRequest& request = *transfer->request;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi.handle, easy);
  curl_easy_cleanup(easy);
  // Checked first, since libcurl reports a refused body only as a general write error.
  if (transfer->bodyTooLarge) {
    request.status_ = status;
    Fail(request, BodyTooLargeError(transfer->bodyLimitBytes));
  } else if (result != CURLE_OK) {
    request.status_ = status;
    Fail(request, transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result));
  } else {
    Settle(request, status);
  }
}

void HttpClient::Poll() {
  Multi& multi = TheMulti();
  if (!multi.handle || multi.transfers.empty()) return;
  int running = 0;
  curl_multi_perform(multi.handle, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle, &queued)) {
    // The result is copied into the argument before Finish runs; removing the handle there
    // invalidates the message.
    if (message->msg == CURLMSG_DONE) Detail::Finish(message->easy_handle, message->data.result);
  }
}

void HttpClient::Shutdown() {
  Multi& multi = TheMulti();
  // Easy handles leave the multi handle before it is cleaned up, and the map is cleared only after
  // the loop that walks it.
  for (auto& [easy, transfer] : multi.transfers) {
    curl_multi_remove_handle(multi.handle, easy);
    curl_easy_cleanup(easy);
    Fail(*transfer->request, "HTTP transfer abandoned");
  }
  multi.transfers.clear();
  if (multi.handle) curl_multi_cleanup(multi.handle);
  multi.handle = nullptr;
}

}  // namespace engine
