#include "engine/core/Log.h"

int main() {
  engine::log::Info("Glimpse");
  return 0;
}
