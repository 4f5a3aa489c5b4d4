#pragma once

#include <cstddef>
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
  // Runs before every handler subscribed so far or later with Subscribe: for a step that must come
  // first whatever the order the subscribers arrived in.
  Token SubscribeFirst(Handler handler) {
    const Token token = ++lastToken_;
    handlers_.insert(handlers_.begin() + static_cast<std::ptrdiff_t>(firstCount_), {token, std::move(handler)});
    ++firstCount_;
    return token;
  }
  void Unsubscribe(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->token == token) {
        if (static_cast<size_t>(it - handlers_.begin()) < firstCount_) --firstCount_;
        handlers_.erase(it);
        return;
      }
    }
  }
  bool HasSubscribers() const { return !handlers_.empty(); }
  void Clear() {
    handlers_.clear();
    firstCount_ = 0;
  }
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
  std::vector<Entry> handlers_;  // those subscribed first lead, in their own order
  size_t firstCount_ = 0;
  Token lastToken_ = 0;
};

}  // namespace engine
