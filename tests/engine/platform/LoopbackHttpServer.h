#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A minimal HTTP/1.1 server on 127.0.0.1 and a free port, answering from a table of paths;
// unknown paths get 404. One connection at a time, closed after each answer.
class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::string extraHeaders;  // each line ending in "\r\n"
    // When not negative: the head announces the whole body, but the connection is closed after
    // this many bytes of it, as a connection that breaks mid-download.
    long long dropAfterBodyBytes = -1;
    // The dropped connection is reset (RST) instead of closed in order.
    bool resetOnDrop = false;
    // Waits this long before answering, or until the client hangs up, as a server that stalls.
    int holdMilliseconds = 0;
    // When not negative: instead of `body`, this many filler bytes follow a head without a length,
    // sent until the client hangs up, as a body whose size nobody announced.
    long long unannouncedBodyBytes = -1;
  };

  explicit LoopbackHttpServer(std::map<std::string, Response> routes) : routes_(std::move(routes)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot start the loopback server");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Adds or replaces a route while the server runs.
  void SetRoute(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }

  // "METHOD /path" of every request served so far.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // Body bytes the server managed to hand to the connection for the last unannounced body.
  long long UnannouncedBytesSent() const { return unannouncedBytesSent_; }

  // An address where nothing listens: the port was just free and is closed again.
  static std::string RefusingUrl() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  }

 private:
  void Serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t received = ::recv(client, buffer, sizeof(buffer), 0);
      if (received <= 0) return;
      request.append(buffer, static_cast<size_t>(received));
    }
    const std::string method = request.substr(0, request.find(' '));
    const size_t pathStart = method.size() + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    Response response{404, "not found", ""};
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(method + " " + path);
      auto found = routes_.find(Decoded(path.substr(0, path.find('?'))));
      if (found != routes_.end()) response = found->second;
    }
    if (response.holdMilliseconds > 0) {
      pollfd hangUp{client, POLLIN, 0};
      ::poll(&hangUp, 1, response.holdMilliseconds);
    }
    if (response.unannouncedBodyBytes >= 0) {
      SendUnannounced(client, response);
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " X\r\nContent-Length: " +
                       std::to_string(response.body.size()) + "\r\nConnection: close\r\n" + response.extraHeaders + "\r\n";
    std::string body = response.body;
    if (response.dropAfterBodyBytes >= 0) body.resize(std::min(body.size(), static_cast<size_t>(response.dropAfterBodyBytes)));
    std::string answer = method == "HEAD" ? head : head + body;
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    if (response.dropAfterBodyBytes >= 0 && response.resetOnDrop) {
      const linger abort{1, 0};
      ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    }
  }

  void SendUnannounced(int client, const Response& response) {
    const std::string head =
        "HTTP/1.1 " + std::to_string(response.status) + " X\r\nConnection: close\r\n" + response.extraHeaders + "\r\n";
    ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string filler(64 * 1024, 'x');
    long long sent = 0;
    while (sent < response.unannouncedBodyBytes && !stopping_) {
      const size_t piece = static_cast<size_t>(std::min<long long>(filler.size(), response.unannouncedBodyBytes - sent));
      const ssize_t written = ::send(client, filler.data(), piece, MSG_NOSIGNAL);
      if (written <= 0) break;
      sent += written;
    }
    unannouncedBytesSent_ = sent;
  }

  // Routes name files as they are on disk; the request line carries them percent-encoded.
  static std::string Decoded(const std::string& path) {
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
        decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += path[i];
      }
    }
    return decoded;
  }

  std::map<std::string, Response> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<long long> unannouncedBytesSent_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testing_support
