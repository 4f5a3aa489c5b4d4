#include "engine/ads/NotificationQueue.h"

#include "engine/core/Time.h"

namespace engine::ads {
namespace {

constexpr long kMinimumFrames = 2;
// Frame times are floats: thirty steps of 1/60 s must count as half a second.
constexpr double kDueSlack = 1e-6;

}  // namespace

NotificationQueue::~NotificationQueue() { *alive_ = false; }

void NotificationQueue::Push(AdListener* listener, double delaySeconds, Notify notify, std::function<void()> effect) {
  entries_.push_back({listener, Time::frameCount + kMinimumFrames, Time::unscaledTime + delaySeconds, std::move(notify),
                      std::move(effect)});
}

void NotificationQueue::Forget(const AdListener* listener) {
  if (!listener) return;
  // Cleared in place, not erased: a delivery in progress walks the entries by index.
  for (Entry& entry : entries_)
    if (entry.listener == listener) {
      entry.listener = nullptr;
      entry.notify = nullptr;
    }
}

void NotificationQueue::DeliverDue() {
  const std::shared_ptr<bool> alive = alive_;
  const long frame = Time::frameCount;
  const double now = Time::unscaledTime + kDueSlack;
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].dueFrame > frame || entries_[i].dueTime > now) {
      ++i;
      continue;
    }
    Entry entry = std::move(entries_[i]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (entry.effect) entry.effect();
    if (!*alive) return;
    if (entry.listener && entry.notify) entry.notify(*entry.listener);
    if (!*alive) return;
  }
}

}  // namespace engine::ads
