/*
 * Keeps one network for the whole process in a function-local static, and builds the test network
 * when Network() finds the slot empty.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/TestAdNetwork.h"

namespace engine::ads {
namespace {

std::unique_ptr<AdNetwork>& Installed() {
  static std::unique_ptr<AdNetwork> network;
  return network;
}

}  // namespace

AdNetwork& Network() {
  std::unique_ptr<AdNetwork>& network = Installed();
  if (!network) network = std::make_unique<TestAdNetwork>();
  return *network;
}

// The previous network is destroyed here, so references taken from Network() before must not be
// used afterwards.
void UseNetwork(std::unique_ptr<AdNetwork> network) { Installed() = std::move(network); }

}  // namespace engine::ads
