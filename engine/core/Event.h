#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Typed multicast event. Handlers run in subscription order; a handler may subscribe or
// unsubscribe others while the event is being raised (changes take effect for the next raise).
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler) {
    const Token token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }
  void Unsubscribe(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->token == token) {
        handlers_.erase(it);
        return;
      }
    }
  }
  bool HasSubscribers() const { return !handlers_.empty(); }
  void Clear() { handlers_.clear(); }
  size_t SubscriberCount() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
