#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine::ads {

// What a network owes its listeners. A notification is due at least two frames after the call
// that caused it (never inside that call) and after its own delay of real time; due
// notifications are delivered in the order they were caused.
class NotificationQueue {
 public:
  using Notify = std::function<void(AdListener&)>;

  NotificationQueue() = default;
  ~NotificationQueue();
  NotificationQueue(const NotificationQueue&) = delete;
  NotificationQueue& operator=(const NotificationQueue&) = delete;

  // `effect` changes the network's own state when the notification falls due; it runs even
  // when the listener has been forgotten (or is null), just before `notify` would.
  void Push(AdListener* listener, double delaySeconds, Notify notify, std::function<void()> effect = {});
  // Drops every notification still due to `listener`; their effects stay.
  void Forget(const AdListener* listener);
  // Delivers what is due. A listener may call back into the network, forget listeners or even
  // drop the network (and this queue) from inside its notification.
  void DeliverDue();
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    AdListener* listener;
    long dueFrame;
    double dueTime;
    Notify notify;
    std::function<void()> effect;
  };

  std::vector<Entry> entries_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::ads
